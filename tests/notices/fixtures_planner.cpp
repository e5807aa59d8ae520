// Harness fixtures of the planner and calendar: the planner's four views,
// the calendar, the calendar bar and the calendar menu button's popup, the
// date-time control and its drop-down, the calculator and an edit's
// calculator drop-down.
#include "notice_harness.h"

#include <afxole.h>

#include "RAZPCalculator.h"
#include "RAZPCalendar.h"
#include "RAZPCalendarBar.h"
#include "RAZPDateTimeCtrl.h"
#include "RAZPEdit.h"
#include "RAZPFrameWnd.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPToolBar.h"
#include "input_helpers.h"
#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

void PumpTranslatedOnce()
{
    DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; });
}

// Input handled, messages pre-translated as a framework's loop does (the
// calendar's, the calculator's and the in-place edit's keys are taken
// there); nothing in a burst.
void PumpFor(DWORD dwMs)
{
    if (!Burst())
        PumpUntilInputTaken(dwMs, PumpTranslatedOnce);
}

void Pump()
{
    PumpFor(0);
}

// Handles what is queued, awaiting no input (a window holding the capture
// would keep an earlier move of the cursor elsewhere from counting as gone).
void Flush()
{
    for (int i = 0; i < 3; i++)
    {
        PumpTranslatedOnce();
        ::Sleep(1);
    }
}

// In a burst the click waits for what the input before it opened: a hand
// presses on what it sees.
void ClickAt(POINT pt, int nClicks = 1)
{
    Sync();
    MoveCursorTo(pt);
    Pump();
    ClickHere(nClicks);
    Pump();
}

void Press(WORD vk)
{
    TypeKeysAtOnce({vk});
    Pump();
}

POINT OnScreen(const CWnd* pWnd, POINT pt)
{
    ::ClientToScreen(pWnd->GetSafeHwnd(), &pt);
    return pt;
}

// A press on a drop-down at from, held while the mouse goes onto what it
// dropped down at to, and released there, at the pace of the way.
void PressDragRelease(POINT from, POINT to)
{
    DragWithPace(from, to, GesturePace(), PumpFor);
    PumpFor(20);
}

std::string DateText(const CDateTime& date)
{
    return std::to_string(date.GetYear()) + "-" + std::to_string(date.GetMonth()) + "-" +
           std::to_string(date.GetDay());
}

// The planner's drag and drop and the calendar's drop target need OLE, as an
// application has it from its start.
bool EnsureOle()
{
    static const bool s_bOle = AfxOleInit() != FALSE;
    return s_bOle;
}

// A control in an owner window (the parent or owner whose handlers hear its
// notices). The handler that deletes the sender destroys and deletes the
// control; the one that rebuilds its holder has the owner make it anew.
template <class TControl>
class ControlFixture : public Fixture
{
public:
    explicit ControlFixture(const CRect& rectOwner) : m_rectOwner(rectOwner) {}
    void PumpOnce() override { PumpTranslatedOnce(); }
    bool Build() override
    {
        if (!EnsureOle())
            return false;
        m_pOwner = new OwnerWnd;
        if (!m_pOwner->Make(m_rectOwner))
            return false;
        owners = {m_pOwner->GetSafeHwnd()};
        MakeNeighbours();
        m_pControl = Make();
        Activate(m_pOwner->GetSafeHwnd());
        m_pControl->SetFocus();
        Flush();
        return m_pControl->GetSafeHwnd() != NULL;
    }
    void DeleteSender() override
    {
        if (m_pControl == nullptr)
            return;
        m_pControl->DestroyWindow();
        delete m_pControl;
        m_pControl = nullptr;
    }
    void RebuildHolder() override
    {
        DeleteSender();
        m_pControl = Make();
    }
    void Destroy() override
    {
        DeleteSender();
        DestroyNeighbours();
        if (m_pOwner != nullptr)
        {
            m_pOwner->DestroyWindow();
            delete m_pOwner;
            m_pOwner = nullptr;
        }
    }

protected:
    // The control, made in the owner (of a class whose deleted objects fault
    // when touched).
    virtual TControl* Make() = 0;
    // Windows beside the control, made before it and destroyed after it.
    virtual void MakeNeighbours() {}
    virtual void DestroyNeighbours() {}

    TControl* m_pControl = nullptr;
    OwnerWnd* m_pOwner = nullptr;

private:
    CRect m_rectOwner;
};

// ---------------------------------------------------------------------------
// The planner's views

const CRect kPlannerOwnerRect(40, 30, 720, 530);
const CDateTime kWednesday(2024, 5, 8);
const CDateTime kThursday(2024, 5, 9);

// A planner filling its owner (the parent whose handlers hear its notices),
// in one of its views, with an appointment on Wednesday morning and one on
// Thursday afternoon (the month view has seven more on Wednesday, so that
// its cell shows a down icon). The day view shows Wednesday and Thursday.
class PlannerFixture : public ControlFixture<CRAZPPlannerManagerCtrl>
{
public:
    explicit PlannerFixture(int nType) : ControlFixture(kPlannerOwnerRect), m_nType(nType) {}
    // The storage emptied and filled anew: every appointment is a new object.
    void RebuildHolder() override
    {
        if (m_pControl == nullptr)
            return;
        m_pControl->RemoveAllAppointments();
        AddAppointments();
    }

