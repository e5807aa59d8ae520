// Tabs leaving their tabbed bar with the real mouse (dragged out of the strip,
// double-clicked) and coming back from a stored tab list.
#include "tabbed_host.h"

#include "RAZPMultiMiniFrameWnd.h"
#include "window_helpers.h"
#include "framework_pump.h"

namespace ORVISK_TEST_FILE {

using namespace tabbed_test;

class DetachTest : public TabbedTest
{
protected:
    // Three panes as tabs of one bar docked on the left; the last is active.
    CRAZPBaseTabbedBar* ThreeTabs(UINT nFirstID, CTestPane* panes[3], DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE)
    {
        panes[0] = Docked(nFirstID, CSize(260, 300), CBRS_ALIGN_LEFT, dwMode);
        if (panes[0] == NULL)
            return NULL;
        panes[1] = Tab(panes[0], nFirstID + 1, dwMode);
        panes[2] = Tab(panes[0], nFirstID + 2, dwMode);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(panes[0]);
        EXPECT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        if (pTabbed != NULL)
        {
            EXPECT_EQ(pTabbed->GetTabsNum(), 3);
            pTabbed->GetTabWnd()->RecalcLayout();
            PumpMessages(30);
        }
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        return pTabbed;
    }
    // A host with three tabs, the first one active.
    CRAZPBaseTabbedBar* ThreeTabsFirstActive(UINT nFirstID, CTestPane* panes[3])
    {
        Host();
        CRAZPBaseTabbedBar* pTabbed = ThreeTabs(nFirstID, panes);
        if (pTabbed != NULL)
        {
            pTabbed->GetTabWnd()->SetActiveTab(0);
            PumpMessages(20);
        }
        return pTabbed;
    }
    void DestroyFloating(CTestPane* pPane)
    {
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL)
            pMiniFrame->DestroyWindow();
        PumpMessages(40);
    }
};

TEST_F(DetachTest, ATabDraggedOutOfTheStripFloatsOnlyBeyondTheDragThresholds)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(701, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRect rectArea;
    pTabbed->GetTabWnd()->GetTabsRect(rectArea);
    pTabbed->GetTabWnd()->ClientToScreen(rectArea);
    ASSERT_GT(rectArea.Height(), 5);
    const CRect rectTab = TabOnScreen(pTabbed, 2);
    ASSERT_FALSE(rectTab.IsRectEmpty());

    // Pressed on the tab's lowest row and moved just below the strip, but
    // less than the thresholds: nothing leaves.
    const CPoint ptPress(rectTab.CenterPoint().x, rectTab.bottom - 1);
    const int cyDrag = ::GetSystemMetrics(SM_CYDRAG);
    ASSERT_GE(cyDrag, 2);
    const CPoint ptNear(ptPress.x, ptPress.y + cyDrag - 1);
    ASSERT_FALSE(rectArea.PtInRect(ptNear));
    PressLeft(ptPress);
    ASSERT_TRUE(pTabbed->GetTabWnd()->IsTracking());
    MoveInSteps(ptPress, ptNear, 2);
    PumpMessages(30);
    EXPECT_EQ(pTabbed->GetTabsNum(), 3);
    EXPECT_FALSE(panes[2]->IsFloating());

    // Beyond them the pane floats, once.
    const CPoint ptFar(ptPress.x + 150, ptPress.y + 40);
    MoveInSteps(ptNear, ptFar, 6);
    ReleaseLeft();
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return panes[2]->IsFloating() && ::GetCapture() == NULL; }));
    PumpMessages(60);
    EXPECT_TRUE(panes[2]->IsFloating());
    EXPECT_GT(panes[2]->m_nCaptionHeight, 0);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(TabbedBarOf(panes[0]), pTabbed);
    EXPECT_EQ(TabbedBarOf(panes[1]), pTabbed);
    EXPECT_FALSE(panes[2]->IsTabbed());
    DestroyFloating(panes[2]);
}

