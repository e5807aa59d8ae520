// Frame implementation: key, mouse and popup-menu routing while toolkit
// popup menus are open or bars are customized, and the add-or-remove-buttons
// menu of a toolbar.
#include "RAZPFrameImpl.h"
#include <afxole.h>
#include "RAZPFrameHooks.h"
#include "RAZPNotify.h"
#include "RAZPDockManager.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPAllToolbars.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPCustomizeButton.h"
#include "RAZPCustomizeMenuButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPKeyboardManager.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPGlobalData.h"
#include "RAZPRibbonBar.h"
#include "RAZPPrintPreviewView.h"
#include "RAZPDockingState.h"
#include "RAZPLocalResource.h"
#include "../../res/toolkit/frames_ids.h"
#include "../../res/toolkit/toolbars_ids.h"

namespace {

// MFC's permanent handle map belongs to one thread, so the pointer comparison rejects a bar whose
// window is gone or was created on another thread. The walks over g_allToolbars use this test
// before they touch a bar's buttons or window.
BOOL IsPermanentWindow(CWnd* pWnd)
{
    return pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd()) &&
           CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()) == pWnd;
}

// The key's state when the message being handled was sent: a slow thread
// may handle a press after the key has already gone up again (Alt and a
// letter typed in one burst).
BOOL WasKeyDown(int nKey)
{
    // The high bit of the SHORT marks a key that is down, which makes the value negative.
    return ::GetKeyState(nKey) < 0;
}

// A focus on a nested control of the popup counts as inside; no focus in this thread counts as
// outside.
BOOL FocusInside(HWND hwndFocus, HWND hwndPopup)
{
    return hwndFocus != NULL && (hwndFocus == hwndPopup || ::IsChild(hwndPopup, hwndFocus));
}

// The toolbar whose hosted control has the focus, NULL when none.
CRAZPToolBar* ToolbarWithFocusedControl()
{
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        if (!IsPermanentWindow(pBar))
            continue;
        for (int i = 0; i < pBar->GetCount(); i++)
        {
            CRAZPToolbarButton* pButton = pBar->GetButton(i);
            if (pButton != NULL && pButton->HasFocus())
                return pBar;
        }
    }
    return NULL;
}

// The command ID an add-or-remove item carries: 0 and -1 become -20.
UINT AddRemoveItemID(UINT uiID)
{
    return uiID == 0 || uiID == (UINT)-1 ? (UINT)-20 : uiID;
}

// The name the customize catalogue gives a command, else the name of its
// string resource; empty when none.
CString CatalogueName(const CRAZPToolbarCustomize& sheet, UINT uiCmd)
{
    LPCTSTR lpszName = sheet.GetCommandName(uiCmd);
    return lpszName != NULL ? CString(lpszName) : CRAZPToolbarCustomize::GetCommandNameFromResource(uiCmd);
}

// A drop-down button whose toolbar holds its own command, or a menu-only
// button whose items hold it, already offers the command elsewhere.
BOOL OffersItsCommandInside(CRAZPToolbarButton* pButton)
{
    if (CRAZPDropDownToolbarButton* pDropDown = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, pButton))
    {
        CRAZPToolBar* pBar = pDropDown->GetToolBar();
        return pBar != NULL && pBar->CommandToIndex(pButton->m_nID) >= 0;
    }
    CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
    if (pMenu == NULL || !pMenu->IsMenuOnly())
        return FALSE;
    for (POSITION pos = pMenu->GetCommands().GetHeadPosition(); pos != NULL;)
    {
        const CRAZPToolbarButton* pItem = (const CRAZPToolbarButton*)pMenu->GetCommands().GetNext(pos);
        if (pItem != NULL && pItem->m_nID == pButton->m_nID)
            return TRUE;
    }
    return FALSE;
}

}  // namespace

// Takes over pItem: when the popup refuses it, the item is deleted here, so a caller must not
// touch it after FALSE.
BOOL RAZPInsertPopupItem(CRAZPPopupMenu* pMenuPopup, CRAZPToolbarMenuButton* pItem)
{
    if (pMenuPopup->InsertItem(*pItem) >= 0)
        return TRUE;
    delete pItem;
    return FALSE;
}

