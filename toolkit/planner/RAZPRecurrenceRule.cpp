// Recurrence rules: next occurrence, start correction, limits, properties and archive records.
#include "RAZPRecurrenceRule.h"
#include <cmath>
#include "RAZPDateTime.h"
#include "RAZPCalendarRules.h"

// Computes the occurrence dates of a repeating appointment by stepping from a start date, and
// moves the rule's parameters to and from property lists and archives. GetSiblingEventDay hands
// the search to WalkFrom, which jumps close to the wanted date through GetOccurrenceOnOrBefore and
// then steps with GetNextEventDay. That method takes a raw date from the pattern's
// GetNextCandidate and applies the date or count limit to it. The zero date, 1899-12-30, is the
// shared sign for "no occurrence", so callers test for it before using a result. The arithmetic
// assumes a start that fits the pattern, which CorrectStart arranges after the parameters are set.
IMPLEMENT_SERIAL(CRAZPRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CRAZPRecurrenceRuleDaily, CRAZPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CRAZPRecurrenceRuleWeekly, CRAZPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CRAZPRecurrenceRuleMonthly, CRAZPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CRAZPRecurrenceRuleYearly, CRAZPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNCREATE(CRAZPRecurrenceRuleRegistrator, CObject)

namespace
{
COleDateTimeSpan Days(LONGLONG nDays) { return COleDateTimeSpan((double)nDays); }

// SetDate leaves an invalid status for a day or year it can't represent, so callers that may pass
// such values test the status.
COleDateTime MakeDate(int nYear, int nMonth, int nDay)
{
    COleDateTime dt;
    dt.SetDate(nYear, nMonth, nDay);
    return dt;
}

// dt + n days: for dates from 1899-12-30 on the plain sum, as the operator
// gives it there.
COleDateTime AddDays(const COleDateTime& dt, LONGLONG n)
{
    // Before 1899-12-30 the value is negative while its time fraction still counts forward, so a
    // plain sum could shift the time of day. Those dates, and sums past the end of 9999, go
    // through the operator instead.
    const double d = dt.m_dt + (double)n;
    if (dt.GetStatus() == COleDateTime::valid && dt.m_dt >= 0 && d >= 0 && d <= 2958465.99999999)
        return COleDateTime(d);
    return dt + Days(n);
}

// a < b: for dates from 1899-12-30 on their values compare as numbers.
bool Earlier(const COleDateTime& a, const COleDateTime& b)
{
    // Two negative values with time fractions don't sort as numbers: -1.75 is later in the day
    // than -1.25. Such dates are left to the class's own comparison.
    if (a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid && a.m_dt >= 0 && b.m_dt >= 0)
        return a.m_dt < b.m_dt;
    return a < b;
}

// Monday-based day of week of a day bit (1 Monday .. 64 Sunday); 0 for anything else.
int BitToMondayBased(DWORD dwDay)
{
    for (int i = 0; i < 7; i++)
        if (dwDay == (1u << i))
            return i + 1;
    return 0;
}
}  // namespace

// ---------------------------------------------------------------------------
// Base rule

CRAZPRecurrenceBaseRule::CRAZPRecurrenceBaseRule() : m_nLimitType(LIMIT_NONE), m_nLimitCount(10), m_nID(0) {}

int CRAZPRecurrenceBaseRule::MondayBasedDayOfWeek(const COleDateTime& dt)
{
    // A whole date's day counted from 1899-12-30, a Saturday, without taking the date apart.
    const double d = dt.m_dt;
    if (IsUsableDate(dt) && d == floor(d))
    {
        // Day 0 is a Saturday: (0 + 7 + 5) % 7 = 5, returned as 6. Day 2 gives 14 % 7 = 0,
        // returned as 1, Monday. The added 7 keeps the remainder from going negative for dates
        // before day 0.
        LONGLONG nSinceMonday = ((LONGLONG)d % 7 + 7 + 5) % 7;
        return (int)nSinceMonday + 1;
    }
    // GetDayOfWeek counts from Sunday 1 to Saturday 7, so Sunday becomes 0 here and is turned into
    // 7.
    int n = dt.GetDayOfWeek() - 1;
    return n == 0 ? 7 : n;
}

BOOL CRAZPRecurrenceBaseRule::IsUsableDate(const COleDateTime& dt)
{
    // The range in which COleDateTime gives a year (0100-01-01 to 9999-12-31 23:59:59).
    return dt.GetStatus() == COleDateTime::valid && dt.m_dt >= -657434.0 && dt.m_dt <= 2958465.99999999;
}

COleDateTime CRAZPRecurrenceBaseRule::MondayOf(const COleDateTime& dt)
{
    // Only whole days are subtracted, so a time of day in dt is kept in the result.
    return AddDays(dt, -(MondayBasedDayOfWeek(dt) - 1));
}

LONGLONG CRAZPRecurrenceBaseRule::WholeDays(const COleDateTimeSpan& span)
{
    // Differences of floating-point dates can fall a hair short of a whole day, and the cast cuts
    // toward zero. The half second makes 6.999999 count as 7, and the sign test does the same for
    // negative spans.
    const double dHalfSecond = 0.5 / 86400.0;
    double d = span.m_span;
    return (LONGLONG)(d >= 0 ? d + dHalfSecond : d - dHalfSecond);
}

int CRAZPRecurrenceBaseRule::DaysInMonth(int nMonth, int nYear)
{
    return RAZPDaysInMonth(nMonth, nYear);
}

int CRAZPRecurrenceBaseRule::GetOrdinalDayInMonth(int o, int nKind, int nMonth, int nYear)
{
    if (o < 0 || o > 4 || nKind < 0 || nKind > 9 || nMonth < 1 || nMonth > 12)
        return 0;
    // The last day of the month is reported as 32, larger than any month, and callers clamp it to
    // the real length.
    if (nKind == 0)
        return o == 4 ? 32 : o + 1;
    // The search starts from the last day of the month for the "last" ordinal and from day 1
    // otherwise; w is the weekday of that day.
    int b = o == 4 ? DaysInMonth(nMonth, nYear) : 1;
    COleDateTime dtB = MakeDate(nYear, nMonth, b);
    if (dtB.GetStatus() != COleDateTime::valid)
        return 0;
    int w = MondayBasedDayOfWeek(dtB);
    if (nKind == 1)
    {
        // A month end on a weekend moves back to Friday: the 31st on a Sunday gives 31 + 5 - 7 =
        // 29.
        if (o == 4)
            return w <= 5 ? b : b + 5 - w;
        // A month that begins on a weekend is first moved to its first Monday: a Saturday the 1st
        // gives 1 + 8 - 6 = 3.
        if (w > 5)
        {
            b = b + 8 - w;
            w = 1;
        }
        // Going past Friday adds the weekend. For the third weekday (o = 2) of a month starting on
        // Thursday, o + w = 6, so the result is 1 + 3 + 1 = 5: Thursday 1, Friday 2, Monday 5.
        return o + w > 5 ? b + (7 - w) + (o + w - 5) : b + o;
    }
    if (nKind == 2)
    {
        // From a month end on a weekday, going back w days lands on the Sunday before: the 31st on
        // a Wednesday gives 28.
        if (o == 4)
            return w >= 6 ? b : b - w;
        if (w < 6)
        {
            b = b + 6 - w;
            w = 6;
        }
        if (o == 0)
            return b;
        // Offsets of the first four weekend days, counted from the first one. The Sunday row
        // applies only when the month begins on a Sunday, whose next weekend day is six days
        // later.
        static const int nSat[4] = {0, 1, 7, 8};
        static const int nSun[4] = {0, 6, 7, 13};
        return b + (w == 6 ? nSat[o] : nSun[o]);
    }
    // Kinds 3 to 9 become weekdays 1 to 7, comparable with w.
    int t = nKind - 2;
    // A weekday later in the week than the month end lies in the week before. The last Friday of a
    // month ending on Wednesday the 31st is 31 + 5 - 3 - 7 = 26.
    if (o == 4)
        return t <= w ? b + t - w : b + t - w - 7;
    // A weekday earlier in the week than the 1st first appears a week later. The second Tuesday of
    // a month starting on Thursday is 1 + 7 + 7 + 2 - 4 = 13. A month too short for the ordinal
    // can't occur, since the fourth is at most day 28.
    return b + (t < w ? 7 : 0) + 7 * o + t - w;
}

void CRAZPRecurrenceBaseRule::SetDateStart(const COleDateTime& dt)
{
    if (dt.GetStatus() == COleDateTime::valid)
    {
        // Rebuilding from year, month and day drops the time of day, so the start is a midnight
        // and later day differences are whole. Input that can't be rebuilt leaves the start marked
        // invalid.
        COleDateTime day = MakeDate(dt.GetYear(), dt.GetMonth(), dt.GetDay());
        if (day.GetStatus() == COleDateTime::valid)
        {
            m_dtStart = day;
            return;
        }
    }
    m_dtStart.SetStatus(COleDateTime::invalid);
}

COleDateTime CRAZPRecurrenceBaseRule::GetNextCandidate(const COleDateTime&) const
{
    return ZeroDate();
}

BOOL CRAZPRecurrenceBaseRule::IsBeyondCount(const COleDateTime&) const
{
    return FALSE;
}

COleDateTime CRAZPRecurrenceBaseRule::GetNextEventDay(const COleDateTime& dt) const
{
    // Both tests come before the pattern code, which takes dates apart and relies on dt not
    // preceding the start.
    if (Earlier(dt, m_dtStart) || !IsUsableDate(dt))
        return ZeroDate();  // before the start, or not a usable date
    COleDateTime r = GetNextCandidate(dt);
    // A rule that does not move forward has no further occurrence.
    if (!Earlier(dt, r))
        return ZeroDate();
    // The limit date is inclusive: an occurrence that falls exactly on it is kept.
    if (m_nLimitType == LIMIT_DATE && Earlier(m_dtLimit, r))
        return ZeroDate();
    if (m_nLimitType == LIMIT_COUNT && IsBeyondCount(r))
        return ZeroDate();
    // Copied part by part: the candidate was just stored so, and a copy in
    // one piece would wait for those stores to reach memory.
    COleDateTime next;
    next.m_dt = r.m_dt;
    next.SetStatus(r.GetStatus());
    return next;
}

COleDateTime CRAZPRecurrenceBaseRule::GetPrevEventDay(const COleDateTime&) const
{
    return ZeroDate();
}

COleDateTime CRAZPRecurrenceBaseRule::WalkFrom(COleDateTime cur, const COleDateTime& dt) const
{
    // The walk begins at the last occurrence the pattern reaches arithmetically.
    if (!IsZeroDate(cur) && cur.GetStatus() == COleDateTime::valid && dt.GetStatus() == COleDateTime::valid)
    {
        // This date ignores the limits, so they have to be checked below before it is used. It
        // only saves steps: without it a daily series would be walked day by day from its start.
        COleDateTime skip = GetOccurrenceOnOrBefore(dt);
        if (skip.GetStatus() == COleDateTime::valid && skip > cur && !(skip > dt))
        {
            // The limits only cut off the end of a series, so if this date is already past one,
            // nothing on or after dt can remain.
            if ((m_nLimitType == LIMIT_DATE && skip > m_dtLimit) || (m_nLimitType == LIMIT_COUNT && IsBeyondCount(skip)))
                return ZeroDate();
            cur = skip;
        }
    }
    while (cur < dt)
    {
        // GetNextEventDay reports the end as the zero date, which is earlier than any modern dt.
        // Without this test the loop would go on from it as if it were an occurrence.
        if (IsZeroDate(cur))
            return cur;
        cur = GetNextEventDay(cur);
    }
    return cur;
}

COleDateTime CRAZPRecurrenceBaseRule::GetSiblingEventDay(const COleDateTime& dt) const
{
    // The start counts as an occurrence and is returned for dt equal to it without a limit check.
    // A dt before the start gives the zero date, not the start.
    COleDateTime cur = m_dtStart;
    if (cur > dt)
        return ZeroDate();
    // A series that meets the zero date ends there: a walk from before it
    // stops at it before it may skip ahead past it.
    const COleDateTime zero = ZeroDate();
    if (cur < zero && zero < dt)
    {
        // An occurrence found here that already reaches dt is the answer, and the zero date itself
        // means the series has ended.
        cur = WalkFrom(cur, zero);
        if (!(cur < dt) || IsZeroDate(cur))
            return cur;
    }
    return WalkFrom(cur, dt);
}

void CRAZPRecurrenceBaseRule::GetProperties(CRAZPAppointmentPropertyList& props) const
{
    // Clearing comes first, so an overriding class must call this method before it adds its own
    // values.
    props.RemoveAll();
    props.Add(RAZP_RULE_PROP_DATE_START, new CRAZPAppointmentProperty(m_dtStart));
    props.Add(RAZP_RULE_PROP_TIME_START, new CRAZPAppointmentProperty(m_spanStart));
    props.Add(RAZP_RULE_PROP_TIME_FINISH, new CRAZPAppointmentProperty(m_spanFinish));
    props.Add(RAZP_RULE_PROP_LIMIT_TYPE, new CRAZPAppointmentProperty(m_nLimitType));
    props.Add(RAZP_RULE_PROP_LIMIT_COUNT, new CRAZPAppointmentProperty(m_nLimitCount));
    props.Add(RAZP_RULE_PROP_DATE_LIMIT, new CRAZPAppointmentProperty(m_dtLimit));
}

namespace
{
template <class T, class Fn> void ReadValue(const CRAZPAppointmentPropertyList& props, DWORD dwID, T& value, Fn read)
{
    // The field is assigned only inside the callback, so it keeps its old value when the property
    // isn't read.
    RAZPTryReadProperty(props, dwID, [&](const CRAZPAppointmentProperty& p) { value = read(p); });
}
}  // namespace

void CRAZPRecurrenceBaseRule::ReadInt(const CRAZPAppointmentPropertyList& props, DWORD dwID, int& nValue)
{
    ReadValue(props, dwID, nValue, [](const CRAZPAppointmentProperty& p) { return p.GetInt(); });
}

void CRAZPRecurrenceBaseRule::AddIntProperties(CRAZPAppointmentPropertyList& props, std::initializer_list<int> values)
{
    // Ids follow the position in the list, so the same id means different things in different
    // rules: 106 is the mode of a daily rule but the interval of a weekly one. Each class must
    // list its fields in the same order for adding and reading.
    DWORD dwID = RAZP_RULE_PROP_106;
    for (int nValue : values)
        props.Add(dwID++, new CRAZPAppointmentProperty(nValue));
}

void CRAZPRecurrenceBaseRule::ReadIntProperties(const CRAZPAppointmentPropertyList& props, std::initializer_list<int*> fields)
{
    DWORD dwID = RAZP_RULE_PROP_106;
    for (int* pField : fields)
        ReadInt(props, dwID++, *pField);
}

void CRAZPRecurrenceBaseRule::SetProperties(const CRAZPAppointmentPropertyList& props)
{
    // An empty list changes nothing. Overrides repeat this test because returning here doesn't
    // stop them.
    if (props.GetCount() == 0)
        return;
    auto readDate = [](const CRAZPAppointmentProperty& p) { return p.GetDateTime(); };
    auto readSpan = [](const CRAZPAppointmentProperty& p) { return p.GetDateTimeSpan(); };
    ReadValue(props, RAZP_RULE_PROP_DATE_START, m_dtStart, readDate);
    ReadValue(props, RAZP_RULE_PROP_TIME_START, m_spanStart, readSpan);
    ReadValue(props, RAZP_RULE_PROP_TIME_FINISH, m_spanFinish, readSpan);
    ReadInt(props, RAZP_RULE_PROP_LIMIT_TYPE, m_nLimitType);
    ReadInt(props, RAZP_RULE_PROP_LIMIT_COUNT, m_nLimitCount);
    ReadValue(props, RAZP_RULE_PROP_DATE_LIMIT, m_dtLimit, readDate);
}

CRAZPRecurrenceBaseRule* CRAZPRecurrenceBaseRule::Clone() const
{
    // The runtime class creates an object of the actual derived type. Its state travels through
    // the property list, so a new field must be added to both GetProperties and SetProperties or
    // clones will lose it. The caller owns the result.
    CRAZPRecurrenceBaseRule* pRule = static_cast<CRAZPRecurrenceBaseRule*>(GetRuntimeClass()->CreateObject());
    if (pRule == NULL)
        return NULL;
    CRAZPAppointmentPropertyList props;
    GetProperties(props);
    pRule->SetProperties(props);
    // The id is not among the properties and has to be copied separately.
    pRule->SetID(m_nID);
    return pRule;
}

BOOL CRAZPRecurrenceBaseRule::operator==(const CRAZPRecurrenceBaseRule& rule) const
{
    if (m_nID != rule.m_nID)
        return FALSE;
    // The virtual GetProperties brings in the derived class's own parameters, so the rule classes
    // need no comparison of their own.
    CRAZPAppointmentPropertyList props1, props2;
    GetProperties(props1);
    rule.GetProperties(props2);
    return props1 == props2;
}

void CRAZPRecurrenceBaseRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Integers are written as LONG to fix their size in the archive. The loading branch must
        // read in exactly this order.
        ar << m_dtStart << m_spanStart << m_spanFinish << (LONG)m_nLimitType << m_dtLimit << (LONG)m_nLimitCount
           << (LONG)m_nID;
        return;
    }
    // MFC resets the schema number once it is read, so it is taken once into a local, and derived
    // classes can't ask for it again after calling this method.
    UINT nSchema = ar.GetObjectSchema();
    ar >> m_dtStart >> m_spanStart >> m_spanFinish >> m_nLimitType >> m_dtLimit >> m_nLimitCount;
    // Schema 1 records hold no id; m_nID then stays 0, and the derived classes replace that with
    // their own default.
    if (nSchema > 1)
        ar >> m_nID;
}

