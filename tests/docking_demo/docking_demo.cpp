// Docking demo: a host frame with coloured bars docked in rows on all four
// edges, docking panes in groups on the left and at the bottom with their
// sliders (a tab window in one of them, a tabbed bar in the other), the view
// in the remaining area, a floating bar and a floating pane, and two
// auto-hidden panes on the right edge. Panes, and the tabbed groups made of
// them (built here, restored, or made by a drop), dock with smart-docking
// markers: that is the process's default docking mode; the bars the frame
// docks keep a mode of their own.
// The dock layout (with the own states of the bars the frame docks) is saved
// when the frame closes and restored when the demo starts.
//   --screenshot FILE       writes the screen to a PNG after the layout
//                           settled (one auto-hidden pane slid in), closes
//   --drag-screenshot FILE  writes the screen in the middle of a pane's
//                           smart-docking drag, closes without saving
//   --menu-screenshot FILE  right-clicks a pane's caption, writes the screen
//                           with the docking-state menu open, closes it with
//                           Escape and the frame without saving; fails when
//                           no menu showed
//   --reset                 forgets the saved layout first
//   --dock-floating-bar     docks the floating bar at the bottom and closes
//                           the frame, saving the layout
//   --expect-floating-bar-docked
//                           closes without saving; fails unless the
//                           floating bar came back docked at the bottom
//   --float-group           floats the tabbed group and closes the frame,
//                           saving the layout
//   --expect-group-markers  drags the tabbed group and the tab window's
//                           pane by their captions (docked or floating)
//                           with the real mouse, each cancelled with Escape;
//                           closes without saving; fails unless each drag
//                           showed the markers
//   --escape-torn-off-drag  drags the Output tab out of its group with the
//                           real mouse and lets it float, then drags its
//                           frame by the caption and presses Escape before
//                           the release; closes without saving; fails
//                           unless the pane still floats where it was
//   --torn-off-frame-follows
//                           tears the Output tab off, drops its frame on the
//                           centre marker over Call Stack, tears it off
//                           again, makes its frame lower by the top border,
//                           drags it by the caption three times and
//                           double-clicks the caption; closes without
//                           saving; fails unless the frame followed each
//                           drag and the double click docked the pane
//   --x-input               the real mouse and keys of the runs above go
//                           through the X server (else SendInput)
//   --at-once               their drags come at once (else paced)
// Otherwise it runs until the frame is closed.
#include <afxwin.h>
#include <afxres.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include "RAZPContextMenuManager.h"
#include "RAZPControlBar.h"
#include "RAZPDockingCBWrapper.h"
#include "RAZPDockingControlBar.h"
#include "RAZPTabWnd.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPFrameWnd.h"
#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPDockManager.h"
#include "RAZPSmartDockingManager.h"
#include "input_helpers.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPTabbedControlBar.h"
#include "screenshot.h"
#include "window_helpers.h"

namespace {

const LPCTSTR kLayoutProfile = _T("Software\\Orvisk\\DockingDemo\\");
// The bars the frame docks or floats itself: the dock manager does not list
// them, so the demo keeps their own states with the layout.
const UINT kFixedBarIDs[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};

// Runs fn for each of the frame's fixed bars, docked or floating.
template <class Fn>
void ForEachFixedBar(CRAZPDockManager* pManager, Fn fn)
{
    for (UINT nID : kFixedBarIDs)
        if (CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pManager->FindBarByID(nID, TRUE)))
            fn(pBar);
}

// The application's context-menu manager: with it, a right-click on a pane's
// caption shows the docking-state menu. It notes when it starts tracking a
// menu, which the screenshot run waits for.
class CDemoContextMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) override
    {
        m_nItems = ::GetMenuItemCount(hMenu);
        m_bTracking = true;
        const UINT nCmd = CRAZPContextMenuManager::TrackPopupMenu(hMenu, x, y, pWndOwner, bRightAlign);
        m_bTracking = false;
        return nCmd;
    }
    std::atomic<bool> m_bTracking{false};
    std::atomic<int> m_nItems{0};
};

class CDemoView : public CWnd
{
public:
    void PostNcDestroy() override { delete this; }
};

