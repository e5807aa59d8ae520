// Drawing of the views, read back from the screen: working-hour and weekend
// fills, selected cells, the whole-day fill, appointment styles, the shadow,
// the exception image and the current-time marker; screenshots of each view.
#include <algorithm>
#include <gtest/gtest.h>
#include "planner_host.h"
#include "../toolkit_draw/draw_test_common.h"
#include "RAZPGlobalData.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"
#include "locale_override.h"
#include "planner_demo_week.h"
#include "test_clock.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

const COLORREF kGreen = RGB(0, 160, 0);

class DrawingTest : public PlannerFixture
{
protected:
    void SetUp() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        cx = 760;
        cy = 560;
        PlannerFixture::SetUp();
        planner.SetDrawFlags(0);
        planner.SetDate(CDateTime(2024, 5, 8));  // a Wednesday
    }
    CRAZPAppointment* Add(const CDateTime& s, const CDateTime& f, const char* text, COLORREF clr = CLR_DEFAULT,
                          BOOL bAllDay = FALSE)
    {
        CRAZPAppointment* pApp = MakeApp(s, f, text, bAllDay);
        pApp->SetBackgroundColor(clr);
        EXPECT_TRUE(planner.AddAppointment(pApp));
        return pApp;
    }
    orvisk_test::Image Capture()
    {
        planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages(30);
        return CaptureChild(Hwnd());
    }
    // A recurring daily series with one occurrence changed.
    void AddSeries()
    {
        CRAZPAppointment* pMaster = MakeDailySeries("Daily");
        pMaster->SetRecurrenceID(7);
        EXPECT_TRUE(planner.AddAppointment(pMaster));
    }
};