// Bit 30 is set when the key was already down, so the auto-repeat of a held F1 is not a help key
// and takes the normal keyboard route.
BOOL CRAZPFrameImpl::IsHelpKey(const MSG* pMsg)
{
    return pMsg != NULL && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 &&
           (pMsg->lParam & (1 << 30)) == 0 && !WasKeyDown(VK_SHIFT) && !WasKeyDown(VK_CONTROL) &&
           !WasKeyDown(VK_MENU);
}

// Offers a key first to the open popup, then to the accelerator tables, and last to the menu
// mnemonics. TRUE means the key is spent; FALSE lets the caller go on with it. pbProcessAccel may
// be NULL; when given, it is cleared just for a key that was left over while a toolbar's control
// has the focus.
BOOL CRAZPFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessAccel)
{
    if (pbProcessAccel != NULL)
        *pbProcessAccel = TRUE;

    if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
    {
        HWND hwndPopup = g_pActivePopupMenu->GetSafeHwnd();
        HWND hwndFocus = ::GetFocus();
        // The menu's commands may destroy the frame: TRUE (consumed) then.
        CRAZPSenderGuard guard(m_pFrame);
        // Such a popup never receives the key: a key pressed with the focus elsewhere closes it
        // and still goes on to its own target, unless the frame went too.
        if (g_pActivePopupMenu->IsAlwaysClose())
        {
            if (!FocusInside(hwndFocus, hwndPopup) && !RAZPSendNotice(guard, g_pActivePopupMenu, WM_CLOSE, 0, 0))
                return TRUE;
            return FALSE;
        }
        // The focused window inside the popup gets the key through normal dispatch; forwarding it
        // as well would deliver it twice.
        if (FocusInside(hwndFocus, hwndPopup))
            return FALSE;
        if (!RAZPSendNotice(guard, g_pActivePopupMenu, WM_KEYDOWN, (WPARAM)nKey, 0))
            return TRUE;
        // A list popup's keys stay with it.
        CRAZPPopupMenuBar* pPopupBar =
            g_pActivePopupMenu != NULL ? g_pActivePopupMenu->GetMenuBar() : NULL;
        // The key may have closed or replaced the popup, so the global is read again rather than
        // kept from before the send. With no popup left the key still counts as consumed.
        return pPopupBar == NULL || !pPopupBar->m_bListMode;
    }

    // A minimized frame swallows the key, so neither accelerators nor mnemonics react to it.
    if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL && m_pFrame->IsIconic())
        return TRUE;
    if (CRAZPToolBar::IsCustomizeMode())
        return FALSE;

    CRAZPToolBar* pFocusBar = ToolbarWithFocusedControl();

    // The modifiers are gathered as accelerator flags, to be matched against table entries: Ctrl+S
    // gives FCONTROL, 0x08, and with FVIRTKEY, 0x01, the lookup uses 0x09.
    BYTE fVirt = 0;
    if (WasKeyDown(VK_CONTROL))
        fVirt |= FCONTROL;
    if (WasKeyDown(VK_MENU))
        fVirt |= FALT;
    if (WasKeyDown(VK_SHIFT))
        fVirt |= FSHIFT;

    // Accelerators win over mnemonics: FALSE here leaves Alt+F to the accelerator translation if a
    // table defines it. While a toolbar's control has the focus the tables are not asked at all.
    if (pFocusBar == NULL)
    {
        if (CRAZPKeyboardManager::IsAcceleratorKey(nKey, fVirt | FVIRTKEY, m_pFrame, TRUE))
            return FALSE;
        // GetActiveFrame returns the frame itself when it has no active MDI child, hence the
        // comparison, which avoids asking the same frame twice.
        CFrameWnd* pActive = m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL ? m_pFrame->GetActiveFrame() : NULL;
        if (pActive != NULL && pActive != m_pFrame &&
            CRAZPKeyboardManager::IsAcceleratorKey(nKey, fVirt | FVIRTKEY, pActive, FALSE))
            return FALSE;
    }

    // Alt must be the sole modifier. Alt+Shift+F gives FALT | FSHIFT, 0x14, and so does not reach
    // the mnemonics.
    if (fVirt == FALT && OnMenuChar(nKey))
        return TRUE;

    // This makes PreTranslateFrameMessage answer FALSE instead of -1, when it passed the pointer.
    if (pFocusBar != NULL && pbProcessAccel != NULL)
        *pbProcessAccel = FALSE;
    return FALSE;
}

