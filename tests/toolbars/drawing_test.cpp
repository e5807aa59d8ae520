// The visual manager's drawing of bars and buttons, by pixels on memory DCs.
#include <gtest/gtest.h>
#include "RAZPVisualManager.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPMenuGlyphs.h"
#include <functional>
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;

// The canvas colour: no system colour.
const COLORREF kWhite = RGB(10, 200, 30);

// Draws with the visual manager onto small memory bitmaps and checks single pixels against the
// colours in g_razpGlobalData. Each case gets a fresh canvas filled with kWhite, so a pixel still
// in that colour was not drawn on. Helpers turn a canvas into columns, side pixels or a whole
// pixel list that can be compared as values. The tests share one manager, the global colours and
// the customize flag, so a test that changes one of them sets it back before it ends.
class CCanvas
{
public:
    CCanvas(int cx, int cy)
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hdcScreen));
        // The bitmap is made for the screen DC, not for m_dc: a new memory DC holds a one-pixel
        // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
        m_bmp.Attach(::CreateCompatibleBitmap(hdcScreen, cx, cy));
        ::ReleaseDC(NULL, hdcScreen);
        // The DC's first bitmap is kept, because the destructor has to select it back.
        m_pOld = m_dc.SelectObject(&m_bmp);
        m_dc.FillSolidRect(0, 0, cx, cy, kWhite);
    }
    // The order matters: GDI does not delete a bitmap that is still selected, so the old one goes
    // back first, then the DC is deleted, and m_bmp deletes its bitmap after this body. Detach
    // leaves m_dc without a handle, so its own destructor does not delete the DC a second time.
    ~CCanvas()
    {
        m_dc.SelectObject(m_pOld);
        ::DeleteDC(m_dc.Detach());
    }
    CDC* Get() { return &m_dc; }
    // Comparisons with the result are exact, so the screen format must keep 24-bit colours
    // unchanged. A point outside the bitmap gives CLR_INVALID, which equals no RGB colour.
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld;
};

CRAZPVisualManager* Manager()
{
    return CRAZPVisualManager::GetInstance();
}

// Columns of a row that hold a colour, as x values.
std::vector<int> ColumnsOf(CCanvas& canvas, int y, int x0, int x1, COLORREF clr)
{
    std::vector<int> xs;
    // x1 itself is not read. The result is in ascending order and is empty when the colour does
    // not occur.
    for (int x = x0; x < x1; x++)
        if (canvas.At(x, y) == clr)
            xs.push_back(x);
    return xs;
}

TEST(BarDrawing, GripperHasTwoLinesInTheDefaultLookAndOneInTheFlatLook)
{
    const COLORREF clrLight = g_razpGlobalData.clrBarHighlight;
    const COLORREF clrDark = g_razpGlobalData.clrBarShadow;
    // With equal colours the two edges of a line could not be told apart. The check comes before
    // the look is changed, so stopping here leaves the manager as it was.
    ASSERT_NE(clrLight, clrDark);
    Manager()->SetFlatLook(FALSE);
    {
        CCanvas canvas(20, 30);
        Manager()->DrawBarGripper(canvas.Get(), CRect(0, 0, 20, 30), TRUE, NULL);
        // Default look: lines 3 wide starting at x = 10 - 1 - 1 = 8 and 12.
        const int y = 15;
        // Each line is light in its first column and dark in its third, and the column between
        // keeps the canvas colour: 8 and 10 for the first line, 12 and 14 for the second. Column
        // 16 lies past both.
        EXPECT_EQ(canvas.At(8, y), clrLight);
        EXPECT_EQ(canvas.At(10, y), clrDark);
        EXPECT_EQ(canvas.At(12, y), clrLight);
        EXPECT_EQ(canvas.At(14, y), clrDark);
        EXPECT_EQ(canvas.At(9, y), kWhite);
        EXPECT_EQ(canvas.At(16, y), kWhite);
        // Lines run from 2 to 27 (shrunk by 2 on each side).
        EXPECT_EQ(canvas.At(8, 1), kWhite);
        EXPECT_EQ(canvas.At(8, 2), clrLight);
    }
    // The look is state of the shared manager, so it applies to the drawing calls that follow
    // until it is set again.
    Manager()->SetFlatLook(TRUE);
    {
        CCanvas canvas(20, 30);
        Manager()->DrawBarGripper(canvas.Get(), CRect(0, 0, 20, 30), TRUE, NULL);
        // Flat look: one line at x = 10 - 0 - 1 = 9.
        EXPECT_EQ(canvas.At(9, 15), clrLight);
        // The line is again 3 wide, light at 9 and dark at 9 + 2 = 11. Column 13, where a second
        // line would begin after the same step of 4, stays empty.
        EXPECT_EQ(canvas.At(11, 15), clrDark);
        EXPECT_EQ(canvas.At(13, 15), kWhite);
        // The flat line starts one row lower than in the default look: row 2 is empty and row 3 is
        // the first drawn.
        EXPECT_EQ(canvas.At(9, 2), kWhite);
        EXPECT_EQ(canvas.At(9, 3), clrLight);
    }
    Manager()->SetFlatLook(FALSE);
}

TEST(BarDrawing, SeparatorIsTwoPixelsAtTheMiddle)
{
    CCanvas canvas(20, 20);
    Manager()->DrawSeparator(canvas.Get(), NULL, CRect(0, 0, 8, 20), TRUE);
    // The rectangle is 8 wide, so its middle is 8 / 2 = 4: shadow in column 3, highlight in column
    // 4. The scan covers all 20 columns of the canvas, so a stray line beyond the rectangle would
    // fail as well.
    EXPECT_EQ(ColumnsOf(canvas, 10, 0, 20, g_razpGlobalData.clrBarShadow), std::vector<int>({3}));
    EXPECT_EQ(ColumnsOf(canvas, 10, 0, 20, g_razpGlobalData.clrBarHighlight), std::vector<int>({4}));
}

