// Layout and scrolling of the tab window: shrinking tabs, tooltips of cut
// labels, the hidden single tab, scroll limits, tab-list mode, the flat
// strip in a window too low for it, and the hit test of overlapping tabs.
#include <commctrl.h>

#include "tab_test_common.h"

namespace ORVISK_TEST_FILE {

using namespace tabs_test;

class TabLayout : public TabFixture
{
protected:
    CRect TabArea()
    {
        CRect rect;
        tabs.GetTabsRect(rect);
        return rect;
    }
    void ClickButton(CRAZTabButton& button)
    {
        tabs.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED),
                         (LPARAM)button.GetSafeHwnd());
        Pump(10);
    }
};

TEST_F(TabLayout, TenTabsInANarrowPlainWindowShrinkToEqualWidthsAndOnlyCutLabelsGetTips)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 0, CRect(0, 0, 360, 150));
    for (int i = 0; i < 10; i++)
        AddChild(i % 3 == 0 ? CString("A") : CString("A rather long label ") + CString(std::to_string(i).c_str()));
    Pump(20);

    CRect area = TabArea();
    int nCutWidth = -1;
    for (int i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        CRect rect = tabs.TabRect(i);
        ASSERT_FALSE(rect.IsRectEmpty());
        EXPECT_GE(rect.left, area.left);
        EXPECT_LE(rect.right, area.right + 1);
        if (i % 3 == 0) {
            // The narrow label keeps its width and gets no tip.
            EXPECT_EQ(tabs.GetTabFullWidth(i), rect.Width());
            EXPECT_TRUE(tabs.ToolRect(i).IsRectEmpty());
        } else {
            EXPECT_LT(rect.Width(), tabs.GetTabFullWidth(i));
            if (nCutWidth == -1)
                nCutWidth = rect.Width();
            EXPECT_EQ(nCutWidth, rect.Width());
            EXPECT_EQ(rect, tabs.ToolRect(i));
        }
        if (i > 0) {
            EXPECT_GT(rect.left, tabs.TabRect(i - 1).left);
        }
    }
}

TEST_F(TabLayout, TabsThatFitGetNoTooltipRectangle)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3, CRect(0, 0, 500, 150));
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(tabs.GetTabFullWidth(i), tabs.TabRect(i).Width());
        EXPECT_TRUE(tabs.ToolRect(i).IsRectEmpty());
    }
    tabs.SetTabIconOnly(1, TRUE, TRUE);
    EXPECT_EQ(tabs.TabRect(1), tabs.ToolRect(1));
}

// Tool-rectangle changes sent to tooltip windows while it counts.
class ToolRectCounter
{
public:
    ToolRectCounter()
    {
        s_nCount = 0;
        m_hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, Hook, NULL, ::GetCurrentThreadId());
    }
    ~ToolRectCounter() { ::UnhookWindowsHookEx(m_hHook); }
    int Count() const { return s_nCount; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
        if (nCode == HC_ACTION && (pMsg->message == TTM_NEWTOOLRECTA || pMsg->message == TTM_NEWTOOLRECTW))
            s_nCount++;
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static int s_nCount;
    HHOOK m_hHook;
};
int ToolRectCounter::s_nCount = 0;

TEST_F(TabLayout, AddingATabSendsTheTooltipOnlyTheRectanglesThatChange)
{
    // Forty tabs that fit in no window: each added one is laid out with all
    // the others, whose places stay as they were.
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D_SCROLLED, 0, CRect(0, 0, 300, 150));
    ToolRectCounter counter;
    for (int i = 0; i < 40; i++)
        AddChild(CString("Tab ") + CString(std::to_string(i).c_str()));
    Pump(20);
    // Each tab's rectangle once when it comes, and once more when it first
    // lies outside the strip; never the unchanged rectangles of every tab
    // at every addition (820 for forty).
    EXPECT_LE(counter.Count(), 2 * 40);
    for (int i = 0; i < 40; i++) {
        SCOPED_TRACE(i);
        const CRect rect = tabs.TabRect(i);
        CRect area = TabArea();
        const BOOL bOutside = rect.left < area.left || rect.right > area.right;
        EXPECT_EQ(bOutside ? rect : CRect(0, 0, 0, 0), tabs.ToolRect(i));
    }
}

