// The tab window under the real mouse: clicks, reordering by drag with its
// single move notification, right-click activation, hot-tracking, the shared
// scroll bar over a list view, and the resize grip.
#include "tab_test_common.h"

#include <commctrl.h>

#include "RAZPContextMenuManager.h"
#include "ole_text_data.h"

namespace ORVISK_TEST_FILE {

using namespace tabs_test;

// Clicks where the press starts a modal tracking loop of the system (a
// scroll bar's arrow): the release comes from another thread meanwhile.
void ClickIntoModalLoop(CPoint ptScreen)
{
    MoveCursor(ptScreen);
    orvisk_test::ReleasedDuringModalLoop([] { SendMouse(MOUSEEVENTF_LEFTDOWN); }, 150);
    Pump(50);
}

class TabMouse : public TabFixture
{
};

// A tab's window that a close request takes out of its tab window and
// destroys, as a document window closing does.
class CClosingTabChild : public CSolidChild
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            CRAZPTabWnd* pTabs = DYNAMIC_DOWNCAST(CRAZPTabWnd, GetParent());
            if (pTabs != NULL)
                pTabs->RemoveTab(pTabs->GetTabFromHwnd(m_hWnd));
            DestroyWindow();
            return 0;
        }
        return CSolidChild::WindowProc(message, wParam, lParam);
    }
};

