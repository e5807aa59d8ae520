// Auto-hidden docking panes: the pin moves a docked pane to a button on the
// auto-hide bar of its edge; hovering the button slides the pane in, the
// mouse check slides it out; Ctrl with the pin acts on the whole group; the
// buttons' size and drawing.
#include "pane_test_host.h"

#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPDockingState.h"
#include "RAZPDockingSwitches.h"
#include "RAZPSlider.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPVisualManager.h"
#include "RAZPActivePopupMenu.h"
#include "poisoned_delete.h"
#include "screenshot.h"
#include "x_input.h"

namespace pane_test {
BEGIN_MESSAGE_MAP(CTestPane, CRAZPDockingControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()
}  // namespace pane_test

namespace ORVISK_TEST_FILE {

using namespace pane_test;

// A pane that counts its slide steps.
class CSlidingPane : public CTestPane
{
public:
    CSlidingPane() : CTestPane(RGB(90, 140, 200), CSize(4, 4)) {}
    void OnSlide(BOOL bShow) override
    {
        m_nSteps++;
        CTestPane::OnSlide(bShow);
    }
    int m_nSteps = 0;
};

class AutoHideTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        g_pRAZPCtrlDownState = m_pOldCtrl;
        g_bCtrlDown = FALSE;
        CRAZPDockingControlBar::s_bDisableAnimation = FALSE;
        CRAZPSlider::s_pSliderRTC = RUNTIME_CLASS(CRAZPSlider);
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            ReleaseLeft();
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
    }
    void Host(BOOL bRTL = FALSE, DWORD dwAutoHide = CBRS_ALIGN_ANY)
    {
        m_pFrame = CreatePaneHost(CRect(100, 80, 740, 560), bRTL);
        ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
        ASSERT_TRUE(m_pFrame->EnableAutoHideBars(dwAutoHide));
        m_pFrame->RecalcLayout();
        PumpMessages(20);
    }
    CSlidingPane* Docked(UINT nID, CSize size, DWORD dwAlignment, CSlidingPane* pPane = NULL)
    {
        if (pPane == NULL)
            pPane = new CSlidingPane;
        if (CreatePane(m_pFrame, nID, size, TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE, pPane) == NULL)
            return NULL;
        EXPECT_TRUE(pPane->DockPaneTo(dwAlignment, NULL, 1, NULL, -1, FALSE));
        PumpMessages(30);
        return pPane;
    }
    // A pane docked on a side and then auto-hidden there without animation.
    CSlidingPane* AutoHidden(UINT nID, CSize size, DWORD dwAlignment, CSlidingPane* pPane = NULL)
    {
        pPane = Docked(nID, size, dwAlignment, pPane);
        if (pPane == NULL)
            return NULL;
        EXPECT_NE(pPane->SetAutoHideMode(TRUE, dwAlignment, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
        PumpMessages(30);
        return pPane->IsAutoHideMode() ? pPane : NULL;
    }
    CRAZPDockManager* Manager() { return m_pFrame->GetDockManager(); }
    CRAZPAutoHideDockBar* AutoHideBar(DWORD dwSide) { return Manager()->FindAutoHideDockBar(dwSide); }
    // Pumps until the pane's slide has ended (or a generous bound passed).
    bool WaitSlideEnd(CRAZPDockingControlBar* pPane)
    {
        return orvisk_test::PumpUntil([&] { return !pPane->m_bIsSliding; }, 5000);
    }
    // An auto-hidden pane on the left slid in by hovering its button.
    CSlidingPane* SlidIn(UINT nID)
    {
        CSlidingPane* pPane = AutoHidden(nID, CSize(180, 200), CBRS_ALIGN_LEFT);
        if (pPane == NULL)
            return NULL;
        MoveCursor(ButtonCentre(pPane));
        const bool bIn = orvisk_test::PumpUntil([&] { return pPane->IsWindowVisible() != FALSE; }, 3000);
        EXPECT_TRUE(bIn);
        EXPECT_TRUE(WaitSlideEnd(pPane));
        return bIn ? pPane : NULL;
    }
    // The screen centre of the pane's auto-hide button.
    CPoint ButtonCentre(CRAZPDockingControlBar* pPane)
    {
        CRect rect = pPane->m_pAutoHideButton->GetRect();
        pPane->m_pAutoHideBar->ClientToScreen(rect);
        return rect.CenterPoint();
    }
    void ClickPin(CRAZPDockingControlBar* pPane)
    {
        const CRect rectPin = ButtonOnScreen(pPane, RAZP_HT_PIN);
        ASSERT_FALSE(rectPin.IsRectEmpty());
        MoveCursor(rectPin.CenterPoint());
        orvisk_test::ClickHere(1);
        PumpMessages(60);
    }
    CRect ViewRect() const { return WindowRect(m_pFrame->m_pView); }
    CPaneHost* m_pFrame = NULL;
    const BOOL* m_pOldCtrl = g_pRAZPCtrlDownState;
};

TEST_F(AutoHideTest, WithoutEnabledSidesThePaneCannotAutoHide)
{
    Host(FALSE, CBRS_ALIGN_TOP);
    CSlidingPane* pPane = Docked(601, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    EXPECT_FALSE(pPane->CanAutoHide());
    EXPECT_EQ(AutoHideBar(CBRS_ALIGN_LEFT), (CRAZPAutoHideDockBar*)NULL);
    EXPECT_NE(AutoHideBar(CBRS_ALIGN_TOP), (CRAZPAutoHideDockBar*)NULL);
}

TEST_F(AutoHideTest, ThePinMovesTheDockedPaneToAButtonOnItsEdge)
{
    Host();
    const CRect rectViewBefore = ViewRect();
    CSlidingPane* pPane = Docked(601, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    ASSERT_TRUE(pPane->CanAutoHide());
    ClickPin(pPane);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    PumpMessages(30);

    EXPECT_TRUE(pPane->IsAutoHideMode());
    EXPECT_FALSE(pPane->IsVisible());
    EXPECT_FALSE(pPane->IsWindowVisible());
    ASSERT_NE(pPane->m_pAutoHideBar, (CRAZPAutoHideToolBar*)NULL);
    ASSERT_NE(pPane->m_pAutoHideButton, (CRAZPAutoHideButton*)NULL);
    CRAZPAutoHideDockBar* pLeft = AutoHideBar(CBRS_ALIGN_LEFT);
    ASSERT_NE(pLeft, (CRAZPAutoHideDockBar*)NULL);
    EXPECT_EQ(pPane->m_pAutoHideBar->GetParentDockBar(), (CRAZPDockBar*)pLeft);
    EXPECT_TRUE(pLeft->IsWindowVisible());
    EXPECT_TRUE(pPane->m_pAutoHideBar->IsWindowVisible());
    // The view now starts after the strip of buttons, at the left edge.
    const CRect rectLeft = WindowRect(pLeft);
    EXPECT_EQ(rectLeft.left, rectViewBefore.left);
    EXPECT_GT(rectLeft.Width(), 10);
    EXPECT_EQ(ViewRect().left, rectLeft.right);
    EXPECT_EQ(ViewRect().right, rectViewBefore.right);
    // The slider of the pane is listed as an auto-hide bar.
    CRAZPSlider* pSlider = pPane->GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    EXPECT_TRUE(pSlider->IsAutoHideMode());
    EXPECT_NE(Manager()->GetAutoHideBars().Find(pSlider), (POSITION)NULL);

    // The button's pin on the shown pane brings it back docked.
    pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, NULL, TRUE);
    PumpMessages(60);
    EXPECT_FALSE(pPane->IsAutoHideMode());
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_EQ(pPane->m_pAutoHideBar, (CRAZPAutoHideToolBar*)NULL);
    EXPECT_EQ(pPane->m_pAutoHideButton, (CRAZPAutoHideButton*)NULL);
    EXPECT_EQ(WindowRect(pPane).left, rectViewBefore.left);
    EXPECT_EQ(WindowRect(pPane).Width(), 180);
    EXPECT_TRUE(pLeft->GetControlBars().IsEmpty());
}

TEST_F(AutoHideTest, AButtonWithoutIconIsItsTextWidthPlus26Long)
{
    Host();
    CSlidingPane* pPane = Docked(602, CSize(200, 150), CBRS_ALIGN_TOP);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    pPane->SetWindowText(_T("Output window"));
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    PumpMessages(30);
    ASSERT_NE(pPane->m_pAutoHideButton, (CRAZPAutoHideButton*)NULL);
    ASSERT_EQ(pPane->GetIcon(FALSE), (HICON)NULL);
    ASSERT_FALSE(CRAZPVisualManager::GetInstance()->QueryAutoHideButtonStyle());

    CClientDC dc(m_pFrame);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const int nText = dc.GetTextExtent(CString(_T("Output window"))).cx + 2;
    dc.SelectObject(pOld);
    EXPECT_TRUE(pPane->m_pAutoHideButton->IsHorizontal());
    EXPECT_EQ(pPane->m_pAutoHideButton->GetSize().cx, nText + 26);
    // The toolbar takes the button's size along the top bar.
    EXPECT_EQ(WindowRect(pPane->m_pAutoHideBar).Width(), nText + 26);
}

// Renaming an auto-hidden pane lengthens its button at once: the edge is
// laid out again for the new text, which the button then shows.
TEST_F(AutoHideTest, RenamingAnAutoHiddenPaneResizesAndRedrawsItsButton)
{
    Host();
    CSlidingPane* pPane = Docked(604, CSize(200, 150), CBRS_ALIGN_TOP);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    pPane->SetWindowText(_T("Out"));
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    PumpMessages(30);
    ASSERT_NE(pPane->m_pAutoHideButton, (CRAZPAutoHideButton*)NULL);
    ASSERT_EQ(pPane->GetIcon(FALSE), (HICON)NULL);
    const int nOldWidth = WindowRect(pPane->m_pAutoHideBar).Width();

    const CString strNew(_T("Output of the whole build"));
    pPane->SetWindowText(strNew);
    PumpMessages(30);

    CClientDC dc(m_pFrame);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const int nText = dc.GetTextExtent(strNew).cx + 2;
    dc.SelectObject(pOld);
    EXPECT_EQ(pPane->m_pAutoHideButton->GetSize().cx, nText + 26);
    const int nWidth = WindowRect(pPane->m_pAutoHideBar).Width();
    ASSERT_EQ(nWidth, nText + 26);
    ASSERT_GT(nWidth, nOldWidth + 20);

    // The new part of the button shows text: pixels other than the
    // button's background beyond the old length.
    const orvisk_test::Image image = orvisk_test::CaptureWindow(pPane->m_pAutoHideBar->GetSafeHwnd());
    orvisk_test::SaveWindowPng(pPane->m_pAutoHideBar->GetSafeHwnd(), "autohide_renamed_button");
    ASSERT_EQ(image.width, nWidth);
    const uint32_t background = image.At(nWidth - 3, 3);
    int nTextPixels = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = nOldWidth; x < nWidth - 16; x++)
            nTextPixels += image.At(x, y) != background;
    EXPECT_GT(nTextPixels, 10);
}

TEST_F(AutoHideTest, HoveringTheButtonSlidesThePaneInAfter400msInTwelveSteps)
{
    Host();
    CSlidingPane* pPane = AutoHidden(603, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    ASSERT_FALSE(pPane->IsWindowVisible());
    CRAZPAutoHideToolBar* pToolBar = pPane->m_pAutoHideBar;
    const int nWidth = WindowRect(pPane).Width();
    ASSERT_EQ(nWidth % 12, 0);

    // Hover: the timer runs, nothing shows before the delay.
    MoveCursor(ButtonCentre(pPane) + CPoint(0, -2));
    MoveCursor(ButtonCentre(pPane));
    EXPECT_TRUE(pToolBar->IsHoverPending());
    EXPECT_NE(pToolBar->GetHoverTimer(), (UINT_PTR)0);
    EXPECT_FALSE(pPane->IsWindowVisible());
    pPane->m_nSteps = 0;
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsWindowVisible() != FALSE; }, 3000));
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(pPane->m_nSteps, 12);
    // Its left edge meets the auto-hide bar's inner edge, the slider follows.
    const CRect rectBar = WindowRect(AutoHideBar(CBRS_ALIGN_LEFT));
    const CRect rectPane = WindowRect(pPane);
    EXPECT_EQ(rectPane.left, rectBar.right);
    EXPECT_EQ(rectPane.Width(), nWidth);
    EXPECT_EQ(WindowRect(pPane->GetDefaultSlider()).left, rectPane.right);
    EXPECT_TRUE(pPane->GetDefaultSlider()->IsWindowVisible());
    EXPECT_EQ(pPane->m_nAutoHideConditionTimerID, (UINT_PTR)3);

