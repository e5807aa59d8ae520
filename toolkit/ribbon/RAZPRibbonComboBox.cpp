// Ribbon combo box: items, selection kept in step across one command, size,
// drawing and the drop-down list.
#include "RAZPRibbonComboBox.h"
#include "RAZPRibbonBar.h"
#include "../core/RAZPRecurringNotice.h"
#include "RAZPRibbonComboEdit.h"
#include "RAZPRibbonPanelMenu.h"
#include "../commandbars/RAZPToolbarComboBoxButton.h"
#include "../commandbars/RAZPToolbarMenuButton.h"
#include "../commandbars/RAZPActivePopupMenu.h"
#include "../core/RAZPDialog.h"
#include "../core/RAZPPropertyPage.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPMenuGlyphs.h"
#include "../core/RAZPVisualManager.h"

// Keeps a list of texts with a data value for each, and shows them as a combo box painted by the
// ribbon, with an optional real edit window on top. DropDownList copies the texts into a popup
// list; a chosen row returns through OnChooseItem to OnSelectItem, which selects, updates the
// twins and sends the command. The shown text lives in m_strEdit, so the edit window can be
// dropped and made again by OnAfterChangeRect. Drawing, focus changes and notices can run handlers
// that delete the combo box, hence the guards around them.
IMPLEMENT_DYNCREATE(CRAZPRibbonComboBox, CRAZPRibbonButton)

// ---------------------------------------------------------------------------
// Drop-down list

CRAZPDropDownList::CRAZPDropDownList(CRAZPRibbonComboBox* pRibbonCombo)
    : m_nCurSel(-1), m_hwndEditOwner(NULL), m_pRibbonCombo(pRibbonCombo), m_hwndDialogHost(NULL)
{
    // The menu stores the rows until Track creates the window, so AddString works on a list not
    // yet shown.
    m_menu.CreatePopupMenu();
    m_bShowScrollBar = TRUE;
    m_bAutoDestroy = FALSE;
    m_nMaxHeight = -1;
}

BEGIN_MESSAGE_MAP(CRAZPDropDownList, CRAZPPopupMenu)
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CRAZPDropDownList::OnDestroy()
{
    // The dialog or page that routes keys to the list stops doing so, unless
    // another popup has taken its place.
    CWnd* pHost = m_hwndDialogHost != NULL ? CWnd::FromHandlePermanent(m_hwndDialogHost) : NULL;
    // The host is remembered as a handle and looked up in the permanent map, so a host already
    // destroyed gives NULL here instead of a stale pointer.
    if (pHost != NULL && g_pActivePopupMenu == this) {
        if (CRAZPDialog* pDlg = DYNAMIC_DOWNCAST(CRAZPDialog, pHost))
            pDlg->SetActiveMenu(NULL);
        else if (CRAZPPropertyPage* pPage = DYNAMIC_DOWNCAST(CRAZPPropertyPage, pHost))
            pPage->SetActiveMenu(NULL);
    }
    m_hwndDialogHost = NULL;
    CRAZPPopupMenu::OnDestroy();
}

// Shares the keys between list and edit. With an edit attached, Enter, Escape, Page Up, Page Down
// and the up and down arrows work the list and the rest, such as Home or a letter, go to the edit;
// without one the list takes them all.
void CRAZPDropDownList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd* pEdit = m_hwndEditOwner != NULL ? CWnd::FromHandlePermanent(m_hwndEditOwner) : NULL;
    if (pEdit != NULL) {
        switch (nChar) {
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
            break;
        default:
            // Puts the message parameter back together as Windows sent it: repeat count in the low
            // word, flags in the high word.
            pEdit->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
            return;
        }
    }
    CRAZPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
}

CRAZPDropDownList::~CRAZPDropDownList()
{
    m_menu.DestroyMenu();
}

// Turns the row's command ID back into the index that AddString numbered it with. With no combo
// box attached the choice is dropped.
void CRAZPDropDownList::OnChooseItem(UINT uiCommandID)
{
    if (m_pRibbonCombo != NULL)
        m_pRibbonCombo->OnSelectItem(RAZPComboItemIndex(uiCommandID));  // last act: the list is done
}

