// Toolbars moved with the real mouse from a second thread: a press on the
// gripper starts the bar's drag, dragged out of the frame the bar floats in a
// mini frame under the cursor, the mini frame dragged over a dock bar docks
// the bar again, and every press on the mini frame's caption moves it.
#include <gtest/gtest.h>
#include "RAZPMiniFrameWnd.h"
#include "input_helpers.h"
#include "input_path_fixture.h"
#include "toolbar_host.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;
using orvisk_test::PumpMessages;

// Drags with the real mouse on a thread of its own while this thread pumps.
void DragOnInputThreadWith(CPoint ptFrom, CPoint ptTo, const orvisk_test::DragOptions& options)
{
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::Drag(ptFrom, ptTo, options, [](DWORD ms) { ::Sleep(ms); }); },
        [] { orvisk_test::DispatchPending(); });
    PumpMessages(30);
}

// A drag in nSteps moves; the cursor rests dwHoldMs at the end before the
// release.
void DragOnInputThread(CPoint ptFrom, CPoint ptTo, int nSteps = 10, DWORD dwHoldMs = 0)
{
    orvisk_test::DragOptions options;
    options.nSteps = nSteps;
    options.dwHoldMs = dwHoldMs;
    options.dwCaptureThread = ::GetCurrentThreadId();
    options.dwInputThread = ::GetCurrentThreadId();
    DragOnInputThreadWith(ptFrom, ptTo, options);
}

// The same drag at a user's speed: the cursor on the start point, the
// press, then one move to the end point and the release with no pause
// between them, so that the release races whatever the move starts. Only
// the press waits until it took effect (a window of this thread holds the
// mouse), as it does at once on a machine that keeps up. Without bRelease
// the button stays down.
void FastDragOnInputThread(CPoint ptFrom, CPoint ptTo, bool bRelease = true)
{
    const DWORD dwThread = ::GetCurrentThreadId();
    orvisk_test::WhileInputThread(
        [&] {
            orvisk_test::SendMoveTo(ptFrom);
            ::Sleep(60);  // the cursor rests on the start point, as the drags' default settle
            orvisk_test::WaitForPumpRounds(2);
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
            orvisk_test::WaitForCapture(dwThread, [](HWND) { return true; });
            orvisk_test::SendMoveTo(ptTo, bRelease ? MOUSEEVENTF_LEFTUP : 0);
            if (bRelease)
                orvisk_test::WaitForNoCapture(dwThread);
        },
        [] { orvisk_test::DispatchPending(); });
    PumpMessages(30);
}

// A test toolbar that lets the mouse button go (SendInput) when a busy
// machine may deliver the release: in the middle of a change of its parent,
// after the window that held the mouse let it go and before the new one
// takes it. With a release point the cursor goes there first, as a user's
// hand goes on while the program is busy.
class CReleasingToolBar : public CTestToolBar
{
public:
    enum Moment { kNever, kOnFloat, kOnDock };
    Moment m_releaseOn = kNever;
    CPoint m_ptRelease = CPoint(-1, -1);

    void OnAfterChangeParent(CWnd* pOldParent) override
    {
        CTestToolBar::OnAfterChangeParent(pOldParent);
        const BOOL bNow = (m_releaseOn == kOnFloat && GetParentMiniFrame() != NULL) ||
                          (m_releaseOn == kOnDock && DYNAMIC_DOWNCAST(CRAZPDockBar, GetParent()) != NULL);
        if (bNow) {
            m_releaseOn = kNever;
            if (m_ptRelease != CPoint(-1, -1))
                orvisk_test::MoveCursorTo(m_ptRelease);
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        }
    }
};

class ToolbarDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateRecordingHost();
        ASSERT_NE(m_pFrame, (CRecordingFrame*)NULL);
        AddBars();
    }
    void AddBars()
    {
        m_pBar = CreateDockedToolBar<CReleasingToolBar>(m_pFrame, 0xE800);
        ASSERT_NE(m_pBar, (CReleasingToolBar*)NULL);
        m_pOther = CreateDockedToolBar(m_pFrame, 0xE801);  // keeps the top dock bar in place
        ASSERT_NE(m_pOther, (CTestToolBar*)NULL);
        m_pFrame->RecalcLayout();
        PumpMessages(50);
    }
    void TearDown() override
    {
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(20);
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        dock_test::CHostFrame* pHost = m_pFrame;
        dock_test::DestroyHost(pHost);
        EXPECT_TRUE(g_allToolbars.IsEmpty());
    }
    // The middle of the bar's gripper on the screen, moved dy down.
    CPoint GripperPoint(CRAZPToolBar* pBar, int dy = 0)
    {
        CRect rectWnd, rectClient;
        pBar->GetWindowRect(rectWnd);
        pBar->GetClientRect(rectClient);
        pBar->ClientToScreen(rectClient);
        return CPoint((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y + dy);
    }
    // The bar dragged by its gripper out to the frame's right: its mini
    // frame, or NULL when it did not float. The button goes up once the
    // floating frame has followed the cursor to the end point, and there:
    // on a busy machine the display's echo of a move on the way, handled
    // late, can put the cursor back, and a release then would leave the
    // frame over the frame's right dock bar. The cursor is put on the end
    // point again from this thread, whose display then drops older echoes.
    CRAZPMiniFrameWnd* FloatOutByGripper()
    {
        CRect rectFrame;
        m_pFrame->GetWindowRect(rectFrame);
        const CPoint ptEnd(rectFrame.right + 60, rectFrame.top + 200);
        orvisk_test::DragOptions options;
        options.nSteps = 10;
        options.bRelease = false;
        options.dwCaptureThread = ::GetCurrentThreadId();
        DragOnInputThreadWith(GripperPoint(m_pBar), ptEnd, options);
        orvisk_test::MoveCursorTo(ptEnd);
        EXPECT_TRUE(orvisk_test::PumpUntil(
            [&] {
                CRAZPMiniFrameWnd* pMiniFrame = m_pBar->IsFloating() ? m_pBar->GetParentMiniFrame() : NULL;
                return pMiniFrame != NULL && pMiniFrame->IsCaptured() && pMiniFrame->m_dragFrameImpl.m_ptOrigin == ptEnd;
            },
            10000));
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 10000));
        return m_pBar->IsFloating() ? m_pBar->GetParentMiniFrame() : NULL;
    }
    // After a drag: no window holds the mouse (the pending messages handled,
    // waiting for that at most 5 s), and a plain move of the mouse onto a
    // button of the bar (one the cursor is not on) makes that button hot and
    // moves neither the bar nor its floating frame.
    void ExpectAPlainMoveLeavesTheBar()
    {
        EXPECT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
        CWnd* pMoving = m_pBar->IsFloating() ? (CWnd*)m_pBar->GetParentMiniFrame() : (CWnd*)m_pBar;
        ASSERT_NE(pMoving, (CWnd*)NULL);
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        m_pBar->ScreenToClient(&ptCursor);
        int iTarget = -1;
        CPoint ptButton;
        for (int i = 0; i < m_pBar->GetCount() && iTarget < 0; i++) {
            const CRAZPToolbarButton* pButton = m_pBar->GetButton(i);
            ptButton = pButton->m_rect.CenterPoint();
            m_pBar->ClientToScreen(&ptButton);
            if (!(pButton->m_nStyle & TBBS_SEPARATOR) && !pButton->m_rect.IsRectEmpty() &&
                !pButton->m_rect.PtInRect(ptCursor) && i != m_pBar->m_iHighlighted && ptButton.x >= 0 &&
                ptButton.y >= 0)
                iTarget = i;
        }
        ASSERT_GE(iTarget, 0);
        const CRect rectBefore = dock_test::WindowRect(pMoving);
        orvisk_test::MoveCursorTo(ptButton);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return m_pBar->m_iHighlighted == iTarget; }, 5000));
        EXPECT_EQ(dock_test::WindowRect(pMoving), rectBefore);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
    }
    // The bar docked again at the top, for the next drag.
    void DockBack()
    {
        m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->RecalcLayout();
        PumpMessages(20);
        orvisk_test::ParkCursor();
    }
    CRecordingFrame* m_pFrame = NULL;
    CReleasingToolBar* m_pBar = NULL;
    CTestToolBar* m_pOther = NULL;
};

