// Ribbon layout benchmark (not a test): a category of 8 and of 32 panels
// laid out at every width from 200 to 1800 pixels (medians of 7 runs, beside
// a plain Win32 baseline that measures the same labels and places the same
// rectangles in the same run, with the ratio and the growth from 8 to 32
// panels); how long CollectWidths takes for a large column-layout panel and
// for a compact-all panel in the row layout (which tries the 19 row counts
// across the primary monitor's work area: run it on a 1920-pixel-wide display
// for the figures of such a screen), and how long a collapsed panel's popup
// takes to open. Prints the figures.
#include "ribbon_bar_host.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "RAZPGlobalData.h"
#include "window_helpers.h"

using namespace ribbon_host;

namespace {

double Milliseconds(LARGE_INTEGER a, LARGE_INTEGER b)
{
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return double(b.QuadPart - a.QuadPart) * 1000.0 / double(f.QuadPart);
}

template <class F>
double Time(int nRuns, F f)
{
    LARGE_INTEGER a, b;
    ::QueryPerformanceCounter(&a);
    for (int i = 0; i < nRuns; i++)
        f();
    ::QueryPerformanceCounter(&b);
    return Milliseconds(a, b) / nRuns;
}

template <class F>
double Median7(F f)
{
    std::vector<double> runs;
    for (int i = 0; i < 7; i++)
        runs.push_back(Time(1, f));
    std::sort(runs.begin(), runs.end());
    return runs[3];
}

const int nButtonsPerPanel = 6;
const int nFirstWidth = 200, nLastWidth = 1800, nWidthStep = 40;

// A category of nPanels panels of six buttons each (the first large, the
// others small with labels).
CRAZPRibbonCategory* AddSweepCategory(CRAZPRibbonBar& bar, int nPanels)
{
    CString strName;
    strName.Format(_T("Sweep %d"), nPanels);
    CRAZPRibbonCategory* pCategory = bar.AddCategory(strName, IDB_RIBBON_SMALL, IDB_RIBBON_LARGE);
    for (int p = 0; p < nPanels; p++) {
        CString strPanel;
        strPanel.Format(_T("Panel %d"), p);
        CRAZPRibbonPanel* pPanel = pCategory->AddPanel(strPanel);
        for (int b = 0; b < nButtonsPerPanel; b++) {
            CString str;
            str.Format(_T("Command %d.%d"), p, b);
            pPanel->Add(Button(ID_RB_NEW, str, (p + b) % 12, b == 0 ? p % 12 : -1));
        }
    }
    return pCategory;
}

// The toolkit: the category laid out at every width of the sweep.
void SweepCategory(CRAZPRibbonCategory* pCategory, CDC* pDC, int nTop, int nHeight)
{
    for (int cx = nFirstWidth; cx <= nLastWidth; cx += nWidthStep) {
        pCategory->SetRect(CRect(0, nTop, cx, nTop + nHeight));
        pCategory->RecalcLayout(pDC);
    }
}

// The baseline: the same labels measured and the same number of rectangles
// placed in columns of three, panels that do not fit left out, at every
// width of the sweep, then the area invalidated, as a plain window would.
void SweepBaseline(HWND hwnd, HDC hdc, const std::vector<CString>& labels, int nPanels, int nHeight)
{
    std::vector<RECT> rects(labels.size());
    for (int cx = nFirstWidth; cx <= nLastWidth; cx += nWidthStep) {
        int x = 0;
        for (int p = 0; p < nPanels; p++) {
            int nPanelWidth = 0;
            for (int b = 0; b < nButtonsPerPanel; b++) {
                const CString& str = labels[(size_t)(p * nButtonsPerPanel + b)];
                SIZE size = {};
                ::GetTextExtentPoint32(hdc, str, str.GetLength(), &size);
                const int nColumn = b / 3, nRow = b % 3;
                RECT& r = rects[(size_t)(p * nButtonsPerPanel + b)];
                r.left = x + nColumn * (size.cx + 24);
                r.top = nRow * nHeight / 3;
                r.right = r.left + size.cx + 24;
                r.bottom = r.top + nHeight / 3;
                nPanelWidth = std::max(nPanelWidth, (int)r.right - x);
            }
            if (x + nPanelWidth > cx) {
                for (int b = 0; b < nButtonsPerPanel; b++)
                    ::SetRectEmpty(&rects[(size_t)(p * nButtonsPerPanel + b)]);
                continue;
            }
            x += nPanelWidth + 2;
        }
        RECT rectArea = {0, 0, cx, nHeight};
        ::InvalidateRect(hwnd, &rectArea, FALSE);
    }
}

struct SweepFigures {
    double dToolkit;
    double dBaseline;
};

SweepFigures MeasureSweep(CRibbonHostFrame* pFrame, int nPanels)
{
    CRAZPRibbonBar& bar = pFrame->m_wndRibbon;
    CRAZPRibbonCategory* pCategory = AddSweepCategory(bar, nPanels);
    bar.SetActiveCategory(pCategory);
    bar.ForceRecalcLayout();
    orvisk_test::PumpMessages(50);
    std::vector<CString> labels;
    for (int p = 0; p < nPanels; p++) {
        for (int b = 0; b < nButtonsPerPanel; b++) {
            CString str;
            str.Format(_T("Command %d.%d"), p, b);
            labels.push_back(str);
        }
    }
    CClientDC dc(&bar);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const int nTop = bar.GetTabsHeight(), nHeight = bar.GetCategoryHeight();
    const CRect rectSaved = pCategory->GetRect();
    SweepCategory(pCategory, &dc, nTop, nHeight);  // the panels' widths are collected once
    SweepFigures figures;
    figures.dToolkit = Median7([&] { SweepCategory(pCategory, &dc, nTop, nHeight); });
    figures.dBaseline = Median7([&] { SweepBaseline(bar.GetSafeHwnd(), dc.GetSafeHdc(), labels, nPanels, nHeight); });
    dc.SelectObject(pOld);
    pCategory->SetRect(rectSaved);
    pCategory->RecalcLayout(&dc);
    return figures;
}

}  // namespace

