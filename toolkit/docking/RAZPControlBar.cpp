// Control bar (see RAZPControlBar.h).
#include <algorithm>
#include "RAZPControlBar.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPDockingCBWrapper.h"
#include "RAZPTabWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPLocalResource.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPRegistry.h"
#include "RAZPTabbedToolbar.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPDockingRes.h"
#include <cstdlib>

// Carries a dockable bar through creation, docking in a dock bar, floating in a mini frame,
// dragging, stretching, its docking menu, saved state and destruction. A drag starts in
// EnterDragMode, OnMouseMove moves the bar or an outline, and OnLButtonUp, EndDrag or CancelDrag
// finishes it. A change of parent runs OnBeforeChangeParent, SetParent and OnAfterChangeParent in
// that order, which keeps m_pParentDockBar and m_pDockBarRow in step with the real parent. Hooks
// may destroy the bar, so many calls run under a CRAZPSenderGuard and the method returns without
// touching the bar once the guard reports it gone.
IMPLEMENT_DYNCREATE(CRAZPControlBar, CRAZPBaseControlBar)
IMPLEMENT_DYNAMIC(CRAZPReBar, CRAZPControlBar)

BEGIN_MESSAGE_MAP(CRAZPControlBar, CRAZPBaseControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCDESTROY()
    ON_WM_CONTEXTMENU()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_DESTROY()
    ON_WM_STYLECHANGED()
END_MESSAGE_MAP()

namespace {
// LoadState and SaveState both build their registry key from this section, so changing the text
// makes states saved earlier unreachable.
const CString s_strControlBarsSection(_T("RAZControlBars"));

// A corrupted "RecentFrameAlignment" counts as the record's default, left.
DWORD ValidSide(DWORD dwAlignment)
{
    // The whole value is compared, so a combination of two sides counts as corrupted too, not just
    // an unknown number.
    if (dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP ||
        dwAlignment == CBRS_ALIGN_RIGHT || dwAlignment == CBRS_ALIGN_BOTTOM)
        return dwAlignment;
    return CBRS_ALIGN_LEFT;
}

// An inverted rectangle counts as empty.
CRect ValidRect(const CRect& rect)
{
    // Only an inverted rectangle is replaced. One of zero width or height passes through
    // unchanged.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return CRect(0, 0, 0, 0);
    return rect;
}
}  // namespace

BOOL CRAZPControlBar::s_bUseSystemFont = FALSE;

// The borders start at 6 along the bar and 2 across it; AdjustRectForBorders turns them for a
// vertical bar. CreateDefaultMiniFrame makes its frame from m_pMiniFrameRTC, so a bar that needs
// another frame class changes that field before it floats.
CRAZPControlBar::CRAZPControlBar()
    : m_bRowChanged(FALSE), m_bFirstInGroup(TRUE), m_bLastInGroup(TRUE), m_bActiveInGroup(TRUE),
      m_nCount(0), m_pData(NULL), m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2),
      m_cyBottomBorder(2), m_cxDefaultGap(2), m_nMRUWidth(0x7FFF), m_bDragging(FALSE), m_nID(0),
      m_ptDragOffset(0, 0), m_bDragEnded(FALSE), m_bMoving(FALSE),
      m_pMiniFrameRTC(RUNTIME_CLASS(CRAZPMiniFrameWnd)), m_hwndDragWindow(NULL),
      m_bExclusiveRow(FALSE), m_nPinState(0), m_sizeMin(1, 1), m_recentDockInfo(this),
      m_bRecentFloatingState(FALSE), m_bClickForwarded(FALSE), m_ptPressed(0, 0), m_bHeldInPlace(FALSE)
{
    m_rectFullSize.SetRectEmpty();
    m_rectDrag.SetRectEmpty();
    m_rectLoadedDocked.SetRectEmpty();
}

CRAZPControlBar::~CRAZPControlBar()
{
    // The buffer is released with free, so whoever sets m_pData must allocate it with malloc or a
    // relative, not with new.
    if (m_pData != NULL)
        free(m_pData);
}

// The answer comes from the window parents, not from a flag. A bar is tabbed when it lies directly
// in a tab window owned by a tabbed bar or tabbed toolbar, or when a wrapper holds it and the
// wrapper's parent is a tab window. A bar without a window is not tabbed.
BOOL CRAZPControlBar::IsTabbed() const
{
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    if (pParent == NULL)
        return FALSE;
    CWnd* pGrand = pParent->GetParent();
    if (DYNAMIC_DOWNCAST(CRAZPBaseTabWnd, pParent) != NULL)
        return pGrand != NULL && (DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pGrand) != NULL ||
                                  DYNAMIC_DOWNCAST(CRAZPTabbedToolbar, pGrand) != NULL);
    if (DYNAMIC_DOWNCAST(CRAZPDockingCBWrapper, pParent) != NULL)
        return pGrand != NULL && pGrand->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabWnd));
    return FALSE;
}

// Alignments are bit masks and one common bit is enough: a bar enabled for left and right is
// refused by a dock bar at the top.
BOOL CRAZPControlBar::CanBeDockedTo(const CRAZPDockBar* pDockBar) const
{
    return pDockBar != NULL && (pDockBar->GetCurrentAlignment() & GetEnabledAlignment()) != 0;
}

BOOL CRAZPControlBar::CanBeTabbedDocument() const
{
    if (IsAutoHideMode())
        return FALSE;
    // The downcast gives NULL both for a missing dock site and for a frame that is not an MDI
    // frame, so one test covers the two.
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, GetDockSite());
    return pMDIFrame != NULL && pMDIFrame->GetMDIOptionFlag() &&
           (pMDIFrame->AreMDITabs() || pMDIFrame->IsMDITabbedGroup());
}

// A bar whose full size is 300 and which is now 240 wide can grow by 60. The result is never
// negative: a bar already at or beyond its full size gives 0.
int CRAZPControlBar::GetAvailableExpandSize() const
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    const int nFull = IsHorizontal() ? m_rectFullSize.Width() : m_rectFullSize.Height();
    const int nCur = IsHorizontal() ? rectWnd.Width() : rectWnd.Height();
    return nCur >= nFull ? 0 : nFull - nCur;
}

// The result is not clamped. A bar 40 wide with a minimum of 50 gives -10, which StretchBar then
// has to cope with.
int CRAZPControlBar::GetAvailableStretchSize() const
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CSize sizeMin;
    GetMinSize(sizeMin);
    return IsHorizontal() ? rectWnd.Width() - sizeMin.cx : rectWnd.Height() - sizeMin.cy;
}

// The base part is copied first, then the group flags and the remembered positions. The minimum
// size is asked of the other bar through GetMinSize instead of being read from its field. The drag
// fields declared for this class are not copied here.
void CRAZPControlBar::CopyControlBarState(CRAZPControlBar* pOrgBar)
{
    CopyState(pOrgBar);
    m_bFirstInGroup = pOrgBar->m_bFirstInGroup;
    m_bLastInGroup = pOrgBar->m_bLastInGroup;
    m_bActiveInGroup = pOrgBar->m_bActiveInGroup;
    pOrgBar->GetMinSize(m_sizeMin);
    m_recentDockInfo = pOrgBar->m_recentDockInfo;
    m_rectLoadedDocked = pOrgBar->m_rectLoadedDocked;
    m_bRecentFloatingState = pOrgBar->m_bRecentFloatingState;
}

void CRAZPControlBar::GetBarName(CString& strName) const
{
    if (GetSafeHwnd() != NULL)
        GetWindowText(strName);
}

