// The day view: range, layout, scrolling, painting of the time grid, time bar,
// captions and all-day area, and the current-time marker.
#include "RAZPPlannerViewDay.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPNotify.h"

IMPLEMENT_DYNCREATE(CRAZPPlannerViewDay, CRAZPPlannerView)

CRAZPPlannerViewDay::CRAZPPlannerViewDay()
    : m_rectTimeBar(0, 0, 0, 0), m_nHeaderHeight(0), m_nHeaderAllDayHeight(0), m_nTimerID(0)
{
    m_CurrentTime = CDateTime::FromTicks(0, CDateTime::valid);
    m_DateEnd = m_DateStart + RAZPDayRest();
}

CRAZPPlannerViewDay::~CRAZPPlannerViewDay()
{
    EndTimeTimer();
}

void CRAZPPlannerViewDay::GetWorkingRows(int& nStart, int& nEnd) const
{
    int delta = GetTimeDelta();
    int nSlots = 60 / delta;
    double dFirst = m_pPlanner != NULL ? m_pPlanner->GetFirstWorkingHour() : 9.0;
    double dLast = m_pPlanner != NULL ? m_pPlanner->GetLastWorkingHour() : 18.0;
    int nFirstHour = (int)dFirst, nLastHour = (int)dLast;
    int nFirstMinute = (int)((dFirst - nFirstHour) * 100 + 0.05);
    int nLastMinute = (int)((dLast - nLastHour) * 100 + 0.05);
    nStart = nFirstMinute / delta + nSlots * nFirstHour;
    nEnd = nLastMinute / delta + nSlots * nLastHour;
}

// ---------------------------------------------------------------------------
// Range

CDateTime CRAZPPlannerViewDay::CalculateDateStart(const CDateTime&) const
{
    if (m_DateStart <= m_Date && m_Date <= m_DateEnd)
        return m_DateStart;
    if (m_Date > m_DateEnd)
        return m_DateStart + RAZPDays(1);
    return m_DateStart - RAZPDays(1);
}

void CRAZPPlannerViewDay::SetDate(const CDateTime& date)
{
    LONGLONG nDays = (m_DateEnd - m_DateStart).GetTotalDays();
    if (nDays < 0)
        nDays = 0;
    CDateTime day = RAZPDayOf(date);
    m_DateStart = day;
    m_DateEnd = day + CDateTimeSpan(nDays, 23, 59, 59);
    CRAZPPlannerView::SetDate(day);
}

void CRAZPPlannerViewDay::SetDateInterval(const CDateTime& start, const CDateTime& end)
{
    if (end < start)
        return;  // a range that ends before it starts shows no day
    m_DateStart = start;
    m_DateEnd = end;
    SetDate(start);
}

CDateTime CRAZPPlannerViewDay::GetNextDateStart() const
{
    return m_DateStart + RAZPDays(1);
}

CDateTime CRAZPPlannerViewDay::GetPrevDateStart() const
{
    return m_DateStart - RAZPDays(1);
}

CRect CRAZPPlannerViewDay::GetViewRect() const
{
    CRect rect = m_rectView;
    rect.left = m_rectTimeBar.left;
    return rect;
}

void CRAZPPlannerViewDay::GetCaptionFormat(CStringArray& arFormats) const
{
    arFormats.RemoveAll();
    arFormats.Add(_T("dddd d MMMM"));
    arFormats.Add(_T("dddd d MMM"));
    arFormats.Add(_T("ddd d MMM"));
    arFormats.Add(_T("d.M"));
}

void CRAZPPlannerViewDay::OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView)
{
    if (pPrevView != NULL)
        m_Date = pPrevView->GetDate();
    ActivateRange(pCtrl, RAZPDayOf(m_Date), 1);
}

