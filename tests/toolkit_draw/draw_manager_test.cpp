// Gradients, highlighting, greying and shadows drawn on 32-bit DIB DCs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "draw_test_common.h"

namespace ORVISK_TEST_FILE {

using draw_test::DibDC;

// Draws with the draw manager on small in-memory bitmaps and reads single pixels back to pin down
// band order, rounding, rectangle edges and skipped colours. Each test builds its own DibDC, hands
// its DC to a CRAZPDrawManager, makes the call and compares the pixels with values worked out by
// hand or by a small model in the test. The button highlight colour in the global data is the one
// outside input, and the expectations that depend on it are computed from it at run time.
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
// Marks pixels no fill has reached. The gradients here have either equal channels or no green, so
// none of them can produce this colour by chance.
const COLORREF kBack = RGB(1, 2, 3);

// A gradient has 64 bands, so on 32 columns two bands fall on each column and the odd one is what
// remains. Column 0 shows k = 1, a grey of 255 >> 6 = 3; column 31 shows k = 63, a grey of 251.
// The finish colour itself is not reached.
TEST(DrawManager, VerticalBandsOnThirtyTwoColumnsUseOddBands)
{
    DibDC dib(32, 4, kBack);
    CRAZPDrawManager dm(dib.dc());
    dm.FillGradient(CRect(0, 0, 32, 4), kBlack, kWhite, FALSE);
    for (int x = 0; x < 32; x++) {
        const int k = 2 * x + 1;
        const int v = (255 * k) >> 6;
        EXPECT_EQ(RGB(v, v, v), dib.At(x, 0)) << "column " << x;
        EXPECT_EQ(dib.At(x, 0), dib.At(x, 3));
    }
}

TEST(DrawManager, HorizontalBandsStartAtTheBottom)
{
    DibDC dib(3, 64, kBack);
    CRAZPDrawManager dm(dib.dc());
    dm.FillGradient(CRect(0, 0, 3, 64), RGB(0, 0, 0), RGB(0, 0, 192), TRUE);
    for (int y = 0; y < 64; y++) {
        // With 64 rows each band is one row, and k counts up from the bottom: row 63 has the start
        // colour, row 0 has blue 192 x 63 / 64 = 189.
        const int k = 63 - y;
        EXPECT_EQ(RGB(0, 0, (192 * k) >> 6), dib.At(1, y)) << "row " << y;
    }
}

TEST(DrawManager, FlatParts)
{
    // The start percentage sizes the top strip, which has the finish colour, and the end
    // percentage is then taken from the rows left over. For 60 and 41 that is 60 rows at the top
    // and 41% of 40, cut to 16, at the bottom.
    struct Case {
        int start, end;
        int topRows, bottomRows;  // flat rows at top (finish) and bottom (start)
        bool gradient;
    } cases[] = {
        {25, 25, 25, 18, true},   // 100 rows: 25 top, then 25% of 75 = 18 bottom
        {60, 41, 60, 16, false},  // sum 101: only the flat parts
        {0, 10, 0, 10, true},
        {10, 0, 10, 0, true},
    };
    for (const Case& c : cases) {
        DibDC dib(2, 100, kBack);
        CRAZPDrawManager dm(dib.dc());
        dm.FillGradient(CRect(0, 0, 2, 100), RGB(200, 0, 0), RGB(0, 0, 200), TRUE, c.start, c.end);
        for (int y = 0; y < c.topRows; y++)
            ASSERT_EQ(RGB(0, 0, 200), dib.At(0, y)) << c.start << "/" << c.end << " row " << y;
        for (int y = 100 - c.bottomRows; y < 100; y++)
            ASSERT_EQ(RGB(200, 0, 0), dib.At(0, y)) << c.start << "/" << c.end << " row " << y;
        // The row halfway between the flat strips: 25 + 57 / 2 = 53 in the first case, 72 in the
        // second.
        const COLORREF middle = dib.At(0, c.topRows + (100 - c.topRows - c.bottomRows) / 2);
        if (c.gradient) {
            EXPECT_NE(kBack, middle);
            EXPECT_NE(RGB(0, 0, 200), middle);
            EXPECT_NE(RGB(200, 0, 0), middle);
        } else {
            // When the percentages add up to more than 100, the rows between the strips are not
            // painted at all, so the background must still be there.
            EXPECT_EQ(kBack, middle);
        }
    }
}

TEST(DrawManager, EqualColoursFillOnce)
{
    DibDC dib(20, 10, kBack);
    CRAZPDrawManager dm(dib.dc());
    // The percentages add up to 140, yet both inner corners must be filled. Right and bottom are
    // exclusive: (17, 7) is the last pixel inside and (18, 8) is already outside.
    dm.FillGradient(CRect(2, 2, 18, 8), RGB(9, 9, 9), RGB(9, 9, 9), TRUE, 70, 70);
    EXPECT_EQ(RGB(9, 9, 9), dib.At(2, 2));
    EXPECT_EQ(RGB(9, 9, 9), dib.At(17, 7));
    EXPECT_EQ(kBack, dib.At(1, 1));
    EXPECT_EQ(kBack, dib.At(18, 8));
}

TEST(DrawManager, AngleGradients)
{
    // On 64 pixels every one of the 64 bands is one column (or row), so the
    // band colours can be read off: (250 * (64 - k)) >> 6 and (250 * k) >> 6.
    const COLORREF red = RGB(250, 0, 0), blue = RGB(0, 0, 250);
    // The last band is k = 63, so the far end stops one step short of the second colour: 250 x 63
    // >> 6 = 246 and 250 >> 6 = 3. Band k = 32 gives 125 of each.
    const COLORREF nearRed = RGB(246, 0, 3), nearBlue = RGB(3, 0, 246), half = RGB(125, 0, 125);
    struct {
        int angle;
        bool columns;  // bands are columns (else rows)
        // Rows count k from the bottom, so k = 32 is row 63 - 32 = 31; columns count from the left
        // and have it at 32.
        int middleBand;  // the band of k = 32
        COLORREF first, middle, last;  // bands 0, middleBand and 63 (from the left or top)
    } straight[] = {
        {0, true, 32, red, half, nearBlue},
        {360, true, 32, red, half, nearBlue},
        {90, false, 31, nearBlue, half, red},  // rows count k from the bottom
        {180, true, 32, blue, half, nearRed},
        {270, false, 31, nearRed, half, blue},
    };
    for (const auto& c : straight) {
        DibDC dib(64, 64, kBack);
        CRAZPDrawManager dm(dib.dc());
        dm.FillGradientAngle(CRect(0, 0, 64, 64), red, blue, c.angle);
        // Reads a pixel by band and by position along the band, so the same checks serve column
        // and row gradients.
        auto at = [&](int band, int along) { return c.columns ? dib.At(band, along) : dib.At(along, band); };
        EXPECT_EQ(c.first, at(0, 0)) << "angle " << c.angle;
        EXPECT_EQ(c.middle, at(c.middleBand, 0)) << "angle " << c.angle;
        EXPECT_EQ(c.last, at(63, 0)) << "angle " << c.angle;
        for (int band = 0; band < 64; band++)
            for (int along = 1; along < 64; along++)
                ASSERT_EQ(at(band, 0), at(band, along)) << "angle " << c.angle << " band " << band;
    }

    // 45 degrees: colour 1 at the left edge, colour 2 at the right, the
    // bands slanted so the top and bottom of a column differ.
    DibDC dib(64, 32, kBack);
    CRAZPDrawManager dm(dib.dc());
    dm.FillGradientAngle(CRect(0, 0, 64, 32), RGB(255, 0, 0), RGB(0, 0, 255), 45);
    // Slanted bands could miss the corners of the rectangle, so every pixel is checked for
    // leftover background.
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 64; x++)
            ASSERT_NE(kBack, dib.At(x, y));
    EXPECT_GT(GetRValue(dib.At(0, 0)), GetBValue(dib.At(0, 0)));
    EXPECT_GT(GetBValue(dib.At(63, 31)), GetRValue(dib.At(63, 31)));
    EXPECT_NE(dib.At(32, 0), dib.At(32, 31));
}

