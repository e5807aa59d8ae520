// The container tree's arithmetic as tables: splitting a node by its shares,
// the shares it stores, a bar placed beside another, slider ranges and the
// drag outline.
#include <gtest/gtest.h>
#include <afxext.h>
#include "RAZPContainerGeometry.h"

namespace ORVISK_TEST_FILE {

RAZPSplitInput Split(int nPresent, int nLeft, int nRight, int nNew, int nLeftShare = -1, int nRightShare = -1,
                     BOOL bHorz = TRUE)
{
    RAZPSplitInput in;
    in.nPresent = nPresent;
    in.nLeft = nLeft;
    in.nRight = nRight;
    in.bBothNonEmpty = nLeft > 0 && nRight > 0;
    in.bLeftFills = nPresent > 0 && nLeft >= nPresent;
    in.bRightFills = nPresent > 0 && nRight >= nPresent;
    in.nLeftShare = nLeftShare;
    in.nRightShare = nRightShare;
    in.bHorizontal = bHorz;
    in.nNew = nNew;
    return in;
}

struct SplitCase
{
    const char* what;
    RAZPSplitInput in;
    int nLeft;
    int nShare;
};

TEST(ContainerSplit, SidesGrowAndShrinkByTheirProportions)
{
    const SplitCase cases[] = {
        // A node 100 high whose top side is 30 grows by 100: the top takes
        // the bottom's 70 %, and 30 is stored.
        {"grow", Split(100, 30, 66, 200), 100, 30},
        // Shrinking back by 100 takes half from the top side, now 50 %.
        {"shrink", Split(200, 100, 96, 100), 50, 50},
        // Unchanged extent: the proportion is recorded as it is.
        {"same", Split(200, 60, 136, 200), 60, 30},
        // A side added at full size is cut back to the other side's
        // complement share, 50 % when the other has none.
        {"left added, right none", Split(200, 200, 96, 200, -1, -1), 100, 50},
        {"left added, right 30", Split(200, 200, 96, 200, -1, 30), 140, 70},
        {"left added, right 100 reads 50", Split(200, 200, 96, 200, -1, 100), 100, 50},
        {"right added, left 25", Split(200, 50, 200, 200, 25, -1), 50, 25},
        {"right added, left 0 reads 50", Split(200, 50, 200, 200, 0, -1), 100, 50},
        // Overlapping sides neither of which fills the node: 50 in a
        // horizontal node, the measured proportion in a vertical one.
        {"overlap horizontal", Split(200, 120, 120, 200), 120, 50},
        {"overlap vertical", Split(200, 120, 120, 200, -1, -1, FALSE), 120, 60},
    };
    for (const SplitCase& c : cases)
    {
        const RAZPSplitResult res = RAZPSplitContainer(c.in);
        EXPECT_EQ(res.nLeft, c.nLeft) << c.what;
        EXPECT_EQ(res.nLeftShare, c.nShare) << c.what;
    }
}

// A side coming back after it was hidden (it overlaps the side that filled
// the node meanwhile) takes the division the node had when it was hidden,
// to the pixel at the same extent and scaled at another; sides that do not
// overlap keep the proportional rule.
TEST(ContainerSplit, ASideComingBackTakesTheRememberedDivision)
{
    auto Remembered = [](RAZPSplitInput in, int nWantedLeft, int nWantedExtent) {
        in.nWantedLeft = nWantedLeft;
        in.nWantedExtent = nWantedExtent;
        return in;
    };
    const SplitCase cases[] = {
        // 555 of 800 remembered; the shares (69 / 31, or 50 after a show)
        // would give 552 or 400.
        {"top back over the filling bottom", Remembered(Split(800, 555, 800, 800, 50, 31), 555, 800), 555, 69},
        {"bottom back under the filling top", Remembered(Split(800, 800, 241, 800, 69, 50), 555, 800), 555, 69},
        {"both back, top first", Remembered(Split(800, 800, 241, 800, 100, 31), 555, 800), 555, 69},
        {"vertical", Remembered(Split(300, 300, 180, 300, -1, -1, FALSE), 117, 300), 117, 39},
        // The node grew while a side was hidden: the division scales.
        {"scaled", Remembered(Split(1000, 1000, 241, 1000, 69, 50), 555, 800), 693, 69},
        // Then laid out in another extent: the proportional rule on top.
        {"scaled and grown", Remembered(Split(800, 555, 800, 900, 50, 31), 555, 800), 585, 69},
        // Sides that do not overlap: the remembered division is not used.
        {"no overlap", Remembered(Split(200, 60, 136, 200), 150, 200), 60, 30},
    };
    for (const SplitCase& c : cases)
    {
        const RAZPSplitResult res = RAZPSplitContainer(c.in);
        EXPECT_EQ(res.nLeft, c.nLeft) << c.what;
        EXPECT_EQ(res.nLeftShare, c.nShare) << c.what;
    }
}

TEST(ContainerSplit, ANodeWithoutExtentKeepsItsShares)
{
    // A collapsed frame or a hidden group: nothing to take a proportion from.
    RAZPSplitResult res = RAZPSplitContainer(Split(0, 0, 0, 300, 30, 70));
    EXPECT_EQ(res.nLeftShare, -1);
    EXPECT_EQ(res.nLeft, 90);
    res = RAZPSplitContainer(Split(0, 0, 0, 300, -1, -1));
    EXPECT_EQ(res.nLeftShare, -1);
    EXPECT_EQ(res.nLeft, 150);
    res = RAZPSplitContainer(Split(0, 0, 0, 0, 40, 60));
    EXPECT_EQ(res.nLeftShare, -1);
    EXPECT_EQ(res.nLeft, 0);
}

TEST(ContainerSplit, StoredSharesFollowTheMeasuredExtents)
{
    struct Case
    {
        const char* what;
        RAZPSplitInput in;
        int nShare;
    } cases[] = {
        {"measured", Split(200, 60, 136, 200), 30},
        {"left fills, right 30", Split(200, 200, 96, 200, -1, 30), 70},
        // Here the stored values count as they are: 100 is not read as 50.
        {"left fills, right 100", Split(200, 200, 96, 200, -1, 100), 0},
        {"left fills, right none", Split(200, 200, 96, 200, -1, -1), 50},
        {"right fills, left 20", Split(200, 50, 200, 200, 20, -1), 20},
        {"overlap horizontal", Split(200, 120, 120, 200), 50},
        {"overlap vertical", Split(200, 120, 120, 200, -1, -1, FALSE), 60},
        {"no extent", Split(0, 0, 0, 0, 30, 70), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RAZPStoreLeftShare(c.in), c.nShare) << c.what;
}

TEST(ContainerPlacement, ABarBesideATargetTakesAtMostHalfAndTheSliderFollows)
{
    struct Case
    {
        const char* what;
        CRect rectTarget, rectBar;
        DWORD dwAlignment;
        BOOL bRTL;
        CRect rectNewTarget, rectNewBar, rectSlider;
        DWORD dwStyle;
        BOOL bBarIsLeft;
    } cases[] = {
        // 300 wide target on the right: 150 for the bar, 4 slider, 146 left.
        {"right", CRect(0, 0, 300, 400), CRect(0, 0, 200, 90), CBRS_ALIGN_RIGHT, FALSE, CRect(0, 0, 146, 400),
         CRect(150, 0, 300, 400), CRect(146, 0, 150, 400), 2, FALSE},
        {"right narrow bar", CRect(0, 0, 300, 400), CRect(0, 0, 100, 90), CBRS_ALIGN_RIGHT, FALSE,
         CRect(0, 0, 196, 400), CRect(200, 0, 300, 400), CRect(196, 0, 200, 400), 2, FALSE},
        {"left", CRect(10, 0, 310, 400), CRect(0, 0, 200, 90), CBRS_ALIGN_LEFT, FALSE, CRect(164, 0, 310, 400),
         CRect(10, 0, 160, 400), CRect(160, 0, 164, 400), 2, TRUE},
        // Right to left: asked for the left, the bar lands on the right.
        {"left under RTL", CRect(0, 0, 300, 400), CRect(0, 0, 200, 90), CBRS_ALIGN_LEFT, TRUE,
         CRect(0, 0, 146, 400), CRect(150, 0, 300, 400), CRect(146, 0, 150, 400), 2, FALSE},
        {"top", CRect(0, 0, 300, 400), CRect(0, 0, 50, 90), CBRS_ALIGN_TOP, FALSE, CRect(0, 94, 300, 400),
         CRect(0, 0, 300, 90), CRect(0, 90, 300, 94), 1, TRUE},
        {"bottom under RTL", CRect(0, 0, 300, 400), CRect(0, 0, 50, 300), CBRS_ALIGN_BOTTOM, TRUE,
         CRect(0, 0, 300, 196), CRect(0, 200, 300, 400), CRect(0, 196, 300, 200), 1, FALSE},
    };
    for (const Case& c : cases)
    {
        RAZPInsertPlacement place;
        ASSERT_TRUE(RAZPPlaceBeside(c.rectTarget, c.rectBar, c.dwAlignment, c.bRTL, 4, place)) << c.what;
        EXPECT_EQ(place.rectTarget, c.rectNewTarget) << c.what;
        EXPECT_EQ(place.rectBar, c.rectNewBar) << c.what;
        EXPECT_EQ(place.rectSlider, c.rectSlider) << c.what;
        EXPECT_EQ(place.dwSliderStyle, c.dwStyle) << c.what;
        EXPECT_EQ(place.bBarIsLeft, c.bBarIsLeft) << c.what;
    }
    RAZPInsertPlacement place;
    EXPECT_FALSE(RAZPPlaceBeside(CRect(0, 0, 10, 10), CRect(0, 0, 5, 5), CBRS_ALIGN_ANY, FALSE, 4, place));
    EXPECT_FALSE(RAZPPlaceBeside(CRect(0, 0, 10, 10), CRect(0, 0, 5, 5), 0, FALSE, 4, place));
}

TEST(SliderRange, InnerSlidersKeepEachSideAtItsMinimum)
{
    int nMin = 0, nMax = 0;
    // A horizontal slider at 200..204 in a node 100..400 high, sides at
    // least 40 and 60 high.
    RAZPInnerSliderRange(CRect(0, 100, 300, 400), CRect(0, 200, 300, 204), CSize(10, 40), CSize(10, 60), TRUE,
                         nMin, nMax);
    EXPECT_EQ(nMin, 100 + 40 - 200 + 1);
    EXPECT_EQ(nMax, 400 - 60 - 204 - 1);
    RAZPInnerSliderRange(CRect(50, 0, 450, 300), CRect(250, 0, 254, 300), CSize(80, 10), CSize(30, 10), FALSE, nMin,
                         nMax);
    EXPECT_EQ(nMin, 50 + 80 - 250);
    EXPECT_EQ(nMax, 450 - 30 - 254 - 1);
}

TEST(SliderRange, DefaultSlidersStopAtTheTreeMinimumAndBeforeTheView)
{
    struct Case
    {
        DWORD dwAlignment;
        CRect rectTree, rectSlider;
        int nMin, nMax;
    } cases[] = {
        // Tree 0..200 (minimum 50), view 204..600 less 4 on each side.
        {CBRS_ALIGN_LEFT, CRect(0, 0, 200, 400), CRect(200, 0, 204, 400), 50 - 200 + 1, 596 - 204 - 1},
        {CBRS_ALIGN_RIGHT, CRect(404, 0, 600, 400), CRect(400, 0, 404, 400), 4 - 400 + 1, 550 - 404 - 1},
        {CBRS_ALIGN_TOP, CRect(0, 0, 600, 100), CRect(0, 100, 600, 104), 30 - 100 + 1, 396 - 104 - 1},
        {CBRS_ALIGN_BOTTOM, CRect(0, 304, 600, 400), CRect(0, 300, 600, 304), 4 - 300 + 1, 370 - 304 - 1},
    };
    for (const Case& c : cases)
    {
        int nMin = 0, nMax = 0;
        const CRect rectView = c.dwAlignment == CBRS_ALIGN_LEFT    ? CRect(204, 0, 600, 400)
                               : c.dwAlignment == CBRS_ALIGN_RIGHT ? CRect(0, 0, 400, 400)
                               : c.dwAlignment == CBRS_ALIGN_TOP   ? CRect(0, 104, 600, 400)
                                                                    : CRect(0, 0, 600, 300);
        RAZPDefaultSliderRange(c.rectTree, CSize(50, 30), rectView, 4, c.rectSlider, c.dwAlignment, nMin, nMax);
        EXPECT_EQ(nMin, c.nMin) << c.dwAlignment;
        EXPECT_EQ(nMax, c.nMax) << c.dwAlignment;
    }
}

TEST(SliderOutline, TheOutlineFollowsTheCursorInsideTheLimit)
{
    const CRect rectWnd(200, 10, 204, 300);
    const CRect rectLimit(150, 10, 260, 300);
    EXPECT_EQ(RAZPSliderOutline(CPoint(230, 50), rectWnd, rectLimit, 4, TRUE), CRect(228, 10, 232, 300));
    EXPECT_EQ(RAZPSliderOutline(CPoint(100, 50), rectWnd, rectLimit, 4, TRUE), CRect(150, 10, 154, 300));
    EXPECT_EQ(RAZPSliderOutline(CPoint(400, 50), rectWnd, rectLimit, 4, TRUE), CRect(256, 10, 260, 300));
    const CRect rectH(0, 100, 300, 104), rectLimitH(0, 80, 300, 140);
    EXPECT_EQ(RAZPSliderOutline(CPoint(5, 0), rectH, rectLimitH, 4, FALSE), CRect(0, 80, 300, 84));
    EXPECT_EQ(RAZPSliderOutline(CPoint(5, 120), rectH, rectLimitH, 4, FALSE), CRect(0, 118, 300, 122));
}

TEST(RecentSide, ARememberedShareSetsTheExtentOnItsSide)
{
    EXPECT_EQ(RAZPRecentSideExtent(400, 30, TRUE, 4), 120);
    EXPECT_EQ(RAZPRecentSideExtent(400, 30, FALSE, 4), 400 - 280 - 4);
    EXPECT_EQ(RAZPRecentSideExtent(400, 100, TRUE, 4), 200);
    EXPECT_EQ(RAZPRecentSideExtent(400, 0, FALSE, 4), 400 - 200 - 4);
}

}  // namespace
