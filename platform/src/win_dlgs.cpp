// Common dialogs: file open/save and colour.
#include "afxdlgs.h"
#include "afxnotice.h"
#include <cderr.h>

// Runs the system's file and colour dialogs behind the CDialog interface. Each DoModal puts the
// system call between PreModal and PostModal and turns its result into IDOK or IDCANCEL, while
// m_ofn or m_cc carries the settings in and the choice out. For files, HookProc finds the running
// object through a thread-local pointer and passes the system's notifications to the object's On
// methods. The path queries ask the live window first and fall back to the m_ofn buffer once it is
// gone.
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog((UINT)0, pParentWnd)
{
    m_lpszTemplateName = NULL;
}

CCommonDialog::~CCommonDialog() {}

// The system dialog owns its buttons; these only end our bookkeeping.
void CCommonDialog::OnOK() { Default(); }
void CCommonDialog::OnCancel() { Default(); }

// ---------------------------------------------------------------------------
// CFileDialog
// ---------------------------------------------------------------------------

namespace {
// The file dialog whose DoModal is running on this thread.
// kept: set by DoModal for its own run and restored when it returns
thread_local CFileDialog* t_pActiveFileDialog = NULL;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
    LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_pfnUserHook(NULL), m_hWndHook(NULL)
{
    // Fields not set below must be zero, which the system reads as unused.
    memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_ofn.lStructSize = sizeof(m_ofn);
    // The structure points at this object's own arrays, so results arrive there and last as long
    // as the object.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    // The Explorer style is what makes the system send CDN_ notifications to the hook.
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    if (lpszDefExt != NULL)
    {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != NULL)
        lstrcpyn(m_szFileName, lpszFileName, sizeof(m_szFileName));
    if (lpszFilter != NULL)
    {
        // "Desc|*.ext|Desc2|*.x||" becomes the double-NUL-terminated list.
        m_strFilter = lpszFilter;
        // The length is taken before the bars are replaced. "Text|*.txt||" becomes "Text", NUL,
        // "*.txt", NUL, NUL.
        int nLen = m_strFilter.GetLength();
        LPTSTR pch = m_strFilter.GetBuffer(nLen + 1);
        for (int i = 0; i < nLen; i++)
        {
            if (pch[i] == '|')
                pch[i] = '\0';
        }
        // The explicit length keeps the whole list; measured by its first NUL, the string would
        // shrink to "Text".
        m_strFilter.ReleaseBuffer(nLen);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

CFileDialog::~CFileDialog() {}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = PreModal();
    // A caller's hook is kept and called from ours.
    LPOFNHOOKPROC pfnOurs = &CFileDialog::HookProc;
    // The caller may have put its own hook into m_ofn since construction.
    m_pfnUserHook = (m_ofn.lpfnHook != pfnOurs) ? m_ofn.lpfnHook : NULL;
    m_ofn.lpfnHook = pfnOurs;
    m_ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
    // Compares pointers, not text: an extension string set by the caller is copied, so that the
    // structure points at memory this object owns.
    if (m_ofn.lpstrDefExt != NULL && m_ofn.lpstrDefExt != (LPCTSTR)m_strDefExt)
    {
        m_strDefExt = m_ofn.lpstrDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    m_szFileName[sizeof(m_szFileName) - 1] = '\0';

    // Kept so that a file dialog opened from within another one's handlers makes the outer one
    // current again on return.
    CFileDialog* pPrevActive = t_pActiveFileDialog;
    t_pActiveFileDialog = this;
    m_hWndHook = NULL;
    // The first dialog created from here on is the file dialog itself.
    AfxHookWindowCreate(this);
    AfxGetThreadState()->m_pszWndInitClass = "#32770";
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    // Removes the creation hook even if the system call returned without making a window.
    AfxUnhookWindowCreate();
    t_pActiveFileDialog = pPrevActive;
    m_hWndHook = NULL;

    // The caller's hook goes back into m_ofn, so a second DoModal finds it there again.
    if (m_pfnUserHook != NULL)
        m_ofn.lpfnHook = m_pfnUserHook;
    m_pfnUserHook = NULL;
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        Detach();
    PostModal();
    return bResult ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CFileDialog* pDlg = t_pActiveFileDialog;
    UINT_PTR nUserResult = 0;
    // The caller's hook sees each message first. If AfxNotify returns false, pDlg is not used
    // again.
    if (pDlg != NULL && pDlg->m_pfnUserHook != NULL)
    {
        CNoticeGuard guard(pDlg);
        if (!AfxNotify(guard, [&] { nUserResult = pDlg->m_pfnUserHook(hWnd, message, wParam, lParam); }))
            return nUserResult;
    }
    if (pDlg == NULL)
        return nUserResult;
    if (message == WM_INITDIALOG)
    {
        pDlg->m_hWndHook = hWnd;
        // A nonzero answer to WM_INITDIALOG lets the system set the default focus.
        return nUserResult != 0 ? nUserResult : TRUE;
    }
    if (message == WM_NOTIFY && lParam != 0)
    {
        LRESULT lResult = 0;
        if (pDlg->HandleHookNotify(hWnd, (OFNOTIFY*)lParam, &lResult))
        {
            // A dialog procedure hands back a notification's result through DWLP_MSGRESULT
            // together with TRUE. A zero result falls through to the answer of the caller's hook.
            if (lResult != 0)
            {
                ::SetWindowLongPtr(hWnd, DWLP_MSGRESULT, lResult);
                return TRUE;
            }
        }
    }
    return nUserResult;
}

// Tells whether the code was handled. *pResult is written for the share violation and file OK
// codes; for the others it keeps the caller's 0.
BOOL CFileDialog::HandleHookNotify(HWND, OFNOTIFY* pNotify, LRESULT* pResult)
{
    switch (pNotify->hdr.code)
    {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    case CDN_SHAREVIOLATION:
        *pResult = OnShareViolation(pNotify->pszFile);
        return TRUE;
    // A nonzero answer makes the system keep the dialog open.
    case CDN_FILEOK:
        *pResult = OnFileNameOK();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CCommonDialog::OnNotify(wParam, lParam, pResult);
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
    {
        char szPath[MAX_PATH * 4];
        LRESULT n = ::SendMessage(m_hWnd, CDM_GETFILEPATH, sizeof(szPath), (LPARAM)szPath);
        // The message returns the size needed, or a negative number on failure. A path too long
        // for the buffer therefore falls back to m_ofn.
        if (n > 0 && n <= (LRESULT)sizeof(szPath))
        {
            szPath[sizeof(szPath) - 1] = '\0';
            return szPath;
        }
    }
    return m_ofn.lpstrFile != NULL ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    CString strPath = GetPathName();
    int nSlash = strPath.ReverseFind('\\');
    int nSlash2 = strPath.ReverseFind('/');
    // The later separator wins: in "C:\a/b.txt" the slash at 4 beats the backslash at 2 and leaves
    // "b.txt". Without a separator nSlash is -1 and Mid(0) keeps the whole name.
    if (nSlash2 > nSlash)
        nSlash = nSlash2;
    return strPath.Mid(nSlash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    // Just the last dot counts: "a.tar.gz" gives "gz" here and "a.tar" in GetFileTitle.
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CString CFileDialog::GetFolderPath() const
{
    // There is no fallback to m_ofn here, so the result is empty once the dialog has closed.
    CString str;
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
    {
        char szPath[MAX_PATH];
        LRESULT n = ::SendMessage(m_hWnd, CDM_GETFOLDERPATH, sizeof(szPath), (LPARAM)szPath);
        if (n > 0 && n <= (LRESULT)sizeof(szPath))
        {
            szPath[sizeof(szPath) - 1] = '\0';
            str = szPath;
        }
    }
    return str;
}

// pos is a pointer into the m_ofn file buffer. With "C:\dir", "a.txt" and "b.txt" in it, the first
// call returns "C:\dir\a.txt" and leaves pos at "b.txt"; the second returns "C:\dir\b.txt" and
// sets pos to NULL.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    LPCTSTR lpsz = (LPCTSTR)pos;
    if (lpsz == NULL)
        return CString();
    CString strPath = lpsz;
    pos = NULL;
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT))
        return strPath;
    // Directory, then NUL-separated names, ended by two NULs.
    if (lpsz == m_ofn.lpstrFile)
    {
        LPCTSTR lpszNext = lpsz + lstrlen(lpsz) + 1;
        if (*lpszNext == '\0')
            return strPath;  // a single file
        lpsz = lpszNext;
    }
    CString strDir = m_ofn.lpstrFile;
    CString strName = lpsz;
    LPCTSTR lpszNext = lpsz + lstrlen(lpsz) + 1;
    if (*lpszNext != '\0')
        pos = (POSITION)lpszNext;
    // A root such as "C:\" already ends in a backslash and gets no second one.
    if (!strDir.IsEmpty() && strDir[strDir.GetLength() - 1] != '\\')
        strDir += '\\';
    return strDir + strName;
}

void CFileDialog::SetControlText(int nID, LPCSTR lpsz)
{
    ::SendMessage(m_hWnd, CDM_SETCONTROLTEXT, (WPARAM)nID, (LPARAM)lpsz);
}

void CFileDialog::HideControl(int nID)
{
    ::SendMessage(m_hWnd, CDM_HIDECONTROL, (WPARAM)nID, 0);
}

void CFileDialog::SetDefExt(LPCSTR lpsz)
{
    m_strDefExt = lpsz != NULL ? lpsz : "";
    // Keep the structure pointing at our copy, never at a freed buffer.
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? NULL : (LPCTSTR)m_strDefExt;
    if (m_hWnd != NULL)
        ::SendMessage(m_hWnd, CDM_SETDEFEXT, 0, (LPARAM)lpsz);
}

// ---------------------------------------------------------------------------
// CColorDialog
// ---------------------------------------------------------------------------

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    // Static, so colours the user defines in one dialog show up in the next for as long as the
    // process runs. ChooseColor requires exactly 16 entries.
    static COLORREF s_colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return s_colors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    memset(&m_cc, 0, sizeof(m_cc));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // Black is 0 and leaves the flag off, which makes no difference because the system starts with
    // black by default.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() {}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = PreModal();
    BOOL bResult = ::ChooseColor(&m_cc);
    PostModal();
    return bResult ? IDOK : IDCANCEL;
}

// Sets the flag for black as well, unlike the constructor.
void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
    m_cc.Flags |= CC_RGBINIT;
}
