// The chain of popup menus: activation, closing from the innermost popup
// outwards, keys, the application switch and expanding shortened menus.
#include "RAZPPopupMenu.h"

#include <algorithm>
using std::max;
using std::min;

#include "RAZPBaseRibbonElement.h"
#include "RAZPDialog.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPFrameWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuPage.h"
#include "RAZPCaptionButton.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPPropertyPage.h"
#include "RAZPShowAllButton.h"
#include "RAZPSound.h"

#ifndef WS_EX_LAYOUTRTL
#define WS_EX_LAYOUTRTL 0x00400000L
#endif

#include "RAZPMenuBar.h"

// kept: cleared by the frame's OnPopupMenuClosed, the popup's OnDestroy in track
// mode, and ~CRAZPPopupMenu
CRAZPPopupMenu* g_pActivePopupMenu = NULL;

CFrameWnd* CRAZPPopupMenu::GetOwnerFrame() const
{
    if (g_pActiveInPlaceFrame != NULL)
        return g_pActiveInPlaceFrame;

    CWnd* pWnd = GetMessageWnd();
    if (pWnd == NULL)
    {
        if (GetSafeHwnd() != NULL)
        {
            HWND hwndOwner = ::GetWindow(m_hWnd, GW_OWNER);
            pWnd = hwndOwner != NULL ? CWnd::FromHandle(hwndOwner) : NULL;
        }
    }
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;

    // A popup's owner can be another popup or a mini frame: the frame is the
    // top-level window above them.
    HWND hwnd = pWnd->GetSafeHwnd();
    for (;;)
    {
        CWnd* pCandidate = CWnd::FromHandlePermanent(hwnd);
        if (pCandidate != NULL && !pCandidate->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) &&
            pCandidate->IsKindOf(RUNTIME_CLASS(CFrameWnd)) && (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0)
            return (CFrameWnd*)pCandidate;
        HWND hwndNext = ::GetParent(hwnd);
        if (hwndNext == NULL)
            break;
        hwnd = hwndNext;
    }
    CFrameWnd* pFrame = RAZPGetTopLevelFrame(pWnd);
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return NULL;
    return pFrame;
}

CRAZPPopupMenu* CRAZPPopupMenu::GetParentPopupMenu() const
{
    CWnd* pWndBar = NULL;
    if (m_pParentBtn != NULL)
        pWndBar = m_pParentBtn->GetParentWnd();
    else if (m_pParentRibbonElement != NULL)
        pWndBar = m_pParentRibbonElement->GetParentWnd();
    if (pWndBar == NULL || pWndBar->GetSafeHwnd() == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPPopupMenu, pWndBar->GetParent());
}

CRAZPToolBar* CRAZPPopupMenu::GetParentToolBar() const
{
    if (m_pParentBtn == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPToolBar, m_pParentBtn->GetParentWnd());
}

CRAZPToolbarMenuButton* CRAZPPopupMenu::GetSelItem()
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetHighlightedButton());
}

BOOL CRAZPPopupMenu::NotifyDialogOwner(BOOL bShown)
{
    CWnd* pOwner = GetMessageWnd();
    if (pOwner == NULL)
        return FALSE;
    if (CRAZPDialog* pDlg = DYNAMIC_DOWNCAST(CRAZPDialog, pOwner))
    {
        if (bShown)
            pDlg->SetActiveMenu(this);
        else if (g_pActivePopupMenu == this)
            pDlg->SetActiveMenu(NULL);
        return TRUE;
    }
    if (CRAZPPropertyPage* pPage = DYNAMIC_DOWNCAST(CRAZPPropertyPage, pOwner))
    {
        if (bShown)
            pPage->SetActiveMenu(this);
        else if (g_pActivePopupMenu == this)
            pPage->SetActiveMenu(NULL);
        return TRUE;
    }
    return FALSE;
}

