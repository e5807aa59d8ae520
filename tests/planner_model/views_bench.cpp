// Benchmark of the planner views: one navigation (query, layout and paint)
// of the day, work-week, week and month views with 1,000 and 10,000
// appointments (one in ten a weekly series), each view's layout alone,
// and a plain Win32 window doing the same work for the month (a vector scan
// of the six weeks shown, one box and text a day's appointment). Medians of
// 7 runs, ratios and growth. Run by hand; not a test.
#include "planner_bench_data.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerView.h"

namespace {

const int nWidth = 900, nHeight = 700;

// The baseline window: the appointments of a six-week range as boxes in
// day cells, stacked a row each.
struct PlainMonth
{
    const std::vector<planner_bench::PlainApp>* pApps;
    double dFrom;
    std::vector<planner_bench::PlainHit> hits;
};
// PlainProc takes its input from here. pApps borrows the caller's vector and must be set before
// the window is created, since WS_VISIBLE can already bring a paint.
PlainMonth g_plain;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_PAINT)
        return ::DefWindowProcA(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    RECT rc;
    ::GetClientRect(hwnd, &rc);
    ::FillRect(hdc, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    // 1e-6 of a day is about 0.09 s, so the range ends just before the midnight that follows the
    // sixth week.
    planner_bench::PlainQuery(*g_plain.pApps, g_plain.dFrom, g_plain.dFrom + 42.0 - 1e-6, g_plain.hits);
    // Cells are 128 x 116 pixels. The top 18 stay free, so five rows fit: the fifth ends at 108, a
    // sixth would end at 126.
    const int cw = nWidth / 7, ch = nHeight / 6, row = 18;
    int nRows[42] = {0};
    HBRUSH hBrush = ::CreateSolidBrush(RGB(200, 220, 255));
    ::SetBkMode(hdc, TRANSPARENT);
    char sz[64];
    for (const planner_bench::PlainHit& h : g_plain.hits)
    {
        // The cast cuts off the time of day. Starts before the range land in cell 0, and the check
        // against 41 keeps the index within nRows.
        int nDay = (int)(h.dStart - g_plain.dFrom);
        if (nDay < 0)
            nDay = 0;
        if (nDay > 41)
            continue;
        int x = (nDay % 7) * cw, y = (nDay / 7) * ch + row + nRows[nDay] * row;
        nRows[nDay]++;
        if (y + row > (nDay / 7 + 1) * ch)
            continue;
        RECT r = {x + 1, y, x + cw - 1, y + row - 1};
        ::FillRect(hdc, &r, hBrush);
        // The day fraction becomes minutes, rounded because a double may lie just under the whole
        // minute: 0.395833 gives 570, shown as 9:30.
        int nMinutes = (int)((h.dStart - (double)(long long)h.dStart) * 1440.0 + 0.5);
        int n = wsprintfA(sz, "%d:%02d Appointment", nMinutes / 60, nMinutes % 60);
        ::DrawTextA(hdc, sz, n, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    ::DeleteObject(hBrush);
    ::EndPaint(hwnd, &ps);
    return 0;
}

double PlainNavigation(const std::vector<planner_bench::PlainApp>& apps)
{
    // A second call finds the class already registered; that failure is ignored, as the first
    // registration names the same procedure.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "PlannerBenchPlain";
    ::RegisterClassA(&wc);
    g_plain.pApps = &apps;
    g_plain.dFrom = COleDateTime(2024, 4, 29, 0, 0, 0).m_dt;
    HWND hwnd = ::CreateWindowExA(0, "PlannerBenchPlain", "", WS_POPUP | WS_VISIBLE, 0, 0, nWidth, nHeight, NULL,
                                  NULL, wc.hInstance, NULL);
    bool bForward = true;
    double d = planner_bench::Median7([&] {
        // The range swings between 29 April and 3 June 2024. UpdateWindow sends WM_PAINT at once,
        // so the query and painting in PlainProc fall inside the timed call.
        g_plain.dFrom += bForward ? 35.0 : -35.0;
        bForward = !bForward;
        ::InvalidateRect(hwnd, NULL, TRUE);
        ::UpdateWindow(hwnd);
    });
    ::DestroyWindow(hwnd);
    return d;
}

struct ViewFigures
{
    // Both arrays follow the order of types in Measure and names in main: day, work week, week,
    // month.
    double dNavigation[4];
    double dLayout[4];
    double dPlain;
    INT_PTR nMonthShown;
};

// Fills one planner with nAppointments and times the views in turn, then gives the same data to
// the plain window. Without a planner window the figures remain zero.
ViewFigures Measure(int nAppointments)
{
    std::vector<planner_bench::PlainApp> plain = planner_bench::MakePlain(nAppointments);
    ViewFigures fig = {};
    CRAZPPlannerManagerCtrl planner;
    if (!planner.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, nWidth, nHeight), NULL, 0))
    {
        printf("no planner window\n");
        return fig;
    }
    planner_bench::Fill(*planner.GetStorage(), plain);
    planner.SetDate(CDateTime(2024, 5, 8));
    const int types[4] = {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY, CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WORK_WEEK,
                          CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK, CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH};
    const int steps[4] = {1, 7, 7, 35};
    for (int t = 0; t < 4; t++)
    {
        // Each view starts from 8 May and is updated once before timing, so the cost of switching
        // the type stays out of the median.
        planner.SetType(types[t]);
        planner.SetDate(CDateTime(2024, 5, 8));
        planner.UpdateWindow();
        bool bForward = true;
        fig.dNavigation[t] = planner_bench::Median7([&] {
            // Alternating the direction keeps the date from drifting away over the runs.
            CDateTime date = planner.GetDate() + CDateTimeSpan(bForward ? steps[t] : -steps[t], 0, 0, 0);
            bForward = !bForward;
            planner.SetDate(date);
            planner.UpdateWindow();
        });
        CRAZPPlannerView* pView = planner.GetCurrentView();
        fig.dLayout[t] = planner_bench::Median7([&] { pView->AdjustLayout(FALSE); });
    }
    // The month comes last in types, so the queried list belongs to the month view here.
    fig.nMonthShown = planner.GetQueriedAppointments().GetSize();
    fig.dPlain = PlainNavigation(plain);
    planner.DestroyWindow();
    return fig;
}

}  // namespace

