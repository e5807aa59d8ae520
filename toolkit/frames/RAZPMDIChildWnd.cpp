// The toolkit's MDI child frame (see RAZPMDIChildWnd.h).
#include "RAZPMDIChildWnd.h"
#include "RAZPNotify.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPTabWnd.h"
#include "RAZPBaseControlBar.h"
#include "RAZPDockingControlBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPVisualManager.h"
#include "RAZPGlobalUtils.h"
#include "RAZPPrintPreviewView.h"
#include <afxpriv.h>
#include <algorithm>
#include <afxres.h>
#include <afxext.h>

// Runs an MDI child frame and keeps three parties in step with it: the MDI frame's client area
// tabs, the child's own dock manager, and a docking pane it may host as a tabbed document.
// OnCreate finds the MDI frame that the other methods rely on and test for NULL, and AttachPane
// takes in a pane that OnDestroy hands back to that frame. Size changes end in RecalcLayout or the
// docking layout, and AdjustClientArea places the hosted pane or the view. Many steps run handlers
// that may destroy the child, so they go through a CRAZPSenderGuard, and a FALSE answer means
// members may no longer be touched.
IMPLEMENT_DYNCREATE(CRAZPMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CRAZPMDIChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_STYLECHANGED()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETICON, OnSetIcon)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(RAZM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

namespace {
// Shared by all children, because one activation can set off another, in this child or in a
// sibling. A nested OnMDIActivate still updates the mini frames and m_bActive, but skips the base
// class and the tab activation, which ends the recursion.
BOOL s_bInMDIActivate = FALSE;
}

CRAZPMDIChildWnd::CRAZPMDIChildWnd()
    : m_Impl(this), m_pMDIFrame(NULL),
      m_bWasMaximized(FALSE), m_bIsMinimized(FALSE), m_rectOriginal(0, 0, 0, 0), m_bActive(FALSE),
      m_pTabbedControlBar(NULL)
{
}

CRAZPMDIChildWnd::~CRAZPMDIChildWnd()
{
}

BOOL CRAZPMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.Create(this);
    return CMDIChildWnd::PreCreateWindow(cs);
}

// Places the child so that its client area, not its window, fills the MDI client. With a client of
// 800 x 600 and margins of 4 left, 23 top, 4 right and 4 bottom, the window goes to (-4, -23) with
// a size of 808 x 627, and its caption and borders are clipped away.
void CRAZPMDIChildWnd::MoveOverClientArea()
{
    CWnd* pClient = GetParent();
    if (pClient == NULL)
        return;
    CRect rectClient;
    pClient->GetClientRect(rectClient);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectOwnClient;
    GetClientRect(rectOwnClient);
    ClientToScreen(rectOwnClient);
    // Widen by the child's own non-client margins.
    rectClient.left -= rectOwnClient.left - rectWindow.left;
    rectClient.top -= rectOwnClient.top - rectWindow.top;
    rectClient.right += rectWindow.right - rectOwnClient.right;
    rectClient.bottom += rectWindow.bottom - rectOwnClient.bottom;
    SetWindowPos(NULL, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int CRAZPMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The window's direct parent is the MDI client, and the frame is one level above it.
    // m_pMDIFrame stays NULL when that frame is of another class.
    CWnd* pClient = CWnd::FromHandle(::GetParent(m_hWnd));
    m_pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, pClient != NULL ? pClient->GetParent() : NULL);
    m_Impl.SetHasBorder((lpcs->style & WS_BORDER) != 0);

    const BOOL bNoSysMenu = (lpcs->style & WS_SYSMENU) == 0;
    // Kept before MoveOverClientArea changes the placement; OnStyleChanged returns the child to
    // this rectangle when it gains WS_SYSMENU. The creation coordinates are already relative to
    // the MDI client.
    if (bNoSysMenu && pClient != NULL)
        m_rectOriginal = CRect(lpcs->x, lpcs->y, lpcs->x + lpcs->cx, lpcs->y + lpcs->cy);

    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;

    // The client's and the frame's handlers may destroy this child or the frame.
    CRAZPSenderGuard guard(this);
    // The frame is watched as well as the child, since the messages sent below may end either of
    // them. A return of -1 makes the window creation fail.
    guard.Watch(m_pMDIFrame);
    if (bNoSysMenu && pClient != NULL && (m_pMDIFrame == NULL || !m_pMDIFrame->IsMDITabbedGroup()))
    {
        if (!RAZPSendNotice(guard, pClient, WM_SETREDRAW, FALSE, 0))
            return -1;
        MoveOverClientArea();
        if (!RAZPSendNotice(guard, pClient, WM_SETREDRAW, TRUE, 0))
            return -1;
    }

    if (m_pMDIFrame != NULL && m_pMDIFrame->GetDockManager()->IsPrintPreviewValid() &&
        !RAZPSendNotice(guard, m_pMDIFrame, WM_CLOSE, 0, 0))
        return -1;

    CRAZPFrameImpl::AddFrame(this);
    // Posted rather than sent, so the visual manager change is handled after creation has finished
    // and the final zoom state is known.
    PostMessage(RAZM_CHANGEVISUALMANAGER);
    return 0;
}