// A double click on a button of the strip is two clicks, each acting once
// (the button's double-click notice between them does nothing): the close
// button closes two tabs, one per click, as two quick clicks do, and never
// three; a scroll arrow (without repeat, in the notebook style) scrolls by
// two tabs.
TEST_F(TabMouse, ADoubleClickOnAButtonOfTheStripActsOncePerClick)
{
    struct Case
    {
        const char* pszName;
        int nStyle;
        bool bClose;
    };
    const Case cases[] = {
        {"close button", CRAZPTabWnd::TABSTYLE_3D_SCROLLED, true},
        {"scroll arrow", CRAZPTabWnd::TABSTYLE_NOTEBOOK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        MakeTabs(c.nStyle, 0, CRect(0, 0, 320, 150), 1, TRUE);
        for (int i = 0; i < 12; i++) {
            CClosingTabChild* pChild = new CClosingTabChild;
            ASSERT_TRUE(pChild->CreateChild(&tabs, 100 + i, ChildColor(i)));
            children.push_back(pChild);
            tabs.AddTab(pChild, CString("Tab ") + CString(std::to_string(i).c_str()));
        }
        ASSERT_TRUE(tabs.SetActiveTab(0));
        Pump(30);
        CRAZTabButton& button = c.bClose ? tabs.GetCloseButton() : tabs.GetScrollRightButton();
        ASSERT_EQ(0, button.GetAutorepeatDelay());
        ASSERT_TRUE(button.IsWindowVisible() && button.IsWindowEnabled());
        ASSERT_EQ(0, tabs.GetFirstVisibleTabNum());
        CRect rectButton;
        button.GetWindowRect(rectButton);
        DoubleClick(rectButton.CenterPoint());
        if (c.bClose) {
            EXPECT_EQ(10, tabs.GetTabsNum());
            EXPECT_FALSE(::IsWindow(children[0]->GetSafeHwnd()));
            EXPECT_FALSE(::IsWindow(children[1]->GetSafeHwnd()));
            EXPECT_TRUE(::IsWindow(children[2]->GetSafeHwnd()));
        } else {
            EXPECT_EQ(12, tabs.GetTabsNum());
            EXPECT_EQ(2, tabs.GetFirstVisibleTabNum());
        }
        MoveCursor(CPoint(rectButton.left - 60, rectButton.bottom + 40));
        Pump(::GetDoubleClickTime() + 50);
        TearDown();
    }
}

TEST_F(TabMouse, AClickActivatesAndNotifiesOnce)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    host.records.clear();
    Click(TabCenterOnScreen(2));
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_TRUE(children[2]->IsWindowVisible());
    EXPECT_FALSE(children[0]->IsWindowVisible());
    ASSERT_EQ(1, host.Count(RAZM_ON_CHANGING_ACTIVE_TAB));
    ASSERT_EQ(1, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
    EXPECT_EQ(2, (int)host.Of(RAZM_ONCHANGE_ACTIVE_TAB)[0].wParam);
    EXPECT_EQ(0, host.Count(RAZM_ON_MOVE_TAB));
    EXPECT_TRUE(::GetCapture() == NULL);

    // A click on the active tab changes nothing.
    host.records.clear();
    Click(TabCenterOnScreen(2));
    EXPECT_EQ(0, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
}

TEST_F(TabMouse, DraggingTheActiveTabOverItsNeighbourSwapsThemAndReportsTheMoveOnce)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 0, CRect(0, 0, 500, 150));
    AddChild("Short");
    AddChild("A much longer label");
    AddChild("Mid label");
    Pump(20);
    host.records.clear();

    // Press on the narrow active tab and move right in small steps, as a
    // user does, until it has taken its neighbour's place.
    CPoint ptStart = TabCenterOnScreen(0);
    MoveCursor(ptStart);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    CPoint ptCursor = ptStart;
    for (int i = 0; i < 40 && tabs.GetTabWnd(0) == children[0]; i++) {
        ::GetCursorPos(&ptCursor);
        MoveCursor(CPoint(ptCursor.x + 4, ptCursor.y));
    }

    // Swapped at once, while the button is still down.
    EXPECT_EQ(children[0], tabs.GetTabWnd(1));
    EXPECT_EQ(children[1], tabs.GetTabWnd(0));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(children[0], tabs.GetActiveWnd());
    ::GetCursorPos(&ptCursor);
    tabs.ScreenToClient(&ptCursor);
    EXPECT_EQ(1, tabs.GetTabFromPoint(ptCursor));  // still over the dragged tab
    EXPECT_EQ(0, host.Count(RAZM_ON_MOVE_TAB));

    // On to the last position, then release.
    CRect r2 = tabs.TabRect(2);
    CPoint ptLast(r2.right - 3, r2.CenterPoint().y);
    tabs.ClientToScreen(&ptLast);
    for (int i = 0; i < 60 && tabs.GetTabWnd(2) != children[0]; i++) {
        CPoint ptNow;
        ::GetCursorPos(&ptNow);
        MoveCursor(CPoint(std::min<int>(ptNow.x + 4, ptLast.x), ptNow.y));
    }
    SendMouse(MOUSEEVENTF_LEFTUP);

    EXPECT_EQ(children[0], tabs.GetTabWnd(2));
    EXPECT_EQ(2, tabs.GetActiveTab());
    ASSERT_EQ(1, host.Count(RAZM_ON_MOVE_TAB));
    EXPECT_EQ(0, (int)host.Of(RAZM_ON_MOVE_TAB)[0].wParam);
    EXPECT_EQ(2, (int)host.Of(RAZM_ON_MOVE_TAB)[0].lParam);
    EXPECT_FALSE(tabs.IsTracking());
    EXPECT_TRUE(::GetCapture() == NULL);

    // A later plain click reports no move.
    host.records.clear();
    Click(TabCenterOnScreen(0));
    EXPECT_EQ(0, host.Count(RAZM_ON_MOVE_TAB));
}

