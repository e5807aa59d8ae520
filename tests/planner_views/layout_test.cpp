// Geometry of the four views: day columns, week and month cells, scroll
// ranges, caption pictures and date ranges.
#include <gtest/gtest.h>
#include "gdi_probe.h"
#include "planner_host.h"
#include "RAZPGlobalData.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

// Fixture for the view geometry tests: each test puts the control into a known type, date and
// size, then reads back rectangles, scroll figures, dates or selections. SizeView turns a wanted
// view rectangle into a window size, so expected pixels can be written as plain numbers. The first
// day of the week is set through the control's class, not one instance, so tests that change it
// rely on SetUp to put Monday back for the next one.
class LayoutTest : public PlannerFixture
{
protected:
    void SetUp() override
    {
        // Set before the base set-up runs, so that whatever it lays out already starts its weeks
        // on Monday.
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);  // Monday
        PlannerFixture::SetUp();
    }
    // Resizes the control so that its view rectangle (right of the time bar
    // and left of the scroll bar, below the headers) is cx by cy.
    void SizeView(int cx, int cy, int nLeft, int nTop)
    {
        // Adds back what surrounds the view: nLeft is the time bar's width for the day view and 0
        // for week and month, nTop the header height where there is one. SWP_NOMOVE makes the two
        // zero coordinates ignored.
        planner.SetWindowPos(NULL, 0, 0, cx + nLeft + ::GetSystemMetrics(SM_CXHSCROLL), cy + nTop,
                             SWP_NOZORDER | SWP_NOMOVE);
        // Lets pending messages be handled before a test reads the new rectangles.
        PumpMessages(20);
    }
};

// 100 pixels over three days give 100 / 3 = 33 each, and the last column takes the odd pixel: 33 +
// 33 + 34 = 100.
TEST_F(LayoutTest, ThreeDaysInOneHundredPixelsGiveColumnsOf33And34)
{
    CRAZPPlannerView* pView = planner.GetView(0);
    // The end is inclusive to the second, so 6 May to 8 May 23:59:59 counts as three days.
    pView->SetDateInterval(CDateTime(2024, 5, 6), CDateTime(2024, 5, 8, 23, 59, 59));
    int nTimeBar = DayView()->GetTimeBarRect().Width();
    SizeView(100, 400, nTimeBar, 0);
    // A fatal check, because the lines below index the array up to element 2.
    ASSERT_EQ(pView->GetDayRects().GetSize(), 3);
    int x0 = pView->GetDayRects()[0].left;
    EXPECT_EQ(x0, DayView()->GetTimeBarRect().right);
    EXPECT_EQ(pView->GetDayRects()[0].Width(), 33);
    EXPECT_EQ(pView->GetDayRects()[1].left, x0 + 33);
    EXPECT_EQ(pView->GetDayRects()[1].Width(), 33);
    EXPECT_EQ(pView->GetDayRects()[2].Width(), 34);
    EXPECT_EQ(pView->GetViewDuration(), 3);
}

// A reversed interval is dropped whole: neither of its ends is taken over, and the three days set
// before it remain.
TEST_F(LayoutTest, DayIntervalEndingBeforeItsStartIsRefused)
{
    CRAZPPlannerView* pView = planner.GetView(0);
    pView->SetDateInterval(CDateTime(2024, 5, 6), CDateTime(2024, 5, 8, 23, 59, 59));
    pView->SetDateInterval(CDateTime(2024, 5, 9), CDateTime(2024, 5, 8));
    EXPECT_EQ(pView->GetDateStart(), CDateTime(2024, 5, 6));
    EXPECT_EQ(pView->GetViewDuration(), 3);
}

TEST_F(LayoutTest, DayViewRowsFillATallControlWithoutScrolling)
{
    // 2000 pixels are meant to be more than 24 hourly rows need, so the grid stops at 24 rows
    // instead of stretching them.
    SizeView(400, 2000, DayView()->GetTimeBarRect().Width(), 0);
    CRAZPPlannerViewDay* pDay = DayView();
    int nRow = pDay->GetRowHeight();
    CRect grid = pDay->GetDayRects()[0];
    EXPECT_EQ(grid.Height(), 24 * nRow);  // the all-day area takes the rest
    // The maximum is the index of the last row, not the number of rows: 24 hours are rows 0 to 23.
    EXPECT_EQ(pDay->GetScrollMaximum(), 23);
    // A page at least as large as the row count means that everything fits, which is why the
    // position must be 0.
    EXPECT_GE(pDay->GetScrollPage(), 24);
    EXPECT_EQ(pDay->GetScrollPosition(), 0);
}

