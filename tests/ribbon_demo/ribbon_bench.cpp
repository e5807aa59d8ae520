// Ribbon layout benchmark (not a test): how long CollectWidths takes for a
// large column-layout panel and for a compact-all panel in the row layout
// (which tries the 19 row counts across the primary monitor's work area: run
// it on a 1920-pixel-wide display for the figures of such a screen), and how
// long a collapsed panel's popup takes to open. Prints the figures.
#include "ribbon_bar_host.h"

#include <cstdio>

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

}  // namespace

int main()
{
    CRibbonHostFrame* pFrame = CreateHostFrame(CRect(0, 0, 1000, 400));
    if (pFrame == NULL)
        return 1;
    CRAZPRibbonBar& bar = pFrame->m_wndRibbon;
    CRAZPRibbonCategory* pCategory = bar.AddCategory(_T("Bench"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE);

    CRAZPRibbonPanel* pColumns = pCategory->AddPanel(_T("Columns"));
    for (int i = 0; i < 60; i++) {
        CString str;
        str.Format(_T("Command %d"), i);
        pColumns->Add(Button(ID_RB_NEW, str, i % 12, i % 5 == 0 ? i % 12 : -1));
    }
    CRAZPRibbonPanel* pRows = pCategory->AddPanel(_T("Rows"));
    pRows->m_bAlignByColumn = FALSE;
    pRows->m_bCompactAll = TRUE;
    for (int i = 0; i < 40; i++) {
        CString str;
        str.Format(_T("Row item %d"), i);
        pRows->Add(Button(ID_RB_OPEN, str, i % 12));
    }

    CClientDC dc(&bar);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const int nHeight = pCategory->GetMaxHeight(&dc);
    const double dColumns = Time(20, [&] {
        pColumns->m_arWidths.RemoveAll();
        pColumns->CollectWidths(&dc, nHeight);
    });
    const double dRows = Time(5, [&] {
        pRows->m_arWidths.RemoveAll();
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
                (int)pColumns->m_arWidths.GetSize());
    std::printf("CollectWidths, 40-element compact-all row-layout panel: %.3f ms (%d widths)\n", dRows,
                (int)pRows->m_arWidths.GetSize());
    std::printf("Opening and closing a collapsed panel's popup: %.3f ms\n", dPopup);
    pFrame->DestroyWindow();
    return 0;
}
