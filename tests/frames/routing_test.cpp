// Key, mouse and popup-menu routing of a toolkit frame with a real popup
// menu opened from its menu bar: who gets each key, press and wheel turn
// and whether the frame swallows it; Alt, accelerators, help keys, keys
// typed into a toolbar-hosted edit, Alt+click on a hosted control, menu
// characters, customize mode, the bars-menu placeholder, the
// add-or-remove-buttons menu and context help.
#include "frames_test_host.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPCustomizeButton.h"
#include "RAZPCustomizeMenuButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPSlider.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockBar.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCategory.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonButton.h"
#include <afxole.h>
#include <gtest/gtest.h>

#include "input_path_fixture.h"

#include <algorithm>
#include <map>

namespace ORVISK_TEST_FILE {

using namespace frames_test;

class OleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(AfxOleInit()); }
};

::testing::Environment* const s_pOle = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

// One queued message as the application's loop saw it: the window it was
// for and whether it was swallowed, i.e. never reached that window's
// procedure (neither through the loop's dispatch nor through a window that
// dispatched it while pre-translating).
struct Routed
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    BOOL bSwallowed;
};

// A message sent (not queued) to a window while a test step ran.
struct Sent
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
};

std::vector<Routed>& QueuedLog()
{
    static std::vector<Routed> log;
    return log;
}

std::vector<Sent>& SentLog()
{
    static std::vector<Sent> log;
    return log;
}

BOOL IsRoutedInput(UINT msg)
{
    switch (msg)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_MOUSEWHEEL:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CALLBACK SentHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION)
    {
        const CWPSTRUCT* p = (const CWPSTRUCT*)lParam;
        if (p->message == WM_KEYDOWN || p->message == WM_CLOSE || p->message == WM_MOUSEWHEEL ||
            p->message == WM_ENTERMENULOOP)
            SentLog().push_back({p->hwnd, p->message, p->wParam});
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// The message being routed and whether its window's procedure got it; the
// window is subclassed by WatchProc while the message is routed.
struct Watch
{
    MSG msg;
    BOOL bDelivered;
};

Watch*& CurrentWatch()
{
    static Watch* pWatch = NULL;
    return pWatch;
}

std::map<HWND, WNDPROC>& WatchedProcs()
{
    static std::map<HWND, WNDPROC> procs;
    return procs;
}

LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Watch* pWatch = CurrentWatch();
    if (pWatch != NULL && hwnd == pWatch->msg.hwnd && message == pWatch->msg.message &&
        wParam == pWatch->msg.wParam && lParam == pWatch->msg.lParam)
        pWatch->bDelivered = TRUE;
    const WNDPROC pfnOld = WatchedProcs()[hwnd];
    return ::CallWindowProc(pfnOld, hwnd, message, wParam, lParam);
}

// Routes one message as the application's loop does (pre-translation, then
// dispatch unless it was taken) and tells whether its window received it.
BOOL RouteToItsWindow(MSG msg)
{
    const HWND hwnd = msg.hwnd;
    Watch watch = {msg, FALSE};
    WNDPROC pfnOld = NULL;
    if (hwnd != NULL && WatchedProcs().count(hwnd) == 0)
    {
        pfnOld = (WNDPROC)::GetWindowLongPtr(hwnd, GWLP_WNDPROC);
        WatchedProcs()[hwnd] = pfnOld;
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, (LONG_PTR)WatchProc);
    }
    Watch* pOuter = CurrentWatch();
    CurrentWatch() = &watch;
    if (!AfxPreTranslateMessage(&msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    CurrentWatch() = pOuter;
    // Taken out again unless the window is gone or another procedure was
    // put over this one meanwhile (which then still calls it).
    if (pfnOld != NULL)
    {
        if (!::IsWindow(hwnd))
            WatchedProcs().erase(hwnd);
        else if ((WNDPROC)::GetWindowLongPtr(hwnd, GWLP_WNDPROC) == WatchProc)
        {
            ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, (LONG_PTR)pfnOld);
            WatchedProcs().erase(hwnd);
        }
    }
    return watch.bDelivered;
}

// Pumps the way the application's loop does: every message goes through
// the application's pre-translation first; routed input is logged with
// whether it reached its window.
void RoutePumpOnce()
{
    orvisk_test::DispatchPending([](MSG* pMsg) {
        if (!IsRoutedInput(pMsg->message))
            return AfxPreTranslateMessage(pMsg) != FALSE;
        const Routed r = {pMsg->hwnd, pMsg->message, pMsg->wParam, FALSE};
        const BOOL bDelivered = RouteToItsWindow(*pMsg);
        QueuedLog().push_back({r.hwnd, r.message, r.wParam, !bDelivered});
        return true;
    });
}

void RoutePump(DWORD dwMs)
{
    orvisk_test::PumpFor(dwMs, [] { RoutePumpOnce(); });
}

template <class Done>
bool RoutePumpUntil(Done done, DWORD dwLimitMs = 5000)
{
    return orvisk_test::PumpUntil(done, dwLimitMs, [] { RoutePumpOnce(); });
}

// The first logged queued message of a kind, NULL when none.
const Routed* FirstQueued(UINT msg)
{
    for (const Routed& r : QueuedLog())
        if (r.message == msg)
            return &r;
    return NULL;
}

int CountSent(HWND hwnd, UINT msg, WPARAM wParam)
{
    int n = 0;
    for (const Sent& s : SentLog())
        n += s.hwnd == hwnd && s.message == msg && s.wParam == wParam;
    return n;
}

void SendWheel(int nDelta)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = (DWORD)nDelta;
    ::SendInput(1, &input, sizeof(INPUT));
}

BOOL PopupOpen(CRAZPPopupMenu* pPopup)
{
    return g_pActivePopupMenu == pPopup && pPopup != NULL && ::IsWindow(pPopup->GetSafeHwnd());
}

class RoutingTest : public ::testing::Test
{
protected:
    CSdiTestFrame* pFrame = NULL;
    HHOOK hHook = NULL;

