// The outlook bar docked in the docking test frame: its outlook window, its
// tab area, docking answers and the page that may not leave a single-page bar.
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPOutlookBarPane.h"
#include "RAZPWorkspaceManager.h"
#include "input_helpers.h"
#include "RAZPMiniFrameWnd.h"
#include "dock_test_host.h"

#include "pane_test_host.h"
#include "plain_page.h"
#include "screenshot.h"
#include "window_helpers.h"
#include "workspace_version.h"
#include "framework_pump.h"
#include "gdi_probe.h"

#include <climits>
#include <map>
#include <set>
#include <memory>

namespace ORVISK_TEST_FILE {

using namespace pane_test;
using outlook_test::CPlainPage;

class OutlookBar : public ::testing::Test
{
protected:
    CPaneHost* frame = nullptr;
    CRAZPOutlookBar* bar = nullptr;
    CPlainPage pages[3];

    void SetUp() override
    {
        frame = CreatePaneHost();
        ASSERT_NE(nullptr, frame);
        bar = new CRAZPOutlookBar;
        ASSERT_TRUE(bar->Create(_T("Shortcuts"), frame, CRect(0, 0, 180, 300), 3001,
                                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        EXPECT_EQ(CString(_T("Shortcuts")), bar->GetBarName());
        frame->RecalcLayout();
        orvisk_test::PumpMessages(40);
    }
    void TearDown() override
    {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        orvisk_test::PumpMessages(20);
    }
    void AddPages(int n)
    {
        CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
        const TCHAR* labels[] = {_T("Mail"), _T("Calendar"), _T("Contacts")};
        for (int i = 0; i < n; i++)
        {
            ASSERT_TRUE(pages[i].CreatePage(pWnd, 400 + i, labels[i]));
            pWnd->AddTab(&pages[i], labels[i], (UINT)-1, FALSE);
        }
        pWnd->RecalcLayout();
        orvisk_test::PumpMessages(30);
    }
};

// Create docks a resizable bar at once on its side with every side enabled;
// a bar without the resize flag only joins the frame's dock manager.
TEST_F(OutlookBar, CreateDocksAResizableBarAndOnlyAddsAnotherToTheDockManager)
{
    EXPECT_EQ((DWORD)CBRS_ALIGN_ANY, bar->GetEnabledAlignment());
    EXPECT_TRUE(bar->IsDocked());
    EXPECT_NE(nullptr, frame->GetDockManager()->FindBarByID(3001, TRUE));
    CRect rectFrame, rectBar;
    frame->GetClientRect(rectFrame);
    bar->GetWindowRect(rectBar);
    frame->ScreenToClient(rectBar);
    EXPECT_EQ(rectFrame.left, rectBar.left);
    EXPECT_EQ(rectFrame.Height(), rectBar.Height());

    CRAZPOutlookBar* fixed = new CRAZPOutlookBar;
    ASSERT_TRUE(fixed->Create(_T("Fixed"), frame, CRect(0, 0, 160, 300), 3004, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT,
                              RAZP_DOCK_FLAG_CLOSE));
    EXPECT_EQ(fixed, frame->GetDockManager()->FindBarByID(3004, TRUE));
    EXPECT_EQ(nullptr, fixed->GetDefaultSlider());   // not docked into a side's tree
    EXPECT_EQ(frame, fixed->GetParent());
    fixed->DestroyWindow();
}

// The thread's WM_NCCALCSIZE messages per window, while a hook is set.
std::map<HWND, int> g_ncCalcSizes;
LRESULT CALLBACK CountNcCalcSize(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = (const CWPSTRUCT*)lParam;
    if (nCode == HC_ACTION && p->message == WM_NCCALCSIZE)
        g_ncCalcSizes[p->hwnd]++;
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// With the mode flag on, a page change names the bar after the page and
// redraws the caption that shows it: the bar's own when docked, its mini
// frame's when it floats.
TEST_F(OutlookBar, APageChangeRedrawsTheCaptionOfAFloatingBarsMiniFrame)
{
    AddPages(2);
    bar->SetToolbarMode(TRUE);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    ASSERT_TRUE(bar->FloatControlBar(CRect(300, 200, 480, 500)));
    orvisk_test::PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = bar->GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pMiniFrame);
    ASSERT_FALSE(bar->IsDocked());
    const int iOther = pWnd->GetActiveTab() == 0 ? 1 : 0;
    g_ncCalcSizes.clear();
    HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, CountNcCalcSize, NULL, ::GetCurrentThreadId());
    ASSERT_TRUE(pWnd->SetActiveTab(iOther));
    ::UnhookWindowsHookEx(hHook);
    CString strLabel, strText;
    pWnd->GetTabLabel(iOther, strLabel);
    bar->GetWindowText(strText);
    EXPECT_EQ(strLabel, strText);
    EXPECT_GE(g_ncCalcSizes[pMiniFrame->GetSafeHwnd()], 1);
    bar->SetToolbarMode(FALSE);
}

TEST_F(OutlookBar, TheOutlookWindowFillsTheBarWithItsPageButtons)
{
    AddPages(3);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    ASSERT_NE(nullptr, pWnd);
    EXPECT_EQ(101, pWnd->GetDlgCtrlID());
    CRect rectBar, rectWnd;
    bar->GetClientRect(rectBar);
    pWnd->GetClientRect(rectWnd);
    EXPECT_EQ(rectBar.Size(), rectWnd.Size());
    CRect rectTop, rectBottom;
    bar->GetTabArea(rectTop, rectBottom);
    EXPECT_FALSE(rectTop.IsRectEmpty());
    EXPECT_FALSE(rectBottom.IsRectEmpty());
    EXPECT_EQ(3, bar->HitTestForDocking(rectTop.CenterPoint(), 4));
    EXPECT_EQ(3, bar->HitTestForDocking(rectBottom.CenterPoint(), 4));
    EXPECT_FALSE(bar->AllowInsertBefore());
    orvisk_test::SaveWindowPng(frame->m_hWnd, "outlook_bar");
}

TEST_F(OutlookBar, ABarWithASinglePageCannotLoseIt)
{
    AddPages(1);
    EXPECT_FALSE(bar->FloatTab(&pages[0], 0, 1));
    EXPECT_EQ(1, bar->GetOutlookWnd()->GetTabsNum());
}

TEST_F(OutlookBar, AnEmptyBarTakesAPaneDroppedAnywhereAsATab)
{
    CRect rect;
    bar->GetWindowRect(rect);
    EXPECT_EQ(3, bar->HitTestForDocking(rect.CenterPoint(), 4));
}

TEST_F(OutlookBar, ScrollButtonsNeverShowInToolbarMode)
{
    AddPages(2);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    pWnd->ShowScrollButtons(TRUE, TRUE, TRUE);
    orvisk_test::PumpMessages(20);
    EXPECT_TRUE(pWnd->GetScrollUpButton().IsWindowVisible());
    bar->SetToolbarMode(TRUE);
    pWnd->ShowScrollButtons(TRUE, TRUE, TRUE);
    EXPECT_FALSE(pWnd->AreScrollButtonsShown());
    bar->SetToolbarMode(FALSE);
}

TEST_F(OutlookBar, BesideABarThatCannotFloatNothingDocks)
{
    AddPages(3);
    CRect rect;
    bar->GetWindowRect(rect);
    const CPoint ptBeside(rect.right + 2, rect.CenterPoint().y);
    const CPoint ptPage(rect.CenterPoint().x, rect.CenterPoint().y);

    // A bar that can float: docking beside it, nothing over its page.
    ASSERT_TRUE(bar->CanFloat());
    EXPECT_EQ(2, bar->HitTestForDocking(ptBeside, 4));
    EXPECT_EQ(0, bar->HitTestForDocking(ptPage, 4));

    // One that cannot: nothing beside it, a tab anywhere over it.
    bar->SetDockingFlags(bar->GetDockingFlags() & ~RAZP_DOCK_FLAG_FLOAT);
    ASSERT_FALSE(bar->CanFloat());
    EXPECT_EQ(0, bar->HitTestForDocking(ptBeside, 4));
    EXPECT_EQ(0, bar->HitTestForDocking(CPoint(rect.left - 3, rect.CenterPoint().y), 4));
    EXPECT_EQ(3, bar->HitTestForDocking(ptPage, 4));
}

// A page pane moved from one outlook bar to another.
class OutlookBarDocking : public OutlookBar
{
protected:
    CRAZPOutlookBar* other = nullptr;
    CRAZPOutlookBarPane* pane = nullptr;
    CPlainPage otherPage;

