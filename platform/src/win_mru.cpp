// The recent file list: most recently used paths, their display names,
// their menu items and their place in the profile.
#include "afxwin.h"

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
    int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart), m_nMaxDisplayLength(nMaxDispLen)
{
    m_arrNames = new CString[m_nSize];
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == NULL || *lpszPathName == '\0')
        return;
    char szFull[MAX_PATH];
    LPSTR pszFilePart = NULL;
    DWORD n = ::GetFullPathName(lpszPathName, MAX_PATH, szFull, &pszFilePart);
    CString strPath = (n == 0 || n >= MAX_PATH) ? CString(lpszPathName) : CString(szFull);
    // Move it to the front: find it (or the last slot) and shift the rest down.
    int iMRU;
    for (iMRU = 0; iMRU < m_nSize - 1; iMRU++)
    {
        if (m_arrNames[iMRU].CompareNoCase(strPath) == 0)
            break;
    }
    for (; iMRU > 0; iMRU--)
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

// Shortens a path to at most nMaxLength characters: the file name always
// stays; the leading directories give way to "...".
static CString AbbreviatePath(const CString& strPath, int nMaxLength, BOOL bAtLeastName)
{
    if (strPath.GetLength() <= nMaxLength)
        return strPath;
    int nLastSlash = strPath.ReverseFind('\\');
    CString strName = nLastSlash >= 0 ? strPath.Mid(nLastSlash + 1) : strPath;
    if (strName.GetLength() >= nMaxLength - 4 || nLastSlash < 0)
        return bAtLeastName ? strName : CString();
    // Root ("C:\"), "...", and as many trailing directories as fit.
    int nFirstSlash = strPath.Find('\\');
    CString strRoot = nFirstSlash >= 0 ? strPath.Left(nFirstSlash + 1) : CString();
    CString strTail = strPath.Mid(nLastSlash);  // "\name"
    int nPos = nLastSlash;
    while (nPos > nFirstSlash)
    {
        int nPrev = strPath.Left(nPos).ReverseFind('\\');
        if (nPrev <= nFirstSlash)
            break;
        CString strCandidate = strPath.Mid(nPrev);
        if (strRoot.GetLength() + 3 + strCandidate.GetLength() > nMaxLength)
            break;
        strTail = strCandidate;
        nPos = nPrev;
    }
    CString strResult = strRoot + "..." + strTail;
    if (strResult.GetLength() > nMaxLength)
        return strName;
    return strResult;
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
    BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[nIndex];
    CString strShown = strPath;
    // In the current directory: the name alone.
    if (lpszCurDir != NULL && nCurDir > 0 && strPath.GetLength() > nCurDir &&
        strPath.Left(nCurDir).CompareNoCase(CString(lpszCurDir).Left(nCurDir)) == 0)
    {
        CString strRest = strPath.Mid(nCurDir);
        if (!strRest.IsEmpty() && strRest[0] == '\\')
            strRest = strRest.Mid(1);
        if (strRest.Find('\\') < 0)
            strShown = strRest;
    }
    if (m_nMaxDisplayLength > 0)
        strShown = AbbreviatePath(strShown, m_nMaxDisplayLength, bAtLeastName);
    strName = strShown;
    return !strName.IsEmpty();
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (m_strOriginal.IsEmpty() && pMenu != NULL)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames[0].IsEmpty())
    {
        // No files: the placeholder shows its own text, disabled.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == NULL)
        return;
    // Remove the items of an earlier update (they all have MRU ids).
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
        pMenu->DeleteMenu(pCmdUI->m_nID + iMRU, MF_BYCOMMAND);

    char szCurDir[MAX_PATH] = "";
    DWORD nCurDir = ::GetCurrentDirectory(MAX_PATH, szCurDir);
    if (nCurDir >= MAX_PATH)
        nCurDir = 0;
    int iMRU;
    for (iMRU = 0; iMRU < m_nSize; iMRU++)
    {
        CString strName;
        if (!GetDisplayName(strName, iMRU, szCurDir, (int)nCurDir))
            break;
        // Menu text: "&1 name", with '&' in names doubled.
        strName.Replace("&", "&&");
        CString strItem;
        if (iMRU + 1 < 10)
            strItem.Format("&%d %s", iMRU + 1, (LPCTSTR)strName);
        else
            strItem.Format("%d %s", iMRU + 1, (LPCTSTR)strName);
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strItem);
    }
    // Point at the last item added; the loop of the caller goes on after it.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
    {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        m_arrNames[iMRU] = pApp->GetProfileString(m_strSectionName, strEntry, "");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
    {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        if (m_arrNames[iMRU].IsEmpty())
            pApp->WriteProfileString(m_strSectionName, strEntry, NULL);
        else
            pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[iMRU]);
    }
}
