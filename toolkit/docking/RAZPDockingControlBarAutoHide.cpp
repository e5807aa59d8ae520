// Auto-hide of a docking pane: the switch to and from a button at the frame
// edge, the pin, the slide in and out driven by timers, and the mouse check
// that decides when a shown pane slides back.
#include "RAZPDockingControlBar.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPBarContainer.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPOutlookBar.h"
#include "RAZPSlider.h"
#include <afxcmn.h>
#include <algorithm>
#include <vector>

namespace {

const UINT_PTR kTimerSlideOut = 1;
const UINT_PTR kTimerSlideIn = 2;
const UINT_PTR kTimerMouseCheck = 3;

BOOL IsRTL(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// The window rectangle in the client coordinates of another window
// (normalized: in a mirrored window the mapped corners swap).
CRect RectIn(CWnd* pWnd, CWnd* pOwner)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    if (pOwner != NULL)
        pOwner->ScreenToClient(rect);
    rect.NormalizeRect();
    return rect;
}

// Moves a child window to a screen rectangle.
void MoveToScreenRect(CWnd* pWnd, CRect rect)
{
    CWnd* pParent = pWnd->GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(rect);
    rect.NormalizeRect();
    pWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The side of the screen an auto-hidden pane comes in from: the side of the
// frame where its auto-hide bar stands (in a mirrored frame the layout may
// put the left bar on the right).
DWORD ScreenSide(DWORD dwAlign, CWnd* pSite, CWnd* pAutoHideBar)
{
    if (dwAlign != CBRS_ALIGN_LEFT && dwAlign != CBRS_ALIGN_RIGHT)
        return dwAlign;
    if (pAutoHideBar != NULL && pAutoHideBar->GetSafeHwnd() != NULL && pSite != NULL)
    {
        CRect rectBar, rectSite;
        pAutoHideBar->GetWindowRect(rectBar);
        pSite->GetWindowRect(rectSite);
        return rectBar.CenterPoint().x < rectSite.CenterPoint().x ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
    }
    if (IsRTL(pSite))
        return dwAlign == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    return dwAlign;
}

// After a group's panes changed their mode: the frame draws again, lays
// itself out and paints over. Its handlers may close it.
void RedrawSiteAfterGroup(CFrameWnd* pSite)
{
    CRAZPSenderGuard guard(pSite);
    if (!RAZPSendNotice(guard, pSite, WM_SETREDRAW, TRUE, 0) || !RAZPNotify(guard, [&] { pSite->RecalcLayout(); }))
        return;
    pSite->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

BOOL CRAZPDockingControlBar::IsVisible() const
{
    if (!m_bAutoHideMode)
        return CRAZPControlBar::IsVisible();
    if (CRAZPDockManager::s_bShowingAll || s_bHideAllInProgress)
        return m_pAutoHideBar != NULL && m_pAutoHideBar->GetSafeHwnd() != NULL &&
               (m_pAutoHideBar->GetStyle() & WS_VISIBLE) != 0;
    return FALSE;
}

BOOL CRAZPDockingControlBar::CanAutoHide() const
{
    if ((m_dwDockingFlags & RAZP_DOCK_FLAG_AUTOHIDE) == 0 || GetSafeHwnd() == NULL)
        return FALSE;
    CWnd* pParent = GetParentMiniFrame(TRUE) != NULL ? GetParentMiniFrame(TRUE)->GetParent() : GetParent();
    if (pParent == NULL)
        return FALSE;
    CRAZPSlider* pSlider = GetDefaultSlider();
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(GetDockSite());
    if (pSlider == NULL || pManager == NULL)
        return FALSE;
    return (pManager->m_dwEnabledSlideBars & pSlider->GetCurrentAlignment()) != 0;
}

void CRAZPDockingControlBar::ToggleAutoHide()
{
    CRAZPSlider* pSlider = GetDefaultSlider();
    if (CanAutoHide() && pSlider != NULL)
        SetAutoHideMode(!m_bAutoHideMode, pSlider->GetCurrentAlignment(), NULL, TRUE);
}

CRAZPAutoHideToolBar* CRAZPDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                              CRAZPAutoHideToolBar* pCurrAutoHideBar,
                                                              BOOL bUseTimer)
{
    if (bMode == m_bAutoHideMode)
        return pCurrAutoHideBar;

    if (!bMode)
    {
        if (m_pAutoHideBar != NULL)
        {
            CRAZPAutoHideDockBar* pDockBar =
                DYNAMIC_DOWNCAST(CRAZPAutoHideDockBar, m_pAutoHideBar->GetParentDockBar());
            if (pDockBar != NULL)
                pDockBar->UnSetAutoHideMode(m_pAutoHideBar);
            else
                m_pAutoHideBar->UnSetAutoHideMode(NULL);
        }
        return pCurrAutoHideBar;
    }

    CFrameWnd* pSite = GetDockSite();
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pSite);
    if (pSite == NULL || pManager == NULL)
        return NULL;

    m_bAutoHideMode = TRUE;
    const CRect rectOld = RectIn(this, pSite);
    // Leaving the dock place, and docking the new toolbar, run the hooks of a
    // derived pane, which may destroy it.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { SaveRecentDockPosition(); }) ||
        !RAZPNotify(guard, [&] { UndockControlBar(FALSE); }))
        return NULL;

