// Tabbed bars (see RAZPTabbedControlBar.h).
#include "RAZPTabbedControlBar.h"
#include "RAZPNotify.h"
#include "RAZPDockingState.h"
#include "RAZPArchiveBytesLeft.h"
#include "RAZPDockManager.h"
#include "RAZPDockingCBWrapper.h"
#include "RAZPDockingState.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPSlider.h"
#include "RAZPTabWnd.h"
#include "RAZPVisualManager.h"

// Keeps several panes as the tabs of one docking bar. The base class holds a tab window as its
// child: it adds, removes, shows, floats and redocks tabs through it, stores their state, and lets
// caption, icon and minimum size follow the active tab. The derived class creates that tab window
// in OnCreate from class-wide settings and answers the close button. Tab changes come back as a
// registered message to OnChangeActiveTab. Such notices and the panes' hooks may destroy the bar
// in the middle of a method, so calls that can trigger them run under a guard, and a lost window
// ends the method before members are touched again.
IMPLEMENT_DYNAMIC(CRAZPBaseTabbedBar, CRAZPDockingControlBar)
IMPLEMENT_SERIAL(CRAZPTabbedControlBar, CRAZPBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

BOOL CRAZPBaseTabbedBar::s_bMinSizeFollowsTab = FALSE;
// OnCreate reads these settings when it builds the tab window; assigning them does nothing by
// itself to a bar that already exists. Style 0 is TABSTYLE_3D.
int CRAZPTabbedControlBar::s_nTabStyle = 0;
BOOL CRAZPTabbedControlBar::s_bAutoColor = FALSE;
BOOL CRAZPTabbedControlBar::s_bTabsOnTop = FALSE;
// Must name a dynamically creatable class derived from CRAZPTabWnd: OnCreate makes the tab window
// from it and fails the bar's creation for anything else.
CRuntimeClass* CRAZPTabbedControlBar::s_pTabWndRTC = RUNTIME_CLASS(CRAZPTabWnd);
CArray<COLORREF, COLORREF> CRAZPTabbedControlBar::s_arTabsAutoColors;
// Window handles of the existing bars, added at the end of OnCreate and taken out in OnDestroy.
// The 10 is the list's allocation block size, not a limit.
CList<HWND, HWND> CRAZPTabbedControlBar::s_lstTabbedControlBars(10);

namespace {
// Control ID of a tabbed bar's tab window.
const UINT kTabWndID = 101;
}  // namespace

// Climbs two levels, from the pane to its tab window and from there to the bar. The answer is NULL
// for a pane without a window, one whose parent is not a tab window, or a tab window that sits in
// something other than a tabbed bar.
CRAZPBaseTabbedBar* RAZPTabbedBarOf(const CWnd* pTab)
{
    CWnd* pTabWnd = pTab != NULL && pTab->GetSafeHwnd() != NULL ? pTab->GetParent() : NULL;
    if (pTabWnd == NULL || !pTabWnd->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabWnd)))
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd->GetParent());
}

BEGIN_MESSAGE_MAP(CRAZPBaseTabbedBar, CRAZPDockingControlBar)
    ON_WM_SIZE()
    ON_WM_NCDESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(RAZM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CRAZPBaseTabbedBar::CRAZPBaseTabbedBar(BOOL bAutoDestroy)
    : m_bAutoDestroy(bAutoDestroy), m_pTabWnd(NULL), m_bCaptionFollowsTab(TRUE)
{
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
}

// The tab window object is not deleted here but in OnNcDestroy, while the bar's window is going.
CRAZPBaseTabbedBar::~CRAZPBaseTabbedBar()
{
}

// Tells whether a bar can be told apart from others: by a control ID other than -1 or, for a
// tabbed bar without one, by holding at least one tab. An ID of -1 and an empty tab window give
// FALSE.
BOOL CRAZPBaseTabbedBar::IsIdentifiedBar(CWnd* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    if (pBar->GetDlgCtrlID() != -1)
        return TRUE;
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
    return pTabbed != NULL && pTabbed->GetTabsNum() > 0;
}

// Answers 0 without a tab window, that is before creation and after OnNcDestroy. Loops bounded by
// this call therefore need no NULL test of m_pTabWnd in their bodies.
int CRAZPBaseTabbedBar::GetTabsNum() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->GetTabsNum() : 0;
}

int CRAZPBaseTabbedBar::GetVisibleTabsNum() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->GetVisibleTabsNum() : 0;
}

BOOL CRAZPBaseTabbedBar::IsHideSingleTab() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->IsHideSingleTab() : FALSE;
}

// ---------------------------------------------------------------------------
// Tabs
// ---------------------------------------------------------------------------

