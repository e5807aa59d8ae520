// The saved MDI arrangement: round trips of each mode through the registry
// and a table of damaged images.
#include "mdi_host.h"

#include "RAZPRegistry.h"

using namespace mdi_test;

namespace {

const TCHAR kProfile[] = _T("Software\\OrviskTests\\MdiState\\");
const int kFrameID = 7;

class MdiState : public MdiFixture
{
protected:
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrviskTests\\MdiState");
        MdiFixture::TearDown();
    }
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
    void WriteImage(const std::vector<BYTE>& data)
    {
        CString strKey = CRAZPMainClientAreaWnd::GetStateKey(kProfile, kFrameID);
        HKEY hKey = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyEx(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_ALL_ACCESS,
                                                  NULL, &hKey, NULL));
        ::RegSetValueEx(hKey, _T("MDITabsState"), 0, REG_BINARY, data.data(), (DWORD)data.size());
        ::RegCloseKey(hKey);
    }
    std::vector<std::string> TitlesInGroup(int i)
    {
        return Labels(*Group(i));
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
    Client().SetTabsMode(TRUE, settings);
    Pump(20);
    CRAZPTabWnd& tabs = Client().GetTabWnd();
    tabs.SetTabBkColor(1, RGB(10, 200, 30));
    tabs.SetActiveTab(1);
    Pump(20);
    const std::vector<std::string> labels = Labels(tabs);
    ASSERT_TRUE(Client().SaveState(kProfile, kFrameID));

    Client().CloseChildren(NULL);
    Pump(30);
    ASSERT_EQ(0, tabs.GetTabsNum());
    Client().SetTabsMode(FALSE, settings);
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(40);
    EXPECT_TRUE(Client().AreMDITabsOn());
    EXPECT_EQ(labels, Labels(tabs));
    EXPECT_EQ(RGB(10, 200, 30), tabs.GetTabBkColor(1));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(3u, frame->m_opened.size());
}

TEST_F(MdiState, TabGroupsComeBackWithTheirSizesAndActiveGroup)
{
    frame->NewChild(_T("a.txt"), _T("a.txt"));
    frame->NewChild(_T("b.txt"), _T("b.txt"));
    frame->NewChild(_T("c.txt"), _T("c.txt"));
    Client().SetGroupsMode(TRUE, settings);
    frame->RecalcLayout();
    Pump(20);
    CRAZPTabWnd* pFirst = Group(0);
    CRect rect;
    pFirst->GetWndArea(rect);
    pFirst->ClientToScreen(rect);
    rect.left = rect.right - 150;
    CRAZPTabWnd* pNew = Client().SplitGroup(pFirst, rect, TRUE);
    Client().MoveChildToGroup(pFirst, pNew, -1);
    frame->RecalcLayout();
    Pump(20);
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
    EXPECT_EQ(_T("q.txt"), CString(frame->m_reopened.back()));
}

// The image of two plain children, then damaged copies of it.
class MdiDamagedState : public MdiState
{
};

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
    ASSERT_GT(good.size(), 100u);
    Client().CloseChildren(NULL);
    Pump(30);
    // The good image loads.
    ASSERT_TRUE(Client().LoadState(kProfile, kFrameID));
    Pump(30);
    ASSERT_EQ(2u, ClientChildren(Client()).size());
    Client().CloseChildren(NULL);
    Pump(50);
    const int nWindows = CountWindows(frame->m_hWnd);

    // Offsets: 8 settings (0..31), 6 mode ints (32..55), group count at 56,
    // then the first group: tab count 60, active 64, mark 68, first entry 72.
    struct Damage { const char* name; size_t at; int value; };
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
    for (size_t cut = 0; cut < good.size(); cut += (cut < 80 ? 4 : 9))
        images.push_back({"cut at " + std::to_string(cut), std::vector<BYTE>(good.begin(), good.begin() + cut)});

    for (auto& image : images)
    {
        WriteImage(image.second);
        EXPECT_FALSE(Client().LoadState(kProfile, kFrameID)) << image.first;
        Pump(20);
        EXPECT_FALSE(Client().IsUpdating()) << image.first;
        EXPECT_TRUE(ClientChildren(Client()).empty()) << image.first;
        EXPECT_EQ(nWindows, CountWindows(frame->m_hWnd)) << image.first;
        CString s = Client().CheckGroups();
        EXPECT_TRUE(s.IsEmpty()) << image.first << ": " << (LPCTSTR)s;
    }
}

TEST_F(MdiState, AMissingValueLoadsNothing)
{
    EXPECT_FALSE(Client().LoadState(_T("Software\\OrviskTests\\MdiState\\Nothing\\"), 3));
}

}  // namespace
