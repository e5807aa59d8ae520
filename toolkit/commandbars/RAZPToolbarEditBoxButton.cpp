// Edit box button: the hosted edit, its placement and frame, contents kept in
// step across the copies of the command, archive record.
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolBar.h"
#include "RAZPGlobalData.h"
#include "RAZPToolbarControlHelpers.h"
#include "RAZPVisualManager.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPMenuHash.h"
#include <algorithm>

// Puts a live edit control on a toolbar button and keeps its text in the button, so that the text
// outlives the edit window. The edit is made when the button gets a parent window, and is replaced
// when that parent changes. Sizing shows or hides it, OnMove places it, and OnDraw paints only the
// frame and label around it. Typing reaches NotifyCommand, which copies the text to the other
// buttons of the same command. The edit reports focus and mouse changes back through SetHotEdit,
// which repaints the frame.
IMPLEMENT_SERIAL(CRAZPToolbarEditBoxButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// A field of a later data version is in the record: forced, the menu hash's
// own copy, or a workspace version from nVersion on that is not 7.0.
BOOL HasEditField(int nVersion)
{
    // Storing and loading both ask this question, and must get the same answer for a given record,
    // or the fields after it are read from the wrong place.
    if (g_bExtendedButtonRecords || g_menuHash.IsLocked())
        return TRUE;
    if (!RAZPWorkspaceDataVersionAtLeast(nVersion))
        return FALSE;
    return RAZPGetWorkspaceManager()->GetDataVersion() != RAZP_DATA_VERSION_7_0;
}

int RegularTextHeight()
{
    return g_razpGlobalData.nTextHeightHorz;
}

}  // namespace

CRAZPToolbarEditBoxButton::CRAZPToolbarEditBoxButton()
{
    m_dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    m_pWndEdit = NULL;
    m_bChangingText = FALSE;
    m_iWidth = 150;
    m_bHorz = TRUE;
    m_bIsHotEdit = FALSE;
    m_uiMenuResID = 0;
    m_bCalculatorMode = FALSE;
}

CRAZPToolbarEditBoxButton::~CRAZPToolbarEditBoxButton()
{
    CRAZPToolbarEditCtrl* pEdit = m_pWndEdit;
    // Cleared before the window is destroyed: messages sent meanwhile, such as the loss of focus
    // that calls SetHotEdit, then find no live edit.
    m_pWndEdit = NULL;
    if (pEdit != NULL) {
        // last act: the button is ending; only its own edit's deletion follows
        pEdit->DestroyWindow();
        delete pEdit;
    }
}

BOOL CRAZPToolbarEditBoxButton::IsEditLive() const
{
    // The object can outlast its window, for example when the parent window is destroyed first, so
    // both are tested.
    return m_pWndEdit != NULL && ::IsWindow(m_pWndEdit->GetSafeHwnd());
}

BOOL CRAZPToolbarEditBoxButton::IsEditVisible() const
{
    // Tests the edit's own style bit, so an edit shown on a hidden bar still counts as visible.
    return IsEditLive() && (m_pWndEdit->GetStyle() & WS_VISIBLE);
}

// Needs an existing edit. The flag marks the change as made by code, so NotifyCommand returns
// FALSE for an update raised meanwhile. The old flag is put back, not FALSE, so nested calls keep
// the outer mark.
void CRAZPToolbarEditBoxButton::SetEditText(const CString& strText)
{
    const BOOL bOld = m_bChangingText;
    m_bChangingText = TRUE;
    m_pWndEdit->SetWindowText(strText);
    m_bChangingText = bOld;
}

// The caller owns the returned edit; NULL means the window could not be created and nothing is
// left to free.
CRAZPToolbarEditCtrl* CRAZPToolbarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    CRAZPToolbarEditCtrl* pEdit = new CRAZPToolbarEditCtrl(*this);
    if (!pEdit->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete pEdit;
        return NULL;
    }
    // last act: the edit is a CRAZPToolbarEditCtrl just made here: no override of a program runs
    if (m_bCalculatorMode)
        pEdit->EnableCalculatorButton(NULL);
    return pEdit;
}

void CRAZPToolbarEditBoxButton::SetContents(const CString& strContents)
{
    // Equal text ends the call, which also stops copies of the command from updating one another
    // in circles. For the same reason the new text is stored before the edit is changed.
    if (m_strContents == strContents)
        return;
    m_strContents = strContents;
    if (IsEditLive())
        SetEditText(m_strContents);
}

