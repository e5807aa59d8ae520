// A pane closed by its caption buttons while a handler deletes it: the
// frame's close hook, the close message's handler, an OnPressCloseButton or
// OnPressCaptionButton override; and the other commands and notices a user
// sends with the mouse whose handler deletes the sender (a tabbed bar's close
// button, a tab's activation, a floating frame's close button, the docking
// menu's command). Panes here poison their memory when deleted; the heap
// variant runs these under the checking heap.
#include "pane_test_host.h"

#include "RAZPBaseTabWnd.h"
#include "RAZPContextMenuManager.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPTabbedControlBar.h"
#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace pane_test;

// Who deletes the pane when its button is clicked.
enum class Closer
{
    FrameHookKeeping,    // the frame's close hook, answering TRUE (go on closing)
    FrameHookRefusing,   // the frame's close hook, answering FALSE
    CloseMessage,        // the frame's RAZM_ON_PRESS_CLOSE_BUTTON handler
    CloseOverride,       // the pane's OnPressCloseButton
    CaptionButtonHook,   // the pane's OnPressCaptionButton, for a button of its own
};

const UINT kOwnButton = 30;

// A self-deleting pane that closes itself from its hooks when told to, with
// one button of its own.
class CClosingPane : public CTestPane
{
public:
    void SetCaptionButtons() override
    {
        CTestPane::SetCaptionButtons();
        m_arrButtons.Add(new CRAZPCaptionButton(kOwnButton, FALSE));
    }
    void OnPressCloseButton() override
    {
        if (m_closer == Closer::CloseOverride)
            DestroyWindow();
        else
            CTestPane::OnPressCloseButton();
    }
    void OnPressCaptionButton(UINT nHit) override
    {
        if (m_closer == Closer::CaptionButtonHook && nHit == kOwnButton)
            DestroyWindow();
    }
    // The docking menu's command hook closes the pane when told to.
    BOOL OnDockingMenuCommand(UINT) override
    {
        if (m_bCloseOnMenuCommand)
            DestroyWindow();
        return TRUE;
    }
    Closer m_closer = Closer::CloseMessage;
    bool m_bCloseOnMenuCommand = false;
};
using CPoisonedClosingPane = orvisk_test::KeptPoisonedOnDelete<CClosingPane>;
// One whose pages become inaccessible when it is deleted.
using CGuardedClosingPane = orvisk_test::GuardedOnDelete<CClosingPane>;

// A floating frame of several panes that poisons its memory when deleted.
class CPoisonedMultiFrame : public orvisk_test::PoisonedOnDelete<CRAZPMultiMiniFrameWnd>
{
    DECLARE_DYNCREATE(CPoisonedMultiFrame)
};
IMPLEMENT_DYNCREATE(CPoisonedMultiFrame, CRAZPMultiMiniFrameWnd)

// A tabbed bar whose pages become inaccessible when it is deleted.
class CGuardedTabbedBar : public orvisk_test::GuardedOnDelete<CRAZPTabbedControlBar>
{
    DECLARE_DYNCREATE(CGuardedTabbedBar)
};
IMPLEMENT_DYNCREATE(CGuardedTabbedBar, CRAZPTabbedControlBar)

