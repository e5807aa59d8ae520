// The week view: six cells, the weekend sharing one, appointment rows and keys.
#include "RAZPPlannerViewWeek.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPNotify.h"
#include "RAZPVisualManager.h"

// Lays out, paints and steers one week of seven days drawn as six cells, three to a column.
// SetDate and OnActivate fix the range from m_DateStart to m_DateEnd. AdjustRects then turns it
// into seven rectangles in m_DayRects, where index i stands for m_DateStart plus i days.
// AdjustAppointments, OnDrawClient and HitTestArea all rely on that order, so the rectangles must
// be built before appointments are placed or the client is drawn. Saturday and Sunday have to be
// neighbours in the week, which is why a Sunday start is turned into Monday both in the dates and
// in the layout.
IMPLEMENT_DYNCREATE(CRAZPPlannerViewWeek, CRAZPPlannerView)

CRAZPPlannerViewWeek::CRAZPPlannerViewWeek() : m_bDrawTimeFinish(TRUE), m_bDrawTimeAsIcons(FALSE)
{
    // The end is the last second of the seventh day: a Monday at 00:00 gives Sunday 23:59:59.
    m_DateEnd = m_DateStart + CDateTimeSpan(6, 23, 59, 59);
}

CDateTime CRAZPPlannerViewWeek::CalculateDateStart(const CDateTime& date) const
{
    // The control counts days from 0 for Sunday, GetFirstDayOfWeekDate from 1, hence the added 1.
    // A Sunday start (0, so 1) becomes 2, Monday; otherwise Sunday would open the week and
    // Saturday close it, and the two could not share a cell.
    int nFirst = CRAZPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    if (nFirst == 1)
        nFirst = 2;
    return GetFirstDayOfWeekDate(date, nFirst);
}

void CRAZPPlannerViewWeek::SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw)
{
    SetSelectionWholeDays(start, end, bRedraw);
}

// Cuts the time off the date and sets both ends of the range before the base class takes over, so
// the base already finds the new week in place.
void CRAZPPlannerViewWeek::SetDate(const CDateTime& date)
{
    CDateTime d = RAZPDayOf(date);
    m_DateStart = CalculateDateStart(d);
    m_DateEnd = m_DateStart + CDateTimeSpan(6, 23, 59, 59);
    CRAZPPlannerView::SetDate(d);
}

void CRAZPPlannerViewWeek::SetDrawTimeFinish(BOOL bDraw)
{
    // An unchanged value returns early and spares a full layout.
    if (m_bDrawTimeFinish == bDraw)
        return;
    m_bDrawTimeFinish = bDraw;
    AdjustLayout(TRUE);
}

void CRAZPPlannerViewWeek::SetDrawTimeAsIcons(BOOL bDraw)
{
    if (m_bDrawTimeAsIcons == bDraw)
        return;
    m_bDrawTimeAsIcons = bDraw;
    AdjustLayout(TRUE);
}

void CRAZPPlannerViewWeek::GetCaptionFormat(CStringArray& arFormats) const
{
    // Ordered from the longest text to the shortest, for example "Monday 3 March", "Monday 3 Mar",
    // "Mon 3 Mar", "Mon 3".
    arFormats.RemoveAll();
    arFormats.Add(_T("dddd d MMMM"));
    arFormats.Add(_T("dddd d MMM"));
    arFormats.Add(_T("ddd d MMM"));
    arFormats.Add(_T("ddd d"));
}

// Takes over the date and selection of the previous view, or selects just m_Date when there is
// none. The range is worked out before the selection is set.
void CRAZPPlannerViewWeek::OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView)
{
    if (pPrevView != NULL)
        m_Date = pPrevView->GetDate();
    CDateTime d = RAZPDayOf(m_Date);
    m_DateStart = CalculateDateStart(d);
    m_DateEnd = m_DateStart + CDateTimeSpan(6, 23, 59, 59);
    if (pPrevView != NULL)
        SetSelection(pPrevView->GetSelectionStart(), pPrevView->GetSelectionEnd(), FALSE);
    else
        SetSelection(m_Date, m_Date, FALSE);
    // NULL is passed because date and selection have already been taken over above.
    CRAZPPlannerView::OnActivate(pCtrl, NULL);
}

void CRAZPPlannerViewWeek::AdjustScrollSizes(CDC*, const CRect&)
{
    AdjustScrollBar();
}

void CRAZPPlannerViewWeek::AdjustScrollBar()
{
    // The scroll values do not measure content: a page of 1 in a total of 50, with the offset at
    // 25, puts the thumb in the middle and leaves room to scroll to earlier and later weeks.
    if (m_nScrollPage != 1 && m_nScrollTotal != 50)
    {
        m_nScrollPage = 1;
        m_nScrollTotal = 50;
        m_nScrollOffset = 25;
    }
    CRAZPPlannerView::AdjustScrollBar();
}

