// The calendar's selection: the selection operations and the map order,
// clicks, drags, Ctrl toggling and week drags with the real mouse, grey
// days, the scroll buttons with their auto-repeat, the Today button and the
// notifications.
#include <gtest/gtest.h>

#include <algorithm>

#include "calendar_host.h"
#include "poisoned_delete.h"
#include "test_clock.h"

namespace ORVISK_TEST_FILE {

using namespace calendar_test;

class SelectionTest : public CalendarFixture
{
protected:
    void ShowOne(int nYear, int nMonth, int nFirstDay = 0)
    {
        SizeForMonths(1, 1);
        cal.SetFirstDayOfWeek(nFirstDay);
        cal.ShowMonth(nYear, nMonth);
        host.log.clear();
    }
};

TEST_F(SelectionTest, SelectingTheOnlySelectedDayAgainChangesAndSendsNothing)
{
    ShowOne(2024, 9);
    cal.SetDate(CDateTime(2024, 9, 10));
    EXPECT_EQ(host.Names(), "SELCHANGED");
    EXPECT_EQ(host.log[0].wParam, 0u);
    EXPECT_EQ((HWND)host.log[0].lParam, cal.GetSafeHwnd());
    host.log.clear();
    cal.m_bSelectionChanged = FALSE;
    cal.SetDate(CDateTime(2024, 9, 10));
    EXPECT_EQ(host.Names(), "");
    EXPECT_FALSE(cal.m_bSelectionChanged);
    // A time of day makes it another date: the day is entered without it.
    cal.SetDate(CDateTime(2024, 9, 10, 15, 30, 0));
    EXPECT_EQ(host.Names(), "SELCHANGED");
    EXPECT_EQ(SortedText(cal), "2024-09-10");
}

TEST_F(SelectionTest, TheMapOrderDecidesGetDateAndTheListOrder)
{
    ShowOne(2026, 1);
    CList<CDateTime, const CDateTime&> lst;
    lst.AddTail(CDateTime(2026, 1, 3));
    lst.AddTail(CDateTime(2026, 1, 5));
    lst.AddTail(CDateTime(2026, 1, 11));
    lst.AddTail(CDateTime(2026, 1, 20));
    std::string before = SortedText(cal);
    cal.SelectDates(lst);  // ignored without multiple selection
    EXPECT_EQ(SortedText(cal), before);
    cal.EnableMultipleSelection(TRUE);
    cal.SelectDates(lst);
    // Buckets (hash mod 17) of 3, 5, 11, 20 January 2026: 5, 4, 1, 5; a
    // bucket yields its newest entry first.
    std::vector<CDateTime> v = SelectedDates(cal);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(Text(v[0]), "2026-01-11");
    EXPECT_EQ(Text(v[1]), "2026-01-05");
    EXPECT_EQ(Text(v[2]), "2026-01-20");
    EXPECT_EQ(Text(v[3]), "2026-01-03");
    EXPECT_EQ(Text(cal.GetDate()), "2026-01-11");
}

TEST_F(SelectionTest, SelectionOperationsAndTheirNotifications)
{
    ShowOne(2024, 9);
    cal.EnableMultipleSelection(TRUE);
    cal.SetDate(CDateTime(2024, 9, 2));
    cal.SelectDate(CDateTime(2024, 9, 4), TRUE);
    cal.SelectDate(CDateTime(2024, 9, 4), TRUE);  // already selected
    cal.SelectDate(CDateTime(2024, 9, 6), TRUE, FALSE);
    EXPECT_EQ(SortedText(cal), "2024-09-02,2024-09-04,2024-09-06");
    EXPECT_EQ(host.Count("SELCHANGED"), 2);
    cal.UnselectDate(CDateTime(2024, 9, 4));
    cal.UnselectDate(CDateTime(2024, 9, 5));  // not selected: nothing
    EXPECT_EQ(host.Count("SELCHANGED"), 3);
    EXPECT_EQ(SortedText(cal), "2024-09-02,2024-09-06");

    // A date in another month moves the view so that its month comes first.
    host.log.clear();
    cal.SelectDate(CDateTime(2025, 2, 14), TRUE);
    EXPECT_EQ(cal.GetFirstYear(), 2025);
    EXPECT_EQ(cal.GetFirstMonth(), 2);
    EXPECT_EQ(host.Names(), "SELCHANGED");
    EXPECT_EQ(SortedText(cal), "2024-09-02,2024-09-06,2025-02-14");

    // Turning multiple selection off empties a selection of several days, silently.
    host.log.clear();
    cal.EnableMultipleSelection(FALSE);
    EXPECT_EQ(cal.GetSelectedCount(), 0);
    EXPECT_EQ(host.Names(), "");
    cal.SetDate(CDateTime(2025, 2, 3));
    cal.SelectDate(CDateTime(2025, 2, 4), TRUE);  // add counts as replace
    EXPECT_EQ(SortedText(cal), "2025-02-04");
    EXPECT_TRUE(cal.ClearSelectedDates(FALSE));
    EXPECT_FALSE(cal.ClearSelectedDates());
    EXPECT_EQ(Text(cal.GetDate()), "empty");
}

TEST_F(SelectionTest, ScrollingCarriesAFirstMonthSelectionAlongAndClampsItsDay)
{
    ShowOne(2026, 1);
    cal.SetDate(CDateTime(2026, 1, 31));
    host.log.clear();
    cal.ScrollNextMonth();
    EXPECT_EQ(SortedText(cal), "2026-02-28");
    ASSERT_EQ(host.Names(), "SELCHANGED,MONTHCHANGED");
    EXPECT_EQ(host.log[1].wParam, (WPARAM)((2026 << 16) | 2));
    EXPECT_EQ((HWND)host.log[1].lParam, cal.GetSafeHwnd());
    host.log.clear();
    cal.ScrollPrevMonth();
    cal.ScrollPrevMonth();
    EXPECT_EQ(SortedText(cal), "2025-12-28");
    EXPECT_EQ(cal.GetFirstYear(), 2025);
    EXPECT_EQ(host.log.back().wParam, (WPARAM)((2025 << 16) | 12));

    // A selection that stays in view does not move.
    SizeForMonths(3, 1);
    cal.SetDate(CDateTime(2026, 1, 15));
    host.log.clear();
    cal.ScrollPrevMonth();  // November, December, January
    EXPECT_EQ(SortedText(cal), "2026-01-15");
    EXPECT_EQ(host.Names(), "MONTHCHANGED");
}

TEST_F(SelectionTest, ASingleClickNotifiesAtButtonDownAndSelectsOneDay)
{
    ShowOne(2024, 9);
    cal.SetDate(CDateTime(2024, 9, 3));
    host.log.clear();
    MoveTo(DayOnScreen(cal, 2024, 9, 17));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(60);
    EXPECT_EQ(host.Names(), "SELCHANGED");
    EXPECT_EQ(SortedText(cal), "2024-09-17");
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(60);
    EXPECT_EQ(host.Names(), "SELCHANGED");
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(::GetFocus(), cal.GetSafeHwnd());
}

TEST_F(SelectionTest, DragsSelectRangesAndCtrlTogglesThem)
{
    ShowOne(2024, 9);
    cal.EnableMultipleSelection(TRUE);
    cal.SetDate(CDateTime(2024, 9, 20));
    host.log.clear();
    DragFromTo(DayOnScreen(cal, 2024, 9, 10), DayOnScreen(cal, 2024, 9, 12));
    EXPECT_EQ(SortedText(cal), "2024-09-10,2024-09-11,2024-09-12");
    EXPECT_EQ(host.Names(), "SELCHANGED");

    // Backwards with Ctrl: 11 and 12 go, 13 comes.
    host.log.clear();
    DragFromTo(DayOnScreen(cal, 2024, 9, 13), DayOnScreen(cal, 2024, 9, 11), VK_CONTROL);
    EXPECT_EQ(SortedText(cal), "2024-09-10,2024-09-13");
    EXPECT_EQ(host.Names(), "SELCHANGED");

    // Ctrl-clicks add and remove single days.
    ClickAt(DayOnScreen(cal, 2024, 9, 25), VK_CONTROL);
    EXPECT_EQ(SortedText(cal), "2024-09-10,2024-09-13,2024-09-25");
    ClickAt(DayOnScreen(cal, 2024, 9, 10), VK_CONTROL);
    EXPECT_EQ(SortedText(cal), "2024-09-13,2024-09-25");
    // A plain click starts again.
    ClickAt(DayOnScreen(cal, 2024, 9, 5));
    EXPECT_EQ(SortedText(cal), "2024-09-05");
}

// A drag over days that the cancel mode ends (the button then released
// away from the calendar) adds nothing, now or at the release of a later
// click on a scroll button, and stops showing its range; the owner hears
// that the press emptied the selection.
TEST_F(SelectionTest, ADayDragEndedByTheCancelModeAddsNothingThenOrLater)
{
    ShowOne(2024, 9);
    cal.EnableMultipleSelection(TRUE);
    cal.SetDate(CDateTime(2024, 9, 20));
    host.log.clear();
    orvisk_test::DragOptions o;
    o.bRelease = false;
    orvisk_test::Drag(DayOnScreen(cal, 2024, 9, 10), DayOnScreen(cal, 2024, 9, 12), o, [](DWORD ms) { Pump(ms); });
    RECT rect11;
    ASSERT_TRUE(cal.GetDayRect(2024, 9, 11, rect11));
    ASSERT_EQ(planner_test::CaptureChild(cal.GetSafeHwnd()).ColorAt(rect11.left + 1, rect11.top + 1),
              g_razpGlobalData.clrBtnFace);
    cal.SendMessage(WM_CANCELMODE);
    EXPECT_NE(::GetCapture(), cal.GetSafeHwnd());
    MoveTo(ClientOnScreen(host.GetSafeHwnd(), POINT{cx - 20, cy - 20}));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(60);
    EXPECT_EQ(SortedText(cal), "");
    EXPECT_EQ(host.Names(), "SELCHANGED");
    EXPECT_EQ(planner_test::CaptureChild(cal.GetSafeHwnd()).ColorAt(rect11.left + 1, rect11.top + 1),
              g_razpGlobalData.clrWindow);

    host.log.clear();
    ClickAt(orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), cal.GetNextButtonRect()));
    EXPECT_EQ(cal.GetFirstMonth(), 10);
    EXPECT_EQ(SortedText(cal), "");
    EXPECT_EQ(host.Names(), "MONTHCHANGED");
}

