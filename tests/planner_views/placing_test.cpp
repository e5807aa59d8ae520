// Placing appointments: day-view sub-columns, all-day rows, pieces of
// midnight-crossing and multi-day appointments, up and down icons.
#include <gtest/gtest.h>
#include "planner_host.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

// Fixture for the placing tests, all built around Wednesday 8 May 2024. A test adds appointments,
// which the current view lays out, and then asks each one for its rectangle, visibility or pieces
// on a given day, or asks the view for its icons. The date is set after the base set-up because it
// needs the planner that set-up prepares, while the first day of the week is set before it.
class PlacingTest : public PlannerFixture
{
protected:
    void SetUp() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        PlannerFixture::SetUp();
        planner.SetDate(CDateTime(2024, 5, 8));
    }
};

// A overlaps both B and C, but B ends at 10:00 just as C starts, so two sub-columns are enough: A
// in the first, B above C in the second.
TEST_F(PlacingTest, OverlappingAppointmentsShareSubColumnsAndTouchingOnesAColumn)
{
    planner.SetTimeScale(1);
    CDateTime d(2024, 5, 8);
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "A");
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 8, 9, 30, 0), CDateTime(2024, 5, 8, 10, 0, 0), "B");
    CRAZPAppointment* c = Add(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 10, 30, 0), "C");
    CRect day = DayView()->GetDayRects()[0];
    int w = day.Width() / 2;
    CRect ra = a->GetDrawRect(d), rb = b->GetDrawRect(d), rc = c->GetDrawRect(d);
    EXPECT_EQ(ra.left, day.left);
    // The gap to the next sub-column is 3 pixels, while the last one stops 6 pixels short of the
    // day's right edge.
    EXPECT_EQ(ra.right, day.left + w - 3);  // ends 3 pixels before column 1
    EXPECT_EQ(rb.left, day.left + w);
    EXPECT_EQ(rc.left, day.left + w);       // only touches B: same column
    EXPECT_EQ(rb.right, day.right - 6);
    EXPECT_EQ(rc.right, day.right - 6);
    EXPECT_EQ(rb.bottom, rc.top);
    int nRow = DayView()->GetRowHeight();
    // Two hours in half-hour slots are four rows.
    EXPECT_EQ(ra.Height(), 4 * nRow);
}

// Rows of the all-day area are nRow + 2 pixels apart, the first one pixel below the caption. The
// area must hold both, but may be higher, hence the lower bound.
TEST_F(PlacingTest, TwoAllDayAppointmentsStandInTwoRows)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8), CDateTime(2024, 5, 8), "One", TRUE);
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 8), CDateTime(2024, 5, 8), "Two", TRUE);
    CRect ra = a->GetDrawRect(CDateTime(2024, 5, 8)), rb = b->GetDrawRect(CDateTime(2024, 5, 8));
    int nRow = DayView()->GetRowHeight();
    EXPECT_EQ(ra.top, DayView()->GetCaptionHeight() + 1);
    EXPECT_EQ(rb.top, ra.top + nRow + 2);
    EXPECT_GE(DayView()->GetAllDayHeight(), 2 * (nRow + 2));
    EXPECT_TRUE(a->IsVisibleDraw(CDateTime(2024, 5, 8)));
    EXPECT_TRUE(b->IsVisibleDraw(CDateTime(2024, 5, 8)));
}

