// Dock manager (see RAZPDockManager.h).
#include "RAZPDockManager.h"
#include "RAZPNotify.h"
#include "RAZPBaseToolBar.h"
#include "RAZPFrameList.h"
#include "RAZPPopupMenu.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPBaseControlBar.h"
#include "RAZPBarContainerManager.h"
#include "RAZPControlBar.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPRowGeometry.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPDockingSwitches.h"
#include "RAZPSlider.h"
#include "RAZPToolBar.h"
#include "RAZPTabbedControlBar.h"
#include <afxres.h>
#include <algorithm>
#include <ctime>
#include <set>
#include <vector>

// Looks after the bars of one frame: it keeps them in lists, divides the frame's client area among
// them, and works out where a dragged bar or floating frame would dock. LayoutBars is the centre.
// It walks m_lstControlBars in order, lets each bar cut a strip from the rectangle still free, and
// stores the rest as m_rectClientAreaBounds and m_rectOuterEdgeBounds. The drag methods test the
// cursor against those two rectangles, so they depend on the last layout. Calls into bars can run
// handlers that close bars or the frame, so many loops keep window handles and test a guard after
// such a call.
BOOL CRAZPDockManager::s_bLayoutRestoring = FALSE;
// Shared by the managers of all frames: while it is set, LayoutBars and AdjustDockingLayout return
// at once and leave the stored bounds as they were.
BOOL CRAZPDockManager::s_bLayoutDisabled = FALSE;
BOOL CRAZPDockManager::s_bShowingAll = FALSE;
BOOL CRAZPDockManager::s_bHideAllInPreview = TRUE;
// In pixels: HitTestDockSite passes it on as the reach of a frame edge, and ControlBarFromPoint
// can widen a bar's rectangle by it.
int CRAZPDockManager::s_nDockSensitivity = 15;
// Both hover delays are in milliseconds, since OnMoveMiniFrame scales clock() differences to
// milliseconds before comparing.
int CRAZPDockManager::s_nDockBarHoverDelay = 200;
int CRAZPDockManager::s_nPaneHoverDelay = 220;
// A generation count for the smart docking markers. GetSmartDockingManager raises it, and each
// manager compares it with the value its own markers were made under.
UINT CRAZPDockManager::s_nSmartDockingColors = 0;

namespace {

// Sets the showing-all and layout-disabled flags for a scope.
class CShowAllScope
{
public:
    CShowAllScope() : m_bOldShowingAll(CRAZPDockManager::s_bShowingAll)
    {
        CRAZPDockManager::s_bShowingAll = TRUE;
        // With the layout off, showing or hiding many bars does not lay the frame out once per
        // bar. HideOrRestoreAllBars closes the scope first and then calls LayoutBars a single
        // time.
        CRAZPDockManager::s_bLayoutDisabled = TRUE;
    }
    ~CShowAllScope()
    {
        CRAZPDockManager::s_bShowingAll = m_bOldShowingAll;
        CRAZPDockManager::s_bLayoutDisabled = FALSE;
    }

private:
    BOOL m_bOldShowingAll;
};

}  // namespace

// m_sizeLaidOut starts at (-1, -1), a size no client area has, so the first full LayoutBars pass
// counts as a resize. m_pSDManager stays NULL until GetSmartDockingManager is asked for it.
CRAZPDockManager::CRAZPDockManager()
    : m_bEnableAdjustLayout(TRUE), m_bLockUpdate(FALSE), m_bSizeFrame(FALSE), m_bApplyingLayout(FALSE), m_sizeLaidOut(-1, -1),
      m_lstControlBars(10), m_lstAutoHideBars(10), m_lstMiniFrames(10), m_pParentWnd(NULL),
      m_dwEnabledDockBars(0), m_dwEnabledSlideBars(0), m_pLastTargetBar(NULL),
      m_pLastMultiMiniFrame(NULL), m_clkLastTime(0), m_nLastDecision(0),
      m_bIsPrintPreviewMode(FALSE), m_lstHiddenForPreview(10), m_lstPreviewBars(10),
      m_bLayoutRunning(FALSE), m_bAdjusting(FALSE), m_bLoadFailed(FALSE),
      m_lstHiddenMiniFrames(10), m_lstHiddenBars(10), m_lstMDITabbedBars(10),
      m_mapBarsMenu(10), m_bBarsMenuOpen(FALSE), m_bBarsMenuEnabled(FALSE),
      m_bBarsMenuToolbarsOnly(FALSE), m_uiCustomizeCmd(0), m_bAllHidden(FALSE), m_pSDManager(NULL),
      m_nSDManagerColors(0)
{
    m_rectDockBarBounds.SetRectEmpty();
    m_rectClientAreaBounds.SetRectEmpty();
    m_rectOuterEdgeBounds.SetRectEmpty();
    m_mapBarsMenu.InitHashTable(17);
}

CRAZPDockManager::~CRAZPDockManager()
{
    // The smart docking manager is made here and belongs to this object. The lists hold plain
    // pointers and handles, so the bars and floating frames in them are not deleted with the
    // manager.
    delete m_pSDManager;
}

BOOL CRAZPDockManager::Create(CFrameWnd* pFrame)
{
    // The frame is only remembered. EnableDocking and LayoutBars test for its window themselves,
    // so this may run before the frame's window exists.
    m_pParentWnd = pFrame;
    return TRUE;
}

// Gives the frame one dock bar for each side asked for that has none yet, so a second call with
// more sides adds just the missing ones. The order of kSides matters because LayoutBars serves the
// list in order. With all four made in one call, top and bottom span the full width and left and
// right share what lies between: in a 600 high client area with 25 high top and bottom bars, the
// side bars get 550.
BOOL CRAZPDockManager::EnableDocking(DWORD dwDockStyle)
{
    if (m_pParentWnd == NULL || m_pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    static const DWORD kSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD dwSide : kSides)
    {
        if ((dwDockStyle & dwSide) == 0 || FindDockBarByAlignment(dwSide, TRUE) != NULL)
            continue;
        CRAZPDockBar* pDockBar = new CRAZPDockBar;
        if (!pDockBar->Create(dwSide | WS_VISIBLE, CRect(0, 0, 0, 0), m_pParentWnd, 0))
        {
            // Only an object that has no window is deleted here; one whose window still exists is
            // left alone.
            if (pDockBar->GetSafeHwnd() == NULL)
                delete pDockBar;
            return FALSE;
        }
        AddControlBar(pDockBar, TRUE, FALSE, FALSE);
    }
    // Recorded after the dock bars exist, because HitTestDockSite offers just the sides in this
    // mask as docking targets. The mask strips border and other style bits from the caller's
    // value.
    m_dwEnabledDockBars |= dwDockStyle & CBRS_ALIGN_ANY;
    return TRUE;
}

// The place in the list decides the place in the frame: the head is laid out first and lies
// outermost, the tail gets its room last and lies innermost. With bInsertForOuterEdge the bar goes
// before the first one that allows it, or to the tail if none does. A NULL bar or one already in
// the chosen list gives FALSE and changes nothing.
BOOL CRAZPDockManager::AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide,
                                     BOOL bInsertForOuterEdge)
{
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    if (pBar == NULL || list.Find(pBar) != NULL)
        return FALSE;
    if (bTail)
        list.AddTail(pBar);
    else if (bInsertForOuterEdge)
    {
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        {
            // GetNext moves pos on to the following entry, so the position of the bar being tested
            // is kept for InsertBefore.
            POSITION posCur = pos;
            CRAZPBaseControlBar* pOther = (CRAZPBaseControlBar*)list.GetNext(pos);
            if (pOther->AllowInsertBefore())
            {
                list.InsertBefore(posCur, pBar);
                return TRUE;
            }
        }
        list.AddTail(pBar);
    }
    else
        list.AddHead(pBar);
    pBar->m_pDockSite = m_pParentWnd;
    return TRUE;
}

// Inserting after the target puts the bar one step further inward in the layout, before it one
// step further out. FALSE leaves the list as it was: the bar is already there, or the target is
// not.
BOOL CRAZPDockManager::InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget,
                                        BOOL bAfter)
{
    if (m_lstControlBars.Find(pBar) != NULL)
        return FALSE;
    POSITION pos = m_lstControlBars.Find(pTarget);
    if (pos == NULL)
        return FALSE;
    if (bAfter)
        m_lstControlBars.InsertAfter(pos, pBar);
    else
        m_lstControlBars.InsertBefore(pos, pBar);
    return TRUE;
}

// Takes a bar out of one list, optionally putting a replacement in its place, destroying its
// window and laying out the rest. Without a replacement, a bar that is not in the list makes the
// call do nothing.
void CRAZPDockManager::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy,
                                        BOOL bAdjustLayout, BOOL bAutoHide,
                                        CRAZPBaseControlBar* pBarReplacement)
{
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    POSITION pos = list.Find(pBar);
    if (pBarReplacement != NULL)
    {
        if (pos == NULL)
        {
            // There is no place to take over, so the replacement goes to the tail, and nothing is
            // destroyed or laid out.
            list.AddTail(pBarReplacement);
            return;
        }
        // The replacement goes in while the old position is still valid, so it inherits the same
        // turn in the layout. Replacing B by X in A, B, C gives A, B, X, C and, after the removal
        // below, A, X, C.
        list.InsertAfter(pos, pBarReplacement);
    }
    if (pos != NULL)
    {
        // The bar leaves the list before its window is destroyed, so handlers that run during the
        // destruction and walk the list no longer meet it.
        list.RemoveAt(pos);
        // The bar's handlers may close the frame, and this manager with it.
        CRAZPSenderGuard guard(m_pParentWnd);
        if (bDestroy && pBar->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pBar->DestroyWindow(); }))
            return;
        if (bAdjustLayout)
            LayoutBars(NULL);
    }
}

