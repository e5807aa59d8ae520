/*
 * Starts the common controls, MFC and sockets in turn, then runs the whole program as one modal
 * dialog; a failed socket start shows a message and ends it.
 */
#include "Mirovanv2App.h"

#include "PradletDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMirovanv2App, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CMirovanv2App theApp;

CMirovanv2App::CMirovanv2App() : CWinApp(NULL)
{
}

BOOL CMirovanv2App::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    if (!AfxSocketInit()) {
        AfxMessageBox(IDS_SOCKETS_INIT_FAILED, MB_OK, (UINT)-1);
        return FALSE;
    }
    SetRegistryKey("Local AppWizard-Generated Applications");

    CPradletDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // dlg is a local object, so the pointer must not outlive it.
    m_pMainWnd = NULL;
    // FALSE: the framework ends the application instead of pumping messages.
    return FALSE;
}
