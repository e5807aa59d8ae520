// Auto-hide of a tabbed bar: its pane tabs leave it and auto-hide one by
// one, their toolbars forming one group on the auto-hide bar of the side.
#include "RAZPTabbedControlBar.h"
#include "RAZPNotify.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPDockingState.h"
#include <vector>

// Takes the visible, detachable panes out of a tabbed bar and switches them to auto-hide one at a
// time, then marks their toolbars as one group. A first loop removes and reparents the panes and
// records their window handles; a second turns the handles back into live panes and auto-hides
// them. Tabs that cannot leave stay behind, and if a visible one remains the bar itself auto-hides
// with them. Hooks run along the way and may close windows, so the steps check what is still alive
// before going on.
CRAZPAutoHideToolBar* CRAZPBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                         CRAZPAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer)
{
    if (m_pTabWnd == NULL)
        return CRAZPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    // While this static is off, OnChangeActiveTab does not lay out the frame again for the tabs
    // that leave. All tabbed bars share it, so the code below runs down to the restore at the end
    // and never returns early.
    const BOOL bOldMinSizeFollows = s_bMinSizeFollowsTab;
    s_bMinSizeFollowsTab = FALSE;
    const int nActive = m_pTabWnd->GetActiveTab();
    ShowControlBar(FALSE, TRUE, FALSE);

    CWnd* pSite = GetDockSite();
    // The tab change notices and the panes' hooks may close this bar or a
    // pane: the panes that left are kept by their handles and found again.
    CRAZPSenderGuard guard(this);
    std::vector<HWND> panes;  // in tab order
    HWND hwndActivePane = NULL;
    // Going down keeps the indexes still to visit valid, and inserting at the front restores tab
    // order: tabs 0, 1, 2 leave as 2, 1, 0 and are listed as 0, 1, 2.
    for (int i = m_pTabWnd->GetTabsNum() - 1; i >= 0; i--)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pPane == NULL || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i))
            continue;
        const HWND hwndPane = pPane->GetSafeHwnd();
        CRAZPSenderGuard guardPane(pPane);
        BOOL bLeft = RAZPNotify(guardPane, [&] { m_pTabWnd->RemoveTab(i, FALSE); }) && guard.Lived();
        if (bLeft)
        {
            pPane->UpdateCaptionHeight(TRUE);
            pPane->PrepareTabDetach();
            bLeft = RAZPNotify(guardPane, [&] { pPane->OnBeforeChangeParent(pSite); }) && guard.Lived();
        }
        if (bLeft)
        {
            pPane->SetParent(pSite);
            // Only the pane's survival counts here. If this last hook closed the bar, the pane has
            // already left it and is still recorded before the loop ends.
            bLeft = RAZPNotify(guardPane, [&] { pPane->OnAfterChangeParent(m_pTabWnd); });
        }
        if (bLeft)
        {
            panes.insert(panes.begin(), hwndPane);
            if (i == nActive)
                hwndActivePane = hwndPane;
        }
        if (!guard.Lived())
            break;  // the bar went, with the tabs still in it
    }

    // The panes that left it auto-hide even when the bar is gone.
    HWND hwndLastToolBar = NULL;
    for (size_t iPane = 0; iPane < panes.size(); iPane++)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(
            CRAZPDockingControlBar, RAZPLiveWindowOfClass(panes[iPane], RUNTIME_CLASS(CRAZPDockingControlBar)));
        if (pPane == NULL)
            continue;
        const BOOL bActive = panes[iPane] == hwndActivePane;
        CRAZPAutoHideToolBar* pToolBar = NULL;
        CRAZPSenderGuard guardPane(pPane);
        if (!RAZPNotify(guardPane, [&] { pToolBar = pPane->SetAutoHideMode(TRUE, dwAlignment, NULL, bUseTimer && bActive); }))
            continue;
        if (pToolBar == NULL || !::IsWindow(pToolBar->GetSafeHwnd()))
            continue;
        const BOOL bLast = iPane + 1 == panes.size();
        pToolBar->m_bFirstInGroup = iPane == 0;
        pToolBar->m_bLastInGroup = bLast;
        // With no active pane recorded, the last one stands in: of A, B, C with B active B is
        // marked, otherwise C.
        pToolBar->m_bActiveInGroup = bActive || (hwndActivePane == NULL && bLast);
        hwndLastToolBar = pToolBar->GetSafeHwnd();
    }
    CRAZPAutoHideToolBar* pLastToolBar = DYNAMIC_DOWNCAST(
        CRAZPAutoHideToolBar, RAZPLiveWindowOfClass(hwndLastToolBar, RUNTIME_CLASS(CRAZPAutoHideToolBar)));
    if (pLastToolBar != NULL && pLastToolBar->GetParentDockBar() != NULL)
    {
        CRect rectClient;
        pLastToolBar->GetParentDockBar()->GetClientRect(rectClient);
        pLastToolBar->GetParentDockBar()->AdjustRowsToRect(rectClient);
    }

    CRAZPAutoHideToolBar* pResult = pCurrAutoHideBar;
    if (guard.Lived() && m_pTabWnd->GetTabsNum() > 0 && m_pTabWnd->GetVisibleTabsNum() > 0)
    {
        if (m_pTabWnd->GetActiveTab() < 0)
        {
            int iFirst = -1;
            GetFirstVisibleTab(iFirst);
            if (iFirst >= 0)
                RAZPNotify(guard, [&] { m_pTabWnd->SetActiveTab(iFirst); });
        }
        if (guard.Lived())
        {
            m_pTabWnd->RecalcLayout();
            ShowControlBar(TRUE, TRUE, FALSE);
            pResult = CRAZPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
        }
    }
    if (pResult != NULL)
        pResult->UpdateVisibility();
    s_bMinSizeFollowsTab = bOldMinSizeFollows;
    return pResult;
}