BOOL CRAZPPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CRAZPPopupMenu* pPopupMenu)
{
    if (pPopupMenu != NULL)
        pPopupMenu->NotifyDialogOwner(TRUE);

    if (pTopFrame != NULL)
    {
        BOOL bShow = TRUE;
        // The frame's handler may close the popup (or destroy the bar that
        // opened it, which closes it): then it is not shown.
        CRAZPSenderGuard guard(pPopupMenu);
        CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pTopFrame);
        if (pHooks != NULL && !RAZPNotify(guard, [&] { bShow = pHooks->NotifyPopupMenuShowing(pPopupMenu); }))
            return FALSE;

        if (!bShow)
        {
            // While the popup is still being created its creation fails
            // instead; the window is never closed from inside WM_CREATE.
            if (pPopupMenu != NULL && !pPopupMenu->m_bClosing && !pPopupMenu->m_bCreating)
                pPopupMenu->CloseMenu();
            return FALSE;
        }
    }

    if (pPopupMenu != NULL)
    {
        CRAZPPopupMenuBar* pBar = pPopupMenu->GetMenuBar();
        if (pBar != NULL && pPopupMenu->m_pParentBtn != NULL && !pBar->m_bAreAllCommandsShown)
        {
            CRAZPToolbarButton* pLast = pBar->GetCount() > 0 ? pBar->GetButton(pBar->GetCount() - 1) : NULL;
            if (pLast == NULL || !pLast->IsKindOf(RUNTIME_CLASS(CRAZPShowAllButton)))
            {
                CRAZPSenderGuard guard(pPopupMenu);
                guard.Watch(pBar);
                if (!RAZPNotify(guard, [&] { pBar->InsertNewButton(new CRAZPShowAllButton); }))
                    return FALSE;
            }
        }
        if (pPopupMenu->m_bTrackMode)
            g_pActivePopupMenu = pPopupMenu;
    }
    return TRUE;
}

void CRAZPPopupMenu::CloseMenu(BOOL bSetFocusToBar)
{
    if (GetSafeHwnd() == NULL)
        return;

    m_bClosing = TRUE;
    SaveState();

    CFrameWnd* pFrame = GetOwnerFrame();
    CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
    // The frame's handler of the activation may destroy this popup, or take
    // its item away (filling the parent popup anew, when the item has let
    // this popup go already): the popup forgets the item then.
    CRAZPSenderGuard guard(this);
    CRAZPToolbarMenuButton* pParentBtn = m_pParentBtn;
    CRAZPSenderGuard guardButton;
    if (pParentBtn != NULL)
        guardButton.Watch(pParentBtn->LiveMark());
    if (pParentPopup != NULL)
    {
        m_bCloseParentOnDestroy = FALSE;
        ActivatePopupMenu(pFrame, pParentPopup);
        if (!guard.Lived())
            return;
    }
    else
    {
        ActivatePopupMenu(pFrame, NULL);
        if (!guard.Lived())
            return;
    }
    if (pParentBtn != NULL && !guardButton.Lived() && m_pParentBtn == pParentBtn)
        m_pParentBtn = NULL;
    if (pParentPopup == NULL)
    {
        NotifyDialogOwner(FALSE);
        if (bSetFocusToBar)
        {
            CRAZPToolBar* pToolBar = GetParentToolBar();
            if (pToolBar != NULL && pToolBar->GetSafeHwnd() != NULL)
                pToolBar->SetFocus();
        }
    }
    SendMessage(WM_CLOSE);
}

void CRAZPPopupMenu::SaveState()
{
    if (!CRAZPToolBar::IsCustomizeMode() || m_pParentBtn == NULL ||
        m_pParentBtn->IsMenuPaletteMode())
        return;
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;

    HMENU hMenu = pBar->ExportToMenu();
    if (hMenu != NULL)
    {
        m_pParentBtn->CreateFromMenu(hMenu);
        ::DestroyMenu(hMenu);
    }
    CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup != NULL)
        pParentPopup->SaveState();
}

void CRAZPPopupMenu::RestoreRecentlyUsedMenus()
{
    if (m_bShowAllCommands)
        CRAZPMenuBar::m_bRecentlyUsedMenus = m_bSavedRecentlyUsedMenus;
    m_bShowAllCommands = FALSE;
}