// Gives the menu bar the first chance at the mnemonic, then the other visible toolbars in list
// order; the first bar to accept it ends the search. In print preview the menu bar is passed over
// and just the preview toolbars are asked.
BOOL CRAZPFrameImpl::OnMenuChar(UINT nChar)
{
    const BOOL bPreview = IsPrintPreview();
    CRAZPToolBar* pMenuBar = m_pMenuBar;
    if (!bPreview && pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()) &&
        (pMenuBar->GetStyle() & WS_VISIBLE) != 0 && pMenuBar->TranslateChar(nChar))
        return TRUE;

    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        if (pBar == pMenuBar || !IsPermanentWindow(pBar) || (pBar->GetStyle() & WS_VISIBLE) == 0)
            continue;
        // The list is shared by the toolkit's frames, so a bar under another top-level frame must
        // not react to this frame's keys.
        if (RAZPGetTopLevelFrame(pBar) != m_pFrame)
            continue;
        if (bPreview && !pBar->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewToolBar)))
            continue;
        if (pBar->TranslateChar(nChar))
            return TRUE;
    }
    return FALSE;
}

BOOL CRAZPFrameImpl::OnMenuCharMessage(UINT nChar)
{
    // ProcessKeyboard hands OnMenuChar a virtual key, so a character is turned into one here too.
    // The low byte is the key and the high byte the shift state: 'f' and 'F' both give 0x46 on a
    // US layout. A character the layout cannot type yields -1 and is passed on unchanged.
    const SHORT nScan = ::VkKeyScan((TCHAR)nChar);
    return OnMenuChar(nScan != -1 ? (UINT)LOBYTE(nScan) : nChar);
}

void CRAZPFrameImpl::DeactivateMenu()
{
    if (CRAZPToolBar::IsCustomizeMode())
        return;
    // The menu bar is left alone when no popup is active.
    if (g_pActivePopupMenu != NULL && m_pMenuBar != NULL && ::IsWindow(m_pMenuBar->GetSafeHwnd()))
        m_pMenuBar->Deactivate();
}