BOOL CRAZPControlBar::SetDockBar(CRAZPDockBar* pDockBar, int nMethod)
{
    // No dock bar counts as success with nothing done: parent, style and alignment stay as they
    // were.
    if (pDockBar == NULL)
        return TRUE;
    // The new dock bar is recorded before the parent changes. OnAfterChangeParent keeps the
    // pointer only if the window parent really is a dock bar by then.
    if (pDockBar->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
        m_pParentDockBar = pDockBar;
    // FALSE: a hook of a derived bar destroyed it (or the dock bar).
    CRAZPSenderGuard guard(this);
    guard.Watch(pDockBar);
    BOOL bRemoved = FALSE;
    if (!RAZPNotify(guard, [&] { bRemoved = RemoveFromMiniFrame(pDockBar, nMethod); }) || !bRemoved)
        return FALSE;
    // The new style and side lay out the frame, whose handlers may close
    // the bar.
    const DWORD dwStyle = GetBarStyle();
    // The net result is the old style without CBRS_FLOATING and with all four borders. The side
    // bits are carried over here and replaced by SetCurrentAlignment afterwards, which is skipped
    // when the first call ends the bar or the dock bar.
    return RAZPNotify(guard, [&] {
               SetBarStyle((dwStyle & CBRS_ALIGN_ANY) | (dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) |
                           CBRS_BORDER_ANY);
           }) &&
           RAZPNotify(guard, [&] { SetCurrentAlignment(pDockBar->GetCurrentAlignment()); });
}

BOOL CRAZPControlBar::DockByMouse(CRAZPBaseControlBar* pDockBar)
{
    // The qualified call binds to this class's DockTo, so an override in a derived bar is not
    // entered from here.
    return CRAZPControlBar::DockTo(pDockBar, NULL, RAZP_DM_MOUSE);
}

BOOL CRAZPControlBar::DockTo(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    // A derived bar's hooks may destroy it: FALSE then, as for a refusal.
    CRAZPSenderGuard guard(this);
    // OnBeforeDock receives the address of the dock bar pointer, so an override can send the bar
    // to another target as well as refuse. The later steps use whatever pointer it leaves.
    BOOL bDock = FALSE;
    if (!RAZPNotify(guard, [&] { bDock = OnBeforeDock(&pDockBar, lpRect, nMethod); }) || !bDock)
        return FALSE;
    if (!DockToFrame(pDockBar, lpRect, nMethod) || !guard.Lived())
        return FALSE;
    return RAZPNotify(guard, [&] { OnAfterDock(pDockBar, lpRect, nMethod); });
}

BOOL CRAZPControlBar::OnBeforeDock(CRAZPBaseControlBar**, LPCRECT, int)
{
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    // The pin state has to be read while the bar still has its mini frame. OnFloated gives it to
    // the frame of the next float.
    if (pMiniFrame != NULL)
        m_nPinState = pMiniFrame->IsPinned();
    return TRUE;
}

BOOL CRAZPControlBar::DockToFrame(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    // For a double click the caller's dock bar is ignored and the bar goes back to the one in
    // m_recentDockInfo.
    if (nMethod == RAZP_DM_DBL_CLICK)
    {
        // The dock bar may have ended since: it is found again by its handle.
        pDockBar = (CRAZPDockBar*)RAZPLiveWindowOfClass(m_recentDockInfo.m_hLastDockBar, RUNTIME_CLASS(CRAZPDockBar));
        if (pDockBar == NULL)
        {
            // The last dock bar is gone, so the dock manager chooses the place. TRUE is returned
            // even when no manager exists and nothing was docked.
            CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(GetDockSite());
            if (pManager != NULL)
                pManager->DockControlBar(this, 0, NULL);
            return TRUE;
        }
    }
    CRAZPDockBar* pTarget = DYNAMIC_DOWNCAST(CRAZPDockBar, pDockBar);
    if (pTarget == NULL || !CanBeDockedTo(pTarget) || !pTarget->CanAcceptBar(this))
        return FALSE;

    // The rectangle and the frame's capture are read before SetDockBar, which takes the bar out of
    // the mini frame. A bar that was not floating keeps bContinueDrag at TRUE.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    BOOL bContinueDrag = TRUE;
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (IsFloating() && pMiniFrame != NULL)
        bContinueDrag = pMiniFrame->IsCaptured();

    if (!SetDockBar(pTarget, nMethod))
        return FALSE;
    if (nMethod == RAZP_DM_MOUSE)
    {
        // Docking runs the handlers of the bar, which may close it.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { pTarget->DockControlBar(this, RAZP_DM_MOUSE, rectWnd); }))
            return FALSE;
        if (bContinueDrag)
            EnterDragModeAtOrigin();  // last act: nothing of the bar is read after it
        return TRUE;
    }
    // Only these two methods hand lpRect on. With any other one the bar has its new parent and
    // side when this returns, but no place in a row is chosen here.
    if (nMethod == RAZP_DM_DBL_CLICK || nMethod == RAZP_DM_RECT)
        pTarget->DockControlBar(this, nMethod, lpRect);
    return TRUE;
}

BOOL CRAZPControlBar::RemoveFromMiniFrame(CWnd* pNewParent, int nMethod)
{
    // FALSE: a hook of a derived bar destroyed it.
    CRAZPSenderGuard guard(this);
    // The order matters: the bar leaves its old dock bar in this hook, then the mini frame, and
    // only then changes its window parent. With a NULL new parent SetParent is skipped, but both
    // hooks still run.
    if (!RAZPNotify(guard, [&] { OnBeforeChangeParent(pNewParent, FALSE); }))
        return FALSE;
    CWnd* pOldParent = GetParent();
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
    {
        // During a mouse drag the handle of the frame left behind is kept in m_hwndDragWindow, and
        // the end of the drag destroys that window. A handle already held is not replaced, so only
        // the first frame left in a drag is stored.
        const BOOL bPostpone = nMethod == RAZP_DM_MOUSE && m_hwndDragWindow == NULL;
        // The frame tells the bar, whose hook may destroy it.
        if (!RAZPNotify(guard, [&] { pMiniFrame->RemoveControlBar(this, FALSE, FALSE); }))
            return FALSE;
        if (bPostpone)
        {
            m_hwndDragWindow = pMiniFrame->GetSafeHwnd();
            if (!RAZPSendNotice(guard, pMiniFrame, WM_LBUTTONUP, 0, 0))
                return FALSE;
        }
    }
    if (pNewParent != NULL)
        SetParent(pNewParent);
    return RAZPNotify(guard, [&] { OnAfterChangeParent(pOldParent); });
}

BOOL CRAZPControlBar::LeaveMiniFrame(CWnd* pNewParent, int nMethod)
{
    CRAZPSenderGuard guard(this);
    BOOL bRemoved = FALSE;
    // The removal's answer counts only if this guard also finds the bar alive, so TRUE means the
    // bar can still be used.
    return RAZPNotify(guard, [&] { bRemoved = RemoveFromMiniFrame(pNewParent, nMethod); }) && bRemoved;
}

void CRAZPControlBar::OnBeforeChangeParent(CWnd*, BOOL)
{
    // The dock bar drops the bar here, but the pointer itself stays set until OnAfterChangeParent
    // has looked at the new parent.
    if (m_pParentDockBar != NULL)
        m_pParentDockBar->RemoveControlBar(this, FALSE);
}

void CRAZPControlBar::OnAfterChangeParent(CWnd*)
{
    // The full-size rectangle is kept in parent coordinates, so it has to be computed again once
    // the parent has changed.
    UpdateFullSizeRect();
    CWnd* pParent = GetParent();
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
    {
        m_pParentDockBar = NULL;
        m_pDockBarRow = NULL;
    }
}

void CRAZPControlBar::UndockControlBar(BOOL bDelay)
{
    if (m_pParentDockBar != NULL)
        m_pParentDockBar->RemoveControlBar(this, FALSE);
    // With bDelay the layout is left to the caller, so that several bars can be taken out before
    // one recalculation.
    if (!bDelay)
        RecalcDockSiteLayout(NULL);
}

void CRAZPControlBar::AdjustLayout()
{
    // A bar in a row only refreshes its full size; moving it is the row's work. A floating one has
    // its frame laid out, unless that frame sits inside a tab window.
    if (m_pDockBarRow != NULL)
    {
        UpdateFullSizeRect();
        return;
    }
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (IsFloating() && pMiniFrame != NULL &&
        DYNAMIC_DOWNCAST(CRAZPTabWnd, pMiniFrame->GetParent()) == NULL)
        pMiniFrame->RecalcLayout();
}

CRAZPMiniFrameWnd* CRAZPControlBar::CreateDefaultMiniFrame(CRect rectInitial)
{
    return CreateMiniFrameOfClass(m_pMiniFrameRTC, rectInitial);
}

CRAZPMiniFrameWnd* CRAZPControlBar::CreateMiniFrameOfClass(CRuntimeClass* pRTC, CRect rectInitial)
{
    // The class must support dynamic creation and derive from CRAZPMiniFrameWnd; anything else
    // ends as NULL here and no frame is made.
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pRTC->CreateObject());
    if (pMiniFrame == NULL)
        return NULL;
    // The dock manager is set before Create, so it is in place for messages handled while the
    // window is being made.
    pMiniFrame->m_pDockManager = g_razpGlobalUtils.GetDockManager(GetDockSite());
    if (!pMiniFrame->Create(NULL, WS_POPUP, rectInitial, RAZPGetParentFrame(this)))
    {
        if (pMiniFrame->GetSafeHwnd() == NULL)
            delete pMiniFrame;
        return NULL;
    }
    return pMiniFrame;
}