TEST(DrawManager, HighlightRectBranches)
{
    // A source of 100 in each channel makes a result read directly as its percentage.
    const COLORREF grey = RGB(100, 100, 100);
    const COLORREF hl = g_razpGlobalData.clrBtnHighlight;
    // A colour of -1 means none is given, and a percentage of -1 selects the default, one third of
    // the way to the highlight: (hl + 2 x 100) / 3. The white blend gives 177.5, rounded to 178.
    // The tolerance is exclusive: differences of 5, 5 and 9 count as transparent at 10, while a
    // single difference of 10 does not. The last row uses three different channels to catch a swap
    // of red and blue.
    struct Case {
        const char* name;
        int percent;
        COLORREF transparent;
        int tolerance;
        COLORREF blend;
        COLORREF source;
        COLORREF expected;
    } cases[] = {
        {"100 draws nothing", 100, (COLORREF)-1, 0, (COLORREF)-1, grey, grey},
        {"darken", 50, (COLORREF)-1, 0, (COLORREF)-1, grey, RGB(50, 50, 50)},
        {"lighten", 150, (COLORREF)-1, 0, (COLORREF)-1, grey, RGB(150, 150, 150)},
        {"blend", 50, (COLORREF)-1, 0, kWhite, grey, RGB(178, 178, 178)},
        {"default third toward highlight", -1, (COLORREF)-1, 0, (COLORREF)-1, grey,
         RGB((GetRValue(hl) + 200) / 3, (GetGValue(hl) + 200) / 3, (GetBValue(hl) + 200) / 3)},
        {"transparent exact", 50, grey, 0, (COLORREF)-1, grey, grey},
        {"transparent other", 50, RGB(1, 1, 1), 0, (COLORREF)-1, grey, RGB(50, 50, 50)},
        {"tolerance inside", 50, RGB(105, 95, 109), 10, (COLORREF)-1, grey, grey},
        {"tolerance outside", 50, RGB(110, 100, 100), 10, (COLORREF)-1, grey, RGB(50, 50, 50)},
        {"channels keep their order", 50, (COLORREF)-1, 0, (COLORREF)-1, RGB(200, 100, 40),
         RGB(100, 50, 20)},
    };
    for (const Case& c : cases) {
        DibDC dib(8, 8, c.source);
        CRAZPDrawManager dm(dib.dc());
        EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 8, 8), c.percent, c.transparent, c.tolerance,
                                     c.blend))
            << c.name;
        EXPECT_EQ(c.expected, dib.At(3, 3)) << c.name;
    }

    DibDC dib(8, 8, grey);
    CRAZPDrawManager dm(dib.dc());
    // Blending toward a colour cannot take more than 100 percent: the call must return FALSE and
    // leave the pixels alone.
    EXPECT_FALSE(dm.HighlightRect(CRect(0, 0, 8, 8), 150, (COLORREF)-1, 0, kWhite));
    EXPECT_EQ(grey, dib.At(3, 3));
    // An empty rectangle counts as success, not as a failure.
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 0, 8), 50));
}

