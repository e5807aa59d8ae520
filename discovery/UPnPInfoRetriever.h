// The end-of-search worker. It also serves a queue of search-reply texts
// whose device descriptions it would fetch; nothing feeds that queue.
#pragma once

#include "NuThread.h"
#include "DeviceInfo.h"

#include <deque>

class CUPnPInfoRetriever : public CNuThread
{
public:
    enum { DEFAULT_SEARCH_TIME_MS = 30000 };

    // endOfSearchMs: time from the start of the thread after which the end
    // of the search is posted (WM_DEVICE_FOUND with wParam 0). It is posted
    // once per run of the thread: at that time, or when the thread is
    // stopped before it.
    explicit CUPnPInfoRetriever(DWORD endOfSearchMs = DEFAULT_SEARCH_TIME_MS);
    ~CUPnPInfoRetriever() override;

    void SetNotifyWindow(HWND hWnd) { m_hNotifyWnd = hWnd; }
    HWND GetNotifyWindow() const { return m_hNotifyWnd; }
    DWORD GetSearchTime() const { return m_nSearchTimeMs; }

    // Takes ownership of a NUL-terminated text allocated with new[].
    void QueueSearchReply(char* text);

    // Fetches the device description named by a search reply and posts it
    // to the notify window. Frees text with delete[].
    void HandleSearchReply(char* text);

protected:
    DWORD ThreadMain() override;

private:
    void ClearQueue();
    void PostEnd();

    CRITICAL_SECTION m_csQueue;
    std::deque<char*> m_queue;
    HWND m_hNotifyWnd;
    DWORD m_nSearchTimeMs;
};
