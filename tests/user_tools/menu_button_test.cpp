// The menu push button in a dialog, driven by the real mouse and keyboard:
// the ways to open its menu and where it opens, choosing and cancelling, the
// split button's text part, a double-click while open, Enter while a toolkit
// popup is active, the context-menu manager's popup, the arrow's drawing.
#include "user_tools_support.h"

#include "RAZPContextMenuManager.h"
#include "RAZPDialog.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuButton.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPPopupMenu.h"
#include "screenshot.h"
#include "user_tools_test_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using namespace user_tools_test;

// A toolkit dialog: it routes keys and clicks to an open toolkit popup.
class CButtonDialog : public CRAZPDialog
{
public:
    CButtonDialog() : CRAZPDialog(IDD_UT_BUTTON_DIALOG) {}

    CRAZPMenuButton m_btnMenu;
    CRAZPMenuButton m_btnSplit;
    // Owns the menu whose first submenu both buttons show. They hold only the bare handle, so this
    // object has to live as long as they can open it.
    CMenu m_menu;
    std::vector<std::pair<UINT, UINT>> m_commands;  // control id, notification

    int CountClicks(UINT nID) const
    {
        int n = 0;
        for (const auto& c : m_commands)
            n += c.first == nID && c.second == BN_CLICKED;
        return n;
    }

protected:
    // The base call comes first, then the controls, which exist by now, are attached to their
    // members. Both buttons share one submenu; m_bDefaultClick alone makes the second a split
    // button, whose text part clicks without a menu.
    BOOL OnInitDialog() override
    {
        CRAZPDialog::OnInitDialog();
        m_btnMenu.SubclassDlgItem(IDC_UT_MENU_BUTTON, this);
        m_btnSplit.SubclassDlgItem(IDC_UT_SPLIT_BUTTON, this);
        m_menu.LoadMenu(IDR_UT_BUTTON_MENU);
        m_btnMenu.m_hMenu = m_btnSplit.m_hMenu = ::GetSubMenu(m_menu.GetSafeHmenu(), 0);
        m_btnSplit.m_bDefaultClick = TRUE;
        return TRUE;
    }
    // Logs each command before deciding on it, so even an OK or Cancel that is swallowed below
    // shows in m_commands. Tests that expect an empty or one-entry log therefore also catch an
    // Enter or Escape that leaked from the button to the dialog.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            return TRUE;  // the test closes the dialog
        return CRAZPDialog::OnCommand(wParam, lParam);
    }
};

// The open menu of this process: a Windows menu or the toolkit's popup.
struct OpenMenu
{
    HWND hwnd = NULL;
    bool bWindowsMenu = false;
    RECT rect = {};
};

// Looks for a Windows menu first and takes the toolkit's popup only when there is none. With
// neither visible, hwnd stays NULL and the rectangle empty. It is polled from the input thread
// while the dialog's thread may be inside a menu loop.
OpenMenu FindOpenMenu()
{
    OpenMenu menu;
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            DWORD dwPid = 0;
            ::GetWindowThreadProcessId(hwnd, &dwPid);
            char cls[32] = {0};
            ::GetClassNameA(hwnd, cls, sizeof cls);
            // "#32768" is the window class of Windows menus. The process check keeps out menus of
            // other programs, which EnumWindows lists too.
            if (dwPid != ::GetCurrentProcessId() || strcmp(cls, "#32768") != 0 || !::IsWindowVisible(hwnd))
                return TRUE;
            *(HWND*)lParam = hwnd;
            // Ends the enumeration at the first match, so a later window can't overwrite the
            // handle.
            return FALSE;
        },
        (LPARAM)&menu.hwnd);
    // Set before the fallback below, which fills the same handle: from there on only this flag
    // tells the two kinds of menu apart.
    menu.bWindowsMenu = menu.hwnd != NULL;
    if (menu.hwnd == NULL)
    {
        CRAZPPopupMenu* pPopup = g_pActivePopupMenu;
        HWND hwnd = pPopup != NULL ? pPopup->m_hWnd : NULL;
        if (hwnd != NULL && ::IsWindowVisible(hwnd))
            menu.hwnd = hwnd;
    }
    if (menu.hwnd != NULL)
        ::GetWindowRect(menu.hwnd, &menu.rect);
    return menu;
}

