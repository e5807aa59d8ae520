// Popup-menu routing of the skinned dialog, with a real toolkit popup menu.
#include <gtest/gtest.h>

#include "RAZPActivePopupMenu.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolBar.h"
#include "test_common.h"
#include "test_dialogs.h"
#include "input_path_fixture.h"

namespace ORVISK_TEST_FILE {

using namespace controls_test;

class RoutingTest : public ::testing::Test
{
protected:
    CTestMainDlg dlg;
    PopupRecord record;
    CStandInPopup* pPopup = NULL;
    HWND hwndPopup = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_TEST_MAIN, NULL));
        dlg.SetWindowPos(NULL, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Activate(dlg.m_hWnd);
    }

    void TearDown() override
    {
        if (::IsWindow(hwndPopup))
            ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
        if (dlg.GetSafeHwnd() != NULL)
            dlg.DestroyWindow();
        g_pActivePopupMenu = NULL;
    }

    void OpenPopup()
    {
        CRect rect;
        dlg.m_wndList.GetWindowRect(rect);
        pPopup = CStandInPopup::Open(&dlg, CRect(rect.left + 20, rect.top + 20, rect.left + 160, rect.top + 120),
                                     &record);
        ASSERT_NE(pPopup, (CStandInPopup*)NULL);
        hwndPopup = pPopup->GetSafeHwnd();
        ASSERT_EQ(g_pActivePopupMenu, pPopup);
        // The shadow strips that the hit test answers.
        ASSERT_GT(pPopup->GetShadowSize(), 2);
        ASSERT_NE(CRAZPDlgImpl::GetMouseHook(), (HHOOK)NULL);
    }

    BOOL IsOpen() { return ::IsWindow(hwndPopup); }

    // Makes another window of this thread, away from the dialog, and opens
    // the popup; the other window's screen rectangle.
    CRect OpenPopupBesideAnotherWindow(CWnd& other)
    {
        CRect rectDlg;
        dlg.GetWindowRect(rectDlg);
        const CRect rectOther(rectDlg.right + 20, rectDlg.top, rectDlg.right + 120, rectDlg.top + 80);
        if (other.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, rectOther, NULL, 0))
            other.UpdateWindow();
        PumpMessages(50);
        OpenPopup();
        PumpMessages(50);
        return rectOther;
    }

    BOOL Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        MSG msg;
        memset(&msg, 0, sizeof(msg));
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return dlg.GetDlgImpl().PreTranslateMessage(&msg);
    }

    // A point of the popup (client coordinates) that its hit test gives.
    LPARAM PopupPoint(int nArea)
    {
        CRect rect;
        ::GetWindowRect(hwndPopup, &rect);
        CPoint pt = rect.CenterPoint();
        if (nArea == CRAZPPopupMenu::SHADOW_RIGHT)
            pt.x = rect.right - 2;
        else if (nArea == CRAZPPopupMenu::SHADOW_BOTTOM)
            pt.y = rect.bottom - 2;
        ::ScreenToClient(hwndPopup, &pt);
        return PointParam(pt.x, pt.y);
    }

    // Opens a popup whose first item opens a submenu (two items; the popup
    // has three), and that submenu with keys; the submenu, NULL when it did
    // not open.
    CRAZPPopupMenu* OpenPopupWithSubmenu()
    {
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenu(hSub, MF_STRING, 40011, _T("Sub &one"));
        ::AppendMenu(hSub, MF_STRING, 40012, _T("Sub &two"));
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("&More"));
        ::AppendMenu(hMenu, MF_STRING, 40002, _T("&Second item"));
        ::AppendMenu(hMenu, MF_STRING, 40003, _T("&Third item"));
        CRect rect;
        dlg.m_wndList.GetWindowRect(rect);
        pPopup = new CStandInPopup;
        pPopup->pRecord = &record;
        if (!pPopup->Create(&dlg, rect.left + 20, rect.top + 20, hMenu, FALSE, TRUE))
            return NULL;
        hwndPopup = pPopup->GetSafeHwnd();
        pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
        pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
        PumpMessages(30);
        return g_pActivePopupMenu != pPopup ? g_pActivePopupMenu : NULL;
    }

    void ExpectClosed()
    {
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
        EXPECT_EQ(CRAZPDlgImpl::GetMouseHook(), (HHOOK)NULL);
    }
};

