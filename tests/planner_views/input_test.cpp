// Input with the real mouse and keys: selections, reported time intervals,
// resizing by an edge, Escape and refused updates, the in-place edit delay,
// the key tables of the views, Tab, the wheel and the month view's down icon.
#include <gtest/gtest.h>
#include <windowsx.h>
#include "planner_host.h"
#include "input_helpers.h"
#include "planner_new_appointment.h"
#include "RAZPGlobalData.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

class InputTest : public PlannerFixture
{
protected:
    void SetUp() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        PlannerFixture::SetUp();
        planner.SetDate(CDateTime(2024, 5, 8));
        host.log.clear();
    }
    // Client point of a time in the day view's first column.
    CPoint DayPoint(int nHour, int nMinute, int dx = 30)
    {
        CRAZPPlannerViewDay* pDay = DayView();
        int delta = GetTimeDeltaMinutes(planner.GetTimeScale());
        int nRow = (nHour * 60 + nMinute) / delta - pDay->GetScrollPosition();
        return CPoint(pDay->GetDayRects()[0].left + dx, pDay->GetDayRects()[0].top + nRow * pDay->GetRowHeight() + 3);
    }
    void Drag(const CPoint& from, const CPoint& to)
    {
        MoveTo(Hwnd(), from.x, from.y);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        PumpMessages(30);
        MoveTo(Hwnd(), (from.x + to.x) / 2, (from.y + to.y) / 2);
        MoveTo(Hwnd(), to.x, to.y);
        SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(40);
    }
};

TEST_F(InputTest, ClickAndShiftClickSelectTimeSlots)
{
    DayView()->OnVScroll(SB_THUMBPOSITION, 8, NULL);
    Click(Hwnd(), DayPoint(12, 0).x, DayPoint(12, 0).y);  // the display's first input of the process
    PumpMessages(::GetDoubleClickTime() + 50);
    Click(Hwnd(), DayPoint(14, 0).x, DayPoint(14, 0).y);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 14, 0, 0));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, 14, 59, 59));
    // Shift-click as the window receives it.
    CPoint p16 = DayPoint(16, 0);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(p16.x, p16.y));
    planner.SendMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(p16.x, p16.y));
    PumpMessages(20);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 14, 0, 0));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, 16, 59, 59));
}

TEST_F(InputTest, DraggedRangeIsReportedAsATimeInterval)
{
    planner.SetTimeScale(1);
    DayView()->OnVScroll(SB_THUMBPOSITION, 16, NULL);
    Drag(DayPoint(10, 0), DayPoint(11, 0));
    ASSERT_EQ(planner.intervals.size(), 1u);
    EXPECT_EQ(planner.intervals[0].first, CDateTime(2024, 5, 8, 10, 0, 0));
    EXPECT_EQ(planner.intervals[0].second, CDateTime(2024, 5, 8, 11, 30, 0));
    // Dragged upwards, the order is normalised.
    Drag(DayPoint(12, 0), DayPoint(11, 0));
    ASSERT_EQ(planner.intervals.size(), 2u);
    EXPECT_EQ(planner.intervals[1].first, CDateTime(2024, 5, 8, 11, 0, 0));
    EXPECT_EQ(planner.intervals[1].second, CDateTime(2024, 5, 8, 12, 30, 0));
}

TEST_F(InputTest, ResizingTheBottomEdgeUpdatesThroughTheParent)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 3, 0, 0), "Resize");
    host.log.clear();
    CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    Drag(CPoint(r.CenterPoint().x, r.bottom - 1), DayPoint(4, 0, r.CenterPoint().x - DayView()->GetDayRects()[0].left));
    EXPECT_EQ(pApp->GetStart(), CDateTime(2024, 5, 8, 2, 0, 0));
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 8, 5, 0, 0));
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"BEFORE_UPDATE", "UPDATE"}));
}

