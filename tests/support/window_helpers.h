// Test helpers for real windows on the test display.
#pragma once
#include <windows.h>

namespace orvisk_test {

// Dispatches the thread's messages for the given time.
inline void PumpMessages(DWORD dwMilliseconds)
{
    DWORD dwStart = ::GetTickCount();
    do
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(5);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
}

// Dispatches the thread's messages until done() is true; false when
// dwLimitMs passes first (a limit that only catches a hang).
template <class Done>
inline bool PumpUntil(Done done, DWORD dwLimitMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (done())
            return true;
        if (::GetTickCount() - dwStart > dwLimitMs)
            return false;
        ::Sleep(5);
    }
}

// Brings a top-level window to the front with the focus (no window manager
// runs on the test display, so the test does it itself).
inline void Activate(HWND hwnd)
{
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd);
    ::SetActiveWindow(hwnd);
    ::SetFocus(hwnd);
    ::UpdateWindow(hwnd);
    PumpMessages(50);
}

}  // namespace orvisk_test
