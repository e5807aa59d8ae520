// Dragging with the real mouse: floating a bar out of its dock bar, docking a
// floating frame after hovering, Ctrl, double-clicks, Escape, outline drags,
// and repeated float/dock cycles that must leave nothing behind.
#include <gtest/gtest.h>
#include <afxole.h>
#include "RAZPGlobalData.h"
#include "RAZPDockingState.h"
#include "RAZPMiniFrameList.h"
#include "dock_test_host.h"
#include "gdi_probe.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace dock_test;
using orvisk_test::CountThreadWindows;

// Every test gets a new host frame with two dock bars, so a bar ID or a docking row in one test
// cannot affect another. The tests share the same pattern: Docked() places bars, FloatControlBar()
// floats one where needed, then mouse input drives the drag and the checks run between its steps,
// often with the button still down.
class DragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateHost();
        // A fatal failure here returns before DockBar() is given a null frame, and googletest then
        // skips the test body but still runs TearDown().
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
        m_pTop = DockBar(m_pFrame, CBRS_ALIGN_TOP);
        m_pBottom = DockBar(m_pFrame, CBRS_ALIGN_BOTTOM);
    }
    void TearDown() override
    {
        // An ASSERT that fails between PressLeft() and ReleaseLeft() leaves the test body at once,
        // so the release there is skipped. This teardown runs in that case too.
        EndDragAndDestroyHost(m_pFrame);
    }
    // Creates a bar, docks it and lets the layout settle, so callers can read its window rectangle
    // straight away. The default mode floats the bar itself during a drag, while
    // RAZP_DOCK_MODE_STANDARD draws an outline instead. The failure check is an EXPECT because
    // googletest's ASSERT macros need a function that returns void.
    CTestBar* Docked(UINT nID, CSize size, UINT nDockBarID, DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE)
    {
        CTestBar* pBar = CreateBar(m_pFrame, nID, size, RGB(200, 60, 60),
                                   RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE, dwMode);
        EXPECT_TRUE(m_pFrame->DockControlBar(pBar, nDockBarID));
        m_pFrame->RecalcLayout();
        PumpMessages(20);
        return pBar;
    }
    CHostFrame* m_pFrame = NULL;
    CRAZPDockBar* m_pTop = NULL;
    CRAZPDockBar* m_pBottom = NULL;
};

// Counts the pixels that differ inside rect, with right and bottom excluded. Nothing is clipped
// here, so rect must lie within both images, and its coordinates are image coordinates. An empty
// rect gives 0.
int DiffCount(const orvisk_test::Image& a, const orvisk_test::Image& b, const CRect& rect)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (a.At(x, y) != b.At(x, y))
                n++;
    return n;
}

TEST_F(DragTest, ImmediateBarDraggedOutFloatsUnderTheCursorAndFollowsIt)
{
    CTestBar* pBar = Docked(101, CSize(140, 28), AFX_IDW_DOCKBAR_TOP);
    Docked(102, CSize(100, 28), AFX_IDW_DOCKBAR_TOP);  // keeps the top dock bar in place
    const CRect rectBar = WindowRect(pBar);
    const CPoint ptStart(rectBar.left + 30, rectBar.top + 10);
    // The end point is 190 pixels below the bar's top edge, far outside a bar created 28 high.
    const CPoint ptOut(ptStart.x + 60, ptStart.y + 180);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptOut, 12);
    // The mini frame can only be looked up after the move, because the drag itself is what floats
    // the bar.
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(pMiniFrame->IsCaptured());
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptOut));

    const CRect rectBefore = WindowRect(pMiniFrame);
    MoveInSteps(ptOut, ptOut + CSize(50, 40), 5);
    // Adding a point to a CRect shifts it without resizing, so this also fails if the frame
    // changes size while it follows the cursor. The button is still down, so it is all one drag.
    EXPECT_EQ(WindowRect(pMiniFrame), rectBefore + CPoint(50, 40));
    ReleaseLeft();
    EXPECT_FALSE(pMiniFrame->IsCaptured());
    EXPECT_FALSE(pBar->IsMoving());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_TRUE(pBar->IsFloating());
}

