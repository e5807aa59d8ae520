// The customize demo program (not shipped): a frame with a menu bar and two
// toolbars whose Tools menu opens the customize sheet, with the keyboard,
// context-menu, mouse and user-tools managers present, so that every page of
// the sheet shows. With --shots DIR it opens the Tools menu
// (customize-tools-menu.png), then the sheet from that menu, shows each page
// in turn, writes one screenshot per page (customize-<page>.png) and exits.
#include <afxwin.h>
#include <afxole.h>
#include <cctype>
#include <cstring>
#include <string>

#include "RAZPContextMenuManager.h"
#include "RAZPCustomizePage.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPKeyboardManager.h"
#include "RAZPKeyboardPage.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuPage.h"
#include "RAZPMouseManager.h"
#include "RAZPMousePage.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolbarsPage.h"
#include "RAZPToolsPage.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "customize_demo_ids.h"
#include "customize_host.h"
#include "input_helpers.h"
#include "screenshot.h"
#include "toolbar_test_ids.h"
#include "user_tools_ids.h"
#include "window_helpers.h"

namespace {

// The application's managers. Each one the demo creates brings its page to
// the sheet.
struct DemoManagers
{
    CRAZPKeyboardManager keyboard;
    CRAZPContextMenuManager contextMenus;
    CRAZPMouseManager mouse;  // sets g_pMouseManager itself
    // Sets g_pUserToolsManager itself; the demo never runs a tool.
    CRAZPUserToolsManager tools{ID_DEMO_USER_TOOLS, ID_DEMO_TOOL_FIRST, ID_DEMO_TOOL_LAST, NULL, NULL, NULL,
                                IDR_RAZP_TOOLS_ARGUMENTS_MENU, IDR_RAZP_TOOLS_INITIAL_DIR_MENU};

    DemoManagers()
    {
        AddTool(_T("Notepad"), _T("notepad.exe"), _T("$(FilePath)"), _T("$(FileDir)"));
        AddTool(_T("Command Prompt"), _T("cmd.exe"), _T(""), _T("$(CurDir)"));
        g_pKeyboardManager = &keyboard;
        g_pContextMenuManager = &contextMenus;
        contextMenus.AddMenu(_T("Text"), IDR_DEMO_CONTEXT_TEXT);
        contextMenus.AddMenu(_T("Table"), IDR_DEMO_CONTEXT_TABLE);
        mouse.AddView(2, _T("Text view"), IDI_DEMO_VIEW_TEXT);
        mouse.AddView(1, _T("Table view"), IDI_DEMO_VIEW_TABLE);
        mouse.SetCommandForDblClick(2, ID_DEMO_FIND);
    }
    ~DemoManagers()
    {
        g_pKeyboardManager = NULL;
        g_pContextMenuManager = NULL;
    }
    void AddTool(LPCTSTR lpszLabel, LPCTSTR lpszCommand, LPCTSTR lpszArguments, LPCTSTR lpszDir)
    {
        CRAZPUserTool* pTool = tools.CreateNewTool();
        pTool->m_strLabel = lpszLabel;
        pTool->SetCommand(lpszCommand);
        pTool->m_strArguments = lpszArguments;
        pTool->m_strInitialDirectory = lpszDir;
    }
};

class CDemoFrame : public CRAZPFrameWnd
{
public:
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndStandard;
    CRAZPToolBar m_wndEdit;
    CStatic m_wndView;

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRAZPFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!customize_test::CreateHostBars(this, m_Impl, m_wndMenuBar,
                                            {{&m_wndStandard, _T("Standard")}, {&m_wndEdit, _T("Edit")}}))
            return -1;
        // The Edit bar ends with a button of the first user tool.
        const UINT editIDs[] = {ID_TEST_CMD_A, ID_TEST_CMD_B, 0, ID_TEST_CMD_C, 0};
        m_wndEdit.SetButtons(editIDs, 5, FALSE);
        m_wndEdit.InsertButtonCopy(CRAZPToolbarButton(ID_DEMO_TOOL_FIRST, 0, _T("Notepad")));
        m_wndEdit.AdjustLayout();
        m_wndView.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 10, 10), this,
                         AFX_IDW_PANE_FIRST);
        m_Impl.SetUserToolbarRange(ID_DEMO_USER_TOOLBAR_FIRST, ID_DEMO_USER_TOOLBAR_LAST);
        return 0;
    }
    // The Tools menu opens the sheet, with every option and user toolbars.
    void OnCustomize()
    {
        if (g_pActiveCustomizeSheet != NULL)
            return;
        CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(this, TRUE, 0x0F);
        pSheet->GetToolbarsPage()->EnableUserDefinedToolbars();
        if (!pSheet->Create())
            delete pSheet;
    }
    void OnDemoCommand(UINT) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL &&
            ((nID >= ID_TEST_CMD_A && nID <= ID_TEST_CMD_D) || (nID >= ID_DEMO_NEW && nID <= ID_DEMO_DELETE_ROW)))
        {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_DEMO_CUSTOMIZE, OnCustomize)
    ON_COMMAND_RANGE(ID_TEST_CMD_A, ID_TEST_CMD_D, OnDemoCommand)
    ON_COMMAND_RANGE(ID_DEMO_NEW, ID_DEMO_OPEN, OnDemoCommand)
END_MESSAGE_MAP()

// "customize-<page caption in lower case>.png"
std::string ShotName(CPropertyPage* pPage)
{
    CString strCaption;
    if (pPage->GetSafeHwnd() != NULL)
        pPage->GetWindowText(strCaption);
    std::string strName = "customize-";
    for (const char* p = (const char*)strCaption; *p != 0; p++)
        if (std::isalnum((unsigned char)*p))
            strName += (char)std::tolower((unsigned char)*p);
    return strName + ".png";
}

