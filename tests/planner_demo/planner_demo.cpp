// Planner demo: the planner as the view of a document in a toolkit frame,
// with recurring, all-day, multi-day, overlapping and selected appointments.
// Beside it a pane holds a calendar that follows the planner (days with
// appointments bold, the shown days selected; a day chosen in the calendar
// moves the planner), an edit with a calculator and a date-time control with
// its drop-down calendar. The toolbar holds a calendar menu button (a date
// chosen in its popup moves the planner), the four view buttons and print
// preview; keys 1 to 4 switch the views too. A double-click on a free slot,
// or a character typed on the selected time range, starts a new appointment
// there with its text edited in place.
// "--screenshots DIR" writes into DIR a PNG of each view, of a new
// appointment typed in after a double-click on a free slot, of the calculator,
// the date-time drop-down and the calendar menu button's popup open, of the
// print preview, and the printed pages of the four print layouts, and exits.
#include <afxwin.h>
#include <afxext.h>
#include <afxole.h>
#include <algorithm>
#include <string>
#include "RAZPCalendar.h"
#include "RAZPCalendarBar.h"
#include "RAZPDateTimeCtrl.h"
#include "RAZPDockingControlBar.h"
#include "RAZPEdit.h"
#include "RAZPFrameWnd.h"
#include "RAZPPlannerManagerView.h"
#include "RAZPPlannerPrintDay.h"
#include "RAZPPlannerPrintWeek.h"
#include "RAZPPrintPreviewView.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"
#include "RAZPToolBar.h"
#include "input_helpers.h"
#include "planner_demo_res.h"
#include "planner_demo_week.h"
#include "planner_goto_date.h"
#include "planner_new_appointment.h"
#include "print_page.h"
#include "screenshot.h"

namespace {

const UINT kCmdDueDate = 0x7400;
const UINT kCmdFirstView = 0x7401;  // day, work week, week, month
const UINT kCmdLastView = 0x7404;
const UINT kPaneID = 0xE820;

class CDemoDoc : public CDocument
{
    DECLARE_DYNCREATE(CDemoDoc)
};
IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

// The planner view: the view buttons and print preview (with the toolkit's
// preview view).
class CDemoView : public CRAZPPlannerManagerView
{
    DECLARE_DYNCREATE(CDemoView)

public:
    void Fill(const CDateTime& day);

protected:
    void OnViewType(UINT nID) { GetManagerCtrl().SetType((int)(nID - kCmdFirstView)); }
    void OnUpdateViewType(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(GetManagerCtrl().GetType() == (int)(pCmdUI->m_nID - kCmdFirstView));
    }
    void OnFilePrintPreview()
    {
        CPrintPreviewState* pState = new CPrintPreviewState;
        if (!DoPrintPreview(0, this, RUNTIME_CLASS(CRAZPPrintPreviewView), pState))
            delete pState;
    }
    void OnUpdateFilePrintPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    // A double-click on a free slot starts a new appointment there.
    void OnPlannerLButtonDblClk(UINT, UINT x, UINT y) override
    {
        planner_demo::NewAppointmentOnDoubleClick(GetManagerCtrl(), CPoint((int)x, (int)y));
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDemoView, CRAZPPlannerManagerView)
BEGIN_MESSAGE_MAP(CDemoView, CRAZPPlannerManagerView)
    ON_COMMAND_RANGE(kCmdFirstView, kCmdLastView, OnViewType)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdFirstView, kCmdLastView, OnUpdateViewType)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateFilePrintPreview)
END_MESSAGE_MAP()

void CDemoView::Fill(const CDateTime& day)
{
    planner_demo::FillWeek(GetManagerCtrl(), day);
}

// The pane beside the planner: a calendar one month wide that follows the
// planner, under it an edit with a calculator and a date-time control.
class CCalendarPane : public CRAZPDockingControlBar
{
public:
    CRAZPCalendar m_calendar;
    CRAZPEdit m_edit;
    CRAZPDateTimeCtrl m_dateTime;
    CRAZPPlannerManagerCtrl* m_pPlanner = NULL;

