// Day and dual print layouts.
#include "RAZPPlannerPrintDay.h"
#include <math.h>
#include "RAZPGlobalData.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerPrintWeek.h"
#include "RAZPPlannerView.h"
#include "RAZPPlannerViewDay.h"

// Lays out and draws a day as a grid of hour rows, or a day and a week side by side on one page.
// The day layout cuts a time bar, a caption row and an all-day band from the page, then places
// timed appointments in the hours and long ones in the band. The base class runs its layout
// methods on the first page, and they store the row and band heights that the drawing methods read
// later. The dual layout leaves the appointments to a day and a week printer of its own, each with
// one half of the page.
IMPLEMENT_DYNCREATE(CRAZPPlannerPrintDay, CRAZPPlannerPrint)
IMPLEMENT_DYNCREATE(CRAZPPlannerPrintDual, CRAZPPlannerPrint)

namespace {

int MinuteOfDay(const CDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

// Unlike MinuteOfDay this looks at the seconds too: 00:00:30 isn't midnight, and a long
// appointment ending then still counts on that day.
BOOL IsMidnight(const CDateTime& date)
{
    return date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Day

CRAZPPlannerPrintDay::CRAZPPlannerPrintDay() : m_nCaptionHeight(0), m_nAllDayHeight(0)
{
    m_rectTimeBar.SetRectEmpty();
}

void CRAZPPlannerPrintDay::CalculateDates(const CDateTime& date)
{
    m_dtStart = RAZPDayOf(date);
    m_dtEnd = m_dtStart + RAZPDayRest();
}

// Ordered from long to short, because AdjustCaptionFormat stops at the first one that fits. In
// English the tries could be "Tuesday 5 March", "Tuesday 5 Mar", "Tue 5 Mar" and "5.3".
void CRAZPPlannerPrintDay::GetCaptionFormatStrings(CStringArray& sa)
{
    sa.RemoveAll();
    sa.Add(_T("dddd d MMMM"));
    sa.Add(_T("dddd d MMM"));
    sa.Add(_T("ddd d MMM"));
    sa.Add(_T("d.M"));
}

// Cuts the time bar from the left, then caption row and all-day band from the top, and leaves only
// the hour grid in rectPage. m_nRowHeight comes in as the height of a text row and never ends up
// below it.
void CRAZPPlannerPrintDay::AdjustPageRect(CDC*, CRect& rectPage)
{
    const int uy = m_OnePoint.cy;
    const int nDays = GetDayCount();
    const int nCaptionRows = nDays > 1 ? 1 : 0;
    int nAllDayRows = 1;

    m_rectTimeBar = rectPage;
    m_rectTimeBar.right = m_rectTimeBar.left + 5 * m_OnePoint.cx + 3 * m_nRowHeight;
    rectPage.left = m_rectTimeBar.right;

    // All-day and multi-day appointments per day.
    CArray<int, int> arCount;
    arCount.SetSize(nDays > 0 ? nDays : 0);
    for (int i = 0; i < nDays; i++)
        arCount[i] = 0;
    for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
    {
        CRAZPAppointment* pApp = m_arApps[a];
        if (pApp == NULL || !RAZPIsLongAppointment(pApp) || nDays <= 0)
            continue;
        if (nDays == 1)
        {
            arCount[0]++;
            continue;
        }
        CDateTime s = RAZPDayOf(pApp->GetStart());
        if (s < m_dtStart)
            s = m_dtStart;
        CDateTime f = pApp->GetFinish();
        // Turns f into the first day no longer covered. An all-day finish names its last day and
        // moves on by one, a finish within a day counts that day, and a midnight finish already is
        // the limit. From the 1st at 10:00 to the 3rd at 09:00, f is the 4th and three days are
        // counted.
        if (pApp->IsAllDay())
            f += RAZPDays(1);
        else if (!IsMidnight(f))
            f = RAZPDayOf(f) + RAZPDays(1);
        const LONGLONG nFirst = (s - m_dtStart).GetTotalDays();
        const LONGLONG nLast = nFirst + (f > s ? (f - s).GetTotalDays() : 0);
        for (LONGLONG d = nFirst; d < nLast && d < nDays; d++)
            if (d >= 0)
                arCount[(INT_PTR)d]++;
    }
    // The fullest day sets the number of band rows for all days; one row is kept even without long
    // appointments.
    for (int i = 0; i < nDays; i++)
        if (arCount[i] > nAllDayRows)
            nAllDayRows = arCount[i];

    const int r0 = m_nRowHeight;
    const int g = rectPage.Height() / (nAllDayRows + nCaptionRows + 24);
    if (g > r0)
        m_nRowHeight = g;
    m_nCaptionHeight = nCaptionRows * m_nRowHeight;
    rectPage.top += m_nCaptionHeight;
    m_nAllDayHeight = nAllDayRows * (m_nRowHeight + 2 * uy);
    // The band's margins have taken some height, so the hour row is worked out again from the
    // rest. For one day, a height of 3000, text rows of 100 and a point of 6, the first estimate
    // is 3000 / 25 = 120, the band gets 132, and 2868 / 24 gives rows of 119.
    const int o = (rectPage.Height() - m_nAllDayHeight) / 24;
    if (o > r0)
        m_nRowHeight = o;
    const int nRest = rectPage.Height() - m_nAllDayHeight;
    if (nRest < 0)
    {
        m_nAllDayHeight = rectPage.Height();
    }
    else
    {
        // The band also absorbs the pixels that don't make a full row, so the grid ends on the
        // page's lower edge. Here 2868 / 119 gives 24 rows, and the band grows from 132 to 3000 -
        // 24 * 119 = 144. When fewer than 24 rows fit, the remainder is added to the band.
        const int t = m_nRowHeight > 0 ? nRest / m_nRowHeight : 0;
        if (t >= 24)
            m_nAllDayHeight = rectPage.bottom - 24 * m_nRowHeight - rectPage.top;
        else
            m_nAllDayHeight += nRest - t * m_nRowHeight;
    }
    rectPage.top += m_nAllDayHeight;
}

void CRAZPPlannerPrintDay::AdjustRects()
{
    const int nDays = GetDayCount();
    if (nDays <= 0)
        return;
    // Rounded widths may not add up to the page, so the last day runs to the right edge: 1000 over
    // 3 days gives 333, 333 and 334.
    const int w = RoundHalfUp((double)m_rectPage.Width() / nDays);
    for (int i = 0; i < nDays; i++)
    {
        CRect rect(m_rectPage.left + i * w, m_rectPage.top, m_rectPage.left + (i + 1) * w, m_rectPage.bottom);
        if (i == nDays - 1)
            rect.right = m_rectPage.right;
        m_arDayRects.Add(rect);
    }
}

void CRAZPPlannerPrintDay::AdjustAppointments()
{
    const int nDays = GetDayCount();
    // Before the first layout there are no day rectangles and the method does nothing, which lets
    // the dual layout call it that early.
    if (m_arApps.GetSize() == 0 || m_arDayRects.GetSize() != nDays)
        return;
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
        if (m_arApps[a] != NULL)
            m_arApps[a]->ResetPrint();

    XRAZPAppointmentArray arLong;
    CDateTime d = m_dtStart;
    for (int i = 0; i < nDays; i++, d += RAZPDays(1))
    {
        const CRect R = m_arDayRects[i];
        XRAZPAppointmentArray arDay;
        for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
        {
            CRAZPAppointment* pApp = m_arApps[a];
            if (pApp == NULL || !CRAZPPlannerView::IsAppointmentOnDate(pApp, d))
                continue;
            if (RAZPIsLongAppointment(pApp))
            {
                BOOL bListed = FALSE;
                // A long appointment turns up on each day it covers but is placed in the band in a
                // single call after the loop, so it may be listed only once.
                for (INT_PTR l = 0; l < arLong.GetSize() && !bListed; l++)
                    bListed = arLong[l] == pApp;
                if (!bListed)
                    arLong.Add(pApp);
                continue;
            }
            if (!IsSameDay(d, pApp->GetStart()) && MinuteOfDay(pApp->GetFinish()) == 0)
                continue;  // ends at this day's midnight: nothing shows on it
            CRect r = RAZPTimedPieceRect(pApp, d, R.left, R.right - 6 * ux, R.top - uy, m_nRowHeight, 60);
            pApp->SetPrintRect(r, d);
            arDay.Add(pApp);
        }

        // Overlapping boxes are spread over columns.
        RAZPSpreadOverColumns(arDay, R, d, 3 * ux, TRUE);
    }

    // All-day and multi-day appointments in rows of the all-day band.
    RAZPPlaceAllDayRows(arLong, m_arDayRects, m_dtStart, m_rectPage.top - m_nAllDayHeight + uy, m_nRowHeight,
                        m_nRowHeight + 2 * uy, TRUE);
    d = m_dtStart;
    for (int i = 0; i < nDays; i++, d += RAZPDays(1))
        UpdateAppointmentsVisibility(d, m_rectPage, FALSE);
}

// Long appointments lie in the band above the hour grid, so they are tested against it; the base
// version would find them outside rect and hide them. rect must therefore be the hour area itself.
void CRAZPPlannerPrintDay::UpdateAppointmentsVisibility(const CDateTime& date, const CRect& rect, BOOL bFull)
{
    const BOOL bDate = !RAZPIsEmptyDate(date);
    const CRect rectBand(rect.left, rect.top - m_nAllDayHeight, rect.right, rect.top);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = m_arApps[i];
        if (pApp == NULL || (bDate && !CRAZPPlannerView::IsAppointmentOnDate(pApp, date)))
            continue;
        UpdateVisibility(pApp, date, RAZPIsLongAppointment(pApp) ? rectBand : rect, bFull);
    }
}

// Later parts paint over earlier ones, so the order matters: the band is a filled area and would
// wipe out the long appointments if it came after them. The base call has to be first, since it
// computes the rectangles on the first page.
void CRAZPPlannerPrintDay::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pInfo == NULL)
        return;
    CRAZPPlannerPrint::OnPrint(pDC, pInfo);
    {
        CRAZPPrintTextScope scope(pDC, &m_Font);
        OnDrawClient(pDC);
        OnDrawDurationBars(pDC);
        if (m_nAllDayHeight != 0)
            OnDrawAllDayArea(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nAllDayHeight, m_rectPage.right,
                                        m_rectPage.top));
        OnDrawAppointments(pDC, m_rectPage, CDateTime());
        if (!m_rectTimeBar.IsRectEmpty())
            OnDrawTimeBar(pDC, m_rectTimeBar);
        if (m_nCaptionHeight != 0)
        {
            const int y = m_rectPage.top - m_nAllDayHeight;
            OnDrawDayCaptions(pDC, CRect(m_rectPage.left, y - m_nCaptionHeight, m_rectPage.right, y));
        }
    }
    DrawPageFrame(pDC, CRect(m_rectTimeBar.left, m_rectPage.top - m_nAllDayHeight - m_nCaptionHeight,
                             m_rectPage.right, m_rectPage.bottom));
}

