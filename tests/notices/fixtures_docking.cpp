// Harness fixtures of docking and tab windows: docking panes, tabbed bars,
// tab windows, floating frames (of one pane and of several), sliders and
// auto-hidden panes, in a frame whose docking hooks and routed commands are
// points.
#include "notice_harness.h"

#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPCaptionButton.h"
#include "RAZPContextMenuManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingRes.h"
#include "RAZPDockingState.h"
#include "RAZPFrameWnd.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPSlider.h"
#include "RAZPTabWnd.h"
#include "RAZPTabbedControlBar.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "poisoned_delete.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

// Screen coordinates, as the frame is a popup: 600 by 440 pixels. The fixed offsets of the drags
// and the rectangle of the floating pane are chosen against it, so a smaller or moved frame
// changes where they end.
const CRect kFrameRect(100, 80, 700, 520);

// Pumps as the framework's loop does (the windows pre-translate first);
// nothing in a burst.
void Pump(DWORD dwMs = 0)
{
    // Outside a burst dwMs is passed on as the wait; inside one the call returns at once, so the
    // helpers below can call it after each step without asking which mode runs.
    if (!Burst())
        PumpUntilInputTaken(dwMs, [] { DispatchPendingPreTranslated(); });
}

// In a burst a click waits for what the input before it opened: a hand
// presses on what it sees.
void ClickAt(CPoint pt, int nClicks = 1)
{
    Sync();
    // One pixel to the left first, so that the move to pt is a real change of position even when
    // the cursor already rested there from an earlier click.
    MoveCursorTo(pt + CPoint(-1, 0));
    Pump();
    MoveCursorTo(pt);
    Pump();
    ClickHere(nClicks);
    Pump();
}

// Press and release go out together with no pump between them. A scenario that expects a menu must
// have called Answer before this, because the menu is answered while this input is handled.
void RightClickAt(CPoint pt)
{
    Sync();
    MoveCursorTo(pt);
    Pump();
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Pump();
}

// A drag in steps; each step waits until the windows have handled it.
void DragFromTo(CPoint ptFrom, CPoint ptTo, int nSteps = 6)
{
    DragOptions options;
    options.nSteps = nSteps;
    // One value of 10 ms serves all four waits. They go through Pump, so in a burst the same drag
    // runs without them.
    options.dwSettleMs = options.dwPressMs = options.dwStepMs = options.dwReleaseMs = 10;
    Drag(ptFrom, ptTo, options, [](DWORD ms) { Pump(ms); });
}

// The frame's view.
class CHarnessView : public CWnd
{
public:
    BOOL Make(CWnd* pParent)
    {
        // The id is the one by which an MFC frame finds the window that fills the space its bars
        // leave; the 10 by 10 size is therefore only a start, replaced when the frame is laid out.
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)),
                        _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent, AFX_IDW_PANE_FIRST);
    }
    // Made with new and held by nobody, the view must free itself here, in the last call its
    // window makes.
    void PostNcDestroy() override { delete this; }
};

// The host frame: its routed commands and the docking hooks it answers are
// points (a handler may act inside the hook, as a program's frame could).
class CHarnessFrame : public NoticeFrame<CRAZPFrameWnd>
{
public:
    // The base is not asked: the answer is TRUE whatever a handler did at the point, and nothing
    // of the frame is read after it.
    BOOL OnCloseDockingBar(CRAZPBaseControlBar*) override
    {
        Point("frame hook: close a pane");
        return TRUE;
    }
    BOOL OnCloseMiniFrame(CRAZPMiniFrameWnd*) override
    {
        Point("frame hook: close a floating frame");
        return TRUE;
    }
    BOOL OnMoveMiniFrame(CWnd* pFrame) override
    {
        // The base answers before the point, and its answer waits in a local: what a handler does
        // at the point cannot change it, and no member is needed to return it.
        const BOOL bMove = NoticeFrame<CRAZPFrameWnd>::OnMoveMiniFrame(pFrame);
        // Asked at each move of a floating frame: a hook's point, as the
        // generated overrides' are.
        Point("hook CRAZPFrameWnd::OnMoveMiniFrame");
        return bMove;
    }
};