// ---------------------------------------------------------------------------
// Daily

void CRAZPRecurrenceRuleDaily::GetProperties(CRAZPAppointmentPropertyList& props) const
{
    CRAZPRecurrenceBaseRule::GetProperties(props);
    AddIntProperties(props, {m_nMode, m_nInterval});
}

void CRAZPRecurrenceRuleDaily::SetProperties(const CRAZPAppointmentPropertyList& props)
{
    CRAZPRecurrenceBaseRule::SetProperties(props);
    if (props.GetCount() == 0)
        return;
    ReadIntProperties(props, {&m_nMode, &m_nInterval});
}

void CRAZPRecurrenceRuleDaily::CorrectStart()
{
    // In interval mode any valid date can start the series.
    if (m_nMode != MODE_WEEKDAYS || m_dtStart.GetStatus() != COleDateTime::valid)
        return;
    // This is the COleDateTime numbering, with Sunday 1 and Saturday 7; both weekend days move
    // forward to Monday.
    int nDay = m_dtStart.GetDayOfWeek();
    if (nDay == 7)
        SetDateStart(m_dtStart + Days(2));
    else if (nDay == 1)
        SetDateStart(m_dtStart + Days(1));
}

COleDateTime CRAZPRecurrenceRuleDaily::GetNextCandidate(const COleDateTime& dt) const
{
    if (m_nMode == MODE_WEEKDAYS)
    {
        // A Friday leads to Saturday and then two days on to Monday; a dt on Saturday leads to
        // Sunday and then one day on.
        COleDateTime r = AddDays(dt, 1);
        if (r.GetStatus() != COleDateTime::valid)
            return r;
        const int nDay = MondayBasedDayOfWeek(r);
        if (nDay == 7)
            r = AddDays(r, 1);
        else if (nDay == 6)
            r = AddDays(r, 2);
        return r;
    }
    // An interval of zero or less gives a date not after dt, which GetNextEventDay treats as the
    // end of the series.
    return AddDays(dt, m_nInterval);
}

