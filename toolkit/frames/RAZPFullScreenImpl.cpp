// Full-screen state of a toolkit frame: leaving full-screen mode.
#include "RAZPFullScreenImpl.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPRibbonBar.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPMenuBarLink.h"

CRAZPFullScreenImpl::CRAZPFullScreenImpl(CRAZPFrameImpl* pImpl)
    : m_rectFullScreen(0, 0, 0, 0), m_pFullScreenToolbar(NULL), m_bFullScreen(FALSE), m_bShowMenu(TRUE),
      m_rectNormal(0, 0, 0, 0), m_pImpl(pImpl), m_uiFullScreenID((UINT)-1)
{
}

CRAZPFullScreenImpl::~CRAZPFullScreenImpl()
{
    OnToolbarDestroyed(NULL);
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
    if (pBar == NULL && ::IsWindow(pToolbar->GetSafeHwnd()))
        pToolbar->DestroyWindow();
    if (CRAZPBaseControlBar::IsLiveBarObject(pToolbar))
        delete pToolbar;
}

void CRAZPFullScreenImpl::RestoreState(CFrameWnd* pFrame)
{
    if (m_uiFullScreenID == (UINT)-1 || pFrame == NULL || !::IsWindow(pFrame->GetSafeHwnd()))
        return;

    CRAZPToolBar* pToolbar = m_pFullScreenToolbar;
    m_pFullScreenToolbar = NULL;
    if (pToolbar != NULL && CRAZPBaseControlBar::IsLiveBarObject(pToolbar))
    {
        CRAZPMiniFrameWnd* pMiniFrame = pToolbar->GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL && ::IsWindow(pMiniFrame->GetSafeHwnd()))
            pMiniFrame->DestroyWindow();
        else if (::IsWindow(pToolbar->GetSafeHwnd()))
            pToolbar->DestroyWindow();
        if (CRAZPBaseControlBar::IsLiveBarObject(pToolbar))
            delete pToolbar;
    }
    m_bFullScreen = FALSE;

    pFrame->SetWindowPos(NULL, m_rectNormal.left, m_rectNormal.top, m_rectNormal.Width(),
                         m_rectNormal.Height(), SWP_NOZORDER);

    pFrame->SendMessage(WM_SETREDRAW, FALSE);
    if (g_pWorkspaceManager != NULL)
    {
        g_pWorkspaceManager->SetStateLoaded(FALSE);
        if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)))
            g_pWorkspaceManager->LoadMDIFrameState((CRAZPMDIFrameWnd*)pFrame, m_strRegSection);
        else if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
            g_pWorkspaceManager->LoadFrameState((CRAZPFrameWnd*)pFrame, m_strRegSection);
    }
    pFrame->SendMessage(WM_SETREDRAW, TRUE);
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    if (!m_bShowMenu && m_pImpl != NULL)
    {
        CRAZPToolBar* pMenuBar = RAZPMenuBarAsToolBar(m_pImpl->GetMenuBar());
        if (pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()))
        {
            pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
            if (pMenuBar->IsFloating())
                pFrame->SetFocus();
        }
    }

    if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)) && ((CRAZPMDIFrameWnd*)pFrame)->IsMDITabbedGroup())
        ((CRAZPMDIFrameWnd*)pFrame)->AdjustClientArea();

    if (m_pImpl != NULL && m_pImpl->m_pRibbonBar != NULL &&
        ::IsWindow(m_pImpl->m_pRibbonBar->GetSafeHwnd()) && m_pImpl->m_pRibbonBar->IsWindowVisible() &&
        m_pImpl->m_pRibbonBar->IsReplaceFrameCaption())
        m_pImpl->OnChangeVisualManager();
}
