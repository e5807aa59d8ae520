// Pane caption and caption buttons: caption height, button layout by the
// pane's capabilities, hit test, the active caption colours, the close
// button with the real mouse and the buttons' tooltips.
#include "pane_test_host.h"

#include <afxpriv.h>
#include "RAZPDockingState.h"
#include "RAZPVisualManager.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace pane_test;

class PaneCaptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreatePaneHost();
        ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    }
    void TearDown() override
    {
        g_pRAZPCtrlDownState = m_pOldCtrl;
        CRAZPDockingControlBar::s_bHideUnavailableButtons = TRUE;
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
    }
    // Places a pane at a rectangle of the frame's client area.
    void Place(CWnd* pPane, const CRect& rect)
    {
        pPane->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        PumpMessages(30);
    }
    CPaneHost* m_pFrame = NULL;
    const BOOL* m_pOldCtrl = g_pRAZPCtrlDownState;
};

// A pane with one more button, placed from the caption's left end.
class CLeftButtonPane : public CTestPane
{
public:
    void SetCaptionButtons() override
    {
        CTestPane::SetCaptionButtons();
        m_arrButtons.Add(new CRAZPCaptionButton(30, TRUE));
    }
};

TEST_F(PaneCaptionTest, WithoutCaptionThePaneHasNoCaptionStripButtonsOrCaptionHits)
{
    CTestPane* pPane = CreatePane(m_pFrame, 201, CSize(200, 150), FALSE);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    Place(pPane, CRect(10, 10, 210, 160));
    EXPECT_EQ(pPane->GetCaptionHeight(), 0);
    EXPECT_EQ(pPane->m_nCaptionHeight, 0);
    for (int i = 0; i < pPane->GetCaptionButtonCount(); i++)
        EXPECT_TRUE(pPane->GetCaptionButton(i)->m_bHidden) << i;
    // The client area is the whole window; no point answers the caption.
    EXPECT_EQ(ClientAreaOnScreen(pPane), WindowRect(pPane));
    const CRect rect = WindowRect(pPane);
    for (int y = rect.top; y < rect.top + 25; y += 3)
        EXPECT_NE(pPane->HitTest(CPoint(rect.left + 20, y), TRUE), HTCAPTION) << y;
}

