// Dock-bar row geometry as tables of intervals, without windows.
#include <gtest/gtest.h>
#include "RAZPRowGeometry.h"

namespace ORVISK_TEST_FILE {

// The full extent starts equal to the current one, so a bar made here is already at its full
// length. A test that needs a shortened bar edits end or fullEnd afterwards.
RAZPRowBar Bar(int start, int end, int minLength = 10)
{
    RAZPRowBar bar;
    bar.start = bar.fullStart = start;
    bar.end = bar.fullEnd = end;
    bar.minLength = minLength;
    return bar;
}

// Tags are overwritten with the position in the list, so a Bar needs no tag of its own before it
// goes in.
RAZPRowModel Row(int start, int end, std::initializer_list<RAZPRowBar> bars)
{
    RAZPRowModel row;
    row.rowStart = start;
    row.rowEnd = end;
    row.bars = bars;
    for (size_t i = 0; i < row.bars.size(); i++)
        row.bars[i].tag = (int)i;
    return row;
}

// Copies out just the current start and end. A comparison through this helper says nothing about
// full extents, minimum lengths or tags.
std::vector<std::pair<int, int>> Extents(const RAZPRowModel& row)
{
    std::vector<std::pair<int, int>> out;
    for (const RAZPRowBar& bar : row.bars)
        out.emplace_back(bar.start, bar.end);
    return out;
}

using Ext = std::vector<std::pair<int, int>>;

TEST(RowGeometry, ShiftBarsTakesUpTheGapAndStopsAtTheFirstBarThatNeedsNoMove)
{
    // 5 pixels between the first two bars, none between the next two, 10
    // before the last.
    RAZPRowModel row = Row(0, 400, {Bar(0, 50), Bar(55, 100), Bar(100, 150), Bar(160, 200)});
    // The first bar moves the whole 12, to 12..62. The gap of 5 absorbs part of that, so the
    // second bar moves 7, and the third, which touches it, moves 7 as well, to 107..157. The 10
    // pixels before the last bar cover those 7, so it stays at 160.
    RAZPRowShiftBars(row, 0, 12, true);
    EXPECT_EQ(Extents(row), (Ext{{12, 62}, {62, 107}, {107, 157}, {160, 200}}));
}

TEST(RowGeometry, ShiftBarsBackwardTakesUpGapsToo)
{
    RAZPRowModel row = Row(0, 400, {Bar(0, 40), Bar(50, 100), Bar(100, 150)});
    // Index -1 starts from the last bar, which moves the full 15. The second bar must end at 85
    // and also moves 15; the gap of 10 then leaves 5 for the first bar. It ends up at -5, before
    // the row start of 0, so the shift itself does not hold bars inside the row.
    RAZPRowShiftBars(row, -1, -15, false);
    EXPECT_EQ(Extents(row), (Ext{{-5, 35}, {35, 85}, {85, 135}}));
}

TEST(RowGeometry, AppendedBarStandsTheSpacingAfterTheLastBar)
{
    struct Case
    {
        int clientStart, lastEnd, expected;
    };
    // The spacing of 14 is added in the first case alone: 100 + 14 = 114. A last end of 0 gives
    // the client start, 0 or 20, and a last end of -5 is returned as it is rather than raised to
    // the client start.
    const Case cases[] = {{0, 100, 114}, {0, 0, 0}, {20, 0, 20}, {0, -5, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(RAZPRowAppendPosition(c.clientStart, c.lastEnd, 14), c.expected)
            << c.clientStart << " " << c.lastEnd;
}

TEST(RowGeometry, DragStepIsLimitedToTheRoomInItsDirection)
{
    // 8 pixels of room before the second bar (which itself ends at the row end).
    RAZPRowModel row = Row(0, 200, {Bar(0, 100), Bar(108, 200)});
    int nRoom = 0;
    EXPECT_TRUE(RAZPRowGetRoom(row, 0, true, nRoom));
    EXPECT_EQ(nRoom, 8);
    // The step asks for 20 but gets the 8 that RAZPRowGetRoom reported. The second bar cannot be
    // pushed because it already ends at 200, the row end. The moved bar keeps its length of 100.
    RAZPRowMoveBarBy(row, 0, 20, true);
    EXPECT_EQ(Extents(row), (Ext{{8, 108}, {108, 200}}));
}

TEST(RowGeometry, DragStepWithoutRoomMovesNothing)
{
    // The two bars fill the row from 0 to 200, so the first is blocked on the right by its full
    // neighbour and on the left by the row start.
    RAZPRowModel row = Row(0, 200, {Bar(0, 100), Bar(100, 200)});
    RAZPRowMoveBarBy(row, 0, 20, true);
    EXPECT_EQ(Extents(row), (Ext{{0, 100}, {100, 200}}));
    RAZPRowMoveBarBy(row, 0, -20, true);
    EXPECT_EQ(Extents(row), (Ext{{0, 100}, {100, 200}}));
}

TEST(RowGeometry, DragStepPushesTheBarInTheWay)
{
    RAZPRowModel row = Row(0, 300, {Bar(0, 100), Bar(110, 200)});
    // Of the 30 pixels, 10 close the gap and the other 20 push the second bar from 110 to 130.
    // That works because the row has 100 free pixels after 200; both bars keep their lengths.
    RAZPRowMoveBarBy(row, 0, 30, true);
    EXPECT_EQ(Extents(row), (Ext{{30, 130}, {130, 220}}));
}

TEST(RowGeometry, ShrinkingClosesTheGapsThenShrinksTheLastBarAndGrowingBackRestoresIt)
{
    // A row 300 long with 10 free pixels, all of them between the bars.
    RAZPRowModel row = Row(0, 300, {Bar(0, 100), Bar(110, 300, 20)});
    // The amount, 30, is passed without a sign, and the flag before it tells growth (true) from
    // shrinking (false). Closing the gap yields 10 pixels, and the last bar gives the other 20,
    // going from 190 long to 170.
    RAZPRowArrangeBars(row, 0, 270, RAZP_ROW_WIDTH_CHANGES, false, 30, false, true);
    EXPECT_EQ(Extents(row), (Ext{{0, 100}, {100, 270}}));
    EXPECT_EQ(row.rowEnd, 270);

    // The same row object is used again, because the way back depends on the full extents kept in
    // its bars. The last bar regains its length of 190 and the gap of 10 reopens at 100..110.
    RAZPRowArrangeBars(row, 0, 300, RAZP_ROW_WIDTH_CHANGES, true, 30, false, true);
    EXPECT_EQ(Extents(row), (Ext{{0, 100}, {110, 300}}));
}

TEST(RowGeometry, ShrinkingBelowTheLastBarsMinimumShrinksTheEarlierBars)
{
    // No free length; the last bar can give 20 pixels, the first the rest.
    RAZPRowModel row = Row(0, 300, {Bar(0, 150, 50), Bar(150, 300, 130)});
    // The last bar is 150 long with a minimum of 130, so it gives 20 of the 50. The first gives
    // the remaining 30 and becomes 120 long, and the last bar moves up to start at 120.
    RAZPRowArrangeBars(row, 0, 250, RAZP_ROW_WIDTH_CHANGES, false, 50, false, true);
    EXPECT_EQ(Extents(row), (Ext{{0, 120}, {120, 250}}));

    // Growing back lets the first bar grow first.
    RAZPRowArrangeBars(row, 0, 280, RAZP_ROW_WIDTH_CHANGES, true, 30, false, true);
    // All 30 pixels go to the first bar, which is back at its full 150. The last bar is pushed to
    // 150 but stays 130 long, still 20 short of its full length.
    EXPECT_EQ(Extents(row), (Ext{{0, 150}, {150, 280}}));
}

TEST(RowGeometry, ExclusiveRowGivesItsBarTheNewLength)
{
    RAZPRowModel row = Row(0, 300, {Bar(0, 300)});
    // The bar's full length is 300, yet it reaches 420: with the exclusive flag, the first of the
    // last two arguments, the full length does not cap growth.
    RAZPRowArrangeBars(row, 0, 420, RAZP_ROW_WIDTH_CHANGES, true, 120, true, true);
    EXPECT_EQ(Extents(row), (Ext{{0, 420}}));
}

TEST(RowGeometry, ResolveLayoutPullsAnOverhangingBarBackAndShrinksWhenFull)
{
    RAZPRowModel row = Row(0, 200, {Bar(0, 80), Bar(150, 230)});
    // The second bar overhangs the row end by 30, so it moves back 30 and keeps its length of 80.
    // The free space before it is large enough that nothing has to shrink.
    RAZPRowResolveLayout(row, 1);
    EXPECT_EQ(Extents(row), (Ext{{0, 80}, {120, 200}}));

    RAZPRowModel full = Row(0, 150, {Bar(0, 80, 20), Bar(80, 160, 20)});
    // Two bars of 80 need 160 in a row of 150 and there is no gap to use, so the last bar loses
    // the missing 10.
    RAZPRowResolveLayout(full, -1);
    EXPECT_EQ(Extents(full), (Ext{{0, 80}, {80, 150}}));
}

TEST(RowGeometry, StretchIsLimitedByFullLengthAndMinimum)
{
    RAZPRowBar bar = Bar(0, 100, 40);
    bar.fullEnd = 120;  // 20 pixels short of its full length
    // The return value is the change really applied, with its sign, so a caller can carry on with
    // the rest: 30 asked, 20 done, 10 left over.
    EXPECT_EQ(RAZPRowStretchBar(bar, 30), 20);
    EXPECT_EQ(bar.end, 120);
    EXPECT_EQ(RAZPRowStretchBar(bar, 5), 0);
    bar.end = 70;  // 30 pixels above its minimum
    EXPECT_EQ(RAZPRowStretchBar(bar, -50), -30);
    EXPECT_EQ(bar.end, 40);
}

TEST(RowGeometry, RowSizeFromItsBars)
{
    const std::vector<CSize> sizes = {CSize(100, 24), CSize(60, 30)};
    // Along the row the lengths add up (100 + 60) and across it the thickest bar counts (30). In
    // the vertical case below, the widest bar gives 100 and the heights add up to 54.
    EXPECT_EQ(RAZPRowCalcFixedSize(sizes, true, true, 0), CSize(160, 30));
    EXPECT_EQ(RAZPRowCalcFixedSize(sizes, true, false, 0), CSize(100, 54));
    // The last argument is added to the thickness, 30 + 3, but not to the length. An empty row
    // gets none of it and stays at zero size.
    EXPECT_EQ(RAZPRowCalcFixedSize(sizes, true, true, 3), CSize(160, 33));
    EXPECT_EQ(RAZPRowCalcFixedSize({}, true, true, 3), CSize(0, 0));
    // With the second argument false the bars' sizes do not matter: the row asks for 0x7FFF along
    // its direction and 0 across it.
    EXPECT_EQ(RAZPRowCalcFixedSize(sizes, false, true, 0), CSize(0x7FFF, 0));
    EXPECT_EQ(RAZPRowCalcFixedSize(sizes, false, false, 0), CSize(0, 0x7FFF));
}

TEST(RowGeometry, DragAcrossTheRowLeavesItAfterTwoThirdsOfTheThickness)
{
    const RECT rectRow = {0, 100, 400, 130};
    struct Case
    {
        int dy;
        BOOL leaves;
    };
    // Two thirds of the thickness of 30 is 20. An offset of exactly 20 stays in the row and 21
    // leaves it, in either direction.
    const Case cases[] = {{-20, FALSE}, {-21, TRUE}, {20, FALSE}, {21, TRUE}, {0, FALSE}};
    for (const Case& c : cases)
    {
        const RECT rectFull = {50, 100 + c.dy, 150, 130 + c.dy};
        int d = 0, t = 0;
        EXPECT_EQ(RAZPDragLeavesRow(rectRow, rectFull, TRUE, d, t), c.leaves) << c.dy;
        // The reported distance runs from the bar to the row, so its sign is opposite to the bar's
        // movement.
        EXPECT_EQ(d, -c.dy);
        EXPECT_EQ(t, 30);
    }
}

TEST(RowGeometry, DockedBarLeavesItsDockBarOnlyWhenItSticksOutMoreThanTwiceTheSensitivity)
{
    const RECT rectDockBar = {0, 0, 300, 30};
    const POINT ptOutside = {320, 60}, ptInside = {290, 10};
    // With a sensitivity of 5 the limit is 10 pixels. These rectangles pass the right edge at 300
    // by 10 and by 11, so they lie on either side of it.
    const RECT rect10 = {210, 0, 310, 30}, rect11 = {211, 0, 311, 30};
    EXPECT_FALSE(RAZPLeavesDockBar(rect10, rectDockBar, ptOutside, 5, TRUE));
    EXPECT_FALSE(RAZPLeavesDockBar(rect10, rectDockBar, ptInside, 5, TRUE));
    EXPECT_TRUE(RAZPLeavesDockBar(rect11, rectDockBar, ptOutside, 5, TRUE));
    // Sticking out far enough is not sufficient while the cursor is still over the dock bar.
    EXPECT_FALSE(RAZPLeavesDockBar(rect11, rectDockBar, ptInside, 5, TRUE));
    const RECT rectAway = {0, 50, 100, 80};
    // A rectangle that no longer touches the dock bar has left it, even with the cursor inside.
    EXPECT_TRUE(RAZPLeavesDockBar(rectAway, rectDockBar, ptInside, 5, TRUE));
}

TEST(RowGeometry, FloatingBarIsNearADockBarByTheShareOfItsRectangle)
{
    const RECT rectDockBar = {0, 0, 400, 20};
    const RECT rectBar = {100, 30, 200, 60};  // 30 high, below the dock bar
    // Inside the dock bar, and on its bottom edge line.
    EXPECT_TRUE(RAZPNearDockBar(rectDockBar, rectBar, CPoint(150, 10), 15));
    EXPECT_TRUE(RAZPNearDockBar(rectDockBar, rectBar, CPoint(150, 20), 15));
    // Below: threshold 15 * (y - 30) / 30 against the distance y - 20.
    EXPECT_FALSE(RAZPNearDockBar(rectDockBar, rectBar, CPoint(150, 40), 15));  // 5 < 20
    // The threshold is measured from the bar's own top, now 10. At y = 30 it is 15 * 20 / 30 = 10
    // against a distance of 10, and equality counts as near. At y = 32 it is 11 against 12.
    const RECT rectHigh = {100, 10, 200, 40};
    EXPECT_TRUE(RAZPNearDockBar(rectDockBar, rectHigh, CPoint(150, 30), 15));  // 10 >= 10
    EXPECT_FALSE(RAZPNearDockBar(rectDockBar, rectHigh, CPoint(150, 32), 15));  // 11 < 12
}

TEST(RowGeometry, BarsArePlacedAgainstTheirSideAndResizableOnesCutToTheArea)
{
    const RECT R = {10, 20, 510, 320};  // 300 high
    const RECT rectTall = {0, 0, 80, 400};
    const RECT rectWide = {0, 0, 600, 40};
    // The bar takes the area's whole extent along its side and keeps its own thickness: 20 + 40 =
    // 60 at the top, 320 - 40 = 280 at the bottom.
    EXPECT_EQ(RAZPPlaceAgainstSide(R, rectWide, CBRS_ALIGN_TOP, FALSE), CRect(10, 20, 510, 60));
    EXPECT_EQ(RAZPPlaceAgainstSide(R, rectWide, CBRS_ALIGN_BOTTOM, FALSE), CRect(10, 280, 510, 320));
    EXPECT_EQ(RAZPPlaceAgainstSide(R, rectTall, CBRS_ALIGN_LEFT, FALSE), CRect(10, 20, 90, 320));
    EXPECT_EQ(RAZPPlaceAgainstSide(R, rectTall, CBRS_ALIGN_RIGHT, FALSE), CRect(430, 20, 510, 320));
    const RECT rectHigh = {0, 0, 100, 400};
    // The last argument marks the bar as resizable. Its thickness of 400 is then cut to the area's
    // 300; without the flag it keeps 400 and runs past the area to 420.
    EXPECT_EQ(RAZPPlaceAgainstSide(R, rectHigh, CBRS_ALIGN_TOP, TRUE), CRect(10, 20, 510, 320));
    EXPECT_EQ(RAZPPlaceAgainstSide(R, rectHigh, CBRS_ALIGN_TOP, FALSE), CRect(10, 20, 510, 420));
    EXPECT_EQ(RAZPPlaceAgainstSide(R, rectHigh, CBRS_ALIGN_BOTTOM, TRUE), CRect(10, 20, 510, 320));
}

}  // namespace
