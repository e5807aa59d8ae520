// Fixtures of the tab window tests: a host window that records every
// registered message it receives and can veto or refuse, plain solid-colour
// child windows as tabs, real mouse and key input, and a message pump that
// runs the windows' PreTranslateMessage.
#pragma once
#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RAZPTabWnd.h"
#include "gdi_probe.h"
#include "input_helpers.h"
#include "screenshot.h"
#include "window_helpers.h"
#include "framework_pump.h"

namespace tabs_test {

using orvisk_test::Activate;

// One registered message as the host received it.
struct Recorded
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;  // the label of RAZM_ON_RENAME_TAB
    RECT rect;         // the rectangle of RAZM_ON_DRAGCOMPLETE
};

// Dispatches the thread's messages, letting the window tree pre-translate
// them as an application's message loop does.
inline void Pump(DWORD dwMilliseconds = 30)
{
    orvisk_test::PumpPreTranslated(dwMilliseconds);
}

inline void SendMouse(DWORD dwFlags)
{
    orvisk_test::SendMouse(dwFlags);
    Pump(40);
}

inline void MoveCursor(CPoint ptScreen)
{
    orvisk_test::MoveCursorTo(ptScreen);
    Pump(40);
}

inline void Click(CPoint ptScreen, BOOL bRight = FALSE)
{
    MoveCursor(ptScreen);
    SendMouse(bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouse(bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

inline void DoubleClick(CPoint ptScreen)
{
    MoveCursor(ptScreen);
    orvisk_test::ClickHere(2);
    Pump(160);
}

// Presses the left button at one point, moves in steps to another and
// (unless told otherwise) releases there, pumping after each event.
inline void Drag(CPoint ptFrom, CPoint ptTo, int nSteps = 8, BOOL bRelease = TRUE)
{
    orvisk_test::DragOptions options;
    options.nSteps = nSteps;
    options.bRelease = bRelease != FALSE;
    options.dwSettleMs = options.dwPressMs = options.dwStepMs = options.dwReleaseMs = 40;
    orvisk_test::Drag(ptFrom, ptTo, options, [](DWORD ms) { Pump(ms); });
}

inline void Key(WORD vk, BOOL bDown)
{
    orvisk_test::SendKey(vk, bDown != FALSE);
    Pump(30);
}

inline void Tap(WORD vk)
{
    Key(vk, TRUE);
    Key(vk, FALSE);
}

// The host of a tab window: records every registered message; answers
// RAZM_ON_CHANGING_ACTIVE_TAB with vetoChange, RAZM_ON_RENAME_TAB with
// refuseRename and RAZM_GETDRAGBOUNDS with dragBounds (0 when empty).
class CRecordingHost : public CWnd
{
public:
    std::vector<Recorded> records;
    LRESULT vetoChange = 0;
    LRESULT refuseRename = 0;
    CRect dragBounds = CRect(0, 0, 0, 0);
    CString tooltipText;  // the answer to RAZM_ON_GET_TAB_TOOLTIP
    std::function<void()> onChanging;  // runs as RAZM_ON_CHANGING_ACTIVE_TAB arrives

    BOOL CreateHost(int x, int y, int cx, int cy, LPCTSTR lpszTitle = _T("Tabs"))
    {
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                          (HBRUSH)(COLOR_BTNFACE + 1));
        return CreateEx(0, cls, lpszTitle, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, NULL, NULL);
    }

    int Count(UINT message) const
    {
        int n = 0;
        for (const Recorded& r : records)
            if (r.message == message)
                n++;
        return n;
    }
    std::vector<Recorded> Of(UINT message) const
    {
        std::vector<Recorded> out;
        for (const Recorded& r : records)
            if (r.message == message)
                out.push_back(r);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0xC000 && message <= 0xFFFF) {
            Recorded r = {message, wParam, lParam, std::string(), {0, 0, 0, 0}};
            if (message == RAZM_ON_RENAME_TAB && lParam != 0)
                r.text = (LPCSTR)lParam;
            if (message == RAZM_ON_DRAGCOMPLETE && lParam != 0)
                r.rect = *(LPRECT)lParam;
            records.push_back(r);
            if (message == RAZM_ON_CHANGING_ACTIVE_TAB) {
                if (onChanging)
                    onChanging();
                return vetoChange;
            }
            if (message == RAZM_ON_RENAME_TAB)
                return refuseRename;
            if (message == RAZM_ON_GET_TAB_TOOLTIP && lParam != 0)
                *(CString*)lParam = tooltipText;
            if (message == RAZM_GETDRAGBOUNDS) {
                if (dragBounds.IsRectEmpty())
                    return 0;
                *(LPRECT)lParam = dragBounds;
                return 1;
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A child window filled with one colour; the tabs' windows.
class CSolidChild : public CWnd
{
public:
    COLORREF color = RGB(255, 255, 255);

    BOOL CreateChild(CWnd* pParent, UINT nID, COLORREF clr, DWORD dwExtraStyle = 0)
    {
        color = clr;
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL);
        return CreateEx(0, cls, _T(""), WS_CHILD | dwExtraStyle, CRect(0, 0, 10, 10), pParent, nID);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND) {
            CRect rect;
            GetClientRect(rect);
            HBRUSH hbr = ::CreateSolidBrush(color);
            ::FillRect((HDC)wParam, rect, hbr);
            ::DeleteObject(hbr);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A tab window whose protected state the tests read.
class CTestTabWnd : public CRAZPTabWnd
{
public:
    int TabID(int i) const { return TabAt(i) != NULL ? TabAt(i)->m_nTabID : -1; }
    CRect TabRect(int i) const { return TabAt(i) != NULL ? TabAt(i)->m_rect : CRect(0, 0, 0, 0); }
    BOOL IsBoldActive() const { return m_bBoldActiveTab; }
    // The tooltip rectangle of a tab (empty: no tip).
    CRect ToolRect(int i) const
    {
        CRect rect(0, 0, 0, 0);
        if (m_pToolTip->GetSafeHwnd() == NULL)
            return rect;
        TOOLINFO ti;
        if (m_pToolTip->GetToolInfo(ti, const_cast<CTestTabWnd*>(this), TabID(i)))
            rect = ti.rect;
        return rect;
    }
    // Draw calls in order, with the active flag (filled while painting).
    std::vector<std::pair<int, BOOL>> drawn;
    BOOL bRecordDrawing = FALSE;

    void DrawTab(CDC* pDC, CRAZPTabInfo* pTab, BOOL bActive) override
    {
        if (bRecordDrawing)
            drawn.push_back({m_nDrawnTab, bActive});
        CRAZPTabWnd::DrawTab(pDC, pTab, bActive);
    }
    void DrawFlatTab(CDC* pDC, CRAZPTabInfo* pTab, BOOL bActive) override
    {
        if (bRecordDrawing)
            drawn.push_back({m_nDrawnTab, bActive});
        CRAZPTabWnd::DrawFlatTab(pDC, pTab, bActive);
    }
};

// The host window shared by the tests of a program: destroying or hiding an
// active top-level window costs seconds on the test display, so the host
// stays and each test resets it.
inline CRecordingHost& SharedHost()
{
    static CRecordingHost* s_pHost = NULL;
    if (s_pHost == NULL) {
        s_pHost = new CRecordingHost;  // lives until the process ends
        s_pHost->CreateHost(30, 30, 420, 220);
    }
    return *s_pHost;
}

// A tab window of the given style in the shared host, with n solid tabs
// labelled "Tab 0", "Tab 1", ...; control IDs 100 + i.
class TabFixture : public ::testing::Test
{
protected:
    CRecordingHost& host = SharedHost();
    CTestTabWnd tabs;
    std::vector<CSolidChild*> children;

    static COLORREF ChildColor(int i)
    {
        static const COLORREF clr[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200), RGB(200, 160, 0),
                                       RGB(0, 160, 160), RGB(160, 0, 160), RGB(100, 100, 100), RGB(250, 120, 0)};
        return clr[i % 8];
    }

    // Sizes the host around the rectangle; the tests create their windows in it.
    void PrepareHost(const CRect& rect)
    {
        ASSERT_TRUE(host.GetSafeHwnd() != NULL);
        host.records.clear();
        host.vetoChange = 0;
        host.refuseRename = 0;
        host.dragBounds.SetRectEmpty();
        host.tooltipText.Empty();
        host.SetWindowPos(NULL, 30, 30, rect.Width() + 20, rect.Height() + 20, SWP_NOZORDER);
        Activate(host.m_hWnd);
    }

    void MakeTabs(int nStyle, int nCount, CRect rect = CRect(0, 0, 400, 200), int nLocation = 1,
                  BOOL bClose = FALSE)
    {
        PrepareHost(rect);
        rect.OffsetRect(10, 10);
        ASSERT_TRUE(tabs.Create(nStyle, rect, &host, 1, nLocation, bClose));
        for (int i = 0; i < nCount; i++)
            AddChild(CString("Tab ") + CString(std::to_string(i).c_str()));
        Pump(20);
    }

    CSolidChild* NewChild(DWORD dwExtraStyle = 0)
    {
        CSolidChild* pChild = new CSolidChild;
        int n = (int)children.size();
        EXPECT_TRUE(pChild->CreateChild(&tabs, 100 + n, ChildColor(n), dwExtraStyle));
        children.push_back(pChild);
        return pChild;
    }

    int AddChild(const CString& strLabel)
    {
        return tabs.AddTab(NewChild(), strLabel);
    }

    CPoint TabCenterOnScreen(int i)
    {
        CRect rect = tabs.TabRect(i);
        CPoint pt = rect.CenterPoint();
        tabs.ClientToScreen(&pt);
        return pt;
    }

    void TearDown() override
    {
        ::ReleaseCapture();
        if (tabs.GetSafeHwnd() != NULL)
            tabs.DestroyWindow();
        for (CSolidChild* p : children) {
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
            delete p;
        }
        children.clear();
        host.records.clear();
        Pump(10);
    }
};

}  // namespace tabs_test
