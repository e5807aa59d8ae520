// The customize demo's managers and main frame, built as the demo program
// shows them (tests/customize_demo): shared by the demo and its tests.
#pragma once
#include <afxwin.h>

#include "RAZPContextMenuManager.h"
#include "RAZPFrameWnd.h"
#include "RAZPKeyboardManager.h"
#include "RAZPMenuBar.h"
#include "RAZPMouseManager.h"
#include "RAZPToolBar.h"
#include "RAZPUserToolsManager.h"

namespace customize_demo {

// The application's managers. Each one the demo creates brings its page to
// the sheet.
struct DemoManagers
{
    CRAZPKeyboardManager keyboard;
    CRAZPContextMenuManager contextMenus;
    CRAZPMouseManager mouse;  // sets g_pMouseManager itself
    // Sets g_pUserToolsManager itself; the demo never runs a tool.
    CRAZPUserToolsManager tools;

    DemoManagers();
    ~DemoManagers();
    DemoManagers(const DemoManagers&) = delete;
    DemoManagers& operator=(const DemoManagers&) = delete;
    void AddTool(LPCTSTR lpszLabel, LPCTSTR lpszCommand, LPCTSTR lpszArguments, LPCTSTR lpszDir);
};

// The main frame: a menu bar, the Standard toolbar of the demo's own
// commands and the Edit toolbar; Tools > Customize opens the sheet, File >
// Exit closes the frame.
class CDemoFrame : public CRAZPFrameWnd
{
public:
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndStandard;
    CRAZPToolBar m_wndEdit;
    CStatic m_wndView;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnCustomize();
    void OnExit();
    void OnDemoCommand(UINT) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    DECLARE_MESSAGE_MAP()
};

// The commands that shortened menus always show.
void AddBasicCommands();

// Creates the main frame at a screen rectangle and shows it: NULL when it
// could not be made. The frame deletes itself when destroyed.
CDemoFrame* CreateDemoFrame(const CRect& rect);

}  // namespace customize_demo