TEST_F(SelectionTest, DraggingInTheWeekColumnSelectsWholeWeeks)
{
    ShowOne(2024, 9, 1);
    cal.EnableMultipleSelection(TRUE);
    cal.EnableWeekNumbers(TRUE);
    SizeForMonths(1, 1);
    host.log.clear();
    CRect rectMonth;
    ASSERT_TRUE(cal.GetMonthRect(0, rectMonth));
    CSize cell = cal.GetCellSize();
    auto row = [&](int r) {
        POINT pt = {rectMonth.left + 3, rectMonth.top + 2 * cell.cy + 4 + r * cell.cy + cell.cy / 2};
        return ClientOnScreen(cal.GetSafeHwnd(), pt);
    };
    // Over the week column the week cursor shows.
    MoveTo(row(1));
    HCURSOR hWeek = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(17066));
    ASSERT_NE(hWeek, (HCURSOR)NULL);
    cal.SendMessage(WM_SETCURSOR, (WPARAM)cal.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), g_razpGlobalData.hcurCalendarSelect);
    EXPECT_NE(g_razpGlobalData.hcurCalendarSelect, (HCURSOR)NULL);

    DragFromTo(row(1), row(2));  // the weeks from Monday 2 and Monday 9 September
    EXPECT_EQ(cal.GetSelectedCount(), 14);
    EXPECT_TRUE(cal.IsDateSelected(CDateTime(2024, 9, 2)));
    EXPECT_TRUE(cal.IsDateSelected(CDateTime(2024, 9, 15)));
    EXPECT_FALSE(cal.IsDateSelected(CDateTime(2024, 9, 16)));
    EXPECT_EQ(host.Count("SELCHANGED"), 1);
}

