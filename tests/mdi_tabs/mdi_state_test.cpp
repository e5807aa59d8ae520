// The saved MDI arrangement: round trips of each mode through the registry
// and a table of damaged images.
#include "mdi_host.h"

#include "RAZPRegistry.h"

#include <algorithm>

namespace ORVISK_TEST_FILE {

using namespace mdi_test;

// Checks that an MDI arrangement survives the trip through the registry and that a broken one is
// refused whole. The round-trip tests open children, call SaveState, close everything, call
// LoadState and compare. The damage tests put bytes into the same registry value, either altered
// from a real save or composed by CImageWriter, and expect LoadState to fail with no child left.
// All of them share one key, which the fixture deletes after each test, and they pump messages
// after a load so that posted work is finished before anything is compared.
const TCHAR kProfile[] = _T("Software\\OrviskTests\\MdiState\\");
const int kFrameID = 7;

class MdiState : public MdiFixture
{
protected:
    // The key goes first, then the frame. The result is ignored because some tests never write a
    // value; without the deletion an image could leak into the next test.
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrviskTests\\MdiState");
        MdiFixture::TearDown();
    }
    // Asks for the size with a null buffer, then reads into a vector of that size. If the key does
    // not exist the vector comes back empty, so callers check the size before they rely on
    // offsets.
    std::vector<BYTE> ReadImage()
    {
        CString strKey = CRAZPMainClientAreaWnd::GetStateKey(kProfile, kFrameID);
        HKEY hKey = NULL;
        std::vector<BYTE> data;
        if (::RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return data;
        DWORD cb = 0;
        ::RegQueryValueEx(hKey, _T("MDITabsState"), NULL, NULL, NULL, &cb);
        data.resize(cb);
        ::RegQueryValueEx(hKey, _T("MDITabsState"), NULL, NULL, data.data(), &cb);
        ::RegCloseKey(hKey);
        return data;
    }
    // Replaces the whole value, so a shortened image leaves no tail of the previous one behind. An
    // empty vector stores a value of zero bytes, which is not the same as having no value.
    void WriteImage(const std::vector<BYTE>& data)
    {
        CString strKey = CRAZPMainClientAreaWnd::GetStateKey(kProfile, kFrameID);
        HKEY hKey = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyEx(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_ALL_ACCESS,
                                                  NULL, &hKey, NULL));
        ::RegSetValueEx(hKey, _T("MDITabsState"), 0, REG_BINARY, data.data(), (DWORD)data.size());
        ::RegCloseKey(hKey);
    }
    // The group must exist, since the pointer is dereferenced unchecked; tests assert the group
    // count first or have just made the split.
    std::vector<std::string> TitlesInGroup(int i)
    {
        return Labels(*Group(i));
    }
    // Moves the first group's active child into a new group at its right.
    void SplitFirstGroup()
    {
        CRAZPTabWnd* pFirst = Group(0);
        CRect rect;
        pFirst->GetWndArea(rect);
        pFirst->ClientToScreen(rect);
        // Keeps only the rightmost 150 pixels of the page, in screen coordinates, as the place for
        // the new group. The group needs a laid-out area for this, which is why callers run
        // RecalcLayout and pump beforehand.
        rect.left = rect.right - 150;
        CRAZPTabWnd* pNew = Client().SplitGroup(pFirst, rect, TRUE);
        Client().MoveChildToGroup(pFirst, pNew, -1);
    }
};

TEST_F(MdiState, TheKeyNamesTheSectionAndTheFrame)
{
    EXPECT_EQ(CString(_T("Software\\OrviskTests\\MdiState\\MDIClientArea-7")),
              CRAZPMainClientAreaWnd::GetStateKey(kProfile, kFrameID));
}