// The selected appointment resized by its bottom edge, with the mouse paced
// and with every event sent at once: no in-place edit starts at the
// release, the time selection moves onto the appointment's new interval
// (drawn there, gone from where it was) and no time interval is reported.
TEST_F(InputTest, ResizingByTheBottomEdgeStartsNoEditAndPutsTheSelectionOnTheAppointment)
{
    for (const bool bFast : {false, true})
    {
        SCOPED_TRACE(bFast ? "fast" : "paced");
        CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 3, 0, 0), "Resize");
        planner.ClearAppointmentSelection(FALSE);
        planner.SelectAppointment(pApp, TRUE, TRUE);
        DayView()->SetSelection(CDateTime(2024, 5, 8, 7, 0, 0), CDateTime(2024, 5, 8, 7, 0, 0), TRUE);
        PumpMessages(::GetDoubleClickTime() + 50);  // no double-click with an earlier press
        host.log.clear();
        const CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
        const CPoint from(r.CenterPoint().x, r.bottom - 1);
        const CPoint to = DayPoint(4, 0, r.CenterPoint().x - DayView()->GetDayRects()[0].left);
        if (bFast)
        {
            orvisk_test::DragOptions o;
            o.nSteps = 3;
            orvisk_test::Drag(ToScreen(Hwnd(), from.x, from.y), ToScreen(Hwnd(), to.x, to.y), o, [](DWORD) {});
            const DWORD dwStart = ::GetTickCount();
            while ((pApp->GetFinish() != CDateTime(2024, 5, 8, 5, 0, 0) || planner.IsCaptured()
                    || ::GetCapture() != NULL) && ::GetTickCount() - dwStart < 10000)
                PumpMessages(10);
        }
        else
        {
            Drag(from, to);
        }
        EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 8, 5, 0, 0));
        EXPECT_EQ(host.Names(), (std::vector<std::string>{"BEFORE_UPDATE", "UPDATE"}));
        // Past the in-place edit's delay after the release.
        PumpMessages(::GetDoubleClickTime() + 100);
        EXPECT_EQ(::GetDlgItem(Hwnd(), 2), (HWND)NULL);
        EXPECT_TRUE(pApp->IsSelected());
        EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 2, 0, 0));
        EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, 4, 59, 59));
        EXPECT_TRUE(planner.intervals.empty());
        // The selection's colour beside the appointment, none left in the row it held.
        const CRect day = DayView()->GetDayRects()[0];
        const CRect rows(day.left + 8, DayPoint(2, 0).y, day.right, DayPoint(5, 0).y - 4);
        const CRect oldRow(day.left + 8, DayPoint(7, 0).y + 2, day.right, DayPoint(8, 0).y - 2);
        const orvisk_test::Image shot = CaptureChild(Hwnd());
        EXPECT_GT(CountNear(shot, rows, g_razpGlobalData.clrHighlight, 2), 0);
        EXPECT_EQ(CountNear(shot, oldRow, g_razpGlobalData.clrHighlight, 2), 0);
        planner.RemoveAllAppointments();
    }
}

TEST_F(InputTest, RefusedUpdateAndEscapeRestoreTheTimes)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 3, 0, 0), "Resize");
    host.replies["BEFORE_UPDATE"] = -1;
    CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    int dx = r.CenterPoint().x - DayView()->GetDayRects()[0].left;
    Drag(CPoint(r.CenterPoint().x, r.top + 1), DayPoint(0, 0, dx));
    EXPECT_EQ(pApp->GetStart(), CDateTime(2024, 5, 8, 2, 0, 0));
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 8, 3, 0, 0));
    EXPECT_EQ(host.Count("UPDATE"), 0);

    host.replies.clear();
    host.log.clear();
    r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    MoveTo(Hwnd(), r.CenterPoint().x, r.bottom - 1);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(30);
    CPoint to = DayPoint(6, 0, dx);
    MoveTo(Hwnd(), to.x, to.y);
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 8, 7, 0, 0));  // live while dragging
    PressKey(VK_ESCAPE);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(30);
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 8, 3, 0, 0));
    EXPECT_FALSE(planner.IsCaptured());
    EXPECT_EQ(host.Count("UPDATE"), 0);
}

// A day view of a program's own that does more when a change is cancelled.
class CancelCountingDayView : public CRAZPPlannerViewDay
{
public:
    int nCancels = 0;
    void CancelChangeOperation() override
    {
        nCancels++;
        CRAZPPlannerViewDay::CancelChangeOperation();
    }
};

// The update that ends a resize is refused: the view undoes the change
// through its cancel, a derived view's own included.
TEST_F(InputTest, ARefusedResizeIsUndoneThroughTheViewsOwnCancel)
{
    CancelCountingDayView* pView = new CancelCountingDayView;
    planner.ReplaceDayView(pView);
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 3, 0, 0), "Resize");
    host.replies["BEFORE_UPDATE"] = -1;
    const CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    Drag(CPoint(r.CenterPoint().x, r.bottom - 1), DayPoint(5, 0, r.CenterPoint().x - DayView()->GetDayRects()[0].left));
    EXPECT_EQ(host.Count("BEFORE_UPDATE"), 1);
    EXPECT_EQ(pView->nCancels, 1);
    EXPECT_EQ(pApp->GetStart(), CDateTime(2024, 5, 8, 2, 0, 0));
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 8, 3, 0, 0));
    EXPECT_FALSE(planner.IsCaptured());
}

