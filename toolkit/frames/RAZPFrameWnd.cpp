// Docking part of the toolkit's SDI frame (see RAZPFrameWnd.h).
#include "RAZPFrameWnd.h"
#include "RAZPBaseControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPMiniFrameWnd.h"
#include <afxpriv.h>
#include <afxres.h>

IMPLEMENT_DYNCREATE(CRAZPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CRAZPFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_POPUPMENU, OnToolbarContextMenu)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CRAZPFrameWnd::CRAZPFrameWnd()
{
}

CRAZPFrameWnd::~CRAZPFrameWnd()
{
}

BOOL CRAZPFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.Create(this);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CRAZPFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    return m_dockManager.EnableDocking(dwDockStyle);
}

BOOL CRAZPFrameWnd::EnableAutoHideBars(DWORD dwDockStyle)
{
    return m_dockManager.EnableAutoHideBars(dwDockStyle);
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
    m_dockManager.AdjustDockingLayout(NULL);
    AdjustClientArea();
    m_bInRecalcLayout = FALSE;
    (void)bNotify;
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

void CRAZPFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    m_dockManager.ShowOrHideMiniFrames(nType != SIZE_MINIMIZED);
    if (nType == SIZE_MINIMIZED)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        return;
    }
    m_dockManager.m_bSizeFrame = TRUE;
    CFrameWnd::OnSize(nType, cx, cy);
    m_dockManager.m_bSizeFrame = FALSE;
    AdjustDockingLayout(NULL);
}

void CRAZPFrameWnd::OnDestroy()
{
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    CFrameWnd::OnDestroy();
}

LRESULT CRAZPFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CRAZPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    CFrameWnd::OnIdleUpdateCmdUI();
    return 0;
}
