// Calendar arithmetic shared by the planner's controls and recurrence rules:
// the platform's Gregorian rules, with the month first.
#pragma once
#include <afxdisp.h>

inline bool RAZPIsLeapYear(int nYear)
{
    return OrvIsLeapYear(nYear) != FALSE;
}

// Days of the month (1 to 12) in the year; 0 for a month out of range.
inline int RAZPDaysInMonth(int nMonth, int nYear)
{
    return OrvDaysInMonth(nYear, nMonth);
}
