// A calendar linked with a planner control: the planner's shown days are
// selected in the calendar and its appointments mark days; keys pressed in the
// calendar reach the planner; a host that follows the calendar moves the
// planner; appointments dragged from the planner onto a calendar day land on
// that day.
#include <gtest/gtest.h>

#include "RAZPPlannerDropTarget.h"
#include "calendar_host.h"
#include "ole_text_data.h"
#include "poisoned_delete.h"
#include "test_clock.h"

namespace ORVISK_TEST_FILE {

using namespace calendar_test;

// Drags with the real mouse from a thread of its own while this thread pumps
// (and runs the drag loop once the drag starts).
void DragFromThreadOfItsOwn(POINT from, POINT to)
{
    const DWORD dwThisThread = ::GetCurrentThreadId();
    orvisk_test::WhileInputThread(
        [&] {
            orvisk_test::DragOptions o;
            o.nSteps = 12;
            o.dwCaptureThread = dwThisThread;
            o.dwInputThread = dwThisThread;
            orvisk_test::Drag(from, to, o, [](DWORD ms) { ::Sleep(ms); });
        },
        [] { PumpOnce(); });
    Pump(100);
}

class LinkTest : public ::testing::Test
{
protected:
    // Today, whatever day the test runs on: the calendar opens on today's
    // month, and whether the planner's days are already in sight depends on it.
    orvisk_test::FixedLocalTime today{2025, 7, 23};
    CalendarHost host;
    planner_test::TestPlanner planner;
    TestCalendar cal;

    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
    void SetUp() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        ASSERT_TRUE(host.CreateHost(10, 10, 900, 480));
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 560, 480), &host, 100));
        ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(570, 0, 890, 470), &host, 200));
        cal.EnableMultipleSelection(TRUE);
        cal.SetFirstDayOfWeek(1);
        cal.SetPlanner(&planner);
        planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY);
        planner.SetDate(CDateTime(2024, 5, 8));
        planner.SetCalendar(&cal);
        orvisk_test::Activate(host.GetSafeHwnd());
        planner.SetFocus();
        Pump(40);
        host.log.clear();
    }
    void TearDown() override
    {
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        if (::IsWindow(cal.GetSafeHwnd()))
            cal.DestroyWindow();
        if (::IsWindow(planner.GetSafeHwnd()))
            planner.DestroyWindow();
        if (::IsWindow(host.GetSafeHwnd()))
            host.DestroyWindow();
        ::SetCursorPos(0, 0);
        Pump(20);
    }
    CRAZPAppointment* Add(const CDateTime& s, const CDateTime& f, const char* text, BOOL bAllDay = FALSE)
    {
        CRAZPAppointment* pApp = planner_test::MakeApp(s, f, text, bAllDay);
        EXPECT_TRUE(planner.AddAppointment(pApp));
        return pApp;
    }
    // Offers an appointment as dragged planner data; false when it could
    // not be written.
    static bool OfferAppointment(CRAZPAppointment* pApp, COleDataSource& source, COleDataObject& data)
    {
        XRAZPAppointmentArray ar;
        ar.Add(pApp);
        CSharedFile file(GMEM_MOVEABLE, 4096);
        if (!CRAZPPlannerManagerCtrl::WriteAppointmentsToFile(&file, ar))
            return false;
        source.CacheGlobalData((CLIPFORMAT)CRAZPPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
        data.Attach(source.GetDataObject(), FALSE);
        return true;
    }
    std::string Marked(int nYear, int nMonth)
    {
        std::string s;
        for (int d = 1; d <= CRAZPCalendar::GetDaysInMonth(nMonth, nYear); d++)
            if (cal.IsDateMarked(nYear, nMonth, d))
                s += (s.empty() ? "" : ",") + std::to_string(d);
        return s;
    }
    static std::string Range(const CDateTime& first, int nDays)
    {
        std::string s;
        for (int i = 0; i < nDays; i++)
            s += (s.empty() ? "" : ",") + Text(first + CDateTimeSpan(i, 0, 0, 0));
        return s;
    }
};

