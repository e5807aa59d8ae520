// The week and month views and what they take from the view base: the drop
// preview's refusal of foreign data, cursors over appointment edges, the
// right button, the month's captions and week-day names, its header band.
#include <gtest/gtest.h>
#include <afxole.h>
#include <algorithm>
#include <memory>
#include "planner_host.h"
#include "input_helpers.h"
#include "ole_text_data.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

// Gives each test a planner whose weeks begin on Monday and whose date is Wednesday 8 May 2024, so
// that the tests can name dates and cell indexes outright. In the week view, cell n of GetDayRects
// is 6 May plus n days; in the month view it is 29 April plus n days, so cell 10 there is 9 May. A
// test that moves the range, by scrolling or by another date, has to count from the new start.
class CellViewsTest : public PlannerFixture
{
protected:
    // OLE is started once, before the first test of the suite, because the drag tests build
    // COleDataSource and COleDataObject instances and hand them to the views. If it fails, the
    // assertion reports it here rather than in some later drop.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void SetUp() override
    {
        // The first day of the week is set through the class and not through one control. It has
        // to be in place before SetDate and SetType work out any week, or the ranges expected
        // below would begin on another day.
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        PlannerFixture::SetUp();
        planner.SetDate(CDateTime(2024, 5, 8));  // a Wednesday
    }
    CPoint Inside(const CRect& rect) { return rect.CenterPoint(); }
};

// Feeds the same cell first with plain text and then with appointment bytes. The text must be
// refused with the preview list and its changed flag untouched; the second half shows that the
// same point does accept a drop, so the refusal comes from the data and not from the place.
TEST_F(CellViewsTest, DragOverWithoutAppointmentDataRefusesAndLeavesThePreviewAlone)
{
    // The appointment serves only to produce the transfer bytes. They are held in a vector of
    // their own, so it can be deleted before any view sees the data.
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Moved");
    const std::vector<BYTE> bytes = TransferBytes({pApp});
    delete pApp;
    // Type 2 is the week view and 3 the month view, the same number serving SetType and GetView;
    // type 0, used further down, is the day view.
    for (int nType : {2, 3})
    {
        planner.SetType(nType);
        CRAZPPlannerView* pView = planner.GetView(nType);
        // Cell 3 is Thursday 9 May in the week view and Thursday 2 May in the month view.
        const CPoint point = Inside(pView->GetDayRects()[3]);

        COleDataSource text;
        orvisk_test::CacheText(text, "hello");
        COleDataObject textData;
        // FALSE leaves the reference with the data source, so the COleDataObject does not release
        // it. The source must therefore outlive the object, which the order of the two
        // declarations ensures.
        textData.Attach(text.GetDataObject(), FALSE);
        EXPECT_EQ(DROPEFFECT_NONE, pView->OnDragOver(&textData, MK_LBUTTON, point)) << nType;
        EXPECT_EQ(0, pView->GetPreviewChanged()) << nType;
        EXPECT_EQ(0, pView->GetDropPreview().GetSize()) << nType;

        COleDataSource source;
        orvisk_test::CacheBytes(source, (CLIPFORMAT)CRAZPPlannerManagerCtrl::GetClipboardFormat(), bytes.data(),
                                 bytes.size());
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        // With only the left button in the key flags the drop is a move; MK_CONTROL would make it
        // a copy, as the header band test checks.
        EXPECT_EQ(DROPEFFECT_MOVE, pView->OnDragOver(&data, MK_LBUTTON, point)) << nType;
        EXPECT_NE(0, pView->GetPreviewChanged()) << nType;
        EXPECT_EQ(1, pView->GetDropPreview().GetSize()) << nType;
        pView->ClearDropPreview();
    }
}