    void Link(CRAZPPlannerManagerCtrl* pPlanner)
    {
        m_pPlanner = pPlanner;
        m_calendar.SetPlanner(pPlanner);
        if (pPlanner != NULL)
            pPlanner->SetCalendar(&m_calendar);
    }

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRAZPDockingControlBar::OnCreate(lpcs) == -1)
            return -1;
        if (!m_calendar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, 2) ||
            !m_edit.CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T("12.5"), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                             CRect(0, 0, 10, 10), this, 3) ||
            !m_dateTime.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 4))
            return -1;
        m_edit.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        m_edit.EnableCalculatorButton();
        m_dateTime.m_bShowTime = TRUE;
        m_dateTime.m_bCheckBox = TRUE;
        m_dateTime.SetDate(CDateTime::GetCurrentTime());
        m_calendar.EnableMultipleSelection(TRUE);
        m_calendar.EnableWeekNumbers(TRUE);
        m_calendar.EnableTodayButton(TRUE);
        m_calendar.SetFirstDayOfWeek(CRAZPPlannerManagerCtrl::GetFirstDayOfWeek());
        return 0;
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        CRAZPDockingControlBar::OnSize(nType, cx, cy);
        if (m_calendar.GetSafeHwnd() == NULL)
            return;
        const int cyControls = 2 * 26 + 8;
        m_calendar.MoveWindow(2, 2, std::max(10, cx - 4), std::max(10, cy - cyControls - 2));
        m_edit.MoveWindow(2, cy - cyControls + 4, std::max(10, cx - 4), 24);
        m_dateTime.MoveWindow(2, cy - cyControls + 32, std::max(10, cx - 4), 24);
    }
    // A day chosen in the calendar becomes the planner's date.
    void FollowCalendar()
    {
        CList<CDateTime, const CDateTime&> lst;
        m_calendar.GetSelectedDates(lst);
        if (lst.IsEmpty() || m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
            return;
        CDateTime first = lst.GetHead();
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            first = std::min(first, lst.GetNext(pos));
        m_pPlanner->SetDate(first);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZM_CALENDAR_ON_SELCHANGED)
            FollowCalendar();
        else if (message == RAZM_CALENDAR_ON_MONTHCHANGED && m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL)
            m_pPlanner->UpdateCalendarsState();
        return CRAZPDockingControlBar::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCalendarPane, CRAZPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CDemoFrame : public CRAZPFrameWnd
{
    DECLARE_DYNCREATE(CDemoFrame)

public:
    CRAZPToolBar m_wndToolBar;
    CCalendarPane m_wndPane;

    CDemoView* View() { return DYNAMIC_DOWNCAST(CDemoView, GetDlgItem(AFX_IDW_PANE_FIRST)); }
    CRAZPCalendarMenuButton* DateButton() { return DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, m_wndToolBar.GetButton(0)); }

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRAZPFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, AFX_IDW_TOOLBAR))
            return -1;
        m_wndToolBar.SetWindowText(_T("Planner"));
        CRAZPCalendarMenuButton* pDate = new CRAZPCalendarMenuButton(kCmdDueDate, _T("Go to date"));
        pDate->SetDate(CDateTime::GetCurrentTime(), FALSE);
        m_wndToolBar.InsertButton(*pDate);
        m_wndToolBar.InsertSeparator();
        const LPCTSTR views[] = {_T("Day"), _T("Work week"), _T("Week"), _T("Month")};
        for (UINT i = 0; i < 4; i++)
            AddTextButton(kCmdFirstView + i, views[i]);
        m_wndToolBar.InsertSeparator();
        AddTextButton(ID_FILE_PRINT_PREVIEW, _T("Print preview"));
        if (!m_wndPane.CreateWithSize(_T("Calendar"), this, CSize(236, 400), TRUE, kPaneID,
                                      WS_CHILD | WS_VISIBLE | CBRS_RIGHT))
            return -1;
        m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_wndPane.SetEnabledAlignment(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        DockControlBar(&m_wndPane);
        return 0;
    }
    void AddTextButton(UINT nID, LPCTSTR lpszText)
    {
        CRAZPToolbarButton* pButton = new CRAZPToolbarButton(nID, -1, lpszText);
        pButton->m_bShowText = TRUE;
        pButton->m_bShowImage = FALSE;
        m_wndToolBar.InsertButton(*pButton);
    }
    // The calendar menu button's popup opens with the planner's day selected.
    BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        if (View() != NULL)
            planner_demo::MarkPlannerDay(pPopup, View()->GetManagerCtrl());
        return CRAZPFrameWnd::NotifyPopupMenuShowing(pPopup);
    }
    // A date chosen in the calendar menu button's popup moves the planner.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == kCmdDueDate && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (nID == kCmdDueDate && nCode == CN_COMMAND)
        {
            CDateTime date;
            if (pHandlerInfo == NULL && RAZPGetCalendarDateByCommand(kCmdDueDate, date) && View() != NULL)
                View()->GetManagerCtrl().SetDate(date);
            return TRUE;
        }
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDemoFrame, CRAZPFrameWnd)
BEGIN_MESSAGE_MAP(CDemoFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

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
        AfxGetApp()->OnIdle(0);
        ::Sleep(10);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
}

