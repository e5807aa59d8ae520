// Base control bar (see RAZPBaseControlBar.h).
#include "RAZPBaseControlBar.h"
#include "RAZPAppBarWnd.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPTabWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPDockingCBWrapper.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPRegistry.h"
#include "RAZPVisualManager.h"
#include <afxpriv.h>
#include <set>
#include "../core/RAZPInitOrder.h"

// Gives a bar its window behaviour: finding where it sits, showing and hiding it there, painting,
// routing messages, and keeping its visibility between sessions. Whether it is tabbed or floating
// is worked out from the chain of parent windows at each call, so the answers change as soon as
// the bar is reparented. Docking requests go through SiteForForwarding to the dock manager of the
// frame that CreateEx stored in m_pDockSite. Calls that can run foreign handlers are wrapped in a
// sender guard, and a failed guard means returning without touching members. Loaded visibility
// goes into m_bRecentVisibleState, which IsVisible reports while a layout is being restored.
IMPLEMENT_DYNAMIC(CRAZPBaseControlBar, CWnd)

DWORD CRAZPBaseControlBar::s_dwDefaultDockingMode = RAZP_DOCK_MODE_STANDARD;
// When TRUE, OnPaint holds s_csPaint while it paints, so bars painting on different threads take
// turns.
BOOL CRAZPBaseControlBar::s_bPaintLock = FALSE;
// Extra SetWindowPos flags added to the deferred moves of MoveWindowRect and SetWindowPosDeferred;
// their immediate moves do not get them.
UINT CRAZPBaseControlBar::s_nDeferredMoveFlags = 0;
// The init priority fixes when this object is constructed relative to static objects of other
// source files, an order the language otherwise leaves open.
CCriticalSection CRAZPBaseControlBar::s_csPaint __attribute__((init_priority(RAZP_INIT_SUBSYSTEM_STATE)));
const CString CRAZPBaseControlBar::s_strSection __attribute__((init_priority(RAZP_INIT_SUBSYSTEM_STATE)))(_T("RAZPBaseControlBars"));

namespace {
// The set is built on first use, so a bar that is itself a static object finds it ready whatever
// the start-up order. Being complete before that bar's constructor ends, it is also destroyed
// after the bar, whose destructor still erases from it.
std::set<const CRAZPBaseControlBar*>& LiveBars()
{
    static std::set<const CRAZPBaseControlBar*> s_set;
    return s_set;
}
}  // namespace

// Looks up the address without dereferencing it, so a pointer to a bar that has already been
// deleted may be passed; NULL answers FALSE.
BOOL CRAZPBaseControlBar::IsLiveBarObject(const CRAZPBaseControlBar* pBar)
{
    return LiveBars().count(pBar) != 0;
}

int CRAZPBaseControlBar::GetLiveBarCount()
{
    return (int)LiveBars().size();
}

BEGIN_MESSAGE_MAP(CRAZPBaseControlBar, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_INITDIALOG, OnInitDialog)
    ON_MESSAGE(WM_SETICON, OnSetIcon)
END_MESSAGE_MAP()

CRAZPBaseControlBar::CRAZPBaseControlBar()
    : m_dwExtraStyle(0), m_dwEnabledAlignment(0), m_dwBarStyle(0), m_dwDockingFlags(0),
      m_bRecentVisibleState(FALSE), m_bStateLoaded(FALSE), m_pParentDockBar(NULL),
      m_pDockBarRow(NULL), m_pDockSite(NULL), m_dwDockingMode(0), m_bCheckID(TRUE),
      m_bDialogHost(FALSE), m_bMDITabbed(FALSE), m_lpszBarTemplateName(NULL), m_sizeDialog(0, 0)
{
    m_rectRow.SetRectEmpty();
    // Registration happens in the base constructor and removal in the base destructor, so the bar
    // counts as live while derived constructors and destructors run.
    LiveBars().insert(this);
}

CRAZPBaseControlBar::~CRAZPBaseControlBar()
{
    LiveBars().erase(this);
}

BOOL CRAZPBaseControlBar::IsHorizontal() const
{
    return (GetCurrentAlignment() & RAZP_ALIGN_HORZ) != 0;
}

// A bar counts as floating when it is alone in its mini frame. In a mini frame holding three bars
// each one answers docked, because it is laid out beside the others; a bar without a window
// answers docked too.
BOOL CRAZPBaseControlBar::IsDocked() const
{
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    return pMiniFrame == NULL || pMiniFrame->GetControlBarCount() != 1;
}

