// Recurrence rules: hand-computed calendars, start corrections, limits, properties,
// archives, and a brute-force oracle over random rules.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "RAZPRecurrence.h"
#include "planner_test_util.h"

namespace ORVISK_TEST_FILE {

using planner_test::Rng;

// Gives a whole date at midnight. The tests compare dates with operator== and print them without a
// time, so a stray time of day would break the first and stay hidden in the second.
COleDateTime D(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0); }

// Occurrences from the start, at most nMax, none after dtHorizon.
std::vector<COleDateTime> Walk(const CRAZPRecurrenceBaseRule& rule, size_t nMax, const COleDateTime& dtHorizon)
{
    std::vector<COleDateTime> out;
    // The walk opens with the occurrence on or after the start rather than the start itself, so a
    // start that does not fit the pattern is not listed as an occurrence.
    COleDateTime cur = rule.GetSiblingEventDay(rule.GetDateStart());
    // Rules answer with the zero date when there is no further occurrence, which ends the walk.
    // nMax bounds series without a limit, and also a rule that wrongly keeps returning the same
    // day.
    while (!CRAZPRecurrenceBaseRule::IsZeroDate(cur) && out.size() < nMax && cur <= dtHorizon)
    {
        out.push_back(cur);
        cur = rule.GetNextEventDay(cur);
    }
    return out;
}

std::string Dates(const std::vector<COleDateTime>& v)
{
    std::string s;
    for (const auto& d : v)
    {
        // A four-digit year needs 11 characters plus the terminator. Each date keeps its trailing
        // space, which is why the expected strings in the tests end in one.
        char sz[16];
        sprintf(sz, "%04d-%02d-%02d ", d.GetYear(), d.GetMonth(), d.GetDay());
        s += sz;
    }
    return s;
}

// Limit type 0 means no limit, 1 uses count and 2 uses end; the value that the type does not
// select is still stored. CorrectStart is not called here because the pattern is still at its
// defaults, so a test that needs a corrected start calls it after its own setters.
template <class R> std::unique_ptr<R> Make(const COleDateTime& start, int limitType = 0, int count = 10,
                                          COleDateTime end = COleDateTime())
{
    std::unique_ptr<R> rule(new R);
    rule->SetDateStart(start);
    rule->SetLimitType(limitType);
    rule->SetLimitCount(count);
    rule->SetDateLimit(end);
    return rule;
}

TEST(RecurrenceRule, DailyEveryThreeDaysCountFour)
{
    auto rule = Make<CRAZPRecurrenceRuleDaily>(D(2024, 1, 1), 1, 4);
    rule->SetInterval(3);
    EXPECT_EQ("2024-01-01 2024-01-04 2024-01-07 2024-01-10 ", Dates(Walk(*rule, 50, D(2030, 1, 1))));
    // 10 January is the fourth and last counted occurrence, so nothing follows it.
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(rule->GetNextEventDay(D(2024, 1, 10))));
    // A date before the start is not moved up to the start: both the next and the sibling query
    // answer with the zero date.
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(rule->GetNextEventDay(D(2023, 12, 31))));
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(rule->GetSiblingEventDay(D(2023, 12, 31))));
    // 5 January lies between the occurrences on the 4th and the 7th, and the sibling query rounds
    // up to the later one. On an occurrence it returns that same day.
    EXPECT_EQ(D(2024, 1, 7), rule->GetSiblingEventDay(D(2024, 1, 5)));
}

TEST(RecurrenceRule, DailyWeekdays)
{
    auto rule = Make<CRAZPRecurrenceRuleDaily>(D(2024, 3, 2));  // a Saturday
    rule->SetMode(CRAZPRecurrenceRuleDaily::MODE_WEEKDAYS);
    // The start moves forward only as far as the first weekday: Saturday 2 March becomes Monday 4
    // March.
    rule->CorrectStart();
    EXPECT_EQ(D(2024, 3, 4), rule->GetDateStart());
    EXPECT_EQ(D(2024, 3, 11), rule->GetNextEventDay(D(2024, 3, 8)));  // Friday -> Monday

    // A count of 5 from a Monday fills exactly Monday to Friday, so the walk must stop before it
    // has a weekend to skip.
    auto counted = Make<CRAZPRecurrenceRuleDaily>(D(2024, 3, 4), 1, 5);
    counted->SetMode(CRAZPRecurrenceRuleDaily::MODE_WEEKDAYS);
    EXPECT_EQ("2024-03-04 2024-03-05 2024-03-06 2024-03-07 2024-03-08 ", Dates(Walk(*counted, 50, D(2030, 1, 1))));
}

TEST(RecurrenceRule, WeeklyMaskAndInterval)
{
    auto rule = Make<CRAZPRecurrenceRuleWeekly>(D(2024, 1, 1), 1, 4);  // a Monday
    rule->SetInterval(2);
    // Mask bits run from Monday 1 to Sunday 64, so 1 | 4 | 16 is Monday, Wednesday and Friday.
    rule->SetDays(1 | 4 | 16);
    // Friday the 5th is the last set day of its week. With an interval of 2 the week of the 8th is
    // skipped, and the series resumes on Monday the 15th.
    EXPECT_EQ(D(2024, 1, 15), rule->GetNextEventDay(D(2024, 1, 5)));
    EXPECT_EQ("2024-01-01 2024-01-03 2024-01-05 2024-01-15 ", Dates(Walk(*rule, 50, D(2030, 1, 1))));
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(rule->GetNextEventDay(D(2024, 1, 15))));

    auto tuesday = Make<CRAZPRecurrenceRuleWeekly>(D(2024, 1, 2));
    tuesday->SetDays(1 | 4);
    // The start goes to the lowest set day of the mask, not to the nearest one. From Tuesday 2
    // January with Monday and Wednesday set, it becomes Monday the 8th and passes over Wednesday
    // the 3rd. The oracle further down repeats this rule.
    tuesday->CorrectStart();
    EXPECT_EQ(D(2024, 1, 8), tuesday->GetDateStart());

    // Day-mask helpers.
    EXPECT_EQ(4u, tuesday->GetLastDay());
    EXPECT_EQ(1u, tuesday->GetFirstDay());
    EXPECT_EQ(4u, tuesday->GetNextDay(1));
    // After the highest set day the search wraps round to the lowest. The argument need not be in
    // the mask itself: 64 wraps to Monday as well.
    EXPECT_EQ(1u, tuesday->GetNextDay(4));
    EXPECT_EQ(1u, tuesday->GetNextDay(64));
    EXPECT_EQ(2, tuesday->GetDaysCount());
    // Maps a mask bit to the day number that COleDateTime uses, Sunday 1 to Saturday 7. A value
    // with several bits, such as 3, or a bit above Sunday, such as 128, names no single day and
    // gives 0.
    const int days[][2] = {{1, 2}, {2, 3}, {4, 4}, {8, 5}, {16, 6}, {32, 7}, {64, 1}, {3, 0}, {128, 0}};
    for (auto& c : days)
        EXPECT_EQ(c[1], CRAZPRecurrenceRuleWeekly::DayToDayOfWeek(c[0]));
    // The reverse mapping, where Sunday 1 gives bit 64. The out-of-range day 0 falls back to the
    // Monday bit, so the result is still a usable mask.
    const int back[][2] = {{1, 64}, {2, 1}, {3, 2}, {4, 4}, {5, 8}, {6, 16}, {7, 32}, {0, 1}};
    for (auto& c : back)
        EXPECT_EQ((DWORD)c[1], CRAZPRecurrenceRuleWeekly::DayOfWeekToDay(c[0]));
}

