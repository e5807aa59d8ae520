// The calendar's selection, mouse and key input, scroll-button auto-repeat,
// Today button, and the drop of planner appointments on a day.
#include "RAZPCalendar.h"

#include "RAZPActivePopupMenu.h"
#include "RAZPCalendarBar.h"
#include "RAZPDateTimeCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPMonthPickerWnd.h"
#include "RAZPNotify.h"
#include "RAZPPlannerManagerCtrl.h"
#include "../../res/toolkit/controls2_ids.h"

namespace {

// The step of the loop in OnLButtonUp that walks over a dragged range day by day.
const CDateTimeSpan kOneDay(1, 0, 0, 0);

}  // namespace

// ---------------------------------------------------------------------------
// Selection

void CRAZPCalendar::SetDate(const CDateTime& date)
{
    SelectDate(date, FALSE, TRUE, TRUE);
}

// Without bAdd the date replaces the whole selection; with it the date joins the others. A call
// that would change nothing returns early, without redraw or notification. The notification comes
// last because its handler may destroy the calendar.
void CRAZPCalendar::SelectDate(const CDateTime& date, BOOL bAdd, BOOL bNotify, BOOL bRedraw)
{
    CDateTime first = GetDate();
    // In single selection an addition always becomes a replacement, which keeps the map at one
    // date.
    if (!m_bMultipleSelection)
        bAdd = FALSE;
    if (m_SelectedDates.GetCount() == 1 && date == first)
        return;
    if (bAdd && IsDateSelected(date))
        return;
    BOOL bMany = FALSE;
    if (!bAdd)
    {
        // Noted before the map is emptied. If several days lose their highlight the whole day area
        // is repainted; if at most one does, redrawing the old and the new cell is enough.
        bMany = m_SelectedDates.GetCount() > 1;
        m_SelectedDates.RemoveAll();
    }
    // Keys are stored without a time of day, so that lookups with the plain days built by the
    // drawing and the drag loop find them.
    m_SelectedDates.SetAt(TruncateToDay(date), 1);
    if (date < m_dtFirstVisible || date > m_dtLastVisible)
    {
        SelectMonth(date.GetYear(), date.GetMonth());
        RecalcLayout(TRUE);
    }
    else if (bRedraw && m_hWnd != NULL)
    {
        if (bMany)
        {
            RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        else
        {
            // The old day has to lose its highlight. When adding it stays selected, and an empty
            // date means that there was none.
            if (!bAdd && first != CDateTime())
                RedrawDate(first);
            RedrawDate(date);
        }
    }
    // Set before the notification, whose handler may destroy this calendar.
    m_bSelectionChanged = TRUE;
    if (bNotify)
        NotifySelectionChanged();
}

// Replaces the whole selection by the list and does nothing in single selection mode. Dates are
// stored as they come, so the caller should pass whole days.
void CRAZPCalendar::SelectDates(const CList<CDateTime, const CDateTime&>& lstDates, BOOL bNotify, BOOL bRedraw)
{
    if (!m_bMultipleSelection)
        return;
    // Indexes of the months that lose or gain a selected day, each listed once. They decide below
    // how much is repainted.
    CArray<int, int> arIndexes;
    auto collect = [&arIndexes](int nIndex) {
        for (INT_PTR i = 0; i < arIndexes.GetSize(); i++)
            if (arIndexes[i] == nIndex)
                return;
        arIndexes.Add(nIndex);
    };
    POSITION pos = m_SelectedDates.GetStartPosition();
    while (pos != NULL)
    {
        CDateTime date;
        int nValue;
        m_SelectedDates.GetNextAssoc(pos, date, nValue);
        collect(GetMonthIndex(date.GetYear(), date.GetMonth()));
    }
    m_SelectedDates.RemoveAll();

    BOOL bMoved = FALSE;
    BOOL bFirst = TRUE;
    for (POSITION p = lstDates.GetHeadPosition(); p != NULL;)
    {
        const CDateTime& date = lstDates.GetNext(p);
        // Only the first date of the list can move the view. If it is already visible, later dates
        // outside the view are selected without scrolling to them.
        if (bFirst && (date < m_dtFirstVisible || date > m_dtLastVisible))
        {
            SelectMonth(date.GetYear(), date.GetMonth());
            bMoved = TRUE;
        }
        bFirst = FALSE;
        m_SelectedDates.SetAt(date, 1);
        collect(GetMonthIndex(date.GetYear(), date.GetMonth()));
    }
    m_bSelectionChanged = TRUE;
    if (bMoved)
    {
        RecalcLayout(bRedraw);
    }
    else if (bRedraw && m_hWnd != NULL)
    {
        // With 12 months shown, 7 or more changed months are repainted in one go, while up to 6
        // are invalidated singly. With one month shown the half is 0, so any change repaints the
        // whole day area.
        if (arIndexes.GetSize() > m_nMonths / 2)
        {
            RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        else
        {
            for (INT_PTR i = 0; i < arIndexes.GetSize(); i++)
            {
                CRect rect;
                // Selected dates may lie in months that are not on display; those have no
                // rectangle and are passed over.
                if (GetMonthRect(arIndexes[i], rect))
                    InvalidateRect(rect);
            }
            UpdateWindow();
        }
    }
    if (bNotify)
        NotifySelectionChanged();
}

// A date that is not selected causes neither redraw nor notification.
void CRAZPCalendar::UnselectDate(const CDateTime& date, BOOL bNotify, BOOL bRedraw)
{
    if (!m_SelectedDates.RemoveKey(date))
        return;
    m_bSelectionChanged = TRUE;
    if (bRedraw && m_hWnd != NULL)
        RedrawDate(date);
    if (bNotify)
        NotifySelectionChanged();
}

// Returns FALSE when there was nothing to clear, and then nobody is notified. Press uses it
// silently, since the release reports the change.
BOOL CRAZPCalendar::ClearSelectedDates(BOOL bNotify, BOOL bRedraw)
{
    if (m_SelectedDates.GetCount() == 0)
        return FALSE;
    m_SelectedDates.RemoveAll();
    m_bSelectionChanged = TRUE;
    if (bRedraw && m_hWnd != NULL)
        RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    if (bNotify)
        NotifySelectionChanged();
    return TRUE;
}

// Appends to the list without emptying it first. The order is that of the map, not of the
// calendar, so sort the result if order matters.
void CRAZPCalendar::GetSelectedDates(CList<CDateTime, const CDateTime&>& lstDates) const
{
    POSITION pos = m_SelectedDates.GetStartPosition();
    while (pos != NULL)
    {
        CDateTime date;
        int nValue;
        m_SelectedDates.GetNextAssoc(pos, date, nValue);
        lstDates.AddTail(date);
    }
}

// Returns the first entry the map yields, or an empty date without a selection. With several dates
// selected this need not be the earliest.
CDateTime CRAZPCalendar::GetDate() const
{
    POSITION pos = m_SelectedDates.GetStartPosition();
    if (pos == NULL)
        return CDateTime();
    CDateTime date;
    int nValue;
    m_SelectedDates.GetNextAssoc(pos, date, nValue);
    return date;
}

// Looks for the exact key, so the date passed should carry no time of day.
BOOL CRAZPCalendar::IsDateSelected(const CDateTime& date) const
{
    int nValue;
    return m_SelectedDates.Lookup(date, nValue);
}

// Moves the selection and notifies, but neither scrolls nor redraws; that is left to the caller.
void CRAZPCalendar::OffsetSelection(const CDateTimeSpan& span)
{
    MoveSelection(span);
    NotifySelectionChanged();
}

// The dates are copied out before the map is emptied. Shifting them in place could collide: moving
// days 1 and 2 by one day would put the first onto the second before that had moved.
void CRAZPCalendar::MoveSelection(const CDateTimeSpan& span)
{
    CList<CDateTime, const CDateTime&> lstDates;
    GetSelectedDates(lstDates);
    m_SelectedDates.RemoveAll();
    for (POSITION pos = lstDates.GetHeadPosition(); pos != NULL;)
        m_SelectedDates.SetAt(lstDates.GetNext(pos) + span, 1);
    m_bSelectionChanged = TRUE;
}

// ---------------------------------------------------------------------------
// Mouse

void CRAZPCalendar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    Press(nFlags, point);
}

// Two quick clicks are two clicks: on a scroll button the second scrolls a
// month more, on a day it selects again.
void CRAZPCalendar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
    Press(nFlags, point);
}