// A pane that deletes itself with its window, on pages made inaccessible
// when it is deleted. The hooks it runs on itself around a move are points
// (a derived pane may act there).
class CHarnessPane : public CRAZPDockingControlBar
{
public:
    BOOL TakesFocusOnFloat() const override { return FALSE; }
    // The five hooks share one order: the base's work, then the point, then at most the return of
    // a local. A handler may destroy the pane at the point, so code added after it must not touch
    // members.
    BOOL OnBeforeFloat(CRect& rect, int nMethod) override
    {
        const BOOL bFloat = CRAZPDockingControlBar::OnBeforeFloat(rect, nMethod);
        Point("pane hook: before floating");
        return bFloat;
    }
    void OnBeforeChangeParent(CWnd* pNewParent, BOOL bDelay) override
    {
        CRAZPDockingControlBar::OnBeforeChangeParent(pNewParent, bDelay);
        Point("pane hook: before its parent changes");
    }
    void OnAfterChangeParent(CWnd* pOldParent) override
    {
        CRAZPDockingControlBar::OnAfterChangeParent(pOldParent);
        Point("pane hook: after its parent changed");
    }
    BOOL OnBeforeDock(CRAZPBaseControlBar** ppDockBar, LPCRECT lpRect, int nMethod) override
    {
        const BOOL bDock = CRAZPDockingControlBar::OnBeforeDock(ppDockBar, lpRect, nMethod);
        Point("pane hook: before docking");
        return bDock;
    }
    void OnAfterDock(CRAZPBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override
    {
        CRAZPDockingControlBar::OnAfterDock(pBar, lpRect, nMethod);
        Point("pane hook: after docking");
    }

protected:
    // The destructor is virtual, so this deletes the whole CGuardedPane and uses the operator
    // delete of the most derived class. Panes are thus made with new, and the fixtures keep
    // handles to them, not pointers.
    void PostNcDestroy() override { delete this; }
};
using CGuardedPane = GuardedOnDelete<Hooked<CHarnessPane, CRAZPDockingControlBar>>;

// Tabbed bars, floating frames and sliders on guarded pages too, made by
// their runtime classes.
#define GUARDED_RUNTIME_CLASS(NAME, BASE)             \
    class NAME : public GuardedOnDelete<Hooked<BASE>> \
    {                                                 \
        DECLARE_DYNCREATE(NAME)                       \
    };                                                \
    IMPLEMENT_DYNCREATE(NAME, BASE)

// BASE, not the guarding template, is named as the parent in the runtime class: MFC builds that
// name by pasting tokens, which a template's name does not allow. IsKindOf(BASE) still holds for
// the new classes.
GUARDED_RUNTIME_CLASS(CGuardedTabbedBar, CRAZPTabbedControlBar)
GUARDED_RUNTIME_CLASS(CGuardedMiniFrame, CRAZPMiniFrameWnd)
GUARDED_RUNTIME_CLASS(CGuardedMultiMiniFrame, CRAZPMultiMiniFrameWnd)
GUARDED_RUNTIME_CLASS(CGuardedSlider, CRAZPSlider)

// Stands for the user's choice in a menu: answers the command set last.
class CAnsweringMenus : public CRAZPContextMenuManager
{
public:
    // Shows nothing and runs no menu loop: the command comes back at once, so a right-click
    // scenario needs no second click. The answer stays for later menus until Answer changes it.
    UINT TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) override { return m_nAnswer; }
    UINT m_nAnswer = 0;
};