TEST_F(DrawingTest, WorkingHoursWeekendsAndSelectedCellsInTheDayView)
{
    planner.GetView(0)->SetDateInterval(CDateTime(2024, 5, 10), CDateTime(2024, 5, 11, 23, 59, 59));  // Fri, Sat
    CRAZPPlannerViewDay* pDay = DayView();
    pDay->OnVScroll(SB_THUMBPOSITION, 8, NULL);
    pDay->SetSelection(CDateTime(2024, 5, 10, 12, 0, 0), CDateTime(2024, 5, 10, 12, 59, 59), FALSE);
    orvisk_test::Image image = Capture();
    orvisk_test::SaveWindowPng(Hwnd(), "planner_day_fills");
    int nRow = pDay->GetRowHeight();
    CRect fri = pDay->GetDayRects()[0], sat = pDay->GetDayRects()[1];
    auto rowRect = [&](const CRect& day, int nHour) {
        int y = day.top + (nHour - pDay->GetScrollPosition()) * nRow;
        return CRect(day.left + 10, y + 1, day.right - 4, y + nRow - 2);
    };
    const COLORREF yellow = RGB(255, 255, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
    CRect work = rowRect(fri, 10), sat10 = rowRect(sat, 10), sel = rowRect(fri, 12), night = rowRect(fri, 20);
    int nArea = work.Width() * work.Height();
    EXPECT_GT(CountNear(image, work, white), nArea / 3);      // working: yellow and white checker
    EXPECT_GT(CountNear(image, work, yellow), nArea / 3);
    EXPECT_GT(CountNear(image, sat10, grey), nArea / 3);      // Saturday: non-working even at 10:00
    EXPECT_EQ(CountNear(image, sat10, white), 0);
    EXPECT_GT(CountNear(image, night, grey), nArea / 3);
    EXPECT_GT(CountNear(image, sel, g_razpGlobalData.clrHighlight), nArea * 9 / 10);
}

TEST_F(DrawingTest, WholeDaySelectionFillsTheAllDayCellOnly)
{
    planner.GetView(0)->SetDateInterval(CDateTime(2024, 5, 8), CDateTime(2024, 5, 9, 23, 59, 59));
    CRAZPPlannerViewDay* pDay = DayView();
    pDay->SetSelection(CDateTime(2024, 5, 9), CDateTime(2024, 5, 9, 23, 59, 59), FALSE);
    EXPECT_FALSE(pDay->IsWholeDaySelected(0));
    EXPECT_TRUE(pDay->IsWholeDaySelected(1));
    orvisk_test::Image image = Capture();
    int top = pDay->GetCaptionHeight() + 2, bottom = top + pDay->GetAllDayHeight() - 4;
    CRect d0(pDay->GetDayRects()[0].left + 2, top, pDay->GetDayRects()[0].right - 2, bottom);
    CRect d1(pDay->GetDayRects()[1].left + 2, top, pDay->GetDayRects()[1].right - 2, bottom);
    int nArea = d0.Width() * d0.Height();
    EXPECT_GT(CountNear(image, d1, g_razpGlobalData.clrWindow), nArea * 9 / 10);
    EXPECT_GT(CountNear(image, d0, g_razpGlobalData.clrBtnShadow), nArea * 9 / 10);
    // No time cell of the second day is filled as selected.
    CRect grid = pDay->GetDayRects()[1];
    grid.left += 8;
    EXPECT_EQ(CountNear(image, grid, g_razpGlobalData.clrHighlight, 2), 0);
}

struct StyleCase
{
    DWORD dwFlags;
    BOOL bSelected;
    const char* name;
};

TEST_F(DrawingTest, AppointmentFillsInTheFourDrawStyles)
{
    planner.SetType(3);
    const StyleCase cases[] = {
        {0, FALSE, "plain"}, {1, FALSE, "gradient"}, {2, FALSE, "rounded"}, {4, TRUE, "plain_selection"}};
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8), CDateTime(2024, 5, 8), "All day", kGreen, TRUE);
    for (const StyleCase& c : cases)
    {
        planner.SetDrawFlags(c.dwFlags);
        planner.ClearAppointmentSelection(FALSE);
        CRAZPAppointment* pQueried = planner.GetQueriedAppointments()[0];
        ASSERT_EQ(pQueried, pApp);
        if (c.bSelected)
            planner.SelectAppointment(pApp, TRUE, FALSE);
        orvisk_test::Image image = Capture();
        orvisk_test::SaveWindowPng(Hwnd(), std::string("planner_style_") + c.name);
        CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
        CRect inner(r.left + 6, r.top + 3, r.right - 6, r.bottom - 3);
        int nGreen = CountNear(image, inner, kGreen, 4);
        int nLighter = 0;
        for (int x = inner.left; x < inner.right; x++)
        {
            COLORREF p = image.ColorAt(x, inner.top);
            if (GetRValue(p) > 40 && GetGValue(p) > 170 && GetBValue(p) > 40)
                nLighter++;
        }
        if (c.dwFlags == 1)
        {
            EXPECT_GT(nLighter, 0) << c.name;  // the gradient runs to a lighter green
            EXPECT_LT(nGreen, inner.Width() * inner.Height() / 2) << c.name;
        }
        else
        {
            EXPECT_GT(nGreen, inner.Width() * inner.Height() / 3) << c.name;
        }
        if (c.dwFlags == 2)
        {
            // Rounded: the corner pixel is not filled.
            EXPECT_FALSE(Near(image.ColorAt(r.left + 3, r.top), kGreen, 4)) << c.name;
        }
    }
}

// Border flags of an appointment's piece on a date: 3 for the single piece
// of an appointment drawn in one cell.
int BorderOn(const CRAZPAppointment* pApp, const CDateTime& date)
{
    const CRAZPAppointmentDrawStruct* pDS = pApp->GetDrawMap().Find(date);
    return pDS != nullptr ? pDS->GetBorder() : 3;
}