// Takes pt in screen coordinates and returns TRUE when the click is spent, FALSE when it should
// still reach its window. It first redirects presses on controls hosted in toolbars, then works
// out whether the click lies in the open popup, on the button that opened it, in a parent popup or
// outside them, and closes popups accordingly.
BOOL CRAZPFrameImpl::ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd)
{
    const BOOL bCustomize = CRAZPToolBar::IsCustomizeMode();
    // While customizing, or with Alt held, a press on a hosted control is sent to its toolbar
    // instead, so the bar handles it as a press on the button and the control does not react.
    if (uiMsg == WM_LBUTTONDOWN && (bCustomize || WasKeyDown(VK_MENU)))
    {
        for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
            if (!IsPermanentWindow(pBar))
                continue;
            CPoint ptBar = pt;
            pBar->ScreenToClient(&ptBar);
            const int iHit = pBar->HitTest(ptBar);
            if (iHit < 0)
                continue;
            CRAZPToolbarButton* pButton = pBar->GetButton(iHit);
            if (pButton != NULL)
            {
                HWND hwndCtrl = pButton->GetHwnd();
                // The message must be for the control's own window; a press on a child window
                // nested in the control does not match and goes on normally.
                if (hwndCtrl != NULL && hwndCtrl == hwnd && pButton->m_rect.PtInRect(ptBar))
                {
                    pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptBar.x, ptBar.y));
                    return TRUE;
                }
            }
            // The first bar with a button under the point settles the search, even if that button
            // hosts no matching control.
            break;
        }
    }

    if (bCustomize || g_pActivePopupMenu == NULL || !::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        return FALSE;

    CRAZPPopupMenu* pPopup = g_pActivePopupMenu;
    // A click on the shadow closes the popup and is spent. A click inside falls to the default
    // case and is left to the popup's own window; a click outside goes on to the checks below.
    switch (pPopup->HitTest(pt))
    {
    case CRAZPPopupMenu::SHADOW_RIGHT:
    case CRAZPPopupMenu::SHADOW_BOTTOM:
        ClosePopupFocusingFrame(pPopup, TRUE);
        return TRUE;
    case CRAZPPopupMenu::OUTSIDE:
        break;
    default:
        return FALSE;
    }

    // The opening button's rectangle is in its bar's client coordinates.
    CRect rectButton;
    CWnd* pWndParent = pPopup->GetParentButtonRect(rectButton);
    if (pWndParent != NULL)
        pWndParent->ClientToScreen(rectButton);
    // The click is spent on the opening button, because letting it through would open the menu
    // again straight after closing it. An item in a parent menu keeps its submenu open instead.
    if (pWndParent != NULL && rectButton.PtInRect(pt))
    {
        if (pWndParent->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenuBar)))
            return TRUE;
        if (!pPopup->IsMenuCommandRunning())
            pPopup->SendMessage(WM_CLOSE);
        return TRUE;
    }

    if (pWndParent != NULL && pWndParent->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenuBar)))
    {
        CRAZPPopupMenuBar* pParentBar = (CRAZPPopupMenuBar*)pWndParent;
        // A ribbon panel popup's bar closes the popup opened from it on a
        // press inside and takes the press itself.
        CRect rectBar;
        pParentBar->GetWindowRect(rectBar);
        // Closing runs the frame's and the menus' code, which may destroy
        // the frame: the click is spent then.
        CRAZPSenderGuard guard(m_pFrame);
        if (pParentBar->ClosesOnInsideClick() && rectBar.PtInRect(pt))
        {
            // FALSE lets the press reach the bar once the popup is closed. A popup whose command
            // is still running is not closed.
            if (!pPopup->IsMenuCommandRunning() && !RAZPSendNotice(guard, pPopup, WM_CLOSE, 0, 0))
                return TRUE;
            return FALSE;
        }
        // The parent bar is watched as well, since closing a submenu can take it along and its
        // parent is asked for right afterwards.
        guard.Watch(pParentBar);
        // The submenu that waits to close may be this popup itself.
        const CRAZPSenderGuard guardPopup(pPopup);
        if (!RAZPNotify(guard, [&] { pParentBar->CloseDelayedSubMenu(); }))
            return TRUE;
        CRAZPPopupMenu* pParentPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, pParentBar->GetParent());
        if (pParentPopup != NULL)
        {
            // A click in the parent menu leaves the popups open and goes to that menu, which can
            // then switch submenus itself. A click outside it too falls through to the closing
            // code.
            switch (pParentPopup->HitTest(pt))
            {
            case CRAZPPopupMenu::MENU:
            case CRAZPPopupMenu::LOGO:
            case CRAZPPopupMenu::TEAROFF_CAPTION:
                return FALSE;
            case CRAZPPopupMenu::SHADOW_RIGHT:
            case CRAZPPopupMenu::SHADOW_BOTTOM:
                ClosePopupFocusingFrame(pParentPopup, TRUE);
                return TRUE;
            default:
                break;
            }
        }
        // It went: the press outside closes what is left of the chain.
        if (!guardPopup.Lived())
        {
            if (pParentPopup == NULL || !::IsWindow(pParentPopup->GetSafeHwnd()))
                return FALSE;
            // The closed popup's pointer must not be used any more, so the closing below starts
            // from its parent.
            pPopup = pParentPopup;
        }
    }

    if (!pPopup->IsMenuCommandRunning())
    {
        // The focus is read before the close, which may move it. The frame gets the focus back
        // just when a toolbar held it; a focus in a view or another control stays where it is.
        CWnd* pFocus = CWnd::GetFocus();
        const BOOL bFocusOnBar = pFocus != NULL && pFocus->IsKindOf(RUNTIME_CLASS(CRAZPToolBar));
        if (!ClosePopupFocusingFrame(pPopup, bFocusOnBar))
            return TRUE;  // the frame went with the popup: the click is spent
    }
    return FALSE;
}