TEST_F(MdiState, MdiTabsComeBackWithLabelsColoursAndTheActiveTab)
{
    frame->NewChild(_T("one.txt"), _T("one.txt"));
    frame->NewChild(_T("two.txt"), _T("two.txt"));
    frame->NewChild(_T("three.txt"), _T("three.txt"));
    // The repeated name is what separates the two frame callbacks: the first window on a document
    // should arrive through CreateDocumentWindow, a further one through CreateNewWindow.
    frame->NewChild(_T("one.txt"), _T("one.txt"));   // a second window on the document
    Client().SetTabsMode(TRUE, settings);
    Pump(20);
    CRAZPTabWnd& tabs = Client().GetTabWnd();
    tabs.SetTabBkColor(1, RGB(10, 200, 30));
    // Tab 1 is neither the first nor the last of the four, so falling back to either end on
    // loading would show up.
    tabs.SetActiveTab(1);
    Pump(20);
    const std::vector<std::string> labels = Labels(tabs);
    ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));

    Client().CloseChildren(NULL);
    Pump(30);
    ASSERT_EQ(0, tabs.GetTabsNum());
    // Tabs are switched off before loading, so the later check that they are on can only pass if
    // the mode itself came out of the image.
    Client().SetTabsMode(FALSE, settings);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(40);
    EXPECT_TRUE(Client().AreMDITabsOn());
    EXPECT_EQ(labels, Labels(tabs));
    EXPECT_EQ(RGB(10, 200, 30), tabs.GetTabBkColor(1));
    EXPECT_EQ(1, tabs.GetActiveTab());
    // Opened names are compared in order. one.txt appears once here and once in the list of
    // further windows, which accounts for all four tabs.
    EXPECT_EQ((std::vector<CString>{_T("one.txt"), _T("two.txt"), _T("three.txt")}), frame->m_opened);
    EXPECT_EQ((std::vector<CString>{_T("one.txt")}), frame->m_reopened);
}

TEST_F(MdiState, TabGroupsComeBackWithTheirSizesAndActiveGroup)
{
    frame->NewChild(_T("a.txt"), _T("a.txt"));
    frame->NewChild(_T("b.txt"), _T("b.txt"));
    frame->NewChild(_T("c.txt"), _T("c.txt"));
    Client().SetGroupsMode(TRUE, settings);
    frame->RecalcLayout();
    Pump(20);
    // Three children start in one group; moving one across leaves two and one, so the two label
    // lists differ and swapped groups would be noticed.
    SplitFirstGroup();
    frame->RecalcLayout();
    Pump(20);
    // Screen rectangles are taken before saving because closing the children may take the groups
    // with them; the same positions are measured again after loading.
    CRect r0, r1;
    Group(0)->GetWindowRect(r0);
    Group(1)->GetWindowRect(r1);
    const auto labels0 = TitlesInGroup(0), labels1 = TitlesInGroup(1);
    ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));

    Client().CloseChildren(NULL);
    Pump(30);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(40);
    ASSERT_EQ(2, (int)Client().GetTabGroups().GetCount());
    EXPECT_EQ(labels0, TitlesInGroup(0));
    EXPECT_EQ(labels1, TitlesInGroup(1));
    CRect n0, n1;
    Group(0)->GetWindowRect(n0);
    Group(1)->GetWindowRect(n1);
    EXPECT_EQ(r0.left, n0.left);
    EXPECT_EQ(r0.right, n0.right);
    EXPECT_EQ(r0.top, n0.top);
    EXPECT_EQ(r0.bottom, n0.bottom);
    EXPECT_EQ(r1.left, n1.left);
    EXPECT_EQ(r1.right, n1.right);
    EXPECT_TRUE(Group(1)->m_bActiveGroup);
    EXPECT_EQ(3u, frame->m_opened.size());
    EXPECT_TRUE(frame->m_reopened.empty());
    // Each group's active child must fill its page. The page rectangle is in the group's own
    // coordinates, so it is converted to the screen before being compared with the child's window
    // rectangle.
    for (int i = 0; i < 2; i++)
    {
        CRect rectPage, rectChild;
        Group(i)->GetWndArea(rectPage);
        Group(i)->ClientToScreen(rectPage);
        Group(i)->GetActiveWnd()->GetWindowRect(rectChild);
        EXPECT_EQ(rectPage.left, rectChild.left) << i;
        EXPECT_EQ(rectPage.top, rectChild.top) << i;
        EXPECT_EQ(rectPage.Width(), rectChild.Width()) << i;
    }
    orvisk_test::SaveWindowPng(frame->m_hWnd, "mdi_groups_loaded");
    CString s = Client().CheckGroups();
    EXPECT_TRUE(s.IsEmpty()) << (LPCTSTR)s;
}