COleDateTime CRAZPRecurrenceRuleDaily::GetOccurrenceOnOrBefore(const COleDateTime& dt) const
{
    if (m_nMode == MODE_WEEKDAYS)
    {
        // Every Monday after the start is an occurrence.
        COleDateTime monday = MondayOf(dt);
        // Starting from this Monday leaves only a few steps to dt, however long the series has
        // run. In the start's own week the start is used instead.
        return monday > m_dtStart ? monday : m_dtStart;
    }
    // Also keeps the division below from dividing by zero.
    if (m_nInterval <= 0)
        return m_dtStart;
    // With an interval of 3 and dt 10 days after the start, n is 3 and the result is day 9.
    // WholeDays may round up, so the loop steps back if the date lies after dt.
    LONGLONG n = WholeDays(dt - m_dtStart) / m_nInterval;
    for (; n > 0; n--)
    {
        COleDateTime r = m_dtStart + Days(n * m_nInterval);
        if (!(r > dt))
            return r;
    }
    return m_dtStart;
}

BOOL CRAZPRecurrenceRuleDaily::IsBeyondCount(const COleDateTime& r) const
{
    if (m_nMode == MODE_WEEKDAYS)
    {
        // Position of r in the series: calendar days including both ends, less two for each
        // weekend crossed. From a Wednesday to the next Tuesday that is 6 + 1 - 2 * (8 / 7) = 5,
        // so a count of 5 keeps it and 4 doesn't.
        LONGLONG n = WholeDays(r - m_dtStart) + 1 - 2 * (WholeDays(r - MondayOf(m_dtStart)) / 7);
        return n > m_nLimitCount;
    }
    // The start has offset 0, so the first date beyond the limit has offset interval * count. With
    // interval 2 and count 3, days 0, 2 and 4 stay and day 6 is out. The cast avoids int overflow.
    return (LONGLONG)m_nInterval * m_nLimitCount <= WholeDays(r - m_dtStart);
}

