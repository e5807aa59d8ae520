// The dock manager's auto-hide side: the auto-hide dock bars of the frame
// edges, the toolbars of auto-hidden panes, the placement of a sliding pane
// against the outer edge, and the corner offsets of the auto-hide bars.
#include "RAZPDockManager.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPDockingControlBar.h"
#include "RAZPNotify.h"
#include "RAZPRowGeometry.h"
#include "RAZPSlider.h"
#include "RAZPDockingState.h"
#include <vector>

BOOL CRAZPDockManager::EnableAutoHideBars(DWORD dwAlignment)
{
    if (m_pParentWnd == NULL || m_pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // After the last dock bar of the list: inside the fixed bars.
    POSITION posLastDockBar = NULL;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        if (m_lstControlBars.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)))
            posLastDockBar = posCur;
    }
    static const DWORD kSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD dwSide : kSides)
    {
        if ((dwAlignment & dwSide) == 0 || FindAutoHideDockBar(dwSide) != NULL)
            continue;
        CRAZPAutoHideDockBar* pDockBar = new CRAZPAutoHideDockBar;
        if (!pDockBar->Create(dwSide | WS_VISIBLE, CRect(0, 0, 0, 0), m_pParentWnd, 0))
        {
            if (pDockBar->GetSafeHwnd() == NULL)
                delete pDockBar;
            return FALSE;
        }
        AddControlBar(pDockBar, TRUE, FALSE, FALSE);  // sets the dock site
        if (posLastDockBar != NULL)
        {
            m_lstControlBars.RemoveTail();
            posLastDockBar = m_lstControlBars.InsertAfter(posLastDockBar, pDockBar);
        }
        else
            posLastDockBar = m_lstControlBars.GetTailPosition();
    }
    m_dwEnabledSlideBars |= dwAlignment & CBRS_ALIGN_ANY;
    return TRUE;
}

CRAZPAutoHideDockBar* CRAZPDockManager::FindAutoHideDockBar(DWORD dwAlignment) const
{
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetPrev(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPAutoHideDockBar)) &&
            ((CRAZPAutoHideDockBar*)pObj)->GetCurrentAlignment() == (dwAlignment & CBRS_ALIGN_ANY))
            return (CRAZPAutoHideDockBar*)pObj;
    }
    return NULL;
}

CRAZPAutoHideToolBar* CRAZPDockManager::CreateAutoHideToolBar(CRAZPDockingControlBar* pBar,
                                                              CRAZPAutoHideToolBar* pCurrAutoHideToolBar)
{
    if (pBar == NULL)
        return NULL;
    CRAZPAutoHideDockBar* pDockBar = FindAutoHideDockBar(pBar->GetCurrentAlignment());
    if (pDockBar == NULL)
        return NULL;
    CRAZPAutoHideToolBar* pToolBar = pCurrAutoHideToolBar;
    const BOOL bNew = pToolBar == NULL;
    if (bNew)
    {
        CRuntimeClass* pRTC = CRAZPAutoHideToolBar::s_pAutoHideToolBarRTC;
        pToolBar = pRTC != NULL ? DYNAMIC_DOWNCAST(CRAZPAutoHideToolBar, pRTC->CreateObject()) : NULL;
        if (pToolBar == NULL)
            return NULL;
        if (!pToolBar->Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pParentWnd, 1, 0, NULL))
        {
            if (pToolBar->GetSafeHwnd() == NULL)
                delete pToolBar;
            else
                pToolBar->DestroyWindow();
            return NULL;
        }
    }
    pToolBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    if (pToolBar->AddAutoHideWindow(pBar, pBar->GetCurrentAlignment()) == NULL)
    {
        if (bNew)
            pToolBar->DestroyWindow();
        return NULL;
    }
    if (bNew)
    {
        if ((pDockBar->GetStyle() & WS_VISIBLE) == 0)
            pDockBar->ShowWindow(SW_SHOW);
        // The docking hooks of a derived toolbar may destroy it or the pane.
        CRAZPSenderGuard guard(pBar);
        guard.Watch(pToolBar);
        if (!RAZPNotify(guard, [&] { pToolBar->DockTo(pDockBar, NULL, RAZP_DM_RECT); }))
            return NULL;
    }
    // The bars' measures run hooks, whose handlers may close the pane.
    CRAZPSenderGuard guardPane(pBar);
    if (!RAZPNotify(guardPane, [&] { LayoutBars(NULL); }))
        return NULL;
    CRAZPSlider* pSlider = pBar->GetDefaultSlider();
    if (pSlider != NULL)
    {
        AddControlBar(pSlider, TRUE, TRUE, FALSE);
        // The slider's move lays out its panes, whose handlers may close the
        // pane and the slider with it.
        CRAZPSenderGuard guard(pBar);
        guard.Watch(pSlider);
        if (!RAZPNotify(guard, [&] { AlignAutoHideBar(pSlider, TRUE); }))
            return NULL;
        pBar->BringWindowToTop();
        pSlider->BringWindowToTop();
    }
    return pToolBar;
}

