// Thread and application objects, the framework's WinMain and global helpers.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxnotice.h"

// Runs a program from WinMain to its exit code around one application object, which puts itself in
// g_pApp when constructed and so must exist before WinMain starts. AfxWinMain stores the startup
// values, calls InitApplication and InitInstance, then Run, which alternates idle work with
// message pumping until WM_QUIT. The message being handled is kept in the thread object's
// m_msgCur, which the idle test and the exit code both read. Profile calls use the registry once
// SetRegistryKey has been called; before that, text and integers go to an INI file.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

static CWinApp* g_pApp = NULL;  // kept: set by CWinApp's constructor, cleared by ~CWinApp

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

// The application object answers for whichever thread asks; there is no lookup by thread here.
CWinThread* AFXAPI AfxGetThread()
{
    return g_pApp;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

LPCTSTR AFXAPI AfxGetAppName()
{
    // Yields an empty string rather than NULL, so the result can go straight to calls such as
    // MessageBox.
    return g_pApp != NULL && g_pApp->m_pszAppName != NULL ? g_pApp->m_pszAppName : "";
}

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

// ---------------------------------------------------------------------------
// Message pump
// ---------------------------------------------------------------------------

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->PreTranslateMessage(pMsg);
    // No thread object: walk the windows from the target up.
    return CWnd::WalkPreTranslateTree(NULL, pMsg);
}

BOOL AFXAPI AfxPumpMessage()
{
    CWinThread* pThread = AfxGetThread();
    MSG msgLocal;
    // With a thread object the message is fetched into its m_msgCur, because Run tests it for
    // idling afterwards and ExitInstance takes the exit code from it.
    MSG* pMsg = pThread != NULL ? &pThread->m_msgCur : &msgLocal;
    if (!::GetMessage(pMsg, NULL, 0, 0))
        return FALSE;  // WM_QUIT
    AfxGetThreadState()->m_msgCur = *pMsg;
    // WM_KICKIDLE is dropped here without being dispatched; having been fetched is its whole
    // effect. A message that pretranslation consumed is not dispatched either.
    if (pMsg->message != WM_KICKIDLE && !AfxPreTranslateMessage(pMsg))
    {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
    }
    return TRUE;
}

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->IsIdleMessage(pMsg);
    // Without a thread object no mouse move counts, whereas CWinThread::IsIdleMessage leaves out
    // only repeated ones.
    return pMsg->message != WM_MOUSEMOVE && pMsg->message != WM_NCMOUSEMOVE &&
        pMsg->message != 0x0118 && pMsg->message != WM_PAINT;
}

// ---------------------------------------------------------------------------
// CWinThread
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread()
    : m_pMainWnd(NULL), m_pActiveWnd(NULL), m_bAutoDelete(FALSE), m_hThread(NULL), m_nThreadID(0)
{
    // A zeroed message makes ExitInstance return 0 when no message was ever fetched.
    memset(&m_msgCur, 0, sizeof(m_msgCur));
}

CWinThread::~CWinThread()
{
}

// The active window, when set, takes precedence over m_pMainWnd. OnIdle, Run and OnAppExit read
// m_pMainWnd directly and so do not follow this choice.
CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != NULL)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    // FALSE makes AfxWinMain finish without entering Run, so a thread class that wants a message
    // loop must override this; CWinApp does.
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After WM_QUIT, wParam is the code passed to PostQuitMessage: AfxPostQuitMessage(3) makes Run
    // return 3.
    return (int)m_msgCur.wParam;
}

// Deletes the object only if m_bAutoDelete was set, which the constructor does not do. After
// calling this, a caller must not touch an object that has the flag.
void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// TRUE means the message is used up, and AfxPumpMessage then neither translates nor dispatches it.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // A message for a window outside the main window (a modeless popup)
    // gets a last chance at the main window's translation.
    if (pMainWnd != NULL && pMsg->hwnd != NULL)
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        // For windows under the main window the walk above has already offered it the message;
        // without this test it would be asked twice.
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    return AfxPumpMessage();
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Windows can deliver a move although the pointer stayed put. A second WM_MOUSEMOVE at (10,10)
    // returns FALSE, while one at (11,10) is remembered and returns TRUE, which restarts idle work
    // in Run.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        // Mouse moves to the same place do not end idle time.
        if (pState->m_ptCursorLast == pMsg->pt && pMsg->message == pState->m_nMsgLast)
            return FALSE;
        pState->m_ptCursorLast = pMsg->pt;
        pState->m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // WM_PAINT and the caret blink timer do not end idle time.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

