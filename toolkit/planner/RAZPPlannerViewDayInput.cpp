// The day view's selection of time slots, hit tests, keys, whole-day mouse
// selection, drag-over preview and in-place edit start.
#include "RAZPPlannerViewDay.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPNotify.h"

namespace {

CDateTimeSpan Minutes(LONGLONG nMinutes)
{
    // A second is counted as ten million ticks, so 30 minutes come to 18,000,000,000; the LL
    // factors keep the product in 64 bits.
    return CDateTimeSpan::FromTicks(nMinutes * 60LL * 10000000LL);
}

// An end on the last second of a slot moved back to the slot's start.
CDateTime SlotStart(const CDateTime& t, int delta)
{
    // With a delta of 30, 10:59:59 loses 29 minutes 59 seconds and becomes 10:30:00. Other seconds
    // pass through, so a time already on a slot's start is unchanged.
    return t.GetSecond() == 59 ? t - CDateTimeSpan(0, 0, delta - 1, 59) : t;
}

CDateTime AtTime(const CDateTime& day, int nHour, int nMinute, int nSecond)
{
    return CDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), nHour, nMinute, nSecond);
}

int TimeOfDay(const CDateTime& t)
{
    return t.GetHour() * 60 + t.GetMinute();
}

}  // namespace

CDateTimeSpan CRAZPPlannerViewDay::GetMinimumSpan() const
{
    int delta = GetTimeDelta();
    return CDateTimeSpan(0, delta / 60, delta % 60, 0);
}

// Selects whole slots: the earlier end goes to its slot's first second, the later end to its
// slot's last. Direction is kept, so start may lie after end; start is the anchor from which Shift
// and dragging extend.
void CRAZPPlannerViewDay::SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw)
{
    if (!m_bActive)
        return;
    const int delta = GetTimeDelta();
    CDateTime A = start, B = end;
    // Equal ends mean one slot. They skip the rounding below and B is stretched instead: 10:00
    // twice with a delta of 30 gives 10:00:00 to 10:29:59.
    const BOOL bSame = A == B;
    if (!bSame)
    {
        // Seconds of 59 mark a slot's end and round up, others round down. With a delta of 30,
        // 10:10:59 becomes 10:29:59 and 10:10:00 becomes 10:00:00.
        auto norm = [delta](const CDateTime& t) {
            if (t.GetSecond() == 59)
                return AtTime(t, t.GetHour(), 0, 0) + CDateTimeSpan(0, 0, delta * (t.GetMinute() / delta + 1) - 1, 59);
            return AtTime(t, t.GetHour(), 0, 0) + CDateTimeSpan(0, 0, delta * (t.GetMinute() / delta), 0);
        };
        A = norm(A);
        B = norm(B);
    }
    if (A < B || bSame)
    {
        // Callers may pass either kind of bound for either end, so the order decides: 10:29:59 to
        // 11:00:00 becomes 10:00:00 to 11:29:59, with both slots included.
        if (A.GetSecond() == 59)
            A -= CDateTimeSpan(0, 0, delta - 1, 59);
        if (B.GetSecond() == 0)
        {
            int m = bSame ? A.GetMinute() : B.GetMinute();
            B = AtTime(B, B.GetHour(), 0, 0) + CDateTimeSpan(0, 0, m + delta - 1, 59);
        }
    }
    else if (A > B)
    {
        // Backwards the roles swap: 10:00:00 back to 09:00:00 becomes 10:29:59 back to 09:00:00,
        // so the slot where the selection began stays in it.
        if (B.GetSecond() == 59)
            B -= CDateTimeSpan(0, 0, delta - 1, 59);
        if (A.GetSecond() == 0)
            A += CDateTimeSpan(0, 0, delta - 1, 59);
    }
    const int nDays = GetViewDuration();
    // The flags are set only when the array has one entry per day shown. A day counts when the
    // selection holds both its midnight and its end: Monday 08:00 to the end of Tuesday marks
    // Tuesday alone.
    if (m_arWholeDays.GetSize() == nDays)
    {
        const CDateTime& lo = A <= B ? A : B;
        const CDateTime& hi = A <= B ? B : A;
        for (int i = 0; i < nDays; i++)
        {
            CDateTime day = m_DateStart + RAZPDays(i);
            m_arWholeDays[i] = lo <= day && day + RAZPDayRest() <= hi ? 1 : 0;
        }
    }
    CRAZPPlannerView::SetSelection(A, B, bRedraw);
}