int main()
{
    // Each line shows as it is printed, also when the output is a pipe.
    setvbuf(stdout, NULL, _IONBF, 0);
    const char* names[4] = {"day", "work week", "week", "month"};
    const int sizes[2] = {1000, 10000};
    ViewFigures figs[2];
    for (int i = 0; i < 2; i++)
        figs[i] = Measure(sizes[i]);
    printf("one navigation, query to painted (medians of 7 runs, ms)\n");
    printf("%-22s %12s %12s %8s\n", "view", "1,000", "10,000", "growth");
    // Growth compares ten times the data: 1.0x means the time does not depend on the count, 10.0x
    // that it rises in proportion.
    for (int t = 0; t < 4; t++)
        printf("%-22s %12.2f %12.2f %7.1fx\n", names[t], figs[0].dNavigation[t], figs[1].dNavigation[t],
               figs[1].dNavigation[t] / figs[0].dNavigation[t]);
    for (int t = 0; t < 4; t++)
    {
        char sz[40];
        snprintf(sz, sizeof(sz), "%s layout only", names[t]);
        printf("%-22s %12.2f %12.2f %7.1fx\n", sz, figs[0].dLayout[t], figs[1].dLayout[t],
               figs[1].dLayout[t] / figs[0].dLayout[t]);
    }
    printf("%-22s %12.2f %12.2f %7.1fx\n", "plain month window", figs[0].dPlain, figs[1].dPlain,
           figs[1].dPlain / figs[0].dPlain);
    printf("%-22s %12.1f %12.1f\n", "month ratio to plain", figs[0].dNavigation[3] / figs[0].dPlain,
           figs[1].dNavigation[3] / figs[1].dPlain);
    printf("appointments the month shows: %d / %d\n", (int)figs[0].nMonthShown, (int)figs[1].nMonthShown);
    return 0;
}
