// OLE Automation value types: COleDateTime, COleDateTimeSpan, COleVariant,
// and the variant comparison and checked conversion over OLEAUT32.
#pragma once

#ifndef _AFX_DISP_H_
#define _AFX_DISP_H_

#include "afx.h"
#include "afxtempl.h"
#include <oleauto.h>

class COleDateTimeSpan;

// A date as days since 1899-12-30 (OLE DATE; the fraction of a negative value
// counts forward from its whole day) with a status. Years 100 to 9999.
class COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() : m_dt(0.0), m_status(valid) {}
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(const SYSTEMTIME& systimeSrc);

    static COleDateTime PASCAL GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // Sets the value from parts; status invalid (value kept) when a part is out of range.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }

    // Parts of a valid date, rounded to the second; -1 when not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;
    BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;

    // Equal status and equal value.
    bool operator==(const COleDateTime& date) const { return m_status == date.m_status && m_dt == date.m_dt; }
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    // Order of valid dates; a date that is not valid is never before or after anything.
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return *this < date || *this == date; }
    bool operator>=(const COleDateTime& date) const { return date < *this || *this == date; }

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTime& operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }
    COleDateTime& operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    DATE m_dt;
    DateTimeStatus m_status;
};

// A length of time in days with a status.
class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() : m_span(0.0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    operator double() const { return m_span; }
    double GetTotalDays() const { return m_span; }

    bool operator==(const COleDateTimeSpan& span) const { return m_status == span.m_status && m_span == span.m_span; }
    bool operator!=(const COleDateTimeSpan& span) const { return !(*this == span); }

    double m_span;
    DateTimeSpanStatus m_status;
};

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc);
CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTimeSpan& dateSpanSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc);

// Gregorian calendar rules, kept once for every calendar of the system: a
// year with a 29th of February; the days of a month (1 to 12), 0 for a
// month out of range.
BOOL AFXAPI OrvIsLeapYear(int nYear);
int AFXAPI OrvDaysInMonth(int nYear, int nMonth);

// Hash of a date for CMap keys (status and value).
UINT AFXAPI OrvHashOleDateTime(const COleDateTime& date);
template <> inline UINT AFXAPI HashKey<const COleDateTime&>(const COleDateTime& key) { return OrvHashOleDateTime(key); }
template <> inline UINT AFXAPI HashKey<COleDateTime&>(COleDateTime& key) { return OrvHashOleDateTime(key); }
template <> inline UINT AFXAPI HashKey<COleDateTime>(COleDateTime key) { return OrvHashOleDateTime(key); }

// A VARIANT that clears itself.
class COleVariant : public tagVARIANT
{
public:
    COleVariant() { ::VariantInit(this); }
    COleVariant(const VARIANT& varSrc);
    COleVariant(const COleVariant& varSrc);
    ~COleVariant() { ::VariantClear(this); }

    COleVariant& operator=(const VARIANT& varSrc);
    COleVariant& operator=(const COleVariant& varSrc) { return *this = static_cast<const VARIANT&>(varSrc); }
    operator LPVARIANT() { return this; }
    operator const VARIANT*() const { return this; }
    void Clear() { ::VariantClear(this); }
};

// Archive form: the 16-bit type tag, then the value (I4 32 bits, R8 and DATE
// a double, BOOL 16 bits, BSTR a 32-bit byte count and the UTF-16 bytes).
// Only VT_EMPTY, VT_I4, VT_R8, VT_DATE, VT_BSTR and VT_BOOL are written and
// read; any other tag raises a CArchiveException (badClass).
CArchive& AFXAPI operator<<(CArchive& ar, const COleVariant& varSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleVariant& varSrc);

// TRUE when the two variants have the same type and equal values: empty and
// null always; numbers, booleans and dates by value; strings by byte length
// and bytes; currency and decimal byte for byte. Other types: FALSE.
BOOL AFXAPI OrvVariantEqual(const VARIANT& var1, const VARIANT& var2);

// VariantChangeType (flags 0) of src into dst (dst is cleared first); a
// failure throws a COleException carrying its HRESULT.
void AFXAPI OrvVariantChangeType(VARIANT& varDest, const VARIANT& varSrc, VARTYPE vtNew);

#endif // _AFX_DISP_H_