TEST_F(SelectionTest, AGreyDayScrollsOneMonthAndIsSelectedInBothModes)
{
    for (BOOL bMultiple : {FALSE, TRUE})
    {
        SCOPED_TRACE(bMultiple ? "multiple" : "single");
        ShowOne(2024, 9, 1);
        cal.EnableMultipleSelection(bMultiple);
        cal.SetDate(CDateTime(2024, 9, 18));
        host.log.clear();
        RECT rects[42];
        int nOffset, nPrev;
        cal.GetDayRects(0, rects, nOffset, nPrev);
        ClickAt(orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), rects[0]));  // 26 August
        EXPECT_EQ(cal.GetFirstMonth(), 8);
        EXPECT_EQ(SortedText(cal), "2024-08-26");
        EXPECT_EQ(host.Count("MONTHCHANGED"), 1);
        EXPECT_EQ(host.log.back().name, "SELCHANGED");
        // And the day after the month's end: August 2024 starts on a
        // Thursday, so 1 September is cell 3 + 31.
        host.log.clear();
        cal.GetDayRects(0, rects, nOffset, nPrev);
        ClickAt(orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), rects[34]));
        EXPECT_EQ(cal.GetFirstMonth(), 9);
        EXPECT_EQ(SortedText(cal), "2024-09-01");
    }
}