// Closes the popup and then, if asked, focuses the frame. FALSE means the frame was destroyed on
// the way, and the caller must return without touching it.
BOOL CRAZPFrameImpl::ClosePopupFocusingFrame(CRAZPPopupMenu* pPopup, BOOL bFocusFrame)
{
    // The frame hears of the popup's end, and its handler may close it.
    CRAZPSenderGuard guard(m_pFrame);
    if (!RAZPSendNotice(guard, pPopup->GetSafeHwnd(), WM_CLOSE, 0, 0))
        return FALSE;
    if (bFocusFrame && m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
        m_pFrame->SetFocus();
    return TRUE;
}

// An open popup takes every wheel turn, scrollable or not, so the window beneath does not scroll
// under the menu. Without a popup a visible ribbon gets the message and its result is the answer.
BOOL CRAZPFrameImpl::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
    {
        if (g_pActivePopupMenu->IsScrollable())
            g_pActivePopupMenu->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        return TRUE;
    }
    CRAZPRibbonBar* pRibbon = GetRibbonBar();
    if (pRibbon != NULL && pRibbon->IsWindowVisible())
        return (BOOL)pRibbon->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return FALSE;
}

// Runs before a popup is shown; FALSE means it must not appear. It replaces the control-bars
// placeholder, records the popup as the active one, fills an add-or-remove pane and focuses the
// opening bar, in that order. NULL clears the active popup and returns TRUE.
BOOL CRAZPFrameImpl::PreparePopupMenu(CRAZPPopupMenu* pMenuPopup)
{
    // No menu while a smart-docking drag shows its markers.
    if (m_pDockManager != NULL && m_pDockManager->IsSmartDockingStarted() &&
        m_pDockManager->GetSmartDockingManager()->AreMarkersShown())
        return FALSE;

    // An entry ID of 0 turns this replacement off. Otherwise a popup holding that command loses
    // its items and gets the dock manager's current list of bars.
    if (pMenuPopup != NULL && m_uiControlbarsMenuEntryID != 0 && m_pDockManager != NULL)
    {
        CRAZPPopupMenuBar* pBar = pMenuPopup->GetMenuBar();
        if (pBar != NULL && pBar->CommandToIndex(m_uiControlbarsMenuEntryID) >= 0)
        {
            if (CRAZPToolBar::IsCustomizeMode())
                return FALSE;
            // The bar's buttons go with their notices, which may end the
            // popup or the frame: no menu then.
            CRAZPSenderGuard guard(m_pFrame);
            guard.Watch(pBar);
            if (!RAZPNotify(guard, [&] { pBar->RemoveAllButtons(); }))
                return FALSE;
            CMenu menu;
            menu.CreatePopupMenu();
            m_pDockManager->BuildBarsMenu(&menu, m_bViewMenuShowsToolbarsOnly);
            // The temporary Windows menu must live until its items are imported; it is destroyed
            // right after.
            pBar->ImportFromMenu(menu.GetSafeHmenu(), TRUE);
            m_pDockManager->m_bBarsMenuOpen = TRUE;
            menu.DestroyMenu();
        }
    }

    g_pActivePopupMenu = pMenuPopup;
    if (pMenuPopup == NULL)
        return TRUE;

    if (IsCustomizePane(pMenuPopup) && !FillAddRemoveButtonsMenu(pMenuPopup))
        return FALSE;

    if (!CRAZPToolBar::IsCustomizeMode())
    {
        // A submenu has no bar of its own, so the chain is climbed to the first popup, whose
        // button names the bar. For a submenu two levels down the loop runs twice.
        CRAZPPopupMenu* pTop = pMenuPopup;
        while (pTop->GetParentPopupMenu() != NULL)
            pTop = pTop->GetParentPopupMenu();
        CRAZPToolbarMenuButton* pButton = pTop->GetParentButton();
        CWnd* pBarWnd = pButton != NULL ? pButton->GetParentWnd() : NULL;
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pBarWnd);
        if (pBar != NULL && !pBar->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenuBar)) && pBar->IsDocked() &&
            ::GetFocus() != pBar->GetSafeHwnd())
            pBar->SetFocus();
    }
    return TRUE;
}