class CDemoBar : public CRAZPControlBar
{
public:
    CDemoBar(CSize size, COLORREF clr) : m_size(size), m_clr(clr) {}
    CSize CalcFixedSize(BOOL, BOOL bHorz) override { return bHorz ? m_size : CSize(m_size.cy, m_size.cx); }
    void DoPaint(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, m_clr);
        CString str;
        GetWindowText(str);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(str, rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    void PostNcDestroy() override { delete this; }

private:
    CSize m_size;
    COLORREF m_clr;
};

// A docking pane filled with one colour and showing its title.
class CDemoPane : public CRAZPDockingControlBar
{
public:
    explicit CDemoPane(COLORREF clr) : m_clr(clr) { m_sizeMin = CSize(60, 60); }
    void PostNcDestroy() override { delete this; }

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, m_clr);
        CString str;
        GetWindowText(str);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText(str, rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    // The title is centred: a new size repaints all of it.
    void OnSize(UINT nType, int cx, int cy)
    {
        CRAZPDockingControlBar::OnSize(nType, cx, cy);
        Invalidate();
    }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_clr;
};

BEGIN_MESSAGE_MAP(CDemoPane, CRAZPDockingControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDemoPane* CreateDemoPane(CRAZPFrameWnd* pFrame, UINT nID, const char* pszTitle, CSize size, COLORREF clr)
{
    CDemoPane* pPane = new CDemoPane(clr);
    if (!pPane->CreateWithSize(pszTitle, pFrame, size, TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
        return NULL;
    pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
    return pPane;
}

class CDemoTabChild : public CWnd
{
public:
    void PostNcDestroy() override { delete this; }
};

class CDemoFrame : public CRAZPFrameWnd
{
public:
    // The layout is saved when the frame closes (its floating frames still exist).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE && m_bSaveOnClose)
        {
            ForEachFixedBar(GetDockManager(),
                            [](CRAZPControlBar* pBar) { pBar->SaveState(kLayoutProfile, -1, (UINT)-1); });
            GetDockManager()->SaveState(kLayoutProfile, 0);
        }
        return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
    }
    BOOL m_bSaveOnClose = TRUE;
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CRAZPFrameWnd::PostNcDestroy();
    }
};

CDemoBar* AddBar(CRAZPFrameWnd* pFrame, UINT nID, const char* pszName, CSize size, COLORREF clr,
                 UINT nDockBarID)
{
    CDemoBar* pBar = new CDemoBar(size, clr);
    pBar->m_dwDockingMode = RAZP_DOCK_MODE_IMMEDIATE;
    if (!pBar->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, size.cx, size.cy), pFrame,
                      nID, RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE))
        return NULL;
    pBar->SetWindowText(pszName);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, nDockBarID);
    return pBar;
}

// The tabbed group that holds the Output pane, or NULL.
CRAZPBaseTabbedBar* OutputGroup(CRAZPDockManager* pManager)
{
    return RAZPTabbedBarOf(pManager->FindPaneByID(203));
}

// A screen point on the caption a drag takes the bar by: its floating
// frame's caption when it floats, else its own.
bool DragCaptionPoint(CRAZPDockingControlBar* pBar, CPoint& pt)
{
    CRect rect;
    if (CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE))
    {
        pMiniFrame->GetWindowRect(rect);
        for (int dy = 0; dy < rect.Height() / 2; dy++)
        {
            pt = CPoint(rect.left + 40, rect.top + dy);
            if (pMiniFrame->HitTestCaption(pt, TRUE) == HTCAPTION)
            {
                pt.y += 3;
                return pMiniFrame->HitTestCaption(pt, TRUE) == HTCAPTION;
            }
        }
        return false;
    }
    pBar->GetWindowRect(rect);
    pt = CPoint(rect.left + 40, rect.top + 1 + pBar->GetCaptionHeight() / 2);
    return pBar->GetCaptionHeight() > 0;
}

// The course of a demo drag with the real mouse: nSteps moves at a hand's
// pace, released at the end or not.
orvisk_test::DragOptions DemoDrag(int nSteps, bool bRelease)
{
    orvisk_test::DragOptions options;
    options.nSteps = nSteps;
    options.bRelease = bRelease;
    options.dwSettleMs = 30;
    options.dwPressMs = 40;
    options.dwStepMs = 30;
    return options;
}

// Whether the gestures of the runs come at once (a fast hand: each drag's
// press, moves and release queued before the demo takes the first) or
// paced.
orvisk_test::Pace g_pace = orvisk_test::Pace::Paced;

// A drag with the real mouse at the runs' pace, released at the end or not;
// then the demo has taken it (and let the mouse go when released).
void DemoGesture(CPoint ptFrom, CPoint ptTo, bool bRelease)
{
    orvisk_test::DragWithPace(ptFrom, ptTo, g_pace, orvisk_test::PumpInput, bRelease);
    orvisk_test::PumpInput(60);
    if (bRelease)
        orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000);
}

// Drags the bar by its caption over the view with the real mouse and tells
// whether the markers showed; Escape ends the drag.
bool DragShowsMarkers(CRAZPDockingControlBar* pBar, CWnd* pView, CRAZPDockManager* pManager)
{
    CPoint ptStart;
    if (pBar == NULL || !pBar->IsWindowVisible() || !DragCaptionPoint(pBar, ptStart))
        return false;
    CRect rectView;
    pView->GetWindowRect(rectView);
    orvisk_test::Drag(ptStart, rectView.CenterPoint(), DemoDrag(12, false), orvisk_test::PumpMessages);
    auto started = [pManager] { return pManager->m_pSDManager != NULL && pManager->m_pSDManager->IsStarted(); };
    const bool bShown = orvisk_test::PumpUntil([&] { return started(); }, 3000);
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    orvisk_test::PumpUntil([&] { return !started() && ::GetCapture() == NULL; }, 3000);
    return bShown;
}

