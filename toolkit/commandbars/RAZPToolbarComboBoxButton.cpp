// Combo box button: item lists kept in the button, the hidden live combo with
// its edit part, flat drawing, copies of the command in step, archive record.
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolbarControlHelpers.h"
#include "RAZPToolBar.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPMenuHash.h"
#include <mbstring.h>
#include <algorithm>

// Lets CArchive recreate the button by class name through the default constructor. The optional
// field in Serialize depends on the workspace data version, not on this schema number.
IMPLEMENT_SERIAL(CRAZPToolbarComboBoxButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Both constructors OR these bits in, so a caller's style has to supply just the combo type and
// its options.
const DWORD kComboBaseStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL;
const DWORD kEditStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL;
const int kDefaultWidth = 150;

// Tests the C++ object, its handle and the window behind it, because a control's window can be
// gone while the pointer is still set. After a message that may run outside code, callers test
// again rather than rely on an earlier answer.
BOOL IsLive(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && ::IsWindow(pWnd->GetSafeHwnd());
}

// The context menu id is in the record from workspace version 0x60410 on.
BOOL HasContextMenuField()
{
    // Serialize asks this once for both directions. Storing and loading must get the same answer
    // for the same record, or the fields after the menu id are read out of place.
    return g_bExtendedButtonRecords || g_menuHash.IsLocked() ||
           RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_6_41);
}

CString ComboItemText(CComboBox* pCombo, int iIndex)
{
    // An empty item (length 0) and a failed query (CB_ERR, -1) both give an empty string, so a bad
    // index needs no check by the caller.
    CString str;
    const int nLen = (int)pCombo->SendMessage(CB_GETLBTEXTLEN, iIndex);
    if (nLen > 0) {
        // The reported length leaves out the terminator, hence the extra character.
        pCombo->SendMessage(CB_GETLBTEXT, iIndex, (LPARAM)str.GetBuffer(nLen + 1));
        str.ReleaseBuffer();
    }
    return str;
}

}  // namespace

// The button's lists are kept apart from the combo window, so items can be added, copied and
// archived while no window exists; OnChangeParentWnd fills the window from them later. The 10 is
// the block size by which each list grows, not a limit.
CRAZPToolbarComboBoxButton::CRAZPToolbarComboBoxButton()
    : m_lstItems(10), m_lstItemData(10)
{
    m_dwStyle = kComboBaseStyle | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT;
    m_iWidth = kDefaultWidth;
    Initialize();
}

CRAZPToolbarComboBoxButton::CRAZPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle,
                                                       int iWidth)
    : CRAZPToolbarButton(uiID, iImage, NULL, FALSE, FALSE), m_lstItems(10), m_lstItemData(10)
{
    m_dwStyle = dwStyle | kComboBaseStyle;
    // A width of 0 asks for the default, 150.
    m_iWidth = iWidth == 0 ? kDefaultWidth : iWidth;
    Initialize();
}

void CRAZPToolbarComboBoxButton::Initialize()
{
    // -1 stands for "nothing selected" throughout, matching what CB_GETCURSEL returns.
    m_iSelIndex = -1;
    m_pWndCombo = NULL;
    m_pWndEdit = NULL;
    m_bHorz = TRUE;
    m_rectCombo.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    // This is the height with the list dropped down, field included; the control itself decides
    // how tall the closed field is.
    m_nDropDownHeight = 150;
    m_bIsHotEdit = FALSE;
    m_uiMenuResID = 0;
    // TRUE while the button itself writes the edit part, so that CRAZPComboEdit::OnChange does not
    // take the write for typing.
    m_bSettingEdit = FALSE;
}

CRAZPToolbarComboBoxButton::~CRAZPToolbarComboBoxButton()
{
    // last act: the button is ending: only its own controls' deletion follows
    DestroyControls();
}

// Ends both windows and returns FALSE when the button was taken away meanwhile; a caller must then
// return without touching a member. The members are cleared first, so code called while the
// windows close finds no controls, and the locals keep both pointers within reach if the button
// goes.
BOOL CRAZPToolbarComboBoxButton::DestroyControls()
{
    CComboBox* pCombo = m_pWndCombo;
    CRAZPComboEdit* pEdit = m_pWndEdit;
    m_pWndCombo = NULL;
    m_pWndEdit = NULL;
    // The controls' end (the focus leaving tells the bar) may take the button away.
    CRAZPSenderGuard guard(m_liveMark);
    BOOL bLived = TRUE;
    // A control sending its notice goes on after it: it ends once the
    // notice has returned.
    if (pCombo != NULL)
        bLived = RAZPNotify(guard, [&] { RAZPDestroyControl(pCombo); });
    // The call stands before "&& bLived" so that the edit part is still ended when the first step
    // has already returned FALSE.
    if (pEdit != NULL)
        bLived = RAZPNotify(guard, [&] { RAZPDestroyControl(pEdit); }) && bLived;
    return bLived;
}

// Sends a message whose handling may take the button away. The return value tells whether the
// button is still there; the message's own result goes to pResult. After FALSE, a caller returns
// at once and reads no member.
BOOL CRAZPToolbarComboBoxButton::ControlSend(CWnd* pControl, UINT nMsg, WPARAM wParam, LPARAM lParam,
                                             LRESULT* pResult)
{
    CRAZPSenderGuard guard(m_liveMark);
    return RAZPSendNotice(guard, pControl, nMsg, wParam, lParam, pResult);
}

// ---- items

int CRAZPToolbarComboBoxButton::FindItem(LPCTSTR lpszText) const
{
    // Case is ignored, as CB_FINDSTRINGEXACT ignores it, so the list and the combo agree on what a
    // duplicate is: "Arial" and "ARIAL" are one item.
    int iIndex = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL; iIndex++) {
        if (m_lstItems.GetNext(pos).CompareNoCase(lpszText) == 0)
            return iIndex;
    }
    return -1;
}

// Gives the order AddSortedItem inserts by. Case counts here, unlike in FindItem: "Zoom" comes
// before "apple", since 'Z' (0x5A) is less than 'a' (0x61).
int CRAZPToolbarComboBoxButton::Compare(LPCTSTR lpszItem1, LPCTSTR lpszItem2)
{
    return _mbscmp((const unsigned char*)lpszItem1, (const unsigned char*)lpszItem2);
}

