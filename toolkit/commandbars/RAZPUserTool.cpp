// A user tool: its archive record, icon, drawing and running.
#include "RAZPUserTool.h"

#include <shellapi.h>

#include <algorithm>

#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "../../res/toolkit/image_editor_ids.h"
#include "../../res/toolkit/toolkit_res.h"
#include "../../res/toolkit/user_tools_ids.h"

IMPLEMENT_SERIAL(CRAZPUserTool, CObject, 1)

CRAZPUserTool::CRAZPUserTool() : m_uiCmdId(0), m_hIcon(NULL)
{
}

CRAZPUserTool::~CRAZPUserTool()
{
    // DeleteIcon is virtual, but in a destructor the call runs this class's own version: a derived
    // class that overrides it must release its icon in its own destructor.
    DeleteIcon();
}

void CRAZPUserTool::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsLoading())
    {
        // Read whole before anything changes: a failing read leaves the tool.
        CString strLabel, strCommand, strArguments, strInitialDirectory;
        DWORD dwCmdId = 0;
        ar >> strLabel >> strCommand >> strArguments >> strInitialDirectory >> dwCmdId;
        m_strLabel = strLabel;
        m_strArguments = strArguments;
        m_strInitialDirectory = strInitialDirectory;
        m_uiCmdId = (UINT)dwCmdId;
        // Goes through SetCommand, not a plain assignment, so that the icon is reloaded to match.
        // When the loaded command equals the current one, the icon stays as it is.
        SetCommand(strCommand);
    }
    else
    {
        ar << m_strLabel << m_strCommand << m_strArguments << m_strInitialDirectory << (DWORD)m_uiCmdId;
    }
}

BOOL CRAZPUserTool::Invoke()
{
    if (m_strCommand.IsEmpty())
        return FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    const HINSTANCE hResult =
        ::ShellExecute(pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL, NULL, m_strCommand, m_strArguments,
                       m_strInitialDirectory, SW_SHOWNORMAL);
    // ShellExecute answers a value above 32 for success and an error code otherwise, so the handle
    // is compared as a number: 2, file not found, gives FALSE.
    return (INT_PTR)hResult > 32;
}

void CRAZPUserTool::SetCommand(LPCTSTR lpszCmd)
{
    const CString strCmd = lpszCmd != NULL ? lpszCmd : _T("");
    if (strCmd == m_strCommand)
        return;
    m_strCommand = strCmd;
    DeleteIcon();
    // LoadIcon reads m_strCommand, so the new text must be stored before this call. The old icon
    // has to go first as well, or its handle would be overwritten and leak.
    m_hIcon = LoadIcon();
}

HICON CRAZPUserTool::LoadIcon()
{
    CString strPath = m_strCommand;
    // A backslash, slash or colon marks a path, which is used as it stands: C:\Tools\a.exe skips
    // the search, a.exe goes through it.
    if (strPath.FindOneOf(_T("\\/:")) < 0)
    {
        // A bare program name is looked for on the search path.
        TCHAR szPath[MAX_PATH];
        LPTSTR lpszFilePart = NULL;
        const DWORD dwLength = ::SearchPath(NULL, strPath, NULL, MAX_PATH, szPath, &lpszFilePart);
        // SearchPath answers 0 when nothing is found and the size it needs when the buffer is too
        // small, so neither result leaves a usable path in szPath.
        if (dwLength == 0 || dwLength >= MAX_PATH)
            return LoadDefaultIcon();
        strPath = szPath;
    }

    SHFILEINFO info;
    memset(&info, 0, sizeof(info));
    if (::SHGetFileInfo(strPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON | SHGFI_SHELLICONSIZE) == 0 ||
        info.hIcon == NULL)
        return LoadDefaultIcon();
    return info.hIcon;
}

HICON CRAZPUserTool::LoadDefaultIcon()
{
    if (g_razpGlobalData.hiconTool == NULL)
    {
        CRAZPLocalResource localResource;
        const LPCTSTR lpszName = MAKEINTRESOURCE(IDI_RAZP_USER_TOOL);
        // Loaded on first need and kept in the global data. LR_SHARED leaves the handle to the
        // system, so it must not be destroyed. A failed load leaves NULL, and the next call tries
        // again.
        g_razpGlobalData.hiconTool =
            (HICON)::LoadImage(AfxFindResourceHandle(lpszName, RT_GROUP_ICON), lpszName, IMAGE_ICON,
                               g_razpGlobalData.cxSmallIcon, g_razpGlobalData.cySmallIcon, LR_SHARED);
    }
    return g_razpGlobalData.hiconTool;
}

void CRAZPUserTool::DeleteIcon()
{
    if (m_hIcon != NULL && m_hIcon != g_razpGlobalData.hiconTool)
        ::DestroyIcon(m_hIcon);
    m_hIcon = NULL;
}

void CRAZPUserTool::DrawToolIcon(CDC* pDC, const CRect& rectImage)
{
    if (pDC == NULL || m_hIcon == NULL)
        return;
    const CSize size = CRAZPDrawManager::GetIconSize(m_hIcon);
    // A 16-pixel icon in a rectangle 22 wide starts (22 - 16) / 2 = 3 pixels in. In a rectangle
    // smaller than the icon the offset is held at 0.
    const int dx = std::max<int>(0, (rectImage.Width() - size.cx) / 2);
    const int dy = std::max<int>(0, (rectImage.Height() - size.cy) / 2);
    ::DrawIconEx(pDC->GetSafeHdc(), rectImage.left + dx, rectImage.top + dy, m_hIcon, 0, 0, 0, NULL, DI_NORMAL);
}

BOOL CRAZPUserTool::CopyIconToClipboard()
{
    try
    {
        CWindowDC dcScreen(NULL);
        const int cx = g_razpGlobalData.cxSmallIcon;
        const int cy = g_razpGlobalData.cySmallIcon;

        CBitmap bitmap;
        CDC dcMem;
        if (!dcMem.CreateCompatibleDC(&dcScreen) || !bitmap.CreateCompatibleBitmap(&dcScreen, cx, cy))
        {
            AfxMessageBox(IDS_RAZP_CLIPBOARD_FAILED);
            return FALSE;
        }
        {
            // The bitmap leaves the DC before the clipboard may take it.
            CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
            dcMem.FillRect(CRect(0, 0, cx, cy), &g_razpGlobalData.brBtnFace);
            DrawToolIcon(&dcMem, CRect(0, 0, cx, cy));
            dcMem.SelectObject(pOldBitmap);
        }

        CWnd* pMainWnd = AfxGetMainWnd();
        if (!::OpenClipboard(pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL))
        {
            AfxMessageBox(IDS_RAZP_CLIPBOARD_FAILED);
            return FALSE;
        }
        ::EmptyClipboard();
        const BOOL bTaken = ::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) != NULL;
        ::CloseClipboard();
        if (!bTaken)
        {
            // Still ours: the CBitmap deletes it.
            AfxMessageBox(IDS_RAZP_CLIPBOARD_FAILED);
            return FALSE;
        }
        // The clipboard owns the bitmap once SetClipboardData succeeds. Without Detach the
        // CBitmap's destructor would delete a handle the clipboard still uses.
        bitmap.Detach();
        return TRUE;
    }
    catch (CException* pEx)
    {
        pEx->Delete();
        AfxMessageBox(IDS_RAZP_CANT_COPY_IMAGE);
        return FALSE;
    }
}
