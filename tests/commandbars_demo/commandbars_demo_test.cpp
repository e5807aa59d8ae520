// The command bars demo's main frame (the one the demo program shows)
// driven with the real mouse as a user drives it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockManager.h"
#include "RAZPFrameWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarEditBoxButton.h"
#include "commandbars_demo_frame.h"
#include "dock_test_host.h"
#include "input_helpers.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace commandbars_demo;
using orvisk_test::PumpMessages;

class CommandBarsDemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvisk_test::ParkCursor();
        ASSERT_TRUE(CreateDemoFrame(m_bars));
        orvisk_test::Activate(m_bars.pFrame->GetSafeHwnd());
        PumpMessages(100);
        m_pTop = dock_test::DockBar(m_bars.pFrame, CBRS_ALIGN_TOP);
        ASSERT_NE(m_pTop, (CRAZPDockBar*)NULL);
    }
    void TearDown() override
    {
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(20);
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        if (m_bars.pFrame != NULL && ::IsWindow(m_bars.pFrame->GetSafeHwnd()))
            m_bars.pFrame->DestroyWindow();
        PumpMessages(50);
    }
    // The index of the top dock bar's row that holds the bar, -1 when none.
    int RowOf(CRAZPControlBar* pBar) const
    {
        CRAZPDockBarRow* pRow = m_pTop->FindRowOfBar(pBar);
        return pRow != NULL ? m_pTop->GetRowIndex(pRow) : -1;
    }
    // Drags with the real mouse on a thread of its own while this thread
    // pumps.
    static void DragOnInputThread(CPoint ptFrom, CPoint ptTo, orvisk_test::DragOptions options)
    {
        options.dwCaptureThread = ::GetCurrentThreadId();
        orvisk_test::WhileInputThread([&] { orvisk_test::Drag(ptFrom, ptTo, options, ::Sleep); },
                                      [] { orvisk_test::DispatchPending(); });
        PumpMessages(30);
    }
    CDemoFrameBars m_bars;
    CRAZPDockBar* m_pTop = NULL;
};

// The frame narrowed until the Controls bar's edit box no longer fits: the
// box leaves the bar (its edit window hides) and the chevron's popup, opened
// with the mouse, offers it as an item named after its command ("Find").
TEST_F(CommandBarsDemoTest, AnEditBoxTheNarrowedFrameHidesIsAnItemOfTheChevronsPopup)
{
    CRAZPToolBar* pControls = m_bars.pControls;
    CRAZPToolbarEditBoxButton* pEdit = NULL;
    for (int i = 0; i < pControls->GetCount() && pEdit == NULL; i++)
        pEdit = DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, pControls->GetButton(i));
    ASSERT_NE(pEdit, (CRAZPToolbarEditBoxButton*)NULL);
    ASSERT_TRUE(::IsWindowVisible(pEdit->GetHwnd()));

    const CRect rectFrame = dock_test::WindowRect(m_bars.pFrame);
    m_bars.pFrame->SetWindowPos(NULL, 0, 0, 220, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_bars.pFrame->RecalcLayout();
    PumpMessages(50);
    ASSERT_TRUE(pEdit->IsHidden());
    EXPECT_FALSE(::IsWindowVisible(pEdit->GetHwnd()));
    CCustomizeButton* pChevron = pControls->GetCustomizeButton();
    ASSERT_NE(pChevron, (CCustomizeButton*)NULL);
    ASSERT_NE(pChevron->m_lstInvisibleButtons.Find(pEdit), (POSITION)NULL);

    CRect rectChevron = pChevron->m_rect;
    pControls->ClientToScreen(rectChevron);
    orvisk_test::MoveCursorTo(rectChevron.CenterPoint());
    orvisk_test::ClickHere();
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }, 5000));
    CRAZPPopupMenuBar* pPopupBar = pChevron->GetPopupMenu()->GetMenuBar();
    CRAZPToolbarButton* pItem = NULL;
    for (int i = 0; i < pPopupBar->GetCount() && pItem == NULL; i++)
        if (pPopupBar->GetButton(i)->m_nID == kCmdFind)
            pItem = pPopupBar->GetButton(i);
    ASSERT_NE(pItem, (CRAZPToolbarButton*)NULL);
    EXPECT_EQ(pItem->m_strText, CString(_T("Find")));
    EXPECT_FALSE(pItem->m_rect.IsRectEmpty());
    pChevron->OnCancelMode();
    PumpMessages(30);
}

