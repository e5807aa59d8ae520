// The visual manager's docking drawing, read back from memory DCs: bar
// background and border, caption buttons, mini-frame captions and borders.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "RAZPCaptionButton.h"
#include "RAZPControlBar.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPVisualManager.h"

namespace ORVISK_TEST_FILE {

// Must differ from the colours being drawn, since Changed takes a pixel of this colour for
// untouched. The three channels differ, so a mix-up of red and blue would show as well.
const COLORREF kBackground = RGB(10, 200, 30);

// A 32-bit top-down DIB selected into a memory DC, filled with kBackground.
class MemoryCanvas
{
public:
    MemoryCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A negative height puts row 0 at the top, which the index in At relies on. With 32 bits a
        // pixel the rows need no padding, so a row is exactly m_cx DWORDs long.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        // The pixel memory belongs to the bitmap and goes away with it, so m_pBits is not freed
        // separately.
        m_hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        // The DC's first bitmap is kept because the destructor has to select it back: GDI does not
        // delete a bitmap that is still selected into a DC.
        m_hbmOld = (HBITMAP)::SelectObject(m_dc.GetSafeHdc(), m_hbm);
        Fill(kBackground);
    }
    ~MemoryCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hbmOld);
        m_dc.DeleteDC();
        ::DeleteObject(m_hbm);
    }
    void Fill(COLORREF clr)
    {
        HBRUSH hbr = ::CreateSolidBrush(clr);
        RECT rc = {0, 0, m_cx, m_cy};
        ::FillRect(m_dc.GetSafeHdc(), &rc, hbr);
        ::DeleteObject(hbr);
    }
    // Gives the pixel as a COLORREF. The coordinates are not checked and must lie inside the
    // canvas.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        // GDI may batch its drawing, so the flush has to come before the memory is read directly.
        const DWORD px = m_pBits[y * m_cx + x];
        // The DIB holds 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are swapped.
        // The background lies in memory as 0x000AC81E and comes back as RGB(10, 200, 30).
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }
    // Pixels of a rectangle that differ from the background.
    int Changed(const CRect& rect) const
    {
        // Right and bottom are exclusive, as in GDI, so an empty rectangle counts 0.
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                if (At(x, y) != kBackground)
                    n++;
        return n;
    }
    CDC* DC() { return &m_dc; }

private:
    int m_cx, m_cy;
    HBITMAP m_hbm = NULL, m_hbmOld = NULL;
    DWORD* m_pBits = NULL;
    CDC m_dc;
};

CRAZPVisualManager* VM()
{
    return CRAZPVisualManager::GetInstance();
}

// Pixels on the outline of a rectangle that differ from the background.
int ChangedOnOutline(const MemoryCanvas& canvas, const CRect& rect)
{
    // The top and bottom rows take the corners and the side columns leave them out, so no pixel
    // counts twice. A 10 by 8 rectangle has 10 + 10 + 6 + 6 = 32 outline pixels. It must be at
    // least two pixels wide and high for that.
    return canvas.Changed(CRect(rect.left, rect.top, rect.right, rect.top + 1)) +
           canvas.Changed(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom)) +
           canvas.Changed(CRect(rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1)) +
           canvas.Changed(CRect(rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1));
}

// The flat look is a setting of the shared visual manager, so it is saved before a test and put
// back after it; otherwise one test's choice would leak into the next.
class CaptionDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test measures glyphs
        // that were not loaded.
        ASSERT_TRUE(CRAZPMenuGlyphs::Initialize());
        m_bFlat = VM()->IsFlatLook();
    }
    void TearDown() override { VM()->SetFlatLook(m_bFlat); }
    BOOL m_bFlat = FALSE;
};

TEST_F(CaptionDrawing, ButtonSizeIsTheGlyphPlusItsMargins)
{
    const CSize glyph = CRAZPMenuGlyphs::Size();
    // The margins are 6 across and 8 down: a glyph of 9 by 9 would give a button of 15 by 17.
    EXPECT_EQ(CRAZPCaptionButton::GetSize(), CSize(glyph.cx + 6, glyph.cy + 8));
    CRAZPCaptionButton hidden(RAZP_HT_FRAME_CLOSE);
    // A hidden button has to give up its room, not merely stay undrawn.
    hidden.m_bHidden = TRUE;
    EXPECT_EQ(hidden.GetRect().Size(), CSize(0, 0));
}