TEST_F(DrawingTest, WeekCellEditAreaSpansALongPieceInsideItsFrameAndATimedPieceBesideItsTimes)
{
    planner.SetType(2);
    CRAZPAppointment* pTwoDays = Add(CDateTime(2024, 5, 6), CDateTime(2024, 5, 7), "Two days", kGreen, TRUE);
    CRAZPAppointment* pOneDay = Add(CDateTime(2024, 5, 8), CDateTime(2024, 5, 8), "One day", kGreen, TRUE);
    CRAZPAppointment* pTimed = Add(CDateTime(2024, 5, 9, 9, 0, 0), CDateTime(2024, 5, 9, 10, 0, 0), "Timed");
    Capture();
    // Long pieces, plain style: 3 pixels in from the piece on a side that
    // holds the start or finish, 2 where the appointment goes on.
    const struct { CRAZPAppointment* pApp; CDateTime date; int border, left, right; } cases[] = {
        {pTwoDays, CDateTime(2024, 5, 6), 1, 4, 3},
        {pTwoDays, CDateTime(2024, 5, 7), 2, 3, 4},
        {pOneDay, CDateTime(2024, 5, 8), 3, 4, 4},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(c.border, BorderOn(c.pApp, c.date));
        const CRect P = c.pApp->GetDrawRect(c.date);
        ASSERT_FALSE(P.IsRectEmpty());
        EXPECT_EQ(CRect(P.left + c.left, P.top, P.right - c.right, P.bottom), c.pApp->GetEditRect(c.date)) << c.border;
    }
    // A timed piece edits where its text goes, after the times.
    const CDateTime thursday(2024, 5, 9);
    ASSERT_FALSE(pTimed->GetDrawRect(thursday).IsRectEmpty());
    EXPECT_EQ(pTimed->GetTextRect(thursday), pTimed->GetEditRect(thursday));
    EXPECT_GT(pTimed->GetEditRect(thursday).left, pTimed->GetDrawRect(thursday).left + 20);
}

TEST_F(DrawingTest, DayViewCastsAShadowRightOfAnAppointment)
{
    struct Case {
        DWORD dwFlags;
        const char* name;
    };
    const Case cases[] = {{0, "plain"}, {2, "rounded"}};
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 4, 0, 0), "Shadow", kGreen);
    for (const Case& c : cases)
    {
        planner.SetDrawFlags(c.dwFlags);
        orvisk_test::Image image = Capture();
        orvisk_test::SaveWindowPng(Hwnd(), std::string("planner_shadow_") + c.name);
        CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
        // Non-working time is a yellow and grey checker; the shadow darkens it.
        COLORREF inShadow = image.ColorAt(r.right + 2, r.CenterPoint().y);
        COLORREF outside = image.ColorAt(r.right + 2, r.top - DayView()->GetRowHeight() + 2);
        COLORREF outside2 = image.ColorAt(r.right + 3, r.top - DayView()->GetRowHeight() + 2);
        int shadow = GetRValue(inShadow) + GetGValue(inShadow) + GetBValue(inShadow);
        int plain = std::min(GetRValue(outside) + GetGValue(outside) + GetBValue(outside),
                             GetRValue(outside2) + GetGValue(outside2) + GetBValue(outside2));
        EXPECT_LT(shadow, plain) << c.name;
    }
}

TEST_F(DrawingTest, DurationBarMarksTheTimeTakenInItsSlots)
{
    // Half-hour slots: a 2:15 start fills the bar from a quarter of its
    // two-slot height; a zero-length appointment is one row with a triangle.
    struct Case {
        int h1, m1, h2, m2;
        const char* name;
    };
    const Case cases[] = {{2, 0, 3, 0, "aligned"}, {2, 15, 3, 0, "quarter_past"}, {2, 0, 2, 0, "zero_length"}};
    const COLORREF kBlue = RGB(0, 0, 255);
    planner.SetTimeScale(1);
    const CDateTime d(2024, 5, 8);
    const int nRow = DayView()->GetRowHeight();
    for (const Case& c : cases)
    {
        planner.RemoveAllAppointments(FALSE);
        CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, c.h1, c.m1, 0), CDateTime(2024, 5, 8, c.h2, c.m2, 0),
                                     "Bar", kGreen);
        pApp->SetDurationColor(kBlue);
        orvisk_test::Image image = Capture();
        orvisk_test::SaveWindowPng(Hwnd(), std::string("planner_duration_bar_") + c.name);
        const CRect r = pApp->GetDrawRect(d);
        const CRect bar(r.left, r.top, r.left + 6, r.bottom);
        if (c.h1 == c.h2 && c.m1 == c.m2)
        {
            EXPECT_EQ(r.Height(), nRow) << c.name;
            // Above the diagonal from the top-left to (right, top + 6) only.
            EXPECT_TRUE(Near(image.ColorAt(bar.left + 4, bar.top + 1), kBlue, 8)) << c.name;
            EXPECT_FALSE(Near(image.ColorAt(bar.left + 1, bar.top + 4), kBlue, 8)) << c.name;
            EXPECT_FALSE(Near(image.ColorAt(bar.left + 3, bar.bottom - 2), kBlue, 8)) << c.name;
            continue;
        }
        EXPECT_EQ(r.Height(), 2 * nRow) << c.name;
        const BOOL bQuarter = c.m1 == 15;
        EXPECT_EQ(Near(image.ColorAt(bar.left + 3, bar.top + 2), kBlue, 8), !bQuarter) << c.name;
        EXPECT_EQ(Near(image.ColorAt(bar.left + 3, bar.top + nRow / 2 - 2), kBlue, 8), !bQuarter) << c.name;
        EXPECT_TRUE(Near(image.ColorAt(bar.left + 3, bar.top + nRow / 2 + 2), kBlue, 8)) << c.name;
        EXPECT_TRUE(Near(image.ColorAt(bar.left + 3, bar.bottom - 3), kBlue, 8)) << c.name;
    }
}

