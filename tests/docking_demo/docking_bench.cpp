// Docking benchmark (not a test): each case timed against plain Win32 doing
// the same work in the same run; medians of 7 runs, the ratio, and the
// growth between two sizes.
//   tabs     adding 20 / 200 tabs (a child window each) to a tab window, from
//            the first tab added until nothing of the window is left to paint
//            and its pixels (read through the host's DC) show its first label, the two sides taking turns
//            in each round; switching between them; and the tab window
//            resized; baseline: the system tab control with the same labels
//            (resized: its selected page placed, and every page placed as
//            the tab window places them)
//   repaint  a full repaint of a frame with 12 / 50 / 200 docking panes;
//            baseline: a window with as many plain child windows painting a
//            caption and a fill, and one that also has a plain window filled
//            at each slider's place; and the time per window of a pane's
//            caption, its client area, a slider, against plain windows
//   resize   the docked frame resized (SetWindowPos of the frame until
//            nothing of it is left to paint and its last pane's caption
//            shows) with 12 / 50 / 200 panes, and the moves and paints per
//            window of one resize; baseline: plain child windows painting a
//            caption and a fill, laid out by their host at the panes' places
//            in one deferred batch; and the docked frame maximized
//   layout   the dock layout saved, and loaded into a fresh frame, with
//            12 / 50 / 200 / 800 panes, and how often each pane was moved
//            (also for the panes of trees the frame squeezes, apart);
//            baseline: the panes' rectangles written to and read from the
//            registry and applied to plain child windows in one batch;
//            SetDockState alone timed too, with the window operations it
//            makes per pane, against plain child windows (as many as the
//            frame's children) making the same operations: the floor the
//            system sets; and (up to 200 panes) SetDockState of the saved
//            layout over itself on the same shown frame, each pane leaving
//            a tree of many, against the same replay of its operations
// Run it with tools/run-docking-bench.sh.
#include <afxwin.h>
#include <afxres.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RAZPDockManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPFrameWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPRegistry.h"
#include "RAZPSlider.h"
#include "RAZPTabWnd.h"
#include "message_counter.h"
#include "painted_wait.h"
#include "window_helpers.h"

namespace {

const int kRuns = 7;
const LPCTSTR kProfile = _T("Software\\OrviskBench\\Docking\\");
const LPCTSTR kBaselineKey = _T("Software\\OrviskBench\\DockingBaseline");
const CRect kFrameRect(20, 20, 1220, 980);

double Now()
{
    LARGE_INTEGER f, t;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Median of kRuns timings of work(); prepare() and finish() are not timed.
double Measure(const std::function<void()>& work, const std::function<void()>& prepare = nullptr,
               const std::function<void()>& finish = nullptr)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; i++)
    {
        if (prepare)
            prepare();
        const double t0 = Now();
        work();
        times.push_back(Now() - t0);
        if (finish)
            finish();
    }
    return Median(times);
}

void Row(const char* pszCase, int nSize, double dToolkit, double dBaseline)
{
    if (dBaseline > 0)
        std::printf("%-34s %5d  %10.2f ms  %10.2f ms  %6.2f\n", pszCase, nSize, dToolkit, dBaseline,
                    dToolkit / dBaseline);
    else
        std::printf("%-34s %5d  %10.2f ms  %13s  %6s\n", pszCase, nSize, dToolkit, "", "");
}

void Growth(const char* pszCase, int nFrom, int nTo, double dFrom, double dTo, double dBaseFrom = 0,
            double dBaseTo = 0)
{
    std::printf("  growth of %s for x%.1f: x%.2f", pszCase, double(nTo) / nFrom, dFrom > 0 ? dTo / dFrom : 0.0);
    if (dBaseFrom > 0)
        std::printf(" (baseline x%.2f)", dBaseTo / dBaseFrom);
    std::printf("\n");
}

void Flush(HWND hwnd)
{
    ::RedrawWindow(hwnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    orvisk_test::DispatchPending();
}

// --- Windows shared by both sides -------------------------------------------

const COLORREF kColors[] = {RGB(50, 110, 170), RGB(150, 80, 40), RGB(60, 140, 80), RGB(120, 60, 140),
                            RGB(180, 90, 60), RGB(70, 100, 150), RGB(110, 110, 60)};

LPCTSTR ChildClass()
{
    static CString s_str;
    if (s_str.IsEmpty())
        s_str = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), ::CreateSolidBrush(RGB(235, 240, 250)));
    return s_str;
}

CString Label(LPCTSTR pszFormat, int i)
{
    CString str;
    str.Format(pszFormat, i);
    return str;
}

// A plain window painting what a docked pane shows: a caption band with its
// title and a coloured client area with the title centred.
struct PlainPaneInfo
{
    int nCaption;
    COLORREF clr;
};
std::map<HWND, PlainPaneInfo> g_plainPanes;

LRESULT CALLBACK PlainPaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ERASEBKGND)
        return 1;
    if (msg != WM_PAINT)
        return ::DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    const PlainPaneInfo& info = g_plainPanes[hwnd];
    RECT rect;
    ::GetClientRect(hwnd, &rect);
    RECT rectCaption = rect;
    rectCaption.bottom = rect.top + info.nCaption;
    TCHAR szText[64];
    ::GetWindowText(hwnd, szText, 64);
    CDC* pDC = CDC::FromHandle(hdc);
    pDC->FillSolidRect(&rectCaption, ::GetSysColor(COLOR_BTNFACE));
    ::SetBkMode(hdc, TRANSPARENT);
    ::DrawText(hdc, szText, -1, &rectCaption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    rect.top = rectCaption.bottom;
    pDC->FillSolidRect(&rect, info.clr);
    ::SetTextColor(hdc, RGB(255, 255, 255));
    ::DrawText(hdc, szText, -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    ::EndPaint(hwnd, &ps);
    return 0;
}

LPCTSTR PlainPaneClass()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered)
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = PlainPaneProc;
        wc.hInstance = ::GetModuleHandle(NULL);
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = _T("OrviskBenchPlainPane");
        ::RegisterClass(&wc);
        s_bRegistered = true;
    }
    return _T("OrviskBenchPlainPane");
}

HWND CreatePlainHost(const CRect& rect, LPCTSTR pszTitle)
{
    return ::CreateWindowEx(0, ChildClass(), pszTitle, WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN,
                            rect.left, rect.top, rect.Width(), rect.Height(), NULL, NULL, NULL, NULL);
}

// --- Tabs -------------------------------------------------------------------

class CBenchChild : public CWnd
{
public:
    void PostNcDestroy() override { delete this; }
};

