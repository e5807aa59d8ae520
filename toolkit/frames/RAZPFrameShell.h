// What the toolkit frame classes do alike on their different MFC bases,
// written once. CRAZPDockSiteShell: the dock forwarders of every frame bars
// dock in (the OLE container frame included). CRAZPFrameShell: besides, for
// the frames with a frame implementation (SDI, MDI, MDI child, the two OLE
// in-place frames), the popup-menu hooks, the handlers that only hand a
// message to the frame implementation, the bar commands and context help.
// Each class keeps its own fields and reaches them through GetFrameImpl and
// GetDockManager; its message map names the handlers it uses.
#pragma once
#include <afxwin.h>
#include <afxole.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameHooks.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPBaseControlBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPRibbonBar.h"
#include "RAZPToolBar.h"
#include "RAZPPrintPreviewView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

template <class TBase>
class CRAZPDockSiteShell : public TBase
{
public:
    using TBase::TBase;

    virtual CRAZPDockManager* GetDockManager() = 0;

    // Toolkit operations every frame forwards to its dock manager.
    virtual void AdjustDockingLayout(HDWP hdwp = NULL) = 0;
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame) { return GetDockManager()->OnMoveMiniFrame(pFrame); }
    virtual BOOL ShowAllControlBars(BOOL bShow)
    {
        const BOOL bResult = GetDockManager()->HideOrRestoreAllBars(bShow);
        AdjustDockingLayout(NULL);
        return bResult;
    }

    // Dock forwarders.
    BOOL EnableDocking(DWORD dwDockStyle) { return GetDockManager()->EnableDocking(dwDockStyle); }
    BOOL EnableAutoHideBars(DWORD dwDockStyle) { return GetDockManager()->EnableAutoHideBars(dwDockStyle); }
    BOOL AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail = TRUE)
    {
        return GetDockManager()->AddControlBar(pBar, bTail, FALSE, FALSE);
    }
    BOOL InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget, BOOL bAfter = TRUE)
    {
        return GetDockManager()->InsertControlBar(pBar, pTarget, bAfter);
    }
    void RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE,
                          BOOL bAutoHide = FALSE, CRAZPBaseControlBar* pBarReplacement = NULL)
    {
        GetDockManager()->RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
    }
    BOOL DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL)
    {
        return GetDockManager()->DockControlBar(pBar, nDockBarID, lpRect);
    }
    CRAZPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             CRuntimeClass* pRTCBarType) const
    {
        return const_cast<CRAZPDockSiteShell*>(this)->GetDockManager()->ControlBarFromPoint(
            point, nSensitivity, bExactBar, pRTCBarType, FALSE, NULL);
    }
    BOOL HitTestDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)
    {
        return GetDockManager()->HitTestDockSite(point, dwBarAlignment, bOuterEdge);
    }
    CRAZPBaseControlBar* GetControlBar(UINT nID) { return GetDockManager()->FindBarByID(nID, TRUE); }
    void ShowControlBar(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
    {
        if (pBar != NULL)
            pBar->ShowControlBar(bShow, bDelay, bActivate);
    }

protected:
    // Destroys the mini frames of the dock manager (handles collected first).
    void DestroyMiniFrames()
    {
        const CObList& lstMiniFrames = GetDockManager()->GetMiniFrames();
        CList<HWND, HWND> lstWindows;
        for (POSITION pos = lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pMiniFrame = (CWnd*)lstMiniFrames.GetNext(pos);
            if (pMiniFrame != NULL)
                lstWindows.AddTail(pMiniFrame->GetSafeHwnd());
        }
        for (POSITION pos = lstWindows.GetHeadPosition(); pos != NULL;)
        {
            HWND hwnd = lstWindows.GetNext(pos);
            if (::IsWindow(hwnd))
                ::DestroyWindow(hwnd);
        }
    }
};

