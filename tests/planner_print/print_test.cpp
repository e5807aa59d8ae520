// Planner printing without a printer: pages printed into a 32-bit DIB (and
// once through an enhanced metafile), checked by their layout and pixels,
// and written as PNG files.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "planner_host.h"
#include "print_page.h"
#include "locale_override.h"
#include "RAZPPlannerPrintDay.h"
#include "RAZPPlannerPrintWeek.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;
using namespace planner_print_test;

const COLORREF kCaption = RGB(228, 228, 228);
const COLORREF kDimmed = RGB(192, 192, 192);

// A control that can be put into a view type it has no view for.
class RawTypePlanner : public TestPlanner
{
public:
    void ForceType(int nType) { m_Type = nType; }
};

class PrintTest : public PlannerFixture
{
protected:
    void SetUp() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        PlannerFixture::SetUp();
    }
    void TearDown() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        PlannerFixture::TearDown();
    }
    // Prints the current view on a 816 x 1056 page; inspect sees the print
    // object after the page was drawn.
    orvisk_test::Image Print(std::function<void(CRAZPPlannerPrint*)> inspect = {},
                             std::function<void(CRAZPPlannerPrint*)> before = {})
    {
        return PrintPage(planner, kPageWidth, kPageHeight, before, inspect);
    }
    void SavePng(const orvisk_test::Image& image, const char* name)
    {
        orvisk_test::WritePng(image, orvisk_test::OutputDir() + "/" + name + ".png");
    }
};

bool IsDark(COLORREF c)
{
    return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
}

// ---------------------------------------------------------------------------
// Printer-to-screen scaling and print preparation

TEST(PlannerPrintScale, OnePointSizeFromPrinterAndScreenResolution)
{
    const struct { int printer, screen, expected; } cases[] = {
        {96, 96, 1}, {300, 96, 3}, {600, 96, 6}, {144, 96, 2}, {120, 96, 1}, {600, 120, 5}, {96, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, RAZPPrintOnePointSize(c.printer, c.screen)) << c.printer << "/" << c.screen;
}

TEST_F(PrintTest, PrintClassFollowsTheViewTypeAndTheDialogOffersOnePage)
{
    const struct { int type; int days; CRuntimeClass* pClass; } cases[] = {
        {0, 1, RUNTIME_CLASS(CRAZPPlannerPrintDay)},   {0, 3, RUNTIME_CLASS(CRAZPPlannerPrintDual)},
        {1, 5, RUNTIME_CLASS(CRAZPPlannerPrintWeek)},  {2, 7, RUNTIME_CLASS(CRAZPPlannerPrintWeek)},
        {3, 35, RUNTIME_CLASS(CRAZPPlannerPrintMonth)},
    };
    for (const auto& c : cases)
    {
        planner.SetType(c.type);
        if (c.type == 0)
        {
            CRAZPPlannerViewDay* pDay = DayView();
            pDay->SetDateInterval(CDateTime(2024, 5, 8), CDateTime(2024, 5, 8) + RAZPDays(c.days - 1));
        }
        CPrintInfo info;
        ASSERT_TRUE(planner.CreatePrinter(&info));
        ASSERT_NE(planner.GetPrinter(), nullptr);
        EXPECT_EQ(planner.GetPrinter()->GetRuntimeClass(), c.pClass) << c.type << " " << c.days;
        EXPECT_EQ(1u, info.GetMinPage());
        EXPECT_EQ(1u, info.GetMaxPage());
        EXPECT_EQ((DWORD)(PD_NOSELECTION | PD_NOPAGENUMS), info.m_pPD->m_pd.Flags & (PD_NOSELECTION | PD_NOPAGENUMS));
        planner.OnEndPrinting(nullptr, &info);
        EXPECT_EQ(planner.GetPrinter(), nullptr);
    }
    // A class given wins; a class that is no print class does not.
    CPrintInfo info;
    ASSERT_TRUE(planner.CreatePrinter(&info, RUNTIME_CLASS(CRAZPPlannerPrintMonth)));
    EXPECT_EQ(planner.GetPrinter()->GetRuntimeClass(), RUNTIME_CLASS(CRAZPPlannerPrintMonth));
    ASSERT_TRUE(planner.CreatePrinter(&info, RUNTIME_CLASS(CRAZPAppointment)));
    EXPECT_EQ(planner.GetPrinter()->GetRuntimeClass(), RUNTIME_CLASS(CRAZPPlannerPrintMonth));
    planner.OnEndPrinting(nullptr, &info);
}

TEST(PlannerPrintFaults, UnknownViewTypeGetsNoPrintObject)
{
    PlannerHost host;
    RawTypePlanner planner;
    ASSERT_TRUE(host.CreateHost(20, 20, 300, 200));
    ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 100));
    CPrintInfo info;
    ASSERT_TRUE(planner.CreatePrinter(&info));
    planner.ForceType(7);
    EXPECT_FALSE(planner.CreatePrinter(&info));
    EXPECT_NE(planner.GetPrinter(), nullptr);  // the earlier object is kept
    planner.OnEndPrinting(nullptr, &info);
    planner.ForceType(0);
    planner.DestroyWindow();
    host.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Day layout

