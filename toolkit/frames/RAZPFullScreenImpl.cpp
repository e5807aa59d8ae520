// Full-screen state of a toolkit frame: entering and leaving full-screen mode.
#include "RAZPFullScreenImpl.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPRibbonBar.h"
#include "RAZPMenuBar.h"
#include "RAZPDockManager.h"
#include "RAZPDockBar.h"
#include "RAZPSlider.h"
#include "RAZPToolbarButton.h"
#include "RAZPLocalResource.h"
#include "RAZPRegistry.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPAppBarWnd.h"
#include "RAZPNotify.h"

#include "../../res/toolkit/frames_ids.h"

IMPLEMENT_DYNAMIC(CRAZPFullScreenToolBar, CRAZPToolBar)

// The full-screen toolbar's control ID.
static const UINT kFullScreenBarID = 0xE830;

CRAZPFullScreenImpl::CRAZPFullScreenImpl(CRAZPFrameImpl* pImpl)
    : m_rectFullScreen(0, 0, 0, 0), m_pFullScreenToolbar(NULL), m_bFullScreen(FALSE), m_bShowMenu(TRUE),
      m_rectNormal(0, 0, 0, 0), m_pImpl(pImpl), m_uiFullScreenID((UINT)-1), m_bChildMaximizedOnEntry(FALSE),
      m_bToldAppBars(FALSE)
{
}

CRAZPFullScreenImpl::~CRAZPFullScreenImpl()
{
    OnToolbarDestroyed(NULL);
    TellAppBarsLeft();
}

void CRAZPFullScreenImpl::TellAppBarsLeft()
{
    if (!m_bToldAppBars)
        return;
    m_bToldAppBars = FALSE;
    CRAZPAppBarWnd::NotifyFullScreenFrame(FALSE);
}

void CRAZPFullScreenImpl::OnGetMinMaxInfo(MINMAXINFO* pMMI) const
{
    if (!m_bFullScreen || pMMI == NULL)
        return;
    pMMI->ptMaxSize.x = pMMI->ptMaxTrackSize.x = m_rectFullScreen.Width();
    pMMI->ptMaxSize.y = pMMI->ptMaxTrackSize.y = m_rectFullScreen.Height();
}

void CRAZPFullScreenImpl::OnToolbarDestroyed(CRAZPToolBar* pBar)
{
    // NULL: the owner goes; delete what is still alive.
    if (pBar != NULL && pBar != m_pFullScreenToolbar)
        return;
    CRAZPToolBar* pToolbar = m_pFullScreenToolbar;
    m_pFullScreenToolbar = NULL;
    if (pToolbar == NULL || !CRAZPBaseControlBar::IsLiveBarObject(pToolbar))
        return;
    // last act: the bar is looked up again among the live bars before it is deleted
    if (pBar == NULL && ::IsWindow(pToolbar->GetSafeHwnd()))
        pToolbar->DestroyWindow();
    if (CRAZPBaseControlBar::IsLiveBarObject(pToolbar))
        delete pToolbar;
}

