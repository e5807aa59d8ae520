// Docking part of the toolkit's SDI frame (see RAZPFrameWnd.h): the dock
// forwarders, the layout with the view in the remaining area.
#include "RAZPFrameWnd.h"
#include "RAZPBaseControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPRibbonBar.h"
#include "RAZPPrintPreviewView.h"
#include <afxpriv.h>
#include <afxres.h>
#include <afxext.h>

// Fits the view into the area the docked bars leave free. Pre-creation binds the dock manager to
// the frame, since later layouts ask it for the client area. RecalcLayout tries the docking layout
// first and falls back to the OLE hook or the MFC base; outside print preview, AdjustClientArea
// then moves the view.
IMPLEMENT_DYNCREATE(CRAZPFrameWnd, CFrameWnd)

CRAZPFrameWnd::CRAZPFrameWnd()
    : m_Impl(this), m_bWasMaximized(FALSE), m_bIsMinimized(FALSE), m_hwndPrintPreviewFrame(NULL)
{
}

CRAZPFrameWnd::~CRAZPFrameWnd()
{
}

BOOL CRAZPFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Must precede the base call, so that a restored position is already in cs when the base sees
    // it.
    BindDockManager(cs, TRUE);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CRAZPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                              CCreateContext* pContext)
{
    return LoadToolkitFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext, TRUE);
}

BOOL CRAZPFrameWnd::AdjustClientArea()
{
    CWnd* pView = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pView == NULL)
        return FALSE;
    CRect rect = m_dockManager.GetClientAreaBounds();
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    // A client area's sizing hook may destroy the view or the frame.
    CRAZPSenderGuard guard(this);
    // The view is watched beside the frame because it is used again after the hook returns.
    guard.Watch(pView);
    if (!RAZPNotify(guard, [&] { pView->CalcWindowRect(rect); }))
        return FALSE;
    if (pView->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        pView->ModifyStyle(0, WS_CLIPSIBLINGS);
    else
        pView->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // At the bottom of the z-order the view stays beneath its sibling windows.
    pView->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                        SWP_NOACTIVATE);
    return TRUE;
}

void CRAZPFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || IsIconic())
        return;
    m_bInRecalcLayout = TRUE;
    BOOL bDocked = FALSE;
    CRAZPSenderGuard guard(this);
    // A failed call means the frame is gone, so the return leaves its members untouched, the
    // re-entry flag included.
    if (!RAZPNotify(guard, [&] { bDocked = RecalcDockingLayout(GetActiveView()); }) ||
        (!bDocked && !RecalcByHookOrBase(bNotify, bNotify && m_pNotifyHook != NULL)))
        return;
    m_bInRecalcLayout = FALSE;
}

BOOL CRAZPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    return NegotiateDockBorder(nBorderCmd, lpRectBorder, FALSE);
}

BOOL CRAZPFrameWnd::AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail)
{
    RememberRibbonBar(pBar);
    return CRAZPFrameShell::AddControlBar(pBar, bTail);
}