TEST_F(TabLayout, ASingleFlatTabWithHideSingleTabHasNoTabArea)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_FLAT, 1, CRect(0, 0, 300, 160));
    tabs.HideSingleTab(TRUE);
    EXPECT_EQ(0, tabs.GetTabsHeight());
    EXPECT_EQ(0, TabArea().Height());
    // The window takes the client area but for the one-pixel frame.
    CRect client, wnd;
    tabs.GetClientRect(client);
    tabs.GetWndArea(wnd);
    EXPECT_LE(wnd.left - client.left, 1);
    EXPECT_EQ(client.top, wnd.top);
    EXPECT_EQ(client.right, wnd.right);
    EXPECT_LE(client.bottom - wnd.bottom, 1);
    CRect rectChild;
    children[0]->GetWindowRect(rectChild);
    tabs.ScreenToClient(rectChild);
    EXPECT_EQ(wnd, rectChild);

    AddChild("Second");
    EXPECT_GT(tabs.GetTabsHeight(), 0);
    EXPECT_GT(TabArea().Height(), 0);
}

TEST_F(TabLayout, ScrollingRightStopsAtTheMaximumOffset)
{
    for (int nStyle : {CRAZPTabWnd::TABSTYLE_FLAT, CRAZPTabWnd::TABSTYLE_3D_SCROLLED}) {
        SCOPED_TRACE(nStyle);
        MakeTabs(nStyle, 12, CRect(0, 0, 300, 150));
        ASSERT_GT(tabs.GetMaxScrollOffset(), 0);
        int nPrev = 0;
        for (int n = 0; n < 200 && tabs.GetScrollOffset() < tabs.GetMaxScrollOffset(); n++) {
            ClickButton(tabs.GetScrollRightButton());
            EXPECT_GT(tabs.GetScrollOffset(), nPrev);
            nPrev = tabs.GetScrollOffset();
        }
        EXPECT_EQ(tabs.GetMaxScrollOffset(), tabs.GetScrollOffset());
        ClickButton(tabs.GetScrollRightButton());
        EXPECT_EQ(tabs.GetMaxScrollOffset(), tabs.GetScrollOffset());
        // The last tab then ends at the strip's right end.
        CRect area = TabArea();
        CRect last = tabs.TabRect(11);
        EXPECT_LE(last.right, area.right + tabs.GetTabsHeight());
        EXPECT_GE(last.right, area.right - tabs.GetTabsHeight());
        if (nStyle == CRAZPTabWnd::TABSTYLE_3D_SCROLLED) {
            EXPECT_FALSE(tabs.GetScrollRightButton().IsWindowEnabled());
            EXPECT_TRUE(tabs.GetScrollLeftButton().IsWindowEnabled());
        }
        ClickButton(tabs.GetScrollLeftButton());
        EXPECT_LT(tabs.GetScrollOffset(), tabs.GetMaxScrollOffset());
        TearDown();
    }
}

TEST_F(TabLayout, OverlappingStylesScrollByWholeTabs)
{
    for (int nStyle : {CRAZPTabWnd::TABSTYLE_NOTEBOOK, CRAZPTabWnd::TABSTYLE_SLANTED,
                       CRAZPTabWnd::TABSTYLE_ROUNDED_SCROLLED}) {
        SCOPED_TRACE(nStyle);
        MakeTabs(nStyle, 12, CRect(0, 0, 320, 150));
        EXPECT_EQ(0, tabs.GetFirstVisibleTabNum());
        for (int k = 1; k <= 3; k++) {
            ClickButton(tabs.GetScrollRightButton());
            EXPECT_EQ(k, tabs.GetFirstVisibleTabNum());
            // The first shown tab is the leftmost one inside the strip.
            EXPECT_LT(tabs.TabRect(k - 1).left, TabArea().left);
            EXPECT_GE(tabs.TabRect(k).left, TabArea().left);
            EXPECT_LT(tabs.TabRect(k).left, TabArea().left + 5);
        }
        ClickButton(tabs.GetScrollLeftButton());
        EXPECT_EQ(2, tabs.GetFirstVisibleTabNum());
        EXPECT_NEAR(TabArea().left, tabs.TabRect(2).left, 5);
        TearDown();
    }
}

