// Saved toolbar state: registry keys and values, round trips, locked bars,
// the chevron and unpermitted commands on loading, the merge with a changed
// resource, damaged records, the reset-state list and the reset question.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <random>
#include <vector>

#include "RAZPRegistry.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPCustomizeMenuButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "dialog_catcher.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "registry_fixture.h"
#include "tbsvc_host.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace tbsvc_test;

using Bytes = std::vector<BYTE>;

// A workspace of data version 6.41 that keeps the toolbars' original states.
class CKeepingWorkspace : public toolbar_test::CVersionedWorkspace
{
public:
    // SaveState writes the OriginalItems value only while such a workspace exists, so a test picks
    // the mode by the scope in which it declares one.
    CKeepingWorkspace() : CVersionedWorkspace(6, 41) { m_bKeepOriginalState = TRUE; }
};

class ToolbarStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counted buttons are compared with this starting number, while bars and foreign
        // objects must come down to zero.
        m_nLiveButtons = CCountedButton::s_nLive;
        m_pFrame = dock_test::CreateHost();
        ASSERT_NE(nullptr, m_pFrame);
    }
    void TearDown() override
    {
        // The list is static and shared by all toolbars, so it is emptied here, where it also
        // happens after a failed assertion has ended the test early.
        CRAZPToolBar::m_lstUnpermittedCommands.RemoveAll();
        // Destroying the host takes the remaining bars and their buttons with it, so the live
        // counters below are final only after this call.
        dock_test::DestroyHost(m_pFrame);
        EXPECT_EQ(0, CTestToolBar::s_nLive);
        EXPECT_EQ(m_nLiveButtons, CCountedButton::s_nLive);
        EXPECT_EQ(0, CNotAButton::s_nLive);
    }

    // The path already ends with a backslash and the identifier is written in decimal: 59393 gives
    // a key ending in RAZToolBar-59393. This is the name SaveState uses when it gets only the
    // profile.
    CString Key(UINT nID) const
    {
        CString str;
        str.Format(_T("%sRAZToolBar-%u"), (LPCTSTR)m_key.Path(), nID);
        return str;
    }

    // A missing key and a missing value both give an empty vector. ReadBinary hands over an array
    // that the caller must release with delete[], so the bytes are copied out first.
    Bytes ReadValue(const CString& strKey, LPCTSTR lpszValue)
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        LPBYTE p = NULL;
        UINT n = 0;
        if (!pReg->Open(strKey) || !pReg->ReadBinary(lpszValue, p, n))
            return Bytes();
        Bytes b(p, p + n);
        delete[] p;
        return b;
    }

    // The function returns void because the fatal ASSERT macros need that. A failure leaves only
    // this helper, and the calling test goes on.
    void WriteValue(const CString& strKey, LPCTSTR lpszValue, const Bytes& b)
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(strKey));
        ASSERT_TRUE(pReg->WriteBinary(lpszValue, b.data(), (UINT)b.size()));
    }

    // Loads the bar from a record image with its own Serialize.
    static void LoadRecord(CRAZPToolBar* pBar, const Bytes& b) { toolbar_test::LoadBytes(*pBar, b); }

    // Each test gets a new fixture and so a new key object, which clears the key when it is made
    // and again when it goes. No saved state passes from one test to the next.
    TestRegistryKey m_key{"ToolbarState"};
    dock_test::CHostFrame* m_pFrame = NULL;
    int m_nLiveButtons = 0;
};

