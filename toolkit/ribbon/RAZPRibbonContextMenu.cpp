// The ribbon bar's context menu: quick access toolbar commands, its position
// and minimizing the ribbon.
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCustomize.h"
#include "../commandbars/RAZPActivePopupMenu.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPLocalResource.h"
#include "../commandbars/RAZPPopupMenu.h"
#include "../docking/RAZPDockingState.h"
#include "../../res/toolkit/ribbon_ids.h"

namespace {

// Builds the ribbon's context menu for the element under the point, tracks it and carries out the
// chosen command itself. The ids are negative numbers cast to UINT, so -102 becomes 0xFFFFFF9A,
// far from small command ids. Tracking, closing popups and laying out may run handlers that
// destroy the bar, its host or the element, so guards are tested after such steps before those
// objects are used again. Commands that change the quick access toolbar share one closing and
// layout step at the end.
const UINT idCustomize = (UINT)-102;
const UINT idQatBelow = (UINT)-103;
const UINT idQatAbove = (UINT)-104;
const UINT idQatAdd = (UINT)-105;
const UINT idQatRemove = (UINT)-106;
const UINT idMinimize = (UINT)-107;
const UINT idRestore = (UINT)-108;

// Loads the text from the resources in force at the call, so it is called while the local resource
// object below is in scope.
void AppendString(CMenu& menu, UINT nID, UINT nStringID, UINT nFlags = 0)
{
    CString str;
    str.LoadString(nStringID);
    menu.AppendMenu(MF_STRING | nFlags, nID, str);
}

}  // namespace

