// Image strips: loading, adding, drawing in every state, transparency and
// the whole-strip transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPToolBarImages.h"
#include "RAZPVisualManager.h"
#include "draw_test_common.h"
#include "draw_test_res.h"

namespace ORVISK_TEST_FILE {

using draw_test::DibDC;

// The background of the test strips. It is an ordinary colour until a test passes it to
// SetTransparentColor.
const COLORREF kMagenta = RGB(255, 0, 255);
// Matches no colour in the strips, so a pixel that still has it was left untouched by the draw.
const COLORREF kImageBack = RGB(10, 20, 30);

// Image k of the test strip: a filled 8x8 square of kSquare[k] at (4, 3),
// black, grey and silver marks at (1..3, 1) and a white one at (14, 13), the
// rest magenta.
const COLORREF kSquare[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(128, 128, 0)};

// Reads the cache and not the system, as these are the colours kept by the global data that the
// tests compare the strips with.
COLORREF Sys(int index)
{
    return g_razpGlobalData.GetCachedSysColor(index);
}

// Draws one image in one pass onto a fresh DC.
struct DrawArgs {
    // The defaults describe a plain draw, so a test sets just the states it is about.
    BOOL hilite = FALSE, disabled = FALSE, indeterminate = FALSE, shadow = FALSE,
         inactive = FALSE;
    // Goes to PrepareDrawImage and holds for the whole pass, while the flags above go to Draw for
    // a single image.
    BOOL fade = FALSE;
    // An empty size means the strip's own 16x15.
    CSize dest = CSize(0, 0);
};

// Runs a full prepare, draw and end on a new 40x40 DC. The image goes to (2, 3), so image pixel
// (x, y) is found at (2 + x, 3 + y), which is how the sums in the tests below are to be read.
std::unique_ptr<DibDC> DrawOne(CRAZPToolBarImages& images, int index, const DrawArgs& a,
                               COLORREF back = kImageBack)
{
    auto dib = std::make_unique<DibDC>(40, 40, back);
    CRAZPImageDrawContext ctx;
    EXPECT_TRUE(images.PrepareDrawImage(ctx, a.dest, a.fade));
    EXPECT_TRUE(images.Draw(dib->pdc(), 2, 3, index, a.hilite, a.disabled, a.indeterminate,
                            a.shadow, a.inactive));
    images.EndDrawImage(ctx);
    return dib;
}

// Each test gets a newly loaded strip without a key colour. A failed ASSERT in SetUp keeps the
// test body from running.
class ImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(images.Load(IDB_TEST_STRIP64));
        ASSERT_EQ(4, images.GetCount());
    }
    CRAZPToolBarImages images;
};

TEST_F(ImagesTest, LoadMapsStandardColoursToSystemColours)
{
    EXPECT_EQ(24, images.GetBitsPerPixel());
    HBITMAP strip = images.GetImageWell();
    // Image 1 starts at x = 16, so its black, grey and silver marks are at 17, 18 and 19, and the
    // white one at 16 + 14 = 30.
    EXPECT_EQ(Sys(COLOR_BTNTEXT), draw_test::PixelOf(strip, 17, 1));
    EXPECT_EQ(Sys(COLOR_BTNSHADOW), draw_test::PixelOf(strip, 18, 1));
    EXPECT_EQ(Sys(COLOR_BTNFACE), draw_test::PixelOf(strip, 19, 1));
    EXPECT_EQ(Sys(COLOR_BTNHIGHLIGHT), draw_test::PixelOf(strip, 30, 13));
    EXPECT_EQ(kMagenta, draw_test::PixelOf(strip, 16, 0));
    // The square's colour is not one of the standard four, so it is kept as it is, like the
    // magenta above.
    EXPECT_EQ(kSquare[1], draw_test::PixelOf(strip, 20, 5));
}

TEST_F(ImagesTest, AddingTheSameResourceTwiceAddsOnce)
{
    CRAZPToolBarImages strip;
    // The third argument adds to the strip and keeps what is there; Load without it replaces the
    // images.
    EXPECT_TRUE(strip.Load(IDB_TEST_STRIP64, NULL, TRUE));
    EXPECT_EQ(4, strip.GetCount());
    EXPECT_TRUE(strip.Load(IDB_TEST_STRIP64, NULL, TRUE));
    EXPECT_EQ(4, strip.GetCount());
    // The offset is the index of a resource's first image, so a caller can turn an index within
    // the resource into one within the strip.
    EXPECT_EQ(0, strip.GetResourceOffset(IDB_TEST_STRIP64));
    // The glyph strip (324 pixels wide) appends 20 more images of 16.
    EXPECT_TRUE(strip.Load(16129, NULL, TRUE));
    // 324 / 16 is 20 with 4 pixels left over, which make no image: 4 + 20 = 24. The second
    // resource starts at index 4.
    EXPECT_EQ(24, strip.GetCount());
    EXPECT_EQ(4, strip.GetResourceOffset(16129));
}

TEST(ImagesRTL, AddedImagesAreMirroredOnceAndStaySoAfterAColourChange)
{
    // The mode is static and affects all strips, so an object turns it off again even when an
    // ASSERT ends the test early.
    struct RTLMode {
        RTLMode() { CRAZPToolBarImages::EnableRTL(TRUE); }
        ~RTLMode() { CRAZPToolBarImages::EnableRTL(FALSE); }
    } rtl;
    CRAZPToolBarImages strip;
    ASSERT_TRUE(strip.Load(IDB_TEST_STRIP64, NULL, TRUE));
    ASSERT_EQ(4, strip.GetCount());
    // Used after adding and again after the reload. A second mirroring would put the marks back in
    // their original places, which the magenta checks would catch.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        HBITMAP well = strip.GetImageWell();
        // Image 1's marks at (1, 1) and (14, 13) now sit at (14, 1) and (1, 13).
        EXPECT_EQ(Sys(COLOR_BTNTEXT), draw_test::PixelOf(well, 16 + 14, 1));
        EXPECT_EQ(kMagenta, draw_test::PixelOf(well, 16 + 1, 1));
        EXPECT_EQ(Sys(COLOR_BTNHIGHLIGHT), draw_test::PixelOf(well, 16 + 1, 13));
        EXPECT_EQ(kMagenta, draw_test::PixelOf(well, 16 + 14, 13));
    };
    check("added");
    // Strips built by adding are loaded again from their resources on a colour change, so the
    // mirroring must be applied once to the new bitmap as well.
    ASSERT_TRUE(strip.OnSysColorChange());
    check("reloaded");
}

