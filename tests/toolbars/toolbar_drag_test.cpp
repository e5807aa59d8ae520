// Toolbars moved with the real mouse from a second thread: a press on the
// gripper starts the bar's drag, dragged out of the frame the bar floats in a
// mini frame under the cursor, the mini frame dragged over a dock bar docks
// the bar again, and every press on the mini frame's caption moves it.
#include <gtest/gtest.h>
#include "RAZPMiniFrameWnd.h"
#include "input_helpers.h"
#include "toolbar_host.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;
using orvisk_test::PumpMessages;

// Drags with the real mouse on a thread of its own while this thread pumps;
// the cursor rests dwHoldMs at the end before the release.
void DragOnInputThread(CPoint ptFrom, CPoint ptTo, int nSteps = 10, DWORD dwHoldMs = 0)
{
    orvisk_test::DragOptions options;
    options.nSteps = nSteps;
    options.dwHoldMs = dwHoldMs;
    options.dwCaptureThread = ::GetCurrentThreadId();
    options.dwInputThread = ::GetCurrentThreadId();
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::Drag(ptFrom, ptTo, options, [](DWORD ms) { ::Sleep(ms); }); },
        [] { orvisk_test::DispatchPending(); });
    PumpMessages(30);
}

class ToolbarDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateRecordingHost();
        ASSERT_NE(m_pFrame, (CRecordingFrame*)NULL);
        m_pBar = CreateDockedToolBar(m_pFrame, 0xE800);
        ASSERT_NE(m_pBar, (CTestToolBar*)NULL);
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
    // The middle of the bar's gripper on the screen.
    CPoint GripperPoint(CRAZPToolBar* pBar)
    {
        CRect rectWnd, rectClient;
        pBar->GetWindowRect(rectWnd);
        pBar->GetClientRect(rectClient);
        pBar->ClientToScreen(rectClient);
        return CPoint((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y);
    }
    CRecordingFrame* m_pFrame = NULL;
    CTestToolBar* m_pBar = NULL;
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
    const CRect rectMiniBefore = dock_test::WindowRect(pMiniFrame);
    DragOnInputThread(ptCaption, ptOverBottom, 16, 800);  // rests past the hover delay
    if (::IsWindow(pMiniFrame->GetSafeHwnd())) {
        const CRect r = dock_test::WindowRect(pMiniFrame);
        printf("mini before %ld,%ld after %ld,%ld caption %ld,%ld target %ld,%ld\n", rectMiniBefore.left, rectMiniBefore.top, r.left, r.top, ptCaption.x, ptCaption.y, ptOverBottom.x, ptOverBottom.y);
    }
    EXPECT_FALSE(m_pBar->IsFloating());
    EXPECT_EQ(m_pBar->GetParentDockBar(), pBottom);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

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
        m_pBar = CreateDockedToolBar(m_pFrame, 0xE800);
        ASSERT_NE(m_pBar, (CTestToolBar*)NULL);
        m_pOther = CreateDockedToolBar(m_pFrame, 0xE801);
        ASSERT_NE(m_pOther, (CTestToolBar*)NULL);
        m_pFrame->RecalcLayout();
        PumpMessages(200);
    }

    // The bar dragged by its gripper out to the frame's right: its mini
    // frame, or NULL when it did not float.
    CRAZPMiniFrameWnd* FloatOutByGripper()
    {
        CRect rectFrame;
        m_pFrame->GetWindowRect(rectFrame);
        DragOnInputThread(GripperPoint(m_pBar), CPoint(rectFrame.right + 60, rectFrame.top + 200));
        return m_pBar->IsFloating() ? m_pBar->GetParentMiniFrame() : NULL;
    }
};

TEST_F(ToolbarDragCaptionFrameTest, EveryCaptionDragOfABarJustFloatedMovesItsFrame)
{
    CRAZPMiniFrameWnd* pMiniFrame = FloatOutByGripper();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    for (int i = 0; i < 3; i++) {
        const CRect rectBefore = dock_test::WindowRect(pMiniFrame);
        const CPoint ptCaption = dock_test::CaptionPoint(pMiniFrame);
        DragOnInputThread(ptCaption, ptCaption + CSize(40, 30), 6);
        EXPECT_EQ(dock_test::WindowRect(pMiniFrame), rectBefore + CPoint(40, 30)) << "drag " << i;
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
    }
}

TEST_F(ToolbarDragCaptionFrameTest, EveryDragOfAFloatingBarByItsSeparatorMovesItsFrame)
{
    CRAZPMiniFrameWnd* pMiniFrame = FloatOutByGripper();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    int iSeparator = -1;
    for (int i = 0; i < m_pBar->GetCount() && iSeparator < 0; i++)
        if (m_pBar->GetButton(i)->m_nStyle & TBBS_SEPARATOR)
            iSeparator = i;
    ASSERT_GE(iSeparator, 0);
    for (int i = 0; i < 3; i++) {
        const CRect rectBefore = dock_test::WindowRect(pMiniFrame);
        CPoint pt = m_pBar->GetButton(iSeparator)->m_rect.CenterPoint();
        m_pBar->ClientToScreen(&pt);
        DragOnInputThread(pt, pt + CSize(40, 30), 6);
        ASSERT_TRUE(::IsWindow(pMiniFrame->GetSafeHwnd()));
        EXPECT_TRUE(pMiniFrame->IsWindowVisible()) << "drag " << i;
        EXPECT_EQ(::GetActiveWindow(), m_pFrame->GetSafeHwnd()) << "drag " << i;
        EXPECT_EQ(dock_test::WindowRect(pMiniFrame), rectBefore + CPoint(40, 30)) << "drag " << i;
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
    }
}

}  // namespace ORVISK_TEST_FILE