LRESULT CRAZPMDIChildWnd::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (!IsZoomed() && (m_pMDIFrame == NULL || !m_pMDIFrame->IsMDITabbedGroup()))
        m_Impl.OnChangeVisualManager();
    return 0;
}

void CRAZPMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    m_dockManager.ShowOrHideMiniFrames(bActivate);
    m_bActive = bActivate;
    if (s_bInMDIActivate)
        return;
    s_bInMDIActivate = TRUE;
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // The tab's activation is announced: its handler may close this child.
    BOOL bLived = TRUE;
    if (bActivate && m_pMDIFrame != NULL && pActivateWnd != NULL)
    {
        CRAZPMDIFrameWnd* pFrame = m_pMDIFrame;
        const HWND hwndActivate = pActivateWnd->GetSafeHwnd();
        CRAZPSenderGuard guard(this);
        bLived = RAZPNotify(guard, [&] { pFrame->GetClientArea().ActivateChildTab(hwndActivate); });
    }
    // The flag is static, so it can and must be cleared even when this child has died; left set,
    // it would block the activation work of every other child.
    s_bInMDIActivate = FALSE;
    if (!bLived)
        return;

    if ((bActivate && m_pMDIFrame != NULL && m_pMDIFrame->GetDockManager()->IsOleInPlaceActive()) ||
        m_pNotifyHook != NULL)
    {
        if (m_pMDIFrame != NULL)
            g_razpGlobalUtils.ForceAdjustLayout(m_pMDIFrame->GetDockManager(), TRUE);
    }
}

// The tab group test comes last and wins: a child without WS_SYSMENU is shown maximized, but
// inside MDI tab groups it is shown normal, whatever the caller asked for.
void CRAZPMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if ((GetStyle() & WS_SYSMENU) == 0)
        nCmdShow = SW_SHOWMAXIMIZED;
    if (m_pMDIFrame != NULL && m_pMDIFrame->IsMDITabbedGroup())
        nCmdShow = SW_SHOWNORMAL;
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

BOOL CRAZPMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // While a popup menu is open, keys skip the base class and its accelerators, so that they are
    // dispatched normally.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pMDIFrame != NULL &&
        g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        return FALSE;
    // Escape ends a tab drag of the child's tab group.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pTabGroup->GetSafeHwnd() != NULL &&
        ::GetCapture() == m_pTabGroup->GetSafeHwnd())
        m_pTabGroup->PostMessage(WM_CANCELMODE);
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

void CRAZPMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    SyncClientTabs(FALSE);
}

void CRAZPMDIChildWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMDIChildWnd::OnShowWindow(bShow, nStatus);
    // The visibility changes after this message: the tabs follow later.
    if (m_pMDIFrame != NULL && ::IsWindow(m_pMDIFrame->GetClientArea().GetSafeHwnd()))
        m_pMDIFrame->GetClientArea().PostMessage(RAZP_WM_SYNCTABS);
}