void CRAZPRecurrenceRuleDaily::Serialize(CArchive& ar)
{
    CRAZPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_nMode << (LONG)m_nInterval;
        return;
    }
    ar >> m_nMode >> m_nInterval;
    if (m_nID == 0)
        m_nID = 1;
}

// ---------------------------------------------------------------------------
// Weekly

void CRAZPRecurrenceRuleWeekly::SetDays(DWORD dwDays)
{
    dwDays &= 0x7F;
    if (dwDays == 0 || dwDays == m_dwDays)
        return;
    // The mask must be stored first, as the three helpers read it. The cached values are used by
    // the date arithmetic, so every change of the mask has to come through here.
    m_dwDays = dwDays;
    m_dwFirstDay = GetFirstDay();
    m_dwLastDay = GetLastDay();
    m_nDaysCount = GetDaysCount();
}

DWORD CRAZPRecurrenceRuleWeekly::GetFirstDay() const
{
    for (DWORD dw = 1; dw <= 64; dw <<= 1)
        if (m_dwDays & dw)
            return dw;
    return 1;
}

DWORD CRAZPRecurrenceRuleWeekly::GetLastDay() const
{
    DWORD dwFirst = GetFirstDay();
    DWORD dwLast = dwFirst;
    for (DWORD dw = dwFirst << 1; dw <= 64; dw <<= 1)
        if (m_dwDays & dw)
            dwLast = dw;
    return dwLast;
}