// The calendar's window takes double clicks: two quick clicks on a scroll
// button are two clicks, two months, on either button.
TEST_F(SelectionTest, ADoubleClickOnAScrollButtonScrollsTwoMonths)
{
    for (bool bNext : {true, false})
    {
        SCOPED_TRACE(bNext ? "next" : "previous");
        ShowOne(2024, 6);
        MoveTo(orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), bNext ? cal.GetNextButtonRect() : cal.GetPrevButtonRect()));
        orvisk_test::ClickHere(2);
        Pump(60);
        EXPECT_EQ(cal.GetFirstMonth(), bNext ? 8 : 4);
        EXPECT_EQ(host.Count("MONTHCHANGED"), 2);
        Pump(::GetDoubleClickTime() + 50);  // the next click is no double click
    }
}

TEST_F(SelectionTest, HoldingAScrollButtonRepeatsSlowlyThenFast)
{
    ShowOne(2024, 1);
    POINT next = orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), cal.GetNextButtonRect());
    MoveTo(next);
    const DWORD dwStart = ::GetTickCount();
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(2000);  // one at once, then every 300 ms: about 7
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    const DWORD dwHeld = ::GetTickCount() - dwStart;
    Pump(50);
    int nMonths = (cal.GetFirstYear() - 2024) * 12 + cal.GetFirstMonth() - 1;
    // At most one at the press, one per 300 ms for eleven ticks, then one
    // per 100 ms (a loaded machine holds longer than asked, or ticks late).
    const int nMost = 1 + (int)std::min<DWORD>(dwHeld / 300, 11) + (dwHeld > 3300 ? (int)(dwHeld - 3300) / 100 : 0);
    EXPECT_GE(nMonths, 4) << dwHeld << " ms";
    EXPECT_LE(nMonths, nMost + 1) << dwHeld << " ms";
    EXPECT_EQ(host.Count("MONTHCHANGED"), nMonths);
    Pump(400);  // released: no more
    EXPECT_EQ((cal.GetFirstYear() - 2024) * 12 + cal.GetFirstMonth() - 1, nMonths);

    // The phases, tick by tick, with the cursor held over the previous button
    // and then moved off it.
    ShowOne(2024, 1);
    POINT prev = orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), cal.GetPrevButtonRect());
    MoveTo(prev);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(20);
    cal.KillTimer(CRAZPCalendar::nRepeatTimerID);
    EXPECT_EQ(cal.GetFirstMonth(), 12);  // the press itself
    for (int i = 0; i < 10; i++)
        cal.SendMessage(WM_TIMER, CRAZPCalendar::nRepeatTimerID);
    EXPECT_TRUE(cal.m_bRepeatFirstPhase);
    EXPECT_EQ(cal.GetFirstMonth(), 2);
    cal.SendMessage(WM_TIMER, CRAZPCalendar::nRepeatTimerID);
    EXPECT_FALSE(cal.m_bRepeatFirstPhase);
    cal.KillTimer(CRAZPCalendar::nRepeatTimerID);
    EXPECT_EQ(cal.GetFirstMonth(), 1);
    EXPECT_EQ(cal.GetFirstYear(), 2023);
    MoveTo({prev.x, prev.y + 60});
    cal.SendMessage(WM_TIMER, CRAZPCalendar::nRepeatTimerID);  // off the button: paused
    cal.SendMessage(WM_TIMER, 7);                              // not ours
    EXPECT_EQ(cal.GetFirstMonth(), 1);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(30);
}

