// Host of the customize tests.
#include "customize_host.h"

#include "RAZPDockingState.h"

namespace customize_test {

// Builds and tears down the windows the customize tests run against: a plain frame with two
// toolbars, and an MDI frame with document templates. Both frames pass their messages through
// Record before normal handling, so a test can read back toolbar notifications and commands. The
// create functions return once the frame is shown, activated and has had messages pumped. The
// destroy functions close the customize sheet and popups before the frame under them.
IMPLEMENT_DYNCREATE(CFixedToolBar, CRAZPToolBar)
IMPLEMENT_DYNCREATE(CCustHostFrame, CRAZPFrameWnd)
IMPLEMENT_DYNCREATE(CCustDoc, CDocument)
IMPLEMENT_DYNCREATE(CCustView, CView)
IMPLEMENT_DYNCREATE(CCustMdiFrame, CRAZPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CCustHostFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CCustHostFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CRAZPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // Returning -1 from OnCreate makes window creation fail, which the create functions see as a
    // failed LoadFrame.
    if (!CreateHostBars(this, m_Impl, m_wndMenuBar, {{&m_wndToolBar, _T("Standard")}, {&m_wndFixedBar, _T("Fixed")}}))
        return -1;
    m_wndView.Create(_T("view"), WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this,
                     AFX_IDW_PANE_FIRST);
    m_Impl.SetUserToolbarRange(ID_CUST_USER_TOOLBAR_FIRST, ID_CUST_USER_TOOLBAR_LAST);
    return 0;
}

LRESULT CCustHostFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording first keeps entries in order of arrival, even when handling one message sends
    // another.
    Record(message, wParam, lParam);
    return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
}

// Keeps toolbar notifications whole, but only the id of a command. A WM_COMMAND with a zero lParam
// comes from a menu or accelerator; control notifications carry the control's window handle there
// and are left out.
void CFrameRecord::Record(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RAZTOOLBAR_CUSTOMIZE || message == RAZTOOLBAR_CREATE || message == RAZTOOLBAR_DELETE ||
        message == RAZTOOLBAR_CUSTOMIZEHELP || message == RAZTOOLBAR_RESETMENU ||
        message == RAZTOOLBAR_RESETCONTEXTMENU || message == RAZTOOLBAR_RESETKEYBAORD)
        m_messages.push_back({message, wParam, lParam});
    else if (message == WM_COMMAND && lParam == 0)
        m_commands.push_back(LOWORD(wParam));
}

CCustHostFrame* CreateHostFrame(CRect rect)
{
    CCustHostFrame* pFrame = new CCustHostFrame;
    if (!pFrame->LoadFrame(IDR_CUST_FRAME, WS_OVERLAPPEDWINDOW, NULL, NULL))
        return NULL;
    // Otherwise MFC would grey out menu commands that have no handler.
    pFrame->m_bAutoMenuEnable = FALSE;
    pFrame->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    Pump(50);
    return pFrame;
}

void DestroyHostFrame(CCustHostFrame* pFrame)
{
    CloseSheet();
    // The close is sent, not posted, so it has been handled before the loop looks at the global
    // again. Nested popups go one per pass.
    while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    Pump(10);
    if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    Pump(10);
    g_pActivePopupMenu = NULL;
}

CRAZPToolbarCustomize* OpenSheet(CFrameWnd* pFrame, BOOL bAutoSet, UINT uiFlags)
{
    return OpenSheet(new CRAZPToolbarCustomize(pFrame, bAutoSet, uiFlags));
}

// Takes over the sheet: if creation fails it is deleted here, so the caller must not touch its
// pointer after a NULL result.
CRAZPToolbarCustomize* OpenSheet(CRAZPToolbarCustomize* pSheet)
{
    if (!pSheet->Create())
    {
        delete pSheet;
        return NULL;
    }
    // SWP_NOSIZE makes the two zeros irrelevant. The MDI host covers x from 20 to 20 + 560 = 580,
    // so the sheet starts at its right edge.
    pSheet->SetWindowPos(NULL, 580, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(80);
    return pSheet;
}

void CloseSheet()
{
    // With no sheet open this does nothing, so teardown can call it unconditionally.
    if (g_pActiveCustomizeSheet == NULL || !::IsWindow(g_pActiveCustomizeSheet->GetSafeHwnd()))
        return;
    g_pActiveCustomizeSheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Pump(30);
}

void ActivatePage(CRAZPToolbarCustomize* pSheet, CPropertyPage* pPage)
{
    pSheet->SetActivePage(pPage);
    Pump(60);
}

// ---------------------------------------------------------------------------
// MDI host
// ---------------------------------------------------------------------------

void CCustView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, RGB(236, 242, 250));
}