TEST(ButtonDrawing, BordersOfStatesOneAndTwoMirrorAndZeroDrawsNothing)
{
    CRAZPToolbarButton button(100, 0);
    const COLORREF clrLight = g_razpGlobalData.clrBarHighlight;
    const COLORREF clrDark = g_razpGlobalData.clrBarShadow;
    struct Case
    {
        // State 1 looks sunken, dark at the left and top and light at the right and bottom. State
        // 2 swaps the colours and looks raised. State 0 must leave all four sides untouched.
        int state;
        COLORREF clrTopLeft;
        COLORREF clrBottomRight;
    } cases[] = {{0, kWhite, kWhite}, {1, clrDark, clrLight}, {2, clrLight, clrDark}};
    for (const Case& c : cases) {
        CCanvas canvas(30, 30);
        Manager()->DrawButtonBorder(canvas.Get(), &button, CRect(5, 5, 25, 25), c.state);
        // The right and bottom of the rectangle are exclusive, so a border of (5, 5, 25, 25) has
        // its far sides at 24.
        EXPECT_EQ(canvas.At(5, 15), c.clrTopLeft) << c.state;
        EXPECT_EQ(canvas.At(15, 5), c.clrTopLeft) << c.state;
        EXPECT_EQ(canvas.At(24, 15), c.clrBottomRight) << c.state;
        EXPECT_EQ(canvas.At(15, 24), c.clrBottomRight) << c.state;
        // The border call must not fill the face; that is the work of FillButtonInterior.
        EXPECT_EQ(canvas.At(15, 15), kWhite);
    }
}

TEST(ButtonDrawing, CheckedInteriorIsFilledOnlyOutsideCustomizeModeAndNotHighlighted)
{
    // The setting belongs to the shared manager, so its old value is kept and put back at the end.
    const BOOL bDither = Manager()->m_bDitherCheckedButtons;
    Manager()->m_bDitherCheckedButtons = TRUE;
    CRAZPToolbarButton button(100, 0);
    button.m_nStyle = TBBS_CHECKED;
    {
        CCanvas canvas(30, 30);
        Manager()->FillButtonInterior(canvas.Get(), &button, CRect(0, 0, 30, 30), 1);
        // Only the loss of the canvas colour is checked, so the test does not depend on which
        // colour the fill leaves at this one pixel.
        EXPECT_NE(canvas.At(15, 15), kWhite);
        EXPECT_EQ(canvas.At(0, 0), kWhite);  // the border margin stays
    }
    {
        CCanvas canvas(30, 30);
        // The last argument is the state. The button is checked as before, but state 2 suppresses
        // the fill.
        Manager()->FillButtonInterior(canvas.Get(), &button, CRect(0, 0, 30, 30), 2);
        EXPECT_EQ(canvas.At(15, 15), kWhite);
    }
    {
        // The flag is global. It is set just around the drawing call and cleared before the check,
        // and with it the same call in state 1 draws no fill.
        g_pToolbarCustomizeWnd = TRUE;
        CCanvas canvas(30, 30);
        Manager()->FillButtonInterior(canvas.Get(), &button, CRect(0, 0, 30, 30), 1);
        g_pToolbarCustomizeWnd = 0;
        EXPECT_EQ(canvas.At(15, 15), kWhite);
    }
    Manager()->m_bDitherCheckedButtons = bDither;
}

// With the alternative button style a menu button's face is drawn as not
// pressed: a pressed or checked button's caption stays where an idle one's
// is. Without it the caption moves by a pixel.
TEST(ButtonDrawing, WithTheAlternativeStyleAPressedMenuButtonsCaptionStaysInPlace)
{
    // These three settings of the shared manager are changed below and put back after the loop.
    const BOOL bAlt = Manager()->m_bAltButtonStyle;
    const BOOL bShadow = Manager()->m_bShadowHotImages;
    const BOOL bDither = Manager()->m_bDitherCheckedButtons;
    Manager()->m_bShadowHotImages = FALSE;
    Manager()->m_bDitherCheckedButtons = FALSE;  // a checked face keeps the idle fill
    const CRect rect(0, 0, 60, 24);
    // The pixels inside the border, as drawn for a style.
    auto face = [&](UINT nStyle) {
        CRAZPToolbarMenuButton button(0, NULL, -1, _T("Menu"));
        // Text only, so the caption is what can move between two faces.
        button.m_bShowText = TRUE;
        button.m_bShowImage = FALSE;
        button.m_nStyle = nStyle;
        CCanvas canvas(rect.Width(), rect.Height());
        // The caller chooses the font by selecting it into the DC. The old one goes back while the
        // canvas still exists, so the global font does not stay selected in a DC about to be
        // deleted.
        CFont* pOldFont = canvas.Get()->SelectObject(&g_razpGlobalData.fontRegular);
        button.OnDraw(canvas.Get(), rect, NULL, TRUE, FALSE, FALSE, TRUE, TRUE);
        canvas.Get()->SelectObject(pOldFont);
        std::vector<COLORREF> pixels;
        // Leaving out 3 pixels on each side gives 54 x 18 = 972 pixels, so a border that changes
        // with the state is not mistaken for a caption that moved.
        for (int y = 3; y < rect.bottom - 3; y++)
            for (int x = 3; x < rect.right - 3; x++)
                pixels.push_back(canvas.At(x, y));
        return pixels;
    };
    for (BOOL bAltStyle : {FALSE, TRUE}) {
        Manager()->m_bAltButtonStyle = bAltStyle;
        // The idle face is drawn again for each setting, so both faces in a comparison are made
        // under the same one.
        const std::vector<COLORREF> idle = face(0);
        for (UINT nStyle : {(UINT)TBBS_PRESSED, (UINT)TBBS_CHECKED}) {
            SCOPED_TRACE(testing::Message() << "alternative " << bAltStyle << " style " << std::hex << nStyle);
            // The vectors are compared inside the macro's argument, so a failure shows the setting
            // and style from the trace instead of pixel values.
            if (bAltStyle)
                EXPECT_TRUE(face(nStyle) == idle);
            else
                EXPECT_FALSE(face(nStyle) == idle);
        }
    }
    Manager()->m_bAltButtonStyle = bAlt;
    Manager()->m_bShadowHotImages = bShadow;
    Manager()->m_bDitherCheckedButtons = bDither;
}