TEST_F(SelectionTest, TheTodayButtonShowsTodaysMonthWithoutSelecting)
{
    // Today, whatever day the test runs on.
    const orvisk_test::FixedLocalTime today(2025, 7, 23);
    ASSERT_TRUE(today.Holding());
    cal.EnableTodayButton(TRUE);
    ShowOne(2020, 3);
    cal.SetWindowPos(NULL, 0, 0, cal.GetMonthSize().cx + 4, cal.GetMonthSize().cy + 60, SWP_NOZORDER | SWP_NOMOVE);
    Pump(20);
    cal.SetDate(CDateTime(2020, 3, 5));
    CButton& button = cal.GetTodayButton();
    ASSERT_TRUE(button.IsWindowVisible());
    EXPECT_TRUE(button.IsWindowEnabled());
    CRect rectButton, rectMonth;
    button.GetWindowRect(rectButton);
    cal.ScreenToClient(rectButton);
    ASSERT_TRUE(cal.GetMonthRect(0, rectMonth));
    EXPECT_GE(rectButton.top, rectMonth.bottom);
    EXPECT_EQ(cal.GetDaysRect().bottom, rectButton.top - 4);
    host.log.clear();
    ClickAt(orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), rectButton));
    EXPECT_EQ(cal.GetFirstYear(), 2025);
    EXPECT_EQ(cal.GetFirstMonth(), 7);
    EXPECT_EQ(SortedText(cal), "2020-03-05");
    EXPECT_EQ(host.Count("SELCHANGED"), 0);
    EXPECT_EQ(::GetFocus(), cal.GetSafeHwnd());

    // Too low for a month: the button goes.
    cal.SetWindowPos(NULL, 0, 0, cal.GetMonthSize().cx, cal.GetMonthSize().cy / 2, SWP_NOZORDER | SWP_NOMOVE);
    Pump(20);
    EXPECT_FALSE(button.IsWindowVisible());
    EXPECT_FALSE(button.IsWindowEnabled());
}

