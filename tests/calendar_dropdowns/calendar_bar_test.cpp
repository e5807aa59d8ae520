// Calendar bar, calendar popup and calendar menu button in a host frame with
// a toolbar holding two calendar menu buttons of one command and a calendar
// bar of the same command.
#include "RAZPCalendarBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "dock_test_host.h"
#include <gtest/gtest.h>
#include "screenshot.h"
#include <vector>

using namespace dock_test;

namespace {

const UINT kCmdDate = 0x7300;
const UINT kToolbarID = 0xE810;
const UINT kBarID = 0xE811;

void Pump(DWORD dwMs)
{
    orvisk_test::PumpFor(dwMs, [] {
        orvisk_test::DispatchPending([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(NULL, pMsg) != FALSE; });
    });
}

class CDateHost : public CHostFrame
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        (void)lParam;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZM_CALENDAR_ON_SELCHANGED)
            m_nSelChanged++;
        return CHostFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_commands;
    int m_nSelChanged = 0;
};

class CalendarBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CDateHost;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Calendar host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                     CRect(60, 40, 700, 560)));
        m_pFrame->m_pView = new CColorView(kViewColor);
        m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pToolBar = new CRAZPToolBar;
        ASSERT_TRUE(m_pToolBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kToolbarID));
        m_pToolBar->SetWindowText(_T("Dates"));
        m_pButton1 = new CRAZPCalendarMenuButton(kCmdDate, _T("Date"));
        m_pButton2 = new CRAZPCalendarMenuButton(kCmdDate, _T("Due"));
        m_pToolBar->InsertButton(*m_pButton1);
        m_pToolBar->InsertButton(*m_pButton2);
        m_pToolBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pToolBar, AFX_IDW_DOCKBAR_TOP);
        m_pToolBar->AdjustLayout();
        m_pBar = new CRAZPCalendarBar(CDateTime(2024, 3, 1, 0, 0, 0), kCmdDate);
        ASSERT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, kBarID, FALSE));
        m_pBar->SetOwner(m_pFrame);
        m_pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        Pump(40);
    }
    void TearDown() override
    {
        g_pToolbarCustomizeWnd = 0;
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);  // the bars go with their windows' frame
    }
    // Clicks a day of a calendar with the real mouse.
    static void ClickDay(CRAZPCalendar& calendar, int nYear, int nMonth, int nDay)
    {
        RECT rc;
        ASSERT_TRUE(calendar.GetDayRect(nYear, nMonth, nDay, rc));
        CPoint pt = CRect(rc).CenterPoint();
        calendar.ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere();
        Pump(120);
    }
    static BOOL SameDay(const CDateTime& a, int nYear, int nMonth, int nDay)
    {
        return a.GetYear() == nYear && a.GetMonth() == nMonth && a.GetDay() == nDay;
    }
    CDateHost* m_pFrame = NULL;
    CRAZPToolBar* m_pToolBar = NULL;
    CRAZPCalendarMenuButton* m_pButton1 = NULL;
    CRAZPCalendarMenuButton* m_pButton2 = NULL;
    CRAZPCalendarBar* m_pBar = NULL;
};

TEST_F(CalendarBarTest, ADayInAPopupUpdatesEveryButtonTheBarAndTheMapAndClosesItself)
{
    m_pButton1->SetDate(CDateTime(2024, 5, 10, 9, 30, 0), FALSE);
    ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar));
    Pump(100);
    CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
    ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
    HWND hwndPopup = pPopup->GetSafeHwnd();
    CRAZPCalendar& calendar = pPopup->m_wndCalendarBar.GetCalendar();
    // The popup opens at the button's month with no day selected.
    EXPECT_EQ(calendar.GetFirstMonth(), 5);
    EXPECT_EQ(calendar.GetFirstYear(), 2024);
    EXPECT_TRUE(calendar.GetDate() == CDateTime());
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    const std::string path = orvisk_test::SaveScreenPng(rectPopup, "calendar_popup");
    EXPECT_FALSE(path.empty());

    m_pFrame->m_commands.clear();
    ClickDay(calendar, 2024, 5, 21);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_TRUE(SameDay(m_pButton1->GetDate(), 2024, 5, 21));
    EXPECT_TRUE(SameDay(m_pButton2->GetDate(), 2024, 5, 21));
    EXPECT_TRUE(SameDay(m_pBar->GetCalendar().GetDate(), 2024, 5, 21));
    CDateTime mapped;
    ASSERT_TRUE(RAZPGetCalendarDateByCommand(kCmdDate, mapped));
    EXPECT_TRUE(SameDay(mapped, 2024, 5, 21));
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdDate}));
    MoveCursor(CPoint(5, 5));
}