// A frame with docking on every side and auto-hide bars, and the panes of a
// fixture in it.
class DockFixture : public Fixture
{
public:
    // The global manager is cleared first, as it points into this fixture's m_menus and would
    // outlive it. The static caption flag goes back to FALSE because PaneFixture turns it on and
    // the next fixture must not inherit it.
    void Destroy() override
    {
        g_pContextMenuManager = NULL;
        CRAZPDockingControlBar::s_bCaptionMenuButton = FALSE;
        // A handler may have destroyed the frame during the scenario, so the handle is tested
        // before use. The frame's pointer is only forgotten here, not deleted.
        if (::IsWindow(m_hwndFrame))
            ::DestroyWindow(m_hwndFrame);
        m_hwndFrame = NULL;
        m_pFrame = nullptr;
    }
    // The command the menus answer with from now on.
    void Answer(UINT nCmd) { m_menus.m_nAnswer = nCmd; }
    // Goes from the handle to the object anew, because a kept pointer could be to a deleted pane.
    // Callers must expect null, when the window is gone or is not of this class; the class check
    // is what makes the cast valid.
    static CRAZPDockingControlBar* LivePane(HWND hwnd)
    {
        return (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(hwnd, RUNTIME_CLASS(CRAZPDockingControlBar));
    }

protected:
    // Must come first in the Build of each docking fixture: panes are created in m_pFrame and need
    // its docking enabled. The handle is stored only once the window exists, so after a failed
    // Create Destroy finds no window to destroy.
    bool MakeFrame()
    {
        m_pFrame = new CHarnessFrame;
        if (!m_pFrame->Create(NULL, _T("Notice frame"), WS_POPUP | WS_BORDER | WS_VISIBLE, kFrameRect))
            return false;
        m_hwndFrame = m_pFrame->GetSafeHwnd();
        CHarnessView* pView = new CHarnessView;
        pView->Make(m_pFrame);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->EnableAutoHideBars(CBRS_ALIGN_ANY);
        m_pFrame->RecalcLayout();
        owners = {m_hwndFrame};
        // From here until Destroy the menus of the library are answered by m_menus, a member, so
        // the fixture must outlive this setting.
        g_pContextMenuManager = &m_menus;
        Activate(m_hwndFrame);
        return true;
    }
    // A guarded pane made (and docked to a side unless dwAlignment is 0).
    CRAZPDockingControlBar* MakePane(UINT nID, DWORD dwAlignment, DWORD dwFlags = RAZP_DOCK_FLAGS_DEFAULT,
                                     CSize size = CSize(180, 200))
    {
        CHarnessPane* pPane = new CGuardedPane;
        CString strTitle;
        strTitle.Format(_T("Pane %u"), nID);
        pPane->m_dwDockingMode = RAZP_DOCK_MODE_IMMEDIATE;
        if (!pPane->CreateWithSize(strTitle, m_pFrame, size, TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                   RAZP_CBRS_REGULAR_TABS, dwFlags))
            return nullptr;
        pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        // Tabbed bars and floating frames are created by the library, not by the fixture, so their
        // guarded classes are handed over as runtime classes. This has to precede docking, tabbing
        // or floating, or the plain classes would be used.
        pPane->SetTabbedControlBarRTC(RUNTIME_CLASS(CGuardedTabbedBar));
        pPane->m_pMiniFrameRTC = RUNTIME_CLASS(CGuardedMiniFrame);
        // With dwAlignment 0 the pane exists but has no place yet; the caller attaches it to a
        // tabbed bar or docks it next to another pane.
        if (dwAlignment != 0 && !pPane->DockPaneTo(dwAlignment, NULL, 1, NULL, -1, FALSE))
            return nullptr;
        return pPane;
    }
    // A caption button's centre on the screen.
    static CPoint ButtonCentre(CRAZPDockingControlBar* pPane, UINT nHit)
    {
        CRAZPCaptionButton* pBtn = pPane->FindCaptionButton(nHit);
        if (pBtn == NULL)
            return CPoint(0, 0);
        CRect rect = pBtn->GetRect();
        CRect rectWnd;
        pPane->GetWindowRect(rectWnd);
        rect.OffsetRect(rectWnd.TopLeft());
        return rect.CenterPoint();
    }
    static CPoint CaptionPoint(CRAZPDockingControlBar* pPane, int dx = 24)
    {
        CRect rectWnd;
        pPane->GetWindowRect(rectWnd);
        // Half the caption's height below a one-pixel edge: with the window's top at 81 and a
        // caption of 20, y is 81 + 1 + 10 = 92.
        return CPoint(rectWnd.left + dx, rectWnd.top + 1 + pPane->GetCaptionHeight() / 2);
    }

    CHarnessFrame* m_pFrame = nullptr;
    HWND m_hwndFrame = NULL;
    CAnsweringMenus m_menus;
};

// ---------------------------------------------------------------------------
// A docking pane docked at the left edge.

class PaneFixture : public DockFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        // Set before the pane is made, so that its caption gets the menu button measured below;
        // DockFixture::Destroy turns it off again.
        CRAZPDockingControlBar::s_bCaptionMenuButton = TRUE;
        CRAZPDockingControlBar* pPane = MakePane(701, CBRS_ALIGN_LEFT);
        if (pPane == nullptr)
            return false;
        m_hwndPane = pPane->GetSafeHwnd();
        m_pFrame->RecalcLayout();
        Pump();
        // Measured once, after the layout and the pump have put the pane in place. Scenarios use
        // these points as they stand, even if the pane has moved since.
        m_ptClose = ButtonCentre(pPane, RAZP_HT_PANE_CLOSE);
        m_ptPin = ButtonCentre(pPane, RAZP_HT_PIN);
        m_ptMenu = ButtonCentre(pPane, RAZP_HT_MENU);
        m_ptCaption = CaptionPoint(pPane);
        // A missing button fails the build, so that no scenario clicks the corner of the screen in
        // its stead.
        return m_ptClose != CPoint(0, 0) && m_ptPin != CPoint(0, 0) && m_ptMenu != CPoint(0, 0);
    }
    void DeleteSender() override
    {
        if (::IsWindow(m_hwndPane))
            ::DestroyWindow(m_hwndPane);
    }
    // The pane leaves its place and docks at the left edge again.
    void RebuildHolder() override
    {
        // The pane keeps its window and object through this and only its place changes, so
        // m_hwndPane stays valid for DeleteSender. If a handler has already destroyed the pane
        // there is nothing to rebuild.
        CRAZPDockingControlBar* pPane = LivePane(m_hwndPane);
        if (pPane == nullptr)
            return;
        pPane->UndockControlBar(FALSE);
        pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
    }
    HWND m_hwndPane = NULL;
    CPoint m_ptClose, m_ptPin, m_ptMenu, m_ptCaption;
};

