// The main-dialog-shaped test dialog: template, DDX_Control, painting of the
// skinned list and header, sorting by header clicks and per-cell colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "RAZPGlobalData.h"
#include "memory_canvas.h"
#include "test_common.h"
#include "test_dialogs.h"
#include "input_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace controls_test;

const std::vector<std::string> kColumns = {"Model", "Address", "Vendor"};
const std::vector<std::vector<std::string>> kRows = {
    {"FD8134", "198.18.0.12", "Vivotek"},
    {"CB-100", "198.18.0.3", "Brickcom"},
    {"RC8021", "198.18.0.27", "Sercomm"},
    {"IPX-2", "198.18.0.5", "Dynacolor"},
};

// Gives each test a real, visible dialog with a filled list. The tests drive it with window
// messages and then check two things: the state the control objects report and the pixels read
// back from the windows.
class MainDialogTest : public ::testing::Test
{
protected:
    CTestMainDlg dlg;

    void SetUp() override
    {
        // The pointer has to be out of the way first: if it rested on the header, an item could
        // become hot before a test has moved anything, and HotItemFollowsTheMouseUntilItLeaves
        // starts from -1.
        orvisk_test::ParkCursor();
        ASSERT_TRUE(dlg.Create(IDD_TEST_MAIN, NULL));
        // SWP_NOSIZE makes the two zero sizes count for nothing, so the dialog keeps its template
        // size and just moves to a fixed place on the screen.
        dlg.SetWindowPos(NULL, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlg.m_wndList.Fill(kRows, kColumns);
        Activate(dlg.m_hWnd);
    }

    void TearDown() override
    {
        // The window can be gone already: one test destroys the dialog itself, and gtest runs
        // TearDown even when the assertion on Create in SetUp has failed.
        if (dlg.GetSafeHwnd() != NULL)
            dlg.DestroyWindow();
    }

    // Asks the list window rather than the control object for its header, so the result can serve
    // as an independent check on GetHeaderCtrl().
    HWND Header() { return ListView_GetHeader(dlg.m_wndList.m_hWnd); }

    void ClickHeader(int nColumn)
    {
        // Presses and releases in the middle of the item, well away from the dividers at its ends,
        // where a press would begin a column resize instead of a click. The messages are sent, not
        // posted, so both have been handled before the pumping starts.
        RECT rect;
        Header_GetItemRect(Header(), nColumn, &rect);
        LPARAM pt = PointParam((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ::SendMessage(Header(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
        ::SendMessage(Header(), WM_LBUTTONUP, 0, pt);
        PumpMessages(30);
    }

    // The square in which the header draws the sort arrow of a column.
    RECT ArrowRect(int nColumn)
    {
        // Repeats the header's own arrow geometry: the item is shrunk by 5 on each side, and a
        // square as wide as the remaining height is kept at the right end. An item (100, 0, 180,
        // 20) becomes (105, 5, 175, 15), and the square is then (165, 5, 175, 15). If the drawing
        // code moves its arrow, this has to move with it.
        CRect rect;
        Header_GetItemRect(Header(), nColumn, &rect);
        rect.DeflateRect(5, 5);
        rect.left = rect.right - rect.Height();
        return rect;
    }

    int ArrowPixels(const orvisk_test::Image& image, int nColumn)
    {
        // The reference colour comes from the left edge of the header at half height, where
        // neither text nor an arrow is expected. Whatever differs from it inside the arrow square
        // is counted, so a title long enough to reach the square would count as an arrow too.
        COLORREF clrFace = image.ColorAt(1, image.height / 2);
        return CountPixels(image, ArrowRect(nColumn), [&](COLORREF c) { return !Near(c, clrFace, 4); });
    }
};

TEST_F(MainDialogTest, TemplateControlsAreAttachedAndPainted)
{
    // DDX_Control attached every control object to its template control.
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.GetDlgItem(IDC_TEST_LIST)->m_hWnd), &dlg.m_wndList);
    // FromHandlePermanent finds just those objects that are attached to a handle and never makes a
    // temporary wrapper, so equality proves that the dialog's own member is attached.
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.GetDlgItem(IDOK)->m_hWnd), &dlg.m_btnOK);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.GetDlgItem(IDC_TEST_START)->m_hWnd), &dlg.m_btnStart);
    // The list's own header window is the skinned header.
    ASSERT_NE(Header(), (HWND)NULL);
    EXPECT_EQ(dlg.m_wndList.GetHeaderCtrl().GetSafeHwnd(), Header());
    // The header's direct parent is the list, and the dialog is one level further up, yet the
    // header must still count as part of a dialog. This matters for its default font, as the last
    // test of this file shows.
    EXPECT_TRUE(dlg.m_wndList.GetHeaderCtrl().IsDialogControl());
    // The buttons became owner-drawn, the default push button included.
    for (int id : {IDOK, IDCANCEL, IDC_TEST_START})
        EXPECT_EQ(dlg.GetDlgItem(id)->GetStyle() & BS_TYPEMASK, (DWORD)BS_OWNERDRAW) << id;

    // RDW_UPDATENOW together with RDW_ALLCHILDREN paints the dialog and its controls before the
    // call returns, so the captures below don't depend on paint messages still waiting in the
    // queue.
    dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(1500);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_FALSE(orvisk_test::SaveWindowPng(dlg.m_hWnd, "toolkit_main_dialog").empty());

    // A push button draws a raised 3-D frame: highlight top-left, dark
    // shadow bottom-right, the face inside, black text.
    orvisk_test::Image button = orvisk_test::CaptureWindow(dlg.m_btnStart.m_hWnd);
    // The checks below read fixed positions such as (3, 3), so an empty or tiny capture has to end
    // the test here.
    ASSERT_GT(button.width, 10);
    EXPECT_TRUE(Near(button.ColorAt(0, 0), g_razpGlobalData.clrBtnHighlight, 2));
    EXPECT_TRUE(Near(button.ColorAt(button.width - 1, button.height - 1), g_razpGlobalData.clrBtnDkShadow, 2));
    EXPECT_TRUE(Near(button.ColorAt(3, 3), g_razpGlobalData.clrBtnFace, 2));
    RECT all = {0, 0, button.width, button.height};
    // The wide tolerance of 40 lets smoothed glyph edges count as text. A handful of pixels is
    // enough, because the test asks whether a caption is there and not what it looks like.
    EXPECT_GT(CountPixels(button, all, [](COLORREF c) { return Near(c, g_razpGlobalData.clrBtnText, 40); }), 5);

    // The header paints its items over the button face with text in them.
    orvisk_test::Image header = orvisk_test::CaptureWindow(Header());
    ASSERT_GT(header.height, 8);
    RECT item0;
    Header_GetItemRect(Header(), 0, &item0);
    EXPECT_GT(CountPixels(header, item0, [](COLORREF c) { return Near(c, g_razpGlobalData.clrBtnText, 40); }), 5);
}

