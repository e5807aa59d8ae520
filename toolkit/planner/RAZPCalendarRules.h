// Calendar arithmetic shared by the planner's controls and recurrence rules.
#pragma once

// A year of the Gregorian calendar with a 29th of February.
inline bool RAZPIsLeapYear(int nYear)
{
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

// Days of the month (1 to 12) in the year; 0 for a month out of range.
inline int RAZPDaysInMonth(int nMonth, int nYear)
{
    static const int nDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 0;
    return nDays[nMonth - 1] + (nMonth == 2 && RAZPIsLeapYear(nYear) ? 1 : 0);
}
