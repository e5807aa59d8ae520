// The toolkit's multiple-document frame: a CMDIFrameWnd with the SDI frame's
// dock manager and frame implementation, the window list in toolkit popup
// menus, the menu bar following the active child's menu, docking panes as
// MDI documents and Window New that keeps a maximized child maximized.
#pragma once
#include <afxwin.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameShell.h"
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

class CRAZPMDIFrameWnd : public CRAZPFrameShell<CMDIFrameWnd, true>, public CRAZPMDIClientHost
{
    DECLARE_DYNCREATE(CRAZPMDIFrameWnd)

public:
    CRAZPMDIFrameWnd();
    virtual ~CRAZPMDIFrameWnd();

    virtual CRAZPDockManager* GetDockManager() override { return &m_dockManager; }
    virtual CRAZPFrameImpl* GetFrameImpl() override { return &m_Impl; }

    // MFC overrides.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt) override;

    // Toolkit operations, in their slot order.
    virtual BOOL ShowMDIChildBarMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop);
    virtual BOOL ShowMDIChildBarMenu(int x, int y, DWORD dwGroupFlags, BOOL bDrop) override
    {
        return ShowMDIChildBarMenu(CPoint(x, y), dwGroupFlags, bDrop);
    }
    virtual CRAZPMDIChildWnd* DockBarAsMDIChild(CRAZPDockingControlBar* pBar);
    virtual BOOL UndockBarFromMDIChild(CRAZPMDIChildWnd* pChild);
    virtual BOOL GetMDIOptionFlag() const { return m_bDockingPanesAsDocuments; }
    virtual BOOL OnSetMenu(HMENU hMenu) override;
    virtual BOOL OnEraseMDIClientBackground(CDC*) { return FALSE; }
    virtual void OnSizeMDIClient(const CRect&, const CRect&) override {}
    virtual BOOL AdjustClientArea() override;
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
    // The window list of the frame's MDI children in a popup that holds a
    // window command.
    virtual void AddPopupMenuItems(CRAZPPopupMenu* pMenuPopup) override;
    // A ribbon bar added to the frame becomes its ribbon bar.
    BOOL AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL IsClosing() const { return m_bClosing; }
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
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnExitSizeMove();
    // Checked when the bar's window is visible on the screen.
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI) { UpdateControlBarCommand(pCmdUI, TRUE); }
    void OnWindowNew();

    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