// What a driver thread saw of the menu it answered.
struct MenuRun
{
    OpenMenu menu;        // as first seen; hwnd NULL when none opened
    bool bClosed = false; // it closed after the keys
};

// Runs open() (real input that may open a menu) on a thread of its own while
// this thread pumps; when a menu opens within dwWaitMs, whileOpen(menu) runs
// and then the keys are pressed. A menu still open afterwards gets Escape.
MenuRun DriveMenu(std::function<void()> open, std::vector<WORD> keys, DWORD dwWaitMs = 5000,
                  std::function<void(const OpenMenu&)> whileOpen = nullptr)
{
    // Filled in on the input thread and read here only after WhileInputThread returns. If no menu
    // opens, the thread leaves early: hwnd stays NULL, bClosed stays false and no key is pressed.
    MenuRun run;
    orvisk_test::WhileInputThread(
        [&] {
            open();
            orvisk_test::WaitForInputHandled();
            // The limit counts sleeps of 20 ms, so 5000 means up to 250 looks and 1000 up to 50.
            // The time FindOpenMenu takes comes on top.
            for (DWORD t = 0; t < dwWaitMs && run.menu.hwnd == NULL; t += 20)
            {
                ::Sleep(20);
                run.menu = FindOpenMenu();
            }
            if (run.menu.hwnd == NULL)
                return;
            // Shown, and a Windows menu's loop tracking.
            const DWORD dwPumping = orvisk_test::PumpingThreadId();
            // A Windows menu can be visible before its modal loop reads the keyboard, and a key
            // pressed that early could go to the button instead. GUI_INMENUMODE on the pumping
            // thread shows that the loop has begun. For a toolkit popup the condition holds at
            // once.
            orvisk_test::WaitWithoutPumping([&] {
                return !run.menu.bWindowsMenu || (orvisk_test::ThreadState(dwPumping).flags & GUI_INMENUMODE) != 0;
            });
            if (whileOpen)
                whileOpen(run.menu);
            for (WORD vk : keys)
            {
                orvisk_test::PressKey(vk);
                orvisk_test::WaitForInputHandled();
            }
            orvisk_test::WaitWithoutPumping([] { return FindOpenMenu().hwnd == NULL; });
            // Recorded before the guard below, so a menu that only the guard closes still counts
            // as not closed by the keys.
            run.bClosed = FindOpenMenu().hwnd == NULL;
            // A hang guard.
            for (int i = 0; i < 10; i++)
            {
                // An open menu would keep the pumping thread in its loop and the test would never
                // end. Up to ten rounds, 200 ms apart, look again each time, because one Escape
                // may close just one level. The toolkit popup gets a posted WM_CLOSE, which
                // doesn't make this thread wait for an answer.
                const OpenMenu left = FindOpenMenu();
                if (left.hwnd == NULL)
                    break;
                if (left.bWindowsMenu)
                    orvisk_test::PressKey(VK_ESCAPE);
                else
                    ::PostMessage(left.hwnd, WM_CLOSE, 0, 0);
                ::Sleep(200);
            }
        },
        [] { PumpOnce(); });
    // Lets messages that are still queued after the menu has closed reach the dialog before the
    // caller checks its log.
    Pump(50);
    return run;
}

CRect WindowRect(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect;
}

POINT ClientPoint(CWnd& wnd, int x, int y)
{
    POINT pt = {x, y};
    wnd.ClientToScreen(&pt);
    return pt;
}

// The move is handled before the press, so the button has seen the cursor arrive when the click
// comes. Takes screen coordinates, as CenterOf and ClientPoint give them.
void ClickPoint(POINT pt)
{
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::WaitForInputHandled();
    orvisk_test::ClickHere();
}

