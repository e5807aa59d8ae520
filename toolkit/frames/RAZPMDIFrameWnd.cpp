// The toolkit's MDI frame (see RAZPMDIFrameWnd.h): layout, docking
// forwarders, window list in popup menus, menus of the children, docking
// panes as documents, print preview and close.
#include "RAZPMDIFrameWnd.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPBaseControlBar.h"
#include "RAZPDockingControlBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPRibbonBar.h"
#include "RAZPVisualManager.h"
#include "RAZPDockingState.h"
#include "RAZPMenuBarLink.h"
#include "RAZPPrintPreviewView.h"
#include "RAZPLocalResource.h"
#include "RAZPDockingRes.h"
#include <afxpriv.h>
#include <afxres.h>
#include <afxole.h>

IMPLEMENT_DYNCREATE(CRAZPMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CRAZPMDIFrameWnd, CMDIFrameWnd)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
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
    ON_WM_CONTEXTMENU()
    ON_WM_EXITSIZEMOVE()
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
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

CRAZPMDIFrameWnd::CRAZPMDIFrameWnd()
    : m_uiWindowsDlgMenuId(0), m_bShowWindowsDlgAlways(FALSE), m_bDockingPanesAsDocuments(FALSE),
      m_bCanConvertControlBarToMDIChild(FALSE), m_nMDIStateID(0), m_hmenuWindow(NULL), m_Impl(this),
      m_bContextHelp(FALSE), m_bDoSubclass(TRUE), m_bWasMaximized(FALSE), m_bIsMinimized(FALSE),
      m_bClosing(FALSE), m_hwndPrintPreviewFrame(NULL)
{
}

CRAZPMDIFrameWnd::~CRAZPMDIFrameWnd()
{
}

BOOL CRAZPMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.Create(this);
    m_Impl.m_pDockManager = &m_dockManager;
    m_Impl.RestorePosition(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CRAZPMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                 CCreateContext* pContext)
{
    m_Impl.m_nIDDefaultResource = nIDResource;
    m_Impl.LoadLargeIconsState();
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_Impl.OnLoadFrame();
    return TRUE;
}

BOOL CRAZPMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    if (m_bDoSubclass && m_hWndMDIClient != NULL)
        m_wndClientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

HMENU CRAZPMDIFrameWnd::GetMenuBarWindowMenu()
{
    CRAZPMenuBar* pMenuBar = m_Impl.GetMenuBar();
    return pMenuBar != NULL ? RAZPMenuBarGetMenu(pMenuBar) : NULL;
}

void CRAZPMDIFrameWnd::SetMDIWindowMenu(HMENU hMenu)
{
    if (hMenu != NULL)
        GetWindowMenuPopup(hMenu);
}

CWnd* CRAZPMDIFrameWnd::DockBarAsMDIChildByID(int nBarID)
{
    CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, GetControlBar((UINT)nBarID));
    return pBar != NULL ? DockBarAsMDIChild(pBar) : NULL;
}

HMENU CRAZPMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hmenuWindow;
}

int CRAZPMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    m_dockManager.Create(this);
    m_Impl.SetHasBorder((lpcs->style & WS_BORDER) != 0);
    CRAZPFrameImpl::AddFrame(this);
    m_Impl.OnChangeVisualManager();
    return 0;
}

BOOL CRAZPMDIFrameWnd::AreMDITabs() const
{
    return m_wndClientArea.AreMDITabsOn();
}

BOOL CRAZPMDIFrameWnd::IsMDITabbedGroup() const
{
    return m_wndClientArea.AreTabGroupsOn();
}

BOOL CRAZPMDIFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    return m_dockManager.EnableDocking(dwDockStyle);
}

void CRAZPMDIFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    if (CRAZPDockManager::s_bLayoutDisabled)
        return;
    m_dockManager.LayoutBars(hdwp);
    AdjustClientArea();
    if (m_dockManager.IsOleInPlaceActive())
        RecalcLayout(TRUE);
}

BOOL CRAZPMDIFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

