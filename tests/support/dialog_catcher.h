// Test helper: answers the dialog boxes (message boxes included) that this
// thread opens while a catcher lives, and records what they said.
#pragma once
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace orvisk_test {

// A WH_CALLWNDPROCRET hook of the creating thread watches each dialog box
// ("#32770") finish WM_INITDIALOG. When the box has the given title (NULL:
// any) and owner (NULL: any), the catcher counts it, records its text (the
// longest static control: a message box's message) and answers it: with
// answer(box) when one is set, else by posting WM_COMMAND with nButton.
// The answer is posted, so the box's own modal loop ends it. One catcher at
// a time on a thread; use it on the thread that opens the boxes.
class DialogCatcher
{
public:
    explicit DialogCatcher(const char* title, int nButton = IDOK, HWND owner = NULL)
        : m_title(title ? title : ""), m_bAnyTitle(title == NULL), m_owner(owner), m_nButton(nButton)
    {
        Current() = this;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, HookProc, NULL, ::GetCurrentThreadId());
    }
    ~DialogCatcher()
    {
        ::UnhookWindowsHookEx(m_hHook);
        Current() = nullptr;
    }
    DialogCatcher(const DialogCatcher&) = delete;
    DialogCatcher& operator=(const DialogCatcher&) = delete;

    // Answers each matching box instead of the button (e.g. selects an entry
    // and posts IDOK).
    std::function<void(HWND)> answer;

    int Seen() const { return int(m_texts.size()); }
    // The text of every matching box, in order.
    const std::vector<std::string>& Texts() const { return m_texts; }
    // The text of the last matching box ("" before the first).
    std::string LastText() const { return m_texts.empty() ? std::string() : m_texts.back(); }

    // The longest text of a static control of a window.
    static std::string LongestStaticText(HWND hwnd)
    {
        std::string best;
        ::EnumChildWindows(hwnd, LongestStatic, (LPARAM)&best);
        return best;
    }

private:
    static DialogCatcher*& Current()
    {
        static thread_local DialogCatcher* pCurrent = nullptr;
        return pCurrent;
    }

    static BOOL CALLBACK LongestStatic(HWND child, LPARAM param)
    {
        char cls[32] = {0}, buf[1024] = {0};
        ::GetClassNameA(child, cls, sizeof cls);
        ::GetWindowTextA(child, buf, sizeof buf);
        std::string* best = reinterpret_cast<std::string*>(param);
        if (lstrcmpiA(cls, "Static") == 0 && strlen(buf) > best->size())
            *best = buf;
        return TRUE;
    }

    bool Matches(HWND hwnd) const
    {
        char cls[32] = {0}, title[256] = {0};
        ::GetClassNameA(hwnd, cls, sizeof cls);
        ::GetWindowTextA(hwnd, title, sizeof title);
        return strcmp(cls, "#32770") == 0 && (m_bAnyTitle || m_title == title) &&
               (m_owner == NULL || ::GetWindow(hwnd, GW_OWNER) == m_owner);
    }

    static LRESULT CALLBACK HookProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        DialogCatcher* self = Current();
        const CWPRETSTRUCT* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (nCode == HC_ACTION && self && ret->message == WM_INITDIALOG && self->Matches(ret->hwnd))
        {
            self->m_texts.push_back(LongestStaticText(ret->hwnd));
            if (self->answer)
                self->answer(ret->hwnd);
            else
                ::PostMessageA(ret->hwnd, WM_COMMAND, self->m_nButton, 0);
        }
        return ::CallNextHookEx(self ? self->m_hHook : NULL, nCode, wParam, lParam);
    }

    std::string m_title;
    bool m_bAnyTitle;
    HWND m_owner;
    int m_nButton;
    HHOOK m_hHook = NULL;
    std::vector<std::string> m_texts;
};

}  // namespace orvisk_test