// Offers the row to the combo box's own drawing first and falls back to plain text. TRUE is also
// returned when the list went away meanwhile, since nothing may be drawn from it then.
BOOL CRAZPDropDownList::OnDrawListItem(CDC* pDC, CRAZPToolbarMenuButton* pItem, BOOL bHighlight)
{
    if (pItem == NULL)
        return FALSE;
    const int nIndex = RAZPComboItemIndex(pItem->m_nID);
    // The program's drawing may close the list. It runs at each paint.
    BOOL bDrawn = FALSE;
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);
    if (m_pRibbonCombo != NULL &&
        (!RAZPNotify(guard, [&] { bDrawn = m_pRibbonCombo->OnDrawDropListItem(pDC, nIndex, pItem, bHighlight); }) ||
         bDrawn))
        return TRUE;
    // Default look: the text is set in 6 pixels on both sides, so a row from 0 to 100 has its text
    // between 6 and 94.
    CRect rect = pItem->m_rect;
    rect.DeflateRect(6, 0);
    CString strText = pItem->m_strText;
    pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER);
    return TRUE;
}

CSize CRAZPDropDownList::OnGetListItemSize(CDC* pDC, CRAZPToolbarMenuButton* pItem, CSize sizeDefault)
{
    if (m_pRibbonCombo == NULL || pItem == NULL)
        return sizeDefault;
    // last act: only the answer is used afterwards.
    const CSize size = m_pRibbonCombo->OnMeasureDropListItem(pDC, RAZPComboItemIndex(pItem->m_nID), pItem, sizeDefault);
    // A measured size of 0 by 0 means that the program has no wish of its own.
    return size == CSize(0, 0) ? sizeDefault : size;
}

void CRAZPDropDownList::AddString(LPCTSTR lpszText)
{
    // The count before the append is the new row's index: the third string gets the ID for 2. This
    // keeps rows in step with the combo box's items.
    const int n = m_menu.GetMenuItemCount();
    m_menu.AppendMenu(MF_STRING, RAZPComboItemID(n), lpszText);
}

// Before the window exists this is the stored index. Afterwards it is worked out from the
// highlighted button, leaving separators out of the count: with buttons A, separator, B and button
// 2 highlighted the answer is 1. No highlight gives -1, which also overwrites the stored value.
int CRAZPDropDownList::GetCurSel()
{
    if (GetSafeHwnd() == NULL)
        return m_nCurSel;
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    int nIndex = 0;
    m_nCurSel = -1;
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++) {
        CRAZPToolbarButton* pButton = pBar->GetButton(i);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        if (i == pBar->m_iHighlighted) {
            m_nCurSel = nIndex;
            break;
        }
        nIndex++;
    }
    return m_nCurSel;
}

// Returns the previous index, or -1 when no row matches; in that case the stored index stays as it
// was. Since -1 is also the answer when nothing was selected before, it does not prove a failure.
int CRAZPDropDownList::SetCurSel(int nIndex)
{
    const int nPrev = m_nCurSel;
    if (GetSafeHwnd() == NULL) {
        // Without a window there is nothing to highlight, so the index waits here until Track
        // applies it.
        m_nCurSel = nIndex;
        return nPrev;
    }
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    int n = 0;
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++) {
        CRAZPToolbarButton* pButton = pBar->GetButton(i);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        if (n == nIndex) {
            pBar->m_iHighlighted = i;
            // The item goes to the top, as far as the scroll bar reaches: the
            // list never shows empty rows past its last item.
            int nMaxRow = 0;
            if (m_bScrollable && m_wndScrollBarVert.GetSafeHwnd() != NULL) {
                SCROLLINFO si;
                memset(&si, 0, sizeof(si));
                si.cbSize = sizeof(si);
                si.fMask = SIF_RANGE | SIF_PAGE;
                // The last useful first row is the one that just fills the page: with nMax 19 and
                // a page of 8 it is 19 - 8 + 1 = 12. If the query fails, nMaxRow stays 0.
                if (m_wndScrollBarVert.GetScrollInfo(&si))
                    nMaxRow = std::max(0, si.nMax - std::max(1, (int)si.nPage) + 1);
            }
            // With that limit of 12, item 5 goes to the top itself, while item 15 leaves row 12 at
            // the top.
            const int nRow = std::max(0, std::min(nIndex, nMaxRow));
            // The bar's first row, the scroll bar's position and the layout are changed together,
            // and only when the row really moves.
            if (nRow != pBar->GetFirstVisibleRow()) {
                pBar->SetFirstVisibleRow(nRow);
                if (m_wndScrollBarVert.GetSafeHwnd() != NULL)
                    m_wndScrollBarVert.SetScrollPos(nRow);
                AdjustScroll();
            }
            pBar->InvalidateButton(i);
            m_nCurSel = nIndex;
            return nPrev;
        }
        n++;
    }
    return -1;
}

