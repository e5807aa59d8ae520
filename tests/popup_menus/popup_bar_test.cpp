// The popup menu bar: import from and export to Windows menus, sizes, the
// command posting, keys and the accessibility messages, on popups opened in
// a test frame.
#include <gtest/gtest.h>

#include "RAZPActivePopupMenu.h"
#include "RAZPGlobalData.h"
#include "RAZPTearOffManager.h"
#include "popup_test_host.h"

namespace ORVISK_TEST_FILE {

using namespace popup_test;

class PopupBarTest : public ::testing::Test
{
protected:
    CPopupTestFrame* pFrame = NULL;

    void SetUp() override
    {
        pFrame = CreateFrame();
        ASSERT_NE(pFrame, (CPopupTestFrame*)NULL);
        // Away from where the popups open: a move of the mouse over an item
        // (Wine sends one when a window shows or hides) would hover it.
        ::SetCursorPos(1270, 1010);
    }
    void TearDown() override
    {
        if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        PumpMessages(20);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(20);
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        g_pActivePopupMenu = NULL;
    }

    CRAZPPopupMenu* Open(HMENU hMenu, CPoint pt = CPoint(120, 100))
    {
        return OpenPopup(pFrame, pt, hMenu);
    }
};

std::vector<std::string> Texts(CRAZPPopupMenuBar* pBar)
{
    std::vector<std::string> v;
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CRAZPToolbarButton* p = pBar->GetButton(i);
        v.push_back((p->m_nStyle & TBBS_SEPARATOR) ? std::string("-") : std::string((LPCTSTR)p->m_strText));
    }
    return v;
}

TEST_F(PopupBarTest, ImportKeepsNoLeadingDoubledOrTrailingSeparator)
{
    CRAZPPopupMenu* pPopup = Open(BuildTestMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();

    const std::vector<std::string> expected = {
        "&New\tCtrl+N", "&Open...", "-", "&Colors", "Rece&nt", "&Big", "C&hecked", "R&adio",
        "&Grayed", "De&fault", "A &long label that goes on and on and on", "Col&umn two",
        "Close &window" };
    EXPECT_EQ(Texts(pBar), expected);

    // States, ids and the default item.
    EXPECT_EQ(pBar->GetButton(ItemIndex(pPopup, ID_GRAYED))->m_nStyle & TBBS_DISABLED, (UINT)TBBS_DISABLED);
    EXPECT_EQ(pBar->GetButton(ItemIndex(pPopup, ID_CHECKED))->m_nStyle & TBBS_CHECKED, (UINT)TBBS_CHECKED);
    EXPECT_EQ(pBar->GetButton(ItemIndex(pPopup, ID_COLUMN2))->m_nStyle & RAZP_TBBS_BREAK, (UINT)RAZP_TBBS_BREAK);
    EXPECT_EQ(pBar->GetButton(ItemIndexByText(pPopup, _T("&Colors")))->m_nID, (UINT)-1);
    EXPECT_EQ(pBar->GetDefaultMenuId(), (UINT)ID_DEFAULT);
    pPopup->SendMessage(WM_CLOSE);
}

TEST_F(PopupBarTest, ExportGivesBackTheSameItems)
{
    HMENU hSource = BuildTestMenu();
    HMENU hCopy = BuildTestMenu();
    CRAZPPopupMenu* pPopup = Open(hSource);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);

    HMENU hExported = pPopup->GetMenuBar()->ExportToMenu();
    ASSERT_NE(hExported, (HMENU)NULL);

    // The source without its superfluous separators, item by item.
    const std::vector<int> kept = { 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 };
    ASSERT_EQ(::GetMenuItemCount(hExported), (int)kept.size());
    for (size_t k = 0; k < kept.size(); k++)
    {
        MENUITEMINFO a = {}, b = {};
        TCHAR sa[256] = {}, sb[256] = {};
        a.cbSize = b.cbSize = sizeof(MENUITEMINFO);
        a.fMask = b.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        a.dwTypeData = sa;
        a.cch = 255;
        b.dwTypeData = sb;
        b.cch = 255;
        ASSERT_TRUE(::GetMenuItemInfo(hCopy, kept[k], TRUE, &a));
        ASSERT_TRUE(::GetMenuItemInfo(hExported, (UINT)k, TRUE, &b));
        EXPECT_STREQ(sa, sb) << k;
        EXPECT_EQ(a.fType & (MFT_SEPARATOR | MFT_MENUBREAK), b.fType & (MFT_SEPARATOR | MFT_MENUBREAK)) << k;
        EXPECT_EQ(a.fState & MFS_GRAYED, b.fState & MFS_GRAYED) << k;
        EXPECT_EQ(a.hSubMenu != NULL, b.hSubMenu != NULL) << k;
        if (a.hSubMenu == NULL && !(a.fType & MFT_SEPARATOR))
        {
            EXPECT_EQ(a.wID, b.wID) << k;
        }
        if (a.hSubMenu != NULL)
        {
            EXPECT_EQ(::GetMenuItemCount(a.hSubMenu), ::GetMenuItemCount(b.hSubMenu)) << k;
        }
    }
    EXPECT_EQ(::GetMenuDefaultItem(hExported, FALSE, GMDI_USEDISABLED), (UINT)ID_DEFAULT);
    ::DestroyMenu(hExported);
    ::DestroyMenu(hCopy);
    pPopup->SendMessage(WM_CLOSE);
}

