// CDateTime, CDateTimeSpan, the planner time helpers and the OLE date types.
#include <gtest/gtest.h>
#include "RAZPDateTime.h"
#include "planner_test_util.h"

namespace ORVISK_TEST_FILE {

using planner_test::Rng;

// A tick is 100 nanoseconds, so a day holds 24 * 3600 * 10,000,000 of them.
const LONGLONG kTicksPerDay = 864000000000LL;

// Independent day-of-year from a SYSTEMTIME date.
int DayOfYear(int y, int m, int d)
{
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The leap day counts only from March on: for 1600-06-01 this gives 151 + 1 + 1 = 153, while
    // 1600-02-29 stays at 31 + 29 = 60.
    return before[m - 1] + d + (leap && m > 2 ? 1 : 0);
}

LONGLONG EndOfYear29000()
{
    // The nanosecond part stops at 900 because one tick is the smallest step; one tick more would
    // be 29001-01-01, which CDateTime refuses.
    CDateTime d(29000, 12, 31, 23, 59, 59, 999, 999, 900);
    EXPECT_EQ(CDateTime::valid, d.GetStatus());
    return d.GetTicks();
}

TEST(DateTime, PartsAgreeWithFileTimeOracleUpToYear30827)
{
    Rng rng(7);
    for (int i = 0; i < 20000; i++)
    {
        // The remainder stays below the limit, so the limit itself is set by hand in the third
        // pass; the first two passes pin tick 0 and the last tick of the first day.
        LONGLONG ticks = (LONGLONG)(rng.Next() % 0x7FFF35F4F06C7FFFULL);  // through year 30827
        if (i < 3)
            ticks = i == 0 ? 0 : (i == 1 ? kTicksPerDay - 1 : 0x7FFF35F4F06C7FFFLL);
        // FILETIME takes the low half first and has the same unit and the same zero, 1601-01-01,
        // as the ticks, so the value needs no conversion.
        FILETIME ft = {(DWORD)(ticks & 0xFFFFFFFF), (DWORD)(ticks >> 32)};
        SYSTEMTIME st;
        ASSERT_TRUE(::FileTimeToSystemTime(&ft, &st)) << ticks;
        DateTimeParts p;
        ASSERT_TRUE(CDateTime::TicksToParts(ticks, p));
        ASSERT_EQ(st.wYear, p.nYear) << ticks;
        ASSERT_EQ(st.wMonth, p.nMonth) << ticks;
        ASSERT_EQ(st.wDay, p.nDay) << ticks;
        ASSERT_EQ(st.wHour, p.nHour);
        ASSERT_EQ(st.wMinute, p.nMinute);
        ASSERT_EQ(st.wSecond, p.nSecond);
        ASSERT_EQ(st.wMilliseconds, p.nMillisecond);
        // SYSTEMTIME counts weekdays from Sunday = 0, the parts from Sunday = 1.
        ASSERT_EQ(st.wDayOfWeek + 1, p.nDayOfWeek) << ticks;
        ASSERT_EQ(DayOfYear(st.wYear, st.wMonth, st.wDay), p.nDayOfYear) << ticks;
        // SYSTEMTIME ends at milliseconds, so the two finer parts are checked against the ticks.
        // With 12345 ticks, 1234 whole microseconds leave 234 after the millisecond, and the last
        // digit 5 gives 500 nanoseconds.
        ASSERT_EQ((ticks / 10) % 1000, p.nMicrosecond);
        ASSERT_EQ((ticks % 10) * 100, p.nNanosecond);
    }
}

TEST(DateTime, RoundTripsFromTickZeroToEndOf29000AndWholeDaysDownToDayOne)
{
    Rng rng(11);
    LONGLONG end = EndOfYear29000();
    for (int i = 0; i < 20000; i++)
    {
        // The divisor is end + 1 so that the last tick of year 29000 is itself in range; the first
        // two passes make sure both ends are tried.
        LONGLONG ticks = (LONGLONG)(rng.Next() % (ULONGLONG)(end + 1));
        if (i == 0)
            ticks = end;
        if (i == 1)
            ticks = 0;
        DateTimeParts p;
        CDateTime::TicksToParts(ticks, p);
        // No tick in this loop is negative, so a result that was never written cannot pass as a
        // match.
        LONGLONG back = -1;
        ASSERT_TRUE(CDateTime::PartsToTicks(p, back));
        ASSERT_EQ(ticks, back);
    }
    // Whole days before 1601 down to 0000-01-02 (day number 1).
    for (LONGLONG day = -584753; day <= 0; day += 1 + (LONGLONG)(rng.Next() % 97))
    {
        DateTimeParts p;
        // The step between days is a random 1 to 97, so the loop crosses month ends and leap days
        // at changing offsets. These ticks are negative, which a division rounding toward zero
        // would put on the wrong day.
        CDateTime::TicksToParts(day * kTicksPerDay, p);
        LONGLONG back = 0;
        ASSERT_TRUE(CDateTime::PartsToTicks(p, back));
        ASSERT_EQ(day * kTicksPerDay, back) << day;
    }
    CDateTime d(0, 1, 2);
    EXPECT_EQ(0, d.GetYear());
    EXPECT_EQ(1, d.GetMonth());
    EXPECT_EQ(2, d.GetDay());
    CDateTime m(0, 3, 1);
    EXPECT_EQ(3, m.GetMonth());
    EXPECT_EQ(1, m.GetDay());
    // 31 days of January, 29 of February and the first of March make 61.
    EXPECT_EQ(61, m.GetDayOfYear());  // year 0 is a leap year
}

// Dates and times before and after 1601-01-01 read back as they were
// written: through the parts, the SYSTEMTIME and the OLE date.
TEST(DateTime, TimesBeforeAndAfter1601ReadBackAsWritten)
{
    const struct
    {
        int y, m, d, h, mi, s, ms;
        // Weekdays run from Sunday = 1 to Saturday = 7, and the day of the year starts at 1.
        int nDayOfWeek, nDayOfYear;
    } rows[] = {
        {100, 1, 1, 0, 0, 0, 0, 6, 1},            // the first OLE date, a Friday
        {100, 3, 1, 12, 30, 15, 0, 2, 60},        // 100 is no leap year
        {1200, 2, 29, 23, 59, 59, 999, 3, 60},
        {1582, 10, 4, 8, 0, 0, 0, 2, 277},
        {1600, 2, 29, 6, 45, 0, 0, 3, 60},
        {1600, 6, 1, 9, 0, 0, 0, 5, 153},
        {1600, 12, 31, 0, 0, 0, 1, 1, 366},
        {1600, 12, 31, 23, 59, 59, 999, 1, 366},  // the last millisecond before tick 0
        {1601, 1, 1, 0, 0, 0, 0, 2, 1},
        {1601, 1, 1, 0, 0, 1, 0, 2, 1},
        {2024, 7, 4, 17, 5, 9, 250, 5, 186},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.y << "-" << r.m << "-" << r.d << " " << r.h << ":" << r.mi << ":" << r.s);
        // The rows go no finer than milliseconds, which is all a SYSTEMTIME can hold; a row with
        // microseconds would fail the comparison with CDateTime(st) below.
        const CDateTime date(r.y, r.m, r.d, r.h, r.mi, r.s, r.ms);
        ASSERT_EQ(CDateTime::valid, date.GetStatus());
        EXPECT_EQ(r.y, date.GetYear());
        EXPECT_EQ(r.m, date.GetMonth());
        EXPECT_EQ(r.d, date.GetDay());
        EXPECT_EQ(r.h, date.GetHour());
        EXPECT_EQ(r.mi, date.GetMinute());
        EXPECT_EQ(r.s, date.GetSecond());
        EXPECT_EQ(r.nDayOfWeek, date.GetDayOfWeek());
        EXPECT_EQ(r.nDayOfYear, date.GetDayOfYear());
        SYSTEMTIME st = {};
        ASSERT_TRUE(date.GetAsSystemTime(st));
        EXPECT_EQ(r.y, st.wYear);
        EXPECT_EQ(r.h, st.wHour);
        EXPECT_EQ(r.ms, st.wMilliseconds);
        EXPECT_EQ(date, CDateTime(st));
        const COleDateTime ole = date.GetAsOleDateTime();
        ASSERT_EQ(COleDateTime::valid, ole.GetStatus());
        // The expected values leave out the milliseconds: the OLE date has to land on the whole
        // second. 1600-12-31 23:59:59.999 must come out as 23:59:59 and not round up into 1601.
        EXPECT_EQ(COleDateTime(r.y, r.m, r.d, r.h, r.mi, r.s), ole);
        EXPECT_EQ(CDateTime(r.y, r.m, r.d, r.h, r.mi, r.s), CDateTime(ole));
        EXPECT_TRUE(IsSameDay(date, CDateTime(r.y, r.m, r.d)));
    }
    // Tick by tick around tick 0, and a day's worth of seconds before it.
    EXPECT_EQ(CDateTime(1600, 12, 31, 23, 59, 59, 999, 999, 900), CDateTime::FromTicks(-1));
    // Time of day counts forward from midnight before tick 0 too, so one tick back is the top of
    // the range, 900 nanoseconds, and not -100.
    EXPECT_STREQ("900", CDateTime::FromTicks(-1).Format("%#n"));
    // Seven-second steps from 1600-12-31 00:00:00 give changing hours, minutes and seconds; the
    // last one falls six seconds before tick 0.
    for (LONGLONG nTicks = -kTicksPerDay; nTicks <= 0; nTicks += 10000000 * 7)
    {
        DateTimeParts p;
        CDateTime::TicksToParts(nTicks, p);
        // The ticks here are zero or less, so 1 shows up as a result that was not written.
        LONGLONG back = 1;
        ASSERT_TRUE(CDateTime::PartsToTicks(p, back));
        ASSERT_EQ(nTicks, back);
    }
}