class PaneCloseTest : public PaneHostTest
{
protected:
    void TearDown() override
    {
        PaneHostTest::TearDown();
        EXPECT_TRUE(CPoisonedClosingPane::KeptIntact()) << "a deleted pane was written to";
        CPoisonedClosingPane::FreeKept();
    }
    // A poisoned pane docked on the left, and one made its tab.
    CPoisonedClosingPane* PoisonedPane(UINT nID, DWORD dwAlignment = CBRS_ALIGN_LEFT)
    {
        CPoisonedClosingPane* pPane = new CPoisonedClosingPane;
        if (CreatePane(m_pFrame, nID, CSize(220, 200), TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                       pPane) != pPane)
            return NULL;
        if (dwAlignment != 0)
        {
            EXPECT_TRUE(pPane->DockPaneTo(dwAlignment, NULL, 1, NULL, -1, FALSE));
        }
        PumpMessages(30);
        return pPane;
    }
    CRAZPBaseTabbedBar* PoisonedTabs(UINT nID, CPoisonedClosingPane*& pFirst, CPoisonedClosingPane*& pSecond)
    {
        pFirst = PoisonedPane(nID);
        pSecond = PoisonedPane(nID + 1, 0);
        if (pFirst == NULL || pSecond == NULL)
            return NULL;
        if (pSecond->AttachToTabbedBar(pFirst, RAZP_DM_UNKNOWN, TRUE, NULL) == NULL)
            return NULL;
        PumpMessages(30);
        return RAZPTabbedBarOf(pFirst);
    }
    // The frame closes the tabbed bar at each change notice of its tab
    // window, counting them.
    void CloseBarOnTabChange(CRAZPBaseTabWnd* pTabWnd, HWND hwndTabbed, int& nNotices)
    {
        m_pFrame->m_onMessage = [pTabWnd, hwndTabbed, &nNotices](UINT message, WPARAM, LPARAM lParam) {
            if (message != RAZM_ONCHANGE_ACTIVE_TAB || (CWnd*)lParam != pTabWnd)
                return;
            nNotices++;
            if (::IsWindow(hwndTabbed))
                ::DestroyWindow(hwndTabbed);
        };
    }
    static CPoint TabCenterOnScreen(CRAZPBaseTabWnd* pTabWnd, int iTab)
    {
        CRect rectTab;
        EXPECT_TRUE(pTabWnd->GetTabRect(iTab, rectTab));
        pTabWnd->ClientToScreen(rectTab);
        return rectTab.CenterPoint();
    }
    // A real click where the cursor first rests (hover tracking sees it).
    static void Click(CPoint pt)
    {
        MoveCursor(pt);
        PressLeft(pt);
        ReleaseLeft();
    }
};

// A context-menu manager that answers one command.
class CAnsweringContextMenuManager : public CRAZPContextMenuManager
{
public:
    explicit CAnsweringContextMenuManager(UINT nAnswer) : m_pSaved(g_pContextMenuManager), m_nAnswer(nAnswer)
    {
        g_pContextMenuManager = this;
    }
    ~CAnsweringContextMenuManager() override { g_pContextMenuManager = m_pSaved; }
    UINT TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) override
    {
        m_nTracked++;
        return m_nAnswer;
    }
    int m_nTracked = 0;

private:
    CRAZPContextMenuManager* m_pSaved;
    UINT m_nAnswer;
};

TEST_F(PaneCloseTest, AClickedButtonWhoseHandlerDeletesThePaneTouchesNothingOfItAfterwards)
{
    struct Case
    {
        const char* pszName;
        Closer closer;
        UINT nButton;
    };
    const Case cases[] = {
        {"close hook going on", Closer::FrameHookKeeping, RAZP_HT_PANE_CLOSE},
        {"close hook refusing", Closer::FrameHookRefusing, RAZP_HT_PANE_CLOSE},
        {"close message", Closer::CloseMessage, RAZP_HT_PANE_CLOSE},
        {"close override", Closer::CloseOverride, RAZP_HT_PANE_CLOSE},
        {"caption button hook", Closer::CaptionButtonHook, kOwnButton},
    };
    Host();
    UINT nID = 340;
    for (const Case& c : cases)
    {
        m_pFrame->m_bDestroyInCloseHook =
            c.closer == Closer::FrameHookKeeping || c.closer == Closer::FrameHookRefusing;
        m_pFrame->m_bCloseHookAnswer = c.closer != Closer::FrameHookRefusing;
        m_pFrame->m_bDestroyOnCloseRequest = c.closer == Closer::CloseMessage;
        m_pFrame->m_closeRequests.clear();

        CPoisonedClosingPane* pPane = new CPoisonedClosingPane;
        pPane->m_closer = c.closer;
        ASSERT_EQ(CreatePane(m_pFrame, nID++, CSize(200, 180), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                             RAZP_DOCK_MODE_IMMEDIATE, pPane),
                  pPane)
            << c.pszName;
        ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE)) << c.pszName;
        PumpMessages(30);
        const HWND hwndPane = pPane->GetSafeHwnd();
        const CRect rectButton = ButtonOnScreen(pPane, c.nButton);
        ASSERT_FALSE(rectButton.IsRectEmpty()) << c.pszName;

        // A real click: the button lights under the cursor, the press holds
        // it, the release over it runs its action.
        MoveCursor(rectButton.CenterPoint());
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->GetHighlightedButton() == (int)c.nButton; }, 5000))
            << c.pszName;
        PressLeft(rectButton.CenterPoint());
        ReleaseLeft();
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndPane); }, 5000)) << c.pszName;
        EXPECT_EQ(m_pFrame->m_closeRequests.size(), c.closer == Closer::CloseMessage ? 1u : 0u) << c.pszName;
        // The frame lays out what is left: the view fills the client area.
        m_pFrame->RecalcLayout();
        EXPECT_EQ(ViewRect(), ClientAreaOnScreen(m_pFrame)) << c.pszName;
        // Past the double-click time, so that the next click is a click.
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