TEST_F(DrawingTest, LongTimedAppointmentMarksItsHoursInTheDayColumnsItCrosses)
{
    const COLORREF kBlue = RGB(0, 0, 255);
    planner.SetType(1);  // Monday 6 to Friday 10 May, one-hour rows
    CRAZPAppointment* pTrip = Add(CDateTime(2024, 5, 7, 10, 0, 0), CDateTime(2024, 5, 9, 12, 0, 0), "Trip");
    pTrip->SetDurationColor(kBlue);
    CRAZPPlannerViewDay* pView = static_cast<CRAZPPlannerViewDay*>(planner.GetCurrentView());
    pView->OnVScroll(SB_THUMBPOSITION, 8, NULL);  // when the hours do not all fit
    const int nScroll = pView->GetScrollPosition();
    ASSERT_LE(nScroll, 8);
    ASSERT_EQ(5, pView->GetDayRects().GetSize());
    orvisk_test::Image image = Capture();
    orvisk_test::SaveWindowPng(Hwnd(), "planner_duration_strips");
    const int nRow = pView->GetRowHeight();
    // The middle of the strip at the left of a day column, halfway through an hour.
    auto stripAt = [&](int nDay, int nHour) {
        const CRect& R = pView->GetDayRects()[nDay];
        const int y = R.top + (nHour - nScroll) * nRow + nRow / 2;
        EXPECT_LT(y, R.bottom) << nHour;
        return Near(image.ColorAt(R.left + 3, y), kBlue, 8);
    };
    const struct { int day, hour; bool blue; } cases[] = {
        {0, 12, false},                                    // Monday: before it
        {1, 9, false},  {1, 10, true},  {1, 20, true},    // Tuesday from 10:00
        {2, 8, true},   {2, 15, true},                     // Wednesday: the whole day
        {3, 11, true},  {3, 12, false},                    // Thursday up to 12:00
        {4, 11, false},                                    // Friday: after it
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.blue, stripAt(c.day, c.hour)) << "day " << c.day << " hour " << c.hour;
}

TEST_F(DrawingTest, SelectedAppointmentHasGripsInItsDurationColourOutsideThePlainSelection)
{
    struct Case {
        DWORD dwFlags;
        bool bGrips;
        const char* name;
    };
    const Case cases[] = {{0, true, "plain"}, {4, false, "plain_selection"}};
    const COLORREF kBlue = RGB(0, 0, 255);
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 4, 0, 0), "Grips", kGreen);
    pApp->SetDurationColor(kBlue);
    for (const Case& c : cases)
    {
        planner.SetDrawFlags(c.dwFlags);
        planner.ClearAppointmentSelection(FALSE);
        planner.SelectAppointment(pApp, TRUE, FALSE);
        orvisk_test::Image image = Capture();
        orvisk_test::SaveWindowPng(Hwnd(), std::string("planner_grips_") + c.name);
        const CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
        // A 4-pixel strip just above the top edge and just below the bottom.
        const CRect above(r.left + 1, r.top - 4, r.right - 1, r.top);
        const CRect below(r.left + 1, r.bottom, r.right - 1, r.bottom + 4);
        const int nAbove = CountNear(image, above, kBlue, 8), nBelow = CountNear(image, below, kBlue, 8);
        if (c.bGrips)
        {
            EXPECT_EQ(nAbove, above.Width() * above.Height()) << c.name;
            EXPECT_EQ(nBelow, below.Width() * below.Height()) << c.name;
        }
        else
        {
            EXPECT_EQ(nAbove, 0) << c.name;
            EXPECT_EQ(nBelow, 0) << c.name;
        }
    }
}