DWORD CRAZPRecurrenceRuleWeekly::GetNextDay(DWORD dwDay) const
{
    // Looks only at later days of the same week; GetNextCandidate handles the move to the next
    // active week through m_dwLastDay.
    for (DWORD dw = dwDay << 1; dw != 0 && dw <= 64; dw <<= 1)
        if (m_dwDays & dw)
            return dw;
    return 1;
}

int CRAZPRecurrenceRuleWeekly::GetDaysCount() const
{
    int n = 0;
    for (DWORD dw = 1; dw <= 64; dw <<= 1)
        if (m_dwDays & dw)
            n++;
    return n;
}

int CRAZPRecurrenceRuleWeekly::DayToDayOfWeek(DWORD dwDay)
{
    // Converts to the COleDateTime numbering, where Sunday is 1. A mask with several bits gives 0.
    switch (dwDay)
    {
    case 1: return 2;
    case 2: return 3;
    case 4: return 4;
    case 8: return 5;
    case 16: return 6;
    case 32: return 7;
    case 64: return 1;
    default: return 0;
    }
}

DWORD CRAZPRecurrenceRuleWeekly::DayOfWeekToDay(int nDayOfWeek)
{
    switch (nDayOfWeek)
    {
    case 1: return 64;
    case 3: return 2;
    case 4: return 4;
    case 5: return 8;
    case 6: return 16;
    case 7: return 32;
    default: return 1;
    }
}

