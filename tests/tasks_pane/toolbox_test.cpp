// The toolbox in a host frame: needed heights, item placement, clicks that
// select and post the toolbox's command, tooltips, and a scrolled page.
#include "tasks_test_host.h"
#include <gtest/gtest.h>
#include "screenshot.h"
#include "context_menu_counter.h"
#include "input_path_fixture.h"

namespace ORVISK_TEST_FILE {

using namespace tasks_test;

const UINT kToolBoxID = 0xE850;

HBITMAP MakeStrip(int nImages, int cx, int cy)
{
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, cx * nImages, cy);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    for (int i = 0; i < nImages; i++)
    {
        RECT rc = {i * cx, 0, (i + 1) * cx, cy};
        HBRUSH hbr = ::CreateSolidBrush(RGB(30 * (i % 8), 90, 160));
        ::FillRect(hdc, &rc, hbr);
        ::DeleteObject(hbr);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbmp;
}

CString Names(int n)
{
    CString str;
    for (int i = 0; i < n; i++)
    {
        CString strItem;
        strItem.Format(_T("Tool %d"), i);
        if (i > 0)
            str += _T("\n");
        str += strItem;
    }
    return str;
}

class ToolBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateTasksHost();
        ASSERT_NE(m_pFrame, (CTasksHost*)NULL);
        m_pToolBox = CreateDockedPane<CRAZPToolBoxEx>(m_pFrame, CSize(200, 460), kToolBoxID, _T("Toolbox"));
        ASSERT_NE(m_pToolBox, (CRAZPToolBoxEx*)NULL);
        m_hbmp = MakeStrip(12, 16, 16);
    }
    void TearDown() override
    {
        g_razpGlobalData.nTextHeightHorz = m_nSavedTextHeight;
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        ::DeleteObject(m_hbmp);
    }
    CPoint ItemOnScreen(CRAZPToolBoxPage* pPage, int i)
    {
        return OnScreen(pPage, pPage->GetButton(i)->m_rect.CenterPoint());
    }
    CTasksHost* m_pFrame = NULL;
    CRAZPToolBoxEx* m_pToolBox = NULL;
    HBITMAP m_hbmp = NULL;
    int m_nSavedTextHeight = g_razpGlobalData.nTextHeightHorz;
};

TEST_F(ToolBoxTest, NeededHeightOfGridAndListPages)
{
    struct Case
    {
        int nMode, nItems, nWidth, nTextHeight, nExpected;
    } cases[] = {
        {CRAZPToolBoxPage::ToolBoxPageMode_Images, 10, 100, 13, 120},  // 3 columns, 4 rows
        {CRAZPToolBoxPage::ToolBoxPageMode_Images, 9, 100, 13, 92},    // 3 full rows
        {CRAZPToolBoxPage::ToolBoxPageMode_Default, 5, 100, 13, 108},  // max(16, 13) + 4 per item
        {CRAZPToolBoxPage::ToolBoxPageMode_Default, 5, 100, 20, 128},  // the text is taller
    };
    for (const Case& c : cases)
    {
        g_razpGlobalData.nTextHeightHorz = c.nTextHeight;
        CRAZPToolBoxPage* pPage = new CRAZPToolBoxPage;
        ASSERT_TRUE(pPage->Create(NULL, WS_CHILD, CRect(0, 0, c.nWidth, 50), m_pFrame, 0x7000, 0));
        pPage->SetImages(m_hbmp, CSize(16, 16));
        pPage->SetMode(c.nMode);
        for (int i = 0; i < c.nItems; i++)
            pPage->AddButton(_T("x"));
        EXPECT_EQ(pPage->GetNeededHeight(), c.nExpected) << c.nMode << " " << c.nItems << " " << c.nWidth;
        pPage->DestroyWindow();  // deletes itself
    }
}