// Creates the list's window, then selects and hooks up the keyboard. When creation fails nothing
// has been registered with a dialog or page.
BOOL CRAZPDropDownList::Track(int x, int y, CWnd* pWndParent)
{
    if (!Create(pWndParent, x, y, m_menu.GetSafeHmenu(), FALSE, TRUE))
        return FALSE;
    // The index was stored before the window existed and is now applied to real rows. Clearing it
    // first leaves -1 behind if no row matches.
    const int nSel = m_nCurSel;
    m_nCurSel = -1;
    SetCurSel(nSel);
    UpdateShadow();
    // In a dialog or property page keys reach the list through the host.
    CWnd* pHost = pWndParent != NULL ? pWndParent->GetParent() : NULL;
    if (CRAZPDialog* pDlg = DYNAMIC_DOWNCAST(CRAZPDialog, pHost)) {
        pDlg->SetActiveMenu(this);
        // Kept so that OnDestroy can find the same host and end the key routing.
        m_hwndDialogHost = pDlg->GetSafeHwnd();
    }
    else if (CRAZPPropertyPage* pPage = DYNAMIC_DOWNCAST(CRAZPPropertyPage, pHost)) {
        pPage->SetActiveMenu(this);
        m_hwndDialogHost = pPage->GetSafeHwnd();
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Combo box

CRAZPRibbonComboBox::CRAZPRibbonComboBox()
    : m_bEditFocused(FALSE), m_pWndEdit(NULL), m_lstItems(10), m_lstItemData(10), m_nCurSel(-1), m_nWidth(120),
      m_bHasEditBox(FALSE), m_nDropDownHeight(150)
{
    m_bComboLook = TRUE;
}

// A negative width selects 120. The 10 given to both lists is their allocation block size, not a
// number of items: they start empty.
CRAZPRibbonComboBox::CRAZPRibbonComboBox(UINT nID, BOOL bHasEditBox, int nWidth, LPCTSTR lpszLabel, int nImage)
    : CRAZPRibbonButton(nID, lpszLabel, nImage), m_bEditFocused(FALSE), m_pWndEdit(NULL), m_lstItems(10),
      m_lstItemData(10), m_nCurSel(-1), m_nWidth(nWidth < 0 ? 120 : nWidth), m_bHasEditBox(bHasEditBox),
      m_nDropDownHeight(150)
{
    m_bComboLook = TRUE;
}

CRAZPRibbonComboBox::~CRAZPRibbonComboBox()
{
    // An open list holds a pointer back to this combo box, so it has to be told before the object
    // goes. The cast passes over popups of another kind.
    if (CRAZPDropDownList* pList = dynamic_cast<CRAZPDropDownList*>(m_pPopupMenu))
        pList->ForgetCombo();
    DestroyEditCtrl();
}

void CRAZPRibbonComboBox::DestroyEditCtrl()
{
    if (m_pWndEdit == NULL)
        return;
    CRAZPRibbonComboEdit* pEdit = m_pWndEdit;
    // The member is cleared before the release, so code that reaches the combo box meanwhile finds
    // no edit.
    m_pWndEdit = NULL;
    m_bEditFocused = FALSE;
    pEdit->Release();
    m_rectEditCommand.SetRectEmpty();
}

CRAZPRibbonComboEdit* CRAZPRibbonComboBox::CreateEditCtrl(CWnd* pWndParent, DWORD dwEditStyle)
{
    // The edit starts with an empty rectangle; OnAfterChangeRect gives it its place, font and
    // text. If the window cannot be made, the object is deleted and the caller gets NULL.
    CRAZPRibbonComboEdit* pEdit = new CRAZPRibbonComboEdit(this);
    if (!pEdit->Create(dwEditStyle, CRect(0, 0, 0, 0), pWndParent, m_nID)) {
        delete pEdit;
        return NULL;
    }
    return pEdit;
}

void CRAZPRibbonComboBox::OnShow(BOOL bShow)
{
    // The edit is shown without being activated, so a layout change does not pull the user away
    // from another window.
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The edit is a window of its own and is repainted separately, at once rather than at the next
// paint message.
void CRAZPRibbonComboBox::Redraw()
{
    CRAZPRibbonButton::Redraw();
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL && m_pWndEdit->IsWindowVisible())
        m_pWndEdit->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRAZPRibbonComboBox::OnEnable(BOOL bEnable)
{
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->EnableWindow(bEnable);
}

// Compares whole texts without regard to case and returns the first match or -1. NULL is looked up
// as the empty string.
int CRAZPRibbonComboBox::FindItem(LPCTSTR lpszText) const
{
    int nIndex = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL; nIndex++) {
        if (m_lstItems.GetNext(pos).CompareNoCase(lpszText != NULL ? lpszText : _T("")) == 0)
            return nIndex;
    }
    return -1;
}

int CRAZPRibbonComboBox::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    // A text already listed (ignoring case) is not added again.
    if (FindItem(lpszItem) < 0) {
        // Text and data are appended as a pair, so one index serves both lists. Data passed with a
        // text already listed is ignored.
        m_lstItems.AddTail(lpszItem != NULL ? lpszItem : _T(""));
        m_lstItemData.AddTail(dwData);
    }
    return (int)m_lstItems.GetCount() - 1;
}

// Index -1 asks for the current selection; with none selected, or an index out of range, the
// answer is NULL. The pointer leads into the stored string, so it must not be kept past a change
// of the list.
LPCTSTR CRAZPRibbonComboBox::GetItem(int nIndex) const
{
    if (nIndex == -1)
        nIndex = m_nCurSel;
    if (nIndex < 0 || nIndex >= GetCount())
        return NULL;
    POSITION pos = m_lstItems.FindIndex(nIndex);
    return pos != NULL ? (LPCTSTR)m_lstItems.GetAt(pos) : NULL;
}

// Takes -1 as GetItem does. A result of 0 can mean either no such item or an item whose data is 0.
DWORD_PTR CRAZPRibbonComboBox::GetItemData(int nIndex) const
{
    if (nIndex == -1)
        nIndex = m_nCurSel;
    POSITION pos = nIndex >= 0 ? m_lstItemData.FindIndex(nIndex) : NULL;
    return pos != NULL ? m_lstItemData.GetAt(pos) : 0;
}

// Selects by index and brings text, edit window and twins into line, without sending the command.
// An index past the end is refused and changes nothing; a negative one, say -5, is stored as -1
// and empties the text.
BOOL CRAZPRibbonComboBox::SelectItem(int nIndex)
{
    if (nIndex >= GetCount())
        return FALSE;
    m_nCurSel = std::max(-1, nIndex);
    LPCTSTR lpszText = GetItem(m_nCurSel);
    m_strEdit = m_nCurSel >= 0 && lpszText != NULL ? lpszText : _T("");
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetWindowText(m_strEdit);
    // A twin's own selection does not come back here.
    if (!m_bSyncLock) {
        // Each twin looks the index up in its own list, so a twin with fewer items refuses it and
        // keeps its selection.
        ForEachTwin<CRAZPRibbonComboBox>([nIndex](CRAZPRibbonComboBox* pTwin) {
            pTwin->m_bSyncLock = TRUE;
            pTwin->SelectItem(nIndex);
            pTwin->m_bSyncLock = FALSE;
        });
    }
    Redraw();  // last act: only the answer follows
    return TRUE;
}

void CRAZPRibbonComboBox::OnSelectItem(int nItem)
{
    // The redraw's hook may delete this combo box.
    CRAZPSenderGuard guardSelect(m_liveMark);
    // The selection comes before the command, so that a handler asking for the current item gets
    // the new one.
    if (!RAZPNotify(guardSelect, [&] { SelectItem(nItem); }) ||
        !RAZPNotify(guardSelect, [&] { NotifyCommand(TRUE); }))
        return;
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL) {
        // On a popup panel the choice ends the whole popup. The close is posted, so it runs after
        // this call has unwound.
        CFrameWnd* pFrame = RAZPGetParentFrame(m_pParentMenuBar);
        if (pFrame != NULL)
            pFrame->PostMessage(WM_CLOSE);
        return;
    }
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL) {
        // The edit's notice that it lost the focus may delete this combo box.
        CFrameWnd* pTop = RAZPGetTopLevelFrame(m_pWndEdit);
        CRAZPSenderGuard guard(m_liveMark);
        if (pTop != NULL && !RAZPNotify(guard, [&] { pTop->SetFocus(); }))
            return;
    }
    Redraw();
}