    void SetUp() override
    {
        OutlookBar::SetUp();
        AddPages(2);
        other = new CRAZPOutlookBar;
        ASSERT_TRUE(other->Create(_T("Folders"), frame, CRect(0, 0, 160, 300), 3003,
                                  WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT));
        ASSERT_TRUE(otherPage.CreatePage(other->GetOutlookWnd(), 450, _T("Archive")));
        other->GetOutlookWnd()->AddTab(&otherPage, _T("Archive"), (UINT)-1, FALSE);
        pane = new CRAZPOutlookBarPane;
        ASSERT_TRUE(pane->Create(bar->GetOutlookWnd(), WS_CHILD | CBRS_TOP, 460, 0));
        pane->SetWindowText(_T("Cameras"));
        bar->GetOutlookWnd()->AddTab(pane, _T("Cameras"), (UINT)-1, FALSE);
        frame->RecalcLayout();
        orvisk_test::PumpMessages(40);
    }
    int TabOf(CRAZPOutlookBar* pBar, CWnd* pWnd)
    {
        CRAZPOutlookWnd* pOutlook = pBar->GetOutlookWnd();
        for (int i = 0; i < pOutlook->GetTabsNum(); i++)
            if (pOutlook->GetTabWndUnwrapped(i) == pWnd)
                return i;
        return -1;
    }
};

TEST_F(OutlookBarDocking, AMouseDragDocksOnlyOnceTheCursorHasLeftTheBar)
{
    CRect rectBar, rectOther;
    bar->GetWindowRect(rectBar);
    other->GetWindowRect(rectOther);
    orvisk_test::MoveCursorTo(rectBar.CenterPoint());
    EXPECT_FALSE(pane->CanDockNow(other, RAZP_DM_MOUSE));
    EXPECT_EQ(NULL, pane->GetRememberedOutlookBar());
    EXPECT_TRUE(pane->CanDockNow(other, RAZP_DM_DBL_CLICK));

    orvisk_test::MoveCursorTo(rectOther.CenterPoint());
    CRAZPBaseControlBar* pFound = nullptr;
    EXPECT_TRUE(pane->FindDockBarUnderCursor(CPoint(0, 0), &pFound));
    EXPECT_EQ(other, pFound);
    EXPECT_TRUE(pane->CanDockNow(other, RAZP_DM_MOUSE));
    EXPECT_EQ(bar->GetSafeHwnd(), pane->GetRememberedOutlookBar());
    ASSERT_TRUE(pane->DockByMouse(other));
    orvisk_test::PumpMessages(30);

    CRAZPOutlookWnd* pOther = other->GetOutlookWnd();
    ASSERT_EQ(2, pOther->GetTabsNum());
    EXPECT_EQ(1, TabOf(other, pane));
    EXPECT_EQ(1, pOther->GetActiveTab());
    CString strLabel;
    pOther->GetTabLabel(1, strLabel);
    EXPECT_EQ(CString(_T("Cameras")), strLabel);
    // There it is a page in an outlook docking pane.
    CWnd* pWrapper = pOther->GetTabWnd(1);
    EXPECT_TRUE(pWrapper->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBarDockingPane)));
    EXPECT_EQ(pWrapper, pane->GetParent());
    EXPECT_EQ(-1, TabOf(bar, pane));
}

TEST_F(OutlookBarDocking, TheRecentMethodReturnsToTheRememberedBar)
{
    CRect rectOther;
    other->GetWindowRect(rectOther);
    orvisk_test::MoveCursorTo(rectOther.CenterPoint());
    ASSERT_TRUE(pane->CanDockNow(other, RAZP_DM_MOUSE));
    ASSERT_TRUE(pane->DockToDockBar(other, NULL, RAZP_DM_MOUSE));
    ASSERT_EQ(1, TabOf(other, pane));
    pane->SetWindowText(_T("Cameras (2)"));
    // Back to the bar it left, whatever target is named.
    const int nOtherTabs = other->GetOutlookWnd()->GetTabsNum();
    ASSERT_TRUE(pane->DockToDockBar(NULL, NULL, RAZP_DM_DBL_CLICK));
    // The page and the wrapper that held it leave the other bar.
    EXPECT_EQ(-1, TabOf(other, pane));
    EXPECT_EQ(nOtherTabs - 1, other->GetOutlookWnd()->GetTabsNum());
    const int iTab = TabOf(bar, pane);
    EXPECT_EQ(bar->GetOutlookWnd()->GetTabsNum() - 1, iTab);
    EXPECT_EQ(iTab, bar->GetOutlookWnd()->GetActiveTab());
    CString strLabel;
    bar->GetOutlookWnd()->GetTabLabel(iTab, strLabel);
    EXPECT_EQ(CString(_T("Cameras (2)")), strLabel);
}

TEST_F(OutlookBarDocking, OtherMethodsAndTargetsAreRefused)
{
    const int nBefore = other->GetOutlookWnd()->GetTabsNum();
    for (int nMethod : {RAZP_DM_UNKNOWN, RAZP_DM_SHOW, RAZP_DM_RECT, RAZP_DM_STANDARD})
        EXPECT_FALSE(pane->DockToDockBar(other, NULL, nMethod)) << nMethod;
    CRAZPDockingControlBar plain;
    EXPECT_FALSE(pane->DockToDockBar(&plain, NULL, RAZP_DM_MOUSE));
    EXPECT_FALSE(pane->DockToDockBar(NULL, NULL, RAZP_DM_MOUSE));
    // Nothing remembered yet: the recent method has nowhere to go.
    EXPECT_FALSE(pane->DockToDockBar(other, NULL, RAZP_DM_DBL_CLICK));
    EXPECT_EQ(nBefore, other->GetOutlookWnd()->GetTabsNum());
    EXPECT_EQ(bar->GetOutlookWnd(), pane->GetParent());
}

// A page wrapper that counts its deletions.
class CCountedPageWrapper : public CRAZPOutlookBarDockingPane
{
    DECLARE_DYNCREATE(CCountedPageWrapper)

public:
    ~CCountedPageWrapper() override { s_nDeleted++; }
    static int s_nDeleted;
};
IMPLEMENT_DYNCREATE(CCountedPageWrapper, CRAZPOutlookBarDockingPane)
int CCountedPageWrapper::s_nDeleted = 0;