// Presses one key per case and compares the view's date, both ends of the selection and the first
// day of the range. Home and End go to the Monday and Sunday of the selected week in both views,
// not to the ends of the month's range: from 8 May they reach 6 and 12 May.
TEST_F(CellViewsTest, HomeEndShiftAndPageKeysOfTheWeekAndMonthViews)
{
    // A selected day runs from midnight to its last second, so adding this to a date gives the
    // selection end expected for that day.
    const CDateTimeSpan rest(0, 23, 59, 59);
    const struct
    {
        int nType;
        CDateTime date;  // the view's date and its selection when the key goes down
        WORD vk;
        bool bShift;
        // The start can lie after the end. Shift+Up in the week view from 8 May gives a start of 8
        // May 23:59:59 and an end of 7 May 00:00, while Shift+Home gives the ordinary order. When
        // Shift with an arrow leaves the range, the anchor is dropped: from Monday 6 May, Up shows
        // the week of 29 April with 5 May alone selected. Shift+Right from 6 May reaches 9 May,
        // because Thursday stands beside Monday in the week view's two columns.
        CDateTime expDate, expSelStart, expSelEnd, expRangeStart;
    } cases[] = {
        // Week view, Monday first: 6 to 12 May 2024.
        {2, CDateTime(2024, 5, 8), VK_HOME, false, CDateTime(2024, 5, 6), CDateTime(2024, 5, 6),
         CDateTime(2024, 5, 6) + rest, CDateTime(2024, 5, 6)},
        {2, CDateTime(2024, 5, 8), VK_END, false, CDateTime(2024, 5, 12), CDateTime(2024, 5, 12),
         CDateTime(2024, 5, 12) + rest, CDateTime(2024, 5, 6)},
        {2, CDateTime(2024, 5, 8), VK_HOME, true, CDateTime(2024, 5, 6), CDateTime(2024, 5, 6),
         CDateTime(2024, 5, 8) + rest, CDateTime(2024, 5, 6)},
        {2, CDateTime(2024, 5, 8), VK_END, true, CDateTime(2024, 5, 8), CDateTime(2024, 5, 8),
         CDateTime(2024, 5, 12) + rest, CDateTime(2024, 5, 6)},
        {2, CDateTime(2024, 5, 6), VK_RIGHT, true, CDateTime(2024, 5, 6), CDateTime(2024, 5, 6),
         CDateTime(2024, 5, 9) + rest, CDateTime(2024, 5, 6)},
        {2, CDateTime(2024, 5, 8), VK_UP, true, CDateTime(2024, 5, 7), CDateTime(2024, 5, 8) + rest,
         CDateTime(2024, 5, 7), CDateTime(2024, 5, 6)},
        {2, CDateTime(2024, 5, 6), VK_UP, true, CDateTime(2024, 5, 5), CDateTime(2024, 5, 5),
         CDateTime(2024, 5, 5) + rest, CDateTime(2024, 4, 29)},
        {2, CDateTime(2024, 5, 8), VK_PRIOR, false, CDateTime(2024, 5, 1), CDateTime(2024, 5, 1),
         CDateTime(2024, 5, 1) + rest, CDateTime(2024, 4, 29)},
        // Month view, compressed weekend: 29 April to 2 June 2024.
        {3, CDateTime(2024, 5, 8), VK_HOME, false, CDateTime(2024, 5, 6), CDateTime(2024, 5, 6),
         CDateTime(2024, 5, 6) + rest, CDateTime(2024, 4, 29)},
        {3, CDateTime(2024, 5, 8), VK_END, false, CDateTime(2024, 5, 12), CDateTime(2024, 5, 12),
         CDateTime(2024, 5, 12) + rest, CDateTime(2024, 4, 29)},
        {3, CDateTime(2024, 5, 8), VK_HOME, true, CDateTime(2024, 5, 6), CDateTime(2024, 5, 6),
         CDateTime(2024, 5, 8) + rest, CDateTime(2024, 4, 29)},
        {3, CDateTime(2024, 5, 8), VK_END, true, CDateTime(2024, 5, 8), CDateTime(2024, 5, 8),
         CDateTime(2024, 5, 12) + rest, CDateTime(2024, 4, 29)},
        {3, CDateTime(2024, 5, 8), VK_DOWN, true, CDateTime(2024, 5, 8), CDateTime(2024, 5, 8),
         CDateTime(2024, 5, 15) + rest, CDateTime(2024, 4, 29)},
        {3, CDateTime(2024, 5, 8), VK_LEFT, true, CDateTime(2024, 5, 7), CDateTime(2024, 5, 8) + rest,
         CDateTime(2024, 5, 7), CDateTime(2024, 4, 29)},
        {3, CDateTime(2024, 5, 1), VK_UP, true, CDateTime(2024, 4, 24), CDateTime(2024, 4, 24),
         CDateTime(2024, 4, 24) + rest, CDateTime(2024, 4, 22)},
        {3, CDateTime(2024, 5, 8), VK_PRIOR, false, CDateTime(2024, 4, 3), CDateTime(2024, 4, 3),
         CDateTime(2024, 4, 3) + rest, CDateTime(2024, 3, 25)},
    };
    int i = 0;
    for (const auto& c : cases)
    {
        // Going through the day view makes the later SetType a real change of view, which builds
        // the range anew from the date. Without it, a range moved by the previous case, such as
        // the one Page Up leaves, could carry over.
        planner.SetType(0);
        planner.SetDate(c.date);
        planner.SetType(c.nType);  // the week or month range from that date
        CRAZPPlannerView* pView = planner.GetView(c.nType);
        // Both ends on one day give the Shift cases a known anchor.
        pView->SetSelection(c.date, c.date, FALSE);
        ASSERT_EQ(pView->GetDate(), c.date) << i;
        // The key helpers name no window, so the planner needs the focus to receive the strokes.
        planner.SetFocus();
        if (c.bShift)
            KeyDown(VK_SHIFT);
        PressKey(c.vk);
        if (c.bShift)
        {
            // Shift is released and the message handled before the next case, which may expect a
            // plain key.
            KeyUp(VK_SHIFT);
            PumpMessages(20);
        }
        EXPECT_EQ(pView->GetDate(), c.expDate) << i;
        EXPECT_EQ(pView->GetSelectionStart(), c.expSelStart) << i;
        EXPECT_EQ(pView->GetSelectionEnd(), c.expSelEnd) << i;
        // This shows whether the key moved the range as well: Page Up in the month view goes back
        // five weeks, from 8 May to 3 April, and the range start from 29 April to 25 March.
        EXPECT_EQ(pView->GetDateStart(), c.expRangeStart) << i;
        i++;
    }
}

// The row height is the largest of the font height plus 4, the clock icon height plus 2 and the
// image height plus 2. With 16 pixel images, a font 45 pixels high would give max(49, 18) = 49 and
// one 3 pixels high max(7, 18) = 18. The header band has the same height, so the first row of
// cells starts there.
TEST_F(CellViewsTest, ViewFontSetsTheRowHeightAboveTheClockAndImageHeights)
{
    planner.SetType(3);
    CRAZPPlannerViewMonth* pMonth = static_cast<CRAZPPlannerViewMonth*>(planner.GetView(3));
    ASSERT_EQ(pMonth->GetFont(), (HFONT)NULL);
    // Without clock icons their term falls to 0 + 2 and cannot decide the maximum, since the font
    // term is already larger than 4.
    const int nClock = planner.GetClockIcons() != NULL ? planner.GetClockIcons()->GetIconSize().cy : 0;
    const int nImage = CRAZPPlannerManagerCtrl::GetImageSize().cy;
    // Measures the height the device reports for a font, which need not equal the height asked of
    // CreateFontA. The old font is selected back before the DC is released, so the font is free to
    // be deleted afterwards.
    auto FontHeight = [&](HFONT hFont) {
        CClientDC dc(&planner);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        return (int)tm.tmHeight;
    };
    // A negative height asks for a character height in pixels. The large value lets the font term
    // grow, the small one lets the icon terms take over.
    for (int nHeight : {-40, -3})
    {
        HFONT hFont = ::CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        ASSERT_NE(hFont, (HFONT)NULL);
        const int nExpected = std::max(FontHeight(hFont) + 4, std::max(nClock + 2, nImage + 2));
        // SetFont returns the font it replaces, here NULL because the view had none of its own.
        // The test keeps ownership throughout and deletes the font once the view has given it
        // back.
        EXPECT_EQ(pMonth->SetFont(hFont), (HFONT)NULL) << nHeight;
        EXPECT_EQ(pMonth->GetFont(), hFont);
        EXPECT_EQ(pMonth->GetRowHeight(), nExpected) << nHeight;
        EXPECT_EQ(pMonth->GetHeaderHeight(), nExpected) << nHeight;
        EXPECT_EQ(pMonth->GetDayRects()[0].top, nExpected);  // the cells start below the header band
        EXPECT_EQ(pMonth->SetFont(NULL), hFont) << nHeight;  // handed back, no longer the view's
        EXPECT_EQ(pMonth->GetFont(), (HFONT)NULL);
        ::DeleteObject(hFont);
    }
    // A view without a font of its own measures with the shared regular font, so the height must
    // return to this value after the last SetFont(NULL).
    const int nDefault = std::max(FontHeight((HFONT)g_razpGlobalData.fontRegular.GetSafeHandle()) + 4,
                                  std::max(nClock + 2, nImage + 2));
    EXPECT_EQ(pMonth->GetRowHeight(), nDefault);
}