// The cast is unchecked: it holds because these scenarios are listed with PaneFixture in
// NOTICE_CLASS. The same goes for the other casting helpers below.
PaneFixture& PaneOf(Fixture& f)
{
    return static_cast<PaneFixture&>(f);
}

NOTICE_CLASS(CRAZPDockingControlBar, PaneFixture,
             {{"caption close button", [](Fixture& f) { ClickAt(PaneOf(f).m_ptClose); }},
              {"caption pin button", [](Fixture& f) { ClickAt(PaneOf(f).m_ptPin); }},
              {"caption menu button: auto-hide",
               [](Fixture& f) {
                   // The answer goes in before the click, since the menu returns it as soon as it
                   // is opened.
                   PaneOf(f).Answer(RAZP_ID_DOCKMENU_AUTOHIDE);
                   ClickAt(PaneOf(f).m_ptMenu);
               }},
              {"caption right-click menu: float",
               [](Fixture& f) {
                   PaneOf(f).Answer(RAZP_ID_DOCKMENU_FLOAT);
                   RightClickAt(PaneOf(f).m_ptCaption);
               }},
              {"caption drag", [](Fixture& f) {
                   const CPoint pt = PaneOf(f).m_ptCaption;
                   // The caption point is 24 pixels from the pane's left edge, so the drag ends
                   // 284 pixels from it: 104 beyond a pane of the default width of 180, over the
                   // middle of the frame.
                   DragFromTo(pt, pt + CPoint(260, 120));
               }}});

// ---------------------------------------------------------------------------
// A tabbed bar of three panes at the left edge, the last one active.

class TabbedFixture : public DockFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        CRAZPDockingControlBar* pFirst = MakePane(711, CBRS_ALIGN_LEFT, RAZP_DOCK_FLAGS_DEFAULT, CSize(220, 260));
        if (pFirst == nullptr)
            return false;
        // These panes are made without a place and then attached, both to pFirst: the first
        // attachment turns it into a tabbed bar, the second adds the third tab.
        for (UINT nID = 712; nID <= 713; nID++)
        {
            CRAZPDockingControlBar* pPane = MakePane(nID, 0);
            if (pPane == nullptr || pPane->AttachToTabbedBar(pFirst, RAZP_DM_UNKNOWN, TRUE, NULL) == NULL)
                return false;
        }
        // The bar is looked up from the pane, as the library made it during the attachment. From
        // here on the bar, not a pane, is what the fixture deletes and rebuilds.
        CRAZPBaseTabbedBar* pTabbed = RAZPTabbedBarOf(pFirst);
        if (pTabbed == nullptr)
            return false;
        m_hwndTabbed = pTabbed->GetSafeHwnd();
        m_pFrame->RecalcLayout();
        Pump();
        CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
        for (int i = 0; i < 3; i++)
        {
            CRect rect;
            pTabWnd->GetTabRect(i, rect);
            // Tab rectangles are in the client coordinates of the tab window, so that window
            // converts them, not the bar around it.
            pTabWnd->ClientToScreen(rect);
            m_ptTabs[i] = rect.CenterPoint();
        }
        m_ptClose = ButtonCentre(pTabbed, RAZP_HT_PANE_CLOSE);
        // The last pane attached must be the active tab: clicking tab 0 is then a change of tab,
        // and the drag of tab 2 takes the active one.
        return pTabWnd->GetActiveTab() == 2 && m_ptClose != CPoint(0, 0);
    }
    void DeleteSender() override
    {
        if (::IsWindow(m_hwndTabbed))
            ::DestroyWindow(m_hwndTabbed);
    }
    // Its tabs are taken out and put back.
    void RebuildHolder() override
    {
        CRAZPBaseTabbedBar* pTabbed =
            (CRAZPBaseTabbedBar*)RAZPLiveWindowOfClass(m_hwndTabbed, RUNTIME_CLASS(CRAZPBaseTabbedBar));
        if (pTabbed == nullptr || pTabbed->GetTabWnd() == NULL)
            return;
        CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
        // The windows are listed before the removal, as afterwards the tab window can no longer
        // give them by index. Adding them in the listed order restores the order of the tabs.
        std::vector<CWnd*> tabs;
        for (int i = 0; i < pTabWnd->GetTabsNum(); i++)
            tabs.push_back(pTabWnd->GetTabWnd(i));
        pTabWnd->RemoveAllTabs();
        for (CWnd* pTab : tabs)
            pTabbed->AddTab(pTab, TRUE, TRUE, TRUE);
    }
    HWND m_hwndTabbed = NULL;
    CPoint m_ptTabs[3];
    CPoint m_ptClose;
};

