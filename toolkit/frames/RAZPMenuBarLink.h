// What the frames ask of the menu bar, in one place (RAZPMenuBarLink.cpp).
#pragma once
#include <afxwin.h>

class CRAZPMenuBar;
class CRAZPToolBar;

void RAZPMenuBarCreateFromMenu(CRAZPMenuBar* pMenuBar, HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate);
void RAZPMenuBarSetDefaultMenuResId(CRAZPMenuBar* pMenuBar, UINT uiResId);
void RAZPMenuBarSetMaximizeMode(CRAZPMenuBar* pMenuBar, BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout);
void RAZPMenuBarDeactivate(CRAZPMenuBar* pMenuBar);
// A menu bar that has the focus announces its focused item again.
void RAZPMenuBarNotifyAccFocus(CRAZPMenuBar* pMenuBar);
CRAZPToolBar* RAZPMenuBarAsToolBar(CRAZPMenuBar* pMenuBar);
HMENU RAZPMenuBarGetMenu(CRAZPMenuBar* pMenuBar);
// The bar is in drop-down-list mode (its popups take keys themselves).
BOOL RAZPMenuBarIsDropDownListMode(CRAZPMenuBar* pMenuBar);
