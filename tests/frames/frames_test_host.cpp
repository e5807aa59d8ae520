// Test hosts of the frame tests.
#include "frames_test_host.h"
#include "RAZPBaseControlBar.h"
#include "gdi_probe.h"
#include <gtest/gtest.h>

namespace frames_test {

// Builds the windows the frame tests work on, and measures and tears them down. CreateSdiFrame
// sets the bars flag, makes a frame and passes it to LoadTestFrame, whose LoadFrame call runs
// OnCreate, where the bars are made and docked. DestroyFrame ends such a frame, and LiveObjects
// counts taken before and after show whether anything was left behind. The application object is a
// function static, so it is constructed on the first App() call.
CFramesTestApp& App()
{
    static CFramesTestApp s_app;
    return s_app;
}

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CSdiTestFrame, CRAZPFrameWnd)
IMPLEMENT_DYNCREATE(CCaptionVisualManager, CRAZPVisualManager)

CRuntimeClass* CTestView::s_pPreviewClass = RUNTIME_CLASS(CRAZPPrintPreviewView);
// Static because OnCreate reads it while the window is still being made. It keeps its value, so a
// frame not made by CreateSdiFrame takes the last setting.
BOOL CSdiTestFrame::s_bWithBars = TRUE;

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CSdiTestFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_TEST_ACCEL, ID_TEST_CMD_C, OnTestCommand)
END_MESSAGE_MAP()

int CSdiTestFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class goes first; a -1 from here or from a bar below makes the window creation, and
    // so LoadFrame, fail.
    if (CRAZPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!s_bWithBars)
        return 0;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F))
        return -1;
    // The bar hands itself to the frame when it does not do so on creation.
    if (m_Impl.GetMenuBar() == NULL)
        m_Impl.SetMenuBar(&m_wndMenuBar);
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_TEST_TOOLBAR))
        return -1;
    if (!m_wndToolBar2.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE810) ||
        !m_wndToolBar2.LoadToolBar(IDR_TEST_TOOLBAR))
        return -1;
    if (!m_wndPane.CreateWithSize(_T("Pane"), this, CSize(120, 200), TRUE, 0xE820,
                                  WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        return -1;
    // Both the frame (EnableDocking above) and each bar have their sides enabled before the first
    // DockControlBar.
    m_wndMenuBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndToolBar2.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndPane.SetEnabledAlignment(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndToolBar2);
    DockControlBar(&m_wndPane);
    return 0;
}

BOOL LoadTestFrame(CFrameWnd* pFrame)
{
    // MFC finds its resources through the application object, so it must exist before LoadFrame.
    App();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    CTestDoc* pDoc = new CTestDoc;
    context.m_pCurrentDoc = pDoc;
    if (!pFrame->LoadFrame(IDR_SDI_FRAME, WS_OVERLAPPEDWINDOW, NULL, &context))
    {
        delete pDoc;
        return FALSE;
    }
    // Otherwise MFC greys menu items that have no command handler.
    pFrame->m_bAutoMenuEnable = FALSE;
    // The view made from the create context has this child id; making it active routes commands to
    // it and its document.
    CView* pView = (CView*)pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pView != NULL)
        pFrame->SetActiveView(pView);
    return TRUE;
}

CSdiTestFrame* CreateSdiFrame(BOOL bWithBars, CRect rect, BOOL bShow)
{
    // Must precede LoadTestFrame, since OnCreate reads the flag during LoadFrame.
    CSdiTestFrame::s_bWithBars = bWithBars;
    CSdiTestFrame* pFrame = new CSdiTestFrame;
    if (!LoadTestFrame(pFrame))
        return NULL;
    pFrame->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
    if (!bShow)
    {
        pFrame->RecalcLayout();
        return pFrame;
    }
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    return pFrame;
}

// Popups are closed first, one per pass, while their owner still lives. An MFC frame deletes
// itself with its window, so pFrame must not be used afterwards. With NULL only the popups are
// closed.
void DestroyFrame(CFrameWnd* pFrame)
{
    while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    PumpMessages(10);
    // The document goes with its last view.
    if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    PumpMessages(10);
    // Keeps a stale pointer from reaching the next test.
    g_pActivePopupMenu = NULL;
}

LiveObjects LiveObjects::Now()
{
    // Filled by position, so the order must match the fields of LiveObjects.
    return {(int)g_allFrames.GetCount(), CRAZPBaseControlBar::GetLiveBarCount(), OrvGetLiveWindowObjectCount(),
            orvisk_test::CountThreadWindows(), orvisk_test::CountProcessGdiObjects()};
}

void ExpectNothingLeftSince(const LiveObjects& before)
{
    const LiveObjects now = LiveObjects::Now();
    EXPECT_EQ(now.nFrames, before.nFrames);
    EXPECT_EQ(now.nBars, before.nBars);
    EXPECT_EQ(now.nWindowObjects, before.nWindowObjects);
    EXPECT_EQ(now.nThreadWindows, before.nThreadWindows);
    // With 40 before, 42 passes and 43 fails; fewer also passes, unlike the exact counts above.
    EXPECT_LE(now.nGdi, before.nGdi + 2);
}

// Returns the bar even when creating or loading it failed, so a result that is not NULL proves no
// success.
CRAZPToolBar* DockZapBar(CFrameWnd* pFrame, UINT uiBarID)
{
    CRAZPToolBar* pBar = new CRAZPToolBar;
    if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, uiBarID) ||
        !pBar->LoadToolBar(IDR_TEST_TOOLBAR))
        return pBar;
    CRAZPToolbarButton* pZap = new CRAZPToolbarButton(ID_TEST_CMD_B, -1, _T("&Zap"));
    pZap->m_bShowText = TRUE;
    pBar->InsertButton(*pZap);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    // For a frame of another class the cast gives NULL and the bar stays an undocked child.
    if (CRAZPFrameWnd* pToolkitFrame = DYNAMIC_DOWNCAST(CRAZPFrameWnd, pFrame))
    {
        pToolkitFrame->EnableDocking(CBRS_ALIGN_ANY);
        pToolkitFrame->DockControlBar(pBar);
    }
    pBar->RecalcLayout();
    pFrame->RecalcLayout();
    return pBar;
}

CRect ChildRectInParent(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    // A child at screen (50, 80) in a parent whose client area starts at (40, 60) gives (10, 20).
    pWnd->GetParent()->ScreenToClient(rect);
    return rect;
}

BOOL CCaptionVisualManager::DrawFrameNcArea(CWnd* pFrame, const CObList& lstButtons, const CRect&)
{
    CWindowDC dc(pFrame);
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    // A window DC starts at the window's corner: (40, 30, 640, 470) becomes (0, 0, 600, 440).
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    const int cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    CRect rectCaption(0, 0, rectWindow.right, cyFrame + cyCaption);
    dc.FillSolidRect(rectCaption, RGB(30, 120, 60));
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(cxFrame + cyCaption + 2 * cxFrame, cyFrame + 2, strTitle);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
    {
        // The cast is unchecked, so the list may hold only caption buttons.
        CRAZPFrameCaptionButton* pButton = (CRAZPFrameCaptionButton*)lstButtons.GetNext(pos);
        // Caption buttons are placed in window coordinates.
        const CRect rect = pButton->GetRect();
        // Pushed wins over focused: yellow, then orange, else red.
        const COLORREF clr = pButton->m_bPushed ? RGB(250, 250, 0) : pButton->m_bFocused ? RGB(250, 150, 0)
                                                                                      : RGB(200, 40, 40);
        dc.FillSolidRect(rect, clr);
    }
    return TRUE;
}

}  // namespace frames_test
