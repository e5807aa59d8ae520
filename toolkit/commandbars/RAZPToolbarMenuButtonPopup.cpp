// Opening and closing the popup menu of a toolbar menu button.
#include "RAZPToolbarMenuButton.h"

#include <algorithm>
using std::max;
using std::min;

#include "RAZPMenuBar.h"
#include "RAZPNotify.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"

#ifndef WS_EX_LAYOUTRTL
#define WS_EX_LAYOUTRTL 0x00400000L
#endif

// The menu bar of the frame (its class comes with the menu bar).
static BOOL IsMenuModeBar(CWnd* pBar)
{
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPMenuBar));
}

// A real command: neither none (0) nor a submenu (-1).
static BOOL RAZPIsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != (UINT)-1;
}

BOOL CRAZPToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;

    CRAZPPopupMenuBar* pParentMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);

    if (m_bDrawDownArrow && !bDelay && pParentMenuBar == NULL)
    {
        if (RAZPIsRealCommand(m_nID) && !m_bMenuOnly)
        {
            // Where the mouse was for the click: the point of the bar's mouse
            // message being handled, else of the message being handled (a
            // key); a fast hand's cursor has moved on by then.
            CPoint ptCursor;
            const MSG* pMsg = pWnd != NULL ? pWnd->GetCurrentMessage() : NULL;
            const BOOL bBarMouseMessage =
                pMsg != NULL && pWnd->GetSafeHwnd() != NULL && pMsg->hwnd == pWnd->GetSafeHwnd() &&
                (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
                 pMsg->message == WM_LBUTTONUP || pMsg->message == WM_MOUSEMOVE);
            if (bBarMouseMessage)
                ptCursor = CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            else
            {
                const DWORD dwPos = ::GetMessagePos();
                ptCursor = CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos));
                if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                    pWnd->ScreenToClient(&ptCursor);
            }
            m_bClickedOnMenu = m_rectArrow.PtInRect(ptCursor);
            if (!m_bClickedOnMenu)
                return FALSE;  // the command part: the bar sends the command
        }
        else
            m_bClickedOnMenu = TRUE;
    }

    if (!m_bClickedOnMenu && RAZPIsRealCommand(m_nID) && !m_bDrawDownArrow && !m_bMenuOnly)
        return FALSE;

    CRAZPMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPMenuBar, m_pParentBar);
    // Closing a popup and opening one tell the frame, whose handler may
    // delete this button or destroy its bar: a click that lost them was
    // handled (the bar must not run a command for it).
    CRAZPSenderGuard guard(m_pParentBar, m_liveMark);
    if (m_pPopupMenu != NULL)
    {
        // A second click closes the open popup.
        CRAZPPopupMenu* pPopup = m_pPopupMenu;
        pPopup->m_bCloseParentOnDestroy = FALSE;
        m_pPopupMenu = NULL;
        if (pPopup->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pPopup->DestroyWindow(); }))
            return TRUE;
        if (pMenuBar != NULL && !RAZPNotify(guard, [&] { pMenuBar->SetHot(NULL); }))
            return TRUE;
    }
    else
    {
        if (bDelay && pParentMenuBar != NULL && !CRAZPToolBar::IsCustomizeMode())
        {
            pParentMenuBar->StartPopupMenuTimer(this);
        }
        else
        {
            // A menu bar shows one menu at a time.
            if (pMenuBar != NULL)
            {
                CRAZPToolbarMenuButton* pDropped = pMenuBar->GetDroppedDownMenu();
                if (pDropped != NULL && pDropped != this && !RAZPNotify(guard, [&] { pDropped->OnCancelMode(); }))
                    return TRUE;
            }
            BOOL bOpened = FALSE;
            if (!RAZPNotify(guard, [&] { bOpened = OpenPopupMenu(pWnd); }))
                return TRUE;
            if (!bOpened)
                return FALSE;
        }
        if (pMenuBar != NULL && !RAZPNotify(guard, [&] { pMenuBar->SetHot(this); }))
            return TRUE;
    }

    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
    {
        CRect rect = m_rect;
        const int nShadow = CRAZPVisualManager::GetInstance()->m_nPopupShadowSize;
        rect.InflateRect(nShadow, nShadow);
        m_pParentBar->RedrawWindow(rect, NULL, RDW_FRAME | RDW_INVALIDATE);
    }
    return TRUE;
}

