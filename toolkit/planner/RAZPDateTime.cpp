// CDateTime conversions, arithmetic, formatting and archive form; planner time helpers.
#include "RAZPDateTime.h"
#include "RAZPCalendarRules.h"
#include "../../res/toolkit/planner_ids.h"
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace
{
// Turns calendar dates and times into a signed count of 100-ns ticks and back, and builds sums,
// formatting, archiving and week arithmetic on that count. PartsToTicks and TicksToParts are the
// two halves of the conversion: SetDateTime and the constructors that take parts go in through the
// first, the getters and Format come out through the second. Both number days from 0000-01-01 and
// share the constants below, so a change to one half needs the matching change in the other. A
// status travels beside the ticks; Combine settles it for sums and differences, and the getters
// answer -1 when it is not valid.
const LONGLONG nTicksPerSecond = 10000000;
const LONGLONG nTicksPerDay = 864000000000LL;
// The day formula in PartsToTicks gives 365 * 1601 + 400 - 16 + 4 + 1 = 584754 for this date,
// which makes its midnight tick 0.
const LONGLONG nDayNumberOfTick0 = 584754;  // 1601-01-01 counted from 0000-01-01
// Counted for a common year; the code that reads the table has to deal with 29 February itself.
const int nDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Status and ticks of a sum (sign 1) or difference (sign -1): null beats
// invalid beats valid; ticks wrap around and are 0 unless the result is valid.
void Combine(int s1, LONGLONG t1, int s2, LONGLONG t2, int nSign, int& status, LONGLONG& ticks)
{
    // Statuses come in as plain ints so that dates and spans share this code, which holds as long
    // as both enums give valid, invalid and null the same numbers.
    if (s1 == CDateTime::null || s2 == CDateTime::null)
        status = CDateTime::null;
    else if (s1 != CDateTime::valid || s2 != CDateTime::valid)
        status = CDateTime::invalid;
    else
        status = CDateTime::valid;
    // The sum is done on unsigned values because overflow of signed ones is undefined in C++.
    ticks = status != CDateTime::valid ? 0
                                        : (LONGLONG)(nSign > 0 ? (ULONGLONG)t1 + (ULONGLONG)t2 : (ULONGLONG)t1 - (ULONGLONG)t2);
}

CString LocaleValue(LCTYPE type, int nBufSize)
{
    // Zeroed first, so a call that writes nothing yields an empty string; nBufSize counts the
    // terminator and must not exceed 16.
    char sz[16] = {0};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, sz, nBufSize);
    return CString(sz);
}
}  // namespace

// ---------------------------------------------------------------------------
// CDateTimeSpan

CDateTimeSpan::CDateTimeSpan(LONGLONG nDays, int nHours, int nMinutes, int nSeconds, int nMilliseconds,
                             int nMicroseconds, int nNanoseconds)
{
    // The constructor has no initialisers: this call sets both the ticks and the status.
    SetDateTimeSpan(nDays, nHours, nMinutes, nSeconds, nMilliseconds, nMicroseconds, nNanoseconds);
}

CDateTimeSpan CDateTimeSpan::FromTicks(LONGLONG nTicks)
{
    CDateTimeSpan span;
    span.m_nTicks = nTicks;
    return span;
}

void CDateTimeSpan::SetDateTimeSpan(LONGLONG nDays, int nHours, int nMinutes, int nSeconds, int nMilliseconds,
                                    int nMicroseconds, int nNanoseconds)
{
    // Rounds to the nearest 100 ns, halves away from zero: 150 gives 2 and -150 gives -2.
    LONGLONG nHundreds = nNanoseconds >= 0 ? ((LONGLONG)nNanoseconds + 50) / 100 : ((LONGLONG)nNanoseconds - 50) / 100;
    // The parts may have mixed signs and need not be in range: -1 day and 1 hour make -23 hours.
    // Unsigned sums give the right signed result once cast back.
    ULONGLONG sum = (ULONGLONG)nDays * (ULONGLONG)nTicksPerDay;
    sum += (ULONGLONG)((LONGLONG)nHours * 36000000000LL);
    sum += (ULONGLONG)((LONGLONG)nMinutes * 600000000LL);
    sum += (ULONGLONG)((LONGLONG)nSeconds * nTicksPerSecond);
    sum += (ULONGLONG)((LONGLONG)nMilliseconds * 10000);
    sum += (ULONGLONG)((LONGLONG)nMicroseconds * 10);
    sum += (ULONGLONG)nHundreds;
    m_nTicks = (LONGLONG)sum;
    m_status = valid;
}

