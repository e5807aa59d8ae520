/*
 * Routes a dialog's input to the open popup menu and closes that menu on clicks elsewhere.
 * SetActiveMenu records the menu in g_pActivePopupMenu and installs a mouse hook for the thread;
 * PreTranslateMessage handles messages retrieved for the dialog, while the hook covers presses
 * outside its rectangle, and both end in ProcessMouseClick. Notices to a menu can run code that
 * destroys the dialog, so guards are checked before it is used again. The activation methods keep
 * the caption drawn active while a related window has the focus.
 */
#include "RAZPDlgImpl.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"
// The dialog hands keys and clicks to the open popup menu chain and its bars.
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPUserToolsLink.h"

#ifndef WM_FLOATSTATUS
#define WM_FLOATSTATUS 0x036D
#endif
#ifndef FS_SYNCACTIVE
#define FS_SYNCACTIVE 0x0040L
#endif
#ifndef WF_STAYACTIVE
#define WF_STAYACTIVE 0x0020
#endif

HHOOK CRAZPDlgImpl::m_hookMouse = NULL;
CRAZPDlgImpl* CRAZPDlgImpl::m_pMenuDlgImpl = NULL;  // kept: see the declaration

CRAZPDlgImpl::CRAZPDlgImpl(CWnd& dlg) : m_Dlg(dlg)
{
}

CRAZPDlgImpl::~CRAZPDlgImpl()
{
    // A page or sheet may end while its menu routing is hooked.
    if (m_pMenuDlgImpl == this)
        m_pMenuDlgImpl = NULL;
}

BOOL CRAZPDlgImpl::IsMenuOpen()
{
    // The pointer alone is not enough: a menu object whose window is already gone counts as
    // closed.
    return g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd());
}

void CRAZPDlgImpl::SetActiveMenu(CRAZPPopupMenu* pMenu)
{
    g_pActivePopupMenu = pMenu;

    if (pMenu != NULL)
    {
        // A submenu opening while the hook is in place only changes the active menu and the dialog
        // served; there is one hook for all dialogs. Passing NULL removes it, whichever dialog
        // makes the call.
        if (m_hookMouse == NULL)
        {
            m_hookMouse = ::SetWindowsHookEx(WH_MOUSE, DialogMouseHookProc, NULL,
                                             ::GetCurrentThreadId());
        }
        m_pMenuDlgImpl = this;
    }
    else
    {
        if (m_hookMouse != NULL)
        {
            ::UnhookWindowsHookEx(m_hookMouse);
            m_hookMouse = NULL;
        }
        m_pMenuDlgImpl = NULL;
    }
}

void CRAZPDlgImpl::OnDestroy()
{
    // Window handles are compared, so another dialog's routing stays in place when this one goes.
    if (m_pMenuDlgImpl != NULL && m_pMenuDlgImpl->m_Dlg.GetSafeHwnd() == m_Dlg.GetSafeHwnd())
        m_pMenuDlgImpl = NULL;
}

// Returns FALSE when the dialog did not survive a notice. WF_STAYACTIVE is worked out afresh each
// time: set when the dialog itself is activated, or when the window taking over answers
// WM_FLOATSTATUS with a nonzero result. OnNCActivate reads the flag later.
BOOL CRAZPDlgImpl::OnActivate(UINT nState, CWnd* pWndOther)
{
    m_Dlg.m_nFlags &= ~WF_STAYACTIVE;

    if (nState != WA_INACTIVE)
        pWndOther = &m_Dlg;

    CRAZPSenderGuard guard(&m_Dlg);
    // With no window known to take over, the flag stays clear and the whole frame is repainted.
    if (pWndOther == NULL)
        return RAZPSendNotice(guard, &m_Dlg, WM_NCPAINT, 1, 0);

    BOOL bStayActive = pWndOther->GetSafeHwnd() == m_Dlg.GetSafeHwnd();
    if (!bStayActive && pWndOther->GetSafeHwnd() != NULL)
    {
        LRESULT lResult = 0;
        if (!RAZPSendNotice(guard, pWndOther, WM_FLOATSTATUS, FS_SYNCACTIVE, 0, &lResult))
            return FALSE;
        bStayActive = lResult != 0;
    }
    if (bStayActive)
        m_Dlg.m_nFlags |= WF_STAYACTIVE;
    return TRUE;
}

