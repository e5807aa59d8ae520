// Property sheets with a tree navigator and a tab-window navigator: choosing
// in the navigator activates the page, a page change moves the navigator,
// the sheet's layout after its creation, categories and removed pages.
#include "RAZPPropertySheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input_helpers.h"
#include "screenshot.h"
#include "sheet_test_res.h"
#include "tab_helpers.h"
#include "window_helpers.h"
#include "framework_pump.h"

namespace ORVISK_TEST_FILE {

void Pump(DWORD ms = 30)
{
    orvisk_test::PumpMessages(ms);
}

class SheetFixture : public ::testing::Test
{
protected:
    CRAZPPropertySheet sheet{_T("Options")};
    CRAZPPropertyPage general{IDD_SHEET_PAGE_1};
    CRAZPPropertyPage network{IDD_SHEET_PAGE_2};
    CRAZPPropertyPage cameras{IDD_SHEET_PAGE_3};
    CPropertyPage plain{IDD_SHEET_PAGE_4};
    CRAZPPropSheetCategory* pSystem = nullptr;
    CRAZPPropSheetCategory* pDevices = nullptr;

    void Open()
    {
        ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0));
        orvisk_test::Activate(sheet.m_hWnd);
        Pump(50);
    }
    void TearDown() override
    {
        if (sheet.GetSafeHwnd() != NULL)
            sheet.DestroyWindow();
        Pump(20);
    }
    CString ItemText(HTREEITEM h) { return sheet.GetNavigatorTree().GetItemText(h); }
    void SelectItem(HTREEITEM h)
    {
        sheet.GetNavigatorTree().SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)h);
        Pump(20);
    }
};

// The client size of a sheet with plain tabs and the same pages, and the
// height of its first tab: what a left navigator's sheet is sized from.
struct PlainSheetSize
{
    CSize client;
    int nTabHeight = 0;
};

PlainSheetSize MeasurePlainSheet(std::initializer_list<UINT> templates)
{
    PlainSheetSize result;
    CRAZPPropertySheet sheet(_T("Plain"));
    std::vector<std::unique_ptr<CPropertyPage>> pages;
    for (UINT id : templates)
    {
        pages.emplace_back(new CRAZPPropertyPage(id));
        sheet.AddPage(pages.back().get());
    }
    if (!sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0))
        return result;
    CRect rect;
    sheet.GetClientRect(rect);
    result.client = rect.Size();
    sheet.GetTabControl()->GetItemRect(0, rect);
    result.nTabHeight = rect.Height();
    sheet.DestroyWindow();
    Pump(20);
    return result;
}

class TreeSheet : public SheetFixture
{
protected:
    void SetUp() override
    {
        sheet.SetNavigatorMode(CRAZPPropertySheet::PropSheetLook_Tree, 120);
        pSystem = sheet.AddCategory(_T("System"));
        pDevices = sheet.AddCategory(_T("Devices"));
        sheet.AddPageToCategory(pSystem, &general);
        sheet.AddPageToCategory(pSystem, &network);
        sheet.AddPageToCategory(pDevices, &cameras);
        sheet.AddPage(&plain);
        Open();
    }
};

TEST_F(TreeSheet, TheTreeSitsLeftTheTabRowIsOutOfSightAndTheButtonsMoved)
{
    CTreeCtrl& tree = sheet.GetNavigatorTree();
    ASSERT_TRUE(::IsWindow(tree.m_hWnd));
    CRect rectTree, rectClient;
    tree.GetWindowRect(rectTree);
    sheet.ScreenToClient(rectTree);
    sheet.GetClientRect(rectClient);
    EXPECT_EQ(1, rectTree.left);
    EXPECT_EQ(118, rectTree.Width());
    CTabCtrl* pTab = sheet.GetTabControl();
    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    sheet.ScreenToClient(rectTab);
    EXPECT_EQ(120, rectTab.left);
    EXPECT_LT(rectTab.top, 0);
    EXPECT_EQ(0, pTab->GetStyle() & WS_TABSTOP);
    CRect rectOK;
    sheet.GetDlgItem(IDOK)->GetWindowRect(rectOK);
    sheet.ScreenToClient(rectOK);
    EXPECT_EQ(rectClient.bottom - 5, rectOK.bottom);
    CRect rectLast;
    sheet.GetDlgItem(0x3021)->GetWindowRect(rectLast);
    sheet.ScreenToClient(rectLast);
    EXPECT_EQ(rectClient.right - 5, rectLast.right);
    orvisk_test::SaveWindowPng(sheet.m_hWnd, "sheet_tree");
}