TEST_F(ToolbarStateTest, KeyNamesAndValuesWithAndWithoutOriginalStateTracking)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 59393, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pBar);

    // The third argument is added to the key name in hexadecimal after the decimal identifier:
    // 59393 and 0x1A give 593931a.
    ASSERT_TRUE(pBar->SaveState(m_key.Path(), -1, 0x1A));
    const CString strKey = m_key.Path() + _T("RAZToolBar-593931a");
    EXPECT_TRUE(m_key.HasValue(strKey, "Name"));
    EXPECT_TRUE(m_key.HasValue(strKey, "Buttons"));
    EXPECT_TRUE(m_key.HasValue(strKey, "OrigResetItems"));
    EXPECT_FALSE(m_key.HasValue(strKey, "OriginalItems"));

    {
        // The workspace lives only in this block. The same bar, saved once without it and once
        // with it, differs by the OriginalItems value.
        CKeepingWorkspace workspace;
        ASSERT_TRUE(pBar->SaveState(m_key.Path()));
        EXPECT_TRUE(m_key.HasValue(Key(59393), "OriginalItems"));
        EXPECT_TRUE(m_key.HasValue(Key(59393), "Buttons"));
    }

    EXPECT_TRUE(pBar->RemoveStateFromRegistry(m_key.Path()));
    EXPECT_FALSE(m_key.HasValue(Key(59393), "Buttons"));
    EXPECT_FALSE(pBar->LoadState(m_key.Path()));
}

TEST_F(ToolbarStateTest, ButtonsLabelsAndNameRoundTrip)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE801, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pBar);
    // The resource is New, Open, Save, separator, Cut, Copy. Without Open and with Paste in front,
    // the bar reads Paste, New, Save, separator, Cut, Copy, so index 1 below is New and index 2 is
    // Save.
    ASSERT_TRUE(pBar->RemoveButton(1));  // Open
    CCountedButton counted(ID_TBSVC_CMD_PASTE, -1);
    ASSERT_EQ(0, pBar->InsertButtonCopy(counted, 0));
    pBar->SetButtonText(1, _T("&New file"));
    pBar->GetButton(2)->m_nStyle |= TBBS_CHECKED;
    pBar->EnableTextLabels(TRUE);
    pBar->SetWindowText(_T("Standard"));
    const std::vector<UINT> saved = Ids(pBar);
    ASSERT_TRUE(pBar->SaveState(m_key.Path()));
    // The first bar goes before the second is made with the same identifier. The identifier is
    // part of the key name, so the second bar finds the state of the first.
    pBar->DestroyWindow();

    CTestToolBar* pLoaded = CreateToolBar(m_pFrame, 0xE801, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pLoaded);
    ASSERT_TRUE(pLoaded->LoadState(m_key.Path()));
    EXPECT_EQ(saved, Ids(pLoaded));
    // The record keeps the class of each button, so the copy comes back as a counted button and
    // not as the base class.
    EXPECT_TRUE(pLoaded->GetButton(0)->IsKindOf(RUNTIME_CLASS(CCountedButton)));
    EXPECT_STREQ(_T("&New file"), pLoaded->GetButtonText(1));
    // Save was checked when the bar was stored, but checked and pressed are passing states and
    // must not come back with the layout.
    EXPECT_EQ(0u, pLoaded->GetButton(2)->m_nStyle & (TBBS_CHECKED | TBBS_PRESSED));
    EXPECT_TRUE(pLoaded->AreTextLabels());
    CString strName;
    pLoaded->GetWindowText(strName);
    EXPECT_STREQ(_T("Standard"), strName);
    // Buttons read from an archive are new objects, so loading has to give each of them this bar
    // as its parent window.
    for (int i = 0; i < pLoaded->GetCount(); i++)
        EXPECT_EQ(pLoaded, pLoaded->GetButton(i)->GetParentWnd()) << i;
    EXPECT_TRUE(IsSound(pLoaded));
}

TEST_F(ToolbarStateTest, LockedBarSavesOnlyTheControlBarRecord)
{
    // The last argument makes the bar locked. SaveState still succeeds, but the record ends before
    // the button list.
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE802, IDR_TBSVC_TOOLBAR, TRUE);
    ASSERT_NE(nullptr, pBar);
    ASSERT_TRUE(pBar->IsLocked());
    ASSERT_TRUE(pBar->SaveState(m_key.Path()));
    // Alignment and visibility, two 32-bit values.
    EXPECT_EQ(8u, ReadValue(Key(0xE802), _T("Buttons")).size());
}