int main()
{
    CRibbonHostFrame* pFrame = CreateHostFrame(CRect(0, 0, 1000, 400));
    if (pFrame == NULL)
        return 1;
    CRAZPRibbonBar& bar = pFrame->m_wndRibbon;
    const SweepFigures small = MeasureSweep(pFrame, 8), large = MeasureSweep(pFrame, 32);
    bar.SetActiveCategory(pFrame->parts.pHome);
    const int nWidths = (nLastWidth - nFirstWidth) / nWidthStep + 1;
    std::printf("Category layout at %d widths (%d to %d pixels), medians of 7 runs:\n", nWidths, nFirstWidth,
                nLastWidth);
    for (const auto& row : {std::make_pair(8, small), std::make_pair(32, large)})
        std::printf("  %2d panels: toolkit %.3f ms, plain Win32 %.3f ms, ratio %.1f\n", row.first,
                    row.second.dToolkit, row.second.dBaseline, row.second.dToolkit / row.second.dBaseline);
    std::printf("  growth for x4 panels: toolkit x%.1f, plain Win32 x%.1f\n", large.dToolkit / small.dToolkit,
                large.dBaseline / small.dBaseline);

    CRAZPRibbonCategory* pCategory = bar.AddCategory(_T("Bench"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE);

    CRAZPRibbonPanel* pColumns = pCategory->AddPanel(_T("Columns"));
    for (int i = 0; i < 60; i++) {
        CString str;
        str.Format(_T("Command %d"), i);
        pColumns->Add(Button(ID_RB_NEW, str, i % 12, i % 5 == 0 ? i % 12 : -1));
    }
    CRAZPRibbonPanel* pRows = pCategory->AddPanel(_T("Rows"));
    pRows->SetAlignByColumn(FALSE);
    pRows->SetCompactAll(TRUE);
    for (int i = 0; i < 40; i++) {
        CString str;
        str.Format(_T("Row item %d"), i);
        pRows->Add(Button(ID_RB_OPEN, str, i % 12));
    }

    CClientDC dc(&bar);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const int nHeight = pCategory->GetMaxHeight(&dc);
    const double dColumns = Time(20, [&] {
        pColumns->ResetWidths();
        pColumns->CollectWidths(&dc, nHeight);
    });
    const double dRows = Time(5, [&] {
        pRows->ResetWidths();
        pRows->CollectWidths(&dc, nHeight);
    });
    dc.SelectObject(pOld);

    pFrame->SetWindowPos(NULL, 0, 0, 200, 400, SWP_NOMOVE | SWP_NOZORDER);
    orvisk_test::PumpMessages(100);
    CRAZPRibbonDefaultPanelButton& btn = pFrame->parts.pClipboard->GetDefaultButton();
    const double dPopup = Time(20, [&] {
        btn.OnShowPopupMenu();
        if (btn.GetPopupMenu() != NULL)
            btn.GetPopupMenu()->SendMessage(WM_CLOSE);
        orvisk_test::DispatchPending();
    });

    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    std::printf("Work area: %d x %d pixels\n", rectWork.Width(), rectWork.Height());
    std::printf("CollectWidths, 60-element column-layout panel: %.3f ms (%d widths)\n", dColumns,
                (int)pColumns->GetWidths().GetSize());
    std::printf("CollectWidths, 40-element compact-all row-layout panel: %.3f ms (%d widths)\n", dRows,
                (int)pRows->GetWidths().GetSize());
    std::printf("Opening and closing a collapsed panel's popup: %.3f ms\n", dPopup);
    pFrame->DestroyWindow();
    return 0;
}