TEST_F(DrawingTest, ChangedOccurrenceShowsTheExceptionImage)
{
    AddSeries();
    planner.QueryAppointments();
    planner.AdjustLayout();
    CRAZPAppointment* pOcc = nullptr;
    for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
        if (planner.GetQueriedAppointments()[i] != nullptr && planner.GetQueriedAppointments()[i]->IsRecurrenceClone())
            pOcc = planner.GetQueriedAppointments()[i];
    ASSERT_NE(pOcc, nullptr);
    orvisk_test::Image before = Capture();
    CRect r = pOcc->GetDrawRect(CDateTime(2024, 5, 8));
    const COLORREF red = RGB(160, 0, 0), darkGreen = RGB(0, 96, 0);
    EXPECT_GT(CountNear(before, r, darkGreen, 4), 10);  // image 0: an occurrence
    EXPECT_EQ(CountNear(before, r, red, 4), 0);
    pOcc->SetDescription("Changed");
    pOcc->SetRecurrenceException(TRUE);
    ASSERT_TRUE(planner.UpdateAppointment(pOcc, pOcc->GetStart()));
    PumpMessages(20);
    pOcc = nullptr;
    for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
        if (planner.GetQueriedAppointments()[i] != nullptr && planner.GetQueriedAppointments()[i]->IsRecurrenceClone())
            pOcc = planner.GetQueriedAppointments()[i];
    ASSERT_NE(pOcc, nullptr);
    EXPECT_TRUE(pOcc->IsRecurrenceException());
    orvisk_test::Image after = Capture();
    EXPECT_GT(CountNear(after, pOcc->GetDrawRect(CDateTime(2024, 5, 8)), red, 4), 10);  // image 1
}

// Pixels an image index draws into a white 20 x 20 memory bitmap.
int PixelsDrawnByImage(int nIndex)
{
    draw_test::DibDC dib(20, 20);
    CRAZPPlannerManagerCtrl::DrawImage(dib.pdc(), CPoint(2, 2), nIndex);
    int n = 0;
    for (COLORREF c : dib.Pixels())
        n += c != RGB(255, 255, 255) ? 1 : 0;
    return n;
}

TEST(PlannerImages, DefaultImagesLoadOnFirstUseAndAnIndexOutsideDrawsNothing)
{
    CRAZPPlannerManagerCtrl::SetImages((LPCTSTR)NULL, 16);  // emptied
    EXPECT_EQ(CRAZPPlannerManagerCtrl::GetImageSize(), CSize(0, 0));
    EXPECT_EQ(CRAZPPlannerManagerCtrl::GetImageCount(), 0);
    // The first drawing loads the default strip of 16-pixel images.
    EXPECT_GT(PixelsDrawnByImage(0), 10);
    EXPECT_EQ(CRAZPPlannerManagerCtrl::GetImageSize().cx, 16);
    const int nCount = CRAZPPlannerManagerCtrl::GetImageCount();
    ASSERT_GE(nCount, 2);
    EXPECT_GT(PixelsDrawnByImage(nCount - 1), 10);
    for (int nIndex : {nCount, nCount + 5, -1})
        EXPECT_EQ(PixelsDrawnByImage(nIndex), 0) << nIndex;
    // A strip that cannot be loaded leaves the list empty until the default comes back.
    CRAZPPlannerManagerCtrl::SetImages(_T("NoSuchBitmap"), 16);
    EXPECT_EQ(CRAZPPlannerManagerCtrl::GetImageCount(), 0);
    CRAZPPlannerManagerCtrl::SetImages((LPCTSTR)NULL, 16);
    EXPECT_GT(PixelsDrawnByImage(1), 10);
    EXPECT_EQ(CRAZPPlannerManagerCtrl::GetImageCount(), nCount);
}