// Runs a chain of scroll codes through OnVScroll and checks that the view's position, date, range
// and selection move together by whole weeks. The view may pass the end of the bar, so its own
// position and the bar's are compared separately.
TEST_F(CellViewsTest, ScrollBarStepsWeekAndMonthViewsAWeekPerPositionWithoutLimits)
{
    const struct
    {
        // One position is one week and a page is the number of weeks shown. The bar runs over
        // fifty pages, 50 * 1 = 50 or 50 * 5 = 250, and starts in the middle, at 25 or 125.
        int nType, nPage, nMax, nMiddle;
        CDateTime rangeStart;
    } views[] = {{2, 1, 50, 25, CDateTime(2024, 5, 6)}, {3, 5, 250, 125, CDateTime(2024, 4, 29)}};
    for (const auto& v : views)
    {
        // Leaving for the day view and coming back resets the range to the one expected for 8 May.
        planner.SetType(0);
        planner.SetDate(CDateTime(2024, 5, 8));
        planner.SetType(v.nType);
        CRAZPPlannerView* pView = planner.GetView(v.nType);
        CScrollBar* pBar = planner.GetScrollBarCtrl(SB_VERT);
        ASSERT_NE(pBar, nullptr);
        SCROLLINFO si;
        memset(&si, 0, sizeof(si));
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        pBar->GetScrollInfo(&si);
        EXPECT_EQ((int)si.nPage, v.nPage);
        EXPECT_EQ(si.nMin, 0);
        EXPECT_EQ(si.nMax, v.nMax);
        EXPECT_EQ(si.nPos, v.nMiddle);
        // The steps build on each other, each starting from the position the last one left. In the
        // month view they run 125, 126, 125, 130, 125, 128, 128, 0, 250, 251, 251, so inserting or
        // reordering a step changes what the later ones must expect. The result is FALSE where
        // nothing moves: the thumb position that repeats the tracked one, and the end of
        // scrolling.
        const struct
        {
            UINT nCode, nPos;
            int nExpected;  // position after the code
            BOOL bResult;
        } steps[] = {
            {SB_LINEDOWN, 0, v.nMiddle + 1, TRUE},
            {SB_LINEUP, 0, v.nMiddle, TRUE},
            {SB_PAGEDOWN, 0, v.nMiddle + v.nPage, TRUE},
            {SB_PAGEUP, 0, v.nMiddle, TRUE},
            {SB_THUMBTRACK, (UINT)v.nMiddle + 3, v.nMiddle + 3, TRUE},
            {SB_THUMBPOSITION, (UINT)v.nMiddle + 3, v.nMiddle + 3, FALSE},
            {SB_TOP, 0, 0, TRUE},
            {SB_BOTTOM, 0, v.nMax, TRUE},
            {SB_LINEDOWN, 0, v.nMax + 1, TRUE},  // no limit
            {SB_ENDSCROLL, 0, v.nMax + 1, FALSE},
        };
        for (const auto& st : steps)
        {
            EXPECT_EQ(pView->OnVScroll(st.nCode, st.nPos, NULL), st.bResult) << v.nType << " code " << st.nCode;
            EXPECT_EQ(pView->GetScrollPosition(), st.nExpected) << v.nType << " code " << st.nCode;
            // The span is built from the absolute distance and its direction is applied below.
            // SB_TOP in the month view is 125 weeks from the middle, 875 days back from 8 May
            // 2024, which is 15 December 2021.
            const CDateTimeSpan shift(7 * (LONGLONG)std::abs(st.nExpected - v.nMiddle), 0, 0, 0);
            const bool bForward = st.nExpected >= v.nMiddle;
            const CDateTime date = bForward ? CDateTime(2024, 5, 8) + shift : CDateTime(2024, 5, 8) - shift;
            EXPECT_EQ(pView->GetDate(), date) << v.nType << " code " << st.nCode;
            EXPECT_EQ(pView->GetDateStart(), bForward ? v.rangeStart + shift : v.rangeStart - shift) << st.nCode;
            // The selection moves along as one whole day, the same weekday as before.
            EXPECT_EQ(pView->GetSelectionStart(), date) << st.nCode;
            EXPECT_EQ(pView->GetSelectionEnd(), date + CDateTimeSpan(0, 23, 59, 59)) << st.nCode;
            // A Windows scroll bar holds no position above nMax - nPage + 1, which is 50 for the
            // week and 246 for the month. Beyond that the bar stays at its limit while the view
            // goes on, so month position 250 is checked on the view alone.
            if (st.nExpected <= v.nMax - v.nPage + 1)
            {
                EXPECT_EQ(pBar->GetScrollPos(), st.nExpected) << v.nType << " code " << st.nCode;
            }
        }
        // A new layout keeps the position scrolling left.
        planner.SetWindowPos(NULL, 0, 0, cx - 10, cy, SWP_NOMOVE | SWP_NOZORDER);
        // This position is one more than the bar's maximum, so it could not have been read back
        // from the bar: the view has to keep it through the layout.
        EXPECT_EQ(pView->GetScrollPosition(), v.nMax + 1);
        planner.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);

        // The bar's lower arrow clicked: one week on.
        pView->OnVScroll(SB_THUMBPOSITION, v.nMiddle, NULL);
        CRect bar;
        pBar->GetWindowRect(bar);
        planner.ScreenToClient(bar);
        // Four pixels above the bar's lower end lies within its arrow button. The rectangle was
        // turned into client coordinates first because ToScreen starts from those.
        const POINT arrow = ToScreen(Hwnd(), bar.CenterPoint().x, bar.bottom - 4);
        // The bar tracks the button in a loop of its own: the click comes from another thread.
        orvisk_test::WhileInputThread(
            [&] {
                ::SetCursorPos(arrow.x, arrow.y);
                ::Sleep(40);
                orvisk_test::ClickHere();
                orvisk_test::WaitForInputHandled();
            },
            [] { PumpMessages(0); });
        // The position was put back to the middle before the click, so one line down leads from 8
        // to 15 May. The control's own date must follow the view's.
        EXPECT_EQ(pView->GetDate(), CDateTime(2024, 5, 15)) << v.nType;
        EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 15)) << v.nType;
    }
}

// Scrolls while a drop preview is shown. The cursor stays where it is and the days move beneath
// it, so the drag date and the preview must shift by the same number of weeks.
TEST_F(CellViewsTest, ScrollingUnderADropPreviewMovesItWithTheDayUnderTheCursor)
{
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Dragged");
    const std::vector<BYTE> bytes = TransferBytes({pApp});
    delete pApp;
    planner.SetType(3);
    CRAZPPlannerView* pView = planner.GetView(3);
    const CPoint point = Inside(pView->GetDayRects()[10]);  // 9 May
    // OnVScroll is given no point, so the cursor itself has to stand over the cell for the view to
    // find the day under it after scrolling.
    MoveTo(Hwnd(), point.x, point.y);
    COleDataSource source;
    orvisk_test::CacheBytes(source, (CLIPFORMAT)CRAZPPlannerManagerCtrl::GetClipboardFormat(), bytes.data(),
                             bytes.size());
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    ASSERT_EQ(DROPEFFECT_MOVE, pView->OnDragOver(&data, MK_LBUTTON, point));
    ASSERT_EQ(pView->GetDropPreview().GetSize(), 1);
    EXPECT_EQ(pView->GetDragDate(), CDateTime(2024, 5, 9));
    // The pointer is kept across the scrolling below, so the test also relies on the view shifting
    // this very appointment instead of building a new preview. It must not be used after
    // ClearDropPreview.
    CRAZPAppointment* pPreview = pView->GetDropPreview()[0];
    const CDateTime start = pPreview->GetStart();
    EXPECT_TRUE(IsSameDay(start, CDateTime(2024, 5, 9)));

    pView->OnVScroll(SB_LINEDOWN, 0, NULL);  // the cell under the cursor is now 16 May
    EXPECT_EQ(pView->GetDragDate(), CDateTime(2024, 5, 16));
    // The time of day is kept; only the date moves, by the one week scrolled.
    EXPECT_EQ(pPreview->GetStart(), start + CDateTimeSpan(7, 0, 0, 0));
    pView->OnVScroll(SB_PAGEUP, 0, NULL);  // five weeks back: 11 April
    EXPECT_EQ(pView->GetDragDate(), CDateTime(2024, 4, 11));
    // The two scrolls add up: one week on and five back make 7 - 35 = -28 days from the first
    // start, 9 May to 11 April.
    EXPECT_EQ(pPreview->GetStart(), start - CDateTimeSpan(28, 0, 0, 0));
    pView->ClearDropPreview();
}

