// The toolkit status bar as far as print preview needs it.
#include "RAZPStatusBar.h"
#include "RAZPGlobalData.h"

// A plain child window that keeps one line of text and paints it on the button-face colour.
// Setting pane 255 stores the string and, if asked, repaints an existing window at once; OnPaint
// draws from the same string. Other pane indexes are refused on setting and read as empty.
IMPLEMENT_DYNCREATE(CRAZPStatusBar, CWnd)

BEGIN_MESSAGE_MAP(CRAZPStatusBar, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRAZPStatusBar::CRAZPStatusBar()
{
}

CRAZPStatusBar::~CRAZPStatusBar()
{
}

BOOL CRAZPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == NULL)
        return FALSE;
    CRect rectParent;
    pParentWnd->GetClientRect(rectParent);
    // With a menu height of 20 the bar is 24 high, so in a client area 400 high it starts at 376.
    const int nHeight = ::GetSystemMetrics(SM_CYMENU) + 4;
    CRect rect(rectParent.left, rectParent.bottom - nHeight, rectParent.right, rectParent.bottom);
    return CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                        NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CRAZPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex != 255)
        return FALSE;
    m_strSimpleText = lpszNewText != NULL ? lpszNewText : _T("");
    // Without a window the text is still kept, and the first paint shows it.
    if (bUpdate && GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

CString CRAZPStatusBar::GetPaneText(int nIndex) const
{
    return nIndex == 255 ? m_strSimpleText : CString();
}

void CRAZPStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    rect.DeflateRect(4, 0);
    dc.DrawText(m_strSimpleText, rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc.SelectObject(pOldFont);
}