TEST_F(ToolBoxTest, AScrollOffsetSkipsTheRowsItCutsInThePagesOwnRowHeight)
{
    g_razpGlobalData.nTextHeightHorz = 13;
    struct Case
    {
        int nMode, nOffset, nFirstRow;
    } cases[] = {
        // Grid cells are 16 + 12 = 28 high, 3 to a row in 100 pixels.
        {CRAZPToolBoxPage::ToolBoxPageMode_Images, 0, 0},
        {CRAZPToolBoxPage::ToolBoxPageMode_Images, 1, 1},
        {CRAZPToolBoxPage::ToolBoxPageMode_Images, 28, 1},
        {CRAZPToolBoxPage::ToolBoxPageMode_Images, 56, 2},
        {CRAZPToolBoxPage::ToolBoxPageMode_Images, 140, 5},
        // List lines are max(16, 13) + 4 = 20 high.
        {CRAZPToolBoxPage::ToolBoxPageMode_Default, 20, 1},
        {CRAZPToolBoxPage::ToolBoxPageMode_Default, 56, 3},
        {CRAZPToolBoxPage::ToolBoxPageMode_Default, 140, 7},
    };
    for (const Case& c : cases)
    {
        CRAZPToolBoxPage* pPage = new CRAZPToolBoxPage;
        ASSERT_TRUE(pPage->Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 200), m_pFrame, 0x7000, 0));
        pPage->SetImages(m_hbmp, CSize(16, 16));
        pPage->SetMode(c.nMode);
        for (int i = 0; i < 60; i++)
            pPage->AddButton(_T("x"));
        pPage->SetScrollOffset(c.nOffset);
        EXPECT_EQ(pPage->GetFirstVisibleRow(), c.nFirstRow) << c.nMode << " " << c.nOffset;
        // The first item shown is the first of that row, at the top.
        const int nPerRow = c.nMode == CRAZPToolBoxPage::ToolBoxPageMode_Images ? 3 : 1;
        int nFirstShown = -1;
        for (int i = 0; i < pPage->GetButtonCount() && nFirstShown < 0; i++)
            if (!pPage->GetButton(i)->m_rect.IsRectEmpty())
                nFirstShown = i;
        EXPECT_EQ(nFirstShown, c.nFirstRow * nPerRow) << c.nMode << " " << c.nOffset;
        EXPECT_EQ(pPage->GetButton(nFirstShown)->m_rect.top, 4) << c.nMode << " " << c.nOffset;
        pPage->DestroyWindow();  // deletes itself
    }
}

TEST_F(ToolBoxTest, ClicksSelectPostTheCommandAndClearOtherPages)
{
    ASSERT_EQ(m_pToolBox->AddToolsPage(_T("Common"), m_hbmp, CSize(16, 16), Names(4)), 0);
    ASSERT_EQ(m_pToolBox->AddToolsPage(_T("Grid"), m_hbmp, CSize(16, 16), Names(8),
                                       CRAZPToolBoxPage::ToolBoxPageMode_Images),
              1);
    PumpMessages(40);
    ASSERT_EQ(m_pToolBox->GetPageCount(), 2);
    CRAZPToolBoxPage* pList = m_pToolBox->GetPage(0);
    CRAZPToolBoxPage* pGrid = m_pToolBox->GetPage(1);
    ASSERT_NE(pList, (CRAZPToolBoxPage*)NULL);
    ASSERT_NE(pGrid, (CRAZPToolBoxPage*)NULL);
    EXPECT_EQ(m_pToolBox->GetPageNumber(pGrid), 1);
    EXPECT_EQ(pList->m_pToolBox, m_pToolBox);
    // The window task is as tall as the page needs.
    EXPECT_EQ(m_pToolBox->GetTask(1, 0)->m_nWindowHeight, pGrid->GetNeededHeight());

    m_pFrame->m_commands.clear();
    ClickAt(ItemOnScreen(pList, 2));
    EXPECT_EQ(pList->GetSelected(), 2);
    ASSERT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kToolBoxID}));
    EXPECT_EQ(m_pFrame->m_lParams.back(), (LPARAM)m_pToolBox->GetSafeHwnd());

    ClickAt(ItemOnScreen(pGrid, 4));
    EXPECT_EQ(pGrid->GetSelected(), 4);
    EXPECT_EQ(pList->GetSelected(), -1);
    EXPECT_FALSE(pList->GetButton(2)->m_bIsChecked);
    EXPECT_TRUE(pGrid->GetButton(4)->m_bIsChecked);
    int nPage = -1;
    EXPECT_EQ(m_pToolBox->GetLastClickedTool(nPage), 4);
    EXPECT_EQ(nPage, 1);
    EXPECT_EQ(m_pFrame->m_commands.size(), 2u);

    // A click between items (right of the last grid cell of a row) changes nothing.
    const CRect rectLast = pGrid->GetButton(7)->m_rect;
    CRect rectClient;
    pGrid->GetClientRect(rectClient);
    ASSERT_LT(rectLast.right + 2, rectClient.right);
    ClickAt(OnScreen(pGrid, CPoint(rectClient.right - 2, rectLast.CenterPoint().y)));
    EXPECT_EQ(pGrid->GetSelected(), 4);
    EXPECT_EQ(m_pFrame->m_commands.size(), 2u);
    MoveCursor(CPoint(5, 5));
}

