// Toolbar mouse and keyboard input, hot tracking, and customize-mode
// editing: selection, button drags, drops, stretching and the customize
// context menu.
#include "RAZPToolBar.h"
#include "RAZPButtonAppearanceDlg.h"
#include "RAZPCustomizeButton.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPMDIButtons.h"
#include "RAZPMenuBar.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolbarDropSource.h"
#include "RAZPKeyboardManager.h"
#include "RAZPCommandManager.h"
#include "RAZPGlobalData.h"
#include "RAZPSound.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPTabWnd.h"
#include "RAZPPopupMenu.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPDockingState.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsLink.h"
#include <algorithm>

// Accessibility events are raised only where the system's entry point is
// loaded.
static BOOL IsAccessibilitySupported()
{
    return g_razpGlobalData.pfnNotifyWinEvent != NULL;
}

// A release (or a cancelled press) of a drop-down button ends its pending
// press-and-hold: the frame drops down only while the button is held.
static void CancelHold(CRAZPToolbarButton* pButton)
{
    CRAZPDropDownToolbarButton* pDropDown = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, pButton);
    if (pDropDown != NULL)
        pDropDown->CancelHold();
}

// Outside customize mode a press gives the focus to the control bar the bar
// sits in. FALSE when the windows told of the focus change destroyed the bar.
static BOOL FocusParentBar(CRAZPToolBar* pBar)
{
    CWnd* pParent = pBar->GetParent();
    if (CRAZPToolBar::IsCustomizeMode() || pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)))
        return TRUE;
    CRAZPSenderGuard guard(pBar);
    return RAZPNotify(guard, [&] { pParent->SetFocus(); });
}

// The screen point of the message being handled, in the window's client
// coordinates: where the mouse was when the input was made, not where a
// fast hand has moved it since.
static CPoint MessagePointIn(const CWnd* pWnd)
{
    const DWORD dwPos = ::GetMessagePos();
    CPoint point((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    pWnd->ScreenToClient(&point);
    return point;
}

void CRAZPToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press with Alt held (when the press was made) edits the bar as in
    // customize mode for one drag.
    if (m_bAltCustomization && AllowAltCustomization() && !IsCustomizeMode() && !m_bLocked &&
        ::GetKeyState(VK_MENU) < 0)
        g_bAltCustomizing = TRUE;

    const BOOL bCustomize = IsCustomizeMode() && !m_bLocked && !m_bDisableCustomize;
    if (bCustomize || (g_bAltCustomizing && !m_bLocked)) {
        const BOOL bAltDrag = g_bAltCustomizing;
        // The drag, and a menu the press opens, may destroy the bar; so may
        // the bars and the frame told that customize mode ends.
        CRAZPSenderGuard guard(this);
        const BOOL bLived = RAZPNotify(guard, [&] { OnCustomizePress(nFlags, point); });
        if (bAltDrag) {
            g_bAltCustomizing = FALSE;
            if (!bLived) {
                g_pToolbarCustomizeWnd = 0;
                return;
            }
            if (!RAZPNotify(guard, [&] { SetCustomizeMode(FALSE); }))
                return;
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
        return;
    }
    OnPlainPress(nFlags, point);
}

void CRAZPToolBar::OnPlainPress(UINT nFlags, CPoint point)
{
    if (!FocusParentBar(this))
        return;

    const int iHit = HitTest(point);
    if (iHit < 0) {
        m_iPressed = -1;
        if (CanFloat())
            ::SetCursor(g_razpGlobalData.hcurSizeAll != NULL ? g_razpGlobalData.hcurSizeAll
                                                             : ::LoadCursor(NULL, IDC_SIZEALL));
        CRAZPBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }

    m_iPressed = iHit;
    UpdateButton(iHit);
    CRAZPToolbarButton* pButton = GetButton(iHit);
    if ((pButton->m_nStyle & TBBS_DISABLED) && DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, pButton) == NULL) {
        m_iPressed = -1;
        return;
    }
    pButton->m_nStyle |= TBBS_PRESSED;
    InvalidateButton(iHit);
    UpdateWindow();

    // The frame's prompt handler and the button's click (a menu that opens,
    // and the frame's say on it) may delete the button or destroy the bar.
    CRAZPSenderGuard guard(this, pButton->LiveMark());
    if (!RAZPNotify(guard, [&] { ShowCommandMessageString(pButton->m_nID); }))
        return;
    BOOL bHandled = FALSE;
    if (!RAZPNotify(guard, [&] { bHandled = pButton->OnClick(this, FALSE); }))
        return;
    if (bHandled) {
        const int iIndex = ButtonToIndex(pButton);
        if (iIndex >= 0) {
            pButton->m_nStyle &= ~TBBS_PRESSED;
            InvalidateButton(iIndex);
        }
        m_iPressed = -1;
        m_iHighlighted = -1;
        if (!RAZPNotify(guard, [&] { OnChangeHot(-1); }))
            return;
        UpdateWindow();
    } else {
        // By handle: the window that had the capture may be one no object
        // of ours stands for (its stand-in does not outlive the message).
        m_hwndLastCapture = ::SetCapture(m_hWnd);
    }
}

// Selection, stretching and dragging of a button in customize mode (or
// during an Alt-drag).
void CRAZPToolBar::OnCustomizePress(UINT nFlags, CPoint point)
{
    CRAZPToolBar* pOldSelected = g_pSelectedToolBar;
    g_pSelectedToolBar = this;
    if (pOldSelected != NULL && pOldSelected != this && RAZPIsLiveWindow(pOldSelected)) {
        pOldSelected->m_iSelected = -1;
        pOldSelected->Invalidate();
    }
    // A menu that closes or opens as the hot button changes, the button's
    // own preparation of the drag, the prompt and the drag itself tell the
    // frame or other bars, whose handlers may destroy this bar.
    CRAZPSenderGuard guard(this);
    const int iHit = HitTest(point);
    if (iHit < 0) {
        m_iSelected = -1;
        if (!RAZPNotify(guard, [&] { OnChangeHot(-1); }))
            return;
        Invalidate();
        CRAZPBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    CRAZPToolbarButton* pButton = GetButton(iHit);
    m_iSelected = pButton->IsEditable() ? iHit : -1;
    m_pDragButton = pButton;
    m_bIsDragCopy = (nFlags & MK_CONTROL) != 0;
    Invalidate();
    if (pButton->CanBeStretched() && !g_bAltCustomizing && abs(point.x - pButton->m_rect.right) <= 6) {
        StartStretch(pButton);
        return;
    }
    // Its preparation (a menu button closes its menu) and the frame's prompt
    // handler may also take the button off the bar.
    CRAZPSenderGuard guardButton(this, pButton->LiveMark());
    BOOL bDrag = FALSE;
    if (pButton->CanBeStored() && !RAZPNotify(guardButton, [&] { bDrag = pButton->OnBeforeDrag(); })) {
        if (guard.Lived())
            m_pDragButton = NULL;
        return;
    }
    if (!bDrag) {
        m_pDragButton = NULL;
        return;
    }
    if (!RAZPNotify(guardButton, [&] { ShowCommandMessageString(pButton->m_nID); })) {
        if (guard.Lived())
            m_pDragButton = NULL;
        return;
    }
    COleDataSource* pSrcItem = new COleDataSource;
    if (!RAZPNotify(guardButton, [&] { pButton->PrepareDrag(*pSrcItem); })) {
        pSrcItem->InternalRelease();
        if (guard.Lived())
            m_pDragButton = NULL;
        return;
    }
    m_ptStartDrag = point;
    m_DropSource.m_bDragStarted = FALSE;
    const BOOL bAltDrag = g_bAltCustomizing;
    if (bAltDrag)
        g_pToolbarCustomizeWnd = 1;
    CRect rectDrag = pButton->m_rect;
    ClientToScreen(rectDrag);
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    const BOOL bLived = RAZPNotify(guard, [&] {
        dropEffect = pSrcItem->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectDrag, &m_DropSource);
    });
    pSrcItem->InternalRelease();
    if (!bLived)
        return;
    // Where the drag ended: the point of the input that ended it (the mouse
    // may have gone on since).
    const CPoint ptEnd = MessagePointIn(this);
    // The drag is over: the bar's hooks below see no dragged button.
    CRAZPToolbarButton* pDragged = m_pDragButton;
    m_pDragButton = NULL;
    m_ptStartDrag = CPoint(-1, -1);
    if (!m_DropSource.m_bDragStarted || (pDragged != NULL && pDragged->m_rect.PtInRect(ptEnd))) {
        m_iHighlighted = iHit;
        // The button becomes hot (a menu button opens its menu, which the
        // frame may answer by destroying the bar): nothing follows.
        OnChangeHot(iHit);
        return;
    }
    BOOL bRemove = FALSE;
    if (dropEffect != DROPEFFECT_COPY && pDragged != NULL && !m_DropSource.m_bEscapePressed &&
        !RAZPNotify(guard, [&] { bRemove = OnBeforeRemoveButton(pDragged, dropEffect); }))
        return;
    const int iIndex = pDragged != NULL ? ButtonToIndex(pDragged) : -1;
    if (iIndex < 0)
        return;
    if (!bRemove) {
        InvalidateRect(pDragged->m_rect);
        return;
    }
    if (!RAZPNotify(guard, [&] { RemoveButton(iIndex); }) || !RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    Invalidate();
    ResizeToFixedSize(TRUE);
    if (!bAltDrag && !RAZPNotify(guard, [&] { RepositionContents(); }))
        return;
    AdjustTabbedParentLayout();
}

// A bar that is a tab of a tabbed toolbar makes that toolbar lay itself out
// again after its buttons changed.
void CRAZPToolBar::AdjustTabbedParentLayout()
{
    CWnd* pTabWnd = GetParent();
    if (pTabWnd == NULL || !pTabWnd->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd)))
        return;
    CRAZPToolBar* pOuter = DYNAMIC_DOWNCAST(CRAZPToolBar, pTabWnd->GetParent());
    if (pOuter != NULL)
        pOuter->AdjustLayout();
}

void CRAZPToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bStretchButton) {
        EndStretch(point, FALSE);
        return;
    }
    if ((IsCustomizeMode() && !m_bLocked) || m_bDragging) {
        CRAZPBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    if (m_iPressed < 0) {
        if (HitTest(point) < 0)
            CRAZPBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }

    const int iPressed = m_iPressed;
    CRAZPToolbarButton* pButton = GetButton(iPressed);
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_hwndLastCapture != NULL && ::IsWindow(m_hwndLastCapture))
        ::SetCapture(m_hwndLastCapture);
    m_hwndLastCapture = NULL;

    const int iHit = HitTest(point);
    m_iHighlighted = iHit;
    UINT nNewStyle = pButton != NULL ? (pButton->m_nStyle & ~TBBS_PRESSED) : 0;
    UINT nIDCmd = 0;
    if (pButton != NULL && iHit == iPressed) {
        UpdateButton(iPressed);
        if (!(pButton->m_nStyle & TBBS_DISABLED)) {
            nIDCmd = pButton->m_nID;
            if (pButton->m_nStyle & TBBS_CHECKBOX) {
                if (nNewStyle & TBBS_INDETERMINATE)
                    nNewStyle &= ~TBBS_INDETERMINATE;
                nNewStyle ^= TBBS_CHECKED;
            }
        }
    }

    // A release that runs no command of the button (off it, a disabled
    // command, none) ends a drop-down button's pending hold at once; one
    // that runs it ends the hold in the button's click-up.
    const BOOL bRunsCommand = iHit == iPressed && nIDCmd != 0 && nIDCmd != (UINT)-1;
    if (!bRunsCommand)
        CancelHold(pButton);

    // The frame's prompt handler, the focus change, the bar's and the
    // button's own handling, a user tool and the command handler may destroy
    // the bar, and the prompt handler, the focus change, the bar's hook or
    // the button's own handling may take the button off it: neither is
    // touched once gone.
    CRAZPSenderGuard guard(this);
    CRAZPSenderGuard guardButton(this);
    if (pButton != NULL)
        guardButton.Watch(pButton->LiveMark());
    if (m_hookMouse == NULL && !RAZPNotify(guard, [&] { ShowCommandMessageString((UINT)-1); }))
        return;
    m_iPressed = -1;
    m_iHighlighted = -1;
    if (!RAZPNotify(guard, [&] { RestoreFocus(); }))
        return;
    if (!guardButton.Lived())
        pButton = NULL;

    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    const HWND hwndOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : NULL;
    BOOL bSentByBar = FALSE;
    if (pButton != NULL && iHit == iPressed &&
        RAZPNotify(guardButton, [&] { bSentByBar = OnSendCommand(pButton); }) && bRunsCommand) {
        const int iButton = ButtonToIndex(pButton);
        if (bSentByBar) {
            // The bar ran the command itself: the button's hold is over.
            CancelHold(pButton);
        } else if (iButton >= 0) {
            InvalidateButton(iButton);
            AddCommandUsage(nIDCmd);
            // The command goes when the bar lives on, also without the button.
            BOOL bClickUp = FALSE;
            if (RAZPNotify(guard, [&] { bClickUp = pButton->OnClickUp(); }) && !bClickUp &&
                !RAZPInvokeUserTool(nIDCmd) && guard.Lived())
                RAZPSendNotice(guard, hwndOwner, WM_COMMAND, nIDCmd, 0);
        }
    }
    if (!guard.Lived())
        return;

    if (guardButton.Lived() && iPressed < GetCount() && GetButton(iPressed) == pButton && pButton != NULL) {
        if (DYNAMIC_DOWNCAST(CRAZPToolbarMenuButtonsButton, pButton) != NULL)
            pButton->m_nStyle &= ~TBBS_PRESSED;
        else
            SetButtonStyle(iPressed, nNewStyle);
        UpdateButton(iPressed);
        InvalidateButton(iPressed);
    }
    m_ptLastMouse = CPoint(-1, -1);
    OnMouseMove(nFlags, point);
}

void CRAZPToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CRAZPBaseToolBar::OnMouseMove(nFlags, point);
        return;
    }
    if (IsCustomizeMode() && !m_bLocked) {
        if (m_bStretchButton && m_pDragButton != NULL) {
            CClientDC dc(this);
            CRect rectOld = m_rectTrack;
            if (point.x - m_pDragButton->m_rect.left > 4) {
                CRect rectNew = m_rectTrack;
                rectNew.right = point.x;
                dc.DrawDragRect(rectNew, CSize(2, 2), rectOld, CSize(2, 2));
                m_rectTrack = rectNew;
            }
        }
        CRAZPBaseToolBar::OnMouseMove(nFlags, point);
        return;
    }
    if (point == m_ptLastMouse) {
        CRAZPBaseToolBar::OnMouseMove(nFlags, point);
        return;
    }
    m_ptLastMouse = point;

    const int iOldHighlighted = m_iHighlighted;
    const int iUnderMouse = HitTest(point);
    int iHit = iUnderMouse;
    CRAZPToolbarMenuButton* pDropped = GetDroppedDownMenu();
    if ((iHit < 0 && ::GetFocus() == GetSafeHwnd() && m_bKeyboardFocus) ||
        (pDropped != NULL && pDropped->IsExclusive()))
        iHit = iOldHighlighted;
    CRAZPToolbarButton* pHit = GetButton(iHit);
    if (pHit != NULL && ((pHit->m_nStyle & TBBS_SEPARATOR) ||
                         ((pHit->m_nStyle & TBBS_DISABLED) && !AllowHighlightDisabled())))
        iHit = -1;
    m_iHighlighted = iHit;

    // The item under the mouse is announced once it rested there; menus
    // announce also the items that cannot be highlighted.
    const int iAccItem = m_bMenuMode ? iUnderMouse : m_iHighlighted;
    if (IsAccessibilitySupported() && iAccItem != m_iAccHotItem) {
        m_iAccHotItem = iAccItem;
        KillTimer(RAZP_TIMER_ACC_FOCUS);
        if (iAccItem >= 0) {
            CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, GetButton(iAccItem));
            SetTimer(RAZP_TIMER_ACC_FOCUS, pMenu != NULL && pMenu->IsDroppedDown() ? 1300 : 500, NULL);
        }
    }

    TrackMouseLeaveOnce();

    if (iOldHighlighted != m_iHighlighted) {
        CRAZPToolbarButton* pNew = GetButton(m_iHighlighted);
        if (pNew == NULL || (!m_bMenuMode && m_iPressed >= 0 && m_iPressed != m_iHighlighted)) {
            if (m_hookMouse == NULL && (m_iPressed < 0 || m_bMenuMode) && !ShowPrompt((UINT)-1))
                return;
        } else if (!ShowPrompt(pNew->m_nID)) {
            return;
        }
        // A pressed button shows pressed only while the mouse is over it.
        if (CRAZPToolbarButton* pPressed = GetButton(m_iPressed)) {
            if (m_iHighlighted == m_iPressed)
                pPressed->m_nStyle |= TBBS_PRESSED;
            else
                pPressed->m_nStyle &= ~TBBS_PRESSED;
        }
        BOOL bRepainted = FALSE;
        if (iOldHighlighted >= 0 && (m_bMenuMode || m_iPressed < 0 || iOldHighlighted == m_iPressed)) {
            InvalidateButton(iOldHighlighted);
            bRepainted = TRUE;
        }
        if (m_iHighlighted >= 0 && (m_bMenuMode || m_iPressed < 0 || m_iHighlighted == m_iPressed)) {
            InvalidateButton(m_iHighlighted);
            bRepainted = TRUE;
        }
        // With a menu open (or customizing) the new hot button closes and
        // opens menus, which tells the frame, whose handler may destroy this
        // bar; so may a bar's own hook. The change follows the pointer; the
        // menus' own notices are the gesture's.
        CRAZPSenderGuard guard(this);
        CRAZPRecurringNotice recurring(guard);
        if (!RAZPNotify(guard, [&] { OnChangeHot(m_iHighlighted); }))
            return;
        if (bRepainted)
            UpdateWindow();
    }
    CRAZPBaseToolBar::OnMouseMove(nFlags, point);
}

void CRAZPToolBar::OnTimer(UINT_PTR nIDEvent)
{
    // Only the bar kinds that announce items use the accessibility timer.
    if (nIDEvent == RAZP_TIMER_ACC_FOCUS) {
        KillTimer(RAZP_TIMER_ACC_FOCUS);
        return;
    }
    CRAZPBaseToolBar::OnTimer(nIDEvent);
}

void CRAZPToolBar::TrackMouseLeaveOnce()
{
    if (m_bTracked)
        return;
    TRACKMOUSEEVENT tme;
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = GetSafeHwnd();
    tme.dwHoverTime = 0;
    m_bTracked = RAZPTrackMouseLeave(&tme);
}

LRESULT CRAZPToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_hookMouse != NULL)
        return 0;
    if (m_bMenuMode && !IsCustomizeMode() && GetDroppedDownMenu() != NULL)
        return 0;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    if (m_iHighlighted < 0) {
        // last act: the idle prompt
        ShowCommandMessageString((UINT)-1);
        return 0;
    }
    CWnd* pFocus = GetFocus();
    BOOL bKeep = pFocus == this || KeepsHighlightOnLeave();
    if (!bKeep && GetParent() != NULL && GetParent()->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd)))
        bKeep = pFocus == GetParent() || pFocus == GetParent()->GetParent();
    if (bKeep)
        return 0;
    const int iOld = m_iHighlighted;
    m_iHighlighted = -1;
    // The hot button's change (a bar's own hook, a menu that closes in
    // customize mode) may destroy the bar. It follows the pointer.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);
    if (!RAZPNotify(guard, [&] { OnChangeHot(-1); }))
        return 0;
    CRAZPToolbarButton* pOld = InvalidateButton(iOld);
    UpdateWindow();
    if (pOld == NULL || !pOld->IsDroppedDown())
        ShowCommandMessageString((UINT)-1);  // last act: the idle prompt
    return 0;
}

void CRAZPToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int iHit = HitTest(point);
    if (iHit < 0) {
        CRAZPBaseToolBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    CRAZPToolbarButton* pButton = GetButton(iHit);
    // A system menu button's double click may close the window whose menu
    // it shows, and the bar then deletes the button: ask before.
    const BOOL bSystemMenu = DYNAMIC_DOWNCAST(CRAZPToolbarSystemMenuButton, pButton) != NULL;
    // The button's double click may destroy the bar; otherwise the second
    // press is a press of its own.
    CRAZPSenderGuard guard(this);
    if (RAZPNotify(guard, [&] { pButton->OnDblClk(this); }) && !bSystemMenu)
        OnLButtonDown(nFlags, point);
}

void CRAZPToolBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (FocusParentBar(this))
        CRAZPBaseToolBar::OnRButtonDown(nFlags, point);
}