TEST_F(PopupBarTest, SizesOfEmptyMenuColumnsAndAcceleratorColumn)
{
    // An empty menu measures 50 x 20 (+2 each way for the bar's frame).
    CRAZPPopupMenu* pEmpty = new CRAZPPopupMenu;
    ASSERT_TRUE(pEmpty->Create(pFrame, 100, 100, NULL, FALSE, TRUE));
    EXPECT_EQ(pEmpty->GetMenuBar()->CalcSize(TRUE), CSize(52, 22));
    pEmpty->SendMessage(WM_CLOSE);

    // One item with and one without a shortcut text: 10 pixels more.
    HMENU hPlain = ::CreatePopupMenu();
    ::AppendMenu(hPlain, MF_STRING, ID_NEW, _T("&New"));
    HMENU hAccel = ::CreatePopupMenu();
    ::AppendMenu(hAccel, MF_STRING, ID_NEW, _T("&New\t"));
    CRAZPPopupMenu* pPlain = Open(hPlain);
    CRAZPPopupMenu* pAccel = Open(hAccel, CPoint(400, 100));
    ASSERT_TRUE(pPlain != NULL && pAccel != NULL);
    // The tab's own extent in the menu font, and 10 pixels for the column.
    CClientDC dc(pPlain->GetMenuBar());
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const int nTab = dc.GetTextExtent(_T("New\t")).cx - dc.GetTextExtent(_T("New")).cx;
    dc.SelectObject(pOld);
    EXPECT_EQ(pAccel->GetMenuBar()->CalcSize(TRUE).cx - pPlain->GetMenuBar()->CalcSize(TRUE).cx, 10 + nTab);
    pPlain->SendMessage(WM_CLOSE);
    pAccel->SendMessage(WM_CLOSE);

    // A menu break starts a second column to the right of the first.
    CRAZPPopupMenu* pPopup = Open(BuildTestMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(pBar->m_arColumns.GetSize(), 2);
    CRAZPToolbarButton* pBreak = pBar->GetButton(ItemIndex(pPopup, ID_COLUMN2));
    CRAZPToolbarButton* pFirst = pBar->GetButton(0);
    EXPECT_EQ(pBreak->m_rect.left, (int)pBar->m_arColumns[0] + 1);
    EXPECT_EQ(pBreak->m_rect.top, pFirst->m_rect.top);
    EXPECT_EQ(pFirst->m_rect.right, (int)pBar->m_arColumns[0]);
    // The last column is as wide as the widest item of the menu, here one of
    // the first column (its width is the first entry less its 1-pixel gap).
    EXPECT_EQ((int)pBar->m_arColumns[1], (int)pBar->m_arColumns[0] + ((int)pBar->m_arColumns[0] - 1) + 2);
    pPopup->SendMessage(WM_CLOSE);
}

TEST_F(PopupBarTest, MaxWidthCutsLongLabels)
{
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    pPopup->SetMaxWidth(120);
    ASSERT_TRUE(pPopup->Create(pFrame, 100, 100, BuildTestMenu(), FALSE, TRUE));
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    EXPECT_LE(pBar->CalcSize(TRUE).cx, 120);
    CRAZPToolbarMenuButton* pLong =
        DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(ItemIndex(pPopup, ID_LONG)));
    CRAZPToolbarMenuButton* pShort =
        DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(ItemIndex(pPopup, ID_OPEN)));
    ASSERT_TRUE(pLong != NULL && pShort != NULL);
    EXPECT_FALSE(pLong->m_bWholeText);
    EXPECT_TRUE(pShort->m_bWholeText);
    pPopup->SendMessage(WM_CLOSE);
}