class MenuButtonTest : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so the command log, menu results and button
    // flags start fresh every time.
    CButtonDialog dlg;

    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_UT_BUTTON_DIALOG, NULL));
        // Only the position is set, since SWP_NOSIZE ignores the two zeros. The dialog must then
        // be active, or the real keys would go to another window.
        dlg.SetWindowPos(NULL, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        orvisk_test::Activate(dlg.GetSafeHwnd());
        Pump(50);
    }
    void TearDown() override
    {
        // Tests store the address of a manager local to their body, which has ended by now. The
        // pointer is cleared before the window is destroyed, so nothing can reach the old object
        // through it. This also runs after a failed ASSERT.
        g_pContextMenuManager = NULL;
        // The window is missing when Create failed in SetUp.
        if (::IsWindow(dlg.GetSafeHwnd()))
            dlg.DestroyWindow();
        Pump(20);
    }

    // Real input that opens the button's menu.
    enum class Opener
    {
        Click,
        Enter,
        Space,
        Down
    };
    // Returns the action without running it: DriveMenu calls it on the input thread. The button is
    // captured by reference and its position is read at the click, so it must still exist then.
    std::function<void()> Open(CRAZPMenuButton& button, Opener opener)
    {
        return [this, &button, opener] {
            if (opener == Opener::Click)
            {
                ClickPoint(CenterOf(button));
                return;
            }
            // The focus is set from the dialog's thread, then the key pressed.
            dlg.PostMessage(WM_NEXTDLGCTL, (WPARAM)button.GetSafeHwnd(), TRUE);
            // The message is only posted, so the key has to wait until the focus has really moved.
            // Pressed earlier, it would go to the control that had the focus before.
            orvisk_test::WaitWithoutPumping([&] {
                return orvisk_test::ThreadState(orvisk_test::PumpingThreadId()).hwndFocus == button.GetSafeHwnd();
            });
            orvisk_test::PressKey(opener == Opener::Enter ? VK_RETURN : opener == Opener::Space ? VK_SPACE : VK_DOWN);
        };
    }
    static POINT CenterOf(CWnd& wnd)
    {
        CRect rect = WindowRect(wnd);
        return rect.CenterPoint();
    }
};

TEST_F(MenuButtonTest, ClickEnterSpaceAndDownOpenTheMenuUnderTheButtonAndAChoiceIsReportedAndKept)
{
    const CRect rectButton = WindowRect(dlg.m_btnMenu);
    const struct
    {
        const char* name;
        Opener opener;
    } cases[] = {{"click", Opener::Click}, {"Enter", Opener::Enter}, {"Space", Opener::Space}, {"Down", Opener::Down}};
    for (const auto& c : cases)
    {
        // Log and result are reset for each way of opening, so that a choice left from the
        // previous round can't make this one pass.
        dlg.m_commands.clear();
        dlg.m_btnMenu.m_nMenuResult = 0;
        const MenuRun run = DriveMenu(Open(dlg.m_btnMenu, c.opener), {'S'});
        ASSERT_NE(run.menu.hwnd, (HWND)NULL) << c.name << ": no menu opened";
        EXPECT_TRUE(run.menu.bWindowsMenu) << c.name;
        EXPECT_TRUE(run.bClosed) << c.name;
        EXPECT_EQ(run.menu.rect.left, rectButton.left) << c.name;
        EXPECT_EQ(run.menu.rect.top, rectButton.bottom) << c.name;
        EXPECT_EQ(dlg.m_btnMenu.m_nMenuResult, ID_UT_SECOND) << c.name;
        EXPECT_EQ(dlg.CountClicks(IDC_UT_MENU_BUTTON), 1) << c.name;
        // One entry in all: the chosen item's id is kept in m_nMenuResult and doesn't reach the
        // dialog as a command of its own.
        EXPECT_EQ(dlg.m_commands.size(), 1u) << c.name;
        EXPECT_FALSE(dlg.m_btnMenu.IsMenuOpen()) << c.name;
    }
}