// Looks at the direct parent and no further: a bar inside a docking wrapper answers FALSE here,
// although GetParentTabWnd sees through the wrapper.
BOOL CRAZPBaseControlBar::IsTabbed() const
{
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabWnd));
}

BOOL CRAZPBaseControlBar::IsFloating() const
{
    return !IsDocked();
}

// Returns the tab window and, in hwndTab, the handle under which it knows this bar: the wrapper's
// when there is one, else the bar's own. Looking up a wrapped bar by its own handle would miss the
// tab. hwndTab is filled in even when the result is NULL, except for a bar without a window.
CRAZPBaseTabWnd* CRAZPBaseControlBar::GetParentTabWnd(HWND& hwndTab) const
{
    hwndTab = NULL;
    if (GetSafeHwnd() == NULL)
        return NULL;
    // The tab is the bar itself or the wrapper holding it.
    const CWnd* pTab = this;
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPDockingCBWrapper)))
    {
        pTab = pParent;
        pParent = pParent->GetParent();
    }
    hwndTab = pTab->GetSafeHwnd();
    if (pParent == NULL)
        return NULL;
    if (pParent->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabWnd)))
        return (CRAZPBaseTabWnd*)pParent;
    // The parent may also be the tabbed bar itself instead of its inner tab window; the tab window
    // is then asked from it.
    if (pParent->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar)))
        return ((CRAZPBaseTabbedBar*)pParent)->GetTabWnd();
    return NULL;
}

// The IsTabbed test comes first, so the result is NULL for a bar held through a wrapper or placed
// directly in a tabbed bar.
CRAZPBaseTabbedBar* CRAZPBaseControlBar::GetParentTabbedBar() const
{
    if (!IsTabbed())
        return NULL;
    HWND hwndTab = NULL;
    CRAZPBaseTabWnd* pTabWnd = GetParentTabWnd(hwndTab);
    return pTabWnd != NULL ? DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd->GetParent()) : NULL;
}

// Returns -1 unless the index lies within the tab window's current tabs. pTabWnd can be NULL when
// the result is -1, so callers test the index before using the pointer.
int CRAZPBaseControlBar::TabIndexInParent(CRAZPBaseTabWnd*& pTabWnd) const
{
    HWND hwndTab = NULL;
    pTabWnd = GetParentTabWnd(hwndTab);
    if (pTabWnd == NULL || pTabWnd->GetSafeHwnd() == NULL)
        return -1;
    const int iTab = pTabWnd->GetTabFromHwnd(hwndTab);
    return iTab >= 0 && iTab < pTabWnd->GetTabsNum() ? iTab : -1;
}

BOOL CRAZPBaseControlBar::IsVisible() const
{
    if (IsTabbed())
    {
        // A tab is as visible as its tab in a shown tab window.
        CRAZPBaseTabWnd* pTabWnd = NULL;
        const int iTab = TabIndexInParent(pTabWnd);
        // The index is tested first because pTabWnd may be NULL when it is negative.
        if (iTab < 0 || (pTabWnd->GetStyle() & WS_VISIBLE) == 0)
            return FALSE;
        return pTabWnd->IsTabVisible(iTab);
    }
    // While a layout is being restored the window styles do not yet show the final state, so the
    // loaded state is reported. Tabbed bars have already returned above and answer from their tab
    // window even then.
    if (CRAZPDockManager::s_bLayoutRestoring)
        return m_bRecentVisibleState;
    return GetSafeHwnd() != NULL && (GetStyle() & WS_VISIBLE) != 0;
}

BOOL CRAZPBaseControlBar::CanFloat() const
{
    const BOOL bFloat = (m_dwDockingFlags & RAZP_DOCK_FLAG_FLOAT) != 0;
    if (!bFloat || !IsTabbed())
        return bFloat;
    // A tab floats only when its tab may be detached.
    CRAZPBaseTabWnd* pTabWnd = NULL;
    const int iTab = TabIndexInParent(pTabWnd);
    // A bar whose tab cannot be found is not held back by it: the float flag, already known to be
    // set, decides.
    return iTab < 0 || pTabWnd->IsTabDetachable(iTab);
}

LRESULT CRAZPBaseControlBar::OnSetIcon(WPARAM, LPARAM)
{
    // The default handling stores the new icon first; the WM_GETICON below would otherwise fetch
    // the previous one for the tab.
    const LRESULT lResult = Default();
    CRAZPBaseTabWnd* pTabWnd = NULL;
    const int iTab = IsTabbed() ? TabIndexInParent(pTabWnd) : -1;
    if (iTab >= 0)
        pTabWnd->SetTabHicon(iTab, (HICON)SendMessage(WM_GETICON, ICON_SMALL));
    return lResult;
}

