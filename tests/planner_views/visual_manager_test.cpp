// The visual manager's planner operations on memory DCs, and the clock faces.
#include <gtest/gtest.h>
#include "planner_host.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

// A memory DC with its own bitmap, on which a test draws and then reads single pixels back.
struct MemDC
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld;
    MemDC(int cx, int cy)
    {
        // The bitmap is made compatible with the screen DC. A new memory DC holds a monochrome
        // bitmap, so one made compatible with dc could not show the colours compared below.
        CClientDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bmp.CreateCompatibleBitmap(&screen, cx, cy);
        pOld = dc.SelectObject(&bmp);
        // White is the untouched state: a pixel that still reads RGB(255, 255, 255) after a call
        // was not painted, or was painted white.
        dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, bmp before dc, and GDI does not delete a bitmap that
    // is still selected. The old one therefore goes back first.
    ~MemDC() { dc.SelectObject(pOld); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
};

// One row of the colour table: the arguments of the call, the two background colours expected back
// and the expected return value.
struct ColorCase
{
    int nView;          // 0 day, 3 month
    BOOL bSelected;
    BOOL bSimple;       // neither all-day nor multi-day
    DWORD dwFlags;
    // Seeds both background arguments, so an output equal to it can mean that the call left them
    // alone.
    COLORREF back;      // in
    COLORREF backOut, back2Out, result;
};

TEST(PlannerVisualManager, AppointmentColors)
{
    CRAZPPlannerManagerCtrl ctrl;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    const COLORREF hl = g_razpGlobalData.clrHighlight, face = g_razpGlobalData.clrBtnFace;
    const COLORREF win = g_razpGlobalData.clrWindow, frame = g_razpGlobalData.clrWindowFrame;
    const COLORREF yellow = RGB(255, 255, 0), green = RGB(0, 160, 0);
    const BOOL bColors = g_razpGlobalData.nBitsPerPixel > 8;
    // The expected colours below are those for more than 8 bits per pixel; on a display with fewer
    // the test stops here.
    ASSERT_TRUE(bColors);
    // In the two gradient rows the result is three quarters of the back colour: 160 * 3 / 4 = 120
    // for green. The lighter end goes three quarters of the way to white: 0 becomes 191, and 160
    // becomes 160 + 95 * 3 / 4 = 231.
    const ColorCase cases[] = {
        // Without gradients: window in the day view, nothing for a timed appointment of the month view.
        {0, FALSE, TRUE, 0, CLR_DEFAULT, win, win, frame},
        {3, FALSE, TRUE, 0, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, frame},
        {3, FALSE, FALSE, 0, CLR_DEFAULT, win, win, frame},
        // Selection colours outside the day view; in the day view only for long ones.
        {3, TRUE, TRUE, 0, green, hl, hl, frame},
        {0, TRUE, TRUE, 0, green, green, green, frame},
        {0, TRUE, FALSE, 0, green, face, face, frame},
        {3, TRUE, TRUE, 4, green, green, green, frame},
        // Gradients: the yellow default runs to white, an own colour to a lighter one.
        {0, FALSE, TRUE, 1, CLR_DEFAULT, yellow, RGB(255, 255, 255), RGB(191, 191, 0)},
        {3, FALSE, TRUE, 1, green, green, RGB(191, 231, 191), RGB(0, 120, 0)},
    };
    for (const ColorCase& c : cases)
    {
        // The text colour starts as CLR_DEFAULT, so the last check of the loop proves that the
        // call assigned one.
        COLORREF b1 = c.back, b2 = c.back, f1 = frame, f2 = frame, text = CLR_DEFAULT;
        COLORREF r = pVM->GetPlannerAppointmentColors(ctrl.GetView(c.nView), c.bSelected, c.bSimple, c.dwFlags, b1, b2,
                                                      f1, f2, text);
        EXPECT_EQ(b1, c.backOut) << c.nView << c.bSelected << c.bSimple << c.dwFlags;
        EXPECT_EQ(b2, c.back2Out) << c.nView << c.bSelected << c.bSimple << c.dwFlags;
        EXPECT_EQ(r, c.result) << c.nView << c.bSelected << c.bSimple << c.dwFlags;
        EXPECT_NE(text, CLR_DEFAULT);
    }
}

TEST(PlannerVisualManager, MonthAppointmentWithNeitherFlagDrawsNothing)
{
    CRAZPPlannerManagerCtrl ctrl;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    MemDC m(40, 20);
    // With all three flags FALSE the text colour still comes back, but the middle of the bitmap
    // stays white.
    COLORREF clr = pVM->DrawPlannerAppointment(&m.dc, ctrl.GetView(3), CRect(0, 0, 40, 20), FALSE, FALSE, FALSE);
    EXPECT_EQ(clr, g_razpGlobalData.clrBtnText);
    EXPECT_EQ(m.At(20, 10), RGB(255, 255, 255));
    clr = pVM->DrawPlannerAppointment(&m.dc, ctrl.GetView(3), CRect(0, 0, 40, 20), FALSE, TRUE, FALSE);
    EXPECT_EQ(clr, g_razpGlobalData.clrHighlightText);
    EXPECT_EQ(m.At(20, 10), g_razpGlobalData.clrHighlight);
    // The rectangle 0..20 deflated by one covers rows 1 to 18, so the bottom line is at y = 18.
    EXPECT_EQ(m.At(20, 18), g_razpGlobalData.clrBtnShadow);  // the bottom line
    EXPECT_EQ(m.At(0, 0), RGB(255, 255, 255));                 // deflated by one
}

TEST(PlannerVisualManager, TimeAreaIsACheckerInTheDayViewAndSolidInTheMonthView)
{
    CRAZPPlannerManagerCtrl ctrl;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    MemDC m(16, 16);
    pVM->FillPlannerTimeArea(&m.dc, ctrl.GetView(0), CRect(0, 0, 16, 16), TRUE);
    // The handle is kept to show that the second fill reuses the brush made by the first one.
    HBRUSH hBrush = (HBRUSH)pVM->m_brPlannerChecker.GetSafeHandle();
    ASSERT_NE(hBrush, (HBRUSH)NULL);
    EXPECT_NE(m.At(0, 0), m.At(1, 0));  // a checker of two colours
    pVM->FillPlannerTimeArea(&m.dc, ctrl.GetView(0), CRect(0, 0, 16, 16), FALSE);
    EXPECT_EQ((HBRUSH)pVM->m_brPlannerChecker.GetSafeHandle(), hBrush);  // made once
    ctrl.SetType(3);
    pVM->FillPlannerTimeArea(&m.dc, ctrl.GetView(3), CRect(0, 0, 16, 16), TRUE);
    EXPECT_EQ(m.At(0, 0), g_razpGlobalData.clrWindow);
    EXPECT_EQ(m.At(1, 0), g_razpGlobalData.clrWindow);
    pVM->FillPlannerTimeArea(&m.dc, ctrl.GetView(3), CRect(0, 0, 16, 16), FALSE);
    EXPECT_EQ(m.At(5, 5), g_razpGlobalData.clrBtnFace);
    // An own background colour takes the place of the window colour in the TRUE fill of the month
    // view.
    ctrl.SetBackgroundColor(RGB(200, 220, 255));
    pVM->FillPlannerTimeArea(&m.dc, ctrl.GetView(3), CRect(0, 0, 16, 16), TRUE);
    EXPECT_EQ(m.At(5, 5), RGB(200, 220, 255));
}

TEST(PlannerVisualManager, CaptionHighlightsTodaysText)
{
    CRAZPPlannerManagerCtrl ctrl;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    MemDC m(120, 20);
    m.dc.SelectObject(&g_razpGlobalData.fontRegular);
    COLORREF clr = pVM->DrawPlannerCaption(&m.dc, ctrl.GetView(3), CRect(0, 0, 120, 20), "8", RGB(0, 0, 0), 2, TRUE);
    EXPECT_EQ(clr, g_razpGlobalData.clrHighlightText);
    // The box is near the right edge of the 120 wide rectangle, so x = 116 is highlighted while x
    // = 5 stays white.
    EXPECT_EQ(m.At(116, 2), g_razpGlobalData.clrHighlight);  // right-aligned box
    EXPECT_EQ(m.At(5, 10), RGB(255, 255, 255));
    // These two colours are asked for without a view, so both calls must cope with NULL.
    EXPECT_EQ(pVM->GetPlannerSeparatorColor(NULL, TRUE, TRUE), RGB(128, 128, 128));
    EXPECT_EQ(pVM->GetPlannerGridColor(NULL), g_razpGlobalData.clrWindowFrame);
    EXPECT_EQ(pVM->ResetPlannerDrawState(TRUE, TRUE), 0);
}

// ---------------------------------------------------------------------------
// Clock faces

std::vector<COLORREF> Face(CRAZPPlannerClockIcons& icons, int nHour, int nMinute)
{
    CSize size = icons.GetIconSize();
    MemDC m(size.cx, size.cy);
    icons.DrawIcon(&m.dc, CPoint(0, 0), nHour, nMinute);
    std::vector<COLORREF> v;
    // Pixels are collected row by row, so (x, y) is at y * cx + x and element 0 is the top left
    // corner.
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            v.push_back(m.At(x, y));
    return v;
}

TEST(PlannerClockIcons, FacesPerFiveMinutesWithDarkAfternoonDials)
{
    CRAZPPlannerClockIcons icons;
    CSize size = icons.GetIconSize();  // builds the faces
    EXPECT_EQ(size, CSize(13, 13));
    // 24 hours with 12 faces each.
    EXPECT_EQ(icons.GetFaceCount(), 288);
    // 13 * 12 + 7 / 5 = 156 + 1 = 157. Minutes are cut down to a multiple of five, so 13:05 gives
    // the same index and 13:10 the next one.
    EXPECT_EQ(CRAZPPlannerClockIcons::GetFaceIndex(13, 7), 157);
    EXPECT_EQ(CRAZPPlannerClockIcons::GetFaceIndex(23, 59), 287);
    EXPECT_EQ(Face(icons, 13, 7), Face(icons, 13, 5));
    EXPECT_NE(Face(icons, 13, 7), Face(icons, 13, 10));
    // The hands stand alike at 1:05 and 13:05; the dial makes the difference.
    EXPECT_NE(Face(icons, 1, 5), Face(icons, 13, 5));
    // A negative hour draws nothing, so the bitmap stays white throughout.
    std::vector<COLORREF> none = Face(icons, -1, 0);
    for (COLORREF c : none)
        EXPECT_EQ(c, RGB(255, 255, 255));
    // The corner is transparent, the centre of an afternoon dial dark.
    std::vector<COLORREF> pm = Face(icons, 15, 20);
    EXPECT_EQ(pm[0], RGB(255, 255, 255));
    // Counts dark blue pixels, with red below 60 and blue above 80. More than 40 of the 13 * 13 =
    // 169 must qualify, more than a pair of thin hands would give.
    int nDark = 0;
    for (COLORREF c : pm)
        nDark += GetRValue(c) < 60 && GetBValue(c) > 80 ? 1 : 0;
    EXPECT_GT(nDark, 40);
}

}  // namespace
