// Colour bar geometry as tables: columns and rows, extra heights, sizes, the
// dialog control's column search, fitting cells to a rectangle (every input
// ends) and the layout of the buttons.
#include "RAZPColorBar.h"

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

RAZPColorBarGeometry Popup(int nColors, int nColumns = 0)
{
    RAZPColorBarGeometry g;
    g.nColors = nColors;
    g.nColumnsSetting = nColumns;
    g.bPopupMode = TRUE;
    return g;
}

TEST(ColorBarGeometry, ColumnsAndRowsFollowCountSettingAndDocking)
{
    struct Case
    {
        int nColors, nColumns, nRowsHorz, nColsVert;
        BOOL bToolbar, bFloating, bVertDock;
        int cx, cy;
    } cases[] = {
        { 20, 0, 0, 0, FALSE, FALSE, FALSE, 5, 4 },   // (int)sqrt(20) + 1 = 5
        { 0, 0, 0, 0, FALSE, FALSE, FALSE, 1, 0 },
        { 16, 0, 0, 0, FALSE, FALSE, FALSE, 5, 4 },
        { 10, 4, 0, 0, FALSE, FALSE, FALSE, 4, 3 },
        { 20, 0, 2, 0, TRUE, FALSE, FALSE, 10, 2 },   // docked horizontally with rows
        { 20, 0, 2, 3, TRUE, FALSE, TRUE, 3, 7 },     // docked vertically with columns
        { 20, 0, 2, 3, TRUE, TRUE, FALSE, 5, 4 },     // floating: the columns rule
        { 20, 0, 2, 0, FALSE, FALSE, FALSE, 5, 4 },   // rows only count in toolbar mode
        { 0, 0, 2, 0, TRUE, FALSE, FALSE, 0, 2 },
    };
    for (const Case& c : cases)
    {
        RAZPColorBarGeometry g;
        g.nColors = c.nColors;
        g.nColumnsSetting = c.nColumns;
        g.nHorzDockRows = c.nRowsHorz;
        g.nVertDockColumns = c.nColsVert;
        g.bToolbarMode = c.bToolbar;
        g.bFloating = c.bFloating;
        const CSize size = g.GetColumnsAndRows(c.bVertDock);
        EXPECT_EQ(size.cx, c.cx) << c.nColors << " " << c.nRowsHorz << " " << c.nColsVert;
        EXPECT_EQ(size.cy, c.cy) << c.nColors << " " << c.nRowsHorz << " " << c.nColsVert;
    }
}

TEST(ColorBarGeometry, ExtraHeightAndSizeCountTextRowsAndDocuments)
{
    // cells 17 x 16, text row 24, margins 4
    struct Case
    {
        BOOL bAuto, bOther, bDocs;
        int nDocs;
        BOOL bPopup, bFloating;
        int nExtra;
    } cases[] = {
        { FALSE, FALSE, FALSE, 0, TRUE, FALSE, 0 },
        { TRUE, FALSE, FALSE, 0, TRUE, FALSE, 24 },
        { FALSE, TRUE, FALSE, 0, TRUE, FALSE, 4 + 24 },
        { TRUE, TRUE, FALSE, 0, TRUE, FALSE, 48 },
        // 7 document colours in 5 columns: 2 rows of 16, margin, caption row, 4
        { TRUE, TRUE, TRUE, 7, TRUE, FALSE, 48 + 32 + 4 + 24 + 4 },
        { TRUE, TRUE, TRUE, 7, FALSE, FALSE, 48 },   // docked toolbar: hidden
        { TRUE, TRUE, TRUE, 7, FALSE, TRUE, 48 + 32 + 4 + 24 + 4 },
        { TRUE, TRUE, TRUE, 0, TRUE, FALSE, 48 },    // caption without colours
    };
    for (const Case& c : cases)
    {
        RAZPColorBarGeometry g = Popup(20);
        g.bAutomatic = c.bAuto;
        g.bOther = c.bOther;
        g.bDocuments = c.bDocs;
        g.nDocColors = c.nDocs;
        g.bPopupMode = c.bPopup;
        g.bFloating = c.bFloating;
        EXPECT_EQ(g.GetExtraHeight(5), c.nExtra);
        const CSize size = g.CalcSize(FALSE);
        EXPECT_EQ(size.cx, 5 * 17 + 8);
        EXPECT_EQ(size.cy, c.nExtra + 4 * 16 + 8);
    }
}