    // Hovering the button of a shown pane starts no timer.
    MoveCursor(ButtonCentre(pPane) + CPoint(0, 3));
    EXPECT_FALSE(pToolBar->IsHoverPending());
    EXPECT_EQ(pToolBar->GetHoverTimer(), (UINT_PTR)0);
}

// A press on the button gives the pane the focus, which slides it in at
// once: with a hover delay far beyond the test's wait, the slide that
// starts is the click's, not the hover timer's.
TEST_F(AutoHideTest, AClickOnTheButtonSlidesThePaneInWithoutWaitingForTheHoverDelay)
{
    Host();
    CSlidingPane* pPane = AutoHidden(613, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    ASSERT_FALSE(pPane->IsWindowVisible());
    CRAZPAutoHideToolBar* pToolBar = pPane->m_pAutoHideBar;
    const UINT nOldDelay = CRAZPAutoHideToolBar::s_nHoverDelay;
    CRAZPAutoHideToolBar::s_nHoverDelay = 600000;

    // The cursor comes over the button: the hover waits.
    MoveCursor(ButtonCentre(pPane) + CPoint(0, -2));
    MoveCursor(ButtonCentre(pPane));
    EXPECT_TRUE(pToolBar->IsHoverPending());
    EXPECT_FALSE(pPane->IsWindowVisible());
    pPane->m_nSteps = 0;
    orvisk_test::ClickHere(1);
    const bool bShown = orvisk_test::PumpUntil([&] { return pPane->IsWindowVisible() != FALSE; }, 5000);
    CRAZPAutoHideToolBar::s_nHoverDelay = nOldDelay;
    ASSERT_TRUE(bShown);
    EXPECT_TRUE(pPane->m_bIsSliding || pPane->m_nSteps > 0);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(pPane->m_nSteps, 12);
    EXPECT_EQ(WindowRect(pPane).left, WindowRect(AutoHideBar(CBRS_ALIGN_LEFT)).right);
    // The pane has the focus; the hover has nothing left to show.
    EXPECT_EQ(::GetFocus(), pPane->GetSafeHwnd());
    EXPECT_FALSE(pToolBar->IsHoverPending());
    EXPECT_EQ(pToolBar->GetHoverTimer(), (UINT_PTR)0);
}

TEST_F(AutoHideTest, TheMouseCheckSlidesThePaneOutOnlyOnceTheCursorIsElsewhere)
{
    Host();
    CSlidingPane* pPane = SlidIn(604);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);

    // Over the pane, then over the button: it stays over several checks.
    MoveCursor(WindowRect(pPane).CenterPoint());
    PumpMessages(1600);
    EXPECT_TRUE(pPane->IsWindowVisible());
    MoveCursor(ButtonCentre(pPane));
    PumpMessages(1600);
    EXPECT_TRUE(pPane->IsWindowVisible());
    // Kept shown (as the container tree asks while a child is active).
    const CRect rectView = ViewRect();
    pPane->SetKeepShown(TRUE);
    MoveCursor(CPoint(rectView.right - 20, rectView.bottom - 20));
    PumpMessages(1600);
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_FALSE(pPane->ShouldAutoHideNow());
    // With the focus (active caption) neither, nor while a popup menu is open.
    pPane->SetKeepShown(FALSE);
    pPane->m_bActive = TRUE;
    EXPECT_FALSE(pPane->ShouldAutoHideNow());
    pPane->m_bActive = FALSE;
    CRAZPPopupMenu* pOldMenu = g_pActivePopupMenu;
    g_pActivePopupMenu = reinterpret_cast<CRAZPPopupMenu*>(&pOldMenu);  // only compared with NULL
    EXPECT_FALSE(pPane->ShouldAutoHideNow());
    g_pActivePopupMenu = pOldMenu;
    EXPECT_TRUE(pPane->IsWindowVisible());
    // Elsewhere and free: the next check slides it out, back to hidden.
    pPane->m_nSteps = 0;
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsWindowVisible(); }, 5000));
    EXPECT_EQ(pPane->m_nSteps, 12);
    EXPECT_FALSE(pPane->GetDefaultSlider()->IsWindowVisible());
    EXPECT_LE(WindowRect(pPane).right, WindowRect(AutoHideBar(CBRS_ALIGN_LEFT)).right);
}

