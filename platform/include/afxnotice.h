// The one way this layer and the toolkit on it send a notice or a command,
// or call an overridable hook, and then go on: the handler may destroy the
// sender (or rebuild what holds it), and the caller learns whether what it
// works on still exists.
//
//     CNoticeGuard guard(this);                     // a window: watched by its handle
//     guard.Watch(pButton->LiveMark());             // an element that is not a window
//     if (!AfxSendNotice(guard, hwndOwner, WM_COMMAND, wParam, lParam))
//         return;                                   // gone: touch nothing of it
//
//     if (!AfxNotify(guard, [&] { bShow = pFrame->OnShowingHook(pMenu); }))
//         return FALSE;
//
// A window lives while its handle is a window that the same object still
// holds (a deleted object's handle is destroyed first; a reused handle belongs
// to another object). An object that is not a window carries a CLiveMark,
// which its owner clears when it takes the object out of use and which its
// destructor clears when it is deleted.
#pragma once

#include "afxwin.h"
#include "afxlivemark.h"

// Watches up to four windows and four marks across a notice; Lived() is TRUE
// while every one of them is still there.
class CNoticeGuard
{
public:
    CNoticeGuard() = default;
    explicit CNoticeGuard(const CWnd* pWnd) { Watch(pWnd); }
    CNoticeGuard(const CWnd* pWnd, const CLiveMark& mark) { Watch(pWnd).Watch(mark); }
    explicit CNoticeGuard(const CLiveMark& mark) { Watch(mark); }
    ~CNoticeGuard();
    CNoticeGuard(const CNoticeGuard&) = delete;
    CNoticeGuard& operator=(const CNoticeGuard&) = delete;

    // A window without a handle is not watched (nothing can destroy it).
    CNoticeGuard& Watch(const CWnd* pWnd);
    CNoticeGuard& Watch(const CLiveMark& mark);

    BOOL Lived() const;
    // The first watched window while it lives (for the notice probe's report).
    const CWnd* GetSenderWnd() const;

private:
    static const int kMaxWatched = 4;
    struct WatchedWnd
    {
        const CWnd* pWnd;
        HWND hWnd;
    };
    WatchedWnd m_windows[kMaxWatched] = {};
    int m_nWindows = 0;
    CLiveMark::Watch m_marks[kMaxWatched];
    int m_nMarks = 0;
    BOOL m_bOverflow = FALSE;  // more watched than room: read as gone
};

// Called, when set, at every point where the toolkit has just notified and
// is about to go on, with the source place of the point. A test installs it
// to act there as a handler could (destroy the sender, rebuild its holder).
typedef void (*AFX_NOTICE_PROBE)(const char* pszFile, int nLine, const CNoticeGuard& guard);
AFX_NOTICE_PROBE AfxSetNoticeProbe(AFX_NOTICE_PROBE pfnProbe);
void AfxProbeNotice(const CNoticeGuard& guard, const char* pszFile, int nLine);

// Sends nMsg to hwndTo (nothing when it is not a window); the handler's
// result goes to *pResult. TRUE when everything the guard watches lived.
BOOL AfxSendNotice(const CNoticeGuard& guard, HWND hwndTo, UINT nMsg, WPARAM wParam, LPARAM lParam,
                    LRESULT* pResult = NULL, const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());
BOOL AfxSendNotice(const CNoticeGuard& guard, const CWnd* pWndTo, UINT nMsg, WPARAM wParam, LPARAM lParam,
                    LRESULT* pResult = NULL, const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());

// Runs a call whose code may destroy what the guard watches (an overridable
// hook, a command routed through a frame, a call that notifies in turn).
template <class Fn>
BOOL AfxNotify(const CNoticeGuard& guard, Fn&& fnCall, const char* pszFile = __builtin_FILE(),
                int nLine = __builtin_LINE())
{
    fnCall();
    AfxProbeNotice(guard, pszFile, nLine);
    return guard.Lived();
}

// Watches the one window a message or command is being dispatched to across
// its handler (an OnClose that destroys its own window is ordinary): two
// words, no allocation, no probe. Dispatch runs for every message; its
// handlers' own notices are the points a probe acts at. Also used for a hook
// run inside a system control's own notice (owner-draw, MDI activation),
// whose sender goes on after it whatever a handler does: not a point.
class CDispatchGuard
{
public:
    explicit CDispatchGuard(const CWnd* pWnd) : m_pWnd(pWnd), m_hWnd(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL) {}
    CDispatchGuard(const CDispatchGuard&) = delete;
    CDispatchGuard& operator=(const CDispatchGuard&) = delete;

    // A window without a handle (or no window) is not watched.
    BOOL Lived() const
    {
        return m_hWnd == NULL || (::IsWindow(m_hWnd) && CWnd::FromHandlePermanent(m_hWnd) == m_pWnd);
    }

private:
    const CWnd* m_pWnd;
    HWND m_hWnd;
};

// Runs a handler through the dispatch guard; TRUE when the window lived.
template <class Fn>
BOOL AfxNotify(const CDispatchGuard& guard, Fn&& fnCall)
{
    fnCall();
    return guard.Lived();
}
