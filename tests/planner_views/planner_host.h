// Test host of the planner views tests: a top-level window holding one or two
// planner controls, recording every RAZP_PLANNER_* message it receives and
// answering each as the test says.
#pragma once
#include <afxwin.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerViewDay.h"
#include "RAZPPlannerViewMonth.h"
#include "RAZPPlannerViewWeek.h"
#include "RAZPPlannerViewWorkWeek.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"
#include "screenshot.h"
#include "window_helpers.h"

namespace planner_test {

using orvisk_test::Activate;

// Dispatches the queued messages the way the framework's loop does, with an
// application's own pre-translation first (TRUE: the message is done).
template <class Pre> inline void DispatchPendingWith(Pre preTranslate)
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        if (!preTranslate(&msg) && !AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

// Dispatches messages the way the framework's loop does, pre-translation included.
inline void PumpMessages(DWORD dwMilliseconds)
{
    orvisk_test::PumpFor(dwMilliseconds, [] { DispatchPendingWith([](MSG*) { return FALSE; }); });
}

struct Notification
{
    std::string name;
    WPARAM wParam;
    LPARAM lParam;
    HWND hwndFrom;  // the control that had the focus or the capture, for two-control tests
};

// Name of a RAZP_PLANNER_* message, "" for any other.
inline std::string PlannerMessageName(UINT message)
{
    static const std::pair<UINT*, const char*> names[] = {
        {&RAZP_PLANNER_ADD_APPOINTMENT, "ADD"},
        {&RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT, "BEFORE_UPDATE"},
        {&RAZP_PLANNER_UPDATE_APPOINTMENT, "UPDATE"},
        {&RAZP_PLANNER_REMOVE_APPOINTMENT, "REMOVE"},
        {&RAZP_PLANNER_REMOVE_ALL_APPOINTMENTS, "REMOVE_ALL"},
        {&RAZP_PLANNER_TYPE_CHANGED, "TYPE_CHANGED"},
        {&RAZP_PLANNER_DATE_CHANGED, "DATE_CHANGED"},
        {&RAZP_PLANNER_LBUTTONDBLCLK, "LBUTTONDBLCLK"},
        {&RAZP_PLANNER_KEYDOWN, "KEYDOWN"},
        {&RAZP_PLANNER_ICONUPDOWN_CLICK, "ICONUPDOWN_CLICK"},
        {&RAZP_PLANNER_DROP_APPOINTMENTS, "DROP"},
        {&RAZP_PLANNER_DRAG_APPOINTMENTS, "DRAG"},
        {&RAZP_PLANNER_BEGIN_CHANGE_OPERATION, "BEGIN_CHANGE"},
        {&RAZP_PLANNER_END_CHANGE_OPERATION, "END_CHANGE"},
    };
    for (const auto& n : names)
        if (*n.first == message)
            return n.second;
    return "";
}

class PlannerHost : public CWnd
{
public:
    std::vector<Notification> log;
    std::map<std::string, LRESULT> replies;  // answer per message name (default 0)
    std::function<LRESULT(const std::string&, WPARAM, LPARAM)> onMessage;  // optional, wins over replies

    BOOL CreateHost(int x, int y, int cx, int cy)
    {
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        return CreateEx(0, cls, _T("Planner host"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, NULL, NULL);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> v;
        for (const auto& n : log)
            v.push_back(n.name);
        return v;
    }
    int Count(const std::string& name) const
    {
        int c = 0;
        for (const auto& n : log)
            c += n.name == name ? 1 : 0;
        return c;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        std::string name = PlannerMessageName(message);
        if (!name.empty())
        {
            log.push_back({name, wParam, lParam, ::GetFocus()});
            if (onMessage)
                return onMessage(name, wParam, lParam);
            auto it = replies.find(name);
            return it != replies.end() ? it->second : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A control with the time interval it reports recorded.
class TestPlanner : public CRAZPPlannerManagerCtrl
{
public:
    std::vector<std::pair<CDateTime, CDateTime>> intervals;
    void OnSelectTimeInterval(CDateTime dtStart, CDateTime dtFinish) override
    {
        intervals.push_back({dtStart, dtFinish});
    }
    // A program's query override, run after the storage answered.
    std::function<void(const CDateTime&, const CDateTime&)> onQuery;
    void QueryStorage(XRAZPAppointmentArray& arQuery, const CDateTime& dtFrom, const CDateTime& dtTo) override
    {
        CRAZPPlannerManagerCtrl::QueryStorage(arQuery, dtFrom, dtTo);
        if (onQuery)
            onQuery(dtFrom, dtTo);
    }
    using CRAZPPlannerManagerCtrl::IsDragStart;
    // Puts a view of a class derived from the day view's in its place, on
    // the date shown (the day view current).
    void ReplaceDayView(CRAZPPlannerViewDay* pView)
    {
        const CDateTime date = m_pCurrentView->GetDate();
        m_pCurrentView->OnDeactivate(this);
        delete m_pViews[RAZP_PLANNER_TYPE_DAY];
        m_pViews[RAZP_PLANNER_TYPE_DAY] = m_pCurrentView = pView;
        pView->OnActivate(this, NULL);
        pView->SetDate(date);
    }
};

inline CRAZPAppointment* MakeApp(const CDateTime& start, const CDateTime& finish, const char* text,
                                 BOOL bAllDay = FALSE)
{
    CRAZPAppointment* pApp = new CRAZPAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetAllDay(bAllDay);
    pApp->SetDescription(text);
    return pApp;
}

// A daily series from a day (6 May 2024 unless given), 13:00-14:00.
inline CRAZPAppointment* MakeDailySeries(const char* text, const CDateTime& day = CDateTime(2024, 5, 6))
{
    CRAZPAppointment* pMaster =
        MakeApp(day + CDateTimeSpan(0, 13, 0, 0), day + CDateTimeSpan(0, 14, 0, 0), text);
    CRAZPRecurrenceRuleDaily rule;
    rule.SetDateStart(COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0));
    rule.SetTimeInterval(COleDateTimeSpan(0, 13, 0, 0), COleDateTimeSpan(0, 14, 0, 0));
    CRAZPRecurrence* pRec = new CRAZPRecurrence;
    pRec->SetRule(&rule);
    pMaster->SetRecurrence(pRec);
    return pMaster;
}

// Transfer data of the appointments in order: an appointment named a second
// time is written as a reference back to the first.
inline std::vector<BYTE> TransferBytes(const std::vector<CRAZPAppointment*>& apps)
{
    XRAZPAppointmentArray ar;
    for (CRAZPAppointment* p : apps)
        ar.Add(p);
    CMemFile file;
    CRAZPPlannerManagerCtrl::WriteAppointmentsToFile(&file, ar);
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Screen position of a client point of a window.
inline POINT ToScreen(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ::ClientToScreen(hwnd, &pt);
    return pt;
}

inline void SendMouse(DWORD dwFlags)
{
    INPUT input;
    memset(&input, 0, sizeof(input));
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Moves the real cursor onto a client point and pumps.
inline void MoveTo(HWND hwnd, int x, int y)
{
    POINT pt = ToScreen(hwnd, x, y);
    ::SetCursorPos(pt.x, pt.y);
    // The warp reaches the display asynchronously: wait until the cursor is there.
    DWORD dwStart = ::GetTickCount();
    POINT cur;
    while (::GetCursorPos(&cur) && (cur.x != pt.x || cur.y != pt.y) && ::GetTickCount() - dwStart < 1000)
    {
        ::SetCursorPos(pt.x, pt.y);
        PumpMessages(10);
    }
    SendMouse(MOUSEEVENTF_MOVE);  // a zero move delivers WM_MOUSEMOVE at the new position
    PumpMessages(40);
}

inline void Click(HWND hwnd, int x, int y)
{
    MoveTo(hwnd, x, y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(30);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(30);
}

inline void KeyDown(WORD vk)
{
    INPUT input;
    memset(&input, 0, sizeof(input));
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    ::SendInput(1, &input, sizeof(INPUT));
}

inline void KeyUp(WORD vk)
{
    INPUT input;
    memset(&input, 0, sizeof(input));
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(INPUT));
}

inline void PressKey(WORD vk)
{
    KeyDown(vk);
    KeyUp(vk);
    PumpMessages(40);
}

// Pixels of a child window from the screen.
inline orvisk_test::Image CaptureChild(HWND hwnd)
{
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    HDC hdc = ::GetDC(NULL);
    orvisk_test::Image image =
        orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    ::ReleaseDC(NULL, hdc);
    return image;
}

inline bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance
           && abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

inline int CountNear(const orvisk_test::Image& image, const RECT& rect, COLORREF clr, int tolerance = 8)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && Near(image.ColorAt(x, y), clr, tolerance))
                n++;
    return n;
}

// A fixture with one host and one control filling it.
class PlannerFixture : public ::testing::Test
{
protected:
    PlannerHost host;
    TestPlanner planner;
    int cx = 640, cy = 480;

    void SetUp() override { CreateAll(); }
    void TearDown() override
    {
        if (::IsWindow(planner.GetSafeHwnd()))
            planner.DestroyWindow();
        if (::IsWindow(host.GetSafeHwnd()))
            host.DestroyWindow();
        ::SetCursorPos(0, 0);
        PumpMessages(20);
    }
    void CreateAll()
    {
        ASSERT_TRUE(host.CreateHost(20, 20, cx, cy));
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 100));
        Activate(host.GetSafeHwnd());
        planner.SetFocus();
        // The first input after the window appears settles the cursor over it.
        POINT pt = {cx / 2, cy / 2};
        ::ClientToScreen(host.GetSafeHwnd(), &pt);
        ::SetCursorPos(pt.x, pt.y);
        PumpMessages(60);
        host.log.clear();
    }
    HWND Hwnd() { return planner.GetSafeHwnd(); }
    CRAZPAppointment* Add(const CDateTime& s, const CDateTime& f, const char* text, BOOL bAllDay = FALSE)
    {
        CRAZPAppointment* pApp = MakeApp(s, f, text, bAllDay);
        EXPECT_TRUE(planner.AddAppointment(pApp));
        return pApp;
    }
    CRAZPPlannerView* View() { return planner.GetCurrentView(); }
    CRAZPPlannerViewDay* DayView() { return static_cast<CRAZPPlannerViewDay*>(planner.GetView(0)); }
};

}  // namespace planner_test