// Adds to the button's lists and, when a combo is live, to the combo too, where the item also
// becomes the selection. A return of -1 means the button was lost during a send.
int CRAZPToolbarComboBoxButton::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    // With no text shown yet, the first item added becomes the text.
    if (m_strEdit.IsEmpty()) {
        m_strEdit = lpszItem;
        SetEditText(m_strEdit);
    }
    if (FindItem(lpszItem) < 0) {
        m_lstItems.AddTail(lpszItem);
        m_lstItemData.AddTail(dwData);
    }
    if (IsLive(m_pWndCombo)) {
        // The search starts before the first item (-1) and covers the whole list, so a text the
        // combo already holds is selected again rather than added twice.
        LRESULT lIndex = m_pWndCombo->SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)lpszItem);
        if (lIndex == CB_ERR && !ControlSend(m_pWndCombo, CB_ADDSTRING, 0, (LPARAM)lpszItem, &lIndex))
            return -1;
        // The chain stops at the first send that loses the button. In CB_SETEDITSEL a start of -1
        // removes the text selection that choosing an item leaves.
        if (!ControlSend(m_pWndCombo, CB_SETCURSEL, (WPARAM)lIndex, 0) ||
            !ControlSend(m_pWndCombo, CB_SETITEMDATA, (WPARAM)lIndex, (LPARAM)dwData) ||
            !ControlSend(m_pWndCombo, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0)))
            return -1;
    }
    return GetCount() - 1;
}

// Inserts before the first item that compares greater, which keeps the order only if the list was
// sorted already. With "b" and "d" held, "c" passes "b", stops at "d" and goes in at index 1; "e"
// finds no greater item and is appended.
int CRAZPToolbarComboBoxButton::AddSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    if (m_strEdit.IsEmpty()) {
        m_strEdit = lpszItem;
        SetEditText(m_strEdit);
    }
    int iInsertAt = -1;
    if (FindItem(lpszItem) < 0) {
        int iIndex = 0;
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL; iIndex++) {
            // GetNext moves the position on, so the current one is kept for InsertBefore. The data
            // list is walked in step, since the two lists are matched by index alone.
            POSITION posCur = pos;
            POSITION posDataCur = posData;
            const CString& strItem = m_lstItems.GetNext(pos);
            if (posData != NULL)
                m_lstItemData.GetNext(posData);
            if (Compare(lpszItem, strItem) < 0) {
                m_lstItems.InsertBefore(posCur, lpszItem);
                // If the data list has run out before the text list, the value goes to its end.
                if (posDataCur != NULL)
                    m_lstItemData.InsertBefore(posDataCur, dwData);
                else
                    m_lstItemData.AddTail(dwData);
                iInsertAt = iIndex;
                break;
            }
        }
        if (iInsertAt < 0) {
            m_lstItems.AddTail(lpszItem);
            m_lstItemData.AddTail(dwData);
        }
    }
    if (IsLive(m_pWndCombo)) {
        LRESULT lIndex = m_pWndCombo->SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)lpszItem);
        // CB_INSERTSTRING puts the item at exactly the given index even in a sorting combo, which
        // keeps combo and list in step. CB_ADDSTRING serves when no insertion index was found.
        if (lIndex == CB_ERR && !(iInsertAt >= 0
                                      ? ControlSend(m_pWndCombo, CB_INSERTSTRING, iInsertAt, (LPARAM)lpszItem, &lIndex)
                                      : ControlSend(m_pWndCombo, CB_ADDSTRING, 0, (LPARAM)lpszItem, &lIndex)))
            return -1;
        if (!ControlSend(m_pWndCombo, CB_SETCURSEL, (WPARAM)lIndex, 0) ||
            !ControlSend(m_pWndCombo, CB_SETITEMDATA, (WPARAM)lIndex, (LPARAM)dwData) ||
            !ControlSend(m_pWndCombo, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0)))
            return -1;
    }
    return iInsertAt >= 0 ? iInsertAt : GetCount() - 1;
}

// Index -1 asks for the current selection, taken from the live combo if there is one and from
// m_iSelIndex otherwise. The text comes from the button's list in both cases, so list and combo
// must hold the items in the same order. The pointer refers to the string inside the list and
// lasts no longer than that entry.
LPCTSTR CRAZPToolbarComboBoxButton::GetItem(int iIndex) const
{
    if (iIndex == -1) {
        iIndex = IsLive(m_pWndCombo) ? (int)m_pWndCombo->SendMessage(CB_GETCURSEL) : m_iSelIndex;
        if (iIndex < 0)
            return NULL;
    }
    if (iIndex < 0 || iIndex >= GetCount())
        return NULL;
    POSITION pos = m_lstItems.FindIndex(iIndex);
    return pos == NULL ? NULL : (LPCTSTR)m_lstItems.GetAt(pos);
}

// Unlike GetItem, this reads a live combo for the value and for the range check as well; the list
// answers when there is no window. An index out of range gives 0, which a caller cannot tell from
// stored data of 0.
DWORD_PTR CRAZPToolbarComboBoxButton::GetItemData(int iIndex) const
{
    if (iIndex == -1) {
        iIndex = IsLive(m_pWndCombo) ? (int)m_pWndCombo->SendMessage(CB_GETCURSEL) : m_iSelIndex;
        if (iIndex < 0)
            return 0;
    }
    if (IsLive(m_pWndCombo)) {
        if (iIndex < 0 || iIndex >= (int)m_pWndCombo->SendMessage(CB_GETCOUNT))
            return 0;
        return (DWORD_PTR)m_pWndCombo->SendMessage(CB_GETITEMDATA, iIndex);
    }
    if (iIndex < 0 || iIndex >= GetCount())
        return 0;
    POSITION pos = m_lstItemData.FindIndex(iIndex);
    return pos == NULL ? 0 : m_lstItemData.GetAt(pos);
}

// Selects by index, and an index below 0 clears the selection. Without a window the index is just
// recorded, and OnChangeParentWnd applies it when the combo is made. An index past the end returns
// FALSE and leaves the old selection.
BOOL CRAZPToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify)
{
    if (iIndex >= GetCount())
        return FALSE;
    m_iSelIndex = iIndex < -1 ? -1 : iIndex;
    if (!IsLive(m_pWndCombo))
        return TRUE;
    // The test for 0 or more matters: GetItem(-1) would return the current selection instead of no
    // text.
    LPCTSTR lpszItem = iIndex >= 0 ? GetItem(iIndex) : NULL;
    m_strEdit = lpszItem != NULL ? lpszItem : _T("");
    // The edit part is rewritten only if its text differs, so the caret stays put when the text
    // already matches.
    if (IsLive(m_pWndEdit)) {
        CString strShown;
        m_pWndEdit->GetWindowText(strShown);
        if (strShown != m_strEdit)
            SetEditText(m_strEdit);
    }
    // An unchanged selection ends here, and no notice is raised even if bNotify is set.
    if (iIndex == (int)m_pWndCombo->SendMessage(CB_GETCURSEL))
        return TRUE;
    LRESULT lResult = CB_ERR;
    // CB_SETCURSEL returns CB_ERR for -1 even though it clears the selection, so CB_ERR counts as
    // failure just for a real index.
    if (!ControlSend(m_pWndCombo, CB_SETCURSEL, iIndex, 0, &lResult) || (lResult == CB_ERR && iIndex >= 0))
        return FALSE;
    // A combo box sends no notification for a selection set by message, so the notice is raised by
    // hand. It comes last because its handling may take the button away.
    if (bNotify)
        NotifyCommand(CBN_SELENDOK);
    return TRUE;
}

