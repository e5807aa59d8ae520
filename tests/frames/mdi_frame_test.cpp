// The MDI frame with a document template and toolkit MDI children: the
// window list in toolkit popups, Window New, the children's menus in the
// menu bar, children without a system menu, bars docked in a child, docking
// panes as documents, print preview from a child, closing and menu handles.
#include "frames_test_host.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPMDIButtons.h"
#include "RAZPSlider.h"
#include <algorithm>
#include "screenshot.h"
#include "painted_wait.h"
#include "poisoned_delete.h"
#include "framework_pump.h"
#include "tab_helpers.h"
#include "gdi_probe.h"
#include "RAZPGlobalData.h"
#include "RAZPContextMenuManager.h"
#include "RAZPAppBarWnd.h"
#include "input_path_fixture.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frames_test;

// A self-deleting menu bar whose freed memory is poisoned.
class CHeapMenuBar : public orvisk_test::PoisonedOnDelete<CRAZPMenuBar>
{
public:
    void PostNcDestroy() override { delete this; }
};

class CMdiTestFrame : public CRAZPMDIFrameWnd
{
public:
    // The next frame's menu bar is a self-deleting one on the heap, instead
    // of its member.
    static inline BOOL s_bHeapMenuBar = FALSE;
    CRAZPMenuBar m_wndMenuBar;
    CRAZPMenuBar* m_pMenuBar = &m_wndMenuBar;
    CRAZPToolBar m_wndToolBar;
    CRAZPDockingControlBar m_wndPane;
    CRAZPDockingControlBar m_wndPaneBelow;
    CRAZPDockingControlBar m_wndPaneBottom;
    std::vector<UINT> commands;
    CRAZPFrameImpl& Impl() { return m_Impl; }
    // A second pane under the left one and a third along the bottom.
    BOOL AddSplitPanes()
    {
        if (!m_wndPaneBelow.CreateWithSize(_T("Below"), this, CSize(140, 150), TRUE, 0xE821,
                                           WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
            !m_wndPaneBottom.CreateWithSize(_T("Bottom"), this, CSize(300, 110), TRUE, 0xE822,
                                            WS_CHILD | WS_VISIBLE | CBRS_BOTTOM))
            return FALSE;
        m_wndPaneBelow.SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_wndPaneBottom.SetEnabledAlignment(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndPaneBottom);
        DockControlBar(&m_wndPaneBelow);
        m_wndPaneBelow.UndockControlBar(FALSE);
        if (!m_wndPaneBelow.DockNextTo(&m_wndPane, CBRS_ALIGN_BOTTOM))
            return FALSE;
        RecalcLayout();
        return TRUE;
    }
    BOOL ClosingFlag() const { return m_bClosing; }
    void OnTestCommand(UINT nID) { commands.push_back(nID); }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRAZPMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        if (s_bHeapMenuBar)
            m_pMenuBar = new CHeapMenuBar;
        if (!m_pMenuBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F))
            return -1;
        if (m_Impl.GetMenuBar() == NULL)
            m_Impl.SetMenuBar(m_pMenuBar);
        if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR) ||
            !m_wndToolBar.LoadToolBar(IDR_TEST_TOOLBAR))
            return -1;
        if (!m_wndPane.CreateWithSize(_T("Pane"), this, CSize(140, 200), TRUE, 0xE820,
                                      WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return -1;
        m_pMenuBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_wndPane.SetEnabledAlignment(CBRS_ALIGN_ANY);
        DockControlBar(m_pMenuBar);
        DockControlBar(&m_wndToolBar);
        DockControlBar(&m_wndPane);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMdiTestFrame, CRAZPMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_TEST_ACCEL, ID_TEST_EDIT_CMD, OnTestCommand)
END_MESSAGE_MAP()

class MdiFrameTest : public ::testing::Test
{
protected:
    CMdiTestFrame* pFrame = NULL;
    CMultiDocTemplate* pTemplate = NULL;
    CMultiDocTemplate* pTemplate2 = NULL;

    void SetUp() override
    {
        App();
        pTemplate = new CMultiDocTemplate(IDR_DOC_TYPE, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CRAZPMDIChildWnd),
                                          RUNTIME_CLASS(CTestView));
        pTemplate2 = new CMultiDocTemplate(IDR_DOC_TYPE2, RUNTIME_CLASS(CTestDoc),
                                           RUNTIME_CLASS(CRAZPMDIChildWnd), RUNTIME_CLASS(CTestView));
        App().AddDocTemplate(pTemplate);
        App().AddDocTemplate(pTemplate2);
        pFrame = new CMdiTestFrame;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MDI_FRAME));
        App().m_pMainWnd = pFrame;
        pFrame->SetWindowPos(NULL, 20, 20, 900, 640, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        orvisk_test::Activate(pFrame->GetSafeHwnd());
    }
    void TearDown() override
    {
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        App().CloseAllDocuments(TRUE);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        App().m_pMainWnd = NULL;
        PumpMessages(20);
        for (HMENU hMenu : menus)
            ::DestroyMenu(hMenu);
        // The templates go with the application's document manager.
        delete App().m_pDocManager;
        App().m_pDocManager = NULL;
        g_pActivePopupMenu = NULL;
    }
    // A toolkit popup of the frame holding one command (its menu goes with
    // the fixture).
    CRAZPPopupMenu* OpenPopup(UINT uiCmd, LPCTSTR lpszText)
    {
        HMENU hMenu = ::CreatePopupMenu();
        menus.push_back(hMenu);
        ::AppendMenu(hMenu, MF_STRING, uiCmd, lpszText);
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        if (!pPopup->Create(pFrame, 100, 100, hMenu, FALSE, TRUE))
            return NULL;
        PumpMessages(20);
        return pPopup;
    }
    std::vector<HMENU> menus;
    CRAZPMDIChildWnd* NewChild(CMultiDocTemplate* pTmpl = NULL)
    {
        CDocument* pDoc = (pTmpl != NULL ? pTmpl : pTemplate)->OpenDocumentFile(NULL);
        PumpMessages(20);
        if (pDoc == NULL)
            return NULL;
        return DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, pFrame->MDIGetActive());
    }
};

TEST_F(MdiFrameTest, WindowPopupListsTheChildrenAfterASeparatorWithTheActiveOneChecked)
{
    for (int i = 0; i < 3; i++)
        ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    CRAZPPopupMenu* pPopup = OpenPopup(ID_WINDOW_NEW, _T("New Window"));
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    ASSERT_EQ(pPopup->GetMenuItemCount(), 5);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_WINDOW_NEW);
    EXPECT_NE(pBar->GetButton(1)->m_nStyle & TBBS_SEPARATOR, 0u);
    // One entry per child in the client's order, the active one checked.
    CMDIChildWnd* pActive = pFrame->MDIGetActive();
    CString strActive;
    pActive->GetWindowText(strActive);
    int nChecked = 0;
    for (int i = 2; i < 5; i++)
    {
        CRAZPToolbarButton* pItem = pBar->GetButton(i);
        EXPECT_EQ(pItem->m_nID, (UINT)(0xFF00 + i - 2));
        EXPECT_NE(pItem->m_strText.Find(_T("Doc")), -1) << (LPCTSTR)pItem->m_strText;
        if ((pItem->m_nStyle & 0x10000) != 0)
        {
            nChecked++;
            EXPECT_NE(pItem->m_strText.Find(strActive), -1) << (LPCTSTR)pItem->m_strText;
        }
    }
    EXPECT_EQ(nChecked, 1);
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);

    // A popup without a window command gets no list.
    CRAZPPopupMenu* pOther = OpenPopup(ID_TEST_CMD_A, _T("A"));
    ASSERT_NE(pOther, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pOther->GetMenuItemCount(), 1);
    pOther->SendMessage(WM_CLOSE);
    PumpMessages(20);
}

