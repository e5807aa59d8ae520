// Test host of the popup menu tests: a toolkit frame that records commands
// and popup hooks, a toolbar with menu buttons, a test menu and helpers for
// real keys and mouse input on the test display.
#pragma once
#include <afxwin.h>
#include <afxres.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RAZPActivePopupMenu.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPFrameWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarMenuButton.h"
#include "input_helpers.h"
#include "window_helpers.h"

namespace popup_test {

using orvisk_test::PumpMessages;

// Commands of the test menu.
enum
{
    ID_NEW = 101,
    ID_OPEN = 102,
    ID_COLUMN2 = 103,
    ID_CHECKED = 104,
    ID_RADIO = 105,
    ID_GRAYED = 106,
    ID_DEFAULT = 107,
    ID_LONG = 108,
    ID_RED = 201,
    ID_DARK = 211,
    ID_BLACK = 221,
    ID_BIG_FIRST = 1000,  // the 200-item submenu
    ID_SPLIT = 301,       // the split button's command
    ID_MENUONLY = 302,    // the menu-only button's (never sent)
    ID_TOOL_CMD = 303,
};

const int kBigCount = 200;

// The test menu: separators at the start, end and doubled, a menu break,
// checked, radio, grayed and default items, a tab-separated shortcut, a
// long label, a system command, the recent-file placeholder, submenus three
// levels deep and a 200-item submenu.
inline HMENU BuildTestMenu()
{
    HMENU hDeeper = ::CreatePopupMenu();
    ::AppendMenu(hDeeper, MF_STRING, ID_BLACK, _T("&Black"));
    HMENU hShades = ::CreatePopupMenu();
    ::AppendMenu(hShades, MF_STRING, ID_DARK, _T("&Dark"));
    ::AppendMenu(hShades, MF_POPUP, (UINT_PTR)hDeeper, _T("D&eeper"));
    HMENU hColors = ::CreatePopupMenu();
    ::AppendMenu(hColors, MF_STRING, ID_RED, _T("&Red"));
    ::AppendMenu(hColors, MF_POPUP, (UINT_PTR)hShades, _T("&Shades"));
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenu(hRecent, MF_STRING, 0xE110, _T("Recent File"));
    HMENU hBig = ::CreatePopupMenu();
    for (int i = 0; i < kBigCount; i++)
    {
        CString str;
        str.Format(_T("Item %d"), i);
        ::AppendMenu(hBig, MF_STRING, ID_BIG_FIRST + i, str);
    }

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_STRING, ID_NEW, _T("&New\tCtrl+N"));
    ::AppendMenu(hMenu, MF_STRING, ID_OPEN, _T("&Open..."));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hColors, _T("&Colors"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hRecent, _T("Rece&nt"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hBig, _T("&Big"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED, ID_CHECKED, _T("C&hecked"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, ID_RADIO, _T("R&adio"));
    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, ID_GRAYED, _T("&Grayed"));
    ::AppendMenu(hMenu, MF_STRING, ID_DEFAULT, _T("De&fault"));
    ::AppendMenu(hMenu, MF_STRING, ID_LONG, _T("A &long label that goes on and on and on"));
    ::AppendMenu(hMenu, MF_STRING | MF_MENUBREAK, ID_COLUMN2, _T("Col&umn two"));
    ::AppendMenu(hMenu, MF_STRING, SC_CLOSE, _T("Close &window"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::SetMenuDefaultItem(hMenu, ID_DEFAULT, FALSE);
    return hMenu;
}

// A short menu: three commands and a submenu with two.
inline HMENU BuildSmallMenu()
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, ID_RED, _T("&Red"));
    ::AppendMenu(hSub, MF_STRING, ID_DARK, _T("&Dark"));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_NEW, _T("&New"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("&Colors"));
    ::AppendMenu(hMenu, MF_STRING, ID_OPEN, _T("&Open"));
    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, ID_GRAYED, _T("&Grayed"));
    return hMenu;
}

struct HookCall
{
    std::string name;
    CRAZPPopupMenu* pPopup;
};

// The test frame: records commands and the popup hooks, can veto popups,
// draws a logo band and answers tear-offs.
class CPopupTestFrame : public CRAZPFrameWnd
{
public:
    std::vector<UINT> commands;
    std::vector<UINT> sysCommands;
    std::vector<HookCall> hooks;
    BOOL bVeto = FALSE;
    UINT idImageByFrame = 0;  // the frame draws this command's menu image
    BOOL bAllowTearOff = TRUE;
    UINT idTip = 0;  // this command's menu item shows the tip strTip
    CString strTip;
    CRect rectLogo;
    COLORREF clrLogo = RGB(200, 30, 30);
    CRAZPToolBar m_wndToolBar;