    void SetUp() override
    {
        pFrame = CreateSdiFrame(TRUE, CRect(40, 30, 700, 520));
        ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
        App().m_pMainWnd = pFrame;
        hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, SentHook, NULL, ::GetCurrentThreadId());
        orvisk_test::MoveCursorTo({900, 900});
        RoutePump(30);
        Clear();
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(hHook);
        CloseAllPopups();
        if (CRAZPToolBar::IsCustomizeMode())
            CRAZPToolBar::SetCustomizeMode(FALSE);
        App().m_pMainWnd = NULL;
        DestroyFrame(pFrame);
    }
    void Clear()
    {
        QueuedLog().clear();
        SentLog().clear();
        pFrame->commands.clear();
    }
    static void CloseAllPopups()
    {
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        {
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
            RoutePump(10);
        }
    }
    CRAZPToolbarMenuButton* MenuItem(int i)
    {
        return DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pFrame->m_wndMenuBar.GetButton(i));
    }
    POINT Center(CWnd* pBar, const CRAZPToolbarButton* pButton)
    {
        CPoint pt = pButton->m_rect.CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    }
    void ClickAt(POINT pt)
    {
        orvisk_test::MoveCursorTo(pt);
        RoutePump(30);
        orvisk_test::ClickHere();
        RoutePump(80);
    }
    void FocusView()
    {
        pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)->SetFocus();
        RoutePump(30);
        Clear();
    }
    // Opens the popup of a menu-bar item with a real click.
    CRAZPPopupMenu* OpenMenu(int iItem)
    {
        CRAZPToolbarMenuButton* pItem = MenuItem(iItem);
        if (pItem == NULL)
            return NULL;
        ClickAt(Center(&pFrame->m_wndMenuBar, pItem));
        RoutePumpUntil([&] { return pItem->GetPopupMenu() != NULL; });
        RoutePump(50);
        Clear();
        return pItem->GetPopupMenu();
    }
    // Opens a menu-bar item's popup and gives the focus to the view, outside
    // the popup; NULL when the popup did not stay open.
    CRAZPPopupMenu* OpenMenuFocusingTheView(int iItem)
    {
        CRAZPPopupMenu* pPopup = OpenMenu(iItem);
        if (!PopupOpen(pPopup))
            return NULL;
        FocusView();
        const HWND hwndFocus = ::GetFocus();
        if (!PopupOpen(pPopup) || hwndFocus == NULL || ::IsChild(pPopup->GetSafeHwnd(), hwndFocus))
            return NULL;
        return pPopup;
    }
    // The item of a popup with a command, or NULL.
    static CRAZPToolbarButton* ItemOf(CRAZPPopupMenu* pPopup, UINT uiCmd)
    {
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_nID == uiCmd)
                return pBar->GetButton(i);
        return NULL;
    }
    // The submenu item of a popup, NULL when none.
    static CRAZPToolbarMenuButton* SubmenuItemOf(CRAZPPopupMenu* pPopup)
    {
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); i++)
        {
            CRAZPToolbarMenuButton* p = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(i));
            if (p != NULL && !p->GetCommands().IsEmpty())
                return p;
        }
        return NULL;
    }
    // Clicks a toolbar's chevron and opens its add-or-remove-buttons item:
    // the popup listing the toolbars of the row, NULL when one did not open.
    CRAZPPopupMenu* OpenAddRemoveBarsPopup(CRAZPToolBar* pBar)
    {
        CCustomizeButton* pChevron = pBar->GetCustomizeButton();
        if (pChevron == NULL)
            return NULL;
        ClickAt(Center(pBar, pChevron));
        RoutePumpUntil([&] { return pChevron->GetPopupMenu() != NULL; });
        CRAZPPopupMenu* pChevronPopup = pChevron->GetPopupMenu();
        CRAZPToolbarMenuButton* pAddRemove = pChevronPopup != NULL ? SubmenuItemOf(pChevronPopup) : NULL;
        if (pAddRemove == NULL)
            return NULL;
        pAddRemove->OnClick(pChevronPopup->GetMenuBar(), FALSE);
        RoutePumpUntil([&] { return pAddRemove->GetPopupMenu() != NULL; });
        return pAddRemove->GetPopupMenu();
    }
    // Gives a toolbar its chevron and docks it in the frame.
    void DockWithChevron(CRAZPToolBar* pBar)
    {
        pBar->EnableCustomizeButton(TRUE, ID_TEST_CUSTOMIZE, CString(_T("Customize...")), TRUE);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar);
        pBar->RecalcLayout();
        pFrame->RecalcLayout();
        RoutePump(60);
    }
    // Opens the add-or-remove-buttons pane of a toolbar through its chevron
    // and its entry (whose text it gives); NULL when one did not open.
    CRAZPPopupMenu* OpenButtonsPane(CRAZPToolBar* pBar, CString* pEntryText)
    {
        CRAZPPopupMenu* pBarsPopup = OpenAddRemoveBarsPopup(pBar);
        CRAZPToolbarMenuButton* pEntry = pBarsPopup != NULL ? SubmenuItemOf(pBarsPopup) : NULL;
        if (pEntry == NULL)
            return NULL;
        *pEntryText = pEntry->m_strText;
        pEntry->OnClick(pBarsPopup->GetMenuBar(), FALSE);
        RoutePumpUntil([&] { return pEntry->GetPopupMenu() != NULL; });
        RoutePump(60);
        return pEntry->GetPopupMenu();
    }
    // Opens the Test popup and its submenu with keys, as a user would.
    CRAZPPopupMenu* OpenSubmenu(CRAZPPopupMenu** ppParent)
    {
        CRAZPPopupMenu* pTest = OpenMenu(2);
        if (pTest == NULL)
            return NULL;
        *ppParent = pTest;
        CRAZPToolbarMenuButton* pMore = SubmenuItemOf(pTest);
        if (pMore == NULL)
            return NULL;
        for (int i = 0; i < 4 && pTest->GetMenuBar()->GetHighlightedButton() != pMore; i++)
        {
            pTest->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
            RoutePump(20);
        }
        pTest->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
        RoutePumpUntil([&] { return pMore->GetPopupMenu() != NULL; });
        RoutePump(50);
        Clear();
        return pMore->GetPopupMenu();
    }
};

// ---------------------------------------------------------------------------
// Presses, the wheel and keys with a popup open
// ---------------------------------------------------------------------------

enum class Where
{
    Item,           // an item of the open popup
    View,           // the view, outside every popup
    OpeningItem,    // the menu-bar item that opened the popup
    ShadowRight,    // the popup's right shadow strip
    ShadowBottom,   // its bottom shadow strip
    ParentItem,     // the submenu's parent item in the parent popup
};

enum class Who
{
    PopupBar,        // the open popup's item bar
    Popup,           // the open popup's own window
    View,
    MenuBar,
    ParentPopupBar,  // the item bar of the submenu's parent popup
};

struct PressCase
{
    const char* name;
    Where where;
    DWORD dwDown;
    DWORD dwUp;
    UINT message;
    Who who;
    BOOL bSwallowed;
    BOOL bOpenAfter;  // the popup that was open is still open
};

TEST_F(RoutingTest, PressesWithAPopupOpenReachTheirWindowOrAreSwallowed)
{
    const PressCase cases[] = {
        {"left press on an item", Where::Item, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, WM_LBUTTONDOWN,
         Who::PopupBar, FALSE, TRUE},
        {"left press outside", Where::View, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, WM_LBUTTONDOWN, Who::View,
         FALSE, FALSE},
        {"right press outside", Where::View, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, WM_RBUTTONDOWN,
         Who::View, FALSE, FALSE},
        {"middle press outside", Where::View, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, WM_MBUTTONDOWN,
         Who::View, FALSE, FALSE},
        {"left press on the opening item", Where::OpeningItem, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
         WM_LBUTTONDOWN, Who::MenuBar, TRUE, FALSE},
        {"left press on the right shadow", Where::ShadowRight, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
         WM_LBUTTONDOWN, Who::Popup, TRUE, FALSE},
        {"left press on the bottom shadow", Where::ShadowBottom, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
         WM_LBUTTONDOWN, Who::Popup, TRUE, FALSE},
        {"left press on the submenu's parent item", Where::ParentItem, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
         WM_LBUTTONDOWN, Who::ParentPopupBar, TRUE, TRUE},
    };
    CWnd* pView = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pView, (CWnd*)NULL);
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CloseAllPopups();
        CRAZPPopupMenu* pParent = NULL;
        CRAZPPopupMenu* pPopup = c.where == Where::ParentItem ? OpenSubmenu(&pParent) : OpenMenu(2);
        ASSERT_TRUE(PopupOpen(pPopup));
        ASSERT_GT(pPopup->GetShadowSize(), 0);

        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        const int nShadow = pPopup->GetShadowSize();
        POINT pt = {0, 0};
        switch (c.where)
        {
        case Where::Item:
            pt = Center(pPopup->GetMenuBar(), ItemOf(pPopup, ID_TEST_CMD_A));
            break;
        case Where::View:
        {
            CRect rectView;
            pView->GetWindowRect(rectView);
            pt = {rectView.right - 20, rectView.bottom - 20};
            break;
        }
        case Where::OpeningItem:
            // Away from the click that opened it: no double-click.
            pt = Center(&pFrame->m_wndMenuBar, MenuItem(2));
            pt.x += 8;
            break;
        case Where::ShadowRight:
            pt = {rectPopup.right - nShadow / 2 - 1, rectPopup.top + rectPopup.Height() / 2};
            break;
        case Where::ShadowBottom:
            pt = {rectPopup.left + rectPopup.Width() / 2, rectPopup.bottom - nShadow / 2 - 1};
            break;
        case Where::ParentItem:
            pt = Center(pParent->GetMenuBar(), SubmenuItemOf(pParent));
            break;
        }
        HWND hwndExpected = NULL;
        switch (c.who)
        {
        case Who::PopupBar:
            hwndExpected = pPopup->GetMenuBar()->GetSafeHwnd();
            break;
        case Who::Popup:
            hwndExpected = pPopup->GetSafeHwnd();
            break;
        case Who::View:
            hwndExpected = pView->GetSafeHwnd();
            break;
        case Who::MenuBar:
            hwndExpected = pFrame->m_wndMenuBar.GetSafeHwnd();
            break;
        case Who::ParentPopupBar:
            hwndExpected = pParent->GetMenuBar()->GetSafeHwnd();
            break;
        }
        orvisk_test::MoveCursorTo(pt);
        RoutePump(40);
        Clear();
        orvisk_test::SendMouse(c.dwDown);
        RoutePumpUntil([&] { return FirstQueued(c.message) != NULL; });
        RoutePump(40);

        const Routed* pRouted = FirstQueued(c.message);
        ASSERT_NE(pRouted, (const Routed*)NULL);
        EXPECT_EQ(pRouted->hwnd, hwndExpected);
        EXPECT_EQ(pRouted->bSwallowed, c.bSwallowed);
        EXPECT_EQ(PopupOpen(pPopup), c.bOpenAfter);
        if (!c.bOpenAfter)
        {
            EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
        }

        orvisk_test::SendMouse(c.dwUp);
        RoutePump(80);
        // A swallowed press on the opening item does not open the popup again.
        if (c.where == Where::OpeningItem)
        {
            EXPECT_EQ(MenuItem(2)->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
        }
        // The release on an item chooses it.
        if (c.where == Where::Item)
        {
            EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEST_CMD_A});
        }
        // A shadow press gives the frame the focus (which hands it to its view).
        if (c.where == Where::ShadowRight || c.where == Where::ShadowBottom)
        {
            EXPECT_TRUE(::GetFocus() == pFrame->GetSafeHwnd() || ::GetFocus() == pView->GetSafeHwnd());
        }
    }
}

