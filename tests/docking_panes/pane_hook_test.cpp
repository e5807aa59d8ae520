// The hooks a bar runs on itself around a move (before floating, before and
// after its parent changes, once floated, as it leaves its floating frame,
// before it gives up its length in its row, before and after docking),
// overridden by a bar that destroys itself there: a pane and a fixed-size bar
// on pages that become inaccessible when deleted, floated and docked by the
// program and by the mouse (on both input paths where the mouse floats it).
// The bar goes, its empty floating frame with it, and nothing reads it
// afterwards. The heap variant runs these under the checking heap.
#include "pane_test_host.h"

#include "RAZPMultiMiniFrameWnd.h"
#include "poisoned_delete.h"
#include "x_input.h"

namespace ORVISK_TEST_FILE {

using namespace pane_test;
using orvisk_test::InputPath;

enum class Hook
{
    None,
    BeforeFloat,
    BeforeChangeParent,
    AfterChangeParent,
    BeforeDock,
    AfterDock,
    Floated,
    RemoveFromMiniFrame,
    BeforeStretch,
};

const char* const kHookNames[] = {"none",         "OnBeforeFloat", "OnBeforeChangeParent", "OnAfterChangeParent",
                                   "OnBeforeDock", "OnAfterDock",   "OnFloated",           "OnRemoveFromMiniFrame",
                                   "OnBeforeStretch"};

// Bars destroyed by a hook so far.
int g_nDestroyedInHook = 0;

// A bar that destroys itself in the hook it is told of (once).
template <class BASE>
class CHooked : public BASE
{
public:
    using BASE::BASE;
    BOOL OnBeforeFloat(CRect& rect, int nMethod) override
    {
        if (GoesIn(Hook::BeforeFloat))
            return TRUE;
        return BASE::OnBeforeFloat(rect, nMethod);
    }
    void OnBeforeChangeParent(CWnd* pNewParent, BOOL bDelay) override
    {
        if (!GoesIn(Hook::BeforeChangeParent))
            BASE::OnBeforeChangeParent(pNewParent, bDelay);
    }
    void OnAfterChangeParent(CWnd* pOldParent) override
    {
        if (!GoesIn(Hook::AfterChangeParent))
            BASE::OnAfterChangeParent(pOldParent);
    }
    BOOL OnBeforeDock(CRAZPBaseControlBar** ppDockBar, LPCRECT lpRect, int nMethod) override
    {
        if (GoesIn(Hook::BeforeDock))
            return TRUE;
        return BASE::OnBeforeDock(ppDockBar, lpRect, nMethod);
    }
    void OnAfterDock(CRAZPBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override
    {
        if (!GoesIn(Hook::AfterDock))
            BASE::OnAfterDock(pBar, lpRect, nMethod);
    }
    void OnFloated() override
    {
        if (!GoesIn(Hook::Floated))
            BASE::OnFloated();
    }
    void OnRemoveFromMiniFrame(CRAZPMiniFrameWnd* pMiniFrame) override
    {
        if (!GoesIn(Hook::RemoveFromMiniFrame))
            BASE::OnRemoveFromMiniFrame(pMiniFrame);
    }
    void OnBeforeStretch(int& nLength) override
    {
        if (!GoesIn(Hook::BeforeStretch))
            BASE::OnBeforeStretch(nLength);
    }
    Hook m_goesIn = Hook::None;

private:
    // Nothing of the bar is read after its window is destroyed.
    bool GoesIn(Hook hook)
    {
        if (hook != m_goesIn)
            return false;
        m_goesIn = Hook::None;
        g_nDestroyedInHook++;
        this->DestroyWindow();
        return true;
    }
};
using CHookPane = orvisk_test::GuardedOnDelete<CHooked<CTestPane>>;
using CHookBar = orvisk_test::GuardedOnDelete<CHooked<CTestBar>>;

// The floating frames of a frame that are still shown.
int VisibleMiniFrames()
{
    int nFrames = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
            if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)) && ::IsWindowVisible(hwnd))
                (*(int*)lParam)++;
            return TRUE;
        },
        (LPARAM)&nFrames);
    return nFrames;
}

