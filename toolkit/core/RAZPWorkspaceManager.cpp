/*
 * Provides the default behaviour of the optional workspace object, which tells serialisers which
 * data version they deal with and gives frames a place to load and save their state. The loading
 * and storing operations answer FALSE here, so a derived class has to override them to keep
 * anything. Both frame loaders end in the virtual LoadState, which makes that the one override
 * needed for either kind of frame. Serialisers reach the object through g_pWorkspaceManager, which
 * the constructor does not set: the application assigns it.
 */
#include "RAZPWorkspaceManager.h"

#include "RAZPRegistry.h"
// The frames' state loads through their frame implementation.
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"

CRAZPWorkspaceManager* g_pWorkspaceManager = NULL;  // kept: see the declaration
BOOL g_bWorkspaceAutoDelete = FALSE;

namespace {

// The destructor of this static object runs at process exit, so a workspace handed over with
// g_bWorkspaceAutoDelete must come from new. Its own destructor then runs when globals of other
// source files may already be gone.
struct WorkspaceCleanup
{
    ~WorkspaceCleanup()
    {
        if (g_pWorkspaceManager != NULL && g_bWorkspaceAutoDelete)
        {
            delete g_pWorkspaceManager;
            g_pWorkspaceManager = NULL;
        }
    }
} s_workspaceCleanup;

} // namespace

// Both version parts start unknown, so GetDataVersion answers -1 until a derived class sets them.
CRAZPWorkspaceManager::CRAZPWorkspaceManager(LPCTSTR lpszRegSection)
    : m_strRegSection(lpszRegSection != NULL ? lpszRegSection : _T("")), m_nVersionMajor(-1), m_nVersionMinor(-1),
      m_bKeepOriginalState(FALSE), m_bStateLoaded(FALSE)
{
}

CRAZPWorkspaceManager::~CRAZPWorkspaceManager()
{
    // Destroying a second workspace object must not unregister the current one.
    if (g_pWorkspaceManager == this)
        g_pWorkspaceManager = NULL;
}

void CRAZPWorkspaceManager::OnContextHelp(CWnd* pWnd, const DWORD* adwHelpIds)
{
    CWinApp* pApp = AfxGetApp();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || adwHelpIds == NULL || pApp == NULL ||
        pApp->m_pszHelpFilePath == NULL)
        return;
    ::WinHelp(pWnd->GetSafeHwnd(), pApp->m_pszHelpFilePath, HELP_CONTEXTMENU, (ULONG_PTR)adwHelpIds);
}

BOOL CRAZPWorkspaceManager::LoadState(LPCTSTR, CRAZPFrameImpl*)
{
    return FALSE;
}

BOOL CRAZPWorkspaceManager::LoadWindowPlacement(CRect&, int&, int&)
{
    return FALSE;
}

BOOL CRAZPWorkspaceManager::StoreWindowPlacement(const CRect&, int, int)
{
    return FALSE;
}

void CRAZPWorkspaceManager::OnClosingMainFrame(CRAZPFrameImpl*)
{
}

BOOL CRAZPWorkspaceManager::LoadFrameState(CRAZPFrameWnd* pFrame, LPCTSTR lpszProfileSection)
{
    // LoadState is only reached with a frame, as GetFrameImpl is called through the pointer.
    return pFrame != NULL && LoadState(lpszProfileSection, pFrame->GetFrameImpl());
}

BOOL CRAZPWorkspaceManager::LoadMDIFrameState(CRAZPMDIFrameWnd* pFrame, LPCTSTR lpszProfileSection)
{
    return pFrame != NULL && LoadState(lpszProfileSection, pFrame->GetFrameImpl());
}

int CRAZPWorkspaceManager::GetDataVersion() const
{
    if (m_nVersionMajor == -1 || m_nVersionMinor == -1)
        return -1;
    // For 6.41, nHigh is 4 * 256 and nLow is 1 * 16, which gives 0x60410. nHigh is below 10 only
    // when the tens digit is 0, so for 6.5 nLow becomes 5 * 256 and the result is 0x60500, the
    // same as for minor 50.
    int nHigh = (m_nVersionMinor / 10) * 256;
    int nLow = (m_nVersionMinor % 10) * 16;
    if (nHigh < 10)
        nLow = (m_nVersionMinor % 10) * 256;
    return m_nVersionMajor * 65536 + nLow + nHigh;
}

CString CRAZPWorkspaceManager::GetRegSectionPath(LPCTSTR lpszSection) const
{
    CString strPath = RAZPBuildRegistryPath(m_strRegSection, NULL);
    // An empty section counts as none; otherwise the path would gain a lone backslash.
    if (lpszSection != NULL && *lpszSection != 0)
    {
        strPath += lpszSection;
        strPath += _T("\\");
    }
    return strPath;
}

CRAZPWorkspaceManager* RAZPGetWorkspaceManager()
{
    return g_pWorkspaceManager;
}

BOOL RAZPWorkspaceDataVersionAtLeast(int nVersion)
{
    // An unknown version is -1, less than every RAZP_DATA_VERSION value, so it selects the oldest
    // layout just as a missing object does.
    return g_pWorkspaceManager != NULL && g_pWorkspaceManager->GetDataVersion() >= nVersion;
}