// Docks a bar by its kind. One that neither floats nor resizes joins the frame's list directly, a
// resizable pane goes through DockPaneTo, and any other bar is put into a row of a dock bar. Each
// way undocks the bar first, and the guard is tested after that because the bar may be gone by
// then.
BOOL CRAZPDockManager::DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == NULL || m_lstControlBars.IsEmpty())
        return FALSE;
    // Leaving its place runs hooks of a derived bar (leaving its floating
    // frame, giving up its length in its row), which may destroy it.
    CRAZPSenderGuard guard(pBar);

    if (!pBar->CanBeResized() && !pBar->CanFloat())
    {
        // A bar that neither floats nor resizes leaves its dock bar and is
        // laid out as a plain bar of the frame.
        if (!RAZPNotify(guard, [&] { pBar->UndockControlBar(TRUE); }))
            return FALSE;
        return AddControlBar(pBar, TRUE, FALSE, FALSE);
    }

    if (pBar->IsResizable())
    {
        if (!RAZPNotify(guard, [&] { pBar->UndockControlBar(TRUE); }))
            return FALSE;
        DWORD dwStyle = 0;
        switch (nDockBarID)
        {
        // No dock bar named: the pane keeps the side it already has.
        case 0:
            return pBar->DockPaneTo(pBar->GetCurrentAlignment(), lpRect, 1, NULL, -1, FALSE);
        case AFX_IDW_DOCKBAR_TOP:
            // Each side is paired with the border on the opposite edge, the one that faces the
            // middle of the frame: a bar at the top gets a bottom border.
            dwStyle = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            dwStyle = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            dwStyle = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
            break;
        case AFX_IDW_DOCKBAR_RIGHT:
            dwStyle = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
            break;
        default:
            return FALSE;
        }
        // The mask drops the border bit, so that the test compares sides only. A pane enabled for
        // left and right but asked to dock at the top is refused here.
        if ((pBar->GetEnabledAlignment() & dwStyle & CBRS_ALIGN_ANY) == 0)
            return FALSE;
        return pBar->DockPaneTo(dwStyle, lpRect, 1, NULL, -1, FALSE);
    }

    // A fixed-size bar: find the dock bar first, so that a refused dock
    // leaves the bar where it was.
    CRAZPDockBar* pTarget = NULL;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL && pTarget == NULL;)
    {
        CRAZPDockBar* pDockBar = DYNAMIC_DOWNCAST(CRAZPDockBar, (CObject*)m_lstControlBars.GetNext(pos));
        // An ID of 0 stands for any dock bar. The first one in list order that the bar accepts and
        // that accepts the bar is taken, so among several candidates the outermost wins.
        if (pDockBar == NULL || (nDockBarID != 0 && pDockBar->GetDockBarID() != nDockBarID))
            continue;
        if (pBar->CanBeDockedTo(pDockBar) && pDockBar->CanAcceptBar(pBar))
            pTarget = pDockBar;
    }
    if (pTarget == NULL)
        return FALSE;
    if (!RAZPNotify(guard, [&] { pBar->UndockControlBar(TRUE); }))
        return FALSE;
    BOOL bDocked = FALSE;
    if (!RAZPNotify(guard, [&] { bDocked = pBar->DockTo(pTarget, lpRect, RAZP_DM_RECT); }) || !bDocked)
        return FALSE;
    pBar->Invalidate();
    return TRUE;
}

// Looks through the auto-hidden panes, then the frame's bars with the tabs, docked bars and rebar
// children inside them. With bSearchMiniFrames it goes on to the floating frames and last to the
// bars kept hidden. The first match wins, so when an ID occurs twice the result depends on this
// order, and CBarIndex has to fill its map in the same one.
CRAZPBaseControlBar* CRAZPDockManager::FindBarByID(UINT uCtrlID, BOOL bSearchMiniFrames)
{
    // The index also holds bars of floating frames, so it can answer only a search that includes
    // them, and only for the manager it was built from.
    if (bSearchMiniFrames && CBarIndex::s_pCurrent != NULL && CBarIndex::s_pCurrent->m_pManager == this)
    {
        const auto it = CBarIndex::s_pCurrent->m_bars.find(uCtrlID);
        if (it != CBarIndex::s_pCurrent->m_bars.end())
            return it->second;
        // The index covers neither the floating bars that CRAZPMiniFrameWnd finds nor the hidden
        // ones, so a miss falls back to searching for those two live.
        CRAZPBaseControlBar* pFloating = CRAZPMiniFrameWnd::FindFloatingBarByID(uCtrlID);
        return pFloating != NULL ? pFloating : FindHiddenBarByID(uCtrlID);
    }
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstAutoHideBars.GetNext(pos));
        CRAZPDockingControlBar* pPane = pSlider != NULL ? pSlider->GetFirstBar() : NULL;
        if (pPane != NULL && pPane->GetSafeHwnd() != NULL && (UINT)pPane->GetDlgCtrlID() == uCtrlID)
            return pPane;
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)m_lstControlBars.GetNext(pos);
        if (pBar->GetSafeHwnd() != NULL && (UINT)pBar->GetDlgCtrlID() == uCtrlID)
            return pBar;
        if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar)))
        {
            // Reached when the tabbed bar's own ID did not match, so a container is preferred to a
            // tab inside it that has the same ID.
            CWnd* pTab = ((CRAZPBaseTabbedBar*)pBar)->FindTabByID(uCtrlID);
            if (pTab != NULL && pTab->IsKindOf(RUNTIME_CLASS(CRAZPBaseControlBar)))
                return (CRAZPBaseControlBar*)pTab;
        }
        else if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
        {
            CRAZPControlBar* pFound = ((CRAZPDockBar*)pBar)->BarFromID(uCtrlID);
            if (pFound != NULL)
                return pFound;
        }
        else if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPReBar)))
        {
            CWnd* pChild = pBar->GetDlgItem(uCtrlID);
            // GetDlgItem may hand back a temporary wrapper of class CWnd, for which the class test
            // below would fail. The permanent map gives the real object, or NULL for a window
            // without one.
            CWnd* pPerm = pChild != NULL ? CWnd::FromHandlePermanent(pChild->GetSafeHwnd()) : NULL;
            if (pPerm != NULL && pPerm->IsKindOf(RUNTIME_CLASS(CRAZPBaseControlBar)))
                return (CRAZPBaseControlBar*)pPerm;
        }
    }
    if (!bSearchMiniFrames)
        return NULL;
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pFrame = (CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos);
        CWnd* pBar = pFrame->GetControlBar();
        if (pBar != NULL && (UINT)pBar->GetDlgCtrlID() == uCtrlID &&
            pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseControlBar)))
            return (CRAZPBaseControlBar*)pBar;
    }
    CRAZPBaseControlBar* pFloating = CRAZPMiniFrameWnd::FindFloatingBarByID(uCtrlID);
    return pFloating != NULL ? pFloating : FindHiddenBarByID(uCtrlID);
}

// A bar kept hidden (AddHiddenBarWindow) is in no other list: a layout that
// names it must find it, or it could never be placed again.
CRAZPBaseControlBar* CRAZPDockManager::FindHiddenBarByID(UINT uCtrlID) const
{
    for (POSITION pos = m_lstMDITabbedBars.GetHeadPosition(); pos != NULL;)
    {
        // The list stores window handles, so a bar destroyed meanwhile is no longer in the
        // permanent map, comes back as NULL and is passed over.
        CRAZPBaseControlBar* pBar =
            DYNAMIC_DOWNCAST(CRAZPBaseControlBar, CWnd::FromHandlePermanent(m_lstMDITabbedBars.GetNext(pos)));
        if (pBar != NULL && (UINT)pBar->GetDlgCtrlID() == uCtrlID)
            return pBar;
    }
    return NULL;
}

// The index of the bars by ID walks the bars as FindBarByID searches them.
CRAZPDockManager::CBarIndex* CRAZPDockManager::CBarIndex::s_pCurrent = NULL;

// The children of a rebar, each ID with its first child as GetDlgItem finds
// it, when that child is a bar of the class.
static void AddRebarChildren(CWnd* pRebar, CRuntimeClass* pClass, std::map<UINT, CRAZPBaseControlBar*>& bars)
{
    // An ID is noted even when its first child is not a bar of the class. With two children of ID
    // 100, a plain window and then a bar, GetDlgItem would find the plain window, so the map must
    // get no entry for 100.
    std::set<UINT> seen;
    for (HWND hwnd = ::GetWindow(pRebar->GetSafeHwnd(), GW_CHILD); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
    {
        const UINT nID = (UINT)::GetDlgCtrlID(hwnd);
        if (!seen.insert(nID).second)
            continue;
        CWnd* pPerm = CWnd::FromHandlePermanent(hwnd);
        if (pPerm != NULL && pPerm->IsKindOf(pClass))
            bars.emplace(nID, (CRAZPBaseControlBar*)pPerm);
    }
}

// Builds a snapshot that makes repeated FindBarByID calls a map lookup. It holds plain pointers,
// so no bar may join, leave or be destroyed while it lives. The index in force before is
// remembered in m_pOuter, so indexes can be nested.
CRAZPDockManager::CBarIndex::CBarIndex(CRAZPDockManager* pManager) : m_pManager(pManager), m_pOuter(s_pCurrent)
{
    // The search's order; an ID met again keeps its first bar.
    for (POSITION pos = pManager->m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pManager->m_lstAutoHideBars.GetNext(pos));
        CRAZPDockingControlBar* pPane = pSlider != NULL ? pSlider->GetFirstBar() : NULL;
        if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
            m_bars.emplace((UINT)pPane->GetDlgCtrlID(), pPane);
    }
    for (POSITION pos = pManager->m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)pManager->m_lstControlBars.GetNext(pos);
        // emplace leaves an existing entry untouched, which is how the first bar with an ID keeps
        // it.
        if (pBar->GetSafeHwnd() != NULL)
            m_bars.emplace((UINT)pBar->GetDlgCtrlID(), pBar);
        if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar)))
        {
            // A tabbed bar's first tab with an ID, when it is a bar.
            CRAZPBaseTabWnd* pTabWnd = ((CRAZPBaseTabbedBar*)pBar)->GetTabWnd();
            // Notes the IDs of tabs that are not bars as well, so that a later tab with the same
            // ID does not take the place of the first.
            std::set<UINT> seen;
            for (int i = 0; pTabWnd != NULL && i < pTabWnd->GetTabsNum(); i++)
            {
                CWnd* pTab = pTabWnd->GetTabWnd(i);
                if (pTab == NULL || pTab->GetSafeHwnd() == NULL || !seen.insert((UINT)pTab->GetDlgCtrlID()).second)
                    continue;
                if (pTab->IsKindOf(RUNTIME_CLASS(CRAZPBaseControlBar)))
                    m_bars.emplace((UINT)pTab->GetDlgCtrlID(), (CRAZPBaseControlBar*)pTab);
            }
        }
        else if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
        {
            const CObList& lstDocked = ((CRAZPDockBar*)pBar)->GetControlBars();
            for (POSITION posDocked = lstDocked.GetHeadPosition(); posDocked != NULL;)
            {
                CRAZPControlBar* pDocked = (CRAZPControlBar*)lstDocked.GetNext(posDocked);
                m_bars.emplace((UINT)pDocked->GetDlgCtrlID(), pDocked);
                if (pDocked->IsKindOf(RUNTIME_CLASS(CRAZPReBar)))
                    AddRebarChildren(pDocked, RUNTIME_CLASS(CRAZPControlBar), m_bars);
            }
        }
        else if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPReBar)))
            AddRebarChildren(pBar, RUNTIME_CLASS(CRAZPBaseControlBar), m_bars);
    }
    for (POSITION pos = pManager->m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pBar = ((CRAZPMiniFrameWnd*)pManager->m_lstMiniFrames.GetNext(pos))->GetControlBar();
        if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseControlBar)))
            m_bars.emplace((UINT)pBar->GetDlgCtrlID(), (CRAZPBaseControlBar*)pBar);
    }
    // Set last, so lookups use the map only once it is complete.
    s_pCurrent = this;
}

CRAZPDockManager::CBarIndex::~CBarIndex()
{
    // Puts the enclosing index back in force. Nested indexes therefore have to end in the reverse
    // order of their making, as scoped objects do.
    s_pCurrent = m_pOuter;
}

// Searching from the head gives the outermost dock bar of a side, from the tail the innermost. The
// side has to be equal, so a value that combines two sides finds nothing.
CRAZPDockBar* CRAZPDockManager::FindDockBarByAlignment(DWORD dwAlignment, BOOL bFromHead) const
{
    POSITION pos = bFromHead ? m_lstControlBars.GetHeadPosition() : m_lstControlBars.GetTailPosition();
    while (pos != NULL)
    {
        CObject* pObj = bFromHead ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)) &&
            ((CRAZPDockBar*)pObj)->GetCurrentAlignment() == (dwAlignment & CBRS_ALIGN_ANY))
            return (CRAZPDockBar*)pObj;
    }
    return NULL;
}

