// The date-time control's drop-down calendar: placement inside the work
// area (as a rule, and opened near its edges), a clicked day, Esc, focus loss, Today, the same day at another time.
#include "RAZPCalendar.h"
#include "RAZPDateTimeCtrl.h"
#include "dock_test_host.h"
#include <gtest/gtest.h>
#include "screenshot.h"
#include "framework_pump.h"

using namespace dock_test;

namespace {

void Pump(DWORD dwMs)
{
    orvisk_test::PumpPreTranslated(dwMs);
}

TEST(DateTimeDropDown, PlacedInsideTheWorkArea)
{
    const CRect rectWork(0, 0, 1024, 740);
    const CSize size(180, 170);
    struct Case
    {
        CRect rectControl;
        CPoint ptExpected;
    } cases[] = {
        {CRect(100, 100, 250, 122), CPoint(100, 122)},   // under the control
        {CRect(950, 100, 1020, 122), CPoint(844, 122)},  // near the right edge: moved left
        {CRect(100, 700, 250, 722), CPoint(100, 530)},   // near the bottom: above the control
        {CRect(950, 700, 1020, 722), CPoint(844, 530)},  // both
    };
    for (const Case& c : cases)
    {
        const CRect rect = CRAZPDateTimeCtrl::PlaceDropDown(c.rectControl, size, rectWork);
        EXPECT_EQ(rect.TopLeft(), c.ptExpected) << c.rectControl.left << "," << c.rectControl.top;
        EXPECT_EQ(rect.Size(), size);
    }
}

class DateTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CHostFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Date host"), WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(60, 40, 660, 440)));
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        m_pCtrl = new CRAZPDateTimeCtrl;
        ASSERT_TRUE(m_pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), m_pFrame, 0x7400));
        m_pCtrl->m_bShowTime = TRUE;
        m_pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 0));
        Pump(30);
    }
    void TearDown() override
    {
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        delete m_pCtrl;
    }
    CRAZPCalendar* OpenByClick()
    {
        CPoint pt = m_pCtrl->GetDropDownButtonRect().CenterPoint();
        m_pCtrl->ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere();
        Pump(100);
        return m_pCtrl->GetDropDownCalendar();
    }
    CHostFrame* m_pFrame = NULL;
    CRAZPDateTimeCtrl* m_pCtrl = NULL;
};

TEST_F(DateTimeTest, AClickedDayClosesItselfAndSetsTheDate)
{
    CRAZPCalendar* pCalendar = OpenByClick();
    ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
    HWND hwndCalendar = pCalendar->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hwndCalendar));
    EXPECT_EQ(pCalendar->GetFirstMonth(), 2);
    CRect rectCal, rectCtrl;
    pCalendar->GetWindowRect(rectCal);
    m_pCtrl->GetWindowRect(rectCtrl);
    EXPECT_EQ(rectCal.TopLeft(), CPoint(rectCtrl.left, rectCtrl.bottom));
    const std::string path = orvisk_test::SaveScreenPng(CRect(rectCtrl.left, rectCtrl.top, rectCal.right, rectCal.bottom),
                                                        "datetime_dropdown");
    EXPECT_FALSE(path.empty());

    RECT rc;
    ASSERT_TRUE(pCalendar->GetDayRect(2024, 2, 20, rc));
    CPoint pt = CRect(rc).CenterPoint();
    pCalendar->ClientToScreen(&pt);
    MoveCursor(pt);
    orvisk_test::ClickHere();
    Pump(120);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
    const CDateTime date = m_pCtrl->GetDate();
    EXPECT_EQ(date.GetDay(), 20);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 1);
    EXPECT_EQ(::GetFocus(), m_pCtrl->GetSafeHwnd());
    MoveCursor(CPoint(5, 5));
}

