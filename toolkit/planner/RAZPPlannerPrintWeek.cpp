// Week and month print layouts.
#include "RAZPPlannerPrintWeek.h"
#include <set>
#include "RAZPGlobalData.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerView.h"

// Turns a date into a printed week or month: a date range, a grid of day cells, rows for
// appointments inside them, and the drawing of it all. CalculateDates sets m_dtStart and m_dtEnd,
// then AdjustRects appends one rectangle per day to m_arDayRects in date order, so index i stands
// for m_dtStart plus i days. AdjustAppointments and OnDrawClient both rely on that index, so the
// rectangles must exist first, and both return early when their count does not fit the range. Gaps
// and margins are multiples of m_OnePoint.
IMPLEMENT_DYNCREATE(CRAZPPlannerPrintWeek, CRAZPPlannerPrint)
IMPLEMENT_DYNCREATE(CRAZPPlannerPrintMonth, CRAZPPlannerPrint)

namespace {

BOOL SameMonth(const CDateTime& a, const CDateTime& b)
{
    // The year is compared too, so January of one year does not match January of the next.
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth();
}

}  // namespace

// ---------------------------------------------------------------------------
// Week

void CRAZPPlannerPrintWeek::CalculateDates(const CDateTime& date)
{
    // The setting counts from 0 for Sunday, while GetFirstDayOfWeekDate is given 1 for Sunday,
    // hence the + 1.
    int nFirst = CRAZPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    if (nFirst == 1)
        nFirst = 2;  // a printed week never starts on Sunday
    m_dtStart = GetFirstDayOfWeekDate(RAZPDayOf(date), nFirst);
    // One second short of seven full days, so the range holds seven days and does not touch the
    // eighth.
    m_dtEnd = m_dtStart + CDateTimeSpan(6, 23, 59, 59);
}

void CRAZPPlannerPrintWeek::GetCaptionFormatStrings(CStringArray& sa)
{
    // The array is refilled from the longest picture to the shortest; keep that order when adding
    // one.
    sa.RemoveAll();
    sa.Add(_T("dddd d MMMM"));
    sa.Add(_T("dddd d MMM"));
    sa.Add(_T("ddd d MMM"));
    sa.Add(_T("ddd d"));
}

// The year appears only when the week crosses into a new one; otherwise both ends show just day
// and month.
CString CRAZPPlannerPrintWeek::GetPageHeaderText() const
{
    LPCTSTR lpszPicture = m_dtStart.GetYear() == m_dtEnd.GetYear() ? _T("d MMMM") : _T("d MMMM yyyy");
    return FormatDate(m_dtStart, lpszPicture, 100) + _T(" -\r") + FormatDate(m_dtEnd, lpszPicture, 100);
}

// Six steps produce seven rectangles, because the step that falls on Saturday adds two. Cells run
// down the left column for i = 0 to 2 and down the right one for i = 3 to 5.
void CRAZPPlannerPrintWeek::AdjustRects()
{
    const CRect P = m_rectPage;
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    const int half = P.Width() / 2, third = P.Height() / 3;
    // Must make the same Sunday to Monday change as CalculateDates, or the split cell would land
    // on the wrong day.
    int k = CRAZPPlannerManagerCtrl::GetFirstDayOfWeek();
    if (k == 0)
        k = 1;
    CRect cell(P.left, P.top, P.left + half, P.top + third);
    for (int i = 0; i < 6; i++)
    {
        if (i == 2)
            cell.bottom = P.bottom;
        if (i == 3)
            cell.SetRect(P.left + half + ux, P.top, P.right, P.top + third);
        // k is the weekday of the first cell, so i + k == 6 is Saturday. With a Monday start (k =
        // 1) that is i = 5, the last cell; with a Saturday start (k = 6) it is i = 0.
        if (i + k == 6)
        {
            const int h = cell.Height() / 2;
            CRect rectSat(cell.left, cell.top, cell.right, cell.top + h);
            CRect rectSun(cell.left, cell.top + h + uy, cell.right, cell.bottom);
            m_arDayRects.Add(rectSat);
            m_arDayRects.Add(rectSun);
        }
        else
        {
            m_arDayRects.Add(cell);
        }
        cell.OffsetRect(0, third + uy);
    }
}