TEST_F(LinkTest, ThePlannersShownDaysAreSelectedInTheCalendar)
{
    EXPECT_EQ(SortedText(cal), "2024-05-08");
    EXPECT_EQ(cal.GetFirstMonth(), 5);

    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
    EXPECT_EQ(SortedText(cal), Range(CDateTime(2024, 5, 6), 7));
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WORK_WEEK);
    EXPECT_EQ(SortedText(cal), Range(CDateTime(2024, 5, 6), 5));
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH);
    EXPECT_EQ(SortedText(cal), Range(planner.GetDateStart(), planner.GetViewDuration()));
    EXPECT_GE(planner.GetViewDuration(), 28);

    // The planner's date moves: the calendar follows, into another month too.
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY);
    planner.SetDate(CDateTime(2024, 9, 3));
    EXPECT_EQ(SortedText(cal), "2024-09-03");
    EXPECT_GE(cal.GetMonthIndex(2024, 9), 0);
    planner.SetDate(CDateTime(2025, 6, 3));
    EXPECT_EQ(cal.GetFirstYear(), 2025);  // moved so that June 2025 comes first
    EXPECT_EQ(cal.GetFirstMonth(), 6);
    EXPECT_EQ(host.Count("SELCHANGED"), 0);  // the link does not notify

    // Already in step: the calendar is left alone.
    cal.m_bSelectionChanged = FALSE;
    planner.UpdateCalendarsSelection();
    EXPECT_FALSE(cal.m_bSelectionChanged);
    cal.SelectDate(CDateTime(2025, 6, 4), FALSE, FALSE);
    cal.m_bSelectionChanged = FALSE;
    planner.UpdateCalendarsSelection();
    EXPECT_TRUE(cal.m_bSelectionChanged);
    EXPECT_EQ(SortedText(cal), "2025-06-03");
}

TEST_F(LinkTest, AWeekStartingOnSundaySelectsFromTheSunday)
{
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(0);
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
    planner.SetDate(CDateTime(2024, 5, 22));
    CDateTime start = planner.GetDateStart();
    CDateTime sunday = GetFirstDayOfWeekDate(start, 1);
    EXPECT_EQ(sunday.GetDayOfWeek(), 1);
    EXPECT_EQ(SortedText(cal), Range(sunday, 7));
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
}

TEST_F(LinkTest, AppointmentsMarkTheirDays)
{
    Add(CDateTime(2024, 5, 6, 10, 0, 0), CDateTime(2024, 5, 8, 9, 0, 0), "Monday to Wednesday");
    Add(CDateTime(2024, 5, 14), CDateTime(2024, 5, 15), "All day", TRUE);
    Add(CDateTime(2024, 5, 20, 10, 0, 0), CDateTime(2024, 5, 21, 0, 0, 0), "Ends at midnight");
    Add(CDateTime(2024, 5, 23, 9, 0, 0), CDateTime(2024, 5, 23, 10, 0, 0), "One hour");
    Add(CDateTime(2025, 7, 1, 9, 0, 0), CDateTime(2025, 7, 1, 10, 0, 0), "Not shown");
    ASSERT_EQ(cal.GetMonthIndex(2025, 7), -1);
    EXPECT_EQ(Marked(2024, 5), "6,7,8,20,23");
    EXPECT_EQ(cal.GetMarkedCount(), 5);
    EXPECT_EQ(Marked(2025, 7), "");

    // The marks are drawn in the bold font: a marked 7 looks unlike the
    // unmarked ones, which look alike.
    orvisk_test::Image image = planner_test::CaptureChild(cal.GetSafeHwnd());
    auto cell = [&](int nMonth, int nDay) {
        RECT rect;
        EXPECT_TRUE(cal.GetDayRect(2024, nMonth, nDay, rect));
        std::vector<COLORREF> v;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                v.push_back(image.ColorAt(x + 2, y + 2));  // inside the border
        return v;
    };
    ASSERT_GE(cal.GetMonthIndex(2024, 7), 0);
    EXPECT_NE(cell(5, 7), cell(6, 7));  // 7 May marked, 7 June not
    EXPECT_EQ(cell(6, 7), cell(7, 7));

    planner.RemoveAllAppointments();
    EXPECT_EQ(Marked(2024, 5), "");
}