TEST(DateTime, CarriesAndRoundingTable)
{
    // Both arrays run from year down to nanosecond. In the second row 61 seconds become 1 minute 1
    // second, 62 minutes become 1 hour 2 minutes and 26 hours become 1 day 2 hours, which moves
    // January 31 to February 1 at 02:02:01. Nanoseconds round to the nearest 100: 949 falls to
    // 900, while 950 carries through every part into the next year.
    struct Case
    {
        int in[9];
        int out[9];
    } cases[] = {
        {{1601, 1, 1, 0, 0, 0, 0, 0, 0}, {1601, 1, 1, 0, 0, 0, 0, 0, 0}},
        {{2024, 1, 31, 25, 61, 61, 0, 0, 0}, {2024, 2, 1, 2, 2, 1, 0, 0, 0}},
        {{2024, 1, 32, 0, 0, 0, 0, 0, 0}, {2024, 2, 1, 0, 0, 0, 0, 0, 0}},
        {{1900, 2, 29, 0, 0, 0, 0, 0, 0}, {1900, 3, 1, 0, 0, 0, 0, 0, 0}},
        {{2000, 2, 29, 0, 0, 0, 0, 0, 0}, {2000, 2, 29, 0, 0, 0, 0, 0, 0}},
        {{2000, 12, 31, 23, 59, 59, 999, 999, 949}, {2000, 12, 31, 23, 59, 59, 999, 999, 900}},
        {{2000, 12, 31, 23, 59, 59, 999, 999, 950}, {2001, 1, 1, 0, 0, 0, 0, 0, 0}},
        {{2010, 5, 6, 7, 8, 9, 1500, 0, 0}, {2010, 5, 6, 7, 8, 10, 500, 0, 0}},
    };
    for (const Case& c : cases)
    {
        CDateTime d(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5], c.in[6], c.in[7], c.in[8]);
        DateTimeParts p;
        ASSERT_TRUE(d.GetParts(p));
        // The order must match that of the constructor arguments, since the loop compares by index
        // and reports only the index of a wrong part.
        int got[9] = {p.nYear, p.nMonth, p.nDay, p.nHour, p.nMinute, p.nSecond, p.nMillisecond, p.nMicrosecond,
                      p.nNanosecond};
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(c.out[i], got[i]) << c.in[0] << "-" << c.in[1] << "-" << c.in[2] << " part " << i;
    }
    CDateTime t0(1601, 1, 1);
    EXPECT_EQ(0, t0.GetTicks());
    EXPECT_EQ(2, t0.GetDayOfWeek());
    EXPECT_EQ(1, t0.GetDayOfYear());
    EXPECT_EQ(366, CDateTime(2000, 12, 31, 13).GetDayOfYear());
    // A half tick rounds away from zero: -150 nanoseconds are -1.5 ticks and become -2.
    EXPECT_EQ(-2, (CDateTimeSpan(0, 0, 0, 0, 0, 0, -150)).GetTicks());
}

