// Test panes and container groups for the container tree tests: solid
// coloured docking panes with a minimum size, docked in groups of the
// docking host frame the way a pane docks to a side (a default slider that
// owns the tree, the pane first) and inserted beside one another.
#pragma once
#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPSlider.h"
#include "dock_test_host.h"

namespace tree_test {

using dock_test::CHostFrame;
using orvisk_test::PumpMessages;

class CTestPane : public CRAZPDockingControlBar
{
public:
    CTestPane(COLORREF clr, CSize sizeMin) : m_clr(clr) { m_sizeMin = sizeMin; }
    void GetMinSize(CSize& size) const override { size = m_sizeMin; }
    void PostNcDestroy() override { delete this; }
    COLORREF m_clr;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, m_clr);
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

// The group slider a pane is docked beside.
inline CRAZPSlider* DefaultSlider(CRAZPDockingControlBar* pPane)
{
    return DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(pPane->m_hDefaultSlider));
}

// Creates a pane of the frame with an ID, a size and a minimum size.
CTestPane* CreatePane(CHostFrame* pFrame, UINT nID, CSize size, CSize sizeMin, COLORREF clr);

// Docks a pane to a side of the frame as a new group: the group's default
// slider owns its tree and the pane is its first bar. Answers that slider.
CRAZPSlider* DockToSide(CHostFrame* pFrame, CTestPane* pPane, DWORD dwAlignment);

// Inserts a pane beside a pane of a group.
BOOL DockBeside(CTestPane* pPane, CTestPane* pTarget, DWORD dwAlignment);

inline CRect WindowRect(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

// Rectangle of a window in its parent's client coordinates.
inline CRect RectInParent(const CWnd* pWnd)
{
    CRect rect = WindowRect(pWnd);
    pWnd->GetParent()->ScreenToClient(rect);
    rect.NormalizeRect();
    return rect;
}

// Lays the frame out and lets the windows paint.
inline void Relayout(CHostFrame* pFrame)
{
    pFrame->RecalcLayout();
    PumpMessages(30);
}

}  // namespace tree_test