// Appointments running in from long before the shown months or out far
// beyond them mark only what the calendar shows.
TEST_F(LinkTest, AppointmentsSpanningMillenniaMarkTheShownDays)
{
    Add(CDateTime(1700, 1, 1, 9, 0, 0), CDateTime(2024, 5, 3, 10, 0, 0), "Ends in May");
    EXPECT_EQ(Marked(2024, 5), "1,2,3");
    Add(CDateTime(2024, 5, 30, 9, 0, 0), CDateTime(7024, 5, 3, 10, 0, 0), "Five thousand years");
    EXPECT_EQ(Marked(2024, 5), "1,2,3,30,31");
    ASSERT_GE(cal.GetMonthIndex(2024, 6), 0);
    std::string all;
    for (int d = 1; d <= 30; d++)
        all += (all.empty() ? "" : ",") + std::to_string(d);
    EXPECT_EQ(Marked(2024, 6), all);
    // Nothing outside the shown dates is marked.
    const CDateTimeSpan shown = cal.GetLastVisibleDate() - cal.GetFirstVisibleDate();
    EXPECT_LE(cal.GetMarkedCount(), shown.GetTotalDays() + 1);
}

TEST_F(LinkTest, KeysPressedInTheCalendarReachThePlannerWhichTheCalendarFollows)
{
    cal.SetFocus();
    Pump(20);
    orvisk_test::PressKey(VK_RIGHT);
    Pump(80);
    ASSERT_EQ(host.Count("KEYDOWN"), 1);
    EXPECT_EQ(host.log.back().wParam, (WPARAM)VK_RIGHT);
    EXPECT_EQ(Text(planner.GetDate()), "2024-05-09");
    EXPECT_EQ(SortedText(cal), "2024-05-09");
    EXPECT_EQ(::GetFocus(), cal.GetSafeHwnd());
}

TEST_F(LinkTest, AHostFollowingTheCalendarMovesThePlanner)
{
    host.onNote = [&](const Note& note) {
        if (note.name != "SELCHANGED")
            return;
        std::vector<CDateTime> v = SelectedDates(cal);
        if (!v.empty())
            planner.SetDate(*std::min_element(v.begin(), v.end(),
                                              [](const CDateTime& a, const CDateTime& b) { return a < b; }));
    };
    ClickAt(DayOnScreen(cal, 2024, 5, 15));
    EXPECT_EQ(Text(planner.GetDate()), "2024-05-15");
    EXPECT_EQ(SortedText(cal), "2024-05-15");
    EXPECT_EQ(host.Count("SELCHANGED"), 1);
    EXPECT_EQ(host.Count("DATE_CHANGED"), 1);
}

TEST_F(LinkTest, AnAppointmentDraggedOntoACalendarDayLandsThereWithItsTimes)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 30, 0), "Moved");
    planner.AdjustLayout(TRUE);
    Pump(30);
    CRect rectApp = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    CRect rectClient;
    planner.GetClientRect(rectClient);
    ASSERT_FALSE(rectApp.IsRectEmpty());
    ASSERT_TRUE(rectClient.PtInRect(rectApp.CenterPoint()));
    POINT from = ClientOnScreen(planner.GetSafeHwnd(), rectApp.CenterPoint());
    POINT to = DayOnScreen(cal, 2024, 5, 16);
    host.log.clear();
    DragFromThreadOfItsOwn(from, to);
    XRAZPAppointmentArray all;
    planner.QueryStorage(all, CDateTime(2024, 5, 1), CDateTime(2024, 5, 31, 23, 59, 59));
    ASSERT_EQ(all.GetSize(), 1);
    EXPECT_EQ(Text(all[0]->GetStart()), "2024-05-16");
    EXPECT_EQ(all[0]->GetStart().GetHour(), 9);
    EXPECT_EQ(all[0]->GetFinish().GetHour(), 10);
    EXPECT_EQ(all[0]->GetFinish().GetMinute(), 30);
    EXPECT_EQ(Text(planner.GetDate()), "2024-05-16");
    EXPECT_EQ(SortedText(cal), "2024-05-16");
    EXPECT_EQ(Marked(2024, 5), "16");
    EXPECT_TRUE(cal.GetDropRect().IsRectEmpty());
    EXPECT_EQ(host.Count("DRAG"), 1);
}

