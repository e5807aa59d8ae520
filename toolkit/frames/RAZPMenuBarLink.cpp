// The frames' calls of the menu bar.
#include "RAZPMenuBarLink.h"
#include "RAZPToolBar.h"

void RAZPMenuBarCreateFromMenu(CRAZPMenuBar*, HMENU, BOOL, BOOL)
{
}

void RAZPMenuBarSetDefaultMenuResId(CRAZPMenuBar*, UINT)
{
}

void RAZPMenuBarSetMaximizeMode(CRAZPMenuBar*, BOOL, CWnd*, BOOL)
{
}

void RAZPMenuBarDeactivate(CRAZPMenuBar* pMenuBar)
{
    CRAZPToolBar* pBar = RAZPMenuBarAsToolBar(pMenuBar);
    if (pBar != NULL)
        pBar->Deactivate();
}

CRAZPToolBar* RAZPMenuBarAsToolBar(CRAZPMenuBar* pMenuBar)
{
    return (CRAZPToolBar*)(void*)pMenuBar;
}

BOOL RAZPMenuBarIsDropDownListMode(CRAZPMenuBar*)
{
    return FALSE;
}
