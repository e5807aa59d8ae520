// Menu sounds on their worker thread, and mouse-leave tracking by timer.
#include <gtest/gtest.h>

#include <vector>

#include <afxwin.h>

#include "RAZPSound.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

using orvisk_test::PumpMessages;
using orvisk_test::PumpUntil;

TEST(MenuSounds, NeverBlockAndNeedNoAudio)
{
    // Switched off: no thread.
    g_bMenuSounds = FALSE;
    RAZPPlayMenuSound(RAZP_SOUND_MENU_POPUP);
    EXPECT_FALSE(RAZPIsSoundThreadRunning());
    EXPECT_EQ(RAZP_SOUND_NOT_STARTED, g_menuSoundRequest);
    g_bMenuSounds = TRUE;

    // A stop request before any thread exists does nothing.
    RAZPPlayMenuSound(RAZP_SOUND_TERMINATE);
    EXPECT_FALSE(RAZPIsSoundThreadRunning());

    // Twenty requests return at once; the limit only catches calls that wait
    // for the sounds.
    const DWORD start = ::GetTickCount();
    for (int i = 0; i < 20; i++)
        RAZPPlayMenuSound(i % 2 ? RAZP_SOUND_MENU_COMMAND : RAZP_SOUND_MENU_POPUP);
    EXPECT_LT(::GetTickCount() - start, 3000u);
    EXPECT_TRUE(RAZPIsSoundThreadRunning());

    // The worker plays (or fails silently without a device) and goes idle.
    EXPECT_TRUE(PumpUntil([] { return g_menuSoundRequest == RAZP_SOUND_IDLE; }, 30000));
    RAZPPlayMenuSound(RAZP_SOUND_MENU_COMMAND);
    EXPECT_TRUE(PumpUntil([] { return g_menuSoundRequest == RAZP_SOUND_IDLE; }, 30000));
}

// A window that counts its own timer ticks and WM_MOUSELEAVE.
struct Tracked {
    int ownTimerTicks = 0;
    int mouseLeaves = 0;
};
Tracked g_tracked;
const UINT_PTR kOwnTimer = TME_LEAVE;  // the id a window might well use itself

LRESULT CALLBACK TrackedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_TIMER && wp == kOwnTimer)
        g_tracked.ownTimerTicks++;
    if (msg == WM_MOUSELEAVE)
        g_tracked.mouseLeaves++;
    return ::DefWindowProc(hwnd, msg, wp, lp);
}

HWND CreateTracked(int x, int y, int cx, int cy, DWORD exStyle = 0)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TrackedProc;
        wc.hInstance = ::GetModuleHandle(NULL);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "RAZPDrawTestTracked";
        ::RegisterClassA(&wc);
        registered = true;
    }
    HWND hwnd = ::CreateWindowExA(exStyle, "RAZPDrawTestTracked", "", WS_POPUP | WS_VISIBLE, x, y,
                                  cx, cy, NULL, NULL, ::GetModuleHandle(NULL), NULL);
    // No window manager runs on the test display: activate it ourselves.
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd);
    ::SetActiveWindow(hwnd);
    ::UpdateWindow(hwnd);
    PumpMessages(50);
    return hwnd;
}

TEST(MouseLeave, RefusedRequests)
{
    HWND hwnd = CreateTracked(10, 10, 50, 50);
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = 15;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    EXPECT_FALSE(RAZPTrackMouseLeave(&tme));
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_HOVER;
    EXPECT_FALSE(RAZPTrackMouseLeave(&tme));
    EXPECT_FALSE(::KillTimer(hwnd, RAZP_TRACK_MOUSE_TIMER_ID));
    ::DestroyWindow(hwnd);
    tme.dwFlags = TME_LEAVE;
    EXPECT_FALSE(RAZPTrackMouseLeave(&tme));
    EXPECT_FALSE(RAZPTrackMouseLeave(NULL));
}

// The test display may be a very small desktop, so the windows and cursor
// positions below stay within its first 16 pixels.
TEST(MouseLeave, LeavingPostsOnceAndKeepsTheWindowsOwnTimer)
{
    g_tracked = Tracked();
    HWND hwnd = CreateTracked(0, 0, 10, 16);
    ::SetTimer(hwnd, kOwnTimer, 20, NULL);
    ::SetCursorPos(5, 5);
    PumpMessages(50);
    ASSERT_EQ(hwnd, ::WindowFromPoint(CPoint(5, 5)));

    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    ASSERT_TRUE(RAZPTrackMouseLeave(&tme));

    // Still inside: no leave.
    PumpMessages(300);
    EXPECT_EQ(0, g_tracked.mouseLeaves);

    ::SetCursorPos(14, 5);
    EXPECT_TRUE(PumpUntil([] { return g_tracked.mouseLeaves > 0; }, 20000));
    // The window's own timer with the same small id still runs, and no
    // second leave comes meanwhile.
    const int ticks = g_tracked.ownTimerTicks;
    EXPECT_TRUE(PumpUntil([&] { return g_tracked.ownTimerTicks >= ticks + 5; }, 20000));
    EXPECT_EQ(1, g_tracked.mouseLeaves);
    ::DestroyWindow(hwnd);
}

TEST(MouseLeave, AnOverlappingPopupCountsAsLeaving)
{
    g_tracked = Tracked();
    HWND hwnd = CreateTracked(0, 0, 16, 16);
    HWND popup = CreateTracked(4, 4, 6, 6, WS_EX_TOPMOST);
    ::SetCursorPos(6, 6);  // inside both rectangles, over the popup
    PumpMessages(50);
    ASSERT_EQ(popup, ::WindowFromPoint(CPoint(6, 6)));

    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    ASSERT_TRUE(RAZPTrackMouseLeave(&tme));
    EXPECT_TRUE(PumpUntil([] { return g_tracked.mouseLeaves > 0; }, 20000));
    ::DestroyWindow(popup);
    ::DestroyWindow(hwnd);
}

}  // namespace