// Returns bShow unchanged. On hiding, the global is cleared just when it still points to this
// popup, so a newer popup that took its place stays active.
BOOL CRAZPFrameImpl::ConfirmPopupMenu(CRAZPPopupMenu* pMenuPopup, BOOL bShow)
{
    if (!bShow && pMenuPopup != NULL && g_pActivePopupMenu == pMenuPopup)
        g_pActivePopupMenu = NULL;
    // Accessibility clients read the popup's items from a Windows menu copy.
    if (AnnouncesPopups() && pMenuPopup != NULL)
    {
        // The old copy is released before a new one is built, so the popup does not hold two
        // handles and the copy matches its present items.
        pMenuPopup->DestroyMenuHandle();
        pMenuPopup->BuildMenuHandle();
    }
    return bShow;
}

BOOL CRAZPFrameImpl::AnnouncesPopups() const
{
    // The OLE in-place frames raise no accessibility events.
    return g_razpGlobalData.pfnNotifyWinEvent != NULL && m_pFrame != NULL &&
           !m_pFrame->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd));
}

// Announces the end of the popup and then forgets it as the active one. The event goes out while
// the popup's menu copy still exists, and the copy is destroyed afterwards.
void CRAZPFrameImpl::OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup)
{
    if (AnnouncesPopups() && pMenuPopup != NULL)
    {
        // The end of a whole menu opened by a button, unless Escape closed it.
        const BOOL bMenuEnd = pMenuPopup->GetParentPopupMenu() == NULL && pMenuPopup->GetParentButton() != NULL &&
                              !pMenuPopup->IsEscClose();
        // An accessibility client hears of it in the process and may act.
        CRAZPSenderGuard guard(m_pFrame);
        guard.Watch(pMenuPopup);
        if (!RAZPNotify(guard, [&] {
                g_razpGlobalData.NotifyWinEvent(bMenuEnd ? EVENT_SYSTEM_MENUEND : EVENT_SYSTEM_MENUPOPUPEND,
                                                pMenuPopup->GetSafeHwnd(), OBJID_WINDOW, CHILDID_SELF);
            }))
        {
            if (g_pActivePopupMenu == pMenuPopup)
                g_pActivePopupMenu = NULL;  // the pointer is only compared
            // The popup or the frame is gone, so neither the menu copy nor the menu bar may be
            // touched.
            return;
        }
        pMenuPopup->DestroyMenuHandle();
        if (m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL && ::GetFocus() == m_pMenuBar->GetSafeHwnd())
            m_pMenuBar->NotifyAccFocus();
    }
    if (pMenuPopup != NULL && g_pActivePopupMenu == pMenuPopup)
        g_pActivePopupMenu = NULL;
}

// Recognizes the pane by its place in the chain: the popup two levels up must have quick-customize
// type 1, and the popup between them must have been opened by the add-or-remove item, if by a
// button at all.
BOOL CRAZPFrameImpl::IsCustomizePane(const CRAZPPopupMenu* pMenuPopup) const
{
    if (pMenuPopup == NULL)
        return FALSE;
    CRAZPPopupMenu* pParent = pMenuPopup->GetParentPopupMenu();
    if (pParent == NULL)
        return FALSE;
    // The parent was opened by the add-or-remove-buttons item.
    CRAZPToolbarMenuButton* pOpener = pParent->GetParentButton();
    if (pOpener != NULL)
    {
        CString strAddRemove;
        {
            CRAZPLocalResource locaRes;
            strAddRemove.LoadString(IDS_RAZP_ADD_REMOVE_BUTTONS);
        }
        // A failed load leaves the string empty, and an empty string would be found in any label,
        // so it is rejected first.
        if (strAddRemove.IsEmpty() || pOpener->m_strText.Find(strAddRemove) < 0)
            return FALSE;
    }
    CRAZPPopupMenu* pGrand = pParent->GetParentPopupMenu();
    // FillAddRemoveButtonsMenu sets this type to 0, so a chain that has been filled no longer
    // passes the test.
    return pGrand != NULL && pGrand->m_nQuickCustomizeType == 1;
}