TEST_F(PrintTest, DayLayoutPlacesColumnsBarsAndTheAllDayBand)
{
    const CDateTime day(2024, 5, 8);
    planner.SetDate(day);
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "A");
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 8, 9, 30, 0), CDateTime(2024, 5, 8, 11, 0, 0), "B");
    CRAZPAppointment* c = Add(CDateTime(2024, 5, 8, 10, 30, 0), CDateTime(2024, 5, 8, 11, 30, 0), "C");
    CRAZPAppointment* d = Add(CDateTime(2024, 5, 8, 14, 15, 0), CDateTime(2024, 5, 8, 14, 45, 0), "Quarter past");
    CRAZPAppointment* z = Add(CDateTime(2024, 5, 8, 16, 0, 0), CDateTime(2024, 5, 8, 16, 0, 0), "Zero");
    CRAZPAppointment* n = Add(CDateTime(2024, 5, 8, 22, 0, 0), CDateTime(2024, 5, 9, 2, 0, 0), "Night");
    for (const char* text : {"All day 1", "All day 2", "All day 3"})
        Add(day, day, text, TRUE);

    CRect rA, rB, rC, rD, rZ, rN, R, bar;
    int rowHeight = 0, allDay = 0;
    CSize unit;
    orvisk_test::Image page = Print([&](CRAZPPlannerPrint* p) {
        auto* pDay = dynamic_cast<CRAZPPlannerPrintDay*>(p);
        ASSERT_NE(pDay, nullptr);
        ASSERT_EQ(1, pDay->GetDayRects().GetSize());
        R = pDay->GetDayRects()[0];
        rowHeight = pDay->GetRowHeight();
        allDay = pDay->GetAllDayHeight();
        unit = pDay->GetOnePointSize();
        bar = pDay->GetTimeBarRect();
        rA = a->GetPrintRect(day);
        rB = b->GetPrintRect(day);
        rC = c->GetPrintRect(day);
        rD = d->GetPrintRect(day);
        rZ = z->GetPrintRect(day);
        rN = n->GetPrintRect(day);
    });
    SavePng(page, "planner_print_day");
    ASSERT_EQ(CSize(1, 1), unit);  // every DC here has the screen's resolution
    // 24 hour rows fill the hour grid below an all-day band of three rows at least.
    EXPECT_EQ(R.top + 24 * rowHeight, R.bottom);
    EXPECT_GE(allDay, 3 * (rowHeight + 2));
    EXPECT_EQ(bar.right, R.left);
    // A and C share column 0, B stands in column 1.
    const int cw = R.Width() / 2;
    EXPECT_EQ(R.left, rA.left);
    EXPECT_EQ(R.left, rC.left);
    EXPECT_EQ(R.left + cw, rB.left);
    EXPECT_EQ(R.left + cw - 3, rA.right);
    EXPECT_EQ(R.left + cw - 3, rC.right);
    EXPECT_EQ(R.right - 6, rB.right);
    EXPECT_EQ(R.top + 9 * rowHeight - 1, rA.top);
    EXPECT_EQ(R.top + 10 * rowHeight - 1, rA.bottom);
    // 9:15-9:45 style: the quarter fills its row; its bar shows the middle half.
    EXPECT_EQ(R.top + 14 * rowHeight - 1, rD.top);
    EXPECT_EQ(R.top + 15 * rowHeight - 1, rD.bottom);
    const int xBar = rD.left + 3;
    EXPECT_FALSE(IsDark(page.ColorAt(xBar, rD.top + rowHeight / 8)));
    EXPECT_TRUE(IsDark(page.ColorAt(xBar, rD.top + rowHeight / 2)));
    EXPECT_FALSE(IsDark(page.ColorAt(xBar, rD.bottom - rowHeight / 8)));
    // The zero-length appointment takes one row with a triangle at the top of its bar.
    EXPECT_EQ(rowHeight, rZ.Height());
    EXPECT_TRUE(IsDark(page.ColorAt(rZ.left + 4, rZ.top + 2)));
    EXPECT_FALSE(IsDark(page.ColorAt(rZ.left + 2, rZ.top + 5)));
    // 22:00-02:00 printed on its start day reaches the bottom of the day.
    EXPECT_EQ(R.top + 22 * rowHeight - 1, rN.top);
    EXPECT_EQ(R.top + 24 * rowHeight - 1, rN.bottom);
    // The all-day band is filled with the caption grey.
    EXPECT_TRUE(Near(page.ColorAt(R.left + 2, R.top - allDay + 2), kCaption, 2));
}

// A timed appointment of several days: a strip in its duration colour at the
// left of each day column it covers, from its start on its first day, down to
// its finish on its last day and over the whole column on a day between.
TEST_F(PrintTest, DurationStripOfAMultiDayAppointmentMarksItsHoursInEachPrintedDay)
{
    const COLORREF kRed = RGB(200, 0, 0);
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 6, 10, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "Trip");
    pApp->SetDurationColor(kRed);
    const struct
    {
        CDateTime day;
        int nFromRow, nToRow;  // hour rows the strip covers
    } cases[] = {
        {CDateTime(2024, 5, 6), 10, 24},  // first day: from 10:00 down
        {CDateTime(2024, 5, 7), 0, 24},   // a day between: the whole column
        {CDateTime(2024, 5, 8), 0, 12},   // last day: down to 12:00
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((LPCSTR)c.day.Format("%Y-%m-%d"));
        planner.SetDate(c.day);
        CRect R;
        int rowHeight = 0;
        const orvisk_test::Image page = Print([&](CRAZPPlannerPrint* p) {
            ASSERT_NE(dynamic_cast<CRAZPPlannerPrintDay*>(p), nullptr);
            ASSERT_EQ(1, p->GetDayRects().GetSize());
            ASSERT_EQ(CSize(1, 1), p->GetOnePointSize());
            R = p->GetDayRects()[0];
            rowHeight = p->GetRowHeight();
        });
        ASSERT_GT(rowHeight, 4);
        const int x = R.left + 3;
        for (int row = 0; row < 24; row++)
        {
            const bool bInside = row >= c.nFromRow && row < c.nToRow;
            EXPECT_EQ(bInside, Near(page.ColorAt(x, R.top + row * rowHeight + rowHeight / 2), kRed, 8)) << row;
        }
    }
}

