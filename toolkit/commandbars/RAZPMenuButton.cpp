// The menu push button: showing its menu, its keys and mouse, its arrow.
#include "RAZPMenuButton.h"

#include "RAZPActivePopupMenu.h"
#include "RAZPContextMenuManager.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPNotify.h"

// Opens a menu from a push button and turns the command chosen there into an ordinary BN_CLICKED
// for the parent. A mouse press, Enter, Space and Down all lead to OnShowMenu, which returns only
// when the menu has closed and the parent has handled the click. m_bMenuIsActive stays set for
// that whole time and keeps a second menu from opening. m_bClickOnMenu tells the later button
// release whether the press belonged to the menu or to the base class's plain push button.
IMPLEMENT_DYNCREATE(CRAZPMenuButton, CRAZPButton)

BEGIN_MESSAGE_MAP(CRAZPMenuButton, CRAZPButton)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

// The arrow part: the glyph and this much room around it.
const int kArrowMargin = 10;
// The small down arrow of the glyph strip; the large right arrow.
const int kGlyphArrowDown = 13;
const int kGlyphArrowRight = CRAZPMenuGlyphs::IdArowRightLarge;

}  // namespace

CRAZPMenuButton::CRAZPMenuButton()
    : m_bRightArrow(FALSE),
      m_hMenu(NULL),
      m_nMenuResult(0),
      m_bStayPressed(FALSE),
      m_bOSMenu(TRUE),
      m_bDefaultClick(FALSE),
      m_bMenuIsActive(FALSE),
      m_bClickOnMenu(FALSE)
{
}

CRAZPMenuButton::~CRAZPMenuButton()
{
}

// The strip is one glyph plus kArrowMargin wide and is measured from the right edge. With a client
// width of 100 and a glyph 16 wide, left is 100 - (16 + 10) = 74, so a press at x = 74 to 99 hits
// the arrow.
CRect CRAZPMenuButton::GetArrowRect(const CRect& rectClient) const
{
    CRect rectArrow = rectClient;
    rectArrow.left = rectArrow.right - (CRAZPMenuGlyphs::Size().cx + kArrowMargin);
    return rectArrow;
}

CSize CRAZPMenuButton::SizeToContent(BOOL bCalcOnly)
{
    // The base class is only asked to calculate, so the window is resized once, with the glyph's
    // width already added.
    CSize size = CRAZPButton::SizeToContent(TRUE);
    size.cx += CRAZPMenuGlyphs::Size().cx;
    if (!bCalcOnly)
        SetWindowPos(NULL, -1, -1, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CRAZPMenuButton::OnShowMenu()
{
    // The second test stops re-entry: messages still arrive while the menu is open or the parent
    // handles the click.
    if (m_hMenu == NULL || m_bMenuIsActive)
        return;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    // These are screen coordinates. A button at left 100, top 50, right 180, bottom 73 opens its
    // menu at (100, 73), or at (180, 50) with the right arrow.
    const int x = m_bRightArrow ? rectWindow.right : rectWindow.left;
    const int y = m_bRightArrow ? rectWindow.top : rectWindow.bottom;

    if (m_bStayPressed)
    {
        m_bPushed = TRUE;
        m_bHighlighted = TRUE;
    }
    m_bMenuIsActive = TRUE;
    Invalidate();

    // The menu's loop (and a toolkit menu's frame hooks) and the parent's
    // handler of the click may destroy the button.
    const HWND hwnd = GetSafeHwnd();
    CRAZPSenderGuard guard(this);
    // The toolkit's menu needs both m_bOSMenu cleared and a manager; the constructor sets
    // m_bOSMenu, so a Windows menu is the default.
    if (!m_bOSMenu && g_pContextMenuManager != NULL)
    {
        UINT nResult = 0;
        if (!RAZPNotify(guard, [&] { nResult = g_pContextMenuManager->TrackPopupMenu(m_hMenu, x, y, this, FALSE); }))
            return;
        m_nMenuResult = (int)nResult;
        SetFocus();
    }
    else
    {
        m_nMenuResult = (int)::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, hwnd,
                                              NULL);
    }
    if (!guard.Lived())
        return;

    // Zero means the menu closed without a choice, and the parent hears nothing. Otherwise
    // m_nMenuResult is stored before the notice, so the parent's BN_CLICKED handler can read which
    // command was chosen.
    if (m_nMenuResult != 0 &&
        !RAZPSendNotice(guard, GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)hwnd))
        return;  // the parent's handler destroyed the button

    m_bPushed = FALSE;
    m_bHighlighted = FALSE;
    m_bMenuIsActive = FALSE;
    Invalidate();
    UpdateWindow();
    if (m_bCaptured)
    {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }
}

