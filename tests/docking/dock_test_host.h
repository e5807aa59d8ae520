// Test host of the docking tests: a CRAZPFrameWnd with a coloured view
// (control ID 0xE900) and docking on all four sides, solid-coloured control
// bars of a fixed size, and real mouse input at the tests' pace.
#pragma once
#include <afxwin.h>
#include <afxres.h>
#include "RAZPControlBar.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockManager.h"
#include "RAZPFrameWnd.h"
#include "RAZPMiniFrameWnd.h"
#include "input_helpers.h"
#include "window_helpers.h"

namespace dock_test {

using orvisk_test::PumpInput;
using orvisk_test::PumpMessages;

// Real mouse input: the docking code reads the cursor, the key state and the
// capture, and this thread handles the drag, so its messages are pumped
// between the events.

// A drag's course at the tests' pace: begun with a press or continued with
// the button already down, released at the end or not.
inline orvisk_test::DragOptions Pace(int nSteps, bool bPress, bool bRelease, DWORD dwStepMs = 20)
{
    orvisk_test::DragOptions options;
    options.nSteps = nSteps;
    options.bPress = bPress;
    options.bRelease = bRelease;
    options.dwSettleMs = 20;
    options.dwPressMs = 30;
    options.dwStepMs = dwStepMs;
    options.dwReleaseMs = 30;
    return options;
}

// Moves the cursor to a screen point and lets the windows see the move.
inline void MoveCursor(POINT pt)
{
    orvisk_test::MoveCursorTo(pt);
    PumpInput(20);
}

// Presses the left button at a screen point; it stays down.
inline void PressLeft(POINT pt)
{
    orvisk_test::Drag(pt, pt, Pace(0, true, false), PumpInput);
}

// Moves the cursor with the button down from one point to another in equal
// steps.
inline void MoveInSteps(POINT ptFrom, POINT ptTo, int nSteps, DWORD dwStepMs = 20)
{
    orvisk_test::Drag(ptFrom, ptTo, Pace(nSteps, false, false, dwStepMs), PumpInput);
}

// A drag as a user makes it: press, one move straight to the end point and
// the release, sent with no pause and nothing handled between them.
inline void Fling(POINT ptFrom, POINT ptTo)
{
    orvisk_test::DragOptions fast;
    fast.nSteps = 1;
    orvisk_test::Drag(ptFrom, ptTo, fast, [](DWORD) {});
}

inline void ReleaseLeft()
{
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpInput(30);
}

inline void DoubleClick(POINT pt)
{
    MoveCursor(pt);
    orvisk_test::ClickHere(2);
    PumpInput(60);
}

// A plain coloured child window.
class CColorView : public CWnd
{
public:
    explicit CColorView(COLORREF clr) : m_brush(::CreateSolidBrush(clr)) {}
    ~CColorView() override { ::DeleteObject(m_brush); }
    BOOL CreateView(CWnd* pParent, UINT nID)
    {
        CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), m_brush);
        return CWnd::Create(strClass, _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent, nID);
    }
    void PostNcDestroy() override { delete this; }

private:
    HBRUSH m_brush;
};

// A control bar of a fixed size and a solid colour. The size is given for
// the horizontal orientation; docked vertically the bar turns.
class CTestBar : public CRAZPControlBar
{
public:
    CTestBar(CSize size, COLORREF clr) : m_size(size), m_clr(clr) {}
    CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override
    {
        CSize size = m_size;
        if (bStretch && m_nStretchThickness > 0)
            size.cy = m_nStretchThickness;
        return bHorz ? size : CSize(size.cy, size.cx);
    }
    int m_nStretchThickness = 0;  // thickness asked for when stretched, 0: the size's
    void DoPaint(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, m_clr);
    }
    // A bar may keep its floating frame inactive: Wine waits for a window
    // manager (which the test display lacks) whenever it hides a window that
    // was ever activated, which makes long float/dock series slow.
    BOOL TakesFocusOnFloat() const override { return m_bTakesFocus; }
    bool m_bTakesFocus = true;
    // Test bars delete themselves with their windows unless told not to.
    void PostNcDestroy() override
    {
        if (m_bAutoDelete)
            delete this;
    }
    CSize m_size;
    COLORREF m_clr;
    bool m_bAutoDelete = true;
};

class CHostFrame : public CRAZPFrameWnd
{
public:
    CColorView* m_pView = NULL;
};

const COLORREF kViewColor = RGB(250, 250, 210);

// Creates a host frame at a screen rectangle with its view and four dock bars.
// FRAME: the host frame class (CHostFrame or a class derived from it).
template <class FRAME = CHostFrame>
inline FRAME* CreateHost(const CRect& rect = CRect(100, 80, 740, 560), DWORD dwExStyle = 0)
{
    FRAME* pFrame = new FRAME;
    // A popup frame: Wine waits for a window manager when it unmaps windows
    // with a caption (and the popups they own), and the test display has none.
    if (!pFrame->Create(NULL, _T("Docking host"), WS_POPUP | WS_BORDER | WS_VISIBLE, rect, NULL, NULL, dwExStyle))
        return NULL;
    pFrame->m_pView = new CColorView(kViewColor);
    pFrame->m_pView->CreateView(pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    return pFrame;
}

// Creates a test bar docked (or only listed) in the frame.
inline CTestBar* CreateBar(CRAZPFrameWnd* pFrame, UINT nID, CSize size, COLORREF clr,
                           DWORD dwDockingFlags = RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE,
                           DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE, CTestBar* pBar = NULL)
{
    if (pBar == NULL)
        pBar = new CTestBar(size, clr);
    pBar->m_dwDockingMode = dwMode;
    if (!pBar->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, size.cx, size.cy), pFrame,
                      nID, dwDockingFlags))
    {
        delete pBar;
        return NULL;
    }
    CString strName;
    strName.Format(_T("Bar %u"), nID);
    pBar->SetWindowText(strName);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    return pBar;
}

inline CRAZPDockBar* DockBar(CRAZPFrameWnd* pFrame, DWORD dwAlignment)
{
    return pFrame->GetDockManager()->FindDockBarByAlignment(dwAlignment, TRUE);
}

inline CRect WindowRect(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

inline CRect ClientAreaOnScreen(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    pWnd->ClientToScreen(rect);
    return rect;
}

// A point on a mini frame's caption, dx pixels from its left end.
inline CPoint CaptionPoint(CRAZPMiniFrameWnd* pMiniFrame, int dx = 20)
{
    CRect rectCaption;
    pMiniFrame->GetCaptionRect(rectCaption);
    const CRect rectWnd = WindowRect(pMiniFrame);
    return CPoint(rectWnd.left + rectCaption.left + dx, rectWnd.top + rectCaption.CenterPoint().y);
}

// What a handler armed with a window does once: closes it, and counts.
inline void CloseArmedWindow(HWND& hwndToClose, int& nClosed)
{
    if (hwndToClose == NULL)
        return;
    const HWND hwnd = hwndToClose;
    hwndToClose = NULL;
    nClosed++;
    ::DestroyWindow(hwnd);
}

// Destroys a host frame and every bar and mini frame it owns.
inline void DestroyHost(CHostFrame*& pFrame)
{
    if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    pFrame = NULL;
    PumpMessages(20);
}

// Ends what a test left of a drag (the button, the capture) and destroys the
// host frame.
inline void EndDragAndDestroyHost(CHostFrame*& pFrame)
{
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(20);
    if (::GetCapture() != NULL)
        ::ReleaseCapture();
    DestroyHost(pFrame);
}

}  // namespace dock_test
