// The mouse manager: registered views and their double-click bindings, and
// the bindings' archive record, including corrupt counts; the customize
// sheet's mouse page that edits the bindings.
#include "customize_host.h"

#include "RAZPMouseManager.h"
#include "RAZPMousePage.h"
#include "control_text.h"
#include "screenshot.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

// Checks the mouse manager first by itself and then through the customize sheet's mouse page.
// Store and Load run Serialize over an in-memory archive, and Record builds byte images for
// comparison or as damaged input. The page tests register three views before they open the sheet,
// click through its controls, and then query the same manager object, so a binding is seen both on
// the page and where it is kept.
std::vector<BYTE> Store(CRAZPMouseManager& manager)
{
    CMemFile file;
    {
        // CArchive buffers its output. The inner block ends its life, which flushes the buffer
        // into the file; without it the length read below could miss the last bytes.
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Loads the record; false when the archive exception ended it.
bool Load(CRAZPMouseManager& manager, std::vector<BYTE> bytes)
{
    // CMemFile attaches to a non-const buffer instead of copying it. The by-value parameter
    // supplies a private copy that outlives both the file and the archive.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        manager.Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        // MFC throws exceptions as pointers, so a handler that ends one has to free it with
        // Delete.
        e->Delete();
        return false;
    }
    return true;
}

// Lays out each value as four bytes, lowest first, as an archive does on Windows: 3 becomes 03 00
// 00 00 and -1 becomes FF FF FF FF. The unsigned cast makes the shift bring in zeros for negative
// values.
std::vector<BYTE> Record(std::initializer_list<int32_t> values)
{
    std::vector<BYTE> bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; i++)
            bytes.push_back((BYTE)((uint32_t)v >> (8 * i)));
    return bytes;
}

TEST(MouseManagerTest, ViewsAreFoundByNameAndTheManagerIsTheProcessWideOneWhileItLives)
{
    {
        // Construction publishes the manager in the global pointer and destruction at the end of
        // this block clears it, which the check after the block needs.
        CRAZPMouseManager manager;
        EXPECT_EQ(g_pMouseManager, &manager);
        EXPECT_TRUE(manager.AddView(7, _T("Zeta"), 120));
        EXPECT_TRUE(manager.AddView(3, _T("Alpha")));
        EXPECT_FALSE(manager.AddView(9, _T("Alpha"))) << "a name is registered once";
        EXPECT_FALSE(manager.AddView(4, _T("")));
        EXPECT_EQ(manager.GetViewIdByName(_T("Zeta")), 7);
        EXPECT_EQ(manager.GetViewIdByName(_T("Nobody")), -1);
        EXPECT_EQ(manager.GetViewIconId(7), 120u);
        EXPECT_EQ(manager.GetViewIconId(3), 0u);
        CStringList names;
        manager.GetViewNames(names);
        EXPECT_EQ(names.GetCount(), 2);

        manager.SetCommandForDblClick(7, 500);
        EXPECT_EQ(manager.GetViewDblClickCommand(7), 500u);
        manager.SetCommandForDblClick(7, 0);
        EXPECT_EQ(manager.GetViewDblClickCommand(7), 0u) << "command 0 removes the binding";
    }
    EXPECT_EQ(g_pMouseManager, (CRAZPMouseManager*)NULL);
}

TEST(MouseManagerTest, TheArchiveRoundTripsEveryBindingAndReadingReplacesThemAll)
{
    CRAZPMouseManager source;
    source.SetCommandForDblClick(1, 101);
    source.SetCommandForDblClick(2, 202);
    source.SetCommandForDblClick(5, 505);
    const std::vector<BYTE> bytes = Store(source);
    EXPECT_EQ(bytes.size(), 4u + 3u * 8u) << "a count and three pairs";
    // Just the count is compared byte for byte, so the test does not depend on the order in which
    // the manager writes its pairs.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), Record({3}));

    CRAZPMouseManager target;
    // This binding is not in the record, so it shows whether reading replaces the old bindings or
    // merges with them.
    target.SetCommandForDblClick(9, 909);
    ASSERT_TRUE(Load(target, bytes));
    EXPECT_EQ(target.GetViewDblClickCommand(1), 101u);
    EXPECT_EQ(target.GetViewDblClickCommand(2), 202u);
    EXPECT_EQ(target.GetViewDblClickCommand(5), 505u);
    EXPECT_EQ(target.GetViewDblClickCommand(9), 0u) << "reading replaces every binding";
}