// The dock bar is asked by ID, but its answer is compared by pointer, so a different bar that
// shares the ID does not count as a match.
CRAZPDockBar* CRAZPDockManager::FindDockBarByCtrlID(CWnd* pBar) const
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)) &&
            ((CRAZPDockBar*)pObj)->BarFromID(pBar->GetDlgCtrlID()) == pBar)
            return (CRAZPDockBar*)pObj;
    }
    return NULL;
}

// Has every dock bar record its bars' full-size rectangles before the layout, which may change
// those bars' sizes.
void CRAZPDockManager::NotifyDockBars()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
            ((CRAZPDockBar*)pObj)->RecordFullSizeRects();
    }
    LayoutBars(NULL);
}

// Has each bar reposition its contents, then adjusts the floating frames and ends with one
// LayoutBars. The batch handle is not used: LayoutBars gets NULL and opens a batch of its own.
void CRAZPDockManager::AdjustDockingLayout(HDWP)
{
    if (s_bLayoutDisabled || m_bAdjusting || m_bSizeFrame || !m_bEnableAdjustLayout)
        return;
    // Blocks re-entry, since repositioning a bar can lead back here. The early returns below leave
    // the flag alone because the frame is gone by then, and this object may be too.
    m_bAdjusting = TRUE;
    // While an OLE object is active in place, hidden bars are skipped and floating frames are not
    // adjusted.
    const BOOL bInPlace = IsOleInPlaceActive();
    // A bar's layout may close bars, or the frame and this manager with it:
    // each bar is found again by its window.
    CList<HWND, HWND> lstHandles;
    RAZPHandlesOf(m_lstControlBars, lstHandles);
    CRAZPSenderGuard guard(m_pParentWnd);
    for (POSITION pos = lstHandles.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(
            lstHandles.GetNext(pos), RUNTIME_CLASS(CRAZPBaseControlBar));
        if (pBar != NULL && (!bInPlace || pBar->IsVisible()) &&
            !RAZPNotify(guard, [&] { pBar->RepositionContents(); }))
            return;
    }
    if (!bInPlace)
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
            ((CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos))->AdjustLayout();
    if (!RAZPNotify(guard, [&] { LayoutBars(NULL); }))
        return;
    m_bAdjusting = FALSE;
}

// The least room a group's edge slider takes: its thickness and its tree's
// minimum size, across and along its side.
static CSize GroupMinSize(CRAZPBaseControlBar* pBar)
{
    CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pBar);
    CRAZPBarContainerManager* pTree = pSlider != NULL ? pSlider->GetContainerManager() : NULL;
    // Bars that are not a group's edge slider, and groups in auto-hide mode, need no room kept for
    // them, so they count as zero.
    if (pTree == NULL || !pSlider->IsDefault() || pSlider->IsAutoHideMode())
        return CSize(0, 0);
    CSize size;
    pTree->GetMinSize(size);
    // The slider adds its thickness across its side only. A left group with a tree minimum of 100
    // x 80 and a 4 pixel slider needs 104 x 80; the same group at the top needs 100 x 84.
    if (pSlider->GetCurrentAlignment() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
        size.cx += pSlider->GetThickness();
    else
        size.cy += pSlider->GetThickness();
    return size;
}

// For each bar of the list, the room the groups after it need at least:
// widths of those on the left and right added up, with the widest minimum
// of those at the top and bottom (they span what the side groups leave);
// heights the other way round.
template <class TakesPart>
static void RoomKeptForGroups(const CObList& lstBars, TakesPart takesPart, std::vector<CSize>& kept)
{
    std::vector<CSize> mins;
    std::vector<BOOL> sides;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)lstBars.GetNext(pos);
        mins.push_back(takesPart(pBar) ? GroupMinSize(pBar) : CSize(0, 0));
        sides.push_back((pBar->GetCurrentAlignment() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0);
    }
    kept.assign(mins.size(), CSize(0, 0));
    int nSideWidths = 0, nEdgeHeights = 0, nWidestEdge = 0, nHighestSide = 0;
    // Runs from the last bar to the first, gathering what the later groups need. Take left (100,
    // 50), right (120, 60) and bottom (200, 40) in list order. The bottom group keeps (0, 0) for
    // others, the right one (0 + 200, 40 + 0) = (200, 40), and the left one (120 + 200, 40 + 60) =
    // (320, 100).
    for (size_t i = mins.size(); i-- > 0;)
    {
        // Stored before the bar's own minimum is added, so the entry covers only the bars after
        // it.
        kept[i] = CSize(nSideWidths + nWidestEdge, nEdgeHeights + nHighestSide);
        if (sides[i])
        {
            nSideWidths += mins[i].cx;
            nHighestSide = std::max<int>(nHighestSide, mins[i].cy);
        }
        else
        {
            nEdgeHeights += mins[i].cy;
            nWidestEdge = std::max<int>(nWidestEdge, mins[i].cx);
        }
    }
}

// Gives each bar that takes part a strip of the free rectangle along its side, in list order, and
// moves the windows in one batch. In an 800 x 600 area a 30 high top bar leaves (0, 30)-(800,
// 600), and a 200 wide left pane after it leaves (200, 30)-(800, 600). Does nothing while layouts
// are off, while a pass is already running, or without a frame window.
void CRAZPDockManager::LayoutBars(HDWP hdwp)
{
    if (s_bLayoutDisabled || m_bLayoutRunning || m_pParentWnd == NULL ||
        m_pParentWnd->GetSafeHwnd() == NULL)
        return;
    CRect rectArea;
    // Bounds set for the dock bars take the place of the frame's whole client area unless they are
    // empty.
    if (!m_rectDockBarBounds.IsRectEmpty())
        rectArea = m_rectDockBarBounds;
    else
        m_pParentWnd->GetClientRect(rectArea);
    // Set before the early return below, so a frame with no bars, or a minimized one, has its full
    // area as the client area bounds.
    m_rectClientAreaBounds = rectArea;

    CFrameWnd* pTop = RAZPGetTopLevelFrame(m_pParentWnd);
    if (!m_bEnableAdjustLayout || m_lstControlBars.IsEmpty() || (pTop != NULL && pTop->IsIconic()))
        return;
    // Only the size is compared, so an area that moved without changing size does not lead to the
    // full repaint.
    const BOOL bAreaResized = rectArea.Size() != m_sizeLaidOut;
    m_sizeLaidOut = rectArea.Size();

    const CRect rectOldOuter = m_rectOuterEdgeBounds;
    m_rectOuterEdgeBounds.SetRectEmpty();
    m_bLayoutRunning = TRUE;
    BOOL bOwnBatch = FALSE;
    // A batch handed in stays the caller's to end; bOwnBatch marks the one opened here. If the
    // system cannot open a batch, the flag stays FALSE and this method ends none.
    if (hdwp == NULL && !m_bIsPrintPreviewMode)
    {
        hdwp = ::BeginDeferWindowPos((int)m_lstControlBars.GetCount());
        bOwnBatch = hdwp != NULL;
    }

    // The moves of a batch after a resize draw nothing (see EndBarsBatch).
    const UINT nOldMoveFlags = CRAZPBaseControlBar::s_nDeferredMoveFlags;
    // The flags are shared by all bars, so each way out from here on must put nOldMoveFlags back,
    // or later moves would go undrawn too. A layout being applied leaves them alone, since
    // EndBarsBatch turns off the whole frame's redraw instead.
    if (bOwnBatch && bAreaResized && !m_bApplyingLayout)
        CRAZPBaseControlBar::s_nDeferredMoveFlags |= SWP_NOREDRAW;

    CRect rectRemaining = rectArea;
    // The free rectangle is kept in screen coordinates, to match the bars' window rectangles, and
    // is turned back to client coordinates after the loop.
    m_pParentWnd->ClientToScreen(rectRemaining);

    // The bars as the layout starts, each found again by its window: a
    // bar's measure runs hooks, whose handlers may close other bars of the
    // list (or take them out of it).
    std::vector<HWND> bars;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        bars.push_back(((CRAZPBaseControlBar*)m_lstControlBars.GetNext(pos))->GetSafeHwnd());
    // The outer edge is where the bars after the last dock bar of the list
    // (but the first) begin, or the end of the list.
    size_t nBoundary = bars.size() - 1;
    {
        // Walks back from the tail and stops before the head, which is not tested. For four dock
        // bars followed by one pane nBar starts at 5, the pane is 4 and the last dock bar is 3, so
        // the outer edge is taken after bar 3 and still includes the pane's room.
        size_t nBar = bars.size();
        for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != NULL && --nBar > 0;)
            if (m_lstControlBars.GetPrev(pos)->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
            {
                nBoundary = nBar;
                break;
            }
    }

    const BOOL bInPlace = IsOleInPlaceActive();
    // Decides whether a bar gets room in this pass. It is asked for the kept room and again in the
    // loop, because a hook may have changed a bar's state in between.
    auto takesPart = [&](CRAZPBaseControlBar* pBar) {
        BOOL bTakesPart = (pBar->GetStyle() & WS_VISIBLE) != 0;
        // A pane in a container tree is placed by its group's slider.
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
        if (pPane != NULL && pPane->m_hDefaultSlider != NULL && ::IsWindow(pPane->m_hDefaultSlider))
            bTakesPart = FALSE;
        else if (!bTakesPart)
        {
            // A hidden bar of these kinds gives up its room. A hidden dock bar is still laid out,
            // except in print preview, with an object active in place or with all bars hidden.
            // Hidden bars of other kinds keep their room.
            if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)) ||
                DYNAMIC_DOWNCAST(CRAZPSlider, pBar) != NULL)
                bTakesPart = FALSE;
            else if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
                bTakesPart = !m_bIsPrintPreviewMode && !bInPlace && !m_bAllHidden;
            else
                bTakesPart = TRUE;
        }
        return bTakesPart;
    };
    // A layout being applied into a frame that holds every group's minimum
    // size gives no group so much room that the groups after it get less
    // than their minimum (a frame too small for them all squeezes the last
    // groups, as a frame the user shrinks does). The room each one keeps for
    // those after it:
    std::vector<CSize> kept;
    // One entry is made per bar of the list, in the same order as the handles above, so kept[nBar]
    // belongs to bars[nBar].
    RoomKeptForGroups(m_lstControlBars, takesPart, kept);
    for (size_t nBar = 0; nBar < bars.size(); nBar++)
    {
        CRAZPBaseControlBar* pBar =
            (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(bars[nBar], RUNTIME_CLASS(CRAZPBaseControlBar));
        // A live window is not enough: a hook of an earlier bar may have taken this one out of the
        // list without destroying it.
        if (pBar != NULL && m_lstControlBars.Find(pBar) != NULL && takesPart(pBar))
        {
            CRect rectBar;
            pBar->GetWindowRect(rectBar);
            // A bar's measure may lay out its contents, whose hooks may close
            // the bar, or the frame and this manager with it.
            CSize size;
            // Two guards because two losses differ: guardBar also watches the bar, for calls after
            // which the bar is still needed, while guardFrame tells whether this manager may be
            // touched at all.
            CRAZPSenderGuard guardFrame(m_pParentWnd), guardBar(m_pParentWnd);
            // A pass a hook ended ends its batch, and leaves the manager
            // untouched when the frame went.
            auto endPass = [&] {
                // The move flags are static and the batch is a local, so both can be put right
                // even when the manager is gone. Only m_bLayoutRunning needs the frame to have
                // lived.
                CRAZPBaseControlBar::s_nDeferredMoveFlags = nOldMoveFlags;
                if (bOwnBatch)
                    ::EndDeferWindowPos(hdwp);
                if (guardFrame.Lived())
                    m_bLayoutRunning = FALSE;
            };
            if (!RAZPNotify(guardBar.Watch(pBar), [&] { size = pBar->CalcFixedSize(FALSE, pBar->IsHorizontal()); }))
            {
                endPass();
                return;
            }
            // Read before the slider moves, since a slider can be closed by its move and the
            // switch below still needs the side.
            const DWORD dwAlignment = pBar->GetCurrentAlignment();
            BOOL bRoomGiven = FALSE;
            if (m_bApplyingLayout && DYNAMIC_DOWNCAST(CRAZPSlider, pBar) != NULL)
            {
                // The room left holds this group's minimum and those after
                // it: the group takes no more than leaves them theirs.
                const CSize sizeMin = GroupMinSize(pBar), sizeAsked = size;
                if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
                {
                    // With 500 pixels left, 320 kept for later groups and a minimum of 104, the
                    // test 500 >= 424 holds and a wish of 300 is cut to 500 - 320 = 180. With only
                    // 400 left the test fails, the group keeps its wish and the later groups are
                    // squeezed.
                    if (rectRemaining.Width() >= kept[nBar].cx + sizeMin.cx)
                        size.cx = std::min<int>(size.cx, rectRemaining.Width() - kept[nBar].cx);
                }
                else if (rectRemaining.Height() >= kept[nBar].cy + sizeMin.cy)
                    size.cy = std::min<int>(size.cy, rectRemaining.Height() - kept[nBar].cy);
                // Tells the slider below that its size was cut by the layout and is not the one it
                // asked for.
                bRoomGiven = size != sizeAsked;
            }
            rectBar = RAZPWithThickness(rectBar, size, dwAlignment);
            rectBar = RAZPPlaceAgainstSide(rectRemaining, rectBar, dwAlignment, pBar->IsResizable());

            CRect rectParent = rectBar;
            // Window moves are relative to the parent, while rectBar stays in screen coordinates
            // for the sums on the free rectangle.
            if (pBar->GetParent() != NULL)
                pBar->GetParent()->ScreenToClient(rectParent);
            if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
            {
                CRAZPDockBar* pDockBar = (CRAZPDockBar*)pBar;
                const int nLength = pDockBar->IsHorizontal() ? rectBar.Width() : rectBar.Height();
                // Rows are not fitted to a dock bar without length, which would leave their bars
                // no room at all.
                if (nLength > 0)
                {
                    // Its bars are its children and move with it: the
                    // coming size is laid out at the present origin, or a
                    // dock bar whose start moves would move them once more.
                    CRect rectNow;
                    pDockBar->GetWindowRect(rectNow);
                    CRect rectNewClient(rectNow.TopLeft(), rectBar.Size());
                    pDockBar->ScreenToClient(rectNewClient);
                    // Its bars' stretch hooks may close the dock bar, or the
                    // frame and this manager with it.
                    if (!RAZPNotify(guardBar, [&] { pDockBar->AdjustRowsToRect(rectNewClient); }))
                    {
                        endPass();
                        return;
                    }
                }
            }
            if (CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pBar))
            {
                // The group's panes' hooks may close them, the slider with
                // the last, or the frame and this manager with it.
                CRAZPSlider::s_bRoomGivenByLayout = bRoomGiven;
                // Only the frame is guarded: a slider that closes during its move does not end the
                // pass, since pBar is not used again in this turn.
                const BOOL bFrameLived = RAZPNotify(guardFrame, [&] { hdwp = pSlider->MoveSlider(rectParent, hdwp); });
                // Reset at once, so that slider moves outside this call do not take the flag for
                // their own.
                CRAZPSlider::s_bRoomGivenByLayout = FALSE;
                if (!bFrameLived)
                {
                    endPass();
                    return;
                }
            }
            else
                hdwp = pBar->SetWindowPosDeferred(NULL, rectParent.left, rectParent.top, rectParent.Width(),
                                                  rectParent.Height(), SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
            // The free rectangle gives up the strip just taken, by moving its edge to the bar's
            // inner edge. The next bar is placed against that new edge.
            switch (dwAlignment)
            {
            case CBRS_ALIGN_TOP:
                rectRemaining.top = rectBar.bottom;
                break;
            case CBRS_ALIGN_BOTTOM:
                rectRemaining.bottom = rectBar.top;
                break;
            case CBRS_ALIGN_LEFT:
                rectRemaining.left = rectBar.right;
                break;
            default:
                rectRemaining.right = rectBar.left;
                break;
            }
        }
        // Stands outside the test for taking part, so the outer edge is recorded even when the
        // boundary bar is hidden or gone.
        if (nBar == nBoundary)
            m_rectOuterEdgeBounds = rectRemaining;
    }

    m_rectClientAreaBounds = rectRemaining;
    // An empty outer rectangle, or an object active in place, makes the outer edge the same as the
    // inner one.
    if (m_rectOuterEdgeBounds.IsRectEmpty() || bInPlace)
        m_rectOuterEdgeBounds = rectRemaining;
    m_pParentWnd->ScreenToClient(m_rectClientAreaBounds);
    m_pParentWnd->ScreenToClient(m_rectOuterEdgeBounds);
    // Auto-hidden panes slide out from the outer edge, so open ones are hidden and the hidden ones
    // aligned anew only when that edge has changed.
    if (rectOldOuter != m_rectOuterEdgeBounds)
    {
        HideAutoHidePanes(NULL, TRUE);
        AlignHiddenAutoHidePanes();
    }
    CalcAutoHideCornerOffsets();

    // Restored before the batch ends, since the flags were needed only while the moves were being
    // collected.
    CRAZPBaseControlBar::s_nDeferredMoveFlags = nOldMoveFlags;
    if (bOwnBatch)
        EndBarsBatch(hdwp, bAreaResized);
    // The frame's layout may close it, and this manager with it.
    CRAZPSenderGuard guard(m_pParentWnd);
    // m_bLayoutRunning is still set here, so a frame layout that calls back into LayoutBars
    // returns at once and does not recurse.
    if (bInPlace && !RAZPNotify(guard, [&] { m_pParentWnd->RecalcLayout(TRUE); }))
        return;
    m_bLayoutRunning = FALSE;
}