// The slider beside a slid-in pane counts as the pane, and the focus in the
// pane (as the frame's idle update finds it) keeps it in wherever the cursor is.
TEST_F(AutoHideTest, TheCursorOnTheSliderAndTheFocusInThePaneKeepItIn)
{
    Host();
    CSlidingPane* pPane = SlidIn(609);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    const CRect rectSlider = WindowRect(pPane->GetDefaultSlider());
    ASSERT_GT(rectSlider.Width(), 1);
    MoveCursor(rectSlider.CenterPoint());
    PumpMessages(1600);
    EXPECT_TRUE(pPane->IsWindowVisible());

    pPane->SetFocus();
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    ASSERT_TRUE(pPane->m_bActive);
    const CRect rectView = ViewRect();
    MoveCursor(CPoint(rectView.right - 20, rectView.bottom - 20));
    PumpMessages(1600);
    EXPECT_TRUE(pPane->IsWindowVisible());

    m_pFrame->m_pView->SetFocus();
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_FALSE(pPane->m_bActive);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsWindowVisible(); }, 5000));
}

// The caption buttons' tooltip showing keeps a slid-in pane in, wherever the
// cursor is; once it hides the next check slides the pane out.
TEST_F(AutoHideTest, AVisibleTooltipKeepsThePaneInUntilItHides)
{
    Host();
    CSlidingPane* pPane = SlidIn(607);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    CToolTipCtrl* pToolTip = pPane->GetToolTip();
    ASSERT_TRUE(pToolTip != NULL && ::IsWindow(pToolTip->GetSafeHwnd()));

    const CRect rectView = ViewRect();
    pToolTip->SetWindowPos(&CWnd::wndTopMost, rectView.left + 10, rectView.top + 10, 80, 20,
                           SWP_NOACTIVATE | SWP_SHOWWINDOW);
    MoveCursor(CPoint(rectView.right - 20, rectView.bottom - 20));
    PumpMessages(1600);
    EXPECT_TRUE(pToolTip->IsWindowVisible());
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_FALSE(pPane->m_bIsSliding);

    pToolTip->ShowWindow(SW_HIDE);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsWindowVisible(); }, 5000));
}

TEST_F(AutoHideTest, WithoutAnimationTheSlideTakesOneStep)
{
    Host();
    CSlidingPane* pPane = AutoHidden(605, CSize(180, 200), CBRS_ALIGN_RIGHT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    CRAZPDockingControlBar::s_bDisableAnimation = TRUE;
    pPane->m_nSteps = 0;
    pPane->m_pAutoHideButton->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(pPane->m_nSteps, 1);
    EXPECT_EQ(WindowRect(pPane).right, WindowRect(AutoHideBar(CBRS_ALIGN_RIGHT)).left);
}

TEST_F(AutoHideTest, ANarrowPaneSlidesOnePixelPerStep)
{
    Host();
    CSlidingPane* pPane = AutoHidden(606, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    // Narrowed to 8 pixels while hidden.
    CRect rect = WindowRect(pPane);
    m_pFrame->ScreenToClient(rect);
    pPane->SetWindowPos(NULL, rect.left, rect.top, 8, rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    pPane->m_nSteps = 0;
    pPane->m_pAutoHideButton->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(pPane->m_nSlideDelta, 1);
    EXPECT_EQ(WindowRect(pPane).left, WindowRect(AutoHideBar(CBRS_ALIGN_LEFT)).right);
}

TEST_F(AutoHideTest, InARightToLeftHostALeftPaneSlidesMirrored)
{
    Host(TRUE);
    CSlidingPane* pPane = AutoHidden(607, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    // Whichever side of the screen the mirrored layout puts the bar on, the
    // pane comes in from behind it, in whole steps, and ends at its inner edge.
    const CRect rectBar = WindowRect(AutoHideBar(CBRS_ALIGN_LEFT));
    const CRect rectFrame = WindowRect(m_pFrame);
    const bool bOnRight = rectBar.CenterPoint().x > rectFrame.CenterPoint().x;
    const int nWidth = WindowRect(pPane).Width();
    const int nStep = std::max(1, nWidth / 12);
    pPane->m_nSteps = 0;
    pPane->m_pAutoHideButton->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(pPane->m_nSteps, (nWidth + nStep - 1) / nStep);
    EXPECT_EQ(WindowRect(pPane).Width(), nWidth);
    if (bOnRight)
        EXPECT_EQ(WindowRect(pPane).right, rectBar.left);
    else
        EXPECT_EQ(WindowRect(pPane).left, rectBar.right);
    // And slides back out behind it.
    pPane->m_pAutoHideButton->ShowAttachedWindow(FALSE);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_FALSE(pPane->IsWindowVisible());
}

TEST_F(AutoHideTest, InSlideModeTwoATopPaneGrowsToItsRestoredHeightAndShrinksToZero)
{
    Host();
    CSlidingPane* pPane = Docked(608, CSize(200, 120), CBRS_ALIGN_TOP);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    pPane->m_nSlideMode = 2;
    const int nHeight = WindowRect(pPane).Height();
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    PumpMessages(30);
    pPane->m_pAutoHideButton->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(WindowRect(pPane).Height(), nHeight);
    EXPECT_EQ(WindowRect(pPane->GetDefaultSlider()).top, WindowRect(pPane).bottom);
    pPane->m_pAutoHideButton->ShowAttachedWindow(FALSE);
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(WindowRect(pPane).Height(), 0);
    EXPECT_FALSE(pPane->IsWindowVisible());
}

TEST_F(AutoHideTest, CtrlWithThePinHidesTheWholeGroupAndBringsItBack)
{
    Host();
    CSlidingPane* pFirst = Docked(610, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pFirst, (CSlidingPane*)NULL);
    CSlidingPane* pSecond = new CSlidingPane;
    ASSERT_NE(CreatePane(m_pFrame, 611, CSize(180, 200), TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                         pSecond), (CTestPane*)NULL);
    ASSERT_TRUE(pSecond->DockNextTo(pFirst, CBRS_ALIGN_BOTTOM));
    CSlidingPane* pThird = new CSlidingPane;
    ASSERT_NE(CreatePane(m_pFrame, 612, CSize(180, 200), TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                         pThird), (CTestPane*)NULL);
    ASSERT_TRUE(pThird->DockNextTo(pFirst, CBRS_ALIGN_BOTTOM));
    pThird->m_bEnableAutoHideAll = FALSE;  // stays
    PumpMessages(30);
    g_pRAZPCtrlDownState = &g_bCtrlDown;
    g_bCtrlDown = TRUE;
    ClickPin(pFirst);
    PumpMessages(60);
    EXPECT_TRUE(pFirst->IsAutoHideMode());
    EXPECT_TRUE(pSecond->IsAutoHideMode());
    EXPECT_FALSE(pThird->IsAutoHideMode());
    // Without animation: one step each, no slide running.
    EXPECT_EQ(pFirst->m_nSteps, 1);
    EXPECT_EQ(pSecond->m_nSteps, 1);
    EXPECT_FALSE(pFirst->m_bIsSliding);
    EXPECT_EQ(AutoHideBar(CBRS_ALIGN_LEFT)->GetControlBars().GetCount(), 2);

    // Ctrl with the pin of an auto-hidden pane restores all of its bar.
    pFirst->m_pAutoHideButton->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(WaitSlideEnd(pFirst));
    PumpMessages(30);
    ClickPin(pFirst);
    PumpMessages(60);
    EXPECT_FALSE(pFirst->IsAutoHideMode());
    EXPECT_FALSE(pSecond->IsAutoHideMode());
    EXPECT_TRUE(pFirst->IsWindowVisible());
    EXPECT_TRUE(pSecond->IsWindowVisible());
    EXPECT_TRUE(AutoHideBar(CBRS_ALIGN_LEFT)->GetControlBars().IsEmpty());
}

// The pin's click typed in one burst with the Ctrl key: held around the
// click and released before the pane reads it, the pin acts as the click
// was made, with Ctrl, on the whole group; pressed right after a click made
// without it (and held while the pane reads the click), on the pane alone.
class PinBurstTest : public AutoHideTest, public ::testing::WithParamInterface<orvisk_test::InputPath>
{
protected:
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_CONTROL) & 0x8000)
            orvisk_test::SendKey(VK_CONTROL, false);
        AutoHideTest::TearDown();
    }
    // Two panes of one group; the first one's pin clicked in one burst with
    // Ctrl going down before the click and up after it, or going down after
    // it (released once the click is read). Checks that the second pane was
    // auto-hidden with the first exactly when Ctrl was held for the click.
    void ClickPinInBurst(bool bCtrlWithClick)
    {
        Host();
        CSlidingPane* pFirst = Docked(620, CSize(180, 200), CBRS_ALIGN_LEFT);
        ASSERT_NE(pFirst, (CSlidingPane*)NULL);
        CSlidingPane* pSecond = new CSlidingPane;
        ASSERT_NE(CreatePane(m_pFrame, 621, CSize(180, 200), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                             RAZP_DOCK_MODE_IMMEDIATE, pSecond), (CTestPane*)NULL);
        ASSERT_TRUE(pSecond->DockNextTo(pFirst, CBRS_ALIGN_BOTTOM));
        PumpMessages(30);

        const CRect rectPin = ButtonOnScreen(pFirst, RAZP_HT_PIN);
        ASSERT_FALSE(rectPin.IsRectEmpty());
        // From elsewhere: a move to where the cursor already is may bring no message.
        MoveCursor(rectPin.CenterPoint() + CPoint(0, 60));
        MoveCursor(rectPin.CenterPoint());
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pFirst->GetHighlightedButton() == (int)RAZP_HT_PIN; }, 3000));
        std::vector<INPUT> in;
        auto add = [&](bool bKey, DWORD dwFlags) {
            INPUT input = {};
            input.type = bKey ? INPUT_KEYBOARD : INPUT_MOUSE;
            if (bKey)
            {
                input.ki.wVk = VK_CONTROL;
                input.ki.dwFlags = dwFlags;
                input.ki.dwExtraInfo = orvisk_test::NextInputMark(true);
            }
            else
            {
                input.mi.dwFlags = dwFlags;
                input.mi.dwExtraInfo = orvisk_test::NextInputMark();
            }
            in.push_back(input);
        };
        if (bCtrlWithClick)
            add(true, 0);
        add(false, MOUSEEVENTF_LEFTDOWN);
        add(false, MOUSEEVENTF_LEFTUP);
        add(true, bCtrlWithClick ? KEYEVENTF_KEYUP : 0);
        orvisk_test::SendInputs((UINT)in.size(), in.data());
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return pFirst->IsAutoHideMode() != FALSE; }, 5000));
        PumpMessages(60);
        if (!bCtrlWithClick)
            orvisk_test::SendKey(VK_CONTROL, false);
        PumpMessages(30);
        EXPECT_TRUE(pFirst->IsAutoHideMode());
        EXPECT_EQ(bCtrlWithClick, pSecond->IsAutoHideMode() != FALSE);
    }
    void SetUp() override
    {
        if (GetParam() == orvisk_test::InputPath::XServer && !orvisk_test::XInputAvailable())
            GTEST_SKIP() << "no X input agent";
    }
};