const CRect kTabRect(0, 0, 640, 300);
// The styles the tab window gives itself and its pages (Wine moves
// overlapping windows without WS_CLIPSIBLINGS very slowly).
const DWORD kPageStyle = WS_CHILD | WS_CLIPSIBLINGS;
const DWORD kTabControlStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct TabTimes
{
    double dAdd = 0, dAddBase = 0, dSwitch = 0, dSwitchBase = 0;
    // One resize of the tab window; the baselines place the selected page
    // only, or every page as the tab window does.
    double dResize = 0, dResizeSelected = 0, dResizeEvery = 0;
};

const int kResizes = 20;

// The widths the tab windows are resized through: never the present one first.
int ResizeWidth(int k)
{
    return kTabRect.Width() - 200 + (k * 37) % 200;
}

const int kSwitches = 40;

CRAZPTabWnd* NewTabWnd(CWnd* pHost)
{
    CRAZPTabWnd* pTabs = new CRAZPTabWnd;
    pTabs->Create(CRAZPTabWnd::TABSTYLE_3D_SCROLLED, kTabRect, pHost, 1);
    return pTabs;
}

void AddToolkitTabs(CRAZPTabWnd* pTabs, int nTabs)
{
    for (int i = 0; i < nTabs; i++)
    {
        CWnd* pChild = new CBenchChild;
        pChild->Create(ChildClass(), _T(""), kPageStyle, CRect(0, 0, 10, 10), pTabs, 100 + i);
        pTabs->AddTab(pChild, Label(_T("Tab %d"), i));
    }
}

