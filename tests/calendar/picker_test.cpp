// The month picker, opened by holding the mouse button on a month caption:
// the months it lists, choosing a row, releasing outside, Esc, scrolling
// faster the farther the cursor is, and a calendar that goes first.
#include <gtest/gtest.h>

#include "calendar_host.h"

namespace ORVISK_TEST_FILE {

using namespace calendar_test;

class PickerTest : public CalendarFixture
{
protected:
    void SetUp() override
    {
        yHost = 260;
        CalendarFixture::SetUp();
        SizeForMonths(3, 1);
        cal.ShowMonth(2024, 11);
        cal.SetDate(CDateTime(2024, 12, 9));
        host.log.clear();
    }
    void TearDown() override
    {
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        Pump(30);
        CalendarFixture::TearDown();
    }
    // Presses the button on the caption of a shown month and leaves it held.
    CRAZPMonthPickerWnd* PressCaption(int nIndex)
    {
        CRect rectMonth;
        EXPECT_TRUE(cal.GetMonthRect(nIndex, rectMonth));
        POINT pt = {rectMonth.CenterPoint().x, rectMonth.top + cal.GetCellSize().cy / 2 + 1};
        MoveTo(ClientOnScreen(cal.GetSafeHwnd(), pt));
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
        Pump(80);
        return cal.GetMonthPicker();
    }
    POINT RowOnScreen(CRAZPMonthPickerWnd* pPicker, int nRow)
    {
        CRect rect;
        pPicker->GetClientRect(rect);
        POINT pt = {rect.CenterPoint().x, 1 + nRow * pPicker->GetRowHeight() + pPicker->GetRowHeight() / 2};
        return ClientOnScreen(pPicker->GetSafeHwnd(), pt);
    }
};

TEST_F(PickerTest, TheThirdCaptionOfNovember2024ListsOctoberToAprilAndTheTopRowMovesTheViewToAugust)
{
    CRAZPMonthPickerWnd* pPicker = PressCaption(2);
    ASSERT_NE(pPicker, nullptr);
    HWND hPicker = pPicker->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hPicker));
    EXPECT_TRUE(cal.IsMonthPickerOpen());
    EXPECT_EQ(::GetCapture(), hPicker);
    EXPECT_EQ(pPicker->GetMonth(), 10);
    EXPECT_EQ(pPicker->GetYear(), 2024);
    EXPECT_EQ(pPicker->GetHotRow(), 3);
    EXPECT_EQ(pPicker->GetRowText(0), "October 2024");
    EXPECT_EQ(pPicker->GetRowText(2), "December 2024");
    EXPECT_EQ(pPicker->GetRowText(3), "January 2025");
    EXPECT_EQ(pPicker->GetRowText(6), "April 2025");
    EXPECT_EQ((pPicker->GetExStyle() & WS_EX_TOPMOST), (DWORD)WS_EX_TOPMOST);
    // Centred on the pressed caption, seven rows high.
    CRect rectPicker, rectClient;
    pPicker->GetWindowRect(rectPicker);
    pPicker->GetClientRect(rectClient);
    EXPECT_GE(rectClient.Height(), 7 * (pPicker->GetRowHeight() - 4));
    CRect rectMonth;
    cal.GetMonthRect(2, rectMonth);
    cal.ClientToScreen(rectMonth);
    EXPECT_NEAR(rectPicker.CenterPoint().x, rectMonth.CenterPoint().x, 2);

    // The picker's pixels: the hot row is filled with the text colour.
    orvisk_test::SaveWindowPng(hPicker, "calendar-month-picker");
    orvisk_test::Image image = planner_test::CaptureChild(hPicker);
    int yHot = 1 + 3 * pPicker->GetRowHeight() + 1;
    EXPECT_EQ(image.ColorAt(3, yHot), g_razpGlobalData.clrWindowText);
    EXPECT_EQ(image.ColorAt(3, 1 + pPicker->GetRowHeight() / 2), g_razpGlobalData.clrWindow);

    MoveTo(RowOnScreen(pPicker, 0));
    EXPECT_EQ(pPicker->GetHotRow(), 0);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(80);
    EXPECT_FALSE(::IsWindow(hPicker));
    EXPECT_FALSE(cal.IsMonthPickerOpen());
    EXPECT_EQ(cal.GetMonthPicker(), nullptr);
    EXPECT_EQ(cal.GetFirstYear(), 2024);
    EXPECT_EQ(cal.GetFirstMonth(), 8);
    EXPECT_EQ(host.Names(), "");  // no notification, the selection stays
    EXPECT_EQ(SortedText(cal), "2024-12-09");
}