void CRAZPPlannerPrintWeek::AdjustAppointments()
{
    const int nDays = GetDayCount();
    if (m_arApps.GetSize() == 0 || nDays != 7 || m_arDayRects.GetSize() != nDays)
        return;
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    // Reset once before the day loop, not inside it: an appointment covering several days gets a
    // rectangle for each of them.
    for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
        if (m_arApps[a] != NULL)
            m_arApps[a]->ResetPrint();
    CDateTime d = m_dtStart;
    for (int i = 0; i < nDays; i++, d += RAZPDays(1))
    {
        CRect A = m_arDayRects[i];
        A.top += m_nRowHeight + 2 * uy;
        A.DeflateRect(ux, 0);
        int j = 0;
        for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
        {
            CRAZPAppointment* pApp = m_arApps[a];
            if (pApp == NULL || !CRAZPPlannerView::IsAppointmentOnDate(pApp, d))
                continue;
            // Rows are stacked below the day caption. With a row height of 20 and uy = 1 the pitch
            // is 22, so rows start at A.top, A.top + 22 and A.top + 44.
            const int top = A.top + j * (m_nRowHeight + 2 * uy);
            pApp->SetPrintRect(CRect(A.left, top, A.right, top + m_nRowHeight), d);
            j++;
        }
        UpdateAppointmentsVisibility(d, A, TRUE);
    }
}

void CRAZPPlannerPrintWeek::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pInfo == NULL)
        return;
    CRAZPPlannerPrint::OnPrint(pDC, pInfo);
    {
        // The inner block ends the text scope before the page frame is drawn.
        CRAZPPrintTextScope scope(pDC, &m_Font);
        OnDrawClient(pDC);
        OnDrawAppointments(pDC, CRect(0, 0, 0, 0), CDateTime());
    }
    DrawPageFrame(pDC, m_rectPage);
}

void CRAZPPlannerPrintWeek::OnDrawClient(CDC* pDC)
{
    const int nDays = GetDayCount();
    if (m_arDayRects.GetSize() != nDays || nDays != 7)
        return;
    const int uy = m_OnePoint.cy;
    CDateTime d = m_dtStart;
    for (int i = 0; i < nDays; i++, d += RAZPDays(1))
    {
        const CRect& R = m_arDayRects[i];
        OnDrawCaptionDate(pDC, CRect(R.left, R.top, R.right, R.top + m_nRowHeight), d, FALSE, TRUE, &m_brushCaption);
    }
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    pDC->MoveTo(m_arDayRects[0].right, m_rectPage.top);
    pDC->LineTo(m_arDayRects[0].right, m_rectPage.bottom);
    for (int i = 1; i < nDays; i++)
    {
        const CRect& R = m_arDayRects[i];
        if (R.top == m_rectPage.top)
            continue;
        // The line lies in the gap of uy left above the cell. Sunday's cell has such a gap too, so
        // it is parted from Saturday here.
        pDC->MoveTo(R.left, R.top - uy);
        pDC->LineTo(R.right, R.top - uy);
    }
    pDC->SelectObject(pOldPen);
}

// ---------------------------------------------------------------------------
// Month

int CRAZPPlannerPrintMonth::GetFirstDay() const
{
    int nFirst = CRAZPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    // Sunday and Saturday can share a column only if they are neighbours in the row, which a
    // Sunday start would prevent.
    if (nFirst == 1 && IsCompressWeekend())
        nFirst = 2;
    return nFirst;
}