// Full-screen mode of an MDI frame: the client area covers the monitor, the
// bars are hidden (the menu bar stays), the active child is maximized
// inside the MDI client; leaving restores the child, the frame and the
// bars; the mode can be entered again after.
TEST_F(MdiFrameTest, FullScreenMaximizesTheActiveChildInsideAndLeavingRestoresIt)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->MDIRestore();
    pChild->SetWindowPos(NULL, 10, 10, 300, 200, SWP_NOZORDER);
    PumpMessages(20);
    const UINT kFullScreenCmd = 0x8F10;
    pFrame->EnableFullScreenMode(kFullScreenCmd);
    CRect rectFrame, rectChild, rectPane, rectToolBar;
    pFrame->GetWindowRect(rectFrame);
    pChild->GetWindowRect(rectChild);
    rectPane = ChildRectInParent(&pFrame->m_wndPane);
    rectToolBar = ChildRectInParent(&pFrame->m_wndToolBar);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rectMonitor(mi.rcMonitor);

    for (int nRound = 0; nRound < 2; nRound++)
    {
        pFrame->ShowFullScreen();
        PumpMessages(40);
        ASSERT_TRUE(pFrame->IsFullScreen()) << nRound;
        CRect rectClient;
        pFrame->GetClientRect(rectClient);
        pFrame->ClientToScreen(rectClient);
        EXPECT_EQ(rectMonitor, rectClient) << nRound;
        EXPECT_TRUE(pFrame->m_wndMenuBar.IsWindowVisible());
        EXPECT_FALSE(pFrame->m_wndToolBar.IsWindowVisible());
        EXPECT_FALSE(pFrame->m_wndPane.IsWindowVisible());
        EXPECT_TRUE(pChild->IsZoomed()) << nRound;
        // The MDI client fills the monitor below the menu bar; the maximized
        // child's client area starts at the MDI client's (its size is the
        // full-screen size the child answers while the frame is full screen).
        CRect rectMDIClient, rectMDIClientArea, rectChildClient, rectMenuBar;
        ::GetWindowRect(pFrame->m_hWndMDIClient, rectMDIClient);
        ::GetClientRect(pFrame->m_hWndMDIClient, rectMDIClientArea);
        ::ClientToScreen(pFrame->m_hWndMDIClient, (LPPOINT)&rectMDIClientArea);
        pChild->GetClientRect(rectChildClient);
        pChild->ClientToScreen(rectChildClient);
        pFrame->m_wndMenuBar.GetWindowRect(rectMenuBar);
        EXPECT_EQ(rectMenuBar.bottom, rectMDIClient.top) << nRound;
        EXPECT_EQ(rectMonitor.bottom, rectMDIClient.bottom) << nRound;
        EXPECT_EQ(rectMonitor.left, rectMDIClient.left) << nRound;
        EXPECT_EQ(rectMonitor.right, rectMDIClient.right) << nRound;
        EXPECT_EQ(rectMDIClientArea.left, rectChildClient.left) << nRound;
        EXPECT_GE(rectChildClient.top, rectMenuBar.bottom) << nRound;
        if (nRound == 0)
            orvisk_test::SaveScreenPng(rectMonitor, "mdi_full_screen");

        // Escape leaves.
        MSG msg = {pFrame->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        pFrame->PreTranslateMessage(&msg);
        PumpMessages(40);
        EXPECT_FALSE(pFrame->IsFullScreen());
        EXPECT_FALSE(pChild->IsZoomed()) << nRound;
        CRect rect;
        pFrame->GetWindowRect(rect);
        EXPECT_EQ(rectFrame, rect) << nRound;
        pChild->GetWindowRect(rect);
        EXPECT_EQ(rectChild, rect) << nRound;
        EXPECT_TRUE(pFrame->m_wndPane.IsWindowVisible());
        EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
        EXPECT_EQ(rectPane, ChildRectInParent(&pFrame->m_wndPane)) << nRound;
        EXPECT_EQ(rectToolBar, ChildRectInParent(&pFrame->m_wndToolBar)) << nRound;
    }
}

// The docked panes, their sliders and the MDI client, in the frame's client
// coordinates.
std::vector<CRect> DockedLayout(CMdiTestFrame* pFrame)
{
    std::vector<CRect> rects;
    for (CWnd* pWnd : {(CWnd*)&pFrame->m_wndPane, (CWnd*)&pFrame->m_wndPaneBelow, (CWnd*)&pFrame->m_wndPaneBottom,
                       (CWnd*)&pFrame->m_wndToolBar, CWnd::FromHandle(pFrame->m_hWndMDIClient)})
        rects.push_back(ChildRectInParent(pWnd));
    for (CRAZPDockingControlBar* pPane : {&pFrame->m_wndPane, &pFrame->m_wndPaneBottom})
    {
        CRAZPSlider* pSlider = pPane->GetDefaultSlider();
        rects.push_back(pSlider != NULL ? ChildRectInParent(pSlider) : CRect());
    }
    return rects;
}

std::string Describe(const std::vector<CRect>& rects)
{
    std::string s;
    for (const CRect& r : rects)
        s += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom) + " ";
    return s;
}

const LPCTSTR kFullScreenProfileKey = _T("Software\\Orvisk\\Tests\\FullScreen");

// Full-screen mode entered and left again and again puts the docked panes,
// their splits and the MDI client back exactly where they were, whether the
// user moved a split before or not: entering keeps the bar layout with the
// frame (nothing is written under the profile), leaving puts it back.
TEST_F(MdiFrameTest, FullScreenRoundTripsPutTheDockedPanesAndTheirSplitsBack)
{
    ::RegDeleteTree(HKEY_CURRENT_USER, kFullScreenProfileKey);
    ASSERT_TRUE(pFrame->AddSplitPanes());
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    PumpMessages(30);
    pFrame->EnableFullScreenMode(0x8F10);
    pFrame->Impl().GetFullScreenImpl().m_strRegSection = CString(kFullScreenProfileKey) + _T("\\");
    ASSERT_EQ(pFrame->m_wndPane.GetDefaultSlider(), pFrame->m_wndPaneBelow.GetDefaultSlider());

    for (int nArrangement = 0; nArrangement < 2; nArrangement++)
    {
        if (nArrangement == 1)
        {
            // The split between the two left panes moved by the user.
            CRect rectPane = ChildRectInParent(&pFrame->m_wndPane);
            pFrame->m_wndPane.SetWindowPos(NULL, 0, 0, rectPane.Width(), rectPane.Height() - 57,
                                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            pFrame->RecalcLayout();
            PumpMessages(30);
        }
        const std::vector<CRect> before = DockedLayout(pFrame);
        for (int nRound = 0; nRound < 3; nRound++)
        {
            pFrame->ShowFullScreen();
            PumpMessages(30);
            ASSERT_TRUE(pFrame->IsFullScreen());
            EXPECT_FALSE(pFrame->m_wndPaneBelow.IsWindowVisible());
            HKEY hKey = NULL;
            EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyEx(HKEY_CURRENT_USER, kFullScreenProfileKey, 0, KEY_READ, &hKey))
                << "the layout is kept with the frame, not under the profile";
            if (hKey != NULL)
                ::RegCloseKey(hKey);
            pFrame->ShowFullScreen();
            PumpMessages(30);
            ASSERT_FALSE(pFrame->IsFullScreen());
            EXPECT_EQ(Describe(before), Describe(DockedLayout(pFrame)))
                << "arrangement " << nArrangement << " round " << nRound;
        }
    }
    ::RegDeleteTree(HKEY_CURRENT_USER, kFullScreenProfileKey);
}

// The maximized child's client area is the MDI client's: its caption and
// borders lie outside, and no pixel of a caption shows along the top of the
// MDI client.
void ExpectNoChildCaptionInside(CMdiTestFrame* pFrame, CWnd* pChild, const char* pszStep)
{
    CRect rectArea, rectChild;
    ::GetClientRect(pFrame->m_hWndMDIClient, rectArea);
    ::MapWindowPoints(pFrame->m_hWndMDIClient, NULL, (LPPOINT)&rectArea, 2);
    pChild->GetClientRect(rectChild);
    pChild->ClientToScreen(rectChild);
    EXPECT_EQ(rectArea, rectChild) << pszStep;
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    PumpMessages(30);
    const CRect rectStrip(rectArea.left, rectArea.top, rectArea.right, rectArea.top + ::GetSystemMetrics(SM_CYCAPTION));
    const orvisk_test::Image image = orvisk_test::ScreenPixels(rectStrip);
    const COLORREF captions[] = {::GetSysColor(COLOR_ACTIVECAPTION), ::GetSysColor(COLOR_INACTIVECAPTION),
                                 ::GetSysColor(COLOR_GRADIENTACTIVECAPTION)};
    // The floating restore bar has a caption of its own.
    CRect rectRestoreBar;
    CRAZPToolBar* pRestoreBar = pFrame->Impl().GetFullScreenImpl().m_pFullScreenToolbar;
    if (pRestoreBar != NULL)
        ::GetWindowRect(::GetAncestor(pRestoreBar->GetSafeHwnd(), GA_ROOT), rectRestoreBar);
    int nCaptionPixels = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            nCaptionPixels += !rectRestoreBar.PtInRect(CPoint(rectStrip.left + x, rectStrip.top + y)) &&
                              std::find(std::begin(captions), std::end(captions), image.ColorAt(x, y)) !=
                                  std::end(captions);
    EXPECT_EQ(0, nCaptionPixels) << pszStep;
}