// The screen inside the frame's client area (Wine paints no caption without a
// window manager), grown to hold an open drop-down.
void ShotOfFrame(CWnd* pFrame, HWND hwndDropDown, const std::string& strPath)
{
    CRect rect;
    pFrame->GetClientRect(rect);
    pFrame->ClientToScreen(rect);
    CRect rectDropDown;
    if (hwndDropDown != NULL && ::GetWindowRect(hwndDropDown, &rectDropDown))
        rect.UnionRect(rect, rectDropDown);
    HDC hdc = ::GetDC(NULL);
    orvisk_test::Image image = orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.Width(), rect.Height());
    ::ReleaseDC(NULL, hdc);
    orvisk_test::WritePng(image, strPath);
}

// The screenshots and printed pages; the frame is destroyed afterwards.
void WriteScreenshots(CDemoFrame* pFrame, const std::string& strDir)
{
    CRAZPPlannerManagerCtrl& planner = pFrame->View()->GetManagerCtrl();
    const char* names[4] = {"planner-day", "planner-workweek", "planner-week", "planner-month"};
    for (int t = 0; t < 4; t++)
    {
        // The keys the demo answers to, as a user would press them.
        planner.SetFocus();
        orvisk_test::PressKey((WORD)('1' + t));
        Pump(100);
        if (t == 1)
            planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 7, NULL);
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(300);
        ShotOfFrame(pFrame, NULL, strDir + "\\" + names[t] + ".png");
    }
    // A new appointment as a user makes one: a double-click on the free
    // 15:00 slot of the day view, "Dentist" typed (shot with the edit open),
    // then Enter.
    planner.SetFocus();
    orvisk_test::PressKey('1');
    Pump(100);
    {
        CRAZPPlannerView* pDay = planner.GetCurrentView();
        const int nRows = 15 * 60 / GetTimeDeltaMinutes(planner.GetTimeScale()) - pDay->GetScrollPosition();
        CPoint point(pDay->GetDayRects()[0].CenterPoint().x,
                     pDay->GetDayRects()[0].top + nRows * pDay->GetRowHeight() + pDay->GetRowHeight() / 2);
        planner.ClientToScreen(&point);
        orvisk_test::MoveCursorTo(point);
        Pump(50);
        orvisk_test::ClickHere(2);
        orvisk_test::TypeText("Dentist");
        Pump(300);
        ShotOfFrame(pFrame, NULL, strDir + "\\planner-new-appointment.png");
        orvisk_test::TypeText("\r");
        orvisk_test::MoveCursorTo(CPoint(point.x + 300, point.y + 300));
        Pump(300);
        ShotOfFrame(pFrame, NULL, strDir + "\\planner-new-appointment-done.png");
    }

    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WORK_WEEK);
    planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 7, NULL);
    Pump(100);

    // The drop-downs of the pane, open.
    CRAZPEdit& edit = pFrame->m_wndPane.m_edit;
    edit.OnBrowse();
    Pump(300);
    ShotOfFrame(pFrame, edit.m_pCalcPopup != NULL ? edit.m_pCalcPopup->GetSafeHwnd() : NULL,
                strDir + "\\planner-calculator.png");
    if (edit.m_pCalcPopup != NULL)
        edit.m_pCalcPopup->SendMessage(WM_CLOSE);
    Pump(100);
    CRAZPDateTimeCtrl& dateTime = pFrame->m_wndPane.m_dateTime;
    dateTime.OpenCalendar();
    Pump(300);
    ShotOfFrame(pFrame, dateTime.GetDropDownCalendar() != NULL ? dateTime.GetDropDownCalendar()->GetSafeHwnd() : NULL,
                strDir + "\\planner-datetime.png");
    dateTime.CloseCalendar(CDateTime());
    Pump(100);
    // Its month field edited with the keys: a click on it, then Up twice.
    {
        CRect rectMonth = dateTime.GetFieldRect(CRAZPDateTimeCtrl::FIELD_MONTH);
        dateTime.ClientToScreen(rectMonth);
        orvisk_test::MoveCursorTo(rectMonth.CenterPoint());
        Pump(50);
        orvisk_test::ClickHere();
        Pump(100);
        orvisk_test::PressKey(VK_UP);
        orvisk_test::PressKey(VK_UP);
        Pump(200);
        ShotOfFrame(pFrame, NULL, strDir + "\\planner-datetime-edit.png");
    }

    // The calendar menu button, opened with a real click on it.
    if (CRAZPCalendarMenuButton* pButton = pFrame->DateButton())
    {
        CRect rectButton = pButton->Rect();
        pFrame->m_wndToolBar.ClientToScreen(rectButton);
        orvisk_test::MoveCursorTo(rectButton.CenterPoint());
        Pump(50);
        orvisk_test::ClickHere();
        Pump(200);
        // The cursor leaves the button, so that its tool tip goes.
        orvisk_test::MoveCursorTo(CPoint(rectButton.right + 300, rectButton.bottom + 300));
        Pump(400);
        ShotOfFrame(pFrame, pButton->GetPopupMenu() != NULL ? pButton->GetPopupMenu()->GetSafeHwnd() : NULL,
                    strDir + "\\planner-calendar-button.png");
        if (pButton->GetPopupMenu() != NULL)
            pButton->GetPopupMenu()->SendMessage(WM_CLOSE);
        Pump(100);
    }

    // Print preview of the work week, through its toolbar button.
    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump(400);
    ShotOfFrame(pFrame, NULL, strDir + "\\planner-preview.png");
    pFrame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
    Pump(100);

    // The printed pages of the four layouts, on a letter-sized page at the
    // screen's resolution (there is no printer here).
    struct Layout
    {
        int nType;
        CRuntimeClass* pClass;
        const char* name;
    } layouts[] = {
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY, RUNTIME_CLASS(CRAZPPlannerPrintDay), "planner-print-day"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY, RUNTIME_CLASS(CRAZPPlannerPrintDual), "planner-print-dual"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK, RUNTIME_CLASS(CRAZPPlannerPrintWeek), "planner-print-week"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH, RUNTIME_CLASS(CRAZPPlannerPrintMonth),
         "planner-print-month"},
    };
    for (const Layout& layout : layouts)
    {
        planner.SetType(layout.nType);
        Pump(50);
        orvisk_test::Image page = planner_print_test::PrintPage(planner, planner_print_test::kPageWidth,
                                                                planner_print_test::kPageHeight, {}, {},
                                                                layout.pClass);
        orvisk_test::WritePng(page, strDir + "\\" + layout.name + ".png");
    }
}

}  // namespace