TEST(StatusDrawing, ProgressStaysInsideItsRectangle)
{
    const COLORREF clrBar = RGB(0, 0, 200);
    struct Case
    {
        // A total of 0 must draw nothing, although a share of it cannot be computed by division.
        // Current values below 0 or above the total are held to the empty and the full bar.
        int nTotal;
        int nCurrent;
        int nFilledRight;  // first x not filled, inside a 100-wide rectangle at x 10
    } cases[] = {
        {0, 50, 10}, {100, 50, 60}, {100, 100, 110}, {100, 250, 110}, {100, -40, 10},
        {2000000000, 2000000000, 110}, {7, 0, 10},
    };
    // For {100, 50} the bar covers 100 * 50 / 100 = 50 pixels from x 10, so 60 is the first free
    // column and 59 the last filled. For 2000000000 the product of width and current value is 2 *
    // 10^11, more than 32 bits hold, yet the bar must still be full. An nFilledRight of 10 stands
    // for an empty bar.
    for (const Case& c : cases) {
        CCanvas canvas(130, 20);
        Manager()->DrawStatusBarProgress(canvas.Get(), NULL, CRect(10, 5, 110, 15), c.nTotal, c.nCurrent,
                                         clrBar, (COLORREF)-1, (COLORREF)-1, FALSE);
        const std::vector<int> xs = ColumnsOf(canvas, 10, 0, 130, clrBar);
        if (c.nFilledRight == 10) {
            EXPECT_TRUE(xs.empty()) << c.nTotal << " " << c.nCurrent;
        } else {
            ASSERT_FALSE(xs.empty()) << c.nTotal << " " << c.nCurrent;
            EXPECT_EQ(xs.front(), 10);
            EXPECT_EQ(xs.back(), c.nFilledRight - 1) << c.nTotal << " " << c.nCurrent;
        }
        // The columns beside the rectangle keep the canvas colour, whatever colour might have been
        // drawn there.
        EXPECT_EQ(canvas.At(111, 10), kWhite);
        EXPECT_EQ(canvas.At(9, 10), kWhite);
    }
}

TEST(StatusDrawing, SystemButtonsDrawOnlyTheirThreeCommands)
{
    for (UINT uiCmd : {(UINT)SC_MINIMIZE, (UINT)SC_CLOSE, (UINT)SC_RESTORE, (UINT)SC_MAXIMIZE, 100u}) {
        CCanvas canvas(20, 20);
        Manager()->DrawMenuSystemButton(canvas.Get(), CRect(0, 0, 20, 20), uiCmd, 0, FALSE);
        // Row 10 counts as drawn when some of its 20 pixels, but not all, kept the canvas colour.
        // The comparison below also accepts a fully covered row for the three expected commands.
        const bool bDrawn = !ColumnsOf(canvas, 10, 0, 20, kWhite).empty() &&
                            ColumnsOf(canvas, 10, 0, 20, kWhite).size() < 20;
        const bool bExpected = uiCmd == SC_MINIMIZE || uiCmd == SC_CLOSE || uiCmd == SC_RESTORE;
        EXPECT_EQ(bDrawn || (bExpected && ColumnsOf(canvas, 10, 0, 20, kWhite).empty()), bExpected) << uiCmd;
    }
}

