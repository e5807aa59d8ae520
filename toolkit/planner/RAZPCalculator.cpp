// The calculator bar, its keys and display, and its popup.
#include "RAZPCalculator.h"
#include <afxpriv.h>
#include <afxres.h>
#include "RAZPEdit.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPVisualManager.h"
#include <algorithm>
#include <math.h>
#include <stdio.h>

// Implements a five-function calculator as a toolbar: a display item, a "<-" key and a grid of
// keys, usable as a control or as the drop-down of an edit. Mouse clicks and keystrokes both end
// in OnSendCommand, which updates the operand, the stored operand and the pending operation, then
// refreshes the display text. Operations run strictly left to right, with no precedence. For an
// edit, "=" writes the result into the edit and closes the popup. Many calls can run program code
// that destroys the calculator or the edit, so such calls go through a sender guard, and members
// are touched again only if it reports survival.
IMPLEMENT_SERIAL(CCalculatorDisplay, CRAZPToolbarButton, 1)
IMPLEMENT_SERIAL(CCalculatorButton, CRAZPToolbarButton, 1)
IMPLEMENT_SERIAL(CRAZPCalculator, CRAZPPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CRAZPCalculatorPopup, CRAZPPopupMenu)

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

CCalculatorDisplay::CCalculatorDisplay(LPCTSTR lpszText) : m_bMem(FALSE), m_pCalculator(NULL)
{
    // A NULL text shows as "0", so the display is never created blank by default.
    m_strText = lpszText != NULL ? lpszText : _T("0");
    m_bShowText = TRUE;
    m_bShowImage = FALSE;
}

void CCalculatorDisplay::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    // The downcast yields NULL under a parent that is not a calculator, for instance while the
    // item is held by another toolbar. OnDraw relies on that and draws nothing then.
    m_pCalculator = DYNAMIC_DOWNCAST(CRAZPCalculator, pWndParent);
}

// DrawDisplay paints the background and decides who draws the text: a FALSE return means the
// drawing is complete, and the code below is skipped.
void CCalculatorDisplay::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (m_pCalculator == NULL || !m_pCalculator->DrawDisplay(pDC, rect, m_strText, m_bMem))
        return;
    CRect rectText = rect;
    // Reserves the width of the "M" mark on the left, so that a long right-aligned number does not
    // run into it.
    if (m_bMem)
        rectText.left += pDC->GetTextExtent(_T("M")).cx;
    rectText.DeflateRect(4, 2);
    pDC->DrawText(m_strText, rectText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (m_bMem)
    {
        CRect rectMem = rect;
        rectMem.DeflateRect(4, 2);
        pDC->DrawText(_T("M"), rectMem, DT_SINGLELINE);
    }
}

// The neutral state that the other constructors start from, also used when serialization creates a
// key. A digit of -1 marks a key that is not a number, and a second key code of 0 means there is
// none.
CCalculatorButton::CCalculatorButton()
    : m_nDigit(-1), m_nCommand(0), m_uiKey(0), m_uiKey2(0), m_pCalculator(NULL), m_bKeyDown(FALSE),
      m_bNeedsCtrl(FALSE), m_bAdditional(FALSE)
{
    m_bShowText = TRUE;
    m_bShowImage = FALSE;
}

CCalculatorButton::CCalculatorButton(int nDigit) : CCalculatorButton()
{
    m_strText.Format(_T("%d"), nDigit);
    m_nDigit = nDigit;
    // The code is a character, not a virtual key: digit 7 gets '7'. m_bKeyDown stays FALSE from
    // the default constructor, so ProcessKey matches it on WM_CHAR.
    m_uiKey = (UINT)('0' + nDigit);
}

CCalculatorButton::CCalculatorButton(LPCTSTR lpszText, int nCommand, UINT uiKey, UINT uiKey2, BOOL bKeyDown,
                                     BOOL bNeedsCtrl, BOOL bAdditional)
    : CCalculatorButton()
{
    m_strText = lpszText;
    m_nCommand = nCommand;
    m_uiKey = uiKey;
    m_uiKey2 = uiKey2;
    m_bKeyDown = bKeyDown;
    m_bNeedsCtrl = bNeedsCtrl;
    m_bAdditional = bAdditional;
}

void CCalculatorButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CRAZPCalculator, pWndParent);
}

void CCalculatorButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL, BOOL bCustomizeMode,
                               BOOL bHighlight, BOOL, BOOL)
{
    if (m_pCalculator == NULL)
        return;
    int nState = 0;
    // The state passed to the visual manager is 1 for checked or pressed, 2 for highlighted and 0
    // otherwise. Pressed wins over highlighted, and while customizing each key is drawn in the
    // plain state.
    if (!bCustomizeMode && !CRAZPToolBar::IsCustomizeMode())
        nState = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) ? 1 : (bHighlight ? 2 : 0);
    if (!m_pCalculator->DrawButton(pDC, rect, this, nState, m_nCommand))
        return;
    COLORREF clr = RGB(255, 0, 0);  // the other built-in keys
    if (GetDigit() >= 0 || m_nCommand == CRAZPCalculator::idCommandDot)
        clr = RGB(0, 0, 255);
    else if (m_bAdditional)
        clr = RGB(255, 0, 255);
    // The old colour is put back after the label, because the same device context goes on to draw
    // other items.
    const COLORREF clrOld = pDC->SetTextColor(clr);
    CRect rectText = rect;
    pDC->DrawText(m_strText, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
}

