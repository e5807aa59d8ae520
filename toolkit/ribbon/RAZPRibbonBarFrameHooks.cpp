// What the frames ask of the ribbon bar: print-preview and maximized-child
// modes, the window whose caption buttons it shows, and menu images.
#include "RAZPRibbonBar.h"

void CRAZPRibbonBar::SetPrintPreviewMode(BOOL bSet)
{
    m_bPrintPreviewMode = bSet;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CRAZPRibbonBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd)
{
    m_bMaximizeMode = bMax;
    m_hwndCaptionButtons = bMax && pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CRAZPRibbonBar::SetCaptionButtonsWnd(CWnd* pWnd)
{
    m_hwndCaptionButtons = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
}

BOOL CRAZPRibbonBar::DrawMenuImage(CDC*, const CRAZPToolbarMenuButton*, const CRect&)
{
    return FALSE;
}
