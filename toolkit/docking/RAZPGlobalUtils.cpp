// Docking utilities (see RAZPGlobalUtils.h).
#include "RAZPGlobalUtils.h"
#include <algorithm>
#include "RAZPDockingState.h"
#include "RAZPDockingControlBar.h"
#include "RAZPBarContainerManager.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPSlider.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPBaseControlBar.h"
#include "RAZPDockManager.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include <afxdlgs.h>
#include <commctrl.h>
#include "../core/RAZPInitOrder.h"

// Answers the questions that come up while a bar is dragged: which dock manager is in charge,
// which side or tab of a pane the cursor means, and what rectangle the bar would take.
// CalcExpectedDockedRectInContainer leads: it gets a pane from FindPaneInContainer, which asks
// CheckAlignment for the side, and that in turn reads the smart docking marker or tests zones
// around the pane. The remaining functions are separate helpers for moving windows, icons and
// layout. They share one global object, whose init_priority has it constructed before globals that
// have no priority of their own.
CRAZPGlobalUtils g_razpGlobalUtils __attribute__((init_priority(RAZP_INIT_SUBSYSTEM_STATE)));
// When TRUE, CalcExpectedDockedRectInContainer lets a bar dock at a side of a pane that its own
// enabled alignments do not include.
BOOL g_bRAZPDockAnySideInMulti = FALSE;

CRAZPGlobalUtils::CRAZPGlobalUtils() : m_bDialogHost(FALSE), m_bFitToCursorMonitor(FALSE)
{
}

CRAZPGlobalUtils::~CRAZPGlobalUtils()
{
}

// Asks the window itself first and then, for a floating frame, climbs to the parent frame by
// calling itself. NULL is an ordinary answer and callers have to test for it.
CRAZPDockManager* CRAZPGlobalUtils::GetDockManager(CWnd* pWnd)
{
    if (pWnd == NULL)
        return NULL;
    // The frame classes and the dialog test are exclusive of each other, so
    // the frames' ordered test serves here too.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
    {
        // Besides the NULL, a dialog or property sheet leaves this mark on the shared object, so
        // the call is not a pure query.
        m_bDialogHost = TRUE;
        return NULL;
    }
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pWnd);
    if (pManager != NULL)
        return pManager;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)))
    {
        CRAZPMiniFrameWnd* pMiniFrame = (CRAZPMiniFrameWnd*)pWnd;
        if (pMiniFrame->m_pDockManager != NULL)
            return pMiniFrame->m_pDockManager;
        // The remembered parent handle comes first; the window's actual parent is asked only if
        // none is stored.
        HWND hwndParent = pMiniFrame->m_hParentFrame;
        if (hwndParent == NULL && pMiniFrame->GetSafeHwnd() != NULL)
            hwndParent = ::GetParent(pMiniFrame->GetSafeHwnd());
        // FromHandlePermanent gives NULL for a window that has no lasting MFC object, and the
        // nested call then answers NULL as well.
        return hwndParent != NULL ? GetDockManager(CWnd::FromHandlePermanent(hwndParent)) : NULL;
    }
    return NULL;
}

// Brings back a rectangle that lies wholly beyond the area, moving it without changing its size;
// one that is partly inside on an axis stays where it is on that axis. The margin decides how much
// shows: with work.right 1920, a right margin of 20 and left at 2000, the shift is -100, left
// becomes 1900 and 20 pixels are visible. NULL margins count as zero.
void RAZPFitRectToArea(CRect& rect, const RECT& work, const RECT* pMargins)
{
    RECT m = {0, 0, 0, 0};
    if (pMargins != NULL)
        m = *pMargins;
    if (rect.right <= work.left + m.left)
        rect.OffsetRect(work.left + m.left - rect.right, 0);
    if (rect.left >= work.right - m.right)
        rect.OffsetRect(-(rect.left - (work.right - m.right)), 0);
    if (rect.top >= work.bottom - m.bottom)
        rect.OffsetRect(0, -(rect.top - (work.bottom - m.bottom)));
    if (rect.bottom < work.top + m.top)
        rect.OffsetRect(0, work.top + m.top - rect.bottom);
}

