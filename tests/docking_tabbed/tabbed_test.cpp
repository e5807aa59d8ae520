// Tabbed bars in the host frame: a pane attached to another, a drop on a
// caption, merging, removing, closing and floating tabs, the tab-ID record.
#include "tabbed_host.h"

#include "RAZPCaptionButton.h"
#include "RAZPContextMenuManager.h"
#include "RAZPDockingRes.h"
#include "window_helpers.h"
#include "input_helpers.h"
#include "input_path_fixture.h"
#include "x_input.h"

#include <algorithm>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace tabbed_test;

TEST_F(TabbedTest, AttachingAPaneMakesATabbedBarInTheTargetsPlaceWhoseCaptionFollowsTheActiveTab)
{
    Host();
    CTestPane* pTarget = Docked(601, CSize(200, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    CRAZPSlider* pSlider = pTarget->GetDefaultSlider();
    const CRect rectTarget = WindowRect(pTarget);
    const int nListedBefore = (int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount();

    CTestPane* pPane = Tab(pTarget, 602);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pPane);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(TabbedBarOf(pTarget), pTabbed);
    EXPECT_TRUE(pTabbed->IsKindOf(RUNTIME_CLASS(CRAZPTabbedControlBar)));
    EXPECT_EQ((int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount(), nListedBefore + 1);
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pTabbed->GetTabBar(0), pTarget);
    EXPECT_EQ(pTabbed->GetTabBar(1), pPane);
    EXPECT_EQ(pTabbed->GetTabBar(2), (CWnd*)NULL);
    EXPECT_EQ(TabLabel(pTabbed, 0), _T("Pane 601"));
    // The tabbed bar stands where the target stood, in its tree.
    EXPECT_EQ(pTabbed->GetDefaultSlider(), pSlider);
    EXPECT_EQ(pTarget->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(WindowRect(pTabbed), rectTarget);
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_TRUE(pTarget->IsTabbed());
    EXPECT_TRUE(pPane->IsTabbed());
    // Tabs lose their captions; the bar's caption is the active tab's label.
    EXPECT_EQ(pPane->GetCaptionHeight(), 0);
    EXPECT_EQ(pTarget->GetCaptionHeight(), 0);
    EXPECT_GT(pTabbed->GetCaptionHeight(), 0);
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 1);
    EXPECT_EQ(WindowText(pTabbed), _T("Pane 602"));
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_FALSE(pTarget->IsWindowVisible());
    pTabbed->GetTabWnd()->SetActiveTab(0);
    PumpMessages(20);
    EXPECT_EQ(WindowText(pTabbed), _T("Pane 601"));
    EXPECT_EQ(pTabbed->FindTabByID(602), pPane);
    EXPECT_EQ(pTabbed->FindTabByID(699), (CWnd*)NULL);

    // A third pane attached to a tab joins the same bar.
    CTestPane* pThird = Tab(pPane, 603);
    ASSERT_NE(pThird, (CTestPane*)NULL);
    EXPECT_EQ(TabbedBarOf(pThird), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 3);
    CObList lstPanes;
    EXPECT_EQ(pTabbed->GetTabbedPanes(lstPanes), 3);
    EXPECT_EQ(lstPanes.GetCount(), 3);
}

TEST_F(TabbedTest, AnOutlineDragDroppedOnAnotherPanesCaptionMakesTabsAndCtrlPreventsIt)
{
    Host();
    g_pRAZPCtrlDownState = &g_bCtrlDown;
    CTestPane* pTarget = Docked(611, CSize(200, 200), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    for (BOOL bCtrl : {TRUE, FALSE})
    {
        g_bCtrlDown = bCtrl;
        CTestPane* pPane = Docked(bCtrl ? 612 : 613, CSize(160, 200), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_STANDARD);
        ASSERT_NE(pPane, (CTestPane*)NULL);
        const CPoint ptStart = PaneCaptionPoint(pPane, 30);
        const CPoint ptDrop = PaneCaptionPoint(pTarget, 60);
        PressLeft(ptStart);
        MoveInSteps(ptStart, ptDrop, 10);
        ReleaseLeft();
        PumpMessages(80);
        if (bCtrl)
        {
            EXPECT_EQ(TabbedBarOf(pPane), (CRAZPBaseTabbedBar*)NULL);
            EXPECT_FALSE(pTarget->IsTabbed());
            ASSERT_TRUE(pPane->IsFloating());
            pPane->GetParentMiniFrame(TRUE)->DestroyWindow();
            PumpMessages(60);
        }
        else
        {
            CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pPane);
            ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
            EXPECT_EQ(TabbedBarOf(pTarget), pTabbed);
            EXPECT_EQ(pTabbed->GetTabsNum(), 2);
            EXPECT_FALSE(pPane->IsFloating());
            EXPECT_EQ(WindowText(pTabbed), _T("Pane 613"));
            EXPECT_EQ(pTabbed->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
        }
        PumpMessages(::GetDoubleClickTime() + 100);
    }
}

TEST_F(TabbedTest, AnOutlineDragDroppedOnTheTabStripOfATabbedBarAddsATab)
{
    Host();
    CTestPane *pA = NULL, *pPane = NULL;
    CRAZPBaseTabbedBar* pTabbed = TwoTabsAndAPane(614, pA, pPane);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRect rectStrip;
    pTabbed->GetTabWnd()->GetTabsRect(rectStrip);
    pTabbed->GetTabWnd()->ClientToScreen(rectStrip);
    ASSERT_GT(rectStrip.Height(), 5);
    // The cursor on the strip, right of the tabs, far below the caption.
    const CPoint ptDrop(rectStrip.right - 10, rectStrip.CenterPoint().y);
    ASSERT_GT(ptDrop.y, WindowRect(pTabbed).top + 100);

    const CPoint ptStart = PaneCaptionPoint(pPane, 30);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptDrop, 10);
    ReleaseLeft();
    PumpMessages(80);
    ASSERT_EQ(pTabbed->GetTabsNum(), 3);
    EXPECT_EQ(pTabbed->GetTabBar(2), pPane);
    EXPECT_EQ(TabbedBarOf(pPane), pTabbed);
    EXPECT_FALSE(pPane->IsFloating());
}

TEST_F(TabbedTest, ATabbedBarOfThreeDroppedOnAnotherMovesAllTabsAndIsDestroyed)
{
    Host();
    CTestPane* pLeft = Docked(621, CSize(200, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pLeft, (CTestPane*)NULL);
    Tab(pLeft, 622);
    CRAZPBaseTabbedBar* pTarget = TabbedBarOf(pLeft);
    ASSERT_NE(pTarget, (CRAZPBaseTabbedBar*)NULL);

    CTestPane* pRight = Docked(623, CSize(200, 200), CBRS_ALIGN_RIGHT);
    ASSERT_NE(pRight, (CTestPane*)NULL);
    Tab(pRight, 624);
    Tab(pRight, 625);
    CRAZPBaseTabbedBar* pDropped = TabbedBarOf(pRight);
    ASSERT_NE(pDropped, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_EQ(pDropped->GetTabsNum(), 3);
    const HWND hDropped = pDropped->GetSafeHwnd();
    const int nListed = (int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount();

    pDropped->UndockControlBar(FALSE);
    pDropped->AttachToTabbedBar(pTarget, RAZP_DM_STANDARD, TRUE, NULL);
    PumpMessages(40);
    EXPECT_FALSE(::IsWindow(hDropped));
    EXPECT_EQ((int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount(), nListed - 1);
    ASSERT_EQ(pTarget->GetTabsNum(), 5);
    const UINT expected[] = {621, 622, 623, 624, 625};
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ((UINT)pTarget->GetTabBar(i)->GetDlgCtrlID(), expected[i]) << i;
        EXPECT_EQ(TabbedBarOf(pTarget->GetTabBar(i)), pTarget) << i;
    }
    EXPECT_TRUE(pTarget->IsWindowVisible());
}

// A tabbed bar that stays when its last tab goes.
class CKeptTabbedBar : public CRAZPTabbedControlBar
{
public:
    BOOL AutoDestroyWhenEmpty() const override { return FALSE; }
};

TEST_F(TabbedTest, RemovingTheLastTabUndocksAndDestroysTheBarUnlessItStaysWhenEmpty)
{
    Host();
    const CRect rectViewEmpty = WindowRect(m_pFrame->m_pView);
    CTestPane* pFirst = Docked(631, CSize(200, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pFirst, (CTestPane*)NULL);
    CTestPane* pSecond = Tab(pFirst, 632);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const HWND hTabbed = pTabbed->GetSafeHwnd();

    for (CTestPane* pPane : {pFirst, pSecond})
    {
        pPane->SetParent(m_pFrame);
        pPane->ShowWindow(SW_HIDE);
    }
    EXPECT_TRUE(pTabbed->RemoveTabBar(pFirst));
    EXPECT_TRUE(::IsWindow(hTabbed));
    EXPECT_FALSE(pTabbed->RemoveTabBar(pSecond));
    PumpMessages(40);
    EXPECT_FALSE(::IsWindow(hTabbed));
    EXPECT_EQ(WindowRect(m_pFrame->m_pView), rectViewEmpty);
    pFirst->DestroyWindow();
    pSecond->DestroyWindow();

    // The kept kind hides its empty tab window only.
    CKeptTabbedBar* pKept = new CKeptTabbedBar;
    ASSERT_TRUE(pKept->Create(_T("Kept"), m_pFrame, CRect(0, 0, 200, 200), TRUE, 640,
                              WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    CTestPane* pOnly = CreatePane(m_pFrame, 641, CSize(150, 150));
    ASSERT_NE(pOnly, (CTestPane*)NULL);
    EXPECT_TRUE(pKept->AddTab(pOnly));
    EXPECT_TRUE(pKept->GetTabWnd()->IsWindowVisible());
    pOnly->SetParent(m_pFrame);
    EXPECT_TRUE(pKept->RemoveTabBar(pOnly));
    EXPECT_TRUE(::IsWindow(pKept->GetSafeHwnd()));
    EXPECT_FALSE(pKept->GetTabWnd()->IsWindowVisible());
    EXPECT_FALSE(pKept->RemoveTabBar(pOnly));  // not one of its tabs
    pKept->DestroyWindow();
    delete pKept;
    pOnly->DestroyWindow();
}

TEST_F(TabbedTest, TheCloseButtonWithTwoVisibleTabsHidesOnlyTheActiveTab)
{
    Host();
    CTestPane* pFirst = Docked(651, CSize(200, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pFirst, (CTestPane*)NULL);
    CTestPane* pSecond = Tab(pFirst, 652);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 1);
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());

    // The frame's nonzero answer keeps everything.
    m_pFrame->m_lCloseAnswer = 1;
    MoveCursor(ButtonOnScreen(pTabbed, RAZP_HT_PANE_CLOSE).CenterPoint());
    orvisk_test::ClickHere();
    PumpMessages(60);
    ASSERT_EQ(m_pFrame->m_closeRequests.size(), 1u);
    EXPECT_EQ(m_pFrame->m_closeRequests[0], (LPARAM)pSecond);
    EXPECT_EQ(pTabbed->GetVisibleTabsNum(), 2);

    m_pFrame->m_lCloseAnswer = 0;
    PumpMessages(::GetDoubleClickTime() + 100);
    MoveCursor(ButtonOnScreen(pTabbed, RAZP_HT_PANE_CLOSE).CenterPoint());
    orvisk_test::ClickHere();
    PumpMessages(60);
    EXPECT_EQ(pTabbed->GetVisibleTabsNum(), 1);
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_FALSE(pTabbed->GetTabWnd()->IsTabVisible(1));
    EXPECT_TRUE(pTabbed->GetTabWnd()->IsTabVisible(0));
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);

    // With one visible tab left the whole bar hides.
    PumpMessages(::GetDoubleClickTime() + 100);
    MoveCursor(ButtonOnScreen(pTabbed, RAZP_HT_PANE_CLOSE).CenterPoint());
    orvisk_test::ClickHere();
    PumpMessages(60);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    // Its last tab is hidden with it; showing that pane shows tab and bar.
    EXPECT_EQ(pTabbed->GetVisibleTabsNum(), 0);
    EXPECT_FALSE(pFirst->IsVisible());
    pFirst->ShowControlBar(TRUE, FALSE, TRUE);
    PumpMessages(30);
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_TRUE(pTabbed->GetTabWnd()->IsTabVisible(0));
    EXPECT_FALSE(pTabbed->GetTabWnd()->IsTabVisible(1));
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 0);
}

TEST_F(TabbedTest, FloatingTheOnlyTabIsRefusedAndTheTabIDRecordHoldsTheTabsOnly)
{
    Host();
    CRAZPTabbedControlBar* pBar = new CRAZPTabbedControlBar(TRUE);
    ASSERT_TRUE(pBar->Create(_T("Tabs"), m_pFrame, CRect(0, 0, 200, 200), TRUE, (UINT)-1,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        pBar->SaveTabIDs(ar);
        ar.Close();
        EXPECT_EQ(file.GetLength(), 0u);  // no tabs: nothing written
    }
    CTestPane* pOnly = CreatePane(m_pFrame, 661, CSize(150, 150));
    ASSERT_NE(pOnly, (CTestPane*)NULL);
    ASSERT_TRUE(pBar->AddTab(pOnly));
    EXPECT_FALSE(pBar->FloatTab(pOnly, 0, RAZP_DM_DBL_CLICK));
    EXPECT_EQ(pBar->GetTabsNum(), 1);
    EXPECT_FALSE(pOnly->IsFloating());
    CTestPane* pSecond = CreatePane(m_pFrame, 662, CSize(150, 150));
    ASSERT_TRUE(pBar->AddTab(pSecond));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pBar->SaveTabIDs(ar);
    }
    EXPECT_EQ(file.GetLength(), 12u);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        CList<int, int> lstIDs;
        CRAZPBaseTabbedBar::LoadTabIDs(ar, lstIDs);
        ASSERT_EQ(lstIDs.GetCount(), 2);
        EXPECT_EQ(lstIDs.GetHead(), 661);
        EXPECT_EQ(lstIDs.GetTail(), 662);
    }
    // A count below 1 names no tab: nothing more is read.
    for (int nCount : {0, -1})
    {
        CMemFile none;
        {
            CArchive ar(&none, CArchive::store);
            ar << nCount << (int)661;
        }
        none.SeekToBegin();
        CArchive ar(&none, CArchive::load);
        CList<int, int> lstIDs;
        CRAZPBaseTabbedBar::LoadTabIDs(ar, lstIDs);
        EXPECT_EQ(lstIDs.GetCount(), 0) << nCount;
        int nNext = 0;
        ar >> nNext;
        EXPECT_EQ(nNext, 661) << nCount;
    }
    // Counts the record cannot hold fail before anything is read.
    for (int nCount : {3, 0x7FFFFFFF})
    {
        CMemFile bad;
        {
            CArchive ar(&bad, CArchive::store);
            ar << nCount << (int)661 << (int)662;
        }
        bad.SeekToBegin();
        CArchive ar(&bad, CArchive::load);
        CList<int, int> lstIDs;
        BOOL bFailed = FALSE;
        try
        {
            CRAZPBaseTabbedBar::LoadTabIDs(ar, lstIDs);
        }
        catch (CArchiveException* e)
        {
            bFailed = TRUE;
            e->Delete();
        }
        EXPECT_TRUE(bFailed) << nCount;
        EXPECT_EQ(lstIDs.GetCount(), 0) << nCount;
    }

    // With two tabs the active one floats.
    EXPECT_TRUE(pBar->FloatTab(pSecond, 1, RAZP_DM_DBL_CLICK));
    PumpMessages(40);
    EXPECT_TRUE(pSecond->IsFloating());
    EXPECT_EQ(pBar->GetTabsNum(), 1);
    pSecond->GetParentMiniFrame(TRUE)->DestroyWindow();
    pBar->DestroyWindow();
    PumpMessages(30);
}

TEST_F(TabbedTest, AFailedReplacementOfTheTargetFreesTheNewTabbedBarOnce)
{
    Host();
    // A target outside every tree and mini frame cannot be replaced.
    CTestPane* pTarget = CreatePane(m_pFrame, 671, CSize(150, 150));
    CTestPane* pPane = CreatePane(m_pFrame, 672, CSize(150, 150));
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    const int nListed = (int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount();
    const long nObjects = OrvGetLiveWindowObjectCount();
    const int nWindows = orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd());
    CRAZPDockingControlBar* pTabbedOut = (CRAZPDockingControlBar*)1;
    EXPECT_EQ(pPane->AttachToTabbedBar(pTarget, RAZP_DM_UNKNOWN, TRUE, &pTabbedOut), (CRAZPDockingControlBar*)NULL);
    EXPECT_EQ(pTabbedOut, (CRAZPDockingControlBar*)NULL);
    PumpMessages(30);
    // The bar's window went with its object: no tabbed bar is left listed.
    EXPECT_EQ((int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount(), nListed);
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), nObjects);
    EXPECT_EQ(orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd()), nWindows);
    EXPECT_FALSE(pTarget->IsTabbed());
    EXPECT_FALSE(pPane->IsTabbed());
    EXPECT_EQ(pTarget->GetParent(), m_pFrame);
}

TEST_F(TabbedTest, ADoubleClickOnTheTabbedBarsCaptionFloatsItWithItsTabsAndItDocksBack)
{
    Host();
    CTestPane* pTop = Docked(681, CSize(220, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pTop, (CTestPane*)NULL);
    CTestPane* pSecond = Tab(pTop, 682);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pTop);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CTestPane* pBottom = CreatePane(m_pFrame, 683, CSize(220, 150));
    ASSERT_TRUE(pBottom->DockNextTo(pTabbed, CBRS_ALIGN_BOTTOM));
    PumpMessages(30);
    const CRect rectTabbed = WindowRect(pTabbed);
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());

    DoubleClick(PaneCaptionPoint(pTabbed, 40));
    PumpMessages(60);
    ASSERT_TRUE(pTabbed->IsFloating());
    EXPECT_EQ(TabbedBarOf(pTop), pTabbed);
    EXPECT_EQ(TabbedBarOf(pSecond), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    // The pane below fills the group alone.
    EXPECT_EQ(WindowRect(pBottom).top, rectTabbed.top);

    ASSERT_TRUE(pTabbed->DockTo(pTabbed, NULL, RAZP_DM_DBL_CLICK));
    PumpMessages(60);
    EXPECT_FALSE(pTabbed->IsFloating());
    EXPECT_EQ(pTabbed->GetDefaultSlider(), pBottom->GetDefaultSlider());
    // Back at the top of the group with its recorded share of the group's
    // height (a whole percentage, so within a pixel of that share).
    const int nShare = pTabbed->GetRecentDockInfo().m_dockedPart.m_nLastPercent;
    ASSERT_GT(nShare, 50);
    const int nGroup = WindowRect(pBottom).bottom - rectTabbed.top;
    EXPECT_EQ(WindowRect(pTabbed).top, rectTabbed.top);
    EXPECT_NEAR(WindowRect(pTabbed).Height(), nShare * nGroup / 100, 1);
    EXPECT_NEAR(WindowRect(pTabbed).Height(), rectTabbed.Height(), nGroup / 100 + 1);
    EXPECT_EQ(WindowRect(pBottom).top - WindowRect(pTabbed).bottom, 4);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_TRUE(pTabbed->IsWindowVisible());
}

// Clicks on the caption of a group just made tabbed (its tabbed bar drags
// with an outline) whose hand shakes a pixel while the button is down: a
// click leaves the group where it is, a double click floats it. The clicks
// go in one input call with one time stamp, on both input paths.
TEST_F(TabbedTest, ClicksOnAFreshTabbedBarsCaptionThatShakeAPixelDoNotMoveItButADoubleClickFloatsIt)
{
    Host();
    UINT nID = 690;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        orvisk_test::ScopedInputPath inputPath(path);
        for (int nClicks : {1, 2})
        {
            SCOPED_TRACE(orvisk_test::InputPathName(path));
            SCOPED_TRACE(nClicks);
            CTestPane* pFirst = Docked(nID++, CSize(220, 200), CBRS_ALIGN_BOTTOM);
            ASSERT_NE(pFirst, (CTestPane*)NULL);
            Tab(pFirst, nID++);
            CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
            ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
            ASSERT_FALSE(pTabbed->IsFloating());
            const CRect rectTabbed = WindowRect(pTabbed);
            CRAZPSlider* pSlider = pTabbed->GetDefaultSlider();
            orvisk_test::Activate(m_pFrame->GetSafeHwnd());
            MoveCursor(PaneCaptionPoint(pTabbed, 40));

            const DWORD flags[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTUP,
                                   MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
            const UINT nInputs = nClicks == 1 ? 3 : 5;
            INPUT in[5] = {};
            const DWORD dwTime = ::GetTickCount();
            for (UINT i = 0; i < nInputs; i++)
            {
                in[i].type = INPUT_MOUSE;
                in[i].mi.dwFlags = flags[i];
                in[i].mi.time = dwTime;
                in[i].mi.dwExtraInfo = orvisk_test::NextInputMark();
            }
            in[1].mi.dx = 1;
            orvisk_test::SendInputs(nInputs, in);
            ASSERT_TRUE(orvisk_test::PumpUntilInputTaken(0, [] { orvisk_test::DispatchPending(); }));
            if (nClicks == 1)
            {
                EXPECT_FALSE(pTabbed->IsFloating());
                EXPECT_EQ(pTabbed->GetDefaultSlider(), pSlider);
                EXPECT_EQ(WindowRect(pTabbed), rectTabbed);
            }
            else
            {
                EXPECT_TRUE(pTabbed->IsFloating());
                EXPECT_EQ(pTabbed->GetTabsNum(), 2);
            }
            EXPECT_EQ(::GetCapture(), (HWND)NULL);
            CRAZPMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE);
            if (pMiniFrame != NULL)
                pMiniFrame->DestroyWindow();
            else
                pTabbed->DestroyWindow();
            MoveCursor(rectTabbed.TopLeft() + CPoint(-40, -40));
        }
    }
}

TEST_F(TabbedTest, ARenamedActiveTabRenamesTheBarAndAFloatingBarRollsUpAsItsActivePane)
{
    Host();
    CTestPane *pFirst = NULL, *pSecond = NULL;
    CRAZPBaseTabbedBar* pTabbed = TwoTabs(691, CSize(220, 200), pFirst, pSecond);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_EQ(pTabWnd->GetActiveTab(), 1);

    // Renaming the active tab renames the bar; an inactive tab does not.
    ASSERT_TRUE(pTabWnd->SetTabLabel(1, _T("Renamed")));
    EXPECT_EQ(WindowText(pTabbed), _T("Renamed"));
    ASSERT_TRUE(pTabWnd->SetTabLabel(0, _T("Other")));
    EXPECT_EQ(WindowText(pTabbed), _T("Renamed"));
    pTabbed->SetCaptionFollowsTab(FALSE);
    ASSERT_TRUE(pTabWnd->SetTabLabel(1, _T("Again")));
    EXPECT_EQ(WindowText(pTabbed), _T("Renamed"));
    pTabbed->SetCaptionFollowsTab(TRUE);

    // Floating, the bar takes the active pane's roll-up flag, and its
    // frame shows the roll-up pin only while it has it.
    pSecond->SetDockingFlags(pSecond->GetDockingFlags() | RAZP_DOCK_FLAG_ROLLUP);
    pFirst->SetDockingFlags(pFirst->GetDockingFlags() & ~(DWORD)RAZP_DOCK_FLAG_ROLLUP);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(400, 300, 640, 520)));
    PumpMessages(30);
    CRAZPMiniFrameWnd* pMini = pTabbed->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMini, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_TRUE(pTabWnd->SetActiveTab(0));
    EXPECT_EQ(pTabbed->GetDockingFlags() & RAZP_DOCK_FLAG_ROLLUP, 0u);
    EXPECT_EQ(pMini->FindCaptionButton(9), (CRAZPCaptionButton*)NULL);
    ASSERT_TRUE(pTabWnd->SetActiveTab(1));
    EXPECT_NE(pTabbed->GetDockingFlags() & RAZP_DOCK_FLAG_ROLLUP, 0u);
    EXPECT_NE(pMini->FindCaptionButton(9), (CRAZPCaptionButton*)NULL);
    ASSERT_TRUE(pTabWnd->SetActiveTab(0));
    EXPECT_EQ(pTabbed->GetDockingFlags() & RAZP_DOCK_FLAG_ROLLUP, 0u);
    EXPECT_EQ(pMini->FindCaptionButton(9), (CRAZPCaptionButton*)NULL);
}