// The parent answers the resize by removing the appointment: the ending
// resize must not touch it afterwards (shown by the heap check).
TEST_F(InputTest, FaultsAppointmentRemovedByTheParentAfterItsResizeIsNotTouchedAfterwards)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 3, 0, 0), "Resize");
    Add(CDateTime(2024, 5, 8, 6, 0, 0), CDateTime(2024, 5, 8, 7, 0, 0), "Other");
    CDateTime selStart, selEnd;
    host.onMessage = [&](const std::string& name, WPARAM, LPARAM) -> LRESULT {
        if (name == "UPDATE")
        {
            selStart = planner.GetSelectionStart();
            selEnd = planner.GetSelectionEnd();
            planner.RemoveSelectedAppointments(TRUE, TRUE);
        }
        return 0;
    };
    host.log.clear();
    const CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    Drag(CPoint(r.CenterPoint().x, r.bottom - 1), DayPoint(4, 0, r.CenterPoint().x - DayView()->GetDayRects()[0].left));
    host.onMessage = nullptr;
    EXPECT_EQ(host.Count("UPDATE"), 1);
    EXPECT_EQ(host.Count("REMOVE"), 1);
    EXPECT_FALSE(planner.IsCaptured());
    // No interval of the removed appointment is taken for the selection.
    EXPECT_EQ(planner.GetSelectionStart(), selStart);
    EXPECT_EQ(planner.GetSelectionEnd(), selEnd);
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    EXPECT_STREQ(planner.GetQueriedAppointments()[0]->GetDescription(), "Other");
}

TEST_F(InputTest, MonthViewResizesAnAllDayAppointmentByItsRightEdge)
{
    planner.SetType(3);
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 6), CDateTime(2024, 5, 7), "Fair", TRUE);
    CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 6));
    CRect friday = planner.GetView(3)->GetDayRects()[(CDateTime(2024, 5, 10) - planner.GetDateStart()).GetTotalDays()];
    host.log.clear();
    Drag(CPoint(r.right - 2, r.CenterPoint().y), CPoint(friday.CenterPoint().x, r.CenterPoint().y));
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 10));  // an all-day finish is the last day
    EXPECT_EQ(host.Count("BEFORE_UPDATE"), 1);
    EXPECT_EQ(host.Count("UPDATE"), 1);
}

TEST_F(InputTest, MonthViewResizesATimedMultiDayAppointmentAndABroughtBackEdgeSendsNothing)
{
    planner.SetType(3);
    auto dayCenter = [&](int nDay) {
        return planner.GetView(3)->GetDayRects()[(CDateTime(2024, 5, nDay) - planner.GetDateStart()).GetTotalDays()]
            .CenterPoint();
    };
    // The point of an appointment's first piece where the hit test reports the edge.
    auto edgePoint = [&](CRAZPAppointment* pApp, int nDay, int nHit) {
        CRect r = pApp->GetDrawRect(CDateTime(2024, 5, nDay));
        for (int x = r.left; x <= r.right; x++)
            if (planner.HitTest(CPoint(x, r.CenterPoint().y)) == nHit)
                return CPoint(x, r.CenterPoint().y);
        ADD_FAILURE() << "no edge " << nHit;
        return r.CenterPoint();
    };
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 6, 10, 0, 0), CDateTime(2024, 5, 7, 12, 0, 0), "Trip");
    // The right edge of a timed appointment dropped on Friday: it ends at Saturday 00:00.
    host.log.clear();
    Drag(edgePoint(pApp, 6, RAZP_PLANNER_HIT_APPOINTMENT_RIGHT), dayCenter(10));
    EXPECT_EQ(pApp->GetStart(), CDateTime(2024, 5, 6, 10, 0, 0));
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 11));
    EXPECT_EQ(host.Count("BEFORE_UPDATE"), 1);
    EXPECT_EQ(host.Count("UPDATE"), 1);

    // The left edge dragged past the finish: the start stops at the finish.
    host.log.clear();
    Drag(edgePoint(pApp, 6, RAZP_PLANNER_HIT_APPOINTMENT_LEFT), dayCenter(14));
    EXPECT_EQ(pApp->GetStart(), CDateTime(2024, 5, 11));
    EXPECT_EQ(pApp->GetFinish(), CDateTime(2024, 5, 11));
    EXPECT_EQ(host.Count("UPDATE"), 1);

    // Start and finish equal: the selection is the one day the month view's minimum span gives.
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 11));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 11, 23, 59, 59));

    // An edge moved and brought back: no update, the selection is the appointment's interval.
    CRAZPAppointment* pBack = Add(CDateTime(2024, 5, 14, 9, 0, 0), CDateTime(2024, 5, 16), "Back");
    planner.GetCurrentView()->SetSelection(CDateTime(2024, 5, 22), CDateTime(2024, 5, 22), TRUE);
    host.log.clear();
    CPoint from = edgePoint(pBack, 14, RAZP_PLANNER_HIT_APPOINTMENT_RIGHT);
    MoveTo(Hwnd(), from.x, from.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(30);
    // The press on the right edge, in Wednesday's cell, moved the selection there.
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 15));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 15, 23, 59, 59));
    MoveTo(Hwnd(), dayCenter(17).x, dayCenter(17).y);
    EXPECT_EQ(pBack->GetFinish(), CDateTime(2024, 5, 18));  // live while dragging
    MoveTo(Hwnd(), dayCenter(15).x, dayCenter(15).y);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(40);
    EXPECT_EQ(pBack->GetFinish(), CDateTime(2024, 5, 16));
    EXPECT_EQ(host.Count("BEFORE_UPDATE"), 0);
    EXPECT_EQ(host.Count("UPDATE"), 0);
    // The month view selects the interval's whole days.
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 14));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 15, 23, 59, 59));
}

