// The date-time control: its drop-down calendar (placement inside the work
// area as a rule and opened near its edges, a clicked day keeping the time
// of day, Esc, focus loss, Today, the same day at another time), its fields
// edited with real keys and mouse, and its check box.
#include "RAZPCalendar.h"
#include "RAZPDateTimeCtrl.h"
#include "dock_test_host.h"
#include <gtest/gtest.h>
#include <vector>
#include "screenshot.h"
#include "test_clock.h"
#include "framework_pump.h"
#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace dock_test;

TEST(DateTimeDropDown, PlacedInsideTheWorkArea)
{
    const CRect rectWork(0, 0, 1024, 740);
    const CSize size(180, 170);
    struct Case
    {
        CRect rectControl;
        CPoint ptExpected;
    } cases[] = {
        {CRect(100, 100, 250, 122), CPoint(70, 122)},    // right-aligned under the control
        {CRect(100, 700, 250, 722), CPoint(70, 530)},    // near the bottom: above the control
        {CRect(0, 100, 120, 122), CPoint(0, 122)},       // near the left edge: moved right
        {CRect(950, 100, 1030, 122), CPoint(844, 122)},  // out on the right: moved left
        {CRect(0, 700, 60, 722), CPoint(0, 530)},        // left and bottom
    };
    for (const Case& c : cases)
    {
        const CRect rect = CRAZPDateTimeCtrl::PlaceDropDown(c.rectControl, size, rectWork);
        EXPECT_EQ(rect.TopLeft(), c.ptExpected) << c.rectControl.left << "," << c.rectControl.top;
        EXPECT_EQ(rect.Size(), size);
    }
}

// Counts the control's date changes as they run.
class CCountingDateTimeCtrl : public CRAZPDateTimeCtrl
{
public:
    void OnDateChanged() override
    {
        m_nDateChanged++;
        CRAZPDateTimeCtrl::OnDateChanged();
    }
    int m_nDateChanged = 0;
};

class DateTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CHostFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Date host"), WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(60, 40, 660, 440)));
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        m_pCtrl = new CCountingDateTimeCtrl;
        ASSERT_TRUE(m_pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), m_pFrame, 0x7400));
        m_pCtrl->m_bShowTime = TRUE;
        m_pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 0));
        orvisk_test::PumpPreTranslated(30);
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
        orvisk_test::PumpPreTranslated(100);
        return m_pCtrl->GetDropDownCalendar();
    }
    CHostFrame* m_pFrame = NULL;
    CCountingDateTimeCtrl* m_pCtrl = NULL;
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
    EXPECT_EQ(rectCal.right, rectCtrl.right);
    EXPECT_EQ(rectCal.top, rectCtrl.bottom);
    const std::string path = orvisk_test::SaveScreenPng(CRect(rectCtrl.left, rectCtrl.top, rectCal.right, rectCal.bottom),
                                                        "datetime_dropdown");
    EXPECT_FALSE(path.empty());

    RECT rc;
    ASSERT_TRUE(pCalendar->GetDayRect(2024, 2, 20, rc));
    CPoint pt = CRect(rc).CenterPoint();
    pCalendar->ClientToScreen(&pt);
    MoveCursor(pt);
    orvisk_test::ClickHere();
    orvisk_test::PumpPreTranslated(120);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
    const CDateTime date = m_pCtrl->GetDate();
    EXPECT_EQ(date.GetDay(), 20);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(date.GetHour(), 9);  // the time of day stays
    EXPECT_EQ(date.GetMinute(), 30);
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 1);
    EXPECT_EQ(::GetFocus(), m_pCtrl->GetSafeHwnd());
    MoveCursor(CPoint(5, 5));
}