BOOL CRAZPFullScreenImpl::ShowFullScreen(CFrameWnd* pFrame)
{
    if (m_uiFullScreenID == (UINT)-1 || m_bFullScreen || pFrame == NULL || !::IsWindow(pFrame->GetSafeHwnd()) ||
        m_pImpl == NULL)
        return FALSE;

    pFrame->GetWindowRect(m_rectNormal);
    CWnd* pParent = pFrame->GetParent();
    if (pParent != NULL && (pFrame->GetStyle() & WS_CHILD) != 0)
        pParent->ScreenToClient(m_rectNormal);

    // The normal layout is kept with this frame's state (two frames of one
    // application share the profile and the resource ID); leaving puts it
    // back.
    StoreBarLayout(m_entryLayout);

    // The bars shown now are hidden; they stay in their rows and sides.
    m_lstHiddenBars.RemoveAll();
    CRAZPDockManager* pManager = m_pImpl->m_pDockManager;
    CRAZPBaseControlBar* pMenuBar = m_pImpl->GetMenuBar();
    if (pManager != NULL)
    {
        CObList lstBars;
        pManager->GetControlBarsList(lstBars, TRUE, NULL, TRUE);
        for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, lstBars.GetNext(pos));
            // Dock bars and sliders follow the bars they hold, tabs their
            // tabbed bar (which keeps its active tab).
            if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !pBar->IsVisible() ||
                pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockBar)) || pBar->IsKindOf(RUNTIME_CLASS(CRAZPSlider)) ||
                pBar->GetParentTabbedBar() != NULL ||
                (pBar == pMenuBar && m_bShowMenu) || m_lstHiddenBars.Find(pBar->GetSafeHwnd()) != NULL)
                continue;
            m_lstHiddenBars.AddTail(pBar->GetSafeHwnd());
        }
        // The bars' hooks may destroy the frame (and this with it).
        CRAZPSenderGuard guard(pFrame);
        for (POSITION pos = m_lstHiddenBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)CWnd::FromHandlePermanent(m_lstHiddenBars.GetNext(pos));
            if (pBar != NULL && !RAZPNotify(guard, [&] { pBar->ShowControlBar(FALSE, TRUE, FALSE); }))
                return FALSE;
        }
    }

    // The client area covers the monitor that holds the frame; the caption
    // and the borders lie beyond it.
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rectMonitor(mi.rcMonitor);
    CRect rectWindow, rectClient;
    pFrame->GetWindowRect(rectWindow);
    pFrame->GetClientRect(rectClient);
    pFrame->ClientToScreen(rectClient);
    m_rectFullScreen.SetRect(rectMonitor.left - (rectClient.left - rectWindow.left),
                             rectMonitor.top - (rectClient.top - rectWindow.top),
                             rectMonitor.right + (rectWindow.right - rectClient.right),
                             rectMonitor.bottom + (rectWindow.bottom - rectClient.bottom));
    // On from here: the frame's size answer lets it grow beyond the screen.
    m_bFullScreen = TRUE;
    CRect rectPlace = m_rectFullScreen;
    const BOOL bTopLevel = (pFrame->GetStyle() & WS_CHILD) == 0;
    if (!bTopLevel && pParent != NULL)
        pParent->ScreenToClient(rectPlace);
    // A top-level frame covers the screen as a full-screen program does:
    // the program's docked app bars, always on top or not, go below it as
    // they do for one the shell tells them of, and the frame comes on top.
    CRAZPSenderGuard guard(pFrame);
    if (bTopLevel && !m_bToldAppBars)
    {
        m_bToldAppBars = TRUE;
        if (!RAZPNotify(guard, [&] { CRAZPAppBarWnd::NotifyFullScreenFrame(TRUE); }))
            return FALSE;
    }
    pFrame->SetWindowPos(bTopLevel ? &CWnd::wndTop : NULL, rectPlace.left, rectPlace.top, rectPlace.Width(),
                         rectPlace.Height(), (bTopLevel ? 0 : SWP_NOZORDER) | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    // An MDI frame shows its active child maximized (without MDI tabs or groups).
    m_bChildMaximizedOnEntry = FALSE;
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, pFrame);
    if (pMDIFrame != NULL && !pMDIFrame->AreMDITabs() && !pMDIFrame->IsMDITabbedGroup())
    {
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pChild = pMDIFrame->MDIGetActive(&bMaximized);
        if (pChild != NULL && !bMaximized)
        {
            pMDIFrame->MDIMaximize(pChild);
            m_bChildMaximizedOnEntry = TRUE;
        }
    }

    if (!RAZPNotify(guard, [&] { CreateFullScreenToolbar(pFrame, rectMonitor); }))
        return FALSE;
    if (!RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
        return FALSE;
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
}

