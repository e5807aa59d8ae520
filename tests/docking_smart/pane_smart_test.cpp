// A docking pane dragged by its caption in smart mode: at the first movement
// of its floating frame the side markers appear, for the sides it enables,
// and the central group stands over the docking area.
#include "RAZPSmartDockingGroup.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPTabbedControlBar.h"
#include "pane_test_host.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace pane_test;

class PaneSmartDockingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreatePaneHost();
        ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    }
    void TearDown() override
    {
        CHostFrame* pFrame = m_pFrame;
        EndDragAndDestroyHost(pFrame);
        m_pFrame = NULL;
    }
    // Places the pane at a point of the host, drags it out by its caption
    // by the offset and on a little in its floating frame; the button stays
    // down. Returns where the cursor is.
    CPoint DragOut(CTestPane* pPane, CPoint ptAt, CSize offset)
    {
        pPane->SetWindowPos(NULL, ptAt.x, ptAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(30);
        const CPoint ptStart = PaneCaptionPoint(pPane, 40);
        const CPoint ptFloat = ptStart + offset;
        PressLeft(ptStart);
        MoveInSteps(ptStart, ptFloat, 8);
        MoveInSteps(ptFloat, ptFloat + CSize(20, 15), 3);
        return ptFloat + CSize(20, 15);
    }
    CPaneHost* m_pFrame = NULL;
};

TEST_F(PaneSmartDockingTest, APaneDraggedOutShowsTheMarkersOfItsSidesAtTheFirstMove)
{
    CTestPane* pPane = CreatePane(m_pFrame, 301, CSize(220, 180), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                  RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    pPane->SetEnabledAlignment(CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    DragOut(pPane, CPoint(20, 20), CSize(200, 100));
    ASSERT_TRUE(pPane->IsFloating());
    ASSERT_NE(pPane->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);

    CRAZPSmartDockingManager* pSD = pManager->m_pSDManager;
    ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
    ASSERT_TRUE(pSD->IsStarted());
    EXPECT_EQ(pSD->GetAllowedSides(), (DWORD)(CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM));
    CRect outer = pManager->GetOuterEdgeBounds();
    m_pFrame->ClientToScreen(outer);
    const BOOL bShown[4] = {TRUE, FALSE, FALSE, TRUE};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(pSD->GetMarker(i)->m_wndBmp.IsWindowVisible() != FALSE, bShown[i] != FALSE) << i;
    EXPECT_EQ(WindowRect(&pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp).left, outer.left + 16);
    EXPECT_EQ(WindowRect(&pSD->GetMarker(RAZP_SDM_BOTTOM)->m_wndBmp).bottom, outer.bottom - 16);
    // Over the docking area: the central group with the pane's sides only.
    EXPECT_TRUE(pSD->IsCentralGroupShown());
    CRAZPSDCentralGroup* pGroup = pSD->GetCentralGroup();
    EXPECT_TRUE(pGroup->GetMarker(RAZP_SDM_CENTRAL_LEFT)->IsVisible());
    EXPECT_FALSE(pGroup->GetMarker(RAZP_SDM_CENTRAL_RIGHT)->IsVisible());
    EXPECT_FALSE(pGroup->GetMarker(RAZP_SDM_CENTRAL_TOP)->IsVisible());
    EXPECT_TRUE(pGroup->GetMarker(RAZP_SDM_CENTRAL_BOTTOM)->IsVisible());

    ReleaseLeft();
    EXPECT_FALSE(pSD->IsStarted());
    for (int i = 0; i < 4; i++)
        EXPECT_FALSE(pSD->GetMarker(i)->m_wndBmp.IsWindowVisible()) << i;
    EXPECT_TRUE(pPane->IsFloating());  // released away from the markers
}

TEST_F(PaneSmartDockingTest, APaneReleasedOverASideMarkerDocksOnThatSide)
{
    CTestPane* pPane = CreatePane(m_pFrame, 302, CSize(200, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                  RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const CPoint ptNow = DragOut(pPane, CPoint(200, 120), CSize(120, 90));
    ASSERT_TRUE(pPane->IsFloating());
    CRAZPSmartDockingManager* pSD = pManager->m_pSDManager;
    ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
    const CPoint ptMarker = WindowRect(&pSD->GetMarker(RAZP_SDM_RIGHT)->m_wndBmp).CenterPoint();
    MoveInSteps(ptNow, ptMarker, 8);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_RIGHT);
    EXPECT_TRUE(pSD->GetPlaceMarker().IsWindowVisible());
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "smart_docking_pane_drag");
    ReleaseLeft();
    PumpMessages(50);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(pSD->GetPlaceMarker().IsWindowVisible());
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
}

// The same drop as a user makes it: the floating frame's caption pressed,
// one move straight onto the right marker and the release, with no pause;
// the markers come up at that first move and the frame docks there.
TEST_F(PaneSmartDockingTest, AFloatingFrameFlungOntoASideMarkerDocksOnThatSide)
{
    CTestPane* pPane = CreatePane(m_pFrame, 303, CSize(200, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                  RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    // A first drag at the tests' pace places the markers (they stay placed).
    const CPoint ptNow = DragOut(pPane, CPoint(200, 120), CSize(120, 90));
    CRAZPSmartDockingManager* pSD = pManager->m_pSDManager;
    ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
    const CPoint ptMarker = WindowRect(&pSD->GetMarker(RAZP_SDM_RIGHT)->m_wndBmp).CenterPoint();
    MoveInSteps(ptNow, ptMarker, 8);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_RIGHT);
    ReleaseLeft();
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating() && ::GetCapture() == NULL; }, 5000));

    ASSERT_TRUE(pPane->FloatControlBar(CRect(260, 200, 460, 360), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(60);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    PumpMessages(::GetDoubleClickTime() + 50);
    Fling(CaptionPoint(pMiniFrame, 30), ptMarker);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating() && ::GetCapture() == NULL; }, 5000));
    PumpMessages(50);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
}