TEST_F(RoutingTest, TheWheelAndKeysGoToTheOpenPopupAndAreSwallowed)
{
    CRAZPPopupMenu* pPopup = OpenMenu(2);
    ASSERT_TRUE(PopupOpen(pPopup));
    HWND hwndPopup = pPopup->GetSafeHwnd();
    // The focus away from the menu bar, which hands its keys to its menu on
    // its own: the keys reach the frame's routing.
    FocusView();
    ASSERT_TRUE(PopupOpen(pPopup));
    HWND hwndFocus = ::GetFocus();
    ASSERT_NE(hwndFocus, (HWND)NULL);
    ASSERT_FALSE(::IsChild(hwndPopup, hwndFocus));

    // A wheel turn over the view: swallowed; the popup does not scroll, stays.
    CRect rectView;
    pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(rectView);
    orvisk_test::MoveCursorTo({rectView.right - 20, rectView.bottom - 20});
    RoutePump(30);
    Clear();
    SendWheel(-WHEEL_DELTA);
    ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_MOUSEWHEEL) != NULL; }));
    EXPECT_TRUE(FirstQueued(WM_MOUSEWHEEL)->bSwallowed);
    EXPECT_TRUE(PopupOpen(pPopup));

    // A key: it goes to the focus window, the frame hands it to the popup.
    Clear();
    CRAZPToolbarButton* pHot = pPopup->GetMenuBar()->GetHighlightedButton();
    orvisk_test::PressKey(VK_DOWN);
    ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_KEYDOWN) != NULL; }));
    RoutePump(30);
    const Routed* pKey = FirstQueued(WM_KEYDOWN);
    EXPECT_EQ(pKey->hwnd, hwndFocus);
    EXPECT_TRUE(pKey->bSwallowed);
    EXPECT_EQ(CountSent(hwndPopup, WM_KEYDOWN, VK_DOWN), 1);
    EXPECT_NE(pPopup->GetMenuBar()->GetHighlightedButton(), pHot);
    EXPECT_TRUE(PopupOpen(pPopup));

    // Escape the same way closes it.
    orvisk_test::PressKey(VK_ESCAPE);
    EXPECT_TRUE(RoutePumpUntil([&] { return !PopupOpen(pPopup); }));
}

// A popup whose bar is in list mode gets the key too, but the frame does not
// swallow it: the focus window sees it as well.
TEST_F(RoutingTest, AKeyForAListModePopupReachesItAndIsNotSwallowed)
{
    CRAZPPopupMenu* pPopup = OpenMenuFocusingTheView(2);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    const HWND hwndFocus = ::GetFocus();

    struct Case { BOOL bListMode; BOOL bSwallowed; };
    const Case cases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
    for (const Case& c : cases)
    {
        pPopup->GetMenuBar()->m_bListMode = c.bListMode;
        Clear();
        orvisk_test::PressKey(VK_DOWN);
        ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_KEYDOWN) != NULL; })) << c.bListMode;
        RoutePump(30);
        const Routed* pKey = FirstQueued(WM_KEYDOWN);
        EXPECT_EQ(pKey->hwnd, hwndFocus) << c.bListMode;
        EXPECT_EQ(pKey->bSwallowed, c.bSwallowed) << c.bListMode;
        EXPECT_EQ(CountSent(hwndPopup, WM_KEYDOWN, VK_DOWN), 1) << c.bListMode;
        EXPECT_TRUE(PopupOpen(pPopup)) << c.bListMode;
    }
    pPopup->GetMenuBar()->m_bListMode = FALSE;
}

// A non-client press outside the popup closes it and reaches its window.
TEST_F(RoutingTest, NonClientPressOutsideThePopupClosesItAndIsNotSwallowed)
{
    CRAZPPopupMenu* pPopup = OpenMenu(2);
    ASSERT_TRUE(PopupOpen(pPopup));
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    MSG msg = {};
    msg.hwnd = pFrame->GetSafeHwnd();
    msg.message = WM_NCLBUTTONDOWN;
    msg.wParam = HTCAPTION;
    msg.lParam = MAKELPARAM(rectWindow.right - 80, rectWindow.top + 8);
    EXPECT_FALSE(AfxPreTranslateMessage(&msg));
    EXPECT_FALSE(PopupOpen(pPopup));
}

// ---------------------------------------------------------------------------
// Alt, accelerators, minimized frames and the help key
// ---------------------------------------------------------------------------

TEST_F(RoutingTest, AltAloneClosesThePopupAndAltF4ReachesIt)
{
    CRAZPPopupMenu* pPopup = OpenMenu(2);
    ASSERT_TRUE(PopupOpen(pPopup));
    orvisk_test::SendKey(VK_MENU, true);
    RoutePumpUntil([] { return FirstQueued(WM_SYSKEYDOWN) != NULL; });
    RoutePump(30);
    EXPECT_TRUE(FirstQueued(WM_SYSKEYDOWN)->bSwallowed);
    EXPECT_FALSE(PopupOpen(pPopup));
    orvisk_test::SendKey(VK_MENU, false);
    RoutePump(60);

    // Alt held from before the popup opened; F4 then reaches the popup as a
    // key and the frame stays.
    orvisk_test::SendKey(VK_MENU, true);
    RoutePump(40);
    CRAZPToolbarMenuButton* pItem = MenuItem(2);
    pItem->OnClick(&pFrame->m_wndMenuBar, FALSE);
    RoutePump(60);
    pPopup = pItem->GetPopupMenu();
    ASSERT_TRUE(PopupOpen(pPopup));
    Clear();
    orvisk_test::SendKey(VK_F4, true);
    orvisk_test::SendKey(VK_F4, false);
    RoutePumpUntil([] { return FirstQueued(WM_SYSKEYDOWN) != NULL; });
    RoutePump(40);
    orvisk_test::SendKey(VK_MENU, false);
    RoutePump(60);
    const Routed* pKey = FirstQueued(WM_SYSKEYDOWN);
    ASSERT_NE(pKey, (const Routed*)NULL);
    EXPECT_EQ(pKey->wParam, (WPARAM)VK_F4);
    EXPECT_TRUE(pKey->bSwallowed);
    EXPECT_EQ(CountSent(pPopup->GetSafeHwnd(), WM_KEYDOWN, VK_F4), 1);
    EXPECT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
}

