// The month view: range by whole weeks, cell layout with the compressed
// weekend, week-day header, cell captions, appointment rows and keys.
#include "RAZPPlannerViewMonth.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPNotify.h"
#include "RAZPVisualManager.h"

// Shows a month as rows of whole weeks with one cell per day, and handles its range, layout,
// painting, hit tests and keys. The visible range runs from m_DateStart to m_DateEnd, and the code
// that moves it aligns the start to the first day of a week. AdjustScrollSizes has to take the
// header strip off m_rectView before AdjustRects divides the rest into m_DayRects. Painting,
// appointment placement and hit tests then read those cells, where index k stands for m_DateStart
// plus k days. With a compressed weekend Saturday and Sunday share a column, so range, layout and
// captions must agree on the first day of the week.
IMPLEMENT_DYNCREATE(CRAZPPlannerViewMonth, CRAZPPlannerView)

CRAZPPlannerViewMonth::CRAZPPlannerViewMonth()
    : m_nHeaderHeight(0), m_nDayCount(35), m_bDrawTimeFinish(TRUE), m_bDrawTimeAsIcons(FALSE), m_bCompressWeekend(TRUE)
{
    // The end is inclusive: 34 days and 23:59:59 after the start is the last second of the 35th
    // day, matching m_nDayCount.
    m_DateEnd = m_DateStart + CDateTimeSpan(34, 23, 59, 59);
}

int CRAZPPlannerViewMonth::FirstDayOfWeek() const
{
    // The control counts days from 0 for Sunday, while the date functions count from 1, so Monday
    // goes from 1 to 2.
    return CRAZPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
}

CDateTime CRAZPPlannerViewMonth::CalculateWeekStart(const CDateTime& date, int nFirstDay) const
{
    // A shared weekend column needs Saturday and Sunday next to each other in the same row. A week
    // starting on Sunday would put them at opposite ends, so it starts on Monday instead.
    // AdjustRects makes the same substitution and the two must stay in step.
    if (IsCompressWeekend() && nFirstDay == 1)
        nFirstDay = 2;
    return GetFirstDayOfWeekDate(date, nFirstDay);
}

CDateTime CRAZPPlannerViewMonth::CalculateDateStart(const CDateTime& date) const
{
    // The range starts with the week that holds the 1st, so it may open with days of the previous
    // month. If the 1st is a Thursday and weeks start on Monday, the first cell is three days
    // earlier.
    return CalculateWeekStart(CDateTime(date.GetYear(), date.GetMonth(), 1), FirstDayOfWeek());
}

void CRAZPPlannerViewMonth::SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw)
{
    SetSelectionWholeDays(start, end, bRedraw);
}

CDateTime CRAZPPlannerViewMonth::GetDateFromPoint(const CPoint& point) const
{
    return CRAZPPlannerView::GetDateFromPoint(point);
}

void CRAZPPlannerViewMonth::SetDate(const CDateTime& date)
{
    CDateTime day = RAZPDayOf(date);
    // A day already on view leaves the range alone, so selecting a visible date does not make the
    // weeks jump. Otherwise the week of that day becomes the top row and the number of weeks is
    // kept.
    if (day < m_DateStart || day > m_DateEnd)
    {
        m_DateStart = CalculateWeekStart(day, FirstDayOfWeek());
        m_DateEnd = m_DateStart + CDateTimeSpan(m_nDayCount - 1, 23, 59, 59);
    }
    CRAZPPlannerView::SetDate(day < m_DateStart || day > m_DateEnd ? m_DateStart : day);
}

void CRAZPPlannerViewMonth::SetDateInterval(const CDateTime& start, const CDateTime& end)
{
    // A range that ends before its start comes to the shortest view.
    int n = (int)(end - start).GetTotalDays();
    // Rounds up to whole weeks, since the layout only knows full rows. An inclusive span of 34
    // days 23:59:59 truncates to 34, gives 28 here and becomes 35 below; an exact 35 stays 35. The
    // result is then held between two and six weeks.
    int nCount = (n / 7) * 7;
    if (n > nCount)
        nCount += 7;
    if (nCount < 14)
        nCount = 14;
    if (nCount > 42)
        nCount = 42;
    m_nDayCount = nCount;
    m_DateStart = CalculateWeekStart(start, FirstDayOfWeek());
    m_DateEnd = m_DateStart + CDateTimeSpan(m_nDayCount - 1, 23, 59, 59);
    if (m_Date < m_DateStart || m_Date > m_DateEnd)
        m_Date = m_DateStart;
    SetDate(m_Date);
}