TEST(RecurrenceRule, MonthlyAndYearlyDays)
{
    auto rule = Make<CRAZPRecurrenceRuleMonthly>(D(2024, 1, 31));
    rule->SetDay(31);
    // Day 31 is cut to the length of each month but is not forgotten: after 29 February the series
    // returns to 31 March instead of staying on the 29th.
    EXPECT_EQ("2024-01-31 2024-02-29 2024-03-31 2024-04-30 ", Dates(Walk(*rule, 4, D(2030, 1, 1))));

    // Ordinals 0 to 3 mean first to fourth and 4 means last. Kind 0 is any day, 1 a weekday, 2 a
    // weekend day, and 3 to 9 are Monday to Sunday. The rows favour months whose first or last day
    // falls at a weekend, where counting from day 1 is easiest to get wrong.
    struct Case
    {
        int ordinal, kind, year, month, day;
    } cases[] = {
        {4, 1, 2024, 3, 29},   // last weekday of a month ending on a Sunday
        {1, 2, 2024, 9, 7},    // second weekend day, day 1 a Sunday
        {1, 2, 2024, 6, 2},    // second weekend day, day 1 a Saturday
        {3, 6, 2024, 11, 28},  // fourth Thursday, day 1 a Friday
        {4, 0, 2023, 2, 28},   // last day
        {0, 0, 2023, 2, 1},
        {4, 9, 2024, 3, 31},   // last Sunday
        {0, 3, 2024, 4, 1},    // first Monday
        {2, 1, 2024, 6, 5},    // third weekday, day 1 a Saturday
    };
    for (const Case& c : cases)
    {
        auto m = Make<CRAZPRecurrenceRuleMonthly>(D(c.year, c.month, 1));
        m->SetMode(1);
        m->SetOrdinal(c.ordinal);
        m->SetDayKind(c.kind);
        int day = m->GetDayInMonth(c.month, c.year);
        int dim = CRAZPRecurrenceBaseRule::DaysInMonth(c.month, c.year);
        // The day is capped at the length of the month before the comparison, so a result past the
        // month's end counts as its last day.
        EXPECT_EQ(c.day, day < dim ? day : dim) << c.ordinal << "/" << c.kind;
        // Each rule starts on day 1 of its month, so the corrected start has to land on the wanted
        // day of that same month.
        m->CorrectStart();
        EXPECT_EQ(D(c.year, c.month, c.day), m->GetDateStart()) << c.ordinal << "/" << c.kind;
    }

    auto yearly = Make<CRAZPRecurrenceRuleYearly>(D(2024, 1, 1));
    yearly->SetMonth(2);
    yearly->SetDay(29);
    yearly->CorrectStart();
    // 29 February falls back to the 28th in common years and comes back in 2028. The first date is
    // already the corrected start, moved on from 1 January.
    EXPECT_EQ("2024-02-29 2025-02-28 2026-02-28 2027-02-28 2028-02-29 ", Dates(Walk(*yearly, 5, D(2040, 1, 1))));
    auto late = Make<CRAZPRecurrenceRuleYearly>(D(2024, 3, 1));
    late->SetMonth(2);
    late->SetDay(29);
    late->CorrectStart();
    // The occurrence of 2024 was on 29 February, before the 1 March start, so the start moves a
    // whole year on, and there the day is cut to the 28th.
    EXPECT_EQ(D(2025, 2, 28), late->GetDateStart());
}