TEST_F(RoutingTest, AltOrF10TappedMovesTheFocusToTheMenuBarAndBack)
{
    for (WORD vk : {(WORD)VK_MENU, (WORD)VK_F10})
    {
        FocusView();
        ASSERT_NE(::GetFocus(), pFrame->m_wndMenuBar.GetSafeHwnd());
        orvisk_test::PressKey(vk);
        ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_SYSKEYUP) != NULL; })) << vk;
        RoutePump(40);
        EXPECT_TRUE(FirstQueued(WM_SYSKEYUP)->bSwallowed) << vk;
        EXPECT_EQ(::GetFocus(), pFrame->m_wndMenuBar.GetSafeHwnd()) << vk;

        // Tapped again: the frame takes the focus back.
        Clear();
        orvisk_test::PressKey(vk);
        ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_SYSKEYUP) != NULL; })) << vk;
        RoutePump(40);
        EXPECT_TRUE(FirstQueued(WM_SYSKEYUP)->bSwallowed) << vk;
        // The frame hands the focus on to its view.
        const HWND hwndFocus = ::GetFocus();
        EXPECT_TRUE(hwndFocus == pFrame->GetSafeHwnd() ||
                    hwndFocus == pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetSafeHwnd())
            << vk;
        EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL) << vk;
    }
}

TEST_F(RoutingTest, AnAcceleratorWithAPopupOpenRunsNothingAndThePopupGetsEscape)
{
    // Without a popup the accelerator's command runs.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_ACCEL, 1), 0);
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEST_ACCEL});

    CRAZPPopupMenu* pPopup = OpenMenu(2);
    ASSERT_TRUE(PopupOpen(pPopup));
    HWND hwndPopup = pPopup->GetSafeHwnd();
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_ACCEL, 1), 0);
    RoutePump(50);
    EXPECT_TRUE(pFrame->commands.empty());
    EXPECT_EQ(CountSent(hwndPopup, WM_KEYDOWN, VK_ESCAPE), 1);
    EXPECT_FALSE(PopupOpen(pPopup));
}

TEST_F(RoutingTest, AMinimizedFrameSwallowsKeys)
{
    // Restored: the accelerator E runs its command.
    pFrame->PostMessage(WM_KEYDOWN, 'E', 0);
    RoutePump(50);
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEST_EDIT_CMD});

    pFrame->ShowWindow(SW_MINIMIZE);
    RoutePump(50);
    ASSERT_TRUE(pFrame->IsIconic());
    Clear();
    pFrame->PostMessage(WM_KEYDOWN, 'E', 0);
    RoutePump(50);
    ASSERT_NE(FirstQueued(WM_KEYDOWN), (const Routed*)NULL);
    EXPECT_TRUE(FirstQueued(WM_KEYDOWN)->bSwallowed);
    EXPECT_TRUE(pFrame->commands.empty());
    pFrame->ShowWindow(SW_RESTORE);
    RoutePump(50);
}

TEST_F(RoutingTest, PlainF1IsNotRoutedAndShiftF1Is)
{
    CRAZPPopupMenu* pPopup = OpenMenu(2);
    ASSERT_TRUE(PopupOpen(pPopup));
    FocusView();
    ASSERT_TRUE(PopupOpen(pPopup));
    HWND hwndPopup = pPopup->GetSafeHwnd();
    orvisk_test::PressKey(VK_F1);
    RoutePumpUntil([] { return FirstQueued(WM_KEYDOWN) != NULL; });
    RoutePump(40);
    EXPECT_FALSE(FirstQueued(WM_KEYDOWN)->bSwallowed);
    EXPECT_EQ(CountSent(hwndPopup, WM_KEYDOWN, VK_F1), 0);
    ASSERT_TRUE(PopupOpen(pPopup));

    // Shift held while F1 is pressed, as a user does.
    orvisk_test::SendKey(VK_SHIFT, true);
    RoutePump(40);
    Clear();
    orvisk_test::PressKey(VK_F1);
    RoutePumpUntil([] {
        return std::count_if(QueuedLog().begin(), QueuedLog().end(),
                             [](const Routed& r) { return r.message == WM_KEYDOWN && r.wParam == VK_F1; }) > 0;
    });
    RoutePump(40);
    orvisk_test::SendKey(VK_SHIFT, false);
    RoutePump(40);
    EXPECT_EQ(CountSent(hwndPopup, WM_KEYDOWN, VK_F1), 1);
}

// A modifier and a key typed in one burst (every press and release queued
// before the frame reads the first), as a quick hand or a remote session
// gives them: the frame takes the modifiers held when the key was typed.
// Alt and a menu letter open that letter's menu; Shift and F1 with a popup
// open are no help key and reach the popup.
class RoutingBurstTest : public orvisk_test::InputPathFixture<RoutingTest>
{
protected:
    // Keys through the X server go where the pointer is: over the view.
    void PointAtTheView()
    {
        CRect rect;
        pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(rect);
        orvisk_test::MoveCursorTo({rect.left + 20, rect.bottom - 20});
        orvisk_test::PumpUntilInputTaken(20, [] { RoutePumpOnce(); });
    }
};

TEST_P(RoutingBurstTest, AltAndAMenuLetterTypedInOneBurstOpenThatMenu)
{
    FocusView();
    PointAtTheView();
    Clear();
    orvisk_test::PressKey('T', VK_MENU);
    EXPECT_TRUE(RoutePumpUntil([&] { return PopupOpen(MenuItem(2)->GetPopupMenu()); }));
    RoutePump(40);
    const Routed* pKey = NULL;
    for (const Routed& r : QueuedLog())
        if (r.message == WM_SYSKEYDOWN && r.wParam == 'T')
            pKey = &r;
    ASSERT_NE(pKey, (const Routed*)NULL);
    EXPECT_TRUE(pKey->bSwallowed);
    EXPECT_TRUE(PopupOpen(MenuItem(2)->GetPopupMenu()));
    // The frame took the letter itself: the system's menu mode never began.
    for (const Sent& sent : SentLog())
        EXPECT_NE(sent.message, (UINT)WM_ENTERMENULOOP);
}

TEST_P(RoutingBurstTest, ShiftAndF1TypedInOneBurstReachTheOpenPopup)
{
    CRAZPPopupMenu* pPopup = OpenMenuFocusingTheView(2);
    ASSERT_TRUE(PopupOpen(pPopup));
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    PointAtTheView();
    Clear();
    orvisk_test::PressKey(VK_F1, VK_SHIFT);
    RoutePumpUntil([] {
        return std::count_if(QueuedLog().begin(), QueuedLog().end(),
                             [](const Routed& r) { return r.message == WM_KEYDOWN && r.wParam == VK_F1; }) > 0;
    });
    RoutePump(40);
    EXPECT_EQ(CountSent(hwndPopup, WM_KEYDOWN, VK_F1), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, RoutingBurstTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// A move over the view with a popup open is swallowed; one over the popup
// reaches it.
TEST_F(RoutingTest, MovesOutsideTheOpenPopupAreSwallowed)
{
    CRAZPPopupMenu* pPopup = OpenMenu(2);
    ASSERT_TRUE(PopupOpen(pPopup));
    CWnd* pView = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    MSG msg = {};
    msg.hwnd = pView->GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    CRect rectView;
    pView->GetClientRect(rectView);
    msg.lParam = MAKELPARAM(rectView.right - 10, rectView.bottom - 10);
    EXPECT_FALSE(RouteToItsWindow(msg));
    EXPECT_TRUE(PopupOpen(pPopup));
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    msg.hwnd = pBar->GetSafeHwnd();
    msg.lParam = MAKELPARAM(5, 5);
    EXPECT_TRUE(RouteToItsWindow(msg));
    // The menu bar that opened it still tracks the mouse.
    msg.hwnd = pFrame->m_wndMenuBar.GetSafeHwnd();
    msg.lParam = MAKELPARAM(3, 3);
    EXPECT_TRUE(RouteToItsWindow(msg));
    CloseAllPopups();
    msg.hwnd = pView->GetSafeHwnd();
    msg.lParam = MAKELPARAM(rectView.right - 10, rectView.bottom - 10);
    EXPECT_TRUE(RouteToItsWindow(msg));
}

// ---------------------------------------------------------------------------
// Controls hosted in a toolbar
// ---------------------------------------------------------------------------

class HostedControlTest : public RoutingTest
{
protected:
    CRAZPToolBar* pBar = NULL;
    void SetUp() override
    {
        RoutingTest::SetUp();
        pBar = new CRAZPToolBar;
        ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE830));
        ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
        CRAZPToolbarEditBoxButton edit;
        edit.m_nID = ID_TEST_CMD_C;
        edit.m_iWidth = 100;
        pBar->InsertButtonCopy(edit, 0);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar);
        pBar->RecalcLayout();
        pFrame->RecalcLayout();
        RoutePump(80);
        Clear();
    }
    void TearDown() override
    {
        CRAZPToolBar::m_bAltCustomization = FALSE;
        RoutingTest::TearDown();
        delete pBar;
    }
    HWND ControlOf(int iButton) { return pBar->GetButton(iButton)->GetHwnd(); }
};