// A tab dragged at a user's speed (the press, one move across several tabs
// and the release, queued together) lands where the same drag in small
// steps puts it: the tabs it passed keep their order.
TEST_F(TabMouse, AQuickDragAcrossSeveralTabsMovesTheTabThereAndKeepsTheOthersInOrder)
{
    const struct
    {
        int nFrom;
        int nTo;
        std::vector<int> order;  // children by position afterwards
    } cases[] = {{0, 3, {1, 2, 3, 0}}, {3, 0, {3, 0, 1, 2}}, {1, 3, {0, 2, 3, 1}}, {2, 1, {0, 2, 1, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nFrom) + " to " + std::to_string(c.nTo));
        MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 4, CRect(0, 0, 500, 150));
        ASSERT_TRUE(tabs.SetActiveTab(c.nFrom));
        Pump(20);
        host.records.clear();

        orvisk_test::QuickDrag(TabCenterOnScreen(c.nFrom), TabCenterOnScreen(c.nTo));
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return host.Count(RAZM_ON_MOVE_TAB) > 0; }, 5000,
                                           [] { Pump(5); }));
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(children[c.order[j]], tabs.GetTabWnd(j)) << "position " << j;
        EXPECT_EQ(c.nTo, tabs.GetActiveTab());
        EXPECT_EQ(children[c.nFrom], tabs.GetActiveWnd());
        ASSERT_EQ(1, host.Count(RAZM_ON_MOVE_TAB));
        EXPECT_EQ(c.nFrom, (int)host.Of(RAZM_ON_MOVE_TAB)[0].wParam);
        EXPECT_EQ(c.nTo, (int)host.Of(RAZM_ON_MOVE_TAB)[0].lParam);
        EXPECT_FALSE(tabs.IsTracking());
        EXPECT_TRUE(::GetCapture() == NULL);
        TearDown();
    }
}

TEST_F(TabMouse, ReorderingCanBeSwitchedOff)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    tabs.m_bAllowReorder = FALSE;
    Drag(TabCenterOnScreen(0), TabCenterOnScreen(1), 8);
    EXPECT_EQ(children[0], tabs.GetTabWnd(0));
    EXPECT_EQ(0, host.Count(RAZM_ON_MOVE_TAB));
}

TEST_F(TabMouse, RightClickActivatesOnlyWhenEnabled)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    Click(TabCenterOnScreen(1), TRUE);
    EXPECT_EQ(0, tabs.GetActiveTab());
    tabs.m_bRightClickActivates = TRUE;
    host.records.clear();
    Click(TabCenterOnScreen(2), TRUE);  // elsewhere: not a double-click
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_EQ(1, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
}

TEST_F(TabMouse, HotTrackingFollowsTheCursor)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    tabs.m_bHotTrackTabs = TRUE;
    MoveCursor(TabCenterOnScreen(1));
    EXPECT_EQ(1, tabs.GetHighlightedTab());
    MoveCursor(TabCenterOnScreen(2));
    EXPECT_EQ(2, tabs.GetHighlightedTab());
    CRect rectWnd;
    host.GetWindowRect(rectWnd);
    MoveCursor(CPoint(rectWnd.right + 40, rectWnd.bottom + 40));
    EXPECT_EQ(-1, tabs.GetHighlightedTab());
    EXPECT_TRUE(::GetCapture() == NULL);
}

