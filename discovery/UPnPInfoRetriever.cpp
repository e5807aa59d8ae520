#include "UPnPInfoRetriever.h"

#include "DeviceDescription.h"

#include <mmsystem.h>

CUPnPInfoRetriever::CUPnPInfoRetriever(DWORD endOfSearchMs)
    : m_hNotifyWnd(NULL), m_nSearchTimeMs(endOfSearchMs)
{
    InitializeCriticalSection(&m_csQueue);
}

CUPnPInfoRetriever::~CUPnPInfoRetriever()
{
    // The body uses the queue and its lock: it must be gone first.
    if (!StopThread())
        JoinThread();
    ClearQueue();
    DeleteCriticalSection(&m_csQueue);
}

void CUPnPInfoRetriever::QueueSearchReply(char* text)
{
    if (!text)
        return;
    EnterCriticalSection(&m_csQueue);
    m_queue.push_back(text);
    LeaveCriticalSection(&m_csQueue);
}

void CUPnPInfoRetriever::ClearQueue()
{
    EnterCriticalSection(&m_csQueue);
    for (char* text : m_queue)
        delete[] text;
    m_queue.clear();
    LeaveCriticalSection(&m_csQueue);
}

void CUPnPInfoRetriever::HandleSearchReply(char* text)
{
    if (!text)
        return;
    RetrieveDeviceDescription(text, m_hNotifyWnd);
    delete[] text;
}

void CUPnPInfoRetriever::PostEnd()
{
    if (m_hNotifyWnd)
        PostMessageA(m_hNotifyWnd, WM_DEVICE_FOUND, 0, 0);
}

DWORD CUPnPInfoRetriever::ThreadMain()
{
    const DWORD t0 = timeGetTime();
    // The end of the search is posted once per run: when the limit has
    // passed, or on the way out when it was stopped before that.
    bool endPosted = false;
    for (;;) {
        if (PollCommand() == CMD_STOP)
            break;
        char* text = NULL;
        EnterCriticalSection(&m_csQueue);
        if (!m_queue.empty()) {
            text = m_queue.front();
            m_queue.pop_front();
        }
        LeaveCriticalSection(&m_csQueue);
        if (text) {
            HandleSearchReply(text);
        } else if (!endPosted && (DWORD)(timeGetTime() - t0) > m_nSearchTimeMs) {
            PostEnd();
            endPosted = true;
        }
        Sleep(1);
    }
    if (!endPosted)
        PostEnd();
    ClearQueue();
    return 0;
}