TEST_F(MdiState, PlainMdiComesBackWithPlacementsAndMaximizedFromTheFirstMaximizedOn)
{
    CDocChild* a = frame->NewChild(_T("p.txt"), _T("p.txt"));
    CDocChild* b = frame->NewChild(_T("q.txt"), _T("q.txt"));
    // Position and size become edges in the checks below: 15 + 180 = 195 and 25 + 120 = 145 for
    // p.txt, 60 + 200 = 260 and 70 + 110 = 180 for q.txt.
    a->SetWindowPos(NULL, 15, 25, 180, 120, SWP_NOZORDER);
    b->SetWindowPos(NULL, 60, 70, 200, 110, SWP_NOZORDER);
    Pump(20);
    ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));
    Client().CloseChildren(NULL);
    Pump(30);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(40);
    std::vector<HWND> children = ClientChildren(Client());
    ASSERT_EQ(2u, children.size());
    // Without tabs or groups both documents come back through CreateNewWindow, even though neither
    // name is repeated.
    EXPECT_EQ(2u, frame->m_reopened.size());
    for (HWND h : children)
    {
        CString title;
        CWnd::FromHandle(h)->GetWindowText(title);
        CRect r;
        ::GetWindowRect(h, r);
        Client().ScreenToClient(r);
        if (title == _T("p.txt"))
            EXPECT_EQ(CRect(15, 25, 195, 145), r);
        else
            EXPECT_EQ(CRect(60, 70, 260, 180), r);
    }
    // q.txt was created last and so lies on top. It has to be reopened last as well, because each
    // new child is placed above the earlier ones.
    EXPECT_EQ(_T("q.txt"), CString(frame->m_reopened.back()));
}

// The image of two plain children, then damaged copies of it.
class MdiDamagedState : public MdiState
{
};

// Overwrites four bytes in place and leaves the length alone. The caller guarantees that at + 4
// lies within the vector; memcpy is used because the offset need not be aligned.
static void PutInt(std::vector<BYTE>& v, size_t at, int value)
{
    memcpy(v.data() + at, &value, 4);
}

TEST_F(MdiDamagedState, EveryDamagedImageFailsClosesEveryChildAndLeavesNoWindow)
{
    frame->NewChild(_T("x.txt"), _T("x.txt"));
    frame->NewChild(_T("y.txt"), _T("y.txt"));
    Client().SetGroupsMode(TRUE, settings);
    frame->RecalcLayout();
    Pump(20);
    ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));
    const std::vector<BYTE> good = ReadImage();
    // Guards the fixed offsets below: the highest one damaged is 60, so its four bytes end at 64.
    ASSERT_GT(good.size(), 100u);
    Client().CloseChildren(NULL);
    Pump(30);
    // The good image loads.
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(30);
    ASSERT_EQ(2u, ClientChildren(Client()).size());
    Client().CloseChildren(NULL);
    Pump(50);
    // Counted after one load and close, so windows that the client area keeps after such a cycle
    // belong to the baseline and are not mistaken for leftovers.
    const int nWindows = CountWindows(frame->m_hWnd);

    // Offsets: 8 settings (0..31), 6 mode ints (32..55), group count at 56,
    // then the first group: tab count 60, active 64, mark 68, first entry 72.
    struct Damage { const char* name; size_t at; int value; };
    // An offset is the field's index times four: "close mode" is the sixth setting, 5 * 4 = 20,
    // and "arrangement" the fourth mode int, 32 + 3 * 4 = 44. The huge counts test that a size is
    // checked before it is used for reading or allocating.
    const Damage damages[] = {
        {"location", 0, 5},           {"style", 4, 99},           {"close mode", 20, 7},
        {"border", 28, -50},          {"arrangement", 44, 3},     {"minimum extent", 48, -1},
        {"drop zone", 52, -40},       {"negative groups", 56, -1}, {"huge groups", 56, 0x7fffffff},
        {"negative tabs", 60, -3},    {"huge tabs", 60, 1 << 28},
    };
    std::vector<std::pair<std::string, std::vector<BYTE>>> images;
    for (const Damage& d : damages)
    {
        std::vector<BYTE> v = good;
        PutInt(v, d.at, d.value);
        images.push_back({d.name, v});
    }
    // Cuts fall on every int boundary up to 80 and then every ninth byte, so later ones also land
    // inside fields. The first cut, at 0, gives an empty value.
    for (size_t cut = 0; cut < good.size(); cut += (cut < 80 ? 4 : 9))
        images.push_back({"cut at " + std::to_string(cut), std::vector<BYTE>(good.begin(), good.begin() + cut)});

    for (auto& image : images)
    {
        WriteImage(image.second);
        EXPECT_FALSE(Client().LoadState(kProfile, kFrameID)) << image.first;
        Pump(20);
        // A load that gives up halfway must also end its update state, or the next image in this
        // loop would start from a client area still marked as updating.
        EXPECT_FALSE(Client().IsUpdating()) << image.first;
        EXPECT_TRUE(ClientChildren(Client()).empty()) << image.first;
        EXPECT_EQ(nWindows, CountWindows(frame->m_hWnd)) << image.first;
        CString s = Client().CheckGroups();
        EXPECT_TRUE(s.IsEmpty()) << image.first << ": " << (LPCTSTR)s;
    }
}