TEST_P(PinBurstTest, CtrlHeldAroundTheClickHidesTheWholeGroup)
{
    orvisk_test::ScopedInputPath path(GetParam());
    ClickPinInBurst(true);
}

TEST_P(PinBurstTest, CtrlPressedAfterTheClickHidesThePaneAlone)
{
    orvisk_test::ScopedInputPath path(GetParam());
    ClickPinInBurst(false);
}

INSTANTIATE_TEST_SUITE_P(Paths, PinBurstTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         [](const ::testing::TestParamInfo<orvisk_test::InputPath>& info) {
                             return orvisk_test::InputPathName(info.param);
                         });

TEST_F(AutoHideTest, WhenTheSliderCannotBeMadeThePaneStaysDockedAtItsPlace)
{
    Host();
    CSlidingPane* pPane = Docked(613, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    const CRect rectBefore = WindowRect(pPane);
    CRAZPSlider::s_pSliderRTC = RUNTIME_CLASS(CObject);
    EXPECT_EQ(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, TRUE), (CRAZPAutoHideToolBar*)NULL);
    CRAZPSlider::s_pSliderRTC = RUNTIME_CLASS(CRAZPSlider);
    PumpMessages(30);
    EXPECT_FALSE(pPane->IsAutoHideMode());
    EXPECT_TRUE(pPane->IsDocked());
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_EQ(WindowRect(pPane), rectBefore);
    EXPECT_TRUE(AutoHideBar(CBRS_ALIGN_LEFT)->GetControlBars().IsEmpty());
}

TEST_F(AutoHideTest, RemovingTheLastButtonClearsThePanesPointersAndDestroysTheToolbar)
{
    Host();
    CSlidingPane* pPane = Docked(614, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    CRAZPAutoHideToolBar* pToolBar = pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE);
    ASSERT_NE(pToolBar, (CRAZPAutoHideToolBar*)NULL);
    const HWND hwndToolBar = pToolBar->GetSafeHwnd();
    EXPECT_FALSE(pToolBar->RemoveAutoHideWindow(NULL));
    EXPECT_TRUE(pToolBar->RemoveAutoHideWindow(pPane));
    PumpMessages(20);
    EXPECT_FALSE(::IsWindow(hwndToolBar));
    EXPECT_EQ(pPane->m_pAutoHideButton, (CRAZPAutoHideButton*)NULL);
    EXPECT_EQ(pPane->m_pAutoHideBar, (CRAZPAutoHideToolBar*)NULL);
    EXPECT_TRUE(AutoHideBar(CBRS_ALIGN_LEFT)->GetControlBars().IsEmpty());
    // What reads those pointers later is safe.
    EXPECT_FALSE(pPane->IsVisible());
    pPane->m_bActive = FALSE;
    MoveCursor(CPoint(5, 5));
    pPane->ShouldAutoHideNow();
    pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, NULL, FALSE);
}

TEST_F(AutoHideTest, TheButtonIsDrawnWithItsBorderAndLabel)
{
    Host();
    CSlidingPane* pPane = Docked(615, CSize(200, 150), CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    pPane->SetWindowText(_T("Watch"));
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    MoveCursor(CPoint(5, 5));
    PumpMessages(60);
    CRAZPAutoHideToolBar* pToolBar = pPane->m_pAutoHideBar;
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "autohide_bottom_button");
    const orvisk_test::Image image = orvisk_test::CaptureWindow(pToolBar->GetSafeHwnd());
    ASSERT_GT(image.width, 20);
    const CRect rectButton = pPane->m_pAutoHideButton->GetRect();
    // A bottom button: its border on the left, the right and the top (the
    // side towards the frame's inside), none along the frame edge.
    const int y = rectButton.CenterPoint().y;
    EXPECT_EQ(image.ColorAt(rectButton.left, y), g_razpGlobalData.clrBarShadow);
    EXPECT_EQ(image.ColorAt(rectButton.right - 1, y), g_razpGlobalData.clrBarShadow);
    EXPECT_EQ(image.ColorAt(rectButton.CenterPoint().x, rectButton.top), g_razpGlobalData.clrBarShadow);
    EXPECT_NE(image.ColorAt(rectButton.CenterPoint().x, rectButton.bottom - 1), g_razpGlobalData.clrBarShadow);
    // The label: text-coloured pixels inside.
    int nText = 0;
    for (int yy = rectButton.top + 2; yy < rectButton.bottom - 2; yy++)
        for (int x = rectButton.left + 2; x < rectButton.right - 2; x++)
            if (image.ColorAt(x, yy) == g_razpGlobalData.clrBarText)
                nText++;
    EXPECT_GT(nText, 10);
}

