// Test helpers: clocks of the program's own code that the test sets. The
// toolkit, linked into the test program, reads "now" with GetLocalTime and
// times animations and hover delays with the C runtime's clock(); both go
// through the program's import table, where these helpers put their own.
#pragma once
#include <windows.h>

#include <ctime>

#include "import_hook.h"

namespace orvisk_test {

// While it lives, the program's GetLocalTime answers the time given (the
// day of the week filled in), so a test of today's marks, a Today button or
// the current-time line gives the same result on every day of the month and
// at every time of day. One made while another lives stands in for it until
// it goes.
class FixedLocalTime
{
public:
    FixedLocalTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour = 12, WORD wMinute = 0)
    {
        SYSTEMTIME st = {};
        st.wYear = wYear;
        st.wMonth = wMonth;
        st.wDay = wDay;
        st.wHour = wHour;
        st.wMinute = wMinute;
        FILETIME ft;
        if (::SystemTimeToFileTime(&st, &ft))
            ::FileTimeToSystemTime(&ft, &st);
        m_stOuter = Time();
        Time() = st;
        m_pfnReplaced = (GetLocalTimeFn)ReplaceImport(::GetModuleHandle(NULL), "kernel32.dll", "GetLocalTime",
                                                      (void*)&Fixed);
    }
    ~FixedLocalTime()
    {
        if (m_pfnReplaced != NULL)
            ReplaceImport(::GetModuleHandle(NULL), "kernel32.dll", "GetLocalTime", (void*)m_pfnReplaced);
        Time() = m_stOuter;
    }
    FixedLocalTime(const FixedLocalTime&) = delete;
    FixedLocalTime& operator=(const FixedLocalTime&) = delete;

    // Whether the program's import of GetLocalTime was found and replaced.
    bool Holding() const { return m_pfnReplaced != NULL; }

private:
    typedef void(WINAPI* GetLocalTimeFn)(LPSYSTEMTIME);
    static void WINAPI Fixed(LPSYSTEMTIME pst) { *pst = Time(); }
    static SYSTEMTIME& Time()
    {
        static SYSTEMTIME st = {};
        return st;
    }

    GetLocalTimeFn m_pfnReplaced = NULL;
    SYSTEMTIME m_stOuter = {};
};

// While it lives, each call of the program's clock() answers dwStepMs more
// than the call before: a step of an animation that follows the time passed
// (a timer tick reads the clock once) is one step, however late a loaded
// machine runs the tick.
class SteppedClock
{
public:
    explicit SteppedClock(DWORD dwStepMs)
    {
        Step() = (clock_t)((ULONGLONG)dwStepMs * CLOCKS_PER_SEC / 1000);
        Now() = 0;
        m_pfnReplaced = (ClockFn)ReplaceImport(::GetModuleHandle(NULL), "msvcrt.dll", "clock", (void*)&Stepped);
    }
    ~SteppedClock()
    {
        if (m_pfnReplaced != NULL)
            ReplaceImport(::GetModuleHandle(NULL), "msvcrt.dll", "clock", (void*)m_pfnReplaced);
    }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    // Whether the program's import of clock() was found and replaced.
    bool Holding() const { return m_pfnReplaced != NULL; }

private:
    typedef clock_t(__cdecl* ClockFn)();
    static clock_t __cdecl Stepped() { return Now() += Step(); }
    static clock_t& Now()
    {
        static clock_t n = 0;
        return n;
    }
    static clock_t& Step()
    {
        static clock_t n = 0;
        return n;
    }

    ClockFn m_pfnReplaced = NULL;
};

}  // namespace orvisk_test