TEST_F(PrintTest, TimeBarLabelsInA12And24HourLocale)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    LONG left13[2] = {0, 0};
    for (bool b24 : {false, true})
    {
        orvisk_test::LocaleOverride locale({{LOCALE_STIMEFORMAT, b24 ? "HH:mm:ss" : "h:mm:ss tt"},
                                            {LOCALE_S1159, "AM"}, {LOCALE_S2359, "PM"}});
        std::vector<CString> labels;
        CRect bar;
        int rowHeight = 0, top = 0;
        orvisk_test::Image page = Print([&](CRAZPPlannerPrint* p) {
            auto* pDay = dynamic_cast<CRAZPPlannerPrintDay*>(p);
            bar = pDay->GetTimeBarRect();
            rowHeight = pDay->GetRowHeight();
            top = pDay->GetDayRects()[0].top;
        });
        SavePng(page, b24 ? "planner_print_day_24h" : "planner_print_day_12h");
        // Every one of the 24 rows carries a label: dark text pixels in the bar.
        for (int h = 0; h < 24; h++)
        {
            RECT row = {bar.left + 5, top - 1 + h * rowHeight, bar.right - 5, top - 1 + (h + 1) * rowHeight - 1};
            EXPECT_GT(CountNear(page, row, RGB(0, 0, 0), 40), 5) << h;
        }
        // "12 am" is wider than " 1:00": the label of hour 0 starts further left in a 12-hour locale.
        auto leftmostDark = [&](int h) {
            for (int x = bar.left; x < bar.right; x++)
                for (int y = top + h * rowHeight + 2; y < top + (h + 1) * rowHeight - 3; y++)
                    if (IsDark(page.ColorAt(x, y)))
                        return (LONG)x;
            return (LONG)bar.right;
        };
        left13[b24] = leftmostDark(13);
        if (!b24)
        {
            EXPECT_LT(leftmostDark(0), leftmostDark(1)) << "12 am against 1:00";
        }
    }
    EXPECT_GT(left13[0], left13[1]) << "1:00 against 13:00";
}

TEST_F(PrintTest, FaultsDurationBarOfASubMinuteOrReversedAppointmentStaysInItsPiece)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    CRAZPAppointment* pHalf = MakeApp(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 9, 0, 30), "Half a minute");
    CRAZPAppointment* pBack = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 9, 30, 0), "Backwards");
    PageDC page(400, 300);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 400, 300);
    info.m_nCurPage = 1;
    ASSERT_TRUE(planner.CreatePrinter(&info));
    planner.OnBeginPrinting(page.Cdc(), &info);
    const CRect pieces[2] = {CRect(50, 40, 350, 80), CRect(50, 160, 350, 200)};
    CRAZPAppointment* apps[2] = {pHalf, pBack};
    for (int i = 0; i < 2; i++)
    {
        CRAZPAppointmentDrawStruct ds;
        ds.SetRect(pieces[i]);
        ds.SetBorder(CRAZPAppointmentDrawStruct::BORDER_BOTH);
        planner.GetPrinter()->OnDrawAppointment(page.Cdc(), apps[i], &ds);
    }
    planner.OnEndPrinting(page.Cdc(), &info);
    orvisk_test::Image image = page.Capture();
    for (const CRect& r : pieces)
    {
        // The bar is painted within the piece and nothing outside it.
        EXPECT_TRUE(IsDark(image.ColorAt(r.left + 3, r.top + 5))) << r.top;
        RECT above = {r.left - 10, r.top - 20, r.right + 10, r.top}, below = {r.left - 10, r.bottom, r.right + 10, r.bottom + 20};
        EXPECT_EQ(0, (int)(above.right - above.left) * 20 - CountNear(image, above, RGB(255, 255, 255), 0)) << r.top;
        EXPECT_EQ(0, (int)(below.right - below.left) * 20 - CountNear(image, below, RGB(255, 255, 255), 0)) << r.top;
    }
    delete pHalf;
    delete pBack;
}