    CRAZPSlider* pSlider = CreateDefaultSlider(dwAlignment, pSite, NULL);
    if (pSlider == NULL)
    {
        m_bAutoHideMode = FALSE;
        DockTo(this, NULL, RAZP_DM_DBL_CLICK);
        return NULL;
    }
    SetDefaultSlider(pSlider->GetSafeHwnd());
    pSlider->SetAutoHideMode(TRUE);
    pSlider->AddControlBar(this);
    SetCurrentAlignment(dwAlignment);
    pSlider->SetCurrentAlignment(dwAlignment);

    CRAZPAutoHideToolBar* pToolBar = pManager->CreateAutoHideToolBar(this, pCurrAutoHideBar);
    if (!guard.Lived())
        return NULL;
    if (pToolBar == NULL)
    {
        // Without a button the pane would be unreachable: back to its place.
        m_bAutoHideMode = FALSE;
        if (RAZPNotify(guard, [&] { ClearDefaultSlider(); }))
            DockTo(this, NULL, RAZP_DM_DBL_CLICK);  // last act: the pane is not touched after it
        return NULL;
    }

    if ((GetStyle() & WS_VISIBLE) != 0)
    {
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        pSlider->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        pSite->RedrawWindow(rectOld, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    else
        ShowWindow(SW_SHOW);

    if (bUseTimer)
    {
        if (m_nAutoHideConditionTimerID != 0)
            KillTimer(m_nAutoHideConditionTimerID);
        m_nAutoHideConditionTimerID = SetTimer(kTimerMouseCheck, s_nMouseCheckDelay, NULL);
        if (!Slide(FALSE, TRUE))
            return NULL;  // the slide hook of a derived pane closed it
        pSite->SetFocus();
    }
    else if (!Slide(FALSE, FALSE))
        return NULL;  // the slide hook of a derived pane closed it

    SetWindowPos(NULL, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    return pToolBar;
}

void CRAZPDockingControlBar::UnSetAutoHideMode(CRAZPDockingControlBar* pFirstBarInGroup)
{
    m_bAutoHideMode = FALSE;
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    if (m_nAutoHideConditionTimerID != 0)
        KillTimer(m_nAutoHideConditionTimerID);
    m_bIsSliding = FALSE;

    BOOL bActivate = FALSE;
    // The toolbar's dock bar lays out its rows as the button leaves, and
    // docking runs the hooks of a derived pane: their handlers may destroy
    // this pane.
    CRAZPSenderGuard guard(this);
    // The pane forgets the toolbar before the button leaves it, so that a
    // handler that hides the pane again gives it a toolbar that stands.
    CRAZPAutoHideToolBar* pToolBar = m_pAutoHideBar;
    m_pAutoHideBar = NULL;
    m_pAutoHideButton = NULL;
    if (pToolBar != NULL)
    {
        bActivate = pToolBar->m_bActiveInGroup;
        if (!RAZPNotify(guard, [&] { pToolBar->RemoveAutoHideWindow(this); }))
            return;
    }
    if (m_bAutoHideMode || !RAZPNotify(guard, [&] { ClearDefaultSlider(); }))
        return;

    if (pFirstBarInGroup != NULL)
    {
        if (!RAZPNotify(guard, [&] { AttachToTabbedBar(pFirstBarInGroup, RAZP_DM_SHOW, bActivate, NULL); }))
            return;
    }
    else
    {
        // Back to the pixel it left, as the user's split had it.
        BOOL bDocked = FALSE;
        {
            const CRAZPBarContainer::CExactRecentExtent exact;
            if (!RAZPNotify(guard, [&] { bDocked = DockTo(this, NULL, RAZP_DM_DBL_CLICK); }))
                return;
        }
        if (!bDocked)
            return;
    }
    // A tab shows with its tabbed bar's change notice, which may close it.
    if (RAZPNotify(guard, [&] { ShowControlBar(TRUE, FALSE, bActivate); }))
        RecalcDockSiteLayout();
}

void CRAZPDockingControlBar::LeaveAutoHide()
{
    m_bAutoHideMode = FALSE;
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    if (m_nAutoHideConditionTimerID != 0)
        KillTimer(m_nAutoHideConditionTimerID);
    m_nSlideTimer = 0;
    m_nAutoHideConditionTimerID = 0;
    m_bIsSliding = FALSE;
    // The pane forgets the toolbar first: the toolbar's dock bar lays out
    // its rows as the button leaves, and nothing of this pane is touched
    // after that.
    CRAZPAutoHideToolBar* pToolBar = m_pAutoHideBar;
    m_pAutoHideBar = NULL;
    m_pAutoHideButton = NULL;
    if (pToolBar != NULL)
    {
        if (pToolBar->GetButtonCount() == 1)
            pToolBar->HandOnGroupRoles();
        pToolBar->RemoveAutoHideWindow(this);
    }
}

void CRAZPDockingControlBar::AutoHideWholeGroup()
{
    CFrameWnd* pSite = GetDockSite();
    if (pSite == NULL)
        return;
    // The frame's handlers, and the panes' as they change their mode, may
    // close this pane, other panes or the frame.
    CRAZPSenderGuard guardSite(pSite);
    CRAZPSenderGuard guard(pSite);
    guard.Watch(this);
    if (!RAZPSendNotice(guard, pSite, WM_SETREDRAW, FALSE, 0))
    {
        if (guardSite.Lived())
            RedrawSiteAfterGroup(pSite);
        return;
    }
    if (m_bAutoHideMode)
    {
        CRAZPAutoHideDockBar* pDockBar =
            m_pAutoHideBar != NULL ? DYNAMIC_DOWNCAST(CRAZPAutoHideDockBar, m_pAutoHideBar->GetParentDockBar())
                                   : NULL;
        if (pDockBar != NULL && !RAZPNotify(guardSite, [&] { pDockBar->UnSetAutoHideMode(NULL); }))
            return;
    }
    else if (CRAZPSlider* pSlider = GetDefaultSlider())
    {
        const DWORD dwAlignment = pSlider->GetCurrentAlignment();
        CObList lstBars(10);
        pSlider->GetControlBars(lstBars);
        // A tabbed bar's tabs leave it with change notices, whose handlers
        // may close other bars of the list: each is found again by its handle.
        std::vector<HWND> bars;
        for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, lstBars.GetNext(pos));
            if (pBar != NULL)
                bars.push_back(pBar->GetSafeHwnd());
        }
        for (HWND hwndBar : bars)
        {
            CRAZPDockingControlBar* pBar =
                (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(hwndBar, RUNTIME_CLASS(CRAZPDockingControlBar));
            if (pBar != NULL && pBar->IsVisible() && pBar->GetAutoHideValue() &&
                !RAZPNotify(guardSite, [&] { pBar->SetAutoHideMode(TRUE, dwAlignment, NULL, FALSE); }))
                return;
        }
    }
    RedrawSiteAfterGroup(pSite);
}

BOOL CRAZPDockingControlBar::Slide(BOOL bShow, BOOL bUseTimer)
{
    if (!m_bAutoHideMode)
        return TRUE;
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    if (m_nAutoHideConditionTimerID != 0)
    {
        KillTimer(m_nAutoHideConditionTimerID);
        m_nAutoHideConditionTimerID = 0;
    }
    CRAZPSlider* pSlider = GetDefaultSlider();
    CFrameWnd* pSite = GetDockSite();
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pSite);

    const BOOL bOneStep = !bUseTimer || s_bDisableAnimation || g_razpGlobalData.bIsRemoteSession;
    if (bOneStep)
    {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        m_nSlideDelta = IsHorizontal() ? rectWnd.Height() : rectWnd.Width();
    }
    if (!bUseTimer)
    {
        GetWindowRect(m_rectRestored);
        // The slide hook of a derived pane may close it.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { OnSlide(FALSE); }))
            return FALSE;
        ShowWindow(SW_HIDE);
        pSlider = GetDefaultSlider();
        if (pSlider != NULL)
            pSlider->ShowWindow(SW_HIDE);
        return TRUE;
    }

    if (bShow)
    {
        // The other panes slide back, and this one moves to the edge: their
        // layout runs the hooks of the panes, which may close this one.
        CRAZPSenderGuard guard(this);
        if (pManager != NULL)
        {
            if (!RAZPNotify(guard, [&] { pManager->HideAutoHidePanes(this, FALSE); }))
                return FALSE;
            pSlider = GetDefaultSlider();
            if (pSlider != NULL && !RAZPNotify(guard, [&] { pManager->AlignAutoHideBar(pSlider, FALSE); }))
                return FALSE;
        }
        if (!RAZPNotify(guard, [&] { ShowWindow(SW_SHOW); }))
            return FALSE;
        pSlider = GetDefaultSlider();
        if (pSlider != NULL)
            pSlider->ShowWindow(SW_SHOW);
    }
    BringWindowToTop();
    if (pSlider != NULL)
        pSlider->BringWindowToTop();
    if (m_nSlideMode == 1 && pManager != NULL)
        pManager->BringBarsToTop(0, TRUE);
    m_nSlideTimer = SetTimer(bShow ? kTimerSlideIn : kTimerSlideOut, s_nSlideTimerPeriod, NULL);

    if (!s_bDisableAnimation && !g_razpGlobalData.bIsRemoteSession)
    {
        if (m_nSlideMode == 1)
        {
            const CRect rect = RectIn(this, pSite);
            m_nSlideDelta = std::max<LONG>(1, (IsHorizontal() ? rect.Height() : rect.Width()) / s_nSlideSteps);
        }
        else
        {
            if (!bShow && !m_bIsSliding)
                m_rectRestored = RectIn(this, pSite);
            m_nSlideDelta =
                std::max<LONG>(1, (IsHorizontal() ? m_rectRestored.Height() : m_rectRestored.Width()) / s_nSlideSteps);
        }
    }
    m_bIsSliding = TRUE;
    m_nSlideStep = 0;
    return TRUE;
}

void CRAZPDockingControlBar::OnSlide(BOOL bShow)
{
    CRAZPSlider* pSlider = GetDefaultSlider();
    if (!m_bAutoHideMode && pSlider == NULL)
        return;
    if (pSlider == NULL)
        return;
    CFrameWnd* pSite = GetDockSite();
    m_nSlideStep++;
    // Screen coordinates, where a mirrored frame's left side is on the right.
    CRect rectPane = RectIn(this, NULL);
    CRect rectSlider = RectIn(pSlider, NULL);
    CRAZPDockBar* pAHBar = m_pAutoHideBar != NULL ? m_pAutoHideBar->GetParentDockBar() : NULL;
    const DWORD dwAlign = ScreenSide(GetCurrentAlignment(), pSite, pAHBar);
    const int d = m_nSlideDelta;

    if (m_nSlideMode != 2)
    {
        int dx = 0, dy = 0;
        switch (dwAlign)
        {
        case CBRS_ALIGN_LEFT:
            dx = bShow ? d : -d;
            break;
        case CBRS_ALIGN_RIGHT:
            dx = bShow ? -d : d;
            break;
        case CBRS_ALIGN_TOP:
            dy = bShow ? d : -d;
            break;
        default:
            dy = bShow ? -d : d;
            break;
        }
        rectPane.OffsetRect(dx, dy);
        rectSlider.OffsetRect(dx, dy);
        if (bShow && pAHBar != NULL)
        {
            const CRect B = RectIn(pAHBar, NULL);
            int nBack = 0;
            switch (dwAlign)
            {
            case CBRS_ALIGN_LEFT:
                nBack = std::min<LONG>(0, B.right - rectPane.left);
                rectPane.OffsetRect(nBack, 0);
                rectSlider.OffsetRect(nBack, 0);
                break;
            case CBRS_ALIGN_RIGHT:
                nBack = std::max<LONG>(0, B.left - rectPane.right);
                rectPane.OffsetRect(nBack, 0);
                rectSlider.OffsetRect(nBack, 0);
                break;
            case CBRS_ALIGN_TOP:
                nBack = std::min<LONG>(0, B.bottom - rectPane.top);
                rectPane.OffsetRect(0, nBack);
                rectSlider.OffsetRect(0, nBack);
                break;
            default:
                nBack = std::max<LONG>(0, B.top - rectPane.bottom);
                rectPane.OffsetRect(0, nBack);
                rectSlider.OffsetRect(0, nBack);
                break;
            }
        }
    }
    else
    {
        const int w = m_rectRestored.Width(), h = m_rectRestored.Height();
        switch (dwAlign)
        {
        case CBRS_ALIGN_LEFT:
            rectPane.right = bShow ? std::min<LONG>(rectPane.right + d, rectPane.left + w)
                                       : std::max<LONG>(rectPane.right - d, rectPane.left);
            rectSlider.OffsetRect(rectPane.right - rectSlider.left, 0);
            break;
        case CBRS_ALIGN_RIGHT:
            rectPane.left = bShow ? std::max<LONG>(rectPane.left - d, rectPane.right - w)
                                      : std::min<LONG>(rectPane.left + d, rectPane.right);
            rectSlider.OffsetRect(rectPane.left - rectSlider.right, 0);
            break;
        case CBRS_ALIGN_TOP:
            rectPane.bottom = bShow ? std::min<LONG>(rectPane.bottom + d, rectPane.top + h)
                                        : std::max<LONG>(rectPane.bottom - d, rectPane.top);
            rectSlider.OffsetRect(0, rectPane.bottom - rectSlider.top);
            break;
        default:
            rectPane.top = bShow ? std::max<LONG>(rectPane.top - d, rectPane.bottom - h)
                                     : std::min<LONG>(rectPane.top + d, rectPane.bottom);
            rectSlider.OffsetRect(0, rectPane.top - rectSlider.bottom);
            break;
        }
    }
    MoveToScreenRect(this, rectPane);
    MoveToScreenRect(pSlider, rectSlider);
}

BOOL CRAZPDockingControlBar::CheckStopSlide(BOOL bIsShowing)
{
    if (!m_bAutoHideMode)
        return TRUE;
    CFrameWnd* pSite = GetDockSite();
    const CRect P = RectIn(this, NULL);
    if (m_nSlideMode == 2)
    {
        const BOOL bHorz = IsHorizontal();
        const int nNow = bHorz ? P.Height() : P.Width();
        const int nFull = bHorz ? m_rectRestored.Height() : m_rectRestored.Width();
        return bIsShowing ? nNow >= nFull : nNow <= 0;
    }
    CRAZPDockBar* pAHBar = m_pAutoHideBar != NULL ? m_pAutoHideBar->GetParentDockBar() : NULL;
    if (pAHBar == NULL)
        return TRUE;
    const CRect B = RectIn(pAHBar, NULL);
    switch (ScreenSide(GetCurrentAlignment(), pSite, pAHBar))
    {
    case CBRS_ALIGN_LEFT:
        return bIsShowing ? P.left >= B.right : P.right <= B.right;
    case CBRS_ALIGN_RIGHT:
        return bIsShowing ? P.right <= B.left : P.left >= B.left;
    case CBRS_ALIGN_TOP:
        return bIsShowing ? P.top >= B.bottom : P.bottom <= B.bottom;
    default:
        return bIsShowing ? P.bottom <= B.top : P.top >= B.top;
    }
}

BOOL CRAZPDockingControlBar::ShouldAutoHideNow()
{
    if (m_bActive || m_bKeepShown || !m_bAutoHideMode || g_pActivePopupMenu != NULL)
        return FALSE;
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL && m_pToolTip->IsWindowVisible())
        return FALSE;