BOOL CRAZPControlBar::FloatControlBar(CRect rectFloat, int nMethod, BOOL bShow)
{
    // TRUE does not mean that the bar floated: a bar that may not float, or whose hook declines,
    // also returns TRUE and stays where it is. FALSE means that the bar or its frame was lost, or
    // that no frame could be made.
    if ((!IsDocked() && !IsTabbed()) || !CanFloat())
        return TRUE;

    // The place the bar leaves is taken now, in the dock site's client coordinates, because the
    // site is redrawn there after the bar has moved away.
    CRect rectOld;
    GetWindowRect(rectOld);
    CFrameWnd* pSite = GetDockSite();
    if (pSite != NULL)
        pSite->ScreenToClient(rectOld);
    // Cursor and grip offset are read before any hook or message runs, so the frame is later
    // placed under the cursor as it was when the float began.
    CPoint ptCursor;
    RAZPGetDragCursorPos(&ptCursor);
    CPoint ptOffset = m_ptDragOffset;

    // A derived bar's hooks may destroy it: FALSE then, and the frame made
    // for it goes.
    CRAZPSenderGuard guard(this);
    BOOL bFloat = FALSE;
    if (!RAZPNotify(guard, [&] { bFloat = OnBeforeFloat(rectFloat, nMethod); }))
        return FALSE;
    if (!bFloat)
        return TRUE;
    CRect rectMargins(16, 16, 16, 16);
    g_razpGlobalUtils.AdjustRectToWorkArea(rectFloat, rectMargins);

    CRAZPMiniFrameWnd* pMiniFrame = NULL;
    const BOOL bMadeLived = RAZPNotify(guard, [&] { pMiniFrame = CreateDefaultMiniFrame(rectFloat); });
    if (pMiniFrame == NULL)
        return FALSE;
    // A handle can be tested after its window has ended, while the object pointer may dangle, so
    // both clean-up lambdas check the handle before they act.
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();
    // Gone: the frame made for the bar goes too.
    auto dropFrame = [hwndMiniFrame]() {
        if (::IsWindow(hwndMiniFrame))
            ::DestroyWindow(hwndMiniFrame);
        return FALSE;
    };
    // The frame can exist although the bar ended while it was being made; then it has no bar to
    // hold and is destroyed.
    if (!bMadeLived)
        return dropFrame();
    // An immediate mouse drag already saved the position at the press, before the bar was moved.
    // While a layout is restored the remembered position is left alone.
    if (nMethod != RAZP_DM_MOUSE && g_razpGlobalUtils.GetDockManager(pSite) != NULL &&
        !CRAZPDockManager::s_bLayoutRestoring && !RAZPNotify(guard, [&] { SaveRecentDockPosition(); }))
        return dropFrame();
    pMiniFrame->SetRecentFloatRect(m_recentDockInfo.m_rectLastFloating);

    // The old parents are noted before the first hook, since after SetParent they could no longer
    // be found and OnAfterChangeParent needs one of them.
    CWnd* pOldParent = GetParent();
    CRAZPDockBar* pOldDockBar = m_pParentDockBar;
    // From here the guard covers the frame too: if either window ends, the float is abandoned.
    guard.Watch(pMiniFrame);
    if (!RAZPNotify(guard, [&] { OnBeforeChangeParent(pMiniFrame, FALSE); }))
        return dropFrame();
    if (nMethod == RAZP_DM_MOUSE)
    {
        // The bar's own drag ends before the frame takes over. The flags 0xFFFF mark this as a
        // release made here, so OnLButtonUp does not destroy m_hwndDragWindow in the middle of the
        // drag. The casts through short keep negative coordinates intact in the message.
        CPoint pt = ptCursor;
        ScreenToClient(&pt);
        if (!RAZPSendNotice(guard, this, WM_LBUTTONUP, 0xFFFF, MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y)))
            return dropFrame();
        // A tab torn out of a floating tabbed bar ends that frame's move.
        CRAZPMiniFrameWnd* pTabFrame = IsTabbed() ? GetParentMiniFrame(TRUE) : NULL;
        if (pTabFrame != NULL)
        {
            CPoint ptFrame = ptCursor;
            pTabFrame->ScreenToClient(&ptFrame);
            if (!RAZPSendNotice(guard, pTabFrame, WM_LBUTTONUP, 0,
                                MAKELPARAM((WORD)(short)ptFrame.x, (WORD)(short)ptFrame.y)))
                return dropFrame();
        }
    }
    SetParent(pMiniFrame);
    // The hook is given the old dock bar if there was one, otherwise the plain window parent.
    if (!RAZPNotify(guard, [&] { OnAfterChangeParent(pOldDockBar != NULL ? (CWnd*)pOldDockBar : pOldParent); }))
        return dropFrame();
    // The old dock bar is forgotten here, whatever the hook did (a
    // toolbar's does nothing): a floating bar that still named it would be
    // taken for a docked one wherever it is dragged.
    m_pParentDockBar = NULL;

    // The frame takes the bar only after SetParent, when the bar is already its child.
    if (!RAZPNotify(guard, [&] { pMiniFrame->AddControlBar(this); }))
        return dropFrame();
    // A resizable bar takes the size of the frame made at the float
    // rectangle, not its docked size.
    if (IsResizable() && !rectFloat.IsRectEmpty())
    {
        CRect rectClient;
        pMiniFrame->GetClientRect(rectClient);
        SetWindowPos(NULL, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // From here a hook may close the bar: the frame made for it goes with it
    // when it is left empty.
    auto dropEmptyFrame = [hwndMiniFrame, pMiniFrame]() {
        if (RAZPIsPermanentWindow(hwndMiniFrame, pMiniFrame) && pMiniFrame->GetControlBarCount() == 0)
            pMiniFrame->DestroyWindow();
        return FALSE;
    };
    if (!RAZPNotify(guard, [&] { pMiniFrame->SizeToBar(); }) ||
        !RAZPNotify(guard, [&] { SetWindowPosDeferred(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE, NULL); }))
        return dropEmptyFrame();

    // In immediate mode the frame carries on the drag that the bar began. It is marked as already
    // moving, since the user has dragged the bar out by now.
    if (nMethod == RAZP_DM_MOUSE && (GetDockingMode() & RAZP_DOCK_MODE_IMMEDIATE) != 0)
    {
        if (!RAZPNotify(guard, [&] { pMiniFrame->EnterDragMode(NULL); }))
            return dropEmptyFrame();
        pMiniFrame->m_bMoveStarted = TRUE;
    }
    if (!RAZPNotify(guard, [&] { OnFloated(); }))
        return dropEmptyFrame();
    // AdjustRectForBorders leaves out the gripper once CBRS_FLOATING is set, so the bit goes in
    // before the layout calls below.
    SetBarStyle(GetBarStyle() | CBRS_FLOATING);
    if (!RAZPNotify(guard, [&] { AdjustLayout(); }) ||
        (bShow && !RAZPNotify(guard, [&] { pMiniFrame->AdjustLayout(); })))
        return dropEmptyFrame();

    if (nMethod == RAZP_DM_MOUSE)
    {
        CRect rectFrame;
        pMiniFrame->GetWindowRect(rectFrame);
        CRect rectClient;
        pMiniFrame->GetClientRect(rectClient);
        pMiniFrame->ClientToScreen(rectClient);
        // The grip offset counts from the bar's corner, so the frame's caption and border are
        // added. With the client area 4 right of and 24 below the frame's corner, an offset of
        // (10, 5) becomes (14, 29), and a cursor at (500, 300) puts the frame at (486, 271).
        CPoint ptInFrame(rectClient.left - rectFrame.left + ptOffset.x,
                         rectClient.top - rectFrame.top + ptOffset.y);
        // A grip point outside the new frame, as when a long bar becomes a short frame, is
        // replaced by the middle of the width or by half the caption height, so the cursor still
        // lies on the frame.
        if (ptInFrame.x < 0 || ptInFrame.x >= rectFrame.Width())
            ptInFrame.x = rectFrame.Width() / 2;
        if (ptInFrame.y < 0 || ptInFrame.y >= rectFrame.Height())
            ptInFrame.y = pMiniFrame->GetCaptionHeight() / 2;
        pMiniFrame->SetWindowPos(NULL, ptCursor.x - ptInFrame.x, ptCursor.y - ptInFrame.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The frame has just been moved to the cursor, so the next move must be measured from this
        // point. An older origin would make the frame jump.
        pMiniFrame->m_ptCapture = ptCursor;
        pMiniFrame->m_dragFrameImpl.m_ptOrigin = ptCursor;
    }

    // A hidden float ends here: the frame is neither shown nor focused, and the old place is not
    // redrawn.
    if (!bShow)
        return TRUE;
    // Showing the frame and painting the site run drawing and layout hooks,
    // which may close the bar or its frame.
    if (!RAZPNotify(guard, [&] { pMiniFrame->ShowWindow(SW_SHOWNA); }))
        return dropEmptyFrame();
    if (pSite != NULL && pSite->GetSafeHwnd() != NULL &&
        !RAZPNotify(guard, [&] {
            pSite->RedrawWindow(rectOld, NULL,
                                RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN |
                                    RDW_UPDATENOW | RDW_FRAME);
        }))
        return dropEmptyFrame();
    // An OLE container frame has its border space negotiated again.
    CRAZPOleCntrFrameWnd* pCntrFrame = DYNAMIC_DOWNCAST(CRAZPOleCntrFrameWnd, pSite);
    if (pCntrFrame != NULL && !RAZPNotify(guard, [&] { pCntrFrame->AdjustDockingLayout(NULL); }))
        return dropEmptyFrame();
    // A frame that goes on being dragged takes no focus: moving the focus
    // would cancel the drag's mouse capture.
    if (TakesFocusOnFloat() && !pMiniFrame->IsCaptured() && !RAZPNotify(guard, [&] { pMiniFrame->SetFocus(); }))
        return dropEmptyFrame();
    // A release that raced the float (the button came up before the drag
    // got here, its message maybe gone to another window) ends the frame's
    // move where the cursor is.
    if (pMiniFrame->IsCaptured() && !RAZPIsPrimaryButtonDown())
    {
        // A guard for the bar alone is needed: the release may close the frame as a normal result,
        // and the outer guard, which watches the frame as well, would report that as a loss.
        CPoint pt = ptCursor;
        pMiniFrame->ScreenToClient(&pt);
        // The release may dock the bar again and close the frame.
        CRAZPSenderGuard guardBar(this);
        return RAZPSendNotice(guardBar, pMiniFrame, WM_LBUTTONUP, 0,
                              MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y));
    }
    return TRUE;
}

void CRAZPControlBar::OnFloated()
{
    // A floating bar counts as lying at the top, which replaces the side it had while docked.
    SetCurrentAlignment(CBRS_ALIGN_TOP);
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
    {
        // This is the pin state OnBeforeDock noted when the bar last left a mini frame.
        // SWP_FRAMECHANGED then has the frame's non-client area calculated again.
        pMiniFrame->m_bPinned = m_nPinState;
        pMiniFrame->SetWindowPos(NULL, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                     SWP_FRAMECHANGED);
    }
    if (g_razpGlobalData.bWindowRegions)
        SetWindowRgn(NULL, TRUE);
}

CSize CRAZPControlBar::ResizeToRect(CRect rectNew, BOOL bNoMinimum)
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The change is taken from the rectangle as asked for, before the minimum is applied, so the
    // result can differ from what the window really gains or loses.
    const CSize sizeChange(rectNew.Width() - rectWnd.Width(), rectNew.Height() - rectWnd.Height());
    if (!bNoMinimum)
    {
        CSize sizeMin;
        GetMinSize(sizeMin);
        if (rectNew.Width() < sizeMin.cx)
        {
            // The edge that was moved gives way and the other one stays. A bar from 100 to 200
            // asked to take 180 to 200 with a minimum of 50 becomes 150 to 200; if the right edge
            // had moved, the left one would be kept.
            if (rectNew.left != rectWnd.left && rectNew.right == rectWnd.right)
                rectNew.left = rectNew.right - sizeMin.cx;
            else
                rectNew.right = rectNew.left + sizeMin.cx;
        }
        if (rectNew.Height() < sizeMin.cy)
        {
            if (rectNew.top != rectWnd.top && rectNew.bottom == rectWnd.bottom)
                rectNew.top = rectNew.bottom - sizeMin.cy;
            else
                rectNew.bottom = rectNew.top + sizeMin.cy;
        }
    }
    // The rectangle arrives in screen coordinates, while the move needs those of the parent.
    if (GetParent() != NULL)
        GetParent()->ScreenToClient(rectNew);
    MoveWindowRect(rectNew, TRUE, NULL);
    return sizeChange;
}