TEST_F(DrawingTest, CurrentTimeMarkerWhenTodayIsShown)
{
    // Now, whatever the day and time the test runs at.
    const orvisk_test::FixedLocalTime clock(2025, 7, 23, 14, 40);
    ASSERT_TRUE(clock.Holding());
    CDateTime now = CDateTime::GetCurrentTime();
    ASSERT_EQ(now, CDateTime(2025, 7, 23, 14, 40, 0));
    planner.SetDate(now);
    CRAZPPlannerViewDay* pDay = DayView();
    EXPECT_TRUE(pDay->IsTimerRunning());
    int nRow = pDay->GetRowHeight();
    int nRowNow = now.GetHour();
    pDay->OnVScroll(SB_THUMBPOSITION, nRowNow > 2 ? nRowNow - 2 : 0, NULL);
    orvisk_test::Image image = Capture();
    CRect bar = pDay->GetTimeBarRect();
    int header = pDay->GetCaptionHeight() + pDay->GetAllDayHeight();
    int y = bar.top - pDay->GetScrollPosition() * nRow + header - 1
            + RoundHalfUp((now.GetHour() + now.GetMinute() / 60.0) * nRow);
    CRect marker(bar.left + 6, std::max<int>(y - nRow / 4, bar.top + header), bar.right - 1, y - 1);
    ASSERT_LT(marker.top, marker.bottom);
    EXPECT_GT(CountNear(image, marker, g_razpGlobalData.clrActiveCaption, 4), 0);
    planner.SetDate(now + CDateTimeSpan(3, 0, 0, 0));
    EXPECT_FALSE(pDay->IsTimerRunning());
    orvisk_test::Image other = Capture();
    EXPECT_EQ(CountNear(other, CRect(bar.left + 6, header, bar.right - 1, bar.bottom), g_razpGlobalData.clrActiveCaption, 2),
              0);
}

// The timer's first tick after midnight of the last shown day stops it and
// paints the time bar at once, without the marker.
TEST_F(DrawingTest, FirstTickAfterMidnightOfTheShownDayStopsTheTimerAndClearsTheMarker)
{
    const orvisk_test::FixedLocalTime evening(2025, 7, 23, 23, 30);
    ASSERT_TRUE(evening.Holding());
    planner.SetDate(CDateTime::GetCurrentTime());
    CRAZPPlannerViewDay* pDay = DayView();
    ASSERT_TRUE(pDay->IsTimerRunning());
    pDay->OnVScroll(SB_BOTTOM, 0, NULL);
    const int nRow = pDay->GetRowHeight();
    const CRect bar = pDay->GetTimeBarRect();
    const int header = pDay->GetCaptionHeight() + pDay->GetAllDayHeight();
    const int y = bar.top - pDay->GetScrollPosition() * nRow + header - 1 + RoundHalfUp(23.5 * nRow);
    const CRect marker(bar.left + 6, std::max<int>(y - nRow / 4, bar.top + header), bar.right - 1, y - 1);
    ASSERT_LT(marker.top, marker.bottom);
    ASSERT_LE(y, bar.bottom);
    EXPECT_GT(CountNear(Capture(), marker, g_razpGlobalData.clrActiveCaption, 4), 0);

    const orvisk_test::FixedLocalTime night(2025, 7, 24, 0, 1);
    ::SendMessage(Hwnd(), WM_TIMER, RAZP_PLANNER_TIME_TIMER, 0);
    EXPECT_FALSE(pDay->IsTimerRunning());
    EXPECT_FALSE(::GetUpdateRect(Hwnd(), NULL, FALSE));
    // The tick's own painting (no repaint of the window in between) reaching the screen.
    int nLeft = -1;
    const DWORD dwStart = ::GetTickCount();
    do
    {
        PumpMessages(20);
        nLeft = CountNear(CaptureChild(Hwnd()), marker, g_razpGlobalData.clrActiveCaption, 2);
    } while (nLeft != 0 && ::GetTickCount() - dwStart < 3000);
    EXPECT_EQ(nLeft, 0);
}

// What the day view's time bar writes and how many slot ticks (short lines of
// 18 pixels ending at the labels' right side) it draws, recorded in a metafile.
struct TimeBarRecord
{
    std::vector<std::string> texts;
    int nTicks = 0;
};

struct TimeBarState
{
    TimeBarRecord rec;
    POINT pt = {0, 0};
    int xTickEnd = 0;
};

