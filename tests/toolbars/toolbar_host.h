// Host frame of the toolbar tests: the docking host that records the commands,
// prompts and toolbar messages it receives, with update handlers for some
// commands and an accelerator table; and a toolbar that deletes itself.
#pragma once
#include <afxpriv.h>
#include <functional>
#include <vector>
#include "RAZPToolBar.h"
#include "dock_test_host.h"
#include "toolbar_test_ids.h"

namespace toolbar_test {

class CRecordingFrame : public dock_test::CHostFrame
{
public:
    std::vector<UINT> m_commands;
    std::vector<UINT> m_prompts;
    std::vector<UINT> m_resets;
    BOOL m_bEnableB = TRUE;
    int m_nCheckC = 0;
    CString m_strTextD;
    HACCEL m_hAccelTest = NULL;
    // Runs in the update handler of B before it answers.
    std::function<void()> m_fnInUpdateB;

    HACCEL GetDefaultAccelerator() override { return m_hAccelTest; }

protected:
    void OnCommandRange(UINT nID) { m_commands.push_back(nID); }
    void OnUpdateB(CCmdUI* pCmdUI)
    {
        if (m_fnInUpdateB)
            m_fnInUpdateB();
        pCmdUI->Enable(m_bEnableB);
    }
    void OnUpdateC(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nCheckC); }
    void OnUpdateD(CCmdUI* pCmdUI)
    {
        if (!m_strTextD.IsEmpty())
            pCmdUI->SetText(m_strTextD);
    }
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam)
    {
        m_prompts.push_back((UINT)wParam);
        return CFrameWnd::OnSetMessageString(wParam, lParam);
    }
    LRESULT OnResetToolbar(WPARAM wParam, LPARAM)
    {
        m_resets.push_back((UINT)wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A toolbar the tests create with new; it deletes itself with its window.
class CTestToolBar : public CRAZPToolBar
{
public:
    static int s_nLive;
    CTestToolBar() { s_nLive++; }
    ~CTestToolBar() override { s_nLive--; }
    void PostNcDestroy() override { delete this; }
};

// Creates the recording frame docked on four sides.
inline CRecordingFrame* CreateRecordingHost(const CRect& rect = CRect(100, 80, 740, 560))
{
    CRecordingFrame* pFrame = new CRecordingFrame;
    if (!pFrame->Create(NULL, _T("Toolbar host"), WS_POPUP | WS_BORDER | WS_VISIBLE, rect))
        return NULL;
    pFrame->m_pView = new dock_test::CColorView(dock_test::kViewColor);
    pFrame->m_pView->CreateView(pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->m_hAccelTest = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_ACCEL));
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    return pFrame;
}

// A toolbar of the frame (of class TBar, a CTestToolBar) loaded from the
// test toolbar resource and docked.
template <class TBar = CTestToolBar>
inline TBar* CreateDockedToolBar(CRAZPFrameWnd* pFrame, UINT nID, UINT nDockBarID = AFX_IDW_DOCKBAR_TOP,
                                 DWORD dwAlign = CBRS_ALIGN_TOP)
{
    TBar* pBar = new TBar;
    if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | dwAlign, nID)) {
        delete pBar;
        return NULL;
    }
    if (!pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED)) {
        pBar->DestroyWindow();
        return NULL;
    }
    pBar->SetWindowText(_T("Test toolbar"));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, nDockBarID);
    pFrame->RecalcLayout();
    return pBar;
}

using orvisk_test::VisibleToolTipOfThread;

// Hovers button iButton of the bar with the real mouse until a tooltip
// window shows; NULL when none shows within the limit. The pump lets the bar
// pre-translate its messages, as the framework's loop does: only so does the
// bar relay the mouse to its tooltip, which otherwise never shows (a wait for
// it without a limit would never end).
inline HWND HoverUntilToolTipShows(CRAZPToolBar* pBar, int iButton, DWORD dwLimitMs = 5000)
{
    auto pumpOnce = [pBar] {
        orvisk_test::DispatchPending([pBar](MSG* pMsg) {
            return pMsg->hwnd == pBar->GetSafeHwnd() && pBar->PreTranslateMessage(pMsg);
        });
    };
    CPoint pt = pBar->GetButton(iButton)->m_rect.CenterPoint();
    pBar->ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::PumpFor(60, pumpOnce);
    orvisk_test::MoveCursorTo(pt + CPoint(1, 1));
    HWND hwndTip = NULL;
    orvisk_test::PumpUntil([&] { return (hwndTip = VisibleToolTipOfThread()) != NULL; }, dwLimitMs, pumpOnce);
    return hwndTip;
}

}  // namespace toolbar_test