TEST(DrawManager, GrayRect)
{
    const COLORREF hl = g_razpGlobalData.clrBtnHighlight;
    DibDC dib(4, 1, RGB(255, 0, 0));
    // The last pixel has the colour passed as transparent below, so it must come through ungreyed.
    dib.Fill(CRect(3, 0, 4, 1), RGB(0, 255, 0));
    CRAZPDrawManager dm(dib.dc());
    EXPECT_TRUE(dm.GrayRect(CRect(0, 0, 4, 1), -1, RGB(0, 255, 0)));
    // Red has luminance 0.5: grey 127, then halfway to the button highlight.
    EXPECT_EQ(RGB(127 + (GetRValue(hl) - 127) / 2, 127 + (GetGValue(hl) - 127) / 2,
                  127 + (GetBValue(hl) - 127) / 2),
              dib.At(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), dib.At(3, 0));

    DibDC dib2(2, 1, RGB(255, 0, 0));
    CRAZPDrawManager dm2(dib2.dc());
    // A given percentage scales the grey instead of moving it toward the highlight: half of 127 is
    // 63.5, rounded to 64.
    EXPECT_TRUE(dm2.GrayRect(CRect(0, 0, 2, 1), 50));
    EXPECT_EQ(RGB(64, 64, 64), dib2.At(1, 0));

    DibDC dib3(2, 1, RGB(255, 0, 0));
    CRAZPDrawManager dm3(dib3.dc());
    EXPECT_TRUE(dm3.GrayRect(CRect(0, 0, 2, 1), -1, (COLORREF)-1, RGB(0, 0, 0)));
    // 127 + (0 - 127) / 2, the half truncated toward zero.
    EXPECT_EQ(RGB(64, 64, 64), dib3.At(0, 0));
}