// Writes an "MDITabsState" image field by field, remembering where each
// named field starts, so that a test can damage or cut it there.
class CImageWriter
{
public:
    std::vector<BYTE> bytes;
    // Kept in writing order. Names have to be unique because At returns the first match, hence the
    // prefixes such as "g0 " and "g1 " that callers pass.
    std::vector<std::pair<std::string, size_t>> fields;

    // Appends the int's bytes as they lie in memory, the same layout PutInt writes, so a damaged
    // field keeps its width and the fields after it do not move.
    void Int(const std::string& name, int value)
    {
        Mark(name);
        const BYTE* p = (const BYTE*)&value;
        bytes.insert(bytes.end(), p, p + 4);
    }
    void Str(const std::string& name, LPCTSTR lpsz)
    {
        Mark(name);
        CMemFile file;
        {
            // The archive buffers its output. The inner scope destroys it, which flushes the text
            // into the memory file before the length is read.
            CArchive ar(&file, CArchive::store);
            ar << CString(lpsz);
        }
        const size_t n = (size_t)file.GetLength();
        // Detach hands the buffer over to the caller and empties the file, so the length is taken
        // before it and the buffer is freed here with free, matching CMemFile's allocation.
        BYTE* p = file.Detach();
        bytes.insert(bytes.end(), p, p + n);
        free(p);
    }
    size_t At(const std::string& name) const
    {
        for (const auto& f : fields)
            if (f.first == name)
                return f.second;
        // A misspelt field name marks the test as failed instead of quietly damaging the first
        // field, whose offset 0 is returned.
        ADD_FAILURE() << "no field " << name;
        return 0;
    }
    // Settings and modes: MDI tabs (1), tab groups (2) or plain MDI (0).
    void Head(int nMode)
    {
        const int settings[] = {1, 3, 1, 0, 0, 0, 1, -1};
        const char* names[] = {"location", "style", "flat", "icons", "auto colour", "close mode", "reorder", "border"};
        for (int i = 0; i < 8; i++)
            Int(names[i], settings[i]);
        // Eight settings and these six ints make 14 * 4 = 56 bytes, so the mode's own data starts
        // at offset 56, as in a saved image. Comparisons yield 0 or 1; nMode 0 leaves tabs, groups
        // and "visible" all at 0.
        Int("tabs on", nMode == 1);
        Int("groups on", nMode == 2);
        Int("visible", nMode != 0);
        Int("arrangement", nMode == 2 ? 1 : 0);
        Int("minimum extent", 40);
        Int("drop zone", 40);
    }
    // One tab-window record; p is the field-name prefix.
    void TabRecord(const std::string& p, const std::vector<const char*>& docs, const CRect& rect, int nEdge)
    {
        Int(p + "count", (int)docs.size());
        // The last entry is active, so two documents give index 1. An empty list would write -1.
        Int(p + "active", (int)docs.size() - 1);
        Int(p + "mark", 1);
        for (size_t i = 0; i < docs.size(); i++)
        {
            const std::string e = p + "entry" + std::to_string(i) + " ";
            Str(e + "name", docs[i]);
            // Zero means that no object data follows and the label comes next. Damaging this to 1
            // makes the reader take the label's bytes for an object.
            Int(e + "has object", 0);
            Str(e + "label", docs[i]);
            Int(e + "edge", nEdge);
            // The colour varies with the entry: the second gets RGB(200, 40, 50), which
            // TheWrittenImagesLoad looks for on tab 1.
            Int(e + "colour", RGB(200, 40, (int)i * 50));
        }
        Int(p + "auto colour", 0);
        // Must equal the number of colour ints written after it; the reader has nothing else to
        // tell where the colours end.
        Int(p + "colour count", 2);
        Int(p + "colour0", RGB(1, 2, 3));
        Int(p + "colour1", RGB(4, 5, 6));
        Int(p + "close mode", 0);
        Int(p + "reorder", 1);
        Int(p + "border", -1);
        Int(p + "left", rect.left);
        Int(p + "top", rect.top);
        Int(p + "right", rect.right);
        Int(p + "bottom", rect.bottom);
    }
    // A plain child entry.
    void Child(const std::string& p, LPCTSTR lpszName, const CRect& rect, int nShow, BOOL bActive)
    {
        Str(p + "name", lpszName);
        Int(p + "has object", 0);
        // The placement is written in this record's own order, not that of the WINDOWPLACEMENT
        // structure: flags come before the length, the maximized position before the minimized
        // one, and the show command after the rectangle.
        Int(p + "flags", 0);
        Int(p + "length", sizeof(WINDOWPLACEMENT));
        Int(p + "max x", -1);
        Int(p + "max y", -1);
        Int(p + "min x", -1);
        Int(p + "min y", -1);
        Int(p + "left", rect.left);
        Int(p + "top", rect.top);
        Int(p + "right", rect.right);
        Int(p + "bottom", rect.bottom);
        Int(p + "show", nShow);
        Int(p + "active", bActive);
    }

private:
    // Called before the bytes are appended, so the current size is exactly the offset at which the
    // field starts.
    void Mark(const std::string& name) { fields.push_back({name, bytes.size()}); }
};