void CRAZPDlgImpl::OnNCActivate(BOOL& bActive)
{
    if (m_Dlg.m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    // Tested last so that a disabled dialog looks inactive even when WF_STAYACTIVE has just forced
    // TRUE.
    if (!m_Dlg.IsWindowEnabled())
        bActive = FALSE;
}

BOOL CRAZPDlgImpl::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    // A high word of 1 marks an accelerator; menu commands and button clicks carry 0 and take the
    // normal route.
    if (HIWORD(wParam) != 1)
        return FALSE;

    CRAZPToolBar::AddCommandUsage(LOWORD(wParam));
    if (IsMenuOpen())
    {
        // While a menu is open the accelerator only acts as Escape on it; its command is not run,
        // though its use has been counted.
        g_pActivePopupMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    return RAZPInvokeUserTool(LOWORD(wParam));
}

// Takes a point in screen coordinates. TRUE means the click is used up and must not reach its
// target; FALSE lets it go on, even where the menu has just been closed.
BOOL CRAZPDlgImpl::ProcessMouseClick(POINT pt)
{
    if (g_pToolbarCustomizeWnd != 0 || !IsMenuOpen())
        return FALSE;

    CRAZPPopupMenu* pMenu = g_pActivePopupMenu;
    // Closing a menu runs its owner's code, which may destroy the dialog.
    CRAZPSenderGuard guard(&m_Dlg);

    switch (pMenu->HitTest(pt))
    {
    case CRAZPPopupMenu::SHADOW_RIGHT:
    case CRAZPPopupMenu::SHADOW_BOTTOM:
        // SetFocus is reached only if the dialog outlived the closing of the menu.
        if (RAZPSendNotice(guard, pMenu, WM_CLOSE, 0, 0))
            m_Dlg.SetFocus();
        return TRUE;

    case CRAZPPopupMenu::OUTSIDE:
        break;

    // A click inside the menu is left for the menu's own window.
    default:
        return FALSE;
    }

    CRAZPToolbarMenuButton* pParentButton = pMenu->GetParentButton();
    if (pParentButton != NULL && pParentButton->m_pParentBar != NULL)
    {
        CWnd* pWndParentBar = pParentButton->m_pParentBar;
        BOOL bPopupMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pWndParentBar) != NULL;

        CPoint ptClient = pt;
        pWndParentBar->ScreenToClient(&ptClient);

        // m_rect is in the bar's client coordinates, hence the converted point.
        if (pParentButton->m_rect.PtInRect(ptClient))
        {
            // A click on the item that opened the menu.
            if (bPopupMenuBar)
                return TRUE;
            // The click is consumed either way, so the button does not also receive it; a menu
            // with a command running stays open.
            if (!pMenu->IsMenuCommandRunning())
                pMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }

        if (bPopupMenuBar)
        {
            CRAZPPopupMenuBar* pBar = (CRAZPPopupMenuBar*)pWndParentBar;
            // A second guard, because the bar is used after the call as well as the dialog: the
            // loss of either ends the work here.
            CRAZPSenderGuard guardBar(&m_Dlg);
            guardBar.Watch(pBar);
            // The submenu that waits to close may be this menu itself.
            const CRAZPSenderGuard guardMenu(pMenu);
            if (!RAZPNotify(guardBar, [&] { pBar->CloseDelayedSubMenu(); }))
                return TRUE;

            CWnd* pWndBarParent = pBar->GetParent();
            // The bar may itself sit in a popup, so the same point is tested against that parent
            // menu before this one is closed.
            if (pWndBarParent != NULL && pWndBarParent->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenu)))
            {
                CRAZPPopupMenu* pParentMenu = (CRAZPPopupMenu*)pWndBarParent;
                switch (pParentMenu->HitTest(pt))
                {
                case CRAZPPopupMenu::MENU:
                case CRAZPPopupMenu::LOGO:
                case CRAZPPopupMenu::TEAROFF_CAPTION:
                    return FALSE;  // the parent menu takes the click

                case CRAZPPopupMenu::SHADOW_RIGHT:
                case CRAZPPopupMenu::SHADOW_BOTTOM:
                    if (RAZPSendNotice(guard, pParentMenu, WM_CLOSE, 0, 0))
                        m_Dlg.SetFocus();
                    return TRUE;

                default:
                    break;
                }
            }
            // It went as a submenu closing does: the click goes on.
            if (!guardMenu.Lived())
                return FALSE;
        }
    }

    if (!pMenu->IsMenuCommandRunning())
    {
        if (!RAZPSendNotice(guard, pMenu, WM_CLOSE, 0, 0))
            return TRUE;

        // Focus left on a toolbar goes back to the dialog; focus on another control is not
        // disturbed.
        CWnd* pWndFocus = CWnd::GetFocus();
        if (pWndFocus != NULL && pWndFocus->IsKindOf(RUNTIME_CLASS(CRAZPToolBar)))
            m_Dlg.SetFocus();
    }
    return FALSE;
}

