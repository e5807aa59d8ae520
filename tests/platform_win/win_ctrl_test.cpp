// Controls and drawing: check list box, drag rectangles, list dialog.
#include "win_test_util.h"
#include "win_test_resources.h"
#include "screenshot.h"
#include <afxcmn.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using orvisk_test::CaptureDC;
using orvisk_test::Image;

// Exercises the wrappers for list, tree, header, check list, image list and device contexts on
// real windows and a memory bitmap. The list dialog attaches its controls during data exchange and
// then fills them; its fixture shows the dialog and lets it paint before a test sends input and
// reads back checks and counters. The drag rectangle fixture paints a known pattern into a bitmap,
// so that snapshots taken before and after drawing can be compared pixel by pixel. This header
// class counts its subclassing hook to show that attaching to an existing control runs it.
class CSortHeader : public CHeaderCtrl
{
public:
    int preSubclass = 0;
    void PreSubclassWindow() override
    {
        ++preSubclass;
        CHeaderCtrl::PreSubclassWindow();
    }
};

class CListDlg : public CDialog
{
public:
    CListDlg() : CDialog(IDD_TEST_LIST) {}
    CListCtrl m_list;
    CCheckListBox m_checks;
    CSortHeader m_header;
    int chkChange = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_LIST, m_list);
        DDX_Control(pDX, IDC_TEST_CHECKLIST, m_checks);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange that attaches m_list and m_checks, so it has to
        // come before they are used.
        CDialog::OnInitDialog();
        // The header is created by the list control and has no entry of its own in DoDataExchange,
        // so it is attached by handle.
        m_header.SubclassWindow(m_list.GetHeaderCtrl()->GetSafeHwnd());
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, "Address", LVCFMT_LEFT, 110);
        m_list.InsertColumn(1, "Model", LVCFMT_LEFT, 150);
        m_list.InsertColumn(2, "MAC", LVCFMT_LEFT, 120);
        const char* rows[][3] = {
            { "198.18.0.10", "Dome 2MP", "00:11:22:33:44:55" },
            { "198.18.0.11", "Bullet 4K", "00:11:22:33:44:56" },
            { "198.18.0.12", "PTZ 20x", "00:11:22:33:44:57" },
        };
        for (int i = 0; i < 3; i++)
        {
            // InsertItem creates the row and fills column 0 only; the other columns can be set
            // once the row exists.
            m_list.InsertItem(i, rows[i][0]);
            m_list.SetItemText(i, 1, rows[i][1]);
            m_list.SetItemText(i, 2, rows[i][2]);
        }
        m_checks.AddString("Show hidden");
        m_checks.AddString("Same subnet only");
        m_checks.AddString("Resolve names");
        return TRUE;
    }
    void OnCheckChange() { ++chkChange; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDlg, CDialog)
    ON_CLBN_CHKCHANGE(IDC_TEST_CHECKLIST, OnCheckChange)
END_MESSAGE_MAP()

class ListDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created modeless, because a modal dialog would run its own loop and not return to the
        // test.
        ASSERT_TRUE(dlg.Create(IDD_TEST_LIST));
        dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        dlg.SetForegroundWindow();
        dlg.UpdateWindow();
        wintest::PumpFor(50);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    // Centre of item nIndex's check box, or its text when onText.
    CPoint ItemPoint(int nIndex, bool onText)
    {
        CRect rect;
        dlg.m_checks.GetItemRect(nIndex, rect);
        // Seven pixels in from the left edge falls on the check box and 60 falls beyond it on the
        // text. The point is in the list box's client coordinates, as the mouse messages expect.
        return CPoint(onText ? rect.left + 60 : rect.left + 7, rect.CenterPoint().y);
    }
    void Click(CPoint pt)
    {
        // The messages are sent straight to the control, so the real mouse is not involved and the
        // result can be checked as soon as Click returns.
        dlg.m_checks.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        dlg.m_checks.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    CListDlg dlg;
};