// Drags the Output tab out of its group with the real mouse to ptTo and
// lets it go there. Answers the floating frame it went to, or NULL.
CRAZPMiniFrameWnd* TearOffOutput(CRAZPDockManager* pManager, CPoint ptTo)
{
    CRAZPBaseTabbedBar* pGroup = OutputGroup(pManager);
    CRAZPDockingControlBar* pOutput = pManager->FindPaneByID(203);
    if (pGroup == NULL || pOutput == NULL || pGroup->GetTabWnd() == NULL)
        return NULL;
    CRAZPBaseTabWnd* pTabWnd = pGroup->GetTabWnd();
    CRect rectTab;
    if (!pTabWnd->GetTabRect(pTabWnd->GetTabFromHwnd(pOutput->GetSafeHwnd()), rectTab))
        return NULL;
    pTabWnd->ClientToScreen(rectTab);
    DemoGesture(rectTab.CenterPoint(), ptTo, true);
    orvisk_test::PumpInput(100);
    return pOutput->IsFloating() ? pOutput->GetParentMiniFrame(TRUE) : NULL;
}

// Lets the held button go and waits until the demo has let the mouse go:
// the pane's floating frame then and its rectangle (empty), or NULL when
// the pane docked.
CRAZPMiniFrameWnd* ReleaseAndFindFrame(CRAZPDockingControlBar* pPane, CRect& rectFrame)
{
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000);
    orvisk_test::PumpInput(100);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->IsFloating() ? pPane->GetParentMiniFrame(TRUE) : NULL;
    rectFrame.SetRectEmpty();
    if (pMiniFrame != NULL)
        pMiniFrame->GetWindowRect(rectFrame);
    return pMiniFrame;
}

// The Output tab torn off its group and floating; its frame dragged by the
// caption with the real mouse and Escape pressed before the release: the
// drag ends and the pane floats where it was before the press.
bool EscapeEndsATornOffTabsDrag(CRAZPDockManager* pManager, CWnd* pView)
{
    CRect rectView;
    pView->GetWindowRect(rectView);
    CRAZPMiniFrameWnd* pMiniFrame = TearOffOutput(pManager, CPoint(rectView.right - 90, rectView.top + 50));
    CRAZPDockingControlBar* pOutput = pManager->FindPaneByID(203);
    CPoint ptCaption;
    if (pMiniFrame == NULL || pOutput == NULL || !DragCaptionPoint(pOutput, ptCaption))
    {
        std::fprintf(stderr, "the Output tab did not float\n");
        return false;
    }
    CRect rectBefore;
    pMiniFrame->GetWindowRect(rectBefore);
    orvisk_test::Drag(ptCaption, ptCaption + CSize(-160, 90), DemoDrag(10, false), orvisk_test::PumpInput);
    const bool bMoved = pMiniFrame->IsCaptured();
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PumpInput(60);
    CRect rectAfter;
    CRAZPMiniFrameWnd* pAfter = ReleaseAndFindFrame(pOutput, rectAfter);
    if (!bMoved)
        std::fprintf(stderr, "the frame's drag did not start\n");
    else if (pAfter == NULL)
        std::fprintf(stderr, "Escape docked the pane\n");
    else if (rectAfter != rectBefore)
        std::fprintf(stderr, "the frame went from (%ld, %ld) to (%ld, %ld)\n", (long)rectBefore.left, (long)rectBefore.top,
                    (long)rectAfter.left, (long)rectAfter.top);
    return bMoved && pAfter != NULL && rectAfter == rectBefore && ::GetCapture() == NULL;
}

// Presses the caption of the pane's floating frame and carries it onto the
// centre marker over the target pane, where it is let go. Answers whether
// the centre marker was highlighted at the release.
bool DropOnCentreMarker(CRAZPDockingControlBar* pPane, CRAZPDockingControlBar* pTarget, CRAZPDockManager* pManager)
{
    CPoint ptCaption;
    if (pPane == NULL || pTarget == NULL || !DragCaptionPoint(pPane, ptCaption))
        return false;
    CRect rectTarget;
    pTarget->GetWindowRect(rectTarget);
    const CPoint ptBody(rectTarget.CenterPoint().x, rectTarget.CenterPoint().y + 30);
    orvisk_test::Drag(ptCaption, ptBody, DemoDrag(10, false), orvisk_test::PumpInput);
    CRAZPSmartDockingManager* pSD = pManager->m_pSDManager;
    bool bOn = false;
    if (pSD != NULL && pSD->IsStarted() && pSD->IsCentralGroupShown())
    {
        CRect rectGroup;
        pSD->GetCentralGroup()->m_Wnd.GetWindowRect(rectGroup);
        const CPoint ptCentre = rectGroup.TopLeft() + CSize(44, 44);
        orvisk_test::DragOptions options = DemoDrag(4, false);
        options.bPress = false;
        orvisk_test::Drag(ptBody, ptCentre, options, orvisk_test::PumpInput);
        bOn = pSD->GetHighlightedMarkerNo() == RAZP_SDM_CENTRAL_TAB;
    }
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000);
    orvisk_test::PumpInput(100);
    return bOn;
}

