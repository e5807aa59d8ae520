// Message handling of the toolkit's SDI frame: creation and destruction,
// size, commands, key routing, print preview, help and the non-client area.
#include "RAZPFrameWnd.h"
#include "RAZPBaseControlBar.h"
#include "RAZPToolBar.h"
#include "RAZPVisualManager.h"
#include "RAZPRibbonBar.h"
#include "RAZPFrameList.h"
#include "RAZPDockingState.h"
#include <afxpriv.h>
#include <afxres.h>
#include <afxole.h>
#include <vector>

BEGIN_MESSAGE_MAP(CRAZPFrameWnd, CFrameWnd)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_CREATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_CREATE, OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_DELETE, OnToolbarDelete)
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_POPUPMENU, OnToolbarContextMenu)
    ON_REGISTERED_MESSAGE(RAZM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(RAZM_POSTSETPREVIEWFRAME, OnChangeVisualManager)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateControlBarMenu)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

UINT RAZM_POSTSETPREVIEWFRAME = ::RegisterWindowMessageA("RAZM_POSTSETPREVIEWFRAME");

// Destroys the windows still parented to pFrame, handles collected first.
void RAZPDestroyFrameChildren(CWnd* pFrame, HWND hwndKeep)
{
    std::vector<HWND> children;
    for (HWND hwnd = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); hwnd != NULL;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        children.push_back(hwnd);
    for (HWND hwnd : children)
    {
        if (hwnd != hwndKeep && ::IsWindow(hwnd) && ::GetParent(hwnd) == pFrame->GetSafeHwnd())
            ::DestroyWindow(hwnd);
    }
}

int CRAZPFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    m_Impl.SetHasBorder((lpcs->style & WS_BORDER) != 0);
    CRAZPFrameImpl::AddFrame(this);
    m_Impl.OnChangeVisualManager();
    return 0;
}

void CRAZPFrameWnd::OnClose()
{
    CFrameWnd* pPreview = GetPrintPreviewFrame();
    if (pPreview != NULL)
    {
        m_hwndPrintPreviewFrame = NULL;
        pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        return;
    }
    m_hwndPrintPreviewFrame = NULL;
    m_Impl.OnCloseFrame();
    CFrameWnd::OnClose();
}

void CRAZPFrameWnd::OnDestroy()
{
    if (m_hAccelTable != NULL)
    {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = NULL;
    }
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    // A frame that dies while its view is previewed leaves no record behind.
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop != NULL && pTop != this && pTop->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        ((CRAZPFrameWnd*)pTop)->ForgetPrintPreviewFrame(this);
    RAZPDestroyFrameChildren(this, NULL);
    CRAZPFrameImpl::RemoveFrame(this);
    CFrameWnd::OnDestroy();
}

CFrameWnd* CRAZPFrameWnd::GetPrintPreviewFrame() const
{
    if (m_hwndPrintPreviewFrame == NULL || !::IsWindow(m_hwndPrintPreviewFrame))
        return NULL;
    return DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hwndPrintPreviewFrame));
}

void CRAZPFrameWnd::ForgetPrintPreviewFrame(CFrameWnd* pFrame)
{
    if (pFrame != NULL && pFrame->GetSafeHwnd() == m_hwndPrintPreviewFrame)
        m_hwndPrintPreviewFrame = NULL;
}

void CRAZPFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_Impl.UpdateCaption();
    m_dockManager.ShowOrHideMiniFrames(!m_bIsMinimized);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        return;
    }
    m_dockManager.m_bSizeFrame = TRUE;
    CFrameWnd::OnSize(nType, cx, cy);
    AdjustDockingLayout(NULL);
    m_dockManager.m_bSizeFrame = FALSE;
}

void CRAZPFrameWnd::OnSizing(UINT, LPRECT)
{
    Default();
    AdjustDockingLayout(NULL);
}

BOOL CRAZPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nFilter = m_Impl.FilterFrameCommand(wParam);
    if (nFilter != -1)
        return nFilter;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CRAZPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    const int nResult = m_Impl.PreTranslateFrameMessage(pMsg, TRUE);
    if (nResult != -1)
        return nResult;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CRAZPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    CFrameWnd* pTop = g_pActiveInPlaceFrame != NULL ? g_pActiveInPlaceFrame : GetTopLevelFrame();
    if (pTop != NULL && pTop->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        ((CRAZPFrameWnd*)pTop)->m_hwndPrintPreviewFrame = bPreview ? GetSafeHwnd() : NULL;

    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    const DWORD dwSavedState = pState != NULL ? pState->dwStates : 0;
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != NULL)
        pState->dwStates = dwSavedState;
    AdjustDockingLayout(NULL);
    RecalcLayout(TRUE);

    CRAZPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    if (pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsReplaceFrameCaption())
        PostMessage(RAZM_POSTSETPREVIEWFRAME, bPreview);
}

void CRAZPFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    CWnd* pMenuBar = (CWnd*)m_Impl.GetMenuBar();
    CRAZPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    const BOOL bMenuBar = pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()) &&
                          (pMenuBar->GetStyle() & WS_VISIBLE) != 0;
    const BOOL bRibbon = pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsWindowVisible();
    if (bMenuBar || bRibbon)
    {
        COleClientItem* pItem = GetActiveInPlaceItem();
        if (pItem != NULL && pItem->GetInPlaceWindow() != NULL)
            ::SetMenu(m_hWnd, hMenuAlt);
        else
            ::SetMenu(m_hWnd, NULL);
    }
}

void CRAZPFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    OnUpdateFrameMenu(hMenuAlt);
    CFrameWnd::DelayUpdateFrameMenu(hMenuAlt);
}

COleClientItem* CRAZPFrameWnd::GetActiveInPlaceItem()
{
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CView* pView = pActiveFrame != NULL ? pActiveFrame->GetActiveView() : NULL;
    if (pView == NULL)
        return NULL;
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, pView->GetDocument());
    return pDoc != NULL ? pDoc->GetInPlaceActiveItem(pView) : NULL;
}

LRESULT CRAZPFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (m_Impl.OnMenuCharMessage(nChar))
        return MAKELPARAM(MNC_EXECUTE, -1);
    return CFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CRAZPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        m_Impl.DeactivateMenu();
    else if (nState == WA_CLICKACTIVE)
        UpdateWindow();
}

void CRAZPFrameWnd::OnActivateApp(BOOL bActive, DWORD)
{
    m_dockManager.ShowOrHideMiniFrames(bActive);
    m_Impl.OnActivateApp(bActive);
}

void CRAZPFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (m_Impl.GetFullScreenImpl().IsFullScreen())
    {
        m_Impl.GetFullScreenImpl().OnGetMinMaxInfo(lpMMI);
        return;
    }
    m_Impl.OnGetMinMaxInfo(lpMMI);
    Default();
}

void CRAZPFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    Default();
    m_Impl.OnWindowPosChanging(lpwndpos);
}

void CRAZPFrameWnd::OnNcPaint()
{
    if (!m_Impl.OnNcPaint())
        Default();
}

BOOL CRAZPFrameWnd::OnNcActivate(BOOL bActive)
{
    if (m_Impl.OnNcActivate(bActive))
        return TRUE;
    return (BOOL)Default();
}

LRESULT CRAZPFrameWnd::OnNcHitTest(CPoint point)
{
    const UINT nHit = m_Impl.OnNcHitTest(point);
    if (nHit != 0)
        return nHit;
    return Default();
}

void CRAZPFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp))
        Default();
}

void CRAZPFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_Impl.OnNcMouseMove(nHitTest, point);
    if (nHitTest == HTCAPTION && IsZoomed() && m_Impl.IsOwnerDrawCaption())
    {
        CRAZPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
        const BOOL bRibbonCaption = pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) &&
                                    pRibbon->IsWindowVisible() && pRibbon->IsReplaceFrameCaption();
        if (!bRibbonCaption)
            return;
    }
    Default();
}

void CRAZPFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    m_Impl.OnLButtonUp(point);
    Default();
}

void CRAZPFrameWnd::OnMouseMove(UINT, CPoint point)
{
    m_Impl.OnMouseMove(point);
    Default();
}

void CRAZPFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    m_Impl.OnLButtonDown(point);
    Default();
}

LRESULT CRAZPFrameWnd::OnSetText(WPARAM, LPARAM lParam)
{
    const LRESULT lResult = Default();
    m_Impl.OnSetText((LPCTSTR)lParam);
    return lResult;
}

LRESULT CRAZPFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    return (LRESULT)m_Impl.CreateUserToolbar((LPCTSTR)lParam);
}

LRESULT CRAZPFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_Impl.DeleteUserToolbar((CRAZPToolBar*)lParam);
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

LRESULT CRAZPFrameWnd::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_Impl.OnChangeVisualManager();
    return 0;
}

BOOL CRAZPFrameWnd::OnBarCheck(UINT nID)
{
    CRAZPBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

void CRAZPFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CRAZPBaseControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL)
    {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

void CRAZPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (dwData == 0 && m_bContextHelp)
    {
        OnContextHelp();
        return;
    }
    CFrameWnd::WinHelp(dwData, nCmd);
}

void CRAZPFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (dwData == 0 && m_bContextHelp)
    {
        OnContextHelp();
        return;
    }
    CFrameWnd::HtmlHelp(dwData, nCmd);
}

void CRAZPFrameWnd::OnContextHelp()
{
    m_bContextHelp = TRUE;
    if (!m_bHelpMode && CanEnterHelpMode())
        CRAZPToolBar::SetHotTrackingHook(TRUE);
    CFrameWnd::OnContextHelp();
    if (!m_bHelpMode)
        CRAZPToolBar::SetHotTrackingHook(FALSE);
    m_bContextHelp = FALSE;
}