TEST_F(MenuButtonTest, AskedToTheRightTheMenuOpensAtTheButtonsTopRightCorner)
{
    dlg.m_btnMenu.m_bRightArrow = TRUE;
    const CRect rectButton = WindowRect(dlg.m_btnMenu);
    const MenuRun run = DriveMenu(Open(dlg.m_btnMenu, Opener::Click), {'T'});
    ASSERT_NE(run.menu.hwnd, (HWND)NULL);
    EXPECT_EQ(run.menu.rect.left, rectButton.right);
    EXPECT_EQ(run.menu.rect.top, rectButton.top);
    EXPECT_EQ(dlg.m_btnMenu.m_nMenuResult, ID_UT_THIRD);
    EXPECT_EQ(dlg.CountClicks(IDC_UT_MENU_BUTTON), 1);
}

TEST_F(MenuButtonTest, EscapeReportsNothingAndLeavesNoCommand)
{
    // A stale value, so that the 0 expected below proves that cancelling clears the result rather
    // than leaving it untouched.
    dlg.m_btnMenu.m_nMenuResult = ID_UT_FIRST;  // from an earlier choice
    const MenuRun run = DriveMenu(Open(dlg.m_btnMenu, Opener::Click), {VK_ESCAPE});
    ASSERT_NE(run.menu.hwnd, (HWND)NULL);
    EXPECT_TRUE(run.bClosed);
    EXPECT_EQ(dlg.m_btnMenu.m_nMenuResult, 0);
    // Empty means neither a click from the button nor an IDCANCEL from the Escape key, which the
    // dialog would have logged.
    EXPECT_TRUE(dlg.m_commands.empty());
}

TEST_F(MenuButtonTest, TheTextPartOfASplitButtonGivesAPlainClickAndNoMenu)
{
    CRect rectClient;
    dlg.m_btnSplit.GetClientRect(rectClient);
    dlg.m_btnSplit.m_nMenuResult = ID_UT_FIRST;
    const POINT ptText = ClientPoint(dlg.m_btnSplit, rectClient.Width() / 3, rectClient.Height() / 2);
    // No keys, as no menu is expected, and a shorter limit, because a passing run waits it out in
    // full.
    const MenuRun text = DriveMenu([&] { ClickPoint(ptText); }, {}, 1000);
    EXPECT_EQ(text.menu.hwnd, (HWND)NULL) << "the text part opened the menu";
    EXPECT_EQ(dlg.CountClicks(IDC_UT_SPLIT_BUTTON), 1);
    EXPECT_EQ(dlg.m_commands.size(), 1u);
    // A plain click also clears the earlier choice, so the dialog can tell it from a menu choice
    // though both arrive as BN_CLICKED.
    EXPECT_EQ(dlg.m_btnSplit.m_nMenuResult, 0);

    // The arrow part opens it.
    dlg.m_commands.clear();
    // Six pixels from the right edge is inside the arrow part, which is the glyph's width plus 10
    // and begins after a 2-pixel border.
    const POINT ptArrow = ClientPoint(dlg.m_btnSplit, rectClient.right - 6, rectClient.Height() / 2);
    const MenuRun arrow = DriveMenu([&] { ClickPoint(ptArrow); }, {'F'});
    ASSERT_NE(arrow.menu.hwnd, (HWND)NULL);
    EXPECT_EQ(dlg.m_btnSplit.m_nMenuResult, ID_UT_FIRST);
    EXPECT_EQ(dlg.CountClicks(IDC_UT_SPLIT_BUTTON), 1);
}

