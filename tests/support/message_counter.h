// Counts the messages this thread's windows get while a MessageCounter
// lives: sent ones (WH_CALLWNDPROC) and the paint messages taken from the
// queue (WH_GETMESSAGE), per window and message.
#pragma once
#include <windows.h>

#include <map>
#include <utility>
#include <vector>

namespace orvisk_test {

class MessageCounter
{
public:
    MessageCounter()
    {
        Current() = this;
        m_hSent = ::SetWindowsHookEx(WH_CALLWNDPROC, OnSent, NULL, ::GetCurrentThreadId());
        m_hQueued = ::SetWindowsHookEx(WH_GETMESSAGE, OnQueued, NULL, ::GetCurrentThreadId());
    }
    ~MessageCounter()
    {
        if (m_hQueued != NULL)
            ::UnhookWindowsHookEx(m_hQueued);
        if (m_hSent != NULL)
            ::UnhookWindowsHookEx(m_hSent);
        Current() = NULL;
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;

    bool Installed() const { return m_hSent != NULL && m_hQueued != NULL; }
    int Count(HWND hwnd, UINT message) const
    {
        auto it = m_counts.find(std::make_pair(hwnd, message));
        return it == m_counts.end() ? 0 : it->second;
    }
    // The messages of one window in the order they came.
    std::vector<UINT> Sequence(HWND hwnd) const
    {
        std::vector<UINT> sequence;
        for (const auto& entry : m_order)
            if (entry.first == hwnd)
                sequence.push_back(entry.second);
        return sequence;
    }
    void Reset()
    {
        m_counts.clear();
        m_order.clear();
    }

private:
    static MessageCounter*& Current()
    {
        static MessageCounter* s_pCurrent = NULL;
        return s_pCurrent;
    }
    void Add(HWND hwnd, UINT message)
    {
        m_counts[std::make_pair(hwnd, message)]++;
        m_order.push_back(std::make_pair(hwnd, message));
    }
    static LRESULT CALLBACK OnSent(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = (const CWPSTRUCT*)lParam;
        if (nCode >= 0 && Current() != NULL)
            Current()->Add(p->hwnd, p->message);
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    // WM_PAINT is not sent: it is taken from the queue and dispatched.
    static LRESULT CALLBACK OnQueued(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const MSG* p = (const MSG*)lParam;
        if (nCode >= 0 && wParam == PM_REMOVE && p->message == WM_PAINT && Current() != NULL)
            Current()->Add(p->hwnd, p->message);
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }

    HHOOK m_hSent = NULL;
    HHOOK m_hQueued = NULL;
    std::map<std::pair<HWND, UINT>, int> m_counts;
    std::vector<std::pair<HWND, UINT>> m_order;
};

}  // namespace orvisk_test
