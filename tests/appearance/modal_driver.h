// Runs a modal dialog while a second thread drives it with real input, and
// reads bitmaps back.
#pragma once
#include <afxwin.h>

#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "input_helpers.h"
#include "window_helpers.h"

namespace appearance_test {

// DoModal on this thread; driver(hwndDialog) runs on a thread of its own once
// the dialog's window exists, and its input helpers wait until this thread
// has handled each input (this thread stands as the pumping thread meanwhile).
// The dialog is cancelled when it is still open 30 s later (a limit that
// only catches a hang).
inline INT_PTR RunModal(CDialog& dlg, std::function<void(HWND)> driver)
{
    orvisk_test::WatchInput();
    const DWORD dwOuter = orvisk_test::PumpingThreadId().exchange(::GetCurrentThreadId());
    std::thread t([&]() {
        HWND hwnd = NULL;
        // The window exists before its controls do: wait until DoModal has
        // shown it, which it does once WM_INITDIALOG has returned.
        for (int i = 0; i < 2000 && ((hwnd = dlg.m_hWnd) == NULL || !::IsWindowVisible(hwnd)); i++)
            ::Sleep(10);
        if (hwnd == NULL || !::IsWindowVisible(hwnd))
        {
            ADD_FAILURE() << "the dialog was not shown";
            if (hwnd != NULL)
                ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        orvisk_test::WaitForPostedHandled(hwnd);
        driver(hwnd);
        for (int i = 0; i < 3000 && ::IsWindow(hwnd); i++)
            ::Sleep(10);
        if (::IsWindow(hwnd))
            ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    const INT_PTR nResult = dlg.DoModal();
    t.join();
    orvisk_test::PumpingThreadId() = dwOuter;
    return nResult;
}

inline void Wait(DWORD ms)
{
    ::Sleep(ms);
}

// Clicks at a screen point once the cursor has rested there. The press, and
// a move just before the release, carry the point themselves: under Wine the
// display hands each cursor warp (SetCursorPos, made by MoveCursorTo) back as
// a move when the dialog's thread next reads its events, and on a busy
// machine the echo of an earlier warp may come after a later one and put the
// cursor back there for a while; a button sent where the cursor is would
// land on that earlier point. Each input is its own message, so the wait
// after it ends only once the dialog has handled it.
inline void ClickScreen(POINT pt)
{
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::WaitForInputHandled();
    const DWORD dwSteps[] = {MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN,
                             MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, MOUSEEVENTF_LEFTUP};
    for (DWORD dwFlags : dwSteps)
    {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dx = (LONG)(((LONGLONG)pt.x * 65536 + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
        in.mi.dy = (LONG)(((LONGLONG)pt.y * 65536 + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
        in.mi.dwFlags = dwFlags;
        in.mi.time = ::GetTickCount();
        in.mi.dwExtraInfo = orvisk_test::NextInputMark();
        orvisk_test::SendInputs(1, &in);
        orvisk_test::WaitForInputHandled();
    }
}

inline void DragScreen(POINT from, POINT to)
{
    orvisk_test::DragOptions o;
    o.nSteps = 6;
    o.dwInputThread = orvisk_test::PumpingThreadId();
    orvisk_test::Drag(from, to, o, Wait);
}

// A compatible bitmap of a size filled with a colour.
inline void MakeBitmap(CBitmap& bmp, int cx, int cy, COLORREF clr)
{
    CClientDC dc(NULL);
    bmp.CreateCompatibleBitmap(&dc, cx, cy);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    dcMem.FillSolidRect(0, 0, cx, cy, clr);
    dcMem.SelectObject(pOld);
}

inline COLORREF BitmapPixel(CBitmap& bmp, int x, int y)
{
    CClientDC dc(NULL);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    const COLORREF clr = dcMem.GetPixel(x, y);
    dcMem.SelectObject(pOld);
    return clr;
}

inline void SetBitmapPixel(CBitmap& bmp, int x, int y, COLORREF clr)
{
    CClientDC dc(NULL);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    dcMem.SetPixel(x, y, clr);
    dcMem.SelectObject(pOld);
}

}  // namespace appearance_test