TEST(DateTime, OutOfRangeIsInvalidAndSetKeepsTicks)
{
    // Years past 29000 in either direction are refused, and so are months 0 and 13. A month never
    // carries into the year, unlike a day, hour or minute that runs over.
    for (auto ymd : {std::make_pair(29001, 1), std::make_pair(-29001, 1), std::make_pair(2000, 0), std::make_pair(2000, 13)})
    {
        CDateTime d(ymd.first, ymd.second, 1);
        EXPECT_EQ(CDateTime::invalid, d.GetStatus());
        // Getters report -1 for a date that is not valid, so callers have to check the status
        // before they calculate with a part.
        EXPECT_EQ(-1, d.GetYear());
        EXPECT_EQ(-1, d.GetDayOfWeek());
    }
    CDateTime d(2020, 1, 1);
    // A failed SetDate changes the status but leaves the old ticks, so GetTicks alone does not
    // tell that the call failed.
    LONGLONG before = d.GetTicks();
    EXPECT_FALSE(d.SetDate(2020, 13, 1));
    EXPECT_EQ(CDateTime::invalid, d.GetStatus());
    EXPECT_EQ(before, d.GetTicks());
    SYSTEMTIME st = {};
    // The 77 is a marker: it must survive, because a failing GetAsSystemTime leaves the caller's
    // structure untouched.
    st.wYear = 77;
    EXPECT_FALSE(d.GetAsSystemTime(st));
    EXPECT_EQ(77, st.wYear);
    // COleDateTime refuses February 30 and the conversion passes that on, whereas CDateTime's own
    // constructor would carry the extra days into March.
    EXPECT_EQ(CDateTime::invalid, CDateTime(COleDateTime(2000, 2, 30, 0, 0, 0)).GetStatus());
    CDateTime fromOle{COleDateTime(2021, 3, 4, 5, 6, 7)};
    EXPECT_EQ(CDateTime(2021, 3, 4, 5, 6, 7), fromOle);
}

