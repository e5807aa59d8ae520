// The customize demo's managers and main frame (customize_demo_frame.h).
#include "customize_demo_frame.h"

#include "RAZPFrameImpl.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarsPage.h"
#include "RAZPUserTool.h"
#include "customize_demo_ids.h"
#include "customize_host.h"
#include "toolbar_test_ids.h"
#include "user_tools_ids.h"

namespace customize_demo {

// The tool ids run from 630 to 639, which leaves ten for user tools. Notepad has to be added
// first, because CDemoFrame::OnCreate puts a button on the Edit bar that pairs ID_DEMO_TOOL_FIRST
// with that label.
DemoManagers::DemoManagers()
    : tools(ID_DEMO_USER_TOOLS, ID_DEMO_TOOL_FIRST, ID_DEMO_TOOL_LAST, NULL, NULL, NULL,
            IDR_RAZP_TOOLS_ARGUMENTS_MENU, IDR_RAZP_TOOLS_INITIAL_DIR_MENU)
{
    AddTool(_T("Notepad"), _T("notepad.exe"), _T("$(FilePath)"), _T("$(FileDir)"));
    AddTool(_T("Command Prompt"), _T("cmd.exe"), _T(""), _T("$(CurDir)"));
    // These globals point at members of this object, so it must outlive whatever uses them.
    g_pKeyboardManager = &keyboard;
    g_pContextMenuManager = &contextMenus;
    contextMenus.AddMenu(_T("Text"), IDR_DEMO_CONTEXT_TEXT);
    contextMenus.AddMenu(_T("Table"), IDR_DEMO_CONTEXT_TABLE);
    mouse.AddView(2, _T("Text view"), IDI_DEMO_VIEW_TEXT);
    mouse.AddView(1, _T("Table view"), IDI_DEMO_VIEW_TABLE);
    mouse.SetCommandForDblClick(2, ID_DEMO_FIND);
}

DemoManagers::~DemoManagers()
{
    // The destructor body runs before the members are destroyed, so neither global is left
    // pointing at a dead manager. They are cleared without checking whose they are, so keep one
    // DemoManagers at a time.
    g_pKeyboardManager = NULL;
    g_pContextMenuManager = NULL;
}

void DemoManagers::AddTool(LPCTSTR lpszLabel, LPCTSTR lpszCommand, LPCTSTR lpszArguments, LPCTSTR lpszDir)
{
    CRAZPUserTool* pTool = tools.CreateNewTool();
    pTool->m_strLabel = lpszLabel;
    pTool->SetCommand(lpszCommand);
    pTool->m_strArguments = lpszArguments;
    pTool->m_strInitialDirectory = lpszDir;
}

BEGIN_MESSAGE_MAP(CDemoFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_DEMO_CUSTOMIZE, OnCustomize)
    ON_COMMAND(ID_DEMO_EXIT, OnExit)
    ON_COMMAND_RANGE(ID_TEST_CMD_A, ID_TEST_CMD_D, OnDemoCommand)
    ON_COMMAND_RANGE(ID_DEMO_NEW, ID_DEMO_OPEN, OnDemoCommand)
END_MESSAGE_MAP()

int CDemoFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from OnCreate makes the window's creation fail, which CreateDemoFrame sees as a
    // failed LoadFrame.
    if (CRAZPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The Standard bar holds the demo's file commands and Find: the menus
    // and the customize sheet show the images the bars bring.
    if (!customize_test::CreateHostBars(
            this, m_Impl, m_wndMenuBar,
            {{&m_wndStandard, _T("Standard"), IDR_DEMO_STANDARD}, {&m_wndEdit, _T("Edit")}}))
        return -1;
    // The Edit bar ends with a button of the first user tool.
    const UINT editIDs[] = {ID_TEST_CMD_A, ID_TEST_CMD_B, 0, ID_TEST_CMD_C, ID_TEST_CMD_D, 0};
    m_wndEdit.SetButtons(editIDs, sizeof(editIDs) / sizeof(editIDs[0]), FALSE);
    m_wndEdit.InsertButtonCopy(CRAZPToolbarButton(ID_DEMO_TOOL_FIRST, 0, _T("Notepad")));
    m_wndEdit.AdjustLayout();
    // MFC's frame layout gives the child with AFX_IDW_PANE_FIRST the client area the bars leave
    // free, so the 10 by 10 size only lasts until the first layout.
    m_wndView.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST);
    m_Impl.SetUserToolbarRange(ID_DEMO_USER_TOOLBAR_FIRST, ID_DEMO_USER_TOOLBAR_LAST);
    return 0;
}

// The Tools menu opens the sheet, with every option and user toolbars.
void CDemoFrame::OnCustomize()
{
    // The sheet is modeless, so this command can arrive again while it is open; the second request
    // is ignored.
    if (g_pActiveCustomizeSheet != NULL)
        return;
    CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(this, TRUE, 0x0F);
    pSheet->GetToolbarsPage()->EnableUserDefinedToolbars();
    if (!pSheet->Create())
        delete pSheet;
}

// File > Exit closes the frame, as its close box does.
void CDemoFrame::OnExit()
{
    // Posting lets this handler return before the frame is destroyed and deletes itself.
    PostMessage(WM_CLOSE);
}

BOOL CDemoFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // MFC greys out commands that have no handler, so this enables the demo's own, such as Zoom In
    // (605), and stops the routing. Exit (611) lies outside the range and is enabled through its
    // message map entry. Clicks carry another code and go to the base class.
    if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL &&
        ((nID >= ID_TEST_CMD_A && nID <= ID_TEST_CMD_D) || (nID >= ID_DEMO_NEW && nID <= ID_DEMO_DELETE_ROW))) {
        ((CCmdUI*)pExtra)->Enable(TRUE);
        return TRUE;
    }
    return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void AddBasicCommands()
{
    for (UINT nID : {(UINT)ID_DEMO_NEW, (UINT)ID_DEMO_OPEN, (UINT)ID_DEMO_SAVE, (UINT)ID_DEMO_EXIT,
                     (UINT)ID_DEMO_CUSTOMIZE})
        CRAZPToolBar::AddBasicCommand(nID);
}

CDemoFrame* CreateDemoFrame(const CRect& rect)
{
    CDemoFrame* pFrame = new CDemoFrame;
    // No delete is needed here: an MFC frame whose creation fails deletes itself.
    if (!pFrame->LoadFrame(IDR_DEMO_MAIN, WS_OVERLAPPEDWINDOW))
        return NULL;
    pFrame->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();
    return pFrame;
}

}  // namespace customize_demo