void CRAZPGlobalUtils::AdjustRectToWorkArea(CRect& rect, const RECT* pMargins)
{
    // The monitor is chosen by the rectangle's top left corner, or by the cursor if
    // m_bFitToCursorMonitor is set. During a drag across monitors the two can lie on different
    // ones.
    POINT pt = rect.TopLeft();
    if (m_bFitToCursorMonitor)
        RAZPGetDragCursorPos(&pt);
    RECT work;
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    // A point outside all monitors yields the nearest one. The system work area, which is that of
    // the primary monitor, is used only if the monitor query fails.
    HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfoA(hMonitor, &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RAZPFitRectToArea(rect, work, pMargins);
}

// Makes a visible frame lay itself out again by growing it one pixel each way and shrinking it
// back, as setting an unchanged size would bring no size change. Without window regions it does
// nothing unless forced.
void CRAZPGlobalUtils::ForceAdjustLayout(CRAZPDockManager* pDockManager, BOOL bForce)
{
    if (pDockManager == NULL || (!g_razpGlobalData.bWindowRegions && !bForce))
        return;
    CFrameWnd* pFrame = pDockManager->GetDockSiteFrameWnd();
    if (pFrame == NULL || !::IsWindow(pFrame->GetSafeHwnd()) || !pFrame->IsWindowVisible())
        return;
    CRect rect;
    pFrame->GetWindowRect(rect);
    // The frame's handlers of the redraw switch may close it.
    CRAZPSenderGuard guard(pFrame);
    // Redrawing is off during the two size changes so that the detour is not seen. The guard is
    // asked after each notice, because the frame may no longer exist then.
    if (!RAZPSendNotice(guard, pFrame, WM_SETREDRAW, FALSE, 0))
        return;
    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    pFrame->SetWindowPos(NULL, 0, 0, rect.Width() + 1, rect.Height() + 1, nFlags);
    pFrame->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), nFlags);
    if (!RAZPSendNotice(guard, pFrame, WM_SETREDRAW, TRUE, 0))
        return;
    // Changes made while redrawing was off were not painted, so the frame and its children are
    // repainted at once.
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Tries the sources from best fit to last resort: the window's small icon, its big icon brought to
// 16 by 16, then the small and the big icon of the window class. The result can still be NULL.
HICON CRAZPGlobalUtils::GetWndIcon(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    HWND hwnd = pWnd->GetSafeHwnd();
    HICON hIcon = (HICON)::SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0);
    if (hIcon != NULL)
        return hIcon;
    hIcon = (HICON)::SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0);
    if (hIcon != NULL)
    {
        // A one-image list does the scaling. ImageList_GetIcon makes an icon of its own, so the
        // list can be destroyed before the icon is returned. If any step fails, the search goes on
        // with the class icons.
        HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
        if (hList != NULL)
        {
            HICON hSmall = NULL;
            if (ImageList_AddIcon(hList, hIcon) >= 0)
                hSmall = ImageList_GetIcon(hList, 0, ILD_NORMAL);
            ImageList_Destroy(hList);
            if (hSmall != NULL)
                return hSmall;
        }
    }
    hIcon = (HICON)::GetClassLongPtrA(hwnd, GCLP_HICONSM);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtrA(hwnd, GCLP_HICON);
    return hIcon;
}