TEST_F(RoutingTest, WithoutPopupEverythingGoesToTheDialog)
{
    HWND hwndList = dlg.m_wndList.m_hWnd;
    EXPECT_FALSE(Route(dlg.m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0));
    EXPECT_FALSE(Route(dlg.m_hWnd, WM_SYSKEYUP, VK_MENU, 0));
    EXPECT_FALSE(Route(hwndList, WM_MOUSEMOVE, 0, PointParam(5, 5)));
    EXPECT_FALSE(Route(hwndList, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(5, 5)));
    EXPECT_FALSE(Route(hwndList, WM_NCLBUTTONDOWN, HTCAPTION, PointParam(30, 30)));
    EXPECT_FALSE(Route(hwndList, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), PointParam(30, 30)));
}

TEST_F(RoutingTest, AltClosesThePopupAndIsConsumed)
{
    OpenPopup();
    // Keys other than Alt under WM_SYSKEYDOWN are not the menu's.
    EXPECT_FALSE(Route(dlg.m_hWnd, WM_SYSKEYDOWN, 'F', 0));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Route(dlg.m_hWnd, WM_SYSKEYUP, 'F', 0));
    EXPECT_TRUE(Route(dlg.m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0));
    ExpectClosed();
}

TEST_F(RoutingTest, DialogPreTranslateRoutesFirst)
{
    OpenPopup();
    MSG msg;
    memset(&msg, 0, sizeof(msg));
    msg.hwnd = dlg.m_hWnd;
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = VK_MENU;
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    ExpectClosed();
}

TEST_F(RoutingTest, KeysGoToThePopupAndEscapeClosesIt)
{
    OpenPopup();
    EXPECT_TRUE(Route(dlg.m_wndList.m_hWnd, WM_KEYDOWN, VK_DOWN, 0x01500001));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Route(dlg.m_wndList.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001));
    EXPECT_EQ(record.keys, (std::vector<WPARAM>{VK_DOWN, VK_ESCAPE}));
    ExpectClosed();
}

TEST_F(RoutingTest, ClickOutsideClosesThePopupAndGoesOn)
{
    OpenPopup();
    // A click inside the menu belongs to the menu.
    EXPECT_FALSE(Route(hwndPopup, WM_LBUTTONDOWN, MK_LBUTTON, PopupPoint(CRAZPPopupMenu::MENU)));
    EXPECT_TRUE(IsOpen());
    // Mouse moves outside the menu are swallowed while it is open; inside
    // they pass.
    EXPECT_TRUE(Route(dlg.m_btnOK.m_hWnd, WM_MOUSEMOVE, 0, PointParam(2, 2)));
    EXPECT_FALSE(Route(hwndPopup, WM_MOUSEMOVE, 0, PopupPoint(CRAZPPopupMenu::MENU)));

    EXPECT_FALSE(Route(dlg.m_btnOK.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(2, 2)));
    ExpectClosed();
}

TEST_F(RoutingTest, ClickOnTheShadowClosesThePopupAndFocusesTheDialog)
{
    for (int nArea : {CRAZPPopupMenu::SHADOW_RIGHT, CRAZPPopupMenu::SHADOW_BOTTOM})
    {
        dlg.m_btnOK.SetFocus();
        OpenPopup();
        EXPECT_TRUE(Route(hwndPopup, WM_LBUTTONDOWN, MK_LBUTTON, PopupPoint(nArea))) << nArea;
        ExpectClosed();
        HWND hwndFocus = ::GetFocus();
        EXPECT_TRUE(hwndFocus == dlg.m_hWnd || ::IsChild(dlg.m_hWnd, hwndFocus)) << nArea;
    }
}

TEST_F(RoutingTest, RunningMenuCommandKeepsThePopupOpen)
{
    OpenPopup();
    record.bCommandRunning = TRUE;
    EXPECT_FALSE(Route(dlg.m_btnOK.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(2, 2)));
    EXPECT_TRUE(IsOpen());
    record.bCommandRunning = FALSE;
}

TEST_F(RoutingTest, WheelGoesToAScrollingPopupAndOn)
{
    OpenPopup();
    EXPECT_FALSE(Route(dlg.m_wndList.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), PointParam(40, 40)));
    EXPECT_TRUE(record.wheels.empty());
    pPopup->m_bScrollable = TRUE;
    EXPECT_FALSE(Route(dlg.m_wndList.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), PointParam(40, 40)));
    EXPECT_EQ(record.wheels.size(), 1u);
}

TEST_F(RoutingTest, AcceleratorClosesThePopupThroughEscape)
{
    OpenPopup();
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_START, 1), 0);
    EXPECT_EQ(record.keys, (std::vector<WPARAM>{VK_ESCAPE}));
    ExpectClosed();
}

TEST_F(RoutingTest, AnAcceleratorCommandIsCountedAsUsed)
{
    const UINT nCommand = 32917;
    const UINT nBefore = CRAZPToolBar::m_UsageCount.GetCount(nCommand);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nCommand, 1), 0);
    EXPECT_EQ(CRAZPToolBar::m_UsageCount.GetCount(nCommand), nBefore + 1);
    // A command from a control or a menu is not an accelerator's.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    EXPECT_EQ(CRAZPToolBar::m_UsageCount.GetCount(nCommand), nBefore + 1);
}