namespace
{
// Hit code of a mini frame's customize caption button.
const UINT kHitCaptionMenu = 25;
}  // namespace

void CRAZPPopupMenu::OnDestroy()
{
    KillTimer(idTimerAnimation);
    KillTimer(idTimerScroll);

    RestoreRecentlyUsedMenus();

    // A floating mini frame whose customize caption button opened the popup
    // shows that button released again.
    CWnd* pWndOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pWndOwner))
    {
        if (CRAZPCaptionButton* pCaptionButton = pMiniFrame->FindCaptionButton(kHitCaptionMenu))
        {
            pCaptionButton->m_bPushed = FALSE;
            pCaptionButton->m_bDroppedDown = FALSE;
        }
        // last act: in the popup's own WM_DESTROY: it is deleted only once its last handler returns
        if (pMiniFrame->GetSafeHwnd() != NULL)
            pMiniFrame->SendMessage(WM_NCPAINT);
    }

    // The bar the popup was opened from, looked at again once it is gone.
    CRAZPToolBar* pParentToolBar = GetParentToolBar();
    const HWND hwndParentToolBar = pParentToolBar != NULL ? pParentToolBar->GetSafeHwnd() : NULL;
    CRAZPSenderGuard guardBar(pParentToolBar);

    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar != NULL && pBar->m_pDragButton != NULL && !pBar->m_bIsDragCopy)
    {
        const int iIndex = pBar->ButtonToIndex(pBar->m_pDragButton);
        // last act: in the popup's own WM_DESTROY: it and its bar (a member) outlive its handlers
        if (iIndex >= 0)
            pBar->RemoveButton(iIndex);
        pBar->m_pDragButton = NULL;
    }

    const BOOL bCustomize = CRAZPToolBar::IsCustomizeMode();
    if (m_pParentRibbonElement != NULL)
    {
        CRAZPBaseRibbonElement* pElement = m_pParentRibbonElement;
        CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
        pElement->SetDroppedDown(NULL);
        if (pParentPopup != NULL && m_bCloseParentOnDestroy && !bCustomize)
        {
            // Where the mouse was for the input that closes this popup (a
            // choice, a click elsewhere), not where it went since.
            const DWORD dwPos = ::GetMessagePos();
            const CPoint pt((short)LOWORD(dwPos), (short)HIWORD(dwPos));
            CRect rectParent;
            pParentPopup->GetWindowRect(rectParent);
            if (pParentPopup->IsAlwaysClose() || !rectParent.PtInRect(pt))
                pParentPopup->PostMessage(WM_CLOSE);
        }
        m_pParentRibbonElement = NULL;
    }
    else if (m_pParentBtn != NULL)
    {
        SaveState();
        CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
        CRAZPToolbarMenuButton* pParentBtn = m_pParentBtn;
        pParentBtn->m_pPopupMenu = NULL;
        pParentBtn->m_bClickedOnMenu = FALSE;
        // The parent owns this window: it is closed once this one is gone,
        // not from inside its destruction.
        if (pParentPopup != NULL && m_bCloseParentOnDestroy && !bCustomize &&
            pParentPopup->GetSafeHwnd() != NULL)
            pParentPopup->PostMessage(WM_CLOSE);
        m_pParentBtn = NULL;

        // The button's bar may show it open: repaint it.
        CWnd* pWndBar = pParentBtn->GetParentWnd();
        if (pWndBar != NULL && pWndBar->GetSafeHwnd() != NULL && ::IsWindow(pWndBar->m_hWnd))
        {
            CRect rect = pParentBtn->m_rect;
            rect.InflateRect(m_iShadowSize, m_iShadowSize);
            pWndBar->InvalidateRect(rect);
        }
    }
    else
    {
        CRAZPMenuBar::m_bShowAllCommands = FALSE;
    }

    // A context-menu preview of the customize sheet tells its page.
    if (CRAZPMenuPage* pMenuPage = DYNAMIC_DOWNCAST(CRAZPMenuPage, m_pCaptionOwner))
        pMenuPage->CloseContextMenu(this);

    NotifyDialogOwner(FALSE);

    CFrameWnd* pFrame = GetOwnerFrame();
    // The frame's handler may destroy the bar the popup was opened from.
    if (CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pFrame))
        RAZPNotify(guardBar, [&] { pHooks->OnPopupMenuClosed(this); });

    // Also when no toolkit frame owns the popup to clear it.
    if (g_pActivePopupMenu == this)
        g_pActivePopupMenu = NULL;

    // No menu is left open: a bar without the focus loses its highlight.
    if (!bCustomize && pFrame != NULL && g_pActivePopupMenu == NULL && hwndParentToolBar != NULL &&
        guardBar.Lived() && ::GetFocus() != hwndParentToolBar)
        pParentToolBar->Deactivate();

    DestroyMenuHandle();
    CMiniFrameWnd::OnDestroy();
}