void CRAZPPlannerViewDay::ActivateRange(CRAZPPlannerManagerCtrl* pCtrl, const CDateTime& start, int nDays)
{
    m_DateStart = start;
    m_DateEnd = m_DateStart + CDateTimeSpan(nDays - 1, 23, 59, 59);
    int delta = GetTimeDeltaMinutes(pCtrl != NULL ? pCtrl->GetTimeScale() : 0);
    double dFirst = pCtrl != NULL ? pCtrl->GetFirstWorkingHour() : 9.0;
    int nMinute = pCtrl != NULL ? pCtrl->GetFirstWorkingMinute() : 0;
    CDateTime selStart(start.GetYear(), start.GetMonth(), start.GetDay(), (int)dFirst, delta * (nMinute / delta), 0);
    CDateTime selEnd = selStart + CDateTimeSpan(0, 0, delta - 1, 59);
    // Ending an open in-place edit may destroy the control, and this view with it.
    CRAZPSenderGuard guard(pCtrl);
    CRAZPPlannerView::OnActivate(pCtrl, NULL);
    if (guard.Lived())
        SetSelection(selStart, selEnd, TRUE);
}

void CRAZPPlannerViewDay::OnDeactivate(CRAZPPlannerManagerCtrl* pCtrl)
{
    EndTimeTimer();
    CRAZPPlannerView::OnDeactivate(pCtrl);
}

// ---------------------------------------------------------------------------
// Timer

BOOL CRAZPPlannerViewDay::IsCurrentTimeVisible() const
{
    CDateTime now = CDateTime::GetCurrentTime();
    return m_DateStart <= now && now <= m_DateEnd;
}

void CRAZPPlannerViewDay::StartTimer(BOOL bRedraw)
{
    if (GetPlannerHwnd() == NULL)
        return;
    RunTimeTimer();
    if (bRedraw)
        OnTimer(RAZP_PLANNER_TIME_TIMER);
}

void CRAZPPlannerViewDay::StopTimer(BOOL bRedraw)
{
    if ((!bRedraw && m_nTimerID == 0) || GetPlannerHwnd() == NULL)
        return;
    EndTimeTimer();
    if (bRedraw)
        OnTimer(RAZP_PLANNER_TIME_TIMER);
}

void CRAZPPlannerViewDay::RunTimeTimer()
{
    HWND hwnd = GetPlannerHwnd();
    if (hwnd == NULL || m_nTimerID != 0)
        return;
    m_CurrentTime = CDateTime::GetCurrentTime();
    m_nTimerID = ::SetTimer(hwnd, RAZP_PLANNER_TIME_TIMER, 60000, NULL);
}

void CRAZPPlannerViewDay::EndTimeTimer()
{
    HWND hwnd = GetPlannerHwnd();
    if (hwnd == NULL || m_nTimerID == 0)
        return;
    ::KillTimer(hwnd, RAZP_PLANNER_TIME_TIMER);
    m_nTimerID = 0;
}

