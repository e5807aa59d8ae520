// Dragging a pane by its caption with the real mouse: the drag threshold,
// a drag that starts outside the pane, floating in immediate mode.
#include "pane_test_host.h"

#include "RAZPSlider.h"
#include "RAZPTabbedControlBar.h"

namespace ORVISK_TEST_FILE {

using namespace pane_test;

class PaneDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreatePaneHost();
        ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            ReleaseLeft();
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
    }
    CTestPane* PlacedPane(UINT nID, const CRect& rect, DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE)
    {
        CTestPane* pPane = CreatePane(m_pFrame, nID, rect.Size(), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwMode);
        if (pPane != NULL)
        {
            pPane->SetWindowPos(NULL, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            PumpMessages(30);
        }
        return pPane;
    }
    CPaneHost* m_pFrame = NULL;
};

TEST_F(PaneDragTest, ACaptionDragWithinTheThresholdNeverFloatsThePane)
{
    CTestPane* pPane = PlacedPane(301, CRect(20, 20, 240, 200));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
    const CPoint ptStart = PaneCaptionPoint(pPane, 40);
    PressLeft(ptStart);
    EXPECT_TRUE(pPane->IsCaptionDragging());
    // Around the start point, at most the threshold away on each axis.
    const CPoint ptAround[] = {CPoint(ptStart.x + cx, ptStart.y), CPoint(ptStart.x - cx, ptStart.y + cy),
                               CPoint(ptStart.x + cx, ptStart.y - cy), ptStart};
    CPoint ptLast = ptStart;
    for (const CPoint& pt : ptAround)
    {
        MoveInSteps(ptLast, pt, 2);
        ptLast = pt;
        EXPECT_FALSE(pPane->IsFloating()) << pt.x << "," << pt.y;
    }
    ReleaseLeft();
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_FALSE(pPane->IsCaptionDragging());
}

TEST_F(PaneDragTest, BeyondTheThresholdThePaneFloatsUnderTheCursorAndFollowsIt)
{
    CTestPane* pPane = PlacedPane(302, CRect(20, 20, 240, 200));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    const CPoint ptStart = PaneCaptionPoint(pPane, 40);
    const CPoint ptEnd(ptStart.x + 260, ptStart.y + 120);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptEnd, 8);
    ASSERT_TRUE(pPane->IsFloating());
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptEnd));
    // The frame goes on following the cursor until the release.
    const CRect rectBefore = WindowRect(pMiniFrame);
    const CPoint ptMore(ptEnd.x + 40, ptEnd.y + 30);
    MoveInSteps(ptEnd, ptMore, 4);
    ReleaseLeft();
    EXPECT_EQ(WindowRect(pMiniFrame), rectBefore + CPoint(40, 30));
    EXPECT_FALSE(pPane->IsCaptionDragging());
}

// A caption drag whose first move already leaves the pane (upwards off the
// caption, a quick flick aside), at the tests' pace and as a user makes it:
// press, one far move and release with no pause between them.
TEST_F(PaneDragTest, ADragWhoseFirstMoveLeavesThePaneFloatsItUnderTheCursor)
{
    struct Case
    {
        const char* pszName;
        CPoint ptOffset;  // of the one move, from the press
        bool bUserSpeed;
    };
    const Case cases[] = {
        {"upwards", CPoint(10, -70), false},
        {"flick aside", CPoint(300, 40), false},
        {"upwards at a user's speed", CPoint(10, -70), true},
        {"flick aside at a user's speed", CPoint(300, 40), true},
    };
    UINT nID = 310;
    for (const Case& c : cases)
    {
        CTestPane* pPane = PlacedPane(nID++, CRect(20, 120, 240, 300));
        ASSERT_NE(pPane, (CTestPane*)NULL) << c.pszName;
        ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE)) << c.pszName;
        PumpMessages(30);
        const CPoint ptStart = PaneCaptionPoint(pPane, 40);
        const CPoint ptEnd = ptStart + c.ptOffset;
        ASSERT_FALSE(WindowRect(pPane).PtInRect(ptEnd)) << c.pszName;
        if (c.bUserSpeed)
        {
            Fling(ptStart, ptEnd);
        }
        else
        {
            PressLeft(ptStart);
            MoveInSteps(ptStart, ptEnd, 1);
            EXPECT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsFloating() != FALSE; }, 5000)) << c.pszName;
            ReleaseLeft();
        }
        EXPECT_TRUE(orvisk_test::PumpUntil(
            [&] { return pPane->IsFloating() && ::GetCapture() == NULL && !pPane->IsCaptionDragging(); }, 5000))
            << c.pszName;
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL) << c.pszName;
        // The grabbed point of the caption went with the cursor.
        EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptEnd)) << c.pszName;
        EXPECT_TRUE(pMiniFrame->IsWindowVisible()) << c.pszName;
        EXPECT_FALSE(pMiniFrame->IsCaptured()) << c.pszName;
        pPane->DestroyWindow();
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

