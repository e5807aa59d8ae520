// The toolkit's single-document frame: a CFrameWnd whose control-bar layout
// is its embedded dock manager's and whose shared behaviour (menu bar, user
// toolbars, key and popup-menu routing, caption) is its frame
// implementation's. RAZPFrameWnd.cpp holds the docking part,
// RAZPFrameWndMessages.cpp the message handling, RAZPFrameWndMenuHooks.cpp
// the popup menu hooks.
#pragma once
#include <afxwin.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameHooks.h"

class CRAZPMiniFrameWnd;
class CRAZPBaseControlBar;
class CRAZPDockingControlBar;
class CRAZPToolbarButton;
class CRAZPPopupMenu;
class CRAZPToolbarMenuButton;
class COleClientItem;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPFrameWnd : public CFrameWnd, public CRAZPFrameHooks
{
    DECLARE_DYNCREATE(CRAZPFrameWnd)

public:
    CRAZPFrameWnd();
    virtual ~CRAZPFrameWnd();

    CRAZPDockManager* GetDockManager() { return &m_dockManager; }
    virtual CRAZPFrameImpl* GetFrameImpl() override { return &m_Impl; }

    // MFC overrides.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt) override;
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;

    // Toolkit operations, in their slot order.
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual BOOL AdjustClientArea();
    virtual COleClientItem* GetActiveInPlaceItem();
    virtual BOOL OnPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override;
    virtual BOOL AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup, UINT uiToolbarID) override;
    virtual void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup) override;
    virtual BOOL DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuButton,
                               const CRect& rectImage) override;
    virtual BOOL OnMenuButtonToolHitTest(CRAZPToolbarButton*, TOOLINFO*) override { return FALSE; }
    virtual BOOL GetToolbarButtonToolTipText(CRAZPToolbarButton*, CString&) override { return FALSE; }
    virtual void OnDrawMenuLogo(CDC* pDC, CRAZPPopupMenu* pMenu, const CRect& rectLogo) override;
    virtual BOOL OnTearOffMenu(CRAZPPopupMenu* pMenuPopup, CRAZPBaseControlBar* pBar) override;
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual BOOL OnCloseMiniFrame(CRAZPMiniFrameWnd*) override { return TRUE; }
    virtual BOOL OnCloseDockingBar(CRAZPBaseControlBar*) override { return TRUE; }

    // Every popup asks its frame before it opens (FALSE vetoes it).
    virtual BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override;

    // Creates the dock bars of the enabled sides and sets the dock manager's
    // enabled dock alignment.
    BOOL EnableDocking(DWORD dwDockStyle);

    // Dock forwarders.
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
    // The frame whose view is in print preview (kept on the top-level frame).
    CFrameWnd* GetPrintPreviewFrame() const;
    void ForgetPrintPreviewFrame(CFrameWnd* pFrame);

protected:
    CRAZPFrameImpl m_Impl;
    CRAZPDockManager m_dockManager;
    BOOL m_bContextHelp;
    BOOL m_bWasMaximized;
    BOOL m_bIsMinimized;
    HWND m_hwndPrintPreviewFrame;  // kept by handle: never a stale object

public:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnContextHelp();

    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