    // Screen points of the appointments (0: Wednesday's, 1: Thursday's), read
    // before any input.
    POINT Centre(int nApp) const
    {
        const CRect rect = DrawRect(nApp);
        return OnScreen(m_pControl, rect.CenterPoint());
    }
    // The middle of the appointment's bottom edge (inside it).
    POINT BottomEdge(int nApp) const
    {
        const CRect rect = DrawRect(nApp);
        return OnScreen(m_pControl, CPoint(rect.CenterPoint().x, rect.bottom - 2));
    }
    // A free place of a shown day at the hour (the day views) or at the
    // bottom of its cell (the others).
    POINT FreeSlot(const CDateTime& date, int nHour) const
    {
        CRAZPPlannerView* pView = m_pControl->GetCurrentView();
        const INT_PTR nDay = (INT_PTR)(date - pView->GetDateStart()).GetTotalDays();
        if (nDay < 0 || nDay >= pView->GetDayRects().GetSize())
            return POINT{0, 0};
        const CRect day = pView->GetDayRects()[nDay];
        if (m_nType == CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY ||
            m_nType == CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WORK_WEEK)
        {
            const int y = day.top + (nHour - pView->GetScrollPosition()) * pView->GetRowHeight() +
                          pView->GetRowHeight() / 2;
            return OnScreen(m_pControl, CPoint(day.left + day.Width() * 3 / 4, y));
        }
        return OnScreen(m_pControl, CPoint(day.left + day.Width() / 2, day.bottom - 4));
    }
    POINT DownIcon() const
    {
        const CArray<CRect, CRect&>& downs = m_pControl->GetCurrentView()->GetDownRects();
        return downs.GetSize() > 0 ? OnScreen(m_pControl, downs[0].CenterPoint()) : POINT{0, 0};
    }
    // Wednesday's appointment selected with its in-place edit open.
    void StartEditing()
    {
        CRAZPAppointment* pApp = Appointment(0);
        if (pApp == nullptr)
            return;
        m_pControl->ClearAppointmentSelection(FALSE);
        m_pControl->SelectAppointment(pApp, TRUE, TRUE);
        m_pControl->GetCurrentView()->StartEditAppointment(pApp);
        Flush();
    }
    void Select(int nApp)
    {
        if (CRAZPAppointment* pApp = Appointment(nApp))
            m_pControl->SelectAppointment(pApp, TRUE, TRUE);
    }
    // NULL once a handler deleted it.
    CRAZPPlannerManagerCtrl* Control() const { return m_pControl; }

private:
    // Made hidden and shown once ready: one layout and one paint.
    CRAZPPlannerManagerCtrl* Make() override
    {
        m_pControl = new GuardedOnDelete<Hooked<CRAZPPlannerManagerCtrl>>;
        CRect rect;
        m_pOwner->GetClientRect(rect);
        m_pControl->Create(WS_CHILD, rect, m_pOwner, 100);
        m_pControl->SetType(m_nType, FALSE);
        m_pControl->SetDate(kWednesday, FALSE);
        if (m_nType == CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY)
            m_pControl->GetCurrentView()->SetDateInterval(kWednesday, kThursday + RAZPDayRest());
        AddAppointments();
        m_pControl->ShowWindow(SW_SHOWNA);
        m_pControl->UpdateWindow();
        return m_pControl;
    }
    void AddAppointments()
    {
        auto add = [&](const CDateTime& start, int nHour, const char* text) {
            CRAZPAppointment* pApp = new Hooked<CRAZPAppointment>;
            pApp->SetInterval(start + CDateTimeSpan(0, nHour, 0, 0), start + CDateTimeSpan(0, nHour + 1, 0, 0));
            pApp->SetDescription(text);
            if (!m_pControl->AddAppointment(pApp, FALSE, FALSE))
                delete pApp;
        };
        add(kWednesday, 10, "Meeting");
        add(kThursday, 14, "Call");
        if (m_nType == CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH)
            for (int i = 0; i < 7; i++)
                add(kWednesday, 12 + i, "More");
        m_pControl->QueryAppointments();
        m_pControl->AdjustLayout(TRUE);
    }
    CRAZPAppointment* Appointment(int nApp) const
    {
        const CString strText = nApp == 0 ? _T("Meeting") : _T("Call");
        XRAZPAppointmentArray& query = m_pControl->GetQueriedAppointments();
        for (INT_PTR i = 0; i < query.GetSize(); i++)
            if (query[i] != NULL && query[i]->GetDescription() == strText)
                return query[i];
        return nullptr;
    }
    CRect DrawRect(int nApp) const
    {
        CRAZPAppointment* pApp = Appointment(nApp);
        return pApp != nullptr ? pApp->GetDrawRect(nApp == 0 ? kWednesday : kThursday) : CRect(0, 0, 0, 0);
    }