TEST_F(PaneCaptionTest, CaptionHeightFollowsTheTextHeightAndTheSettings)
{
    CTestPane* pPane = CreatePane(m_pFrame, 202, CSize(200, 150));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    Place(pPane, CRect(10, 10, 210, 160));
    const int nExpected = g_razpGlobalData.nTextHeightHorz + 2 * 2 + 1;
    EXPECT_EQ(pPane->GetCaptionHeight(), nExpected);
    EXPECT_EQ(ClientAreaOnScreen(pPane).top - WindowRect(pPane).top, nExpected);
    // The caption answers HTCAPTION only when asked to detect it.
    const CPoint pt = PaneCaptionPoint(pPane);
    EXPECT_EQ(pPane->HitTest(pt, TRUE), HTCAPTION);
    EXPECT_EQ(pPane->HitTest(pt, FALSE), HTCLIENT);
    EXPECT_EQ(pPane->HitTest(CPoint(pt.x, WindowRect(pPane).bottom + 3), TRUE), 0);

    // A settings change recomputes a caption height gone stale.
    pPane->m_nCaptionHeight = 3;
    pPane->SendMessage(WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(pPane->m_nCaptionHeight, nExpected);
    EXPECT_EQ(ClientAreaOnScreen(pPane).top - WindowRect(pPane).top, nExpected);
}

TEST_F(PaneCaptionTest, ButtonsShowByTheCapabilitiesWithCloseAtTheRightEdge)
{
    const CSize sizeBtn = CRAZPCaptionButton::GetSize();
    struct Case
    {
        DWORD dwFlags;
        BOOL bHideUnavailable;
        bool bClose, bPin;
    } cases[] = {
        {RAZP_DOCK_FLAGS_DEFAULT, TRUE, true, false},  // no auto-hide side: no pin
        {RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_RESIZE, TRUE, false, false},
        {RAZP_DOCK_FLAGS_DEFAULT, FALSE, true, true},  // unavailable buttons shown
    };
    UINT nID = 210;
    for (const Case& c : cases)
    {
        CRAZPDockingControlBar::s_bHideUnavailableButtons = c.bHideUnavailable;
        CTestPane* pPane = CreatePane(m_pFrame, nID++, CSize(220, 150), TRUE, c.dwFlags);
        ASSERT_NE(pPane, (CTestPane*)NULL);
        Place(pPane, CRect(10, 10, 230, 160));
        CRAZPCaptionButton* pClose = pPane->FindCaptionButton(RAZP_HT_PANE_CLOSE);
        CRAZPCaptionButton* pPin = pPane->FindCaptionButton(RAZP_HT_PIN);
        CRAZPCaptionButton* pMenu = pPane->FindCaptionButton(RAZP_HT_MENU);
        ASSERT_TRUE(pClose && pPin && pMenu);
        EXPECT_EQ(!pClose->m_bHidden, c.bClose) << std::hex << c.dwFlags;
        EXPECT_EQ(!pPin->m_bHidden, c.bPin) << std::hex << c.dwFlags;
        EXPECT_TRUE(pMenu->m_bHidden);  // the menu-button switch is off
        const int h = pPane->GetCaptionHeight();
        const int xClose = 220 - 2 - sizeBtn.cx;
        const int y = (h - sizeBtn.cy) / 2;
        EXPECT_EQ(pClose->m_ptOrg, CPoint(xClose, y));
        // The pin sits left of the close button when that is shown.
        EXPECT_EQ(pPin->m_ptOrg.x, c.bClose ? xClose - sizeBtn.cx - 2 : xClose);
        pPane->DestroyWindow();
    }
}

TEST_F(PaneCaptionTest, ANarrowCaptionHidesLeftButtonsThatWouldOverlap)
{
    const CSize sizeBtn = CRAZPCaptionButton::GetSize();
    CLeftButtonPane* pPane = new CLeftButtonPane;
    ASSERT_NE(CreatePane(m_pFrame, 220, CSize(220, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                         RAZP_DOCK_MODE_IMMEDIATE, pPane),
              (CTestPane*)NULL);
    Place(pPane, CRect(10, 10, 230, 160));
    CRAZPCaptionButton* pLeft = pPane->FindCaptionButton(30);
    ASSERT_NE(pLeft, (CRAZPCaptionButton*)NULL);
    EXPECT_FALSE(pLeft->m_bHidden);
    EXPECT_EQ(pLeft->m_ptOrg.x, 2);
    // Close takes the right end; a caption narrower than both buttons has no
    // room for the left one.
    Place(pPane, CRect(10, 10, 10 + sizeBtn.cx + 6, 160));
    EXPECT_TRUE(pLeft->m_bHidden);
    EXPECT_FALSE(pPane->FindCaptionButton(RAZP_HT_PANE_CLOSE)->m_bHidden);
}

TEST_F(PaneCaptionTest, AFloatingPaneHidesAllButtonsAndItsCaption)
{
    CTestPane* pPane = CreatePane(m_pFrame, 230, CSize(200, 150));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    Place(pPane, CRect(10, 10, 210, 160));
    ASSERT_TRUE(pPane->FloatControlBar(CRect(300, 300, 500, 450), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(40);
    ASSERT_TRUE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetCaptionHeight(), 0);
    for (int i = 0; i < pPane->GetCaptionButtonCount(); i++)
        EXPECT_TRUE(pPane->GetCaptionButton(i)->m_bHidden) << i;
}

TEST_F(PaneCaptionTest, TheActiveCaptionColoursFollowTheFocus)
{
    CTestPane* pPane = CreatePane(m_pFrame, 240, CSize(260, 150));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    Place(pPane, CRect(10, 10, 270, 160));
    auto captionPixel = [&]() {
        pPane->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        pPane->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(30);
        const orvisk_test::Image image = orvisk_test::CaptureWindow(pPane->GetSafeHwnd());
        // Right of the text, left of the close button.
        const int x = image.width - 2 - CRAZPCaptionButton::GetSize().cx - 12;
        return image.ColorAt(x, pPane->GetCaptionHeight() / 2);
    };
    m_pFrame->m_pView->SetFocus();
    const COLORREF clrInactive = captionPixel();
    EXPECT_FALSE(pPane->IsActiveCaption());
    pPane->SetFocus();
    const COLORREF clrActive = captionPixel();
    EXPECT_TRUE(pPane->IsActiveCaption());
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "pane_active_caption");
    EXPECT_NE(clrActive, clrInactive);
    m_pFrame->m_pView->SetFocus();
    EXPECT_EQ(captionPixel(), clrInactive);
}

// A button lit under the cursor is redrawn alone: the rest of the caption
// keeps its colour on the screen.
TEST_F(PaneCaptionTest, AHighlightedButtonRedrawsOnlyItself)
{
    CTestPane* pPane = CreatePane(m_pFrame, 245, CSize(260, 150));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    Place(pPane, CRect(10, 10, 270, 160));
    MoveCursor(WindowRect(m_pFrame->m_pView).CenterPoint());
    pPane->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    // Right of the text, left of the close button.
    const int x = WindowRect(pPane).Width() - 2 - CRAZPCaptionButton::GetSize().cx - 12;
    const int y = pPane->GetCaptionHeight() / 2;
    const COLORREF clrCaption = orvisk_test::CaptureWindow(pPane->GetSafeHwnd()).ColorAt(x, y);
    EXPECT_NE(clrCaption, RGB(0, 0, 0));

    MoveCursor(ButtonOnScreen(pPane, RAZP_HT_PANE_CLOSE).CenterPoint());
    ASSERT_EQ(pPane->GetHighlightedButton(), RAZP_HT_PANE_CLOSE);
    EXPECT_EQ(orvisk_test::CaptureWindow(pPane->GetSafeHwnd()).ColorAt(x, y), clrCaption);
    MoveCursor(WindowRect(m_pFrame->m_pView).CenterPoint());
}

TEST_F(PaneCaptionTest, ReleasingCloseOverItselfAsksTheFrameAndHidesThePane)
{
    CTestPane* pPane = CreatePane(m_pFrame, 250, CSize(220, 150));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    Place(pPane, CRect(10, 10, 230, 160));
    const CPoint ptClose = ButtonOnScreen(pPane, RAZP_HT_PANE_CLOSE).CenterPoint();

    // A nonzero answer keeps the pane.
    m_pFrame->m_lCloseAnswer = 1;
    MoveCursor(ptClose);
    EXPECT_EQ(pPane->GetHighlightedButton(), RAZP_HT_PANE_CLOSE);
    PressLeft(ptClose);
    EXPECT_EQ(pPane->GetPressedButton(), RAZP_HT_PANE_CLOSE);
    ReleaseLeft();
    ASSERT_EQ(m_pFrame->m_closeRequests.size(), 1u);
    EXPECT_EQ(m_pFrame->m_closeRequests[0], (LPARAM)pPane);
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_EQ(pPane->GetPressedButton(), 0);

    // Released outside the pressed button: the tracking ends, nothing else.
    PumpMessages(::GetDoubleClickTime() + 100);
    PressLeft(ptClose);
    MoveInSteps(ptClose, CPoint(ptClose.x - 60, ptClose.y + 50), 4);
    ReleaseLeft();
    EXPECT_EQ(m_pFrame->m_closeRequests.size(), 1u);
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_EQ(pPane->GetPressedButton(), 0);
    EXPECT_NE(::GetCapture(), pPane->GetSafeHwnd());

    // Answer 0: the pane is hidden. (Past the double-click time, so that the
    // press is not a double-click.)
    PumpMessages(::GetDoubleClickTime() + 100);
    m_pFrame->m_lCloseAnswer = 0;
    MoveCursor(ptClose);
    PressLeft(ptClose);
    ReleaseLeft();
    EXPECT_EQ(m_pFrame->m_closeRequests.size(), 2u);
    EXPECT_FALSE(pPane->IsWindowVisible());
}

TEST_F(PaneCaptionTest, TheThreeTooltipsAnswerTheirStrings)
{
    CTestPane* pPane = CreatePane(m_pFrame, 260, CSize(220, 150));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    ASSERT_NE(pPane->GetToolTip(), (CToolTipCtrl*)NULL);
    g_pRAZPCtrlDownState = &g_bCtrlDown;
    auto tip = [&](UINT_PTR nTool, HWND hwndFrom) -> std::string {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = hwndFrom;
        info.hdr.idFrom = nTool;
        info.hdr.code = TTN_NEEDTEXTA;
        info.lpszText = (LPSTR) "unset";
        pPane->SendMessage(WM_NOTIFY, nTool, (LPARAM)&info);
        return info.lpszText;
    };
    const HWND hwndTip = pPane->GetToolTip()->GetSafeHwnd();
    g_bCtrlDown = FALSE;
    EXPECT_EQ(tip(1, hwndTip), "Close");
    EXPECT_EQ(tip(2, hwndTip), "Auto Hide");
    EXPECT_EQ(tip(3, hwndTip), "Window Position");
    EXPECT_EQ(tip(4, hwndTip), "unset");
    g_bCtrlDown = TRUE;
    EXPECT_EQ(tip(2, hwndTip), "Auto Hide All");
    pPane->m_bEnableAutoHideAll = FALSE;
    EXPECT_EQ(tip(2, hwndTip), "Auto Hide");
    // Notifications of another window are not answered.
    EXPECT_EQ(tip(1, m_pFrame->GetSafeHwnd()), "unset");
}

}  // namespace