TEST_F(TreeSheet, TheSheetIsWiderByTheNavigatorAndLowerByTheTabRow)
{
    const PlainSheetSize plain =
        MeasurePlainSheet({IDD_SHEET_PAGE_1, IDD_SHEET_PAGE_2, IDD_SHEET_PAGE_3, IDD_SHEET_PAGE_4});
    ASSERT_GT(plain.nTabHeight, 0);
    CRect rectClient;
    sheet.GetClientRect(rectClient);
    EXPECT_EQ(plain.client.cx + 120, rectClient.Width());
    EXPECT_EQ(plain.client.cy - plain.nTabHeight + 10, rectClient.Height());
    // The tree reaches down to the tab control's bottom, which leaves room
    // for the buttons.
    CRect rectTree, rectTab;
    sheet.GetNavigatorTree().GetWindowRect(rectTree);
    sheet.GetTabControl()->GetWindowRect(rectTab);
    EXPECT_EQ(rectTab.bottom - 1, rectTree.bottom);
    EXPECT_EQ(rectClient.Height() - 10, rectTab.Height());
}

TEST_F(TreeSheet, ChoosingInTheTreeActivatesThePageAndAPageChangeMovesTheSelection)
{
    CTreeCtrl& tree = sheet.GetNavigatorTree();
    HTREEITEM hCameras = NULL;
    // The camera page's item is the child of the devices category.
    hCameras = tree.GetChildItem(sheet.GetCategoryItem(pDevices));
    ASSERT_NE((HTREEITEM)NULL, hCameras);
    EXPECT_EQ(CString(_T("Cameras")), ItemText(hCameras));
    SelectItem(hCameras);
    EXPECT_EQ(2, sheet.GetActiveIndex());

    sheet.SetActivePage(1);
    Pump(20);
    HTREEITEM hSel = tree.GetSelectedItem();
    EXPECT_EQ(CString(_T("Network")), ItemText(hSel));
}