// Half-hour slots give 48 rows, so the last index is 47. The view's own figures and those held by
// the scroll bar control must agree.
TEST_F(LayoutTest, DayViewScrollRangeFollowsTheTimeScale)
{
    planner.SetTimeScale(1);  // 30 minutes
    SizeView(400, 300, DayView()->GetTimeBarRect().Width(), 0);
    CRAZPPlannerViewDay* pDay = DayView();
    EXPECT_EQ(pDay->GetScrollMaximum(), 47);
    // Integer division: a row only partly visible at the bottom does not count towards the page.
    EXPECT_EQ(pDay->GetScrollPage(), pDay->GetDayRects()[0].Height() / pDay->GetRowHeight());
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    planner.GetScrollBarCtrl(SB_VERT)->GetScrollInfo(&si);
    EXPECT_EQ(si.nMax, 47);
    EXPECT_EQ((int)si.nPage, pDay->GetScrollPage());
}

// Two columns, 0 to 400 and 401 to 800, are parted by one pixel. Monday to Wednesday fill the left
// one; Thursday and Friday stand on the right above a cell split between Saturday and Sunday. That
// last cell, 402 to 600, is divided into 402 to 501 and 502 to 600.
TEST_F(LayoutTest, WeekViewAt800By600)
{
    planner.SetType(2);
    SizeView(800, 600, 0, 0);
    CRAZPPlannerView* pView = planner.GetView(2);
    ASSERT_EQ(pView->GetDayRects().GetSize(), 7);
    const CRect expected[7] = {CRect(0, 0, 400, 200),     CRect(0, 201, 400, 401),   CRect(0, 402, 400, 600),
                               CRect(401, 0, 800, 200),   CRect(401, 201, 800, 401), CRect(401, 402, 800, 501),
                               CRect(401, 502, 800, 600)};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(pView->GetDayRects()[i], expected[i]) << "day " << i;
    // The range does not count rows here: the thumb rests at 25, the middle of 0 to 50, which
    // leaves room to scroll to earlier and to later weeks.
    EXPECT_EQ(pView->GetScrollPage(), 1);
    EXPECT_EQ(pView->GetScrollMaximum(), 50);
    EXPECT_EQ(pView->GetScrollPosition(), 25);
    // GetDayOfWeek counts from 1 for Sunday, unlike SetFirstDayOfWeek, which counts from 0.
    EXPECT_EQ(pView->GetDateStart().GetDayOfWeek(), 2);  // Monday
}

// Five weeks of 100 pixels fill the 500 below the header. Uncompressed, seven columns are 100
// pixels apart; compressed, Saturday and Sunday share the sixth column, so the step grows to 117,
// which is 700 / 6 rounded up, and the last column keeps the 115 pixels from 585 to 700.
TEST_F(LayoutTest, MonthViewAt700By500WithAndWithoutTheCompressedWeekend)
{
    planner.SetType(3);
    CRAZPPlannerViewMonth* pMonth = static_cast<CRAZPPlannerViewMonth*>(planner.GetView(3));
    int nHeader = pMonth->GetHeaderHeight();
    SizeView(700, 500, 0, nHeader);
    pMonth->SetCompressWeekend(FALSE);
    PumpMessages(20);
    // Held by reference, so the same name shows the new rectangles after the weekend is compressed
    // further down.
    const CArray<CRect, CRect&>& rects = pMonth->GetDayRects();
    ASSERT_EQ(rects.GetSize(), 35);
    for (int i = 0; i < 7; i++)
    {
        EXPECT_EQ(rects[i].left, i * 100) << i;
        // Each cell ends one pixel before the next begins, except the last, which reaches the
        // view's edge at 700.
        EXPECT_EQ(rects[i].right, i == 6 ? 700 : i * 100 + 99) << i;
    }
    for (int w = 0; w < 5; w++)
        EXPECT_EQ(rects[w * 7].top - nHeader, w * 100) << w;
    pMonth->SetCompressWeekend(TRUE);
    PumpMessages(20);
    const int xs[6] = {0, 117, 234, 351, 468, 585};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(rects[i].left, xs[i]) << i;
    EXPECT_EQ(rects[5].left, rects[6].left);  // Saturday above Sunday
    // The shared weekend cell of a 100-pixel week is halved, with one pixel left between
    // Saturday's bottom and Sunday's top.
    EXPECT_EQ(rects[5].bottom - rects[5].top, 49);
    EXPECT_EQ(rects[6].top, rects[5].bottom + 1);
    EXPECT_EQ(rects[5].right, 700);
    // Five weeks make the page 5, and the thumb again rests in the middle: 125 of 250. Each figure
    // is five times that of the week view.
    EXPECT_EQ(pMonth->GetScrollPage(), 5);
    EXPECT_EQ(pMonth->GetScrollMaximum(), 250);
    EXPECT_EQ(pMonth->GetScrollPosition(), 125);
}

