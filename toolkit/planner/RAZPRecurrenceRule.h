// Recurrence rules: daily, weekly, monthly and yearly patterns that give the
// occurrence dates of a recurring appointment.
#pragma once
#include "RAZPAppointmentProperty.h"
#include <initializer_list>

// Property ids of the rule parameters.
enum
{
    RAZP_RULE_PROP_DATE_START = 100,
    RAZP_RULE_PROP_TIME_START = 101,
    RAZP_RULE_PROP_TIME_FINISH = 102,
    RAZP_RULE_PROP_LIMIT_TYPE = 103,
    RAZP_RULE_PROP_LIMIT_COUNT = 104,
    RAZP_RULE_PROP_DATE_LIMIT = 105,
    RAZP_RULE_PROP_106 = 106,
    RAZP_RULE_PROP_107 = 107,
    RAZP_RULE_PROP_108 = 108,
    RAZP_RULE_PROP_109 = 109,
    RAZP_RULE_PROP_110 = 110,
    RAZP_RULE_PROP_111 = 111
};

class CRAZPRecurrenceBaseRule : public CObject
{
    DECLARE_SERIAL(CRAZPRecurrenceBaseRule)
public:
    enum LimitType { LIMIT_NONE = 0, LIMIT_COUNT = 1, LIMIT_DATE = 2 };

    CRAZPRecurrenceBaseRule();
    virtual ~CRAZPRecurrenceBaseRule() {}

    virtual void GetProperties(CRAZPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CRAZPAppointmentPropertyList& props);
    // Moves the start date to the first date the pattern allows.
    virtual void CorrectStart() {}
    // The first occurrence date on or after dt; the zero date when none.
    virtual COleDateTime GetSiblingEventDay(const COleDateTime& dt) const;
    // The occurrence date after dt; the zero date when there is none.
    virtual COleDateTime GetNextEventDay(const COleDateTime& dt) const;
    virtual COleDateTime GetPrevEventDay(const COleDateTime& dt) const;
    virtual BOOL operator==(const CRAZPRecurrenceBaseRule& rule) const;
    virtual BOOL operator!=(const CRAZPRecurrenceBaseRule& rule) const { return !(*this == rule); }
    virtual void Serialize(CArchive& ar);

    CRAZPRecurrenceBaseRule* Clone() const;

    void SetDateStart(const COleDateTime& dt);
    const COleDateTime& GetDateStart() const { return m_dtStart; }
    void SetTimeInterval(const COleDateTimeSpan& start, const COleDateTimeSpan& finish)
    {
        m_spanStart = start;
        m_spanFinish = finish;
    }
    const COleDateTimeSpan& GetTimeStart() const { return m_spanStart; }
    const COleDateTimeSpan& GetTimeFinish() const { return m_spanFinish; }
    void SetLimitType(int nType) { m_nLimitType = nType; }
    int GetLimitType() const { return m_nLimitType; }
    void SetLimitCount(int nCount) { m_nLimitCount = nCount; }
    int GetLimitCount() const { return m_nLimitCount; }
    void SetDateLimit(const COleDateTime& dt) { m_dtLimit = dt; }
    const COleDateTime& GetDateLimit() const { return m_dtLimit; }
    void SetID(int nID) { m_nID = nID; }
    int GetID() const { return m_nID; }