TEST_F(PrintTest, PieceOfAnAppointmentCrossingMidnightShowsMidnightAsItsOtherTime)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    // Pairs that differ only in the time the piece does not show: each pair
    // prints alike when that end reads as midnight.
    struct Piece { CDateTime start, finish; int border; };
    const struct { Piece a, b; } pairs[] = {
        {{CDateTime(2024, 5, 8, 22, 30, 0), CDateTime(2024, 5, 9, 1, 0, 0), CRAZPAppointmentDrawStruct::BORDER_START},
         {CDateTime(2024, 5, 8, 22, 30, 0), CDateTime(2024, 5, 9, 0, 0, 0), CRAZPAppointmentDrawStruct::BORDER_START}},
        {{CDateTime(2024, 5, 8, 22, 30, 0), CDateTime(2024, 5, 9, 1, 0, 0), CRAZPAppointmentDrawStruct::BORDER_FINISH},
         {CDateTime(2024, 5, 8, 23, 30, 0), CDateTime(2024, 5, 9, 1, 0, 0), CRAZPAppointmentDrawStruct::BORDER_FINISH}},
    };
    // The day layout's own piece drawing and the base's (week and month).
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CRAZPPlannerPrintDay), RUNTIME_CLASS(CRAZPPlannerPrintWeek)})
    {
        PageDC page(600, 400);
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, 600, 400);
        info.m_nCurPage = 1;
        ASSERT_TRUE(planner.CreatePrinter(&info, pClass));
        planner.OnBeginPrinting(page.Cdc(), &info);
        ASSERT_EQ(pClass, planner.GetPrinter()->GetRuntimeClass());
        for (int i = 0; i < 2; i++)
        {
            const Piece* pieces[2] = {&pairs[i].a, &pairs[i].b};
            for (int j = 0; j < 2; j++)
            {
                std::unique_ptr<CRAZPAppointment> pApp(MakeApp(pieces[j]->start, pieces[j]->finish, "Night"));
                CRAZPAppointmentDrawStruct ds;
                ds.SetRect(CRect(20 + j * 290, 20 + i * 100, 280 + j * 290, 60 + i * 100));
                ds.SetBorder(pieces[j]->border);
                planner.GetPrinter()->OnDrawAppointment(page.Cdc(), pApp.get(), &ds);
            }
        }
        planner.OnEndPrinting(page.Cdc(), &info);
        orvisk_test::Image image = page.Capture();
        SavePng(image, pClass == RUNTIME_CLASS(CRAZPPlannerPrintDay) ? "planner_print_midnight_pieces_day"
                                                                     : "planner_print_midnight_pieces_week");
        for (int i = 0; i < 2; i++)
        {
            int nDark = 0, nDiffer = 0;
            for (int y = 20 + i * 100; y < 60 + i * 100; y++)
                for (int x = 20; x < 280; x++)
                {
                    nDark += IsDark(image.ColorAt(x, y)) ? 1 : 0;
                    nDiffer += image.ColorAt(x, y) != image.ColorAt(x + 290, y) ? 1 : 0;
                }
            EXPECT_GT(nDark, 20) << pClass->m_lpszClassName << " " << i;  // times and text were drawn
            EXPECT_EQ(0, nDiffer) << pClass->m_lpszClassName << " " << i;
        }
    }
}

TEST_F(PrintTest, CaptionPictureIsTheFirstThatFitsEveryDayOrElseTheLast)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    const struct { int type, cx; const char* picture; } cases[] = {
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK, kPageWidth, "dddd d MMMM"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK, 40, "ddd d"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH, kPageWidth, "dddd"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH, 60, "ddd"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY, kPageWidth, "dddd d MMMM"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY, 80, "d.M"},
    };
    for (const auto& c : cases)
    {
        planner.SetType(c.type);
        CString picture;
        PrintPage(planner, c.cx, kPageHeight, {}, [&](CRAZPPlannerPrint* p) { picture = p->GetCaptionFormat(); });
        EXPECT_EQ(CString(c.picture), picture) << c.type << " " << c.cx;
    }
}

// ---------------------------------------------------------------------------
// Dual layout