TEST_F(ToolbarStateTest, LoadingKeepsTheCurrentChevronLastAndDropsUnpermittedCommands)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE803, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pBar);
    CRAZPToolbarButton save(ID_TBSVC_CMD_SAVE, -1);
    const int nCount = pBar->GetCount();
    // Index -1 appends, so the returned index equals the former count. The bar now holds Save at
    // index 2 and again at index 6.
    ASSERT_EQ(nCount, pBar->InsertButtonCopy(save, -1));
    ASSERT_TRUE(pBar->SaveState(m_key.Path()));  // no chevron, Save twice
    pBar->DestroyWindow();

    CTestToolBar* pLoaded = CreateToolBar(m_pFrame, 0xE803, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pLoaded);
    // The chevron is enabled before loading and is not in the stored record, so the load has to
    // keep the current one and put it behind the loaded buttons.
    pLoaded->EnableCustomizeButton(TRUE, 0xE804, _T("Customize"));
    ASSERT_NE(nullptr, pLoaded->GetCustomizeButton());
    CRAZPToolBar::m_lstUnpermittedCommands.AddTail(ID_TBSVC_CMD_SAVE);

    ASSERT_TRUE(pLoaded->LoadState(m_key.Path()));
    EXPECT_TRUE(IsSound(pLoaded));
    // Seven stored entries less one Save plus the chevron make seven, which puts the chevron at
    // index 6.
    ASSERT_EQ(7, pLoaded->GetCount());
    EXPECT_EQ((CRAZPToolbarButton*)pLoaded->GetCustomizeButton(), pLoaded->GetButton(6));
    std::vector<UINT> ids = Ids(pLoaded);
    ids.pop_back();
    // One occurrence of the unpermitted command went: the first.
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_OPEN, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY,
                                 ID_TBSVC_CMD_SAVE}),
              ids);
}

TEST_F(ToolbarStateTest, AResourceThatGainedACommandShowsItAtItsResourcePosition)
{
    CKeepingWorkspace workspace;

    CTestToolBar* pOld = CreateToolBar(m_pFrame, 0xE805, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pOld);
    // The stored layout is Open, Save, separator, Cut, Copy, while the original items saved beside
    // it still name New. That is how loading can tell a command the user removed from one the
    // resource gained.
    ASSERT_TRUE(pOld->RemoveButton(0));  // the user removed New
    ASSERT_TRUE(pOld->SaveState(m_key.Path()));
    pOld->DestroyWindow();

    CTestToolBar* pNew = CreateToolBar(m_pFrame, 0xE805, IDR_TBSVC_TOOLBAR_GROWN);
    ASSERT_NE(nullptr, pNew);
    ASSERT_TRUE(pNew->LoadState(m_key.Path()));
    // Paste is missing from the stored original items, so it counts as gained and is inserted. New
    // is listed there, so its absence is the user's choice and it stays away.
    EXPECT_TRUE(pNew->IsResourceChanged());
    // The user's layout, with Paste at its resource index 3.
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_PASTE, ID_TBSVC_CMD_CUT,
                                 ID_TBSVC_CMD_COPY}),
              Ids(pNew));

    // The same resource again: nothing changed.
    ASSERT_TRUE(pNew->SaveState(m_key.Path()));
    // The save just before stored the grown resource as the original items, so this load finds no
    // difference and clears the changed mark.
    ASSERT_TRUE(pNew->LoadState(m_key.Path()));
    EXPECT_FALSE(pNew->IsResourceChanged());
}

