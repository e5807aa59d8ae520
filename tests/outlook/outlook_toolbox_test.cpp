// A toolbox page as a page of an outlook bar that is its tab container:
// whether the page scrolls shows on the outlook window's scroll buttons, its
// item clicks and context menu go to the container; the outlook window's
// scroll buttons, double-clicked, scroll once per click.
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPToolBoxEx.h"
#include "RAZPGlobalData.h"

#include "pane_test_host.h"
#include "plain_page.h"
#include "input_helpers.h"
#include "window_helpers.h"

#include <utility>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace pane_test;
using outlook_test::CPlainPage;

// An outlook bar whose pages may be toolbox pages: it records what the pages
// tell it, and the scrolling its scroll buttons ask for.
class CToolBoxBar : public CRAZPOutlookBar, public CRAZPToolBoxTabContainer
{
public:
    CRAZPBaseTabWnd* GetToolBoxTabWnd() const override { return GetOutlookWnd(); }
    void OnClickTool(int nTab, int nItem) override { m_clicks.push_back({nTab, nItem}); }
    BOOL OnShowToolBoxMenu(CPoint, CRAZPToolBoxPage* pPage, int nItem) override
    {
        m_menus.push_back({pPage, nItem});
        return TRUE;
    }
    void ScrollPageContent(BOOL bDown) override { m_scrolls.push_back(bDown); }

    std::vector<std::pair<int, int>> m_clicks;
    std::vector<std::pair<CRAZPToolBoxPage*, int>> m_menus;
    std::vector<BOOL> m_scrolls;
};

const int kItems = 30;

class OutlookToolBoxPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreatePaneHost(CRect(100, 60, 500, 460));
        ASSERT_NE(nullptr, m_pFrame);
        m_pBar = new CToolBoxBar;
        ASSERT_TRUE(m_pBar->Create(_T("Tools"), m_pFrame, CRect(0, 0, 180, 360), 3003,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        m_pFrame->RecalcLayout();
        m_pWnd = m_pBar->GetOutlookWnd();
        ASSERT_NE(nullptr, m_pWnd);
        ASSERT_TRUE(m_first.CreatePage(m_pWnd, 801, _T("First")));
        m_pWnd->AddTab(&m_first, _T("First"), (UINT)-1, FALSE);

        m_pPage = new CRAZPToolBoxPage;
        ASSERT_TRUE(m_pPage->Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pWnd, 802, 0));
        m_pPage->m_pControlBar = m_pBar;
        m_pPage->SetImages((HBITMAP)NULL, CSize(16, 16));
        for (int i = 0; i < kItems; i++)
        {
            CString strItem;
            strItem.Format(_T("Tool %d"), i);
            m_pPage->AddButton(strItem);
        }
        m_pWnd->AddTab(m_pPage, _T("Toolbox"), (UINT)-1, FALSE);
        m_pWnd->SetActiveTab(1);
        m_pWnd->RecalcLayout();
        orvisk_test::Activate(m_pFrame->m_hWnd);
        orvisk_test::PumpMessages(40);
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        orvisk_test::PumpMessages(20);
    }
    // An item's centre on the screen.
    CPoint ItemOnScreen(int i) const
    {
        CPoint pt = m_pPage->GetButton(i)->m_rect.CenterPoint();
        m_pPage->ClientToScreen(&pt);
        return pt;
    }

    CPaneHost* m_pFrame = nullptr;
    CToolBoxBar* m_pBar = nullptr;
    CRAZPOutlookWnd* m_pWnd = nullptr;
    CPlainPage m_first;
    CRAZPToolBoxPage* m_pPage = nullptr;
};

TEST_F(OutlookToolBoxPage, TheActivePageShowsOnTheScrollButtonsThatItHasRowsBelow)
{
    // The page is lower than its thirty rows.
    ASSERT_GT(m_pPage->GetRowsBelow(), 0);
    EXPECT_EQ(0, m_pPage->GetFirstVisibleRow());
    EXPECT_TRUE(m_pWnd->AreScrollButtonsShown());
    EXPECT_TRUE(m_pWnd->GetScrollDownButton().IsWindowVisible());
    EXPECT_TRUE(m_pWnd->GetScrollDownButton().IsWindowEnabled());
    EXPECT_FALSE(m_pWnd->GetScrollUpButton().IsWindowEnabled());
    EXPECT_EQ(1, m_pPage->GetContainerTab());
}

TEST_F(OutlookToolBoxPage, AnItemClickTellsTheContainerItsTabAndADoubleClickTellsItTwice)
{
    ASSERT_FALSE(m_pPage->GetButton(2)->m_rect.IsRectEmpty());
    orvisk_test::MoveCursorTo(ItemOnScreen(2));
    orvisk_test::PumpInput(0);
    orvisk_test::ClickHere();
    ASSERT_TRUE(orvisk_test::WaitFor([&] { return !m_pBar->m_clicks.empty(); }));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}}), m_pBar->m_clicks);
    EXPECT_EQ(2, m_pPage->GetSelected());

    // Each press of a double click is a click.
    m_pBar->m_clicks.clear();
    orvisk_test::MoveCursorTo(ItemOnScreen(3));
    orvisk_test::PumpInput(0);
    orvisk_test::ClickHere(2);
    ASSERT_TRUE(orvisk_test::WaitFor([&] { return m_pBar->m_clicks.size() >= 2; }));
    orvisk_test::PumpInput(0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}, {1, 3}}), m_pBar->m_clicks);
    EXPECT_EQ(3, m_pPage->GetSelected());
}

TEST_F(OutlookToolBoxPage, AnItemsContextMenuIsTheContainers)
{
    orvisk_test::MoveCursorTo(ItemOnScreen(4));
    orvisk_test::PumpInput(0);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(orvisk_test::WaitFor([&] { return !m_pBar->m_menus.empty(); }));
    ASSERT_EQ(1u, m_pBar->m_menus.size());
    EXPECT_EQ(m_pPage, m_pBar->m_menus[0].first);
    EXPECT_EQ(4, m_pBar->m_menus[0].second);
    EXPECT_EQ(4, m_pPage->GetSelected());
}

// Each click of a double click on a scroll button scrolls the page once.
TEST_F(OutlookToolBoxPage, ADoubleClickOnAScrollButtonScrollsTwice)
{
    CRAZPOutlookSrcrollButton& btnDown = m_pWnd->GetScrollDownButton();
    ASSERT_TRUE(btnDown.IsWindowVisible());
    // Clicks only: no repeats of a held button.
    btnDown.SetAutorepeatMode(0);
    CRect rect;
    btnDown.GetWindowRect(rect);
    orvisk_test::MoveCursorTo(rect.CenterPoint());
    orvisk_test::PumpInput(0);
    orvisk_test::ClickHere(2);
    ASSERT_TRUE(orvisk_test::WaitFor([&] { return m_pBar->m_scrolls.size() >= 2; }));
    orvisk_test::PumpMessages(30);
    EXPECT_EQ((std::vector<BOOL>{TRUE, TRUE}), m_pBar->m_scrolls);
}

}  // namespace ORVISK_TEST_FILE
