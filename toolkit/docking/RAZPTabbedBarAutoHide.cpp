// Auto-hide of a tabbed bar: its pane tabs leave it and auto-hide one by
// one, their toolbars forming one group on the auto-hide bar of the side.
#include "RAZPTabbedControlBar.h"
#include "RAZPNotify.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPBaseTabWnd.h"

CRAZPAutoHideToolBar* CRAZPBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                         CRAZPAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer)
{
    if (m_pTabWnd == NULL)
        return CRAZPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    const BOOL bOldMinSizeFollows = s_bMinSizeFollowsTab;
    s_bMinSizeFollowsTab = FALSE;
    const int nActive = m_pTabWnd->GetActiveTab();
    ShowControlBar(FALSE, TRUE, FALSE);

    CWnd* pSite = GetDockSite();
    // The tab change notices may close this bar.
    CRAZPSenderGuard guard(this);
    CObList lstPanes;
    CRAZPDockingControlBar* pActivePane = NULL;
    for (int i = m_pTabWnd->GetTabsNum() - 1; i >= 0; i--)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pPane == NULL || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i))
            continue;
        if (!RAZPNotify(guard, [&] { m_pTabWnd->RemoveTab(i, FALSE); }))
            break;  // the bar went, with the tabs still in it
        pPane->UpdateCaptionHeight(TRUE);
        pPane->PrepareTabDetach();
        pPane->OnBeforeChangeParent(pSite);
        pPane->SetParent(pSite);
        pPane->OnAfterChangeParent(m_pTabWnd);
        lstPanes.AddHead(pPane);
        if (i == nActive)
            pActivePane = pPane;
    }

    // The panes that left it auto-hide even when the bar is gone.
    CRAZPAutoHideToolBar* pLastToolBar = NULL;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        const BOOL bFirst = pos == lstPanes.GetHeadPosition();
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)lstPanes.GetNext(pos);
        const BOOL bLast = pos == NULL;
        CRAZPAutoHideToolBar* pToolBar =
            pPane->SetAutoHideMode(TRUE, dwAlignment, NULL, bUseTimer && pPane == pActivePane);
        if (pToolBar == NULL)
            continue;
        pToolBar->m_bFirstInGroup = bFirst;
        pToolBar->m_bLastInGroup = bLast;
        pToolBar->m_bActiveInGroup = pPane == pActivePane || (pActivePane == NULL && bLast);
        pLastToolBar = pToolBar;
    }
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