// Takes over a mouse button that was pressed on whatever opened the calendar. The capture brings
// its release to OnLButtonUp, where the flag makes it choose a day although Press never ran.
void CRAZPCalendar::HoldMouseFromOpener()
{
    if (GetSafeHwnd() == NULL || (::GetKeyState(VK_LBUTTON) & 0x8000) == 0)
        return;
    SetCapture();
    m_bHeldFromOpener = TRUE;
}

// Handles single and double clicks alike. The point is tried in order against the scroll buttons,
// the month captions, the week numbers and the days; the first hit takes the press.
void CRAZPCalendar::Press(UINT nFlags, CPoint point)
{
    // A press of the calendar's own ends any hold taken over from the opener; otherwise its
    // release would be treated as the opener's.
    m_bHeldFromOpener = FALSE;
    // Cleared so that the release can tell whether this press changed anything.
    m_bSelectionChanged = FALSE;
    SetFocus();
    SetCapture();

    if (m_rectPrev.PtInRect(point) || m_rectNext.PtInRect(point))
    {
        // Should the two button rectangles overlap, scrolling back wins.
        m_bRepeatForward = m_rectNext.PtInRect(point) && !m_rectPrev.PtInRect(point);
        m_rectRepeat = m_bRepeatForward ? m_rectNext : m_rectPrev;
        m_bRepeatFirstPhase = TRUE;
        m_nRepeatCount = 0;
        // The owner's handler of the scroll may destroy this calendar.
        if (ScrollMonth(m_bRepeatForward ? 1 : -1))
            SetTimer(nRepeatTimerID, nRepeatFirstMs, NULL);
        return;
    }

    CRect rectCaption;
    int nCaption = HitTestCaption(point, rectCaption);
    if (nCaption >= 0)
    {
        OpenMonthPicker(nCaption, rectCaption);
        return;
    }

    m_bWeekDrag = FALSE;
    if (m_bWeekNumbers && m_bMultipleSelection)
    {
        m_dtDragCurrent = HitTestWeek(point, TRUE);
        if (m_dtDragCurrent != CDateTime())
        {
            m_bWeekDrag = TRUE;
            m_dtDragAnchor = m_dtDragCurrent;
            // Without Ctrl a press begins a new selection. The clearing is silent, so the owner
            // hears once, on release.
            if ((nFlags & MK_CONTROL) == 0)
                ClearSelectedDates(FALSE, TRUE);
            // Shows the first week at once, before the mouse moves. MK_LBUTTON is added because
            // OnMouseMove ignores calls without it.
            OnMouseMove(nFlags | MK_LBUTTON, point);
            return;
        }
    }

    int nOutside = 0;
    // nOutside is 0 for a day of a shown month, negative for a leading day of the month before and
    // positive for a trailing day of the month after.
    m_dtDragCurrent = HitTestDate(point, nOutside);
    if (m_dtDragCurrent == CDateTime())
        return;
    m_dtDragAnchor = m_dtDragCurrent;
    if (m_bMultipleSelection && nOutside == 0)
    {
        if ((nFlags & MK_CONTROL) == 0)
        {
            // Set even if there is nothing to clear, so that the press is reported whether it ends
            // in OnLButtonUp or in OnCancelMode.
            m_bSelectionChanged = TRUE;
            ClearSelectedDates(FALSE, TRUE);
        }
        OnMouseMove(nFlags | MK_LBUTTON, point);
        return;
    }

    // Copied because the drag fields are emptied below before the date is used.
    CDateTime date = m_dtDragCurrent;
    if (nOutside != 0)
    {
        // FALSE means that the calendar may be gone after the scroll, so no member is touched any
        // more.
        if (!ScrollMonth(nOutside < 0 ? -1 : 1))
            return;
        // With the drag emptied the release finds no clicked day. A click on a neighbouring
        // month's day therefore scrolls and selects but leaves a popup or drop-down open.
        m_dtDragAnchor = m_dtDragCurrent = CDateTime();
    }
    SelectDate(date, FALSE, TRUE, TRUE);
}