// What a page shows for its picture: a choice made as a user would.
void PreparePage(CRAZPToolbarCustomize* pSheet, CPropertyPage* pPage)
{
    if (pPage == (CPropertyPage*)pSheet->GetCommandsPage())
    {
        // The Tools category: the user tools with their icons, then Customize.
        CRAZPCustomizePage* pCommands = pSheet->GetCommandsPage();
        pCommands->m_wndCategory.SetCurSel(pCommands->m_wndCategory.FindStringExact(-1, _T("Tools")));
        pCommands->SendMessage(WM_COMMAND, MAKEWPARAM(pCommands->m_wndCategory.GetDlgCtrlID(), LBN_SELCHANGE),
                               (LPARAM)pCommands->m_wndCategory.GetSafeHwnd());
        pCommands->m_wndCommandsList.SetCurSel(0);
        pCommands->SendMessage(WM_COMMAND,
                               MAKEWPARAM(pCommands->m_wndCommandsList.GetDlgCtrlID(), LBN_SELCHANGE),
                               (LPARAM)pCommands->m_wndCommandsList.GetSafeHwnd());
    }
    else if (pPage == (CPropertyPage*)pSheet->GetKeyboardPage())
    {
        CRAZPKeyboardPage* pKeys = pSheet->GetKeyboardPage();
        pKeys->m_wndCommandsList.SetCurSel(0);
        pKeys->SendMessage(WM_COMMAND, MAKEWPARAM(pKeys->m_wndCommandsList.GetDlgCtrlID(), LBN_SELCHANGE),
                           (LPARAM)pKeys->m_wndCommandsList.GetSafeHwnd());
    }
    else if (pPage == (CPropertyPage*)pSheet->GetMenuPage())
    {
        // The "Text" context menu opens as an editable preview.
        CRAZPMenuPage* pMenus = pSheet->GetMenuPage();
        const int iText = pMenus->m_wndContextMenus.FindStringExact(-1, _T("Text"));
        pMenus->m_wndContextMenus.SetCurSel(iText);
        pMenus->SendMessage(WM_COMMAND, MAKEWPARAM(pMenus->m_wndContextMenus.GetDlgCtrlID(), CBN_SELCHANGE),
                            (LPARAM)pMenus->m_wndContextMenus.GetSafeHwnd());
    }
    else if (pPage == (CPropertyPage*)pSheet->GetToolsPage())
    {
        // The first tool with its command, arguments and directory.
        pSheet->GetToolsPage()->m_wndToolsList.SelectItem(0);
    }
    else if (pPage == (CPropertyPage*)pSheet->GetMousePage())
    {
        // The view with a double-click command.
        CRAZPMousePage* pMouse = pSheet->GetMousePage();
        LVFINDINFO find = {};
        find.flags = LVFI_STRING;
        find.psz = _T("Text view");
        const int iView = pMouse->m_wndListOfViews.FindItem(&find);
        pMouse->m_wndListOfViews.SetItemState(iView, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

}  // namespace

using customize_test::Pump;

int main(int argc, char** argv)
{
    std::string strShots;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--shots") == 0)
            strShots = argv[i + 1];

    CWinApp app("Orvisk customize demo");
    AfxOleInit();  // commands are dragged out of the sheet with OLE
    DemoManagers managers;
    // Personalised menus: these commands always show.
    for (UINT nID : {(UINT)ID_DEMO_NEW, (UINT)ID_DEMO_OPEN, (UINT)ID_DEMO_SAVE, (UINT)ID_DEMO_CUSTOMIZE})
        CRAZPToolBar::AddBasicCommand(nID);

    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->LoadFrame(IDR_DEMO_MAIN, WS_OVERLAPPEDWINDOW))
        return 1;
    app.m_pMainWnd = pFrame;
    pFrame->SetWindowPos(NULL, 20, 20, 600, 440, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();

    if (strShots.empty())
    {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0))
        {
            if (!CWnd::WalkPreTranslateTree(NULL, &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        return 0;
    }

    // The Tools menu lists the user tools in place of its placeholder.
    Pump(600);
    pFrame->RecalcLayout();
    Pump(100);
    CRAZPMenuBar& menuBar = pFrame->m_wndMenuBar;
    for (int i = 0; i < menuBar.GetCount(); i++)
    {
        CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, menuBar.GetButton(i));
        if (pMenu == NULL || pMenu->m_strText != _T("&Tools"))
            continue;
        pMenu->OnClick(&menuBar, FALSE);
        Pump(400);
        orvisk_test::WriteScreenPng(strShots + "/customize-tools-menu.png");
        pMenu->OnCancelMode();
        Pump(100);
    }

    // Tools > Customize..., as the menu sends it.
    pFrame->SendMessage(WM_COMMAND, ID_DEMO_CUSTOMIZE);
    CRAZPToolbarCustomize* pSheet = g_pActiveCustomizeSheet;
    if (pSheet == NULL)
        return 2;
    for (int i = 0; i < pSheet->GetPageCount(); i++)
    {
        CPropertyPage* pPage = pSheet->GetPage(i);
        pSheet->SetActivePage(i);
        Pump(200);
        PreparePage(pSheet, pPage);
        Pump(500);
        orvisk_test::WriteScreenPng(strShots + "/" + ShotName(pPage));
    }
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump(100);
    pFrame->DestroyWindow();
    app.m_pMainWnd = NULL;
    Pump(100);
    return 0;
}