TEST(MouseManagerTest, CorruptCountsAreRefusedAndTheEarlierBindingsStay)
{
    // Each count disagrees with the bytes behind it: -1 is no count at all, 3 is followed by two
    // pairs, and 0x7FFFFFFF, the largest signed 32-bit value, by none. Two of the records hold a
    // whole pair for view 1, which must not get into the manager before the damage is noticed.
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"negative count", Record({-1, 1, 101})},
        {"more pairs than the archive holds", Record({3, 1, 101, 2, 202})},
        {"huge count", Record({0x7FFFFFFF})},
        {"a pair cut in half", [] {
             // Twelve bytes are cut to ten: the count promises one pair, but its second value has
             // two of its four bytes.
             std::vector<BYTE> b = Record({1, 1, 101});
             b.resize(b.size() - 2);
             return b;
         }()},
    };
    for (const Case& c : cases)
    {
        CRAZPMouseManager manager;
        manager.SetCommandForDblClick(4, 404);
        EXPECT_FALSE(Load(manager, c.bytes)) << c.what;
        EXPECT_EQ(manager.GetViewDblClickCommand(4), 404u) << c.what;
        EXPECT_EQ(manager.GetViewDblClickCommand(1), 0u) << c.what;
    }
}

// ---------------------------------------------------------------------------
// The mouse page
// ---------------------------------------------------------------------------

using namespace customize_test;

// The manager is a member, so it exists before SetUp registers the views and outlives the frame
// that TearDown destroys. Tests use pSheet and pPage between Open and CloseSheet, as nothing
// resets them afterwards.
class MousePageTest : public ::testing::Test
{
protected:
    CRAZPMouseManager manager;
    customize_test::CCustHostFrame* pFrame = NULL;
    CRAZPToolbarCustomize* pSheet = NULL;
    CRAZPMousePage* pPage = NULL;

    void SetUp() override
    {
        // Registered out of name order; "Middle" is bound already.
        ASSERT_TRUE(manager.AddView(3, _T("Zeta"), IDI_CUST_VIEW_RED));
        ASSERT_TRUE(manager.AddView(1, _T("Alpha")));
        ASSERT_TRUE(manager.AddView(2, _T("Middle"), IDI_CUST_VIEW_BLUE));
        manager.SetCommandForDblClick(2, ID_CUST_NEW);
        pFrame = CreateHostFrame();
        ASSERT_NE(pFrame, (CCustHostFrame*)NULL);
    }
    void TearDown() override
    {
        DestroyHostFrame(pFrame);
        EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
    }
    void Open()
    {
        pSheet = OpenSheet(pFrame);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        pPage = pSheet->GetMousePage();
        // No keyboard manager is made here, so no keyboard page comes in between; with one, this
        // index would be 4.
        ASSERT_EQ(pSheet->GetPageIndex((CPropertyPage*)pPage), 3) << "after commands, toolbars and menu";
        ActivatePage(pSheet, pPage);
        ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
        orvisk_test::Activate(pSheet->GetSafeHwnd());
    }
    HWND Views() { return pPage->m_wndListOfViews.GetSafeHwnd(); }
    void ClickView(int iItem)
    {
        CRect rect;
        pPage->m_wndListOfViews.GetItemRect(iItem, rect, LVIR_LABEL);
        CPoint pt = rect.CenterPoint();
        pPage->m_wndListOfViews.ClientToScreen(&pt);
        ClickAt(pt);
    }
    bool IsChecked(UINT nID) { return pPage->IsDlgButtonChecked(nID) == BST_CHECKED; }
    // The command id is read from the item data, so the order of the list does not matter. 0
    // stands for no selection, the value the manager also gives for no binding.
    UINT SelectedCommand()
    {
        const int iSel = pPage->m_wndListOfCommands.GetCurSel();
        return iSel >= 0 ? (UINT)pPage->m_wndListOfCommands.GetItemData(iSel) : 0;
    }
};

TEST_F(MousePageTest, ViewsAreListedInNameOrderWithTheirIcons)
{
    Open();
    ASSERT_EQ(pPage->m_wndListOfViews.GetItemCount(), 3);
    EXPECT_EQ(orvisk_test::ListItemText(Views(), 0, 0), "Alpha");
    EXPECT_EQ(orvisk_test::ListItemText(Views(), 1, 0), "Middle");
    EXPECT_EQ(orvisk_test::ListItemText(Views(), 2, 0), "Zeta");
    EXPECT_EQ(pPage->m_ViewsImages.GetImageCount(), 2);
    EXPECT_LT(orvisk_test::ListItemImage(Views(), 0, 0), 0) << "a view without an icon";
    const int iMiddle = orvisk_test::ListItemImage(Views(), 1, 0);
    const int iZeta = orvisk_test::ListItemImage(Views(), 2, 0);
    EXPECT_GE(iMiddle, 0);
    EXPECT_GE(iZeta, 0);
    EXPECT_NE(iMiddle, iZeta);

    // The icons are drawn: the red square beside "Zeta", the blue disc beside "Middle".
    pPage->m_wndListOfViews.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump(50);
    orvisk_test::SaveWindowPng(pSheet->GetSafeHwnd(), "customize_mouse_page");
    const orvisk_test::Image image = orvisk_test::CaptureWindow(Views());
    // Item rectangles count from the list's client area and the capture from the window's corner,
    // so the offset between the two is added.
    auto IconCentre = [&](int iItem) {
        CRect rect;
        pPage->m_wndListOfViews.GetItemRect(iItem, rect, LVIR_ICON);
        return rect.CenterPoint() + ClientOriginInCapture(&pPage->m_wndListOfViews);
    };
    const CPoint ptZeta = IconCentre(2), ptMiddle = IconCentre(1);
    const COLORREF clrZeta = image.ColorAt(ptZeta.x, ptZeta.y);
    const COLORREF clrMiddle = image.ColorAt(ptMiddle.x, ptMiddle.y);
    // The limits of 150 and 80 ask for a clearly dominant channel, not an exact colour, which
    // leaves room for blending when the icon is drawn.
    EXPECT_GT(GetRValue(clrZeta), 150) << std::hex << clrZeta;
    EXPECT_LT(GetBValue(clrZeta), 80) << std::hex << clrZeta;
    EXPECT_GT(GetBValue(clrMiddle), 150) << std::hex << clrMiddle;
    EXPECT_LT(GetRValue(clrMiddle), 80) << std::hex << clrMiddle;
    CloseSheet();
}

