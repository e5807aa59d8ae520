// MDI tabs: the tab window of the client area follows the MDI children.
#include "mdi_host.h"

namespace ORVISK_TEST_FILE {

using namespace mdi_test;

// Checks that the tab window of an MDI client mirrors its children: one tab per visible child, the
// active tab and the active child in step in both directions, and the client's edge and placement
// right with tabs on and off. Apart from the plain MDI test, each test calls TabsOn, creates
// children through the frame, causes a change by message, style, call or mouse, and compares tab
// state with window state. The shared settings reach the client only through SetTabsMode, so a
// test changes them before TabsOn or calls SetTabsMode again.
class MdiTabs : public MdiFixture
{
protected:
    CRAZPTabWnd& Tabs() { return Client().GetTabWnd(); }
    void TabsOn()
    {
        Client().SetTabsMode(TRUE, settings);
        Pump(30);
    }
};

TEST_F(MdiTabs, SwitchedOnWithoutChildrenShowsAnEmptyTabWindowThenTheFirstChildAddsItsActiveTab)
{
    TabsOn();
    ASSERT_TRUE(Tabs().IsWindowVisible());
    EXPECT_EQ(0, Tabs().GetTabsNum());
    EXPECT_EQ(0, Client().GetExStyle() & WS_EX_CLIENTEDGE);
    CRect rectTabs, rectClient;
    Tabs().GetWindowRect(rectTabs);
    Client().GetWindowRect(rectClient);
    EXPECT_TRUE(rectTabs.PtInRect(rectClient.CenterPoint()));

    CDocChild* a = frame->NewChild(_T("Alpha"));
    ASSERT_NE(nullptr, a);
    Pump(30);
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_EQ(0, Tabs().GetActiveTab());
    EXPECT_EQ(a, Tabs().GetTabWnd(0));
    // The frame was laid out again: the client sits in the tab window's page area.
    CRect rectArea;
    Tabs().GetWndArea(rectArea);
    Tabs().ClientToScreen(rectArea);
    Client().GetWindowRect(rectClient);
    EXPECT_TRUE(rectArea.PtInRect(rectClient.TopLeft())) << rectClient.top << " " << rectArea.top;
    EXPECT_GE(rectClient.top, rectArea.top);
}

TEST_F(MdiTabs, LabelsFollowTheWindowTextAndIconsFollowTheIconSetting)
{
    settings.m_bTabIcons = TRUE;
    TabsOn();
    CDocChild* a = frame->NewChild(_T("First"));
    CDocChild* b = frame->NewChild(_T("Second"));
    Pump(30);
    ASSERT_EQ(2, Tabs().GetTabsNum());
    a->SetWindowText(_T("Renamed"));
    Pump(30);
    // Renaming must neither add nor drop a tab. Only the counts are compared, 2 with 2, because
    // the label "First" is already gone.
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}).size(), Labels(Tabs()).size());
    EXPECT_EQ("Renamed", Labels(Tabs())[Tabs().GetTabFromHwnd(a->m_hWnd)]);

    // An icon loaded with a NULL instance is a shared system icon, so the test must not destroy
    // it.
    HICON hIcon = ::LoadIcon(NULL, IDI_WARNING);
    b->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
    Pump(30);
    const int iTab = Tabs().GetTabFromHwnd(b->m_hWnd);
    // -1 stands for a tab without an icon, which is what the loop below expects once icons are
    // off.
    EXPECT_NE(-1, (int)Tabs().GetTabIcon(iTab));
    EXPECT_NE(nullptr, Tabs().GetImageList());

    settings.m_bTabIcons = FALSE;
    // The tabs are already on; this second call only hands over the changed icon setting.
    Client().SetTabsMode(TRUE, settings);
    Pump(30);
    for (int i = 0; i < Tabs().GetTabsNum(); i++)
        EXPECT_EQ(-1, (int)Tabs().GetTabIcon(i)) << i;
    EXPECT_EQ(nullptr, Tabs().GetImageList());
    orvisk_test::SaveWindowPng(frame->m_hWnd, "mdi_tabs");
}