TEST_F(LinkTest, DropFeedbackOnlyOverDaysOfShownMonthsAndNeverForAReadOnlyPlanner)
{
    // The planner's data reaches the calendar as it would from a drag.
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Data");
    COleDataSource source;
    COleDataObject data;
    ASSERT_TRUE(OfferAppointment(pApp, source, data));

    RECT rect;
    ASSERT_TRUE(cal.GetDayRect(2024, 5, 16, rect));
    CPoint day = CRect(rect).CenterPoint();
    EXPECT_EQ(cal.OnDragEnter(&data, 0, day), (DROPEFFECT)DROPEFFECT_MOVE);
    EXPECT_EQ(cal.GetDropRect(), CRect(rect));
    EXPECT_EQ(cal.OnDragOver(&data, MK_CONTROL, day), (DROPEFFECT)DROPEFFECT_COPY);
    // A grey day of the next month is no target.
    RECT rects[42];
    int nOffset, nPrev;
    cal.GetDayRects(cal.GetMonthCount() - 1, rects, nOffset, nPrev);
    EXPECT_EQ(cal.OnDragOver(&data, 0, CRect(rects[41]).CenterPoint()), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_TRUE(cal.GetDropRect().IsRectEmpty());
    EXPECT_FALSE(cal.OnDrop(&data, DROPEFFECT_MOVE, CRect(rects[41]).CenterPoint()));
    EXPECT_FALSE(cal.OnDrop(&data, DROPEFFECT_LINK, day));
    planner.SetReadOnly(TRUE);
    EXPECT_EQ(cal.OnDragOver(&data, 0, day), (DROPEFFECT)DROPEFFECT_NONE);
    planner.SetReadOnly(FALSE);
    // Dropped by hand as a copy: the original stays.
    EXPECT_TRUE(cal.OnDrop(&data, DROPEFFECT_COPY, day));
    XRAZPAppointmentArray all;
    planner.QueryStorage(all, CDateTime(2024, 5, 1), CDateTime(2024, 5, 31, 23, 59, 59));
    EXPECT_EQ(all.GetSize(), 2);
    EXPECT_EQ(Marked(2024, 5), "8,16");
    // Without a planner nothing is accepted.
    cal.SetPlanner(NULL);
    EXPECT_EQ(cal.OnDragOver(&data, 0, day), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_FALSE(cal.OnDrop(&data, DROPEFFECT_MOVE, day));
}

// A drop target serves its control when it has one, whatever calendar it
// also names; for a calendar it lets only the planner's data through, so text
// dropped on a day begins no change operation of the planner.
TEST_F(LinkTest, DropTargetPassesOnlyPlannerDataToTheCalendarAndServesAControlFirst)
{
    RECT rect;
    ASSERT_TRUE(cal.GetDayRect(2024, 5, 16, rect));
    const CPoint day = CRect(rect).CenterPoint();
    {
        COleDataSource text;
        orvisk_test::CacheText(text, "hello");
        COleDataObject data;
        data.Attach(text.GetDataObject(), FALSE);
        CRAZPPlannerDropTarget target;
        target.m_pCalendar = &cal;
        EXPECT_EQ(target.OnDragEnter(&cal, &data, 0, day), (DROPEFFECT)DROPEFFECT_NONE);
        EXPECT_EQ(target.OnDragOver(&cal, &data, 0, day), (DROPEFFECT)DROPEFFECT_NONE);
        EXPECT_EQ(target.OnDropEx(&cal, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, day), (DROPEFFECT)DROPEFFECT_NONE);
        target.OnDragLeave(&cal);
        Pump(30);
        EXPECT_EQ(host.Count("BEGIN_CHANGE"), 0) << host.Names();
        EXPECT_EQ(host.Count("END_CHANGE"), 0) << host.Names();
    }
    {
        CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Data");
        COleDataSource source;
        COleDataObject data;
        ASSERT_TRUE(OfferAppointment(pApp, source, data));
        CRAZPPlannerDropTarget target;
        target.m_pPlanner = &planner;
        target.m_pCalendar = &cal;
        // The point lies on a day of the calendar and on the planner's time grid.
        const CPoint point = day;
        ASSERT_TRUE(CRect(planner.GetCurrentView()->GetDayRects()[0]).PtInRect(point));
        EXPECT_NE(target.OnDragOver(&planner, &data, 0, point), (DROPEFFECT)DROPEFFECT_NONE);
        EXPECT_GT(planner.GetCurrentView()->GetDropPreview().GetSize(), 0);
        EXPECT_TRUE(cal.GetDropRect().IsRectEmpty());
        target.OnDragLeave(&planner);
        EXPECT_EQ(planner.GetCurrentView()->GetDropPreview().GetSize(), 0);
    }
}

// A planner and a calendar linked both ways, each its own object on the heap
// (a deleted one faults when touched), for the tests of one side going. The
// host is no dialog, which would take the planner's arrow keys.
class LinkGoingTest : public ::testing::Test
{
protected:
    orvisk_test::FixedLocalTime today{2025, 7, 23};
    planner_test::PlannerHost host;
    planner_test::TestPlanner* pPlanner = new orvisk_test::GuardedOnDelete<planner_test::TestPlanner>;
    TestCalendar* pCal = new orvisk_test::GuardedOnDelete<TestCalendar>;

    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(10, 10, 900, 480));
        ASSERT_TRUE(pPlanner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 560, 480), &host, 100));
        ASSERT_TRUE(pCal->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(570, 0, 890, 470), &host, 200));
        pCal->EnableMultipleSelection(TRUE);
        pCal->SetPlanner(pPlanner);
        pPlanner->SetDate(CDateTime(2024, 5, 8));
        pPlanner->SetCalendar(pCal);
        orvisk_test::Activate(host.GetSafeHwnd());
        Pump(40);
    }
    void TearDown() override
    {
        DeletePlanner();
        DeleteCalendar();
        if (::IsWindow(host.GetSafeHwnd()))
            host.DestroyWindow();
        Pump(20);
    }
    template <class T>
    static void DeleteControl(T*& pControl)
    {
        if (pControl == nullptr)
            return;
        pControl->DestroyWindow();
        delete pControl;
        pControl = nullptr;
    }
    void DeletePlanner() { DeleteControl(pPlanner); }
    void DeleteCalendar() { DeleteControl(pCal); }
    // An appointment on 8 May from nine, shown by the planner: where it is
    // on the screen, and where 16 May is on the calendar.
    void AddAppointmentToMove(POINT& from, POINT& to)
    {
        pPlanner->SetDate(CDateTime(2024, 5, 8));
        CRAZPAppointment* pApp =
            planner_test::MakeApp(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 30, 0), "Moved");
        ASSERT_TRUE(pPlanner->AddAppointment(pApp));
        pPlanner->AdjustLayout(TRUE);
        Pump(30);
        const CRect rectApp = pApp->GetDrawRect(CDateTime(2024, 5, 8));
        ASSERT_FALSE(rectApp.IsRectEmpty());
        from = ClientOnScreen(pPlanner->GetSafeHwnd(), rectApp.CenterPoint());
        to = DayOnScreen(*pCal, 2024, 5, 16);
    }
    static std::string DateText(const CDateTime& date) { return Text(date); }
    // The planner's query override closes the planner the first time it is
    // asked for the days its calendar shows; s_nClosed counts it.
    static inline LinkGoingTest* s_pClosing = nullptr;
    static inline int s_nClosed = 0;
    void ClosePlannerOnItsCalendarsQuery()
    {
        s_pClosing = this;
        s_nClosed = 0;
        pPlanner->onQuery = [](const CDateTime& dtFrom, const CDateTime& dtTo) {
            LinkGoingTest* pTest = s_pClosing;
            if (s_nClosed == 0 && pTest->pCal != nullptr && dtFrom == pTest->pCal->GetFirstVisibleDate()
                && dtTo == pTest->pCal->GetLastVisibleDate())
            {
                s_nClosed++;
                pTest->DeletePlanner();  // last act: the function object went with the planner
            }
        };
    }
};