// While a loaded layout is applied, the frame's redraw is off for the
// batch: each move of a shown child makes the system work out the visible
// areas of the windows beside it again, which for hundreds of panes and
// sliders took seconds; under a hidden frame none of that is done
// (SetDockState paints the frame over at its end). A maximized or minimized
// frame keeps its redraw: the system's record of its state does not come
// through the style flip whole.
// After the frame was resized (every tree is laid out anew, nearly every
// pane and slider paints again) the batch's moves draw nothing
// (SWP_NOREDRAW) and the frame's client area, with all in it, is painted
// over once; its border is not, the frame's own size change paints it.
void CRAZPDockManager::EndBarsBatch(HDWP hdwp, BOOL bAreaResized)
{
    if (m_bApplyingLayout)
    {
        // The frame's handler of the redraw switch may close it, and this
        // manager with it.
        CRAZPSenderGuard guard(m_pParentWnd);
        // The batch is ended on both paths, even when the frame closes during the switch, since an
        // open batch holds system resources. Redraw comes back on only if it was really turned off
        // here.
        BOOL bRedrawOff = FALSE;
        if (!RAZPNotify(guard, [&] { bRedrawOff = TurnSiteRedrawOff(); }))
        {
            ::EndDeferWindowPos(hdwp);
            return;
        }
        ::EndDeferWindowPos(hdwp);
        RestoreSiteRedraw(bRedrawOff);
        return;
    }
    // The handle and style are read into locals before the batch ends, and the code after it uses
    // nothing but locals, so it does not depend on this object while the windows move.
    const HWND hwndSite = m_pParentWnd != NULL ? m_pParentWnd->GetSafeHwnd() : NULL;
    const DWORD dwStyle = hwndSite != NULL ? (DWORD)::GetWindowLong(hwndSite, GWL_STYLE) : 0;
    ::EndDeferWindowPos(hdwp);
    if (bAreaResized && (dwStyle & WS_VISIBLE) != 0)
    {
        // The client rectangle limits the repaint to the inside of the frame; RDW_ALLCHILDREN
        // takes the bars and their contents along.
        CRect rectClient;
        ::GetClientRect(hwndSite, rectClient);
        ::RedrawWindow(hwndSite, rectClient, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

BOOL CRAZPDockManager::TurnSiteRedrawOff()
{
    const HWND hwndSite = m_pParentWnd != NULL ? m_pParentWnd->GetSafeHwnd() : NULL;
    const DWORD dwStyle = hwndSite != NULL ? (DWORD)::GetWindowLong(hwndSite, GWL_STYLE) : 0;
    // Passes only a frame that is visible and neither maximized nor minimized: a maximized one
    // keeps WS_MAXIMIZE under the mask and differs from WS_VISIBLE. A hidden frame is refused too,
    // because turning its redraw back on would make it visible.
    if ((dwStyle & (WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE)) != WS_VISIBLE)
        return FALSE;
    // FALSE as well when the frame's handler closed it.
    CRAZPSenderGuard guard(m_pParentWnd);
    return RAZPSendNotice(guard, hwndSite, WM_SETREDRAW, FALSE, 0);
}

BOOL CRAZPDockManager::RestoreSiteRedraw(BOOL bTurnedOff)
{
    // Expects the result of TurnSiteRedrawOff, so a frame whose redraw was left alone is not sent
    // the message. FALSE means the frame went away while handling it.
    if (!bTurnedOff || m_pParentWnd == NULL || m_pParentWnd->GetSafeHwnd() == NULL)
        return TRUE;
    CRAZPSenderGuard guard(m_pParentWnd);
    return RAZPSendNotice(guard, m_pParentWnd->GetSafeHwnd(), WM_SETREDRAW, TRUE, 0);
}

// Each floating frame is listed once; a frame already there gives FALSE.
BOOL CRAZPDockManager::AddMiniFrame(CRAZPMiniFrameWnd* pWnd)
{
    if (m_lstMiniFrames.Find(pWnd) != NULL)
        return FALSE;
    m_lstMiniFrames.AddTail(pWnd);
    return TRUE;
}

BOOL CRAZPDockManager::RemoveMiniFrame(CRAZPMiniFrameWnd* pWnd)
{
    // Done before the search, so the frame remembered for a hover is forgotten even if it is not
    // in the list. OnMoveMiniFrame would otherwise go on comparing against a frame that has left.
    if (m_pLastMultiMiniFrame == pWnd)
        m_pLastMultiMiniFrame = NULL;
    POSITION pos = m_lstMiniFrames.Find(pWnd);
    if (pos == NULL)
        return FALSE;
    m_lstMiniFrames.RemoveAt(pos);
    return TRUE;
}

CRAZPBaseControlBar* CRAZPDockManager::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                          BOOL bExactBar, CRuntimeClass* pRTCBarType,
                                                          BOOL bCheckVisibility,
                                                          const CRAZPBaseControlBar* pBarToIgnore) const
{
    // Over a side marker of smart docking no bar is the target.
    if (m_pSDManager != NULL && m_pSDManager->GetHighlightedMarkerNo() >= RAZP_SDM_LEFT &&
        m_pSDManager->GetHighlightedMarkerNo() <= RAZP_SDM_BOTTOM)
        return NULL;
    // On a marker of the central group the pane the group stands over is the
    // target, whatever lies under the marker; over the docking area none.
    if (m_pSDManager != NULL && m_pSDManager->IsOnCentralGroup())
    {
        // The marker's pane still has to pass the caller's conditions. If it fails one, the answer
        // is NULL, with no search for what lies under the marker.
        CRAZPBaseControlBar* pTarget = m_pSDManager->GetCentralGroupTarget();
        if (pTarget == NULL || pTarget == pBarToIgnore || (pRTCBarType != NULL && !pTarget->IsKindOf(pRTCBarType)) ||
            (bCheckVisibility && !pTarget->IsVisible()))
            return NULL;
        return pTarget;
    }
    // The ignored bar's own floating frame is left out too. During a drag that frame lies under
    // the cursor and would hide every other target.
    CRAZPMiniFrameWnd* pIgnoreFrame =
        pBarToIgnore != NULL ? pBarToIgnore->GetParentMiniFrame(TRUE) : NULL;
    CRAZPMiniFrameWnd* pFrame = MiniFrameFromPoint(point, pIgnoreFrame, FALSE);
    if (pFrame != NULL)
    {
        CRAZPBaseControlBar* pBar = pFrame->BarFromPoint(point, nSensitivity, bCheckVisibility);
        if (pBar != NULL && pBar != pBarToIgnore && (pRTCBarType == NULL || pBar->IsKindOf(pRTCBarType)))
            return pBar;
    }
    // The first bar in list order that contains the point is returned. A dock bar is returned as
    // itself, not as the bar inside it.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)m_lstControlBars.GetNext(pos);
        if (pRTCBarType != NULL && !pBar->IsKindOf(pRTCBarType))
            continue;
        if ((bCheckVisibility && !pBar->IsVisible()) || pBar == pBarToIgnore ||
            pBar->GetSafeHwnd() == NULL)
            continue;
        CRect rect;
        pBar->GetWindowRect(rect);
        // The tolerance applies only when an exact hit is not asked for: with a sensitivity of 15,
        // a bar from x = 100 to 200 then answers from 85 to 215.
        if (!bExactBar)
            rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(point))
            return pBar;
    }
    return NULL;
}