TEST_F(PaneCloseTest, ATabbedBarsCloseButtonWhoseHandlerClosesThePaneOrTheBarTouchesNeitherAfterwards)
{
    Host();
    for (bool bWholeBar : {false, true})
    {
        CPoisonedClosingPane* pFirst = NULL;
        CPoisonedClosingPane* pSecond = NULL;
        CRAZPBaseTabbedBar* pTabbed = PoisonedTabs(bWholeBar ? 352 : 350, pFirst, pSecond);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL) << bWholeBar;
        const HWND hwndTabbed = pTabbed->GetSafeHwnd();
        const HWND hwndActive = pSecond->GetSafeHwnd();
        ASSERT_EQ(pTabbed->GetTabWnd()->GetActiveWnd(), (CWnd*)pSecond) << bWholeBar;
        m_pFrame->m_onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
            if (message != RAZM_ON_PRESS_CLOSE_BUTTON)
                return;
            CWnd* pPane = (CWnd*)lParam;
            CRAZPBaseTabbedBar* pBar = RAZPTabbedBarOf((CRAZPBaseControlBar*)pPane);
            if (bWholeBar && pBar != NULL)
                pBar->DestroyWindow();
            else if (pPane != NULL)
                pPane->DestroyWindow();
        };
        Click(ButtonOnScreen(pTabbed, RAZP_HT_PANE_CLOSE).CenterPoint());
        m_pFrame->m_onMessage = nullptr;
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndActive); }, 5000)) << bWholeBar;
        EXPECT_EQ(::IsWindow(hwndTabbed) != FALSE, !bWholeBar) << bWholeBar;
        if (!bWholeBar)
        {
            // The other pane stays, shown, as the bar's only tab.
            EXPECT_EQ(pTabbed->GetTabsNum(), 1);
            EXPECT_TRUE(pFirst->IsWindowVisible());
            pTabbed->DestroyWindow();
        }
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

TEST_F(PaneCloseTest, ATabClickWhoseActivationNoticeClosesTheTabbedBarTouchesNothingOfItAfterwards)
{
    Host();
    CPoisonedClosingPane* pFirst = NULL;
    CPoisonedClosingPane* pSecond = NULL;
    CRAZPBaseTabbedBar* pTabbed = PoisonedTabs(354, pFirst, pSecond);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_EQ(pTabWnd->GetActiveTab(), 1);
    int nNotices = 0;
    CloseBarOnTabChange(pTabWnd, hwndTabbed, nNotices);
    Click(TabCenterOnScreen(pTabWnd, 0));
    m_pFrame->m_onMessage = nullptr;
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndTabbed); }, 5000));
    EXPECT_EQ(nNotices, 1);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// A tab pulled out of the strip leaves its tab window, whose change notice
// reaches the frame; a frame that closes the tabbed bar then closes the tab
// too.
TEST_F(PaneCloseTest, ATabDraggedOutWhoseChangeNoticeClosesTheTabbedBarTouchesNothingOfItAfterwards)
{
    Host();
    CPoisonedClosingPane* pFirst = NULL;
    CPoisonedClosingPane* pSecond = NULL;
    CRAZPBaseTabbedBar* pTabbed = PoisonedTabs(360, pFirst, pSecond);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();
    const HWND hwndDragged = pSecond->GetSafeHwnd();
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_EQ(pTabWnd->GetActiveTab(), 1);
    const CPoint ptPress = TabCenterOnScreen(pTabWnd, 1);
    const CPoint ptOut(ptPress.x + 260, ptPress.y - 80);
    MoveCursor(ptPress);
    PressLeft(ptPress);
    // Armed once the press has been taken: only the tab's leaving closes the bar.
    int nNotices = 0;
    CloseBarOnTabChange(pTabWnd, hwndTabbed, nNotices);
    MoveInSteps(ptPress, ptOut, 6);
    ReleaseLeft();
    m_pFrame->m_onMessage = nullptr;
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndTabbed) && !::IsWindow(hwndDragged); }, 5000));
    EXPECT_GE(nNotices, 1);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    PumpMessages(::GetDoubleClickTime() + 50);
}

