// Tabs leaving a tab window (a pane pulled out of a tabbed bar floats) and
// coming back after a stored layout was read.
#include <cstdlib>
#include "RAZPBaseTabWnd.h"
#include "RAZPNotify.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPSlider.h"
#include "RAZPTabbedControlBar.h"

BOOL CRAZPBaseTabWnd::DetachTabAt(int nMethod, CPoint ptScreen)
{
    m_bDetachPointSet = TRUE;
    m_ptDetach = ptScreen;
    // Floating the tab may destroy this window.
    CRAZPSenderGuard guard(this);
    BOOL bDetached = FALSE;
    if (RAZPNotify(guard, [&] { bDetached = DetachTab(nMethod, -1, FALSE); }))
        m_bDetachPointSet = FALSE;
    return bDetached;
}

BOOL CRAZPBaseTabWnd::GetDetachPoint(CPoint& ptScreen) const
{
    if (!m_bDetachPointSet)
        return FALSE;
    ptScreen = m_ptDetach;
    return TRUE;
}

BOOL CRAZPBaseTabWnd::DetachTab(int nMethod, int nTabNum, BOOL bHide)
{
    nTabNum = NormalizeTabIndex(nTabNum);
    if (nTabNum < 0 || nTabNum >= m_nTabCount || !IsTabDetachable(nTabNum))
        return FALSE;
    CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, GetTabWnd(nTabNum));
    if (pBar == NULL || !pBar->CanFloat())
        return FALSE;
    CRect rectEmpty(0, 0, 0, 0);
    // The hook of a derived bar may destroy it (and with it this window).
    CRAZPSenderGuard guardHook(this);
    guardHook.Watch(pBar);
    BOOL bFloat = FALSE;
    if (!RAZPNotify(guardHook, [&] { bFloat = pBar->OnBeforeFloat(rectEmpty, nMethod); }) || !bFloat)
        return FALSE;
    if (nMethod == RAZP_DM_MOUSE)
    {
        CPoint pt;
        if (!GetDetachPoint(pt))
        {
            // The point of the mouse message being handled.
            const DWORD dwPos = ::GetMessagePos();
            pt = CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos));
        }
        ScreenToClient(&pt);
        const CSize sizeDrag = RAZPGetDragThreshold();
        if (std::abs(pt.x - m_ptPress.x) < sizeDrag.cx && std::abs(pt.y - m_ptPress.y) < sizeDrag.cy)
            return FALSE;
    }
    if (!pBar->CanBeTabbed())
        return FALSE;
    const DWORD dwMode = pBar->GetDockingMode();
    // A handler of the tab change may destroy the tab that leaves.
    CRAZPSenderGuard guardTab(pBar);

    CRAZPBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, GetParent());
    if (pTabbedBar != NULL)
    {
        CRAZPMiniFrameWnd* pTabbedMiniFrame = pTabbedBar->GetParentMiniFrame(TRUE);
        if (!pTabbedBar->CanFloat() && GetVisibleTabsNum() == 1)
            return FALSE;
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
        if (pPane != NULL && !RAZPNotify(guardHook, [&] { pPane->UpdateCaptionHeight(TRUE); }))
            return FALSE;
        if (!bHide && (dwMode & RAZP_DOCK_MODE_STANDARD) != 0 && nMethod == RAZP_DM_MOUSE)
            bHide = TRUE;
        if (nTabNum != m_nActiveTab)
            pBar->ShowWindow(SW_SHOW);
        CRAZPSenderGuard guard(this);
        guard.Watch(pTabbedBar);
        if (!RAZPNotify(guard, [&] { pTabbedBar->FloatTab(pBar, nTabNum, nMethod, bHide); }))
            return TRUE;  // a handler of the tab change destroyed the bar; the tab left
        if (m_nTabCount == 0)
        {
            if (pTabbedMiniFrame != NULL &&
                !RAZPNotify(guard, [&] { pTabbedMiniFrame->RemoveControlBar(pTabbedBar, FALSE, FALSE); }))
                return TRUE;
            if (pTabbedBar->AutoDestroyWhenEmpty())
            {
                // This window is the bar's child: the bar leaves the layout
                // now and is destroyed once this handler has returned.
                pTabbedBar->ShowWindow(SW_HIDE);
                if (pTabbedMiniFrame == NULL &&
                    !RAZPNotify(guard, [&] { pTabbedBar->UndockControlBar(FALSE); }))
                    return TRUE;
                m_bTrackingTab = FALSE;
                pTabbedBar->PostMessage(WM_CLOSE);
                return TRUE;
            }
            ShowWindow(SW_HIDE);
        }
        else if (GetVisibleTabsNum() == 0 &&
                 !RAZPNotify(guard, [&] { pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE); }))
            return TRUE;
        if (!RAZPNotify(guard, [&] { RecalcLayout(); }))
            return TRUE;
    }

    CRAZPMiniFrameWnd* pMiniFrame = guardTab.Lived() ? pBar->GetParentMiniFrame(TRUE) : NULL;
    // The parent's command update may close this window or the new frame.
    CRAZPSenderGuard guardFloat(this);
    guardFloat.Watch(pMiniFrame);
    if ((dwMode & RAZP_DOCK_MODE_STANDARD) != 0 && nMethod == RAZP_DM_MOUSE && pMiniFrame != NULL)
    {
        ReleaseCapture();
        pMiniFrame->SetFocus();
        if (GetParent() != NULL &&
            !RAZPSendNotice(guardFloat, GetParent(), 0x363 /* WM_IDLEUPDATECMDUI */, TRUE, 0))
            return TRUE;
    }
    m_bTrackingTab = FALSE;

    // A single pane left with hide-single-tab on takes the tabbed bar's place.
    CWnd* pReplacedTabbed = NULL;
    if (pTabbedBar != NULL && m_nTabCount == 1 && IsHideSingleTab())
    {
        CRAZPDockingControlBar* pLast = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, GetTabWnd(0));
        if (pLast != NULL)
        {
            CRAZPMiniFrameWnd* pTabbedMiniFrame = pTabbedBar->GetParentMiniFrame(TRUE);
            CWnd* pNewParent = pTabbedMiniFrame != NULL ? (CWnd*)pTabbedMiniFrame : (CWnd*)pTabbedBar->GetDockSite();
            CRect rectTabbed;
            pTabbedBar->GetWindowRect(rectTabbed);
            if (pNewParent != NULL)
                pNewParent->ScreenToClient(rectTabbed);
            CRAZPSenderGuard guard(this);
            guard.Watch(pTabbedBar).Watch(pLast).Watch(pMiniFrame);
            BOOL bReplaced = FALSE;
            if (!RAZPNotify(guard, [&] { bReplaced = pTabbedBar->ReplaceControlBar(pLast, RAZP_DM_UNKNOWN, TRUE); }))
                return TRUE;
            if (bReplaced)
            {
                pLast->SetCurrentAlignment(pTabbedBar->GetCurrentAlignment());
                if (!RAZPNotify(guard, [&] { RemoveTab(0, TRUE); }) ||
                    !RAZPNotify(guard, [&] { pLast->UpdateCaptionHeight(TRUE); }))
                    return TRUE;
                CWnd* pOldParent = pLast->GetParent();
                if (!RAZPNotify(guard, [&] { pLast->OnBeforeChangeParent(pNewParent, TRUE); }))
                    return TRUE;
                pLast->SetParent(pNewParent);
                if (!RAZPNotify(guard, [&] { pLast->OnAfterChangeParent(pOldParent); }))
                    return TRUE;
                pLast->SetWindowPos(NULL, rectTabbed.left, rectTabbed.top, rectTabbed.Width(), rectTabbed.Height(),
                                    SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
                if (!RAZPNotify(guard, [&] { pLast->ShowControlBar(TRUE, FALSE, FALSE); }))
                    return TRUE;
                pTabbedBar->m_hDefaultSlider = NULL;
                pTabbedBar->ShowWindow(SW_HIDE);
                pReplacedTabbed = pTabbedBar;
                if (pNewParent != NULL)
                {
                    pNewParent->Invalidate();
                    pNewParent->UpdateWindow();
                }
            }
        }
    }

    // An emptied tabbed bar that gave way to its last pane is not needed.
    const HWND hwndReplaced = pReplacedTabbed != NULL ? pReplacedTabbed->GetSafeHwnd() : NULL;
    if (hwndReplaced != NULL)
        ::PostMessage(hwndReplaced, WM_CLOSE, 0, 0);
    if (nMethod == RAZP_DM_MOUSE && pMiniFrame != NULL)
    {
        if ((dwMode & RAZP_DOCK_MODE_STANDARD) != 0)
        {
            // A derived frame's drag may close it, or this window.
            if (RAZPNotify(guardFloat, [&] { pMiniFrame->EnterDragMode(hwndReplaced); }))
                pMiniFrame->BindDragFrame();
        }
        else if ((dwMode & RAZP_DOCK_MODE_IMMEDIATE) != 0 && !pMiniFrame->IsCaptured())
            pMiniFrame->SetFocus();  // not while it is dragged: that would end the drag
    }
    return TRUE;
}

