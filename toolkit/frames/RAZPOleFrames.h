// The frames of an OLE server edited in place: the in-place frame (and its
// document-object flavour) with the toolkit's dock manager and frame
// implementation, and the frame wrapped around the container's main window
// so that the server's toolbars can dock there.
#pragma once
#include <afxwin.h>
#include <afxole.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameShell.h"

class CRAZPBaseControlBar;
class CRAZPMiniFrameWnd;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

// The frame a container's main window is wrapped in while a toolkit server
// is in place.
class CRAZPOleCntrFrameWnd : public CRAZPDockSiteShell<COleCntrFrameWnd>
{
    DECLARE_DYNAMIC(CRAZPOleCntrFrameWnd)

public:
    explicit CRAZPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame = NULL);
    virtual ~CRAZPOleCntrFrameWnd();

    virtual CRAZPDockManager* GetDockManager() override { return &m_dockManager; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;

    // The server document renegotiates the border space.
    virtual void AdjustDockingLayout(HDWP hdwp = NULL) override;

    // The in-place frame's server document renegotiates the border space.
    void RepositionInPlaceFrame();

    // Each also has the server document renegotiate the border space.
    void RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE,
                          BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                          CRAZPBaseControlBar* pBarReplacement = NULL);
    BOOL DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);

protected:
    CRAZPDockManager m_dockManager;

public:
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The in-place frames: one body on two MFC bases (RAZPOleFrames.cpp).
template <class TBase>
class CRAZPOleInPlaceFrame : public CRAZPFrameShell<TBase, true>
{
public:
    CRAZPOleInPlaceFrame();

    virtual CRAZPDockManager* GetDockManager() override { return &m_dockManager; }
    virtual CRAZPFrameImpl* GetFrameImpl() override { return &m_Impl; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // The MFC hook for bars in the container: WrapContainerFrame.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    // Wraps the container's plain frame object into a toolkit container
    // frame on the same window (the old object is deleted; this frame's
    // pointers name the new one); nothing when it is wrapped already.
    virtual BOOL WrapContainerFrame(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // No accessibility events from the in-place frames.
    virtual BOOL OnPopupMenuShowing(CRAZPPopupMenu*) override { return TRUE; }

    virtual void AdjustDockingLayout(HDWP hdwp = NULL) override;

    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnClose();
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

protected:
    CRAZPFrameImpl m_Impl;
    CRAZPDockManager m_dockManager;
    HWND m_hwndLastTopLevelFrame;  // g_pActiveInPlaceFrame before this frame became it
};

class CRAZPOleIPFrameWnd : public CRAZPOleInPlaceFrame<COleIPFrameWnd>
{
    DECLARE_DYNCREATE(CRAZPOleIPFrameWnd)
    DECLARE_MESSAGE_MAP()
};

class CRAZPOleDocIPFrameWnd : public CRAZPOleInPlaceFrame<COleDocIPFrameWnd>
{
    DECLARE_DYNCREATE(CRAZPOleDocIPFrameWnd)
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop

