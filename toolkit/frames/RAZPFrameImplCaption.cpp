// Frame implementation: the caption and non-client area that a visual
// manager may draw, or a ribbon bar may replace.
#include "RAZPFrameImpl.h"
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"
#include "RAZPCaptionButton.h"
#include "RAZPRibbonBar.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPDockManager.h"
#include "RAZPFrameCaptionGeometry.h"
#include "RAZPNotify.h"

namespace {

// Handles the caption when a visible ribbon bar replaces it or the visual manager draws it;
// otherwise the handlers largely step aside. UpdateCaption creates and places the buttons, and
// OnNcHitTest finds the one under the mouse. Tracking keeps that button in m_nHotSysButton, a
// press copies it to m_nHitSysButton, and the release posts a system command only if both still
// agree. To repaint one button, RedrawCaptionButton sets m_rectRedraw and sends WM_NCPAINT, which
// OnNcPaint passes on to the manager.
BOOL IsOwnerDrawnByManager()
{
    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    return pManager != NULL && pManager->IsOwnerDrawFrameCaption();
}

}  // namespace

// A hidden ribbon does not count, so the caption then falls back to the visual manager or the
// system.
static BOOL IsRibbonCaption(CRAZPRibbonBar* pRibbon)
{
    return pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsWindowVisible() &&
           pRibbon->IsReplaceFrameCaption();
}

CRAZPRibbonBar* CRAZPFrameImpl::GetRibbonBar() const
{
    // The handle is looked up each time instead of keeping a pointer: a destroyed bar is no longer
    // in the permanent map and gives NULL, and a handle reused by a window of another class fails
    // the cast.
    return m_hwndRibbonBar != NULL ? DYNAMIC_DOWNCAST(CRAZPRibbonBar, CWnd::FromHandlePermanent(m_hwndRibbonBar))
                                   : NULL;
}

void CRAZPFrameImpl::SetRibbonBar(CRAZPRibbonBar* pBar)
{
    // The bar must already have its window; before that its handle is NULL and no ribbon is
    // recorded.
    m_hwndRibbonBar = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
}

BOOL CRAZPFrameImpl::IsOwnerDrawCaption() const
{
    return IsRibbonCaption(GetRibbonBar()) || IsOwnerDrawnByManager();
}

void CRAZPFrameImpl::OnChangeVisualManager()
{
    if (m_pFrame == NULL || !::IsWindow(m_pFrame->GetSafeHwnd()))
        return;
    BOOL bOwnerDraw = FALSE;
    if (IsRibbonCaption(GetRibbonBar()))
    {
        GetRibbonBar()->AdjustLayout();
        bOwnerDraw = TRUE;
    }
    else
        bOwnerDraw = IsOwnerDrawnByManager();

    BOOL bStyleChanged = FALSE;
    const DWORD dwStyle = m_pFrame->GetStyle();
    if (bOwnerDraw)
    {
        // m_bHasBorder limits the style change to frames marked through SetHasBorder, so a frame
        // that never had a border does not gain one when the caption goes back to the system.
        if ((dwStyle & WS_BORDER) != 0 && m_bHasBorder)
        {
            m_pFrame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
            bStyleChanged = TRUE;
        }
        CRect rectWindow;
        m_pFrame->GetWindowRect(rectWindow);
        CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
        // Remembered so that the region can be taken off again when the caption is no longer
        // owner-drawn.
        m_bIsWindowRgn = pManager != NULL &&
                         pManager->GetFrameWindowRegion(m_pFrame, rectWindow.Width(), rectWindow.Height());
    }
    else if ((dwStyle & WS_BORDER) == 0 && m_bHasBorder)
    {
        m_pFrame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        bStyleChanged = TRUE;
        if (m_bIsWindowRgn)
        {
            m_pFrame->SetWindowRgn(NULL, TRUE);
            m_bIsWindowRgn = FALSE;
        }
    }

    // OnGetMinMaxInfo answers differently with and without WS_BORDER, so a maximized frame is
    // minimized and maximized again to have its size worked out anew.
    if (bStyleChanged && (m_pFrame->GetStyle() & WS_MAXIMIZE) != 0)
    {
        m_pFrame->ShowWindow(SW_MINIMIZE);
        m_pFrame->ShowWindow(SW_MAXIMIZE);
    }
    UpdateCaption();
}