void CRAZPPopupMenu::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive && !CRAZPToolBar::IsCustomizeMode() && !IsMenuCommandRunning())
    {
        if (m_bTrackMode)
            m_bClosing = TRUE;
        PostMessage(WM_CLOSE);
    }
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void CRAZPPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;

    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (bRTL)
    {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    const BOOL bCustomize = CRAZPToolBar::IsCustomizeMode();
    // An item's command, a submenu that opens and the frame's say on it
    // may destroy this popup.
    CRAZPSenderGuard guard(this);

    switch (nChar)
    {
    case VK_ESCAPE:
        m_bEscClose = TRUE;
        CloseMenu(TRUE);
        return;

    case VK_LEFT:
    {
        // A submenu's Left closes only the submenu, as in the system's
        // menus: the parent popup's bar does not move on to the item before
        // the submenu's own.
        CWnd* pWndParentBar = m_pParentBtn != NULL ? m_pParentBtn->GetParentWnd() : NULL;
        CRAZPToolBar* pToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, pWndParentBar);
        if (pToolBar != NULL && !pToolBar->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenuBar)) &&
            pToolBar->PrevMenu())
            return;
        if (m_pParentBtn != NULL && m_pParentBtn->m_pPopupMenu == this && GetParentPopupMenu() != NULL)
            CloseMenu();
        return;
    }

    case VK_RIGHT:
    {
        CRAZPNoMenuAnimation noAnimation;

        CRAZPToolbarMenuButton* pSel = GetSelItem();
        if (pSel != NULL && (pSel->m_nID == (UINT)-1 || pSel->m_nID == 0 || pSel->IsEmptyMenuAllowed()) &&
            !pSel->IsKindOf(RUNTIME_CLASS(CRAZPShowAllButton)))
        {
            CRAZPSenderGuard guardItem(this, pSel->LiveMark());
            BOOL bOpened = FALSE;
            if (!RAZPNotify(guardItem, [&] { bOpened = pSel->OpenPopupMenu(NULL); }))
                return;
            if (bOpened && pSel->m_pPopupMenu != NULL && GetSelItem() == pSel)
                pSel->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
        }
        else
        {
            CRAZPToolBar* pToolBar = GetParentToolBar();
            CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
            if (pToolBar != NULL && !pToolBar->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenuBar)))
                pToolBar->NextMenu();
            else if (pParentPopup != NULL)
                pParentPopup->SendMessage(WM_KEYDOWN, bRTL ? VK_LEFT : VK_RIGHT);
        }
        return;
    }

    case VK_DOWN:
        if (::GetKeyState(VK_CONTROL) < 0 && !pBar->m_bAreAllCommandsShown)
        {
            ExpandToAllItems();
            return;
        }
        // fall through
    case VK_UP:
    case VK_HOME:
    case VK_END:
        if (!bCustomize && RAZPNotify(guard, [&] { pBar->OnKey(nChar); }))
            ScrollFollowHighlight();
        return;

    case VK_PRIOR:
    case VK_NEXT:
        if (m_bShowScrollBar)
        {
            if (RAZPNotify(guard, [&] { pBar->OnKey(nChar); }))
                ScrollFollowHighlight();
            return;
        }
        break;

    case VK_RETURN:
        if (!bCustomize)
            pBar->OnKey(nChar);
        return;

    default:
        break;
    }

    if (!pBar->OnKey(nChar) && guard.Lived())
        CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CRAZPPopupMenu::ScrollFollowHighlight()
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (!m_bScrollable || pBar == NULL || pBar->m_iHighlighted < 0)
        return;
    CRAZPToolbarButton* pItem = pBar->GetButton(pBar->m_iHighlighted);
    if (pItem == NULL)
        return;

    CRect rectBar;
    pBar->GetClientRect(rectBar);
    const int nRowHeight = max(1, pBar->GetRowHeight());
    int iOffset = pBar->m_iOffset;
    if (pItem->m_rect.top < rectBar.top)
        iOffset -= (rectBar.top - pItem->m_rect.top) / nRowHeight + 1;
    else if (pItem->m_rect.bottom > rectBar.bottom)
        iOffset += (pItem->m_rect.bottom - rectBar.bottom) / nRowHeight + 1;
    else
        return;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    const int nMax = max(0, pBar->GetCount() - rectWindow.Height() / nRowHeight + 1);
    iOffset = max(0, min(iOffset, nMax));
    pBar->SetFirstVisibleRow(iOffset);
    AdjustScroll();
    if (m_bShowScrollBar && m_wndScrollBarVert.GetSafeHwnd() != NULL)
        m_wndScrollBarVert.SetScrollPos(iOffset);
    pBar->Invalidate();
}