TEST_F(ImagesTest, FailedReloadKeepsTheImagesItHad)
{
    HBITMAP before = images.GetImageWell();
    // No resource has this number, so the load fails. The old strip must survive, down to the same
    // bitmap handle.
    EXPECT_FALSE(images.Load(12345));
    EXPECT_TRUE(images.IsValid());
    EXPECT_EQ(before, images.GetImageWell());
    EXPECT_EQ(4, images.GetCount());
    EXPECT_EQ(kSquare[1], draw_test::PixelOf(images.GetImageWell(), 20, 5));
    // Drawing as well as reading the bitmap shows that the strip is still usable after the
    // failure.
    auto dib = DrawOne(images, 1, DrawArgs());
    EXPECT_EQ(kSquare[1], dib->At(2 + 4, 3 + 3));
}

TEST_F(ImagesTest, AddImageReturnsIndexOfLastImage)
{
    // 32 pixels make two images, which become 4 and 5 behind the four loaded ones; the return
    // value is the last index, not the first.
    HBITMAP bmp = draw_test::MakeBitmap(32, 15, [](int x, int) {
        return x < 16 ? RGB(1, 1, 1) : RGB(2, 2, 2);
    });
    EXPECT_EQ(5, images.AddImage(bmp));
    EXPECT_EQ(6, images.GetCount());
    EXPECT_TRUE(images.IsModified());
    // Column 16 * 5 + 3 = 83 lies in the second added image. The next check shows that the images
    // before them were copied over when the strip grew.
    EXPECT_EQ(RGB(2, 2, 2), draw_test::PixelOf(images.GetImageWell(), 16 * 5 + 3, 3));
    EXPECT_EQ(kSquare[3], draw_test::PixelOf(images.GetImageWell(), 48 + 5, 5));
    ::DeleteObject(bmp);

    // A stock icon is shared by the system and must not be destroyed here.
    HICON icon = ::LoadIcon(NULL, IDI_APPLICATION);
    EXPECT_EQ(6, images.AddIcon(icon));
    EXPECT_EQ(7, images.GetCount());
}

TEST_F(ImagesTest, DrawIndexOutsideTheStripFails)
{
    DibDC dib(20, 20);
    CRAZPImageDrawContext ctx;
    ASSERT_TRUE(images.PrepareDrawImage(ctx));
    // Valid indices run from 0 to GetCount() - 1, so -1 and 4 are the nearest ones on either side
    // that must be refused.
    EXPECT_FALSE(images.Draw(dib.pdc(), 0, 0, -1));
    EXPECT_FALSE(images.Draw(dib.pdc(), 0, 0, 4));
    EXPECT_TRUE(images.Draw(dib.pdc(), 0, 0, 3));
    EXPECT_EQ(CRect(0, 0, 16, 15), images.GetLastImageRect());
    images.EndDrawImage(ctx);
}

TEST_F(ImagesTest, NormalImageWithKeyColourIsTransparent)
{
    images.SetTransparentColor(kMagenta);
    auto dib = DrawOne(images, 0, DrawArgs());
    EXPECT_EQ(kSquare[0], dib->At(2 + 4, 3 + 3));
    // The last pixel of the square: it starts at (4, 3) and is 8 wide and high, so it ends at (11,
    // 10).
    EXPECT_EQ(kSquare[0], dib->At(2 + 11, 3 + 10));
    EXPECT_EQ(Sys(COLOR_BTNTEXT), dib->At(2 + 1, 3 + 1));
    EXPECT_EQ(kImageBack, dib->At(2, 3));           // key pixel
    EXPECT_EQ(kImageBack, dib->At(2 + 15, 3 + 14));  // key pixel
    EXPECT_EQ(kImageBack, dib->At(2 + 16, 3 + 5));   // right of the image

    // Without a key colour every pixel is copied.
    images.SetTransparentColor((COLORREF)-1);
    // The magenta corner is now copied like any other pixel.
    auto opaque = DrawOne(images, 0, DrawArgs());
    EXPECT_EQ(kMagenta, opaque->At(2, 3));
}

TEST_F(ImagesTest, MaskFallbackMatchesTransparentBlt)
{
    // There is nothing to compare with unless the system's entry point was found.
    ASSERT_NE(nullptr, CRAZPToolBarImages::s_pfnTransparentBlt);
    images.SetTransparentColor(kMagenta);
    for (CSize dest : {CSize(0, 0), CSize(32, 30)}) {
        DrawArgs a;
        a.dest = dest;
        auto withEntry = DrawOne(images, 2, a);
        auto saved = CRAZPToolBarImages::s_pfnTransparentBlt;
        // Without the entry point the strip must do the same transparent copy through a mask. The
        // pointer is static, so it is put back right after the draw, before any check.
        CRAZPToolBarImages::s_pfnTransparentBlt = NULL;
        auto withMask = DrawOne(images, 2, a);
        CRAZPToolBarImages::s_pfnTransparentBlt = saved;
        // Compares all 1600 pixels of the two pictures, at natural size and stretched, so a
        // difference at an edge would show as well.
        EXPECT_EQ(withEntry->Pixels(), withMask->Pixels()) << dest.cx;
        EXPECT_EQ(kSquare[2], withMask->At(2 + 8, 3 + 8)) << dest.cx;
        EXPECT_EQ(kImageBack, withMask->At(2, 3)) << dest.cx;
    }
    // Stretched to twice the size: the square covers (8..23, 6..21).
    DrawArgs a;
    a.dest = CSize(32, 30);
    auto big = DrawOne(images, 2, a);
    // One pixel inside each corner of the doubled square; (26, 24) in the last check is past its
    // edge and must show the background.
    EXPECT_EQ(kSquare[2], big->At(2 + 9, 3 + 7));
    EXPECT_EQ(kSquare[2], big->At(2 + 22, 3 + 20));
    EXPECT_EQ(kImageBack, big->At(2 + 26, 3 + 24));
}