// A click on an item, paced or in one burst, through either input path,
// leaves the mouse free: the hot item under the resting mouse holds nothing
// once its click has run, however the moves came.
TEST_F(ToolBoxTest, AClickOnAnItemLeavesTheMouseFree)
{
    ASSERT_EQ(m_pToolBox->AddToolsPage(_T("Common"), m_hbmp, CSize(16, 16), Names(4)), 0);
    PumpMessages(40);
    CRAZPToolBoxPage* pList = m_pToolBox->GetPage(0);
    ASSERT_NE(pList, (CRAZPToolBoxPage*)NULL);
    orvisk_test::ForEachPathAndPace([&](orvisk_test::Pace pace) {
        m_pFrame->m_commands.clear();
        // Another item at each pace: no two clicks make a double click.
        const int nItem = pace == orvisk_test::Pace::Paced ? 1 : 2;
        orvisk_test::ClickAtPace(ItemOnScreen(pList, nItem), pace);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !m_pFrame->m_commands.empty(); },
                                           orvisk_test::kEffectLimitMs, [] { PumpMessages(10); }));
        // What the click set off (the moves after it) is handled too.
        orvisk_test::PumpInput(100);
        EXPECT_EQ(pList->GetSelected(), nItem);
        EXPECT_EQ((HWND)NULL, ::GetCapture());
    });
}