// The owner deletes the calendar on its n-th notice of a kind; the deleted
// calendar's pages are unreadable, so a calendar touching itself afterwards
// faults.
TEST(CalendarOwnerTest, ACalendarDeletedOnItsOwnNoticeIsNotTouchedAfterwards)
{
    enum Gesture { Click, Hold, Drag };
    struct Case
    {
        const char* name;
        Gesture gesture;
        BOOL bMultiple;
        BOOL bFirstMonthSelected;  // a selection that a scroll carries along
        const char* where;         // "next" (the button), "grey" (cell 41) or "10" (the 10th)
        const char* deleteOn;
        int nDeleteOn;             // the notice (counted from 1) that deletes the calendar
        const char* notes;         // all heard
    };
    const Case cases[] = {
        {"a day clicked", Click, FALSE, FALSE, "10", "SELCHANGED", 1, "SELCHANGED"},
        {"the next-month button clicked", Click, FALSE, FALSE, "next", "MONTHCHANGED", 1, "MONTHCHANGED"},
        {"the selection carried by a scroll", Click, FALSE, TRUE, "next", "SELCHANGED", 1, "SELCHANGED"},
        {"a grey day of the next month clicked", Click, FALSE, FALSE, "grey", "MONTHCHANGED", 1, "MONTHCHANGED"},
        {"the next-month button held", Hold, FALSE, FALSE, "next", "MONTHCHANGED", 2, "MONTHCHANGED,MONTHCHANGED"},
        {"a range dragged", Drag, TRUE, FALSE, "10", "SELCHANGED", 1, "SELCHANGED"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CalendarHost host;
        ASSERT_TRUE(host.CreateHost(10, 10, 300, 300));
        TestCalendar* pCal = new orvisk_test::GuardedOnDelete<TestCalendar>();
        ASSERT_TRUE(pCal->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &host, 200));
        const HWND hwndCal = pCal->GetSafeHwnd();
        const CSize m = pCal->GetMonthSize();
        pCal->SetWindowPos(NULL, 0, 0, m.cx + 4, m.cy + 4, SWP_NOZORDER | SWP_NOMOVE);
        pCal->SetFirstDayOfWeek(0);
        pCal->ShowMonth(2024, 9);  // day 1 a Sunday: cells 30 to 41 are in October
        pCal->EnableMultipleSelection(c.bMultiple);
        pCal->ShowMonth(2024, 9);
        if (c.bFirstMonthSelected)
            pCal->SetDate(CDateTime(2024, 9, 3));
        else
            pCal->ClearSelectedDates(FALSE, TRUE);
        orvisk_test::Activate(host.GetSafeHwnd());
        pCal->SetFocus();
        Pump(30);
        POINT pt;
        if (strcmp(c.where, "next") == 0)
            pt = orvisk_test::CenterOnScreen(hwndCal, pCal->GetNextButtonRect());
        else if (strcmp(c.where, "grey") == 0)
        {
            RECT rects[42];
            int nOffset = 0, nPrevDays = 0;
            pCal->GetDayRects(0, rects, nOffset, nPrevDays);
            pt = orvisk_test::CenterOnScreen(hwndCal, rects[41]);
        }
        else
            pt = DayOnScreen(*pCal, 2024, 9, 10);
        const POINT ptTo = DayOnScreen(*pCal, 2024, 9, 12);
        host.log.clear();
        int nHeard = 0;
        host.onNote = [&](const Note& note) {
            if (note.name == c.deleteOn && ++nHeard == c.nDeleteOn && ::IsWindow(hwndCal))
            {
                pCal->DestroyWindow();
                delete pCal;
            }
        };

        // At a user's speed: no pause between the press and the release,
        // nor in the drag.
        if (c.gesture == Click)
        {
            MoveTo(pt);
            orvisk_test::ClickHere();
        }
        else if (c.gesture == Drag)
            orvisk_test::QuickDrag(pt, ptTo);
        else
        {
            MoveTo(pt);
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
        }
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndCal); }, 10000, [] { PumpOnce(); }));
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        Pump(50);
        EXPECT_EQ(host.Names(), c.notes);
        host.onNote = nullptr;
        if (::IsWindow(hwndCal))
        {
            pCal->DestroyWindow();
            delete pCal;
        }
        host.DestroyWindow();
        Pump(20);
    }
    ::SetCursorPos(0, 0);
}

}  // namespace
