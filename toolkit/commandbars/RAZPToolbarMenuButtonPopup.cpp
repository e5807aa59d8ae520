// Opening and closing the popup menu of a toolbar menu button.
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenu.h"

BOOL CRAZPToolbarMenuButton::OnClick(CWnd*, BOOL)
{
    m_bClickedOnMenu = FALSE;
    return FALSE;
}

BOOL CRAZPToolbarMenuButton::OpenPopupMenu(CWnd*)
{
    return FALSE;
}

void CRAZPToolbarMenuButton::OnCancelMode()
{
    m_pPopupMenu = NULL;
    m_bToBeClosed = FALSE;
}

CRAZPPopupMenu* CRAZPToolbarMenuButton::CreatePopupMenu()
{
    return NULL;
}

BOOL CRAZPToolbarMenuButton::OnBeforeDrag() const
{
    return TRUE;
}

void CRAZPToolbarMenuButton::OnAfterDrop()
{
}

BOOL CRAZPToolbarMenuButton::OnContextHelp(CWnd*)
{
    return TRUE;
}

BOOL CRAZPToolbarMenuButton::IsDroppedDown() const
{
    return m_pPopupMenu != NULL;
}
