/*
 * Runs the save dialog of the export and hands the chosen path to the main dialog's row writer.
 * The hook procedure watches for folder changes and, when the folder differs from the last one,
 * looks up the shell's file list and replaces its window procedure, so that right clicks are
 * swallowed. The last folder, the previous procedure and the list window are kept in file-wide
 * variables, so the code serves one save dialog at a time.
 */
#include "ExportFileDialog.h"

#include "CameraRules.h"
#include "PradletDlg.h"
#include "resource.h"

#include <commdlg.h>
#include <dlgs.h>

namespace {

char g_lastFolderPath[MAX_PATH];
int g_lastFolderPathLength = 0;
WNDPROC g_prevFileListWndProc = NULL;
HWND g_fileListWnd = NULL;

const int FILE_NAME_CONTROL = cmb13;  // 1148
const int FILE_TYPE_CONTROL = cmb1;   // 1136

// Gives the file list FileListWndProc, once per list window: a list that
// has it already keeps its previous procedure.
void SubclassFileList(HWND hFileDlg)
{
    HWND view = FindWindowExA(hFileDlg, NULL, "SHELLDLL_DefView", NULL);
    HWND fileList = view ? FindWindowExA(view, NULL, "SysListView32", NULL) : NULL;
    if (fileList == NULL)
        return;
    if ((WNDPROC)GetWindowLongPtrA(fileList, GWLP_WNDPROC) == FileListWndProc)
        return;
    WNDPROC prev = (WNDPROC)SetWindowLongPtrA(fileList, GWLP_WNDPROC, (LONG_PTR)FileListWndProc);
    if (prev != NULL && prev != FileListWndProc) {
        g_prevFileListWndProc = prev;
        g_fileListWnd = fileList;
    }
}

}  // namespace

HWND GetSubclassedFileList()
{
    return g_fileListWnd;
}

LRESULT CALLBACK FileListWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Returning without forwarding keeps these messages from the list's own procedure, which could
    // open the menu. WM_CONTEXTMENU is caught as well because the keyboard can raise it without a
    // mouse button.
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return 0;
    default:
        break;
    }
    if (g_prevFileListWndProc == NULL)
        return DefWindowProcA(hWnd, message, wParam, lParam);
    // The stored value may be a handle rather than a plain function address, so it has to go
    // through CallWindowProcA.
    return CallWindowProcA(g_prevFileListWndProc, hWnd, message, wParam, lParam);
}

UINT_PTR CALLBACK ExportDialogHookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // Forgetting the folder makes the first folder of the next dialog count as a change, so
        // its new file list is subclassed even if the folder is the same.
        g_lastFolderPath[0] = '\0';
        g_lastFolderPathLength = 0;
    } else if (message == WM_NOTIFY) {
        const OFNOTIFYA* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
        if (notify != NULL && notify->hdr.code == CDN_FOLDERCHANGE) {
            HWND hFileDlg = GetParent(hDlg);
            char folder[MAX_PATH] = {0};
            int length = (int)SendMessageA(hFileDlg, CDM_GETFOLDERPATH, MAX_PATH, (LPARAM)folder);
            folder[MAX_PATH - 1] = '\0';
            if (length != g_lastFolderPathLength || lstrcmpA(folder, g_lastFolderPath) != 0) {
                lstrcpynA(g_lastFolderPath, folder, MAX_PATH);
                g_lastFolderPathLength = length;
                SubclassFileList(hFileDlg);
            }
        }
    }
    return 0;
}

CFileDialogEx::CFileDialogEx()
    : CFileDialog(FALSE, "txt", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                  "Text Files (*.txt)|*.txt||", NULL)
{
    m_ofn.lpfnHook = ExportDialogHookProc;
}

// Names CFileDialog as the base because CFileDialogEx declares no runtime class of its own.
IMPLEMENT_DYNAMIC(CExportFileDialog, CFileDialog)

BEGIN_MESSAGE_MAP(CExportFileDialog, CFileDialogEx)
END_MESSAGE_MAP()

CExportFileDialog::CExportFileDialog()
{
}

void CExportFileDialog::OnTypeChange()
{
    // The controls live in the file dialog itself; with an Explorer hook
    // child our window may be that child.
    HWND hFileDlg = m_hWnd;
    if (hFileDlg != NULL && ::GetDlgItem(hFileDlg, FILE_TYPE_CONTROL) == NULL && ::GetParent(hFileDlg) != NULL)
        hFileDlg = ::GetParent(hFileDlg);
    char name[MAX_PATH] = {0};
    char type[MAX_PATH] = {0};
    ::GetDlgItemTextA(hFileDlg, FILE_NAME_CONTROL, name, sizeof name);
    ::GetDlgItemTextA(hFileDlg, FILE_TYPE_CONTROL, type, sizeof type);
    CString ext;
    CString newName = ApplyFileTypeToName(name, type, ext);
    SetControlText(FILE_NAME_CONTROL, newName);
    // SetDefExt expects the extension without its dot: ".txt" is passed as "txt", and an ext of
    // one character or none as an empty string.
    SetDefExt(ext.GetLength() > 1 ? (LPCSTR)ext.Mid(1) : "");
}

void CPradletDlg::OnExport()
{
    CExportFileDialog dlg;
    if (dlg.DoModal() == IDOK)
        WriteExportFile(dlg.GetPathName());
}
