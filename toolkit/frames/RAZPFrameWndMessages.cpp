// Message handling of the toolkit's SDI frame: creation and destruction,
// size, commands, key routing, print preview, help and the non-client area.
#include "RAZPFrameWnd.h"
#include "RAZPBaseControlBar.h"
#include "RAZPToolBar.h"
#include "RAZPVisualManager.h"
#include "RAZPRibbonBar.h"
#include "RAZPFrameList.h"
#include "RAZPDockingState.h"
#include <afxpriv.h>
#include <afxres.h>
#include <afxole.h>
#include <vector>

// Drives the SDI frame from creation to destruction, handing much of the work to m_Impl and
// m_dockManager and the rest to CFrameWnd. The handle in m_hwndPrintPreviewFrame ties the preview
// handling together: OnSetPreviewMode writes it on the top-level frame, OnClose reads it to end
// the preview instead of the frame, and OnDestroy has it cleared when the previewed frame dies
// first. OnSize runs layout hooks that may destroy the frame, so it touches members afterwards
// only once the guard has reported the frame alive.
BEGIN_MESSAGE_MAP(CRAZPFrameWnd, CFrameWnd)
    RAZP_ON_FRAME_WINDOW_MESSAGES()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

UINT RAZM_POSTSETPREVIEWFRAME = ::RegisterWindowMessageA("RAZM_POSTSETPREVIEWFRAME");

// Destroys the windows still parented to pFrame, handles collected first.
void RAZPDestroyFrameChildren(CWnd* pFrame, HWND hwndKeep)
{
    std::vector<HWND> children;
    for (HWND hwnd = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); hwnd != NULL;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        children.push_back(hwnd);
    for (HWND hwnd : children)
    {
        // Destroying one child can run handlers that destroy or reparent others, so each collected
        // handle is checked again just before use. A window that has moved to another parent by
        // then survives.
        if (hwnd != hwndKeep && ::IsWindow(hwnd) && ::GetParent(hwnd) == pFrame->GetSafeHwnd())
            ::DestroyWindow(hwnd);
    }
}

int CRAZPFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    m_Impl.SetHasBorder((lpcs->style & WS_BORDER) != 0);
    CRAZPFrameImpl::AddFrame(this);
    m_Impl.OnChangeVisualManager();
    return 0;
}

void CRAZPFrameWnd::OnClose()
{
    CFrameWnd* pPreview = GetPrintPreviewFrame();
    if (pPreview != NULL)
    {
        m_hwndPrintPreviewFrame = NULL;
        // last act: closing the preview ends the close
        pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        return;
    }
    m_hwndPrintPreviewFrame = NULL;
    if (!m_Impl.OnCloseFrame())
        return;
    CFrameWnd::OnClose();
}

void CRAZPFrameWnd::OnDestroy()
{
    // A frame that dies while its view is previewed leaves no record behind.
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop != NULL && pTop != this && pTop->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        ((CRAZPFrameWnd*)pTop)->ForgetPrintPreviewFrame(this);
    DestroyFrameParts(NULL);
    CFrameWnd::OnDestroy();
}

// The record is a handle, not a pointer, so a preview frame that has died is caught by IsWindow
// and yields NULL. The permanent map is used because a temporary wrapper would not be the real
// frame object.
CFrameWnd* CRAZPFrameWnd::GetPrintPreviewFrame() const
{
    if (m_hwndPrintPreviewFrame == NULL || !::IsWindow(m_hwndPrintPreviewFrame))
        return NULL;
    return DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hwndPrintPreviewFrame));
}

void CRAZPFrameWnd::ForgetPrintPreviewFrame(CFrameWnd* pFrame)
{
    if (pFrame != NULL && pFrame->GetSafeHwnd() == m_hwndPrintPreviewFrame)
        m_hwndPrintPreviewFrame = NULL;
}

// SIZE_RESTORED has two paths: coming from maximized it forces a full RecalcLayout, otherwise it
// only adjusts the docking layout. Maximize and then restore, for example, takes the first branch
// twice and leaves m_bWasMaximized FALSE, so the next border drag takes the second.
void CRAZPFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_Impl.UpdateCaption();
    m_dockManager.ShowOrHideMiniFrames(!m_bIsMinimized);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        return;
    }
    // The layout runs the bars' hooks, which may close this frame.
    CRAZPSenderGuard guard(this);
    m_dockManager.m_bSizeFrame = TRUE;
    // When RAZPNotify answers FALSE the frame is gone, so m_bSizeFrame must not be reset on that
    // way out.
    if (!RAZPNotify(guard, [&] { CFrameWnd::OnSize(nType, cx, cy); }) ||
        !RAZPNotify(guard, [&] { AdjustDockingLayout(NULL); }))
        return;
    m_dockManager.m_bSizeFrame = FALSE;
}

void CRAZPFrameWnd::OnSizing(UINT, LPRECT)
{
    Default();
    AdjustDockingLayout(NULL);
}

BOOL CRAZPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // -1 means undecided; 0 and 1 are final answers, and both skip the base class.
    const int nResult = m_Impl.PreTranslateFrameMessage(pMsg, TRUE);
    if (nResult != -1)
        return nResult;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CRAZPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    CFrameWnd* pTop = g_pActiveInPlaceFrame != NULL ? g_pActiveInPlaceFrame : GetTopLevelFrame();
    if (pTop != NULL && pTop->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        ((CRAZPFrameWnd*)pTop)->m_hwndPrintPreviewFrame = bPreview ? GetSafeHwnd() : NULL;
    SwitchPreviewMode(bPreview, pState);
    AdjustDockingLayout(NULL);
    RecalcLayout(TRUE);
    PostPreviewLook(bPreview);
}

void CRAZPFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    KeepWindowMenuOff(hMenuAlt);
}

void CRAZPFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    // The menu is switched at once; the base class then queues the same update for idle time.
    OnUpdateFrameMenu(hMenuAlt);
    CFrameWnd::DelayUpdateFrameMenu(hMenuAlt);
}

void CRAZPFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_Impl.OnNcMouseMove(nHitTest, point);
    if (nHitTest == HTCAPTION && IsZoomed() && m_Impl.IsOwnerDrawCaption())
    {
        CRAZPRibbonBar* pRibbon = m_Impl.GetRibbonBar();
        const BOOL bRibbonCaption = pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) &&
                                    pRibbon->IsWindowVisible() && pRibbon->IsReplaceFrameCaption();
        // Returning here keeps the default handling away from the owner-drawn caption of a
        // maximized frame, unless a visible ribbon stands in for that caption.
        if (!bRibbonCaption)
            return;
    }
    Default();
}

