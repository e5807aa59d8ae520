// The OLE in-place frames (one body on two MFC bases) and the container
// frame they wrap around the container's main window.
#include "RAZPOleFrames.h"
#include "RAZPBaseControlBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPAllToolbars.h"
#include "RAZPDockingState.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPPrintPreviewView.h"
#include "RAZPDlgImpl.h"
#include "RAZPNotify.h"
#include <vector>
#include <afxpriv.h>
#include <afxres.h>
#include <type_traits>

// ---------------------------------------------------------------------------
// Container frame
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRAZPOleCntrFrameWnd, COleCntrFrameWnd)

BEGIN_MESSAGE_MAP(CRAZPOleCntrFrameWnd, COleCntrFrameWnd)
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CRAZPOleCntrFrameWnd::CRAZPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : CRAZPDockSiteShell(pInPlaceFrame)
{
}

CRAZPOleCntrFrameWnd::~CRAZPOleCntrFrameWnd()
{
}

BOOL CRAZPOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // WrapContainerFrame attaches a frame to a window that already exists, so this hook does not
    // run there and that method binds the manager itself.
    m_dockManager.Create(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

void CRAZPOleCntrFrameWnd::RepositionInPlaceFrame()
{
    if (m_pInPlaceFrame == NULL || m_pInPlaceFrame->GetSafeHwnd() == NULL)
        return;
    CDocument* pDoc = m_pInPlaceFrame->GetActiveDocument();
    COleServerDoc* pServerDoc = DYNAMIC_DOWNCAST(COleServerDoc, pDoc);
    // The final TRUE tells the document that the border belongs to the container's frame window,
    // not to a document window. A document that is not an OLE server document is left alone.
    if (pServerDoc != NULL)
        pServerDoc->OnResizeBorder(NULL, m_pInPlaceFrame->m_lpFrame, TRUE);
}

void CRAZPOleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    // The server's border hook may close this frame.
    CRAZPSenderGuard guard(this);
    // A false result means the frame did not survive the call, so no member may be read after it.
    if (!RAZPNotify(guard, [&] { RepositionInPlaceFrame(); }))
        return;
    m_dockManager.LayoutBars(NULL);
    m_dockManager.AdjustDockingLayout(NULL);
    CView* pView = GetActiveView();
    if (m_dockManager.IsPrintPreviewValid() && pView != NULL &&
        pView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)))
    {
        const CRect rect = m_dockManager.GetClientAreaBounds();
        // In print preview the view takes whatever client area the bars left, so this must follow
        // the dock manager's pass.
        pView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_pInPlaceFrame != NULL && m_pInPlaceFrame->GetSafeHwnd() != NULL)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}

void CRAZPOleCntrFrameWnd::AdjustDockingLayout(HDWP)
{
    // The HDWP is ignored: this step asks the server for border space and moves no windows in the
    // caller's batch.
    RepositionInPlaceFrame();
}

void CRAZPOleCntrFrameWnd::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                            BOOL bAutoHide, CRAZPBaseControlBar* pBarReplacement)
{
    CRAZPDockSiteShell::RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
    // The bar has to be out of the dock manager first, so that the border space is negotiated
    // without it.
    AdjustDockingLayout(NULL);
}

BOOL CRAZPOleCntrFrameWnd::DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    const BOOL bResult = CRAZPDockSiteShell::DockControlBar(pBar, nDockBarID, lpRect);
    // The border space is renegotiated even when docking failed; the caller still gets the result
    // of the docking itself.
    AdjustDockingLayout(NULL);
    return bResult;
}

void CRAZPOleCntrFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    COleCntrFrameWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        AdjustDockingLayout(NULL);
}

void CRAZPOleCntrFrameWnd::OnSizing(UINT, LPRECT pRect)
{
    Default();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // WM_SIZING carries the proposed rectangle while the window still has its old one. Only sizes
    // are compared: a window of 800x600 dragged to 820x600 renegotiates, while a rectangle of
    // 800x600 at another position does not.
    if (pRect != NULL && CRect(pRect).Size() != rectWindow.Size())
        AdjustDockingLayout(NULL);
}