// Follows one sequence of clicks, each starting from the selection the last one left. Days and
// appointments are selected separately, and the keys act on both: on a bare day Shift extends the
// day selection, while on an appointment Shift or Ctrl toggles that appointment and moves the day
// selection to its day.
TEST_F(CellViewsTest, MonthClicksSelectDaysAndShiftOrCtrlKeepTheAppointmentSelection)
{
    planner.SetType(3);
    CRAZPPlannerView* pMonth = planner.GetView(3);
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 20, 9, 0, 0), CDateTime(2024, 5, 20, 10, 0, 0), "A");
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 21, 9, 0, 0), CDateTime(2024, 5, 21, 10, 0, 0), "B");
    // The index is the distance in days from the first day shown: 14 May minus 29 April is 15.
    auto Cell = [&](int nDay) { return pMonth->GetDayRects()[(CDateTime(2024, 5, nDay) - pMonth->GetDateStart()).GetTotalDays()]; };
    // The point is 6 pixels in from the right edge at half height, on the text of the appointment
    // and away from the lead area at its left.
    auto Body = [&](CRAZPAppointment* p, int nDay) {
        const CRect r = p->GetDrawRect(CDateTime(2024, 5, nDay));
        return CPoint(r.right - 6, (r.top + r.bottom) / 2);
    };
    // A click as the window receives it, with the key flags given.
    auto Press = [&](const CPoint& pt, UINT nKeys) {
        // SendMessage returns once the window has handled the message, and the keys are passed as
        // flags without being held down. The selection must therefore follow the flags in the
        // message.
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeys, MAKELPARAM(pt.x, pt.y));
        planner.SendMessage(WM_LBUTTONUP, nKeys, MAKELPARAM(pt.x, pt.y));
        PumpMessages(20);
    };
    const CDateTimeSpan rest(0, 23, 59, 59);

    // A real click on a day's caption band.
    const CRect c14 = Cell(14);
    Click(Hwnd(), c14.CenterPoint().x, c14.top + 3);
    EXPECT_EQ(pMonth->GetDate(), CDateTime(2024, 5, 14));
    EXPECT_EQ(pMonth->GetSelectionStart(), CDateTime(2024, 5, 14));
    EXPECT_EQ(pMonth->GetSelectionEnd(), CDateTime(2024, 5, 14) + rest);
    // Shift on another day extends from the anchor; the date follows the click.
    Press(Cell(16).CenterPoint() + CPoint(0, 20), MK_SHIFT);
    EXPECT_EQ(pMonth->GetDate(), CDateTime(2024, 5, 16));
    EXPECT_EQ(pMonth->GetSelectionStart(), CDateTime(2024, 5, 14));
    EXPECT_EQ(pMonth->GetSelectionEnd(), CDateTime(2024, 5, 16) + rest);
    // A real click on an appointment selects it and its day.
    PumpMessages(::GetDoubleClickTime() + 50);
    // The wait before this outlasts the double-click time, so the next press counts as a new
    // single click.
    const CPoint pa = Body(a, 20);
    Click(Hwnd(), pa.x, pa.y);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(pMonth->GetSelectionStart(), CDateTime(2024, 5, 20));
    EXPECT_EQ(pMonth->GetSelectionEnd(), CDateTime(2024, 5, 20) + rest);
    // Ctrl on another one adds it; Shift on a selected one takes it away and puts
    // the selection on that day alone.
    Press(Body(b, 21), MK_CONTROL);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    // The day selection follows the Ctrl click to 21 May although the appointment selection now
    // covers two days.
    EXPECT_EQ(pMonth->GetSelectionStart(), CDateTime(2024, 5, 21));
    Press(Body(a, 20), MK_SHIFT);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(pMonth->GetDate(), CDateTime(2024, 5, 20));
    EXPECT_EQ(pMonth->GetSelectionStart(), CDateTime(2024, 5, 20));
    EXPECT_EQ(pMonth->GetSelectionEnd(), CDateTime(2024, 5, 20) + rest);
    // The week-day header band takes no click.
    Press(CPoint(Cell(21).CenterPoint().x, 3), 0);
    // Had the press reached the cell below, it would have moved the day selection to 21 May; a
    // press without keys on the band must leave both selections as they were.
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(pMonth->GetSelectionStart(), CDateTime(2024, 5, 20));
}