// How the cursor goes on once the bar docked back into the row: a move and
// a number of steps to make it in.
struct GoOnCase
{
    const char* pszName;
    int nApproachSteps;  // from the floating frame's caption to the row
    CSize sizeOn;        // from the point where it docked
    int nOnSteps;
    bool bInRow;         // the cursor ends on the row it docked into
};

class DemoRedockTest : public CommandBarsDemoTest, public ::testing::WithParamInterface<GoOnCase>
{
};

// Standard, in the row under the menu bar's, dragged out of the frame by its
// gripper floats; its frame's caption dragged back onto the Controls row
// (now the row under the menu bar's) and held there past the hover delay
// docks it into that row, near its lower edge. The drag goes on until the
// release: a cursor that stays on the row leaves the bar in the row beside
// Controls; one that goes on a whole row up, into the menu bar's row, takes
// it out of that row. Either way the menu bar's row stays first.
TEST_P(DemoRedockTest, AToolbarDockedBackOntoTheControlsRowKeepsTheMenuBarsRowFirst)
{
    const GoOnCase& c = GetParam();
    CRAZPToolBar* pStandard = m_bars.pStandard;
    CRAZPToolBar* pControls = m_bars.pControls;
    ASSERT_EQ(RowOf(m_bars.pMenuBar), 0);
    ASSERT_EQ(RowOf(pStandard), 1);
    ASSERT_EQ(RowOf(pControls), 2);

    // Out by the gripper to the right of the frame, at the Controls row's
    // height.
    const CRect rectFrame = dock_test::WindowRect(m_bars.pFrame);
    CRect rectWnd, rectClient;
    pStandard->GetWindowRect(rectWnd);
    pStandard->GetClientRect(rectClient);
    pStandard->ClientToScreen(rectClient);
    const CPoint ptGripper((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y);
    orvisk_test::DragOptions out;
    out.nSteps = 12;
    DragOnInputThread(ptGripper, CPoint(rectFrame.right + 80, dock_test::WindowRect(pControls).CenterPoint().y),
                      out);
    CRAZPMiniFrameWnd* pMiniFrame = pStandard->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_EQ(RowOf(pControls), 1);

    // Back by the caption onto the lower part of the Controls row, resting
    // there past the hover delay; the button stays down.
    const CRect rectControls = dock_test::WindowRect(pControls);
    const CPoint ptOnRow(rectControls.left + 40, rectControls.bottom - 5);
    orvisk_test::DragOptions back;
    back.nSteps = c.nApproachSteps;
    back.dwHoldMs = 800;
    back.bRelease = false;
    DragOnInputThread(dock_test::CaptionPoint(pMiniFrame), ptOnRow, back);
    // The hover timer docks it (on a busy machine, after the hold).
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pStandard->IsFloating(); }, 10000));
    ASSERT_EQ(RowOf(pStandard), RowOf(pControls));

    // On, then the release.
    orvisk_test::DragOptions on;
    on.bPress = false;
    on.nSteps = c.nOnSteps;
    on.dwStepMs = 20;
    DragOnInputThread(ptOnRow, ptOnRow + c.sizeOn, on);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_FALSE(pStandard->IsFloating());
    EXPECT_EQ(RowOf(m_bars.pMenuBar), 0);
    EXPECT_GE(RowOf(pControls), 1);
    EXPECT_GE(RowOf(pStandard), 1);
    if (c.bInRow) {
        EXPECT_EQ(RowOf(pControls), 1);
        EXPECT_EQ(RowOf(pStandard), 1);
    }
    EXPECT_TRUE(m_pTop->IsSane());
}

// The row is 25 pixels high; the bar docked 5 pixels above its lower edge.
INSTANTIATE_TEST_SUITE_P(
    Gestures, DemoRedockTest,
    ::testing::Values(GoOnCase{"OnAlongTheRowInSteps", 12, CSize(10, 0), 4, true},
                      GoOnCase{"UpInTheRowInOneQuickMove", 12, CSize(5, -13), 1, true},
                      GoOnCase{"UpInTheRowAfterAQuickApproach", 1, CSize(5, -13), 1, true},
                      GoOnCase{"UpInTheRowInSteps", 12, CSize(0, -13), 4, true},
                      GoOnCase{"IntoTheMenuBarsRowInOneQuickMove", 12, CSize(5, -26), 1, false}),
    [](const ::testing::TestParamInfo<GoOnCase>& info) { return std::string(info.param.pszName); });

}  // namespace
