// Harness fixtures of the frames and panes: the outlook bar in both modes and
// its pane, the tasks pane, the toolbox, the caption bar, the desktop app bar
// and the MDI tabs and groups.
#include "notice_harness.h"

#include "RAZPAppBarWnd.h"
#include "RAZPCaptionBar.h"
#include "RAZPFrameWnd.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPMainClientAreaWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPOutlookBarPane.h"
#include "RAZPOutlookWnd.h"
#include "RAZPTabWnd.h"
#include "RAZPTasksPane.h"
#include "RAZPToolBoxEx.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "poisoned_delete.h"

#include <vector>

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

const CRect kFrameRect(100, 80, 560, 520);

// Input taken, with the framework's pre-translation (the panes read some of
// their input there); nothing in a burst.
void Pump()
{
    if (!Burst())
        PumpUntilInputTaken(0, [] { DispatchPendingPreTranslated(); });
}

// In a burst the click waits for what the input before it opened: a hand
// presses on what it sees.
void ClickAt(CPoint pt)
{
    Sync();
    MoveCursorTo(pt);
    Pump();
    ClickHere();
    Pump();
}

void DragFromTo(CPoint from, CPoint to)
{
    DragOptions o;
    o.nSteps = 4;
    o.dwSettleMs = 0;
    o.dwPressMs = 0;
    o.dwStepMs = 0;
    o.dwReleaseMs = 0;
    Drag(from, to, o, [](DWORD) { Pump(); });
}

// Shows a fixture's top-level window and makes it the active one, without
// waiting: the gesture's input waits for its own effects.
void ShowActive(CWnd* pWnd)
{
    pWnd->ShowWindow(SW_SHOW);
    pWnd->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    pWnd->SetForegroundWindow();
    pWnd->SetActiveWindow();
    pWnd->SetFocus();
    pWnd->UpdateWindow();
    DispatchPending();
}

CPoint OnScreen(const CWnd* pWnd, CPoint pt)
{
    pWnd->ClientToScreen(&pt);
    return pt;
}

// A plain page window that faults when read after it was deleted.
class CNoticePage : public CWnd
{
public:
    BOOL CreatePage(CWnd* pParent, UINT nID)
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        return CreateEx(0, cls, _T("Page"), WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }
};

const UINT kFirstCmd = 0x9400;
const UINT kLastCmd = 0x94FF;

// A toolkit frame that handles the fixtures' commands (enabled, and taken).
class CCommandFrame : public CRAZPFrameWnd
{
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID < kFirstCmd || nID > kLastCmd || pHandlerInfo != NULL)
            return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
            ((CCmdUI*)pExtra)->Enable(TRUE);
        return nCode == CN_COMMAND || nCode == (int)CN_UPDATE_COMMAND_UI;
    }
};

// A toolkit frame whose routed commands are points; its object is deleted
// with its window.
class FrameFixture : public Fixture
{
public:
    bool Build() override
    {
        // Filled while hidden: it paints once, when shown.
        m_pFrame = new NoticeFrame<CCommandFrame>;
        if (!m_pFrame->Create(NULL, _T("Notice frame"), WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, kFrameRect))
            return false;
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        owners = {m_pFrame->GetSafeHwnd()};
        if (!BuildIn())
            return false;
        m_pFrame->RecalcLayout();
        ShowActive(m_pFrame);
        return true;
    }
    void Destroy() override
    {
        DeleteSender();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }

protected:
    virtual bool BuildIn() = 0;
    CRAZPFrameWnd* m_pFrame = nullptr;
};

// Destroys a window object that does not delete itself, and deletes it.
template <class T>
void DeleteWindowObject(T*& pWnd)
{
    if (pWnd == nullptr)
        return;
    if (::IsWindow(pWnd->GetSafeHwnd()))
        pWnd->DestroyWindow();
    delete pWnd;
    pWnd = nullptr;
}

// ---------------------------------------------------------------------------
// Outlook bar
// ---------------------------------------------------------------------------

const int kOutlookPages = 5;

// An outlook bar of plain pages docked at the frame's left edge; in toolbar
// mode two page buttons show and the other pages are icons on its toolbar.
class OutlookFixture : public FrameFixture
{
public:
    explicit OutlookFixture(bool bToolbarMode = false) : m_bToolbarMode(bToolbarMode) {}

