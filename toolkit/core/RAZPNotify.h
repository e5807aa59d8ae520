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
// The guard and the live mark are the platform layer's (afxnotice.h), so that
// its own notices are guarded the same way and one probe sees them all.
// tools/check-notices.py lists every place that calls a hook, sends a message
// or calls a callback and goes on outside the guard.
#pragma once

#include <afxwin.h>
#include <afxnotice.h>

typedef CLiveMark CRAZPLiveMark;
typedef CNoticeGuard CRAZPSenderGuard;
typedef AFX_NOTICE_PROBE RAZP_NOTICE_PROBE;

inline RAZP_NOTICE_PROBE RAZPSetNoticeProbe(RAZP_NOTICE_PROBE pfnProbe)
{
    return AfxSetNoticeProbe(pfnProbe);
}

inline BOOL RAZPSendNotice(const CRAZPSenderGuard& guard, HWND hwndTo, UINT nMsg, WPARAM wParam, LPARAM lParam,
                           LRESULT* pResult = NULL, const char* pszFile = __builtin_FILE(),
                           int nLine = __builtin_LINE())
{
    return AfxSendNotice(guard, hwndTo, nMsg, wParam, lParam, pResult, pszFile, nLine);
}

inline BOOL RAZPSendNotice(const CRAZPSenderGuard& guard, const CWnd* pWndTo, UINT nMsg, WPARAM wParam,
                           LPARAM lParam, LRESULT* pResult = NULL, const char* pszFile = __builtin_FILE(),
                           int nLine = __builtin_LINE())
{
    return AfxSendNotice(guard, pWndTo, nMsg, wParam, lParam, pResult, pszFile, nLine);
}

// Runs a call whose code may destroy what the guard watches (an overridable
// hook, a command routed through a frame, a call that notifies in turn).
template <class Fn>
BOOL RAZPNotify(const CRAZPSenderGuard& guard, Fn&& fnCall, const char* pszFile = __builtin_FILE(),
                int nLine = __builtin_LINE())
{
    return AfxNotify(guard, fnCall, pszFile, nLine);
}