// Places the cursor on the edges, the lead area and the text of an appointment, and compares the
// cursor shown. The week and month views offer horizontal resizing of all-day appointments but no
// vertical resizing of timed ones; the day view does resize those at top and bottom.
TEST_F(CellViewsTest, CursorOverAnAppointmentFollowsTheEdgesTheViewResizes)
{
    CRAZPAppointment* pLong = Add(CDateTime(2024, 5, 7), CDateTime(2024, 5, 7), "All day", TRUE);
    CRAZPAppointment* pTimed = Add(CDateTime(2024, 5, 9, 10, 0, 0), CDateTime(2024, 5, 9, 11, 0, 0), "Timed");
    const HCURSOR hArrow = ::LoadCursor(NULL, IDC_ARROW);
    const HCURSOR hWE = ::LoadCursor(NULL, IDC_SIZEWE);
    const HCURSOR hNS = ::LoadCursor(NULL, IDC_SIZENS);
    const HCURSOR hAll = ::LoadCursor(NULL, IDC_SIZEALL);
    // If two of the shared cursors were the same handle, a match below would prove nothing.
    ASSERT_NE(hWE, hArrow);
    enum Where { LeftEdge, RightEdge, TopEdge, BottomEdge, Lead, Body };
    const struct
    {
        int nType;
        bool bLong;
        Where where;
        HCURSOR hCursor;
        const char* name;
    } cases[] = {
        {2, true, LeftEdge, hWE, "week, all-day start"},
        {2, true, RightEdge, hWE, "week, all-day finish"},
        {2, false, TopEdge, hArrow, "week, timed top: no vertical resize"},
        {2, false, BottomEdge, hArrow, "week, timed bottom: no vertical resize"},
        {2, false, Lead, hAll, "week, timed lead area"},
        {2, false, Body, hArrow, "week, timed text"},
        {3, true, LeftEdge, hWE, "month, all-day start"},
        {3, true, RightEdge, hWE, "month, all-day finish"},
        {3, false, TopEdge, hArrow, "month, timed top"},
        {3, false, Lead, hAll, "month, timed lead area"},
        {0, false, TopEdge, hNS, "day, timed top"},
        {0, false, BottomEdge, hNS, "day, timed bottom"},
    };
    for (const auto& c : cases)
    {
        planner.SetType(c.nType);
        // The day shown has to be the appointment's own, or GetDrawRect would have no rectangle
        // for it in the day view.
        planner.SetDate(c.bLong ? CDateTime(2024, 5, 7) : CDateTime(2024, 5, 9));
        CRAZPAppointment* pApp = c.bLong ? pLong : pTimed;
        const CDateTime day = c.bLong ? CDateTime(2024, 5, 7) : CDateTime(2024, 5, 9);
        // The rectangle is asked for after the type and date are set, since each view lays the
        // appointment out differently. An empty one means it is not shown, and the points worked
        // out from it would be meaningless.
        const CRect r = pApp->GetDrawRect(day);
        ASSERT_FALSE(r.IsRectEmpty()) << c.name;
        const int cy = (r.top + r.bottom) / 2;
        CPoint pt;
        switch (c.where)
        {
        case LeftEdge: pt = CPoint(pApp->GetEditRect(day).left + 1, cy); break;  // the edge begins after the lead
        case RightEdge: pt = CPoint(r.right - 1, cy); break;
        case TopEdge: pt = CPoint(r.right - 8, r.top + 1); break;
        case BottomEdge: pt = CPoint(r.right - 8, r.bottom - 1); break;
        case Lead: pt = CPoint(r.left + 6, cy); break;
        case Body: pt = CPoint(r.right - 8, cy); break;
        }
        // A point outside the view's area would test the cursor of something else, such as the
        // scroll bar.
        ASSERT_TRUE(planner.GetCurrentView()->GetViewRect().PtInRect(pt)) << c.name;
        // Moving away first makes the second move a real one even when two cases share a point.
        // Without a move the window would get no chance to set the cursor again.
        MoveTo(Hwnd(), 2, 2);
        MoveTo(Hwnd(), pt.x, pt.y);
        EXPECT_EQ(::GetCursor(), c.hCursor) << c.name << " at " << pt.x << "," << pt.y;
    }
}

// The right button on an unselected appointment drops the old selection, selects that appointment
// and takes its day. On a selected appointment, or on an empty cell, it must leave both selections
// alone.
TEST_F(CellViewsTest, RightClickOnAnUnselectedAppointmentSelectsItAloneWithItsDay)
{
    planner.SetType(3);
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "A");
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 14, 9, 0, 0), CDateTime(2024, 5, 14, 10, 0, 0), "B");
    // With a selected beforehand, the click on b has something to take away; otherwise the count
    // of one would not show that the selection was replaced.
    planner.SelectAppointment(a, TRUE);
    CRAZPPlannerView* pView = planner.GetView(3);
    const CRect rb = b->GetDrawRect(CDateTime(2024, 5, 14));
    ASSERT_FALSE(rb.IsRectEmpty());
    auto RightClick = [&](const CPoint& pt) {
        MoveTo(Hwnd(), pt.x, pt.y);
        SendMouse(MOUSEEVENTF_RIGHTDOWN);
        PumpMessages(30);
        SendMouse(MOUSEEVENTF_RIGHTUP);
        PumpMessages(30);
    };
    RightClick(CPoint(rb.right - 6, (rb.top + rb.bottom) / 2));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 1);
    EXPECT_EQ(pView->GetDate(), CDateTime(2024, 5, 14));
    EXPECT_EQ(pView->GetSelectionStart(), CDateTime(2024, 5, 14));
    EXPECT_EQ(pView->GetSelectionEnd(), CDateTime(2024, 5, 14, 23, 59, 59));

    // On the selected appointment, and on a cell without one: nothing changes.
    pView->SetSelection(CDateTime(2024, 5, 20), CDateTime(2024, 5, 21), FALSE);
    // The days selected just before, 20 and 21 May, do not include b's day, 14 May, so a click
    // that still moved the day selection would be noticed.
    RightClick(CPoint(rb.right - 6, (rb.top + rb.bottom) / 2));
    // Cell 25 is 24 May, which holds no appointment and lies outside the selected days.
    const CRect cell = pView->GetDayRects()[25];
    RightClick(CPoint(cell.CenterPoint().x, cell.bottom - 3));
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 1);
    EXPECT_EQ(pView->GetSelectionStart(), CDateTime(2024, 5, 20));
    EXPECT_EQ(pView->GetSelectionEnd(), CDateTime(2024, 5, 21, 23, 59, 59));
}

