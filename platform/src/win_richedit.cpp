// CRichEditCtrl: the system rich edit window.
#include "afxcmn.h"

// Wraps the system rich edit window. Creation first asks GetRichEditClassName for a window class,
// and without one no window is made. The query and set methods exchange small structures with
// m_hWnd by message, so text, selection and formats live in the window itself and no copy of them
// is kept here.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

CRichEditCtrl::~CRichEditCtrl() {}

LPCTSTR AFXAPI CRichEditCtrl::GetRichEditClassName()
{
    // Riched20 registers RICHEDIT_CLASS; Msftedit registers its own class and,
    // on recent systems, RICHEDIT_CLASS too.
    static LPCTSTR s_lpszClass = NULL;
    // The flag also remembers a failure: if neither library loads, later calls return NULL without
    // trying again. A loaded library is kept, since its window class has to stay registered.
    static bool s_bTried = false;
    if (!s_bTried) {
        s_bTried = true;
        if (::LoadLibrary(_T("riched20.dll")) != NULL)
            s_lpszClass = RICHEDIT_CLASS;
        else if (::LoadLibrary(_T("msftedit.dll")) != NULL) {
            WNDCLASS wc = {};
            s_lpszClass = ::GetClassInfo(NULL, RICHEDIT_CLASS, &wc) ? RICHEDIT_CLASS : _T("RICHEDIT50W");
        }
    }
    return s_lpszClass;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LPCTSTR lpszClass = GetRichEditClassName();
    if (lpszClass == NULL)
        return FALSE;
    return CWnd::CreateEx(dwExStyle, lpszClass, NULL, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = {0, 0};
    ::SendMessage(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    // 0 and -1 select the whole text.
    CHARRANGE cr = {nStartChar, nEndChar};
    ::SendMessage(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&cr);
}

CString CRichEditCtrl::GetSelText() const
{
    const HWND hWnd = m_hWnd;
    CHARRANGE cr = {0, 0};
    ::SendMessage(hWnd, EM_EXGETSEL, 0, (LPARAM)&cr);
    const long nLen = cr.cpMax - cr.cpMin;
    if (nLen <= 0)
        return CString();
    // A rich edit may count a line break as two characters: leave room.
    CString str;
    // Three selected characters get 2 * 3 + 1 = 7 places, the last for the terminator.
    LPTSTR lpsz = str.GetBuffer(2 * nLen + 1);
    const long nGot = (long)::SendMessage(hWnd, EM_GETSELTEXT, 0, (LPARAM)lpsz);
    // A count outside the buffer's range gives an empty string.
    str.ReleaseBuffer(nGot >= 0 && nGot <= 2 * nLen ? (int)nGot : 0);
    return str;
}

long CRichEditCtrl::GetTextLengthEx(DWORD dwFlags, UINT nCodePage) const
{
    GETTEXTLENGTHEX gtl = {dwFlags, nCodePage};
    return (long)::SendMessage(m_hWnd, EM_GETTEXTLENGTHEX, (WPARAM)&gtl, 0);
}

CPoint CRichEditCtrl::PosFromChar(UINT nChar) const
{
    // Rich edit writes the point through wParam, unlike a plain edit control, which packs it into
    // the result.
    POINTL pt = {0, 0};
    ::SendMessage(m_hWnd, EM_POSFROMCHAR, (WPARAM)&pt, (LPARAM)nChar);
    return CPoint((int)pt.x, (int)pt.y);
}

int CRichEditCtrl::CharFromPos(CPoint pt) const
{
    POINTL ptl = {pt.x, pt.y};
    return (int)::SendMessage(m_hWnd, EM_CHARFROMPOS, 0, (LPARAM)&ptl);
}

int CRichEditCtrl::GetFirstVisibleChar() const
{
    CRect rect;
    GetRect(rect);
    // One pixel below the top edge of the formatting rectangle falls inside the first visible
    // line.
    return CharFromPos(CPoint(rect.left, rect.top + 1));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const
{
    // The control tells CHARFORMAT from CHARFORMAT2 by this size, so it is set before sending.
    cf.cbSize = sizeof(CHARFORMAT);
    return (DWORD)::SendMessage(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(CHARFORMAT);
    return (BOOL)::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}