CRAZPBaseControlBar* CRAZPDockManager::ControlBarFromPointEx(CPoint point, int nSensitivity,
                                                            DWORD& dwAlignment,
                                                            CRuntimeClass* pRTCBarType,
                                                            const CRAZPBaseControlBar* pBarToIgnore)
{
    dwAlignment = 0;
    // The search runs without the type, and the type is checked on its result. A bar of another
    // type under the point therefore gives NULL and does not let the search go on to a bar listed
    // after it.
    CRAZPBaseControlBar* pBar = ControlBarFromPoint(point, nSensitivity, TRUE, NULL, FALSE, pBarToIgnore);
    if (pBar == NULL || (pRTCBarType != NULL && !pBar->IsKindOf(pRTCBarType)))
        return NULL;
    if (!g_razpGlobalUtils.CheckAlignment(point, pBar, nSensitivity, this, FALSE, dwAlignment,
                                          CBRS_ALIGN_ANY, NULL))
        return NULL;
    return pBar;
}

CRAZPMiniFrameWnd* CRAZPDockManager::MiniFrameFromPoint(CPoint point,
                                                        CRAZPMiniFrameWnd* pFrameToIgnore,
                                                        BOOL bMultiOnly) const
{
    // On a marker of the central group only the frame of the group's pane
    // lies under the cursor.
    if (m_pSDManager != NULL && m_pSDManager->IsOnCentralGroup())
    {
        CRAZPBaseControlBar* pTarget = m_pSDManager->GetCentralGroupTarget();
        CRAZPMiniFrameWnd* pFrame = pTarget != NULL ? pTarget->GetParentMiniFrame(TRUE) : NULL;
        if (pFrame == NULL || pFrame == pFrameToIgnore || !pFrame->IsWindowVisible() ||
            (bMultiOnly && DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pFrame) == NULL))
            return NULL;
        return pFrame;
    }
    // The first visible frame that contains the point wins. For overlapping frames that is the
    // upper one only if the list is in z-order, which SortMiniFramesByZOrder sets up.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pFrame = (CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos);
        if (pFrame == pFrameToIgnore || !pFrame->IsWindowVisible())
            continue;
        if (bMultiOnly && DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pFrame) == NULL)
            continue;
        CRect rect;
        pFrame->GetWindowRect(rect);
        if (rect.PtInRect(point))
            return pFrame;
    }
    return NULL;
}

// Returns 0 for no docking, 2 for a side of the frame and 3 for the caption of a frame holding a
// single pane; over a docking pane the result is normally the pane's own hit test. *ppTarget is
// set to NULL first and stays NULL for a frame side, so a caller has to look at the number as well
// as the target.
int CRAZPDockManager::FindDockTargetFromPoint(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                                              CRAZPBaseControlBar** ppTarget,
                                              const CRAZPBaseControlBar* pBarToIgnore,
                                              CRAZPBaseControlBar* pDraggedBar)
{
    if (ppTarget != NULL)
        *ppTarget = NULL;
    // A docking pane under the point decides by its own zones.
    CRAZPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(
        CRAZPDockingControlBar, ControlBarFromPoint(point, nSensitivity, TRUE, RUNTIME_CLASS(CRAZPDockingControlBar),
                                                    TRUE, pBarToIgnore));
    if (pTarget == NULL)
    {
        // Over the caption of another multi-pane frame holding one pane:
        // that pane takes the dragged one as a tab.
        CRAZPMiniFrameWnd* pMulti = MiniFrameFromPoint(point, NULL, TRUE);
        // The dragged bar's own frame must not count as another frame, or a bar could become a tab
        // of itself.
        CRAZPMiniFrameWnd* pOwnFrame =
            pDraggedBar != NULL && pDraggedBar->GetSafeHwnd() != NULL ? pDraggedBar->GetParentMiniFrame(TRUE) : NULL;
        if (pMulti != NULL && pMulti != pOwnFrame && pMulti->GetControlBarCount() == 1 &&
            pMulti->HitTestCaption(point, TRUE) == HTCAPTION)
        {
            CRAZPDockingControlBar* pSingle =
                DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pMulti->GetSingleVisibleBar());
            if (pSingle != NULL && pSingle != pBarToIgnore)
            {
                if (ppTarget != NULL)
                    *ppTarget = pSingle;
                return 3;
            }
        }
    }
    if (pTarget != NULL)
    {
        // A floating pane is a target only when both it and the dragged bar allow multi-pane
        // floating. A docked pane needs no such style.
        const BOOL bBothMulti = pDraggedBar != NULL && (pTarget->GetBarStyle() & CBRS_FLOAT_MULTI) != 0 &&
                                (pDraggedBar->GetBarStyle() & CBRS_FLOAT_MULTI) != 0;
        if (!pTarget->IsFloating() || bBothMulti)
        {
            if (ppTarget != NULL)
                *ppTarget = pTarget;
            // The side of the docked pane is not enabled for the dragged bar, so nothing is
            // offered although *ppTarget already names the pane.
            if (!pTarget->IsFloating() && (pTarget->GetCurrentAlignment() & dwEnabledAlignment) == 0)
                return 0;
            return pTarget->HitTestForDocking(point, nSensitivity);
        }
    }
    DWORD dwAlignment = 0;
    BOOL bOuterEdge = FALSE;
    if (HitTestDockSite(point, dwAlignment, bOuterEdge) && (dwAlignment & dwEnabledAlignment) != 0)
        return 2;
    return 0;
}