TEST_F(PopupBarTest, PaletteLaysItemsOutInRowsAndZeroRowsCountAsOne)
{
    for (int nRows : { 2, 0, -3 })
    {
        CRAZPToolbarMenuButton button(ID_TOOL_CMD, NULL, -1, _T("Palette"));
        button.SetMenuPaletteMode(TRUE, nRows);
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        pPopup->m_pParentBtn = &button;
        HMENU hMenu = ::CreatePopupMenu();
        for (int i = 0; i < 6; i++)
            ::AppendMenu(hMenu, MF_STRING, ID_RED + i, _T("x"));
        ASSERT_TRUE(pPopup->Create(pFrame, 100, 100, hMenu, FALSE, TRUE)) << nRows;
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        EXPECT_TRUE(pBar->m_bPaletteMode);
        ASSERT_EQ(pBar->GetCount(), 6);
        int nWraps = 0;
        for (int i = 0; i < 6; i++)
            nWraps += pBar->GetButton(i)->m_bWrap ? 1 : 0;
        // Two rows: a wrap after every third item; 0 or fewer rows: one row.
        EXPECT_EQ(nWraps, nRows == 2 ? 2 : 1) << nRows;
        pPopup->m_pParentBtn = NULL;
        pPopup->DestroyWindow();
        PumpMessages(10);
    }
}

