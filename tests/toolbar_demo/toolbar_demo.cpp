// The toolbar demo program (not shipped): a frame with a standard toolbar
// loaded from a toolbar resource, a second bar in the same row, a vertical bar
// docked at the left, a floating bar and a bar with text labels. With
// --screenshot FILE it writes the screen to a PNG after the layout settled
// and exits.
#include <afxwin.h>
#include <afxres.h>
#include <cstring>
#include <string>
#include "RAZPDockBar.h"
#include "RAZPDockManager.h"
#include "RAZPFrameWnd.h"
#include "RAZPToolBar.h"
#include "screenshot.h"
#include "toolbar_test_ids.h"
#include "window_helpers.h"

namespace {

class CDemoFrame : public CRAZPFrameWnd
{
protected:
    // Empty but needed: the framework greys toolbar buttons whose command has no handler.
    void OnDemoCommand(UINT) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CRAZPFrameWnd)
    ON_COMMAND_RANGE(ID_TEST_CMD_A, ID_TEST_CMD_D, OnDemoCommand)
END_MESSAGE_MAP()

class CDemoToolBar : public CRAZPToolBar
{
public:
    // The bar deletes itself with its window, so it must be made with new, and nobody may delete
    // it or use the pointer afterwards.
    void PostNcDestroy() override { delete this; }
};

// Returns NULL when the bar or its resource cannot be loaded. The alignment and the dock bar id
// have to name the same side; without a rectangle the dock bar chooses the place.
CDemoToolBar* AddToolBar(CRAZPFrameWnd* pFrame, UINT nID, LPCTSTR pszName, DWORD dwAlign, UINT nDockBarID,
                         const UINT* pIDs = NULL, int nIDs = 0, LPCRECT lpRect = NULL)
{
    CDemoToolBar* pBar = new CDemoToolBar;
    if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | dwAlign, nID) ||
        !pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED))
        return NULL;
    // Replaces the buttons of the resource with a chosen list, in which 0 stands for a separator.
    if (pIDs != NULL)
        pBar->SetButtons(pIDs, nIDs, FALSE);
    pBar->SetWindowText(pszName);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, nDockBarID, lpRect);
    pBar->RecalcLayout();  // created outside a dock bar, it was stretched
    return pBar;
}

}  // namespace

// Returns 0 on success, 1 when the frame cannot be created and 2 when the screenshot cannot be
// written.
int main(int argc, char** argv)
{
    std::string strScreenshot;
    // Stops one short of the end because the option needs a file name after it: as the last
    // argument it is ignored. Given twice, the last file counts.
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            strScreenshot = argv[i + 1];

    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->Create(NULL, _T("Orvisk toolbar demo"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 30, 760, 520)))
        return 1;
    CWnd* pView = new CWnd;
    // The size given here does not matter: the pane id makes the frame's layout stretch the view
    // over the space the bars leave.
    pView->Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), ::CreateSolidBrush(RGB(250, 250, 215))),
                  _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);

    CDemoToolBar* pStandard = AddToolBar(pFrame, AFX_IDW_TOOLBAR, _T("Standard"), CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    const UINT second[] = {ID_TEST_CMD_C, 0, ID_TEST_CMD_D};
    CRect rectSecond(0, 0, 0, 0);
    if (pStandard != NULL) {
        // The layout has to run first, or the rectangle read next would not be the docked one. A
        // bar from 40 to 240 puts the second one at 260, in the same row.
        pFrame->RecalcLayout();
        pStandard->GetWindowRect(rectSecond);
        rectSecond.OffsetRect(rectSecond.Width() + 20, 0);
    }
    AddToolBar(pFrame, 0xE801, _T("Second"), CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, second, 3, &rectSecond);
    AddToolBar(pFrame, 0xE802, _T("Vertical"), CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT);
    CDemoToolBar* pLabels = AddToolBar(pFrame, 0xE803, _T("Labels"), CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM);
    if (pLabels != NULL)
        pLabels->EnableTextLabels(TRUE);
    CDemoToolBar* pFloating = AddToolBar(pFrame, 0xE804, _T("Floating"), CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    // AddToolBar has docked the bar at the top; only now does it leave the row.
    if (pFloating != NULL)
        pFloating->FloatControlBar(CRect(420, 300, 560, 350), RAZP_DM_UNKNOWN);
    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();

    if (strScreenshot.empty()) {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        return 0;
    }
    orvisk_test::PumpMessages(1500);
    // The result is kept so that the frame is destroyed also when writing failed.
    const bool bWritten = orvisk_test::WriteScreenPng(strScreenshot);
    pFrame->DestroyWindow();
    return bWritten ? 0 : 2;
}
