// Smart docking in the move loop of floating frames, with the real mouse:
// the central group over the docking area, the frame held over a marker
// with the place marker showing the side, Ctrl, release, Escape and cancel,
// and the outline drag.
#include "RAZPDockingState.h"
#include "smart_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace smart_test;

// Holds Ctrl through the docking layer's key reader for a scope (Wine
// re-reads the display's keyboard state while it handles pointer events).
class CCtrlHeld
{
public:
    CCtrlHeld() : m_pOld(g_pRAZPCtrlDownState) { g_pRAZPCtrlDownState = &kHeld; }
    ~CCtrlHeld() { g_pRAZPCtrlDownState = m_pOld; }

private:
    static constexpr BOOL kHeld = TRUE;
    const BOOL* m_pOld;
};

class SmartMoveTest : public SmartDockingTest
{
protected:
    // Presses the caption of the bar's frame and starts smart docking for
    // it, as the move loop does for a docking pane at its first movement.
    CPoint PressAndStart(CTestBar* pBar)
    {
        CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
        const CPoint pt = CaptionPoint(pMiniFrame);
        PressLeft(pt);
        EXPECT_TRUE(pMiniFrame->IsCaptured());
        m_pManager->StartSmartDocking(pMiniFrame);
        EXPECT_TRUE(SD()->IsStarted());
        return pt;
    }
    CRect Inner()
    {
        CRect rect = m_pManager->GetClientAreaBounds();
        m_pFrame->ClientToScreen(rect);
        return rect;
    }
    static BOOL AnyMarkerVisible(CRAZPSmartDockingManager* pSD)
    {
        for (int i = 0; i < 4; i++)
            if (pSD->GetMarker(i)->m_wndBmp.IsWindowVisible())
                return TRUE;
        return pSD->GetCentralGroup()->IsShown() || pSD->GetPlaceMarker().IsWindowVisible();
    }
};

TEST_F(SmartMoveTest, OverAMarkerTheFrameStaysAndThePlaceMarkerShowsTheSide)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    CRAZPSmartDockingManager* pSD = SD();
    const CPoint ptStart = PressAndStart(pBar);

    // Over the docking area the central group stands centred on it, without
    // the tab marker, and the frame follows the mouse.
    const CRect inner = Inner();
    const CRect rectFrame0 = WindowRect(pMiniFrame);
    const CPoint ptInner(inner.left + 200, inner.top + 120);
    MoveInSteps(ptStart, ptInner, 6);
    EXPECT_TRUE(pSD->IsCentralGroupShown());
    const CRect rectGroup = ScreenRect(pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd()));
    EXPECT_EQ(rectGroup.TopLeft(), inner.TopLeft() + CSize((inner.Width() - 88) / 2, (inner.Height() - 88) / 2));
    EXPECT_FALSE(pSD->GetCentralGroup()->IsCentreTabOn());
    EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), rectFrame0.TopLeft() + (ptInner - ptStart));

    // Onto the left side marker: it is highlighted, the frame stays, the
    // place marker covers the outer left strip as wide as the frame.
    const CRect rectLeft = ScreenRect(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.GetSafeHwnd());
    const CPoint ptMarker = rectLeft.CenterPoint();
    MoveInSteps(ptInner, ptMarker, 6);
    const CRect rectHeld = WindowRect(pMiniFrame);
    MoveInSteps(ptMarker, ptMarker + CSize(4, 3), 2);
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_LEFT);
    EXPECT_EQ(WindowRect(pMiniFrame), rectHeld);
    const CRect outer = OuterOnScreen(m_pFrame);
    CRAZPSDPlaceMarkerWnd& place = pSD->GetPlaceMarker();
    EXPECT_TRUE(place.IsWindowVisible());
    EXPECT_EQ(ScreenRect(place.GetSafeHwnd()),
              CRect(outer.left, outer.top, outer.left + rectHeld.Width(), outer.bottom));
    // The central group went when the cursor left the docking area's middle?
    // No: the side markers lie in the docking area too, so it stays.
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "smart_docking_drag");

    // Off the marker the frame jumps to the cursor, measured from the last
    // applied cursor point; the place marker goes.
    const CPoint ptOff = ptMarker + CSize(150, 40);
    MoveInSteps(ptMarker + CSize(4, 3), ptOff, 3);
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
    EXPECT_FALSE(place.IsWindowVisible());
    const CPoint ptLastApplied = rectHeld.TopLeft() - rectFrame0.TopLeft() + ptStart;
    EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), rectHeld.TopLeft() + (ptOff - ptLastApplied));

    // Release: the markers go, the bar (no docking pane) stays floating.
    ReleaseLeft();
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(AnyMarkerVisible(pSD));
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_FALSE(m_pManager->IsLocked());
}

TEST_F(SmartMoveTest, CtrlHidesTheMarkersAndTheFrameFollowsWithoutDocking)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    CRAZPSmartDockingManager* pSD = SD();
    const CPoint ptStart = PressAndStart(pBar);
    const CRect rectFrame0 = WindowRect(pMiniFrame);
    const CPoint ptMarker = ScreenRect(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.GetSafeHwnd()).CenterPoint();
    {
        CCtrlHeld ctrl;
        MoveInSteps(ptStart, ptMarker, 6);
        PumpMessages(400);
        EXPECT_FALSE(pSD->AreMarkersShown());
        EXPECT_FALSE(AnyMarkerVisible(pSD));
        EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
        EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), rectFrame0.TopLeft() + (ptMarker - ptStart));
        EXPECT_TRUE(pBar->IsFloating());
    }
    // Ctrl up: the markers come back at the next move.
    MoveInSteps(ptMarker, ptMarker + CSize(0, 2), 1);
    EXPECT_TRUE(pSD->AreMarkersShown());
    EXPECT_TRUE(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.IsWindowVisible());
    ReleaseLeft();
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_FALSE(AnyMarkerVisible(pSD));
}

