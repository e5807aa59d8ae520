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

CRAZPSlider* DockToSide(CHostFrame*, CTestPane* pPane, DWORD dwAlignment)
{
    if (!pPane->DockPaneTo(dwAlignment, NULL, 1, NULL, -1, FALSE))
        return NULL;
    return pPane->GetDefaultSlider();
}

BOOL DockBeside(CTestPane* pPane, CTestPane* pTarget, DWORD dwAlignment)
{
    return pPane->DockNextTo(pTarget, dwAlignment);
}

}  // namespace tree_test