// One idle period takes two calls. Count 0 refreshes the command UI and returns TRUE to be called
// again; count 1 frees temporary maps and returns FALSE, which ends the idle work. An override
// should pass on the count it was given, or one of the steps is missed.
BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        CWnd* pMainWnd = m_pMainWnd;
        // A hidden main window gets no command UI update, and neither do its children.
        if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible())
        {
            // An update may destroy the window (and its object): only the
            // handle is used after the first call.
            HWND hWndMain = pMainWnd->m_hWnd;
            AfxCallWndProc(pMainWnd, hWndMain, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
            // The last two arguments ask for the whole tree of child windows, but only those with
            // a permanent CWnd object.
            if (::IsWindow(hWndMain))
                CWnd::SendMessageToDescendants(hWndMain, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    // Temporary objects, such as those CWnd::FromHandle makes for unmapped handles, can go here,
    // so such pointers must not be kept from one message to a later one.
    OrvFreeTempMapsIfIdle();
    return FALSE;
}

int CWinThread::Run()
{
    // Starting with TRUE gives the first idle pass before any message has arrived, as long as the
    // queue is empty.
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        // PM_NOREMOVE only looks at the queue. Idle work goes on while the queue is empty, until
        // OnIdle returns FALSE.
        while (bIdle && !::PeekMessage(&m_msgCur, NULL, 0, 0, PM_NOREMOVE))
        {
            // last act: the thread object lives for its whole message loop
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // The body runs at least once: with an empty queue, PumpMessage blocks in GetMessage, and
        // that is where the thread sleeps. After that the queue is drained before idle work is
        // considered again.
        do
        {
            // FALSE means WM_QUIT, which m_msgCur still holds when ExitInstance reads the exit
            // code.
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

// ---------------------------------------------------------------------------
// CWinApp
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(NULL), m_hInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL),
      m_pszExeName(NULL), m_pszHelpFilePath(NULL), m_pszProfileName(NULL), m_pszRegistryKey(NULL),
      m_hLangResourceDLL(NULL), m_pDocManager(NULL), m_pRecentFileList(NULL), m_hDevMode(NULL),
      m_hDevNames(NULL)
{
    if (lpszAppName != NULL)
    {
        // m_pszAppName points into the buffer of m_strAppName. Whoever changes the string must set
        // the pointer again; SetCurrentHandles and SetRegistryKey follow the same pattern with
        // their names.
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    // A second application object would replace the first here.
    g_pApp = this;
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    // The application owns both objects and the two global memory handles below; nothing else may
    // free them while they are stored here.
    delete m_pDocManager;
    m_pDocManager = NULL;
    delete m_pRecentFileList;
    m_pRecentFileList = NULL;
    if (m_hDevMode != NULL)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != NULL)
        ::GlobalFree(m_hDevNames);
    // The test leaves g_pApp alone if another application object has since taken the place.
    if (g_pApp == this)
        g_pApp = NULL;
}

// Derives the default names from the module path, filling the application and profile names only
// where none is set. For C:\Tools\Demo.exe the executable name is Demo and the profile name
// Demo.INI.
void CWinApp::SetCurrentHandles()
{
    m_hInstance = AfxGetInstanceHandle();
    char szPath[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(m_hInstance, szPath, MAX_PATH);
    // A return of MAX_PATH or more means the path was cut, so it is discarded like a failure and
    // the executable name ends up empty.
    if (n == 0 || n >= MAX_PATH)
        szPath[0] = '\0';
    const char* pszName = szPath;
    for (const char* p = szPath; *p != '\0'; ++p)
    {
        if (*p == '\\' || *p == '/' || *p == ':')
            pszName = p + 1;
    }
    m_strExeName = pszName;
    int nDot = m_strExeName.ReverseFind('.');
    // Only the last extension goes: my.app.exe becomes my.app. A name whose only dot comes first
    // is kept whole.
    if (nDot > 0)
        m_strExeName = m_strExeName.Left(nDot);
    m_pszExeName = m_strExeName;

    // A name given to the constructor wins, then the title string resource, then the executable
    // name.
    if (m_pszAppName == NULL)
    {
        CString strTitle;
        if (strTitle.LoadString(AFX_IDS_APP_TITLE) && !strTitle.IsEmpty())
            m_strAppName = strTitle;
        else
            m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
    if (m_pszProfileName == NULL)
    {
        m_strProfileName = m_strExeName + ".INI";
        m_pszProfileName = m_strProfileName;
    }
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // Also runs when InitInstance returned FALSE, since AfxWinMain calls ExitInstance on that path
    // too.
    if (m_pRecentFileList != NULL)
        SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    // The loop is still entered. GetMessage reports WM_QUIT only after messages already posted
    // have been taken, so those are handled before the program ends with code 0.
    if (m_pMainWnd == NULL)
        AfxPostQuitMessage(0);  // nothing to run for
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndTop = NULL;
    HWND hWnd = CWnd::GetSafeOwner_(NULL, &hWndTop);
    int nResult = ::MessageBox(hWnd, lpszPrompt, AfxGetAppName(), nType);
    // A window handed back through hWndTop must be enabled again once the box closes, or the user
    // could not return to it.
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

void CWinApp::WinHelp(DWORD_PTR, UINT)
{
    // No help system.
}

void CWinApp::OnHelp()
{
}

void CWinApp::OnAppExit()
{
    // Closing goes through the window, so its WM_CLOSE handling can still prompt or refuse.
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// Switches the profile calls to the registry and replaces the INI name with the application name.
// Call it after AfxWinInit, for instance from InitInstance: earlier, the executable name used as a
// fallback is still empty.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // NULL becomes an empty string, but m_pszRegistryKey is then non-NULL, so registry mode is on
    // all the same and the path just lacks that level.
    m_strRegistryKey = lpszRegistryKey != NULL ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // With a registry key, settings live under the application's name.
    m_strProfileName = m_pszAppName != NULL ? m_pszAppName : (LPCTSTR)m_strExeName;
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString str;
    str.LoadString(nIDRegistryKey);
    SetRegistryKey(str);
}

// With registry key Vendor and profile name Demo the result is SOFTWARE\Vendor\Demo; with an empty
// key it is SOFTWARE\Demo.
CString AFXAPI OrvGetAppRegistryPath()
{
    CWinApp* pApp = AfxGetApp();
    CString str = "SOFTWARE\\";
    if (pApp != NULL && pApp->m_pszRegistryKey != NULL && *pApp->m_pszRegistryKey != '\0')
    {
        str += pApp->m_pszRegistryKey;
        str += "\\";
    }
    if (pApp != NULL && pApp->m_pszProfileName != NULL)
        str += pApp->m_pszProfileName;
    return str;
}

// Opens the application's key under HKEY_CURRENT_USER, creating it if absent. The caller must
// close it. NULL means registry mode is off or the key could not be opened.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == NULL || m_pszProfileName == NULL)
        return NULL;
    HKEY hAppKey = NULL;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, OrvGetAppRegistryPath(), 0, NULL, REG_OPTION_NON_VOLATILE,
            KEY_READ | KEY_WRITE, NULL, &hAppKey, NULL) != ERROR_SUCCESS)
        return NULL;
    return hAppKey;
}

// Creates the section when it is missing, even if the caller only wants to read. The parent key is
// closed on success and failure alike; the returned key is the caller's to close.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL)
        return NULL;
    HKEY hSectionKey = NULL;
    LONG r = ::RegCreateKeyExA(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE,
        KEY_READ | KEY_WRITE, NULL, &hSectionKey, NULL);
    ::RegCloseKey(hAppKey);
    return r == ERROR_SUCCESS ? hSectionKey : NULL;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return (UINT)nDefault;
        DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
        LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, (LPBYTE)&dwValue, &dwCount);
        ::RegCloseKey(hSecKey);
        // A value of another type or size counts as absent and gives the default.
        if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
            return (UINT)dwValue;
        return (UINT)nDefault;
    }
    return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        DWORD dw = (DWORD)nValue;
        LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dw, sizeof(dw));
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    // An INI file holds only text, so the number is stored in decimal.
    CString str;
    str.Format("%d", nValue);
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, str, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszDefault == NULL)
        lpszDefault = "";
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return lpszDefault;
        CString strValue;
        DWORD dwType = 0, dwCount = 0;
        // The first query passes no buffer and learns just the type and size. "abc" stored with
        // its terminator reports 4 bytes, so the buffer is 5, and ReleaseBuffer then cuts the
        // length to 3 at the first zero.
        LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
        if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
        {
            // The stored text may lack its terminator: read into a buffer one
            // larger and terminate it ourselves.
            LPSTR p = strValue.GetBufferSetLength((int)dwCount + 1);
            memset(p, 0, dwCount + 1);
            lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, (LPBYTE)p, &dwCount);
            strValue.ReleaseBuffer();
        }
        ::RegCloseKey(hSecKey);
        if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
            return strValue;
        return lpszDefault;
    }
    // In INI mode a value longer than 4095 characters is cut to fit.
    char szT[4096];
    ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, szT, sizeof(szT), m_pszProfileName);
    return szT;
}