TEST_F(TabMouse, TheSharedScrollBarScrollsAListViewAndFollowsItsRange)
{
    PrepareHost(CRect(0, 0, 500, 240));
    ASSERT_TRUE(tabs.Create(CRAZPTabWnd::TABSTYLE_FLAT_SHARED_SCROLL, CRect(10, 10, 510, 250), &host, 1,
                            CRAZPBaseTabWnd::LOCATION_BOTTOM));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &tabs, 100));
    for (int i = 0; i < 6; i++)
        list.InsertColumn(i, _T("Column"), LVCFMT_LEFT, 300);
    list.InsertItem(0, _T("Row"));
    tabs.AddTab(&list, _T("List"));
    AddChild("Plain");
    tabs.SetActiveTab(0);
    Pump(50);

    CScrollBar& bar = tabs.GetSharedScrollBar();
    ASSERT_TRUE(bar.GetSafeHwnd() != NULL);
    CRect rectBar;
    bar.GetWindowRect(rectBar);
    ASSERT_FALSE(rectBar.IsRectEmpty());
    SCROLLINFO siBar = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    SCROLLINFO siList = siBar;
    ASSERT_TRUE(bar.GetScrollInfo(&siBar));
    ASSERT_TRUE(::GetScrollInfo(list.m_hWnd, SB_HORZ, &siList));
    EXPECT_EQ(siList.nMax, siBar.nMax);
    EXPECT_EQ(siList.nPage, siBar.nPage);
    EXPECT_FALSE(list.GetStyle() & WS_HSCROLL);

    // The bar's right arrow scrolls the list.
    host.records.clear();
    ClickIntoModalLoop(CPoint(rectBar.right - 4, rectBar.CenterPoint().y));
    ASSERT_TRUE(::GetScrollInfo(list.m_hWnd, SB_HORZ, &siList));
    EXPECT_GT(siList.nPos, 0);
    EXPECT_EQ(siList.nPos, bar.GetScrollPos());
    EXPECT_GE(host.Count(RAZM_ON_HSCROLL), 1);

    // A narrower content disables the shared bar.
    for (int i = 0; i < 6; i++)
        list.SetColumnWidth(i, 10);
    tabs.SendMessage(WM_SIZE, 0, MAKELPARAM(500, 240));
    Pump(20);
    EXPECT_FALSE(::IsWindowEnabled(bar.m_hWnd) && bar.GetScrollLimit() > 0);
    tabs.DestroyWindow();
}

TEST_F(TabMouse, TheResizeGripReportsItsBoundsQueryAndTheNewRectangle)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 2, CRect(0, 0, 300, 150));
    tabs.SetResizeMode(CRAZPTabWnd::RESIZE_RIGHT);
    CRect grip = tabs.GetResizeGripRect();
    ASSERT_EQ(5, grip.Width());
    CRect rectWnd;
    tabs.GetWindowRect(rectWnd);
    host.dragBounds = CRect(rectWnd.left + 50, rectWnd.top, rectWnd.right + 60, rectWnd.bottom);

    tabs.ClientToScreen(grip);
    CPoint ptStart = grip.CenterPoint();
    Drag(ptStart, CPoint(ptStart.x + 40, ptStart.y), 8);
    ASSERT_EQ(1, host.Count(RAZM_GETDRAGBOUNDS));
    EXPECT_EQ((WPARAM)&tabs, host.Of(RAZM_GETDRAGBOUNDS)[0].wParam);
    ASSERT_EQ(1, host.Count(RAZM_ON_DRAGCOMPLETE));
    CRect rectNew = host.Of(RAZM_ON_DRAGCOMPLETE)[0].rect;
    EXPECT_NEAR(rectWnd.right + 40, rectNew.right, 1);
    EXPECT_EQ(rectWnd.left, rectNew.left);
    EXPECT_EQ(rectWnd.top, rectNew.top);
    EXPECT_EQ(rectWnd.bottom, rectNew.bottom);
    EXPECT_TRUE(::GetCapture() == NULL);

    // Past the bounds the new edge stops at them. Each press on the same
    // point waits out the double-click time, or it would be a double click.
    host.records.clear();
    Pump(::GetDoubleClickTime() + 100);
    Drag(ptStart, CPoint(ptStart.x + 200, ptStart.y), 8);
    ASSERT_EQ(1, host.Count(RAZM_ON_DRAGCOMPLETE));
    EXPECT_EQ(host.dragBounds.right, host.Of(RAZM_ON_DRAGCOMPLETE)[0].rect.right);

    // A parent that gives no bounds refuses the drag.
    host.records.clear();
    host.dragBounds.SetRectEmpty();
    Pump(::GetDoubleClickTime() + 100);
    Drag(ptStart, CPoint(ptStart.x + 20, ptStart.y), 4);
    EXPECT_EQ(1, host.Count(RAZM_GETDRAGBOUNDS));
    EXPECT_EQ(0, host.Count(RAZM_ON_DRAGCOMPLETE));
}