void CRAZPPlannerPrintMonth::CalculateDates(const CDateTime& date)
{
    // A range of two weeks or more (its days counted whole) is printed as it is.
    if (!RAZPIsEmptyDate(m_dtStart) && !RAZPIsEmptyDate(m_dtEnd) && m_dtEnd > m_dtStart && GetDayCount() >= 14)
        return;
    CDateTime dtFirst(date.GetYear(), date.GetMonth(), 1);
    // Five weeks from the week holding the 1st. If the 1st is a Wednesday and weeks start on
    // Monday, the range opens two days earlier, in the previous month. These 35 days pass the test
    // above, so a later call keeps them unless the dates are cleared first.
    m_dtStart = GetFirstDayOfWeekDate(dtFirst, GetFirstDay());
    m_dtEnd = m_dtStart + CDateTimeSpan(34, 23, 59, 59);
}

void CRAZPPlannerPrintMonth::GetCaptionFormatStrings(CStringArray& sa)
{
    sa.RemoveAll();
    sa.Add(_T("dddd"));
    sa.Add(_T("ddd"));
}

CString CRAZPPlannerPrintMonth::GetPageHeaderText() const
{
    CDateTime s = m_dtStart, e = m_dtEnd;
    // A first or last week that straddles two months is skipped for the title. A range from 29
    // April to 2 June moves to 6 May and 26 May, so the header names May alone.
    if (!SameMonth(s + RAZPDays(7), s))
        s += RAZPDays(7);
    if (!SameMonth(e - RAZPDays(7), e))
        e -= RAZPDays(7);
    CString str = FormatDate(s, _T("MMMM yyyy"), 100);
    if (!SameMonth(s, e))
        str += _T(" -\r") + FormatDate(e, _T("MMMM yyyy"), 100);
    return str;
}

// Takes one text row off the top of the page for the weekday names. OnPrint adds this height back
// to place the names and the outer frame.
void CRAZPPlannerPrintMonth::AdjustPageRect(CDC*, CRect& rectPage)
{
    m_nCaptionRowHeight = m_nRowHeight;
    rectPage.top += m_nCaptionRowHeight;
}

void CRAZPPlannerPrintMonth::AdjustRects()
{
    const CRect P = m_rectPage;
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    const int nWeeks = GetDayCount() / 7;
    if (nWeeks <= 0)
        return;
    const int nColumns = m_bCompressWeekend ? 6 : 7;
    // Rounding can make the columns miss the page edge. A width of 700 in six columns with ux = 1
    // gives cw = 116 and a step of 117, so the sixth would end at 701; setting its right side to
    // P.right corrects that.
    const int cw = RoundHalfUp((double)P.Width() / nColumns) - ux;
    const int rh = RoundHalfUp((double)P.Height() / nWeeks) - uy;
    const int nFirstDay = CRAZPPlannerManagerCtrl::GetFirstDayOfWeek();
    const int k = m_bCompressWeekend && nFirstDay == 0 ? 1 : nFirstDay;
    for (int w = 0; w < nWeeks; w++)
    {
        const int nRowTop = P.top + w * (rh + uy);
        const int nRowBottom = w == nWeeks - 1 ? P.bottom : nRowTop + rh;
        CRect cell(P.left, nRowTop, P.left + cw, nRowBottom);
        int nSaturdayBottom = nRowTop;
        for (int j = 0; j < 7; j++)
        {
            // Position relative to Sunday: -1 is Saturday and 0 is Sunday. With k = 1 these are j
            // = 5 and j = 6.
            const int o = k + j - 7;
            BOOL bSaturday = FALSE;
            cell.top = nRowTop;
            cell.bottom = nRowBottom;
            if (m_bCompressWeekend && o == -1)
            {
                cell.bottom = cell.top + rh / 2;
                // Saturday as sixth day means the weekend owns the last column, so it is stretched
                // to the page edge. Sunday inherits the width.
                if (j == 5)
                    cell.right = P.right;
                nSaturdayBottom = cell.bottom;
                bSaturday = TRUE;
            }
            else if (m_bCompressWeekend && o == 0)
            {
                cell.top = nSaturdayBottom + uy;
            }
            else if (!m_bCompressWeekend && j == 6)
            {
                cell.right = P.right;
            }
            m_arDayRects.Add(cell);
            // Staying put after Saturday is what places Sunday in the same column, under it.
            if (!bSaturday)
                cell.OffsetRect(cw + ux, 0);
        }
    }
}