TabbedFixture& TabbedOf(Fixture& f)
{
    return static_cast<TabbedFixture&>(f);
}

NOTICE_CLASS(CRAZPTabbedControlBar, TabbedFixture,
             {{"tab click", [](Fixture& f) { ClickAt(TabbedOf(f).m_ptTabs[0]); }},
              {"close button", [](Fixture& f) { ClickAt(TabbedOf(f).m_ptClose); }},
              {"tab right-click menu: float",
               [](Fixture& f) {
                   TabbedOf(f).Answer(RAZP_ID_DOCKMENU_FLOAT);
                   RightClickAt(TabbedOf(f).m_ptTabs[1]);
               }},
              {"tab dragged out", [](Fixture& f) {
                   const CPoint pt = TabbedOf(f).m_ptTabs[2];
                   // The bar is made from a pane 220 pixels wide, so a move of 280 to the right,
                   // from any point on it, ends beyond its edge.
                   DragFromTo(pt, pt + CPoint(280, -90));
               }}});

// ---------------------------------------------------------------------------
// A tab window of its own (3-D scrolled style, with the close button and
// in-place renaming) in an owner window, with more tabs than it shows.

class CHarnessTabWnd : public CRAZPTabWnd
{
protected:
    // The fixture keeps only the handle of the tab window, so the object frees itself with its
    // window.
    void PostNcDestroy() override { delete this; }
};
using CGuardedTabWnd = GuardedOnDelete<Hooked<CHarnessTabWnd, CRAZPTabWnd>>;

// A tab's window, closed by the close button: it leaves its tab window.
class CClosingTab : public CWnd
{
public:
    BOOL Make(CWnd* pParent, UINT nID)
    {
        // Made without WS_VISIBLE: which tab's window shows is left to the tab window.
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)),
                        _T(""), WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }

protected:
    // On WM_CLOSE the window first leaves its tab window and then destroys itself, which it must
    // do because MakeTabs tells the tab window not to destroy what it removes. When the parent is
    // no tab window, only the destruction is left.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE)
        {
            // The tab's removal notifies, and a handler may destroy the tab
            // window with this window in it: nothing of this is read after.
            const HWND hwnd = m_hWnd;
            CRAZPTabWnd* pTabs = DYNAMIC_DOWNCAST(CRAZPTabWnd, GetParent());
            if (pTabs != NULL)
                pTabs->RemoveTab(pTabs->GetTabFromHwnd(hwnd));
            // The removal's handler may already have destroyed this window, so the saved handle is
            // tested before it is used.
            if (::IsWindow(hwnd))
                ::DestroyWindow(hwnd);
            // Returned without the base, whose default handling of WM_CLOSE would destroy the
            // window a second time.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }
};