BOOL CRAZPPlannerViewDay::IsDateInSelection(const CDateTime& date) const
{
    // A backwards selection has its start after its end, so the two are sorted before comparing.
    const CDateTime& lo = m_SelStart <= m_SelEnd ? m_SelStart : m_SelEnd;
    const CDateTime& hi = m_SelStart <= m_SelEnd ? m_SelEnd : m_SelStart;
    if (IsSameDay(date, lo) && IsSameDay(date, hi) && date.GetHour() == lo.GetHour()
        && date.GetMinute() == lo.GetMinute() && date.GetSecond() == lo.GetSecond())
        return TRUE;
    return CRAZPPlannerView::IsDateInSelection(date);
}

// Names the part of the view under a point and leaves appointments to HitTest. The time bar goes
// first, so its points never count as caption, all-day band or client.
int CRAZPPlannerViewDay::HitTestArea(const CPoint& point) const
{
    if (m_rectTimeBar.PtInRect(point))
    {
        if (point.y <= m_rectTimeBar.top + m_nHeaderHeight + m_nHeaderAllDayHeight)
            return RAZP_PLANNER_HIT_NOWHERE;
        // The icons are looked for in the time bar only when exactly one rectangle of that kind is
        // held.
        if (m_UpRects.GetSize() == 1 && m_UpRects[0].PtInRect(point))
            return RAZP_PLANNER_HIT_ICON_UP;
        if (m_DownRects.GetSize() == 1 && m_DownRects[0].PtInRect(point))
            return RAZP_PLANNER_HIT_ICON_DOWN;
        return RAZP_PLANNER_HIT_TIMEBAR;
    }
    if (point.x < m_rectView.left || point.x > m_rectView.right)
        return RAZP_PLANNER_HIT_NOWHERE;
    // The bands are measured from y 0, not from m_rectView. With heights of 20 and 30, y 0 to 19
    // is the caption and 20 to 49 the all-day band.
    if (point.y >= 0 && point.y < m_nHeaderHeight)
        return RAZP_PLANNER_HIT_CAPTION;
    if (point.y >= m_nHeaderHeight && point.y < m_nHeaderHeight + m_nHeaderAllDayHeight)
        return RAZP_PLANNER_HIT_ALLDAY;
    if (m_rectView.PtInRect(point))
        return RAZP_PLANNER_HIT_CLIENT;
    return RAZP_PLANNER_HIT_NOWHERE;
}

int CRAZPPlannerViewDay::HitTest(const CPoint& point) const
{
    int nHit = HitTestArea(point);
    if (nHit == RAZP_PLANNER_HIT_ALLDAY || nHit == RAZP_PLANNER_HIT_CLIENT)
    {
        // A nonzero appointment code replaces the area's code, so callers that need the bare area,
        // as OnMouseMove does, call HitTestArea.
        int nApp = HitTestAppointment(point);
        if (nApp != 0)
            return nApp;
    }
    return nHit;
}