void CRAZPBaseTabWnd::RestoreDetachedTabs(BOOL bRestoreOrder)
{
    CRAZPBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, GetParent());
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pTabbedBar != NULL ? pTabbedBar->GetDockSite() : NULL);
    if (pManager == NULL)
        pManager = g_razpGlobalUtils.GetDockManager(RAZPGetParentFrame(this));

    // Bars that are not tabs here come back from wherever they are.
    CRAZPSenderGuard guard(this);
    for (POSITION pos = m_restoredTabs.GetHeadPosition(); pos != NULL;)
    {
        CRAZPRestoredTab* pRec = m_restoredTabs.GetNext(pos);
        BOOL bFound = FALSE;
        for (int i = 0; i < m_nTabCount && !bFound; i++)
        {
            CWnd* pWnd = GetTabWnd(i);
            bFound = pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->GetDlgCtrlID() == pRec->m_nBarID;
        }
        if (bFound || pManager == NULL || pTabbedBar == NULL)
            continue;
        CRAZPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID((UINT)pRec->m_nBarID, TRUE));
        if (pPane == NULL)
            continue;
        if (pPane->IsTabbed())
        {
            CWnd* pOtherTabWnd = pPane->GetParent();
            CRAZPBaseTabbedBar* pOther =
                DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pOtherTabWnd != NULL ? pOtherTabWnd->GetParent() : NULL);
            pPane->SetParent(pTabbedBar->GetParent());
            if (pOther != NULL)
                pOther->RemoveTabBar(pPane);
            pPane->UpdateCaptionHeight(TRUE);
            pPane->ShowWindow(SW_SHOW);
        }
        // Leaving auto-hide mode and its frame notifies: a handler may close
        // the pane or this window.
        CRAZPSenderGuard guardPane(this);
        guardPane.Watch(pPane).Watch(pTabbedBar);
        if (pPane->IsAutoHideMode() &&
            !RAZPNotify(guardPane, [&] { pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE); }))
            return;
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL && !RAZPNotify(guardPane, [&] { pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE); }))
            return;
        pPane->SetParent(pTabbedBar->GetParent());
        // The new tab's activation notice may close this window.
        if (!RAZPNotify(guard, [&] { pPane->AttachToTabbedBar(pTabbedBar, RAZP_DM_SHOW, TRUE, NULL); }))
            return;
    }

    // Labels, colours, visibility and order of the records.
    int j = 0;
    BOOL bAnyVisible = FALSE;
    for (POSITION pos = m_restoredTabs.GetHeadPosition(); pos != NULL; j++)
    {
        CRAZPRestoredTab* pRec = m_restoredTabs.GetNext(pos);
        int iTab = -1;
        for (int i = 0; i < m_nTabCount; i++)
        {
            CWnd* pWnd = GetTabWnd(i);
            if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->GetDlgCtrlID() == pRec->m_nBarID)
            {
                iTab = i;
                break;
            }
        }
        if (iTab < 0)
            continue;
        SetTabLabel(iTab, pRec->m_strLabel);
        SetTabTextColor(iTab, pRec->m_clrText);
        SetTabBkColor(iTab, pRec->m_clrBackground);
        EnableTabDetach(iTab, pRec->m_bDetachable);
        if (!RAZPNotify(guard, [&] { ShowTab(iTab, pRec->m_bVisible, FALSE, FALSE); }))
            return;
        bAnyVisible = bAnyVisible || pRec->m_bVisible;
        if (bRestoreOrder && iTab != j && j < m_nTabCount)
        {
            SwapTabs(iTab, j);
            iTab = j;
        }
    }

    if (bAnyVisible)
    {
        BOOL bActivated = FALSE;
        if (!RAZPNotify(guard, [&] { bActivated = SetActiveTab(m_nSavedActiveTab); }) ||
            (!bActivated && !RAZPNotify(guard, [&] { SetActiveTab(0); })))
            return;
        // The active tab's window alone is shown: activating the tab that is
        // active already shows and hides nothing, and a record may name its
        // panes in another order than the tabs stand.
        for (int i = 0; i < m_nTabCount; i++)
        {
            CWnd* pWnd = GetTabWnd(i);
            if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
                continue;
            if (i == m_nActiveTab)
                pWnd->ShowWindow(SW_SHOW);
            else if (m_bHideInactiveWindows)
                pWnd->ShowWindow(SW_HIDE);
            if (!guard.Lived())
                return;
        }
    }
    else if (pTabbedBar != NULL && !RAZPNotify(guard, [&] { pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE); }))
        return;
    RecalcLayout();
}
