// Auto-hide dock bar (see RAZPAutoHideDockBar.h).
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockingControlBar.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPNotify.h"
#include "RAZPVisualManager.h"

IMPLEMENT_DYNCREATE(CRAZPAutoHideDockBar, CRAZPDockBar)

int CRAZPAutoHideDockBar::s_nExtraSpace = 2;

BEGIN_MESSAGE_MAP(CRAZPAutoHideDockBar, CRAZPDockBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRAZPAutoHideDockBar::CRAZPAutoHideDockBar() : m_nOffsetLeft(0), m_nOffsetRight(0) {}

CRAZPAutoHideDockBar::~CRAZPAutoHideDockBar() {}

BOOL CRAZPAutoHideDockBar::CanAcceptBar(const CRAZPBaseControlBar* pBar) const
{
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPAutoHideToolBar));
}

// Keeps all toolbars in a single row: the first one creates it, later ones join it at the place
// lpRect gives. The row index passed by the caller is ignored.
BOOL CRAZPAutoHideDockBar::DockControlBar(CRAZPControlBar* pBar, int, LPCRECT lpRect)
{
    if (pBar == NULL)
        return FALSE;
    const BOOL bHorz = IsHorizontal();
    const CSize size = pBar->CalcFixedSize(FALSE, bHorz);
    const int nThickness = bHorz ? size.cy : size.cx;
    // A bar docked here already counts as success and triggers no new layout.
    if (m_lstControlBars.Find(pBar) != NULL)
        return TRUE;

    // A new row lays out the frame, whose handlers may close the bar or
    // this dock bar.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    CRAZPDockBarRow* pRow = NULL;
    if (m_lstDockBarRows.IsEmpty())
    {
        if (!RAZPNotify(guard, [&] { pRow = InsertRow(NULL, nThickness + s_nExtraSpace); }) || pRow == NULL)
            return FALSE;
        // The gap is recorded in the row because CRAZPAutoHideButton::GetSize subtracts it from
        // the row thickness; otherwise the buttons would stretch over it.
        pRow->m_nExtraSpace = s_nExtraSpace;
        const DWORD dwAlign = GetCurrentAlignment();
        pRow->m_nExtraAlignment = (dwAlign == CBRS_ALIGN_RIGHT || dwAlign == CBRS_ALIGN_BOTTOM) ? 1 : 0;
    }
    else
        pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetHead();

    if (!PlaceBarInRow(pRow, pBar, RAZP_DM_RECT, lpRect, TRUE))
        return FALSE;
    ShowWindow(SW_SHOW);
    // From here on only this dock bar is used, so the toolbar no longer needs watching.
    CRAZPSenderGuard guardThis(this);
    if (!RAZPNotify(guardThis, [&] { AdjustFrameLayout(); }))
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    AdjustRowsToRect(rectClient);
    return TRUE;
}

// Ignores the rectangle and arranges the groups of the one row, starting at the left offset plus
// the global margin.
void CRAZPAutoHideDockBar::AdjustRowsToRect(const RECT*)
{
    if (m_lstDockBarRows.IsEmpty())
        return;
    CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetHead();
    pRow->ArrangeBarsInGroups(m_nOffsetLeft + g_razpGlobalData.nAutoHideToolBarMargin,
                              g_razpGlobalData.nAutoHideToolBarSpacing);
    // An overlapped button also paints part of its neighbour's shape, so moving one toolbar can
    // leave others out of date.
    if (CRAZPVisualManager::GetInstance()->QueryAutoHideButtonStyle())
        pRow->RedrawAllBars();
}