TEST_F(DragTest, HoveringOverADockBarDocksAfterTheDelayAndAnotherDockBarRestartsIt)
{
    Docked(101, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    Docked(102, CSize(120, 28), AFX_IDW_DOCKBAR_BOTTOM);
    CTestBar* pBar = Docked(103, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pBar->FloatControlBar(CRect(350, 300, 470, 328), RAZP_DM_UNKNOWN));
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    PumpMessages(50);

    // Read only after bar 103 has floated and messages were pumped, since taking a bar out can
    // change the dock bar's size.
    const CRect rectTop = WindowRect(m_pTop);
    const CRect rectBottom = WindowRect(m_pBottom);
    const CPoint ptCaption = CaptionPoint(pMiniFrame);
    const CPoint ptOverTop(rectTop.right - 60, rectTop.CenterPoint().y);
    const CPoint ptOverBottom(rectBottom.right - 60, rectBottom.CenterPoint().y);

    // A delay far above the time the moves take on a loaded machine, so that
    // "not yet" holds however late the test looks.
    const int nDelay = CRAZPDockManager::s_nDockBarHoverDelay;
    // The delay is a static shared by all tests. The old value is copied into the lambda, so it is
    // put back even when an ASSERT returns early.
    const orvisk_test::AtScopeEnd restore([=] { CRAZPDockManager::s_nDockBarHoverDelay = nDelay; });
    CRAZPDockManager::s_nDockBarHoverDelay = 1500;
    PressLeft(ptCaption);
    MoveInSteps(ptCaption, ptOverTop, 8, 10);
    PumpMessages(100);
    EXPECT_TRUE(pBar->IsFloating());  // the delay has not passed
    // Move on to the bottom dock bar before the delay ends: it starts again,
    // so the bar docks there a whole delay after this moment at the earliest.
    const DWORD dwBeforeBottom = ::GetTickCount();
    MoveInSteps(ptOverTop, ptOverBottom, 4, 10);
    PumpMessages(120);
    EXPECT_TRUE(pBar->IsFloating());
    // No movement: the frame's timer re-runs the check.
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return !pBar->IsFloating(); }, [] { PumpMessages(0); }));
    // The clock was read before leaving the top dock bar. If the first wait had simply carried on,
    // it would already have used up at least the 100 ms pumped there, and docking would come after
    // about 1400 ms and fail this check. The unsigned subtraction stays right when the tick count
    // wraps.
    EXPECT_GE(::GetTickCount() - dwBeforeBottom, 1500u);
    EXPECT_EQ(pBar->GetParentDockBar(), m_pBottom);
    ReleaseLeft();
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_TRUE(m_pBottom->IsSane());
}

TEST_F(DragTest, WithCtrlHeldAFloatingBarNeverDocks)
{
    Docked(101, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pBar = Docked(103, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pBar->FloatControlBar(CRect(350, 300, 470, 328), RAZP_DM_UNKNOWN));
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    PumpMessages(50);
    const CRect rectTop = WindowRect(m_pTop);
    const CPoint ptCaption = CaptionPoint(pMiniFrame);
    const CPoint ptOverTop(rectTop.right - 60, rectTop.CenterPoint().y);
    // Wine re-reads the display's keyboard state (where a Ctrl sent by
    // SendInput is up) while it handles pointer events, so the key is held
    // through the docking layer's reader.
    const BOOL* pOldCtrl = g_pRAZPCtrlDownState;
    // Static because a global pointer holds its address.
    static const BOOL kHeld = TRUE;
    // Set before the press so that the whole drag sees Ctrl as held. Use only EXPECT from here to
    // the restoring line: an ASSERT would return early and leave the key held for later tests.
    g_pRAZPCtrlDownState = &kHeld;
    PressLeft(ptCaption);
    MoveInSteps(ptCaption, ptOverTop, 8, 10);
    // This wait proves something only while it is longer than s_nDockBarHoverDelay, which this
    // test does not change.
    PumpMessages(600);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptOverTop));  // the frame followed
    ReleaseLeft();
    PumpMessages(30);
    EXPECT_TRUE(pBar->IsFloating());
    g_pRAZPCtrlDownState = pOldCtrl;
}