TEST(AutoHideButtonBorder, ZeroWidthsDrawNothingAndEachWidthDrawsItsStrip)
{
    struct Case
    {
        int l, t, r, b;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 1, 1}, {2, 3, 0, 0}, {0, 0, 4, 1}};
    for (const Case& c : cases)
    {
        CClientDC dcScreen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 40, 30);
        CBitmap* pOld = dc.SelectObject(&bmp);
        const COLORREF clrPaper = RGB(1, 200, 3);
        dc.FillSolidRect(0, 0, 40, 30, clrPaper);
        dc.SetTextColor(RGB(7, 8, 9));
        CRAZPVisualManager::GetInstance()->DrawAutoHideButtonBorder(&dc, CRect(5, 5, 35, 25), c.l, c.t, c.r, c.b,
                                                                    NULL);
        EXPECT_EQ(dc.GetTextColor(), RGB(7, 8, 9));
        const COLORREF clrShadow = g_razpGlobalData.clrBarShadow;
        int nChanged = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++)
            {
                const bool bInStrip = x >= 5 && x < 35 && y >= 5 && y < 25 &&
                                      (x < 5 + c.l || y < 5 + c.t || x >= 35 - c.r || y >= 25 - c.b);
                const COLORREF clr = dc.GetPixel(x, y);
                if (clr != clrPaper)
                    nChanged++;
                EXPECT_EQ(clr, bInStrip ? clrShadow : clrPaper) << c.l << c.t << c.r << c.b << " at " << x << "," << y;
                if (clr != (bInStrip ? clrShadow : clrPaper))
                    y = 30, x = 40;
            }
        if (c.l + c.t + c.r + c.b == 0)
        {
            EXPECT_EQ(nChanged, 0);
        }
        dc.SelectObject(pOld);
    }
}

TEST_F(AutoHideTest, ATabbedBarOfThreeAutoHidesAsOneGroupAndComesBackAsOneTabbedBar)
{
    Host();
    CSlidingPane* pFirst = Docked(620, CSize(180, 240), CBRS_ALIGN_LEFT);
    ASSERT_NE(pFirst, (CSlidingPane*)NULL);
    const CRect rectGroup = WindowRect(pFirst);
    CSlidingPane* panes[3] = {pFirst, new CSlidingPane, new CSlidingPane};
    for (int i = 1; i < 3; i++)
    {
        ASSERT_NE(CreatePane(m_pFrame, 620 + i, CSize(150, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                             RAZP_DOCK_MODE_IMMEDIATE, panes[i]), (CTestPane*)NULL);
        ASSERT_NE(panes[i]->AttachToTabbedBar(pFirst, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    }
    for (CSlidingPane* pPane : panes)
        pPane->SetIcon(::LoadIcon(NULL, IDI_INFORMATION), FALSE);
    PumpMessages(30);
    CWnd* pTabWnd = pFirst->GetParent();
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_EQ(pTabbed->GetTabsNum(), 3);
    pTabbed->GetTabWnd()->SetActiveTab(1);
    PumpMessages(20);

    pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE);
    PumpMessages(60);
    CRAZPAutoHideDockBar* pLeft = AutoHideBar(CBRS_ALIGN_LEFT);
    ASSERT_EQ(pLeft->GetControlBars().GetCount(), 3);
    CRAZPAutoHideToolBar* toolbars[3];
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(panes[i]->IsAutoHideMode()) << i;
        toolbars[i] = panes[i]->m_pAutoHideBar;
        ASSERT_NE(toolbars[i], (CRAZPAutoHideToolBar*)NULL);
        EXPECT_EQ(toolbars[i]->m_bFirstInGroup != FALSE, i == 0) << i;
        EXPECT_EQ(toolbars[i]->m_bLastInGroup != FALSE, i == 2) << i;
        EXPECT_EQ(toolbars[i]->m_bActiveInGroup != FALSE, i == 1) << i;
    }
    // Only the active button is as long as its label; the others show the icon.
    const int nIconOnly = 4 + g_razpGlobalData.cySmallIcon + 3;
    EXPECT_EQ(panes[0]->m_pAutoHideButton->GetSize().cy, nIconOnly);
    EXPECT_GT(panes[1]->m_pAutoHideButton->GetSize().cy, nIconOnly + 20);
    EXPECT_EQ(panes[2]->m_pAutoHideButton->GetSize().cy, nIconOnly);
    // One block: the toolbars follow each other, overlapping by the border.
    EXPECT_LT(WindowRect(toolbars[1]).top, WindowRect(toolbars[0]).bottom + 2);

    // Hovering the third button slides its pane in and makes it the active one.
    MoveCursor(ButtonCentre(panes[2]) + CPoint(0, -2));
    MoveCursor(ButtonCentre(panes[2]));
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return panes[2]->IsWindowVisible() != FALSE; }, 3000));
    ASSERT_TRUE(WaitSlideEnd(panes[2]));
    EXPECT_TRUE(toolbars[2]->m_bActiveInGroup);
    EXPECT_FALSE(toolbars[1]->m_bActiveInGroup);
    MoveCursor(CPoint(WindowRect(m_pFrame).right - 30, WindowRect(m_pFrame).bottom - 30));

    // Restoring the middle toolbar brings the whole group back as one tabbed bar.
    panes[1]->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, NULL, FALSE);
    PumpMessages(60);
    EXPECT_TRUE(pLeft->GetControlBars().IsEmpty());
    CWnd* pNewTabWnd = panes[0]->GetParent();
    CRAZPBaseTabbedBar* pBack =
        DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pNewTabWnd != NULL ? pNewTabWnd->GetParent() : NULL);
    ASSERT_NE(pBack, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(pBack->GetTabsNum(), 3);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_FALSE(panes[i]->IsAutoHideMode()) << i;
        EXPECT_EQ(pBack->GetTabBar(i), panes[i]) << i;
    }
    EXPECT_TRUE(pBack->IsWindowVisible());
    EXPECT_EQ(WindowRect(pBack).left, rectGroup.left);
}

TEST_F(AutoHideTest, ShowingAnAutoHiddenPaneSlidesItInAndHidingItLeavesItIn)
{
    Host();
    CSlidingPane* pPane = AutoHidden(611, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    ASSERT_FALSE(pPane->IsWindowVisible());
    pPane->m_nSteps = 0;
    pPane->ShowControlBar(TRUE, FALSE, TRUE);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsWindowVisible() != FALSE; }, 3000));
    ASSERT_TRUE(WaitSlideEnd(pPane));
    EXPECT_EQ(pPane->m_nSteps, 12);
    EXPECT_TRUE(pPane->IsAutoHideMode());
    EXPECT_TRUE(pPane->IsActiveCaption());
    EXPECT_EQ(::GetFocus(), pPane->GetSafeHwnd());
    // Outside hiding all bars, hiding an auto-hidden pane keeps it shown.
    pPane->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(60);
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_TRUE(pPane->IsAutoHideMode());
    EXPECT_TRUE(pPane->m_pAutoHideButton->IsVisible());
}

TEST_F(AutoHideTest, HidingAllBarsHidesAnAutoHiddenPaneAndItsButtonUntilRestored)
{
    Host();
    CSlidingPane* pPane = SlidIn(612);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_HIDE_INPLACE);
    CRAZPAutoHideButton* pButton = pPane->m_pAutoHideButton;
    CRAZPAutoHideToolBar* pToolBar = pPane->m_pAutoHideBar;
    ASSERT_TRUE(pButton->IsVisible());
    Manager()->HideOrRestoreAllBars(FALSE);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsWindowVisible(); }, 3000));
    EXPECT_FALSE(pButton->IsVisible());
    EXPECT_FALSE(pToolBar->IsWindowVisible());
    EXPECT_TRUE(pPane->IsAutoHideMode());
    Manager()->HideOrRestoreAllBars(TRUE);
    PumpMessages(40);
    EXPECT_TRUE(pButton->IsVisible());
    EXPECT_TRUE(pToolBar->IsWindowVisible());
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_TRUE(pPane->IsAutoHideMode());
}

