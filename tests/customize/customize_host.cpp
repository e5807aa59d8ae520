// Host of the customize tests.
#include "customize_host.h"

#include "RAZPDockingState.h"

namespace customize_test {

IMPLEMENT_DYNCREATE(CFixedToolBar, CRAZPToolBar)
IMPLEMENT_DYNCREATE(CCustHostFrame, CRAZPFrameWnd)

BEGIN_MESSAGE_MAP(CCustHostFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CCustHostFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CRAZPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F))
        return -1;
    if (m_Impl.GetMenuBar() == NULL)
        m_Impl.SetMenuBar(&m_wndMenuBar);
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_TEST_TOOLBAR))
        return -1;
    m_wndToolBar.SetWindowText(_T("Standard"));
    if (!m_wndFixedBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE810) ||
        !m_wndFixedBar.LoadToolBar(IDR_TEST_TOOLBAR))
        return -1;
    m_wndFixedBar.SetWindowText(_T("Fixed"));
    m_wndView.Create(_T("view"), WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this,
                     AFX_IDW_PANE_FIRST);
    m_wndMenuBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndFixedBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndFixedBar);
    m_Impl.SetUserToolbarRange(ID_CUST_USER_TOOLBAR_FIRST, ID_CUST_USER_TOOLBAR_LAST);
    return 0;
}

BOOL CCustHostFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
        m_commands.push_back(LOWORD(wParam));
    return CRAZPFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CCustHostFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RAZTOOLBAR_CUSTOMIZE || message == RAZTOOLBAR_CREATE || message == RAZTOOLBAR_DELETE ||
        message == RAZTOOLBAR_CUSTOMIZEHELP || message == RAZTOOLBAR_RESETMENU ||
        message == RAZTOOLBAR_RESETCONTEXTMENU || message == RAZTOOLBAR_RESETKEYBAORD)
        m_messages.push_back({message, wParam, lParam});
    return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
}

CCustHostFrame* CreateHostFrame(CRect rect)
{
    CCustHostFrame* pFrame = new CCustHostFrame;
    if (!pFrame->LoadFrame(IDR_CUST_FRAME, WS_OVERLAPPEDWINDOW, NULL, NULL))
        return NULL;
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
    while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    Pump(10);
    if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    Pump(10);
    g_pActivePopupMenu = NULL;
}

CRAZPToolbarCustomize* OpenSheet(CCustHostFrame* pFrame, BOOL bAutoSet, UINT uiFlags)
{
    return OpenSheet(new CRAZPToolbarCustomize(pFrame, bAutoSet, uiFlags));
}

CRAZPToolbarCustomize* OpenSheet(CRAZPToolbarCustomize* pSheet)
{
    if (!pSheet->Create())
    {
        delete pSheet;
        return NULL;
    }
    pSheet->SetWindowPos(NULL, 580, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(80);
    return pSheet;
}

void CloseSheet()
{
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

}  // namespace customize_test