// The screen where the drop-down was shows what lies beneath as soon as a
// day is picked.
TEST_F(DateTimeTest, APickedDaysDropDownLeavesTheScreenAtOnce)
{
    CRAZPCalendar* pCalendar = OpenByClick();
    ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
    HWND hwndCalendar = pCalendar->GetSafeHwnd();
    CRect rectCal;
    pCalendar->GetWindowRect(rectCal);
    HDC hdcScreen = ::GetDC(NULL);
    // Beside the drop-down the host's background; where it lies, points of it.
    const COLORREF clrBack = ::GetPixel(hdcScreen, rectCal.right + 20, rectCal.CenterPoint().y);
    std::vector<CPoint> points;
    for (int i = 1; i < 4; i++)
        for (int j = 1; j < 4; j++)
            points.push_back(CPoint(rectCal.left + rectCal.Width() * i / 4, rectCal.top + rectCal.Height() * j / 4));
    int nBefore = 0;
    for (const CPoint& pt : points)
        nBefore += ::GetPixel(hdcScreen, pt.x, pt.y) != clrBack;
    EXPECT_GT(nBefore, 0);
    RECT rc;
    ASSERT_TRUE(pCalendar->GetDayRect(2024, 2, 20, rc));
    CPoint pt = CRect(rc).CenterPoint();
    pCalendar->ClientToScreen(&pt);
    MoveCursor(pt);
    const DWORD dwClick = ::GetTickCount();
    orvisk_test::ClickHere();
    DWORD dwClean = 0;
    while (::GetTickCount() - dwClick < 5000 && dwClean == 0)
    {
        orvisk_test::PumpPreTranslated(5);
        int nLeft = 0;
        for (const CPoint& p : points)
            nLeft += ::GetPixel(hdcScreen, p.x, p.y) != clrBack;
        if (nLeft == 0)
            dwClean = ::GetTickCount() - dwClick;
    }
    ::ReleaseDC(NULL, hdcScreen);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_NE(dwClean, 0u);
    MoveCursor(CPoint(5, 5));
}

// Every placing and hiding of a window, with whether it was the active one.
struct XPosChange
{
    HWND hwnd;
    bool bActive;
    UINT uFlags;
};
std::vector<XPosChange> g_posChanges;

LRESULT CALLBACK RecordPosChanges(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_WINDOWPOSCHANGING)
        g_posChanges.push_back({pMsg->hwnd, ::GetActiveWindow() == pMsg->hwnd,
                                reinterpret_cast<const WINDOWPOS*>(pMsg->lParam)->flags});
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// The drop-down is never placed or hidden while it is the active window: X
// would take it for a window manager's, and hiding it would wait for one
// (two seconds where none runs).
TEST_F(DateTimeTest, TheDropDownIsNeitherPlacedNorHiddenWhileActive)
{
    for (int nWay = 0; nWay < 2; nWay++)
    {
        g_posChanges.clear();
        HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, RecordPosChanges, NULL, ::GetCurrentThreadId());
        ASSERT_NE(hHook, (HHOOK)NULL);
        CRAZPCalendar* pCalendar = OpenByClick();
        if (pCalendar == NULL)
        {
            ::UnhookWindowsHookEx(hHook);
            FAIL() << nWay;
        }
        HWND hwndCalendar = pCalendar->GetSafeHwnd();
        EXPECT_EQ(::GetFocus(), hwndCalendar);
        if (nWay == 0)
        {
            RECT rc;
            EXPECT_TRUE(pCalendar->GetDayRect(2024, 2, 20, rc));
            CPoint pt = CRect(rc).CenterPoint();
            pCalendar->ClientToScreen(&pt);
            MoveCursor(pt);
            orvisk_test::ClickHere();
        }
        else
        {
            orvisk_test::PressKey(VK_ESCAPE);
        }
        orvisk_test::PumpPreTranslated(100);
        ::UnhookWindowsHookEx(hHook);
        EXPECT_FALSE(::IsWindow(hwndCalendar)) << nWay;
        int nPlaced = 0, nHidden = 0;
        for (const XPosChange& c : g_posChanges)
        {
            if (c.hwnd != hwndCalendar)
                continue;
            nPlaced += (c.uFlags & SWP_SHOWWINDOW) != 0;
            nHidden += (c.uFlags & SWP_HIDEWINDOW) != 0;
            EXPECT_FALSE(c.bActive) << nWay << " flags " << std::hex << c.uFlags;
        }
        EXPECT_GT(nPlaced, 0) << nWay;
        EXPECT_GT(nHidden, 0) << nWay;
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    }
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
        orvisk_test::PumpPreTranslated(30);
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
        // At the control's right end, unless that would cross the left edge.
        if (rectNow.right - rectCal.Width() >= rectWork.left)
            EXPECT_EQ(rectCal.right, rectNow.right) << c.bRight << c.bBottom;
        else
            EXPECT_EQ(rectCal.left, rectWork.left) << c.bRight << c.bBottom;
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
        orvisk_test::PumpPreTranslated(60);
        EXPECT_FALSE(::IsWindow(hwndCalendar));
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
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
        orvisk_test::PumpPreTranslated(100);
        EXPECT_FALSE(::IsWindow(hwndCalendar)) << nWay;
        EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
        EXPECT_EQ(m_pCtrl->GetDate().GetDay(), 14);
        EXPECT_EQ(m_pCtrl->m_nDateChanged, 0);
        // Some time between the clicks: no double click.
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    }
    MoveCursor(CPoint(5, 5));
}