BEGIN_MESSAGE_MAP(CCustMdiFrame, CRAZPMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CCustMdiFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CRAZPMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateHostBars(this, m_Impl, m_wndMenuBar, {{&m_wndToolBar, _T("Standard")}}))
        return -1;
    m_uiWindowsDlgMenuId = ID_CUST_WINDOWS_DLG;
    m_strWindowsDlgMenuText = _T("&Windows...");
    m_bShowWindowsDlgAlways = TRUE;
    return 0;
}

LRESULT CCustMdiFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Record(message, wParam, lParam);
    return CRAZPMDIFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CreateMdiHost(MdiHost& host)
{
    CWinApp* pApp = AfxGetApp();
    auto make = [](UINT nID) {
        return new CMultiDocTemplate(nID, RUNTIME_CLASS(CCustDoc), RUNTIME_CLASS(CRAZPMDIChildWnd),
                                     RUNTIME_CLASS(CCustView));
    };
    host.pText = make(IDR_CUST_DOC_TEXT);
    host.pPicture = make(IDR_CUST_DOC_PICTURE);
    // A separate template built on the same resource id as pText, giving tests two templates that
    // share one id.
    host.pTextAgain = make(IDR_CUST_DOC_TEXT);
    // MFC creates the application's document manager on the first added template if there is none.
    pApp->AddDocTemplate(host.pText);
    pApp->AddDocTemplate(host.pPicture);
    pApp->AddDocTemplate(host.pTextAgain);

    host.pFrame = new CCustMdiFrame;
    if (!host.pFrame->LoadFrame(IDR_CUST_MDI, WS_OVERLAPPEDWINDOW))
    {
        // The templates stay registered in this case; DestroyMdiHost copes with a NULL frame and
        // still releases them.
        host.pFrame = NULL;
        return FALSE;
    }
    // MFC parents a template's new MDI child to the main window, so this must be set before
    // OpenDocument is used.
    pApp->m_pMainWnd = host.pFrame;
    host.pFrame->m_bAutoMenuEnable = FALSE;
    host.pFrame->SetWindowPos(NULL, 20, 20, 560, 420, SWP_NOZORDER);
    host.pFrame->ShowWindow(SW_SHOWNORMAL);
    host.pFrame->RecalcLayout();
    orvisk_test::Activate(host.pFrame->GetSafeHwnd());
    Pump(50);
    return TRUE;
}

void DestroyMdiHost(MdiHost& host)
{
    CloseSheet();
    while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    CWinApp* pApp = AfxGetApp();
    // Documents must close while their frame and templates still exist.
    pApp->CloseAllDocuments(TRUE);
    Pump(10);
    if (host.pFrame != NULL && ::IsWindow(host.pFrame->GetSafeHwnd()))
        host.pFrame->DestroyWindow();
    pApp->m_pMainWnd = NULL;
    Pump(10);
    // The templates go with the document manager.
    delete pApp->m_pDocManager;
    // With NULL here the next CreateMdiHost gets a new manager instead of the deleted one.
    pApp->m_pDocManager = NULL;
    g_pActivePopupMenu = NULL;
    // Clears the frame and template pointers, all of which are stale by now.
    host = MdiHost();
}

// Passing no file name opens a new, empty document. The result is the child frame around its first
// view, or NULL if there is no document or no view.
CMDIChildWnd* OpenDocument(CMultiDocTemplate* pTemplate)
{
    CDocument* pDoc = pTemplate->OpenDocumentFile(NULL);
    Pump(50);
    if (pDoc == NULL)
        return NULL;
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pDoc->GetNextView(pos);
    return pView != NULL ? DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame()) : NULL;
}

}  // namespace customize_test
