// Command user interface of frames: idle updates of control bars, menu items
// updated on WM_INITMENUPOPUP, message strings, accelerators from real keys.
#include "frames_test_util.h"
#include "frames_test_resources.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;

// Drives a real frame window and checks how command state reaches menus, control bars, the message
// bar and accelerators. The message map pairs commands with update handlers: updates set the
// visible state, while some command handlers leave a count or flag for the tests. A fixture builds
// a new application object and frame for each test and makes the frame the main window. Menus that
// are opened by key run their own message loop, so timer callbacks inspect them from inside and
// hand the state back through globals. The last test covers a frame that is destroyed during its
// own idle update.
class CCmdFrame : public CFrameWnd
{
public:
    int m_nEnabledRuns = 0;
    int m_nFrameKeys = 0;
    int m_nNewRuns = 0;
    BOOL m_bChecked = TRUE;
    void OnEnabled() { ++m_nEnabledRuns; }
    void OnUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    // Running at all is the failure: a disabled command must not be dispatched.
    void OnDisabled() { ADD_FAILURE() << "disabled command ran"; }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnChecked() { m_bChecked = !m_bChecked; }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bChecked); }
    // Empty, but its map entry matters: the update handler sets just the radio mark, and
    // auto-enable would grey a command without a handler.
    void OnRadio() {}
    void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    void OnText() {}
    void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText("Renamed"); }
    void OnFrameKey() { ++m_nFrameKeys; }
    void OnNew() { ++m_nNewRuns; }
    DECLARE_MESSAGE_MAP()
};

// ID_TEST_NOHANDLER has no entry here, which is what the automatic disabling checks rely on.
BEGIN_MESSAGE_MAP(CCmdFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_ENABLED, OnEnabled)
    ON_UPDATE_COMMAND_UI(ID_TEST_ENABLED, OnUpdateEnabled)
    ON_COMMAND(ID_TEST_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, OnUpdateDisabled)
    ON_COMMAND(ID_TEST_CHECKED, OnChecked)
    ON_UPDATE_COMMAND_UI(ID_TEST_CHECKED, OnUpdateChecked)
    ON_COMMAND(ID_TEST_RADIO, OnRadio)
    ON_UPDATE_COMMAND_UI(ID_TEST_RADIO, OnUpdateRadio)
    ON_COMMAND(ID_TEST_TEXT, OnText)
    ON_UPDATE_COMMAND_UI(ID_TEST_TEXT, OnUpdateText)
    ON_COMMAND(ID_TEST_FRAMEKEY, OnFrameKey)
    ON_COMMAND(ID_FILE_NEW, OnNew)
END_MESSAGE_MAP()

class CmdUITest : public ::testing::Test
{
protected:
    // As a member it exists before SetUp creates the frame and is still there when TearDown clears
    // m_pMainWnd.
    CWinApp app{"Frame Tests"};
    CCmdFrame* frame = nullptr;

    void SetUp() override
    {
        // There is no matching delete: a frame object deletes itself when its window is destroyed.
        frame = new CCmdFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW));
        frame->SetWindowPos(NULL, 20, 20, 500, 300, SWP_NOZORDER);
        app.m_pMainWnd = frame;
        // Simulated keys go to the active window, and the timer callbacks find the frame through
        // GetActiveWindow().
        orvisk_test::Activate(frame->m_hWnd);
    }
    void TearDown() override
    {
        // A test that has seen the frame go must set the pointer to null, because reading m_hWnd
        // from the freed object would be invalid.
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        PumpPending();  // drops the WM_QUIT of the main window
    }
    // Position 1 is repeated in the MAKELPARAM(1, FALSE) of the WM_INITMENUPOPUP messages and in
    // ProbeOpenMenu, so these change together.
    HMENU TestPopup() { return ::GetSubMenu(::GetMenu(frame->m_hWnd), 1); }
    // For an id that is not in the menu the result is 0xFFFFFFFF, in which every flag looks set.
    UINT State(UINT nID) { return ::GetMenuState(TestPopup(), nID, MF_BYCOMMAND); }
};

TEST_F(CmdUITest, MenuItemsAreUpdatedWhenThePopupOpens)
{
    struct Case { UINT id; bool grayed; bool checked; };
    const Case cases[] = {
        { ID_TEST_ENABLED, false, false },
        { ID_TEST_DISABLED, true, false },
        { ID_TEST_CHECKED, false, true },
        { ID_TEST_NOHANDLER, true, false },  // no handler: disabled
        { ID_TEST_RADIO, false, true },
    };
    // Sending the message runs the updates without opening the menu. FALSE says that this is not
    // the system menu.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)TestPopup(), MAKELPARAM(1, FALSE));
    for (const Case& c : cases)
    {
        UINT state = State(c.id);
        EXPECT_EQ((state & MF_GRAYED) != 0, c.grayed) << c.id;
        EXPECT_EQ((state & MF_CHECKED) != 0, c.checked) << c.id;
    }
    char text[64] = "";
    ::GetMenuString(TestPopup(), ID_TEST_TEXT, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "Renamed");

    // Without auto-enable an item without handler keeps its state.
    frame->m_bAutoMenuEnable = FALSE;
    ::EnableMenuItem(TestPopup(), ID_TEST_NOHANDLER, MF_BYCOMMAND | MF_ENABLED);
    frame->m_bChecked = FALSE;
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)TestPopup(), MAKELPARAM(1, FALSE));
    // The item was enabled by hand, so a clear grey bit means the update left it alone.
    EXPECT_EQ(State(ID_TEST_NOHANDLER) & MF_GRAYED, 0u);
    EXPECT_EQ(State(ID_TEST_CHECKED) & MF_CHECKED, 0u);
}

