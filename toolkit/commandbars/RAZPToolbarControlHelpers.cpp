// Shared pieces of the control-hosting toolbar buttons.
#include "RAZPToolbarControlHelpers.h"
#include "RAZPToolBar.h"
#include "RAZPNotify.h"
#include "RAZPDeferredEnd.h"
#include "RAZPGlobalData.h"
#include "RAZPSound.h"

#include <vector>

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

namespace {

// The controls that go on after the notices running now, innermost last.
std::vector<HWND>& ControlsGoingOn()
{
    static std::vector<HWND> s_controls;
    return s_controls;
}

// A button's control: destroyed and deleted.
void EndControl(CObject* pObject)
{
    CWnd* pControl = static_cast<CWnd*>(pObject);
    if (pControl->GetSafeHwnd() != NULL)
        pControl->DestroyWindow();  // last act: the control is no button's any more
    delete pControl;
}

}  // namespace

CRAZPControlNotice::CRAZPControlNotice(HWND hwndControl) : m_hwndControl(hwndControl)
{
    ControlsGoingOn().push_back(hwndControl);
}

CRAZPControlNotice::~CRAZPControlNotice()
{
    std::vector<HWND>& controls = ControlsGoingOn();
    for (size_t i = controls.size(); i-- > 0;)
    {
        if (controls[i] == m_hwndControl)
        {
            controls.erase(controls.begin() + (std::ptrdiff_t)i);
            break;
        }
    }
}

BOOL CRAZPControlNotice::GoesOn(HWND hwnd)
{
    if (hwnd == NULL)
        return FALSE;
    for (HWND hwndSending : ControlsGoingOn())
        if (hwndSending == hwnd || ::IsChild(hwnd, hwndSending))
            return TRUE;
    return FALSE;
}

void RAZPDestroyControl(CWnd* pControl)
{
    if (pControl == NULL)
        return;
    const HWND hwnd = pControl->GetSafeHwnd();
    if (!CRAZPControlNotice::GoesOn(hwnd))
    {
        EndControl(pControl);
        return;
    }
    // The data of a combo's or a list's items may be the button's: what the
    // control paints meanwhile reads none of it. A control that ends in its
    // own handling of that is touched no more.
    char szClass[32] = "";
    ::GetClassNameA(hwnd, szClass, sizeof(szClass));
    const BOOL bCombo = _stricmp(szClass, "ComboBox") == 0;
    if (bCombo || _stricmp(szClass, "ListBox") == 0)
    {
        CRAZPSenderGuard guard(pControl);
        LRESULT nItems = 0;
        if (!RAZPSendNotice(guard, hwnd, bCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0, &nItems))
            return;
        for (int i = 0; i < (int)nItems; i++)
            if (!RAZPSendNotice(guard, hwnd, bCombo ? CB_SETITEMDATA : LB_SETITEMDATA, (WPARAM)i, 0))
                return;
    }
    ::ShowWindow(hwnd, SW_HIDE);
    // A notice that runs a loop of its own keeps the control past the next check.
    RAZPEndWhenReleased(
        pControl, [](const CObject* p) { return CRAZPControlNotice::GoesOn(static_cast<const CWnd*>(p)->GetSafeHwnd()); },
        EndControl);
}
