// Test panes and container groups (see pane_tree_host.h).
#include "pane_tree_host.h"

namespace tree_test {

BEGIN_MESSAGE_MAP(CTestPane, CRAZPDockingControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTestPane* CreatePane(CHostFrame* pFrame, UINT nID, CSize size, CSize sizeMin, COLORREF clr)
{
    CTestPane* pPane = new CTestPane(clr, sizeMin);
    CString strTitle;
    strTitle.Format(_T("Pane %u"), nID);
    if (!pPane->Create(strTitle, pFrame, CRect(0, 0, size.cx, size.cy), TRUE, nID,
                       WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, RAZP_DOCK_FLAGS_DEFAULT))
    {
        delete pPane;
        return NULL;
    }
    pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
    return pPane;
}

CRAZPSlider* DockToSide(CHostFrame* pFrame, CTestPane* pPane, DWORD dwAlignment)
{
    CRAZPSlider* pSlider = new CRAZPSlider(TRUE, pFrame);
    const DWORD dwStyle = WS_VISIBLE | ((dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? 2 : 1);
    if (!pSlider->CreateEx(0, dwStyle, CRect(0, 0, 4, 4), pFrame, (UINT)-1))
    {
        delete pSlider;
        return NULL;
    }
    pSlider->SetCurrentAlignment(dwAlignment);
    pPane->SetDefaultSlider(pSlider->GetSafeHwnd());
    pSlider->AddControlBar(pPane);
    CRAZPDockManager* pDockManager = pFrame->GetDockManager();
    pDockManager->AddControlBar(pPane);
    pDockManager->AddControlBar(pSlider);
    pPane->SetCurrentAlignment(dwAlignment);
    return pSlider;
}

BOOL DockBeside(CTestPane* pPane, CTestPane* pTarget, DWORD dwAlignment)
{
    CRAZPSlider* pSlider = DefaultSlider(pTarget);
    if (pSlider == NULL || !pSlider->InsertControlBar(pPane, pTarget, dwAlignment))
        return FALSE;
    CFrameWnd* pFrame = pTarget->GetDockSite();
    CRAZPFrameWnd* pHost = DYNAMIC_DOWNCAST(CRAZPFrameWnd, pFrame);
    if (pHost != NULL)
        pHost->GetDockManager()->InsertControlBar(pPane, pTarget, TRUE);
    pPane->SetDefaultSlider(pSlider->GetSafeHwnd());
    pPane->SetCurrentAlignment(pTarget->GetCurrentAlignment());
    return TRUE;
}

}  // namespace tree_test