TEST_F(HostedControlTest, AKeyTypedIntoAHostedEditIsNotAnAcceleratorInAnSdiFrame)
{
    HWND hwndEdit = ControlOf(0);
    ASSERT_NE(hwndEdit, (HWND)NULL);
    orvisk_test::ClickWindow(hwndEdit);
    RoutePump(80);
    ASSERT_EQ(::GetFocus(), hwndEdit);
    // "E" is an accelerator of the frame; typed into the edit it is a letter.
    orvisk_test::PressKey('E');
    RoutePump(80);
    EXPECT_TRUE(pFrame->commands.empty());
    char szText[32] = {};
    ::GetWindowTextA(hwndEdit, szText, sizeof(szText));
    EXPECT_STREQ(szText, "e");
    // With the focus elsewhere the same key runs the accelerator.
    pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)->SetFocus();
    orvisk_test::PressKey('E');
    RoutePump(80);
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEST_EDIT_CMD});
}

TEST_F(HostedControlTest, AltClickOnAHostedControlStartsAButtonDragAndAPlainClickReachesIt)
{
    HWND hwndEdit = ControlOf(0);
    ASSERT_NE(hwndEdit, (HWND)NULL);
    CRect rectEdit;
    ::GetWindowRect(hwndEdit, rectEdit);
    ASSERT_EQ(::WindowFromPoint(rectEdit.CenterPoint()), hwndEdit);

    // Alt+click: the toolbar takes the press and drags the button; dropped
    // on the last button it moves there.
    CRAZPToolBar::m_bAltCustomization = TRUE;
    const int nCount = pBar->GetCount();
    CRect rectLast = pBar->GetButton(nCount - 1)->m_rect;
    CPoint ptDrop(rectLast.right - 3, rectLast.CenterPoint().y);
    pBar->ClientToScreen(&ptDrop);
    orvisk_test::DragOptions o;
    o.modifier = VK_MENU;
    o.dwInputThread = ::GetCurrentThreadId();
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::Drag(rectEdit.CenterPoint(), ptDrop, o, [](DWORD ms) { ::Sleep(ms); }); },
        [] { RoutePumpOnce(); });
    RoutePump(150);
    const Routed* pPress = FirstQueued(WM_LBUTTONDOWN);
    ASSERT_NE(pPress, (const Routed*)NULL);
    EXPECT_EQ(pPress->hwnd, hwndEdit);
    EXPECT_TRUE(pPress->bSwallowed);
    EXPECT_NE(::GetFocus(), hwndEdit);
    EXPECT_EQ(pBar->GetCount(), nCount);
    EXPECT_EQ(pBar->CommandToIndex(ID_TEST_CMD_C), nCount - 1) << "the edit moved to the end";
    EXPECT_FALSE(CRAZPToolBar::IsCustomizeMode());
    EXPECT_FALSE(g_bAltCustomizing);

    // A plain click reaches the edit.
    CRAZPToolBar::m_bAltCustomization = FALSE;
    Clear();
    hwndEdit = ControlOf(pBar->CommandToIndex(ID_TEST_CMD_C));
    ASSERT_NE(hwndEdit, (HWND)NULL);
    orvisk_test::ClickWindow(hwndEdit);
    RoutePump(120);
    pPress = FirstQueued(WM_LBUTTONDOWN);
    ASSERT_NE(pPress, (const Routed*)NULL);
    EXPECT_EQ(pPress->hwnd, hwndEdit);
    EXPECT_FALSE(pPress->bSwallowed);
    EXPECT_EQ(::GetFocus(), hwndEdit);
}

// ---------------------------------------------------------------------------
// Menu characters, customize mode and the bars menu
// ---------------------------------------------------------------------------

TEST_F(RoutingTest, AMenuCharacterTheMenuBarTakesAnswersExecute)
{
    HMENU hMenu = ::CreatePopupMenu();
    EXPECT_EQ(pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM('t', MF_POPUP), (LPARAM)hMenu), (LRESULT)0xFFFF0002);
    RoutePump(60);
    EXPECT_NE(MenuItem(2)->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    CloseAllPopups();
    // A character no bar knows gets the default answer.
    EXPECT_EQ(pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM('q', MF_POPUP), (LPARAM)hMenu), 0);
    ::DestroyMenu(hMenu);
}

TEST_F(RoutingTest, AMenuCharacterAVisibleToolbarOfTheFrameTakesRunsItsCommand)
{
    HMENU hMenu = ::CreatePopupMenu();
    const WPARAM wZ = MAKEWPARAM('z', MF_POPUP);

    // A bar of another frame does not take it.
    CSdiTestFrame* pOther = CreateSdiFrame(FALSE, CRect(500, 300, 800, 500));
    ASSERT_NE(pOther, (CSdiTestFrame*)NULL);
    CRAZPToolBar* pOtherBar = DockZapBar(pOther, 0xE834);
    RoutePump(50);
    ASSERT_TRUE(pOtherBar->IsWindowVisible());
    EXPECT_NE(pFrame->SendMessage(WM_MENUCHAR, wZ, (LPARAM)hMenu), (LRESULT)0xFFFF0002);
    RoutePump(50);
    EXPECT_TRUE(pOther->commands.empty());

    // A visible bar of this frame does: its command runs.
    CRAZPToolBar* pBar = DockZapBar(pFrame, 0xE833);
    RoutePump(50);
    ASSERT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(pFrame->SendMessage(WM_MENUCHAR, wZ, (LPARAM)hMenu), (LRESULT)0xFFFF0002);
    EXPECT_TRUE(RoutePumpUntil([&] { return !pFrame->commands.empty(); }));
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEST_CMD_B});

    // Hidden, it takes nothing.
    pFrame->commands.clear();
    pFrame->ShowControlBar(pBar, FALSE, FALSE, FALSE);
    RoutePump(30);
    EXPECT_NE(pFrame->SendMessage(WM_MENUCHAR, wZ, (LPARAM)hMenu), (LRESULT)0xFFFF0002);
    RoutePump(50);
    EXPECT_TRUE(pFrame->commands.empty());

    ::DestroyMenu(hMenu);
    DestroyFrame(pOther);
    delete pOtherBar;
    pBar->DestroyWindow();
    delete pBar;
}

TEST_F(RoutingTest, CustomizeModeRefusesCommandsAndTheBarsMenu)
{
    pFrame->m_wndToolBar.SetWindowText(_T("Standard"));
    pFrame->m_wndToolBar2.SetWindowText(_T("Second"));
    pFrame->Impl().m_uiControlbarsMenuEntryID = ID_TEST_BARS;
    HMENU hView = ::CreatePopupMenu();
    ::AppendMenu(hView, MF_STRING, ID_VIEW_TOOLBAR, _T("&Toolbar"));
    ::AppendMenu(hView, MF_STRING, ID_TEST_BARS, _T("&Bars"));

    // Outside customize mode the placeholder becomes the list of the bars.
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    ASSERT_TRUE(pPopup->Create(pFrame, 200, 200, hView, FALSE, TRUE));
    RoutePump(50);
    std::vector<CString> texts;
    for (int i = 0; i < pPopup->GetMenuBar()->GetCount(); i++)
        texts.push_back(pPopup->GetMenuBar()->GetButton(i)->m_strText);
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(_T("Standard"))), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(_T("Second"))), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(_T("Pane"))), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), CString(_T("&Bars"))), texts.end());
    EXPECT_TRUE(pFrame->GetDockManager()->m_bBarsMenuOpen);
    CloseAllPopups();

    // In customize mode: no command runs and the menu does not open.
    CRAZPToolBar::SetCustomizeMode(TRUE);
    pFrame->SendMessage(WM_COMMAND, ID_TEST_CMD_A);
    EXPECT_TRUE(pFrame->commands.empty());
    CRAZPPopupMenu* pRefused = new CRAZPPopupMenu;
    EXPECT_FALSE(pRefused->Create(pFrame, 200, 200, hView, FALSE, TRUE));
    RoutePump(30);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    // Other menus still open there.
    HMENU hOther = ::CreatePopupMenu();
    ::AppendMenu(hOther, MF_STRING, ID_TEST_CMD_A, _T("A"));
    CRAZPPopupMenu* pOther = new CRAZPPopupMenu;
    EXPECT_TRUE(pOther->Create(pFrame, 200, 200, hOther, FALSE, TRUE));
    RoutePump(30);
    CloseAllPopups();
    CRAZPToolBar::SetCustomizeMode(FALSE);
    pFrame->SendMessage(WM_COMMAND, ID_TEST_CMD_A);
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEST_CMD_A});
    ::DestroyMenu(hView);
    ::DestroyMenu(hOther);
}