void CRAZPCalendar::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if ((nFlags & MK_LBUTTON) == 0 || m_dtDragAnchor == CDateTime() || !m_bMultipleSelection)
        return;
    CDateTime date = m_bWeekDrag ? HitTestWeek(point, FALSE) : HitTestDateInMonth(point);
    // Off the days the range keeps its last valid end.
    if (date == CDateTime())
        return;
    // While the range's end stays in one month, only that month needs repainting. A move from
    // January 31 to February 1 changes both, so the whole day area is redrawn, as it is for week
    // drags.
    CDateTime prev = m_dtDragCurrent;
    m_dtDragCurrent = date;
    CRect rectMonth;
    if (!m_bWeekDrag && date.GetMonth() == prev.GetMonth() && date.GetYear() == prev.GetYear()
        && GetMonthRectByDate(date.GetYear(), date.GetMonth(), rectMonth) >= 0)
        RedrawWindow(rectMonth, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    else
        RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Ends any press: it stops capture and scroll repeat, turns the drag into selected days, empties
// the drag state, notifies, and only then passes a click to the bar or the date-time control.
// Those last calls can destroy the calendar, so the order matters.
void CRAZPCalendar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    KillTimer(nRepeatTimerID);

    if (m_bHeldFromOpener)
    {
        // The release of the press that opened this calendar chooses the
        // day under it, as a click on it does.
        m_bHeldFromOpener = FALSE;
        CRect rectClient;
        GetClientRect(rectClient);
        int nOutside = 0;
        const CDateTime date = rectClient.PtInRect(point) ? HitTestDate(point, nOutside) : CDateTime();
        // Released outside, between days or on a neighbouring month's day, the opener's press
        // chooses nothing and the calendar stays open.
        if (date == CDateTime() || nOutside != 0)
            return;
        // Equal ends make the code below treat this release as a click on one day.
        m_dtDragAnchor = m_dtDragCurrent = date;
    }

    if (m_dtDragAnchor != CDateTime())
    {
        if (m_bMultipleSelection)
        {
            CDateTime lo = m_dtDragCurrent < m_dtDragAnchor ? m_dtDragCurrent : m_dtDragAnchor;
            CDateTime hi = m_dtDragCurrent < m_dtDragAnchor ? m_dtDragAnchor : m_dtDragCurrent;
            if (m_bWeekDrag)
                hi += CDateTimeSpan(6, 0, 0, 0);
            // Both ends count: a drag from 5 back to 3 visits 3, 4 and 5. With Ctrl and day 4
            // already selected, 3 and 5 are added and 4 is removed. Redraw and notification are
            // off because the drag has shown the result and one notification follows.
            for (CDateTime day = lo; day <= hi; day += kOneDay)
            {
                if ((nFlags & MK_CONTROL) != 0 && IsDateSelected(day))
                    UnselectDate(day, FALSE, FALSE);
                else
                    SelectDate(day, TRUE, FALSE, FALSE);
                // SelectDate leaves the flag alone for a day that is already selected, yet the
                // drag should still be reported.
                m_bSelectionChanged = TRUE;
            }
        }
        else
        {
            // After an ordinary press the day is already selected and this returns early. It does
            // the selecting when the press came from the opener.
            SelectDate(m_dtDragAnchor, TRUE, FALSE, FALSE);
        }
    }
    // Only a drag that begins and ends on the same day, or the same week, counts as a click. A
    // longer range leaves clicked empty and so does not close a popup or drop-down.
    const CDateTime clicked = m_dtDragCurrent == m_dtDragAnchor ? m_dtDragAnchor : CDateTime();
    m_dtDragAnchor = m_dtDragCurrent = CDateTime();
    m_bWeekDrag = FALSE;
    if (m_bSelectionChanged)
    {
        m_bSelectionChanged = FALSE;
        // In single selection SelectDate has already notified on the press. FALSE means that the
        // calendar may no longer exist.
        if (m_bMultipleSelection && !NotifySelectionChanged())
            return;
    }
    // A bar in a popup closes its menu here, with this calendar: nothing of
    // it is touched afterwards.
    CRAZPCalendarBar* pBar = DYNAMIC_DOWNCAST(CRAZPCalendarBar, GetParent());
    if (pBar != NULL && clicked != CDateTime())
        pBar->OnDateSelected(clicked);  // last act: the bar may close its popup with this calendar
    else if (GetDateTimeCtrl() != NULL && clicked != CDateTime())
    {
        // The day changes, the time of day stays.
        const CDateTime& t = GetDateTimeCtrl()->m_Date;
        GetDateTimeCtrl()->CloseCalendar(CDateTime(clicked.GetYear(), clicked.GetMonth(), clicked.GetDay(), t.GetHour(),
                                                 t.GetMinute(), t.GetSecond()));  // deletes this calendar
    }
}