    void DeleteSender() override
    {
        DeleteWindowObject(m_pBar);
        DeletePages();
    }
    // The bar's pages removed and added anew.
    void RebuildHolder() override
    {
        if (m_pBar == nullptr)
            return;
        m_pBar->GetOutlookWnd()->RemoveAllTabs();
        DeletePages();
        AddPages();
    }
    CRAZPOutlookWnd* Wnd() const { return m_pBar != nullptr ? m_pBar->GetOutlookWnd() : nullptr; }

protected:
    bool BuildIn() override
    {
        m_pBar = new GuardedOnDelete<Hooked<CRAZPOutlookBar>>;
        if (!m_pBar->Create(_T("Shortcuts"), m_pFrame, CRect(0, 0, 200, 400), 3004,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return false;
        m_pBar->SetToolbarMode(m_bToolbarMode);
        if (Wnd() == nullptr)
            return false;
        AddPages();
        m_pFrame->RecalcLayout();
        if (m_bToolbarMode)
            Wnd()->m_nVisiblePageButtons = 2;
        else
            Wnd()->ShowScrollButtons(TRUE, TRUE, TRUE);
        Wnd()->RecalcLayout();
        return true;
    }
    void AddPages()
    {
        for (int i = 0; i < kOutlookPages; i++)
        {
            CNoticePage* pPage = new GuardedOnDelete<CNoticePage>;
            pPage->CreatePage(Wnd(), 900 + i);
            m_pages.push_back(pPage);
            CString strLabel;
            strLabel.Format(_T("Page %d"), i);
            Wnd()->AddTab(pPage, strLabel, (UINT)-1, FALSE);
        }
        Wnd()->SetActiveTab(0);
    }
    void DeletePages()
    {
        for (CNoticePage*& pPage : m_pages)
            DeleteWindowObject(pPage);
        m_pages.clear();
    }

    bool m_bToolbarMode;
    CRAZPOutlookBar* m_pBar = nullptr;
    std::vector<CNoticePage*> m_pages;
};

class OutlookToolbarModeFixture : public OutlookFixture
{
public:
    OutlookToolbarModeFixture() : OutlookFixture(true) {}
};

OutlookFixture& AsOutlook(Fixture& f)
{
    return static_cast<OutlookFixture&>(f);
}

// The centre of a page button on the screen.
CPoint PageButtonPoint(Fixture& f, int iPage)
{
    CRAZPOutlookWnd* pWnd = AsOutlook(f).Wnd();
    return OnScreen(pWnd, pWnd->GetButtonRect(iPage).CenterPoint());
}

void ClickPageButton(Fixture& f)
{
    CRAZPOutlookWnd* pWnd = AsOutlook(f).Wnd();
    // The last page that has a button and is not active.
    int iPage = -1;
    for (int i = 0; i < pWnd->GetTabsNum(); i++)
        if (!pWnd->GetButtonRect(i).IsRectEmpty() && i != pWnd->GetActiveTab())
            iPage = i;
    ClickAt(PageButtonPoint(f, iPage));
}

NOTICE_CLASS(CRAZPOutlookBar, OutlookFixture,
             {{"page button click", ClickPageButton},
              {"scroll button click", [](Fixture& f) {
                   CRAZPOutlookWnd* pWnd = AsOutlook(f).Wnd();
                   CRect rect;
                   pWnd->GetScrollDownButton().GetWindowRect(rect);
                   ClickAt(rect.CenterPoint());
               }}});

NOTICE_CLASS(CRAZPOutlookBar toolbar mode, OutlookToolbarModeFixture,
             {{"page icon click",
               [](Fixture& f) {
                   CRAZPOutlookBarToolBar& toolbar = AsOutlook(f).Wnd()->GetPageToolBar();
                   ClickAt(OnScreen(&toolbar, toolbar.GetButton(1)->Rect().CenterPoint()));
               }},
              {"page button click", ClickPageButton}});

// ---------------------------------------------------------------------------
// Outlook pane
// ---------------------------------------------------------------------------

const UINT kPaneFirstCmd = kFirstCmd;
const int kPaneButtons = 8;

// An outlook pane as the only page of an outlook bar, with more buttons than
// fit.
class OutlookPaneFixture : public FrameFixture
{
public:
    void DeleteSender() override
    {
        if (m_pPane != nullptr && m_pBar != nullptr && ::IsWindow(m_pBar->GetSafeHwnd()))
        {
            CRAZPOutlookWnd* pWnd = m_pBar->GetOutlookWnd();
            const int iTab = pWnd->GetTabFromHwnd(m_pPane->GetSafeHwnd());
            if (iTab >= 0)
                pWnd->RemoveTab(iTab, FALSE);
        }
        DeleteWindowObject(m_pPane);
    }
    // The pane's buttons removed and added anew.
    void RebuildHolder() override
    {
        if (m_pPane == nullptr)
            return;
        m_pPane->RemoveAllButtons();
        AddButtons();
    }
    void Destroy() override
    {
        FrameFixture::Destroy();
        DeleteWindowObject(m_pBar);
    }
    CRAZPOutlookBarPane* Pane() const { return m_pPane; }

protected:
    bool BuildIn() override
    {
        m_pBar = new Hooked<CRAZPOutlookBar>;
        if (!m_pBar->Create(_T("Cameras"), m_pFrame, CRect(0, 0, 160, 300), 3005,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return false;
        m_pPane = new GuardedOnDelete<Hooked<CRAZPOutlookBarPane>>;
        if (!m_pPane->Create(m_pBar->GetOutlookWnd(), WS_CHILD | WS_VISIBLE | CBRS_TOP, 3006, 0))
            return false;
        m_pPane->SetOwner(m_pFrame);
        m_pPane->EnableTextLabels(TRUE);
        AddButtons();
        m_pBar->GetOutlookWnd()->AddTab(m_pPane, _T("Cameras"), (UINT)-1, FALSE);
        return true;
    }
    void AddButtons()
    {
        HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
        for (int i = 0; i < kPaneButtons; i++)
            m_pPane->AddButtonFromIcon(hIcon, _T("Camera"), kPaneFirstCmd + i);
        m_pPane->AdjustLocations();
    }

    CRAZPOutlookBar* m_pBar = nullptr;
    CRAZPOutlookBarPane* m_pPane = nullptr;
};

OutlookPaneFixture& AsOutlookPane(Fixture& f)
{
    return static_cast<OutlookPaneFixture&>(f);
}

NOTICE_CLASS(CRAZPOutlookBarPane, OutlookPaneFixture,
             {{"button click", [](Fixture& f) {
                   CRAZPOutlookBarPane* pPane = AsOutlookPane(f).Pane();
                   ClickAt(OnScreen(pPane, pPane->GetButton(0)->Rect().CenterPoint()));
               }}});

// ---------------------------------------------------------------------------
// Tasks pane and toolbox
// ---------------------------------------------------------------------------

const UINT kTaskCmd = kFirstCmd + 0x10;

// A tasks pane docked at the frame's left edge with three pages, the second
// active in the middle of its history (back and forward both go somewhere),
// a group of tasks on each page and the navigation toolbar.
class TasksPaneFixture : public FrameFixture
{
public:
    void DeleteSender() override { DeleteWindowObject(m_pPane); }
    // The pane's groups removed and added anew.
    void RebuildHolder() override
    {
        if (m_pPane == nullptr)
            return;
        for (int nPage = 0; nPage < m_pPane->GetPageCount(); nPage++)
            m_pPane->RemoveAllGroups(nPage);
        AddGroups();
    }
    CRAZPTasksPane* Pane() const { return m_pPane; }

protected:
    bool BuildIn() override
    {
        m_pPane = new GuardedOnDelete<Hooked<CRAZPTasksPane>>;
        if (!m_pPane->CreateWithSize(_T("Tasks"), m_pFrame, CSize(200, 380), TRUE, 3007,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return false;
        m_pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
        m_pPane->AddPage(_T("Second"));
        m_pPane->AddPage(_T("Third"));
        m_pPane->EnableNavigationToolbar(TRUE);
        m_pPane->EnableAnimation(FALSE);
        AddGroups();
        m_pPane->SetActivePage(1);
        m_pPane->SetActivePage(2);
        m_pPane->GoBack();
        return true;
    }
    void AddGroups()
    {
        for (int nPage = 0; nPage < m_pPane->GetPageCount(); nPage++)
        {
            const int nGroup = m_pPane->AddGroup(nPage, _T("Files"));
            m_pPane->AddTask(nGroup, _T("Open"), -1, kTaskCmd);
            m_pPane->AddTask(nGroup, _T("Save"), -1, kTaskCmd + 1);
        }
    }

    CRAZPTasksPane* m_pPane = nullptr;
};

TasksPaneFixture& AsTasks(Fixture& f)
{
    return static_cast<TasksPaneFixture&>(f);
}

// The first group of the active page (its tasks and caption are shown).
CRAZPTasksPaneGroup* ActiveGroup(CRAZPTasksPane* pPane)
{
    for (int i = 0; i < pPane->GetGroupCount(); i++)
        if (pPane->GetGroup(i)->m_pPage == pPane->GetPage(pPane->GetActivePage()))
            return pPane->GetGroup(i);
    return nullptr;
}

// The centre of a navigation toolbar button on the screen.
CPoint NavigationButtonPoint(CRAZPTasksPane* pPane, UINT uiCmd)
{
    CTasksPaneToolBar& toolbar = pPane->GetNavigationToolbar();
    const int i = toolbar.CommandToIndex(uiCmd);
    return i >= 0 ? OnScreen(&toolbar, toolbar.GetButton(i)->Rect().CenterPoint()) : CPoint(0, 0);
}

void ClickNavigationButton(Fixture& f, UINT uiCmd)
{
    ClickAt(NavigationButtonPoint(AsTasks(f).Pane(), uiCmd));
}

NOTICE_CLASS(CRAZPTasksPane, TasksPaneFixture,
             {{"task click",
               [](Fixture& f) {
                   CRAZPTasksPane* pPane = AsTasks(f).Pane();
                   const CRect rect = ((CRAZPTasksPaneTask*)ActiveGroup(pPane)->m_lstTasks.GetHead())->m_rect;
                   const CPoint pt = OnScreen(pPane, CPoint(rect.left + 20, rect.CenterPoint().y));
                   MoveCursorTo(pt + CPoint(1, 0));
                   Pump();
                   ClickAt(pt);
               }},
              {"back", [](Fixture& f) { ClickNavigationButton(f, ID_RAZP_TASKS_BACK); }},
              {"forward", [](Fixture& f) { ClickNavigationButton(f, ID_RAZP_TASKS_FORWARD); }},
              {"home", [](Fixture& f) { ClickNavigationButton(f, ID_RAZP_TASKS_HOME); }},
              {"pages menu", [](Fixture& f) {
                   CRAZPTasksPane* pPane = AsTasks(f).Pane();
                   CTasksPaneToolBar& toolbar = pPane->GetNavigationToolbar();
                   // The menu button: the one without a command of its own.
                   CPoint pt(0, 0);
                   for (int i = 0; i < toolbar.GetCount(); i++)
                       if (toolbar.GetButton(i)->m_nID == (UINT)-1)
                           pt = OnScreen(&toolbar, toolbar.GetButton(i)->Rect().CenterPoint());
                   ClickAt(pt);
                   // The third page, chosen with the keys.
                   TypeKeysAtOnce({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
                   Pump();
                   TypeKeysAtOnce({VK_ESCAPE});
                   Pump();
               }}});

const UINT kToolBoxID = 3008;

// A toolbox docked at the frame's left edge with two pages of tools.
class ToolBoxFixture : public FrameFixture
{
public:
    void DeleteSender() override { DeleteWindowObject(m_pToolBox); }
    // The pages removed and added anew (the page windows with them).
    void RebuildHolder() override
    {
        if (m_pToolBox == nullptr)
            return;
        std::vector<HWND> pages;
        for (int i = 0; i < m_pToolBox->GetPageCount(); i++)
            if (m_pToolBox->GetPage(i) != NULL)
                pages.push_back(m_pToolBox->GetPage(i)->GetSafeHwnd());
        m_pToolBox->RemoveAllGroups(0);
        for (HWND hwnd : pages)
            ::DestroyWindow(hwnd);
        AddPages();
    }
    void Destroy() override
    {
        FrameFixture::Destroy();
        if (m_hbmp != NULL)
            ::DeleteObject(m_hbmp);
        m_hbmp = NULL;
    }
    CRAZPToolBoxEx* ToolBox() const { return m_pToolBox; }

protected:
    bool BuildIn() override
    {
        m_pToolBox = new GuardedOnDelete<Hooked<CRAZPToolBoxEx>>;
        if (!m_pToolBox->CreateWithSize(_T("Toolbox"), m_pFrame, CSize(200, 380), TRUE, kToolBoxID,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return false;
        m_pToolBox->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pToolBox->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
        m_pToolBox->EnableAnimation(FALSE);
        HDC hdcScreen = ::GetDC(NULL);
        m_hbmp = ::CreateCompatibleBitmap(hdcScreen, 16 * 4, 16);
        ::ReleaseDC(NULL, hdcScreen);
        AddPages();
        return m_pToolBox->GetPageCount() == 2;
    }
    void AddPages()
    {
        m_pToolBox->AddToolsPage(_T("Common"), m_hbmp, CSize(16, 16), _T("Pointer\nLine\nBox\nText"));
        m_pToolBox->AddToolsPage(_T("More"), m_hbmp, CSize(16, 16), _T("Arrow\nCircle"));
    }

    CRAZPToolBoxEx* m_pToolBox = nullptr;
    HBITMAP m_hbmp = NULL;
};

ToolBoxFixture& AsToolBox(Fixture& f)
{
    return static_cast<ToolBoxFixture&>(f);
}

NOTICE_CLASS(CRAZPToolBoxEx, ToolBoxFixture,
             {{"item click", [](Fixture& f) {
                   CRAZPToolBoxPage* pPage = AsToolBox(f).ToolBox()->GetPage(0);
                   ClickAt(OnScreen(pPage, pPage->GetButton(1)->m_rect.CenterPoint()));
               }}});

// ---------------------------------------------------------------------------
// Caption bar
// ---------------------------------------------------------------------------

const UINT kCaptionCmd = kFirstCmd + 0x20;

// A caption bar docked at the top of the frame, with a command button.
class CaptionBarFixture : public FrameFixture
{
public:
    void DeleteSender() override { DeleteWindowObject(m_pBar); }
    void RebuildHolder() override
    {
        DeleteSender();
        MakeBar();
        m_pFrame->RecalcLayout();
    }
    CRAZPCaptionBar* Bar() const { return m_pBar; }

protected:
    bool BuildIn() override { return MakeBar(); }
    bool MakeBar()
    {
        m_pBar = new GuardedOnDelete<Hooked<CRAZPCaptionBar>>;
        if (!m_pBar->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 30), m_pFrame, 3009, 0))
            return false;
        m_pBar->SetText(_T("A message"), CRAZPCaptionBar::ALIGN_LEFT);
        m_pBar->SetButton(_T("Details"), kCaptionCmd, CRAZPCaptionBar::ALIGN_LEFT);
        m_pFrame->DockControlBar(m_pBar);
        return true;
    }

    CRAZPCaptionBar* m_pBar = nullptr;
};

CPoint CaptionButtonPoint(Fixture& f)
{
    CRAZPCaptionBar* pBar = static_cast<CaptionBarFixture&>(f).Bar();
    return OnScreen(pBar, pBar->GetButtonRect().CenterPoint());
}

NOTICE_CLASS(CRAZPCaptionBar, CaptionBarFixture, {{"button click", [](Fixture& f) {
                                                       const CPoint pt = CaptionButtonPoint(f);
                                                       MoveCursorTo(pt + CPoint(1, 0));
                                                       Pump();
                                                       ClickAt(pt);
                                                   }}});

// ---------------------------------------------------------------------------
// Desktop app bar
// ---------------------------------------------------------------------------

// The shell as the system is: a bar that reserves a strip or gives it back
// makes the shell tell the other bars (ABN_POSCHANGED, sent). It answers
// every call itself, so that the runs leave the desktop as it was.
struct NoticeShell
{
    static std::vector<HWND>& Bars()
    {
        static std::vector<HWND> bars;
        return bars;
    }
    static UINT_PTR WINAPI Call(DWORD dwMessage, PAPPBARDATA pData)
    {
        std::vector<HWND>& bars = Bars();
        switch (dwMessage)
        {
        case ABM_NEW:
            bars.push_back(pData->hWnd);
            return TRUE;
        case ABM_REMOVE:
            for (size_t i = 0; i < bars.size(); i++)
                if (bars[i] == pData->hWnd)
                    bars.erase(bars.begin() + (ptrdiff_t)i--);
            TellOthers(pData->hWnd);
            return TRUE;
        case ABM_SETPOS:
            TellOthers(pData->hWnd);
            return TRUE;
        case ABM_SETAUTOHIDEBAR:
            return TRUE;
        default:
            return 0;
        }
    }
    static void TellOthers(HWND hwndFrom)
    {
        const std::vector<HWND> bars = Bars();
        for (HWND hwnd : bars)
            if (hwnd != hwndFrom && ::IsWindow(hwnd))
                ::SendMessage(hwnd, RAZM_APPBAR_CALLBACK, ABN_POSCHANGED, 0);
    }
};

const CRect kAppBarFloat(360, 260, 560, 400);

// An app bar of the program beside another window of it that the shell
// knows as a bar (its handlers are the program's): floating in the middle of
// the screen, or docked at the left edge.
class AppBarFixture : public Fixture
{
public:
    explicit AppBarFixture(bool bDocked = false) : m_bDocked(bDocked) {}

    bool Build() override
    {
        NoticeShell::Bars().clear();
        CRAZPAppBarWnd::s_pfnShellCall = NoticeShell::Call;
        m_pOther = new OwnerWnd;
        if (!m_pOther->Make(CRect(700, 10, 760, 40), WS_POPUP | WS_VISIBLE))
            return false;
        NoticeShell::Bars().push_back(m_pOther->GetSafeHwnd());
        owners = {m_pOther->GetSafeHwnd()};
        m_pBar = new GuardedOnDelete<Hooked<CRAZPAppBarWnd>>;
        m_pBar->m_rectFloat = kAppBarFloat;
        CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        if (!m_pBar->CreateEx(WS_EX_TOOLWINDOW, strClass, _T("App bar"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                              kAppBarFloat, NULL, 0))
            return false;
        if (!(m_bDocked ? m_pBar->SetSide(ABE_LEFT) : m_pBar->Float()))
            return false;
        ShowActive(m_pBar);
        return true;
    }
    void DeleteSender() override { DeleteWindowObject(m_pBar); }
    void Destroy() override
    {
        DeleteSender();
        DeleteWindowObject(m_pOther);
        CRAZPAppBarWnd::s_pfnShellCall = ::SHAppBarMessage;
        NoticeShell::Bars().clear();
    }
    // A point on the bar's caption, on the screen.
    CPoint CaptionPoint() const
    {
        CRect rectCaption, rectWindow;
        m_pBar->GetCaptionRect(rectCaption);
        m_pBar->GetWindowRect(rectWindow);
        return CPoint(rectWindow.left + rectCaption.left + 20, rectWindow.top + rectCaption.CenterPoint().y);
    }

private:
    bool m_bDocked;
    OwnerWnd* m_pOther = nullptr;
    CRAZPAppBarWnd* m_pBar = nullptr;
};

class DockedAppBarFixture : public AppBarFixture
{
public:
    DockedAppBarFixture() : AppBarFixture(true) {}
};

CPoint ScreenCenter()
{
    return CPoint(::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
}

NOTICE_CLASS(CRAZPAppBarWnd, AppBarFixture,
             {{"dock", [](Fixture& f) {
                   DragFromTo(static_cast<AppBarFixture&>(f).CaptionPoint(),
                              CPoint(4, ::GetSystemMetrics(SM_CYSCREEN) / 2));
               }}});

NOTICE_CLASS(CRAZPAppBarWnd docked, DockedAppBarFixture,
             {{"float",
               [](Fixture& f) { DragFromTo(static_cast<AppBarFixture&>(f).CaptionPoint(), ScreenCenter()); }},
              {"drag to another edge", [](Fixture& f) {
                   DragFromTo(static_cast<AppBarFixture&>(f).CaptionPoint(),
                              CPoint(::GetSystemMetrics(SM_CXSCREEN) / 2, 3));
               }}});

// ---------------------------------------------------------------------------
// MDI tabs and groups
// ---------------------------------------------------------------------------

// An MDI child whose client is a plain window (a document's view).
class CNoticeChild : public CRAZPMDIChildWnd
{
protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override
    {
        return m_wndView.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 10, 10), this,
                                AFX_IDW_PANE_FIRST);
    }
    CStatic m_wndView;
};

// The toolkit's MDI frame with three children on MDI tabs, or in tab
// groups. The class under test is the client area, which lives and dies
// with the frame.
class MdiTabsFixture : public Fixture
{
public:
    explicit MdiTabsFixture(bool bGroups = false) : m_bGroups(bGroups) {}

    bool Build() override
    {
        // Filled while hidden: it paints once, when shown.
        m_pFrame = new NoticeFrame<CRAZPMDIFrameWnd>;
        if (!m_pFrame->Create(NULL, _T("Notice MDI frame"), WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, kFrameRect))
            return false;
        owners = {m_pFrame->GetSafeHwnd()};
        CRAZPMDITabSettings settings;
        settings.m_nCloseButtonMode = CRAZPTabWnd::CLOSE_BUTTON_STRIP;
        if (m_bGroups)
            m_pFrame->GetClientArea().SetGroupsMode(TRUE, settings);
        else
            m_pFrame->GetClientArea().SetTabsMode(TRUE, settings);
        MakeChildren();
        ShowActive(m_pFrame);
        return m_pFrame->GetClientArea().GetSafeHwnd() != NULL;
    }
    void DeleteSender() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
    // The children closed and opened anew.
    void RebuildHolder() override
    {
        if (m_pFrame == nullptr)
            return;
        m_pFrame->GetClientArea().CloseChildren(NULL);
        MakeChildren();
    }
    void Destroy() override { DeleteSender(); }

    CRAZPMDIFrameWnd* Frame() const { return m_pFrame; }
    // The tab window holding the tabs (the first group in group mode).
    CRAZPTabWnd* Tabs() const
    {
        CRAZPMainClientAreaWnd& client = m_pFrame->GetClientArea();
        if (!m_bGroups)
            return &client.GetTabWnd();
        return client.GetTabGroups().IsEmpty() ? nullptr : (CRAZPTabWnd*)client.GetTabGroups().GetHead();
    }

private:
    void MakeChildren()
    {
        for (LPCTSTR lpszName : {_T("first.cfg"), _T("second.cfg"), _T("third.cfg")})
        {
            CNoticeChild* pChild = new Hooked<CNoticeChild, CRAZPMDIChildWnd>;
            pChild->Create(NULL, lpszName, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                           m_pFrame);
        }
        if (m_bGroups)
            m_pFrame->GetClientArea().SyncGroupTabs(TRUE);
        else
            m_pFrame->GetClientArea().SyncTabs(FALSE);
        m_pFrame->RecalcLayout();
    }

    bool m_bGroups;
    CRAZPMDIFrameWnd* m_pFrame = nullptr;
};

class MdiGroupsFixture : public MdiTabsFixture
{
public:
    MdiGroupsFixture() : MdiTabsFixture(true) {}
};

MdiTabsFixture& AsMdi(Fixture& f)
{
    return static_cast<MdiTabsFixture&>(f);
}

// The centre of a tab on the screen.
CPoint TabPoint(Fixture& f, int iTab)
{
    CRAZPTabWnd* pTabs = AsMdi(f).Tabs();
    CRect rect;
    pTabs->GetTabRect(iTab, rect);
    return OnScreen(pTabs, rect.CenterPoint());
}

// The tab of the first child, which is not the active one.
int FirstInactiveTab(Fixture& f)
{
    CRAZPTabWnd* pTabs = AsMdi(f).Tabs();
    return pTabs->GetActiveTab() == 0 ? 1 : 0;
}

NOTICE_CLASS(CRAZPMainClientAreaWnd tabs, MdiTabsFixture,
             {{"tab click", [](Fixture& f) { ClickAt(TabPoint(f, FirstInactiveTab(f))); }},
              {"close button",
               [](Fixture& f) {
                   CRect rect;
                   AsMdi(f).Tabs()->GetCloseButton().GetWindowRect(rect);
                   ClickAt(rect.CenterPoint());
               }},
              {"tab menu", [](Fixture& f) {
                   MoveCursorTo(TabPoint(f, FirstInactiveTab(f)));
                   Pump();
                   SendMouse(MOUSEEVENTF_RIGHTDOWN);
                   SendMouse(MOUSEEVENTF_RIGHTUP);
                   Pump();
                   TypeKeysAtOnce({VK_ESCAPE});
                   Pump();
               }}});

NOTICE_CLASS(CRAZPMainClientAreaWnd groups, MdiGroupsFixture,
             {{"tab dragged to a new group", [](Fixture& f) {
                   CRAZPTabWnd* pTabs = AsMdi(f).Tabs();
                   CRect rectArea;
                   pTabs->GetWndArea(rectArea);
                   pTabs->ClientToScreen(rectArea);
                   const CPoint to(rectArea.right - 20, rectArea.CenterPoint().y);
                   DragFromTo(TabPoint(f, pTabs->GetActiveTab()), to);
               }}});

}  // namespace ORVISK_TEST_FILE