// Messages that controls send to their parent are offered to the bar's own map, then to its owner;
// other messages take the normal path. The default procedure is reached for them when there is no
// owner window to ask, or for an unanswered tooltip request.
LRESULT CRAZPBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFY:
    case WM_COMMAND:
        break;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Messages of controls inside the bar: the bar's own map first, then
    // the owner (the frame).
    // The bar's own handler, then the owner's command, may close this bar.
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    CRAZPSenderGuard guard(this);
    // Handling the message may destroy the bar. The guard's answer is therefore tested before
    // bHandled, and either way out returns without reading a member.
    if (!RAZPNotify(guard, [&] { bHandled = OnWndMsg(message, wParam, lParam, &lResult); }) || bHandled)
        return lResult;
    CWnd* pOwner = GetOwner();
    // A bar that is its own owner would send the message to itself again without end, so the
    // parent is used instead.
    if (pOwner == NULL || pOwner == this)
        pOwner = GetParent();
    if (pOwner == NULL || !::IsWindow(pOwner->GetSafeHwnd()))
        return CWnd::WindowProc(message, wParam, lParam);
    if (!RAZPSendNotice(guard, pOwner, message, wParam, lParam, &lResult))
        return lResult;
    if (message == WM_NOTIFY && lResult == 0 && lParam != 0)
    {
        // A tooltip text request the owner left unanswered gets the bar's own.
        const NMHDR* pHdr = (const NMHDR*)lParam;
        if (pHdr->code == TTN_NEEDTEXTW)
        {
            const NMTTDISPINFOW* pInfo = (const NMTTDISPINFOW*)lParam;
            // The text counts as missing when there is no resource module and the pointer is NULL
            // or points to an empty string. The callback marker is a special pointer value, not an
            // address, so it must be compared before the first character is read.
            if (pInfo->hinst == NULL && (pInfo->lpszText == NULL ||
                                          (pInfo->lpszText != LPSTR_TEXTCALLBACKW && pInfo->lpszText[0] == 0)))
                return CWnd::WindowProc(message, wParam, lParam);
        }
        else if (pHdr->code == TTN_NEEDTEXTA)
        {
            const NMTTDISPINFOA* pInfo = (const NMTTDISPINFOA*)lParam;
            if (pInfo->hinst == NULL && (pInfo->lpszText == NULL ||
                                          (pInfo->lpszText != LPSTR_TEXTCALLBACKA && pInfo->lpszText[0] == 0)))
                return CWnd::WindowProc(message, wParam, lParam);
        }
    }
    return lResult;
}

// Besides returning the site, this sets the global dialog-host flag when a bar without a site has
// a dialog or app bar window as parent. The flag is set here and not cleared, and
// SiteForForwarding relies on it.
CFrameWnd* CRAZPBaseControlBar::GetDockSite() const
{
    if (m_pDockSite == NULL && GetSafeHwnd() != NULL)
    {
        CWnd* pParent = GetParent();
        if (pParent != NULL && (pParent->IsKindOf(RUNTIME_CLASS(CDialog)) ||
                                DYNAMIC_DOWNCAST(CRAZPAppBarWnd, pParent) != NULL))
            g_razpGlobalUtils.m_bDialogHost = TRUE;
    }
    return m_pDockSite;
}

// A mode of 0 means the bar has none of its own. The class default is read at each call, so
// changing it also affects existing bars with mode 0.
DWORD CRAZPBaseControlBar::GetDockingMode() const
{
    return m_dwDockingMode != 0 ? m_dwDockingMode : s_dwDefaultDockingMode;
}

HICON CRAZPBaseControlBar::GetIcon(BOOL bBigIcon)
{
    return GetSafeHwnd() != NULL ? (HICON)SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL)
                                 : NULL;
}

// Replaces the alignment bits and keeps the rest of the style. dwAlignment is not masked, so it
// should hold alignment bits alone; other bits would be added to the style and stay there.
void CRAZPBaseControlBar::SetCurrentAlignment(DWORD dwAlignment)
{
    m_dwBarStyle = (m_dwBarStyle & ~CBRS_ALIGN_ANY) | dwAlignment;
}

