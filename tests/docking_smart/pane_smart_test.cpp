// A docking pane dragged by its caption in smart mode: at the first movement
// of its floating frame the side markers appear, for the sides it enables,
// and the central group stands over the docking area.
#include "RAZPSmartDockingManager.h"
#include "pane_test_host.h"
#include "screenshot.h"

using namespace pane_test;

namespace {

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

}  // namespace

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