TEST_F(CalendarBarTest, ADayInTheStandAloneBarSendsOneCommand)
{
    m_pFrame->m_commands.clear();
    CRAZPCalendar& calendar = m_pBar->GetCalendar();
    ClickDay(calendar, calendar.GetFirstYear(), calendar.GetFirstMonth(), 12);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdDate}));
    EXPECT_TRUE(SameDay(m_pButton1->GetDate(), calendar.GetFirstYear(), calendar.GetFirstMonth(), 12));
    EXPECT_TRUE(SameDay(m_pButton2->GetDate(), calendar.GetFirstYear(), calendar.GetFirstMonth(), 12));
    CDateTime mapped;
    ASSERT_TRUE(RAZPGetCalendarDateByCommand(kCmdDate, mapped));
    EXPECT_TRUE(SameDay(mapped, calendar.GetFirstYear(), calendar.GetFirstMonth(), 12));
    // Built with a date: no registered notifications to the owner.
    EXPECT_EQ(m_pFrame->m_nSelChanged, 0);
    const std::string path = orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "calendar_bar_host");
    EXPECT_FALSE(path.empty());
    EXPECT_FALSE(orvisk_test::SaveWindowPng(m_pToolBar->GetSafeHwnd(), "calendar_menu_buttons").empty());
    MoveCursor(CPoint(5, 5));
}

TEST_F(CalendarBarTest, NoPopupInCustomizeModeAndTearingOffGivesABar)
{
    g_pToolbarCustomizeWnd = 1;
    EXPECT_FALSE(m_pButton1->OpenPopupMenu(m_pToolBar) && m_pButton1->GetPopupMenu() != NULL &&
                 ::IsWindow(m_pButton1->GetPopupMenu()->GetSafeHwnd()));
    g_pToolbarCustomizeWnd = 0;
    Pump(30);

    m_pButton1->SetDate(CDateTime(2023, 11, 3, 0, 0, 0), FALSE);
    ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar));
    Pump(60);
    CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
    ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
    pPopup->m_wndCalendarBar.GetCalendar().SetDate(CDateTime(2023, 11, 3, 0, 0, 0));
    CRAZPCalendarBar* pTorn = pPopup->CreateTearOffBar(m_pFrame, 0xE812, _T("Torn"));
    ASSERT_NE(pTorn, (CRAZPCalendarBar*)NULL);
    EXPECT_EQ(pTorn->GetCommandID(), kCmdDate);
    EXPECT_TRUE(pTorn->IsNotifyOwner());
    EXPECT_TRUE(SameDay(pTorn->GetCalendar().GetDate(), 2023, 11, 3));
    CString strName;
    pTorn->GetWindowText(strName);
    EXPECT_EQ(strName, CString(_T("Torn")));
    pPopup->SendMessage(WM_CLOSE);
    Pump(30);
    pTorn->DestroyWindow();
}

TEST_F(CalendarBarTest, ALoadedButtonTakesTheDateOfTheExistingOne)
{
    m_pButton1->SetDate(CDateTime(2022, 7, 4, 0, 0, 0), TRUE);
    EXPECT_TRUE(SameDay(m_pButton2->GetDate(), 2022, 7, 4));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_pButton1->m_nKept[3] = 7;
        m_pButton1->Serialize(ar);
    }
    file.SeekToBegin();
    CRAZPCalendarMenuButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.m_nID, kCmdDate);
    EXPECT_EQ(loaded.m_nKept[3], 7);
    EXPECT_TRUE(SameDay(loaded.GetDate(), 2022, 7, 4));
}

TEST_F(CalendarBarTest, ABarAsADialogControlShowsOneBorderedMonth)
{
    CRAZPCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(m_pFrame->m_pView, CRect(200, 40, 460, 260), 0x7301));
    Pump(40);
    EXPECT_TRUE(bar.GetCalendar().IsSingleMonthMode());
    EXPECT_NE(bar.GetCalendar().GetStyle() & WS_BORDER, 0u);
    CRect rectBar, rectCal;
    bar.GetClientRect(rectBar);
    bar.GetCalendar().GetWindowRect(rectCal);
    EXPECT_EQ(rectCal.Size(), rectBar.Size());
    EXPECT_EQ(bar.GetCommandID(), 0x7301u);
    EXPECT_EQ(bar.GetOwner(), m_pFrame->m_pView);
    const std::string path = orvisk_test::SaveWindowPng(bar.GetSafeHwnd(), "calendar_bar_control");
    EXPECT_FALSE(path.empty());
    bar.DestroyWindow();
}

}  // namespace
