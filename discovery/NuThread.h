// Worker thread with a stop handshake: the owner writes a command word, sets
// the stop event and blocks until the worker acknowledges it.
#pragma once

#include <winsock2.h>
#include <windows.h>

class CNuThread
{
public:
    enum { CMD_STOP = 1 };

    CNuThread();
    virtual ~CNuThread();

    // Creates the thread unless one exists. TRUE when a thread is running
    // afterwards; FALSE when the events or the thread could not be created.
    BOOL Start();

    // Hands a command to the running worker and waits for its answer.
    // E_FAIL when there is no thread, it has ended, or it ends before it
    // acknowledges.
    int SendCommand(int command);

    // Waits at most 10,000 ms for the thread to end and then closes its
    // handle. TRUE when no thread is left. A thread still running keeps its
    // handle (its object must not be freed yet) and FALSE is returned.
    BOOL WaitForExit();

    // SendCommand(CMD_STOP) and WaitForExit; TRUE when no thread is left.
    BOOL StopThread();

    // TRUE while a thread has been created and not yet waited for.
    BOOL HasThread() const { return m_hThread != NULL; }

protected:
    // The thread body; its result becomes the thread's exit code.
    virtual DWORD ThreadMain() = 0;

    // Worker side, once per turn: the command taken (after acknowledging
    // it), or 0 when none is waiting.
    int PollCommand();

    // Waits until the thread has ended, however long that takes; used by the
    // destructors of derived classes before their members go away.
    void JoinThread();

private:
    static DWORD WINAPI ThreadProc(LPVOID param);

    CNuThread(const CNuThread&) = delete;
    CNuThread& operator=(const CNuThread&) = delete;

    HANDLE m_hStopEvent;
    HANDLE m_hAckEvent;
    volatile LONG m_nCommand;
    volatile LONG m_nResult;
    DWORD m_nStackSize;
    HANDLE volatile m_hThread;
    CRITICAL_SECTION m_csCommand;
    CRITICAL_SECTION m_csSpare;
};