void CRAZPPlannerViewMonth::SetCompressWeekend(BOOL bCompress)
{
    if (m_bCompressWeekend == bCompress)
        return;
    m_bCompressWeekend = bCompress;
    // With Monday first, the week starts on the same day in both modes, so only the cells change.
    // For other first days the range start is worked out again, because a Sunday start turns into
    // Monday when the weekend is compressed.
    if (CRAZPPlannerManagerCtrl::GetFirstDayOfWeek() == 1)
    {
        AdjustLayout(TRUE);
        return;
    }
    m_DateStart = CalculateWeekStart(m_DateStart, FirstDayOfWeek());
    m_DateEnd = m_DateStart + CDateTimeSpan(m_nDayCount - 1, 23, 59, 59);
    SetDate(m_Date);
}

void CRAZPPlannerViewMonth::SetDrawTimeFinish(BOOL bDraw)
{
    if (m_bDrawTimeFinish == bDraw)
        return;
    m_bDrawTimeFinish = bDraw;
    AdjustLayout(TRUE);
}

void CRAZPPlannerViewMonth::SetDrawTimeAsIcons(BOOL bDraw)
{
    if (m_bDrawTimeAsIcons == bDraw)
        return;
    m_bDrawTimeAsIcons = bDraw;
    AdjustLayout(TRUE);
}

void CRAZPPlannerViewMonth::GetCaptionFormat(CStringArray& arFormats) const
{
    arFormats.RemoveAll();
    // The full day name comes before the abbreviated one, so the list runs from the widest format
    // to the narrowest.
    arFormats.Add(_T("dddd"));
    arFormats.Add(_T("ddd"));
}

void CRAZPPlannerViewMonth::OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView)
{
    if (pPrevView != NULL)
        m_Date = pPrevView->GetDate();
    // Activation always goes back to five weeks, whatever length SetDateInterval had set before.
    m_nDayCount = 35;
    m_DateStart = CalculateDateStart(RAZPDayOf(m_Date));
    m_DateEnd = m_DateStart + CDateTimeSpan(34, 23, 59, 59);
    // A date beyond the 35 days falls back to the first visible day, so that m_Date stays inside
    // the range.
    if (m_Date < m_DateStart || m_Date > m_DateEnd)
        m_Date = m_DateStart;
    CDateTime s = pPrevView != NULL ? pPrevView->GetSelectionStart() : m_Date;
    CDateTime e = pPrevView != NULL ? pPrevView->GetSelectionEnd() : m_Date;
    SetSelection(s, e, FALSE);
    // The date and selection of the previous view have been taken over above, so the base class is
    // given NULL in its place.
    CRAZPPlannerView::OnActivate(pCtrl, NULL);
}

// ---------------------------------------------------------------------------
// Layout

void CRAZPPlannerViewMonth::AdjustScrollSizes(CDC*, const CRect&)
{
    // The header is one text row high. Its height is cut from the top of m_rectView, so each call
    // needs a freshly computed rectangle; calling twice on the same one would cut the header off
    // twice.
    m_nHeaderHeight = m_nRowHeight;
    AdjustScrollBar();
    m_rectView.top += m_nHeaderHeight;
}

void CRAZPPlannerViewMonth::AdjustScrollBar()
{
    if (m_nScrollPage != 5 && m_nScrollTotal != 250)
    {
        m_nScrollPage = 5;
        m_nScrollTotal = 250;
        // Position 125 is the middle of the 250 steps, which leaves equal room to scroll back and
        // forward.
        m_nScrollOffset = 125;
    }
    CRAZPPlannerView::AdjustScrollBar();
}

