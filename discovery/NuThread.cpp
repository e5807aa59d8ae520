/*
 * Runs a worker thread that its owner can command and stop. SendCommand stores a command, sets the
 * stop event and blocks; the worker's PollCommand takes the command and sets the acknowledge
 * event, which lets the sender go on. The worker therefore has to keep calling PollCommand until
 * it ends. WaitForExit and JoinThread take the thread handle out of m_hThread before waiting, so
 * that two callers do not close it twice.
 */
#include "NuThread.h"

#ifndef STACK_SIZE_PARAM_IS_A_RESERVATION
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x10000
#endif

CNuThread::CNuThread()
    : m_hStopEvent(CreateEventA(NULL, TRUE, FALSE, NULL)),
      m_hAckEvent(CreateEventA(NULL, FALSE, FALSE, NULL)),
      m_nCommand(0),
      m_nResult(0),
      m_nStackSize(0x40000),
      m_hThread(NULL)
{
    InitializeCriticalSection(&m_csCommand);
    InitializeCriticalSection(&m_csSpare);
}

CNuThread::~CNuThread()
{
    // A derived destructor has already stopped its body; should a thread
    // still be running, its object is not freed under it.
    JoinThread();
    DeleteCriticalSection(&m_csSpare);
    DeleteCriticalSection(&m_csCommand);
    if (m_hAckEvent) {
        CloseHandle(m_hAckEvent);
        m_hAckEvent = NULL;
    }
    if (m_hStopEvent) {
        CloseHandle(m_hStopEvent);
        m_hStopEvent = NULL;
    }
}

BOOL CNuThread::Start()
{
    BOOL ok = FALSE;
    EnterCriticalSection(&m_csCommand);
    if (m_hThread) {
        ok = TRUE;
    } else if (m_hStopEvent && m_hAckEvent) {
        // A command left from an earlier run must not stop the new one.
        ResetEvent(m_hStopEvent);
        ResetEvent(m_hAckEvent);
        DWORD id = 0;
        // With this flag m_nStackSize (0x40000, 256 KB) is the reserved stack size rather than the
        // part committed at the start.
        HANDLE h = CreateThread(NULL, m_nStackSize, &CNuThread::ThreadProc, this,
                                STACK_SIZE_PARAM_IS_A_RESERVATION, &id);
        if (h) {
            InterlockedExchangePointer((PVOID volatile*)&m_hThread, h);
            ok = TRUE;
        }
    }
    LeaveCriticalSection(&m_csCommand);
    return ok;
}

DWORD WINAPI CNuThread::ThreadProc(LPVOID param)
{
    CNuThread* self = static_cast<CNuThread*>(param);
    return self->ThreadMain();
}

// The lock is held through the wait, so commands go out one at a time. The worker must not call
// this itself: it would wait for its own acknowledgement.
int CNuThread::SendCommand(int command)
{
    int result = (int)E_FAIL;
    EnterCriticalSection(&m_csCommand);
    HANDLE h = m_hThread;
    if (h && m_hStopEvent && m_hAckEvent && WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
        // The command has to be in place before the event is set, since the worker reads it as
        // soon as it sees the signal.
        InterlockedExchange(&m_nCommand, command);
        SetEvent(m_hStopEvent);
        // The wait also ends when the worker ends without acknowledging.
        HANDLE waits[2] = { m_hAckEvent, h };
        DWORD w = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        // If both handles are signalled the lower index is reported, so a worker that acknowledges
        // and then ends at once still counts as answered.
        if (w == WAIT_OBJECT_0) {
            result = (int)InterlockedCompareExchange(&m_nResult, 0, 0);
        } else {
            // Take back the command nobody will read.
            ResetEvent(m_hStopEvent);
        }
    }
    LeaveCriticalSection(&m_csCommand);
    return result;
}

int CNuThread::PollCommand()
{
    if (m_hStopEvent && WaitForSingleObject(m_hStopEvent, 0) == WAIT_OBJECT_0) {
        int command = (int)InterlockedCompareExchange(&m_nCommand, 0, 0);
        InterlockedExchange(&m_nResult, 0);
        // Reset before acknowledging: once released, the sender may signal the next command, and a
        // later reset would wipe that out.
        ResetEvent(m_hStopEvent);
        SetEvent(m_hAckEvent);
        return command;
    }
    return 0;
}

BOOL CNuThread::WaitForExit()
{
    HANDLE h = (HANDLE)InterlockedExchangePointer((PVOID volatile*)&m_hThread, NULL);
    if (!h)
        return TRUE;
    if (WaitForSingleObject(h, 10000) == WAIT_OBJECT_0) {
        CloseHandle(h);
        return TRUE;
    }
    // Still running: keep the handle so that nobody frees what it uses.
    InterlockedExchangePointer((PVOID volatile*)&m_hThread, h);
    return FALSE;
}

BOOL CNuThread::StopThread()
{
    if (!m_hThread)
        return TRUE;
    SendCommand(CMD_STOP);
    return WaitForExit();
}

void CNuThread::JoinThread()
{
    HANDLE h = (HANDLE)InterlockedExchangePointer((PVOID volatile*)&m_hThread, NULL);
    if (h) {
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }
}
