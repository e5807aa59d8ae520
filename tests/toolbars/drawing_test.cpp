// The visual manager's drawing of bars and buttons, by pixels on memory DCs.
#include <gtest/gtest.h>
#include "RAZPVisualManager.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "toolbar_test_support.h"

using namespace toolbar_test;

namespace {

// The canvas colour: no system colour.
const COLORREF kWhite = RGB(10, 200, 30);

class CCanvas
{
public:
    CCanvas(int cx, int cy)
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hdcScreen));
        m_bmp.Attach(::CreateCompatibleBitmap(hdcScreen, cx, cy));
        ::ReleaseDC(NULL, hdcScreen);
        m_pOld = m_dc.SelectObject(&m_bmp);
        m_dc.FillSolidRect(0, 0, cx, cy, kWhite);
    }
    ~CCanvas()
    {
        m_dc.SelectObject(m_pOld);
        ::DeleteDC(m_dc.Detach());
    }
    CDC* Get() { return &m_dc; }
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
    for (int x = x0; x < x1; x++)
        if (canvas.At(x, y) == clr)
            xs.push_back(x);
    return xs;
}

TEST(BarDrawing, GripperHasTwoLinesInTheDefaultLookAndOneInTheFlatLook)
{
    const COLORREF clrLight = g_razpGlobalData.clrBarHighlight;
    const COLORREF clrDark = g_razpGlobalData.clrBarShadow;
    ASSERT_NE(clrLight, clrDark);
    Manager()->SetFlatLook(FALSE);
    {
        CCanvas canvas(20, 30);
        Manager()->DrawBarGripper(canvas.Get(), CRect(0, 0, 20, 30), TRUE, NULL);
        // Default look: lines 3 wide starting at x = 10 - 1 - 1 = 8 and 12.
        const int y = 15;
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
    Manager()->SetFlatLook(TRUE);
    {
        CCanvas canvas(20, 30);
        Manager()->DrawBarGripper(canvas.Get(), CRect(0, 0, 20, 30), TRUE, NULL);
        // Flat look: one line at x = 10 - 0 - 1 = 9.
        EXPECT_EQ(canvas.At(9, 15), clrLight);
        EXPECT_EQ(canvas.At(11, 15), clrDark);
        EXPECT_EQ(canvas.At(13, 15), kWhite);
        EXPECT_EQ(canvas.At(9, 2), kWhite);
        EXPECT_EQ(canvas.At(9, 3), clrLight);
    }
    Manager()->SetFlatLook(FALSE);
}

TEST(BarDrawing, SeparatorIsTwoPixelsAtTheMiddle)
{
    CCanvas canvas(20, 20);
    Manager()->DrawSeparator(canvas.Get(), NULL, CRect(0, 0, 8, 20), TRUE);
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
        int state;
        COLORREF clrTopLeft;
        COLORREF clrBottomRight;
    } cases[] = {{0, kWhite, kWhite}, {1, clrDark, clrLight}, {2, clrLight, clrDark}};
    for (const Case& c : cases) {
        CCanvas canvas(30, 30);
        Manager()->DrawButtonBorder(canvas.Get(), &button, CRect(5, 5, 25, 25), c.state);
        EXPECT_EQ(canvas.At(5, 15), c.clrTopLeft) << c.state;
        EXPECT_EQ(canvas.At(15, 5), c.clrTopLeft) << c.state;
        EXPECT_EQ(canvas.At(24, 15), c.clrBottomRight) << c.state;
        EXPECT_EQ(canvas.At(15, 24), c.clrBottomRight) << c.state;
        EXPECT_EQ(canvas.At(15, 15), kWhite);
    }
}

TEST(ButtonDrawing, CheckedInteriorIsFilledOnlyOutsideCustomizeModeAndNotHighlighted)
{
    const BOOL bDither = Manager()->m_bDitherCheckedButtons;
    Manager()->m_bDitherCheckedButtons = TRUE;
    CRAZPToolbarButton button(100, 0);
    button.m_nStyle = TBBS_CHECKED;
    {
        CCanvas canvas(30, 30);
        Manager()->FillButtonInterior(canvas.Get(), &button, CRect(0, 0, 30, 30), 1);
        EXPECT_NE(canvas.At(15, 15), kWhite);
        EXPECT_EQ(canvas.At(0, 0), kWhite);  // the border margin stays
    }
    {
        CCanvas canvas(30, 30);
        Manager()->FillButtonInterior(canvas.Get(), &button, CRect(0, 0, 30, 30), 2);
        EXPECT_EQ(canvas.At(15, 15), kWhite);
    }
    {
        g_pToolbarCustomizeWnd = TRUE;
        CCanvas canvas(30, 30);
        Manager()->FillButtonInterior(canvas.Get(), &button, CRect(0, 0, 30, 30), 1);
        g_pToolbarCustomizeWnd = 0;
        EXPECT_EQ(canvas.At(15, 15), kWhite);
    }
    Manager()->m_bDitherCheckedButtons = bDither;
}