TEST_F(PrintTest, DualLayoutHasTwoHalvesUnderTheirOwnHeadersAndOneFooter)
{
    planner.SetDate(CDateTime(2024, 5, 8));
    DayView()->SetDateInterval(CDateTime(2024, 5, 8), CDateTime(2024, 5, 10));
    Add(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Both halves");
    CRect dayHeader, weekHeader, footer, ownHeader, dayPage, weekPage;
    orvisk_test::Image page = Print([&](CRAZPPlannerPrint* p) {
        auto* pDual = dynamic_cast<CRAZPPlannerPrintDual*>(p);
        ASSERT_NE(pDual, nullptr);
        ownHeader = pDual->GetHeaderRect();
        footer = pDual->GetFooterRect();
        dayHeader = pDual->GetDayPrinter()->GetHeaderRect();
        weekHeader = pDual->GetWeekPrinter()->GetHeaderRect();
        dayPage = pDual->GetDayPrinter()->GetPageRect();
        weekPage = pDual->GetWeekPrinter()->GetPageRect();
        EXPECT_TRUE(pDual->GetDayPrinter()->GetFooterRect().IsRectEmpty());
        EXPECT_TRUE(pDual->GetWeekPrinter()->GetFooterRect().IsRectEmpty());
    });
    SavePng(page, "planner_print_dual");
    EXPECT_TRUE(ownHeader.IsRectEmpty());
    EXPECT_FALSE(dayHeader.IsRectEmpty());
    EXPECT_FALSE(weekHeader.IsRectEmpty());
    EXPECT_LT(dayHeader.right, weekHeader.left);
    EXPECT_LE(footer.left, dayHeader.left);
    EXPECT_GE(footer.right, weekHeader.right);
    EXPECT_LT(dayPage.bottom, footer.top);
    // Both header bands are grey.
    EXPECT_TRUE(Near(page.ColorAt(dayHeader.right - 3, dayHeader.bottom - 3), kCaption, 2));
    EXPECT_TRUE(Near(page.ColorAt(weekHeader.right - 3, weekHeader.bottom - 3), kCaption, 2));
}

// ---------------------------------------------------------------------------
// Week layout

TEST_F(PrintTest, WeekCellsWithMondayAndWithSaturdayFirst)
{
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
    planner.SetDate(CDateTime(2024, 5, 8));
    // Monday first: Monday to Wednesday down the left column, Thursday,
    // Friday and Saturday over Sunday down the right one.
    std::vector<CRect> rects;
    CRect P;
    CDateTime start;
    CString title;
    auto grab = [&](CRAZPPlannerPrint* p) {
        rects.assign(p->GetDayRects().GetData(), p->GetDayRects().GetData() + p->GetDayRects().GetSize());
        P = p->GetPageRect();
        start = p->GetDateStart();
        title = static_cast<CRAZPPlannerPrintWeek*>(p)->GetPageHeaderText();
    };
    orvisk_test::Image page = Print(grab);
    SavePng(page, "planner_print_week");
    ASSERT_EQ(7u, rects.size());
    EXPECT_TRUE(start == CDateTime(2024, 5, 6));
    EXPECT_STREQ("6 May -\r12 May", title);
    for (int i : {0, 1, 2})
        EXPECT_EQ(P.left, rects[i].left) << i;
    EXPECT_EQ(P.bottom, rects[2].bottom);
    EXPECT_LT(rects[0].top, rects[1].top);
    for (int i : {3, 4, 5, 6})
        EXPECT_EQ(P.right, rects[i].right) << i;
    EXPECT_EQ(P.top, rects[3].top);
    EXPECT_EQ(rects[5].left, rects[6].left);
    EXPECT_EQ(rects[5].bottom + 1, rects[6].top);  // Saturday over Sunday

    // Saturday first: Saturday over Sunday in the first cell, Monday below.
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(6);
    page = Print(grab);
    ASSERT_EQ(7u, rects.size());
    EXPECT_TRUE(start == CDateTime(2024, 5, 4));
    EXPECT_EQ(P.top, rects[0].top);
    EXPECT_EQ(rects[0].bottom + 1, rects[1].top);
    EXPECT_EQ(P.left, rects[2].left);
    EXPECT_GT(rects[2].top, rects[1].bottom);
    EXPECT_EQ(P.bottom, rects[3].bottom);
    EXPECT_EQ(P.top, rects[4].top);
    EXPECT_EQ(P.right, rects[6].right);

    // A locale week starting on Sunday prints Monday to Sunday; across New Year both years show.
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(0);
    planner.SetDate(CDateTime(2024, 12, 31));
    page = Print(grab);
    EXPECT_TRUE(start == CDateTime(2024, 12, 30));
    EXPECT_STREQ("30 December 2024 -\r5 January 2025", title);
}

TEST_F(PrintTest, WeekCellHidesTheAppointmentsThatDoNotFit)
{
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
    planner.SetDate(CDateTime(2024, 5, 8));
    std::vector<CRAZPAppointment*> apps;
    for (int i = 0; i < 40; i++)
    {
        CString text;
        text.Format("Item %d", i);
        apps.push_back(Add(CDateTime(2024, 5, 8, 8, i, 0), CDateTime(2024, 5, 8, 8, i + 1, 0), text));
    }
    int visible = 0;
    CRect cell;
    Print([&](CRAZPPlannerPrint* p) {
        cell = p->GetDayRects()[2];
        for (CRAZPAppointment* pApp : apps)
        {
            if (pApp->IsVisiblePrint(CDateTime(2024, 5, 8)))
            {
                visible++;
                EXPECT_LT(pApp->GetPrintRect(CDateTime(2024, 5, 8)).bottom, cell.bottom);
            }
        }
    });
    EXPECT_GT(visible, 3);
    EXPECT_LT(visible, 40);
}

// ---------------------------------------------------------------------------
// Month layout

TEST_F(PrintTest, MonthGridTitleDimmedCaptionsAndCompressedWeekend)
{
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH);
    planner.SetDate(CDateTime(2018, 2, 14));
    planner.GetCurrentView()->SetDateInterval(CDateTime(2018, 1, 29), CDateTime(2018, 3, 4));
    Add(CDateTime(2018, 2, 12), CDateTime(2018, 2, 14), "Three days", TRUE);
    std::vector<CRect> rects;
    CDateTime start, end;
    CString title;
    int rowHeight = 0;
    auto grab = [&](CRAZPPlannerPrint* p) {
        rects.assign(p->GetDayRects().GetData(), p->GetDayRects().GetData() + p->GetDayRects().GetSize());
        start = p->GetDateStart();
        end = p->GetDateEnd();
        title = static_cast<CRAZPPlannerPrintMonth*>(p)->GetPageHeaderText();
        rowHeight = p->GetRowHeight();
    };
    orvisk_test::Image page = Print(grab);
    SavePng(page, "planner_print_month");
    ASSERT_TRUE(start == CDateTime(2018, 1, 29)) << (LPCSTR)start.Format("%Y-%m-%d") << " " << (LPCSTR)end.Format("%Y-%m-%d");
    ASSERT_TRUE(RAZPDayOf(end) == CDateTime(2018, 3, 4));
    EXPECT_STREQ("February 2018", title);
    ASSERT_EQ(35u, rects.size());
    // Six columns: Saturday (top) over Sunday (bottom) in the last one.
    EXPECT_EQ(rects[5].left, rects[6].left);
    EXPECT_LT(rects[5].bottom, rects[6].top);
    EXPECT_EQ(rects[5].right, rects[6].right);
    // 29 January has a dimmed caption, 1 February (Thursday) a plain one, 1 March dimmed again.
    auto captionColor = [&](int i) { return page.ColorAt(rects[i].left + 2, rects[i].top + rowHeight / 2); };
    EXPECT_TRUE(Near(captionColor(0), kDimmed, 2));
    EXPECT_TRUE(Near(captionColor(3), kCaption, 2));
    EXPECT_TRUE(Near(captionColor(31), kDimmed, 2));

    // Without the compressed weekend the week has seven columns.
    planner.GetCurrentView()->SetCompressWeekend(FALSE);
    page = Print(grab);
    ASSERT_EQ(0u, rects.size() % 7);
    EXPECT_LT(rects[5].right, rects[6].left);
    EXPECT_EQ(rects[5].top, rects[6].top);
    SavePng(page, "planner_print_month_7");
}