// The pixels a text-only button draws on a vertical bar for a caption.
std::vector<COLORREF> VerticalCaption(LPCTSTR lpszCaption, const CRect& rect)
{
    // Two spare pixels at the right and bottom let drawing that runs over the rectangle show up in
    // the result.
    CCanvas canvas(rect.right + 2, rect.bottom + 2);
    CFont* pOld = canvas.Get()->SelectObject(&g_razpGlobalData.fontVert);
    CRAZPToolbarButton button(0, -1, lpszCaption);
    button.m_bShowText = TRUE;
    button.m_bShowImage = FALSE;
    // The fourth argument is FALSE for this vertical case and TRUE where the other tests draw a
    // horizontal caption.
    button.OnDraw(canvas.Get(), rect, NULL, FALSE, FALSE, FALSE, FALSE, TRUE);
    canvas.Get()->SelectObject(pOld);
    std::vector<COLORREF> pixels;
    // Pixels are stored row by row, rect.right + 2 to a row. A caller needs that width to turn an
    // index back into a point.
    for (int y = 0; y < rect.bottom + 2; y++)
        for (int x = 0; x < rect.right + 2; x++)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

// Along-the-text extent of a string in the vertical font.
int VerticalExtent(LPCTSTR lpszText)
{
    // The canvas is there only to have a DC to measure with, so its size does not matter.
    CCanvas canvas(4, 4);
    CFont* pOld = canvas.Get()->SelectObject(&g_razpGlobalData.fontVert);
    // GetTextExtent measures as if the text were horizontal, so cx is the length along the text
    // even though the font is drawn vertically.
    const int n = canvas.Get()->GetTextExtent(lpszText).cx;
    canvas.Get()->SelectObject(pOld);
    return n;
}

TEST(ButtonDrawing, AVerticalCaptionUnderlinesItsMnemonicWithALineAlongTheText)
{
    const CRect rect(2, 2, 26, 90);
    // This has to equal the canvas width in VerticalCaption, here 28. Index 100 is then x = 100 %
    // 28 = 16 and y = 100 / 28 = 3.
    const int nWidth = rect.right + 2;
    // The caption without a mark is the reference: whatever differs from it in a marked caption is
    // the underline.
    const std::vector<COLORREF> plain = VerticalCaption(_T("File"), rect);
    // the caption itself is drawn
    ASSERT_GT(std::count(plain.begin(), plain.end(), g_razpGlobalData.clrBarText), 20);
    struct Case
    {
        LPCTSTR caption;
        LPCTSTR before;  // the drawn text before the mnemonic ("" for none)
        LPCTSTR upTo;    // the drawn text up to the mnemonic character (NULL: no line)
    } cases[] = {
        {_T("&File"), _T(""), _T("F")},
        {_T("Fi&le"), _T("Fi"), _T("Fil")},
        {_T("File&"), NULL, NULL},  // a trailing mark underlines nothing
    };
    // The row where the underline of the first case starts. There the mnemonic is the first
    // character, so this is the start of the text, and the case must stay first in the table.
    int yFirst = -1;
    for (const Case& c : cases) {
        const std::vector<COLORREF> marked = VerticalCaption(c.caption, rect);
        std::vector<CPoint> diff;
        for (size_t i = 0; i < plain.size(); i++)
            if (plain[i] != marked[i])
                diff.push_back(CPoint(int(i) % nWidth, int(i) / nWidth));
        // No difference at all is allowed, so the trailing mark is neither underlined nor drawn as
        // a character.
        if (c.upTo == NULL) {
            EXPECT_TRUE(diff.empty()) << c.caption;
            continue;
        }
        // one column, as long as the underlined character
        ASSERT_FALSE(diff.empty()) << c.caption;
        // The differences were collected in row order, so front() is the topmost one. All of them
        // must share its column and have the text colour.
        for (const CPoint& pt : diff) {
            EXPECT_EQ(pt.x, diff.front().x) << c.caption;
            EXPECT_EQ(marked[pt.y * nWidth + pt.x], g_razpGlobalData.clrBarText) << c.caption;
        }
        // For "Fi&le" the length is the extent of "Fil" less that of "Fi", the width of the "l". A
        // line pixel on top of letter ink would not appear as a difference, so the count also
        // demands that the line's column is clear of the letters.
        EXPECT_EQ(int(diff.size()), VerticalExtent(c.upTo) - VerticalExtent(c.before)) << c.caption;
        if (yFirst < 0)
            yFirst = diff.front().y;
        // The line starts as far below the first one as the text before the mnemonic is long: for
        // "Fi&le" by the extent of "Fi".
        EXPECT_EQ(diff.front().y - yFirst, VerticalExtent(c.before)) << c.caption;
    }
}

TEST(ButtonDrawing, ADoubleAmpersandIsDrawnAsOneAmpersand)
{
    // The caption's ink spans the width of "A&B", not of "A&&B".
    CCanvas canvas(120, 24);
    CFont* pOld = canvas.Get()->SelectObject(&g_razpGlobalData.fontRegular);
    // GetTextExtent takes an ampersand as an ordinary character, so both strings are measured
    // literally.
    const int nOne = canvas.Get()->GetTextExtent(_T("A&B")).cx;
    const int nTwo = canvas.Get()->GetTextExtent(_T("A&&B")).cx;
    // The two widths must differ by more than the tolerance of the checks at the end, or a doubled
    // ampersand could pass.
    ASSERT_GT(nTwo, nOne + 2);
    CRAZPToolbarButton button(0, -1, _T("A&&B"));
    button.m_bShowText = TRUE;
    button.m_bShowImage = FALSE;
    button.OnDraw(canvas.Get(), CRect(0, 0, 120, 24), NULL, TRUE, FALSE, FALSE, FALSE, TRUE);
    canvas.Get()->SelectObject(pOld);
    // The start values are crossed over. If no pixel has the text colour, xMax stays below xMin
    // and the assertion after the loop stops the test.
    int xMin = 120, xMax = -1;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 120; x++)
            if (canvas.At(x, y) == g_razpGlobalData.clrBarText) {
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
            }
    ASSERT_GE(xMax, xMin);
    EXPECT_LE(xMax - xMin + 1, nOne);
    // The ink may be up to 3 pixels narrower than the measured width, because characters carry
    // blank space at their sides and only pixels exactly in the text colour are counted.
    EXPECT_GE(xMax - xMin + 1, nOne - 3);
}

// A bar whose floating and float permission the test sets.
class CBorderBar : public CRAZPToolBar
{
public:
    // The bars in these tests are plain objects with no window created, so both answers come from
    // fields instead of from a frame.
    BOOL IsFloating() const override { return m_bFloat; }
    BOOL CanFloat() const override { return m_bCanFloat; }
    BOOL m_bFloat = FALSE;
    BOOL m_bCanFloat = TRUE;
};