TEST_F(PopupBarTest, InvokeMenuCommandPostsOnceAndClosesTheChain)
{
    struct Case { UINT id; bool bSys; };
    const Case cases[] = { { ID_OPEN, false }, { SC_CLOSE, true } };
    for (const Case& c : cases)
    {
        pFrame->commands.clear();
        pFrame->sysCommands.clear();
        CRAZPPopupMenu* pPopup = Open(BuildTestMenu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        const HWND hwnd = pPopup->GetSafeHwnd();
        const int iIndex = ItemIndex(pPopup, c.id);
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        pBar->InvokeMenuCommand(c.id, pBar->GetButton(iIndex));
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(g_nLastMenuItemIndex, iIndex);
        PumpMessages(30);
        if (c.bSys)
        {
            EXPECT_EQ(pFrame->sysCommands, std::vector<UINT>{ c.id });
            EXPECT_TRUE(pFrame->commands.empty());
        }
        else
        {
            EXPECT_EQ(pFrame->commands, std::vector<UINT>{ c.id });
            EXPECT_TRUE(pFrame->sysCommands.empty());
        }
        EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    }
}

TEST_F(PopupBarTest, KeysWalkTheItemsAndWrap)
{
    CRAZPPopupMenu* pPopup = Open(BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    ASSERT_EQ(g_pActivePopupMenu, pPopup);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();

    Key(VK_HOME);
    EXPECT_EQ(pBar->m_iHighlighted, 0);
    Key(VK_UP);  // wraps to the last
    EXPECT_EQ(pBar->m_iHighlighted, 3);
    Key(VK_DOWN);
    EXPECT_EQ(pBar->m_iHighlighted, 0);
    Key(VK_END);
    EXPECT_EQ(pBar->m_iHighlighted, 3);
    Key(VK_TAB);
    EXPECT_EQ(pBar->m_iHighlighted, 0);

    // In list mode Up on the first item stays.
    pBar->m_bListMode = TRUE;
    Key(VK_UP);
    EXPECT_EQ(pBar->m_iHighlighted, 0);
    pBar->m_bListMode = FALSE;

    // Enter on a submenu item opens it with its first item hot.
    Key(VK_DOWN);
    ASSERT_EQ(pBar->m_iHighlighted, 1);
    Key(VK_RETURN);
    CRAZPToolbarMenuButton* pColors = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(1));
    ASSERT_NE(pColors->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenu* pSub = pColors->m_pPopupMenu;
    EXPECT_EQ(g_pActivePopupMenu, pSub);
    EXPECT_EQ(pSub->GetMenuBar()->m_iHighlighted, 0);
    EXPECT_EQ(pSub->GetParentPopupMenu(), pPopup);

    // Escape closes only the submenu and re-activates its parent.
    const HWND hwndSub = pSub->GetSafeHwnd();
    Key(VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    EXPECT_EQ(g_pActivePopupMenu, pPopup);
    EXPECT_EQ(pColors->m_pPopupMenu, (CRAZPPopupMenu*)NULL);

    // The mnemonic of a disabled item closes the menu without a command.
    const HWND hwnd = pPopup->GetSafeHwnd();
    Key('G');
    PumpMessages(20);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(pFrame->commands.empty());
}

TEST_F(PopupBarTest, MnemonicsOpenSubmenusAndRunCommands)
{
    CRAZPPopupMenu* pPopup = Open(BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    const HWND hwnd = pPopup->GetSafeHwnd();
    Key('C');
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 2) << "after C";
    CRAZPPopupMenu* pSub = g_pActivePopupMenu;
    ASSERT_NE(pSub, pPopup);
    ASSERT_NE(pSub, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pSub->GetMenuBar()->m_iHighlighted, 0);
    const HWND hwndSub = pSub->GetSafeHwnd();
    Key('D');
    PumpMessages(30);
    {
        std::string strHooks;
        for (const HookCall& h : pFrame->hooks)
            strHooks += h.name + (h.pPopup == pPopup ? "(outer) " : h.pPopup == pSub ? "(sub) " : "(?) ");
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0) << "after D " << strHooks << ::IsWindow(hwndSub);
    }
    EXPECT_FALSE(::IsWindow(hwnd));  // the whole chain goes
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ ID_DARK });
}

TEST_F(PopupBarTest, NavigationKeysInMenusWithoutSelectableItems)
{
    // Empty, only separators, only hidden items: the keys do nothing and
    // the search ends.
    for (int nKind = 0; nKind < 3; nKind++)
    {
        HMENU hMenu = NULL;
        if (nKind == 1)
        {
            hMenu = ::CreatePopupMenu();
            ::AppendMenu(hMenu, MF_STRING, ID_NEW, _T("a"));
            ::AppendMenu(hMenu, MF_STRING, ID_OPEN, _T("b"));
        }
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        ASSERT_TRUE(pPopup->Create(pFrame, 100, 100, hMenu, FALSE, TRUE));
        PumpMessages(10);
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        if (nKind == 1)
        {
            // Items without a place: hidden.
            for (int i = 0; i < pBar->GetCount(); i++)
                pBar->GetButton(i)->SetVisible(FALSE);
            pBar->AdjustLocations();
        }
        if (nKind == 2)
        {
            // Only separators (the bar refuses to start with one: put them in).
            for (int i = 0; i < 3; i++)
            {
                CRAZPToolbarButton* pSeparator = new CRAZPToolbarButton;
                pSeparator->m_nStyle = TBBS_SEPARATOR;
                pBar->m_Buttons.AddTail(pSeparator);
            }
            pBar->AdjustLocations();
        }
        for (UINT vk : { VK_UP, VK_DOWN, VK_HOME, VK_END, VK_TAB })
        {
            EXPECT_TRUE(pBar->OnKey(vk)) << nKind << " " << vk;
            EXPECT_EQ(pBar->m_iHighlighted, -1) << nKind << " " << vk;
        }
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(10);
    }
}