    int m_nType;
};

template <int nType>
class PlannerViewFixture : public PlannerFixture
{
public:
    PlannerViewFixture() : PlannerFixture(nType) {}
};

PlannerFixture& Planner(Fixture& f)
{
    return static_cast<PlannerFixture&>(f);
}

// An appointment moved with the mouse: the system's drag loop holds this
// thread, so the input comes from a thread of its own.
void DragAppointment(POINT from, POINT to)
{
    DragOptions options;
    options.nSteps = 4;
    options.dwStepMs = 30;
    options.dwHoldMs = Burst() ? 0 : 100;
    options.dwInputThread = Burst() ? 0 : ::GetCurrentThreadId();
    const bool bBurst = Burst();
    WhileInputThread([&] { Drag(from, to, options, [bBurst](DWORD ms) { ::Sleep(bBurst ? 0 : ms); }); },
                     PumpTranslatedOnce);
    Pump();
}

Gesture ClickASlotOfAnotherDay()
{
    return {"click a slot of another day", [](Fixture& f) { ClickAt(Planner(f).FreeSlot(kThursday, 16)); }};
}

Gesture ClickAnAppointment()
{
    return {"click an appointment", [](Fixture& f) { ClickAt(Planner(f).Centre(1)); }};
}

Gesture DoubleClickAnAppointment()
{
    return {"double click an appointment", [](Fixture& f) { ClickAt(Planner(f).Centre(1), 2); }};
}

Gesture DragAnAppointment()
{
    return {"drag an appointment", [](Fixture& f) {
                const POINT from = Planner(f).Centre(0);
                const POINT to = Planner(f).FreeSlot(kThursday, 17);
                DragAppointment(from, to);
            }};
}

Gesture DragTheBottomEdgeOfAnAppointment()
{
    return {"drag the bottom edge of an appointment", [](Fixture& f) {
                const POINT from = Planner(f).BottomEdge(0);
                const POINT to = {from.x, Planner(f).FreeSlot(kWednesday, 13).y};
                DragWithPace(from, to, GesturePace(), PumpFor);
                Pump();
            }};
}

Gesture EditInPlaceAndEnter()
{
    return {"in-place edit, Enter", [](Fixture& f) {
                Planner(f).StartEditing();
                TypeText("x\r");
                Pump();
            }};
}

Gesture EditInPlaceAndEscape()
{
    return {"in-place edit, Escape, Right", [](Fixture& f) {
                Planner(f).StartEditing();
                TypeText("x");
                Press(VK_ESCAPE);
                Press(VK_RIGHT);
            }};
}

// A program's calls while a changed text is being edited: each ends the
// edit first, and says whether the control is still there.
Gesture EditInPlaceThenSetDateAndType()
{
    return {"in-place edit, then SetDate and SetType", [](Fixture& f) {
                Planner(f).StartEditing();
                TypeText("x");
                Pump();
                CRAZPPlannerManagerCtrl* pControl = Planner(f).Control();
                if (pControl != nullptr && pControl->SetDate(kWednesday + RAZPDays(7), TRUE))
                    pControl->SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
            }};
}

Gesture RightArrow()
{
    return {"Right", [](Fixture&) { Press(VK_RIGHT); }};
}

Gesture DeleteKey()
{
    return {"Delete on a selected appointment", [](Fixture& f) {
                Planner(f).Select(0);
                Press(VK_DELETE);
            }};
}

// The views share the base's input: each class runs the gestures that reach
// code of its own (the day views' slots, edges and keys; the cell views'
// clicks, keys and the month cell's down icon) and a share of the common ones.
NOTICE_CLASS(CRAZPPlannerViewDay, PlannerViewFixture<CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY>,
             {ClickASlotOfAnotherDay(), DoubleClickAnAppointment(), DragAnAppointment(),
              DragTheBottomEdgeOfAnAppointment(), EditInPlaceAndEnter(), EditInPlaceThenSetDateAndType(), RightArrow()});

NOTICE_CLASS(CRAZPPlannerViewWorkWeek, PlannerViewFixture<CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WORK_WEEK>,
             {ClickASlotOfAnotherDay()});

NOTICE_CLASS(CRAZPPlannerViewWeek, PlannerViewFixture<CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK>,
             {ClickAnAppointment(), DeleteKey()});

NOTICE_CLASS(CRAZPPlannerViewMonth, PlannerViewFixture<CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH>,
             {EditInPlaceAndEscape(),
              {"click the down icon of a cell", [](Fixture& f) { ClickAt(Planner(f).DownIcon()); }}});

// ---------------------------------------------------------------------------
// The calendar

const CRect kCalendarOwnerRect(60, 40, 660, 420);