void CRAZPPlannerViewMonth::AdjustRects()
{
    int nDays = GetViewDuration();
    int nWeeks = nDays / 7;
    if (nWeeks < 1)
        return;
    const int nColumns = m_bCompressWeekend ? 6 : 7;
    // One pixel is kept free between cells for the grid line. A width of 700 in 6 columns gives
    // 116.67, rounded to 117, so cells are 116 wide and start 117 apart. Rounding errors end up in
    // the last column and row, which are stretched or cut to the edge of m_rectView.
    int cw = RoundHalfUp(m_rectView.Width() / (double)nColumns) - 1;
    int ch = RoundHalfUp(m_rectView.Height() / (double)nWeeks) - 1;
    int f = CRAZPPlannerManagerCtrl::GetFirstDayOfWeek();
    if (m_bCompressWeekend && f == 0)
        f = 1;
    // Index of Saturday within a row: 5 when weeks start on Monday. With the weekend compressed f
    // is at least 1, so this is at most 5 and Sunday always has an index after it in the same row.
    const int nSaturday = 6 - f;
    m_DayRects.SetSize(nWeeks * 7);
    for (int w = 0; w < nWeeks; w++)
    {
        int top = m_rectView.top + w * (ch + 1);
        int bottom = w == nWeeks - 1 ? m_rectView.bottom : top + ch;
        int x = m_rectView.left;
        int nColumn = 0;
        for (int i = 0; i < 7; i++)
        {
            CRect rect(x, top, x + cw, bottom);
            if (nColumn == nColumns - 1)
                rect.right = m_rectView.right;
            if (m_bCompressWeekend && i == nSaturday)
            {
                // Saturday gets the upper half and Sunday the lower, with a pixel between them.
                // For ch = 99 Saturday ends at top + 49 and Sunday starts at top + 50. The extra
                // i++ uses up Sunday's index while x and nColumn advance only once, so indexes
                // still count days, not columns.
                rect.bottom = top + ch / 2;
                m_DayRects[w * 7 + i] = rect;
                i++;
                if (i < 7)
                {
                    CRect rectSunday(rect.left, top + ch / 2 + 1, rect.right, bottom);
                    m_DayRects[w * 7 + i] = rectSunday;
                }
            }
            else
            {
                m_DayRects[w * 7 + i] = rect;
            }
            x += cw + 1;
            nColumn++;
        }
    }
}

// ---------------------------------------------------------------------------
// Painting

void CRAZPPlannerViewMonth::OnPaint(CDC* pDC, const CRect& rectClient)
{
    // The cells are filled first, because their background would otherwise cover the appointments.
    OnDrawClient(pDC, m_rectView);
    if (m_nHeaderHeight != 0)
        OnDrawWeekDayCaptions(pDC, CRect(m_rectView.left, rectClient.top, rectClient.right,
                                         rectClient.top + m_nHeaderHeight));
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), CDateTime());
    OnDrawUpDownIcons(pDC);
    UpdateToolTips();
}