void CRAZPPlannerPrintDay::OnDrawClient(CDC* pDC)
{
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    if (m_nRowHeight <= 0)
        return;
    int nRows = m_rectPage.Height() / m_nRowHeight;
    if (nRows > 24)
        nRows = 24;
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++)
    {
        const CRect& R = m_arDayRects[i];
        for (int k = 0; k < nRows; k++)
        {
            const int y = R.top + m_nRowHeight - uy + k * m_nRowHeight;
            pDC->MoveTo(R.left + 7 * ux, y);
            pDC->LineTo(R.right, y);
        }
    }
    // A second pass clears the strip at the left of each day, where the duration bars go. The
    // first day needs no divider because it borders on the time bar.
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++)
    {
        const CRect& R = m_arDayRects[i];
        pDC->FillRect(CRect(R.left, R.top, R.left + 6 * ux, R.bottom), &g_razpGlobalData.brWindow);
        if (i > 0)
        {
            pDC->MoveTo(R.left, R.top);
            pDC->LineTo(R.left, R.bottom);
        }
        pDC->MoveTo(R.left + 6 * ux, R.top);
        pDC->LineTo(R.left + 6 * ux, R.bottom);
    }
    pDC->SelectObject(pOldPen);
}

void CRAZPPlannerPrintDay::OnDrawAllDayArea(CDC* pDC, const CRect& rect)
{
    const int uy = m_OnePoint.cy;
    pDC->FillRect(rect, &m_brushCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    for (INT_PTR i = 1; i < m_arDayRects.GetSize(); i++)
    {
        pDC->MoveTo(m_arDayRects[i].left, rect.top);
        pDC->LineTo(m_arDayRects[i].left, rect.bottom - uy);
    }
    pDC->MoveTo(rect.left, rect.bottom - uy);
    pDC->LineTo(rect.right, rect.bottom - uy);
    pDC->SelectObject(pOldPen);
}

void CRAZPPlannerPrintDay::OnDrawTimeBar(CDC* pDC, const CRect& rect)
{
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    const BOOL b24 = Is24HourClock();
    CString strAM, strPM;
    if (!b24)
    {
        strAM = GetAMPMString(TRUE);
        strPM = GetAMPMString(FALSE);
        strAM.MakeLower();
        strPM.MakeLower();
    }
    pDC->FillRect(rect, &m_brushCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    // The bar's rectangle was taken before captions and band were cut off, so the hours start
    // below both heights, one point higher to meet the grid lines.
    int y = rect.top - uy + m_nAllDayHeight + m_nCaptionHeight;
    for (int h = 0; h < 24; h++)
    {
        CRect rectLabel(rect.left + 5 * ux, y, rect.right - 5 * ux, y + m_nRowHeight);
        pDC->MoveTo(rectLabel.left, y + m_nRowHeight);
        pDC->LineTo(rectLabel.right, y + m_nRowHeight);
        CString str;
        if (b24)
            str.Format(_T("%2d:00"), h);
        else if (h == 0 || h == 12)
            str.Format(_T("12 %s"), (LPCTSTR)(h == 0 ? strAM : strPM));
        else
            str.Format(_T("%2d:00"), h > 12 ? h - 12 : h);
        pDC->DrawText(str, rectLabel, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        y += m_nRowHeight;
    }
    CRect rectTop(rect.left, rect.top, rect.right, rect.top + m_nAllDayHeight + m_nCaptionHeight);
    pDC->FillRect(rectTop, &m_brushCaption);
    pDC->MoveTo(rect.left, rectTop.bottom - uy);
    pDC->LineTo(rect.right - 5 * ux, rectTop.bottom - uy);
    pDC->MoveTo(rect.right - ux, rect.top);
    pDC->LineTo(rect.right - ux, rect.bottom);
    pDC->SelectObject(pOldPen);
}

// Marks timed appointments that cover several days in the strip at the left of each day, in
// addition to their row in the band.
void CRAZPPlannerPrintDay::OnDrawDurationBars(CDC* pDC)
{
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    const int nDays = (int)m_arDayRects.GetSize();
    for (INT_PTR a = 0; a < m_arApps.GetSize(); a++)
    {
        CRAZPAppointment* pApp = m_arApps[a];
        if (pApp == NULL || pApp->IsAllDay() || !pApp->IsMultiDay())
            continue;
        CDateTime s = RAZPDayOf(pApp->GetStart()), f = RAZPDayOf(pApp->GetFinish());
        BOOL bStartCut = FALSE, bFinishCut = FALSE;
        // The cut flags remember that an end was moved to the edge of the range. A bar there runs
        // to the full height of the day, since the real start or finish lies outside.
        if (s < m_dtStart)
        {
            s = m_dtStart;
            bStartCut = TRUE;
        }
        if (f > m_dtEnd)
        {
            f = m_dtEnd;
            bFinishCut = TRUE;
        }
        if (f < s)
            continue;
        const LONGLONG k = (s - m_dtStart).GetTotalDays();
        const LONGLONG kLast = k + (f - s).GetTotalDays();
        const COLORREF clr = pApp->GetDurationColor() == CLR_DEFAULT ? m_clrPen : pApp->GetDurationColor();
        CBrush br(clr);
        for (LONGLONG i = k; i <= kLast && i < nDays; i++)
        {
            if (i < 0)
                continue;
            const CRect& R = m_arDayRects[(INT_PTR)i];
            CRect r(R.left, R.top - uy, R.left + 7 * ux, R.top - uy + 24 * m_nRowHeight);
            if (i == 0)
                r.left -= ux;
            r.DeflateRect(ux, 0);
            // The bottom must be set before the top moves, because both are measured from r.top.
            // With rows of 120, a finish at 09:30 lies 9.5 * 120 = 1140 down and a start at 18:15
            // lies 2190 down. A finish at midnight leaves the last day's bar empty.
            if (i == kLast && !bFinishCut)
                r.bottom = r.top + RoundHalfUp(MinuteOfDay(pApp->GetFinish()) / 60.0 * m_nRowHeight);
            if (i == k && !bStartCut)
                r.top += RoundHalfUp(MinuteOfDay(pApp->GetStart()) / 60.0 * m_nRowHeight);
            CRect rectFill;
            if (rectFill.IntersectRect(r, R))
                pDC->FillRect(rectFill, &br);
        }
    }
}

void CRAZPPlannerPrintDay::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    DrawHeaderBand(pDC);

    CRect rect(m_rectHeader);
    rect.DeflateRect(4 * m_OnePoint.cx, m_OnePoint.cy);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF clrOld = pDC->SetTextColor(m_clrText);
    CFont* pOldFont = pDC->SelectObject(&m_FontHeader);
    pDC->DrawText(FormatDate(m_Date, _T("d MMMM yyyy"), 100), rect, 0);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    rect.top += tm.tmHeight;
    LOGFONT lf;
    CFont fontDay;
    if (m_FontHeader.GetSafeHandle() != NULL && m_FontHeader.GetLogFont(&lf) != 0)
    {
        // The header font is three times the job font, so two thirds of it make twice the job
        // font: -69 became -207 and now gives -138.
        lf.lfHeight = lf.lfHeight * 2 / 3;
        lf.lfWeight = FW_NORMAL;
        fontDay.CreateFontIndirect(&lf);
        pDC->SelectObject(&fontDay);
    }
    pDC->DrawText(FormatDate(m_Date, _T("dddd"), 100), rect, 0);
    // fontDay has to leave the DC before the end of the method destroys it.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CRAZPPlannerPrintDay::OnDrawDayCaptions(CDC* pDC, const CRect& rect)
{
    if (m_arDayRects.GetSize() == 0)
        return;
    OnDrawHeader(pDC, rect, m_arDayRects[0].Width());
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++)
    {
        CRect rectDay(m_arDayRects[i].left, rect.top, m_arDayRects[i].right, rect.bottom);
        OnDrawCaptionDate(pDC, rectDay, m_dtStart + RAZPDays(i), TRUE, TRUE, &m_brushCaption);
    }
}

void CRAZPPlannerPrintDay::OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStruct* pDS)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL)
        return;
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    const CRect rectDS = pDS->GetRect();
    CRect rect = rectDS;
    CString strStart = pApp->GetStartText(), strFinish = pApp->GetFinishText();
    const BOOL bLong = RAZPIsLongAppointment(pApp);
    const BOOL bZero = pApp->GetStart() == pApp->GetFinish() && !bLong;
    BOOL bShowTimes = !bLong;
    CPen pen(PS_SOLID, 0, m_clrPen);

    if (bLong)
    {
        rect.DeflateRect(4 * ux, 0);
    }
    else
    {
        CRect rectBar(rect.left, rect.top, rect.left + 6 * ux, rect.bottom);
        pDC->FillSolidRect(rectBar, RGB(255, 255, 255));
        const BOOL bSameDay = IsSameDay(pApp->GetStart(), pApp->GetFinish());
        CDateTime dtStart = pApp->GetStart(), dtFinish = pApp->GetFinish();
        if (!bSameDay)
        {
            // The piece of the start day ends at midnight, the next one starts then.
            if (pDS->GetBorder() == CRAZPAppointmentDrawStruct::BORDER_START)
            {
                dtFinish = RAZPDayOf(pApp->GetFinish());
                strFinish = MidnightText(pApp);
            }
            else if (pDS->GetBorder() == CRAZPAppointmentDrawStruct::BORDER_FINISH)
            {
                dtStart = RAZPDayOf(pApp->GetFinish());
                strStart = MidnightText(pApp);
            }
        }
        // Times become fractions of hours, so 09:15 is 9.25. A finish on another day counts as 24;
        // otherwise the midnight that ends a start-day piece would be 0 and lie before its start.
        double a = MinuteOfDay(dtStart) / 60.0, b = MinuteOfDay(dtFinish) / 60.0;
        if (!IsSameDay(dtStart, dtFinish))
            b = 24.0;
        const COLORREF clrDuration = pApp->GetDurationColor() == CLR_DEFAULT ? m_clrPen : pApp->GetDurationColor();
        CBrush brDuration(clrDuration);
        if (bZero)
        {
            POINT pts[3] = {{rectBar.left, rectBar.top},
                            {rectBar.right, rectBar.top},
                            {rectBar.right, rectBar.top + rectBar.Width()}};
            CRgn rgn;
            if (rgn.CreatePolygonRgn(pts, 3, WINDING))
                pDC->FillRgn(&rgn, &brDuration);
        }
        else
        {
            // Start and finish in one minute, or a finish before the start: one slot at least.
            int nSlots = (int)ceil(b) - (int)floor(a);
            if (nSlots < 1)
                nSlots = 1;
            // p is the height of one hour in the box. 09:15 to 10:30 takes 11 - 9 = 2 slots; at a
            // height of 240, p is 120, and the fill starts 0.25 * 120 = 30 below the top and stops
            // 0.5 * 120 = 60 above the bottom.
            const double p = (double)rectBar.Height() / nSlots;
            CRect rectFill(rectBar.left, rectBar.top + (int)floor(p * (a - floor(a))), rectBar.right,
                           rectBar.bottom - (int)floor(p * (ceil(b) - b)));
            rectFill.IntersectRect(rectFill, rectBar);
            if (!rectFill.IsRectEmpty())
                pDC->FillRect(rectFill, &brDuration);
        }
        if (!bSameDay)
        {
            a = MinuteOfDay(pApp->GetStart()) / 60.0;
            b = 24.0;
        }
        // Times are written only if the hour rows can't tell them: 09:00 to 10:00 fills its row
        // and gets none, 09:15 to 10:00 does.
        bShowTimes = a != floor(a) || b != floor(b);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(rectBar.right, rectBar.top);
        pDC->LineTo(rectBar.right, rectBar.bottom);
        pDC->SelectObject(pOldPen);
        rect.left = rectBar.right + ux;
    }

    pDC->FillSolidRect(rect, pApp->GetBackgroundColor() == CLR_DEFAULT ? RGB(255, 255, 255)
                                                                       : pApp->GetBackgroundColor());
    COLORREF clrOldText =
        pDC->SetTextColor(pApp->GetForegroundColor() == CLR_DEFAULT ? m_clrText : pApp->GetForegroundColor());

    if (bShowTimes && !strStart.IsEmpty())
    {
        CString str = strStart;
        if (!strFinish.IsEmpty() && !bZero)
            str += _T("-") + strFinish;
        CRect rectTime(rect.left + 4 * ux, rect.top + uy, rect.right - ux, rect.bottom);
        pDC->DrawText(str, rectTime, DT_NOPREFIX);
        rect.left += pDC->GetTextExtent(str, str.GetLength()).cx + pDC->GetTextExtent(_T(" "), 1).cx;
    }
    CString strText = pApp->GetDescription();
    if (!strText.IsEmpty())
    {
        const CSize size = pDC->GetTextExtent(strText, strText.GetLength());
        CRect rectText(rect);
        if (bLong)
        {
            if (size.cx < rect.Width())
                rectText.left += (rect.Width() - size.cx) / 2;
        }
        else if (bShowTimes && rect.Width() < size.cx + 4 * ux && 2 * size.cy < rect.Height())
        {
            // The description doesn't fit beside the times and the box is higher than two lines,
            // so it goes below them, back at the left. Text 260 wide with 200 left, lines of 40
            // and a box of 240 moves down by 40.
            rectText.left = rectDS.left + 7 * ux;
            rectText.OffsetRect(0, size.cy);
        }
        rectText.SetRect(rectText.left + 4 * ux, rectText.top + uy, rectText.right - ux, rectText.bottom);
        pDC->DrawText(strText, rectText, DT_NOPREFIX);
    }
    pDC->SetTextColor(clrOldText);

    CPen* pOldPen = pDC->SelectObject(&pen);
    // A long appointment that continues beyond this piece stays open on that side; all others get
    // a closed outline, hollow so that it doesn't cover the text.
    if (bLong && pDS->GetBorder() != CRAZPAppointmentDrawStruct::BORDER_BOTH)
    {
        DrawBorderLines(pDC, rect, pDS->GetBorder());
    }
    else
    {
        CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(rectDS);
        pDC->SelectObject(pOldBrush);
    }
    pDC->SelectObject(pOldPen);
}