// Answers TRUE when there is no client area to update, so that OnSetText still passes the text on
// to m_Impl in a child without a toolkit MDI frame.
BOOL CRAZPMDIChildWnd::SyncClientTabs(BOOL bScroll)
{
    if (m_pMDIFrame != NULL && ::IsWindow(m_pMDIFrame->GetClientArea().GetSafeHwnd()))
        return m_pMDIFrame->GetClientArea().SyncTabs(bScroll);
    return TRUE;
}

// Default stores the new text first, so the tabs read the current title when they are
// synchronized.
LRESULT CRAZPMDIChildWnd::OnSetText(WPARAM, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if (SyncClientTabs(TRUE))
        m_Impl.OnSetText((LPCTSTR)lParam);
    return lResult;
}

LRESULT CRAZPMDIChildWnd::OnSetIcon(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    SyncClientTabs(FALSE);
    return lResult;
}

// -1 stands for no hosted pane, or for one whose window is already gone.
int CRAZPMDIChildWnd::GetHostedBarID() const
{
    if (m_pTabbedControlBar == NULL || !::IsWindow(m_pTabbedControlBar->GetSafeHwnd()))
        return -1;
    return m_pTabbedControlBar->GetDlgCtrlID();
}

// NULL means no document, while a document that was never saved gives an empty string. The pointer
// refers to the document's own path string, so it must not be kept beyond a change of path or the
// end of the document.
LPCTSTR CRAZPMDIChildWnd::GetDocumentName(CObject**)
{
    CDocument* pDoc = GetActiveDocument();
    if (pDoc == NULL)
        return NULL;
    return pDoc->GetPathName();
}

BOOL CRAZPMDIChildWnd::NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup)
{
    if (m_pMDIFrame != NULL)
        return m_pMDIFrame->NotifyPopupMenuShowing(pMenuPopup);
    return m_Impl.PreparePopupMenu(pMenuPopup);
}

void CRAZPMDIChildWnd::OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup)
{
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->OnPopupMenuClosed(pMenuPopup);
    else
        m_Impl.OnPopupMenuClosed(pMenuPopup);
}

// Sizes the one window that fills the child. The hosted pane is taken only while it is flagged as
// MDI-tabbed and really has this child as its parent; otherwise the pane with the ID
// AFX_IDW_PANE_FIRST is used. FALSE means there was nothing to place.
BOOL CRAZPMDIChildWnd::AdjustClientArea()
{
    CWnd* pChildWnd = NULL;
    if (m_pTabbedControlBar != NULL && ::IsWindow(m_pTabbedControlBar->GetSafeHwnd()) &&
        m_pTabbedControlBar->IsMDITabbed() && m_pTabbedControlBar->GetParent() == this)
        pChildWnd = m_pTabbedControlBar;
    else
        pChildWnd = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pChildWnd == NULL)
        return FALSE;
    if (pChildWnd->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        pChildWnd->ModifyStyle(0, WS_CLIPSIBLINGS);
    else
        pChildWnd->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // The docked bars have already been taken out of these bounds, and the frame border is taken
    // off next. Bounds of (0, 30)-(400, 300) with a border of 2 on each side leave (2, 32)-(398,
    // 298), a pane of 396 x 266.
    CRect rect = m_dockManager.GetClientAreaBounds();
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    pChildWnd->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOACTIVATE);
    return TRUE;
}