TEST(BarDrawing, BarBorderByStyleBitsAndFloatPermission)
{
    const COLORREF L = g_razpGlobalData.clrBarHighlight, D = g_razpGlobalData.clrBarShadow, W = kWhite;
    struct Case
    {
        // Each bit adds a line on one side: 0x100 left, 0x200 top, 0x400 right, 0x800 bottom. Left
        // and top lines take the highlight, right and bottom lines the shadow, and 0xF00 is all
        // four.
        DWORD dwStyle;
        BOOL bFloat, bCanFloat;
        // DrawBarBorder changes the rectangle passed to it, taking one pixel off each side that
        // got a line: 0xF00 turns (0, 0, 30, 20) into (1, 1, 29, 19). A floating bar keeps its
        // rectangle whole.
        CRect rectAfter;
        // row1 is there for the bar that cannot float: its top line is dark in row 0 and light in
        // row 1, while the rectangle still loses only one row.
        COLORREF left, top, right, bottom, row1;  // (0,10), (15,0), (29,10), (15,19), (15,1)
    } cases[] = {
        {0, FALSE, TRUE, CRect(0, 0, 30, 20), W, W, W, W, W},
        {0x100, FALSE, TRUE, CRect(1, 0, 30, 20), L, W, W, W, W},
        {0x200, FALSE, TRUE, CRect(0, 1, 30, 20), W, L, W, W, W},
        {0x400, FALSE, TRUE, CRect(0, 0, 29, 20), W, W, D, W, W},
        {0x800, FALSE, TRUE, CRect(0, 0, 30, 19), W, W, W, D, W},
        {0xF00, FALSE, TRUE, CRect(1, 1, 29, 19), L, L, D, D, W},
        {0xF00, TRUE, TRUE, CRect(0, 0, 30, 20), W, W, W, W, W},  // floating: nothing
        {0x200, FALSE, FALSE, CRect(0, 1, 30, 20), W, D, W, W, L},  // cannot float: two rows more
    };
    for (const Case& c : cases) {
        CBorderBar bar;
        bar.SetBarStyle(c.dwStyle);
        bar.m_bFloat = c.bFloat;
        bar.m_bCanFloat = c.bCanFloat;
        CCanvas canvas(30, 20);
        CRect rect(0, 0, 30, 20);
        // A marker colour: solid fills in MFC change the background colour of the DC, and the
        // border code has to leave it as it found it.
        const COLORREF clrBk = canvas.Get()->SetBkColor(RGB(1, 2, 3));
        Manager()->DrawBarBorder(canvas.Get(), &bar, rect);
        EXPECT_EQ(canvas.Get()->GetBkColor(), RGB(1, 2, 3)) << std::hex << c.dwStyle;
        canvas.Get()->SetBkColor(clrBk);
        EXPECT_EQ(rect, c.rectAfter) << std::hex << c.dwStyle;
        EXPECT_EQ(canvas.At(0, 10), c.left) << std::hex << c.dwStyle;
        EXPECT_EQ(canvas.At(15, 0), c.top) << std::hex << c.dwStyle;
        EXPECT_EQ(canvas.At(29, 10), c.right) << std::hex << c.dwStyle;
        EXPECT_EQ(canvas.At(15, 19), c.bottom) << std::hex << c.dwStyle;
        EXPECT_EQ(canvas.At(15, 1), c.row1) << std::hex << c.dwStyle;
    }
}

// Bar colours made distinct from the button colours for one test; the
// system colours come back when it ends.
struct DistinctBarColours
{
    DistinctBarColours()
    {
        g_razpGlobalData.clrBarHighlight = RGB(250, 200, 200);
        g_razpGlobalData.clrBarShadow = RGB(120, 0, 0);
        g_razpGlobalData.clrBarFace = RGB(230, 120, 120);
        // The brush holds its own copy of the face colour, so it is rebuilt together with the
        // colour. The old one is deleted first, because a CBrush that still has a handle must not
        // be given another.
        g_razpGlobalData.brBarFace.DeleteObject();
        g_razpGlobalData.brBarFace.CreateSolidBrush(g_razpGlobalData.clrBarFace);
    }
    ~DistinctBarColours() { g_razpGlobalData.UpdateSysColors(); }
};

TEST(BarDrawing, ABarMadeUnderADialogDrawsInButtonColours)
{
    for (BOOL bDialog : {FALSE, TRUE}) {
        SCOPED_TRACE(bDialog);
        // The colours have to be replaced before L, D and F are read, as those are copies. The
        // object lives for one pass, so each pass begins from the system colours.
        DistinctBarColours colours;
        const COLORREF L = bDialog ? g_razpGlobalData.clrBtnHighlight : g_razpGlobalData.clrBarHighlight;
        const COLORREF D = bDialog ? g_razpGlobalData.clrBtnShadow : g_razpGlobalData.clrBarShadow;
        const COLORREF F = bDialog ? g_razpGlobalData.clrBtnFace : g_razpGlobalData.clrBarFace;
        // If button and bar shadow were equal, a bar that ignores m_bDialogHost would pass
        // unnoticed.
        ASSERT_NE(g_razpGlobalData.clrBtnShadow, g_razpGlobalData.clrBarShadow);
        CBorderBar bar;
        bar.m_bDialogHost = bDialog;

        CCanvas back(30, 20);
        Manager()->FillBarBackground(back.Get(), &bar, CRect(0, 0, 30, 20), CRect(0, 0, 0, 0), FALSE);
        EXPECT_EQ(F, back.At(15, 10));

        // The style is set only now, after the background fill, because the border code needs all
        // four sides switched on.
        bar.SetBarStyle(0xF00);
        CCanvas border(30, 20);
        CRect rect(0, 0, 30, 20);
        Manager()->DrawBarBorder(border.Get(), &bar, rect);
        EXPECT_EQ(L, border.At(0, 10));
        EXPECT_EQ(L, border.At(15, 0));
        EXPECT_EQ(D, border.At(29, 10));
        EXPECT_EQ(D, border.At(15, 19));

        CCanvas gripper(20, 30);
        Manager()->DrawBarGripper(gripper.Get(), CRect(0, 0, 20, 30), TRUE, &bar);
        // Here only the presence of both colours counts, anywhere on the canvas. The exact columns
        // are checked by the gripper test above.
        int nLight = 0, nDark = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 20; x++) {
                nLight += gripper.At(x, y) == L;
                nDark += gripper.At(x, y) == D;
            }
        EXPECT_GT(nLight, 0);
        EXPECT_GT(nDark, 0);

        CCanvas separator(8, 20);
        Manager()->DrawSeparator(separator.Get(), &bar, CRect(0, 0, 8, 20), TRUE);
        EXPECT_EQ(D, separator.At(3, 10));
        EXPECT_EQ(L, separator.At(4, 10));
    }
}

