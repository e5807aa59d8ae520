// What the calendar draws, read from the screen: selected and today's cells,
// grey days, day colours, captions, a drag in progress, screenshots, and no
// GDI objects lost over many paints.
#include <gtest/gtest.h>

#include "calendar_host.h"
#include "test_clock.h"
#include "gdi_probe.h"

namespace ORVISK_TEST_FILE {

using namespace calendar_test;
using planner_test::CaptureChild;
using planner_test::CountNear;

// Reads the calendar's painting back from the screen: a test puts the calendar in a known state,
// captures the window as an image and compares pixels at places worked out from the calendar's own
// rectangles. Many expected colours come from the shared global data, so they follow the system
// scheme; the frame around today is a fixed colour. An image is a copy of one moment, so a test
// that changes the state takes another before looking again. Sizing comes before the month is
// shown, because the window size decides how many months there are to probe.
class DrawingTest : public CalendarFixture
{
protected:
    // RDW_UPDATENOW makes the calendar paint before RedrawWindow returns; the pump then handles
    // what is still queued, so the capture shows the current state.
    orvisk_test::Image Shot()
    {
        cal.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump(20);
        return CaptureChild(cal.GetSafeHwnd());
    }
    // The calendar has no border here, so client coordinates match the captured image and the
    // rectangle can index it directly. A day outside the shown months fails the expectation, but
    // the test runs on.
    CRect Cell(int y, int m, int d)
    {
        RECT rect;
        EXPECT_TRUE(cal.GetDayRect(y, m, d, rect));
        return CRect(rect);
    }
};

TEST_F(DrawingTest, SelectedCellsAreFilledAndTodayIsFramed)
{
    // Today, whatever day the test runs on.
    const orvisk_test::FixedLocalTime clock(2025, 7, 23);
    // Stops here if the fixed clock has not taken hold, as the cell choices below depend on
    // today's date.
    ASSERT_TRUE(clock.Holding());
    CDateTime now = CDateTime::GetCurrentTime();
    SizeForMonths(2, 1);
    cal.ShowMonth(now.GetYear(), now.GetMonth());
    cal.EnableMultipleSelection(TRUE);
    // Two days that are not today, in the first month.
    int d1 = now.GetDay() > 15 ? 3 : 20, d2 = d1 + 1;
    // With today on the 23rd, d1 is 3 and d2 is 4. The second call adds its day to the selection,
    // so both cells must show as filled.
    cal.SetDate(CDateTime(now.GetYear(), now.GetMonth(), d1));
    cal.SelectDate(CDateTime(now.GetYear(), now.GetMonth(), d2), TRUE);
    orvisk_test::Image image = Shot();

    CRect sel = Cell(now.GetYear(), now.GetMonth(), d1);
    // Right and bottom edges are exclusive: right - 1 is the last pixel column of the cell, and
    // right - 2 lies one pixel inside it.
    EXPECT_EQ(image.ColorAt(sel.left + 1, sel.top + 1), g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(image.ColorAt(sel.right - 2, sel.bottom - 2), g_razpGlobalData.clrBtnFace);
    // The selection colour fills the cell to its edges, with no frame of
    // another colour, whatever the scheme.
    EXPECT_EQ(image.ColorAt(sel.left, sel.CenterPoint().y), g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(image.ColorAt(sel.CenterPoint().x, sel.top), g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(image.ColorAt(sel.right - 1, sel.bottom - 1), g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(CountNear(image, sel, g_razpGlobalData.clrBtnShadow, 0), 0);

    CRect sel2 = Cell(now.GetYear(), now.GetMonth(), d2);
    EXPECT_EQ(image.ColorAt(sel2.left + 1, sel2.top + 1), g_razpGlobalData.clrBtnFace);
    // An unselected cell to compare with: day 6 here, which is neither d1, d2 nor today.
    CRect other = Cell(now.GetYear(), now.GetMonth(), d1 + 3);
    EXPECT_EQ(image.ColorAt(other.left + 1, other.top + 1), g_razpGlobalData.clrWindow);
    EXPECT_NE(image.ColorAt(other.left, other.CenterPoint().y), g_razpGlobalData.clrBtnShadow);
    EXPECT_GT(CountNear(image, sel, g_razpGlobalData.clrBtnText, 60), 3);  // the number

    CRect today = Cell(now.GetYear(), now.GetMonth(), now.GetDay());
    const COLORREF clrToday = RGB(187, 85, 3);
    EXPECT_EQ(image.ColorAt(today.left, today.top), clrToday);
    EXPECT_EQ(image.ColorAt(today.right - 1, today.bottom - 1), clrToday);
    EXPECT_EQ(image.ColorAt(today.CenterPoint().x, today.top), clrToday);
    EXPECT_NE(image.ColorAt(today.left + 2, today.top + 2), clrToday);
    // No other cell has the frame.
    EXPECT_EQ(CountNear(image, CRect(0, 0, image.width, image.height), clrToday, 0),
              2 * today.Width() + 2 * today.Height() - 4);

    // Caption bands in the button face; the glyphs of the scroll buttons in black.
    CRect rectMonth;
    ASSERT_TRUE(cal.GetMonthRect(1, rectMonth));
    EXPECT_EQ(image.ColorAt(rectMonth.left + 3, rectMonth.top + 3), g_razpGlobalData.clrBtnFace);
    EXPECT_GT(CountNear(image, cal.GetPrevButtonRect(), RGB(0, 0, 0), 40), 3);
    EXPECT_GT(CountNear(image, cal.GetNextButtonRect(), RGB(0, 0, 0), 40), 3);
    orvisk_test::SaveWindowPng(cal.GetSafeHwnd(), "calendar-two-months");
}

TEST_F(DrawingTest, GreyDaysColouredDaysAndADragInProgress)
{
    SizeForMonths(1, 1);
    cal.SetFirstDayOfWeek(1);
    cal.ShowMonth(2024, 9);  // 26 .. 31 August and 1 .. 6 October are grey
    cal.EnableMultipleSelection(TRUE);
    cal.ClearSelectedDates(FALSE);
    cal.SetDateColor(CDateTime(2024, 9, 18), RGB(255, 0, 0));
    orvisk_test::Image image = Shot();
    RECT rects[42];
    int nOffset, nPrev;
    // With Monday first, 1 September 2024 has six cells before it, so rects[0] holds 26 August.
    cal.GetDayRects(0, rects, nOffset, nPrev);
    EXPECT_GT(CountNear(image, rects[0], g_razpGlobalData.clrGrayText, 20), 3);
    EXPECT_EQ(CountNear(image, rects[0], g_razpGlobalData.clrWindowText, 20), 0);
    EXPECT_GT(CountNear(image, Cell(2024, 9, 18), RGB(255, 0, 0), 30), 3);
    EXPECT_EQ(CountNear(image, Cell(2024, 9, 17), RGB(255, 0, 0), 30), 0);
    EXPECT_EQ(cal.GetDateColor(CDateTime(2024, 9, 18)), RGB(255, 0, 0));
    // A day without a colour of its own reports -1 instead of a default colour.
    EXPECT_EQ(cal.GetDateColor(CDateTime(2024, 9, 17)), (COLORREF)-1);

    // With the button held, the dragged range shows as selected before the release.
    orvisk_test::DragOptions o;
    o.bRelease = false;
    orvisk_test::Drag(DayOnScreen(cal, 2024, 9, 10), DayOnScreen(cal, 2024, 9, 12), o, [](DWORD ms) { Pump(ms); });
    // Captured without Shot(), so no repaint is forced: the calendar itself must have repainted
    // the range during the drag.
    image = CaptureChild(cal.GetSafeHwnd());
    CRect c11 = Cell(2024, 9, 11);
    EXPECT_EQ(image.ColorAt(c11.left + 1, c11.top + 1), g_razpGlobalData.clrBtnFace);
    // The range is drawn but not yet part of the selection; the release below is what commits the
    // three days.
    EXPECT_EQ(cal.GetSelectedCount(), 0);
    orvisk_test::SaveWindowPng(cal.GetSafeHwnd(), "calendar-drag");
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(40);
    EXPECT_EQ(SortedText(cal), "2024-09-10,2024-09-11,2024-09-12");
}

TEST_F(DrawingTest, AGradientCaptionShadesTheCaptionBand)
{
    SizeForMonths(1, 1);
    CRect rectMonth;
    ASSERT_TRUE(cal.GetMonthRect(0, rectMonth));
    // Two probes in one column, near the top and the bottom of the caption band, which is one cell
    // plus two pixels high.
    int x = rectMonth.left + 3, yTop = rectMonth.top + 1, yBottom = rectMonth.top + cal.GetCellSize().cy + 1;
    orvisk_test::Image image = Shot();
    EXPECT_EQ(image.ColorAt(x, yTop), g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(image.ColorAt(x, yBottom), g_razpGlobalData.clrBtnFace);
    cal.EnableGradientCaption(TRUE);
    image = Shot();
    // A light face: between 80 percent of it and the face itself.
    COLORREF top = image.ColorAt(x, yTop), bottom = image.ColorAt(x, yBottom);
    // For a face with green 240, 80 percent is 192 and the ends differ by about 48, well over 20.
    // The check below accepts the face colour at either end, so it does not fix the direction of
    // the shading.
    EXPECT_GT(abs(GetGValue(top) - GetGValue(bottom)), 20);
    EXPECT_TRUE(planner_test::Near(bottom, g_razpGlobalData.clrBtnFace, 12)
                || planner_test::Near(top, g_razpGlobalData.clrBtnFace, 12));
}

TEST_F(DrawingTest, WeekNumbersTodayButtonAndScreenshot)
{
    cal.EnableWeekNumbers(TRUE);
    cal.EnableTodayButton(TRUE);
    cal.SetFirstDayOfWeek(1);
    cal.SetWindowPos(NULL, 0, 0, cal.GetMonthSize().cx * 3 + 4, cal.GetMonthSize().cy + 40,
                     SWP_NOZORDER | SWP_NOMOVE);
    Pump(20);
    cal.ShowMonth(2000, 11);  // December 2000's six weeks end with a week shown as 1
    cal.EnableMultipleSelection(TRUE);
    CList<CDateTime, const CDateTime&> lst;
    for (int d = 4; d <= 10; d++)
        lst.AddTail(CDateTime(2000, 12, d));
    // 4 to 10 December 2000 runs from Monday to Sunday, so the selection fills one whole row.
    cal.SelectDates(lst);
    CArray<CDateTime, const CDateTime&> marks;
    marks.Add(CDateTime(2000, 11, 14, 9, 0, 0));
    marks.Add(CDateTime(2001, 1, 2));
    marks.Add(CDateTime(2001, 3, 1));  // not shown: dropped
    cal.SetMarkedDates(marks);
    EXPECT_EQ(cal.GetMarkedCount(), 2);
    // The mark was added with a time of 9:00 and is found by its day alone.
    EXPECT_TRUE(cal.IsDateMarked(2000, 11, 14));
    orvisk_test::Image image = Shot();
    // The week column holds grey numbers left of the grid.
    CRect rectMonth;
    ASSERT_TRUE(cal.GetMonthRect(1, rectMonth));
    // A strip 18 pixels wide at the left of the second month, starting below the caption and the
    // day names so that their text is not counted.
    CRect column(rectMonth.left, rectMonth.top + 2 * cal.GetCellSize().cy + 4, rectMonth.left + 18, rectMonth.bottom);
    EXPECT_GT(CountNear(image, column, g_razpGlobalData.clrGrayText, 20), 20);
    std::string path = orvisk_test::SaveWindowPng(host.GetSafeHwnd(), "calendar-week-numbers");
    EXPECT_FALSE(path.empty());
}

TEST_F(DrawingTest, NoGdiObjectsAreLostOverManyPaints)
{
    SizeForMonths(2, 2);
    cal.EnableWeekNumbers(TRUE);
    cal.EnableGradientCaption(TRUE);
    cal.EnableTodayButton(TRUE);
    // The first paint comes before the baseline, so objects it creates and keeps are not taken for
    // a loss.
    Shot();
    int nBefore = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 100; i++)
    {
        cal.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        // Scrolls at i = 0, 10 .. 90, ten times, so that other months are painted too.
        if (i % 10 == 0)
            cal.ScrollNextMonth();
    }
    Pump(20);
    // Losing one object per paint would add about 100, far beyond the two allowed for unrelated
    // changes.
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nBefore + 2);
}

}  // namespace
