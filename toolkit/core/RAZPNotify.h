// The one way the toolkit sends a notice or a command, or calls an overridable
// hook, and then goes on: the handler may destroy the sender (or rebuild what
// holds it), and the caller learns whether what it works on still exists.
//
//     CRAZPSenderGuard guard(this);                 // a window: watched by its handle
//     guard.Watch(pButton->LiveMark());             // an element that is not a window
//     if (!RAZPSendNotice(guard, hwndOwner, WM_COMMAND, wParam, lParam))
//         return;                                   // gone: touch nothing of it
//
//     if (!RAZPNotify(guard, [&] { bShow = pFrame->OnShowingHook(pMenu); }))
//         return FALSE;
//
// A window lives while its handle is a window that the same object still
// holds (a deleted object's handle is destroyed first; a reused handle belongs
// to another object). An object that is not a window carries a CRAZPLiveMark,
// which its owner clears when it takes the object out of use and which its
// destructor clears when it is deleted.
#pragma once

#include <afxwin.h>

class CRAZPSenderGuard;

// Held as a member by objects that are not windows (toolbar buttons, ribbon
// elements, tab records, appointments, links between controls). It costs no
// allocation: the guards watching it are linked to it while they live.
class CRAZPLiveMark
{
public:
    CRAZPLiveMark() = default;
    // A copy is another object, which nothing watches yet.
    CRAZPLiveMark(const CRAZPLiveMark&) {}
    CRAZPLiveMark& operator=(const CRAZPLiveMark&) { return *this; }
    ~CRAZPLiveMark() { Clear(); }

    // Every guard watching the object now reads it as gone (the object left
    // its owner, or is about to be deleted).
    void Clear();

private:
    friend class CRAZPSenderGuard;
    struct Watch
    {
        const CRAZPLiveMark* pMark = nullptr;  // null once the mark was cleared
        Watch* pPrev = nullptr;
        Watch* pNext = nullptr;
    };
    void Link(Watch& watch) const;
    static void Unlink(Watch& watch);

    mutable Watch* m_pFirstWatch = nullptr;
};

// Watches up to four windows and four marks across a notice; Lived() is TRUE
// while every one of them is still there.
class CRAZPSenderGuard
{
public:
    CRAZPSenderGuard() = default;
    explicit CRAZPSenderGuard(const CWnd* pWnd) { Watch(pWnd); }
    CRAZPSenderGuard(const CWnd* pWnd, const CRAZPLiveMark& mark) { Watch(pWnd).Watch(mark); }
    explicit CRAZPSenderGuard(const CRAZPLiveMark& mark) { Watch(mark); }
    ~CRAZPSenderGuard();
    CRAZPSenderGuard(const CRAZPSenderGuard&) = delete;
    CRAZPSenderGuard& operator=(const CRAZPSenderGuard&) = delete;

    // A window without a handle is not watched (nothing can destroy it).
    CRAZPSenderGuard& Watch(const CWnd* pWnd);
    CRAZPSenderGuard& Watch(const CRAZPLiveMark& mark);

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
    CRAZPLiveMark::Watch m_marks[kMaxWatched];
    int m_nMarks = 0;
    BOOL m_bOverflow = FALSE;  // more watched than room: read as gone
};

// Called, when set, at every point where the toolkit has just notified and
// is about to go on, with the source place of the point. A test installs it
// to act there as a handler could (destroy the sender, rebuild its holder).
typedef void (*RAZP_NOTICE_PROBE)(const char* pszFile, int nLine, const CRAZPSenderGuard& guard);
RAZP_NOTICE_PROBE RAZPSetNoticeProbe(RAZP_NOTICE_PROBE pfnProbe);
void RAZPProbeNotice(const CRAZPSenderGuard& guard, const char* pszFile, int nLine);

// Sends nMsg to hwndTo (nothing when it is not a window); the handler's
// result goes to *pResult. TRUE when everything the guard watches lived.
BOOL RAZPSendNotice(const CRAZPSenderGuard& guard, HWND hwndTo, UINT nMsg, WPARAM wParam, LPARAM lParam,
                    LRESULT* pResult = NULL, const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());
BOOL RAZPSendNotice(const CRAZPSenderGuard& guard, const CWnd* pWndTo, UINT nMsg, WPARAM wParam, LPARAM lParam,
                    LRESULT* pResult = NULL, const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());

// Runs a call whose code may destroy what the guard watches (an overridable
// hook, a command routed through a frame, a call that notifies in turn).
template <class Fn>
BOOL RAZPNotify(const CRAZPSenderGuard& guard, Fn&& fnCall, const char* pszFile = __builtin_FILE(),
                int nLine = __builtin_LINE())
{
    fnCall();
    RAZPProbeNotice(guard, pszFile, nLine);
    return guard.Lived();
}