// Zero means that the probe has not run. The probe sets the top bit because an enabled, unchecked
// item has a state of 0 itself.
UINT g_stateWhileOpen = 0;

// Reads the item's state while the menu is open, then closes the menu.
VOID CALLBACK ProbeOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    HMENU hMenu = ::GetSubMenu(::GetMenu(::GetActiveWindow()), 1);
    g_stateWhileOpen = ::GetMenuState(hMenu, ID_TEST_NOHANDLER, MF_BYCOMMAND) | 0x80000000u;
    // The first Escape closes the popup, the second leaves the menu bar.
    PressKey(VK_ESCAPE);
    PressKey(VK_ESCAPE);
}

TEST_F(CmdUITest, AMenuOpenedWithTheKeyboardShowsTheUpdatedStates)
{
    // Alt+T opens the Test popup for real; the probe closes it with Escape.
    ::EnableMenuItem(TestPopup(), ID_TEST_NOHANDLER, MF_BYCOMMAND | MF_ENABLED);
    g_stateWhileOpen = 0;
    ::SetTimer(NULL, 0, 300, ProbeOpenMenu);
    // The timer has to be set before this key: an open menu keeps the thread in its own loop,
    // which still dispatches timers. The item was enabled beforehand, so a grey state must come
    // from the update on opening.
    PressKey('T', VK_MENU);
    ASSERT_TRUE(PumpUntil([&] { return g_stateWhileOpen != 0; }));
    PumpFor(100);
    EXPECT_NE(g_stateWhileOpen & MF_GRAYED, 0u);
}

UINT g_exitStateWhileOpen = 0;

// Reads the Exit item's state while the File menu is open, then chooses it.
VOID CALLBACK ChooseExit(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    HMENU hMenu = ::GetSubMenu(::GetMenu(::GetActiveWindow()), 0);
    // Same top-bit marker as in ProbeOpenMenu, so that an enabled item does not read as "not run
    // yet".
    g_exitStateWhileOpen = ::GetMenuState(hMenu, ID_APP_EXIT, MF_BYCOMMAND) | 0x80000000u;
    // In an open menu a letter chooses the item with that mnemonic.
    PressKey('X');
}

TEST_F(CmdUITest, TheExitItemIsEnabledAndChoosingItClosesTheMainWindow)
{
    // The application handles Exit: it closes its main window.
    HWND hwndFrame = frame->m_hWnd;
    g_exitStateWhileOpen = 0;
    ::SetTimer(NULL, 0, 300, ChooseExit);
    PressKey('F', VK_MENU);
    ASSERT_TRUE(PumpUntil([&] { return g_exitStateWhileOpen != 0; }));
    EXPECT_EQ(g_exitStateWhileOpen & MF_GRAYED, 0u);
    // Polls the saved handle, because the frame object is freed together with its window.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hwndFrame); }));
    if (!::IsWindow(hwndFrame))
        frame = nullptr;  // the frame deleted itself
}

TEST_F(CmdUITest, IdleUpdatesReachBarsWithTheFrameAsTarget)
{
    CTestBar bar;
    ASSERT_TRUE(bar.Create(frame, CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 7, 20));
    CTestBar hiddenBar;
    ASSERT_TRUE(hiddenBar.Create(frame, CBRS_BOTTOM, AFX_IDW_CONTROLBAR_FIRST + 8, 20, FALSE));
    // Count 0 is the idle pass that updates the user interface; temporary objects are cleaned up
    // at count 1.
    app.OnIdle(0);
    EXPECT_EQ(bar.m_nUpdates, 1);
    EXPECT_EQ(bar.m_pLastTarget, frame);
    EXPECT_TRUE(bar.m_bLastDisable);
    EXPECT_EQ(hiddenBar.m_nUpdates, 0);  // hidden bars are not updated
    // The bars are locals, so their windows are destroyed while both the objects and the parent
    // frame still exist.
    bar.DestroyWindow();
    hiddenBar.DestroyWindow();
}