void CRAZPToolBar::OnCancelMode()
{
    CRAZPBaseToolBar::OnCancelMode();
    if (m_bStretchButton)
        EndStretch(CPoint(0, 0), TRUE);
    CRAZPToolbarButton* pPressed = GetButton(m_iPressed);
    if (pPressed != NULL) {
        pPressed->m_nStyle &= ~TBBS_PRESSED;
        CancelHold(pPressed);  // the press is over
        if (GetCapture() == this)
            ReleaseCapture();
    }
    // The hot button's change and a button's cancel (a menu that closes tells
    // the frame) may destroy the bar or take buttons off it.
    CRAZPSenderGuard guard(this);
    if (m_iPressed >= 0 || m_iHighlighted >= 0) {
        m_iPressed = -1;
        m_iHighlighted = -1;
        if (!RAZPNotify(guard, [&] { OnChangeHot(-1); }))
            return;
    }
    CObList lstButtons;
    lstButtons.AddTail(&m_Buttons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)lstButtons.GetNext(pos);
        if (m_Buttons.Find(pButton) != NULL && !RAZPNotify(guard, [&] { pButton->OnCancelMode(); }))
            return;
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CRAZPToolBar::OnChangeHot(int iHot)
{
    if (iHot == m_iHot && iHot >= 0)
        iHot = -1;
    m_iHot = iHot;

    int iDropped = -1;
    CRAZPToolbarMenuButton* pDropped = GetDroppedDownMenu(&iDropped);
    if (pDropped != NULL && pDropped->IsExclusive())
        return;
    const BOOL bAnnounce = IsAccessibilitySupported() && IsKindOf(RUNTIME_CLASS(CRAZPMenuBar));
    if (pDropped == NULL && !IsCustomizeMode()) {
        if (bAnnounce && ::GetFocus() == GetSafeHwnd() && m_iHot >= 0 && m_iHot < GetCount())
            g_razpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, m_iHot + 1);
        return;
    }
    if (m_iHot < 0 || m_iHot >= GetCount()) {
        m_iHot = -1;
        if (IsCustomizeMode() && !g_bAltCustomizing && pDropped != NULL)
            pDropped->OnCancelMode();  // last act: the open menu closes
        return;
    }
    CRAZPToolbarMenuButton* pNewMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, GetButton(m_iHot));
    if (pNewMenu != NULL && pNewMenu != pDropped) {
        const int nSavedAnimation = g_nAnimationType;
        // Closing the open menu and opening the new one tell the frame, whose
        // handler may destroy this bar.
        CRAZPSenderGuard guard(this);
        if (pDropped != NULL) {
            // Closing the menu must not deactivate the bar: no highlight meanwhile.
            if (!IsCustomizeMode()) {
                InvalidateButton(m_iHighlighted);
                m_iHighlighted = -1;
            }
            if (!RAZPNotify(guard, [&] { pDropped->OnCancelMode(); }))
                return;
            g_nAnimationType = 0;
        }
        BOOL bLived = TRUE;
        if (!(IsCustomizeMode() && DYNAMIC_DOWNCAST(CRAZPToolbarSystemMenuButton, pNewMenu) != NULL))
            bLived = RAZPNotify(guard, [&] { pNewMenu->OnClick(this, FALSE); });
        g_nAnimationType = nSavedAnimation;
        if (!bLived)
            return;
    }
    if (IsCustomizeMode() && m_iDropIndex < 0) {
        InvalidateButton(m_iHighlighted);
        CRAZPToolbarButton* pHot = GetButton(m_iHot);
        m_iSelected = (pHot != NULL && !(pHot->m_nStyle & TBBS_SEPARATOR)) ? m_iHot : -1;
    }
    if (m_iHot != m_iHighlighted) {
        CRAZPSenderGuard guard(this);
        if (bAnnounce && m_iHighlighted < 0 && !RAZPNotify(guard, [&] {
                g_razpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, m_iHot + 1);
            }))
            return;
        InvalidateButton(m_iHighlighted);
        m_iHighlighted = m_iHot;
        InvalidateButton(m_iHighlighted);
        UpdateWindow();
    }
}

BOOL CRAZPToolBar::SetHot(CRAZPToolbarButton* pMenuButton)
{
    CRAZPToolbarMenuButton* pDropped = GetDroppedDownMenu();
    if (pDropped != NULL && pDropped->IsExclusive())
        return TRUE;
    if (pMenuButton == NULL) {
        m_iHot = -1;
        return TRUE;
    }
    const int iIndex = ButtonToIndex(pMenuButton);
    if (iIndex < 0)
        return FALSE;
    if (iIndex != m_iHot)
        OnChangeHot(iIndex);  // last act: the hot button's menu opens
    return TRUE;
}

BOOL CRAZPToolBar::DropDownMenu(CRAZPToolbarButton* pButton)
{
    CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
    if (pMenuButton == NULL)
        return FALSE;
    // The menu that opens tells the frame, whose handler may destroy this
    // bar or take the button off it: the key was handled then.
    CRAZPSenderGuard guard(this, pMenuButton->LiveMark());
    BOOL bOpened = FALSE;
    if (!RAZPNotify(guard, [&] { bOpened = pMenuButton->OnClick(this, TRUE); }))
        return TRUE;
    if (!bOpened)
        return FALSE;
    // The first item's prompt goes to the frame, whose handler may destroy
    // this bar too.
    if (pMenuButton->m_pPopupMenu != NULL &&
        !RAZPSendNotice(guard, pMenuButton->m_pPopupMenu, WM_KEYDOWN, VK_HOME, 0))
        return TRUE;
    SetHot(pMenuButton);
    return TRUE;
}

static BOOL MoveToMenu(CRAZPToolBar* pBar, int iStep)
{
    int iDropped = -1;
    CRAZPToolbarMenuButton* pDropped = pBar->GetDroppedDownMenu(&iDropped);
    if (pDropped == NULL || pDropped->IsExclusive())
        return FALSE;
    const int nCount = pBar->GetCount();
    for (int n = 1; n < nCount; n++) {
        const int i = (iDropped + iStep * n + nCount * 2) % nCount;
        CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(i));
        if (pMenu != NULL && !(pMenu->m_nStyle & TBBS_DISABLED)) {
            CRAZPNoMenuAnimation noAnimation;
            // The menus that close and open tell the frame, whose handler may
            // destroy the bar or take the button off it.
            CRAZPSenderGuard guard(pBar, pMenu->LiveMark());
            if (!RAZPNotify(guard, [&] { pBar->OnChangeHot(i); }))
                break;
            if (pMenu->m_pPopupMenu != NULL && pMenu->m_pPopupMenu->GetSafeHwnd() != NULL)
                pMenu->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
            break;
        }
    }
    return TRUE;
}

BOOL CRAZPToolBar::PrevMenu()
{
    return MoveToMenu(this, -1);
}

BOOL CRAZPToolBar::NextMenu()
{
    return MoveToMenu(this, 1);
}

