// Scroll views: a document area larger than the window, in MM_TEXT.
#include "afxwin.h"

// Scrolls a document area through the window's own scroll bars, which also hold the current
// position. SetScrollSizes stores the extents and UpdateBars passes them to the bars. Bar and
// wheel messages become a distance that OnScrollBy limits and ScrollToPosition applies.
// OnPrepareDC then shifts the drawing origin by the same position, so OnDraw can work in document
// coordinates.
IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = { 0, 0 };

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() : m_nMapMode(MM_TEXT)
{
}

CScrollView::~CScrollView()
{
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    // Logical units to device units (MM_TEXT is one to one).
    CSize total = sizeTotal;
    if (nMapMode != MM_TEXT && m_hWnd != NULL)
    {
        CClientDC dc(this);
        dc.SetMapMode(nMapMode);
        ::LPtoDP(dc.GetSafeHdc(), (LPPOINT)&total, 1);
        // Metric modes have y pointing up, so a positive logical height converts to a negative
        // device height.
        total.cx = total.cx < 0 ? -total.cx : total.cx;
        total.cy = total.cy < 0 ? -total.cy : total.cy;
    }
    m_totalDev = total;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    // Zero sizes get defaults: a total of 1000 gives a page of 100 and a line of 10. A total of 50
    // gives a page of 5, and the line is raised from 0 to 1 so that it still moves.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10 > 0 ? m_pageDev.cx / 10 : 1;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10 > 0 ? m_pageDev.cy / 10 : 1;
    if (m_hWnd != NULL)
        UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

void CScrollView::UpdateBars()
{
    CRect rect;
    GetClientRect(&rect);
    SCROLLINFO si = { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0 };
    // With a total of 1000 and a client width of 300, the range ends at 999 and the bar stops at
    // 999 - 300 + 1 = 700, the same limit OnScrollBy computes.
    si.nMax = m_totalDev.cx > 0 ? m_totalDev.cx - 1 : 0;
    si.nPage = (UINT)rect.Width();
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = m_totalDev.cy > 0 ? m_totalDev.cy - 1 : 0;
    si.nPage = (UINT)rect.Height();
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint ptOld = GetScrollPosition();
    ::SetScrollPos(m_hWnd, SB_HORZ, pt.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, pt.y, TRUE);
    // Read back because the bar limits what it is given; the contents must move by the distance
    // really covered.
    CPoint ptNew = GetScrollPosition();
    if (ptNew != ptOld)
        ScrollWindow(ptOld.x - ptNew.x, ptOld.y - ptNew.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(m_nMapMode);
    if (pDC->IsPrinting() || pInfo != NULL)
        return;  // pages are printed from their origin
    CPoint pt = GetScrollPosition();
    pDC->SetViewportOrg(-pt.x, -pt.y);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    CPoint pt = GetScrollPosition();
    CPoint ptNew = pt + sizeScroll;
    CRect rect;
    GetClientRect(&rect);
    int xMax = m_totalDev.cx - rect.Width();
    int yMax = m_totalDev.cy - rect.Height();
    ptNew.x = ptNew.x > xMax ? xMax : ptNew.x;
    ptNew.y = ptNew.y > yMax ? yMax : ptNew.y;
    // The lower limit comes last: a total of 200 in a client width of 300 gives a maximum of -100,
    // which must end as 0.
    ptNew.x = ptNew.x < 0 ? 0 : ptNew.x;
    ptNew.y = ptNew.y < 0 ? 0 : ptNew.y;
    if (ptNew == pt)
        return FALSE;
    if (bDoScroll)
        ScrollToPosition(ptNew);
    return TRUE;
}

void CScrollView::OnScroll(int nBar, UINT nSBCode)
{
    SCROLLINFO si = { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(m_hWnd, nBar, &si);
    int nLine = nBar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    int nPage = nBar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
    int nDelta = 0;
    switch (nSBCode)
    {
    case SB_LINEUP: nDelta = -nLine; break;
    case SB_LINEDOWN: nDelta = nLine; break;
    case SB_PAGEUP: nDelta = -nPage; break;
    case SB_PAGEDOWN: nDelta = nPage; break;
    case SB_TOP: nDelta = -si.nPos; break;
    // Overshoots on purpose of the limit; OnScrollBy cuts it back to the last position.
    case SB_BOTTOM: nDelta = si.nMax; break;
    case SB_THUMBTRACK:
    // nTrackPos is a full 32-bit position, while the scroll message carries only 16 bits.
    case SB_THUMBPOSITION: nDelta = si.nTrackPos - si.nPos; break;
    default: return;
    }
    OnScrollBy(nBar == SB_HORZ ? CSize(nDelta, 0) : CSize(0, nDelta));
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && pScrollBar->m_hWnd != NULL)
        return;  // a scroll bar control of the view's own
    OnScroll(SB_HORZ, nSBCode);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && pScrollBar->m_hWnd != NULL)
        return;
    OnScroll(SB_VERT, nSBCode);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch forward (120) with a line of 10 gives -30, three lines up.
    return OnScrollBy(CSize(0, -zDelta / WHEEL_DELTA * 3 * m_lineDev.cy));
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}
