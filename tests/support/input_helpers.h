// Test helpers for real input on the test display: mouse buttons, clicks,
// key presses and drags sent with SendInput or, where a test sets the input
// path (x_input.h), through the X server; and input sent from a second
// thread while the test's thread pumps (a menu, scroll bar, move or drag
// loop may hold the test's thread meanwhile).
#pragma once
#include <windows.h>

#include <atomic>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include "window_helpers.h"
#include "x_input.h"

namespace orvisk_test {

// Input sent by these helpers carries a serial number in its extra
// information. A thread watched with WatchInput() notes the serial of the
// last such input it took from its queue, through whatever loop took it
// (a test's pump, a drag or menu loop of the toolkit, a modal loop of the
// system): a test waits for the input to arrive instead of for a time.
constexpr ULONG_PTR kInputMark = 0x4F000000;
constexpr ULONG_PTR kInputSerialMask = 0x00FFFFFF;

// The serial of the last input sent, and of the last taken by a watched
// thread (24 bits: more than a test program sends).
inline std::atomic<unsigned>& InputSent()
{
    static std::atomic<unsigned> nSerial(0);
    return nSerial;
}

inline std::atomic<unsigned>& InputTaken()
{
    static std::atomic<unsigned> nSerial(0);
    return nSerial;
}

// Whether the input sent last was a key (else the mouse).
inline std::atomic<bool>& LastInputKey()
{
    static std::atomic<bool> bKey(false);
    return bKey;
}

// The extra information of the next input to send, a key's or the mouse's.
inline ULONG_PTR NextInputMark(bool bKey = false)
{
    LastInputKey() = bKey;
    return kInputMark | ((ULONG_PTR)++InputSent() & kInputSerialMask);
}

// A message posted behind others (see WaitForPostedHandled); its wParam is
// a serial number, noted by the watched thread that takes it.
inline UINT BarrierMessage()
{
    static const UINT uMessage = ::RegisterWindowMessageA("OrviskTestBarrier");
    return uMessage;
}

inline std::atomic<unsigned>& BarriersPosted()
{
    static std::atomic<unsigned> nSerial(0);
    return nSerial;
}

inline std::atomic<unsigned>& BarriersTaken()
{
    static std::atomic<unsigned> nSerial(0);
    return nSerial;
}

// Raises a noted serial to nSerial unless it is there already.
inline void NoteSerial(std::atomic<unsigned>& noted, unsigned nSerial)
{
    unsigned nNoted = noted;
    while (nSerial > nNoted && !noted.compare_exchange_weak(nNoted, nSerial))
    {
    }
}

// The last cursor move sent (MoveCursorTo): its serial and the point it
// went to, as one value. Under Wine the move message that SetCursorPos
// queues carries no extra information, and the move sent after it brings
// none (merged into it, or dropped once the cursor is there): a mouse
// message taken at the point tells that the move arrived.
inline std::atomic<unsigned long long>& MoveSent()
{
    static std::atomic<unsigned long long> nMove(0);
    return nMove;
}

inline unsigned long long PackMove(POINT pt, unsigned nSerial)
{
    return ((unsigned long long)(USHORT)(SHORT)pt.x << 40) | ((unsigned long long)(USHORT)(SHORT)pt.y << 24) |
           (nSerial & kInputSerialMask);
}

inline LRESULT CALLBACK InputTakenHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG* pMsg = (const MSG*)lParam;
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMsg->message == BarrierMessage())
        NoteSerial(BarriersTaken(), (unsigned)pMsg->wParam);
    // (A loop that only peeks at the input without taking it has seen it too.)
    const bool bMouse = (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                        (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCXBUTTONDBLCLK);
    if (nCode == HC_ACTION && (bMouse || (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)))
    {
        const ULONG_PTR info = (ULONG_PTR)::GetMessageExtraInfo();
        if ((info & ~kInputSerialMask) == kInputMark)
            NoteSerial(InputTaken(), (unsigned)(info & kInputSerialMask));
    }
    if (nCode == HC_ACTION && (bMouse || (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)) &&
        ((ULONG_PTR)::GetMessageExtraInfo() & ~kInputSerialMask) != kInputMark)
    {
        if (const unsigned nSerial = TakeXInput(*pMsg))
            NoteSerial(InputTaken(), nSerial);
    }
    if (nCode == HC_ACTION && bMouse)
    {
        const unsigned long long nMove = MoveSent();
        if ((nMove & ~(unsigned long long)kInputSerialMask) == (PackMove(pMsg->pt, 0)))
            NoteSerial(InputTaken(), (unsigned)(nMove & kInputSerialMask));
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// Watches the input that thread dwThreadId (0: this thread) takes from its
// queue, from now until the program ends; a thread is hooked once.
inline void WatchInput(DWORD dwThreadId = 0)
{
    enum { kMaxThreads = 16 };
    static std::atomic<DWORD> s_watched[kMaxThreads];
    if (dwThreadId == 0)
        dwThreadId = ::GetCurrentThreadId();
    for (auto& watched : s_watched)
    {
        DWORD dwFree = 0;
        if (watched == dwThreadId)
            return;
        if (watched.compare_exchange_strong(dwFree, dwThreadId))
        {
            ::SetWindowsHookEx(WH_GETMESSAGE, InputTakenHook, NULL, dwThreadId);
            return;
        }
    }
}

// Whether a watched thread has taken the input sent last (input arrives in
// the order it was sent).
inline bool InputArrived()
{
    return InputTaken() >= (InputSent() & kInputSerialMask);
}

// On an input thread: waits until the watched thread has taken the input
// sent last, for kInputArrivalLimitMs at most (input that went to a window
// of another thread never arrives); answers whether it did.
constexpr DWORD kInputArrivalLimitMs = 10000;
inline bool WaitForInputArrival()
{
    const DWORD dwStart = ::GetTickCount();
    while (!InputArrived())
    {
        if (::GetTickCount() - dwStart >= kInputArrivalLimitMs)
            return false;
        ::Sleep(2);
    }
    return true;
}

// On another thread than hwnd's (watched): posts a barrier to hwnd behind
// what was posted to it before, and waits until its thread has taken the
// barrier: the messages before it are handled, or wait in a loop that one of
// them started (a dialog box, a menu). Answers whether that came within
// kInputArrivalLimitMs.
inline bool WaitForPostedHandled(HWND hwnd)
{
    const unsigned nSerial = ++BarriersPosted();
    if (!::PostMessage(hwnd, BarrierMessage(), nSerial, 0))
        return false;
    const DWORD dwStart = ::GetTickCount();
    while (BarriersTaken() < nSerial)
    {
        if (::GetTickCount() - dwStart >= kInputArrivalLimitMs || !::IsWindow(hwnd))
            return false;
        ::Sleep(2);
    }
    return true;
}

// Sends input events and reads back the state of every key and button they
// press or release. Wine keeps a thread's reading of the keys for a while
// and drops it when that thread sends input, or when a reading anywhere in
// the process finds a key changed: a user's input, which comes through the
// window's own thread, never meets an old reading there, and input sent
// from another thread must not either.
// Through the X server: the same events, sent by the X input agent; each
// marked event is expected by the hook of the watched threads. The events
// of one call go in one batch, as SendInput's do.
inline UINT SendInputsThroughXServer(UINT nInputs, const INPUT* pInputs)
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    std::vector<std::string> events;
    char szEvent[48];
    auto expect = [&](XExpectedInput::Kind kind, int nButton, WORD vk, ULONG_PTR info) {
        const bool bMouse = kind == XExpectedInput::kMove || kind == XExpectedInput::kButtonDown ||
                            kind == XExpectedInput::kButtonUp;
        const bool bDropped = bMouse && XMouseEventDropped(pt);
        if (kind == XExpectedInput::kButtonDown && XPressedRoot() == NULL)
            XPressedRoot() = ::GetAncestor(::WindowFromPoint(pt), GA_ROOT);
        else if (kind == XExpectedInput::kButtonUp)
            XPressedRoot() = NULL;
        if ((info & ~kInputSerialMask) != kInputMark)
            return;
        if (bDropped)
            NoteSerial(InputTaken(), (unsigned)(info & kInputSerialMask));  // nothing will come
        else
            ExpectXInput({kind, pt, nButton, vk, (unsigned)(info & kInputSerialMask)});
    };
    for (UINT i = 0; i < nInputs; i++)
    {
        const INPUT& in = pInputs[i];
        if (in.type == INPUT_KEYBOARD)
        {
            const bool bDown = (in.ki.dwFlags & KEYEVENTF_KEYUP) == 0;
            std::snprintf(szEvent, sizeof(szEvent), "k:%u,%d", (unsigned)in.ki.wVk, bDown ? 1 : 0);
            events.push_back(szEvent);
            expect(bDown ? XExpectedInput::kKeyDown : XExpectedInput::kKeyUp, 0, in.ki.wVk, in.ki.dwExtraInfo);
            continue;
        }
        if (in.type != INPUT_MOUSE)
            continue;
        const DWORD f = in.mi.dwFlags;
        if ((f & MOUSEEVENTF_MOVE) != 0)
        {
            if ((f & MOUSEEVENTF_ABSOLUTE) != 0)
            {
                pt.x = (LONG)(((LONGLONG)in.mi.dx * ::GetSystemMetrics(SM_CXSCREEN)) >> 16);
                pt.y = (LONG)(((LONGLONG)in.mi.dy * ::GetSystemMetrics(SM_CYSCREEN)) >> 16);
            }
            else
            {
                pt.x += in.mi.dx;
                pt.y += in.mi.dy;
            }
            std::snprintf(szEvent, sizeof(szEvent), "m:%ld,%ld", (long)pt.x, (long)pt.y);
            events.push_back(szEvent);
            expect(XExpectedInput::kMove, 0, 0, in.mi.dwExtraInfo);
        }
        const struct
        {
            DWORD dwDown, dwUp;
            int nButton;
        } buttons[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
                       {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 2},
                       {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 3}};
        for (const auto& b : buttons)
        {
            if ((f & b.dwDown) != 0)
            {

                std::snprintf(szEvent, sizeof(szEvent), "b:%d,1", b.nButton);
                events.push_back(szEvent);
                expect(XExpectedInput::kButtonDown, b.nButton, 0, in.mi.dwExtraInfo);
            }
            if ((f & b.dwUp) != 0)
            {
                std::snprintf(szEvent, sizeof(szEvent), "b:%d,0", b.nButton);
                events.push_back(szEvent);
                expect(XExpectedInput::kButtonUp, b.nButton, 0, in.mi.dwExtraInfo);
            }
        }
    }
    std::string error;
    if (!SendXEvents(events, &error))
    {
        std::fprintf(stderr, "input through the X server failed: %s\n", error.c_str());
        return 0;
    }
    return nInputs;
}

inline UINT SendInputs(UINT nInputs, INPUT* pInputs)
{
    const UINT nSent =
        ThroughXServer() ? SendInputsThroughXServer(nInputs, pInputs) : ::SendInput(nInputs, pInputs, sizeof(INPUT));
    for (UINT i = 0; i < nInputs; i++)
    {
        const INPUT& in = pInputs[i];
        if (in.type == INPUT_KEYBOARD)
            ::GetAsyncKeyState(in.ki.wVk);
        else if (in.type == INPUT_MOUSE)
        {
            if (in.mi.dwFlags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP))
                ::GetAsyncKeyState(VK_LBUTTON);
            if (in.mi.dwFlags & (MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP))
                ::GetAsyncKeyState(VK_RBUTTON);
            if (in.mi.dwFlags & (MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_MIDDLEUP))
                ::GetAsyncKeyState(VK_MBUTTON);
        }
    }
    return nSent;
}

