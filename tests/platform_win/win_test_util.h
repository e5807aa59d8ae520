// Helpers shared by the window-layer tests.
#pragma once
#include <afxwin.h>
#include <string>
#include <vector>
#include <window_helpers.h>

namespace wintest {

// Dispatches every queued message of this thread (with pre-translation);
// a WM_QUIT ends the round.
inline void PumpPending()
{
    orvisk_test::DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; },
                                 orvisk_test::QuitMessage::Stop);
}

// Pumps for the given time so timers and paints get through; what is
// queued is dispatched at least once, however late the thread runs.
inline void PumpFor(DWORD ms)
{
    orvisk_test::PumpFor(ms, PumpPending);
}

// Records handler calls as text, in order.
struct CallLog
{
    std::vector<std::string> calls;
    void Add(const std::string& s) { calls.push_back(s); }
    std::string Joined() const
    {
        std::string r;
        for (const auto& c : calls)
            r += (r.empty() ? "" : ",") + c;
        return r;
    }
    bool Has(const std::string& s) const
    {
        for (const auto& c : calls)
            if (c == s)
                return true;
        return false;
    }
};

inline std::string Fmt(const char* format, ...)
{
    char buf[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    return buf;
}

}  // namespace wintest
