// The popup menu hooks of the toolkit frame, with their default answers.
#include "RAZPFrameWnd.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"

BOOL CRAZPFrameWnd::NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup)
{
    // A popup that has painted itself once was accepted already.
    if (pMenuPopup != NULL && pMenuPopup->m_bShown)
        return TRUE;
    return OnPopupMenuShowing(pMenuPopup);
}

BOOL CRAZPFrameWnd::OnPopupMenuShowing(CRAZPPopupMenu*)
{
    return TRUE;
}

void CRAZPFrameWnd::OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup)
{
    if (pMenuPopup != NULL && g_pActivePopupMenu == pMenuPopup)
        g_pActivePopupMenu = NULL;
    m_dockManager.OnClosePopupMenu();
}

void CRAZPFrameWnd::OnDrawMenuLogo(CDC*, CRAZPPopupMenu*, const CRect&)
{
}

BOOL CRAZPFrameWnd::DrawMenuImage(CDC*, const CRAZPToolbarMenuButton*, const CRect&)
{
    return FALSE;
}

BOOL CRAZPFrameWnd::OnTearOffMenu(CRAZPPopupMenu*, CRAZPBaseControlBar*)
{
    return TRUE;
}