TEST(DateTime, StatusPropagationNullBeatsInvalidBeatsValid)
{
    CDateTime valid(2020, 1, 1);
    // The ticks are nonzero on purpose: the results below must hold 0, which shows that arithmetic
    // clears them and does not carry them along.
    CDateTime invalid = CDateTime::FromTicks(12345, CDateTime::invalid);
    CDateTime null = CDateTime::FromTicks(999, CDateTime::null);
    CDateTimeSpan day(1, 0, 0, 0);
    CDateTimeSpan nullSpan = day;
    nullSpan.SetStatus(CDateTimeSpan::null);

    struct Case
    {
        CDateTime r;
        CDateTime::DateTimeStatus status;
    } cases[] = {
        {valid + day, CDateTime::valid},
        {invalid + day, CDateTime::invalid},
        {null + day, CDateTime::null},
        {valid + nullSpan, CDateTime::null},
        {invalid - nullSpan, CDateTime::null},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.status, c.r.GetStatus());
        if (c.status != CDateTime::valid)
        {
            EXPECT_EQ(0, c.r.GetTicks());
        }
    }
    // Subtracting two dates follows the same order of precedence, with the outcome held in the
    // span's own status.
    EXPECT_EQ(CDateTimeSpan::invalid, (valid - invalid).GetStatus());
    EXPECT_EQ(0, (valid - invalid).GetTicks());
    EXPECT_EQ(CDateTimeSpan::null, (invalid - null).GetStatus());
    EXPECT_EQ(CDateTime(2020, 1, 2), valid + day);

    // Equal ticks, different status: not equal, not ordered.
    CDateTime a = CDateTime::FromTicks(500, CDateTime::valid);
    CDateTime b = CDateTime::FromTicks(500, CDateTime::invalid);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    // Here <= and >= hold although == does not, so neither can be rewritten as "less or equal to"
    // in terms of the other operators. COleDateTime answers differently for the same situation, as
    // its own test shows.
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a >= b);
}