CDateTimeSpan CDateTimeSpan::operator+(const CDateTimeSpan& span) const
{
    CDateTimeSpan result;
    Combine(m_status, m_nTicks, span.m_status, span.m_nTicks, 1, result.m_status, result.m_nTicks);
    return result;
}

CDateTimeSpan CDateTimeSpan::operator-(const CDateTimeSpan& span) const
{
    CDateTimeSpan result;
    Combine(m_status, m_nTicks, span.m_status, span.m_nTicks, -1, result.m_status, result.m_nTicks);
    return result;
}

// ---------------------------------------------------------------------------
// Conversions

BOOL CDateTime::PartsToTicks(const DateTimeParts& parts, LONGLONG& nTicks)
{
    int nYear = parts.nYear;
    // Year and month are the parts tested here, the month because it indexes nDaysBefore. Larger
    // values of the others carry upwards: hour 24 becomes midnight of the next day, and 30
    // February 2023 becomes 2 March.
    if (nYear > 29000 || nYear < -29000 || parts.nMonth < 1 || parts.nMonth > 12)
        return FALSE;
    bool bLeap = RAZPIsLeapYear(nYear);

    // Rounding to 100 ns can ripple through every part: 23:59:59 with 999 ms, 999 us and 950 ns
    // gives 10 hundreds, and the carries end at 00:00 of the next day. Each step must therefore
    // follow the one for the smaller unit.
    UINT nHundreds = ((UINT)parts.nNanosecond + 50) / 100;
    UINT nMicro = (UINT)parts.nMicrosecond + nHundreds / 10;
    nHundreds %= 10;
    UINT nMilli = (UINT)parts.nMillisecond + nMicro / 1000;
    nMicro %= 1000;
    UINT nSecond = (UINT)parts.nSecond + nMilli / 1000;
    nMilli %= 1000;
    UINT nMinute = (UINT)parts.nMinute + nSecond / 60;
    nSecond %= 60;
    UINT nHour = (UINT)parts.nHour + nMinute / 60;
    nMinute %= 60;
    UINT nDay = (UINT)parts.nDay + nHour / 24;
    nHour %= 24;

    // The division by 4 already counts this year's own leap day, which has not yet come in January
    // and February, so those months give one back. 2024-01-01 is thus 739251, right after 739250
    // for 2023-12-31.
    LONGLONG nDayNumber = 365LL * nYear + nYear / 4 - nYear / 100 + nYear / 400 + nDaysBefore[parts.nMonth - 1]
                          + (LONGLONG)nDay;
    if (bLeap && parts.nMonth <= 2)
        nDayNumber--;

    ULONGLONG t = (ULONGLONG)(nDayNumber - nDayNumberOfTick0) * 86400ULL + nHour * 3600ULL + nMinute * 60ULL + nSecond;
    t = t * (ULONGLONG)nTicksPerSecond + ((ULONGLONG)nMilli * 1000 + nMicro) * 10 + nHundreds;
    nTicks = (LONGLONG)t;
    return TRUE;
}