TEST_F(MainDialogTest, HeaderClicksSortDescendingThenAscendingAndMoveTheArrow)
{
    // A reference to the control object inside the list. The state is read through it, while the
    // clicks go to the window, so the test covers the whole way from the mouse message to the
    // sorted rows.
    CRAZPHeaderCtrl& header = dlg.m_wndList.GetHeaderCtrl();

    // The first click on an unsorted column sorts it descending, which the header reports as -1. A
    // second click on the same column turns it round to 1, and a column that isn't sorted reports
    // 0.
    ClickHeader(1);
    EXPECT_EQ(header.GetColumnState(1), -1);
    EXPECT_EQ(dlg.m_wndList.GetSortColumn(), 1);
    EXPECT_FALSE(dlg.m_wndList.IsSortAscending());
    // The order is that of text, not of numbers: the last parts compare by their first character,
    // '5', '3', '2', '1', which puts 27 below 3.
    EXPECT_EQ(dlg.m_wndList.Column(1),
              (std::vector<std::string>{"198.18.0.5", "198.18.0.3", "198.18.0.27", "198.18.0.12"}));
    // Has to be taken before the next click, which repaints the same header with the arrow turned
    // round.
    orvisk_test::Image descending = orvisk_test::CaptureWindow(Header());

    ClickHeader(1);
    EXPECT_EQ(header.GetColumnState(1), 1);
    EXPECT_EQ(dlg.m_wndList.Column(1),
              (std::vector<std::string>{"198.18.0.12", "198.18.0.27", "198.18.0.3", "198.18.0.5"}));
    orvisk_test::Image ascending = orvisk_test::CaptureWindow(Header());

    // The arrow is drawn in the sorted column only, and the two directions
    // look different.
    EXPECT_GT(ArrowPixels(descending, 1), 4);
    EXPECT_GT(ArrowPixels(ascending, 1), 4);
    EXPECT_EQ(ArrowPixels(ascending, 2), 0);
    // Both captures show the same header at the same size, so one rectangle fits both and the
    // pixels can be compared one by one. This catches an arrow that is drawn but looks the same in
    // both directions.
    RECT arrow = ArrowRect(1);
    int nDiffer = 0;
    for (int y = arrow.top; y < arrow.bottom; y++)
        for (int x = arrow.left; x < arrow.right; x++)
            nDiffer += descending.ColorAt(x, y) != ascending.ColorAt(x, y);
    EXPECT_GT(nDiffer, 2);

    // Another column: the first one loses its state and its arrow.
    ClickHeader(2);
    // Sorting by a column takes the state away from the one sorted before. The new column begins
    // descending again, although column 1 was last sorted ascending: the direction isn't carried
    // over.
    EXPECT_EQ(header.GetColumnState(1), 0);
    EXPECT_EQ(header.GetColumnState(2), -1);
    EXPECT_EQ(dlg.m_wndList.Column(2),
              (std::vector<std::string>{"Vivotek", "Sercomm", "Dynacolor", "Brickcom"}));
    orvisk_test::Image other = orvisk_test::CaptureWindow(Header());
    EXPECT_EQ(ArrowPixels(other, 1), 0);
    EXPECT_GT(ArrowPixels(other, 2), 4);
    orvisk_test::SaveWindowPng(dlg.m_hWnd, "toolkit_main_dialog_sorted");
}

