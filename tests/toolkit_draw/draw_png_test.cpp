// Draws a sample of the drawing core's elements into one picture and writes
// it as a PNG for a developer to look at; also checks a few of its pixels.
#include <gtest/gtest.h>

#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPToolBarImages.h"
#include "RAZPVisualManager.h"
#include "draw_test_common.h"
#include "draw_test_res.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using draw_test::DibDC;

// Everything is painted into one 360 by 150 DIB, which is copied to an Image only after the last
// draw. A failed ASSERT on the strip or on a pass returns early, so no picture is written then,
// while a failed pixel check still leaves the PNG to look at.
TEST(DrawSample, WritesPng)
{
    DibDC dib(360, 150, g_razpGlobalData.clrBtnFace);
    CDC& dc = dib.dc();
    CRAZPDrawManager dm(dc);
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();

    dm.FillGradient(CRect(10, 10, 110, 40), RGB(0, 64, 160), RGB(200, 230, 255), FALSE);
    dm.FillGradient(CRect(120, 10, 150, 70), RGB(0, 64, 160), RGB(200, 230, 255), TRUE, 20, 20);
    dm.FillGradientAngle(CRect(160, 10, 260, 70), RGB(255, 200, 0), RGB(160, 0, 60), 45);

    dib.Fill(CRect(270, 10, 330, 50), RGB(255, 255, 255));
    dm.DrawShadow(CRect(270, 10, 330, 50), 6, 100, 65);

    dib.Fill(CRect(10, 45, 110, 70), RGB(90, 140, 90));
    dm.HighlightRect(CRect(10, 45, 60, 70), 70);
    dm.HighlightRect(CRect(60, 45, 110, 70));

    // Rectangles 13 wide on a pitch of 14 leave one pixel between glyphs: g = 8 covers x = 122 to
    // 134.
    for (int g = 0; g < 9; g++)
        CRAZPMenuGlyphs::Draw(&dc, g, CRect(10 + g * 14, 80, 10 + g * 14 + 13, 93), 0);
    for (int g = 12; g < 24; g++)
        CRAZPMenuGlyphs::Draw(&dc, g, CRect(10 + (g - 12) * 14, 96, 10 + (g - 12) * 14 + 13, 109),
                              1);

    for (int s = 0; s < 3; s++)
        vm->DrawCheckBox(&dc, CRect(180 + s * 20, 80, 195 + s * 20, 95), s, FALSE, FALSE, TRUE);
    vm->DrawCheckBox(&dc, CRect(240, 80, 255, 95), 1, TRUE, FALSE, FALSE);
    CRect header(270, 80, 320, 100);
    vm->DrawHeaderCtrlBorder(NULL, &dc, header, FALSE, FALSE);
    CRect arrow(300, 86, 308, 94);
    vm->DrawHeaderSortArrow(NULL, &dc, arrow, TRUE);
    COLORREF text = 0;
    vm->DrawEditBrowseButton(&dc, CRect(325, 80, 345, 100), NULL, 0, text);

    CRAZPToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP64));
    images.SetTransparentColor(RGB(255, 0, 255));
    images.SetFadeInactive(TRUE);
    images.CreateLightOrShadowImage(TRUE);
    CRAZPImageDrawContext ctx;
    ASSERT_TRUE(images.PrepareDrawImage(ctx, CSize(0, 0), TRUE));
    // After the index the flags are hilite, disabled, indeterminate, shadow and inactive, in that
    // order. The row thus shows image 0 plain, then disabled, shadow, inactive, hilite and
    // indeterminate; the inactive one relies on the TRUE given to PrepareDrawImage.
    images.Draw(&dc, 10, 120, 0);
    images.Draw(&dc, 30, 120, 1, FALSE, TRUE);
    images.Draw(&dc, 50, 120, 2, FALSE, FALSE, FALSE, TRUE);
    images.Draw(&dc, 70, 120, 3, FALSE, FALSE, FALSE, FALSE, TRUE);
    images.Draw(&dc, 90, 120, 0, TRUE);
    images.Draw(&dc, 110, 120, 1, FALSE, FALSE, TRUE);
    images.EndDrawImage(ctx);
    // The target size belongs to the pass, so drawing at twice 16x15 needs a second
    // PrepareDrawImage after the first pass has ended.
    ASSERT_TRUE(images.PrepareDrawImage(ctx, CSize(32, 30)));
    images.Draw(&dc, 140, 112, 2);
    images.EndDrawImage(ctx);

    orvisk_test::Image image;
    image.width = dib.width();
    image.height = dib.height();
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            COLORREF c = dib.At(x, y);
            // COLORREF keeps red in its low byte, but the picture wants 0xRRGGBB: RGB(255, 0, 0),
            // stored as 0x0000FF, becomes 0xFF0000.
            image.pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    const std::string path = orvisk_test::OutputDir() + "/toolkit_draw_sample.png";
    EXPECT_TRUE(orvisk_test::WritePng(image, path)) << path;

    EXPECT_EQ(RGB(255, 0, 0), dib.At(10 + 6, 120 + 6));
    EXPECT_EQ(RGB(0, 0, 255), dib.At(140 + 10, 112 + 10));
}

}  // namespace