TEST_F(PopupBarTest, AccessibilityMessages)
{
    CRAZPPopupMenu* pPopup = Open(BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    const int nCount = pPopup->GetMenuItemCount();
    ASSERT_EQ(nCount, 4);

    const CPoint pt = ItemPoint(pPopup, 2);
    EXPECT_EQ(pPopup->SendMessage(RAZM_ACCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), 2);
    const CRect rect = WindowRect(pFrame);
    EXPECT_EQ(pPopup->SendMessage(RAZM_ACCHITTEST, 0, MAKELPARAM(rect.right - 5, rect.bottom - 5)), -1);

    EXPECT_EQ((UINT)pPopup->SendMessage(RAZM_ACCGETSTATE, 3), pPopup->GetMenuItem(3)->m_nStyle);
    EXPECT_EQ(pPopup->SendMessage(RAZM_ACCGETSTATE, nCount), -1);
    EXPECT_EQ(pPopup->SendMessage(RAZM_ACCGETSTATE, (WPARAM)-1), -1);

    ASSERT_TRUE(pPopup->BuildMenuHandle());
    HMENU hMenu = pPopup->m_pMenuHandle->GetSafeHmenu();
    ASSERT_EQ(::GetMenuItemCount(hMenu), 4);
    EXPECT_EQ(::GetMenuItemID(hMenu, 0), (UINT)ID_NEW);
    EXPECT_NE(::GetSubMenu(hMenu, 1), (HMENU)NULL);
    EXPECT_TRUE(::GetMenuState(hMenu, 3, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(pPopup->DestroyMenuHandle());
    EXPECT_FALSE(pPopup->DestroyMenuHandle());
    pPopup->SendMessage(WM_CLOSE);
}

struct WinEvent
{
    DWORD event;
    HWND hwnd;
    LONG idObject;
    LONG idChild;
};
std::vector<WinEvent> g_winEvents;

void WINAPI RecordWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    g_winEvents.push_back({event, hwnd, idObject, idChild});
}

TEST_F(PopupBarTest, TheItemTheMouseRestsOnIsAnnouncedOnce)
{
    CRAZPPopupMenu* pPopup = Open(BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    // the popup skips the first move after it opened
    MoveTo(ItemPoint(pPopup, 2) + CPoint(0, 40), 30);

    g_winEvents.clear();
    g_razpGlobalData.pfnNotifyWinEvent = RecordWinEvent;
    // passing over New on the way to Open announces only Open, once it rested
    MoveTo(ItemPoint(pPopup, 0), 100);
    MoveTo(ItemPoint(pPopup, 2), 100);
    MoveTo(ItemPoint(pPopup, 2) + CPoint(3, 0), 100);
    EXPECT_TRUE(g_winEvents.empty());
    orvisk_test::PumpUntil([] { return !g_winEvents.empty(); }, 3000);
    PumpMessages(700);
    // the grayed item cannot be highlighted but is announced too
    MoveTo(ItemPoint(pPopup, 3), 700);
    g_razpGlobalData.pfnNotifyWinEvent = NULL;

    ASSERT_EQ(g_winEvents.size(), 2u);
    EXPECT_EQ(g_winEvents[0].event, (DWORD)EVENT_OBJECT_FOCUS);
    EXPECT_EQ(g_winEvents[0].hwnd, pPopup->GetSafeHwnd());
    EXPECT_EQ(g_winEvents[0].idObject, (LONG)OBJID_CLIENT);
    // child ids count from 1: 0 is the menu itself
    EXPECT_EQ(g_winEvents[0].idChild, 3);
    EXPECT_EQ(g_winEvents[1].idChild, 4);
    pPopup->SendMessage(WM_CLOSE);
}

// A list popup: the chosen item goes to OnChooseItem (kept beyond the
// popup, which goes with the choice).
std::vector<UINT> g_chosen;
class CListPopup : public CRAZPPopupMenu
{
public:
    CListPopup() { m_bShowScrollBar = TRUE; }
    void OnChooseItem(UINT uiID) override { g_chosen.push_back(uiID); }
};

// A frame of no toolkit class that records the commands it receives; the
// test commands have handlers.
class CPlainFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID >= (UINT)ID_NEW && nID < (UINT)ID_BIG_FIRST && nID != (UINT)ID_GRAYED && nCode == CN_COMMAND &&
            pHandlerInfo != NULL)
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// A menu of n commands ID_BIG_FIRST...
HMENU NumberedMenu(int n)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < n; i++) {
        CString str;
        str.Format(_T("Item %d"), i);
        ::AppendMenu(hMenu, MF_STRING, ID_BIG_FIRST + i, str);
    }
    return hMenu;
}

