// Registered messages and small process-wide helpers of the docking layer.
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"

UINT RAZPMSG_CHECKEMPTYMINIFRAME = ::RegisterWindowMessageA("RAZPMSG_CHECKEMPTYMINIFRAME");
UINT RAZTOOLBAR_POPUPMENU = ::RegisterWindowMessageA("RAZTOOLBAR_POPUPMENU");
CRAZPContextMenuManager* g_pContextMenuManager = NULL;

namespace {
BOOL AsyncCtrlDown()
{
    return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}
}  // namespace

RAZPKeyStateProc g_pfnRAZPIsCtrlDown = AsyncCtrlDown;

CFrameWnd* RAZPGetTopLevelFrame(const CWnd* pWnd)
{
    if (g_pActiveInPlaceFrame != NULL)
        return g_pActiveInPlaceFrame;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    return pWnd->GetTopLevelFrame();
}

BOOL RAZPIsLiveWindow(const CWnd* pWnd)
{
    return pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd()) &&
           CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()) == pWnd;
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
