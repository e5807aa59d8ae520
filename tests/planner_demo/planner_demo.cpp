// Planner demo: recurring, all-day, multi-day, overlapping and selected
// appointments in a planner window beside a calendar that follows it (days
// with appointments bold, the shown days selected; a day chosen in the
// calendar moves the planner); keys 1 to 4 switch between the day,
// work-week, week and month views. Under the calendar an edit with a
// calculator and a date-time control with its drop-down calendar. A small
// frame with a toolbar holds a calendar menu button.
// "--screenshots DIR" writes one PNG per view, of the two drop-downs open and
// of the calendar menu button's popup open, into DIR and exits.
#include <afxwin.h>
#include <afxole.h>
#include <algorithm>
#include <string>
#include "RAZPCalculator.h"
#include "RAZPCalendar.h"
#include "RAZPCalendarBar.h"
#include "RAZPFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPDateTimeCtrl.h"
#include "RAZPEdit.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"
#include "screenshot.h"
#include "input_helpers.h"

namespace {

const UINT kCmdDueDate = 0x7400;

// The small frame of the calendar menu button: a toolbar docked at its top.
class CDatesFrame : public CRAZPFrameWnd
{
public:
    CRAZPToolBar m_wndToolBar;

    BOOL CreateDates(const CRect& rect)
    {
        if (!Create(NULL, _T("Due date"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return FALSE;
        CWnd* pView = new CWnd;
        pView->Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), _T(""),
                      WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST);
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, AFX_IDW_TOOLBAR))
            return FALSE;
        m_wndToolBar.SetWindowText(_T("Dates"));
        CRAZPCalendarMenuButton* pButton = new CRAZPCalendarMenuButton(kCmdDueDate, _T("Due date"));
        pButton->SetDate(CDateTime::GetCurrentTime(), FALSE);
        m_wndToolBar.InsertButton(*pButton);
        m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
        RecalcLayout();
        return TRUE;
    }

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == kCmdDueDate && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (nID == kCmdDueDate && nCode == CN_COMMAND)
            return TRUE;
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class CDemoFrame : public CWnd
{
public:
    CRAZPPlannerManagerCtrl m_planner;
    CRAZPCalendar m_calendar;
    CRAZPEdit m_edit;
    CRAZPDateTimeCtrl m_dateTime;

    BOOL CreateFrame()
    {
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        if (!CreateEx(0, cls, _T("Planner demo - keys 1 to 4 switch views"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                      1080, 640, NULL, NULL))
            return FALSE;
        if (!m_calendar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, 2)
            || !m_planner.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), this, 1)
            || !m_edit.CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T("12.5"), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                CRect(0, 0, 10, 10), this, 3)
            || !m_dateTime.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 4))
            return FALSE;
        // The calculator layer opens the edit's popup.
        CRAZPEdit::s_pfnOpenCalculator = RAZPOpenEditCalculator;
        m_edit.EnableCalculatorButton();
        m_dateTime.m_bShowTime = TRUE;
        m_calendar.EnableMultipleSelection(TRUE);
        m_calendar.EnableWeekNumbers(TRUE);
        m_calendar.EnableTodayButton(TRUE);
        m_calendar.SetFirstDayOfWeek(CRAZPPlannerManagerCtrl::GetFirstDayOfWeek());
        m_calendar.SetPlanner(&m_planner);
        m_planner.SetCalendar(&m_calendar);
        CRect rect;
        GetClientRect(rect);
        Layout(rect.Width(), rect.Height());
        return TRUE;
    }

    // The calendar one month wide at the right, the planner filling the rest.
    void Layout(int cx, int cy)
    {
        if (m_calendar.GetSafeHwnd() == NULL || m_planner.GetSafeHwnd() == NULL)
            return;
        int cxCalendar = std::max(180, (int)m_calendar.GetMonthSize().cx + 8);
        const int cyControls = 2 * 26 + 8;
        m_calendar.MoveWindow(cx - cxCalendar, 0, cxCalendar, cy - cyControls);
        m_edit.MoveWindow(cx - cxCalendar + 2, cy - cyControls + 4, cxCalendar - 4, 24);
        m_dateTime.MoveWindow(cx - cxCalendar + 2, cy - cyControls + 32, cxCalendar - 4, 24);
        m_planner.MoveWindow(0, 0, cx - cxCalendar - 4, cy);
    }

    void Fill(const CDateTime& day)
    {
        CDateTime monday = RAZPDayOf(GetFirstDayOfWeekDate(day, 2));
        auto add = [&](int nDay, int h1, int m1, int nDays2, int h2, int m2, const char* text, COLORREF clr,
                       BOOL bAllDay) {
            CRAZPAppointment* pApp = new CRAZPAppointment;
            CDateTime d1 = monday + CDateTimeSpan(nDay, h1, m1, 0);
            CDateTime d2 = monday + CDateTimeSpan(nDays2, h2, m2, 0);
            pApp->SetInterval(d1, d2);
            pApp->SetAllDay(bAllDay);
            pApp->SetDescription(text);
            pApp->SetBackgroundColor(clr);
            m_planner.AddAppointment(pApp, FALSE, FALSE);
            return pApp;
        };
        add(2, 9, 0, 2, 11, 0, "Planning meeting", RGB(160, 200, 255), FALSE);
        add(2, 9, 30, 2, 10, 0, "Call with the lab", CLR_DEFAULT, FALSE);
        add(2, 10, 0, 2, 10, 30, "Review", RGB(255, 200, 160), FALSE);
        add(2, 0, 0, 2, 0, 0, "Holiday", RGB(200, 255, 200), TRUE);
        CRAZPAppointment* pTrip = add(3, 10, 0, 8, 12, 0, "Trip to the coast", RGB(255, 230, 150), FALSE);
        pTrip->SetDurationColor(RGB(0, 0, 255));
        add(4, 22, 0, 5, 2, 0, "Night shift", RGB(210, 210, 210), FALSE);
        CRAZPAppointment* pMaster = new CRAZPAppointment;
        pMaster->SetDescription("Daily stand-up");
        CRAZPRecurrenceRuleDaily rule;
        CDateTime first = monday;
        rule.SetDateStart(COleDateTime(first.GetYear(), first.GetMonth(), first.GetDay(), 0, 0, 0));
        rule.SetTimeInterval(COleDateTimeSpan(0, 13, 0, 0), COleDateTimeSpan(0, 13, 30, 0));
        CRAZPRecurrence* pRec = new CRAZPRecurrence;
        pRec->SetRule(&rule);
        pMaster->SetRecurrence(pRec);
        pMaster->SetRecurrenceID(1);
        m_planner.AddAppointment(pMaster, FALSE, FALSE);
        m_planner.SetDate(monday + CDateTimeSpan(2, 0, 0, 0));
        m_planner.QueryAppointments();
        m_planner.AdjustLayout(FALSE);
        XRAZPAppointmentArray& ar = m_planner.GetQueryedAppointments();
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            if (ar[i] != NULL && ar[i]->GetDescription() == "Review")
                m_planner.SelectAppointment(ar[i], TRUE, FALSE);
        m_planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 7, NULL);
        m_planner.UpdateCalendarsState();  // added without a query: mark their days now
    }

