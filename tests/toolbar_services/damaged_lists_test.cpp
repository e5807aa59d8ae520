// Button lists from foreign data whose menu-button sub-lists refer back to
// objects read before, name other classes, hold impossible counts or nest
// too deep: the toolbar record, the reset and original lists in the
// registry, the menu hash and the drag data create nothing that outlives
// the refused load and leave the live state as the loaders promise.
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RAZPMenuHash.h"
#include "RAZPRegistry.h"
#include "RAZPToolbarDropTarget.h"
#include "registry_fixture.h"
#include "tbsvc_host.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace tbsvc_test;

using Bytes = std::vector<BYTE>;

// Live objects of every kind a damaged list may make.
struct LiveCounts
{
    // The initializers read the counters when an object is constructed. A named LiveCounts is thus
    // a snapshot, and a temporary LiveCounts() compared with it later gives the state at that
    // moment.
    int nButtons = CCountedButton::s_nLive;
    int nMenuButtons = CCountedMenuButton::s_nLive;
    int nOthers = CNotAButton::s_nLive;
    long nWindows = OrvGetLiveWindowObjectCount();
    bool operator==(const LiveCounts& o) const
    {
        return nButtons == o.nButtons && nMenuButtons == o.nMenuButtons && nOthers == o.nOthers &&
               nWindows == o.nWindows;
    }
};

// Lets a failed comparison print the four counts by name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const LiveCounts& c)
{
    return os << "buttons " << c.nButtons << ", menu buttons " << c.nMenuButtons << ", others " << c.nOthers
              << ", windows " << c.nWindows;
}