// Even with a context-menu manager and a page that may dock, a right click
// on a toolbox page offers no docking-state menu.
TEST_F(ToolBoxTest, APageOffersNoDockingStateMenu)
{
    ASSERT_EQ(m_pToolBox->AddToolsPage(_T("Common"), m_hbmp, CSize(16, 16), Names(4)), 0);
    PumpMessages(40);
    CRAZPToolBoxPage* pPage = m_pToolBox->GetPage(0);
    ASSERT_NE(pPage, (CRAZPToolBoxPage*)NULL);
    pPage->SetEnabledAlignment(CBRS_ALIGN_ANY);
    orvisk_test::CCountingContextMenuManager manager;
    const CPoint pt = ItemOnScreen(pPage, 1);
    pPage->SendMessage(WM_CONTEXTMENU, (WPARAM)pPage->GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    PumpMessages(20);
    EXPECT_EQ(0, manager.m_nTracked);
    EXPECT_EQ(pPage->GetSelected(), 1);
}

TEST_F(ToolBoxTest, TooltipsOnlyInGridMode)
{
    m_pToolBox->AddToolsPage(_T("List"), m_hbmp, CSize(16, 16), Names(3));
    m_pToolBox->AddToolsPage(_T("Grid"), m_hbmp, CSize(16, 16), Names(3), CRAZPToolBoxPage::ToolBoxPageMode_Images);
    PumpMessages(30);
    for (int nPage = 0; nPage < 2; nPage++)
    {
        CRAZPToolBoxPage* pPage = m_pToolBox->GetPage(nPage);
        ASSERT_NE(pPage->GetToolTip(), (CToolTipCtrl*)NULL);
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = pPage->GetToolTip()->GetSafeHwnd();
        info.hdr.idFrom = pPage->GetButton(1)->m_uiID;
        info.hdr.code = TTN_NEEDTEXTA;
        pPage->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        if (nPage == 0)
            EXPECT_EQ(info.lpszText, (LPSTR)NULL);
        else
        {
            ASSERT_NE(info.lpszText, (LPSTR)NULL);
            EXPECT_STREQ(info.lpszText, "Tool 1");
        }
    }
}

TEST_F(ToolBoxTest, PartlyVisibleCellsAreEmptyAndAScrolledPageShowsItsLowerRows)
{
    m_pToolBox->AddToolsPage(_T("Long"), m_hbmp, CSize(16, 16), Names(40));
    PumpMessages(40);
    CRAZPToolBoxPage* pPage = m_pToolBox->GetPage(0);
    // The pane scrolls with its scroll bar.
    ASSERT_FALSE(m_pToolBox->IsScrollButtonsMode());
    ASSERT_GT(m_pToolBox->GetScrollMax(), 0);
    EXPECT_TRUE(m_pToolBox->GetScrollBar().IsWindowVisible());
    // Only the visible part of the page window is shown; items below are empty.
    int nVisible = 0;
    for (int i = 0; i < pPage->GetButtonCount(); i++)
        nVisible += pPage->GetButton(i)->m_rect.IsRectEmpty() ? 0 : 1;
    EXPECT_GT(nVisible, 0);
    EXPECT_LT(nVisible, 40);
    CRect rectClient;
    pPage->GetClientRect(rectClient);
    for (int i = 0; i < pPage->GetButtonCount(); i++)
    {
        const CRect r = pPage->GetButton(i)->m_rect;
        if (!r.IsRectEmpty())
        {
            EXPECT_TRUE(r.top >= rectClient.top && r.bottom <= rectClient.bottom) << i;
        }
    }
    // A point inside an item whose cell is cut hits nothing.
    EXPECT_EQ(pPage->HitTestItem(CPoint(20, rectClient.bottom - 1)) == -1 ||
                  !pPage->GetButton(pPage->HitTestItem(CPoint(20, rectClient.bottom - 1)))->m_rect.IsRectEmpty(),
              true);

    // Scrolled down by ten rows: the page is partly above the pane and shows
    // its lower rows.
    m_pToolBox->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10));
    PumpMessages(40);
    EXPECT_GT(pPage->GetFirstVisibleRow(), 0);
    EXPECT_TRUE(pPage->GetButton(0)->m_rect.IsRectEmpty());
    int nFirstShown = -1;
    for (int i = 0; i < pPage->GetButtonCount() && nFirstShown < 0; i++)
        if (!pPage->GetButton(i)->m_rect.IsRectEmpty())
            nFirstShown = i;
    EXPECT_EQ(nFirstShown, pPage->GetFirstVisibleRow());
    // The shown item is clickable.
    m_pFrame->m_commands.clear();
    ClickAt(ItemOnScreen(pPage, nFirstShown));
    EXPECT_EQ(pPage->GetSelected(), nFirstShown);
    EXPECT_EQ(m_pFrame->m_commands.size(), 1u);

    const std::string path = orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "toolbox_scrolled");
    EXPECT_FALSE(path.empty());
    MoveCursor(CPoint(5, 5));
}

TEST_F(ToolBoxTest, Screenshot)
{
    m_pToolBox->AddToolsPage(_T("Common Controls"), m_hbmp, CSize(16, 16), Names(5));
    m_pToolBox->AddToolsPage(_T("Icons"), m_hbmp, CSize(16, 16), Names(9), CRAZPToolBoxPage::ToolBoxPageMode_Images);
    PumpMessages(40);
    ClickAt(ItemOnScreen(m_pToolBox->GetPage(0), 1));
    MoveCursor(ItemOnScreen(m_pToolBox->GetPage(1), 3));
    PumpMessages(40);
    const std::string path = orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "toolbox");
    EXPECT_FALSE(path.empty());
    MoveCursor(CPoint(5, 5));
}

}  // namespace