TEST_F(MdiTabs, AHiddenChildLosesItsTabAndComesBackAsTheNewLastActiveTab)
{
    TabsOn();
    CDocChild* a = frame->NewChild(_T("A"));
    frame->NewChild(_T("B"));
    frame->NewChild(_T("C"));
    ASSERT_EQ(3, Tabs().GetTabsNum());
    a->ShowWindow(SW_HIDE);
    // Synchronizing by hand brings the tabs up to date at once, so the labels can be read without
    // pumping.
    Client().SyncTabs(FALSE);
    EXPECT_EQ((std::vector<std::string>{"B", "C"}), Labels(Tabs()));
    a->ShowWindow(SW_SHOW);
    Client().SyncTabs(FALSE);
    // The old first place is not restored: A is appended at index 2 and becomes active.
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A"}), Labels(Tabs()));
    EXPECT_EQ(2, Tabs().GetActiveTab());
}

TEST_F(MdiTabs, MdiNextStepsBothWaysWithWrapAroundAndDoesNothingWithOneTab)
{
    TabsOn();
    CDocChild* a = frame->NewChild(_T("A"));
    Client().SendMessage(WM_MDINEXT, (WPARAM)a->m_hWnd, 0);
    Pump(20);
    EXPECT_EQ(0, Tabs().GetActiveTab());
    EXPECT_EQ(a->m_hWnd, ActiveChild(Client()));

    frame->NewChild(_T("B"));
    frame->NewChild(_T("C"));
    // Starting on the last tab makes the very first step wrap around.
    Tabs().SetActiveTab(2);
    Pump(20);
    // An lParam of 0 asks for the next child, any other value for the previous one. From tab 2 the
    // steps go 2 to 0 (wrap), 0 to 1, back to 0, 0 to 2 (wrap) and 2 to 1. Each starts where the
    // last ended, so the order of the rows matters.
    struct Step { LPARAM previous; int expected; } steps[] = {{0, 0}, {0, 1}, {1, 0}, {1, 2}, {1, 1}};
    for (const Step& s : steps)
    {
        Client().SendMessage(WM_MDINEXT, (WPARAM)ActiveChild(Client()), s.previous);
        Pump(20);
        EXPECT_EQ(s.expected, Tabs().GetActiveTab());
        EXPECT_EQ(Tabs().GetTabWnd(s.expected)->m_hWnd, ActiveChild(Client()));
    }
}

TEST_F(MdiTabs, ClosingTheActiveChildActivatesANeighbour)
{
    TabsOn();
    frame->NewChild(_T("A"));
    frame->NewChild(_T("B"));
    CDocChild* c = frame->NewChild(_T("C"));
    Tabs().SetActiveTab(2);
    Pump(20);
    c->SendMessage(WM_CLOSE);
    Pump(30);
    ASSERT_EQ(2, Tabs().GetTabsNum());
    ASSERT_GE(Tabs().GetActiveTab(), 0);
    // Which neighbour takes over is left open; the tab window and the MDI client must only agree
    // on it.
    EXPECT_EQ(Tabs().GetActiveWnd()->m_hWnd, ActiveChild(Client()));
}

TEST_F(MdiTabs, TheFixedMdiLookReadsBack)
{
    settings.m_bPageFrame = FALSE;
    TabsOn();
    CRAZPTabWnd& t = Tabs();
    // MDI children are child windows of the MDI client, not of the tab window, which fits the
    // flags for hiding, resizing and destroying tabbed windows being off.
    EXPECT_FALSE(t.m_bHideInactiveWindows);
    EXPECT_TRUE(t.m_bTabAreaFlagA);
    EXPECT_FALSE(t.m_bResizeTabWindows);
    EXPECT_FALSE(t.m_bDestroyWindowsOnRemove);
    EXPECT_FALSE(t.HasPageFrame());
    EXPECT_TRUE(t.m_bNoEraseBackground);
    EXPECT_TRUE(t.m_bTopLine);
    EXPECT_TRUE(t.GetDrawFrameOption());
    EXPECT_TRUE(t.m_bTabAreaFlagB);
    EXPECT_TRUE(t.m_bActivateLastAfterRemove);
    EXPECT_TRUE(t.m_bRightClickActivates);
    EXPECT_TRUE(t.IsMDITab());
    EXPECT_EQ(CRAZPBaseTabWnd::LOCATION_TOP, t.GetLocation());
}