// Rounded tabs overlap their neighbour by half the strip's height (not by
// the strip's height less the image margin, as notebook and slanted tabs
// do): scrolled by the buttons, each step takes the first shown tab out of
// sight as a whole, and a tab made visible is shown whole.
TEST_F(TabLayout, RoundedScrolledTabsScrollByTheirOwnOverlap)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_ROUNDED_SCROLLED, 12, CRect(0, 0, 320, 150));
    const CRect area = TabArea();
    const int nOverlap = area.Height() / 2;
    ASSERT_GT(area.Height() - 4 - 1, nOverlap + 2);  // the two rules differ here
    for (int k = 1; k <= 6; k++) {
        ClickButton(tabs.GetScrollRightButton());
        ASSERT_EQ(k, tabs.GetFirstVisibleTabNum());
        // Of the tab scrolled out, no more than its overlap stays in the strip
        // (under the first shown tab), and the first shown tab starts at the
        // strip's left end.
        EXPECT_LE(tabs.TabRect(k - 1).right, area.left + nOverlap + 1) << k;
        EXPECT_GE(tabs.TabRect(k).left, area.left) << k;
        EXPECT_LE(tabs.TabRect(k).left, area.left + 1) << k;
    }
    for (int k = 5; k >= 3; k--) {
        ClickButton(tabs.GetScrollLeftButton());
        ASSERT_EQ(k, tabs.GetFirstVisibleTabNum());
        EXPECT_LE(tabs.TabRect(k - 1).right, area.left + nOverlap + 2) << k;
        EXPECT_GE(tabs.TabRect(k).left, area.left) << k;
    }

    // The last tab made active is scrolled into the strip whole.
    ASSERT_TRUE(tabs.SetActiveTab(0));
    ASSERT_TRUE(tabs.SetActiveTab(11));
    EXPECT_GE(tabs.TabRect(11).left, area.left);
    EXPECT_LE(tabs.TabRect(11).right, area.right);
    ASSERT_TRUE(tabs.SetActiveTab(7));
    EXPECT_GE(tabs.TabRect(7).left, area.left);
    EXPECT_LE(tabs.TabRect(7).right, area.right);
}

TEST_F(TabLayout, TabListModeHidesScrollLeftAndMovesAHiddenTabToTheFront)
{
    // Every scrolled style; in the overlapping ones the move re-scrolls too
    // (outside the flat style, whose first button is scroll-to-first).
    const int kStyles[] = {CRAZPTabWnd::TABSTYLE_3D_SCROLLED, CRAZPTabWnd::TABSTYLE_FLAT,
                           CRAZPTabWnd::TABSTYLE_NOTEBOOK, CRAZPTabWnd::TABSTYLE_SLANTED,
                           CRAZPTabWnd::TABSTYLE_ROUNDED_SCROLLED};
    for (int nStyle : kStyles) {
        SCOPED_TRACE(nStyle);
        if (tabs.GetSafeHwnd() != NULL)
            tabs.DestroyWindow();
        MakeTabs(nStyle, 12, CRect(0, 0, 300, 150));
        tabs.EnableTabDocumentsMenu(TRUE);
        if (nStyle != CRAZPTabWnd::TABSTYLE_FLAT) {
            CRect rectLeft;
            tabs.GetScrollLeftButton().GetWindowRect(rectLeft);
            EXPECT_TRUE(rectLeft.IsRectEmpty());
            EXPECT_TRUE(tabs.GetScrollRightButton().IsWindowEnabled());
        }
        EXPECT_TRUE(tabs.HasHiddenTabs());
        EXPECT_TRUE(tabs.TabRect(11).IsRectEmpty());

        CWnd* pLast = tabs.GetTabWnd(11);
        ASSERT_TRUE(tabs.SetActiveTab(11));
        EXPECT_EQ(pLast, tabs.GetTabWnd(0));
        EXPECT_EQ(0, tabs.GetActiveTab());
        EXPECT_EQ(pLast, tabs.GetActiveWnd());
        EXPECT_TRUE(pLast->IsWindowVisible());
        EXPECT_FALSE(tabs.TabRect(0).IsRectEmpty());
    }
}

