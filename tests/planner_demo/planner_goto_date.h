// The planner demo's "Go to date" button: its calendar popup marks the day
// the planner shows. The demo's frame calls it when a popup is about to show;
// the calendar tests call it on a real planner and calendar menu button.
#pragma once
#include "RAZPCalendarBar.h"
#include "RAZPPlannerManagerCtrl.h"

namespace planner_demo {

// When pPopup is a calendar popup whose calendar has no day yet, selects the
// planner's day in it.
inline void MarkPlannerDay(CRAZPPopupMenu* pPopup, const CRAZPPlannerManagerCtrl& planner)
{
    CCalendarPopup* pCalendarPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pPopup);
    CRAZPCalendarBar* pBar =
        pCalendarPopup != NULL ? DYNAMIC_DOWNCAST(CRAZPCalendarBar, pCalendarPopup->GetMenuBar()) : NULL;
    if (pBar != NULL && pBar->GetCalendar().GetDate() == CDateTime())
        pBar->GetCalendar().SetDate(planner.GetDate());
}

}  // namespace planner_demo