int CRAZPControlBar::StretchBar(int nLength, HDWP)
{
    if (nLength > 0)
    {
        // Growth stops at the full size: with 60 left to grow, a request for 100 becomes 60.
        const int nExpand = GetAvailableExpandSize();
        if (nLength > nExpand)
            nLength = nExpand;
    }
    else if (nLength < 0)
    {
        // Shrinking stops at the minimum: with 30 to spare, -50 becomes -30. For a bar already 10
        // below its minimum the limit is +10, so a request to shrink brings it up to the minimum
        // instead.
        const int nStretch = GetAvailableStretchSize();
        if (nLength < -nStretch)
            nLength = -nStretch;
    }
    CRect rect;
    GetWindowRect(rect);
    if (GetParent() != NULL)
        GetParent()->ScreenToClient(rect);
    // Only the far edge moves; the near one stays. The row has to shift the bars behind this one.
    if (IsHorizontal())
        rect.right += nLength;
    else
        rect.bottom += nLength;
    // The hooks of a derived bar may destroy it: nothing more of it then.
    CRAZPSenderGuard guard(this);
    // OnBeforeStretch runs even when the length came out as 0, while OnAfterStretch follows only a
    // real change. A bar lost in the first hook was not stretched, hence 0.
    if (!RAZPNotify(guard, [&] { OnBeforeStretch(nLength); }))
        return 0;
    if (nLength != 0)
    {
        MoveWindowRect(rect, TRUE, NULL);
        // The length stretched is the answer, whether or not the bar lives on.
        if (!RAZPNotify(guard, [&] { OnAfterStretch(nLength); }))
            return nLength;
    }
    return nLength;
}

CRAZPControlBar* CRAZPControlBar::DockOnStandardDrag(BOOL& bDocked)
{
    // A plain bar finds no target of its own. Returning this with bDocked FALSE makes OnLButtonUp
    // leave the bar where it is, since it floats the bar only when a different one comes back.
    // Derived bars override this to dock.
    bDocked = FALSE;
    return this;
}

int CRAZPControlBar::FindDockTargetUnderCursor(int nSensitivity, CRAZPBaseControlBar** ppTarget)
{
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    CRAZPBaseControlBar* pTarget =
        DockSiteBarFromPoint(pt, nSensitivity, FALSE, RUNTIME_CLASS(CRAZPDockBar));
    // The target is reported whatever the result below says, so it may be set while the method
    // returns FALSE.
    if (ppTarget != NULL)
        *ppTarget = pTarget;

    // The result has two meanings. For a docked bar it tells whether the drag leaves the present
    // dock bar; for any other it tells whether the bar is near one that would accept it.
    if (m_pParentDockBar != NULL)
    {
        CRect rectFull, rectDockBar;
        GetFullSizeRect(rectFull);
        m_pParentDockBar->GetWindowRect(rectDockBar);
        return RAZPLeavesDockBar(rectFull, rectDockBar, pt, nSensitivity,
                                 m_pParentDockBar->IsHorizontal());
    }
    CRAZPDockBar* pDockBar = DYNAMIC_DOWNCAST(CRAZPDockBar, pTarget);
    if (pDockBar != NULL && CanBeDockedTo(pDockBar))
    {
        CRect rectDockBar, rectBar;
        pDockBar->GetWindowRect(rectDockBar);
        GetWindowRect(rectBar);
        return RAZPNearDockBar(rectDockBar, rectBar, pt, nSensitivity);
    }
    return FALSE;
}

BOOL CRAZPControlBar::RestoreRecentPosition(CRAZPDockManager* pDockManager)
{
    // A bar last seen floating only needs to be shown again; no dock bar or manager is involved.
    if (m_bRecentFloatingState)
    {
        ShowControlBar(GetRecentVisibleState(), TRUE, FALSE);
        return TRUE;
    }
    if (pDockManager == NULL)
        return FALSE;
    CRAZPDockBar* pDockBar =
        pDockManager->FindDockBarByAlignment(m_recentDockInfo.m_dwLastAlignment, TRUE);
    if (pDockBar == NULL)
        return FALSE;
    pDockManager->DockControlBar(this, pDockBar->GetDockBarID(), m_recentDockInfo.m_rectLastDocked);
    // DockControlBar has no checked result, so the parent pointer tells whether the bar was
    // docked. Only then is it shown in its row and the stretched bars expanded.
    if (m_pParentDockBar != NULL)
    {
        m_pParentDockBar->ShowControlBarInRow(this, GetRecentVisibleState(), TRUE, FALSE);
        if (m_pDockBarRow != NULL)
            m_pDockBarRow->ExpandStretchedBars();
    }
    return TRUE;
}

void CRAZPControlBar::EndDrag()
{
    // The button is still down after a double click, and its release is yet to come. This flag
    // stops OnLButtonUp from passing that release to the mini frame.
    m_bDragEnded = TRUE;
    SaveRecentDockPosition();
    if (m_bDragging)
    {
        ReleaseCapture();
        m_bDragging = FALSE;
        RAZPStopWatchingEscapeFor(m_hWnd);
        SetMoving(FALSE);
        // The frame left behind during the drag was kept only for the drag's sake. Its handle is
        // tested because the window may have ended by itself.
        if (m_hwndDragWindow != NULL && ::IsWindow(m_hwndDragWindow))
            ::DestroyWindow(m_hwndDragWindow);
        m_hwndDragWindow = NULL;
    }
}