BOOL CRAZPPlannerViewDay::OnTimer(UINT_PTR nIDEvent)
{
    HWND hwnd = GetPlannerHwnd();
    if (hwnd == NULL)
        return FALSE;
    if (nIDEvent != RAZP_PLANNER_TIME_TIMER)
        return CRAZPPlannerView::OnTimer(nIDEvent);
    BOOL bVisible = IsCurrentTimeVisible();
    if (!bVisible)
        EndTimeTimer();
    m_CurrentTime = CDateTime::GetCurrentTime();
    if (!m_rectTimeBar.IsRectEmpty())
    {
        CClientDC dc(m_pPlanner);
        int nOldMode = dc.SetBkMode(TRANSPARENT);
        OnDrawTimeBar(&dc, m_rectTimeBar, bVisible);
        dc.SetBkMode(nOldMode);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Layout and scrolling

void CRAZPPlannerViewDay::AdjustScrollSizes(CDC*, const CRect& rectClient)
{
    if (IsCurrentTimeVisible())
        RunTimeTimer();
    else
        EndTimeTimer();
    const int nCaptionRows = 1;
    int nAllDayRows = 1;
    const int nRows = GetRowsPerDay();
    m_rectTimeBar = rectClient;
    m_rectTimeBar.right = m_rectTimeBar.left + 3 * m_nRowHeight + 5;
    m_rectView.left = m_rectTimeBar.right;

    int nDays = GetViewDuration();
    if (nDays < 1)
        nDays = 1;
    CArray<int, int> arCounts;
    arCounts.SetSize(nDays);
    for (int i = 0; i < nDays; i++)
        arCounts[i] = 0;
    for (int nList = 0; nList < 2; nList++)
    {
        XRAZPAppointmentArray* pList = nList == 0 ? (IsPreviewCounted() ? &m_arDragAppointments : NULL)
                                                  : GetQueriedAppointments();
        if (pList == NULL)
            continue;
        for (INT_PTR k = 0; k < pList->GetSize(); k++)
        {
            CRAZPAppointment* pApp = pList->GetAt(k);
            if (pApp == NULL || !RAZPIsLongAppointment(pApp))
                continue;
            if (nDays == 1)
            {
                arCounts[0]++;
                continue;
            }
            CDateTime from = RAZPDayOf(pApp->GetStart());
            if (from < m_DateStart)
                from = m_DateStart;
            CDateTime to;
            if (pApp->IsAllDay())
                to = pApp->GetFinish() + RAZPDays(1);
            else if (pApp->GetFinish() == RAZPDayOf(pApp->GetFinish()))
                to = pApp->GetFinish();
            else
                to = RAZPDayOf(pApp->GetFinish()) + RAZPDays(1);
            LONGLONG nFirst = (from - m_DateStart).GetTotalDays();
            LONGLONG nCount = (to - from).GetTotalDays();
            for (LONGLONG d = nFirst; d < nFirst + nCount && d < nDays; d++)
                if (d >= 0)
                    arCounts[(INT_PTR)d]++;
        }
    }
    int nMax = 0;
    for (int i = 0; i < nDays; i++)
        nMax = arCounts[i] > nMax ? arCounts[i] : nMax;
    if (nMax > 0)
        nAllDayRows = nMax;

    const int h0 = m_nRowHeight;
    int g = rectClient.Height() / (nAllDayRows + nCaptionRows + nRows);
    if (g > h0)
        m_nRowHeight = g;
    m_nHeaderHeight = nCaptionRows * m_nRowHeight;
    m_rectView.top += m_nHeaderHeight;
    m_nHeaderAllDayHeight = nAllDayRows * (m_nRowHeight + 2);
    int o = (m_rectView.Height() - m_nHeaderAllDayHeight) / nRows;
    if (o > h0)
        m_nRowHeight = o;
    int nRest = m_rectView.Height() - m_nHeaderAllDayHeight;
    if (nRest < 0)
    {
        m_nHeaderAllDayHeight = m_rectView.Height();
    }
    else if (m_nRowHeight > 0)
    {
        int t = nRest / m_nRowHeight;
        if (t >= nRows)
            m_nHeaderAllDayHeight = m_rectView.bottom - nRows * m_nRowHeight - m_rectView.top;
        else
            m_nHeaderAllDayHeight += nRest - t * m_nRowHeight;
    }
    m_rectView.top += m_nHeaderAllDayHeight;
    AdjustScrollBar();
    SetSelection(m_SelStart, m_SelEnd, FALSE);
}

void CRAZPPlannerViewDay::AdjustRects()
{
    int nDays = GetViewDuration();
    if (nDays < 1)
        nDays = 1;
    int w = RoundHalfUp((m_rectView.right - m_rectView.left) / (double)nDays);
    m_arWholeDays.RemoveAll();
    for (int i = 0; i < nDays; i++)
    {
        CRect rect(m_rectView.left + i * w, m_rectView.top, m_rectView.left + (i + 1) * w, m_rectView.bottom);
        if (i == nDays - 1)
            rect.right = m_rectView.right;
        m_DayRects.Add(rect);
        m_arWholeDays.Add(0);
    }
}

void CRAZPPlannerViewDay::AdjustScrollBar()
{
    int nRows = GetRowsPerDay();
    m_nScrollPage = m_nRowHeight > 0 ? m_rectView.Height() / m_nRowHeight : 0;
    m_nScrollTotal = nRows - 1;
    int nLast = m_nScrollTotal - m_nScrollPage + 1;
    if (m_nScrollOffset > nLast)
        m_nScrollOffset = nLast;
    if (m_nScrollOffset < 0)
        m_nScrollOffset = 0;
    CRAZPPlannerView::AdjustScrollBar();
}

BOOL CRAZPPlannerViewDay::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode > SB_BOTTOM)
        return FALSE;
    int nNew = NewScrollPosition(nSBCode, nPos);
    int nLast = m_nScrollTotal - m_nScrollPage + 1;
    if (nNew > nLast)
        nNew = nLast;
    if (nNew < 0)
        nNew = 0;
    if (nNew == m_nScrollOffset)
        return FALSE;
    m_nScrollOffset = nNew;
    return CRAZPPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---------------------------------------------------------------------------
// Painting

void CRAZPPlannerViewDay::OnPaint(CDC* pDC, const CRect& rectClient)
{
    OnDrawClient(pDC, m_rectView);
    OnDrawDurationBars(pDC);
    if (m_nHeaderAllDayHeight != 0)
    {
        CRect rectArea(m_rectView.left, m_rectView.top - m_nHeaderAllDayHeight, m_rectView.right, m_rectView.top);
        OnDrawAllDayArea(pDC, rectArea);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectArea);
        pDC->SelectClipRgn(&rgn);
        OnDrawAppointments(pDC, rectArea, CDateTime());
        pDC->SelectClipRgn(NULL);
    }
    CRgn rgn;
    rgn.CreateRectRgnIndirect(m_rectView);
    pDC->SelectClipRgn(&rgn);
    OnDrawAppointments(pDC, m_rectView, CDateTime());
    pDC->SelectClipRgn(NULL);
    if (!m_rectTimeBar.IsRectEmpty())
        OnDrawTimeBar(pDC, m_rectTimeBar, IsCurrentTimeVisible());
    if (m_nHeaderHeight != 0)
        OnDrawDayCaptions(pDC, CRect(m_rectView.left, rectClient.top, rectClient.right,
                                     rectClient.top + m_nHeaderHeight));
    UpdateToolTips();
}