BOOL CRAZPBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (pNewBar == NULL || m_pTabWnd == NULL)
        return FALSE;

    // A tabbed bar is not nested as a tab but merged. That branch ends in FALSE even when all tabs
    // moved over, because pNewBar itself did not become a tab and its window is gone.
    CRAZPBaseTabbedBar* pOtherTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pNewBar);
    if (pOtherTabbed != NULL)
    {
        // The other bar's tabs move over; the other bar goes.
        CRAZPBaseTabWnd* pOtherTabWnd = pOtherTabbed->GetTabWnd();
        const int nTabs = pOtherTabWnd != NULL ? pOtherTabWnd->GetTabsNum() : 0;
        for (int i = 0; i < nTabs; i++)
        {
            CWnd* pTabBar = pOtherTabWnd->GetTabWnd(i);
            if (pTabBar == NULL)
                continue;
            const BOOL bTabVisible = pOtherTabWnd->IsTabVisible(i);
            const BOOL bTabDetachable = pOtherTabWnd->IsTabDetachable(i);
            CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTabBar);
            if (pPane != NULL)
            {
                // FALSE is passed when a pane enters a tab and TRUE when it leaves one, as in
                // LeaveTabbedBar. The docking history is copied now because the bar that holds it
                // is destroyed below.
                pPane->UpdateCaptionHeight(FALSE);
                pPane->GetRecentDockInfo().SetInfo(IsFloating(), pOtherTabbed->GetRecentDockInfo());
            }
            // The new tab's activation notice may close this bar.
            CRAZPSenderGuard guard(this);
            // Visibility is also passed as the request to activate, so visible tabs are activated
            // as they arrive. With A visible, B hidden and C visible, C is the last one activated.
            if (!RAZPNotify(guard, [&] { AddTab(pTabBar, bTabVisible, bTabVisible, bTabDetachable); }))
                return FALSE;
        }
        // The moved tabs are no longer the other window's children.
        // Its handlers may close the other bar first.
        CRAZPSenderGuard guardOther(pOtherTabbed);
        guardOther.Watch(pOtherTabWnd);
        if (pOtherTabWnd != NULL)
        {
            // The moved windows still have entries in the old tab window. With the flag cleared,
            // dropping those entries does not destroy windows that now live here.
            const BOOL bDestroy = pOtherTabWnd->m_bDestroyWindowsOnRemove;
            pOtherTabWnd->m_bDestroyWindowsOnRemove = FALSE;
            if (!RAZPNotify(guardOther, [&] { pOtherTabWnd->RemoveAllTabs(); }))
                return FALSE;
            pOtherTabWnd->m_bDestroyWindowsOnRemove = bDestroy;
        }
        // With m_bAutoDestroy set, OnNcDestroy deletes the object during this call, so
        // pOtherTabbed must not be used afterwards.
        pOtherTabbed->DestroyWindow();
        return FALSE;
    }

    // Must be read before SetParent, since the hook that follows the move is given the old parent.
    CWnd* pOldParent = pNewBar->GetParent();
    CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pNewBar);
    if (pBar != NULL)
    {
        // The hooks of a derived bar may destroy it (or this bar).
        CRAZPSenderGuard guard(this);
        guard.Watch(pBar);
        if (!RAZPNotify(guard, [&] { pBar->OnBeforeChangeParent(m_pTabWnd, TRUE); }))
            return FALSE;
        pBar->SetParent(m_pTabWnd);
        if (!RAZPNotify(guard, [&] { pBar->OnAfterChangeParent(pOldParent); }))
            return FALSE;
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
        if (pPane != NULL)
            pPane->UpdateCaptionHeight(FALSE);
    }

    // The window text becomes the tab label, so a pane needs its title before it is added.
    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    const int nTab = m_pTabWnd->AddTab(pNewBar, strLabel, (UINT)-1, bDetachable);
    if (nTab < 0)
        return FALSE;
    // The tab is looked up by handle rather than taken from nTab. If the handle is not found, the
    // last tab is taken to be the new one.
    const int iTab = m_pTabWnd->GetTabFromHwnd(pNewBar->GetSafeHwnd()) >= 0
                         ? m_pTabWnd->GetTabFromHwnd(pNewBar->GetSafeHwnd())
                         : m_pTabWnd->GetTabsNum() - 1;
    m_pTabWnd->SetTabHicon(iTab, (HICON)pNewBar->SendMessage(WM_GETICON, ICON_SMALL));
    m_pTabWnd->EnableTabDetach(iTab, bDetachable);

    // last act: either tab change notice ends the adding
    if (!bVisible)
        m_pTabWnd->ShowTab(iTab, FALSE, TRUE, FALSE);
    else if (bSetActive)
        m_pTabWnd->SetActiveTab(iTab);
    return TRUE;
}