// A calendar of one month in an owner window; linked, with a planner beside
// it that its keys go to.
class CalendarFixture : public ControlFixture<CRAZPCalendar>
{
public:
    explicit CalendarFixture(bool bLinked = false) : ControlFixture(kCalendarOwnerRect), m_bLinked(bLinked) {}
    POINT Day(int nDay) const
    {
        RECT rect = {};
        m_pControl->GetDayRect(2024, 6, nDay, rect);
        return OnScreen(m_pControl, CRect(rect).CenterPoint());
    }
    POINT Next() const { return OnScreen(m_pControl, m_pControl->GetNextButtonRect().CenterPoint()); }
    POINT Prev() const { return OnScreen(m_pControl, m_pControl->GetPrevButtonRect().CenterPoint()); }
    CRAZPPlannerManagerCtrl* Planner() const { return m_pPlanner; }

private:
    void MakeNeighbours() override
    {
        if (!m_bLinked)
            return;
        m_pPlanner = new Hooked<CRAZPPlannerManagerCtrl>;
        m_pPlanner->Create(WS_CHILD | WS_VISIBLE, CRect(300, 0, 600, 380), m_pOwner, 100);
        m_pPlanner->SetDate(CDateTime(2024, 6, 12), FALSE);
    }
    void DestroyNeighbours() override
    {
        if (m_pPlanner == nullptr)
            return;
        m_pPlanner->DestroyWindow();
        delete m_pPlanner;
        m_pPlanner = nullptr;
    }
    CRAZPCalendar* Make() override
    {
        CRAZPCalendar* pCalendar = new GuardedOnDelete<Hooked<CRAZPCalendar>>;
        pCalendar->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 280, 220), m_pOwner, 200);
        pCalendar->SetDate(CDateTime(2024, 6, 12));
        if (m_pPlanner != nullptr)
        {
            pCalendar->SetPlanner(m_pPlanner);
            m_pPlanner->SetCalendar(pCalendar);
        }
        return pCalendar;
    }

    bool m_bLinked;
    CRAZPPlannerManagerCtrl* m_pPlanner = nullptr;
};

CalendarFixture& Calendar(Fixture& f)
{
    return static_cast<CalendarFixture&>(f);
}

class LinkedCalendarFixture : public CalendarFixture
{
public:
    LinkedCalendarFixture() : CalendarFixture(true) {}
};

NOTICE_CLASS(CRAZPCalendar, CalendarFixture,
             {{"click a day", [](Fixture& f) { ClickAt(Calendar(f).Day(20)); }},
              {"click the next month button", [](Fixture& f) { ClickAt(Calendar(f).Next()); }},
              {"double click the previous month button", [](Fixture& f) { ClickAt(Calendar(f).Prev(), 2); }},
              {"double click a day", [](Fixture& f) { ClickAt(Calendar(f).Day(21), 2); }}});

NOTICE_CLASS(CRAZPCalendar_linked_to_a_planner, LinkedCalendarFixture,
             {{"Right, to the planner", [](Fixture&) { Press(VK_RIGHT); }}});

// A calendar linked to a planner of one day (12 June 2024) that has an
// appointment at ten: the appointment dragged from the planner and dropped
// onto a day of the calendar moves there.
class CalendarDropFixture : public CalendarFixture
{
public:
    CalendarDropFixture() : CalendarFixture(true) {}
    bool Build() override
    {
        if (!CalendarFixture::Build() || Planner() == nullptr)
            return false;
        Planner()->SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY, FALSE);
        Planner()->SetDate(kDay, FALSE);
        CRAZPAppointment* pApp = new Hooked<CRAZPAppointment>;
        pApp->SetInterval(kDay + CDateTimeSpan(0, 10, 0, 0), kDay + CDateTimeSpan(0, 11, 0, 0));
        pApp->SetDescription("Meeting");
        if (!Planner()->AddAppointment(pApp, FALSE, FALSE))
        {
            delete pApp;
            return false;
        }
        Planner()->QueryAppointments();
        Planner()->AdjustLayout(TRUE);
        Planner()->RedrawWindow();
        Flush();
        return !AppointmentRect().IsRectEmpty();
    }
    // The appointment's middle on the screen.
    POINT Appointment() const { return OnScreen(Planner(), AppointmentRect().CenterPoint()); }
    // The day the appointment starts on, after the planner shows that day.
    std::string AppointmentDay(const CDateTime& dateShown) const
    {
        if (Planner() == nullptr)
            return "no planner";
        Planner()->SetDate(dateShown, FALSE);
        Planner()->QueryAppointments();
        XRAZPAppointmentArray& query = Planner()->GetQueriedAppointments();
        for (INT_PTR i = 0; i < query.GetSize(); i++)
            if (query[i] != NULL && query[i]->GetDescription() == _T("Meeting"))
                return DateText(query[i]->GetStart());
        return "not on " + DateText(dateShown);
    }

    const CDateTime kDay = CDateTime(2024, 6, 12);