TEST_F(PopupBarTest, ListModeScrollsWithItsScrollBarAndHandsTheChoiceToThePopup)
{
    CListPopup* pPopup = new CListPopup;
    pPopup->m_nMaxHeight = 200;
    ASSERT_TRUE(pPopup->Create(pFrame, 150, 100, NumberedMenu(50), FALSE, TRUE));
    PumpMessages(30);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_TRUE(pBar->m_bListMode);
    ASSERT_TRUE(pPopup->IsScrollable());
    CScrollBar& sb = pPopup->m_wndScrollBarVert;
    ASSERT_TRUE(::IsWindow(sb.GetSafeHwnd()));
    EXPECT_TRUE(sb.IsWindowEnabled());

    // The range covers the rows that do not fit, in rows; the page is one row.
    const int nRow = pBar->GetRowHeight();
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(sb.GetScrollInfo(&si));
    const int nVisibleRows = pBar->m_nPageRows;
    EXPECT_GE(nVisibleRows, 5);
    EXPECT_LE(nVisibleRows, 200 / nRow);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nPage, 1u);
    EXPECT_GE(si.nMax, 50 - nVisibleRows);
    EXPECT_LE(si.nMax, 50 - nVisibleRows + 2);

    // Up on the first item stays there; Page Down moves a page of rows and
    // the first visible row and the thumb follow.
    Key(VK_HOME);
    EXPECT_EQ(pBar->m_iHighlighted, 0);
    Key(VK_UP);
    EXPECT_EQ(pBar->m_iHighlighted, 0);
    Key(VK_NEXT);
    EXPECT_EQ(pBar->m_iHighlighted, nVisibleRows);
    Key(VK_NEXT);
    EXPECT_EQ(pBar->m_iHighlighted, 2 * nVisibleRows);
    EXPECT_GT(pBar->m_iOffset, 0);
    EXPECT_EQ(sb.GetScrollPos(), pBar->m_iOffset);
    CRect rectItem = pBar->GetButton(pBar->m_iHighlighted)->m_rect;
    EXPECT_GE(rectItem.top, 0);
    EXPECT_LE(rectItem.bottom, rectBar.bottom + 1);
    Key(VK_PRIOR);
    EXPECT_EQ(pBar->m_iHighlighted, nVisibleRows);

    // The scroll bar itself scrolls by lines and pages, within its range.
    pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), (LPARAM)sb.GetSafeHwnd());
    EXPECT_EQ(pBar->m_iOffset, 0);
    pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)sb.GetSafeHwnd());
    EXPECT_EQ(pBar->m_iOffset, 1);
    pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)sb.GetSafeHwnd());
    EXPECT_EQ(pBar->m_iOffset, 1 + nVisibleRows);
    pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), (LPARAM)sb.GetSafeHwnd());
    EXPECT_EQ(pBar->m_iOffset, si.nMax);
    pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)sb.GetSafeHwnd());
    EXPECT_EQ(pBar->m_iOffset, si.nMax);

    // Enter hands the item to the popup; nothing is posted.
    g_chosen.clear();
    Key(VK_RETURN);
    PumpMessages(30);
    EXPECT_EQ(g_chosen, std::vector<UINT>({(UINT)ID_BIG_FIRST + nVisibleRows}));
    EXPECT_TRUE(pFrame->commands.empty());
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);

    // A list that fits has no scroll bar.
    CListPopup* pShort = new CListPopup;
    pShort->m_nMaxHeight = 400;
    ASSERT_TRUE(pShort->Create(pFrame, 150, 100, NumberedMenu(3), FALSE, TRUE));
    PumpMessages(30);
    EXPECT_FALSE(pShort->IsScrollable());
    EXPECT_EQ(pShort->m_wndScrollBarVert.GetSafeHwnd(), (HWND)NULL);
    pShort->SendMessage(WM_CLOSE);
}