HWND NewTabControl(HWND hwndHost)
{
    HWND hwndTab = ::CreateWindowEx(0, WC_TABCONTROL, _T(""), kTabControlStyle, 0, 0, kTabRect.Width(),
                                    kTabRect.Height(), hwndHost, (HMENU)1, NULL, NULL);
    ::SendMessage(hwndTab, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return hwndTab;
}

// The system tab control's tabs, a page window each (the first shown). The
// pages go below the tabs: the page area is known once a tab is in.
void AddPlainTabs(HWND hwndTab, int nTabs, std::vector<HWND>& children)
{
    RECT rectPage = kTabRect;
    for (int i = 0; i < nTabs; i++)
    {
        HWND hwndChild = ::CreateWindowEx(0, ChildClass(), _T(""), kPageStyle, 0, 0, 10, 10, hwndTab,
                                          (HMENU)(INT_PTR)(100 + i), NULL, NULL);
        children.push_back(hwndChild);
        CString strLabel = Label(_T("Tab %d"), i);
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = (LPTSTR)(LPCTSTR)strLabel;
        TabCtrl_InsertItem(hwndTab, i, &item);
        if (i == 0)
        {
            rectPage = kTabRect;
            TabCtrl_AdjustRect(hwndTab, FALSE, &rectPage);
        }
        ::SetWindowPos(hwndChild, NULL, rectPage.left, rectPage.top, rectPage.right - rectPage.left,
                       rectPage.bottom - rectPage.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        if (i == 0)
            ::ShowWindow(hwndChild, SW_SHOW);
    }
}

// The screen row through the first tab's label.
RECT FirstLabelRow(CRAZPTabWnd* pTabs)
{
    CRect rect;
    if (!pTabs->GetTabRect(0, rect))
        rect.SetRectEmpty();
    return orvisk_test::ScreenRowThrough(pTabs->GetSafeHwnd(), rect);
}

RECT FirstLabelRow(HWND hwndTab)
{
    RECT rect = {};
    TabCtrl_GetItemRect(hwndTab, 0, &rect);
    return orvisk_test::ScreenRowThrough(hwndTab, rect);
}

TabTimes BenchTabs(HWND hwndHost, int nTabs, int& nUnpainted)
{
    TabTimes t;
    CWnd* pHost = CWnd::FromHandle(hwndHost);
    CRAZPTabWnd* pTabs = NULL;

    // Adding: from the first tab added until the window's pixels show its
    // first label with nothing left to paint; the two sides take
    // turns in each round, after an untimed round.
    std::vector<double> vAdd, vAddBase;
    HWND hwndTab = NULL;
    std::vector<HWND> children;
    for (int r = -1; r < kRuns; r++)
    {
        for (int side = 0; side < 2; side++)
        {
            const bool bToolkit = (side == 0) == (r % 2 == 0);
            double dTime = 0;
            bool bPainted = false;
            if (bToolkit)
            {
                pTabs = NewTabWnd(pHost);
                Flush(hwndHost);
                const double t0 = Now();
                AddToolkitTabs(pTabs, nTabs);
                bPainted = orvisk_test::WaitPainted(hwndHost, FirstLabelRow(pTabs));
                dTime = Now() - t0;
                pTabs->DestroyWindow();
                delete pTabs;
                pTabs = NULL;
            }
            else
            {
                children.clear();
                hwndTab = NewTabControl(hwndHost);
                Flush(hwndHost);
                const double t0 = Now();
                AddPlainTabs(hwndTab, nTabs, children);
                bPainted = orvisk_test::WaitPainted(hwndHost, FirstLabelRow(hwndTab));
                dTime = Now() - t0;
                ::DestroyWindow(hwndTab);
            }
            Flush(hwndHost);
            if (!bPainted)
                nUnpainted++;
            if (r >= 0)
                (bToolkit ? vAdd : vAddBase).push_back(dTime);
        }
    }
    t.dAdd = Median(vAdd);
    t.dAddBase = Median(vAddBase);

    // Switching: the same sequence of tabs on both sides.
    pTabs = NewTabWnd(pHost);
    AddToolkitTabs(pTabs, nTabs);
    Flush(hwndHost);
    t.dSwitch = Measure([&] {
        for (int k = 0; k < kSwitches; k++)
        {
            pTabs->SetActiveTab((k * 7 + 1) % nTabs);
            Flush(hwndHost);
        }
    }) / kSwitches;
    pTabs->DestroyWindow();
    delete pTabs;

    children.clear();
    hwndTab = NewTabControl(hwndHost);
    AddPlainTabs(hwndTab, nTabs, children);
    Flush(hwndHost);
    t.dSwitchBase = Measure([&] {
        for (int k = 0; k < kSwitches; k++)
        {
            const int nOld = TabCtrl_GetCurSel(hwndTab);
            const int nNew = (k * 7 + 1) % nTabs;
            TabCtrl_SetCurSel(hwndTab, nNew);
            if (nOld != nNew)
            {
                ::ShowWindow(children[nOld], SW_HIDE);
                ::ShowWindow(children[nNew], SW_SHOW);
            }
            Flush(hwndHost);
        }
    }) / kSwitches;
    ::DestroyWindow(hwndTab);

    // Resizing: the tab window through kResizes widths, each until nothing
    // is left to paint.
    pTabs = NewTabWnd(pHost);
    AddToolkitTabs(pTabs, nTabs);
    Flush(hwndHost);
    t.dResize = Measure([&] {
        for (int k = 0; k < kResizes; k++)
        {
            pTabs->SetWindowPos(NULL, 0, 0, ResizeWidth(k), kTabRect.Height(),
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            Flush(hwndHost);
        }
    }) / kResizes;
    pTabs->DestroyWindow();
    delete pTabs;
    for (int nEvery = 0; nEvery < 2; nEvery++)
    {
        children.clear();
        hwndTab = NewTabControl(hwndHost);
        AddPlainTabs(hwndTab, nTabs, children);
        Flush(hwndHost);
        (nEvery ? t.dResizeEvery : t.dResizeSelected) = Measure([&] {
            for (int k = 0; k < kResizes; k++)
            {
                ::SetWindowPos(hwndTab, NULL, 0, 0, ResizeWidth(k), kTabRect.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                RECT rectPage = {0, 0, ResizeWidth(k), kTabRect.Height()};
                TabCtrl_AdjustRect(hwndTab, FALSE, &rectPage);
                const int nSel = TabCtrl_GetCurSel(hwndTab);
                for (int i = 0; i < (int)children.size(); i++)
                    if (nEvery || i == nSel)
                        ::SetWindowPos(children[i], NULL, rectPage.left, rectPage.top, rectPage.right - rectPage.left,
                                       rectPage.bottom - rectPage.top, SWP_NOZORDER | SWP_NOACTIVATE);
                Flush(hwndHost);
            }
        }) / kResizes;
        ::DestroyWindow(hwndTab);
    }
    return t;
}

// --- Docking frames ---------------------------------------------------------

class CBenchPane : public CRAZPDockingControlBar
{
public:
    explicit CBenchPane(COLORREF clr) : m_clr(clr) { m_sizeMin = CSize(20, 20); }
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
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_clr;
};

BEGIN_MESSAGE_MAP(CBenchPane, CRAZPDockingControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class CBenchView : public CWnd
{
public:
    void PostNcDestroy() override { delete this; }
};

struct BenchFrame
{
    CRAZPFrameWnd* pFrame = NULL;
    std::vector<CBenchPane*> panes;
};

const DWORD kSides[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};

// A frame with nPanes panes. Arranged: four trees, one per side, each pane
// k > 0 of a tree docked next to pane (k - 1) / 2 of it; otherwise all
// docked at the left, each in a tree of its own.
BenchFrame CreateBenchFrame(int nPanes, bool bArranged)
{
    BenchFrame b;
    b.pFrame = new CRAZPFrameWnd;
    if (!b.pFrame->Create(NULL, _T("Docking bench"), WS_POPUP | WS_BORDER | WS_VISIBLE, kFrameRect))
        return BenchFrame();
    CBenchView* pView = new CBenchView;
    pView->Create(ChildClass(), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), b.pFrame, AFX_IDW_PANE_FIRST);
    b.pFrame->EnableDocking(CBRS_ALIGN_ANY);
    b.pFrame->RecalcLayout();
    std::vector<std::vector<CBenchPane*>> trees(4);
    for (int i = 0; i < nPanes; i++)
    {
        CBenchPane* pPane = new CBenchPane(kColors[i % 7]);
        pPane->m_dwDockingMode = RAZP_DOCK_MODE_IMMEDIATE;
        const CSize size = (i % 4) < 2 ? CSize(220, 200) : CSize(200, 160);
        if (!pPane->CreateWithSize(Label(_T("Pane %d"), i), b.pFrame, size, TRUE, 1000 + i,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            continue;
        pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        b.panes.push_back(pPane);
        if (!bArranged)
        {
            pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
            continue;
        }
        std::vector<CBenchPane*>& tree = trees[i % 4];
        const size_t k = tree.size();
        if (k == 0)
            pPane->DockPaneTo(kSides[i % 4], NULL, 1, NULL, -1, FALSE);
        else
            pPane->DockNextTo(tree[(k - 1) / 2], (k % 2) != 0 ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT);
        tree.push_back(pPane);
    }
    b.pFrame->RecalcLayout();
    Flush(b.pFrame->GetSafeHwnd());
    return b;
}

void DestroyBenchFrame(BenchFrame& b)
{
    if (b.pFrame != NULL && ::IsWindow(b.pFrame->GetSafeHwnd()))
        b.pFrame->DestroyWindow();
    b = BenchFrame();
    orvisk_test::DispatchPending();
}

const UINT kRepaintFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

// A plain host with a plain child window at each of the given windows'
// places: a pane's caption and fill for the panes, a fill for the others.
HWND CreatePlainCopy(const BenchFrame& b, const std::vector<HWND>& others)
{
    HWND hwndPlain = CreatePlainHost(kFrameRect, _T("Plain"));
    auto add = [&](HWND hwndFrom, LPCTSTR pszTitle, const PlainPaneInfo& info) {
        CRect rect;
        ::GetWindowRect(hwndFrom, rect);
        b.pFrame->ScreenToClient(rect);
        HWND hwnd = ::CreateWindowEx(0, PlainPaneClass(), pszTitle, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                     rect.left, rect.top, rect.Width(), rect.Height(), hwndPlain, NULL, NULL, NULL);
        g_plainPanes[hwnd] = info;
    };
    for (size_t i = 0; i < b.panes.size(); i++)
    {
        CString strTitle;
        b.panes[i]->GetWindowText(strTitle);
        add(b.panes[i]->GetSafeHwnd(), strTitle, PlainPaneInfo{b.panes[i]->GetCaptionHeight(), kColors[i % 7]});
    }
    for (HWND hwnd : others)
        add(hwnd, _T(""), PlainPaneInfo{0, ::GetSysColor(COLOR_BTNFACE)});
    return hwndPlain;
}

// The frame's shown sliders.
std::vector<HWND> Sliders(const BenchFrame& b)
{
    std::vector<HWND> sliders;
    for (HWND hwnd = ::GetWindow(b.pFrame->GetSafeHwnd(), GW_CHILD); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (::IsWindowVisible(hwnd) && DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(hwnd)) != NULL)
            sliders.push_back(hwnd);
    return sliders;
}

// Median time of repainting each window of a list on its own, per window
// (microseconds).
double PerWindow(const std::vector<HWND>& windows, UINT nFlags)
{
    if (windows.empty())
        return 0;
    return Measure([&] {
               for (HWND hwnd : windows)
                   ::RedrawWindow(hwnd, NULL, NULL, nFlags);
           }) * 1000.0 / double(windows.size());
}

// Where a full repaint's time goes: each pane's border and caption, its
// client area, each slider, the frame alone; against the plain windows.
void PrintRepaintParts(const BenchFrame& b, const std::vector<HWND>& sliders, HWND hwndFloor)
{
    std::vector<HWND> panes, plainPanes, plainSliders;
    for (CBenchPane* pPane : b.panes)
        panes.push_back(pPane->GetSafeHwnd());
    for (HWND hwnd = ::GetWindow(hwndFloor, GW_CHILD); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        (plainPanes.size() < panes.size() ? plainPanes : plainSliders).push_back(hwnd);
    const UINT nAll = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_NOCHILDREN;
    const UINT nClient = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN;
    const double dNc = Measure([&] {
                           for (HWND hwnd : panes)
                               ::SendMessage(hwnd, WM_NCPAINT, 1, 0);
                       }) * 1000.0 / double(std::max<size_t>(1, panes.size()));
    // A pane's border and caption against the same band filled and its
    // title written through the pane's window DC.
    const double dPlainNc = Measure([&] {
                                for (CBenchPane* pPane : b.panes)
                                {
                                    CRect rect;
                                    pPane->GetWindowRect(rect);
                                    rect.OffsetRect(-rect.left, -rect.top);
                                    rect.bottom = pPane->GetCaptionHeight();
                                    TCHAR szText[64];
                                    ::GetWindowText(pPane->GetSafeHwnd(), szText, 64);
                                    HDC hdc = ::GetWindowDC(pPane->GetSafeHwnd());
                                    CDC::FromHandle(hdc)->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
                                    ::SetBkMode(hdc, TRANSPARENT);
                                    ::DrawText(hdc, szText, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
                                    ::ReleaseDC(pPane->GetSafeHwnd(), hdc);
                                }
                            }) * 1000.0 / double(std::max<size_t>(1, panes.size()));
    std::printf("  per window (us): caption through WM_NCPAINT %.0f, a fill and the title in its place %.0f\n", dNc,
                dPlainNc);
    std::printf("  per window (us): pane %.0f (border and caption %.0f, client %.0f), slider %.0f, frame alone %.0f;"
                " plain pane %.0f, plain slider %.0f, plain host alone %.0f\n",
                PerWindow(panes, nAll), dNc, PerWindow(panes, nClient), PerWindow(sliders, nAll),
                PerWindow(std::vector<HWND>{b.pFrame->GetSafeHwnd()}, nAll), PerWindow(plainPanes, nAll),
                PerWindow(plainSliders, nAll), PerWindow(std::vector<HWND>{hwndFloor}, nAll));
}

// Baselines: as many plain windows as panes, and as many as panes and
// sliders (the floor of a window per slider).
void BenchRepaint(int nPanes)
{
    BenchFrame b = CreateBenchFrame(nPanes, true);
    if (b.pFrame == NULL)
        return;
    const std::vector<HWND> sliders = Sliders(b);
    const HWND hwndPlain = CreatePlainCopy(b, std::vector<HWND>());
    const HWND hwndFloor = CreatePlainCopy(b, sliders);
    const HWND hwndFrame = b.pFrame->GetSafeHwnd();
    auto raise = [](HWND hwnd) {
        ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Flush(hwnd);
    };
    std::vector<double> toolkit, plain, floor;
    for (int i = 0; i < kRuns; i++)
    {
        raise(hwndFrame);
        double t0 = Now();
        ::RedrawWindow(hwndFrame, NULL, NULL, kRepaintFlags);
        toolkit.push_back(Now() - t0);
        raise(hwndPlain);
        t0 = Now();
        ::RedrawWindow(hwndPlain, NULL, NULL, kRepaintFlags);
        plain.push_back(Now() - t0);
        raise(hwndFloor);
        t0 = Now();
        ::RedrawWindow(hwndFloor, NULL, NULL, kRepaintFlags);
        floor.push_back(Now() - t0);
    }
    Row("full repaint of a docked frame", nPanes, Median(toolkit), Median(plain));
    PrintRepaintParts(b, sliders, hwndFloor);
    char szCase[64];
    std::snprintf(szCase, sizeof(szCase), "  baseline %d panes + %d sliders", nPanes, int(sliders.size()));
    Row(szCase, nPanes, Median(toolkit), Median(floor));
    ::DestroyWindow(hwndPlain);
    ::DestroyWindow(hwndFloor);
    g_plainPanes.clear();
    DestroyBenchFrame(b);
}

// --- Resize -----------------------------------------------------------------

const CRect kResizedRect(20, 20, 1020, 800);

// The messages a window got, by the window's class, while counting.
struct MessageCounts
{
    int nMoves = 0, nPaints = 0, nNcPaints = 0, nErases = 0;
};

// Prints the messages of one resize per window, by class.
void PrintCounts(HWND hwndTop, const std::function<void()>& work)
{
    orvisk_test::MessageCounter counter;
    work();
    std::map<std::string, MessageCounts> byClass;
    std::map<std::string, int> windows;
    auto count = [&](HWND hwnd) {
        char szClass[128];
        ::GetClassNameA(hwnd, szClass, 128);
        std::string strClass = szClass;
        CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
        if (pWnd != NULL)
            strClass = pWnd->GetRuntimeClass()->m_lpszClassName;
        windows[strClass]++;
        MessageCounts& t = byClass[strClass];
        t.nMoves += counter.Count(hwnd, WM_WINDOWPOSCHANGED);
        t.nPaints += counter.Count(hwnd, WM_PAINT);
        t.nNcPaints += counter.Count(hwnd, WM_NCPAINT);
        t.nErases += counter.Count(hwnd, WM_ERASEBKGND);
    };
    count(hwndTop);
    std::vector<HWND> children;
    ::EnumChildWindows(
        hwndTop, [](HWND hwnd, LPARAM l) -> BOOL { ((std::vector<HWND>*)l)->push_back(hwnd); return TRUE; },
        (LPARAM)&children);
    for (HWND hwnd : children)
        if (::IsWindowVisible(hwnd))
            count(hwnd);
    for (const auto& entry : byClass)
    {
        const double n = windows[entry.first];
        std::printf("    %-28s %4d windows: per window %.2f moves, %.2f WM_PAINT, %.2f WM_NCPAINT, %.2f WM_ERASEBKGND\n",
                    entry.first.c_str(), int(n), entry.second.nMoves / n, entry.second.nPaints / n,
                    entry.second.nNcPaints / n, entry.second.nErases / n);
    }
}

// The row through the caption of the pane lowest at the right (screen).
RECT LastCaptionRow(const BenchFrame& b)
{
    CRect rectLast(0, 0, 0, 0);
    CBenchPane* pLast = NULL;
    for (CBenchPane* pPane : b.panes)
    {
        CRect rect;
        pPane->GetWindowRect(rect);
        if (pLast == NULL || rect.bottom + rect.right > rectLast.bottom + rectLast.right)
        {
            pLast = pPane;
            rectLast = rect;
        }
    }
    const int y = rectLast.top + 1 + (pLast != NULL ? pLast->GetCaptionHeight() : 0) / 2;
    RECT rect = {rectLast.left + 2, y, rectLast.right - 2, y + 1};
    return rect;
}

// The plain host lays its children out at the rectangles recorded for its
// width, in one batch.
std::map<int, std::vector<CRect>> g_plainLayouts;
std::vector<HWND> g_plainChildren;  // in the order of the panes

LRESULT CALLBACK PlainHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SIZE)
    {
        const std::vector<CRect>& rects = g_plainLayouts[LOWORD(lParam)];
        const std::vector<HWND>& children = g_plainChildren;
        HDWP hdwp = ::BeginDeferWindowPos((int)children.size());
        for (size_t i = 0; i < children.size() && i < rects.size() && hdwp != NULL; i++)
            hdwp = ::DeferWindowPos(hdwp, children[i], NULL, rects[i].left, rects[i].top, rects[i].Width(),
                                    rects[i].Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (hdwp != NULL)
            ::EndDeferWindowPos(hdwp);
        return 0;
    }
    return ::DefWindowProc(hwnd, msg, wParam, lParam);
}

LPCTSTR PlainHostClass()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered)
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = PlainHostProc;
        wc.hInstance = ::GetModuleHandle(NULL);
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = ::CreateSolidBrush(RGB(235, 240, 250));
        wc.lpszClassName = _T("OrviskBenchPlainHost");
        ::RegisterClass(&wc);
        s_bRegistered = true;
    }
    return _T("OrviskBenchPlainHost");
}

// Medians of resizes between the two sizes, the two sides taking turns;
// dBase gets the baseline's.
double BenchResize(int nPanes, double& dBase)
{
    BenchFrame b = CreateBenchFrame(nPanes, true);
    if (b.pFrame == NULL)
        return 0;
    const HWND hwndFrame = b.pFrame->GetSafeHwnd();
    const CRect sizes[] = {kResizedRect, kFrameRect};
    auto resize = [](HWND hwnd, const CRect& rect) {
        ::SetWindowPos(hwnd, NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The panes' places at each size of the frame, for the baseline; the
    // row of the last caption by the frame's width.
    g_plainLayouts.clear();
    std::map<int, RECT> captionRows;
    auto recordPlaces = [&](int nFrameWidth) {
        captionRows[nFrameWidth] = LastCaptionRow(b);
        CRect rectClient;
        ::GetClientRect(hwndFrame, rectClient);
        std::vector<CRect>& rects = g_plainLayouts[rectClient.Width()];
        rects.clear();
        for (CBenchPane* pPane : b.panes)
        {
            CRect rectPane;
            pPane->GetWindowRect(rectPane);
            b.pFrame->ScreenToClient(rectPane);
            rects.push_back(rectPane);
        }
    };
    for (const CRect& rect : sizes)
    {
        resize(hwndFrame, rect);
        Flush(hwndFrame);
        recordPlaces(rect.Width());
    }
    // Both sides start at the first size: the untimed first round
    // resizes them to the second.
    resize(hwndFrame, sizes[0]);
    Flush(hwndFrame);
    const HWND hwndPlain =
        ::CreateWindowEx(0, PlainHostClass(), _T("Plain"), WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN,
                         kFrameRect.left, kFrameRect.top, kFrameRect.Width(), kFrameRect.Height(), NULL, NULL, NULL,
                         NULL);
    g_plainChildren.clear();
    for (size_t i = 0; i < b.panes.size(); i++)
    {
        CString strTitle;
        b.panes[i]->GetWindowText(strTitle);
        HWND hwnd = ::CreateWindowEx(0, PlainPaneClass(), strTitle, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 10,
                                     10, hwndPlain, NULL, NULL, NULL);
        g_plainPanes[hwnd] = PlainPaneInfo{b.panes[i]->GetCaptionHeight(), kColors[i % 7]};
        g_plainChildren.push_back(hwnd);
    }
    resize(hwndPlain, sizes[0]);
    Flush(hwndPlain);
    int nUnpainted = 0;
    std::vector<double> toolkit, plain;
    for (int r = -1; r < 2 * kRuns; r++)
    {
        const CRect& rect = sizes[(r + 2) % 2];
        for (int side = 0; side < 2; side++)
        {
            const bool bToolkit = (side == 0) == (r % 2 == 0);
            const HWND hwnd = bToolkit ? hwndFrame : hwndPlain;
            ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            Flush(hwnd);
            const double t0 = Now();
            resize(hwnd, rect);
            // The plain panes' captions are where the toolkit's are.
            const bool bPainted = orvisk_test::WaitPainted(hwnd, captionRows[rect.Width()]);
            const double dTime = Now() - t0;
            nUnpainted += !bPainted;
            if (!bPainted)
                std::printf("  (round %d: the %s did not show the last caption)\n", r, bToolkit ? "toolkit" : "baseline");
            if (r >= 0)
                (bToolkit ? toolkit : plain).push_back(dTime);
        }
    }
    dBase = Median(plain);
    const double d = Median(toolkit);
    Row("resize of a docked frame", nPanes, d, dBase);
    if (nUnpainted > 0)
        std::printf("  (%d resizes did not show the last caption within 5 s)\n", nUnpainted);
    // One resize each way, counted.
    for (int side = 0; side < 2; side++)
    {
        const HWND hwnd = side == 0 ? hwndFrame : hwndPlain;
        std::printf("  %s, one resize:\n", side == 0 ? "toolkit" : "baseline");
        ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Flush(hwnd);
        CRect rectNow;
        ::GetWindowRect(hwnd, rectNow);
        const CRect& rect = rectNow.Width() == kFrameRect.Width() ? kResizedRect : kFrameRect;
        PrintCounts(hwnd, [&] {
            resize(hwnd, rect);
            orvisk_test::WaitPainted(hwnd, captionRows[rect.Width()]);
        });
    }
    // Maximizing: the layout of a maximized frame (restored untimed).
    ::ShowWindow(hwndFrame, SW_MAXIMIZE);
    Flush(hwndFrame);
    {
        CRect rectClient;
        ::GetClientRect(hwndFrame, rectClient);
        recordPlaces(rectClient.Width());
        const RECT rectRow = captionRows[rectClient.Width()];
        toolkit.clear();
        plain.clear();
        for (int r = -1; r < kRuns; r++)
        {
            for (int side = 0; side < 2; side++)
            {
                const bool bToolkit = (side == 0) == (r % 2 == 0);
                const HWND hwnd = bToolkit ? hwndFrame : hwndPlain;
                ::ShowWindow(hwnd, SW_RESTORE);
                ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                Flush(hwnd);
                const double t0 = Now();
                ::ShowWindow(hwnd, SW_MAXIMIZE);
                const bool bPainted = orvisk_test::WaitPainted(hwnd, rectRow);
                const double dTime = Now() - t0;
                if (!bPainted)
                    std::printf("  (round %d: the maximized %s did not show the last caption)\n", r,
                                bToolkit ? "toolkit" : "baseline");
                if (r >= 0)
                    (bToolkit ? toolkit : plain).push_back(dTime);
            }
        }
        Row("maximizing a docked frame", nPanes, Median(toolkit), Median(plain));
        ::ShowWindow(hwndFrame, SW_RESTORE);
        Flush(hwndFrame);
        std::printf("  toolkit, one maximize:\n");
        PrintCounts(hwndFrame, [&] {
            ::ShowWindow(hwndFrame, SW_MAXIMIZE);
            orvisk_test::WaitPainted(hwndFrame, rectRow);
        });
    }
    ::DestroyWindow(hwndPlain);
    g_plainPanes.clear();
    DestroyBenchFrame(b);
    return d;
}

// --- Layout -----------------------------------------------------------------

// The window operations SetDockState makes, counted while it runs.
struct WindowOps
{
    int nMoves = 0, nShowsHides = 0, nCreates = 0, nDestroys = 0;
};
WindowOps* g_pOps = NULL;

LRESULT CALLBACK CountOps(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* p = (const CWPRETSTRUCT*)lParam;
    if (nCode >= 0 && g_pOps != NULL)
    {
        if (p->message == WM_WINDOWPOSCHANGED)
        {
            const UINT nFlags = ((const WINDOWPOS*)p->lParam)->flags;
            if ((nFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                g_pOps->nMoves++;
            if ((nFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
                g_pOps->nShowsHides++;
        }
        else if (p->message == WM_CREATE)
            g_pOps->nCreates++;
        else if (p->message == WM_DESTROY)
            g_pOps->nDestroys++;
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

struct LayoutTimes
{
    double dSave = 0, dLoad = 0, dSet = 0, dSetAlone = 0, dTotal = 0, dBase = 0, dMovesPerPane = 0;
    // SetDockState's window operations, and plain windows making as many.
    WindowOps ops;
    int nWindows = 0;
    double dReplay = 0;
    // The layout restored over itself on the same shown frame (a reset of
    // the layout: each pane leaves a tree of many), its operations and
    // their plain replay.
    double dSetSame = 0, dReplaySame = 0;
    WindowOps opsSame;
    // The panes of trees left squeezed by the frame, and their moves per pane.
    int nSqueezed = 0;
    double dSqueezedMoves = 0, dOtherMoves = 0;
};

void RestoreLayout(CRAZPFrameWnd* pFrame, double* pdLoad = NULL, double* pdSet = NULL, double* pdSetAlone = NULL,
                   WindowOps* pOps = NULL)
{
    CRAZPDockManager* pManager = pFrame->GetDockManager();
    const double t0 = Now();
    const BOOL bLoaded = pManager->LoadState(kProfile, 0);
    const double t1 = Now();
    HHOOK hHook = NULL;
    if (pOps != NULL)
    {
        g_pOps = pOps;
        hHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, CountOps, NULL, ::GetCurrentThreadId());
    }
    if (bLoaded)
        pManager->SetDockState();
    const double t2 = Now();
    if (hHook != NULL)
        ::UnhookWindowsHookEx(hHook);
    g_pOps = NULL;
    pFrame->RecalcLayout();
    Flush(pFrame->GetSafeHwnd());
    if (pdLoad != NULL)
        *pdLoad = t1 - t0;
    if (pdSet != NULL)
        *pdSet = Now() - t1;
    if (pdSetAlone != NULL)
        *pdSetAlone = t2 - t1;
}

// The floor of SetDockState under this system: plain child windows, as many
// as the frame's children, making the window operations SetDockState made
// (each kind one at a time as SetDockState does, the moves in one batch),
// painted after the timing as SetDockState's windows are. Like the frame's
// panes and sliders they come in pairs, a cell and a strip beside it; the
// strips go first. A window's change costs the system a walk of its
// siblings, so even this grows faster than the windows.
double ReplayWindowOps(int nWindows, const WindowOps& ops)
{
    HWND hwndHost = NULL;
    std::vector<HWND> windows, hidden;
    const int nCells = std::max(1, (nWindows + 1) / 2);
    int nCols = 1;
    while (nCols * nCols < nCells)
        nCols++;
    const int cx = std::max(8, kFrameRect.Width() / nCols), cy = std::max(8, kFrameRect.Height() / nCols);
    const int kStrip = 4;
    auto cellRect = [&](int i, int nShift) {
        i %= nCells;
        return CRect(CPoint((i % nCols) * cx + nShift, (i / nCols) * cy), CSize(cx - kStrip - 2, cy - 2));
    };
    auto stripRect = [&](int i) {
        i %= nCells;
        return CRect(CPoint((i % nCols) * cx + cx - kStrip - 1, (i / nCols) * cy), CSize(kStrip, cy - 2));
    };
    auto create = [&](const CRect& rect, DWORD dwVisible) {
        return ::CreateWindowEx(0, ChildClass(), _T(""), WS_CHILD | WS_CLIPSIBLINGS | dwVisible, rect.left, rect.top,
                                rect.Width(), rect.Height(), hwndHost, NULL, NULL, NULL);
    };
    // Shows and hides beyond those of the destroyed windows show windows
    // made hidden.
    const int nShows = std::max(0, ops.nShowsHides - ops.nDestroys);
    std::vector<HWND> cells;
    return Measure(
        [&] {
            for (int i = 0; i < ops.nDestroys && i < (int)windows.size(); i++)
            {
                ::ShowWindow(windows[i], SW_HIDE);
                ::DestroyWindow(windows[i]);
            }
            for (int i = 0; i < ops.nCreates; i++)
                create(stripRect(i), WS_VISIBLE);
            HDWP hdwp = ::BeginDeferWindowPos(std::max(1, ops.nMoves));
            for (int i = 0; i < ops.nMoves && !cells.empty() && hdwp != NULL; i++)
            {
                const CRect rect = cellRect(i, 1 + i / nCells);
                hdwp = ::DeferWindowPos(hdwp, cells[i % cells.size()], NULL, rect.left, rect.top, rect.Width(),
                                        rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            if (hdwp != NULL)
                ::EndDeferWindowPos(hdwp);
            for (HWND hwnd : hidden)
                ::ShowWindow(hwnd, SW_SHOWNORMAL);
        },
        [&] {
            hwndHost = CreatePlainHost(kFrameRect, _T("Replay"));
            windows.clear();
            cells.clear();
            hidden.clear();
            for (int i = 0; i < nWindows / 2; i++)
                windows.push_back(create(stripRect(i), WS_VISIBLE));
            for (int i = 0; i < nWindows - nWindows / 2; i++)
            {
                cells.push_back(create(cellRect(i, 0), WS_VISIBLE));
                windows.push_back(cells.back());
            }
            for (int i = 0; i < nShows; i++)
                hidden.push_back(create(cellRect(i, 2), 0));
            Flush(hwndHost);
        },
        [&] {
            Flush(hwndHost);
            ::DestroyWindow(hwndHost);
        });
}

LayoutTimes BenchLayout(int nPanes)
{
    LayoutTimes t;
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskBench"));
    BenchFrame saved = CreateBenchFrame(nPanes, true);
    if (saved.pFrame == NULL)
        return t;
    std::vector<CRect> rects;
    for (CBenchPane* pPane : saved.panes)
    {
        CRect rect;
        pPane->GetWindowRect(rect);
        saved.pFrame->ScreenToClient(rect);
        rects.push_back(rect);
    }
    t.dSave = Measure([&] { saved.pFrame->GetDockManager()->SaveState(kProfile, 0); });
    if (nPanes <= 200)
    {
        std::vector<double> same(kRuns);
        for (double& d : same)
            RestoreLayout(saved.pFrame, NULL, NULL, &d);
        t.dSetSame = Median(same);
        RestoreLayout(saved.pFrame, NULL, NULL, NULL, &t.opsSame);
        int nWindows = 0;
        for (HWND hwnd = ::GetWindow(saved.pFrame->GetSafeHwnd(), GW_CHILD); hwnd != NULL;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
            nWindows++;
        t.dReplaySame = ReplayWindowOps(nWindows, t.opsSame);
    }
    DestroyBenchFrame(saved);

    BenchFrame b;
    std::vector<double> load, set, setAlone;
    t.dTotal = Measure(
        [&] {
            double dLoad = 0, dSet = 0, dSetAlone = 0;
            RestoreLayout(b.pFrame, &dLoad, &dSet, &dSetAlone);
            load.push_back(dLoad);
            set.push_back(dSet);
            setAlone.push_back(dSetAlone);
        },
        [&] { b = CreateBenchFrame(nPanes, false); }, [&] { DestroyBenchFrame(b); });
    t.dLoad = Median(load);
    t.dSet = Median(set);
    t.dSetAlone = Median(setAlone);

    // Moves per pane and SetDockState's window operations, in a run of
    // their own.
    b = CreateBenchFrame(nPanes, false);
    for (HWND hwnd = ::GetWindow(b.pFrame->GetSafeHwnd(), GW_CHILD); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        t.nWindows++;
    int nMoves = 0, nSqueezedMoves = 0;
    {
        orvisk_test::MessageCounter counter;
        RestoreLayout(b.pFrame, NULL, NULL, NULL, &t.ops);
        for (CBenchPane* pPane : b.panes)
        {
            const int nPaneMoves = counter.Count(pPane->GetSafeHwnd(), WM_WINDOWPOSCHANGED);
            nMoves += nPaneMoves;
            CRAZPSlider* pSlider = pPane->GetDefaultSlider();
            if (pSlider == NULL || !pSlider->IsSqueezed())
                continue;
            t.nSqueezed++;
            nSqueezedMoves += nPaneMoves;
        }
    }
    const int nOthers = (int)b.panes.size() - t.nSqueezed;
    t.dMovesPerPane = b.panes.empty() ? 0 : double(nMoves) / double(b.panes.size());
    t.dSqueezedMoves = t.nSqueezed > 0 ? double(nSqueezedMoves) / t.nSqueezed : 0;
    t.dOtherMoves = nOthers > 0 ? double(nMoves - nSqueezedMoves) / nOthers : 0;
    DestroyBenchFrame(b);

    // The baseline: the same rectangles through the registry onto plain
    // child windows, moved in one batch.
    HWND hwndPlain = CreatePlainHost(kFrameRect, _T("Plain"));
    std::vector<HWND> plain;
    for (int i = 0; i < nPanes; i++)
        plain.push_back(::CreateWindowEx(0, ChildClass(), _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 30,
                                         30, hwndPlain,
                                         NULL, NULL, NULL));
    Flush(hwndPlain);
    t.dBase = Measure(
        [&] {
            HKEY hKey = NULL;
            ::RegCreateKeyEx(HKEY_CURRENT_USER, kBaselineKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL);
            ::RegSetValueEx(hKey, _T("Rects"), 0, REG_BINARY, (const BYTE*)rects.data(),
                            DWORD(rects.size() * sizeof(CRect)));
            std::vector<CRect> loaded(rects.size());
            DWORD cb = DWORD(loaded.size() * sizeof(CRect));
            ::RegQueryValueEx(hKey, _T("Rects"), NULL, NULL, (BYTE*)loaded.data(), &cb);
            ::RegCloseKey(hKey);
            HDWP hdwp = ::BeginDeferWindowPos((int)plain.size());
            for (size_t i = 0; i < plain.size() && hdwp != NULL; i++)
                hdwp = ::DeferWindowPos(hdwp, plain[i], NULL, loaded[i].left, loaded[i].top, loaded[i].Width(),
                                        loaded[i].Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
            if (hdwp != NULL)
                ::EndDeferWindowPos(hdwp);
            Flush(hwndPlain);
        },
        [&] {
            for (HWND hwnd : plain)
                ::SetWindowPos(hwnd, NULL, 0, 0, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
            Flush(hwndPlain);
        });
    ::DestroyWindow(hwndPlain);
    t.dReplay = ReplayWindowOps(t.nWindows, t.ops);
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskBench"));
    return t;
}

// An outlook bar's record of nPages custom pages loaded into a bar that has
// two: the time of LoadState, and of LoadState until the frame is painted
// (the bar back at its two pages between runs).
struct OutlookTimes
{
    double dLoad = 0;
    double dPainted = 0;
};

OutlookTimes BenchOutlookPages(int nPages)
{
    OutlookTimes t;
    CRAZPFrameWnd* pFrame = new CRAZPFrameWnd;
    if (!pFrame->Create(NULL, _T("Outlook bench"), WS_POPUP | WS_BORDER | WS_VISIBLE, kFrameRect))
        return t;
    CBenchView* pView = new CBenchView;
    pView->Create(ChildClass(), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPOutlookBar* pBar = new CRAZPOutlookBar;
    if (!pBar->Create(_T("Shortcuts"), pFrame, CRect(0, 0, 180, 600), 3001, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
        return t;
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar);
    pFrame->RecalcLayout();
    const CString strKey = pBar->GetCustomPagesKey(kProfile, -1, (UINT)-1);
    auto pages = [&](int n) {
        return [=](CArchive& ar) {
            ar << n;
            for (int i = 0; i < n; i++)
                ar << (int)(0xF000 + i) << Label(_T("Page %d"), i);
            ar << (int)-1;
        };
    };
    auto write = [&](int n) { RAZPWriteRegistryImage(strKey, _T("RAZPOutlookCustomPages"), pages(n)); };
    auto load = [&](int n) {
        write(n);
        pBar->LoadState(kProfile);
        Flush(pFrame->GetSafeHwnd());
    };
    t.dLoad = Measure([&] { pBar->LoadState(kProfile); },
                      [&] {
                          load(2);
                          write(nPages);
                      },
                      [&] { Flush(pFrame->GetSafeHwnd()); });
    t.dPainted = Measure(
        [&] {
            pBar->LoadState(kProfile);
            Flush(pFrame->GetSafeHwnd());
        },
        [&] {
            load(2);
            write(nPages);
        });
    pFrame->DestroyWindow();
    CRAZPOutlookBar::ResetCustomPageIDs();
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskBench"));
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    bool bTabs = true, bRepaint = true, bLayout = true;
    bool bResize = true, bOutlook = true;
    if (argc > 1)
    {
        bTabs = bRepaint = bLayout = bResize = bOutlook = false;
        for (int i = 1; i < argc; i++)
        {
            bTabs |= strcmp(argv[i], "tabs") == 0;
            bRepaint |= strcmp(argv[i], "repaint") == 0;
            bLayout |= strcmp(argv[i], "layout") == 0;
            bResize |= strcmp(argv[i], "resize") == 0;
            bOutlook |= strcmp(argv[i], "outlook") == 0;
        }
    }
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&icc);
    std::printf("%-34s %5s  %13s  %13s  %6s\n", "case (medians of 7 runs)", "size", "toolkit", "baseline", "ratio");

    if (bTabs)
    {
        HWND hwndHost = CreatePlainHost(CRect(40, 40, 40 + kTabRect.Width() + 2, 40 + kTabRect.Height() + 2),
                                       _T("Tabs"));
        orvisk_test::Activate(hwndHost);
        int nUnpainted = 0;
        const TabTimes small = BenchTabs(hwndHost, 20, nUnpainted);
        const TabTimes large = BenchTabs(hwndHost, 200, nUnpainted);
        if (nUnpainted > 0)
            std::printf("(%d tab windows did not show their first label within 5 s)\n", nUnpainted);
        Row("adding tabs", 20, small.dAdd, small.dAddBase);
        Row("adding tabs", 200, large.dAdd, large.dAddBase);
        Growth("adding tabs", 20, 200, small.dAdd, large.dAdd, small.dAddBase, large.dAddBase);
        Row("switching tabs (one switch)", 20, small.dSwitch, small.dSwitchBase);
        Row("switching tabs (one switch)", 200, large.dSwitch, large.dSwitchBase);
        Growth("switching", 20, 200, small.dSwitch, large.dSwitch, small.dSwitchBase, large.dSwitchBase);
        Row("resizing tabs (one resize)", 20, small.dResize, small.dResizeSelected);
        Row("  baseline placing every page", 20, small.dResize, small.dResizeEvery);
        Row("resizing tabs (one resize)", 200, large.dResize, large.dResizeSelected);
        Row("  baseline placing every page", 200, large.dResize, large.dResizeEvery);
        ::DestroyWindow(hwndHost);
    }
    if (bRepaint)
    {
        for (int nPanes : {12, 50, 200})
            BenchRepaint(nPanes);
    }
    if (bOutlook)
    {
        for (int nPages : {1, 26, 52, 104})
        {
            const OutlookTimes t = BenchOutlookPages(nPages);
            Row("outlook bar: loading custom pages", nPages, t.dLoad, 0);
            Row("  until painted", nPages, t.dPainted, 0);
        }
    }
    if (bResize)
    {
        double dFrom = 0, dBaseFrom = 0;
        for (int nPanes : {12, 50, 200})
        {
            double dBase = 0;
            const double d = BenchResize(nPanes, dBase);
            if (nPanes > 12)
                Growth("resize", nPanes == 50 ? 12 : 50, nPanes, dFrom, d, dBaseFrom, dBase);
            dFrom = d;
            dBaseFrom = dBase;
        }
    }
    if (bLayout)
    {
        const int sizes[] = {12, 50, 200, 800};
        const int nSizes = sizeof(sizes) / sizeof(sizes[0]);
        LayoutTimes t[nSizes];
        for (int i = 0; i < nSizes; i++)
        {
            t[i] = BenchLayout(sizes[i]);
            Row("layout save + load (restore)", sizes[i], t[i].dSave + t[i].dTotal, t[i].dBase);
            std::printf("  save %.2f ms, LoadState %.2f ms, SetDockState and layout %.2f ms "
                        "(SetDockState alone %.2f ms), %.2f moves per pane\n",
                        t[i].dSave, t[i].dLoad, t[i].dSet, t[i].dSetAlone, t[i].dMovesPerPane);
            std::printf("  %d panes in squeezed trees: %.2f moves per pane; the others %.2f\n", t[i].nSqueezed,
                        t[i].dSqueezedMoves, t[i].dOtherMoves);
            const double dPanes = sizes[i];
            const int nOps = t[i].ops.nMoves + t[i].ops.nShowsHides + t[i].ops.nCreates + t[i].ops.nDestroys;
            std::printf("  SetDockState's window operations per pane (of %d windows): %.2f moves, %.2f shows or "
                        "hides, %.2f made, %.2f destroyed; %.3f ms per operation\n",
                        t[i].nWindows, t[i].ops.nMoves / dPanes, t[i].ops.nShowsHides / dPanes,
                        t[i].ops.nCreates / dPanes, t[i].ops.nDestroys / dPanes,
                        nOps > 0 ? t[i].dSetAlone / nOps : 0.0);
            Row("SetDockState alone (plain replay)", sizes[i], t[i].dSetAlone, t[i].dReplay);
            if (t[i].dSetSame > 0)
            {
                Row("  over the same shown frame (replay)", sizes[i], t[i].dSetSame, t[i].dReplaySame);
                std::printf("  there per pane: %.2f moves, %.2f shows or hides, %.2f made, %.2f destroyed\n",
                            t[i].opsSame.nMoves / dPanes, t[i].opsSame.nShowsHides / dPanes,
                            t[i].opsSame.nCreates / dPanes, t[i].opsSame.nDestroys / dPanes);
            }
        }
        for (int i = 1; i < nSizes; i++)
            Growth("layout save + load", sizes[i - 1], sizes[i], t[i - 1].dSave + t[i - 1].dTotal,
                   t[i].dSave + t[i].dTotal, t[i - 1].dBase, t[i].dBase);
        for (int i = 1; i < nSizes; i++)
            Growth("SetDockState and layout", sizes[i - 1], sizes[i], t[i - 1].dSet, t[i].dSet);
        for (int i = 1; i < nSizes; i++)
            Growth("SetDockState alone", sizes[i - 1], sizes[i], t[i - 1].dSetAlone, t[i].dSetAlone,
                   t[i - 1].dReplay, t[i].dReplay);
    }
    std::fflush(stdout);
    return 0;
}