private:
    CRect AppointmentRect() const
    {
        XRAZPAppointmentArray& query = Planner()->GetQueriedAppointments();
        for (INT_PTR i = 0; i < query.GetSize(); i++)
            if (query[i] != NULL && query[i]->GetDescription() == _T("Meeting"))
                return query[i]->GetDrawRect(kDay);
        return CRect(0, 0, 0, 0);
    }
};

NOTICE_CLASS(CRAZPCalendar_drop_of_appointments, CalendarDropFixture,
             {{"drag an appointment of the planner onto a day",
               [](Fixture& f) {
                   CalendarDropFixture& fx = static_cast<CalendarDropFixture&>(f);
                   DragAppointment(fx.Appointment(), fx.Day(20));
               },
               [](Fixture& f) -> std::string {
                   const std::string day =
                       static_cast<CalendarDropFixture&>(f).AppointmentDay(CDateTime(2024, 6, 20));
                   return day == "2024-6-20" ? "" : "the appointment is " + day + ", not on the day of the drop";
               }}});

// ---------------------------------------------------------------------------
// The calendar bar, and the calendar menu button's popup

const UINT kDateCmd = 0x7300;

// A frame whose routed commands are points.
class CalendarBarFrame : public NoticeFrame<CRAZPFrameWnd>
{
};

// A stand-alone calendar bar in a frame (its owner), and a toolbar with a
// calendar menu button of the same command.
class CalendarBarFixture : public Fixture
{
public:
    bool Build() override
    {
        m_pFrame = new CalendarBarFrame;
        if (!m_pFrame->Create(NULL, _T("Calendar bars"), WS_POPUP | WS_VISIBLE, CRect(60, 40, 660, 500)))
            return false;
        owners = {m_pFrame->GetSafeHwnd()};
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pToolBar = new Hooked<CRAZPToolBar>;
        m_pToolBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE810);
        m_pToolBar->SetWindowText(_T("Dates"));
        m_pButton = new Hooked<CRAZPCalendarMenuButton>(kDateCmd, _T("Date"));
        m_pButton->SetDate(CDateTime(2024, 6, 12), FALSE);
        m_pToolBar->InsertButton(*m_pButton);
        m_pToolBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pToolBar, AFX_IDW_DOCKBAR_TOP);
        m_pToolBar->AdjustLayout();
        MakeBar();
        m_pFrame->RecalcLayout();
        Activate(m_pFrame->GetSafeHwnd());
        Flush();
        return m_pBar->GetSafeHwnd() != NULL;
    }
    void DeleteSender() override
    {
        if (m_pBar == nullptr)
            return;
        m_pBar->DestroyWindow();
        delete m_pBar;
        m_pBar = nullptr;
    }
    void RebuildHolder() override
    {
        DeleteSender();
        MakeBar();
    }
    void Destroy() override
    {
        DeleteSender();
        if (m_pFrame != nullptr)
        {
            m_pFrame->DestroyWindow();  // deletes itself, and the toolbar goes with it
            m_pFrame = nullptr;
        }
        delete m_pToolBar;
        m_pToolBar = nullptr;
    }
    POINT Day(int nDay) const
    {
        RECT rect = {};
        m_pBar->GetCalendar().GetDayRect(2024, 6, nDay, rect);
        return OnScreen(&m_pBar->GetCalendar(), CRect(rect).CenterPoint());
    }
    POINT Next() const
    {
        const CRAZPCalendar& calendar = m_pBar->GetCalendar();
        return OnScreen(&calendar, calendar.GetNextButtonRect().CenterPoint());
    }

protected:
    void MakeBar()
    {
        // Its selection and month changes reach the owner too.
        m_pBar = new GuardedOnDelete<Hooked<CRAZPCalendarBar>>;
        m_pBar->SetCommandID(kDateCmd);
        m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0xE811, FALSE);
        m_pBar->SetOwner(m_pFrame);
        m_pBar->SetWindowPos(NULL, 0, 60, 220, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBar->GetCalendar().SetDate(CDateTime(2024, 6, 12));
    }

    CalendarBarFrame* m_pFrame = nullptr;
    CRAZPToolBar* m_pToolBar = nullptr;
    CRAZPCalendarMenuButton* m_pButton = nullptr;
    CRAZPCalendarBar* m_pBar = nullptr;
};

CalendarBarFixture& CalendarBar(Fixture& f)
{
    return static_cast<CalendarBarFixture&>(f);
}

NOTICE_CLASS(CRAZPCalendarBar, CalendarBarFixture,
             {{"click a day", [](Fixture& f) { ClickAt(CalendarBar(f).Day(20)); }},
              {"double click the next month button", [](Fixture& f) { ClickAt(CalendarBar(f).Next(), 2); }}});