void CRAZPPlannerPrintMonth::AdjustAppointments()
{
    const int nDays = GetDayCount();
    // A range that is not whole weeks has fewer rectangles than days, so no appointment is placed.
    if (m_arApps.GetSize() == 0 || m_arDayRects.GetSize() != nDays)
        return;
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    const int nPitch = m_nRowHeight + 2 * uy;
    for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
        if (m_arApps[a] != NULL)
            m_arApps[a]->ResetPrint();
    CDateTime d = m_dtStart;
    for (int i = 0; i < nDays; i++, d += RAZPDays(1))
    {
        const CRect R = m_arDayRects[i];
        CRect A = R;
        A.top += m_nRowHeight + 2 * uy;
        A.DeflateRect(ux, 0);
        // Comparing with the previous day's cell tells whether the two lie side by side. A
        // compressed Saturday shares Friday's top but not its bottom; Sunday shares Saturday's
        // column but not its top.
        const BOOL bSameRow = i == 0 || R.top == m_arDayRects[i - 1].top;
        const BOOL bSameBottom = i == 0 || R.bottom == m_arDayRects[i - 1].bottom;
        std::set<int> used;
        for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
        {
            CRAZPAppointment* pApp = m_arApps[a];
            if (pApp == NULL || !CRAZPPlannerView::IsAppointmentOnDate(pApp, d))
                continue;
            int nIndex = 0;
            // Takes the lowest free row. RAZPPlaceInCell returns the row to mark as used, so gaps
            // are possible: with 0 and 2 taken, the next try is 1.
            while (used.count(nIndex) != 0)
                nIndex++;
            used.insert(RAZPPlaceInCell(pApp, d, R, A, nIndex, m_nRowHeight, nPitch, i > 0 && bSameRow, !bSameBottom, uy,
                                        TRUE));
        }
        UpdateAppointmentsVisibility(d, A, TRUE);
    }
}

void CRAZPPlannerPrintMonth::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pInfo == NULL)
        return;
    CRAZPPlannerPrint::OnPrint(pDC, pInfo);
    {
        CRAZPPrintTextScope scope(pDC, &m_Font);
        OnDrawClient(pDC);
        if (m_nCaptionRowHeight != 0)
            OnDrawWeekDayCaptions(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nCaptionRowHeight, m_rectPage.right,
                                             m_rectPage.top));
        OnDrawAppointments(pDC, CRect(0, 0, 0, 0), CDateTime());
    }
    // m_rectPage starts below the weekday names, so the frame is extended upwards to enclose them.
    DrawPageFrame(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nCaptionRowHeight, m_rectPage.right,
                             m_rectPage.bottom));
}