BOOL CRAZPToolBar::TranslateChar(UINT nChar)
{
    if (!CRAZPKeyboardManager::IsKeyPrintable(nChar))
        return FALSE;
    const UINT uiUpper = CRAZPKeyboardManager::TranslateCharToUpper(nChar);
    CRAZPToolbarButton* pButton = NULL;
    if (!m_MnemonicMap.Lookup(uiUpper, pButton) || pButton == NULL)
        return FALSE;
    if (DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton) != NULL) {
        CRAZPNoMenuAnimation noAnimation;
        if (DropDownMenu(pButton))
            return TRUE;
    }
    return ProcessCommand(pButton);
}

BOOL CRAZPToolBar::ProcessCommand(CRAZPToolbarButton* pButton)
{
    if (pButton == NULL || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        return FALSE;
    RAZPPlayMenuSound(RAZP_SOUND_MENU_COMMAND);
    AddCommandUsage(pButton->m_nID);
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID);
    return TRUE;
}

void CRAZPToolBar::Deactivate()
{
    if (m_iHighlighted >= 0 && m_iHighlighted < GetCount()) {
        const int iOld = m_iHighlighted;
        m_iHot = -1;
        m_iHighlighted = -1;
        InvalidateButton(iOld);
        UpdateWindow();
        // The frame's prompt handler may destroy the bar.
        CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
        CRAZPSenderGuard guard(this);
        CRAZPRecurringNotice recurring(guard);  // the prompt follows the hot item
        if (pOwner != NULL && !RAZPSendNotice(guard, pOwner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0))
            return;
    }
    RestoreFocus();
}

BOOL CRAZPToolBar::RestoreFocus()
{
    HWND hwnd = m_hwndLastFocus;
    m_hwndLastFocus = NULL;
    if (hwnd != NULL && ::IsWindow(hwnd)) {
        ::SetFocus(hwnd);
        return TRUE;
    }
    return FALSE;
}

void CRAZPToolBar::OnSetFocus(CWnd* pOldWnd)
{
    CRAZPBaseToolBar::OnSetFocus(pOldWnd);
    if (!m_bKeyboardFocus || pOldWnd == NULL || !::IsWindow(pOldWnd->GetSafeHwnd()))
        return;
    if (GetParent() != NULL && GetParent()->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabWnd)))
        return;
    CWnd* pOldParent = pOldWnd->GetParent();
    if (DYNAMIC_DOWNCAST(CRAZPToolBar, pOldWnd) != NULL ||
        (pOldParent != NULL && pOldParent->IsKindOf(RUNTIME_CLASS(CRAZPToolBar))))
        return;
    m_hwndLastFocus = pOldWnd->GetSafeHwnd();
}

void CRAZPToolBar::OnKillFocus(CWnd* pNewWnd)
{
    CRAZPBaseToolBar::OnKillFocus(pNewWnd);
    if (IsCustomizeMode())
        return;
    CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, pNewWnd);
    if (pPopup != NULL && pPopup->GetParentButton() != NULL &&
        pPopup->GetParentButton()->m_pParentBar == this)
        return;
    Deactivate();  // last act: the idle prompt goes to the frame
}

BOOL CRAZPToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    // present state: the cursor's shape is for where the cursor is now (the
    // system asks before the mouse message it handles is the current one).
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRAZPToolbarButton* pSelected = GetButton(m_iSelected);
    if (m_bStretchButton ||
        (IsCustomizeMode() && !m_bLocked && pSelected != NULL && pSelected->CanBeStretched() &&
         pSelected->m_rect.PtInRect(point) && abs(point.x - pSelected->m_rect.right) <= 6)) {
        ::SetCursor(g_razpGlobalData.hcurStretch != NULL ? g_razpGlobalData.hcurStretch
                                                         : ::LoadCursor(NULL, IDC_SIZEWE));
        return TRUE;
    }
    CRect rectGripper;
    m_Impl.GetGripperRect(rectGripper, TRUE);
    if (g_pActivePopupMenu == NULL && rectGripper.PtInRect(point)) {
        ::SetCursor(g_razpGlobalData.hcurSizeAll != NULL ? g_razpGlobalData.hcurSizeAll
                                                         : ::LoadCursor(NULL, IDC_SIZEALL));
        return TRUE;
    }
    return CRAZPBaseToolBar::OnSetCursor(pWnd, nHitTest, message);
}

DROPEFFECT CRAZPToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bDisableCustomize)
        return DROPEFFECT_NONE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CRAZPToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bLocked || m_bDisableCustomize)
        return DROPEFFECT_NONE;
    CRAZPToolbarButton* pProbe = CRAZPToolbarButton::CreateFromOleData(pDataObject);
    if (pProbe == NULL)
        return DROPEFFECT_NONE;
    const BOOL bAccept = pProbe->CanBeDropped(this);
    delete pProbe;
    if (!bAccept)
        return DROPEFFECT_NONE;

    m_bIsDragCopy = (dwKeyState & MK_CONTROL) != 0;
    if (m_pDragButton == NULL && m_iSelected >= 0) {
        m_iSelected = -1;
        Invalidate();
    }
    CRect rectDrag;
    const int iIndex = FindDropIndex(point, rectDrag);
    if (rectDrag != m_rectDrag || iIndex != m_iDropIndex) {
        CRect rectOld = m_rectDrag;
        rectOld.InflateRect(2, 2);
        m_iDropIndex = iIndex;
        m_rectDrag = rectDrag;
        InvalidateRect(rectOld);
        CRect rectNew = m_rectDrag;
        rectNew.InflateRect(2, 2);
        InvalidateRect(rectNew);
        UpdateWindow();
    }
    const int iHit = HitTest(point);
    if (iHit != m_iHighlighted) {
        m_iHighlighted = iHit;
        // A menu button under the mouse opens its menu, which the frame may
        // answer by destroying the bar: nothing is dropped on it then.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { OnChangeHot(iHit); }))
            return DROPEFFECT_NONE;
    }
    if (iIndex < 0)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CRAZPToolBar::OnDragLeave()
{
    if (m_bDisableCustomize)
        return;
    m_iDropIndex = -1;
    CRect rect = m_rectDrag;
    rect.InflateRect(2, 2);
    InvalidateRect(rect);
    m_rectDrag.SetRectEmpty();
    UpdateWindow();
    m_DropSource.m_bDeleteOn = TRUE;
}

