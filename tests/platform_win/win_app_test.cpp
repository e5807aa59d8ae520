// Application object: start-up, names, profile, idle processing.
#include "win_test_util.h"
#include "win_test_resources.h"
#include <afxpriv.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

class CTestApp : public CWinApp
{
public:
    explicit CTestApp(LPCTSTR name = NULL) : CWinApp(name) {}
    int initCount = 0;
    int runCount = 0;
    BOOL initResult = FALSE;
    BOOL InitInstance() override
    {
        ++initCount;
        CWinApp::InitInstance();
        return initResult;
    }
    int Run() override
    {
        ++runCount;
        return 0;
    }
    void OnHelpCmd() { ++helpCount; }
    int helpCount = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelpCmd)
END_MESSAGE_MAP()

TEST(ApplicationTest, InitInstanceFalseEndsWithoutMessageLoop)
{
    CTestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    // initResult is still FALSE, so AfxWinMain skips Run; ending this way counts as a normal exit
    // and gives 0.
    int nResult = AfxWinMain(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOW);
    EXPECT_EQ(app.initCount, 1);
    EXPECT_EQ(app.runCount, 0);
    EXPECT_EQ(nResult, 0);
    // Without a title string the names come from the executable.
    EXPECT_STREQ(app.m_pszExeName, "platform_win_tests");
    EXPECT_STREQ(app.m_pszAppName, "platform_win_tests");
    EXPECT_STREQ(app.m_pszProfileName, "platform_win_tests.INI");
    EXPECT_EQ(app.m_pszRegistryKey, nullptr);
}

TEST(ApplicationTest, RegistryKeyMovesTheProfileIntoTheRegistry)
{
    CTestApp app("Window Tests");
    // Fills in the application's names without running InitInstance. SetRegistryKey builds on the
    // application name, so this has to come first.
    AfxWinInit(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOW);
    EXPECT_STREQ(app.m_pszAppName, "Window Tests");
    app.SetRegistryKey("Orvisk Test Company");
    EXPECT_STREQ(app.m_pszRegistryKey, "Orvisk Test Company");
    // With a registry key the profile name is no longer an INI file name but the last part of the
    // registry path.
    EXPECT_STREQ(app.m_pszProfileName, "Window Tests");
    EXPECT_EQ(OrvGetAppRegistryPath(), "SOFTWARE\\Orvisk Test Company\\Window Tests");

    EXPECT_TRUE(app.WriteProfileInt("Section", "Count", 17));
    EXPECT_EQ(app.GetProfileInt("Section", "Count", -1), 17u);
    EXPECT_EQ(app.GetProfileInt("Section", "Missing", 5), 5u);
    EXPECT_TRUE(app.WriteProfileString("Section", "Name", "lobby"));
    EXPECT_EQ(app.GetProfileString("Section", "Name"), "lobby");
    EXPECT_EQ(app.GetProfileString("Section", "Other", "dflt"), "dflt");
    // A string value is not read as a number.
    EXPECT_EQ(app.GetProfileInt("Section", "Name", 9), 9u);
    // A null entry name deletes the whole section, which also leaves no values in the registry for
    // the next run.
    EXPECT_TRUE(app.WriteProfileString("Section", NULL, NULL));
    // The result is unsigned, so the default of -1 comes back as the largest UINT.
    EXPECT_EQ(app.GetProfileInt("Section", "Count", -1), (UINT)-1);
}

TEST(ApplicationTest, DialogCommandsFallBackToTheApplication)
{
    CTestApp app;
    CDialog dlg(IDD_TEST_PAGE1);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    ASSERT_TRUE(dlg.Create(IDD_TEST_PAGE1, &host));
    // Neither the dialog nor its plain host window handles ID_HELP, so the command travels on to
    // the application's message map.
    dlg.SendMessage(WM_COMMAND, ID_HELP, 0);
    EXPECT_EQ(app.helpCount, 1);
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST(ApplicationTest, IdleTimeUpdatesTheMainWindowAndFreesTemporaries)
{
    CTestApp app;
    class CMainWnd : public CWnd
    {
    public:
        int idleUpdates = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_IDLEUPDATECMDUI)
                ++idleUpdates;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    CMainWnd main;
    ASSERT_TRUE(main.CreateEx(0, NULL, "main", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL));
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    // The desktop window has no permanent wrapper, so this creates a temporary one for the idle
    // passes to free.
    CWnd::FromHandle(::GetDesktopWindow());
    // The first pass updates the user interface and asks for another by returning TRUE;
    // temporaries survive it. The pass with count 1 frees them and returns FALSE.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(main.idleUpdates, 1);
    EXPECT_GT(OrvGetTempMapCount(), 0);
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(OrvGetTempMapCount(), 0);
    // Destroying the main window ends the application's message loop.
    main.DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg;
    // PM_REMOVE takes the quit message off the thread's queue, where it would otherwise end the
    // next message loop run on this thread.
    EXPECT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

class CMenuTarget : public CCmdTarget
{
public:
    void OnUpdateOne(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("Uno");
    }
    // The body does not matter, only that a handler exists: DoUpdate is told to disable items that
    // have none.
    void OnTwo() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_TEST_MENU_ONE, OnUpdateOne)
    ON_COMMAND(ID_TEST_MENU_TWO, OnTwo)
END_MESSAGE_MAP()

TEST(MenuTest, CommandUiUpdatesMenuItemsByPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(pPopup->GetMenuItemCount(), 3u);
    CMenuTarget target;
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    // CCmdUI changes the menu item at position m_nIndex, while the handler is found by m_nID, so
    // both must be set for the same item before each DoUpdate.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = pPopup->GetMenuItemID((int)state.m_nIndex);
        state.DoUpdate(&target, TRUE);
    }
    UINT stateOne = pPopup->GetMenuState(0, MF_BYPOSITION);
    EXPECT_TRUE(stateOne & MF_GRAYED);
    EXPECT_TRUE(stateOne & MF_CHECKED);
    CString text;
    pPopup->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Uno");
    // Setting the text by position must not lose the item's command ID.
    EXPECT_EQ(pPopup->GetMenuItemID(0), (UINT)ID_TEST_MENU_ONE);
    // The separator is left alone; the item with a handler stays enabled.
    EXPECT_TRUE(pPopup->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_FALSE(pPopup->GetMenuState(2, MF_BYPOSITION) & MF_GRAYED);
    // The popup wrapper is temporary; the loaded menu is permanent.
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
}

}  // namespace