protected:
    // A day chosen in the calendar becomes the planner's date.
    void FollowCalendar()
    {
        CList<CDateTime, const CDateTime&> lst;
        m_calendar.GetSelectedDates(lst);
        if (lst.IsEmpty())
            return;
        CDateTime first = lst.GetHead();
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        {
            const CDateTime& date = lst.GetNext(pos);
            if (date < first)
                first = date;
        }
        m_planner.SetDate(first);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE)
            Layout(LOWORD(lParam), HIWORD(lParam));
        else if (message == RAZM_CALENDAR_ON_SELCHANGED && m_planner.GetSafeHwnd() != NULL)
            FollowCalendar();
        else if (message == RAZM_CALENDAR_ON_MONTHCHANGED && m_planner.GetSafeHwnd() != NULL)
            m_planner.UpdateCalendarsState();
        else if (message == WM_SETFOCUS && m_planner.GetSafeHwnd() != NULL)
            m_planner.SetFocus();
        else if (message == WM_DESTROY)
            ::PostQuitMessage(0);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void Pump(DWORD dwMilliseconds)
{
    DWORD dwStart = ::GetTickCount();
    do
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        ::Sleep(10);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
}

}  // namespace

class CPlannerDemoApp : public CWinApp
{
public:
    BOOL InitInstance() override;
};