CSize CRAZPRibbonComboBox::GetRegularSize(CDC* pDC)
{
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // m_nWidth is the text part only; the arrow part, two margins and the glyph, is added to it.
    // With a text height of 16 and a vertical margin of 3 the height is 16 + 9 + 1 = 26.
    return CSize(m_nWidth + 2 * m_nMenuArrowMargin + CRAZPMenuGlyphs::Size().cx, tm.tmHeight + 3 * m_szMargin.cy + 1);
}

CSize CRAZPRibbonComboBox::GetCompactSize(CDC* pDC)
{
    return m_bQuickAccessMode ? CRAZPRibbonButton::GetCompactSize(pDC) : GetRegularSize(pDC);
}

// Splits the rectangle into text and arrow parts, then creates, moves or hides the edit to match.
// This is where the edit window comes into being, so a combo box that has not been laid out has
// none.
void CRAZPRibbonComboBox::OnAfterChangeRect(CDC* pDC)
{
    // The tooltip's hook may delete this combo box.
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { CRAZPRibbonButton::OnAfterChangeRect(pDC); }))
        return;
    // An empty rectangle means that there is no room. The edit must be hidden explicitly, since as
    // a window it would stay on screen.
    if (m_rect.IsRectEmpty()) {
        m_rectMenu.SetRectEmpty();
        m_rectCommand.SetRectEmpty();
        if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->ShowWindow(SW_HIDE);
        return;
    }
    m_rectMenu = m_rect;
    // With a right edge of 200, a margin of 4 and a glyph 8 wide the arrow part starts at 200 - 8
    // - 8 = 184, and the text part ends there.
    m_rectMenu.left = m_rect.right - 2 * m_nMenuArrowMargin - CRAZPMenuGlyphs::Size().cx;
    m_rectCommand = m_rect;
    m_rectCommand.right = m_rectMenu.left;
    m_rectMenu.DeflateRect(1, 1);
    m_bMenuOnBottom = FALSE;
    if (!m_bHasEditBox)
        return;

    CWnd* pWndParent = GetParentWnd();
    if (pWndParent == NULL || pWndParent->GetSafeHwnd() == NULL)
        return;
    // An edit object whose window has been destroyed is of no use and is replaced below.
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() == NULL)
        DestroyEditCtrl();
    // A living edit is kept and moved, as the element's parent window may have changed since the
    // last layout.
    if (m_pWndEdit != NULL)
        m_pWndEdit->MoveToHost(pWndParent);
    if (m_pWndEdit == NULL) {
        m_pWndEdit = CreateEditCtrl(pWndParent, WS_CHILD | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL);
        if (m_pWndEdit == NULL)
            return;
        m_pWndEdit->SetTextMode(TM_PLAINTEXT);
        CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
        // The edit may be a program's class, whose handler may delete this
        // combo box.
        CRAZPSenderGuard guard(m_pWndEdit, m_liveMark);
        // A new edit does not have the ribbon's font by itself. If the handler deleted the combo
        // box or the edit, not even m_pWndEdit may be read after this.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL &&
            !RAZPSendNotice(guard, m_pWndEdit, WM_SETFONT, pBar->SendMessage(WM_GETFONT), FALSE))
            return;
        // Brings in a text that was selected or copied before the edit existed.
        m_pWndEdit->SetWindowText(m_strEdit);
        m_rectEditCommand.SetRectEmpty();
    }
    // The visibility test matters: hiding the edit leaves m_rectEditCommand unchanged, so without
    // it a combo box returning to its old place would keep its edit hidden.
    if (m_rectEditCommand == m_rectCommand && m_pWndEdit->IsWindowVisible())
        return;
    m_rectEditCommand = m_rectCommand;
    CRect rectEdit = m_rectCommand;
    rectEdit.left += m_szMargin.cx;
    rectEdit.top += m_szMargin.cy;
    rectEdit.bottom -= m_szMargin.cy;
    m_pWndEdit->SetWindowPos(NULL, rectEdit.left, rectEdit.top, rectEdit.Width(), rectEdit.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CRAZPRibbonComboBox::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    // The visual manager is handed the element itself, so focus is shown by setting the highlight
    // flag for the length of the paint. It is put back at the end, as painting must not change the
    // state.
    const BOOL bWasHighlighted = m_bHighlighted;
    if (m_bFocused || m_bEditFocused)
        m_bHighlighted = TRUE;
    if (IsDisabled())
        m_bHighlighted = FALSE;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    pVM->FillRibbonButton(pDC, this);
    // With an edit window present the text is left to it.
    if (m_pWndEdit == NULL || m_pWndEdit->GetSafeHwnd() == NULL) {
        CRect rectText = m_rectCommand;
        rectText.DeflateRect(m_szMargin.cx, m_szMargin.cy);
        CString strText = m_strEdit;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(nOldMode);
    }
    pVM->DrawRibbonButtonBorder(pDC, this);
    CRAZPToolbarComboBoxButton buttonDummy;
    // With an edit box the mouse over the text part does not light the arrow by itself; without
    // one the whole control acts as a single button and does.
    pVM->DrawComboDropButton(pDC, m_rectMenu, IsDisabled(), IsDroppedDown(),
                             IsMenuAreaHighlighted() || m_bFocused || m_bEditFocused ||
                                 (bWasHighlighted && !m_bHasEditBox),
                             &buttonDummy);
    m_bHighlighted = bWasHighlighted;
}