// Bytes a storing archive makes of fn.
Bytes Archived(const std::function<void(CArchive&)>& fn)
{
    CMemFile file;
    {
        // The inner block ends the archive's life before the length is read. Its destructor
        // flushes the buffer into the file; without that, the last bytes would be missing.
        CArchive ar(&file, CArchive::store);
        fn(ar);
    }
    Bytes bytes((size_t)file.GetLength());
    // Writing left the position at the end of the file, where a read would return nothing.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// A toolbar record (control bar record, button list, labels, name, length).
Bytes ToolbarRecord(CObList& lst)
{
    return Archived([&](CArchive& ar) {
        ar << (int)CBRS_ALIGN_TOP << (int)TRUE;
        lst.Serialize(ar);
        // These values are the 13 bytes of kRecordTrailer: four for the BOOL, a length byte and
        // four characters for "Name", and four for the int. Any change here has to be made there
        // too, or WithLastSubCount patches the wrong place.
        ar << (BOOL)FALSE << CString(_T("Name")) << (int)0;
    });
}

// The bytes after the button list of ToolbarRecord.
const size_t kRecordTrailer = 4 + 5 + 4;

// The count of an empty sub-list as the last thing before nTrailer bytes,
// replaced by a 32-bit count.
Bytes WithLastSubCount(Bytes bytes, size_t nTrailer, DWORD dwCount)
{
    // An archive stores a small list count as a 16-bit word. The word sits directly before the
    // trailer only if the last button of the list is a menu button with an empty sub-list that
    // ends its record.
    const size_t nAt = bytes.size() - nTrailer - 2;
    // Confirms that the offset really hit a count of zero and not some other field.
    EXPECT_EQ(0, bytes[nAt] | bytes[nAt + 1]);
    // A word of 0xFFFF tells the reading archive that a 32-bit count follows, low byte first. For
    // 1,000,000, which is 0x000F4240, the bytes are FF FF 40 42 0F 00.
    Bytes count = {0xFF, 0xFF, (BYTE)dwCount, (BYTE)(dwCount >> 8), (BYTE)(dwCount >> 16), (BYTE)(dwCount >> 24)};
    // Two bytes go and six come, so the data grows by four while the trailer keeps its distance
    // from the end.
    bytes.erase(bytes.begin() + nAt, bytes.begin() + nAt + 2);
    bytes.insert(bytes.begin() + nAt, count.begin(), count.end());
    return bytes;
}

// One damaged list: its top-level objects, built for the case and taken
// apart after storing (the objects refer to each other only in the data).
struct DamagedList
{
    const char* pszName;
    // Builds the objects, calls store while they are still linked, and returns the bytes. The
    // caller's store decides the form: toolbar record, bare list or drag data. nTrailer is the
    // number of bytes that form puts after the button list, and only the count cases use it.
    std::function<Bytes(size_t nTrailer, const std::function<Bytes(CObList&)>& store)> make;
};

// A menu button whose sub-list holds the given objects while it is stored.
Bytes StoreWithSubList(CObList& lstTop, CCountedMenuButton& menu, std::initializer_list<CObject*> sub,
                       const std::function<Bytes(CObList&)>& store)
{
    for (CObject* p : sub)
        menu.m_listCommands.AddTail(p);
    Bytes bytes = store(lstTop);
    // The sub-list only borrowed these pointers to locals of the caller, one of which may be the
    // menu itself. Emptying it before the menu's destructor runs keeps the destructor from meeting
    // them.
    menu.m_listCommands.RemoveAll();
    return bytes;
}

// Each entry creates its objects anew on every call of make, so one table serves several store
// forms. The objects are gone when make returns and therefore do not show in a LiveCounts taken
// afterwards.
std::vector<DamagedList> DamagedLists()
{
    std::vector<DamagedList> lists;
    lists.push_back({"sub-list refers to its own menu button", [](size_t, auto store) {
                         // An archive writes an object in full once and afterwards only the number
                         // it gave it. The menu already has its number when its own sub-list is
                         // written, so the entry becomes a reference to an object that is still
                         // being read.
                         CCountedMenuButton menu(0xE001, _T("&File"));
                         CObList top;
                         top.AddTail(&menu);
                         return StoreWithSubList(top, menu, {&menu}, store);
                     }});
    lists.push_back({"sub-list refers to a top-level button", [](size_t, auto store) {
                         CCountedButton button(ID_TBSVC_CMD_PASTE, -1);
                         CCountedMenuButton menu(0xE001, _T("&File"));
                         CObList top;
                         // The button goes in before the menu, so it is written in full here and
                         // the sub-list holds only a reference to it. A reader that accepted it
                         // would have one object in two lists.
                         top.AddTail(&button);
                         top.AddTail(&menu);
                         return StoreWithSubList(top, menu, {&button}, store);
                     }});
    lists.push_back({"sub-list names a class that is not a button", [](size_t, auto store) {
                         CCountedMenuButton menu(0xE001, _T("&File"));
                         // The data carries the class name, from which a reading archive can
                         // create an object before anyone has looked at its type.
                         CNotAButton other;
                         CObList top;
                         top.AddTail(&menu);
                         return StoreWithSubList(top, menu, {&other}, store);
                     }});
    lists.push_back({"sub-list holds one button twice", [](size_t, auto store) {
                         CCountedMenuButton menu(0xE001, _T("&File"));
                         CCountedButton button(ID_TBSVC_CMD_PASTE, -1);
                         CObList top;
                         top.AddTail(&menu);
                         // The first entry is a full record, the second a reference to it, so a
                         // reader that accepted both would hold the same pointer twice in one
                         // list.
                         return StoreWithSubList(top, menu, {&button, &button}, store);
                     }});
    lists.push_back({"a nested sub-list refers to the outer menu button", [](size_t, auto store) {
                         CCountedMenuButton menu(0xE001, _T("&File"));
                         CCountedMenuButton inner(0xE002, _T("&Recent"));
                         inner.m_listCommands.AddTail(&menu);
                         CObList top;
                         top.AddTail(&menu);
                         Bytes bytes = StoreWithSubList(top, menu, {&inner}, store);
                         // StoreWithSubList empties only the outer menu's list, so the inner one
                         // has to be emptied here.
                         inner.m_listCommands.RemoveAll();
                         return bytes;
                     }});
    lists.push_back({"a nested sub-list names a class that is not a button", [](size_t, auto store) {
                         CCountedMenuButton menu(0xE001, _T("&File"));
                         CCountedMenuButton inner(0xE002, _T("&Recent"));
                         CNotAButton other;
                         CCountedButton button(ID_TBSVC_CMD_PASTE, -1);
                         // A valid button comes before the foreign object, so a reader has already
                         // made something by the time it must refuse, and has to free it again.
                         inner.m_listCommands.AddTail(&button);
                         inner.m_listCommands.AddTail(&other);
                         CObList top;
                         top.AddTail(&menu);
                         Bytes bytes = StoreWithSubList(top, menu, {&inner}, store);
                         inner.m_listCommands.RemoveAll();
                         return bytes;
                     }});
    lists.push_back({"menus nested deeper than any reader follows", [](size_t, auto store) {
                         std::vector<std::unique_ptr<CCountedMenuButton>> chain;
                         for (int i = 0; i < 40; i++)
                             chain.emplace_back(new CCountedMenuButton(0xE001, _T("&Deep")));
                         // Links each menu to the next, 0 to 1 up to 38 to 39; the last one keeps
                         // an empty sub-list.
                         for (size_t i = 0; i + 1 < chain.size(); i++)
                             chain[i]->m_listCommands.AddTail(chain[i + 1].get());
                         CObList top;
                         top.AddTail(chain[0].get());
                         Bytes bytes = store(top);
                         // The vector owns the menus, so every list is emptied before the vector
                         // frees them one by one.
                         for (auto& p : chain)
                             p->m_listCommands.RemoveAll();
                         return bytes;
                     }});
    // The counts are -1 when read as a signed number, the largest positive signed number, and one
    // that looks possible but is far beyond what the data holds.
    for (DWORD dwCount : {0xFFFFFFFFu, 0x7FFFFFFFu, 1000000u})
    {
        // dwCount is captured by value because the builder runs long after the loop variable is
        // gone.
        lists.push_back({"sub-list count -1, 0x7FFFFFFF or 1,000,000", [dwCount](size_t nTrailer, auto store) {
                             CCountedButton button(ID_TBSVC_CMD_PASTE, -1);
                             CCountedMenuButton menu(0xE001, _T("&File"));
                             CObList top;
                             top.AddTail(&button);
                             // The menu has to be the last button, since WithLastSubCount patches
                             // the count right before the trailer.
                             top.AddTail(&menu);
                             return WithLastSubCount(store(top), nTrailer, dwCount);
                         }});
    }
    return lists;
}

// Gives each test one bar filled from a resource and a registry key of its own. The counters
// checked in TearDown cover what the bar itself held as well, since the bar goes with the frame.
class DamagedListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = dock_test::CreateHost();
        ASSERT_NE(nullptr, m_pFrame);
        m_pBar = CreateToolBar(m_pFrame, 0xE821, IDR_TBSVC_TOOLBAR);
        ASSERT_NE(nullptr, m_pBar);
        m_pBar->EnableCustomizeButton(TRUE, 0xE804, _T("Customize"));
        // Read after the customize button was added and before any test changes the bar, so this
        // is the full list that a fallback to the resource has to restore.
        m_resource = Ids(m_pBar);
    }
    void TearDown() override
    {
        CRAZPToolBar::SetCustomizeMode(FALSE);
        dock_test::DestroyHost(m_pFrame);
        EXPECT_EQ(0, CCountedButton::s_nLive);
        EXPECT_EQ(0, CCountedMenuButton::s_nLive);
        EXPECT_EQ(0, CNotAButton::s_nLive);
    }

    CString Key() const
    {
        CString str;
        // The id is the one the bar was created with in SetUp, printed in decimal, which gives
        // "RAZToolBar-59425". It has to match the key LoadState opens below the same path, or the
        // damaged value would never be read.
        str.Format(_T("%sRAZToolBar-%u"), (LPCTSTR)m_key.Path(), 0xE821u);
        return str;
    }

    // A failed ASSERT in here leaves only this helper; the calling test goes on.
    void WriteValue(LPCTSTR lpszValue, const Bytes& b)
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(Key()));
        ASSERT_TRUE(pReg->WriteBinary(lpszValue, b.data(), (UINT)b.size()));
    }

    TestRegistryKey m_key{"DamagedLists"};
    dock_test::CHostFrame* m_pFrame = NULL;
    CTestToolBar* m_pBar = NULL;
    std::vector<UINT> m_resource;
};