TEST_F(PopupBarTest, ATrackedPopupIsTheActiveOneUntilItGoesAndPostsNoCommand)
{
    // The owner is no toolkit frame: nothing else records the active popup.
    CPlainFrame* pOwner = new CPlainFrame;
    ASSERT_TRUE(pOwner->Create(NULL, _T("Plain"), WS_POPUP | WS_VISIBLE, CRect(80, 80, 400, 300)));
    g_pActivePopupMenu = NULL;
    CRAZPPopupMenu* pPlain = OpenPopup(pOwner, CPoint(120, 100), BuildSmallMenu());
    ASSERT_NE(pPlain, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    pPlain->SendMessage(WM_CLOSE);
    PumpMessages(20);

    CRAZPPopupMenu* pTracked = new CRAZPPopupMenu;
    pTracked->SetTrackMode(TRUE);
    ASSERT_TRUE(pTracked->Create(pOwner, 120, 100, BuildSmallMenu(), FALSE, TRUE));
    PumpMessages(20);
    EXPECT_EQ(g_pActivePopupMenu, pTracked);
    EXPECT_TRUE(pTracked->GetMenuBar()->m_bTrackMode);
    EXPECT_EQ(pTracked->GetMenuBar()->GetCommandTarget(), (CWnd*)NULL);
    // Its submenu is tracked too and becomes the active one.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    CRAZPPopupMenu* pSub = g_pActivePopupMenu;
    ASSERT_TRUE(pSub != NULL && pSub != pTracked);
    EXPECT_TRUE(pSub->m_bTrackMode);
    // A choice posts nothing and ends the chain; the active popup is forgotten.
    Key(VK_RETURN);
    PumpMessages(30);
    EXPECT_TRUE(pOwner->commands.empty());
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    pOwner->DestroyWindow();
}

TEST_F(PopupBarTest, TearOffIdsSurviveImportAndExport)
{
    CRAZPTearOffManager manager;
    ASSERT_TRUE(manager.Build(40000, 40009));
    g_pTearOffManager = &manager;

    HMENU hMenu = BuildSmallMenu();
    // Mark the submenu as a tear-off one and give it an id.
    TCHAR sz[64] = {};
    ::GetMenuString(hMenu, 1, sz, 63, MF_BYPOSITION);
    CString strText = sz;
    EncodeTearOffId(40003, strText);
    MENUITEMINFO mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_STRING;
    mii.dwTypeData = strText.GetBuffer(0);
    ::SetMenuItemInfo(hMenu, 1, TRUE, &mii);
    strText.ReleaseBuffer();

    CRAZPPopupMenu* pPopup = Open(hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPToolbarMenuButton* pSubItem = pPopup->GetMenuItem(1);
    EXPECT_EQ(pSubItem->m_uiTearOffBarID, 40003u);
    EXPECT_EQ(pSubItem->m_strText, _T("&Colors"));
    EXPECT_GE(manager.GetUseCount(40003), 1);

    HMENU hExported = pPopup->GetMenuBar()->ExportToMenu();
    TCHAR szOut[64] = {};
    ::GetMenuString(hExported, 1, szOut, 63, MF_BYPOSITION);
    CString strOut = szOut;
    EXPECT_EQ(DecodeTearOffId(strOut), 40003u);
    EXPECT_EQ(strOut, _T("&Colors"));
    EXPECT_TRUE(::GetMenuState(hExported, 1, MF_BYPOSITION) & MF_MENUBARBREAK);

    // Through a menu button's own conversion as well.
    CRAZPToolbarMenuButton button(0, hExported, -1, _T("Top"));
    HMENU hAgain = button.CreateMenu();
    ::GetMenuString(hAgain, 1, szOut, 63, MF_BYPOSITION);
    strOut = szOut;
    EXPECT_EQ(DecodeTearOffId(strOut), 40003u);
    ::DestroyMenu(hAgain);
    ::DestroyMenu(hExported);

    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(10);
    g_pTearOffManager = NULL;
}

}  // namespace