// Saturday 11 May lies in none of the five columns, so the view falls back to the Monday before
// it, 6 May, and ends on Friday the 10th at 23:59:59.
TEST_F(LayoutTest, WorkWeekShowsFiveColumnsFromMonday)
{
    planner.SetDate(CDateTime(2024, 5, 11));  // a Saturday
    planner.SetType(1);
    CRAZPPlannerView* pView = planner.GetView(1);
    EXPECT_EQ(pView->GetDateStart(), CDateTime(2024, 5, 6));
    EXPECT_EQ(pView->GetDateEnd(), CDateTime(2024, 5, 10, 23, 59, 59));
    ASSERT_EQ(pView->GetDayRects().GetSize(), 5);
    int w = pView->GetDayRects()[0].Width();
    // The loop stops before the fifth column, whose width may differ because it takes the pixels
    // left over by the division.
    for (int i = 1; i < 4; i++)
        EXPECT_EQ(pView->GetDayRects()[i].Width(), w);
    // The first working slot of Monday is selected, whatever the date.
    EXPECT_EQ(pView->GetSelectionStart(), CDateTime(2024, 5, 6, 9, 0, 0));
}

// The work week ignores both the first-day setting and explicit intervals: its range is derived
// from the date alone, as Monday to Friday.
TEST_F(LayoutTest, WorkWeekStartsOnTheMondayOfAnyDateAndKeepsItsRange)
{
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(0);  // whatever the locale's first day
    // Sunday 12 May counts to the week that began on the 6th, not to the one beginning the next
    // day. A time of day, as on 17 May at 15:00, does not shift the Monday.
    const struct
    {
        CDateTime date, monday;
    } cases[] = {
        {CDateTime(2024, 5, 11), CDateTime(2024, 5, 6)},  // Saturday
        {CDateTime(2024, 5, 12), CDateTime(2024, 5, 6)},  // Sunday
        {CDateTime(2024, 5, 13), CDateTime(2024, 5, 13)},
        {CDateTime(2024, 5, 17, 15, 0, 0), CDateTime(2024, 5, 13)},
    };
    planner.SetType(1);
    CRAZPPlannerView* pView = planner.GetView(1);
    for (const auto& c : cases)
    {
        pView->SetDate(c.date);
        EXPECT_EQ(pView->GetDateStart(), c.monday);
        // Four days and 23:59:59 after Monday's midnight is the last second of Friday.
        EXPECT_EQ(pView->GetDateEnd(), c.monday + CDateTimeSpan(4, 23, 59, 59));
    }
    // The interval is refused although it is well formed; the range stays that of the last case
    // above, 13 to 17 May.
    pView->SetDateInterval(CDateTime(2024, 6, 1), CDateTime(2024, 6, 20));
    EXPECT_EQ(pView->GetDateStart(), CDateTime(2024, 5, 13));
    EXPECT_EQ(pView->GetDateEnd(), CDateTime(2024, 5, 17, 23, 59, 59));

    // Activated on a Wednesday: Monday's first working slot, whatever was selected.
    pView->SetDate(CDateTime(2024, 5, 22));
    pView->SetSelection(CDateTime(2024, 5, 22, 14, 0, 0), CDateTime(2024, 5, 22, 14, 59, 59), FALSE);
    // Called directly, with no previous view. It keeps the date, Wednesday the 22nd, but replaces
    // the 14:00 selection with Monday the 20th at 9:00.
    pView->OnActivate(&planner, NULL);
    EXPECT_EQ(pView->GetDate(), CDateTime(2024, 5, 22));
    EXPECT_EQ(pView->GetDateStart(), CDateTime(2024, 5, 20));
    EXPECT_EQ(pView->GetSelectionStart(), CDateTime(2024, 5, 20, 9, 0, 0));
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
}