CDateTime CRAZPPlannerViewDay::GetDateFromPoint(const CPoint& point) const
{
    // Rows without height would divide by zero below. The mouse handlers test the default date
    // returned here with RAZPIsEmptyDate.
    if (m_nRowHeight <= 0)
        return CDateTime();
    const int delta = GetTimeDelta();
    const int x0 = m_rectTimeBar.IsRectEmpty() ? m_rectView.left : m_rectTimeBar.right;
    CDateTime result = m_Date;
    const int nDays = GetViewDuration();
    if (nDays > 1)
    {
        // A view only a few pixels wide has columns of no width: the first day then.
        int w = RoundHalfUp((m_rectView.right - x0) / (double)nDays);
        // With columns 100 wide, a point 250 pixels right of x0 falls in column 2, the third day.
        int nIndex = w > 0 ? (point.x - x0) / w : 0;
        result = m_DateStart + RAZPDays(nIndex);
        // The last column's spare pixels belong to the last day, not to its end.
        if (result > m_DateEnd)
            result = RAZPDayOf(m_DateEnd);
    }
    if (point.y <= m_rectView.top && m_nScrollOffset == 0)
        return RAZPDayOf(result);
    // The scroll offset counts rows. With a delta of 30, an offset of 16, rows of 20 pixels and a
    // point 45 below the top, (320 + 45) / 20 is row 18, which is 540 minutes or 09:00.
    int nMinutes = delta * ((m_nScrollOffset * m_nRowHeight + point.y - m_rectView.top) / m_nRowHeight);
    result = result + Minutes(nMinutes);
    // The time bar belongs to no day column, so only the time is kept and it is put on the current
    // day.
    if (!m_rectTimeBar.IsRectEmpty() && m_rectTimeBar.PtInRect(point))
        result = AtTime(m_Date, result.GetHour(), result.GetMinute(), result.GetSecond());
    return result;
}

BOOL CRAZPPlannerViewDay::OnKeyDown(UINT nChar, UINT, UINT)
{
    // While an appointment is being changed, keys go to that change and must not move the
    // selection.
    if (ChangeApp() != NULL)
        return CancelChangeOnKey();
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const int delta = GetTimeDelta();
    // The steps below count from slot starts; SetSelection stretches the ends to full slots again
    // afterwards.
    CDateTime A = SlotStart(m_SelStart, delta);
    CDateTime B = SlotStart(m_SelEnd, delta);
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
        // Paging and Home or End scroll and select by themselves. The arrow keys only alter A and
        // B here and leave the rest to MoveSelection after the switch.
        PageSelection(nChar == VK_PRIOR, bShift, A, B);
        return TRUE;
    case VK_HOME:
    case VK_END:
        SelectWorkingBound(nChar == VK_HOME, bShift, A, B);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        StepSelectionSlot(nChar == VK_UP, bShift, A, B);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        StepSelectionDay(nChar == VK_LEFT, bShift, A, B);
        break;
    default:
        return FALSE;
    }
    MoveSelection(nChar == VK_UP, A, B);
    return TRUE;
}

// The last slot of the current day.
CDateTime CRAZPPlannerViewDay::GetLastSlotOfDay() const
{
    // A delta of 30 gives 23:30, a delta of 60 gives 23:00.
    return AtTime(m_Date, 23, 60 - GetTimeDelta(), 0);
}

void CRAZPPlannerViewDay::PageSelection(BOOL bUp, BOOL bShift, CDateTime A, CDateTime B)
{
    const int delta = GetTimeDelta();
    int nOld = m_nScrollOffset;
    // A scroll ends an open in-place edit, whose notices' handlers may
    // destroy the control, and this view with it.
    CRAZPSenderGuard guard(m_pPlanner);
    // On failure the method leaves at once, since even reading m_nScrollOffset would touch a view
    // that may be gone.
    if (!RAZPNotify(guard, [&] { OnVScroll(bUp ? SB_PAGEUP : SB_PAGEDOWN, 0, NULL); }))
        return;
    // An unchanged offset means the grid was already at its limit, so the key goes to the day's
    // first or last slot. Otherwise B moves by the page: 16 rows of 30 minutes are 8 hours.
    if (m_nScrollOffset == nOld)
        B = bUp ? RAZPDayOf(m_Date) : GetLastSlotOfDay();
    else if (bUp)
        B -= Minutes((LONGLONG)m_nScrollPage * delta);
    else
        B += Minutes((LONGLONG)m_nScrollPage * delta);
    if (!bShift)
        A = B;
    SetSelection(A, B, TRUE);
}