TEST_F(InputTest, ARightClickDuringADragSelectionEndsTheCapture)
{
    DayView()->OnVScroll(SB_THUMBPOSITION, 8, NULL);
    CPoint from = DayPoint(10, 0), to = DayPoint(12, 0);
    MoveTo(Hwnd(), from.x, from.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(30);
    MoveTo(Hwnd(), to.x, to.y);
    ASSERT_TRUE(planner.IsCaptured());
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, 12, 59, 59));
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    PumpMessages(30);
    EXPECT_FALSE(planner.IsCaptured());
    EXPECT_NE(::GetCapture(), Hwnd());
    SendMouse(MOUSEEVENTF_RIGHTUP);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(30);
    EXPECT_TRUE(planner.intervals.empty());  // the ended drag reports no interval on release
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 10, 0, 0));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, 12, 59, 59));
}

TEST_F(InputTest, CutWithTheInPlaceEditOpenCutsInTheEditOnly)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 4, 0, 0), "Some text");
    planner.SelectAppointment(pApp, TRUE);
    ASSERT_TRUE(pApp->StartEdit(&planner));
    HWND hEdit = ::GetDlgItem(Hwnd(), 2);
    ASSERT_NE(hEdit, (HWND)NULL);
    ::SendMessage(hEdit, EM_SETSEL, 0, 5);  // "Some "
    host.log.clear();
    EXPECT_FALSE(planner.Cut());
    char text[64] = {};
    ::GetWindowTextA(hEdit, text, sizeof(text));
    EXPECT_STREQ(text, "text");
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    EXPECT_TRUE(host.log.empty());
    std::string clip;
    if (::OpenClipboard(Hwnd()))
    {
        if (HANDLE h = ::GetClipboardData(CF_TEXT))
        {
            clip = (const char*)::GlobalLock(h);
            ::GlobalUnlock(h);
        }
        EXPECT_FALSE(::IsClipboardFormatAvailable(CRAZPPlannerManagerCtrl::GetClipboardFormat()));
        ::CloseClipboard();
    }
    EXPECT_EQ(clip, "Some ");
    pApp->EndEdit(TRUE);
}

TEST_F(InputTest, InPlaceEditStartsAfterAThirdOfTheDoubleClickTimeAndCommitsOnEnter)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 4, 0, 0), "Edit me");
    CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    host.log.clear();
    const UINT uDoubleClickTime = ::GetDoubleClickTime();
    const orvisk_test::AtScopeEnd restore([=] { ::SetDoubleClickTime(uDoubleClickTime); });
    ::SetDoubleClickTime(900);
    // The edit cannot come before 300 ms after the release, which comes
    // after this moment, however late the test looks.
    const DWORD dwBeforeClick = ::GetTickCount();
    Click(Hwnd(), r.CenterPoint().x, r.top + 6);
    EXPECT_TRUE(pApp->IsSelected());
    ASSERT_TRUE(orvisk_test::WaitFor([&] { return ::GetDlgItem(Hwnd(), 2) != NULL; },
                                     [] { PumpMessages(0); }));
    EXPECT_GE(::GetTickCount() - dwBeforeClick, 300u);
    HWND hEdit = ::GetDlgItem(Hwnd(), 2);
    ASSERT_NE(hEdit, (HWND)NULL);
    ::SetWindowTextA(hEdit, "Edited");
    // Enter reaches the edit through the framework's pre-translation.
    PressKey(VK_RETURN);
    orvisk_test::WaitFor([&] { return ::GetDlgItem(Hwnd(), 2) == NULL; }, [] { PumpMessages(0); });
    EXPECT_EQ(::GetDlgItem(Hwnd(), 2), (HWND)NULL);
    EXPECT_EQ(pApp->GetDescription(), CString("Edited"));
    EXPECT_EQ(host.Count("UPDATE"), 1);
}