// Checks that a pass leaves nothing behind in kept buffers or masks that could alter a later one.
// The very first picture is the reference for all that follow.
TEST_F(ImagesTest, LaterPassesDrawWhatTheFirstDrew)
{
    images.SetTransparentColor(kMagenta);
    // The first pass of the strip, before it kept any drawing buffer.
    const std::vector<COLORREF> first = DrawOne(images, 1, DrawArgs())->Pixels();
    EXPECT_EQ(kSquare[1], DrawOne(images, 1, DrawArgs())->At(2 + 6, 3 + 6));

    // These states leave the buffers with greyed, brushed or larger contents, and are drawn with
    // another image index, so leftovers would show in the next plain draw.
    DrawArgs disabled, hilite, big;
    disabled.disabled = TRUE;
    hilite.hilite = TRUE;
    big.dest = CSize(32, 30);
    for (const DrawArgs& a : {disabled, hilite, big, disabled})
        DrawOne(images, 3, a);
    EXPECT_EQ(first, DrawOne(images, 1, DrawArgs())->Pixels());

    // Without the pass's mask the system's transparent copy draws it.
    ASSERT_NE(nullptr, CRAZPToolBarImages::s_pfnTransparentBlt);
    images.SetCreateMask(FALSE);
    EXPECT_EQ(first, DrawOne(images, 1, DrawArgs())->Pixels());
    images.SetCreateMask(TRUE);

    // The system colours have not really changed, so the rebuilt strip must draw the same picture.
    // The key colour is set again before the check.
    images.OnSysColorChange();
    images.SetTransparentColor(kMagenta);
    EXPECT_EQ(first, DrawOne(images, 1, DrawArgs())->Pixels());
}

TEST_F(ImagesTest, DisabledImageIsGreyedTowardHighlight)
{
    images.SetTransparentColor(kMagenta);
    DrawArgs a;
    a.disabled = TRUE;
    auto dib = DrawOne(images, 0, a);
    const COLORREF hl = Sys(COLOR_BTNHIGHLIGHT);
    // Red has luminance 0.5: grey 127, halfway to the highlight colour.
    EXPECT_EQ(RGB(127 + (GetRValue(hl) - 127) / 2, 127 + (GetGValue(hl) - 127) / 2,
                  127 + (GetBValue(hl) - 127) / 2),
              dib->At(2 + 6, 3 + 6));
    EXPECT_EQ(kImageBack, dib->At(2, 3));
}

TEST(ImagesShadow, ShadowImageWithAndWithoutShadowCopy)
{
    // Setting the key colour builds the shadow copy; a colour change of a
    // strip of added resources reloads it and drops the copy again.
    CRAZPToolBarImages images;
    // Adding matters here: it records the resource, which lets OnSysColorChange reload the strip
    // and drop the shadow copy.
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP64, NULL, TRUE));
    images.SetTransparentColor(kMagenta);
    ASSERT_NE(nullptr, images.GetImageWellShadow());
    ASSERT_TRUE(images.OnSysColorChange());
    ASSERT_EQ(nullptr, images.GetImageWellShadow());
    ASSERT_EQ(4, images.GetCount());
    DrawArgs a;
    a.shadow = TRUE;
    // Without a shadow copy and a key colour, the shadow darkens the
    // background under every pixel but those of the face and highlight
    // colours (AND with the shadow colour).
    CRAZPToolBarImages plain;
    ASSERT_TRUE(plain.Load(IDB_TEST_STRIP64));
    ASSERT_EQ(nullptr, plain.GetImageWellShadow());
    auto silhouette = DrawOne(plain, 1, a);
    // The AND works on whole colours, bit by bit, so the expected value is computed the same way
    // and not by scaling.
    const COLORREF darkened = kImageBack & plain.GetShadowColor();
    EXPECT_EQ(darkened, silhouette->At(2 + 6, 3 + 6));
    // Magenta is no exception here, because this strip has no key colour.
    EXPECT_EQ(darkened, silhouette->At(2, 3));
    EXPECT_EQ(kImageBack, silhouette->At(2 + 3, 3 + 1));  // face-coloured pixel

    // With the copy built again the same draw takes another path: the square and the marks come
    // out in one flat colour and the key pixels stay clear.
    ASSERT_TRUE(images.CreateLightOrShadowImage(TRUE));
    ASSERT_NE(nullptr, images.GetImageWellShadow());
    const COLORREF shadow = CRAZPDrawManager::ScaleColor(
        CRAZPVisualManager::GetInstance()->GetToolbarFaceColor(), 67);
    auto copy = DrawOne(images, 1, a);
    EXPECT_EQ(shadow, copy->At(2 + 6, 3 + 6));
    EXPECT_EQ(shadow, copy->At(2 + 1, 3 + 1));
    EXPECT_EQ(kImageBack, copy->At(2, 3));
}

