// Benchmark of far-reaching data: a week's query of a daily series that
// starts in the year 100, and a planner control with a linked calendar
// holding one appointment that spans 5,000 years (adding it, which marks the
// calendar's days, and marking again). Run by hand; not a test.
#include <stdio.h>
#include "RAZPCalendar.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"

namespace {

double Milliseconds(const LARGE_INTEGER& a, const LARGE_INTEGER& b)
{
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    return (double)(b.QuadPart - a.QuadPart) * 1000.0 / (double)freq.QuadPart;
}

CRAZPAppointment* MakeApp(const CDateTime& start, const CDateTime& finish)
{
    CRAZPAppointment* pApp = new CRAZPAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetDescription("Far");
    return pApp;
}

void SeriesFromTheYear100(int nMode, int nInterval)
{
    // The appointment's own dates start where a CDateTime can; the rule's in the year 100.
    CRAZPAppointment* pMaster = MakeApp(CDateTime(1601, 1, 1, 13, 0, 0), CDateTime(1601, 1, 1, 14, 0, 0));
    CRAZPRecurrenceRuleDaily rule;
    rule.SetMode(nMode);
    rule.SetInterval(nInterval);
    rule.SetDateStart(COleDateTime(100, 1, 1, 0, 0, 0));
    rule.SetTimeInterval(COleDateTimeSpan(0, 13, 0, 0), COleDateTimeSpan(0, 14, 0, 0));
    CRAZPRecurrence* pRec = new CRAZPRecurrence;
    pRec->SetRule(&rule);
    pMaster->SetRecurrence(pRec);
    pMaster->SetRecurrenceID(1);
    const int nQueries = 100;
    CArray<CRAZPAppointment*, CRAZPAppointment*> arApps;
    INT_PTR nFound = 0;
    LARGE_INTEGER t0, t1;
    ::QueryPerformanceCounter(&t0);
    for (int i = 0; i < nQueries; i++)
    {
        pRec->Query(arApps, COleDateTime(2024, 5, 6, 0, 0, 0), COleDateTime(2024, 5, 12, 23, 59, 59));
        nFound += arApps.GetSize();
        for (INT_PTR j = 0; j < arApps.GetSize(); j++)
            delete arApps[j];
    }
    ::QueryPerformanceCounter(&t1);
    printf("daily series (mode %d, every %d days) from the year 100, one week of 2024: %.3f ms a query (%d found)\n",
           nMode, nInterval, Milliseconds(t0, t1) / nQueries, (int)(nFound / nQueries));
    delete pMaster;
}

void AppointmentOverFiveThousandYears()
{
    CRAZPPlannerManagerCtrl planner;
    // A popup calendar deletes itself when its window is destroyed.
    CRAZPCalendar* pCalendar = new CRAZPCalendar;
    if (!planner.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400), NULL, 0))
    {
        delete pCalendar;
        printf("no planner window\n");
        return;
    }
    if (!pCalendar->Create(WS_POPUP | WS_VISIBLE, CRect(510, 0, 800, 400), NULL, 0))
    {
        delete pCalendar;
        planner.DestroyWindow();
        printf("no calendar window\n");
        return;
    }
    CRAZPCalendar& calendar = *pCalendar;
    planner.SetDate(CDateTime(2024, 5, 8));
    planner.SetCalendar(&calendar);
    LARGE_INTEGER t0, t1, t2;
    ::QueryPerformanceCounter(&t0);
    planner.AddAppointment(MakeApp(CDateTime(1700, 1, 1, 9, 0, 0), CDateTime(6700, 1, 1, 10, 0, 0)));
    ::QueryPerformanceCounter(&t1);
    const int nSyncs = 20;
    for (int i = 0; i < nSyncs; i++)
        planner.UpdateCalendarsState();
    ::QueryPerformanceCounter(&t2);
    printf("appointment over 5,000 years: added (with query and calendar marks) in %.3f ms, calendar marks %.3f ms\n",
           Milliseconds(t0, t1), Milliseconds(t1, t2) / nSyncs);
    planner.SetCalendar(NULL);
    calendar.DestroyWindow();  // deletes it
    planner.DestroyWindow();
}

}  // namespace

int main()
{
    // Each line shows as it is measured, also when the output is a pipe.
    setvbuf(stdout, NULL, _IONBF, 0);
    SeriesFromTheYear100(0, 1);
    SeriesFromTheYear100(0, 3);
    SeriesFromTheYear100(1, 1);
    AppointmentOverFiveThousandYears();
    return 0;
}