BOOL CRAZPControlBar::Create(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                             CWnd* pParentWnd, UINT nID, DWORD dwDockingFlags,
                             CCreateContext* pContext)
{
    return CreateExWithClass(0, lpszClassName, dwStyle, rect, pParentWnd, nID, dwDockingFlags,
                             pContext);
}

BOOL CRAZPControlBar::CreateExWithClass(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle,
                                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                                        DWORD dwDockingFlags, CCreateContext* pContext)
{
    // The bars' class is registered once for the module: each check of it
    // asks the system for the class by name.
    static HINSTANCE s_hInstRegistered = NULL;
    static CString s_strClass;
    // Only a bar without a class name of its own uses the cached class. A changed instance handle
    // has it registered again.
    if (lpszClassName == NULL && (s_strClass.IsEmpty() || s_hInstRegistered != AfxGetInstanceHandle()))
    {
        s_strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPControlBar"));
        s_hInstRegistered = AfxGetInstanceHandle();
    }
    const CString strClass = lpszClassName != NULL ? CString(lpszClassName) : s_strClass;
    m_nID = nID;
    if (!CRAZPBaseControlBar::CreateEx(dwStyleEx, strClass, NULL,
                                       dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd,
                                       nID, dwDockingFlags, pContext))
        return FALSE;
    CRect rectScreen(rect);
    if (pParentWnd != NULL)
        pParentWnd->ClientToScreen(rectScreen);
    // A docked rectangle that is already set, for instance by LoadState, is kept. The floating one
    // is always replaced by the creation rectangle.
    if (m_recentDockInfo.m_rectLastDocked.IsRectEmpty())
        m_recentDockInfo.m_rectLastDocked = rectScreen;
    if (!rectScreen.IsRectEmpty())
        m_recentDockInfo.m_rectLastFloating = rectScreen;
    else
        m_recentDockInfo.m_rectLastFloating.SetRectEmpty();
    // This copy is never used as a position. GetRecentFloatRectOrHere compares it with the last
    // floating rectangle to see whether somebody has set another one since.
    m_recentDockInfo.m_rectCreatedFloating = m_recentDockInfo.m_rectLastFloating;
    SetOwner(pParentWnd);
    UpdateFullSizeRect();
    if (CanFloat())
        m_dragFrameImpl.Init(this);
    return TRUE;
}

CSize CRAZPControlBar::CalcSizeChange(CRect rectNew) const
{
    CSize sizeMin;
    GetMinSize(sizeMin);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Both sizes are raised to the minimum before they are compared. With a minimum of 50, a bar
    // 40 wide asked to be 60 changes by 10, and asked to be 30 by 0.
    const int cx = std::max((int)rectNew.Width(), (int)sizeMin.cx);
    const int cy = std::max((int)rectNew.Height(), (int)sizeMin.cy);
    return CSize(cx - std::max((int)rectWnd.Width(), (int)sizeMin.cx),
                 cy - std::max((int)rectWnd.Height(), (int)sizeMin.cy));
}

void CRAZPControlBar::ResizeToFixedSize(BOOL bNotifyRow)
{
    // Inside a rebar the bar keeps the size it has been given there, so neither window nor row is
    // touched.
    if (GetParent() != NULL && GetParent()->IsKindOf(RUNTIME_CLASS(CRAZPReBar)))
        return;
    const CSize size = CalcFixedSize(FALSE, IsHorizontal());
    CRect rect;
    GetWindowRect(rect);
    if (rect.Size() != size)
        SetWindowPosDeferred(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pParentDockBar != NULL)
    {
        // The full size is brought up to date before the row is laid out, and regardless of
        // bNotifyRow.
        UpdateFullSizeRect();
        if (bNotifyRow && m_pDockBarRow != NULL)
        {
            // The row's layout runs the bars' stretch hooks.
            CRAZPSenderGuard guard(this);
            // The row is held in a local, because the call is made from a lambda while hooks may
            // change the bar's own members.
            CRAZPDockBarRow* pRow = m_pDockBarRow;
            if (!RAZPNotify(guard, [&] { pRow->ResolveLayout(this); }))
                return;
            CFrameWnd* pFrame = GetParentFrame();
            if (pFrame != NULL)
                pFrame->RecalcLayout(TRUE);
        }
    }
}

void CRAZPControlBar::OnPressCloseButton()
{
    // Only a floating bar is closed here; for a docked one the button does nothing in this class.
    // The whole mini frame is hidden, not the bar alone.
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (!IsFloating() || pMiniFrame == NULL)
        return;
    // The frame's hook may close the mini frame itself.
    CRAZPSenderGuard guard(pMiniFrame);
    BOOL bClose = FALSE;
    if (RAZPNotify(guard, [&] { bClose = pMiniFrame->CanBeClosed(); }) && bClose)
        pMiniFrame->HideFrame();
}

BOOL CRAZPControlBar::ShowDockingStateMenu(int x, int y)
{
    // FALSE means that no menu was shown, which lets OnContextMenu go on to the general bar menu.
    // Once the menu has been up the answer is TRUE, even if the bar did not survive it.
    if (g_pContextMenuManager == NULL)
        return FALSE;
    if ((GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0 && !CanFloat())
        return FALSE;

    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    struct Item
    {
        UINT nString;
        UINT nCommand;
    };
    const Item items[] = {{IDS_RAZP_DOCKMENU_FLOAT, RAZP_ID_DOCKMENU_FLOAT},
                          {IDS_RAZP_DOCKMENU_DOCK, RAZP_ID_DOCKMENU_DOCK},
                          {IDS_RAZP_DOCKMENU_TABBED, RAZP_ID_DOCKMENU_TABBED},
                          {IDS_RAZP_DOCKMENU_AUTOHIDE, RAZP_ID_DOCKMENU_AUTOHIDE},
                          {IDS_RAZP_DOCKMENU_HIDE, RAZP_ID_DOCKMENU_HIDE}};
    {
        // The inner block ends the resource object as soon as the strings are loaded, before any
        // hook or the menu itself runs.
        CRAZPLocalResource locaRes;
        for (const Item& item : items)
        {
            CString str;
            str.LoadString(item.nString);
            menu.AppendMenu(MF_STRING, item.nCommand, str);
        }
    }
    const UINT kGray = MF_BYCOMMAND | MF_GRAYED;
    if (!CanFloat())
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_FLOAT, kGray);
    if (!CanAutoHide() || IsFloating())
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_AUTOHIDE, kGray);
    // An auto-hidden bar can be neither floated, docked nor hidden from the menu; it must first
    // leave auto-hide, whose item is shown checked.
    if (IsAutoHideMode())
    {
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_FLOAT, kGray);
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_DOCK, kGray);
        menu.CheckMenuItem(RAZP_ID_DOCKMENU_AUTOHIDE, MF_BYCOMMAND | MF_CHECKED);
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_HIDE, kGray);
    }
    CRAZPMDIFrameWnd* pMDISite = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, GetDockSite());
    if (!CanBeTabbedDocument() || (pMDISite != NULL && pMDISite->m_bCanConvertControlBarToMDIChild))
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_TABBED, kGray);
    if (IsMDITabbed())
    {
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_FLOAT, kGray);
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_DOCK, kGray);
        menu.CheckMenuItem(RAZP_ID_DOCKMENU_TABBED, MF_BYCOMMAND | MF_CHECKED);
    }
    // Exactly one of floating and docked can be checked here, and docked only if the bar is
    // neither auto-hidden nor a tabbed document.
    if (IsFloating())
        menu.CheckMenuItem(RAZP_ID_DOCKMENU_FLOAT, MF_BYCOMMAND | MF_CHECKED);
    else if (!IsAutoHideMode() && !IsMDITabbed())
        menu.CheckMenuItem(RAZP_ID_DOCKMENU_DOCK, MF_BYCOMMAND | MF_CHECKED);
    if ((GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_DOCK, kGray);
    if (!CanBeClosed())
        menu.EnableMenuItem(RAZP_ID_DOCKMENU_HIDE, kGray);
    // The hooks and the menu's owner may close this bar.
    CRAZPSenderGuard guard(this);
    BOOL bShow = FALSE;
    if (!RAZPNotify(guard, [&] { bShow = OnBeforeShowDockingMenu(&menu); }) || !bShow)
        return FALSE;
    UINT nCmd = 0;
    if (!RAZPNotify(guard,
                    [&] { nCmd = g_pContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), x, y, this, FALSE); }))
        return TRUE;
    BOOL bGoOn = FALSE;
    // FALSE from this hook ends the matter: none of the commands below is carried out. A menu left
    // without a choice gives a command that matches no case.
    if (!RAZPNotify(guard, [&] { bGoOn = OnDockingMenuCommand(nCmd); }) || !bGoOn)
        return TRUE;
    // Each command is the last thing done here, but the float's follow-up.
    switch (nCmd)
    {
    case RAZP_ID_DOCKMENU_TABBED:
        if (IsMDITabbed())
        {
            // Back from the document to the dock site.
            CRAZPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, GetParent());
            CRAZPMDIFrameWnd* pMDIFrame = pChild != NULL ? pChild->GetToolkitMDIFrame() : NULL;
            if (pMDIFrame == NULL)
                return FALSE;
            pMDIFrame->UndockBarFromMDIChild(pChild);
        }
        else
            ConvertToTabbedDocument(TRUE);
        break;
    case RAZP_ID_DOCKMENU_HIDE:
        OnPressCloseButton();  // last act: the command ends the menu
        break;
    case RAZP_ID_DOCKMENU_AUTOHIDE:
        ToggleAutoHide();
        break;
    case RAZP_ID_DOCKMENU_DOCK:
        if (IsFloating() && GetParentMiniFrame(TRUE) != NULL)
            GetParentMiniFrame(TRUE)->DockToRecentSide();
        break;
    case RAZP_ID_DOCKMENU_FLOAT:
    {
        // A tab, or a tabbed bar itself: its active tab leaves it.
        CRAZPBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, this);
        // For a bar lying in a tabbed bar, the tab to float belongs to that container, so its
        // active tab is taken. Only a bar outside any tabbed bar floats itself.
        if (pTabbedBar == NULL)
            pTabbedBar = GetParentTabbedBar();
        if (pTabbedBar == NULL)
        {
            FloatControlBar(m_recentDockInfo.m_rectLastFloating, RAZP_DM_UNKNOWN, TRUE);
            break;
        }
        CRAZPBaseTabWnd* pTabWnd = pTabbedBar->GetTabWnd();
        const int iTab = pTabWnd != NULL ? pTabWnd->GetActiveTab() : -1;
        CWnd* pTab = iTab >= 0 ? pTabWnd->GetTabWnd(iTab) : NULL;
        // The tab change notice may close the tabbed bar (this one, or the
        // one this tab leaves).
        CRAZPSenderGuard guardTabbed(pTabbedBar);
        if (pTab != NULL && pTabWnd->IsTabDetachable(iTab) &&
            !RAZPNotify(guardTabbed, [&] { pTabbedBar->FloatTab(pTab, iTab, RAZP_DM_UNKNOWN); }))
            break;
        // When the floated tab was the last visible one, the container would remain as an empty
        // bar; it is hidden, not destroyed, because it still has hidden tabs.
        if (pTabbedBar->GetSafeHwnd() != NULL && pTabbedBar->GetTabsNum() > 0 &&
            pTabbedBar->GetVisibleTabsNum() == 0)
            pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE);
        break;
    }
    default:
        break;
    }
    return TRUE;
}