// Full-screen mode maximizes the active child inside the frame without its
// title bar; the user switches to the other document with Ctrl+F6, which
// shows maximized the same way; leaving puts the frame back as it was: no
// child maximized, each where it was, the one switched to active.
TEST_F(MdiFrameTest, LeavingFullScreenAfterADocumentSwitchLeavesNoChildMaximized)
{
    CRAZPMDIChildWnd* pFirst = NewChild();
    CRAZPMDIChildWnd* pSecond = NewChild();
    ASSERT_TRUE(pFirst != NULL && pSecond != NULL);
    pFirst->MDIRestore();
    pFirst->SetWindowPos(NULL, 10, 10, 300, 200, SWP_NOZORDER);
    pSecond->SetWindowPos(NULL, 70, 50, 320, 220, SWP_NOZORDER);
    pFirst->MDIActivate();
    PumpMessages(30);
    ASSERT_FALSE(pFirst->IsZoomed());
    const CRect rectFirst = ChildRectInParent(pFirst), rectSecond = ChildRectInParent(pSecond);
    pFrame->EnableFullScreenMode(0x8F10);

    pFrame->ShowFullScreen();
    PumpMessages(40);
    ASSERT_TRUE(pFrame->IsFullScreen());
    ASSERT_TRUE(pFirst->IsZoomed());
    ExpectNoChildCaptionInside(pFrame, pFirst, "entered");
    orvisk_test::SaveScreenPng(CRect(0, 0, 400, 120), "mdi_full_screen_top");

    // Ctrl+F6 typed: the next document.
    pFirst->SetFocus();
    orvisk_test::PressKey(VK_F6, VK_CONTROL);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return pFrame->MDIGetActive() == pSecond; }, 5000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
    PumpMessages(30);
    ASSERT_EQ(pFrame->MDIGetActive(), pSecond);
    EXPECT_TRUE(pSecond->IsZoomed());
    ExpectNoChildCaptionInside(pFrame, pSecond, "switched");

    // Escape typed: full-screen mode ends.
    orvisk_test::PressKey(VK_ESCAPE);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->IsFullScreen(); }, 5000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
    PumpMessages(30);
    EXPECT_FALSE(pFirst->IsZoomed());
    EXPECT_FALSE(pSecond->IsZoomed());
    EXPECT_EQ(pFrame->MDIGetActive(), pSecond);
    EXPECT_EQ(rectFirst, ChildRectInParent(pFirst));
    EXPECT_EQ(rectSecond, ChildRectInParent(pSecond));
}

// The caption of the frame as it holds it: its pixels between the icon and
// the buttons, read through the frame's own DC.
orvisk_test::Image FrameCaptionPixels(CWnd* pFrame)
{
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    const int cy = ::GetSystemMetrics(SM_CYFRAME), cx = ::GetSystemMetrics(SM_CXFRAME);
    const CRect rectText(rectWindow.left + cx + ::GetSystemMetrics(SM_CXSMICON) + 4, rectWindow.top + cy,
                         rectWindow.right - cx - 4 * ::GetSystemMetrics(SM_CXSIZE),
                         rectWindow.top + cy + ::GetSystemMetrics(SM_CYCAPTION) - 1);
    return orvisk_test::WindowPixels(pFrame->GetSafeHwnd(), rectText);
}

// Full-screen mode shows the active child maximized, which puts the child's
// name in brackets into the frame's title; the floating button that ends the
// mode, clicked with the mouse, gives the frame its title back and its
// caption shows that title (as the frame draws it afresh).
TEST_F(MdiFrameTest, LeavingFullScreenByItsButtonShowsTheTitleFromBeforeInTheCaption)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->MDIRestore();
    pChild->SetWindowPos(NULL, 10, 10, 300, 200, SWP_NOZORDER);
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    PumpMessages(30);
    ASSERT_FALSE(pChild->IsZoomed());
    CString strBefore;
    pFrame->GetWindowText(strBefore);
    pFrame->EnableFullScreenMode(0x8F10);

    pFrame->ShowFullScreen();
    PumpMessages(40);
    ASSERT_TRUE(pFrame->IsFullScreen());
    ASSERT_TRUE(pChild->IsZoomed());
    CString strFull;
    pFrame->GetWindowText(strFull);
    ASSERT_NE(strBefore, strFull);  // the maximized child's name in brackets

    CRAZPToolBar* pRestoreBar = pFrame->Impl().GetFullScreenImpl().m_pFullScreenToolbar;
    ASSERT_NE(pRestoreBar, (CRAZPToolBar*)NULL);
    CRect rectButton;
    pRestoreBar->GetItemRect(0, rectButton);
    pRestoreBar->ClientToScreen(rectButton);
    orvisk_test::MoveCursorTo(rectButton.CenterPoint());
    PumpMessages(20);
    orvisk_test::ClickHere();
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->IsFullScreen(); }, 5000));
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !orvisk_test::PaintPending(pFrame->GetSafeHwnd()); }, 5000));
    PumpMessages(30);
    EXPECT_FALSE(pChild->IsZoomed());

    CString strAfter;
    pFrame->GetWindowText(strAfter);
    EXPECT_EQ(strBefore, strAfter);
    const orvisk_test::Image shown = FrameCaptionPixels(pFrame);
    orvisk_test::SaveScreenPng(CRect(0, 0, 940, 80), "mdi_full_screen_left_caption");
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW);
    PumpMessages(20);
    const orvisk_test::Image drawn = FrameCaptionPixels(pFrame);
    ASSERT_EQ(drawn.width, shown.width);
    ASSERT_EQ(drawn.height, shown.height);
    int nDiffering = 0;
    for (size_t i = 0; i < drawn.pixels.size(); i++)
        nDiffering += drawn.pixels[i] != shown.pixels[i];
    EXPECT_EQ(0, nDiffering) << "the caption showed another title than the frame's";
}

// An app bar that counts the presses of the left button it takes.
class CPressCountingAppBar : public CRAZPAppBarWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN)
            m_nPresses++;
        return CRAZPAppBarWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}
    int m_nPresses = 0;
};

class MdiFramePathTest : public orvisk_test::InputPathFixture<MdiFrameTest>
{
};