// Climbs from the parent upwards and returns the nearest mini frame, at whatever depth the bar is
// nested. FromHandlePermanent skips windows without a lasting CWnd object and creates no temporary
// ones. The parameter has no effect.
CRAZPMiniFrameWnd* CRAZPBaseControlBar::GetParentMiniFrame(BOOL) const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd != NULL; hwnd = ::GetParent(hwnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)))
            return (CRAZPMiniFrameWnd*)pWnd;
    }
    return NULL;
}

// Where the bar sits decides who does the showing, tested in this order: alone in a mini frame, in
// a dock bar, in a tab window, or on its own. The first match wins, and the row is synchronised at
// the end if the bar still exists.
void CRAZPBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    const int nCmd = bShow ? SW_SHOWNOACTIVATE : SW_HIDE;
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (IsFloating() && !IsTabbed() && pMiniFrame != NULL)
    {
        ShowWindow(nCmd);
        pMiniFrame->ShowWindow(nCmd);
        // Posted, not sent, so the check for an empty mini frame runs after this call has returned
        // to the message loop.
        pMiniFrame->PostMessage(RAZPMSG_CHECKEMPTYMINIFRAME);
    }
    else if (m_pParentDockBar != NULL)
    {
        // The row lays out its bars and the frame, whose hooks may close
        // this bar.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { m_pParentDockBar->ShowControlBarInRow(this, bShow, bDelay, bActivate); }))
            return;
    }
    else if (IsTabbed() && DYNAMIC_DOWNCAST(CRAZPBaseTabWnd, GetParent()) != NULL)
    {
        // A tab shows or hides its tab; hiding the last visible tab hides
        // the tabbed bar.
        CRAZPBaseTabWnd* pTabWnd = (CRAZPBaseTabWnd*)GetParent();
        CRAZPBaseTabbedBar* pTabbedBar = RAZPTabbedBarOf(this);
        if (pTabbedBar != NULL)
        {
            // The tab change notice may destroy the tabbed bar, and with it
            // this tab.
            CRAZPSenderGuard guard(pTabbedBar);
            // Both objects are watched: the tabbed bar is called again below, and this bar's
            // m_pDockBarRow is read at the end.
            guard.Watch(this);
            if (!RAZPNotify(guard, [&] { pTabbedBar->ShowTabBar(this, bShow, bDelay, bActivate); }))
                return;
            if (pTabWnd->GetVisibleTabsNum() == 0 &&
                !RAZPNotify(guard, [&] { pTabbedBar->ShowControlBar(bShow, bDelay, bActivate); }))
                return;
        }
        else
        {
            CRAZPSenderGuard guard(this);
            const int iTab = pTabWnd->GetTabFromHwnd(GetSafeHwnd());
            // The tab window takes the reverse of bDelay: a call without delay asks for the layout
            // at once.
            if (!RAZPNotify(guard, [&] { pTabWnd->ShowTab(iTab, bShow, !bDelay, FALSE); }))
                return;
        }
    }
    else
    {
        ShowWindow(nCmd);
        if (!bDelay)
            RecalcDockSiteLayout(NULL);
    }
    // Reached when the bar survived the notices above; the earlier returns keep this member from
    // being read on a destroyed bar.
    if (m_pDockBarRow != NULL)
        m_pDockBarRow->SyncFullSizeRects(FALSE, NULL);
}

// GetDockSite must run before the flag is read, since it may be what sets it. bDialogHost comes
// back TRUE only when there is no site, so a bar with a frame is handled normally even if the
// global flag is set.
CFrameWnd* CRAZPBaseControlBar::SiteForForwarding(BOOL& bDialogHost) const
{
    CFrameWnd* pSite = GetDockSite();
    bDialogHost = pSite == NULL && g_razpGlobalUtils.m_bDialogHost;
    return pSite;
}

void CRAZPBaseControlBar::AddControlBarToSite(CRAZPBaseControlBar* pBar)
{
    BOOL bDialogHost = FALSE;
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(SiteForForwarding(bDialogHost));
    if (pManager != NULL)
        pManager->AddControlBar(pBar, TRUE, FALSE, FALSE);
}