// A plain window added as a detachable page goes into an outlook docking
// pane, which ends with its window.
TEST_F(OutlookBar, ADetachablePlainPageIsWrappedIntoAnOutlookDockingPane)
{
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    EXPECT_EQ(RUNTIME_CLASS(CRAZPOutlookBarDockingPane), pWnd->m_pWrapperClass);
    EXPECT_TRUE(pWnd->m_bWrapDetachableWnds);
    CPlainPage* pPage = new CPlainPage;
    ASSERT_TRUE(pPage->CreatePage(pWnd, 470, _T("Notes")));
    ASSERT_EQ(0, pWnd->AddTab(pPage, _T("Notes"), (UINT)-1, TRUE));
    CRAZPOutlookBarDockingPane* pWrapper = DYNAMIC_DOWNCAST(CRAZPOutlookBarDockingPane, pWnd->GetTabWnd(0));
    ASSERT_NE(nullptr, pWrapper);
    EXPECT_EQ(pPage, pWrapper->GetWrappedWnd());
    EXPECT_EQ(pWrapper, pPage->GetParent());
    EXPECT_EQ(pWnd, pWrapper->GetParent());
    EXPECT_EQ(470, pWrapper->GetDlgCtrlID());
    EXPECT_EQ(RUNTIME_CLASS(CRAZPOutlookBar), pWrapper->GetTabbedControlBarRTC());
    EXPECT_EQ(0, pWrapper->GetCaptionHeight());
    EXPECT_TRUE(bar->CanAcceptBar(pWrapper));
    // A page not meant to leave the bar stays as it is.
    CPlainPage* pFixed = new CPlainPage;
    ASSERT_TRUE(pFixed->CreatePage(pWnd, 471, _T("Fixed")));
    ASSERT_EQ(1, pWnd->AddTab(pFixed, _T("Fixed"), (UINT)-1, FALSE));
    EXPECT_EQ(pFixed, pWnd->GetTabWnd(1));

    // The wrapper object goes with its window, once.
    pWnd->m_pWrapperClass = RUNTIME_CLASS(CCountedPageWrapper);
    CPlainPage* pCounted = new CPlainPage;
    ASSERT_TRUE(pCounted->CreatePage(pWnd, 472, _T("Counted")));
    ASSERT_EQ(2, pWnd->AddTab(pCounted, _T("Counted"), (UINT)-1, TRUE));
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CCountedPageWrapper, pWnd->GetTabWnd(2)));
    CCountedPageWrapper::s_nDeleted = 0;
    frame->DestroyWindow();
    orvisk_test::PumpMessages(20);
    EXPECT_EQ(1, CCountedPageWrapper::s_nDeleted);
    delete pPage;
    delete pFixed;
    delete pCounted;
}

COLORREF ScreenPixelAt(CPoint pt)
{
    HDC hdc = ::GetDC(NULL);
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

// A page that may leave the bar shows a gripper in the 11 pixels at the
// right of its button; a page that may not shows none there.
TEST_F(OutlookBar, ADetachablePageButtonShowsAGripperAtItsRight)
{
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    const TCHAR* labels[] = {_T("Mail"), _T("Calendar"), _T("Contacts")};
    for (int i = 0; i < 3; i++)
    {
        ASSERT_TRUE(pages[i].CreatePage(pWnd, 400 + i, labels[i]));
        pWnd->AddTab(&pages[i], labels[i], (UINT)-1, i == 1);
    }
    pWnd->SetActiveTab(0);
    pWnd->RecalcLayout();
    pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    orvisk_test::PumpMessages(30);
    ASSERT_TRUE(pWnd->IsTabDetachable(1));
    ASSERT_FALSE(pWnd->IsTabDetachable(2));

    const COLORREF clrShadow = g_razpGlobalData.clrBarShadow;
    const COLORREF clrLight = g_razpGlobalData.clrBarHighlight;
    ASSERT_NE(clrShadow, clrLight);
    auto countInStrip = [&](int iTab, COLORREF clr) {
        const CRect rect = pWnd->GetButtonRect(iTab);
        // The strip less the gripper's margins.
        const CRect strip(rect.right - 11 + 4, rect.top + 2, rect.right - 4, rect.bottom - 2);
        int n = 0;
        for (int y = strip.top; y < strip.bottom; y++)
            for (int x = strip.left; x < strip.right; x++)
            {
                CPoint pt(x, y);
                pWnd->ClientToScreen(&pt);
                n += ScreenPixelAt(pt) == clr ? 1 : 0;
            }
        return n;
    };
    const int h = pWnd->GetButtonRect(1).Height();
    ASSERT_GT(h, 10);
    EXPECT_GE(countInStrip(1, clrShadow), h - 10);
    EXPECT_GE(countInStrip(1, clrLight), h - 10);
    EXPECT_EQ(0, countInStrip(2, clrShadow));
    EXPECT_EQ(0, countInStrip(2, clrLight));
    orvisk_test::SaveWindowPng(bar->m_hWnd, "outlook_gripper");
}

// An outlook pane as a page covers the whole page area, however often the
// bar is resized, and paints its background up to the page's edges.
TEST_F(OutlookBar, AnOutlookPanePageFillsThePageAreaThroughResizes)
{
    AddPages(1);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    CRAZPOutlookBarPane* pPane = new CRAZPOutlookBarPane;
    ASSERT_TRUE(pPane->Create(pWnd, WS_CHILD | CBRS_TOP, 490, 0));
    pPane->EnableTextLabels(TRUE);
    pPane->SetBackColor(RGB(10, 120, 30));
    ASSERT_TRUE(pPane->AddButtonFromIcon(::LoadIcon(NULL, IDI_INFORMATION), _T("Lobby"), 4900));
    ASSERT_EQ(1, pWnd->AddTab(pPane, _T("Cameras"), (UINT)-1, FALSE));
    ASSERT_TRUE(pWnd->SetActiveTab(1));
    orvisk_test::Activate(frame->m_hWnd);
    CRect rectFrame;
    frame->GetWindowRect(rectFrame);
    for (int dx : {40, -60, 20, 0})
    {
        frame->SetWindowPos(NULL, 0, 0, rectFrame.Width() + dx, rectFrame.Height() + dx,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->RecalcLayout();
        orvisk_test::PumpMessages(30);
        const CRect rectPage = pWnd->GetPageRect();
        ASSERT_FALSE(rectPage.IsRectEmpty()) << dx;
        CRect rectPane, rectClient;
        pPane->GetWindowRect(rectPane);
        pWnd->ScreenToClient(rectPane);
        pPane->GetClientRect(rectClient);
        EXPECT_EQ(rectPage, rectPane) << dx;
        EXPECT_EQ(rectPage.Size(), rectClient.Size()) << dx;
    }
    pPane->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    orvisk_test::PumpMessages(30);
    CRect rectPage = pWnd->GetPageRect();
    pWnd->ClientToScreen(rectPage);
    for (CPoint pt : {CPoint(rectPage.right - 2, rectPage.top + 2), CPoint(rectPage.right - 2, rectPage.bottom - 2),
                      CPoint(rectPage.left + 1, rectPage.bottom - 2)})
        EXPECT_EQ(RGB(10, 120, 30), ScreenPixelAt(pt)) << pt.x << "," << pt.y;
    orvisk_test::SaveWindowPng(frame->m_hWnd, "outlook_bar_pane_page");
}

// Pages dragged out of the bar with the real mouse: the page whose button
// was pressed leaves once the cursor is outside the bar, into a floating
// frame of its own; a bar keeps its only page.
class OutlookBarDragOut : public OutlookBar
{
protected:
    CRAZPOutlookBarPane* pane = nullptr;

    // Adds the camera pane as a page that may leave the bar, dragged in the
    // given docking mode (0: the default, an outline).
    void AddDetachablePane(DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE)
    {
        CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
        pane = new CRAZPOutlookBarPane;
        ASSERT_TRUE(pane->Create(pWnd, WS_CHILD | WS_VISIBLE | CBRS_TOP, 480, RAZP_DOCK_FLAGS_DEFAULT));
        pane->SetWindowText(_T("Cameras"));
        pane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        const int iTab = pWnd->AddTab(pane, _T("Cameras"), (UINT)-1, TRUE);
        ASSERT_GE(iTab, 0);
        CRAZPBaseControlBar* pWrapper = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd->GetTabWnd(iTab));
        ASSERT_NE(nullptr, pWrapper);
        // Immediate: the floating frame follows the cursor (an outline drag
        // shows it only at the end).
        pWrapper->m_dwDockingMode = dwMode;
        frame->RecalcLayout();
        orvisk_test::Activate(frame->m_hWnd);
        orvisk_test::PumpMessages(40);
    }
    int TabOfPane() const
    {
        CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
        for (int i = 0; i < pWnd->GetTabsNum(); i++)
            if (pWnd->GetTabWndUnwrapped(i) == pane)
                return i;
        return -1;
    }
    CPoint ButtonOnScreen(int iTab) const
    {
        CRect rect = bar->GetOutlookWnd()->GetButtonRect(iTab);
        bar->GetOutlookWnd()->ClientToScreen(rect);
        return rect.CenterPoint();
    }
    // Presses the pane's page button (made active) and moves with the button
    // down over the page, where the page stays, then 120 pixels beyond the
    // bar's right edge; returns that point. The button stays down.
    CPoint DragPaneBeyondTheBar()
    {
        CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
        const int iTab = TabOfPane();
        const int nTabs = pWnd->GetTabsNum();
        EXPECT_TRUE(pWnd->SetActiveTab(iTab));
        orvisk_test::PumpMessages(30);
        CRect rectBar;
        bar->GetWindowRect(rectBar);
        const CPoint ptPress = ButtonOnScreen(iTab);
        dock_test::PressLeft(ptPress);
        EXPECT_TRUE(pWnd->IsTracking());
        const CPoint ptInside(ptPress.x, rectBar.CenterPoint().y + 40);
        dock_test::MoveInSteps(ptPress, ptInside, 4);
        EXPECT_EQ(nTabs, pWnd->GetTabsNum());
        EXPECT_EQ(nullptr, FloatingFrame());
        const CPoint ptOutside(rectBar.right + 120, ptInside.y);
        dock_test::MoveInSteps(ptInside, ptOutside, 6);
        return ptOutside;
    }
    // Drags the pane out as DragPaneBeyondTheBar does and releases the button
    // there: the page has left the three and shows in its floating frame at
    // the release point. Returns the frame, or nullptr.
    CRAZPMiniFrameWnd* FloatPaneByDrag()
    {
        const CPoint ptRelease = DragPaneBeyondTheBar();
        dock_test::ReleaseLeft();
        orvisk_test::PumpMessages(60);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_EQ(2, bar->GetOutlookWnd()->GetTabsNum());
        EXPECT_EQ(-1, TabOfPane());
        CRAZPMiniFrameWnd* pMiniFrame = FloatingFrame();
        EXPECT_NE(nullptr, pMiniFrame);
        if (pMiniFrame == nullptr)
            return nullptr;
        EXPECT_TRUE(pMiniFrame->IsWindowVisible());
        EXPECT_TRUE(pane->IsWindowVisible());
        EXPECT_TRUE(dock_test::WindowRect(pMiniFrame).PtInRect(ptRelease));
        return pMiniFrame;
    }
    // A double click on the floating frame's caption docks the pane back by
    // the recent method: the last, active page of three, shown.
    void DockBackByDoubleClick(CRAZPMiniFrameWnd* pMiniFrame)
    {
        CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
        const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
        dock_test::DoubleClick(dock_test::CaptionPoint(pMiniFrame));
        orvisk_test::PumpMessages(60);
        ASSERT_EQ(3, pWnd->GetTabsNum());
        EXPECT_EQ(2, TabOfPane());
        EXPECT_EQ(2, pWnd->GetActiveTab());
        EXPECT_TRUE(pane->IsWindowVisible());
        EXPECT_EQ(nullptr, FloatingFrame());
        EXPECT_FALSE(::IsWindow(hMiniFrame) && ::IsWindowVisible(hMiniFrame));
    }
    void TearDown() override
    {
        dock_test::ReleaseLeft();
        CRAZPMiniFrameWnd* pMiniFrame = FloatingFrame();
        if (pMiniFrame != nullptr)
            pMiniFrame->DestroyWindow();
        orvisk_test::PumpMessages(30);
        OutlookBar::TearDown();
    }
    CRAZPMiniFrameWnd* FloatingFrame() const
    {
        if (pane == nullptr || !::IsWindow(pane->GetSafeHwnd()))
            return nullptr;
        CWnd* pWrapper = pane->GetParent();
        return pWrapper != nullptr ? DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pWrapper->GetParent()) : nullptr;
    }
};