TEST(BarDrawing, BackgroundFillsTheClipOrTheClientAndPopupBarsMayTakeTheWindowColour)
{
    const COLORREF clrFace = g_razpGlobalData.clrBarFace;
    // Equal colours would make the popup bar cases below meaningless.
    ASSERT_NE(clrFace, g_razpGlobalData.clrWindow);
    {
        CBorderBar bar;
        CCanvas canvas(30, 30);
        // With a clip of (10, 10, 20, 20) inside the client area only the clip is filled: (15, 15)
        // changes and (5, 5) does not.
        Manager()->FillBarBackground(canvas.Get(), &bar, CRect(0, 0, 30, 30), CRect(10, 10, 20, 20));
        EXPECT_EQ(canvas.At(15, 15), clrFace);
        EXPECT_EQ(canvas.At(5, 5), kWhite);
        // An empty clip means the whole client area. The canvas is the same one, so the pixel just
        // seen untouched at (5, 5) must now be filled.
        Manager()->FillBarBackground(canvas.Get(), &bar, CRect(0, 0, 30, 30), CRect());
        EXPECT_EQ(canvas.At(5, 5), clrFace);
    }
    CRAZPPopupMenuBar menuBar;
    for (BOOL bWindow : {FALSE, TRUE}) {
        // The flag chooses the window colour for this bar; without it the bar has the same face
        // colour as a toolbar.
        menuBar.m_bWindowBackground = bWindow;
        CCanvas canvas(30, 30);
        Manager()->FillBarBackground(canvas.Get(), &menuBar, CRect(0, 0, 30, 30), CRect());
        EXPECT_EQ(canvas.At(15, 15), bWindow ? g_razpGlobalData.clrWindow : clrFace) << bWindow;
    }
}

// Pixels of a rectangle's outline at the middle of each side: left, top,
// right, bottom.
std::vector<COLORREF> Sides(CCanvas& canvas, const CRect& rect)
{
    // Right and bottom are exclusive, hence the - 1. For (2, 2, 42, 22) the points are (2, 12),
    // (22, 2), (41, 12) and (22, 21).
    return {canvas.At(rect.left, rect.CenterPoint().y), canvas.At(rect.CenterPoint().x, rect.top),
            canvas.At(rect.right - 1, rect.CenterPoint().y), canvas.At(rect.CenterPoint().x, rect.bottom - 1)};
}