// A context-menu manager that records the menu it is given (item texts and
// commands in order, and the command icons known while it is open) and
// answers the command of the item with a given text.
class CRecordingMenuManager : public CRAZPContextMenuManager
{
public:
    CRecordingMenuManager() : m_pSaved(g_pContextMenuManager) { g_pContextMenuManager = this; }
    ~CRecordingMenuManager() override { g_pContextMenuManager = m_pSaved; }

    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL) override
    {
        nTracked++;
        pt = CPoint(x, y);
        pOwner = pWndOwner;
        UINT nAnswer = 0;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); i++) {
            char sz[128] = {};
            ::GetMenuStringA(hMenu, i, sz, sizeof(sz), MF_BYPOSITION);
            const UINT nID = ::GetMenuItemID(hMenu, i);
            texts.push_back(sz);
            ids.push_back(nID);
            icons.push_back(CRAZPTabWnd::LookupCommandIcon(nID));
            if (strChoose == sz)
                nAnswer = nID;
        }
        // The strip's button is drawn pressed while the menu is open.
        CRAZPTabWnd* pTabs = DYNAMIC_DOWNCAST(CRAZPTabWnd, pWndOwner);
        bButtonPressed = pTabs != NULL &&
                         (pTabs->GetScrollRightButton().SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
        return nAnswer;
    }

    std::string strChoose;
    int nTracked = 0;
    CPoint pt;
    CWnd* pOwner = NULL;
    BOOL bButtonPressed = FALSE;
    std::vector<std::string> texts;
    std::vector<UINT> ids;
    std::vector<HICON> icons;

private:
    CRAZPContextMenuManager* m_pSaved;
};

TEST_F(TabMouse, TheTabListButtonListsTheVisibleTabsSortedAndActivatesTheChosenOne)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D_SCROLLED, 0, CRect(0, 0, 300, 150));
    const char* labels[] = {"delta", "Alpha", "charlie & co", "Bravo&&X", "echo", "Foxtrot",
                            "golf", "Hotel", "india", "Juliet", "kilo", "Lima"};
    for (const char* psz : labels)
        AddChild(CString(psz));
    tabs.ShowTab(4, FALSE);  // "echo": hidden tabs are not listed
    HICON hIcon = ::LoadIcon(NULL, IDI_WARNING);
    children[11]->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
    tabs.EnableTabDocumentsMenu(TRUE);
    Pump(20);
    ASSERT_TRUE(tabs.TabRect(11).IsRectEmpty());  // "Lima" does not fit the strip
    orvisk_test::SaveWindowPng(tabs.GetSafeHwnd(), "tab_list_mode");

    CRecordingMenuManager manager;
    manager.strChoose = "Lima";
    host.records.clear();
    CRect rectButton;
    tabs.GetScrollRightButton().GetWindowRect(rectButton);
    ASSERT_FALSE(rectButton.IsRectEmpty());
    // The list button takes the place of the two scroll buttons, inside the strip.
    CRect rectTabs;
    tabs.GetWindowRect(rectTabs);
    EXPECT_GE(rectButton.left, rectTabs.left);
    EXPECT_LE(rectButton.right, rectTabs.right);
    Click(rectButton.CenterPoint());

    ASSERT_EQ(1, manager.nTracked);
    EXPECT_EQ(CPoint(rectButton.left, rectButton.bottom), manager.pt);
    EXPECT_EQ(&tabs, manager.pOwner);
    EXPECT_TRUE(manager.bButtonPressed);
    const std::vector<std::string> expected = {"Alpha", "Bravo&&X", "charlie && co", "delta", "Foxtrot",
                                               "golf", "Hotel", "india", "Juliet", "kilo", "Lima"};
    EXPECT_EQ(expected, manager.texts);
    ASSERT_EQ(expected.size(), manager.ids.size());
    EXPECT_EQ((UINT)-101, manager.ids[0]);   // tab 1, "Alpha"
    EXPECT_EQ((UINT)-102, manager.ids[2]);   // tab 2
    EXPECT_EQ((UINT)-111, manager.ids[10]);  // tab 11, "Lima"
    EXPECT_EQ(hIcon, manager.icons[10]);     // its window's small icon
    EXPECT_EQ((HICON)NULL, manager.icons[0]);
    EXPECT_EQ((HICON)NULL, CRAZPTabWnd::LookupCommandIcon((UINT)-111));  // emptied afterwards

    // The chosen tab is active and, in tab-list mode, moved to the front.
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_EQ(children[11], tabs.GetActiveWnd());
    EXPECT_TRUE(children[11]->IsWindowVisible());
    EXPECT_FALSE(tabs.TabRect(0).IsRectEmpty());
    ASSERT_GE(host.Count(RAZM_ONCHANGE_ACTIVE_TAB), 1);
    EXPECT_EQ(0, (int)host.Of(RAZM_ONCHANGE_ACTIVE_TAB).back().wParam);
    EXPECT_EQ(0, tabs.GetScrollRightButton().SendMessage(BM_GETSTATE) & BST_PUSHED);

    // Dismissing the menu changes nothing. (The second click comes after the
    // double-click time: it is a click of its own.)
    manager.strChoose.clear();
    host.records.clear();
    Pump(::GetDoubleClickTime() + 100);
    Click(rectButton.CenterPoint());
    EXPECT_EQ(2, manager.nTracked);
    EXPECT_EQ(children[11], tabs.GetActiveWnd());
    EXPECT_EQ(0, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
}