// ---------------------------------------------------------------------------
// Dual

CRAZPPlannerPrintDual::CRAZPPlannerPrintDual()
    : m_pDayPrinter(static_cast<CRAZPPlannerPrintDay*>(RUNTIME_CLASS(CRAZPPlannerPrintDay)->CreateObject())),
      m_pWeekPrinter(static_cast<CRAZPPlannerPrintWeek*>(RUNTIME_CLASS(CRAZPPlannerPrintWeek)->CreateObject()))
{
}

CRAZPPlannerPrintDual::~CRAZPPlannerPrintDual()
{
    delete m_pDayPrinter;
    delete m_pWeekPrinter;
}

void CRAZPPlannerPrintDual::SetDrawTimeFinish(BOOL bDraw)
{
    if (m_pWeekPrinter != NULL)
        m_pWeekPrinter->SetDrawTimeFinish(bDraw);
}

BOOL CRAZPPlannerPrintDual::IsDrawTimeFinish() const
{
    return m_pWeekPrinter != NULL ? m_pWeekPrinter->IsDrawTimeFinish() : TRUE;
}

// Each part begins the job on its own, with its own font and appointments. Their footers are
// switched off before their first layout, so the footer of the whole page is the one printed.
void CRAZPPlannerPrintDual::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRAZPPlannerManagerCtrl* pPlanner)
{
    if (pPlanner == NULL || !::IsWindow(pPlanner->GetSafeHwnd()))
        return;
    CRAZPPlannerPrint::OnBeginPrinting(pDC, pInfo, pPlanner);
    CRAZPPlannerPrint* printers[2] = {m_pDayPrinter, m_pWeekPrinter};
    for (CRAZPPlannerPrint* pPrinter : printers)
        if (pPrinter != NULL)
        {
            pPrinter->SetDrawPageFooter(FALSE);
            pPrinter->OnBeginPrinting(pDC, pInfo, pPlanner);
        }
}