// bTopLevel: a frame that filters commands and routes the bars menu's
// commands to its dock manager (not an MDI child).
template <class TBase, bool bTopLevel>
class CRAZPFrameShell : public CRAZPDockSiteShell<TBase>, public CRAZPFrameHooks
{
public:
    // The dock manager lays the bars out and the client area takes the rest;
    // with an OLE item in place a top-level frame lays itself out again.
    virtual void AdjustDockingLayout(HDWP hdwp = NULL) override
    {
        if (CRAZPDockManager::s_bLayoutDisabled)
            return;
        CRAZPDockManager* pManager = this->GetDockManager();
        // The bars' hooks run in the layout and may close this frame.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { pManager->LayoutBars(hdwp); }))
            return;
        AdjustClientArea();
        if (bTopLevel && pManager->IsOleInPlaceActive())
            this->RecalcLayout(TRUE);
    }

    BOOL IsMenuBarAvailable() { return GetFrameImpl()->GetMenuBar() != NULL; }

    // Places the view (or what stands for it) in the dock manager's client
    // area; FALSE when there is none.
    virtual BOOL AdjustClientArea() { return FALSE; }
    // The in-place active item of the active view's OLE document, or NULL.
    virtual COleClientItem* GetActiveInPlaceItem()
    {
        CFrameWnd* pActiveFrame = this->GetActiveFrame();
        CView* pView = pActiveFrame != NULL ? pActiveFrame->GetActiveView() : NULL;
        if (pView == NULL)
            return NULL;
        COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, pView->GetDocument());
        return pDoc != NULL ? pDoc->GetInPlaceActiveItem(pView) : NULL;
    }

    // Popup-menu hooks: the frame implementation prepares every popup (its
    // FALSE vetoes it), AddPopupMenuItems may add items, then the frame's
    // OnPopupMenuShowing decides.
    virtual BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override
    {
        CRAZPFrameImpl* pImpl = GetFrameImpl();
        if (!pImpl->PreparePopupMenu(pMenuPopup))
            return FALSE;
        // The frame's hooks may close the frame or the popup: a popup whose
        // frame or self is gone is not shown.
        CRAZPSenderGuard guard(this);
        guard.Watch(pMenuPopup);
        if (!RAZPNotify(guard, [&] { AddPopupMenuItems(pMenuPopup); }))
            return FALSE;
        // A popup that has painted itself once was accepted already.
        if (pMenuPopup != NULL && pMenuPopup->m_bShown)
            return TRUE;
        BOOL bShow = FALSE;
        if (!RAZPNotify(guard, [&] { bShow = OnPopupMenuShowing(pMenuPopup); }))
            return FALSE;
        return pImpl->ConfirmPopupMenu(pMenuPopup, bShow);
    }
    virtual void AddPopupMenuItems(CRAZPPopupMenu*) {}
    virtual void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup) override
    {
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { GetFrameImpl()->OnPopupMenuClosed(pMenuPopup); }))
            return;
        this->GetDockManager()->OnClosePopupMenu();
    }
    virtual BOOL DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuButton, const CRect& rectImage) override
    {
        CRAZPRibbonBar* pRibbon = GetFrameImpl()->GetRibbonBar();
        return pRibbon != NULL ? pRibbon->DrawMenuImage(pDC, pMenuButton, rectImage) : FALSE;
    }

    // Full-screen mode of a top-level frame; uiFullScreenCmd is the command
    // of the full-screen toolbar's restore button.
    void EnableFullScreenMode(UINT uiFullScreenCmd)
    {
        GetFrameImpl()->GetFullScreenImpl().m_uiFullScreenID = uiFullScreenCmd;
    }
    // The menu bar stays shown in full-screen mode (the default) or not.
    void EnableFullScreenMainMenu(BOOL bShowMenu) { GetFrameImpl()->GetFullScreenImpl().m_bShowMenu = bShowMenu; }
    BOOL IsFullScreen() { return GetFrameImpl()->GetFullScreenImpl().IsFullScreen(); }
    // Enters full-screen mode, or leaves it when it is on.
    void ShowFullScreen()
    {
        CRAZPFullScreenImpl& fullScreen = GetFrameImpl()->GetFullScreenImpl();
        if (fullScreen.IsFullScreen())
            fullScreen.RestoreState(this);
        else
            fullScreen.ShowFullScreen(this);
    }

    // MFC overrides of the frames that filter commands (bTopLevel).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // In full-screen mode the frame answers its restore command itself.
        CRAZPFullScreenImpl& fullScreen = GetFrameImpl()->GetFullScreenImpl();
        if (bTopLevel && fullScreen.IsFullScreen() && nID == fullScreen.m_uiFullScreenID && pHandlerInfo == NULL)
        {
            if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
            {
                ((CCmdUI*)pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND)
            {
                fullScreen.RestoreState(this);
                return TRUE;
            }
        }
        if (nCode == CN_COMMAND && pHandlerInfo == NULL)
        {
            // A command's handler may close the frame: it was handled then.
            BOOL bHandled = FALSE;
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { bHandled = TBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo); }) ||
                bHandled)
                return TRUE;
        }
        // last act: an update or a handler query runs no command
        else if (TBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        // The bars menu's commands.
        // last act: the dock manager's answer is the frame's
        return bTopLevel && this->GetDockManager()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (bTopLevel)
        {
            const int nFilter = GetFrameImpl()->FilterFrameCommand(wParam);
            if (nFilter != -1)
                return nFilter;
        }
        return TBase::OnCommand(wParam, lParam);
    }
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override
    {
        if (dwData == 0 && m_bContextHelp)
            OnContextHelp();
        else
            TBase::WinHelp(dwData, nCmd);
    }
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override
    {
        if (dwData == 0 && m_bContextHelp)
            OnContextHelp();
        else
            TBase::HtmlHelp(dwData, nCmd);
    }

    // Context help, with the toolbars' hot-tracking hook while it runs.
    void OnContextHelp()
    {
        m_bContextHelp = TRUE;
        if (!this->m_bHelpMode && this->CanEnterHelpMode())
            CRAZPToolBar::SetHotTrackingHook(TRUE);
        TBase::OnContextHelp();
        if (!this->m_bHelpMode)
            CRAZPToolBar::SetHotTrackingHook(FALSE);
        m_bContextHelp = FALSE;
    }

    // Handlers that hand their message to the frame implementation, for the
    // message maps of the frames that take them.
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
    {
        if (GetFrameImpl()->OnMenuCharMessage(nChar))
            return MAKELPARAM(MNC_EXECUTE, -1);
        return TBase::OnMenuChar(nChar, nFlags, pMenu);
    }
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
    {
        TBase::OnActivate(nState, pWndOther, bMinimized);
        if (nState == WA_INACTIVE)
            GetFrameImpl()->DeactivateMenu();
        else if (nState == WA_CLICKACTIVE)
            this->UpdateWindow();
    }
    void OnActivateApp(BOOL bActive, DWORD)
    {
        this->GetDockManager()->ShowOrHideMiniFrames(bActive);
        GetFrameImpl()->OnActivateApp(bActive);
    }
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
    {
        CRAZPFullScreenImpl& fullScreen = GetFrameImpl()->GetFullScreenImpl();
        if (fullScreen.IsFullScreen())
        {
            fullScreen.OnGetMinMaxInfo(lpMMI);
            return;
        }
        GetFrameImpl()->OnGetMinMaxInfo(lpMMI);
        this->Default();
    }
    void OnWindowPosChanging(WINDOWPOS* lpwndpos)
    {
        this->Default();
        GetFrameImpl()->OnWindowPosChanging(lpwndpos);
    }
    void OnNcPaint()
    {
        if (!GetFrameImpl()->OnNcPaint())
            this->Default();
    }
    BOOL OnNcActivate(BOOL bActive)
    {
        if (GetFrameImpl()->OnNcActivate(bActive))
            return TRUE;
        return (BOOL)this->Default();
    }
    LRESULT OnNcHitTest(CPoint point)
    {
        const UINT nHit = GetFrameImpl()->OnNcHitTest(point);
        return nHit != 0 ? (LRESULT)nHit : this->Default();
    }
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
    {
        if (!GetFrameImpl()->OnNcCalcSize(bCalcValidRects, lpncsp))
            this->Default();
    }
    void OnNcMouseMove(UINT nHitTest, CPoint point)
    {
        GetFrameImpl()->OnNcMouseMove(nHitTest, point);
        this->Default();
    }
    // A caption button's command may destroy the frame.
    void OnLButtonUp(UINT, CPoint point)
    {
        CRAZPSenderGuard guard(this);
        if (RAZPNotify(guard, [&] { GetFrameImpl()->OnLButtonUp(point); }))
            this->Default();
    }
    void OnMouseMove(UINT, CPoint point)
    {
        CRAZPSenderGuard guard(this);
        CRAZPRecurringNotice recurring(guard);  // each move tracks the caption buttons
        if (RAZPNotify(guard, [&] { GetFrameImpl()->OnMouseMove(point); }))
            this->Default();
    }
    void OnLButtonDown(UINT, CPoint point)
    {
        CRAZPSenderGuard guard(this);
        if (RAZPNotify(guard, [&] { GetFrameImpl()->OnLButtonDown(point); }))
            this->Default();
    }
    LRESULT OnSetText(WPARAM, LPARAM lParam)
    {
        const LRESULT lResult = this->Default();
        GetFrameImpl()->OnSetText((LPCTSTR)lParam);
        return lResult;
    }
    LRESULT OnToolbarCreateNew(WPARAM, LPARAM lParam)
    {
        return (LRESULT)GetFrameImpl()->CreateUserToolbar((LPCTSTR)lParam);
    }
    LRESULT OnToolbarDelete(WPARAM, LPARAM lParam)
    {
        return GetFrameImpl()->DeleteUserToolbar((CRAZPToolBar*)lParam);
    }
    // The bar may show the dock manager's bars menu.
    LRESULT OnToolbarContextMenu(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
    {
        this->GetDockManager()->SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
        TBase::OnIdleUpdateCmdUI();
        return 0;
    }
    LRESULT OnChangeVisualManager(WPARAM, LPARAM)
    {
        GetFrameImpl()->OnChangeVisualManager();
        return 0;
    }

    // ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_REBAR: the bar of that ID
    // is shown or hidden and its item checked; without one the command goes
    // on to other handlers.
    BOOL OnBarCheck(UINT nID)
    {
        CRAZPBaseControlBar* pBar = this->GetControlBar(nID);
        if (pBar == NULL)
            return FALSE;
        this->ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
        return TRUE;
    }
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI) { UpdateControlBarCommand(pCmdUI, FALSE); }