BOOL CRAZPMDIFrameWnd::AdjustClientArea()
{
    if (m_hWndMDIClient == NULL || !::IsWindow(m_hWndMDIClient))
        return FALSE;
    CRect rect = m_dockManager.GetClientAreaBounds();
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    if (m_wndClientArea.GetSafeHwnd() != NULL)
    {
        // The client area places its tabs and itself in the rectangle.
        m_wndClientArea.CalcWindowRect(rect, 0);
        return TRUE;
    }
    CWnd* pClient = CWnd::FromHandle(m_hWndMDIClient);
    pClient->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOACTIVATE);
    return TRUE;
}

void CRAZPMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || IsIconic())
        return;
    m_bInRecalcLayout = TRUE;
    if (!m_dockManager.IsPrintPreviewValid() && m_pNotifyHook == NULL)
    {
        m_dockManager.AdjustDockingLayout(NULL);
        AdjustClientArea();
    }
    else
    {
        CMDIChildWnd* pActiveChild = MDIGetActive();
        CView* pView = pActiveChild != NULL ? pActiveChild->GetActiveView() : GetActiveView();
        if (pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)) &&
            pView->GetParentFrame() == this)
        {
            m_dockManager.AdjustDockingLayout(NULL);
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else if (bNotify && m_dockManager.IsOleInPlaceActive() && m_pNotifyHook != NULL)
        {
            m_pNotifyHook->OnRecalcLayout();
            AdjustClientArea();
        }
        else
        {
            m_bInRecalcLayout = FALSE;
            CMDIFrameWnd::RecalcLayout(bNotify);
            AdjustClientArea();
        }
    }
    m_bInRecalcLayout = FALSE;
}

BOOL CRAZPMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
        CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        m_dockManager.LayoutBars(NULL);
        if (lpRectBorder != NULL)
            *lpRectBorder = m_dockManager.GetClientAreaBounds();
        return TRUE;
    case borderSet:
        return CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        return TRUE;
    }
}

BOOL CRAZPMDIFrameWnd::ShowAllControlBars(BOOL bShow)
{
    const BOOL bResult = m_dockManager.HideOrRestoreAllBars(bShow);
    AdjustDockingLayout(NULL);
    return bResult;
}

BOOL CRAZPMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_dockManager.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CRAZPMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nFilter = m_Impl.FilterFrameCommand(wParam);
    if (nFilter != -1)
        return nFilter;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CRAZPMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    const int nResult = m_Impl.PreTranslateFrameMessage(pMsg, FALSE);
    if (nResult != -1)
        return nResult;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CRAZPMDIFrameWnd::AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail)
{
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPRibbonBar)))
        m_Impl.m_pRibbonBar = (CRAZPRibbonBar*)pBar;
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CRAZPMDIFrameWnd::InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CRAZPMDIFrameWnd::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                        BOOL bAutoHide, CRAZPBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

BOOL CRAZPMDIFrameWnd::DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    return m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

CRAZPBaseControlBar* CRAZPMDIFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                           CRuntimeClass* pRTCBarType) const
{
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, NULL);
}

BOOL CRAZPMDIFrameWnd::HitTestDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)
{
    return m_dockManager.HitTestDockSite(point, dwBarAlignment, bOuterEdge);
}

CRAZPBaseControlBar* CRAZPMDIFrameWnd::GetControlBar(UINT nID)
{
    return m_dockManager.FindBarByID(nID, TRUE);
}