TEST_F(MdiTabs, TheClientKeepsItsEdgeOnlyWhileTheActiveChildHasASystemMenu)
{
    CDocChild* a = frame->NewChild(_T("Framed"));
    ASSERT_NE(nullptr, a);
    TabsOn();
    EXPECT_NE(0, Client().GetExStyle() & WS_EX_CLIENTEDGE);
    a->ModifyStyle(WS_SYSMENU, 0);
    // Switching the mode on again has the edge decided anew from the child's changed style.
    Client().SetTabsMode(TRUE, settings);
    Pump(20);
    EXPECT_EQ(0, Client().GetExStyle() & WS_EX_CLIENTEDGE);
    // A style change cannot bring it back while the edge is not kept.
    Client().ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    EXPECT_EQ(0, Client().GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(MdiTabs, EveryChildWithoutSystemMenuFillsTheClientEvenWhenAnotherIsAlreadyInPlace)
{
    TabsOn();
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    CDocChild* a = frame->NewChild(_T("A"), NULL, dwStyle);
    CDocChild* b = frame->NewChild(_T("B"), NULL, dwStyle);
    CDocChild* c = frame->NewChild(_T("C"), NULL, dwStyle);
    frame->RecalcLayout();
    Pump(20);
    // Move the last two away; the first stays in place.
    b->SetWindowPos(NULL, 5, 5, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    c->SetWindowPos(NULL, 7, 7, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    // Child a already fits, so a layout that stopped at the first child in place would leave b and
    // c small and shifted.
    frame->RecalcLayout();
    Pump(20);
    CRect rectClient;
    Client().GetClientRect(rectClient);
    for (CDocChild* p : {a, b, c})
    {
        CRect rect;
        // Client areas are compared, so any border a child has must lie beyond the client's edges.
        p->GetClientRect(rect);
        EXPECT_EQ(rectClient.Width(), rect.Width());
        EXPECT_EQ(rectClient.Height(), rect.Height());
    }
}

TEST_F(MdiTabs, PlainMdiKeepsMinimizedChildrenAtTheirDistanceFromTheBottomNeverAboveTheTop)
{
    // The tab window exists (hidden): plain MDI goes through the client's layout.
    CDocChild* a = frame->NewChild(_T("Min"));
    frame->NewChild(_T("Other"));
    a->ShowWindow(SW_MINIMIZE);
    Pump(30);
    CRect rectClient, rectMin;
    Client().GetClientRect(rectClient);
    a->GetWindowRect(rectMin);
    Client().ScreenToClient(rectMin);
    // Measured from the client's bottom to the child's top, so it must stay the same while both
    // move with the frame's height.
    const int nDistance = rectClient.bottom - rectMin.top;

    frame->SetWindowPos(NULL, 0, 0, 640, 560, SWP_NOMOVE | SWP_NOZORDER);
    Pump(40);
    Client().GetClientRect(rectClient);
    a->GetWindowRect(rectMin);
    Client().ScreenToClient(rectMin);
    EXPECT_EQ(nDistance, rectClient.bottom - rectMin.top);

    frame->SetWindowPos(NULL, 0, 0, 640, 420, SWP_NOMOVE | SWP_NOZORDER);
    Pump(40);
    Client().GetClientRect(rectClient);
    a->GetWindowRect(rectMin);
    Client().ScreenToClient(rectMin);
    EXPECT_EQ(nDistance, rectClient.bottom - rectMin.top);

    // So low a frame leaves the client hardly any height. With a distance of 30 and a height of 10
    // the top would be -20, so here the limit at 0 wins and the distance is not compared.
    frame->SetWindowPos(NULL, 0, 0, 640, 60, SWP_NOMOVE | SWP_NOZORDER);
    Pump(40);
    a->GetWindowRect(rectMin);
    Client().ScreenToClient(rectMin);
    EXPECT_GE(rectMin.top, 0);
}

TEST_F(MdiTabs, ATabClickActivatesItsChildAndTheFramesActivationMovesTheTab)
{
    TabsOn();
    CDocChild* a = frame->NewChild(_T("Left"));
    CDocChild* b = frame->NewChild(_T("Right"));
    // The newest child is active first, so the click on tab 0 has to cause a real change.
    ASSERT_EQ(b->m_hWnd, ActiveChild(Client()));
    orvisk_test::MoveCursorTo(orvisk_test::TabCenterOnScreen(Tabs(), 0));
    Pump(40);
    orvisk_test::ClickHere();
    Pump(80);
    EXPECT_EQ(0, Tabs().GetActiveTab());
    EXPECT_EQ(a->m_hWnd, ActiveChild(Client()));

    // The opposite direction: the frame activates the child and the tab has to follow.
    frame->MDIActivate(b);
    Pump(40);
    EXPECT_EQ(1, Tabs().GetActiveTab());
}

}  // namespace