// ---------------------------------------------------------------------------
// The calculator
// ---------------------------------------------------------------------------

// Posted to an edit's calculator once its popup is open: it takes the focus.
static UINT s_nCalculatorTakeFocus = ::RegisterWindowMessageA("RAZPCalculatorTakeFocus");
// Posted by OnCreate for an edit's calculator, so that the first key layout, which may run program
// hooks, happens after creation instead of inside it.
static UINT s_nCalculatorPlaceKeys = ::RegisterWindowMessageA("RAZPCalculatorPlaceKeys");

BEGIN_MESSAGE_MAP(CRAZPCalculator, CRAZPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_MOUSELEAVE, OnCalculatorMouseLeave)
    ON_REGISTERED_MESSAGE(s_nCalculatorTakeFocus, OnTakeFocus)
    ON_REGISTERED_MESSAGE(s_nCalculatorPlaceKeys, OnPlaceKeys)
END_MESSAGE_MAP()

CRAZPCalculator::CRAZPCalculator() : CRAZPCalculator(0.0, 0, NULL)
{
}

// m_bKeysPlaced starts TRUE without an edit, so OnSize lays the keys out at once. With an edit it
// starts FALSE, and layout waits for the posted OnPlaceKeys. The edit's window handle is kept
// beside its pointer so that LiveParentEdit can later check the pointer without dereferencing it.
CRAZPCalculator::CRAZPCalculator(double dblValue, UINT uiCmdID, CRAZPEdit* pParentEdit)
    : m_dblValue(dblValue), m_dblLastValue(0.), m_dblMem(0.), m_nCommand(0), m_uiCmdID(uiCmdID),
      m_pParentEdit(pParentEdit), m_hWndParentEdit(pParentEdit != NULL ? pParentEdit->GetSafeHwnd() : NULL), m_bKeysPlaced(pParentEdit == NULL), m_nVertMargin(3), m_nHorzMargin(3), m_rectDisplay(0, 0, 0, 0),
      m_bIsClearBuffer(TRUE), m_bIsError(FALSE), m_bSeqResult(FALSE), m_nRows(5), m_nColumns(5)
{
    m_bLocked = TRUE;
    Reset();
}

CRAZPCalculator::~CRAZPCalculator()
{
}

// Returns the calculator to its starting state, including memory, but keeps m_dblValue, so the
// value given to the constructor survives. The error flag must be cleared before FormatValue,
// which sets it again if the value cannot be shown.
void CRAZPCalculator::Reset()
{
    m_dblLastValue = 0.;
    m_dblMem = 0.;
    m_nCommand = 0;
    m_bIsError = FALSE;
    m_bSeqResult = FALSE;
    m_nVertMargin = m_nHorzMargin = 3;
    m_bIsClearBuffer = TRUE;
    m_nRows = m_nColumns = 5;
    FormatValue();
}

void CRAZPCalculator::Serialize(CArchive& ar)
{
    CRAZPPopupMenuBar::Serialize(ar);
    if (ar.IsLoading())
    {
        // The keys are rebuilt from the table after loading instead of being taken from the
        // archive. Without a window both calls return at once, and OnCreate builds the keys later.
        SetButtons();
        AdjustLocations();
    }
}

BOOL CRAZPCalculator::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_rectDisplay.SetRectEmpty();
    return CRAZPToolBar::Create(pParentWnd, dwStyle, nID);
}

// Makes the calculator an ordinary child control of pParentWnd. The parent becomes the owner, and
// nID also replaces m_uiCmdID, which ShowCommandMessageString uses as its status text ID.
BOOL CRAZPCalculator::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID)
{
    EnableLargeIcons(FALSE);
    if (!Create(pParentWnd, 0x50002000, nID))
        return FALSE;
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    MoveWindow(rect, TRUE);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    m_uiCmdID = nID;
    m_bRouteCommandsViaFrame = FALSE;
    return TRUE;
}

int CRAZPCalculator::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hwndLastFocus = NULL;
    SetButtons();
    if (m_pParentEdit != NULL)
    {
        // An edit a derived class named after construction is there now.
        if (m_hWndParentEdit == NULL)
            m_hWndParentEdit = m_pParentEdit->GetSafeHwnd();
        // The popup captures the mouse while it serves an edit, so presses outside it still reach
        // this window and PreTranslateMessage can close the popup.
        SetCapture();
    }
    if (!m_bKeysPlaced)
        PostMessage(s_nCalculatorPlaceKeys);
    return 0;
}

// Returns the edit if it still exists, else NULL. The stored pointer may dangle, so it is only
// compared, never followed: the handle must be a window, and the permanent handle map must give
// back this same object. A handle reused by a different window fails the second test.
CRAZPEdit* CRAZPCalculator::LiveParentEdit() const
{
    if (m_pParentEdit == NULL || !::IsWindow(m_hWndParentEdit) ||
        CWnd::FromHandlePermanent(m_hWndParentEdit) != m_pParentEdit)
        return NULL;
    return m_pParentEdit;
}

void CRAZPCalculator::OnDestroy()
{
    if (CRAZPEdit* pEdit = LiveParentEdit())
    {
        // Cleared before the focus moves, because SetFocus runs handlers synchronously and they
        // must not find a pointer to a popup that is being destroyed.
        pEdit->m_pCalcPopup = NULL;
        pEdit->SetFocus();
    }
    m_pParentEdit = NULL;
    CRAZPPopupMenuBar::OnDestroy();
}