TEST(StatusDrawing, ProgressStaysInsideItsRectangle)
{
    const COLORREF clrBar = RGB(0, 0, 200);
    struct Case
    {
        int nTotal;
        int nCurrent;
        int nFilledRight;  // first x not filled, inside a 100-wide rectangle at x 10
    } cases[] = {
        {0, 50, 10}, {100, 50, 60}, {100, 100, 110}, {100, 250, 110}, {100, -40, 10},
        {2000000000, 2000000000, 110}, {7, 0, 10},
    };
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
        EXPECT_EQ(canvas.At(111, 10), kWhite);
        EXPECT_EQ(canvas.At(9, 10), kWhite);
    }
}

TEST(StatusDrawing, SystemButtonsDrawOnlyTheirThreeCommands)
{
    for (UINT uiCmd : {(UINT)SC_MINIMIZE, (UINT)SC_CLOSE, (UINT)SC_RESTORE, (UINT)SC_MAXIMIZE, 100u}) {
        CCanvas canvas(20, 20);
        Manager()->DrawMenuSystemButton(canvas.Get(), CRect(0, 0, 20, 20), uiCmd, 0, FALSE);
        const bool bDrawn = !ColumnsOf(canvas, 10, 0, 20, kWhite).empty() &&
                            ColumnsOf(canvas, 10, 0, 20, kWhite).size() < 20;
        const bool bExpected = uiCmd == SC_MINIMIZE || uiCmd == SC_CLOSE || uiCmd == SC_RESTORE;
        EXPECT_EQ(bDrawn || (bExpected && ColumnsOf(canvas, 10, 0, 20, kWhite).empty()), bExpected) << uiCmd;
    }
}

// The pixels a text-only button draws on a vertical bar for a caption.
std::vector<COLORREF> VerticalCaption(LPCTSTR lpszCaption, const CRect& rect)
{
    CCanvas canvas(rect.right + 2, rect.bottom + 2);
    CFont* pOld = canvas.Get()->SelectObject(&g_razpGlobalData.fontVert);
    CRAZPToolbarButton button(0, -1, lpszCaption);
    button.m_bShowText = TRUE;
    button.m_bShowImage = FALSE;
    button.OnDraw(canvas.Get(), rect, NULL, FALSE, FALSE, FALSE, FALSE, TRUE);
    canvas.Get()->SelectObject(pOld);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < rect.bottom + 2; y++)
        for (int x = 0; x < rect.right + 2; x++)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

// Along-the-text extent of a string in the vertical font.
int VerticalExtent(LPCTSTR lpszText)
{
    CCanvas canvas(4, 4);
    CFont* pOld = canvas.Get()->SelectObject(&g_razpGlobalData.fontVert);
    const int n = canvas.Get()->GetTextExtent(lpszText).cx;
    canvas.Get()->SelectObject(pOld);
    return n;
}

TEST(ButtonDrawing, AVerticalCaptionUnderlinesItsMnemonicWithALineAlongTheText)
{
    const CRect rect(2, 2, 26, 90);
    const int nWidth = rect.right + 2;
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
    int yFirst = -1;
    for (const Case& c : cases) {
        const std::vector<COLORREF> marked = VerticalCaption(c.caption, rect);
        std::vector<CPoint> diff;
        for (size_t i = 0; i < plain.size(); i++)
            if (plain[i] != marked[i])
                diff.push_back(CPoint(int(i) % nWidth, int(i) / nWidth));
        if (c.upTo == NULL) {
            EXPECT_TRUE(diff.empty()) << c.caption;
            continue;
        }
        // one column, as long as the underlined character
        ASSERT_FALSE(diff.empty()) << c.caption;
        for (const CPoint& pt : diff) {
            EXPECT_EQ(pt.x, diff.front().x) << c.caption;
            EXPECT_EQ(marked[pt.y * nWidth + pt.x], g_razpGlobalData.clrBarText) << c.caption;
        }
        EXPECT_EQ(int(diff.size()), VerticalExtent(c.upTo) - VerticalExtent(c.before)) << c.caption;
        if (yFirst < 0)
            yFirst = diff.front().y;
        EXPECT_EQ(diff.front().y - yFirst, VerticalExtent(c.before)) << c.caption;
    }
}

TEST(ButtonDrawing, ADoubleAmpersandIsDrawnAsOneAmpersand)
{
    // The caption's ink spans the width of "A&B", not of "A&&B".
    CCanvas canvas(120, 24);
    CFont* pOld = canvas.Get()->SelectObject(&g_razpGlobalData.fontRegular);
    const int nOne = canvas.Get()->GetTextExtent(_T("A&B")).cx;
    const int nTwo = canvas.Get()->GetTextExtent(_T("A&&B")).cx;
    ASSERT_GT(nTwo, nOne + 2);
    CRAZPToolbarButton button(0, -1, _T("A&&B"));
    button.m_bShowText = TRUE;
    button.m_bShowImage = FALSE;
    button.OnDraw(canvas.Get(), CRect(0, 0, 120, 24), NULL, TRUE, FALSE, FALSE, FALSE, TRUE);
    canvas.Get()->SelectObject(pOld);
    int xMin = 120, xMax = -1;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 120; x++)
            if (canvas.At(x, y) == g_razpGlobalData.clrBarText) {
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
            }
    ASSERT_GE(xMax, xMin);
    EXPECT_LE(xMax - xMin + 1, nOne);
    EXPECT_GE(xMax - xMin + 1, nOne - 3);
}

}  // namespace