// Where the bar stands when the move starts, and what moves it.
enum class Move
{
    FloatByProgram,         // docked; FloatControlBar
    DockByProgram,          // floating; the dock manager's DockControlBar
    DoubleClickDocked,      // docked; a double click on its caption (the bar's body for a fixed bar)
    DoubleClickFloating,    // floating; a double click on the floating frame's caption
    DragFloatingToAnEdge,   // floating; its frame dragged to the frame's right edge
    DragDockedOut,          // docked; dragged by its caption out into the view
};

const char* const kMoveNames[] = {"FloatByProgram",      "DockByProgram",        "DoubleClickDocked",
                                   "DoubleClickFloating", "DragFloatingToAnEdge", "DragDockedOut"};

struct HookCase
{
    bool bPane;  // a docking pane, else a fixed-size bar
    Move move;
    Hook hook;
};

std::string CaseName(const ::testing::TestParamInfo<HookCase>& info)
{
    return std::string(info.param.bPane ? "Pane" : "Bar") + kMoveNames[(int)info.param.move] + "In" +
           kHookNames[(int)info.param.hook];
}

// Every hook each move runs on the bar.
const HookCase kHookCases[] = {
    {true, Move::FloatByProgram, Hook::BeforeFloat},
    {true, Move::FloatByProgram, Hook::BeforeChangeParent},
    {true, Move::FloatByProgram, Hook::AfterChangeParent},
    {true, Move::DockByProgram, Hook::BeforeChangeParent},
    {true, Move::DockByProgram, Hook::AfterChangeParent},
    {true, Move::DockByProgram, Hook::AfterDock},
    {true, Move::DoubleClickDocked, Hook::BeforeFloat},
    {true, Move::DoubleClickDocked, Hook::BeforeChangeParent},
    {true, Move::DoubleClickDocked, Hook::AfterChangeParent},
    {true, Move::DoubleClickFloating, Hook::BeforeDock},
    {true, Move::DoubleClickFloating, Hook::BeforeChangeParent},
    {true, Move::DoubleClickFloating, Hook::AfterChangeParent},
    {true, Move::DoubleClickFloating, Hook::AfterDock},
    {true, Move::DragFloatingToAnEdge, Hook::BeforeChangeParent},
    {true, Move::DragFloatingToAnEdge, Hook::AfterChangeParent},
    {true, Move::DragFloatingToAnEdge, Hook::AfterDock},
    {true, Move::DragDockedOut, Hook::BeforeFloat},
    {true, Move::DragDockedOut, Hook::BeforeChangeParent},
    {true, Move::DragDockedOut, Hook::AfterChangeParent},
    {true, Move::FloatByProgram, Hook::Floated},
    {true, Move::DoubleClickDocked, Hook::Floated},
    {true, Move::DockByProgram, Hook::RemoveFromMiniFrame},
    {true, Move::DoubleClickFloating, Hook::RemoveFromMiniFrame},
    {true, Move::DragFloatingToAnEdge, Hook::RemoveFromMiniFrame},
    {false, Move::FloatByProgram, Hook::BeforeFloat},
    {false, Move::FloatByProgram, Hook::BeforeChangeParent},
    {false, Move::FloatByProgram, Hook::AfterChangeParent},
    {false, Move::DockByProgram, Hook::BeforeDock},
    {false, Move::DockByProgram, Hook::BeforeChangeParent},
    {false, Move::DockByProgram, Hook::AfterChangeParent},
    {false, Move::DockByProgram, Hook::AfterDock},
    {false, Move::DoubleClickDocked, Hook::BeforeFloat},
    {false, Move::DoubleClickDocked, Hook::BeforeChangeParent},
    {false, Move::DoubleClickDocked, Hook::AfterChangeParent},
    {false, Move::DoubleClickFloating, Hook::BeforeDock},
    {false, Move::DoubleClickFloating, Hook::BeforeChangeParent},
    {false, Move::DoubleClickFloating, Hook::AfterChangeParent},
    {false, Move::DoubleClickFloating, Hook::AfterDock},
    {false, Move::FloatByProgram, Hook::Floated},
    {false, Move::DoubleClickDocked, Hook::Floated},
    {false, Move::DockByProgram, Hook::RemoveFromMiniFrame},
    {false, Move::DoubleClickFloating, Hook::RemoveFromMiniFrame},
    {false, Move::FloatByProgram, Hook::BeforeStretch},
    {false, Move::DoubleClickDocked, Hook::BeforeStretch},
};