// One appointment yields two pieces, each found by its day: 23:00 to midnight in the last row of
// the first column, midnight to 1:00 in the first row of the second.
TEST_F(PlacingTest, MidnightCrossingAppointmentShowsInBothColumns)
{
    planner.GetView(0)->SetDateInterval(CDateTime(2024, 5, 8), CDateTime(2024, 5, 9, 23, 59, 59));
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 23, 0, 0), CDateTime(2024, 5, 9, 1, 0, 0), "Late");
    CRect r1 = a->GetDrawRect(CDateTime(2024, 5, 8)), r2 = a->GetDrawRect(CDateTime(2024, 5, 9));
    CRect day1 = DayView()->GetDayRects()[0], day2 = DayView()->GetDayRects()[1];
    // y0 is where the midnight row would lie. With the grid scrolled down by some rows it is above
    // the visible area, so rectangles can start outside the view.
    int nRow = DayView()->GetRowHeight(), y0 = day1.top - DayView()->GetScrollPosition() * nRow;
    EXPECT_EQ(r1.left, day1.left);
    EXPECT_EQ(r1.top, 23 * nRow + y0 - 1);
    EXPECT_EQ(r1.bottom, 24 * nRow + y0 - 1);
    EXPECT_EQ(r2.left, day2.left);
    EXPECT_EQ(r2.top, y0 - 1);
    EXPECT_EQ(r2.bottom, nRow + y0 - 1);
    ASSERT_EQ(a->GetDrawMap().GetCount(), 2);
    // Border 1 marks the piece that holds the start, 2 the piece that holds the end.
    EXPECT_EQ(a->GetDrawMap().GetAt(0).m_pDS->GetBorder(), 1);
    EXPECT_EQ(a->GetDrawMap().GetAt(1).m_pDS->GetBorder(), 2);
}

// Sunday has a cell of its own below Saturday, and Monday begins a new week, so six days become
// three pieces: 9 to 11, the 12th alone, and 13 to 14 May. The map stores plain days, without the
// 10:00 and 12:00 of the appointment.
TEST_F(PlacingTest, MultiDayAppointmentInTheMonthViewStartsNewPiecesOnSundayAndMonday)
{
    planner.SetType(3);
    // Thursday 2024-05-09 to Tuesday 2024-05-14.
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 9, 10, 0, 0), CDateTime(2024, 5, 14, 12, 0, 0), "Trip");
    const CRAZPAppointmentDSExMap& map = a->GetDrawMap();
    ASSERT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.GetAt(0).m_dtStart, CDateTime(2024, 5, 9));
    EXPECT_EQ(map.GetAt(0).m_dtFinish, CDateTime(2024, 5, 11));
    EXPECT_EQ(map.GetAt(1).m_dtStart, CDateTime(2024, 5, 12));
    EXPECT_EQ(map.GetAt(2).m_dtStart, CDateTime(2024, 5, 13));
    EXPECT_EQ(map.GetAt(2).m_dtFinish, CDateTime(2024, 5, 14));
    EXPECT_EQ(map.GetAt(0).m_pDS->GetBorder(), 1);
    EXPECT_EQ(map.GetAt(2).m_pDS->GetBorder(), 2);
}

// Wednesday and Thursday stand side by side in one week, yet this four-hour appointment is split
// at midnight, unlike the longer trip above, which runs from Thursday to Saturday in one piece.
TEST_F(PlacingTest, TimedAppointmentOverMidnightIsTwoPiecesInTheMonthView)
{
    planner.SetType(3);
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 22, 0, 0), CDateTime(2024, 5, 9, 2, 0, 0), "Night");
    const CRAZPAppointmentDSExMap& map = a->GetDrawMap();
    ASSERT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.GetAt(0).m_dtStart, CDateTime(2024, 5, 8));
    EXPECT_EQ(map.GetAt(1).m_dtStart, CDateTime(2024, 5, 9));
}

TEST_F(PlacingTest, WeekViewStacksRowsAndHidesWhatDoesNotFit)
{
    planner.SetType(2);
    planner.SetWindowPos(NULL, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER);
    std::vector<CRAZPAppointment*> apps;
    // Eight half-hour items from 8:00 to 15:00, none overlapping: the week view still gives each
    // its own row, in order of time.
    for (int i = 0; i < 8; i++)
        apps.push_back(Add(CDateTime(2024, 5, 8, 8 + i, 0, 0), CDateTime(2024, 5, 8, 8 + i, 30, 0), "Item"));
    CDateTime d(2024, 5, 8);
    int nRow = planner.GetView(2)->GetRowHeight();
    EXPECT_EQ(apps[1]->GetDrawRect(d).top, apps[0]->GetDrawRect(d).top + nRow + 2);
    EXPECT_TRUE(apps[0]->IsVisibleDraw(d));
    // A cell of this small window cannot hold eight rows, so the last item is hidden and the down
    // icon stands for it.
    EXPECT_FALSE(apps[7]->IsVisibleDraw(d));
    // One down icon at the lower right corner of Wednesday's cell.
    const CArray<CRect, CRect&>& downs = planner.GetView(2)->GetDownRects();
    ASSERT_EQ(downs.GetSize(), 1);
    // The week starts on Monday the 6th, so index 2 is Wednesday.
    CRect cell = planner.GetView(2)->GetDayRects()[2];
    EXPECT_EQ(downs[0].right, cell.right);
    EXPECT_EQ(downs[0].bottom, cell.bottom);
}