// The view picks the caption format by the width of a column: one day in 600 pixels has room for
// the long form, while 30 pixels leave only day and month numbers. In the month view six or seven
// columns share 120 pixels, so each has 20 or fewer.
TEST_F(LayoutTest, CaptionPictureFollowsTheColumnWidth)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    SizeView(600, 300, DayView()->GetTimeBarRect().Width(), 0);
    EXPECT_EQ(DayView()->GetCurrentCaptionFormat(), CString("dddd d MMMM"));
    SizeView(30, 300, DayView()->GetTimeBarRect().Width(), 0);
    EXPECT_EQ(DayView()->GetCurrentCaptionFormat(), CString("d.M"));
    planner.SetType(3);
    SizeView(120, 300, 0, 0);
    EXPECT_EQ(planner.GetView(3)->GetCurrentCaptionFormat(), CString("ddd"));
}

// One row of the week range test. Only the start is stored, since the end follows from it: six
// days and 23:59:59 later.
struct WeekRangeCase
{
    int nFirstDay;         // 0 Sunday .. 6 Saturday
    CDateTime date;
    CDateTime start;
};

// The week starts on the latest configured first day that is not after the date: with Saturday
// first, Wednesday 8 May goes back to the 4th; with Wednesday first, Tuesday 7 May goes back to
// the 1st. Sunday is the exception and is shown as Monday first, which keeps Saturday and Sunday
// next to each other.
TEST_F(LayoutTest, WeekRangeForEveryFirstDayOfTheWeek)
{
    // 2024-05-08 is a Wednesday.
    const WeekRangeCase cases[] = {
        {0, CDateTime(2024, 5, 8), CDateTime(2024, 5, 6)},  // Sunday first shows Monday to Sunday
        {1, CDateTime(2024, 5, 8), CDateTime(2024, 5, 6)},
        {6, CDateTime(2024, 5, 8), CDateTime(2024, 5, 4)},  // Saturday first
        {3, CDateTime(2024, 5, 7), CDateTime(2024, 5, 1)},
    };
    planner.SetType(2);
    for (const WeekRangeCase& c : cases)
    {
        // The setting must come before SetDate, which works out the range from it.
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(c.nFirstDay);
        planner.GetView(2)->SetDate(c.date);
        EXPECT_EQ(planner.GetDateStart(), c.start) << c.nFirstDay;
        EXPECT_EQ(planner.GetDateEnd(), c.start + CDateTimeSpan(6, 23, 59, 59)) << c.nFirstDay;
        // Saturday and Sunday share the split cell.
        const CArray<CRect, CRect&>& rects = planner.GetView(2)->GetDayRects();
        for (int i = 0; i < 7; i++)
        {
            CDateTime d = c.start + CDateTimeSpan(i, 0, 0, 0);
            // Day 7 is Saturday. Reading element i + 1 stays within the seven rectangles because
            // no case starts its week on a Sunday, so Saturday is at index 5, 0 or 3 and never
            // last.
            if (d.GetDayOfWeek() == 7)
            {
                EXPECT_EQ(rects[i].left, rects[i + 1].left) << c.nFirstDay;
                EXPECT_EQ(rects[i + 1].top, rects[i].bottom + 1) << c.nFirstDay;
            }
        }
    }
}

