// Test helper: answers the system popup menus (TrackPopupMenu) that this
// thread opens while a catcher lives, and records their items.
#pragma once
#include <windows.h>

#include <functional>
#include <map>

namespace orvisk_test {

// A WH_CALLWNDPROC hook of the creating thread sees WM_INITMENUPOPUP reach
// the menu's owner and records the state (MF_GRAYED, MF_CHECKED...) of every
// item by command id. A thread timer then ends the menu (EndMenu) and, when
// choose() names a command, posts it to the owner as WM_COMMAND, as a choice
// in the menu would. One catcher at a time on a thread.
class MenuCatcher
{
public:
    explicit MenuCatcher(std::function<UINT()> chooseCommand = nullptr) : choose(chooseCommand)
    {
        Current() = this;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, HookProc, NULL, ::GetCurrentThreadId());
    }
    ~MenuCatcher()
    {
        ::UnhookWindowsHookEx(m_hHook);
        if (m_nTimer != 0)
            ::KillTimer(NULL, m_nTimer);
        Current() = nullptr;
    }
    MenuCatcher(const MenuCatcher&) = delete;
    MenuCatcher& operator=(const MenuCatcher&) = delete;

    // The command chosen in the next menu (0: none, the menu is dismissed).
    std::function<UINT()> choose;

    int Seen() const { return m_nSeen; }
    bool Has(UINT id) const { return m_states.count(id) != 0; }
    // The state of an item of the last menu (0xFFFFFFFF when it had none).
    UINT State(UINT id) const
    {
        auto it = m_states.find(id);
        return it == m_states.end() ? 0xFFFFFFFF : it->second;
    }
    bool Grayed(UINT id) const { return Has(id) && (State(id) & MF_GRAYED) != 0; }
    bool Checked(UINT id) const { return Has(id) && (State(id) & MF_CHECKED) != 0; }

private:
    static MenuCatcher*& Current()
    {
        static thread_local MenuCatcher* pCurrent = nullptr;
        return pCurrent;
    }

    static LRESULT CALLBACK HookProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        MenuCatcher* self = Current();
        const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
        if (nCode == HC_ACTION && self != nullptr && pMsg->message == WM_INITMENUPOPUP && !HIWORD(pMsg->lParam))
        {
            HMENU hMenu = (HMENU)pMsg->wParam;
            self->m_states.clear();
            for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
            {
                const UINT id = ::GetMenuItemID(hMenu, i);
                if (id != 0 && id != (UINT)-1)
                    self->m_states[id] = ::GetMenuState(hMenu, i, MF_BYPOSITION);
            }
            self->m_hwndOwner = pMsg->hwnd;
            self->m_nSeen++;
            if (self->m_nTimer == 0)
                self->m_nTimer = ::SetTimer(NULL, 0, 60, TimerProc);
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }

    static VOID CALLBACK TimerProc(HWND, UINT, UINT_PTR idTimer, DWORD)
    {
        ::KillTimer(NULL, idTimer);
        MenuCatcher* self = Current();
        if (self == nullptr)
            return;
        self->m_nTimer = 0;
        ::EndMenu();
        const UINT nCmd = self->choose ? self->choose() : 0;
        if (nCmd != 0 && ::IsWindow(self->m_hwndOwner))
            ::PostMessageA(self->m_hwndOwner, WM_COMMAND, nCmd, 0);
    }

    HHOOK m_hHook = NULL;
    UINT_PTR m_nTimer = 0;
    HWND m_hwndOwner = NULL;
    int m_nSeen = 0;
    std::map<UINT, UINT> m_states;
};

}  // namespace orvisk_test
