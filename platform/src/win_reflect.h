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

// For the owner-draw item messages of list and combo boxes (WM_DRAWITEM,
// WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM): calls the control's
// handler, sets *pResult (when given) and returns TRUE. FALSE for any other
// message.
template <class CTRL>
BOOL ReflectOwnerDrawItem(CTRL* pCtrl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = TRUE;
    switch (message)
    {
    case WM_DRAWITEM: pCtrl->DrawItem((LPDRAWITEMSTRUCT)lParam); break;
    case WM_MEASUREITEM: pCtrl->MeasureItem((LPMEASUREITEMSTRUCT)lParam); break;
    case WM_COMPAREITEM: lResult = pCtrl->CompareItem((LPCOMPAREITEMSTRUCT)lParam); break;
    case WM_DELETEITEM: pCtrl->DeleteItem((LPDELETEITEMSTRUCT)lParam); break;
    default: return FALSE;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}
