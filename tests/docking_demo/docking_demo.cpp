// Docking demo: a host frame with coloured bars docked in rows on all four
// edges, the view in the remaining area and one floating bar. With
// --screenshot FILE it writes the screen to a PNG after the layout settled
// and exits; otherwise it runs until the frame is closed.
#include <afxwin.h>
#include <afxres.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "RAZPControlBar.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPFrameWnd.h"
#include "RAZPMiniFrameWnd.h"
#include "screenshot.h"
#include "window_helpers.h"

namespace {

class CDemoView : public CWnd
{
public:
    void PostNcDestroy() override { delete this; }
};

class CDemoBar : public CRAZPControlBar
{
public:
    CDemoBar(CSize size, COLORREF clr) : m_size(size), m_clr(clr) {}
    CSize CalcFixedSize(BOOL, BOOL bHorz) override { return bHorz ? m_size : CSize(m_size.cy, m_size.cx); }
    void DoPaint(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, m_clr);
        CString str;
        GetWindowText(str);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(str, rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    void PostNcDestroy() override { delete this; }

private:
    CSize m_size;
    COLORREF m_clr;
};

class CDemoFrame : public CRAZPFrameWnd
{
public:
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CRAZPFrameWnd::PostNcDestroy();
    }
};

CDemoBar* AddBar(CRAZPFrameWnd* pFrame, UINT nID, const char* pszName, CSize size, COLORREF clr,
                 UINT nDockBarID)
{
    CDemoBar* pBar = new CDemoBar(size, clr);
    pBar->m_dwDockingMode = RAZP_DOCK_MODE_IMMEDIATE;
    if (!pBar->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, size.cx, size.cy), pFrame,
                      nID, RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE))
        return NULL;
    pBar->SetWindowText(pszName);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, nDockBarID);
    return pBar;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string strScreenshot;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            strScreenshot = argv[i + 1];

    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->Create(NULL, _T("Orvisk docking demo"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(40, 30, 860, 640)))
        return 1;
    CDemoView* pView = new CDemoView;
    pView->Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), ::CreateSolidBrush(RGB(250, 250, 215))),
                  _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);

    AddBar(pFrame, 101, "Top 1", CSize(160, 26), RGB(190, 60, 60), AFX_IDW_DOCKBAR_TOP);
    AddBar(pFrame, 102, "Top 2", CSize(220, 30), RGB(60, 120, 190), AFX_IDW_DOCKBAR_TOP);
    CDemoBar* pTop3 = AddBar(pFrame, 103, "Top 3", CSize(140, 26), RGB(60, 160, 90), AFX_IDW_DOCKBAR_TOP);
    AddBar(pFrame, 104, "Bottom 1", CSize(200, 24), RGB(150, 90, 170), AFX_IDW_DOCKBAR_BOTTOM);
    AddBar(pFrame, 105, "Bottom 2", CSize(180, 24), RGB(200, 130, 40), AFX_IDW_DOCKBAR_BOTTOM);
    AddBar(pFrame, 106, "Left 1", CSize(150, 34), RGB(40, 140, 140), AFX_IDW_DOCKBAR_LEFT);
    AddBar(pFrame, 107, "Left 2", CSize(120, 30), RGB(120, 120, 40), AFX_IDW_DOCKBAR_LEFT);
    AddBar(pFrame, 108, "Right 1", CSize(170, 36), RGB(170, 70, 110), AFX_IDW_DOCKBAR_RIGHT);
    // A second bar in the first top row, placed before the third bar's row.
    CRAZPDockBar* pTop = pFrame->GetDockManager()->FindDockBarByAlignment(CBRS_ALIGN_TOP, TRUE);
    CDemoBar* pShared = new CDemoBar(CSize(120, 26), RGB(90, 90, 90));
    pShared->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 26), pFrame, 109,
                    RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE);
    pShared->SetWindowText("Shared");
    pShared->SetEnabledAlignment(CBRS_ALIGN_ANY);
    if (pTop != NULL && pTop3 != NULL)
    {
        pTop3->GetDockBarRow()->MoveBarToOffset(pTop3, 200);
        pTop3->UpdateFullSizeRect();
        pTop->DockControlBarBefore(pShared, pTop3);
    }
    CDemoBar* pFloating = AddBar(pFrame, 110, "Floating", CSize(200, 60), RGB(70, 70, 160), AFX_IDW_DOCKBAR_TOP);
    if (pFloating != NULL)
        pFloating->FloatControlBar(CRect(420, 330, 620, 390), RAZP_DM_UNKNOWN);
    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();

    if (strScreenshot.empty())
    {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        return 0;
    }
    orvisk_test::PumpMessages(1500);
    const bool bWritten = orvisk_test::WriteScreenPng(strScreenshot);
    pFrame->DestroyWindow();
    return bWritten ? 0 : 2;
}
