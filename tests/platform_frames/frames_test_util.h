// Helpers of the frame tests: message pumping with pre-translation, a
// plain control bar, a document and a view that record what happens.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>
#include <atomic>
#include <ostream>
#include <thread>
#include <string>
#include <vector>
#include <window_helpers.h>

// Readable rectangles in test failures.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace frametest {

// Dispatches every queued message of this thread, pre-translating as the
// framework's message loop does. A WM_QUIT is dropped.
inline void PumpPending()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
            continue;
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

inline void PumpFor(DWORD ms)
{
    DWORD start = ::GetTickCount();
    do
    {
        PumpPending();
        ::Sleep(5);
    } while (::GetTickCount() - start < ms);
}

// Pumps until the condition holds or the (generous) time runs out.
template <class F>
inline bool PumpUntil(F cond, DWORD ms = 5000)
{
    DWORD start = ::GetTickCount();
    while (!cond())
    {
        if (::GetTickCount() - start > ms)
            return false;
        PumpPending();
        ::Sleep(5);
    }
    return true;
}

// Presses and releases a key (with a modifier held) with real input.
inline void PressKey(WORD vk, WORD modifier = 0)
{
    INPUT in[4] = {};
    int n = 0;
    if (modifier)
    {
        in[n].type = INPUT_KEYBOARD;
        in[n++].ki.wVk = modifier;
    }
    in[n].type = INPUT_KEYBOARD;
    in[n++].ki.wVk = vk;
    in[n].type = INPUT_KEYBOARD;
    in[n].ki.wVk = vk;
    in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    if (modifier)
    {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = modifier;
        in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ::SendInput(n, in, sizeof(INPUT));
}

// Runs input (SendInput calls with pauses) on a thread of its own while
// this thread pumps: a menu, drag or move loop may hold this thread meanwhile.
template <class F>
inline void WhilePumping(F input)
{
    std::atomic<bool> done(false);
    std::thread worker([&] {
        input();
        done = true;
    });
    DWORD start = ::GetTickCount();
    while (!done && ::GetTickCount() - start < 20000)
    {
        PumpPending();
        ::Sleep(5);
    }
    worker.join();
    PumpPending();
}

// Drags with the real mouse from one screen point to another, from a
// thread of its own, while this thread pumps (a system move loop or an OLE
// drag loop may own the thread during the drag). Keys may be pressed before
// the release (e.g. VK_ESCAPE to cancel). Returns when the drag is done.
inline void RealDrag(POINT from, POINT to, int steps = 8, WORD keyBeforeRelease = 0, DWORD holdMs = 0)
{
    std::atomic<bool> done(false);
    std::thread mover([&] {
        auto mouse = [](DWORD flags) {
            INPUT in = {};
            in.type = INPUT_MOUSE;
            in.mi.dwFlags = flags;
            ::SendInput(1, &in, sizeof(INPUT));
        };
        ::SetCursorPos(from.x, from.y);
        mouse(MOUSEEVENTF_MOVE);
        ::Sleep(60);
        mouse(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(120);
        for (int i = 1; i <= steps; i++)
        {
            ::SetCursorPos(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            mouse(MOUSEEVENTF_MOVE);
            ::Sleep(40);
        }
        DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < holdMs)
        {
            mouse(MOUSEEVENTF_MOVE);  // keeps the drag loop's hover timing alive
            ::Sleep(40);
        }
        if (keyBeforeRelease != 0)
        {
            INPUT key[2] = {};
            key[0].type = key[1].type = INPUT_KEYBOARD;
            key[0].ki.wVk = key[1].ki.wVk = keyBeforeRelease;
            key[1].ki.dwFlags = KEYEVENTF_KEYUP;
            ::SendInput(2, key, sizeof(INPUT));
            ::Sleep(120);
        }
        mouse(MOUSEEVENTF_LEFTUP);
        ::Sleep(120);
        done = true;
    });
    DWORD start = ::GetTickCount();
    while (!done && ::GetTickCount() - start < 20000)
    {
        PumpPending();
        ::Sleep(5);
    }
    mover.join();
    PumpPending();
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