TEST_F(CellViewsTest, MonthHeaderBandIsNoDropTargetAndSelectionsStayInTheRange)
{
    planner.SetType(3);
    CRAZPPlannerViewMonth* pMonth = static_cast<CRAZPPlannerViewMonth*>(planner.GetView(3));
    ASSERT_GT(pMonth->GetHeaderHeight(), 0);
    const CPoint header(100, pMonth->GetHeaderHeight() / 2);
    const CPoint cell = Inside(pMonth->GetDayRects()[9]);
    EXPECT_EQ(pMonth->HitTestArea(header), (int)RAZP_PLANNER_HIT_CAPTION);
    // Even with Ctrl, which gives a copy over a cell, the band accepts no drop.
    EXPECT_EQ(pMonth->HitTestDrag(MK_CONTROL, header), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(pMonth->HitTestDrag(MK_CONTROL, cell), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(pMonth->HitTestDrag(0, cell), (DROPEFFECT)DROPEFFECT_MOVE);
    // The month refuses this kind of scrolling for either value of the last argument; its weeks
    // move through OnVScroll.
    EXPECT_FALSE(pMonth->OnScroll(MAKEWORD(SB_LINEDOWN, SB_LINEDOWN), 0, FALSE));
    EXPECT_FALSE(pMonth->OnScroll(MAKEWORD(SB_LINEDOWN, SB_LINEDOWN), 0, TRUE));

    // Both ends before the range: the range start twice.
    const CDateTime first = pMonth->GetDateStart();
    // Both ends are pulled up to the first day shown. The end is then its midnight and not its
    // last second, unlike the end of an ordinary day selection.
    pMonth->SetSelection(first - RAZPDays(9), first - RAZPDays(3), FALSE);
    EXPECT_EQ(pMonth->GetSelectionStart(), first);
    EXPECT_EQ(pMonth->GetSelectionEnd(), first);
    // A selection running backwards still holds the days between.
    pMonth->SetSelection(CDateTime(2024, 5, 16), CDateTime(2024, 5, 13), FALSE);
    // From 16 back to 13 May, noon on the 14th is inside and the 17th outside, so the test for a
    // date must put the ends in order first.
    EXPECT_TRUE(pMonth->IsDateInSelection(CDateTime(2024, 5, 14, 12, 0, 0)));
    EXPECT_FALSE(pMonth->IsDateInSelection(CDateTime(2024, 5, 17)));
}

// A month view that records the captions it draws.
class RecordingMonth : public CRAZPPlannerViewMonth
{
public:
    // The alignment also tells the two kinds of caption apart: in these tests 1 marks the week-day
    // names in the header band and 2 the captions of the day cells.
    struct Caption
    {
        CRect rect;
        CString text;
        int nAlign;
    };
    // Each painting appends to this list, so it has to be cleared before one whose captions are to
    // be counted.
    std::vector<Caption> captions;
    void OnDrawCaption(CDC* pDC, CRect rect, const CString& strText, COLORREF clrText, int nAlign,
                       BOOL bHighlight) override
    {
        // The values are copied before the base class draws, because the text is a reference that
        // need not outlive the call. The drawing itself stays as it is in the plain month view.
        captions.push_back({rect, strText, nAlign});
        CRAZPPlannerViewMonth::OnDrawCaption(pDC, rect, strText, clrText, nAlign, bHighlight);
    }
};

// Swaps the month view in slot 3 for a recording one. This happens in the constructor, before the
// window is created, so no painting can go through the view that was there first.
class RecordingPlanner : public TestPlanner
{
public:
    RecordingPlanner()
    {
        delete m_pViews[3];
        m_pViews[3] = new RecordingMonth;
    }
    // The cast holds because the constructor put a RecordingMonth in this slot.
    RecordingMonth* Month() { return static_cast<RecordingMonth*>(m_pViews[3]); }
};

// Formats a date in the user's locale, so the expected texts follow the language of the machine:
// in English, "d MMMM yyyy" turns 1 January 2025 into "1 January 2025". If the formatting fails
// the result is an empty string.
CString FormatDate(const CDateTime& date, const char* pszFormat)
{
    SYSTEMTIME st;
    date.GetAsSystemTime(st);
    char sz[261];
    if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, pszFormat, sz, 260) <= 0)
        sz[0] = 0;
    return CString(sz);
}

// A host with a recording planner in the month view.
struct MonthShown
{
    // The host is declared before the planner, so the planner, its child window, is destroyed
    // first as an object too.
    PlannerHost host;
    RecordingPlanner planner;

    // Returns false when either window cannot be made, and the destructor copes with that
    // half-built state. The date is set before the month view is activated, because the weeks
    // shown are worked out from it at that moment.
    bool Show(int cx, int cy, const CDateTime& date)
    {
        if (!host.CreateHost(20, 20, cx, cy) || !planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 100))
            return false;
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);  // a control takes the locale's when made
        planner.SetDate(date);
        planner.SetType(3);  // activation shows the weeks from that of the month's 1st
        Repaint();
        return true;
    }
    void Repaint()
    {
        // Clearing first and painting at once through RDW_UPDATENOW leaves the captions of the new
        // painting alone in the list, which the tests need when they count them.
        planner.Month()->captions.clear();
        planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(30);
    }
    // Keeps the captions in the order they were drawn, so the k-th day caption can be compared
    // with the k-th cell.
    std::vector<RecordingMonth::Caption> Captions(int nAlign)
    {
        std::vector<RecordingMonth::Caption> v;
        for (const auto& cap : planner.Month()->captions)
            if (cap.nAlign == nAlign)
                v.push_back(cap);
        return v;
    }
    // Width of a text in the planner's font.
    int TextWidth(const CString& text)
    {
        CClientDC dc(&planner);
        CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
        // The width depends on the font in the DC, so the shared regular font is selected for the
        // measurement and the old one put back before the DC goes.
        int cx = dc.GetTextExtent(text).cx;
        dc.SelectObject(pOld);
        return cx;
    }
    // The child window goes before its parent, and each is checked first because Show may have
    // failed before making it.
    ~MonthShown()
    {
        if (::IsWindow(planner.GetSafeHwnd()))
            planner.DestroyWindow();
        if (::IsWindow(host.GetSafeHwnd()))
            host.DestroyWindow();
        PumpMessages(20);
    }
};

// Starts from the plain gtest fixture because these tests build a MonthShown of their own, with
// the window size and date each of them needs.
class MonthCaptionsTest : public ::testing::Test
{
};

// Works out the expected caption of each cell from its date and the width of the text. The first
// cell and each 1st name the month, 1 January also the year, and the rest show the day number; a
// text too wide for its cell takes the shorter format.
TEST_F(MonthCaptionsTest, DayCaptionsNameTheMonthAtTheStartAndOnEveryFirstAndTheYearOnJanuaryFirst)
{
    const struct
    {
        int cx;
        CDateTime date;
        CDateTime first;  // the Monday the view starts with
    } cases[] = {
        {1400, CDateTime(2025, 1, 8), CDateTime(2024, 12, 30)},
        {300, CDateTime(2025, 1, 8), CDateTime(2024, 12, 30)},
        {1400, CDateTime(2024, 5, 8), CDateTime(2024, 4, 29)},
    };
    for (const auto& c : cases)
    {
        // Each case gets a host and planner of its own width, and the pointer destroys them before
        // the next case begins.
        std::unique_ptr<MonthShown> shown(new MonthShown);
        ASSERT_TRUE(shown->Show(c.cx, 500, c.date));
        RecordingMonth* pMonth = shown->planner.Month();
        ASSERT_EQ(pMonth->GetDateStart(), c.first);
        const CArray<CRect, CRect&>& days = pMonth->GetDayRects();
        const std::vector<RecordingMonth::Caption> cells = shown->Captions(2);
        // The loop below indexes both lists with k, so their sizes must agree before it starts.
        ASSERT_EQ(cells.size(), (size_t)days.GetSize()) << c.cx;
        int nLong = 0, nShort = 0;
        for (INT_PTR k = 0; k < days.GetSize(); k++)
        {
            const CDateTime d = c.first + RAZPDays(k);
            // In the range from 30 December 2024 these are cells 0, 2 and 33: 30 December, 1
            // January and 1 February.
            const bool bMonth = k == 0 || d.GetDay() == 1;
            const bool bYear = d.GetDay() == 1 && d.GetMonth() == 1;
            CString expected = FormatDate(d, !bMonth ? "d" : bYear ? "d MMMM yyyy" : "d MMMM");
            // The text has the cell's width less 4 pixels to itself. In a planner 300 pixels wide
            // six columns leave less than 50 each, so "1 January 2025" has to become the form "d
            // MMM yy".
            if (shown->TextWidth(expected) > days[k].Width() - 4)
            {
                expected = FormatDate(d, bYear ? "d MMM yy" : "d MMM");
                nShort += bMonth ? 1 : 0;
            }
            else
            {
                nLong += bMonth ? 1 : 0;
            }
            EXPECT_EQ(cells[(size_t)k].text, expected) << c.cx << " cell " << k;
            EXPECT_EQ(cells[(size_t)k].rect.left, days[k].left) << k;
            EXPECT_EQ(cells[(size_t)k].rect.top, days[k].top) << k;
        }
        if (c.cx == 1400)
            EXPECT_EQ(nShort, 0);  // every long caption fits a wide cell
        else
            EXPECT_GT(nShort, 0);  // "1 January 2025" does not fit a narrow one
        // At least two captions name a month, the first cell and a 1st after it, so the counts
        // above cannot pass on an empty set.
        EXPECT_GT(nLong + nShort, 1);
    }
}