TEST_F(PickerTest, ReleasingOutsideOrEscapeClosesWithoutAChange)
{
    CRAZPMonthPickerWnd* pPicker = PressCaption(0);
    ASSERT_NE(pPicker, nullptr);
    HWND hPicker = pPicker->GetSafeHwnd();
    CRect rect;
    pPicker->GetWindowRect(rect);
    MoveTo({rect.right + 40, rect.CenterPoint().y});
    EXPECT_EQ(pPicker->GetHotRow(), -1);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(80);
    EXPECT_FALSE(::IsWindow(hPicker));
    EXPECT_EQ(cal.GetFirstMonth(), 11);
    EXPECT_FALSE(cal.IsMonthPickerOpen());

    pPicker = PressCaption(1);
    ASSERT_NE(pPicker, nullptr);
    hPicker = pPicker->GetSafeHwnd();
    MoveTo(RowOnScreen(pPicker, 5));
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(80);
    EXPECT_FALSE(::IsWindow(hPicker));
    EXPECT_FALSE(cal.IsMonthPickerOpen());
    EXPECT_EQ(cal.GetFirstMonth(), 11);
    EXPECT_EQ(cal.GetFirstYear(), 2024);
}

TEST_F(PickerTest, HoldingTheCursorAboveOrBelowScrollsFasterTheFartherAway)
{
    // 200 x row height / distance, not below 50 ms.
    const int cases[][3] = {{16, 16, 200}, {16, 32, 100}, {16, 64, 50}, {16, 160, 50}, {16, 0, 200}, {20, 30, 133}};
    for (const auto& c : cases)
        EXPECT_EQ(CRAZPMonthPickerWnd::GetScrollInterval(c[0], c[1]), c[2]) << c[0] << " " << c[1];

    CRAZPMonthPickerWnd* pPicker = PressCaption(1);
    ASSERT_NE(pPicker, nullptr);
    CRect rect;
    pPicker->GetWindowRect(rect);
    int nRow = pPicker->GetRowHeight();
    // (The picker's own timer may tick while the cursor moves: each step is
    // counted from the month it left.)
    MoveTo({rect.CenterPoint().x, rect.top - 1 - nRow});  // about a row above the client area
    int nMonth = pPicker->GetMonth();
    EXPECT_LE(nMonth, 9);
    pPicker->SendMessage(WM_TIMER, CRAZPMonthPickerWnd::nTimerID);
    EXPECT_EQ(pPicker->GetMonth(), nMonth - 1);  // one month up
    EXPECT_GE(pPicker->GetScrollDelay(), 150u);
    MoveTo({rect.CenterPoint().x, rect.bottom + 10 * nRow});
    nMonth = pPicker->GetMonth();
    pPicker->SendMessage(WM_TIMER, CRAZPMonthPickerWnd::nTimerID);
    EXPECT_EQ(pPicker->GetMonth(), nMonth + 1);
    EXPECT_EQ(pPicker->GetScrollDelay(), 50u);
    // Left to its timer, far below, it keeps scrolling down.
    const int nLeft = pPicker->GetMonth() + 12 * pPicker->GetYear();
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return pPicker->GetMonth() + 12 * pPicker->GetYear() >= nLeft + 2; },
                                     [] { PumpOnce(); }));
    // Rows wrap into the next year.
    while (pPicker->GetMonth() != 12)
        pPicker->SendMessage(WM_TIMER, CRAZPMonthPickerWnd::nTimerID);
    CString strYear;
    strYear.Format("%04d", pPicker->GetYear() + 1);
    EXPECT_EQ(pPicker->GetRowText(1).Right(4), strYear);
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(60);
}

TEST_F(PickerTest, APickerOutlivesNoCalendarAndNeverWritesIntoAGoneOne)
{
    // A calendar allocated on its own, destroyed and deleted with its picker open.
    TestCalendar* pCal = new TestCalendar;
    ASSERT_TRUE(pCal->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 300));
    pCal->ShowMonth(2024, 11);
    cal.ShowWindow(SW_HIDE);
    CRect rectMonth;
    ASSERT_TRUE(pCal->GetMonthRect(0, rectMonth));
    POINT pt = {rectMonth.CenterPoint().x, rectMonth.top + pCal->GetCellSize().cy / 2 + 1};
    MoveTo(ClientOnScreen(pCal->GetSafeHwnd(), pt));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(80);
    CRAZPMonthPickerWnd* pPicker = pCal->GetMonthPicker();
    ASSERT_NE(pPicker, nullptr);
    HWND hPicker = pPicker->GetSafeHwnd();
    pCal->DestroyWindow();
    delete pCal;
    EXPECT_FALSE(::IsWindow(hPicker));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(60);

    // The same with the picker object still open when the calendar object goes
    // without its window having been destroyed first.
    pCal = new TestCalendar;
    ASSERT_TRUE(pCal->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 301));
    ASSERT_TRUE(pCal->GetMonthRect(0, rectMonth));
    pt = {rectMonth.CenterPoint().x, rectMonth.top + pCal->GetCellSize().cy / 2 + 1};
    MoveTo(ClientOnScreen(pCal->GetSafeHwnd(), pt));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(80);
    ASSERT_NE(pCal->GetMonthPicker(), nullptr);
    hPicker = pCal->GetMonthPicker()->GetSafeHwnd();
    delete pCal;  // the window goes with the object
    EXPECT_FALSE(::IsWindow(hPicker));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(60);
}

}  // namespace