void CRAZPBaseControlBar::RemoveControlBarFromSite(CRAZPBaseControlBar* pBar, BOOL bDestroy,
                                                   BOOL bAdjustLayout, BOOL bAutoHide,
                                                   CRAZPBaseControlBar* pBarReplacement)
{
    BOOL bDialogHost = FALSE;
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(SiteForForwarding(bDialogHost));
    if (pManager != NULL)
        pManager->RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

BOOL CRAZPBaseControlBar::InsertControlBarToSite(CRAZPBaseControlBar* pBar,
                                                 CRAZPBaseControlBar* pTarget, BOOL bAfter)
{
    BOOL bDialogHost = FALSE;
    CFrameWnd* pSite = SiteForForwarding(bDialogHost);
    // In a dialog there is no dock manager to insert into; the call reports success and leaves
    // both bars as they are.
    if (bDialogHost)
        return TRUE;
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pSite);
    return pManager != NULL ? pManager->InsertControlBar(pBar, pTarget, bAfter) : FALSE;
}

BOOL CRAZPBaseControlBar::HitTestSite(CPoint point, DWORD& dwAlignment, BOOL& bOuterEdge)
{
    BOOL bDialogHost = FALSE;
    CFrameWnd* pSite = SiteForForwarding(bDialogHost);
    // In a dialog the result is TRUE but dwAlignment and bOuterEdge are not written, so callers
    // should initialise both before the call.
    if (bDialogHost)
        return TRUE;
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pSite);
    return pManager != NULL ? pManager->HitTestDockSite(point, dwAlignment, bOuterEdge) : FALSE;
}

CRAZPBaseControlBar* CRAZPBaseControlBar::DockSiteBarFromPoint(CPoint point, int nSensitivity,
                                                               BOOL bExactBar,
                                                               CRuntimeClass* pRTCBarType)
{
    BOOL bDialogHost = FALSE;
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(SiteForForwarding(bDialogHost));
    return pManager != NULL
               ? pManager->ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, NULL)
               : NULL;
}

void CRAZPBaseControlBar::DockToDockSite(BOOL bUseStoredSite)
{
    // The stored site is the one remembered at creation or copied by CopyState; the other choice
    // looks up the parent frame as it is now, which can differ after reparenting.
    CWnd* pSite = bUseStoredSite ? (CWnd*)m_pDockSite : (CWnd*)RAZPGetParentFrame(this);
    if (pSite == NULL && g_razpGlobalUtils.m_bDialogHost)
        return;
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pSite);
    if (pManager != NULL)
        pManager->DockControlBar(this, 0, NULL);
}

void CRAZPBaseControlBar::RecalcDockSiteLayout(HDWP hdwp)
{
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    // A bar alone in a mini frame has that frame lay itself out at once, and hdwp is not used.
    // Otherwise the layout of the dock site is adjusted, with hdwp carrying the deferred moves.
    if (IsFloating() && pMiniFrame != NULL)
    {
        pMiniFrame->RecalcLayout();
        return;
    }
    BOOL bDialogHost = FALSE;
    CFrameWnd* pSite = SiteForForwarding(bDialogHost);
    if (pSite != NULL)
        RAZPAdjustSiteDockingLayout(pSite, hdwp);
}

// rect is in client coordinates of the mini frame for a floating bar, else of the parent. The
// caller must go on with the returned handle, because DeferWindowPos may hand back a different
// one.
HDWP CRAZPBaseControlBar::MoveWindowRect(const CRect& rect, BOOL bRepaint, HDWP hdwp)
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CWnd* pRelative = GetParentMiniFrame(TRUE);
    if (!IsFloating() || pRelative == NULL)
        pRelative = GetParent();
    if (pRelative != NULL)
        pRelative->ScreenToClient(rectWnd);
    // An unchanged rectangle costs no move. With the parent's client origin at screen (100, 200),
    // a window at (110, 220)-(310, 250) converts to (10, 20)-(210, 50); asking for that same
    // rectangle returns hdwp as it came.
    if (rectWnd == rect)
        return hdwp;
    if (hdwp != NULL)
        return ::DeferWindowPos(hdwp, m_hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE | s_nDeferredMoveFlags);
    MoveWindow(rect, bRepaint);
    return NULL;
}

HDWP CRAZPBaseControlBar::SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx,
                                               int cy, UINT nFlags, HDWP hdwp)
{
    if (hdwp == NULL)
    {
        SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
        return NULL;
    }
    HDWP hdwpNew =
        ::DeferWindowPos(hdwp, m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags | s_nDeferredMoveFlags);
    // If the move cannot be deferred it is made at once. The NULL handle leads the inner call into
    // the branch above, so the recursion is one level deep.
    if (hdwpNew == NULL)
    {
        SetWindowPosDeferred(pWndInsertAfter, x, y, cx, cy, nFlags, NULL);
        return hdwp;
    }
    return hdwpNew;
}