// The window of this thread that takes the first press of the left button
// from the queue while a PressWatch lives.
class PressWatch
{
public:
    PressWatch()
    {
        s_hwndPressed = NULL;
        m_hHook = ::SetWindowsHookEx(WH_GETMESSAGE, OnMessage, NULL, ::GetCurrentThreadId());
    }
    ~PressWatch()
    {
        if (m_hHook != NULL)
            ::UnhookWindowsHookEx(m_hHook);
    }
    PressWatch(const PressWatch&) = delete;
    PressWatch& operator=(const PressWatch&) = delete;
    HWND Pressed() const { return s_hwndPressed; }

private:
    static LRESULT CALLBACK OnMessage(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const MSG* p = (const MSG*)lParam;
        if (nCode >= 0 && wParam == PM_REMOVE && s_hwndPressed == NULL &&
            (p->message == WM_LBUTTONDOWN || p->message == WM_NCLBUTTONDOWN))
            s_hwndPressed = p->hwnd;
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static inline HWND s_hwndPressed = NULL;
    HHOOK m_hHook = NULL;
};

// An app bar docked at the top of the desktop and always on top, and a frame
// that is not: the frame in full-screen mode covers the bar as a full-screen
// program does. The screen shows the frame where the bar lies, a click there
// reaches the frame and not the bar, and the floating Close Full Screen
// button, clicked after that, ends the mode; the bar is on top again then.
TEST_P(MdiFramePathTest, FullScreenCoversAnAlwaysOnTopAppBarAndItsCloseButtonStaysReachable)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    const COLORREF clrBar = RGB(200, 40, 40);
    CBrush brBar(clrBar);
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)brBar.GetSafeHandle());
    CPressCountingAppBar bar;
    struct Destroyer
    {
        CWnd& wnd;
        ~Destroyer()
        {
            if (::IsWindow(wnd.GetSafeHwnd()))
                wnd.DestroyWindow();
        }
    } destroyer{bar};
    bar.SetOptions(CRAZPAppBarWnd::OPT_DOCK_LEFT_RIGHT | CRAZPAppBarWnd::OPT_DOCK_TOP_BOTTOM |
                   CRAZPAppBarWnd::OPT_FLOAT | CRAZPAppBarWnd::OPT_ALWAYS_ON_TOP);
    bar.m_anDockedSize[ABE_TOP] = 56;
    ASSERT_TRUE(bar.CreateEx(WS_EX_TOOLWINDOW, strClass, _T("Cameras"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                             CRect(300, 250, 520, 400), NULL, 0));
    ASSERT_TRUE(bar.SetSide(ABE_TOP));
    bar.SetAlwaysOnTop(TRUE);
    ASSERT_NE(0u, bar.GetExStyle() & WS_EX_TOPMOST);
    CRect rectBarClient;
    bar.GetClientRect(rectBarClient);
    bar.ClientToScreen(rectBarClient);
    ASSERT_GT(rectBarClient.Height(), 6);

    // The frame is active, and not always on top, as a program's frame is.
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    ::SetWindowPos(hwndFrame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwndFrame);
    ASSERT_EQ(0u, pFrame->GetExStyle() & WS_EX_TOPMOST);
    pFrame->EnableFullScreenMode(0x8F10);
    pFrame->ShowFullScreen();
    ASSERT_TRUE(pFrame->IsFullScreen());
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !orvisk_test::PaintPending(hwndFrame); }, 5000));
    CRAZPToolBar* pRestoreBar = pFrame->Impl().GetFullScreenImpl().m_pFullScreenToolbar;
    ASSERT_NE(pRestoreBar, (CRAZPToolBar*)NULL);

    // A point of the bar's client area beside the Close Full Screen bar, over
    // the frame's maximized child.
    const CPoint pt(::GetSystemMetrics(SM_CXSCREEN) / 2, rectBarClient.bottom - 3);
    const COLORREF clrFrame = orvisk_test::PaintedPixel(hwndFrame, pt);
    ASSERT_NE(clrBar, clrFrame);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return orvisk_test::ShownPixel(pt) == clrFrame; }, 3000))
        << "the screen shows " << std::hex << orvisk_test::ShownPixel(pt) << ", the frame painted " << clrFrame;
    orvisk_test::MoveCursorTo(pt);
    {
        PressWatch watch;
        orvisk_test::ClickHere();
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return watch.Pressed() != NULL; }, 5000)) << "no press came";
        EXPECT_TRUE(watch.Pressed() == hwndFrame || ::IsChild(hwndFrame, watch.Pressed()))
            << "the press went to another window than the frame";
    }
    orvisk_test::PumpUntil([&] { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; }, 2000);
    EXPECT_EQ(0, bar.m_nPresses) << "the click went to the app bar";
    EXPECT_TRUE(pFrame->IsFullScreen());

    CRect rectButton;
    pRestoreBar->GetItemRect(0, rectButton);
    pRestoreBar->ClientToScreen(rectButton);
    orvisk_test::MoveCursorTo(rectButton.CenterPoint());
    orvisk_test::ClickHere();
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->IsFullScreen(); }, 5000))
        << "the Close Full Screen button took no click";
    EXPECT_EQ(0, bar.m_nPresses);
    PumpMessages(20);
    EXPECT_NE(0u, bar.GetExStyle() & WS_EX_TOPMOST) << "the bar is always on top again";
    EXPECT_FALSE(bar.m_bBottomMost);
}

INSTANTIATE_TEST_SUITE_P(Paths, MdiFramePathTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// Escape typed while a tab of an MDI tab group is dragged with the mouse
// reaches the child (it has the focus), which ends the drag: the group lets
// the capture go and the tab stays where it was.
TEST_F(MdiFrameTest, EscapeInAChildEndsADragOfItsGroupsTab)
{
    CRAZPMDIChildWnd* pFirst = NewChild();
    CRAZPMDIChildWnd* pSecond = NewChild();
    ASSERT_NE(pFirst, (CRAZPMDIChildWnd*)NULL);
    ASSERT_NE(pSecond, (CRAZPMDIChildWnd*)NULL);
    CRAZPMDITabSettings settings;
    pFrame->GetClientArea().SetGroupsMode(TRUE, settings);
    pFrame->RecalcLayout();
    PumpMessages(40);
    ASSERT_EQ(1, (int)pFrame->GetClientArea().GetTabGroups().GetCount());
    CRAZPTabWnd* pGroup = (CRAZPTabWnd*)pFrame->GetClientArea().GetTabGroups().GetHead();
    ASSERT_EQ(2, pGroup->GetTabsNum());
    const HWND hwndFirstTab = pGroup->GetTabWnd(0)->GetSafeHwnd();
    CRect rectGroup;
    pGroup->GetWindowRect(rectGroup);
    orvisk_test::DragOptions o;
    o.nSteps = 6;
    o.dwSettleMs = o.dwPressMs = o.dwStepMs = 40;
    o.bRelease = false;
    const CPoint ptFrom = orvisk_test::TabCenterOnScreen(*pGroup, 0);
    orvisk_test::Drag(ptFrom, CPoint(rectGroup.CenterPoint().x, rectGroup.CenterPoint().y), o,
                      [](DWORD ms) { orvisk_test::PumpPreTranslated(ms); });
    ASSERT_EQ(pGroup->GetSafeHwnd(), ::GetCapture());
    CWnd* pFocus = CWnd::GetFocus();
    ASSERT_NE(pFocus, (CWnd*)NULL);
    ASSERT_TRUE(::IsChild(pFrame->m_hWndMDIClient, pFocus->GetSafeHwnd()));
    orvisk_test::PressKey(VK_ESCAPE);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetCapture() != pGroup->GetSafeHwnd(); }, 3000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    orvisk_test::PumpPreTranslated(60);
    EXPECT_EQ(1, (int)pFrame->GetClientArea().GetTabGroups().GetCount());
    EXPECT_EQ(hwndFirstTab, pGroup->GetTabWnd(0)->GetSafeHwnd());
}

TEST_F(MdiFrameTest, WindowNewKeepsAMaximizedChildMaximized)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->MDIMaximize();
    PumpMessages(20);
    pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    PumpMessages(30);
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pNew = pFrame->MDIGetActive(&bMaximized);
    EXPECT_NE(pNew, pChild);
    EXPECT_TRUE(bMaximized);
    pNew->MDIRestore();
    PumpMessages(20);
    pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    PumpMessages(30);
    pFrame->MDIGetActive(&bMaximized);
    EXPECT_FALSE(bMaximized);
}

class MdiFrameWithHeapMenuBarTest : public MdiFrameTest
{
protected:
    void SetUp() override
    {
        CMdiTestFrame::s_bHeapMenuBar = TRUE;
        MdiFrameTest::SetUp();
        CMdiTestFrame::s_bHeapMenuBar = FALSE;
    }
};

// A destroyed menu bar is forgotten by its frame: the menus of a child that
// opens and closes afterwards reach no freed bar, and the frame shows the
// child's menu itself.
TEST_F(MdiFrameWithHeapMenuBarTest, ADestroyedMenuBarIsForgottenByItsFrame)
{
    CRAZPMenuBar* pBar = pFrame->m_pMenuBar;
    ASSERT_EQ(pFrame->Impl().GetMenuBar(), pBar);
    const HWND hwndBar = pBar->GetSafeHwnd();
    pFrame->RemoveControlBar(pBar);
    pBar->DestroyWindow();
    ASSERT_FALSE(::IsWindow(hwndBar));
    pFrame->m_pMenuBar = NULL;
    EXPECT_EQ(pFrame->Impl().GetMenuBar(), (CRAZPMenuBar*)NULL);
    EXPECT_FALSE(pFrame->IsMenuBarAvailable());

    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetMenu(pFrame->GetSafeHwnd()) == pTemplate->m_hMenuShared; },
                                       5000));
    // The last child closing gives the frame its default menu again.
    pFrame->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return pFrame->MDIGetActive() == NULL; }, 5000));
}

TEST_F(MdiFrameTest, ChildMenusGoToTheMenuBarAndTheFrameKeepsNoWindowMenu)
{
    HMENU hDefault = pFrame->Impl().GetDefaultMenu();
    ASSERT_TRUE(::IsMenu(hDefault));
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
    EXPECT_EQ(pFrame->m_wndMenuBar.GetMenu(), pTemplate->m_hMenuShared);
    // WM_MDISETMENU with a menu bar: no window menu, the bar takes the menu.
    pFrame->MDISetMenu(CMenu::FromHandle(hDefault), NULL);
    PumpMessages(20);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
    EXPECT_EQ(pFrame->m_wndMenuBar.GetMenu(), hDefault);
    pChild->MDIDestroy();
    PumpMessages(30);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
}