TEST_F(OutlookBarDragOut, ThePressedPageLeavesOnceTheCursorHasLeftTheBarAndComesBackByTheRecentMethod)
{
    AddPages(2);
    AddDetachablePane();
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    ASSERT_EQ(2, TabOfPane());
    // Over the page, still inside the bar, the page stays; beyond the bar's
    // edge it floats; the other pages stay.
    CRAZPMiniFrameWnd* pMiniFrame = FloatPaneByDrag();
    ASSERT_NE(nullptr, pMiniFrame);
    CString strLabel;
    for (int i = 0; i < 2; i++)
    {
        pWnd->GetTabLabel(i, strLabel);
        EXPECT_EQ(CString(i == 0 ? _T("Mail") : _T("Calendar")), strLabel);
    }

    // Docked back by the recent method, the page is labelled with its window
    // text.
    pane->SetWindowText(_T("Cameras (2)"));
    DockBackByDoubleClick(pMiniFrame);
    ASSERT_EQ(3, pWnd->GetTabsNum());
    pWnd->GetTabLabel(2, strLabel);
    EXPECT_EQ(CString(_T("Cameras (2)")), strLabel);
    EXPECT_TRUE(pWnd->GetTabWnd(2)->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBarDockingPane)));
}

// In the default docking mode an outline follows the cursor: the page leaves
// the bar hidden and shows up in its floating frame where the button is
// released.
TEST_F(OutlookBarDragOut, DraggedWithAnOutlineThePageFloatsVisiblyWhereTheButtonIsReleased)
{
    AddPages(2);
    AddDetachablePane(0);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    ASSERT_EQ(2, TabOfPane());
    ASSERT_EQ((DWORD)RAZP_DOCK_MODE_STANDARD,
              DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd->GetTabWnd(2))->GetDockingMode());
    CRAZPMiniFrameWnd* pMiniFrame = FloatPaneByDrag();
    ASSERT_NE(nullptr, pMiniFrame);
    EXPECT_TRUE(bar->IsWindowVisible());
    DockBackByDoubleClick(pMiniFrame);
}

// Escape during an outline drag of a page that has left the bar brings it
// back: the same page button, active and shown.
TEST_F(OutlookBarDragOut, EscapeDuringAnOutlineDragBringsThePageBack)
{
    AddPages(2);
    AddDetachablePane(0);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    DragPaneBeyondTheBar();
    ASSERT_EQ(-1, TabOfPane());
    // The floated page holds the focus; the key goes through the windows'
    // pre-translation, as in a framework's message loop.
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PumpPreTranslated(60);
    dock_test::ReleaseLeft();
    orvisk_test::PumpMessages(60);
    EXPECT_EQ(nullptr, ::GetCapture());
    ASSERT_EQ(3, pWnd->GetTabsNum());
    EXPECT_EQ(2, TabOfPane());
    EXPECT_EQ(2, pWnd->GetActiveTab());
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(nullptr, FloatingFrame());
    CString strLabel;
    pWnd->GetTabLabel(2, strLabel);
    EXPECT_EQ(CString(_T("Cameras")), strLabel);
}

