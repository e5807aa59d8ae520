// Synchronisation objects.
#pragma once

#ifndef _AFX_MT_H_
#define _AFX_MT_H_

#include "afx.h"

// Gives the Win32 waitable objects one Lock/Unlock interface and adds a scoped lock that works on
// any of them. The base owns m_hObject, which derived constructors fill, waits on it in Lock and
// closes it on destruction; it is NULL until creation succeeds. The critical section has no
// handle, so it overrides Lock and Unlock with its own calls. CSingleLock takes a pointer to one
// of these objects, remembers whether it acquired it, and releases it on destruction, so the
// object must outlive the lock.
class CSyncObject : public CObject
{
    DECLARE_DYNAMIC(CSyncObject)
public:
    explicit CSyncObject(LPCTSTR pstrName) { (void)pstrName; m_hObject = NULL; }
    virtual ~CSyncObject() { if (m_hObject != NULL) ::CloseHandle(m_hObject); }

    operator HANDLE() const { return m_hObject; }
    HANDLE m_hObject;

    virtual BOOL Lock(DWORD dwTimeout = INFINITE)
    {
        DWORD dwRet = ::WaitForSingleObject(m_hObject, dwTimeout);
        // An abandoned mutex still counts as acquired: the wait gave it to this thread after its
        // last owner ended without releasing it, so it must be unlocked as usual.
        return dwRet == WAIT_OBJECT_0 || dwRet == WAIT_ABANDONED;
    }
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG, LPLONG = NULL) { return TRUE; }
};

class CCriticalSection : public CSyncObject
{
    DECLARE_DYNAMIC(CCriticalSection)
public:
    CCriticalSection() : CSyncObject(NULL) { ::InitializeCriticalSection(&m_sect); }
    virtual ~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

    operator CRITICAL_SECTION*() { return &m_sect; }
    CRITICAL_SECTION m_sect;

    BOOL Lock() { ::EnterCriticalSection(&m_sect); return TRUE; }
    // The timeout is ignored: entering a critical section blocks until it is free, so even Lock(0)
    // can wait.
    virtual BOOL Lock(DWORD) { return Lock(); }
    virtual BOOL Unlock() { ::LeaveCriticalSection(&m_sect); return TRUE; }
};

class CEvent : public CSyncObject
{
    DECLARE_DYNAMIC(CEvent)
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = NULL,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = NULL)
        : CSyncObject(lpszName)
    {
        // The Win32 call takes the reset mode before the initial state, the reverse of this
        // constructor; bInitiallyOwn means that the event starts signalled.
        m_hObject = ::CreateEventA(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
        if (m_hObject == NULL)
            AfxThrowResourceException();
    }

    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL PulseEvent() { return ::PulseEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    // Leaves the event as it is. TRUE lets CSingleLock drop its acquired flag.
    virtual BOOL Unlock() { return TRUE; }
};

class CMutex : public CSyncObject
{
    DECLARE_DYNAMIC(CMutex)
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = NULL, LPSECURITY_ATTRIBUTES lpsaAttribute = NULL)
        : CSyncObject(lpszName)
    {
        m_hObject = ::CreateMutexA(lpsaAttribute, bInitiallyOwn, lpszName);
        if (m_hObject == NULL)
            AfxThrowResourceException();
    }
    // Fails when the calling thread does not own the mutex; a thread that locked it twice must
    // unlock it twice.
    virtual BOOL Unlock() { return ::ReleaseMutex(m_hObject); }
};

class CSemaphore : public CSyncObject
{
    DECLARE_DYNAMIC(CSemaphore)
public:
    explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = NULL,
                        LPSECURITY_ATTRIBUTES lpsaAttributes = NULL)
        : CSyncObject(pstrName)
    {
        m_hObject = ::CreateSemaphoreA(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
        if (m_hObject == NULL)
            AfxThrowResourceException();
    }
    virtual BOOL Unlock() { return Unlock(1, NULL); }
    // A release that would take the count above the maximum fails and adds nothing: with a count
    // of 1 and a maximum of 1, Unlock(1) returns FALSE.
    virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL) { return ::ReleaseSemaphore(m_hObject, lCount, lpPrevCount); }
};

class CSingleLock
{
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE)
        : m_pObject(pObject), m_hObject(pObject != NULL ? pObject->m_hObject : NULL), m_bAcquired(FALSE)
    {
        // The initializers run before this check, which is why they test pObject for NULL
        // themselves.
        ENSURE(pObject != NULL);
        if (bInitialLock)
            Lock();
    }
    ~CSingleLock() { Unlock(); }

    BOOL Lock(DWORD dwTimeOut = INFINITE)
    {
        m_bAcquired = m_pObject->Lock(dwTimeOut);
        return m_bAcquired;
    }
    BOOL Unlock()
    {
        if (m_bAcquired)
            m_bAcquired = !m_pObject->Unlock();
        return !m_bAcquired;
    }
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL)
    {
        if (m_bAcquired)
            m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
        return !m_bAcquired;
    }
    BOOL IsLocked() { return m_bAcquired; }

protected:
    CSyncObject* m_pObject;  // kept: the object the lock was made on, which its maker keeps while the lock lives
    HANDLE m_hObject;
    BOOL m_bAcquired;

private:
    CSingleLock(const CSingleLock&) = delete;
    void operator=(const CSingleLock&) = delete;
};

#endif // _AFX_MT_H_
