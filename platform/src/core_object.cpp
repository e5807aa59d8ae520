// CObject, run-time classes, exceptions and the module's resource handles.
#include "afx.h"

#include <stdio.h>
#include <stdlib.h>

// ---------------------------------------------------------------------------
// Module state
// ---------------------------------------------------------------------------

namespace
{
HINSTANCE g_hInstance = NULL;
HINSTANCE g_hResource = NULL;

CRuntimeClass*& ClassListHead()
{
    static CRuntimeClass* pHead = NULL;
    return pHead;
}

CRITICAL_SECTION* ClassListLock()
{
    static CRITICAL_SECTION cs;
    static bool bInit = [] {
        ::InitializeCriticalSection(&cs);
        return true;
    }();
    (void)bInit;
    return &cs;
}
} // namespace

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return g_hInstance != NULL ? g_hInstance : ::GetModuleHandleA(NULL);
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance) { g_hInstance = hInstance; }

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return g_hResource != NULL ? g_hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { g_hResource = hInstResource; }

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hResource = AfxGetResourceHandle();
    if (lpszName == NULL || lpszType == NULL)
        return hResource;
    if (::FindResourceA(hResource, lpszName, lpszType) != NULL)
        return hResource;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    if (hInstance != hResource && ::FindResourceA(hInstance, lpszName, lpszType) != NULL)
        return hInstance;
    return hResource;
}

void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    char sz[512];
    _snprintf(sz, sizeof(sz) - 1, "Assertion failed: %s(%d)\n", lpszFileName ? lpszFileName : "?", nLine);
    sz[sizeof(sz) - 1] = '\0';
    ::OutputDebugStringA(sz);
    fputs(sz, stderr);
    abort();
}

// ---------------------------------------------------------------------------
// Run-time classes
// ---------------------------------------------------------------------------

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, NULL, NULL, NULL, NULL};
static AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    ::EnterCriticalSection(ClassListLock());
    CRuntimeClass*& pHead = ClassListHead();
    for (CRuntimeClass* p = pHead; p != NULL; p = p->m_pNextClass)
    {
        if (p == pNewClass)
        {
            ::LeaveCriticalSection(ClassListLock());
            return;
        }
    }
    pNewClass->m_pNextClass = pHead;
    pHead = pNewClass;
    ::LeaveCriticalSection(ClassListLock());
}

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == NULL)
        return NULL;
    try
    {
        return (*m_pfnCreateObject)();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (const std::bad_alloc&)
    {
    }
    return NULL;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    ::EnterCriticalSection(ClassListLock());
    CRuntimeClass* pFound = NULL;
    for (CRuntimeClass* p = ClassListHead(); p != NULL; p = p->m_pNextClass)
    {
        if (strcmp(p->m_lpszClassName, lpszClassName) == 0)
        {
            pFound = p;
            break;
        }
    }
    ::LeaveCriticalSection(ClassListLock());
    return pFound;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass == NULL ? NULL : pClass->CreateObject();
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject != NULL && pObject->IsKindOf(pClass))
        return pObject;
    return NULL;
}

CObject* AFXAPI AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    (void)pClass;
    return pObject;
}