// Home: the first working slot; End: the last slot before the working day ends.
void CRAZPPlannerViewDay::SelectWorkingBound(BOOL bHome, BOOL bShift, CDateTime A, CDateTime B)
{
    const int delta = GetTimeDelta();
    int nHour, nMinute;
    if (bHome)
    {
        nHour = m_pPlanner != NULL ? (int)m_pPlanner->GetFirstWorkingHour() : 9;
        // The minute is rounded down to a slot: 45 with a delta of 30 gives 30.
        nMinute = delta * ((m_pPlanner != NULL ? m_pPlanner->GetFirstWorkingMinute() : 0) / delta);
    }
    else
    {
        nHour = m_pPlanner != NULL ? (int)m_pPlanner->GetLastWorkingHour() : 18;
        nMinute = delta * ((m_pPlanner != NULL ? m_pPlanner->GetLastWorkingMinute() : 0) / delta);
        // The slot before a full hour lies in the hour before. An end of 18:00 with a delta of 30
        // becomes 17 hours and 60 minutes, and taking off the delta leaves 17:30.
        if (nMinute < delta)
        {
            if (nHour > 0)
                nHour--;
            nMinute = 60;
        }
        nMinute -= delta;
    }
    B = AtTime(m_Date, nHour, nMinute, 0);
    if (!bShift)
        A = B;
    int nRow = TimeOfDay(B) / delta;
    CRAZPSenderGuard guard(m_pPlanner);
    // Scrolls before selecting, and only for a row outside the page. For End at 17:30, row 35 with
    // a page of 16 asks for offset 20, which makes it the page's last row.
    if ((nRow < m_nScrollOffset || nRow > m_nScrollOffset + m_nScrollPage) &&
        !RAZPNotify(guard, [&] { OnVScroll(SB_THUMBPOSITION, bHome ? nRow : nRow - m_nScrollPage + 1, NULL); }))
        return;
    SetSelection(A, B, TRUE);
}

// One slot up or down; past the range's first or last day the range steps.
void CRAZPPlannerViewDay::StepSelectionSlot(BOOL bUp, BOOL bShift, CDateTime& A, CDateTime& B) const
{
    const int nDays = GetViewDuration();
    const CDateTime dayLast = GetLastSlotOfDay();
    CDateTimeSpan step = Minutes(GetTimeDelta());
    BOOL bJumped = FALSE;
    if (bUp)
        B -= step;
    else
        B += step;
    if (B < m_DateStart && nDays > 1)
    {
        // Adding the step back undoes the move, then the whole range's distance is taken off, so B
        // keeps its time of day on the matching day of the previous range.
        B = B + step - (m_DateStart - GetPrevDateStart());
        bJumped = TRUE;
    }
    else if (B < m_Date)
    {
        // Inside the range the key does not cross midnight; B stays on the current day's first
        // slot.
        B = m_Date;
    }
    if (B > m_DateEnd && nDays > 1)
    {
        B = B - step + (GetNextDateStart() - m_DateStart);
        bJumped = TRUE;
    }
    else if (B > dayLast)
    {
        B = dayLast;
    }
    // After a jump the anchor would lie outside the new range, so the selection collapses to B
    // even with Shift.
    if (!bShift || bJumped)
        A = B;
}

// One day left or right; from the range's first or last day the range steps.
void CRAZPPlannerViewDay::StepSelectionDay(BOOL bLeft, BOOL bShift, CDateTime& A, CDateTime& B) const
{
    // Without Shift both ends move and the selection keeps its length, so its outer end decides
    // whether the range is left. With Shift only B moves, so B alone decides.
    CDateTime lo = A <= B ? A : B, hi = A <= B ? B : A;
    if (bShift)
        lo = hi = B;
    CDateTimeSpan step = RAZPDays(1);
    BOOL bJumped = FALSE;
    if (bLeft)
    {
        if (IsSameDay(lo, m_DateStart))
        {
            // The step becomes the distance between the two range starts, which may differ from
            // the number of days shown.
            step = m_DateStart - GetPrevDateStart();
            bJumped = TRUE;
        }
        if (!bShift || bJumped)
            A -= step;
        B -= step;
    }
    else
    {
        if (IsSameDay(hi, m_DateEnd))
        {
            step = GetNextDateStart() - m_DateStart;
            bJumped = TRUE;
        }
        if (!bShift || bJumped)
            A += step;
        B += step;
    }
}