TEST(MenuDrawing, BordersCaptionsAndFillsOfMenusAndLists)
{
    const COLORREF L = g_razpGlobalData.clrBarHighlight, D = g_razpGlobalData.clrBarShadow;
    const COLORREF face = g_razpGlobalData.clrBarFace;
    struct Case
    {
        const char* name;
        // Every entry wraps a different manager call in the same signature, so a single loop can
        // draw and check them all.
        std::function<void(CDC*, const CRect&)> draw;
        std::vector<COLORREF> outline;  // left, top, right, bottom of the rectangle
        // The second ring tells one-pixel borders from two-pixel ones. The popup border has both
        // rings coloured, the combo and status pane borders only the outer. In the tear-off
        // captions the left and right points are still face here, while top and bottom already
        // have the caption colour, so the fill is set in further at the sides.
        std::vector<COLORREF> inside;   // left, top, right, bottom one pixel inside
        COLORREF centre;
    } cases[] = {
        {"popup border", [](CDC* pDC, const CRect& r) { Manager()->DrawPopupMenuBorder(pDC, NULL, r); },
         {g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow,
          g_razpGlobalData.clrBarDkShadow},
         {L, L, D, D}, kWhite},
        {"active tear-off caption", [](CDC* pDC, const CRect& r) { Manager()->DrawTearOffCaption(pDC, r, TRUE); },
         {face, face, face, face}, {face, g_razpGlobalData.clrActiveCaption, face, g_razpGlobalData.clrActiveCaption},
         g_razpGlobalData.clrActiveCaption},
        {"inactive tear-off caption", [](CDC* pDC, const CRect& r) { Manager()->DrawTearOffCaption(pDC, r, FALSE); },
         {face, face, face, face}, {face, g_razpGlobalData.clrInactiveCaption, face, g_razpGlobalData.clrInactiveCaption},
         g_razpGlobalData.clrInactiveCaption},
        {"highlighted item", [](CDC* pDC, const CRect& r) { Manager()->FillHighlightedMenuItem(pDC, NULL, r); },
         std::vector<COLORREF>(4, g_razpGlobalData.clrHighlight), std::vector<COLORREF>(4, g_razpGlobalData.clrHighlight),
         g_razpGlobalData.clrHighlight},
        {"unselected list row", [](CDC* pDC, const CRect& r) { Manager()->FillCommandsListItem(pDC, r, FALSE); },
         {face, face, face, face}, {face, face, face, face}, face},
        {"combo border, highlighted", [](CDC* pDC, const CRect& r) { Manager()->DrawComboBorder(pDC, r, FALSE, FALSE, TRUE, NULL); },
         {D, D, L, L}, {kWhite, kWhite, kWhite, kWhite}, kWhite},
        {"combo border, plain", [](CDC* pDC, const CRect& r) { Manager()->DrawComboBorder(pDC, r, FALSE, FALSE, FALSE, NULL); },
         std::vector<COLORREF>(4, kWhite), std::vector<COLORREF>(4, kWhite), kWhite},
        {"edit border, plain", [](CDC* pDC, const CRect& r) { Manager()->DrawEditBorder(pDC, r, 0, FALSE, NULL); },
         std::vector<COLORREF>(4, kWhite), std::vector<COLORREF>(4, kWhite), kWhite},
        {"status pane, no borders", [](CDC* pDC, const CRect& r) { Manager()->DrawStatusBarPaneBorder(pDC, NULL, r, 0, 0x100); },
         std::vector<COLORREF>(4, kWhite), std::vector<COLORREF>(4, kWhite), kWhite},
        {"status pane, pop-out", [](CDC* pDC, const CRect& r) { Manager()->DrawStatusBarPaneBorder(pDC, NULL, r, 0, 0x200); },
         {L, L, D, D}, std::vector<COLORREF>(4, kWhite), kWhite},
        {"status pane", [](CDC* pDC, const CRect& r) { Manager()->DrawStatusBarPaneBorder(pDC, NULL, r, 0, 0); },
         {D, D, L, L}, std::vector<COLORREF>(4, kWhite), kWhite},
    };
    for (const Case& c : cases) {
        CCanvas canvas(44, 24);
        // The rectangle leaves a margin of 2 pixels on the canvas, so drawing that spills over its
        // corner reaches (1, 1).
        const CRect rect(2, 2, 42, 22);
        c.draw(canvas.Get(), rect);
        EXPECT_EQ(Sides(canvas, rect), c.outline) << c.name;
        CRect rectInside = rect;
        rectInside.DeflateRect(1, 1);
        EXPECT_EQ(Sides(canvas, rectInside), c.inside) << c.name;
        EXPECT_EQ(canvas.At(rect.CenterPoint().x, rect.CenterPoint().y), c.centre) << c.name;
        EXPECT_EQ(canvas.At(1, 1), kWhite) << c.name;  // nothing outside
    }

    // A rarely-used band: lightened inside a sunken frame.
    {
        CCanvas band(44, 24);
        Manager()->DrawRarelyUsedMenuBand(band.Get(), CRect(2, 2, 42, 22));
        EXPECT_EQ(Sides(band, CRect(2, 2, 42, 22)), std::vector<COLORREF>({D, D, L, L}));
        const COLORREF clrInside = band.At(20, 12);
        // The sum of the three channels serves as brightness. The canvas colour gives 10 + 200 +
        // 30 = 240, and the inside of the band has to be above that.
        EXPECT_GT(GetRValue(clrInside) + GetGValue(clrInside) + GetBValue(clrInside),
                  GetRValue(kWhite) + GetGValue(kWhite) + GetBValue(kWhite));
        EXPECT_EQ(band.At(1, 1), kWhite);
    }

    // The list's submenu arrow: a 2-pixel separator 3 pixels before the
    // glyph at the right end.
    {
        CCanvas arrow(60, 24);
        Manager()->DrawCommandsListMenuArrow(arrow.Get(), CRect(2, 2, 58, 22), FALSE);
        // The glyph is set flush against the right edge, 58, so its left edge depends on the glyph
        // size.
        const int xGlyph = 58 - CRAZPMenuGlyphs::Size().cx;
        // This separator is drawn in the button colours, unlike the separators on bars.
        EXPECT_EQ(arrow.At(xGlyph - 3, 12), g_razpGlobalData.clrBtnShadow);
        EXPECT_EQ(arrow.At(xGlyph - 2, 12), g_razpGlobalData.clrBtnHighlight);
        EXPECT_EQ(arrow.At(xGlyph - 3, 3), kWhite);  // shortened by 2 at the top
        EXPECT_EQ(arrow.At(xGlyph - 5, 12), kWhite);
    }

    // A selected list row: the highlight with an inverted outline one pixel
    // inside; the text colours of both kinds of row.
    CCanvas canvas(44, 24);
    // The fill returns the colour for the row's text, so a caller does not have to choose it
    // again.
    EXPECT_EQ(Manager()->FillCommandsListItem(canvas.Get(), CRect(2, 2, 42, 22), TRUE),
              g_razpGlobalData.clrHighlightText);
    EXPECT_EQ(Manager()->FillCommandsListItem(canvas.Get(), CRect(2, 2, 42, 22), FALSE), g_razpGlobalData.clrBarText);
    // The row is selected once more, because the call before it painted the face colour over the
    // highlight.
    Manager()->FillCommandsListItem(canvas.Get(), CRect(2, 2, 42, 22), TRUE);
    // Inverting combines brush and pixel by exclusive or, and a colour combined with itself gives
    // 0 in every channel.
    const COLORREF clrInverted = RGB(0, 0, 0);  // the highlight brush over the highlight
    EXPECT_EQ(canvas.At(2, 12), g_razpGlobalData.clrHighlight);
    // The outline is one pixel inside (2, 2, 42, 22): left at 3, top at 3, right at 42 - 2 = 40
    // and bottom at 22 - 2 = 20.
    EXPECT_EQ(canvas.At(3, 12), clrInverted);
    EXPECT_EQ(canvas.At(20, 3), clrInverted);
    EXPECT_EQ(canvas.At(40, 12), clrInverted);
    EXPECT_EQ(canvas.At(20, 20), clrInverted);
    EXPECT_EQ(canvas.At(20, 12), g_razpGlobalData.clrHighlight);
}

