// The OLE in-place frames (one body on two MFC bases) and the container
// frame they wrap around the container's main window.
#include "RAZPOleFrames.h"
#include "RAZPBaseControlBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPAllToolbars.h"
#include "RAZPDockingState.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPPrintPreviewView.h"
#include <afxpriv.h>
#include <afxres.h>
#include <vector>

// ---------------------------------------------------------------------------
// Container frame
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRAZPOleCntrFrameWnd, COleCntrFrameWnd)

BEGIN_MESSAGE_MAP(CRAZPOleCntrFrameWnd, COleCntrFrameWnd)
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CRAZPOleCntrFrameWnd::CRAZPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame)
{
}

CRAZPOleCntrFrameWnd::~CRAZPOleCntrFrameWnd()
{
}

BOOL CRAZPOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.Create(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

void CRAZPOleCntrFrameWnd::RepositionInPlaceFrame()
{
    if (m_pInPlaceFrame == NULL || m_pInPlaceFrame->GetSafeHwnd() == NULL)
        return;
    CDocument* pDoc = m_pInPlaceFrame->GetActiveDocument();
    COleServerDoc* pServerDoc = DYNAMIC_DOWNCAST(COleServerDoc, pDoc);
    if (pServerDoc != NULL)
        pServerDoc->OnResizeBorder(NULL, m_pInPlaceFrame->m_lpFrame, TRUE);
}

void CRAZPOleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    RepositionInPlaceFrame();
    m_dockManager.LayoutBars(NULL);
    m_dockManager.AdjustDockingLayout(NULL);
    CView* pView = GetActiveView();
    if (m_dockManager.IsPrintPreviewValid() && pView != NULL &&
        pView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)))
    {
        const CRect rect = m_dockManager.GetClientAreaBounds();
        pView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_pInPlaceFrame != NULL && m_pInPlaceFrame->GetSafeHwnd() != NULL)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}

BOOL CRAZPOleCntrFrameWnd::ShowAllControlBars(BOOL bShow)
{
    const BOOL bResult = m_dockManager.HideOrRestoreAllBars(bShow);
    AdjustDockingLayout(NULL);
    return bResult;
}

void CRAZPOleCntrFrameWnd::AdjustDockingLayout(HDWP)
{
    RepositionInPlaceFrame();
}

BOOL CRAZPOleCntrFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

BOOL CRAZPOleCntrFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    return m_dockManager.EnableDocking(dwDockStyle);
}

BOOL CRAZPOleCntrFrameWnd::AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail)
{
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CRAZPOleCntrFrameWnd::InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CRAZPOleCntrFrameWnd::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                            BOOL bAutoHide, CRAZPBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
    AdjustDockingLayout(NULL);
}

BOOL CRAZPOleCntrFrameWnd::DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    const BOOL bResult = m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    AdjustDockingLayout(NULL);
    return bResult;
}

CRAZPBaseControlBar* CRAZPOleCntrFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                               CRuntimeClass* pRTCBarType) const
{
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, NULL);
}

BOOL CRAZPOleCntrFrameWnd::HitTestDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)
{
    return m_dockManager.HitTestDockSite(point, dwBarAlignment, bOuterEdge);
}

void CRAZPOleCntrFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    COleCntrFrameWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        AdjustDockingLayout(NULL);
}

void CRAZPOleCntrFrameWnd::OnSizing(UINT, LPRECT pRect)
{
    Default();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (pRect != NULL && CRect(pRect).Size() != rectWindow.Size())
        AdjustDockingLayout(NULL);
}

LRESULT CRAZPOleCntrFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    COleCntrFrameWnd::OnIdleUpdateCmdUI();
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    const CObList& lstBars = m_dockManager.GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pBar = (CWnd*)lstBars.GetNext(pos);
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            pBar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return 0;
}

void CRAZPOleCntrFrameWnd::OnDestroy()
{
    const CObList& lstMiniFrames = m_dockManager.GetMiniFrames();
    std::vector<HWND> miniFrames;
    for (POSITION pos = lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pMiniFrame = (CWnd*)lstMiniFrames.GetNext(pos);
        if (pMiniFrame != NULL)
            miniFrames.push_back(pMiniFrame->GetSafeHwnd());
    }
    for (HWND hwnd : miniFrames)
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    RAZPDestroyFrameChildren(this, NULL);
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        CWnd* pBar = (CWnd*)g_allToolbars.GetNext(pos);
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar)
            g_allToolbars.RemoveAt(posCur);
    }
    COleCntrFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// In-place frames