TEST_F(TabbedTest, HidingATabHidesItsTabAndHidingTheLastVisibleOneHidesTheBar)
{
    Host();
    CTestPane* pFirst = Docked(691, CSize(220, 300), CBRS_ALIGN_LEFT);
    ASSERT_NE(pFirst, (CTestPane*)NULL);
    CTestPane* pSecond = Tab(pFirst, 692);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const CRect rectView = ViewRect();

    pSecond->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_FALSE(pTabbed->GetTabWnd()->IsTabVisible(1));
    EXPECT_EQ(pTabbed->GetVisibleTabsNum(), 1);
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 0);

    pFirst->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_EQ(pTabbed->GetVisibleTabsNum(), 0);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
    EXPECT_GT(ViewRect().Width(), rectView.Width());  // the group gave its place up

    pSecond->ShowControlBar(TRUE, FALSE, TRUE);
    PumpMessages(30);
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_TRUE(pTabbed->GetTabWnd()->IsTabVisible(1));
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 1);
    EXPECT_TRUE(pSecond->IsWindowVisible());
    EXPECT_EQ(ViewRect(), rectView);
}

// A tab answers the tab rules: an inactive tab is visible while its tab is,
// a tab in a hidden tab window is not, a tab that may not be detached cannot
// float; it finds its tab window and tabbed bar; an icon set on it shows on
// its tab; and destroyed, it leaves the tabbed bar.
TEST_F(TabbedTest, ATabAnswersTheTabRulesAndLeavesItsTabbedBarWhenDestroyed)
{
    Host();
    CTestPane* pFirst = Docked(611, CSize(200, 240), CBRS_ALIGN_LEFT);
    ASSERT_NE(pFirst, (CTestPane*)NULL);
    CTestPane* pSecond = Tab(pFirst, 612);
    CTestPane* pThird = Tab(pFirst, 613);
    ASSERT_TRUE(pSecond != NULL && pThird != NULL);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    pTabWnd->SetActiveTab(0);
    PumpMessages(20);

    HWND hwndTab = NULL;
    EXPECT_EQ(pSecond->GetParentTabWnd(hwndTab), pTabWnd);
    EXPECT_EQ(hwndTab, pSecond->GetSafeHwnd());
    EXPECT_EQ(pSecond->GetParentTabbedBar(), pTabbed);
    EXPECT_EQ(pTabbed->GetParentTabbedBar(), (CRAZPBaseTabbedBar*)NULL);

    // Visible: the inactive tab's window is hidden, its tab is not.
    EXPECT_FALSE(pSecond->IsWindowVisible());
    EXPECT_TRUE(pSecond->IsVisible());
    pTabWnd->ShowTab(1, FALSE, TRUE, FALSE);
    EXPECT_FALSE(pSecond->IsVisible());
    pTabWnd->ShowTab(1, TRUE, TRUE, FALSE);
    EXPECT_TRUE(pSecond->IsVisible());
    pTabWnd->ShowWindow(SW_HIDE);
    EXPECT_FALSE(pFirst->IsVisible());
    pTabWnd->ShowWindow(SW_SHOW);
    EXPECT_TRUE(pFirst->IsVisible());

    // Floatable: as its tab is detachable.
    EXPECT_TRUE(pThird->CanFloat());
    pTabWnd->EnableTabDetach(2, FALSE);
    EXPECT_FALSE(pThird->CanFloat());
    pTabWnd->EnableTabDetach(2, TRUE);
    EXPECT_TRUE(pThird->CanFloat());

    // An icon set on the pane goes to its tab.
    const HICON hBefore = pTabWnd->GetTabHicon(2);
    HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
    pThird->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
    EXPECT_NE(pTabWnd->GetTabHicon(2), (HICON)NULL);
    EXPECT_NE(pTabWnd->GetTabHicon(2), hBefore);

    // Destroyed, a tab leaves; the last one takes the tabbed bar with it.
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();
    pSecond->DestroyWindow();
    PumpMessages(10);
    ASSERT_TRUE(::IsWindow(hwndTabbed));
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pTabbed->GetTabBar(0), pFirst);
    EXPECT_EQ(pTabbed->GetTabBar(1), pThird);
    EXPECT_EQ(pTabbed->FindTabByID(612), (CWnd*)NULL);
    pThird->DestroyWindow();
    pFirst->DestroyWindow();
    PumpMessages(20);
    EXPECT_FALSE(::IsWindow(hwndTabbed));
}