int CALLBACK CollectTimeBar(HDC, HANDLETABLE*, const ENHMETARECORD* pRec, int, LPARAM lParam)
{
    TimeBarState& st = *reinterpret_cast<TimeBarState*>(lParam);
    if (pRec->iType == EMR_EXTTEXTOUTW)
    {
        const EMREXTTEXTOUTW* p = reinterpret_cast<const EMREXTTEXTOUTW*>(pRec);
        const WCHAR* psz = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(p) + p->emrtext.offString);
        std::string text;
        for (DWORD i = 0; i < p->emrtext.nChars; i++)
            text += (char)psz[i];
        st.rec.texts.push_back(text);
    }
    else if (pRec->iType == EMR_EXTTEXTOUTA)
    {
        const EMREXTTEXTOUTA* p = reinterpret_cast<const EMREXTTEXTOUTA*>(pRec);
        st.rec.texts.push_back(std::string(reinterpret_cast<const char*>(p) + p->emrtext.offString, p->emrtext.nChars));
    }
    else if (pRec->iType == EMR_MOVETOEX)
    {
        const EMRMOVETOEX* p = reinterpret_cast<const EMRMOVETOEX*>(pRec);
        st.pt = {p->ptl.x, p->ptl.y};
    }
    else if (pRec->iType == EMR_LINETO)
    {
        const EMRLINETO* p = reinterpret_cast<const EMRLINETO*>(pRec);
        if (p->ptl.y == st.pt.y && st.pt.x == st.xTickEnd - 18 && p->ptl.x == st.xTickEnd)
            st.rec.nTicks++;
        st.pt = {p->ptl.x, p->ptl.y};
    }
    return 1;
}

TimeBarRecord RecordTimeBar(CRAZPPlannerViewDay* pDay)
{
    TimeBarState state;
    const CRect bar = pDay->GetTimeBarRect();
    state.xTickEnd = bar.right - 5;
    CDC dc;
    dc.Attach(::CreateEnhMetaFileA(NULL, NULL, NULL, NULL));
    pDay->OnDrawTimeBar(&dc, bar, FALSE);
    HENHMETAFILE hemf = ::CloseEnhMetaFile(dc.Detach());
    ::EnumEnhMetaFile(NULL, hemf, CollectTimeBar, &state, NULL);
    ::DeleteEnhMetaFile(hemf);
    return state.rec;
}

// One label per hour with 60-minute slots, " 9:00" with a leading blank, noon
// and midnight as "12 pm" and "12 am" on a 12-hour clock; with smaller slots a
// minutes text and the hour in a big font, the designator on the first label
// fully in view and on 12; ticks only above two slots per hour.
TEST_F(DrawingTest, TimeBarLabelsAndSlotTicksFollowTheClockAndTheTimeScale)
{
    std::vector<std::string> h24, h12;
    for (int h = 0; h < 24; h++)
    {
        char sz[16];
        sprintf(sz, "%2d:00", h);
        h24.push_back(sz);
        const int n = h % 12 == 0 ? 12 : h % 12;
        sprintf(sz, "%2d:00", n);
        h12.push_back(n == 12 ? (h == 0 ? "12 am" : "12 pm") : sz);
    }
    // Quarter hours on a 12-hour clock, scrolled by six rows: hour 0 is out of
    // view, hour 1 starts above the grid, hour 2 is the first label fully in view.
    std::vector<std::string> quarters12;
    for (int h = 1; h < 24; h++)
    {
        const int n = h % 12 == 0 ? 12 : h % 12;
        quarters12.push_back(h == 2 || n == 12 ? (h < 12 ? "am" : "pm") : "00");
        quarters12.push_back(std::to_string(n));
    }
    std::vector<std::string> halves24;
    for (int h = 0; h < 24; h++)
    {
        halves24.push_back("00");
        halves24.push_back(std::to_string(h));
    }
    struct Case
    {
        const char* name;
        const char* szTime;  // LOCALE_ITIME
        int nScale;          // 0: 60 minutes, 1: 30, 3: 15
        int nScroll;
        std::vector<std::string> texts;
        int nTicks;
    };
    const Case cases[] = {
        {"hours, 24-hour clock", "1", 0, 0, h24, 0},
        {"hours, 12-hour clock", "0", 0, 0, h12, 0},
        {"half hours", "1", 1, 0, halves24, 0},
        {"quarter hours, 12-hour clock", "0", 3, 6, quarters12, 1 + 3 * 22},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        orvisk_test::LocaleOverride locale({{LOCALE_ITIME, c.szTime}, {LOCALE_S1159, "AM"}, {LOCALE_S2359, "PM"}});
        planner.SetTimeScale(c.nScale);
        CRAZPPlannerViewDay* pDay = DayView();
        pDay->OnVScroll(SB_THUMBPOSITION, c.nScroll, NULL);
        ASSERT_EQ(pDay->GetScrollPosition(), c.nScroll);
        TimeBarRecord rec = RecordTimeBar(pDay);
        EXPECT_EQ(rec.texts, c.texts);
        EXPECT_EQ(rec.nTicks, c.nTicks);
    }
    planner.SetTimeScale(0);
}

