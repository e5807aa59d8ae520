// Helpers shared by the tests of the edit, list, picker and dialog controls.
#pragma once
#include <afxwin.h>
#include <functional>
#include <string>
#include <vector>

#include "input_helpers.h"
#include "screenshot.h"
#include "window_helpers.h"

namespace controls2_test {

using orvisk_test::Activate;
using orvisk_test::PumpMessages;

inline LPARAM PointParam(int x, int y)
{
    return MAKELPARAM((WORD)(short)x, (WORD)(short)y);
}

// Presses (TRUE) or releases (FALSE) a key in the system's key state.
inline void PressKey(WORD vk, BOOL bDown)
{
    orvisk_test::SendKey(vk, bDown != FALSE);
    PumpMessages(30);
}

// Holds the modifier keys for its lifetime.
class CHoldKeys
{
public:
    explicit CHoldKeys(std::vector<WORD> keys) : m_keys(std::move(keys))
    {
        for (WORD vk : m_keys)
            PressKey(vk, TRUE);
    }
    ~CHoldKeys()
    {
        for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it)
            PressKey(*it, FALSE);
    }

private:
    std::vector<WORD> m_keys;
};

// A plain visible top-level window that hosts controls and records the
// WM_COMMAND notifications it receives.
class CHostWnd : public CWnd
{
public:
    struct Command { int id; int code; HWND hwnd; };
    std::vector<Command> commands;
    std::vector<UINT> otherMessages;  // messages of interest other than WM_COMMAND

    BOOL CreateHost(int x, int y, int cx, int cy, LPCTSTR title = _T("Host"))
    {
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                          (HBRUSH)(COLOR_BTNFACE + 1));
        return CreateEx(0, cls, title, WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN,
                        x, y, cx, cy, NULL, NULL);
    }

    int CountCommands(int id, int code) const
    {
        int n = 0;
        for (const Command& c : commands)
            if (c.id == id && c.code == code)
                n++;
        return n;
    }

    int CountOther(UINT message) const
    {
        int n = 0;
        for (UINT m : otherMessages)
            if (m == message)
                n++;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back({ (int)LOWORD(wParam), (int)HIWORD(wParam), (HWND)lParam });
        else if (message == WM_CUT || message == WM_USER)
            otherMessages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Finds a visible top-level dialog window of this thread with the given
// caption (any dialog when NULL), other than hwndExclude.
inline HWND FindThreadDialog(LPCTSTR lpszCaption, HWND hwndExclude = NULL)
{
    struct Search { LPCTSTR caption; HWND exclude; HWND found; } search = { lpszCaption, hwndExclude, NULL };
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND hwnd, LPARAM lParam) -> BOOL {
        Search* s = (Search*)lParam;
        char cls[64];
        ::GetClassName(hwnd, cls, sizeof(cls));
        if (hwnd == s->exclude || !::IsWindowVisible(hwnd) || strcmp(cls, "#32770") != 0)
            return TRUE;
        if (s->caption != NULL)
        {
            char text[256];
            ::GetWindowText(hwnd, text, sizeof(text));
            if (strcmp(text, s->caption) != 0)
                return TRUE;
        }
        s->found = hwnd;
        return FALSE;
    }, (LPARAM)&search);
    return search.found;
}

// Runs an action repeatedly from a thread timer while a modal loop runs,
// until the action returns true (or the time limit passes).
class CModalDriver
{
public:
    explicit CModalDriver(std::function<bool()> step, UINT nElapse = 100, DWORD dwLimit = 60000)
        : m_step(std::move(step)), m_dwStart(::GetTickCount()), m_dwLimit(dwLimit)
    {
        s_pCurrent = this;
        m_nTimer = ::SetTimer(NULL, 0, nElapse, TimerProc);
    }
    ~CModalDriver()
    {
        ::KillTimer(NULL, m_nTimer);
        s_pCurrent = NULL;
    }
    bool Done() const { return m_bDone; }
    bool TimedOut() const { return m_bTimedOut; }

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalDriver* p = s_pCurrent;
        if (p == NULL || p->m_bDone || p->m_bBusy)
            return;
        if (::GetTickCount() - p->m_dwStart > p->m_dwLimit)
        {
            p->m_bTimedOut = true;
            p->m_bDone = true;
            // Close whatever modal dialog is up so the test can end.
            HWND hdlg = FindThreadDialog(NULL);
            if (hdlg != NULL)
                ::PostMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        p->m_bBusy = true;
        if (p->m_step())
            p->m_bDone = true;
        p->m_bBusy = false;
    }

    std::function<bool()> m_step;
    DWORD m_dwStart;
    DWORD m_dwLimit;
    UINT_PTR m_nTimer = 0;
    bool m_bDone = false;
    bool m_bTimedOut = false;
    bool m_bBusy = false;
    static inline CModalDriver* s_pCurrent = NULL;
};

}  // namespace controls2_test
