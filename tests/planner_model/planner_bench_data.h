// Shared data and timing of the planner benchmarks: appointments over two
// years, one in ten a series (weekly; or daily and weekly in turn, some with a
// deleted occurrence), and the same data as plain records for the baseline (a
// vector scan doing the same selection).
#pragma once
#include "RAZPAppointmentStorage.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"
#include <algorithm>
#include <memory>
#include <vector>
#include <stdio.h>
#include "planner_test_util.h"

namespace planner_bench {

inline double NowMs()
{
    LARGE_INTEGER freq, now;
    ::QueryPerformanceFrequency(&freq);
    ::QueryPerformanceCounter(&now);
    return (double)now.QuadPart * 1000.0 / (double)freq.QuadPart;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Median of 7 timed runs of fn (one untimed run first).
template <class Fn> double Median7(Fn fn)
{
    fn();
    std::vector<double> v;
    for (int i = 0; i < 7; i++)
    {
        double t0 = NowMs();
        fn();
        v.push_back(NowMs() - t0);
    }
    return Median(v);
}

// One appointment as plain data: start and finish in days (OLE dates); a
// series repeats every step days from its start, but for its deleted date.
struct PlainApp
{
    double dStart;
    double dFinish;
    int nStep;        // 0 a single appointment, 1 daily, 7 weekly
    double dDeleted;  // the start day of a deleted occurrence; 0 none
};

struct PlainHit
{
    double dStart;
    double dFinish;
    int nIndex;
};

// nCount appointments over 2024 and 2025; every tenth a weekly series
// starting in 2023 or 2024 without an end.
inline std::vector<PlainApp> MakePlain(int nCount)
{
    planner_test::Rng rng(7);
    std::vector<PlainApp> v;
    const double dFirst = COleDateTime(2024, 1, 1, 0, 0, 0).m_dt;
    for (int i = 0; i < nCount; i++)
    {
        PlainApp a;
        const bool bWeekly = i % 10 == 9;
        a.nStep = bWeekly ? 7 : 0;
        a.dDeleted = 0.0;
        int nDay = bWeekly ? rng.Range(-365, 365) : rng.Range(0, 730);
        double dStart = dFirst + nDay + rng.Range(7 * 4, 19 * 4) / 96.0;
        a.dStart = dStart;
        a.dFinish = dStart + rng.Range(1, 8) / 96.0;
        v.push_back(a);
    }
    return v;
}

// The year's mix: nCount appointments, single ones over 2024 and 2025; every
// tenth a series without an end starting between December 2023 and the end
// of 2024, daily and weekly in turn; every tenth series has its fourth
// occurrence deleted. A year's query of 10,000 finds about 118,000.
inline std::vector<PlainApp> MakeYearMix(int nCount)
{
    planner_test::Rng rng(11);
    std::vector<PlainApp> v;
    const double dFirst = COleDateTime(2024, 1, 1, 0, 0, 0).m_dt;
    int nSeries = 0;
    for (int i = 0; i < nCount; i++)
    {
        PlainApp a;
        a.nStep = 0;
        a.dDeleted = 0.0;
        int nDay;
        if (i % 10 == 9)
        {
            a.nStep = nSeries % 2 == 0 ? 1 : 7;
            nDay = rng.Range(-30, 365);
            if (nSeries % 10 == 0)
                a.dDeleted = dFirst + nDay + 3 * a.nStep;
            nSeries++;
        }
        else
            nDay = rng.Range(0, 729);
        double dStart = dFirst + nDay + rng.Range(7 * 4, 19 * 4) / 96.0;
        a.dStart = dStart;
        a.dFinish = dStart + rng.Range(1, 8) / 96.0;
        v.push_back(a);
    }
    return v;
}

inline CRAZPAppointment* MakeApp(const PlainApp& a)
{
    CRAZPAppointment* pApp = new CRAZPAppointment;
    COleDateTime s(a.dStart), f(a.dFinish);
    pApp->SetInterval(CDateTime(s), CDateTime(f));
    pApp->SetDescription(a.nStep == 0 ? "Appointment" : a.nStep == 1 ? "Daily stand-up" : "Weekly meeting");
    if (a.nStep != 0)
    {
        std::unique_ptr<CRAZPRecurrenceBaseRule> rule;
        if (a.nStep == 1)
            rule.reset(new CRAZPRecurrenceRuleDaily);
        else
        {
            CRAZPRecurrenceRuleWeekly* pWeekly = new CRAZPRecurrenceRuleWeekly;
            pWeekly->SetDays(CRAZPRecurrenceRuleWeekly::DayOfWeekToDay(s.GetDayOfWeek()));
            rule.reset(pWeekly);
        }
        rule->SetDateStart(COleDateTime(s.GetYear(), s.GetMonth(), s.GetDay(), 0, 0, 0));
        rule->SetTimeInterval(COleDateTimeSpan(0, s.GetHour(), s.GetMinute(), 0),
                              COleDateTimeSpan(0, f.GetHour(), f.GetMinute(), 0));
        CRAZPRecurrence* pRec = new CRAZPRecurrence;
        pRec->SetRule(rule.get());
        pApp->SetRecurrence(pRec);
        if (a.dDeleted != 0.0)
            pRec->SetException(COleDateTime(a.dDeleted), CRAZPAppointmentPropertyList(), TRUE);
    }
    return pApp;
}

inline void Fill(CRAZPAppointmentBaseStorage& storage, const std::vector<PlainApp>& apps)
{
    for (const PlainApp& a : apps)
        storage.Add(MakeApp(a));
}

// The baseline: a scan of the records selecting what overlaps [dFrom, dTo],
// series stepped arithmetically to the range, sorted by start.
inline void PlainQuery(const std::vector<PlainApp>& apps, double dFrom, double dTo, std::vector<PlainHit>& hits)
{
    hits.clear();
    for (size_t i = 0; i < apps.size(); i++)
    {
        const PlainApp& a = apps[i];
        if (a.nStep == 0)
        {
            if (a.dStart <= dTo && a.dFinish > dFrom)
                hits.push_back({a.dStart, a.dFinish, (int)i});
            continue;
        }
        const double dStep = (double)a.nStep;
        double dLength = a.dFinish - a.dStart;
        double dCur = a.dStart;
        if (dCur < dFrom - dLength)
            dCur += dStep * (double)(long long)((dFrom - dLength - dCur) / dStep);
        for (; dCur <= dTo; dCur += dStep)
        {
            if (dCur + dLength > dFrom && (a.dDeleted == 0.0 || (long long)dCur != (long long)a.dDeleted))
                hits.push_back({dCur, dCur + dLength, (int)i});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const PlainHit& x, const PlainHit& y) {
        return x.dStart < y.dStart || (x.dStart == y.dStart && x.nIndex < y.nIndex);
    });
}

// Query results the storage made (occurrences) belong to the caller.
inline void FreeOccurrences(XRAZPAppointmentArray& ar)
{
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
    {
        if (ar[i]->IsRecurrenceClone())
            delete ar[i];
    }
    ar.RemoveAll();
}

}  // namespace planner_bench