BOOL CRAZPMenuButton::PreTranslateMessage(MSG* pMsg)
{
    // Enter is taken here, before the dialog's own key handling could press the default button
    // with it. While a toolkit popup is active, the key is left to the normal path.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && pMsg->wParam == VK_RETURN &&
        g_pActivePopupMenu == NULL)
    {
        m_bClickOnMenu = TRUE;
        OnShowMenu();
        return TRUE;
    }
    return CRAZPButton::PreTranslateMessage(pMsg);
}

void CRAZPMenuButton::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar == VK_SPACE || nChar == VK_DOWN)
    {
        // The space character already queued would choose in the menu.
        MSG msg;
        while (nChar == VK_SPACE && ::PeekMessage(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE))
        {
        }
        m_bClickOnMenu = TRUE;
        OnShowMenu();
        return;
    }
    Default();
}

UINT CRAZPMenuButton::OnGetDlgCode()
{
    // Down reaches the button instead of moving the focus.
    return (UINT)Default() | DLGC_WANTARROWS;
}

void CRAZPMenuButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bMenuIsActive)
    {
        Default();
        return;
    }

    m_bClickOnMenu = TRUE;
    if (m_bDefaultClick)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!GetArrowRect(rectClient).PtInRect(point))
        {
            // The text part is a plain push button.
            m_bClickOnMenu = FALSE;
            // The click that follows comes from the text part; a zero result lets the parent tell
            // it from a command of the menu.
            m_nMenuResult = 0;
            CRAZPButton::OnLButtonDown(nFlags, point);
            return;
        }
    }
    SetFocus();
    OnShowMenu();
}

void CRAZPMenuButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A button that stays pushed ignores the release while its menu is open; the base class would
    // otherwise see the end of a click.
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed)
    {
        m_bClickiedInside = FALSE;
        Default();
        if (m_bCaptured)
        {
            ::ReleaseCapture();
            m_bCaptured = FALSE;
        }
        return;
    }
    // A press that opened the menu has already been reported by OnShowMenu, so its release must
    // not reach the base class as well.
    if (!m_bClickOnMenu)
        CRAZPButton::OnLButtonUp(nFlags, point);
}

void CRAZPMenuButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bMenuIsActive)
        return;
    CRAZPButton::OnLButtonDblClk(nFlags, point);
}

void CRAZPMenuButton::OnKillFocus(CWnd* pNewWnd)
{
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed)
    {
        // The open menu took the focus: the button stays pushed.
        Default();
        if (m_bCaptured)
        {
            ::ReleaseCapture();
            m_bCaptured = FALSE;
        }
        m_bClickiedInside = FALSE;
        m_bHover = FALSE;
        return;
    }
    CRAZPButton::OnKillFocus(pNewWnd);
}

void CRAZPMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    const CRect rectArrowPart = GetArrowRect(rect);
    CRect rectContent = rect;
    rectContent.right = rectArrowPart.left;
    CRAZPButton::OnDraw(pDC, rectContent, uiState);

    // The arrow and the separator move with the content of a pushed button.
    CRect rectArrow = rectArrowPart;
    const BOOL bPushedLook = (m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) != 0;
    // Only the unthemed look shifts the arrow, and only sideways: with an offset of 1, a strip
    // from 74 to 100 becomes 75 to 101.
    if (bPushedLook && (!m_bWinXPTheme || m_bDontUseWinXPTheme))
        rectArrow.OffsetRect(m_sizePushOffset.cx, 0);

    CRAZPMenuGlyphs::Draw(pDC, m_bRightArrow ? kGlyphArrowRight : kGlyphArrowDown, rectArrow,
                          (uiState & ODS_DISABLED) ? CRAZPMenuGlyphs::ImageGray : CRAZPMenuGlyphs::ImageBlack);

    if (m_bDefaultClick)
    {
        // Taken from the shifted strip, so the two-pixel line keeps its distance to the arrow.
        CRect rectSeparator = rectArrow;
        rectSeparator.right = rectSeparator.left + 2;
        rectSeparator.DeflateRect(0, 2);
        pDC->Draw3dRect(rectSeparator, g_razpGlobalData.clrBtnLight, g_razpGlobalData.clrBtnShadow);
    }
}