TEST_F(MdiFrameTest, AMenuResetGivesTheFrameTheNewDefaultMenuForWhenTheLastChildCloses)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    const HMENU hOldDefault = pFrame->Impl().GetDefaultMenu();
    ASSERT_TRUE(::IsMenu(hOldDefault));

    ASSERT_TRUE(pFrame->m_wndMenuBar.RestoreOriginalState());
    PumpMessages(20);
    const HMENU hNewDefault = pFrame->m_wndMenuBar.GetDefaultMenu();
    ASSERT_TRUE(::IsMenu(hNewDefault));
    EXPECT_NE(hOldDefault, hNewDefault);
    EXPECT_EQ(hNewDefault, pFrame->Impl().GetDefaultMenu());
    EXPECT_EQ(pTemplate->m_hMenuShared, pFrame->m_wndMenuBar.GetMenu());

    pChild->MDIDestroy();
    PumpMessages(30);
    EXPECT_EQ(hNewDefault, pFrame->m_wndMenuBar.GetMenu());
    // The bar shows the default menu's items, not the last document's.
    int nMenuButtons = 0;
    for (int i = 0; i < pFrame->m_wndMenuBar.GetCount(); i++)
    {
        if (DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pFrame->m_wndMenuBar.GetButton(i)) != NULL)
            nMenuButtons++;
    }
    EXPECT_EQ(::GetMenuItemCount(hNewDefault), nMenuButtons);
}

TEST_F(MdiFrameTest, ChildWithoutSystemMenuCoversTheClientAreaAndGetsItsCaptionBack)
{
    CRAZPMDIChildWnd* pChild = new CRAZPMDIChildWnd;
    ASSERT_TRUE(pChild->Create(NULL, _T("Full"), WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
                               CRect(30, 30, 330, 230), pFrame));
    PumpMessages(20);
    CRect rectClient;
    pChild->GetClientRect(rectClient);
    pChild->ClientToScreen(rectClient);
    CRect rectMDI;
    ::GetClientRect(pFrame->m_hWndMDIClient, rectMDI);
    ::ClientToScreen(pFrame->m_hWndMDIClient, (POINT*)&rectMDI.left);
    ::ClientToScreen(pFrame->m_hWndMDIClient, (POINT*)&rectMDI.right);
    EXPECT_EQ(rectClient, rectMDI);
    EXPECT_FALSE(pChild->IsZoomed());
    // WS_SYSMENU back: the former rectangle returns.
    pChild->ModifyStyle(0, WS_SYSMENU);
    PumpMessages(20);
    CRect rectWindow;
    pChild->GetWindowRect(rectWindow);
    CWnd::FromHandle(pFrame->m_hWndMDIClient)->ScreenToClient(rectWindow);
    EXPECT_EQ(rectWindow, pChild->GetNormalRect());
    EXPECT_EQ(pChild->GetNormalRect(), CRect(30, 30, 330, 230));
    pChild->MDIDestroy();
}

TEST_F(MdiFrameTest, ToolbarDockedIntoAChildCanNoLongerFloat)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pChild, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE850));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    ASSERT_TRUE(pBar->CanFloat());
    pChild->DockControlBar(pBar);
    EXPECT_FALSE(pBar->CanFloat());
    EXPECT_EQ(pBar->GetEnabledAlignment(), (DWORD)CBRS_ALIGN_ANY);
    pChild->MDIDestroy();
    PumpMessages(20);
    delete pBar;
}

TEST_F(MdiFrameTest, DockingPaneAsDocumentReturnsAndClosingItsChildHidesIt)
{
    CRAZPDockingControlBar* pPane = &pFrame->m_wndPane;
    CRAZPMDIChildWnd* pChild = pFrame->DockBarAsMDIChild(pPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    EXPECT_EQ(pPane->GetParent(), (CWnd*)pChild);
    EXPECT_TRUE(pPane->IsMDITabbed());
    EXPECT_EQ(pChild->GetHostedBarID(), 0xE820);
    // Back to its place.
    EXPECT_TRUE(pFrame->UndockBarFromMDIChild(pChild));
    PumpMessages(30);
    EXPECT_FALSE(pPane->IsMDITabbed());
    EXPECT_NE(pPane->GetParent(), (CWnd*)NULL);
    EXPECT_TRUE(pPane->GetParentDockBar() != NULL || pPane->GetParentMiniFrame(TRUE) != NULL ||
                pPane->GetParent() != NULL);

    // Closing the hosting child hides the pane in the frame's hidden list.
    pChild = pFrame->DockBarAsMDIChild(pPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->SendMessage(WM_CLOSE);
    PumpMessages(30);
    EXPECT_EQ(pPane->GetParent(), (CWnd*)pFrame);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_NE(pFrame->GetDockManager()->m_lstMDITabbedBars.Find(pPane->GetSafeHwnd()), (POSITION)NULL);
}

// A context-menu manager that records the menu it is asked to show and
// answers a command as if the user had chosen it.
class CAnsweringContextMenuManager : public CRAZPContextMenuManager
{
public:
    CAnsweringContextMenuManager() { g_pContextMenuManager = this; }
    ~CAnsweringContextMenuManager() override { g_pContextMenuManager = NULL; }
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL) override
    {
        ++nTracked;
        pt = CPoint(x, y);
        pOwner = pWndOwner;
        nItems = ::GetMenuItemCount(hMenu);
        uiFirstID = ::GetMenuItemID(hMenu, 0);
        bFirstChecked = (::GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_CHECKED) != 0;
        return uiAnswer;
    }
    UINT uiAnswer = 0;
    int nTracked = 0;
    CPoint pt;
    CWnd* pOwner = NULL;
    int nItems = -1;
    UINT uiFirstID = 0;
    BOOL bFirstChecked = FALSE;
};

TEST_F(MdiFrameTest, TheTabMenuOfAHostedPaneShowsAtItsPointAndItsCommandSendsThePaneBack)
{
    CRAZPDockingControlBar* pPane = &pFrame->m_wndPane;
    CRAZPMDIChildWnd* pChild = pFrame->DockBarAsMDIChild(pPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pFrame->MDIActivate(pChild);
    PumpMessages(20);
    const HWND hwndChild = pChild->GetSafeHwnd();

    // Without the hosted-pane flag, or without a manager, nothing is shown.
    EXPECT_FALSE(pFrame->ShowMDIChildBarMenu(CPoint(123, 145), 0, FALSE));
    EXPECT_FALSE(pFrame->ShowMDIChildBarMenu(CPoint(123, 145), 0x10, FALSE));

    CAnsweringContextMenuManager manager;
    EXPECT_FALSE(pFrame->ShowMDIChildBarMenu(CPoint(123, 145), 0, FALSE));
    EXPECT_EQ(manager.nTracked, 0);
    // Dismissed: the pane stays a document.
    EXPECT_TRUE(pFrame->ShowMDIChildBarMenu(CPoint(123, 145), 0x10, FALSE));
    EXPECT_EQ(manager.nTracked, 1);
    EXPECT_EQ(manager.pt, CPoint(123, 145));
    EXPECT_EQ(manager.pOwner, (CWnd*)pFrame);
    EXPECT_EQ(manager.nItems, 1);
    EXPECT_EQ(manager.uiFirstID, (UINT)-106);
    EXPECT_TRUE(manager.bFirstChecked);
    PumpMessages(20);
    EXPECT_TRUE(pPane->IsMDITabbed());
    EXPECT_TRUE(::IsWindow(hwndChild));

    // Chosen: the pane goes back to its dock site and its child closes.
    manager.uiAnswer = (UINT)-106;
    EXPECT_TRUE(pFrame->ShowMDIChildBarMenu(CPoint(200, 210), 0x10, FALSE));
    PumpMessages(30);
    EXPECT_EQ(manager.pt, CPoint(200, 210));
    EXPECT_FALSE(pPane->IsMDITabbed());
    EXPECT_FALSE(::IsWindow(hwndChild));
}

// Vetoes the creation of MDI children while it is installed.
LRESULT CALLBACK VetoMdiChildren(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && (((CBT_CREATEWND*)lParam)->lpcs->dwExStyle & WS_EX_MDICHILD) != 0)
        return 1;
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

TEST_F(MdiFrameTest, APaneWhoseChildCannotBeMadeStaysWhereItWas)
{
    CRAZPDockingControlBar* pPane = &pFrame->m_wndPane;
    CWnd* pParent = pPane->GetParent();
    const CRect rectBefore = ChildRectInParent(pPane);
    const long nWindowObjects = OrvGetLiveWindowObjectCount();
    HHOOK hHook = ::SetWindowsHookEx(WH_CBT, VetoMdiChildren, NULL, ::GetCurrentThreadId());
    CRAZPMDIChildWnd* pChild = pFrame->DockBarAsMDIChild(pPane);
    ::UnhookWindowsHookEx(hHook);
    PumpMessages(20);
    EXPECT_EQ(pChild, (CRAZPMDIChildWnd*)NULL);
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), nWindowObjects) << "the child object is deleted";
    EXPECT_EQ(pPane->GetParent(), pParent);
    EXPECT_FALSE(pPane->IsMDITabbed());
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_EQ(ChildRectInParent(pPane), rectBefore);
}