// The page's size reaches a wrapped outlook pane before it is moved.
TEST_F(OutlookBarDragOut, AWrappedPaneLearnsThePageSize)
{
    AddPages(1);
    AddDetachablePane();
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    ASSERT_TRUE(pWnd->SetActiveTab(1));
    CRect rectBar;
    bar->GetWindowRect(rectBar);
    for (int cx : {rectBar.Width() + 30, rectBar.Width() - 20})
    {
        pWnd->SetWindowPos(NULL, 0, 0, cx, rectBar.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        orvisk_test::PumpMessages(20);
        const CRect rectPage = pWnd->GetPageRect();
        EXPECT_EQ(rectPage.Width(), pane->m_nPageWidth) << cx;
        EXPECT_EQ(rectPage.Height(), pane->m_nMaxStretchLength) << cx;
        EXPECT_FALSE(pane->m_bOutlookLayout);
        CRect rectPane;
        pane->GetWindowRect(rectPane);
        EXPECT_EQ(rectPage.Size(), rectPane.Size()) << cx;
    }
}

TEST_F(OutlookBarDragOut, ABarWithASinglePageKeepsItWhenItIsDraggedAway)
{
    AddDetachablePane();
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    ASSERT_EQ(1, pWnd->GetTabsNum());
    // A single page on a bar that can float has no button: the press goes to
    // the bar's page area, from where the user drags the bar itself. The tab
    // window's own drag is the one that could take the page.
    pWnd->SetTabAreaOption(FALSE);
    pWnd->RecalcLayout();
    orvisk_test::PumpMessages(30);
    CRect rectBar;
    bar->GetWindowRect(rectBar);
    const CPoint ptPress = ButtonOnScreen(0);
    dock_test::PressLeft(ptPress);
    ASSERT_TRUE(pWnd->IsTracking());
    const CPoint ptOutside(rectBar.right + 120, rectBar.CenterPoint().y);
    dock_test::MoveInSteps(ptPress, ptOutside, 8);
    dock_test::ReleaseLeft();
    orvisk_test::PumpMessages(60);
    EXPECT_EQ(1, pWnd->GetTabsNum());
    EXPECT_EQ(0, TabOfPane());
    EXPECT_EQ(nullptr, FloatingFrame());
    EXPECT_TRUE(bar->IsWindowVisible());
    // Still a page: no caption of its own.
    CRAZPDockingControlBar* pWrapper = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pWnd->GetTabWnd(0));
    ASSERT_NE(nullptr, pWrapper);
    EXPECT_EQ(0, pWrapper->GetCaptionHeight());
}

TEST(OutlookDockingPane, ItsTabbedBarIsAnOutlookBar)
{
    CRAZPOutlookBarDockingPane wrapper;
    EXPECT_EQ(RUNTIME_CLASS(CRAZPOutlookBar), wrapper.GetTabbedControlBarRTC());
    EXPECT_TRUE(wrapper.IsKindOf(RUNTIME_CLASS(CRAZPDockingCBWrapper)));
    EXPECT_EQ((UINT)(VERSIONABLE_SCHEMA | 2), RUNTIME_CLASS(CRAZPOutlookBarDockingPane)->m_wSchema);
    CRAZPOutlookBar bar;
    EXPECT_TRUE(bar.CanAcceptBar(&wrapper));
}

const TCHAR kBarProfile[] = _T("Software\\OrviskTests\\OutlookBar\\");

std::vector<BYTE> PagesImage(const std::vector<std::pair<int, CString>>& pages, int nCountOverride = -2,
                             int nVisibleButtons = -1)
{
    CMemFile file(256);
    {
        CArchive ar(&file, CArchive::store);
        ar << (nCountOverride != -2 ? nCountOverride : (int)pages.size());
        for (const auto& p : pages)
            ar << p.first << p.second;
        ar << nVisibleButtons;
        ar.Close();
    }
    const UINT n = (UINT)file.GetLength();
    BYTE* p = file.Detach();
    std::vector<BYTE> v(p, p + n);
    free(p);
    return v;
}

class OutlookBarState : public OutlookBar
{
protected:
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrviskTests\\OutlookBar");
        CRAZPOutlookBar::ResetCustomPageIDs();
        OutlookBar::TearDown();
    }
    void WriteValue(const std::vector<BYTE>& data)
    {
        CString strKey = bar->GetCustomPagesKey(kBarProfile, -1, (UINT)-1);
        HKEY hKey = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyEx(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                                  &hKey, NULL));
        ::RegSetValueEx(hKey, _T("RAZPOutlookCustomPages"), 0, REG_BINARY, data.data(), (DWORD)data.size());
        ::RegCloseKey(hKey);
    }
};

TEST_F(OutlookBarState, TheKeyNamesTheBar)
{
    EXPECT_EQ(CString(_T("Software\\OrviskTests\\OutlookBar\\RAZPOutlookBar-3001")),
              bar->GetCustomPagesKey(kBarProfile, -1, (UINT)-1));
    EXPECT_EQ(CString(_T("Software\\OrviskTests\\OutlookBar\\sRAZPOutlookBar-5a")),
              bar->GetCustomPagesKey(kBarProfile, 5, 0xa));
}

