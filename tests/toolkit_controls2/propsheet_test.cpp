// CRAZPPropertySheet and CRAZPPropertyPage with the plain tab form: pages
// switch, the sheet hears of each activation, and keys pass the routing.
#include <gtest/gtest.h>

#include <vector>

#include "RAZPPopupMenu.h"
#include "RAZPPropertySheet.h"
#include "controls2_test_res.h"
#include "test_common2.h"

namespace ORVISK_TEST_FILE {

using namespace controls2_test;

class CTestSheet : public CRAZPPropertySheet
{
public:
    std::vector<CPropertyPage*> activated;
    CTestSheet() : CRAZPPropertySheet(_T("Sheet")) {}
    void OnPageActivated(CPropertyPage* pPage) override
    {
        activated.push_back(pPage);
        CRAZPPropertySheet::OnPageActivated(pPage);
    }
};

TEST(PropertySheetTest, PlainTabsActivatePagesThroughTheSheet)
{
    CTestSheet sheet;
    CRAZPPropertyPage pageA(IDD_TEST_PAGE_A);
    CRAZPPropertyPage pageB(IDD_TEST_PAGE_B);
    sheet.AddPage(&pageA);
    sheet.AddPage(&pageB);
    EXPECT_EQ(0, sheet.GetNavigatorMode());

    ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0));
    Activate(sheet.m_hWnd);
    PumpMessages(50);

    ASSERT_FALSE(sheet.activated.empty());
    EXPECT_EQ(&pageA, sheet.activated.back());
    EXPECT_NE((HWND)NULL, pageA.GetSafeHwnd());

    EXPECT_TRUE(sheet.SetActivePage(1));
    PumpMessages(20);
    EXPECT_EQ(&pageB, sheet.activated.back());
    EXPECT_EQ(1, sheet.GetActiveIndex());

    // The tab control is the plain navigator: visible, with both tabs.
    HWND hwndTab = (HWND)sheet.SendMessage(PSM_GETTABCONTROL);
    ASSERT_NE((HWND)NULL, hwndTab);
    EXPECT_TRUE(::IsWindowVisible(hwndTab));
    EXPECT_EQ(2, TabCtrl_GetItemCount(hwndTab));

    // Without an open toolkit menu, keys pass the routing to the sheet.
    MSG msg;
    memset(&msg, 0, sizeof(msg));
    msg.hwnd = pageA.GetDlgItem(IDC_TEST_PAGE_EDIT)->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    EXPECT_FALSE(pageA.GetDlgImpl().PreTranslateMessage(&msg));

    // No tree navigator: nothing to remove.
    EXPECT_FALSE(sheet.RemovePageFromTree(NULL));
    EXPECT_FALSE(sheet.RemovePageFromTree(&pageA));

    EXPECT_FALSE(orvisk_test::SaveWindowPng(sheet.m_hWnd, "property_sheet_tabs").empty());
    sheet.DestroyWindow();
}

// A page and a sheet that end while the menu routing is hooked to one of
// them leave no routing behind that names an object gone.
TEST(PropertySheetTest, PagesAndSheetsEndingWhileHookedLeaveNoRouting)
{
    CRAZPPopupMenu menu;  // never shown: only named as the open menu
    for (BOOL bSheet : {FALSE, TRUE})
    {
        SCOPED_TRACE(bSheet ? "sheet" : "page");
        {
            CRAZPPropertySheet sheet(_T("Sheet"));
            CRAZPPropertyPage page(IDD_TEST_PAGE_A);
            CRAZPDlgImpl& impl = bSheet ? sheet.GetDlgImpl() : page.GetDlgImpl();
            impl.SetActiveMenu(&menu);
            ASSERT_EQ(CRAZPDlgImpl::GetHookedImpl(), &impl);
        }
        EXPECT_EQ(CRAZPDlgImpl::GetHookedImpl(), (CRAZPDlgImpl*)NULL);
        // The hook itself goes when the menu routing ends.
        CRAZPPropertyPage other(IDD_TEST_PAGE_B);
        other.SetActiveMenu(NULL);
        EXPECT_EQ(CRAZPDlgImpl::GetMouseHook(), (HHOOK)NULL);
        EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    }
}

// A page that outlives the sheet whose category held it is added plainly
// to a tree sheet: it stands at the top of the tree.
TEST(PropertySheetTest, APageOutlivingItsCategoryStandsAtTheTopOfTheNextTree)
{
    CRAZPPropertyPage page(IDD_TEST_PAGE_A);
    {
        CRAZPPropertySheet first(_T("First"));
        first.SetNavigatorMode(CRAZPPropertySheet::PropSheetLook_Tree, 120);
        first.AddPageToCategory(first.AddCategory(_T("System")), &page);
        ASSERT_TRUE(first.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0));
        PumpMessages(20);
        first.DestroyWindow();
        PumpMessages(20);
    }
    CRAZPPropertySheet second(_T("Second"));
    second.SetNavigatorMode(CRAZPPropertySheet::PropSheetLook_Tree, 120);
    second.AddPage(&page);
    ASSERT_TRUE(second.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0));
    PumpMessages(20);
    CTreeCtrl& tree = second.GetNavigatorTree();
    const HTREEITEM hRoot = tree.GetRootItem();
    ASSERT_NE(hRoot, (HTREEITEM)NULL);
    EXPECT_EQ(tree.GetItemData(hRoot), (DWORD_PTR)&page);
    EXPECT_EQ(tree.GetParentItem(hRoot), (HTREEITEM)NULL);
    EXPECT_EQ(tree.GetNextSiblingItem(hRoot), (HTREEITEM)NULL);
    second.DestroyWindow();
    PumpMessages(20);
}

}  // namespace