// Dragged with an outline, a tab leaves the strip hidden and its pane shows
// up floating where the button is released.
TEST_F(DetachTest, ATabDraggedOutWithAnOutlineFloatsVisiblyWhereTheButtonIsReleased)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(751, panes, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const CRect rectTab = TabOnScreen(pTabbed, 2);
    ASSERT_FALSE(rectTab.IsRectEmpty());
    const CRect rectView = ViewRect();
    const CPoint ptPress = rectTab.CenterPoint();
    const CPoint ptRelease(rectView.CenterPoint().x + 60, rectView.CenterPoint().y);
    PressLeft(ptPress);
    ASSERT_TRUE(pTabbed->GetTabWnd()->IsTracking());
    MoveInSteps(ptPress, ptRelease, 8);
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_TRUE(panes[2]->IsFloating());
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    CRAZPMiniFrameWnd* pMiniFrame = panes[2]->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    EXPECT_TRUE(panes[2]->IsWindowVisible());
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptRelease));
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    DestroyFloating(panes[2]);
}

// Dragged in immediate mode, the floating pane follows the cursor until the
// button is released.
TEST_F(DetachTest, ATabDraggedOutInImmediateModeFloatsUnderTheCursorAndFollowsIt)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(761, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const CRect rectTab = TabOnScreen(pTabbed, 2);
    ASSERT_FALSE(rectTab.IsRectEmpty());
    const CRect rectView = ViewRect();
    const CPoint ptPress = rectTab.CenterPoint();
    const CPoint ptOut(rectView.CenterPoint().x, rectView.CenterPoint().y);
    const CPoint ptRelease(ptOut.x + 70, ptOut.y + 50);
    PressLeft(ptPress);
    MoveInSteps(ptPress, ptOut, 8);
    PumpMessages(30);
    ASSERT_TRUE(panes[2]->IsFloating());
    CRAZPMiniFrameWnd* pMiniFrame = panes[2]->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptOut));
    const CRect rectBefore = WindowRect(pMiniFrame);
    MoveInSteps(ptOut, ptRelease, 6);
    PumpMessages(30);
    // Still being dragged: the frame moved with the cursor.
    const CRect rectAfter = WindowRect(pMiniFrame);
    EXPECT_EQ(rectAfter.left - rectBefore.left, ptRelease.x - ptOut.x);
    EXPECT_EQ(rectAfter.top - rectBefore.top, ptRelease.y - ptOut.y);
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_TRUE(panes[2]->IsFloating());
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptRelease));
    DestroyFloating(panes[2]);
}

// The same pull as a user makes it: the tab pressed, one move far into the
// view and the release, with no pause: the pane floats under the release
// point and nothing holds the mouse.
TEST_F(DetachTest, ATabFlungOutOfTheStripFloatsUnderTheReleasePoint)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(764, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const CRect rectTab = TabOnScreen(pTabbed, 2);
    ASSERT_FALSE(rectTab.IsRectEmpty());
    const CPoint ptRelease = ViewRect().CenterPoint();
    Fling(rectTab.CenterPoint(), ptRelease);
    EXPECT_TRUE(orvisk_test::PumpUntil(
        [&] {
            CRAZPMiniFrameWnd* pMiniFrame = panes[2]->GetParentMiniFrame(TRUE);
            return panes[2]->IsFloating() && pMiniFrame != NULL && !pMiniFrame->IsCaptured() &&
                   ::GetCapture() == NULL;
        },
        5000));
    CRAZPMiniFrameWnd* pMiniFrame = panes[2]->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptRelease));
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    DestroyFloating(panes[2]);
}

