// Fixture of the tabbed-bar tests: the pane host frame with panes docked in
// its container tree, and helpers that find a pane's tabbed bar.
#pragma once
#include "pane_test_host.h"

#include "RAZPBaseTabWnd.h"
#include "RAZPDockingState.h"
#include "RAZPSlider.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPTabWnd.h"

namespace tabbed_test {

using namespace pane_test;

// The tabbed bar a pane is a tab of, or NULL.
inline CRAZPBaseTabbedBar* TabbedBarOf(CWnd* pPane)
{
    CWnd* pTabWnd = pPane != NULL && pPane->GetSafeHwnd() != NULL ? pPane->GetParent() : NULL;
    return DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
}

// The label of a tab.
inline CString TabLabel(CRAZPBaseTabbedBar* pBar, int iTab)
{
    CString str;
    pBar->GetTabWnd()->GetTabLabel(iTab, str);
    return str;
}

inline CString WindowText(CWnd* pWnd)
{
    CString str;
    pWnd->GetWindowText(str);
    return str;
}

// A tab's rectangle on the screen.
inline CRect TabOnScreen(CRAZPBaseTabbedBar* pBar, int iTab)
{
    CRect rect;
    pBar->GetTabWnd()->GetTabRect(iTab, rect);
    pBar->GetTabWnd()->ClientToScreen(rect);
    return rect;
}

class TabbedTest : public PaneHostTest
{
protected:
    // A pane docked beside the target and then made its tab.
    CTestPane* Tab(CTestPane* pTarget, UINT nID, DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE)
    {
        CTestPane* pPane = CreatePane(m_pFrame, nID, CSize(150, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwMode);
        EXPECT_NE(pPane, (CTestPane*)NULL);
        if (pPane == NULL)
            return NULL;
        EXPECT_NE(pPane->AttachToTabbedBar(pTarget, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
        PumpMessages(30);
        return pPane;
    }
    // Pane nFirstID docked on the left with pane nFirstID + 1 as its second
    // tab: their tabbed bar, or NULL.
    CRAZPBaseTabbedBar* TwoTabs(UINT nFirstID, CSize size, CTestPane*& pFirst, CTestPane*& pSecond)
    {
        pFirst = Docked(nFirstID, size, CBRS_ALIGN_LEFT);
        pSecond = pFirst != NULL ? Tab(pFirst, nFirstID + 1) : NULL;
        CRAZPBaseTabbedBar* pTabbed = pSecond != NULL ? TabbedBarOf(pFirst) : NULL;
        EXPECT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        return pTabbed;
    }
    // Panes nFirstID and nFirstID + 1 a tabbed bar on the left, pane
    // nFirstID + 2 docked on the right, all dragged with an outline.
    CRAZPBaseTabbedBar* TwoTabsAndAPane(UINT nFirstID, CTestPane*& pFirst, CTestPane*& pPane)
    {
        pFirst = Docked(nFirstID, CSize(220, 300), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
        if (pFirst == NULL)
            return NULL;
        Tab(pFirst, nFirstID + 1, RAZP_DOCK_MODE_STANDARD);
        pPane = Docked(nFirstID + 2, CSize(160, 300), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_STANDARD);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
        EXPECT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        return pPane != NULL ? pTabbed : NULL;
    }
};

}  // namespace tabbed_test