// Writing the text makes the edit control report EN_CHANGE, which would come back as
// CBN_EDITCHANGE and be passed to the other copies. The flag suppresses that. The old value is
// restored rather than FALSE, so a nested call does not lift the outer one's protection.
void CRAZPToolbarComboBoxButton::SetEditText(const CString& strText)
{
    if (!IsLive(m_pWndEdit))
        return;
    const BOOL bOld = m_bSettingEdit;
    m_bSettingEdit = TRUE;
    m_pWndEdit->SetWindowText(strText);
    m_bSettingEdit = bOld;
}

// Replaces the button's lists with what the combo holds. The combo must be live; callers check
// that first. ClearData runs while m_lstItemData still has its values, so it has to stay ahead of
// RemoveAll.
void CRAZPToolbarComboBoxButton::ReadItemsFromCombo()
{
    m_lstItems.RemoveAll();
    ClearData();
    m_lstItemData.RemoveAll();
    const int nCount = (int)m_pWndCombo->SendMessage(CB_GETCOUNT);
    for (int i = 0; i < nCount; i++) {
        m_lstItems.AddTail(ComboItemText(m_pWndCombo, i));
        m_lstItemData.AddTail((DWORD_PTR)m_pWndCombo->SendMessage(CB_GETITEMDATA, i));
    }
}

// ---- controls

CComboBox* CRAZPToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    // The control id is the command id, so the combo's notifications reach the bar under the
    // button's own command. NULL means the window could not be made and nothing is left to free.
    CComboBox* pCombo = new CComboBox;
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}

CRAZPComboEdit* CRAZPToolbarComboBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect,
                                                       DWORD dwEditStyle)
{
    // The edit part keeps a reference to this button and uses it in its handlers, so it must not
    // go on handling input after the button has ended.
    CRAZPComboEdit* pEdit = new CRAZPComboEdit(*this);
    if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID)) {
        delete pEdit;
        return NULL;
    }
    return pEdit;
}

BOOL CRAZPToolbarComboBoxButton::IsDisabled() const
{
    // While bars are customized the disabled style is ignored, and what counts is whether the
    // command may be edited.
    if (CRAZPToolBar::IsCustomizeMode())
        return !IsEditable();
    return (m_nStyle & TBBS_DISABLED) != 0;
}

// Makes the controls for a new parent bar, or ends them when the button leaves one. Steps that can
// run outside code are checked, and a failed check returns at once because the button or its combo
// may be gone.
void CRAZPToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    if (m_pWndCombo != NULL) {
        // Still under the same live parent: the controls and their contents stay as they are.
        if (IsLive(m_pWndCombo) && m_pWndCombo->GetParent() == pWndParent)
            return;
        if (!DestroyControls())
            return;
    }
    // A NULL parent means the button was taken off its bar; the old controls are already gone, so
    // no window is made.
    if (pWndParent == NULL || pWndParent->GetSafeHwnd() == NULL)
        return;
    // The combo's handling of what it is given, and the program's hook on
    // the items restored, may take the button away.
    CRAZPSenderGuard guard(m_liveMark);

    const BOOL bDisabled = CRAZPToolBar::IsCustomizeMode() || (m_nStyle & TBBS_DISABLED) != 0;
    CRect rect = m_rect;
    rect.InflateRect(-2, 0);
    rect.bottom = rect.top + m_nDropDownHeight;
    if ((m_pWndCombo = CreateCombo(pWndParent, rect)) == NULL)
        return;
    m_pWndCombo->EnableWindow(!bDisabled);
    m_pWndCombo->RedrawWindow();

    // The two low bits hold the combo type: 1 simple, 2 drop-down, 3 drop-down list. Testing the
    // drop-down bit alone would also match 3, hence the mask and comparison. The plain drop-down
    // gets an edit window of its own, a sibling of the hidden combo that stays visible over the
    // drawn field.
    if ((m_dwStyle & 3) == CBS_DROPDOWN) {
        DWORD dwEditStyle = kEditStyle;
        if (m_pWndCombo->GetStyle() & WS_TABSTOP)
            dwEditStyle |= WS_TABSTOP;
        if ((m_pWndEdit = CreateEdit(pWndParent, rect, dwEditStyle)) == NULL)
            return;
        m_pWndEdit->SetFont(&g_razpGlobalData.fontRegular);
        m_pWndEdit->SetOwner(m_pWndCombo->GetParent()->GetOwner());
        m_pWndEdit->EnableWindow(!bDisabled);
    }

    if (!AdjustRect())
        return;
    m_pWndCombo->SetFont(&g_razpGlobalData.fontRegular);

    // An empty combo is filled from the button's lists. One that was created with items keeps
    // them, and the lists are read back from it in the else branch.
    if (m_pWndCombo->SendMessage(CB_GETCOUNT) <= 0) {
        if (!ControlSend(m_pWndCombo, CB_RESETCONTENT, 0, 0))
            return;
        // The items are copied first, so the sends below do not depend on a position in a list
        // that outside code might change. A data list that is too short is padded with 0.
        CStringArray arItems;
        CArray<DWORD_PTR, DWORD_PTR> arData;
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL;) {
            arItems.Add(m_lstItems.GetNext(pos));
            arData.Add(posData != NULL ? m_lstItemData.GetNext(posData) : 0);
        }
        // A sorted combo puts an item before those of the same text: filled
        // from the last item on, items of one text keep their order (and
        // their data), and the items read back are the list again.
        const BOOL bSorted = (m_pWndCombo->GetStyle() & CBS_SORT) != 0;
        const INT_PTR nItems = arItems.GetSize();
        for (INT_PTR k = 0; k < nItems; k++) {
            // With three items, a sorting combo gets them as 2, 1, 0 and any other as 0, 1, 2.
            const INT_PTR i = bSorted ? nItems - 1 - k : k;
            // The combo reports where it put the item, and the data goes to that index; in a
            // sorting combo it may differ from i.
            LRESULT lIndex = CB_ERR;
            if (!ControlSend(m_pWndCombo, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)arItems[i], &lIndex) ||
                !ControlSend(m_pWndCombo, CB_SETITEMDATA, (WPARAM)lIndex, (LPARAM)arData[i]))
                return;
        }
        // A combo that sorts its items or changes their case holds them
        // otherwise than the button did: its items are the button's again,
        // and the selected item is found by its text.
        if ((m_pWndCombo->GetStyle() & (CBS_SORT | CBS_LOWERCASE | CBS_UPPERCASE)) != 0 && nItems > 0) {
            // The selected text must be saved before the lists are read back, because the index
            // may then mean another item. With "b", "a" and index 0, the sorted combo holds "a",
            // "b", and searching for "b" gives 1.
            const BOOL bSelected = m_iSelIndex >= 0 && m_iSelIndex < nItems;
            const CString strSelected = bSelected ? arItems[m_iSelIndex] : CString();
            ReadItemsFromCombo();
            if (!RAZPNotify(guard, [&] { OnDataRestored(); }) || !IsLive(m_pWndCombo))
                return;
            if (bSelected)
                m_iSelIndex = (int)m_pWndCombo->SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1,
                                                            (LPARAM)(LPCTSTR)strSelected);
        }
        if (m_iSelIndex != -1 && !ControlSend(m_pWndCombo, CB_SETCURSEL, m_iSelIndex, 0))
            return;
    } else {
        ReadItemsFromCombo();
        if (!RAZPNotify(guard, [&] { OnDataRestored(); }) || !IsLive(m_pWndCombo))
            return;
        m_iSelIndex = (int)m_pWndCombo->SendMessage(CB_GETCURSEL);
    }

    // The index is checked again, since a restored selection may lie past the items the combo
    // ended up with.
    if (m_iSelIndex != -1 && m_iSelIndex < GetCount()) {
        m_strEdit = GetItem(m_iSelIndex);
        m_pWndCombo->SetWindowText(m_strEdit);
        SetEditText(m_strEdit);
    }
}

