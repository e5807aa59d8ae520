// The work-week view: five day columns from the Monday of a week.
#include "RAZPPlannerViewWorkWeek.h"
#include "RAZPPlannerManagerCtrl.h"

// Limits the day view to five days: each way of setting the date ends at the Monday that
// CalculateDateStart finds.
IMPLEMENT_DYNCREATE(CRAZPPlannerViewWorkWeek, CRAZPPlannerViewDay)

CRAZPPlannerViewWorkWeek::CRAZPPlannerViewWorkWeek()
{
    m_DateEnd = m_DateStart + CDateTimeSpan(4, 23, 59, 59);
}

CDateTime CRAZPPlannerViewWorkWeek::CalculateDateStart(const CDateTime& date) const
{
    // The 2 stands for Monday, whatever first day the control is set to.
    return GetFirstDayOfWeekDate(date, 2);
}

void CRAZPPlannerViewWorkWeek::SetDate(const CDateTime& date)
{
    CDateTime day = RAZPDayOf(date);
    m_DateStart = CalculateDateStart(day);
    m_DateEnd = m_DateStart + CDateTimeSpan(4, 23, 59, 59);
    CRAZPPlannerView::SetDate(day);
}

CDateTime CRAZPPlannerViewWorkWeek::GetNextDateStart() const
{
    // Seven days, not five, keep the start on a Monday: five would land on Saturday.
    return m_DateStart + RAZPDays(7);
}

CDateTime CRAZPPlannerViewWorkWeek::GetPrevDateStart() const
{
    return m_DateStart - RAZPDays(7);
}

void CRAZPPlannerViewWorkWeek::OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView)
{
    if (pPrevView != NULL)
        m_Date = pPrevView->GetDate();
    ActivateRange(pCtrl, CalculateDateStart(RAZPDayOf(m_Date)), 5);
}