// Tests the outer edge first, then the inner one, so where the two coincide the outer edge wins.
// Both rectangles are stored in client coordinates by LayoutBars and are converted in copies,
// since the point is on the screen.
BOOL CRAZPDockManager::HitTestDockSite(CPoint point, DWORD& dwAlignment, BOOL& bOuterEdge)
{
    dwAlignment = 0;
    if (m_pParentWnd == NULL || m_pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    CRect rectOuter = m_rectOuterEdgeBounds;
    m_pParentWnd->ClientToScreen(rectOuter);
    if (g_razpGlobalUtils.CheckAlignment(point, NULL, s_nDockSensitivity, this, TRUE, dwAlignment,
                                         m_dwEnabledDockBars, rectOuter))
    {
        bOuterEdge = TRUE;
        return TRUE;
    }
    bOuterEdge = FALSE;
    CRect rectInner = m_rectClientAreaBounds;
    m_pParentWnd->ClientToScreen(rectInner);
    return g_razpGlobalUtils.CheckAlignment(point, NULL, s_nDockSensitivity, this, FALSE, dwAlignment,
                                            m_dwEnabledDockBars, rectInner);
}

// Computes the rectangle to preview for a drag. Another multi-pane frame under the point is asked
// first, then a docked pane through its slider, and last the sides of the frame. An empty
// rectResult means that no docking is offered, as it is while Ctrl is held down.
void CRAZPDockManager::CalcExpectedDockedRect(CWnd* pDraggedWnd, CPoint point, CRect& rectResult, BOOL& bDrawTab,
                                              CRAZPDockingControlBar** ppTarget)
{
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTarget != NULL)
        *ppTarget = NULL;
    if (pDraggedWnd == NULL || RAZPIsCtrlDown())
        return;
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pDraggedWnd);
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(
        CRAZPBaseControlBar, pMiniFrame != NULL ? pMiniFrame->GetControlBar() : (CWnd*)pDraggedWnd);

    // Another multi-pane frame under the point places the dragged window
    // in its own tree.
    CRAZPMiniFrameWnd* pMulti = MiniFrameFromPoint(point, pMiniFrame, TRUE);
    if (pMulti != NULL)
    {
        CRAZPBaseControlBar* pTarget = NULL;
        pMulti->CalcExpectedDockedRect(pDraggedWnd, point, rectResult, bDrawTab, &pTarget);
        if (!rectResult.IsRectEmpty())
        {
            if (ppTarget != NULL)
                *ppTarget = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTarget);
            return;
        }
        // The other frame gave no rectangle, so a tab flag it may have set must not carry over to
        // the tests that follow.
        bDrawTab = FALSE;
    }

    // A docking pane of a container tree under the point; while smart
    // docking runs the dragged frame's bar is not one.
    const CRAZPBaseControlBar* pIgnored = pMiniFrame != NULL && IsSmartDockingStarted() ? pBar : NULL;
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(
        CRAZPDockingControlBar, ControlBarFromPoint(point, s_nDockSensitivity, TRUE, NULL, TRUE, pIgnored));
    // A pane without a container tree is not handled here; the code falls through to the frame's
    // sides.
    CRAZPSlider* pSlider = pPane != NULL ? pPane->GetDefaultSlider() : NULL;
    if (pSlider != NULL && pSlider->GetContainerManager() != NULL)
    {
        if (pMiniFrame != NULL && !pPane->CanAcceptMiniFrame(pMiniFrame))
            return;
        CRAZPDockingControlBar* pTarget = NULL;
        pSlider->CalcExpectedDockedRect(pDraggedWnd, point, rectResult, bDrawTab, pTarget);
        if (ppTarget != NULL)
            *ppTarget = pTarget;
        return;
    }

    // A side of the frame that the dragged bar enables.
    DWORD dwAlignment = 0;
    BOOL bOuterEdge = FALSE;
    if (pBar == NULL || !HitTestDockSite(point, dwAlignment, bOuterEdge) ||
        (pBar->GetEnabledAlignment() & dwAlignment) == 0)
        return;
    // Starts from the whole free area and cuts it to a strip as deep as the dragged window. In an
    // area from x = 0 to 800, a window 250 wide docked at the left gives 0 to 250 over the full
    // height.
    CRect rectArea = bOuterEdge ? m_rectOuterEdgeBounds : m_rectClientAreaBounds;
    CRect rectWnd;
    pDraggedWnd->GetWindowRect(rectWnd);
    // The side is found on the screen; a mirrored frame has its client
    // left on the screen's right.
    DWORD dwClientSide = dwAlignment;
    if (m_pParentWnd != NULL && (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
    {
        if (dwAlignment == CBRS_ALIGN_LEFT)
            dwClientSide = CBRS_ALIGN_RIGHT;
        else if (dwAlignment == CBRS_ALIGN_RIGHT)
            dwClientSide = CBRS_ALIGN_LEFT;
    }
    switch (dwClientSide)
    {
    case CBRS_ALIGN_LEFT:
        rectArea.right = rectArea.left + rectWnd.Width();
        break;
    case CBRS_ALIGN_RIGHT:
        rectArea.left = rectArea.right - rectWnd.Width();
        break;
    case CBRS_ALIGN_TOP:
        rectArea.bottom = rectArea.top + rectWnd.Height();
        break;
    default:
        rectArea.top = rectArea.bottom - rectWnd.Height();
        break;
    }
    // Gets the screen side, not dwClientSide: ClampDockedSize swaps left and right for a mirrored
    // frame itself, and a second swap would cut the strip on the wrong side.
    ClampDockedSize(rectArea, dwAlignment);
    if (m_pParentWnd != NULL)
        m_pParentWnd->ClientToScreen(rectArea);
    rectResult = rectArea;
}

// Limits a docked rectangle to a percentage of the free client area, measured across its side. The
// edge at the frame stays put and the inner edge moves. TRUE means the limit was reached, also
// when the size equals it and nothing changes.
BOOL CRAZPDockManager::ClampDockedSize(CRect& rect, DWORD dwAlignment) const
{
    const int nPercent = g_razpGlobalData.nDockedBarMaxSizePercent;
    if (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
    {
        // Whole-number arithmetic rounds down: 50 percent of a height of 605 is 302.
        const int nLimit = m_rectClientAreaBounds.Height() * nPercent / 100;
        if (rect.Height() >= nLimit)
        {
            if (dwAlignment & CBRS_ALIGN_TOP)
                rect.bottom = rect.top + nLimit;
            else
                rect.top = rect.bottom - nLimit;
            return TRUE;
        }
        return FALSE;
    }
    const int nLimit = m_rectClientAreaBounds.Width() * nPercent / 100;
    if (rect.Width() >= nLimit)
    {
        // A mirrored frame has the screen's left side at its client right.
        BOOL bCutRight = (dwAlignment & CBRS_ALIGN_LEFT) != 0;
        if (m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL &&
            (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            bCutRight = !bCutRight;
        if (bCutRight)
            rect.right = rect.left + nLimit;
        else
            rect.left = rect.right - nLimit;
        return TRUE;
    }
    return FALSE;
}

// Runs while a floating frame is dragged. It keeps the frame on the work area, merges it into
// another multi-pane frame or docks its bar once the hover delay is over. Holding Ctrl leaves the
// frame floating. TRUE is returned while nothing is decided yet.
BOOL CRAZPDockManager::OnMoveMiniFrame(CWnd* pFrame)
{
    if (RAZPIsCtrlDown())
        return TRUE;
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pFrame);
    if (pMiniFrame == NULL)
        return TRUE;
    const BOOL bSmartDocking = IsSmartDockingStarted();

    // Keep the frame on the work area.
    CRect rectFrame;
    pMiniFrame->GetWindowRect(rectFrame);
    const int nCaption = pMiniFrame->GetCaptionHeight();
    // The same margin of one caption height is passed for all four sides.
    CRect rectMargins(nCaption, nCaption, nCaption, nCaption);
    CRect rectFitted = rectFrame;
    g_razpGlobalUtils.AdjustRectToWorkArea(rectFitted, rectMargins);
    if (rectFitted != rectFrame)
        pMiniFrame->SetWindowPos(NULL, rectFitted.left, rectFitted.top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // A frame without a bar, or a multi-pane bar while no smart docking
    // runs, resting over another multi-pane frame for the hover delay
    // merges into it; the dragged frame is gone then.
    CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pMiniFrame->GetControlBar());
    if (pBar == NULL || (!bSmartDocking && pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)) &&
                         (pBar->GetBarStyle() & CBRS_FLOAT_MULTI) != 0))
    {
        CPoint ptCursor;
        RAZPGetDragCursorPos(&ptCursor);
        CRAZPMiniFrameWnd* pOther = MiniFrameFromPoint(ptCursor, pMiniFrame, TRUE);
        if (pOther == NULL)
            m_pLastMultiMiniFrame = NULL;
        else
        {
            // A frame not remembered yet starts its own hover.
            if (pOther != m_pLastMultiMiniFrame)
            {
                // First sight of this frame: remember it, start the clock and wait. The elapsed
                // time is looked at only when this method runs again, so a timer is started on the
                // dragged frame as well.
                m_pLastMultiMiniFrame = pOther;
                m_clkLastTime = clock();
                pMiniFrame->StartMoveCheckTimer(s_nPaneHoverDelay);
                return TRUE;
            }
            // With a delay of 220 the merge waits up to and including 220 ms after the first
            // sight, and happens at the first call later than that.
            if ((clock() - m_clkLastTime) * 1000 / CLOCKS_PER_SEC <= s_nPaneHoverDelay)
                return TRUE;
            // The hover state is cleared before the merge, because the dragged frame does not
            // outlive it and the next drag has to start a fresh hover.
            m_pLastMultiMiniFrame = NULL;
            pMiniFrame->KillMoveCheckTimer();
            return ((CRAZPMultiMiniFrameWnd*)pOther)->DockFrame(pMiniFrame, 1);
        }
    }
    if (pBar == NULL)
        return TRUE;
    if ((pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return TRUE;

    CRAZPBaseControlBar* pTarget = NULL;
    int nDecision = pBar->FindDockTargetUnderCursor(s_nDockSensitivity, &pTarget);
    // A bar cannot dock to itself, so finding itself under the cursor counts as no decision.
    if (pTarget == pBar)
        nDecision = 0;

    // While smart docking runs the markers decide, without a hover delay.
    if (!bSmartDocking && (pTarget != NULL || nDecision == 2))
    {
        // Targets that are neither panes nor dock bars keep a delay of 0; the elapsed time is then
        // not below it and the code goes on at once.
        int nDelay = 0;
        if (pTarget == NULL || pTarget->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)))
            nDelay = s_nPaneHoverDelay;
        else if (pTarget->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
            nDelay = s_nDockBarHoverDelay;
        // A change of target, or of the decision over the same target, restarts the hover. Moving
        // within one pane from its edge to its caption therefore waits the full delay again.
        if (pTarget != m_pLastTargetBar || nDecision != m_nLastDecision)
        {
            m_clkLastTime = clock();
            m_pLastTargetBar = pTarget;
            m_nLastDecision = nDecision;
            pMiniFrame->StartMoveCheckTimer(nDelay);
        }
        if ((clock() - m_clkLastTime) * 1000 / CLOCKS_PER_SEC < nDelay)
            return TRUE;
    }

    // The drag is about to be carried out, so everything remembered about the hover is dropped
    // first.
    m_pLastTargetBar = NULL;
    m_pLastMultiMiniFrame = NULL;
    m_nLastDecision = 0;
    m_clkLastTime = 0;
    pMiniFrame->KillMoveCheckTimer();

    if (nDecision == 1 && pTarget != NULL)
    {
        pMiniFrame->DockFloatingBars(0, NULL, 1);
        // Docking runs the hooks of a derived bar, which may destroy it and
        // its frame.
        CRAZPSenderGuard guard(pBar);
        guard.Watch(pMiniFrame);
        // FALSE when the bar has docked, and also when the hook took the bar or its frame away:
        // pMiniFrame must not be used below in that case.
        if (pBar->DockByMouse(pTarget) || !guard.Lived())
            return FALSE;
    }
    else if (nDecision == 2 && !bSmartDocking)
        return pMiniFrame->DockFloatingBars(1, pTarget, TRUE);
    else if (nDecision == 3 && !bSmartDocking)
    {
        // Over a pane's caption or tab area: the floating bar becomes its tab.
        const BOOL bResult = pMiniFrame->DockFloatingBars(2, pTarget, TRUE);
        LayoutBars(NULL);
        return bResult;
    }
    // Reached without a docking decision, when a dock bar did not take the bar, and for decisions
    // 2 and 3 while smart docking runs, which leaves those to its markers.
    return pMiniFrame->DockFloatingBars(0, pTarget, TRUE);
}

void CRAZPDockManager::RefreshBarFrames()
{
    // SWP_FRAMECHANGED makes the system work out each window's border anew. Position and size are
    // left alone by SWP_NOMOVE and SWP_NOSIZE, so the -1 values passed below are ignored.
    const UINT nFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        ((CRAZPBaseControlBar*)m_lstControlBars.GetNext(pos))->SetWindowPosDeferred(NULL, -1, -1, -1, -1, nFlags);
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pFrame = (CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos);
        pFrame->SetWindowPos(NULL, -1, -1, -1, -1, nFlags);
        pFrame->RedrawPaneFrames();
    }
}

void CRAZPDockManager::ShowBarHidden(HWND hwnd, BOOL bShow)
{
    // The handle may belong to a window that has been destroyed since it was stored, so it is
    // turned into a live bar first and skipped if there is none.
    CRAZPBaseControlBar* pBar =
        (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(hwnd, RUNTIME_CLASS(CRAZPBaseControlBar));
    if (pBar != NULL)
        pBar->ShowControlBar(bShow, TRUE, FALSE);
}

// Hides the bars that carry CBRS_HIDE_INPLACE and later shows the same ones again. m_bAllHidden
// makes a repeated call in the same direction do nothing, so a second hide cannot overwrite the
// list needed for the restore.
BOOL CRAZPDockManager::HideOrRestoreAllBars(BOOL bShow)
{
    if (bShow && m_bAllHidden)
    {
        {
            CShowAllScope scope;
            // Bars destroyed meanwhile are skipped.
            for (POSITION pos = m_lstHiddenBars.GetHeadPosition(); pos != NULL;)
                ShowBarHidden(m_lstHiddenBars.GetNext(pos), TRUE);
        }
        m_lstHiddenBars.RemoveAll();
        m_bAllHidden = FALSE;
        LayoutBars(NULL);
    }
    else if (!bShow && !m_bAllHidden)
    {
        m_lstHiddenBars.RemoveAll();
        CObList list;
        GetControlBarsList(list, TRUE, NULL, TRUE);
        // A bar's handlers may close bars, or the frame and this manager
        // with it: each bar is found again by its window.
        CList<HWND, HWND> lstHandles;
        RAZPHandlesOf(list, lstHandles);
        CRAZPSenderGuard guard(m_pParentWnd);
        {
            CShowAllScope scope;
            for (POSITION pos = lstHandles.GetHeadPosition(); pos != NULL;)
            {
                CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(
                    lstHandles.GetNext(pos), RUNTIME_CLASS(CRAZPBaseControlBar));
                if (pBar == NULL || (pBar->GetBarStyle() & CBRS_HIDE_INPLACE) == 0)
                    continue;
                // Bars that are already hidden are not recorded, so the restore does not bring up
                // a bar the user had closed. An auto-hidden pane counts as present even while it
                // is slid in.
                if (!pBar->IsVisible() && !pBar->IsAutoHideMode())
                    continue;
                // Recorded before the hide, since the bar may be gone after its handlers have run.
                m_lstHiddenBars.AddTail(pBar->GetSafeHwnd());
                if (!RAZPNotify(guard, [&] { pBar->ShowControlBar(FALSE, TRUE, FALSE); }))
                    return FALSE;
            }
        }
        m_bAllHidden = TRUE;
        LayoutBars(NULL);
    }
    return FALSE;
}

void CRAZPDockManager::ShowOrHideMiniFrames(BOOL bShow)
{
    if (m_pParentWnd == NULL)
        return;
    if (bShow)
    {
        for (POSITION pos = m_lstHiddenMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CRAZPMiniFrameWnd* pFrame = (CRAZPMiniFrameWnd*)RAZPLiveWindowOfClass(
                m_lstHiddenMiniFrames.GetNext(pos), RUNTIME_CLASS(CRAZPMiniFrameWnd));
            // A frame whose bars have all left it while hidden stays hidden.
            if (pFrame != NULL && pFrame->GetControlBarCount() > 0)
                pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        }
        m_lstHiddenMiniFrames.RemoveAll();
        return;
    }
    // For an MDI child frame every visible floating frame is hidden; for other frames only those
    // that hold a toolbar.
    const BOOL bAll = m_pParentWnd->IsKindOf(RUNTIME_CLASS(CRAZPMDIChildWnd));
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pFrame = (CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos);
        if (pFrame->GetSafeHwnd() == NULL || !pFrame->IsWindowVisible())
            continue;
        if (!bAll && DYNAMIC_DOWNCAST(CRAZPBaseToolBar, pFrame->GetControlBar()) == NULL)
            continue;
        pFrame->ShowWindow(SW_HIDE);
        // Hiding twice without a restore in between does not list a frame twice.
        if (m_lstHiddenMiniFrames.Find(pFrame->GetSafeHwnd()) == NULL)
            m_lstHiddenMiniFrames.AddTail(pFrame->GetSafeHwnd());
    }
}

BOOL CRAZPDockManager::IsOleInPlaceActive() const
{
    // MFC hangs a notify hook on a frame that takes part in OLE in-place activation, so its
    // presence serves as the test.
    return m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL &&
           m_pParentWnd->m_pNotifyHook != NULL;
}

void CRAZPDockManager::AddHiddenBarWindow(CWnd* pBar)
{
    // Kept by window handle and listed once. FindHiddenBarByID and BuildBarsMenu turn the handles
    // back into bars and pass over those whose window has gone.
    if (pBar != NULL && m_lstMDITabbedBars.Find(pBar->GetSafeHwnd()) == NULL)
        m_lstMDITabbedBars.AddTail(pBar->GetSafeHwnd());
}

void CRAZPDockManager::RemoveHiddenBarWindow(CWnd* pBar)
{
    POSITION pos = pBar != NULL ? m_lstMDITabbedBars.Find(pBar->GetSafeHwnd()) : NULL;
    if (pos != NULL)
        m_lstMDITabbedBars.RemoveAt(pos);
}

// Entering the preview hides the visible bars that ask for it and the floating frames, and leaving
// it shows just those again. With an object active in place nothing is hidden, but the mode is
// still recorded.
void CRAZPDockManager::SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState*)
{
    if (bPreview)
    {
        if (!m_bIsPrintPreviewMode && !IsOleInPlaceActive())
        {
            m_lstHiddenForPreview.RemoveAll();
            m_lstPreviewBars.RemoveAll();
            CObList lstAll;
            lstAll.AddTail(&m_lstAutoHideBars);
            lstAll.AddTail(&m_lstControlBars);
            // A bar's handlers may close bars, or the frame and this manager
            // with it: each bar is found again by its window.
            CList<HWND, HWND> lstHandles;
            RAZPHandlesOf(lstAll, lstHandles);
            CRAZPSenderGuard guard(m_pParentWnd);
            for (POSITION pos = lstHandles.GetHeadPosition(); pos != NULL;)
            {
                CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(
                    lstHandles.GetNext(pos), RUNTIME_CLASS(CRAZPBaseControlBar));
                if (pBar == NULL)
                    continue;
                if (pBar->IsVisible() && pBar->HideInPrintPreview())
                {
                    // Bars go into both lists, floating frames only into the first. The second
                    // list is how the restore knows to call ShowControlBar for a bar and plain
                    // ShowWindow for a frame.
                    m_lstHiddenForPreview.AddTail(pBar->GetSafeHwnd());
                    m_lstPreviewBars.AddTail(pBar->GetSafeHwnd());
                    if (!RAZPNotify(guard, [&] { pBar->ShowControlBar(FALSE, TRUE, FALSE); }))
                        return;
                }
                for (POSITION posFrame = m_lstMiniFrames.GetHeadPosition(); posFrame != NULL;)
                {
                    CWnd* pFrame = (CWnd*)m_lstMiniFrames.GetNext(posFrame);
                    // The loop over frames runs again for each bar, but a frame hidden earlier
                    // fails this test, so it is not recorded a second time.
                    if (pFrame->IsWindowVisible())
                    {
                        pFrame->ShowWindow(SW_HIDE);
                        m_lstHiddenForPreview.AddTail(pFrame->GetSafeHwnd());
                    }
                }
            }
        }
    }
    else if (m_bIsPrintPreviewMode)
    {
        // Windows destroyed during the preview are skipped.
        for (POSITION pos = m_lstHiddenForPreview.GetHeadPosition(); pos != NULL;)
        {
            HWND hwnd = m_lstHiddenForPreview.GetNext(pos);
            if (m_lstPreviewBars.Find(hwnd) != NULL)
                ShowBarHidden(hwnd, TRUE);
            else if (RAZPLiveWindowOfClass(hwnd, RUNTIME_CLASS(CRAZPMiniFrameWnd)) != NULL)
                ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        }
        m_lstHiddenForPreview.RemoveAll();
        m_lstPreviewBars.RemoveAll();
    }
    // Set at the end: the hiding above tests for the old value, so entering twice does not clear
    // the lists of what was hidden.
    m_bIsPrintPreviewMode = bPreview;
}