// A multi-day appointment that takes the second line of its first cell keeps
// that line through the next days of the row although the first line is free
// there, and stays one piece.
TEST_F(PrintTest, MonthMultiDayAppointmentKeepsItsLineThroughTheDaysOfARow)
{
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH);
    planner.SetDate(CDateTime(2024, 5, 15));  // weeks from Monday 13 May
    CRAZPAppointment* pEarlier = Add(CDateTime(2024, 5, 19), CDateTime(2024, 5, 20), "Sunday and Monday", TRUE);
    CRAZPAppointment* pTrip = Add(CDateTime(2024, 5, 20), CDateTime(2024, 5, 22), "Monday to Wednesday", TRUE);
    CRect rectEarlier, rectTrip[3];
    int nPitch = 0;
    INT_PTR nPieces = 0;
    Print([&](CRAZPPlannerPrint* p) {
        nPitch = p->GetRowHeight() + 2 * p->GetOnePointSize().cy;
        rectEarlier = pEarlier->GetPrintRect(CDateTime(2024, 5, 20));
        for (int i = 0; i < 3; i++)
            rectTrip[i] = pTrip->GetPrintRect(CDateTime(2024, 5, 20 + i));
        nPieces = pTrip->GetPrintMap().GetCount();
    });
    ASSERT_FALSE(rectEarlier.IsRectEmpty());
    EXPECT_EQ(rectEarlier.top + nPitch, rectTrip[0].top);
    for (int i = 1; i < 3; i++)
        EXPECT_EQ(rectTrip[0].top, rectTrip[i].top) << i;
    EXPECT_EQ(1, nPieces);
}

TEST_F(PrintTest, MonthRangeOfTwoWeeksStaysAndAShorterOneBecomesFiveWeeksFromTheFirst)
{
    // A month view of two weeks prints its two weeks.
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH);
    planner.SetDate(CDateTime(2024, 5, 8));
    planner.GetCurrentView()->SetDateInterval(CDateTime(2024, 5, 6), CDateTime(2024, 5, 19));
    ASSERT_TRUE(planner.GetDateStart() == CDateTime(2024, 5, 6));
    ASSERT_TRUE(planner.GetDateEnd() == CDateTime(2024, 5, 19, 23, 59, 59));
    CDateTime start, end;
    int nRects = -1;
    auto grab = [&](CRAZPPlannerPrint* p) {
        start = p->GetDateStart();
        end = p->GetDateEnd();
        nRects = (int)p->GetDayRects().GetSize();
    };
    Print(grab);
    EXPECT_TRUE(start == CDateTime(2024, 5, 6)) << (LPCSTR)start.Format("%Y-%m-%d");
    EXPECT_TRUE(end == CDateTime(2024, 5, 19, 23, 59, 59)) << (LPCSTR)end.Format("%Y-%m-%d %H:%M:%S");
    EXPECT_EQ(14, nRects);
    // Thirteen days of a day view printed by the month layout: the five weeks
    // from the week that holds the 1st of the date's month.
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY);
    DayView()->SetDateInterval(CDateTime(2024, 5, 6), CDateTime(2024, 5, 18));
    PrintPage(planner, kPageWidth, kPageHeight, {}, grab, RUNTIME_CLASS(CRAZPPlannerPrintMonth));
    EXPECT_TRUE(start == CDateTime(2024, 4, 29)) << (LPCSTR)start.Format("%Y-%m-%d");
    EXPECT_TRUE(end == CDateTime(2024, 6, 2, 23, 59, 59)) << (LPCSTR)end.Format("%Y-%m-%d %H:%M:%S");
    EXPECT_EQ(35, nRects);
}

TEST_F(PrintTest, FaultsMonthPrintOfARangeThatIsNotWholeWeeksReadsNoMissingCells)
{
    // A month print object for a day view showing 20 days: 14 day cells for 20 days.
    DayView()->SetDateInterval(CDateTime(2024, 5, 1), CDateTime(2024, 5, 20));
    Add(CDateTime(2024, 5, 19, 10, 0, 0), CDateTime(2024, 5, 19, 11, 0, 0), "Late");
    int nRects = -1;
    CDateTime start, end;
    PrintPage(planner, kPageWidth, kPageHeight, {},
              [&](CRAZPPlannerPrint* p) {
                  nRects = (int)p->GetDayRects().GetSize();
                  start = p->GetDateStart();
                  end = p->GetDateEnd();
              },
              RUNTIME_CLASS(CRAZPPlannerPrintMonth));
    EXPECT_TRUE(start == CDateTime(2024, 5, 1));
    EXPECT_EQ(14, nRects);
}

