// Colour arithmetic of the draw manager.
#include <gtest/gtest.h>

#include "RAZPDrawManager.h"

namespace ORVISK_TEST_FILE {

// Checks the draw manager's static colour arithmetic against tables of known results: scaling and
// mixing of channels, conversion to hue, saturation and luminance, and the way back. Nothing is
// drawn and the tests share no state, so they can run in any order. The round trips feed the
// output of RGBToHLS into both HLS-to-RGB forms, so a change of hue scale or rounding on one side
// alone shows up there.
struct ScaleChannelCase {
    int channel;
    double factor;
    int expected;
};

TEST(ColorMath, ScaleChannel)
{
    // A zero channel cannot grow by multiplication, so it takes 255 times the factor's excess over
    // 1: 255 x 0.5 = 127.5, rounded to 128. With 3.0 the excess gives 510, clamped to 255.
    const ScaleChannelCase cases[] = {
        {0, 1.5, 128},    // black channel grows from the factor's excess
        {200, 1.5, 255},  // clamped
        {100, 0.5, 50},
        {101, 0.5, 51},   // rounded half up
        {0, 1.0, 0},
        {0, 0.5, 0},
        {255, 1.0, 255},
        {10, 2.0, 20},
        {0, 3.0, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CRAZPDrawManager::ScaleChannel(c.channel, c.factor))
            << c.channel << " x " << c.factor;
}

TEST(ColorMath, ScaleColorAndMix)
{
    // ScaleColor truncates where ScaleChannel rounds: 255 x 67 / 100 = 170.85 gives 170, and 3 x
    // 33 / 100 = 0.99 gives 0.
    struct { COLORREF color; int percent; COLORREF expected; } scale[] = {
        {RGB(200, 100, 50), 150, RGB(255, 150, 75)},
        {RGB(200, 100, 50), 50, RGB(100, 50, 25)},
        {RGB(255, 255, 255), 67, RGB(170, 170, 170)},
        {RGB(3, 3, 3), 33, RGB(0, 0, 0)},
    };
    for (const auto& c : scale)
        EXPECT_EQ(c.expected, CRAZPDrawManager::ScaleColor(c.color, c.percent));

    // The percentage is the weight of the first colour, so 100 returns a and 0 returns b.
    // Fractions are dropped: 25% of 255 is 63.75 and gives 63.
    struct { COLORREF a, b; int percent; COLORREF expected; } mix[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), 25, RGB(63, 63, 63)},
        {RGB(255, 0, 0), RGB(0, 0, 255), 50, RGB(127, 0, 127)},
        {RGB(10, 20, 30), RGB(110, 120, 130), 100, RGB(10, 20, 30)},
        {RGB(10, 20, 30), RGB(110, 120, 130), 0, RGB(110, 120, 130)},
    };
    for (const auto& c : mix)
        EXPECT_EQ(c.expected, CRAZPDrawManager::MixColors(c.a, c.b, c.percent));

    // One factor per channel: red 200 x 1.5 = 300 is clamped, green becomes 75, and blue stays 0
    // because a factor of 1.0 has no excess.
    EXPECT_EQ(RGB(255, 75, 0),
              CRAZPDrawManager::ScaleColorByFactor(RGB(200, 50, 0), 1.5, 1.5, 1.0));
}

TEST(ColorMath, RGBToHLSPrimariesAndGreys)
{
    // Hue is a fraction of the full circle, not degrees. Greys have no hue and must report 0 for
    // both hue and saturation.
    struct { COLORREF rgb; double h, s, l; } cases[] = {
        {RGB(255, 0, 0), 0.0, 1.0, 0.5},
        {RGB(0, 255, 0), 1.0 / 3, 1.0, 0.5},
        {RGB(0, 0, 255), 2.0 / 3, 1.0, 0.5},
        {RGB(255, 0, 255), 5.0 / 6, 1.0, 0.5},
        {RGB(0, 0, 0), 0.0, 0.0, 0.0},
        {RGB(255, 255, 255), 0.0, 0.0, 1.0},
        {RGB(128, 128, 128), 0.0, 0.0, 128 / 255.0},
        {RGB(128, 0, 0), 0.0, 1.0, 64 / 255.0},
    };
    for (const auto& c : cases) {
        // The start values lie outside the valid range, so an output that is never written fails
        // the comparison.
        double h = -1, s = -1, l = -1;
        CRAZPDrawManager::RGBToHLS(c.rgb, h, s, l);
        EXPECT_NEAR(c.h, h, 1e-9) << std::hex << c.rgb;
        EXPECT_NEAR(c.s, s, 1e-9) << std::hex << c.rgb;
        EXPECT_NEAR(c.l, l, 1e-9) << std::hex << c.rgb;
    }
}