void CRAZPCalculator::OnSize(UINT nType, int cx, int cy)
{
    CRAZPToolBar::OnSize(nType, cx, cy);
    if (!m_bKeysPlaced)
        return;  // an edit's drop-down still opening: see OnTakeFocus
    // Laying out the keys may run hooks that destroy the calculator. When RAZPNotify returns FALSE
    // the object may be gone, so not even Invalidate may follow.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    Invalidate();
}

// Goes straight to the CRAZPToolBar handler instead of CRAZPPopupMenuBar's, as the size, mouse
// move, button and double-click handlers here also do.
void CRAZPCalculator::OnNcPaint()
{
    CRAZPToolBar::OnNcPaint();
}

void CRAZPCalculator::OnMouseMove(UINT nFlags, CPoint point)
{
    CRAZPToolBar::OnMouseMove(nFlags, point);
}

void CRAZPCalculator::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The release of the press that opened the calculator: off the keys it
    // leaves the calculator open, on a key it presses the key.
    if (EndMouseHold())
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(point))
            return;
        const int iHit = HitTest(point);
        // The press happened before the calculator was open, so no key was recorded as pressed.
        // Setting m_iPressed here lets the toolbar see a matching press and release on the same
        // key.
        if (iHit >= 0)
            m_iPressed = iHit;
    }
    CRAZPToolBar::OnLButtonUp(nFlags, point);
}

void CRAZPCalculator::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CRAZPToolBar::OnLButtonDblClk(nFlags, point);
}

void CRAZPCalculator::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Takes the focus on a click so that later keystrokes come to this window, where
    // PreTranslateMessage turns them into key commands.
    SetFocus();
    CRAZPToolBar::OnLButtonDown(nFlags, point);
}