TEST(DateTime, FormatMillisecondsMicrosecondsNanosecondsAndFailures)
{
    CDateTime d(2001, 2, 3, 10, 20, 30, 45, 7, 300);
    // %s, %u and %n stand for milliseconds, microseconds and nanoseconds, not for their strftime
    // meanings. They are padded to three digits unless # is given. One bad conversion empties the
    // whole result, including text already in front of it, as "abc%" shows.
    struct Case
    {
        const char* fmt;
        const char* expected;
    } cases[] = {
        {"%H:%M:%S.%s", "10:20:30.045"},
        {"%#s", "45"},
        {"%s %s", "045 045"},
        {"%u/%#u", "007/7"},
        {"%n/%#n", "300/300"},
        {"%Y-%m-%d", "2001-02-03"},
        {"%Q", ""},          // unknown conversion
        {"abc%", ""},        // dangling percent
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, d.Format(c.fmt)) << c.fmt;
    // A valid date can still be impossible to format: 9999 is the last year that gives text, and
    // later ones give an empty string.
    EXPECT_STREQ("", CDateTime(29000, 6, 1).Format("%Y"));
    EXPECT_STREQ("1601-01-01 Mon", CDateTime(1601, 1, 1).Format("%Y-%m-%d %a"));
    EXPECT_STREQ("9999-12-31", CDateTime(9999, 12, 31).Format("%Y-%m-%d"));
    EXPECT_STREQ("", CDateTime(10000, 1, 1).Format("%Y-%m-%d"));
    // A format of 130 characters is refused with an empty result, while 127 characters still pass
    // through whole.
    EXPECT_STREQ("", d.Format(CString('x', 130)));
    EXPECT_STREQ(CString('x', 127), d.Format(CString('x', 127)));
    EXPECT_STREQ("", CDateTime::FromTicks(0, CDateTime::null).Format("%Y"));
    // Null and invalid dates differ here: null gives an empty string, invalid gives a readable
    // text.
    CString invalid = CDateTime(2000, 13, 1).Format("%Y");
    EXPECT_STREQ("Invalid date", invalid);
}

