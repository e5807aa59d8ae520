// The toolkit's single-document frame: a CFrameWnd whose control-bar layout
// is its embedded dock manager's and whose shared behaviour (menu bar, user
// toolbars, key and popup-menu routing, caption) is its frame
// implementation's; what all toolkit frames forward alike comes from
// CRAZPFrameShell. RAZPFrameWnd.cpp holds the docking part,
// RAZPFrameWndMessages.cpp the message handling.
#pragma once
#include <afxwin.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameShell.h"

class CRAZPBaseControlBar;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPFrameWnd : public CRAZPFrameShell<CFrameWnd, true>
{
    DECLARE_DYNCREATE(CRAZPFrameWnd)

public:
    CRAZPFrameWnd();
    virtual ~CRAZPFrameWnd();

    virtual CRAZPDockManager* GetDockManager() override { return &m_dockManager; }
    virtual CRAZPFrameImpl* GetFrameImpl() override { return &m_Impl; }

    // MFC overrides.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt) override;

    // The view in the dock manager's client area.
    virtual BOOL AdjustClientArea() override;

    // A ribbon bar added to the frame becomes its ribbon bar.
    BOOL AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail = TRUE);

    // The frame whose view is in print preview (kept on the top-level frame).
    CFrameWnd* GetPrintPreviewFrame() const;
    void ForgetPrintPreviewFrame(CFrameWnd* pFrame);

protected:
    CRAZPFrameImpl m_Impl;
    CRAZPDockManager m_dockManager;
    BOOL m_bWasMaximized;
    BOOL m_bIsMinimized;
    HWND m_hwndPrintPreviewFrame;  // kept by handle: never a stale object

public:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnNcMouseMove(UINT nHitTest, CPoint point);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