    CRect rectButton(0, 0, 0, 0);
    if (m_pAutoHideButton != NULL && m_pAutoHideBar != NULL && m_pAutoHideBar->GetSafeHwnd() != NULL)
    {
        rectButton = m_pAutoHideButton->GetRect();
        m_pAutoHideBar->ClientToScreen(rectButton);
    }
    // present state: the mouse check polls where the cursor is now
    CPoint pt;
    ::GetCursorPos(&pt);
    CRAZPSlider* pSlider = GetDefaultSlider();
    BOOL bInside = FALSE;
    for (CWnd* pWnd = CWnd::WindowFromPoint(pt); pWnd != NULL && !bInside; pWnd = pWnd->GetParent())
    {
        if (pWnd->GetSafeHwnd() == m_hWnd || (pSlider != NULL && pWnd->GetSafeHwnd() == pSlider->GetSafeHwnd()))
            bInside = TRUE;
        else
        {
            CWnd* pPerm = CWnd::FromHandlePermanent(pWnd->GetSafeHwnd());
            if (pPerm != NULL && pPerm->IsKindOf(RUNTIME_CLASS(CRAZPInplaceToolTipCtrl)))
                bInside = TRUE;
        }
    }
    CRect rectUnion;
    GetWindowRect(rectUnion);
    if (pSlider != NULL)
    {
        CRect rectSlider;
        pSlider->GetWindowRect(rectSlider);
        rectUnion.UnionRect(rectUnion, rectSlider);
    }
    if (rectUnion.PtInRect(pt) || bInside || rectButton.PtInRect(pt))
        return FALSE;
    Slide(FALSE, TRUE);
    return TRUE;
}

void CRAZPDockingControlBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case kTimerSlideOut:
    case kTimerSlideIn:
    {
        const BOOL bShowing = nIDEvent == kTimerSlideIn;
        m_bIsHiding = !bShowing;
        // The slide hooks of a derived pane may close it.
        CRAZPSenderGuard guard(this);
        CRAZPRecurringNotice recurring(guard);  // each step of the slide
        BOOL bStop = FALSE;
        if (!RAZPNotify(guard, [&] { OnSlide(bShowing); }) ||
            !RAZPNotify(guard, [&] { bStop = CheckStopSlide(bShowing); }))
            return;
        if (bStop)
        {
            KillTimer(nIDEvent);
            m_bIsSliding = FALSE;
            m_nSlideTimer = 0;
            m_nSlideStep = 0;
            CRAZPSlider* pSlider = GetDefaultSlider();
            if (bShowing)
            {
                RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
                if (pSlider != NULL)
                    pSlider->Invalidate();
                if (m_nAutoHideConditionTimerID != 0)
                    KillTimer(m_nAutoHideConditionTimerID);
                m_nAutoHideConditionTimerID = SetTimer(kTimerMouseCheck, s_nMouseCheckDelay, NULL);
            }
            else
            {
                ShowWindow(SW_HIDE);
                if (pSlider != NULL)
                    pSlider->ShowWindow(SW_HIDE);
            }
        }
        break;
    }
    case kTimerMouseCheck:
    {
        // A derived pane's check may close it.
        CRAZPSenderGuard guard(this);
        CRAZPRecurringNotice recurring(guard);  // each check of where the mouse is
        BOOL bHidden = FALSE;
        if (!RAZPNotify(guard, [&] { bHidden = ShouldAutoHideNow(); }))
            return;
        if (bHidden && m_nAutoHideConditionTimerID != 0)
        {
            KillTimer(m_nAutoHideConditionTimerID);
            m_nAutoHideConditionTimerID = 0;
        }
        return;
    }
    default:
        break;
    }
    CRAZPControlBar::OnTimer(nIDEvent);
}