TEST_F(MainDialogTest, HotItemFollowsTheMouseUntilItLeaves)
{
    CRAZPHeaderCtrl& header = dlg.m_wndList.GetHeaderCtrl();
    // Sends the header a mouse move to the middle of a column without moving the real pointer. The
    // flags are the message's key state, which is how the test pretends that a button is held
    // down.
    auto moveTo = [&](int nColumn, WPARAM flags) {
        RECT rect;
        Header_GetItemRect(Header(), nColumn, &rect);
        ::SendMessage(Header(), WM_MOUSEMOVE, flags, PointParam((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    };
    EXPECT_EQ(header.GetHighlightedItem(), -1);
    moveTo(0, 0);
    EXPECT_EQ(header.GetHighlightedItem(), 0);
    moveTo(2, 0);
    EXPECT_EQ(header.GetHighlightedItem(), 2);
    // With the button down the hot item stays.
    moveTo(1, MK_LBUTTON);
    EXPECT_EQ(header.GetHighlightedItem(), 2);
    ::SendMessage(Header(), WM_MOUSELEAVE, 0, 0);
    // Leaving must clear the hot item even though the last move, made with the button down, had
    // left it at column 2.
    EXPECT_EQ(header.GetHighlightedItem(), -1);
    // Makes an item hot again first, as the WM_CANCELMODE check would otherwise pass on the -1
    // left by WM_MOUSELEAVE.
    moveTo(1, 0);
    ::SendMessage(Header(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(header.GetHighlightedItem(), -1);
}

TEST_F(MainDialogTest, CellColourOverrideIsDrawn)
{
    CTestList& list = dlg.m_wndList;
    const COLORREF clrRed = RGB(255, 0, 0);
    // The test list applies this colour to the background of one cell, row 1 of column 1. The
    // neighbours checked below must stay free of it.
    list.clrOverride = clrRed;
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(30);

    orvisk_test::Image image = orvisk_test::CaptureWindow(list.m_hWnd);
    // The capture begins at the window's top-left corner, border included, while the list reports
    // cells in client coordinates. The offset is the distance between the two corners, 2 pixels
    // each way for a 2-pixel border, and is added to each cell before counting.
    CRect rectClient, rectWindow;
    list.GetClientRect(rectClient);
    list.ClientToScreen(rectClient);
    list.GetWindowRect(rectWindow);
    CPoint offset = rectClient.TopLeft() - rectWindow.TopLeft();

    auto redIn = [&](int row, int col) {
        CRect cell;
        // LVIR_LABEL gives the rectangle of one subitem. The colour is compared with a tolerance
        // of 10, so slight deviations still count as red.
        ListView_GetSubItemRect(list.m_hWnd, row, col, LVIR_LABEL, &cell);
        cell.OffsetRect(offset);
        return CountPixels(image, cell, [&](COLORREF c) { return Near(c, clrRed, 10); });
    };
    CRect cell;
    ListView_GetSubItemRect(list.m_hWnd, 1, 1, LVIR_LABEL, &cell);
    // More than half the cell is asked for, not the whole of it, because the text is drawn on top
    // of the red. The cells to the right and below must have none, which shows that the colour
    // neither spills over nor sticks for the next cell.
    EXPECT_GT(redIn(1, 1), cell.Width() * cell.Height() / 2);
    EXPECT_EQ(redIn(1, 2), 0);
    EXPECT_EQ(redIn(2, 1), 0);
    orvisk_test::SaveWindowPng(dlg.m_hWnd, "toolkit_list_cell_colour");
}

TEST_F(MainDialogTest, BackgroundBrushShowsThroughStaticControls)
{
    const COLORREF clrBack = RGB(0, 128, 64);
    dlg.SetBackgroundColor(clrBack);
    dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(30);
    orvisk_test::SaveWindowPng(dlg.m_hWnd, "toolkit_main_dialog_background");

    orvisk_test::Image status = orvisk_test::CaptureWindow(dlg.m_wndStatus.m_hWnd);
    RECT all = {0, 0, status.width, status.height};
    int nBack = CountPixels(status, all, [&](COLORREF c) { return Near(c, clrBack, 2); });
    // The status text covers part of the control, so just over half its pixels must show the
    // dialog's colour. A control painting its own background would fail this by a wide margin.
    EXPECT_GT(nBack, status.width * status.height / 2);

    CRect rectClient;
    dlg.GetClientRect(rectClient);
    // A point near the top-right corner of the client area, taken as free of controls, so that the
    // dialog's own background is read and not a child's. It is converted to screen coordinates
    // because the pixel comes from the screen's DC.
    CPoint pt(rectClient.right - 5, rectClient.top + 5);
    dlg.ClientToScreen(&pt);
    HDC hdc = ::GetDC(NULL);
    EXPECT_TRUE(Near(::GetPixel(hdc, pt.x, pt.y), clrBack, 2));
    ::ReleaseDC(NULL, hdc);
}

TEST_F(MainDialogTest, MarkedSortColumnIsTintedInRowsAndBelowThem)
{
    CTestList& list = dlg.m_wndList;
    // Marking must work when switched on before there is a sorted column; the click then makes
    // column 2 the sorted one.
    list.MarkSortedColumn(TRUE);
    ClickHeader(2);
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(30);
    orvisk_test::SaveWindowPng(dlg.m_hWnd, "toolkit_list_sort_tint");

    // Each channel of the list's background scaled by 0.97, rounded.
    const COLORREF clrBack = ListView_GetBkColor(list.m_hWnd);
    // The cast cuts off the fraction, so adding 0.5 rounds. For a white background each channel
    // goes from 255 to 247.35, then 247.85, and ends as 247.
    auto scaled = [](int c) { return (int)(c * 0.97 + 0.5); };
    const COLORREF clrTint = RGB(scaled(GetRValue(clrBack)), scaled(GetGValue(clrBack)), scaled(GetBValue(clrBack)));
    // With a black background the scaled colour would be black again, and the checks below could
    // no longer tell a tinted column from a plain one.
    ASSERT_NE(clrTint, clrBack);

    CRect rectCol1, rectCol2, rectItem;
    // The header's item rectangles serve as the columns' horizontal extent in the list's client
    // area. This holds while the list isn't scrolled sideways; otherwise the scroll position would
    // have to be taken into account.
    Header_GetItemRect(Header(), 1, &rectCol1);
    Header_GetItemRect(Header(), 2, &rectCol2);
    ListView_GetItemRect(list.m_hWnd, list.GetItemCount() - 1, &rectItem, LVIR_BOUNDS);
    const orvisk_test::Image image = orvisk_test::CaptureWindow(list.m_hWnd);
    // The capture includes the list's border: client coordinates move by it.
    CPoint ptClient(0, 0);
    list.ClientToScreen(&ptClient);
    CRect rectWindow;
    list.GetWindowRect(rectWindow);
    const CPoint off = ptClient - rectWindow.TopLeft();
    // Right end of a cell of the last row (beyond its text), and below the rows.
    const int yRow = (rectItem.top + rectItem.bottom) / 2 + off.y;
    // Six pixels under the last row there is no item left, so the colour there comes from the
    // painting of the empty area, not from the drawing of cells. That point still has to lie
    // inside the list, which limits how many rows the test data may have.
    const int yBelow = rectItem.bottom + 6 + off.y;
    // The match is exact, without tolerance. Three pixels in from the right end is clear of the
    // column's edge and beyond the short text.
    EXPECT_EQ(image.ColorAt(rectCol2.right - 3 + off.x, yRow), clrTint);
    EXPECT_EQ(image.ColorAt(rectCol2.right - 3 + off.x, yBelow), clrTint);
    EXPECT_EQ(image.ColorAt(rectCol1.right - 3 + off.x, yRow), clrBack);
    EXPECT_EQ(image.ColorAt(rectCol1.right - 3 + off.x, yBelow), clrBack);

    // Not marked: no tint.
    list.MarkSortedColumn(FALSE);
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const orvisk_test::Image plain = orvisk_test::CaptureWindow(list.m_hWnd);
    // The positions computed for the tinted capture are used again, which is valid because neither
    // the list nor its columns have moved in between.
    EXPECT_EQ(plain.ColorAt(rectCol2.right - 3 + off.x, yRow), clrBack);
    EXPECT_EQ(plain.ColorAt(rectCol2.right - 3 + off.x, yBelow), clrBack);
}

TEST_F(MainDialogTest, OnlyTheMainWindowRefreshesTheSharedDrawingData)
{
    // The current values are kept as the reference: a refresh must bring back exactly these, while
    // without one the false values set in the loop stay.
    const COLORREF clrFace = g_razpGlobalData.clrBtnFace;
    const RECT rectWork = g_razpGlobalData.rectDesktopWorkArea;
    const RECT rectStale = {1, 2, 3, 4};
    // The application object holds the main window pointer that decides whether the dialog
    // refreshes the shared data. It lives for this test alone.
    CWinApp app("refresh test");
    struct Case
    {
        const char* name;
        CWnd* pMainWnd;
        bool bRefreshed;
    };
    // The middle case uses a real window of the same dialog, so it isn't enough that some main
    // window exists: it has to be the dialog that receives the message.
    const Case cases[] = {{"no main window", NULL, false}, {"another main window", &dlg.m_wndList, false},
                          {"the dialog", &dlg, true}};
    for (const Case& c : cases)
    {
        app.m_pMainWnd = c.pMainWnd;
        // Set anew in each round, so that a refresh in one case can't make the next one look
        // refreshed.
        g_razpGlobalData.clrBtnFace = RGB(1, 2, 3);
        g_razpGlobalData.rectDesktopWorkArea = rectStale;
        dlg.SendMessage(WM_SYSCOLORCHANGE);
        dlg.SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA);
        // Compares two truth values: whether the real colour is back, and whether it should be. An
        // unwanted refresh therefore fails just as a missing one does.
        EXPECT_EQ(g_razpGlobalData.clrBtnFace == clrFace, c.bRefreshed) << c.name;
        EXPECT_EQ(::EqualRect(&g_razpGlobalData.rectDesktopWorkArea, &rectWork) != FALSE, c.bRefreshed) << c.name;
    }
    // The dialog outlives the application object, so the link between them is cut. The two updates
    // then restore the global drawing data whatever the loop left in it, since later tests in the
    // same process compare pixels with these colours.
    app.m_pMainWnd = NULL;
    g_razpGlobalData.UpdateSysColors();
    g_razpGlobalData.UpdateSysMetrics();
}

// A w x h bitmap, red but for its top-left pixel, which is blue.
HBITMAP MakeBackgroundBitmap(int w, int h)
{
    // Supplies a DC with a colour bitmap to be compatible with. A fresh DC from CreateCompatibleDC
    // holds a 1 x 1 monochrome bitmap, and a bitmap made compatible with that would have no
    // colours.
    orvisk_test::MemoryCanvas canvas(1, 1, RGB(0, 0, 0));
    HBITMAP hbmp = ::CreateCompatibleBitmap(canvas.Dc(), w, h);
    HDC hdc = ::CreateCompatibleDC(canvas.Dc());
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    const RECT rect = {0, 0, w, h};
    HBRUSH hbr = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hdc, &rect, hbr);
    ::DeleteObject(hbr);
    ::SetPixel(hdc, 0, 0, RGB(0, 0, 255));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // The bitmap has been taken out of the DC, so it can be selected elsewhere. It belongs to the
    // caller, who either deletes it or hands it to the dialog.
    return hbmp;
}

TEST_F(MainDialogTest, BackgroundImageIsTiledOrPlacedInItsCorner)
{
    const int w = 10, h = 8;
    // The client area's size comes from the dialog template, so the expected corners are computed
    // from it. With a client area of 400 x 300, the 10 x 8 image at the bottom right would begin
    // at (390, 292).
    CRect rc;
    dlg.GetClientRect(rc);
    struct Case
    {
        const char* name;
        int location;
        CPoint origin;  // where the image's top-left pixel lands
    };
    const Case cases[] = {
        {"top-left", CRAZPDialog::BACKGR_TOPLEFT, CPoint(0, 0)},
        {"top-right", CRAZPDialog::BACKGR_TOPRIGHT, CPoint(rc.right - w, 0)},
        {"bottom-left", CRAZPDialog::BACKGR_BOTTOMLEFT, CPoint(0, rc.bottom - h)},
        {"bottom-right", CRAZPDialog::BACKGR_BOTTOMRIGHT, CPoint(rc.right - w, rc.bottom - h)},
        {"any other value", 7, CPoint(0, 0)},
    };
    for (const Case& c : cases)
    {
        // A new bitmap for each case: the TRUE passed below hands it to the dialog, which destroys
        // it later, so one handle can't be used twice.
        HBITMAP hbmp = MakeBackgroundBitmap(w, h);
        dlg.SetBackgroundImage(hbmp, c.location, TRUE, FALSE);
        // The canvas starts out green, a colour found in neither the image nor the brushes, so
        // areas the dialog leaves unpainted can't be taken for image pixels.
        orvisk_test::MemoryCanvas canvas(rc.Width(), rc.Height(), RGB(0, 255, 0));
        // Passing the canvas's DC in WM_ERASEBKGND makes the dialog draw its background into
        // memory, without controls or other windows on top. The non-zero result reports the
        // background as erased.
        EXPECT_TRUE(dlg.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.Dc())) << c.name;
        // The blue pixel fixes the image's top-left corner and the red one its bottom-right
        // corner; together they show that the image is neither shifted nor cut off.
        EXPECT_EQ(canvas.Pixel(c.origin.x, c.origin.y), RGB(0, 0, 255)) << c.name;
        EXPECT_EQ(canvas.Pixel(c.origin.x + w - 1, c.origin.y + h - 1), RGB(255, 0, 0)) << c.name;
        // Drawn once: the pixel one image further in is no image pixel.
        const int xIn = c.origin.x == 0 ? w : c.origin.x - 1;
        // Steps off the image towards the inside of the client area. For the top-left corner that
        // is (10, 8), where a second tile would begin in blue; for the bottom-right one it is the
        // pixel diagonally before the origin, which would be red in a tiled picture. Hence both
        // colours are ruled out.
        const int yIn = c.origin.y == 0 ? h : c.origin.y - 1;
        EXPECT_NE(canvas.Pixel(xIn, yIn), RGB(0, 0, 255)) << c.name;
        EXPECT_NE(canvas.Pixel(xIn, yIn), RGB(255, 0, 0)) << c.name;
    }

    // Tiled from the top-left corner over the whole client area.
    dlg.SetBackgroundImage(MakeBackgroundBitmap(w, h), CRAZPDialog::BACKGR_TILE, TRUE, FALSE);
    orvisk_test::MemoryCanvas tiled(rc.Width(), rc.Height(), RGB(0, 255, 0));
    EXPECT_TRUE(dlg.SendMessage(WM_ERASEBKGND, (WPARAM)tiled.Dc()));
    // Copies the canvas once, so that the loop over the whole client area reads from an image and
    // not through a GDI call per pixel.
    const orvisk_test::Image image = orvisk_test::CaptureDC(tiled.Dc(), 0, 0, rc.Width(), rc.Height());
    int nWrong = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
        {
            // Blue appears where both coordinates are multiples of the tile size: (20, 16) is
            // blue, (20, 17) and (21, 16) are red. Tiles cut off at the right and bottom edges are
            // covered as well. Mismatches are counted so that a failure gives one message, not
            // thousands.
            const COLORREF clrExpected = (x % w == 0 && y % h == 0) ? RGB(0, 0, 255) : RGB(255, 0, 0);
            nWrong += image.ColorAt(x, y) != clrExpected ? 1 : 0;
        }
    EXPECT_EQ(nWrong, 0);

    // A brush under a corner image fills the rest of the client area.
    dlg.SetBackgroundColor(RGB(0, 0, 128), FALSE);
    dlg.SetBackgroundImage(MakeBackgroundBitmap(w, h), CRAZPDialog::BACKGR_BOTTOMRIGHT, TRUE, FALSE);
    orvisk_test::MemoryCanvas filled(rc.Width(), rc.Height(), RGB(0, 255, 0));
    dlg.SendMessage(WM_ERASEBKGND, (WPARAM)filled.Dc());
    // The corner opposite the image shows the brush, while the last pixel shows the image, so the
    // brush has to be painted before the image.
    EXPECT_EQ(filled.Pixel(0, 0), RGB(0, 0, 128));
    EXPECT_EQ(filled.Pixel(rc.right - 1, rc.bottom - 1), RGB(255, 0, 0));
}

TEST_F(MainDialogTest, AnAutoDestroyedBackgroundImageGoesWithTheDialog)
{
    // Two bitmaps that differ in their owner: the third argument below leaves the first with the
    // test and gives the second to the dialog.
    HBITMAP hbmpKept = MakeBackgroundBitmap(4, 4);
    HBITMAP hbmpOwned = MakeBackgroundBitmap(4, 4);
    dlg.SetBackgroundImage(hbmpKept, CRAZPDialog::BACKGR_TILE, FALSE, FALSE);
    // Replacing an image the dialog does not own leaves it alive.
    dlg.SetBackgroundImage(hbmpOwned, CRAZPDialog::BACKGR_TILE, TRUE, FALSE);
    EXPECT_EQ(::GetObjectType(hbmpKept), (DWORD)OBJ_BITMAP);
    dlg.DestroyWindow();
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which is how the
    // test sees that the dialog has deleted its bitmap.
    EXPECT_EQ(::GetObjectType(hbmpOwned), 0u);
    EXPECT_EQ(::GetObjectType(hbmpKept), (DWORD)OBJ_BITMAP);
    ::DeleteObject(hbmpKept);
}

TEST(ListCtrl, DefaultsKeepTheListsOwnColours)
{
    CTestList list;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE,
                                CRect(400, 300, 700, 500), NULL, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 5));
    list.Fill(kRows, kColumns);
    // The list has no colour override set, so the per-cell queries must answer with the colours of
    // the list window itself, for the first column as for the others.
    for (int row = 0; row < 2; row++)
        for (int col = 0; col < 3; col++)
        {
            EXPECT_EQ(list.GetCellBkColor(row, col), ListView_GetBkColor(list.m_hWnd));
            EXPECT_EQ(list.GetCellTextColor(row, col), ListView_GetTextColor(list.m_hWnd));
        }
    // Created (not subclassed) lists attach their header in WM_CREATE.
    EXPECT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), ListView_GetHeader(list.m_hWnd));
    // The parent is a plain window this time, so the header must not take itself for a dialog's
    // control.
    EXPECT_FALSE(list.GetHeaderCtrl().IsDialogControl());
    // Locals go in reverse order, the parent before the list, so the windows are taken down by
    // hand, child first, while both objects are still alive.
    list.DestroyWindow();
    parent.DestroyWindow();
}

