// Edit part of a ribbon combo box: keys while the list is open or closed,
// focus, and painting in the visual manager's colours.
#include "RAZPRibbonComboEdit.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonComboBox.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "../commandbars/RAZPActivePopupMenu.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPSound.h"
#include "../core/RAZPVisualManager.h"

// Turns keyboard, mouse and paint messages of a rich edit into actions of the ribbon combo box
// that owns it. Posted messages pass through PreTranslateMessage, which sends navigation keys to
// the open list; dispatched ones pass through WindowProc, which reports changed text to the combo
// box after the rich edit has done its work. Both raise one depth count, so a release asked for by
// a handler waits until the outermost message returns. After Release the combo box pointer is
// NULL, and methods that use it must test it.
IMPLEMENT_DYNAMIC(CRAZPRibbonComboEdit, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CRAZPRibbonComboEdit, CRichEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CRAZPRibbonComboEdit::CRAZPRibbonComboEdit(CRAZPRibbonComboBox* pCombo)
    : m_pRibbonCombo(pCombo), m_bTracking(FALSE), m_nFirstCharX(0)
{
}

CRAZPRibbonComboEdit::~CRAZPRibbonComboEdit() {}

void CRAZPRibbonComboEdit::Release()
{
    // Cleared before anything else, so messages the window still gets, such as the loss of focus
    // while it is hidden, no longer reach the combo box.
    m_pRibbonCombo = NULL;
    m_bReleased = TRUE;
    // Inside a message of its own the rich edit still works on its window.
    if (m_nDepth > 0) {
        if (GetSafeHwnd() != NULL)
            ShowWindow(SW_HIDE);
        return;
    }
    EndReleased();
}

void CRAZPRibbonComboEdit::EndReleased()
{
    // Destroying the window sends messages through WindowProc again. With the count raised they
    // return at a depth of at least 1; at 0 they would find the edit released and delete it a
    // second time.
    m_nDepth++;
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    delete this;
}

BOOL CRAZPRibbonComboEdit::IsListOpen() const
{
    return m_pRibbonCombo != NULL && m_pRibbonCombo->IsDroppedDown();
}

BOOL CRAZPRibbonComboEdit::FocusTopLevelFrame()
{
    // Needs the edit's window to exist still. After Release within a message it is hidden but not
    // yet destroyed, so this works there too.
    CFrameWnd* pFrame = RAZPGetTopLevelFrame(this);
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return FALSE;
    pFrame->SetFocus();
    return TRUE;
}

BOOL CRAZPRibbonComboEdit::PreTranslateMessage(MSG* pMsg)
{
    m_nDepth++;
    // last act: the depth count keeps this edit until the outermost of its
    // messages returns (Release defers the delete, nothing else deletes it).
    const BOOL bDone = TranslateOwnKeys(pMsg);
    // The result is kept in a local and members are read before the delete. TRUE ends the handling
    // of the message, as its window is gone.
    if (--m_nDepth == 0 && m_bReleased) {
        EndReleased();
        return TRUE;
    }
    return bDone;
}

BOOL CRAZPRibbonComboEdit::TranslateOwnKeys(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_ERASEBKGND:
        return TRUE;

    case WM_MOUSEMOVE:
        if (m_pRibbonCombo != NULL && !m_pRibbonCombo->IsDisabled()) {
            // A leave message is sent once per request, so the flag marks a pending request and
            // OnMouseLeave clears it. A failed request leaves it FALSE and the next move tries
            // again.
            if (!m_bTracking) {
                m_bTracking = RAZPTrackRibbonMouseLeave(this);
                RedrawWindow();
            }
            CWnd* pHost = GetParent();
            // Over the edit the host gets no mouse moves of its own, so the move is passed on in
            // the host's coordinates until the combo box is highlighted. The casts keep negative
            // positions: 0xFFFF becomes -1, not 65535.
            if (!m_pRibbonCombo->IsHighlighted() && pHost != NULL) {
                CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
                MapWindowPoints(pHost, &pt, 1);
                pHost->SendMessage(WM_MOUSEMOVE, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
            }
        }
        break;

    case WM_KEYDOWN:
        if (m_pRibbonCombo == NULL || m_pRibbonCombo->IsDisabled())
            break;
        switch (pMsg->wParam) {
        case VK_TAB:
            if (GetParent() != NULL) {
                CWnd* pNext = GetParent()->GetNextDlgTabItem(this);
                if (pNext != NULL)
                    pNext->SetFocus();
            }
            return TRUE;

        case VK_RETURN:
            if (!IsListOpen()) {
                // The command may delete the combo box. The depth count keeps this edit, but
                // m_pRibbonCombo may be NULL from here on.
                m_pRibbonCombo->NotifyCommand(TRUE);
                if (FocusTopLevelFrame())
                    return TRUE;
            }
            break;

        case VK_ESCAPE:
            // Escape works in two steps: the first closes the open list, the next gives the
            // keyboard back to the frame.
            if (IsListOpen() && g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd())) {
                g_pActivePopupMenu->SendMessage(WM_CLOSE);
                return TRUE;
            }
            if (!IsListOpen() && FocusTopLevelFrame())
                return TRUE;
            break;

        case VK_DOWN:
            // With the list closed, Down opens it; with the list open, it falls through and moves
            // in the list like the other navigation keys.
            if (!IsListOpen()) {
                m_pRibbonCombo->DropDownList();
                return TRUE;
            }
            [[fallthrough]];
        case VK_UP:
        case VK_PRIOR:
        case VK_NEXT:
            if (IsListOpen() && g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd())) {
                g_pActivePopupMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            break;

        default:
            // While the list is open the hosts route keys to the popup: the
            // edit keeps its typing by handling the key itself.
            if (IsListOpen()) {
                ::TranslateMessage(pMsg);
                ::DispatchMessage(pMsg);
                return TRUE;
            }
            break;
        }
        break;
    }
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

LRESULT CRAZPRibbonComboEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_nDepth++;
    const LRESULT lResult = HandleOwnMessage(message, wParam, lParam);
    if (--m_nDepth == 0 && m_bReleased)
        EndReleased();
    return lResult;
}