// The calendar pane closed without unlinking: the planner's next Right moves
// its day and reaches no calendar, and its own window goes cleanly.
TEST_F(LinkGoingTest, APlannerWhoseCalendarWasDeletedMovesOnWithoutIt)
{
    orvisk_test::FaultCounter faults;
    DeleteCalendar();
    EXPECT_EQ(pPlanner->GetCalendar(), nullptr);
    pPlanner->SetFocus();
    Pump(20);
    ASSERT_EQ(::GetFocus(), pPlanner->GetSafeHwnd());
    orvisk_test::PressKey(VK_RIGHT);
    Pump(80);
    EXPECT_EQ(DateText(pPlanner->GetDate()), "2024-05-09");
    DeletePlanner();  // removes its appointments and updates its calendar on the way
    EXPECT_EQ(faults.Faults(), 0);
}

// Only the calendar's window went (its object lives on): the planner forgets
// it all the same, and does not take it back when it is made again.
TEST_F(LinkGoingTest, APlannerForgetsACalendarWhoseWindowWent)
{
    pCal->DestroyWindow();
    EXPECT_EQ(pPlanner->GetCalendar(), nullptr);
    ASSERT_TRUE(pCal->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(570, 0, 890, 470), &host, 200));
    pPlanner->SetDate(CDateTime(2024, 5, 20));
    EXPECT_EQ(pPlanner->GetCalendar(), nullptr);
    EXPECT_NE(SortedText(*pCal), "2024-05-20");
}