TEST(ListCtrl, IconViewAttachesItsHeaderWhenSwitchedToReport)
{
    CTestList list;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 300, 200),
                                NULL, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 300, 200), &parent, 5));
    // A list view that starts in icon view has no header window yet, so there is nothing to
    // attach.
    EXPECT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), (HWND)NULL);

    // Small icon and list views are not report views either (bit 0x1 is set
    // in LVS_SMALLICON).
    list.ModifyStyle(LVS_TYPEMASK, LVS_SMALLICON);
    EXPECT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), (HWND)NULL);

    // The mask clears the old view type first. Adding LVS_REPORT (1) to LVS_SMALLICON (2) without
    // it would give 3, which is LVS_LIST.
    list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    EXPECT_NE(ListView_GetHeader(list.m_hWnd), (HWND)NULL);
    EXPECT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), ListView_GetHeader(list.m_hWnd));
    list.DestroyWindow();
    parent.DestroyWindow();
}

// Sorting holds the application's wait cursor (counted, so that a nested
// wait cursor of a derived comparison does not end it early) and gives it
// back afterwards.
TEST(ListCtrl, SortHoldsTheApplicationWaitCursorWhileItCompares)
{
    // Looks at the wait state from inside a comparison, the one place where the sort is certain to
    // be under way. The values of the last comparison remain, and the starting values -1 and NULL
    // fail the test if no comparison takes place.
    struct CWaitProbeList : public CTestList
    {
        int nWaitCount = -1;
        HCURSOR hcurDuring = NULL;
        int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override
        {
            nWaitCount = AfxGetThreadState()->m_nWaitCursorCount;
            hcurDuring = ::GetCursor();
            return CTestList::OnCompareItems(lParam1, lParam2, iColumn);
        }
    };
    // MFC keeps the wait cursor through the application object, so there has to be one while the
    // list sorts.
    CWinApp app("wait cursor test");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 300, 200),
                                NULL, 0));
    CWaitProbeList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 5));
    list.Fill(kRows, kColumns);
    // Sets a known cursor, so that the test can tell afterwards whether the sort put back the
    // earlier one. System cursors loaded this way are shared, so the same id gives the same handle
    // and handles can be compared.
    const HCURSOR hcurArrow = ::LoadCursor(NULL, IDC_ARROW);
    ::SetCursor(hcurArrow);

    list.Sort(0, TRUE, FALSE);
    // One level during the sort and zero after it: the count must be balanced, or the hourglass
    // would stay on.
    EXPECT_EQ(list.nWaitCount, 1);
    EXPECT_EQ(list.hcurDuring, ::LoadCursor(NULL, IDC_WAIT));
    EXPECT_EQ(AfxGetThreadState()->m_nWaitCursorCount, 0);
    EXPECT_EQ(::GetCursor(), hcurArrow);

    list.DestroyWindow();
    parent.DestroyWindow();
}