// Copies style, docking flags, site and visibility state. The parent dock bar and the row are left
// out: they describe where the original sits, and this bar has not been placed there.
void CRAZPBaseControlBar::CopyState(CRAZPBaseControlBar* pOrgBar)
{
    m_dwEnabledAlignment = pOrgBar->GetEnabledAlignment();
    m_bRecentVisibleState = pOrgBar->GetRecentVisibleState();
    m_bStateLoaded = pOrgBar->WasStateLoaded();
    m_pDockSite = pOrgBar->m_pDockSite;
    m_rectRow = pOrgBar->m_rectRow;
    m_bDialogHost = pOrgBar->m_bDialogHost;
    m_dwBarStyle = pOrgBar->GetBarStyle();
    m_dwDockingFlags = pOrgBar->GetDockingFlags();
}

void CRAZPBaseControlBar::OnShowControlBarMenu(CWnd* pFrame, CPoint point)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    // The frame's handler may close this bar: the menu belongs to the frame
    // found before it runs.
    CFrameWnd* pParentFrame = RAZPGetParentFrame(this);
    CRAZPSenderGuard guard(pParentFrame);
    LRESULT lShow = 0;
    // The owner frame's answer decides: 0 suppresses the menu. Coordinates may be negative on a
    // monitor left of or above the main one, so they pass through short and WORD: -20 is packed as
    // 0xFFEC and reads back as -20 through a signed cast.
    if (!RAZPSendNotice(guard, pFrame, RAZTOOLBAR_POPUPMENU, (WPARAM)GetSafeHwnd(),
                        MAKELPARAM((WORD)(short)point.x, (WORD)(short)point.y), &lShow) ||
        lShow == 0 || pParentFrame == NULL)
        return;
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pParentFrame);
    if (pManager != NULL)
        pManager->ShowBarsContextMenu(point);
}

BOOL CRAZPBaseControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                                   DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                   DWORD dwDockingFlags, CCreateContext* pContext)
{
    // Keeps a single bit that may have been set before creation and clears the others.
    m_dwExtraStyle &= 0x10000000;
    // Set before the window exists, so handlers that run during creation already see it.
    m_bDialogHost = pParentWnd != NULL && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    SetBarStyle(GetBarStyle() | dwStyle);
    m_dwDockingFlags = dwDockingFlags;

    if (m_bCheckID && pParentWnd != NULL && g_razpGlobalUtils.GetDockManager(pParentWnd) == NULL)
    {
        CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(RAZPGetParentFrame(pParentWnd));
        if (pManager != NULL)
            pManager->FindBarByID(nID, TRUE);
    }

    if (m_lpszBarTemplateName == NULL)
    {
        if (!CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID,
                            pContext))
            return FALSE;
    }
    else
    {
        // With a dialog template the window comes from CreateDlg, which does not use this
        // structure. It is filled in so that a PreCreateWindow override can still inspect the
        // request and refuse it; changes made to it do not reach the dialog.
        CREATESTRUCT cs;
        memset(&cs, 0, sizeof(cs));
        cs.style = dwStyle | WS_CHILD;
        cs.lpszClass = lpszClassName;
        cs.lpszName = lpszWindowName;
        cs.hMenu = (HMENU)(UINT_PTR)nID;
        cs.hInstance = AfxGetInstanceHandle();
        cs.hwndParent = pParentWnd->GetSafeHwnd();
        if (!PreCreateWindow(cs))
            return FALSE;
        if (!CreateDlg(m_lpszBarTemplateName, pParentWnd))
            return FALSE;
        ::SetClassLongPtr(m_hWnd, GCLP_HBRBACKGROUND, (LONG_PTR)::GetSysColorBrush(COLOR_BTNFACE));
        // CreateDlg takes no id, so the bar's id is set afterwards. GetDlgCtrlID, and with it the
        // state key and help id, depends on it.
        SetDlgCtrlID(nID);
        CRect rectWnd;
        GetWindowRect(rectWnd);
        // The window size as the template created it, kept before any layout resizes the bar.
        m_sizeDialog = rectWnd.Size();
    }

    // The site is stored after the window has been created, so handlers running during creation
    // still see the earlier value, NULL from the constructor unless something has set it. A parent
    // that is not a frame is replaced by its parent frame.
    if (pParentWnd != NULL && pParentWnd->IsFrameWnd())
        m_pDockSite = (CFrameWnd*)pParentWnd;
    else
        m_pDockSite = RAZPGetParentFrame(pParentWnd);
    m_bDialogHost = pParentWnd != NULL && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    return TRUE;
}