// Tries the docking layout first and places the view or pane itself only when that reports nothing
// done. m_bInRecalcLayout stops re-entry from the size messages the layout causes. The early
// returns leave it set because the child no longer exists there.
void CRAZPMDIChildWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || IsIconic())
        return;
    m_bInRecalcLayout = TRUE;
    CView* pView = GetActiveView();
    BOOL bDocked = FALSE;
    CRAZPSenderGuard guardLayout(this);
    if (!RAZPNotify(guardLayout, [&] { bDocked = RecalcDockingLayout(pView); }))
        return;
    if (!bDocked)
    {
        // An active child with a notify hook gives its view the whole client area, with no room
        // taken off for bars or borders. Other children go through AdjustClientArea.
        if (pView != NULL && m_pMDIFrame != NULL && m_pMDIFrame->GetActiveFrame() == this && m_bActive &&
            m_pNotifyHook != NULL)
        {
            CRAZPSenderGuard guard(this);
            if (bNotify && !RAZPNotify(guard, [&] { m_pNotifyHook->OnRecalcLayout(); }))
                return;
            // The hook may have changed the view.
            pView = GetActiveView();
            CRect rectClient;
            GetClientRect(rectClient);
            if (pView != NULL)
                pView->SetWindowPos(NULL, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else
            AdjustClientArea();
    }
    m_bInRecalcLayout = FALSE;
}

// Changes to or from the maximized state need a full RecalcLayout, while plain resizing only
// adjusts the docking layout. Maximized to restored, for example, enters the first branch through
// m_bWasMaximized, recalculates and clears the flag, so the next resize takes the second branch.
void CRAZPMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    if (m_bBeingDestroyed)
        return;
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    // The frame's layout runs hooks (RecalcLayout, AdjustClientArea) that may
    // close this child.
    CRAZPSenderGuard guard(this);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        if (!RAZPNotify(guard, [&] { CMDIChildWnd::OnSize(nType, cx, cy); }))
            return;
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
        {
            if (!RAZPNotify(guard, [&] { RecalcLayout(TRUE); }))
                return;
            if (m_pNotifyHook != NULL && nType == SIZE_RESTORED &&
                (m_pMDIFrame == NULL || (!m_pMDIFrame->AreMDITabs() && !m_pMDIFrame->IsMDITabbedGroup())))
                ModifyStyle(0, 0xCF0000);
        }
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    else
    {
        // Tells the dock manager that the frame is being sized while both steps run. It is reset
        // only if the child outlives them.
        m_dockManager.m_bSizeFrame = TRUE;
        if (!RAZPNotify(guard, [&] { CMDIChildWnd::OnSize(nType, cx, cy); }) ||
            !RAZPNotify(guard, [&] { AdjustDockingLayout(NULL); }))
            return;
        m_dockManager.m_bSizeFrame = FALSE;
    }
    m_Impl.UpdateCaption();
}

void CRAZPMDIChildWnd::OnSizing(UINT, LPRECT pRect)
{
    Default();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // The proposed rectangle is compared by size alone, so a mere change of position costs no
    // layout.
    if (pRect != NULL && CRect(pRect).Size() != rectWindow.Size())
        AdjustDockingLayout(NULL);
}

void CRAZPMDIChildWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The MDI client places a maximized child so that its caption and
    // borders lie outside the client's area, which its client area fills.
    Default();
    if (m_pMDIFrame != NULL && m_pMDIFrame->IsFullScreen() && !m_pMDIFrame->AreMDITabs() &&
        !m_pMDIFrame->IsMDITabbedGroup())
    {
        // The full-screen frame is larger than the screen: nothing below its
        // size limits the child.
        const CRect& rect = m_pMDIFrame->GetFullScreenRect();
        // The limit is only ever raised: a default of 1900 with a full-screen width of 1936
        // becomes 1936, while a default of 1950 stays.
        lpMMI->ptMaxTrackSize.x = std::max((int)lpMMI->ptMaxTrackSize.x, rect.Width());
        lpMMI->ptMaxTrackSize.y = std::max((int)lpMMI->ptMaxTrackSize.y, rect.Height());
    }
}

void CRAZPMDIChildWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    Default();
    if ((lpwndpos->flags & SWP_NOSIZE) != 0)
        return;
    const BOOL bTabGroups = m_pMDIFrame != NULL && m_pMDIFrame->IsMDITabbedGroup();
    if (!IsZoomed() && !bTabGroups && m_Impl.IsOwnerDrawCaption())
        m_Impl.OnWindowPosChanging(lpwndpos);
    else if (m_Impl.m_bIsWindowRgn)
    {
        SetWindowRgn(NULL, TRUE);
        m_Impl.m_bIsWindowRgn = FALSE;
    }
}

// Reacts only when WS_SYSMENU is switched. Losing it stretches the child over the MDI client and
// removes the client's sunken edge; regaining it restores the edge and the remembered rectangle.
// In tab groups the child is not moved either way.
void CRAZPMDIChildWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    Default();
    if (nStyleType != GWL_STYLE || lpStyleStruct == NULL)
        return;
    const BOOL bOld = (lpStyleStruct->styleOld & WS_SYSMENU) != 0;
    const BOOL bNew = (lpStyleStruct->styleNew & WS_SYSMENU) != 0;
    if (bOld == bNew)
        return;
    CWnd* pClient = GetParent();
    if (pClient == NULL)
        return;
    const BOOL bTabGroups = m_pMDIFrame != NULL && m_pMDIFrame->IsMDITabbedGroup();
    if (!bNew)
    {
        // A minimized or maximized window has no useful normal rectangle to read here, so the one
        // remembered earlier is kept.
        if ((lpStyleStruct->styleOld & (WS_MINIMIZE | WS_MAXIMIZE)) == 0)
        {
            CRect rect;
            GetWindowRect(rect);
            pClient->ScreenToClient(rect);
            m_rectOriginal = rect;
        }
        if ((pClient->GetExStyle() & WS_EX_CLIENTEDGE) != 0)
            pClient->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        if (m_pMDIFrame != NULL && !bTabGroups)
        {
            CRect rectClient;
            pClient->GetClientRect(rectClient);
            if (!rectClient.IsRectEmpty())
                MoveOverClientArea();
        }
    }
    else if (m_pMDIFrame != NULL && !bTabGroups)
    {
        pClient->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        if (!m_rectOriginal.IsRectEmpty())
            SetWindowPos(NULL, m_rectOriginal.left, m_rectOriginal.top, m_rectOriginal.Width(),
                         m_rectOriginal.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CRAZPMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The application's main frame is preferred as the holder of the preview record, with the
    // child's own frame as the fallback. The record is written before the mode switches, so code
    // run by the switch already finds it.
    CRAZPMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, AfxGetMainWnd());
    if (pMain == NULL)
        pMain = m_pMDIFrame;
    if (pMain != NULL)
        pMain->SetPrintPreviewFrame(bPreview ? this : NULL);
    SwitchPreviewMode(bPreview, pState);
    AdjustDockingLayout(NULL);
    RecalcLayout(TRUE);
}

// Makes a docking pane the content of this child. FALSE has two outcomes for the caller: a NULL
// pane leaves the child as it was, while a pane that died in its hook takes the child with it, so
// the child must not be used after that.
BOOL CRAZPMDIChildWnd::AttachPane(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return FALSE;
    m_pTabbedControlBar = pBar;
    // The hook of a derived pane may destroy it: this child, left empty, goes.
    CRAZPSenderGuard guard(pBar);
    if (!RAZPNotify(guard, [&] { pBar->OnBeforeChangeParent(this, FALSE); }))
    {
        m_pTabbedControlBar = NULL;
        DestroyWindow();
        return FALSE;
    }
    // No caption while MDI-tabbed (the pane answers a caption height of 0);
    // its own caption switch stays for its return to the dock site.
    pBar->SetParent(this);
    pBar->ShowWindow(SW_SHOW);
    // Must be set, and the parent changed, before AdjustClientArea below, which otherwise would
    // not recognize the pane and would leave it unplaced.
    pBar->m_bMDITabbed = TRUE;
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->GetDockManager()->RemoveHiddenBarWindow(pBar);
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    AdjustClientArea();
    return TRUE;
}

