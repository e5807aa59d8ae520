// Test host of the calendar tests: a dialog holding a calendar (and
// optionally a planner) as children, recording the calendar's and the
// planner's notifications.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RAZPCalendar.h"
#include "RAZPGlobalData.h"
#include "RAZPMonthPickerWnd.h"
#include "input_helpers.h"
#include "planner_host.h"  // the planner tests' message names and helpers
#include "screenshot.h"
#include "window_helpers.h"

namespace calendar_test {

using planner_test::PlannerMessageName;

// Pumps with pre-translation, as the framework's loop does.
inline void Pump(DWORD dwMilliseconds)
{
    orvisk_test::PumpFor(dwMilliseconds,
                         [] { orvisk_test::DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; }); });
}

inline void PumpOnce()
{
    orvisk_test::DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; });
}

struct Note
{
    std::string name;  // "SELCHANGED", "MONTHCHANGED" or a planner message name
    WPARAM wParam;
    LPARAM lParam;
};

class CalendarHost : public CDialog
{
public:
    std::vector<Note> log;
    std::function<void(const Note&)> onNote;  // runs after a note is logged

    // A modeless dialog from a template without controls, placed in pixels.
    BOOL CreateHost(int x, int y, int cx, int cy)
    {
        struct
        {
            DLGTEMPLATE dlg;
            WORD wMenu, wClass, wTitle;
        } tmpl = {};
        tmpl.dlg.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        if (!CreateIndirect(&tmpl.dlg, NULL))
            return FALSE;
        return SetWindowPos(NULL, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& note : log)
            n += note.name == name;
        return n;
    }
    std::string Names() const
    {
        std::string s;
        for (const auto& note : log)
            s += (s.empty() ? "" : ",") + note.name;
        return s;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        std::string name;
        if (message == RAZM_CALENDAR_ON_SELCHANGED)
            name = "SELCHANGED";
        else if (message == RAZM_CALENDAR_ON_MONTHCHANGED)
            name = "MONTHCHANGED";
        else
            name = PlannerMessageName(message);
        if (!name.empty())
        {
            log.push_back({name, wParam, lParam});
            if (onNote)
                onNote(log.back());
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// The calendar with its protected state readable.
class TestCalendar : public CRAZPCalendar
{
public:
    using CRAZPCalendar::m_bSelectionChanged;
    using CRAZPCalendar::m_bRepeatFirstPhase;
    using CRAZPCalendar::SelectMonth;
    // Shows a month first (no notification).
    void ShowMonth(int nYear, int nMonth)
    {
        SelectMonth(nYear, nMonth);
        RecalcLayout(TRUE);
    }
};

// Dates of a list, in list order.
inline std::vector<CDateTime> ToVector(const CList<CDateTime, const CDateTime&>& lst)
{
    std::vector<CDateTime> v;
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        v.push_back(lst.GetNext(pos));
    return v;
}

inline std::vector<CDateTime> SelectedDates(const CRAZPCalendar& cal)
{
    CList<CDateTime, const CDateTime&> lst;
    cal.GetSelectedDates(lst);
    return ToVector(lst);
}

inline std::string Text(const CDateTime& d)
{
    if (d == CDateTime())
        return "empty";
    char sz[32];
    snprintf(sz, sizeof(sz), "%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
    return sz;
}

// Selected days sorted, as text.
inline std::string SortedText(const CRAZPCalendar& cal)
{
    std::vector<CDateTime> v = SelectedDates(cal);
    std::sort(v.begin(), v.end(), [](const CDateTime& a, const CDateTime& b) { return a < b; });
    std::string s;
    for (const auto& d : v)
        s += (s.empty() ? "" : ",") + Text(d);
    return s;
}

// The centre of a day's cell in screen coordinates.
inline POINT DayOnScreen(const CRAZPCalendar& cal, int nYear, int nMonth, int nDay)
{
    RECT rect;
    EXPECT_TRUE(cal.GetDayRect(nYear, nMonth, nDay, rect)) << nYear << "-" << nMonth << "-" << nDay;
    return orvisk_test::CenterOnScreen(cal.GetSafeHwnd(), rect);
}

inline POINT ClientOnScreen(HWND hwnd, POINT pt)
{
    ::ClientToScreen(hwnd, &pt);
    return pt;
}

// Moves the real cursor to a screen point and waits until it is there.
inline void MoveTo(POINT pt)
{
    orvisk_test::MoveCursorTo(pt);
    POINT cur;
    for (int i = 0; i < 100 && ::GetCursorPos(&cur) && (cur.x != pt.x || cur.y != pt.y); i++)
    {
        ::SetCursorPos(pt.x, pt.y);
        Pump(10);
    }
    orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
    Pump(30);
}

inline void ClickAt(POINT pt, WORD modifier = 0)
{
    MoveTo(pt);
    if (modifier)
        orvisk_test::SendKey(modifier, true);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(40);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(40);
    if (modifier)
    {
        orvisk_test::SendKey(modifier, false);
        Pump(20);
    }
}

// A drag with the real mouse, pumped by this thread. Wine takes the key
// state from the display's pointer events, which know nothing of keys sent
// with SendInput: a held modifier is sent again after each pause, so that it
// is down for the press and the release.
inline void DragFromTo(POINT from, POINT to, WORD modifier = 0)
{
    orvisk_test::DragOptions o;
    o.modifier = modifier;
    orvisk_test::Drag(from, to, o, [modifier](DWORD ms) {
        Pump(ms);
        if (modifier)
        {
            orvisk_test::SendKey(modifier, true);
            Pump(10);
        }
    });
    Pump(30);
}

// A host with one calendar child.
class CalendarFixture : public ::testing::Test
{
protected:
    CalendarHost host;
    TestCalendar cal;
    int cx = 600, cy = 400;
    int yHost = 10;  // lower for popups centred above the calendar

    void SetUp() override { CreateAll(); }
    void TearDown() override
    {
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        if (::IsWindow(cal.GetSafeHwnd()))
            cal.DestroyWindow();
        if (::IsWindow(host.GetSafeHwnd()))
            host.DestroyWindow();
        ::SetCursorPos(0, 0);
        Pump(20);
    }
    void CreateAll(DWORD dwStyle = WS_CHILD | WS_VISIBLE)
    {
        ASSERT_TRUE(host.CreateHost(10, yHost, cx, cy));
        ASSERT_TRUE(cal.Create(dwStyle, CRect(0, 0, cx, cy), &host, 200));
        orvisk_test::Activate(host.GetSafeHwnd());
        cal.SetFocus();
        Pump(30);
        host.log.clear();
    }
    // Sizes the calendar to hold nCols x nRows months.
    void SizeForMonths(int nCols, int nRows)
    {
        CSize m = cal.GetMonthSize();
        cal.SetWindowPos(NULL, 0, 0, m.cx * nCols + 4, m.cy * nRows + 4, SWP_NOZORDER | SWP_NOMOVE);
        Pump(20);
    }
};

}  // namespace calendar_test