void CRAZPRibbonComboBox::OnLButtonDown(CPoint point)
{
    // Closing the other popups reaches the frame's hooks, which may delete
    // this combo box.
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { CRAZPBaseRibbonElement::OnLButtonDown(point); }))
        return;
    // A press on the text part opens the list only where there is no edit box to put the caret in.
    if ((m_rectMenu.PtInRect(point) || !m_bHasEditBox) && !IsDroppedDown())
        DropDownList();
}

// Builds the list, moves highlight and focus, and then shows it. The list must be filled before
// Track, which hands the finished menu to the window.
void CRAZPRibbonComboBox::DropDownList()
{
    if (IsDisabled())
        return;
    // A foreign popup is closed and the list does not open in the same call. The popup that holds
    // this combo box is exempt, or a list could not be opened from a panel.
    if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()) &&
        (m_pParentMenuBar == NULL || g_pActivePopupMenu->GetMenuBar() != m_pParentMenuBar)) {
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
        return;
    }
    CWnd* pWnd = GetParentWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    CRAZPDropDownList* pList = new CRAZPDropDownList(this);
    if (!LinkPopup(pList))
        return;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL;)
        pList->AddString(m_lstItems.GetNext(pos));
    // There is no window yet, so this only stores the index for Track.
    pList->SetCurSel(m_nCurSel);
    pList->m_nMaxHeight = m_nDropDownHeight;
    // The list, not shown yet, goes with a combo box that a hook deleted:
    // the panels' highlight and the focus change reach handlers.
    auto abandon = [pList] {
        pList->SetParentRibbonElement(NULL);
        delete pList;
    };
    CRAZPSenderGuard guardShow(m_liveMark);
    if (!SetDroppedDown(pList) ||
        (m_pParentCategory != NULL &&
         !RAZPNotify(guardShow, [&] { m_pParentCategory->HighlightPanel(NULL, CPoint(-1, -1)); }))) {
        abandon();
        return;
    }
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL) {
        if (!RAZPNotify(guardShow, [&] { m_pWndEdit->SetFocus(); })) {
            abandon();
            return;
        }
        // Selecting the whole text lets the next typed character replace it.
        m_pWndEdit->SetSel(0, -1);
        // From here on OnKeyDown passes typing on to the edit.
        pList->SetEditOwner(m_pWndEdit);
    }
    CRect rectScreen = m_rect;
    pWnd->ClientToScreen(rectScreen);
    CWnd* pOwner = pWnd->GetOwner() != NULL ? pWnd->GetOwner() : pWnd->GetParent();
    // The frame's answer to the popup showing may delete this combo box.
    BOOL bShown = FALSE;
    CRAZPSenderGuard guard(m_liveMark);
    // The result goes into a local, so it can be read after the call without touching the combo
    // box.
    if (!RAZPNotify(guard, [&] { bShown = pList->Track(rectScreen.left, rectScreen.bottom, pOwner); }))
        return;
    // No window was made, so the combo box must not go on looking dropped down.
    if (!bShown) {
        SetDroppedDown(NULL);
        return;
    }
    // Linked again now that the list's window exists: a press still held
    // takes the mouse to the list, as the other ribbon popups do.
    if (m_pPopupMenu == pList && ::IsWindow(pList->GetSafeHwnd()))
        SetDroppedDown(pList);
}