// Returns TRUE once a command was chosen, even if the bar was destroyed while it ran. FALSE means
// that no menu was shown, nothing was chosen or the hosts were gone after tracking.
BOOL CRAZPRibbonBar::ShowContextMenu(CWnd* pWnd, int x, int y, CRAZPBaseRibbonElement* pHit)
{
    if (m_bTimer1) {
        KillTimer(idTimerRepeat);
        m_bTimer1 = FALSE;
    }
    // The buttons as they were when the message that asks for the menu was
    // made.
    if (((::GetKeyState(VK_LBUTTON) & 0x8000) != 0 && (::GetKeyState(VK_RBUTTON) & 0x8000) != 0) ||
        g_pContextMenuManager == NULL || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    CRAZPPopupMenu* pPopupMenu = DYNAMIC_DOWNCAST(CRAZPPopupMenu, pWnd->GetParent());
    // The handle is kept beside the pointer because it can still be tested with IsWindow after the
    // popup object is gone.
    const HWND hwndPopup = pPopupMenu != NULL ? pPopupMenu->GetSafeHwnd() : NULL;
    CFrameWnd* pParentFrame = GetParentFrame();

    CMenu menu;
    menu.CreatePopupMenu();
    {
        // Its scope ends before the menu is tracked, so the program's handlers run without it.
        CRAZPLocalResource locaRes;
        if (pHit != NULL) {
            const UINT uiID = pHit->GetID();
            // Ids 0 and -1 are not looked up, so an element with such an id counts as not on the
            // toolbar.
            const BOOL bOnToolbar = uiID != 0 && uiID != (UINT)-1 && m_QAToolbar.FindByID(uiID) != NULL;
            if (pHit->HasCommand() && !bOnToolbar)
                AppendString(menu, idQatAdd, IDS_RAZP_RIBBON_QAT_ADD);
            else if (pHit->IsQuickAccessMode())
                AppendString(menu, idQatRemove, IDS_RAZP_RIBBON_QAT_REMOVE);
        }
        // The separator is added only below an add or remove item, so the menu does not begin with
        // one.
        if (menu.GetMenuItemCount() > 0)
            menu.AppendMenu(MF_SEPARATOR);
        AppendString(menu, idCustomize, IDS_RAZP_RIBBON_QAT_CUSTOMIZE);
        if (IsQuickAccessToolbarOnTop())
            AppendString(menu, idQatBelow, IDS_RAZP_RIBBON_QAT_BELOW);
        else
            AppendString(menu, idQatAbove, IDS_RAZP_RIBBON_QAT_ABOVE);
        menu.AppendMenu(MF_SEPARATOR);
        if (IsMinimized())
            AppendString(menu, idRestore, IDS_RAZP_RIBBON_MINIMIZE, MF_CHECKED);
        else
            AppendString(menu, idMinimize, IDS_RAZP_RIBBON_MINIMIZE);
    }

    if (pPopupMenu != NULL)
        g_pContextMenuManager->m_bTrackedFromPopup = TRUE;
    // While the menu is tracked, the program's handlers may destroy the
    // window, this bar or the element under the point.
    CRAZPSenderGuard guardHosts(pWnd);
    guardHosts.Watch(this);
    CRAZPSenderGuard guardHit;
    if (pHit != NULL)
        guardHit.Watch(pHit->LiveMark());
    UINT uiCmd = 0;
    const BOOL bHostsLived = RAZPNotify(guardHosts, [&] {
        uiCmd = g_pContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), x, y, pWnd, FALSE);
    });
    // The manager is tested again, since it may have gone while the menu was open.
    if (pPopupMenu != NULL && g_pContextMenuManager != NULL)
        g_pContextMenuManager->m_bTrackedFromPopup = FALSE;
    if (!bHostsLived) {
        menu.DestroyMenu();
        return FALSE;
    }
    if (!guardHit.Lived())
        pHit = NULL;
    // Closing popups and adding to the toolbar reach the program's hooks,
    // which may destroy this bar or its frame.
    CRAZPSenderGuard guardBar(this);
    guardBar.Watch(pParentFrame);
    if (pHit != NULL) {
        pHit->SetHighlighted(FALSE);
        CRAZPBaseRibbonElement* pDropped = pHit->GetDroppedDown();
        if (pDropped != NULL && !RAZPNotify(guardBar, [&] { pDropped->ClosePopupMenu(); })) {
            menu.DestroyMenu();
            return FALSE;
        }
        // The bar may live on while the element does not, so the element is tested apart from
        // guardBar after each call that can run handlers.
        if (!guardHit.Lived())
            pHit = NULL;
        if (pDropped != NULL && pHit != NULL)
            pHit->SetDroppedDownFlag(FALSE);
        if (pHit != NULL && !RAZPNotify(guardBar, [&] { pHit->Redraw(); })) {
            menu.DestroyMenu();
            return FALSE;
        }
        if (!guardHit.Lived())
            pHit = NULL;
    }

    // Set by the commands that change the toolbar's content or place; minimizing redraws without
    // this layout.
    BOOL bLayout = FALSE;
    switch (uiCmd) {
    case idRestore:
    case idMinimize:
        if (m_pActiveCategory != NULL &&
            !RAZPNotify(guardBar, [&] { m_pActiveCategory->ShowElements(uiCmd == idRestore); })) {
            menu.DestroyMenu();
            return TRUE;
        }
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        break;
    case idQatRemove:
        // The copy goes: nothing may keep pointing at it.
        ResetTracking();
        m_QAToolbar.Remove(pHit);
        bLayout = TRUE;
        break;
    case idQatAdd:
        // The layout follows only if the toolbar reports that it took the element.
        if (pHit != NULL && !RAZPNotify(guardBar, [&] { bLayout = pHit->AddToQuickAccessToolbar(m_QAToolbar); })) {
            menu.DestroyMenu();
            return TRUE;
        }
        break;
    case idQatAbove:
    case idQatBelow:
        SetQuickAccessToolbarOnTop(uiCmd == idQatAbove);
        bLayout = TRUE;
        break;
    case idCustomize: {
        // The popup, its bar and the clicked element may all be gone once
        // the sheet closes: nothing of them is touched afterwards.
        ResetTracking();
        menu.DestroyMenu();
        // The popup is closed before the modal sheet opens. This case returns by itself, as the
        // menu is already destroyed.
        if (hwndPopup != NULL && ::IsWindow(hwndPopup) && !RAZPSendNotice(guardBar, hwndPopup, WM_CLOSE, 0, 0))
            return TRUE;
        CRAZPRibbonCustomize dlg(pParentFrame != NULL ? (CWnd*)pParentFrame : (CWnd*)this, this);
        dlg.DoModal();
        return TRUE;
    }
    default:
        // Nothing was chosen: a popup that is still open becomes the active one again and stays
        // open.
        if (pPopupMenu != NULL && hwndPopup != NULL && ::IsWindow(hwndPopup))
            g_pActivePopupMenu = pPopupMenu;
        menu.DestroyMenu();
        return FALSE;
    }
    if (hwndPopup != NULL && ::IsWindow(hwndPopup) &&
        !RAZPSendNotice(guardBar, hwndPopup, WM_CLOSE, 0, 0)) {
        menu.DestroyMenu();
        return TRUE;
    }
    // The bar is laid out first, then the frame around it. The bar may be gone after either step,
    // so m_bForceRedraw is set beforehand.
    if (bLayout) {
        m_bForceRedraw = TRUE;
        if (!RAZPNotify(guardBar, [&] { AdjustLayout(); })) {
            menu.DestroyMenu();
            return TRUE;
        }
        if (pParentFrame != NULL && pParentFrame->GetSafeHwnd() != NULL) {
            if (!RAZPNotify(guardBar, [&] { pParentFrame->RecalcLayout(TRUE); })) {
                menu.DestroyMenu();
                return TRUE;
            }
            pParentFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        }
    }
    menu.DestroyMenu();
    return TRUE;
}
