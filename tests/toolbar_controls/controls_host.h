// Host of the control-button tests: a frame that records the commands of
// the tested buttons, a fixture with docked toolbars and a message pump that
// lets windows pre-translate as the application's loop does.
#pragma once
#include <utility>
#include <vector>
#include "input_helpers.h"
#include <gtest/gtest.h>
#include "RAZPToolbarCustomizeWnd.h"
#include "toolbar_host.h"
#include "framework_pump.h"

namespace controls_test {

const UINT kCmdCombo = 500;
const UINT kCmdEdit = 501;
const UINT kCmdUndo = 502;  // the frame's Ctrl+Z accelerator

// A host frame that records the commands of the tested buttons.
class CControlsFrame : public dock_test::CHostFrame
{
public:
    std::vector<std::pair<UINT, UINT>> m_commands;  // id, notification code
    HACCEL m_hAccel = NULL;
    HACCEL GetDefaultAccelerator() override { return m_hAccel; }
    int Count(UINT nID, UINT nCode) const
    {
        int n = 0;
        for (const auto& c : m_commands)
            n += c.first == nID && c.second == nCode;
        return n;
    }

    // The tested commands have handlers: their buttons stay enabled.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && nID >= kCmdCombo && nID <= kCmdUndo && pExtra != NULL) {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        return dock_test::CHostFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) >= kCmdCombo && LOWORD(wParam) <= kCmdUndo) {
            m_commands.push_back(std::make_pair((UINT)LOWORD(wParam), (UINT)HIWORD(wParam)));
            return TRUE;
        }
        return dock_test::CHostFrame::OnCommand(wParam, lParam);
    }
};

// Pumps with the windows' pre-translation, as the application's loop does.
inline void Pump(DWORD dwMs)
{
    orvisk_test::PumpPreTranslated(dwMs);
}

inline CString WindowText(CWnd* pWnd)
{
    CString str;
    pWnd->GetWindowText(str);
    return str;
}


class ControlsOnToolbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nLiveBars = toolbar_test::CTestToolBar::s_nLive;
        m_pFrame = new CControlsFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Control buttons host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                     CRect(100, 80, 740, 560)));
        m_pFrame->m_pView = new dock_test::CColorView(dock_test::kViewColor);
        m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->RecalcLayout();
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    }
    void TearDown() override
    {
        dock_test::CHostFrame* pHost = m_pFrame;
        dock_test::DestroyHost(pHost);
        if (m_hAccel != NULL)
            ::DestroyAcceleratorTable(m_hAccel);
        EXPECT_EQ(toolbar_test::CTestToolBar::s_nLive, m_nLiveBars);
        g_pToolbarCustomizeWnd = 0;
    }
    // A docked toolbar with a control button at index 1.
    toolbar_test::CTestToolBar* AddBar(UINT nID, CRAZPToolbarButton* pButton, UINT nDock = AFX_IDW_DOCKBAR_TOP,
                         DWORD dwAlign = CBRS_ALIGN_TOP)
    {
        toolbar_test::CTestToolBar* pBar = toolbar_test::CreateDockedToolBar(m_pFrame, nID, nDock, dwAlign);
        if (pBar == NULL)
            return NULL;
        pBar->InsertButton(*pButton, 1);
        pBar->AdjustLayout();
        m_pFrame->RecalcLayout();
        Pump(50);
        return pBar;
    }
    CControlsFrame* m_pFrame = NULL;
    int m_nLiveBars = 0;
    HACCEL m_hAccel = NULL;
};

}  // namespace controls_test