// The host rebuilds its calendar pane when the planner tells of
// appointments changed by a drop (each update, or the drop as a whole): an
// appointment dragged with the real mouse from the planner onto a day of the
// calendar lands on that day, nothing touches the deleted calendar or its
// drop target (its pages fault), and the new calendar follows the planner.
class LinkRebuiltTest : public LinkGoingTest,
                        public ::testing::WithParamInterface<std::tuple<orvisk_test::InputPath, const char*>>
{
protected:
    void Rebuild()
    {
        DeleteCalendar();
        pCal = new orvisk_test::GuardedOnDelete<TestCalendar>;
        ASSERT_TRUE(pCal->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(570, 0, 890, 470), &host, 200));
        pCal->EnableMultipleSelection(TRUE);
        pCal->SetPlanner(pPlanner);
        pPlanner->SetCalendar(pCal);
    }
};

TEST_P(LinkRebuiltTest, AnAppointmentDroppedOnACalendarRebuiltOnThePlannersNoticeLandsThere)
{
    orvisk_test::ScopedInputPath path(std::get<0>(GetParam()));
    const std::string rebuildOn = std::get<1>(GetParam());
    orvisk_test::FaultCounter faults;
    POINT from = {}, to = {};
    ASSERT_NO_FATAL_FAILURE(AddAppointmentToMove(from, to));
    int nRebuilt = 0;
    std::string heard;
    host.onMessage = [&](const std::string& name, WPARAM, LPARAM) -> LRESULT {
        heard += name + " ";
        if (name == rebuildOn && nRebuilt++ == 0)
            Rebuild();
        return 0;
    };
    DragFromThreadOfItsOwn(from, to);
    host.onMessage = nullptr;
    EXPECT_EQ(nRebuilt, 1) << heard;
    EXPECT_EQ(faults.Faults(), 0) << heard;
    XRAZPAppointmentArray all;
    pPlanner->QueryStorage(all, CDateTime(2024, 5, 1), CDateTime(2024, 5, 31, 23, 59, 59));
    ASSERT_EQ(all.GetSize(), 1) << heard;
    EXPECT_EQ(DateText(all[0]->GetStart()), "2024-05-16");
    EXPECT_EQ(all[0]->GetStart().GetHour(), 9);
    EXPECT_EQ(DateText(pPlanner->GetDate()), "2024-05-16");
    EXPECT_EQ(pPlanner->GetCalendar(), pCal);
    EXPECT_EQ(SortedText(*pCal), "2024-05-16");
    EXPECT_TRUE(pCal->GetDropRect().IsRectEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, LinkRebuiltTest,
                         ::testing::Combine(::testing::ValuesIn(orvisk_test::kInputPaths),
                                            ::testing::Values("UPDATE", "DROP")),
                         [](const ::testing::TestParamInfo<std::tuple<orvisk_test::InputPath, const char*>>& info) {
                             return std::string(orvisk_test::InputPathName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param);
                         });

// The planner's query override closes the calendar pane when asked for the
// days the calendar shows (to mark them): an appointment dragged with the
// real mouse onto a day of the calendar lands there, and the deleted
// calendar is not marked.
TEST_F(LinkGoingTest, AnAppointmentDroppedOnACalendarThatThePlannersQueryDeletesLandsThere)
{
    orvisk_test::FaultCounter faults;
    POINT from = {}, to = {};
    ASSERT_NO_FATAL_FAILURE(AddAppointmentToMove(from, to));
    int nDeleted = 0;
    pPlanner->onQuery = [&](const CDateTime& dtFrom, const CDateTime& dtTo) {
        if (pCal != nullptr && dtFrom == pCal->GetFirstVisibleDate() && dtTo == pCal->GetLastVisibleDate())
        {
            nDeleted++;
            DeleteCalendar();
        }
    };
    DragFromThreadOfItsOwn(from, to);
    pPlanner->onQuery = nullptr;
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(faults.Faults(), 0);
    XRAZPAppointmentArray all;
    pPlanner->QueryStorage(all, CDateTime(2024, 5, 1), CDateTime(2024, 5, 31, 23, 59, 59));
    ASSERT_EQ(all.GetSize(), 1);
    EXPECT_EQ(DateText(all[0]->GetStart()), "2024-05-16");
    EXPECT_EQ(DateText(pPlanner->GetDate()), "2024-05-16");
    EXPECT_EQ(pPlanner->GetCalendar(), nullptr);
}

// The planner's query override closes the planner itself when asked for
// the days its calendar shows: an appointment dragged with the real mouse
// from it onto another planner moves there, and the planner that its query
// closed is not touched afterwards (its pages fault).
TEST_F(LinkGoingTest, APlannerThatItsQueryClosesAfterAMoveToAnotherPlannerIsNotTouchedAgain)
{
    orvisk_test::FaultCounter faults;
    pCal->MoveWindow(570, 0, 320, 230);
    planner_test::TestPlanner other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(570, 240, 890, 470), &host, 101));
    other.SetDate(CDateTime(2024, 5, 8));
    POINT from = {}, to = {};
    ASSERT_NO_FATAL_FAILURE(AddAppointmentToMove(from, to));
    ASSERT_GT(other.GetCurrentView()->GetDayRects().GetSize(), 0);
    to = ClientOnScreen(other.GetSafeHwnd(), CRect(other.GetCurrentView()->GetDayRects()[0]).CenterPoint());
    ClosePlannerOnItsCalendarsQuery();
    DragFromThreadOfItsOwn(from, to);
    EXPECT_EQ(s_nClosed, 1);
    EXPECT_EQ(pPlanner, nullptr);
    EXPECT_EQ(faults.Faults(), 0);
    ASSERT_EQ(other.GetQueriedAppointments().GetSize(), 1);
    EXPECT_STREQ(other.GetQueriedAppointments()[0]->GetDescription(), "Moved");
    other.DestroyWindow();
}