void CRAZPControlBar::EnterDragMode(BOOL bChangeHotPoint)
{
    CPoint ptCursor;
    RAZPGetDragCursorPos(&ptCursor);
    UpdateFullSizeRect();
    // The offset is kept in the bar's client coordinates. FloatControlBar uses it to hold the same
    // spot of the bar under the cursor.
    if (bChangeHotPoint)
    {
        m_ptDragOffset = ptCursor;
        ScreenToClient(&m_ptDragOffset);
    }
    // The full size and the grip offset above are refreshed even when no drag starts. A floating
    // bar does not drag itself; its mini frame does that.
    if (m_bDragging || !IsDocked())
        return;
    SetCapture();
    m_dragFrameImpl.m_ptOrigin = ptCursor;
    // A drag the press began is a click until the cursor leaves the press.
    m_ptPressed = ptCursor;
    // A drag continued from elsewhere passes FALSE and moves at once. One begun by a press has to
    // pass the threshold in OnMouseMove first.
    m_bHeldInPlace = bChangeHotPoint;
    m_bDragging = TRUE;
    SetMoving(TRUE);
    GetWindowRect(m_rectDrag);
    // Escape cancels an outline drag wherever the focus is.
    if ((GetDockingMode() & RAZP_DOCK_MODE_STANDARD) != 0)
        RAZPWatchEscapeFor(m_hWnd);
    // A release before the capture was taken (a bar docked in the middle of
    // a drag) went to the window under the cursor: the drag ends here, once
    // the caller is done with the bar. A release still queued (at a user's
    // speed, behind moves and keys) comes here itself, after those keys.
    MSG msgRelease;
    if (!RAZPIsPrimaryButtonDown() &&
        !::PeekMessage(&msgRelease, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD))
    {
        // The release is posted with flags 0, not 0xFFFF, so OnLButtonUp treats it as a real one
        // and destroys the drag window as well.
        ScreenToClient(&ptCursor);
        PostMessage(WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)ptCursor.x, (WORD)(short)ptCursor.y));
    }
}

void CRAZPControlBar::SaveRecentDockPosition()
{
    // The handle is stored next to the row pointer because the dock bar may end before the bar
    // returns; DockToFrame looks the window up again by it. The row index is updated only while
    // docked, so an undocked bar keeps its last one.
    m_recentDockInfo.m_hLastDockBar = m_pParentDockBar != NULL ? m_pParentDockBar->GetSafeHwnd() : NULL;
    m_recentDockInfo.m_pLastRow = m_pDockBarRow;
    if (m_pParentDockBar != NULL)
        m_recentDockInfo.m_nLastRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
    StoreRecentDockedRect();
}

void CRAZPControlBar::StoreRecentDockedRect()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rect;
    GetWindowRect(rect);
    // The rectangle is relative to the dock bar if there is one, else to the dock site. Without
    // either it stays in screen coordinates.
    CWnd* pRelative = m_pParentDockBar != NULL ? (CWnd*)m_pParentDockBar : (CWnd*)GetDockSite();
    if (pRelative != NULL && pRelative->GetSafeHwnd() != NULL)
        pRelative->ScreenToClient(rect);
    m_recentDockInfo.m_rectLastDocked = rect;
}

void CRAZPControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CRAZPControlBar::SetBorders(LPCRECT lpRect)
{
    // The rectangle is only a carrier for four border widths, not an area, and it must not be
    // NULL.
    SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRAZPControlBar::AdjustRectForBorders(CRect& rect, BOOL bHorz) const
{
    const DWORD dwStyle = GetBarStyle();
    // The single-pixel edges exist only on a docked bar; a floating or tabbed one has them drawn
    // by its surroundings, if at all.
    if (!IsFloating() && !IsTabbed())
    {
        if (dwStyle & CBRS_BORDER_LEFT)
            rect.left++;
        if (dwStyle & CBRS_BORDER_TOP)
            rect.top++;
        if (dwStyle & CBRS_BORDER_RIGHT)
            rect.right--;
        if (dwStyle & CBRS_BORDER_BOTTOM)
            rect.bottom--;
    }
    const BOOL bGripper = (dwStyle & CBRS_GRIPPER) != 0 && (dwStyle & CBRS_FLOATING) == 0;
    const int kGripper = 7;
    if (bHorz)
    {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if (bGripper)
        {
            // In a mirrored window the gripper's space is taken from the right edge of the
            // rectangle instead of the left.
            if (GetSafeHwnd() != NULL && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
                rect.right -= kGripper;
            else
                rect.left += kGripper;
        }
    }
    else
    {
        // For a vertical bar the borders turn with it: the left one becomes the top one and the
        // top one the left. With the default 6 and 2 and a gripper, the area starts 2 from the
        // left and 6 + 7 = 13 from the top.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if (bGripper)
            rect.top += kGripper;
    }
}

void CRAZPControlBar::UpdateFullSizeRect()
{
    if (GetSafeHwnd() == NULL)
        return;
    const CSize size = CalcFixedSize(FALSE, IsHorizontal());
    SetFullSizeRect(size.cx, size.cy);
}

void CRAZPControlBar::SetFullSizeRect(int cx, int cy)
{
    CRect rect;
    GetWindowRect(rect);
    if (GetParent() != NULL)
        GetParent()->ScreenToClient(rect);
    // The corner is the window's present one, only the size is the full one. A bar squeezed by its
    // row therefore remembers how far it would reach.
    m_rectFullSize.SetRect(rect.left, rect.top, rect.left + cx, rect.top + cy);
}

void CRAZPControlBar::GetFullSizeRect(CRect& rect) const
{
    rect = m_rectFullSize;
    // The stored rectangle is in parent coordinates; callers of this method get screen
    // coordinates, ready to compare with GetWindowRect.
    if (GetSafeHwnd() != NULL && GetParent() != NULL)
        GetParent()->ClientToScreen(rect);
}

void CRAZPControlBar::OffsetFullSizeRect(int dx, int dy)
{
    // In a mirrored parent x grows to the left, while the mouse distance is measured on the
    // screen, so the sign is turned.
    if (GetParent() != NULL && (GetParent()->GetExStyle() & WS_EX_LAYOUTRTL) != 0 && IsHorizontal())
        dx = -dx;
    m_rectFullSize.OffsetRect(dx, dy);
}

void CRAZPControlBar::MoveByAlignment(DWORD dwAlignment, int nOffset)
{
    CRect rect;
    GetWindowRect(rect);
    if (GetParent() != NULL)
        GetParent()->ScreenToClient(rect);
    if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
    {
        rect.OffsetRect(nOffset, 0);
        // The full-size rectangle moves by the same offset as the window, otherwise the row would
        // later lay the bar out from its old place.
        m_rectFullSize.OffsetRect(nOffset, 0);
    }
    else
    {
        rect.OffsetRect(0, nOffset);
        m_rectFullSize.OffsetRect(0, nOffset);
    }
    SetWindowPosDeferred(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(),
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CRAZPControlBar::IsLeftOf(CRect rect, BOOL bScreen) const
{
    // The test asks whether the given rectangle starts before the bar, by left edge in a
    // horizontal dock bar and by top edge in a vertical one. Equal edges give FALSE, and a bar
    // without a dock bar gives TRUE.
    if (m_pParentDockBar == NULL)
        return TRUE;
    CRect rectBar;
    GetWindowRect(rectBar);
    if (!bScreen)
        m_pParentDockBar->ScreenToClient(rectBar);
    return m_pParentDockBar->IsHorizontal() ? rect.left < rectBar.left : rect.top < rectBar.top;
}

void CRAZPControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bDragging || !CanFloat())
    {
        Default();
        return;
    }
    // The drag starts at the press's own point: at a user's speed the moves
    // and the release are queued behind it and the cursor is far away by
    // now, and a drag measured from there would not move the bar at all.
    CPoint ptPress = point;
    ClientToScreen(&ptPress);
    const CRAZPDragPoint dragPoint(ptPress);
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    const DWORD dwMode = GetDockingMode();
    // The hooks of a derived bar, and the frame's drag, may close the bar.
    CRAZPSenderGuard guard(this);
    // Three cases follow. A docked bar drags itself; a bar alone in its mini frame passes the
    // press on, so that the frame moves; a bar sharing the frame with others starts a drag of its
    // own.
    if ((dwMode & RAZP_DOCK_MODE_IMMEDIATE) != 0 || pMiniFrame != NULL)
    {
        if (!RAZPNotify(guard, [&] { SaveRecentDockPosition(); }))
            return;
        if (pMiniFrame == NULL)
        {
            if (!RAZPNotify(guard, [&] { EnterDragMode(TRUE); }))
                return;
            m_bClickForwarded = FALSE;
            Default();
        }
        else if (pMiniFrame->GetControlBarCount() == 1)
        {
            CPoint pt = point;
            // MapWindowPoints turns the point into the frame's client coordinates, since the frame
            // handles the message as if it had been pressed itself.
            MapWindowPoints(pMiniFrame, &pt, 1);
            if (!RAZPSendNotice(guard, pMiniFrame, WM_LBUTTONDOWN, nFlags,
                                MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y)))
                return;
            m_bClickForwarded = TRUE;
        }
        else
        {
            if (!RAZPNotify(guard, [&] { EnterDragMode(TRUE); }))
                return;
            m_bClickForwarded = FALSE;
        }
        return;
    }
    if ((dwMode & RAZP_DOCK_MODE_STANDARD) != 0 && !RAZPNotify(guard, [&] { EnterDragMode(TRUE); }))
        return;
    Default();
}

void CRAZPControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Where the drop goes depends on Ctrl as the release found it.
    const CRAZPDragKeys keys(nFlags);
    if (m_bDragging)
    {
        ReleaseCapture();
        m_bDragging = FALSE;
        RAZPStopWatchingEscapeFor(m_hWnd);
        // FloatControlBar sends 0xFFFF while the drag goes on in the new mini frame, so the window
        // kept for the drag must survive. Any real release destroys it.
        if (nFlags != 0xFFFF)
        {
            if (m_hwndDragWindow != NULL && ::IsWindow(m_hwndDragWindow))
                ::DestroyWindow(m_hwndDragWindow);
            m_hwndDragWindow = NULL;
        }
        SetMoving(FALSE);
        if ((GetDockingMode() & RAZP_DOCK_MODE_STANDARD) != 0 && m_dragFrameImpl.m_pDockManager != NULL &&
            m_bHeldInPlace)
        {
            // A click: the bar stays where it is.
            m_bHeldInPlace = FALSE;
            m_dragFrameImpl.EndDrawDragFrame(TRUE);
        }
        else if ((GetDockingMode() & RAZP_DOCK_MODE_STANDARD) != 0 && m_dragFrameImpl.m_pDockManager != NULL)
        {
            // The outline's rectangle is copied before the outline is taken down, because ending
            // it may reset m_rectDrag.
            const CRect rectFinal = m_dragFrameImpl.m_rectDrag;
            m_dragFrameImpl.EndDrawDragFrame(TRUE);
            SaveRecentDockPosition();
            BOOL bDocked = FALSE;
            // Docking runs the hooks of a derived bar, which may destroy it.
            CRAZPSenderGuard guard(this);
            CRAZPControlBar* pBar = DockOnStandardDrag(bDocked);
            if (!guard.Lived())
                return;
            if (!bDocked && !rectFinal.IsRectEmpty() && pBar != this)
                FloatControlBar(rectFinal, RAZP_DM_STANDARD, TRUE);
            return;
        }
    }
    else
    {
        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        // The bar was not dragging, so the release may belong to a move of its mini frame, to
        // which OnLButtonDown forwarded the press. A drag just ended by EndDrag is excepted.
        if (IsFloating() && pMiniFrame != NULL && pMiniFrame->IsWindowVisible() && !m_bDragEnded)
        {
            CPoint pt = point;
            MapWindowPoints(pMiniFrame, &pt, 1);
            pMiniFrame->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y));
            return;
        }
    }
    m_bDragEnded = FALSE;
    // After a drag inside the dock bar the full-size rectangles have moved with the mouse; the row
    // brings them back in line with where the bars really lie.
    if (m_pDockBarRow != NULL)
        m_pDockBarRow->SyncFullSizeRects(FALSE, NULL);
    Default();
}

void CRAZPControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging)
    {
        Default();
        return;
    }
    const DWORD dwMode = GetDockingMode();
    // The move's own Ctrl, as its own point below.
    const CRAZPDragKeys keys(nFlags);
    if ((dwMode & RAZP_DOCK_MODE_IMMEDIATE) != 0)
    {
        // The move's own point: the mouse may have gone on since. The bar
        // floats there too.
        CPoint ptCursor = point;
        ClientToScreen(&ptCursor);
        const CRAZPDragPoint dragPoint(ptCursor);
        // Each step is the distance from the last handled point, which is advanced at the end. A
        // move from x = 100 to 107 shifts the bar by 7, and the next one is measured from 107.
        const int dx = ptCursor.x - m_dragFrameImpl.m_ptOrigin.x;
        const int dy = ptCursor.y - m_dragFrameImpl.m_ptOrigin.y;
        m_rectDrag.OffsetRect(dx, dy);
        OffsetFullSizeRect(dx, dy);
        // The move may float the bar, running the hooks of a derived bar.
        CRAZPSenderGuard guard(this);
        if (m_pParentDockBar != NULL)
            m_pParentDockBar->MoveControlBar(this, nFlags, dx, dy);
        if (!guard.Lived())
            return;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        m_dragFrameImpl.m_ptOrigin = ptCursor;
    }
    else if ((dwMode & RAZP_DOCK_MODE_STANDARD) != 0)
    {
        // No outline while the hand only shakes on the press: its release
        // is a click.
        if (m_bHeldInPlace)
        {
            CPoint ptCursor;
            RAZPGetDragCursorPos(&ptCursor);
            const CSize sizeDrag = RAZPGetDragThreshold();
            // The bar stays held only while both distances are below the threshold; reaching it on
            // one axis starts the outline. With a threshold of 4 by 4, (3, 3) is still a click and
            // (4, 0) is a drag.
            if (std::abs(ptCursor.x - m_ptPressed.x) < sizeDrag.cx &&
                std::abs(ptCursor.y - m_ptPressed.y) < sizeDrag.cy)
                return;
            m_bHeldInPlace = FALSE;
        }
        m_dragFrameImpl.MoveDragFrame(FALSE);
    }
    (void)point;
}

void CRAZPControlBar::OnLButtonDblClk(UINT, CPoint)
{
    // The first press of the double click may have begun a drag; it has to end, and release the
    // capture, before the bar is floated.
    EndDrag();
    if (CanFloat())
    {
        // The float runs the hooks of a derived bar, which may destroy it.
        CRAZPSenderGuard guard(this);
        const CRect rectFloat = GetRecentFloatRectOrHere();
        if (RAZPNotify(guard, [&] { FloatControlBar(rectFloat, RAZP_DM_DBL_CLICK, TRUE); }))
            Default();
    }
}

