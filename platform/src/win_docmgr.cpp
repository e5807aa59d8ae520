// The application's documents: saving and closing all of them.
#include "afxwin.h"

BOOL CWinApp::SaveAllModified()
{
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL)
{
}