// Needs a living frame window. The window's corner usually lies above and left of the client area,
// so the converted rectangle starts at negative coordinates.
CRect CRAZPFrameImpl::GetCaptionRect() const
{
    CRect rectWindow;
    m_pFrame->GetWindowRect(rectWindow);
    m_pFrame->ScreenToClient(rectWindow);
    return RAZPFrameCaptionRect(rectWindow, m_pFrame->IsIconic(), m_pFrame->IsZoomed(),
                                RAZPFrameMetrics::FromSystem());
}

void CRAZPFrameImpl::UpdateCaption()
{
    if (m_pFrame == NULL || !::IsWindow(m_pFrame->GetSafeHwnd()) || !IsOwnerDrawCaption())
        return;
    const DWORD dwStyle = m_pFrame->GetStyle();
    // The buttons are created once, from the style the frame has at that time; later calls only
    // move them.
    if (m_lstCaptionSysButtons.IsEmpty())
    {
        m_lstCaptionSysButtons.AddTail(new CRAZPFrameCaptionButton(HTCLOSE_RAZP));
        if ((dwStyle & WS_MAXIMIZEBOX) != 0)
            m_lstCaptionSysButtons.AddTail(new CRAZPFrameCaptionButton(HTMAXBUTTON_RAZP));
        if ((dwStyle & WS_MINIMIZEBOX) != 0)
            m_lstCaptionSysButtons.AddTail(new CRAZPFrameCaptionButton(HTMINBUTTON_RAZP));
    }

    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    const CSize sizeButton = pManager != NULL ? pManager->GetFrameNcExtraSize(m_pFrame) : CSize(0, 0);
    const CRect rectCaption = GetCaptionRect();
    int i = 0;
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPFrameCaptionButton* pButton = (CRAZPFrameCaptionButton*)m_lstCaptionSysButtons.GetNext(pos);
        // The index is the button's place in the list, with close at 0. A frame without a maximize
        // box has its minimize button at 1 instead of 2, so no gap is left.
        pButton->SetRect(RAZPFrameCaptionButtonRect(rectCaption, sizeButton, i));
    }
    m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

// The new text is not needed here: a ribbon that stands in for the caption is just repainted.
void CRAZPFrameImpl::OnSetText(LPCTSTR)
{
    if (IsRibbonCaption(GetRibbonBar()))
        GetRibbonBar()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Takes a screen point. 0 means the caption is not owner-drawn and the hit test is left to others.
UINT CRAZPFrameImpl::OnNcHitTest(CPoint point)
{
    if (m_pFrame == NULL || !IsOwnerDrawCaption())
        return 0;
    CPoint ptClient = point;
    m_pFrame->ScreenToClient(&ptClient);
    const RAZPFrameMetrics metrics = RAZPFrameMetrics::FromSystem();
    CPoint ptButtons = ptClient;
    // Shifts the client point by the frame and caption sizes, so that it counts from the window's
    // corner as the button rectangles do. With a frame of 4 and a caption of 23, the client point
    // 10, -20 becomes 14, 7.
    ptButtons.Offset(metrics.cxFrame, metrics.cyFrame + metrics.cyCaption);
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPFrameCaptionButton* pButton = (CRAZPFrameCaptionButton*)m_lstCaptionSysButtons.GetNext(pos);
        if (pButton->GetRect().PtInRect(ptButtons))
            return pButton->GetHit();
    }
    return RAZPFrameCaptionHitTest(GetCaptionRect(), ptButtons, metrics);
}

BOOL CRAZPFrameImpl::OnNcPaint()
{
    if (!IsOwnerDrawCaption())
        return FALSE;
    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    // m_rectRedraw is empty for an ordinary paint and holds one button's rectangle while
    // RedrawCaptionButton runs.
    return pManager != NULL && pManager->DrawFrameNcArea(m_pFrame, m_lstCaptionSysButtons, m_rectRedraw);
}

BOOL CRAZPFrameImpl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    const BOOL bRibbonCaption = IsRibbonCaption(GetRibbonBar());
    const BOOL bOwnerDrawn = IsOwnerDrawnByManager();
    // Makes room for a caption drawn by the manager: with a caption height of 23, a client top of
    // 100 moves to 123. A ribbon lies inside the client area, so nothing is added for it. rgrc[0]
    // is valid for both forms of the message, as the plain RECT form starts at the same address.
    if (!bRibbonCaption && bOwnerDrawn && lpncsp != NULL)
        lpncsp->rgrc[0].top += ::GetSystemMetrics(SM_CYCAPTION);
    return m_pFrame->IsZoomed() && (bRibbonCaption || bOwnerDrawn);
}

