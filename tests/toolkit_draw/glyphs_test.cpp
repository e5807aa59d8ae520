// Menu glyphs: centring offsets, colour variants and rebuild after a colour
// change.
#include <gtest/gtest.h>

#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "draw_test_common.h"

namespace ORVISK_TEST_FILE {

using draw_test::DibDC;

// Differs from all the inks tested below and from the magenta key, so any pixel of another colour
// was drawn by the glyph.
const COLORREF kGlyphBack = RGB(90, 100, 110);

// Glyph 6 (maximize) is a full 9x9 box, so its top-left ink pixel is the
// glyph's origin.
CPoint FirstInk(const DibDC& dib)
{
    // Scans row by row from the top, so the first hit is the leftmost pixel of the highest inked
    // row. The (-1, -1) returned for an empty picture cannot match an expected position, the
    // smallest of which is (2, 3).
    for (int y = 0; y < dib.height(); y++)
        for (int x = 0; x < dib.width(); x++)
            if (dib.At(x, y) != kGlyphBack)
                return CPoint(x, y);
    return CPoint(-1, -1);
}

TEST(MenuGlyphs, SizeAndCentringOffsets)
{
    ASSERT_TRUE(CRAZPMenuGlyphs::Initialize());
    EXPECT_EQ(CSize(9, 9), CRAZPMenuGlyphs::Size());
    EXPECT_EQ(36, CRAZPMenuGlyphs::m_ImagesBlack.GetCount());

    // The offset is half the spare room, with halves rounded away from zero: 20 - 9 = 11 gives 5.5
    // and so 6, while 8 - 9 = -1 gives -0.5 and so -1, which starts the glyph a pixel outside its
    // rectangle.
    struct { int size; int offset; } cases[] = {{20, 6}, {19, 5}, {9, 0}, {10, 1}, {11, 1}, {8, -1}};
    for (const auto& c : cases) {
        DibDC dib(40, 40, kGlyphBack);
        ASSERT_TRUE(CRAZPMenuGlyphs::Draw(dib.pdc(), CRAZPMenuGlyphs::IdMaximize,
                                          CRect(3, 4, 3 + c.size, 4 + c.size)));
        EXPECT_EQ(CPoint(3 + c.offset, 4 + c.offset), FirstInk(dib)) << "rectangle " << c.size;
    }
}

TEST(MenuGlyphs, ColourVariantsAndTransparency)
{
    struct { int variant; COLORREF ink; } cases[] = {
        {0, g_razpGlobalData.clrBtnText}, {1, RGB(128, 128, 128)}, {2, RGB(192, 192, 192)},
        {3, RGB(255, 255, 255)},          {4, RGB(72, 72, 72)},    {7, RGB(255, 255, 255)},
    };
    // Variant 0 follows the button text colour; the test expects a desktop where that is black.
    ASSERT_EQ(RGB(0, 0, 0), g_razpGlobalData.clrBtnText);
    for (const auto& c : cases) {
        DibDC dib(20, 20, kGlyphBack);
        // Unlike Draw with a rectangle, a point with an empty size does no centring, so the ink
        // begins exactly at (2, 2).
        ASSERT_TRUE(CRAZPMenuGlyphs::DrawAtPoint(dib.pdc(), CRAZPMenuGlyphs::IdMaximize,
                                                 CPoint(2, 2), c.variant, CSize(0, 0)));
        EXPECT_EQ(c.ink, dib.At(2, 2)) << "variant " << c.variant;
        EXPECT_EQ(kGlyphBack, dib.At(5, 5)) << "variant " << c.variant;  // inside the box: key
    }
}

TEST(MenuGlyphs, ColourChangeEmptiesAndNextDrawRebuilds)
{
    // Makes sure that the strips are filled, so the zero counts below come from the colour change
    // and not from strips never loaded.
    ASSERT_TRUE(CRAZPMenuGlyphs::Initialize());
    g_razpGlobalData.UpdateSysColors();
    EXPECT_EQ(0, CRAZPMenuGlyphs::m_ImagesBlack.GetCount());
    EXPECT_EQ(0, CRAZPMenuGlyphs::m_ImagesWhite.GetCount());

    DibDC dib(20, 20, kGlyphBack);
    // One draw in the white variant brings back the black strip as well as the white one. The 9x9
    // rectangle leaves nothing to centre, so the ink is at (0, 0).
    ASSERT_TRUE(CRAZPMenuGlyphs::Draw(dib.pdc(), CRAZPMenuGlyphs::IdMaximize, CRect(0, 0, 9, 9), 3));
    EXPECT_EQ(36, CRAZPMenuGlyphs::m_ImagesBlack.GetCount());
    EXPECT_EQ(36, CRAZPMenuGlyphs::m_ImagesWhite.GetCount());
    EXPECT_EQ(RGB(255, 0, 255), CRAZPMenuGlyphs::m_ImagesBlack.GetTransparentColor());
    EXPECT_EQ(RGB(255, 255, 255), dib.At(0, 0));
}

}  // namespace