// Cells widen so that the captions fit: the automatic button's text beside
// its swatch (text row 24 less half the margin: a 22-pixel button, a 16-pixel
// swatch, 9 pixels of border and room) and the document caption (8) span
// every column; the other-colours button (8 and the margin, 4) all but one.
TEST(ColorBarGeometry, CellsWidenForTheirCaptions)
{
    struct Case
    {
        int cxAuto, cxOther, cxDoc, nColumns;
        BOOL bPopup;
        int cxCell;
    } cases[] = {
        { 0, 0, 0, 5, TRUE, 17 },              // nothing measured
        { 60, 0, 0, 5, TRUE, 17 },             // 85 fits 5 x 17
        { 80, 0, 0, 5, TRUE, 21 },             // 105 / 5
        { 0, 70, 0, 5, TRUE, 21 },             // 82 / 4 rounded up
        { 0, 50, 0, 5, TRUE, 17 },             // 62 fits 4 x 17
        { 0, 0, 100, 5, TRUE, 22 },            // 108 / 5 rounded up
        { 0, 0, 100, 5, FALSE, 17 },           // docked toolbar: no document row
        { 80, 70, 100, 5, TRUE, 22 },          // the widest need wins
        { 0, 70, 0, 1, TRUE, 82 },             // one column: the other button's need
        { 0, 70, 0, 0, TRUE, 17 },             // no columns: unchanged
    };
    for (const Case& c : cases)
    {
        RAZPColorBarGeometry g = Popup(20);
        g.bAutomatic = c.cxAuto > 0;
        g.bOther = c.cxOther > 0;
        g.bDocuments = c.cxDoc > 0;
        g.nDocColors = c.cxDoc > 0 ? 2 : 0;
        g.bPopupMode = c.bPopup;
        g.cxAutoText = c.cxAuto;
        g.cxOtherText = c.cxOther;
        g.cxDocText = c.cxDoc;
        EXPECT_EQ(g.GetCellWidth(c.nColumns), c.cxCell) << c.cxAuto << " " << c.cxOther << " " << c.cxDoc;
    }
    // The bar's width follows the widened cells.
    RAZPColorBarGeometry g = Popup(20);
    g.bOther = TRUE;
    g.cxOtherText = 70;
    EXPECT_EQ(g.CalcSize(FALSE).cx, 5 * 21 + 8);
}

TEST(ColorBarGeometry, ControlColumnSearch)
{
    struct Case
    {
        int n, cx, cy;
        int nColumns;
    } cases[] = {
        // wide and low: 20 colours need many columns
        { 20, 200, 40, 11 },
        // (20 / 4) * (92 / 4) = 115 > 92 first at 4 columns
        { 20, 100, 100, 5 },
        // (16 / 4) * (88 / 4) = 88 > 64 first at 4 columns
        { 16, 96, 72, 5 },
        { 0, 100, 100, -1 },
        { 20, 4, 4, -1 },   // no room for any cell width
    };
    for (const Case& c : cases)
        EXPECT_EQ(RAZPColorBarControlColumns(c.n, c.cx, c.cy, 4, 4), c.nColumns) << c.n << " " << c.cx << "x" << c.cy;
}