TEST(RecurrenceRule, StandingOrBackwardRulesEndTheSeries)
{
    auto daily = Make<CRAZPRecurrenceRuleDaily>(D(2024, 1, 1));
    daily->SetInterval(0);
    // A zero step would give the same day again and again. The rule reports the end of the series
    // instead, and the sibling query below has to return too rather than loop towards June.
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(daily->GetNextEventDay(D(2024, 1, 1))));
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(daily->GetSiblingEventDay(D(2024, 6, 1))));
    daily->SetInterval(-3);
    // A negative step would lead to 29 December 2023, before the date that was asked about, so it
    // ends the series as well.
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(daily->GetNextEventDay(D(2024, 1, 1))));

    auto weekly = Make<CRAZPRecurrenceRuleWeekly>(D(2024, 1, 1));
    weekly->SetInterval(0);
    weekly->SetDays(1 | 4);
    // The set days of the starting week are still delivered with interval 0. Only the step to a
    // following week has length zero, and the series ends there.
    EXPECT_EQ("2024-01-01 2024-01-03 ", Dates(Walk(*weekly, 100, D(2030, 1, 1))));

    auto monthly = Make<CRAZPRecurrenceRuleMonthly>(D(2024, 1, 1), 1, 5);
    monthly->SetInterval(0);
    // The count of 5 does not make a standing rule repeat its start: one occurrence comes out,
    // although the walk would accept up to 100.
    EXPECT_EQ("2024-01-01 ", Dates(Walk(*monthly, 100, D(2030, 1, 1))));

    // Parameters outside their domain give no further occurrence.
    auto badKind = Make<CRAZPRecurrenceRuleMonthly>(D(2024, 1, 1));
    // Valid kinds are 0 to 9 and valid ordinals 0 to 4. The values 10, -1 and 5 lie just outside,
    // and each is tried with the other parameter in range so that it alone causes the refusal.
    badKind->SetMode(1);
    badKind->SetDayKind(10);
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(badKind->GetNextEventDay(D(2024, 1, 1))));
    badKind->SetDayKind(-1);
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(badKind->GetNextEventDay(D(2024, 1, 1))));
    badKind->SetDayKind(1);
    badKind->SetOrdinal(5);
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(badKind->GetNextEventDay(D(2024, 1, 1))));
    auto badMonth = Make<CRAZPRecurrenceRuleYearly>(D(2024, 1, 1));
    badMonth->SetMonth(13);
    badMonth->CorrectStart();
    // CorrectStart leaves the start as it was when the month does not exist, so a bad parameter
    // cannot shift the stored date.
    EXPECT_EQ(D(2024, 1, 1), badMonth->GetDateStart());
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(badMonth->GetNextEventDay(D(2024, 1, 1))));
    badMonth->SetMonth(0);
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(badMonth->GetNextEventDay(D(2024, 1, 1))));

    // A mask without any day bit is ignored; bits above Sunday are dropped.
    auto mask = Make<CRAZPRecurrenceRuleWeekly>(D(2024, 1, 1), 1, 3);
    mask->SetDays(128);
    // 128 holds no day bit, so the mask keeps what it had, here the Monday bit of a fresh rule.
    // With 128 | 4 the Wednesday bit survives the cut.
    EXPECT_EQ(1u, mask->GetDays());
    mask->SetDays(128 | 4);
    EXPECT_EQ(4u, mask->GetDays());
    CRAZPAppointmentPropertyList props;
    // 0x180 is 128 + 256, again no day bit, this time delivered through the property list. The
    // earlier mask of 4 has to survive that route too, or the rule would be left without a day to
    // find.
    props.Add(RAZP_RULE_PROP_107, new CRAZPAppointmentProperty(0x180));
    mask->SetProperties(props);
    EXPECT_EQ(4u, mask->GetDays());
    EXPECT_FALSE(CRAZPRecurrenceBaseRule::IsZeroDate(mask->GetNextEventDay(D(2024, 1, 3))));

    // A date that is not usable has no next occurrence.
    COleDateTime bad = D(2024, 1, 1);
    // SetStatus changes the status and leaves the date value alone, so the rule has to look at the
    // status and not just at the number. The next case is the opposite: a number far outside the
    // range of dates.
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(mask->GetNextEventDay(bad)));
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(mask->GetNextEventDay(COleDateTime(-1e300))));

    // The zero date as start yields nothing.
    auto zero = Make<CRAZPRecurrenceRuleDaily>(COleDateTime());
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(zero->GetSiblingEventDay(D(2024, 1, 1))));
}

TEST(RecurrenceRule, EndDateLimit)
{
    auto rule = Make<CRAZPRecurrenceRuleDaily>(D(2024, 1, 1), 2, 0, D(2024, 1, 9));
    rule->SetInterval(4);
    // The end date is inclusive: 9 January is both the limit and the third occurrence. The count
    // of 0 passed to Make plays no part under limit type 2.
    EXPECT_EQ("2024-01-01 2024-01-05 2024-01-09 ", Dates(Walk(*rule, 50, D(2030, 1, 1))));
}

TEST(RecurrenceRule, PropertiesCloneEqualityAndForeignValues)
{
    auto rule = Make<CRAZPRecurrenceRuleMonthly>(D(2024, 5, 6), 2, 7, D(2025, 1, 1));
    rule->SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 30, 0));
    rule->SetMode(1);
    rule->SetOrdinal(2);
    rule->SetDayKind(5);
    rule->SetOrdinalInterval(3);
    rule->SetID(3);
    std::unique_ptr<CRAZPRecurrenceBaseRule> clone(rule->Clone());
    ASSERT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CRAZPRecurrenceRuleMonthly)));
    EXPECT_TRUE(*clone == *rule);
    EXPECT_EQ(3, clone->GetID());
    clone->SetID(4);
    // The ID takes part in equality, so changing it alone makes two otherwise equal rules differ.
    EXPECT_TRUE(*clone != *rule);

    CRAZPAppointmentPropertyList props;
    rule->GetProperties(props);
    EXPECT_EQ(12, props.GetCount());
    // A value of the wrong type leaves its field alone and raises nothing.
    delete props[RAZP_RULE_PROP_LIMIT_COUNT];
    props[RAZP_RULE_PROP_LIMIT_COUNT] = new CRAZPAppointmentProperty(CString("many"));
    delete props[RAZP_RULE_PROP_111];
    CList<int, int> ids;
    props[RAZP_RULE_PROP_111] = new CRAZPAppointmentPropertyImages(ids);
    CRAZPRecurrenceRuleMonthly target;
    // 99 differs from the 7 in the source rule, so finding it afterwards shows that the field was
    // skipped. The start date and limit type checked below show that one bad value does not stop
    // the others from being read.
    target.SetLimitCount(99);
    EXPECT_NO_THROW(target.SetProperties(props));
    EXPECT_EQ(99, target.GetLimitCount());
    EXPECT_EQ(D(2024, 5, 6), target.GetDateStart());
    EXPECT_EQ(2, target.GetLimitType());
}