// Replaces the extra keys with copies of the given labels. It may be called before the window
// exists: the list is then just stored, and OnCreate builds the keys from it. With a window, the
// keys are rebuilt, laid out and redrawn at once.
void CRAZPCalculator::SetAdditionalCommands(const CStringList& lstCommands)
{
    m_lstAdditionalCommands.RemoveAll();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;)
        m_lstAdditionalCommands.AddTail(lstCommands.GetNext(pos));
    if (GetSafeHwnd() != NULL)
    {
        SetButtons();
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
            return;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CRAZPCalculator::SetValue(double dblValue)
{
    m_dblValue = dblValue;
    // The value counts as a finished entry: the next digit replaces it instead of being appended
    // to it.
    m_bIsClearBuffer = TRUE;
    FormatValue();
    UpdateDisplay();
}

// Rebuilds all items in a fixed order that other methods depend on: the display is item 0, "<-" is
// item 1, and the grid keys follow row by row. Does nothing without a window.
void CRAZPCalculator::SetButtons()
{
    if (GetSafeHwnd() == NULL)
        return;
    RemoveAllButtons();
    // A key the bar refuses (its command is not permitted) is deleted.
    InsertNewButton(new CCalculatorDisplay(m_strDisplay));
    // One row per built-in key. An nDigit of 0 or more makes a number key and the other fields are
    // ignored. Otherwise bKeyDown tells whether uiKey and uiKey2 are virtual keys from WM_KEYDOWN
    // or characters from WM_CHAR, and bCtrl requires Ctrl to be held.
    struct Key
    {
        LPCTSTR text;
        int nCommand;
        UINT uiKey, uiKey2;
        BOOL bKeyDown, bCtrl;
        int nDigit;
    };
    // The order here is the order on screen. "<-" sits beside the display, and the rest fill rows
    // of five: MC, MR, M+, C, CE, then 7, 8, 9, /, * and so on. Inserting a key shifts each one
    // after it.
    static const Key keys[] = {
        {_T("<-"), idCommandBackspace, VK_BACK, 0, TRUE, FALSE, -1},
        {_T("MC"), idCommandMemClear, 0x4C, 0x6C, TRUE, TRUE, -1},
        {_T("MR"), idCommandMemRead, 0x52, 0x72, TRUE, TRUE, -1},
        {_T("M+"), idCommandMemAdd, 0x50, 0x70, TRUE, TRUE, -1},
        {_T("C"), idCommandClear, VK_ESCAPE, 0, TRUE, FALSE, -1},
        {_T("CE"), idCommandClearEntry, VK_DELETE, 0, TRUE, FALSE, -1},
        {NULL, 0, 0, 0, FALSE, FALSE, 7},
        {NULL, 0, 0, 0, FALSE, FALSE, 8},
        {NULL, 0, 0, 0, FALSE, FALSE, 9},
        {_T("/"), idCommandDiv, '/', 0, FALSE, FALSE, -1},
        {_T("*"), idCommandMult, '*', 0, FALSE, FALSE, -1},
        {NULL, 0, 0, 0, FALSE, FALSE, 4},
        {NULL, 0, 0, 0, FALSE, FALSE, 5},
        {NULL, 0, 0, 0, FALSE, FALSE, 6},
        {_T("+/-"), idCommandSign, VK_F9, 0, TRUE, FALSE, -1},
        {_T("-"), idCommandSub, '-', 0, FALSE, FALSE, -1},
        {NULL, 0, 0, 0, FALSE, FALSE, 1},
        {NULL, 0, 0, 0, FALSE, FALSE, 2},
        {NULL, 0, 0, 0, FALSE, FALSE, 3},
        {_T("Sqrt"), idCommandSqrt, '@', 0, FALSE, FALSE, -1},
        {_T("+"), idCommandAdd, '+', 0, FALSE, FALSE, -1},
        {NULL, 0, 0, 0, FALSE, FALSE, 0},
        {_T("."), idCommandDot, '.', ',', FALSE, FALSE, -1},
        {_T("="), idCommandResult, VK_RETURN, 0, TRUE, FALSE, -1},
        {_T("%"), idCommandPercent, '%', 0, FALSE, FALSE, -1},
        {_T("1/x"), idCommandRev, 'R', 'r', FALSE, FALSE, -1},
    };
    for (const Key& key : keys)
    {
        if (key.nDigit >= 0)
            InsertNewButton(new CCalculatorButton(key.nDigit));
        else
            InsertNewButton(new CCalculatorButton(key.text, key.nCommand, key.uiKey, key.uiKey2, key.bKeyDown, key.bCtrl));
    }
    // An extra key's command is idCommandUser plus its position in the list. The counter advances
    // even when the bar refuses a key, so the numbers of the later ones stay the same.
    int nCommand = idCommandUser;
    for (POSITION pos = m_lstAdditionalCommands.GetHeadPosition(); pos != NULL; nCommand++)
    {
        const CString strLabel = m_lstAdditionalCommands.GetNext(pos);
        UINT uiKey = 0;
        const TCHAR chMnemonic = CRAZPToolbarButton::GetMnemonic(strLabel);
        // The mnemonic is stored in lower case and compared with typed characters. ProcessKey
        // takes the first match, so a label with the mnemonic R loses to the built-in 1/x key,
        // which already answers to 'r'.
        if (chMnemonic != 0)
            uiKey = (UINT)(BYTE)tolower((BYTE)chMnemonic);
        InsertNewButton(new CCalculatorButton(strLabel, nCommand, uiKey, 0, FALSE, FALSE, TRUE));
    }
    m_nColumns = 5;
    // Without extras there are 27 items: the display, "<-" and 25 grid keys in 5 rows. The
    // rounding adds a row for each started group of five extras: one extra gives 28 / 5 + 0.5 =
    // 6.1, so 6 rows; five give 6.9, still 6; six give 7.1, so 7.
    m_nRows = m_lstAdditionalCommands.IsEmpty() ? 5 : (int)(GetCount() / 5.0 + 0.5);
    UpdateDisplay();
}

// Chooses the font used for measuring, shared by CalcSize and AdjustLocations so that both work
// from the same text sizes. "#32770" is the window class of Windows dialog boxes.
HFONT CRAZPCalculator::LayoutFont() const
{
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
    {
        TCHAR szClass[16] = {};
        ::GetClassName(pParent->GetSafeHwnd(), szClass, 16);
        if (lstrcmp(szClass, _T("#32770")) == 0)
            return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    }
    return (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle();
}

// Divides the client area into a display strip with "<-" at its right end and, below it, rows of
// m_nColumns keys. It needs at least the first two items, since it takes the display and "<-" by
// index. Buttons are moved last to first in importance: grid keys in order, then the display and
// "<-", whose rectangles are settled by the first full row.
void CRAZPCalculator::AdjustLocations()
{
    if (GetSafeHwnd() == NULL || !::IsWindow(m_hWnd) || GetCount() < 2)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int m = (rectClient.Width() < 150 || rectClient.Height() < 150) ? 1 : 3;
    m_nVertMargin = m_nHorzMargin = m;
    rectClient.DeflateRect(m, m);
    // Keys never get narrower than 25 pixels. In a client 100 wide the margin is 1 and 98 / 5
    // gives 19, so 25 is used and the last column runs past the edge.
    const int nKeyWidth = std::max(25, (int)rectClient.Width() / std::max(1, m_nColumns));

    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), LayoutFont());
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    const int h = tm.tmHeight;

    // The strip holds one text line plus margins. With a margin of 3 and a text height of 13 it is
    // 13 + 12 + 2 = 27 high, and 21 after the deflation below.
    m_rectDisplay.SetRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + h + 4 * m + 2);
    m_rectDisplay.DeflateRect(m, m);

    CRAZPToolbarButton* pDisplay = GetButton(0);
    CRAZPToolbarButton* pBack = GetButton(1);
    CRect rectBack(m_rectDisplay.right - nKeyWidth, m_rectDisplay.top, m_rectDisplay.right, m_rectDisplay.bottom);
    rectBack.DeflateRect(m, 0);
    m_rectDisplay.right = rectBack.left - m;

    const int nKeyHeight = std::max(25, (int)(rectClient.bottom - (m_rectDisplay.bottom + m)) / std::max(1, m_nRows));
    int x = rectClient.left;
    int y = m_rectDisplay.bottom + m;
    int nColumn = 0;
    // A button's move may run a program's hook, which may rebuild the
    // buttons or destroy the calculator: the layout then stops.
    auto place = [&](CRAZPToolbarButton* pButton, const CRect& rect) -> BOOL {
        // A button already in place is skipped, so repeated sizing does not run its move hooks
        // again.
        if (pButton->Rect() == rect)
            return TRUE;
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        // The display and "<-" are watched as well as the moving button, because both pointers are
        // used again after the loop. If a hook rebuilt the buttons, they would point to deleted
        // objects.
        guard.Watch(pDisplay->LiveMark()).Watch(pBack->LiveMark());
        return RAZPNotify(guard, [&] { pButton->SetRect(rect); }) && RAZPNotify(guard, [&] { pButton->OnMove(); });
    };
    for (int i = 2; i < GetCount(); i++)
    {
        if (nColumn == m_nColumns)
        {
            // A full row: "<-" ends at the row's right edge.
            const int xRowEnd = x;
            // Integer division can leave a few pixels at the right, so "<-" is lined up with the
            // real row end. In a 200-pixel client the margin is 3 and the key width 194 / 5 = 38,
            // so a row ends at 3 + 190 = 193. "<-" then spans 158 to 190, exactly like the key in
            // the fifth column.
            rectBack.SetRect(xRowEnd + m - nKeyWidth, m_rectDisplay.top, xRowEnd - m, m_rectDisplay.bottom);
            m_rectDisplay.right = rectBack.left - 2 * m;
            y += nKeyHeight;
            x = rectClient.left;
            nColumn = 0;
        }
        CRect rect(x, y, x + nKeyWidth, y + nKeyHeight);
        rect.DeflateRect(m, m);
        if (!place(GetButton(i), rect))
            return;
        x += nKeyWidth;
        nColumn++;
    }
    if (!place(pDisplay, m_rectDisplay) || !place(pBack, rectBack))
        return;
    UpdateTooltips();
}