TEST_F(MdiFrameTest, ClosingRefusedByTheDocumentKeepsTheLayoutRunning)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    CTestDoc* pDoc = (CTestDoc*)pChild->GetActiveDocument();
    ASSERT_NE(pDoc, (CTestDoc*)NULL);
    pDoc->m_bRefuseClose = TRUE;
    pDoc->SetModifiedFlag(TRUE);
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    ASSERT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_FALSE(pFrame->ClosingFlag());
    // WM_SIZE lays the bars out again.
    pFrame->SetWindowPos(NULL, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(20);
    CRect rectMDI;
    ::GetWindowRect(pFrame->m_hWndMDIClient, rectMDI);
    pFrame->ScreenToClient(rectMDI);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    EXPECT_EQ(rectMDI.right, rectClient.right);
    EXPECT_EQ(rectMDI.bottom, rectClient.bottom);
    pDoc->m_bRefuseClose = FALSE;
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(MdiFrameTest, PreviewFromAChildEndsWithANewChildAndLeavesNoRecord)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, (CView*)NULL);
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(50);
    ASSERT_TRUE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_FALSE(pFrame->m_wndToolBar.IsWindowVisible());
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    orvisk_test::SaveScreenPng(rectFrame, "frames-mdi-print-preview");
    // A new child ends the preview.
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    EXPECT_FALSE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(pFrame->GetPrintPreviewFrame(), (CFrameWnd*)NULL);

    // Preview again, then WM_CLOSE of the frame ends only the preview.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(50);
    ASSERT_TRUE(pFrame->GetDockManager()->IsPrintPreviewValid());
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(30);
    ASSERT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_FALSE(pFrame->GetDockManager()->IsPrintPreviewValid());
}

TEST_F(MdiFrameTest, ChildRecordedAsPreviewFrameIsForgottenWhenItDies)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pFrame->SetPrintPreviewFrame(pChild);
    pChild->MDIDestroy();
    PumpMessages(20);
    EXPECT_EQ(pFrame->GetPrintPreviewFrame(), (CFrameWnd*)NULL);
    // WM_CLOSE now closes the frame instead of messaging a dead child.
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    EXPECT_FALSE(::IsWindow(pFrame->GetSafeHwnd()));
    pFrame = NULL;
    App().m_pMainWnd = NULL;
}

TEST_F(MdiFrameTest, FiftyChildrenLeaveNoWindowOrObjectBehind)
{
    // One round first: what is made once per process is made then.
    CRAZPMDIChildWnd* pFirst = NewChild();
    ASSERT_NE(pFirst, (CRAZPMDIChildWnd*)NULL);
    pFirst->SendMessage(WM_CLOSE);
    PumpMessages(20);
    const LiveObjects before = LiveObjects::Now();
    for (int i = 0; i < 50; i++)
    {
        CRAZPMDIChildWnd* pChild = NewChild(i % 2 == 0 ? pTemplate : pTemplate2);
        ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
        pChild->SendMessage(WM_CLOSE);
        PumpMessages(5);
    }
    PumpMessages(20);
    ExpectNothingLeftSince(before);
}

TEST_F(MdiFrameTest, ClosingTheFrameDestroysEveryMenuHandleOnceByItsOwner)
{
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    ASSERT_NE(NewChild(pTemplate2), (CRAZPMDIChildWnd*)NULL);
    HMENU hDefault = pFrame->Impl().GetDefaultMenu();
    HMENU hShared = pTemplate->m_hMenuShared;
    HMENU hShared2 = pTemplate2->m_hMenuShared;
    ASSERT_TRUE(::IsMenu(hDefault));
    App().CloseAllDocuments(TRUE);
    pFrame->DestroyWindow();
    pFrame = NULL;
    App().m_pMainWnd = NULL;
    PumpMessages(20);
    // The bar destroyed the default menu; the templates still hold theirs.
    EXPECT_FALSE(::IsMenu(hDefault));
    EXPECT_TRUE(::IsMenu(hShared));
    EXPECT_TRUE(::IsMenu(hShared2));
    delete App().m_pDocManager;
    App().m_pDocManager = NULL;
    EXPECT_FALSE(::IsMenu(hShared));
    EXPECT_FALSE(::IsMenu(hShared2));
}

TEST_F(MdiFrameTest, TenChildrenListTheMoreWindowsEntryLikeAnyOther)
{
    for (int i = 0; i < 10; i++)
        ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    CRAZPPopupMenu* pPopup = OpenPopup(ID_WINDOW_CASCADE, _T("Cascade"));
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    // The command, a separator, nine children and the more-windows entry.
    ASSERT_EQ(pBar->GetCount(), 12);
    for (int i = 2; i < 12; i++)
        EXPECT_EQ(pBar->GetButton(i)->m_nID, (UINT)(0xFF00 + i - 2));
    EXPECT_FALSE(pBar->GetButton(11)->m_strText.IsEmpty());
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);
}

// The windows-dialog item ends the window list; while shortened menus are in
// use (a list of basic commands) its command joins the basic commands.
TEST_F(MdiFrameTest, TheWindowsDialogCommandJoinsTheBasicCommandsWhenTheyAreUsed)
{
    const UINT kWindowsDlg = 0x8F20;
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    pFrame->m_uiWindowsDlgMenuId = kWindowsDlg;
    pFrame->m_strWindowsDlgMenuText = _T("&Windows...");
    pFrame->m_bShowWindowsDlgAlways = TRUE;
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
    for (bool bBasicList : {false, true})
    {
        if (bBasicList)
            CRAZPToolBar::AddBasicCommand(ID_TEST_CMD_A);
        CRAZPPopupMenu* pPopup = OpenPopup(ID_WINDOW_CASCADE, _T("Cascade"));
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        ASSERT_GT(pBar->GetCount(), 0);
        EXPECT_EQ(kWindowsDlg, pBar->GetButton(pBar->GetCount() - 1)->m_nID) << bBasicList;
        EXPECT_EQ(bBasicList, CRAZPToolBar::IsBasicCommand(kWindowsDlg) != FALSE);
        EXPECT_EQ(bBasicList ? 2 : 0, (int)CRAZPToolBar::m_lstBasicCommands.GetCount());
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(20);
    }
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
    pFrame->m_uiWindowsDlgMenuId = 0;
}

TEST_F(MdiFrameTest, AMaximizedChildPutsItsWindowButtonsOnTheMenuBar)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    EXPECT_FALSE(pFrame->m_wndMenuBar.IsMaximizeMode());
    pChild->MDIMaximize();
    PumpMessages(30);
    EXPECT_TRUE(pFrame->m_wndMenuBar.IsMaximizeMode());
    EXPECT_GT(pFrame->m_wndMenuBar.GetMDIButtonCount(), 0);
    EXPECT_NE(pFrame->m_wndMenuBar.GetSystemMenuButton(), (CRAZPToolbarSystemMenuButton*)NULL);
    pChild->MDIRestore();
    PumpMessages(30);
    EXPECT_FALSE(pFrame->m_wndMenuBar.IsMaximizeMode());
    EXPECT_EQ(pFrame->m_wndMenuBar.GetMDIButtonCount(), 0);
}

// A child that counts the menu updates of its activation.
class CCountingChild : public CRAZPMDIChildWnd
{
    DECLARE_DYNCREATE(CCountingChild)
public:
    int nMenuUpdates = 0;
    void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) override
    {
        nMenuUpdates++;
        CRAZPMDIChildWnd::OnUpdateFrameMenu(bActive, pActivateWnd, hMenuAlt);
    }
};
IMPLEMENT_DYNCREATE(CCountingChild, CRAZPMDIChildWnd)