// The popup of the toolbar's calendar menu button: the sender is the popup
// (with its bar and calendar), which the holder (the button) opens anew.
class CalendarPopupFixture : public CalendarBarFixture
{
public:
    void DeleteSender() override
    {
        if (CRAZPPopupMenu* pPopup = m_pButton != nullptr ? m_pButton->GetPopupMenu() : nullptr)
            pPopup->DestroyWindow();  // deletes itself
    }
    void RebuildHolder() override
    {
        DeleteSender();
        if (m_pButton != nullptr)
            m_pButton->OpenPopupMenu(m_pToolBar);
    }
    // Opens the popup as the button's click does; false when it did not open.
    bool Open()
    {
        if (!m_pButton->OpenPopupMenu(m_pToolBar))
            return false;
        Flush();
        return !HandlerActed() && Calendar() != nullptr;
    }
    // A day of the open popup's calendar (June 2024 unless another month is
    // given); no point when it is closed.
    POINT PopupDay(int nDay, int nMonth = 6) const
    {
        CRAZPCalendar* pCalendar = Calendar();
        RECT rect = {};
        if (pCalendar == nullptr || !pCalendar->GetDayRect(2024, nMonth, nDay, rect))
            return POINT{0, 0};
        return OnScreen(pCalendar, CRect(rect).CenterPoint());
    }
    POINT PopupNext() const
    {
        CRAZPCalendar* pCalendar = Calendar();
        return pCalendar != nullptr ? OnScreen(pCalendar, pCalendar->GetNextButtonRect().CenterPoint()) : POINT{0, 0};
    }
    POINT ButtonPoint() const { return OnScreen(m_pToolBar, m_pButton->Rect().CenterPoint()); }
    // A day of the popup, read from the popup opened as the button opens it
    // and closed again.
    POINT ReadPopupDay(int nDay)
    {
        POINT pt = {0, 0};
        Unrecorded([&] {
            if (!m_pButton->OpenPopupMenu(m_pToolBar))
                return;
            Flush();
            pt = PopupDay(nDay);
            m_pButton->OnCancelMode();
            Flush();
        });
        return pt;
    }
    std::string ButtonDate() const { return m_pButton != nullptr ? DateText(m_pButton->GetDate()) : "none"; }
    bool PopupOpen() const { return m_pButton != nullptr && m_pButton->GetPopupMenu() != nullptr; }
    std::string State() override { return "date: " + ButtonDate(); }

private:
    CRAZPCalendar* Calendar() const
    {
        CRAZPPopupMenu* pPopup = m_pButton->GetPopupMenu();
        CRAZPCalendarBar* pBar = pPopup != nullptr ? DYNAMIC_DOWNCAST(CRAZPCalendarBar, pPopup->GetMenuBar()) : nullptr;
        return pBar != nullptr ? &pBar->GetCalendar() : nullptr;
    }
};

NOTICE_CLASS(CCalendarPopup, CalendarPopupFixture,
             {{"click a day of the button's popup", [](Fixture& f) {
                   CalendarPopupFixture& popup = static_cast<CalendarPopupFixture&>(f);
                   if (!popup.Open())
                       return;
                   const POINT pt = popup.PopupDay(21);
                   if (pt.x != 0 || pt.y != 0)
                       ClickAt(pt);
               }},
              {"press on the button, drag onto a day of its popup, release",
               [](Fixture& f) {
                   CalendarPopupFixture& popup = static_cast<CalendarPopupFixture&>(f);
                   const POINT ptDay = popup.ReadPopupDay(21);
                   PressDragRelease(popup.ButtonPoint(), ptDay);
               },
               [](Fixture& f) -> std::string {
                   CalendarPopupFixture& popup = static_cast<CalendarPopupFixture&>(f);
                   if (popup.ButtonDate() != "2024-6-21")
                       return "the button's date is " + popup.ButtonDate() + ", not the day of the release";
                   return popup.PopupOpen() ? "the popup is still open" : "";
               },
               "a press on the toolbar's calendar menu button opens no popup (the button's click is not reached); "
               "the release lands on the calendar bar beside it"},
              {"double click the popup's next month button, then a day", [](Fixture& f) {
                   CalendarPopupFixture& popup = static_cast<CalendarPopupFixture&>(f);
                   if (!popup.Open())
                       return;
                   const POINT ptNext = popup.PopupNext();
                   ClickAt(ptNext, 2);
                   if (HandlerActed())
                       return;
                   const POINT pt = popup.PopupDay(21, 8);
                   if (pt.x != 0 || pt.y != 0)
                       ClickAt(pt);
               }}});

// ---------------------------------------------------------------------------
// The date-time control and its drop-down

const CRect kDateTimeOwnerRect(80, 60, 520, 420);