void CRAZPPlannerPrintDual::SetDrawPageHeader(BOOL bDraw)
{
    CRAZPPlannerPrint::SetDrawPageHeader(bDraw);
    if (m_pDayPrinter != NULL)
        m_pDayPrinter->SetDrawPageHeader(bDraw);
    if (m_pWeekPrinter != NULL)
        m_pWeekPrinter->SetDrawPageHeader(bDraw);
}

// With an empty rectangle AdjustLayout leaves the top of the page to the parts, which draw their
// own headers.
void CRAZPPlannerPrintDual::CalculateHeaderRect(CDC*)
{
    m_rectHeader.SetRectEmpty();
}

// Runs the frame first for the footer and the page rectangle, then prints both parts through the
// same pInfo with a narrowed m_rectDraw, from which each part's layout reads its area.
void CRAZPPlannerPrintDual::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pInfo == NULL)
        return;
    const CRect rectDraw = pInfo->m_rectDraw;
    CRAZPPlannerPrint::OnPrint(pDC, pInfo);
    const int ux = m_OnePoint.cx;
    pInfo->m_rectDraw = m_rectPage;
    // The gap of 6 points is split around the middle: on a page from 0 to 1200 with a point of 6,
    // the day ends at 582 and the week starts at 618.
    pInfo->m_rectDraw.right = m_rectPage.left + m_rectPage.Width() / 2 - 3 * ux;
    if (m_pDayPrinter != NULL)
    {
        // Sets this part's print rectangles again for later pages, because OnPrint lays out only
        // on the first one and the week part may have changed them on shared appointments.
        m_pDayPrinter->AdjustAppointments();
        m_pDayPrinter->OnPrint(pDC, pInfo);
    }
    pInfo->m_rectDraw.left = pInfo->m_rectDraw.right + 6 * ux;
    pInfo->m_rectDraw.right = m_rectPage.right;
    if (m_pWeekPrinter != NULL)
    {
        m_pWeekPrinter->AdjustAppointments();
        m_pWeekPrinter->OnPrint(pDC, pInfo);
    }
    // The caller gets its drawing area back as it was before the two halves were set.
    pInfo->m_rectDraw = rectDraw;
}