void CRAZPPlannerViewMonth::OnDrawClient(CDC* pDC, const CRect& r)
{
    if (m_DayRects.GetSize() < 7)
        return;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CPen pen(PS_SOLID, 0, pVM->GetPlannerGridColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int i = 1; i < 7; i++)
    {
        // The line goes into the free pixel left of the cell. A compressed Sunday has the same
        // left edge as Saturday, so its line just falls on the one already drawn.
        pDC->MoveTo(m_DayRects[i].left - 1, r.top);
        pDC->LineTo(m_DayRects[i].left - 1, r.bottom);
    }
    int nSaturday = 0;
    for (int i = 1; i < 7; i++)
    {
        // Only the two halves of a compressed weekend have the same right edge in neighbouring
        // cells, so this finds Saturday from the layout itself.
        if (m_DayRects[i - 1].right == m_DayRects[i].right)
        {
            nSaturday = i - 1;
            break;
        }
    }
    const int nWeeks = (int)m_DayRects.GetSize() / 7;
    for (int w = 0; w < nWeeks; w++)
    {
        // The seventh cell always reaches the bottom of its row, even when it is the Sunday half,
        // so its bottom edge serves for the whole week.
        int y = m_DayRects[w * 7 + 6].bottom;
        pDC->MoveTo(r.left, y);
        pDC->LineTo(r.right, y);
        if (m_bCompressWeekend)
        {
            const CRect& sat = m_DayRects[w * 7 + nSaturday];
            pDC->MoveTo(sat.left, sat.bottom);
            pDC->LineTo(sat.right, sat.bottom);
        }
    }
    // The pen must be out of the device context before its destructor deletes it at the end of the
    // function.
    pDC->SelectObject(pOldPen);

    CDateTime today = RAZPDayOf(CDateTime::GetCurrentTime());
    for (INT_PTR k = 0; k < m_DayRects.GetSize(); k++)
    {
        const CRect& cell = m_DayRects[k];
        CDateTime date = m_DateStart + RAZPDays(k);
        BOOL bToday = date == today;
        BOOL bSelected = IsDateInSelection(date);
        // A cell too low for its caption is left without fill or caption. With a row height of 20,
        // a cell of 17 is skipped and one of 18 is drawn.
        if (m_nRowHeight > cell.Height() + 2)
            continue;
        pVM->ResetPlannerDrawState(bToday, bSelected);
        // Odd and even months get different backgrounds. Neighbouring months always differ,
        // December to January included, so the month boundary shows inside a week.
        OnFillTimeArea(pDC, cell, date.GetMonth() % 2 == 1);
        CRect band(cell.left, cell.top, cell.right, cell.top + m_nRowHeight + 1);
        if (bToday)
            band.bottom--;
        SYSTEMTIME st;
        date.GetAsSystemTime(st);
        // The month is named where the reader needs it, in the first cell and on each 1st; 1
        // January also carries the year.
        BOOL bLong = k == 0 || date.GetDay() == 1;
        BOOL bNewYear = date.GetDay() == 1 && date.GetMonth() == 1;
        CString strFormat = bLong ? (bNewYear ? _T("d MMMM yyyy") : _T("d MMMM")) : _T("d");
        char sz[261];
        if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, strFormat, sz, 260) <= 0)
            sz[0] = 0;
        if (pDC->GetTextExtent(CString(sz)).cx > cell.Width() - 4)
        {
            strFormat = bNewYear ? _T("d MMM yy") : _T("d MMM");
            if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, strFormat, sz, 260) <= 0)
                sz[0] = 0;
        }
        pVM->SetPlannerDrawFlag(FALSE);
        COLORREF clr = OnFillAppointment(pDC, band, bToday, bSelected, TRUE);
        OnDrawCaption(pDC, band, CString(sz), clr, 2, bToday && bSelected);
    }
}

void CRAZPPlannerViewMonth::OnDrawHeader(CDC* pDC, const CRect& rect, int nCellWidth)
{
    CRAZPVisualManager::GetInstance()->DrawPlannerDayHeader(pDC, this, rect);
    if (nCellWidth < 0)
        return;  // the step would never move on
    // Each divider is two pixels wide and covers the last pixel of a column and the gap after it.
    // For a width of 116 from 0 they start at 115, 232 and so on. Stopping 4 pixels before the
    // right edge avoids one after the last column.
    for (int x = rect.left + nCellWidth - 1; x < rect.right - 4; x += nCellWidth + 1)
        CRAZPVisualManager::GetInstance()->DrawPlannerDayHeaderBorder(pDC, this,
                                                                      CRect(x, rect.top + 2, x + 2, rect.bottom - 2));
}

void CRAZPPlannerViewMonth::OnDrawWeekDayCaptions(CDC* pDC, const CRect& rectHeader)
{
    int cw = m_DayRects.GetSize() > 0 ? m_DayRects[0].Width() : 0;
    OnDrawHeader(pDC, rectHeader, cw);
    // Any week gives the same day names, so the week of m_Date will do.
    CDateTime d = CalculateWeekStart(m_Date, FirstDayOfWeek());
    const int nNames = m_bCompressWeekend ? 6 : 7;
    for (int i = 0; i < nNames; i++)
    {
        SYSTEMTIME st;
        d.GetAsSystemTime(st);
        char sz[261];
        CString strName;
        // The shared column gets both names, always abbreviated whatever m_strCaptionFormat says.
        // The date then moves two days, so six captions cover the seven days.
        if (m_bCompressWeekend && d.GetDayOfWeek() == 7)
        {
            if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, "ddd", sz, 260) <= 0)
                sz[0] = 0;
            strName = sz;
            CDateTime sunday = d + RAZPDays(1);
            sunday.GetAsSystemTime(st);
            if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, "ddd", sz, 260) <= 0)
                sz[0] = 0;
            strName += _T("/");
            strName += sz;
            d += RAZPDays(2);
        }
        else
        {
            if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, m_strCaptionFormat, sz, 260) <= 0)
                sz[0] = 0;
            strName = sz;
            d += RAZPDays(1);
        }
        CRect rect(rectHeader.left + i * (cw + 1), rectHeader.top, rectHeader.left + i * (cw + 1) + cw,
                   rectHeader.bottom);
        CRAZPVisualManager::GetInstance()->SetPlannerDrawFlag(TRUE);
        COLORREF clr = OnFillAppointment(pDC, rect, FALSE, FALSE, FALSE);
        OnDrawCaption(pDC, rect, strName, clr, 1, FALSE);
    }
}