BOOL CDateTime::TicksToParts(LONGLONG nTicks, DateTimeParts& parts)
{
    // Divisions rounding down, so that a time before tick 0 reads back as
    // it was written: its day, then a positive time of day.
    LONGLONG nSeconds = nTicks / nTicksPerSecond;
    // Tick -1 shows the borrowing: the remainder -1 becomes 9999999 and the second -1, which in
    // turn becomes second 86399 of day -1, so it reads 1600-12-31 23:59:59.9999999.
    LONGLONG nSub = nTicks % nTicksPerSecond;
    if (nSub < 0)
    {
        nSub += nTicksPerSecond;
        nSeconds--;
    }
    LONGLONG nDays = nSeconds / 86400;
    LONGLONG nSecondOfDay = nSeconds % 86400;
    if (nSecondOfDay < 0)
    {
        nSecondOfDay += 86400;
        nDays--;
    }

    LONGLONG n = nDays + nDayNumberOfTick0;
    // Days before 0000-01-01 are moved up by whole 400-year cycles.
    LONGLONG nCycleShift = 0;
    if (n < 0)
    {
        // The shift comes off again when the year is put together. A cycle is 146097 days, exactly
        // 20871 weeks, so the weekday is not disturbed.
        nCycleShift = (-n) / 146097 + 1;
        n += nCycleShift * 146097;
    }
    // The added multiple of 7 keeps the dividend positive when n is 0. Day 584754 leaves remainder
    // 1 and gives 2, a Monday.
    parts.nDayOfWeek = (int)((n - 1 + 7 * 146097) % 7) + 1;

    LONGLONG nCycles = n / 146097;
    LONGLONG r = n % 146097;
    // The first century of a cycle has 36525 days and the others 36524; taking 1 off first gives
    // the extra day to century 0. Day 36524 still falls in it, day 36525 starts the next.
    LONGLONG nCentury = (r - 1) / 36524;
    LONGLONG nFours, d = 0, nYears, nDayInYear;
    bool bLeapPossible = false;
    bool bSkip = false;
    if (nCentury == 0)
    {
        nFours = r / 1461;
        d = r % 1461;
        bLeapPossible = true;
    }
    else
    {
        // Later centuries open with a year such as 1900 that has no leap day, so their first four
        // years have 1460 days; adding 1 lines the following groups up on 1461.
        LONGLONG t = (r - 1) % 36524;
        nFours = (t + 1) / 1461;
        if (nFours != 0)
        {
            d = (t + 1) % 1461;
            bLeapPossible = true;
        }
        else
        {
            // Four common years in a row: no leap day to allow for.
            nYears = t / 365;
            nDayInYear = t % 365;
            bSkip = true;
        }
    }
    if (!bSkip)
    {
        // The first year of the group has 366 days, numbers 0 to 365, hence the 1 taken off. Tick
        // 0 has r = 366, so d = 366 gives year 1, day 0: 1601-01-01.
        nYears = (d - 1) / 365;
        nDayInYear = nYears != 0 ? (d - 1) % 365 : d;
    }
    // Stored before the leap day is taken out below, so that 31 December of a leap year stays day
    // 366.
    parts.nDayOfYear = (int)nDayInYear + 1;
    parts.nYear = (int)(400 * (nCycles - nCycleShift) + 100 * nCentury + 4 * nFours + nYears);

    bool bFeb29 = false;
    // In a leap year day 59 is 29 February; later days move down by one to fit the common-year
    // table.
    if (nYears == 0 && bLeapPossible)
    {
        if (nDayInYear == 59)
            bFeb29 = true;
        else if (nDayInYear >= 60)
            nDayInYear--;
    }
    if (bFeb29)
    {
        parts.nMonth = 2;
        parts.nDay = 29;
    }
    else
    {
        int k = (int)nDayInYear + 1;
        // A first guess that cannot be too high, as no month has more than 31 days; the loop then
        // moves it up. For k = 60 it starts at 2, and 60 > 59 moves it to 3, which gives 1 March.
        int nMonth = k / 32 + 1;
        while (nMonth < 12 && k > nDaysBefore[nMonth])
            nMonth++;
        parts.nMonth = nMonth;
        parts.nDay = k - nDaysBefore[nMonth - 1];
    }

    parts.nSecond = (int)(nSecondOfDay % 60);
    parts.nHour = (int)(nSecondOfDay / 60 / 60);
    parts.nMinute = (int)(nSecondOfDay / 60 % 60);
    parts.nMillisecond = (int)(nSub / 10 / 1000);
    parts.nMicrosecond = (int)(nSub / 10 % 1000);
    parts.nNanosecond = (int)(nSub % 10 * 100);
    return TRUE;
}