TEST_F(DrawingTest, ScreenshotsOfTheFourViews)
{
    planner.SetDrawFlags(1);
    AddSeries();
    Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Planning meeting", RGB(160, 200, 255));
    Add(CDateTime(2024, 5, 8, 9, 30, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Call");
    Add(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 10, 30, 0), "Review", RGB(255, 200, 160));
    Add(CDateTime(2024, 5, 8), CDateTime(2024, 5, 8), "Holiday", RGB(200, 255, 200), TRUE);
    CRAZPAppointment* pTrip =
        Add(CDateTime(2024, 5, 9, 10, 0, 0), CDateTime(2024, 5, 14, 12, 0, 0), "Trip", RGB(255, 230, 150));
    pTrip->SetDurationColor(RGB(0, 0, 255));
    planner.QueryAppointments();
    planner.AdjustLayout();
    planner.SelectAppointment(planner.GetQueriedAppointments()[planner.GetQueriedAppointments().GetSize() - 1], TRUE);
    DayView()->OnVScroll(SB_THUMBPOSITION, 7, NULL);
    const char* names[4] = {"planner_view_day", "planner_view_workweek", "planner_view_week", "planner_view_month"};
    for (int t = 0; t < 4; t++)
    {
        planner.SetType(t);
        if (t == 1)
            planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 7, NULL);
        orvisk_test::Image image = Capture();
        EXPECT_FALSE(orvisk_test::SaveWindowPng(Hwnd(), names[t]).empty());
        // Every view draws the light blue meeting somewhere.
        EXPECT_GT(CountNear(image, CRect(0, 0, image.width, image.height), RGB(160, 200, 255), 12), 20) << names[t];
    }
}

// The demo's week, added to a shown planner whose Wednesday it already
// shows: it is on the screen without a click or another paint asked for.
TEST_F(DrawingTest, TheDemosWeekIsShownAsSoonAsItIsAddedToAShownPlanner)
{
    planner.UpdateWindow();
    PumpMessages(30);
    planner_demo::FillWeek(planner, CDateTime(2024, 5, 8));
    PumpMessages(60);
    CRAZPAppointment* pMeeting = NULL;
    for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
        if (planner.GetQueriedAppointments()[i]->GetDescription() == "Planning meeting")
            pMeeting = planner.GetQueriedAppointments()[i];
    ASSERT_NE(pMeeting, nullptr);
    const CRect rect = pMeeting->GetDrawRect(CDateTime(2024, 5, 8));
    ASSERT_FALSE(rect.IsRectEmpty());
    const orvisk_test::Image image = CaptureChild(Hwnd());
    orvisk_test::SaveWindowPng(Hwnd(), "planner_demo_week_shown");
    EXPECT_GT(CountNear(image, rect, RGB(160, 200, 255), 12), rect.Width() * rect.Height() / 4);
}

// The up and down icons come from the toolkit's resources (this program
// links every script of res/toolkit, as the application does): a month cell
// with more than it can show draws its down icon.
TEST_F(DrawingTest, AFullMonthCellDrawsTheDownIconOfTheToolkitsResources)
{
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH);
    for (int i = 0; i < 8; i++)
        Add(CDateTime(2024, 5, 8, 8 + i, 0, 0), CDateTime(2024, 5, 8, 8 + i, 30, 0), "Item");
    const CArray<CRect, CRect&>& downs = View()->GetDownRects();
    ASSERT_EQ(downs.GetSize(), 1);
    const orvisk_test::Image image = Capture();
    orvisk_test::SaveWindowPng(Hwnd(), "planner_month_down_icon");
    // The icon's black arrow on its light yellow face.
    EXPECT_GE(CountNear(image, downs[0], RGB(0, 0, 0), 16), 5);
    EXPECT_GE(CountNear(image, downs[0], RGB(255, 255, 225), 8), 20);
}

}  // namespace