// The record of a bar's button list as the menu hash and the registry hold it.
const auto kStoreRecord = [](CObList& lst) { return ToolbarRecord(lst); };
// A list value ("OriginalItems", "OrigResetItems").
const auto kStoreList = [](CObList& lst) { return Archived([&](CArchive& ar) { lst.Serialize(ar); }); };

TEST_F(DamagedListsTest, TheToolbarRecordFallsBackToTheResourceAndLeavesNothing)
{
    for (const DamagedList& list : DamagedLists())
    {
        SCOPED_TRACE(list.pszName);
        const Bytes record = list.make(kRecordTrailer, kStoreRecord);
        ASSERT_FALSE(record.empty());

        // Loaded straight from the bytes, and through the registry.
        ASSERT_TRUE(m_pBar->RemoveButton(0));
        // The bar is now one button short of its resource, so equal ids after the load prove that
        // the resource was read again. The button that comes back is not of a counted class, so
        // the counts have to stay the same.
        const LiveCounts before;
        toolbar_test::LoadBytes(*m_pBar, record);
        EXPECT_TRUE(IsSound(m_pBar));
        EXPECT_EQ(m_resource, Ids(m_pBar));
        EXPECT_EQ(before, LiveCounts());

        // The first load restored the bar, so a button is removed again to make the second
        // fallback visible.
        ASSERT_TRUE(m_pBar->RemoveButton(0));
        WriteValue(_T("Buttons"), record);
        m_pBar->LoadState(m_key.Path());
        EXPECT_TRUE(IsSound(m_pBar));
        EXPECT_EQ(m_resource, Ids(m_pBar));
        EXPECT_EQ(before, LiveCounts());
    }
}