TEST_F(ListDialogTest, CheckListBoxTogglesByClickAndSpace)
{
    CCheckListBox& box = dlg.m_checks;
    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetCheck(1), 0);

    Click(ItemPoint(1, false));
    EXPECT_EQ(box.GetCheck(1), 1);
    EXPECT_EQ(dlg.chkChange, 1);
    Click(ItemPoint(1, false));
    EXPECT_EQ(box.GetCheck(1), 0);
    EXPECT_EQ(dlg.chkChange, 2);

    // A click on the text selects without toggling.
    Click(ItemPoint(2, true));
    EXPECT_EQ(box.GetCheck(2), 0);
    EXPECT_EQ(box.GetCurSel(), 2);
    EXPECT_EQ(dlg.chkChange, 2);

    // Space on the caret item, delivered through the dialog's pre-translation.
    box.SetFocus();
    ::PostMessage(box.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    // A posted key is handled only when messages are pumped; sending it directly would bypass the
    // pre-translation.
    wintest::PumpPending();
    EXPECT_EQ(box.GetCheck(2), 1);
    EXPECT_EQ(dlg.chkChange, 3);

    // Disabled items ignore the mouse.
    box.Enable(0, FALSE);
    Click(ItemPoint(0, false));
    EXPECT_EQ(box.GetCheck(0), 0);
    EXPECT_EQ(dlg.chkChange, 3);

    // Item data still belongs to the caller; checks follow their items.
    box.SetItemData(2, 0xABCD);
    EXPECT_EQ(box.GetItemData(2), (DWORD_PTR)0xABCD);
    box.InsertString(0, "First");
    // The new first item moves the others down by one: the checked item with its data goes from 2
    // to 3, and the disabled one from 0 to 1.
    EXPECT_EQ(box.GetCheck(3), 1);
    EXPECT_EQ(box.GetItemData(3), (DWORD_PTR)0xABCD);
    EXPECT_FALSE(box.IsEnabled(1));
    // An index past the end is refused, and the states of the existing items must not shift
    // because of it.
    EXPECT_EQ(box.DeleteString(99), LB_ERR);
    box.DeleteString(0);
    EXPECT_EQ(box.GetCheck(2), 1);
}

TEST_F(ListDialogTest, ScreenshotOfListHeaderAndButtons)
{
    EXPECT_EQ(dlg.m_header.preSubclass, 1);
    EXPECT_EQ(dlg.m_header.GetItemCount(), 3);
    EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "Bullet 4K");
    dlg.m_checks.SetCheck(0, 1);
    dlg.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Paints the dialog and its children at once, so the picture shows the check and the selection
    // just set.
    dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    wintest::PumpFor(100);
    std::string path = orvisk_test::SaveWindowPng(dlg.m_hWnd, "win_list_dialog");
    EXPECT_FALSE(path.empty());
}

// Drag rectangles ---------------------------------------------------------

class DragRectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDC screen;
        screen.Attach(::GetDC(NULL));
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap,
        // and one made to match it would have no colours.
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 120, 100));
        ::ReleaseDC(NULL, screen.Detach());
        pOld = dc.SelectObject(&bitmap);
        // A pattern, so an inversion anywhere shows.
        for (int y = 0; y < 100; y += 10)
            for (int x = 0; x < 120; x += 10)
                dc.FillSolidRect(x, y, 10, 10, RGB((x * 2) & 0xFF, (y * 2) & 0xFF, ((x + y) * 3) & 0xFF));
    }
    // GDI does not delete a bitmap that is still selected into a DC. The bitmap member is
    // destroyed before dc, as members go in reverse order, so the old bitmap has to be put back
    // here.
    void TearDown() override { dc.SelectObject(pOld); }
    Image Snap() { return CaptureDC(dc.m_hDC, 0, 0, 120, 100); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
};