TEST_F(ImagesTest, LightCopyDrawsInactiveImagesOfAFadingPass)
{
    images.SetTransparentColor(kMagenta);
    // Three things meet here: the strip allows fading, the pass asks for it and the image is drawn
    // as inactive.
    images.SetFadeInactive(TRUE);
    DrawArgs a;
    a.fade = TRUE;
    a.inactive = TRUE;
    auto faded = DrawOne(images, 0, a);
    ASSERT_NE(nullptr, images.GetImageWellLight());
    // 130 %: red stays 255, the empty channels grow to 0.3 x 255.
    EXPECT_EQ(RGB(255, 77, 77), faded->At(2 + 6, 3 + 6));
    EXPECT_EQ(kImageBack, faded->At(2, 3));

    // The pass still fades, but the image is now active, so it must come from the original strip
    // and not from the light copy.
    a.inactive = FALSE;
    auto active = DrawOne(images, 0, a);
    EXPECT_EQ(kSquare[0], active->At(2 + 6, 3 + 6));
}

TEST_F(ImagesTest, HighlightedAndIndeterminateOverlayTheLightBrush)
{
    LOGBRUSH lb = {};
    ::GetObject(g_razpGlobalData.brLight.GetSafeHandle(), sizeof(lb), &lb);
    const COLORREF light = lb.lbColor;

    // Highlighted: the light brush on pixels of the face and highlight
    // colours; image pixels keep what was there.
    DrawArgs a;
    // No key colour is set, so the places to be brushed follow from the face and highlight colours
    // alone: the silver mark at (3, 1) and the white one at (14, 13).
    a.hilite = TRUE;
    auto hot = DrawOne(images, 0, a);
    EXPECT_EQ(light, hot->At(2 + 3, 3 + 1));
    EXPECT_EQ(light, hot->At(2 + 14, 3 + 13));
    EXPECT_EQ(kImageBack, hot->At(2 + 6, 3 + 6));

    // Indeterminate: the image is drawn, its pixels greyed with the shadow
    // brush (highlight pixels kept), then the light brush on face pixels.
    DrawArgs b;
    b.indeterminate = TRUE;
    auto ind = DrawOne(images, 0, b);
    EXPECT_EQ(light, ind->At(2 + 3, 3 + 1));
    // The white mark differs between the two states: a highlighted image brushes it over, an
    // indeterminate one keeps it.
    EXPECT_EQ(Sys(COLOR_BTNHIGHLIGHT), ind->At(2 + 14, 3 + 13));
    EXPECT_EQ(Sys(COLOR_BTNSHADOW), ind->At(2 + 6, 3 + 6));
}

TEST(ImagesMask, DisabledBelow24BitsIsEmbossed)
{
    // A 16-bit strip: disabled images are drawn from the mask, a highlight
    // copy one pixel down and right under the shadow-coloured silhouette.
    CRAZPToolBarImages images;
    HBITMAP bmp = draw_test::MakeBitmap(32, 15, [](int x, int y) {
        // The column within the image, so both 16-pixel images get the same red square.
        const int lx = x % 16;
        return (lx >= 4 && lx <= 11 && y >= 3 && y <= 10) ? RGB(255, 0, 0) : kMagenta;
    }, 16);
    ASSERT_EQ(1, images.AddImage(bmp, TRUE));
    ::DeleteObject(bmp);
    ASSERT_EQ(16, images.GetBitsPerPixel());
    images.SetTransparentColor(kMagenta);

    DrawArgs a;
    a.disabled = TRUE;
    auto dib = DrawOne(images, 1, a);
    // Inside the square the silhouette covers the highlight copy.
    EXPECT_EQ(Sys(COLOR_BTNSHADOW), dib->At(2 + 6, 3 + 6));
    // (12, 11) is one pixel past the square's last corner at (11, 10), so just the shifted copy
    // reaches it. (4, 2), above the square, is touched by neither.
    EXPECT_EQ(Sys(COLOR_BTNHIGHLIGHT), dib->At(2 + 12, 3 + 11));
    EXPECT_EQ(kImageBack, dib->At(2 + 4, 3 + 2));
    EXPECT_EQ(kImageBack, dib->At(2, 3));

    // Turning the flag off removes the highlight copy and keeps the silhouette. The visual manager
    // is a single shared object, so the flag is set back before the checks.
    CRAZPVisualManager::GetInstance()->m_bRaisedDisabledImages = FALSE;
    auto flat = DrawOne(images, 1, a);
    CRAZPVisualManager::GetInstance()->m_bRaisedDisabledImages = TRUE;
    EXPECT_EQ(Sys(COLOR_BTNSHADOW), flat->At(2 + 6, 3 + 6));
    EXPECT_EQ(kImageBack, flat->At(2 + 12, 3 + 11));
}

// A bottom-up 32-bit DIB section and its pixel words.
HBITMAP MakeDib32(int cx, int cy, uint32_t** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A positive height stores the bottom row first, so p[0] is the pixel at the lower left.
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    *ppBits = static_cast<uint32_t*>(bits);
    // The caller deletes the bitmap; the pixel pointer is good for as long as the bitmap exists.
    return bmp;
}

// A 32-bit strip with alpha: two 16x15 images, opaque red squares on fully
// transparent pixels (pre-multiplied).
HBITMAP MakeAlphaStrip()
{
    uint32_t* p = nullptr;
    HBITMAP bmp = MakeDib32(32, 15, &p);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 32; x++) {
            // Turns the memory row into a row counted from the top: y = 0 is the bottom row, 14.
            int lx = x % 16, ty = 14 - y;
            // At alpha 255 pre-multiplying changes nothing, and a fully transparent pixel is 0 in
            // all four bytes.
            p[y * 32 + x] = (lx >= 4 && lx <= 11 && ty >= 3 && ty <= 10) ? 0xFFFF0000u : 0;
        }
    return bmp;
}