// Appends seven rectangles in date order, so m_DayRects must be empty on entry. One pixel is left
// free between cells for the grid lines that OnDrawClient draws.
void CRAZPPlannerViewWeek::AdjustRects()
{
    const int w = m_rectView.Width() / 2, h = m_rectView.Height() / 3;
    int f = CRAZPPlannerManagerCtrl::GetFirstDayOfWeek();
    if (f == 0)
        f = 1;
    // Index of the cell that holds Saturday and Sunday. With a Monday start f is 1 and the split
    // cell is 5, the last one; with a Wednesday start f is 3 and it is cell 3, after Wednesday,
    // Thursday and Friday.
    const int nSplit = 6 - f;
    for (int nCell = 0; nCell < 6; nCell++)
    {
        int nColumn = nCell / 3, nRow = nCell % 3;
        CRect rect(nColumn == 0 ? m_rectView.left : m_rectView.left + w + 1, m_rectView.top + nRow * (h + 1),
                   nColumn == 0 ? m_rectView.left + w : m_rectView.right, 0);
        // The last row runs to the bottom of the view and so absorbs the rounding of the division
        // by three. At a height of 100, h is 33 and the rows span 0-33, 34-67 and 68-100.
        rect.bottom = nRow == 2 ? m_rectView.bottom : rect.top + h;
        if (nCell == nSplit)
        {
            // The earlier day gets the upper half, and one pixel stays free between the halves: a
            // cell from 0 to 33 gives 0-16 and 17-33.
            CRect upper(rect.left, rect.top, rect.right, rect.top + rect.Height() / 2);
            CRect lower(rect.left, upper.bottom + 1, rect.right, rect.bottom);
            m_DayRects.Add(upper);
            m_DayRects.Add(lower);
        }
        else
        {
            m_DayRects.Add(rect);
        }
    }
}

// Gives each appointment one row in every day it touches, so one that lasts three days gets three
// rectangles. Rows are counted afresh for each day.
void CRAZPPlannerViewWeek::AdjustAppointments()
{
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    const int n = GetViewDuration();
    // With nothing to place, or rectangles that don't match the number of days, only the icons are
    // cleared. The check on the count also keeps the index into m_DayRects below within bounds.
    if (((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        || m_DayRects.GetSize() != n)
    {
        ClearUpDownIcons();
        return;
    }
    // Dragged appointments come first and so take the top rows of a day; they are left out when
    // the preview is not counted.
    XRAZPAppointmentArray* lists[2] = {IsPreviewCounted() ? &m_arDragAppointments : NULL, pQuery};
    for (int l = 0; l < 2; l++)
        for (INT_PTR i = 0; lists[l] != NULL && i < lists[l]->GetSize(); i++)
            if (lists[l]->GetAt(i) != NULL)
                lists[l]->GetAt(i)->ResetDraw();
    // The reset above runs once before this loop and not inside it, because an appointment may
    // collect rectangles from several days.
    for (int d = 0; d < n; d++)
    {
        CDateTime date = m_DateStart + RAZPDays(d);
        CRect R = m_DayRects[d];
        // Rows start below the day's caption band, which is one row high.
        R.top += m_nRowHeight + 1;
        R.DeflateRect(1, 0);
        int r = 0;
        for (int l = 0; l < 2; l++)
        {
            for (INT_PTR i = 0; lists[l] != NULL && i < lists[l]->GetSize(); i++)
            {
                CRAZPAppointment* pApp = lists[l]->GetAt(i);
                if (pApp == NULL || !IsAppointmentOnDate(pApp, date))
                    continue;
                // Rows are two pixels apart: with a row height of 20 they begin 0, 22 and 44
                // pixels below the caption.
                int top = R.top + r * (m_nRowHeight + 2);
                pApp->SetDrawRect(CRect(R.left, top, R.right, top + m_nRowHeight), date);
                r++;
            }
        }
        // Runs after the day's rows are placed, since it looks at their rectangles against the
        // space R.
        CheckVisibleAppointments(date, R, TRUE);
    }
    AdjustUpDownIcons(TRUE);
    m_bUpdateToolTips = TRUE;
}

// Refines only a plain client hit of the base class into caption or cell body; any other result
// passes through unchanged.
int CRAZPPlannerViewWeek::HitTestArea(const CPoint& point) const
{
    int nHit = CRAZPPlannerView::HitTestArea(point);
    if (nHit != RAZP_PLANNER_HIT_CLIENT)
        return nHit;
    for (INT_PTR i = 0; i < m_DayRects.GetSize(); i++)
    {
        CRect rect = m_DayRects[i];
        // PtInRect leaves out the right and bottom edges. One pixel more makes the grid line
        // belong to the cell before it, so a click on the line still finds a day.
        rect.right++;
        rect.bottom++;
        if (rect.PtInRect(point))
        {
            // The caption band is never taller than its cell: in half a cell of 16 pixels with a
            // row height of 20, the whole half counts as caption.
            int h = m_DayRects[i].Height() < m_nRowHeight ? m_DayRects[i].Height() : m_nRowHeight;
            return point.y < m_DayRects[i].top + h ? RAZP_PLANNER_HIT_DAY_CAPTION : RAZP_PLANNER_HIT_CLIENT;
        }
    }
    return nHit;
}

// Paints from back to front: cells first, then appointments, then the icons on top. Tooltips are
// updated last.
void CRAZPPlannerViewWeek::OnPaint(CDC* pDC, const CRect& rectClient)
{
    OnDrawClient(pDC, rectClient);
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), CDateTime());
    OnDrawUpDownIcons(pDC);
    UpdateToolTips();
}

