// Test panes and container groups (see pane_tree_host.h).
#include "pane_tree_host.h"

namespace tree_test {

// The pane's settings are the same for each pane made here; only ID, size, minimum size and colour
// vary.
CTestPane* CreatePane(CHostFrame* pFrame, UINT nID, CSize size, CSize sizeMin, COLORREF clr)
{
    return pane_test::CreatePane(pFrame, nID, size, TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                                 new CTestPane(clr, sizeMin));
}

CRAZPSlider* DockToSide(CHostFrame*, CTestPane* pPane, DWORD dwAlignment)
{
    // A docking that fails answers NULL, so callers assert on the result before they reach through
    // the slider to its tree.
    if (!pPane->DockPaneTo(dwAlignment, NULL, 1, NULL, -1, FALSE))
        return NULL;
    return pPane->GetDefaultSlider();
}

BOOL DockBeside(CTestPane* pPane, CTestPane* pTarget, DWORD dwAlignment)
{
    return pPane->DockNextTo(pTarget, dwAlignment);
}

}  // namespace tree_test