BOOL CRAZPDockManager::SendMessageToMiniFrames(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    // A frame's handler may close frames, or the frame that holds this
    // manager: FALSE then.
    CList<HWND, HWND> lstHandles;
    // The handles are copied first because a handler may close a frame and so change
    // m_lstMiniFrames during the loop.
    RAZPHandlesOf(m_lstMiniFrames, lstHandles);
    CRAZPSenderGuard guard(m_pParentWnd);
    for (POSITION pos = lstHandles.GetHeadPosition(); pos != NULL;)
    {
        const HWND hwndFrame = lstHandles.GetNext(pos);
        if (::IsWindow(hwndFrame) && !RAZPSendNotice(guard, hwndFrame, uMessage, wParam, lParam))
            return FALSE;
    }
    return TRUE;
}

// Appends to lstBars without emptying it. The order is the frame's bars, then auto-hidden panes if
// asked for, then the floating bars. The filter wants exactly the given class, so bars of a
// derived class are left out.
void CRAZPDockManager::GetControlBarsList(CObList& lstBars, BOOL bIncludeAutoHide,
                                          CRuntimeClass* pRTCFilter, BOOL bIncludeTabs)
{
    auto add = [&](CObject* pObj) {
        if (pRTCFilter == NULL || pObj->GetRuntimeClass() == pRTCFilter)
            lstBars.AddTail(pObj);
    };
    auto addTabs = [&](CObject* pObj) {
        if (bIncludeTabs && pObj->IsKindOf(RUNTIME_CLASS(CRAZPTabbedControlBar)))
            ((CRAZPTabbedControlBar*)pObj)->GetTabbedPanes(lstBars, pRTCFilter);
    };
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
        {
            // The bars inside a dock bar come before the dock bar itself, which is added too if
            // the filter lets it through.
            const CObList& lstDocked = ((CRAZPDockBar*)pObj)->GetControlBars();
            for (POSITION posBar = lstDocked.GetHeadPosition(); posBar != NULL;)
                add(lstDocked.GetNext(posBar));
        }
        addTabs(pObj);
        add(pObj);
    }
    if (bIncludeAutoHide)
        for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstAutoHideBars.GetNext(pos));
            CRAZPDockingControlBar* pPane = pSlider != NULL ? pSlider->GetFirstBar() : NULL;
            if (pPane != NULL)
                add(pPane);
        }
    CObList lstFloating;
    // This gathers the floating bars of all frames of the program, hence the test below that the
    // bar's dock site has this manager.
    CRAZPMiniFrameWnd::GetFloatingBars(lstFloating, NULL);
    for (POSITION pos = lstFloating.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)lstFloating.GetNext(pos);
        if (g_razpGlobalUtils.GetDockManager(pBar->GetDockSite()) != this)
            continue;
        // A floating tabbed bar stands for its panes when tabs are asked for.
        if (bIncludeTabs && pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar)))
            ((CRAZPBaseTabbedBar*)pBar)->GetTabbedPanes(lstBars, pRTCFilter);
        else
            add(pBar);
    }
}

void CRAZPDockManager::AddBarsMenuItem(CMenu* pMenu, CRAZPControlBar* pBar)
{
    CString strName;
    pBar->GetBarName(strName);
    // The bar's control ID doubles as the command ID of its item. OnCmdMsg looks the command up in
    // the map filled here to find the bar again.
    pMenu->AppendMenu(MF_STRING, (UINT)pBar->GetDlgCtrlID(), strName);
    m_mapBarsMenu.SetAt((UINT)pBar->GetDlgCtrlID(), pBar);
}

BOOL CRAZPDockManager::IsInBarsMenu(CRAZPControlBar* pBar) const
{
    CRAZPControlBar* pKnown = NULL;
    return m_mapBarsMenu.Lookup((UINT)pBar->GetDlgCtrlID(), pKnown);
}