// TRUE means the tab is gone and this bar still exists. FALSE means either that nothing was
// removed or that the bar is destroyed or on its way out, so a caller that gets FALSE should not
// go on using the bar without a guard.
BOOL CRAZPBaseTabbedBar::RemoveTabBar(CWnd* pBar)
{
    if (pBar == NULL || m_pTabWnd == NULL)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return FALSE;
    // The tab change notice may destroy this bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { m_pTabWnd->RemoveTab(iTab, TRUE); }) || m_pTabWnd == NULL)
        return FALSE;
    if (m_pTabWnd->GetTabsNum() > 0)
        return TRUE;
    // A bar that outlives its last tab keeps its tab window, only hidden; ShowTabBar shows it
    // again once a tab is visible.
    if (!AutoDestroyWhenEmpty())
    {
        m_pTabWnd->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // The empty bar first leaves its dock row or floating frame, so that neither still refers to
    // it when its window is destroyed.
    if (IsDocked())
    {
        if (!RAZPNotify(guard, [&] { UndockControlBar(FALSE); }))
            return FALSE;
    }
    else
    {
        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL && !RAZPNotify(guard, [&] { pMiniFrame->RemoveControlBar(this, FALSE, FALSE); }))
            return FALSE;
    }
    DestroyWindow();
    return FALSE;
}

// Takes a pane out of whatever tabbed bar holds it and leaves it visible. Does nothing for a pane
// that is not tabbed.
void CRAZPBaseTabbedBar::LeaveTabbedBar(CRAZPBaseControlBar* pBar, CWnd* pNewParent)
{
    if (pBar == NULL || !pBar->IsTabbed())
        return;
    CWnd* pTabWnd = pBar->GetParent();
    // The bar must be found before SetParent, because the parent chain that leads to it is cut by
    // the move.
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
    // Moving the pane first matters: RemoveTabBar may destroy the tabbed bar, and Windows destroys
    // child windows along with their parent.
    if (pNewParent != NULL)
        pBar->SetParent(pNewParent);
    if (pTabbed != NULL)
        pTabbed->RemoveTabBar(pBar);
    if (CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar))
        pPane->UpdateCaptionHeight(TRUE);
    pBar->ShowWindow(SW_SHOW);
}

// Removes the tab, then finds the pane a place: a double-click tries to send it back where it came
// from, and other gestures, or a failed return, float it. The index must match pBar, since the tab
// is removed by index and the window is moved by pointer.
BOOL CRAZPBaseTabbedBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide)
{
    if (pBar == NULL || m_pTabWnd == NULL || nTabID < 0 || nTabID >= m_pTabWnd->GetTabsNum())
        return FALSE;
    CString strText;
    pBar->GetWindowText(strText);
    // A pane without a title takes its tab's label, which has to be read before the tab is
    // removed.
    if (strText.IsEmpty())
    {
        CString strLabel;
        if (m_pTabWnd->GetTabLabel(nTabID, strLabel))
            pBar->SetWindowText(strLabel);
    }
    // The tab change notice may destroy this bar, and with it the tab.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    if (!RAZPNotify(guard, [&] { m_pTabWnd->RemoveTab(nTabID, TRUE); }) || m_pTabWnd == NULL)
        return FALSE;
    // The tab window's drag ends; reporting the tab's move, it may lose this bar.
    if (nMethod == RAZP_DM_MOUSE && !RAZPSendNotice(guard, m_pTabWnd, WM_LBUTTONUP, 0, 0))
        return FALSE;

    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
    if (pPane != NULL && !RAZPNotify(guard, [&] { pPane->PrepareTabDetach(); }))
        return FALSE;

    if (nMethod == RAZP_DM_DBL_CLICK && pPane != NULL)
    {
        // A double-click sends the pane back: from a floating frame to the
        // dock site, from the dock site to the floating frame it came from.
        CRAZPMultiMiniFrameWnd* pMultiFrame = DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, GetParentMiniFrame(TRUE));
        if (pMultiFrame != NULL)
        {
            pMultiFrame->DockPaneBack(pPane);
            return TRUE;
        }
        // The remembered frame may have closed since, so the handle is tested first.
        // FromHandlePermanent then finds only a window object that already exists and makes no
        // temporary one.
        const HWND hwndRecent = pPane->GetRecentDockInfo().m_hLastMiniFrame;
        CRAZPMultiMiniFrameWnd* pRecentFrame = hwndRecent != NULL && ::IsWindow(hwndRecent)
            ? DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, CWnd::FromHandlePermanent(hwndRecent))
            : NULL;
        BOOL bAdded = FALSE;
        // Losing a guarded window during AddRecentPane also ends in TRUE, because there is nothing
        // left to float. Only a plain refusal goes on to the floating code below.
        if (GetDefaultSlider() != NULL && pRecentFrame != NULL &&
            (!RAZPNotify(guard, [&] { bAdded = pRecentFrame->AddRecentPane(pPane); }) || bAdded))
            return TRUE;
    }

    CRAZPControlBar* pControlBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pBar);
    if (pControlBar == NULL)
        return FALSE;
    CRect rectFloat = pControlBar->GetRecentDockInfo().m_rectLastFloating;
    if (rectFloat.IsRectEmpty())
    {
        // Never floated: a frame of the tab's size under the gesture's point
        // (under the cursor when a program floats the tab).
        CRect rectWnd;
        GetWindowRect(rectWnd);
        CPoint pt;
        // present state: a program floats the tab, under the cursor
        if (!m_pTabWnd->GetDetachPoint(pt))
            ::GetCursorPos(&pt);
        // The frame starts 10 pixels left of and 5 above the point, so the point falls inside its
        // top left corner. For the point (500, 300) and a bar of 200 by 150 the result is (490,
        // 295, 690, 445).
        rectFloat = CRect(pt.x - 10, pt.y - 5, pt.x - 10 + rectWnd.Width(), pt.y - 5 + rectWnd.Height());
    }
    pControlBar->FloatControlBar(rectFloat, nMethod, !bHide);
    return TRUE;
}

