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

class TabbedTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        g_pfnRAZPIsCtrlDown = m_pfnOldCtrl;
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            ReleaseLeft();
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
        PumpMessages(30);
    }
    void Host(const CRect& rect = CRect(100, 80, 740, 560))
    {
        m_pFrame = CreatePaneHost(rect);
        ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    }
    CTestPane* Docked(UINT nID, CSize size, DWORD dwAlignment, DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE,
                      COLORREF clr = RGB(90, 140, 200))
    {
        CTestPane* pPane = CreatePane(m_pFrame, nID, size, TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwMode,
                                      new CTestPane(clr));
        EXPECT_NE(pPane, (CTestPane*)NULL);
        if (pPane == NULL)
            return NULL;
        EXPECT_TRUE(pPane->DockPaneTo(dwAlignment, NULL, 1, NULL, -1, FALSE));
        PumpMessages(30);
        return pPane;
    }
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
    CPaneHost* m_pFrame = NULL;
    RAZPKeyStateProc m_pfnOldCtrl = g_pfnRAZPIsCtrlDown;
};

}  // namespace tabbed_test