TEST_F(ToolbarStateTest, DamagedRecordsLoadSoundBarsOrFallBackToTheResource)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE806, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pBar);
    pBar->EnableCustomizeButton(TRUE, 0xE804, _T("Customize"));
    // Save goes, then Paste is put in at 1 and at 3. The bar becomes New, Paste, Open, Paste,
    // separator, Cut, Copy and the chevron, with two counted buttons on it.
    ASSERT_TRUE(pBar->RemoveButton(2));
    CCountedButton counted(ID_TBSVC_CMD_PASTE, -1);
    pBar->InsertButtonCopy(counted, 1);
    pBar->InsertButtonCopy(counted, 3);
    pBar->SetButtonText(0, _T("Ne&w"));
    const std::vector<UINT> saved = Ids(pBar);
    ASSERT_TRUE(pBar->SaveState(m_key.Path()));
    const Bytes record = ReadValue(Key(0xE806), _T("Buttons"));
    // With more than 40 bytes, the subtraction of 4 below cannot wrap around, and the cut at 30
    // bytes falls well inside the part that must be complete.
    ASSERT_GT(record.size(), 40u);

    std::vector<UINT> resource = ResourceIds();
    // A failed load falls back to the resource's buttons but keeps the chevron, so its identifier
    // closes the expected list.
    resource.push_back(pBar->GetCustomizeButton()->m_nID);

    // Every prefix: the trailing remembered length is not read without a
    // workspace, so only shorter prefixes fail.
    for (size_t n = 0; n < record.size(); n++)
    {
        LoadRecord(pBar, Bytes(record.begin(), record.begin() + n));
        ASSERT_TRUE(IsSound(pBar)) << n;
        // For a record of 200 bytes, lengths 0 to 195 must give the resource and lengths 196 to
        // 199 the saved layout. The bar is reused, so each load also has to replace what the one
        // before left.
        if (n < record.size() - 4)
            ASSERT_EQ(resource, Ids(pBar)) << n;
        else
            ASSERT_EQ(saved, Ids(pBar)) << n;
    }

    // One damaged prefix through the registry.
    WriteValue(Key(0xE806), _T("Buttons"), Bytes(record.begin(), record.begin() + 30));
    pBar->LoadState(m_key.Path());
    EXPECT_TRUE(IsSound(pBar));
    EXPECT_EQ(resource, Ids(pBar));

    // Random byte flips never break the bar or leak a button.
    std::mt19937 rng(20);
    // The generator has a fixed seed, so every run damages the same bytes and a failure can be
    // repeated from the byte number in its message.
    for (int i = 0; i < 300; i++)
    {
        Bytes damaged = record;
        const size_t nAt = rng() % damaged.size();
        // The mask lies between 1 and 255 and is never 0, so the chosen byte always changes.
        damaged[nAt] ^= (BYTE)(1 + rng() % 255);
        LoadRecord(pBar, damaged);
        // Only soundness is checked, since a changed byte can still give a readable record with
        // other contents.
        ASSERT_TRUE(IsSound(pBar)) << "byte " << nAt;
    }
    LoadRecord(pBar, record);
    EXPECT_EQ(saved, Ids(pBar));
    // Besides the bar's own, no counted button is left anywhere.
    EXPECT_EQ(m_nLiveButtons + 3, CCountedButton::s_nLive);  // two on the bar, one on the stack
}

TEST_F(ToolbarStateTest, ListsWithOtherObjectsOrOneObjectTwiceAreRefused)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE807, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pBar);
    pBar->EnableCustomizeButton(TRUE, 0xE804, _T("Customize"));
    std::vector<UINT> resource = ResourceIds();
    resource.push_back(pBar->GetCustomizeButton()->m_nID);

    // A record whose list holds the given objects.
    struct CRecordImage : public CObject
    {
        explicit CRecordImage(CObList& lst) : m_lst(lst) {}
        void Serialize(CArchive& ar) override
        {
            // The fields follow the order in which the bar reads its record: alignment and
            // visibility first, then the list. Another order would make the load fail for the
            // wrong reason and prove nothing about the list.
            ar << (int)CBRS_ALIGN_TOP << (int)TRUE;
            m_lst.Serialize(ar);
            ar << (BOOL)FALSE << CString(_T("Name")) << (int)0;
        }
        CObList& m_lst;
    };
    auto recordWith = [](CObList& lst) {
        CRecordImage image(lst);
        return toolbar_test::StoreBytes(image);
    };

    // A CObList does not own its elements, so these two objects serve several lists in turn and
    // are deleted at the end of the test.
    CCountedButton* pButton = new CCountedButton(ID_TBSVC_CMD_PASTE, -1);
    CNotAButton* pOther = new CNotAButton;
    {
        CObList lst;
        lst.AddTail(pButton);
        lst.AddTail(pOther);
        // Taking a button off first makes the bar differ from its resource, so the fallback can be
        // told from a load that did nothing.
        pBar->RemoveButton(0);
        LoadRecord(pBar, recordWith(lst));
        EXPECT_TRUE(IsSound(pBar));
        EXPECT_EQ(resource, Ids(pBar));
        EXPECT_EQ(1, CNotAButton::s_nLive);  // only the one written
    }
    {
        // The same button twice: the data refers back to the first.
        CObList lst;
        lst.AddTail(pButton);
        // The archive writes the second entry as a reference, and reading gives the same pointer
        // twice. Accepting it would leave one button at two places on the bar, to be deleted
        // twice.
        lst.AddTail(pButton);
        pBar->RemoveButton(0);
        LoadRecord(pBar, recordWith(lst));
        EXPECT_TRUE(IsSound(pBar));
        EXPECT_EQ(resource, Ids(pBar));
    }

    // A reset list that names another class is refused whole, before any
    // object of that class is made; the list stays as it was.
    {
        CObList lst;
        lst.AddTail(pOther);
        lst.AddTail(pButton);
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(Key(0xE807)));
        ASSERT_TRUE(pReg->WriteCollection(_T("OrigResetItems"), lst));
        const INT_PTR nResetBefore = pBar->GetOrigResetButtons().GetCount();
        const int nMadeBefore = CNotAButton::s_nMade;
        // The call reports success although the list is refused. The unchanged number of objects
        // made shows that the class names are checked before anything is created.
        ASSERT_TRUE(pBar->LoadResetOriginalState(*pReg));
        EXPECT_EQ(nResetBefore, pBar->GetOrigResetButtons().GetCount());
        EXPECT_EQ(nMadeBefore, CNotAButton::s_nMade);
    }
    {
        // Buttons only: the list is replaced.
        CObList lst;
        lst.AddTail(pButton);
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(Key(0xE807)));
        ASSERT_TRUE(pReg->WriteCollection(_T("OrigResetItems"), lst));
        ASSERT_TRUE(pBar->LoadResetOriginalState(*pReg));
    }
    ASSERT_EQ(1, (int)pBar->GetOrigResetButtons().GetCount());
    EXPECT_EQ((UINT)ID_TBSVC_CMD_PASTE, ((CRAZPToolbarButton*)pBar->GetOrigResetButtons().GetHead())->m_nID);
    EXPECT_EQ(1, CNotAButton::s_nLive);
    delete pButton;
    delete pOther;
}

TEST_F(ToolbarStateTest, ResetStateListInsertsCopiesAndRemovesByCommand)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE808, IDR_TBSVC_TOOLBAR2);
    ASSERT_NE(nullptr, pBar);
    ASSERT_EQ(3, (int)pBar->GetOrigResetButtons().GetCount());

    CRAZPToolbarButton button(ID_TBSVC_CMD_NEW, -1);
    struct Case
    {
        // The cases run in order on one list that starts with three items. -1 appends at 3, 4
        // equals the count and appends at 4, and 0 goes to the front. With six items now, 7 is
        // past the end and -2 is no position, so both give -1 and insert nothing.
        int iAt;
        int expected;
    } cases[] = {{-1, 3}, {4, 4}, {0, 0}, {7, -1}, {-2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, pBar->InsertResetStateButton(button, c.iAt)) << c.iAt;
    ASSERT_EQ(6, (int)pBar->GetOrigResetButtons().GetCount());
    EXPECT_NE(&button, pBar->GetOrigResetButtons().GetHead());

    // Each call removes one occurrence, beginning at the front, as the new head shows. Three
    // copies went in, so the fourth call finds none.
    EXPECT_TRUE(pBar->RemoveResetStateButton(ID_TBSVC_CMD_NEW));
    EXPECT_EQ((UINT)ID_TBSVC_CMD_CUT, ((CRAZPToolbarButton*)pBar->GetOrigResetButtons().GetHead())->m_nID);
    EXPECT_TRUE(pBar->RemoveResetStateButton(ID_TBSVC_CMD_NEW));
    EXPECT_TRUE(pBar->RemoveResetStateButton(ID_TBSVC_CMD_NEW));
    EXPECT_FALSE(pBar->RemoveResetStateButton(ID_TBSVC_CMD_NEW));
}