// Finds the tab and hands the work to the tab window. TRUE says only that the request was passed
// on; this bar may no longer exist by then, so nothing follows the call but the return.
BOOL CRAZPBaseTabbedBar::DetachTabBar(CWnd* pBar, BOOL bHide)
{
    if (pBar == NULL || m_pTabWnd == NULL)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return FALSE;
    m_pTabWnd->DetachTab(0, iTab, bHide);
    return TRUE;
}

// Shows or hides one tab and lets the whole bar follow: hiding the only visible tab hides the bar,
// and showing a first one brings it back. The answer is that of ShowTab, not the bar's new
// visibility.
BOOL CRAZPBaseTabbedBar::ShowTabBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar == NULL || m_pTabWnd == NULL)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return FALSE;
    // The tab change notice may destroy this bar.
    CRAZPSenderGuard guard(this);
    BOOL bResult = FALSE;
    if (!RAZPNotify(guard, [&] { bResult = m_pTabWnd->ShowTab(iTab, bShow, !bDelay, bActivate); }) ||
        m_pTabWnd == NULL)
        return FALSE;
    const BOOL bAnyVisible = m_pTabWnd->GetVisibleTabsNum() > 0;
    if (bAnyVisible && !m_pTabWnd->IsWindowVisible())
        m_pTabWnd->ShowWindow(SW_SHOW);
    // The qualified call runs the docking class's version and passes over overrides in this class
    // or classes derived from it.
    CRAZPDockingControlBar::ShowControlBar(bAnyVisible, bDelay, bActivate);
    return bResult;
}

CWnd* CRAZPBaseTabbedBar::FindTabByID(UINT nID) const
{
    if (m_pTabWnd == NULL)
        return NULL;
    for (int i = 0; i < m_pTabWnd->GetTabsNum(); i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWnd(i);
        // GetDlgCtrlID returns an int, so the cast lets an ID of -1 match (UINT)-1. The first
        // match in tab order wins.
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (UINT)pWnd->GetDlgCtrlID() == nID)
            return pWnd;
    }
    return NULL;
}

CWnd* CRAZPBaseTabbedBar::GetTabBar(int nTabNum, BOOL bGetWrappedBar) const
{
    if (m_pTabWnd == NULL || nTabNum < 0 || nTabNum >= m_pTabWnd->GetTabsNum())
        return NULL;
    CWnd* pWnd = m_pTabWnd->GetTabWnd(nTabNum);
    // A tab may hold a wrapper around an ordinary window. Callers that want the window itself pass
    // TRUE; the others get the wrapper.
    if (bGetWrappedBar)
    {
        CRAZPDockingCBWrapper* pWrapper = DYNAMIC_DOWNCAST(CRAZPDockingCBWrapper, pWnd);
        if (pWrapper != NULL)
            return pWrapper->GetWrappedWnd();
    }
    return pWnd;
}

CWnd* CRAZPBaseTabbedBar::GetFirstVisibleTab(int& iTabNum)
{
    iTabNum = -1;
    return m_pTabWnd != NULL ? m_pTabWnd->GetFirstVisibleTab(iTabNum) : NULL;
}

void CRAZPBaseTabbedBar::RestoreDetachedTabs(BOOL bRestoreOrder)
{
    if (m_pTabWnd != NULL)
        m_pTabWnd->RestoreDetachedTabs(bRestoreOrder);
}

// Appends to the list without clearing it. A class filter matches exactly, so panes of derived
// classes are left out. The return value counts all tabs, not the panes added: three tabs with one
// filtered out add two panes and return 3.
int CRAZPBaseTabbedBar::GetTabbedPanes(CObList& lstBars, CRuntimeClass* pRTC)
{
    if (m_pTabWnd == NULL)
        return 0;
    for (int i = 0; i < m_pTabWnd->GetTabsNum(); i++)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pPane == NULL || (pRTC != NULL && pPane->GetRuntimeClass() != pRTC))
            continue;
        lstBars.AddTail(pPane);
    }
    return m_pTabWnd->GetTabsNum();
}

// ---------------------------------------------------------------------------
// Archive records
// ---------------------------------------------------------------------------