TEST_F(DateTimeTest, OpenedNearTheWorkAreasEdgesItStaysInside)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromWindow(m_pCtrl->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi));
    const CRect rectWork(mi.rcWork);
    // Narrower than its drop-down, so that the drop-down would cross the right edge.
    m_pCtrl->SetWindowPos(NULL, 0, 0, 100, 24, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectCtrl;
    m_pCtrl->GetWindowRect(rectCtrl);
    CRect rectFrame;
    m_pFrame->GetWindowRect(rectFrame);
    const CPoint ptInFrame = rectCtrl.TopLeft() - rectFrame.TopLeft();
    struct Case
    {
        bool bRight, bBottom;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case& c : cases)
    {
        // The control's right end 20 pixels from the right edge, its bottom
        // 10 pixels from the bottom edge.
        const int x = c.bRight ? rectWork.right - 20 - rectCtrl.Width() : rectWork.left + 100;
        const int y = c.bBottom ? rectWork.bottom - 10 - rectCtrl.Height() : rectWork.top + 100;
        m_pFrame->SetWindowPos(NULL, x - ptInFrame.x, y - ptInFrame.y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump(30);
        CRect rectNow;
        m_pCtrl->GetWindowRect(rectNow);
        ASSERT_EQ(rectNow.TopLeft(), CPoint(x, y));
        CRAZPCalendar* pCalendar = OpenByClick();
        ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL) << c.bRight << c.bBottom;
        CRect rectCal;
        pCalendar->GetWindowRect(rectCal);
        EXPECT_TRUE(rectWork.PtInRect(rectCal.TopLeft()) && rectCal.right <= rectWork.right &&
                    rectCal.bottom <= rectWork.bottom)
            << c.bRight << c.bBottom << ": " << rectCal.left << "," << rectCal.top << " " << rectCal.right << ","
            << rectCal.bottom;
        // Against the right edge when it would cross it, else at the control's left.
        EXPECT_EQ(rectCal.right == rectWork.right, c.bRight) << c.bRight << c.bBottom;
        EXPECT_EQ(rectCal.left == rectNow.left, !c.bRight) << c.bRight << c.bBottom;
        // Above the control when there is no room below it.
        if (c.bBottom)
            EXPECT_EQ(rectCal.bottom, rectNow.top) << c.bRight;
        else
            EXPECT_EQ(rectCal.top, rectNow.bottom) << c.bRight;
        if (c.bRight && c.bBottom)
            orvisk_test::SaveScreenPng(CRect(rectCal.left - 40, rectCal.top - 10, rectWork.right, rectWork.bottom),
                                       "datetime_dropdown_corner");
        HWND hwndCalendar = pCalendar->GetSafeHwnd();
        orvisk_test::PressKey(VK_ESCAPE);
        Pump(60);
        EXPECT_FALSE(::IsWindow(hwndCalendar));
        Pump(::GetDoubleClickTime() + 50);
    }
    MoveCursor(CPoint(5, 5));
}

TEST_F(DateTimeTest, EscAndFocusLossCloseItselfWithoutADate)
{
    for (int nWay = 0; nWay < 2; nWay++)
    {
        CRAZPCalendar* pCalendar = OpenByClick();
        ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
        HWND hwndCalendar = pCalendar->GetSafeHwnd();
        ASSERT_EQ(::GetFocus(), hwndCalendar);
        if (nWay == 0)
            orvisk_test::PressKey(VK_ESCAPE);
        else
            m_pFrame->SetFocus();
        Pump(100);
        EXPECT_FALSE(::IsWindow(hwndCalendar)) << nWay;
        EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
        EXPECT_EQ(m_pCtrl->GetDate().GetDay(), 14);
        EXPECT_EQ(m_pCtrl->m_nDateChanged, 0);
        // Some time between the clicks: no double click.
        Pump(::GetDoubleClickTime() + 50);
    }
    MoveCursor(CPoint(5, 5));
}

TEST_F(DateTimeTest, TheSameDayAtAnotherTimeIsNoChangeAndTodayClosesItself)
{
    ASSERT_TRUE(m_pCtrl->OpenCalendar());
    EXPECT_FALSE(m_pCtrl->CloseCalendar(CDateTime(2024, 2, 14, 16, 45, 0)));
    EXPECT_EQ(m_pCtrl->GetDate().GetHour(), 16);
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 0);
    // Nothing open: nothing to close.
    EXPECT_FALSE(m_pCtrl->CloseCalendar(CDateTime(2024, 3, 1, 0, 0, 0)));
    EXPECT_EQ(m_pCtrl->GetDate().GetMonth(), 2);

    ASSERT_TRUE(m_pCtrl->OpenCalendar());
    CRAZPCalendar* pCalendar = m_pCtrl->GetDropDownCalendar();
    HWND hwndCalendar = pCalendar->GetSafeHwnd();
    Pump(60);
    pCalendar->SendMessage(WM_COMMAND, MAKEWPARAM(CRAZPCalendar::nTodayButtonID, BN_CLICKED),
                           (LPARAM)pCalendar->GetTodayButton().GetSafeHwnd());
    Pump(60);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    const CDateTime now = CDateTime::GetCurrentTime();
    EXPECT_EQ(m_pCtrl->GetDate().GetDay(), now.GetDay());
    EXPECT_EQ(m_pCtrl->GetDate().GetYear(), now.GetYear());
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 1);
}

TEST_F(DateTimeTest, TheControlDestroyedWithItsDropDownOpenClosesItself)
{
    ASSERT_TRUE(m_pCtrl->OpenCalendar());
    HWND hwndCalendar = m_pCtrl->GetDropDownCalendar()->GetSafeHwnd();
    m_pCtrl->DestroyWindow();
    Pump(60);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
}

TEST_F(DateTimeTest, GetDateByTheShowFlags)
{
    m_pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 42));
    EXPECT_EQ(m_pCtrl->GetDate(TRUE).GetSecond(), 42);
    EXPECT_EQ(m_pCtrl->GetDate(FALSE).GetSecond(), 0);
    m_pCtrl->m_bShowTime = FALSE;
    EXPECT_EQ(m_pCtrl->GetDate(TRUE).GetHour(), 0);
    m_pCtrl->m_bCheckBox = TRUE;
    m_pCtrl->SetDate(CDateTime());
    EXPECT_FALSE(m_pCtrl->m_bChecked);
    EXPECT_TRUE(m_pCtrl->GetDate() == CDateTime());
}

}  // namespace