// Saturday and Sunday share the sixth column while the weekend is compressed, so the header has
// six names; without compression it has seven.
TEST_F(MonthCaptionsTest, CompressedWeekendShowsSixNamesTheLastJoiningSaturdayAndSunday)
{
    MonthShown shown;
    ASSERT_TRUE(shown.Show(700, 500, CDateTime(2024, 5, 8)));
    RecordingMonth* pMonth = shown.planner.Month();
    std::vector<RecordingMonth::Caption> names = shown.Captions(1);
    ASSERT_EQ(names.size(), 6u);
    const int cw = pMonth->GetDayRects()[0].Width();
    const CString format = pMonth->GetCurrentCaptionFormat();
    for (size_t i = 0; i < 5; i++)
    {
        // Any Monday would give the same names; 6 May 2024 stands for the first column.
        EXPECT_EQ(names[i].text, FormatDate(CDateTime(2024, 5, 6) + RAZPDays((LONGLONG)i), format)) << i;
        // Columns are one cell and one grid line apart: cells 113 pixels wide would start at 0,
        // 114 and 228.
        EXPECT_EQ(names[i].rect.left, (int)i * (cw + 1)) << i;
        EXPECT_EQ(names[i].rect.Width(), cw) << i;
        EXPECT_EQ(names[i].rect.top, 0);
        EXPECT_EQ(names[i].rect.bottom, pMonth->GetHeaderHeight());
    }
    // The joined name uses the short day names whatever the current caption format is.
    EXPECT_EQ(names[5].text, FormatDate(CDateTime(2024, 5, 11), "ddd") + "/" + FormatDate(CDateTime(2024, 5, 12), "ddd"));

    // Without the compressed weekend: seven names in the caption format.
    pMonth->SetCompressWeekend(FALSE);
    shown.Repaint();
    // The list is read again after the repaint, since the earlier copy still holds the six names.
    names = shown.Captions(1);
    ASSERT_EQ(names.size(), 7u);
    // The format is asked for again because seven columns are narrower than six and it may differ
    // from the one read above.
    EXPECT_EQ(names[6].text, FormatDate(CDateTime(2024, 5, 12), pMonth->GetCurrentCaptionFormat()));
}

// Sizes the window so that the cells are first exactly two pixels lower than the row height, where
// captions are still drawn, and then one pixel lower again, where they disappear.
TEST_F(MonthCaptionsTest, CellsLowerThanTheRowHeightLessTwoGetNoCaption)
{
    MonthShown shown;
    ASSERT_TRUE(shown.Show(700, 500, CDateTime(2024, 5, 8)));
    const int r = shown.planner.Month()->GetRowHeight();
    // Keeps the cell heights tried below, down to r - 3, well above zero.
    ASSERT_GT(r, 6);
    // Five weeks under the header band, cells ch pixels high (the last row too).
    const struct
    {
        int ch;
        size_t nCaptions;  // Monday to Friday of the five weeks; the weekend halves are lower still
    } cases[] = {{r - 2, 25}, {r - 3, 0}};
    for (const auto& c : cases)
    {
        // The header is as high as a row, and five rows have four lines between them. With r = 20
        // and cells of 18 that is 20 + 5 * 19 - 1 = 114, the same as 20 + 90 + 4.
        const int cy = r + 5 * (c.ch + 1) - 1;  // no grid line under the last row
        shown.host.SetWindowPos(NULL, 0, 0, 700, cy, SWP_NOMOVE | SWP_NOZORDER);
        shown.planner.SetWindowPos(NULL, 0, 0, 700, cy, SWP_NOMOVE | SWP_NOZORDER);
        shown.Repaint();
        const CArray<CRect, CRect&>& days = shown.planner.Month()->GetDayRects();
        // Confirms that the layout produced the height the case is about before any captions are
        // counted. Cell 30 is the Wednesday of the last week, where a leftover pixel would show.
        ASSERT_EQ(days[0].Height(), c.ch);
        EXPECT_EQ(days[30].Height(), c.ch);
        EXPECT_EQ(shown.Captions(2).size(), c.nCaptions) << c.ch;
        EXPECT_EQ(shown.Captions(1).size(), 6u) << c.ch;  // the header band is drawn all the same
    }
}

// Reads pixels from a captured image to check where the month view draws its lines. The lines lie
// in the one-pixel gaps between the day rectangles, not inside them.
TEST_F(CellViewsTest, MonthGridLinesFallBetweenTheCellsAndUnderTheSaturdayHalf)
{
    planner.SetType(3);
    CRAZPPlannerView* pMonth = planner.GetView(3);
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    const COLORREF clrGrid = CRAZPVisualManager::GetInstance()->GetPlannerGridColor(pMonth);
    const orvisk_test::Image image = CaptureChild(Hwnd());
    const CArray<CRect, CRect&>& days = pMonth->GetDayRects();
    ASSERT_EQ(days.GetSize(), 35);
    // A vertical line left of each column but the first, through the rows.
    for (int i = 1; i < 6; i++)
    {
        // The pixel just left of a cell is the gap to its neighbour. Index 5 is the Saturday,
        // whose column Sunday shares, so five lines part six columns.
        const int x = days[i].left - 1;
        for (int w = 0; w < 5; w++)
            EXPECT_TRUE(Near(image.ColorAt(x, days[w * 7].bottom - 3), clrGrid, 2)) << "column " << i << " week " << w;
    }
    // A horizontal line under each week but the last, and one under each Saturday half.
    for (int w = 0; w < 4; w++)
    {
        // The bottom of a CRect is exclusive, so this is the first pixel row below Sunday and
        // hence the line under the whole week. It is sampled under Monday and under Thursday to
        // show that it runs across.
        const int y = days[w * 7 + 6].bottom;
        EXPECT_TRUE(Near(image.ColorAt(days[w * 7].left + 5, y), clrGrid, 2)) << "week " << w;
        EXPECT_TRUE(Near(image.ColorAt(days[w * 7 + 3].CenterPoint().x, y), clrGrid, 2)) << "week " << w;
    }
    for (int w = 0; w < 5; w++)
    {
        const CRect& sat = days[w * 7 + 5];
        EXPECT_EQ(sat.right, days[w * 7 + 6].right);
        EXPECT_TRUE(Near(image.ColorAt(sat.CenterPoint().x, sat.bottom), clrGrid, 2)) << "Saturday " << w;
        // A point three pixels higher must have another colour; otherwise a cell filled with the
        // grid colour would pass as well.
        EXPECT_FALSE(Near(image.ColorAt(sat.CenterPoint().x, sat.bottom - 3), clrGrid, 2)) << "Saturday " << w;
    }
}

