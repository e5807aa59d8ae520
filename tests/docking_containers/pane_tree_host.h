// Container groups for the container tree tests: the pane tests' solid
// coloured panes with a minimum size, docked to a side of the docking host
// frame (a default slider that owns the tree, the pane first) and beside
// one another.
#pragma once
#include <gtest/gtest.h>

#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPSlider.h"
#include "dock_test_host.h"
#include "pane_test_host.h"

namespace tree_test {

using dock_test::CHostFrame;
using orvisk_test::PumpMessages;
using pane_test::CTestPane;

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

// A test with a docking host frame of its own.
class CHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = dock_test::CreateHost(CRect(100, 80, 740, 560));
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
    }
    void TearDown() override { dock_test::DestroyHost(m_pFrame); }

    // A pane of the frame, coloured by its ID.
    CTestPane* Pane(UINT nID, CSize size = CSize(200, 300), CSize sizeMin = CSize(20, 20))
    {
        CTestPane* pPane = CreatePane(m_pFrame, nID, size, sizeMin, RGB(40 * (nID % 6), 120, 200));
        EXPECT_NE(pPane, (CTestPane*)NULL);
        return pPane;
    }

    CHostFrame* m_pFrame = NULL;
};

}  // namespace tree_test