void CDateTime::PartsToTm(const DateTimeParts& parts, struct tm& tmOut)
{
    memset(&tmOut, 0, sizeof(tmOut));
    tmOut.tm_year = parts.nYear - 1900;
    tmOut.tm_mon = parts.nMonth - 1;
    tmOut.tm_mday = parts.nDay;
    tmOut.tm_hour = parts.nHour;
    tmOut.tm_min = parts.nMinute;
    tmOut.tm_sec = parts.nSecond;
    // The C runtime counts weekdays, months and days of the year from 0, the parts from 1.
    tmOut.tm_wday = parts.nDayOfWeek - 1;
    tmOut.tm_yday = parts.nDayOfYear - 1;
    tmOut.tm_isdst = 0;
}

// ---------------------------------------------------------------------------
// CDateTime

CDateTime::CDateTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, int nMillisecond,
                     int nMicrosecond, int nNanosecond)
    : m_status(valid), m_nTicks(0)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond, nMillisecond, nMicrosecond, nNanosecond);
}

CDateTime::CDateTime(const COleDateTime& date) : m_status(valid), m_nTicks(0)
{
    // Milliseconds are not taken over from the OLE date. For one that is not valid, the month -1
    // fails the range test and leaves the status invalid.
    SYSTEMTIME st;
    if (date.GetStatus() == COleDateTime::valid && date.GetAsSystemTime(st))
        SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    else
        SetDateTime(-1, -1, -1, -1, -1, -1);
}

CDateTime::CDateTime(const SYSTEMTIME& st) : m_status(valid), m_nTicks(0)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

BOOL CDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, int nMillisecond,
                            int nMicrosecond, int nNanosecond)
{
    DateTimeParts parts = {nYear, nMonth, nDay, nHour, nMinute, nSecond, nMillisecond, nMicrosecond, nNanosecond, 0, 0};
    LONGLONG nTicks;
    if (PartsToTicks(parts, nTicks))
    {
        m_nTicks = nTicks;
        m_status = valid;
        return TRUE;
    }
    // A rejected date changes the status alone; the ticks keep their former value.
    m_status = invalid;
    return FALSE;
}

CDateTime CDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return CDateTime(st);
}

BOOL CDateTime::GetParts(DateTimeParts& parts) const
{
    if (m_status != valid)
        return FALSE;
    return TicksToParts(m_nTicks, parts);
}

// Each getter runs the whole conversion from ticks, so code that needs several parts does better
// with one GetParts call.
#define RAZP_DATETIME_GETTER(name, field) \
    int CDateTime::name() const \
    { \
        DateTimeParts parts; \
        return GetParts(parts) ? parts.field : -1; \
    }
RAZP_DATETIME_GETTER(GetYear, nYear)
RAZP_DATETIME_GETTER(GetMonth, nMonth)
RAZP_DATETIME_GETTER(GetDay, nDay)
RAZP_DATETIME_GETTER(GetHour, nHour)
RAZP_DATETIME_GETTER(GetMinute, nMinute)
RAZP_DATETIME_GETTER(GetSecond, nSecond)
RAZP_DATETIME_GETTER(GetDayOfWeek, nDayOfWeek)
RAZP_DATETIME_GETTER(GetDayOfYear, nDayOfYear)
#undef RAZP_DATETIME_GETTER

