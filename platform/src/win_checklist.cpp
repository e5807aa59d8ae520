// CCheckListBox: owner-drawn list box with a check box per item.
#include "afxwin.h"
#include "afxnotice.h"

// Implements a list box that draws a check box in each row. The system's data slot for an item
// points to a heap record with its check state, enabled flag and the caller's own item data. The
// LB_ handlers hide this: callers get and set their own value, while internal code reaches the raw
// slot through DefWindowProc. Records are made on insertion or first need and freed on deletion,
// reset and destruction. Clicks and the space key go through ToggleItem, then NotifyCheckChange
// tells the parent.
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(LB_ADDSTRING, OnLBAddString)
    ON_MESSAGE(LB_INSERTSTRING, OnLBInsertString)
    ON_MESSAGE(LB_DELETESTRING, OnLBDeleteString)
    ON_MESSAGE(LB_RESETCONTENT, OnLBResetContent)
    ON_MESSAGE(LB_GETITEMDATA, OnLBGetItemData)
    ON_MESSAGE(LB_SETITEMDATA, OnLBSetItemData)
END_MESSAGE_MAP()

static const int kCheckSize = 13;

CCheckListBox::CCheckListBox() : m_nStyle(BS_AUTOCHECKBOX), m_cyText(0)
{
}

CCheckListBox::~CCheckListBox()
{
}

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Check boxes are drawn by us: the list must be owner-drawn with strings.
    if (!(dwStyle & LBS_OWNERDRAWVARIABLE))
        dwStyle |= LBS_OWNERDRAWFIXED;
    // The box must keep the text itself: DrawItem fetches it with GetText, and InsertWithCheckData
    // relies on this style to tell text from item data.
    dwStyle |= LBS_HASSTRINGS;
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

int CCheckListBox::CheckSize() const
{
    return kCheckSize;
}

void CCheckListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // Room for the check box in every row.
    if (GetStyle() & LBS_OWNERDRAWFIXED)
    {
        // Rows are only ever raised, to 15 pixels: a height of 13 becomes 15, while 16 stays.
        int cy = (int)::SendMessage(m_hWnd, LB_GETITEMHEIGHT, 0, 0);
        if (cy != LB_ERR && cy < kCheckSize + 2)
            ::SendMessage(m_hWnd, LB_SETITEMHEIGHT, 0, MAKELPARAM(kCheckSize + 2, 0));
    }
}

CCheckListBox::CheckData* CCheckListBox::GetCheckData(int nIndex)
{
    // Sending LB_GETITEMDATA to the window would run OnLBGetItemData and return the caller's value
    // instead of the record. NULL here means either an error or an item that has no record yet.
    LRESULT r = DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
    if (r == LB_ERR)
        return NULL;
    return (CheckData*)r;
}

// Makes a record for an item that lacks one, for example one already in the box when this object
// was attached. An index out of range gives NULL.
CCheckListBox::CheckData* CCheckListBox::EnsureCheckData(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return NULL;
    CheckData* p = GetCheckData(nIndex);
    if (p == NULL)
    {
        p = new CheckData{ 0, TRUE, 0 };
        DefWindowProc(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)p);
    }
    return p;
}

// Sets 0, 1 or 2, taking other values as 0, and redraws only on a change. The parent is not
// notified; the input handlers do that.
void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    CheckData* p = EnsureCheckData(nIndex);
    if (p == NULL)
        return;
    if (nCheck < 0 || nCheck > 2)
        nCheck = 0;
    if (p->nCheck != nCheck)
    {
        p->nCheck = nCheck;
        InvalidateItem(nIndex);
    }
}

int CCheckListBox::GetCheck(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    CheckData* p = GetCheckData(nIndex);
    // Reading does not create a record: an item without one counts as unchecked, and in IsEnabled
    // as enabled.
    return p != NULL ? p->nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    CheckData* p = EnsureCheckData(nIndex);
    if (p != NULL && p->bEnabled != bEnabled)
    {
        p->bEnabled = bEnabled;
        InvalidateItem(nIndex);
    }
}

BOOL CCheckListBox::IsEnabled(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CheckData* p = GetCheckData(nIndex);
    return p != NULL ? p->bEnabled : TRUE;
}