TEST_F(DragRectTest, DrawingTwiceRestoresThePixels)
{
    Image before = Snap();
    CRect rect(10, 10, 70, 60);
    CSize size(4, 4);
    dc.DrawDragRect(rect, size, NULL, size);
    Image drawn = Snap();
    int changedFrame = 0, changedInside = 0;
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 120; x++)
        {
            // A frame 4 thick around 10,10-70,60 leaves the inner rectangle 14,14-66,56. Its area
            // is 60 * 50 - 52 * 42 = 816 pixels, and about half of them change, well above the 200
            // required below.
            bool inFrame = rect.PtInRect(CPoint(x, y)) && !CRect(14, 14, 66, 56).PtInRect(CPoint(x, y));
            bool changed = drawn.At(x, y) != before.At(x, y);
            if (changed && inFrame)
                ++changedFrame;
            // Despite its name this counts each change off the frame, around the rectangle as well
            // as inside it.
            if (changed && !inFrame)
                ++changedInside;
        }
    EXPECT_GT(changedFrame, 200);  // the halftone frame: every other pixel
    EXPECT_EQ(changedInside, 0);   // nothing outside the frame

    dc.DrawDragRect(rect, size, NULL, size);
    EXPECT_EQ(Snap().pixels, before.pixels);

    // Moving draws the difference; erasing with an empty rectangle restores.
    CRect moved(30, 25, 100, 90);
    dc.DrawDragRect(rect, size, NULL, size);
    // The third argument must be the rectangle drawn last, with its size in the fourth, because
    // the old frame is removed by inverting the same pixels again. A wrong one would leave traces
    // that the final comparison shows.
    dc.DrawDragRect(moved, size, rect, size);
    CRect empty(0, 0, 0, 0);
    dc.DrawDragRect(empty, CSize(0, 0), moved, size);
    EXPECT_EQ(Snap().pixels, before.pixels);
}

TEST_F(DragRectTest, FillSolidAndThreeDRect)
{
    dc.FillSolidRect(CRect(0, 0, 40, 30), RGB(10, 20, 30));
    dc.Draw3dRect(CRect(0, 0, 40, 30), RGB(255, 255, 255), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
    // The first colour covers the top and left edges but stops one pixel short of the far corners,
    // so row 28 is its last one here. The corner at 39,0 already belongs to the second colour.
    EXPECT_EQ(dc.GetPixel(0, 28), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(39, 29), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(39, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(20, 15), RGB(10, 20, 30));
    // Selection returns the previous object, wrapped.
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* pOldPen = dc.SelectObject(&pen);
    ASSERT_NE(pOldPen, nullptr);
    // Putting the old pen back must return the very CPen object selected before, not a new
    // wrapper. It also frees the pen from the DC before its destructor runs.
    EXPECT_EQ(dc.SelectObject(pOldPen), &pen);
}

TEST(CommonControlTest, LongItemTextsRoundTrip)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    // Long enough to outgrow a small fixed buffer; the different first and last letters reveal a
    // text that was cut off or shifted.
    std::string longText(700, 'x');
    longText[0] = 'A';
    longText[699] = 'Z';

    CListCtrl list;
    // LVS_SHAREIMAGELISTS keeps the control from destroying the image list assigned below, which
    // belongs to the images object.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, CRect(0, 0, 200, 100), &host, 1));
    list.InsertColumn(0, "A", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 80);
    EXPECT_EQ(list.InsertItem(0, "row"), 0);
    EXPECT_TRUE(list.SetItemText(0, 1, longText.c_str()));
    EXPECT_EQ(std::string((LPCTSTR)list.GetItemText(0, 1)), longText);
    EXPECT_TRUE(list.SetItemData(0, 0x5A5A));
    EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)0x5A5A);
    EXPECT_EQ(list.GetItemText(5, 0), "");  // no such row

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 200), &host, 2));
    HTREEITEM hRoot = tree.InsertItem("root");
    HTREEITEM hChild = tree.InsertItem(longText.c_str(), hRoot);
    EXPECT_EQ(tree.GetParentItem(hChild), hRoot);
    EXPECT_EQ(std::string((LPCTSTR)tree.GetItemText(hChild)), longText);
    EXPECT_TRUE(tree.ItemHasChildren(hRoot));

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    EXPECT_EQ(CImageList::FromHandlePermanent(images.m_hImageList), &images);
    // Returns the list set before, which is null the first time. Reading it back afterwards must
    // give the same C++ object, found through its handle.
    EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
    // Takes the list and tree windows down with it while their C++ objects still exist, so the
    // image list is no longer in use when images is destroyed.
    host.DestroyWindow();
}

}  // namespace