// A host frame with the bar of a case docked in it, and the moves of the
// cases made on it.
class HookHostTest : public PaneHostTest
{
protected:
    void SetUp() override
    {
        g_nDestroyedInHook = 0;
        orvisk_test::ParkCursor();
        Host(CRect(60, 40, 860, 620));
    }
    // The bar of the case, docked (a pane at the left, a bar at the top).
    CRAZPControlBar* DockedBar(bool bPane)
    {
        if (bPane)
        {
            CHookPane* pPane = new CHookPane;
            if (CreatePane(m_pFrame, 801, CSize(180, 220), TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                           pPane) == NULL ||
                !pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE))
                return NULL;
            PumpMessages(30);
            return pPane;
        }
        CHookBar* pBar = new CHookBar(CSize(160, 28), RGB(200, 90, 60));
        if (CreateBar(m_pFrame, 802, CSize(160, 28), RGB(200, 90, 60), RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE,
                      RAZP_DOCK_MODE_IMMEDIATE, pBar) == NULL ||
            !m_pFrame->GetDockManager()->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP))
            return NULL;
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        return pBar;
    }
    static void Arm(CRAZPControlBar* pBar, bool bPane, Hook hook)
    {
        if (bPane)
            static_cast<CHookPane*>(pBar)->m_goesIn = hook;
        else
            static_cast<CHookBar*>(pBar)->m_goesIn = hook;
    }
    static CPoint BarCaptionPoint(CRAZPControlBar* pBar, bool bPane)
    {
        if (bPane)
            return PaneCaptionPoint(static_cast<CRAZPDockingControlBar*>(pBar), 30);
        return WindowRect(pBar).CenterPoint();
    }
    // Makes the move on the bar, armed to destroy itself in the hook, and
    // checks that it went with nothing read afterwards.
    void MoveAndCheck(bool bPane, Move move, Hook hook)
    {
        CRAZPControlBar* pBar = DockedBar(bPane);
        ASSERT_NE(pBar, (CRAZPControlBar*)NULL);
        const HWND hwndBar = pBar->GetSafeHwnd();
        const bool bFromFloating =
            move == Move::DockByProgram || move == Move::DoubleClickFloating || move == Move::DragFloatingToAnEdge;
        CRAZPMiniFrameWnd* pMiniFrame = NULL;
        if (bFromFloating)
        {
            ASSERT_TRUE(pBar->FloatControlBar(CRect(420, 240, 600, 420), RAZP_DM_UNKNOWN, TRUE));
            PumpMessages(40);
            pMiniFrame = pBar->GetParentMiniFrame(TRUE);
            ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
            orvisk_test::Activate(pMiniFrame->GetSafeHwnd());
        }
        // Input points are taken before the hook may act.
        const CPoint ptCaption = bFromFloating ? CaptionPoint(pMiniFrame, 30) : BarCaptionPoint(pBar, bPane);
        const CRect rectClient = ClientAreaOnScreen(m_pFrame);
        const CPoint ptEdge(rectClient.right - 5, rectClient.CenterPoint().y);
        const orvisk_test::FaultCounter faults;
        Arm(pBar, bPane, hook);
        switch (move)
        {
        case Move::FloatByProgram:
            EXPECT_FALSE(pBar->FloatControlBar(CRect(420, 240, 600, 420), RAZP_DM_UNKNOWN, TRUE));
            break;
        case Move::DockByProgram:
            EXPECT_FALSE(
                m_pFrame->GetDockManager()->DockControlBar(pBar, bPane ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP));
            break;
        case Move::DoubleClickDocked:
        case Move::DoubleClickFloating:
            DoubleClick(ptCaption);
            break;
        case Move::DragFloatingToAnEdge:
            PressLeft(ptCaption);
            MoveInSteps(ptCaption, ptEdge, 10, 10);
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return g_nDestroyedInHook > 0; }, 3000));
            ReleaseLeft();
            break;
        case Move::DragDockedOut:
            PressLeft(ptCaption);
            MoveInSteps(ptCaption, ptCaption + CPoint(260, 120), 8, 10);
            ReleaseLeft();
            break;
        }
        orvisk_test::PumpUntil([&] { return g_nDestroyedInHook > 0; }, 3000);
        PumpMessages(60);
        EXPECT_EQ(g_nDestroyedInHook, 1) << "the move did not reach the hook";
        EXPECT_FALSE(::IsWindow(hwndBar));
        EXPECT_EQ(faults.Faults(), 0);
        EXPECT_EQ(VisibleMiniFrames(), 0) << "an empty floating frame stayed";
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        ASSERT_TRUE(::IsWindow(m_pFrame->GetSafeHwnd()));
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        EXPECT_EQ(faults.Faults(), 0);
    }
};