TEST_F(TabMouse, EscapeOrCancelModeDuringAResizeSendsNothing)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 2, CRect(0, 0, 300, 150));
    tabs.SetResizeMode(CRAZPTabWnd::RESIZE_BOTTOM);
    CRect rectWnd;
    tabs.GetWindowRect(rectWnd);
    host.dragBounds = CRect(rectWnd.left, rectWnd.top, rectWnd.right, rectWnd.bottom + 100);
    CRect grip = tabs.GetResizeGripRect();
    tabs.ClientToScreen(grip);
    CPoint ptStart = grip.CenterPoint();
    Drag(ptStart, CPoint(ptStart.x, ptStart.y + 30), 6, FALSE);
    tabs.SendMessage(WM_CANCELMODE);
    SendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(0, host.Count(RAZM_ON_DRAGCOMPLETE));
    EXPECT_TRUE(::GetCapture() == NULL);
}

// A popup that starts an OLE drag of plain text when pressed and keeps the
// drop effect the drag ended with.
class CTextDragSource : public CWnd
{
public:
    DROPEFFECT result = 0xDEAD;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN) {
            COleDataSource source;
            orvisk_test::CacheText(source, "notes.txt");
            result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TabMouse, DraggingTextOverAnInactiveTabActivatesItAndTheDropIsRefused)
{
    if (!AfxOleIsInitializedOnThread()) {
        ASSERT_TRUE(AfxOleInit());
    }
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    CTextDragSource source;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    ASSERT_TRUE(source.CreateEx(0, cls, _T("source"), WS_POPUP | WS_VISIBLE | WS_BORDER, 40, 300, 160, 100, NULL,
                                NULL));
    Pump(30);
    CRect rectSource;
    source.GetWindowRect(rectSource);
    host.records.clear();

    orvisk_test::DragOptions options;
    options.nSteps = 10;
    options.dwHoldMs = 300;
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::Drag(rectSource.CenterPoint(), TabCenterOnScreen(2), options, ::Sleep); },
        [] { Pump(0); });
    Pump(50);

    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_TRUE(children[2]->IsWindowVisible());
    EXPECT_FALSE(children[0]->IsWindowVisible());
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, source.result);
    source.DestroyWindow();
}

}  // namespace