TEST_F(CmdUITest, IdleUpdatesEnableDisableAndCheckTheButtonsOfADialogBar)
{
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_TEST_DIALOGBAR, CBRS_TOP | WS_VISIBLE, AFX_IDW_DIALOGBAR));
    frame->RecalcLayout();
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_DIALOGBAR), &bar);
    EXPECT_GT(ChildRect(frame->GetDlgItem(AFX_IDW_DIALOGBAR)).Height(), 10);
    app.OnIdle(0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(bar.m_hWnd, ID_TEST_ENABLED)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar.m_hWnd, ID_TEST_DISABLED)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar.m_hWnd, ID_TEST_NOHANDLER)));
    EXPECT_EQ(::SendDlgItemMessage(bar.m_hWnd, ID_TEST_CHECKED, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Changing the flag does not touch the button; the next idle pass carries it over.
    frame->m_bChecked = FALSE;
    app.OnIdle(0);
    EXPECT_EQ(::SendDlgItemMessage(bar.m_hWnd, ID_TEST_CHECKED, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Clicking the enabled button runs the frame's command.
    ClickWindow(::GetDlgItem(bar.m_hWnd, ID_TEST_ENABLED));
    EXPECT_TRUE(PumpUntil([&] { return frame->m_nEnabledRuns == 1; }));
    bar.DestroyWindow();
}

TEST_F(CmdUITest, MessageStringsShowTheCommandPromptInTheMessageBar)
{
    CStatic messageBar;
    // The frame looks up its message bar by child id, so a plain static control with this id can
    // receive the text.
    ASSERT_TRUE(messageBar.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), frame, AFX_IDW_STATUS_BAR));
    // A non-zero wParam is a string id to load; with 0, as below, lParam is the text itself.
    frame->SendMessage(WM_SETMESSAGESTRING, ID_TEST_ENABLED);
    EXPECT_EQ(WindowText(messageBar.m_hWnd), "Runs the enabled test command");
    frame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM) "Literal text");
    EXPECT_EQ(WindowText(messageBar.m_hWnd), "Literal text");
    // Selecting a menu item shows its prompt; closing the menu the idle text.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_CHECKED, MF_STRING), (LPARAM)TestPopup());
    EXPECT_EQ(WindowText(messageBar.m_hWnd), "Toggles the check");
    EXPECT_TRUE(frame->IsTracking());
    // Flags of 0xFFFF with a null menu are how Windows reports a closed menu, which ends tracking.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(WindowText(messageBar.m_hWnd), "Ready");
    EXPECT_FALSE(frame->IsTracking());
    frame->SetMessageText(ID_TEST_CHECKED);
    EXPECT_EQ(WindowText(messageBar.m_hWnd), "Toggles the check");
    CString prompt;
    frame->GetMessageString(ID_TEST_NOHANDLER, prompt);
    EXPECT_TRUE(prompt.IsEmpty());
    messageBar.DestroyWindow();
}

TEST_F(CmdUITest, AcceleratorsOfTheFrameTranslateRealKeys)
{
    frame->SetFocus();
    PressKey(VK_F5);
    EXPECT_TRUE(PumpUntil([&] { return frame->m_nFrameKeys == 1; }));
    PressKey('N', VK_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return frame->m_nNewRuns == 1; }));
    // A key without an accelerator runs nothing.
    PressKey(VK_F9);
    // The absence of a command cannot be waited for, so messages are pumped for a fixed time
    // before the counts are compared.
    PumpFor(100);
    EXPECT_EQ(frame->m_nFrameKeys, 1);
    EXPECT_EQ(frame->m_nNewRuns, 1);
}

// A frame whose idle title update closes it.
class CSelfClosingFrame : public CFrameWnd
{
public:
    // The frame deletes itself along with its window, so the caller must not touch it after this
    // returns.
    void OnUpdateFrameTitle(BOOL) override { DestroyWindow(); }
};

TEST(IdleUpdateTest, AFrameThatAnIdleUpdateDestroysIsNotUsedAfterwards)
{
    CWinApp app("Frame Tests");
    app.OnIdle(1);  // temporary objects of earlier tests go first
    // Taken after the cleanup, since leftovers that vanished later would upset the final
    // comparison.
    long liveBefore = OrvGetLiveWindowObjectCount();
    CSelfClosingFrame* frame = new CSelfClosingFrame;
    ASSERT_TRUE(frame->Create(NULL, "closing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 150)));
    CTestBar* bar = new CTestBar;
    // The bar frees itself too, so the test needs no delete for it.
    bar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(bar->Create(frame, CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 9, 20));
    app.m_pMainWnd = frame;
    // Requests the title update, which makes the next idle pass call OnUpdateFrameTitle. After
    // that pass frame and bar are dangling and must not be used.
    frame->m_nIdleFlags |= CFrameWnd::idleTitle;
    app.OnIdle(0);  // the frame, its bar and the objects go
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    PumpPending();
    // Drops temporary objects made during the test, which would otherwise count as live.
    app.OnIdle(1);
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), liveBefore);
}

}  // namespace
