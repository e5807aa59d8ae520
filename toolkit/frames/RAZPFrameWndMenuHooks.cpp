// The popup menu hooks of the toolkit SDI frame.
#include "RAZPFrameWnd.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPRibbonBar.h"

// Decides whether a popup menu may appear and tidies up after it closes. The frame implementation
// prepares the popup and can veto it, then OnPopupMenuShowing gives the frame's answer, which
// ConfirmPopupMenu turns into the final result.
BOOL CRAZPFrameWnd::NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup)
{
    if (!m_Impl.PreparePopupMenu(pMenuPopup))
        return FALSE;
    // A popup that has painted itself once was accepted already.
    if (pMenuPopup != NULL && pMenuPopup->m_bShown)
        return TRUE;
    return m_Impl.ConfirmPopupMenu(pMenuPopup, OnPopupMenuShowing(pMenuPopup));
}

BOOL CRAZPFrameWnd::OnPopupMenuShowing(CRAZPPopupMenu*)
{
    return TRUE;
}

BOOL CRAZPFrameWnd::AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup, UINT)
{
    m_Impl.AddCustomizeMenuButtons(pMenuPopup);
    return TRUE;
}

void CRAZPFrameWnd::OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup)
{
    // Only the popup recorded as active clears the record, so closing another one leaves it in
    // place; the dock manager is told either way, even for a null popup.
    if (pMenuPopup != NULL && g_pActivePopupMenu == pMenuPopup)
        g_pActivePopupMenu = NULL;
    m_dockManager.OnClosePopupMenu();
}

void CRAZPFrameWnd::OnDrawMenuLogo(CDC*, CRAZPPopupMenu*, const CRect&)
{
}

BOOL CRAZPFrameWnd::DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuButton, const CRect& rectImage)
{
    if (m_Impl.m_pRibbonBar != NULL)
        return m_Impl.m_pRibbonBar->DrawMenuImage(pDC, pMenuButton, rectImage);
    return FALSE;
}

BOOL CRAZPFrameWnd::OnTearOffMenu(CRAZPPopupMenu*, CRAZPBaseControlBar*)
{
    return TRUE;
}