TEST(DrawManager, ShadowDarkensRightAndBottomAndCaches)
{
    const CRect rect(10, 10, 50, 40);
    DibDC dib(70, 60, kWhite);
    CRAZPDrawManager dm(dib.dc());
    // A depth of 0 succeeds and must not change a single pixel.
    EXPECT_TRUE(dm.DrawShadow(rect, 0, 100, 50));
    EXPECT_EQ(std::vector<COLORREF>(70 * 60, kWhite), dib.Pixels());

    // Both bitmaps start empty. The first paint creates them, and the later call with the same
    // pair draws from them.
    CBitmap bmpBottom, bmpRight;
    EXPECT_TRUE(dm.DrawShadow(rect, 4, 100, 60, &bmpBottom, &bmpRight));
    // Inside the rectangle nothing changes; the right and bottom bands darken.
    EXPECT_EQ(kWhite, dib.At(30, 25));
    EXPECT_LT(GetRValue(dib.At(51, 25)), 255);
    EXPECT_LT(GetRValue(dib.At(30, 41)), 255);
    // The outer pixel is lighter than the inner one.
    EXPECT_GT(GetRValue(dib.At(53, 25)), GetRValue(dib.At(50, 25)));
    // Left of the rectangle stays untouched.
    EXPECT_EQ(kWhite, dib.At(8, 25));
    ASSERT_NE(nullptr, bmpBottom.GetSafeHandle());
    ASSERT_NE(nullptr, bmpRight.GetSafeHandle());
    // Gathers the pixels beyond the rectangle in a fixed row order, so two paints can be compared
    // as whole vectors.
    auto outside = [&](const DibDC& d) {
        std::vector<COLORREF> v;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 70; x++)
                if (!rect.PtInRect(CPoint(x, y)))
                    v.push_back(d.At(x, y));
        return v;
    };
    const std::vector<COLORREF> first = outside(dib);

    // A second paint over a cleared background restores the cached strips.
    dib.Fill(CRect(0, 0, 70, 60), kWhite);
    EXPECT_TRUE(dm.DrawShadow(rect, 4, 100, 60, &bmpBottom, &bmpRight));
    EXPECT_EQ(first, outside(dib));

    // Mirrored: the shadow goes to the left.
    DibDC left(70, 60, kWhite);
    CRAZPDrawManager dmLeft(left.dc());
    // With the last argument FALSE the right side stays white and the strip left of x = 10
    // darkens.
    EXPECT_TRUE(dmLeft.DrawShadow(rect, 4, 100, 60, NULL, NULL, (COLORREF)-1, FALSE));
    EXPECT_LT(GetRValue(left.At(8, 25)), 255);
    EXPECT_EQ(kWhite, left.At(51, 25));
}

