// Fixtures of the docking pane tests: the docking test host frame, which here
// also answers (and records) the pane close message, and test panes that
// paint a solid colour and report a minimum size.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RAZPBarContainerManager.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPCaptionButton.h"
#include "RAZPDockManager.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalUtils.h"
#include "RAZPGlobalData.h"
#include "RAZPSlider.h"
#include "dock_test_host.h"
#include "poisoned_delete.h"

namespace pane_test {

using namespace dock_test;

// The Ctrl key as the docking code reads it once g_pRAZPCtrlDownState points
// here, set by the tests (the test display cannot hold a key while the mouse
// drags).
inline BOOL g_bCtrlDown = FALSE;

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

// A pane host made inaccessible when deleted: a read of it, or of its dock
// manager, faults at once.
class CGuardedPaneHost : public orvisk_test::GuardedOnDelete<CPaneHost>
{
};

// FRAME: the host frame class (CPaneHost or a class derived from it).
template <class FRAME = CPaneHost>
inline FRAME* CreatePaneHost(const CRect& rect = CRect(100, 80, 740, 560), BOOL bRTL = FALSE)
{
    FRAME* pFrame = new FRAME;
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
        g_pRAZPCtrlDownState = m_pOldCtrl;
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
    const BOOL* m_pOldCtrl = g_pRAZPCtrlDownState;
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

// What is wrong with the panes' places after a layout was applied; empty
// when each pane is in one place the manager knows (docked in a listed
// tree, a tab of a placed tabbed bar, floating in a listed frame,
// auto-hidden, or hidden as a registered bar) and each shown docked pane
// (or docked tabbed bar, by its shown tab) lies inside the frame's client
// area, at least 40 pixels each way (the test panes' minimum) and on no
// other.
inline std::string PlaceFaults(CFrameWnd* pFrame, const std::vector<CRAZPDockingControlBar*>& panes)
{
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pFrame);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    pFrame->ClientToScreen(rectClient);
    std::string strFault;
    std::vector<std::pair<int, CRect>> shown;
    auto listed = [](const CObList& lst, CObject* pObj) { return pObj != NULL && lst.Find(pObj) != NULL; };
    for (CRAZPDockingControlBar* pPane : panes)
    {
        const int nID = pPane->GetDlgCtrlID();
        const std::string strPane = "pane " + std::to_string(nID) + ": ";
        CWnd* pTabWnd = pPane->GetParent();
        CRAZPBaseTabbedBar* pTabbed =
            DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
        CRAZPMiniFrameWnd* pMini = pPane->GetParentMiniFrame(TRUE);
        CRAZPSlider* pSlider = pPane->GetDefaultSlider();
        int nPlaces = 0;
        if (pManager->m_lstMDITabbedBars.Find(pPane->GetSafeHwnd()) != NULL)
        {
            nPlaces++;
            if (pPane->IsWindowVisible())
                strFault += strPane + "a hidden registered bar is shown; ";
        }
        if (pPane->IsAutoHideMode())
        {
            nPlaces++;
            if (!listed(pManager->GetAutoHideBars(), pSlider))
                strFault += strPane + "auto-hidden by a slider the manager does not list; ";
        }
        else if (pTabbed != NULL)
        {
            nPlaces++;
            if (pTabbed->GetTabWnd() == NULL || pTabbed->GetTabWnd()->GetTabFromHwnd(pPane->GetSafeHwnd()) < 0)
                strFault += strPane + "a child of a tabbed bar that has no tab of it; ";
            CRAZPMiniFrameWnd* pTabbedMini = pTabbed->GetParentMiniFrame(TRUE);
            const bool bPlaced = pTabbed->IsAutoHideMode() ||
                                 (pTabbedMini != NULL ? listed(pManager->GetMiniFrames(), pTabbedMini)
                                                      : listed(pManager->GetBars(), pTabbed));
            if (!bPlaced)
                strFault += strPane + "a tab of a tabbed bar that is nowhere; ";
            // The tab shown in a docked tabbed bar is seen where the bar is.
            else if (pTabbedMini == NULL && !pTabbed->IsAutoHideMode() && pPane->IsWindowVisible())
                shown.push_back(std::make_pair(nID, WindowRect(pTabbed)));
        }
        else if (pMini != NULL)
        {
            nPlaces++;
            if (!listed(pManager->GetMiniFrames(), pMini))
                strFault += strPane + "floating in a frame the manager does not list; ";
        }
        else if (pSlider != NULL && pPane->GetParent() == pFrame)
        {
            nPlaces++;
            if (!listed(pManager->GetBars(), pPane) || !listed(pManager->GetBars(), pSlider) ||
                pSlider->GetContainerManager() == NULL || pSlider->GetContainerManager()->GetBars().Find(pPane) == NULL)
                strFault += strPane + "docked in a tree the manager does not list; ";
            else if (pPane->IsWindowVisible())
                shown.push_back(std::make_pair(nID, WindowRect(pPane)));
        }
        if (nPlaces != 1)
            strFault += strPane + "in " + std::to_string(nPlaces) + " places; ";
    }
    for (size_t i = 0; i < shown.size(); i++)
    {
        const CRect& rect = shown[i].second;
        const std::string strPane = "pane " + std::to_string(shown[i].first) + ": ";
        CRect rectIn;
        if (!rectIn.IntersectRect(rect, rectClient) || rectIn != rect)
            strFault += strPane + "shown outside the frame's client area; ";
        if (rect.Width() < 40 || rect.Height() < 40)
            strFault += strPane + "shown below its minimum size; ";
        for (size_t j = 0; j < i; j++)
        {
            CRect rectBoth;
            if (rectBoth.IntersectRect(rect, shown[j].second))
                strFault += strPane + "shown on pane " + std::to_string(shown[j].first) + "; ";
        }
    }
    return strFault;
}

}  // namespace pane_test