TEST(RecurrenceRule, ArchiveRecordsAndRuleIds)
{
    std::unique_ptr<CRAZPRecurrenceBaseRule> rules[] = {
        Make<CRAZPRecurrenceRuleDaily>(D(2024, 1, 1), 1, 3), Make<CRAZPRecurrenceRuleWeekly>(D(2024, 1, 1)),
        Make<CRAZPRecurrenceRuleMonthly>(D(2024, 1, 1)), Make<CRAZPRecurrenceRuleYearly>(D(2024, 1, 1))};
    // Gives the weekly rule a mask of Tuesday and Saturday, so the comparison after loading covers
    // a value that a new rule does not have. The cast relies on the order of the array above.
    static_cast<CRAZPRecurrenceRuleWeekly*>(rules[1].get())->SetDays(2 | 32);
    for (int i = 0; i < 4; i++)
    {
        CObject* pLoaded = NULL;
        // WriteObject stores the class together with the data, and ReadObject creates an object of
        // that class and checks it against the base class. One pair of calls therefore serves all
        // four rule types.
        ASSERT_TRUE(planner_test::Load(planner_test::Store([&](CArchive& ar) { ar.WriteObject(rules[i].get()); }),
                                       [&](CArchive& ar) { pLoaded = ar.ReadObject(RUNTIME_CLASS(CRAZPRecurrenceBaseRule)); }));
        std::unique_ptr<CRAZPRecurrenceBaseRule> loaded(static_cast<CRAZPRecurrenceBaseRule*>(pLoaded));
        ASSERT_TRUE(loaded);
        // A rule stored with ID 0 gets the number of its type on loading: daily 1, weekly 2,
        // monthly 3, yearly 4. That matches the array order, hence i + 1.
        EXPECT_EQ(i + 1, loaded->GetID());  // stored with id 0
        // The ID counts in the comparison, so it goes back to the stored 0 before the rules are
        // compared.
        loaded->SetID(0);
        EXPECT_TRUE(*loaded == *rules[i]) << i;
    }
}

// ---------------------------------------------------------------------------
// Brute-force oracle written from the rule definitions over FILETIME days.

const LONGLONG kDay = 864000000000LL;

