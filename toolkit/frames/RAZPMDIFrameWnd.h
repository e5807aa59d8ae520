// The toolkit's multiple-document frame: a CMDIFrameWnd with the SDI frame's
// dock manager and frame implementation, the window list in toolkit popup
// menus, the menu bar following the active child's menu, docking panes as
// MDI documents and Window New that keeps a maximized child maximized.
#pragma once
#include <afxwin.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameHooks.h"
#include "RAZPMainClientAreaWnd.h"
#include "RAZPMainClientAreaHost.h"
#include "RAZPMDIChildWnd.h"

class CRAZPMDIChildWnd;
class CRAZPDockingControlBar;
class CRAZPBaseControlBar;
class CRAZPMiniFrameWnd;
class CRAZPToolbarMenuButton;
class CRAZPToolbarButton;
class COleClientItem;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPMDIFrameWnd : public CMDIFrameWnd, public CRAZPFrameHooks, public CRAZPMDIClientHost
{
    DECLARE_DYNCREATE(CRAZPMDIFrameWnd)

public:
    CRAZPMDIFrameWnd();
    virtual ~CRAZPMDIFrameWnd();

    CRAZPDockManager* GetDockManager() { return &m_dockManager; }
    virtual CRAZPFrameImpl* GetFrameImpl() override { return &m_Impl; }

    // MFC overrides.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;

    // Toolkit operations, in their slot order.
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual BOOL ShowMDIChildBarMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop);
    virtual BOOL ShowMDIChildBarMenu(int x, int y, DWORD dwGroupFlags, BOOL bDrop) override
    {
        return ShowMDIChildBarMenu(CPoint(x, y), dwGroupFlags, bDrop);
    }
    virtual CRAZPMDIChildWnd* DockBarAsMDIChild(CRAZPDockingControlBar* pBar);
    virtual BOOL UndockBarFromMDIChild(CRAZPMDIChildWnd* pChild);
    virtual BOOL GetMDIOptionFlag() const { return m_bDockingPanesAsDocuments; }
    virtual BOOL OnSetMenu(HMENU hMenu) override;
    virtual BOOL OnPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override;
    virtual BOOL AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup, UINT uiToolbarID) override;
    virtual void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup) override;
    virtual BOOL DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuButton,
                               const CRect& rectImage) override;
    virtual BOOL OnMenuButtonToolHitTest(CRAZPToolbarButton*, TOOLINFO*) override { return FALSE; }
    virtual BOOL GetToolbarButtonToolTipText(CRAZPToolbarButton*, CString&) override { return FALSE; }
    virtual BOOL OnEraseMDIClientBackground(CDC*) { return FALSE; }
    virtual void OnSizeMDIClient(const CRect&, const CRect&) override {}
    virtual void OnDrawMenuLogo(CDC*, CRAZPPopupMenu*, const CRect&) override {}
    virtual BOOL OnTearOffMenu(CRAZPPopupMenu*, CRAZPBaseControlBar*) override { return TRUE; }
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual BOOL AdjustClientArea();
    virtual BOOL OnCloseMiniFrame(CRAZPMiniFrameWnd*) override { return TRUE; }
    virtual BOOL OnCloseDockingBar(CRAZPBaseControlBar*) override { return TRUE; }
    virtual BOOL LoadMDIState(LPCTSTR lpszProfile);
    virtual BOOL SaveMDIState(LPCTSTR lpszProfile);
    virtual CRAZPMDIChildWnd* CreateDocumentWindow(LPCTSTR lpcszDocName, CObject* pObj) override;
    virtual CRAZPMDIChildWnd* CreateNewWindow(LPCTSTR lpcszDocName, CObject* pObj) override;

    // What the client area asks of its frame.
    virtual HMENU GetMenuBarWindowMenu() override;
    virtual BOOL HasMDIMenuBar() const override { return m_Impl.GetMenuBar() != NULL; }
    virtual void SetMDIWindowMenu(HMENU hMenu) override;
    virtual BOOL OnEraseMDIClientBkgnd(CDC* pDC) override { return OnEraseMDIClientBackground(pDC); }
    virtual BOOL IsMDIFrameClosing() const override { return m_bClosing; }
    virtual BOOL IsMDIFrameFullScreen() const override
    {
        return const_cast<CRAZPFrameImpl&>(m_Impl).GetFullScreenImpl().IsFullScreen();
    }
    virtual CWnd* DockBarAsMDIChildByID(int nBarID) override;
    CRAZPMainClientAreaWnd& GetClientArea() { return m_wndClientArea; }
    virtual COleClientItem* GetActiveInPlaceItem();

    virtual BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override;

    BOOL EnableDocking(DWORD dwDockStyle);
    BOOL AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget,
                          BOOL bAfter = TRUE);
    void RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE,
                          BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                          CRAZPBaseControlBar* pBarReplacement = NULL);
    BOOL DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    CRAZPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             CRuntimeClass* pRTCBarType) const;
    BOOL HitTestDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);
    CRAZPBaseControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);

    BOOL IsMenuBarAvailable() const { return m_Impl.GetMenuBar() != NULL; }
    BOOL IsClosing() const { return m_bClosing; }
    BOOL IsFullScreen() { return m_Impl.GetFullScreenImpl().IsFullScreen(); }
    const CRect& GetFullScreenRect() { return m_Impl.GetFullScreenImpl().m_rectFullScreen; }
    BOOL AreMDITabs() const;
    BOOL IsMDITabbedGroup() const;
    HMENU GetWindowMenuPopupHandle() const { return m_hmenuWindow; }
    // The MDI child whose view is in print preview, forgotten when it dies.
    CFrameWnd* GetPrintPreviewFrame() const;
    void SetPrintPreviewFrame(CFrameWnd* pFrame);

    // Windows-dialog entry that ends the window list (0 = none).
    UINT m_uiWindowsDlgMenuId;
    CString m_strWindowsDlgMenuText;
    BOOL m_bShowWindowsDlgAlways;
    BOOL m_bDockingPanesAsDocuments;
    BOOL m_bCanConvertControlBarToMDIChild;
    UINT m_nMDIStateID;

protected:
    CRAZPMainClientAreaWnd m_wndClientArea;
    HMENU m_hmenuWindow;
    CRAZPFrameImpl m_Impl;
    CRAZPDockManager m_dockManager;
    BOOL m_bContextHelp;
    BOOL m_bDoSubclass;
    BOOL m_bWasMaximized;
    BOOL m_bIsMinimized;
    BOOL m_bClosing;
    HWND m_hwndPrintPreviewFrame;

public:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnExitSizeMove();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnContextHelp();
    void OnWindowNew();

    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