TEST_F(ToolbarDragTest, GripperDragOutOfTheFrameFloatsTheBarAndDraggingItsFrameOverADockBarDocksIt)
{
    CRAZPDockBar* pTop = dock_test::DockBar(m_pFrame, CBRS_ALIGN_TOP);
    ASSERT_EQ(m_pBar->GetParentDockBar(), pTop);
    const CPoint ptGripper = GripperPoint(m_pBar);
    CRect rectFrame;
    m_pFrame->GetWindowRect(rectFrame);
    const CPoint ptOut(rectFrame.right + 60, rectFrame.top + 200);
    DragOnInputThread(ptGripper, ptOut);
    ASSERT_TRUE(m_pBar->IsFloating());
    CRAZPMiniFrameWnd* pMiniFrame = m_pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(dock_test::WindowRect(pMiniFrame).PtInRect(ptOut));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // Back over the bottom dock area by the mini frame's caption.
    CRAZPDockBar* pBottom = dock_test::DockBar(m_pFrame, CBRS_ALIGN_BOTTOM);
    const CPoint ptCaption = dock_test::CaptionPoint(pMiniFrame);
    const CPoint ptOverBottom(rectFrame.CenterPoint().x, rectFrame.bottom - 8);
    DragOnInputThread(ptCaption, ptOverBottom, 16, 800);  // rests past the hover delay
    EXPECT_FALSE(m_pBar->IsFloating());
    EXPECT_EQ(m_pBar->GetParentDockBar(), pBottom);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// Back over the bottom dock bar by the caption at a user's speed, with no
// rest there: the drag ends with the release.
TEST_F(ToolbarDragTest, ACaptionDragOverADockBarAtAUsersSpeedEndsWithTheRelease)
{
    CRAZPMiniFrameWnd* pMiniFrame = FloatOutByGripper();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    CRect rectFrame;
    m_pFrame->GetWindowRect(rectFrame);
    FastDragOnInputThread(dock_test::CaptionPoint(pMiniFrame), CPoint(rectFrame.CenterPoint().x, rectFrame.bottom - 8));
    ExpectAPlainMoveLeavesTheBar();
}

// The floating bar's frame dragged by its caption over the bottom dock bar
// docks it there, and the release comes in the middle of the dock, after
// the floating frame let the mouse go and before the docked bar takes it,
// with the cursor gone on out of the frame (the release goes to the desktop
// then): the drag ends with the bar where it docked.
TEST_F(ToolbarDragTest, AReleaseInTheMiddleOfADockEndsTheDrag)
{
    CRAZPMiniFrameWnd* pMiniFrame = FloatOutByGripper();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    CRect rectFrame;
    m_pFrame->GetWindowRect(rectFrame);
    m_pBar->m_releaseOn = CReleasingToolBar::kOnDock;
    m_pBar->m_ptRelease = CPoint(rectFrame.right + 150, rectFrame.bottom + 100);
    orvisk_test::DragOptions options;
    options.nSteps = 12;
    options.dwHoldMs = 800;  // past the hover delay
    options.bRelease = false;
    options.dwCaptureThread = ::GetCurrentThreadId();
    DragOnInputThreadWith(dock_test::CaptionPoint(pMiniFrame), CPoint(rectFrame.CenterPoint().x, rectFrame.bottom - 8),
                          options);
    EXPECT_EQ(m_pBar->m_releaseOn, CReleasingToolBar::kNever);
    EXPECT_EQ(m_pBar->GetParentDockBar(), dock_test::DockBar(m_pFrame, CBRS_ALIGN_BOTTOM));
    ExpectAPlainMoveLeavesTheBar();
}

// One drag by the gripper, the button held all the way: from the top dock
// bar across the frame to another edge of it, resting there past the hover
// delay, then the release. Through SendInput and through the X server.
class ToolbarDragAcrossTest : public orvisk_test::InputPathFixture<ToolbarDragTest>
{
};

TEST_P(ToolbarDragAcrossTest, AGripperDragAcrossTheFrameDocksTheBarAtTheEdgeItIsReleasedOn)
{
    struct Edge
    {
        const char* pszName;
        DWORD dwAlign;
    };
    const Edge edges[] = {{"bottom", CBRS_ALIGN_BOTTOM}, {"left", CBRS_ALIGN_LEFT}, {"right", CBRS_ALIGN_RIGHT}};
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.pszName);
        ASSERT_EQ(m_pBar->GetParentDockBar(), dock_test::DockBar(m_pFrame, CBRS_ALIGN_TOP));
        const CPoint ptEnd = edge.dwAlign == CBRS_ALIGN_BOTTOM ? CPoint(rectClient.CenterPoint().x, rectClient.bottom - 4)
                             : edge.dwAlign == CBRS_ALIGN_LEFT ? CPoint(rectClient.left + 4, rectClient.CenterPoint().y)
                                                               : CPoint(rectClient.right - 4, rectClient.CenterPoint().y);
        DragOnInputThread(GripperPoint(m_pBar), ptEnd, 16, 800);  // rests past the hover delay
        EXPECT_FALSE(m_pBar->IsFloating());
        EXPECT_EQ(m_pBar->GetParentDockBar(), dock_test::DockBar(m_pFrame, edge.dwAlign));
        ASSERT_NO_FATAL_FAILURE(ExpectAPlainMoveLeavesTheBar());
        DockBack();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ToolbarDragAcrossTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// A docked bar flicked off its dock by the gripper: the press, a few moves
// far from it and the release, sent in one burst, all queued before the bar
// handles the press. The bar floats where the button went up, as when the
// same gesture is paced. Through SendInput and through the X server.
class ToolbarDragBurstTest : public orvisk_test::InputPathFixture<ToolbarDragTest>
{
protected:
    // The gesture from the gripper (dy below its middle) to ptEnd in nMoves
    // moves, sent at once or paced; answers the bar's floating frame once
    // the drag is over (NULL: it did not float).
    CRAZPMiniFrameWnd* FlickByGripper(int dy, CPoint ptEnd, int nMoves, orvisk_test::Pace pace)
    {
        const CPoint ptGripper = GripperPoint(m_pBar, dy);
        orvisk_test::MoveCursorTo(ptGripper);
        orvisk_test::PumpInput(30);
        orvisk_test::DragOptions options;
        options.nSteps = nMoves;
        if (pace == orvisk_test::Pace::AtOnce) {
            orvisk_test::Drag(ptGripper, ptEnd, options, [](DWORD) {});
            orvisk_test::PumpInput(30);
        } else {
            options.dwStepMs = 30;
            options.dwCaptureThread = ::GetCurrentThreadId();
            options.dwInputThread = ::GetCurrentThreadId();
            DragOnInputThreadWith(ptGripper, ptEnd, options);
        }
        EXPECT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
        return m_pBar->IsFloating() ? m_pBar->GetParentMiniFrame() : NULL;
    }
};

TEST_P(ToolbarDragBurstTest, AGripperFlickInOneBurstFloatsTheBarWhereTheButtonWentUp)
{
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);
    // Into the view, far from every dock bar and inside the pressed frame:
    // through the X server a button event outside it, queued before a
    // window took the mouse, would be dropped.
    const CPoint ptEnd(rectClient.CenterPoint().x + 60, rectClient.CenterPoint().y + 40);
    int nFlick = 0;
    for (const orvisk_test::Pace pace : orvisk_test::kPaces) {
        for (const int nMoves : {1, 2, 5}) {
            SCOPED_TRACE(::testing::Message() << orvisk_test::PaceName(pace) << ", " << nMoves << " moves");
            ASSERT_EQ(m_pBar->GetParentDockBar(), dock_test::DockBar(m_pFrame, CBRS_ALIGN_TOP));
            // Each press 10 pixels from the one before: two make no double click.
            CRAZPMiniFrameWnd* pMiniFrame = FlickByGripper(nFlick++ % 2 == 0 ? -5 : 5, ptEnd, nMoves, pace);
            ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
            EXPECT_TRUE(dock_test::WindowRect(pMiniFrame).PtInRect(ptEnd))
                << "frame at " << dock_test::WindowRect(pMiniFrame).left << "," << dock_test::WindowRect(pMiniFrame).top;
            EXPECT_FALSE(pMiniFrame->IsCaptured());
            ASSERT_NO_FATAL_FAILURE(ExpectAPlainMoveLeavesTheBar());
            DockBack();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ToolbarDragBurstTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// Out of the frame on each side, from the gripper of a bar in the top
// dock bar.
struct OutCase
{
    const char* pszName;
    int dx, dy;  // the end point: the gripper moved this far
};

class ToolbarDragOutTest : public ToolbarDragTest, public ::testing::WithParamInterface<OutCase>
{
};

TEST_P(ToolbarDragOutTest, GripperDragOutOfTheFrameFloatsTheBar)
{
    const OutCase& c = GetParam();
    const CPoint ptGripper = GripperPoint(m_pBar);
    DragOnInputThread(ptGripper, ptGripper + CSize(c.dx, c.dy), 12);
    EXPECT_TRUE(m_pBar->IsFloating());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// At a user's speed, again and again: the release races the float. Each
// press is 10 pixels away from the one before, so that two presses make no
// double click.
TEST_P(ToolbarDragOutTest, AGripperDragOutAtAUsersSpeedEndsWithTheRelease)
{
    const OutCase& c = GetParam();
    for (int i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(m_pBar->IsDocked());
        const CPoint ptGripper = GripperPoint(m_pBar, i % 2 == 0 ? -5 : 5);
        FastDragOnInputThread(ptGripper, ptGripper + CSize(c.dx, c.dy));
        EXPECT_TRUE(m_pBar->IsFloating());
        ASSERT_NO_FATAL_FAILURE(ExpectAPlainMoveLeavesTheBar());
        DockBack();
    }
}

// The release comes in the middle of the float, after the docked bar let
// the mouse go and before its new frame takes it (out of the frame it goes
// to the desktop then): the drag ends all the same.
TEST_P(ToolbarDragOutTest, AReleaseInTheMiddleOfTheFloatEndsTheDrag)
{
    const OutCase& c = GetParam();
    const CPoint ptGripper = GripperPoint(m_pBar);
    m_pBar->m_releaseOn = CReleasingToolBar::kOnFloat;
    FastDragOnInputThread(ptGripper, ptGripper + CSize(c.dx, c.dy), false);
    EXPECT_EQ(m_pBar->m_releaseOn, CReleasingToolBar::kNever);
    EXPECT_TRUE(m_pBar->IsFloating());
    ExpectAPlainMoveLeavesTheBar();
}

// The frame spans (100, 80) to (740, 560); the bar's gripper lies near its
// top left corner.
INSTANTIATE_TEST_SUITE_P(Sides, ToolbarDragOutTest,
                         ::testing::Values(OutCase{"Right", 700, 0}, OutCase{"Left", -80, 0},
                                           OutCase{"Above", 0, -70}, OutCase{"Below", 0, 520},
                                           OutCase{"IntoTheView", 200, 200}),
                         [](const ::testing::TestParamInfo<OutCase>& info) { return std::string(info.param.pszName); });

// A frame with a caption, as an application has, made active as the
// demo's is (not topmost).
class ToolbarDragCaptionFrameTest : public ToolbarDragTest
{
protected:
    void SetUp() override
    {
        m_pFrame = new CRecordingFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Toolbar host"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(100, 80, 740, 560)));
        m_pFrame->m_pView = new dock_test::CColorView(dock_test::kViewColor);
        m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->RecalcLayout();
        m_pFrame->SetForegroundWindow();
        AddBars();
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return ::GetActiveWindow() == m_pFrame->GetSafeHwnd(); }, 10000));
    }
    // Three drags of the floating bar's frame from the point pressAt()
    // gives, 40 right and 30 down, slow or at a user's speed: each moves the
    // frame by as much, leaves it shown and the host frame active, and
    // ends with no window holding the mouse.
    template <class PressAt>
    void ExpectEveryDragMovesTheFrame(PressAt pressAt, bool bFast)
    {
        CRAZPMiniFrameWnd* pMiniFrame = FloatOutByGripper();
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        ASSERT_EQ(::GetCapture(), (HWND)NULL);
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(i);
            const CRect rectBefore = dock_test::WindowRect(pMiniFrame);
            const CPoint pt = pressAt(pMiniFrame);
            if (bFast)
                FastDragOnInputThread(pt, pt + CSize(40, 30));
            else
                DragOnInputThread(pt, pt + CSize(40, 30), 6);
            ASSERT_TRUE(::IsWindow(pMiniFrame->GetSafeHwnd()));
            EXPECT_TRUE(pMiniFrame->IsWindowVisible());
            EXPECT_EQ(::GetActiveWindow(), m_pFrame->GetSafeHwnd());
            EXPECT_EQ(dock_test::WindowRect(pMiniFrame), rectBefore + CPoint(40, 30));
            EXPECT_EQ(::GetCapture(), (HWND)NULL);
        }
    }
    // The middle of the bar's first separator on the screen.
    CPoint SeparatorPoint()
    {
        for (int i = 0; i < m_pBar->GetCount(); i++) {
            if (m_pBar->GetButton(i)->m_nStyle & TBBS_SEPARATOR) {
                CPoint pt = m_pBar->GetButton(i)->m_rect.CenterPoint();
                m_pBar->ClientToScreen(&pt);
                return pt;
            }
        }
        ADD_FAILURE() << "no separator";
        return CPoint(0, 0);
    }
};