LRESULT CRAZPOleCntrFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    COleCntrFrameWnd::OnIdleUpdateCmdUI();
    // The floating mini frames are updated first, with the caller's parameters; the bars collected
    // below get fixed ones.
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    // The bars by handle: an update handler may destroy bars, or the frame.
    std::vector<HWND> bars;
    const CObList& lstBars = m_dockManager.GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pBar = (CWnd*)lstBars.GetNext(pos);
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            bars.push_back(pBar->GetSafeHwnd());
    }
    CRAZPSenderGuard guard(this);
    for (HWND hwndBar : bars)
    {
        // The handle is looked up again on each turn, because a handler run for an earlier bar may
        // have destroyed this one. The permanent map then gives NULL and the bar is skipped.
        CWnd* pBar = CWnd::FromHandlePermanent(hwndBar);
        if (pBar != NULL && !RAZPNotify(guard, [&] {
                // The wParam of TRUE lets controls without a command handler be disabled. The last
                // two arguments make the message go to all levels of children, but only to windows
                // with a permanent MFC object.
                pBar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            }))
            return 0;
    }
    return 0;
}

void CRAZPOleCntrFrameWnd::OnDestroy()
{
    DestroyMiniFrames();
    RAZPDestroyFrameChildren(this, NULL);
    // The toolbar list is global, so this sweep covers toolbars of other frames too. Entries
    // without a window, or whose window now maps to another object, are unlinked but not deleted.
    // GetNext has already moved pos on, which is why the removal uses the saved position.
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        CWnd* pBar = (CWnd*)g_allToolbars.GetNext(pos);
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar)
            g_allToolbars.RemoveAt(posCur);
    }
    COleCntrFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// In-place frames
// ---------------------------------------------------------------------------

namespace {

// g_pActiveInPlaceFrame restored from the handle remembered on activation.
CFrameWnd* FrameOfHandle(HWND hwnd)
{
    // Keeping a handle instead of a pointer lets a frame that was destroyed in the meantime come
    // back as NULL. The permanent map makes no temporary object, and a window that is not a frame
    // also gives NULL.
    if (hwnd == NULL || !::IsWindow(hwnd))
        return NULL;
    return DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hwnd));
}

}  // namespace

// The document flavour binds its dock manager too: its bars need a manager
// that knows their frame.
template <class TBase>
CRAZPOleInPlaceFrame<TBase>::CRAZPOleInPlaceFrame() : m_Impl(this), m_hwndLastTopLevelFrame(NULL)
{
    m_dockManager.Create(this);
}

template <class TBase>
BOOL CRAZPOleInPlaceFrame<TBase>::PreCreateWindow(CREATESTRUCT& cs)
{
    this->BindDockManager(cs, FALSE);
    return TBase::PreCreateWindow(cs);
}

template <class TBase>
BOOL CRAZPOleInPlaceFrame<TBase>::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                            CCreateContext* pContext)
{
    return this->LoadToolkitFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext, FALSE);
}