TEST_F(OutlookBarState, CustomPagesSurviveASaveAndLoadAndOnlyTableIDsAreMarked)
{
    WriteValue(PagesImage({{0xF001, _T("Favourites")}, {0xF100, _T("Outside")}}));
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    ASSERT_EQ(2, (int)bar->GetCustomPages().GetCount());
    EXPECT_EQ(2, bar->GetOutlookWnd()->GetTabsNum());
    EXPECT_TRUE(CRAZPOutlookBar::IsCustomPageIDTaken(0xF001));
    EXPECT_FALSE(CRAZPOutlookBar::IsCustomPageIDTaken(0xF100));
    EXPECT_FALSE(CRAZPOutlookBar::IsCustomPageIDTaken(0xF068));

    ASSERT_TRUE(bar->SaveState(kBarProfile));
    CRAZPOutlookBar* other = new CRAZPOutlookBar;
    ASSERT_TRUE(other->Create(_T("Other"), frame, CRect(0, 0, 150, 200), 3001,
                              WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    ASSERT_TRUE(other->LoadState(kBarProfile));
    ASSERT_EQ(2, (int)other->GetCustomPages().GetCount());
    CString strName;
    ((CWnd*)other->GetCustomPages().GetHead())->GetWindowText(strName);
    EXPECT_EQ(CString(_T("Favourites")), strName);
    other->DestroyWindow();
}

TEST_F(OutlookBarState, AMissingValueLoadsNoPageAndAnswersFalse)
{
    EXPECT_FALSE(bar->LoadState(_T("Software\\OrviskTests\\OutlookBar\\Missing\\")));
    EXPECT_EQ(0, (int)bar->GetCustomPages().GetCount());
}

// A refused record (a count beyond the data or beyond the custom-page
// table, a record cut inside its entries) is reported: the answer is FALSE
// and the bar keeps exactly the pages and windows it had.
TEST_F(OutlookBarState, ARefusedRecordLeavesTheBarAsItWas)
{
    WriteValue(PagesImage({{0xF001, _T("Kept")}}));
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    ASSERT_EQ(1, (int)bar->GetCustomPages().GetCount());
    CRAZPOutlookBar::ResetCustomPageIDs();
    const int nTabs = bar->GetOutlookWnd()->GetTabsNum();
    const long nObjects = OrvGetLiveWindowObjectCount();

    std::vector<std::pair<int, CString>> many;
    for (int i = 0; i < 105; i++)
        many.push_back({0xF000 + i, _T("Page")});
    const std::vector<BYTE> three = PagesImage({{0xF002, _T("One")}, {0xF003, _T("Two")}, {0xF004, _T("Three")}});
    struct
    {
        const char* name;
        std::vector<BYTE> image;
    } cases[] = {
        {"count -1", PagesImage({{0xF002, _T("One")}}, -1)},
        {"count 1000", PagesImage({{0xF002, _T("One")}}, 1000)},
        {"count 0x7fffffff", PagesImage({{0xF002, _T("One")}}, 0x7fffffff)},
        {"more pages than the table has IDs", PagesImage(many)},
        {"cut inside the third entry", std::vector<BYTE>(three.begin(), three.end() - 8)},
        {"cut inside the second entry", std::vector<BYTE>(three.begin(), three.begin() + 4 + 9 + 6)},
        {"one ID twice", PagesImage({{0xF002, _T("One")}, {0xF003, _T("Two")}, {0xF002, _T("Three")}})},
    };
    for (auto& c : cases)
    {
        WriteValue(c.image);
        EXPECT_FALSE(bar->LoadState(kBarProfile)) << c.name;
        orvisk_test::PumpMessages(10);
        EXPECT_EQ(1, (int)bar->GetCustomPages().GetCount()) << c.name;
        EXPECT_EQ(nTabs, bar->GetOutlookWnd()->GetTabsNum()) << c.name;
        EXPECT_EQ(nObjects, OrvGetLiveWindowObjectCount()) << c.name;
        for (UINT uiID = 0xF000; uiID < 0xF068; uiID++)
            EXPECT_FALSE(CRAZPOutlookBar::IsCustomPageIDTaken(uiID)) << c.name << " " << uiID;
    }

    // As many pages as the table has IDs load; the page kept before is one of them.
    many.pop_back();
    WriteValue(PagesImage(many));
    EXPECT_TRUE(bar->LoadState(kBarProfile));
    EXPECT_EQ(104, (int)bar->GetCustomPages().GetCount());
    EXPECT_EQ(104, bar->GetOutlookWnd()->GetTabsNum());
}

BOOL CALLBACK CountDescendant(HWND, LPARAM lParam)
{
    (*(int*)lParam)++;
    return TRUE;
}

int Descendants(CWnd* pWnd)
{
    int n = 0;
    ::EnumChildWindows(pWnd->GetSafeHwnd(), CountDescendant, (LPARAM)&n);
    return n;
}

// The largest record the custom-page table allows (104 pages) loads every
// page: each page adds as many windows as a single page does.
TEST_F(OutlookBarState, TheLargestRecordLoadsEveryPageWithTheWindowsOfOnePageEach)
{
    const int nBefore = Descendants(frame);
    WriteValue(PagesImage({{0xF000, _T("Page")}}));
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    orvisk_test::PumpMessages(10);
    const int nPerPage = Descendants(frame) - nBefore;
    EXPECT_GE(nPerPage, 1);

    std::vector<std::pair<int, CString>> all;
    for (int i = 0; i < 104; i++)
    {
        CString strName;
        strName.Format(_T("Page %d"), i);
        all.push_back({0xF000 + i, strName});
    }
    WriteValue(PagesImage(all));
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    orvisk_test::PumpMessages(10);
    EXPECT_EQ(104, (int)bar->GetCustomPages().GetCount());
    EXPECT_EQ(104, bar->GetOutlookWnd()->GetTabsNum());
    EXPECT_EQ(nBefore + 104 * nPerPage, Descendants(frame));
}

// What a load does that costs a round trip to the display or a walk of
// every window: top-level windows made (tooltips among them) and prompts
// set on the frame (WM_SETMESSAGESTRING), counted by hooks of the thread.
struct CLoadCosts
{
    int nTopLevel = 0;
    int nChildren = 0;
    int nPrompts = 0;
    int nShown = 0;  // windows shown
};
CLoadCosts* g_pCosts = NULL;
HWND g_hwndFrame = NULL;

LRESULT CALLBACK CountCreate(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && g_pCosts != NULL)
    {
        const CBT_CREATEWND* pCreate = (const CBT_CREATEWND*)lParam;
        ((pCreate->lpcs->style & WS_CHILD) != 0 ? g_pCosts->nChildren : g_pCosts->nTopLevel)++;
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK CountPrompt(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
    if (nCode == HC_ACTION && g_pCosts != NULL && pMsg->message == WM_SETMESSAGESTRING && pMsg->hwnd == g_hwndFrame)
        g_pCosts->nPrompts++;
    if (nCode == HC_ACTION && g_pCosts != NULL && pMsg->message == WM_SHOWWINDOW && pMsg->wParam != 0)
        g_pCosts->nShown++;
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

std::vector<std::pair<int, CString>> NumberedPages(int n)
{
    std::vector<std::pair<int, CString>> pages;
    for (int i = 0; i < n; i++)
    {
        CString strName;
        strName.Format(_T("Page %d"), i);
        pages.push_back({0xF000 + i, strName});
    }
    return pages;
}

// Each page of a load costs the same windows, all of them children: no page
// makes a top-level window (each would be a window of the display) or sets
// the frame's prompt (each walks every window of the frame), so loading the
// largest record costs as much per page as loading one page.
TEST_F(OutlookBarState, EachLoadedPageMakesOnlyChildWindowsAndNoPrompt)
{
    const HHOOK hCreate = ::SetWindowsHookEx(WH_CBT, CountCreate, NULL, ::GetCurrentThreadId());
    const HHOOK hPrompt = ::SetWindowsHookEx(WH_CALLWNDPROC, CountPrompt, NULL, ::GetCurrentThreadId());
    ASSERT_NE((HHOOK)NULL, hCreate);
    ASSERT_NE((HHOOK)NULL, hPrompt);
    g_hwndFrame = frame->GetSafeHwnd();
    auto load = [&](int nPages) {
        // From a bar without pages each time, so that every page is made.
        WriteValue(PagesImage({}));
        EXPECT_TRUE(bar->LoadState(kBarProfile));
        orvisk_test::PumpMessages(10);
        CLoadCosts costs;
        g_pCosts = &costs;
        WriteValue(PagesImage(NumberedPages(nPages)));
        EXPECT_TRUE(bar->LoadState(kBarProfile));
        orvisk_test::PumpMessages(10);
        g_pCosts = NULL;
        EXPECT_EQ(nPages, (int)bar->GetCustomPages().GetCount());
        return costs;
    };
    const CLoadCosts none = load(0);
    const CLoadCosts one = load(1);
    const int nChildrenPerPage = one.nChildren - none.nChildren;
    EXPECT_GE(nChildrenPerPage, 1);
    for (int nPages : {1, 2, 26, 104})
    {
        const CLoadCosts costs = load(nPages);
        EXPECT_EQ(none.nTopLevel, costs.nTopLevel) << nPages << " pages";
        EXPECT_EQ(none.nChildren + nPages * nChildrenPerPage, costs.nChildren) << nPages << " pages";
        EXPECT_LE(costs.nPrompts, one.nPrompts) << nPages << " pages";
    }
    ::UnhookWindowsHookEx(hCreate);
    ::UnhookWindowsHookEx(hPrompt);
}

// Records of more pages than the bar has room for (their pages are laid out
// without height) keep no GDI objects once their pages are gone: each
// load and removal ends with the objects that pages that fit leave.
TEST_F(OutlookBarState, PagesWithoutRoomKeepNoGdiObjectsOnceGone)
{
    auto cycle = [&](int nPages) {
        WriteValue(PagesImage(NumberedPages(nPages)));
        EXPECT_TRUE(bar->LoadState(kBarProfile));
        orvisk_test::PumpMessages(10);
        WriteValue(PagesImage({}));
        EXPECT_TRUE(bar->LoadState(kBarProfile));
        orvisk_test::PumpMessages(10);
        return orvisk_test::CountProcessGdiObjects();
    };
    // Ten pages fit: their cycle, once more, leaves what any cycle leaves
    // (the first ones fill caches of the bar and of the system).
    cycle(2);
    cycle(10);
    const int nAfterFitting = cycle(10);
    for (int nPages : {40, 104, 104})
        EXPECT_EQ(nAfterFitting, cycle(nPages)) << nPages << " pages";
}

// A record naming none of the bar's pages replaces them all: the pages
// that go are not made active one after another as each active one goes
// (each would be shown and laid out), only the page that stays is.
TEST_F(OutlookBarState, ReplacingEveryPageShowsOnlyThePageThatStays)
{
    const HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, CountPrompt, NULL, ::GetCurrentThreadId());
    ASSERT_NE((HHOOK)NULL, hHook);
    WriteValue(PagesImage(NumberedPages(104)));
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    orvisk_test::PumpMessages(10);
    bar->GetOutlookWnd()->SetActiveTab(0);
    orvisk_test::PumpMessages(10);
    CLoadCosts costs;
    g_pCosts = &costs;
    WriteValue(PagesImage({{0xF100, _T("Other")}}));
    EXPECT_TRUE(bar->LoadState(kBarProfile));
    g_pCosts = NULL;
    ::UnhookWindowsHookEx(hHook);
    orvisk_test::PumpMessages(10);
    EXPECT_EQ(1, (int)bar->GetCustomPages().GetCount());
    EXPECT_EQ(1, bar->GetOutlookWnd()->GetTabsNum());
    EXPECT_EQ(0, bar->GetOutlookWnd()->GetActiveTab());
    // The page that stays, its wrapper and their controls.
    EXPECT_LE(costs.nShown, 8);
}

// The windows shown on the screen (WM_SHOWWINDOW in a visible parent)
// while a hook of the thread watches.
std::set<HWND>* g_pShown = NULL;

LRESULT CALLBACK NoteShown(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
    if (nCode == HC_ACTION && g_pShown != NULL && pMsg->message == WM_SHOWWINDOW && pMsg->wParam != 0 &&
        ::IsWindowVisible(::GetParent(pMsg->hwnd)))
        g_pShown->insert(pMsg->hwnd);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// A load shows the active page alone: the pages of the other tabs and
// their wrappers are never on the screen while they are made (each would be
// laid out and painted). A page shows, in its wrapper and filling the page
// area, when its button is clicked, and the page it replaces hides.
TEST_F(OutlookBarState, ALoadShowsOnlyTheActivePageAndTheOthersShowWhenActivated)
{
    const HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, NoteShown, NULL, ::GetCurrentThreadId());
    ASSERT_NE((HHOOK)NULL, hHook);
    std::set<HWND> shown;
    g_pShown = &shown;
    WriteValue(PagesImage(NumberedPages(4)));
    const BOOL bLoaded = bar->LoadState(kBarProfile);
    g_pShown = NULL;
    ::UnhookWindowsHookEx(hHook);
    ASSERT_TRUE(bLoaded);
    orvisk_test::PumpMessages(10);

    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    ASSERT_EQ(4, pWnd->GetTabsNum());
    ASSERT_EQ(0, pWnd->GetActiveTab());
    std::vector<CWnd*> pagesLoaded;
    for (POSITION pos = bar->GetCustomPages().GetHeadPosition(); pos != NULL;)
        pagesLoaded.push_back((CWnd*)bar->GetCustomPages().GetNext(pos));
    ASSERT_EQ(4u, pagesLoaded.size());
    for (int i = 0; i < 4; i++)
    {
        CWnd* pTab = pWnd->GetTabWnd(i);
        ASSERT_NE(nullptr, pTab);
        ASSERT_EQ(pTab->GetSafeHwnd(), pagesLoaded[i]->GetParent()->GetSafeHwnd()) << i;
        EXPECT_EQ(i == 0, pTab->IsWindowVisible() != FALSE) << i;
        EXPECT_EQ(i == 0, pagesLoaded[i]->IsWindowVisible() != FALSE) << i;
        if (i > 0)
        {
            EXPECT_EQ(0u, shown.count(pTab->GetSafeHwnd())) << "wrapper of page " << i;
            EXPECT_EQ(0u, shown.count(pagesLoaded[i]->GetSafeHwnd())) << "page " << i;
        }
    }

    orvisk_test::Activate(frame->m_hWnd);
    for (int i : {2, 1, 3, 0})
    {
        CPoint pt = pWnd->GetButtonRect(i).CenterPoint();
        pWnd->ClientToScreen(&pt);
        dock_test::MoveCursor(pt);
        orvisk_test::ClickHere();
        EXPECT_TRUE(orvisk_test::WaitFor([&] { return pWnd->GetActiveTab() == i; })) << i;
        orvisk_test::PumpMessages(10);
        for (int j = 0; j < 4; j++)
        {
            EXPECT_EQ(i == j, pWnd->GetTabWnd(j)->IsWindowVisible() != FALSE) << i << " " << j;
            EXPECT_EQ(i == j, pagesLoaded[j]->IsWindowVisible() != FALSE) << i << " " << j;
        }
        // The wrapper fills the page area of the outlook window, the page its wrapper.
        CWnd* pTab = pWnd->GetTabWnd(i);
        CRect rectTab, rectInner, rectPage;
        pTab->GetWindowRect(rectTab);
        pWnd->ScreenToClient(rectTab);
        EXPECT_EQ(pWnd->GetPageRect(), rectTab) << i;
        pTab->GetClientRect(rectInner);
        pTab->ClientToScreen(rectInner);
        pagesLoaded[i]->GetWindowRect(rectPage);
        EXPECT_EQ(rectInner, rectPage) << i;
        EXPECT_FALSE(rectPage.IsRectEmpty()) << i;
    }
}

// A loaded page's docking wrapper makes the tooltip of its caption buttons
// when the mouse first comes to it, and it answers as any pane's does.
TEST_F(OutlookBarState, APageWrapperMakesItsCaptionTooltipWhenTheMouseComes)
{
    WriteValue(PagesImage(NumberedPages(2)));
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    orvisk_test::PumpMessages(10);
    CRAZPDockingControlBar* pWrapper =
        DYNAMIC_DOWNCAST(CRAZPOutlookBarDockingPane, bar->GetOutlookWnd()->GetTabWnd(1));
    ASSERT_NE((CRAZPDockingControlBar*)NULL, pWrapper);
    EXPECT_EQ((CToolTipCtrl*)NULL, pWrapper->GetToolTip());

    MSG msg = {pWrapper->GetSafeHwnd(), WM_NCMOUSEMOVE, HTCAPTION, 0, ::GetTickCount(), {0, 0}};
    pWrapper->PreTranslateMessage(&msg);
    ASSERT_NE((CToolTipCtrl*)NULL, pWrapper->GetToolTip());
    EXPECT_EQ(3, pWrapper->GetToolTip()->GetToolCount());
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = pWrapper->GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_NEEDTEXTA;
    info.lpszText = (LPSTR) "unset";
    pWrapper->SendMessage(WM_NOTIFY, 1, (LPARAM)&info);
    EXPECT_STREQ("Close", info.lpszText);
}

std::vector<CString> CustomPageNames(CRAZPOutlookBar* pBar)
{
    std::vector<CString> names;
    for (POSITION pos = pBar->GetCustomPages().GetHeadPosition(); pos != NULL;)
    {
        CString str;
        ((CWnd*)pBar->GetCustomPages().GetNext(pos))->GetWindowText(str);
        names.push_back(str);
    }
    return names;
}

std::vector<CString> TabLabels(CRAZPOutlookWnd* pWnd)
{
    std::vector<CString> labels;
    for (int i = 0; i < pWnd->GetTabsNum(); i++)
    {
        CString str;
        pWnd->GetTabLabel(i, str);
        labels.push_back(str);
    }
    return labels;
}

std::vector<BYTE> SavedPages(CRAZPOutlookBar* pBar)
{
    std::vector<BYTE> v;
    if (!pBar->SaveState(kBarProfile))
        return v;
    HKEY hKey = NULL;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, pBar->GetCustomPagesKey(kBarProfile, -1, (UINT)-1), 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return v;
    DWORD cb = 0;
    if (::RegQueryValueEx(hKey, _T("RAZPOutlookCustomPages"), NULL, NULL, NULL, &cb) == ERROR_SUCCESS)
    {
        v.resize(cb);
        ::RegQueryValueEx(hKey, _T("RAZPOutlookCustomPages"), NULL, NULL, v.data(), &cb);
    }
    ::RegCloseKey(hKey);
    return v;
}

// Loading is idempotent: the bar's own record loaded again adds no page,
// and a record's pages become the bar's custom pages (a page of a stored ID
// is kept, one the record does not name goes with its window).
TEST_F(OutlookBarState, LoadingARecordAgainGivesTheSamePagesAndTheSameRecord)
{
    orvisk_test::CVersionedWorkspace workspace(9, 20);  // the visible-buttons field is read
    AddPages(1);  // a page of the application's own, not a custom one
    const std::vector<BYTE> two = PagesImage({{0xF001, _T("Favourites")}, {0xF002, _T("Cameras")}}, -2, 2);
    WriteValue(two);
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    orvisk_test::PumpMessages(10);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    const std::vector<CString> threeTabs = {_T("Mail"), _T("Favourites"), _T("Cameras")};
    EXPECT_EQ(threeTabs, TabLabels(pWnd));
    EXPECT_EQ(two, SavedPages(bar));
    const long nObjects = OrvGetLiveWindowObjectCount();
    for (int i = 0; i < 3; i++)
    {
        ASSERT_TRUE(bar->LoadState(kBarProfile));
        orvisk_test::PumpMessages(10);
        EXPECT_EQ(threeTabs, TabLabels(pWnd)) << i;
        EXPECT_EQ(nObjects, OrvGetLiveWindowObjectCount()) << i;
        EXPECT_EQ(two, SavedPages(bar)) << i;
    }

    // A record that drops one page.
    CWnd* pFavourites = (CWnd*)bar->GetCustomPages().GetHead();
    CWnd* pCameras = (CWnd*)bar->GetCustomPages().GetTail();
    const HWND hwndCameras = pCameras->GetSafeHwnd();
    const std::vector<BYTE> one = PagesImage({{0xF001, _T("Favourites")}}, -2, 2);
    WriteValue(one);
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    orvisk_test::PumpMessages(10);
    ASSERT_EQ(1, (int)bar->GetCustomPages().GetCount());
    EXPECT_EQ(pFavourites, (CWnd*)bar->GetCustomPages().GetHead());
    EXPECT_EQ((std::vector<CString>{_T("Favourites")}), CustomPageNames(bar));
    EXPECT_EQ((std::vector<CString>{_T("Mail"), _T("Favourites")}), TabLabels(pWnd));
    EXPECT_FALSE(::IsWindow(hwndCameras));
    EXPECT_EQ(one, SavedPages(bar));
    // The options dialog's reset order names the pages the bar has now.
    ASSERT_EQ(2, (int)bar->m_arTabsOrder.GetSize());
    EXPECT_EQ(400, bar->m_arTabsOrder[0]);
    EXPECT_EQ(0xF001, bar->m_arTabsOrder[1]);

    // And back: the dropped page is made again, after the kept one.
    WriteValue(two);
    ASSERT_TRUE(bar->LoadState(kBarProfile));
    orvisk_test::PumpMessages(10);
    EXPECT_EQ(threeTabs, TabLabels(pWnd));
    EXPECT_EQ(two, SavedPages(bar));
    EXPECT_EQ(nObjects, OrvGetLiveWindowObjectCount());
}

TEST_F(OutlookBarState, AFailedRegistryWriteIsNotReported)
{
    // A volatile key takes no lasting subkey: the record cannot be written.
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyEx(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\OutlookBar"), 0, NULL, 0,
                                              KEY_ALL_ACCESS, NULL, &hKey, NULL));
    ::RegCloseKey(hKey);
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyEx(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\OutlookBar\\Volatile"), 0,
                                              NULL, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, NULL, &hKey, NULL));
    ::RegCloseKey(hKey);
    EXPECT_TRUE(bar->SaveState(_T("Software\\OrviskTests\\OutlookBar\\Volatile\\")));
    const CString strKey = bar->GetCustomPagesKey(_T("Software\\OrviskTests\\OutlookBar\\Volatile\\"), -1, (UINT)-1);
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey));
    EXPECT_TRUE(bar->SaveState(kBarProfile));
}