// Both CheckFromPoint and DrawItem pass their default square through here, so an override moves
// the click area and the drawing together.
CRect CCheckListBox::OnGetCheckPosition(CRect, CRect rectCheckBox)
{
    return rectCheckBox;
}

void CCheckListBox::InvalidateItem(int nIndex)
{
    CRect rect;
    // No background erase is needed, since DrawItem fills the whole row.
    if (::SendMessage(m_hWnd, LB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)(LPRECT)rect) != LB_ERR)
        ::InvalidateRect(m_hWnd, rect, FALSE);
}

// The message is sent, not posted, so the parent's handler runs before this returns and may
// destroy the list. Callers must leave the object alone afterwards.
void CCheckListBox::NotifyCheckChange()
{
    HWND hWndParent = ::GetParent(m_hWnd);
    if (hWndParent != NULL)
        ::SendMessage(hWndParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

// Advances the item's check (two or three states) and, when the item is
// selected in a multiple-selection list, gives every selected item the
// same check.
void CCheckListBox::ToggleItem(int nIndex)
{
    int nModulo = (m_nStyle == (UINT)BS_AUTO3STATE) ? 3 : 2;
    int nCheck = GetCheck(nIndex);
    // A two-state list can hold a 2 set through SetCheck. It is taken as 1, so the next state is
    // 0; without this, (2 + 1) % 2 would give 1. Three-state lists go 0, 1, 2, 0.
    if (nCheck >= nModulo)
        nCheck = nModulo - 1;
    int nNewCheck = (nCheck + 1) % nModulo;
    SetCheck(nIndex, nNewCheck);
    if ((GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) && GetSel(nIndex) > 0)
    {
        int nCount = GetCount();
        for (int i = 0; i < nCount; i++)
        {
            // Disabled items keep their check even when selected.
            if (i != nIndex && GetSel(i) > 0 && IsEnabled(i))
                SetCheck(i, nNewCheck);
        }
    }
}

int CCheckListBox::CheckFromPoint(CPoint point, BOOL& bInCheck)
{
    bInCheck = FALSE;
    int nCount = GetCount();
    if (nCount <= 0)
        return -1;
    BOOL bOutside = FALSE;
    int nIndex = (int)ItemFromPoint(point, bOutside);
    // For a point outside the client area ItemFromPoint still names the nearest item, so bOutside
    // has to be tested too.
    if (bOutside || nIndex < 0 || nIndex >= nCount)
        return -1;
    CRect rectItem;
    GetItemRect(nIndex, rectItem);
    // Centres the square in the row: a height of 20 puts it (20 - 13) / 2 = 3 pixels down.
    // DrawItem does the same sum, and the two must agree.
    CRect rectCheck(rectItem.left + 1, rectItem.top + (rectItem.Height() - kCheckSize) / 2, 0, 0);
    rectCheck.right = rectCheck.left + kCheckSize;
    rectCheck.bottom = rectCheck.top + kCheckSize;
    rectCheck = OnGetCheckPosition(rectItem, rectCheck);
    // The whole height of the row counts, from its left edge to one pixel past the square. With
    // the row at 0 the square spans 1 to 14, and x from 0 to 14 is a hit.
    bInCheck = point.x >= rectItem.left && point.x < rectCheck.right + 1;
    return nIndex;
}

// The list's focus, its press and its notices reach the owner, whose handler
// may destroy the list: each step goes on only while the window is this one.
static BOOL IsStillWindowOf(HWND hwnd, const CWnd* pWnd)
{
    return ::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == pWnd;
}

void CCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Saved now because m_hWnd cannot be relied on once SetFocus has let the owner run.
    const HWND hwnd = m_hWnd;
    SetFocus();
    if (!IsStillWindowOf(hwnd, this))
        return;
    BOOL bInCheck = FALSE;
    int nIndex = CheckFromPoint(point, bInCheck);
    if (nIndex >= 0 && !IsEnabled(nIndex))
        return;  // disabled items ignore the mouse
    // BS_CHECKBOX and BS_3STATE leave checking to the owner, so a click there is an ordinary list
    // click.
    if (nIndex >= 0 && bInCheck && m_nStyle != (UINT)BS_CHECKBOX && m_nStyle != (UINT)BS_3STATE)
    {
        // Read before the click is processed. On an item already selected in a multiple-selection
        // list the base handler is skipped, because it could change the selection whose checks
        // were just set together.
        BOOL bMultiSelected = (GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) && GetSel(nIndex) > 0;
        ToggleItem(nIndex);
        if (!bMultiSelected)
        {
            CListBox::OnLButtonDown(nFlags, point);
            if (!IsStillWindowOf(hwnd, this))
                return;
        }
        // Comes last, since the parent may destroy the list in response.
        NotifyCheckChange();
        return;
    }
    CListBox::OnLButtonDown(nFlags, point);
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    BOOL bInCheck = FALSE;
    if (CheckFromPoint(point, bInCheck) >= 0 && bInCheck)
    {
        // A double click on a check box counts as a second click.
        OnLButtonDown(nFlags, point);
        return;
    }
    CListBox::OnLButtonDblClk(nFlags, point);
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE && m_nStyle != (UINT)BS_CHECKBOX && m_nStyle != (UINT)BS_3STATE)
    {
        int nIndex = GetCaretIndex();
        if (nIndex >= 0 && nIndex < GetCount())
        {
            if (IsEnabled(nIndex))
            {
                ToggleItem(nIndex);
                NotifyCheckChange();
            }
            // Space is used up even on a disabled item, so the list's own handling of the key does
            // not run.
            return;
        }
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCheckListBox::FreeAllCheckData()
{
    int nCount = GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CheckData* p = GetCheckData(i);
        if (p != NULL)
        {
            // The slot is cleared before the record is freed, so a later lookup finds no record
            // instead of a dangling pointer.
            DefWindowProc(LB_SETITEMDATA, (WPARAM)i, 0);
            delete p;
        }
    }
}

void CCheckListBox::OnDestroy()
{
    // Records can be found only through the window's items, so this must run before the window
    // loses them.
    FreeAllCheckData();
    CListBox::OnDestroy();
}

LRESULT CCheckListBox::InsertWithCheckData(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The insertion comes first because its result gives the item's index, which sorting may
    // decide. A negative result is an error and gets no record.
    LRESULT lResult = DefWindowProc(message, wParam, lParam);
    if (lResult >= 0)
    {
        // Without strings lParam is the caller's item data, so it is saved in the record before
        // the slot is overwritten.
        CheckData* p = new CheckData{ 0, TRUE, (GetStyle() & LBS_HASSTRINGS) ? 0 : (DWORD_PTR)lParam };
        DefWindowProc(LB_SETITEMDATA, (WPARAM)lResult, (LPARAM)p);
    }
    return lResult;
}

LRESULT CCheckListBox::OnLBAddString(WPARAM wParam, LPARAM lParam)
{
    return InsertWithCheckData(LB_ADDSTRING, wParam, lParam);
}

LRESULT CCheckListBox::OnLBInsertString(WPARAM wParam, LPARAM lParam)
{
    return InsertWithCheckData(LB_INSERTSTRING, wParam, lParam);
}

LRESULT CCheckListBox::OnLBDeleteString(WPARAM wParam, LPARAM lParam)
{
    // Fetched before the deletion, after which the index belongs to the next item; freed only if
    // the deletion succeeds.
    CheckData* p = ((int)wParam >= 0 && (int)wParam < GetCount()) ? GetCheckData((int)wParam) : NULL;
    LRESULT lResult = DefWindowProc(LB_DELETESTRING, wParam, lParam);
    if (lResult != LB_ERR)
        delete p;
    return lResult;
}

LRESULT CCheckListBox::OnLBResetContent(WPARAM wParam, LPARAM lParam)
{
    // After the reset there would be no items left through which to reach the records.
    FreeAllCheckData();
    return DefWindowProc(LB_RESETCONTENT, wParam, lParam);
}

LRESULT CCheckListBox::OnLBGetItemData(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = DefWindowProc(LB_GETITEMDATA, wParam, lParam);
    if (lResult == LB_ERR)
        return LB_ERR;
    CheckData* p = (CheckData*)lResult;
    // An item without a record reports 0, the same as one whose data was never set.
    return p != NULL ? (LRESULT)p->dwUserData : 0;
}

LRESULT CCheckListBox::OnLBSetItemData(WPARAM wParam, LPARAM lParam)
{
    CheckData* p = EnsureCheckData((int)wParam);
    if (p == NULL)
        return LB_ERR;
    p->dwUserData = (DWORD_PTR)lParam;
    return 0;
}

LRESULT CCheckListBox::OnLBFindStringExact(WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(LB_FINDSTRINGEXACT, wParam, lParam);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if ((int)lpMeasureItemStruct->itemHeight < kCheckSize + 2)
        lpMeasureItemStruct->itemHeight = kCheckSize + 2;
}

void CCheckListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
    // Check records are freed where items are removed (LB_DELETESTRING,
    // LB_RESETCONTENT, WM_DESTROY).
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectItem = lpDIS->rcItem;
    // An ID of -1 means the list is empty, and only the focus can be shown.
    if ((int)lpDIS->itemID < 0)
    {
        if (lpDIS->itemState & ODS_FOCUS)
            pDC->DrawFocusRect(rectItem);
        return;
    }
    int nIndex = (int)lpDIS->itemID;
    CheckData* p = GetCheckData(nIndex);
    int nCheck = p != NULL ? p->nCheck : 0;
    BOOL bEnabled = p != NULL ? p->bEnabled : TRUE;
    // Disabling the whole control greys every box, whatever the item's own flag says.
    if (!IsWindowEnabled())
        bEnabled = FALSE;

    CRect rectCheck(rectItem.left + 1, rectItem.top + (rectItem.Height() - kCheckSize) / 2, 0, 0);
    rectCheck.right = rectCheck.left + kCheckSize;
    rectCheck.bottom = rectCheck.top + kCheckSize;
    // Inside the system list box's own WM_DRAWITEM, which goes on after it
    // whatever happens: the guard only keeps this code from a destroyed box.
    CDispatchGuard guard(this);
    // A false result ends the drawing, as the hook may have destroyed the box.
    if (!AfxNotify(guard, [&] { rectCheck = OnGetCheckPosition(rectItem, rectCheck); }))
        return;

    // The strip around the check keeps the window colour even when the row is selected; the
    // highlight starts to its right.
    CRect rectCheckArea(rectItem.left, rectItem.top, rectCheck.right + 2, rectItem.bottom);
    pDC->FillSolidRect(rectCheckArea, ::GetSysColor(COLOR_WINDOW));
    UINT nState = DFCS_BUTTONCHECK | DFCS_FLAT;
    // The third state replaces the flags instead of adding to them, because it is a different kind
    // of button.
    if (nCheck == 1)
        nState |= DFCS_CHECKED;
    else if (nCheck == 2)
        nState = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    if (!bEnabled)
        nState |= DFCS_INACTIVE;
    pDC->DrawFrameControl(rectCheck, DFC_BUTTON, nState);

    CRect rectText = rectItem;
    rectText.left = rectCheckArea.right;
    BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    COLORREF clrBk = ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    // A disabled item greys only its box; its text turns grey only when the whole control is
    // disabled.
    COLORREF clrText = ::GetSysColor(!IsWindowEnabled() ? COLOR_GRAYTEXT : (bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->FillSolidRect(rectText, clrBk);
    if (GetStyle() & LBS_HASSTRINGS)
    {
        CString strText;
        GetText(nIndex, strText);
        COLORREF clrOldText = pDC->SetTextColor(clrText);
        int nOldBk = pDC->SetBkMode(TRANSPARENT);
        CRect rectDraw = rectText;
        rectDraw.left += 2;
        // DT_NOPREFIX shows an ampersand as it stands instead of underlining the next letter.
        pDC->DrawText(strText, rectDraw, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The device context belongs to the system list box, so the mode and text colour are put
        // back.
        pDC->SetBkMode(nOldBk);
        pDC->SetTextColor(clrOldText);
    }
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(rectText);
}