// Every view of a date before 1601 shows one occurrence a day of a daily
// series of that time, at its time.
TEST_F(LayoutTest, ViewsOfADateBefore1601ShowOneOccurrenceADay)
{
    // The series begins on 3 January, well before the date shown, so that every day of each view
    // has an occurrence.
    ASSERT_TRUE(planner.AddAppointment(MakeDailySeries("Early", CDateTime(1600, 1, 3))));
    planner.SetDate(CDateTime(1600, 6, 7));
    for (int nType = 0; nType < 4; nType++)
    {
        // Adds the view type to any failure message, since the same checks run for all four views.
        SCOPED_TRACE(nType);
        planner.SetType(nType);
        const CDateTime start = planner.GetDateStart();
        const int nDays = planner.GetViewDuration();
        EXPECT_EQ(1600, start.GetYear());
        EXPECT_TRUE(planner.GetDateEnd() == start + CDateTimeSpan(nDays - 1, 23, 59, 59));
        // Fetched anew for each type, as changing the view changes the range queried. Element i
        // must belong to day i, so the list has to be in date order without gaps or duplicates.
        const XRAZPAppointmentArray& apps = planner.GetQueriedAppointments();
        ASSERT_EQ(nDays, apps.GetSize());
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
        {
            EXPECT_TRUE(apps[i]->GetStart() == start + CDateTimeSpan(i, 13, 0, 0)) << i;
            EXPECT_TRUE(apps[i]->GetFinish() == start + CDateTimeSpan(i, 14, 0, 0)) << i;
        }
    }
}

// The month view shows five weeks from the week holding the 1st. For a month that begins on a
// Sunday, that week starts six days earlier, on 23 February, and the fifth ends on 29 March. The
// 31st then lies outside the range, and the current date moves to the first day shown.
TEST_F(LayoutTest, MonthActivatedOnThe31stOfAMonthStartingOnSunday)
{
    planner.SetDate(CDateTime(2026, 3, 31));  // March 1, 2026 is a Sunday
    planner.SetType(3);
    EXPECT_EQ(planner.GetDateStart(), CDateTime(2026, 2, 23));
    EXPECT_EQ(planner.GetDateEnd(), CDateTime(2026, 3, 29, 23, 59, 59));
    EXPECT_EQ(planner.GetDate(), CDateTime(2026, 2, 23));
}

TEST_F(LayoutTest, MonthIntervalsRoundToWholeWeeks)
{
    planner.SetType(3);
    CRAZPPlannerView* pView = planner.GetView(3);
    // Lengths round up to whole weeks and are kept between two and six: 11 days become 14, 51 days
    // would need eight weeks but stop at 42, and exactly one week is raised to 14.
    struct { CDateTime s, e; int nDays; } cases[] = {
        {CDateTime(2024, 5, 6), CDateTime(2024, 5, 16), 14},
        {CDateTime(2024, 5, 6), CDateTime(2024, 6, 25), 42},
        {CDateTime(2024, 5, 6), CDateTime(2024, 5, 12, 23, 59, 59), 14},
    };
    for (const auto& c : cases)
    {
        pView->SetDateInterval(c.s, c.e);
        EXPECT_EQ(pView->GetViewDuration(), c.nDays);
        // The cells must be rebuilt along with the range, one for each day, or drawing and hit
        // testing would use an old count.
        EXPECT_EQ((int)pView->GetDayRects().GetSize(), c.nDays);
    }
}

// While Saturday and Sunday share a cell a week cannot begin on Sunday, so the month starts on
// Monday (2) despite the setting. Without the shared cell the setting takes effect and Sunday (1)
// comes first.
TEST_F(LayoutTest, CompressedWeekendOffMakesWeeksStartOnSunday)
{
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(0);
    planner.SetDate(CDateTime(2024, 5, 15));
    planner.SetType(3);
    EXPECT_EQ(planner.GetDateStart().GetDayOfWeek(), 2);
    // No date is set afterwards: the switch itself has to work out the range again.
    planner.GetView(3)->SetCompressWeekend(FALSE);
    EXPECT_EQ(planner.GetDateStart().GetDayOfWeek(), 1);
}

// ---------------------------------------------------------------------------
// View type and date