// Needs no docking frame: a plain owner window holds the tab window. The owner is deleted by hand
// in Destroy, while the tab window and its tabs delete themselves with their windows.
class TabWndFixture : public Fixture
{
public:
    bool Build() override
    {
        m_pOwner = new OwnerWnd;
        // 320 by 180 pixels, the size MakeTabs gives the tab window.
        if (!m_pOwner->Make(CRect(120, 120, 440, 300)))
            return false;
        owners = {m_pOwner->GetSafeHwnd()};
        if (!MakeTabs())
            return false;
        Activate(m_pOwner->GetSafeHwnd());
        CRAZPTabWnd* pTabs = LiveTabs();
        CRect rect;
        pTabs->GetTabRect(0, rect);
        pTabs->ClientToScreen(rect);
        m_ptTab = rect.CenterPoint();
        // The close button is a window of its own, so its rectangle is already in screen
        // coordinates, unlike the tab's above.
        pTabs->GetCloseButton().GetWindowRect(rect);
        m_ptClose = rect.CenterPoint();
        // The double click scenario needs the button on the screen, so a hidden one fails the
        // build.
        return pTabs->GetCloseButton().IsWindowVisible() != FALSE;
    }
    void DeleteSender() override
    {
        if (::IsWindow(m_hwndTabs))
            ::DestroyWindow(m_hwndTabs);
    }
    // Its tabs are taken out and put back.
    void RebuildHolder() override
    {
        CRAZPTabWnd* pTabs = LiveTabs();
        if (pTabs == nullptr)
            return;
        // Labels are saved with the windows, because they are lost with the tabs and AddTab needs
        // them again.
        std::vector<std::pair<CWnd*, CString>> tabs;
        for (int i = 0; i < pTabs->GetTabsNum(); i++)
        {
            CString strLabel;
            pTabs->GetTabLabel(i, strLabel);
            tabs.push_back({pTabs->GetTabWnd(i), strLabel});
        }
        pTabs->RemoveAllTabs();
        for (const auto& tab : tabs)
            pTabs->AddTab(tab.first, tab.second);
    }
    void Destroy() override
    {
        // The owner is null when Build did not get as far as making it. Destroying its window
        // takes the child windows along first; only then is the object deleted, and the null makes
        // a repeated call do nothing.
        if (m_pOwner != nullptr)
        {
            m_pOwner->DestroyWindow();
            delete m_pOwner;
            m_pOwner = nullptr;
        }
    }
    CRAZPTabWnd* LiveTabs() const
    {
        return (CRAZPTabWnd*)RAZPLiveWindowOfClass(m_hwndTabs, RUNTIME_CLASS(CRAZPTabWnd));
    }
    CPoint m_ptTab;
    CPoint m_ptClose;

private:
    bool MakeTabs()
    {
        CRAZPTabWnd* pTabs = new CGuardedTabWnd;
        if (!pTabs->Create(CRAZPTabWnd::TABSTYLE_3D_SCROLLED, CRect(0, 0, 320, 180), m_pOwner, 1,
                           CRAZPTabWnd::LOCATION_TOP, TRUE))
            return false;
        m_hwndTabs = pTabs->GetSafeHwnd();
        // Removed tabs keep their windows. RebuildHolder relies on it to put the same windows
        // back, and CClosingTab to destroy itself after its removal.
        pTabs->m_bDestroyWindowsOnRemove = FALSE;
        pTabs->EnableInPlaceEdit(TRUE);
        // Twelve tabs, "Tab 0" to "Tab 11" with ids 100 to 111, are meant to overfill the 320
        // pixels.
        for (UINT i = 0; i < 12; i++)
        {
            CClosingTab* pTab = new CClosingTab;
            if (!pTab->Make(pTabs, 100 + i))
                return false;
            CString strLabel;
            strLabel.Format(_T("Tab %u"), i);
            pTabs->AddTab(pTab, strLabel);
        }
        // Tab 0 is the one Build measures and the rename scenario double-clicks.
        pTabs->SetActiveTab(0);
        return true;
    }
    OwnerWnd* m_pOwner = nullptr;
    HWND m_hwndTabs = NULL;
};

TabWndFixture& TabWndOf(Fixture& f)
{
    return static_cast<TabWndFixture&>(f);
}

NOTICE_CLASS(CRAZPTabWnd, TabWndFixture,
             {{"close button double click", [](Fixture& f) { ClickAt(TabWndOf(f).m_ptClose, 2); }},
              {"rename by double click", [](Fixture& f) {
                   // The double click opens the label for editing, which EnableInPlaceEdit allows;
                   // the text then replaces it and the return at its end closes the edit.
                   ClickAt(TabWndOf(f).m_ptTab, 2);
                   TypeText("Renamed\r");
                   Pump();
               }}});

// ---------------------------------------------------------------------------
// A pane floating in a frame of its own, or in a frame of several panes.

class FloatingFixture : public DockFixture
{
public:
    // The flag picks the pane's id (721 or 722), its style and the class of its floating frame;
    // everything else is common to both kinds.
    explicit FloatingFixture(bool bMulti) : m_bMulti(bMulti) {}
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        CRAZPDockingControlBar* pPane = MakePane(m_bMulti ? 722 : 721, CBRS_ALIGN_LEFT);
        if (pPane == nullptr)
            return false;
        if (m_bMulti)
        {
            // Both settings must precede FloatControlBar, which makes the frame. The class
            // replaces the single-pane one that MakePane set.
            pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
            pPane->m_pMiniFrameRTC = RUNTIME_CLASS(CGuardedMultiMiniFrame);
        }
        if (!pPane->FloatControlBar(CRect(360, 200, 560, 380), RAZP_DM_UNKNOWN, TRUE))
            return false;
        Pump();
        // The floating frame is made by the library, so it is reached through the pane; its handle
        // is what DeleteSender destroys.
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        if (pMiniFrame == nullptr)
            return false;
        m_hwndMiniFrame = pMiniFrame->GetSafeHwnd();
        Activate(m_hwndMiniFrame);
        CRect rectWnd, rectCaption;
        pMiniFrame->GetWindowRect(rectWnd);
        pMiniFrame->GetCaptionRect(rectCaption);
        // The caption's rectangle counts from the window's corner. With the window at (360,200)
        // and a caption at (3,3)-(197,23), the point is (360 + 3 + 20, 200 + 13) = (383,213).
        m_ptCaption = CPoint(rectWnd.left + rectCaption.left + 20, rectWnd.top + rectCaption.CenterPoint().y);
        m_ptClose = FrameButtonCentre(pMiniFrame, RAZP_HT_FRAME_CLOSE);
        return m_ptClose != CPoint(0, 0);
    }
    void DeleteSender() override
    {
        if (::IsWindow(m_hwndMiniFrame))
            ::DestroyWindow(m_hwndMiniFrame);
    }
    HWND m_hwndMiniFrame = NULL;
    CPoint m_ptCaption, m_ptClose;