TEST_F(DamagedListsTest, ResetAndOriginalListsAreRefusedWhole)
{
    // The reset list to keep: the resource's, and one counted button.
    CCountedButton kept(ID_TBSVC_CMD_CUT, -1);
    // A copy of this button goes to the end of the reset list. It makes that list differ from the
    // resource's, so a loader that rebuilt the list from the resource instead of keeping it would
    // be noticed.
    ASSERT_LE(0, m_pBar->InsertResetStateButton(kept, -1));
    auto resetIds = [&] {
        std::vector<UINT> ids;
        for (POSITION pos = m_pBar->GetOrigResetButtons().GetHeadPosition(); pos != NULL;)
            ids.push_back(((CRAZPToolbarButton*)m_pBar->GetOrigResetButtons().GetNext(pos))->m_nID);
        return ids;
    };
    const std::vector<UINT> reset = resetIds();

    for (const DamagedList& list : DamagedLists())
    {
        SCOPED_TRACE(list.pszName);
        // The value is the list alone with nothing behind it, hence a trailer of 0.
        const Bytes value = list.make(0, kStoreList);
        WriteValue(_T("OrigResetItems"), value);
        WriteValue(_T("OriginalItems"), value);
        const std::vector<UINT> ids = Ids(m_pBar);
        const LiveCounts before;

        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        ASSERT_TRUE(pReg->Open(Key()));
        // The two loaders report the same damage differently: this one returns TRUE and keeps the
        // previous reset list, while LoadLastOriginalState returns FALSE and leaves the buttons as
        // they are.
        EXPECT_TRUE(m_pBar->LoadResetOriginalState(*pReg));
        EXPECT_EQ(reset, resetIds());
        EXPECT_FALSE(m_pBar->LoadLastOriginalState(*pReg));
        EXPECT_EQ(ids, Ids(m_pBar));
        EXPECT_EQ(before, LiveCounts());
    }

    // A list that names any other class creates nothing of it.
    {
        // Here the foreign class stands in the top-level list, not in a sub-list as in the table.
        CNotAButton other;
        CCountedButton button(ID_TBSVC_CMD_PASTE, -1);
        CObList lst;
        lst.AddTail(&button);
        lst.AddTail(&other);
        WriteValue(_T("OrigResetItems"), kStoreList(lst));
    }
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(pReg->Open(Key()));
    // Taken after the block above, whose own CNotAButton has been counted already. The live count
    // would not do here, as it misses an object that is made and deleted again during the load.
    const int nMadeBefore = CNotAButton::s_nMade;
    EXPECT_TRUE(m_pBar->LoadResetOriginalState(*pReg));
    EXPECT_EQ(nMadeBefore, CNotAButton::s_nMade);
    EXPECT_EQ(reset, resetIds());
}