// A hidden pane waits right behind the outer edge, so that its slide starts
// there and a saved layout holds that place; it follows the edge when the
// frame's size moves it.
TEST_F(AutoHideTest, AHiddenPaneFollowsTheOuterEdgeWhenTheFrameResizes)
{
    Host();
    CSlidingPane* pPane = AutoHidden(613, CSize(180, 150), CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    ASSERT_FALSE(pPane->IsWindowVisible());
    auto OuterBottom = [&] {
        CRect rect = Manager()->GetOuterEdgeBounds();
        m_pFrame->ClientToScreen(rect);
        return rect.bottom;
    };
    const CRect rectBefore = WindowRect(pPane);
    EXPECT_EQ(rectBefore.top, OuterBottom());

    m_pFrame->SetWindowPos(NULL, 0, 0, 640, 540, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_EQ(OuterBottom(), rectBefore.top + 60);
    const CRect rectAfter = WindowRect(pPane);
    EXPECT_EQ(rectAfter.top, OuterBottom());
    EXPECT_EQ(rectAfter.Size(), rectBefore.Size());
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_TRUE(pPane->IsAutoHideMode());
}

// A pane whose pages become inaccessible when it is deleted: a read of it
// after its window went faults at once.
using CGuardedSlidingPane = orvisk_test::GuardedOnDelete<CSlidingPane>;

// A pane that closes itself in its slide hook, at the given step of the
// next slide (once), on pages that become inaccessible when it is deleted.
int g_nClosedInSlide = 0;

class CSlideClosingPane : public CSlidingPane
{
public:
    void OnSlide(BOOL bShow) override
    {
        if (m_nCloseAtStep > 0 && ++m_nCalls == m_nCloseAtStep)
        {
            m_nCloseAtStep = 0;
            g_nClosedInSlide++;
            DestroyWindow();
            return;
        }
        CSlidingPane::OnSlide(bShow);
    }
    void CloseAtStep(int nStep)
    {
        m_nCalls = 0;
        m_nCloseAtStep = nStep;
    }
    int m_nCloseAtStep = 0;
    int m_nCalls = 0;
};
using CGuardedSlideClosingPane = orvisk_test::GuardedOnDelete<CSlideClosingPane>;

enum class SlideBy
{
    HoverIn,             // the mouse rests on its auto-hide button: the slide in
    HoverInOneStep,      // the same without animation: one step
    MouseCheckOut,       // slid in, the mouse goes elsewhere: the slide out
    ProgramOneStep,      // auto-hidden by the program without the timer
};

struct SlideCloseCase
{
    const char* pszName;
    SlideBy by;
    int nCloseAtStep;
    orvisk_test::InputPath path;
};

const SlideCloseCase kSlideCloseCases[] = {
    {"HoverInFirstStepSendInput", SlideBy::HoverIn, 1, orvisk_test::InputPath::SendInput},
    {"HoverInFirstStepXServer", SlideBy::HoverIn, 1, orvisk_test::InputPath::XServer},
    {"HoverInLastStepSendInput", SlideBy::HoverIn, 12, orvisk_test::InputPath::SendInput},
    {"HoverInLastStepXServer", SlideBy::HoverIn, 12, orvisk_test::InputPath::XServer},
    {"HoverInOneStepSendInput", SlideBy::HoverInOneStep, 1, orvisk_test::InputPath::SendInput},
    {"MouseCheckOutSendInput", SlideBy::MouseCheckOut, 1, orvisk_test::InputPath::SendInput},
    {"MouseCheckOutXServer", SlideBy::MouseCheckOut, 1, orvisk_test::InputPath::XServer},
    {"ProgramOneStep", SlideBy::ProgramOneStep, 1, orvisk_test::InputPath::SendInput},
};

class SlideHookTest : public AutoHideTest, public ::testing::WithParamInterface<SlideCloseCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().path == orvisk_test::InputPath::XServer && !orvisk_test::XInputAvailable())
            GTEST_SKIP() << "no X input agent";
        g_nClosedInSlide = 0;
        orvisk_test::ParkCursor();
    }
};

// A pane that closes itself in its slide hook goes with its button, and
// nothing reads it afterwards: not the slide timer that called the hook, not
// the mouse check, not the program that auto-hid it, and not the mouse that
// rests where the button was.
TEST_P(SlideHookTest, APaneThatClosesItselfWhileItSlidesIsNeverReadAgain)
{
    const SlideCloseCase c = GetParam();
    orvisk_test::ScopedInputPath path(c.path);
    Host();
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    CSlideClosingPane* pPane = new CGuardedSlideClosingPane;
    HWND hwndPane = NULL;
    HWND hwndToolBar = NULL;
    CPoint ptButton(-1, -1);
    const orvisk_test::FaultCounter faults;
    if (c.by == SlideBy::ProgramOneStep)
    {
        ASSERT_EQ(Docked(670, CSize(180, 200), CBRS_ALIGN_LEFT, pPane), pPane);
        hwndPane = pPane->GetSafeHwnd();
        pPane->CloseAtStep(c.nCloseAtStep);
        EXPECT_EQ(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    }
    else
    {
        ASSERT_EQ(AutoHidden(670, CSize(180, 200), CBRS_ALIGN_LEFT, pPane), pPane);
        ASSERT_EQ(WindowRect(pPane).Width() % 12, 0);
        hwndPane = pPane->GetSafeHwnd();
        hwndToolBar = pPane->m_pAutoHideBar->GetSafeHwnd();
        ptButton = ButtonCentre(pPane);
        if (c.by == SlideBy::MouseCheckOut)
        {
            MoveCursor(ptButton + CPoint(0, -2));
            MoveCursor(ptButton);
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsWindowVisible() != FALSE; }, 3000));
            ASSERT_TRUE(WaitSlideEnd(pPane));
            pPane->CloseAtStep(c.nCloseAtStep);
            MoveCursor(CPoint(rectClient.right - 40, rectClient.bottom - 40));
        }
        else
        {
            CRAZPDockingControlBar::s_bDisableAnimation = c.by == SlideBy::HoverInOneStep;
            pPane->CloseAtStep(c.nCloseAtStep);
            MoveCursor(ptButton + CPoint(0, -2));
            MoveCursor(ptButton);
        }
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return g_nClosedInSlide > 0; }, 5000)) << "no slide reached the hook";
    }
    PumpMessages(60);
    EXPECT_EQ(g_nClosedInSlide, 1);
    EXPECT_FALSE(::IsWindow(hwndPane));
    EXPECT_EQ(faults.Faults(), 0);
    if (hwndToolBar != NULL)
    {
        EXPECT_FALSE(::IsWindow(hwndToolBar));
    }
    CRAZPAutoHideDockBar* pLeft = AutoHideBar(CBRS_ALIGN_LEFT);
    ASSERT_NE(pLeft, (CRAZPAutoHideDockBar*)NULL);
    EXPECT_TRUE(pLeft->GetControlBars().IsEmpty());
    // The frame lays out without it: the view takes the edge back.
    m_pFrame->RecalcLayout();
    EXPECT_EQ(ViewRect(), rectClient);
    // The mouse rests where the button was, past the hover delay.
    if (ptButton != CPoint(-1, -1))
    {
        MoveCursor(ptButton + CPoint(0, -2));
        MoveCursor(ptButton);
        PumpMessages(CRAZPAutoHideToolBar::s_nHoverDelay + 200);
    }
    EXPECT_EQ(faults.Faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideHookTest, ::testing::ValuesIn(kSlideCloseCases),
                         [](const ::testing::TestParamInfo<SlideCloseCase>& info) {
                             return std::string(info.param.pszName);
                         });