TEST_F(RoutingTest, ActivatedAgainTheDialogGivesTheFocusBackToItsControl)
{
    dlg.m_wndList.SetFocus();
    ASSERT_EQ(::GetFocus(), dlg.m_wndList.m_hWnd);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 40), NULL, 0));
    Activate(other.m_hWnd);
    ASSERT_EQ(::GetActiveWindow(), other.m_hWnd);
    // Activation alone, as a click on the dialog's frame or Alt+Tab gives it.
    ::SetActiveWindow(dlg.m_hWnd);
    PumpMessages(50);
    EXPECT_EQ(::GetActiveWindow(), dlg.m_hWnd);
    EXPECT_EQ(::GetFocus(), dlg.m_wndList.m_hWnd);
    other.DestroyWindow();
}

TEST_F(RoutingTest, RealClickOutsideTheDialogClosesThePopup)
{
    CWnd other;
    const CRect rectOther = OpenPopupBesideAnotherWindow(other);
    ASSERT_NE(other.GetSafeHwnd(), (HWND)NULL);
    CPoint pt = rectOther.CenterPoint();
    ::SetCursorPos(pt.x, pt.y);
    PumpMessages(50);
    orvisk_test::ClickHere();
    for (int i = 0; i < 40 && IsOpen(); i++)
        PumpMessages(25);
    ExpectClosed();
    other.DestroyWindow();
}

// A click outside the dialog and a move back over it, queued together
// before the dialog reads the press (a quick hand, a remote session): the
// press is judged where it was made and closes the popup.
class RoutingPathTest : public orvisk_test::InputPathFixture<RoutingTest>
{
};