// ---------------------------------------------------------------------------
// Header, footer, repeated begin, metafile output

// One appointment piece drawn by the base print object into a white DIB with
// the GUI font, one point = one pixel.
struct PiecePage
{
    orvisk_test::Image image;
    int nTimeWidth = 0;  // width of the sample time 23:59
    int nSpace = 0;
};

PiecePage DrawPiece(CRAZPAppointment* pApp, const CRect& rect, int nBorder)
{
    PageDC page(400, 40);
    CDC& dc = *page.Cdc();
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    dc.SetBkMode(TRANSPARENT);
    PiecePage piece;
    CString strSample = CDateTime(2005, 1, 1, 23, 59, 0).Format(Is24HourClock() ? "%H:%M" : "%H:%M%p");
    strSample.MakeLower();
    piece.nTimeWidth = dc.GetTextExtent(strSample).cx;
    piece.nSpace = dc.GetTextExtent(_T(" ")).cx;
    CRAZPPlannerPrint print;
    CRAZPAppointmentDrawStruct ds;
    ds.SetRect(rect);
    ds.SetBorder(nBorder);
    print.OnDrawAppointment(&dc, pApp, &ds);
    ::GdiFlush();
    piece.image = page.Capture();
    dc.SelectObject(pOldFont);
    return piece;
}

// Columns [x0, x1) of a row band holding a dark pixel.
std::vector<int> DarkColumns(const orvisk_test::Image& image, int x0, int x1, int y0, int y1)
{
    std::vector<int> columns;
    for (int x = std::max(0, x0); x < std::min(image.width, x1); x++)
        for (int y = y0; y < y1; y++)
            if (IsDark(image.ColorAt(x, y)))
            {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST(PlannerPrintPiece, TimesDescriptionsFillsAndFrames)
{
    // A zero-length appointment: its start time, an empty finish place, then the text.
    {
        std::unique_ptr<CRAZPAppointment> pApp(MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Call"));
        const CRect rect(10, 5, 390, 30);
        PiecePage page = DrawPiece(pApp.get(), rect, 3);
        const int left = rect.left + 5, w = page.nTimeWidth, sx = page.nSpace;
        EXPECT_FALSE(DarkColumns(page.image, left, left + w, 6, 30).empty());
        EXPECT_TRUE(DarkColumns(page.image, left + w + 1, left + 2 * w + 2 * sx + 4, 6, 30).empty());
        std::vector<int> text = DarkColumns(page.image, left + 2 * w + 2 * sx + 4, 390, 6, 30);
        ASSERT_FALSE(text.empty());
        EXPECT_LE(text.front(), left + 2 * (w + sx) + 4 + 3);
        // Not filled: the default colour of a short appointment.
        EXPECT_EQ(page.image.ColorAt(rect.left + 6, rect.bottom - 2), RGB(255, 255, 255));
    }
    // A cell narrower than two sample times: no times, the text 4 points in.
    {
        std::unique_ptr<CRAZPAppointment> pApp(MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "W"));
        PiecePage probe = DrawPiece(pApp.get(), CRect(0, 0, 0, 0), 3);
        const CRect rect(10, 5, 10 + 10 + 2 * probe.nTimeWidth - 1, 30);
        PiecePage page = DrawPiece(pApp.get(), rect, 3);
        std::vector<int> ink = DarkColumns(page.image, rect.left, rect.right, 6, 30);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.front(), rect.left + 5 + 4);
        EXPECT_LE(ink.front(), rect.left + 5 + 4 + 2);
        EXPECT_LE(ink.back() - ink.front(), probe.nTimeWidth);  // only the W
    }
    // A long appointment with the default colour: white inside a frame, the text centred.
    {
        std::unique_ptr<CRAZPAppointment> pApp(MakeApp(CDateTime(2024, 5, 6), CDateTime(2024, 5, 8), "Fair", TRUE));
        const CRect rect(10, 5, 390, 30);
        PiecePage page = DrawPiece(pApp.get(), rect, 3);
        const int left = rect.left + 3, right = rect.right - 3;
        EXPECT_TRUE(IsDark(page.image.ColorAt(left, 15)));
        EXPECT_TRUE(IsDark(page.image.ColorAt(right - 1, 15)));
        EXPECT_TRUE(IsDark(page.image.ColorAt(200, rect.top)));
        EXPECT_TRUE(IsDark(page.image.ColorAt(200, rect.bottom - 1)));
        std::vector<int> text = DarkColumns(page.image, left + 2, right - 2, rect.top + 2, rect.bottom - 2);
        ASSERT_FALSE(text.empty());
        const int centre = (left + 4 + right - 1) / 2;
        EXPECT_NEAR((text.front() + text.back()) / 2, centre, 3);
        // The same piece drawn in a middle cell: lines above and below only.
        PiecePage middle = DrawPiece(pApp.get(), rect, 0);
        EXPECT_TRUE(IsDark(middle.image.ColorAt(200, rect.top)));
        EXPECT_FALSE(IsDark(middle.image.ColorAt(left, 15)));
        EXPECT_FALSE(IsDark(middle.image.ColorAt(right - 1, 15)));
    }
}

TEST_F(PrintTest, HeaderAndFooterSwitchedOff)
{
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
    planner.SetDate(CDateTime(2024, 5, 8));
    CRect header, footer, P;
    int number = 0;
    orvisk_test::Image page = Print(
        [&](CRAZPPlannerPrint* p) {
            header = p->GetHeaderRect();
            footer = p->GetFooterRect();
            P = p->GetPageRect();
            number = p->GetPageNumber();
        },
        [](CRAZPPlannerPrint* p) {
            p->SetDrawPageHeader(FALSE);
            p->SetDrawPageFooter(FALSE);
        });
    EXPECT_TRUE(header.IsRectEmpty());
    EXPECT_TRUE(footer.IsRectEmpty());
    EXPECT_EQ(1, P.top);  // the drawing rectangle's top + one point
    EXPECT_EQ(kPageHeight - 1, P.bottom);
    EXPECT_EQ(1, number);
    EXPECT_FALSE(Near(page.ColorAt(kPageWidth / 2, 3), kCaption, 2));

    page = Print([&](CRAZPPlannerPrint* p) {
        header = p->GetHeaderRect();
        footer = p->GetFooterRect();
    });
    EXPECT_EQ(0, header.top);
    EXPECT_EQ(kPageHeight, footer.bottom);
    EXPECT_TRUE(Near(page.ColorAt(kPageWidth - 5, header.bottom - 3), kCaption, 2));
    // The footer holds the page number "1" in its middle.
    RECT middle = {kPageWidth / 2 - 10, footer.top, kPageWidth / 2 + 10, footer.bottom};
    EXPECT_GT(CountNear(page, middle, RGB(0, 0, 0), 60), 2);
}

TEST_F(PrintTest, FaultsSecondBeginReleasesTheOccurrencesOfTheFirst)
{
    planner.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
    planner.SetDate(CDateTime(2024, 5, 8));
    ASSERT_TRUE(planner.AddAppointment(MakeDailySeries("Daily")));
    CRAZPAppointment* pPlain = Add(CDateTime(2024, 5, 7, 9, 0, 0), CDateTime(2024, 5, 7, 10, 0, 0), "Plain");

    const LONG nBefore = CRAZPLiveObject::GetCount();
    PageDC dc(kPageWidth, kPageHeight);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, kPageWidth, kPageHeight);
    info.m_nCurPage = 1;
    ASSERT_TRUE(planner.CreatePrinter(&info));
    planner.OnBeginPrinting(dc.Cdc(), &info);
    planner.OnPrint(dc.Cdc(), &info);
    const LONG nOneJob = CRAZPLiveObject::GetCount();
    EXPECT_GT(nOneJob, nBefore);  // the week's occurrences
    EXPECT_FALSE(pPlain->GetPrintRect(CDateTime(2024, 5, 7)).IsRectEmpty());
    planner.OnBeginPrinting(dc.Cdc(), &info);
    EXPECT_EQ(nOneJob, CRAZPLiveObject::GetCount());
    EXPECT_TRUE(pPlain->GetPrintRect(CDateTime(2024, 5, 7)).IsRectEmpty());
    planner.OnPrint(dc.Cdc(), &info);
    EXPECT_FALSE(pPlain->GetPrintRect(CDateTime(2024, 5, 7)).IsRectEmpty());
    planner.OnEndPrinting(dc.Cdc(), &info);
    EXPECT_EQ(nBefore, CRAZPLiveObject::GetCount());
    EXPECT_TRUE(pPlain->GetPrintRect(CDateTime(2024, 5, 7)).IsRectEmpty());
}