// Tests the point against four bands along the edges of R, s being the reach in pixels. On FALSE
// dwAlignment is left as it was, so a caller's default survives.
BOOL RAZPCheckAlignmentRect(CPoint pt, const RECT& R, int s, BOOL bOuterEdge, DWORD& dwAlignment,
                            DWORD dwEnabled, int c, int t)
{
    struct Zone
    {
        DWORD dwSide;
        CRect rect;
    };
    Zone zones[4];
    if (bOuterEdge)
    {
        // Outer bands lie wholly outside R. For R (100,100)-(300,200) and s 10, the top band is
        // (90,90)-(310,100); PtInRect leaves out the right and bottom edges, so y 100 no longer
        // counts.
        zones[0] = {CBRS_ALIGN_TOP, CRect(R.left - s, R.top - s, R.right + s, R.top)};
        zones[1] = {CBRS_ALIGN_LEFT, CRect(R.left - s, R.top - s, R.left, R.bottom + s)};
        zones[2] = {CBRS_ALIGN_BOTTOM, CRect(R.left - s, R.bottom, R.right + s, R.bottom + s)};
        zones[3] = {CBRS_ALIGN_RIGHT, CRect(R.right, R.top - s, R.right + s, R.bottom + s)};
    }
    else
    {
        // Inner bands straddle the edge, and the top and bottom ones reach further in by c and t.
        // For the same R with c 20, the top band runs from y 90 to 130.
        zones[0] = {CBRS_ALIGN_TOP, CRect(R.left - s, R.top - s, R.right + s, R.top + c + s)};
        zones[1] = {CBRS_ALIGN_LEFT, CRect(R.left - s, R.top - s, R.left + s, R.bottom + s)};
        zones[2] = {CBRS_ALIGN_BOTTOM, CRect(R.left - s, R.bottom - t - s, R.right + s, R.bottom + s)};
        zones[3] = {CBRS_ALIGN_RIGHT, CRect(R.right - s, R.top - s, R.right + s, R.bottom + s)};
    }
    // The bands overlap at the corners and the first enabled one wins, in the order top, left,
    // bottom, right. At a top left corner that means top, or left if top is not enabled.
    for (const Zone& zone : zones)
    {
        if ((dwEnabled & zone.dwSide) != 0 && zone.rect.PtInRect(pt))
        {
            dwAlignment = zone.dwSide;
            return TRUE;
        }
    }
    return FALSE;
}