void CRAZPPlannerViewWeek::OnDrawClient(CDC* pDC, const CRect& r)
{
    const int n = GetViewDuration();
    if (m_DayRects.GetSize() != n)
        return;
    CDateTime today = RAZPDayOf(CDateTime::GetCurrentTime());
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CPen pen(PS_SOLID, 1, pVM->GetPlannerGridColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The right edge of the first rectangle is that of the left column, so this line falls in the
    // gap between the columns.
    pDC->MoveTo(m_DayRects[0].right, r.top);
    pDC->LineTo(m_DayRects[0].right, r.bottom);
    for (int i = 1; i < n && i < 7; i++)
    {
        const CRect& rect = m_DayRects[i];
        // Cells in the top row need no line above them. For the others it runs in the free pixel
        // over the cell, which also separates the two weekend halves.
        if (rect.top != m_rectView.top)
        {
            pDC->MoveTo(rect.left, rect.top - 1);
            pDC->LineTo(rect.right, rect.top - 1);
        }
    }
    // The old pen goes back before the local one is destroyed, as a GDI pen must not be deleted
    // while selected.
    pDC->SelectObject(pOldPen);
    for (int i = 0; i < n; i++)
    {
        CDateTime date = m_DateStart + RAZPDays(i);
        const CRect& rect = m_DayRects[i];
        BOOL t = date == today;
        BOOL s = IsDateInSelection(date);
        pVM->ResetPlannerDrawState(t, s);
        OnFillTimeArea(pDC, rect, TRUE);
        CRect band(rect.left, rect.top, rect.right,
                   rect.top + (rect.Height() < m_nRowHeight ? rect.Height() : m_nRowHeight));
        // The flag and state are set on the visual manager before the fill, and the colour the
        // fill returns is then used for the date text.
        pVM->SetPlannerDrawFlag(FALSE);
        COLORREF clr = OnFillAppointment(pDC, band, t, s, FALSE);
        OnDrawCaptionDate(pDC, band, date, clr, 2, t && s);
    }
}

BOOL CRAZPPlannerViewWeek::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    return OnVScrollWeeks(nSBCode, nPos, pScrollBar);
}

// Returns TRUE for keys it has dealt with. While an appointment is being changed, a key only goes
// to the cancel step and does not move the selection.
BOOL CRAZPPlannerViewWeek::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (ChangeApp() != NULL)
        return CancelChangeOnKey();
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
    {
        // A scroll ends an open in-place edit, whose notices' handlers may
        // destroy the control, and this view with it.
        CRAZPSenderGuard guard(m_pPlanner);
        if (!RAZPNotify(guard, [&] { OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, NULL); }))
            return TRUE;
        // Reached only if the view outlived the scroll; the selection then moves to m_Date.
        SetSelection(m_Date, m_Date, TRUE);
        return TRUE;
    }
    // Home goes to the first day of the week of m_Date, End to the seventh. With Shift, Home
    // selects from the first day to the old date, and End from the day the selection ends on: if
    // that is Wednesday in a week from Monday, the result is Wednesday to Sunday.
    case VK_HOME:
    case VK_END:
    {
        CDateTime d = CalculateDateStart(m_Date);
        if (nChar == VK_END)
            d += RAZPDays(6);
        if (!bShift)
        {
            m_Date = d;
            SetSelection(d, d, TRUE);
        }
        else if (nChar == VK_HOME)
        {
            CDateTime old = m_Date;
            m_Date = d;
            SetSelection(d, old, TRUE);
        }
        else
        {
            m_Date = RAZPDayOf(m_SelEnd);
            SetSelection(m_Date, d, TRUE);
        }
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    {
        CDateTime c = RAZPDayOf(m_SelEnd);
        const CDateTime last = m_DateStart + RAZPDays(6);
        if (nChar == VK_UP)
        {
            c -= RAZPDays(1);
        }
        else if (nChar == VK_DOWN)
        {
            c += RAZPDays(1);
        }
        else
        {
            // The week's last day is first taken back by one. In a week from Monday this treats
            // Sunday as Saturday, whose cell it shares.
            if (c == last)
                c -= RAZPDays(1);
            if (nChar == VK_LEFT)
            {
                // A column holds three cells, so a step sideways is three days. Crossing the
                // week's edge costs one more for the shared weekend cell: left from Monday gives
                // Friday, then Thursday, the top cell of the right column in the week before.
                c -= RAZPDays(3);
                if (c < m_DateStart)
                    c -= RAZPDays(1);
            }
            else
            {
                // Likewise to the right: from Friday three days lead to Monday, and the extra one
                // to Tuesday, the cell on the same row.
                c += RAZPDays(3);
                if (c > last)
                    c += RAZPDays(1);
            }
        }
        return MoveCellSelection(c, bShift);
    }
    }
    return FALSE;
}
