// The frames of an OLE server edited in place: the in-place frame (and its
// document-object flavour) with the toolkit's dock manager and frame
// implementation, and the frame wrapped around the container's main window
// so that the server's toolbars can dock there.
#pragma once
#include <afxwin.h>
#include <afxole.h>
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameHooks.h"

class CRAZPBaseControlBar;
class CRAZPMiniFrameWnd;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

// The frame a container's main window is wrapped in while a toolkit server
// is in place.
class CRAZPOleCntrFrameWnd : public COleCntrFrameWnd
{
    DECLARE_DYNAMIC(CRAZPOleCntrFrameWnd)

public:
    explicit CRAZPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame = NULL);
    virtual ~CRAZPOleCntrFrameWnd();

    CRAZPDockManager* GetDockManager() { return &m_dockManager; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;

    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);

    // The in-place frame's server document renegotiates the border space.
    void RepositionInPlaceFrame();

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

protected:
    CRAZPDockManager m_dockManager;

public:
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The in-place frames share one body (RAZPOleFrames.cpp) on two MFC bases.
#define RAZP_DECLARE_OLE_IP_FRAME(class_name, base_class)                                   \
    class class_name : public base_class, public CRAZPFrameHooks                             \
    {                                                                                        \
        DECLARE_DYNCREATE(class_name)                                                        \
                                                                                             \
    public:                                                                                  \
        class_name();                                                                        \
        virtual ~class_name();                                                               \
                                                                                             \
        CRAZPDockManager* GetDockManager() { return &m_dockManager; }                        \
        virtual CRAZPFrameImpl* GetFrameImpl() override { return &m_Impl; }                  \
                                                                                             \
        virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;                             \
        virtual BOOL LoadFrame(UINT nIDResource,                                             \
                               DWORD dwDefaultStyle = WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS, \
                               CWnd* pParentWnd = NULL,                                      \
                               CCreateContext* pContext = NULL) override;                    \
        virtual void RecalcLayout(BOOL bNotify = TRUE) override;                             \
        virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;                       \
        virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,                             \
                              AFX_CMDHANDLERINFO* pHandlerInfo) override;                    \
        virtual BOOL PreTranslateMessage(MSG* pMsg) override;                                \
        virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;   \
        virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;           \
        virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;                \
        /* Wraps the container's plain frame object into a toolkit container  */            \
        /* frame on the same window; nothing when it is wrapped already.      */            \
        virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override; \
                                                                                             \
        virtual BOOL ShowAllControlBars(BOOL bShow);                                         \
        virtual void AdjustDockingLayout(HDWP hdwp = NULL);                                  \
        virtual BOOL OnMoveMiniFrame(CWnd* pFrame);                                          \
        virtual BOOL OnPopupMenuShowing(CRAZPPopupMenu*) override { return TRUE; }           \
        virtual BOOL AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup,                     \
                                             UINT uiToolbarID) override;                     \
        virtual void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup) override;                 \
        virtual BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override;            \
                                                                                             \
        BOOL EnableDocking(DWORD dwDockStyle);                                               \
        BOOL AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail = TRUE);                    \
        BOOL InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget,       \
                              BOOL bAfter = TRUE);                                           \
        void RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE,              \
                              BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,            \
                              CRAZPBaseControlBar* pBarReplacement = NULL);                  \
        BOOL DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID = 0,                  \
                            LPCRECT lpRect = NULL);                                          \
        CRAZPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity,             \
                                                 BOOL bExactBar,                             \
                                                 CRuntimeClass* pRTCBarType) const;          \
        BOOL HitTestDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);         \
        CRAZPBaseControlBar* GetControlBar(UINT nID);                                        \
        void ShowControlBar(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay,              \
                            BOOL bActivate);                                                 \
                                                                                             \
    protected:                                                                               \
        CRAZPFrameImpl m_Impl;                                                               \
        CRAZPDockManager m_dockManager;                                                      \
        BOOL m_bContextHelp;                                                                 \
        HWND m_hwndLastTopLevelFrame;                                                        \
                                                                                             \
    public:                                                                                  \
        LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);                           \
        void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);                      \
        void OnClose();                                                                      \
        void OnDestroy();                                                                    \
        LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);                             \
        LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);                            \
        LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);                               \
        LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);                          \
        BOOL OnBarCheck(UINT nID);                                                           \
        void OnUpdateControlBarMenu(CCmdUI* pCmdUI);                                         \
                                                                                             \
        DECLARE_MESSAGE_MAP()                                                                \
    };

RAZP_DECLARE_OLE_IP_FRAME(CRAZPOleIPFrameWnd, COleIPFrameWnd)
RAZP_DECLARE_OLE_IP_FRAME(CRAZPOleDocIPFrameWnd, COleDocIPFrameWnd)

#undef RAZP_DECLARE_OLE_IP_FRAME

#pragma GCC diagnostic pop

// The in-place frames' container hook: replaces a plain container frame
// object by a CRAZPOleCntrFrameWnd on the same window (the old object is
// deleted; the in-place frame's pointers name the new one). Nothing when the
// frame is wrapped already.
BOOL RAZPWrapContainerFrame(COleIPFrameWnd* pInPlaceFrame, CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