LRESULT CRAZPRibbonComboEdit::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The rich edit goes first, so the text read below already holds the change. The combo box is
    // tested afterwards because that call may have released the edit.
    const LRESULT lResult = CRichEditCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
    // Delete changes the text on the key press without a character message, so key presses are
    // reported as well.
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REDO:
    case EM_REPLACESEL:
    case WM_SETTEXT:
        // The combo box's text follows what the edit shows, and so does the
        // text of the combo box it is a copy of (a panel popup's copy).
        if (m_pRibbonCombo != NULL && GetSafeHwnd() != NULL) {
            CString strText;
            GetWindowText(strText);
            // last act: only the edit's own answer is returned afterwards.
            m_pRibbonCombo->OnEditTextChanged(strText);
        }
        break;
    }
    return lResult;
}

void CRAZPRibbonComboEdit::MoveToHost(CWnd* pWndHost)
{
    if (GetSafeHwnd() == NULL || pWndHost == NULL || pWndHost->GetSafeHwnd() == NULL ||
        ::GetParent(m_hWnd) == pWndHost->GetSafeHwnd())
        return;
    // Hidden before the move, as its old position means nothing in the new host. Forgetting the
    // stored place goes with that, since it was measured in the former host.
    ShowWindow(SW_HIDE);
    SetParent(pWndHost);
    if (m_pRibbonCombo != NULL)
        m_pRibbonCombo->ForgetEditPlace();
}

LRESULT CRAZPRibbonComboEdit::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    RedrawWindow();
    return 0;
}

void CRAZPRibbonComboEdit::OnSetFocus(CWnd* pOldWnd)
{
    CRichEditCtrl::OnSetFocus(pOldWnd);
    if (m_pRibbonCombo != NULL)
        m_pRibbonCombo->SetEditFocused(TRUE);
}

void CRAZPRibbonComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CRichEditCtrl::OnKillFocus(pNewWnd);
    if (m_pRibbonCombo != NULL)
        m_pRibbonCombo->SetEditFocused(FALSE);
    // Drops the selection and brings the start of a long text back into view.
    SetSel(0, 0);
    RedrawWindow();
}

void CRAZPRibbonComboEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The x of the first character tells whether the text scrolled: a change from 2 to -38 means
    // 40 pixels to the left. OnPaint draws the text itself, so the whole edit is then painted
    // again.
    const int nOldX = PosFromChar(0).x;
    CRichEditCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    if (PosFromChar(0).x != nOldX)
        RedrawWindow();
}

void CRAZPRibbonComboEdit::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);

    COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF clrSelBack = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF clrSelText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (m_pRibbonCombo != NULL) {
        const BOOL bHighlighted =
            m_pRibbonCombo->IsHighlighted() || m_pRibbonCombo->IsDroppedDown() || m_pRibbonCombo->IsEditFocused();
        CRAZPRibbonPanel* pPanel = m_pRibbonCombo->GetParentPanel();
        const BOOL bPanelHighlighted = pPanel != NULL && pPanel->IsHighlighted();
        CRAZPVisualManager::GetInstance()->FillRibbonMenuItem(&dc, this, rectClient, bHighlighted,
                                                              bPanelHighlighted, m_pRibbonCombo->IsDisabled(),
                                                              clrText, clrSelBack, clrSelText);
    }
    else
        dc.FillRect(rectClient, &g_razpGlobalData.brWindow);

    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        return;

    CFont* pFont = NULL;
    CRAZPRibbonBar* pBar = m_pRibbonCombo != NULL ? m_pRibbonCombo->GetTopLevelRibbonBar() : NULL;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pFont = CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT));
    else
        pFont = CFont::FromHandle((HFONT)SendMessage(WM_GETFONT));
    CFont* pOldFont = pFont != NULL && pFont->GetSafeHandle() != NULL ? dc.SelectObject(pFont) : NULL;
    dc.IntersectClipRect(rectClient);

    CRect rectText = rectClient;
    // Negative when the text is scrolled, so the drawn text lines up with the rich edit's own
    // caret.
    rectText.left = PosFromChar(0).x;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    dc.DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // A rich edit can count its closing paragraph mark as selected: for a text of 5 characters, 0
    // to 6 becomes 0 to 5. Clamping keeps Mid inside the string, and an empty range draws no
    // selection.
    nStart = std::max(0L, std::min(nStart, (long)strText.GetLength()));
    nEnd = std::max(nStart, std::min(nEnd, (long)strText.GetLength()));
    if (nEnd > nStart) {
        CString strSel = strText.Mid((int)nStart, (int)(nEnd - nStart));
        CRect rectSel = rectClient;
        rectSel.left = PosFromChar((UINT)nStart).x;
        // The selected part is drawn a second time over the plain text, with an opaque background
        // that covers it.
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(clrSelBack);
        dc.SetTextColor(clrSelText);
        dc.DrawText(strSel, rectSel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (pOldFont != NULL)
        dc.SelectObject(pOldFont);
}