// ---------------------------------------------------------------------------
// The add-or-remove-buttons menu
// ---------------------------------------------------------------------------

TEST_F(RoutingTest, TheAddOrRemoveButtonsMenuListsTheButtonsTheAdditionsAndReset)
{
    // A, separator, B and C loaded; C removed (an addition); B hidden.
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE831));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR3));
    pBar->SetWindowText(_T("Editing"));
    pBar->RemoveButton(pBar->CommandToIndex(ID_TEST_CMD_C));
    pBar->GetButton(pBar->CommandToIndex(ID_TEST_CMD_B))->SetVisible(FALSE);
    DockWithChevron(pBar);

    // The chevron's popup, its add-or-remove item, the toolbar's entry.
    CString strEntry;
    CRAZPPopupMenu* pPane = OpenButtonsPane(pBar, &strEntry);
    ASSERT_NE(pPane, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(strEntry, CString(_T("Editing")));

    // Texts from the customize catalogue (the buttons have none), the
    // check of each present button, the addition, a separator, reset.
    struct Item
    {
        CString strText;
        BOOL bSeparator;
        BOOL bShow;
        BOOL bExist;
    };
    std::vector<Item> items;
    CRAZPPopupMenuBar* pPaneBar = pPane->GetMenuBar();
    for (int i = 0; i < pPaneBar->GetCount(); i++)
    {
        CRAZPToolbarButton* p = pPaneBar->GetButton(i);
        CRAZPCustomizeMenuButton* pItem = DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, p);
        items.push_back({p->m_strText, (p->m_nStyle & TBBS_SEPARATOR) != 0, pItem != NULL && pItem->m_bShow,
                         pItem != NULL && pItem->m_bExist});
    }
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].strText, CString(_T("Command &A")));
    EXPECT_TRUE(items[0].bShow && items[0].bExist);
    EXPECT_EQ(items[1].strText, CString(_T("Command &B")));
    EXPECT_TRUE(!items[1].bShow && items[1].bExist);
    EXPECT_EQ(items[2].strText, CString(_T("Command &C")));
    EXPECT_FALSE(items[2].bExist);
    EXPECT_TRUE(items[3].bSeparator);
    CString strReset;
    strReset.LoadString(16300);
    EXPECT_EQ(items[4].strText, strReset);
    EXPECT_EQ(CRAZPCustomizeMenuButton::m_pWndToolBar, pBar);
    CloseAllPopups();
    pBar->DestroyWindow();
    delete pBar;
}

TEST_F(RoutingTest, TheAddOrRemoveButtonsMenuNamesACommandOnNoMenuByItsString)
{
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE832));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR4));
    pBar->SetWindowText(_T("Off menu"));
    DockWithChevron(pBar);

    CString strEntry;
    CRAZPPopupMenu* pPane = OpenButtonsPane(pBar, &strEntry);
    ASSERT_NE(pPane, (CRAZPPopupMenu*)NULL);
    std::vector<CString> texts;
    CRAZPPopupMenuBar* pPaneBar = pPane->GetMenuBar();
    for (int i = 0; i < pPaneBar->GetCount(); i++)
        if (DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, pPaneBar->GetButton(i)) != NULL)
            texts.push_back(pPaneBar->GetButton(i)->m_strText);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], CString(_T("Command &A")));  // from the menu
    EXPECT_EQ(texts[1], CString(_T("Off-Menu Command")));  // from its string
    CloseAllPopups();
    pBar->DestroyWindow();
    delete pBar;
}

TEST_F(RoutingTest, TheCustomizeCaptionButtonOfAFloatingToolbarOpensItsAddOrRemoveButtonsMenu)
{
    // A, separator, B and C loaded; C removed (an addition); floating.
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE837));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR3));
    pBar->SetWindowText(_T("Floating"));
    pBar->RemoveButton(pBar->CommandToIndex(ID_TEST_CMD_C));
    pBar->EnableCustomizeButton(TRUE, ID_TEST_CUSTOMIZE, CString(_T("Customize...")), TRUE);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar);
    pFrame->RecalcLayout();
    pBar->FloatControlBar(CRect(760, 200, 900, 240));
    RoutePump(60);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    CRAZPCaptionButton* pCaptionButton = pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE);
    ASSERT_NE(pCaptionButton, (CRAZPCaptionButton*)NULL);

    // The caption button, then its add-or-remove item, then the toolbar's
    // entry, each clicked with the mouse.
    CRect rectCaptionButton = pCaptionButton->GetRect();
    CRect rectWindow;
    pMiniFrame->GetWindowRect(rectWindow);
    rectCaptionButton.OffsetRect(rectWindow.TopLeft());
    ClickAt(rectCaptionButton.CenterPoint());
    ASSERT_TRUE(RoutePumpUntil([] { return g_pActivePopupMenu != NULL; }));
    CRAZPPopupMenu* pCaptionMenu = g_pActivePopupMenu;
    EXPECT_EQ(pCaptionMenu->GetParentButton(), (CRAZPToolbarMenuButton*)NULL);
    CRAZPToolbarMenuButton* pAddRemove = SubmenuItemOf(pCaptionMenu);
    ASSERT_NE(pAddRemove, (CRAZPToolbarMenuButton*)NULL);
    ClickAt(Center(pCaptionMenu->GetMenuBar(), pAddRemove));
    ASSERT_TRUE(RoutePumpUntil([&] { return pAddRemove->GetPopupMenu() != NULL; }));
    CRAZPPopupMenu* pBarsPopup = pAddRemove->GetPopupMenu();
    RoutePump(40);
    CRAZPToolbarMenuButton* pEntry = SubmenuItemOf(pBarsPopup);
    ASSERT_NE(pEntry, (CRAZPToolbarMenuButton*)NULL);
    EXPECT_EQ(pEntry->m_strText, CString(_T("Floating")));
    ClickAt(Center(pBarsPopup->GetMenuBar(), pEntry));
    ASSERT_TRUE(RoutePumpUntil([&] { return pEntry->GetPopupMenu() != NULL; }));
    CRAZPPopupMenu* pPane = pEntry->GetPopupMenu();
    RoutePump(60);

    // The floating bar's buttons, the addition, a separator and reset in
    // place of the placeholder.
    EXPECT_EQ(CRAZPCustomizeMenuButton::m_pWndToolBar, pBar);
    std::vector<UINT> ids;
    std::vector<BOOL> exist;
    CRAZPPopupMenuBar* pPaneBar = pPane->GetMenuBar();
    for (int i = 0; i < pPaneBar->GetCount(); i++)
    {
        CRAZPToolbarButton* p = pPaneBar->GetButton(i);
        if (p->m_nStyle & TBBS_SEPARATOR)
            continue;
        ids.push_back(p->m_nID);
        CRAZPCustomizeMenuButton* pItem = DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, p);
        exist.push_back(pItem != NULL && pItem->m_bExist);
    }
    EXPECT_EQ(ids, (std::vector<UINT>{ID_TEST_CMD_A, ID_TEST_CMD_B, ID_TEST_CMD_C, (UINT)-20}));
    exist.resize(3);
    EXPECT_EQ(exist, (std::vector<BOOL>{TRUE, TRUE, FALSE})) << "A and B are on the bar, C is not";
    CloseAllPopups();
    pMiniFrame->DestroyWindow();
    RoutePump(20);
    delete pBar;
}