// Selects A to B, moving the range when B left it, else scrolling a row
// when the selection's moving end left the visible rows.
void CRAZPPlannerViewDay::MoveSelection(BOOL bUp, const CDateTime& A, const CDateTime& B)
{
    const int nDays = GetViewDuration();
    BOOL bMoved = FALSE;
    if (!IsSameDay(B, m_Date))
    {
        m_Date = RAZPDayOf(B);
        if (m_Date < m_DateStart || m_Date > m_DateEnd)
        {
            bMoved = TRUE;
            m_DateStart = CalculateDateStart(m_Date);
            // The range ends on the last second of its last day: five days end 4 days 23:59:59
            // after the start.
            m_DateEnd = m_DateStart + CDateTimeSpan(nDays - 1, 23, 59, 59);
        }
    }
    // When the range moves, drawing waits until its appointments are queried and laid out below.
    SetSelection(A, B, !bMoved);
    if (bMoved)
    {
        if (QueryAppointments())
            AdjustLayout(TRUE);
    }
    else if (m_nScrollTotal != 0)
    {
        // The two corners lie in different day columns, so only their times of day are compared
        // with the selection.
        CDateTime top = GetDateFromPoint(CPoint(m_rectView.left, m_rectView.top));
        CDateTime bottom = GetDateFromPoint(CPoint(m_rectView.right, m_rectView.bottom));
        if (bUp)
        {
            if (TimeOfDay(A) < TimeOfDay(top))
                OnVScroll(SB_LINEUP, 0, NULL);
        }
        else if (TimeOfDay(B) >= TimeOfDay(bottom))
        {
            OnVScroll(SB_LINEDOWN, 0, NULL);
        }
    }
}

BOOL CRAZPPlannerViewDay::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nHit = HitTest(point);
    if (nHit != RAZP_PLANNER_HIT_CAPTION && nHit != RAZP_PLANNER_HIT_ALLDAY)
        return CRAZPPlannerView::OnLButtonDown(nFlags, point);
    m_bNoEditOnRelease = FALSE;
    BOOL bRedraw = FALSE;
    if (m_pPlanner != NULL && m_pPlanner->GetSelectedAppointmentsCount() > 0)
    {
        // The redraw is left to SetSelection, or to the early exit below when the selection does
        // not change.
        m_pPlanner->ClearAppointmentSelection(FALSE);
        bRedraw = TRUE;
    }
    // Whole days from midnight, also where a scrolled grid gives the point a time.
    CDateTime d = RAZPDayOf(GetDateFromPoint(point));
    CDateTime day = d;
    if (RAZPIsEmptyDate(day) || (day == m_Date && d == m_SelStart && d == m_SelEnd))
    {
        if (bRedraw)
            RedrawPlanner();
        return TRUE;
    }
    m_Date = day;
    CDateTime start = d, end = d + RAZPDayRest();
    if ((nFlags & MK_SHIFT) != 0)
    {
        CDateTime anchor = RAZPDayOf(m_SelStart);
        // The selection runs backwards when the anchor is on or after the clicked day. Anchor
        // Wednesday and a click on Monday give the end of Wednesday back to Monday's midnight, so
        // both days are whole.
        if (m_SelStart >= d)
        {
            start = anchor + RAZPDayRest();
            end = d;
        }
        else
        {
            start = anchor;
            end = d + RAZPDayRest();
        }
    }
    SetSelection(start, end, TRUE);
    return TRUE;
}

BOOL CRAZPPlannerViewDay::OnMouseMove(UINT nFlags, CPoint point)
{
    int nArea = HitTestArea(point);
    if (IsCaptured() && !IsDragging() && (nArea == RAZP_PLANNER_HIT_CAPTION || nArea == RAZP_PLANNER_HIT_ALLDAY)
        && ChangeApp() == NULL)
    {
        CDateTime d = RAZPDayOf(GetDateFromPoint(point));
        // Moves within the same day and area change nothing, so they do not select again.
        if (RAZPIsEmptyDate(d) || (d == m_dtDrag && nArea == m_nLastHit))
            return TRUE;
        m_nLastHit = nArea;
        m_dtDrag = d;
        // The anchor is cut back to its midnight first, because an earlier backwards step left it
        // at its day's end. The anchor day thus stays whole when the direction turns.
        CDateTime start = RAZPDayOf(m_SelStart), end = d + RAZPDayRest();
        if (m_SelStart >= d)
        {
            start += RAZPDayRest();
            end = d;
        }
        SetSelection(start, end, TRUE);
        return TRUE;
    }
    return CRAZPPlannerView::OnMouseMove(nFlags, point);
}