void CRAZPDockManager::AlignAutoHideBar(CRAZPSlider* pSlider, BOOL bIsVisible)
{
    if (pSlider == NULL || pSlider->GetSafeHwnd() == NULL || m_pParentWnd == NULL)
        return;
    // Screen coordinates, where a mirrored frame's left side is on the right.
    CRect rectOuter = m_rectOuterEdgeBounds;
    m_pParentWnd->ClientToScreen(rectOuter);
    rectOuter.NormalizeRect();
    // The screen side: where the side's auto-hide bar stands (in a mirrored
    // frame the left one may stand on the right).
    DWORD dwAlignment = pSlider->GetCurrentAlignment();
    if (dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_RIGHT)
    {
        CRAZPAutoHideDockBar* pAHBar = FindAutoHideDockBar(dwAlignment);
        CRect rectBar, rectFrame;
        m_pParentWnd->GetWindowRect(rectFrame);
        if (pAHBar != NULL)
        {
            pAHBar->GetWindowRect(rectBar);
            dwAlignment = rectBar.CenterPoint().x < rectFrame.CenterPoint().x ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
        }
        else if ((m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            dwAlignment = dwAlignment == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    }
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);

    if (bIsVisible)
    {
        const CSize size = pSlider->CalcFixedSize(FALSE, pSlider->IsHorizontal());
        CRect rect = RAZPWithThickness(rectSlider, size, dwAlignment);
        rect = RAZPPlaceAgainstSide(rectOuter, rect, dwAlignment, TRUE);
        m_pParentWnd->ScreenToClient(rect);
        rect.NormalizeRect();
        pSlider->MoveSlider(rect, NULL);  // last act: nothing of the slider is touched after it
        return;
    }

    // Pane and slider move together so that the pane lies right behind the
    // outer edge (the slider on its inner side meets the edge).
    CRAZPDockingControlBar* pPane = pSlider->GetFirstBar();
    CRect rectBoth = rectSlider;
    if (pPane != NULL)
        pPane->GetWindowRect(rectBoth);
    int dx = 0, dy = 0;
    switch (dwAlignment)
    {
    case CBRS_ALIGN_LEFT:
        dx = rectOuter.left - rectBoth.right;
        break;
    case CBRS_ALIGN_RIGHT:
        dx = rectOuter.right - rectBoth.left;
        break;
    case CBRS_ALIGN_TOP:
        dy = rectOuter.top - rectBoth.bottom;
        break;
    default:
        dy = rectOuter.bottom - rectBoth.top;
        break;
    }
    rectSlider.OffsetRect(dx, dy);
    m_pParentWnd->ScreenToClient(rectSlider);
    rectSlider.NormalizeRect();
    pSlider->SetWindowPosDeferred(NULL, rectSlider.left, rectSlider.top, rectSlider.Width(),
                                  rectSlider.Height(), SWP_NOZORDER | SWP_NOACTIVATE, NULL);
    if (pPane != NULL)
    {
        CRect rectPane;
        pPane->GetWindowRect(rectPane);
        rectPane.OffsetRect(dx, dy);
        m_pParentWnd->ScreenToClient(rectPane);
        rectPane.NormalizeRect();
        pPane->SetWindowPosDeferred(NULL, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE, NULL);
        pPane->AdjustLayout();
    }
}

void CRAZPDockManager::HideAutoHidePanes(CRAZPDockingControlBar* pBarToExclude, BOOL bImmediately)
{
    // An immediate slide runs the slide hook of a derived pane, which may
    // close it and take its slider off the list: the panes are found
    // again by their windows.
    std::vector<HWND> panes;
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstAutoHideBars.GetNext(pos));
        CRAZPDockingControlBar* pPane = pSlider != NULL ? pSlider->GetFirstBar() : NULL;
        if (pPane != NULL && pPane != pBarToExclude)
            panes.push_back(pPane->GetSafeHwnd());
    }
    for (HWND hwndPane : panes)
    {
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(
            hwndPane, RUNTIME_CLASS(CRAZPDockingControlBar));
        if (pPane == NULL || !pPane->IsAutoHideMode() || (pPane->GetStyle() & WS_VISIBLE) == 0)
            continue;
        pPane->Slide(FALSE, !bImmediately);
    }
}

