// COleDateTime and COleDateTimeSpan: OLE dates with exact calendar arithmetic.
#include "afxdisp.h"
#include <math.h>

namespace
{
// Converts between calendar fields and OLE dates, doubles that count days from 1899-12-30 with the
// time of day as the fraction. Below zero the fraction still counts forward from midnight, so
// ordering and arithmetic go through a linear form and back. Setters check the fields and build
// the double; getters split it again, rounded to the nearest second. A status travels with each
// value, and the arithmetic and getters test it before trusting the number. Hashing and archiving
// work on the stored double itself.
const double dMinDate = -657434.0;  // 0100-01-01
const double dMaxDate = 2958465.99999999;  // 9999-12-31 23:59:59
const int nDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

bool IsLeap(int nYear) { return OrvIsLeapYear(nYear) != FALSE; }

// Days from 0001-01-01 (proleptic Gregorian) of a date with year >= 1.
long DayIndex(int nYear, int nMonth, int nDay)
{
    long y = nYear - 1;
    // The table assumes a common year, so the leap day is added from March on. The month must
    // already be 1 to 12, since it indexes the table unchecked. 1899-12-30 gives 693593.
    return y * 365 + y / 4 - y / 100 + y / 400 + nDaysBefore[nMonth - 1] + ((nMonth > 2 && IsLeap(nYear)) ? 1 : 0) + nDay - 1;
}

const long nEpochIndex = DayIndex(1899, 12, 30);

// Days and fraction counted forward from 1899-12-30.
double DateToLinear(double dt)
{
    // -1.25 is 1899-12-29 06:00: whole is -1, and the result is -1 + 0.25 = -0.75, a quarter day
    // after that midnight.
    if (dt >= 0)
        return dt;
    double whole = ceil(dt);  // toward zero
    return whole + (whole - dt);
}

double LinearToDate(double lin)
{
    if (lin >= 0)
        return lin;
    // Inverse of DateToLinear: -0.75 floors to -1 with 0.25 left over, giving -1.25.
    double whole = floor(lin);
    double frac = lin - whole;
    return frac == 0 ? whole : whole - frac;
}

struct OleParts
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond, nDayOfWeek, nDayOfYear;
};

bool DateToParts(double dt, OleParts& parts)
{
    // The negated test also turns away NaN, which fails both comparisons.
    if (!(dt >= dMinDate && dt <= dMaxDate))
        return false;
    double lin = DateToLinear(dt);
    double whole = floor(lin);
    long nDays = (long)whole;
    long nSeconds = (long)floor((lin - whole) * 86400.0 + 0.5);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes day 2 at
    // 00:00:00.
    if (nSeconds >= 86400)
    {
        nSeconds -= 86400;
        nDays++;
    }
    long idx = nDays + nEpochIndex;  // days from 0001-01-01
    // Sunday is 1 and Saturday 7: index 0 gives (1 % 7) + 1 = 2, Monday.
    parts.nDayOfWeek = (int)((idx + 1) % 7) + 1;  // 0001-01-01 was a Monday
    long n400 = idx / 146097, r = idx % 146097;
    long n100 = r / 36524;
    // The last day of a 400-year cycle, such as 2000-12-31, has r = 146096 and divides to 4; it
    // belongs to the fourth century, not a fifth.
    if (n100 == 4)
        n100 = 3;
    r -= n100 * 36524;
    long n4 = r / 1461;
    r %= 1461;
    long n1 = r / 365;
    // Same correction for December 31 of a leap year, where 1460 / 365 is 4.
    if (n1 == 4)
        n1 = 3;
    r -= n1 * 365;
    parts.nYear = (int)(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    parts.nDayOfYear = (int)r + 1;
    int nMonth = 1;
    // nDaysBefore[nMonth] is where the following month starts, shifted by the leap day once
    // February is passed. In a leap year r = 59 stops at February, since 59 < 60, and yields day
    // 29.
    while (nMonth < 12 && r >= nDaysBefore[nMonth] + ((nMonth >= 2 && IsLeap(parts.nYear)) ? 1 : 0))
        nMonth++;
    parts.nMonth = nMonth;
    parts.nDay = (int)(r - nDaysBefore[nMonth - 1] - ((nMonth > 2 && IsLeap(parts.nYear)) ? 1 : 0)) + 1;
    parts.nHour = (int)(nSeconds / 3600);
    parts.nMinute = (int)(nSeconds / 60 % 60);
    parts.nSecond = (int)(nSeconds % 60);
    return true;
}

bool PartsToDate(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, double& dt)
{
    // The month is checked before anything indexes the table with it. On failure dt is left unset.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12)
        return false;
    if (nDay < 1 || nDay > OrvDaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59
        || nSec < 0 || nSec > 59)
        return false;
    double dDays = (double)(DayIndex(nYear, nMonth, nDay) - nEpochIndex);
    double dTime = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    // Before the epoch the time is subtracted to move the fraction away from zero: 1899-12-29
    // 06:00 is -1 - 0.25 = -1.25.
    dt = dDays >= 0 ? dDays + dTime : dDays - dTime;
    return true;
}
}  // namespace

BOOL AFXAPI OrvIsLeapYear(int nYear)
{
    // Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int AFXAPI OrvDaysInMonth(int nYear, int nMonth)
{
    if (nMonth < 1 || nMonth > 12)
        return 0;
    // Adjacent table entries differ by the month's length: February is 59 - 31 = 28, plus the leap
    // day.
    return nDaysBefore[nMonth] - nDaysBefore[nMonth - 1] + (nMonth == 2 && OrvIsLeapYear(nYear) ? 1 : 0);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) : m_dt(0.0), m_status(valid)
{
    // A rejected date shows up only in m_status, as the return value is dropped here.
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) : m_dt(0.0), m_status(valid)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return COleDateTime(st);
}