TEST(ImagesAlpha, AlphaStripBlendsAndDrawsDisabledAtHalfAlpha)
{
    ASSERT_NE(nullptr, CRAZPToolBarImages::s_pfnAlphaBlend);
    CRAZPToolBarImages images;
    HBITMAP bmp = MakeAlphaStrip();
    ASSERT_EQ(1, images.AddImage(bmp, TRUE));
    ::DeleteObject(bmp);
    ASSERT_EQ(32, images.GetBitsPerPixel());

    auto normal = DrawOne(images, 1, DrawArgs(), RGB(255, 255, 255));
    EXPECT_EQ(RGB(255, 0, 0), normal->At(2 + 6, 3 + 6));
    EXPECT_EQ(RGB(255, 255, 255), normal->At(2, 3));

    DrawArgs a;
    a.disabled = TRUE;
    auto disabled = DrawOne(images, 1, a, RGB(255, 255, 255));
    const COLORREF c = disabled->At(2 + 6, 3 + 6);
    // Equal channels show that the red was turned to grey. The half alpha then lets the white show
    // through, so the value must lie above 191, which the opaque disabled path would give.
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetRValue(c), GetBValue(c));
    // Half-alpha red over white is lighter than the opaque red's grey.
    EXPECT_GT(GetRValue(c), 127 + (255 - 127) / 2);

    // A shadow request on an alpha strip draws the normal image.
    DrawArgs s;
    s.shadow = TRUE;
    auto shadow = DrawOne(images, 1, s, RGB(255, 255, 255));
    EXPECT_EQ(RGB(255, 0, 0), shadow->At(2 + 6, 3 + 6));
}

TEST(ImagesTransforms, MirrorReversesEachImage)
{
    for (int bpp : {24, 32}) {
        // Red holds the source column, so after mirroring each pixel tells where it came from.
        HBITMAP bmp = draw_test::MakeBitmap(48, 3, [](int x, int y) { return RGB(x, y, 7); }, bpp);
        ASSERT_TRUE(CRAZPToolBarImages::MirrorBitmap(bmp, 16));
        for (int x = 0; x < 48; x++) {
            const int k = x / 16;
            // Mirroring stays within each image: x = 16 is in image 1 and must show column 16 + 15
            // = 31, not 47 as when turning the whole strip.
            EXPECT_EQ(RGB(k * 16 + 15 - x % 16, 2, 7), draw_test::PixelOf(bmp, x, 2))
                << bpp << " bpp, x " << x;
        }
        ::DeleteObject(bmp);
    }
    HBITMAP none = NULL;
    // A null bitmap counts as nothing to do, not as a failure.
    EXPECT_TRUE(CRAZPToolBarImages::MirrorBitmap(none, 16));
}

TEST(ImagesTransforms, GrayImagesKeepsTheKeyColourAndSurvivesColourChange)
{
    // Added resources are reloaded on a colour change, then greyed again.
    CRAZPToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP64, NULL, TRUE));
    images.SetTransparentColor(kMagenta);
    ASSERT_TRUE(images.GrayImages(0));
    EXPECT_TRUE(images.IsGray());
    // Red: grey 127 at 130 %.
    EXPECT_EQ(RGB(165, 165, 165), draw_test::PixelOf(images.GetImageWell(), 6, 6));
    EXPECT_EQ(kMagenta, draw_test::PixelOf(images.GetImageWell(), 0, 0));

    // The reload brings back the red square, so finding 165 again shows that the grey mode was
    // remembered and applied to the new strip.
    ASSERT_TRUE(images.OnSysColorChange());
    EXPECT_EQ(4, images.GetCount());
    EXPECT_EQ(RGB(165, 165, 165), draw_test::PixelOf(images.GetImageWell(), 6, 6));
}

// A strip of three 16x16 images: red, blue and grey squares on magenta.
HBITMAP MakeThreeSquares(int bpp)
{
    return draw_test::MakeBitmap(48, 16, [](int x, int y) {
        const COLORREF squares[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(128, 128, 128)};
        // The square covers 4 to 11 in both directions, so (6, 6) is inside it and (0, 0) is key.
        const int lx = x % 16;
        return (lx >= 4 && lx < 12 && y >= 4 && y < 12) ? squares[x / 16] : kMagenta;
    }, bpp);
}

void AddThreeSquares(CRAZPToolBarImages& images)
{
    images.SetTransparentColor(kMagenta);
    HBITMAP bmp = MakeThreeSquares(24);
    // An ASSERT in a helper returns from the helper alone. Callers wrap this in
    // ASSERT_NO_FATAL_FAILURE so that they stop too.
    ASSERT_EQ(2, images.AddImage(bmp));
    ::DeleteObject(bmp);
}

TEST(ImagesTransforms, ShiftColorsTurnsHuesAndLeavesTheKeyColour)
{
    CRAZPToolBarImages images;
    ASSERT_NO_FATAL_FAILURE(AddThreeSquares(images));
    ASSERT_NE(32, images.GetBitsPerPixel());
    // Red to green: a third of the hue circle on; blue goes past the end and stays at it (red).
    ASSERT_TRUE(images.ShiftColors(RGB(255, 0, 0), RGB(0, 255, 0)));
    EXPECT_EQ(RGB(0, 255, 0), draw_test::PixelOf(images.GetImageWell(), 6, 6));
    EXPECT_EQ(RGB(255, 0, 0), draw_test::PixelOf(images.GetImageWell(), 16 + 6, 6));
    EXPECT_EQ(RGB(128, 128, 128), draw_test::PixelOf(images.GetImageWell(), 32 + 6, 6));
    EXPECT_EQ(kMagenta, draw_test::PixelOf(images.GetImageWell(), 0, 0));
    EXPECT_EQ(nullptr, images.GetImageWellLight());

    // A 32-bit strip: only pixels with alpha change.
    CRAZPToolBarImages alpha;
    HBITMAP abmp = MakeAlphaStrip();
    ASSERT_EQ(1, alpha.AddImage(abmp, TRUE));
    ::DeleteObject(abmp);
    ASSERT_EQ(32, alpha.GetBitsPerPixel());
    ASSERT_TRUE(alpha.ShiftColors(RGB(255, 0, 0), RGB(0, 255, 0)));
    EXPECT_EQ(RGB(0, 255, 0), draw_test::PixelOf(alpha.GetImageWell(), 6, 6));
    // A pixel with alpha 0 stays 0, as there is no key colour to protect it.
    EXPECT_EQ(RGB(0, 0, 0), draw_test::PixelOf(alpha.GetImageWell(), 0, 0));

    CRAZPToolBarImages empty;
    // An empty strip has nothing to shift and reports failure.
    EXPECT_FALSE(empty.ShiftColors(RGB(255, 0, 0), RGB(0, 255, 0)));
}