// Counts days from 1601-01-01, which is day 0. The oracle works in these numbers and not in
// COleDateTime, so it does not repeat the date arithmetic it is meant to check. The date must
// exist in the calendar and be no earlier than 1601.
LONGLONG DayIndex(int y, int m, int d)
{
    SYSTEMTIME st = {};
    st.wYear = (WORD)y;
    st.wMonth = (WORD)m;
    st.wDay = (WORD)d;
    FILETIME ft;
    ::SystemTimeToFileTime(&st, &ft);
    // FILETIME counts units of 100 nanoseconds, and kDay is 24 * 60 * 60 * 10,000,000 of them. The
    // time fields are zero, so the division leaves no remainder.
    return (LONGLONG)(((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime) / kDay;
}

// The inverse of DayIndex: the index is turned back into 100-nanosecond units and split into the
// two halves of a FILETIME. The index must not be negative.
SYSTEMTIME FromIndex(LONGLONG idx)
{
    ULONGLONG t = (ULONGLONG)(idx * kDay);
    FILETIME ft = {(DWORD)t, (DWORD)(t >> 32)};
    SYSTEMTIME st;
    ::FileTimeToSystemTime(&ft, &st);
    return st;
}

int MonBased(LONGLONG idx)  // Monday 1 .. Sunday 7
{
    // SYSTEMTIME counts Sunday as 0. Only that day needs moving, to 7; Monday to Saturday are 1 to
    // 6 already.
    int w = FromIndex(idx).wDayOfWeek;
    return w == 0 ? 7 : w;
}

int Dim(int y, int m)
{
    // The length of a month is the distance between its first day and the first day of the next
    // month, and December borrows 1 January of the following year. Leap years come out right
    // without a rule of their own.
    return (int)(DayIndex(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - DayIndex(y, m, 1));
}

// The day of month by enumeration: the ordinal-th (or last) day of a kind.
int OrdinalDay(int y, int m, int ordinal, int kind)
{
    std::vector<int> match;
    for (int d = 1; d <= Dim(y, m); d++)
    {
        int w = MonBased(DayIndex(y, m, d));
        // Kinds from 3 up name one weekday, shifted by two: 3 is Monday (1) and 9 is Sunday (7).
        bool ok = kind == 0 || (kind == 1 && w <= 5) || (kind == 2 && w >= 6) || (kind >= 3 && w == kind - 2);
        if (ok)
            match.push_back(d);
    }
    // The ordinal is a zero-based index. The fourth Thursday of November 2024 picks index 3 of 7,
    // 14, 21, 28. Even a 28-day month has four of every weekday, so index 3 exists for each kind.
    return ordinal == 4 ? match.back() : match[ordinal];
}

// The date of a default COleDateTime, whose value is 0. The rules use it to say "no occurrence",
// so it cannot be an occurrence itself.
const LONGLONG kZeroDay = DayIndex(1899, 12, 30);

// A rule as plain numbers, read by both MakeRule and Oracle. Dates are day indexes, and fields
// that a type does not use are ignored. The table of series around the zero date fills it by
// position, so the order of the fields matters.
struct RuleCase
{
    int type;  // 1 daily .. 4 yearly
    LONGLONG start;
    int limitType, count;
    LONGLONG end;
    int mode, interval, mask, day, ordinal, kind, month;
};

// Works in two passes: it first lists the dates of the pattern in ascending order, then cuts the
// list at the zero date and at the limits. The limits need the position of each date in the whole
// series, so they cannot be applied before the list is complete.
std::vector<LONGLONG> Oracle(const RuleCase& s, size_t nMax, LONGLONG horizon)
{
    std::vector<LONGLONG> all;
    // The horizon is tested here as well as in the loops, since a week whose Monday lies within
    // the horizon can have later days beyond it.
    auto push = [&](LONGLONG d) { if (d <= horizon && all.size() < nMax + 2) all.push_back(d); };
    SYSTEMTIME st0 = FromIndex(s.start);
    if (s.type == 1)
    {
        if (s.mode == 0)
            for (LONGLONG d = s.start; d <= horizon && all.size() < nMax + 2; d += s.interval)
                push(d);
        else
            for (LONGLONG d = s.start; d <= horizon && all.size() < nMax + 2; d++)
                if (MonBased(d) <= 5)
                    push(d);
    }
    else if (s.type == 2)
    {
        LONGLONG first = s.start;
        // Finds the lowest set day; the mask must have a bit among the seven days or this search
        // has no end. The series begins at the first such day on or after the start. For Tuesday 2
        // January 2024 with Monday and Wednesday set, that is Monday the 8th.
        int firstBit = 0;
        while (!(s.mask & (1 << firstBit)))
            firstBit++;
        while (MonBased(first) != firstBit + 1)
            first++;
        // Since the first day is the lowest one in the mask, no other set day of its week comes
        // before it. The weeks can be listed from their Monday without comparing against the start
        // again.
        LONGLONG monday = first - (MonBased(first) - 1);
        for (LONGLONG w = 0; monday + w * 7 <= horizon && all.size() < nMax + 2; w += s.interval)
            for (int b = 0; b < 7; b++)
                if (s.mask & (1 << b))
                    push(monday + w * 7 + b);
    }
    else
    {
        bool yearly = s.type == 4;
        int y = st0.wYear, m = yearly ? s.month : st0.wMonth;
        auto dayOf = [&](int yy, int mm) {
            int d = s.mode == 0 ? s.day : OrdinalDay(yy, mm, s.ordinal, s.kind);
            return d < Dim(yy, mm) ? d : Dim(yy, mm);
        };
        // If the day of the starting month lies before the start, the series begins one month
        // later, whatever the interval is. With a start of 10 March, day 5 and an interval of 3,
        // the dates are 5 April, 5 July and so on.
        if (DayIndex(y, m, dayOf(y, m)) < s.start)
        {
            if (yearly)
                y++;
            else if (++m > 12)
            {
                m = 1;
                y++;
            }
        }
        while (all.size() < nMax + 2)
        {
            LONGLONG d = DayIndex(y, m, dayOf(y, m));
            if (d > horizon)
                break;
            push(d);
            if (yearly)
                y++;
            else
            {
                m += s.interval;
                // Carries surplus months into the year: month 11 plus 4 is 15, which becomes month
                // 3 of the next year. The loop also covers intervals longer than a year.
                while (m > 12)
                {
                    m -= 12;
                    y++;
                }
            }
        }
    }
    std::vector<LONGLONG> out;
    for (size_t i = 0; i < all.size() && out.size() < nMax; i++)
    {
        if (all[i] == kZeroDay)
            break;  // no occurrence on 1899-12-30: a series that meets it ends there
        // i is the number of occurrences already passed, so a count of 3 lets i = 0, 1 and 2
        // through. The first occurrence is exempt from both limits, even when correcting the start
        // has carried it past the end date.
        if (i > 0 && s.limitType == 1 && (int)i >= s.count)
            break;
        if (i > 0 && s.limitType == 2 && all[i] > s.end)
            break;
        out.push_back(all[i]);
    }
    return out;
}

COleDateTime OleOf(LONGLONG idx)
{
    SYSTEMTIME st = FromIndex(idx);
    return D(st.wYear, st.wMonth, st.wDay);
}

// The rule a case describes (a weekdays start moved to a weekday first).
std::unique_ptr<CRAZPRecurrenceBaseRule> MakeRule(RuleCase& s)
{
    // s is taken by reference because a weekday start at a weekend is moved in the case itself.
    // Callers therefore build the rule before they ask the oracle, so that both work from the same
    // start.
    std::unique_ptr<CRAZPRecurrenceBaseRule> rule;
    switch (s.type)
    {
    case 1:
    {
        auto* r = new CRAZPRecurrenceRuleDaily;
        r->SetMode(s.mode);
        r->SetInterval(s.interval);
        rule.reset(r);
        if (s.mode == 1)
            while (MonBased(s.start) > 5)
                s.start++;
        break;
    }
    case 2:
    {
        auto* r = new CRAZPRecurrenceRuleWeekly;
        r->SetInterval(s.interval);
        r->SetDays((DWORD)s.mask);
        rule.reset(r);
        break;
    }
    case 3:
    {
        auto* r = new CRAZPRecurrenceRuleMonthly;
        r->SetMode(s.mode);
        r->SetDay(s.day);
        // The rule keeps one interval for a fixed day and another for an ordinal day. Both get the
        // same value, so the single interval in the case holds in either mode; the yearly branch
        // does this with its two months.
        r->SetInterval(s.interval);
        r->SetOrdinal(s.ordinal);
        r->SetDayKind(s.kind);
        r->SetOrdinalInterval(s.interval);
        rule.reset(r);
        break;
    }
    default:
    {
        auto* r = new CRAZPRecurrenceRuleYearly;
        r->SetMode(s.mode);
        r->SetMonth(s.month);
        r->SetDay(s.day);
        r->SetOrdinal(s.ordinal);
        r->SetDayKind(s.kind);
        r->SetOrdinalMonth(s.month);
        rule.reset(r);
        break;
    }
    }
    rule->SetDateStart(OleOf(s.start));
    rule->SetLimitType(s.limitType);
    rule->SetLimitCount(s.count);
    rule->SetDateLimit(OleOf(s.end));
    // Comes last because it needs both the start date and the finished pattern. The case keeps its
    // uncorrected start for weekly, monthly and yearly rules, and the oracle makes the same
    // correction by its own means.
    rule->CorrectStart();
    return rule;
}

TEST(RecurrenceRule, RandomRulesMatchBruteForceOracle)
{
    // A fixed seed repeats the same rules on every run, so the rule number in a failure message is
    // enough to find the case again.
    Rng rng(2024);
    int nLong = 0;
    for (int n = 0; n < 400; n++)
    {
        RuleCase s = {};
        s.type = rng.Range(1, 4);
        // Days stop at 28 so that the date exists in every month. The wanted day further down goes
        // up to 31 and covers the cutting to short months.
        s.start = DayIndex(rng.Range(2000, 2030), rng.Range(1, 12), rng.Range(1, 28));
        s.limitType = rng.Range(0, 2);
        s.count = rng.Range(1, 15);
        s.end = s.start + rng.Range(0, 900);
        s.mode = rng.Range(0, 1);
        s.interval = rng.Range(1, 4);
        s.mask = rng.Range(1, 127);
        s.day = rng.Range(1, 31);
        s.ordinal = rng.Range(0, 4);
        s.kind = rng.Range(0, 9);
        s.month = rng.Range(1, 12);

        std::unique_ptr<CRAZPRecurrenceBaseRule> rule = MakeRule(s);

        // 3000 days are a little over eight years. Yearly rules give about eight dates within
        // them, while dense rules stop at the cap of 40.
        LONGLONG horizon = s.start + 3000;
        std::vector<LONGLONG> expected = Oracle(s, 40, horizon);
        std::vector<COleDateTime> got = Walk(*rule, 40, OleOf(horizon));
        std::vector<COleDateTime> want;
        for (LONGLONG d : expected)
            want.push_back(OleOf(d));
        ASSERT_EQ(Dates(want), Dates(got)) << "rule " << n << " type " << s.type << " mode " << s.mode;

        // The first occurrence on or after a date inside the series.
        if (want.size() > 2)
        {
            // The day before the second occurrence should lead to that occurrence. If the first
            // two are on neighbouring days, the probe is itself the first occurrence and the right
            // answer would be different, hence the test below.
            COleDateTime probe = want[1] - COleDateTimeSpan(1.0);
            if (probe > want[0])
            {
                EXPECT_EQ(want[1], rule->GetSiblingEventDay(probe)) << n;
            }
            EXPECT_EQ(want[2], rule->GetSiblingEventDay(want[2])) << n;
            nLong++;
        }
    }
    EXPECT_GT(nLong, 300);  // the table exercises real series, not empty ones
}

// Far from the start the walk begins where the pattern gets arithmetically:
// the first occurrence on or after a date centuries on, limits included.
TEST(RecurrenceRule, FirstOccurrenceFarFromTheStartMatchesTheOracle)
{
    Rng rng(1717);
    int nFound = 0;
    for (int n = 0; n < 120; n++)
    {
        RuleCase s = {};
        s.type = rng.Range(1, 3);
        // 1601 is the first year that the day index can express. Starts up to 1900 with probes up
        // to 60000 days later, about 164 years, put many series across 1899-12-30.
        s.start = DayIndex(rng.Range(1601, 1900), rng.Range(1, 12), rng.Range(1, 28));
        s.limitType = rng.Range(0, 2);
        s.count = rng.Range(1, 40000);
        s.end = s.start + rng.Range(0, 60000);
        s.mode = rng.Range(0, 1);
        s.interval = rng.Range(1, 5);
        s.mask = rng.Range(1, 127);
        s.day = rng.Range(1, 31);
        s.ordinal = rng.Range(0, 4);
        s.kind = rng.Range(0, 9);
        s.month = rng.Range(1, 12);
        std::unique_ptr<CRAZPRecurrenceBaseRule> rule = MakeRule(s);
        const LONGLONG probe = s.start + rng.Range(0, 60000);
        // The cap is far above the number of days in range, so only the horizon ends the list. The
        // 400 days after the probe leave room for the next occurrence, since the longest step here
        // is five months.
        std::vector<LONGLONG> all = Oracle(s, 1000000, probe + 400);
        // Remains the zero date when the oracle finds nothing, which is also the rule's answer in
        // that case, so one comparison covers both outcomes.
        COleDateTime want;
        for (LONGLONG d : all)
        {
            if (d >= probe)
            {
                want = OleOf(d);
                break;
            }
        }
        COleDateTime got = rule->GetSiblingEventDay(OleOf(probe));
        EXPECT_EQ(Dates({want}), Dates({got})) << "rule " << n << " type " << s.type << " mode " << s.mode
                                               << " limit " << s.limitType;
        nFound += CRAZPRecurrenceBaseRule::IsZeroDate(want) ? 0 : 1;
    }
    EXPECT_GT(nFound, 40);
}

TEST(RecurrenceRule, SeriesFromTheYear100)
{
    // Year 100 is the first that COleDateTime can hold and lies before the reach of the FILETIME
    // oracle, so the expected dates in this test are worked out by hand.
    const COleDateTime start = D(100, 1, 1), probe = D(2024, 5, 8);
    auto daily = Make<CRAZPRecurrenceRuleDaily>(start);
    // Every day meets 1899-12-30, where the series ends.
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(daily->GetSiblingEventDay(probe)));
    EXPECT_EQ(D(1899, 12, 29), daily->GetSiblingEventDay(D(1899, 12, 29)));
    daily->SetInterval(7);  // 1899-12-30 is no 7th day from the start
    // Days from the probe to the next date with the weekday of the start. The start is a Friday
    // (6) and the probe a Wednesday (4): (6 - 4 + 7) % 7 = 2, so 10 May 2024. Adding 7 keeps the
    // dividend from going negative.
    const int nAhead = (start.GetDayOfWeek() - probe.GetDayOfWeek() + 7) % 7;
    EXPECT_EQ(probe + COleDateTimeSpan((double)nAhead), daily->GetSiblingEventDay(probe));
    auto monthly = Make<CRAZPRecurrenceRuleMonthly>(start);
    monthly->SetDay(31);
    monthly->SetInterval(1);
    EXPECT_EQ(D(2024, 5, 31), monthly->GetSiblingEventDay(probe));
    auto counted = Make<CRAZPRecurrenceRuleDaily>(start, CRAZPRecurrenceBaseRule::LIMIT_COUNT, 1000);
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(counted->GetSiblingEventDay(probe)));
    // The years 100 and 101 have 365 days each, so the 1000th day is day 270 of the year 102,
    // which is 27 September.
    EXPECT_EQ(D(102, 9, 27), counted->GetSiblingEventDay(D(102, 9, 27)));  // the 1000th day
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsZeroDate(counted->GetSiblingEventDay(D(102, 9, 28))));
}