class DateTimeFixture : public ControlFixture<CRAZPDateTimeCtrl>
{
public:
    DateTimeFixture() : ControlFixture(kDateTimeOwnerRect) {}
    POINT Field(int nField) const { return OnScreen(m_pControl, m_pControl->GetFieldRect(nField).CenterPoint()); }
    POINT CheckBox() const { return OnScreen(m_pControl, m_pControl->GetCheckBoxRect().CenterPoint()); }
    POINT DropButton() const
    {
        return OnScreen(m_pControl, m_pControl->GetDropDownButtonRect().CenterPoint());
    }
    // A day of the drop-down, read from the drop-down opened as the button
    // opens it and closed again.
    POINT ReadDropDownDay(int nDay)
    {
        POINT pt = {0, 0};
        Unrecorded([&] {
            if (!m_pControl->OpenCalendar())
                return;
            Flush();
            pt = DropDownDay(nDay);
            m_pControl->CloseCalendar(CDateTime());
            Flush();
        });
        return pt;
    }
    std::string Date() const { return m_pControl != nullptr ? DateText(m_pControl->GetDate()) : "none"; }
    bool DroppedDown() const { return m_pControl != nullptr && m_pControl->GetDropDownCalendar() != nullptr; }
    std::string State() override { return "date: " + Date(); }
    // A day of the drop-down's month (February 2024), no point when it is closed.
    POINT DropDownDay(int nDay) const
    {
        CRAZPCalendar* pCalendar = m_pControl != nullptr ? m_pControl->GetDropDownCalendar() : nullptr;
        RECT rect = {};
        if (pCalendar == nullptr || !pCalendar->GetDayRect(2024, 2, nDay, rect))
            return POINT{0, 0};
        return OnScreen(pCalendar, CRect(rect).CenterPoint());
    }

private:
    CRAZPDateTimeCtrl* Make() override
    {
        CRAZPDateTimeCtrl* pCtrl = new GuardedOnDelete<Hooked<CRAZPDateTimeCtrl>>;
        pCtrl->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 240, 44), m_pOwner, 300);
        pCtrl->m_bShowTime = TRUE;
        pCtrl->m_bCheckBox = TRUE;
        pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 0));
        return pCtrl;
    }
};

DateTimeFixture& DateTime(Fixture& f)
{
    return static_cast<DateTimeFixture&>(f);
}

NOTICE_CLASS(CRAZPDateTimeCtrl, DateTimeFixture,
             {{"type a month that completes the field", [](Fixture& f) {
                   ClickAt(DateTime(f).Field(CRAZPDateTimeCtrl::FIELD_MONTH));
                   TypeText("5");
                   Pump();
               }},
              {"type a year without waits", [](Fixture& f) {
                   ClickAt(DateTime(f).Field(CRAZPDateTimeCtrl::FIELD_YEAR));
                   TypeText("2030");
                   Pump();
               }},
              {"spin a field with Up and Right", [](Fixture&) {
                   TypeKeysAtOnce({VK_UP, VK_RIGHT, VK_UP});
                   Pump();
               }},
              {"click the check box", [](Fixture& f) { ClickAt(DateTime(f).CheckBox()); }},
              {"press on the drop button, drag onto a day, release",
               [](Fixture& f) {
                   const POINT ptDay = DateTime(f).ReadDropDownDay(20);
                   PressDragRelease(DateTime(f).DropButton(), ptDay);
               },
               [](Fixture& f) -> std::string {
                   if (DateTime(f).Date() != "2024-2-20")
                       return "the date is " + DateTime(f).Date() + ", not the day of the release";
                   return DateTime(f).DroppedDown() ? "the drop-down is still open" : "";
               }},
              {"F4 and a day chosen in the drop-down", [](Fixture& f) {
                   Press(VK_F4);
                   if (HandlerActed())
                       return;
                   const POINT pt = DateTime(f).DropDownDay(20);
                   if (pt.x != 0 || pt.y != 0)
                       ClickAt(pt);
               }}});

// ---------------------------------------------------------------------------
// The calculator, and an edit's calculator drop-down

// Where a calculator's key of the text is on the screen; no point without one.
POINT KeyOnScreen(CRAZPCalculator* pCalculator, LPCTSTR text)
{
    for (int i = 1; pCalculator != NULL && i < pCalculator->GetCount(); i++)
        if (pCalculator->GetButton(i)->m_strText == text)
            return OnScreen(pCalculator, pCalculator->GetButton(i)->Rect().CenterPoint());
    return POINT{0, 0};
}

const CRect kCalculatorOwnerRect(80, 60, 460, 420);
const UINT kCalculatorID = 0x7100;

// A calculator control with a key of the program's own, in an owner.
class CalculatorFixture : public ControlFixture<CRAZPCalculator>
{
public:
    CalculatorFixture() : ControlFixture(kCalculatorOwnerRect) {}
    POINT Key(LPCTSTR text) const { return KeyOnScreen(m_pControl, text); }

private:
    // Its own key's command is told to the owner, whose handler may destroy
    // the calculator.
    class CReportingCalculator : public CRAZPCalculator
    {
    public:
        void OnUserCommand(UINT uiCmd) override
        {
            CRAZPSenderGuard guard(this);
            RAZPSendNotice(guard, GetOwner(), WM_COMMAND, MAKEWPARAM(kCalculatorID, uiCmd), 0);
        }
    };
    CRAZPCalculator* Make() override
    {
        CRAZPCalculator* pCalculator = new GuardedOnDelete<Hooked<CReportingCalculator, CRAZPCalculator>>;
        CStringList lstCommands;
        lstCommands.AddTail(_T("&Tax"));
        pCalculator->SetAdditionalCommands(lstCommands);
        pCalculator->CreateControl(m_pOwner, CRect(10, 10, 310, 330), kCalculatorID);
        pCalculator->SetOwner(m_pOwner);
        return pCalculator;
    }
};

