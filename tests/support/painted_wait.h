// Benchmark helpers: waiting until a window is painted, its pixels showing
// what it draws, the event a user waits for.
#pragma once
#include <windows.h>

#include <cstdint>

#include "screenshot.h"
#include "window_helpers.h"

namespace orvisk_test {

// TRUE while the window or one of its visible descendants has paint pending.
inline bool PaintPending(HWND hwnd)
{
    if (::GetUpdateRect(hwnd, NULL, FALSE))
        return true;
    bool bPending = false;
    ::EnumChildWindows(
        hwnd,
        [](HWND hwndChild, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hwndChild) && ::GetUpdateRect(hwndChild, NULL, FALSE)) {
                *(bool*)lParam = true;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&bPending);
    return bPending;
}

// A text pixel: every channel dark.
inline bool HasTextPixel(const Image& image)
{
    for (uint32_t px : image.pixels)
        if (((px >> 16) & 0xFF) < 0x70 && ((px >> 8) & 0xFF) < 0x70 && (px & 0xFF) < 0x70)
            return true;
    return false;
}

// The pixels of a rectangle (screen coordinates) as the top-level window
// hwnd holds them: read through its own DC, from what it and its children
// painted. (Wine puts those pixels on the screen when the thread finds its
// queue idle, at most every 50 ms: a wait for the screen would time Wine's
// schedule, not the painting.)
inline Image WindowPixels(HWND hwnd, const RECT& rectScreen)
{
    ::GdiFlush();
    RECT rectWindow;
    if (!::GetWindowRect(hwnd, &rectWindow))
        return Image();
    HDC hdc = ::GetWindowDC(hwnd);
    Image image = CaptureDC(hdc, rectScreen.left - rectWindow.left, rectScreen.top - rectWindow.top,
                            rectScreen.right - rectScreen.left, rectScreen.bottom - rectScreen.top);
    ::ReleaseDC(hwnd, hdc);
    return image;
}

// The screen's pixels of a rectangle, after the thread's windows have put
// what they painted there (a filter that no message matches makes Wine do
// so when it is due).
inline Image ScreenPixels(const RECT& rect)
{
    ::GdiFlush();
    MSG msg;
    ::PeekMessage(&msg, (HWND)-1, WM_NULL + 0x7FFF, WM_NULL + 0x7FFF, PM_NOREMOVE);
    HDC hdc = ::GetDC(NULL);
    Image image = CaptureDC(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    ::ReleaseDC(NULL, hdc);
    return image;
}

// One pixel as the screen shows it, and as the top-level window hwnd painted
// it (screen coordinates).
inline COLORREF ShownPixel(POINT pt)
{
    return ScreenPixels(RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}).ColorAt(0, 0);
}
inline COLORREF PaintedPixel(HWND hwnd, POINT pt)
{
    return WindowPixels(hwnd, RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}).ColorAt(0, 0);
}

// The one-pixel screen row through the middle of rectLine (client
// coordinates of hwnd).
inline RECT ScreenRowThrough(HWND hwnd, const RECT& rectLine)
{
    const int y = (rectLine.top + rectLine.bottom) / 2;
    RECT rect = { rectLine.left, y, rectLine.right, y + 1 };
    ::MapWindowPoints(hwnd, NULL, (LPPOINT)&rect, 2);
    return rect;
}

// Dispatches the thread's messages until the top-level window hwnd is
// visible, it and its descendants have no paint pending, and its pixels show
// text in rectScreen (screen coordinates); false when dwLimitMs passes first.
inline bool WaitPainted(HWND hwnd, const RECT& rectScreen, DWORD dwLimitMs = 5000)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwLimitMs) {
        DispatchPending();
        if (!::IsWindowVisible(hwnd) || PaintPending(hwnd))
            continue;
        if (HasTextPixel(WindowPixels(hwnd, rectScreen)))
            return true;
    }
    return false;
}

}  // namespace orvisk_test
