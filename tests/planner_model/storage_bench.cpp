// Benchmark of the appointment storage: time of a one-week query with 100 and
// with 100,000 appointments spread over ten years. Run by hand; not a test.
#include "RAZPAppointmentStorage.h"
#include <stdio.h>
#include "planner_test_util.h"

namespace {

double Seconds(const LARGE_INTEGER& a, const LARGE_INTEGER& b, const LARGE_INTEGER& freq)
{
    return (double)(b.QuadPart - a.QuadPart) / (double)freq.QuadPart;
}

void Run(int nAppointments)
{
    planner_test::Rng rng(42);
    CRAZPAppointmentStorage storage;
    const CDateTime dtFirst(2015, 1, 1);
    const int nDays = 3652;
    LARGE_INTEGER freq, t0, t1, t2;
    ::QueryPerformanceFrequency(&freq);
    ::QueryPerformanceCounter(&t0);
    for (int i = 0; i < nAppointments; i++)
    {
        CRAZPAppointment* app = new CRAZPAppointment;
        CDateTime start = dtFirst + CDateTimeSpan(rng.Range(0, nDays - 1), rng.Range(7, 19), rng.Range(0, 3) * 15, 0);
        // One in twenty runs over several days.
        CDateTimeSpan length = rng.Range(0, 19) == 0 ? CDateTimeSpan(rng.Range(1, 4), 0, 0, 0)
                                                    : CDateTimeSpan(0, rng.Range(0, 2), 30, 0);
        app->SetInterval(start, start + length);
        app->SetDescription("Appointment");
        storage.Add(app);
    }
    ::QueryPerformanceCounter(&t1);

    const int nQueries = 200;
    XRAZPAppointmentArray arResult;
    size_t nFound = 0;
    for (int q = 0; q < nQueries; q++)
    {
        CDateTime from = dtFirst + CDateTimeSpan(rng.Range(0, nDays - 7), 0, 0, 0);
        storage.Query(arResult, from, from + CDateTimeSpan(6, 23, 59, 59));
        nFound += (size_t)arResult.GetSize();
    }
    ::QueryPerformanceCounter(&t2);
    printf("%7d appointments: filing %.3f s, one-week query %.1f us on average (%.1f appointments found)\n",
           nAppointments, Seconds(t0, t1, freq), Seconds(t1, t2, freq) * 1e6 / nQueries, (double)nFound / nQueries);
}

}  // namespace

int main()
{
    Run(100);
    Run(100000);
    return 0;
}