// ---------------------------------------------------------------------------
// Popup preparation: smart-docking markers, the focus of a docked bar
// ---------------------------------------------------------------------------

TEST_F(RoutingTest, NoPopupOpensWhileSmartDockingShowsItsMarkers)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_TEST_CMD_A, _T("A"));
    CRAZPDockManager* pManager = pFrame->GetDockManager();
    pManager->StartSmartDocking(&pFrame->m_wndPane);
    CRAZPSmartDockingManager* pSmart = pManager->GetSmartDockingManager();
    ASSERT_NE(pSmart, (CRAZPSmartDockingManager*)NULL);
    ASSERT_TRUE(pManager->IsSmartDockingStarted());
    ASSERT_TRUE(pSmart->AreMarkersShown());

    const int nLive = CRAZPPopupMenu::GetLiveCount();
    const int nAsked = pFrame->nPopupShowing;
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    pPopup->Create(pFrame, 150, 150, hMenu, FALSE, TRUE);
    RoutePump(30);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), nLive);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pFrame->nPopupShowing, nAsked) << "vetoed before the frame's own hook is asked";

    // The drag goes on with its markers hidden: menus open again.
    pSmart->ShowMarkers(FALSE);
    HMENU hMenu2 = ::CreatePopupMenu();
    ::AppendMenu(hMenu2, MF_STRING, ID_TEST_CMD_A, _T("A"));
    pPopup = new CRAZPPopupMenu;
    pPopup->Create(pFrame, 150, 150, hMenu2, FALSE, TRUE);
    RoutePump(30);
    EXPECT_TRUE(PopupOpen(pPopup));
    CloseAllPopups();
    pSmart->Stop();
    ::DestroyMenu(hMenu);
    ::DestroyMenu(hMenu2);
}

TEST_F(RoutingTest, AMenuOpenedFromADockedToolbarGivesThatToolbarTheFocus)
{
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE832));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_TEST_CMD_A, _T("Command A"));
    CRAZPToolbarMenuButton* pButton = new CRAZPToolbarMenuButton(ID_TEST_CMD_C, hMenu, -1, _T("Menu"));
    ::DestroyMenu(hMenu);
    pButton->SetMenuOnly(TRUE);
    ASSERT_GE(pBar->InsertButton(*pButton), 0);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar);
    pBar->RecalcLayout();
    pFrame->RecalcLayout();
    RoutePump(60);
    ASSERT_TRUE(pBar->IsDocked());
    FocusView();
    ASSERT_NE(::GetFocus(), pBar->GetSafeHwnd());

    const POINT pt = Center(pBar, pButton);
    ASSERT_EQ(::WindowFromPoint(pt), pBar->GetSafeHwnd());
    ClickAt(pt);
    ASSERT_TRUE(RoutePumpUntil([&] { return pButton->GetPopupMenu() != NULL; }));
    RoutePump(30);
    EXPECT_EQ(::GetFocus(), pBar->GetSafeHwnd());
    CloseAllPopups();
    pBar->DestroyWindow();
    delete pBar;
}

// ---------------------------------------------------------------------------
// Escape during a slider drag, the wheel without a popup
// ---------------------------------------------------------------------------

TEST_F(RoutingTest, EscapeDuringASliderDragEndsTheDragAndIsSwallowed)
{
    CRAZPSlider* pSlider = pFrame->m_wndPane.GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    ASSERT_TRUE(pSlider->IsWindowVisible());
    FocusView();
    CRect rectPane;
    pFrame->m_wndPane.GetWindowRect(rectPane);
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);
    const CPoint ptStart = rectSlider.CenterPoint();
    orvisk_test::MoveCursorTo(ptStart);
    RoutePump(30);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(RoutePumpUntil([&] { return pSlider->IsTracking(); }));
    orvisk_test::MoveCursorTo({ptStart.x + 40, ptStart.y});
    RoutePump(50);
    Clear();

    orvisk_test::PressKey(VK_ESCAPE);
    ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_KEYDOWN) != NULL; }));
    RoutePump(30);
    const Routed* pEscape = FirstQueued(WM_KEYDOWN);
    EXPECT_EQ(pEscape->wParam, (WPARAM)VK_ESCAPE);
    EXPECT_TRUE(pEscape->bSwallowed) << "the frame ends the drag itself; no window sees the key";
    EXPECT_FALSE(pSlider->IsTracking());
    EXPECT_NE(::GetCapture(), pSlider->GetSafeHwnd());

    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    RoutePump(50);
    CRect rectAfter;
    pFrame->m_wndPane.GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter, rectPane) << "a cancelled drag leaves the pane as it was";
}

TEST_F(RoutingTest, WithoutAPopupTheWheelTurnsAVisibleRibbonsCategories)
{
    CRAZPRibbonBar* pRibbon = new CRAZPRibbonBar;
    ASSERT_TRUE(pRibbon->Create(pFrame));
    CRAZPRibbonCategory* pHome = pRibbon->AddCategory(_T("Home"));
    pHome->AddPanel(_T("Clipboard"))->Add(new CRAZPRibbonButton(ID_TEST_CMD_A, _T("A")));
    CRAZPRibbonCategory* pView = pRibbon->AddCategory(_T("View"));
    pView->AddPanel(_T("Show"))->Add(new CRAZPRibbonButton(ID_TEST_CMD_B, _T("B")));
    pFrame->AddControlBar(pRibbon);
    pFrame->RecalcLayout();
    RoutePump(50);
    ASSERT_EQ(pFrame->Impl().GetRibbonBar(), pRibbon);
    ASSERT_TRUE(pRibbon->SetActiveCategory(pHome));

    // A turn down over the view, which has the focus: the next category.
    CWnd* pViewWnd = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    CRect rectView;
    pViewWnd->GetWindowRect(rectView);
    orvisk_test::MoveCursorTo(rectView.CenterPoint());
    FocusView();
    SendWheel(-WHEEL_DELTA);
    ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_MOUSEWHEEL) != NULL; }));
    RoutePump(30);
    EXPECT_TRUE(FirstQueued(WM_MOUSEWHEEL)->bSwallowed);
    EXPECT_EQ(pRibbon->GetActiveCategory(), pView);

    // A hidden ribbon takes no turn: the wheel goes on to its window.
    pRibbon->ShowWindow(SW_HIDE);
    RoutePump(30);
    Clear();
    SendWheel(WHEEL_DELTA);
    ASSERT_TRUE(RoutePumpUntil([] { return FirstQueued(WM_MOUSEWHEEL) != NULL; }));
    RoutePump(30);
    EXPECT_FALSE(FirstQueued(WM_MOUSEWHEEL)->bSwallowed);
    EXPECT_EQ(pRibbon->GetActiveCategory(), pView);

    pFrame->RemoveControlBar(pRibbon);
    pFrame->Impl().SetRibbonBar(NULL);
    pRibbon->DestroyWindow();
    delete pRibbon;
}