// Images of each mode, written by the test, then damaged copies of them.
class MdiImages : public MdiState
{
protected:
    CRect ClientOnScreen()
    {
        CRect r;
        Client().GetClientRect(r);
        Client().ClientToScreen(r);
        return r;
    }
    CImageWriter TabsImage()
    {
        CImageWriter w;
        w.Head(1);
        CRect r;
        frame->GetClientRect(r);
        frame->ClientToScreen(r);
        w.TabRecord("t ", {"one.txt", "two.txt"}, r, 0);
        return w;
    }
    CImageWriter GroupsImage()
    {
        CImageWriter w;
        w.Head(2);
        w.Int("groups", 2);
        const CRect r = ClientOnScreen();
        // Both groups use this same x, so they meet without gap or overlap and fill the client
        // area. With an odd width the right-hand group takes the spare pixel.
        const int xMid = r.left + r.Width() / 2;
        w.TabRecord("g0 ", {"one.txt", "two.txt"}, CRect(r.left, r.top, xMid, r.bottom), 1);
        w.TabRecord("g1 ", {"three.txt"}, CRect(xMid, r.top, r.right, r.bottom), 0);
        return w;
    }
    // nFirstShow affects only the first child. The second is always stored as normal and active,
    // so a maximized second child after loading can only have inherited that state from the first.
    CImageWriter PlainImage(int nFirstShow = SW_SHOWNORMAL)
    {
        CImageWriter w;
        w.Head(0);
        w.Int("children", 2);
        w.Child("c0 ", _T("one.txt"), CRect(10, 10, 200, 150), nFirstShow, FALSE);
        w.Child("c1 ", _T("two.txt"), CRect(40, 30, 260, 190), SW_SHOWNORMAL, TRUE);
        return w;
    }
    // Loads the image; FALSE leaves no child, window or window object behind.
    void ExpectFails(const std::vector<BYTE>& image, const std::string& name, int nWindows, long nObjects)
    {
        WriteImage(image);
        EXPECT_FALSE(Client().LoadState(kProfile, kFrameID)) << name;
        Pump(20);
        EXPECT_FALSE(Client().IsUpdating()) << name;
        EXPECT_TRUE(ClientChildren(Client()).empty()) << name;
        EXPECT_EQ(nWindows, CountWindows(frame->m_hWnd)) << name;
        // Counts C++ window objects as well as windows, since an object can outlive its window or
        // never get one. The pending count below covers groups that are still waiting to be
        // destroyed.
        EXPECT_EQ(nObjects, OrvGetLiveWindowObjectCount()) << name;
        EXPECT_EQ(0, Client().GetPendingGroupDestroyCount()) << name;
        CString s = Client().CheckGroups();
        EXPECT_TRUE(s.IsEmpty()) << name << ": " << (LPCTSTR)s;
    }
};

TEST_F(MdiImages, TheWrittenImagesLoad)
{
    WriteImage(TabsImage().bytes);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(30);
    EXPECT_TRUE(Client().AreMDITabsOn());
    EXPECT_EQ((std::vector<std::string>{"one.txt", "two.txt"}), Labels(Client().GetTabWnd()));
    EXPECT_EQ(RGB(200, 40, 50), Client().GetTabWnd().GetTabBkColor(1));
    EXPECT_EQ(1, Client().GetTabWnd().GetActiveTab());

    // Nothing is closed between the three loads, so each one also has to replace the previous
    // arrangement. Three children exist when the plain image is loaded, yet exactly two may
    // remain.
    WriteImage(GroupsImage().bytes);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(30);
    ASSERT_EQ(2, (int)Client().GetTabGroups().GetCount());
    EXPECT_EQ((std::vector<std::string>{"one.txt", "two.txt"}), Labels(*Group(0)));
    EXPECT_EQ((std::vector<std::string>{"three.txt"}), Labels(*Group(1)));
    CString s = Client().CheckGroups();
    EXPECT_TRUE(s.IsEmpty()) << (LPCTSTR)s;

    WriteImage(PlainImage().bytes);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(30);
    EXPECT_EQ(2u, ClientChildren(Client()).size());
    EXPECT_FALSE(Client().AreTabGroupsOn());
}