// Gives the frame in the parent's client coordinates, one pixel outside the edit: an edit at
// 13..147 across gives 12..148. Without a live edit the rectangle is empty.
void CRAZPToolbarEditBoxButton::GetEditBorder(CRect& rectBorder)
{
    rectBorder.SetRectEmpty();
    if (!IsEditLive())
        return;
    m_pWndEdit->GetWindowRect(&rectBorder);
    m_pWndEdit->GetParent()->ScreenToClient(&rectBorder);
    rectBorder.InflateRect(1, 1);
}

void CRAZPToolbarEditBoxButton::SetHotEdit(BOOL bHot)
{
    if (m_bIsHotEdit == bHot)
        return;
    // The state is kept even without a live edit; only the repaint needs one. UpdateWindow paints
    // at once instead of waiting for the next paint message.
    m_bIsHotEdit = bHot;
    if (IsEditLive() && m_pWndEdit->GetParent() != NULL) {
        m_pWndEdit->GetParent()->InvalidateRect(m_rect);
        m_pWndEdit->GetParent()->UpdateWindow();
    }
}

void CRAZPToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    // The old edit's end (its focus leaving tells the bar) and the move of
    // the new one may take the button away.
    CRAZPSenderGuard guard(m_liveMark);
    if (m_pWndEdit != NULL) {
        // Under the same parent the edit stays, with its text, selection and focus.
        if (IsEditLive() && m_pWndEdit->GetParent() == pWndParent)
            return;
        // What the user typed is saved first, because the new edit is filled from m_strContents.
        if (IsEditLive())
            m_pWndEdit->GetWindowText(m_strContents);
        // The local pointer lets the edit be deleted even if the button itself is gone after
        // DestroyWindow; from there on, members may be touched only if bLived is true.
        CRAZPToolbarEditCtrl* pEdit = m_pWndEdit;
        m_pWndEdit = NULL;
        const BOOL bLived = RAZPNotify(guard, [&] { pEdit->DestroyWindow(); });
        delete pEdit;
        if (!bLived)
            return;
    }
    if (pWndParent == NULL || pWndParent->GetSafeHwnd() == NULL)
        return;
    // A first placement only; OnMove then centres the edit vertically. The horizontal extent
    // already agrees: a button at 10..160 gives an edit at 13..157 in both.
    CRect rect = m_rect;
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + RegularTextHeight();
    // If creation fails, the pointer stays NULL and the button lives on without an edit, keeping
    // its contents.
    if ((m_pWndEdit = CreateEdit(pWndParent, rect)) == NULL)
        return;
    if (!RAZPNotify(guard, [&] { OnMove(); }))
        return;
    m_pWndEdit->SetFont(&g_razpGlobalData.fontRegular);
    // A new edit is normally empty and takes the stored text; if it has gained text by now, that
    // text wins.
    if (m_pWndEdit->GetWindowTextLength() == 0)
        SetEditText(m_strContents);
    else
        m_pWndEdit->GetWindowText(m_strContents);
}