// A drop-down closes without a date when it loses the focus. It stays open for the month picker
// and for its own Today button, whose click would otherwise never arrive.
void CRAZPCalendar::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (GetDateTimeCtrl() == NULL || m_bMonthPickerOpen ||
        (pNewWnd != NULL && pNewWnd->GetSafeHwnd() == m_btnToday.GetSafeHwnd()))
        return;
    GetDateTimeCtrl()->CloseCalendar(CDateTime());  // deletes this calendar
}

void CRAZPCalendar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != nRepeatTimerID)
        return;
    CPoint point;
    // present state: the held button repeats while the pointer rests on it now
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // With the pointer off the button the timer keeps running but nothing scrolls, so returning to
    // the button resumes the repeat. After a FALSE from ScrollMonth no member may be used.
    if (m_rectRepeat.PtInRect(point) && !ScrollMonth(m_bRepeatForward ? 1 : -1))
        return;
    // The count is compared before it rises, so the eleventh tick, with count 10, ends the first
    // phase. Setting the timer again under the same ID replaces the interval.
    if (m_bRepeatFirstPhase && m_nRepeatCount++ >= 10)
    {
        m_bRepeatFirstPhase = FALSE;
        SetTimer(nRepeatTimerID, nRepeatNextMs, NULL);
    }
}