TEST(ColorMath, HLSRoundTrips)
{
    EXPECT_EQ(RGB(255, 0, 0), CRAZPDrawManager::HLSToRGB(0, 0.5, 1));
    // Saturation 0 gives a grey of trunc(L x 255).
    EXPECT_EQ(RGB(127, 127, 127), CRAZPDrawManager::HLSToRGB(0.3, 0.5, 0));

    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0),     RGB(0, 0, 255),
                               RGB(0, 0, 0),   RGB(255, 255, 255)};
    for (COLORREF c : colors) {
        double h, s, l;
        CRAZPDrawManager::RGBToHLS(c, h, s, l);
        // The argument order changes here: RGBToHLS yields h, s, l while HLSToRGB takes h, l, s.
        EXPECT_EQ(c, CRAZPDrawManager::HLSToRGB(h, l, s)) << std::hex << c;
        EXPECT_EQ(c, CRAZPDrawManager::HLSToRGBDegrees((float)(h * 360), (float)l, (float)s))
            << std::hex << c;
    }
    // Mixed colours lose at most the truncation of one channel.
    for (COLORREF c : {RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(200, 100, 50)}) {
        double h, s, l;
        CRAZPDrawManager::RGBToHLS(c, h, s, l);
        COLORREF back = CRAZPDrawManager::HLSToRGB(h, l, s);
        EXPECT_LE(abs(GetRValue(back) - GetRValue(c)), 1) << std::hex << c;
        EXPECT_LE(abs(GetGValue(back) - GetGValue(c)), 1) << std::hex << c;
        EXPECT_LE(abs(GetBValue(back) - GetBValue(c)), 1) << std::hex << c;
    }
    // Greys lose at most the truncation of the luminance.
    for (int v : {17, 64, 128, 200, 254}) {
        double h, s, l;
        CRAZPDrawManager::RGBToHLS(RGB(v, v, v), h, s, l);
        COLORREF back = CRAZPDrawManager::HLSToRGB(h, l, s);
        EXPECT_LE(abs(GetRValue(back) - v), 1);
        EXPECT_EQ(GetRValue(back), GetGValue(back));
        EXPECT_EQ(GetRValue(back), GetBValue(back));
    }
}

TEST(ColorMath, HueToRGBSegments)
{
    // m1 = 0, m2 = 1: rising edge, plateau, falling edge, floor.
    EXPECT_NEAR(0.6, CRAZPDrawManager::HueToRGB(0, 1, 0.1), 1e-9);
    EXPECT_NEAR(1.0, CRAZPDrawManager::HueToRGB(0, 1, 0.4), 1e-9);
    EXPECT_NEAR(0.6, CRAZPDrawManager::HueToRGB(0, 1, 0.566666666666667), 1e-6);
    EXPECT_NEAR(0.0, CRAZPDrawManager::HueToRGB(0, 1, 0.8), 1e-9);
    EXPECT_NEAR(0.6, CRAZPDrawManager::HueToRGB(0, 1, 1.1), 1e-9);   // wraps once
    EXPECT_NEAR(0.0, CRAZPDrawManager::HueToRGB(0, 1, -0.2), 1e-9);  // 0.8
    // The degree form returns a channel of 0 to 255: 36 degrees is 0.1 of the circle, on the
    // rising edge at 0.6, and 0.6 x 255 = 153.
    EXPECT_EQ(153, CRAZPDrawManager::HueToRGBDegrees(0, 1, 36));
    EXPECT_EQ(255, CRAZPDrawManager::HueToRGBDegrees(0, 1, 120));
    EXPECT_EQ(0, CRAZPDrawManager::HueToRGBDegrees(0, 1, 300));
}

}  // namespace
