// Real mouse input for the docking tests: the cursor moves with SetCursorPos
// and the buttons go through SendInput, with the thread's messages pumped
// between steps, because the docking code reads the cursor, the key state
// and the capture. Kept free of docking types so that it can move to the
// shared test support.
#pragma once
#include <windows.h>
#include "window_helpers.h"

namespace orvisk_test {

inline void SendMouseButton(DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(INPUT));
}

inline void SendKey(WORD vk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Moves the cursor to a screen point and lets the windows see the move.
inline void MoveCursor(POINT pt, DWORD dwPumpMs = 20)
{
    ::SetCursorPos(pt.x, pt.y);
    PumpMessages(dwPumpMs);
}

inline void PressLeft(POINT pt)
{
    MoveCursor(pt);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(30);
}

inline void ReleaseLeft()
{
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    PumpMessages(30);
}

// Moves the cursor from one point to another in equal steps.
inline void MoveInSteps(POINT ptFrom, POINT ptTo, int nSteps, DWORD dwPumpMs = 20)
{
    for (int i = 1; i <= nSteps; i++)
    {
        POINT pt = {ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps,
                    ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps};
        MoveCursor(pt, dwPumpMs);
    }
}

// Press at ptFrom, move in steps to ptTo, release (with Ctrl held when asked).
// Ctrl goes down after the press: a click that activates a window makes Wine
// re-read the display's keyboard state, which would lift a Ctrl sent before.
inline void Drag(POINT ptFrom, POINT ptTo, int nSteps = 10, bool bCtrl = false, bool bRelease = true)
{
    PressLeft(ptFrom);
    if (bCtrl)
    {
        SendKey(VK_CONTROL, false);
        PumpMessages(20);
    }
    MoveInSteps(ptFrom, ptTo, nSteps);
    if (bRelease)
        ReleaseLeft();
    if (bCtrl)
    {
        SendKey(VK_CONTROL, true);
        PumpMessages(20);
    }
}

inline void DoubleClick(POINT pt)
{
    MoveCursor(pt);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    PumpMessages(60);
}

}  // namespace orvisk_test