TEST_F(PaneCloseTest, AFloatingFramesCloseButtonWhoseHookClosesTheFrameTouchesNothingOfItAfterwards)
{
    Host();
    CPoisonedClosingPane* pPane = PoisonedPane(356);
    ASSERT_NE(pPane, (CPoisonedClosingPane*)NULL);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(380, 260, 600, 460), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();
    CRAZPCaptionButton* pClose = pMiniFrame->FindCaptionButton(RAZP_HT_FRAME_CLOSE);
    ASSERT_NE(pClose, (CRAZPCaptionButton*)NULL);
    CRect rectClose = pClose->GetRect();
    rectClose.OffsetRect(WindowRect(pMiniFrame).TopLeft());
    orvisk_test::Activate(hwndMiniFrame);
    m_pFrame->m_bDestroyInMiniFrameHook = true;
    Click(rectClose.CenterPoint());
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndMiniFrame); }, 5000));
    m_pFrame->m_bDestroyInMiniFrameHook = false;
}

// The close button of a frame of several panes asks the frame's hook once
// more as it hides them; that call may close the frame.
TEST_F(PaneCloseTest, AMultiPaneFramesCloseButtonWhoseHookClosesTheFrameAsItHidesTouchesNothingOfItAfterwards)
{
    Host();
    CPoisonedClosingPane* pPane = PoisonedPane(359);
    ASSERT_NE(pPane, (CPoisonedClosingPane*)NULL);
    pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
    pPane->m_pMiniFrameRTC = RUNTIME_CLASS(CPoisonedMultiFrame);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(380, 260, 600, 460), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_TRUE(pMiniFrame != NULL && pMiniFrame->IsKindOf(RUNTIME_CLASS(CPoisonedMultiFrame)));
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();
    CRAZPCaptionButton* pClose = pMiniFrame->FindCaptionButton(RAZP_HT_FRAME_CLOSE);
    ASSERT_NE(pClose, (CRAZPCaptionButton*)NULL);
    CRect rectClose = pClose->GetRect();
    rectClose.OffsetRect(WindowRect(pMiniFrame).TopLeft());
    orvisk_test::Activate(hwndMiniFrame);
    m_pFrame->m_nMiniFrameHookCalls = 0;
    m_pFrame->m_nDestroyAtMiniFrameHookCall = 2;
    Click(rectClose.CenterPoint());
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndMiniFrame); }, 5000));
    PumpMessages(30);
    m_pFrame->m_nDestroyAtMiniFrameHookCall = 0;
    EXPECT_EQ(m_pFrame->m_nMiniFrameHookCalls, 2);
}

TEST_F(PaneCloseTest, ADockingMenuCommandWhoseHookClosesThePaneTouchesNothingOfItAfterwards)
{
    Host();
    CPoisonedClosingPane* pPane = PoisonedPane(358);
    ASSERT_NE(pPane, (CPoisonedClosingPane*)NULL);
    pPane->m_bCloseOnMenuCommand = true;
    const HWND hwndPane = pPane->GetSafeHwnd();
    CAnsweringContextMenuManager manager(RAZP_ID_DOCKMENU_HIDE);
    const CPoint pt = PaneCaptionPoint(pPane, 30);
    MoveCursor(pt);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndPane); }, 5000));
    EXPECT_EQ(manager.m_nTracked, 1);
    // The command's own action (hiding the pane) does not run for the pane
    // its hook closed: nobody is asked to close it.
    PumpMessages(50);
    EXPECT_TRUE(m_pFrame->m_closeRequests.empty());
}