TEST_F(MenuButtonTest, WithAContextMenuManagerTheToolkitPopupIsUsedUnlessTheWindowsMenuIsAsked)
{
    CRAZPContextMenuManager manager;
    g_pContextMenuManager = &manager;
    const CRect rectButton = WindowRect(dlg.m_btnMenu);

    dlg.m_btnMenu.m_bOSMenu = FALSE;
    // The first Down selects the first item and the second Down the next one, so Enter chooses
    // ID_UT_SECOND.
    const MenuRun toolkit = DriveMenu(Open(dlg.m_btnMenu, Opener::Click), {VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_NE(toolkit.menu.hwnd, (HWND)NULL);
    EXPECT_FALSE(toolkit.menu.bWindowsMenu);
    EXPECT_TRUE(toolkit.bClosed);
    // The toolkit popup is allowed to lie up to 4 pixels off the button's corner, while the
    // Windows menu is checked for the exact position.
    EXPECT_LE(abs(toolkit.menu.rect.left - rectButton.left), 4);
    EXPECT_LE(abs(toolkit.menu.rect.top - rectButton.bottom), 4);
    EXPECT_EQ(dlg.m_btnMenu.m_nMenuResult, ID_UT_SECOND);
    EXPECT_EQ(dlg.CountClicks(IDC_UT_MENU_BUTTON), 1);
    EXPECT_EQ(::GetFocus(), dlg.m_btnMenu.GetSafeHwnd()) << "the button takes the focus again";
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);

    dlg.m_commands.clear();
    // The manager is still in place, so this flag alone brings the Windows menu back.
    dlg.m_btnMenu.m_bOSMenu = TRUE;
    // A click on the same point within the double-click time would be a
    // double click.
    Pump(::GetDoubleClickTime() + 100);
    const MenuRun windows = DriveMenu(Open(dlg.m_btnMenu, Opener::Click), {'F'});
    ASSERT_NE(windows.menu.hwnd, (HWND)NULL);
    EXPECT_TRUE(windows.menu.bWindowsMenu);
    EXPECT_EQ(dlg.m_btnMenu.m_nMenuResult, ID_UT_FIRST);
}

TEST_F(MenuButtonTest, ADoubleClickWhileTheMenuIsOpenDoesNothing)
{
    CRAZPContextMenuManager manager;
    g_pContextMenuManager = &manager;
    dlg.m_btnMenu.m_bOSMenu = FALSE;
    // Atomic because the callback writes them on the input thread and the checks read them on this
    // one.
    std::atomic<bool> bOpenDuring(false), bCaptured(false);
    std::atomic<LRESULT> nState(0);
    const HWND hwndButton = dlg.m_btnMenu.GetSafeHwnd();
    const MenuRun run = DriveMenu(Open(dlg.m_btnMenu, Opener::Click), {VK_ESCAPE}, 5000, [&](const OpenMenu&) {
        // The button's own double-click, sent while the popup tracks.
        ::SendMessage(hwndButton, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        ::Sleep(100);
        // Read after a pause of 100 ms, which gives a popup that the double-click had wrongly
        // closed the time to disappear.
        bOpenDuring = FindOpenMenu().hwnd != NULL;
        nState = ::SendMessage(hwndButton, BM_GETSTATE, 0, 0);
        bCaptured = ::GetCapture() == hwndButton;
    });
    ASSERT_NE(run.menu.hwnd, (HWND)NULL);
    EXPECT_TRUE(bOpenDuring);
    EXPECT_EQ(nState & BST_PUSHED, 0) << "the button proc saw a press";
    EXPECT_FALSE(bCaptured);
    EXPECT_TRUE(run.bClosed);
    EXPECT_TRUE(dlg.m_commands.empty());
    EXPECT_EQ(dlg.m_btnMenu.m_nMenuResult, 0);
    // A later plain release sends no stray click either.
    dlg.m_btnMenu.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump(30);
    // A button that had taken the double-click as a press would answer the release with
    // BN_CLICKED, which would show up here.
    EXPECT_TRUE(dlg.m_commands.empty());
}

TEST_F(MenuButtonTest, EnterWhileAToolkitPopupIsActiveDoesNotOpenTheMenu)
{
    HMENU hOther = ::CreatePopupMenu();
    ::AppendMenu(hOther, MF_STRING, ID_UT_FIRST, _T("Other"));
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    ASSERT_TRUE(pPopup->Create(&dlg, 600, 500, hOther, FALSE, TRUE));
    Pump(50);
    ASSERT_EQ(g_pActivePopupMenu, pPopup);
    // Kept so that the cleanup can ask Windows whether the popup still exists without touching
    // pPopup, whose object may be gone with its window.
    const HWND hwndPopup = pPopup->GetSafeHwnd();

    bool bOpened = false;
    orvisk_test::WhileInputThread(
        [&] {
            dlg.PostMessage(WM_NEXTDLGCTL, (WPARAM)dlg.m_btnMenu.GetSafeHwnd(), TRUE);
            orvisk_test::WaitWithoutPumping([&] {
                return orvisk_test::ThreadState(orvisk_test::PumpingThreadId()).hwndFocus ==
                       dlg.m_btnMenu.GetSafeHwnd();
            });
            orvisk_test::PressKey(VK_RETURN);
            orvisk_test::WaitForInputHandled();
            for (int i = 0; i < 40 && !bOpened; i++)
            {
                ::Sleep(20);
                // Asks for a Windows menu and not for just any open menu, since the popup created
                // above would be found as well. The loop looks 40 times, about 800 ms, before it
                // takes the menu as not opened.
                bOpened = dlg.m_btnMenu.IsMenuOpen() || FindOpenMenu().bWindowsMenu;
            }
            // Ends a menu that did open, so the dialog's thread leaves its loop and the test fails
            // instead of hanging.
            if (bOpened)
                orvisk_test::PressKey(VK_ESCAPE);
        },
        [] { PumpOnce(); });
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(dlg.CountClicks(IDC_UT_MENU_BUTTON), 0);
    // The Enter key may already have closed the popup. It goes before the menu it was created from
    // is destroyed.
    if (::IsWindow(hwndPopup))
        ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
    Pump(30);
    ::DestroyMenu(hOther);
}

TEST_F(MenuButtonTest, TheArrowIsDrawnInTheArrowPartDownOrRightAndGreyWhenDisabled)
{
    dlg.m_btnSplit.m_bRightArrow = TRUE;
    dlg.m_btnSplit.Invalidate();
    Pump(50);
    orvisk_test::SaveWindowPng(dlg.GetSafeHwnd(), "menu_buttons");

    // Buttons without text, so the only black is the arrow's.
    dlg.m_btnMenu.SetWindowText(_T(""));
    dlg.m_btnSplit.SetWindowText(_T(""));
    dlg.m_btnMenu.Invalidate();
    dlg.m_btnSplit.Invalidate();
    Pump(50);

    const int nArrowPart = CRAZPMenuGlyphs::Size().cx + 10;
    struct Case
    {
        const char* name;
        CRAZPMenuButton* pButton;
        COLORREF clr;
        CSize sizeArrow;  // the glyph's drawn pixels
    } cases[] = {
        {"down", &dlg.m_btnMenu, RGB(0, 0, 0), CSize(5, 3)},
        {"right", &dlg.m_btnSplit, RGB(0, 0, 0), CSize(4, 7)},
        {"disabled", &dlg.m_btnMenu, RGB(128, 128, 128), CSize(5, 3)},
    };
    for (const Case& c : cases)
    {
        // The expected colour decides the state: black for an enabled button, grey for a disabled
        // one.
        c.pButton->EnableWindow(c.clr != RGB(0, 0, 0) ? FALSE : TRUE);
        Pump(50);
        const orvisk_test::Image image = orvisk_test::CaptureWindow(c.pButton->GetSafeHwnd());
        // The border takes 2 pixels on each side.
        const CRect rectInside(2, 2, image.width - 2, image.height - 2);
        CRect rectArrowPart = rectInside;
        // With an image 100 wide and an arrow part of 19, the inside runs from 2 to 98, the arrow
        // part from 79 to 98, and the text area ends at 76, clear of the separator.
        rectArrowPart.left = rectInside.right - nArrowPart;
        CRect rectText = rectInside;
        rectText.right = rectArrowPart.left - 3;  // left of the separator
        const CRect box = ColorBox(image, rectArrowPart, c.clr);
        EXPECT_EQ(box.Size(), c.sizeArrow) << c.name;
        EXPECT_TRUE(ColorBox(image, rectText, c.clr).IsRectEmpty()) << c.name << ": outside the arrow part";
        // A missing glyph has already failed the size check, and an empty box has no centre to
        // compare.
        if (!box.IsRectEmpty())
        {
            // Centred in the arrow part, the glyph's extra pixel on its left.
            EXPECT_LE(abs((box.left + box.right) - (rectArrowPart.left + rectArrowPart.right)), 2) << c.name;
            EXPECT_LE(abs((box.top + box.bottom) - (rectArrowPart.top + rectArrowPart.bottom)), 3) << c.name;
        }
    }
    dlg.m_btnMenu.EnableWindow(TRUE);

    // The split button's separator at the arrow part's left edge: a 3-D line
    // in the 3-D light and shadow colours, shortened at the top.
    const COLORREF clrSaved[] = {g_razpGlobalData.clrBtnLight, g_razpGlobalData.clrBtnShadow,
                                 g_razpGlobalData.clrBtnHighlight};
    // Three colours that can't be mistaken for each other or for the usual greys, so a pixel shows
    // which of the fields drew it.
    g_razpGlobalData.clrBtnLight = RGB(250, 0, 0);
    g_razpGlobalData.clrBtnShadow = RGB(0, 0, 250);
    g_razpGlobalData.clrBtnHighlight = RGB(0, 250, 0);
    // RDW_UPDATENOW paints at once, while the test colours are set. The capture comes before they
    // are restored, and the restoring before the checks, so other windows don't keep them.
    dlg.m_btnSplit.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump(30);
    const orvisk_test::Image split = orvisk_test::CaptureWindow(dlg.m_btnSplit.GetSafeHwnd());
    g_razpGlobalData.clrBtnLight = clrSaved[0];
    g_razpGlobalData.clrBtnShadow = clrSaved[1];
    g_razpGlobalData.clrBtnHighlight = clrSaved[2];
    dlg.m_btnSplit.Invalidate();
    // The same x as the left edge of the arrow part above: the border's 2 pixels and the arrow
    // part counted from the right. The light line is here and the shadow one pixel further.
    const int xSeparator = split.width - 2 - nArrowPart;
    EXPECT_EQ(split.ColorAt(xSeparator, split.height / 2), RGB(250, 0, 0));
    EXPECT_EQ(split.ColorAt(xSeparator + 1, split.height / 2), RGB(0, 0, 250));
    // At y = 3 the point is already inside the border, so a separator of full height would show
    // its light colour here.
    EXPECT_NE(split.ColorAt(xSeparator, 3), RGB(250, 0, 0)) << "shortened at the top";
}

TEST_F(MenuButtonTest, SizeToContentWidensThePushButtonByTheGlyph)
{
    // A button without a menu as the measure. Its caption and font have to match the menu
    // button's, or the widths would differ by more than the glyph. Its own rectangle doesn't
    // matter, as it is only measured.
    CRAZPButton plain;
    ASSERT_TRUE(plain.Create(_T("&Macros"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 60, 80, 80), &dlg, 600));
    plain.SetFont(dlg.GetFont());
    dlg.m_btnMenu.SetFont(dlg.GetFont());
    const CSize sizePlain = plain.SizeToContent(TRUE);
    const CRect rectBefore = WindowRect(dlg.m_btnMenu);
    // TRUE returns the size without applying it. The call without an argument further down resizes
    // the button and keeps its top left corner.
    const CSize size = dlg.m_btnMenu.SizeToContent(TRUE);
    EXPECT_EQ(size, CSize(sizePlain.cx + CRAZPMenuGlyphs::Size().cx, sizePlain.cy));
    EXPECT_EQ(WindowRect(dlg.m_btnMenu), rectBefore) << "calculating only";
    dlg.m_btnMenu.SizeToContent();
    const CRect rectAfter = WindowRect(dlg.m_btnMenu);
    EXPECT_EQ(rectAfter.Size(), size);
    EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft());
}

}  // namespace