CalculatorFixture& Calculator(Fixture& f)
{
    return static_cast<CalculatorFixture&>(f);
}

NOTICE_CLASS(CRAZPCalculator, CalculatorFixture,
             {{"click a digit, an operator and its own key", [](Fixture& f) {
                   const POINT pt7 = Calculator(f).Key(_T("7")), ptPlus = Calculator(f).Key(_T("+")),
                               ptTax = Calculator(f).Key(_T("&Tax"));
                   ClickAt(pt7);
                   ClickAt(ptPlus);
                   ClickAt(ptTax);
               }},
              {"type digits and its own key's letter", [](Fixture&) {
                   TypeText("12t");
                   Pump();
               }}});

// An edit in calculator mode in an owner (its parent); the drop-down opens
// from the edit's button. The sender is the edit (with its drop-down).
class EditCalculatorFixture : public ControlFixture<CRAZPEdit>
{
public:
    EditCalculatorFixture() : ControlFixture(kCalculatorOwnerRect) {}
    // Opens the drop-down as the edit's button does; false when it did not open.
    bool Open()
    {
        m_pControl->OnBrowse();
        Flush();
        return !HandlerActed() && m_pControl != nullptr && m_pControl->m_pCalcPopup != NULL;
    }
    POINT ButtonPoint() const
    {
        CRect rect = m_pControl->GetButtonRect();
        m_pControl->ClientToScreen(rect);
        return rect.CenterPoint();
    }
    // A key of the drop-down, read from the drop-down opened as the button
    // opens it and closed again.
    POINT ReadKey(LPCTSTR text)
    {
        POINT pt = {0, 0};
        Unrecorded([&] {
            m_pControl->OnBrowse();
            Flush();
            pt = Key(text);
            if (m_pControl->m_pCalcPopup != NULL)
                m_pControl->m_pCalcPopup->SendMessage(WM_CLOSE);
            Flush();
        });
        return pt;
    }
    CString Text() const
    {
        CString text;
        if (m_pControl != nullptr)
            m_pControl->GetWindowText(text);
        return text;
    }
    double Value() const
    {
        CRAZPCalculator* pCalculator =
            m_pControl != nullptr && m_pControl->m_pCalcPopup != NULL
                ? DYNAMIC_DOWNCAST(CRAZPCalculator, m_pControl->m_pCalcPopup->GetMenuBar())
                : nullptr;
        return pCalculator != nullptr ? pCalculator->GetValue() : -1;
    }
    std::string State() override { return "text: " + std::string(Text().GetString()); }
    POINT Key(LPCTSTR text) const
    {
        if (m_pControl == nullptr || m_pControl->m_pCalcPopup == NULL)
            return POINT{0, 0};
        return KeyOnScreen(DYNAMIC_DOWNCAST(CRAZPCalculator, m_pControl->m_pCalcPopup->GetMenuBar()), text);
    }

private:
    CRAZPEdit* Make() override
    {
        CRAZPEdit* pEdit = new GuardedOnDelete<Hooked<CRAZPEdit>>;
        pEdit->CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T("12"), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                        CRect(20, 20, 220, 44), m_pOwner, 400);
        pEdit->EnableCalculatorButton();
        return pEdit;
    }
};

EditCalculatorFixture& EditCalculator(Fixture& f)
{
    return static_cast<EditCalculatorFixture&>(f);
}

NOTICE_CLASS(CRAZPCalculatorPopup, EditCalculatorFixture,
             {{"keys 7*6 and Enter", [](Fixture& f) {
                   if (!EditCalculator(f).Open())
                       return;
                   TypeText("7*6\r");
                   Pump();
               }},
              // The key under the release is pressed: the drop-down shows 7.
              {"press on the calculator button, drag onto a key, release",
               [](Fixture& f) {
                   const POINT ptKey = EditCalculator(f).ReadKey(_T("7"));
                   PressDragRelease(EditCalculator(f).ButtonPoint(), ptKey);
               },
               [](Fixture& f) -> std::string {
                   const double dblValue = EditCalculator(f).Value();
                   return dblValue == 7 ? "" : "the drop-down's value is " + std::to_string(dblValue) + ", not 7";
               }},
              {"click digit and operator keys, then =", [](Fixture& f) {
                   if (!EditCalculator(f).Open())
                       return;
                   const POINT pt3 = EditCalculator(f).Key(_T("3")), ptPlus = EditCalculator(f).Key(_T("+")),
                               ptEquals = EditCalculator(f).Key(_T("="));
                   ClickAt(pt3);
                   ClickAt(ptPlus);
                   ClickAt(pt3);
                   ClickAt(ptEquals);
               }}});

}  // namespace ORVISK_TEST_FILE