// The program gives the planner a new storage, and the planner's query
// override closes the planner when asked for the days its calendar shows:
// CreateStorage answers NULL and touches nothing of the closed planner (its
// pages fault).
TEST_F(LinkGoingTest, APlannerThatItsQueryClosesWhileItTakesANewStorageAnswersNoStorage)
{
    orvisk_test::FaultCounter faults;
    ASSERT_NE(pPlanner->GetCurrentView(), nullptr);
    ClosePlannerOnItsCalendarsQuery();
    CObject* pStorage = pPlanner->CreateStorage(RUNTIME_CLASS(CRAZPAppointmentStorage));
    EXPECT_EQ(pStorage, nullptr);
    EXPECT_EQ(s_nClosed, 1);
    EXPECT_EQ(pPlanner, nullptr);
    EXPECT_EQ(faults.Faults(), 0);
    EXPECT_EQ(pCal->GetPlanner(), nullptr);
}

// The planner closed without unlinking: the calendar's keys and drops reach
// nothing, and the calendar goes cleanly.
TEST_F(LinkGoingTest, ACalendarWhosePlannerWasDeletedTakesItsKeysAgain)
{
    orvisk_test::FaultCounter faults;
    DeletePlanner();
    EXPECT_EQ(pCal->GetPlanner(), nullptr);
    pCal->SetFocus();
    Pump(20);
    orvisk_test::PressKey(VK_RIGHT);
    Pump(80);
    DeleteCalendar();
    EXPECT_EQ(faults.Faults(), 0);
}

}  // namespace