void CRAZPFullScreenImpl::CreateFullScreenToolbar(CFrameWnd* pFrame, const CRect& rectMonitor)
{
    OnToolbarDestroyed(NULL);
    CRAZPToolBar* pToolbar = new CRAZPFullScreenToolBar;
    if (!pToolbar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, kFullScreenBarID))
    {
        delete pToolbar;
        return;
    }
    CString strRestore;
    {
        CRAZPLocalResource locaRes;
        strRestore.LoadString(IDS_RAZP_FULL_SCREEN_CLOSE_TEXT);
    }
    pToolbar->SetWindowText(strRestore);
    CRAZPToolbarButton button(m_uiFullScreenID, -1, strRestore);
    button.m_bShowText = TRUE;
    button.m_bShowImage = FALSE;
    pToolbar->InsertButtonCopy(button);
    m_pFullScreenToolbar = pToolbar;
    // The mini frame takes the bar's own size once it floats.
    const int nOffset = ::GetSystemMetrics(SM_CYCAPTION);
    const CPoint ptFloat(rectMonitor.left + nOffset, rectMonitor.top + nOffset);
    pToolbar->FloatControlBar(CRect(ptFloat, CSize(120, 30)));
}

BOOL CRAZPFullScreenImpl::StoreBarLayout(std::vector<BYTE>& image) const
{
    image.clear();
    CRAZPDockManager* pManager = m_pImpl != NULL ? m_pImpl->m_pDockManager : NULL;
    return pManager != NULL && RAZPMakeArchiveImage([&](CArchive& ar) { pManager->Serialize(ar); }, image);
}