void CRAZPBaseTabbedBar::Serialize(CArchive& ar)
{
    // The base record comes first and the flag follows as an int. Loading has to read the same
    // order and width, or what comes after is misread.
    CRAZPDockingControlBar::Serialize(ar);
    if (ar.IsStoring())
        ar << (int)m_bAutoDestroy;
    else
    {
        int nAutoDestroy = 0;
        ar >> nAutoDestroy;
        m_bAutoDestroy = nAutoDestroy != 0;
    }
}

void CRAZPBaseTabbedBar::SerializeTabWindow(CArchive& ar)
{
    if (m_pTabWnd != NULL)
        m_pTabWnd->Serialize(ar);
}

void CRAZPBaseTabbedBar::SaveTabIDs(CArchive& ar)
{
    if (!ar.IsStoring() || m_pTabWnd == NULL || m_pTabWnd->GetTabsNum() == 0)
        return;
    const int nTabs = m_pTabWnd->GetTabsNum();
    ar << nTabs;
    for (int i = 0; i < nTabs; i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWnd(i);
        // A tab without a window is written as 0 rather than skipped, so the number of IDs agrees
        // with the count in front of them and positions still match the tabs.
        ar << (int)(pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? pWnd->GetDlgCtrlID() : 0);
    }
}

void CRAZPBaseTabbedBar::LoadTabIDs(CArchive& ar, CList<int, int>& lstIDs)
{
    int nCount = 0;
    ar >> nCount;
    // A count of 0 or below names no tab.
    if (nCount <= 0)
        return;
    // A damaged count must not drive the loop. With 12 bytes left at most 3 IDs can follow, so a
    // count of 4 throws before anything is read or added. Dividing the bytes, instead of
    // multiplying the count, avoids an overflow.
    if ((ULONGLONG)nCount > RAZPArchiveBytesLeft(ar) / sizeof(int))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (int i = 0; i < nCount; i++)
    {
        int nID = 0;
        ar >> nID;
        lstIDs.AddTail(nID);
    }
}

// ---------------------------------------------------------------------------
// Pane overrides
// ---------------------------------------------------------------------------

HICON CRAZPBaseTabbedBar::GetIcon(BOOL bBigIcon)
{
    HICON hIcon = CRAZPDockingControlBar::GetIcon(bBigIcon);
    // A bar with no icon of its own borrows the active tab's, which may also be NULL.
    if (hIcon == NULL && m_pTabWnd != NULL)
    {
        CWnd* pActive = m_pTabWnd->GetActiveWnd();
        if (pActive != NULL && pActive->GetSafeHwnd() != NULL)
            hIcon = (HICON)pActive->SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL);
    }
    return hIcon;
}

BOOL CRAZPBaseTabbedBar::CanFloat() const
{
    // Names the base class directly, so an override in a class between the two is not consulted.
    return CRAZPBaseControlBar::CanFloat();
}

BOOL CRAZPBaseTabbedBar::FloatControlBar(CRect rectFloat, int nMethod, BOOL bShow)
{
    CRAZPSenderGuard guard(this);
    BOOL bFloated = FALSE;
    if (!RAZPNotify(guard, [&] { bFloated = CRAZPDockingControlBar::FloatControlBar(rectFloat, nMethod, bShow); }) ||
        !bFloated)
        return FALSE;
    // Looked up only after floating, since the bar may have a new frame by now. The frame takes
    // its icon from the active tab.
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL && m_pTabWnd != NULL)
    {
        CWnd* pActive = m_pTabWnd->GetActiveWnd();
        if (pActive != NULL && pActive->GetSafeHwnd() != NULL)
            pMiniFrame->SetIcon((HICON)pActive->SendMessage(WM_GETICON, ICON_SMALL), FALSE);
    }
    return TRUE;
}

void CRAZPBaseTabbedBar::AdjustLayout()
{
    // The bar is settled before the tab window lays out its strip and active pane inside it.
    CRAZPDockingControlBar::AdjustLayout();
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
        m_pTabWnd->RecalcLayout();
}

// Saves the bar and then its panes under the same profile name and index, stopping at the first
// failure. What was saved before that stays written.
BOOL CRAZPBaseTabbedBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (!CRAZPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID))
        return FALSE;
    for (int i = 0; i < GetTabsNum(); i++)
    {
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, m_pTabWnd->GetTabWnd(i));
        if (pBar != NULL && !pBar->SaveState(lpszProfileName, nIndex, uiID))
            return FALSE;
    }
    return TRUE;
}

void CRAZPBaseTabbedBar::StoreTabsOrder()
{
    m_arTabsOrder.RemoveAll();
    for (int i = 0; i < GetTabsNum(); i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWnd(i);
        m_arTabsOrder.Add(pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? pWnd->GetDlgCtrlID() : 0);
    }
}

BOOL CRAZPBaseTabbedBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // The order is noted before anything is loaded, so m_arTabsOrder describes the tabs as they
    // stood before. Windows that are missing are noted as 0.
    StoreTabsOrder();
    CRAZPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
    for (int i = 0; i < GetTabsNum(); i++)
    {
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, m_pTabWnd->GetTabWnd(i));
        if (pBar != NULL)
            pBar->LoadState(lpszProfileName, nIndex, uiID);
    }
    return TRUE;
}

// Under s_bMinSizeFollowsTab the active pane decides. Without an active control bar, or with the
// flag off, the docking class's own minimum applies.
void CRAZPBaseTabbedBar::GetMinSize(CSize& size) const
{
    if (s_bMinSizeFollowsTab && m_pTabWnd != NULL)
    {
        CRAZPControlBar* pActive = DYNAMIC_DOWNCAST(CRAZPControlBar, m_pTabWnd->GetActiveWnd());
        if (pActive != NULL)
        {
            pActive->GetMinSize(size);
            return;
        }
    }
    CRAZPDockingControlBar::GetMinSize(size);
}

// The panes record their places first, while they are still in the bar; the bar's own position
// follows.
void CRAZPBaseTabbedBar::SaveRecentDockPosition()
{
    for (int i = 0; i < GetTabsNum(); i++)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pPane != NULL)
            pPane->PrepareTabDetach();
    }
    CRAZPDockingControlBar::SaveRecentDockPosition();
}

void CRAZPBaseTabbedBar::ConvertToTabbedDocument(BOOL bActiveTabOnly)
{
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, GetDockSite());
    if (pMDIFrame == NULL || m_pTabWnd == NULL)
        return;
    // The panes are collected before any of them moves, because taking tabs out shifts the
    // indexes. Hidden tabs are left out.
    CList<CRAZPDockingControlBar*, CRAZPDockingControlBar*> lstPanes;
    if (bActiveTabOnly)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetActiveWnd());
        if (pPane != NULL)
            lstPanes.AddTail(pPane);
    }
    else
    {
        for (int i = 0; i < m_pTabWnd->GetTabsNum(); i++)
        {
            CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetTabWnd(i));
            if (pPane != NULL && m_pTabWnd->IsTabVisible(i))
                lstPanes.AddTail(pPane);
        }
    }
    // Prepared in a pass of their own, so that every chosen pane records its place while the bar
    // is still complete.
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        lstPanes.GetNext(pos)->PrepareTabDetach();

    // Removing the last tab may destroy this bar.
    CRAZPSenderGuard guard(this);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pPane = lstPanes.GetNext(pos);
        CWnd* pChild = NULL;
        // A NULL child means the pane was not turned into a document, and it keeps its tab. Only a
        // converted pane is removed.
        if (!RAZPNotify(guard, [&] { pChild = pMDIFrame->DockBarAsMDIChild(pPane); }) ||
            (pChild != NULL && !RAZPNotify(guard, [&] { RemoveTabBar(pPane); })))
            return;
    }
    // Only hidden tabs are left, so the bar has nothing to show.
    if (m_pTabWnd->GetTabsNum() > 0 && m_pTabWnd->GetVisibleTabsNum() == 0)
        ShowControlBar(FALSE, FALSE, FALSE);
}