// TRUE swallows the move, so controls under an open menu do not react to the mouse. Moves over the
// menu, over a bar of its parent menus or during a menu's own capture pass through.
BOOL CRAZPDlgImpl::ProcessMouseMove(POINT pt)
{
    // A popup whose window went takes no moves.
    if (g_pToolbarCustomizeWnd != 0 || !IsMenuOpen())
        return FALSE;

    CRect rectMenu;
    ::GetWindowRect(g_pActivePopupMenu->GetSafeHwnd(), &rectMenu);
    if (rectMenu.PtInRect(pt))
        return FALSE;

    // A popup that holds the mouse itself (the drag of its tear-off band)
    // takes every move, wherever it lies.
    CWnd* pCapture = CWnd::FromHandlePermanent(::GetCapture());
    if (pCapture != NULL && pCapture->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenu)))
        return FALSE;

    CRAZPPopupMenuBar* pMenuBar = g_pActivePopupMenu->GetMenuBar();
    if (pMenuBar != NULL && pMenuBar->FindBarUnderPoint(pt) != NULL)
        return FALSE;  // a parent menu bar tracks the mouse

    return TRUE;
}

BOOL CRAZPDlgImpl::PreTranslateMessage(MSG* pMsg)
{
    // TRUE after a notice to the menu: the dialog may have gone with it.
    CRAZPSenderGuard guard(&m_Dlg);
    switch (pMsg->message)
    {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        if (IsMenuOpen() && pMsg->wParam == VK_MENU)
        {
            RAZPSendNotice(guard, g_pActivePopupMenu, WM_CLOSE, 0, 0);
            return TRUE;
        }
        break;

    case WM_KEYDOWN:
        if (IsMenuOpen())
        {
            // Each key goes to the menu and is then consumed, whether or not the menu has a use
            // for it.
            RAZPSendNotice(guard, g_pActivePopupMenu, WM_KEYDOWN, pMsg->wParam, 0);
            return TRUE;
        }
        break;

    case WM_SYSKEYUP:
        // Swallowed so that releasing Alt does not start the window's own menu mode.
        if (IsMenuOpen())
            return TRUE;
        break;

    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    {
        // Non-client messages already carry screen coordinates. The short casts keep the sign on
        // monitors left of or above the primary one: a low word of 0xFFF6 is -10, not 65526.
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        if (ProcessMouseClick(pt))
            return TRUE;
        break;
    }

    case WM_MOUSEMOVE:
    {
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &pt);
        if (ProcessMouseMove(pt))
            return TRUE;
        break;
    }

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    {
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        if (::IsWindow(pMsg->hwnd))
            ::ClientToScreen(pMsg->hwnd, &pt);
        if (ProcessMouseClick(pt))
            return TRUE;
        // Closing the menu may have destroyed the clicked window, and a message for it must not be
        // processed further.
        if (!::IsWindow(pMsg->hwnd))
            return TRUE;
        break;
    }

    case WM_MOUSEWHEEL:
        // The wheel is passed to a scrollable menu, yet the message still goes on to its target
        // while the dialog lives.
        if (IsMenuOpen() && g_pActivePopupMenu->m_bScrollable &&
            !RAZPSendNotice(guard, g_pActivePopupMenu, WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam))
            return TRUE;  // the dialog went with the menu: the wheel is spent
        break;

    default:
        break;
    }

    return FALSE;
}

LRESULT CALLBACK CRAZPDlgImpl::DialogMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // HC_ACTION only: a peeked message that stays in the queue comes back.
    if (nCode == HC_ACTION && m_pMenuDlgImpl != NULL)
    {
        switch (wParam)
        {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        {
            // The press's own point: the mouse may have moved on since.
            const CPoint ptCursor = ((const MOUSEHOOKSTRUCT*)lParam)->pt;

            CRect rectDlg;
            ::GetWindowRect(m_pMenuDlgImpl->m_Dlg.GetSafeHwnd(), &rectDlg);
            // Presses inside the dialog's rectangle are left to PreTranslateMessage, so that one
            // click is not handled twice. The result is ignored here: the hook closes menus but
            // does not hold the press back.
            if (!rectDlg.PtInRect(ptCursor))
                m_pMenuDlgImpl->ProcessMouseClick(ptCursor);
            break;
        }
        default:
            break;
        }
    }

    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}
