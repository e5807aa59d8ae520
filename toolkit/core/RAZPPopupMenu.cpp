/*
 * Gives the popup window and its bar their base behaviour: no bar, no running command, and a hit
 * test that tells only inside from outside. A derived class overrides the virtual methods to
 * answer more.
 */
#include "RAZPPopupMenu.h"

IMPLEMENT_DYNAMIC(CRAZPPopupMenuBar, CWnd)
IMPLEMENT_DYNAMIC(CRAZPPopupMenu, CWnd)

CRAZPPopupMenuBar::CRAZPPopupMenuBar()
{
}

CRAZPPopupMenuBar::~CRAZPPopupMenuBar()
{
}

void CRAZPPopupMenuBar::CloseDelayedSubMenu()
{
}

CRAZPPopupMenuBar* CRAZPPopupMenuBar::FindBarUnderPoint(CPoint /*point*/)
{
    return NULL;
}

CRAZPPopupMenu::CRAZPPopupMenu() : m_pParentBtn(NULL), m_bScrollable(FALSE)
{
}

CRAZPPopupMenu::~CRAZPPopupMenu()
{
}

CRAZPPopupMenu::MENUAREA_TYPE CRAZPPopupMenu::HitTest(CPoint ptScreen) const
{
    CRect rectWindow;
    ::GetWindowRect(m_hWnd, &rectWindow);
    // PtInRect leaves out the right and bottom edges.
    return rectWindow.PtInRect(ptScreen) ? MENU : OUTSIDE;
}

BOOL CRAZPPopupMenu::IsMenuCommandRunning() const
{
    return FALSE;
}

CRAZPPopupMenuBar* CRAZPPopupMenu::GetMenuBar()
{
    return NULL;
}