// Finds the toolbar being customized and rebuilds the popup with an item for its buttons, the
// frame's additions and a reset item. When no toolbar can be found the popup stays as it is and
// the result is TRUE; FALSE means the frame or the popup was destroyed meanwhile.
BOOL CRAZPFrameImpl::FillAddRemoveButtonsMenu(CRAZPPopupMenu* pMenuPopup)
{
    CRAZPPopupMenu* pParent = pMenuPopup->GetParentPopupMenu();
    CRAZPPopupMenu* pGrand = pParent != NULL ? pParent->GetParentPopupMenu() : NULL;
    if (pGrand == NULL)
        return TRUE;

    CRAZPToolBar* pToolBar = NULL;
    CRAZPToolbarMenuButton* pGrandOpener = pGrand->GetParentButton();
    if (pGrandOpener != NULL)
    {
        CCustomizeButton* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, pGrandOpener);
        if (pCustomize == NULL)
            return TRUE;
        pToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, pCustomize->GetParentWnd());
        CRAZPToolbarMenuButton* pFirst = pMenuPopup->GetMenuItem(0);
        // The pane's first item may carry a toolbar's control ID as text: "1200" selects the bar
        // with ID 1200. Text that does not begin with a number gives 0 and keeps the bar that
        // holds the customize button. This must be read before the items are removed.
        const int nBarID = pFirst != NULL ? _ttoi(pFirst->m_strText) : 0;
        if (nBarID != 0)
        {
            for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
            {
                CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
                if (IsPermanentWindow(pBar) && pBar->GetDlgCtrlID() == nBarID && pBar->IsExistCustomizeButton())
                {
                    pToolBar = pBar;
                    break;
                }
            }
        }
    }
    else
    {
        // Without an opening button the menu belongs to a floating bar, reached through the mini
        // frame that owns or parents the popup.
        CWnd* pOwner = pGrand->GetOwner();
        if (pOwner == NULL)
            pOwner = pGrand->GetParent();
        CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pOwner);
        if (pMiniFrame == NULL)
            return TRUE;
        pToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, pMiniFrame->GetControlBar());
    }
    if (pToolBar == NULL)
        return TRUE;

    pMenuPopup->RemoveAllItems();
    BOOL bAdded = FALSE;
    {
        // Only for the names of commands whose buttons carry no text.
        const CRAZPToolbarCustomize sheet(m_pFrame, TRUE, RAZP_CUSTOMIZE_MENUAMPERS);
        // AddCustomizeMenuButtons reads this pointer and the command table, so both must be set
        // before the frame is notified below.
        CRAZPCustomizeMenuButton::m_pWndToolBar = pToolBar;
        g_addRemoveMenuCommands.RemoveAll();

        for (int i = 0; i < pToolBar->GetCount(); i++)
        {
            CRAZPToolbarButton* pButton = pToolBar->GetButton(i);
            if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) ||
                (pButton->m_nStyle & TBBS_SEPARATOR) != 0)
                continue;
            // Just the presence of the key matters; the stored 0 is not read.
            g_addRemoveMenuCommands.SetAt(pButton->m_nID, 0);
            const CString strText =
                pButton->m_strText.IsEmpty() ? CatalogueName(sheet, pButton->m_nID) : pButton->m_strText;
            CRAZPCustomizeMenuButton* pItem = new CRAZPCustomizeMenuButton(
                AddRemoveItemID(pButton->m_nID), NULL, pButton->GetImage(), strText, pButton->m_bUserImage);
            // The index counts skipped buttons too, because it is a position in the toolbar: for a
            // button, a separator and a button, the items get 0 and 2. TRUE goes with positions in
            // the current bar, FALSE with those in its original list.
            pItem->SetItemIndex(i, TRUE);
            bAdded |= RAZPInsertPopupItem(pMenuPopup, pItem);
        }
    }
    pGrand->m_nQuickCustomizeType = 0;

    // The frame's additions may close the frame or the popup.
    CRAZPSenderGuard guard(m_pFrame);
    guard.Watch(pMenuPopup);
    // The ID is fetched before the notice, so the toolbar itself is not needed while the frame's
    // code runs.
    const UINT uiToolbarID = pToolBar->GetResourceID();
    if (!RAZPNotify(guard, [&] { NotifyAddCustomizeButtons(pMenuPopup, uiToolbarID); }))
        return FALSE;

    if (bAdded)
        pMenuPopup->InsertSeparator();
    CString strReset;
    {
        CRAZPLocalResource locaRes;
        strReset.LoadString(IDS_RAZP_RESET_TOOLBAR_ITEM);
    }
    // Buttons with ID 0 or -1 also get -20, so the command alone does not identify the reset item;
    // its special index does.
    CRAZPCustomizeMenuButton* pReset = new CRAZPCustomizeMenuButton((UINT)-20, NULL, -1, strReset, FALSE);
    pReset->SetItemIndex(RAZP_CUSTOMIZE_RESET_INDEX, FALSE);
    RAZPInsertPopupItem(pMenuPopup, pReset);
    return TRUE;
}