// The press on the button first takes the focus from the open drop-down, which
// closes itself; the press closes it and opens no other. A later click opens it.
TEST_F(DateTimeTest, ASecondClickOnTheButtonClosesTheDropDownAndAThirdOpensIt)
{
    CRAZPCalendar* pCalendar = OpenByClick();
    ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
    HWND hwndCalendar = pCalendar->GetSafeHwnd();
    ASSERT_EQ(::GetFocus(), hwndCalendar);
    orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);  // no double click
    EXPECT_EQ(OpenByClick(), (CRAZPCalendar*)NULL);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ(::GetFocus(), m_pCtrl->GetSafeHwnd());
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 0);
    orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    pCalendar = OpenByClick();
    ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
    EXPECT_TRUE(::IsWindowVisible(pCalendar->GetSafeHwnd()));
    m_pCtrl->CloseCalendar(CDateTime());
    MoveCursor(CPoint(5, 5));
}

// The click on the button that closes the drop-down comes in one burst with
// a move away from the button: the press is where it was made, on the
// button, so the drop-down closes and its release does not open it again;
// through either input path.
TEST_F(DateTimeTest, AClickOnTheButtonInOneBurstWithAMoveAwayClosesTheDropDown)
{
    for (orvisk_test::InputPath inputPath : orvisk_test::kInputPaths)
    {
        SCOPED_TRACE(orvisk_test::InputPathName(inputPath));
        orvisk_test::ScopedInputPath path(inputPath);
        CRAZPCalendar* pCalendar = OpenByClick();
        ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
        const HWND hwndCalendar = pCalendar->GetSafeHwnd();
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);  // no double click
        CRect rectCtrl;
        m_pCtrl->GetWindowRect(rectCtrl);
        orvisk_test::ClickHere();
        orvisk_test::MoveCursorTo(CPoint(rectCtrl.left + 4, rectCtrl.bottom + 120));
        orvisk_test::PumpUntilInputTaken(100, [] { orvisk_test::DispatchPendingPreTranslated(); });
        EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
        EXPECT_FALSE(::IsWindow(hwndCalendar));
        EXPECT_EQ(::GetFocus(), m_pCtrl->GetSafeHwnd());
        EXPECT_EQ(m_pCtrl->m_nDateChanged, 0);
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    }
    MoveCursor(CPoint(5, 5));
}

TEST_F(DateTimeTest, TheSameDayAtAnotherTimeIsNoChangeAndTodayClosesItself)
{
    // Today, whatever day the test runs on.
    const orvisk_test::FixedLocalTime today(2025, 7, 23, 10, 15);
    ASSERT_TRUE(today.Holding());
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
    orvisk_test::PumpPreTranslated(60);
    pCalendar->SendMessage(WM_COMMAND, MAKEWPARAM(CRAZPCalendar::nTodayButtonID, BN_CLICKED),
                           (LPARAM)pCalendar->GetTodayButton().GetSafeHwnd());
    orvisk_test::PumpPreTranslated(60);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ(m_pCtrl->GetDate().GetDay(), 23);
    EXPECT_EQ(m_pCtrl->GetDate().GetMonth(), 7);
    EXPECT_EQ(m_pCtrl->GetDate().GetYear(), 2025);
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 1);
}

TEST_F(DateTimeTest, TheControlDestroyedWithItsDropDownOpenClosesItself)
{
    ASSERT_TRUE(m_pCtrl->OpenCalendar());
    HWND hwndCalendar = m_pCtrl->GetDropDownCalendar()->GetSafeHwnd();
    m_pCtrl->DestroyWindow();
    orvisk_test::PumpPreTranslated(60);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
}