BOOL CDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    DateTimeParts parts;
    if (!GetParts(parts))
        return FALSE;
    // Microseconds and the 100-ns part are dropped.
    st.wYear = (WORD)parts.nYear;
    st.wMonth = (WORD)parts.nMonth;
    st.wDay = (WORD)parts.nDay;
    st.wHour = (WORD)parts.nHour;
    st.wMinute = (WORD)parts.nMinute;
    st.wSecond = (WORD)parts.nSecond;
    st.wMilliseconds = (WORD)parts.nMillisecond;
    st.wDayOfWeek = (WORD)(parts.nDayOfWeek - 1);
    return TRUE;
}

COleDateTime CDateTime::GetAsOleDateTime() const
{
    DateTimeParts parts;
    if (GetParts(parts))
    {
        COleDateTime date(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond);
        // OLE dates cover the years 100 to 9999; a value outside them ends in the default date
        // below, just like one that is not valid.
        if (date.GetStatus() == COleDateTime::valid)
            return date;
    }
    return COleDateTime();
}

namespace
{
void ReplacePart(CString& strFormat, LPCSTR lpszPad, LPCSTR lpszPlain, int nValue)
{
    CString str;
    int nAbs = nValue < 0 ? -nValue : nValue;
    if (strFormat.Find(lpszPad) >= 0)
    {
        str.Format("%03d", nAbs);
        strFormat.Replace(lpszPad, str);
    }
    if (strFormat.Find(lpszPlain) >= 0)
    {
        str.Format("%d", nAbs);
        strFormat.Replace(lpszPlain, str);
    }
}

// TRUE when every conversion of the format is one the C runtime knows, so
// that nothing reaches its invalid-parameter handler.
bool IsSafeStrftimeFormat(const CString& strFormat, bool& bHasConversion)
{
    static const char szKnown[] = "aAbBcdHIjmMpSUwWxXyYzZ%";
    bHasConversion = false;
    int nLen = strFormat.GetLength();
    for (int i = 0; i < nLen; i++)
    {
        if (strFormat[i] != '%')
            continue;
        if (++i < nLen && strFormat[i] == '#')
            i++;
        // The test for a zero character is needed because strchr also finds the terminator of
        // szKnown. A lone % at the end is refused too.
        if (i >= nLen || strFormat[i] == '\0' || strchr(szKnown, strFormat[i]) == NULL)
            return false;
        bHasConversion = true;
    }
    return true;
}
}  // namespace

CString CDateTime::Format(LPCSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
    {
        CString strInvalid;
        strInvalid.LoadString(IDS_RAZP_INVALID_DATETIME);
        return strInvalid;
    }
    DateTimeParts parts;
    TicksToParts(m_nTicks, parts);

    CString strFormat(lpszFormat != NULL ? lpszFormat : "");
    // These must be replaced before the check below, which does not know s, u or n. With 7 ms,
    // "%H:%M.%s" becomes "%H:%M.007", and with %#s it ends in ".7".
    ReplacePart(strFormat, "%s", "%#s", parts.nMillisecond);
    ReplacePart(strFormat, "%u", "%#u", parts.nMicrosecond);
    ReplacePart(strFormat, "%n", "%#n", parts.nNanosecond);

    bool bHasConversion;
    if (!IsSafeStrftimeFormat(strFormat, bHasConversion))
        return CString();
    // The year limit matters to strftime conversions alone; a format left with plain text works
    // for any year.
    if (bHasConversion && (parts.nYear < 0 || parts.nYear > 9999))
        return CString();
    if (strFormat.IsEmpty())
        return CString();

    struct tm tmValue;
    PartsToTm(parts, tmValue);
    char szBuffer[128];
    size_t nResult = strftime(szBuffer, sizeof(szBuffer), strFormat, &tmValue);
    // strftime returns 0 when the text does not fit, so a result above 127 characters comes back
    // empty.
    if (nResult == 0 || nResult >= sizeof(szBuffer))
        return CString();
    szBuffer[nResult] = '\0';
    return CString(szBuffer);
}

