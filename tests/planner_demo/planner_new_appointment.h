// The planner demo's new appointments: a double-click on a free time slot,
// day cell or all-day area, or a character typed on the selected range while
// no appointment is selected, makes one over the selected range with its
// in-place edit open, and what is typed becomes its description. The demo's
// view and application call these; the planner tests call them on a real
// control.
#pragma once
#include <algorithm>
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerView.h"

namespace planner_demo {

// A new appointment over the planner's selected range, added, selected and
// with its in-place edit open: in the day and work-week views the selected
// time slots, in the week and month views (and for whole days selected) the
// selected days, all day. NULL when the control or its parent refuses it.
inline CRAZPAppointment* StartNewAppointment(CRAZPPlannerManagerCtrl& planner)
{
    if (planner.GetSafeHwnd() == NULL || planner.IsReadOnly())
        return NULL;
    CDateTime start = planner.GetSelectionStart(), last = planner.GetSelectionEnd();
    if (last < start)
        std::swap(start, last);
    const int nType = planner.GetType();
    const BOOL bSlots = nType == CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY
                        || nType == CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WORK_WEEK;
    const BOOL bWholeDays = start == RAZPDayOf(start) && last == RAZPDayOf(last) + RAZPDayRest();
    CRAZPAppointment* pApp = new CRAZPAppointment;
    if (bSlots && !bWholeDays)
    {
        // The selection ends on the last second of its last slot.
        pApp->SetInterval(start, last + CDateTimeSpan(0, 0, 0, 1));
    }
    else
    {
        pApp->SetInterval(RAZPDayOf(start), RAZPDayOf(last));
        pApp->SetAllDay(TRUE);
    }
    const int nAdded = planner.AddAppointmentEx(pApp, TRUE, TRUE);
    if (nAdded != CRAZPPlannerManagerCtrl::RAZP_ADD_TAKEN)
    {
        if (nAdded == CRAZPPlannerManagerCtrl::RAZP_ADD_REFUSED_BY_PARENT || !planner.GetStorage()->IsFiled(pApp))
            delete pApp;
        return NULL;
    }
    planner.ClearAppointmentSelection(FALSE);
    planner.SelectAppointment(pApp, TRUE, FALSE);
    // Painted first: the drawing places the edit.
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    planner.GetCurrentView()->StartEditAppointment(pApp);
    return pApp;
}

// The planner's answer to a double-click (its RAZP_PLANNER_LBUTTONDBLCLK,
// client point): on a free slot, day cell or all-day area, a new appointment
// over what the first click selected.
inline CRAZPAppointment* NewAppointmentOnDoubleClick(CRAZPPlannerManagerCtrl& planner, const CPoint& point)
{
    const int nHit = planner.HitTest(point);
    if (nHit != RAZP_PLANNER_HIT_CLIENT && nHit != RAZP_PLANNER_HIT_ALLDAY)
        return NULL;
    return StartNewAppointment(planner);
}

// Pre-translates a message of the application's loop for the planner: a
// character typed on the selected range while no appointment is selected
// and no text is being edited starts a new appointment with it. TRUE when
// the message is done.
inline BOOL PreTranslateForNewAppointments(MSG* pMsg, CRAZPPlannerManagerCtrl& planner)
{
    const UINT ch = (UINT)pMsg->wParam;
    if (pMsg->message != WM_CHAR || pMsg->hwnd == NULL || pMsg->hwnd != planner.GetSafeHwnd() || ch < 0x20
        || ch == 0x7F || planner.GetSelectedAppointmentsCount() != 0 || planner.IsCaptured()
        || ::GetDlgItem(planner.GetSafeHwnd(), RAZP_PLANNER_EDIT_ID) != NULL || StartNewAppointment(planner) == NULL)
        return FALSE;
    HWND hwndEdit = ::GetDlgItem(planner.GetSafeHwnd(), RAZP_PLANNER_EDIT_ID);
    if (hwndEdit != NULL)
        ::SendMessage(hwndEdit, WM_CHAR, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

}  // namespace planner_demo