TEST_F(PlacingTest, DayViewHasAtMostOneUpAndOneDownIcon)
{
    planner.SetWindowPos(NULL, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    for (int h = 0; h < 24; h += 2)
        Add(CDateTime(2024, 5, 8, h, 0, 0), CDateTime(2024, 5, 8, h, 30, 0), "Slot");
    // Scrolls to row 10, which leaves appointments both above and below the visible rows. However
    // many are hidden on a side, a single icon stands for them.
    planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 10, NULL);
    EXPECT_EQ(planner.GetView(0)->GetUpRects().GetSize(), 1);
    EXPECT_EQ(planner.GetView(0)->GetDownRects().GetSize(), 1);
    // In the day view the icons lie in the time bar, not in the day's column.
    CRect bar = DayView()->GetTimeBarRect();
    EXPECT_EQ(planner.GetView(0)->GetDownRects()[0].right, bar.right);
    EXPECT_EQ(planner.HitTest(planner.GetView(0)->GetDownRects()[0].CenterPoint()), RAZP_PLANNER_HIT_ICON_DOWN);
    EXPECT_EQ(planner.HitTest(planner.GetView(0)->GetUpRects()[0].CenterPoint()), RAZP_PLANNER_HIT_ICON_UP);
}

// A layout with nothing to place must still drop the icon left by the one before it.
TEST_F(PlacingTest, EmptyListsClearTheIcons)
{
    planner.SetWindowPos(NULL, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    Add(CDateTime(2024, 5, 8, 22, 0, 0), CDateTime(2024, 5, 8, 23, 0, 0), "Late");
    EXPECT_EQ(planner.GetView(0)->GetDownRects().GetSize(), 1);
    // Removing, querying again and laying out are done in this order, so the layout works from a
    // list that is already empty.
    planner.RemoveAllAppointments();
    planner.QueryAppointments();
    planner.AdjustLayout();
    EXPECT_EQ(planner.GetView(0)->GetDownRects().GetSize(), 0);
}

TEST_F(PlacingTest, AppointmentsOnDate)
{
    // A timed appointment that ends at midnight is not on the day then beginning, but one of no
    // length at midnight is on its day. For all-day appointments the finish date is included: 8 to
    // 10 May covers the 10th and not the 11th.
    struct { CDateTime s, f; BOOL bAllDay; CDateTime d; BOOL bOn; } cases[] = {
        {CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), FALSE, CDateTime(2024, 5, 8), TRUE},
        {CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 9), FALSE, CDateTime(2024, 5, 9), FALSE},
        {CDateTime(2024, 5, 8), CDateTime(2024, 5, 8), FALSE, CDateTime(2024, 5, 8), TRUE},
        {CDateTime(2024, 5, 8), CDateTime(2024, 5, 10), TRUE, CDateTime(2024, 5, 10), TRUE},
        {CDateTime(2024, 5, 8), CDateTime(2024, 5, 10), TRUE, CDateTime(2024, 5, 11), FALSE},
    };
    for (const auto& c : cases)
    {
        // The check is a static function, so a bare appointment is enough, without a planner or a
        // layout.
        CRAZPAppointment app;
        app.SetInterval(c.s, c.f);
        app.SetAllDay(c.bAllDay);
        EXPECT_EQ(CRAZPPlannerView::IsAppointmentOnDate(&app, c.d), c.bOn);
    }
}

}  // namespace