using orvisk_test::CVersionedWorkspace;

// The visible page buttons after the pages: read from data version 6.71 on
// (but not 7.0), and never below -1.
TEST_F(OutlookBarState, TheVisibleButtonsCountFollowsTheDataVersionAndIsNeverBelowMinusOne)
{
    const int kUnread = 2;
    const struct
    {
        int nMajor, nMinor;  // -1: no workspace object
        int nStored, nExpected;
    } cases[] = {
        {6, 71, 3, 3},   {6, 71, -1, -1},  {6, 71, -5, -1},  {6, 71, INT_MIN, -1}, {9, 20, 0, 0},
        {6, 70, 3, kUnread}, {7, 0, 3, kUnread}, {-1, -1, 3, kUnread},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CVersionedWorkspace> workspace;
        if (c.nMajor >= 0)
            workspace.reset(new CVersionedWorkspace(c.nMajor, c.nMinor));
        WriteValue(PagesImage({}, -2, c.nStored));
        bar->GetOutlookWnd()->m_nVisiblePageButtons = kUnread;
        EXPECT_TRUE(bar->LoadState(kBarProfile)) << c.nMajor << "." << c.nMinor << " " << c.nStored;
        EXPECT_EQ(c.nExpected, bar->GetOutlookWnd()->m_nVisiblePageButtons)
            << c.nMajor << "." << c.nMinor << " " << c.nStored;
        EXPECT_EQ(0, (int)bar->GetCustomPages().GetCount());
    }
}