TEST_F(LayoutTest, SetTypeNotifiesOnlyRealChangesAndRefusesUnknownTypes)
{
    planner.SetType(0);
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(planner.SetType(4));
    EXPECT_FALSE(planner.SetType(-1));
    EXPECT_EQ(planner.GetType(), 0);
    EXPECT_EQ(planner.GetCurrentView(), planner.GetView(0));
    EXPECT_EQ(planner.GetView(4), nullptr);
    planner.SetType(3);
    ASSERT_EQ(host.Count("TYPE_CHANGED"), 1);
    // The notification carries the old type in wParam and the new one in lParam.
    EXPECT_EQ(host.log.back().wParam, 0u);
    EXPECT_EQ(host.log.back().lParam, 3);
}

// The afternoon selection does not survive the detour through the week view: the date remains 8
// May, but the time returns to 9:00.
TEST_F(LayoutTest, DayToWeekToDayPutsTheSelectionOnTheFirstWorkingTime)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    DayView()->SetSelection(CDateTime(2024, 5, 8, 14, 0, 0), CDateTime(2024, 5, 8, 14, 59, 59), FALSE);
    planner.SetType(2);
    planner.SetType(0);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 9, 0, 0));
}

TEST_F(LayoutTest, SetDateWithTheCurrentDateSendsNothing)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    // The first SetDate may have logged a change of its own, so counting starts from here.
    host.log.clear();
    // Dates are compared by day: another time on 8 May is no change.
    planner.SetDate(CDateTime(2024, 5, 8, 15, 30, 0));
    EXPECT_EQ(host.Count("DATE_CHANGED"), 0);
    planner.SetDate(CDateTime(2024, 5, 9));
    EXPECT_EQ(host.Count("DATE_CHANGED"), 1);
}

// The selection moves with the date and keeps its times: 10:00 to 10:59:59 on the 8th becomes the
// same hour on the 14th.
TEST_F(LayoutTest, DaySetDateKeepsAOneHourSelection)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    DayView()->SetSelection(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 10, 59, 59), FALSE);
    planner.SetDate(CDateTime(2024, 5, 14));
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 14, 10, 0, 0));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 14, 10, 59, 59));
}

// Slots run from a quarter to one second before the next, such as 10:15:00 to 10:29:59. A forward
// selection widens to the start of its first slot and the end of its last. In a reversed one the
// roles swap: 10:20 back to 10:05 is stored as 10:29:59 to 10:00:00. A single point is not moved
// to a slot's start; it extends 15 minutes less a second, from 10:17:00 to 10:31:59.
TEST_F(LayoutTest, DaySelectionsLieOnSlotsAndKeepTheirDirection)
{
    planner.SetTimeScale(3);  // 15-minute slots
    // Puts 8 May in the middle, at index 1, so that a flag set on a wrong neighbour would show.
    DayView()->SetDateInterval(CDateTime(2024, 5, 7), CDateTime(2024, 5, 9, 23, 59, 59));
    struct
    {
        int a[3], b[3];    // hour, minute, second of the ends given, on 8 May
        int sa[3], sb[3];  // and of the selection stored
    } cases[] = {
        {{10, 17, 0}, {10, 17, 0}, {10, 17, 0}, {10, 31, 59}},    // one point: the slot from it
        {{10, 20, 0}, {10, 5, 0}, {10, 29, 59}, {10, 0, 0}},      // reversed keeps its direction
        {{10, 20, 0}, {11, 44, 59}, {10, 15, 0}, {11, 44, 59}},   // forwards onto slot ends
        {{10, 14, 59}, {11, 0, 0}, {10, 0, 0}, {11, 14, 59}},     // a start at a slot's end moves back
        {{11, 50, 59}, {10, 31, 0}, {11, 59, 59}, {10, 30, 0}},   // reversed, ends on slots already
    };
    for (const auto& c : cases)
    {
        DayView()->SetSelection(CDateTime(2024, 5, 8, c.a[0], c.a[1], c.a[2]),
                                CDateTime(2024, 5, 8, c.b[0], c.b[1], c.b[2]), FALSE);
        EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, c.sa[0], c.sa[1], c.sa[2]))
            << c.a[0] << ":" << c.a[1] << ":" << c.a[2];
        EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, c.sb[0], c.sb[1], c.sb[2]))
            << c.a[0] << ":" << c.a[1] << ":" << c.a[2];
        for (int nDay = 0; nDay < 3; nDay++)
            EXPECT_FALSE(DayView()->IsWholeDaySelected(nDay)) << nDay;
    }
    // A whole day of the three sets its own flag only; two whole days set two.
    DayView()->SetSelection(CDateTime(2024, 5, 8), CDateTime(2024, 5, 8, 23, 59, 59), FALSE);
    EXPECT_FALSE(DayView()->IsWholeDaySelected(0));
    EXPECT_TRUE(DayView()->IsWholeDaySelected(1));
    EXPECT_FALSE(DayView()->IsWholeDaySelected(2));
    // Reversed, from the last second of 9 May to the first of the 8th: it still covers both days
    // completely, so the flags at 1 and 2 are set.
    DayView()->SetSelection(CDateTime(2024, 5, 9, 23, 59, 59), CDateTime(2024, 5, 8), FALSE);
    EXPECT_FALSE(DayView()->IsWholeDaySelected(0));
    EXPECT_TRUE(DayView()->IsWholeDaySelected(1));
    EXPECT_TRUE(DayView()->IsWholeDaySelected(2));
}