// ---------------------------------------------------------------------------

namespace {

// g_pActiveInPlaceFrame restored from the handle remembered on activation.
CFrameWnd* FrameOfHandle(HWND hwnd)
{
    if (hwnd == NULL || !::IsWindow(hwnd))
        return NULL;
    return DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hwnd));
}

}  // namespace

#define RAZP_IMPLEMENT_OLE_IP_FRAME(class_name, base_class, bind_dock_manager)                            \
    IMPLEMENT_DYNCREATE(class_name, base_class)                                                           \
                                                                                                          \
    BEGIN_MESSAGE_MAP(class_name, base_class)                                                             \
        ON_WM_MENUCHAR()                                                                                  \
        ON_WM_ACTIVATE()                                                                                  \
        ON_WM_CLOSE()                                                                                     \
        ON_WM_DESTROY()                                                                                   \
        ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)                                                 \
        ON_REGISTERED_MESSAGE(RAZTOOLBAR_CREATE, OnToolbarCreateNew)                                      \
        ON_REGISTERED_MESSAGE(RAZTOOLBAR_DELETE, OnToolbarDelete)                                         \
        ON_REGISTERED_MESSAGE(RAZTOOLBAR_POPUPMENU, OnToolbarContextMenu)                                 \
        ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)                                                        \
        ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)                                                     \
        ON_COMMAND_EX(ID_VIEW_REBAR, OnBarCheck)                                                          \
        ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)                                     \
        ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)                                  \
        ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateControlBarMenu)                                       \
    END_MESSAGE_MAP()                                                                                     \
                                                                                                          \
    class_name::class_name() : m_Impl(this), m_bContextHelp(FALSE), m_hwndLastTopLevelFrame(NULL)         \
    {                                                                                                     \
        if (bind_dock_manager)                                                                            \
            m_dockManager.Create(this);                                                                   \
    }                                                                                                     \
                                                                                                          \
    class_name::~class_name() {}                                                                          \
                                                                                                          \
    BOOL class_name::PreCreateWindow(CREATESTRUCT& cs)                                                    \
    {                                                                                                     \
        m_dockManager.Create(this);                                                                       \
        m_Impl.m_pDockManager = &m_dockManager;                                                           \
        return base_class::PreCreateWindow(cs);                                                           \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,                  \
                               CCreateContext* pContext)                                                  \
    {                                                                                                     \
        m_Impl.m_nIDDefaultResource = nIDResource;                                                        \
        m_Impl.LoadLargeIconsState();                                                                     \
        return base_class::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);                  \
    }                                                                                                     \
                                                                                                          \
    void class_name::RecalcLayout(BOOL bNotify)                                                           \
    {                                                                                                     \
        base_class::RecalcLayout(bNotify);                                                                \
        if (m_bInRecalcLayout)                                                                            \
            return;                                                                                       \
        if (bind_dock_manager)                                                                            \
            m_dockManager.LayoutBars(NULL);                                                               \
        m_dockManager.AdjustDockingLayout(NULL);                                                          \
        CView* pView = GetActiveView();                                                                   \
        if (m_dockManager.IsPrintPreviewValid() && pView != NULL &&                                       \
            pView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)))                                        \
        {                                                                                                 \
            const CRect rect = m_dockManager.GetClientAreaBounds();                                       \
            pView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),                   \
                                SWP_NOZORDER | SWP_NOACTIVATE);                                           \
        }                                                                                                 \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::OnCommand(WPARAM wParam, LPARAM lParam)                                              \
    {                                                                                                     \
        const int nFilter = m_Impl.FilterFrameCommand(wParam);                                            \
        if (nFilter != -1)                                                                                \
            return nFilter;                                                                               \
        return base_class::OnCommand(wParam, lParam);                                                    \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)       \
    {                                                                                                     \
        if (base_class::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))                                       \
            return TRUE;                                                                                  \
        return m_dockManager.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);                                  \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::PreTranslateMessage(MSG* pMsg)                                                       \
    {                                                                                                     \
        const UINT uiMsg = pMsg->message;                                                                 \
        if (uiMsg >= WM_NCLBUTTONDOWN && uiMsg <= WM_NCMBUTTONDBLCLK && uiMsg != WM_NCLBUTTONDBLCLK &&    \
            uiMsg != WM_NCRBUTTONDBLCLK && uiMsg != WM_NCMBUTTONDBLCLK)                                   \
        {                                                                                                 \
            CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));                          \
            if (m_Impl.ProcessMouseClick(uiMsg, pt, pMsg->hwnd))                                          \
                return TRUE;                                                                              \
        }                                                                                                 \
        else if (uiMsg == WM_KEYDOWN)                                                                     \
        {                                                                                                 \
            if (!CRAZPFrameImpl::IsHelpKey(pMsg) && m_Impl.ProcessKeyboard((int)pMsg->wParam))            \
                return TRUE;                                                                              \
        }                                                                                                 \
        else if (uiMsg == WM_LBUTTONDOWN || (uiMsg >= 0x203 && uiMsg <= 0x209))                           \
        {                                                                                                 \
            CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));                          \
            HWND hwnd = pMsg->hwnd;                                                                       \
            if (::IsWindow(hwnd))                                                                         \
                ::ClientToScreen(hwnd, &pt);                                                              \
            if (m_Impl.ProcessMouseClick(uiMsg, pt, hwnd) || !::IsWindow(hwnd))                           \
                return TRUE;                                                                              \
        }                                                                                                 \
        return base_class::PreTranslateMessage(pMsg);                                                     \
    }                                                                                                     \
                                                                                                          \
    void class_name::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)                          \
    {                                                                                                     \
        m_dockManager.SetPrintPreviewMode(bPreview, pState);                                              \
        const DWORD dwSavedState = pState != NULL ? pState->dwStates : 0;                                 \
        base_class::OnSetPreviewMode(bPreview, pState);                                                   \
        if (pState != NULL)                                                                               \
            pState->dwStates = dwSavedState;                                                              \
        RecalcLayout(TRUE);                                                                               \
    }                                                                                                     \
                                                                                                          \
    void class_name::WinHelp(DWORD_PTR dwData, UINT nCmd)                                                 \
    {                                                                                                     \
        if (dwData == 0 && m_bContextHelp)                                                                \
            return;                                                                                       \
        base_class::WinHelp(dwData, nCmd);                                                                \
    }                                                                                                     \
                                                                                                          \
    void class_name::HtmlHelp(DWORD_PTR dwData, UINT nCmd)                                                \
    {                                                                                                     \
        if (dwData == 0 && m_bContextHelp)                                                                \
            return;                                                                                       \
        base_class::HtmlHelp(dwData, nCmd);                                                               \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)                        \
    {                                                                                                     \
        return RAZPWrapContainerFrame(this, pWndFrame, pWndDoc);                                          \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::ShowAllControlBars(BOOL bShow)                                                       \
    {                                                                                                     \
        const BOOL bResult = m_dockManager.HideOrRestoreAllBars(bShow);                                   \
        AdjustDockingLayout(NULL);                                                                        \
        return bResult;                                                                                   \
    }                                                                                                     \
                                                                                                          \
    void class_name::AdjustDockingLayout(HDWP hdwp) { m_dockManager.LayoutBars(hdwp); }                  \
                                                                                                          \
    BOOL class_name::OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }     \
                                                                                                          \
    BOOL class_name::AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup, UINT)                            \
    {                                                                                                     \
        m_Impl.AddCustomizeMenuButtons(pMenuPopup);                                                       \
        return TRUE;                                                                                      \
    }                                                                                                     \
                                                                                                          \
    void class_name::OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup)                                        \
    {                                                                                                     \
        if (pMenuPopup != NULL && g_pActivePopupMenu == pMenuPopup)                                       \
            g_pActivePopupMenu = NULL;                                                                    \
        m_dockManager.OnClosePopupMenu();                                                                 \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup)                                   \
    {                                                                                                     \
        if (!m_Impl.PreparePopupMenu(pMenuPopup))                                                         \
            return FALSE;                                                                                 \
        if (pMenuPopup != NULL && pMenuPopup->m_bShown)                                                   \
            return TRUE;                                                                                  \
        return m_Impl.ConfirmPopupMenu(pMenuPopup, OnPopupMenuShowing(pMenuPopup));                       \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::EnableDocking(DWORD dwDockStyle) { return m_dockManager.EnableDocking(dwDockStyle); } \
                                                                                                          \
    BOOL class_name::AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail)                                 \
    {                                                                                                     \
        return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);                                    \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget, BOOL bAfter) \
    {                                                                                                     \
        return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);                                     \
    }                                                                                                     \
                                                                                                          \
    void class_name::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,       \
                                      BOOL bAutoHide, CRAZPBaseControlBar* pBarReplacement)               \
    {                                                                                                     \
        m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);        \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)           \
    {                                                                                                     \
        return m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);                                    \
    }                                                                                                     \
                                                                                                          \
    CRAZPBaseControlBar* class_name::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,  \
                                                         CRuntimeClass* pRTCBarType) const                \
    {                                                                                                     \
        return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, NULL); \
    }                                                                                                     \
                                                                                                          \
    BOOL class_name::HitTestDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)               \
    {                                                                                                     \
        return m_dockManager.HitTestDockSite(point, dwBarAlignment, bOuterEdge);                          \
    }                                                                                                     \
                                                                                                          \
    CRAZPBaseControlBar* class_name::GetControlBar(UINT nID) { return m_dockManager.FindBarByID(nID, TRUE); } \
                                                                                                          \
    void class_name::ShowControlBar(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)   \
    {                                                                                                     \
        if (pBar != NULL)                                                                                 \
            pBar->ShowControlBar(bShow, bDelay, bActivate);                                               \
    }                                                                                                     \
                                                                                                          \
    LRESULT class_name::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)                                 \
    {                                                                                                     \
        if (m_Impl.OnMenuCharMessage(nChar))                                                                     \
            return MAKELPARAM(MNC_EXECUTE, -1);                                                           \
        return base_class::OnMenuChar(nChar, nFlags, pMenu);                                              \
    }                                                                                                     \
                                                                                                          \
    void class_name::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)                            \
    {                                                                                                     \
        base_class::OnActivate(nState, pWndOther, bMinimized);                                            \
        if (nState == WA_INACTIVE)                                                                        \
        {                                                                                                 \
            m_Impl.DeactivateMenu();                                                                      \
            if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))              \
                g_pActivePopupMenu->SendMessage(WM_CLOSE);                                                \
            if (g_pActiveInPlaceFrame == this)                                                            \
                g_pActiveInPlaceFrame = FrameOfHandle(m_hwndLastTopLevelFrame);                           \
            return;                                                                                       \
        }                                                                                                 \
        if (nState == WA_CLICKACTIVE)                                                                     \
            UpdateWindow();                                                                               \
        if (g_pActiveInPlaceFrame != this)                                                                \
            m_hwndLastTopLevelFrame = g_pActiveInPlaceFrame != NULL ? g_pActiveInPlaceFrame->GetSafeHwnd() : NULL; \
        g_pActiveInPlaceFrame = this;                                                                     \
    }                                                                                                     \
                                                                                                          \
    void class_name::OnClose()                                                                            \
    {                                                                                                     \
        m_Impl.OnCloseFrame();                                                                            \
        base_class::OnClose();                                                                            \
    }                                                                                                     \
                                                                                                          \
    void class_name::OnDestroy()                                                                          \
    {                                                                                                     \
        if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))                  \
            g_pActivePopupMenu->SendMessage(WM_CLOSE);                                                    \
        if (g_pActiveInPlaceFrame == this)                                                                \
            g_pActiveInPlaceFrame = FrameOfHandle(m_hwndLastTopLevelFrame);                               \
        m_Impl.DeactivateMenu();                                                                          \
        if (m_hAccelTable != NULL)                                                                        \
        {                                                                                                 \
            ::DestroyAcceleratorTable(m_hAccelTable);                                                     \
            m_hAccelTable = NULL;                                                                         \
        }                                                                                                 \
        m_dockManager.m_bEnableAdjustLayout = FALSE;                                                      \
        RAZPDestroyFrameChildren(this, NULL);                                                             \
        base_class::OnDestroy();                                                                          \
    }                                                                                                     \
                                                                                                          \
    LRESULT class_name::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)                                   \
    {                                                                                                     \
        base_class::OnIdleUpdateCmdUI();                                                                  \
        m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);                        \
        CRAZPOleCntrFrameWnd* pCntr = DYNAMIC_DOWNCAST(CRAZPOleCntrFrameWnd, m_pMainFrame);              \
        if (pCntr != NULL && ::IsWindow(pCntr->GetSafeHwnd()))                                            \
            pCntr->OnIdleUpdateCmdUI(wParam, lParam);                                                     \
        return 0;                                                                                         \
    }                                                                                                     \
                                                                                                          \
    LRESULT class_name::OnToolbarCreateNew(WPARAM, LPARAM lParam)                                         \
    {                                                                                                     \
        return (LRESULT)m_Impl.CreateUserToolbar((LPCTSTR)lParam);                                        \
    }                                                                                                     \
                                                                                                          \
    LRESULT class_name::OnToolbarDelete(WPARAM, LPARAM lParam)                                            \
    {                                                                                                     \
        return m_Impl.DeleteUserToolbar((CRAZPToolBar*)lParam);                                           \
    }                                                                                                     \
                                                                                                          \
    LRESULT class_name::OnToolbarContextMenu(WPARAM, LPARAM) { return TRUE; }                            \
                                                                                                          \
    BOOL class_name::OnBarCheck(UINT nID)                                                                 \
    {                                                                                                     \
        CRAZPBaseControlBar* pBar = GetControlBar(nID);                                                   \
        if (pBar == NULL)                                                                                 \
            return FALSE;                                                                                 \
        ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);                         \
        return TRUE;                                                                                      \
    }                                                                                                     \
                                                                                                          \
    void class_name::OnUpdateControlBarMenu(CCmdUI* pCmdUI)                                               \
    {                                                                                                     \
        CRAZPBaseControlBar* pBar = GetControlBar(pCmdUI->m_nID);                                         \
        if (pBar == NULL)                                                                                 \
        {                                                                                                 \
            pCmdUI->ContinueRouting();                                                                    \
            return;                                                                                       \
        }                                                                                                 \
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);                                           \
    }

