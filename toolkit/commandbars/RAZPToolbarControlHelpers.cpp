// Shared pieces of the control-hosting toolbar buttons.
#include "RAZPToolbarControlHelpers.h"
#include "RAZPToolBar.h"
#include "RAZPGlobalData.h"
#include "RAZPSound.h"

HBRUSH RAZPControlButtonCtlColor(CDC* pDC)
{
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(g_razpGlobalData.clrWindow);
    return (HBRUSH)g_razpGlobalData.brWindow.GetSafeHandle();
}

void RAZPCopyFirstCommandButton(CRAZPToolbarButton& button)
{
    CObList listButtons;
    if (CRAZPToolBar::GetCommandButtons(button.m_nID, listButtons) > 0) {
        CRAZPToolbarButton* pFirst = (CRAZPToolbarButton*)listButtons.GetHead();
        if (pFirst != &button)
            button.CopyFrom(*pFirst);
    }
}

BOOL RAZPTrackControlContextMenu(UINT uiMenuResID, CWnd* pWndOwner, CPoint point)
{
    if (uiMenuResID == 0 || pWndOwner == NULL)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResID), RT_MENU);
    HMENU hMenu = ::LoadMenu(hInst, MAKEINTRESOURCE(uiMenuResID));
    if (hMenu == NULL)
        return FALSE;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (hPopup != NULL) {
        if (point.x == -1 && point.y == -1) {
            // From the keyboard: where the mouse was when the key was typed.
            const DWORD dwPos = ::GetMessagePos();
            point = CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos));
        }
        ::TrackPopupMenu(hPopup, TPM_CENTERALIGN, point.x, point.y, 0, pWndOwner->GetSafeHwnd(), NULL);
    }
    ::DestroyMenu(hMenu);
    return hPopup != NULL;
}

void RAZPTrackControlMouseLeave(HWND hwnd, BOOL& bTracked)
{
    if (bTracked)
        return;
    bTracked = TRUE;
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
    RAZPTrackMouseLeave(&tme);
}

int RAZPBoundControlExtent(int nExtent)
{
    return nExtent < 1 ? 1 : (nExtent > RAZP_MAX_CONTROL_EXTENT ? RAZP_MAX_CONTROL_EXTENT : nExtent);
}

DWORD RAZPBoundControlStyle(DWORD dwStyle)
{
    return WS_CHILD | (dwStyle & (RAZP_CONTROL_WINDOW_STYLES | 0xFFFF));
}