// An auto-hidden pane destroyed (or undocked) for good leaves auto-hide: its
// button goes from the edge, so that the frame's layout and the mouse
// resting where the button was touch nothing of it. Destroyed by the program
// while hidden, or by the frame's answer to its close button (the close
// notice, the close hook) after the user slid it in; undocked by the program
// and docked at another edge.
TEST_F(AutoHideTest, AnAutoHiddenPaneDestroyedForGoodTakesItsButtonFromTheEdge)
{
    enum class Closer
    {
        Program,
        CloseMessage,
        CloseHook,
        Undock,
    };
    const struct
    {
        const char* pszName;
        Closer closer;
    } cases[] = {
        {"destroyed while hidden", Closer::Program},
        {"close notice's handler", Closer::CloseMessage},
        {"close hook", Closer::CloseHook},
        {"undocked and docked elsewhere", Closer::Undock},
    };
    Host();
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    UINT nID = 630;
    for (const auto& c : cases)
    {
        CSlidingPane* pPane = AutoHidden(nID++, CSize(180, 200), CBRS_ALIGN_LEFT, new CGuardedSlidingPane);
        ASSERT_NE(pPane, (CSlidingPane*)NULL) << c.pszName;
        CRAZPAutoHideDockBar* pLeft = AutoHideBar(CBRS_ALIGN_LEFT);
        ASSERT_EQ(pLeft->GetControlBars().GetCount(), 1) << c.pszName;
        const HWND hwndToolBar = pPane->m_pAutoHideBar->GetSafeHwnd();
        const CPoint ptButton = ButtonCentre(pPane);
        const HWND hwndPane = pPane->GetSafeHwnd();
        const orvisk_test::FaultCounter faults;
        if (c.closer == Closer::Program)
            pPane->DestroyWindow();
        else if (c.closer == Closer::Undock)
        {
            pPane->UndockControlBar(FALSE);
            EXPECT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE)) << c.pszName;
        }
        else
        {
            MoveCursor(ptButton + CPoint(0, -2));
            MoveCursor(ptButton);
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsWindowVisible() != FALSE; }, 3000))
                << c.pszName;
            ASSERT_TRUE(WaitSlideEnd(pPane)) << c.pszName;
            const CRect rectClose = ButtonOnScreen(pPane, RAZP_HT_PANE_CLOSE);
            ASSERT_FALSE(rectClose.IsRectEmpty()) << c.pszName;
            m_pFrame->m_bDestroyOnCloseRequest = c.closer == Closer::CloseMessage;
            m_pFrame->m_bDestroyInCloseHook = c.closer == Closer::CloseHook;
            MoveCursor(rectClose.CenterPoint());
            orvisk_test::ClickHere(1);
            EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndPane); }, 5000)) << c.pszName;
            m_pFrame->m_bDestroyOnCloseRequest = false;
            m_pFrame->m_bDestroyInCloseHook = false;
        }
        PumpMessages(30);
        const bool bUndocked = c.closer == Closer::Undock;
        ASSERT_EQ(::IsWindow(hwndPane) != FALSE, bUndocked) << c.pszName;
        EXPECT_FALSE(::IsWindow(hwndToolBar)) << c.pszName;
        EXPECT_TRUE(pLeft->GetControlBars().IsEmpty()) << c.pszName;
        // The frame lays out without it: the view takes the edge back.
        m_pFrame->RecalcLayout();
        EXPECT_EQ(ViewRect().left, rectClient.left) << c.pszName;
        if (bUndocked)
        {
            EXPECT_FALSE(pPane->IsAutoHideMode()) << c.pszName;
            EXPECT_EQ(pPane->m_pAutoHideButton, (CRAZPAutoHideButton*)NULL) << c.pszName;
            EXPECT_TRUE(pPane->IsDocked()) << c.pszName;
        }
        else
            EXPECT_EQ(ViewRect(), rectClient) << c.pszName;
        // The mouse rests where the button was, past the hover delay.
        MoveCursor(ptButton + CPoint(0, -2));
        MoveCursor(ptButton);
        PumpMessages(CRAZPAutoHideToolBar::s_nHoverDelay + 200);
        EXPECT_EQ(faults.Faults(), 0) << c.pszName;
        if (bUndocked)
            pPane->DestroyWindow();
        MoveCursor(CPoint(rectClient.left + 200, rectClient.bottom - 20));
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

// A pane of an auto-hidden group destroyed for good hands its place in the
// group on: the others are still one group, shown and restored together.
TEST_F(AutoHideTest, DestroyingTheFirstPaneOfAnAutoHiddenGroupLeavesTheOthersOneGroup)
{
    Host();
    CSlidingPane* panes[3] = {new CGuardedSlidingPane, new CGuardedSlidingPane, new CSlidingPane};
    ASSERT_EQ(Docked(640, CSize(180, 240), CBRS_ALIGN_LEFT, panes[0]), panes[0]);
    for (int i = 1; i < 3; i++)
    {
        ASSERT_NE(CreatePane(m_pFrame, 640 + i, CSize(150, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                             RAZP_DOCK_MODE_IMMEDIATE, panes[i]), (CTestPane*)NULL);
        ASSERT_NE(panes[i]->AttachToTabbedBar(panes[0], RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    }
    PumpMessages(30);
    CRAZPBaseTabbedBar* pTabbed = RAZPTabbedBarOf(panes[0]);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    pTabbed->GetTabWnd()->SetActiveTab(0);
    pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE);
    PumpMessages(60);
    CRAZPAutoHideDockBar* pLeft = AutoHideBar(CBRS_ALIGN_LEFT);
    ASSERT_EQ(pLeft->GetControlBars().GetCount(), 3);
    CRAZPAutoHideToolBar* pSecondBar = panes[1]->m_pAutoHideBar;
    CRAZPAutoHideToolBar* pThirdBar = panes[2]->m_pAutoHideBar;
    ASSERT_TRUE(panes[0]->m_pAutoHideBar->m_bFirstInGroup && panes[0]->m_pAutoHideBar->m_bActiveInGroup);
    ASSERT_FALSE(pSecondBar->m_bFirstInGroup || pSecondBar->m_bActiveInGroup);

    // The first, active pane goes: the second is first and active now.
    panes[0]->DestroyWindow();
    PumpMessages(30);
    ASSERT_EQ(pLeft->GetControlBars().GetCount(), 2);
    EXPECT_TRUE(pSecondBar->m_bFirstInGroup);
    EXPECT_TRUE(pSecondBar->m_bActiveInGroup);
    EXPECT_FALSE(pSecondBar->m_bLastInGroup);
    EXPECT_TRUE(pThirdBar->m_bLastInGroup);
    EXPECT_FALSE(pThirdBar->m_bActiveInGroup);

    // Hovering the third button slides its pane in; restoring it brings both
    // back as one tabbed bar.
    MoveCursor(ButtonCentre(panes[2]) + CPoint(0, -2));
    MoveCursor(ButtonCentre(panes[2]));
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return panes[2]->IsWindowVisible() != FALSE; }, 3000));
    ASSERT_TRUE(WaitSlideEnd(panes[2]));
    EXPECT_TRUE(pThirdBar->m_bActiveInGroup);
    MoveCursor(CPoint(WindowRect(m_pFrame).right - 30, WindowRect(m_pFrame).bottom - 30));
    panes[2]->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, NULL, FALSE);
    PumpMessages(60);
    EXPECT_TRUE(pLeft->GetControlBars().IsEmpty());
    CRAZPBaseTabbedBar* pBack = RAZPTabbedBarOf(panes[1]);
    ASSERT_NE(pBack, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(pBack->GetTabsNum(), 2);
    EXPECT_EQ(RAZPTabbedBarOf(panes[2]), pBack);
    EXPECT_FALSE(panes[1]->IsAutoHideMode());
    EXPECT_FALSE(panes[2]->IsAutoHideMode());
}