class CPlannerDemoApp : public CWinApp
{
public:
    CPlannerDemoApp() : CWinApp("Planner demo") {}
    BOOL InitInstance() override;
    // Keys 1 to 4 switch the views; other characters typed on the planner's
    // selected time range start a new appointment.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        CDemoFrame* pFrame = DYNAMIC_DOWNCAST(CDemoFrame, m_pMainWnd);
        if (pFrame != NULL && pFrame->View() != NULL
            && planner_demo::PreTranslateForNewAppointments(pMsg, pFrame->View()->GetManagerCtrl()))
            return TRUE;
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam >= '1' && pMsg->wParam <= '4' && pFrame != NULL &&
            pFrame->View() != NULL && pMsg->hwnd == pFrame->View()->GetManagerCtrl().GetSafeHwnd())
        {
            pFrame->View()->GetManagerCtrl().SetType((int)(pMsg->wParam - '1'));
            return TRUE;
        }
        return CWinApp::PreTranslateMessage(pMsg);
    }
};

CPlannerDemoApp theApp;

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
    AddDocTemplate(new CSingleDocTemplate(IDR_PLANNER_DEMO, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CDemoFrame),
                                          RUNTIME_CLASS(CDemoView)));
    OnFileNew();
    CDemoFrame* pFrame = DYNAMIC_DOWNCAST(CDemoFrame, m_pMainWnd);
    if (pFrame == NULL || pFrame->View() == NULL)
        return FALSE;
    pFrame->SetWindowPos(NULL, 10, 10, 1100, 680, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    CRAZPPlannerManagerCtrl& planner = pFrame->View()->GetManagerCtrl();
    planner.SetDrawFlags(CRAZPPlannerManagerCtrl::RAZP_PLANNER_DRAW_GRADIENT);
    pFrame->m_wndPane.Link(&planner);
    pFrame->View()->Fill(CDateTime::GetCurrentTime());
    ::SetForegroundWindow(pFrame->GetSafeHwnd());
    planner.SetFocus();
    if (strDir.empty())
        return TRUE;  // the application's message loop runs the demo
    // No window manager on a headless display: the demo brings itself forward.
    ::SetWindowPos(pFrame->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetActiveWindow(pFrame->GetSafeHwnd());
    planner.SetFocus();
    Pump(300);
    WriteScreenshots(pFrame, strDir);
    pFrame->DestroyWindow();
    m_pMainWnd = NULL;
    return FALSE;
}