TEST(ColorBarGeometry, ContextToSizeEndsForEveryRectangleAndKeepsCellsPositive)
{
    struct Case
    {
        int nColors;
        BOOL bAuto, bOther;
        CSize sizeClient;
    } cases[] = {
        { 20, FALSE, FALSE, CSize(200, 160) },
        { 20, TRUE, TRUE, CSize(150, 200) },
        { 0, FALSE, FALSE, CSize(100, 100) },       // nothing changes with the cell size
        { 0, FALSE, FALSE, CSize(2, 2) },           // smaller than the margins
        { 20, FALSE, FALSE, CSize(3, 3) },
        { 20, TRUE, TRUE, CSize(0, 0) },
        { 16, FALSE, TRUE, CSize(100000, 100000) }, // very large
        { 5, FALSE, FALSE, CSize(-50, -50) },
    };
    for (const Case& c : cases)
    {
        RAZPColorBarGeometry g = Popup(c.nColors);
        g.bAutomatic = c.bAuto;
        g.bOther = c.bOther;
        const CPoint ptOffset = g.ContextToSize(c.sizeClient, TRUE, TRUE);
        EXPECT_GE(g.cxCell, 1);
        EXPECT_GE(g.cyCell, 1);
        EXPECT_EQ(g.cxCell, g.cyCell);
        EXPECT_GE(ptOffset.x, 0);
        EXPECT_GE(ptOffset.y, 0);
    }
}

TEST(ColorBarGeometry, ContextToSizeFillsAndCentres)
{
    // 20 colours, 5 x 4: a 200 x 160 client gives cells that just fit the
    // height (16*4 + 8 <= 160 -> 38), then the width ((200-8)/5 = 38),
    // both less one, square, centred.
    RAZPColorBarGeometry g = Popup(20);
    const CPoint ptOffset = g.ContextToSize(CSize(200, 160), TRUE, TRUE);
    EXPECT_EQ(g.cyCell, 37);
    EXPECT_EQ(g.cxCell, 37);
    EXPECT_EQ(g.cyTextRow, 37 * 3 / 2);
    // 5 * 37 + 8 = 193 wide, 4 * 37 + 8 = 156 high
    EXPECT_EQ(ptOffset, CPoint(3, 2));

    RAZPColorBarGeometry g2 = Popup(20);
    const CPoint ptNoCentre = g2.ContextToSize(CSize(200, 160), FALSE, FALSE);
    EXPECT_EQ(ptNoCentre, CPoint(0, 0));
    EXPECT_EQ(g2.cxCell, 37);
    EXPECT_EQ(g2.cyCell, 37);
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

std::vector<RAZPColorLayoutItem> Items(std::initializer_list<RAZPColorLayoutItem> items)
{
    return std::vector<RAZPColorLayoutItem>(items);
}

RAZPColorLayoutParams Params(COLORREF clrCurrent)
{
    RAZPColorLayoutParams p;
    p.rectClient = CRect(0, 0, 4 * 17 + 8, 200);
    p.ptOffset = CPoint(0, 0);
    p.clrCurrent = clrCurrent;
    return p;
}

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);

std::vector<RAZPColorLayoutItem> PaletteWithOther(COLORREF clrCurrent)
{
    return Items({ { RAZP_COLOR_AUTOMATIC, kBlack },
                   { RAZP_COLOR_CELL, kRed },
                   { RAZP_COLOR_CELL, kGreen },
                   { RAZP_COLOR_CELL, kBlue },
                   { RAZP_COLOR_SEPARATOR, (COLORREF)-1 },
                   { RAZP_COLOR_OTHER, (COLORREF)-1 },
                   { RAZP_COLOR_OTHER_CELL, clrCurrent } });
}