// For gestures other than a double-click the bar docks as one piece. On a double-click its panes
// may go back separately, and whatever cannot leave is docked with the bar at the end.
BOOL CRAZPBaseTabbedBar::DockToFrame(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (nMethod != RAZP_DM_DBL_CLICK || m_pTabWnd == NULL)
        return CRAZPDockingControlBar::DockToFrame(pDockBar, lpRect, nMethod);

    // The tabs go back one by one only when the bar itself remembers no
    // container and, floating, every detachable pane remembers one of its own.
    const BOOL bFloating = IsFloating();
    if (m_recentDockInfo.GetRecentContainer(bFloating) != NULL)
        return CRAZPDockingControlBar::DockToFrame(pDockBar, lpRect, nMethod);
    if (bFloating)
    {
        for (int i = 0; i < m_pTabWnd->GetTabsNum(); i++)
        {
            CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetTabWnd(i));
            if (pPane == NULL || !m_pTabWnd->IsTabDetachable(i))
                continue;
            // One detachable pane that remembers neither a container nor a tabbed bar to return to
            // is enough to dock the whole bar together, which keeps that pane from being left
            // without a place.
            if (pPane->GetRecentDockInfo().GetRecentContainer(TRUE) == NULL &&
                pPane->GetRecentDockInfo().GetRecentTabContainer(TRUE) == NULL)
                return CRAZPDockingControlBar::DockToFrame(pDockBar, lpRect, nMethod);
        }
    }

    ShowControlBar(FALSE, TRUE, FALSE);
    // The tab change notices may destroy this bar.
    CRAZPSenderGuard guard(this);
    // Counting down keeps the remaining indexes valid while tabs are removed.
    for (int i = m_pTabWnd->GetTabsNum() - 1; i >= 0; i--)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pPane == NULL || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i))
            continue;
        // The pane's own handlers may close it: the others go on.
        CRAZPSenderGuard guardPane(this);
        guardPane.Watch(pPane);
        if (!RAZPNotify(guardPane, [&] { m_pTabWnd->RemoveTab(i, FALSE); }))
        {
            if (!guard.Lived())
                return FALSE;
            continue;
        }
        pPane->UpdateCaptionHeight(TRUE);
        pPane->PrepareTabDetach();
        // guardPane fails when either window goes, so the bar is asked separately: a pane that
        // closed itself while docking does not stop the others.
        if (!RAZPNotify(guardPane, [&] { pPane->DockTo(pPane, NULL, RAZP_DM_DBL_CLICK); }) && !guard.Lived())
            return FALSE;
    }
    // Three outcomes follow. With no tabs left the bar is destroyed, with only hidden ones it
    // stays hidden, and with visible ones it is shown again and docked.
    if (m_pTabWnd->GetTabsNum() == 0)
    {
        DestroyWindow();
        return FALSE;
    }
    if (m_pTabWnd->GetVisibleTabsNum() == 0)
        return TRUE;
    if (m_pTabWnd->GetActiveTab() < 0)
    {
        int iFirst = -1;
        m_pTabWnd->GetFirstVisibleTab(iFirst);
        // The active tab may have been among those that left, so a visible one is activated before
        // the layout.
        if (!RAZPNotify(guard, [&] { m_pTabWnd->SetActiveTab(iFirst); }) || m_pTabWnd == NULL)
            return FALSE;
    }
    m_pTabWnd->RecalcLayout();
    ShowControlBar(TRUE, TRUE, FALSE);
    return CRAZPDockingControlBar::DockToFrame(pDockBar, lpRect, nMethod);
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

void CRAZPBaseTabbedBar::OnSize(UINT nType, int cx, int cy)
{
    // The row's hook may close the bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPDockingControlBar::OnSize(nType, cx, cy); }))
        return;
    // The tab window fills the client area from the origin. It keeps its place in the Z order and
    // takes no activation from a mere resize.
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
        m_pTabWnd->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CRAZPBaseTabbedBar::OnNcDestroy()
{
    // The pointer is cleared before the base handler runs, so code reached from there sees a bar
    // without tabs instead of a deleted object.
    delete m_pTabWnd;
    m_pTabWnd = NULL;
    CRAZPDockingControlBar::OnNcDestroy();
    if (m_bAutoDestroy)
        delete this;
}

BOOL CRAZPBaseTabbedBar::OnEraseBkgnd(CDC*)
{
    // The tab window covers the client area, so erasing beneath it would only cause flicker.
    return TRUE;
}

void CRAZPBaseTabbedBar::OnSetFocus(CWnd* pOldWnd)
{
    CRAZPDockingControlBar::OnSetFocus(pOldWnd);
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
        m_pTabWnd->SetFocus();
}

LRESULT CRAZPBaseTabbedBar::OnChangeActiveTab(WPARAM wParam, LPARAM)
{
    const int iTab = (int)wParam;
    // The handlers of the caption and the hook may close this bar.
    CRAZPSenderGuard guard(this);
    // An index of -1 means no active tab: the caption keeps its old text, but OnActivateTab below
    // is still told.
    if (m_bCaptionFollowsTab && m_pTabWnd != NULL && iTab >= 0)
    {
        CString strLabel;
        if (m_pTabWnd->GetTabLabel(iTab, strLabel))
        {
            SetWindowText(strLabel);
            // Changing the text alone does not repaint a caption that the bar draws itself, so the
            // non-client area is painted at once.
            if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
                return 0;
        }
    }
    if (!RAZPNotify(guard, [&] { OnActivateTab(iTab); }))
        return 0;
    // The new active pane may need a different minimum size. A floating bar lays out its mini
    // frame again, a docked one the whole dock site.
    if (s_bMinSizeFollowsTab)
    {
        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL)
            pMiniFrame->RecalcLayout();
        else
            g_razpGlobalUtils.ForceAdjustLayout(g_razpGlobalUtils.GetDockManager(GetDockSite()), FALSE);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// CRAZPTabbedControlBar
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPTabbedControlBar, CRAZPBaseTabbedBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRAZPTabbedControlBar::CRAZPTabbedControlBar(BOOL bAutoDestroy) : CRAZPBaseTabbedBar(bAutoDestroy)
{
}

CRAZPTabbedControlBar::~CRAZPTabbedControlBar()
{
}

int CRAZPTabbedControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from WM_CREATE makes Windows abandon the window, so each failure here also
    // fails the creation of the bar.
    if (CRAZPBaseTabbedBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRAZPTabWnd* pTabWnd =
        s_pTabWndRTC != NULL ? DYNAMIC_DOWNCAST(CRAZPTabWnd, s_pTabWndRTC->CreateObject()) : NULL;
    if (pTabWnd == NULL)
        return -1;
    const CRect rect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    if (!pTabWnd->Create(s_nTabStyle, rect, this, kTabWndID,
                         s_bTabsOnTop ? CRAZPBaseTabWnd::LOCATION_TOP : CRAZPBaseTabWnd::LOCATION_BOTTOM, FALSE))
    {
        delete pTabWnd;
        return -1;
    }
    // Stored only once creation has succeeded. Until then the other methods see NULL and leave the
    // tab window alone.
    m_pTabWnd = pTabWnd;
    pTabWnd->m_bRightClickActivates = TRUE;
    if (s_bAutoColor)
    {
        pTabWnd->EnableAutoColor(TRUE);
        pTabWnd->SetAutoColors(s_arTabsAutoColors);
    }
    // A tab that is removed is usually about to float or dock elsewhere, so its window must
    // survive the removal.
    pTabWnd->m_bDestroyWindowsOnRemove = FALSE;
    pTabWnd->HideSingleTab(TRUE);
    const int nBorder = CRAZPVisualManager::GetInstance()->GetDockingTabsBorderSize();
    // The visual manager answers -1 when it sets no border, and 2 is used then; any other value, 0
    // included, is taken as it is.
    pTabWnd->SetTabBorderSize(nBorder == -1 ? 2 : nBorder, FALSE);
    pTabWnd->m_bWrapDetachableWnds = TRUE;
    s_lstTabbedControlBars.AddTail(GetSafeHwnd());
    return 0;
}

void CRAZPTabbedControlBar::OnDestroy()
{
    POSITION pos = s_lstTabbedControlBars.Find(GetSafeHwnd());
    // The handle is missing when creation failed before the bar was listed.
    if (pos != NULL)
        s_lstTabbedControlBars.RemoveAt(pos);
    CRAZPBaseTabbedBar::OnDestroy();
}

// Gives the strip in screen coordinates in the rectangle of the edge it lies on. The other one
// stays empty, and both do without a tab window.
void CRAZPTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_pTabWnd == NULL || m_pTabWnd->GetSafeHwnd() == NULL)
        return;
    CRect rect;
    m_pTabWnd->GetTabsRect(rect);
    m_pTabWnd->ClientToScreen(rect);
    if (IsTabLocationBottom())
        rectTabAreaBottom = rect;
    else
        rectTabAreaTop = rect;
}