// Computes the preferred size: each cell is as large as the widest and tallest label needs, and
// the display strip is added to the height. With margins of 3 a cell is at least 31 wide. A label
// 22 wide needs 22 + 6 + 8 = 36, giving a total width of 5 * 36 + 6 = 186.
CSize CRAZPCalculator::CalcSize(BOOL)
{
    if (GetCount() == 0)
        return CSize(0, 0);
    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), LayoutFont());
    int cx = 2 * m_nHorzMargin + 25, cy = 2 * m_nVertMargin + 25;
    // Starts at 1 to leave out the display, whose text changes with the number shown and must not
    // alter the key size.
    for (int i = 1; i < GetCount(); i++)
    {
        const CSize size = dc.GetTextExtent(GetButton(i)->m_strText);
        cx = std::max(cx, (int)size.cx + 2 * m_nHorzMargin + 8);
        cy = std::max(cy, (int)size.cy + 2 * m_nVertMargin + 8);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    return CSize(m_nColumns * cx + 2 * m_nHorzMargin,
                 m_nRows * cy + g_razpGlobalData.nTextHeightHorz + 6 * m_nVertMargin);
}

// The return value tells CCalculatorButton::OnDraw whether to draw the label itself; DrawDisplay
// has the same contract with the display item.
BOOL CRAZPCalculator::DrawButton(CDC* pDC, CRect rect, CCalculatorButton*, int nState, int)
{
    return CRAZPVisualManager::GetInstance()->DrawCalculatorButton(pDC, rect, 0, nState, 0, this);
}

BOOL CRAZPCalculator::DrawDisplay(CDC* pDC, CRect rect, const CString&, BOOL)
{
    return CRAZPVisualManager::GetInstance()->DrawCalculatorDisplay(pDC, rect, 0, 0, 0);
}

// Ignores the command of the key under the mouse: the whole calculator has one status text, taken
// from m_uiCmdID, or the idle message when that is -1.
void CRAZPCalculator::ShowCommandMessageString(UINT)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // last act: of this override; the owner answers with its status text
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, m_uiCmdID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : m_uiCmdID);
}

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

void CRAZPCalculator::Calculate()
{
    // Applies the pending operation to m_dblLastValue and m_dblValue and leaves the result in
    // m_dblValue. With no operation pending the value is unchanged. Division by zero sets the
    // error flag and keeps the value.
    switch (m_nCommand)
    {
    case idCommandAdd:
        m_dblValue = m_dblLastValue + m_dblValue;
        break;
    case idCommandSub:
        // On a repeated "=" the roles swap: m_dblValue is the running result and m_dblLastValue
        // the operand to apply again. For 10 - 4 the first "=" computes 10 - 4 = 6, the second 6 -
        // 4 = 2. Addition and multiplication need no such case, since their order does not matter.
        m_dblValue = m_bSeqResult ? m_dblValue - m_dblLastValue : m_dblLastValue - m_dblValue;
        break;
    case idCommandMult:
        m_dblValue = m_dblLastValue * m_dblValue;
        break;
    case idCommandDiv:
        if (m_bSeqResult)
        {
            if (m_dblLastValue == 0.)
                m_bIsError = TRUE;
            else
                m_dblValue = m_dblValue / m_dblLastValue;
        }
        else if (m_dblValue == 0.)
            m_bIsError = TRUE;
        else
            m_dblValue = m_dblLastValue / m_dblValue;
        break;
    default:
        break;
    }
}

// Turns m_dblValue into m_strDisplay, in exponent form above 1e22 in size. It can set the error
// flag but never clears it.
void CRAZPCalculator::FormatValue()
{
    if (fabs(m_dblValue) > 1e22)
        m_strDisplay.Format(_T("%le"), m_dblValue);
    else
    {
        m_strDisplay.Format(_T("%.16lf"), m_dblValue);
        if (m_strDisplay.Find(_T('.')) >= 0)
        {
            // Zeros go first, then the point, and only when there is a point: "0.2500000000000000"
            // becomes "0.25", and "100.0000000000000000" becomes "100." and then "100". The zeros
            // of 100 itself are kept because the point stops the first trim.
            m_strDisplay.TrimRight(_T('0'));
            m_strDisplay.TrimRight(_T('.'));
        }
    }
    CString strUpper = m_strDisplay;
    strUpper.MakeUpper();
    if (strUpper.Find(_T("INF")) >= 0 || strUpper.Find(_T("IND")) >= 0 || strUpper.Find(_T("NAN")) >= 0 ||
        !isfinite(m_dblValue))
    {
        // The keys may not exist yet (a value that cannot be shown at
        // construction): the display is only touched when it exists.
        m_bIsError = TRUE;
        UpdateDisplay();
    }
}

