// Shared by the control wrappers that draw their items when the parent
// reflects WM_DRAWITEM to them.
#pragma once

#include "afxwin.h"

// For WM_DRAWITEM: calls pCtrl->DrawItem, sets *pResult (when given) to TRUE
// and returns TRUE. FALSE for any other message.
template <class CTRL>
BOOL ReflectDrawItem(CTRL* pCtrl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return FALSE;
    pCtrl->DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}