// The control's own window as a drop-down parent: the calendar knows it.
TEST_F(DateTimeTest, ACalendarCreatedAsAPopupOfTheControlBelongsToIt)
{
    EXPECT_EQ(CRAZPDateTimeCtrl::GetThisClass(), RUNTIME_CLASS(CRAZPDateTimeCtrl));
    CRAZPCalendar* pCalendar = new CRAZPCalendar;  // deletes itself when closed
    ASSERT_TRUE(pCalendar->Create(WS_POPUP, CRect(0, 0, 10, 10), m_pCtrl, 0));
    EXPECT_EQ(pCalendar->GetDateTimeCtrl(), m_pCtrl);
    CRect rectCal, rectCtrl;
    pCalendar->GetWindowRect(rectCal);
    m_pCtrl->GetWindowRect(rectCtrl);
    EXPECT_EQ(rectCal.right, rectCtrl.right);
    EXPECT_EQ(rectCal.top, rectCtrl.bottom);
    HWND hwndCalendar = pCalendar->GetSafeHwnd();
    pCalendar->SendMessage(WM_CLOSE);
    orvisk_test::PumpPreTranslated(30);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
}

// Real clicks on a field and real keys; the expected dates are written out.
TEST_F(DateTimeTest, FieldsEditedWithTheKeysRollOverAtTheirEnds)
{
    struct Case
    {
        int nField;            // clicked first
        const char* keys;      // U up, D down, L left, R right, digits
        CDateTime expected;
    } cases[] = {
        {CRAZPDateTimeCtrl::FIELD_MONTH, "U", CDateTime(2024, 3, 14, 9, 30, 0)},
        {CRAZPDateTimeCtrl::FIELD_MONTH, "DD", CDateTime(2024, 12, 14, 9, 30, 0)},  // January rolls to December
        {CRAZPDateTimeCtrl::FIELD_MONTH, "RU", CDateTime(2024, 2, 15, 9, 30, 0)},   // Right: the day
        {CRAZPDateTimeCtrl::FIELD_DAY, "LLU", CDateTime(2025, 2, 14, 9, 30, 0)},    // Left twice: the year
        {CRAZPDateTimeCtrl::FIELD_MINUTE, "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", CDateTime(2024, 2, 14, 9, 59, 0)},
        {CRAZPDateTimeCtrl::FIELD_HOUR, "15", CDateTime(2024, 2, 14, 15, 30, 0)},
        {CRAZPDateTimeCtrl::FIELD_HOUR, "7", CDateTime(2024, 2, 14, 7, 30, 0)},     // 7 fills the hour
        {CRAZPDateTimeCtrl::FIELD_YEAR, "2023731", CDateTime(2023, 7, 31, 9, 30, 0)},  // fields move on
        {CRAZPDateTimeCtrl::FIELD_DAY, "29LU", CDateTime(2024, 2, 1, 9, 30, 0)},    // the 29th rolls over
        {CRAZPDateTimeCtrl::FIELD_MONTH, "04", CDateTime(2024, 4, 14, 9, 30, 0)},
    };
    for (const Case& c : cases)
    {
        m_pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 0));
        m_pCtrl->m_nDateChanged = 0;
        const CRect rectField = m_pCtrl->GetFieldRect(c.nField);
        ASSERT_FALSE(rectField.IsRectEmpty());
        CPoint pt = rectField.CenterPoint();
        m_pCtrl->ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere();
        orvisk_test::PumpPreTranslated(60);
        ASSERT_EQ(::GetFocus(), m_pCtrl->GetSafeHwnd());
        ASSERT_EQ(m_pCtrl->GetCurrentField(), c.nField);
        for (const char* p = c.keys; *p != 0; p++)
        {
            const WORD vk = *p == 'U' ? VK_UP : *p == 'D' ? VK_DOWN : *p == 'L' ? VK_LEFT : *p == 'R' ? VK_RIGHT : (WORD)*p;
            orvisk_test::PressKey(vk);
        }
        orvisk_test::PumpPreTranslated(100);
        const CDateTime got = m_pCtrl->GetDate();
        EXPECT_EQ(got, c.expected) << c.keys << ": " << got.GetYear() << "-" << got.GetMonth() << "-" << got.GetDay()
                                   << " " << got.GetHour() << ":" << got.GetMinute();
        EXPECT_GT(m_pCtrl->m_nDateChanged, 0) << c.keys;
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);  // the next click is no double click
    }
    orvisk_test::SaveWindowPng(m_pCtrl->GetSafeHwnd(), "datetime_fields");
    MoveCursor(CPoint(5, 5));
}

