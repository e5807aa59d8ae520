// Drives a modal dialog box or property sheet from inside its own modal
// loop: a timer of that loop runs a script once the box is on the screen,
// and a guard timer far above need ends a box whose script hung.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

#include <cstring>
#include <functional>
#include <map>

#include "../support/window_helpers.h"
#include "framework_pump.h"

namespace ribbon_host {

// Pumps as a framework's modal loop does: through the windows'
// pre-translation, so key capture and dialog keys work.
inline void PumpModal(DWORD dwMilliseconds)
{
    orvisk_test::PumpPreTranslated(dwMilliseconds);
}

// Ends a modal box: a property sheet applies its pages first for IDOK.
inline void EndModalBox(HWND hwnd, int nID)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
    if (CPropertySheet* pSheet = DYNAMIC_DOWNCAST(CPropertySheet, pWnd)) {
        if (nID == IDOK)
            ::SendMessage(hwnd, PSM_APPLY, 0, 0);
        pSheet->EndDialog(nID);
    }
    else if (CDialog* pDialog = DYNAMIC_DOWNCAST(CDialog, pWnd))
        pDialog->EndDialog(nID);
    else if (::IsWindow(hwnd))
        ::PostMessage(hwnd, WM_COMMAND, nID, 0);
}

class ModalScript
{
public:
    using Accept = std::function<bool(HWND)>;
    using Script = std::function<void(HWND)>;

    // Runs open() (which starts the modal loop and returns when it ends);
    // script(box) runs from the loop once a visible dialog box of this thread
    // that accept(box) takes is there. True when the script ran.
    static bool Run(std::function<void()> open, Accept accept, Script script, DWORD dwGuardMs = 30000)
    {
        bool bRan = false;
        const UINT_PTR idTimer = ::SetTimer(NULL, 0, 50, OnTimer);
        const UINT_PTR idGuard = ::SetTimer(NULL, 0, dwGuardMs, OnGuard);
        Pending()[idTimer] = Entry{accept, [&bRan, script](HWND hwnd) {
                                       bRan = true;
                                       script(hwnd);
                                   }};
        Guards()[idGuard] = accept;
        open();
        ::KillTimer(NULL, idTimer);
        ::KillTimer(NULL, idGuard);
        Pending().erase(idTimer);
        Guards().erase(idGuard);
        orvisk_test::PumpMessages(60);
        return bRan;
    }

    // A visible dialog box ("#32770") of this thread that accept takes.
    static HWND Find(const Accept& accept)
    {
        struct Search {
            const Accept* pAccept;
            HWND hwnd;
        } search{&accept, NULL};
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hwnd, LPARAM lParam) -> BOOL {
                Search* p = (Search*)lParam;
                char szClass[32] = {};
                ::GetClassNameA(hwnd, szClass, sizeof(szClass));
                if (std::strcmp(szClass, "#32770") == 0 && ::IsWindowVisible(hwnd) &&
                    (!*p->pAccept || (*p->pAccept)(hwnd))) {
                    p->hwnd = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            (LPARAM)&search);
        return search.hwnd;
    }

    // Accepts a box that holds a control with this id.
    static Accept WithControl(int nID)
    {
        return [nID](HWND hwnd) { return ::GetDlgItem(hwnd, nID) != NULL || HasDescendant(hwnd, nID); };
    }

private:
    struct Entry {
        Accept accept;
        Script script;
    };
    static std::map<UINT_PTR, Entry>& Pending()
    {
        static std::map<UINT_PTR, Entry> s_pending;
        return s_pending;
    }
    static std::map<UINT_PTR, Accept>& Guards()
    {
        static std::map<UINT_PTR, Accept> s_guards;
        return s_guards;
    }
    static bool HasDescendant(HWND hwnd, int nID)
    {
        struct Search {
            int nID;
            bool bFound;
        } search{nID, false};
        ::EnumChildWindows(
            hwnd,
            [](HWND child, LPARAM lParam) -> BOOL {
                Search* p = (Search*)lParam;
                if (::GetDlgCtrlID(child) == p->nID)
                    p->bFound = true;
                return !p->bFound;
            },
            (LPARAM)&search);
        return search.bFound;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
    {
        auto it = Pending().find(idEvent);
        if (it == Pending().end() || !it->second.script)
            return;
        HWND hwnd = Find(it->second.accept);
        if (hwnd == NULL)
            return;
        ::KillTimer(NULL, idEvent);
        Script script = it->second.script;
        it->second.script = nullptr;
        ::SetForegroundWindow(hwnd);
        orvisk_test::PumpMessages(60);
        script(hwnd);
    }
    static void CALLBACK OnGuard(HWND, UINT, UINT_PTR idEvent, DWORD)
    {
        ::KillTimer(NULL, idEvent);
        auto it = Guards().find(idEvent);
        if (it == Guards().end())
            return;
        HWND hwnd = Find(it->second);
        if (hwnd != NULL)
            EndModalBox(hwnd, IDCANCEL);
    }
};

}  // namespace ribbon_host