void CRAZPPlannerViewDay::OnDrawClient(CDC* pDC, const CRect& r)
{
    const int delta = GetTimeDelta();
    const int nSlots = 60 / delta;
    int nWorkStart, nWorkEnd;
    GetWorkingRows(nWorkStart, nWorkEnd);
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CPen penHourWork(PS_SOLID, 0, GetSeparatorColor(TRUE, TRUE));
    CPen penSlotWork(PS_SOLID, 0, GetSeparatorColor(TRUE, FALSE));
    CPen penHour(PS_SOLID, 0, GetSeparatorColor(FALSE, TRUE));
    CPen penSlot(PS_SOLID, 0, GetSeparatorColor(FALSE, FALSE));
    CBrush brSelect(pVM->GetPlannerHighlightColor(this));
    CPen penGrid(PS_SOLID, 0, pVM->GetPlannerGridColor(this));

    OnFillTimeArea(pDC, r, FALSE);
    if (m_nRowHeight <= 0)
        return;
    int nFirstRow = m_nScrollOffset;
    int nLastRow = m_nScrollOffset + r.Height() / m_nRowHeight;
    if (nLastRow > 24 * nSlots)
        nLastRow = 24 * nSlots;

    auto isMidnight = [](const CDateTime& t) { return t.GetHour() == 0 && t.GetMinute() == 0 && t.GetSecond() == 0; };
    auto isDayEnd = [](const CDateTime& t) { return t.GetHour() == 23 && t.GetMinute() == 59 && t.GetSecond() == 59; };
    const BOOL bWholeDay = (isMidnight(m_SelStart) && isDayEnd(m_SelEnd)) || (isMidnight(m_SelEnd) && isDayEnd(m_SelStart));
    CPen* pOldPen = pDC->SelectObject(&penSlot);
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); d++)
    {
        CDateTime day = m_DateStart + RAZPDays(d);
        int nDow = day.GetDayOfWeek();
        BOOL bWeekend = nDow == 1 || nDow == 7;
        CRect cell = m_DayRects[d];
        cell.left += 7;
        cell.bottom = cell.top + m_nRowHeight - 1;
        for (int row = nFirstRow; row < nLastRow; row++)
        {
            BOOL bWorking = !bWeekend && nWorkStart <= row && row < nWorkEnd;
            CDateTime t = day + CDateTimeSpan(0, 0, row * delta, 0);
            if (!bWholeDay && IsDateInSelection(t))
                pDC->FillRect(cell, &brSelect);
            else if (bWorking)
                OnFillTimeArea(pDC, cell, TRUE);
            BOOL bHour = (row + 1) % nSlots == 0;
            pDC->SelectObject(bWorking ? (bHour ? &penHourWork : &penSlotWork) : (bHour ? &penHour : &penSlot));
            pDC->MoveTo(cell.left, cell.bottom);
            pDC->LineTo(cell.right, cell.bottom);
            cell.OffsetRect(0, m_nRowHeight);
        }
    }
    pDC->SelectObject(&penGrid);
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); d++)
    {
        const CRect& rect = m_DayRects[d];
        pDC->FillRect(CRect(rect.left, rect.top, rect.left + 6, rect.bottom), &g_razpGlobalData.brWindow);
        if (d > 0)
        {
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.left, rect.bottom);
        }
        pDC->MoveTo(rect.left + 6, rect.top);
        pDC->LineTo(rect.left + 6, rect.bottom);
    }
    pDC->SelectObject(pOldPen);
}