BOOL CRAZPToolbarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    if (m_pPopupMenu != NULL)
        return FALSE;
    if (pWnd == NULL)
        pWnd = m_pParentBar;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // Opened now (a key, a click): a delayed opening of this submenu that is
    // still pending would open it again after it was closed.
    if (CRAZPPopupMenuBar* pDelayingBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar))
        pDelayingBar->ForgetDelayedButton(this);

    HMENU hMenu = CreateMenu();
    if (hMenu == NULL && !IsEmptyMenuAllowed())
        return FALSE;

    // A button kind's popup may ask the frame first (the colours of the
    // document), whose handler may delete this button or destroy its bar.
    CRAZPSenderGuard guard(m_pParentBar, m_liveMark);
    CRAZPPopupMenu* pPopup = NULL;
    const BOOL bLived = RAZPNotify(guard, [&] { pPopup = CreatePopupMenu(); });
    if (pPopup == NULL || !bLived)
    {
        delete pPopup;  // never made: no window
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    if (pPopupBar != NULL && pPopupBar->GetCount() > 0 && hMenu != NULL)
    {
        // A subclass filled the popup itself.
        ::DestroyMenu(hMenu);
        hMenu = NULL;
    }

    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CRect rectParent;
    pWnd->GetClientRect(rectParent);
    const BOOL bRTL = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;

    CPoint point;
    int nDirection;
    CRAZPPopupMenuBar* pParentMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    if (pParentMenuBar != NULL)
    {
        CRect rectBarWindow;
        pParentMenuBar->GetWindowRect(rectBarWindow);
        CPoint ptTop(m_rect.left, m_rect.top);
        pParentMenuBar->ClientToScreen(&ptTop);
        point.y = ptTop.y - 2;
        if (bRTL)
        {
            point.x = rectBarWindow.left - pVM->GetPopupMenuGap();
            nDirection = CRAZPPopupMenu::DROP_DIRECTION_LEFT;
        }
        else
        {
            point.x = rectBarWindow.right + pVM->GetPopupMenuGap();
            nDirection = CRAZPPopupMenu::DROP_DIRECTION_RIGHT;
        }
        pWnd = pParentMenuBar;
    }
    else
    {
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, m_pParentBar);
        const BOOL bVertMenuBar = pBar != NULL && IsMenuModeBar(pBar) && !pBar->IsHorizontal();
        if (bVertMenuBar)
        {
            point = CPoint(m_rect.right, m_rect.top);
            nDirection = CRAZPPopupMenu::DROP_DIRECTION_RIGHT;
        }
        else if (m_bPopupToRight)
        {
            point = CPoint(m_rect.right - 1, m_rect.top);
            nDirection = CRAZPPopupMenu::DROP_DIRECTION_BOTTOM;
        }
        else if (pPopup->m_bRightAlign)
        {
            point = CPoint(m_rect.right - 1, m_rect.bottom - 1);
            nDirection = CRAZPPopupMenu::DROP_DIRECTION_BOTTOM;
        }
        else
        {
            point = CPoint(m_rect.left, m_rect.bottom - 1);
            nDirection = CRAZPPopupMenu::DROP_DIRECTION_BOTTOM;
        }
        if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
            m_pParentBar->ClientToScreen(&point);
        else
            pWnd->ClientToScreen(&point);
    }

    m_pPopupMenu = pPopup;
    pPopup->m_pParentBtn = this;
    pPopup->m_DropDirection = nDirection;
    // The items' first update, made while the popup is created, already
    // asks the window that receives their commands.
    if (m_pWndMessage != NULL)
        pPopup->SetMessageWnd(m_pWndMessage);

    // The popup asks the frame while it is made (its showing hook), whose
    // handler may delete this button or destroy its bar: nothing of either
    // is touched then.
    BOOL bCreated = FALSE;
    if (!RAZPNotify(guard, [&] { bCreated = pPopup->Create(pWnd, point.x, point.y, hMenu, FALSE, FALSE); }))
        return FALSE;
    if (!bCreated)
    {
        // Create deleted the popup; nothing of it is touched here.
        m_pPopupMenu = NULL;
        return FALSE;
    }

    if (m_pPopupMenu == NULL)
        return FALSE;  // closed while it opened

    if (m_pWndMessage != NULL)
        m_pPopupMenu->SetMessageWnd(m_pWndMessage);
    else if (pParentMenuBar != NULL)
    {
        CRAZPPopupMenu* pParentPopup = pParentMenuBar->GetPopupMenu();
        if (pParentPopup != NULL && pParentPopup->GetMessageWnd() != NULL)
            m_pPopupMenu->SetMessageWnd(pParentPopup->GetMessageWnd());
    }
    // (No menu when it was closed, or is to open after a delay.)
    if (CRAZPPopupMenuBar* pBar = m_pPopupMenu != NULL ? m_pPopupMenu->GetMenuBar() : NULL)
        pBar->HoldMouseWhileButtonDown(pWnd);
    return TRUE;
}

