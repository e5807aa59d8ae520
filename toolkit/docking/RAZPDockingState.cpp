// Registered messages and small process-wide helpers of the docking layer.
#include "RAZPDockingState.h"
#include <afxcmn.h>
#include "RAZPFrameList.h"

UINT RAZPMSG_CHECKEMPTYMINIFRAME = ::RegisterWindowMessageA("RAZPMSG_CHECKEMPTYMINIFRAME");
UINT RAZTOOLBAR_POPUPMENU = ::RegisterWindowMessageA("RAZTOOLBAR_POPUPMENU");

// The innermost drag keys in force (UI thread only).
static const CRAZPDragKeys* s_pDragKeys = NULL;

CRAZPDragKeys::CRAZPDragKeys(UINT nMouseFlags) : m_bCtrl((nMouseFlags & MK_CONTROL) != 0), m_pOuter(s_pDragKeys)
{
    s_pDragKeys = this;
}

CRAZPDragKeys::~CRAZPDragKeys()
{
    s_pDragKeys = m_pOuter;
}

BOOL RAZPReadCtrlKey()
{
    if (s_pDragKeys != NULL)
        return s_pDragKeys->m_bCtrl;
    // present state: a drag may run while the keys go to a window of another
    // thread, whose key messages this thread's key state never sees
    return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

const BOOL* g_pRAZPCtrlDownState = NULL;

// The innermost drag point in force (UI thread only).
static const CRAZPDragPoint* s_pDragPoint = NULL;

CRAZPDragPoint::CRAZPDragPoint(POINT ptScreen) : m_pt(ptScreen), m_pOuter(s_pDragPoint)
{
    s_pDragPoint = this;
}

CRAZPDragPoint::~CRAZPDragPoint()
{
    s_pDragPoint = m_pOuter;
}

void RAZPGetDragCursorPos(LPPOINT lpPoint)
{
    if (s_pDragPoint != NULL)
        *lpPoint = s_pDragPoint->m_pt;
    else
        ::GetCursorPos(lpPoint);  // present state: no mouse message stands for it (a program docks or floats)
}

void RAZPGetPressedCursorPos(LPPOINT lpPoint)
{
    MSG msg;
    if (::PeekMessage(&msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD))
        *lpPoint = msg.pt;
    else
        ::GetCursorPos(lpPoint);  // present state: the held button is where the cursor is now
}

BOOL RAZPIsLiveWindow(const CWnd* pWnd)
{
    return pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd()) &&
           CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()) == pWnd;
}

BOOL RAZPIsPermanentWindow(HWND hwnd, const CWnd* pWnd)
{
    return hwnd != NULL && pWnd != NULL && ::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == pWnd;
}

CWnd* RAZPLiveWindowOfClass(HWND hwnd, CRuntimeClass* pClass)
{
    if (hwnd == NULL || !::IsWindow(hwnd))
        return NULL;
    CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
    if (pWnd == NULL || (pClass != NULL && !pWnd->IsKindOf(pClass)))
        return NULL;
    return pWnd;
}

void RAZPHandlesOf(const CObList& lstWindows, CList<HWND, HWND>& lstHandles)
{
    for (POSITION pos = lstWindows.GetHeadPosition(); pos != NULL;)
        lstHandles.AddTail(((CWnd*)lstWindows.GetNext(pos))->GetSafeHwnd());
}

void RAZPRelayToolTipEvent(CToolTipCtrl* pToolTip, MSG* pMsg)
{
    if (pToolTip == NULL || pToolTip->GetSafeHwnd() == NULL || pMsg == NULL)
        return;
    switch (pMsg->message)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        pToolTip->RelayEvent(pMsg);
        break;
    }
}