// ---------------------------------------------------------------------------
// Appointments

void CRAZPPlannerViewMonth::AdjustAppointments()
{
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    const int nDays = GetViewDuration();
    // Without appointments, or when the cells do not match the number of days in the range,
    // nothing can be placed. The icons are cleared so that none remain from an earlier layout.
    if (((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        || m_DayRects.GetSize() != nDays)
    {
        ClearUpDownIcons();
        return;
    }
    const BOOL bPreview = IsPreviewCounted();
    XRAZPAppointmentArray* lists[2] = {bPreview ? &m_arDragAppointments : NULL, pQuery};
    XRAZPAppointmentArray arLong;
    for (int l = 1; l >= 0; l--)
    {
        for (INT_PTR i = 0; lists[l] != NULL && i < lists[l]->GetSize(); i++)
        {
            CRAZPAppointment* pApp = lists[l]->GetAt(i);
            if (pApp == NULL)
                continue;
            // Drawing state from the last layout is dropped for every appointment before any is
            // placed, as one appointment may be placed in several cells.
            pApp->ResetDraw();
            if (RAZPIsLongAppointment(pApp))
                arLong.Add(pApp);
        }
    }
    SortAppointments(arLong, (int)arLong.GetSize());
    // Each day's appointments in the order the placement takes them: the
    // long ones sorted, then the others of the preview and of the query.
    XDayLists longByDay, byDay[2];
    ListByDay(&arLong, longByDay);
    for (int l = 0; l < 2; l++)
        ListByDay(lists[l], byDay[l]);
    const int step = m_nRowHeight + 2;
    std::vector<char> used;
    std::vector<CRAZPAppointment*> onDay;
    for (int k = 0; k < nDays; k++)
    {
        CDateTime date = m_DateStart + RAZPDays(k);
        const CRect& cell = m_DayRects[k];
        // Appointments start below the caption band and keep one pixel clear of the cell's sides.
        CRect area(cell.left + 1, cell.top + m_nRowHeight + 1, cell.right - 1, cell.bottom);
        // Compares the cell with the day before to tell when a new row or half begins. In a
        // compressed week starting on Monday, Saturday has Friday's top but not its bottom, and
        // Sunday differs from Saturday in both.
        const BOOL bSameTop = k == 0 || cell.top == m_DayRects[k - 1].top;
        const BOOL bSameBottom = k == 0 || cell.bottom == m_DayRects[k - 1].bottom;
        onDay.assign(longByDay[(size_t)k].begin(), longByDay[(size_t)k].end());
        const size_t nLong = onDay.size();
        for (int l = 0; l < 2; l++)
            onDay.insert(onDay.end(), byDay[l][(size_t)k].begin(), byDay[l][(size_t)k].end());
        // Rows taken in this cell; the lowest free one is at most the count placed.
        used.assign(onDay.size() + 1, 0);
        size_t nFree = 0;
        for (size_t i = 0; i < onDay.size(); i++)
        {
            CRAZPAppointment* pApp = onDay[i];
            // Long appointments are in the day lists too, but were already placed from the sorted
            // part at the front.
            if (i >= nLong && RAZPIsLongAppointment(pApp))
                continue;
            while (used[nFree])
                nFree++;
            const int nUsed = RAZPPlaceInCell(pApp, date, cell, area, (int)nFree, m_nRowHeight, step, k > 0 && bSameTop,
                                              !bSameBottom, 1, FALSE);
            // The row returned may be negative or differ from nFree. Rows beyond the array need no
            // mark, because the search never gets that far.
            if (nUsed >= 0 && (size_t)nUsed < used.size())
                used[(size_t)nUsed] = 1;
        }
        for (int l = 0; l < 2; l++)
        {
            // Runs once the whole day is placed, and covers the long appointments as well, since
            // byDay still holds them. The icons are adjusted after all days are done.
            for (CRAZPAppointment* pApp : byDay[l][(size_t)k])
                CheckVisibleInArea(pApp, date, area, TRUE);
        }
    }
    AdjustUpDownIcons(TRUE);
    m_bUpdateToolTips = TRUE;
}

// ---------------------------------------------------------------------------
// Hit tests, scrolling and keys

int CRAZPPlannerViewMonth::HitTestArea(const CPoint& point) const
{
    int nHit = CRAZPPlannerView::HitTestArea(point);
    if (nHit == RAZP_PLANNER_HIT_CLIENT)
    {
        for (INT_PTR i = 0; i < m_DayRects.GetSize(); i++)
        {
            CRect rect = m_DayRects[i];
            // PtInRect leaves out the right and bottom edges. Growing the cell by one pixel gives
            // the grid line to the cell before it, so no point between cells is missed.
            rect.right++;
            rect.bottom++;
            if (rect.PtInRect(point))
            {
                int h = rect.Height() < m_nRowHeight ? rect.Height() : m_nRowHeight;
                return point.y < rect.top + h ? RAZP_PLANNER_HIT_DAY_CAPTION : RAZP_PLANNER_HIT_CLIENT;
            }
        }
        return nHit;
    }
    if (nHit != RAZP_PLANNER_HIT_NOWHERE)
        return nHit;
    if (m_rectView.left <= point.x && point.x <= m_rectView.right && point.y >= 0 && point.y < m_nHeaderHeight)
        return RAZP_PLANNER_HIT_CAPTION;
    return RAZP_PLANNER_HIT_NOWHERE;
}

DROPEFFECT CRAZPPlannerViewMonth::HitTestDrag(DWORD dwKeyState, const CPoint& point) const
{
    int nHit = HitTestArea(point);
    // Day captions and cell bodies both accept a drop; the week-day header does not.
    if (nHit == RAZP_PLANNER_HIT_NOWHERE || nHit == RAZP_PLANNER_HIT_CAPTION)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CRAZPPlannerViewMonth::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    return OnVScrollWeeks(nSBCode, nPos, pScrollBar);
}

BOOL CRAZPPlannerViewMonth::OnKeyDown(UINT nChar, UINT, UINT)
{
    // While an appointment is being changed, keys go to that operation and do not navigate.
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
        // A false result means the control may be gone, so no member can be touched after it.
        if (!RAZPNotify(guard, [&] { OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, NULL); }))
            return TRUE;
        SetSelection(m_Date, m_Date, TRUE);
        return TRUE;
    }
    case VK_HOME:
    case VK_END:
    {
        CDateTime w = CalculateWeekStart(m_Date, FirstDayOfWeek());
        if (nChar == VK_END)
            w += RAZPDays(6);
        if (!bShift)
        {
            m_Date = w;
        }
        else if (nChar == VK_HOME)
        {
            // Shift+Home selects from the start of the week up to the old date. With Wednesday
            // current in a week from Monday, the selection becomes Monday to Wednesday and m_Date
            // moves to Monday.
            CDateTime old = m_Date;
            m_Date = w;
            w = old;
        }
        else
        {
            // Shift+End selects from the last selected day to the end of the week, so Wednesday
            // gives Wednesday to Sunday.
            m_Date = RAZPDayOf(m_SelEnd);
        }
        SetSelection(m_Date, w, TRUE);
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    {
        // Arrows move from the end of the selection by calendar days, not by screen position. In a
        // compressed weekend Right goes from Saturday to the Sunday below it, while Down goes to
        // the next Saturday.
        CDateTime s = RAZPDayOf(m_SelEnd);
        if (nChar == VK_LEFT)
            s -= RAZPDays(1);
        else if (nChar == VK_RIGHT)
            s += RAZPDays(1);
        else if (nChar == VK_UP)
            s -= RAZPDays(7);
        else
            s += RAZPDays(7);
        return MoveCellSelection(s, bShift);
    }
    }
    return FALSE;
}
