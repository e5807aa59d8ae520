// The save dialog of the export: ".txt" files, no shell context menu in the
// file list, and a file type change that rewrites the typed name's extension.
#pragma once

#include <afxwin.h>
#include <afxdlgs.h>

// Hook procedure of the save dialog; keeps the right mouse button away from
// the file list. Always returns 0.
UINT_PTR CALLBACK ExportDialogHookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Window procedure given to the save dialog's file list.
LRESULT CALLBACK FileListWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The file list window currently subclassed, or NULL (for tests).
HWND GetSubclassedFileList();

class CFileDialogEx : public CFileDialog
{
public:
    CFileDialogEx();
};

class CExportFileDialog : public CFileDialogEx
{
    DECLARE_DYNAMIC(CExportFileDialog)

public:
    CExportFileDialog();

protected:
    virtual void OnTypeChange();

    DECLARE_MESSAGE_MAP()
};