TEST(DateTime, StoredFormIsTwelveBytesAndDirectionsAreChecked)
{
    // High and low half get different values, 1 and 2, so that swapped halves would show. The
    // bytes are the status, then the high half, then the low half, four bytes each with the lowest
    // byte first.
    CDateTime d = CDateTime::FromTicks(((LONGLONG)1 << 32) | 2);
    std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { ar << d; });
    std::vector<BYTE> expected = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(expected, bytes);
    CDateTime back;
    ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { ar >> back; }));
    EXPECT_EQ(d, back);

    // Negative ticks and a status other than valid must survive as well; equality compares both,
    // so one check covers them.
    CDateTime neg = CDateTime::FromTicks(-5, CDateTime::null);
    ASSERT_TRUE(planner_test::Load(planner_test::Store([&](CArchive& ar) { ar << neg; }),
                                   [&](CArchive& ar) { ar >> back; }));
    EXPECT_EQ(neg, back);

    int cause = -1;
    CMemFile file;
    {
        // The inner block ends the storing archive before the file is rewound and handed to the
        // loading one.
        CArchive ar(&file, CArchive::store);
        try
        {
            ar >> back;
        }
        catch (CArchiveException* e)
        {
            cause = e->m_cause;
            // MFC exceptions caught by pointer belong to the handler, which must release them with
            // Delete.
            e->Delete();
        }
    }
    EXPECT_EQ(CArchiveException::writeOnly, cause);
    file.SeekToBegin();
    CArchive arLoad(&file, CArchive::load);
    try
    {
        arLoad << d;
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::readOnly, cause);
}

TEST(DateTime, HashUsesYearToMinute)
{
    CDateTime d(2024, 5, 17, 13, 45, 59);
    // Minute takes the low 6 bits, hour the next 5, day 5 and month 4, with the year above them,
    // so the parts do not overlap.
    EXPECT_EQ((2024u << 20) | (5u << 16) | (17u << 11) | (13u << 6) | 45u, HashDateTimeKey(d));
    EXPECT_EQ(HashDateTimeKey(d), HashDateTimeKey(CDateTime(2024, 5, 17, 13, 45, 1)));
    EXPECT_EQ(0xFFFFFFFFu, HashDateTimeKey(CDateTime(2024, 13, 1)));
    CMap<CDateTime, const CDateTime&, int, int> map;
    map[d] = 4;
    int v = 0;
    EXPECT_TRUE(map.Lookup(CDateTime(2024, 5, 17, 13, 45, 59), v));
    EXPECT_EQ(4, v);
    // Seconds 58 and 59 share a hash value, so the map can only tell these keys apart through
    // CDateTime's equality.
    EXPECT_FALSE(map.Lookup(CDateTime(2024, 5, 17, 13, 45, 58), v));
}

TEST(PlannerTimeHelpers, Tables)
{
    // An index outside 0 to 6 falls back to 60 minutes, the same as index 0.
    const int deltas[][2] = {{0, 60}, {1, 30}, {2, 20}, {3, 15}, {4, 10}, {5, 6}, {6, 5}, {7, 60}, {-1, 60}};
    for (auto& c : deltas)
        EXPECT_EQ(c[1], GetTimeDeltaMinutes(c[0])) << c[0];

    // Halves go up and not away from zero, as floor(x + 0.5) does: -2.5 gives -2, while -2.7 gives
    // floor(-2.2) = -3.
    const struct { double x; int r; } rounds[] = {{2.5, 3}, {2.3, 2}, {-2.5, -2}, {-2.7, -3}, {-0.5, 0}, {0.5, 1},
                                                  {0.0, 0}, {1.49, 1}, {-1.51, -2}};
    for (auto& c : rounds)
        EXPECT_EQ(c.r, RoundHalfUp(c.x)) << c.x;

    CDateTime wednesday(2024, 5, 15, 14, 30);  // a Wednesday
    // The result goes back (weekday - first + 7) % 7 days and keeps the time. Wednesday is 4, so
    // first day 5 means 6 days back, to May 9, and first day 4 means none.
    const struct { int first; CDateTime expected; } weeks[] = {
        {2, CDateTime(2024, 5, 13, 14, 30)},
        {4, wednesday},
        {1, CDateTime(2024, 5, 12, 14, 30)},
        {5, CDateTime(2024, 5, 9, 14, 30)},
        {7, CDateTime(2024, 5, 11, 14, 30)},
    };
    for (auto& c : weeks)
        EXPECT_EQ(c.expected, GetFirstDayOfWeekDate(wednesday, c.first)) << c.first;

    // Two invalid dates count as the same day even when built from different parts, in line with
    // getters that return -1 for both.
    CDateTime invalid1(2020, 0, 1), invalid2(2021, 13, 1);
    const struct { CDateTime a, b; BOOL same; } days[] = {
        {CDateTime(2024, 1, 1, 0, 0), CDateTime(2024, 1, 1, 23, 59, 59), TRUE},
        {CDateTime(2024, 1, 1), CDateTime(2025, 1, 1), FALSE},
        {CDateTime(2024, 12, 31), CDateTime(2023, 12, 31), FALSE},
        {invalid1, invalid2, TRUE},
        {invalid1, CDateTime(2024, 1, 1), FALSE},
    };
    for (auto& c : days)
        EXPECT_EQ(c.same, IsSameDay(c.a, c.b));
}