// Replaces a plain container frame object by a toolkit container frame on
// the same window; no pointer to the old object survives.
BOOL RAZPWrapContainerFrame(COleIPFrameWnd* pInPlaceFrame, CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    (void)pWndDoc;
    if (pWndFrame == NULL || pWndFrame->IsKindOf(RUNTIME_CLASS(CRAZPOleCntrFrameWnd)))
        return TRUE;
    CRAZPOleCntrFrameWnd* pNew = new CRAZPOleCntrFrameWnd(pInPlaceFrame);
    HWND hwnd = pWndFrame->Detach();
    const BOOL bMainWasOld = (CFrameWnd*)pInPlaceFrame->m_pMainFrame == pWndFrame;
    const BOOL bDocWasOld = (CFrameWnd*)pInPlaceFrame->m_pDocFrame == pWndFrame ||
                            (pInPlaceFrame->m_pDocFrame != NULL && pInPlaceFrame->m_pDocFrame->GetSafeHwnd() == hwnd);
    delete pWndFrame;
    pNew->Attach(hwnd);
    pNew->GetDockManager()->Create(pNew);
    if (bMainWasOld || pInPlaceFrame->m_pMainFrame == NULL)
        pInPlaceFrame->m_pMainFrame = pNew;
    if (bDocWasOld)
        pInPlaceFrame->m_pDocFrame = pNew;
    return TRUE;
}

RAZP_IMPLEMENT_OLE_IP_FRAME(CRAZPOleIPFrameWnd, COleIPFrameWnd, TRUE)
// The document flavour binds its dock manager too: its bars need a manager
// that knows their frame.
RAZP_IMPLEMENT_OLE_IP_FRAME(CRAZPOleDocIPFrameWnd, COleDocIPFrameWnd, TRUE)
