// The toolkit's single-document frame: a CFrameWnd whose control-bar layout
// is its embedded dock manager's. This holds its docking part: the dock
// forwarders, the docking layout with the view in the remaining area, and the
// hooks that mini frames and panes ask of their frame.
#pragma once
#include <afxwin.h>
#include "RAZPDockManager.h"

class CRAZPMiniFrameWnd;
class CRAZPBaseControlBar;
class CRAZPDockingControlBar;
class CRAZPToolbarButton;
class CRAZPPopupMenu;
class CRAZPToolbarMenuButton;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CRAZPFrameWnd)

public:
    CRAZPFrameWnd();
    virtual ~CRAZPFrameWnd();

    CRAZPDockManager* GetDockManager() { return &m_dockManager; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo) override;

    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual BOOL AdjustClientArea();
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual BOOL OnCloseMiniFrame(CRAZPMiniFrameWnd*) { return TRUE; }
    virtual BOOL OnCloseDockingBar(CRAZPBaseControlBar*) { return TRUE; }
    // Asked before a pane's close button hides it; FALSE keeps the pane.
    virtual BOOL OnCloseDockingPane(CRAZPDockingControlBar*) { return TRUE; }
    // Tool tips of toolbar buttons: a frame may fill the tool info or the
    // text itself and answer TRUE.
    virtual BOOL OnMenuButtonToolHitTest(CRAZPToolbarButton*, TOOLINFO*) { return FALSE; }
    virtual BOOL GetToolbarButtonToolTipText(CRAZPToolbarButton*, CString&) { return FALSE; }

    // Popup menu hooks (RAZPFrameWndMenuHooks.cpp). Every popup asks its
    // frame before it opens (FALSE vetoes it) and tells it after it closed.
    virtual BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup);
    virtual BOOL OnPopupMenuShowing(CRAZPPopupMenu* pMenuPopup);
    virtual void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup);
    virtual void OnDrawMenuLogo(CDC* pDC, CRAZPPopupMenu* pMenu, const CRect& rectLogo);
    virtual BOOL DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuButton,
                               const CRect& rectImage);
    virtual BOOL OnTearOffMenu(CRAZPPopupMenu* pMenuPopup, CRAZPBaseControlBar* pBar);

    // Creates the dock bars of the enabled sides and sets the dock manager's
    // enabled dock alignment.
    BOOL EnableDocking(DWORD dwDockStyle);
    BOOL EnableAutoHideBars(DWORD dwDockStyle);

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

protected:
    CRAZPDockManager m_dockManager;

    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