// With NULL, restores every group; with a toolbar, restores the whole group it belongs to, not
// that toolbar alone.
void CRAZPAutoHideDockBar::UnSetAutoHideMode(CRAZPAutoHideToolBar* pAutoHideToolbar)
{
    if (pAutoHideToolbar == NULL)
    {
        CObList lstCopy;
        // Restoring a group takes toolbars out of m_lstControlBars, so the loop walks a copy. Each
        // pointer is looked up in the live list before it is dereferenced, and only the first
        // toolbar of a group is used, so that a group is handled once.
        lstCopy.AddTail(&m_lstControlBars);
        for (POSITION pos = lstCopy.GetHeadPosition(); pos != NULL;)
        {
            CRAZPControlBar* pBar = (CRAZPControlBar*)lstCopy.GetNext(pos);
            // A group restored earlier may have destroyed this toolbar.
            if (m_lstControlBars.Find(pBar) == NULL || !pBar->m_bFirstInGroup)
                continue;
            if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPAutoHideToolBar)))
                UnSetAutoHideMode((CRAZPAutoHideToolBar*)pBar);
        }
        return;
    }

    CRAZPDockBarRow* pRow = FindRowOfBar(pAutoHideToolbar);
    if (pRow == NULL)
    {
        pAutoHideToolbar->UnSetAutoHideMode(NULL);
        return;
    }
    CObList lstGroup;
    pRow->GetBarGroup(pAutoHideToolbar, lstGroup);
    CObList lstToolbars;
    for (POSITION pos = lstGroup.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = lstGroup.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPAutoHideToolBar)))
            lstToolbars.AddTail(pObj);
    }
    if (lstToolbars.IsEmpty())
    {
        pAutoHideToolbar->UnSetAutoHideMode(NULL);
        return;
    }
    // The first toolbar is restored with no target, which puts its pane back on its own. That pane
    // then serves as the target for the rest of the group, so the order matters.
    CRAZPAutoHideToolBar* pFirst = (CRAZPAutoHideToolBar*)lstToolbars.RemoveHead();
    CRAZPDockingControlBar* pFirstPane = pFirst->GetFirstPane();
    // The notices of the panes as they dock and join as tabs may close the
    // first pane.
    CRAZPSenderGuard guardFirst(pFirstPane);
    RAZPNotify(guardFirst, [&] { pFirst->UnSetAutoHideMode(NULL); });
    // The first pane may have become a tab: the others join its tabbed bar.
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAutoHideToolBar* pToolbar = (CRAZPAutoHideToolBar*)lstToolbars.GetNext(pos);
        if (m_lstControlBars.Find(pToolbar) == NULL)
            continue;
        // If the first pane has been closed meanwhile, the remaining toolbars get NULL and are
        // restored without a pane to join.
        CRAZPDockingControlBar* pTarget = guardFirst.Lived() ? pFirstPane : NULL;
        RAZPNotify(guardFirst, [&] { pToolbar->UnSetAutoHideMode(pTarget); });
    }
    // The group is one tabbed bar again: it shows with its tabs.
    if (pFirstPane != NULL && guardFirst.Lived() && pFirstPane->IsTabbed())
    {
        // A tabbed pane is a child of the tab window, whose parent is the tabbed bar.
        // DYNAMIC_DOWNCAST yields NULL when there is no such parent or it is of another class.
        CWnd* pTabWnd = pFirstPane->GetParent();
        CRAZPDockingControlBar* pTabbed =
            DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
        CRAZPSenderGuard guardTabbed(pTabbed);
        // The layout is recalculated only if the bar was hidden and is still there after being
        // shown, since showing it runs handlers that may close it.
        if (pTabbed != NULL && !pTabbed->IsWindowVisible() &&
            RAZPNotify(guardTabbed, [&] { pTabbed->ShowControlBar(TRUE, FALSE, FALSE); }))
            pTabbed->RecalcDockSiteLayout();
    }
}

void CRAZPAutoHideDockBar::OnPaint()
{
    CPaintDC dc(this);
    // Declared after dc, so it is destroyed first, while the paint DC is still open.
    CRAZPMemDC memDC(dc, this);
    CRect rectClient;
    GetClientRect(rectClient);
    CRAZPVisualManager::GetInstance()->FillBarBackground(&memDC.GetDC(), this, rectClient, rectClient, FALSE);
}