private:
    // The same computation as DockFixture::ButtonCentre, for a floating frame, which is not a
    // docking pane; (0,0) again means no such button and fails the build.
    static CPoint FrameButtonCentre(CRAZPMiniFrameWnd* pMiniFrame, UINT nHit)
    {
        CRAZPCaptionButton* pBtn = pMiniFrame->FindCaptionButton(nHit);
        if (pBtn == NULL)
            return CPoint(0, 0);
        CRect rect = pBtn->GetRect();
        CRect rectWnd;
        pMiniFrame->GetWindowRect(rectWnd);
        rect.OffsetRect(rectWnd.TopLeft());
        return rect.CenterPoint();
    }
    bool m_bMulti;
};

// NOTICE_CLASS is given a type and no constructor arguments, so each kind of floating frame has a
// class that fixes the flag.
class SingleFloatingFixture : public FloatingFixture
{
public:
    SingleFloatingFixture() : FloatingFixture(false) {}
};

class MultiFloatingFixture : public FloatingFixture
{
public:
    MultiFloatingFixture() : FloatingFixture(true) {}
};

// Casts to the common base, so ClickFrameClose can serve the scenarios of both kinds.
FloatingFixture& FloatingOf(Fixture& f)
{
    return static_cast<FloatingFixture&>(f);
}

void ClickFrameClose(Fixture& f)
{
    ClickAt(FloatingOf(f).m_ptClose);
}

NOTICE_CLASS(CRAZPMiniFrameWnd, SingleFloatingFixture,
             {{"close button", ClickFrameClose}, {"caption drag", [](Fixture& f) {
                   const CPoint pt = FloatingOf(f).m_ptCaption;
                   DragFromTo(pt, pt + CPoint(-60, 50), 4);
               }}});
NOTICE_CLASS(CRAZPMultiMiniFrameWnd, MultiFloatingFixture, {{"close button", ClickFrameClose}});

// ---------------------------------------------------------------------------
// The default slider of a group of two panes at the left edge.

class SliderFixture : public DockFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        CRuntimeClass* pOldRTC = CRAZPSlider::s_pSliderRTC;
        // The slider is made while the first pane docks, from a class held in a static, so the
        // guarded class is put there just for that call. The old value returns before any test of
        // the result, so a failed build leaves the static as it was.
        CRAZPSlider::s_pSliderRTC = RUNTIME_CLASS(CGuardedSlider);
        CRAZPDockingControlBar* pTop = MakePane(731, CBRS_ALIGN_LEFT);
        CRAZPSlider::s_pSliderRTC = pOldRTC;
        CRAZPDockingControlBar* pBottom = MakePane(732, 0);
        // The second pane docks below the first, into the same group, and so shares its slider
        // rather than getting a default one of its own.
        if (pTop == nullptr || pBottom == nullptr || !pBottom->DockNextTo(pTop, CBRS_ALIGN_BOTTOM))
            return false;
        m_panes = {pTop->GetSafeHwnd(), pBottom->GetSafeHwnd()};
        m_pFrame->RecalcLayout();
        Pump();
        CRAZPSlider* pSlider = pTop->GetDefaultSlider();
        // Confirms that the swap above took effect: with a slider of another class the scenarios
        // would not run on guarded pages.
        if (pSlider == nullptr || !pSlider->IsKindOf(RUNTIME_CLASS(CGuardedSlider)))
            return false;
        CRect rect;
        pSlider->GetWindowRect(rect);
        m_ptSlider = rect.CenterPoint();
        return true;
    }
    // Its panes close: the slider goes with the last.
    void DeleteSender() override
    {
        for (HWND hwnd : m_panes)
            if (::IsWindow(hwnd))
                ::DestroyWindow(hwnd);
    }
    // Its panes leave it (it goes) and dock as a new group.
    void RebuildHolder() override
    {
        CRAZPDockingControlBar* pFirst = nullptr;
        // Two passes: all panes must have left the old group before the first one docks, or the
        // second pane would still hold it.
        for (HWND hwnd : m_panes)
            if (CRAZPDockingControlBar* pPane = LivePane(hwnd))
                pPane->UndockControlBar(FALSE);
        for (HWND hwnd : m_panes)
            if (CRAZPDockingControlBar* pPane = LivePane(hwnd))
            {
                if (pFirst == nullptr)
                    pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
                else
                    pPane->DockNextTo(pFirst, CBRS_ALIGN_BOTTOM);
                // The first pane still alive starts the new group and later ones dock below it. If
                // one has been destroyed, the other simply docks alone at the left edge.
                pFirst = pFirst != nullptr ? pFirst : pPane;
            }
    }
    std::vector<HWND> m_panes;
    CPoint m_ptSlider;
};

