// The image editor run modally and driven by the real mouse: each tool read
// back from the bitmap after OK, colours, copy, paste, clear, cancel, the
// 8-bit palette, the tool palette, cursors, the preview and the mapping.
#include "RAZPImageEditDlg.h"
#include "RAZPGlobalData.h"
#include "RAZPToolBarImages.h"
#include "RAZPVisualManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>
#include <utility>

#include "dialog_catcher.h"
#include "modal_driver.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace appearance_test;

// The colour MakeBitmap gives the starting image and Painted compares against; a pixel left in it
// counts as untouched.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
// Width and height differ, so a mix-up of rows and columns shows in the results. Painted scans
// exactly this size, so a bitmap handed to it has to have it too.
const int kWidth = 16;
const int kHeight = 15;

// Screen centre of a bitmap pixel on the paint area.
POINT PixelPoint(CRAZPImageEditDlg& dlg, int x, int y)
{
    // The cell size and the screen position come from the live window, so this works only while
    // the dialog is open, that is, from inside a RunModal driver.
    CImagePaintArea& area = dlg.GetPaintArea();
    const CSize sizeCell = area.GetCellSize();
    // The leading 1 skips the margin before the first cell, and half a cell moves the point to the
    // middle, away from the borders between pixels. With 10 by 10 cells, pixel (3,4) gives 1+30+5
    // = 36 and 1+40+5 = 46.
    CPoint pt(1 + x * sizeCell.cx + sizeCell.cx / 2, 1 + y * sizeCell.cy + sizeCell.cy / 2);
    ::ClientToScreen(area.GetSafeHwnd(), &pt);
    return pt;
}

// Finds the button by its command and not by its position, so a new order of the palette does not
// disturb the tests.
POINT PaletteButtonPoint(CRAZPImageEditDlg& dlg, UINT nID)
{
    CImageEditorPaletteBar& bar = dlg.GetPaletteBar();
    const CRAZPToolbarButton* pButton = bar.GetButton(bar.CommandToIndex(nID));
    if (pButton == NULL)
    {
        // This failure does not stop the test: the caller goes on with the point (0,0), and the
        // log tells which command had no button.
        ADD_FAILURE() << "no palette button " << nID;
        return CPoint(0, 0);
    }
    // Rect() is relative to the bar; mapping its two corners to the NULL window turns them into
    // the screen coordinates the mouse helpers take.
    CRect rect = pButton->Rect();
    ::MapWindowPoints(bar.GetSafeHwnd(), NULL, (LPPOINT)&rect, 2);
    return rect.CenterPoint();
}

// Goes through the palette with a real click instead of posting the command, so each test that
// uses it also exercises the button.
void ChooseTool(CRAZPImageEditDlg& dlg, UINT nID)
{
    ClickScreen(PaletteButtonPoint(dlg, nID));
}

// Screen centre of the first plain colour button with exactly this colour. It needs the open
// dialog, like PixelPoint.
POINT ColorPoint(CRAZPImageEditDlg& dlg, COLORREF clr)
{
    CRAZPColorBar& bar = dlg.GetColorBar();
    for (int i = 0; i < bar.GetCount(); i++)
    {
        CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, bar.GetButton(i));
        // The text buttons and the other-colours button are passed over even when their m_Color
        // matches, as a click on them is not a choice of that swatch.
        if (p != NULL && !p->IsTextButton() && !p->m_bIsOtherColor && p->m_Color == clr)
        {
            CRect rect = p->Rect();
            ::MapWindowPoints(bar.GetSafeHwnd(), NULL, (LPPOINT)&rect, 2);
            return rect.CenterPoint();
        }
    }
    // The point for a colour that is not in the bar; unlike PaletteButtonPoint, no failure is
    // recorded here.
    return { -1, -1 };
}

