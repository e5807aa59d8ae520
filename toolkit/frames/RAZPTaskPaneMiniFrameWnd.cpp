// The floating frame of a tasks pane.
#include "RAZPTaskPaneMiniFrameWnd.h"
#include <afxcmn.h>
#include "RAZPCaptionButton.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"
#include "RAZPTasksPane.h"
#include "RAZPToolbarCustomizeWnd.h"

// Adds back, forward and pages-menu buttons to the caption of a floating frame and connects them
// to the tasks pane inside. SetCaptionButtons builds the button list, each non-client paint
// matches the three buttons to the pane's state, and a click arrives in OnMenuCaptionButton, which
// calls the pane. The pane is looked up anew each time; without one, painting hides the three
// buttons. While the pages menu is open, m_bMenuBtnPressed holds off the mouse tracking of the
// caption.
IMPLEMENT_SERIAL(CRAZPTaskPaneMiniFrameWnd, CRAZPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CRAZPTaskPaneMiniFrameWnd, CRAZPMiniFrameWnd)
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCLBUTTONDBLCLK()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
END_MESSAGE_MAP()

CRAZPTaskPaneMiniFrameWnd::CRAZPTaskPaneMiniFrameWnd() : m_bMenuBtnPressed(FALSE)
{
}

CRAZPTaskPaneMiniFrameWnd::~CRAZPTaskPaneMiniFrameWnd()
{
}

void CRAZPTaskPaneMiniFrameWnd::AddCaptionButton(UINT nHit)
{
    // A hit code appears once in the list, so a repeated call changes nothing.
    if (FindCaptionButton(nHit) != NULL)
        return;
    if (nHit == RAZP_HT_BACK || nHit == RAZP_HT_FORWARD)
        m_lstCaptionButtons.AddHead(new CRAZPCaptionButton(nHit, TRUE));
    else if (nHit == RAZP_HT_CUSTOMIZE)
    {
        CRAZPCaptionMenuButton* pBtn = new CRAZPCaptionMenuButton(nHit);
        pBtn->m_bOSMenu = FALSE;
        m_lstCaptionButtons.AddHead(pBtn);
    }
    else
        CRAZPMiniFrameWnd::AddCaptionButton(nHit);
}

void CRAZPTaskPaneMiniFrameWnd::SetCaptionButtons(DWORD dwButtons)
{
    // The list is emptied first: AddCaptionButton skips buttons already there, and their places
    // depend on the order of adding.
    RemoveAllCaptionButtons();
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    // The close button needs a bar that agrees to be closed; with no control bar it is left out.
    if ((dwButtons & RAZP_CAPTION_BTN_CLOSE) && pBar != NULL && pBar->CanBeClosed())
        AddCaptionButton(RAZP_HT_FRAME_CLOSE);
    if (dwButtons & RAZP_CAPTION_BTN_PIN)
        AddCaptionButton(RAZP_HT_PIN);
    if (dwButtons & RAZP_CAPTION_BTN_MENU)
        AddCaptionButton(RAZP_HT_MENU);
    // Each goes to the head of the list, which is laid out from the left:
    // forward first, so that back ends up left of it.
    AddCaptionButton(RAZP_HT_FORWARD);
    AddCaptionButton(RAZP_HT_BACK);
    // Added last, so it comes first: the row starts with customize, back, forward.
    AddCaptionButton(RAZP_HT_CUSTOMIZE);
    // These bits are set whatever the caller passed, as the three buttons above are added in any
    // case; a call with 0 stores 0x70.
    m_dwCaptionButtons = dwButtons | 0x70;
    UpdateTooltips();
    ArrangeCaptionButtons();
    // The paint also runs the pass in OnNcPaint that hides or disables the new buttons to suit the
    // pane.
    if (GetSafeHwnd() != NULL)
        SendMessage(WM_NCPAINT);
}

void CRAZPTaskPaneMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const
{
    // The four values are border widths, 3 pixels for each side, not the corners of a rectangle.
    rectBorderSize.SetRect(3, 3, 3, 3);
}

void CRAZPTaskPaneMiniFrameWnd::DrawBorder(CDC* pDC)
{
    CRAZPMiniFrameWnd::DrawBorder(pDC);
}

void CRAZPTaskPaneMiniFrameWnd::DrawCaptionButtons(CDC* pDC)
{
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        // While the customize window exists the buttons are drawn enabled. Back and forward get
        // their real state again in the next OnNcPaint.
        if (g_pToolbarCustomizeWnd != 0)
            pBtn->m_bEnabled = TRUE;
        // FALSE only for the pin button of a pinned frame.
        const BOOL bMaximized = !(pBtn->GetHit() == RAZP_HT_PIN && m_bPinned);
        pBtn->OnDraw(pDC, FALSE, TRUE, bMaximized, FALSE);
        // Put back after each draw, so a text colour set on a button lasts for one draw.
        pBtn->m_clrText = (COLORREF)-1;
    }
}

void CRAZPTaskPaneMiniFrameWnd::OnMenuCaptionButton(UINT nHit)
{
    CRAZPTasksPane* pPane = DYNAMIC_DOWNCAST(CRAZPTasksPane, GetControlBar());
    if (pPane != NULL)
    {
        // The page change's hook, or a command of the pages menu, may close
        // the pane and this frame.
        CRAZPSenderGuard guard(this);
        switch (nHit)
        {
        case RAZP_HT_BACK:
            if (!RAZPNotify(guard, [&] { pPane->GoBack(); }))
                return;
            break;
        case RAZP_HT_FORWARD:
            if (!RAZPNotify(guard, [&] { pPane->GoForward(); }))
                return;
            break;
        case RAZP_HT_CUSTOMIZE:
        {
            CRAZPCaptionMenuButton* pBtn = (CRAZPCaptionMenuButton*)FindCaptionButton(RAZP_HT_CUSTOMIZE);
            if (pBtn != NULL)
            {
                // Set before the menu opens, so that tracking leaves the caption alone meanwhile.
                // If the guard reports the frame gone, the method returns without resetting the
                // flag, since the member can no longer be touched.
                m_bMenuBtnPressed = TRUE;
                if (!RAZPNotify(guard, [&] { pPane->ShowPagesMenu(pBtn, this); }))
                    return;
                m_bMenuBtnPressed = FALSE;
            }
            break;
        }
        default:
            break;
        }
    }
    // Reached for the three buttons handled above too, unless their action ended the frame.
    CRAZPMiniFrameWnd::OnMenuCaptionButton(nHit);
}

// The second press of a double click on the back or forward button is a
// second click: one more page back or forward. Elsewhere, the floating
// frame's own double click.
BOOL CRAZPTaskPaneMiniFrameWnd::PressHistoryButton(CPoint ptScreen)
{
    CRAZPCaptionButton* pBtn = ButtonFromPoint(ptScreen);
    if (pBtn == NULL || (pBtn->GetHit() != RAZP_HT_BACK && pBtn->GetHit() != RAZP_HT_FORWARD))
        return FALSE;
    // The first click's release let the button go: it is tracked again, and
    // pressed when it is still enabled. A derived frame's hook may close it:
    // the click is spent then.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { OnTrackCaptionButtons(ptScreen); }))
        return TRUE;
    // Tracking decides whether the button may be pressed; if it did not highlight this one, no
    // press follows.
    if (m_nHighlightedButton == pBtn->GetHit())
    {
        CPoint ptClient = ptScreen;
        ScreenToClient(&ptClient);
        OnLButtonDown(MK_LBUTTON, ptClient);
    }
    // TRUE even when nothing was pressed: a double click on a disabled history button must not
    // fall through to the frame's own double click.
    return TRUE;
}

void CRAZPTaskPaneMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // This message brings client coordinates while the button search takes screen ones; the
    // non-client message below already has screen coordinates.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (!PressHistoryButton(ptScreen))
        CRAZPMiniFrameWnd::OnLButtonDblClk(nFlags, point);
}

void CRAZPTaskPaneMiniFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (!PressHistoryButton(point))
        CRAZPMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

void CRAZPTaskPaneMiniFrameWnd::OnTrackCaptionButtons(CPoint point)
{
    if (!m_bMenuBtnPressed)
        CRAZPMiniFrameWnd::OnTrackCaptionButtons(point);
}

void CRAZPTaskPaneMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (!m_bMenuBtnPressed)
        CRAZPMiniFrameWnd::StopCaptionButtonsTracking();
}

void CRAZPTaskPaneMiniFrameWnd::OnNcPaint()
{
    CRAZPTasksPane* pPane = DYNAMIC_DOWNCAST(CRAZPTasksPane, GetControlBar());
    // With a single page there is nowhere to go, and an enabled navigation toolbar takes the place
    // of these buttons.
    const BOOL bShow = pPane != NULL && pPane->GetPageCount() > 1 && !pPane->IsNavigationToolbarEnabled();
    BOOL bChanged = FALSE;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        const UINT nHit = pBtn->GetHit();
        if (nHit != RAZP_HT_BACK && nHit != RAZP_HT_FORWARD && nHit != RAZP_HT_CUSTOMIZE)
            continue;
        // Both sides are brought to 0 or 1 before comparing. A hidden button that should show
        // gives 1 != 0 and is changed; one already showing gives 0 != 0 and is left.
        if ((pBtn->m_bHidden != FALSE) != !bShow)
        {
            pBtn->m_bHidden = !bShow;
            bChanged = TRUE;
        }
        if (nHit == RAZP_HT_BACK)
            pBtn->m_bEnabled = pPane != NULL && pPane->IsBackButtonEnabled();
        else if (nHit == RAZP_HT_FORWARD)
            pBtn->m_bEnabled = pPane != NULL && pPane->IsForwardButtonEnabled();
    }
    // The caption is arranged again only if a button appeared or vanished, and before the base
    // paints it.
    if (bChanged)
        ArrangeCaptionButtons();
    else
        UpdateTooltipRects();
    CRAZPMiniFrameWnd::OnNcPaint();
}

BOOL CRAZPTaskPaneMiniFrameWnd::OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult)
{
    if (m_pToolTip != NULL && pNMH->hwndFrom == m_pToolTip->GetSafeHwnd())
    {
        // Tool ids are places in the button list counted from 1, so tool 1 is the button at index
        // 0. An id outside the list goes to the base class.
        const int nTool = (int)pNMH->idFrom;
        if (nTool >= 1 && nTool <= (int)m_lstCaptionButtons.GetCount())
        {
            CRAZPCaptionButton* pBtn =
                (CRAZPCaptionButton*)m_lstCaptionButtons.GetAt(m_lstCaptionButtons.FindIndex(nTool - 1));
            // Static because the tooltip reads the text through the pointer after this handler has
            // returned.
            static CString s_strTip;
            LPCTSTR lpszText = NULL;
            switch (pBtn->GetHit())
            {
            case RAZP_HT_BACK: lpszText = _T("Back"); break;
            case RAZP_HT_FORWARD: lpszText = _T("Forward"); break;
            case RAZP_HT_CUSTOMIZE: lpszText = _T("Other Tasks Pane"); break;
            default: break;
            }
            if (lpszText != NULL)
            {
                s_strTip = lpszText;
                ((NMTTDISPINFOA*)pNMH)->lpszText = (LPSTR)(LPCSTR)s_strTip;
                return TRUE;
            }
        }
    }
    return CRAZPMiniFrameWnd::OnNeedTipText(id, pNMH, pResult);
}