    static COleDateTime ZeroDate() { return COleDateTime(); }
    static BOOL IsZeroDate(const COleDateTime& dt) { return dt == COleDateTime(); }
    // Monday 1 .. Sunday 7.
    static int MondayBasedDayOfWeek(const COleDateTime& dt);
    // TRUE when the date has a year (valid, 0100-01-01 to 9999-12-31).
    static BOOL IsUsableDate(const COleDateTime& dt);
    static COleDateTime MondayOf(const COleDateTime& dt);
    // Whole days of a span, rounded at half a second.
    static LONGLONG WholeDays(const COleDateTimeSpan& span);
    static int DaysInMonth(int nMonth, int nYear);
    // Day of month of the ordinal (0..3 first to fourth, 4 last) day of a kind
    // (0 day, 1 weekday, 2 weekend day, 3..9 Monday..Sunday), before clamping;
    // 0 when a parameter is outside its domain.
    static int GetOrdinalDayInMonth(int nOrdinal, int nKind, int nMonth, int nYear);

protected:
    // The candidate after dt, and whether it lies beyond the count limit.
    virtual COleDateTime GetNextCandidate(const COleDateTime& dt) const;
    virtual BOOL IsBeyondCount(const COleDateTime& dt) const;
    // An occurrence date of the unlimited pattern on or before dt that the
    // pattern reaches without walking from the start; the start when none.
    virtual COleDateTime GetOccurrenceOnOrBefore(const COleDateTime& dt) const { (void)dt; return m_dtStart; }
    // The first occurrence on or after dt, walking from the occurrence cur.
    COleDateTime WalkFrom(COleDateTime cur, const COleDateTime& dt) const;
    // Reads an int property; a value that cannot be converted leaves nValue.
    static void ReadInt(const CRAZPAppointmentPropertyList& props, DWORD dwID, int& nValue);
    // The rule's own int parameters under 106, 107, ... in order.
    static void AddIntProperties(CRAZPAppointmentPropertyList& props, std::initializer_list<int> values);
    static void ReadIntProperties(const CRAZPAppointmentPropertyList& props, std::initializer_list<int*> fields);

    COleDateTime m_dtStart;
    COleDateTimeSpan m_spanStart;
    COleDateTimeSpan m_spanFinish;
    int m_nLimitType;
    COleDateTime m_dtLimit;
    int m_nLimitCount;
    int m_nID;

private:
    CRAZPLiveObject m_live;
};

class CRAZPRecurrenceRuleDaily : public CRAZPRecurrenceBaseRule
{
    DECLARE_SERIAL(CRAZPRecurrenceRuleDaily)
public:
    enum { MODE_INTERVAL = 0, MODE_WEEKDAYS = 1 };
    CRAZPRecurrenceRuleDaily() : m_nMode(0), m_nInterval(1) {}

    virtual void GetProperties(CRAZPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CRAZPAppointmentPropertyList& props);
    virtual void CorrectStart();
    virtual void Serialize(CArchive& ar);

    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void SetInterval(int nInterval) { m_nInterval = nInterval; }
    int GetInterval() const { return m_nInterval; }

protected:
    virtual COleDateTime GetNextCandidate(const COleDateTime& dt) const;
    virtual BOOL IsBeyondCount(const COleDateTime& dt) const;
    virtual COleDateTime GetOccurrenceOnOrBefore(const COleDateTime& dt) const;

    int m_nMode;
    int m_nInterval;
};

class CRAZPRecurrenceRuleWeekly : public CRAZPRecurrenceBaseRule
{
    DECLARE_SERIAL(CRAZPRecurrenceRuleWeekly)
public:
    enum { DAY_MONDAY = 1, DAY_TUESDAY = 2, DAY_WEDNESDAY = 4, DAY_THURSDAY = 8, DAY_FRIDAY = 16,
           DAY_SATURDAY = 32, DAY_SUNDAY = 64 };
    CRAZPRecurrenceRuleWeekly() : m_nInterval(1), m_dwDays(1), m_dwFirstDay(1), m_dwLastDay(1), m_nDaysCount(1) {}

    virtual void GetProperties(CRAZPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CRAZPAppointmentPropertyList& props);
    virtual void CorrectStart();
    virtual void Serialize(CArchive& ar);

    void SetInterval(int nInterval) { m_nInterval = nInterval; }
    int GetInterval() const { return m_nInterval; }
    // A mask without any of the seven day bits is ignored; higher bits are dropped.
    void SetDays(DWORD dwDays);
    DWORD GetDays() const { return m_dwDays; }
    DWORD GetFirstDay() const;
    DWORD GetLastDay() const;
    DWORD GetNextDay(DWORD dwDay) const;
    int GetDaysCount() const;
    static int DayToDayOfWeek(DWORD dwDay);
    static DWORD DayOfWeekToDay(int nDayOfWeek);

protected:
    virtual COleDateTime GetNextCandidate(const COleDateTime& dt) const;
    virtual BOOL IsBeyondCount(const COleDateTime& dt) const;
    virtual COleDateTime GetOccurrenceOnOrBefore(const COleDateTime& dt) const;