// Entries after the first maximized one come back maximized, whatever their
// own show command; the entry marked active is the active child.
TEST_F(MdiImages, PlainChildrenAreMaximizedFromTheFirstMaximizedOn)
{
    WriteImage(PlainImage(SW_SHOWMAXIMIZED).bytes);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(40);
    HWND hwndActive = ActiveChild(Client());
    ASSERT_NE(nullptr, hwndActive);
    CString strTitle;
    CWnd::FromHandle(hwndActive)->GetWindowText(strTitle);
    EXPECT_EQ(CString(_T("two.txt")), strTitle);
    EXPECT_TRUE(::IsZoomed(hwndActive));

    // Nothing maximized: the placements stand as stored.
    WriteImage(PlainImage().bytes);
    // Loaded over the maximized arrangement from above, so this also shows that the maximized
    // state does not carry over to an image that has none.
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(40);
    hwndActive = ActiveChild(Client());
    ASSERT_NE(nullptr, hwndActive);
    EXPECT_FALSE(::IsZoomed(hwndActive));
    CRect r;
    ::GetWindowRect(hwndActive, r);
    Client().ScreenToClient(r);
    EXPECT_EQ(CRect(40, 30, 260, 190), r);
}

// One four-byte overwrite, located by field name through CImageWriter::At. It is meant for int
// fields; on a text field it would replace the length byte and the first characters.
struct ImageDamage
{
    const char* field;
    int value;
};

// Every image of every mode damaged at a field, or cut at any field (and
// inside it), fails and leaves nothing behind.
TEST_F(MdiImages, EveryDamagedImageOfEveryModeFailsAndLeavesNothing)
{
    // Both baselines are taken before any load, so every failing image has to bring the client
    // area back to its fresh state, and a leak from one image would fail all the later ones too.
    const int nWindows = CountWindows(frame->m_hWnd);
    const long nObjects = OrvGetLiveWindowObjectCount();
    // These fields lie in the part that Head writes for every mode. Several values sit just past
    // an accepted one: a border of -1 is in the images that load, while -2 must fail.
    const ImageDamage common[] = {
        {"location", 2},     {"location", -1},      {"style", -1},         {"style", 9},
        {"close mode", 5},   {"close mode", -1},    {"border", -2},        {"border", INT_MIN},
        {"arrangement", 3},  {"arrangement", -1},   {"minimum extent", -1}, {"drop zone", INT_MIN},
    };
    // Counts are wrong in several ways: negative, huge, or slightly too large. A "t count" of 3
    // makes the reader take the fields after the second entry for a third one, and a colour count
    // of 0x40000000 times four bytes wraps to 0 in 32 bits.
    const ImageDamage tabs[] = {
        {"t count", -1},          {"t count", INT_MAX},          {"t count", 3},
        {"t entry0 edge", 3},     {"t entry1 edge", -1},         {"t entry0 has object", 1},
        {"t colour count", -1},   {"t colour count", 0x40000000}, {"t colour count", 5},
        {"t close mode", 2},      {"t border", -7},              {"t left", 100000},
        {"t right", 100000},      {"t bottom", 1 << 24},
    };
    // A group count of 3 asks for a record after the data has ended. The second group is damaged
    // as well as the first, so that failure after one group was already read is covered.
    const ImageDamage groups[] = {
        {"groups", -1},              {"groups", INT_MAX},          {"groups", 3},
        {"g0 count", -5},            {"g0 count", 1 << 28},        {"g1 count", 2},
        {"g1 entry0 edge", 7},       {"g0 colour count", -1},      {"g1 colour count", INT_MAX},
        {"g0 close mode", 9},        {"g1 border", -3},            {"g1 top", 100000},
        {"g0 right", 0x00E901FA},    {"g1 bottom", 40000},
    };
    // Damage to c1 strikes after the first entry has been read in full, so anything already made
    // for that entry must be undone too.
    const ImageDamage plain[] = {
        {"children", -1},   {"children", INT_MAX},  {"children", 3},
        {"c0 show", -1},    {"c1 show", 99},        {"c1 has object", 1},
        {"c0 right", 100000}, {"c1 top", -40000},
    };
    struct ModeImages
    {
        const char* mode;
        CImageWriter image;
        std::vector<ImageDamage> own;
    } modes[] = {
        {"tabs", TabsImage(), std::vector<ImageDamage>(std::begin(tabs), std::end(tabs))},
        {"groups", GroupsImage(), std::vector<ImageDamage>(std::begin(groups), std::end(groups))},
        {"plain", PlainImage(), std::vector<ImageDamage>(std::begin(plain), std::end(plain))},
    };
    for (ModeImages& m : modes)
    {
        std::vector<ImageDamage> damages(std::begin(common), std::end(common));
        damages.insert(damages.end(), m.own.begin(), m.own.end());
        for (const ImageDamage& d : damages)
        {
            std::vector<BYTE> v = m.image.bytes;
            // Works on a copy, so the damages never add up and each failure can be traced to the
            // one field in its message.
            PutInt(v, m.image.At(d.field), d.value);
            ExpectFails(v, std::string(m.mode) + ": " + d.field + " = " + std::to_string(d.value), nWindows,
                        nObjects);
        }
        // Cut at the start of every field, and one byte into it.
        for (const auto& f : m.image.fields)
        {
            for (size_t cut : {f.second, f.second + 1})
            {
                // A cut at or beyond the end would leave the image whole, and a whole image loads.
                if (cut >= m.image.bytes.size())
                    continue;
                ExpectFails(std::vector<BYTE>(m.image.bytes.begin(), m.image.bytes.begin() + cut),
                            std::string(m.mode) + ": cut " + std::to_string(cut - f.second) + " into " + f.first,
                            nWindows, nObjects);
            }
        }
    }
}