// "Floating" chosen in the docking menu floats the active tab, whose
// leaving notices the frame; a frame that closes the tabbed bar then leaves
// nothing of the bar to touch. The menu is shown by a right click on the
// bar's caption and by one in the active tab.
TEST_F(PaneCloseTest, FloatingATabWhoseChangeNoticeClosesTheTabbedBarTouchesNothingOfItAfterwards)
{
    Host();
    for (bool bOnTab : {false, true})
    {
        CPoisonedClosingPane* pFirst = PoisonedPane(bOnTab ? 372 : 370);
        CPoisonedClosingPane* pSecond = PoisonedPane(bOnTab ? 373 : 371, 0);
        ASSERT_TRUE(pFirst != NULL && pSecond != NULL) << bOnTab;
        pFirst->SetTabbedControlBarRTC(RUNTIME_CLASS(CGuardedTabbedBar));
        ASSERT_NE(pSecond->AttachToTabbedBar(pFirst, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
        PumpMessages(30);
        CRAZPBaseTabbedBar* pTabbed = RAZPTabbedBarOf(pFirst);
        ASSERT_TRUE(pTabbed != NULL && pTabbed->IsKindOf(RUNTIME_CLASS(CGuardedTabbedBar))) << bOnTab;
        CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
        ASSERT_EQ(pTabWnd->GetTabWnd(pTabWnd->GetActiveTab()), (CWnd*)pSecond) << bOnTab;
        const HWND hwndTabbed = pTabbed->GetSafeHwnd();
        const CPoint pt = bOnTab ? WindowRect(pSecond).CenterPoint() : PaneCaptionPoint(pTabbed, 30);
        CAnsweringContextMenuManager manager(RAZP_ID_DOCKMENU_FLOAT);
        int nNotices = 0;
        CloseBarOnTabChange(pTabWnd, hwndTabbed, nNotices);
        const orvisk_test::FaultCounter faults;
        MoveCursor(pt);
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndTabbed); }, 5000)) << bOnTab;
        m_pFrame->m_onMessage = nullptr;
        PumpMessages(30);
        EXPECT_EQ(manager.m_nTracked, 1) << bOnTab;
        EXPECT_EQ(nNotices, 1) << bOnTab;
        EXPECT_EQ(faults.Faults(), 0) << bOnTab;
        EXPECT_EQ(::GetCapture(), (HWND)NULL) << bOnTab;
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

// "Hide" chosen in the docking menu of a tab hides its tab, whose change
// notice reaches the frame; a frame that closes that pane then (the tabbed
// bar stays) leaves nothing of the pane to touch.
TEST_F(PaneCloseTest, HidingATabWhoseChangeNoticeClosesThatPaneTouchesNothingOfItAfterwards)
{
    Host();
    CPoisonedClosingPane* pFirst = PoisonedPane(374);
    ASSERT_NE(pFirst, (CPoisonedClosingPane*)NULL);
    CClosingPane* pSecond = new CGuardedClosingPane;
    ASSERT_EQ(CreatePane(m_pFrame, 375, CSize(220, 200), TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                         pSecond),
              pSecond);
    ASSERT_NE(pSecond->AttachToTabbedBar(pFirst, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    PumpMessages(30);
    CRAZPBaseTabbedBar* pTabbed = RAZPTabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_EQ(pTabWnd->GetTabWnd(pTabWnd->GetActiveTab()), (CWnd*)pSecond);
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();
    const HWND hwndSecond = pSecond->GetSafeHwnd();
    int nNotices = 0;
    m_pFrame->m_onMessage = [pTabWnd, hwndSecond, &nNotices](UINT message, WPARAM, LPARAM lParam) {
        if (message != RAZM_ONCHANGE_ACTIVE_TAB || (CWnd*)lParam != pTabWnd)
            return;
        nNotices++;
        if (::IsWindow(hwndSecond))
            ::DestroyWindow(hwndSecond);
    };
    CAnsweringContextMenuManager manager(RAZP_ID_DOCKMENU_HIDE);
    const orvisk_test::FaultCounter faults;
    MoveCursor(WindowRect(pSecond).CenterPoint());
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndSecond); }, 5000));
    m_pFrame->m_onMessage = nullptr;
    PumpMessages(30);
    EXPECT_EQ(manager.m_nTracked, 1);
    EXPECT_GE(nNotices, 1);
    EXPECT_EQ(faults.Faults(), 0);
    // The tabbed bar stays with its other pane, shown.
    ASSERT_TRUE(::IsWindow(hwndTabbed));
    EXPECT_EQ(pTabbed->GetTabsNum(), 1);
    EXPECT_TRUE(pFirst->IsWindowVisible());
    pTabbed->DestroyWindow();
    PumpMessages(::GetDoubleClickTime() + 50);
}

}  // namespace ORVISK_TEST_FILE