void CRAZPCalendar::OnCancelMode()
{
    CWnd::OnCancelMode();
    m_bHeldFromOpener = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    KillTimer(nRepeatTimerID);
    // A drag over days ends here without its range: no release of its own
    // comes to add it, and the release of a later press (on a scroll
    // button) must not add it then.
    if (m_dtDragAnchor == CDateTime())
        return;
    m_dtDragAnchor = m_dtDragCurrent = CDateTime();
    m_bWeekDrag = FALSE;
    if (m_hWnd != NULL)
        RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // The press may have emptied the selection: the owner hears of it.
    const BOOL bChanged = m_bSelectionChanged;
    // Cleared before notifying, so that a later release does not report the same change again.
    m_bSelectionChanged = FALSE;
    if (bChanged && m_bMultipleSelection)
        NotifySelectionChanged();  // last act: the handler may destroy this calendar
}

BOOL CRAZPCalendar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bWeekNumbers && m_bMultipleSelection)
    {
        CPoint point;
        // present state: the shape is for where the pointer is now
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (HitTestWeek(point, TRUE) != CDateTime())
        {
            // The cursor is loaded once and shared through the global data. If loading fails, the
            // base sets the usual cursor and the next call tries again.
            if (g_razpGlobalData.hcurCalendarSelect == NULL)
            {
                CRAZPLocalResource locRes;
                g_razpGlobalData.hcurCalendarSelect =
                    ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_RAZP_CALENDAR_WEEK));
            }
            if (g_razpGlobalData.hcurCalendarSelect != NULL)
            {
                ::SetCursor(g_razpGlobalData.hcurCalendarSelect);
                return TRUE;
            }
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The picker is placed by the centre of the caption in screen coordinates.
void CRAZPCalendar::OpenMonthPicker(int nMonthIndex, const CRect& rectCaption)
{
    CPoint center = rectCaption.CenterPoint();
    ClientToScreen(&center);
    CRAZPMonthPickerWnd* pPicker = new CRAZPMonthPickerWnd(this, nMonthIndex);
    // Once this pointer is set, PreTranslateMessage hands key presses to the picker.
    m_pMonthPicker = pPicker;
    if (!pPicker->Create(center.x, center.y))
    {
        // A window that failed to come deleted its object.
        m_pMonthPicker = NULL;
        m_bMonthPickerOpen = FALSE;
    }
}

// ---------------------------------------------------------------------------
// Today button and keys

void CRAZPCalendar::OnToday()
{
    // Unlike a click on a day, which keeps the control's time of day, this passes the current time
    // along with the date. Without a date-time control only the view moves, and the selection
    // stays as it is.
    CDateTime now = CDateTime::GetCurrentTime();
    SetFocus();
    if (now < m_dtFirstVisible || now > m_dtLastVisible)
    {
        SelectMonth(now.GetYear(), now.GetMonth());
        RecalcLayout(TRUE);
    }
    if (GetDateTimeCtrl() != NULL)
        GetDateTimeCtrl()->CloseCalendar(now);  // deletes this calendar
}