BOOL CRAZPFullScreenImpl::ReloadBarLayout(CFrameWnd* pFrame)
{
    CRAZPDockManager* pManager = m_pImpl != NULL ? m_pImpl->m_pDockManager : NULL;
    if (pManager == NULL || m_entryLayout.empty())
        return FALSE;
    // Bars that lie as they did are left as they are (their record names
    // visible bars: the frame draws again by now).
    std::vector<BYTE> now;
    if (StoreBarLayout(now) && now == m_entryLayout)
        return TRUE;
    std::vector<BYTE> image = m_entryLayout;
    // The frame's and the bars' hooks may destroy the frame (and this).
    CRAZPSenderGuard guard(pFrame);
    if (!RAZPSendNotice(guard, pFrame, WM_SETREDRAW, FALSE, 0))
        return FALSE;
    pManager->m_loadedKeptDivisions.clear();
    BOOL bLoaded = FALSE;
    if (!RAZPNotify(guard, [&] { bLoaded = RAZPLoadArchiveImage(image, [&](CArchive& ar) { pManager->Serialize(ar); }); }))
        return FALSE;
    if (bLoaded)
    {
        pManager->m_bLoadFailed = FALSE;
        if (!RAZPNotify(guard, [&] { pManager->SetDockState(); }))
            return FALSE;
        if (!RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
            return FALSE;
    }
    if (!RAZPSendNotice(guard, pFrame, WM_SETREDRAW, TRUE, 0))
        return FALSE;
    return bLoaded;
}

BOOL CRAZPFullScreenImpl::ShowHiddenBars(CFrameWnd* pFrame)
{
    CRAZPSenderGuard guard(pFrame);
    for (POSITION pos = m_lstHiddenBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar =
            DYNAMIC_DOWNCAST(CRAZPBaseControlBar, CWnd::FromHandlePermanent(m_lstHiddenBars.GetNext(pos)));
        if (pBar != NULL && CRAZPBaseControlBar::IsLiveBarObject(pBar) &&
            !RAZPNotify(guard, [&] { pBar->ShowControlBar(TRUE, TRUE, FALSE); }))
            return FALSE;
    }
    return TRUE;
}

void CRAZPFullScreenImpl::RestoreState(CFrameWnd* pFrame)
{
    if (m_uiFullScreenID == (UINT)-1 || pFrame == NULL || !::IsWindow(pFrame->GetSafeHwnd()))
        return;

    // Every step below runs hooks that may destroy the frame, and this
    // object with it: nothing more is done then.
    CRAZPSenderGuard guard(pFrame);
    CRAZPToolBar* pToolbar = m_pFullScreenToolbar;
    m_pFullScreenToolbar = NULL;
    if (pToolbar != NULL && CRAZPBaseControlBar::IsLiveBarObject(pToolbar))
    {
        CRAZPMiniFrameWnd* pMiniFrame = pToolbar->GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL && ::IsWindow(pMiniFrame->GetSafeHwnd()))
        {
            if (!RAZPNotify(guard, [&] { pMiniFrame->DestroyWindow(); }))
                return;
        }
        else if (::IsWindow(pToolbar->GetSafeHwnd()) && !RAZPNotify(guard, [&] { pToolbar->DestroyWindow(); }))
            return;
        if (CRAZPBaseControlBar::IsLiveBarObject(pToolbar))
            delete pToolbar;
    }
    m_bFullScreen = FALSE;

    pFrame->SetWindowPos(NULL, m_rectNormal.left, m_rectNormal.top, m_rectNormal.Width(),
                         m_rectNormal.Height(), SWP_NOZORDER);
    if (!RAZPNotify(guard, [&] { TellAppBarsLeft(); }))
        return;

    if (!RAZPSendNotice(guard, pFrame, WM_SETREDRAW, FALSE, 0))
        return;
    // The bars hidden on entry come back (those destroyed meanwhile are
    // skipped).
    if (!ShowHiddenBars(pFrame))
        return;
    m_lstHiddenBars.RemoveAll();
    // A state entered without a kept layout (filled in by the program)
    // reloads the workspace's, when there is one.
    if (m_entryLayout.empty() && g_pWorkspaceManager != NULL)
    {
        g_pWorkspaceManager->SetStateLoaded(FALSE);
        if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)))
        {
            if (!RAZPNotify(guard, [&] {
                    g_pWorkspaceManager->LoadMDIFrameState((CRAZPMDIFrameWnd*)pFrame, m_strRegSection);
                }))
                return;
        }
        else if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)) &&
                 !RAZPNotify(guard, [&] { g_pWorkspaceManager->LoadFrameState((CRAZPFrameWnd*)pFrame, m_strRegSection); }))
            return;
    }
    // No child was maximized before: whichever child is maximized now (the
    // user may have switched documents meanwhile) is restored.
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, pFrame);
    if (m_bChildMaximizedOnEntry && pMDIFrame != NULL)
    {
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pChild = pMDIFrame->MDIGetActive(&bMaximized);
        if (pChild != NULL && bMaximized)
            pMDIFrame->MDIRestore(pChild);
    }
    m_bChildMaximizedOnEntry = FALSE;
    if (!RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
        return;
    if (!RAZPSendNotice(guard, pFrame, WM_SETREDRAW, TRUE, 0))
        return;
    // The layout kept on entry, not the workspace's: the workspace keeps one
    // layout per profile and resource ID, which two frames in full-screen
    // mode at once would share.
    if (!RAZPNotify(guard, [&] { ReloadBarLayout(pFrame); }))
        return;
    m_entryLayout.clear();
    // The caption too: the title the restored child gave the frame was set
    // while the frame did not draw.
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);

    if (!m_bShowMenu && m_pImpl != NULL)
    {
        CRAZPToolBar* pMenuBar = m_pImpl->GetMenuBar();
        if (pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()))
        {
            guard.Watch(pMenuBar);
            if (!RAZPNotify(guard, [&] { pMenuBar->ShowControlBar(TRUE, FALSE, FALSE); }))
                return;
            if (pMenuBar->IsFloating())
                pFrame->SetFocus();
        }
    }

    if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)) && ((CRAZPMDIFrameWnd*)pFrame)->IsMDITabbedGroup())
        ((CRAZPMDIFrameWnd*)pFrame)->AdjustClientArea();

    CRAZPRibbonBar* pRibbon = m_pImpl != NULL ? m_pImpl->GetRibbonBar() : NULL;
    if (pRibbon != NULL && pRibbon->IsWindowVisible() && pRibbon->IsReplaceFrameCaption())
        m_pImpl->OnChangeVisualManager();
}