TEST(ColorBarLayout, AutomaticSelectedHidesTheOtherCellAndTheButtonTakesTheFullWidth)
{
    const std::vector<CRect> rects = RAZPColorBarLayout(PaletteWithOther((COLORREF)-1), Params((COLORREF)-1));
    EXPECT_TRUE(rects[6].IsRectEmpty());
    EXPECT_EQ(rects[5].left, 4 + 2);
    EXPECT_EQ(rects[5].right, 4 * 17 + 4 - 2);
    // automatic button across the row, cells below it
    EXPECT_EQ(rects[0], CRect(4, 4, 4 + 68, 4 + 24 - 2));
    EXPECT_EQ(rects[1], CRect(4, 26, 21, 42));
}

TEST(ColorBarLayout, ColourOutsideThePaletteShowsTheOtherCellBesideTheButton)
{
    const COLORREF kPink = RGB(255, 128, 192);
    const std::vector<CRect> rects = RAZPColorBarLayout(PaletteWithOther(kPink), Params(kPink));
    ASSERT_FALSE(rects[6].IsRectEmpty());
    EXPECT_EQ(rects[6].Width(), 17);
    EXPECT_EQ(rects[6].right, 4 * 17 + 4);
    EXPECT_LE(rects[5].right, rects[6].left);
    // centred beside the button: same vertical middle within a pixel
    EXPECT_NEAR(rects[6].CenterPoint().y, rects[5].CenterPoint().y, 1);
}

TEST(ColorBarLayout, ColourInThePaletteHidesTheOtherCell)
{
    const std::vector<CRect> rects = RAZPColorBarLayout(PaletteWithOther(kGreen), Params(kGreen));
    EXPECT_TRUE(rects[6].IsRectEmpty());
}

TEST(ColorBarLayout, TwoSeparatorsInARowDrawOneLine)
{
    const std::vector<CRect> rects = RAZPColorBarLayout(
        Items({ { RAZP_COLOR_CELL, kRed },
                { RAZP_COLOR_SEPARATOR, (COLORREF)-1 },
                { RAZP_COLOR_SEPARATOR, (COLORREF)-1 },
                { RAZP_COLOR_CELL, kGreen } }),
        Params(kRed));
    EXPECT_FALSE(rects[1].IsRectEmpty());
    EXPECT_EQ(rects[1].Height(), 2);
    EXPECT_TRUE(rects[2].IsRectEmpty());
    // the cell after them sits 4 pixels below the line's top
    EXPECT_EQ(rects[3].top, rects[1].top + 4);
}

TEST(ColorBarLayout, DocumentColoursHiddenOnADockedToolbarShownInPopups)
{
    auto items = Items({ { RAZP_COLOR_CELL, kRed },
                         { RAZP_COLOR_SEPARATOR, (COLORREF)-1 },
                         { RAZP_COLOR_CAPTION, (COLORREF)-1 },
                         { RAZP_COLOR_DOC_CELL, kBlue } });
    RAZPColorLayoutParams p = Params(kRed);
    p.bShowDocuments = FALSE;
    std::vector<CRect> rects = RAZPColorBarLayout(items, p);
    EXPECT_TRUE(rects[2].IsRectEmpty());
    EXPECT_TRUE(rects[3].IsRectEmpty());
    p.bShowDocuments = TRUE;
    rects = RAZPColorBarLayout(items, p);
    EXPECT_FALSE(rects[2].IsRectEmpty());
    EXPECT_FALSE(rects[3].IsRectEmpty());
    EXPECT_GT(rects[3].top, rects[2].top);
}

TEST(ColorBarLayout, CellsWrapAtTheRightEdge)
{
    std::vector<RAZPColorLayoutItem> items;
    for (int i = 0; i < 10; i++)
        items.push_back({ RAZP_COLOR_CELL, RGB(i, 0, 0) });
    const std::vector<CRect> rects = RAZPColorBarLayout(items, Params(kBlack));
    EXPECT_EQ(rects[3].left, 4 + 3 * 17);
    EXPECT_EQ(rects[4].left, 4);
    EXPECT_EQ(rects[4].top, 4 + 16);
    EXPECT_EQ(rects[9].top, 4 + 32);
}

}  // namespace
