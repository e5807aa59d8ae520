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

}  // namespace