// A point of the central group at a position of its 88 x 88 box.
CPoint GroupPointOnScreen(CRAZPSmartDockingManager* pSD, int x, int y)
{
    return WindowRect(&pSD->GetCentralGroup()->m_Wnd).TopLeft() + CSize(x, y);
}

TEST_F(PaneSmartDockingTest, OverADockedPaneTheCentralGroupStandsOnItAndItsSideMarkerDocksBesideIt)
{
    const DWORD dwSmart = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART;
    CTestPane* pTarget = CreatePane(m_pFrame, 311, CSize(240, 300), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwSmart);
    CTestPane* pOther = CreatePane(m_pFrame, 312, CSize(200, 120), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwSmart);
    CTestPane* pPane = CreatePane(m_pFrame, 313, CSize(180, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwSmart);
    ASSERT_TRUE(pTarget != NULL && pOther != NULL && pPane != NULL);
    ASSERT_TRUE(pTarget->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    ASSERT_TRUE(pOther->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE));
    // No right side, so no tab either (the panes' sides differ).
    pPane->SetEnabledAlignment(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CRect rectTarget = WindowRect(pTarget);
    CPoint ptNow = DragOut(pPane, CPoint(280, 120), CSize(40, 60));
    ASSERT_TRUE(pPane->IsFloating());
    CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
    ASSERT_TRUE(pSD != NULL && pSD->IsStarted());

    // Over the target's body, well below its centre: the group stands
    // centred on the target.
    const CPoint ptBody(rectTarget.CenterPoint().x, rectTarget.bottom - 40);
    MoveInSteps(ptNow, ptBody, 8);
    ptNow = ptBody;
    ASSERT_TRUE(pSD->IsCentralGroupShown());
    CRAZPSDCentralGroup* pGroup = pSD->GetCentralGroup();
    const CRect rectGroup = WindowRect(&pGroup->m_Wnd);
    EXPECT_EQ(rectGroup.Size(), CSize(88, 88));
    EXPECT_LE(std::abs(rectGroup.CenterPoint().x - rectTarget.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rectGroup.CenterPoint().y - rectTarget.CenterPoint().y), 1);
    EXPECT_FALSE(pGroup->GetMarker(RAZP_SDM_CENTRAL_RIGHT)->IsVisible());
    EXPECT_FALSE(pGroup->IsCentreTabOn());
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_NONE);

    // The cursor on the disabled right marker and on the centre hits nothing;
    // on the left marker the index and the place marker follow it.
    struct Case
    {
        CPoint ptInGroup;
        int nHighlighted;
    } cases[] = {{CPoint(78, 44), RAZP_SDM_NONE},
                 {CPoint(44, 44), RAZP_SDM_NONE},
                 {CPoint(44, 10), RAZP_SDM_CENTRAL_TOP},
                 {CPoint(10, 44), RAZP_SDM_CENTRAL_LEFT}};
    for (const Case& c : cases)
    {
        const CPoint pt = GroupPointOnScreen(pSD, c.ptInGroup.x, c.ptInGroup.y);
        MoveInSteps(ptNow, pt, 4);
        ptNow = pt;
        EXPECT_EQ(pSD->GetHighlightedMarkerNo(), c.nHighlighted) << c.ptInGroup.x << "," << c.ptInGroup.y;
        EXPECT_EQ(pSD->GetPlaceMarker().IsWindowVisible() != FALSE, c.nHighlighted != RAZP_SDM_NONE)
            << c.ptInGroup.x << "," << c.ptInGroup.y;
    }
    // The place marker: the target's left part.
    const CRect rectPlace = WindowRect(&pSD->GetPlaceMarker());
    EXPECT_EQ(rectPlace.left, rectTarget.left);
    EXPECT_EQ(rectPlace.top, rectTarget.top);
    EXPECT_EQ(rectPlace.bottom, rectTarget.bottom);
    EXPECT_LT(rectPlace.right, rectTarget.right);
    orvisk_test::SaveScreenPng(WindowRect(m_pFrame), "smart_docking_pane_over_pane");

    // Over the other pane the group moves there and the highlight goes.
    const CRect rectOther = WindowRect(pOther);
    const CPoint ptOther(rectOther.CenterPoint().x, rectOther.bottom - 15);
    MoveInSteps(ptNow, ptOther, 8);
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_NONE);
    EXPECT_FALSE(pSD->GetPlaceMarker().IsWindowVisible());
    EXPECT_LE(std::abs(WindowRect(&pGroup->m_Wnd).CenterPoint().x - rectOther.CenterPoint().x), 1);
    EXPECT_LE(std::abs(WindowRect(&pGroup->m_Wnd).CenterPoint().y - rectOther.CenterPoint().y), 1);

    // Back on the target's left marker and released: docked at its left.
    MoveInSteps(ptOther, ptBody, 8);
    const CPoint ptLeft = GroupPointOnScreen(pSD, 10, 44);
    MoveInSteps(ptBody, ptLeft, 4);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_CENTRAL_LEFT);
    const CRect rectPlaceAtRelease = WindowRect(&pSD->GetPlaceMarker());
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetDefaultSlider(), pTarget->GetDefaultSlider());
    const CRect rectPane = WindowRect(pPane), rectTargetNow = WindowRect(pTarget);
    EXPECT_LE(rectPane.right, rectTargetNow.left);
    EXPECT_EQ(rectPane.top, rectTargetNow.top);
    EXPECT_EQ(rectPane.left, rectPlaceAtRelease.left);
}