    int m_nInterval;
    DWORD m_dwDays;
    DWORD m_dwFirstDay;
    DWORD m_dwLastDay;
    int m_nDaysCount;
};

class CRAZPRecurrenceRuleMonthly : public CRAZPRecurrenceBaseRule
{
    DECLARE_SERIAL(CRAZPRecurrenceRuleMonthly)
public:
    CRAZPRecurrenceRuleMonthly() : m_nMode(0), m_nDay(1), m_nInterval0(1), m_nOrdinal(0), m_nDayKind(0), m_nInterval1(1) {}

    virtual void GetProperties(CRAZPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CRAZPAppointmentPropertyList& props);
    virtual void CorrectStart();
    virtual void Serialize(CArchive& ar);

    int GetDayInMonth(int nMonth, int nYear) const;

    void SetMode(int nMode) { m_nMode = nMode; }
    void SetDay(int nDay) { m_nDay = nDay; }
    void SetInterval(int nInterval) { m_nInterval0 = nInterval; }
    void SetOrdinal(int nOrdinal) { m_nOrdinal = nOrdinal; }
    void SetDayKind(int nKind) { m_nDayKind = nKind; }
    void SetOrdinalInterval(int nInterval) { m_nInterval1 = nInterval; }

protected:
    virtual COleDateTime GetNextCandidate(const COleDateTime& dt) const;
    virtual BOOL IsBeyondCount(const COleDateTime& dt) const;
    virtual COleDateTime GetOccurrenceOnOrBefore(const COleDateTime& dt) const;
    int GetStep() const { return m_nMode == 0 ? m_nInterval0 : m_nInterval1; }

    int m_nMode;
    int m_nDay;
    int m_nInterval0;
    int m_nOrdinal;
    int m_nDayKind;
    int m_nInterval1;
};

class CRAZPRecurrenceRuleYearly : public CRAZPRecurrenceBaseRule
{
    DECLARE_SERIAL(CRAZPRecurrenceRuleYearly)
public:
    CRAZPRecurrenceRuleYearly() : m_nMode(0), m_nMonth0(1), m_nDay(1), m_nOrdinal(0), m_nDayKind(0), m_nMonth1(1) {}

    virtual void GetProperties(CRAZPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CRAZPAppointmentPropertyList& props);
    virtual void CorrectStart();
    virtual void Serialize(CArchive& ar);

    int GetDayInMonth(int nYear) const;

    void SetMode(int nMode) { m_nMode = nMode; }
    void SetMonth(int nMonth) { m_nMonth0 = nMonth; }
    void SetDay(int nDay) { m_nDay = nDay; }
    void SetOrdinal(int nOrdinal) { m_nOrdinal = nOrdinal; }
    void SetDayKind(int nKind) { m_nDayKind = nKind; }
    void SetOrdinalMonth(int nMonth) { m_nMonth1 = nMonth; }

protected:
    virtual COleDateTime GetNextCandidate(const COleDateTime& dt) const;
    virtual BOOL IsBeyondCount(const COleDateTime& dt) const;
    int GetRuleMonth() const { return m_nMode == 0 ? m_nMonth0 : m_nMonth1; }
    // (nYear, rule month, clamped day) at midnight; invalid when there is none.
    COleDateTime GetDateInYear(int nYear) const;

    int m_nMode;
    int m_nMonth0;
    int m_nDay;
    int m_nOrdinal;
    int m_nDayKind;
    int m_nMonth1;
};

class CRAZPRecurrenceRuleRegistrator : public CObject
{
    DECLARE_DYNCREATE(CRAZPRecurrenceRuleRegistrator)
public:
    CRAZPRecurrenceRuleRegistrator() {}
    virtual ~CRAZPRecurrenceRuleRegistrator() {}
    // 0 for NULL or a class that is not a rule; else the number of classes.
    int Register(CRuntimeClass* pClass);
    INT_PTR GetCount() const { return m_arClasses.GetSize(); }

private:
    CArray<CRuntimeClass*, CRuntimeClass*> m_arClasses;
};