// A report list whose header has been let go attaches it again when bit
// 0x1 (LVS_REPORT) becomes set in either style word, and only then.
TEST(ListCtrl, StyleChangeOfEitherWordSettingBitOneAttachesTheHeader)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 300, 200),
                                NULL, 0));
    struct Case
    {
        const char* name;
        int nStyleType;        // GWL_STYLE or GWL_EXSTYLE
        DWORD dwRemove, dwAdd;  // the change made, after the header was let go
        bool bAttached;
    };
    // Tried in pairs: in each style word one change turns bit 0x1 on and one leaves it as it was.
    // In the extended word that bit is WS_EX_DLGMODALFRAME and has nothing to do with the view,
    // yet it attaches the header too.
    const Case cases[] = {
        {"style: bit set again", GWL_STYLE, LVS_TYPEMASK, LVS_REPORT, true},
        {"style: bit stays set", GWL_STYLE, 0, LVS_SHOWSELALWAYS, false},
        {"extended style: bit newly set", GWL_EXSTYLE, 0, 0x1, true},
        {"extended style: another bit", GWL_EXSTYLE, 0, WS_EX_STATICEDGE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 5));
        const HWND hwndHeader = ListView_GetHeader(list.m_hWnd);
        ASSERT_NE(hwndHeader, (HWND)NULL);
        ASSERT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), hwndHeader);
        // Just the first case needs this: its bit has to be clear before it can become set. It
        // must come before the header is let go, so that the change under test is the one further
        // down.
        if (c.nStyleType == GWL_STYLE && c.dwRemove == LVS_TYPEMASK)
            list.ModifyStyle(LVS_TYPEMASK, LVS_ICON);  // the bit clear, to be set again
        // Detaches the object but leaves the header window alive, so there is still a window for
        // the style change to attach.
        list.GetHeaderCtrl().UnsubclassWindow();
        ASSERT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), (HWND)NULL);

        if (c.nStyleType == GWL_STYLE)
            list.ModifyStyle(c.dwRemove, c.dwAdd);
        else
            list.ModifyStyleEx(c.dwRemove, c.dwAdd);
        if (c.bAttached)
            EXPECT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), ListView_GetHeader(list.m_hWnd));
        else
            EXPECT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), (HWND)NULL);
        list.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST(HeaderCtrl, SortStateTable)
{
    struct Step
    {
        int column;
        BOOL ascending;
        BOOL add;
        int expect[3];
    };
    // The steps build on one another, as they run on one header object: the fourth starts from the
    // state the third has left, and the last one, with column -1, clears the state that the step
    // before has set.
    const Step steps[] = {
        {1, FALSE, FALSE, {0, -1, 0}},
        {1, TRUE, FALSE, {0, 1, 0}},
        {0, TRUE, TRUE, {1, 0, 0}},  // add without multiple sort replaces
        {2, FALSE, FALSE, {0, 0, -1}},
        {-1, TRUE, FALSE, {0, 0, 0}},
    };
    CRAZPHeaderCtrl header;  // states work without a window
    for (const Step& s : steps)
    {
        header.SetSortColumn(s.column, s.ascending, s.add);
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(header.GetColumnState(c), s.expect[c]) << "after column " << s.column;
    }
}