// A double-click on an appointment starts no in-place edit: the release of
// its second press does not start the edit's delay again.
TEST_F(InputTest, DoubleClickOnAnAppointmentStartsNoInPlaceEdit)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 2, 0, 0), CDateTime(2024, 5, 8, 4, 0, 0), "Open me");
    const CRect r = pApp->GetDrawRect(CDateTime(2024, 5, 8));
    MoveTo(Hwnd(), r.CenterPoint().x, r.top + 6);
    host.log.clear();
    orvisk_test::ClickHere(2);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return host.Count("LBUTTONDBLCLK") == 1; }, 10000,
                                       [] { PumpMessages(0); }));
    PumpMessages(::GetDoubleClickTime() + 100);  // past the edit's delay after the release
    EXPECT_TRUE(pApp->IsSelected());
    EXPECT_EQ(::GetDlgItem(Hwnd(), 2), (HWND)NULL);
}

// The planner demo's new appointments, with the host answering the
// double-click and the loop pre-translating as the demo does: "Dentist"
// typed without waits after a double-click on a free slot, or typed on a
// selected free range, becomes an appointment over that slot or range.
TEST_F(InputTest, DemoMakesAnAppointmentOnADoubleClickOrOnTextTypedOnAFreeRange)
{
    planner.SetTimeScale(1);
    DayView()->OnVScroll(SB_THUMBPOSITION, 16, NULL);
    host.onMessage = [&](const std::string& name, WPARAM, LPARAM lParam) -> LRESULT {
        if (name == "LBUTTONDBLCLK")
            planner_demo::NewAppointmentOnDoubleClick(planner, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    };
    auto pumpOnce = [&] { DispatchPendingWith([&](MSG* pMsg) { return planner_demo::PreTranslateForNewAppointments(pMsg, planner); }); };
    // The appointment with the text, once its edit has closed.
    auto made = [&](const char* text) -> CRAZPAppointment* {
        if (::GetDlgItem(Hwnd(), 2) != NULL)
            return NULL;
        for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
            if (planner.GetQueriedAppointments()[i]->GetDescription() == text)
                return planner.GetQueriedAppointments()[i];
        return NULL;
    };

    // A double-click on 10:00, then the text and Enter.
    const CPoint p10 = DayPoint(10, 0);
    MoveTo(Hwnd(), p10.x, p10.y);
    host.log.clear();
    orvisk_test::ClickHere(2);
    orvisk_test::TypeText("Dentist\r");
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return made("Dentist") != NULL; }, 10000, pumpOnce));
    CRAZPAppointment* pDentist = made("Dentist");
    EXPECT_EQ(pDentist->GetStart(), CDateTime(2024, 5, 8, 10, 0, 0));
    EXPECT_EQ(pDentist->GetFinish(), CDateTime(2024, 5, 8, 10, 30, 0));
    EXPECT_FALSE(pDentist->IsAllDay());
    EXPECT_EQ(host.Count("ADD"), 1);
    EXPECT_EQ(host.Count("UPDATE"), 1);
    orvisk_test::PumpFor(::GetDoubleClickTime() + 100, pumpOnce);  // no edit comes back
    EXPECT_EQ(::GetDlgItem(Hwnd(), 2), (HWND)NULL);
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 1);

    // A range 13:00 to 14:00 dragged, then the text typed on it.
    planner.ClearAppointmentSelection(TRUE);
    Drag(DayPoint(13, 0), DayPoint(13, 30));
    ASSERT_EQ(planner.GetSelectedAppointmentsCount(), 0);
    host.log.clear();
    orvisk_test::TypeText("Lunch\r");
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return made("Lunch") != NULL; }, 10000, pumpOnce));
    CRAZPAppointment* pLunch = made("Lunch");
    EXPECT_EQ(pLunch->GetStart(), CDateTime(2024, 5, 8, 13, 0, 0));
    EXPECT_EQ(pLunch->GetFinish(), CDateTime(2024, 5, 8, 14, 0, 0));
    EXPECT_EQ(host.Count("ADD"), 1);
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 2);
}