// The pixels of the bitmap that differ from a colour.
std::set<std::pair<int, int>> Painted(CBitmap& bmp, COLORREF clrBackground)
{
    // Returning coordinates and not a count lets a failed comparison show which pixels are extra
    // or absent. BitmapPixel selects the bitmap into a DC of its own, and GDI allows a bitmap in
    // one DC at a time, so call this once the dialog has closed.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            if (BitmapPixel(bmp, x, y) != clrBackground)
                pixels.insert({ x, y });
    return pixels;
}

// Gives each test a fresh white bitmap. RunModal runs the dialog on the test's own thread and
// GetCapture reports for the calling thread, so TearDown notices a tool that ended without
// releasing the mouse.
class ImageEditorTest : public ::testing::Test
{
protected:
    CBitmap bmp;
    void SetUp() override { MakeBitmap(bmp, kWidth, kHeight, kWhite); }
    void TearDown() override { EXPECT_EQ(::GetCapture(), (HWND)NULL); }
};

TEST_F(ImageEditorTest, APenClickSetsExactlyOnePixel)
{
    CRAZPImageEditDlg dlg(&bmp);
    // The driver runs on a second thread while DoModal pumps on this one. ClickScreen returns
    // after its input has been handled, so the posted IDOK comes behind the drawing, and bmp is
    // read only after RunModal has returned.
    EXPECT_EQ(RunModal(dlg, [&](HWND hwnd) {
                  ClickScreen(PixelPoint(dlg, 3, 4));
                  ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    const std::set<std::pair<int, int>> expected = { { 3, 4 } };
    EXPECT_EQ(Painted(bmp, kWhite), expected);
    // No tool or colour was chosen, so this also fixes the defaults: the pen, drawing in black.
    EXPECT_EQ(BitmapPixel(bmp, 3, 4), kBlack);
}

TEST_F(ImageEditorTest, AClickWithoutMovingSetsOnePixelWithTheShapeTools)
{
    // The line, rectangle and ellipse tools. Press and release fall on the same pixel, so the
    // shape has no extent and must still leave one dot.
    for (UINT nTool : { 16904u, 16905u, 16906u })
    {
        // A new bitmap and dialog for each tool, so that a dot from one cannot stand in for a dot
        // the next failed to draw.
        CBitmap bmpTool;
        MakeBitmap(bmpTool, kWidth, kHeight, kWhite);
        CRAZPImageEditDlg dlg(&bmpTool);
        RunModal(dlg, [&](HWND hwnd) {
            ChooseTool(dlg, nTool);
            ClickScreen(PixelPoint(dlg, 7, 7));
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        });
        const std::set<std::pair<int, int>> expected = { { 7, 7 } };
        EXPECT_EQ(Painted(bmpTool, kWhite), expected) << nTool;
    }
}

TEST_F(ImageEditorTest, ALineIncludesBothEnds)
{
    CRAZPImageEditDlg dlg(&bmp);
    RunModal(dlg, [&](HWND hwnd) {
        ChooseTool(dlg, 16904);
        // GDI's LineTo leaves out its end point, so pixel (12,3) is there only if the tool adds
        // it. The expected row runs from x = 2 to 12, eleven pixels.
        DragScreen(PixelPoint(dlg, 2, 3), PixelPoint(dlg, 12, 3));
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    std::set<std::pair<int, int>> expected;
    for (int x = 2; x <= 12; x++)
        expected.insert({ x, 3 });
    EXPECT_EQ(Painted(bmp, kWhite), expected);
}

// A click and at once a second press at the same point (a double click's,
// sent with one time stamp), dragged on: the second press starts a line of
// its own, as a press does.
TEST_F(ImageEditorTest, ADoubleClicksSecondPressStartsALineOfItsOwn)
{
    CRAZPImageEditDlg dlg(&bmp);
    RunModal(dlg, [&](HWND hwnd) {
        ChooseTool(dlg, 16904);
        // The first click already sets (2,3). That pixel is also the start of the expected line,
        // so the click adds nothing of its own to the result.
        const POINT ptFrom = PixelPoint(dlg, 2, 3);
        orvisk_test::MoveCursorTo(ptFrom);
        orvisk_test::WaitForInputHandled();
        // Both presses go out together to count as a double click. If the second were not taken as
        // a press, the drag would draw nothing and only (2,3) would be painted.
        orvisk_test::ClickHere(2, true);  // the second press is held
        orvisk_test::WaitForInputHandled();
        orvisk_test::DragOptions o;
        // The button is still down from the second press; another press here would start a new
        // stroke and hide what is being tested.
        o.bPress = false;
        o.nSteps = 6;
        o.dwInputThread = orvisk_test::PumpingThreadId();
        orvisk_test::Drag(ptFrom, PixelPoint(dlg, 12, 3), o, Wait);
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    std::set<std::pair<int, int>> expected;
    for (int x = 2; x <= 12; x++)
        expected.insert({ x, 3 });
    EXPECT_EQ(Painted(bmp, kWhite), expected);
}

TEST_F(ImageEditorTest, ARectangleDraggedEitherWayCoversTheSamePixels)
{
    std::set<std::pair<int, int>> results[2];
    // The same two corners in both orders: down and right first, then up and left.
    const std::pair<int, int> ends[2][2] = { { { 2, 3 }, { 9, 8 } }, { { 9, 8 }, { 2, 3 } } };
    for (int i = 0; i < 2; i++)
    {
        CBitmap bmpRect;
        MakeBitmap(bmpRect, kWidth, kHeight, kWhite);
        CRAZPImageEditDlg dlg(&bmpRect);
        RunModal(dlg, [&](HWND hwnd) {
            ChooseTool(dlg, 16905);
            DragScreen(PixelPoint(dlg, ends[i][0].first, ends[i][0].second),
                       PixelPoint(dlg, ends[i][1].first, ends[i][1].second));
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        });
        results[i] = Painted(bmpRect, kWhite);
    }
    EXPECT_EQ(results[0], results[1]);
    // the outline from (2,3) to (9,8) inclusive
    std::set<std::pair<int, int>> expected;
    // The set merges the corners that both loops insert: 16 pixels from the rows and 12 from the
    // columns, less 4 shared, make 24.
    for (int x = 2; x <= 9; x++)
        expected.insert({ x, 3 }), expected.insert({ x, 8 });
    for (int y = 3; y <= 8; y++)
        expected.insert({ 2, y }), expected.insert({ 9, y });
    EXPECT_EQ(results[0], expected);
}

TEST_F(ImageEditorTest, AnEllipseStaysInsideItsDrag)
{
    CRAZPImageEditDlg dlg(&bmp);
    RunModal(dlg, [&](HWND hwnd) {
        ChooseTool(dlg, 16906);
        DragScreen(PixelPoint(dlg, 2, 2), PixelPoint(dlg, 12, 10));
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    const std::set<std::pair<int, int>> painted = Painted(bmp, kWhite);
    // Without this an empty result would pass, since the loop below would have nothing to check.
    EXPECT_GT(painted.size(), 12u);
    for (const auto& p : painted)
    {
        // Only the bounds are checked, not the exact curve, which leaves the rasterising open.
        // Both ends of the drag count as inside.
        EXPECT_GE(p.first, 2);
        EXPECT_LE(p.first, 12);
        EXPECT_GE(p.second, 2);
        EXPECT_LE(p.second, 10);
    }
    // (7,6) is the middle of the drag: (2+12)/2 and (2+10)/2.
    EXPECT_EQ(painted.count({ 7, 6 }), 0u);  // not filled
}

TEST_F(ImageEditorTest, FillFillsTheRegion)
{
    // a black frame splits the bitmap: filling inside leaves the outside white
    {
        CClientDC dc(NULL);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dc);
        CBitmap* pOld = dcMem.SelectObject(&bmp);
        // The null brush keeps Rectangle from painting the inside, so the frame encloses white
        // pixels for the fill to change.
        CBrush* pOldBrush = (CBrush*)dcMem.SelectStockObject(NULL_BRUSH);
        CPen pen(PS_SOLID, 1, kBlack);
        CPen* pOldPen = dcMem.SelectObject(&pen);
        // Rectangle excludes its right and bottom edges, so the frame lies on 3 and 9, not 10. The
        // loops below stop before 10 for the same reason.
        dcMem.Rectangle(3, 3, 10, 10);
        dcMem.SelectObject(pOldPen);
        dcMem.SelectObject(pOldBrush);
        // The bitmap has to leave this DC before the editor opens, since it cannot be selected
        // into a second one meanwhile.
        dcMem.SelectObject(pOld);
    }
    CRAZPImageEditDlg dlg(&bmp);
    RunModal(dlg, [&](HWND hwnd) {
        ChooseTool(dlg, 16901);
        ClickScreen(PixelPoint(dlg, 6, 6));
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    for (int y = 3; y < 10; y++)
        for (int x = 3; x < 10; x++)
            EXPECT_EQ(BitmapPixel(bmp, x, y), kBlack) << x << "," << y;
    // One point on either side of the frame: a fill that leaked through would turn them black.
    EXPECT_EQ(BitmapPixel(bmp, 1, 1), kWhite);
    EXPECT_EQ(BitmapPixel(bmp, 12, 12), kWhite);
}

TEST_F(ImageEditorTest, PickColourSelectsItInTheBarAndReturnsToThePen)
{
    SetBitmapPixel(bmp, 5, 5, kRed);
    CRAZPImageEditDlg dlg(&bmp);
    // Written by the driver's thread and read after RunModal has joined it, so no lock is needed.
    // The starting values differ from the expected ones, so a driver that never ran fails the
    // test.
    COLORREF clrBar = 0;
    int nTool = -1;
    RunModal(dlg, [&](HWND hwnd) {
        ChooseTool(dlg, 16903);
        ClickScreen(PixelPoint(dlg, 5, 5));
        clrBar = dlg.GetColorBar().GetColor();
        nTool = dlg.GetTool();
        // Drawn without choosing a tool again: a red pixel here proves both that the pen is back
        // and that it uses the picked colour.
        ClickScreen(PixelPoint(dlg, 1, 1));
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(clrBar, kRed);
    EXPECT_EQ(nTool, (int)RAZP_TOOL_PEN);
    EXPECT_EQ(BitmapPixel(bmp, 1, 1), kRed);
}

TEST_F(ImageEditorTest, LightGreyPaintsTheButtonFace)
{
    CRAZPImageEditDlg dlg(&bmp);
    RunModal(dlg, [&](HWND hwnd) {
        ClickScreen(ColorPoint(dlg, RGB(192, 192, 192)));
        ClickScreen(PixelPoint(dlg, 4, 4));
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    // The swatch stands for the system's button face, so the expected value is asked of the system
    // instead of being RGB(192, 192, 192).
    EXPECT_EQ(BitmapPixel(bmp, 4, 4), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ImageEditorTest, CancelLeavesTheBitmapUnchanged)
{
    CRAZPImageEditDlg dlg(&bmp);
    EXPECT_EQ(RunModal(dlg, [&](HWND hwnd) {
                  ClickScreen(PixelPoint(dlg, 3, 4));
                  // Both a click and a stroke are made first, so there are finished edits for
                  // Cancel to drop.
                  DragScreen(PixelPoint(dlg, 1, 1), PixelPoint(dlg, 8, 8));
                  ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL);
    EXPECT_TRUE(Painted(bmp, kWhite).empty());
}

TEST_F(ImageEditorTest, APressOutsideTheCellsDrawsNothing)
{
    CRAZPImageEditDlg dlg(&bmp);
    RunModal(dlg, [&](HWND hwnd) {
        // the paint area's margin right of the last column, then into the cells
        CImagePaintArea& area = dlg.GetPaintArea();
        // The client area is larger than the cells. Its right and bottom are exclusive, so
        // subtracting 1 gives the last point still inside the window.
        CRect rectClient;
        area.GetClientRect(rectClient);
        const CRect rectCells = area.GetDrawArea();
        CPoint ptMargin(rectClient.right - 1, rectClient.bottom - 1);
        // A failed ASSERT leaves only this lambda. IDOK is then not posted, and RunModal cancels
        // the dialog after its time limit.
        ASSERT_FALSE(rectCells.PtInRect(ptMargin));
        area.ClientToScreen(&ptMargin);
        // The press is in the margin and the release over the cells: entering the cells with the
        // button down must not begin a stroke. It is tried with the pen first and then with the
        // line tool.
        DragScreen(ptMargin, PixelPoint(dlg, 4, 4));
        ChooseTool(dlg, 16904);
        DragScreen(ptMargin, PixelPoint(dlg, 6, 6));
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(Painted(bmp, kWhite).empty());
}

TEST_F(ImageEditorTest, ClearCopyAndPaste)
{
    // The colour Clear is expected to leave, and also the one around a pasted image.
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    SetBitmapPixel(bmp, 2, 2, kRed);
    ::OleInitialize(NULL);  // paste reads the clipboard through OLE
    // a failure would show a message box: answered and counted
    std::vector<std::string> boxes;
    // Watches for dialogs while the editor runs. An unexpected message box would block the modal
    // loop, so it is answered with OK and its text kept for the check at the end.
    orvisk_test::DialogCatcher catcher(NULL);
    HWND hwndEditor = NULL;
    catcher.answer = [&](HWND hwndBox) {
        char title[64] = {};
        ::GetWindowTextA(hwndBox, title, sizeof title);
        // The editor itself is a dialog too; without this test by title it would be closed with OK
        // as soon as it appeared.
        if (strcmp(title, "Edit Button Image") == 0)
            return;
        boxes.push_back(orvisk_test::DialogCatcher::LongestStaticText(hwndBox));
        ::PostMessage(hwndBox, WM_COMMAND, IDOK, 0);
    };
    (void)hwndEditor;

    // Clear, then Copy: the clipboard owns a bitmap of the image
    CRAZPImageEditDlg dlg(&bmp);
    // Each posted command is waited for before the next step, so the black pixel at (0,0) is drawn
    // after Clear and is part of what Copy takes.
    RunModal(dlg, [&](HWND hwnd) {
        ::PostMessage(hwnd, WM_COMMAND, 16909, 0);
        orvisk_test::WaitForPostedHandled(hwnd);
        ClickScreen(PixelPoint(dlg, 0, 0));
        ::PostMessage(hwnd, WM_COMMAND, 16907, 0);
        orvisk_test::WaitForPostedHandled(hwnd);
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(BitmapPixel(bmp, 2, 2), clrFace);
    EXPECT_EQ(BitmapPixel(bmp, 0, 0), kBlack);
    ASSERT_TRUE(::OpenClipboard(NULL));
    // The handle belongs to the clipboard: it is used before CloseClipboard and must not be
    // deleted here. The editor has already closed, so the copied bitmap has to outlive it.
    HBITMAP hClip = (HBITMAP)::GetClipboardData(CF_BITMAP);
    ASSERT_NE(hClip, (HBITMAP)NULL);
    EXPECT_EQ(::GetObjectType(hClip), (DWORD)OBJ_BITMAP);
    BITMAP bm = {};
    ::GetObject(hClip, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, kWidth);
    EXPECT_EQ(bm.bmHeight, kHeight);
    ::CloseClipboard();

    // A source larger than the image starts at (0,0) and is cut off; a smaller one is centred. For
    // 4 by 3 in 16 by 15 the offsets are (16-4)/2 = 6 and (15-3)/2 = 6.
    struct Case
    {
        int cx, cy;
        int xOffset, yOffset;
    } cases[] = { { 20, 20, 0, 0 }, { 4, 3, 6, 6 } };
    for (const Case& c : cases)
    {
        // a red source with a light grey pixel at its (1,1)
        CBitmap src;
        MakeBitmap(src, c.cx, c.cy, kRed);
        SetBitmapPixel(src, 1, 1, RGB(192, 192, 192));
        // Emptying the clipboard makes room for the new bitmap. Detach is needed because the
        // clipboard takes ownership; otherwise the destructor of src would delete a handle it no
        // longer owns.
        ASSERT_TRUE(::OpenClipboard(NULL));
        ::EmptyClipboard();
        ::SetClipboardData(CF_BITMAP, src.Detach());
        ::CloseClipboard();

        CBitmap target;
        MakeBitmap(target, kWidth, kHeight, kWhite);
        CRAZPImageEditDlg dlgPaste(&target);
        RunModal(dlgPaste, [&](HWND hwnd) {
            ::PostMessage(hwnd, WM_COMMAND, 16908, 0);
            orvisk_test::WaitForPostedHandled(hwnd);
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        });
        for (int y = 0; y < kHeight; y++)
        {
            for (int x = 0; x < kWidth; x++)
            {
                const BOOL bInside = x >= c.xOffset && x < c.xOffset + c.cx && y >= c.yOffset && y < c.yOffset + c.cy;
                const BOOL bGrey = x == c.xOffset + 1 && y == c.yOffset + 1;
                // The target began white, so button face outside the pasted area shows that paste
                // also replaces the rest. Light grey in the source becomes button face as well. In
                // the 4 by 3 case, x 6 to 9 and y 6 to 8 are red except (7,7).
                const COLORREF clrExpected = bInside && !bGrey ? kRed : clrFace;
                EXPECT_EQ(BitmapPixel(target, x, y), clrExpected) << c.cx << ": " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes[0]);
    ::OleUninitialize();
}

TEST_F(ImageEditorTest, ThePaletteHasTwoRowsOfThreeWithTheActiveToolChecked)
{
    CRAZPImageEditDlg dlg(&bmp);
    // Buttons in the same column share a left edge and those in the same row a top edge, so the
    // number of distinct values gives the columns and rows.
    std::set<LONG> lefts, tops;
    // Each flag starts at the opposite of what is expected, so a driver that stops early cannot
    // pass.
    BOOL bPenChecked = FALSE, bLineChecked = FALSE, bPenAfter = TRUE;
    RunModal(dlg, [&](HWND hwnd) {
        CImageEditorPaletteBar& bar = dlg.GetPaletteBar();
        for (int i = 0; i < bar.GetCount(); i++)
        {
            lefts.insert(bar.GetButton(i)->Rect().left);
            tops.insert(bar.GetButton(i)->Rect().top);
        }
        bPenChecked = (bar.GetButton(bar.CommandToIndex(16902))->m_nStyle & TBBS_CHECKED) != 0;
        ChooseTool(dlg, 16904);
        // The check mark may appear some time after the click. This driver thread only waits for
        // it, as the dialog's thread does the pumping.
        orvisk_test::WaitWithoutPumping(
            [&] { return (bar.GetButton(bar.CommandToIndex(16904))->m_nStyle & TBBS_CHECKED) != 0; });
        // Moves the pointer off the palette and lets some time pass, so the states read next are
        // the lasting ones and not an effect of hovering.
        orvisk_test::MoveCursorTo({ 5, 5 });
        ::Sleep(300);
        bLineChecked = (bar.GetButton(bar.CommandToIndex(16904))->m_nStyle & TBBS_CHECKED) != 0;
        bPenAfter = (bar.GetButton(bar.CommandToIndex(16902))->m_nStyle & TBBS_CHECKED) != 0;
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(lefts.size(), 3u);
    EXPECT_EQ(tops.size(), 2u);
    EXPECT_TRUE(bPenChecked);
    EXPECT_TRUE(bLineChecked);
    EXPECT_FALSE(bPenAfter);
}

TEST_F(ImageEditorTest, EachToolShowsItsCursorOverTheCells)
{
    CRAZPImageEditDlg dlg(&bmp);
    std::vector<std::pair<HCURSOR, HCURSOR>> seen;
    RunModal(dlg, [&](HWND hwnd) {
        CImagePaintArea& area = dlg.GetPaintArea();
        const std::pair<UINT, HCURSOR> tools[] = {
            { 16902, area.m_hcurPen },  { 16901, area.m_hcurFill },    { 16904, area.m_hcurLine },
            { 16905, area.m_hcurRect }, { 16906, area.m_hcurEllipse }, { 16903, area.m_hcurColor },
        };
        for (const auto& t : tools)
        {
            ChooseTool(dlg, t.first);
            // The cursor moves over the cells until the one shown is the
            // tool's (on a busy machine the display may hand a move back
            // late, with the cursor set for an earlier point).
            CURSORINFO ci = {};
            for (int nMove = 0; nMove < 20; nMove++)
            {
                // Alternating between columns 5 and 6 makes each try a real movement, so the
                // window is asked for its cursor again.
                orvisk_test::MoveCursorTo(PixelPoint(dlg, 5 + nMove % 2, 5));
                orvisk_test::WaitForInputHandled();
                // GetCursorInfo fails unless the size is filled in first.
                ci.cbSize = sizeof(ci);
                ::GetCursorInfo(&ci);
                if (ci.hCursor == t.second)
                    break;
            }
            // Recorded even when no try matched, so the comparison below reports the wrong cursor.
            seen.push_back({ ci.hCursor, t.second });
        }
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(seen.size(), 6u);
    std::set<HCURSOR> distinct;
    for (const auto& s : seen)
    {
        EXPECT_NE(s.second, (HCURSOR)NULL);
        EXPECT_EQ(s.first, s.second);
        distinct.insert(s.second);
    }
    // Comparing shown and expected handles would also pass if several tools shared one cursor;
    // this rules that out.
    EXPECT_EQ(distinct.size(), 6u);
}

TEST_F(ImageEditorTest, ThePreviewShowsEveryRowAndColumn)
{
    // a pattern: each pixel a colour of its own
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            SetBitmapPixel(bmp, x, y, RGB(x * 15, y * 16, 100));
    // The pattern reaches 15*15 = 225 in red and 14*16 = 224 in green, so no component overflows a
    // byte and no two pixels share a colour.
    CRAZPImageEditDlg dlg(&bmp);
    int nMismatch = -1;
    RunModal(dlg, [&](HWND hwnd) {
        ::RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The rectangle is relative to the dialog, while the pixels are read from the screen. The
        // preview is compared at its real size, one screen pixel for each bitmap pixel.
        CRect rect = dlg.GetPreviewRect();
        ::MapWindowPoints(hwnd, NULL, (LPPOINT)&rect, 2);
        // Wine puts the painted pixels on the screen when the dialog's thread
        // is idle: looked at until they are all there.
        orvisk_test::WaitWithoutPumping([&] {
            HDC hdc = ::GetDC(NULL);
            // Counted afresh on each look, so the value left at the end belongs to the last one.
            nMismatch = 0;
            for (int y = 0; y < kHeight; y++)
                for (int x = 0; x < kWidth; x++)
                    nMismatch += ::GetPixel(hdc, rect.left + x, rect.top + y) != RGB(x * 15, y * 16, 100);
            ::ReleaseDC(NULL, hdc);
            return nMismatch == 0;
        });
        orvisk_test::SaveWindowPng(hwnd, "image_editor");
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(nMismatch, 0);
}

TEST_F(ImageEditorTest, TheImagesDepthDecidesTheColourBarNotTheDisplays)
{
    // At 8 bits or fewer: the 16 system colours in four columns, no other
    // colours; above: five columns and the other-colours button. The
    // display's depth is set the other way round each time.
    CRAZPVisualManager::GetInstance();  // made now: making it reads the display's depth
    const int nBits = g_razpGlobalData.nBitsPerPixel;
    // The display depth contradicts the image depth in each row, so a bar that followed the
    // display would get the wrong columns. With -1 as the image depth the full bar is expected,
    // even on an 8-bit display.
    struct Case
    {
        int nImageBits;
        int nDisplayBits;
        int nColumns;
        bool bOther;
    } cases[] = {{8, 32, 4, false}, {4, 32, 4, false}, {24, 8, 5, true}, {-1, 8, 5, true}};
    for (const Case& c : cases)
    {
        g_razpGlobalData.nBitsPerPixel = c.nDisplayBits;
        // The bitmap is the same in all cases; only the depth passed here changes.
        CRAZPImageEditDlg dlg(&bmp, NULL, c.nImageBits);
        int nColors = -1, nColumns = -1;
        BOOL bOther = FALSE;
        RunModal(dlg, [&](HWND hwnd) {
            CRAZPColorBar& bar = dlg.GetColorBar();
            nColors = (int)bar.GetColors().GetSize();
            nColumns = bar.m_nNumColumns;
            bOther = !bar.m_strOtherColor.IsEmpty();
            ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        });
        // Restored before the checks, so the changed global does not reach later tests.
        g_razpGlobalData.nBitsPerPixel = nBits;
        // The number of colours is fixed only for the small bar; for the larger one just the
        // columns and the extra button are checked.
        if (!c.bOther)
        {
            EXPECT_EQ(nColors, 16) << c.nImageBits;
        }
        EXPECT_EQ(nColumns, c.nColumns) << c.nImageBits;
        EXPECT_EQ(bOther != FALSE, c.bOther) << c.nImageBits;
    }
}

TEST(ImageEditorMapping, CellsStayPositiveAndPointsStayInsideTheBitmap)
{
    struct Case
    {
        // A 162 by 152 client area less a margin of 1 on each side leaves 160 by 150, so 16 by 15
        // pixels get cells of 10. When there is too little room the cell stays at 1, as 0 is kept
        // for an empty bitmap.
        CSize sizeClient, sizeBitmap, sizeCell;
    } cases[] = {
        { CSize(162, 152), CSize(16, 15), CSize(10, 10) },
        { CSize(10, 10), CSize(16, 15), CSize(1, 1) },    // smaller than the bitmap
        { CSize(100, 100), CSize(0, 15), CSize(0, 0) },   // empty bitmap: no editing
        { CSize(100, 100), CSize(16, 0), CSize(0, 0) },
        { CSize(0, 0), CSize(16, 15), CSize(1, 1) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RAZPImageCellSize(c.sizeClient, c.sizeBitmap), c.sizeCell);

    const CSize sizeBitmap(16, 15), sizeCell(10, 10);
    EXPECT_EQ(RAZPImagePointToPixel(CPoint(1, 1), sizeCell, sizeBitmap), CPoint(0, 0));
    // The last point inside the cells: (160-1)/10 = 15 and (150-1)/10 = 14. Points farther out, in
    // either direction, are held at the nearest edge pixel.
    EXPECT_EQ(RAZPImagePointToPixel(CPoint(160, 150), sizeCell, sizeBitmap), CPoint(15, 14));
    EXPECT_EQ(RAZPImagePointToPixel(CPoint(500, 500), sizeCell, sizeBitmap), CPoint(15, 14));
    EXPECT_EQ(RAZPImagePointToPixel(CPoint(-20, -20), sizeCell, sizeBitmap), CPoint(0, 0));
    // A cell size of 0 must not be divided by; the answer is then (0,0).
    EXPECT_EQ(RAZPImagePointToPixel(CPoint(5, 5), CSize(0, 0), CSize(0, 0)), CPoint(0, 0));
}

TEST(ImageEditorMapping, AnEmptyBitmapOpensWithoutEditing)
{
    // No GDI bitmap is attached, so the editor opens with nothing to measure or edit.
    CBitmap bmpEmpty;
    CRAZPImageEditDlg dlg(&bmpEmpty);
    RunModal(dlg, [&](HWND hwnd) {
        // PixelPoint depends on a cell size, so the click goes to the middle of the control
        // itself.
        CRect rect;
        ::GetWindowRect(::GetDlgItem(hwnd, 16513), rect);
        ClickScreen(rect.CenterPoint());
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    // There is no image to compare: what matters is that the dialog opens, takes a click and
    // closes.
    SUCCEED();
}

}  // namespace