// With Monday first, the left column holds Monday to Wednesday and the right one Thursday, Friday
// and the halved weekend. The test checks the lines between them in the image and then which day a
// point on such a line counts for.
TEST_F(CellViewsTest, WeekGridLinesSeparateTheColumnsRowsAndTheWeekendHalvesAndBelongToTheDayBefore)
{
    planner.SetType(2);
    CRAZPPlannerView* pWeek = planner.GetView(2);
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    const COLORREF clrGrid = CRAZPVisualManager::GetInstance()->GetPlannerGridColor(pWeek);
    const orvisk_test::Image image = CaptureChild(Hwnd());
    const CArray<CRect, CRect&>& days = pWeek->GetDayRects();
    ASSERT_EQ(days.GetSize(), 7);
    const CRect view = pWeek->GetViewRect();
    // Between the columns, from the top to the bottom.
    for (int y : {(int)view.top + 1, (int)days[1].CenterPoint().y, (int)view.bottom - 2})
        EXPECT_TRUE(Near(image.ColorAt(days[0].right, y), clrGrid, 2)) << y;
    // Above every day not at the top: Tuesday, Wednesday, Friday, Sunday (Monday first).
    for (int i : {1, 2, 4, 6})
        EXPECT_TRUE(Near(image.ColorAt(days[i].CenterPoint().x, days[i].top - 1), clrGrid, 2)) << i;
    // The middle of Saturday serves as the contrast: it must not have the grid colour.
    EXPECT_FALSE(Near(image.ColorAt(days[5].CenterPoint().x, days[5].top + days[5].Height() / 2), clrGrid, 2));

    // A point on a line belongs to the day left of it or above it.
    const struct
    {
        // Since right and bottom are exclusive, days[0].right is the column of the line itself and
        // still counts as Monday 6 May, while one pixel further is Thursday 9 May. In the same way
        // the row above Sunday's top is Saturday's, and the top row itself Sunday's.
        CPoint point;
        CDateTime date;
    } points[] = {
        {CPoint(days[0].right, days[0].CenterPoint().y), CDateTime(2024, 5, 6)},
        {CPoint(days[0].CenterPoint().x, days[1].top - 1), CDateTime(2024, 5, 6)},
        {CPoint(days[5].CenterPoint().x, days[6].top - 1), CDateTime(2024, 5, 11)},
        {CPoint(days[5].CenterPoint().x, days[6].top), CDateTime(2024, 5, 12)},
        {CPoint(days[0].right + 1, days[0].CenterPoint().y), CDateTime(2024, 5, 9)},
    };
    for (const auto& p : points)
        EXPECT_EQ(pWeek->GetDateFromPoint(p.point), p.date) << p.point.x << "," << p.point.y;
}

// A header separator is two pixels wide, a shadow and then a highlight. The highlight has to stand
// in the column of the grid line, which puts the shadow over the last pixel of the column before.
TEST_F(CellViewsTest, MonthHeaderSeparatorsFallOnTheGridLinesOfTheCells)
{
    planner.SetType(3);
    CRAZPPlannerViewMonth* pMonth = static_cast<CRAZPPlannerViewMonth*>(planner.GetView(3));
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    const orvisk_test::Image image = CaptureChild(Hwnd());
    const CArray<CRect, CRect&>& days = pMonth->GetDayRects();
    const int y = pMonth->GetHeaderHeight() / 2;
    // The separator's light side is the pixel column of the grid line below it.
    for (int i = 1; i < 6; i++)
    {
        const int x = days[i].left - 1;
        EXPECT_TRUE(Near(image.ColorAt(x, y), g_razpGlobalData.clrBtnHighlight, 2)) << i;
        EXPECT_TRUE(Near(image.ColorAt(x - 1, y), g_razpGlobalData.clrBtnShadow, 2)) << i;
    }
}

TEST_F(CellViewsTest, MonthHeaderOfCellsNoWiderThanTheirLinesIsAllSeparators)
{
    planner.SetType(3);
    CRAZPPlannerViewMonth* pMonth = static_cast<CRAZPPlannerViewMonth*>(planner.GetView(3));
    // A view 6 pixels wide: six columns of cells 0 pixels wide.
    planner.SetWindowPos(NULL, 0, 0, ::GetSystemMetrics(SM_CXHSCROLL) + 6, cy, SWP_NOMOVE | SWP_NOZORDER);
    // Of the 6 pixels left beside the scroll bar, five go to the lines between six columns, and
    // the one remaining divided by six gives 0. The pixel test below means something only at that
    // width.
    ASSERT_EQ(pMonth->GetDayRects()[0].Width(), 0);
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    const orvisk_test::Image image = CaptureChild(Hwnd());
    // A separator at every pixel: at the band's left side the dark side of the one at 0 covers the
    // band's light edge (the names, as wide as their cells, draw their texts over the pixels after it).
    EXPECT_TRUE(Near(image.ColorAt(0, pMonth->GetHeaderHeight() / 2), g_razpGlobalData.clrBtnShadow, 2));
}

// An interval that ends before it starts falls back to two whole weeks. The start, Thursday 9 May,
// is taken back to its Monday, 6 May, and fourteen days from there end on Sunday 19 May at
// 23:59:59.
TEST_F(CellViewsTest, MonthIntervalEndingBeforeItsStartShowsTwoWeeksFromTheStartsWeek)
{
    planner.SetType(3);
    CRAZPPlannerView* pMonth = planner.GetView(3);
    pMonth->SetDateInterval(CDateTime(2024, 5, 9), CDateTime(2024, 5, 1));
    EXPECT_EQ(pMonth->GetDateStart(), CDateTime(2024, 5, 6));
    EXPECT_EQ(pMonth->GetDateEnd(), CDateTime(2024, 5, 19, 23, 59, 59));
    EXPECT_EQ(pMonth->GetViewDuration(), 14);
    EXPECT_EQ(pMonth->GetDayRects().GetSize(), 14);
}

}  // namespace ORVISK_TEST_FILE