// The course a user took once: the Output tab torn off to the right, its
// frame dropped on the centre marker over Call Stack (a tab again), torn
// off again, its frame's top border dragged down, then its caption dragged
// and double-clicked. Tells what each step left.
bool TornOffFrameFollowsTheMouse(CRAZPDockManager* pManager, CWnd* pView)
{
    CRect rectView;
    pView->GetWindowRect(rectView);
    CRAZPDockingControlBar* pOutput = pManager->FindPaneByID(203);
    CRAZPDockingControlBar* pCallStack = pManager->FindPaneByID(209);
    const CPoint ptOut(rectView.right - 120, rectView.top + 60);
    CRAZPMiniFrameWnd* pMiniFrame = TearOffOutput(pManager, ptOut);
    std::fprintf(stderr, "torn off: %s\n", pMiniFrame != NULL ? "floats" : "does not float");
    if (pMiniFrame == NULL)
        return false;
    const bool bOnMarker = DropOnCentreMarker(pOutput, pCallStack, pManager);
    std::fprintf(stderr, "centre marker: %s; Output %s, tabbed with Call Stack: %s\n", bOnMarker ? "on" : "off",
                pOutput->IsFloating() ? "floats" : "docked",
                RAZPTabbedBarOf(pOutput) != NULL && RAZPTabbedBarOf(pOutput) == RAZPTabbedBarOf(pCallStack) ? "yes"
                                                                                                            : "no");
    pMiniFrame = TearOffOutput(pManager, ptOut);
    std::fprintf(stderr, "torn off again: %s\n", pMiniFrame != NULL ? "floats" : "does not float");
    if (pMiniFrame == NULL)
        return false;
    CRect rectFrame;
    pMiniFrame->GetWindowRect(rectFrame);
    std::fprintf(stderr, "frame %ldx%ld at (%ld, %ld)\n", (long)rectFrame.Width(), (long)rectFrame.Height(),
                (long)rectFrame.left, (long)rectFrame.top);
    // The top border, down and left.
    CPoint ptBorder(rectFrame.CenterPoint().x, rectFrame.top + 1);
    for (int dy = 0; dy < 6 && pMiniFrame->HitTestCaption(ptBorder, TRUE) != HTTOP; dy++)
        ptBorder.y = rectFrame.top + dy;
    // The system's sizing loop waits for a window manager here: its
    // messages come as it sends them, the press on the border first.
    {
        orvisk_test::MoveCursorTo(ptBorder);
        orvisk_test::PumpInput(40);
        const CRect rectSized(rectFrame.left, rectFrame.bottom - 85, rectFrame.right, rectFrame.bottom);
        pMiniFrame->SendMessage(WM_MOUSEACTIVATE, (WPARAM)pView->GetParent()->GetSafeHwnd(), MAKELPARAM(HTTOP, WM_NCLBUTTONDOWN));
        pMiniFrame->SendMessage(WM_ENTERSIZEMOVE);
        for (int i = 1; i <= 6; i++)
        {
            CRect rectStep(rectFrame.left, rectFrame.top + (rectSized.top - rectFrame.top) * i / 6, rectFrame.right,
                           rectFrame.bottom);
            pMiniFrame->SendMessage(WM_SIZING, WMSZ_TOP, (LPARAM)(LPRECT)rectStep);
            pMiniFrame->SetWindowPos(NULL, rectStep.left, rectStep.top, rectStep.Width(), rectStep.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE);
            orvisk_test::MoveCursorTo(ptBorder + CSize(-10 * i, rectStep.top - rectFrame.top));
            orvisk_test::PumpInput(30);
        }
        pMiniFrame->SendMessage(WM_EXITSIZEMOVE);
    }
    orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000);
    orvisk_test::PumpInput(100);
    pMiniFrame = pOutput->IsFloating() ? pOutput->GetParentMiniFrame(TRUE) : NULL;
    if (pMiniFrame == NULL)
    {
        std::fprintf(stderr, "the border drag docked the pane\n");
        return false;
    }
    pMiniFrame->GetWindowRect(rectFrame);
    std::fprintf(stderr, "frame %ldx%ld at (%ld, %ld)\n", (long)rectFrame.Width(), (long)rectFrame.Height(),
                (long)rectFrame.left, (long)rectFrame.top);
    bool bFollowed = true;
    const CSize moves[] = {CSize(-120, -50), CSize(90, 40), CSize(-60, 30)};
    for (const CSize& move : moves)
    {
        CPoint ptCaption;
        if (!DragCaptionPoint(pOutput, ptCaption))
        {
            std::fprintf(stderr, "no caption point\n");
            return false;
        }
        pMiniFrame = pOutput->GetParentMiniFrame(TRUE);
        CRect rectBefore;
        pMiniFrame->GetWindowRect(rectBefore);
        DemoGesture(ptCaption, ptCaption + move, false);
        const bool bMarkers = pManager->m_pSDManager != NULL && pManager->m_pSDManager->IsStarted();
        CRect rectDuring;
        pMiniFrame->GetWindowRect(rectDuring);
        CRect rectAfter;
        CRAZPMiniFrameWnd* pAfter = ReleaseAndFindFrame(pOutput, rectAfter);
        std::fprintf(stderr, "caption drag by (%ld, %ld): markers %s, moved by (%ld, %ld) during, (%ld, %ld) after\n",
                    (long)move.cx, (long)move.cy, bMarkers ? "shown" : "not shown",
                    (long)(rectDuring.left - rectBefore.left), (long)(rectDuring.top - rectBefore.top),
                    (long)(rectAfter.left - rectBefore.left), (long)(rectAfter.top - rectBefore.top));
        if (pAfter == NULL || rectAfter.TopLeft() - rectBefore.TopLeft() != move)
            bFollowed = false;
        if (pAfter == NULL)
            return false;
    }
    CPoint ptCaption;
    if (!DragCaptionPoint(pOutput, ptCaption))
        return false;
    orvisk_test::MoveCursorTo(ptCaption);
    orvisk_test::PumpInput(60);
    orvisk_test::ClickHere(2);
    orvisk_test::PumpInput(300);
    orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000);
    const bool bDocked = !pOutput->IsFloating();
    std::fprintf(stderr, "double click on the caption: %s\n", bDocked ? "docked" : "still floating");
    return bFollowed && bDocked;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string strScreenshot, strDragShot, strMenuShot;
    bool bReset = false, bDockFloatingBar = false, bExpectDocked = false, bFloatGroup = false,
         bExpectGroupMarkers = false, bEscapeTornOff = false, bXInput = false,
         bTornOffFollows = false;
    for (int i = 1; i < argc; i++)
    {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            strScreenshot = argv[++i];
        else if (std::strcmp(argv[i], "--drag-screenshot") == 0 && i + 1 < argc)
            strDragShot = argv[++i];
        else if (std::strcmp(argv[i], "--menu-screenshot") == 0 && i + 1 < argc)
            strMenuShot = argv[++i];
        else if (std::strcmp(argv[i], "--reset") == 0)
            bReset = true;
        else if (std::strcmp(argv[i], "--dock-floating-bar") == 0)
            bDockFloatingBar = true;
        else if (std::strcmp(argv[i], "--expect-floating-bar-docked") == 0)
            bExpectDocked = true;
        else if (std::strcmp(argv[i], "--float-group") == 0)
            bFloatGroup = true;
        else if (std::strcmp(argv[i], "--expect-group-markers") == 0)
            bExpectGroupMarkers = true;
        else if (std::strcmp(argv[i], "--escape-torn-off-drag") == 0)
            bEscapeTornOff = true;
        else if (std::strcmp(argv[i], "--torn-off-frame-follows") == 0)
            bTornOffFollows = true;
        else if (std::strcmp(argv[i], "--at-once") == 0)
            g_pace = orvisk_test::Pace::AtOnce;
        else if (std::strcmp(argv[i], "--x-input") == 0)
            bXInput = true;
    }
    orvisk_test::ScopedInputPath inputPath(bXInput ? orvisk_test::InputPath::XServer : orvisk_test::InputPath::SendInput);
    if (bReset)
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\DockingDemo"));
    // Every pane and tabbed group without a mode of its own, also the groups
    // a restored layout or a drop makes, docks with the markers.
    CRAZPBaseControlBar::s_dwDefaultDockingMode = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART;
    CDemoContextMenuManager contextMenuManager;
    g_pContextMenuManager = &contextMenuManager;
    struct CManagerReset
    {
        ~CManagerReset() { g_pContextMenuManager = NULL; }
    } managerReset;

    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->Create(NULL, _T("Orvisk docking demo"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(40, 30, 860, 640)))
        return 1;
    CDemoView* pView = new CDemoView;
    pView->Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), ::CreateSolidBrush(RGB(250, 250, 215))),
                  _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->EnableAutoHideBars(CBRS_ALIGN_ANY);

    AddBar(pFrame, 101, "Top 1", CSize(160, 26), RGB(190, 60, 60), AFX_IDW_DOCKBAR_TOP);
    AddBar(pFrame, 102, "Top 2", CSize(220, 30), RGB(60, 120, 190), AFX_IDW_DOCKBAR_TOP);
    CDemoBar* pTop3 = AddBar(pFrame, 103, "Top 3", CSize(140, 26), RGB(60, 160, 90), AFX_IDW_DOCKBAR_TOP);
    AddBar(pFrame, 104, "Bottom 1", CSize(200, 24), RGB(150, 90, 170), AFX_IDW_DOCKBAR_BOTTOM);
    AddBar(pFrame, 105, "Bottom 2", CSize(180, 24), RGB(200, 130, 40), AFX_IDW_DOCKBAR_BOTTOM);
    AddBar(pFrame, 106, "Left 1", CSize(150, 34), RGB(40, 140, 140), AFX_IDW_DOCKBAR_LEFT);
    AddBar(pFrame, 107, "Left 2", CSize(120, 30), RGB(120, 120, 40), AFX_IDW_DOCKBAR_LEFT);
    AddBar(pFrame, 108, "Right 1", CSize(170, 36), RGB(170, 70, 110), AFX_IDW_DOCKBAR_RIGHT);
    // A second bar in the first top row, placed before the third bar's row.
    CRAZPDockBar* pTop = pFrame->GetDockManager()->FindDockBarByAlignment(CBRS_ALIGN_TOP, TRUE);
    CDemoBar* pShared = new CDemoBar(CSize(120, 26), RGB(90, 90, 90));
    pShared->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 26), pFrame, 109,
                    RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE);
    pShared->SetWindowText("Shared");
    pShared->SetEnabledAlignment(CBRS_ALIGN_ANY);
    if (pTop != NULL && pTop3 != NULL)
    {
        pTop3->GetDockBarRow()->MoveBarToOffset(pTop3, 200);
        pTop3->UpdateFullSizeRect();
        pTop->DockControlBarBefore(pShared, pTop3);
    }
    // Panes: two stacked on the left with an inner slider, two side by side
    // at the bottom (the second one a tab window in a wrapper), one floating.
    CDemoPane* pLeftTop = CreateDemoPane(pFrame, 201, "Explorer", CSize(190, 240), RGB(50, 110, 170));
    if (pLeftTop != NULL && pLeftTop->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE))
    {
        CDemoPane* pLeftBottom = CreateDemoPane(pFrame, 202, "Properties", CSize(190, 180), RGB(150, 80, 40));
        if (pLeftBottom != NULL)
            pLeftBottom->DockNextTo(pLeftTop, CBRS_ALIGN_BOTTOM);
    }
    CDemoPane* pOutput = CreateDemoPane(pFrame, 203, "Output", CSize(300, 130), RGB(60, 140, 80));
    if (pOutput != NULL && pOutput->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE))
    {
        CRAZPDockingCBWrapper* pWrapper = new CRAZPDockingCBWrapper;
        if (pWrapper->CreateWithSize(_T("Tabs"), pFrame, CSize(300, 130), TRUE, 204,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
        {
            CRAZPTabWnd* pTabs = new CRAZPTabWnd;
            if (pTabs->Create(CRAZPTabWnd::TABSTYLE_3D, CRect(0, 0, 300, 100), pFrame, 205))
            {
                const COLORREF clrTabs[] = {RGB(230, 230, 245), RGB(235, 245, 230), RGB(245, 235, 225)};
                const char* pszTabs[] = {"Build", "Debug", "Find Results"};
                for (int i = 0; i < 3; i++)
                {
                    CDemoTabChild* pChild = new CDemoTabChild;
                    pChild->Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW),
                                                       ::CreateSolidBrush(clrTabs[i])),
                                   _T(""), WS_CHILD, CRect(0, 0, 10, 10), pTabs, 210 + i);
                    pTabs->AddTab(pChild, pszTabs[i]);
                }
                pWrapper->SetWrappedWnd(pTabs);
            }
            pWrapper->SetEnabledAlignment(CBRS_ALIGN_ANY);
            pWrapper->DockNextTo(pOutput, CBRS_ALIGN_RIGHT);
        }
    }
    // A tabbed bar: a pane dropped onto the Output pane becomes its tab.
    CDemoPane* pCallStack = CreateDemoPane(pFrame, 209, "Call Stack", CSize(300, 130), RGB(110, 110, 60));
    if (pOutput != NULL && pCallStack != NULL && pOutput->IsDocked())
        pCallStack->AttachToTabbedBar(pOutput, RAZP_DM_UNKNOWN, TRUE, NULL);
    // A floating frame of two panes, one above the other.
    CDemoPane* pFloatingPane = CreateDemoPane(pFrame, 206, "Floating pane", CSize(220, 150), RGB(120, 60, 140));
    if (pFloatingPane != NULL && pFloatingPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE))
    {
        pFloatingPane->SetBarStyle(pFloatingPane->GetBarStyle() | CBRS_FLOAT_MULTI);
        pFloatingPane->FloatControlBar(CRect(330, 150, 530, 280), RAZP_DM_UNKNOWN);
        CRAZPMultiMiniFrameWnd* pMulti = CRAZPMultiMiniFrameWnd::OfPane(pFloatingPane);
        CDemoPane* pProperties = CreateDemoPane(pFrame, 210, "Watch", CSize(220, 120), RGB(60, 140, 120));
        if (pMulti != NULL && pProperties != NULL)
        {
            pProperties->SetBarStyle(pProperties->GetBarStyle() | CBRS_FLOAT_MULTI);
            pMulti->SetWindowPos(NULL, 0, 0, 220, 280, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Dropped at the lower edge of the floating pane.
            CRect rectPane;
            pFloatingPane->GetWindowRect(rectPane);
            POINT ptCursor;
            ::GetCursorPos(&ptCursor);
            ::SetCursorPos(rectPane.CenterPoint().x, rectPane.bottom - 3);
            pMulti->DockPaneIntoFrame(pProperties);
            ::SetCursorPos(ptCursor.x, ptCursor.y);
        }
    }

    CDemoBar* pFloating = AddBar(pFrame, 110, "Floating", CSize(200, 60), RGB(70, 70, 160), AFX_IDW_DOCKBAR_TOP);
    if (pFloating != NULL)
        pFloating->FloatControlBar(CRect(300, 660, 480, 720), RAZP_DM_UNKNOWN);
    // Two panes auto-hidden on the right edge.
    CDemoPane* pToolbox = CreateDemoPane(pFrame, 207, "Toolbox", CSize(200, 200), RGB(180, 90, 60));
    CDemoPane* pServers = CreateDemoPane(pFrame, 208, "Servers", CSize(200, 200), RGB(70, 100, 150));
    pFrame->RecalcLayout();
    for (CDemoPane* pPane : {pToolbox, pServers})
        if (pPane != NULL && pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE))
        {
            // With an icon, a button that is not its group's active one
            // shows only the icon.
            pPane->SetIcon(::LoadIcon(NULL, pPane == pToolbox ? IDI_INFORMATION : IDI_WARNING), FALSE);
            pFrame->RecalcLayout();
            pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, NULL, FALSE);
        }
    pFrame->RecalcLayout();

    // The layout saved when the demo last closed replaces the one above.
    CRAZPDockManager* pManager = pFrame->GetDockManager();
    ForEachFixedBar(pManager, [](CRAZPControlBar* pBar) { pBar->LoadState(kLayoutProfile, -1, (UINT)-1); });
    if (pManager->LoadState(kLayoutProfile, 0))
        pManager->SetDockState();
    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();

    if (bDockFloatingBar || bExpectDocked)
    {
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pManager->FindBarByID(110, TRUE));
        if (bDockFloatingBar && pBar != NULL)
        {
            pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_BOTTOM);
            pFrame->RecalcLayout();
        }
        const CRAZPDockBar* pDockBar = pBar != NULL ? pBar->GetParentDockBar() : NULL;
        const bool bDocked = pDockBar != NULL && pDockBar->GetCurrentAlignment() == CBRS_ALIGN_BOTTOM &&
                             pBar->GetParentMiniFrame(TRUE) == NULL && pBar->IsWindowVisible();
        if (!bDocked)
            std::printf("the floating bar is not docked at the bottom\n");
        pFrame->m_bSaveOnClose = bDockFloatingBar;
        pFrame->SendMessage(WM_CLOSE);
        return bDocked ? 0 : 2;
    }

    if (bFloatGroup)
    {
        CRAZPBaseTabbedBar* pGroup = OutputGroup(pManager);
        if (pGroup != NULL && !pGroup->IsFloating())
            pGroup->FloatControlBar(CRect(560, 660, 800, 800), RAZP_DM_UNKNOWN);
        const bool bFloating = pGroup != NULL && pGroup->IsFloating();
        if (!bFloating)
            std::printf("the tabbed group does not float\n");
        pFrame->m_bSaveOnClose = bFloating;
        pFrame->SendMessage(WM_CLOSE);
        return bFloating ? 0 : 2;
    }

    if (bExpectGroupMarkers)
    {
        // The Tabs pane is looked up after the group's drag, which may have
        // moved it.
        pFrame->m_bSaveOnClose = FALSE;
        const bool bGroup = DragShowsMarkers(OutputGroup(pManager), pView, pManager);
        if (!bGroup)
            std::printf("no markers in the drag of the tabbed group\n");
        const bool bTabs = DragShowsMarkers(
            DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID(204, TRUE)), pView, pManager);
        if (!bTabs)
            std::printf("no markers in the drag of the Tabs pane\n");
        pFrame->SendMessage(WM_CLOSE);
        return bGroup && bTabs ? 0 : 2;
    }

    if (bXInput && !orvisk_test::XInputAvailable())
    {
        std::printf("no X input agent\n");
        pFrame->m_bSaveOnClose = FALSE;
        pFrame->SendMessage(WM_CLOSE);
        return 2;
    }

    if (bTornOffFollows)
    {
        pFrame->m_bSaveOnClose = FALSE;
        orvisk_test::PumpMessages(300);
        const bool bFollows = TornOffFrameFollowsTheMouse(pManager, pView);
        pFrame->SendMessage(WM_CLOSE);
        return bFollows ? 0 : 2;
    }

    if (bEscapeTornOff)
    {
        pFrame->m_bSaveOnClose = FALSE;
        orvisk_test::PumpMessages(300);
        const bool bKept = EscapeEndsATornOffTabsDrag(pManager, pView);
        pFrame->SendMessage(WM_CLOSE);
        return bKept ? 0 : 2;
    }

    if (!strDragShot.empty())
    {
        // A pane's caption dragged out over the frame: the markers show, the
        // screen is written half-way between the central group and the right
        // side marker, and the drag ends with Escape; nothing is saved.
        pFrame->m_bSaveOnClose = FALSE;
        orvisk_test::PumpMessages(800);
        bool bWritten = false;
        CDemoPane* pDragged = dynamic_cast<CDemoPane*>(pManager->FindBarByID(202, TRUE));
        if (pDragged != NULL && pDragged->IsWindowVisible())
        {
            CRect rectPane;
            pDragged->GetWindowRect(rectPane);
            const CPoint ptStart(rectPane.left + 40, rectPane.top + 1 + pDragged->GetCaptionHeight() / 2);
            CRect rectView;
            pView->GetWindowRect(rectView);
            const CPoint ptOver = rectView.CenterPoint();
            orvisk_test::DragOptions options;
            options.nSteps = 12;
            options.bPress = true;
            options.bRelease = false;
            options.dwSettleMs = 30;
            options.dwPressMs = 40;
            options.dwStepMs = 30;
            options.dwReleaseMs = 30;
            orvisk_test::Drag(ptStart, ptOver, options, orvisk_test::PumpMessages);
            CRAZPSmartDockingManager* pSD = pManager->m_pSDManager;
            if (pSD != NULL && pSD->IsStarted())
            {
                CRect rectMarker;
                pSD->GetMarker(RAZP_SDM_RIGHT)->m_wndBmp.GetWindowRect(rectMarker);
                options.bPress = false;
                options.nSteps = 8;
                orvisk_test::Drag(ptOver, rectMarker.CenterPoint(), options, orvisk_test::PumpMessages);
            }
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            orvisk_test::PumpMessages(300);
            bWritten = orvisk_test::WriteScreenPng(strDragShot);
            orvisk_test::PressKey(VK_ESCAPE);
            orvisk_test::PumpMessages(100);
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            orvisk_test::PumpMessages(100);
        }
        pFrame->SendMessage(WM_CLOSE);
        return bWritten ? 0 : 2;
    }

    if (!strMenuShot.empty())
    {
        // A right-click on the caption of a docked pane; the menu's own loop
        // holds this thread, so a thread of its own waits for the menu,
        // writes the screen and sends Escape.
        pFrame->m_bSaveOnClose = FALSE;
        orvisk_test::PumpMessages(800);
        bool bWritten = false;
        bool bShown = false;
        CDemoPane* pPane = dynamic_cast<CDemoPane*>(pManager->FindBarByID(202, TRUE));
        if (pPane != NULL && pPane->IsWindowVisible() && !pPane->IsFloating())
        {
            CRect rectPane;
            pPane->GetWindowRect(rectPane);
            const CPoint ptCaption(rectPane.left + 40, rectPane.top + 1 + pPane->GetCaptionHeight() / 2);
            std::atomic<bool> bWrittenOnThread(false);
            std::atomic<bool> bSeen(false);
            orvisk_test::WhileInputThread(
                [&] {
                    orvisk_test::MoveCursorTo(ptCaption);
                    orvisk_test::WaitForInputHandled();
                    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
                    orvisk_test::WaitForInputHandled();
                    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
                    orvisk_test::WaitWithoutPumping([&] { return contextMenuManager.m_bTracking.load(); });
                    if (!contextMenuManager.m_bTracking)
                        return;
                    bSeen = true;
                    ::Sleep(500);
                    bWrittenOnThread = orvisk_test::WriteScreenPng(strMenuShot);
                    orvisk_test::PressKey(VK_ESCAPE);
                    const DWORD dwClose = ::GetTickCount();
                    while (contextMenuManager.m_bTracking && ::GetTickCount() - dwClose < 5000)
                        ::Sleep(10);
                },
                [] { orvisk_test::DispatchPending(); });
            bWritten = bWrittenOnThread;
            bShown = bSeen && contextMenuManager.m_nItems == 5;
        }
        pFrame->SendMessage(WM_CLOSE);
        return bShown && bWritten ? 0 : 2;
    }

    if (strScreenshot.empty())
    {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        return 0;
    }
    orvisk_test::PumpMessages(1000);
    // One auto-hidden pane slid in, the cursor resting on it.
    CDemoPane* pShown = dynamic_cast<CDemoPane*>(pManager->FindBarByID(207, TRUE));
    if (pShown != NULL && pShown->IsAutoHideMode() && pShown->m_pAutoHideButton != NULL)
    {
        pShown->m_pAutoHideButton->ShowAttachedWindow(TRUE);
        orvisk_test::PumpMessages(600);
        CRect rectShown;
        pShown->GetWindowRect(rectShown);
        ::SetCursorPos(rectShown.CenterPoint().x, rectShown.CenterPoint().y);
    }
    orvisk_test::PumpMessages(500);
    const bool bWritten = orvisk_test::WriteScreenPng(strScreenshot);
    // The cursor leaves: the pane slides out at the next mouse check, its
    // button staying the active one of its group.
    if (pShown != NULL && pShown->IsWindowVisible())
    {
        CRect rectView;
        pView->GetWindowRect(rectView);
        ::SetCursorPos(rectView.left + 20, rectView.bottom - 20);
        orvisk_test::PumpMessages(1500);
    }
    pFrame->SendMessage(WM_CLOSE);
    return bWritten ? 0 : 2;
}