// Finds the side of a bar, or of pBounds when there is no bar window, that the cursor means. A
// live bar window takes precedence over pBounds; with neither the answer is FALSE.
BOOL CRAZPGlobalUtils::CheckAlignment(CPoint point, CRAZPBaseControlBar* pBar, int nSensitivity,
                                      const CRAZPDockManager* pDockManager, BOOL bOuterEdge,
                                      DWORD& dwAlignment, DWORD dwEnabledDockBars,
                                      LPCRECT pBounds) const
{
    // A caller may pass NULL for the manager: it is then looked up from the bar's parent, so that
    // smart docking is still noticed.
    if (pDockManager == NULL && pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pDockManager = const_cast<CRAZPGlobalUtils*>(this)->GetDockManager(pBar->GetParent());
    const BOOL bSmartDocking = pDockManager != NULL && pDockManager->IsSmartDockingStarted();
    CRect R;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->GetWindowRect(R);
    else if (pBounds != NULL)
        R = *pBounds;
    else
        return FALSE;
    if (bSmartDocking)
    {
        // The highlighted marker alone decides: the side markers for the
        // outer edge, the central group's side markers inside.
        const int nMarker = pDockManager->m_pSDManager->GetHighlightedMarkerNo();
        const int nFirst = bOuterEdge ? RAZP_SDM_LEFT : RAZP_SDM_CENTRAL_LEFT;
        // Each group has four side markers numbered in a row, so nFirst to nFirst + 3 is the group
        // asked for. A marker of the other group, or none, gives FALSE.
        if (nMarker < nFirst || nMarker > nFirst + 3)
            return FALSE;
        dwAlignment = RAZPSmartDockingMarkerSide(nMarker);
        return TRUE;
    }
    // A docking pane widens the inner zones by its caption and its lower tab
    // area.
    int c = 0, t = 0;
    const CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
    if (pPane != NULL)
    {
        CRect rectTabTop, rectTabBottom;
        pPane->GetTabArea(rectTabTop, rectTabBottom);
        c = pPane->GetCaptionHeight();
        t = rectTabBottom.Height();
    }
    return RAZPCheckAlignmentRect(point, R, nSensitivity, bOuterEdge, dwAlignment,
                                  dwEnabledDockBars & CBRS_ALIGN_ANY, c, t);
}

// Carries the edges over in turned order and does not sort them. For 90, (0,0)-(100,20) becomes
// left 20, top 0, right 0, bottom 100, so the width reads -20 until the rectangle is normalized.
// -90 and 270 are the same turn, and other angles leave the rectangle alone.
void CRAZPGlobalUtils::RotateRect(CRect& rect, int nAngle) const
{
    const CRect old = rect;
    switch (nAngle)
    {
    case 90:
        rect.SetRect(old.bottom, old.left, old.top, old.right);
        break;
    case 180:
        rect.SetRect(old.left, old.bottom, old.right, old.top);
        break;
    case -90:
    case 270:
        rect.SetRect(old.top, old.right, old.bottom, old.left);
        break;
    default:
        break;
    }
}

// Moves the windows in the list to a new parent and parks the bars just outside its client area,
// where a later layout can place them. The list itself is not changed.
void CRAZPGlobalUtils::ReparentBars(CObList& lstBars, CWnd* pWndNewParent, BOOL bVisibleOnly)
{
    if (pWndNewParent == NULL)
        return;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, lstBars.GetNext(pos));
        if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
            continue;
        // The style bit is read, not IsWindowVisible, so a bar counts as visible even while a
        // parent of it is hidden.
        if (bVisibleOnly && (pWnd->GetStyle() & WS_VISIBLE) == 0)
            continue;
        // Sliders just change parent, keeping their position and visibility.
        if (DYNAMIC_DOWNCAST(CRAZPSlider, pWnd) != NULL)
        {
            pWnd->SetParent(pWndNewParent);
            continue;
        }
        // Hidden during the change so that the bar does not flash at its old coordinates in the
        // new parent.
        pWnd->ShowWindow(SW_HIDE);
        pWnd->SetParent(pWndNewParent);
        CRect rect;
        pWnd->GetWindowRect(rect);
        pWndNewParent->ScreenToClient(rect);
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd);
        // The offset is minus the bar's own size: one of 200 by 50 goes to (-200,-50), so that its
        // far corner just touches the client origin and nothing of it shows.
        if (pBar != NULL)
            pBar->SetWindowPosDeferred(NULL, -rect.Width(), -rect.Height(), 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, NULL);
        else
            pWnd->SetWindowPos(NULL, -rect.Width(), -rect.Height(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pWnd->ShowWindow(SW_SHOW);
    }
}

// A floating frame answers for its content, a control bar for itself; any other window, or NULL,
// gives FALSE.
BOOL CRAZPGlobalUtils::CanBeTabbed(CWnd* pDraggedWnd) const
{
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pDraggedWnd);
    if (pMiniFrame != NULL)
        return pMiniFrame->CanBeTabbed();
    CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pDraggedWnd);
    return pBar != NULL && pBar->CanBeTabbed();
}

BOOL CRAZPGlobalUtils::CanFloatMulti(CWnd* pDraggedWnd) const
{
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pDraggedWnd);
    CRAZPControlBar* pBar =
        DYNAMIC_DOWNCAST(CRAZPControlBar, pMiniFrame != NULL ? pMiniFrame->GetControlBar() : pDraggedWnd);
    if (pBar == NULL)
        return FALSE;
    // A tab that already sits in a multi-pane floating frame qualifies whatever its own style
    // says; other bars need CBRS_FLOAT_MULTI.
    if (pBar->IsTabbed() && DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pBar->GetParentMiniFrame(TRUE)) != NULL)
        return TRUE;
    return (pBar->GetBarStyle() & CBRS_FLOAT_MULTI) != 0;
}