CString CRAZPCalculator::GetShownText() const
{
    return m_bIsError ? CString(_T("Error")) : m_strDisplay;
}

// Copies the state into the display item and repaints it at once. It may be called at any stage,
// as it does nothing until the window and the display item exist. The "M" mark follows the stored
// number, so a memory of exactly 0 shows no mark.
void CRAZPCalculator::UpdateDisplay()
{
    if (GetSafeHwnd() == NULL || GetCount() == 0)
        return;
    CCalculatorDisplay* pDisplay = DYNAMIC_DOWNCAST(CCalculatorDisplay, GetButton(0));
    if (pDisplay == NULL)
        return;
    pDisplay->m_strText = GetShownText();
    pDisplay->m_bMem = m_dblMem != 0.;
    RedrawWindow(m_rectDisplay, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRAZPCalculator::OnDigit(int nDigit)
{
    if (m_bIsError)
        return;
    if (m_bIsClearBuffer)
    {
        m_dblValue = 0.;
        m_strDisplay = _T("0");
        m_bIsClearBuffer = FALSE;
    }
    // Drops a lone leading zero, so 0 then 7 gives "7" and not "07". The text "0." is not
    // affected, so decimals can still be entered.
    if (m_strDisplay == _T("0"))
        m_strDisplay.Empty();
    CString strDigit;
    strDigit.Format(_T("%d"), nDigit);
    m_strDisplay += strDigit;
    sscanf((LPCTSTR)m_strDisplay, "%lf", &m_dblValue);
    UpdateDisplay();
}

void CRAZPCalculator::ClosePopup()
{
    // Posted: the popup and this bar must outlive the handler that asks.
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
        pParent->PostMessage(WM_CLOSE);
}

// Carries out a key, whether clicked or typed. m_bIsClearBuffer tells if the number shown is
// finished (TRUE) or still being typed. A TRUE return means the key was handled; an item that is
// not a calculator key gives FALSE.
BOOL CRAZPCalculator::OnSendCommand(const CRAZPToolbarButton* pConstButton)
{
    CCalculatorButton* pButton = DYNAMIC_DOWNCAST(CCalculatorButton, const_cast<CRAZPToolbarButton*>(pConstButton));
    if (pButton == NULL)
        return FALSE;
    const int nCommand = pButton->m_nCommand;
    // After an error the keys are swallowed until C or CE clears it.
    if (m_bIsError && nCommand != idCommandClear && nCommand != idCommandClearEntry)
        return TRUE;
    // The hooks and the edit's notices may destroy this calculator (the
    // edit, and with it the popup).
    CRAZPSenderGuard guard(this);

    if (nCommand >= idCommandUser)
    {
        // The pending operation is finished first, so the handler sees the complete result. The
        // value is formatted again afterwards because the handler may have changed it.
        Calculate();
        FormatValue();
        UpdateDisplay();
        if (!RAZPNotify(guard, [&] {
                if (CRAZPEdit* pEdit = LiveParentEdit())
                    pEdit->OnCalculatorCommand(this, (UINT)nCommand);
                else
                    OnUserCommand((UINT)nCommand);
            }))
            return TRUE;
        m_bIsClearBuffer = TRUE;
        FormatValue();
        UpdateDisplay();
        return TRUE;
    }
    // A number typed after "=" starts a new calculation: the finished
    // operation must not apply to it.
    if (m_bSeqResult && (pButton->GetDigit() >= 0 || nCommand == idCommandDot))
        m_nCommand = idCommandNone;
    // Another key ends a run of "=" presses. After 2 + 3 = the stored operand is 3; if 4 is typed
    // next, the operation has just been dropped, so a further "=" gives 4 and not 3 + 4.
    if (nCommand != idCommandResult)
        m_bSeqResult = FALSE;
    if (pButton->GetDigit() >= 0)
    {
        OnDigit(pButton->GetDigit());
        return TRUE;
    }

    switch (nCommand)
    {
    // C also forgets the stored operand and the operation, then does what CE does. CE keeps them,
    // so 8 + 5 CE 2 = gives 10.
    case idCommandClear:
        m_dblLastValue = 0.;
        m_nCommand = 0;
        // fall through
    case idCommandClearEntry:
        m_dblValue = 0.;
        m_strDisplay = _T("0");
        m_bIsError = FALSE;
        m_bIsClearBuffer = TRUE;
        m_bSeqResult = FALSE;
        break;
    case idCommandMemClear:
        m_dblMem = 0.;
        UpdateDisplay();
        return TRUE;
    case idCommandMemRead:
        m_dblValue = m_dblMem;
        break;
    case idCommandMemAdd:
        // The pending operation is applied first: 2 + 3 M+ adds 5 to the memory, not 3.
        Calculate();
        m_dblMem = m_dblValue + m_dblMem;
        m_bIsClearBuffer = TRUE;
        break;
    case idCommandAdd:
    case idCommandSub:
    case idCommandMult:
    case idCommandDiv:
        // A typed operand completes the previous operation before the new one is stored, so 2 + 3
        // * 4 = gives 20. If no operand was typed, just the operation is replaced: 2 + * 4 = gives
        // 8.
        if (!m_bIsClearBuffer)
        {
            Calculate();
            FormatValue();
            UpdateDisplay();
        }
        m_nCommand = nCommand;
        m_dblLastValue = m_dblValue;
        m_bIsClearBuffer = TRUE;
        return TRUE;
    case idCommandSign:
        m_bIsClearBuffer = TRUE;
        m_dblValue = -m_dblValue;
        break;
    case idCommandDot:
        if (m_bIsClearBuffer)
        {
            m_dblValue = 0.;
            m_strDisplay = _T("0.");
            m_bIsClearBuffer = FALSE;
        }
        // A second point is ignored. The case returns without FormatValue, which would trim the
        // point that was just typed.
        if (m_strDisplay.Find(_T('.')) < 0)
            m_strDisplay += _T('.');
        UpdateDisplay();
        return TRUE;
    case idCommandSqrt:
        if (m_dblValue < 0.)
            m_bIsError = TRUE;
        else
        {
            m_dblValue = sqrt(m_dblValue);
            m_bIsClearBuffer = TRUE;
        }
        break;
    case idCommandPercent:
        // Takes a percentage of the stored operand and leaves the operation pending: 200 + 10 %
        // shows 20, and "=" then gives 220. After C the stored operand is 0, so the result is 0.
        m_dblValue = m_dblLastValue * m_dblValue / 100.;
        FormatValue();
        UpdateDisplay();
        m_bIsClearBuffer = TRUE;
        return TRUE;
    case idCommandResult:
    {
        // Saved because Calculate overwrites m_dblValue. A typed right operand becomes the stored
        // one for a repeated "="; on the next press m_bIsClearBuffer is TRUE, so that operand is
        // kept.
        const double v = m_dblValue;
        Calculate();
        if (!m_bIsClearBuffer)
            m_dblLastValue = v;
        m_bIsClearBuffer = TRUE;
        m_bSeqResult = TRUE;
        // With an edit a valid result is delivered and the popup closes. After a division by zero
        // this block is skipped, so the popup stays open and shows the error.
        if (m_pParentEdit != NULL && !m_bIsError)
        {
            FormatValue();
            // The edit's owner hears of the new text twice (the edit's own
            // EN_CHANGE, then the update); either may destroy the edit, and
            // this popup with it.
            CRAZPEdit* pEdit = LiveParentEdit();
            // A local copy, because m_strDisplay dies with the calculator if a notice destroys it
            // during the calls below.
            const CString strResult = m_strDisplay;
            if (pEdit != NULL)
            {
                CRAZPSenderGuard guardEdit(this);
                guardEdit.Watch(pEdit);
                if (RAZPNotify(guardEdit, [&] { pEdit->SetWindowText(strResult); }))
                    RAZPNotify(guardEdit, [&] { pEdit->OnAfterUpdate(); });
            }
            // Tested with the outer guard, which watches the calculator alone: the edit may be
            // gone while the calculator still lives and has to be closed.
            if (guard.Lived())
                ClosePopup();
            return TRUE;
        }
        break;
    }
    case idCommandRev:
        if (m_dblValue == 0.)
            m_bIsError = TRUE;
        else
        {
            m_bIsClearBuffer = TRUE;
            m_dblValue = 1. / m_dblValue;
        }
        break;
    case idCommandBackspace:
        // Just a number being typed can be shortened; a computed result is left alone. The last
        // remaining character turns into "0", so the text is never empty.
        if (m_bIsError || m_bIsClearBuffer)
            return TRUE;
        m_strDisplay = m_strDisplay.GetLength() < 2 ? CString(_T("0")) : m_strDisplay.Left(m_strDisplay.GetLength() - 1);
        sscanf((LPCTSTR)m_strDisplay, "%lf", &m_dblValue);
        UpdateDisplay();
        return TRUE;
    default:
        break;
    }
    // Common end of the cases that produced a new value. Those that edit the typed text return
    // earlier, so that their text is not reformatted.
    FormatValue();
    UpdateDisplay();
    return TRUE;
}

// Finds the first key that answers to a keystroke and runs it. bKeyDown keeps virtual keys and
// characters apart, since their codes overlap: the character '.' and VK_DELETE are both 0x2E, so
// without the test typing a point would trigger CE.
BOOL CRAZPCalculator::ProcessKey(UINT uiKey, BOOL bKeyDown)
{
    // Escape closes an edit's popup without writing a result. In a standalone calculator it goes
    // on to the loop and acts as the C key.
    if (m_pParentEdit != NULL && uiKey == VK_ESCAPE && bKeyDown)
    {
        ClosePopup();
        return TRUE;
    }
    for (int i = 0; i < GetCount(); i++)
    {
        CCalculatorButton* pButton = DYNAMIC_DOWNCAST(CCalculatorButton, GetButton(i));
        if (pButton == NULL || pButton->m_bKeyDown != bKeyDown)
            continue;
        if (pButton->m_uiKey != uiKey && (pButton->m_uiKey2 == 0 || pButton->m_uiKey2 != uiKey))
            continue;
        // Ctrl as it was with the key: a fast hand may have let it go since.
        if (pButton->m_bNeedsCtrl && ::GetKeyState(VK_CONTROL) >= 0)
            continue;
        // The command may destroy the calculator, so nothing of it is read after this call.
        OnSendCommand(pButton);
        return TRUE;
    }
    return FALSE;
}

// Offers keystrokes for this window or its children to the keys first. For an edit's popup it then
// closes on a press outside, a context menu request or a system key, and consumes that message.
// The rest goes to the base class.
BOOL CRAZPCalculator::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))
    {
        // A key's command may destroy the calculator: the message is then taken.
        CRAZPSenderGuard guard(this);
        BOOL bDone = FALSE;
        if (pMsg->message == WM_CHAR && (!RAZPNotify(guard, [&] { bDone = ProcessKey((UINT)pMsg->wParam, FALSE); }) || bDone))
            return TRUE;
        if (pMsg->message == WM_KEYDOWN &&
            (!RAZPNotify(guard, [&] { bDone = ProcessKey((UINT)pMsg->wParam, TRUE); }) || bDone))
            return TRUE;
    }
    if (m_pParentEdit != NULL)
    {
        switch (pMsg->message)
        {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        {
            // pMsg->pt is in screen coordinates whichever window the message is for, so it is
            // converted to this window's own coordinates before the test.
            CPoint pt(pMsg->pt);
            ScreenToClient(&pt);
            CRect rectClient;
            GetClientRect(rectClient);
            if (!rectClient.PtInRect(pt))
            {
                ClosePopup();
                return TRUE;
            }
            break;
        }
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN:
            ClosePopup();
            return TRUE;
        default:
            break;
        }
    }
    return CRAZPPopupMenuBar::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// The popup