// A header that records what it draws: each item call, each arrow and the
// font selected while items are drawn.
class CRecordingHeader : public CRAZPHeaderCtrl
{
public:
    // The arguments of one OnDrawItem call. An iItem of -1 stands for the area that no item
    // covers.
    struct Item
    {
        int iItem;
        CRect rect;
        BOOL bPressed;
        BOOL bHighlighted;
    };
    std::vector<Item> m_items;
    std::vector<CRect> m_arrows;
    std::vector<HFONT> m_fonts;
    // Counts background fills, one per paint. Repaint() clears the lists but not this count, so a
    // test that uses it has to reset it.
    int m_nPaints = 0;

protected:
    void OnFillBackground(CDC* pDC) override
    {
        m_nPaints++;
        CRAZPHeaderCtrl::OnFillBackground(pDC);
    }
    void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted) override
    {
        // Records first and then calls the base class, so the header still draws as usual,
        // including the nested call that reports the arrow.
        m_items.push_back({iItem, rect, bIsPressed, bIsHighlighted});
        m_fonts.push_back((HFONT)::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
        CRAZPHeaderCtrl::OnDrawItem(pDC, iItem, rect, bIsPressed, bIsHighlighted);
    }
    void OnDrawSortArrow(CDC* pDC, CRect rectArrow) override
    {
        m_arrows.push_back(rectArrow);
        CRAZPHeaderCtrl::OnDrawSortArrow(pDC, rectArrow);
    }
};