TEST_F(DragTest, DoubleClicksFloatAtTheRecentRectangleAndDockBackIntoTheRecentRow)
{
    Docked(101, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pBar = Docked(102, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    // The bar must start in row 1, not row 0, so that the last check can tell a return to its own
    // row from docking in the first one.
    ASSERT_EQ(m_pTop->GetRowIndex(pBar->GetDockBarRow()), 1);
    // A chosen position makes the result predictable. Only the top left corner is compared later,
    // not the size.
    pBar->GetRecentDockInfo().m_rectLastFloating = CRect(420, 330, 540, 358);

    DoubleClick(WindowRect(pBar).CenterPoint());
    ASSERT_TRUE(pBar->IsFloating());
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), CPoint(420, 330));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    DoubleClick(CaptionPoint(pMiniFrame));
    PumpMessages(50);
    ASSERT_FALSE(pBar->IsFloating());
    EXPECT_EQ(pBar->GetParentDockBar(), m_pTop);
    EXPECT_EQ(m_pTop->GetRowIndex(pBar->GetDockBarRow()), 1);
    EXPECT_TRUE(m_pTop->IsSane());
}

TEST_F(DragTest, EscapeEndsADockedBarsDragLikeCancelMode)
{
    // Run 0 ends the drag with Escape and run 1 with WM_CANCELMODE, and both must pass the same
    // checks. Each run docks a new bar, 101 and then 102.
    for (int nRun = 0; nRun < 2; nRun++)
    {
        CTestBar* pBar = Docked(101 + nRun, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
        const CPoint pt = WindowRect(pBar).CenterPoint();
        PressLeft(pt);
        ASSERT_TRUE(pBar->IsDragging());
        ASSERT_EQ(::GetCapture(), pBar->GetSafeHwnd());
        if (nRun == 0)
            pBar->SendMessage(WM_CHAR, VK_ESCAPE, 0);
        else
            pBar->SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(pBar->IsDragging());
        EXPECT_FALSE(pBar->IsMoving());
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        // The button is still down here. A move of 180 pixels down floats a bar in the first test,
        // so staying docked after 200 shows that the drag is really over.
        MoveInSteps(pt, pt + CSize(0, 200), 5);
        EXPECT_FALSE(pBar->IsFloating());
        ReleaseLeft();
    }
}

TEST_F(DragTest, EscapeDuringAFrameMoveReleasesEverythingAndDocksBack)
{
    Docked(101, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pBar = Docked(102, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pBar->FloatControlBar(CRect(350, 300, 470, 328), RAZP_DM_UNKNOWN));
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    PumpMessages(50);
    const CPoint ptCaption = CaptionPoint(pMiniFrame);
    PressLeft(ptCaption);
    MoveInSteps(ptCaption, ptCaption + CSize(30, 30), 3);
    ASSERT_TRUE(pMiniFrame->IsCaptured());
    ASSERT_TRUE(pBar->IsMoving());
    // SendMessage returns after the message is handled, so the state can be checked without
    // pumping. The frame pointer is not used again, because its only bar docks back.
    pMiniFrame->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_FALSE(pBar->IsMoving());
    EXPECT_FALSE(pBar->IsFloating());  // back to its recent place
    EXPECT_EQ(pBar->GetParentDockBar(), m_pTop);
    ReleaseLeft();
}

TEST_F(DragTest, CancelModeDuringAFrameMoveReleasesTheCaptureAndStates)
{
    CTestBar* pBar = Docked(102, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    pBar->m_dwDockingMode = RAZP_DOCK_MODE_STANDARD;
    ASSERT_TRUE(pBar->FloatControlBar(CRect(350, 300, 470, 328), RAZP_DM_UNKNOWN));
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    PumpMessages(50);
    const CPoint ptCaption = CaptionPoint(pMiniFrame);
    PressLeft(ptCaption);
    MoveInSteps(ptCaption, ptCaption + CSize(30, 30), 3);
    ASSERT_TRUE(pMiniFrame->IsCaptured());
    // A hidden frame whose bar cannot dock back: the move still ends.
    pBar->SetEnabledAlignment(0);
    pMiniFrame->ShowWindow(SW_HIDE);
    pMiniFrame->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_FALSE(pMiniFrame->IsCaptured());
    EXPECT_FALSE(pBar->IsMoving());
    const CRect rect = WindowRect(pMiniFrame);
    // Moves on with the button still down: a frame that still followed the cursor would shift by
    // 60 and 30 pixels.
    MoveInSteps(ptCaption + CSize(30, 30), ptCaption + CSize(90, 60), 3);
    EXPECT_EQ(WindowRect(pMiniFrame), rect);
    ReleaseLeft();
}

TEST_F(DragTest, OutlineDragDrawsAnXorOutlineAndAPlainBarStaysWhereItWas)
{
    CTestBar* pBar = Docked(101, CSize(160, 28), AFX_IDW_DOCKBAR_TOP, RAZP_DOCK_MODE_STANDARD);
    // Differs from the docked size of 160 by 28, so the size check below shows which rectangle the
    // outline uses.
    pBar->GetRecentDockInfo().m_rectLastFloating = CRect(0, 0, 200, 60);
    const CRect rectBar = WindowRect(pBar);
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    const CPoint ptStart(rectBar.left + 20, rectBar.top + 10);
    const CPoint ptFree(rectClient.CenterPoint());

    HDC hdcScreen = ::GetDC(NULL);
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // The capture starts at the screen's origin, so image coordinates equal screen coordinates and
    // window rectangles can go to DiffCount() unchanged.
    const orvisk_test::Image before = orvisk_test::CaptureDC(hdcScreen, 0, 0, cxScreen, cyScreen);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptFree, 10);
    // A copy, because the later moves change m_rectDrag while the pixel checks, including the one
    // after the release, need this position.
    const CRect rectOutline = pBar->m_dragFrameImpl.m_rectDrag;
    EXPECT_TRUE(pBar->m_dragFrameImpl.m_bDragStarted);
    // The outline has the bar's recent floating size and holds the cursor.
    EXPECT_EQ(rectOutline.Size(), CSize(200, 60));
    EXPECT_TRUE(rectOutline.PtInRect(ptFree));
    EXPECT_EQ(pBar->m_dragFrameImpl.m_nCurrentWidth, 4);
    // Screen pixels of the 4-pixel border (a halftone inversion) differ
    // while it is shown; inside it nothing changes.
    const CRect rectBorder(rectOutline.left, rectOutline.top + 10, rectOutline.left + 4,
                           rectOutline.bottom - 10);
    // Starts directly beside the border, so an outline drawn wider than 4 pixels would be caught.
    const CRect rectInside(rectOutline.left + 4, rectOutline.top + 10, rectOutline.left + 12,
                           rectOutline.bottom - 10);
    const orvisk_test::Image during = orvisk_test::CaptureDC(hdcScreen, 0, 0, cxScreen, cyScreen);
    // For a 60 pixel high outline the strip is 4 by 40, or 160 pixels, and more than 40 must
    // differ. A halftone pattern changes only about half of them, so asking for all would fail.
    EXPECT_GT(DiffCount(before, during, rectBorder), rectBorder.Width() * rectBorder.Height() / 4);
    EXPECT_EQ(DiffCount(before, during, rectInside), 0);

    // Near the frame's left edge the outline snaps, 3 pixels wide.
    const CPoint ptEdge(rectClient.left + 5, rectClient.CenterPoint().y);
    MoveInSteps(ptFree, ptEdge, 6);
    EXPECT_FALSE(pBar->m_dragFrameImpl.m_rectExpectedDocked.IsRectEmpty());
    EXPECT_EQ(pBar->m_dragFrameImpl.m_nCurrentWidth, 3);
    // Leaves the snapping zone again before the release, so that the button goes up over a free
    // spot and not over a docking place.
    MoveInSteps(ptEdge, ptFree, 6);
    EXPECT_EQ(pBar->m_dragFrameImpl.m_nCurrentWidth, 4);

    ReleaseLeft();
    const orvisk_test::Image after = orvisk_test::CaptureDC(hdcScreen, 0, 0, cxScreen, cyScreen);
    ::ReleaseDC(NULL, hdcScreen);
    // Inverting the same pixels twice restores them, so any difference left here means that the
    // outline was not drawn an even number of times.
    EXPECT_EQ(DiffCount(before, after, rectBorder), 0);
    EXPECT_FALSE(pBar->m_dragFrameImpl.m_bDragStarted);
    EXPECT_FALSE(pBar->IsFloating());
    EXPECT_EQ(WindowRect(pBar), rectBar);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(DragTest, RepeatedFloatAndDockCyclesLeaveNothingBehind)
{
    Docked(101, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pBar = Docked(102, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    pBar->m_bTakesFocus = false;
    auto cycle = [&]() {
        ASSERT_TRUE(pBar->FloatControlBar(CRect(350, 300, 470, 328), RAZP_DM_UNKNOWN));
        CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        // Paints the frame, its border and its children at once, so that objects created while
        // painting are part of the counts.
        pMiniFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pMiniFrame->SendMessage(WM_NCPAINT);
        ASSERT_TRUE(pBar->DockTo(pBar, NULL, RAZP_DM_DBL_CLICK));
        PumpMessages(5);
    };
    cycle();  // caches of the first painting
    // The baselines are taken after one full cycle, so objects that are created once and kept do
    // not count as leaks.
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    const int nWindows = CountThreadWindows();
    const int nBars = CRAZPBaseControlBar::GetLiveBarCount();
    const int nMiniFrames = (int)g_lstMiniFrames.GetCount();
    for (int i = 0; i < 100; i++)
    {
        cycle();
        // A failed ASSERT inside the lambda returns only from the lambda, so the loop has to check
        // for it and stop.
        if (HasFatalFailure())
            return;
    }
    PumpMessages(50);
    EXPECT_EQ(CountThreadWindows(), nWindows);
    EXPECT_EQ(CRAZPBaseControlBar::GetLiveBarCount(), nBars);
    EXPECT_EQ((int)g_lstMiniFrames.GetCount(), nMiniFrames);
    EXPECT_EQ(m_pFrame->GetDockManager()->GetMiniFrames().GetCount(), 0);
    // The count may fall but not rise. A single object lost per cycle would add 100.
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nGdi);
    EXPECT_FALSE(pBar->IsFloating());
    EXPECT_TRUE(m_pTop->IsSane());
}

TEST_F(DragTest, PrintPreviewHidesNothingWhileAnInPlaceHookIsSet)
{
    CTestBar* pBar = Docked(101, CSize(120, 28), AFX_IDW_DOCKBAR_TOP);
    COleFrameHook hook(m_pFrame, NULL);
    // The hook is a local object while the frame lives until TearDown(), so the pointer is taken
    // out again at the end of the test.
    m_pFrame->m_pNotifyHook = &hook;
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    EXPECT_TRUE(pManager->IsOleInPlaceActive());
    pManager->SetPrintPreviewMode(TRUE, NULL);
    // The preview mode does switch on; what the hook prevents is the hiding of the bars.
    EXPECT_TRUE(pManager->IsPrintPreviewValid());
    EXPECT_TRUE(pBar->IsWindowVisible());
    pManager->SetPrintPreviewMode(FALSE, NULL);
    EXPECT_FALSE(pManager->IsPrintPreviewValid());
    EXPECT_TRUE(pBar->IsWindowVisible());
    m_pFrame->m_pNotifyHook = NULL;
}

}  // namespace