// Released over the centre marker the pane becomes a tab of the pane under
// it, and the markers and the emptied floating frame go at once.
TEST_F(PaneSmartDockingTest, ReleasedOverTheCentreMarkerThePaneBecomesATabAndNothingStays)
{
    const DWORD dwSmart = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART;
    CTestPane* pTarget = CreatePane(m_pFrame, 321, CSize(240, 300), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwSmart);
    CTestPane* pPane = CreatePane(m_pFrame, 322, CSize(180, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwSmart);
    ASSERT_TRUE(pTarget != NULL && pPane != NULL);
    ASSERT_TRUE(pTarget->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CRect rectTarget = WindowRect(pTarget);
    CPoint ptNow = DragOut(pPane, CPoint(300, 120), CSize(40, 60));
    ASSERT_TRUE(pPane->IsFloating());
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const HWND hwndFrame = pMiniFrame->GetSafeHwnd();
    CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
    ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
    const CPoint ptBody(rectTarget.CenterPoint().x, rectTarget.bottom - 40);
    MoveInSteps(ptNow, ptBody, 8);
    ASSERT_TRUE(pSD->IsCentralGroupShown());
    ASSERT_TRUE(pSD->GetCentralGroup()->IsCentreTabOn());
    const CPoint ptCentre = GroupPointOnScreen(pSD, 44, 44);
    MoveInSteps(ptBody, ptCentre, 4);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_CENTRAL_TAB);
    const HWND hwndGroup = pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd();
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    // Everything goes within the release's own handling: once the pane is
    // docked, a short pump leaves nothing of the drag on the screen.
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating(); }, 5000));
    PumpMessages(30);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(::IsWindowVisible(hwndGroup));
    EXPECT_FALSE(pSD->GetPlaceMarker().IsWindowVisible());
    EXPECT_FALSE(::IsWindow(hwndFrame) && ::IsWindowVisible(hwndFrame));
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pPane->GetParent()->GetParent());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(pTarget->GetParent(), pPane->GetParent());
}

}  // namespace