// A window recording the commands it receives.
class CCommandRecorder : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

// A button inside a pane, clicked with the mouse, sends its command to the
// pane's owner.
TEST_F(TabbedTest, AButtonInsideAPaneSendsItsCommandToTheOwner)
{
    Host();
    CTestPane* pPane = Docked(621, CSize(200, 240), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CCommandRecorder recorder;
    ASSERT_TRUE(recorder.CreateEx(0, AfxRegisterWndClass(0), _T("Recorder"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    pPane->SetOwner(&recorder);
    CButton button;
    ASSERT_TRUE(button.Create(_T("Go"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 30, 90, 60), pPane, 4321));
    PumpMessages(20);
    orvisk_test::ClickWindow(button.GetSafeHwnd());
    for (int i = 0; i < 200 && recorder.m_commands.empty(); i++)
        PumpMessages(5);
    ASSERT_EQ(recorder.m_commands.size(), 1u);
    EXPECT_EQ(recorder.m_commands[0], 4321u);
    pPane->SetOwner(NULL);
    button.DestroyWindow();
    recorder.DestroyWindow();
}

// Keys and clicks in a pane go through the framework's pre-translation, as
// in an application's loop: Tab and Shift+Tab move the focus between the
// pane's controls, in a docked pane and in a tab of a tabbed bar; a click on
// a button in the pane runs its command once.
TEST_F(TabbedTest, TabMovesTheFocusBetweenAPanesControlsAndAClickRunsItsCommandOnce)
{
    Host();
    CTestPane* pDocked = Docked(631, CSize(200, 240), CBRS_ALIGN_LEFT);
    ASSERT_NE(pDocked, (CTestPane*)NULL);
    CTestPane* pTarget = Docked(633, CSize(200, 240), CBRS_ALIGN_RIGHT);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    CTestPane* pTab = Tab(pTarget, 634);
    ASSERT_NE(pTab, (CTestPane*)NULL);
    ASSERT_TRUE(pTab->IsTabbed());
    CCommandRecorder recorder;
    ASSERT_TRUE(recorder.CreateEx(0, AfxRegisterWndClass(0), _T("Recorder"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    const HWND hwndFrame = m_pFrame->GetSafeHwnd();
    auto pump = [hwndFrame] {
        orvisk_test::DispatchPending(
            [hwndFrame](MSG* pMsg) { return CWnd::WalkPreTranslateTree(hwndFrame, pMsg) != FALSE; });
    };
    for (CTestPane* pPane : {pDocked, pTab})
    {
        SCOPED_TRACE(pPane == pTab ? "a tab" : "a docked pane");
        ASSERT_TRUE(pPane->IsWindowVisible());
        CEdit editFirst, editSecond;
        CButton button;
        ASSERT_TRUE(editFirst.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 30, 100, 52), pPane, 1));
        ASSERT_TRUE(editSecond.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 60, 100, 82), pPane, 2));
        ASSERT_TRUE(button.Create(_T("Go"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(10, 90, 90, 120),
                                  pPane, 4322));
        pPane->SetOwner(&recorder);
        PumpMessages(20);
        editFirst.SetFocus();
        ASSERT_EQ(::GetFocus(), editFirst.GetSafeHwnd());

        orvisk_test::PressKey(VK_TAB);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetFocus() == editSecond.GetSafeHwnd(); }, 5000, pump));
        orvisk_test::PressKey(VK_TAB);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetFocus() == button.GetSafeHwnd(); }, 5000, pump));
        orvisk_test::PressKey(VK_TAB, VK_SHIFT);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetFocus() == editSecond.GetSafeHwnd(); }, 5000, pump));
        // A letter still reaches the edit as a character.
        orvisk_test::PressKey('K');
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return WindowText(&editSecond) == _T("k"); }, 5000, pump));

        recorder.m_commands.clear();
        orvisk_test::ClickWindow(button.GetSafeHwnd());
        orvisk_test::PumpUntil([&] { return !recorder.m_commands.empty(); }, 5000, pump);
        orvisk_test::PumpFor(60, pump);
        // (The edits' focus notifications come as commands with their IDs.)
        EXPECT_EQ(std::count(recorder.m_commands.begin(), recorder.m_commands.end(), 4322u), 1);
        pPane->SetOwner(NULL);
    }
    recorder.DestroyWindow();
}

