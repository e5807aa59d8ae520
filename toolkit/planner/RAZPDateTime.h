// CDateTime: the planner's date-time value (100-ns ticks since 1601-01-01 with
// a status), its span, and the planner time helpers.
#pragma once
#include <afx.h>
#include <afxdisp.h>


// Broken-down form of a CDateTime.
struct DateTimeParts
{
    int nYear;
    int nMonth;        // 1..12
    int nDay;          // 1..31
    int nHour;         // 0..23
    int nMinute;       // 0..59
    int nSecond;       // 0..59
    int nMillisecond;  // 0..999
    int nMicrosecond;  // 0..999
    int nNanosecond;   // 0..900, a multiple of 100 after conversion from ticks
    int nDayOfYear;    // 1..366
    int nDayOfWeek;    // 1 = Sunday .. 7 = Saturday
};

class CDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    CDateTimeSpan() : m_status(valid), m_nTicks(0) {}
    CDateTimeSpan(LONGLONG nDays, int nHours, int nMinutes, int nSeconds, int nMilliseconds = 0,
                  int nMicroseconds = 0, int nNanoseconds = 0);
    static CDateTimeSpan FromTicks(LONGLONG nTicks);

    void SetDateTimeSpan(LONGLONG nDays, int nHours, int nMinutes, int nSeconds, int nMilliseconds = 0,
                         int nMicroseconds = 0, int nNanoseconds = 0);
    DateTimeSpanStatus GetStatus() const { return (DateTimeSpanStatus)m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    LONGLONG GetTicks() const { return m_nTicks; }
    LONGLONG GetTotalDays() const { return m_nTicks / 10000000 / 86400; }

    CDateTimeSpan operator+(const CDateTimeSpan& span) const;
    CDateTimeSpan operator-(const CDateTimeSpan& span) const;
    BOOL operator==(const CDateTimeSpan& span) const { return m_status == span.m_status && m_nTicks == span.m_nTicks; }
    BOOL operator!=(const CDateTimeSpan& span) const { return !(*this == span); }
    BOOL operator<(const CDateTimeSpan& span) const { return m_nTicks < span.m_nTicks; }
    BOOL operator>(const CDateTimeSpan& span) const { return m_nTicks > span.m_nTicks; }

private:
    friend class CDateTime;
    int m_status;
    LONGLONG m_nTicks;
};

class CDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    CDateTime() : m_status(valid), m_nTicks(0) {}
    CDateTime(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0, int nMillisecond = 0,
              int nMicrosecond = 0, int nNanosecond = 0);
    explicit CDateTime(const COleDateTime& date);
    explicit CDateTime(const SYSTEMTIME& st);
    static CDateTime FromTicks(LONGLONG nTicks, DateTimeStatus status = valid)
    {
        CDateTime date;
        date.m_nTicks = nTicks;
        date.m_status = status;
        return date;
    }

    BOOL SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, int nMillisecond = 0,
                     int nMicrosecond = 0, int nNanosecond = 0);
    BOOL SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    static CDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return (DateTimeStatus)m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    LONGLONG GetTicks() const { return m_nTicks; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;
    int GetDayOfYear() const;
    // All eleven parts; FALSE (parts untouched) when not valid.
    BOOL GetParts(DateTimeParts& parts) const;
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    // The value as an OLE date (year to second); 0.0 valid when not valid.
    COleDateTime GetAsOleDateTime() const;

    // strftime with %s/%#s (milliseconds), %u/%#u (microseconds), %n/%#n
    // (nanoseconds); "" for a null value or when nothing can be formatted.
    CString Format(LPCSTR lpszFormat) const;

    CDateTime operator+(const CDateTimeSpan& span) const;
    CDateTime operator-(const CDateTimeSpan& span) const;
    CDateTimeSpan operator-(const CDateTime& date) const;
    CDateTime& operator+=(const CDateTimeSpan& span) { return *this = *this + span; }
    CDateTime& operator-=(const CDateTimeSpan& span) { return *this = *this - span; }

    BOOL operator==(const CDateTime& date) const { return m_status == date.m_status && m_nTicks == date.m_nTicks; }
    BOOL operator!=(const CDateTime& date) const { return !(*this == date); }
    // Tick order only; the status is not looked at.
    BOOL operator<(const CDateTime& date) const { return m_nTicks < date.m_nTicks; }
    BOOL operator>(const CDateTime& date) const { return m_nTicks > date.m_nTicks; }
    BOOL operator<=(const CDateTime& date) const { return m_nTicks <= date.m_nTicks; }
    BOOL operator>=(const CDateTime& date) const { return m_nTicks >= date.m_nTicks; }

    // The stored form: status, high and low 32 bits of the ticks.
    void Serialize(CArchive& ar);

    static BOOL PartsToTicks(const DateTimeParts& parts, LONGLONG& nTicks);
    static BOOL TicksToParts(LONGLONG nTicks, DateTimeParts& parts);
    static void PartsToTm(const DateTimeParts& parts, struct tm& tmOut);

private:
    int m_status;
    LONGLONG m_nTicks;
};

CArchive& AFXAPI operator<<(CArchive& ar, const CDateTime& date);
CArchive& AFXAPI operator>>(CArchive& ar, CDateTime& date);

UINT HashDateTimeKey(const CDateTime& date);
template <> inline UINT AFXAPI HashKey<const CDateTime&>(const CDateTime& key) { return HashDateTimeKey(key); }
template <> inline UINT AFXAPI HashKey<CDateTime&>(CDateTime& key) { return HashDateTimeKey(key); }
template <> inline UINT AFXAPI HashKey<CDateTime>(CDateTime key) { return HashDateTimeKey(key); }

// Length of a day-view time slot in minutes for a time-scale index.
int GetTimeDeltaMinutes(int nTimeScale);
// First character of the locale's LOCALE_ITIME as a number (0 Sunday, 1 Monday).
int GetLocaleFirstDayOfWeek();
// The first day (1 = Sunday) of the week that holds the date, time kept.
CDateTime GetFirstDayOfWeekDate(const CDateTime& date, int nFirstDay);
BOOL Is24HourClock();
CString GetAMPMString(BOOL bAM);
int RoundHalfUp(double x);
BOOL IsSameDay(const CDateTime& date1, const CDateTime& date2);