// A series that meets 1899-12-30 ends there, whatever date a query starts from;
// one that steps over it goes on. Every probe gets the walk's answer: the first
// occurrence on or after it and the ones after that.
TEST(RecurrenceRule, SeriesAroundTheZeroDateGiveTheSameOccurrencesFromEveryStart)
{
    // type, start, limit type, count, end, mode, interval, mask, day, ordinal, kind, month
    const RuleCase table[] = {
        {1, DayIndex(1899, 12, 1), 0, 10, 0, 0, 1, 1, 1, 0, 0, 1},     // every day: meets it
        {1, DayIndex(1899, 12, 1), 0, 10, 0, 0, 3, 1, 1, 0, 0, 1},     // every 3 days: steps over
        {1, DayIndex(1899, 12, 1), 0, 10, 0, 0, 29, 1, 1, 0, 0, 1},    // its second occurrence
        {1, DayIndex(1899, 12, 4), 0, 10, 0, 1, 1, 1, 1, 0, 0, 1},     // weekdays: a Saturday is none
        {1, DayIndex(1899, 12, 1), 1, 20, 0, 0, 1, 1, 1, 0, 0, 1},     // ends by its count before
        {1, DayIndex(1899, 12, 20), 2, 10, DayIndex(1900, 1, 10), 0, 1, 1, 1, 0, 0, 1},
        {2, DayIndex(1899, 11, 1), 0, 10, 0, 0, 1, 32, 1, 0, 0, 1},    // Saturdays
        {2, DayIndex(1899, 12, 16), 0, 10, 0, 0, 2, 96, 1, 0, 0, 1},   // weekends, every 2 weeks: meets
        {2, DayIndex(1899, 12, 23), 0, 10, 0, 0, 2, 96, 1, 0, 0, 1},   // the other weeks
        {2, DayIndex(1899, 10, 2), 0, 10, 0, 0, 1, 17, 1, 0, 0, 1},    // Mondays and Fridays
        {3, DayIndex(1899, 1, 30), 0, 10, 0, 0, 1, 1, 30, 0, 0, 1},    // the 30th
        {3, DayIndex(1899, 1, 30), 0, 10, 0, 0, 5, 1, 30, 0, 0, 1},    // every 5th month's 30th
        {3, DayIndex(1899, 1, 1), 0, 10, 0, 0, 1, 1, 31, 0, 0, 1},     // the 31st
        {3, DayIndex(1899, 1, 1), 0, 10, 0, 1, 1, 1, 1, 4, 8, 1},      // last Saturday
        {3, DayIndex(1899, 1, 1), 0, 10, 0, 1, 1, 1, 1, 1, 8, 1},      // second Saturday
        {4, DayIndex(1850, 1, 1), 0, 10, 0, 0, 1, 1, 30, 0, 0, 12},    // 30 December
        {4, DayIndex(1850, 1, 1), 0, 10, 0, 0, 1, 1, 31, 0, 0, 12},    // 31 December
        {4, DayIndex(1850, 1, 1), 0, 10, 0, 1, 1, 1, 1, 4, 2, 12},     // last weekend day of December
    };
    const LONGLONG probes[] = {DayIndex(1899, 11, 15), DayIndex(1899, 12, 28), DayIndex(1899, 12, 29), kZeroDay,
                               DayIndex(1899, 12, 31), DayIndex(1900, 1, 1),   DayIndex(1900, 6, 1),  DayIndex(1950, 3, 1)};
    // Ten months past the last probe, so a sparse series such as a yearly one still has an
    // occurrence after it.
    const LONGLONG horizon = DayIndex(1951, 1, 1);
    int nMet = 0;
    for (size_t n = 0; n < sizeof(table) / sizeof(table[0]); n++)
    {
        // A copy, because MakeRule may move the start and the table is constant.
        RuleCase s = table[n];
        std::unique_ptr<CRAZPRecurrenceBaseRule> rule = MakeRule(s);
        const std::vector<LONGLONG> all = Oracle(s, 100000, horizon);
        // A series without a limit whose last date lies before the zero date, although the horizon
        // is 1951, can only have been cut by the zero-date rule. Series with a limit are left out
        // because they may have ended for that reason.
        nMet += s.limitType == 0 && !all.empty() && all.back() < kZeroDay ? 1 : 0;
        for (LONGLONG probe : probes)
        {
            // Before the start there is no answer (the zero date).
            std::vector<COleDateTime> want;
            for (LONGLONG d : all)
                if (d >= probe && want.size() < 4 && !(rule->GetDateStart() > OleOf(probe)))
                    want.push_back(OleOf(d));
            std::vector<COleDateTime> got;
            // Only the first date comes from the sibling query; the rest come from asking for the
            // next day. Both ways of entering the series are thus checked on either side of the
            // zero date.
            for (COleDateTime cur = rule->GetSiblingEventDay(OleOf(probe));
                 !CRAZPRecurrenceBaseRule::IsZeroDate(cur) && got.size() < 4 && cur <= OleOf(horizon);
                 cur = rule->GetNextEventDay(cur))
                got.push_back(cur);
            EXPECT_EQ(Dates(want), Dates(got)) << "series " << n << " from " << Dates({OleOf(probe)});
        }
    }
    EXPECT_GE(nMet, 5);  // the table holds series that end at the zero date
}