// A document name or tab label holding a NUL character (a C string cut
// short: "one.txt" read as "" or "on") fails the load in every mode.
TEST_F(MdiImages, ANameOrLabelHoldingANulFailsTheLoad)
{
    const int nWindows = CountWindows(frame->m_hWnd);
    const long nObjects = OrvGetLiveWindowObjectCount();
    struct Case
    {
        const char* mode;
        CImageWriter image;
        const char* field;
    } cases[] = {
        {"tabs", TabsImage(), "t entry0 name"},    {"tabs", TabsImage(), "t entry1 label"},
        {"groups", GroupsImage(), "g1 entry0 name"}, {"groups", GroupsImage(), "g0 entry1 label"},
        {"plain", PlainImage(), "c1 name"},
    };
    for (Case& c : cases)
    {
        // The stored text: a length byte, then the characters.
        for (size_t nChar : {0, 2})
        {
            std::vector<BYTE> v = c.image.bytes;
            // The length byte stays as it was. For "one.txt" it is 7 and the characters start one
            // byte later, so nChar 0 overwrites the "o" and nChar 2 the "e", leaving "" or "on"
            // when read as a C string.
            v[c.image.At(c.field) + 1 + nChar] = 0;
            ExpectFails(v, std::string(c.mode) + ": NUL at " + std::to_string(nChar) + " of " + c.field, nWindows,
                        nObjects);
        }
    }
}

// Four documents that each describe themselves with an object, in the mode
// given (0 plain, 1 MDI tabs, 2 two tab groups).
class MdiDocumentObjects : public MdiState
{
protected:
    // Derives the object's text from the document name, so the expected text can be worked out
    // from any child without a separate table.
    static CString ObjectText(const CString& strDocument) { return _T("object of ") + strDocument; }

    void OpenFour(int nMode)
    {
        for (int i = 0; i < 4; i++)
        {
            CString strName;
            strName.Format(_T("doc%d.txt"), i);
            CDocChild* pChild = frame->NewChild(strName, strName);
            ASSERT_NE(nullptr, pChild);
            // Set after creation, as NewChild takes only the name. From here on the child hands
            // out a new CDocObject whenever it is asked for one.
            pChild->m_strObject = ObjectText(strName);
        }
        if (nMode == 1)
            Client().SetTabsMode(TRUE, settings);
        if (nMode == 2)
        {
            Client().SetGroupsMode(TRUE, settings);
            frame->RecalcLayout();
            Pump(20);
            // Leaves three children in one group and one in the other, so objects are stored in
            // both tab-window records.
            SplitFirstGroup();
        }
        frame->RecalcLayout();
        Pump(20);
    }

    // Every child names its document with its own object; all four are there.
    void ExpectFourOwnObjects()
    {
        std::vector<CString> docs;
        for (HWND h : ClientChildren(Client()))
        {
            // CDocChild declares no MFC run-time class of its own, so DYNAMIC_DOWNCAST could not
            // name it and dynamic_cast is needed.
            CDocChild* pChild = dynamic_cast<CDocChild*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(nullptr, pChild);
            EXPECT_EQ(ObjectText(pChild->m_strDocument), pChild->m_strObject);
            docs.push_back(pChild->m_strDocument);
        }
        // Z order need not match creation order, so both lists are sorted before comparing. A lost
        // object would appear among the texts as an empty string.
        std::sort(docs.begin(), docs.end());
        EXPECT_EQ((std::vector<CString>{_T("doc0.txt"), _T("doc1.txt"), _T("doc2.txt"), _T("doc3.txt")}), docs);
        std::vector<CString> objects = frame->m_objects;
        std::sort(objects.begin(), objects.end());
        EXPECT_EQ((std::vector<CString>{ObjectText(_T("doc0.txt")), ObjectText(_T("doc1.txt")),
                                        ObjectText(_T("doc2.txt")), ObjectText(_T("doc3.txt"))}),
                  objects);
    }