BOOL CRAZPFrameImpl::OnNcActivate(BOOL bActive)
{
    if (m_pFrame == NULL || !m_pFrame->IsWindowVisible())
        return FALSE;
    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    // A program's manager may act on the frame: TRUE (handled) when it went.
    CRAZPSenderGuard guard(m_pFrame);
    // Stays FALSE without a manager, so the frame's default handling goes on.
    BOOL bResult = FALSE;
    if (pManager != NULL && !RAZPNotify(guard, [&] { bResult = pManager->OnFrameNcActivate(m_pFrame, bActive); }))
        return TRUE;
    if (bResult && IsRibbonCaption(GetRibbonBar()))
    {
        GetRibbonBar()->RedrawWindow(NULL, NULL,
                                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        return TRUE;
    }
    if (IsOwnerDrawCaption())
        m_pFrame->RedrawWindow(CRect(0, 0, 0, 0), NULL,
                               RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return bResult;
}

void CRAZPFrameImpl::OnActivateApp(BOOL bActive)
{
    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    if (pManager != NULL)
        pManager->OnFrameActivateApp(m_pFrame, bActive);
}

void CRAZPFrameImpl::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // With SWP_NOSIZE the cx and cy fields carry no new size, so there is nothing to shape the
    // region by.
    if (lpwndpos == NULL || (lpwndpos->flags & SWP_NOSIZE) != 0)
        return;
    if (GetRibbonBar() == NULL && !IsOwnerDrawnByManager())
        return;
    // The flag is static and so shared by all dock managers. Layout is held off while the manager
    // works on the region, and the earlier value is put back rather than FALSE, so a caller that
    // had already disabled layout keeps it disabled.
    const BOOL bDisabledBefore = CRAZPDockManager::s_bLayoutDisabled;
    if (m_pDockManager != NULL)
        CRAZPDockManager::s_bLayoutDisabled = TRUE;
    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    // The window still has its old size here, so the coming size is taken from the message.
    m_bIsWindowRgn = pManager != NULL && pManager->GetFrameWindowRegion(m_pFrame, lpwndpos->cx, lpwndpos->cy);
    if (m_pDockManager != NULL)
        CRAZPDockManager::s_bLayoutDisabled = bDisabledBefore;
}

void CRAZPFrameImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // A frame that still has WS_BORDER keeps the values the system filled in.
    if (m_pFrame == NULL || lpMMI == NULL || (m_pFrame->GetStyle() & WS_BORDER) != 0)
        return;
    CRect rectSpi;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectSpi, 0);
    CRect rectWindow;
    m_pFrame->GetWindowRect(rectWindow);
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    // The centre decides, so a frame lying across two monitors is sized for the one that holds its
    // middle. If its data cannot be read, NULL is passed and only the primary work area is known.
    HMONITOR hMonitor = ::MonitorFromPoint(rectWindow.CenterPoint(), MONITOR_DEFAULTTONEAREST);
    CRect rectMonitorWork;
    const BOOL bMonitor = hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi);
    if (bMonitor)
        rectMonitorWork = mi.rcWork;
    RAZPFrameMaximizedSize(rectSpi, bMonitor ? &rectMonitorWork : NULL,
                           g_razpGlobalData.nTaskBarAutoHideEdges, lpMMI->ptMaxPosition,
                           lpMMI->ptMaxSize);
}

void CRAZPFrameImpl::OnNcMouseMove(UINT, CPoint point)
{
    if (IsOwnerDrawCaption())
        OnTrackCaptionButtons(point);
}

void CRAZPFrameImpl::OnMouseMove(CPoint point)
{
    if (!IsOwnerDrawCaption())
        return;
    // Client mouse messages carry client points while tracking wants screen points. Once a hot
    // button has captured the mouse, moves over the caption arrive here too, not as non-client
    // messages.
    CPoint ptScreen = point;
    m_pFrame->ClientToScreen(&ptScreen);
    OnTrackCaptionButtons(ptScreen);
}

void CRAZPFrameImpl::OnLButtonDown(CPoint)
{
    // Relies on an earlier mouse move having set the hot button; a press anywhere else is ignored.
    if (m_nHotSysButton == 0)
        return;
    CRAZPFrameCaptionButton* pButton = GetSysButton(m_nHotSysButton);
    if (pButton == NULL)
        return;
    m_nHitSysButton = m_nHotSysButton;
    pButton->m_bPushed = TRUE;
    RedrawCaptionButton(pButton);
}