void CRAZPMDIFrameWnd::ShowControlBar(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar != NULL)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CRAZPMDIFrameWnd::NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup)
{
    if (!m_Impl.PreparePopupMenu(pMenuPopup))
        return FALSE;

    if (!CRAZPToolBar::IsCustomizeMode() && m_hmenuWindow != NULL && ::IsMenu(m_hmenuWindow) &&
        pMenuPopup != NULL && !pMenuPopup->m_bShown)
    {
        HMENU hPopup = pMenuPopup->GetHMenu();
        BOOL bHasWindowCommand = FALSE;
        const int nPopupItems = hPopup != NULL ? ::GetMenuItemCount(hPopup) : 0;
        for (int i = 0; i < nPopupItems && !bHasWindowCommand; i++)
        {
            const UINT uiID = ::GetMenuItemID(hPopup, i);
            bHasWindowCommand = uiID >= 0xE130 && uiID <= 0xE13F;
        }
        if (bHasWindowCommand)
        {
            BOOL bFirst = TRUE;
            BOOL bMoreWindows = FALSE;
            const int nCount = ::GetMenuItemCount(m_hmenuWindow);
            for (int i = 0; i < nCount; i++)
            {
                const UINT uiID = ::GetMenuItemID(m_hmenuWindow, i);
                if (uiID <= 0xFEFF || uiID == (UINT)-1)
                    continue;
                if (m_uiWindowsDlgMenuId != 0 && uiID == 0xFF09)
                {
                    bMoreWindows = TRUE;
                    continue;
                }
                if (bFirst)
                {
                    pMenuPopup->InsertSeparator();
                    SendMessage(WM_MDIREFRESHMENU);
                    bFirst = FALSE;
                }
                TCHAR szText[256];
                szText[0] = 0;
                ::GetMenuString(m_hmenuWindow, i, szText, 255, MF_BYPOSITION);
                CRAZPToolbarMenuButton* pItem = new CRAZPToolbarMenuButton(uiID, NULL, -1, szText);
                if ((::GetMenuState(m_hmenuWindow, i, MF_BYPOSITION) & MF_CHECKED) != 0)
                    pItem->m_nStyle |= 0x10000;
                RAZPInsertPopupItem(pMenuPopup, pItem);
            }
            if (m_uiWindowsDlgMenuId != 0 && (bMoreWindows || m_bShowWindowsDlgAlways))
            {
                RAZPInsertPopupItem(pMenuPopup, new CRAZPToolbarMenuButton(m_uiWindowsDlgMenuId, NULL, -1,
                                                                           m_strWindowsDlgMenuText));
            }
        }
    }

    if (pMenuPopup != NULL && pMenuPopup->m_bShown)
        return TRUE;
    return m_Impl.ConfirmPopupMenu(pMenuPopup, OnPopupMenuShowing(pMenuPopup));
}

BOOL CRAZPMDIFrameWnd::OnPopupMenuShowing(CRAZPPopupMenu*)
{
    return TRUE;
}

BOOL CRAZPMDIFrameWnd::AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup, UINT)
{
    m_Impl.AddCustomizeMenuButtons(pMenuPopup);
    return TRUE;
}

void CRAZPMDIFrameWnd::OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup)
{
    if (pMenuPopup != NULL && g_pActivePopupMenu == pMenuPopup)
        g_pActivePopupMenu = NULL;
    m_dockManager.OnClosePopupMenu();
}

BOOL CRAZPMDIFrameWnd::DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuButton, const CRect& rectImage)
{
    if (m_Impl.m_pRibbonBar != NULL)
        return m_Impl.m_pRibbonBar->DrawMenuImage(pDC, pMenuButton, rectImage);
    return FALSE;
}

BOOL CRAZPMDIFrameWnd::OnSetMenu(HMENU hMenu)
{
    COleClientItem* pItem = GetActiveInPlaceItem();
    if (pItem != NULL && pItem->GetInPlaceWindow() != NULL)
        return FALSE;
    CRAZPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    if (pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsWindowVisible())
    {
        ::SetMenu(m_hWnd, NULL);
        pRibbon->SetCaptionButtonsWnd(MDIGetActive());
        return TRUE;
    }
    if (m_Impl.GetMenuBar() == NULL)
        return FALSE;
    ::SetMenu(m_hWnd, NULL);
    RAZPMenuBarCreateFromMenu(m_Impl.GetMenuBar(), hMenu != NULL ? hMenu : m_Impl.GetDefaultMenu(), FALSE,
                              FALSE);
    return TRUE;
}

void CRAZPMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    // The default menu lives in the menu bar: without an active child the
    // bar shows it again.
    if (hMenuAlt == NULL && m_hWndMDIClient != NULL && MDIGetActive() == NULL && m_Impl.GetMenuBar() != NULL)
        OnSetMenu(NULL);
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

COleClientItem* CRAZPMDIFrameWnd::GetActiveInPlaceItem()
{
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CView* pView = pActiveFrame != NULL ? pActiveFrame->GetActiveView() : NULL;
    if (pView == NULL)
        return NULL;
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, pView->GetDocument());
    return pDoc != NULL ? pDoc->GetInPlaceActiveItem(pView) : NULL;
}