TEST(MenuDrawing, TextColoursOfMenuItemsAndToolbarButtons)
{
    CRAZPToolbarMenuButton item;
    const COLORREF grey = g_razpGlobalData.clrGrayText;
    // The two flags are highlighted and disabled, in that order. An item with both gets the button
    // face colour, not the grey of a disabled item that is not highlighted.
    EXPECT_EQ(Manager()->GetMenuItemTextColor(&item, FALSE, FALSE), g_razpGlobalData.clrWindowText);
    EXPECT_EQ(Manager()->GetMenuItemTextColor(&item, FALSE, TRUE), grey);
    EXPECT_EQ(Manager()->GetMenuItemTextColor(&item, TRUE, FALSE), g_razpGlobalData.clrHighlightText);
    EXPECT_EQ(Manager()->GetMenuItemTextColor(&item, TRUE, TRUE), g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(Manager()->GetHighlightedMenuItemTextColor(&item), g_razpGlobalData.clrHighlightText);
    // This method takes no disabled flag and reads the state from the button's style instead.
    item.m_nStyle = TBBS_DISABLED;
    EXPECT_EQ(Manager()->GetHighlightedMenuItemTextColor(&item), grey);

    // Toolbar buttons: disabled grey, highlighted in the hot colour; in
    // customize mode only the buttons that cannot be edited are grey.
    CRAZPToolbarButton plain(100, 0), standard(0xE110, 0);
    plain.m_nStyle = TBBS_DISABLED;
    EXPECT_EQ(Manager()->GetToolbarButtonTextColor(&plain, 0), grey);
    plain.m_nStyle = 0;
    EXPECT_EQ(Manager()->GetToolbarButtonTextColor(&plain, 0), g_razpGlobalData.clrBarText);
    EXPECT_EQ(Manager()->GetToolbarButtonTextColor(&plain, 2), CRAZPToolBar::GetHotTextColor());
    g_pToolbarCustomizeWnd = TRUE;
    // The disabled style is set again to show that it no longer counts in customize mode: the text
    // has the normal colour.
    plain.m_nStyle = TBBS_DISABLED;
    EXPECT_EQ(Manager()->GetToolbarButtonTextColor(&plain, 0), g_razpGlobalData.clrBarText);
    EXPECT_EQ(Manager()->GetToolbarButtonTextColor(&standard, 0), grey);
    g_pToolbarCustomizeWnd = 0;
}

TEST(MenuDrawing, GlyphOperationsDrawTheirGlyphs)
{
    // Dark pixels a glyph operation leaves on a canvas.
    auto ink = [](std::function<void(CDC*, const CRect&)> draw, std::vector<COLORREF>* pPixels = NULL) {
        CCanvas canvas(24, 24);
        draw(canvas.Get(), CRect(0, 0, 24, 24));
        int n = 0;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 24; x++) {
                const COLORREF clr = canvas.At(x, y);
                // Only pure black is counted, so a glyph drawn in grey gives 0.
                n += clr == RGB(0, 0, 0);
                if (pPixels != NULL)
                    pPixels->push_back(clr);
            }
        return n;
    };
    CRAZPToolbarMenuButton item;
    std::vector<COLORREF> check, radio;
    // The limit of 4 shows that a glyph is there without fixing its shape or size.
    EXPECT_GT(ink([&](CDC* pDC, const CRect& r) { Manager()->DrawMenuCheckMark(pDC, &item, r, FALSE, FALSE); }, &check), 4);
    EXPECT_GT(ink([&](CDC* pDC, const CRect& r) { Manager()->DrawMenuCheckMark(pDC, &item, r, FALSE, TRUE); }, &radio), 4);
    // Comparing all the pixels shows that the last argument selects another glyph, which the two
    // counts alone could not tell.
    EXPECT_NE(check, radio);
    item.m_nStyle = TBBS_DISABLED;  // grey: no black
    EXPECT_EQ(ink([&](CDC* pDC, const CRect& r) { Manager()->DrawMenuCheckMark(pDC, &item, r, FALSE, FALSE); }), 0);
    EXPECT_GT(ink([](CDC* pDC, const CRect& r) { Manager()->DrawShowAllItem(pDC, r); }), 4);
    CCanvas canvas(4, 4);
    // The expected height is the glyph's plus 6; the 20 x 20 size passed in has no part in it.
    EXPECT_EQ(Manager()->GetShowAllItemHeight(canvas.Get(), CSize(20, 20)), CRAZPMenuGlyphs::Size().cy + 6);

    // The combo's drop button: face with a highlight outline, raised when
    // highlighted, sunken one pixel further when dropped, and its arrow.
    struct Case
    {
        BOOL bDropped, bHighlighted;
        COLORREF left, right;  // at x 0 and 15, or 1 and 16 when dropped
    } cases[] = {{FALSE, FALSE, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarHighlight},
                 {FALSE, TRUE, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow},
                 {TRUE, FALSE, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarHighlight}};
    for (const Case& c : cases) {
        CCanvas combo(20, 24);
        // A marker colour that the call must leave selected in the DC.
        combo.Get()->SetTextColor(RGB(9, 8, 7));
        Manager()->DrawComboDropButton(combo.Get(), CRect(0, 0, 16, 20), FALSE, c.bDropped, c.bHighlighted, NULL);
        EXPECT_EQ(combo.Get()->GetTextColor(), RGB(9, 8, 7));
        // Dropping moves the button one pixel right and down: the sides of (0, 0, 16, 20) go from
        // x 0 and 15 to 1 and 16, and the probed row from 10 to 11.
        const int dx = c.bDropped ? 1 : 0;
        EXPECT_EQ(combo.At(0 + dx, 10 + dx), c.left) << c.bDropped << c.bHighlighted;
        EXPECT_EQ(combo.At(15 + dx, 10 + dx), c.right) << c.bDropped << c.bHighlighted;
        int nBlack = 0;
        // The search for the black arrow stays 2 pixels inside the rectangle, so outline pixels
        // are not counted.
        for (int y = 2; y < 18; y++)
            for (int x = 2; x < 14; x++)
                nBlack += combo.At(x, y) == RGB(0, 0, 0);
        EXPECT_GT(nBlack, 2);
    }
}

}  // namespace
