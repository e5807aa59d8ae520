// Frame implementation: the message pre-translation and command filtering
// that every toolkit frame runs before its MFC base.
#include "RAZPFrameImpl.h"
#include "RAZPDockManager.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolBar.h"
#include "RAZPSlider.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPMenuBar.h"
#include "RAZPUserToolsLink.h"
#include "RAZPDlgImpl.h"
#include "RAZPNotify.h"

// Decides, before the MFC base sees a message, whether an open popup menu, the menu bar, a toolbar
// or the ribbon takes it. Keys, clicks and wheel turns go to ProcessKeyboard, ProcessMouseClick
// and ProcessMouseWheel, whose answers become a three-way result: TRUE for consumed, -1 for no
// decision, and FALSE, possible only with bSDIAccelRule, for a key pressed while a toolbar's
// control has the focus. The command filter answers in the same three values. Handlers run from
// here may destroy the frame or the clicked window, so those cases end in TRUE.
int CRAZPFrameImpl::PreTranslateFrameMessage(MSG* pMsg, BOOL bSDIAccelRule)
{
    const BOOL bPopupOpen = g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd());
    switch (pMsg->message)
    {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        if (bPopupOpen && pMsg->wParam == VK_MENU)
        {
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (ProcessKeyboard((int)pMsg->wParam))
            return TRUE;
        return -1;

    case WM_SYSKEYUP:
    {
        CRAZPToolBar* pMenuBar = m_pMenuBar;
        // A bare F10 works like Alt; with Shift or Ctrl held it is a different shortcut and must
        // not move the focus.
        const BOOL bMenuKey = pMsg->wParam == VK_MENU ||
                              (pMsg->wParam == VK_F10 && (::GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
                               (::GetKeyState(VK_SHIFT) & 0x8000) == 0);
        if (pMenuBar != NULL && ::IsWindow(pMenuBar->GetSafeHwnd()) && bMenuKey)
        {
            // The key toggles: a focused menu bar gives the focus back to the frame. Bit 29 of
            // lParam is set while Alt is held, so the bar takes the focus only once Alt is up.
            if (::GetFocus() == pMenuBar->GetSafeHwnd())
                m_pFrame->SetFocus();
            else if ((pMsg->lParam & (1 << 29)) == 0)
                pMenuBar->SetFocus();
            return TRUE;
        }
        if (bPopupOpen)
            return TRUE;
        return -1;
    }

    case WM_KEYDOWN:
    {
        BOOL bProcessAccel = TRUE;
        // The key's notices may destroy the frame: TRUE (consumed) then.
        CRAZPSenderGuard guard(m_pFrame);
        BOOL bDone = FALSE;
        // Plain F1 bypasses ProcessKeyboard, so an open popup is not sent it.
        if (!IsHelpKey(pMsg) &&
            (!RAZPNotify(guard, [&] { bDone = ProcessKeyboard((int)pMsg->wParam, bSDIAccelRule ? &bProcessAccel : NULL); }) ||
             bDone))
            return TRUE;
        if (pMsg->wParam == VK_ESCAPE)
        {
            if (m_FullScreenMgr.IsFullScreen() && !RAZPNotify(guard, [&] { m_FullScreenMgr.RestoreState(m_pFrame); }))
                return TRUE;
            if (m_pDockManager != NULL && m_pDockManager->IsSmartDockingStarted())
            {
                CRAZPSmartDockingManager* pSmart = m_pDockManager->GetSmartDockingManager();
                if (pSmart != NULL && !RAZPNotify(guard, [&] { pSmart->SendCancelMode(); }))
                    return TRUE;
            }
            CWnd* pCapture = CWnd::GetCapture();
            if (pCapture != NULL && pCapture->IsKindOf(RUNTIME_CLASS(CRAZPSlider)))
            {
                pCapture->SendMessage(WM_CANCELMODE);
                return TRUE;
            }
        }
        return bProcessAccel ? -1 : FALSE;
    }

    case WM_MOUSEMOVE:
    {
        // The casts keep the sign: a low word of 0xFFFB is -5, not 65531, as happens left of the
        // client area.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        if (CRAZPDlgImpl::ProcessMouseMove(pt))
            return TRUE;
        return -1;
    }

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    {
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        HWND hwnd = pMsg->hwnd;
        if (::IsWindow(hwnd))
            ::ClientToScreen(hwnd, &pt);
        // A click that destroyed its window counts as consumed, since the message has no target
        // left.
        if (ProcessMouseClick(pMsg->message, pt, hwnd) || !::IsWindow(hwnd))
            return TRUE;
        return -1;
    }

    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    {
        // Non-client messages already carry screen coordinates, so nothing is converted.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        if (ProcessMouseClick(pMsg->message, pt, pMsg->hwnd))
            return TRUE;
        return -1;
    }

    case WM_MOUSEWHEEL:
        if (ProcessMouseWheel(pMsg->wParam, pMsg->lParam))
            return TRUE;
        return -1;

    default:
        return -1;
    }
}

int CRAZPFrameImpl::FilterFrameCommand(WPARAM wParam)
{
    // A high word of 1 marks a command from an accelerator; it ends here when ProcessKeyboard or a
    // user tool takes it.
    if (HIWORD(wParam) == 1)
    {
        CRAZPToolBar::AddCommandUsage(LOWORD(wParam));
        if (ProcessKeyboard(VK_ESCAPE) || RAZPInvokeUserTool(LOWORD(wParam)))
            return TRUE;
    }
    return CRAZPToolBar::IsCustomizeMode() ? FALSE : -1;
}