TEST_F(RoutingTest, TheAddOrRemoveMenuOfARowsSecondToolbarListsThatToolbar)
{
    // "Editing" (A, separator, B, C) and "Viewing" (A, separator, B) share
    // a row; each has a customize button.
    CRAZPToolBar* pEdit = new CRAZPToolBar;
    CRAZPToolBar* pView = new CRAZPToolBar;
    ASSERT_TRUE(pEdit->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE835));
    ASSERT_TRUE(pEdit->LoadToolBar(IDR_TEST_TOOLBAR3));
    ASSERT_TRUE(pView->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE836));
    ASSERT_TRUE(pView->LoadToolBar(IDR_TEST_TOOLBAR));
    pEdit->SetWindowText(_T("Editing"));
    pView->SetWindowText(_T("Viewing"));
    for (CRAZPToolBar* pBar : {pEdit, pView})
    {
        pBar->EnableCustomizeButton(TRUE, ID_TEST_CUSTOMIZE, CString(_T("Customize...")), TRUE);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    }
    pFrame->DockControlBar(pEdit);
    pFrame->RecalcLayout();
    // Docked into Editing's row as a restored layout would put it.
    ASSERT_NE(pEdit->GetParentDockBar(), (CRAZPDockBar*)NULL);
    pView->GetRecentDockInfo().m_nLastRowIndex = pEdit->GetParentDockBar()->GetRowIndex(pEdit->GetDockBarRow());
    CRAZPDockManager::s_bLayoutRestoring = TRUE;
    pFrame->DockControlBar(pView, AFX_IDW_DOCKBAR_TOP);
    CRAZPDockManager::s_bLayoutRestoring = FALSE;
    pEdit->RecalcLayout();
    pView->RecalcLayout();
    pFrame->RecalcLayout();
    RoutePump(60);
    ASSERT_NE(pEdit->GetDockBarRow(), (CRAZPDockBarRow*)NULL);
    ASSERT_EQ(pEdit->GetDockBarRow(), pView->GetDockBarRow());

    // Editing's chevron, its add-or-remove item, the entry of Viewing.
    CRAZPPopupMenu* pBarsPopup = OpenAddRemoveBarsPopup(pEdit);
    ASSERT_NE(pBarsPopup, (CRAZPPopupMenu*)NULL);
    CRAZPToolbarMenuButton* pEntry = NULL;
    CRAZPPopupMenuBar* pBarsBar = pBarsPopup->GetMenuBar();
    for (int i = 0; i < pBarsBar->GetCount() && pEntry == NULL; i++)
        if (pBarsBar->GetButton(i)->m_strText == CString(_T("Viewing")))
            pEntry = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBarsBar->GetButton(i));
    ASSERT_NE(pEntry, (CRAZPToolbarMenuButton*)NULL);
    pEntry->OnClick(pBarsBar, FALSE);
    RoutePumpUntil([&] { return pEntry->GetPopupMenu() != NULL; });
    CRAZPPopupMenu* pPane = pEntry->GetPopupMenu();
    ASSERT_NE(pPane, (CRAZPPopupMenu*)NULL);
    RoutePump(60);

    // Viewing's A and B, a separator and reset: not Editing's C.
    EXPECT_EQ(CRAZPCustomizeMenuButton::m_pWndToolBar, pView);
    std::vector<UINT> ids;
    CRAZPPopupMenuBar* pPaneBar = pPane->GetMenuBar();
    for (int i = 0; i < pPaneBar->GetCount(); i++)
        if ((pPaneBar->GetButton(i)->m_nStyle & TBBS_SEPARATOR) == 0)
            ids.push_back(pPaneBar->GetButton(i)->m_nID);
    EXPECT_EQ(ids, (std::vector<UINT>{ID_TEST_CMD_A, ID_TEST_CMD_B, (UINT)-20}));
    CloseAllPopups();
    for (CRAZPToolBar* pBar : {pEdit, pView})
    {
        pBar->DestroyWindow();
        delete pBar;
    }
}

// A frame that counts its layout passes.
class CLayoutCountingFrame : public CRAZPFrameWnd
{
public:
    int nRecalc = 0;
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        ++nRecalc;
        CRAZPFrameWnd::RecalcLayout(bNotify);
    }
};

// Entering customize mode lays out the frame of the first visible toolbar
// that lies in a frame, also when a visible toolbar outside every frame
// comes first.
TEST(CustomizeModeLayout, TheFirstVisibleToolbarInAFrameHasItsFrameLaidOut)
{
    CWnd wndPlain;
    ASSERT_TRUE(wndPlain.CreateEx(0, AfxRegisterWndClass(0), _T("Plain"), WS_POPUP | WS_VISIBLE,
                                  CRect(700, 500, 900, 600), NULL, 0));
    CRAZPToolBar* pLoose = new CRAZPToolBar;
    ASSERT_TRUE(pLoose->Create(&wndPlain, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE838));
    ASSERT_TRUE(pLoose->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, TRUE));
    CLayoutCountingFrame* pFrame = new CLayoutCountingFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Counting"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 460, 360)));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE839));
    // Locked: its contents are not re-laid, which would lay out the frame too.
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, TRUE));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar);
    pFrame->RecalcLayout();
    PumpMessages(30);
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolBar* pListed = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        if (pListed == pLoose)
            break;
        ASSERT_FALSE(::IsWindow(pListed->GetSafeHwnd()) && pListed->IsWindowVisible())
            << "a visible toolbar comes before the loose one";
    }

    for (BOOL bOn : {TRUE, FALSE})
    {
        const int nBefore = pFrame->nRecalc;
        ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(bOn));
        EXPECT_GT(pFrame->nRecalc, nBefore) << bOn;
    }
    pFrame->DestroyWindow();
    wndPlain.DestroyWindow();
    PumpMessages(20);
    delete pBar;
    delete pLoose;
}

// ---------------------------------------------------------------------------
// Context help
// ---------------------------------------------------------------------------

HHOOK s_hookSeenInHelpMode = NULL;
BOOL s_bHelpModeSeen = FALSE;

VOID CALLBACK HelpModeProbe(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    CFrameWnd* pFrame = (CFrameWnd*)AfxGetMainWnd();
    s_bHelpModeSeen = pFrame->m_bHelpMode;
    s_hookSeenInHelpMode = CRAZPToolBar::m_hookMouse;
    pFrame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(RoutingTest, ContextHelpHoldsTheToolbarsHotTrackingHookOnlyWhileItRuns)
{
    ASSERT_EQ(CRAZPToolBar::m_hookMouse, (HHOOK)NULL);
    s_hookSeenInHelpMode = NULL;
    s_bHelpModeSeen = FALSE;
    ::SetTimer(NULL, 0, 100, HelpModeProbe);
    pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_TRUE(s_bHelpModeSeen);
    EXPECT_NE(s_hookSeenInHelpMode, (HHOOK)NULL);
    EXPECT_EQ(CRAZPToolBar::m_hookMouse, (HHOOK)NULL);
    EXPECT_FALSE(pFrame->m_bHelpMode);
}


// The mouse went from a submenu back onto another item of its parent, and
// the submenu waits for its delayed close; a press outside every popup then
// closes the submenu first, and the rest of the menu with it.
TEST_F(RoutingTest, APressOutsideWhileTheSubmenuWaitsToCloseClosesTheWholeMenu)
{
    // A delay long enough that the submenu still waits when the press comes.
    struct DelayKept
    {
        const int nDelay = g_nMenuShowDelay;
        ~DelayKept() { g_nMenuShowDelay = nDelay; }
    } kept;
    g_nMenuShowDelay = 4000;
    CRAZPPopupMenu* pParent = NULL;
    CRAZPPopupMenu* pSub = OpenSubmenu(&pParent);
    ASSERT_TRUE(PopupOpen(pSub));
    const HWND hwndSub = pSub->GetSafeHwnd();
    const HWND hwndParent = pParent->GetSafeHwnd();
    CRAZPToolbarMenuButton* pMore = SubmenuItemOf(pParent);
    orvisk_test::MoveCursorTo(Center(pParent->GetMenuBar(), ItemOf(pParent, ID_TEST_CMD_A)));
    RoutePumpUntil([&] { return pMore->m_bToBeClosed; }, 2000);
    ASSERT_TRUE(pMore->m_bToBeClosed);
    ASSERT_TRUE(PopupOpen(pSub));

    CWnd* pView = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    CRect rectView;
    pView->GetWindowRect(rectView);
    orvisk_test::MoveCursorTo({rectView.right - 20, rectView.bottom - 20});
    RoutePump(40);
    Clear();
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    RoutePumpUntil([&] { return FirstQueued(WM_LBUTTONDOWN) != NULL; });
    RoutePump(40);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    RoutePump(80);

    const Routed* pRouted = FirstQueued(WM_LBUTTONDOWN);
    ASSERT_NE(pRouted, (const Routed*)NULL);
    EXPECT_EQ(pRouted->hwnd, pView->GetSafeHwnd());
    EXPECT_FALSE(pRouted->bSwallowed);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_FALSE(::IsWindow(hwndParent));
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
}

}  // namespace