void CRAZPPlannerViewDay::OnDrawDayCaptions(CDC* pDC, const CRect& rectBand)
{
    OnDrawHeader(pDC, rectBand, m_DayRects.GetSize() > 0 ? m_DayRects[0].Width() : 0);
    CDateTime today = RAZPDayOf(CDateTime::GetCurrentTime());
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); d++)
    {
        CDateTime day = m_DateStart + RAZPDays(d);
        CRAZPVisualManager::GetInstance()->SetPlannerDrawFlag(TRUE);
        BOOL bToday = day == today;
        CRect rect(m_DayRects[d].left, rectBand.top, m_DayRects[d].right, rectBand.bottom);
        COLORREF clr = OnFillAppointment(pDC, rect, bToday, FALSE, FALSE);
        OnDrawCaptionDate(pDC, rect, day, clr, 1, FALSE);
    }
}

void CRAZPPlannerViewDay::OnDrawAllDayArea(CDC* pDC, const CRect& rectArea)
{
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    pVM->FillPlannerNonWorkArea(pDC, this, rectArea);
    if (m_DayRects.GetSize() > 1)
    {
        CPen pen(PS_SOLID, 0, pVM->GetPlannerGridColor(this));
        CPen* pOld = pDC->SelectObject(&pen);
        for (INT_PTR d = 1; d < m_DayRects.GetSize(); d++)
        {
            pDC->MoveTo(m_DayRects[d].left, rectArea.top);
            pDC->LineTo(m_DayRects[d].left, rectArea.bottom - 1);
        }
        pDC->SelectObject(pOld);
    }
    CDateTime today = RAZPDayOf(CDateTime::GetCurrentTime());
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); d++)
    {
        CDateTime day = m_DateStart + RAZPDays(d);
        pVM->FillPlannerSelectedDay(pDC, this,
                                    CRect(m_DayRects[d].left, rectArea.top, m_DayRects[d].right, rectArea.bottom - 1),
                                    day == today, IsWholeDaySelected((int)d));
    }
}

void CRAZPPlannerViewDay::OnDrawTimeLine(CDC* pDC, const CRect& rectMarker)
{
    CRAZPVisualManager::GetInstance()->DrawPlannerTimeBarLine(pDC, this, rectMarker);
}