// A tab dragged out at a user's speed (the press, one move far into the
// view and the release, queued together): the release races the float. The
// pane floats, the drag is over, nothing holds the mouse and the frame is
// where the pane was let go (with an outline) or under the cursor.
TEST_F(DetachTest, ATabDraggedOutAtAUsersSpeedFloatsWhereItIsLetGo)
{
    for (DWORD dwMode : {RAZP_DOCK_MODE_STANDARD, RAZP_DOCK_MODE_IMMEDIATE})
    {
        SCOPED_TRACE(dwMode);
        Host();
        CTestPane* panes[3];
        CRAZPBaseTabbedBar* pTabbed = ThreeTabs(781 + 10 * dwMode, panes, dwMode);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        const CPoint ptPress = TabOnScreen(pTabbed, 2).CenterPoint();
        const CRect rectView = ViewRect();
        const CPoint ptRelease(rectView.CenterPoint().x + 60, rectView.CenterPoint().y);
        orvisk_test::QuickDrag(ptPress, ptRelease);
        EXPECT_TRUE(orvisk_test::PumpUntil(
            [&] { return panes[2]->IsFloating() && ::GetCapture() == NULL && (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; },
            5000, [] { PumpMessages(5); }));
        PumpMessages(60);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        EXPECT_FALSE(pTabbed->GetTabWnd()->IsTracking());
        ASSERT_TRUE(panes[2]->IsFloating());
        EXPECT_EQ(pTabbed->GetTabsNum(), 2);
        CRAZPMiniFrameWnd* pMiniFrame = panes[2]->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        EXPECT_TRUE(pMiniFrame->IsWindowVisible());
        EXPECT_TRUE(panes[2]->IsWindowVisible());
        EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptRelease)) << WindowRect(pMiniFrame).left << ","
                                                                  << WindowRect(pMiniFrame).top;
        // Nothing follows the cursor any more.
        const CRect rectLetGo = WindowRect(pMiniFrame);
        MoveCursor(CPoint(ptRelease.x + 40, ptRelease.y + 30));
        PumpMessages(60);
        EXPECT_EQ(WindowRect(pMiniFrame), rectLetGo);
        DestroyFloating(panes[2]);
        TearDown();
    }
}

// A tab torn out of a floating tabbed bar while the bar's frame is being
// moved with the mouse ends that move: the frame lets the mouse go and stays
// where it is, and the torn-out pane's own frame follows the cursor. (The
// tear is asked for directly: while the frame holds the mouse the tab strip
// gets no input.)
TEST_F(DetachTest, ATabTornOutOfAFloatingTabbedBarWhoseFrameIsMovingEndsThatMove)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(771, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(420, 240, 640, 460)));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pFrame = pTabbed->GetParentMiniFrame(TRUE);
    ASSERT_NE(pFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_TRUE(panes[2]->IsTabbed());
    orvisk_test::Activate(pFrame->GetSafeHwnd());

    const CPoint ptCaption = CaptionPoint(pFrame);
    const CPoint ptMoving = ptCaption + CSize(30, 30);
    PressLeft(ptCaption);
    MoveInSteps(ptCaption, ptMoving, 3);
    ASSERT_TRUE(pFrame->IsCaptured());
    ASSERT_EQ(::GetCapture(), pFrame->GetSafeHwnd());

    ASSERT_TRUE(pTabbed->FloatTab(panes[2], pTabbed->GetTabWnd()->GetTabFromHwnd(panes[2]->GetSafeHwnd()),
                                  RAZP_DM_MOUSE, FALSE));
    PumpMessages(30);
    const CRect rectFrame = WindowRect(pFrame);
    EXPECT_FALSE(pFrame->IsCaptured());
    EXPECT_NE(::GetCapture(), pFrame->GetSafeHwnd());
    ASSERT_TRUE(panes[2]->IsFloating());
    CRAZPMiniFrameWnd* pPaneFrame = panes[2]->GetParentMiniFrame(TRUE);
    ASSERT_NE(pPaneFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_NE(pPaneFrame, pFrame);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);

    // The rest of the drag moves the pane's frame, not the tabbed bar's.
    const CRect rectPaneFrame = WindowRect(pPaneFrame);
    const CPoint ptRelease = ptMoving + CSize(60, 40);
    MoveInSteps(ptMoving, ptRelease, 4);
    PumpMessages(30);
    EXPECT_EQ(WindowRect(pFrame), rectFrame);
    EXPECT_EQ(WindowRect(pPaneFrame).TopLeft() - rectPaneFrame.TopLeft(), ptRelease - ptMoving);
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_FALSE(pFrame->IsCaptured());
    EXPECT_EQ(WindowRect(pFrame), rectFrame);
    EXPECT_TRUE(pTabbed->IsFloating());
    DestroyFloating(panes[2]);
}