// ---------------------------------------------------------------------------
// Showing all items
// ---------------------------------------------------------------------------

void CRAZPPopupMenu::ShowAllCommands()
{
    m_bSavedRecentlyUsedMenus = CRAZPMenuBar::m_bRecentlyUsedMenus;
    CRAZPMenuBar::m_bRecentlyUsedMenus = FALSE;
    m_bShowAllCommands = TRUE;
}

BOOL CRAZPPopupMenu::ExpandToAllItems()
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (m_pParentBtn == NULL || pBar == NULL || GetSafeHwnd() == NULL)
        return FALSE;

    pBar->m_iHighlighted = -1;
    pBar->m_iHot = -1;
    CRAZPMenuBar::m_bShowAllCommands = TRUE;
    RAZPPlayMenuSound(2);

    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    if (m_bmpShadowRight.GetSafeHandle() != NULL)
        m_bmpShadowRight.DeleteObject();
    if (m_bmpShadowBottom.GetSafeHandle() != NULL)
        m_bmpShadowBottom.DeleteObject();
    m_ptLocation = m_ptLocationInitial;

    // The items made again tell themselves, and the frame hears of the popup.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    if (!RAZPNotify(guard, [&] { InitMenuBar(); }))
        return FALSE;

    if (m_bScrollable)
    {
        if (!RAZPNotify(guard, [&] { AdjustScroll(TRUE); }))
            return FALSE;
        if (m_bShowScrollBar)
            UpdateScrollBar();
    }
    CheckShadowFit();
    CaptureScreenUnder();
    ShowWindow(SW_SHOWNOACTIVATE);

    CWnd* pWndBar = m_pParentBtn != NULL ? m_pParentBtn->GetParentWnd() : NULL;
    if (pWndBar != NULL && pWndBar->GetSafeHwnd() != NULL)
        pWndBar->InvalidateRect(m_pParentBtn->m_rect);
    return TRUE;
}

BOOL CRAZPPopupMenu::CancelAllItems()
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL)
        return TRUE;
    // An item's submenu that closes may close this popup too.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CRAZPToolbarButton* pItem = pBar->GetButton(i);
        if (!RAZPNotify(guard, [&] { pItem->OnCancelMode(); }))
            return FALSE;
    }
    return TRUE;
}