class PaneHookTest : public HookHostTest, public ::testing::WithParamInterface<HookCase>
{
};

TEST_P(PaneHookTest, ABarThatDestroysItselfInAHookOfItsMoveIsNeverReadAgain)
{
    const HookCase c = GetParam();
    MoveAndCheck(c.bPane, c.move, c.hook);
}

INSTANTIATE_TEST_SUITE_P(Hooks, PaneHookTest, ::testing::ValuesIn(kHookCases), CaseName);

// A bar that closes itself once floated, floated by the hand: its caption
// double-clicked or dragged out of the dock, through SendInput and through
// the X server (whose pointer grab keeps the drag's moves on the pressed
// window).
struct FloatByHandCase
{
    bool bPane;
    Move move;
    InputPath path;
};

std::string FloatByHandName(const ::testing::TestParamInfo<FloatByHandCase>& info)
{
    return std::string(info.param.bPane ? "Pane" : "Bar") + kMoveNames[(int)info.param.move] +
           orvisk_test::InputPathName(info.param.path);
}

const FloatByHandCase kFloatByHandCases[] = {
    {true, Move::DoubleClickDocked, InputPath::SendInput}, {true, Move::DoubleClickDocked, InputPath::XServer},
    {true, Move::DragDockedOut, InputPath::SendInput},     {true, Move::DragDockedOut, InputPath::XServer},
    {false, Move::DoubleClickDocked, InputPath::XServer},  {false, Move::DragDockedOut, InputPath::SendInput},
    {false, Move::DragDockedOut, InputPath::XServer},
};

class FloatedHookTest : public HookHostTest, public ::testing::WithParamInterface<FloatByHandCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().path == InputPath::XServer && !orvisk_test::XInputAvailable())
            GTEST_SKIP() << "no X input agent";
        HookHostTest::SetUp();
    }
};

TEST_P(FloatedHookTest, ABarThatClosesItselfOnceFloatedByTheHandIsNeverReadAgain)
{
    const FloatByHandCase c = GetParam();
    orvisk_test::ScopedInputPath path(c.path);
    MoveAndCheck(c.bPane, c.move, Hook::Floated);
}

INSTANTIATE_TEST_SUITE_P(Hooks, FloatedHookTest, ::testing::ValuesIn(kFloatByHandCases), FloatByHandName);

