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

IMPLEMENT_DYNCREATE(CRAZPFrameWnd, CFrameWnd)

CRAZPFrameWnd::CRAZPFrameWnd()
    : m_Impl(this), m_bContextHelp(FALSE), m_bWasMaximized(FALSE), m_bIsMinimized(FALSE),
      m_hwndPrintPreviewFrame(NULL)
{
}

CRAZPFrameWnd::~CRAZPFrameWnd()
{
}

BOOL CRAZPFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.Create(this);
    m_Impl.m_pDockManager = &m_dockManager;
    m_Impl.RestorePosition(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CRAZPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                              CCreateContext* pContext)
{
    m_Impl.m_nIDDefaultResource = nIDResource;
    m_Impl.LoadLargeIconsState();
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_Impl.OnLoadFrame();
    return TRUE;
}

BOOL CRAZPFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    return m_dockManager.EnableDocking(dwDockStyle);
}

void CRAZPFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    if (CRAZPDockManager::s_bLayoutDisabled)
        return;
    m_dockManager.LayoutBars(hdwp);
    AdjustClientArea();
    if (m_dockManager.IsOleInPlaceActive())
        RecalcLayout(TRUE);
}

BOOL CRAZPFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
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
    pView->CalcWindowRect(rect);
    if (pView->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        pView->ModifyStyle(0, WS_CLIPSIBLINGS);
    else
        pView->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    pView->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                        SWP_NOACTIVATE);
    return TRUE;
}

void CRAZPFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || IsIconic())
        return;
    m_bInRecalcLayout = TRUE;
    CView* pView = GetActiveView();
    if (!m_dockManager.IsPrintPreviewValid() && m_pNotifyHook == NULL)
    {
        m_dockManager.AdjustDockingLayout(NULL);
        AdjustClientArea();
    }
    else if (pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)))
    {
        m_dockManager.AdjustDockingLayout(NULL);
        const CRect rect = m_dockManager.GetClientAreaBounds();
        pView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else if (bNotify && m_pNotifyHook != NULL)
    {
        m_pNotifyHook->OnRecalcLayout();
        AdjustClientArea();
    }
    else
    {
        m_bInRecalcLayout = FALSE;
        CFrameWnd::RecalcLayout(bNotify);
        AdjustClientArea();
    }
    m_bInRecalcLayout = FALSE;
}

BOOL CRAZPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
        CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        if (lpRectBorder != NULL)
            *lpRectBorder = m_dockManager.GetClientAreaBounds();
        return TRUE;
    case borderSet:
        return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        return TRUE;
    }
}

BOOL CRAZPFrameWnd::ShowAllControlBars(BOOL bShow)
{
    const BOOL bResult = m_dockManager.HideOrRestoreAllBars(bShow);
    AdjustDockingLayout(NULL);
    return bResult;
}

BOOL CRAZPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_dockManager.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CRAZPFrameWnd::AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail)
{
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPRibbonBar)))
        m_Impl.m_pRibbonBar = (CRAZPRibbonBar*)pBar;
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CRAZPFrameWnd::InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CRAZPFrameWnd::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                     BOOL bAutoHide, CRAZPBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

BOOL CRAZPFrameWnd::DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    return m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

CRAZPBaseControlBar* CRAZPFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                        BOOL bExactBar,
                                                        CRuntimeClass* pRTCBarType) const
{
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, NULL);
}

BOOL CRAZPFrameWnd::HitTestDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)
{
    return m_dockManager.HitTestDockSite(point, dwBarAlignment, bOuterEdge);
}

CRAZPBaseControlBar* CRAZPFrameWnd::GetControlBar(UINT nID)
{
    return m_dockManager.FindBarByID(nID, TRUE);
}

void CRAZPFrameWnd::ShowControlBar(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar != NULL)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}