// The order of the tests decides who gets a key: an open month picker first, so that Esc goes to
// it and not to the drop-down, then the drop-down's closing keys, then the planner.
BOOL CRAZPCalendar::PreTranslateMessage(MSG* pMsg)
{
    // The picker never takes the focus: its keys arrive here.
    if (pMsg->message == WM_KEYDOWN && m_pMonthPicker != NULL)
        return m_pMonthPicker->PreTranslateMessage(pMsg);
    // Esc closes a drop-down without a date; F4 too, as it opened it.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_F4) &&
        GetDateTimeCtrl() != NULL)
    {
        GetDateTimeCtrl()->CloseCalendar(CDateTime());  // deletes this calendar
        // The calendar is deleted by now, so this returns without touching a member or calling the
        // base.
        return TRUE;
    }
    CRAZPPlannerManagerCtrl* pPlanner = GetPlanner();
    if (pMsg->message == WM_KEYDOWN && pPlanner != NULL && pPlanner->GetSafeHwnd() != NULL
        && g_pActivePopupMenu == NULL)
    {
        // Key presses go to the planner and not to the calendar, except while a popup menu is
        // active, which needs the keys itself.
        pPlanner->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (pMsg->message == WM_LBUTTONUP && pMsg->hwnd == m_btnToday.GetSafeHwnd())
    {
        // Released off the button (where the release was made): no click
        // takes the focus back from the button.
        CRect rect;
        m_btnToday.GetWindowRect(rect);
        if (!rect.PtInRect(pMsg->pt))
            SetFocus();
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Dropped planner appointments

DROPEFFECT CRAZPCalendar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // No frame is on the screen yet; a leftover rectangle would be taken for one that has to be
    // erased.
    m_rectDrop.SetRectEmpty();
    return OnDragOver(pDataObject, dwKeyState, point);  // last act: its answer is all that is left
}

DROPEFFECT CRAZPCalendar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CRect rectOld = m_rectDrop;
    m_rectDrop.SetRectEmpty();
    DROPEFFECT effect = DROPEFFECT_NONE;
    CRAZPPlannerManagerCtrl* pPlanner = GetPlanner();
    if (pPlanner != NULL && CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(pDataObject)
        && !pPlanner->IsReadOnly())
    {
        int nOutside = 0;
        CRect rectCell;
        CDateTime date = HitTestDate(point, nOutside, &rectCell);
        if (date != CDateTime() && nOutside == 0)
        {
            m_rectDrop = rectCell;
            // Ctrl copies the appointment, otherwise it is moved.
            effect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        }
    }
    // Also runs when the drop is refused: with m_rectDrop empty it only removes the old frame.
    DrawDropFeedback(m_rectDrop, rectOld);
    return effect;
}

void CRAZPCalendar::OnDragLeave()
{
    if (m_rectDrop.IsRectEmpty())
        return;
    CRect rectOld = m_rectDrop;
    m_rectDrop.SetRectEmpty();
    DrawDropFeedback(m_rectDrop, rectOld);
}

BOOL CRAZPCalendar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // A program's drag leave may go further than the feedback.
    CRAZPSenderGuard guard(this);
    // Removes the drop frame first. FALSE from the guarded call means that the calendar did not
    // survive it.
    if (!RAZPNotify(guard, [&] { OnDragLeave(); }))
        return FALSE;
    CRAZPPlannerManagerCtrl* pPlanner = GetPlanner();
    if (pPlanner == NULL || (dropEffect != DROPEFFECT_MOVE && dropEffect != DROPEFFECT_COPY))
        return FALSE;
    int nOutside = 0;
    CDateTime date = HitTestDate(point, nOutside);
    // Accepts the same places as OnDragOver: days of a shown month, but not the leading or
    // trailing days of its neighbours.
    if (date == CDateTime() || nOutside != 0)
        return FALSE;
    // last act: the planner's notices of the drop may delete this calendar
    return pPlanner->OnDropAtDate(pDataObject, dropEffect, date);
}

void CRAZPCalendar::DrawDropFeedback(const CRect& rectNew, const CRect& rectOld)
{
    if (m_hWnd == NULL || (rectNew.IsRectEmpty() && rectOld.IsRectEmpty()))
        return;
    CClientDC dc(this);
    CSize size(2, 2);
    // DrawDragRect inverts pixels, so drawing the same frame again removes it. That is why the old
    // rectangle has to be exactly the one drawn last, and why NULL is passed when there is none.
    if (rectNew.IsRectEmpty())
        dc.DrawDragRect(rectOld, size, NULL, size);  // erases the old frame
    else
        dc.DrawDragRect(rectNew, size, rectOld.IsRectEmpty() ? NULL : (LPCRECT)rectOld, size);
}