void CRAZPToolbarEditBoxButton::OnMove()
{
    // A hidden edit is not moved, so it must be shown before this is called for it.
    if (!IsEditVisible())
        return;
    const int nTextHeight = RegularTextHeight();
    // Centres the edit in the height the label leaves. With a height of 36, a label of 14 and text
    // of 16, dy is (36 - 14 - 16) / 2 = 3; a button that is too low gives 0, not a negative
    // offset.
    const int dy = std::max(0, (int)(m_rect.Height() - m_sizeTextBelow.cy - nTextHeight) / 2);
    m_pWndEdit->SetWindowPos(NULL, m_rect.left + 3, m_rect.top + dy, m_rect.Width() - 6, nTextHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // A start of -1 removes the selection; the caret is then scrolled into view.
    m_pWndEdit->SetSel(-1, 0);
    m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CRAZPToolbarEditBoxButton::OnSize(int iSize)
{
    m_iWidth = iSize;
    // The left edge stays fixed; the right edge must follow before OnMove, which takes the edit's
    // width from m_rect.
    m_rect.right = m_rect.left + m_iWidth;
    OnMove();
}

HWND CRAZPToolbarEditBoxButton::GetHwnd()
{
    return m_pWndEdit != NULL ? m_pWndEdit->GetSafeHwnd() : NULL;
}

void CRAZPToolbarEditBoxButton::Show(BOOL bShow)
{
    if (!IsEditLive())
        return;
    CRAZPSenderGuard guard(m_liveMark);
    if (bShow) {
        // Shown first, since OnMove ignores a hidden edit. The guard then tells whether the button
        // survived the move, before OnShowEdit is called on it.
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        if (!RAZPNotify(guard, [&] { OnMove(); }))
            return;
    } else {
        m_pWndEdit->ShowWindow(SW_HIDE);
    }
    OnShowEdit(bShow);
}

BOOL CRAZPToolbarEditBoxButton::OnClick(CWnd*, BOOL)
{
    // The click does nothing here; the result only tells whether the edit is showing.
    return IsEditVisible();
}

BOOL CRAZPToolbarEditBoxButton::HasHotBorder() const
{
    return !IsEditVisible();
}

void CRAZPToolbarEditBoxButton::SetStyle(UINT nStyle)
{
    CRAZPToolbarButton::SetStyle(nStyle);
    if (!IsEditLive())
        return;
    // In customize mode the edit is enabled by IsEditable, otherwise by the button's disabled
    // style. OnDraw uses the same rule for the frame, so change both together.
    const BOOL bDisabled = CRAZPToolBar::IsCustomizeMode() ? !IsEditable()
                                                           : (m_nStyle & TBBS_DISABLED) != 0;
    m_pWndEdit->EnableWindow(!bDisabled);
}

void CRAZPToolbarEditBoxButton::OnGlobalFontsChanged()
{
    CRAZPToolbarButton::OnGlobalFontsChanged();
    if (IsEditLive())
        m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)g_razpGlobalData.fontRegular.GetSafeHandle(), TRUE);
}

HBRUSH CRAZPToolbarEditBoxButton::OnCtlColor(CDC* pDC, UINT)
{
    return RAZPControlButtonCtlColor(pDC);
}

void CRAZPToolbarEditBoxButton::OnAddToCustomizePage()
{
    RAZPCopyFirstCommandButton(*this);
}

BOOL CRAZPToolbarEditBoxButton::OnUpdateToolTip(CWnd*, int, CToolTipCtrl& wndToolTip, CString& str)
{
    if (!IsEditLive())
        return FALSE;
    CString strTip;
    BOOL bCustom = FALSE;
    CRAZPSenderGuard guard(m_liveMark);
    // The custom text hook may end the button or its edit, so both are checked again before the
    // edit is used.
    if (!RAZPNotify(guard, [&] { bCustom = OnGetCustomToolTipText(strTip); }) || !IsEditLive())
        return FALSE;
    // The edit window itself is registered as the tool, as it receives the mouse over its area.
    wndToolTip.AddTool(m_pWndEdit, bCustom ? strTip : str, NULL, 0);
    return TRUE;
}

void CRAZPToolbarEditBoxButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarButton::CopyFrom(s);
    // A source of another type leaves this class's fields as they were. The edit window is not
    // copied: the copy makes its own in OnChangeParentWnd.
    const CRAZPToolbarEditBoxButton* pSrc = DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, (CObject*)&s);
    if (pSrc == NULL)
        return;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_strContents = pSrc->m_strContents;
    m_uiMenuResID = pSrc->m_uiMenuResID;
    m_bCalculatorMode = pSrc->m_bCalculatorMode;
}

SIZE CRAZPToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // The size is measured first; the edit is shown or hidden last, so that
    // the hook that hears of it is the last thing done.
    int nShow = -1;  // -1: the edit is left as it is
    CSize size(0, 0);
    if (!m_bVisible) {
        // An invisible button takes no room: the size stays 0 by 0 and the edit is hidden.
        nShow = FALSE;
    } else if (!bHorz) {
        // On a vertical bar the edit is hidden and the base class measures an ordinary button.
        m_bHorz = bHorz;
        nShow = FALSE;
        m_sizeTextBelow = CSize(0, 0);
        size = CRAZPToolbarButton::OnCalculateSize(pDC, sizeDefault, FALSE);
    } else {
        m_bHorz = bHorz;
        // A hidden button is still measured, but nShow stays -1 and its edit is not shown.
        if (!m_bHidden)
            nShow = TRUE;
        m_sizeTextBelow = CSize(0, 0);
        if (m_bTextBelow && !m_strText.IsEmpty()) {
            // DT_CALCRECT only measures, wrapping the label at the button's width. With a width of
            // 150, a default height of 22 and a label 13 high, the size becomes 150 by 35.
            CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
            pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
            m_sizeTextBelow = rectText.Size();
        }
        size = CSize(m_iWidth, sizeDefault.cy + m_sizeTextBelow.cy);
    }
    if (nShow >= 0 && IsEditLive()) {
        m_pWndEdit->ShowWindow(nShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        OnShowEdit(nShow);
    }
    return size;
}

void CRAZPToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons)
{
    // Without a visible edit, as on a vertical bar, this draws like an ordinary button.
    if (!IsEditVisible()) {
        CRAZPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    CRect rectBorder;
    GetEditBorder(rectBorder);
    CRAZPVisualManager::GetInstance()->DrawEditBorder(pDC, rectBorder, bDisabled, m_bIsHotEdit, this);
    if (bHorz && m_bTextBelow && !m_strText.IsEmpty()) {
        const COLORREF clrText = pDC->SetTextColor(bDisabled    ? g_razpGlobalData.clrGrayText
                                                   : bHighlight ? CRAZPToolBar::GetHotTextColor()
                                                                : g_razpGlobalData.clrBtnText);
        CRect rectText = rect;
        // Centres the label between the frame and the button's bottom. With rect.bottom 40, a
        // label 13 high and the frame ending at 20, the top is (40 - 13 + 20) / 2 = 23, leaving 3
        // pixels above and 4 below.
        rectText.top = (rect.bottom - m_sizeTextBelow.cy + rectBorder.bottom) / 2;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strText, rectText, DT_CENTER | DT_WORDBREAK);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrText);
    }
}

const CRect CRAZPToolbarEditBoxButton::GetInvalidateRect() const
{
    if (m_bTextBelow && m_bHorz && !m_strText.IsEmpty()) {
        // The label lies under the button; the repainted area reaches down
        // to the button's top and bottom added, plus the label height.
        CRect rect;
        // The label is centred on the button and may be wider than it: a button at 10..160 with a
        // label 60 wide gives 55..115.
        rect.left = (m_rect.left + m_rect.right - m_sizeTextBelow.cx) / 2;
        rect.right = (m_rect.left + m_rect.right + m_sizeTextBelow.cx) / 2;
        rect.top = m_rect.top;
        rect.bottom = m_rect.top + m_rect.bottom + m_sizeTextBelow.cy;
        return rect;
    }
    return m_rect;
}

int CRAZPToolbarEditBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int iWidth = CRAZPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    CRect rectEdit = rect;
    // The sample box takes what the base class's drawing leaves, less a gap of 10: a row 200 wide
    // with 80 used gives a box of 110. It is at least 8 wide, so 4 remain after the deflate.
    rectEdit.left = rectEdit.right - std::max(rect.Width() - iWidth - 10, 8);
    rectEdit.DeflateRect(2, 2);
    ::FillRect(pDC->GetSafeHdc(), &rectEdit, (HBRUSH)g_razpGlobalData.brWindow.GetSafeHandle());
    pDC->Draw3dRect(rectEdit, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    return rect.Width();
}

BOOL CRAZPToolbarEditBoxButton::NotifyCommand(int iNotifyCode)
{
    if (!IsEditLive() || iNotifyCode != EN_UPDATE)
        return FALSE;
    // Stored before the copies are updated, so that an update coming back from one of them finds
    // equal text here and stops.
    m_pWndEdit->GetWindowText(m_strContents);
    CObList listButtons;
    CRAZPToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarEditBoxButton* pOther =
            DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, listButtons.GetNext(pos));
        if (pOther != NULL && pOther != this)
            pOther->SetContents(m_strContents);
    }
    // TRUE only for a change that did not come from SetEditText.
    return !m_bChangingText;
}

void CRAZPToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CRAZPToolbarButton::Serialize(ar);
    // Outside the forced cases, a workspace at 6.41 has the menu id but not the calculator flag,
    // while 7.0 has neither.
    const BOOL bMenuId = HasEditField(RAZP_DATA_VERSION_6_41);
    const BOOL bCalculator = HasEditField(RAZP_DATA_VERSION_6_72);
    if (ar.IsStoring()) {
        // Without a live edit the button's own contents are stored.
        if (IsEditLive())
            m_pWndEdit->GetWindowText(m_strContents);
        ar << (int)m_iWidth;
        ar << (DWORD)m_dwStyle;
        ar << m_strContents;
        if (bMenuId)
            ar << (DWORD)m_uiMenuResID;
        if (bCalculator)
            ar << (int)m_bCalculatorMode;
        return;
    }
    // Read into locals first: if the archive throws partway, this class's fields keep their old
    // values. A field the record lacks ends up as 0.
    int iWidth = 0;
    DWORD dwStyle = 0;
    CString strContents;
    DWORD dwMenuResID = 0;
    int nCalculator = 0;
    ar >> iWidth;
    ar >> dwStyle;
    ar >> strContents;
    if (bMenuId)
        ar >> dwMenuResID;
    if (bCalculator)
        ar >> nCalculator;
    // The edit is made from the record: a child of the bar, no wider than a bar shows.
    m_iWidth = RAZPBoundControlExtent(iWidth);
    // The rectangle must match the new width, because the edit is placed from m_rect.
    m_rect.right = m_rect.left + m_iWidth;
    m_dwStyle = RAZPBoundControlStyle(dwStyle);
    m_strContents = strContents;
    m_uiMenuResID = dwMenuResID;
    m_bCalculatorMode = nCalculator != 0;
}

// ---- the hosted edit

BEGIN_MESSAGE_MAP(CRAZPToolbarEditCtrl, CRAZPEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CRAZPToolbarEditCtrl::CRAZPToolbarEditCtrl(CRAZPToolbarEditBoxButton& edit)
    : m_buttonEdit(edit), m_bTracked(FALSE)
{
}

void CRAZPToolbarEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CRAZPEdit::OnSetFocus(pOldWnd);
    m_buttonEdit.SetHotEdit(TRUE);
}

void CRAZPToolbarEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CRAZPEdit::OnKillFocus(pNewWnd);
    // The frame cools even with the mouse still over the edit; the next mouse move heats it again.
    m_buttonEdit.SetHotEdit(FALSE);
}

void CRAZPToolbarEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CRAZPEdit::OnMouseMove(nFlags, point);
    m_buttonEdit.SetHotEdit(TRUE);
    RAZPTrackControlMouseLeave(m_hWnd, m_bTracked);
}

LRESULT CRAZPToolbarEditCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    // Windows ends the tracking when it sends this message, so the flag is cleared to let the next
    // move ask again.
    m_bTracked = FALSE;
    // An edit with the focus stays hot after the mouse has left.
    if (::GetFocus() != m_hWnd)
        m_buttonEdit.SetHotEdit(FALSE);
    return 0;
}

void CRAZPToolbarEditCtrl::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The edit's own context menu is the fallback when the helper reports that it showed none.
    if (!RAZPTrackControlContextMenu(m_buttonEdit.m_uiMenuResID, GetParent(), point))
        CRAZPEdit::OnContextMenu(pWnd, point);
}

BOOL CRAZPToolbarEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_TAB:
            if (GetParent() != NULL) {
                CWnd* pNext = GetParent()->GetNextDlgTabItem(this, FALSE);
                if (pNext != NULL)
                    pNext->SetFocus();
            }
            // Tab is consumed even when there is no next control, so it never reaches the edit as
            // a character.
            return TRUE;
        case VK_ESCAPE:
            // Esc gives the focus back to the frame; without a frame the key goes on to the base
            // class.
            if (GetTopLevelFrame() != NULL) {
                GetTopLevelFrame()->SetFocus();
                return TRUE;
            }
            break;
        default:
            break;
        }
        // MFC offers a key to the focused window before its parents, so these editing keys work
        // here even if the frame has accelerators for them. The high bit of GetKeyState means that
        // Ctrl is down.
        if (::GetFocus() == m_hWnd && (::GetKeyState(VK_CONTROL) & 0x8000)) {
            switch (pMsg->wParam) {
            case VK_DELETE:
                SendMessage(WM_CLEAR);
                return TRUE;
            case 'C':
                SendMessage(WM_COPY);
                return TRUE;
            case 'V':
                SendMessage(WM_PASTE);
                return TRUE;
            case 'X':
                SendMessage(WM_CUT);
                return TRUE;
            case 'Z':
                SendMessage(EM_UNDO);
                return TRUE;
            default:
                break;
            }
        }
    }
    return CRAZPEdit::PreTranslateMessage(pMsg);
}