// A single page on a bar that can float shows no page button: the page
// takes the whole outlook window but its frame.
TEST_F(OutlookBar, ASinglePageOnABarThatCanFloatShowsNoButton)
{
    ASSERT_TRUE(bar->CanFloat());
    AddPages(1);
    CRAZPOutlookWnd* pWnd = bar->GetOutlookWnd();
    EXPECT_TRUE(pWnd->GetButtonRect(0).IsRectEmpty());
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    rectClient.DeflateRect(1, 1);
    EXPECT_EQ(rectClient, pWnd->GetPageRect());
    CRect rectPage;
    pages[0].GetWindowRect(rectPage);
    pWnd->ScreenToClient(rectPage);
    EXPECT_EQ(rectClient, rectPage);
    // A second page brings both buttons.
    ASSERT_TRUE(pages[1].CreatePage(pWnd, 401, _T("Calendar")));
    pWnd->AddTab(&pages[1], _T("Calendar"), (UINT)-1, FALSE);
    pWnd->RecalcLayout();
    EXPECT_FALSE(pWnd->GetButtonRect(0).IsRectEmpty());
    EXPECT_FALSE(pWnd->GetButtonRect(1).IsRectEmpty());
}


// The frame's bar layout saved and loaded back into the same frame, as
// full-screen mode does when it leaves: an outlook bar keeps the visibility
// it was saved with, its pages, and (shown) its place.
TEST_F(OutlookBarState, ALayoutLoadedBackIntoTheFrameKeepsTheOutlookBarsVisibility)
{
    AddPages(2);
    CRAZPDockManager* pManager = frame->GetDockManager();
    for (BOOL bShown : {TRUE, FALSE, TRUE})
    {
        bar->ShowControlBar(bShown, FALSE, FALSE);
        frame->RecalcLayout();
        orvisk_test::PumpMessages(20);
        ASSERT_EQ(bShown, bar->IsWindowVisible());
        CRect rectBefore;
        bar->GetWindowRect(rectBefore);
        ASSERT_TRUE(pManager->SaveState(kBarProfile, 0));
        ASSERT_TRUE(pManager->LoadState(kBarProfile, 0));
        pManager->SetDockState();
        frame->RecalcLayout();
        orvisk_test::PumpMessages(20);
        EXPECT_EQ(bShown, bar->IsWindowVisible());
        EXPECT_EQ(bShown, bar->IsVisible());
        EXPECT_EQ(2, bar->GetOutlookWnd()->GetTabsNum());
        CRect rectAfter;
        bar->GetWindowRect(rectAfter);
        if (bShown)
        {
            EXPECT_EQ(rectBefore, rectAfter);
        }
    }
}

}  // namespace