// Creates just the parent window up front. The tests create the header themselves, since one of
// them needs it in a different parent.
class HeaderPaintTest : public ::testing::Test
{
protected:
    CWnd parent;
    CRecordingHeader header;

    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "header parent", WS_POPUP | WS_VISIBLE,
                                    CRect(40, 40, 340, 140), NULL, 0));
    }
    void TearDown() override
    {
        // The child goes before its parent. Both handles are checked because some tests have
        // already destroyed the header.
        if (header.GetSafeHwnd() != NULL)
            header.DestroyWindow();
        if (parent.GetSafeHwnd() != NULL)
            parent.DestroyWindow();
    }
    void CreateHeader()
    {
        // A failed assertion in this helper ends the helper alone, not the test that calls it.
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 300, 20), &parent, 1));
    }
    void AddItem(int cx)
    {
        HDITEM item;
        memset(&item, 0, sizeof(item));
        item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
        item.cxy = cx;
        item.fmt = HDF_STRING | HDF_LEFT;
        item.pszText = const_cast<LPSTR>("Column");
        // Inserting at the current item count appends, so items get the indexes 0, 1 and so on in
        // the order of the calls.
        Header_InsertItem(header.m_hWnd, Header_GetItemCount(header.m_hWnd), &item);
    }
    void Repaint()
    {
        // Forgets what earlier paints recorded, then paints at once, so that the lists describe
        // this paint when the method returns.
        header.m_items.clear();
        header.m_arrows.clear();
        header.m_fonts.clear();
        header.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
};

// A solid 24-bit bitmap (DrawState and image lists draw it as it is).
HBITMAP SolidBitmap24(int cx, int cy, COLORREF clr)
{
    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    // A DIB section keeps its 24 bits per pixel whatever the display uses, so the colours come
    // back exactly and the test can look for them without tolerance. The caller has to delete the
    // bitmap.
    HBITMAP hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    const RECT rect = {0, 0, cx, cy};
    HBRUSH hbr = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rect, hbr);
    ::DeleteObject(hbr);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbmp;
}

// An item's bitmap sits one pixel in from its left end, or one pixel plus
// its width in from the right end with HDF_BITMAP_ON_RIGHT, vertically
// centred; an image-list image one pixel in from the left, centred.
TEST_F(HeaderPaintTest, BitmapsAndImagesSitAtTheirItemsEnds)
{
    CreateHeader();
    // Three distinct colours, so that each picture can be found in the capture by its colour
    // alone.
    const COLORREF kLeft = RGB(0, 0, 255), kRight = RGB(255, 0, 0), kImage = RGB(0, 160, 0);
    HBITMAP hbmpLeft = SolidBitmap24(6, 6, kLeft);
    HBITMAP hbmpRight = SolidBitmap24(6, 6, kRight);
    HIMAGELIST hImages = ::ImageList_Create(8, 8, ILC_COLOR24, 1, 0);
    HBITMAP hbmpImage = SolidBitmap24(8, 8, kImage);
    ::ImageList_Add(hImages, hbmpImage, NULL);
    ::DeleteObject(hbmpImage);
    Header_SetImageList(header.m_hWnd, hImages);

    const struct
    {
        int fmt;
        HBITMAP hbm;
        int iImage;
    } items[] = {
        {HDF_BITMAP, hbmpLeft, -1},
        {HDF_BITMAP | HDF_BITMAP_ON_RIGHT, hbmpRight, -1},
        {HDF_IMAGE, NULL, 0},
    };
    for (const auto& it : items)
    {
        HDITEM item;
        memset(&item, 0, sizeof(item));
        // (-1 as an image index is I_IMAGECALLBACK: only the image item names one.)
        item.mask = HDI_WIDTH | HDI_FORMAT | (it.hbm != NULL ? HDI_BITMAP : HDI_IMAGE);
        // Widths of 100, 80 and 80 put the items at 0 to 100, 100 to 180 and 180 to 260.
        item.cxy = (&it == &items[0]) ? 100 : 80;
        item.fmt = it.fmt;
        item.hbm = it.hbm;
        item.iImage = it.iImage;
        Header_InsertItem(header.m_hWnd, Header_GetItemCount(header.m_hWnd), &item);
    }
    Repaint();
    PumpMessages(20);
    orvisk_test::Image image = orvisk_test::CaptureWindow(header.m_hWnd);
    // Finds the smallest rectangle that holds the pixels of one colour, with right and bottom
    // exclusive as in a RECT. A colour that doesn't occur gives an empty box, which fails the
    // comparison with the expected one.
    auto inkBox = [&](COLORREF clr) {
        CRect box;
        box.SetRectEmpty();
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++)
                if (image.ColorAt(x, y) == clr)
                    box = box.IsRectEmpty() ? CRect(x, y, x + 1, y + 1)
                                            : CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                                                    std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
        return box;
    };
    // In a header 20 pixels high, a 6-pixel bitmap begins at (20 - 6) / 2 = 7 and the 8-pixel
    // image at (20 - 8) / 2 = 6. The right-hand bitmap ends one pixel before its item's end at 180
    // and so covers 173 to 179.
    EXPECT_EQ(inkBox(kLeft), CRect(1, 7, 7, 13));
    EXPECT_EQ(inkBox(kRight), CRect(180 - 1 - 6, 7, 180 - 1, 13));
    EXPECT_EQ(inkBox(kImage), CRect(181, 6, 189, 14));

    // The header refers to the image list and the bitmaps, so it must be gone before they are
    // deleted.
    header.DestroyWindow();
    ::ImageList_Destroy(hImages);
    ::DeleteObject(hbmpLeft);
    ::DeleteObject(hbmpRight);
}