void CRAZPMDIFrameWnd::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = m_hWndMDIClient != NULL ? MDIGetActive(&bMaximized) : NULL;
    if (m_Impl.GetMenuBar() != NULL)
        RAZPMenuBarSetMaximizeMode(m_Impl.GetMenuBar(), bMaximized, pChild, TRUE);
    if (m_Impl.m_pRibbonBar != NULL && ::IsWindow(m_Impl.m_pRibbonBar->GetSafeHwnd()))
        m_Impl.m_pRibbonBar->SetMaximizeMode(bMaximized, pChild);
}

void CRAZPMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    if (m_bClosing)
    {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        return;
    }
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_dockManager.ShowOrHideMiniFrames(!m_bIsMinimized);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    else
    {
        if (m_dockManager.m_bSizeFrame)
            AdjustDockingLayout(NULL);
        else
        {
            m_dockManager.m_bSizeFrame = TRUE;
            AdjustDockingLayout(NULL);
        }
        CMDIFrameWnd::OnSize(nType, cx, cy);
        m_dockManager.m_bSizeFrame = FALSE;
        BOOL bDragFull = TRUE;
        ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bDragFull, 0);
        if (!bDragFull)
            RecalcLayout(TRUE);
    }
    m_Impl.UpdateCaption();
}

void CRAZPMDIFrameWnd::OnExitSizeMove()
{
    m_dockManager.NotifyDockBars();
}

CFrameWnd* CRAZPMDIFrameWnd::GetPrintPreviewFrame() const
{
    if (m_hwndPrintPreviewFrame == NULL || !::IsWindow(m_hwndPrintPreviewFrame))
        return NULL;
    return DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hwndPrintPreviewFrame));
}

void CRAZPMDIFrameWnd::SetPrintPreviewFrame(CFrameWnd* pFrame)
{
    m_hwndPrintPreviewFrame = pFrame != NULL ? pFrame->GetSafeHwnd() : NULL;
}

void CRAZPMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_wndClientArea.AreMDITabsOn())
    {
        CRAZPTabWnd& wndTab = m_wndClientArea.GetTabWnd();
        if (wndTab.GetSafeHwnd() != NULL)
            wndTab.ShowWindow(bPreview ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
    // A preview in this frame is recorded here too, so WM_CLOSE ends it.
    if (bPreview || GetPrintPreviewFrame() == this)
        SetPrintPreviewFrame(bPreview ? this : NULL);
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    const DWORD dwSavedState = pState != NULL ? pState->dwStates : 0;
    CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != NULL)
        pState->dwStates = dwSavedState;
    AdjustDockingLayout(NULL);
    RecalcLayout(TRUE);
    CRAZPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    if (pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsReplaceFrameCaption())
        PostMessage(RAZM_POSTSETPREVIEWFRAME, bPreview);
}

void CRAZPMDIFrameWnd::OnClose()
{
    CFrameWnd* pPreview = GetPrintPreviewFrame();
    m_hwndPrintPreviewFrame = NULL;
    if (pPreview == this)
    {
        SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        return;
    }
    if (pPreview != NULL)
    {
        pPreview->SendMessage(WM_CLOSE);
        return;
    }
    m_bClosing = TRUE;
    COleClientItem* pItem = GetActiveInPlaceItem();
    if (pItem != NULL)
        pItem->Deactivate();
    m_Impl.OnCloseFrame();
    HWND hwnd = m_hWnd;
    CMDIFrameWnd::OnClose();
    // The application refused to close: the frame lays its bars out again.
    if (::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == this)
        m_bClosing = FALSE;
}

void CRAZPMDIFrameWnd::OnDestroy()
{
    if (m_hAccelTable != NULL)
    {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = NULL;
    }
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    RAZPDestroyFrameChildren(this, m_hWndMDIClient);
    CRAZPFrameImpl::RemoveFrame(this);
    CMDIFrameWnd::OnDestroy();
}

void CRAZPMDIFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (g_pActivePopupMenu != NULL || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0)
        return;
    CRAZPTabWnd* pTabWnd = NULL;
    if (pWnd != NULL && pWnd->GetSafeHwnd() == m_hWndMDIClient)
    {
        CWnd* pUnder = CWnd::WindowFromPoint(point);
        if (pUnder != NULL && m_wndClientArea.GetSafeHwnd() != NULL && m_wndClientArea.IsGroupWindow(pUnder))
            pTabWnd = DYNAMIC_DOWNCAST(CRAZPTabWnd, pUnder);
        else
        {
            if (SendMessage(RAZTOOLBAR_POPUPMENU, (WPARAM)GetSafeHwnd(), MAKELPARAM(point.x, point.y)) != 0)
                m_dockManager.ShowBarsContextMenu(point);
            return;
        }
    }
    else if (pWnd != NULL && pWnd == &m_wndClientArea.GetTabWnd())
        pTabWnd = &m_wndClientArea.GetTabWnd();
    if (pTabWnd == NULL || pTabWnd->GetSafeHwnd() == NULL)
        return;
    CPoint ptClient = point;
    pTabWnd->ScreenToClient(&ptClient);
    const int iTab = pTabWnd->GetTabFromPoint(ptClient);
    if (iTab < 0)
        return;
    pTabWnd->SetActiveTab(iTab);
    ShowMDIChildBarMenu(point, m_wndClientArea.GetGroupMenuFlags(), FALSE);
}

BOOL CRAZPMDIFrameWnd::ShowMDIChildBarMenu(CPoint, DWORD dwAllowedItems, BOOL)
{
    if ((dwAllowedItems & 0x10) == 0 || g_pContextMenuManager == NULL)
        return FALSE;
    CMenu menu;
    menu.CreatePopupMenu();
    CString strText;
    {
        CRAZPLocalResource locaRes;
        strText.LoadString(IDS_RAZP_DOCKMENU_TABBED);
    }
    menu.AppendMenu(MF_STRING | MF_CHECKED, (UINT)-106, strText);
    CPoint pt;
    ::GetCursorPos(&pt);
    HWND hwnd = m_hWnd;
    const UINT uiCommand = g_pContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), pt.x, pt.y, this, FALSE);
    menu.DestroyMenu();
    if (::IsWindow(hwnd) && uiCommand == (UINT)-106)
    {
        CRAZPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, MDIGetActive());
        if (pChild != NULL)
            UndockBarFromMDIChild(pChild);
    }
    return TRUE;
}

CRAZPMDIChildWnd* CRAZPMDIFrameWnd::DockBarAsMDIChild(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CRAZPMDIChildWnd* pChild = new CRAZPMDIChildWnd;
    CString strText;
    pBar->GetWindowText(strText);
    HICON hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_SMALL);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, NULL, (HBRUSH)(COLOR_BTNFACE + 1), hIcon);
    // A failed creation deletes the child object (its PostNcDestroy); the
    // pane stays where it was.
    if (!pChild->Create(lpszClass, strText, 0x50CF8000, rectDefault, this))
        return NULL;
    pChild->SetTitle(strText);
    pChild->SetWindowText(strText);
    pChild->AttachPane(pBar);
    return pChild;
}

BOOL CRAZPMDIFrameWnd::UndockBarFromMDIChild(CRAZPMDIChildWnd* pChild)
{
    if (pChild == NULL || pChild->GetTabbedControlBar() == NULL)
        return FALSE;
    CRAZPDockingControlBar* pBar = pChild->GetTabbedControlBar();
    if (::IsWindow(pBar->GetSafeHwnd()))
    {
        pBar->ShowWindow(SW_HIDE);
        pBar->SetParent(this);
        pBar->m_bMDITabbed = FALSE;
        pChild->DetachPane();
        pBar->DockToRecent();
    }
    pChild->SendMessage(WM_CLOSE);
    return TRUE;
}

BOOL CRAZPMDIFrameWnd::LoadMDIState(LPCTSTR lpszProfile)
{
    return m_wndClientArea.LoadState(lpszProfile, (int)m_nMDIStateID);
}

BOOL CRAZPMDIFrameWnd::SaveMDIState(LPCTSTR lpszProfile)
{
    return m_wndClientArea.SaveState(lpszProfile, (int)m_nMDIStateID);
}

CRAZPMDIChildWnd* CRAZPMDIFrameWnd::CreateDocumentWindow(LPCTSTR, CObject*)
{
    return NULL;
}

CRAZPMDIChildWnd* CRAZPMDIFrameWnd::CreateNewWindow(LPCTSTR, CObject*)
{
    OnWindowNew();
    return DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, MDIGetActive());
}