NOTICE_CLASS(CRAZPSlider, SliderFixture, {{"drag", [](Fixture& f) {
                                               const CPoint pt = static_cast<SliderFixture&>(f).m_ptSlider;
                                               // Only across, as the slider of a group at the left
                                               // edge changes its width; 60 to the right asks for a
                                               // wider group.
                                               DragFromTo(pt, pt + CPoint(60, 0), 4);
                                           }}});

// ---------------------------------------------------------------------------
// A pane auto-hidden at the left edge: its button on an auto-hide toolbar.

class AutoHideFixture : public DockFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        CRAZPDockingControlBar* pPane = MakePane(741, CBRS_ALIGN_LEFT);
        // Docked first, then auto-hidden at the same side without being shown, so the scenarios
        // start with only the button to point at.
        if (pPane == nullptr || pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) == NULL)
            return false;
        m_hwndPane = pPane->GetSafeHwnd();
        m_pFrame->RecalcLayout();
        Pump();
        if (pPane->m_pAutoHideButton == NULL || pPane->m_pAutoHideBar == NULL)
            return false;
        CRect rect = pPane->m_pAutoHideButton->GetRect();
        // The button is no window; its rectangle is in the client coordinates of the bar that
        // draws it, so the bar converts it.
        pPane->m_pAutoHideBar->ClientToScreen(rect);
        m_ptButton = rect.CenterPoint();
        return true;
    }
    // The pane closes (its button goes with it).
    void DeleteSender() override
    {
        if (::IsWindow(m_hwndPane))
            ::DestroyWindow(m_hwndPane);
    }
    // The pane leaves auto-hide and auto-hides again.
    void RebuildHolder() override
    {
        CRAZPDockingControlBar* pPane = LivePane(m_hwndPane);
        if (pPane == nullptr)
            return;
        // Leaving and entering again acts on the same pane, so m_hwndPane still names it.
        pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, NULL, FALSE);
        pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE);
    }
    // The pane's caption button on the screen while the pane is shown (read
    // before any handler may act).
    CPoint ShownButton(UINT nHit) const
    {
        // HandlerActed is asked first, so once a handler has acted the pane is not even looked up.
        // The (0,0) given then, or for a hidden pane, tells the scenario to end without its click.
        CRAZPDockingControlBar* pPane = HandlerActed() ? nullptr : LivePane(m_hwndPane);
        return pPane != nullptr && pPane->IsWindowVisible() ? ButtonCentre(pPane, nHit) : CPoint(0, 0);
    }
    HWND m_hwndPane = NULL;
    CPoint m_ptButton;
};

AutoHideFixture& AutoHideOf(Fixture& f)
{
    return static_cast<AutoHideFixture&>(f);
}

// Waits until the pane is shown (slid in), or a handler has acted.
void WaitShown(AutoHideFixture& f)
{
    PumpUntil([&] {
        if (HandlerActed())
            return true;
        CRAZPDockingControlBar* pPane = DockFixture::LivePane(f.m_hwndPane);
        return pPane == nullptr || (pPane->IsWindowVisible() && !pPane->m_bIsSliding);
    }, 5000, [] { DispatchPendingPreTranslated(); });
}

NOTICE_CLASS(CRAZPAutoHideToolBar, AutoHideFixture,
             {{"hover slides the pane out, its close button",
               [](Fixture& f) {
                   AutoHideFixture& a = AutoHideOf(f);
                   // Comes from two pixels above, so that the last move is a real one onto the
                   // button. No press follows: the hover alone must open the pane. In a burst the
                   // pumps here do nothing, and WaitShown does the pumping.
                   MoveCursorTo(a.m_ptButton + CPoint(0, -2));
                   Pump();
                   MoveCursorTo(a.m_ptButton);
                   Pump();
                   WaitShown(a);
                   const CPoint ptClose = a.ShownButton(RAZP_HT_PANE_CLOSE);
                   if (ptClose != CPoint(0, 0))
                       ClickAt(ptClose);
               }},
              {"click, then the pin brings the pane back", [](Fixture& f) {
                   AutoHideFixture& a = AutoHideOf(f);
                   ClickAt(a.m_ptButton);
                   WaitShown(a);
                   const CPoint ptPin = a.ShownButton(RAZP_HT_PIN);
                   if (ptPin != CPoint(0, 0))
                       ClickAt(ptPin);
               }}});

}  // namespace ORVISK_TEST_FILE