TEST_F(TabLayout, AFlatWindowLowerThanTabHeightPlusBorderHasAnEmptyTabArea)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_FLAT, 3, CRect(0, 0, 300, 150));
    ASSERT_GT(TabArea().Width(), 0);
    int h = tabs.GetTabsHeight();
    int b = tabs.GetTabBorderSize();
    tabs.SetWindowPos(NULL, 0, 0, 300, h + b - 1, SWP_NOMOVE | SWP_NOZORDER);
    Pump(10);
    EXPECT_EQ(0, TabArea().Width());
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(tabs.TabRect(i).IsRectEmpty());
    tabs.SetWindowPos(NULL, 0, 0, 300, h + b + 1, SWP_NOMOVE | SWP_NOZORDER);
    Pump(10);
    EXPECT_GT(TabArea().Width(), 0);
}

TEST_F(TabLayout, TheSlantedLeftPartOfTheActiveTabBelongsToItsLeftNeighbour)
{
    for (int nStyle : {CRAZPTabWnd::TABSTYLE_NOTEBOOK, CRAZPTabWnd::TABSTYLE_SLANTED,
                       CRAZPTabWnd::TABSTYLE_ROUNDED}) {
        SCOPED_TRACE(nStyle);
        MakeTabs(nStyle, 4, CRect(0, 0, 500, 150));
        ASSERT_TRUE(tabs.SetActiveTab(2));
        tabs.ShowTab(1, FALSE);
        CRect r = tabs.TabRect(2);
        CPoint ptCorner(r.left + 1, r.top + 1);
        EXPECT_EQ(0, tabs.GetTabFromPoint(ptCorner));  // the nearest visible one before it
        CPoint ptMiddle = r.CenterPoint();
        EXPECT_EQ(2, tabs.GetTabFromPoint(ptMiddle));
        CPoint ptLowLeft(r.left + r.Height() - 1, r.bottom - 1);
        EXPECT_EQ(2, tabs.GetTabFromPoint(ptLowLeft));
        CPoint ptOutside(r.left, TabArea().top - 5);
        EXPECT_EQ(-1, tabs.GetTabFromPoint(ptOutside));
        TearDown();
    }
}

TEST_F(TabLayout, AWindowCreatedAgainOnTheSameObjectLaysOutOnlyItsNewButtons)
{
    // A flat strip (five buttons) is destroyed; the same object then makes a
    // rounded scrolled strip: scroll left, scroll right and close.
    MakeTabs(CRAZPTabWnd::TABSTYLE_FLAT, 3, CRect(0, 0, 400, 150), 1, TRUE);
    TearDown();
    MakeTabs(CRAZPTabWnd::TABSTYLE_ROUNDED_SCROLLED, 3, CRect(0, 0, 400, 150), 1, TRUE);
    CRect client;
    tabs.GetClientRect(client);
    CRect rectLeft, rectRight, rectClose;
    tabs.GetScrollLeftButton().GetWindowRect(rectLeft);
    tabs.GetScrollRightButton().GetWindowRect(rectRight);
    tabs.GetCloseButton().GetWindowRect(rectClose);
    tabs.ScreenToClient(rectLeft);
    tabs.ScreenToClient(rectRight);
    tabs.ScreenToClient(rectClose);
    const int s = rectRight.Width();
    ASSERT_GT(s, 0);
    // Three buttons' room is taken on the right; the first one stands left
    // of the strip.
    EXPECT_EQ(client.right - 2 - 3 * (s + 3), TabArea().right);
    EXPECT_EQ(TabArea().right + 1, rectRight.left);
    EXPECT_EQ(rectRight.right + 3, rectClose.left);
    EXPECT_EQ(TabArea().left - s - 1, rectLeft.left);
    EXPECT_EQ(client.left + 2 + s, TabArea().left);
}

TEST_F(TabLayout, StylesSetAfterCreationKeepScrollingAndSharedScrollBar)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_FLAT_SHARED_SCROLL, 3, CRect(0, 0, 400, 150));
    ASSERT_TRUE(tabs.SetTabStyle(CRAZPTabWnd::TABSTYLE_FLAT_SHARED_SCROLL));
    EXPECT_FALSE(tabs.IsFlatTab());
    EXPECT_TRUE(tabs.IsSharedScroll());
    EXPECT_TRUE(tabs.IsScrolled());
    ASSERT_TRUE(tabs.SetTabStyle(CRAZPTabWnd::TABSTYLE_NOTEBOOK));
    EXPECT_TRUE(tabs.IsNotebookStyle());
    EXPECT_TRUE(tabs.IsSharedScroll());
}

}  // namespace
