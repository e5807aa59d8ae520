// Test helpers for real windows on the test display: message pumping,
// waiting for a condition, activation.
#pragma once
#include <windows.h>

#include <functional>

namespace orvisk_test {

// What DispatchPending does with a WM_QUIT it takes from the queue.
enum class QuitMessage { Drop, Stop };

// Dispatches every queued message of this thread once. preTranslate(&msg)
// returning true means the message is handled (as a framework's loop lets
// its windows pre-translate). A WM_QUIT is dropped and pumping goes on
// (Drop), or dropped and ends this round (Stop).
template <class PreTranslate>
inline void DispatchPending(PreTranslate preTranslate, QuitMessage quit = QuitMessage::Drop)
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            if (quit == QuitMessage::Stop)
                break;
            continue;
        }
        if (!preTranslate(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

// Dispatches every queued message of this thread once, without
// pre-translation.
inline void DispatchPending()
{
    DispatchPending([](MSG*) { return false; });
}

// Calls pumpOnce (e.g. a DispatchPending) in rounds 5 ms apart for
// dwMilliseconds; what is queued goes through at least once, however late
// the thread runs, and the last round comes after the time has passed, so
// that a timer due within it has fired even when the thread slept past it.
template <class Pump>
inline void PumpFor(DWORD dwMilliseconds, Pump pumpOnce)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        pumpOnce();
        if (::GetTickCount() - dwStart >= dwMilliseconds)
            break;
        ::Sleep(5);
    }
}

// Dispatches the thread's messages for the given time.
inline void PumpMessages(DWORD dwMilliseconds)
{
    PumpFor(dwMilliseconds, [] { DispatchPending(); });
}

// Calls pumpOnce in rounds 5 ms apart until done() is true (checked before
// each round, so nothing is pumped when it already holds); false when
// dwLimitMs passes first (a limit that only catches a hang).
template <class Done, class Pump>
inline bool PumpUntil(Done done, DWORD dwLimitMs, Pump pumpOnce)
{
    DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        if (::GetTickCount() - dwStart > dwLimitMs)
            return false;
        pumpOnce();
        ::Sleep(5);
    }
    return true;
}

// Dispatches the thread's messages until done() is true; false when
// dwLimitMs passes first.
template <class Done>
inline bool PumpUntil(Done done, DWORD dwLimitMs)
{
    return PumpUntil(done, dwLimitMs, [] { DispatchPending(); });
}

// The bound of a wait for the effect of an input or of a step that takes
// time (a timer, an animation, the display server): far above what the
// effect takes on a loaded machine, reached only when it never comes.
constexpr DWORD kEffectLimitMs = 10000;

// Calls pumpOnce in rounds until done() holds, for kEffectLimitMs at most;
// answers whether it holds.
template <class Done, class Pump>
inline bool WaitFor(Done done, Pump pumpOnce)
{
    return PumpUntil(done, kEffectLimitMs, pumpOnce);
}

// Dispatches the thread's messages until done() holds, for kEffectLimitMs
// at most; answers whether it holds.
template <class Done>
inline bool WaitFor(Done done)
{
    return WaitFor(done, [] { DispatchPending(); });
}

// On a thread that pumps nothing (an input thread, while the test's thread
// pumps): looks at done() every 5 ms until it holds, for kEffectLimitMs at
// most; answers whether it holds.
template <class Done>
inline bool WaitWithoutPumping(Done done)
{
    return PumpUntil(done, kEffectLimitMs, [] {});
}

// What GetGUIThreadInfo tells of thread dwThreadId (all NULL and 0 when it
// fails): its focus, active and capture windows, and whether it is in a
// menu's loop (flags GUI_INMENUMODE, GUI_POPUPMENUMODE).
inline GUITHREADINFO ThreadState(DWORD dwThreadId)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(dwThreadId, &info))
    {
        info = GUITHREADINFO();
        info.cbSize = sizeof(info);
    }
    return info;
}