// Every pixel of a shadow over a patterned background: the four runs of each
// depth step darkened by their percentage (then tinted toward a base colour
// when one is given), everything else untouched, on the right and mirrored.
TEST(DrawManager, ShadowRunsPixelByPixel)
{
    const CRect rect(12, 6, 40, 30);
    const int w = rect.Width(), h = rect.Height();
    // Neighbouring pixels differ, so a run shifted by one pixel or a strip copied from the wrong
    // place shows up, which a plain background would hide.
    auto background = [](int x, int y) { return RGB((x * 7) % 256, (y * 11) % 256, 200 + (x + y) % 50); };
    const struct
    {
        const char* name;
        int d, nOuter, nInner;
        COLORREF clrBase;
        BOOL bRight;
    } cases[] = {
        {"right, deep", 6, 100, 40, (COLORREF)-1, TRUE},
        {"right, shallow, tinted", 3, 90, 60, RGB(0, 0, 255), TRUE},
        {"left", 5, 100, 50, (COLORREF)-1, FALSE},
        {"left, tinted", 4, 95, 55, RGB(200, 100, 0), FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DibDC dib(60, 45);
        // The model starts as a copy of the background and is darkened in place. That works
        // because no pixel belongs to two runs; an overlap would darken it twice.
        std::vector<COLORREF> expected(60 * 45);
        for (int y = 0; y < 45; y++)
            for (int x = 0; x < 60; x++)
            {
                ::SetPixelV(dib.hdc(), x, y, background(x, y));
                expected[y * 60 + x] = background(x, y);
            }

        const int d = c.d, W = w + d;
        const int xArea = c.bRight ? rect.left : rect.left - d;
        // Negative in these cases, as the inner percentage is the darker one: (40 - 100) / 6 =
        // -10. Subtracting multiples of it therefore lightens.
        const int step = (c.nInner - c.nOuter) / d;
        auto shade = [&](int X, int Y, int nPercent) {
            // X and Y count from the top left of the area made of rectangle and shadow. Mirroring
            // flips X only: at depth 5, X = 28 lands on x = 7 + 32 - 28 = 11, the first column
            // left of the rectangle.
            const int x = xArea + (c.bRight ? X : W - 1 - X), y = rect.top + Y;
            COLORREF& px = expected[y * 60 + x];
            int ch[3] = {GetRValue(px), GetGValue(px), GetBValue(px)};
            const int base[3] = {GetRValue(c.clrBase), GetGValue(c.clrBase), GetBValue(c.clrBase)};
            for (int i = 0; i < 3; i++)
            {
                // Darkening comes first and is truncated, then three parts of the result are mixed
                // with one part of the base colour. Blue 200 at 60% is 120, and tinted with 255 it
                // becomes (360 + 255) / 4 = 153.
                ch[i] = std::min(255, ch[i] * nPercent / 100);
                if (c.clrBase != (COLORREF)-1)
                    ch[i] = std::min(255, (3 * ch[i] + base[i]) / 4);
            }
            px = RGB(ch[0], ch[1], ch[2]);
        };
        for (int k = 0; k < d; k++)
        {
            // P shades the long runs and lightens outward, Q shades the short runs at the two ends
            // and darkens with k. For depth 6 with 100 and 40, P goes from 40 to 90 and Q from 100
            // to 50.
            const int P = c.nInner - k * step, Q = c.nInner - (d - k) * step;
            for (int Y = 2 * d - k - 1; Y <= h + k - 1; Y++)
                shade(w + k, Y, P);
            // Stops at w + k - 1 because the vertical run above already has the corner pixel. At k
            // = 0 this run lies on the rectangle's own last row.
            for (int X = 2 * d - k; X <= w + k - 1; X++)
                shade(X, h + k - 1, P);
            // The end runs shrink as k grows, d - k pixels each, which gives the shadow its
            // slanted, fading ends: here at the bottom strip, below at the top of the side strip.
            for (int Y = h - 1; Y <= h + d - k - 2; Y++)
                shade(d + k, Y, Q);
            for (int X = w; X <= w + d - k - 1; X++)
                shade(X, d + k - 1, Q);
        }

        CRAZPDrawManager dm(dib.dc());
        EXPECT_TRUE(dm.DrawShadow(rect, d, c.nOuter, c.nInner, NULL, NULL, c.clrBase, c.bRight));
        int nWrong = 0;
        // Compares the whole bitmap, so stray drawing outside the runs fails too. Every mismatch
        // is counted, but only the first five are printed.
        for (int y = 0; y < 45; y++)
            for (int x = 0; x < 60; x++)
                if (dib.At(x, y) != expected[y * 60 + x] && nWrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << dib.At(x, y)
                                  << " instead of " << expected[y * 60 + x];
        EXPECT_EQ(nWrong, 0);
    }
}

}  // namespace