TEST_F(PrintTest, MetafileWithAMemoryAttributeDCGivesTheSamePixels)
{
    const struct { int type; } cases[] = {{0}, {2}, {3}};
    for (const auto& c : cases)
    {
        planner.SetType(c.type);
        planner.SetDate(CDateTime(2024, 5, 8));
        if (planner.GetQueriedAppointments().GetSize() == 0)
        {
            Add(CDateTime(2024, 5, 8, 9, 15, 0), CDateTime(2024, 5, 8, 9, 45, 0), "Standup");
            Add(CDateTime(2024, 5, 7), CDateTime(2024, 5, 9), "Trip", TRUE);
        }
        orvisk_test::Image direct = PrintPage(planner, kPageWidth, kPageHeight, {}, {});
        orvisk_test::Image played = PrintPageThroughMetafile(planner, kPageWidth, kPageHeight);
        if (c.type == 2)
        {
            SavePng(direct, "planner_print_direct");
            SavePng(played, "planner_print_metafile");
        }
        ASSERT_EQ(direct.width, played.width);
        // Glyph edges are smoothed differently on playback: a dark or light
        // pixel of one page must have its like within one pixel on the other.
        auto dark = [](const orvisk_test::Image& im, int x, int y) { return IsDark(im.ColorAt(x, y)); };
        int nDark = 0, nDiff = 0;
        for (int y = 1; y < direct.height - 1; y++)
            for (int x = 1; x < direct.width - 1; x++)
            {
                const bool bDark = dark(direct, x, y);
                nDark += bDark;
                bool bMatch = false;
                for (int dy = -1; dy <= 1 && !bMatch; dy++)
                    for (int dx = -1; dx <= 1 && !bMatch; dx++)
                        bMatch = dark(played, x + dx, y + dy) == bDark;
                nDiff += !bMatch;
            }
        EXPECT_GT(nDark, 1000) << c.type;
        // The footer's time may turn a minute between the two pages.
        EXPECT_LT(nDiff * 100, nDark) << c.type;
    }
}

}  // namespace