protected:
    CRAZPFrameShell() : m_bContextHelp(FALSE) {}

    // PreCreateWindow: the dock manager is bound to the frame, the frame
    // implementation gets it and may move the frame to its stored place.
    void BindDockManager(CREATESTRUCT& cs, BOOL bRestorePosition)
    {
        this->GetDockManager()->Create(this);
        GetFrameImpl()->m_pDockManager = this->GetDockManager();
        if (bRestorePosition)
            GetFrameImpl()->RestorePosition(cs);
    }
    // LoadFrame with the toolbar parameters loaded before and, with
    // bLoadState, the saved state after a successful load.
    BOOL LoadToolkitFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext,
                          BOOL bLoadState)
    {
        CRAZPFrameImpl* pImpl = GetFrameImpl();
        pImpl->m_nIDDefaultResource = nIDResource;
        pImpl->LoadLargeIconsState();
        if (!TBase::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
            return FALSE;
        if (bLoadState)
            pImpl->OnLoadFrame();
        return TRUE;
    }
    // WM_DESTROY: the frame's accelerator table goes, the dock manager lays
    // it out no more, its child windows (but hwndKeep) are destroyed and it
    // leaves the frame list.
    void DestroyFrameParts(HWND hwndKeep)
    {
        if (this->m_hAccelTable != NULL)
        {
            ::DestroyAcceleratorTable(this->m_hAccelTable);
            this->m_hAccelTable = NULL;
        }
        this->GetDockManager()->m_bEnableAdjustLayout = FALSE;
        RAZPDestroyFrameChildren(this, hwndKeep);
        CRAZPFrameImpl::RemoveFrame(this);
    }
    // NegotiateBorderSpace: the border to get is the dock manager's client
    // area (with bLayoutFirst laid out again first).
    BOOL NegotiateDockBorder(UINT nBorderCmd, LPRECT lpRectBorder, BOOL bLayoutFirst)
    {
        switch (nBorderCmd)
        {
        case CFrameWnd::borderGet:
            TBase::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
            if (bLayoutFirst)
                this->GetDockManager()->LayoutBars(NULL);
            if (lpRectBorder != NULL)
                *lpRectBorder = this->GetDockManager()->GetClientAreaBounds();
            return TRUE;
        case CFrameWnd::borderSet:
            return TBase::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        default:
            return TRUE;
        }
    }

    // The first cases of RecalcLayout: without print preview and an OLE
    // frame hook, the docking layout and the client area; with the toolkit's
    // preview view active, that view over the dock manager's client area.
    // FALSE when neither applies.
    BOOL RecalcDockingLayout(CView* pActiveView)
    {
        CRAZPDockManager* pManager = this->GetDockManager();
        // The bars laid out reach their hooks, which may destroy this frame
        // (the caller watches it as well).
        CRAZPSenderGuard guard(this);
        if (!pManager->IsPrintPreviewValid() && this->m_pNotifyHook == NULL)
        {
            if (RAZPNotify(guard, [&] { pManager->AdjustDockingLayout(NULL); }))
                AdjustClientArea();
            return TRUE;
        }
        if (pActiveView != NULL && pActiveView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)))
        {
            if (!RAZPNotify(guard, [&] { pManager->AdjustDockingLayout(NULL); }))
                return TRUE;
            const CRect rect = pManager->GetClientAreaBounds();
            pActiveView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
            return TRUE;
        }
        return FALSE;
    }

    // The last cases of RecalcLayout: the OLE frame hook lays out again, or
    // the base does; the client area follows. FALSE when the frame went.
    BOOL RecalcByHookOrBase(BOOL bNotify, BOOL bByHook)
    {
        CRAZPSenderGuard guard(this);
        if (bByHook)
        {
            if (!RAZPNotify(guard, [&] { this->m_pNotifyHook->OnRecalcLayout(); }))
                return FALSE;
        }
        else
        {
            this->m_bInRecalcLayout = FALSE;
            if (!RAZPNotify(guard, [&] { TBase::RecalcLayout(bNotify); }))
                return FALSE;
        }
        AdjustClientArea();
        return TRUE;
    }

    // The dock manager hides or restores the bars, then the base switches
    // the view; the state's saved-states word stays as it was.
    void SwitchPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
    {
        this->GetDockManager()->SetPrintPreviewMode(bPreview, pState);
        const DWORD dwSavedState = pState != NULL ? pState->dwStates : 0;
        TBase::OnSetPreviewMode(bPreview, pState);
        if (pState != NULL)
            pState->dwStates = dwSavedState;
    }
    // With a ribbon bar that replaces the caption the look is applied again
    // once the preview has switched.
    void PostPreviewLook(BOOL bPreview)
    {
        CRAZPRibbonBar* pRibbon = GetFrameImpl()->GetRibbonBar();
        if (pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsReplaceFrameCaption())
            this->PostMessage(RAZM_POSTSETPREVIEWFRAME, bPreview);
    }

    // While a menu bar or a ribbon bar stands in for the window menu, the
    // frame shows none, or the given one while an OLE item is in place.
    void KeepWindowMenuOff(HMENU hMenuAlt)
    {
        CWnd* pMenuBar = (CWnd*)GetFrameImpl()->GetMenuBar();
        CRAZPRibbonBar* pRibbon = GetFrameImpl()->GetRibbonBar();
        const BOOL bMenuBar = pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()) &&
                              (pMenuBar->GetStyle() & WS_VISIBLE) != 0;
        const BOOL bRibbon = pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsWindowVisible();
        if (!bMenuBar && !bRibbon)
            return;
        COleClientItem* pItem = GetActiveInPlaceItem();
        ::SetMenu(this->m_hWnd, pItem != NULL && pItem->GetInPlaceWindow() != NULL ? hMenuAlt : NULL);
    }

    // A frame's ribbon bar is the one added to it.
    void RememberRibbonBar(CRAZPBaseControlBar* pBar)
    {
        if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPRibbonBar)))
            GetFrameImpl()->SetRibbonBar((CRAZPRibbonBar*)pBar);
    }

    // bByVisibility: checked when the bar's window is visible on the screen,
    // else when it has WS_VISIBLE.
    void UpdateControlBarCommand(CCmdUI* pCmdUI, BOOL bByVisibility)
    {
        CRAZPBaseControlBar* pBar = this->GetControlBar(pCmdUI->m_nID);
        if (pBar == NULL)
        {
            pCmdUI->ContinueRouting();
            return;
        }
        pCmdUI->SetCheck(bByVisibility ? pBar->IsWindowVisible() : (pBar->GetStyle() & WS_VISIBLE) != 0);
    }

    BOOL m_bContextHelp;  // the frame runs its own context-help mode
};