// A NULL entry removes the section and a NULL value removes the entry, the same conventions
// WritePrivateProfileString follows in INI mode.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey != NULL)
    {
        if (lpszEntry == NULL)
        {
            // Removes the whole section.
            HKEY hAppKey = GetAppRegistryKey();
            if (hAppKey == NULL)
                return FALSE;
            // RegDeleteKey refuses a key that has subkeys, so such a section stays and the result
            // is FALSE.
            LONG lResult = ::RegDeleteKeyA(hAppKey, lpszSection);
            ::RegCloseKey(hAppKey);
            return lResult == ERROR_SUCCESS;
        }
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        LONG lResult;
        if (lpszValue == NULL)
            lResult = ::RegDeleteValueA(hSecKey, lpszEntry);
        else
            lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)lstrlenA(lpszValue) + 1);
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

// Works in registry mode only. On TRUE the caller owns *ppData and must free it with delete[]; on
// FALSE, given valid output pointers, they hold NULL and 0. An empty value still succeeds, with a
// one-byte buffer and a count of 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (ppData == NULL || pBytes == NULL)
        return FALSE;
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL)
        return FALSE;
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    DWORD dwType = 0, dwCount = 0;
    LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
    {
        *ppData = new BYTE[dwCount != 0 ? dwCount : 1];
        lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, *ppData, &dwCount);
        *pBytes = dwCount;
    }
    ::RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
        return TRUE;
    // Reached when the type was wrong or a query failed; the buffer may be NULL, which delete[]
    // accepts.
    delete[] *ppData;
    *ppData = NULL;
    *pBytes = 0;
    return FALSE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    // Binary data has no INI form here, so without a registry key nothing is written.
    if (m_pszRegistryKey == NULL)
        return FALSE;
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // The module is searched for the group resource, because that is the one LoadCursor finds by
    // name; LoadIcon below does likewise.
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