// While it lives, calls look() each time this thread takes a message from
// its queue (in any loop): a state that one handler after another changes
// (an animation's timer ticks) is seen after each, however many of them one
// round of pumping runs on a loaded machine. One at a time on a thread.
class EachMessageLook
{
public:
    template <class Look>
    explicit EachMessageLook(Look look) : m_look(look)
    {
        Current() = this;
        m_hHook = ::SetWindowsHookEx(WH_GETMESSAGE, OnMessage, NULL, ::GetCurrentThreadId());
    }
    ~EachMessageLook()
    {
        if (m_hHook != NULL)
            ::UnhookWindowsHookEx(m_hHook);
        Current() = NULL;
    }
    EachMessageLook(const EachMessageLook&) = delete;
    EachMessageLook& operator=(const EachMessageLook&) = delete;

private:
    static EachMessageLook*& Current()
    {
        static thread_local EachMessageLook* s_pCurrent = NULL;
        return s_pCurrent;
    }
    static LRESULT CALLBACK OnMessage(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && wParam == PM_REMOVE && Current() != NULL)
            Current()->m_look();
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }

    std::function<void()> m_look;
    HHOOK m_hHook = NULL;
};

// Calls restore() when it goes out of scope, also when an assertion ends the
// test early. A setting of the session (system colours and metrics, the
// double-click time) outlives the test program: the later programs on the
// same display slot would meet it.
template <class Restore>
class AtScopeEnd
{
public:
    explicit AtScopeEnd(Restore restore) : m_restore(restore) {}
    ~AtScopeEnd() { m_restore(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Restore m_restore;
};

// The descendant windows of a window, to compare before and after a series
// of steps that must leave no child window behind.
inline int CountChildWindows(HWND hwndParent)
{
    int n = 0;
    ::EnumChildWindows(
        hwndParent,
        [](HWND, LPARAM lParam) -> BOOL {
            (*(int*)lParam)++;
            return TRUE;
        },
        (LPARAM)&n);
    return n;
}

// The top-level windows of this thread, to compare before and after a series
// of steps that must leave no window behind.
inline int CountThreadWindows()
{
    int n = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND, LPARAM lParam) -> BOOL {
            (*(int*)lParam)++;
            return TRUE;
        },
        (LPARAM)&n);
    return n;
}

// The visible tooltip window of this thread, NULL when none shows.
inline HWND VisibleToolTipOfThread()
{
    HWND hwndTip = NULL;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            char szClass[64] = {0};
            ::GetClassNameA(hwnd, szClass, 63);
            if (lstrcmpiA(szClass, "tooltips_class32") == 0 && ::IsWindowVisible(hwnd)) {
                *(HWND*)lParam = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&hwndTip);
    return hwndTip;
}

// Turns a hang of a nested message loop (a modal loop that should have
// ended) into a failure: posts WM_QUIT to the creating thread when dwLimitMs
// passes before the object is destroyed, so a loop that obeys WM_QUIT
// returns. The destructor removes a WM_QUIT left in the queue.
class QuitOnHang
{
public:
    explicit QuitOnHang(DWORD dwLimitMs) : m_dwLimitMs(dwLimitMs), m_dwThreadId(::GetCurrentThreadId())
    {
        m_hDone = ::CreateEventA(NULL, TRUE, FALSE, NULL);
        m_hThread = ::CreateThread(NULL, 0, Watch, this, 0, NULL);
    }
    ~QuitOnHang()
    {
        ::SetEvent(m_hDone);
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        ::CloseHandle(m_hDone);
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
    }
    QuitOnHang(const QuitOnHang&) = delete;
    QuitOnHang& operator=(const QuitOnHang&) = delete;
    bool Fired() const { return m_bFired != 0; }

private:
    static DWORD WINAPI Watch(LPVOID pParam)
    {
        QuitOnHang* pThis = static_cast<QuitOnHang*>(pParam);
        if (::WaitForSingleObject(pThis->m_hDone, pThis->m_dwLimitMs) == WAIT_TIMEOUT)
        {
            ::InterlockedExchange(&pThis->m_bFired, 1);
            ::PostThreadMessage(pThis->m_dwThreadId, WM_QUIT, 0, 0);
        }
        return 0;
    }
    DWORD m_dwLimitMs;
    DWORD m_dwThreadId;
    HANDLE m_hDone = NULL;
    HANDLE m_hThread = NULL;
    volatile LONG m_bFired = 0;
};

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