TEST_F(CaptionDrawing, GlyphNumbersByHitCode)
{
    struct Case
    {
        UINT nHit;
        BOOL bHorz, bMax;
        int nGlyph;
    };
    // Code 8 is tried with all four flag pairs, as both flags change its glyph. For code 9 the row
    // pair shows bMax choosing between 15 and 16. The last row is a code without a glyph, which
    // answers -1.
    const Case cases[] = {{8, TRUE, TRUE, 9},   {8, TRUE, FALSE, 1},  {8, FALSE, TRUE, 13},
                          {8, FALSE, FALSE, 7}, {9, TRUE, TRUE, 15},  {9, TRUE, FALSE, 16},
                          {19, TRUE, TRUE, 5},  {20, FALSE, FALSE, 5}, {23, TRUE, TRUE, 27},
                          {24, TRUE, TRUE, 28}, {25, TRUE, TRUE, 13}, {2, TRUE, TRUE, -1}};
    // The hit code is printed on failure to tell which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(CRAZPCaptionButton(c.nHit).GetIconID(c.bHorz, c.bMax), c.nGlyph) << c.nHit;
}

TEST_F(CaptionDrawing, DisabledButtonDrawsOnlyTheGreyGlyph)
{
    MemoryCanvas canvas(60, 40);
    CRAZPCaptionButton btn(RAZP_HT_FRAME_CLOSE);
    btn.Move(CPoint(10, 8));
    btn.m_bEnabled = FALSE;
    btn.OnDraw(canvas.DC(), TRUE);
    const CRect rect = btn.GetRect();
    // No pixel on the outline means that no frame was drawn, raised or sunken.
    EXPECT_EQ(ChangedOnOutline(canvas, rect), 0);
    EXPECT_GT(canvas.Changed(rect), 0);
    // Equal counts for the whole canvas and the button prove that nothing was drawn outside the
    // button.
    EXPECT_EQ(canvas.Changed(CRect(0, 0, 60, 40)), canvas.Changed(rect));
    // Every drawn pixel is the grey of the glyph, none black or white.
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
        {
            const COLORREF clr = canvas.At(x, y);
            if (clr != kBackground)
            {
                EXPECT_TRUE(clr != RGB(0, 0, 0) && clr != RGB(255, 255, 255)) << x << "," << y;
            }
        }
}

