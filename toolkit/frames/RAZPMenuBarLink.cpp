// The frames' calls of the menu bar.
#include "RAZPMenuBarLink.h"
#include "RAZPMenuBar.h"

// Needs only the object: a null bar is skipped, but one whose window does not exist yet still gets
// the call.
void RAZPMenuBarCreateFromMenu(CRAZPMenuBar* pMenuBar, HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    if (pMenuBar != NULL)
        pMenuBar->CreateFromMenu(hMenu, bDefaultMenu, bForceUpdate);
}

void RAZPMenuBarSetDefaultMenuResId(CRAZPMenuBar* pMenuBar, UINT uiResId)
{
    if (pMenuBar != NULL)
        pMenuBar->SetDefaultMenuResId(uiResId);
}

void RAZPMenuBarSetMaximizeMode(CRAZPMenuBar* pMenuBar, BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout)
{
    // A bar without a live window is skipped too, as IsWindow fails on a null handle.
    if (pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()))
        pMenuBar->SetMaximizeMode(bMax, pWnd, bRecalcLayout);
}

void RAZPMenuBarDeactivate(CRAZPMenuBar* pMenuBar)
{
    if (pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()))
        pMenuBar->Deactivate();
}

void RAZPMenuBarNotifyAccFocus(CRAZPMenuBar* pMenuBar)
{
    // GetFocus returns NULL when no window of this thread has the focus, which would match a
    // windowless bar's null handle; hence the separate handle test.
    if (pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL && ::GetFocus() == pMenuBar->GetSafeHwnd())
        pMenuBar->NotifyAccFocus();
}

CRAZPToolBar* RAZPMenuBarAsToolBar(CRAZPMenuBar* pMenuBar)
{
    // The implicit upcast needs the full class definition; null stays null.
    return pMenuBar;
}

HMENU RAZPMenuBarGetMenu(CRAZPMenuBar* pMenuBar)
{
    return pMenuBar != NULL ? pMenuBar->GetMenu() : NULL;
}

BOOL RAZPMenuBarIsDropDownListMode(CRAZPMenuBar*)
{
    return FALSE;
}