TEST_F(InputTest, DayViewKeys)
{
    planner.SetTimeScale(1);
    planner.SetFocus();
    PressKey(VK_END);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 17, 30, 0));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, 17, 59, 59));
    PressKey(VK_HOME);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 9, 0, 0));
    PressKey(VK_DOWN);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 9, 30, 0));
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 8, 30, 0));
    PressKey(VK_RIGHT);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 9, 8, 30, 0));
    EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 9));
    EXPECT_GE(host.Count("DATE_CHANGED"), 1);
    ASSERT_GE(host.Count("KEYDOWN"), 6);
    DayView()->SetSelection(CDateTime(2024, 5, 9, 23, 30, 0), CDateTime(2024, 5, 9, 23, 30, 0), FALSE);
    PressKey(VK_DOWN);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 9, 23, 30, 0));  // stays on the last slot
}

TEST_F(InputTest, DayViewShiftKeysExtendAndPageKeysStopAtTheEndsOfTheDay)
{
    planner.SetTimeScale(1);  // 30-minute slots
    planner.SetFocus();
    PressKey(VK_HOME);
    // A selection extended upwards keeps its anchor slot whole: it runs from
    // the anchor's last second back to the start of the new slot.
    const struct
    {
        WORD vk, modifier;
        int h0, m0, s0, h1, m1, s1;
    } steps[] = {
        {VK_DOWN, VK_SHIFT, 9, 0, 0, 9, 59, 59},  {VK_DOWN, VK_SHIFT, 9, 0, 0, 10, 29, 59},
        {VK_END, VK_SHIFT, 9, 0, 0, 17, 59, 59},  {VK_DOWN, 0, 18, 0, 0, 18, 29, 59},
        {VK_UP, VK_SHIFT, 18, 29, 59, 17, 30, 0},
    };
    for (const auto& st : steps)
    {
        orvisk_test::PressKey(st.vk, st.modifier);
        PumpMessages(40);
        EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, st.h0, st.m0, st.s0)) << st.vk << " " << st.modifier;
        EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, st.h1, st.m1, st.s1)) << st.vk << " " << st.modifier;
    }
    // Page keys at the ends of the scroll range select the first and the last slot of the day.
    for (int i = 0; i < 6; i++)
        PressKey(VK_PRIOR);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 0, 0, 0));
    for (int i = 0; i < 8; i++)
        PressKey(VK_NEXT);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 8, 23, 30, 0));
    EXPECT_EQ(planner.GetSelectionEnd(), CDateTime(2024, 5, 8, 23, 59, 59));
}

TEST_F(InputTest, DayViewCaptionClicksAndAllDayDragsSelectWholeDaysWhereverTheGridIsScrolled)
{
    CRAZPPlannerViewDay* pDay = DayView();
    planner.SetTimeScale(1);  // 30-minute slots: the grid scrolls
    pDay->SetDateInterval(CDateTime(2024, 5, 7), CDateTime(2024, 5, 9));
    for (int nScroll : {0, 16})
    {
        pDay->OnVScroll(SB_THUMBPOSITION, nScroll, NULL);
        planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_EQ(nScroll, pDay->GetScrollPosition());
        ASSERT_EQ(3, pDay->GetDayRects().GetSize());
        ASSERT_GT(pDay->GetCaptionHeight(), 4);
        ASSERT_GT(pDay->GetAllDayHeight(), 4);
        const int yCaption = pDay->GetCaptionHeight() / 2;
        const int yAllDay = pDay->GetCaptionHeight() + pDay->GetAllDayHeight() / 2;
        auto xDay = [&](int i) { return pDay->GetDayRects()[i].CenterPoint().x; };
        auto expectSelection = [&](const CDateTime& start, const CDateTime& end, const char* step) {
            EXPECT_EQ(start, planner.GetSelectionStart()) << step << ", scrolled by " << nScroll;
            EXPECT_EQ(end, planner.GetSelectionEnd()) << step << ", scrolled by " << nScroll;
            const CDateTime lo = start < end ? start : end, hi = start < end ? end : start;
            for (int i = 0; i < 3; i++)
            {
                const CDateTime day = CDateTime(2024, 5, 7) + CDateTimeSpan(i, 0, 0, 0);
                EXPECT_EQ(lo <= day && day + CDateTimeSpan(0, 23, 59, 59) <= hi, pDay->IsWholeDaySelected(i) != FALSE)
                    << step << " day " << i << ", scrolled by " << nScroll;
            }
        };
        // A click on the second day's caption selects that day and makes it the date.
        Click(Hwnd(), xDay(1), yCaption);
        expectSelection(CDateTime(2024, 5, 8, 0, 0, 0), CDateTime(2024, 5, 8, 23, 59, 59), "caption click");
        EXPECT_EQ(CDateTime(2024, 5, 8), planner.GetDate());
        // Shift-click on the third day's caption, as the window receives it, reaches to its end.
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(xDay(2), yCaption));
        planner.SendMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(xDay(2), yCaption));
        PumpMessages(20);
        expectSelection(CDateTime(2024, 5, 8, 0, 0, 0), CDateTime(2024, 5, 9, 23, 59, 59), "shift click");
        // Dragged backwards over the all-day area: from the end of the day pressed
        // to the start of the day under the pointer.
        Drag(CPoint(xDay(2), yAllDay), CPoint(xDay(0), yAllDay));
        expectSelection(CDateTime(2024, 5, 9, 23, 59, 59), CDateTime(2024, 5, 7, 0, 0, 0), "backward drag");
    }
}