#pragma GCC diagnostic pop

// Message-map entries of the shell's handlers. The toolbar messages and the
// bar commands: every frame that filters commands.
#define RAZP_ON_FRAME_BAR_MESSAGES()                                        \
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_CREATE, OnToolbarCreateNew)            \
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_DELETE, OnToolbarDelete)               \
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_POPUPMENU, OnToolbarContextMenu)       \
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)                              \
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)                           \
    ON_COMMAND_EX(ID_VIEW_REBAR, OnBarCheck)                                \
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)           \
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)        \
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateControlBarMenu)
// The caption, activation and look messages of the SDI and MDI frames.
#define RAZP_ON_FRAME_WINDOW_MESSAGES()                                     \
    ON_WM_MENUCHAR()                                                        \
    ON_WM_ACTIVATE()                                                        \
    ON_WM_GETMINMAXINFO()                                                   \
    ON_WM_WINDOWPOSCHANGING()                                               \
    ON_WM_NCPAINT()                                                         \
    ON_WM_NCACTIVATE()                                                      \
    ON_WM_NCMOUSEMOVE()                                                     \
    ON_WM_NCHITTEST()                                                       \
    ON_WM_NCCALCSIZE()                                                      \
    ON_WM_LBUTTONUP()                                                       \
    ON_WM_MOUSEMOVE()                                                       \
    ON_WM_LBUTTONDOWN()                                                     \
    ON_WM_ACTIVATEAPP()                                                     \
    ON_MESSAGE(WM_SETTEXT, OnSetText)                                       \
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)                       \
    ON_REGISTERED_MESSAGE(RAZM_CHANGEVISUALMANAGER, OnChangeVisualManager)  \
    ON_REGISTERED_MESSAGE(RAZM_POSTSETPREVIEWFRAME, OnChangeVisualManager)  \
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)                              \
    RAZP_ON_FRAME_BAR_MESSAGES()
