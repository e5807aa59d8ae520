// Docking of a pane into the frame's container tree: to a side of the frame
// beside a new default slider, next to another pane, back to its remembered
// place; leaving the tree, showing and hiding, the caption double-click.
#include <algorithm>
#include "RAZPDockingControlBar.h"
#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPCaptionButton.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPSlider.h"
#include "RAZPToolTipCtrl.h"

// ---------------------------------------------------------------------------
// The default slider
// ---------------------------------------------------------------------------

CRAZPSlider* CRAZPDockingControlBar::GetDefaultSlider() const
{
    // The pane keeps the slider's window handle, not a pointer, so a slider destroyed meanwhile
    // gives NULL here instead of a dangling object. The permanent map lookup makes no temporary
    // wrapper, and the cast turns down a handle that now belongs to another kind of window.
    // Callers must expect NULL.
    if (m_hDefaultSlider == NULL || !::IsWindow(m_hDefaultSlider))
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(m_hDefaultSlider));
}

// Moves the pane's link from one slider to another. The old slider is told to drop the pane, but
// the new one is not told to take it: the caller does that with AddControlBar, InsertControlBar or
// AddRecentControlBar. Passing the current handle changes nothing.
void CRAZPDockingControlBar::SetDefaultSlider(HWND hSliderWnd)
{
    if (hSliderWnd != m_hDefaultSlider)
    {
        CRAZPSlider* pOld = GetDefaultSlider();
        // The new handle is stored before the old slider is told, so handlers that run during the
        // removal already see the new link through GetDefaultSlider.
        m_hDefaultSlider = hSliderWnd;
        // The old slider lays out the site as the pane leaves it, which
        // runs handlers that may close this pane.
        CRAZPSenderGuard guard(this);
        if (pOld != NULL && !RAZPNotify(guard, [&] { pOld->RemoveControlBar(this); }))
            return;
    }
    // Stored again, because a handler run by the removal may have set another slider: the value of
    // this call wins.
    m_hDefaultSlider = hSliderWnd;
}

void CRAZPDockingControlBar::ClearDefaultSlider()
{
    if (m_hDefaultSlider != NULL)
        SetDefaultSlider(NULL);
}

