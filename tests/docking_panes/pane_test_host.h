// Fixtures of the docking pane tests: the docking test host frame, which here
// also answers (and records) the pane close message, and test panes that
// paint a solid colour and report a minimum size.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RAZPCaptionButton.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPSlider.h"
#include "dock_test_host.h"

namespace pane_test {

using namespace dock_test;

// The Ctrl key as the docking code reads it, set by the tests (the test
// display cannot hold a key while the mouse drags).
inline BOOL g_bCtrlDown = FALSE;
inline BOOL FakeCtrl()
{
    return g_bCtrlDown;
}

// A pane painting its client area in one colour.
class CTestPane : public CRAZPDockingControlBar
{
public:
    explicit CTestPane(COLORREF clr = RGB(90, 140, 200), CSize sizeMin = CSize(40, 40)) : m_clr(clr)
    {
        m_sizeMin = sizeMin;
    }
    void PostNcDestroy() override
    {
        if (m_bAutoDelete)
            delete this;
    }
    BOOL TakesFocusOnFloat() const override { return FALSE; }
    COLORREF m_clr;
    bool m_bAutoDelete = true;

protected:
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, m_clr);
        return TRUE;
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, m_clr);
    }
    DECLARE_MESSAGE_MAP()
};

// The host frame, recording RAZM_ON_PRESS_CLOSE_BUTTON and answering it.
class CPaneHost : public CHostFrame
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_onMessage)
            m_onMessage(message, wParam, lParam);
        if (message == RAZM_ON_PRESS_CLOSE_BUTTON)
        {
            m_closeRequests.push_back(lParam);
            // A handler that closes the pane itself.
            CWnd* pPane = (CWnd*)lParam;
            if (m_bDestroyOnCloseRequest && pPane != NULL && ::IsWindow(pPane->GetSafeHwnd()))
                pPane->DestroyWindow();
            return m_lCloseAnswer;
        }
        if (message == RAZTOOLBAR_POPUPMENU)
        {
            m_nPopupMenus++;
            m_hwndPopupMenuBar = (HWND)wParam;
            m_ptPopupMenu = CPoint((short)LOWORD(lParam), (short)HIWORD(lParam));
        }
        return CHostFrame::WindowProc(message, wParam, lParam);
    }
    // The frame's close hook, asked before the close message; it may close
    // the pane itself.
    BOOL OnCloseDockingBar(CRAZPBaseControlBar* pBar) override
    {
        if (m_bDestroyInCloseHook && pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            pBar->DestroyWindow();
        return m_bCloseHookAnswer;
    }
    BOOL OnCloseMiniFrame(CRAZPMiniFrameWnd* pMiniFrame) override
    {
        m_nMiniFrameHookCalls++;
        const bool bDestroy =
            m_bDestroyInMiniFrameHook ||
            (m_nDestroyAtMiniFrameHookCall > 0 && m_nMiniFrameHookCalls == m_nDestroyAtMiniFrameHookCall);
        if (bDestroy && pMiniFrame != NULL && ::IsWindow(pMiniFrame->GetSafeHwnd()))
            pMiniFrame->DestroyWindow();
        return TRUE;
    }
    // Sees every message of the frame first (a test's handler of a notice).
    std::function<void(UINT, WPARAM, LPARAM)> m_onMessage;
    bool m_bDestroyInMiniFrameHook = false;
    // The mini-frame close hook's calls; the one that closes the frame (0: none).
    int m_nMiniFrameHookCalls = 0;
    int m_nDestroyAtMiniFrameHookCall = 0;
    std::vector<LPARAM> m_closeRequests;
    LRESULT m_lCloseAnswer = 0;
    bool m_bDestroyOnCloseRequest = false;
    bool m_bDestroyInCloseHook = false;
    BOOL m_bCloseHookAnswer = TRUE;
    // The bars' context-menu requests (RAZTOOLBAR_POPUPMENU): their count,
    // the last one's bar and screen point.
    int m_nPopupMenus = 0;
    HWND m_hwndPopupMenuBar = NULL;
    CPoint m_ptPopupMenu;
};