TEST_F(MousePageTest, AViewWithoutBindingHasNoCommandAndChoosingOneBindsIt)
{
    Open();
    // The first view is selected: it has no binding.
    EXPECT_EQ(pPage->GetSelectedViewId(), 1);
    // Control 16632 stands for no command and 16633 for using one; the checks here and below
    // expect one of the pair to be on and the command list to be enabled with 16633.
    EXPECT_TRUE(IsChecked(16632));
    EXPECT_FALSE(IsChecked(16633));
    EXPECT_FALSE(pPage->m_wndListOfCommands.IsWindowEnabled());
    EXPECT_EQ(pPage->m_wndListOfCommands.GetCurSel(), -1);
    EXPECT_GT(pPage->m_wndListOfCommands.GetCount(), 5) << "every command of the sheet";

    // A bound view shows its command.
    ClickView(1);
    EXPECT_EQ(pPage->GetSelectedViewId(), 2);
    EXPECT_TRUE(IsChecked(16633));
    EXPECT_FALSE(IsChecked(16632));
    EXPECT_TRUE(pPage->m_wndListOfCommands.IsWindowEnabled());
    EXPECT_EQ(SelectedCommand(), (UINT)ID_CUST_NEW);
    EXPECT_EQ(TextOf(&pPage->m_wndCommandDescription), CString(_T("Creates a document")));

    // "Alpha": use a command, then choose one in the list.
    ClickView(0);
    EXPECT_FALSE(pPage->m_wndListOfCommands.IsWindowEnabled());
    ClickAt(CheckBoxOf(pPage->GetDlgItem(16633)));
    EXPECT_TRUE(pPage->m_wndListOfCommands.IsWindowEnabled());
    // The list shows the path text of a nested command, so the item is looked up by that and not
    // by its menu text "Mail Recipient".
    const int iMail = FindItem(pPage->m_wndListOfCommands, _T("FileSendToMailRecipient"));
    ASSERT_GE(iMail, 0);
    ClickAt(ListItemCenter(pPage->m_wndListOfCommands, iMail));
    // The sheet is still open here, so the page has to write the binding as soon as the selection
    // changes.
    EXPECT_EQ(manager.GetViewDblClickCommand(1), (UINT)ID_CUST_MAIL);
    EXPECT_EQ(TextOf(&pPage->m_wndCommandDescription), CString(_T("Sends the document by mail")));

    // No command removes the binding.
    ClickAt(CheckBoxOf(pPage->GetDlgItem(16632)));
    EXPECT_EQ(manager.GetViewDblClickCommand(1), 0u);
    EXPECT_FALSE(pPage->m_wndListOfCommands.IsWindowEnabled());
    EXPECT_EQ(pPage->m_wndListOfCommands.GetCurSel(), -1);
    EXPECT_EQ(manager.GetViewDblClickCommand(2), (UINT)ID_CUST_NEW) << "other views keep theirs";
    CloseSheet();
}

TEST_F(MousePageTest, ACommandChosenBeforeAnyViewBindsNothing)
{
    Open();
    // Index -1 addresses all items of a list view, so this call clears the whole selection.
    pPage->m_wndListOfViews.SetItemState(-1, 0, LVIS_SELECTED);
    Pump(30);
    ASSERT_EQ(pPage->GetSelectedViewId(), -1);
    ClickAt(CheckBoxOf(pPage->GetDlgItem(16633)));
    ASSERT_TRUE(pPage->m_wndListOfCommands.IsWindowEnabled());
    ClickAt(ListItemCenter(pPage->m_wndListOfCommands, 0));
    // With no view to attach it to, the clicked command must leave the three views as SetUp made
    // them: 2 bound, 1 and 3 unbound.
    for (int iView : {1, 2, 3})
        EXPECT_EQ(manager.GetViewDblClickCommand(iView), iView == 2 ? (UINT)ID_CUST_NEW : 0u) << iView;
    CloseSheet();
}

}  // namespace
