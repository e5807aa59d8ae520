// Helpers of the frame tests: message pumping with pre-translation, a
// plain control bar, a document and a view that record what happens.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>
#include <string>
#include <vector>
#include <input_helpers.h>
#include <window_helpers.h>

namespace frametest {

// Dispatches every queued message of this thread, pre-translating as the
// framework's message loop does. A WM_QUIT is dropped.
inline void PumpPending()
{
    orvisk_test::DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; });
}

inline void PumpFor(DWORD ms)
{
    orvisk_test::PumpFor(ms, PumpPending);
}

// Pumps until the condition holds or the (generous) time runs out.
template <class F>
inline bool PumpUntil(F cond, DWORD ms = 5000)
{
    return orvisk_test::PumpUntil(cond, ms, PumpPending);
}

using orvisk_test::ClickWindow;
using orvisk_test::PressKey;

// Runs input (SendInput calls with pauses) on a thread of its own while
// this thread pumps: a menu, drag or move loop may hold this thread meanwhile.
template <class F>
inline void WhilePumping(F input)
{
    orvisk_test::WhileInputThread(input, PumpPending);
}

// Drags with the real mouse from one screen point to another, from a
// thread of its own, while this thread pumps (a system move loop or an OLE
// drag loop may own the thread during the drag). Keys may be pressed before
// the release (e.g. VK_ESCAPE to cancel). Returns when the drag is done.
inline void RealDrag(POINT from, POINT to, int steps = 8, WORD keyBeforeRelease = 0, DWORD holdMs = 0)
{
    orvisk_test::DragOptions options;
    options.nSteps = steps;
    options.keyBeforeRelease = keyBeforeRelease;
    options.dwHoldMs = holdMs;
    options.dwInputThread = ::GetCurrentThreadId();
    WhilePumping([&] { orvisk_test::Drag(from, to, options, ::Sleep); });
}

// Window rectangle of a child in its parent's client coordinates.
inline CRect ChildRect(CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(&rect);
    pChild->GetParent()->ScreenToClient(&rect);
    return rect;
}

// Client area of a child in its parent's client coordinates.
inline CRect ClientIn(CWnd* pChild)
{
    CRect rect;
    pChild->GetClientRect(&rect);
    pChild->MapWindowPoints(pChild->GetParent(), &rect);
    return rect;
}

inline CString WindowText(HWND hWnd)
{
    char buf[256] = "";
    ::GetWindowText(hWnd, buf, sizeof(buf));
    return buf;
}

// A control bar of a fixed thickness on the side its style names.
class CTestBar : public CControlBar
{
public:
    int m_nThickness = 20;
    int m_nUpdates = 0;
    CFrameWnd* m_pLastTarget = nullptr;
    BOOL m_bLastDisable = FALSE;

    BOOL Create(CWnd* pParent, DWORD dwBarStyle, UINT nID, int nThickness, BOOL bVisible = TRUE)
    {
        m_nThickness = nThickness;
        m_dwStyle = dwBarStyle & CBRS_ALL;
        CRect rect(0, 0, nThickness, nThickness);
        return CWnd::Create(NULL, NULL, WS_CHILD | (bVisible ? WS_VISIBLE : 0), rect, pParent, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        if (bHorz)
            return CSize(bStretch ? 32767 : 100, m_nThickness);
        return CSize(m_nThickness, bStretch ? 32767 : 100);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisable) override
    {
        ++m_nUpdates;
        m_pLastTarget = pTarget;
        m_bLastDisable = bDisable;
    }
};

// Counts live documents and views of the test classes.
struct Counters
{
    static int& Docs() { static int n = 0; return n; }
    static int& Views() { static int n = 0; return n; }
};

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc() { ++Counters::Docs(); }
    ~CTestDoc() override { --Counters::Docs(); }
};

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView() { ++Counters::Views(); }
    ~CTestView() override { --Counters::Views(); }
    int m_nDraws = 0;
    int m_nInitialUpdates = 0;
    void OnDraw(CDC* pDC) override
    {
        ++m_nDraws;
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    }
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }
};

}  // namespace frametest