// A view whose width does not divide by three: its last column is the widest.
class UnevenColumnsInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        cx = 641;
        InputTest::SetUp();
    }
};

TEST_F(UnevenColumnsInputTest, AClickOnTheLastPixelsOfTheLastColumnSelectsTheTimeOfThatDay)
{
    CRAZPPlannerViewDay* pDay = DayView();
    pDay->SetDateInterval(CDateTime(2024, 5, 7), CDateTime(2024, 5, 9));
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(3, pDay->GetDayRects().GetSize());
    const CRect first = pDay->GetDayRects()[0], last = pDay->GetDayRects()[2];
    ASSERT_GT(last.Width(), first.Width());
    const int delta = GetTimeDeltaMinutes(planner.GetTimeScale());
    const int nRow = 10 * 60 / delta - pDay->GetScrollPosition();
    const int y = last.top + nRow * pDay->GetRowHeight() + 3;
    ASSERT_LT(y, last.bottom);
    for (int x : {last.left + 2, last.right - 1})
    {
        Click(Hwnd(), x, y);
        EXPECT_EQ(CDateTime(2024, 5, 9, 10, 0, 0), planner.GetSelectionStart()) << "x " << x;
        EXPECT_EQ(CDateTime(2024, 5, 9, 10, delta - 1, 59), planner.GetSelectionEnd()) << "x " << x;
    }
}

TEST_F(InputTest, WeekAndMonthViewKeys)
{
    planner.SetType(2);
    planner.SetDate(CDateTime(2024, 5, 10));  // Friday
    planner.SetFocus();
    PressKey(VK_RIGHT);
    EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 14));  // Tuesday of the next week
    EXPECT_EQ(planner.GetDateStart(), CDateTime(2024, 5, 13));
    PressKey(VK_LEFT);  // Tuesday -> Friday before... one column back
    EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 10));
    planner.SetDate(CDateTime(2024, 5, 12));  // Sunday
    PressKey(VK_DOWN);
    EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 13));

    planner.SetType(3);
    planner.SetDate(CDateTime(2024, 5, 15));
    PressKey(VK_DOWN);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 22));
    PressKey(VK_LEFT);
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 21));
    CDateTime start = planner.GetDateStart();
    PressKey(VK_NEXT);
    EXPECT_EQ(planner.GetDateStart(), start + CDateTimeSpan(35, 0, 0, 0));
}

TEST_F(InputTest, WorkWeekKeysStepAWeekAtTheEndsOfTheFiveDays)
{
    planner.SetTimeScale(1);  // 30-minute slots
    planner.SetType(1);
    planner.SetFocus();
    CRAZPPlannerView* pView = planner.GetView(1);
    const struct
    {
        CDateTime sel;
        WORD vk;
        CDateTime expected, rangeStart;
    } cases[] = {
        {CDateTime(2024, 5, 10, 10, 0, 0), VK_RIGHT, CDateTime(2024, 5, 17, 10, 0, 0), CDateTime(2024, 5, 13)},
        {CDateTime(2024, 5, 6, 10, 0, 0), VK_LEFT, CDateTime(2024, 4, 29, 10, 0, 0), CDateTime(2024, 4, 29)},
        {CDateTime(2024, 5, 6, 0, 0, 0), VK_UP, CDateTime(2024, 4, 29, 0, 0, 0), CDateTime(2024, 4, 29)},
        {CDateTime(2024, 5, 10, 23, 30, 0), VK_DOWN, CDateTime(2024, 5, 17, 23, 30, 0), CDateTime(2024, 5, 13)},
        {CDateTime(2024, 5, 8, 10, 0, 0), VK_RIGHT, CDateTime(2024, 5, 9, 10, 0, 0), CDateTime(2024, 5, 6)},
    };
    for (const auto& c : cases)
    {
        planner.SetDate(CDateTime(2024, 5, 8));
        pView->SetSelection(c.sel, c.sel + CDateTimeSpan(0, 0, 29, 59), FALSE);
        PressKey(c.vk);
        EXPECT_EQ(planner.GetSelectionStart(), c.expected) << c.vk;
        EXPECT_EQ(pView->GetDateStart(), c.rangeStart) << c.vk;
        EXPECT_EQ(pView->GetDateEnd(), c.rangeStart + CDateTimeSpan(4, 23, 59, 59)) << c.vk;
    }
}