void CRAZPRibbonComboBox::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    CRAZPRibbonButton::CopyFrom(s);
    const CRAZPRibbonComboBox* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    m_strEdit = pSrc->m_strEdit;
    m_bHasEditBox = pSrc->m_bHasEditBox;
    m_lstItems.RemoveAll();
    // AddTail takes a non-const list but only reads from it, hence the cast.
    m_lstItems.AddTail(const_cast<CStringList*>(&pSrc->m_lstItems));
    m_lstItemData.RemoveAll();
    m_lstItemData.AddTail(const_cast<CList<DWORD_PTR, DWORD_PTR>*>(&pSrc->m_lstItemData));
    m_nCurSel = pSrc->m_nCurSel;
    m_nDropDownHeight = pSrc->m_nDropDownHeight;
    m_nWidth = pSrc->m_nWidth;
    // The edit window is not copied. The next layout makes a new one if the copied settings ask
    // for it, and fills it with the copied text.
    DestroyEditCtrl();
}

// Draws a row for this command in a list of commands. The members are borrowed to paint a small
// combo box and restored at the end; a return in between would leave the real control with the
// row's geometry.
void CRAZPRibbonComboBox::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL, BOOL bHighlighted)
{
    const BOOL bSaveDisabled = m_bDisabled;
    m_bDisabled = FALSE;
    CRect rectCombo = rect;
    // For a row 20 high that ends at 300 the miniature spans 260 to 300, then 261 to 299 after the
    // deflate.
    rectCombo.left = rect.right - 2 * rect.Height();
    rectCombo.DeflateRect(1, 1);

    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.right = rectCombo.left;
    const COLORREF clrOld =
        pDC->SetTextColor(bHighlighted ? g_razpGlobalData.clrHighlightText : g_razpGlobalData.clrWindowText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Without prefix handling an ampersand in the text is drawn as it stands.
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);

    // A miniature of the combo box at the row's right end.
    const CRect rectSave = m_rect, rectCommandSave = m_rectCommand, rectMenuSave = m_rectMenu;
    const BOOL bHighlightedSave = m_bHighlighted;
    m_bHighlighted = FALSE;
    m_rect = rectCombo;
    m_rectCommand = rectCombo;
    // The last 15 pixels form the arrow: in the example 284 to 299.
    m_rectCommand.right -= 15;
    m_rectMenu = rectCombo;
    m_rectMenu.left = rectCombo.right - 15;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    pVM->FillRibbonButton(pDC, this);
    pVM->DrawRibbonButtonBorder(pDC, this);
    CRect rectDrop = m_rectMenu;
    rectDrop.DeflateRect(1, 2);
    CRAZPToolbarComboBoxButton buttonDummy;
    pVM->DrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, &buttonDummy);
    m_rect = rectSave;
    m_rectCommand = rectCommandSave;
    m_rectMenu = rectMenuSave;
    m_bHighlighted = bHighlightedSave;
    m_bDisabled = bSaveDisabled;
}

void CRAZPRibbonComboBox::SetEditFocused(BOOL bFocused)
{
    // OnDraw reads the flag to show the control highlighted while the caret is in its edit.
    m_bEditFocused = bFocused;
    Redraw();
}

// Carries typed text up the chain of originals that this combo box was copied from, one link after
// another. The selected index is left alone, so text and m_nCurSel can differ after typing.
void CRAZPRibbonComboBox::OnEditTextChanged(const CString& strText)
{
    m_strEdit = strText;
    for (CRAZPBaseRibbonElement* p = GetOriginal(); p != NULL; p = p->GetOriginal()) {
        CRAZPRibbonComboBox* pSource = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, p);
        // An original of another class, or one that has the text already, is passed over but the
        // walk goes on above it.
        if (pSource == NULL || pSource->m_strEdit == m_strEdit)
            continue;
        // Stored before the window is set, so a change notice from that edit would find the text
        // already equal.
        pSource->m_strEdit = m_strEdit;
        if (pSource->m_pWndEdit != NULL && pSource->m_pWndEdit->GetSafeHwnd() != NULL)
            pSource->m_pWndEdit->SetWindowText(pSource->m_strEdit);
    }
}