void CRAZPRecurrenceRuleWeekly::GetProperties(CRAZPAppointmentPropertyList& props) const
{
    CRAZPRecurrenceBaseRule::GetProperties(props);
    AddIntProperties(props, {m_nInterval, (int)m_dwDays});
}

void CRAZPRecurrenceRuleWeekly::SetProperties(const CRAZPAppointmentPropertyList& props)
{
    CRAZPRecurrenceBaseRule::SetProperties(props);
    if (props.GetCount() == 0)
        return;
    // Preset with the current mask, so a missing property leaves the days as they are. SetDays
    // then refreshes the cached values.
    int nDays = (int)m_dwDays;
    ReadIntProperties(props, {&m_nInterval, &nDays});
    SetDays((DWORD)nDays);
}

void CRAZPRecurrenceRuleWeekly::CorrectStart()
{
    if (m_dtStart.GetStatus() != COleDateTime::valid)
        return;
    // The start moves to the first day of the mask, not to the nearest set day, since
    // IsBeyondCount counts whole weeks from there. With Tuesday and Thursday set, a Wednesday
    // start gives 2 - 3 + 7 = 6 days, the next Tuesday.
    int c = MondayBasedDayOfWeek(m_dtStart);
    int f = BitToMondayBased(m_dwFirstDay);
    int nDelta = f - c;
    if (nDelta < 0)
        nDelta += 7;
    if (nDelta != 0)
        SetDateStart(m_dtStart + Days(nDelta));
}

COleDateTime CRAZPRecurrenceRuleWeekly::GetNextCandidate(const COleDateTime& dt) const
{
    int a = MondayBasedDayOfWeek(dt);
    if (a == BitToMondayBased(m_dwLastDay))
    {
        int f = BitToMondayBased(m_dwFirstDay);
        // After the week's last day the series jumps whole intervals from this Monday. With
        // Tuesday and Thursday every 2 weeks, a Thursday leads to Monday + 14 + 2 - 1, the Tuesday
        // two weeks on.
        return AddDays(MondayOf(dt), (LONGLONG)m_nInterval * 7 + f - 1);
    }
    int g = BitToMondayBased(GetNextDay(1u << (a - 1)));
    int nDelta = g - a;
    if (nDelta < 0)
        nDelta += 7;
    return AddDays(dt, nDelta);
}

COleDateTime CRAZPRecurrenceRuleWeekly::GetOccurrenceOnOrBefore(const COleDateTime& dt) const
{
    // From a start on one of the days, the weeks with occurrences are every
    // interval-th week after the start's, each beginning at the first day.
    const int nStartDay = MondayBasedDayOfWeek(m_dtStart);
    // From a start off the pattern the active weeks can't be computed this way, so the walk begins
    // at the start. The interval test also prevents a division by zero.
    if (m_nInterval <= 0 || (m_dwDays & (1u << (nStartDay - 1))) == 0)
        return m_dtStart;
    const COleDateTime mondayStart = MondayOf(m_dtStart);
    const int f = BitToMondayBased(m_dwFirstDay);
    // Full intervals between the two Mondays: 5 weeks at interval 2 give k = 2, so week 4.
    LONGLONG k = WholeDays(MondayOf(dt) - mondayStart) / 7 / m_nInterval;
    for (; k > 0; k--)
    {
        COleDateTime r = mondayStart + Days(k * m_nInterval * 7 + f - 1);
        // dt may come before the first set day of its week, for example a Monday when that day is
        // Thursday; then the previous active week is used.
        if (!(r > dt))
            return r;
    }
    return m_dtStart;
}

BOOL CRAZPRecurrenceRuleWeekly::IsBeyondCount(const COleDateTime& r) const
{
    // The count splits into q full weeks and m occurrences in a further one, and L becomes the
    // first day offset past the limit. For Tuesday and Thursday every 2 weeks with count 5, q = 2
    // and m = 1, so L = 28 + 2 = 30: the fifth date, at offset 29, stays and the sixth, at 31, is
    // out.
    ULONGLONG k = (ULONGLONG)(m_nDaysCount > 0 ? m_nDaysCount : 1);
    ULONGLONG q = (UINT)m_nLimitCount / k;
    ULONGLONG m = (UINT)m_nLimitCount % k;
    LONGLONG L = (LONGLONG)q * m_nInterval * 7;
    if (m > 0)
    {
        ULONGLONG nSeen = 0;
        for (int i = 0; i < 7; i++)
        {
            if ((m_dwDays & (1u << i)) && ++nSeen == m)
            {
                L += i + 1;
                break;
            }
        }
    }
    return L <= WholeDays(r - MondayOf(m_dtStart));
}

void CRAZPRecurrenceRuleWeekly::Serialize(CArchive& ar)
{
    CRAZPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_nInterval << (LONG)m_dwDays;
        return;
    }
    LONG nDays;
    ar >> m_nInterval >> nDays;
    // Goes through SetDays so that the first day, last day and number of days match the loaded
    // mask.
    SetDays((DWORD)nDays);
    if (m_nID == 0)
        m_nID = 2;
}

// ---------------------------------------------------------------------------
// Monthly