// Escape during the outline drag of a tab that has left the strip puts it
// back in its tabbed bar, shown.
TEST_F(DetachTest, EscapeDuringTheOutlineDragOfADetachedTabBringsItBack)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(761, panes, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const CPoint ptPress = TabOnScreen(pTabbed, 2).CenterPoint();
    const CRect rectView = ViewRect();
    const CPoint ptOutside(rectView.CenterPoint().x + 60, rectView.CenterPoint().y);
    PressLeft(ptPress);
    MoveInSteps(ptPress, ptOutside, 8);
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PumpPreTranslated(60);
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_FALSE(panes[2]->IsFloating());
    EXPECT_EQ(TabbedBarOf(panes[2]), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 3);
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveWnd(), panes[2]);
    EXPECT_TRUE(panes[2]->IsWindowVisible());
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    if (panes[2]->IsFloating())
        DestroyFloating(panes[2]);
}

TEST_F(DetachTest, ADoubleClickOnATabDetachesIt)
{
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabsFirstActive(711, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    DoubleClick(TabOnScreen(pTabbed, 0).CenterPoint());
    PumpMessages(60);
    EXPECT_TRUE(panes[0]->IsFloating());
    EXPECT_FALSE(panes[0]->IsTabbed());
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pTabbed->GetTabBar(0), panes[1]);
    DestroyFloating(panes[0]);
}

// A tab without a floating place, double-clicked, floats under the point of
// the double click, however far the mouse went on before it was handled.
TEST_F(DetachTest, ATabWithoutAFloatingPlaceFloatsUnderItsDoubleClickNotWhereTheMouseWentOn)
{
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabsFirstActive(716, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    panes[0]->GetRecentDockInfo().m_rectLastFloating.SetRectEmpty();
    const CPoint ptClick = TabOnScreen(pTabbed, 0).CenterPoint();
    const CPoint ptOn = ptClick + CPoint(420, 300);
    MoveCursor(ptClick);
    orvisk_test::ClickHere(2);
    orvisk_test::MoveCursorTo(ptOn);  // before the double click is handled
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return panes[0]->IsFloating() != FALSE; }, 3000));
    PumpMessages(30);
    CRAZPMiniFrameWnd* pMiniFrame = panes[0]->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const CRect rectFloating = WindowRect(pMiniFrame);
    EXPECT_TRUE(rectFloating.PtInRect(ptClick)) << "floating at " << rectFloating.left << "," << rectFloating.top;
    EXPECT_FALSE(rectFloating.PtInRect(ptOn));
    DestroyFloating(panes[0]);
}

TEST_F(DetachTest, ADoubleClickOnATabOfAFloatingMultiPaneFrameDocksThePaneBack)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(741, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    pTabbed->SetBarStyle(pTabbed->GetBarStyle() | CBRS_FLOAT_MULTI);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(420, 260, 700, 520)));
    PumpMessages(40);
    ASSERT_TRUE(pTabbed->IsFloating());
    CRAZPMiniFrameWnd* pFrame = pTabbed->GetParentMiniFrame(TRUE);
    ASSERT_NE(DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pFrame), (CRAZPMultiMiniFrameWnd*)NULL);
    pTabbed->GetTabWnd()->SetActiveTab(0);
    PumpMessages(20);
    orvisk_test::Activate(pFrame->GetSafeHwnd());

    DoubleClick(TabOnScreen(pTabbed, 0).CenterPoint());
    PumpMessages(60);
    EXPECT_FALSE(panes[0]->IsTabbed());
    EXPECT_FALSE(panes[0]->IsFloating());
    EXPECT_TRUE(panes[0]->IsDocked());
    EXPECT_TRUE(panes[0]->IsWindowVisible());
    EXPECT_EQ(panes[0]->GetParent(), m_pFrame);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_TRUE(pTabbed->IsFloating());
    pFrame->DestroyWindow();
    PumpMessages(40);
}