TEST_F(DateTimeTest, TheCheckBoxIsDrawnAndToggledByMouseAndSpace)
{
    m_pCtrl->m_bCheckBox = TRUE;
    m_pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 0));
    m_pCtrl->m_nDateChanged = 0;
    const CRect rectCheck = m_pCtrl->GetCheckBoxRect();
    ASSERT_FALSE(rectCheck.IsRectEmpty());
    auto capture = [&] {
        m_pCtrl->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        CRect rect = rectCheck;
        m_pCtrl->ClientToScreen(rect);
        HDC hdc = ::GetDC(NULL);
        orvisk_test::Image image = orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.Width(), rect.Height());
        ::ReleaseDC(NULL, hdc);
        return image;
    };
    auto dark = [](const orvisk_test::Image& image) {
        int n = 0;
        for (int y = 3; y < image.height - 3; y++)
            for (int x = 3; x < image.width - 3; x++)
                n += GetRValue(image.ColorAt(x, y)) < 100 ? 1 : 0;
        return n;
    };
    const int nChecked = dark(capture());
    EXPECT_GT(nChecked, 4);  // the check mark
    CPoint pt = rectCheck.CenterPoint();
    m_pCtrl->ClientToScreen(&pt);
    MoveCursor(pt);
    orvisk_test::ClickHere();
    orvisk_test::PumpPreTranslated(60);
    EXPECT_FALSE(m_pCtrl->m_bChecked);
    EXPECT_EQ(m_pCtrl->GetDate(), CDateTime());
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 1);
    EXPECT_LT(dark(capture()), nChecked);
    // Unchecked, the fields take no keys.
    orvisk_test::PressKey(VK_UP);
    orvisk_test::PumpPreTranslated(60);
    EXPECT_EQ(m_pCtrl->GetDate(), CDateTime());
    // Space checks it again with the date it had.
    orvisk_test::PressKey(VK_SPACE);
    orvisk_test::PumpPreTranslated(60);
    EXPECT_TRUE(m_pCtrl->m_bChecked);
    EXPECT_EQ(m_pCtrl->GetDate(), CDateTime(2024, 2, 14, 9, 30, 0));
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 2);
    orvisk_test::SaveWindowPng(m_pCtrl->GetSafeHwnd(), "datetime_checkbox");
    // A control set to no date and checked by the user shows today.
    const orvisk_test::FixedLocalTime today(2025, 7, 23, 10, 15);
    m_pCtrl->SetDate(CDateTime());
    EXPECT_FALSE(m_pCtrl->m_bChecked);
    EXPECT_TRUE(m_pCtrl->SetChecked(TRUE));
    EXPECT_EQ(m_pCtrl->GetDate().GetYear(), 2025);
    EXPECT_EQ(m_pCtrl->GetDate().GetMonth(), 7);
    EXPECT_EQ(m_pCtrl->GetDate().GetDay(), 23);
    MoveCursor(CPoint(5, 5));
}

// F4 opens the drop-down and, the drop-down calendar having the focus, a
// second F4 closes it again without a date.
TEST_F(DateTimeTest, ASecondF4ClosesTheDropDownTheFirstOpened)
{
    m_pCtrl->SetFocus();
    orvisk_test::PressKey(VK_F4);
    orvisk_test::PumpPreTranslated(100);
    CRAZPCalendar* pCalendar = m_pCtrl->GetDropDownCalendar();
    ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
    const HWND hwndCalendar = pCalendar->GetSafeHwnd();
    ASSERT_EQ(::GetFocus(), hwndCalendar);
    orvisk_test::PressKey(VK_F4);
    orvisk_test::PumpPreTranslated(100);
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ(m_pCtrl->GetDropDownCalendar(), (CRAZPCalendar*)NULL);
    EXPECT_EQ(::GetFocus(), m_pCtrl->GetSafeHwnd());
    EXPECT_EQ(m_pCtrl->GetDate(), CDateTime(2024, 2, 14, 9, 30, 0));
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 0);
}