int CRAZPRecurrenceRuleMonthly::GetDayInMonth(int nMonth, int nYear) const
{
    // The fixed day may be longer than the month, such as 31 in April; callers clamp it.
    if (m_nMode == 0)
        return m_nDay;
    return GetOrdinalDayInMonth(m_nOrdinal, m_nDayKind, nMonth, nYear);
}

void CRAZPRecurrenceRuleMonthly::GetProperties(CRAZPAppointmentPropertyList& props) const
{
    CRAZPRecurrenceBaseRule::GetProperties(props);
    AddIntProperties(props, {m_nMode, m_nDay, m_nInterval0, m_nOrdinal, m_nDayKind, m_nInterval1});
}

void CRAZPRecurrenceRuleMonthly::SetProperties(const CRAZPAppointmentPropertyList& props)
{
    CRAZPRecurrenceBaseRule::SetProperties(props);
    if (props.GetCount() == 0)
        return;
    ReadIntProperties(props, {&m_nMode, &m_nDay, &m_nInterval0, &m_nOrdinal, &m_nDayKind, &m_nInterval1});
}

void CRAZPRecurrenceRuleMonthly::CorrectStart()
{
    if (m_dtStart.GetStatus() != COleDateTime::valid)
        return;
    int nYear = m_dtStart.GetYear(), nMonth = m_dtStart.GetMonth();
    int b = GetDayInMonth(nMonth, nYear);
    if (b < 1)
        return;  // no occurrence can be computed from these parameters
    // This month's day has already passed, so the next month is tried, with December rolling into
    // January.
    if (b < m_dtStart.GetDay())
    {
        if (++nMonth > 12)
        {
            nMonth = 1;
            nYear++;
        }
        b = GetDayInMonth(nMonth, nYear);
        if (b < 1)
            return;
    }
    int nDays = DaysInMonth(nMonth, nYear);
    COleDateTime dt = MakeDate(nYear, nMonth, b < nDays ? b : nDays);
    if (dt.GetStatus() == COleDateTime::valid && dt != m_dtStart)
        SetDateStart(dt);
}

COleDateTime CRAZPRecurrenceRuleMonthly::GetNextCandidate(const COleDateTime& dt) const
{
    int nStep = GetStep();
    if (nStep <= 0 || dt.GetStatus() != COleDateTime::valid)
        return ZeroDate();  // no occurrence after the start
    // Months are counted from year 0 so that year ends need no special case. November 2023 with
    // step 3 gives 24276 + 10 + 3 = 24289, which is year 2024, remainder 1: February.
    LONGLONG nMonths = (LONGLONG)dt.GetYear() * 12 + (dt.GetMonth() - 1) + nStep;
    if (nMonths / 12 > 9999)
        return ZeroDate();
    int nYear = (int)(nMonths / 12), nMonth = (int)(nMonths % 12) + 1;
    // The day comes from the rule, not from dt, so a series on the 31st that was clamped to 28
    // February returns to 31 March.
    int nDay = GetDayInMonth(nMonth, nYear);
    int nDays = DaysInMonth(nMonth, nYear);
    if (nDay > nDays)
        nDay = nDays;
    if (nDay < 1)
        return ZeroDate();
    return MakeDate(nYear, nMonth, nDay);
}

COleDateTime CRAZPRecurrenceRuleMonthly::GetOccurrenceOnOrBefore(const COleDateTime& dt) const
{
    // Occurrences fall in every step-th month after the start's.
    const int nStep = GetStep();
    if (nStep <= 0)
        return m_dtStart;
    // In the last month reached the occurrence may still be after dt, in which case the loop goes
    // back one step.
    LONGLONG k = (((LONGLONG)dt.GetYear() - m_dtStart.GetYear()) * 12 + dt.GetMonth() - m_dtStart.GetMonth()) / nStep;
    for (; k > 0; k--)
    {
        LONGLONG nMonths = (LONGLONG)m_dtStart.GetYear() * 12 + (m_dtStart.GetMonth() - 1) + k * nStep;
        int nYear = (int)(nMonths / 12), nMonth = (int)(nMonths % 12) + 1;
        int nDay = GetDayInMonth(nMonth, nYear);
        if (nDay < 1)
            return m_dtStart;  // the walk ends there; no skipping past it
        const int nDays = DaysInMonth(nMonth, nYear);
        COleDateTime r = MakeDate(nYear, nMonth, nDay > nDays ? nDays : nDay);
        if (r.GetStatus() == COleDateTime::valid && !(r > dt))
            return r;
    }
    return m_dtStart;
}

BOOL CRAZPRecurrenceRuleMonthly::IsBeyondCount(const COleDateTime& r) const
{
    int nStep = GetStep();
    // Without a positive step nothing follows the start; returning here also avoids dividing by
    // zero.
    if (nStep <= 0)
        return TRUE;
    // Adding one step makes the start number 1. With step 3, a date 6 months on gives 9 / 3 = 3,
    // the third occurrence.
    LONGLONG nMonths = ((LONGLONG)r.GetYear() - m_dtStart.GetYear()) * 12 + r.GetMonth() - m_dtStart.GetMonth() + nStep;
    ULONGLONG k = (ULONGLONG)nMonths / (ULONGLONG)nStep;
    return k > (ULONGLONG)(UINT)m_nLimitCount;
}