// A multi-pane floating frame whose hook, told that a pane shows, closes
// that pane or the frame itself (once).
class CShowHookFrame : public CRAZPMultiMiniFrameWnd
{
    DECLARE_DYNCREATE(CShowHookFrame)

public:
    enum Closes
    {
        Nothing,
        ThePane,
        TheFrame,
    };
    void OnShowControlBar(CRAZPDockingControlBar* pBar, BOOL bShow) override
    {
        const Closes closes = s_closes;
        s_closes = Nothing;
        if (closes == ThePane)
            pBar->DestroyWindow();
        else if (closes == TheFrame)
            DestroyWindow();
        else
            CRAZPMultiMiniFrameWnd::OnShowControlBar(pBar, bShow);
    }
    static Closes s_closes;
};
IMPLEMENT_DYNCREATE(CShowHookFrame, CRAZPMultiMiniFrameWnd)
CShowHookFrame::Closes CShowHookFrame::s_closes = CShowHookFrame::Nothing;

// A pane that floats in such a frame.
class CShowHookPane : public CTestPane
{
public:
    CShowHookPane() { m_pMiniFrameRTC = RUNTIME_CLASS(CShowHookFrame); }
};

// A pane shown again in its floating frame, whose hook closes the pane or
// itself: the pane reads nothing of itself afterwards.
TEST_F(PaneHostTest, APaneClosedByItsFramesShowHookIsNeverReadAgain)
{
    const CShowHookFrame::Closes cases[] = {CShowHookFrame::ThePane, CShowHookFrame::TheFrame};
    Host(CRect(60, 40, 860, 620));
    UINT nID = 830;
    for (const CShowHookFrame::Closes closes : cases)
    {
        CShowHookPane* pPane = new orvisk_test::GuardedOnDelete<CShowHookPane>;
        ASSERT_NE(CreatePane(m_pFrame, nID++, CSize(180, 220), TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                             pPane),
                  (CTestPane*)NULL);
        ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
        ASSERT_TRUE(pPane->FloatControlBar(CRect(420, 240, 600, 420), RAZP_DM_UNKNOWN, TRUE));
        PumpMessages(30);
        CRAZPMultiMiniFrameWnd* pMiniFrame = CRAZPMultiMiniFrameWnd::OfPane(pPane);
        ASSERT_NE(pMiniFrame, (CRAZPMultiMiniFrameWnd*)NULL);
        ASSERT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CShowHookFrame)));
        const HWND hwndPane = pPane->GetSafeHwnd();
        const HWND hwndFrame = pMiniFrame->GetSafeHwnd();
        pPane->ShowControlBar(FALSE, FALSE, FALSE);
        PumpMessages(30);
        const orvisk_test::FaultCounter faults;
        CShowHookFrame::s_closes = closes;
        pPane->ShowControlBar(TRUE, FALSE, TRUE);
        PumpMessages(60);
        EXPECT_EQ(CShowHookFrame::s_closes, CShowHookFrame::Nothing) << "the hook was not called";
        EXPECT_FALSE(::IsWindow(hwndPane));
        EXPECT_EQ(faults.Faults(), 0);
        if (closes == CShowHookFrame::TheFrame)
        {
            EXPECT_FALSE(::IsWindow(hwndFrame));
        }
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        EXPECT_EQ(faults.Faults(), 0);
        if (::IsWindow(hwndFrame))
            ::DestroyWindow(hwndFrame);
        PumpMessages(30);
    }
}

// A pane that never floated, double-clicked on its caption, floats over the
// place where it was docked, not at the frame's corner.
class FirstFloatTest : public PaneHostTest, public ::testing::WithParamInterface<InputPath>
{
protected:
    void SetUp() override
    {
        if (GetParam() == InputPath::XServer && !orvisk_test::XInputAvailable())
            GTEST_SKIP() << "no X input agent";
        orvisk_test::ParkCursor();
        Host(CRect(60, 40, 860, 620));
    }
};