BOOL CRAZPToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (m_bDisableCustomize || m_iDropIndex < 0)
        return FALSE;
    int iDropIndex = m_iDropIndex;
    CRAZPToolbarButton* pDragButton = m_pDragButton;
    m_pDragButton = NULL;
    // The drag's end, the new button's making (an appearance dialog) and its
    // hooks may destroy the bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { OnDragLeave(); }))
        return FALSE;

    const int iOldIndex = pDragButton != NULL ? ButtonToIndex(pDragButton) : -1;
    if (pDragButton != NULL && pDragButton->m_rect.PtInRect(point) && iOldIndex >= 0 &&
        HitTest(point) == iOldIndex && !(iDropIndex == iOldIndex || iDropIndex == iOldIndex + 1))
        return FALSE;

    CRAZPToolbarButton* pButton = NULL;
    if (!RAZPNotify(guard, [&] { pButton = CreateDroppedButton(pDataObject); })) {
        delete pButton;
        return FALSE;
    }
    if (pButton == NULL)
        return FALSE;
    BOOL bTaken = FALSE;
    const BOOL bLived = RAZPNotify(guard, [&] { bTaken = pButton->OnBeforeDrop(this); });
    if (!bLived || !bTaken) {
        delete pButton;
        return bLived;  // a drop the new button refused is done with
    }
    pButton->m_dwData = 0;

    if (pDragButton != NULL && iOldIndex >= 0 && dropEffect == DROPEFFECT_MOVE) {
        if (iDropIndex == iOldIndex || iDropIndex == iOldIndex + 1) {
            MoveButtonGroup(pDragButton, m_ptStartDrag, point);
            delete pButton;
            return TRUE;
        }
        if (!RAZPNotify(guard, [&] { RemoveButton(iOldIndex); })) {
            delete pButton;
            return TRUE;
        }
        if (iDropIndex > iOldIndex)
            iDropIndex = std::min(iDropIndex - 1, GetCount());
    }
    int iInserted = -1;
    const BOOL bInsertLived = RAZPNotify(guard, [&] { iInserted = InsertButton(*pButton, iDropIndex); });
    if (iInserted < 0) {
        delete pButton;
        return !bInsertLived;
    }
    // Gone: the new button went with the bar.
    if (!bInsertLived || !RAZPNotify(guard, [&] { RepositionContents(); }))
        return TRUE;
    AdjustTabbedParentLayout();
    if (g_bAltCustomizing && !RAZPNotify(guard, [&] { pButton->OnAfterDrop(); }))
        return TRUE;
    m_iSelected = -1;
    Invalidate();
    return TRUE;
}

CRAZPToolbarButton* CRAZPToolBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CRAZPToolbarButton* pButton = CRAZPToolbarButton::CreateFromOleData(pDataObject);
    if (pButton == NULL)
        return NULL;
    const int iTab = pButton->m_strText.Find(_T('\t'));
    if (iTab >= 0)
        pButton->m_strText = pButton->m_strText.Left(iTab);
    if (pButton->m_dwData != 0) {
        pButton->m_bShowImage = TRUE;
        pButton->m_bShowText = FALSE;
        if (pButton->GetImage() < 0 && pButton->m_strText.IsEmpty()) {
            CButtonAppearanceDlg dlg(pButton, m_pUserImages, this, 0, IsPureMenuButton(pButton));
            if (dlg.DoModal() != IDOK) {
                delete pButton;
                return NULL;
            }
        }
    }
    if (pButton->GetImage() < 0) {
        pButton->m_bShowImage = FALSE;
        pButton->m_bShowText = TRUE;
    }
    return pButton;
}

int CRAZPToolBar::FindDropIndex(const CPoint p, CRect& rectDrag) const
{
    CRect rectClient;
    GetClientRect(rectClient);
    const int nCount = GetCount();
    const int nRealCount = nCount - (m_pCustomizeBtn != NULL ? 1 : 0);
    if (nRealCount <= 0) {
        rectDrag = rectClient;
        return 0;
    }
    const BOOL bHorz = IsHorizontal();
    int iIndex = -1;
    int xEdge = 0, yEdge = 0;
    if (bHorz) {
        const int nRowHeight = GetRowHeight();
        int nPitch = nRowHeight * 2;
        int yFirstBottom = -1, ySecondTop = -1;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
            if (pButton->m_rect.IsRectEmpty())
                continue;
            if (yFirstBottom < 0)
                yFirstBottom = pButton->m_rect.top + nRowHeight;
            else if (pButton->m_rect.top >= yFirstBottom) {
                ySecondTop = pButton->m_rect.top;
                break;
            }
        }
        if (ySecondTop >= 0)
            nPitch = nRowHeight + (ySecondTop - yFirstBottom);
        if (nPitch <= 0)
            nPitch = nRowHeight;
        const int iRow = std::max<LONG>(0, p.y) / std::max(1, nPitch);
        int iCurRow = 0, i = 0;
        int iLastInRow = -1;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL && i < nRealCount; i++) {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
            if (iCurRow == iRow && !pButton->m_bHidden && pButton->m_bVisible) {
                const CRect& r = pButton->m_rect;
                if (p.x < r.left) {
                    iIndex = i;
                    xEdge = r.left;
                    break;
                }
                if (p.x < r.right) {
                    if (p.x < r.CenterPoint().x) {
                        iIndex = i;
                        xEdge = r.left;
                    } else {
                        iIndex = i + 1;
                        xEdge = r.right;
                    }
                    break;
                }
                iLastInRow = i;
                xEdge = r.right;
                yEdge = r.top;
            }
            if (pButton->m_bWrap) {
                if (iCurRow == iRow)
                    break;
                iCurRow++;
            }
        }
        if (iIndex < 0 && iLastInRow >= 0)
            iIndex = iLastInRow + 1;
        if (iIndex < 0)
            return -1;
        const CRAZPToolbarButton* pRowButton = GetButton(std::min(iIndex, nRealCount - 1));
        const int yTop = pRowButton != NULL ? pRowButton->m_rect.top : yEdge;
        rectDrag.SetRect(xEdge - 3, yTop, xEdge + 3, yTop + nRowHeight);
    } else {
        int i = 0;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL && i < nRealCount; i++) {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
            const CRect& r = pButton->m_rect;
            if (r.top > p.y) {
                iIndex = i;
                yEdge = r.top;
                break;
            }
            if (p.y < r.bottom) {
                iIndex = p.y < r.CenterPoint().y ? i : i + 1;
                yEdge = p.y < r.CenterPoint().y ? r.top : r.bottom;
                break;
            }
            yEdge = r.bottom;
        }
        if (iIndex < 0)
            iIndex = nRealCount;
        rectDrag.SetRect(rectClient.left, yEdge - 3, rectClient.right, yEdge + 3);
    }
    rectDrag.IntersectRect(rectDrag, rectClient);
    if (iIndex == nCount && m_pCustomizeBtn != NULL) {
        rectDrag.SetRectEmpty();
        return -1;
    }
    return iIndex;
}

void CRAZPToolBar::MoveButtonGroup(CRAZPToolbarButton* pButton, CPoint ptStart, CPoint ptEnd)
{
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex < 1)
        return;
    const int nDelta = IsHorizontal() ? ptEnd.x - ptStart.x : ptEnd.y - ptStart.y;
    if (abs(nDelta) < 6)
        return;
    CRAZPToolbarButton* pPrev = GetButton(iIndex - 1);
    const BOOL bPrevSeparator = pPrev != NULL && (pPrev->m_nStyle & TBBS_SEPARATOR);
    CRAZPSenderGuard guard(this);
    BOOL bLived = TRUE;
    if (nDelta < 0) {
        if (bPrevSeparator && pPrev->m_bVisible)
            bLived = RAZPNotify(guard, [&] { RemoveButton(iIndex - 1); });
    } else if (!bPrevSeparator) {
        bLived = RAZPNotify(guard, [&] { InsertSeparator(iIndex); });
    }
    if (!bLived || !RAZPNotify(guard, [&] { RepositionContents(); }))
        return;
    m_iSelected = -1;
    Invalidate();
}

void CRAZPToolBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (m_bLocked && IsCustomizeMode()) {
        ::MessageBeep((UINT)-1);
        return;
    }
    if (m_bDragging)
        return;
    // The hot button's change (a menu that closes), the focus change and the
    // bar's preparation of the menu may destroy the bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { OnChangeHot(-1); }))
        return;
    if (!IsCustomizeMode()) {
        CRAZPBaseToolBar::OnContextMenu(pWnd, point);
        return;
    }
    if (!RAZPNotify(guard, [&] { SetFocus(); }))
        return;
    CPoint ptClient = point;
    const BOOL bKeyboard = point.x == -1 && point.y == -1;
    if (!bKeyboard)
        ScreenToClient(&ptClient);
    const int iHit = bKeyboard ? m_iSelected : HitTest(ptClient);
    CRAZPToolBar* pOldSelected = g_pSelectedToolBar;
    g_pSelectedToolBar = this;
    if (pOldSelected != NULL && pOldSelected != this && RAZPIsLiveWindow(pOldSelected)) {
        pOldSelected->m_iSelected = -1;
        pOldSelected->Invalidate();
    }
    m_iSelected = iHit;
    CRAZPToolbarButton* pButton = GetButton(iHit);
    if (pButton == NULL) {
        Invalidate();
        return;
    }
    if (!pButton->IsEditable()) {
        m_iSelected = -1;
        Invalidate();
        return;
    }
    Invalidate();
    UpdateWindow();
    if (!pButton->CanBeStored())
        return;
    if (bKeyboard) {
        CRect rectClient;
        GetClientRect(rectClient);
        point = rectClient.TopLeft() + CPoint(5, 5);
        ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.LoadMenu(16102))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return;
    if (pButton->m_bLocked)
        pPopup->EnableMenuItem(16910, MF_BYCOMMAND | MF_GRAYED);
    guard.Watch(pButton->LiveMark());
    BOOL bShow = FALSE;
    if (!RAZPNotify(guard, [&] { bShow = OnCustomizeMenu(pButton, pPopup); }) || !bShow)
        return;
    CRAZPToolbarButton* pPrev = GetButton(iHit - 1);
    if (pPrev != NULL && !pPrev->m_bVisible)
        pPopup->EnableMenuItem(16917, MF_BYCOMMAND | MF_GRAYED);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CRAZPToolBar::OnCustomizeMenu(CRAZPToolbarButton* pButton, CMenu* pPopup)
{
    // A button kind prepares the menu itself; its code may take the button
    // off the bar or destroy the bar: then no menu is shown.
    CRAZPSenderGuard guard(this, pButton->LiveMark());
    BOOL bPrepared = FALSE;
    if (!RAZPNotify(guard, [&] { bPrepared = pButton->OnCustomizeMenu(pPopup); }))
        return FALSE;
    if (!bPrepared) {
        const BOOL bHorz = IsHorizontal();
        const BOOL bTextBelowHorz = pButton->m_bTextBelow && bHorz;
        const BOOL bHasImage = pButton->m_bShowImage && pButton->GetImage() >= 0;
        if (!bHasImage)
            pPopup->EnableMenuItem(16911, MF_BYCOMMAND | MF_GRAYED);
        if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
            pPopup->EnableMenuItem(16910, MF_BYCOMMAND | MF_GRAYED);
        UINT uiChecked;
        if ((pButton->m_bShowText || bTextBelowHorz) && pButton->m_bShowImage)
            uiChecked = 16916;
        else if (pButton->m_bShowText)
            uiChecked = 16915;
        else
            uiChecked = 16914;
        pPopup->CheckMenuItem(uiChecked, MF_BYCOMMAND | MF_CHECKED);
        if (bTextBelowHorz)
            pPopup->EnableMenuItem(16914, MF_BYCOMMAND | MF_GRAYED);
        if (IsPureMenuButton(pButton)) {
            pPopup->EnableMenuItem(16914, MF_BYCOMMAND | MF_GRAYED);
            pPopup->EnableMenuItem(16915, MF_BYCOMMAND | MF_GRAYED);
            pPopup->EnableMenuItem(16916, MF_BYCOMMAND | MF_GRAYED);
            pButton->m_bShowText = TRUE;
        }
    }
    const int iIndex = ButtonToIndex(pButton);
    CRAZPToolbarButton* pPrev = GetButton(iIndex - 1);
    if (pPrev == NULL)
        pPopup->EnableMenuItem(16917, MF_BYCOMMAND | MF_GRAYED);
    else if (pPrev->m_nStyle & TBBS_SEPARATOR)
        pPopup->CheckMenuItem(16917, MF_BYCOMMAND | MF_CHECKED);
    return TRUE;
}

// Reset image: the button's default image again (a user tool keeps its
// icon), the text shown when there is no image or in a menu.
void CRAZPToolBar::ResetButtonImage(CRAZPToolbarButton* pButton)
{
    int iImage = -1;
    if (RAZPFindUserTool(pButton->m_nID) != NULL) {
        // A user tool's button keeps its tool's icon.
    } else if (m_DefaultImages.Lookup(pButton->m_nID, iImage) && iImage >= 0) {
        pButton->m_bUserImage = FALSE;
        pButton->SetImage(iImage);
        pButton->m_bShowImage = TRUE;
    } else {
        pButton->m_bShowImage = FALSE;
    }
    if (m_bMenuMode || !pButton->m_bShowImage)
        pButton->m_bShowText = TRUE;
    SetDefaultButtonText(pButton);
    const UINT nID = pButton->m_nID;
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { RepositionContents(); }))
        return;
    CRAZPCommandManager::GetCommandManager()->ClearUserCmdImage(nID);
    CRAZPCommandManager::GetCommandManager()->ClearMenuImage(nID);
    Invalidate();
}

// Copy image: a user tool's icon, else the button's image in its strip.
void CRAZPToolBar::CopyButtonImage(CRAZPToolbarButton* pButton)
{
    CWaitCursor wait;
    CRAZPUserTool* pTool = RAZPFindUserTool(pButton->m_nID);
    if (pTool != NULL) {
        pTool->CopyIconToClipboard();
        return;
    }
    CRAZPToolBarImages* pImages = pButton->m_bUserImage ? m_pUserImages : &m_Images;
    if (pImages != NULL)
        pImages->CopyImageToClipboard(pButton->GetImage());
}

// A button without image that is to show one gets it from the appearance
// dialog, shown with the image (and bShowText) on; FALSE, with the flags
// as they were, when the dialog is cancelled.
BOOL CRAZPToolBar::ChooseMissingImage(CRAZPToolbarButton* pButton, BOOL bShowText)
{
    if (pButton->GetImage() >= 0)
        return TRUE;
    const BOOL bText = pButton->m_bShowText, bImage = pButton->m_bShowImage;
    pButton->m_bShowText = bShowText;
    pButton->m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(pButton, m_pUserImages, this, 0, IsPureMenuButton(pButton));
    if (dlg.DoModal() == IDOK)
        return TRUE;
    pButton->m_bShowText = bText;
    pButton->m_bShowImage = bImage;
    return FALSE;
}