void CRAZPPlannerViewDay::OnDrawTimeBar(CDC* pDC, const CRect& bar, BOOL bDrawCurrentTime)
{
    const int delta = GetTimeDelta();
    const int nSlots = 60 / delta;
    const BOOL b24 = Is24HourClock();
    CString strAM, strPM;
    if (!b24)
    {
        strAM = GetAMPMString(TRUE);
        strAM.MakeLower();
        strPM = GetAMPMString(FALSE);
        strPM.MakeLower();
    }
    COLORREF clrLine = g_razpGlobalData.clrBtnShadow;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    COLORREF clrText = pVM->FillPlannerTimeBar(pDC, this, bar, clrLine);
    COLORREF clrOldText = pDC->SetTextColor(clrText);
    CPen pen(PS_SOLID, 0, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);

    const int header = m_nHeaderHeight + m_nHeaderAllDayHeight;
    const int y0 = bar.top - m_nScrollOffset * m_nRowHeight + header - 1;
    UINT nFormat = DT_RIGHT | DT_SINGLELINE | (nSlots == 1 ? DT_VCENTER : 0);

    HFONT hOldFont = SelectFont(pDC);
    LOGFONT lf;
    ::GetObject(m_Font.GetSafeHandle() != NULL ? m_Font.GetSafeHandle() : g_razpGlobalData.fontRegular.GetSafeHandle(),
                sizeof(lf), &lf);
    lf.lfHeight *= 2;
    CFont fontBig;
    fontBig.CreateFontIndirect(&lf);
    HFONT hNormal = (HFONT)::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);

    if (bDrawCurrentTime)
    {
        int y = y0 + RoundHalfUp((m_CurrentTime.GetHour() + m_CurrentTime.GetMinute() / 60.0) * nSlots * m_nRowHeight);
        int k = nSlots == 1 ? 4 : 2;
        OnDrawTimeLine(pDC, CRect(bar.left + 5, y - m_nRowHeight / k, bar.right, y));
    }
    int nCounter = 0;
    int top = y0;
    const int nCell = m_nRowHeight * nSlots;
    for (int h = 0; h < 24; h++, top += nCell)
    {
        CRect cell(bar.left + 5, top, bar.right - 5, top + nCell);
        if (cell.bottom < header)
            continue;
        if (nSlots > 2)
        {
            for (int k = 1; k < nSlots; k++)
            {
                int y = top + k * m_nRowHeight;
                if (y < header)
                    continue;
                pDC->MoveTo(cell.right - 18, y);
                pDC->LineTo(cell.right, y);
            }
        }
        pDC->MoveTo(cell.left, cell.bottom);
        pDC->LineTo(cell.right, cell.bottom);
        if (!(cell.top >= header || cell.bottom > header))
            continue;
        if (cell.top >= header - 1)
            nCounter++;
        int nShown = h;
        if (!b24)
            nShown = h == 0 || h == 12 ? 12 : (h > 12 ? h - 12 : h);
        BOOL bAM = h < 12;
        CString str;
        if (nSlots == 1)
        {
            if (!b24 && nShown == 12)
                str.Format(_T("12 %s"), (LPCTSTR)(bAM ? strAM : strPM));
            else
                str.Format(_T("%2d:00"), nShown);
            pDC->DrawText(str, cell, nFormat);
        }
        else
        {
            CString strMinutes = _T("00");
            if (!b24 && (nShown == 12 || nCounter == 1))
                strMinutes = bAM ? strAM : strPM;
            pDC->DrawText(strMinutes, CRect(cell.right - 18, cell.top, cell.right, cell.top + m_nRowHeight),
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            ::SelectObject(pDC->GetSafeHdc(), fontBig.GetSafeHandle());
            str.Format(_T("%d"), nShown);
            pDC->DrawText(str, CRect(cell.left, cell.top, cell.right - 18, cell.bottom), nFormat);
            ::SelectObject(pDC->GetSafeHdc(), hNormal);
        }
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pVM->FillPlannerTimeBar(pDC, this, CRect(bar.left, bar.top, bar.right, bar.top + header), clrLine);
    pDC->MoveTo(bar.left, bar.top + header - 1);
    pDC->LineTo(bar.right - 5, bar.top + header - 1);
    pDC->MoveTo(bar.right - 1, bar.top);
    pDC->LineTo(bar.right - 1, bar.bottom);
    pDC->SelectObject(pOldPen);
    OnDrawUpDownIcons(pDC);
    pDC->SetTextColor(clrOldText);
}