// A frame without hooks adds nothing. FillAddRemoveButtonsMenu ignores the result and checks just
// whether the frame and popup survived.
BOOL CRAZPFrameImpl::NotifyAddCustomizeButtons(CRAZPPopupMenu* pMenuPopup, UINT uiToolbarID)
{
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(m_pFrame);
    if (pHooks == NULL)
        return FALSE;
    return pHooks->AddCustomizeMenuButtons(pMenuPopup, uiToolbarID);
}

// Offers the buttons the toolbar had originally but does not hold now. It relies on the toolbar
// pointer and command table that FillAddRemoveButtonsMenu has set, and without a toolbar it does
// nothing.
void CRAZPFrameImpl::AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup)
{
    CRAZPToolBar* pToolBar = CRAZPCustomizeMenuButton::m_pWndToolBar;
    if (pToolBar == NULL || pMenuPopup == NULL)
        return;
    const CRAZPToolbarCustomize sheet(m_pFrame, TRUE, RAZP_CUSTOMIZE_MENUAMPERS);
    const CObList& lstOrig = pToolBar->GetOrigResetButtons();
    int iIndex = 0;
    // The counter advances in the loop header, so skipped entries count and iIndex stays the
    // position in the original list.
    for (POSITION pos = lstOrig.GetHeadPosition(); pos != NULL; iIndex++)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)lstOrig.GetNext(pos);
        if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR) != 0 ||
            pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) || OffersItsCommandInside(pButton))
            continue;
        int nDummy = 0;
        // A command found in the table is still on the bar and already has its item.
        if (g_addRemoveMenuCommands.Lookup(pButton->m_nID, nDummy))
            continue;
        CRAZPCustomizeMenuButton* pItem = new CRAZPCustomizeMenuButton(
            AddRemoveItemID(pButton->m_nID), NULL, pButton->GetImage(), CatalogueName(sheet, pButton->m_nID),
            pButton->m_bUserImage);
        pItem->SetItemIndex(iIndex, FALSE);
        // The item goes to its original place: a button missing from position 2 is inserted at 2.
        // If the popup refuses that position, the item is added without one, and deleted if that
        // fails as well.
        if (pMenuPopup->InsertItem(*pItem, iIndex) < 0)
            RAZPInsertPopupItem(pMenuPopup, pItem);
    }
}