// Returns 0 on success and 1 on failure. A failure marks the object invalid but keeps the old
// m_dt, so the status must be checked before the value is used.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    double dt;
    if (PartsToDate(nYear, nMonth, nDay, nHour, nMin, nSec, dt))
    {
        m_dt = dt;
        m_status = valid;
        return 0;
    }
    m_status = invalid;
    return 1;
}

// Each getter decomposes the whole date anew and returns -1 when the status is not valid or the
// value is out of range.
#define OLE_PART_GETTER(name, field) \
    int COleDateTime::name() const \
    { \
        OleParts parts; \
        return (m_status == valid && DateToParts(m_dt, parts)) ? parts.field : -1; \
    }
OLE_PART_GETTER(GetYear, nYear)
OLE_PART_GETTER(GetMonth, nMonth)
OLE_PART_GETTER(GetDay, nDay)
OLE_PART_GETTER(GetHour, nHour)
OLE_PART_GETTER(GetMinute, nMinute)
OLE_PART_GETTER(GetSecond, nSecond)
OLE_PART_GETTER(GetDayOfWeek, nDayOfWeek)
OLE_PART_GETTER(GetDayOfYear, nDayOfYear)
#undef OLE_PART_GETTER

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    OleParts parts;
    // st is left untouched on failure.
    if (m_status != valid || !DateToParts(m_dt, parts))
        return FALSE;
    st.wYear = (WORD)parts.nYear;
    st.wMonth = (WORD)parts.nMonth;
    st.wDay = (WORD)parts.nDay;
    st.wHour = (WORD)parts.nHour;
    st.wMinute = (WORD)parts.nMinute;
    st.wSecond = (WORD)parts.nSecond;
    st.wMilliseconds = 0;
    // SYSTEMTIME counts Sunday as 0, the parts count it as 1.
    st.wDayOfWeek = (WORD)(parts.nDayOfWeek - 1);
    return TRUE;
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    if (m_status != valid || date.m_status != valid)
        return false;
    // Raw doubles would order times before the epoch backwards: 18:00 on 1899-12-29 is -1.75,
    // below 06:00 at -1.25. An operand that is not valid makes the result false in both
    // directions.
    return DateToLinear(m_dt) < DateToLinear(date.m_dt);
}

// Takes a linear value and range-checks it after conversion. Operands that are not valid,
// including null ones, give an invalid result.
static COleDateTime MakeDate(double lin, bool bValid)
{
    COleDateTime result;
    if (!bValid)
    {
        result.m_status = COleDateTime::invalid;
        return result;
    }
    double dt = LinearToDate(lin);
    if (!(dt >= dMinDate && dt <= dMaxDate))
    {
        result.m_status = COleDateTime::invalid;
        return result;
    }
    result.m_dt = dt;
    return result;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    bool bValid = m_status == valid && span.m_status == COleDateTimeSpan::valid;
    // Adding half a day to -1.25 runs -0.75 + 0.5 = -0.25, which converts back to -1.75, 18:00 the
    // same day.
    return MakeDate(DateToLinear(m_dt) + span.m_span, bValid);
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    bool bValid = m_status == valid && span.m_status == COleDateTimeSpan::valid;
    return MakeDate(DateToLinear(m_dt) - span.m_span, bValid);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan result;
    if (m_status != valid || date.m_status != valid)
    {
        result.m_status = COleDateTimeSpan::invalid;
        return result;
    }
    result.m_span = DateToLinear(m_dt) - DateToLinear(date.m_dt);
    return result;
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // Parts are not limited to their usual ranges: 1 day and 36 hours make 2.5. Working in double
    // keeps large hour counts from overflowing int.
    m_span = lDays + ((double)nHours * 3600.0 + (double)nMins * 60.0 + (double)nSecs) / 86400.0;
    m_status = valid;
}

UINT AFXAPI OrvHashOleDateTime(const COleDateTime& date)
{
    ULONGLONG bits;
    memcpy(&bits, &date.m_dt, sizeof(bits));
    if (date.m_dt == 0.0)
        bits = 0;  // -0.0 and 0.0 compare equal
    // The high half is folded in because small whole-day values have only zeros in their low 32
    // bits.
    return (UINT)(bits ^ (bits >> 32)) ^ ((UINT)date.m_status * 0x9E3779B9u);
}

namespace
{
// Archive form of a date and of a span: the status (32 bits), then the value.
template <class T> void StoreValue(CArchive& ar, const T& value, double d)
{
    ar << (LONG)value.m_status << d;
}

template <class T, class S> void LoadValue(CArchive& ar, T& value, double& d)
{
    LONG lStatus;
    ar >> lStatus;
    double dValue;
    ar >> dValue;
    // Both reads come before any assignment, so a read that throws leaves the object as it was.
    // The number itself is not range-checked here; DateToParts does that when a field is read.
    value.m_status = (S)((lStatus >= 0 && lStatus <= 2) ? lStatus : 1);  // unknown reads as invalid
    d = dValue;
}
}  // namespace

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc)
{
    StoreValue(ar, dateSrc, dateSrc.m_dt);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc)
{
    LoadValue<COleDateTime, COleDateTime::DateTimeStatus>(ar, dateSrc, dateSrc.m_dt);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc)
{
    StoreValue(ar, spanSrc, spanSrc.m_span);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& spanSrc)
{
    LoadValue<COleDateTimeSpan, COleDateTimeSpan::DateTimeSpanStatus>(ar, spanSrc, spanSrc.m_span);
    return ar;
}