// A query of the days after 1899-12-30 finds nothing of a daily series that
// met it, whether it starts before the zero date or after it.
TEST(RecurrenceRule, QueriesAfterTheZeroDateFindNothingOfASeriesThatMetIt)
{
    CRAZPAppointment* pMaster = new CRAZPAppointment;
    CRAZPRecurrenceRuleDaily rule;
    rule.SetDateStart(D(1899, 12, 1));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    CRAZPRecurrence* pRec = new CRAZPRecurrence;
    pRec->SetRule(&rule);
    // The master takes the recurrence over: only pMaster is deleted at the end, and pRec is not
    // freed separately.
    pMaster->SetRecurrence(pRec);
    pMaster->SetRecurrenceID(1);
    // The upper ends run to 23:59:59 so that the last day is covered in full. The last row begins
    // a day before the series and still gets its first two dates: a query range may start early,
    // while GetSiblingEventDay has no answer for a date before the start.
    const struct
    {
        COleDateTime from, to;
        const char* dates;
    } queries[] = {
        {D(1899, 12, 28), COleDateTime(1900, 1, 3, 23, 59, 59), "1899-12-28 1899-12-29 "},
        {D(1900, 1, 1), COleDateTime(1900, 1, 3, 23, 59, 59), ""},
        {D(1899, 12, 31), COleDateTime(1900, 1, 3, 23, 59, 59), ""},
        {D(1899, 12, 30), COleDateTime(1900, 1, 3, 23, 59, 59), ""},
        {D(1899, 11, 30), COleDateTime(1899, 12, 2, 23, 59, 59), "1899-12-01 1899-12-02 "},
    };
    for (const auto& q : queries)
    {
        CArray<CRAZPAppointment*, CRAZPAppointment*> ar;
        pRec->Query(ar, q.from, q.to);
        std::vector<COleDateTime> dates;
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
        {
            dates.push_back(COleDateTime(ar[i]->GetRecurrenceDate().GetYear(), ar[i]->GetRecurrenceDate().GetMonth(),
                                         ar[i]->GetRecurrenceDate().GetDay(), 0, 0, 0));
            // Query hands out appointments that belong to the caller, so each is deleted once its
            // date has been copied.
            delete ar[i];
        }
        EXPECT_EQ(q.dates, Dates(dates)) << "from " << Dates({q.from});
    }
    delete pMaster;
}

