// Printing: the application's printer settings.
#include "afxwin.h"

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG*)
{
    return FALSE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog*)
{
    return IDCANCEL;
}