TEST_P(FirstFloatTest, APaneThatNeverFloatedFloatsByADoubleClickWhereItWasDocked)
{
    orvisk_test::ScopedInputPath path(GetParam());
    CTestPane* pPane = Docked(811, CSize(180, 220), CBRS_ALIGN_RIGHT);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CRect rectDocked = WindowRect(pPane);
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    ASSERT_GT(rectDocked.left, rectClient.left + 200);  // docked well away from the frame's corner
    DoubleClick(PaneCaptionPoint(pPane, 40));
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsFloating(); }, 3000));
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const CRect rectFloating = WindowRect(pMiniFrame);
    CRect rectCommon;
    EXPECT_TRUE(rectCommon.IntersectRect(rectFloating, rectDocked))
        << "floating at " << rectFloating.left << "," << rectFloating.top << ", docked at " << rectDocked.left
        << "," << rectDocked.top;
    EXPECT_GT(rectFloating.left, rectClient.left + 100);
}

INSTANTIATE_TEST_SUITE_P(InputPaths, FirstFloatTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         [](const ::testing::TestParamInfo<InputPath>& info) {
                             return std::string(orvisk_test::InputPathName(info.param));
                         });

// A double click on a docked pane's caption floats it even when the mouse
// has gone on over a caption button before the click is handled: the click
// is where the message says, not where the cursor is by then.
TEST_F(PaneHostTest, ACaptionDoubleClickActsWhereItHappenedNotWhereTheMouseWentOn)
{
    Host(CRect(60, 40, 860, 620));
    CTestPane* pPane = Docked(812, CSize(180, 220), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CRect rectClose = ButtonOnScreen(pPane, RAZP_HT_PANE_CLOSE);
    ASSERT_FALSE(rectClose.IsRectEmpty());
    MoveCursor(PaneCaptionPoint(pPane, 30));
    orvisk_test::ClickHere(2);
    orvisk_test::MoveCursorTo(rectClose.CenterPoint());  // before the double click is handled
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsFloating(); }, 3000));
    EXPECT_TRUE(pPane->IsWindowVisible());
}

// Frames closed so far by a pane's move below.
int g_nFramesClosedInMove = 0;

// A pane whose move to its place in its group, armed, closes a window (once).
class CMoveClosingPane : public CTestPane
{
public:
    HDWP MoveWindowRect(const CRect& rect, BOOL bRepaint, HDWP hdwp) override
    {
        const HDWP hdwpResult = CTestPane::MoveWindowRect(rect, bRepaint, hdwp);
        CloseArmedWindow(m_hwndToClose, g_nFramesClosedInMove);
        return hdwpResult;
    }
    HWND m_hwndToClose = NULL;
};

// The frame is laid out smaller: each group's slider lays out its panes, and
// a pane's move closes the frame. The frame's layout stops there: nothing
// of the frame or its dock manager is read afterwards.
TEST(PaneMoveHookTest, APaneClosingTheFrameAsItsGroupIsLaidOutEndsTheFramesLayout)
{
    CGuardedPaneHost* pFrame = CreatePaneHost<CGuardedPaneHost>();
    ASSERT_NE(pFrame, (CGuardedPaneHost*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    CMoveClosingPane* pPane = new CMoveClosingPane;
    ASSERT_NE(CreatePane(pFrame, 701, CSize(150, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE, pPane),
              (CTestPane*)NULL);
    ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    ASSERT_TRUE(CreatePane(pFrame, 702, CSize(150, 160))->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    pFrame->RecalcLayout();
    PumpMessages(30);
    // The frame shrinks without a layout; its own layout follows.
    CRAZPDockManager::s_bLayoutDisabled = TRUE;
    ::SetWindowPos(hwndFrame, NULL, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRAZPDockManager::s_bLayoutDisabled = FALSE;
    pPane->m_hwndToClose = hwndFrame;
    g_nFramesClosedInMove = 0;

    const orvisk_test::FaultCounter faults;
    pFrame->RecalcLayout();
    PumpMessages(30);
    EXPECT_EQ(g_nFramesClosedInMove, 1);
    EXPECT_FALSE(::IsWindow(hwndFrame));
    EXPECT_EQ(faults.Faults(), 0);
}

}  // namespace ORVISK_TEST_FILE