// Ctrl+Page Down and Ctrl+Page Up typed in a tab of a tabbed bar, its edit
// holding the focus, switch the bar's tabs as the framework's loop
// pre-translates them: the pane's dialog keys leave them to its tab window.
// Typed by a fast hand (Ctrl up again before the first key is handled) or
// slowly, through SendInput and through the X server.
class TabbedKeysTest : public orvisk_test::InputPathFixture<TabbedTest>
{
};

TEST_P(TabbedKeysTest, CtrlPageDownInATabsEditSwitchesTheTabbedBarsTab)
{
    Host();
    CTestPane *pFirst = NULL, *pSecond = NULL;
    CRAZPBaseTabbedBar* pTabbed = TwoTabs(641, CSize(220, 300), pFirst, pSecond);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CTestPane* pThird = Tab(pFirst, 643);
    ASSERT_NE(pThird, (CTestPane*)NULL);
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    const std::vector<CTestPane*> panes = {pFirst, pSecond, pThird};
    std::vector<CEdit*> edits;
    for (CTestPane* pPane : panes)
    {
        edits.push_back(new CEdit);
        ASSERT_TRUE(edits.back()->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 30, 100, 52), pPane, 1));
    }
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    const HWND hwndFrame = m_pFrame->GetSafeHwnd();
    auto pump = [hwndFrame](DWORD ms) {
        orvisk_test::PumpUntilInputTaken(ms, [hwndFrame] {
            orvisk_test::DispatchPending(
                [hwndFrame](MSG* pMsg) { return CWnd::WalkPreTranslateTree(hwndFrame, pMsg) != FALSE; });
        });
    };
    auto tabOf = [&](int i) { return pTabWnd->GetTabFromHwnd(panes[i]->GetSafeHwnd()); };
    // Keys through the X server go where the pointer is: over the tabbed bar.
    orvisk_test::MoveCursorTo(WindowRect(pTabbed).CenterPoint());
    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        ASSERT_TRUE(pTabWnd->SetActiveTab(tabOf(0)));
        edits[0]->SetFocus();
        pump(20);
        ASSERT_EQ(::GetFocus(), edits[0]->GetSafeHwnd());
        const int iFirst = pTabWnd->GetActiveTab();
        orvisk_test::PressKeyWithPace(VK_NEXT, VK_CONTROL, pace, pump);
        const int iNext = (iFirst + 1) % 3;
        EXPECT_EQ(pTabWnd->GetActiveTab(), iNext);
        EXPECT_TRUE(::IsChild(pTabWnd->GetTabWnd(iNext)->GetSafeHwnd(), ::GetFocus()) ||
                    ::GetFocus() == pTabWnd->GetTabWnd(iNext)->GetSafeHwnd());
        orvisk_test::PressKeyWithPace(VK_PRIOR, VK_CONTROL, pace, pump);
        EXPECT_EQ(pTabWnd->GetActiveTab(), iFirst);
        // Page Down alone stays with the edit.
        edits[0]->SetFocus();
        orvisk_test::TypeKeysAtOnce({VK_NEXT});
        pump(30);
        EXPECT_EQ(pTabWnd->GetActiveTab(), iFirst);
        EXPECT_EQ(::GetFocus(), edits[0]->GetSafeHwnd());
    }
    for (CEdit* pEdit : edits)
    {
        pEdit->DestroyWindow();
        delete pEdit;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TabbedKeysTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// The host with panes nFirstID and nFirstID + 1 a tabbed bar and pane
// nFirstID + 2 docked beside it.
class TabbedPairTest : public TabbedTest
{
protected:
    CRAZPBaseTabbedBar* HostWithTabs(UINT nFirstID)
    {
        Host();
        CTestPane* pPane = NULL;
        return m_pFrame != NULL ? TwoTabsAndAPane(nFirstID, m_pFirst, pPane) : NULL;
    }
    CTestPane* m_pFirst = NULL;
};

TEST_F(TabbedPairTest, TheBarsMenuListsEachTabOfATabbedBarByItsOwnID)
{
    CRAZPBaseTabbedBar* pTabbed = HostWithTabs(631);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_TRUE(pTabbed->CanBeClosed());
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_pFrame->GetDockManager()->BuildBarsMenu(&menu, FALSE);
    std::vector<UINT> ids;
    std::vector<CString> names;
    for (int i = 0; i < (int)menu.GetMenuItemCount(); i++)
    {
        ids.push_back(menu.GetMenuItemID(i));
        CString str;
        menu.GetMenuString(i, str, MF_BYPOSITION);
        names.push_back(str);
    }
    // Each pane once, by its ID and title; the tabbed bar itself never.
    std::vector<UINT> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<UINT>{631, 632, 633}));
    for (size_t i = 0; i < ids.size(); i++)
    {
        CWnd* pBar = m_pFrame->GetDockManager()->FindBarByID(ids[i], TRUE);
        ASSERT_NE(pBar, (CWnd*)NULL);
        EXPECT_EQ(names[i], WindowText(pBar));
    }
}