// Lays the buttons out again and sizes the bar to them after a button's
// look changed.
void CRAZPToolBar::RelayoutAfterLookChange()
{
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    ResizeToFixedSize(TRUE);
    Invalidate();
}

// Text only: the default text when there is none; without any text the
// button beeps and keeps its image.
void CRAZPToolBar::ShowButtonTextOnly(CRAZPToolbarButton* pButton)
{
    if (pButton->m_strText.IsEmpty())
        SetDefaultButtonText(pButton);
    if (pButton->m_strText.IsEmpty()) {
        ::MessageBeep((UINT)-1);
        pButton->m_bShowText = FALSE;
        pButton->m_bShowImage = TRUE;
    } else {
        pButton->m_bShowText = TRUE;
        pButton->m_bShowImage = FALSE;
    }
    RelayoutAfterLookChange();
}

// Image and text; without a caption the button can only show its image.
void CRAZPToolBar::ShowButtonImageAndText(CRAZPToolbarButton* pButton)
{
    if (!ChooseMissingImage(pButton, TRUE))
        return;
    if (pButton->m_strText.IsEmpty())
        SetDefaultButtonText(pButton);
    pButton->m_bShowText = !pButton->m_strText.IsEmpty();
    pButton->m_bShowImage = TRUE;
    if (!pButton->m_bShowText)
        ::MessageBeep((UINT)-1);
    RepositionContents();
}

// Begin a group: removes the visible separator before the selected button,
// or inserts one.
void CRAZPToolBar::ToggleGroupStart()
{
    CRAZPToolbarButton* pPrev = GetButton(m_iSelected - 1);
    CRAZPSenderGuard guard(this);
    if (pPrev != NULL && (pPrev->m_nStyle & TBBS_SEPARATOR)) {
        if (pPrev->m_bVisible) {
            if (!RAZPNotify(guard, [&] { RemoveButton(m_iSelected - 1); }))
                return;
            m_iSelected--;
        }
    } else {
        int iInserted = -1;
        if (!RAZPNotify(guard, [&] { iInserted = InsertSeparator(m_iSelected); }))
            return;
        if (iInserted >= 0)
            m_iSelected++;
    }
    RepositionContents();
}

// New menu: a text menu button named in the appearance dialog, inserted at
// the selection and opened.
void CRAZPToolBar::InsertNewMenuButton()
{
    CRAZPToolbarMenuButton* pMenuButton = new CRAZPToolbarMenuButton;
    pMenuButton->m_bShowText = TRUE;
    pMenuButton->m_bShowImage = FALSE;
    CButtonAppearanceDlg dlg(pMenuButton, m_pUserImages, this, 0, IsPureMenuButton(pMenuButton));
    if (dlg.DoModal() != IDOK) {
        delete pMenuButton;
        return;
    }
    CRAZPSenderGuard guard(this);
    int iIndex = -1;
    const BOOL bLived = RAZPNotify(guard, [&] { iIndex = InsertButton(*pMenuButton, m_iSelected); });
    if (iIndex < 0)
        delete pMenuButton;
    if (!bLived || iIndex < 0)
        return;
    m_iSelected = iIndex;
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    Invalidate();
    UpdateWindow();
    // last act: the new menu opens
    pMenuButton->OnClick(this, FALSE);
}

void CRAZPToolBar::OnToolbarCommand(UINT nID)
{
    CRAZPToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == NULL)
        return;
    switch (nID) {
    case 16910:  // reset the image
        ResetButtonImage(pButton);
        break;
    case 16911:  // copy the image
        CopyButtonImage(pButton);
        break;
    case 16912: {  // delete
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { RemoveButton(m_iSelected); }))
            return;
        m_iSelected = -1;
        RecalcLayout();
        break;
    }
    case 16914:  // image only
        if (!ChooseMissingImage(pButton, FALSE))
            break;
        pButton->m_bShowText = FALSE;
        pButton->m_bShowImage = TRUE;
        RelayoutAfterLookChange();
        break;
    case 16915:  // text only
        ShowButtonTextOnly(pButton);
        break;
    case 16916:  // image and text
        ShowButtonImageAndText(pButton);
        break;
    case 16917:  // begin a group
        ToggleGroupStart();
        break;
    case 16913: {  // button appearance
        if (pButton->m_strText.IsEmpty())
            SetDefaultButtonText(pButton);
        CButtonAppearanceDlg dlg(pButton, m_pUserImages, this, 0, IsPureMenuButton(pButton));
        if (dlg.DoModal() == IDOK) {
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
                return;
            ResizeToFixedSize(TRUE);
            if (!RAZPNotify(guard, [&] { RecalcLayout(); }))
                return;
            Invalidate();
        }
        break;
    }
    case 16918:  // new menu
        InsertNewMenuButton();
        break;
    default:
        break;
    }
}

BOOL CRAZPToolBar::IsPureMenuButton(CRAZPToolbarButton*) const
{
    return m_bMenuMode;
}

BOOL CRAZPToolBar::OnBeforeRemoveButton(CRAZPToolbarButton*, DROPEFFECT)
{
    return TRUE;
}

void CRAZPToolBar::StartStretch(CRAZPToolbarButton* pButton)
{
    m_bStretchButton = TRUE;
    m_pDragButton = pButton;
    m_rectTrack = pButton->m_rect;
    if (pButton->GetHwnd() != NULL)
        m_rectTrack.InflateRect(2, 2);
    SetCapture();
    ::SetCursor(g_razpGlobalData.hcurStretch != NULL ? g_razpGlobalData.hcurStretch
                                                     : ::LoadCursor(NULL, IDC_SIZEWE));
}

void CRAZPToolBar::EndStretch(CPoint point, BOOL bCancel)
{
    if (!m_bStretchButton)
        return;
    m_bStretchButton = FALSE;
    CRAZPToolbarButton* pButton = m_pDragButton;
    m_pDragButton = NULL;
    if (!bCancel && pButton != NULL && point.x - pButton->m_rect.left > 4 &&
        abs(point.x - pButton->m_rect.right) > 6) {
        // The button's new width may take it, or the bar, away.
        CRAZPSenderGuard guard(this);
        CRAZPSenderGuard guardButton(this, pButton->LiveMark());
        const int nWidth = point.x - pButton->m_rect.left;
        if (!RAZPNotify(guardButton, [&] { pButton->OnSize(nWidth); }) && !guard.Lived())
            return;
        if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
            return;
    }
    m_rectTrack.SetRectEmpty();
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
    ResizeToFixedSize(TRUE);
}

CRAZPToolbarMenuButton* CRAZPToolBar::GetDroppedDownMenu(int* pIndex) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++) {
        CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pMenu != NULL && pMenu->IsDroppedDown()) {
            if (pIndex != NULL)
                *pIndex = i;
            return pMenu;
        }
    }
    if (pIndex != NULL)
        *pIndex = -1;
    return NULL;
}