// ---------------------------------------------------------------------------

CRAZPCalculatorPopup::CRAZPCalculatorPopup(double dblValue, UINT uiCmdID, CRAZPEdit* pParentEdit)
    : m_wndCalculator(dblValue, uiCmdID, pParentEdit)
{
}

CRAZPCalculatorPopup::~CRAZPCalculatorPopup()
{
}

// Creates the popup for an edit and returns it, or NULL if none stays open. The extra commands are
// set before Create, so that the keys built in OnCreate include them. The caller must expect that
// the edit may have been destroyed when NULL comes back.
CRAZPPopupMenu* RAZPOpenEditCalculator(CRAZPEdit* pEdit, double dblValue, const CStringList& lstCommands,
                                       CPoint ptScreen)
{
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL)
        return NULL;
    CRAZPCalculatorPopup* pPopup = new CRAZPCalculatorPopup(dblValue, 0, pEdit);
    pPopup->GetCalculator().SetAdditionalCommands(lstCommands);
    // The popup's making notifies (its items, the frame): a handler may
    // destroy the edit, which does not know its popup yet.
    CRAZPSenderGuard guard(pEdit);
    BOOL bCreated = FALSE;
    const BOOL bEditLived = RAZPNotify(guard, [&] { bCreated = pPopup->Create(pEdit, ptScreen.x, ptScreen.y, NULL, TRUE); });
    // Tested before bEditLived, because after a failed creation pPopup can no longer be used, not
    // even to forget the edit.
    if (!bCreated)
        return NULL;  // a failed creation deletes the popup
    if (!bEditLived)
    {
        // The popup has no edit to write into: it goes too.
        pPopup->GetCalculator().ForgetParentEdit();
        pPopup->DestroyWindow();  // last act: the caller learns that no popup opened
        return NULL;
    }
    // The focus moves once the edit knows its popup: the edit's owner hears
    // of the focus it loses, and a handler that destroys the edit then closes
    // the popup with it.
    pPopup->GetCalculator().PostMessage(s_nCalculatorTakeFocus);
    return pPopup;
}