void CRAZPToolbarMenuButton::OnCancelMode()
{
    // A button that closes its submenu or leaves its bar is not waited for
    // by the bar's timers any more.
    CRAZPPopupMenuBar* pParentMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    // The submenu's items closing theirs, and the submenu closing, may take
    // this button or its bar away.
    CRAZPSenderGuard guard(m_pParentBar, m_liveMark);

    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
    {
        if (m_pPopupMenu->IsMenuCommandRunning())
            return;

        CRAZPPopupMenu* pPopup = m_pPopupMenu;
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++)
        {
            CRAZPToolbarButton* pItem = pBar->GetButton(i);
            CRAZPSenderGuard guardItem(m_pParentBar, m_liveMark);
            guardItem.Watch(pBar);
            if (!RAZPNotify(guardItem, [&] { pItem->OnCancelMode(); }))
            {
                if (!guard.Lived())
                    return;
                break;  // the submenu went (its end forgot it here)
            }
        }
        // The submenu's end forgets it here too.
        CRAZPPopupMenu* pClosing = m_pPopupMenu;
        m_pPopupMenu = NULL;
        if (pClosing != NULL && pClosing->GetSafeHwnd() != NULL)
        {
            pClosing->SaveState();
            pClosing->m_bCloseParentOnDestroy = FALSE;
            if (!RAZPNotify(guard, [&] { pClosing->CloseMenu(FALSE); }))
                return;
        }
    }
    m_pPopupMenu = NULL;

    if (pParentMenuBar != NULL)
        pParentMenuBar->ForgetDelayedButton(this);

    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
    {
        CRect rect = m_rect;
        const int nShadow = CRAZPVisualManager::GetInstance()->m_nPopupShadowSize;
        rect.InflateRect(nShadow, nShadow);
        m_pParentBar->RedrawWindow(rect, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_bToBeClosed = FALSE;
}

CRAZPPopupMenu* CRAZPToolbarMenuButton::CreatePopupMenu()
{
    return new CRAZPPopupMenu;
}

BOOL CRAZPToolbarMenuButton::OnBeforeDrag() const
{
    CRAZPPopupMenu* pPopup = m_pPopupMenu;
    if (pPopup != NULL && pPopup->GetSafeHwnd() != NULL && pPopup->CancelAllItems())
        pPopup->SendMessage(WM_CLOSE);
    return TRUE;
}

void CRAZPToolbarMenuButton::OnAfterDrop()
{
    CRAZPPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    if (pBar == NULL)
        return;
    CRAZPPopupMenu* pPopup = pBar->GetPopupMenu();
    while (pPopup != NULL && pPopup->GetParentPopupMenu() != NULL)
        pPopup = pPopup->GetParentPopupMenu();
    if (pPopup != NULL)
        pPopup->SaveState();
}

BOOL CRAZPToolbarMenuButton::OnContextHelp(CWnd* pWnd)
{
    OnClick(pWnd, FALSE);
    return TRUE;
}

BOOL CRAZPToolbarMenuButton::IsDroppedDown() const
{
    return m_pPopupMenu != NULL;
}