TEST(ImagesTransforms, SingleImageAndGreyOnAPaletteScreen)
{
    CRAZPToolBarImages images;
    ASSERT_NO_FATAL_FAILURE(AddThreeSquares(images));
    images.SetSingleImage();
    EXPECT_EQ(1, images.GetCount());
    // The whole strip becomes one image, so its size is the bitmap's: 3 * 16 by 16.
    EXPECT_EQ(CSize(48, 16), images.GetImageSize());

    // On a 256-colour screen grey mode is recorded and the strip kept.
    const int nSaved = g_razpGlobalData.nBitsPerPixel;
    // Pretends the screen has 256 colours. The real depth comes back right after the call, before
    // a check can fail.
    g_razpGlobalData.nBitsPerPixel = 8;
    const BOOL bOk = images.GrayImages(50);
    g_razpGlobalData.nBitsPerPixel = nSaved;
    EXPECT_TRUE(bOk);
    EXPECT_TRUE(images.IsGray());
    // The mode is on but the bitmap is still red, so the second call below has the original
    // colours to work from.
    EXPECT_EQ(RGB(255, 0, 0), draw_test::PixelOf(images.GetImageWell(), 6, 6));
    // Then on a true-colour screen at 50 %: red's grey 127 halved.
    ASSERT_TRUE(images.GrayImages(50));
    // 127 * 0.5 = 63.5, rounded to 64.
    EXPECT_EQ(RGB(64, 64, 64), draw_test::PixelOf(images.GetImageWell(), 6, 6));
    EXPECT_EQ(kMagenta, draw_test::PixelOf(images.GetImageWell(), 0, 0));
}