TEST_P(RoutingPathTest, AClickOutsideTheDialogWithAMoveBackInOneBurstClosesThePopup)
{
    CWnd other;
    const CRect rectOther = OpenPopupBesideAnotherWindow(other);
    ASSERT_NE(other.GetSafeHwnd(), (HWND)NULL);
    orvisk_test::MoveCursorTo(rectOther.CenterPoint());
    orvisk_test::PumpInput(20);
    CRect rectBack;
    dlg.m_btnOK.GetWindowRect(rectBack);
    const CPoint ptBack = rectBack.CenterPoint();
    INPUT in[3] = {};
    in[0].type = in[1].type = in[2].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[0].mi.dwExtraInfo = orvisk_test::NextInputMark();
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    in[1].mi.dwExtraInfo = orvisk_test::NextInputMark();
    in[2].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dx = (LONG)(((LONGLONG)ptBack.x * 65536 + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
    in[2].mi.dy = (LONG)(((LONGLONG)ptBack.y * 65536 + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
    orvisk_test::SendInputs(3, in);
    orvisk_test::PumpInput(20);
    for (int i = 0; i < 40 && IsOpen(); i++)
        PumpMessages(25);
    ExpectClosed();
    other.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Paths, RoutingPathTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(RoutingTest, ActivatingAPopupThatSyncsKeepsTheCaptionActive)
{
    OpenPopup();
    CRAZPDlgImpl& impl = dlg.GetDlgImpl();
    BOOL bActive = FALSE;

    impl.OnActivate(WA_INACTIVE, pPopup);
    impl.OnNCActivate(bActive);
    EXPECT_TRUE(bActive);

    // Another window that does not answer WM_FLOATSTATUS.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    impl.OnActivate(WA_INACTIVE, &other);
    bActive = FALSE;
    impl.OnNCActivate(bActive);
    EXPECT_FALSE(bActive);
    other.DestroyWindow();

    // A disabled dialog never draws an active caption.
    impl.OnActivate(WA_ACTIVE, NULL);
    dlg.EnableWindow(FALSE);
    bActive = TRUE;
    impl.OnNCActivate(bActive);
    EXPECT_FALSE(bActive);
    dlg.EnableWindow(TRUE);
}

// A submenu opened from the dialog's popup menu is the active menu. A click
// on the item that opened it is consumed and closes nothing; a click on
// another item of the parent menu is left to the parent menu; a click
// elsewhere closes the submenu and goes on.
TEST_F(RoutingTest, ClicksWhileASubmenuIsOpenGoToTheRightMenu)
{
    const struct
    {
        const char* name;
        int nParentItem;  // the parent menu's item clicked, -1 the dialog's OK button
        bool bConsumed, bSubmenuOpen;
    } cases[] = {
        {"the item that opened the submenu", 0, true, true},
        {"another item of the parent menu", 2, false, true},
        {"outside both menus", -1, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRAZPPopupMenu* pSub = OpenPopupWithSubmenu();
        ASSERT_NE(pSub, (CRAZPPopupMenu*)NULL);
        const HWND hwndSub = pSub->GetSafeHwnd();
        CRAZPToolbarMenuButton* pParentButton = pSub->GetParentButton();
        ASSERT_NE(pParentButton, (CRAZPToolbarMenuButton*)NULL);
        CRAZPPopupMenuBar* pParentBar = pPopup->GetMenuBar();
        ASSERT_EQ(pParentButton->m_pParentBar, (CWnd*)pParentBar);

        BOOL bConsumed;
        if (c.nParentItem >= 0)
        {
            const CPoint pt = pParentBar->GetButton(c.nParentItem)->Rect().CenterPoint();
            bConsumed = Route(pParentBar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt.x, pt.y));
        }
        else
        {
            bConsumed = Route(dlg.m_btnOK.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(2, 2));
        }
        EXPECT_EQ(bConsumed != FALSE, c.bConsumed);
        EXPECT_EQ(::IsWindow(hwndSub) != FALSE, c.bSubmenuOpen);
        EXPECT_TRUE(IsOpen());

        if (::IsWindow(hwndSub))
            ::SendMessage(hwndSub, WM_CLOSE, 0, 0);
        if (IsOpen())
            ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
        PumpMessages(10);
        ExpectClosed();
    }
}

// The mouse went from the submenu onto another item of the parent menu, so
// the submenu waits for its delayed close; a click outside both menus then
// closes that submenu through the parent menu's bar, and the click goes on
// as it does with a submenu that does not wait.
TEST_F(RoutingTest, AClickOutsideWhileTheSubmenuWaitsToCloseClosesTheSubmenuAndGoesOn)
{
    // A delay long enough that the submenu still waits when the click comes.
    struct DelayKept
    {
        const int nDelay = g_nMenuShowDelay;
        ~DelayKept() { g_nMenuShowDelay = nDelay; }
    } kept;
    g_nMenuShowDelay = 4000;
    CRAZPPopupMenu* pSub = OpenPopupWithSubmenu();
    ASSERT_NE(pSub, (CRAZPPopupMenu*)NULL);
    const HWND hwndSub = pSub->GetSafeHwnd();
    CRAZPToolbarMenuButton* pMore = pSub->GetParentButton();
    ASSERT_NE(pMore, (CRAZPToolbarMenuButton*)NULL);

    CRAZPPopupMenuBar* pParentBar = pPopup->GetMenuBar();
    const CPoint pt = pParentBar->GetButton(1)->Rect().CenterPoint();
    pParentBar->SendMessage(WM_MOUSEMOVE, 0, PointParam(pt.x, pt.y));
    PumpMessages(10);
    ASSERT_TRUE(pMore->m_bToBeClosed);
    ASSERT_TRUE(::IsWindow(hwndSub));

    EXPECT_FALSE(Route(dlg.m_btnOK.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(2, 2)));
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)pPopup);

    ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
    PumpMessages(10);
    ExpectClosed();
}

// The popup's close (its owner's handler) destroys the dialog: the click
// outside that closed it is spent, and the dialog is not touched after.
TEST_F(RoutingTest, AClickOutsideWhoseCloseEndsTheDialogIsSpent)
{
    CWnd other;
    OpenPopupBesideAnotherWindow(other);
    ASSERT_NE(other.GetSafeHwnd(), (HWND)NULL);
    record.hwndDestroyOnClose = dlg.m_hWnd;
    EXPECT_TRUE(Route(other.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(5, 5)));
    EXPECT_EQ(dlg.GetSafeHwnd(), (HWND)NULL);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    other.DestroyWindow();
    CTestMainDlg another;
    another.SetActiveMenu(NULL);  // the hook goes with the routing's end
}

TEST_F(RoutingTest, DestroyedDialogForgetsTheHookedRouting)
{
    OpenPopup();
    EXPECT_EQ(CRAZPDlgImpl::GetHookedImpl(), &dlg.GetDlgImpl());
    pPopup->SetMessageWnd(NULL);  // the popup leaves without unregistering
    dlg.DestroyWindow();
    EXPECT_EQ(CRAZPDlgImpl::GetHookedImpl(), (CRAZPDlgImpl*)NULL);
    // The hook stays until the menu is unregistered.
    EXPECT_NE(CRAZPDlgImpl::GetMouseHook(), (HHOOK)NULL);
    CTestMainDlg other;
    other.SetActiveMenu(NULL);
    EXPECT_EQ(CRAZPDlgImpl::GetMouseHook(), (HHOOK)NULL);
}

}  // namespace