// ---------------------------------------------------------------------------
// Dump context
// ---------------------------------------------------------------------------

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz)
{
    if (lpsz != NULL)
        ::OutputDebugStringA(lpsz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    if (pOb == NULL)
        return *this << "NULL";
    pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }

CDumpContext& CDumpContext::operator<<(int n)
{
    char sz[32];
    _snprintf(sz, sizeof(sz), "%d", n);
    return *this << static_cast<LPCSTR>(sz);
}

CDumpContext& CDumpContext::operator<<(UINT n)
{
    char sz[32];
    _snprintf(sz, sizeof(sz), "%u", n);
    return *this << static_cast<LPCSTR>(sz);
}

CDumpContext& CDumpContext::operator<<(LONG n) { return *this << (int)n; }
CDumpContext& CDumpContext::operator<<(DWORD n) { return *this << (UINT)n; }

CDumpContext& CDumpContext::operator<<(const void* p)
{
    char sz[32];
    _snprintf(sz, sizeof(sz), "$%p", p);
    return *this << static_cast<LPCSTR>(sz);
}

CDumpContext& CDumpContext::operator<<(double d)
{
    char sz[64];
    _snprintf(sz, sizeof(sz), "%g", d);
    return *this << static_cast<LPCSTR>(sz);
}

// ---------------------------------------------------------------------------
// Exceptions
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

static BOOL CopyMessage(LPTSTR lpszError, UINT nMaxError, LPCSTR lpszText)
{
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    lstrcpynA(lpszError, lpszText, (int)nMaxError);
    return TRUE;
}

// Innermost TRY block of this thread.
static thread_local AFX_EXCEPTION_LINK* t_pLinkTop = NULL;

AFX_EXCEPTION_LINK::AFX_EXCEPTION_LINK() : m_pLinkPrev(t_pLinkTop) { t_pLinkTop = this; }

AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK()
{
    t_pLinkTop = m_pLinkPrev;
    if (m_pException != NULL)
        m_pException->Delete();
}

void CException::Delete()
{
    if (m_bAutoDelete > 0)
    {
        // A handler that deletes its exception: the TRY block must not again.
        for (AFX_EXCEPTION_LINK* pLink = t_pLinkTop; pLink != NULL; pLink = pLink->m_pLinkPrev)
            if (pLink->m_pException == this)
                pLink->m_pException = NULL;
        delete this;
    }
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError != 0)
        *lpszError = '\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char szMessage[512];
    CString strMessage;
    if (GetErrorMessage(szMessage, sizeof(szMessage), NULL))
        strMessage = szMessage;
    else if (nMessageID != 0)
        strMessage.LoadString(nMessageID);
    if (strMessage.IsEmpty())
        strMessage = "An unknown error has occurred.";
    return ::MessageBoxA(::GetActiveWindow(), strMessage, NULL, nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyMessage(lpszError, nMaxError, GetDefaultMessage());
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    static const char* const s_messages[] = {
        "No error occurred.",
        "An unexpected error occurred while reading or writing %s.",
        "Tried to write to %s while it was being read.",
        "An unexpected end of file was encountered while reading %s.",
        "Tried to read from %s while it was being written.",
        "%s contains an incorrect object reference.",
        "%s contains an object of an unexpected class.",
        "%s contains an object with a wrong version.",
    };
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    int nCause = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : genericException;
    CString strMessage;
    strMessage.Format(s_messages[nCause], m_strFileName.IsEmpty() ? "an unnamed file" : (LPCSTR)m_strFileName);
    return CopyMessage(lpszError, nMaxError, strMessage);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    static const char* const s_messages[] = {
        "No error occurred.",
        "An unexpected error occurred while accessing %s.",
        "%s was not found.",
        "%s contains an incorrect path.",
        "%s could not be opened because there are too many open files.",
        "Access to %s was denied.",
        "An incorrect file handle was associated with %s.",
        "%s could not be removed because it is the current directory.",
        "%s could not be created because the directory is full.",
        "Seek failed on %s.",
        "A hardware I/O error was reported while accessing %s.",
        "A sharing violation occurred while accessing %s.",
        "A locking violation occurred while accessing %s.",
        "Disk full while accessing %s.",
        "An attempt was made to access %s past its end.",
    };
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    int nCause = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
    CString strMessage;
    strMessage.Format(s_messages[nCause], m_strFileName.IsEmpty() ? "an unnamed file" : (LPCSTR)m_strFileName);
    return CopyMessage(lpszError, nMaxError, strMessage);
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError)
    {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

LONG PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == NULL)
        return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, (DWORD)m_sc, 0,
                               lpszError, nMaxError, NULL);
    if (n == 0)
        _snprintf(lpszError, nMaxError, "OLE error 0x%08lx", (unsigned long)m_sc);
    lpszError[nMaxError - 1] = '\0';
    return TRUE;
}

void AFXAPI AfxThrowMemoryException()
{
    // Preallocated: allocating while out of memory would fail.
    static CMemoryException s_memoryException(FALSE);
    throw &s_memoryException;
}

void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AFXAPI AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowOleException(LONG sc)
{
    COleException* pException = new COleException;
    pException->m_sc = sc;
    throw pException;
}