TEST_F(DetachTest, DetachingTheSecondToLastTabLeavesTheOtherPaneDockedAloneInTheBarsPlace)
{
    Host();
    CTestPane* pFirst = Docked(721, CSize(260, 300), CBRS_ALIGN_LEFT);
    ASSERT_NE(pFirst, (CTestPane*)NULL);
    CRAZPSlider* pSlider = pFirst->GetDefaultSlider();
    CTestPane* pSecond = Tab(pFirst, 722);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_TRUE(pTabbed->IsHideSingleTab());
    const CRect rectTabbed = WindowRect(pTabbed);
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());

    DoubleClick(TabOnScreen(pTabbed, 1).CenterPoint());
    PumpMessages(80);
    EXPECT_TRUE(pSecond->IsFloating());
    // The first pane stands alone where the tabbed bar stood.
    EXPECT_FALSE(pFirst->IsTabbed());
    EXPECT_EQ(pFirst->GetParent(), m_pFrame);
    EXPECT_EQ(pFirst->GetDefaultSlider(), pSlider);
    EXPECT_TRUE(pFirst->IsWindowVisible());
    EXPECT_GT(pFirst->GetCaptionHeight(), 0);
    EXPECT_EQ(WindowRect(pFirst), rectTabbed);
    EXPECT_FALSE(::IsWindow(hTabbed) && ::IsWindowVisible(hTabbed));
    PumpMessages(40);
    EXPECT_FALSE(::IsWindow(hTabbed));
    DestroyFloating(pSecond);
}

TEST_F(DetachTest, AStoredTabListIsRestoredAndAnEmptyOneHidesTheBar)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(731, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    pTabWnd->SetTabLabel(0, _T("Alpha"));
    pTabWnd->SetTabBkColor(1, RGB(200, 30, 30));
    pTabWnd->SetTabTextColor(2, RGB(0, 0, 160));
    pTabWnd->SetActiveTab(1);
    PumpMessages(20);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pTabbed->SerializeTabWindow(ar);
    }

    // The layout changes: the third tab floats, the others swap and are renamed.
    ASSERT_TRUE(pTabbed->FloatTab(panes[2], 2, RAZP_DM_DBL_CLICK));
    PumpMessages(40);
    ASSERT_TRUE(panes[2]->IsFloating());
    pTabWnd->SwapTabs(0, 1);
    pTabWnd->SetTabLabel(0, _T("Changed"));
    pTabWnd->SetActiveTab(0);
    PumpMessages(20);

    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pTabbed->SerializeTabWindow(ar);
    }
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);  // reading changes no tab
    pTabbed->RestoreDetachedTabs(TRUE);
    PumpMessages(40);
    ASSERT_EQ(pTabbed->GetTabsNum(), 3);
    EXPECT_FALSE(panes[2]->IsFloating());
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(pTabbed->GetTabBar(i), panes[i]) << i;
    EXPECT_EQ(TabLabel(pTabbed, 0), _T("Alpha"));
    EXPECT_EQ(TabLabel(pTabbed, 1), _T("Pane 732"));
    EXPECT_EQ(pTabWnd->GetTabBkColor(1), RGB(200, 30, 30));
    EXPECT_EQ(pTabWnd->GetTabTextColor(2), RGB(0, 0, 160));
    EXPECT_EQ(pTabWnd->GetActiveTab(), 1);
    EXPECT_TRUE(panes[1]->IsWindowVisible());
    EXPECT_TRUE(pTabbed->IsWindowVisible());

    // An empty list hides the tabbed bar.
    CMemFile empty;
    {
        CArchive ar(&empty, CArchive::store);
        ar << (int)0 << (int)0 << (int)0;
    }
    empty.SeekToBegin();
    {
        CArchive ar(&empty, CArchive::load);
        pTabbed->SerializeTabWindow(ar);
    }
    pTabbed->RestoreDetachedTabs(FALSE);
    PumpMessages(30);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
}

TEST_F(DetachTest, ADetachedTabDockedBackToItsRecentPlaceReturnsToItsTabbedBar)
{
    Host();
    CTestPane* panes[3];
    CRAZPBaseTabbedBar* pTabbed = ThreeTabs(741, panes);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    DoubleClick(TabOnScreen(pTabbed, 1).CenterPoint());
    PumpMessages(60);
    ASSERT_TRUE(panes[1]->IsFloating());
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);

    ASSERT_TRUE(panes[1]->DockTo(panes[1], NULL, RAZP_DM_DBL_CLICK));
    PumpMessages(60);
    EXPECT_FALSE(panes[1]->IsFloating());
    EXPECT_EQ(TabbedBarOf(panes[1]), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 3);
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveWnd(), panes[1]);
    EXPECT_TRUE(panes[1]->IsWindowVisible());
    EXPECT_EQ(panes[1]->GetCaptionHeight(), 0);
}

}  // namespace