TEST(ImagesColours, StandardColoursMapToAndFromTheSystemColours)
{
    const struct {
        COLORREF std;
        int nSys;
    } table[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
                 {RGB(128, 128, 128), COLOR_BTNSHADOW},
                 {RGB(192, 192, 192), COLOR_BTNFACE},
                 {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};
    // The functions take a flag for colours with red and blue exchanged, the order in DIB words,
    // so each case is run in both orders.
    auto swap = [](COLORREF c) { return RGB(GetBValue(c), GetGValue(c), GetRValue(c)); };
    for (const auto& t : table) {
        const COLORREF sys = Sys(t.nSys);
        EXPECT_EQ(sys, CRAZPToolBarImages::MapToSysColor(t.std)) << t.nSys;
        EXPECT_EQ(swap(sys), CRAZPToolBarImages::MapToSysColor(swap(t.std), TRUE)) << t.nSys;
        // Back again: the first standard colour whose system colour matches.
        COLORREF expected = sys;
        // System colours can coincide. If face and highlight were both white, white would map back
        // to RGB(192, 192, 192), the earlier entry of the two.
        for (const auto& u : table)
            if (Sys(u.nSys) == sys) {
                expected = u.std;
                break;
            }
        EXPECT_EQ(expected, CRAZPToolBarImages::MapFromSysColor(sys)) << t.nSys;
        EXPECT_EQ(swap(expected), CRAZPToolBarImages::MapFromSysColor(swap(sys), TRUE)) << t.nSys;
    }
    // Colours outside the table pass through unchanged in both directions.
    EXPECT_EQ(RGB(1, 2, 3), CRAZPToolBarImages::MapToSysColor(RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), CRAZPToolBarImages::MapFromSysColor(RGB(1, 2, 3)));
}

TEST(ImagesColours, NearGreysFollowTheBarFace)
{
    const COLORREF face = g_razpGlobalData.clrBarFace;
    // 192 stands for the face itself and gives a factor of 1. With a face channel of 240, 100
    // gives 240 * 163 / 255 = 153, while 250 would give about 295 and is capped at 255.
    auto scaled = [&](int channel, int c) { return std::min(255, (int)(channel * ((c - 192) / 255.0 + 1) + 0.5)); };
    // The second entry has channels exactly 10 apart, the widest spread that still counts as grey.
    const COLORREF greys[] = {RGB(192, 192, 192), RGB(100, 110, 105), RGB(250, 240, 245)};
    for (COLORREF g : greys) {
        const COLORREF expected = RGB(scaled(GetRValue(face), GetRValue(g)), scaled(GetGValue(face), GetGValue(g)),
                                      scaled(GetBValue(face), GetBValue(g)));
        EXPECT_EQ(expected, CRAZPToolBarImages::MapTo3dColorsNear(g)) << std::hex << g;
    }
    EXPECT_EQ(face, CRAZPToolBarImages::MapTo3dColorsNear(RGB(192, 192, 192)));
    // More than 10 apart in any pair: not a grey.
    for (COLORREF c : {RGB(100, 111, 100), RGB(200, 0, 0), RGB(50, 50, 61)})
        EXPECT_EQ(c, CRAZPToolBarImages::MapTo3dColorsNear(c)) << std::hex << c;
}

TEST(ImagesColours, OneColourReplacedAndAlphaPreMultiplied)
{
    HBITMAP bmp = draw_test::MakeBitmap(4, 2, [](int x, int) { return x < 2 ? RGB(10, 20, 30) : RGB(40, 50, 60); });
    HBITMAP hNull = NULL;
    EXPECT_FALSE(CRAZPToolBarImages::MapBmpTo3dColors(hNull, FALSE, RGB(10, 20, 30), RGB(1, 1, 1)));
    // -1 as the new colour is refused, so the bitmap is still unchanged for the call that follows.
    EXPECT_FALSE(CRAZPToolBarImages::MapBmpTo3dColors(bmp, FALSE, RGB(10, 20, 30), (COLORREF)-1));
    ASSERT_TRUE(CRAZPToolBarImages::MapBmpTo3dColors(bmp, FALSE, RGB(10, 20, 30), RGB(200, 100, 0)));
    EXPECT_EQ(RGB(200, 100, 0), draw_test::PixelOf(bmp, 1, 1));
    EXPECT_EQ(RGB(40, 50, 60), draw_test::PixelOf(bmp, 3, 1));
    ::DeleteObject(bmp);

    // Colour bytes times alpha / 255; a 24-bit bitmap is refused.
    CRAZPToolBarImages images;
    HBITMAP plain = draw_test::MakeBitmap(2, 2, [](int, int) { return RGB(200, 100, 50); });
    EXPECT_FALSE(images.PreMultiplyAlpha(plain));
    ::DeleteObject(plain);
    // The same pixels go through with and without the check, which decides whether the bitmap
    // needs multiplying at all.
    for (BOOL bCheck : {FALSE, TRUE}) {
        SCOPED_TRACE(bCheck);
        images.SetPreMultiplyAutoCheck(bCheck);
        uint32_t* p = nullptr;
        HBITMAP dib = MakeDib32(2, 1, &p);
        // Multiplied out: 200 * 128 / 255 = 100 (0x64), 100 gives 50 (0x32) and 50 gives 25
        // (0x19), so the word becomes 0x80643219. Alpha itself is kept.
        p[0] = 0x80C86432u;  // alpha 128, red 200, green 100, blue 50
        p[1] = 0xFF0A0B0Cu;
        ASSERT_TRUE(images.PreMultiplyAlpha(dib));
        ::GdiFlush();
        // With the check, a strip without a half-transparent white pixel stays as it was.
        EXPECT_EQ(bCheck ? 0x80C86432u : 0x80643219u, p[0]);
        EXPECT_EQ(0xFF0A0B0Cu, p[1]);
        if (bCheck) {
            // White at alpha 240 has colour bytes above its alpha, which pre-multiplied data
            // cannot have. This one pixel makes the check convert the whole bitmap, p[0] included;
            // its own bytes become 255 * 240 / 255 = 240.
            p[1] = 0xF0FFFFFFu;
            ASSERT_TRUE(images.PreMultiplyAlpha(dib));
            ::GdiFlush();
            EXPECT_EQ(0x80643219u, p[0]);
            EXPECT_EQ(0xF0F0F0F0u, p[1]);
        }
        ::DeleteObject(dib);
    }
}

TEST_F(ImagesTest, AnImageCopiedToTheClipboardIsDrawnOnTheButtonFace)
{
    images.SetTransparentColor(kMagenta);
    ASSERT_TRUE(images.CopyImageToClipboard(1));
    ASSERT_TRUE(::OpenClipboard(NULL));
    // The handle belongs to the clipboard: it is read before CloseClipboard and not deleted here.
    HBITMAP hbmp = (HBITMAP)::GetClipboardData(CF_BITMAP);
    ASSERT_NE(nullptr, hbmp);
    BITMAP bm = {};
    ASSERT_NE(0, ::GetObject(hbmp, sizeof(bm), &bm));
    EXPECT_EQ(16, bm.bmWidth);
    EXPECT_EQ(15, bm.bmHeight);
    EXPECT_EQ(kSquare[1], draw_test::PixelOf(hbmp, 6, 6));
    // The clipboard bitmap has no key colour, so the transparent pixels are filled with the button
    // face.
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, draw_test::PixelOf(hbmp, 0, 0));
    ::CloseClipboard();
}

TEST_F(ImagesTest, CopiesIconsAndRegions)
{
    CRAZPToolBarImages deep;
    ASSERT_TRUE(images.CopyTo(deep));
    EXPECT_EQ(4, deep.GetCount());
    // A deep copy has a bitmap of its own, whereas the shared view below has the same handle as
    // its owner.
    EXPECT_NE(images.GetImageWell(), deep.GetImageWell());
    EXPECT_EQ(kSquare[3], draw_test::PixelOf(deep.GetImageWell(), 48 + 6, 6));

    {
        CRAZPToolBarImages view;
        ASSERT_TRUE(images.CopyShared(view));
        EXPECT_TRUE(view.IsShared());
        EXPECT_TRUE(view.IsReadOnly());
        EXPECT_EQ(images.GetImageWell(), view.GetImageWell());
        EXPECT_FALSE(view.Load(IDB_TEST_STRIP64));
        EXPECT_EQ(-1, view.AddImage(images.GetImageWell()));
        // Clear on a view does nothing, since the images belong to the strip it was made from.
        view.Clear();
        EXPECT_EQ(4, view.GetCount());
        EXPECT_FALSE(deep.CopyTo(view));
    }
    BITMAP bm;
    // The view has been destroyed by now. GetObject succeeds on a live handle only, so this shows
    // that the owner's bitmap was not deleted with it.
    EXPECT_NE(0, ::GetObject(images.GetImageWell(), sizeof(bm), &bm));

    EXPECT_EQ(nullptr, images.ExtractIcon(4));
    EXPECT_EQ(nullptr, images.ExtractIcon(-1));
    HICON icon = images.ExtractIcon(0);
    EXPECT_NE(nullptr, icon);
    ::DestroyIcon(icon);

    HBITMAP plain = draw_test::MakeBitmap(10, 6, [](int, int) { return RGB(1, 1, 1); });
    HRGN full = CRAZPToolBarImages::CreateRegionFromImage(plain, kMagenta);
    RECT box;
    // With no key pixel the region is one plain rectangle over the whole bitmap, and GetRgnBox
    // reports it as simple.
    EXPECT_EQ(SIMPLEREGION, ::GetRgnBox(full, &box));
    EXPECT_EQ(CRect(0, 0, 10, 6), CRect(box));
    ::DeleteObject(full);
    HRGN holes = CRAZPToolBarImages::CreateRegionFromImage(images.GetImageWell(), kMagenta);
    // Key pixels are left out of the region: (0, 0) is magenta, while (6, 6) is in the red square.
    EXPECT_FALSE(::PtInRegion(holes, 0, 0));
    EXPECT_TRUE(::PtInRegion(holes, 6, 6));
    ::DeleteObject(holes);
    ::DeleteObject(plain);
    EXPECT_EQ(nullptr, CRAZPToolBarImages::CreateRegionFromImage(NULL, 0));
}