TEST(OleDateTime, PartsComparisonsArithmeticAndArchive)
{
    COleDateTime d(2024, 2, 29, 13, 14, 15);
    ASSERT_EQ(COleDateTime::valid, d.GetStatus());
    EXPECT_EQ(2024, d.GetYear());
    EXPECT_EQ(2, d.GetMonth());
    EXPECT_EQ(29, d.GetDay());
    EXPECT_EQ(13, d.GetHour());
    EXPECT_EQ(14, d.GetMinute());
    EXPECT_EQ(15, d.GetSecond());
    EXPECT_EQ(5, d.GetDayOfWeek());  // Thursday
    EXPECT_DOUBLE_EQ(2.0, (DATE)COleDateTime(1900, 1, 1, 0, 0, 0));
    // Day zero is 1899-12-30. Before it the whole part is negative but the fraction still counts
    // forward from midnight, so -1.25 is the day before at 06:00, not 18:00.
    EXPECT_DOUBLE_EQ(-1.25, (DATE)COleDateTime(1899, 12, 29, 6, 0, 0));
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus());
    // This value is stored as -1.75. Adding half a day to the raw number would give -1.25, twelve
    // hours earlier, so the arithmetic must go through a linear scale: -0.25 + 0.5 = 0.25, which
    // is 06:00 on day zero.
    COleDateTime before(1899, 12, 29, 18, 0, 0);
    COleDateTime after = before + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(COleDateTime(1899, 12, 30, 6, 0, 0), after);
    EXPECT_NEAR(0.5, (double)(after - before), 1e-9);
    EXPECT_TRUE(before < after);

    // The copy keeps the date of d, so every comparison below is decided by the status alone.
    COleDateTime bad = d;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(bad < d);
    EXPECT_FALSE(bad > d);
    EXPECT_FALSE(d < bad);
    EXPECT_FALSE(bad <= d);
    EXPECT_FALSE(bad == d);
    EXPECT_EQ(-1, bad.GetYear());
    EXPECT_EQ(COleDateTime::invalid, (bad + COleDateTimeSpan(1.0)).GetStatus());

    SYSTEMTIME st;
    ASSERT_TRUE(d.GetAsSystemTime(st));
    EXPECT_EQ(4, st.wDayOfWeek);
    EXPECT_EQ(d, COleDateTime(st));

    COleDateTime loaded;
    COleDateTimeSpan span(1, 2, 3, 4), spanLoaded;
    ASSERT_TRUE(planner_test::Load(planner_test::Store([&](CArchive& ar) { ar << bad << span; }),
                                   [&](CArchive& ar) { ar >> loaded >> spanLoaded; }));
    // Two invalid dates are equal when status and value match, which lets one be checked after
    // loading and also be found as a map key below.
    EXPECT_EQ(bad, loaded);
    EXPECT_EQ(span, spanLoaded);

    CMap<COleDateTime, const COleDateTime&, int, int> map;
    map[d] = 1;
    // Same date, different status: the map must keep two entries and not overwrite the first.
    map[bad] = 2;
    int v;
    EXPECT_TRUE(map.Lookup(d, v));
    EXPECT_EQ(1, v);
    EXPECT_TRUE(map.Lookup(bad, v));
    EXPECT_EQ(2, v);
}

}  // namespace