// While its activation runs, this child has another one activated too.
class CNestingChild : public CCountingChild
{
    DECLARE_DYNCREATE(CNestingChild)
public:
    static HWND s_hwndNested;
    void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) override
    {
        if (bActive && s_hwndNested != NULL)
        {
            HWND hwndNested = s_hwndNested;
            s_hwndNested = NULL;
            ::SendMessage(hwndNested, WM_MDIACTIVATE, (WPARAM)m_hWnd, (LPARAM)hwndNested);
        }
        CCountingChild::OnUpdateFrameMenu(bActive, pActivateWnd, hMenuAlt);
    }
};
IMPLEMENT_DYNCREATE(CNestingChild, CCountingChild)
HWND CNestingChild::s_hwndNested = NULL;

TEST_F(MdiFrameTest, ANestedActivationOnlyUpdatesTheActiveFlag)
{
    CNestingChild* pOuter = new CNestingChild;
    ASSERT_TRUE(pOuter->Create(NULL, _T("Outer"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                               pFrame));
    CCountingChild* pNested = new CCountingChild;
    ASSERT_TRUE(pNested->Create(NULL, _T("Nested"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CRect(40, 40, 340, 240), pFrame));
    pNested->MDIActivate();
    PumpMessages(30);
    ASSERT_EQ(pFrame->MDIGetActive(), (CMDIChildWnd*)pNested);
    ASSERT_FALSE(pOuter->IsActiveChild());

    // Deactivated normally first: the base handling runs.
    pOuter->MDIActivate();
    PumpMessages(30);
    ASSERT_EQ(pFrame->MDIGetActive(), (CMDIChildWnd*)pOuter);
    EXPECT_FALSE(pNested->IsActiveChild());
    const int nNestedUpdates = pNested->nMenuUpdates;
    const int nOuterUpdates = pOuter->nMenuUpdates;

    // Activating the outer child again activates the other one inside it:
    // that inner activation only sets the flag.
    pNested->MDIActivate();
    PumpMessages(30);
    const int nNestedUpdates2 = pNested->nMenuUpdates;
    EXPECT_GT(nNestedUpdates2, nNestedUpdates);
    CNestingChild::s_hwndNested = pNested->GetSafeHwnd();
    pOuter->MDIActivate();
    PumpMessages(30);
    EXPECT_EQ(CNestingChild::s_hwndNested, (HWND)NULL);
    EXPECT_TRUE(pOuter->IsActiveChild());
    EXPECT_GT(pOuter->nMenuUpdates, nOuterUpdates);
    EXPECT_TRUE(pNested->IsActiveChild()) << "the nested activation set the flag";
    // Only the normal deactivation reached the nested child's base handling.
    EXPECT_EQ(pNested->nMenuUpdates, nNestedUpdates2 + 1);
    EXPECT_EQ(pFrame->MDIGetActive(), (CMDIChildWnd*)pOuter);
    pNested->MDIDestroy();
    pOuter->MDIDestroy();
    PumpMessages(20);
}

TEST_F(MdiFrameTest, ARightClickOnTheEmptyClientAreaOpensTheBarsMenu)
{
    pFrame->m_wndToolBar.SetWindowText(_T("Standard"));
    pFrame->GetDockManager()->m_bBarsMenuEnabled = TRUE;
    CRect rectClient;
    ::GetWindowRect(pFrame->m_hWndMDIClient, rectClient);
    const POINT pt = {rectClient.right - 30, rectClient.bottom - 30};
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(30);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return g_pActivePopupMenu != NULL; }, 5000));
    PumpMessages(30);
    CRAZPPopupMenuBar* pBar = g_pActivePopupMenu->GetMenuBar();
    std::vector<CString> texts;
    for (int i = 0; i < pBar->GetCount(); i++)
        texts.push_back(pBar->GetButton(i)->m_strText);
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(_T("Standard"))), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(_T("Pane"))), texts.end());
    EXPECT_TRUE(pFrame->GetDockManager()->m_bBarsMenuOpen);
    CRect rectPopup;
    g_pActivePopupMenu->GetWindowRect(rectPopup);
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(pt));
    g_pActivePopupMenu->SendMessage(WM_CLOSE);
    PumpMessages(30);
    EXPECT_FALSE(pFrame->GetDockManager()->m_bBarsMenuOpen);

    // Without the bars menu switched on nothing opens.
    pFrame->GetDockManager()->m_bBarsMenuEnabled = FALSE;
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpMessages(100);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
}

TEST_F(MdiFrameTest, PreviewHidesTheMDITabsThroughEveryLayoutAndLeavingShowsThemAgain)
{
    CRAZPMDITabSettings settings;
    pFrame->GetClientArea().SetTabsMode(TRUE, settings);
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    CRAZPTabWnd& wndTab = pFrame->GetClientArea().GetTabWnd();
    ASSERT_TRUE(wndTab.IsWindowVisible());
    ASSERT_EQ(wndTab.GetTabsNum(), 2);

    CView* pView = pFrame->MDIGetActive()->GetActiveView();
    ASSERT_NE(pView, (CView*)NULL);
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(50);
    ASSERT_TRUE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_FALSE(pFrame->GetClientArea().AreTabsVisible());
    EXPECT_FALSE(wndTab.IsWindowVisible());
    // Layouts while the preview runs keep them hidden.
    pFrame->AdjustDockingLayout();
    pFrame->RecalcLayout();
    pFrame->SetWindowPos(NULL, 0, 0, 860, 600, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(30);
    EXPECT_FALSE(wndTab.IsWindowVisible());

    // Closing the frame ends only the preview; the tabs come back.
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(50);
    ASSERT_FALSE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_TRUE(pFrame->GetClientArea().AreTabsVisible());
    EXPECT_TRUE(wndTab.IsWindowVisible());
    EXPECT_EQ(wndTab.GetTabsNum(), 2);
}

// A frame of its own class, loaded, shown and made the main window; NULL
// when it cannot be loaded.
template <class TFrame>
TFrame* ShowOwnMdiFrame()
{
    App();
    TFrame* pFrame = new TFrame;
    if (!pFrame->LoadFrame(IDR_MDI_FRAME))
        return NULL;
    App().m_pMainWnd = pFrame;
    pFrame->SetWindowPos(NULL, 20, 20, 800, 600, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOW);
    return pFrame;
}

// An MDI frame whose client window is not subclassed has no tab window.
class CPlainClientMdiFrame : public CMdiTestFrame
{
public:
    CPlainClientMdiFrame() { m_bDoSubclass = FALSE; }
};

TEST(MdiFrameWithoutTabWindow, ARightClickOnTheClientAreaOpensNoMenu)
{
    CPlainClientMdiFrame* pFrame = ShowOwnMdiFrame<CPlainClientMdiFrame>();
    ASSERT_NE(pFrame, (CPlainClientMdiFrame*)NULL);
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    ASSERT_EQ(pFrame->GetClientArea().GetSafeHwnd(), (HWND)NULL);
    pFrame->GetDockManager()->m_bBarsMenuEnabled = TRUE;
    CRect rectClient;
    ::GetWindowRect(pFrame->m_hWndMDIClient, rectClient);
    orvisk_test::MoveCursorTo({rectClient.right - 30, rectClient.bottom - 30});
    PumpMessages(30);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpMessages(150);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    g_pActivePopupMenu = NULL;
    pFrame->DestroyWindow();
    App().m_pMainWnd = NULL;
    PumpMessages(20);
}

// Records the frame's hidden-bar list as the frame dies.
class CRecordingMdiFrame : public CMdiTestFrame
{
public:
    static int s_nHiddenAtDestroy;
    void PostNcDestroy() override
    {
        s_nHiddenAtDestroy = (int)GetDockManager()->m_lstMDITabbedBars.GetCount();
        CMdiTestFrame::PostNcDestroy();
    }
};
int CRecordingMdiFrame::s_nHiddenAtDestroy = -1;

TEST(MdiFrameClosing, ClosingTheFrameDoesNotHideAHostedPaneInTheBarList)
{
    CRecordingMdiFrame* pFrame = ShowOwnMdiFrame<CRecordingMdiFrame>();
    ASSERT_NE(pFrame, (CRecordingMdiFrame*)NULL);
    CRAZPMDIChildWnd* pChild = pFrame->DockBarAsMDIChild(&pFrame->m_wndPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    ASSERT_TRUE(pFrame->m_wndPane.IsMDITabbed());
    EXPECT_TRUE(pFrame->GetDockManager()->m_lstMDITabbedBars.IsEmpty());
    CRecordingMdiFrame::s_nHiddenAtDestroy = -1;
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(30);
    App().m_pMainWnd = NULL;
    EXPECT_EQ(CRecordingMdiFrame::s_nHiddenAtDestroy, 0);
}

// A key typed into an edit hosted on a toolbar of an MDI frame is still an
// accelerator.
TEST_F(MdiFrameTest, AKeyTypedIntoAHostedEditIsAnAcceleratorInAnMdiFrame)
{
    CRAZPToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE830));
    CRAZPToolbarEditBoxButton edit;
    edit.m_nID = ID_TEST_CMD_C;
    edit.m_iWidth = 100;
    bar.InsertButtonCopy(edit);
    bar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar);
    bar.RecalcLayout();
    pFrame->RecalcLayout();
    PumpMessages(50);
    HWND hwndEdit = bar.GetButton(0)->GetHwnd();
    ASSERT_NE(hwndEdit, (HWND)NULL);
    orvisk_test::ClickWindow(hwndEdit);
    PumpMessages(60);
    ASSERT_EQ(::GetFocus(), hwndEdit);
    pFrame->commands.clear();
    orvisk_test::PressKey('E');
    orvisk_test::PumpFor(100, [] {
        orvisk_test::DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; });
    });
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEST_EDIT_CMD});
    char szText[16] = {};
    ::GetWindowTextA(hwndEdit, szText, sizeof(szText));
    EXPECT_STREQ(szText, "");
    pFrame->RemoveControlBar(&bar);
    bar.DestroyWindow();
}