CDateTime CDateTime::operator+(const CDateTimeSpan& span) const
{
    CDateTime result;
    Combine(m_status, m_nTicks, span.m_status, span.m_nTicks, 1, result.m_status, result.m_nTicks);
    return result;
}

CDateTime CDateTime::operator-(const CDateTimeSpan& span) const
{
    CDateTime result;
    Combine(m_status, m_nTicks, span.m_status, span.m_nTicks, -1, result.m_status, result.m_nTicks);
    return result;
}

CDateTimeSpan CDateTime::operator-(const CDateTime& date) const
{
    CDateTimeSpan result;
    Combine(m_status, m_nTicks, date.m_status, date.m_nTicks, -1, result.m_status, result.m_nTicks);
    return result;
}

void CDateTime::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CDateTime& date)
{
    if (ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
    ULONGLONG nTicks = (ULONGLONG)date.GetTicks();
    // The order and widths here are the stored format and must match operator>>.
    ar << (LONG)date.GetStatus() << (DWORD)(nTicks >> 32) << (DWORD)(nTicks & 0xFFFFFFFFu);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CDateTime& date)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
    LONG lStatus;
    DWORD dwHigh, dwLow;
    ar >> lStatus >> dwHigh >> dwLow;
    date = CDateTime::FromTicks((LONGLONG)(((ULONGLONG)dwHigh << 32) | dwLow), (CDateTime::DateTimeStatus)lStatus);
    return ar;
}

UINT HashDateTimeKey(const CDateTime& date)
{
    // Seconds and below are left out: values equal by operator== still hash alike, and those
    // within one minute share a bucket. A value that is not valid gives all bits set, since its
    // getters return -1.
    return ((UINT)date.GetYear() << 20) | (((UINT)date.GetMonth() & 0xF) << 16) | (((UINT)date.GetDay() & 0x1F) << 11)
           | (((UINT)date.GetHour() & 0x1F) << 6) | ((UINT)date.GetMinute() & 0x3F);
}

// ---------------------------------------------------------------------------
// Planner time helpers

int GetTimeDeltaMinutes(int nTimeScale)
{
    static const int nMinutes[] = {60, 30, 20, 15, 10, 6, 5};
    return (nTimeScale >= 0 && nTimeScale < 7) ? nMinutes[nTimeScale] : 60;
}

int GetLocaleFirstDayOfWeek()
{
    CString str = LocaleValue(LOCALE_ITIME, 10);
    return str.IsEmpty() ? 0 : atoi(str.Left(1));
}

CDateTime GetFirstDayOfWeekDate(const CDateTime& date, int nFirstDay)
{
    // Wednesday (4) with weeks from Monday (2) goes back 2 days, and Sunday (1) goes back 6. The
    // outer step keeps the count in 0 to 6 for larger first days.
    int nDays = ((date.GetDayOfWeek() + 7 - nFirstDay) % 7 + 7) % 7;
    return date - CDateTimeSpan(nDays, 0, 0, 0);
}

BOOL Is24HourClock()
{
    // Room for one digit and the terminator.
    CString str = LocaleValue(LOCALE_ITIME, 2);
    return !str.IsEmpty() && str[0] == '1';
}

CString GetAMPMString(BOOL bAM)
{
    return LocaleValue(bAM ? LOCALE_S1159 : LOCALE_S2359, 10);
}

int RoundHalfUp(double x)
{
    // The cast cuts towards zero, so negative values are settled here and larger positive ones
    // below: -2.6 gives -3, -2.5 gives -2 and 2.5 gives 3.
    int r = (int)(x - 0.5);
    if (x - r < 0.5)
        return r;
    return (int)(x + 0.5);
}

BOOL IsSameDay(const CDateTime& date1, const CDateTime& date2)
{
    // Two values that are not valid count as the same day, as their getters both give -1.
    return date1.GetYear() == date2.GetYear() && date1.GetDayOfYear() == date2.GetDayOfYear();
}