BOOL CRAZPTabbedControlBar::IsTabLocationBottom() const
{
    // Without a tab window the answer is TRUE, the same as the default location.
    return m_pTabWnd == NULL || m_pTabWnd->GetLocation() == CRAZPBaseTabWnd::LOCATION_BOTTOM;
}

BOOL CRAZPTabbedControlBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide)
{
    // A single tab does not float out of its bar; with one pane left it is the bar that has to
    // move.
    if (GetTabsNum() < 2)
        return FALSE;
    return CRAZPBaseTabbedBar::FloatTab(pBar, nTabID, nMethod, bHide);
}

BOOL CRAZPTabbedControlBar::DetachTabBar(CWnd* pBar, BOOL bHide)
{
    if (GetTabsNum() == 0)
        return FALSE;
    return CRAZPBaseTabbedBar::DetachTabBar(pBar, bHide);
}

void CRAZPTabbedControlBar::OnPressCloseButton()
{
    if (m_pTabWnd == NULL)
        return;
    CFrameWnd* pFrame = RAZPGetParentFrame(this);
    CWnd* pActive = m_pTabWnd->GetActiveWnd();
    // The handler may close the pane (and so maybe this bar) itself.
    CRAZPSenderGuard guard(this);
    guard.Watch(pActive);
    LRESULT lKept = 0;
    // A nonzero answer from the frame means it has dealt with the close or refuses it, so nothing
    // is hidden here.
    if (!RAZPSendNotice(guard, pFrame, RAZM_ON_PRESS_CLOSE_BUTTON, 0, (LPARAM)pActive, &lKept) || lKept != 0 ||
        m_pTabWnd == NULL)
        return;
    // Counted after the notice, whose handler may have changed the tabs. Hidden tabs do not count:
    // one visible tab beside two hidden ones still closes the whole bar.
    if (m_pTabWnd->GetVisibleTabsNum() == 1)
    {
        // The whole bar hides, as a pane does (the frame was asked above);
        // its last tab is hidden too, so that showing its pane shows both.
        // Leaving auto-hide notifies as the tabs come back.
        if (m_bAutoHideMode &&
            !RAZPNotify(guard, [&] { SetAutoHideMode(FALSE, GetCurrentAlignment(), NULL, TRUE); }))
            return;
        ShowControlBar(FALSE, FALSE, FALSE);
        RecalcDockSiteLayout();
    }
    m_pTabWnd->ShowTab(m_pTabWnd->GetActiveTab(), FALSE, TRUE, FALSE);  // last act: the close ends here
}