inline CPaneHost* CreatePaneHost(const CRect& rect = CRect(100, 80, 740, 560), BOOL bRTL = FALSE)
{
    CPaneHost* pFrame = new CPaneHost;
    if (!pFrame->Create(NULL, _T("Pane host"), WS_POPUP | WS_BORDER | WS_VISIBLE, rect, NULL, NULL,
                        bRTL ? WS_EX_LAYOUTRTL : 0))
        return NULL;
    pFrame->m_pView = new CColorView(kViewColor);
    pFrame->m_pView->CreateView(pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    return pFrame;
}

// Creates a pane as a child of the frame (not yet docked).
inline CTestPane* CreatePane(CWnd* pFrame, UINT nID, CSize size, BOOL bCaption = TRUE,
                             DWORD dwFlags = RAZP_DOCK_FLAGS_DEFAULT,
                             DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE, CTestPane* pPane = NULL,
                             DWORD dwAlign = CBRS_ALIGN_LEFT)
{
    if (pPane == NULL)
        pPane = new CTestPane;
    pPane->m_dwDockingMode = dwMode;
    CString strTitle;
    strTitle.Format(_T("Pane %u"), nID);
    if (!pPane->CreateWithSize(strTitle, pFrame, size, bCaption, nID,
                               WS_CHILD | WS_VISIBLE | dwAlign, RAZP_CBRS_REGULAR_TABS, dwFlags))
    {
        delete pPane;
        return NULL;
    }
    pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
    // Above the view, which fills the client area while the pane is not docked.
    pPane->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return pPane;
}

// A double click whose hand slips by a pixel between its clicks (still one
// double click): the move between them lets the window under the cursor
// track it again before the second press. One SendInput call, one time
// stamp. Does not pump.
inline void SlippedDoubleClick()
{
    const DWORD flags[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN,
                           MOUSEEVENTF_LEFTUP};
    INPUT in[5] = {};
    const DWORD dwTime = ::GetTickCount();
    for (int i = 0; i < 5; i++)
    {
        in[i].type = INPUT_MOUSE;
        in[i].mi.dwFlags = flags[i];
        in[i].mi.time = dwTime;
        in[i].mi.dwExtraInfo = orvisk_test::NextInputMark();
    }
    in[2].mi.dx = 1;
    orvisk_test::SendInputs(5, in);
}

// A caption button's rectangle on the screen.
inline CRect ButtonOnScreen(CRAZPDockingControlBar* pPane, UINT nHit)
{
    CRAZPCaptionButton* pBtn = pPane->FindCaptionButton(nHit);
    if (pBtn == NULL)
        return CRect(0, 0, 0, 0);
    CRect rect = pBtn->GetRect();
    rect.OffsetRect(WindowRect(pPane).TopLeft());
    return rect;
}

// A point on the pane's caption, dx pixels from its left end.
inline CPoint PaneCaptionPoint(CRAZPDockingControlBar* pPane, int dx = 12)
{
    const CRect rectWnd = WindowRect(pPane);
    return CPoint(rectWnd.left + dx, rectWnd.top + 1 + pPane->GetCaptionHeight() / 2);
}

// A test fixture with a host frame made by Host() and panes docked in it;
// the frame goes, and the Ctrl key reader is restored, after each test.
class PaneHostTest : public ::testing::Test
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
    void Host(const CRect& rect = CRect(100, 80, 740, 560), BOOL bRTL = FALSE)
    {
        m_pFrame = CreatePaneHost(rect, bRTL);
        ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    }
    // A pane created and docked to a side of the frame.
    CTestPane* Docked(UINT nID, CSize size, DWORD dwAlignment, DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE,
                      COLORREF clr = RGB(90, 140, 200))
    {
        CTestPane* pPane =
            CreatePane(m_pFrame, nID, size, TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwMode, new CTestPane(clr));
        EXPECT_NE(pPane, (CTestPane*)NULL);
        if (pPane == NULL)
            return NULL;
        EXPECT_TRUE(pPane->DockPaneTo(dwAlignment, NULL, 1, NULL, -1, FALSE));
        PumpMessages(30);
        return pPane;
    }
    CRect ViewRect() const { return WindowRect(m_pFrame->m_pView); }
    CPaneHost* m_pFrame = NULL;
    RAZPKeyStateProc m_pfnOldCtrl = g_pfnRAZPIsCtrlDown;
};

// Reads a default slider's record (its container tree) for an owner window;
// the cause of the archive error, or -1 when it loaded. A failed load leaves
// no slider behind.
inline int LoadSliderRecord(CWnd* pOwner, const BYTE* pData, UINT nSize, CRAZPSlider** ppSlider)
{
    *ppSlider = NULL;
    CMemFile file(const_cast<BYTE*>(pData), nSize);
    CArchive ar(&file, CArchive::load);
    CRAZPSlider* pSlider = new CRAZPSlider(TRUE, pOwner);
    try
    {
        pSlider->Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        const int nCause = e->m_cause;
        e->Delete();
        if (::IsWindow(pSlider->GetSafeHwnd()))
            pSlider->DestroyWindow();
        else
            delete pSlider;
        return nCause;
    }
    *ppSlider = pSlider;
    return -1;
}

// The dock manager's layout record, stored to memory.
inline std::vector<BYTE> Record(CRAZPDockManager* pManager)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pManager->Serialize(ar);
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Loads a layout record through Serialize; FALSE when it throws.
inline BOOL LoadRecord(CRAZPDockManager* pManager, std::vector<BYTE> bytes)
{
    if (bytes.empty())
        bytes.push_back(0);
    try
    {
        CMemFile file(bytes.data(), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load);
        pManager->Serialize(ar);
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

}  // namespace pane_test