void CRAZPFrameImpl::OnLButtonUp(CPoint)
{
    if (!IsOwnerDrawCaption())
        return;
    const UINT nHit = m_nHitSysButton;
    if (nHit != HTCLOSE_RAZP && nHit != HTMAXBUTTON_RAZP && nHit != HTMINBUTTON_RAZP)
        return;
    // Copied first, because StopCaptionButtonsTracking clears both IDs. A press on maximize
    // released over close gives two different IDs and does nothing.
    const UINT nHot = m_nHotSysButton;
    StopCaptionButtonsTracking();
    if (nHot != nHit)
        return;
    UINT nCommand = SC_CLOSE;
    if (nHit == HTMAXBUTTON_RAZP)
        nCommand = m_pFrame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE;
    else if (nHit == HTMINBUTTON_RAZP)
        nCommand = m_pFrame->IsIconic() ? SC_RESTORE : SC_MINIMIZE;
    // Posted, not sent, so the handler has returned before a close can destroy the frame and this
    // object with it.
    m_pFrame->PostMessage(WM_SYSCOMMAND, nCommand);
}

void CRAZPFrameImpl::OnTrackCaptionButtons(CPoint point)
{
    // An open popup menu keeps the buttons from lighting up or taking the capture.
    if (g_pActivePopupMenu != NULL)
        return;
    const UINT nHotBefore = m_nHotSysButton;
    const UINT nHit = OnNcHitTest(point);
    CRAZPFrameCaptionButton* pButton = GetSysButton(nHit);
    // A disabled button is found by the hit test but never becomes hot, so it cannot be pressed.
    m_nHotSysButton = (pButton != NULL && pButton->m_bEnabled) ? nHit : 0;
    if (pButton != NULL && m_nHotSysButton != 0)
        pButton->m_bFocused = TRUE;
    // Both the button entered and the button left are redrawn, but only on a change, so moves
    // within one button cause no painting.
    if (m_nHotSysButton != nHotBefore)
    {
        if (pButton != NULL && m_nHotSysButton != 0)
            RedrawCaptionButton(pButton);
        CRAZPFrameCaptionButton* pBefore = GetSysButton(nHotBefore);
        if (pBefore != NULL)
        {
            pBefore->m_bFocused = FALSE;
            RedrawCaptionButton(pBefore);
        }
    }
    // During a press the capture stays as it is, so the release still arrives here even if the
    // mouse has left the button.
    if (m_nHitSysButton != 0)
        return;
    // The capture is taken on entering the first button and given up on leaving the last, so
    // leaving the window is noticed. Moving straight from one button to another changes nothing.
    if (m_nHotSysButton == 0 && nHotBefore != 0)
        ::ReleaseCapture();
    else if (m_nHotSysButton != 0 && nHotBefore == 0)
        m_pFrame->SetCapture();
}

void CRAZPFrameImpl::StopCaptionButtonsTracking()
{
    // Both buttons are looked up before the IDs are cleared, because GetSysButton answers NULL for
    // 0.
    CRAZPFrameCaptionButton* pPressed = GetSysButton(m_nHitSysButton);
    CRAZPFrameCaptionButton* pHot = GetSysButton(m_nHotSysButton);
    if (pPressed != NULL)
        pPressed->m_bPushed = FALSE;
    if (pHot != NULL)
        pHot->m_bFocused = FALSE;
    m_nHitSysButton = 0;
    m_nHotSysButton = 0;
    ::ReleaseCapture();
    if (pPressed != NULL)
        RedrawCaptionButton(pPressed);
    // The pressed button is often the hot one too and is then painted once.
    if (pHot != NULL && pHot != pPressed)
        RedrawCaptionButton(pHot);
}

CRAZPFrameCaptionButton* CRAZPFrameImpl::GetSysButton(UINT nHit)
{
    if (nHit == 0)
        return NULL;
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPFrameCaptionButton* pButton = (CRAZPFrameCaptionButton*)m_lstCaptionSysButtons.GetNext(pos);
        if (pButton->GetHit() == nHit)
            return pButton;
    }
    return NULL;
}

void CRAZPFrameImpl::RedrawCaptionButton(CRAZPFrameCaptionButton* pButton)
{
    if (pButton == NULL || m_pFrame == NULL || !::IsWindow(m_pFrame->GetSafeHwnd()))
        return;
    m_rectRedraw = pButton->GetRect();
    CRAZPSenderGuard guard(m_pFrame);
    // The paint runs at once, while m_rectRedraw names the button. If the frame goes during it,
    // this object is gone as well, so the rectangle is not reset.
    if (!RAZPSendNotice(guard, m_pFrame, WM_NCPAINT, 0, 0))
        return;
    m_rectRedraw.SetRectEmpty();
    m_pFrame->UpdateWindow();
}