void CRAZPMDIFrameWnd::OnWindowNew()
{
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    if (pActive == NULL)
        return;
    if (bMaximized)
        pActive->ShowWindow(SW_RESTORE);
    CMDIFrameWnd::OnWindowNew();
    if (bMaximized)
    {
        CMDIChildWnd* pNew = MDIGetActive();
        if (pNew != NULL)
            pNew->ShowWindow(SW_MAXIMIZE);
    }
}

LRESULT CRAZPMDIFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (m_Impl.OnMenuCharMessage(nChar))
        return MAKELPARAM(MNC_EXECUTE, -1);
    return CMDIFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CRAZPMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        m_Impl.DeactivateMenu();
    else if (nState == WA_CLICKACTIVE)
        UpdateWindow();
}

void CRAZPMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD)
{
    m_dockManager.ShowOrHideMiniFrames(bActive);
    m_Impl.OnActivateApp(bActive);
}

void CRAZPMDIFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (m_Impl.GetFullScreenImpl().IsFullScreen())
    {
        m_Impl.GetFullScreenImpl().OnGetMinMaxInfo(lpMMI);
        return;
    }
    m_Impl.OnGetMinMaxInfo(lpMMI);
    Default();
}

void CRAZPMDIFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    Default();
    m_Impl.OnWindowPosChanging(lpwndpos);
}

void CRAZPMDIFrameWnd::OnNcPaint()
{
    if (!m_Impl.OnNcPaint())
        Default();
}

BOOL CRAZPMDIFrameWnd::OnNcActivate(BOOL bActive)
{
    if (m_Impl.OnNcActivate(bActive))
        return TRUE;
    return (BOOL)Default();
}

LRESULT CRAZPMDIFrameWnd::OnNcHitTest(CPoint point)
{
    const UINT nHit = m_Impl.OnNcHitTest(point);
    if (nHit != 0)
        return nHit;
    return Default();
}

void CRAZPMDIFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp))
        Default();
}

void CRAZPMDIFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_Impl.OnNcMouseMove(nHitTest, point);
    Default();
}

void CRAZPMDIFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    m_Impl.OnLButtonUp(point);
    Default();
}

void CRAZPMDIFrameWnd::OnMouseMove(UINT, CPoint point)
{
    m_Impl.OnMouseMove(point);
    Default();
}

void CRAZPMDIFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    m_Impl.OnLButtonDown(point);
    Default();
}

LRESULT CRAZPMDIFrameWnd::OnSetText(WPARAM, LPARAM lParam)
{
    const LRESULT lResult = Default();
    m_Impl.OnSetText((LPCTSTR)lParam);
    return lResult;
}

LRESULT CRAZPMDIFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    return (LRESULT)m_Impl.CreateUserToolbar((LPCTSTR)lParam);
}

LRESULT CRAZPMDIFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_Impl.DeleteUserToolbar((CRAZPToolBar*)lParam);
}

LRESULT CRAZPMDIFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CRAZPMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    CMDIFrameWnd::OnIdleUpdateCmdUI();
    return 0;
}

LRESULT CRAZPMDIFrameWnd::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_Impl.OnChangeVisualManager();
    return 0;
}

BOOL CRAZPMDIFrameWnd::OnBarCheck(UINT nID)
{
    CRAZPBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

void CRAZPMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CRAZPBaseControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL)
    {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsWindowVisible());
}

void CRAZPMDIFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (dwData == 0 && m_bContextHelp)
    {
        OnContextHelp();
        return;
    }
    CMDIFrameWnd::WinHelp(dwData, nCmd);
}

void CRAZPMDIFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (dwData == 0 && m_bContextHelp)
    {
        OnContextHelp();
        return;
    }
    CMDIFrameWnd::HtmlHelp(dwData, nCmd);
}

void CRAZPMDIFrameWnd::OnContextHelp()
{
    m_bContextHelp = TRUE;
    if (!m_bHelpMode && CanEnterHelpMode())
        CRAZPToolBar::SetHotTrackingHook(TRUE);
    CMDIFrameWnd::OnContextHelp();
    if (!m_bHelpMode)
        CRAZPToolBar::SetHotTrackingHook(FALSE);
    m_bContextHelp = FALSE;
}