// Places the combo and edit part inside m_rect and derives the rectangles OnDraw uses. FALSE means
// the button or its combo was lost during the send. With no live combo, no area yet or a vertical
// bar there is nothing to place: the rectangles are emptied and the result is TRUE.
BOOL CRAZPToolbarComboBoxButton::AdjustRect()
{
    if (!IsLive(m_pWndCombo) || m_rect.IsRectEmpty() || !m_bHorz) {
        m_rectCombo.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        return TRUE;
    }
    // The height passed is that of the dropped list; the closed field keeps its own height, which
    // is why the real rectangle is read back below.
    m_pWndCombo->SetWindowPos(NULL, m_rect.left + 1, m_rect.top, m_rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    if (!ControlSend(m_pWndCombo, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0)) || !IsLive(m_pWndCombo))
        return FALSE;

    m_pWndCombo->GetWindowRect(&m_rectCombo);
    m_pWndCombo->GetParent()->ScreenToClient(&m_rectCombo);

    // The drop button is two glyph widths wide before it is shrunk by 2 on each side. With a glyph
    // 9 wide and the combo's right edge at 159, it starts at 141 and ends up as 143 to 157.
    m_rectButton = m_rectCombo;
    m_rectButton.left = m_rectButton.right - 2 * CRAZPMenuGlyphs::Size().cx;
    m_rectButton.DeflateRect(2, 2);

    // Undoes the one-pixel inset, so repeated calls do not shift the button: 10 to 160 gives a
    // combo at 11 to 159, and that gives 10 to 160 again.
    m_rect.left = m_rectCombo.left - 1;
    m_rect.right = m_rectCombo.right + 1;
    // With a label below, the layout's height is kept because the label needs the room; otherwise
    // the button is just as tall as the combo.
    if (!(m_bTextBelow && !m_strText.IsEmpty())) {
        m_rect.top = m_rectCombo.top;
        m_rect.bottom = m_rectCombo.bottom;
    }
    // The edit part covers the field up to the drop button. For a button from 10 to 160 with a
    // drop button 14 wide, it starts at 14 and is 128 wide, ending at 142, one pixel short of the
    // drop button at 143.
    if (IsLive(m_pWndEdit)) {
        m_pWndEdit->SetWindowPos(NULL, m_rect.left + 4, m_rect.top + 3,
                                 m_rect.Width() - m_rectButton.Width() - 8, m_rectCombo.Height() - 6,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CRAZPToolbarComboBoxButton::OnMove()
{
    if (IsLive(m_pWndCombo))
        AdjustRect();
}

void CRAZPToolbarComboBoxButton::OnSize(int iSize)
{
    // iSize is the new width. It is kept in m_iWidth, which OnCalculateSize reports, so the next
    // layout uses it too.
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    if (IsLive(m_pWndCombo))
        AdjustRect();
}

HWND CRAZPToolbarComboBoxButton::GetHwnd()
{
    return m_pWndCombo != NULL ? m_pWndCombo->GetSafeHwnd() : NULL;
}

void CRAZPToolbarComboBoxButton::Show(BOOL bShow)
{
    // The combo is hidden even when the button is shown: the bar draws its picture, and the window
    // serves for its list and selection. The edit part is a real visible window, but only on a
    // horizontal bar.
    if (IsLive(m_pWndCombo)) {
        CRAZPSenderGuard guard(m_liveMark);
        if (bShow && m_bHorz && !RAZPNotify(guard, [&] { OnMove(); }))
            return;
        // Tested again because placing the combo may have ended it while the button lived on.
        if (IsLive(m_pWndCombo))
            m_pWndCombo->ShowWindow(SW_HIDE);
    }
    if (IsLive(m_pWndEdit))
        m_pWndEdit->ShowWindow(bShow && m_bHorz ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CRAZPToolbarComboBoxButton::SetStyle(UINT nStyle)
{
    CRAZPToolbarButton::SetStyle(nStyle);
    const BOOL bDisabled = CRAZPToolBar::IsCustomizeMode() ? !IsEditable()
                                                           : (m_nStyle & TBBS_DISABLED) != 0;
    // The style is also applied to the windows, since the edit part paints and takes input by
    // itself.
    CWnd* controls[2] = {m_pWndCombo, m_pWndEdit};
    for (CWnd* pWnd : controls) {
        if (IsLive(pWnd)) {
            pWnd->EnableWindow(!bDisabled);
            pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
}

void CRAZPToolbarComboBoxButton::EnableWindow(BOOL bEnable)
{
    // Changes the windows but not m_nStyle, so the next SetStyle sets them from the style again.
    if (IsLive(m_pWndCombo))
        m_pWndCombo->EnableWindow(bEnable);
    if (IsLive(m_pWndEdit))
        m_pWndEdit->EnableWindow(bEnable);
}

BOOL CRAZPToolbarComboBoxButton::IsWindowVisible()
{
    // Reads the windows' own visible bits, so the answer does not depend on whether the bar around
    // them is shown.
    return (IsLive(m_pWndCombo) && (m_pWndCombo->GetStyle() & WS_VISIBLE)) ||
           (IsLive(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE));
}

BOOL CRAZPToolbarComboBoxButton::IsOwnerOf(HWND hwnd)
{
    // Without this test, a NULL handle would go on to the comparison with the controls' windows.
    if (hwnd == NULL)
        return FALSE;
    const HWND owners[2] = {m_pWndCombo != NULL ? m_pWndCombo->GetSafeHwnd() : NULL,
                            m_pWndEdit != NULL ? m_pWndEdit->GetSafeHwnd() : NULL};
    // Descendants count as well, such as a child window the combo creates inside itself.
    for (HWND hwndOwner : owners) {
        if (hwndOwner != NULL && (hwndOwner == hwnd || ::IsChild(hwndOwner, hwnd)))
            return TRUE;
    }
    return FALSE;
}

BOOL CRAZPToolbarComboBoxButton::HasFocus() const
{
    if (!IsLive(m_pWndCombo))
        return FALSE;
    // A dropped list counts as having the focus, wherever the keyboard focus is.
    if (m_pWndCombo->SendMessage(CB_GETDROPPEDSTATE))
        return TRUE;
    const HWND hwndFocus = ::GetFocus();
    if (hwndFocus == NULL)
        return FALSE;
    const HWND owners[2] = {m_pWndCombo->GetSafeHwnd(), m_pWndEdit != NULL ? m_pWndEdit->GetSafeHwnd() : NULL};
    for (HWND hwndOwner : owners) {
        if (hwndOwner != NULL && (hwndOwner == hwndFocus || ::IsChild(hwndOwner, hwndFocus)))
            return TRUE;
    }
    return FALSE;
}

void CRAZPToolbarComboBoxButton::OnGlobalFontsChanged()
{
    CRAZPToolbarButton::OnGlobalFontsChanged();
    // The edit part's message goes through ControlSend because the button is still needed for the
    // combo; the combo comes last and no member is read after it.
    if (IsLive(m_pWndEdit) &&
        !ControlSend(m_pWndEdit, WM_SETFONT, (WPARAM)g_razpGlobalData.fontRegular.GetSafeHandle(), TRUE))
        return;
    if (IsLive(m_pWndCombo))
        m_pWndCombo->SendMessage(WM_SETFONT, (WPARAM)g_razpGlobalData.fontRegular.GetSafeHandle(), TRUE);
}

HBRUSH CRAZPToolbarComboBoxButton::OnCtlColor(CDC* pDC, UINT)
{
    return RAZPControlButtonCtlColor(pDC);
}

BOOL CRAZPToolbarComboBoxButton::ExportToMenuButton(CRAZPToolbarMenuButton& menuButton) const
{
    // The menu caption is the part of the command's string resource after the newline. Without
    // such a resource the menu button keeps the text it has.
    CString str;
    if (str.LoadString(m_nID))
        RAZPGetTextAfterNewline(str, menuButton.m_strText);
    return TRUE;
}

void CRAZPToolbarComboBoxButton::OnAddToCustomizePage()
{
    RAZPCopyFirstCommandButton(*this);
}

void CRAZPToolbarComboBoxButton::CopyFrom(const CRAZPToolbarButton& s)
{
    // The base part is copied from any button, the combo fields only from another combo button.
    // Windows are not copied; the copy gets its own when it is given a parent.
    CRAZPToolbarButton::CopyFrom(s);
    const CRAZPToolbarComboBoxButton* pSrc = DYNAMIC_DOWNCAST(CRAZPToolbarComboBoxButton, (CObject*)&s);
    if (pSrc == NULL)
        return;
    const CRAZPToolbarComboBoxButton& src = *pSrc;
    m_lstItems.RemoveAll();
    for (POSITION pos = src.m_lstItems.GetHeadPosition(); pos != NULL;)
        m_lstItems.AddTail(src.m_lstItems.GetNext(pos));
    // As in ReadItemsFromCombo, ClearData has to run before the old values are dropped. The new
    // values are copied as plain numbers.
    ClearData();
    m_lstItemData.RemoveAll();
    for (POSITION pos = src.m_lstItemData.GetHeadPosition(); pos != NULL;)
        m_lstItemData.AddTail(src.m_lstItemData.GetNext(pos));
    m_dwStyle = src.m_dwStyle;
    m_iWidth = src.m_iWidth;
    m_iSelIndex = src.m_iSelIndex;
    m_nDropDownHeight = src.m_nDropDownHeight;
    m_uiMenuResID = src.m_uiMenuResID;
    // The program hears of the items last, with the copy whole.
    OnDataRestored();
}

// ---- size, drawing, click

SIZE CRAZPToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // Stored before anything else because AdjustRect, Show and OnClick go by the orientation of
    // the last layout.
    m_bHorz = bHorz;
    m_sizeTextBelow = CSize(0, 0);
    // An invisible button takes no room, and both windows are hidden so that neither is left
    // standing on the bar.
    if (!m_bVisible) {
        if (IsLive(m_pWndCombo))
            m_pWndCombo->ShowWindow(SW_HIDE);
        if (IsLive(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        return CSize(0, 0);
    }
    if (IsLive(m_pWndCombo))
        m_pWndCombo->ShowWindow(SW_HIDE);
    // A vertical bar has no room for a combo, so the button measures, and in OnDraw paints, as a
    // plain one.
    if (!bHorz) {
        if (IsLive(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        return CRAZPToolbarButton::OnCalculateSize(pDC, sizeDefault, FALSE);
    }
    // The label wraps at the combo's width, so a longer caption makes the button taller, not
    // wider.
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeTextBelow = rectText.Size();
    }
    int cy = sizeDefault.cy;
    if (IsLive(m_pWndCombo)) {
        CRect rectCombo;
        m_pWndCombo->GetWindowRect(&rectCombo);
        cy = rectCombo.Height();
    }
    // The edit part is shown unless the button sits behind the chevron or the combo itself is
    // visible, in which case the two would overlap.
    if (IsLive(m_pWndEdit) && !m_bHidden && !(IsLive(m_pWndCombo) && (m_pWndCombo->GetStyle() & WS_VISIBLE)))
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    // A combo 21 high with a label 13 high gives a button 34 high.
    return CSize(m_iWidth, cy + m_sizeTextBelow.cy);
}

void CRAZPToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    // Without a live combo or on a vertical bar there is no field to imitate, so the base class
    // draws image and caption.
    if (!IsLive(m_pWndCombo) || !bHorz) {
        CRAZPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    // SetTextColor returns the previous colour, so clrText holds the colour to put back at the
    // end, not the one drawn with.
    const COLORREF clrText = pDC->SetTextColor(bDisabled    ? g_razpGlobalData.clrGrayText
                                               : bHighlight ? CRAZPToolBar::GetHotTextColor()
                                                            : g_razpGlobalData.clrBarText);
    const BOOL bDropped = (BOOL)m_pWndCombo->SendMessage(CB_GETDROPPEDSTATE);
    const BOOL bHot = m_bIsHotEdit || bHighlight;
    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    pManager->DrawComboBorder(pDC, m_rectCombo, bDisabled, bDropped, bHot, this);

    // The interior is filled after the border and before the drop button and text, which would
    // otherwise be painted over.
    CRect rectInner = m_rectCombo;
    rectInner.DeflateRect(2, 2);
    if (bDisabled) {
        pDC->FillSolidRect(rectInner, g_razpGlobalData.clrBtnFace);
        pDC->Draw3dRect(rectInner, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarHighlight);
    } else {
        pDC->FillSolidRect(rectInner, g_razpGlobalData.clrWindow);
    }

    CRect rectDrop = m_rectButton;
    if (g_razpGlobalData.bHighContrastDark || g_razpGlobalData.bHighContrastLight)
        rectDrop.DeflateRect(1, 1);
    // A combo so narrow that the drop button would reach its left edge is drawn without one.
    if (rectDrop.left > rectInner.left + 1)
        pManager->DrawComboDropButton(pDC, rectDrop, bDisabled, bDropped, bHot, this);

    // With an edit part, that window shows the text itself; drawing it here as well would double
    // it.
    if (!m_strEdit.IsEmpty() && m_pWndEdit == NULL) {
        CRect rectText = m_rectCombo;
        rectText.right = m_rectButton.left;
        rectText.DeflateRect(2, 2);
        // An owner-drawn combo paints its own items, so it is given the structure the system would
        // send for the field of a closed combo.
        if (m_dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            DRAWITEMSTRUCT dis = {};
            dis.CtlType = ODT_COMBOBOX;
            dis.CtlID = m_nID;
            dis.itemID = (UINT)m_pWndCombo->SendMessage(CB_GETCURSEL);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = ODS_COMBOBOXEDIT | (bDisabled ? ODS_DISABLED : 0);
            dis.hwndItem = m_pWndCombo->GetSafeHwnd();
            dis.hDC = pDC->GetSafeHdc();
            dis.rcItem = rectText;
            dis.itemData = (ULONG_PTR)m_pWndCombo->SendMessage(CB_GETITEMDATA, dis.itemID);
            m_pWndCombo->DrawItem(&dis);
        } else {
            const COLORREF clrOld = pDC->SetTextColor(bDisabled ? g_razpGlobalData.clrGrayText
                                                                : g_razpGlobalData.clrWindowText);
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            // An '&' in an item is plain text, not a mnemonic mark, hence DT_NOPREFIX.
            pDC->DrawText(m_strEdit, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            pDC->SetBkMode(nOldMode);
            pDC->SetTextColor(clrOld);
        }
    }
    pDC->SetTextColor(clrText);

    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectLabel = rect;
        // Centres the label between the combo and the button's bottom edge. With the combo ending
        // at 23, the button at 40 and a label 13 high, the top is (23 + 40 - 13) / 2 = 25, leaving
        // 2 above and 2 below.
        rectLabel.top = (m_rectCombo.bottom + rect.bottom - m_sizeTextBelow.cy) / 2;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strText, rectLabel, DT_CENTER | DT_WORDBREAK);
        pDC->SetBkMode(nOldMode);
    }
}

BOOL CRAZPToolbarComboBoxButton::OnClick(CWnd* pWnd, BOOL)
{
    // Without a live combo or on a vertical bar the click is not handled here. Later exits return
    // TRUE, even when the button was lost on the way.
    if (!IsLive(m_pWndCombo) || !m_bHorz)
        return FALSE;
    // The window that loses the focus, and the bar that hears of the list
    // dropping down, may take the button away.
    CRAZPSenderGuard guard(pWnd, m_liveMark);
    // The focus goes to the edit part when there is one, so typing can start at once.
    CWnd* pFocus = IsLive(m_pWndEdit) ? (CWnd*)m_pWndEdit : (CWnd*)m_pWndCombo;
    if (!RAZPNotify(guard, [&] { pFocus->SetFocus(); }) || !IsLive(m_pWndCombo))
        return TRUE;
    if (RAZPIsPrimaryButtonDown()) {
        // The press on the drop button is the combo box's own: it drops its
        // list and follows the held button onto an item, which the release
        // chooses.
        CRect rectClient;
        // The point lies 3 pixels inside the right edge at half height, on the combo's own arrow.
        m_pWndCombo->GetClientRect(rectClient);
        if (!RAZPSendNotice(guard, m_pWndCombo, WM_LBUTTONDOWN, MK_LBUTTON,
                            MAKELPARAM(rectClient.right - 3, rectClient.CenterPoint().y)))
            return TRUE;
    } else if (!RAZPSendNotice(guard, m_pWndCombo, CB_SHOWDROPDOWN, TRUE, 0)) {
        return TRUE;
    }
    // Reached only after the guarded send succeeded, so the bar and the button are both still
    // there. The field is drawn by the bar and does not change with the combo unless it is
    // invalidated.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->InvalidateRect(m_rectCombo);
    return TRUE;
}

void CRAZPToolbarComboBoxButton::SetHotEdit(BOOL bHot)
{
    // Every mouse move over the edit part calls this, so repainting is limited to real changes.
    if (m_bIsHotEdit == bHot)
        return;
    m_bIsHotEdit = bHot;
    RepaintCombo();
}

void CRAZPToolbarComboBoxButton::RepaintCombo()
{
    if (!IsLive(m_pWndCombo))
        return;
    CWnd* pParent = m_pWndCombo->GetParent();
    if (pParent == NULL)
        return;
    // The combo is hidden, so its parent paints the picture; UpdateWindow makes that happen at
    // once.
    pParent->InvalidateRect(m_rectCombo);
    pParent->UpdateWindow();
}

int CRAZPToolbarComboBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int iWidth = CRAZPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    CRect rectCombo = rect;
    // The box takes what the base's part leaves, less a gap of 10, but is at least 20 wide. In a
    // row of 200, a used width of 120 leaves a box of 70, while 190 still gives 20.
    rectCombo.left = rectCombo.right - std::max(rect.Width() - iWidth - 10, 20);
    rectCombo.DeflateRect(1, 1);
    ::FillRect(pDC->GetSafeHdc(), &rectCombo, (HBRUSH)g_razpGlobalData.brWindow.GetSafeHandle());
    pDC->Draw3dRect(rectCombo, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    CRect rectDrop = rectCombo;
    rectDrop.left = rectDrop.right - rectDrop.Height() + 2;
    rectDrop.DeflateRect(1, 1);
    CRAZPVisualManager::GetInstance()->DrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, this);
    return rect.Width();
}

BOOL CRAZPToolbarComboBoxButton::OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex,
                                                 CToolTipCtrl& wndToolTip, CString& str)
{
    // A vertical bar shows a plain button, so no combo tool is registered there.
    if (!m_bHorz)
        return FALSE;
    CString strTip;
    BOOL bCustom = FALSE;
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { bCustom = OnGetCustomToolTipText(strTip); }))
        return FALSE;
    // Without custom text the caller's string is used as it came in.
    if (bCustom)
        str = strTip;
    // The edit window covers the field and receives the mouse itself, so the tip is tied to that
    // window; a list-only combo uses its area on the bar.
    if ((m_dwStyle & 3) == CBS_DROPDOWN) {
        if (!IsLive(m_pWndEdit))
            return FALSE;
        wndToolTip.AddTool(m_pWndEdit, str, NULL, 0);
    } else if (pWndParent != NULL) {
        // CToolTipCtrl takes id 0 to mean the window as a whole, so ids start at 1: the button at
        // index 0 gets 1.
        wndToolTip.AddTool(pWndParent, str, m_rect, iButtonIndex + 1);
    }
    return TRUE;
}

// ---- copies in step

BOOL CRAZPToolbarComboBoxButton::NotifyCommand(int iNotifyCode)
{
    if (!IsLive(m_pWndCombo))
        return FALSE;
    // Code 0 is what the edit part's Return key posts. It changes neither selection nor text here.
    if (iNotifyCode == 0)
        return TRUE;
    RepaintCombo();

    CObList listButtons;
    switch (iNotifyCode) {
    case CBN_SELCHANGE:
        // Fired while the user moves through the list, so just the edit part follows. m_iSelIndex,
        // m_strEdit and the other copies wait for CBN_SELENDOK.
        if (IsLive(m_pWndEdit)) {
            const int iSel = (int)m_pWndCombo->SendMessage(CB_GETCURSEL);
            SetEditText(iSel >= 0 ? ComboItemText(m_pWndCombo, iSel) : CString());
        }
        return TRUE;
    case CBN_SETFOCUS:
        // The hidden combo passes the focus on to the window the user can see.
        if (IsLive(m_pWndEdit))
            m_pWndEdit->SetFocus();
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
        return TRUE;
    case CBN_EDITCHANGE: {
        CString strText;
        if (IsLive(m_pWndEdit)) {
            m_pWndEdit->GetWindowText(strText);
            // Looks for an exact match first, then for an item that begins with the typed text:
            // "Ar" can select "Arial". Both searches start after the current selection and wrap
            // round.
            const int iStart = (int)m_pWndCombo->SendMessage(CB_GETCURSEL);
            int iIndex = (int)m_pWndCombo->SendMessage(CB_FINDSTRINGEXACT, iStart, (LPARAM)(LPCTSTR)strText);
            if (iIndex == CB_ERR)
                iIndex = (int)m_pWndCombo->SendMessage(CB_FINDSTRING, iStart, (LPARAM)(LPCTSTR)strText);
            if (iIndex != CB_ERR && !ControlSend(m_pWndCombo, CB_SETCURSEL, iIndex, 0))
                return TRUE;
            // Selecting a match put the full item into the combo's text, so the text as typed is
            // written back.
            m_pWndCombo->SetWindowText(strText);
        } else {
            m_pWndCombo->GetWindowText(strText);
        }
        m_strEdit = strText;
        // The same command may sit on several bars; the other combo buttons take over the typed
        // text but not the selection. Buttons of another class are skipped.
        CRAZPToolBar::GetCommandButtons(m_nID, listButtons);
        for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;) {
            CRAZPToolbarComboBoxButton* pOther =
                DYNAMIC_DOWNCAST(CRAZPToolbarComboBoxButton, listButtons.GetNext(pos));
            if (pOther == NULL || pOther == this)
                continue;
            if (IsLive(pOther->m_pWndCombo))
                pOther->m_pWndCombo->SetWindowText(strText);
            pOther->m_strEdit = strText;
            // The edit part that shows the copy follows too, without echo.
            if (IsLive(pOther->m_pWndEdit)) {
                CString strShown;
                pOther->m_pWndEdit->GetWindowText(strShown);
                if (strShown != strText)
                    pOther->SetEditText(strText);
            }
        }
        return TRUE;
    }
    case CBN_SELENDOK: {
        const int iSel = (int)m_pWndCombo->SendMessage(CB_GETCURSEL);
        // Recorded before the test, so a combo without a selection also leaves -1 here.
        m_iSelIndex = iSel;
        if (iSel < 0)
            return FALSE;
        m_strEdit = ComboItemText(m_pWndCombo, iSel);
        SetEditText(m_strEdit);
        CRAZPToolBar::GetCommandButtons(m_nID, listButtons);
        for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;) {
            CRAZPToolbarComboBoxButton* pOther =
                DYNAMIC_DOWNCAST(CRAZPToolbarComboBoxButton, listButtons.GetNext(pos));
            if (pOther == NULL || pOther == this)
                continue;
            // The other copy's combo may take either button away.
            CRAZPSenderGuard guard(m_liveMark);
            guard.Watch(pOther->LiveMark());
            // The copies are matched by index, so they need the same items in the same order; one
            // with fewer items refuses the index. FALSE for the notice keeps each copy from
            // raising CBN_SELENDOK and passing the choice round again.
            if (!RAZPNotify(guard, [&] { pOther->SelectItem(iSel, FALSE); }))
                return TRUE;
            pOther->RepaintCombo();
        }
        if (IsLive(m_pWndEdit))
            m_pWndEdit->SetFocus();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// ---- archive

void CRAZPToolbarComboBoxButton::Serialize(CArchive& ar)
{
    // The record is the base part, width, style, selection, text, drop-down height, the optional
    // menu id, the item texts, then one DWORD of data per item. Loading has to follow the same
    // order.
    CRAZPToolbarButton::Serialize(ar);
    const BOOL bMenuId = HasContextMenuField();
    if (ar.IsStoring()) {
        ar << (int)m_iWidth;
        ar << (DWORD)m_dwStyle;
        ar << (int)m_iSelIndex;
        ar << m_strEdit;
        ar << (int)m_nDropDownHeight;
        if (bMenuId)
            ar << (DWORD)m_uiMenuResID;
        // A live combo may hold items the button's lists lack, so the lists are refreshed before
        // they are written.
        if (IsLive(m_pWndCombo))
            ReadItemsFromCombo();
        m_lstItems.Serialize(ar);
        // No count is written for the data; loading goes by the number of texts, so the two lists
        // must be equally long. Each value is stored as 32 bits.
        for (POSITION pos = m_lstItemData.GetHeadPosition(); pos != NULL;)
            ar << (DWORD)m_lstItemData.GetNext(pos);
        return;
    }

    // Sizes and style are read into locals first, so the members receive just the bounded values.
    int iWidth = 0;
    DWORD dwStyle = 0;
    int iSelIndex = -1;
    int nDropDownHeight = 0;
    DWORD dwMenuResID = 0;
    ar >> iWidth;
    ar >> dwStyle;
    ar >> iSelIndex;
    ar >> m_strEdit;
    ar >> nDropDownHeight;
    if (bMenuId)
        ar >> dwMenuResID;
    // The combo is made from the record: a child of the bar, no wider or taller than a bar shows.
    m_iWidth = RAZPBoundControlExtent(iWidth);
    m_rect.right = m_rect.left + m_iWidth;
    m_dwStyle = RAZPBoundControlStyle(dwStyle);
    m_nDropDownHeight = RAZPBoundControlExtent(nDropDownHeight);
    m_uiMenuResID = dwMenuResID;
    m_lstItems.Serialize(ar);
    ClearData();
    m_lstItemData.RemoveAll();
    for (INT_PTR i = 0; i < m_lstItems.GetCount(); i++) {
        DWORD dwData = 0;
        ar >> dwData;
        m_lstItemData.AddTail((DWORD_PTR)dwData);
    }
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { OnDataRestored(); }))
        return;
    // Comes last because the index is checked against the loaded items. One past the end is
    // refused, and the selection stays as it was.
    SelectItem(iSelIndex);
}

// ---- edit part

BEGIN_MESSAGE_MAP(CRAZPComboEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CONTEXTMENU()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRAZPComboEdit::CRAZPComboEdit(CRAZPToolbarComboBoxButton& combo)
    : m_combo(combo), m_bTracked(FALSE)
{
}

void CRAZPComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    // The frame stays hot while the edit part has the focus, so losing the focus has to switch it
    // off, wherever the mouse is.
    CEdit::OnKillFocus(pNewWnd);
    if (IsLive(m_combo.m_pWndCombo)) {
        m_combo.SetHotEdit(FALSE);
        // The window taking the focus (the combo, from inside its list's
        // click) goes on after this notice.
        CRAZPControlNotice notice(pNewWnd != NULL ? pNewWnd->m_hWnd : NULL);
        m_combo.NotifyCommand(CBN_KILLFOCUS);
    }
}

BOOL CRAZPComboEdit::OnChange()
{
    // Text written through SetEditText is not passed on as typing. Returning FALSE from a
    // reflected notification lets the parent window handle it too.
    if (!m_combo.m_bSettingEdit)
        m_combo.NotifyCommand(CBN_EDITCHANGE);
    return FALSE;
}

void CRAZPComboEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    CEdit::OnMouseMove(nFlags, point);
    // Lights the whole combo frame, which the bar draws; m_bTracked records that the leave message
    // has been asked for.
    m_combo.SetHotEdit(TRUE);
    RAZPTrackControlMouseLeave(m_hWnd, m_bTracked);
}

LRESULT CRAZPComboEdit::OnMouseLeave(WPARAM, LPARAM)
{
    // A leave request ends once its message arrives, so the next mouse move has to ask again. With
    // the focus still here the frame stays hot until OnKillFocus.
    m_bTracked = FALSE;
    if (::GetFocus() != m_hWnd)
        m_combo.SetHotEdit(FALSE);
    return 0;
}

void CRAZPComboEdit::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // If the button's own menu is not shown, the standard edit menu appears.
    if (!RAZPTrackControlContextMenu(m_combo.m_uiMenuResID, GetParent(), point))
        CEdit::OnContextMenu(pWnd, point);
}

void CRAZPComboEdit::OnPaint()
{
    const CString strPrompt = m_combo.GetPrompt();
    // The prompt shows only in an empty field without the focus. Default paints in the other cases
    // and must run before a CPaintDC is made, because that validates the area and would leave it
    // nothing to paint.
    if (GetWindowTextLength() != 0 || strPrompt.IsEmpty() || ::GetFocus() == m_hWnd) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(dc.GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brWindow.GetSafeHandle());
    rect.DeflateRect(1, 1);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g_razpGlobalData.clrGrayText);
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);
    dc.DrawText(strPrompt, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(pOldFont);
}

