// The toolkit's MDI child frame: a CMDIChildWnd with its own dock manager, so
// bars can dock in a document window, and the host of a docking pane shown
// as an MDI document.
#pragma once
#include <afxwin.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameShell.h"
#include "RAZPMainClientAreaHost.h"

class CRAZPMDIFrameWnd;
class CRAZPDockingControlBar;
class CRAZPBaseControlBar;
class CRAZPMiniFrameWnd;
class CRAZPTabWnd;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPMDIChildWnd : public CRAZPFrameShell<CMDIChildWnd, false>, public CRAZPMDITabChild
{
    DECLARE_DYNCREATE(CRAZPMDIChildWnd)

public:
    CRAZPMDIChildWnd();
    virtual ~CRAZPMDIChildWnd();

    virtual CRAZPDockManager* GetDockManager() override { return &m_dockManager; }
    virtual CRAZPFrameImpl* GetFrameImpl() override { return &m_Impl; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual void ActivateFrame(int nCmdShow = -1) override;
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Toolkit operations, in their slot order.
    // The tab label, icon and tab presence: CRAZPMDITabChild's.
    virtual BOOL CanShowOnTaskBarTabs() { return TRUE; }
    virtual BOOL IsTaskbarTabsSupportEnabled() { return FALSE; }
    virtual LPCTSTR GetDocumentName(CObject** pObj) override;
    virtual int GetHostedBarID() const override;

    // Popup hooks: a child forwards to its MDI frame.
    virtual BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override;
    virtual void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup) override;

    // Bars of an MDI child never float.
    BOOL DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);

    // Hosting a docking pane as a document.
    // FALSE when the pane went in its parent-change hook (this child then goes too).
    BOOL AttachPane(CRAZPDockingControlBar* pBar);
    // Forgets the hosted pane (it went back to its dock site).
    void DetachPane() { m_pTabbedControlBar = NULL; }
    CRAZPDockingControlBar* GetTabbedControlBar() const { return m_pTabbedControlBar; }
    BOOL IsTabbedControlBar() const { return m_pTabbedControlBar != NULL; }
    virtual BOOL AdjustClientArea() override;

    CRAZPMDIFrameWnd* GetToolkitMDIFrame() const { return m_pMDIFrame; }
    BOOL IsActiveChild() const { return m_bActive; }
    const CRect& GetNormalRect() const { return m_rectOriginal; }

protected:
    virtual CWnd* GetTabChildWnd() const override { return const_cast<CRAZPMDIChildWnd*>(this); }

    CRAZPFrameImpl m_Impl;
    CRAZPMDIFrameWnd* m_pMDIFrame;  // kept: the frame whose client holds this child; the child's window ends first
    CRAZPDockManager m_dockManager;
    BOOL m_bWasMaximized;
    BOOL m_bIsMinimized;
    CRect m_rectOriginal;
    BOOL m_bActive;
    // kept: cleared by the pane's OnDestroy and docking back (DetachPane), and by OnDestroy here
    CRAZPDockingControlBar* m_pTabbedControlBar;

    void MoveOverClientArea();

public:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnDestroy();
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnNcPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    // Brings the MDI frame's tabs in line after a label, icon or title change.
    // FALSE when the tabs' notices closed the frame (this child with it).
    BOOL SyncClientTabs(BOOL bScroll);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