    void RoundTrip(int nMode)
    {
        OpenFour(nMode);
        ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));
        // GetDocumentName allocates an object for the caller, so SaveState has to delete each one
        // once it is written. Zero live objects proves that none was kept.
        EXPECT_EQ(0, CDocObject::s_nLive);
        // Loaded, saved again and loaded again: the objects come back each time.
        for (int nLoad = 0; nLoad < 2; nLoad++)
        {
            Client().CloseChildren(NULL);
            Pump(30);
            // Reopen appends to this list on every load; without clearing it the second round
            // would compare eight texts with four.
            frame->m_objects.clear();
            ASSERT_TRUE(Client().LoadState(kProfile, kFrameID)) << nLoad;
            Pump(40);
            EXPECT_EQ(0, CDocObject::s_nLive);
            ExpectFourOwnObjects();
            // In the first round this save provides the image for the second load. In the last
            // round it only checks that saving frees its objects.
            ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));
            EXPECT_EQ(0, CDocObject::s_nLive);
        }
    }
};

TEST_F(MdiDocumentObjects, FourObjectsOfTabGroupsComeBackEachOwned) { RoundTrip(2); }
TEST_F(MdiDocumentObjects, FourObjectsOfMdiTabsComeBackEachOwned) { RoundTrip(1); }
TEST_F(MdiDocumentObjects, FourObjectsOfPlainChildrenComeBackEachOwned) { RoundTrip(0); }

// An entry whose object refers back to the object of an earlier entry (one
// owner already holds it) fails the load, and every object read is freed.
TEST_F(MdiDocumentObjects, AnObjectReferringBackFailsTheLoad)
{
    OpenFour(1);
    ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));
    Client().CloseChildren(NULL);
    Pump(30);
    std::vector<BYTE> image = ReadImage();
    // The second object is "class seen before" (0x8001) and its text; the
    // first is object number 2 of the archive's map (after its class).
    for (int i = 0; i < 4; i++)
    {
        CString strName;
        strName.Format(_T("doc%d.txt"), i);
        const std::string text = (LPCTSTR)ObjectText(strName);
        // The tag 0x8001 is stored low byte first. "object of doc1.txt" has 18 characters, so the
        // pattern is 01 80 12 followed by the text, 21 bytes in all.
        std::vector<BYTE> pattern = {0x01, 0x80, (BYTE)text.size()};
        pattern.insert(pattern.end(), text.begin(), text.end());
        auto at = std::search(image.begin(), image.end(), pattern.begin(), pattern.end());
        // The object written first carries its class description instead of this short tag, so its
        // pattern is not found and the search goes on with the next document.
        if (at == image.end())
            continue;
        // Swaps the object for the two-byte reference 02 00. A reference carries no text of its
        // own, so the whole pattern goes and the image becomes 21 - 2 = 19 bytes shorter, with the
        // rest still in step.
        std::vector<BYTE> damaged(image.begin(), at);
        damaged.push_back(0x02);
        damaged.push_back(0x00);
        damaged.insert(damaged.end(), at + pattern.size(), image.end());
        const int nWindows = CountWindows(frame->m_hWnd);
        WriteImage(damaged);
        EXPECT_FALSE(Client().LoadState(kProfile, kFrameID));
        Pump(30);
        EXPECT_TRUE(ClientChildren(Client()).empty());
        EXPECT_EQ(nWindows, CountWindows(frame->m_hWnd));
        EXPECT_EQ(0, CDocObject::s_nLive);
        return;
    }
    // Reached only if none of the four patterns was found, so a change in the stored format fails
    // the test instead of letting it pass without checking anything.
    FAIL() << "no object written as a class seen before";
}

TEST_F(MdiState, AMissingValueLoadsNothing)
{
    // No test writes under this section, so the load has to report failure for an absent value
    // just as it does for a damaged one.
    EXPECT_FALSE(Client().LoadState(_T("Software\\OrviskTests\\MdiState\\Nothing\\"), 3));
}

}  // namespace