TEST_F(HeaderPaintTest, WithoutItemsTheWholeClientAreaIsOneEmptyItem)
{
    CreateHeader();
    Repaint();
    ASSERT_EQ(header.m_items.size(), 1u);
    EXPECT_EQ(header.m_items[0].iItem, -1);
    // The area without items reaches one pixel past the client width of 300, and the same holds
    // for the rest after the last item in the next test.
    EXPECT_EQ(header.m_items[0].rect, CRect(0, 0, 301, 20));
    EXPECT_FALSE(header.m_items[0].bPressed);
    EXPECT_FALSE(header.m_items[0].bHighlighted);
}

TEST_F(HeaderPaintTest, ItemsThenTheRestAndTheArrowSquareOfASortedColumn)
{
    CreateHeader();
    AddItem(100);
    AddItem(80);
    // Sorted by column 1, descending, so exactly one arrow is expected and it has to lie in the
    // second item.
    header.SetSortColumn(1, FALSE, FALSE);
    Repaint();
    ASSERT_EQ(header.m_items.size(), 3u);
    EXPECT_EQ(header.m_items[0].iItem, 0);
    EXPECT_EQ(header.m_items[0].rect, CRect(0, 0, 100, 20));
    EXPECT_EQ(header.m_items[1].iItem, 1);
    EXPECT_EQ(header.m_items[1].rect, CRect(100, 0, 180, 20));
    EXPECT_EQ(header.m_items[2].iItem, -1);
    EXPECT_EQ(header.m_items[2].rect, CRect(180, 0, 301, 20));
    // A 20-pixel item: a 10-pixel square 5 pixels in from the right end,
    // shrunk by trunc(10 x 0.134) = 1 at top and bottom.
    ASSERT_EQ(header.m_arrows.size(), 1u);
    EXPECT_EQ(header.m_arrows[0], CRect(165, 6, 175, 14));
    // Without a font of its own and outside a dialog: the toolkit's regular font.
    for (HFONT hFont : header.m_fonts)
        EXPECT_EQ(hFont, (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle());
}

TEST_F(HeaderPaintTest, HotItemRedrawsOnlyWhenItChanges)
{
    CreateHeader();
    AddItem(100);
    AddItem(80);
    Repaint();
    struct Move
    {
        int x;
        int hot;
        int paints;  // paints so far
    };
    // The items cover 0 to 100 and 100 to 180. Moving from 20 to 50 stays in item 0 and paints
    // nothing new, 125 enters item 1, and 250 is past both items, which clears the hot item and
    // costs the third paint. A further move out there paints nothing.
    const Move moves[] = {{20, 0, 1}, {50, 0, 1}, {125, 1, 2}, {145, 1, 2}, {250, -1, 3}, {260, -1, 3}};
    // Repaint() above has already counted a paint, so the count starts again here.
    header.m_nPaints = 0;
    for (const Move& m : moves)
    {
        header.SendMessage(WM_MOUSEMOVE, 0, PointParam(m.x, 10));
        EXPECT_EQ(header.GetHighlightedItem(), m.hot) << m.x;
        // Read right after the message, with no pumping in between, so the header has to repaint
        // within the mouse message itself.
        EXPECT_EQ(header.m_nPaints, m.paints) << m.x;
    }
}

TEST_F(HeaderPaintTest, InsideADialogWithoutItsOwnFontTheDefaultGuiFontDraws)
{
    // The parent's window object is a dialog.
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "dialog parent", WS_POPUP | WS_VISIBLE,
                               CRect(40, 160, 340, 260), NULL, 0));
    // A window handle can be attached to one object at a time, so the plain window object has to
    // let go before the dialog object can take the handle over.
    HWND hwndPopup = popup.Detach();
    CDialog dlgParent;
    ASSERT_TRUE(dlgParent.SubclassWindow(hwndPopup));
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 300, 20), &dlgParent, 1));
    EXPECT_TRUE(header.IsDialogControl());
    AddItem(100);
    Repaint();
    ASSERT_FALSE(header.m_fonts.empty());
    EXPECT_EQ(header.m_fonts[0], (HFONT)::GetStockObject(DEFAULT_GUI_FONT));

    // A font given by WM_SETFONT wins.
    header.SendMessage(WM_SETFONT, (WPARAM)g_razpGlobalData.fontBold.GetSafeHandle(), FALSE);
    Repaint();
    ASSERT_FALSE(header.m_fonts.empty());
    EXPECT_EQ(header.m_fonts[0], (HFONT)g_razpGlobalData.fontBold.GetSafeHandle());

    // The header is a member of the fixture but its parent is a local of this test, so both
    // windows are destroyed here, child first, while the dialog object still exists.
    header.DestroyWindow();
    dlgParent.DestroyWindow();
}

}  // namespace