// Known weekdays (Monday 1 .. Sunday 7), whole dates and times of day, on both
// sides of 1899-12-30 and at the ends of the usable range.
TEST(RecurrenceRule, MondayBasedWeekdaysAndUsableDates)
{
    // The rows with an hour matter most before 1899-12-30. There an OLE date is negative while its
    // fraction still counts forward, so 1899-12-29 18:00 is -1.75. Rounding down would give the
    // 28th and the wrong weekday; the whole part has to be cut off instead.
    const struct
    {
        int y, m, d, h;
        int nWeekday;
    } cases[] = {
        {2024, 1, 1, 0, 1},   {2024, 5, 12, 0, 7}, {1899, 12, 30, 0, 6}, {1899, 12, 29, 0, 5},
        {1899, 12, 29, 18, 5}, {1899, 12, 31, 0, 7}, {1900, 1, 1, 6, 1},  {1601, 1, 1, 0, 1},
        {1752, 9, 14, 0, 4},  {9999, 12, 31, 0, 5}, {9999, 12, 31, 23, 5}, {2000, 2, 29, 12, 2},
    };
    for (const auto& c : cases)
    {
        const COleDateTime dt(c.y, c.m, c.d, c.h, 0, 0);
        EXPECT_EQ(c.nWeekday, CRAZPRecurrenceBaseRule::MondayBasedDayOfWeek(dt)) << c.y << "-" << c.m << "-" << c.d << " " << c.h;
        EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsUsableDate(dt));
    }
    EXPECT_TRUE(CRAZPRecurrenceBaseRule::IsUsableDate(D(100, 1, 1)));
    // These two numbers lie one day outside the range on either side: 0100-01-01 is -657434 and
    // 9999-12-31 is 2958465.
    EXPECT_FALSE(CRAZPRecurrenceBaseRule::IsUsableDate(COleDateTime(-657435.0)));
    EXPECT_FALSE(CRAZPRecurrenceBaseRule::IsUsableDate(COleDateTime(2958466.0)));
    COleDateTime invalid = D(2024, 1, 1);
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(CRAZPRecurrenceBaseRule::IsUsableDate(invalid));
    // A weekly series before 1899 gives its occurrences at the pattern's time.
    CRAZPAppointment* pMaster = new CRAZPAppointment;
    CRAZPRecurrenceRuleWeekly rule;
    rule.SetDateStart(D(1850, 3, 4));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 30, 0), COleDateTimeSpan(0, 10, 0, 0));
    // Day 2 is Monday in COleDateTime numbering, which is also the weekday of the start, 4 March
    // 1850.
    rule.SetDays(CRAZPRecurrenceRuleWeekly::DayOfWeekToDay(2));
    CRAZPRecurrence* pRec = new CRAZPRecurrence;
    pRec->SetRule(&rule);
    pMaster->SetRecurrence(pRec);
    pMaster->SetRecurrenceID(1);
    CArray<CRAZPAppointment*, CRAZPAppointment*> ar;
    pRec->Query(ar, D(1850, 3, 10), D(1850, 3, 24));
    // Stops the test here if the number differs, since the lines below index both elements. The
    // range holds the Mondays 11 and 18 March; the next one, the 25th, lies after its end.
    ASSERT_EQ(2, ar.GetSize());
    EXPECT_TRUE(ar[0]->GetStart() == CDateTime(1850, 3, 11, 9, 30, 0));
    EXPECT_TRUE(ar[0]->GetFinish() == CDateTime(1850, 3, 11, 10, 0, 0));
    // The recurrence date is the bare day of the occurrence, while start and finish carry the
    // times of the pattern.
    EXPECT_TRUE(ar[0]->GetRecurrenceDate() == CDateTime(1850, 3, 11));
    EXPECT_TRUE(ar[1]->GetStart() == CDateTime(1850, 3, 18, 9, 30, 0));
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        delete ar[i];
    delete pMaster;
}

TEST(RecurrenceRule, RegistratorTakesOnlyRuleClasses)
{
    CRAZPRecurrenceRuleRegistrator registrator;
    EXPECT_EQ(0, registrator.Register(NULL));
    EXPECT_EQ(0, registrator.Register(RUNTIME_CLASS(CRAZPAppointmentPropertyList)));
    EXPECT_NE(0, registrator.Register(RUNTIME_CLASS(CRAZPRecurrenceRuleDaily)));
    EXPECT_NE(0, registrator.Register(RUNTIME_CLASS(CRAZPRecurrenceRuleYearly)));
    // The two refused calls above returned 0 and must not have left an entry behind, so only the
    // daily and yearly classes count.
    EXPECT_EQ(2, registrator.GetCount());
    // The serial classes are known by name, so that archives can create them.
    for (const char* name : {"CRAZPRecurrenceRuleDaily", "CRAZPRecurrenceRuleWeekly", "CRAZPRecurrenceRuleMonthly",
                             "CRAZPRecurrenceRuleYearly", "CRAZPRecurrenceBaseRule", "CRAZPAppointmentProperty",
                             "CRAZPAppointmentPropertyImages", "CRAZPAppointmentPropertyList",
                             "CRAZPAppointmentBaseProperty", "CRAZPRecurrence", "CRAZPAppointment"})
        EXPECT_TRUE(CRuntimeClass::FromName(name) != NULL) << name;
}

}  // namespace