// A stretched bar asks for 0x7FFF along its direction and 0 across it: stretched and horizontal
// gives (32767, 0), stretched and vertical (0, 32767), not stretched (0, 0).
CSize CRAZPBaseControlBar::CalcFixedSize(BOOL bStretch, BOOL bHorz)
{
    return CSize(bStretch && bHorz ? 0x7FFF : 0, bStretch && !bHorz ? 0x7FFF : 0);
}

void CRAZPBaseControlBar::DoPaint(CDC* pDC)
{
    CRect rectClient, rectClip;
    GetClientRect(rectClient);
    pDC->GetClipBox(rectClip);
    CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, this, rectClient, rectClip, FALSE);
}

void CRAZPBaseControlBar::OnPaint()
{
    // The flag is copied once so that Unlock matches Lock even if s_bPaintLock changes during
    // painting.
    const BOOL bLock = s_bPaintLock;
    if (bLock)
        s_csPaint.Lock();
    {
        // Constructed even for a hidden bar, because BeginPaint validates the update region and
        // WM_PAINT would otherwise keep coming. The inner block ends the painting before the lock
        // is released.
        CPaintDC dc(this);
        if ((GetStyle() & WS_VISIBLE) != 0)
            DoPaint(&dc);
    }
    if (bLock)
        s_csPaint.Unlock();
}

void CRAZPBaseControlBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The row is told after the default handling. A bar outside a row has nobody to tell.
    if (m_pDockBarRow != NULL)
        m_pDockBarRow->OnBarResized(this);
}

void CRAZPBaseControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    g_razpGlobalData.UpdateSysMetrics();
}

LRESULT CRAZPBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars, and bars in a hidden dock bar, skip the command update; they catch up at the
    // first idle update after being shown.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    if (m_pParentDockBar != NULL && (m_pParentDockBar->GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CWnd* pTarget = GetOwner();
    // The command update needs a frame as target, so an owner of another kind is replaced by the
    // bar's parent frame.
    if (pTarget == NULL || !pTarget->IsFrameWnd())
        pTarget = RAZPGetParentFrame(this);
    if (pTarget != NULL)
        OnUpdateCmdUI((CFrameWnd*)pTarget, (BOOL)wParam);
    return 0;
}

LRESULT CRAZPBaseControlBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    // The halves are cast to short to keep their sign, as positions can be negative.
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    INT_PTR nHit = OnToolHitTest(point, NULL);
    // A tool under the point wins over the bar itself: tool id 100 returns 0x10064. With no tool
    // hit, a bar with id 200 returns 0x500C8, and one without an id returns 0.
    if (nHit != -1)
        return nHit + 0x10000;
    const int nID = GetDlgCtrlID();
    return nID != 0 ? nID + 0x50000 : 0;
}

LRESULT CRAZPBaseControlBar::OnInitDialog(WPARAM, LPARAM)
{
    // The template's initial control data is loaded first, then UpdateData moves the member values
    // into the controls. If loading fails the second step is skipped.
    if (m_lpszBarTemplateName != NULL && !ExecuteDlgInit(m_lpszBarTemplateName))
        return FALSE;
    UpdateData(FALSE);
    return TRUE;
}

BOOL CRAZPBaseControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CFrameWnd* pTopFrame = GetTopLevelFrame();
    // In context help mode the message is left untranslated, so neither accelerators nor dialog
    // navigation consume it.
    if (pTopFrame != NULL && pTopFrame->m_bHelpMode)
        return FALSE;
    CWnd* pOwner = GetOwner();
    for (CWnd* pWnd = pOwner; pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd());
         pWnd = pWnd->GetParentFrame())
    {
        // A window's accelerator may close this bar or the window: the
        // message counts as taken then.
        CRAZPSenderGuard guard(this);
        guard.Watch(pWnd);
        CRAZPRecurringNotice recurring(guard);  // each message the bar pre-translates
        BOOL bTaken = FALSE;
        // If the bar or the window is gone, TRUE stops the message from being dispatched to a
        // destroyed window and ends the loop before GetParentFrame is called on pWnd.
        if (!RAZPNotify(guard, [&] { bTaken = pWnd->PreTranslateMessage(pMsg); }) || bTaken)
            return TRUE;
    }
    return PreTranslateInput(pMsg);
}