// nCode is added to a nesting count: 1 begins, -1 ends, and 0 sets the wait cursor again if one is
// in force. Begin, begin, end gives 1, 2, 1 and the wait cursor stays; the next end reaches 0 and
// restores the old one.
void CWinApp::DoWaitCursor(int nCode)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_nWaitCursorCount += nCode;
    if (pState->m_nWaitCursorCount > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
        // Only the step from 0 to 1 saves the cursor; a nested begin would save the wait cursor
        // itself.
        if (nCode > 0 && pState->m_nWaitCursorCount == 1)
            pState->m_hcurWaitCursorRestore = hcurPrev;
    }
    else
    {
        // Resetting to 0 stops a surplus end from cancelling a later begin.
        pState->m_nWaitCursorCount = 0;
        ::SetCursor(pState->m_hcurWaitCursorRestore);
    }
}

// ---------------------------------------------------------------------------
// Global helpers
// ---------------------------------------------------------------------------

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    // With no application object the box has neither owner nor title.
    return ::MessageBox(NULL, lpszText, "", nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString string;
    string.LoadString(nIDPrompt);
    // -1 means no help context was given, so the prompt's own ID serves.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(string, nType, nIDHelp);
}

BOOL AFXAPI AfxSocketInit(WSADATA* lpwsaData)
{
    static bool s_bInitialized = false;
    WSADATA wsaData;
    if (lpwsaData == NULL)
        lpwsaData = &wsaData;
    // After the first success, later calls return at once and do not fill in the caller's
    // structure.
    if (s_bInitialized)
        return TRUE;
    if (::WSAStartup(MAKEWORD(1, 1), lpwsaData) != 0)
        return FALSE;
    // WSAStartup can succeed with a version other than the one asked for. Only 1.1 is accepted,
    // and the startup that succeeded must be balanced by WSACleanup.
    if (LOBYTE(lpwsaData->wVersion) != 1 || HIBYTE(lpwsaData->wVersion) != 1)
    {
        ::WSACleanup();
        return FALSE;
    }
    s_bInitialized = true;
    return TRUE;
}

BOOL AFXAPI AfxInitRichEdit2()
{
    // Loading the library registers its window class. The module handle is not released, so the
    // class remains available.
    return ::LoadLibraryA("riched20.dll") != NULL;
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    // Must come before SetCurrentHandles, which reads this handle back to find the module path.
    AfxSetInstanceHandle(hInstance);
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    return TRUE;
}

void AFXAPI AfxWinTerm()
{
    OrvFreeTempMapsIfIdle();
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    // Remains the result when startup stops before InitInstance.
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        goto InitFailure;
    if (pApp != NULL && !pApp->InitApplication())
        goto InitFailure;
    if (pThread == NULL)
        goto InitFailure;
    if (!pThread->InitInstance())
    {
        // FALSE ends the application without a message loop.
        // last act: the thread object outlives its main window (it is the program's own)
        if (pThread->m_pMainWnd != NULL)
            pThread->m_pMainWnd->DestroyWindow();
        // The code comes from m_msgCur, so it is 0 if no message was fetched during InitInstance.
        nReturnCode = pThread->ExitInstance();
        goto InitFailure;
    }
    nReturnCode = pThread->Run();

// The normal path falls through to here as well, so AfxWinTerm runs in each case and nReturnCode
// tells them apart.
InitFailure:
    AfxWinTerm();
    return nReturnCode;
}

// The framework's entry point for applications built on CWinApp.
extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
