// The calendar's geometry: month layout for several months and first days of
// the week, months at several window sizes, hit tests, week numbers, the
// border, the visual manager's calendar colours and the C runtime locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "calendar_host.h"

namespace ORVISK_TEST_FILE {

using namespace calendar_test;

// Checks where the calendar puts its months, days, captions and week rows, and the dates it finds
// at a point. Expected positions are built from the cell and month sizes the calendar reports, so
// they hold for whatever fonts are in use. Tests size the window, show a month, then read
// rectangles and often feed their centres back into the hit tests, which must return the same day.
// The window size decides the month count, so positions have to be read again after a resize. The
// last tests cover the border, the popup form, the visual manager's colours, registered names and
// the C runtime locale.
class LayoutTest : public CalendarFixture
{
protected:
    // One month with the days of the months before and after.
    void ShowOne(int nYear, int nMonth, int nFirstDay)
    {
        SizeForMonths(1, 1);
        cal.SetFirstDayOfWeek(nFirstDay);
        cal.ShowMonth(nYear, nMonth);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller still
        // goes on to its own checks.
        ASSERT_EQ(cal.GetMonthCount(), 1);
    }

    // Room left of the day grid: "99" in the small font and one digit of the
    // regular font, whether week numbers are shown or not.
    int LeftColumnWidth()
    {
        CClientDC dc(&cal);
        CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
        int cxDigit = 0;
        // Digits may differ in width, so the widest of the ten is taken.
        for (char c = '0'; c <= '9'; c++)
            cxDigit = std::max(cxDigit, (int)dc.GetTextExtent(CString(c)).cx);
        dc.SelectObject(&g_razpGlobalData.fontSmall);
        const int cx99 = dc.GetTextExtent(CString("99")).cx;
        // The old font goes back in before dc is destroyed, so the device context is not released
        // with one of the shared fonts selected.
        dc.SelectObject(pOld);
        return cx99 + cxDigit;
    }
};

// One expectation: a month, the weekday its rows start with (0 is Sunday) and the date in one
// cell. nOffset is (weekday of day 1 - nFirstDay + 7) % 7: September 2024 starts on a Sunday, so
// with Monday first it is (0 - 1 + 7) % 7 = 6.
struct CellCase
{
    int nYear, nMonth, nFirstDay;
    int nOffset;  // cells before day 1
    // 0 to 41, counted along the rows: the column is nCell % 7 and the row nCell / 7.
    int nCell;
    int nExpYear, nExpMonth, nExpDay;
    // -1 for a day of the month before, 0 for the month itself, 1 for the month after.
    int nOutside;
};

// Worked out with a paper calendar: 1 Sep 2024, 1 Feb 2026 and 1 Dec 2024 are
// Sundays, 1 Mar 2025 a Saturday, 1 Jan 2025 a Wednesday.
const CellCase kCells[] = {
    {2024, 9, 0, 0, 0, 2024, 9, 1, 0},    {2024, 9, 0, 0, 6, 2024, 9, 7, 0},
    {2024, 9, 0, 0, 29, 2024, 9, 30, 0},  {2024, 9, 0, 0, 30, 2024, 10, 1, 1},
    {2024, 9, 0, 0, 41, 2024, 10, 12, 1}, {2024, 9, 1, 6, 0, 2024, 8, 26, -1},
    {2024, 9, 1, 6, 5, 2024, 8, 31, -1},  {2024, 9, 1, 6, 6, 2024, 9, 1, 0},
    {2024, 9, 1, 6, 7, 2024, 9, 2, 0},    {2024, 9, 1, 6, 35, 2024, 9, 30, 0},
    {2024, 9, 1, 6, 36, 2024, 10, 1, 1},  {2026, 2, 0, 0, 27, 2026, 2, 28, 0},
    {2026, 2, 0, 0, 28, 2026, 3, 1, 1},   {2025, 3, 0, 6, 0, 2025, 2, 23, -1},
    {2025, 3, 0, 6, 6, 2025, 3, 1, 0},    {2025, 3, 1, 5, 0, 2025, 2, 24, -1},
    {2025, 3, 1, 5, 5, 2025, 3, 1, 0},    {2025, 3, 6, 0, 0, 2025, 3, 1, 0},
    {2025, 3, 2, 4, 3, 2025, 2, 28, -1},  {2024, 12, 1, 6, 41, 2025, 1, 5, 1},
    {2025, 1, 0, 3, 0, 2024, 12, 29, -1}, {2025, 1, 0, 3, 3, 2025, 1, 1, 0},
};

TEST_F(LayoutTest, DaysSitInTheCellsOfTheMonthGridForEachFirstDayOfTheWeek)
{
    for (const CellCase& c : kCells)
    {
        SCOPED_TRACE(testing::Message() << c.nYear << "-" << c.nMonth << " first day " << c.nFirstDay << " cell "
                                        << c.nCell);
        ShowOne(c.nYear, c.nMonth, c.nFirstDay);
        EXPECT_EQ(CRAZPCalendar::GetFirstDayOffset(c.nYear, c.nMonth, c.nFirstDay), c.nOffset);
        RECT rects[42];
        // -1 cannot be a real offset, so a value left unset shows up in the comparison.
        int nOffset = -1, nPrev = -1;
        cal.GetDayRects(0, rects, nOffset, nPrev);
        EXPECT_EQ(nOffset, c.nOffset);
        // The grid: seven cells a row, starting below the caption and day names.
        CRect rectMonth;
        ASSERT_TRUE(cal.GetMonthRect(0, rectMonth));
        CSize cell = cal.GetCellSize();
        CRect r(rects[c.nCell]);
        // Cell 36, for example, is in column 36 % 7 = 1 and row 36 / 7 = 5.
        EXPECT_EQ(r.left, rectMonth.left + LeftColumnWidth() + (c.nCell % 7) * cell.cx);
        // The caption and the row of day names together take two cell heights and four pixels.
        EXPECT_EQ(r.top, rectMonth.top + 2 * cell.cy + 4 + (c.nCell / 7) * cell.cy);
        EXPECT_EQ(r.Size(), cell);
        // 99 is none of the three valid results, so the hit test must really set it.
        int nOutside = 99;
        CRect rectHit;
        // The way back: the centre of the cell's rectangle must lead to the same date and the same
        // rectangle.
        CDateTime date = cal.HitTestDate(r.CenterPoint(), nOutside, &rectHit);
        EXPECT_EQ(Text(date), Text(CDateTime(c.nExpYear, c.nExpMonth, c.nExpDay)));
        EXPECT_EQ(nOutside, c.nOutside);
        EXPECT_EQ(rectHit, r);
        // This variant ignores grey days: a cell of a neighbouring month gives an empty date.
        EXPECT_EQ(Text(cal.HitTestDateInMonth(r.CenterPoint())),
                  c.nOutside == 0 ? Text(date) : std::string("empty"));
    }
}

// The week-number column's room stays when the numbers are off: switching
// them changes neither the month size nor where the grid begins.
TEST_F(LayoutTest, TheGridKeepsItsLeftColumnWithoutWeekNumbers)
{
    ShowOne(2024, 9, 0);
    for (BOOL bWeeks : {FALSE, TRUE})
    {
        SCOPED_TRACE(bWeeks ? "week numbers" : "no week numbers");
        cal.EnableWeekNumbers(bWeeks);
        CRect rectMonth;
        ASSERT_TRUE(cal.GetMonthRect(0, rectMonth));
        RECT rects[42];
        int nOffset = -1, nPrev = -1;
        cal.GetDayRects(0, rects, nOffset, nPrev);
        // Measured from the month's own left edge, so the centring of the month in the window
        // plays no part.
        EXPECT_EQ(rects[0].left - rectMonth.left, LeftColumnWidth());
        EXPECT_EQ(rectMonth.Width(), cal.GetMonthSize().cx);
    }
}

TEST_F(LayoutTest, DaysInMonthFollowTheLeapYearRule)
{
    // Each row is month, year, days. 1900 divides by 100 but not by 400 and has no leap day, while
    // 2000 has one. Month 13 gives 0 days.
    const int cases[][3] = {{2, 2024, 29}, {2, 2023, 28}, {2, 1900, 28}, {2, 2000, 29}, {4, 2024, 30},
                            {12, 2024, 31}, {1, 2025, 31}, {13, 2025, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CRAZPCalendar::GetDaysInMonth(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST_F(LayoutTest, MonthsFillTheWindowInRowsAndColumnsCentredHorizontally)
{
    cal.SetFirstDayOfWeek(0);
    cal.ShowMonth(2024, 9);
    CSize m = cal.GetMonthSize();
    ASSERT_GT(m.cx, 0);
    ASSERT_GT(m.cy, 0);
    const int cases[][2] = {{1, 1}, {3, 1}, {2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << " x " << c[1]);
        // The spare 30 and 10 pixels are too few for another column or row, so the month count
        // stays at c[0] x c[1]. The spare width shows the centring; the spare height stays below
        // the months.
        int cxWnd = m.cx * c[0] + 30, cyWnd = m.cy * c[1] + 10;
        cal.SetWindowPos(NULL, 0, 0, cxWnd, cyWnd, SWP_NOZORDER | SWP_NOMOVE);
        Pump(20);
        EXPECT_EQ(cal.GetColumns(), c[0]);
        EXPECT_EQ(cal.GetMonthCount(), c[0] * c[1]);
        CRect rect0, rectLast;
        ASSERT_TRUE(cal.GetMonthRect(0, rect0));
        EXPECT_EQ(rect0.left, 15);  // (30 spare pixels) / 2
        EXPECT_EQ(rect0.top, 0);
        ASSERT_TRUE(cal.GetMonthRect(cal.GetMonthCount() - 1, rectLast));
        // Months are numbered along the rows, so the last index is the bottom-right one. For 2 x 2
        // it is index 3, at 15 + m.cx and m.cy.
        EXPECT_EQ(rectLast.left, 15 + (c[0] - 1) * m.cx);
        EXPECT_EQ(rectLast.top, (c[1] - 1) * m.cy);
        CRect none;
        // Valid indexes end at the count minus one; the count itself is refused.
        EXPECT_FALSE(cal.GetMonthRect(cal.GetMonthCount(), none));
        EXPECT_TRUE(none.IsRectEmpty());
        // Scroll buttons in the outer top corners of the first row.
        CSize cell = cal.GetCellSize();
        EXPECT_EQ(cal.GetPrevButtonRect(), CRect(rect0.left, 0, rect0.left + cell.cx, cell.cy + 2));
        // The right edge of the last column, not of the window, which is 15 pixels further.
        int xRight = 15 + c[0] * m.cx;
        EXPECT_EQ(cal.GetNextButtonRect(), CRect(xRight - cell.cx, 0, xRight, cell.cy + 2));
        // The shown range: from day 1 of the first month to the end of the last one.
        EXPECT_EQ(Text(cal.GetFirstVisibleDate()), "2024-09-01");
        CDateTime last = cal.GetLastVisibleDate();
        // One month from September ends on 30 September, three on 30 November and four on 31
        // December, each at the last second of the day.
        CDateTime expLast = c[0] * c[1] == 1 ? CDateTime(2024, 9, 30, 23, 59, 59)
                            : c[0] * c[1] == 3 ? CDateTime(2024, 11, 30, 23, 59, 59)
                                               : CDateTime(2024, 12, 31, 23, 59, 59);
        EXPECT_TRUE(last == expLast) << Text(last);
    }
    // Smaller than one month still shows one.
    cal.SetWindowPos(NULL, 0, 0, m.cx / 2, m.cy / 2, SWP_NOZORDER | SWP_NOMOVE);
    Pump(20);
    // Half a month's width holds no whole column, yet the count does not drop to 0.
    EXPECT_EQ(cal.GetMonthCount(), 1);
}

TEST_F(LayoutTest, SingleMonthModeStretchesOneMonthUpToHalfAgainItsCells)
{
    SizeForMonths(1, 1);
    CSize normal = cal.GetCellSize();
    CSize month = cal.GetMonthSize();
    // The part of a month's width outside its seven day columns. It keeps its size when the cells
    // stretch, so it is taken off before the width is divided by 7.
    int nSide = month.cx - 7 * normal.cx;  // the right margin (no week numbers)
    cal.SetSingleMonthMode(TRUE);
    // Room for more: cells grow by half, no further.
    cal.SetWindowPos(NULL, 0, 0, month.cx * 3, month.cy * 3, SWP_NOZORDER | SWP_NOMOVE);
    Pump(20);
    EXPECT_EQ(cal.GetMonthCount(), 1);
    // Integer division rounds down: a cell 25 wide grows to 75 / 2 = 37.
    EXPECT_EQ(cal.GetCellSize(), CSize(3 * normal.cx / 2, 3 * normal.cy / 2));
    // Little room: the cells share what there is, less the margins of 2.
    int cxWnd = 7 * normal.cx + nSide, cyWnd = 8 * normal.cy;
    cal.SetWindowPos(NULL, 0, 0, cxWnd, cyWnd, SWP_NOZORDER | SWP_NOMOVE);
    Pump(20);
    EXPECT_EQ(cal.GetMonthCount(), 1);
    // Eight rows share the height: caption, day names and six weeks. With normal cells of 20 x 16,
    // the width gives (140 - 4) / 7 = 19 and the height (128 - 4) / 8 = 15.
    EXPECT_EQ(cal.GetCellSize(), CSize((cxWnd - 4 - nSide) / 7, (cyWnd - 4) / 8));
    CRect rect0;
    ASSERT_TRUE(cal.GetMonthRect(0, rect0));
    EXPECT_EQ(rect0.Width(), 7 * cal.GetCellSize().cx + nSide);
    cal.SetMargins(6, 6);
    // No resize follows SetMargins, so the new margins must reach the cell size on their own. In
    // the same example the cells become 128 / 7 = 18 by 116 / 8 = 14.
    EXPECT_EQ(cal.GetCellSize(), CSize((cxWnd - 12 - nSide) / 7, (cyWnd - 12) / 8));
}

TEST_F(LayoutTest, OnlyTheFirstMonthShowsDaysBeforeAndOnlyTheLastDaysAfter)
{
    SizeForMonths(3, 1);
    cal.SetFirstDayOfWeek(0);
    cal.ShowMonth(2024, 9);  // September (offset 0, 30 days), October (offset 2), November (offset 5)
    ASSERT_EQ(cal.GetMonthCount(), 3);
    // Draws a month's grid as 42 characters, 'x' for a cell with a rectangle and '.' for an empty
    // one.
    auto filled = [&](int nIndex) {
        RECT rects[42];
        int nOffset, nPrev;
        cal.GetDayRects(nIndex, rects, nOffset, nPrev);
        std::string s;
        for (int k = 0; k < 42; k++)
            s += ::IsRectEmpty(&rects[k]) ? '.' : 'x';
        return s;
    };
    // The first month would also show days before it, but September 2024 starts in cell 0 with
    // Sunday first, so there are none. Its unused cells at the end stay empty because October
    // follows in the window.
    EXPECT_EQ(filled(0), std::string(30, 'x') + std::string(12, '.'));
    EXPECT_EQ(filled(1), ".." + std::string(31, 'x') + std::string(9, '.'));
    // Five empty cells, then November's 30 days and 7 of December, which fill the grid to 42.
    EXPECT_EQ(filled(2), "....." + std::string(37, 'x'));
    RECT rect;
    // 1 December does have a grey cell in November's grid, but a rectangle is given for days of
    // the shown months themselves.
    EXPECT_FALSE(cal.GetDayRect(2024, 12, 1, rect));  // not a shown month
    EXPECT_TRUE(cal.GetDayRect(2024, 10, 31, rect));
    EXPECT_EQ(cal.GetMonthIndex(2024, 11), 2);
    EXPECT_EQ(cal.GetMonthIndex(2024, 8), -1);
    // The year counts too: September 2025 is not the September on show.
    EXPECT_EQ(cal.GetMonthIndex(2025, 9), -1);
}

TEST_F(LayoutTest, CaptionsAndWeekRowsAreHitBetweenTheScrollButtons)
{
    cal.EnableMultipleSelection(TRUE);
    cal.EnableWeekNumbers(TRUE);
    cal.SetFirstDayOfWeek(1);
    SizeForMonths(2, 1);
    cal.ShowMonth(2024, 9);
    CRect rect1;
    ASSERT_TRUE(cal.GetMonthRect(1, rect1));
    CRect band;
    EXPECT_EQ(cal.HitTestCaption(CPoint(rect1.CenterPoint().x, rect1.top + 3), band), 1);
    EXPECT_EQ(band.top, rect1.top);
    // The scroll buttons lie inside the caption bands, yet a point on one is not a caption hit, so
    // scrolling and caption clicks stay apart.
    EXPECT_EQ(cal.HitTestCaption(cal.GetPrevButtonRect().CenterPoint(), band), -1);
    EXPECT_EQ(cal.HitTestCaption(cal.GetNextButtonRect().CenterPoint(), band), -1);
    EXPECT_EQ(cal.HitTestCaption(CPoint(rect1.CenterPoint().x, rect1.bottom - 2), band), -1);

    // Week rows of September 2024 with Monday first: 26 Aug .. 30 Sep.
    CRect rect0;
    ASSERT_TRUE(cal.GetMonthRect(0, rect0));
    CSize cell = cal.GetCellSize();
    // The vertical centre of week row r. It is measured from the first month but serves the second
    // one too, as both stand in the same row of months.
    auto rowY = [&](int r) { return rect0.top + 2 * cell.cy + 4 + r * cell.cy + cell.cy / 2; };
    // The result is the first day of the row, even when that day belongs to the month before.
    EXPECT_EQ(Text(cal.HitTestWeek(CPoint(rect0.left + 2, rowY(0)), TRUE)), "2024-08-26");
    EXPECT_EQ(Text(cal.HitTestWeek(CPoint(rect0.left + 2, rowY(5)), TRUE)), "2024-09-30");
    EXPECT_EQ(Text(cal.HitTestWeek(CPoint(rect0.CenterPoint().x, rowY(2)), TRUE)), "empty");  // not the column
    // With FALSE the whole width of the row counts. Row 2 starts 14 days after 26 August, on 9
    // September.
    EXPECT_EQ(Text(cal.HitTestWeek(CPoint(rect0.CenterPoint().x, rowY(2)), FALSE)), "2024-09-09");
    // October 2024 has five rows: the sixth starts in November.
    EXPECT_EQ(Text(cal.HitTestWeek(CPoint(rect1.left + 2, rowY(5)), TRUE)), "empty");
    EXPECT_EQ(Text(cal.HitTestWeek(CPoint(rect1.left + 2, rowY(4)), TRUE)), "2024-10-28");
}

TEST_F(LayoutTest, WeekNumbersOfTheFirstRowsAnd54ShownAs1)
{
    struct
    {
        // The number expected for the month's first row. These values agree with counting from the
        // week that holds 1 January: with Sunday first, 1 September 2024 is day 245 and one cell
        // precedes 1 January, so (244 + 1) / 7 + 1 = 36.
        int nYear, nMonth, nFirstDay, nWeek;
    } cases[] = {
        {2026, 1, 1, 1},    // 1 Jan 2026 is a Thursday
        {2026, 3, 1, 9},    // 23 Feb - 1 Mar 2026
        {2000, 12, 0, 49},  // a leap year from a Saturday: its December has six rows, 49..54
        {2024, 9, 0, 36},
    };
    cal.EnableWeekNumbers(TRUE);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nYear << "-" << c.nMonth);
        ShowOne(c.nYear, c.nMonth, c.nFirstDay);
        EXPECT_EQ(cal.GetWeekNumber(0), c.nWeek);
    }
    // A year that touches 54 weeks shows the last one as 1; 53 is left as it is.
    EXPECT_EQ(CRAZPCalendar::GetDisplayedWeekNumber(54), 1);
    EXPECT_EQ(CRAZPCalendar::GetDisplayedWeekNumber(53), 53);
    cal.EnableWeekNumbers(FALSE);
    // 0 stands for no number while week numbers are switched off.
    EXPECT_EQ(cal.GetWeekNumber(0), 0);
}

TEST_F(LayoutTest, DayNameInitialsFollowTheFirstDayOfTheWeek)
{
    cal.SetFirstDayOfWeek(0);
    std::string s;
    // Index 0 is the leftmost column, so a change of first day rotates the string by one letter.
    for (int i = 0; i < 7; i++)
        s += (LPCSTR)cal.GetDayNames()[i];
    EXPECT_EQ(s, "SMTWTFS");
    cal.SetFirstDayOfWeek(1);
    s.clear();
    for (int i = 0; i < 7; i++)
        s += (LPCSTR)cal.GetDayNames()[i];
    EXPECT_EQ(s, "MTWTFSS");
}

TEST_F(LayoutTest, ABorderTakesTwoPixelsDrawnByTheVisualManager)
{
    // SetUp has already created the windows without a border. They are destroyed first because the
    // same host and calendar objects are used again for the new windows.
    TearDown();
    CreateAll(WS_CHILD | WS_VISIBLE | WS_BORDER);
    CRect rectWindow, rectClient;
    cal.GetWindowRect(rectWindow);
    cal.GetClientRect(rectClient);
    // Two pixels on each side make four in each direction.
    EXPECT_EQ(rectClient.Width(), rectWindow.Width() - 4);
    EXPECT_EQ(rectClient.Height(), rectWindow.Height() - 4);
    // RDW_FRAME includes the non-client area, where the border is drawn; without it only the
    // client area would be asked to repaint.
    cal.RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(30);
    orvisk_test::Image image = planner_test::CaptureChild(cal.GetSafeHwnd());
    int w = image.width, h = image.height;
    // The outer pixel line is dark at the top and left and light at the right and bottom. The
    // inner line, checked last, has the window colour.
    EXPECT_EQ(image.ColorAt(0, 0), g_razpGlobalData.clrBarDkShadow);
    EXPECT_EQ(image.ColorAt(w / 2, 0), g_razpGlobalData.clrBarDkShadow);
    EXPECT_EQ(image.ColorAt(w - 1, h / 2), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(image.ColorAt(w / 2, h - 1), g_razpGlobalData.clrBarHighlight);
    EXPECT_EQ(image.ColorAt(1, h / 2), g_razpGlobalData.clrWindow);
    EXPECT_EQ(image.ColorAt(w - 2, h / 2), g_razpGlobalData.clrWindow);

    // Without the border nothing is taken.
    TearDown();
    CreateAll();
    cal.GetWindowRect(rectWindow);
    cal.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Size(), rectWindow.Size());
}

TEST_F(LayoutTest, APopupCalendarSizesToOneMonthInsideTheWorkAreaAndDeletesItself)
{
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Allocated with new because this calendar deletes itself when its window is destroyed; an
    // object on the stack must not be deleted that way.
    CRAZPCalendar* pPopup = new CRAZPCalendar;
    // Asked for near the bottom-right corner: moved back inside.
    ASSERT_TRUE(pPopup->Create(WS_POPUP, CRect(rectWork.right - 10, rectWork.bottom - 10, rectWork.right, rectWork.bottom),
                               &host, 0));
    Pump(30);
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_EQ(pPopup->GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), (DWORD)(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    // The border was not asked for in Create: a popup calendar adds it itself.
    EXPECT_TRUE(pPopup->GetStyle() & WS_BORDER);
    // For a popup window GetParent returns the owner, so NULL shows that the host passed to Create
    // did not become one.
    EXPECT_EQ(::GetParent(pPopup->GetSafeHwnd()), (HWND)NULL);
    CRect rect;
    pPopup->GetWindowRect(rect);
    // The popup ends exactly at the work area's edges. The size checks below show that it was
    // moved there whole, not cut off.
    EXPECT_EQ(rect.right, rectWork.right);
    EXPECT_EQ(rect.bottom, rectWork.bottom);
    CSize m = pPopup->GetMonthSize();
    EXPECT_EQ(rect.Width(), m.cx + 4);  // the margins of 2
    EXPECT_EQ(rect.Height(), m.cy + 4);
    EXPECT_EQ(pPopup->GetMonthCount(), 1);
    orvisk_test::Image image = planner_test::CaptureChild(pPopup->GetSafeHwnd());
    EXPECT_EQ(image.ColorAt(0, 0), g_razpGlobalData.clrBarShadow);
    EXPECT_EQ(image.ColorAt(image.width - 1, image.height - 1), g_razpGlobalData.clrBarShadow);
    // pPopup is dangling after this call, so everything read from the calendar has to be read
    // before it.
    pPopup->DestroyWindow();  // deletes the object
    Pump(20);
}

TEST(CalendarVisualManagerTest, CalendarColoursComeFromTheButtonColoursAndATodayFrame)
{
    RAZP_CALENDAR_COLORS colors;
    // Fills the structure with a pattern so that a colour the manager leaves unset does not match
    // by chance.
    memset(&colors, 0x55, sizeof(colors));
    CRAZPVisualManager::GetInstance()->GetCalendarColors(NULL, colors);
    EXPECT_EQ(colors.clrCaption, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(colors.clrCaptionText, ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(colors.clrSelected, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(colors.clrSelectedText, ::GetSysColor(COLOR_BTNTEXT));
    // A COLORREF is laid out as 0x00BBGGRR, so this is RGB(187, 85, 3), the frame colour the
    // drawing test looks for around today.
    EXPECT_EQ(colors.clrTodayBorder, (COLORREF)0x000355BB);
}

TEST_F(LayoutTest, TheWindowClassAndTheMessagesGoByTheirNames)
{
    char szClass[128] = {};
    ASSERT_GT(::GetClassNameA(cal.GetSafeHwnd(), szClass, sizeof(szClass)), 0);
    // Only the first 13 characters, the name and its colon, are compared; what follows them is
    // left open.
    EXPECT_EQ(std::string(szClass).substr(0, 13), "RAZPCalendar:") << szClass;
    // Registering the same string again returns the same number, so equality shows which name each
    // message was registered under.
    EXPECT_EQ(::RegisterWindowMessageA("RAZM_CALENDAR_ON_SELCHANGED"), RAZM_CALENDAR_ON_SELCHANGED);
    EXPECT_EQ(::RegisterWindowMessageA("RAZM_CALENDAR_ON_MONTHCHANGED"), RAZM_CALENDAR_ON_MONTHCHANGED);
}

TEST_F(LayoutTest, PaintingLeavesTheRuntimeLocaleAsItWas)
{
    // A locale other than the user's, so that switching shows.
    ASSERT_NE(setlocale(LC_ALL, "C"), nullptr);
    {
        CRAZPDefaultLocale locale;
        // Copied into a string, because a later setlocale call may overwrite the buffer it
        // returns.
        std::string inner = setlocale(LC_ALL, NULL);
        EXPECT_NE(inner, "C") << "the user's locale " << (LPCSTR)CRAZPDefaultLocale::GetUserLocaleName();
    }
    // The locale object changed the process-wide setting while it lived, and the end of the block
    // has put "C" back.
    EXPECT_STREQ(setlocale(LC_ALL, NULL), "C");
    SizeForMonths(2, 1);
    // Painted at once, with two months whose text has to be drawn, so the last check sees the
    // locale as painting left it.
    cal.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
    EXPECT_STREQ(setlocale(LC_ALL, NULL), "C");
}

}  // namespace