TEST_F(InputTest, WeekViewCaptionHitsBackwardSelectionAndHorizontalResizeOnly)
{
    planner.SetType(2);
    planner.SetDate(CDateTime(2024, 5, 6));  // Monday
    CRAZPPlannerView* pView = planner.GetView(2);
    ASSERT_EQ(pView->GetDayRects().GetSize(), 7);
    const CRect day = pView->GetDayRects()[1];
    EXPECT_EQ(pView->HitTestArea(CPoint(day.CenterPoint().x, day.top + 2)), (int)RAZP_PLANNER_HIT_DAY_CAPTION);
    EXPECT_EQ(pView->HitTestArea(CPoint(day.CenterPoint().x, day.bottom - 2)), (int)RAZP_PLANNER_HIT_CLIENT);

    pView->SetSelection(CDateTime(2024, 5, 9, 10, 0, 0), CDateTime(2024, 5, 7, 15, 0, 0), FALSE);
    EXPECT_EQ(pView->GetSelectionStart(), CDateTime(2024, 5, 9, 23, 59, 59));
    EXPECT_EQ(pView->GetSelectionEnd(), CDateTime(2024, 5, 7));

    const struct
    {
        int nHit;
        BOOL bResize;
    } hits[] = {
        {RAZP_PLANNER_HIT_APPOINTMENT_TOP, FALSE},  {RAZP_PLANNER_HIT_APPOINTMENT_BOTTOM, FALSE},
        {RAZP_PLANNER_HIT_APPOINTMENT_LEFT, TRUE},  {RAZP_PLANNER_HIT_APPOINTMENT_RIGHT, TRUE},
        {RAZP_PLANNER_HIT_APPOINTMENT, FALSE},
    };
    for (const auto& h : hits)
        EXPECT_EQ(pView->IsResizeHit(h.nHit), h.bResize) << h.nHit;

    pView->SetSelection(CDateTime(2024, 5, 6), CDateTime(2024, 5, 6), FALSE);
    planner.SetFocus();
    PressKey(VK_LEFT);  // Monday -> Thursday of the week before
    EXPECT_EQ(planner.GetSelectionStart(), CDateTime(2024, 5, 2));
    EXPECT_EQ(planner.GetDateStart(), CDateTime(2024, 4, 29));
}

TEST_F(InputTest, TabCyclesThroughTheQueriedAppointments)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "A");
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "B");
    CRAZPAppointment* c = Add(CDateTime(2024, 5, 8, 13, 0, 0), CDateTime(2024, 5, 8, 14, 0, 0), "C");
    planner.SetFocus();
    PressKey(VK_TAB);
    EXPECT_TRUE(a->IsSelected());
    PressKey(VK_TAB);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);  // Tab on the last one clears
    planner.SelectAppointment(a, TRUE);
    planner.SelectAppointment(c, TRUE);
    planner.SelectAppointment(b, TRUE);
    PressKey(VK_TAB);
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 1);
    EXPECT_TRUE(b->IsSelected());
}

TEST_F(InputTest, WheelScrollsWholeNotches)
{
    planner.SetWindowPos(NULL, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    DayView()->OnVScroll(SB_THUMBPOSITION, 10, NULL);
    struct { short delta; int nPos; } steps[] = {{119, 10}, {240, 8}, {-120, 9}};
    for (const auto& s : steps)
    {
        planner.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, s.delta), 0);
        EXPECT_EQ(DayView()->GetScrollPosition(), s.nPos) << s.delta;
    }
}

TEST_F(InputTest, DownIconOfAMonthCellOpensThatDayUnlessTheParentHandlesIt)
{
    planner.SetType(3);
    for (int i = 0; i < 8; i++)
        Add(CDateTime(2024, 5, 15, 8 + i, 0, 0), CDateTime(2024, 5, 15, 8 + i, 30, 0), "Busy");
    ASSERT_EQ(planner.GetView(3)->GetDownRects().GetSize(), 1);
    CPoint pt = planner.GetView(3)->GetDownRects()[0].CenterPoint();
    host.replies["ICONUPDOWN_CLICK"] = 1;
    Click(Hwnd(), pt.x, pt.y);
    EXPECT_EQ(planner.GetType(), 3);
    host.replies.clear();
    PumpMessages(::GetDoubleClickTime() + 100);  // not a double click
    Click(Hwnd(), pt.x, pt.y);
    EXPECT_EQ(planner.GetType(), 0);
    EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 15));
}

}  // namespace