// Looks in three steps: pane captions first, then panes near the point, and last a wider search
// for its flags. TRUE does not mean that a pane was found, just that there was a container to
// search; the caller has to test pBar.
BOOL CRAZPGlobalUtils::FindPaneInContainer(CRAZPBarContainerManager* pManager, CPoint point,
                                           CRAZPBaseControlBar*& pBar, DWORD& dwAlignment, BOOL& bTabArea,
                                           BOOL& bCaption) const
{
    const int nSensitivity = 15;
    pBar = NULL;
    if (pManager == NULL)
        return FALSE;
    CRAZPDockingControlBar* pPane = NULL;
    if (pManager->FindTabbedBarByCaption(point, NULL, pPane))
    {
        bCaption = TRUE;
        pBar = pPane;
        return TRUE;
    }
    pBar = pManager->BarFromPoint(point, nSensitivity, TRUE, bTabArea, bCaption);
    if (pBar != NULL && (bTabArea || bCaption))
        return TRUE;
    if (pBar != NULL)
    {
        // The point is near a pane but not on a tab area or caption, so a side is needed. Without
        // one the pane is dropped, as there would be no place to dock.
        if (!CheckAlignment(point, pBar, nSensitivity, NULL, FALSE, dwAlignment, CBRS_ALIGN_ANY, NULL))
            pBar = NULL;
        return TRUE;
    }
    // Only the tab-area and caption answers of the wider search count.
    pManager->BarFromPoint(point, nSensitivity, FALSE, bTabArea, bCaption);
    return TRUE;
}