// A shared view never deletes the strip it shows: the transforms that
// replace a strip refuse it, and the owner's strip stays whole.
TEST_F(ImagesTest, ASharedViewRefusesTransformsThatReplaceItsStrip)
{
    // Each entry is a change that would succeed on an ordinary strip with these images, so a
    // refusal comes from sharing and not from the arguments.
    const struct
    {
        const char* name;
        std::function<BOOL(CRAZPToolBarImages&)> transform;
    } cases[] = {
        {"GrayImages", [](CRAZPToolBarImages& v) { return v.GrayImages(50); }},
        {"ShiftColors", [](CRAZPToolBarImages& v) { return v.ShiftColors(RGB(255, 0, 0), RGB(0, 0, 255)); }},
        {"MapTo3dColors", [](CRAZPToolBarImages& v) { return v.MapTo3dColors(FALSE, kSquare[0], kSquare[2]); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const HBITMAP hbmpOwned = images.GetImageWell();
        {
            CRAZPToolBarImages view;
            ASSERT_TRUE(images.CopyShared(view));
            EXPECT_FALSE(c.transform(view));
            EXPECT_EQ(hbmpOwned, view.GetImageWell());
        }
        BITMAP bm;
        // The inner block has ended and the view with it, so this checks the owner after both the
        // refused transform and the view's destruction.
        ASSERT_NE(0, ::GetObject(hbmpOwned, sizeof(bm), &bm));
        EXPECT_EQ(hbmpOwned, images.GetImageWell());
        EXPECT_EQ(kSquare[0], draw_test::PixelOf(hbmpOwned, 6, 6));
    }
}

TEST(ImagesFile, LoadFromFileBesideTheExecutable)
{
    char exe[MAX_PATH];
    ::GetModuleFileNameA(NULL, exe, MAX_PATH);
    CString dir = exe;
    // Keeps the final backslash, so the name can be appended directly.
    dir = dir.Left(dir.ReverseFind('\\') + 1);
    const CString name = "razp_draw_test_strip.bmp";
    const CString path = dir + name;

    // Write the test strip resource out as a file.
    HBITMAP bmp = (HBITMAP)::LoadImage(::GetModuleHandle(NULL), MAKEINTRESOURCE(IDB_TEST_STRIP64),
                                       IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(nullptr, bmp);
    DIBSECTION ds;
    // GetObject fills a DIBSECTION just for a bitmap that is a DIB section, which is why the image
    // was loaded with LR_CREATEDIBSECTION.
    ASSERT_EQ((int)sizeof(ds), ::GetObject(bmp, sizeof(ds), &ds));
    // Rows are padded to 4 bytes: 64 pixels of 24 bits are 1536 bits, or 192 bytes, so 15 rows
    // take 2880 bytes.
    const DWORD stride = ((ds.dsBm.bmWidth * ds.dsBmih.biBitCount + 31) / 32) * 4;
    const DWORD imageSize = stride * abs(ds.dsBm.bmHeight);
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    // The pixels follow the two headers at once, as a 24-bit bitmap has no colour table: 14 + 40 =
    // 54.
    fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + imageSize;
    BITMAPINFOHEADER ih = ds.dsBmih;
    ih.biSizeImage = imageSize;
    FILE* f = fopen(path, "wb");
    ASSERT_NE(nullptr, f);
    fwrite(&fh, sizeof(fh), 1, f);
    fwrite(&ih, sizeof(ih), 1, f);
    fwrite(ds.dsBm.bmBits, 1, imageSize, f);
    // The file has to be closed before it is loaded, or part of it could still be in the buffer.
    fclose(f);
    ::DeleteObject(bmp);

    CRAZPToolBarImages images;
    // Given the bare name, the function has to find the file in the executable's folder.
    ASSERT_TRUE(images.LoadFromFile(name));
    EXPECT_EQ(4, images.GetCount());
    EXPECT_FALSE(images.IsReadOnly());
    EXPECT_EQ(kSquare[2], draw_test::PixelOf(images.GetImageWell(), 32 + 6, 6));

    // Only strips loaded from a file take replaced images.
    HBITMAP patch = draw_test::MakeBitmap(16, 15, [](int, int) { return RGB(9, 9, 9); });
    EXPECT_TRUE(images.UpdateImage(1, patch));
    EXPECT_EQ(RGB(9, 9, 9), draw_test::PixelOf(images.GetImageWell(), 16 + 6, 6));
    CRAZPToolBarImages fromResource;
    ASSERT_TRUE(fromResource.Load(IDB_TEST_STRIP64));
    EXPECT_FALSE(fromResource.UpdateImage(1, patch));
    ::DeleteObject(patch);

    EXPECT_FALSE(images.LoadFromFile("razp_no_such_file.bmp"));
    // A failed load from a file leaves the strip empty, unlike a failed Load of a resource, which
    // keeps the old images.
    EXPECT_EQ(0, images.GetCount());
    ::DeleteFileA(path);
}

}  // namespace