// The add-or-remove-buttons menu offers the buttons of the toolbar's reset
// state that are not on it; the item chosen with the mouse adds that very
// button, at its place in the reset state, also when the reset state and
// the resource differ.
TEST_F(ToolbarStateTest, AnAbsentButtonChosenInTheAddOrRemoveMenuAddsTheButtonItShows)
{
    // Resource: New Open Save | Cut Copy.
    const UINT uiBar = 0xE80A;
    struct Case
    {
        const char* pszName;
        // In the first case Copy returns at index 4 of the reset state, although it is index 5 in
        // the resource. In the second the bar is New, Open, separator, Cut, Copy, and Save has
        // reset index 1, so it lands before Open; its resource index 2 would put it behind.
        BOOL bSavedWithoutOpen;  // else Open leaves only the reset state
        UINT uiTakenOff;
        std::vector<UINT> expected;
    } cases[] = {
        {"state saved without Open and loaded, Copy taken off", TRUE, ID_TBSVC_CMD_COPY,
         {ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}},
        {"Open out of the reset state, Save taken off", FALSE, ID_TBSVC_CMD_SAVE,
         {ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_SAVE, ID_TBSVC_CMD_OPEN, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}},
    };
    const auto pump = [](DWORD ms) { orvisk_test::PumpPreTranslated(ms); };
    const auto pumpUntil = [](auto done) {
        return orvisk_test::PumpUntil(done, 5000, [] { orvisk_test::DispatchPendingPreTranslated(); });
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CTestToolBar* pBar = CreateToolBar(m_pFrame, uiBar, IDR_TBSVC_TOOLBAR);
        ASSERT_NE(nullptr, pBar);
        // Only the reset list loses Open here; the button is still on the bar until the branch
        // below removes it.
        ASSERT_TRUE(pBar->RemoveResetStateButton(ID_TBSVC_CMD_OPEN));
        if (c.bSavedWithoutOpen)
        {
            ASSERT_TRUE(pBar->RemoveButton(pBar->CommandToIndex(ID_TBSVC_CMD_OPEN)));
            ASSERT_TRUE(pBar->SaveState(m_key.Path()));
            pBar->DestroyWindow();
            pBar = CreateToolBar(m_pFrame, uiBar, IDR_TBSVC_TOOLBAR);
            ASSERT_NE(nullptr, pBar);
            // The new bar starts with the six reset buttons of its resource, and loading replaces
            // them with the five that were saved.
            ASSERT_TRUE(pBar->LoadState(m_key.Path()));
            ASSERT_EQ(5, (int)pBar->GetOrigResetButtons().GetCount());  // New Save | Cut Copy
        }
        ASSERT_TRUE(pBar->RemoveButton(pBar->CommandToIndex(c.uiTakenOff)));
        pBar->EnableCustomizeButton(TRUE, 0xE80B, _T("Customize..."), TRUE);
        // The click below aims at the chevron's rectangle, so the layout has to be computed before
        // that rectangle is read.
        pBar->AdjustLayout();
        m_pFrame->RecalcLayout();
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        pump(50);

        // The chevron, then keys: its add-or-remove item, the toolbar's entry, its buttons.
        CCustomizeButton* pChevron = pBar->GetCustomizeButton();
        ASSERT_NE(nullptr, pChevron);
        CPoint ptChevron = pChevron->m_rect.CenterPoint();
        // Button rectangles are in the client coordinates of their bar, while the cursor is placed
        // in screen coordinates.
        pBar->ClientToScreen(&ptChevron);
        orvisk_test::MoveCursorTo(ptChevron);
        pump(30);
        orvisk_test::ClickHere();
        ASSERT_TRUE(pumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }));
        orvisk_test::TypeKeysAtOnce({VK_DOWN, VK_RIGHT, VK_RIGHT});
        CRAZPPopupMenuBar* pPane = NULL;
        ASSERT_TRUE(pumpUntil([&] {
            CRAZPPopupMenu* pActive = g_pActivePopupMenu;
            // Having two parent popups marks the third menu level, the one that lists the buttons.
            // The pointer is fetched anew on each try, because the active popup changes as the
            // submenus open.
            pPane = pActive != NULL && pActive->GetParentPopupMenu() != NULL &&
                            pActive->GetParentPopupMenu()->GetParentPopupMenu() != NULL
                        ? pActive->GetMenuBar()
                        : NULL;
            return pPane != NULL && pPane->CommandToIndex(c.uiTakenOff) >= 0;
        }));
        pump(50);

        CRAZPCustomizeMenuButton* pItem =
            DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, pPane->GetButton(pPane->CommandToIndex(c.uiTakenOff)));
        ASSERT_NE(nullptr, pItem);
        EXPECT_FALSE(pItem->m_bExist);
        CPoint ptItem = pItem->m_rect.CenterPoint();
        pPane->ClientToScreen(&ptItem);
        // The cursor stops three pixels to the left first, so the menu gets a real mouse move over
        // the item even if the cursor was already at its centre.
        orvisk_test::MoveCursorTo(CPoint(ptItem.x - 3, ptItem.y));
        pump(30);
        orvisk_test::MoveCursorTo(ptItem);
        pump(30);
        const int nBefore = pBar->GetCount();
        orvisk_test::ClickHere();
        // The click is handled through messages, so the test waits until the count has grown
        // before it compares the order.
        ASSERT_TRUE(pumpUntil([&] { return pBar->GetCount() > nBefore; }));
        pump(30);
        std::vector<UINT> ids = Ids(pBar);
        ids.pop_back();  // the chevron
        EXPECT_EQ(c.expected, ids);
        EXPECT_TRUE(pItem->m_bExist);
        EXPECT_TRUE(IsSound(pBar));

        // The menu can still be open after the click. The active popup is read again in each
        // round, since closing one can make another active or leave none.
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        pump(30);
        // The next case creates its bar with the same identifier, so this one has to be gone by
        // then.
        pBar->DestroyWindow();
        pump(30);
    }
}