template <class TBase>
void CRAZPOleInPlaceFrame<TBase>::RecalcLayout(BOOL bNotify)
{
    TBase::RecalcLayout(bNotify);
    // MFC keeps this flag set while a CFrameWnd layout is running, so a nested call stops here and
    // does not start a second docking pass inside the first.
    if (this->m_bInRecalcLayout)
        return;
    // The document-object flavour leaves the layout pass to the adjustment.
    if (!std::is_same<TBase, COleDocIPFrameWnd>::value)
        m_dockManager.LayoutBars(NULL);
    m_dockManager.AdjustDockingLayout(NULL);
    CView* pView = this->GetActiveView();
    if (m_dockManager.IsPrintPreviewValid() && pView != NULL &&
        pView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)))
    {
        const CRect rect = m_dockManager.GetClientAreaBounds();
        pView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

template <class TBase>
BOOL CRAZPOleInPlaceFrame<TBase>::PreTranslateMessage(MSG* pMsg)
{
    const UINT uiMsg = pMsg->message;
    // This lets through the button-down and button-up messages of the non-client area. Its double
    // clicks match no later branch either and go straight to the base class.
    if (uiMsg >= WM_NCLBUTTONDOWN && uiMsg <= WM_NCMBUTTONDBLCLK && uiMsg != WM_NCLBUTTONDBLCLK &&
        uiMsg != WM_NCRBUTTONDBLCLK && uiMsg != WM_NCMBUTTONDBLCLK)
    {
        // Non-client messages already carry screen coordinates. The casts to short keep the sign
        // on a monitor left of or above the primary one: a low word of 0xFFF6 is -10, not 65526.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        if (m_Impl.ProcessMouseClick(uiMsg, pt, pMsg->hwnd))
            return TRUE;
    }
    else if (uiMsg == WM_KEYDOWN)
    {
        // The help key skips the toolkit's keyboard handling and stays available to the base
        // class.
        if (!CRAZPFrameImpl::IsHelpKey(pMsg) && m_Impl.ProcessKeyboard((int)pMsg->wParam))
            return TRUE;
    }
    else if (uiMsg == WM_MOUSEMOVE)
    {
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        if (CRAZPDlgImpl::ProcessMouseMove(pt))
            return TRUE;
    }
    else if (uiMsg == WM_LBUTTONDOWN || (uiMsg >= 0x203 && uiMsg <= 0x209))
    {
        // Every client button message from WM_LBUTTONDOWN to 0x209 comes here except WM_LBUTTONUP,
        // which lies between the two tests and goes to the base class.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        HWND hwnd = pMsg->hwnd;
        if (::IsWindow(hwnd))
            ::ClientToScreen(hwnd, &pt);
        // The click may have destroyed its target window. The message then counts as handled,
        // because the base class would work on a dead handle.
        if (m_Impl.ProcessMouseClick(uiMsg, pt, hwnd) || !::IsWindow(hwnd))
            return TRUE;
    }
    return TBase::PreTranslateMessage(pMsg);
}

template <class TBase>
void CRAZPOleInPlaceFrame<TBase>::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    this->SwitchPreviewMode(bPreview, pState);
    // The layout must follow the switch, since it is RecalcLayout that sizes the preview view.
    RecalcLayout(TRUE);
}

template <class TBase>
BOOL CRAZPOleInPlaceFrame<TBase>::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    return WrapContainerFrame(pWndFrame, pWndDoc);
}

// Replaces a plain container frame object by a toolkit container frame on
// the same window; no pointer to the old object survives.
template <class TBase>
BOOL CRAZPOleInPlaceFrame<TBase>::WrapContainerFrame(CFrameWnd* pWndFrame, CFrameWnd*)
{
    if (pWndFrame == NULL || pWndFrame->IsKindOf(RUNTIME_CLASS(CRAZPOleCntrFrameWnd)))
        return TRUE;
    CRAZPOleCntrFrameWnd* pNew = new CRAZPOleCntrFrameWnd(this);
    // Detaching first keeps the container's window alive: deleting a CWnd that still holds its
    // handle would destroy the window.
    HWND hwnd = pWndFrame->Detach();
    const BOOL bMainWasOld = (CFrameWnd*)this->m_pMainFrame == pWndFrame;
    // Both comparisons are made before the delete, while the old pointer is still valid. The
    // handle test also catches a document frame that is a different object on the same window.
    const BOOL bDocWasOld = (CFrameWnd*)this->m_pDocFrame == pWndFrame ||
                            (this->m_pDocFrame != NULL && this->m_pDocFrame->GetSafeHwnd() == hwnd);
    delete pWndFrame;
    pNew->Attach(hwnd);
    // The window exists already, so PreCreateWindow will not bind the manager for this object.
    pNew->GetDockManager()->Create(pNew);
    // A main frame pointer that was empty is filled as well, while an empty document frame pointer
    // stays empty.
    if (bMainWasOld || this->m_pMainFrame == NULL)
        this->m_pMainFrame = pNew;
    if (bDocWasOld)
        this->m_pDocFrame = pNew;
    return TRUE;
}

template <class TBase>
void CRAZPOleInPlaceFrame<TBase>::AdjustDockingLayout(HDWP hdwp)
{
    m_dockManager.LayoutBars(hdwp);
}