void CRAZPMDIChildWnd::OnDestroy()
{
    // Ending the preview may take the frame with it; this child finishes
    // its own end all the same (it is in it already).
    CRAZPSenderGuard guardFrame(m_pMDIFrame);
    // When the frame dies in this step the pointer is cleared, and all later steps that need a
    // frame are skipped by their NULL tests.
    if (m_pMDIFrame != NULL && m_pMDIFrame->GetDockManager()->IsPrintPreviewValid() &&
        !RAZPSendNotice(guardFrame, m_pMDIFrame, WM_CLOSE, 0, 0))
        m_pMDIFrame = NULL;
    if (m_pMDIFrame != NULL)
    {
        // A previewing child that dies leaves no record on the MDI frame.
        if (m_pMDIFrame->GetPrintPreviewFrame() == this)
            m_pMDIFrame->SetPrintPreviewFrame(NULL);
    }

    // The pane is moved out before RAZPDestroyFrameChildren runs; still parented here, it would be
    // destroyed with the other children. Hidden and listed with the frame's dock manager, it can
    // be shown again later. While the frame itself is closing this is skipped, and the pane goes
    // down with the child.
    CRAZPDockingControlBar* pBar = m_pTabbedControlBar;
    m_pTabbedControlBar = NULL;
    if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()) && pBar->GetParent() == this && m_pMDIFrame != NULL &&
        !m_pMDIFrame->IsClosing())
    {
        pBar->ShowWindow(SW_HIDE);
        // Still a document: showing it again opens a new child.
        pBar->SetParent(m_pMDIFrame);
        m_pMDIFrame->GetDockManager()->AddHiddenBarWindow(pBar);
    }

    CRAZPFrameImpl::RemoveFrame(this);
    DestroyMiniFrames();
    RAZPDestroyFrameChildren(this, NULL);
    m_pTabGroup = NULL;
    CMDIChildWnd::OnDestroy();
}

// Reports the background as erased without painting it, since the pane or view covers the area and
// erasing first would flicker.
BOOL CRAZPMDIChildWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CRAZPMDIChildWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return Default();
}

void CRAZPMDIChildWnd::OnNcPaint()
{
    // The tests run left to right, so m_Impl paints only for a child that is neither maximized nor
    // in tab groups and has an owner-drawn caption. A FALSE from it falls back to the standard
    // painting.
    if (IsZoomed() || (m_pMDIFrame != NULL && m_pMDIFrame->IsMDITabbedGroup()) || !m_Impl.IsOwnerDrawCaption() ||
        !m_Impl.OnNcPaint())
        Default();
}

void CRAZPMDIChildWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!IsZoomed() && (m_pMDIFrame == NULL || !m_pMDIFrame->IsMDITabbedGroup()))
    {
        CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
        // Without WS_BORDER the system reserves no caption, so its height is taken off here for
        // the drawn one. With a caption of 23, a proposed top of 100 becomes 123 before Default
        // takes off the remaining borders.
        if (pManager != NULL && pManager->IsOwnerDrawFrameCaption() && (GetStyle() & WS_BORDER) == 0 &&
            lpncsp != NULL)
            lpncsp->rgrc[0].top += ::GetSystemMetrics(SM_CYCAPTION);
    }
    Default();
}

BOOL CRAZPMDIChildWnd::DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (pBar == NULL)
        return FALSE;
    // Bars of an MDI child never float.
    const BOOL bCanFloat = pBar->CanFloat();
    // bCanFloat was read before the flag is cleared, so a bar that could float still takes the
    // docking path below even if it cannot be resized. The caller's rectangle is ignored. A bar
    // that can neither float nor be resized is simply added to the frame.
    if (bCanFloat)
        pBar->m_dwDockingFlags &= ~(DWORD)RAZP_DOCK_FLAG_FLOAT;
    if (pBar->CanBeResized() || bCanFloat)
    {
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        return m_dockManager.DockControlBar(pBar, nDockBarID, NULL);
    }
    return AddControlBar(pBar, TRUE);
}