void CRAZPRecurrenceRuleMonthly::Serialize(CArchive& ar)
{
    CRAZPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_nMode << (LONG)m_nDay << (LONG)m_nInterval0 << (LONG)m_nOrdinal << (LONG)m_nDayKind
           << (LONG)m_nInterval1;
        return;
    }
    ar >> m_nMode >> m_nDay >> m_nInterval0 >> m_nOrdinal >> m_nDayKind >> m_nInterval1;
    if (m_nID == 0)
        m_nID = 3;
}

// ---------------------------------------------------------------------------
// Yearly

int CRAZPRecurrenceRuleYearly::GetDayInMonth(int nYear) const
{
    if (m_nMode == 0)
        return m_nDay;
    return GetOrdinalDayInMonth(m_nOrdinal, m_nDayKind, m_nMonth1, nYear);
}

COleDateTime CRAZPRecurrenceRuleYearly::GetDateInYear(int nYear) const
{
    int nMonth = GetRuleMonth();
    int nDays = DaysInMonth(nMonth, nYear);
    int nDay = GetDayInMonth(nYear);
    // A rule for 29 February thus gives 28 February in common years instead of skipping them.
    if (nDay > nDays)
        nDay = nDays;
    if (nDays == 0 || nDay < 1)
    {
        // An invalid status rather than the zero date marks failure here, and the callers test the
        // status.
        COleDateTime dt;
        dt.SetStatus(COleDateTime::invalid);
        return dt;
    }
    return MakeDate(nYear, nMonth, nDay);
}

void CRAZPRecurrenceRuleYearly::GetProperties(CRAZPAppointmentPropertyList& props) const
{
    CRAZPRecurrenceBaseRule::GetProperties(props);
    AddIntProperties(props, {m_nMode, m_nMonth0, m_nDay, m_nOrdinal, m_nDayKind, m_nMonth1});
}

void CRAZPRecurrenceRuleYearly::SetProperties(const CRAZPAppointmentPropertyList& props)
{
    CRAZPRecurrenceBaseRule::SetProperties(props);
    if (props.GetCount() == 0)
        return;
    ReadIntProperties(props, {&m_nMode, &m_nMonth0, &m_nDay, &m_nOrdinal, &m_nDayKind, &m_nMonth1});
}

void CRAZPRecurrenceRuleYearly::CorrectStart()
{
    if (m_dtStart.GetStatus() != COleDateTime::valid)
        return;
    int nYear = m_dtStart.GetYear();
    COleDateTime dt = GetDateInYear(nYear);
    // If this year's date is already past, next year's is used: a 10 March rule with a start of 1
    // June 2024 begins on 10 March 2025.
    if (dt.GetStatus() == COleDateTime::valid && dt < m_dtStart)
        dt = GetDateInYear(nYear + 1);
    if (dt.GetStatus() == COleDateTime::valid && dt != m_dtStart)
        SetDateStart(dt);
}

COleDateTime CRAZPRecurrenceRuleYearly::GetNextCandidate(const COleDateTime& dt) const
{
    if (dt.GetStatus() != COleDateTime::valid)
        return ZeroDate();
    // One year at a time. This class doesn't override GetOccurrenceOnOrBefore, so WalkFrom gets no
    // head start and steps through the years from the start.
    COleDateTime r = GetDateInYear(dt.GetYear() + 1);
    return r.GetStatus() == COleDateTime::valid ? r : ZeroDate();
}

BOOL CRAZPRecurrenceRuleYearly::IsBeyondCount(const COleDateTime& r) const
{
    // With one occurrence a year, the year difference plus one is the position: a start in 2020
    // makes 2024 the fifth.
    return (LONGLONG)r.GetYear() - m_dtStart.GetYear() + 1 > m_nLimitCount;
}

void CRAZPRecurrenceRuleYearly::Serialize(CArchive& ar)
{
    CRAZPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_nMode << (LONG)m_nMonth0 << (LONG)m_nDay << (LONG)m_nOrdinal << (LONG)m_nDayKind
           << (LONG)m_nMonth1;
        return;
    }
    ar >> m_nMode >> m_nMonth0 >> m_nDay >> m_nOrdinal >> m_nDayKind >> m_nMonth1;
    if (m_nID == 0)
        m_nID = 4;
}

// ---------------------------------------------------------------------------

int CRAZPRecurrenceRuleRegistrator::Register(CRuntimeClass* pClass)
{
    // IsDerivedFrom is also true for the class itself, so the base rule class is accepted.
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPRecurrenceBaseRule)))
        return 0;
    // Duplicates are not filtered, so registering a class twice adds it twice and raises the
    // returned number each time.
    m_arClasses.Add(pClass);
    return (int)m_arClasses.GetSize();
}
