// Standard control wrappers and owner-draw reflection.
#include "afxwin.h"
#include "win_reflect.h"

// These are thin wrappers: Create passes a system window class name to CWnd::Create, and the other
// methods turn a call into a control message or a menu function on the stored handle. Messages
// that a control sends to its parent come back through OnChildNotify, where the base class is
// asked first and the owner-draw helpers after it, so a control can draw itself. CMenu differs
// from the controls in that it owns its handle and destroys it along with the object.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CStatic::~CStatic() {}
CButton::~CButton() {}
CEdit::~CEdit() {}
CListBox::~CListBox() {}
CComboBox::~CComboBox() {}
CScrollBar::~CScrollBar() {}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// A message the base class handles never reaches the drawing helper. When neither takes it, the
// result tells the caller that it is still unhandled.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return ReflectDrawItem(this, message, lParam, pResult);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// An owner-draw button draws nothing until a derived class overrides this.
void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return ReflectDrawItem(this, message, lParam, pResult);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", NULL, dwStyle, rect, pParentWnd, nID);
}

// The positions come back through the two pointers because the message's own return value packs
// them into 16 bits each, which is too small for text beyond 65535 characters.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    nStartChar = (int)dwStart;
    nEndChar = (int)dwEnd;
}

// The low word is the start and the high word the end, so 0x00050002 selects from 2 to 5.
// Positions above 65535 need the overload with two ints.
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    const HWND hWnd = m_hWnd;
    ::SendMessage(hWnd, EM_SETSEL, LOWORD(dwSelection), HIWORD(dwSelection));
    if (!bNoScroll)
        ::SendMessage(hWnd, EM_SCROLLCARET, 0, 0);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // The handle is copied so the second message does not read the object again after the first
    // one has run window code.
    const HWND hWnd = m_hWnd;
    ::SendMessage(hWnd, EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar);
    if (!bNoScroll)
        ::SendMessage(hWnd, EM_SCROLLCARET, 0, 0);
}

// EM_GETLINE reads the buffer size from the first word of the buffer itself, so it has to be
// written before sending. The text is copied without a terminating null, and the caller must use
// the returned count.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (nMaxLength < (int)sizeof(WORD))
        return 0;  // the length word would not fit
    *(LPWORD)lpszBuffer = (WORD)nMaxLength;
    return (int)::SendMessage(m_hWnd, EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

// An item's text by the control's length and text messages; empty when the
// length message answers an error (LB_ERR, CB_ERR).
static void GetItemText(HWND hWnd, UINT nLengthMsg, UINT nTextMsg, int nIndex, CString& rString)
{
    rString.Empty();
    int nLen = (int)::SendMessage(hWnd, nLengthMsg, (WPARAM)nIndex, 0);
    // LB_ERR and CB_ERR are both -1, so one test serves list and combo boxes. An item with empty
    // text has length 0 and goes on normally.
    if (nLen == LB_ERR)
        return;
    ::SendMessage(hWnd, nTextMsg, (WPARAM)nIndex, (LPARAM)rString.GetBufferSetLength(nLen));
    rString.ReleaseBuffer();
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    GetItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}

// The point is in client coordinates. The answer packs the nearest item's index in the low word
// and the outside flag in the high word, so the index is limited to 16 bits.
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD dw = (DWORD)::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = (BOOL)HIWORD(dw);
    return (UINT)LOWORD(dw);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Owner-draw messages are finished here; the switch then sees just the two keyboard messages,
    // and anything else is reported as unhandled.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult) ||
        ReflectOwnerDrawItem(this, message, lParam, pResult))
        return TRUE;
    LRESULT lResult = 0;
    switch (message)
    {
    // For both messages the low word is the key or character and the high word the caret position.
    case WM_VKEYTOITEM: lResult = VKeyToItem(LOWORD(wParam), HIWORD(wParam)); break;
    case WM_CHARTOITEM: lResult = CharToItem(LOWORD(wParam), HIWORD(wParam)); break;
    default: return FALSE;
    }
    // The caller may pass NULL when it does not want the result; the message still counts as
    // handled.
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    GetItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return ReflectOwnerDrawItem(this, message, lParam, pResult);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", NULL, dwStyle, rect, pParentWnd, nID);
}

// Fills in the size and mask fields, so the caller can pass an uninitialized structure. Just the
// fields named by nMask are written back.
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(*lpScrollInfo);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

// The highest position the thumb can reach, which is below the range maximum when there is a page
// size. Range 0 to 99 with page 10 gives 99 - 9 = 90, where the last page shows 90 to 99. A page
// larger than the range gives the minimum, and a failed query gives 0.
int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info;
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nLimit = info.nMax;
    if (info.nPage > 0)
        nLimit -= (int)info.nPage - 1;
    return nLimit < info.nMin ? info.nMin : nLimit;
}

// ---------------------------------------------------------------------------
// CMenu
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    // Call Detach first if the menu handle must outlive this object, for instance after a window
    // has taken it over.
    DestroyMenu();
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenu(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return Attach(::LoadMenuIndirect(lpMenuTemplate));
}

// The handle is detached before it is destroyed, so the object never holds a dead one, and a
// second call finds NULL and returns FALSE.
BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    return ::DestroyMenu(Detach());
}

// With TPM_RETURNCMD in the flags the result is the chosen command identifier and not a success
// flag.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    // The first call has no buffer and just returns the length. The second passes one more than
    // that, as its count includes the terminating null. A missing item or one without text leaves
    // the string empty.
    int nLen = ::GetMenuString(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (nLen > 0)
    {
        ::GetMenuString(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
        rString.ReleaseBuffer();
    }
    return rString.GetLength();
}

// The submenu still belongs to this menu and is destroyed with it.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

// The menu does not take over the bitmaps: they must stay alive as long as the menu uses them, and
// the caller deletes them.
BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked)
{
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, (HBITMAP)pBmpUnchecked->GetSafeHandle(),
        (HBITMAP)pBmpChecked->GetSafeHandle());
}