// Returns TRUE when IsDialogMessage has already processed the message, which the caller must then
// not dispatch. Messages outside the key and mouse ranges are refused at once: WM_TIMER (0x0113),
// for example, lies above the keys and below WM_MOUSEFIRST (0x0200).
BOOL CRAZPBaseControlBar::PreTranslateInput(MSG* pMsg)
{
    // Keys and mouse messages move between the bar's controls as in a dialog.
    if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
        (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
        return FALSE;
    // A tab window holding the bar (a tabbed bar's) switches its tabs by
    // keys, which go on up to it.
    for (CWnd* pParent = GetParent(); pParent != NULL && (pParent->GetStyle() & WS_CHILD) != 0;
         pParent = pParent->GetParent())
    {
        // The climb covers child windows and stops at the first top-level one, so tab windows
        // outside the bar's own frame are not asked.
        const CRAZPTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CRAZPTabWnd, pParent);
        if (pTabWnd != NULL && pTabWnd->IsTabSwitchKey(pMsg))
            return FALSE;
    }
    return ::IsDialogMessage(m_hWnd, pMsg);
}

// The record is two ints, the alignment and then the visibility, and loading must read them in
// that order. Loading does not show or hide the window.
void CRAZPBaseControlBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (int)(m_dwBarStyle & CBRS_ALIGN_ANY);
        ar << (int)IsVisible();
        return;
    }
    int nAlignment = 0, nVisible = 0;
    ar >> nAlignment;
    ar >> nVisible;
    // The stored side replaces the alignment; anything but one side is ignored.
    const DWORD dwSide = (DWORD)nAlignment;
    // A combination such as left with top (0x3000), or 0, matches none of the four sides and
    // leaves the present alignment in place.
    if (dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_TOP || dwSide == CBRS_ALIGN_RIGHT ||
        dwSide == CBRS_ALIGN_BOTTOM)
        m_dwBarStyle = (m_dwBarStyle & ~CBRS_ALIGN_ANY) | dwSide;
    m_bRecentVisibleState = nVisible != 0;
}

CString CRAZPBaseControlBar::BuildStateKey(LPCTSTR lpszSection, LPCTSTR lpszName,
                                          LPCTSTR lpszProfileName, int nIndex, UINT uiID,
                                          int nDefaultIndex) const
{
    // An index of -1 stands for the bar's control id, or for nDefaultIndex while there is no
    // window. LoadState and SaveState pass -1 as that default, so a key built before the window
    // exists differs from the one built after, unless the caller gives an index.
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != NULL ? GetDlgCtrlID() : nDefaultIndex;
    CString strPath = RAZPBuildRegistryPath(lpszSection, lpszProfileName);
    CString strKey;
    // With uiID at -1 the key ends in the decimal index: index 59 gives "RAZPBaseControlBar-59".
    // Otherwise uiID follows in hexadecimal: 0x1F makes it "RAZPBaseControlBar-591f".
    if (uiID == (UINT)-1)
        strKey.Format(_T("%s%s-%d"), (LPCTSTR)strPath, lpszName, nIndex);
    else
        strKey.Format(_T("%s%s-%d%x"), (LPCTSTR)strPath, lpszName, nIndex, uiID);
    return strKey;
}

// Finds the state when called with the same profile name, index and uiID as SaveState. The
// visibility is only remembered; showing the bar is left to the caller.
BOOL CRAZPBaseControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey =
        BuildStateKey(s_strSection, _T("RAZPBaseControlBar"), lpszProfileName, nIndex, uiID, -1);
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    if (pReg == NULL || !pReg->Open(strKey))
        return FALSE;
    DWORD dwVisible = 0;
    // A missing value keeps the previous m_bRecentVisibleState, yet the state still counts as
    // loaded because the key itself was found.
    if (pReg->ReadDword(_T("IsVisible"), dwVisible))
        m_bRecentVisibleState = dwVisible != 0;
    m_bStateLoaded = TRUE;
    return TRUE;
}

BOOL CRAZPBaseControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey =
        BuildStateKey(s_strSection, _T("RAZPBaseControlBar"), lpszProfileName, nIndex, uiID, -1);
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
    if (pReg == NULL || !pReg->CreateKey(strKey))
        return FALSE;
    // IsVisible is used rather than the window style, so a tabbed bar saves the visibility of its
    // tab, and a bar saved during a layout restore writes back its remembered state.
    return pReg->WriteDword(_T("IsVisible"), (DWORD)IsVisible());
}