// A tabbed bar whose activation hook destroys the pane named last, once.
HWND g_hwndDestroyedOnActivation = NULL;
class CDestroyingTabbedBar : public CRAZPTabbedControlBar
{
    DECLARE_DYNCREATE(CDestroyingTabbedBar)

public:
    void OnActivateTab(int nTab) override
    {
        const HWND hwnd = g_hwndDestroyedOnActivation;
        g_hwndDestroyedOnActivation = NULL;
        if (hwnd != NULL && ::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
        CRAZPTabbedControlBar::OnActivateTab(nTab);
    }
};
IMPLEMENT_DYNCREATE(CDestroyingTabbedBar, CRAZPTabbedControlBar)

// A tabbed bar auto-hides its tabs one by one: a tab change on the way whose
// handler destroys the pane just taken out leaves that pane alone, and the
// others still auto-hide as a group.
TEST_F(AutoHideTest, APaneDestroyedByATabChangeWhileItsTabbedBarAutoHidesIsLeftAlone)
{
    Host();
    CSlidingPane* pFirst = Docked(640, CSize(180, 240), CBRS_ALIGN_LEFT, new CGuardedSlidingPane);
    ASSERT_NE(pFirst, (CSlidingPane*)NULL);
    pFirst->SetTabbedControlBarRTC(RUNTIME_CLASS(CDestroyingTabbedBar));
    CSlidingPane* panes[3] = {pFirst, new CGuardedSlidingPane, new CGuardedSlidingPane};
    for (int i = 1; i < 3; i++)
    {
        ASSERT_NE(CreatePane(m_pFrame, 640 + i, CSize(150, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                             RAZP_DOCK_MODE_IMMEDIATE, panes[i]), (CTestPane*)NULL);
        ASSERT_NE(panes[i]->AttachToTabbedBar(pFirst, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    }
    PumpMessages(30);
    CRAZPBaseTabbedBar* pTabbed = RAZPTabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_TRUE(pTabbed->IsKindOf(RUNTIME_CLASS(CDestroyingTabbedBar)));
    ASSERT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 2);
    // The last tab, the active one, leaves first: the tab change that follows destroys it.
    const HWND hwndGone = panes[2]->GetSafeHwnd();
    g_hwndDestroyedOnActivation = hwndGone;
    const orvisk_test::FaultCounter faults;
    pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE);
    PumpMessages(60);
    EXPECT_EQ(g_hwndDestroyedOnActivation, (HWND)NULL) << "no tab change while the tabs left";
    EXPECT_FALSE(::IsWindow(hwndGone));
    EXPECT_EQ(faults.Faults(), 0);
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(panes[i]->IsAutoHideMode()) << i;
    EXPECT_EQ(AutoHideBar(CBRS_ALIGN_LEFT)->GetControlBars().GetCount(), 2);
}

// Panes closed by a measure hook so far.
int g_nClosedInMeasure = 0;

// A group's slider whose measure, armed, closes a pane at its nth call
// (once): a handler of another group that closes the pane whose pin is
// working.
class CMeasureClosingSlider : public CRAZPSlider
{
public:
    CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override
    {
        if (m_hwndToClose != NULL && --m_nCallsLeft == 0)
        {
            const HWND hwnd = m_hwndToClose;
            m_hwndToClose = NULL;
            g_nClosedInMeasure++;
            ::DestroyWindow(hwnd);
        }
        return CRAZPSlider::CalcFixedSize(bStretch, bHorz);
    }
    HWND m_hwndToClose = NULL;
    int m_nCallsLeft = 0;
};

// On pages made inaccessible when deleted, as the panes of the test.
class CGuardedMeasureSlider : public orvisk_test::GuardedOnDelete<CMeasureClosingSlider>
{
    DECLARE_DYNCREATE(CGuardedMeasureSlider)
};
IMPLEMENT_DYNCREATE(CGuardedMeasureSlider, CRAZPSlider)

class PinMeasureCloseTest : public AutoHideTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        g_nClosedInMeasure = 0;
        orvisk_test::ParkCursor();
    }
};

// The pin of a pane at the left: the frame lays out its bars again and again
// on the way (the pane leaves its place, its toolbar docks on a new row of
// the edge, the frame lays out with it), and the right group's slider,
// measured each time, closes the pinned pane at its nth measure. Nothing of
// the pane, its slider or its toolbar is read afterwards, and the edge is
// left without a button.
TEST_P(PinMeasureCloseTest, APaneClosedByAnotherGroupsMeasureWhileItsPinHidesItIsNeverReadAgain)
{
    Host();
    CRAZPSlider::s_pSliderRTC = RUNTIME_CLASS(CGuardedMeasureSlider);
    CSlidingPane* pOther = Docked(681, CSize(160, 200), CBRS_ALIGN_RIGHT);
    ASSERT_NE(pOther, (CSlidingPane*)NULL);
    CSlidingPane* pPane = Docked(680, CSize(180, 200), CBRS_ALIGN_LEFT, new CGuardedSlidingPane);
    ASSERT_NE(pPane, (CSlidingPane*)NULL);
    CGuardedMeasureSlider* pSlider = DYNAMIC_DOWNCAST(CGuardedMeasureSlider, pOther->GetDefaultSlider());
    ASSERT_NE(pSlider, (CGuardedMeasureSlider*)NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const HWND hwndPane = pPane->GetSafeHwnd();
    const CRect rectPin = ButtonOnScreen(pPane, RAZP_HT_PIN);
    ASSERT_FALSE(rectPin.IsRectEmpty());
    MoveCursor(rectPin.CenterPoint());
    PumpMessages(30);
    const orvisk_test::FaultCounter faults;
    pSlider->m_hwndToClose = hwndPane;
    pSlider->m_nCallsLeft = GetParam();
    orvisk_test::ClickHere(1);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return g_nClosedInMeasure > 0; }, 3000))
        << "the pin's course measured the other group fewer times";
    PumpMessages(60);
    EXPECT_FALSE(::IsWindow(hwndPane));
    EXPECT_EQ(faults.Faults(), 0);
    CRAZPAutoHideDockBar* pLeft = AutoHideBar(CBRS_ALIGN_LEFT);
    ASSERT_NE(pLeft, (CRAZPAutoHideDockBar*)NULL);
    EXPECT_TRUE(pLeft->GetControlBars().IsEmpty());
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    EXPECT_TRUE(::IsWindow(pOther->GetSafeHwnd()));
    EXPECT_EQ(faults.Faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Measures, PinMeasureCloseTest, ::testing::Range(1, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "AtMeasure" + std::to_string(info.param);
                         });

// A pane that closes itself in its hook that fits it to its dock area, at
// the nth call (once), on pages made inaccessible when it is deleted.
int g_nClosedInFit = 0;

class CFitClosingPane : public CSlidingPane
{
public:
    void AdjustToDockArea(CRAZPSlider* pSlider) override
    {
        CSlidingPane::AdjustToDockArea(pSlider);
        if (m_nCloseAtCall > 0 && --m_nCloseAtCall == 0) {
            g_nClosedInFit++;
            DestroyWindow();
        }
    }
    int m_nCloseAtCall = 0;
};
using CGuardedFitClosingPane = orvisk_test::GuardedOnDelete<CFitClosingPane>;

// An auto-hidden pane slid in by a click on its button, and its pin clicked:
// the pane docks back and shows, and its hook that fits it to the dock area
// closes it as it shows (the second fit; the first comes as it docks).
// Nothing of the pane is read afterwards.
TEST_F(AutoHideTest, APaneClosedByItsFitHookWhileItsPinBringsItBackIsNeverReadAgain)
{
    g_nClosedInFit = 0;
    orvisk_test::ParkCursor();
    Host();
    CFitClosingPane* pPane = new CGuardedFitClosingPane;
    ASSERT_EQ(AutoHidden(690, CSize(180, 200), CBRS_ALIGN_LEFT, pPane), pPane);
    const HWND hwndPane = pPane->GetSafeHwnd();
    const HWND hwndToolBar = pPane->m_pAutoHideBar->GetSafeHwnd();
    MoveCursor(ButtonCentre(pPane));
    orvisk_test::ClickHere(1);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsWindowVisible() != FALSE; }, 3000));
    ASSERT_TRUE(WaitSlideEnd(pPane));
    const CRect rectPin = ButtonOnScreen(pPane, RAZP_HT_PIN);
    ASSERT_FALSE(rectPin.IsRectEmpty());
    const orvisk_test::FaultCounter faults;
    pPane->m_nCloseAtCall = 2;
    MoveCursor(rectPin.CenterPoint());
    orvisk_test::ClickHere(1);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return g_nClosedInFit > 0; }, 3000)) << "the pin did not fit the pane";
    PumpMessages(60);
    EXPECT_FALSE(::IsWindow(hwndPane));
    EXPECT_FALSE(::IsWindow(hwndToolBar));
    EXPECT_EQ(faults.Faults(), 0);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    EXPECT_EQ(faults.Faults(), 0);
}

}  // namespace ORVISK_TEST_FILE