// A click on a category that remembers nothing activates its first page;
// the category opens and the one left closes.
TEST_F(TreeSheet, AClickOnACategoryActivatesItsFirstPage)
{
    CTreeCtrl& tree = sheet.GetNavigatorTree();
    const HTREEITEM hDevices = sheet.GetCategoryItem(pDevices);
    CRect rectItem;
    ASSERT_TRUE(tree.GetItemRect(hDevices, rectItem, TRUE));
    CPoint pt = rectItem.CenterPoint();
    tree.ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    Pump(40);
    orvisk_test::ClickHere();
    Pump(80);
    EXPECT_EQ(2, sheet.GetActiveIndex());
    EXPECT_NE(0u, tree.GetItemState(hDevices, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(0u, tree.GetItemState(sheet.GetCategoryItem(pSystem), TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(TreeSheet, APlainPageGetsNoTreeItem)
{
    CTreeCtrl& tree = sheet.GetNavigatorTree();
    int nTopLevel = 0;
    for (HTREEITEM h = tree.GetRootItem(); h != NULL; h = tree.GetNextSiblingItem(h))
    {
        EXPECT_NE(CString(_T("Plain")), ItemText(h));
        nTopLevel++;
    }
    EXPECT_EQ(2, nTopLevel);
}

TEST_F(TreeSheet, ACategoryFollowsItsRememberedChainNotItsFirstPage)
{
    CTreeCtrl& tree = sheet.GetNavigatorTree();
    HTREEITEM hNetwork = tree.GetNextSiblingItem(tree.GetChildItem(sheet.GetCategoryItem(pSystem)));
    SelectItem(hNetwork);
    ASSERT_EQ(1, sheet.GetActiveIndex());
    sheet.SetActivePage(2);
    Pump(20);
    SelectItem(sheet.GetCategoryItem(pSystem));
    EXPECT_EQ(1, sheet.GetActiveIndex());
}

TEST_F(TreeSheet, ARemovedPageLeavesItsCategorySelectable)
{
    CTreeCtrl& tree = sheet.GetNavigatorTree();
    HTREEITEM hNetwork = tree.GetNextSiblingItem(tree.GetChildItem(sheet.GetCategoryItem(pSystem)));
    SelectItem(hNetwork);
    ASSERT_EQ(hNetwork, sheet.GetCategoryLastSelected(pSystem));
    sheet.SetActivePage(2);
    Pump(20);
    EXPECT_TRUE(sheet.RemovePageFromTree(&network));
    EXPECT_EQ((HTREEITEM)NULL, sheet.GetCategoryLastSelected(pSystem));
    SelectItem(sheet.GetCategoryItem(pSystem));
    EXPECT_EQ(0, sheet.GetActiveIndex());
}

class TabSheet : public SheetFixture
{
protected:
    void SetUp() override
    {
        sheet.SetNavigatorMode(CRAZPPropertySheet::PropSheetLook_OneNoteTabs);
        sheet.AddPage(&general);
        sheet.AddPage(&network);
        sheet.AddPage(&plain);
        sheet.AddPage(&cameras);
        Open();
    }
};

TEST_F(TabSheet, TheTabWindowReplacesTheTabRowAndFollowsThePages)
{
    CRAZPPropSheetTab& tabs = sheet.GetNavigatorTab();
    ASSERT_TRUE(::IsWindow(tabs.m_hWnd));
    CTabCtrl* pTab = sheet.GetTabControl();
    EXPECT_FALSE(pTab->IsWindowVisible());
    CRect rectTab, rectNav;
    pTab->GetWindowRect(rectTab);
    tabs.GetWindowRect(rectNav);
    EXPECT_EQ(rectTab.left - 2, rectNav.left);
    EXPECT_EQ(rectTab.right + 2, rectNav.right);
    // The plain page has no tab.
    EXPECT_EQ(3, tabs.GetTabsNum());

    tabs.SetActiveTab(1);
    Pump(20);
    EXPECT_EQ(1, sheet.GetActiveIndex());
    sheet.SetActivePage(0);
    Pump(20);
    EXPECT_EQ(0, tabs.GetActiveTab());
    orvisk_test::SaveWindowPng(sheet.m_hWnd, "sheet_tabs");
}

// The page without a tab shifts the later pages: a tab stands for the page
// it holds, not for the page at its own index.
TEST_F(TabSheet, ATabAfterAPageWithoutTabActivatesItsOwnPage)
{
    CRAZPPropSheetTab& tabs = sheet.GetNavigatorTab();
    ASSERT_EQ(3, tabs.GetTabsNum());
    ASSERT_EQ(&cameras, tabs.GetTabWnd(2));
    orvisk_test::MoveCursorTo(orvisk_test::TabCenterOnScreen(tabs, 2));
    Pump(40);
    orvisk_test::ClickHere();
    Pump(80);
    EXPECT_EQ(3, sheet.GetActiveIndex());
    EXPECT_EQ(2, tabs.GetActiveTab());
    // The page lies on the tab window's page area.
    CRect rectArea, rectPage;
    tabs.GetWndArea(rectArea);
    tabs.ClientToScreen(rectArea);
    cameras.GetWindowRect(rectPage);
    EXPECT_EQ(rectArea, rectPage);

    // A page change moves the tab the same way.
    sheet.SetActivePage(1);
    Pump(20);
    EXPECT_EQ(1, tabs.GetActiveTab());
    sheet.SetActivePage(3);
    Pump(20);
    EXPECT_EQ(2, tabs.GetActiveTab());
}

class OutlookSheet : public SheetFixture
{
protected:
    void SetUp() override
    {
        sheet.SetNavigatorMode(CRAZPPropertySheet::PropSheetLook_OutlookBar, 110);
        CImageList images;
        images.Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 4);
        for (LPCTSTR id : {IDI_INFORMATION, IDI_WARNING, IDI_QUESTION, IDI_ERROR})
            images.Add(::LoadIcon(NULL, id));
        sheet.SetPageImages(images.GetSafeHandle());
        sheet.AddPage(&general);
        sheet.AddPage(&network);
        sheet.AddPage(&plain);
        Open();
    }
};

TEST_F(OutlookSheet, TheSheetIsWiderByTheNavigatorAndTheButtonsMoved)
{
    const PlainSheetSize plain = MeasurePlainSheet({IDD_SHEET_PAGE_1, IDD_SHEET_PAGE_2, IDD_SHEET_PAGE_4});
    ASSERT_GT(plain.nTabHeight, 0);
    CRect rectClient;
    sheet.GetClientRect(rectClient);
    EXPECT_EQ(plain.client.cx + 110, rectClient.Width());
    EXPECT_EQ(plain.client.cy - plain.nTabHeight + 10, rectClient.Height());
    CTabCtrl* pTab = sheet.GetTabControl();
    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    sheet.ScreenToClient(rectTab);
    EXPECT_EQ(CRect(110, -plain.nTabHeight - 5, rectClient.right, rectClient.bottom - plain.nTabHeight - 15), rectTab);
    EXPECT_EQ(0, pTab->GetStyle() & WS_TABSTOP);
    // OK, Cancel and Apply keep their order and spacing, the last ending 5
    // pixels from the right, all 5 pixels above the bottom.
    CRect r[3];
    const UINT ids[] = {IDOK, IDCANCEL, 0x3021};
    for (int i = 0; i < 3; i++)
    {
        sheet.GetDlgItem(ids[i])->GetWindowRect(r[i]);
        sheet.ScreenToClient(r[i]);
        EXPECT_EQ(rectClient.bottom - 5, r[i].bottom) << i;
    }
    EXPECT_EQ(rectClient.right - 5, r[2].right);
    EXPECT_LT(r[0].right, r[1].left);
    EXPECT_LT(r[1].right, r[2].left);
}

TEST_F(OutlookSheet, EveryPageGetsAButtonAndAClickActivatesItsPage)
{
    CRAZPPropSheetPane& pane = sheet.GetNavigatorPane();
    ASSERT_TRUE(::IsWindow(pane.m_hWnd));
    // The plain page gets a button too.
    ASSERT_EQ(3, pane.GetCount());
    CRect rectBar;
    sheet.GetNavigatorOutlookBar().GetWindowRect(rectBar);
    sheet.ScreenToClient(rectBar);
    EXPECT_EQ(1, rectBar.left);
    EXPECT_EQ(108, rectBar.Width());
    Pump(30);
    EXPECT_NE(0u, pane.GetButtonStyle(0) & TBBS_CHECKED);

    CRect rectButton = pane.GetButton(1)->Rect();
    CPoint pt = rectButton.CenterPoint();
    pane.ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    Pump(40);
    orvisk_test::ClickHere();
    Pump(80);
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_EQ(1, sheet.GetMarkedButton());
    EXPECT_NE(0u, pane.GetButtonStyle(1) & TBBS_CHECKED);
    EXPECT_EQ(0u, pane.GetButtonStyle(0) & TBBS_CHECKED);

    // A page change marks its button.
    sheet.SetActivePage(0);
    Pump(30);
    EXPECT_NE(0u, pane.GetButtonStyle(0) & TBBS_CHECKED);
    EXPECT_EQ(0u, pane.GetButtonStyle(1) & TBBS_CHECKED);
    orvisk_test::SaveWindowPng(sheet.m_hWnd, "sheet_outlook");
}

// Four pages: the pane is too low for their buttons.
class LongOutlookSheet : public SheetFixture
{
protected:
    void SetUp() override
    {
        sheet.SetNavigatorMode(CRAZPPropertySheet::PropSheetLook_OutlookBar, 110);
        for (CPropertyPage* p : std::initializer_list<CPropertyPage*>{&general, &network, &plain, &cameras})
            sheet.AddPage(p);
        Open();
    }
};

// A page change scrolls its button fully into view, and back up for the
// first page.
TEST_F(LongOutlookSheet, APageChangeScrollsItsButtonIntoView)
{
    CRAZPPropSheetPane& pane = sheet.GetNavigatorPane();
    Pump(30);
    ASSERT_EQ(4, pane.GetCount());
    CRect rectClient;
    pane.GetClientRect(rectClient);
    ASSERT_GT(pane.GetButton(3)->Rect().bottom, rectClient.bottom);
    ASSERT_EQ(0, pane.GetScrollOffset());
    sheet.SetActivePage(3);
    Pump(30);
    EXPECT_GT(pane.GetScrollOffset(), 0);
    EXPECT_LE(pane.GetButton(3)->Rect().bottom, rectClient.bottom);
    EXPECT_GE(pane.GetButton(3)->Rect().top, rectClient.top);
    EXPECT_NE(0u, pane.GetButtonStyle(3) & TBBS_CHECKED);

    sheet.SetActivePage(0);
    Pump(30);
    EXPECT_EQ(0, pane.GetScrollOffset());
    EXPECT_GE(pane.GetButton(0)->Rect().top, rectClient.top);
    EXPECT_NE(0u, pane.GetButtonStyle(0) & TBBS_CHECKED);
    EXPECT_EQ(0u, pane.GetButtonStyle(3) & TBBS_CHECKED);
}

// The page that is not a CRAZPPropertyPage has a button too: a click on it
// activates the page and marks its button alone.
TEST_F(OutlookSheet, AClickOnThePlainPagesButtonMarksIt)
{
    CRAZPPropSheetPane& pane = sheet.GetNavigatorPane();
    Pump(30);
    ASSERT_EQ(3, pane.GetCount());
    ASSERT_NE(0u, pane.GetButtonStyle(0) & TBBS_CHECKED);
    // The plain page's button shows its upper part at the bottom of the pane.
    CRect rectButton = pane.GetButton(2)->Rect();
    CRect rectClient;
    pane.GetClientRect(rectClient);
    CPoint pt(rectButton.CenterPoint().x, rectButton.top + 10);
    ASSERT_TRUE(rectClient.PtInRect(pt));
    pane.ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    Pump(40);
    orvisk_test::ClickHere();
    Pump(80);
    EXPECT_EQ(2, sheet.GetActiveIndex());
    EXPECT_EQ(2, sheet.GetMarkedButton());
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i == 2, (pane.GetButtonStyle(i) & TBBS_CHECKED) != 0) << i;
    // Back to a page of the toolkit by a page change.
    sheet.SetActivePage(1);
    Pump(30);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i == 1, (pane.GetButtonStyle(i) & TBBS_CHECKED) != 0) << i;
}

// Ctrl+Tab turns pages inside the system's sheet without PSM_SETCURSEL: the
// plain page's button is marked all the same, and the toolkit page's after
// it again.
TEST_F(OutlookSheet, CtrlTabOntoThePlainPageMarksItsButton)
{
    CRAZPPropSheetPane& pane = sheet.GetNavigatorPane();
    Pump(30);
    ASSERT_EQ(3, pane.GetCount());
    sheet.SetActivePage(1);
    Pump(30);
    ASSERT_NE(0u, pane.GetButtonStyle(1) & TBBS_CHECKED);
    orvisk_test::Activate(sheet.m_hWnd);
    sheet.GetActivePage()->SetFocus();
    const struct
    {
        int nActive;
        int nMarked;
    } steps[] = {{2, 2}, {0, 0}};
    for (const auto& step : steps)
    {
        orvisk_test::PressKey(VK_TAB, VK_CONTROL);
        orvisk_test::PumpPreTranslated(100);
        EXPECT_EQ(step.nActive, sheet.GetActiveIndex());
        EXPECT_EQ(step.nMarked, sheet.GetMarkedButton());
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(i == step.nMarked, (pane.GetButtonStyle(i) & TBBS_CHECKED) != 0) << step.nActive << " " << i;
    }
}

}  // namespace