TEST_F(DamagedListsTest, TheMenuHashLeavesTheBarAndItsFileAsTheyWere)
{
    HMENU hMenu = ::CreateMenu();
    ASSERT_TRUE(g_menuHash.SaveMenuBar(hMenu, m_pBar));
    HANDLE hFile = NULL;
    // The hash keeps the handle of the file it stored the bar in. The test writes its damaged sets
    // through that same handle.
    ASSERT_TRUE(g_menuHash.m_StoredMenues.Lookup(hMenu, hFile));

    // The set the hash holds for the menu, as bytes.
    auto writeFile = [&](const Bytes& b) {
        ASSERT_NE(INVALID_SET_FILE_POINTER, ::SetFilePointer(hFile, 0, NULL, FILE_BEGIN));
        DWORD nWritten = 0;
        ASSERT_TRUE(::WriteFile(hFile, b.data(), (DWORD)b.size(), &nWritten, NULL));
        // Cuts the file at the new end; otherwise the rest of a longer earlier set would remain
        // behind a shorter one.
        ASSERT_TRUE(::SetEndOfFile(hFile));
    };

    // Records as the hash writes them (the buttons' fields of the hash's
    // own form).
    auto hashRecord = [](CObList& lst) {
        // The flag makes the buttons write the form the hash reads. It is cleared right after
        // storing, since the test later expects IsLocked to be false after every load.
        g_menuHash.m_bIsLocked = TRUE;
        Bytes bytes = ToolbarRecord(lst);
        g_menuHash.m_bIsLocked = FALSE;
        return bytes;
    };
    // Makes the bar differ from both the saved set and the resource. A refused load has to leave
    // it like this, where LoadState would fall back to the resource.
    ASSERT_TRUE(m_pBar->RemoveButton(1));
    const std::vector<UINT> ids = Ids(m_pBar);
    for (const DamagedList& list : DamagedLists())
    {
        SCOPED_TRACE(list.pszName);
        writeFile(list.make(kRecordTrailer, hashRecord));
        const LiveCounts before;
        EXPECT_FALSE(g_menuHash.LoadMenuBar(hMenu, m_pBar));
        EXPECT_FALSE(g_menuHash.IsLocked());
        EXPECT_TRUE(IsSound(m_pBar));
        EXPECT_EQ(ids, Ids(m_pBar));
        EXPECT_EQ(before, LiveCounts());
        HANDLE hNow = NULL;
        ASSERT_TRUE(g_menuHash.m_StoredMenues.Lookup(hMenu, hNow));
        // The refusal must neither drop the entry nor replace the file, or the later load of a
        // sound set could not work.
        EXPECT_EQ(hFile, hNow);
    }

    // The file is still open and readable: a sound set loads.
    CObList lst;
    CCountedButton button(ID_TBSVC_CMD_PASTE, -1);
    lst.AddTail(&button);
    writeFile(hashRecord(lst));
    EXPECT_TRUE(g_menuHash.LoadMenuBar(hMenu, m_pBar));
    // The stored set holds only the paste button; the bar's last button, taken from m_resource, is
    // expected behind it although the set does not contain it.
    std::vector<UINT> loaded = {ID_TBSVC_CMD_PASTE, m_resource.back()};
    EXPECT_EQ(loaded, Ids(m_pBar));

    // The menu handle is the key of the entry, so the entry is removed while the handle is still
    // valid.
    EXPECT_TRUE(g_menuHash.RemoveMenu(hMenu));
    ::DestroyMenu(hMenu);
}