// A point of a window's non-client area that answers the hit-test code.
POINT FindNonClientPoint(HWND hwnd, LRESULT nHit)
{
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    for (int y = rect.top; y < rect.top + 40; y++)
        for (int x = rect.right - 1; x > rect.left; x--)
            if (::SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == nHit)
                return POINT{x - 4, y + 4};
    return POINT{-1, -1};
}

// The client area of a maximized child is the MDI client's: nothing of it
// lies under the menu bar or the toolbar above, whatever made it maximized
// and whatever changed the frame's layout afterwards.
TEST_F(MdiFrameTest, AMaximizedChildsClientAreaIsTheMDIClientAreaBelowTheBars)
{
    CRAZPMDIChildWnd* pFirst = NewChild();
    ASSERT_NE(pFirst, (CRAZPMDIChildWnd*)NULL);
    NewChild();
    pFirst->MDIActivate();
    PumpMessages(30);
    const UINT kFullScreenCmd = 0x8F10;
    pFrame->EnableFullScreenMode(kFullScreenCmd);

    auto check = [&](const char* pszStep) {
        CRAZPMDIChildWnd* pActive = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, pFrame->MDIGetActive());
        ASSERT_NE(pActive, (CRAZPMDIChildWnd*)NULL) << pszStep;
        ASSERT_TRUE(pActive->IsZoomed()) << pszStep;
        CRect rectArea, rectChild, rectMenuBar, rectView;
        ::GetClientRect(pFrame->m_hWndMDIClient, rectArea);
        ::ClientToScreen(pFrame->m_hWndMDIClient, (LPPOINT)&rectArea.TopLeft());
        ::ClientToScreen(pFrame->m_hWndMDIClient, (LPPOINT)&rectArea.BottomRight());
        pActive->GetClientRect(rectChild);
        pActive->ClientToScreen(rectChild);
        EXPECT_EQ(rectArea, rectChild) << pszStep;
        pFrame->m_wndMenuBar.GetWindowRect(rectMenuBar);
        EXPECT_GE(rectChild.top, rectMenuBar.bottom) << pszStep;
        if (pFrame->m_wndToolBar.IsWindowVisible())
        {
            CRect rectToolBar;
            pFrame->m_wndToolBar.GetWindowRect(rectToolBar);
            EXPECT_GE(rectChild.top, rectToolBar.bottom) << pszStep;
        }
        ASSERT_NE(pActive->GetActiveView(), (CView*)NULL);
        pActive->GetActiveView()->GetWindowRect(rectView);
        EXPECT_EQ(rectChild.top, rectView.top) << pszStep;
    };

    // The maximize button pressed with the mouse.
    POINT pt = FindNonClientPoint(pFirst->m_hWnd, HTMAXBUTTON);
    ASSERT_NE(pt.x, -1);
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::ClickHere();
    orvisk_test::PumpUntil([&] { return pFirst->IsZoomed() != FALSE; }, 3000);
    PumpMessages(30);
    check("maximize button");

    pFrame->ShowControlBar(&pFrame->m_wndToolBar, FALSE, FALSE, FALSE);
    pFrame->RecalcLayout();
    PumpMessages(30);
    check("toolbar hidden");
    pFrame->ShowControlBar(&pFrame->m_wndToolBar, TRUE, FALSE, FALSE);
    pFrame->RecalcLayout();
    PumpMessages(30);
    check("toolbar shown");

    pFrame->ShowFullScreen();
    PumpMessages(40);
    ASSERT_TRUE(pFrame->IsFullScreen());
    check("full screen");
    pFrame->ShowFullScreen();
    PumpMessages(40);
    ASSERT_FALSE(pFrame->IsFullScreen());
    check("full screen left");

    // A new child opens maximized.
    NewChild();
    PumpMessages(30);
    check("new child");

    pFrame->SetWindowPos(NULL, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE);
    PumpMessages(30);
    check("frame resized");
}

struct WinEvent
{
    DWORD event;
    HWND hwnd;
    LONG idChild;
};
std::vector<WinEvent> g_frameWinEvents;
void WINAPI RecordFrameWinEvent(DWORD event, HWND hwnd, LONG, LONG idChild)
{
    g_frameWinEvents.push_back(WinEvent{event, hwnd, idChild});
}

// With accessibility notification, a popup is announced when it opens and
// when it closes, and a focused menu bar announces its highlighted item
// again after its menu closed. (The button that opened a menu forgets it
// before the frame hears of the closing, so every popup ends as a popup.)
TEST_F(MdiFrameTest, PopupsOpeningAndClosingAreAnnouncedToAccessibilityClients)
{
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    g_frameWinEvents.clear();
    g_razpGlobalData.pfnNotifyWinEvent = RecordFrameWinEvent;
    auto count = [](DWORD event, HWND hwnd) {
        return std::count_if(g_frameWinEvents.begin(), g_frameWinEvents.end(),
                             [&](const WinEvent& e) { return e.event == event && e.hwnd == hwnd; });
    };

    // A context popup without a button: start and popup end.
    CRAZPPopupMenu* pPopup = OpenPopup(ID_TEST_CMD_A, _T("A"));
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    HWND hwndPopup = pPopup->GetSafeHwnd();
    EXPECT_EQ(count(EVENT_SYSTEM_MENUPOPUPSTART, hwndPopup), 1);
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);
    EXPECT_EQ(count(EVENT_SYSTEM_MENUPOPUPEND, hwndPopup), 1);
    EXPECT_EQ(count(EVENT_SYSTEM_MENUEND, hwndPopup), 0);

    // The menu bar's first menu, closed while the bar has the focus.
    CRAZPMenuBar& bar = pFrame->m_wndMenuBar;
    int iMenu = -1;
    for (int i = 0; i < bar.GetCount() && iMenu < 0; i++)
        if (bar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CRAZPToolbarMenuButton)) && bar.GetButton(i)->m_nID == (UINT)-1)
            iMenu = i;
    ASSERT_GE(iMenu, 0);
    ASSERT_TRUE(bar.DropDownMenu(bar.GetButton(iMenu)));
    PumpMessages(20);
    CRAZPToolbarMenuButton* pOpener = bar.GetDroppedDownMenu();
    ASSERT_NE(pOpener, (CRAZPToolbarMenuButton*)NULL);
    CRAZPPopupMenu* pMenu = pOpener->GetPopupMenu();
    ASSERT_NE(pMenu, (CRAZPPopupMenu*)NULL);
    hwndPopup = pMenu->GetSafeHwnd();
    EXPECT_EQ(count(EVENT_SYSTEM_MENUPOPUPSTART, hwndPopup), 1);
    bar.SetFocus();
    ASSERT_EQ(::GetFocus(), bar.GetSafeHwnd());
    g_frameWinEvents.clear();
    pMenu->SendMessage(WM_CLOSE);
    PumpMessages(20);
    EXPECT_EQ(count(EVENT_SYSTEM_MENUPOPUPEND, hwndPopup), 1);
    auto it = std::find_if(g_frameWinEvents.begin(), g_frameWinEvents.end(),
                           [&](const WinEvent& e) { return e.event == EVENT_OBJECT_FOCUS && e.hwnd == bar.GetSafeHwnd(); });
    ASSERT_NE(it, g_frameWinEvents.end());
    EXPECT_GE(it->idChild, 1);
    g_razpGlobalData.pfnNotifyWinEvent = NULL;
}

}  // namespace