// Works out the result of a drop at the point: bDrawTab for a tab, a filled rectResult for a place
// beside the pane, neither if the drop is refused. pTarget is set before the checks, so by itself
// it does not say that the drop is allowed.
void CRAZPGlobalUtils::CalcExpectedDockedRectInContainer(CRAZPBarContainerManager* pManager, CWnd* pDraggedWnd,
                                                         CPoint point, CRect& rectResult, BOOL& bDrawTab,
                                                         CRAZPBaseControlBar*& pTarget) const
{
    bDrawTab = FALSE;
    pTarget = NULL;
    rectResult.SetRectEmpty();
    // Holding Ctrl keeps the bar from docking, so the result stays empty.
    if (pManager == NULL || pDraggedWnd == NULL || RAZPIsCtrlDown())
        return;
    BOOL bAsTab = FALSE, bOnCaption = FALSE;
    // The left side stands in when the search finds a pane by caption or tab area and so reports
    // no side.
    DWORD dwFound = CBRS_ALIGN_LEFT;
    CRAZPBaseControlBar* pFound = NULL;
    FindPaneInContainer(pManager, point, pFound, dwFound, bAsTab, bOnCaption);
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pFound);
    if (pPane == NULL)
        return;
    pTarget = pPane;
    // With smart docking the centre marker makes a tab.
    CRAZPDockManager* pDockManager = const_cast<CRAZPGlobalUtils*>(this)->GetDockManager(pPane->GetDockSite());
    if (pDockManager != NULL && pDockManager->m_pSDManager != NULL && pDockManager->m_pSDManager->IsStarted() &&
        pDockManager->m_pSDManager->GetHighlightedMarkerNo() == RAZP_SDM_CENTRAL_TAB)
        bAsTab = TRUE;

    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pDraggedWnd);
    // Can be NULL for a floating frame. The tests that need a bar are then passed over, a tab is
    // ruled out, and the frame's own size is used below.
    CRAZPControlBar* pDraggedBar = DYNAMIC_DOWNCAST(
        CRAZPControlBar, pMiniFrame != NULL ? pMiniFrame->GetSingleVisibleBar() : pDraggedWnd);
    if (pDraggedBar != NULL)
    {
        // A floating target asks for exactly the same enabled alignments; a docked one is content
        // if the bar may go to the side where the pane now lies.
        if (pPane->IsFloating() && pPane->GetEnabledAlignment() != pDraggedBar->GetEnabledAlignment())
            return;
        if (!pPane->IsFloating() && (pPane->GetCurrentAlignment() & pDraggedBar->GetEnabledAlignment()) == 0)
            return;
    }
    // A drop onto a caption or tab area makes a tab.
    if (bAsTab || bOnCaption)
    {
        bDrawTab = pPane->CanBeTabbed() && CanBeTabbed(pDraggedWnd) && pDraggedBar != NULL &&
                   pPane->GetEnabledAlignment() == pDraggedBar->GetEnabledAlignment();
        if (!bDrawTab)
            return;
    }
    // A floating target takes only what may share a floating frame.
    if ((pPane->IsFloating() && !CanFloatMulti(pDraggedWnd)) ||
        (pDraggedBar != NULL && !pPane->CanAcceptBar(pDraggedBar)))
    {
        bDrawTab = FALSE;
        return;
    }
    if (pMiniFrame != NULL && pPane->GetParentMiniFrame(TRUE) == pMiniFrame)
        return;
    // A bar cannot dock beside itself or become its own tab.
    if (pDraggedBar == pPane)
    {
        bDrawTab = FALSE;
        return;
    }
    // For a tab the rectangle stays empty on purpose; the caller shows a tab preview instead.
    if (bDrawTab)
        return;

    const DWORD dwSide = dwFound;
    if (pDraggedBar != NULL && !g_bRAZPDockAnySideInMulti && (pDraggedBar->GetEnabledAlignment() & dwSide) == 0)
        return;

    CRect rectTarget, rectOther;
    pPane->GetWindowRect(rectTarget);
    (pDraggedBar != NULL ? (CWnd*)pDraggedBar : pDraggedWnd)->GetWindowRect(rectOther);
    if (pDraggedBar != NULL)
    {
        CSize sizeMin;
        pDraggedBar->GetMinSize(sizeMin);
        // The bar is counted at no less than its minimum size before the space is divided: 80 wide
        // with a minimum of 120 enters CalcRects as 120.
        rectOther.right = rectOther.left + std::max((int)rectOther.Width(), (int)sizeMin.cx);
        rectOther.bottom = rectOther.top + std::max((int)rectOther.Height(), (int)sizeMin.cy);
    }
    CRect rectNewTarget, rectSlider;
    DWORD dwSliderStyle = 0;
    BOOL bOtherIsLeft = FALSE;
    pManager->CalcRects(rectTarget, rectOther, dwSide, rectNewTarget, rectResult, rectSlider, dwSliderStyle,
                        bOtherIsLeft);
}

// Spares a window a SetWindowPos that would change nothing, and the messages that go with it.
// FALSE therefore also means that the window was already in place.
BOOL RAZPMoveWindowIfChanged(HWND hwnd, const RECT& rect, UINT nFlags)
{
    const UINT nOtherChanges = SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW;
    // Comparing rectangles is enough only if nothing else is asked for. A change of order, frame
    // or visibility has to go through even when the position is the same.
    if ((nFlags & SWP_NOZORDER) != 0 && (nFlags & nOtherChanges) == 0)
    {
        CRect rectNow;
        ::GetWindowRect(hwnd, rectNow);
        // For a child window rect is in the parent's client coordinates, while GetWindowRect
        // answers in screen ones. Both corners are mapped together so that the two can be
        // compared.
        if (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
            ::MapWindowPoints(NULL, ::GetParent(hwnd), (LPPOINT)&rectNow, 2);
        if (rectNow == rect)
            return FALSE;
    }
    return ::SetWindowPos(hwnd, NULL, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nFlags);
}