void CRAZPPlannerPrintMonth::OnDrawClient(CDC* pDC)
{
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    const int nWeeks = GetDayCount() / 7;
    // Only whole weeks of day rectangles that exist.
    if (nWeeks <= 0 || m_arDayRects.GetSize() < nWeeks * 7)
        return;
    const int nMonth = m_Date.GetMonth();
    CPen pen(PS_SOLID, 0, g_razpGlobalData.clrBtnText);
    CPen* pOldPen = pDC->SelectObject(&pen);
    int s = 0;
    // Finds the shared weekend column from the rectangles themselves: two successive days with the
    // same right edge are Saturday and Sunday. With a Monday start s is 6 and nSaturday is 5;
    // without sharing nSaturday is -1.
    for (int e = 1; e < 7 && s == 0; e++)
        if (m_arDayRects[e].right == m_arDayRects[e - 1].right)
            s = e;
    const int nSaturday = s > 0 ? s - 1 : -1;
    for (int e = 1; e < 7; e++)
    {
        pDC->MoveTo(m_arDayRects[e].left - ux, m_rectPage.top);
        pDC->LineTo(m_arDayRects[e].left - ux, m_rectPage.bottom);
    }
    for (int w = 0; w < nWeeks; w++)
    {
        // The seventh cell reaches the bottom of its row in either mode, since a compressed
        // Saturday is never last in the week.
        const int y = m_arDayRects[7 * w + 6].bottom;
        pDC->MoveTo(m_rectPage.left, y);
        pDC->LineTo(m_rectPage.right, y);
        if (m_bCompressWeekend && nSaturday >= 0)
        {
            const CRect& rectSat = m_arDayRects[7 * w + nSaturday];
            pDC->MoveTo(rectSat.left, rectSat.bottom);
            pDC->LineTo(rectSat.right, rectSat.bottom);
        }
    }
    // The local pen must be deselected before it is destroyed at the end of the method.
    pDC->SelectObject(pOldPen);

    for (int w = 0; w < nWeeks; w++)
        for (int j = 0; j < 7; j++)
        {
            const int i = 7 * w + j;
            const CRect& R = m_arDayRects[i];
            // Cells too low for a caption stay without one: with a row height of 20 and uy = 1, a
            // cell needs at least 18.
            if (R.Height() + 2 * uy < m_nRowHeight)
                continue;
            const CDateTime d = m_dtStart + RAZPDays(i);
            // The month is named in the first cell and on each 1st, and the year is added on 1
            // January.
            const BOOL bLong = i == 0 || d.GetDay() == 1;
            const BOOL bNewYear = d.GetDay() == 1 && d.GetMonth() == 1;
            CString strPicture = bLong ? _T("d MMMM") : _T("d");
            if (bLong && bNewYear)
                strPicture += _T(" yyyy");
            CString str = FormatDate(d, strPicture);
            if (pDC->GetTextExtent(str, str.GetLength()).cx > R.Width() - 4 * ux)
                str = FormatDate(d, bNewYear ? _T("d MMM yy") : _T("d MMM"));
            OnDrawCaption(pDC, CRect(R.left, R.top, R.right, R.top + m_nRowHeight + uy), str, FALSE, TRUE,
                          d.GetMonth() == nMonth ? &m_brushCaption : &m_brushCaptionDimmed);
        }
}

void CRAZPPlannerPrintMonth::OnDrawWeekDayCaptions(CDC* pDC, const CRect& rect)
{
    if (m_arDayRects.GetSize() == 0)
        return;
    const int ux = m_OnePoint.cx;
    const int cw = m_arDayRects[0].Width();
    OnDrawHeader(pDC, rect, cw);
    // Only weekday names are taken from this week, so any week would do, but it must start on the
    // same day as the grid.
    CDateTime d = GetFirstDayOfWeekDate(RAZPDayOf(m_Date), GetFirstDay());
    const int nColumns = m_bCompressWeekend ? 6 : 7;
    int left = rect.left;
    for (int c = 0; c < nColumns; c++)
    {
        CString str;
        // GetDayOfWeek gives 7 for Saturday. One caption then covers both weekend days and d moves
        // on by two, so six columns use up all seven days.
        if (m_bCompressWeekend && d.GetDayOfWeek() == 7)
        {
            str = FormatDate(d, _T("ddd")) + _T("/") + FormatDate(d + RAZPDays(1), _T("ddd"));
            d += RAZPDays(2);
        }
        else
        {
            str = FormatDate(d, m_strCaptionFormat);
            d += RAZPDays(1);
        }
        OnDrawCaption(pDC, CRect(left, rect.top, left + cw, rect.bottom), str, TRUE, TRUE, &m_brushCaption);
        left += cw + ux;
    }
}