TEST_F(ToolbarDragCaptionFrameTest, EveryCaptionDragOfABarJustFloatedMovesItsFrame)
{
    ExpectEveryDragMovesTheFrame([](CRAZPMiniFrameWnd* pMiniFrame) { return dock_test::CaptionPoint(pMiniFrame); },
                                 false);
}

TEST_F(ToolbarDragCaptionFrameTest, EveryCaptionDragAtAUsersSpeedMovesItsFrame)
{
    ExpectEveryDragMovesTheFrame([](CRAZPMiniFrameWnd* pMiniFrame) { return dock_test::CaptionPoint(pMiniFrame); },
                                 true);
}

TEST_F(ToolbarDragCaptionFrameTest, EveryDragOfAFloatingBarByItsSeparatorMovesItsFrame)
{
    ExpectEveryDragMovesTheFrame([&](CRAZPMiniFrameWnd*) { return SeparatorPoint(); }, false);
}

TEST_F(ToolbarDragCaptionFrameTest, EveryDragOfAFloatingBarByItsSeparatorAtAUsersSpeedMovesItsFrame)
{
    ExpectEveryDragMovesTheFrame([&](CRAZPMiniFrameWnd*) { return SeparatorPoint(); }, true);
}

// The frame dragged by its caption onto the host's right dock bar and let go
// there at once, before the hover delay: the bar stays floating in its
// frame, also once the delay has passed, and nothing holds the mouse.
TEST_F(ToolbarDragCaptionFrameTest, AFrameLetGoOverADockBarBeforeTheHoverDelayStaysFloating)
{
    CRAZPMiniFrameWnd* pMiniFrame = FloatOutByGripper();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);
    const CPoint ptEdge(rectClient.right - 2, rectClient.CenterPoint().y);
    FastDragOnInputThread(dock_test::CaptionPoint(pMiniFrame), ptEdge);
    EXPECT_TRUE(m_pBar->IsFloating());
    // A dock would come with the hover's timer after the release.
    EXPECT_FALSE(orvisk_test::PumpUntil([&] { return !m_pBar->IsFloating(); },
                                        3 * (DWORD)CRAZPDockManager::s_nDockBarHoverDelay));
    ASSERT_TRUE(::IsWindow(pMiniFrame->GetSafeHwnd()));
    EXPECT_EQ(m_pBar->GetParentMiniFrame(), pMiniFrame);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

}  // namespace ORVISK_TEST_FILE