// Runs from the message loop, after the code that opened the popup has returned. OnCreate posted
// the key layout message earlier to the same window, so the keys are in place before the focus
// arrives.
LRESULT CRAZPCalculator::OnTakeFocus(WPARAM, LPARAM)
{
    if (m_pParentEdit != NULL && LiveParentEdit() == NULL)
    {
        // The edit went as it opened this popup: nothing to write into.
        ClosePopup();
        return 0;
    }
    SetFocus();
    return 0;
}

LRESULT CRAZPCalculator::OnPlaceKeys(WPARAM, LPARAM)
{
    if (m_bKeysPlaced)
        return 0;
    // Set before the layout, so that a size change caused by a hook during it is handled by OnSize
    // in the normal way instead of being skipped.
    m_bKeysPlaced = TRUE;
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return 0;
    Invalidate();
    return 0;
}

// The calculator of an edit keeps the focus (and the capture) while it is
// open, so the toolbar's rule of keeping the highlight of a focused bar
// would leave a key lit after the mouse has gone.
LRESULT CRAZPCalculator::OnCalculatorMouseLeave(WPARAM wParam, LPARAM lParam)
{
    if (m_pParentEdit == NULL)
        return OnMouseLeave(wParam, lParam);
    if (m_hookMouse != NULL)
        return 0;
    if (IsMenuMode() && !IsCustomizeMode() && GetDroppedDownMenu() != NULL)
        return 0;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    if (m_iHighlighted >= 0)
    {
        const int iOld = m_iHighlighted;
        // Cleared before OnChangeHot, so that code run by the notification already finds no key
        // highlighted. The old index is kept to repaint that key afterwards.
        m_iHighlighted = -1;
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { OnChangeHot(-1); }))
            return 0;
        InvalidateButton(iOld);
        UpdateWindow();
        CWnd* pTarget = GetOwner() != NULL ? GetOwner() : GetParent();
        // last act: the mouse left; nothing of the calculator is read after it
        if (pTarget != NULL)
            pTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    return 0;
}