// The drop-down is a calendar: two quick clicks on its month buttons move
// two months, on either button.
TEST_F(DateTimeTest, ADoubleClickOnTheDropDownsMonthButtonMovesTwoMonths)
{
    for (bool bNext : {true, false})
    {
        SCOPED_TRACE(bNext ? "next" : "previous");
        CRAZPCalendar* pCalendar = OpenByClick();
        ASSERT_NE(pCalendar, (CRAZPCalendar*)NULL);
        ASSERT_EQ(pCalendar->GetFirstMonth(), 2);
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
        CPoint pt = (bNext ? pCalendar->GetNextButtonRect() : pCalendar->GetPrevButtonRect()).CenterPoint();
        pCalendar->ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere(2);
        orvisk_test::PumpPreTranslated(100);
        ASSERT_EQ(m_pCtrl->GetDropDownCalendar(), pCalendar);
        EXPECT_EQ(pCalendar->GetFirstMonth(), bNext ? 4 : 12);
        m_pCtrl->CloseCalendar(CDateTime());
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    }
    MoveCursor(CPoint(5, 5));
}

// The control's window takes double clicks: two quick clicks on the check
// box toggle it twice, each change reported.
TEST_F(DateTimeTest, ADoubleClickOnTheCheckBoxTogglesItTwice)
{
    m_pCtrl->m_bCheckBox = TRUE;
    m_pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 0));
    m_pCtrl->m_nDateChanged = 0;
    CPoint pt = m_pCtrl->GetCheckBoxRect().CenterPoint();
    m_pCtrl->ClientToScreen(&pt);
    MoveCursor(pt);
    orvisk_test::ClickHere(2);
    orvisk_test::PumpPreTranslated(60);
    EXPECT_TRUE(m_pCtrl->m_bChecked);
    EXPECT_EQ(m_pCtrl->m_nDateChanged, 2);
    MoveCursor(CPoint(5, 5));
}

// An owner that deletes the control on its first change, as an in-place date
// editor of a grid or a property list does when the value is set.
class CDeletingOwner : public CWnd
{
public:
    CRAZPDateTimeCtrl* m_pCtrl = NULL;
    int m_nChanges = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == EN_CHANGE && m_pCtrl != NULL && (HWND)lParam == m_pCtrl->GetSafeHwnd())
        {
            m_nChanges++;
            CRAZPDateTimeCtrl* pCtrl = m_pCtrl;
            m_pCtrl = NULL;
            pCtrl->DestroyWindow();
            delete pCtrl;
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A digit that completes a field sets it, and the change's handler deletes
// the control: nothing of it is touched afterwards (a deleted control's
// pages fault when read or written).
TEST(DateTimeOwnerTest, AControlDeletedOnTheChangeOfADigitThatCompletesAFieldIsNotTouchedAfterwards)
{
    const struct
    {
        int nField;
        const char* keys;  // typed without waits
    } cases[] = {{CRAZPDateTimeCtrl::FIELD_MONTH, "5"}, {CRAZPDateTimeCtrl::FIELD_YEAR, "2030"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        orvisk_test::FaultCounter faults;
        CDeletingOwner owner;
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                                   _T("Date owner"), WS_POPUP | WS_VISIBLE, CRect(60, 40, 460, 240), NULL, 0));
        orvisk_test::Activate(owner.GetSafeHwnd());
        CRAZPDateTimeCtrl* pCtrl = new orvisk_test::GuardedOnDelete<CRAZPDateTimeCtrl>;
        ASSERT_TRUE(pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), &owner, 0x7401));
        pCtrl->SetDate(CDateTime(2024, 2, 14, 9, 30, 0));
        owner.m_pCtrl = pCtrl;
        CPoint pt = pCtrl->GetFieldRect(c.nField).CenterPoint();
        pCtrl->ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere();
        orvisk_test::PumpPreTranslated(60);
        ASSERT_EQ(pCtrl->GetCurrentField(), c.nField);
        orvisk_test::TypeText(c.keys);
        orvisk_test::PumpPreTranslated(100);
        EXPECT_EQ(owner.m_nChanges, 1);
        EXPECT_EQ(owner.m_pCtrl, (CRAZPDateTimeCtrl*)NULL);
        EXPECT_EQ(faults.Faults(), 0);
        if (owner.m_pCtrl != NULL)
        {
            owner.m_pCtrl->DestroyWindow();
            delete owner.m_pCtrl;
        }
        owner.DestroyWindow();
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    }
    MoveCursor(CPoint(5, 5));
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