// Handles keys before the edit control sees them: the dropped list gets its navigation keys,
// Return runs the command, and Tab, Escape and the arrows act on the bar. TRUE means the message
// goes no further.
BOOL CRAZPComboEdit::PreTranslateMessage(MSG* pMsg)
{
    CComboBox* pCombo = m_combo.m_pWndCombo;
    const BOOL bLive = IsLive(pCombo);
    const BOOL bDropped = bLive && pCombo->SendMessage(CB_GETDROPPEDSTATE);
    // The wheel is aimed at the focused edit part, so it is handed on to scroll the open list.
    if (pMsg->message == WM_MOUSEWHEEL && bDropped) {
        pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CEdit::PreTranslateMessage(pMsg);

    const BOOL bAltCtrl = (::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000);
    const UINT nKey = (UINT)pMsg->wParam;
    if (!bAltCtrl && bLive) {
        const BOOL bListKey = nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_END || nKey == VK_HOME ||
                              nKey == VK_UP || nKey == VK_DOWN;
        // Return is taken whether or not the list is open, the navigation keys only while it is.
        // With a closed list, Up and Down go on to the switch below, and Home or End move the
        // caret as usual.
        if (nKey == VK_RETURN || (bListKey && bDropped)) {
            SetFocus();
            if (bDropped) {
                pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            } else {
                // Return on a closed list takes over the typed text and posts the command with
                // notification code 0. Posting lets this handler finish first, which matters
                // because the command may end the edit part.
                GetWindowText(m_combo.m_strEdit);
                CWnd* pOwner = pCombo->GetOwner();
                if (pOwner == NULL)
                    pOwner = pCombo->GetParent();
                if (pOwner != NULL)
                    pOwner->PostMessage(WM_COMMAND, m_combo.m_nID, (LPARAM)pCombo->GetSafeHwnd());
            }
            return TRUE;
        }
    }
    switch (nKey) {
    case VK_TAB:
        // Moves to the next tab stop of the bar. The key is consumed even if there is none, so no
        // tab reaches the text.
        if (GetParent() != NULL) {
            CWnd* pNext = GetParent()->GetNextDlgTabItem(this, FALSE);
            if (pNext != NULL)
                pNext->SetFocus();
        }
        return TRUE;
    case VK_ESCAPE: {
        // The bar hears of the list closing, and may take the button away.
        CRAZPSenderGuard guard(this, m_combo.LiveMark());
        if (bLive && !RAZPSendNotice(guard, pCombo, CB_SHOWDROPDOWN, FALSE, 0))
            return TRUE;
        // Escape closes the list and then hands the keyboard back to the frame. Without a frame
        // the key goes to the base class.
        CWnd* pFrame = GetTopLevelFrame();
        if (pFrame == NULL)
            break;
        pFrame->SetFocus();
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
        // Opens the closed list and repaints the field, whose drop button looks different while
        // the list is down. With Alt or Ctrl held, the base class gets the key.
        if (!bAltCtrl && bLive) {
            CRAZPSenderGuard guard(this, m_combo.LiveMark());
            if (!bDropped && !RAZPSendNotice(guard, pCombo, CB_SHOWDROPDOWN, TRUE, 0))
                return TRUE;
            if (pCombo->GetParent() != NULL)
                pCombo->GetParent()->InvalidateRect(m_combo.m_rectCombo);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CEdit::PreTranslateMessage(pMsg);
}