TEST_F(SmartMoveTest, APlainBarNeverStartsSmartDockingAndItsFrameFollows)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    const CPoint pt = CaptionPoint(pMiniFrame);
    const CRect rectFrame0 = WindowRect(pMiniFrame);
    PressLeft(pt);
    MoveInSteps(pt, pt + CSize(-120, 60), 6);
    CRAZPSmartDockingManager* pSD = m_pManager->m_pSDManager;
    ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);  // made by the move
    EXPECT_TRUE(pSD->IsCreated());
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(AnyMarkerVisible(pSD));
    EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), rectFrame0.TopLeft() + CSize(-120, 60));
    ReleaseLeft();
    EXPECT_TRUE(pBar->IsFloating());
}

TEST_F(SmartMoveTest, EscapeAndCancelEndTheDragAndTakeTheMarkersAway)
{
    // Escape, WM_CANCELMODE, and the manager's own cancel (as the frame sends
    // on Escape).
    for (int nRun = 0; nRun < 3; nRun++)
    {
        CTestBar* pBar = Floated(101 + nRun, CBRS_ALIGN_ANY);
        CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
        CRAZPSmartDockingManager* pSD = SD();
        const CPoint ptStart = PressAndStart(pBar);
        const CPoint ptMarker = ScreenRect(pSD->GetMarker(RAZP_SDM_TOP)->m_wndBmp.GetSafeHwnd()).CenterPoint();
        MoveInSteps(ptStart, ptMarker, 5);
        ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_TOP);
        ASSERT_TRUE(pSD->GetPlaceMarker().IsWindowVisible());
        if (nRun == 0)
            pMiniFrame->SendMessage(WM_CHAR, VK_ESCAPE, 0);
        else if (nRun == 1)
            pMiniFrame->SendMessage(WM_CANCELMODE);
        else
            pSD->SendCancelMode();
        EXPECT_FALSE(pSD->IsStarted()) << nRun;
        EXPECT_FALSE(AnyMarkerVisible(pSD)) << nRun;
        EXPECT_EQ(::GetCapture(), (HWND)NULL) << nRun;
        ReleaseLeft();
        if (pBar->IsFloating())
            pBar->GetParentMiniFrame()->DestroyWindow();
        else
            pBar->DestroyWindow();
        PumpMessages(30);
    }
}

TEST_F(SmartMoveTest, AnOutlineDragShowsThePlaceMarkerAndLocksNothing)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY, RAZP_DOCK_MODE_STANDARD | RAZP_DOCK_MODE_SMART);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    CRAZPSmartDockingManager* pSD = SD();
    const CRect rectFrame0 = WindowRect(pMiniFrame);
    const CPoint ptStart = PressAndStart(pBar);
    const CPoint ptMarker = ScreenRect(pSD->GetMarker(RAZP_SDM_BOTTOM)->m_wndBmp.GetSafeHwnd()).CenterPoint();
    MoveInSteps(ptStart, ptMarker, 6);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_BOTTOM);
    const CRect outer = OuterOnScreen(m_pFrame);
    EXPECT_TRUE(pSD->GetPlaceMarker().IsWindowVisible());
    EXPECT_EQ(ScreenRect(pSD->GetPlaceMarker().GetSafeHwnd()),
              CRect(outer.left, outer.bottom - rectFrame0.Height(), outer.right, outer.bottom));
    EXPECT_FALSE(m_pManager->IsLocked());
    EXPECT_EQ(WindowRect(pMiniFrame), rectFrame0);  // only the outline moves
    ReleaseLeft();
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(AnyMarkerVisible(pSD));
    EXPECT_FALSE(m_pManager->IsLocked());
    // No window's updates are left locked: another lock succeeds.
    EXPECT_TRUE(::LockWindowUpdate(m_pFrame->GetSafeHwnd()));
    ::LockWindowUpdate(NULL);
    EXPECT_TRUE(pBar->IsFloating());
}

TEST_F(SmartMoveTest, InPureSmartModeOnlyTheMarkersFollowTheMouse)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY, RAZP_DOCK_MODE_SMART);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    CRAZPSmartDockingManager* pSD = SD();
    const CRect rectFrame0 = WindowRect(pMiniFrame);
    const CPoint ptStart = PressAndStart(pBar);
    const CPoint ptMarker = ScreenRect(pSD->GetMarker(RAZP_SDM_RIGHT)->m_wndBmp.GetSafeHwnd()).CenterPoint();
    MoveInSteps(ptStart, ptMarker, 6);
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_RIGHT);
    EXPECT_TRUE(pSD->GetMarker(RAZP_SDM_RIGHT)->IsHighlighted());
    EXPECT_EQ(WindowRect(pMiniFrame), rectFrame0);
    ReleaseLeft();
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(AnyMarkerVisible(pSD));
    EXPECT_EQ(WindowRect(pMiniFrame), rectFrame0);
    EXPECT_TRUE(pBar->IsFloating());
}

}  // namespace