CPlannerDemoApp theApp;

// Runs the demo and returns FALSE, so that the process ends with it.
BOOL CPlannerDemoApp::InitInstance()
{
    std::string strArgs = m_lpCmdLine != NULL ? m_lpCmdLine : "";
    std::string strDir;
    size_t pos = strArgs.find("--screenshots");
    if (pos != std::string::npos)
    {
        strDir = strArgs.substr(pos + 13);
        while (!strDir.empty() && strDir[0] == ' ')
            strDir.erase(0, 1);
    }
    AfxOleInit();  // the calendar takes appointments dragged from the planner
    CDemoFrame frame;
    if (!frame.CreateFrame())
        return FALSE;
    frame.m_planner.SetDrawFlags(CRAZPPlannerManagerCtrl::RAZP_PLANNER_DRAW_GRADIENT);
    frame.Fill(CDateTime::GetCurrentTime());
    ::SetForegroundWindow(frame.GetSafeHwnd());
    frame.m_planner.SetFocus();
    if (strDir.empty())
    {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0) > 0)
        {
            if (msg.message == WM_KEYDOWN && msg.wParam >= '1' && msg.wParam <= '4')
            {
                frame.m_planner.SetType((int)(msg.wParam - '1'));
                continue;
            }
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        return FALSE;
    }
    const char* names[4] = {"planner-day", "planner-workweek", "planner-week", "planner-month"};
    for (int t = 0; t < 4; t++)
    {
        // The keys the demo answers to, as a user would press them.
        frame.m_planner.PostMessage(WM_KEYDOWN, '1' + t, 0);
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_KEYDOWN && msg.wParam >= '1' && msg.wParam <= '4')
                frame.m_planner.SetType((int)(msg.wParam - '1'));
            else
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        if (t == 1)
            frame.m_planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 7, NULL);
        frame.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(300);
        orvisk_test::Image image = orvisk_test::CaptureWindow(frame.GetSafeHwnd());
        std::string path = strDir + "\\" + names[t] + ".png";
        orvisk_test::WritePng(image, path);
    }
    // The drop-downs, open.
    frame.m_edit.OnBrowse();
    Pump(300);
    orvisk_test::WritePng(orvisk_test::CaptureWindow(::GetDesktopWindow()), strDir + "\\planner-calculator.png");
    if (frame.m_edit.m_pCalcPopup != NULL)
        frame.m_edit.m_pCalcPopup->SendMessage(WM_CLOSE);
    Pump(100);
    frame.m_dateTime.OpenCalendar();
    Pump(300);
    orvisk_test::WritePng(orvisk_test::CaptureWindow(::GetDesktopWindow()), strDir + "\\planner-datetime.png");
    frame.m_dateTime.CloseCalendar(CDateTime());
    Pump(100);

    // The calendar menu button, opened with a real click on it.
    CDatesFrame* pDates = new CDatesFrame;
    if (pDates->CreateDates(CRect(560, 40, 860, 140)))
    {
        pDates->SetForegroundWindow();
        Pump(300);
        CRAZPToolbarButton* pButton = pDates->m_wndToolBar.GetButton(0);
        if (pButton != NULL)
        {
            CRect rectButton = pButton->Rect();
            pDates->m_wndToolBar.ClientToScreen(rectButton);
            orvisk_test::MoveCursorTo(rectButton.CenterPoint());
            Pump(50);
            orvisk_test::ClickHere();
            Pump(200);
            // The cursor leaves the button, so that its tool tip goes.
            orvisk_test::MoveCursorTo(CPoint(rectButton.right + 200, rectButton.top));
            Pump(400);
            orvisk_test::WritePng(orvisk_test::CaptureWindow(::GetDesktopWindow()),
                                  strDir + "\\planner-calendar-button.png");
            if (CRAZPCalendarMenuButton* pCal = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, pButton))
                if (pCal->GetPopupMenu() != NULL)
                    pCal->GetPopupMenu()->SendMessage(WM_CLOSE);
            Pump(100);
        }
        pDates->DestroyWindow();
        Pump(100);
    }
    frame.DestroyWindow();
    return FALSE;
}