void CRAZPDockManager::AlignHiddenAutoHidePanes()
{
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstAutoHideBars.GetNext(pos));
        CRAZPDockingControlBar* pPane = pSlider != NULL ? pSlider->GetFirstBar() : NULL;
        if (pPane != NULL && pPane->IsAutoHideMode() && (pPane->GetStyle() & WS_VISIBLE) == 0)
            AlignAutoHideBar(pSlider, FALSE);
    }
}

void CRAZPDockManager::BringBarsToTop(DWORD dwAlignment, BOOL bExcludeDockedBars)
{
    const DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
    BOOL bSkipping = bExcludeDockedBars;
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)m_lstControlBars.GetPrev(pos);
        if (bSkipping)
        {
            if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)) || pBar->IsKindOf(RUNTIME_CLASS(CRAZPSlider)))
                continue;
            bSkipping = FALSE;
        }
        if (dwSide == 0 || pBar->GetCurrentAlignment() == dwSide)
            pBar->BringWindowToTop();
    }
}

void CRAZPDockManager::CalcAutoHideCornerOffsets()
{
    CObList lstBars;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPAutoHideDockBar)))
        {
            ((CRAZPAutoHideDockBar*)pObj)->SetOffsetLeft(0);
            ((CRAZPAutoHideDockBar*)pObj)->SetOffsetRight(0);
            lstBars.AddTail(pObj);
        }
    }
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAutoHideDockBar* pBar = (CRAZPAutoHideDockBar*)lstBars.GetNext(pos);
        if (pBar->IsHorizontal())
            continue;  // only the left and right bars step aside
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        for (POSITION pos2 = lstBars.GetHeadPosition(); pos2 != NULL;)
        {
            CRAZPAutoHideDockBar* pOther = (CRAZPAutoHideDockBar*)lstBars.GetNext(pos2);
            if (!pOther->IsHorizontal() || !::IsWindowVisible(pOther->GetSafeHwnd()))
                continue;
            CRect rectOther;
            pOther->GetWindowRect(rectOther);
            if (rectOther.IsRectEmpty())
                continue;
            const int nThickness = rectOther.Height();
            // A top bar covering the vertical bar's upper corner, a bottom
            // bar its lower corner.
            if (pOther->GetCurrentAlignment() == CBRS_ALIGN_TOP && rectOther.bottom > rectBar.top &&
                rectOther.top <= rectBar.top)
                pBar->SetOffsetLeft(nThickness);
            else if (pOther->GetCurrentAlignment() == CBRS_ALIGN_BOTTOM && rectOther.top < rectBar.bottom &&
                     rectOther.bottom >= rectBar.bottom)
                pBar->SetOffsetRight(nThickness);
        }
    }
}
