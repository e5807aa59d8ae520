// Benchmark of the appointment storage. Run by hand; not a test.
// 1. A one-week query with 100 and with 100,000 appointments over ten years.
// 2. One year queried with 1,000 and 10,000 appointments (one in ten a series,
//    daily and weekly in turn, every tenth with a deleted occurrence), timed
//    from the query's call until the occurrences it returned are freed, against
//    a plain vector scan doing the same selection, and against the floor of
//    one object an occurrence (as many occurrences of one series made from its
//    values and freed); medians of 7 runs, the ratio
//    and the growth between the sizes. Run first on the process's fresh heap,
//    then again after the week queries have filled and emptied a large storage.
// With the argument "year", the year's query at 10,000 alone, five times.
#include "planner_bench_data.h"

namespace {

void WeekQueries(int nAppointments)
{
    planner_test::Rng rng(42);
    CRAZPAppointmentStorage storage;
    const CDateTime dtFirst(2015, 1, 1);
    const int nDays = 3652;
    double t0 = planner_bench::NowMs();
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
    double t1 = planner_bench::NowMs();
    const int nQueries = 200;
    XRAZPAppointmentArray arResult;
    size_t nFound = 0;
    for (int q = 0; q < nQueries; q++)
    {
        CDateTime from = dtFirst + CDateTimeSpan(rng.Range(0, nDays - 7), 0, 0, 0);
        storage.Query(arResult, from, from + CDateTimeSpan(6, 23, 59, 59));
        nFound += (size_t)arResult.GetSize();
    }
    double t2 = planner_bench::NowMs();
    printf("%7d appointments: filing %.3f s, one-week query %.1f us on average (%.1f appointments found)\n",
           nAppointments, (t1 - t0) / 1000.0, (t2 - t1) * 1000.0 / nQueries, (double)nFound / nQueries);
}

struct YearFigures
{
    double dStorage;  // the query and freeing the occurrences it returned
    double dFreeing;  // of which freeing
    double dBaseline;
    double dFloor;  // as many occurrences of one series made and freed
    INT_PTR nFound;
};

// What a caller waits for: the year's query, then freeing the occurrences
// that it returned.
YearFigures YearQuery(int nAppointments)
{
    std::vector<planner_bench::PlainApp> plain = planner_bench::MakeYearMix(nAppointments);
    CRAZPAppointmentStorage storage;
    planner_bench::Fill(storage, plain);
    const CDateTime dtFrom(2024, 1, 1), dtTo(2024, 12, 31, 23, 59, 59);
    XRAZPAppointmentArray arResult;
    YearFigures fig;
    fig.nFound = 0;
    std::vector<double> vTotal, vFree;
    for (int i = 0; i < 8; i++)
    {
        double t0 = planner_bench::NowMs();
        storage.Query(arResult, dtFrom, dtTo);
        double t1 = planner_bench::NowMs();
        fig.nFound = arResult.GetSize();
        planner_bench::FreeOccurrences(arResult);
        double t2 = planner_bench::NowMs();
        if (i > 0)
        {
            vTotal.push_back(t2 - t0);
            vFree.push_back(t2 - t1);
        }
    }
    // The floor of one object per occurrence: as many occurrences of one
    // stored series made from its values and freed (no selection, no sort).
    {
        const int nFound = (int)fig.nFound;
        planner_bench::PlainApp daily = plain.front();
        daily.nStep = 1;
        daily.dDeleted = 0.0;
        CRAZPAppointmentStorage one;
        CRAZPAppointment* pMaster = planner_bench::MakeApp(daily);
        one.Add(pMaster);
        std::unique_ptr<CRAZPAppointment> pValues(CRAZPAppointment::CloneForOccurrences(pMaster));
        std::vector<CDateTime> dates;
        for (int k = 0; k < nFound; k++)
            dates.push_back(CDateTime(COleDateTime(daily.dStart + (double)(k % 366) + (double)(k / 366) / 1440.0)));
        XRAZPAppointmentArray arMade;
        std::vector<double> vFloor;
        for (int i = 0; i < 8; i++)
        {
            double t0 = planner_bench::NowMs();
            arMade.SetSize(nFound);
            for (int k = 0; k < nFound; k++)
                arMade[k] = CRAZPAppointment::CreateOccurrence(pMaster, dates[(size_t)k], pValues.get());
            planner_bench::FreeOccurrences(arMade);
            if (i > 0)
                vFloor.push_back(planner_bench::NowMs() - t0);
        }
        fig.dFloor = planner_bench::Median(vFloor);
    }
    fig.dStorage = planner_bench::Median(vTotal);
    fig.dFreeing = planner_bench::Median(vFree);
    std::vector<planner_bench::PlainHit> hits;
    const double dFrom = dtFrom.GetAsOleDateTime().m_dt, dTo = dtTo.GetAsOleDateTime().m_dt;
    fig.dBaseline = planner_bench::Median7([&] { planner_bench::PlainQuery(plain, dFrom, dTo, hits); });
    if ((INT_PTR)hits.size() != fig.nFound)
        printf("  (the baseline selected %d, the storage %d)\n", (int)hits.size(), (int)fig.nFound);
    return fig;
}

void YearTable(const char* pszTitle)
{
    printf("\none year queried and the occurrences freed, %s (10%% series, daily and weekly in turn, every tenth\n"
           "with a deleted occurrence; medians of 7 runs, ms)\n", pszTitle);
    printf("%13s %9s %12s %12s %12s %9s %12s\n", "appointments", "found", "storage", "of which free", "vector scan",
           "ratio", "floor");
    YearFigures figs[2];
    const int sizes[2] = {1000, 10000};
    for (int i = 0; i < 2; i++)
    {
        figs[i] = YearQuery(sizes[i]);
        printf("%13d %9d %12.3f %12.3f %12.3f %9.1f %12.3f\n", sizes[i], (int)figs[i].nFound, figs[i].dStorage,
               figs[i].dFreeing, figs[i].dBaseline,
               figs[i].dStorage / (figs[i].dBaseline > 0 ? figs[i].dBaseline : 1e-9), figs[i].dFloor);
    }
    printf("growth for x10 appointments: storage x%.1f, vector scan x%.1f; %.2f us an appointment found\n",
           figs[1].dStorage / figs[0].dStorage, figs[1].dBaseline / figs[0].dBaseline,
           figs[1].dStorage * 1000.0 / (double)(figs[1].nFound > 0 ? figs[1].nFound : 1));
}

}  // namespace

int main(int argc, char** argv)
{
    // Each line shows as it is printed, also when the output is a pipe.
    setvbuf(stdout, NULL, _IONBF, 0);
    if (argc == 2 && strcmp(argv[1], "year") == 0)
    {
        // The year's query at 10,000 alone, five times (e.g. for a profile).
        for (int i = 0; i < 5; i++)
        {
            const YearFigures fig = YearQuery(10000);
            printf("10000 appointments: %d found, %.3f ms (of which freeing %.3f ms); floor %.3f ms\n",
                   (int)fig.nFound, fig.dStorage, fig.dFreeing, fig.dFloor);
        }
        return 0;
    }
    YearTable("fresh heap");
    printf("\n");
    WeekQueries(100);
    WeekQueries(100000);
    YearTable("after 100,000 appointments filed and removed");
    return 0;
}