CRect CRAZPControlBar::GetRecentFloatRectOrHere() const
{
    // A rectangle other than the one creation gave was set by the program.
    const CRAZPRecentDockInfo& info = m_recentDockInfo;
    // The stored rectangle is used if it was loaded or saved as a real floating place, if it
    // differs from the one given at creation, or if there is no window to measure. Otherwise the
    // bar floats where it lies now.
    if (info.m_bFloatRectKnown || info.m_rectLastFloating != info.m_rectCreatedFloating || GetSafeHwnd() == NULL)
        return info.m_rectLastFloating;
    CRect rect;
    GetWindowRect(rect);
    return rect;
}

void CRAZPControlBar::OnNcDestroy()
{
    // The global list and the mini frame both refer to this bar, so they drop it before the window
    // is gone for good.
    CRAZPMiniFrameWnd::AddRemoveBarFromGlobalList(this, FALSE);
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    CWnd::OnNcDestroy();
}

void CRAZPControlBar::OnContextMenu(CWnd*, CPoint point)
{
    // No menu appears while toolbars are being customized or another popup menu is open.
    if (g_pToolbarCustomizeWnd != 0 || g_pActivePopupMenu != NULL)
        return;
    // The menu's hooks may close this bar.
    CRAZPSenderGuard guard(this);
    BOOL bShown = FALSE;
    if (!RAZPNotify(guard, [&] { bShown = ShowDockingStateMenu(point.x, point.y); }) || bShown)
        return;
    // The owner of the general menu is looked for in order: the dock site, the active in-place
    // frame, then the top-level frame.
    CWnd* pFrame = GetDockSite();
    if (pFrame == NULL)
        pFrame = g_pActiveInPlaceFrame;
    if (pFrame == NULL)
        pFrame = GetTopLevelFrame();
    if (pFrame != NULL)
        OnShowControlBarMenu(pFrame, point);  // last act: the menu is the end of the click
}

void CRAZPControlBar::CancelDrag()
{
    // Calling this without a drag does nothing, which OnCancelMode and OnChar rely on. Unlike a
    // release, it neither docks nor floats the bar: the outline is taken down and the drag state
    // cleared.
    if (!m_bDragging)
        return;
    if ((GetDockingMode() & RAZP_DOCK_MODE_STANDARD) != 0)
        m_dragFrameImpl.EndDrawDragFrame(TRUE);
    ReleaseCapture();
    m_bDragging = FALSE;
    RAZPStopWatchingEscapeFor(m_hWnd);
    SetMoving(FALSE);
    if (m_hwndDragWindow != NULL && ::IsWindow(m_hwndDragWindow))
        ::DestroyWindow(m_hwndDragWindow);
    m_hwndDragWindow = NULL;
}

void CRAZPControlBar::OnCancelMode()
{
    Default();
    CancelDrag();
}

void CRAZPControlBar::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE)
        CancelDrag();
    Default();
}

BOOL CRAZPControlBar::LeaveTabbedBarOnDestroy()
{
    CRAZPBaseTabbedBar* pTabbed = GetParentTabbedBar();
    // TRUE means that the destruction can go on: either there was no tabbed bar to leave, or the
    // bar outlived the removal of its tab.
    if (pTabbed == NULL)
        return TRUE;
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { pTabbed->RemoveTabBar(this); });
}

void CRAZPControlBar::OnDestroy()
{
    RAZPStopWatchingEscapeFor(m_hWnd);
    // If removing the tab ended the bar, none of its members may be read, so the rest of the
    // handler is skipped.
    if (!LeaveTabbedBarOnDestroy())
        return;
    // A destroyed bar leaves its dock bar and row, so that no row or layout
    // pass reaches it afterwards. (Tabbed bars come with the tab windows.)
    if (m_pParentDockBar != NULL && RAZPIsLiveWindow(m_pParentDockBar))
        m_pParentDockBar->RemoveControlBar(this);
    m_pParentDockBar = NULL;
    m_pDockBarRow = NULL;
    CWnd::OnDestroy();
}

void CRAZPControlBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    Default();
    // The exclusive-or picks out a change of the mirroring bit; other extended styles are ignored.
    // A docked horizontal bar is then placed again from its full-size rectangle, since its parent
    // coordinates may now mean another place.
    if (nStyleType == GWL_EXSTYLE && lpStyleStruct != NULL &&
        ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_EX_LAYOUTRTL) != 0 &&
        IsHorizontal() && m_pParentDockBar != NULL)
        SetWindowPosDeferred(NULL, m_rectFullSize.left, m_rectFullSize.top, m_rectFullSize.Width(),
                             m_rectFullSize.Height(), SWP_NOZORDER);
}

BOOL CRAZPControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // The key is built from the ID the bar has now, before the stored one is read. The bar must
    // therefore load with the same profile, index and IDs it was saved with.
    const CString strKey = BuildStateKey(s_strControlBarsSection, _T("RAZPControlBar"),
                                         lpszProfileName, nIndex, uiID, (int)m_nID);

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    if (pReg == NULL || !pReg->Open(strKey))
        return FALSE;

    // A value missing from the key leaves its field as it is, so a partly written state is read as
    // far as it goes.
    DWORD dwValue = 0;
    if (pReg->ReadDword(_T("ID"), dwValue))
        m_nID = dwValue;
    CRect rect;
    if (pReg->ReadRect(_T("RectRecentFloat"), rect))
    {
        m_recentDockInfo.m_rectLastFloating = ValidRect(rect);
        m_recentDockInfo.m_bFloatRectKnown = TRUE;
    }
    if (pReg->ReadRect(_T("RectRecentDocked"), rect))
    {
        m_rectLoadedDocked = ValidRect(rect);
        m_recentDockInfo.m_rectLastDocked = m_rectLoadedDocked;
    }
    if (pReg->ReadDword(_T("RecentFrameAlignment"), dwValue))
        m_recentDockInfo.m_dwLastAlignment = ValidSide(dwValue);
    // A negative index, such as one saved as -1 and read back as a large DWORD, becomes the first
    // row.
    if (pReg->ReadDword(_T("RecentRowIndex"), dwValue))
        m_recentDockInfo.m_nLastRowIndex = (int)dwValue < 0 ? 0 : (int)dwValue;
    if (pReg->ReadDword(_T("IsFloating"), dwValue))
        m_bRecentFloatingState = dwValue != 0;
    if (pReg->ReadDword(_T("MRUWidth"), dwValue))
        m_nMRUWidth = (int)dwValue;
    if (pReg->ReadDword(_T("PinState"), dwValue))
        m_nPinState = (int)dwValue;
    return CRAZPBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CRAZPControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildStateKey(s_strControlBarsSection, _T("RAZPControlBar"),
                                         lpszProfileName, nIndex, uiID, (int)m_nID);

    BOOL bWritten = FALSE;
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        if (pReg != NULL && pReg->CreateKey(strKey))
        {
            // The remembered position is refreshed from the screen before it is written, the
            // floating or the docked one according to the present state. A bar in neither state
            // writes what it last remembered.
            CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
            if (IsFloating() && pMiniFrame != NULL)
            {
                pMiniFrame->GetWindowRect(m_recentDockInfo.m_rectLastFloating);
                m_recentDockInfo.m_bFloatRectKnown = TRUE;
            }
            else if (m_pParentDockBar != NULL)
            {
                StoreRecentDockedRect();
                m_recentDockInfo.m_dwLastAlignment = m_pParentDockBar->GetCurrentAlignment();
                m_recentDockInfo.m_nLastRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
            }
            // The chain stops at the first failed write, so the values after it are not written
            // and the result is FALSE.
            bWritten = pReg->WriteDword(_T("ID"), m_nID) &&
                       pReg->WriteRect(_T("RectRecentFloat"), m_recentDockInfo.m_rectLastFloating) &&
                       pReg->WriteRect(_T("RectRecentDocked"), m_recentDockInfo.m_rectLastDocked) &&
                       pReg->WriteDword(_T("RecentFrameAlignment"),
                                        m_recentDockInfo.m_dwLastAlignment) &&
                       pReg->WriteDword(_T("RecentRowIndex"), (DWORD)m_recentDockInfo.m_nLastRowIndex) &&
                       pReg->WriteDword(_T("IsFloating"), (DWORD)IsFloating()) &&
                       pReg->WriteDword(_T("MRUWidth"), (DWORD)m_nMRUWidth) &&
                       pReg->WriteDword(_T("PinState"), (DWORD)m_nPinState);
        }
    }
    // The base part is saved even when the writes above failed, and after the registry holder has
    // gone out of scope. TRUE needs both parts.
    const BOOL bBase = CRAZPBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
    return bWritten && bBase;
}