// Chooses the float command of the docking menu.
class CFloatChoosingMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) override { return RAZP_ID_DOCKMENU_FLOAT; }
};

class TabbedMenuTest : public TabbedPairTest
{
protected:
    void SetUp() override { g_pContextMenuManager = &m_manager; }
    void TearDown() override
    {
        g_pContextMenuManager = NULL;
        TabbedPairTest::TearDown();
    }
    CFloatChoosingMenuManager m_manager;
};

TEST_F(TabbedMenuTest, TheDockingMenusFloatCommandOnATabbedBarFloatsItsActiveTabOnly)
{
    CRAZPBaseTabbedBar* pTabbed = HostWithTabs(641);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const int iActive = pTabbed->GetTabWnd()->GetActiveTab();
    ASSERT_GE(iActive, 0);
    CRAZPDockingControlBar* pActive =
        DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTabbed->GetTabWnd()->GetTabWnd(iActive));
    ASSERT_NE(pActive, (CRAZPDockingControlBar*)NULL);
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();
    EXPECT_TRUE(pTabbed->ShowDockingStateMenu(300, 300));
    PumpMessages(40);
    ASSERT_TRUE(::IsWindow(hwndTabbed));
    EXPECT_FALSE(pTabbed->IsFloating());
    EXPECT_EQ(pTabbed->GetTabsNum(), 1);
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_TRUE(pActive->IsFloating());
    EXPECT_EQ(TabbedBarOf(pActive), (CRAZPBaseTabbedBar*)NULL);
}