TEST_F(ToolbarStateTest, ResetPromptRestoresTheResourceOnOk)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE809, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pBar);
    pBar->SetWindowText(_T("  "));  // no name: the default one
    EXPECT_TRUE(pBar->CanBeRestored());

    ASSERT_TRUE(pBar->RemoveButton(0));
    {
        orvisk_test::DialogCatcher catcher(NULL, IDCANCEL);
        // SendMessage returns only after the question is answered, so the catcher can be read at
        // once. Cancel leaves the five buttons that remain of six.
        pBar->SendMessage(RAZTOOLBAR_RESETRPROMPT);
        EXPECT_EQ(1, catcher.Seen());
        EXPECT_NE(std::string::npos, catcher.LastText().find("'Toolbar'")) << catcher.LastText();
    }
    EXPECT_EQ(5, pBar->GetCount());
    {
        orvisk_test::DialogCatcher catcher(NULL, IDOK);
        // The posted message is handled inside the pump. The dialog being seen does not mean the
        // reset is done, so more messages are pumped before the buttons are compared.
        pBar->PostMessage(RAZTOOLBAR_RESETRPROMPT);
        orvisk_test::PumpUntil([&] { return catcher.Seen() == 1; }, 10000);
        PumpMessages(50);
    }
    EXPECT_EQ(ResourceIds(), Ids(pBar));

    // Resource 0 means that no toolbar resource was loaded, so there is nothing to restore and
    // both calls must refuse.
    CTestToolBar* pNoResource = CreateToolBar(m_pFrame, 0xE80A, 0);
    ASSERT_NE(nullptr, pNoResource);
    EXPECT_FALSE(pNoResource->CanBeRestored());
    EXPECT_FALSE(pNoResource->RestoreOriginalState());
}

TEST_F(ToolbarStateTest, LoadParametersReadsLargeIcons)
{
    // The test key starts out empty, so there are no parameters to read and the call fails.
    EXPECT_FALSE(CRAZPToolBar::LoadParameters(m_key.Path()));
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(m_key.Path() + _T("RAZToolbarParameters")));
        ASSERT_TRUE(pReg->WriteInt(_T("LargeIcons"), 1));
    }
    ASSERT_TRUE(CRAZPToolBar::LoadParameters(m_key.Path()));
    EXPECT_TRUE(CRAZPToolBar::m_bLargeIcons);
    // The setting is static and applies to all toolbars, so it is put back for the tests that run
    // later.
    CRAZPToolBar::m_bLargeIcons = FALSE;
}

}  // namespace