// Fills the menu in two passes over one list: toolbars first, then the other control bars. The
// pass over the others is skipped for a toolbars-only menu. Bars without a window, not meant for
// the menu or not closable are left out.
void CRAZPDockManager::BuildBarsMenu(CMenu* pMenu, BOOL bToolbarsOnly)
{
    if (pMenu == NULL || pMenu->GetSafeHmenu() == NULL)
        return;
    // The map belongs to the latest menu only; entries of an earlier one could point to bars that
    // are gone.
    m_mapBarsMenu.RemoveAll();
    CObList list;
    GetControlBarsList(list, TRUE, NULL, FALSE);
    for (int nPass = 0; nPass < 2; nPass++)
    {
        if (nPass == 1 && bToolbarsOnly)
            break;
        BOOL bFirstOfPass = TRUE;
        auto separate = [&]() {
            // A separator goes in just before the first item the second pass really adds, and only
            // if the menu already has items. A menu without toolbars therefore does not begin with
            // a line.
            if (nPass == 1 && bFirstOfPass && pMenu->GetMenuItemCount() > 0)
                pMenu->AppendMenu(MF_SEPARATOR);
            bFirstOfPass = FALSE;
        };
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = list.GetNext(pos);
            const BOOL bToolbar = DYNAMIC_DOWNCAST(CRAZPToolBar, pObj) != NULL;
            if ((nPass == 0) != (bToolbar != FALSE) || !pObj->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)))
                continue;
            CRAZPControlBar* pBar = (CRAZPControlBar*)pObj;
            if (pBar->GetSafeHwnd() == NULL || !pBar->IsShownInBarsMenu() || !pBar->CanBeClosed())
                continue;
            if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar)))
            {
                // One item per tab; an outlook bar's tabs are not listed.
                if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBar)))
                    continue;
                CRAZPBaseTabbedBar* pTabbed = (CRAZPBaseTabbedBar*)pBar;
                for (int iTab = 0; iTab < pTabbed->GetTabsNum(); iTab++)
                {
                    CRAZPControlBar* pTab = DYNAMIC_DOWNCAST(CRAZPControlBar, pTabbed->GetTabBar(iTab, TRUE));
                    if (pTab == NULL || pTab->GetSafeHwnd() == NULL || !pTab->IsShownInBarsMenu())
                        continue;
                    // An ID already in the map has its item, so a bar reached in two ways is
                    // listed once.
                    if (IsInBarsMenu(pTab))
                        continue;
                    separate();
                    AddBarsMenuItem(pMenu, pTab);
                }
            }
            else if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPReBar)))
            {
                // One item per band that holds a control bar.
                const int nBands = (int)pBar->SendMessage(RB_GETBANDCOUNT);
                for (int iBand = 0; iBand < nBands; iBand++)
                {
                    REBARBANDINFO info;
                    memset(&info, 0, sizeof(info));
                    // The structure has grown over the versions of the common controls, and the
                    // control uses cbSize to tell which layout it was given.
                    info.cbSize = REBARBANDINFO_V6_SIZE;
                    info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
                    if (!pBar->SendMessage(RB_GETBANDINFO, (WPARAM)iBand, (LPARAM)&info))
                        continue;
                    CRAZPControlBar* pBand = DYNAMIC_DOWNCAST(CRAZPControlBar, CWnd::FromHandlePermanent(info.hwndChild));
                    if (pBand == NULL || !pBand->IsShownInBarsMenu())
                        continue;
                    separate();
                    AddBarsMenuItem(pMenu, pBand);
                }
            }
            else
            {
                if (IsInBarsMenu(pBar))
                    continue;
                separate();
                AddBarsMenuItem(pMenu, pBar);
            }
        }
    }
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, m_pParentWnd);
    // Only an MDI frame has such panes, and they are not in the list walked above, so they are
    // collected from the child windows and the stored handles.
    if (!bToolbarsOnly && pMDIFrame != NULL && pMDIFrame->m_hWndMDIClient != NULL)
    {
        // Panes shown as MDI documents: those hosted by MDI children, then
        // the MDI-tabbed ones.
        for (HWND hwnd = ::GetWindow(pMDIFrame->m_hWndMDIClient, GW_CHILD); hwnd != NULL;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        {
            CRAZPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
            CRAZPDockingControlBar* pPane = pChild != NULL ? pChild->GetTabbedControlBar() : NULL;
            if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
                AddBarsMenuItem(pMenu, pPane);
        }
        for (POSITION pos = m_lstMDITabbedBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CRAZPDockingControlBar, CWnd::FromHandlePermanent(m_lstMDITabbedBars.GetNext(pos)));
            if (pPane != NULL)
                AddBarsMenuItem(pMenu, pPane);
        }
    }
    if (m_uiCustomizeCmd != 0)
    {
        if (pMenu->GetMenuItemCount() > 0)
            pMenu->AppendMenu(MF_SEPARATOR);
        pMenu->AppendMenu(MF_STRING, m_uiCustomizeCmd, m_strCustomizeText);
    }
}

void CRAZPDockManager::ShowBarsContextMenu(CPoint point)
{
    // Nothing in this system enables the bars context menu by itself.
    if (!m_bBarsMenuEnabled)
        return;
    // A frame active in place owns the popup if there is one, otherwise the top-level frame of
    // this manager's frame.
    CFrameWnd* pOwner = g_pActiveInPlaceFrame;
    if (pOwner == NULL && m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL)
        pOwner = m_pParentWnd->GetTopLevelFrame();
    if (pOwner == NULL)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    BuildBarsMenu(&menu, m_bBarsMenuToolbarsOnly);
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    // A popup that cannot open deletes itself.
    if (pPopup->Create(pOwner, point.x, point.y, menu.GetSafeHmenu(), FALSE, TRUE))
        m_bBarsMenuOpen = TRUE;
    menu.DestroyMenu();
}

// Answers for commands whose ID belongs to an item of the last bars menu. Updates set the check
// mark by the bar's visibility, and the command itself turns the bar on or off. FALSE lets the
// command travel on.
BOOL CRAZPDockManager::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*)
{
    if (!m_bBarsMenuEnabled || m_mapBarsMenu.IsEmpty())
        return FALSE;
    // Updates are answered only once the menu has been opened, so the same IDs are left to other
    // handlers until then.
    if (nCode == (int)CN_UPDATE_COMMAND_UI && !m_bBarsMenuOpen)
        return FALSE;
    CRAZPControlBar* pBar = NULL;
    if (!m_mapBarsMenu.Lookup(nID, pBar) || pBar == NULL)
        return FALSE;
    if (nCode == (int)CN_UPDATE_COMMAND_UI)
    {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        if (pCmdUI != NULL)
            pCmdUI->SetCheck(pBar->IsVisible());
        return TRUE;
    }
    // A plain code such as 0 for a menu command goes on, as does one with WM_COMMAND in its high
    // word. Another message packed into the high word, or extra data, is taken as handled with
    // nothing done.
    if ((HIWORD(nCode) != WM_COMMAND && nCode > 0xFFFF) || pExtra != NULL)
        return TRUE;
    // A handler of the bar's notices may close it, or the frame (and this
    // manager with it).
    CRAZPSenderGuard guardFrame(m_pParentWnd);
    // The bar is guarded apart from the frame: without the frame nothing here may be touched,
    // while without the bar the layout is still brought up to date.
    CRAZPSenderGuard guardBar(pBar);
    const BOOL bBarLived = RAZPNotify(guardBar, [&] { pBar->ShowControlBar(!pBar->IsVisible(), FALSE, TRUE); });
    if (!guardFrame.Lived())
        return TRUE;
    // The map holds plain pointers and the menu has done its work, so it is emptied; BuildBarsMenu
    // fills it again for the next menu.
    m_mapBarsMenu.RemoveAll();
    // The bar is asked for its top-level frame only if it lived. Otherwise the manager adjusts its
    // own frame's layout.
    CFrameWnd* pTop = bBarLived ? pBar->GetTopLevelFrame() : NULL;
    if (pTop != NULL)
        pTop->RecalcLayout(TRUE);
    else
        AdjustDockingLayout(NULL);
    return TRUE;
}

void CRAZPDockManager::LockUpdate(BOOL bLock)
{
    // Smart docking draws over the frame: no lock while its markers show.
    if (bLock && IsSmartDockingStarted())
        return;
    // Only locking is refused while the markers show. Unlocking always gets here, so a lock taken
    // before the drag can still be released.
    m_bLockUpdate = bLock;
    if (m_pParentWnd == NULL || m_pParentWnd->GetSafeHwnd() == NULL)
        return;
    ::LockWindowUpdate(bLock ? m_pParentWnd->GetSafeHwnd() : NULL);
    auto lock = [bLock](CWnd* pWnd) {
        if (pWnd->GetSafeHwnd() == NULL)
            return;
        pWnd->ValidateRect(NULL);
        pWnd->UpdateWindow();
        ::LockWindowUpdate(bLock ? pWnd->GetSafeHwnd() : NULL);
    };
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        lock((CWnd*)m_lstMiniFrames.GetNext(pos));
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        lock((CWnd*)m_lstControlBars.GetNext(pos));
}

void CRAZPDockManager::SortMiniFramesByZOrder()
{
    // Lets MiniFrameFromPoint, which takes the first frame that contains the point, find the
    // uppermost of overlapping frames: the windows are walked from the top of the z-order down,
    // and the listed frames are collected as they are met.
    if (m_lstMiniFrames.IsEmpty())
        return;
    CWnd* pFirst = (CWnd*)m_lstMiniFrames.GetHead();
    if (pFirst->GetSafeHwnd() == NULL)
        return;
    CObList lstSorted;
    for (HWND hwnd = ::GetWindow(pFirst->GetSafeHwnd(), GW_HWNDFIRST); hwnd != NULL;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
        if (pWnd != NULL && m_lstMiniFrames.Find(pWnd) != NULL)
            lstSorted.AddTail(pWnd);
    }
    // The new order is used only if every listed frame was met. If one is missing, for instance
    // because its window is gone, the old list stays, so that no frame drops out of it.
    if (lstSorted.GetCount() == m_lstMiniFrames.GetCount())
    {
        m_lstMiniFrames.RemoveAll();
        m_lstMiniFrames.AddTail(&lstSorted);
    }
}

// ---------------------------------------------------------------------------
// Smart docking
// ---------------------------------------------------------------------------

CRAZPSmartDockingManager* CRAZPDockManager::GetSmartDockingManager()
{
    // The flag is taken once for all frames: every dock manager compares the
    // count with the one its markers were made in. A running drag keeps its
    // markers until it ends.
    if (g_bRecreateSmartDockingManager)
    {
        // Clearing the flag alone would let only the first manager that asks renew its markers.
        // With the count raised from 0 to 1, another manager whose markers were made under 0 still
        // sees the difference when it is asked later.
        g_bRecreateSmartDockingManager = FALSE;
        s_nSmartDockingColors++;
    }
    if (m_pSDManager != NULL && m_nSDManagerColors != s_nSmartDockingColors && !m_pSDManager->IsStarted())
    {
        delete m_pSDManager;
        m_pSDManager = NULL;
    }
    // Made on first use, and only when the frame has a window to create the markers for. Without
    // one the result can be NULL, which callers have to expect.
    if (m_pSDManager == NULL && m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL)
    {
        m_pSDManager = new CRAZPSmartDockingManager;
        m_pSDManager->Create(m_pParentWnd);
        m_nSDManagerColors = s_nSmartDockingColors;
    }
    return m_pSDManager;
}

void CRAZPDockManager::StartSmartDocking(CWnd* pDraggedWnd)
{
    CRAZPSmartDockingManager* pSDManager = GetSmartDockingManager();
    if (pSDManager == NULL)
        return;
    // The outer edge comes from the last LayoutBars in client coordinates and is handed over
    // before the start, so the markers are placed by the current layout.
    pSDManager->SetOuterRect(m_rectOuterEdgeBounds);
    pSDManager->Start(pDraggedWnd);
}

BOOL CRAZPDockManager::IsSmartDockingStarted() const
{
    // Does not create the smart docking manager, so asking during an ordinary drag costs nothing.
    return m_pSDManager != NULL && m_pSDManager->IsStarted();
}