// Makes a slider window and gives it its alignment, but does not link it to the pane or register
// it with the site; the callers do both. Returns NULL when there is no class to create from or the
// window cannot be made.
CRAZPSlider* CRAZPDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent,
                                                         CRuntimeClass* pSliderRTC)
{
    CRuntimeClass* pRTC = pSliderRTC != NULL ? pSliderRTC : CRAZPSlider::s_pSliderRTC;
    CRAZPSlider* pSlider = pRTC != NULL ? DYNAMIC_DOWNCAST(CRAZPSlider, pRTC->CreateObject()) : NULL;
    if (pSlider == NULL)
        return NULL;
    pSlider->Init(TRUE, pParent);
    // The slider runs along the edge it shares with the pane: a pane aligned left or right gets a
    // vertical one, a pane at the top or bottom a horizontal one.
    const DWORD dwStyle =
        WS_VISIBLE | ((dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? RAZP_SLIDER_VERT : RAZP_SLIDER_HORZ);
    const CRect rect(0, 0, CRAZPSlider::s_nSliderWidth, CRAZPSlider::s_nSliderWidth);
    if (!pSlider->CreateEx(0, dwStyle, rect, pParent, (UINT)-1))
    {
        if (pSlider->GetSafeHwnd() == NULL)
            delete pSlider;
        return NULL;
    }
    pSlider->SetCurrentAlignment(dwAlignment);
    return pSlider;
}

// ---------------------------------------------------------------------------
// Docking
// ---------------------------------------------------------------------------

BOOL CRAZPDockingControlBar::DockPaneTo(DWORD dwAlignment, LPCRECT lpRect, DWORD, CRAZPBaseControlBar*, int,
                                        BOOL bOuterEdge)
{
    CFrameWnd* pSite = GetDockSite();
    // Stops painting while the pane changes places. Windows can lock one window at a time, so all
    // three exits must release it. The first failure exit does so through the global function,
    // because the pane object may be gone by then.
    LockWindowUpdate();
    // Leaving the floating frame or the old place runs the hooks of a
    // derived pane, whose handlers may destroy it: FALSE then.
    CRAZPSenderGuard guard(this);
    // The pane must be out of its floating frame and its old slider's tree before it gets a new
    // slider. A pane with no default slider is in no tree, and the undocking is skipped.
    if (!LeaveMiniFrame(pSite, RAZP_DM_UNKNOWN) ||
        (GetDefaultSlider() != NULL && !RAZPNotify(guard, [&] { UndockControlBar(FALSE); })))
    {
        ::LockWindowUpdate(NULL);
        return FALSE;
    }

    CRAZPSlider* pSlider = CreateDefaultSlider(dwAlignment, pSite, NULL);
    if (pSlider == NULL)
    {
        // The pane has already left its old place, so it is shown where it stands rather than
        // lost.
        UnlockWindowUpdate();
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    SetDefaultSlider(pSlider->GetSafeHwnd());

    CRect rectWnd;
    GetWindowRect(rectWnd);
    CSize sizeMin;
    GetMinSize(sizeMin);
    // Each dimension grows to the minimum on its own. With a minimum of 100 by 60, a window of 80
    // by 90 becomes 100 by 90: the right edge moves to left + 100 and the height stays.
    BOOL bResize = FALSE;
    if (rectWnd.Width() < sizeMin.cx)
    {
        rectWnd.right = rectWnd.left + sizeMin.cx;
        bResize = TRUE;
    }
    if (rectWnd.Height() < sizeMin.cy)
    {
        rectWnd.bottom = rectWnd.top + sizeMin.cy;
        bResize = TRUE;
    }
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pSite);
    if (pManager != NULL && pManager->ClampDockedSize(rectWnd, dwAlignment))
        bResize = TRUE;
    if (bResize)
        SetWindowPos(NULL, 0, 0, rectWnd.Width(), rectWnd.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    pSlider->AddControlBar(this);

    // The two branches register in opposite orders: at the outer edge the slider goes first and
    // then the pane, otherwise the pane and then its slider. Keep the order when changing either
    // branch.
    if (bOuterEdge && pManager != NULL)
    {
        pManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
        pManager->AddControlBar(this, FALSE, FALSE, TRUE);
    }
    else
    {
        AddControlBarToSite(this);
        AddControlBarToSite(pSlider);
    }

    // The side is stored three times: in the pane, in its slider, and in the recent dock data,
    // from which DockToFrame takes it when the pane later returns to its remembered place.
    SetCurrentAlignment(dwAlignment);
    pSlider->SetCurrentAlignment(dwAlignment);
    m_recentDockInfo.m_dwLastAlignment = dwAlignment;
    UpdateCaptionHeight(TRUE);
    // The caller's rectangle gives a size and no position, and it replaces the size worked out
    // above. A rectangle of (10, 20, 210, 320) makes the pane 200 by 300, wherever it stands.
    if (lpRect != NULL)
    {
        const CRect rect(lpRect);
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    UnlockWindowUpdate();
    // The after-dock hook runs only if the pane survived the layout. FALSE at this point means
    // that the pane is gone, so a caller must not touch it.
    return RAZPNotify(guard, [&] { RecalcDockSiteLayout(); }) &&
           RAZPNotify(guard, [&] { OnAfterDock(this, NULL, RAZP_DM_UNKNOWN); });
}

BOOL CRAZPDockingControlBar::DockNextTo(CRAZPDockingControlBar* pTargetBar, DWORD dwAlignment, int nIndex)
{
    CRAZPSlider* pSlider = pTargetBar != NULL ? pTargetBar->GetDefaultSlider() : NULL;
    // The target must be docked: its default slider holds the tree into which the pane goes.
    // Without one, or when the pane is its own target, the pane stays where it is and is just
    // shown.
    if (pSlider == NULL || pTargetBar == this)
    {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    // Leaving the old place runs the hooks of a derived pane, whose handlers
    // may destroy it: FALSE then.
    CRAZPSenderGuard guard(this);
    if ((GetDefaultSlider() != NULL && !RAZPNotify(guard, [&] { UndockControlBar(FALSE); })) ||
        !LeaveMiniFrame(GetDockSite(), RAZP_DM_UNKNOWN))
        return FALSE;
    // The slider's tree takes the pane first. If it refuses, the pane has not yet been registered
    // with the site and has no link to this slider.
    if (!pSlider->InsertControlBar(this, pTargetBar, dwAlignment, nIndex))
        return FALSE;
    InsertControlBarToSite(this, pTargetBar, TRUE);
    // The undocking above has cleared the old link, so no old slider is asked to remove the pane
    // here.
    SetDefaultSlider(pSlider->GetSafeHwnd());
    SetCurrentAlignment(pTargetBar->GetCurrentAlignment());
    UpdateCaptionHeight(TRUE);
    // The caption height has just changed, so the frame change flag is needed for the non-client
    // area to be measured again. The same call shows the pane.
    SetWindowPos(NULL, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    return RAZPNotify(guard, [&] { RecalcDockSiteLayout(); }) &&
           RAZPNotify(guard, [&] { OnAfterDock(this, NULL, RAZP_DM_UNKNOWN); });
}

// Takes over a whole tree of panes at once and puts it beside this pane. This pane must be docked
// already, since its slider receives the tree.
BOOL CRAZPDockingControlBar::DockToRecentSlider(CRAZPBarContainerManager* pManager, DWORD dwAlignment)
{
    CRAZPSlider* pSlider = GetDefaultSlider();
    if (pSlider == NULL || pManager == NULL)
        return FALSE;
    CObList lstBars;
    pManager->GetControlBars(&lstBars, NULL);
    // The list is walked from its tail. For panes A, B, C the insert calls come as C, B, A, each
    // next to this pane, so that A, inserted last, ends up nearest to it.
    for (POSITION pos = lstBars.GetTailPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, lstBars.GetPrev(pos));
        if (pBar == NULL)
            continue;
        InsertControlBarToSite(pBar, this, TRUE);
        // The handle is written directly, not through SetDefaultSlider, which would ask each
        // pane's previous slider to remove it. The tree moves in one piece with the call after the
        // loop and must still be whole then.
        pBar->m_hDefaultSlider = pSlider->GetSafeHwnd();
        pBar->SetCurrentAlignment(GetCurrentAlignment());
    }
    return pSlider->AddContainerManager(this, *pManager, dwAlignment);
}

// Which side of the bar's window the centre of a rectangle lies on.
static DWORD SideOfRect(const CRect& rectBar, const CRect& rect)
{
    const CPoint pt = rect.CenterPoint();
    const CPoint ptBar = rectBar.CenterPoint();
    const int dx = pt.x - ptBar.x, dy = pt.y - ptBar.y;
    // Compares the offsets relative to the bar's size, multiplied crosswise to avoid a division.
    // For a bar 200 wide and 100 high with dx = 60 and dy = -40, 60 * 100 = 6000 is less than 40 *
    // 200 = 8000, so the vertical offset wins and the side is the top. A tie goes to the
    // horizontal side, and equal centres give the right.
    if (abs(dx) * rectBar.Height() >= abs(dy) * rectBar.Width())
        return dx < 0 ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
    return dy < 0 ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
}

// Docks by one of three routes. A double-click or show returns the pane to its remembered place:
// first the tabbed bar there, then the slider's tree, and last a new group on the remembered side.
// A mouse or standard dock goes by the cursor, and a rectangle dock goes beside the given pane.
// FALSE covers both a refusal and a pane destroyed on the way.
BOOL CRAZPDockingControlBar::DockToFrame(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (pDockBar != NULL && pDockBar != this && !pDockBar->CanAcceptBar(this))
        return FALSE;
    if (nMethod == RAZP_DM_RECT && lpRect == NULL)
        return FALSE;
    m_bPrepareToFloat = FALSE;

    CFrameWnd* pSite = GetDockSite();
    if (nMethod == RAZP_DM_DBL_CLICK || nMethod == RAZP_DM_SHOW)
    {
        // A reference into this pane's own data: it is valid just as long as the pane lives, which
        // is one more reason to return at once when a step reports the pane gone.
        CRAZPRecentContainerInfo& docked = m_recentDockInfo.m_dockedPart;
        CRAZPBarContainer* pTabbedContainer = docked.m_pLastTabbedContainer;
        // Each step runs the hooks of a derived pane or lays out the site,
        // whose handlers may destroy the pane: FALSE then.
        CRAZPSenderGuard guard(this);
        // Hidden while it travels; the routes below show it again at its new place.
        ShowWindow(SW_HIDE);
        if (!LeaveMiniFrame(pSite, nMethod))
            return FALSE;
        SetCurrentAlignment(m_recentDockInfo.m_dwLastAlignment);
        CRAZPSlider* pRecentSlider = m_recentDockInfo.GetRecentSlider();
        if (pRecentSlider != NULL && !RAZPNotify(guard, [&] { SetDefaultSlider(pRecentSlider->GetSafeHwnd()); }))
            return FALSE;
        // The slider may have gone with the panes that left it.
        pRecentSlider = m_recentDockInfo.GetRecentSlider();

        if (pTabbedContainer != NULL)
        {
            // The remembered container has two sides, and the flag tells on which of them the pane
            // was.
            CRAZPDockingControlBar* pTabbedBar = docked.m_bLastLeftSide ? pTabbedContainer->GetLeftBar()
                                                                            : pTabbedContainer->GetRightBar();
            if (pTabbedBar != NULL)
            {
                CRAZPDockingControlBar* pResult = NULL;
                if (!RAZPNotify(guard, [&] { pResult = AttachToTabbedBar(pTabbedBar, RAZP_DM_DBL_CLICK, TRUE, NULL); }))
                    return FALSE;
                if (pResult != NULL && !RAZPNotify(guard, [&] { ShowControlBar(TRUE, FALSE, TRUE); }))
                    return FALSE;
                return RAZPNotify(guard, [&] { RecalcDockSiteLayout(); }) && pResult != NULL;
            }
        }

        if (pRecentSlider == NULL)
        {
            ShowWindow(SW_SHOW);
            // A copy is handed on, because DockPaneTo runs hooks before it reads the rectangle.
            // The caller's rectangle, if given, takes precedence over the remembered one.
            const CRect rectDocked = docked.m_rectLastPane;
            return DockPaneTo(m_recentDockInfo.m_dwLastAlignment, lpRect != NULL ? lpRect : &rectDocked,
                              1, NULL, -1, FALSE);
        }

        // The steps that follow use the slider again after running handlers, so the guard now
        // watches it as well as the pane.
        guard.Watch(pRecentSlider);
        // The caption and the size are settled before the slider takes the pane into its tree.
        if (!RAZPNotify(guard, [&] { UpdateCaptionHeight(TRUE); }) ||
            !RAZPNotify(guard, [&] { AdjustToDockArea(pRecentSlider); }))
            return FALSE;
        InsertControlBarToSite(this, pRecentSlider, FALSE);
        if (!RAZPNotify(guard, [&] { ShowWindow(SW_SHOW); }))
            return FALSE;
        CRAZPDockingControlBar* pBar = NULL;
        if (!RAZPNotify(guard, [&] { pBar = pRecentSlider->AddRecentControlBar(this); }))
            return FALSE;
        // There are three outcomes: the pane itself means it has its own node again, another bar
        // means it became a tab there, and NULL means no place was found.
        if (pBar == this)
            return RAZPNotify(guard, [&] { RecalcDockSiteLayout(); });
        if (pBar != NULL)
        {
            // The pane joined the bar there as a tab.
            CRAZPSenderGuard guardBar(this);
            guardBar.Watch(pBar);
            return RAZPNotify(guardBar, [&] { pBar->RecalcDockSiteLayout(); });
        }
        // The remembered node is gone: the pane starts a group of its own on
        // its side rather than stay registered outside every tree.
        m_hDefaultSlider = NULL;
        // Undoes the registration made before the slider was asked. With the handle already
        // cleared, DockPaneTo finds no default slider and does not try to undock the pane from a
        // tree that did not take it.
        RemoveControlBarFromSite(this, FALSE, FALSE, FALSE);
        const CRect rectDocked = docked.m_rectLastPane;
        return DockPaneTo(m_recentDockInfo.m_dwLastAlignment, lpRect != NULL ? lpRect : &rectDocked, 1,
                          NULL, -1, FALSE);
    }

    if (nMethod == RAZP_DM_MOUSE || nMethod == RAZP_DM_STANDARD)
    {
        CPoint ptCursor;
        RAZPGetDragCursorPos(&ptCursor);
        // With no target pane the cursor is tested against the site, which gives the side and
        // whether the pane goes to the outer edge. A cursor away from such a place docks nothing.
        if (pDockBar == NULL || pDockBar == this)
        {
            DWORD dwAlignment = 0;
            BOOL bOuterEdge = FALSE;
            if (!HitTestSite(ptCursor, dwAlignment, bOuterEdge))
                return FALSE;
            return DockPaneTo(dwAlignment, NULL, 1, NULL, -1, bOuterEdge);
        }
        CRAZPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pDockBar);
        DWORD dwAlignment = 0;
        // CheckAlignment turns the cursor's position over the target into a side, within the
        // docking sensitivity. If it finds none, the pane is left untouched.
        if (pTarget == NULL ||
            !g_razpGlobalUtils.CheckAlignment(ptCursor, pTarget, s_nDockingSensitivity, NULL, FALSE, dwAlignment,
                                              CBRS_ALIGN_ANY, NULL))
            return FALSE;
        return DockNextTo(pTarget, dwAlignment, 0);
    }

    if (nMethod == RAZP_DM_RECT)
    {
        // Beside the given pane, on the side where the rectangle's centre lies.
        CRAZPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pDockBar);
        if (pTarget == NULL || pTarget == this)
            return FALSE;
        CRect rectTarget;
        pTarget->GetWindowRect(rectTarget);
        // The rectangle's size is applied before docking, so the tree receives the pane at that
        // size. Its position serves just to choose the side of the target.
        CRect rect(lpRect);
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return DockNextTo(pTarget, SideOfRect(rectTarget, rect), 0);
    }
    return FALSE;
}

// Puts another bar in this pane's place. A floating pane leaves the whole exchange to its frame; a
// docked one is exchanged in the slider's tree and then taken off the site's list. With
// bRegisterWithFrame the replacement is passed along to that removal; AttachToTabbedBar passes
// FALSE because it has registered the new bar itself.
BOOL CRAZPDockingControlBar::ReplaceControlBar(CRAZPDockingControlBar* pBarToReplaceWith, int,
                                               BOOL bRegisterWithFrame)
{
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
    {
        pMiniFrame->ReplaceControlBar(this, pBarToReplaceWith);
        return TRUE;
    }
    CRAZPSlider* pSlider = GetDefaultSlider();
    if (pSlider == NULL || pBarToReplaceWith == NULL)
        return FALSE;
    pSlider->ReplaceControlBar(this, pBarToReplaceWith);
    RemoveControlBarFromSite(this, FALSE, FALSE, FALSE, bRegisterWithFrame ? pBarToReplaceWith : NULL);
    return TRUE;
}

// Brings a pane that reaches beyond the slider's container back inside it, before the container
// lays it out. A pane already inside keeps its position and size.
void CRAZPDockingControlBar::AdjustToDockArea(CRAZPSlider* pSlider)
{
    CFrameWnd* pSite = GetDockSite();
    if (pSlider == NULL || pSite == NULL)
        return;
    CRect rectContainer;
    pSlider->GetContainerRect(rectContainer);
    // An empty container has no area to fit into; going on would shrink the pane to nothing.
    if (rectContainer.IsRectEmpty())
        return;
    pSite->ScreenToClient(rectContainer);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    pSite->ScreenToClient(rectWnd);
    // Both rectangles need their left edge before their right one: UnionRect takes an inverted
    // rectangle for an empty one and would ignore it.
    rectWnd.NormalizeRect();
    rectContainer.NormalizeRect();
    CRect rectUnion;
    rectUnion.UnionRect(rectContainer, rectWnd);
    // The union equals the container exactly when the window lies within it. For a container of
    // (0, 0, 200, 300) and a window of (150, 50, 300, 150) the union is 300 wide, so the window
    // moves to (0, 0) and keeps its 150 by 100.
    if (rectUnion == rectContainer)
        return;
    const int cx = std::min(rectWnd.Width(), rectContainer.Width());
    const int cy = std::min(rectWnd.Height(), rectContainer.Height());
    SetWindowPos(NULL, rectContainer.left, rectContainer.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// Leaving the dock place
// ---------------------------------------------------------------------------

void CRAZPDockingControlBar::UndockControlBar(BOOL bDelay)
{
    // A floating pane is taken out by its frame, and bDelay plays no part. A docked one leaves in
    // order: the auto-hide toolbar, the slider's tree, then the site's list. With bDelay the site
    // is not laid out here, which suits a caller that is about to fill the gap or is destroying
    // the pane.
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
    {
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
        return;
    }
    // Leaving the slider and the auto-hide toolbar lays out their sites,
    // which runs handlers that may close this pane.
    CRAZPSenderGuard guard(this);
    if (m_pAutoHideBar != NULL && !RAZPNotify(guard, [&] { LeaveAutoHide(); }))
        return;
    if (!RAZPNotify(guard, [&] { ClearDefaultSlider(); }))
        return;
    RemoveControlBarFromSite(this, FALSE, !bDelay, FALSE);
    if (!bDelay && !IsFloating())
        RecalcDockSiteLayout();
}

void CRAZPDockingControlBar::SaveRecentDockPosition()
{
    CRAZPDockingControlBar* pTabbedBar = RAZPTabbedBarOf(this);
    // A tab has no dock place of its own, so the place of its tabbed bar is saved.
    CRAZPDockingControlBar* pBar = pTabbedBar != NULL ? pTabbedBar : this;
    CRAZPMultiMiniFrameWnd* pMultiFrame = DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pBar->GetParentMiniFrame(TRUE));
    if (pMultiFrame != NULL)
    {
        pMultiFrame->SaveRecentFloatingState(pBar);
        return;
    }
    // Must run before the pane is undocked: undocking clears the default slider, and without it
    // there is nothing to save from. SetAutoHideMode keeps to this order.
    CRAZPSlider* pSlider = pBar->GetDefaultSlider();
    if (pSlider != NULL)
        pSlider->StoreRecentDockInfo(pBar);
}

// Remembers which tabbed bar a tab belongs to before it leaves. It must be called while the pane
// is still a tab, since it finds the bar and its frame or slider through the pane's present
// parents; otherwise it does nothing.
void CRAZPDockingControlBar::PrepareTabDetach()
{
    if (!IsTabbed())
        return;
    CRAZPBaseTabbedBar* pTabbedBar = RAZPTabbedBarOf(this);
    if (pTabbedBar == NULL)
        return;
    CRAZPMultiMiniFrameWnd* pMultiFrame = DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, GetParentMiniFrame(TRUE));
    if (pMultiFrame != NULL)
    {
        pMultiFrame->SaveRecentTabbedState(this, pTabbedBar);
        return;
    }
    CRAZPSlider* pSlider = pTabbedBar->GetDefaultSlider();
    if (pSlider != NULL)
        pSlider->StoreTabDetachInfo(this, pTabbedBar);
}

// Makes this pane a tab beside the target. Returns this pane if the tab was added, the tabbed bar
// if the bar did not take it, and NULL if tabbing is not possible or a hook destroyed the pane or
// the bar. The optional output receives the tabbed bar in use.
CRAZPDockingControlBar* CRAZPDockingControlBar::AttachToTabbedBar(CRAZPDockingControlBar* pTarget, int nMethod,
                                                                  BOOL bSetActive,
                                                                  CRAZPDockingControlBar** ppTabbedControlBar)
{
    if (ppTabbedControlBar != NULL)
        *ppTabbedControlBar = NULL;
    if (pTarget == NULL || pTarget == this || !CanBeTabbed() || !pTarget->CanBeTabbed())
        return NULL;

    // There are three cases: the target is itself a tabbed bar, it is a tab and its bar is used,
    // or it is a plain pane and needs a new bar around it.
    CRAZPBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTarget);
    if (pTabbedBar == NULL)
        pTabbedBar = RAZPTabbedBarOf(pTarget);
    CRAZPMiniFrameWnd* pTargetMiniFrame = pTarget->GetParentMiniFrame(TRUE);
    // Read before the move, because the hook after it wants the parent that the pane came from.
    CWnd* pOldParent = GetParent();

    const BOOL bNewBar = pTabbedBar == NULL;
    CRect rectTarget;
    if (bNewBar)
    {
        // The target becomes the first tab of a new tabbed bar in its place.
        pTarget->SaveRecentDockPosition();
        // Measured while the target still holds its place, in its parent's client coordinates. The
        // new bar gets this rectangle back at the end, after taking in the tabs.
        pTarget->GetWindowRect(rectTarget);
        if (pTarget->GetParent() != NULL)
            pTarget->GetParent()->ScreenToClient(rectTarget);
        CRAZPTabbedControlBar* pNew = pTarget->CreateTabbedControlBar();
        if (pNew == NULL)
            return NULL;
        // Kept so that the bar can be looked up again after the hooks below, when the pointer may
        // no longer be valid.
        const HWND hwndNew = pNew->GetSafeHwnd();
        pTarget->InsertControlBarToSite(pNew, pTarget, TRUE);
        if (!pTarget->ReplaceControlBar(pNew, nMethod, FALSE))
        {
            if (pTargetMiniFrame == NULL)
                pTarget->RemoveControlBarFromSite(pNew, FALSE, FALSE, FALSE);
            // The window exists: destroying it frees the object once.
            pNew->DestroyWindow();
            return NULL;
        }
        pNew->SetEnabledAlignment(pTarget->GetEnabledAlignment());
        pNew->SetCurrentAlignment(pTarget->GetCurrentAlignment());
        pNew->SetDefaultSlider(pTarget->m_hDefaultSlider);
        // The new bar now holds the target's place in the slider's tree. With the link cleared,
        // undocking the target does not ask the slider to remove anything, and the new bar keeps
        // that place.
        pTarget->m_hDefaultSlider = NULL;
        // The target's hooks (leaving its floating frame, joining the new
        // bar) may destroy it: the new bar, left empty, goes.
        CRAZPSenderGuard guardTarget(pTarget);
        guardTarget.Watch(pNew);
        if (!RAZPNotify(guardTarget, [&] { pTarget->UndockControlBar(TRUE); }) ||
            !RAZPNotify(guardTarget, [&] { pNew->AddTab(pTarget, TRUE, bSetActive, TRUE); }))
        {
            CRAZPTabbedControlBar* pEmpty = DYNAMIC_DOWNCAST(
                CRAZPTabbedControlBar, RAZPLiveWindowOfClass(hwndNew, RUNTIME_CLASS(CRAZPTabbedControlBar)));
            // The bar goes just if it is still alive and empty; one that has received a tab is
            // left alone.
            if (pEmpty != NULL && pEmpty->GetTabsNum() == 0)
            {
                pEmpty->UndockControlBar(FALSE);
                pEmpty->DestroyWindow();
            }
            return NULL;
        }
        pTarget->UpdateCaptionHeight(FALSE);
        pTabbedBar = pNew;
    }

    if (ppTabbedControlBar != NULL)
        *ppTabbedControlBar = pTabbedBar;
    UpdateCaptionHeight(FALSE);
    CRAZPBaseControlBar* pDockBar = pTabbedBar;
    // A hook of a derived pane may destroy it (or the tabbed bar): NULL.
    CRAZPSenderGuard guard(this);
    guard.Watch(pTabbedBar);
    // The hooks and the leaving of the floating frame come before the tab is added. The guard is
    // asked once more at the end because leaving the frame may have destroyed the tabbed bar while
    // this pane lived on.
    if (!RAZPNotify(guard, [&] { OnBeforeDock(&pDockBar, NULL, nMethod); }) ||
        !RAZPNotify(guard, [&] { OnBeforeChangeParent(pTabbedBar, TRUE); }) ||
        !RemoveFromMiniFrame(pTabbedBar, nMethod) || !guard.Lived())
        return NULL;
    BOOL bAdded = FALSE;
    if (!RAZPNotify(guard, [&] { bAdded = pTabbedBar->AddTab(this, TRUE, bSetActive, TRUE); }))
        return NULL;
    if (bAdded && (!RAZPNotify(guard, [&] { OnAfterChangeParent(pOldParent); }) ||
                   !RAZPNotify(guard, [&] { OnAfterDock(pTabbedBar, NULL, nMethod); })))
        return NULL;
    if (bNewBar)
    {
        pTabbedBar->SetWindowPos(NULL, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        if (bAdded)
            pTabbedBar->RecalcDockSiteLayout();
    }
    pTabbedBar->AdjustLayout();
    return bAdded ? this : pTabbedBar;
}

CRAZPTabbedControlBar* CRAZPDockingControlBar::CreateTabbedControlBar()
{
    // A pane can name its own class of tabbed bar; without one the standard class is used.
    CRuntimeClass* pRTC = m_pTabbedControlBarRTC != NULL ? m_pTabbedControlBarRTC : RUNTIME_CLASS(CRAZPTabbedControlBar);
    CRAZPTabbedControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPTabbedControlBar, pRTC->CreateObject());
    if (pBar == NULL)
        return NULL;
    pBar->m_bAutoDestroy = TRUE;
    CRect rect;
    GetWindowRect(rect);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(rect);
    if (!pBar->Create(_T(""), pParent, rect, TRUE, (UINT)-1, GetStyle() | RAZP_CBRS_FLOAT_MULTI,
                      RAZP_CBRS_REGULAR_TABS, RAZP_DOCK_FLAGS_DEFAULT))
    {
        if (pBar->GetSafeHwnd() == NULL)
            delete pBar;
        return NULL;
    }
    // The new bar inherits the pane's remembered floating and docked rectangles, so it has a place
    // to float or dock to before it has been moved itself. The remembered containers and slider
    // are not copied.
    CRAZPRecentDockInfo& info = pBar->GetRecentDockInfo();
    info.m_floatingPart.m_rectLastPane = m_recentDockInfo.m_floatingPart.m_rectLastPane;
    info.m_dockedPart.m_rectLastPane = m_recentDockInfo.m_dockedPart.m_rectLastPane;
    info.m_rectLastFloating = m_recentDockInfo.m_rectLastFloating;
    info.m_bFloatRectKnown = m_recentDockInfo.m_bFloatRectKnown;
    info.m_rectCreatedFloating = m_recentDockInfo.m_rectCreatedFloating;
    return pBar;
}

// ---------------------------------------------------------------------------
// Showing and hiding
// ---------------------------------------------------------------------------

void CRAZPDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // Each state of the pane has its own way of showing: auto-hidden, document, pane of a
    // multi-pane frame, floating or tab, and docked. The auto-hidden and document states are
    // finished within their branches; the others go on to the tab activation at the end.
    if (m_bAutoHideMode)
    {
        if (CRAZPDockManager::s_bShowingAll || s_bHideAllInProgress)
        {
            // All bars hidden or restored at once: the button goes or comes.
            if (!bShow && (GetStyle() & WS_VISIBLE) != 0 && m_pAutoHideButton != NULL &&
                !m_pAutoHideButton->ShowAttachedWindow(FALSE))
                return;
            if (m_pAutoHideBar != NULL)
                m_pAutoHideBar->SetButtonVisible(this, bShow);
            return;
        }
        // Otherwise an auto-hidden pane is shown by sliding it in.
        if (m_pAutoHideButton != NULL && !m_pAutoHideButton->ShowAttachedWindow(TRUE))
            return;
        if (bShow && bActivate)
        {
            SetFocus();
            // Being active keeps ShouldAutoHideNow from sliding the pane back while the mouse is
            // elsewhere.
            m_bActive = TRUE;
        }
        return;
    }
    if (IsMDITabbed() && !IsAutoHideMode())
    {
        // A document: shown as one again, or its MDI child closes.
        CRAZPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, GetParent());
        if (bShow)
        {
            // A derived pane's conversion may close it.
            CRAZPSenderGuard guard(this);
            if (pChild == NULL && !RAZPNotify(guard, [&] { ConvertToTabbedDocument(TRUE); }))
                return;
            ShowWindow(SW_SHOW);
        }
        else if (pChild != NULL)
            pChild->SendMessage(WM_CLOSE);
        return;
    }
    // A tab is left out here even inside a multi-pane frame: its tab window shows and hides it, in
    // the next branch.
    CRAZPMultiMiniFrameWnd* pMultiFrame = IsTabbed() ? NULL : CRAZPMultiMiniFrameWnd::OfPane(this);
    if (pMultiFrame != NULL)
    {
        ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        // The frame's hook may close this pane or the frame with it.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { pMultiFrame->OnShowControlBar(this, bShow); }))
            return;
    }
    else if (IsFloating() || IsTabbed())
    {
        // A tab shows or hides with its tab window's change notice, which
        // may close it.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { CRAZPControlBar::ShowControlBar(bShow, bDelay, bActivate); }))
            return;
        if (IsTabbed() && bDelay)
        {
            CRAZPBaseControlBar* pTabbedBar = RAZPTabbedBarOf(this);
            if (pTabbedBar != NULL)
                pTabbedBar->AdjustLayout();
        }
    }
    else
    {
        CRAZPSlider* pSlider = GetDefaultSlider();
        if (!bShow && pSlider != NULL && (GetStyle() & WS_VISIBLE) != 0)
        {
            // The divisions this pane takes part in come back with it.
            BOOL bLeft = TRUE;
            // Must happen while the pane is still visible, before it is hidden below; a pane
            // already hidden does not overwrite the remembered divisions.
            if (CRAZPBarContainer* pNode = pSlider->FindContainer(this, bLeft))
                pNode->RememberSplits();
        }
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        // The hook of a derived pane, and the slider's layout, run handlers
        // that may close this pane.
        CRAZPSenderGuard guard(this);
        // The pane is fitted into the container before the slider counts it as shown.
        if (bShow && pSlider != NULL && !RAZPNotify(guard, [&] { AdjustToDockArea(pSlider); }))
            return;
        if (pSlider != NULL)
        {
            // Grows by one with each showing and stops at 50: from 49 it goes to 50 and stays
            // there.
            if (bShow)
                m_nShare = std::min(m_nShare + 1, 50);
            if (!RAZPNotify(guard, [&] { pSlider->ShowControlBar(this, bShow); }))
                return;
            // With bDelay the layout is left to the caller, who may be showing or hiding several
            // bars in a row.
            if (!bDelay && !RAZPNotify(guard, [&] { RecalcDockSiteLayout(); }))
                return;
        }
    }
    if (bShow && bActivate && IsTabbed())
    {
        CRAZPBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CRAZPBaseTabWnd, GetParent());
        if (pTabWnd != NULL)
        {
            // A negative index means that the tab window does not hold this pane, and the active
            // tab stays as it is.
            const int iTab = pTabWnd->GetTabFromHwnd(m_hWnd);
            if (iTab >= 0)
                pTabWnd->SetActiveTab(iTab);
        }
    }
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

void CRAZPDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CRAZPCaptionButton* pBtn = FindCaptionButtonAt(ptScreen);
    if (pBtn != NULL && !pBtn->m_bHidden)
    {
        // The second press of a double-click counts as one more press of the button. What the
        // button does not take gets the default handling, and in neither case does the pane dock
        // or float.
        if (!PressCaptionButtonAgain(nFlags, ptScreen))
            Default();
        return;
    }
    if (m_bAutoHideMode)
    {
        Default();
        return;
    }
    // A tab acts for its tabbed bar.
    CRAZPDockingControlBar* pTabbedBar = RAZPTabbedBarOf(this);
    CRAZPDockingControlBar* pBar = pTabbedBar != NULL ? pTabbedBar : this;
    // In a multi-pane frame: back to the dock site.
    CRAZPMultiMiniFrameWnd* pMultiFrame = DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pBar->GetParentMiniFrame(TRUE));
    if (pMultiFrame != NULL)
    {
        // The first click may have begun a drag; it ends before the pane changes its parent.
        pBar->EndDrag();
        pMultiFrame->DockPaneBack(pBar);
        return;
    }
    if (pBar->GetDefaultSlider() != NULL)
    {
        // Docked: back into the multi-pane frame it came from, at its place.
        CRAZPRecentDockInfo& info = pBar->GetRecentDockInfo();
        // The frame may have been closed since the pane left it, so its handle is tested and
        // looked up again, and anything but a multi-pane frame is passed over.
        CRAZPMultiMiniFrameWnd* pRecentFrame =
            ::IsWindow(info.m_hLastMiniFrame)
                ? DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, CWnd::FromHandlePermanent(info.m_hLastMiniFrame))
                : NULL;
        // A living frame is not enough: the pane must also remember a container or a tab container
        // on the floating side. Otherwise it floats in the ordinary way below.
        if (pRecentFrame != NULL &&
            (info.GetRecentContainer(FALSE) != NULL || info.GetRecentTabContainer(FALSE) != NULL))
        {
            CRect rectFloat = info.m_rectLastFloating;
            CRAZPSenderGuard guardBar(pBar);
            if (!RAZPNotify(guardBar, [&] { pBar->OnBeforeFloat(rectFloat, RAZP_DM_DBL_CLICK); }))
                return;
            pBar->EndDrag();
            pBar->UndockControlBar(FALSE);
            // Taking the pane in and its float hook may destroy the pane or
            // the frame.
            guardBar.Watch(pRecentFrame);
            if (!RAZPNotify(guardBar, [&] { pRecentFrame->AddRecentPane(pBar); }) ||
                !RAZPNotify(guardBar, [&] { pBar->OnFloated(); }))
                return;
            if (pBar->TakesFocusOnFloat())
                pRecentFrame->SetFocus();
            return;
        }
        // A pane acting for itself uses the base handler. That handler would act on the tab when a
        // tabbed bar is meant, so the bar's case is spelled out.
        if (pBar == this)
            CRAZPControlBar::OnLButtonDblClk(nFlags, point);
        else
        {
            // The control bar's double-click for the tabbed bar.
            pBar->EndDrag();
            if (pBar->CanFloat())
                pBar->FloatControlBar(pBar->GetRecentFloatRectOrHere(), RAZP_DM_DBL_CLICK, TRUE);
        }
        return;
    }
    if (pBar->IsFloating())
        pBar->EndDrag();
}

void CRAZPDockingControlBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // The first click's release let the mouse go: the second press of a
    // double click on a caption button comes to the non-client area.
    if (!PressCaptionButtonAgain(MK_LBUTTON, point))
        CRAZPControlBar::OnNcLButtonDblClk(nHitTest, point);
}

// Treats the second press of a double-click as a new press on the caption button under the point,
// given in screen coordinates. TRUE means that the click is used up; this includes a pane
// destroyed on the way, so callers must not touch the pane after TRUE.
BOOL CRAZPDockingControlBar::PressCaptionButtonAgain(UINT nFlags, CPoint ptScreen)
{
    CRAZPCaptionButton* pBtn = FindCaptionButtonAt(ptScreen);
    if (pBtn == NULL || pBtn->m_bHidden)
        return FALSE;
    // A derived pane's tracking may close it: the click is taken then.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { OnTrackCaptionButtons(ptScreen); }))
        return TRUE;
    // The tracking call is what marks the button under the cursor as hot. With none marked there
    // is nothing to press, and the caller handles the click.
    if (m_nHot == 0)
        return FALSE;
    // OnLButtonDown expects client coordinates, while the button search and the tracking above use
    // screen ones.
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    OnLButtonDown(nFlags, ptClient);
    return TRUE;
}

void CRAZPDockingControlBar::OnDestroy()
{
    if (!LeaveTabbedBarOnDestroy())
        return;
    // Comes before the undocking: it stops the slide and mouse timers and takes the pane's button
    // off the toolbar. UndockControlBar then finds no toolbar and does not repeat it.
    if (m_bAutoHideMode || m_pAutoHideBar != NULL)
        LeaveAutoHide();
    RemoveCaptionButtons();
    // A floating pane leaves its frame; any other leaves its slider and the site's list, with the
    // layout held back because this window is being destroyed.
    if (GetParentMiniFrame(TRUE) != NULL)
        RemoveFromMiniFrame(NULL, RAZP_DM_UNKNOWN);
    else
        UndockControlBar(TRUE);
    if (IsMDITabbed())
    {
        CRAZPDockManager* pDockManager = RAZPDockManagerOfSite(GetDockSite());
        if (pDockManager != NULL)
            pDockManager->RemoveHiddenBarWindow(this);
        // The child closes later: it forgets this pane now, which may be
        // deleted before the close arrives.
        CRAZPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, GetParent());
        if (pChild != NULL)
        {
            // The child may hold a different pane by now, and that one must stay attached.
            if (pChild->GetTabbedControlBar() == this)
                pChild->DetachPane();
            // Posted, not sent, so that the child closes after this window's destruction has run
            // its course and not in the middle of it.
            pChild->PostMessage(WM_CLOSE);
        }
    }
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    CRAZPControlBar::OnDestroy();
}