// Sends one mouse event (MOUSEEVENTF_* flags) where the cursor is. A move
// in place is not counted as input to wait for: Wine may queue nothing for
// it, the cursor being there already.
inline void SendMouse(DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    if (dwFlags != MOUSEEVENTF_MOVE)
        input.mi.dwExtraInfo = NextInputMark();
    SendInputs(1, &input);
}

// Puts the cursor on a screen point and sends a mouse move there. A move
// to where the cursor is already is not counted, as a move in place.
inline void MoveCursorTo(POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    // Noted before the cursor moves (the move SetCursorPos queues may be
    // taken at once), with the point as the system keeps the cursor: on the
    // screen.
    const LONG cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const POINT ptKept = {screen.x < 0 ? 0 : screen.x >= cx ? cx - 1 : screen.x,
                          screen.y < 0 ? 0 : screen.y >= cy ? cy - 1 : screen.y};
    POINT ptNow = {};
    if (!::GetCursorPos(&ptNow) || ptNow.x != ptKept.x || ptNow.y != ptKept.y)
    {
        input.mi.dwExtraInfo = NextInputMark();
        MoveSent() = PackMove(ptKept, (unsigned)(input.mi.dwExtraInfo & kInputSerialMask));
    }
    if (ThroughXServer())
    {
        // The pointer goes there as the X server moves it, with no warp.
        input.mi.dx = (LONG)(((LONGLONG)ptKept.x * 65536 + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = (LONG)(((LONGLONG)ptKept.y * 65536 + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        SendInputs(1, &input);
        return;
    }
    ::SetCursorPos(screen.x, screen.y);
    SendInputs(1, &input);
}

// Puts the cursor in the screen's bottom-right corner, off the windows a
// test makes, so a cursor left over them by an earlier test or program does
// not make anything hot.
inline void ParkCursor()
{
    MoveCursorTo({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
}

// Sends one key going down (bDown) or up; it stays in the system's key
// state until released.
inline void SendKey(WORD vk, bool bDown)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
    input.ki.dwExtraInfo = NextInputMark(true);
    SendInputs(1, &input);
}

// Presses and releases a key, with a modifier (e.g. VK_CONTROL) held around
// it when one is given, in one SendInput call. Does not pump.
inline void PressKey(WORD vk, WORD modifier = 0)
{
    INPUT in[4] = {};
    int n = 0;
    if (modifier)
    {
        in[n].type = INPUT_KEYBOARD;
        in[n++].ki.wVk = modifier;
    }
    in[n].type = INPUT_KEYBOARD;
    in[n++].ki.wVk = vk;
    in[n].type = INPUT_KEYBOARD;
    in[n].ki.wVk = vk;
    in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    if (modifier)
    {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = modifier;
        in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    for (int i = 0; i < n; i++)
        in[i].ki.dwExtraInfo = NextInputMark(true);
    SendInputs(n, in);
}

// Types text with the keys a keyboard sends for it (Shift held around a
// character that needs it; \r is Enter), every event in one SendInput call:
// typed without waits. Does not pump.
inline void TypeText(const char* pszText)
{
    INPUT in[4 * 64] = {};
    int n = 0;
    for (const char* p = pszText; *p != 0 && n + 4 <= (int)(sizeof(in) / sizeof(in[0])); p++)
    {
        const SHORT vkScan = *p == '\r' ? (SHORT)VK_RETURN : ::VkKeyScanA(*p);
        const WORD vk = LOBYTE(vkScan);
        const bool bShift = (HIBYTE(vkScan) & 1) != 0;
        if (bShift)
        {
            in[n].type = INPUT_KEYBOARD;
            in[n++].ki.wVk = VK_SHIFT;
        }
        in[n].type = INPUT_KEYBOARD;
        in[n++].ki.wVk = vk;
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = vk;
        in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
        if (bShift)
        {
            in[n].type = INPUT_KEYBOARD;
            in[n].ki.wVk = VK_SHIFT;
            in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
        }
    }
    for (int i = 0; i < n; i++)
        in[i].ki.dwExtraInfo = NextInputMark(true);
    SendInputs(n, in);
}

// Whether key messages wait in this thread's queue: SendInput has put a key
// there that the thread has not yet taken.
inline bool KeyMessagesQueued()
{
    return (HIWORD(::GetQueueStatus(QS_KEY)) & QS_KEY) != 0;
}

// Presses and releases the left button nClicks times (2: a double-click)
// where the cursor is, in one SendInput call whose events carry one time
// stamp: a test descheduled on a busy machine cannot space the clicks of a
// double-click further apart than the double-click time. bHoldLast leaves
// out the last release: the last press is held (it goes on into a drag).
// Does not pump.
inline void ClickHere(int nClicks = 1, bool bHoldLast = false)
{
    enum { kMaxClicks = 3 };
    INPUT in[2 * kMaxClicks] = {};
    const int nEvents = 2 * (nClicks < kMaxClicks ? nClicks : kMaxClicks) - (bHoldLast ? 1 : 0);
    const DWORD dwTime = ::GetTickCount();
    for (int i = 0; i < nEvents; ++i)
    {
        in[i].type = INPUT_MOUSE;
        in[i].mi.dwFlags = (i % 2) == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        in[i].mi.time = dwTime;
        in[i].mi.dwExtraInfo = NextInputMark();
    }
    SendInputs(nEvents, in);
}

// Clicks (nClicks times) the middle of a window's rectangle on the screen.
// Does not pump.
inline void ClickWindow(HWND hwnd, int nClicks = 1)
{
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    ::SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ClickHere(nClicks);
}

// The middle of a client rectangle of a window, in screen coordinates.
inline POINT CenterOnScreen(HWND hwnd, const RECT& client)
{
    POINT pt = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ::ClientToScreen(hwnd, &pt);
    return pt;
}

// The course of a drag with the left button and the pauses between its
// events (each pause is handed to the drag's wait function).
// Looks at the mouse capture of thread dwThreadId until done(hwndCapture)
// holds, running poll() between two looks, and answers that capture (NULL
// after a limit of 20 s, which only catches a hang).
template <class Done, class Poll>
inline HWND WaitForCaptureState(DWORD dwThreadId, Done done, Poll poll)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        const HWND hwndCapture = ::GetGUIThreadInfo(dwThreadId, &info) ? info.hwndCapture : NULL;
        if (done(hwndCapture))
            return hwndCapture;
        if (::GetTickCount() - dwStart >= 20000)
            return NULL;
        poll();
    }
}

// On an input thread: waits until a window of thread dwThreadId that
// accepts(hwnd) holds the mouse capture, and answers it. Lets a drag go on
// only once the loop it starts has taken the mouse, however slowly the
// machine runs.
template <class Accept>
inline HWND WaitForCapture(DWORD dwThreadId, Accept accepts)
{
    return WaitForCaptureState(
        dwThreadId, [&](HWND hwnd) { return hwnd != NULL && accepts(hwnd); }, [] { ::Sleep(5); });
}

// Waits until no window of thread dwThreadId holds the mouse capture: a
// drag loop has ended. poll() runs between two looks.
template <class Poll>
inline void WaitForNoCapture(DWORD dwThreadId, Poll poll)
{
    WaitForCaptureState(dwThreadId, [](HWND hwnd) { return hwnd == NULL; }, poll);
}

inline void WaitForNoCapture(DWORD dwThreadId)
{
    WaitForNoCapture(dwThreadId, [] { ::Sleep(5); });
}

// Rounds of pumping done by the thread in WhileInputThread, and that
// thread (0: none): an input thread can wait until the test's thread has
// handled what the display server sent it.
inline std::atomic<unsigned>& PumpRounds()
{
    static std::atomic<unsigned> nRounds(0);
    return nRounds;
}

inline std::atomic<DWORD>& PumpingThreadId()
{
    static std::atomic<DWORD> dwThreadId(0);
    return dwThreadId;
}

// On an input thread: waits until thread dwThreadId (watched; 0: the
// pumping thread of WhileInputThread) has taken the input sent last and come
// back to its messages: a WM_NULL sent to one of its windows is answered
// once the handling of the input is done, or waits in a loop that the input
// started (a menu, a drag). Answers whether both came within
// kInputArrivalLimitMs each.
inline bool WaitForInputHandled(DWORD dwThreadId = 0)
{
    if (dwThreadId == 0)
        dwThreadId = PumpingThreadId();
    if (!WaitForInputArrival())
        return false;
    HWND hwnd = NULL;
    ::EnumThreadWindows(
        dwThreadId,
        [](HWND hwndFound, LPARAM lParam) -> BOOL {
            *(HWND*)lParam = hwndFound;
            return FALSE;
        },
        (LPARAM)&hwnd);
    DWORD_PTR dwResult = 0;
    return hwnd == NULL ||
           ::SendMessageTimeout(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, kInputArrivalLimitMs, &dwResult) != 0;
}

// Whether the input sent last goes to another thread than this one (a
// mouse event where no window of this thread is and none holds the mouse, a
// key while none has the focus): it never arrives here.
inline bool InputGoesElsewhere()
{
    if (LastInputKey())
        return ::GetFocus() == NULL;
    POINT pt;
    if (::GetCapture() != NULL || !::GetCursorPos(&pt))
        return false;
    const HWND hwnd = ::WindowFromPoint(pt);
    return hwnd == NULL || ::GetWindowThreadProcessId(hwnd, NULL) != ::GetCurrentThreadId();
}

// On the thread the input goes to (watched from here on: a thread that
// sends its own input and pumps it): calls pumpOnce in rounds 5 ms apart
// until this thread has taken the input sent last (handled it, unless a loop
// it started holds it) or the input goes elsewhere, for kInputArrivalLimitMs
// at most, then for dwMs more; answers whether the wait ended in time.
template <class Pump>
inline bool PumpUntilInputTaken(DWORD dwMs, Pump pumpOnce)
{
    WatchInput();
    DWORD dwStart = ::GetTickCount();
    bool bArrived = false;
    for (;;)
    {
        pumpOnce();
        bArrived = InputArrived() || InputGoesElsewhere();
        if (bArrived || ::GetTickCount() - dwStart >= kInputArrivalLimitMs)
            break;
        ::Sleep(5);
    }
    dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwMs)
    {
        ::Sleep(5);
        pumpOnce();
    }
    return bArrived;
}

// A pause after an event of input this thread sent to its own windows:
// they have handled the event (however late a loaded machine delivers it)
// and dwMs more have passed. Fits Drag as its wait.
inline void PumpInput(DWORD dwMs)
{
    PumpUntilInputTaken(dwMs, [] { DispatchPending(); });
}

// On an input thread: waits until the pumping thread of WhileInputThread
// has begun and ended nRounds more rounds, and answers whether it has (no
// such thread, or called on it: false at once). A limit of 2 s covers a pump
// held by a modal loop.
inline bool WaitForPumpRounds(unsigned nRounds)
{
    const DWORD dwPumping = PumpingThreadId();
    if (dwPumping == 0 || dwPumping == ::GetCurrentThreadId())
        return false;
    const unsigned nStart = PumpRounds();
    const DWORD dwStart = ::GetTickCount();
    while (PumpRounds() - nStart < nRounds)
    {
        if (::GetTickCount() - dwStart >= 2000)
            return false;
        ::Sleep(2);
    }
    return true;
}

// Presses a modifier for a press to come and keeps it down the way a
// keyboard's auto-repeat does. Under Wine the test's thread, when it
// handles the display server's echo of a cursor move (the pointer entering
// another window), sets the modifiers to the server's state, which knows
// nothing of keys sent with SendInput: the modifier goes down again until
// it has outlasted a full round of the pumping thread, so that no echo of
// the moves before is left to release it.
inline void HoldModifierForPress(WORD vk)
{
    SendKey(vk, true);
    for (int i = 0; i < 20 && WaitForPumpRounds(2); i++)
    {
        if ((::GetAsyncKeyState(vk) & 0x8000) != 0)
            return;
        SendKey(vk, true);
    }
}

struct DragOptions
{
    int nSteps = 8;              // moves from the start to the end point
    WORD modifier = 0;           // held from before the press to after the release (e.g. VK_CONTROL)
    WORD keyBeforeRelease = 0;   // pressed and released before the release (e.g. VK_ESCAPE to cancel)
    bool bPress = true;          // false: the button is already down at the start point (a drag
                                 // continued in parts): no move there, no press
    bool bRelease = true;        // false: the button stays down at the end
    DWORD dwHoldMs = 0;          // moves in place at the end point for this long (hover timing)
    DWORD dwSettleMs = 60;       // after the first move to the start point
    DWORD dwPressMs = 120;       // after the press, and after keyBeforeRelease
    DWORD dwStepMs = 40;         // after each move
    DWORD dwReleaseMs = 120;     // after the release
    DWORD dwCaptureThread = 0;   // on an input thread: after the press, waits until a window of
                                 // this thread holds the mouse capture, and after the release
                                 // until none does, however slowly the machine runs
    DWORD dwInputThread = 0;     // on an input thread: before each pause, waits until this thread
                                 // has taken and handled the event just sent (WaitForInputHandled)
};

// Drags with the real mouse from one screen point to another: moves there,
// presses the left button, moves in nSteps even steps to the end point
// (none for 0: only a press), releases. wait(ms) makes each pause: ::Sleep on a thread of its own (see
// WhileInputThread), or a message pump when the caller's thread must handle
// the drag as it goes.
template <class Wait>
inline void Drag(POINT from, POINT to, const DragOptions& o, Wait waitAfter)
{
    if (o.dwInputThread != 0)
        WatchInput(o.dwInputThread);
    auto wait = [&](DWORD ms) {
        if (o.dwInputThread != 0)
            WaitForInputHandled(o.dwInputThread);
        waitAfter(ms);
    };
    if (o.bPress)
    {
        MoveCursorTo(from);
        wait(o.dwSettleMs);
    }
    if (o.modifier && o.bPress)
        HoldModifierForPress(o.modifier);
    else if (o.modifier)
        SendKey(o.modifier, true);
    if (o.bPress)
    {
        if (o.modifier)
        {
            // The modifier goes down again with the press, in one call: under
            // Wine the display server's echo of the cursor move above can
            // reset a modifier that SendInput pressed, if it arrives after it.
            INPUT in[2] = {};
            in[0].type = INPUT_KEYBOARD;
            in[0].ki.wVk = o.modifier;
            in[1].type = INPUT_MOUSE;
            in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            in[0].ki.dwExtraInfo = NextInputMark(true);
            in[1].mi.dwExtraInfo = NextInputMark();
            SendInputs(2, in);
        }
        else
        {
            SendMouse(MOUSEEVENTF_LEFTDOWN);
        }
        if (o.dwCaptureThread != 0)
            WaitForCapture(o.dwCaptureThread, [](HWND) { return true; });
        wait(o.dwPressMs);
    }
    for (int i = 1; i <= o.nSteps; i++)
    {
        MoveCursorTo({from.x + (to.x - from.x) * i / o.nSteps, from.y + (to.y - from.y) * i / o.nSteps});
        wait(o.dwStepMs);
    }
    DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < o.dwHoldMs)
    {
        SendMouse(MOUSEEVENTF_MOVE);
        wait(o.dwStepMs);
    }
    if (o.keyBeforeRelease)
    {
        PressKey(o.keyBeforeRelease);
        wait(o.dwPressMs);
    }
    if (o.bRelease)
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        if (o.dwCaptureThread != 0)
            WaitForNoCapture(o.dwCaptureThread);
        wait(o.dwReleaseMs);
    }
    if (o.modifier)
        SendKey(o.modifier, false);
}

// A drag at a user's speed: the press, one move the whole way and the
// release, sent without a pause, so that the window handling the drag finds
// them all queued and the cursor already at the end when it takes the
// press. Does not pump.
inline void QuickDrag(POINT from, POINT to)
{
    MoveCursorTo(from);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    MoveCursorTo(to);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

// How the input of a gesture comes: all at once, queued before the program
// has handled its first event, as a fast hand gives it; or paced, each
// event handled before the next.
enum class Pace
{
    AtOnce,
    Paced,
};
const Pace kPaces[] = {Pace::AtOnce, Pace::Paced};

inline const char* PaceName(Pace pace)
{
    return pace == Pace::AtOnce ? "no pauses" : "paced";
}

// Drags with the left button from one screen point to another, released
// there unless bRelease is false. At once: the press, two moves (the first
// far from the press) and the release are queued together and the caller
// pumps afterwards; paced: pump(ms) makes each pause.
template <class Pump>
inline void DragWithPace(POINT from, POINT to, Pace pace, Pump pump, bool bRelease = true)
{
    DragOptions o;
    o.bRelease = bRelease;
    if (pace == Pace::AtOnce)
    {
        o.nSteps = 2;
        Drag(from, to, o, [](DWORD) {});
        return;
    }
    Drag(from, to, o, pump);
}

// Moves the pressed left button on from where the cursor is through screen
// points, and releases it at the last one when bRelease: at once, one move
// per point; paced, in steps with pump(ms) between them.
template <class Pump>
inline void MovePressed(std::initializer_list<POINT> path, Pace pace, Pump pump, bool bRelease)
{
    POINT from;
    ::GetCursorPos(&from);
    size_t i = 0;
    for (const POINT& to : path)
    {
        DragOptions o;
        o.bPress = false;
        o.bRelease = bRelease && ++i == path.size();
        o.nSteps = pace == Pace::AtOnce ? 1 : 6;
        if (pace == Pace::AtOnce)
            Drag(from, to, o, [](DWORD) {});
        else
            Drag(from, to, o, pump);
        from = to;
    }
}

// Types keys as a fast hand does: every press and release in one SendInput
// call, all queued before the program has handled the first. Does not pump.
inline void TypeKeysAtOnce(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> in;
    for (WORD vk : keys)
    {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = vk;
        INPUT up = down;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        down.ki.dwExtraInfo = NextInputMark(true);
        up.ki.dwExtraInfo = NextInputMark(true);
        in.push_back(down);
        in.push_back(up);
    }
    SendInputs((UINT)in.size(), in.data());
}

// Presses and releases a key with a modifier (e.g. VK_CONTROL) held around
// it: at once, the four events in one call, all queued before the program
// has handled the first (the modifier is up again by then); paced, each
// event handled (pump(ms)) before the next.
template <class Pump>
inline void PressKeyWithPace(WORD vk, WORD modifier, Pace pace, Pump pump)
{
    if (pace == Pace::AtOnce)
    {
        PressKey(vk, modifier);
        pump(30);
        return;
    }
    for (const auto& key : {std::make_pair(modifier, true), std::make_pair(vk, true), std::make_pair(vk, false),
                            std::make_pair(modifier, false)})
    {
        SendKey(key.first, key.second);
        pump(30);
    }
}

// A move of the mouse to a screen point sent as input, in absolute
// coordinates, followed in the same call by the button events of
// dwButtonFlags (e.g. MOUSEEVENTF_LEFTUP), if any: a move and a release
// with nothing between them, as a user's quick gesture makes. (MoveCursorTo
// sets the position with SetCursorPos first; under Wine the display's echo
// of that warp may come back after a later move and put the cursor back.)
inline void SendMoveTo(POINT screen, DWORD dwButtonFlags = 0)
{
    INPUT in[2] = {};
    in[0].type = INPUT_MOUSE;
    in[0].mi.dx = (LONG)(((LONGLONG)screen.x * 65536 + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
    in[0].mi.dy = (LONG)(((LONGLONG)screen.y * 65536 + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].type = INPUT_MOUSE;
    in[1].mi.dwFlags = dwButtonFlags;
    if (dwButtonFlags != 0)
        in[1].mi.dwExtraInfo = NextInputMark();
    SendInputs(dwButtonFlags != 0 ? 2 : 1, in);
}

// Runs input() (SendInput calls with pauses) on a thread of its own while
// this thread calls pumpOnce() in rounds 5 ms apart, then joins it and
// pumps once more. A limit of 20 s on the pumping only catches a hang.
template <class Input, class Pump>
inline void WhileInputThread(Input input, Pump pumpOnce)
{
    std::atomic<bool> done(false);
    WatchInput();
    const DWORD dwOuter = PumpingThreadId().exchange(::GetCurrentThreadId());
    std::thread worker([&] {
        input();
        done = true;
    });
    DWORD dwStart = ::GetTickCount();
    while (!done && ::GetTickCount() - dwStart < 20000)
    {
        pumpOnce();
        ++PumpRounds();
        ::Sleep(5);
    }
    worker.join();
    PumpingThreadId() = dwOuter;
    pumpOnce();
}

// A key held down for dwMs: its key-down repeats every 50 ms, as a
// keyboard's auto-repeat sends it. Under Wine a pointer event of the display
// server carries the server's modifier state and resets a modifier that
// SendInput pressed; the repeats press it again.
inline void RepeatKeyDown(WORD vk, DWORD dwMs)
{
    for (DWORD dwHeld = 0; dwHeld < dwMs; dwHeld += 50)
    {
        SendKey(vk, true);
        ::Sleep(50);
    }
}

// On an input thread: drags a popup's tear-off caption from one screen
// point to another. The way to ptStart (in nStartSteps moves) starts the
// tear-off; the rest waits
// until the torn-off bar (control id uiBarID) of thread dwThreadId holds the
// capture and its drag loop has put the cursor on the hot point of its frame
// (the middle of the top edge, 5 pixels down).
inline void DragTearOffCaption(POINT from, POINT ptStart, POINT to, UINT uiBarID, DWORD dwThreadId,
                               int nStartSteps = 2)
{
    DragOptions first;
    first.nSteps = nStartSteps;
    first.bRelease = false;
    Drag(from, ptStart, first, [](DWORD ms) { ::Sleep(ms); });
    HWND hwndBar = WaitForCapture(dwThreadId, [uiBarID](HWND h) { return (UINT)::GetDlgCtrlID(h) == uiBarID; });
    if (hwndBar != NULL)
    {
        RECT rectFrame;
        ::GetWindowRect(::GetAncestor(hwndBar, GA_ROOT), &rectFrame);
        const POINT ptHot = {rectFrame.left + (rectFrame.right - rectFrame.left) / 2, rectFrame.top + 5};
        const DWORD dwStart = ::GetTickCount();
        POINT pt;
        while (::GetCursorPos(&pt) && (pt.x != ptHot.x || pt.y != ptHot.y) && ::GetTickCount() - dwStart < 20000)
            ::Sleep(5);
    }
    DragOptions rest;
    rest.nSteps = 6;
    rest.bPress = false;
    Drag(ptStart, to, rest, [](DWORD ms) { ::Sleep(ms); });
}

// The same drag, whose first quarter starts the tear-off.
inline void DragTearOffCaption(POINT from, POINT to, UINT uiBarID, DWORD dwThreadId)
{
    const POINT ptStart = {from.x + (to.x - from.x) / 4, from.y + (to.y - from.y) / 4};
    DragTearOffCaption(from, ptStart, to, uiBarID, dwThreadId);
}

// Runs press() (which sends a press that starts a modal tracking loop of
// the system and pumps) while a thread of its own sends the mouse event
// dwReleaseFlags (e.g. MOUSEEVENTF_LEFTUP) after dwDelayMs, so that the
// loop ends.
template <class Press>
inline void ReleasedDuringModalLoop(Press press, DWORD dwDelayMs, DWORD dwReleaseFlags = MOUSEEVENTF_LEFTUP)
{
    std::thread release([=] {
        ::Sleep(dwDelayMs);
        SendMouse(dwReleaseFlags);
    });
    press();
    release.join();
}

}  // namespace orvisk_test