TEST_F(DamagedListsTest, DragDataMakesNoButtonAndNoWindow)
{
    // With the mode on, a refusal below cannot be put down to customizing being off.
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    CRAZPToolbarDropTarget& target = m_pBar->m_DropTarget;
    CRect rect;
    m_pBar->GetItemRect(1, rect);
    // Two pixels inside the left edge of button 1 and halfway down, so the point is over the bar's
    // buttons.
    const CPoint pt(rect.left + 2, rect.CenterPoint().y);

    // Drag data: the class, then the button's own record.
    auto dragData = [](CRAZPToolbarButton& button) { return toolbar_test::StoreBytes(button, true); };
    std::vector<std::pair<std::string, Bytes>> inputs;
    for (const DamagedList& list : DamagedLists())
    {
        // A reference to another top-level button is no reference in the
        // record of one dragged button.
        if (std::string(list.pszName).find("top-level") != std::string::npos)
            continue;
        // The top-level menu button as the dragged one.
        const Bytes bytes = list.make(0, [&](CObList& lst) {
            CRAZPToolbarButton* pMenu = NULL;
            // Every case that gets this far has a menu button at the top level, so the search ends
            // with a pointer that can be dereferenced.
            for (POSITION pos = lst.GetHeadPosition(); pos != NULL && pMenu == NULL;)
                pMenu = DYNAMIC_DOWNCAST(CCountedMenuButton, lst.GetNext(pos));
            return dragData(*pMenu);
        });
        inputs.push_back({list.pszName, bytes});
    }
    // A sub-list entry that refers to the dragged button's class entry.
    {
        CCountedMenuButton menu(0xE001, _T("&File"));
        Bytes bytes = dragData(menu);
        // Drops the zero count of the empty sub-list that ends the record. The four bytes added
        // next, 01 00 01 00, are a count of one and an object tag. An archive numbers its entries
        // from 1 and the class was stored first, so the tag names a class where an object is
        // expected.
        bytes.resize(bytes.size() - 2);
        bytes.push_back(1);  // count 1
        bytes.push_back(0);
        bytes.push_back(1);  // object tag 1
        bytes.push_back(0);
        inputs.push_back({"reference to the dragged button's class", bytes});
    }
    // Counts after a sound menu button.
    for (DWORD dwCount : {0xFFFFFFFFu, 0x7FFFFFFFu, 1000000u})
    {
        CCountedMenuButton menu(0xE001, _T("&File"));
        inputs.push_back({"count", WithLastSubCount(dragData(menu), 0, dwCount)});
    }

    for (const auto& input : inputs)
    {
        SCOPED_TRACE(input.first);
        // CacheGlobalData hands this memory to the data source, which frees it, so there is no
        // GlobalFree here.
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, input.second.size());
        memcpy(::GlobalLock(hData), input.second.data(), input.second.size());
        ::GlobalUnlock(hData);
        COleDataSource source;
        source.CacheGlobalData(CRAZPToolbarButton::GetClipboardFormat(), hData);
        COleDataObject data;
        // FALSE keeps the data object from releasing the interface, which belongs to the source on
        // the stack. The source is declared first and so outlives it.
        data.Attach(source.GetDataObject(), FALSE);

        const std::vector<UINT> ids = Ids(m_pBar);
        // Taken after the data source is set up, so that only what the target and the loader
        // create can change the counts.
        const LiveCounts before;
        EXPECT_EQ(nullptr, CRAZPToolbarButton::CreateFromOleData(&data));
        EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(m_pBar, &data, 0, pt));
        EXPECT_EQ(DROPEFFECT_NONE, target.OnDragOver(m_pBar, &data, 0, pt));
        // The target has to answer with DROPEFFECT_NONE itself: a result of -1 from OnDropEx would
        // make the framework go on to OnDrop.
        EXPECT_EQ(DROPEFFECT_NONE, target.OnDropEx(m_pBar, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, pt));
        // Ends the drag sequence before the ids and the counts are compared.
        target.OnDragLeave(m_pBar);
        EXPECT_EQ(ids, Ids(m_pBar));
        EXPECT_EQ(before, LiveCounts());
    }
}

}  // namespace