TEST_F(CaptionDrawing, IdleButtonInTheFlatLookDrawsOnlyItsGlyph)
{
    // Set explicitly, because the look found at the start may be either one.
    VM()->SetFlatLook(TRUE);
    MemoryCanvas canvas(60, 40);
    CRAZPCaptionButton btn(RAZP_HT_FRAME_CLOSE);
    btn.Move(CPoint(10, 8));
    btn.OnDraw(canvas.DC(), TRUE);
    EXPECT_EQ(ChangedOnOutline(canvas, btn.GetRect()), 0);
    EXPECT_GT(canvas.Changed(btn.GetRect()), 0);

    // Highlighted in the flat look: one raised frame.
    btn.m_bFocused = TRUE;
    // Drawn over the first picture. The corners read below were still background after the idle
    // draw, as the outline count of 0 showed, so their colours come from this call.
    btn.OnDraw(canvas.DC(), TRUE);
    const CRect rect = btn.GetRect();
    // Light at the top left and dark at the bottom right is what makes a frame look raised; a
    // sunken one swaps them.
    EXPECT_EQ(canvas.At(rect.left, rect.top), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(canvas.At(rect.right - 1, rect.bottom - 1), g_razpGlobalData.clrBarShadow);
}

TEST_F(CaptionDrawing, IdleButtonInTheDefaultLookIsRaised)
{
    VM()->SetFlatLook(FALSE);
    MemoryCanvas canvas(60, 40);
    CRAZPCaptionButton btn(RAZP_HT_FRAME_CLOSE);
    btn.Move(CPoint(10, 8));
    btn.OnDraw(canvas.DC(), TRUE);
    const CRect rect = btn.GetRect();
    // The raised edge is two rings deep: light and dark shadow outside, highlight and shadow one
    // pixel further in. The flat look has a single ring.
    EXPECT_EQ(canvas.At(rect.left, rect.top), g_razpGlobalData.clrBarLight);
    EXPECT_EQ(canvas.At(rect.right - 1, rect.bottom - 1), g_razpGlobalData.clrBarDkShadow);
    EXPECT_EQ(canvas.At(rect.left + 1, rect.top + 1), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(canvas.At(rect.right - 2, rect.bottom - 2), g_razpGlobalData.clrBarShadow);
}

TEST_F(CaptionDrawing, PushedHighlightedButtonIsSunkenWithItsGlyphMoved)
{
    VM()->SetFlatLook(FALSE);
    // Two canvases keep both states, so the glyphs can be compared pixel by pixel.
    MemoryCanvas idle(60, 40), pushed(60, 40);
    CRAZPCaptionButton btn(RAZP_HT_FRAME_CLOSE);
    btn.Move(CPoint(10, 8));
    // Drawn as inactive because the glyph is then black by default, which is the colour the
    // comparison looks for.
    btn.OnDraw(idle.DC(), FALSE);
    btn.m_bPushed = TRUE;
    btn.m_bFocused = TRUE;
    btn.OnDraw(pushed.DC(), FALSE);
    const CRect rect = btn.GetRect();
    // The same four corners as in the raised test, now with the dark colours at the top left.
    EXPECT_EQ(pushed.At(rect.left, rect.top), g_razpGlobalData.clrBarDkShadow);
    EXPECT_EQ(pushed.At(rect.right - 1, rect.bottom - 1), g_razpGlobalData.clrBarLight);
    EXPECT_EQ(pushed.At(rect.left + 1, rect.top + 1), g_razpGlobalData.clrBarDkShadow);
    EXPECT_EQ(pushed.At(rect.right - 2, rect.bottom - 2), g_razpGlobalData.clrBarHighlight);
    // The black glyph of the inactive caption sits one pixel right and down.
    CRect inner = rect;
    // Leaves out the two frame rings, which change colour between the states instead of moving
    // with the glyph.
    inner.DeflateRect(2, 2);
    // Stops one short of the right and bottom so that x + 1 and y + 1 stay inside the frame.
    // Comparing the two "is black" answers works both ways: a glyph pixel that is lost fails, and
    // so does one too many.
    for (int y = inner.top; y < inner.bottom - 1; y++)
        for (int x = inner.left; x < inner.right - 1; x++)
            EXPECT_EQ(idle.At(x, y) == RGB(0, 0, 0), pushed.At(x + 1, y + 1) == RGB(0, 0, 0)) << x << "," << y;
}

TEST_F(CaptionDrawing, GlyphColourFollowsTheCaptionTextColour)
{
    // The flat look draws no frame on an idle button, so a pixel that is neither background nor
    // glyph colour is an error.
    VM()->SetFlatLook(TRUE);
    struct Case
    {
        BOOL bActive;
        COLORREF clrText;
        COLORREF clrGlyph;
    };
    // The value -1 means no text colour was set, and the active state decides: white when active,
    // black when not. The last two rows set a colour that yields the opposite of their state's
    // default, so the result cannot come from bActive alone. Their text colours differ in green
    // only, 210 against 192.
    const Case cases[] = {{TRUE, (COLORREF)-1, RGB(255, 255, 255)},
                          {FALSE, (COLORREF)-1, RGB(0, 0, 0)},
                          {FALSE, RGB(200, 210, 255), RGB(255, 255, 255)},
                          {TRUE, RGB(200, 192, 255), RGB(0, 0, 0)}};
    for (const Case& c : cases)
    {
        MemoryCanvas canvas(60, 40);
        CRAZPCaptionButton btn(RAZP_HT_FRAME_CLOSE);
        btn.Move(CPoint(10, 8));
        btn.m_clrText = c.clrText;
        btn.OnDraw(canvas.DC(), c.bActive);
        int nGlyph = 0, nOther = 0;
        const CRect rect = btn.GetRect();
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
            {
                const COLORREF clr = canvas.At(x, y);
                if (clr == c.clrGlyph)
                    nGlyph++;
                else if (clr != kBackground)
                    nOther++;
            }
        // Both counts are needed: nOther alone would also be 0 if nothing were drawn.
        EXPECT_GT(nGlyph, 0) << c.bActive << " " << std::hex << c.clrText;
        EXPECT_EQ(nOther, 0) << c.bActive << " " << std::hex << c.clrText;
    }
}

TEST_F(CaptionDrawing, MiniFrameBorderColoursFollowTheDockMethod)
{
    struct Case
    {
        int nMethod;
        COLORREF clrOuter, clrDark;
    };
    // Methods 1 and 2 have a colour of their own for the outer top left and the inner bottom
    // right. 0 and 5 stand for the remaining values, which fall back to the bar colours.
    const Case cases[] = {{1, RGB(127, 0, 0), RGB(127, 0, 0)},
                          {2, RGB(0, 0, 127), RGB(0, 0, 127)},
                          {0, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarShadow},
                          {5, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarShadow}};
    for (const Case& c : cases)
    {
        MemoryCanvas canvas(80, 60);
        // The frame gets no window; it just carries the dock method, and is deleted by hand at the
        // end of the round.
        CRAZPMiniFrameWnd* pFrame = new CRAZPMiniFrameWnd;
        pFrame->m_nDockMethod = c.nMethod;
        // With borders of 4 the rings lie at offsets 0 to 3 from the edge. On an 80 by 60 canvas
        // the outer bottom-right pixel is (79, 59) and the next ring's is (78, 58).
        VM()->DrawMiniFrameBorder(canvas.DC(), pFrame, CRect(0, 0, 80, 60), CRect(4, 4, 4, 4));
        EXPECT_EQ(canvas.At(0, 0), c.clrOuter) << c.nMethod;
        // This corner and the highlight at (1, 1) are the same for all four methods.
        EXPECT_EQ(canvas.At(79, 59), g_razpGlobalData.clrBarDkShadow) << c.nMethod;
        EXPECT_EQ(canvas.At(1, 1), g_razpGlobalData.clrBarHighlight) << c.nMethod;
        EXPECT_EQ(canvas.At(78, 58), c.clrDark) << c.nMethod;
        // Bar-face frames further in; the middle stays untouched.
        EXPECT_EQ(canvas.At(2, 30), g_razpGlobalData.clrBarFace) << c.nMethod;
        EXPECT_EQ(canvas.At(3, 30), g_razpGlobalData.clrBarFace) << c.nMethod;
        EXPECT_EQ(canvas.At(40, 30), kBackground) << c.nMethod;
        delete pFrame;
    }
}

TEST_F(CaptionDrawing, FloatingToolbarBorder)
{
    MemoryCanvas canvas(80, 60);
    // No frame is passed, so the drawing has to manage without one. Borders of 3 give three rings,
    // and the third, at (2, 2), is plain bar face.
    VM()->DrawFloatingToolbarBorder(canvas.DC(), NULL, CRect(0, 0, 80, 60), CRect(3, 3, 3, 3));
    EXPECT_EQ(canvas.At(0, 0), g_razpGlobalData.clrBarFace);
    EXPECT_EQ(canvas.At(79, 59), g_razpGlobalData.clrBarDkShadow);
    EXPECT_EQ(canvas.At(1, 1), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(canvas.At(78, 58), g_razpGlobalData.clrBarShadow);
    EXPECT_EQ(canvas.At(2, 2), g_razpGlobalData.clrBarFace);
    EXPECT_EQ(canvas.At(40, 30), kBackground);
}

TEST_F(CaptionDrawing, MiniFrameCaptionFillsActiveAndInactiveAndReturnsTheTextColour)
{
    CRAZPMiniFrameWnd* pFrame = new CRAZPMiniFrameWnd;
    MemoryCanvas canvas(100, 30);
    // Right and bottom are exclusive: the last filled pixel is (94, 24), and (4, 5) lies just
    // outside on the left.
    const CRect rectCaption(5, 5, 95, 25);
    // The call both fills the rectangle and returns the colour for the caption text, so the two
    // are checked together.
    EXPECT_EQ(VM()->FillMiniFrameCaption(canvas.DC(), rectCaption, pFrame, TRUE),
              g_razpGlobalData.clrCaptionText);
    EXPECT_EQ(canvas.At(5, 5), g_razpGlobalData.clrActiveCaption);
    EXPECT_EQ(canvas.At(94, 24), g_razpGlobalData.clrActiveCaption);
    EXPECT_EQ(canvas.At(4, 5), kBackground);
    // Painted over the active fill, so the middle pixel must change to the inactive colour.
    EXPECT_EQ(VM()->FillMiniFrameCaption(canvas.DC(), rectCaption, pFrame, FALSE),
              g_razpGlobalData.clrInactiveCaptionText);
    EXPECT_EQ(canvas.At(50, 15), g_razpGlobalData.clrInactiveCaption);
    delete pFrame;

    // Also works without a bar. The canvas still holds the inactive fill, so the active colour
    // read at (50, 15) comes from this call.
    EXPECT_EQ(VM()->DrawDockingBarCaption(canvas.DC(), NULL, TRUE, rectCaption, CRect()),
              g_razpGlobalData.clrCaptionText);
    EXPECT_EQ(canvas.At(50, 15), g_razpGlobalData.clrActiveCaption);
}

TEST_F(CaptionDrawing, BarBorderByStyleBits)
{
    CRAZPControlBar bar;  // no window: docked, not floating
    // Floating is allowed here to keep the two extra top rows, tested further down, out of the
    // picture.
    bar.SetDockingFlags(RAZP_DOCK_FLAG_FLOAT);
    MemoryCanvas canvas(50, 30);
    CRect rect(0, 0, 50, 30);
    bar.SetBarStyle(0);
    VM()->DrawBarBorder(canvas.DC(), &bar, rect);
    // Without border bits the rectangle stays as it was and no pixel is touched.
    EXPECT_EQ(rect, CRect(0, 0, 50, 30));
    EXPECT_EQ(canvas.Changed(CRect(0, 0, 50, 30)), 0);

    bar.SetBarStyle(CBRS_BORDER_ANY);
    VM()->DrawBarBorder(canvas.DC(), &bar, rect);
    // DrawBarBorder shrinks the caller's rectangle in place by one pixel for each side that has a
    // border, leaving the room inside it.
    EXPECT_EQ(rect, CRect(1, 1, 49, 29));
    EXPECT_EQ(canvas.At(0, 10), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(canvas.At(10, 0), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(canvas.At(49, 10), g_razpGlobalData.clrBarShadow);
    EXPECT_EQ(canvas.At(10, 29), g_razpGlobalData.clrBarShadow);

    // A bar that cannot float gets two more rows at the top.
    MemoryCanvas fixed(50, 30);
    CRect rectFixed(0, 0, 50, 30);
    bar.SetDockingFlags(0);
    bar.SetBarStyle(CBRS_BORDER_BOTTOM);
    VM()->DrawBarBorder(fixed.DC(), &bar, rectFixed);
    // Just the bottom border is taken off, 30 to 29. The two rows at the top are drawn but not
    // subtracted, so the top stays 0.
    EXPECT_EQ(rectFixed, CRect(0, 0, 50, 29));
    EXPECT_EQ(fixed.At(20, 0), g_razpGlobalData.clrBarShadow);
    EXPECT_EQ(fixed.At(20, 1), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(fixed.At(20, 2), kBackground);
}

TEST_F(CaptionDrawing, BarBackgroundFillsTheClipRectangleWithTheBarFace)
{
    CRAZPControlBar bar;
    MemoryCanvas canvas(50, 30);
    // The clip rectangle limits the fill, not the bar rectangle: (15, 15) is inside it and (5, 5)
    // is not.
    VM()->FillBarBackground(canvas.DC(), &bar, CRect(0, 0, 50, 30), CRect(10, 10, 20, 20));
    EXPECT_EQ(canvas.At(15, 15), g_razpGlobalData.clrBarFace);
    EXPECT_EQ(canvas.At(5, 5), kBackground);
    // An empty clip rectangle means the whole bar, so the pixel left out before is now filled.
    VM()->FillBarBackground(canvas.DC(), &bar, CRect(0, 0, 50, 30), CRect());
    EXPECT_EQ(canvas.At(5, 5), g_razpGlobalData.clrBarFace);
}

}  // namespace