template <class TBase>
void CRAZPOleInPlaceFrame<TBase>::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    TBase::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
    {
        m_Impl.DeactivateMenu();
        // Closing the menu runs its owner's code, which may close this frame.
        CRAZPSenderGuard guard(this);
        if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()) &&
            !RAZPSendNotice(guard, g_pActivePopupMenu, WM_CLOSE, 0, 0))
            return;
        // Another frame may have become active already; its entry must not be overwritten.
        if (g_pActiveInPlaceFrame == this)
            g_pActiveInPlaceFrame = FrameOfHandle(m_hwndLastTopLevelFrame);
        return;
    }
    if (nState == WA_CLICKACTIVE)
        this->UpdateWindow();
    // A repeated activation must not record this frame as its own predecessor. If B takes over
    // from A, B stores A's handle, and a second activation of B leaves it there, so deactivating B
    // brings A back.
    if (g_pActiveInPlaceFrame != this)
        m_hwndLastTopLevelFrame = g_pActiveInPlaceFrame != NULL ? g_pActiveInPlaceFrame->GetSafeHwnd() : NULL;
    g_pActiveInPlaceFrame = this;
}

template <class TBase>
void CRAZPOleInPlaceFrame<TBase>::OnClose()
{
    // The frame implementation can refuse the close, and the base class then does not see it.
    if (!m_Impl.OnCloseFrame())
        return;
    TBase::OnClose();
}

template <class TBase>
void CRAZPOleInPlaceFrame<TBase>::OnDestroy()
{
    CRAZPSenderGuard guard(this);
    if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()) &&
        !RAZPSendNotice(guard, g_pActivePopupMenu, WM_CLOSE, 0, 0))
        return;
    // The global pointer is moved off this frame before its window goes, so that it does not
    // outlive the frame.
    if (g_pActiveInPlaceFrame == this)
        g_pActiveInPlaceFrame = FrameOfHandle(m_hwndLastTopLevelFrame);
    m_Impl.DeactivateMenu();
    this->DestroyFrameParts(NULL);
    TBase::OnDestroy();
}

template <class TBase>
LRESULT CRAZPOleInPlaceFrame<TBase>::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    TBase::OnIdleUpdateCmdUI();
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    CRAZPOleCntrFrameWnd* pCntr = DYNAMIC_DOWNCAST(CRAZPOleCntrFrameWnd, this->m_pMainFrame);
    // The container frame is updated by a direct call in the same idle pass, which reaches the
    // server's bars docked there. A main frame that has not been wrapped fails the downcast and is
    // skipped.
    if (pCntr != NULL && ::IsWindow(pCntr->GetSafeHwnd()))
        pCntr->OnIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

// The template bodies are in this source file, so other sources link against these two
// instantiations. A further MFC base would need its own line here.
template class CRAZPOleInPlaceFrame<COleIPFrameWnd>;
template class CRAZPOleInPlaceFrame<COleDocIPFrameWnd>;

// The message map both in-place frames share.
#define RAZP_OLE_IP_FRAME_MESSAGE_MAP(class_name, base_class)  \
    BEGIN_MESSAGE_MAP(class_name, base_class)                  \
        ON_WM_MENUCHAR()                                       \
        ON_WM_ACTIVATE()                                       \
        ON_WM_CLOSE()                                          \
        ON_WM_DESTROY()                                        \
        ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)      \
        RAZP_ON_FRAME_BAR_MESSAGES()                           \
    END_MESSAGE_MAP()

// The runtime class and the message map both name the MFC class as their base, because the
// template between them declares neither. A handler added to the template therefore takes effect
// only once it is listed in the shared map macro.
IMPLEMENT_DYNCREATE(CRAZPOleIPFrameWnd, COleIPFrameWnd)
RAZP_OLE_IP_FRAME_MESSAGE_MAP(CRAZPOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNCREATE(CRAZPOleDocIPFrameWnd, COleDocIPFrameWnd)
RAZP_OLE_IP_FRAME_MESSAGE_MAP(CRAZPOleDocIPFrameWnd, COleDocIPFrameWnd)