// A pane just pulled out of its dock is grabbed again by its new frame's
// caption: the first press drags the frame (at the tests' pace and as a
// user makes it).
TEST_F(PaneDragTest, TheFrameOfAPaneJustPulledOutMovesAtTheFirstGrabOfItsCaption)
{
    UINT nID = 320;
    for (bool bUserSpeed : {false, true})
    {
        CTestPane* pPane = PlacedPane(nID++, CRect(20, 120, 240, 300));
        ASSERT_NE(pPane, (CTestPane*)NULL) << bUserSpeed;
        ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE)) << bUserSpeed;
        PumpMessages(30);
        const CPoint ptStart = PaneCaptionPoint(pPane, 40);
        const CPoint ptOut(ptStart.x + 260, ptStart.y + 60);
        PressLeft(ptStart);
        MoveInSteps(ptStart, ptOut, 6);
        ReleaseLeft();
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsFloating() && ::GetCapture() == NULL; }, 5000))
            << bUserSpeed;
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL) << bUserSpeed;
        PumpMessages(::GetDoubleClickTime() + 50);

        // The first grab of the new frame's caption moves it.
        const CRect rectBefore = WindowRect(pMiniFrame);
        const CPoint ptGrab = CaptionPoint(pMiniFrame, 30);
        const CPoint ptMoved(ptGrab.x + 50, ptGrab.y + 40);
        if (bUserSpeed)
        {
            Fling(ptGrab, ptMoved);
        }
        else
        {
            PressLeft(ptGrab);
            MoveInSteps(ptGrab, ptMoved, 5);
            ReleaseLeft();
        }
        EXPECT_TRUE(orvisk_test::PumpUntil(
            [&] { return WindowRect(pMiniFrame) == rectBefore + CPoint(50, 40) && ::GetCapture() == NULL; }, 5000))
            << bUserSpeed << " " << WindowRect(pMiniFrame).left - rectBefore.left << ","
            << WindowRect(pMiniFrame).top - rectBefore.top;
        EXPECT_FALSE(pMiniFrame->IsCaptured()) << bUserSpeed;
        pPane->DestroyWindow();
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

TEST_F(PaneDragTest, ADragStartedOutsideThePaneFloatsItOnlyAfterTheCursorEnteredIt)
{
    CTestPane* pPane = PlacedPane(303, CRect(20, 20, 240, 200));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    const CRect rectPane = WindowRect(pPane);
    // The button goes down on the view, right of the pane; the drag of the
    // pane is then started from there (as a tab pulled out of a strip is).
    const CPoint ptOutside(rectPane.right + 60, rectPane.top + 40);
    PressLeft(ptOutside);
    pPane->EnterDragMode(TRUE);
    ASSERT_TRUE(pPane->IsCaptionDragging());
    const CPoint ptFar(rectPane.right + 200, rectPane.top + 150);
    MoveInSteps(ptOutside, ptFar, 6);
    EXPECT_FALSE(pPane->IsFloating());
    // Into the pane, far beyond the threshold from the start: it floats.
    const CPoint ptInside(rectPane.left + 30, rectPane.top + 60);
    MoveInSteps(ptFar, ptInside, 8);
    const CPoint ptBeyond(ptInside.x + 10, ptInside.y + 10);
    MoveInSteps(ptInside, ptBeyond, 2);
    EXPECT_TRUE(pPane->IsFloating());
    ReleaseLeft();
}

TEST_F(PaneDragTest, AFloatingPaneHeldAtAFrameEdgeDocksThereInImmediateMode)
{
    CTestPane* pPane = PlacedPane(304, CRect(20, 20, 200, 200));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(360, 260, 540, 440), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const CPoint ptStart = CaptionPoint(pMiniFrame, 30);
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    const CPoint ptEdge(rectClient.right - 5, rectClient.CenterPoint().y);
    // Activated first: on the test display (no window manager) a press that
    // activates the frame does not start its move.
    orvisk_test::Activate(pMiniFrame->GetSafeHwnd());
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptEdge, 10, 10);
    EXPECT_NE(WindowRect(pMiniFrame).left, 360);  // the frame follows the cursor
    for (int i = 0; i < 40 && pPane->IsFloating(); i++)
        PumpMessages(25);  // the frame's timer re-runs the check after the hover delay
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
    ASSERT_NE(pPane->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(WindowRect(pPane).right, rectClient.right);
}

TEST_F(PaneDragTest, AFloatingPaneHeldOverADockedPanesCaptionBecomesItsTabInImmediateMode)
{
    CTestPane* pTarget = PlacedPane(305, CRect(20, 20, 220, 260));
    CTestPane* pPane = PlacedPane(306, CRect(20, 20, 200, 200));
    ASSERT_TRUE(pTarget != NULL && pPane != NULL);
    ASSERT_TRUE(pTarget->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    ASSERT_TRUE(pPane->FloatControlBar(CRect(380, 280, 560, 460), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const CPoint ptStart = CaptionPoint(pMiniFrame, 30);
    const CPoint ptCaption = PaneCaptionPoint(pTarget, 40);
    orvisk_test::Activate(pMiniFrame->GetSafeHwnd());
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptCaption, 10, 10);
    // Held there past the hover delay; the frame's timer checks again.
    for (int i = 0; i < 40 && RAZPTabbedBarOf(pPane) == NULL; i++)
        PumpMessages(25);
    ReleaseLeft();
    PumpMessages(60);
    CRAZPBaseTabbedBar* pTabbed = RAZPTabbedBarOf(pPane);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(RAZPTabbedBarOf(pTarget), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_FALSE(pTabbed->IsFloating());
    EXPECT_EQ(pTabbed->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_FALSE(::IsWindow(pMiniFrame->GetSafeHwnd()) && pMiniFrame->IsWindowVisible());
}

}  // namespace