    std::function<void(CRAZPPopupMenu*)> onShowing;  // a program's handler of the showing hook
    BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        hooks.push_back({ "showing", pPopup });
        if (onShowing)
            onShowing(pPopup);
        if (bVeto)
            return FALSE;
        // What the frame's preparation does: the popup becomes the active one.
        if (pPopup != NULL)
            g_pActivePopupMenu = pPopup;
        return CRAZPFrameWnd::NotifyPopupMenuShowing(pPopup);
    }
    void OnPopupMenuClosed(CRAZPPopupMenu* pPopup) override
    {
        hooks.push_back({ "closed", pPopup });
        CRAZPFrameWnd::OnPopupMenuClosed(pPopup);
    }
    void OnDrawMenuLogo(CDC* pDC, CRAZPPopupMenu*, const CRect& rect) override
    {
        rectLogo = rect;
        pDC->FillSolidRect(rect, clrLogo);
    }
    BOOL OnMenuButtonToolHitTest(CRAZPToolbarButton* pButton, TOOLINFO* pTI) override
    {
        if (pButton->m_nID != idTip || pTI == NULL)
            return FALSE;
        pTI->lpszText = _tcsdup(strTip);  // freed by the tip's requester
        return TRUE;
    }
    BOOL DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pButton, const CRect& rect) override
    {
        if (pButton->m_nID != idImageByFrame)
            return FALSE;
        pDC->FillSolidRect(rect, clrLogo);
        return TRUE;
    }
    BOOL OnTearOffMenu(CRAZPPopupMenu* pPopup, CRAZPBaseControlBar*) override
    {
        hooks.push_back({ "tearoff", pPopup });
        return bAllowTearOff;
    }
    int Count(UINT id) const
    {
        int n = 0;
        for (UINT c : commands)
            n += c == id;
        return n;
    }

    // The test commands have handlers: all enabled but the grayed one.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        const BOOL bTestCommand = nID >= (UINT)ID_NEW && nID < (UINT)(ID_BIG_FIRST + kBigCount);
        if (bTestCommand && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            ((CCmdUI*)pExtra)->Enable(nID != ID_GRAYED);
            return TRUE;
        }
        if (bTestCommand && nCode == CN_COMMAND && pHandlerInfo != NULL)
            return TRUE;
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
        {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CRAZPFrameWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) >= 0xF000 && lParam == 0)
        {
            sysCommands.push_back((UINT)wParam);
            return 0;
        }
        return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

inline CRect WindowRect(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

inline CRect WorkArea(CPoint pt)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi);
    return mi.rcWork;
}

// Real keys to the focus window: the popups take them through the routing
// that frames and dialogs do; here they are sent to the active popup.
inline void Key(UINT vk)
{
    if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_KEYDOWN, vk, 0);
    PumpMessages(10);
}

inline void MoveTo(CPoint pt, DWORD dwSettle = 30)
{
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(dwSettle);
}

inline void ClickAt(CPoint pt)
{
    MoveTo(pt);
    orvisk_test::ClickHere();
    PumpMessages(60);
}

// Screen centre of a popup's item.
inline CPoint ItemPoint(CRAZPPopupMenu* pPopup, int iIndex)
{
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rect = pBar->GetButton(iIndex)->m_rect;
    pBar->ClientToScreen(rect);
    return rect.CenterPoint();
}

inline CPoint ButtonPoint(CRAZPToolBar* pBar, int iIndex, int dx = 0)
{
    CRect rect = pBar->GetButton(iIndex)->m_rect;
    pBar->ClientToScreen(rect);
    CPoint pt = rect.CenterPoint();
    pt.x += dx;
    return pt;
}

inline BOOL CALLBACK CountWindowProc(HWND, LPARAM lParam)
{
    ++*(int*)lParam;
    return TRUE;
}

inline int CountThreadWindows()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountWindowProc, (LPARAM)&n);
    return n;
}

// A frame for the popups, shown at a screen rectangle and active.
inline CPopupTestFrame* CreateFrame(const CRect& rect = CRect(60, 60, 700, 500))
{
    CPopupTestFrame* pFrame = new CPopupTestFrame;
    if (!pFrame->Create(NULL, _T("Popup host"), WS_POPUP | WS_BORDER | WS_VISIBLE, rect))
        return NULL;
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    return pFrame;
}

// Opens a popup of the frame at a screen point; commands go to the frame.
inline CRAZPPopupMenu* OpenPopup(CWnd* pOwner, CPoint pt, HMENU hMenu)
{
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    if (!pPopup->Create(pOwner, pt.x, pt.y, hMenu, FALSE, TRUE))
        return NULL;
    PumpMessages(20);
    return pPopup;
}

// Index of the item with the given command in a popup, -1 when none.
inline int ItemIndex(CRAZPPopupMenu* pPopup, UINT id)
{
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); i++)
        if (pBar->GetButton(i)->m_nID == id)
            return i;
    return -1;
}

inline int ItemIndexByText(CRAZPPopupMenu* pPopup, LPCTSTR lpszText)
{
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); i++)
        if (pBar->GetButton(i)->m_strText == lpszText)
            return i;
    return -1;
}

// Closes every open popup, innermost first.
inline void CloseActivePopups()
{
    while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    PumpMessages(20);
}

// Tests in the active test frame, the cursor parked away from where popups
// open; every popup and the frame are gone after each test.
class PopupFrameTest : public ::testing::Test
{
protected:
    CPopupTestFrame* pFrame = NULL;

    void SetUp() override
    {
        ::SetCursorPos(1270, 1010);
        pFrame = CreateFrame();
        ASSERT_NE(pFrame, (CPopupTestFrame*)NULL);
    }
    void TearDown() override
    {
        CloseActivePopups();
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(20);
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        g_pActivePopupMenu = NULL;
    }
};

// Shortened menus for the scope: the basic command and the frequent one
// are shown, every other command of the test menus is rarely used.
class CShortenedMenusScope
{
public:
    CShortenedMenusScope(UINT uiBasic, UINT uiFrequent)
    {
        CRAZPToolBar::AddBasicCommand(uiBasic);
        for (UINT n = 0; n < CCmdUsageCount::m_nStartCount + 10; n++)
            CRAZPToolBar::m_UsageCount.AddCmd(uiFrequent);
        CRAZPMenuBar::m_bRecentlyUsedMenus = TRUE;
    }
    ~CShortenedMenusScope()
    {
        CRAZPMenuBar::m_bRecentlyUsedMenus = FALSE;
        CRAZPMenuBar::m_bShowAllCommands = FALSE;
        CRAZPToolBar::m_UsageCount.Reset();
        CRAZPToolBar::m_lstBasicCommands.RemoveAll();
    }
};

}  // namespace popup_test
