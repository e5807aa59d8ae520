// The planner demo's week of appointments: overlapping, all-day, multi-day,
// one over midnight and a daily series, with one selected, added to a shown
// planner that then shows them. The demo's view calls it; the planner tests
// call it on a real control.
#pragma once
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"

namespace planner_demo {

// Fills the week of day (from its Monday) and shows its Wednesday.
inline void FillWeek(CRAZPPlannerManagerCtrl& planner, const CDateTime& day)
{
    CDateTime monday = RAZPDayOf(GetFirstDayOfWeekDate(day, 2));
    auto add = [&](int nDay, int h1, int m1, int nDays2, int h2, int m2, const char* text, COLORREF clr,
                   BOOL bAllDay) {
        CRAZPAppointment* pApp = new CRAZPAppointment;
        pApp->SetInterval(monday + CDateTimeSpan(nDay, h1, m1, 0), monday + CDateTimeSpan(nDays2, h2, m2, 0));
        pApp->SetAllDay(bAllDay);
        pApp->SetDescription(text);
        pApp->SetBackgroundColor(clr);
        if (!planner.AddAppointment(pApp, FALSE, FALSE))
        {
            delete pApp;
            return (CRAZPAppointment*)NULL;
        }
        return pApp;
    };
    add(2, 9, 0, 2, 11, 0, "Planning meeting", RGB(160, 200, 255), FALSE);
    add(2, 9, 30, 2, 10, 0, "Call with the lab", CLR_DEFAULT, FALSE);
    add(2, 10, 0, 2, 10, 30, "Review", RGB(255, 200, 160), FALSE);
    add(2, 0, 0, 2, 0, 0, "Holiday", RGB(200, 255, 200), TRUE);
    if (CRAZPAppointment* pTrip = add(3, 10, 0, 8, 12, 0, "Trip to the coast", RGB(255, 230, 150), FALSE))
        pTrip->SetDurationColor(RGB(0, 0, 255));
    add(4, 22, 0, 5, 2, 0, "Night shift", RGB(210, 210, 210), FALSE);
    CRAZPAppointment* pMaster = new CRAZPAppointment;
    pMaster->SetDescription("Daily stand-up");
    CRAZPRecurrenceRuleDaily rule;
    rule.SetDateStart(COleDateTime(monday.GetYear(), monday.GetMonth(), monday.GetDay(), 0, 0, 0));
    rule.SetTimeInterval(COleDateTimeSpan(0, 13, 0, 0), COleDateTimeSpan(0, 13, 30, 0));
    CRAZPRecurrence* pRec = new CRAZPRecurrence;
    pRec->SetRule(&rule);
    pMaster->SetRecurrence(pRec);
    pMaster->SetRecurrenceID(1);
    if (!planner.AddAppointment(pMaster, FALSE, FALSE))
        delete pMaster;
    planner.SetDate(monday + CDateTimeSpan(2, 0, 0, 0));
    planner.QueryAppointments();
    planner.AdjustLayout(FALSE);
    XRAZPAppointmentArray& ar = planner.GetQueriedAppointments();
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        if (ar[i] != NULL && ar[i]->GetDescription() == "Review")
            planner.SelectAppointment(ar[i], TRUE, FALSE);
    planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 7, NULL);
    // Added, laid out and selected without a redraw (and a day shown again
    // is nothing new to the control, which then redraws nothing): shown now.
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    planner.UpdateCalendarsState();
}

}  // namespace planner_demo