TEST_F(TabbedMenuTest, FloatingTheOnlyVisibleTabFromTheDockingMenuHidesTheTabbedBar)
{
    CRAZPBaseTabbedBar* pTabbed = HostWithTabs(651);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CTestPane* pSecond = static_cast<CTestPane*>(pTabbed->FindTabByID(652));
    ASSERT_NE(pSecond, (CTestPane*)NULL);
    m_pFirst->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(30);
    ASSERT_EQ(pTabbed->GetVisibleTabsNum(), 1);
    ASSERT_EQ(pTabbed->GetTabWnd()->GetTabWnd(pTabbed->GetTabWnd()->GetActiveTab()), (CWnd*)pSecond);
    // Shown for the tab: the tab floats, the bar is left with a hidden tab.
    EXPECT_TRUE(pSecond->ShowDockingStateMenu(300, 300));
    PumpMessages(40);
    EXPECT_TRUE(pSecond->IsFloating());
    EXPECT_EQ(pTabbed->GetTabsNum(), 1);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
}

// A double click on the tabbed bar's close button is two clicks: each hides
// the tab active at that moment, as two quick clicks do; also when the hand
// slips a pixel between them.
TEST_F(TabbedTest, ADoubleClickOnTheCloseButtonHidesTwoTabsOnePerClick)
{
    Host();
    UINT nID = 655;
    for (bool bSlipped : {false, true})
    {
        SCOPED_TRACE(bSlipped ? "slipped" : "in place");
        CTestPane* pFirst = Docked(nID++, CSize(200, 200), CBRS_ALIGN_LEFT);
        ASSERT_NE(pFirst, (CTestPane*)NULL);
        Tab(pFirst, nID++);
        Tab(pFirst, nID++);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        ASSERT_EQ(pTabbed->GetVisibleTabsNum(), 3);
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        m_pFrame->m_closeRequests.clear();
        const CPoint ptClose = ButtonOnScreen(pTabbed, RAZP_HT_PANE_CLOSE).CenterPoint();
        MoveCursor(ptClose + CPoint(-1, 0));
        MoveCursor(ptClose);
        ASSERT_TRUE(
            orvisk_test::PumpUntil([&] { return pTabbed->GetHighlightedButton() == RAZP_HT_PANE_CLOSE; }, 5000));
        if (bSlipped)
            SlippedDoubleClick();
        else
            orvisk_test::ClickHere(2);
        PumpMessages(60);
        EXPECT_EQ(m_pFrame->m_closeRequests.size(), 2u);
        EXPECT_EQ(pTabbed->GetVisibleTabsNum(), 1);
        EXPECT_TRUE(pTabbed->IsWindowVisible());
        EXPECT_EQ(pTabbed->GetTabsNum(), 3);
        pTabbed->DestroyWindow();
        MoveCursor(ptClose + CPoint(200, 150));
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

// A floating tabbed group whose caption lies over the caption of a docked
// pane (where a drop makes the group's panes tabs of that pane), dragged by
// its floating caption on both input paths: a hand that shakes 2 px on the
// press leaves the group floating where it is; a drag past the drag distance
// gives its panes to the pane under it as tabs, and the group and its frame
// go without a fault.
TEST_F(TabbedTest, AFloatingTabbedGroupDraggedOverAPanesCaptionStaysFloatingOnAShakeAndBecomesItsTabsOnADrag)
{
    const DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART;
    struct Case
    {
        int nMove;
        BOOL bJoins;
    };
    const Case cases[] = {{2, FALSE}, {14, TRUE}};
    UINT nID = 720;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        orvisk_test::ScopedInputPath inputPath(path);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(orvisk_test::InputPathName(path));
            SCOPED_TRACE(c.nMove);
            Host(CRect(40, 30, 860, 640));
            CTestPane* pTarget = Docked(nID++, CSize(260, 300), CBRS_ALIGN_RIGHT, dwMode);
            ASSERT_NE(pTarget, (CTestPane*)NULL);
            CTestPane* pFirst = Docked(nID++, CSize(220, 200), CBRS_ALIGN_BOTTOM, dwMode);
            ASSERT_NE(pFirst, (CTestPane*)NULL);
            CTestPane* pSecond = Tab(pFirst, nID++, dwMode);
            ASSERT_NE(pSecond, (CTestPane*)NULL);
            CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
            ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
            m_pFrame->RecalcLayout();
            PumpMessages(30);
            orvisk_test::Activate(m_pFrame->GetSafeHwnd());

            DoubleClick(PaneCaptionPoint(pTabbed, 40));
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pTabbed->IsFloating() && ::GetCapture() == NULL; }, 5000));
            PumpMessages(::GetDoubleClickTime() + 100);
            CRAZPMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE);
            ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);

            // The frame's caption (its middle row, 60 px from its left)
            // laid on the target's caption.
            CRect rectMini = WindowRect(pMiniFrame);
            std::vector<int> rows;
            for (int dy = 0; dy < 60; dy++)
                if (pMiniFrame->HitTestCaption(CPoint(rectMini.left + 60, rectMini.top + dy), TRUE) == HTCAPTION)
                    rows.push_back(dy);
            ASSERT_FALSE(rows.empty());
            const int nCaptionRow = rows[rows.size() / 2];
            const CPoint ptTarget = PaneCaptionPoint(pTarget, 60);
            pMiniFrame->SetWindowPos(&CWnd::wndTop, ptTarget.x - 60, ptTarget.y - nCaptionRow, 0, 0,
                                     SWP_NOSIZE | SWP_NOACTIVATE);
            PumpMessages(30);
            rectMini = WindowRect(pMiniFrame);
            const CPoint ptPress = ptTarget;
            ASSERT_EQ(pMiniFrame->HitTestCaption(ptPress, TRUE), (UINT)HTCAPTION);
            ASSERT_EQ(::WindowFromPoint(ptPress), pMiniFrame->GetSafeHwnd());

            const HWND hwndMini = pMiniFrame->GetSafeHwnd();
            const HWND hwndTabbed = pTabbed->GetSafeHwnd();
            PressLeft(ptPress);
            MoveInSteps(ptPress, ptPress + CPoint(c.nMove, 0), 2);
            ReleaseLeft();
            ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
            PumpMessages(60);
            if (!c.bJoins)
            {
                ASSERT_TRUE(::IsWindow(hwndMini));
                ASSERT_TRUE(::IsWindow(hwndTabbed));
                EXPECT_TRUE(pTabbed->IsFloating());
                EXPECT_EQ(pTabbed->GetParentMiniFrame(TRUE), pMiniFrame);
                EXPECT_EQ(TabbedBarOf(pFirst), pTabbed);
                EXPECT_EQ(TabbedBarOf(pSecond), pTabbed);
                EXPECT_EQ(WindowRect(pMiniFrame), rectMini);
                EXPECT_TRUE(pMiniFrame->IsWindowVisible());
            }
            else
            {
                // The group left its panes to the target's tabbed bar.
                EXPECT_FALSE(::IsWindow(hwndTabbed));
                // The emptied frame goes from the screen.
                EXPECT_TRUE(orvisk_test::PumpUntil(
                    [&] { return !::IsWindow(hwndMini) || !::IsWindowVisible(hwndMini); }, 5000));
                CRAZPBaseTabbedBar* pJoined = TabbedBarOf(pTarget);
                ASSERT_NE(pJoined, (CRAZPBaseTabbedBar*)NULL);
                EXPECT_EQ(TabbedBarOf(pFirst), pJoined);
                EXPECT_EQ(TabbedBarOf(pSecond), pJoined);
                EXPECT_EQ(pJoined->GetTabsNum(), 3);
                EXPECT_FALSE(pJoined->IsFloating());
            }
            CHostFrame* pHost = m_pFrame;
            DestroyHost(pHost);
            m_pFrame = NULL;
            PumpMessages(30);
            MoveCursor(CPoint(20, 20));
            PumpMessages(::GetDoubleClickTime() + 50);
        }
    }
}

}  // namespace