// Saturday 11 May belongs to the work week already on view, so the range and the selection stay,
// yet the host is told of the date. A Saturday of a later week moves the range, and as no column
// shows that day, the date becomes its Monday.
TEST_F(LayoutTest, WorkWeekSetDateOnTheShownSaturdayChangesNothingButReportsIt)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    planner.SetType(1);
    CDateTime sel = planner.GetSelectionStart();
    host.log.clear();
    planner.SetDate(CDateTime(2024, 5, 11));
    EXPECT_EQ(planner.GetDateStart(), CDateTime(2024, 5, 6));
    EXPECT_EQ(planner.GetSelectionStart(), sel);
    EXPECT_EQ(host.Count("DATE_CHANGED"), 1);
    planner.SetDate(CDateTime(2024, 5, 18));  // a later Saturday
    EXPECT_EQ(planner.GetDateStart(), CDateTime(2024, 5, 13));
    EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 13));
}

// 20 May is already on view, so the weeks do not shift; only the selection moves, to that whole
// day.
TEST_F(LayoutTest, MonthSetDateInsideTheRangeKeepsTheRange)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    planner.SetType(3);
    CDateTime start = planner.GetDateStart();
    planner.SetDate(CDateTime(2024, 5, 20));
    EXPECT_EQ(planner.GetDateStart(), start);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 20));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 20, 23, 59, 59));
}

// WM_SETFONT gives the current view the font and lays it out again with rows
// for it; WM_GETFONT answers it, or the toolkit's font while none was set. The
// font stays the sender's: the control leaves it alive when it goes.
TEST_F(LayoutTest, FontSetByMessageLaysTheViewOutAndStaysTheSenders)
{
    EXPECT_EQ((HFONT)planner.SendMessage(WM_GETFONT), (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle());
    LOGFONT lf = {};
    // A negative height asks for a character height of 40 rather than a cell height, large enough
    // to make the rows visibly taller.
    lf.lfHeight = -40;
    lstrcpy(lf.lfFaceName, _T("Tahoma"));
    HFONT hBig = ::CreateFontIndirect(&lf);
    ASSERT_NE(hBig, (HFONT)NULL);
    {
        // A second control, separate from the fixture's, so that it can be destroyed here while
        // the font is still held by the test.
        CRAZPPlannerManagerCtrl* pCtrl = new CRAZPPlannerManagerCtrl;
        ASSERT_TRUE(pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 101));
        const int nRowBefore = pCtrl->GetCurrentView()->GetRowHeight();
        EXPECT_EQ(pCtrl->SendMessage(WM_SETFONT, (WPARAM)hBig, TRUE), 0);
        EXPECT_EQ((HFONT)pCtrl->SendMessage(WM_GETFONT), hBig);
        EXPECT_GT(pCtrl->GetCurrentView()->GetRowHeight(), nRowBefore);
        pCtrl->DestroyWindow();
        delete pCtrl;
    }
    // Asked after the control is gone: the handle must still name a font, which the test then
    // deletes itself.
    EXPECT_EQ(orvisk_test::GdiObjectKind(hBig), (DWORD)OBJ_FONT);
    ::DeleteObject(hBig);
}

}  // namespace