// Rebuilds the preview only when the effect, date or area changed. m_nPreviewChanged tells the
// outcome: 0 for no change, 2 for changes that involve the all-day band, 1 for the others.
DROPEFFECT CRAZPPlannerViewDay::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DROPEFFECT effect = HitTestDrag(dwKeyState, point);
    const DROPEFFECT oldEffect = GetDropEffect();
    const BOOL bEffectChanged = effect != oldEffect;
    const BOOL bUnchanged0 = IsDragPointUnchanged();
    const int nLastHit0 = m_nLastHit;
    m_nPreviewChanged = 0;
    BOOL bDateChanged = FALSE, bHitChanged = FALSE;
    if (effect != DROPEFFECT_NONE)
    {
        CDateTime d = GetDateFromPoint(point);
        bDateChanged = !RAZPIsEmptyDate(d) && d != m_dtDrag;
        if (bDateChanged)
            m_dtDrag = d;
        int nArea = HitTestArea(point);
        // Going from the all-day band up into the caption is no change: m_nLastHit stays on the
        // band, so the drop is still treated as all-day.
        bHitChanged = nArea != m_nLastHit && !(m_nLastHit == RAZP_PLANNER_HIT_ALLDAY && nArea == RAZP_PLANNER_HIT_CAPTION);
        if (bHitChanged)
            m_nLastHit = nArea;
    }
    if (!bEffectChanged && !bDateChanged && !bHitChanged)
    {
        if (IsDragPointUnchanged() != bUnchanged0)
            m_nPreviewChanged = 1;
        return effect;
    }
    // The old preview goes before anything else, so a refused drop or unreadable data leaves none
    // behind.
    ResetDropStorage();
    if (effect == DROPEFFECT_NONE)
    {
        m_nPreviewChanged = oldEffect != DROPEFFECT_NONE && nLastHit0 == RAZP_PLANNER_HIT_ALLDAY ? 2 : 1;
        return DROPEFFECT_NONE;
    }
    XRAZPAppointmentArray arApps;
    if (ReadDropAppointments(pDataObject, arApps))
    {
        // Each copy is fitted to the area and date under the pointer before it is stored as
        // preview.
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            RAZPFitToDropArea(arApps[i], m_nLastHit == RAZP_PLANNER_HIT_ALLDAY, m_dtDrag);
        FillDropStorage(arApps);
    }
    if (bHitChanged && (nLastHit0 == RAZP_PLANNER_HIT_ALLDAY || m_nLastHit == RAZP_PLANNER_HIT_ALLDAY))
        m_nPreviewChanged = 2;
    else if (m_nLastHit == RAZP_PLANNER_HIT_ALLDAY
             && ((bEffectChanged && (m_nStartHit == RAZP_PLANNER_HIT_ALLDAY || oldEffect == DROPEFFECT_NONE))
                 || bDateChanged))
        m_nPreviewChanged = 2;
    else
        m_nPreviewChanged = 1;
    return effect;
}

DROPEFFECT CRAZPPlannerViewDay::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_SCROLL;
}

void CRAZPPlannerViewDay::StartEditAppointment(CRAZPAppointment* pApp)
{
    if (pApp == NULL || GetPlannerHwnd() == NULL)
        return;
    // An appointment scrolled above the grid gets no edit. Long ones are exempt from this test.
    if (pApp->GetEditRect(CDateTime()).bottom >= m_rectView.top || RAZPIsLongAppointment(pApp))
        pApp->StartEdit(m_pPlanner);
}
