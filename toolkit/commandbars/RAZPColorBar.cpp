// The colour bar: its cells, building and laying out the buttons, choosing a
// colour, the other-colours dialog, command update, palettes and the archive
// record.
#include "RAZPColorBar.h"
#include "RAZPObjectReader.h"

#include <algorithm>

#include <afxdlgs.h>

#include "RAZPColorDialog.h"
#include "RAZPColorMenuButton.h"
#include "RAZPGlobalData.h"
#include "RAZPPopupMenu.h"
#include "RAZPRibbonColorButton.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPVisualManager.h"

namespace {

// Shows a set of colours as cells, with optional automatic, document and other-colour entries, and
// passes the chosen colour on. Rebuild creates the buttons from the bar's colours and captions,
// and AdjustLocations then asks the layout code for their rectangles, so a change to the contents
// needs both in that order. A click or Enter ends in OnSendCommand, which gives the colour to a
// colour menu button, a ribbon button or the bar's owner, depending on where the bar lives. The
// selected colour is shared state: (COLORREF)-1 in it means the automatic colour, and SetColor
// keeps the cell marks in line with it.
const UINT kIdleMessage = 0xE001;
const UINT kSetMessageString = 0x362;

// Palettes matter only on displays with 8 bits per pixel; at other depths the palette code below
// does nothing but drop a palette left over.
BOOL IsPaletteDepth()
{
    return g_razpGlobalData.nBitsPerPixel == 8;
}

}  // namespace

// ---------------------------------------------------------------------------
// CColorButton
// ---------------------------------------------------------------------------

IMPLEMENT_SERIAL(CColorButton, CRAZPToolbarButton, 1)

CColorButton::CColorButton()
    : m_Color((COLORREF)-1), m_bHighlight(FALSE), m_bIsAutomatic(FALSE), m_bIsOther(FALSE),
      m_bIsLabel(FALSE), m_bIsDocument(FALSE), m_bIsOtherColor(FALSE), m_pParentBar(NULL)
{
    m_bLocked = TRUE;
}

// Serves the clickable kinds, which differ only in their flags; AdjustLocations later turns the
// flags into layout kinds. A NULL name gives an empty text, as Rebuild passes for plain cells.
CColorButton::CColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCTSTR lpszColorName,
                           BOOL bHighlight, BOOL bIsDocument, BOOL bIsOtherColor)
    : m_Color(color), m_bHighlight(bHighlight), m_bIsAutomatic(bIsAutomatic), m_bIsOther(bIsOther),
      m_bIsLabel(FALSE), m_bIsDocument(bIsDocument), m_bIsOtherColor(bIsOtherColor),
      m_pParentBar(NULL)
{
    m_strText = lpszColorName == NULL ? _T("") : lpszColorName;
    m_bLocked = TRUE;
}

// Builds a caption. It has no colour of its own, SetColor skips it when it moves the mark, and
// OnSendCommand refuses it, so it cannot be chosen.
CColorButton::CColorButton(LPCTSTR lpszColorName, BOOL bIsDocument)
    : m_Color((COLORREF)-1), m_bHighlight(FALSE), m_bIsAutomatic(FALSE), m_bIsOther(FALSE),
      m_bIsLabel(TRUE), m_bIsDocument(bIsDocument), m_bIsOtherColor(FALSE), m_pParentBar(NULL)
{
    m_strText = lpszColorName == NULL ? _T("") : lpszColorName;
    m_bLocked = TRUE;
}

CColorButton::~CColorButton() {}

void CColorButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    // Gives NULL when the new parent is not a colour bar; OnDraw then paints without selecting a
    // palette.
    m_pParentBar = DYNAMIC_DOWNCAST(CRAZPColorBar, pWndParent);
}

CString CColorButton::GetTipText() const
{
    if (IsTextButton())
        return m_strText;
    CString str;
    // A cell without text is named by its components: RGB(255, 0, 128) gives Hex={FF,00,80}.
    str.Format(_T("Hex={%02X,%02X,%02X}"), GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
    return str;
}

INT_PTR CColorButton::OnToolHitTest(const CWnd*, TOOLINFO* pTI)
{
    if ((m_nStyle & TBBS_DISABLED) || !CRAZPToolBar::m_bShowTooltips || pTI == NULL)
        return FALSE;
    const CString strTip = GetTipText();
    // Counts the terminator too, in bytes: a tip of 14 characters takes 30 bytes where TCHAR has
    // 2.
    const size_t cb = (size_t)(strTip.GetLength() + 1) * sizeof(TCHAR);
    LPTSTR psz = (LPTSTR)malloc(cb);
    if (psz == NULL)
        return FALSE;
    memcpy(psz, (LPCTSTR)strTip, cb);
    // The block passes to the caller with pTI; the button keeps no pointer to it and does not free
    // it.
    pTI->lpszText = psz;
    return TRUE;
}

void CColorButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL bHorz,
                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL)
{
    CPalette* pOldPalette = m_pParentBar != NULL ? m_pParentBar->SelectPalette(pDC) : NULL;
    // The bar's own mark is shown by setting the checked style for the length of this call, so the
    // border code below treats a marked cell like a checked one. The saved style must be put back
    // at the end, or the cell would stay checked after the mark has moved on.
    const UINT nStyleSaved = m_nStyle;
    if (m_bHighlight)
        m_nStyle |= TBBS_CHECKED;

    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    // Document cells are filled as if the mouse were not over them.
    FillInterior(pDC, rect, bHighlight && !m_bIsDocument);

    if (!bDisabled && !m_bIsLabel && HasHotBorder() && bDrawBorder && !bCustomizeMode)
    {
        CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
        // Checked or pressed wins over hot: a marked cell keeps its border when the mouse moves
        // over it.
        if (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))
            pVM->DrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)))
            pVM->DrawButtonBorder(pDC, this, rect, 2);
    }

    CRect rectColor = rect;
    // Leaves room for the border around the colour. With system borders 1 pixel wide, a cell of 18
    // by 18 keeps 14 by 14 for its colour.
    rectColor.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));

    CPen penShadow(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);

    if (IsTextButton())
    {
        CRect rectText = rectColor;
        // Only an automatic entry with a real colour gets a swatch; with (COLORREF)-1 there is
        // nothing to show and the text takes the whole width.
        if (m_bIsAutomatic && m_Color != (COLORREF)-1)
        {
            CRect rectSwatch = rectColor;
            rectSwatch.DeflateRect(1, 1);
            // Makes the swatch a square at the left end, as wide as the row is high; the text then
            // starts at its right edge.
            rectSwatch.right = rectSwatch.left + rectSwatch.Height();
            if (bDisabled)
            {
                pDC->Draw3dRect(rectSwatch, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
            }
            else
            {
                // PALETTERGB lets GDI match the colour against the palette selected above on a
                // palette display; elsewhere it acts as a plain RGB value.
                CBrush br(PALETTERGB(GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color)));
                CBrush* pOldBrush = pDC->SelectObject(&br);
                CPen* pOldPen = pDC->SelectObject(&penShadow);
                pDC->Rectangle(rectSwatch);
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBrush);
            }
            rectText.left = rectSwatch.right;
        }

        pDC->SetTextColor(bDisabled && !m_bIsLabel ? g_razpGlobalData.clrGrayText
                                                   : g_razpGlobalData.clrBarText);
        pDC->SetBkMode(TRANSPARENT);
        // Stays NULL on a horizontal bar, where the text uses the font the caller has already
        // selected; the restore below relies on that.
        CFont* pOldFont = NULL;
        if (!bHorz)
            pOldFont = pDC->SelectObject(&g_razpGlobalData.fontRegular);
        // Captions are drawn from the left with a 2 pixel indent, other texts are centred in the
        // space left beside the swatch. Text that is too long ends in an ellipsis.
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        if (!m_bIsLabel)
            nFormat |= DT_CENTER;
        else
            rectText.left += 2;
        pDC->DrawText(m_strText, rectText, nFormat);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
    }
    else if (!bDisabled)
    {
        CRect rectFill = rectColor;
        rectFill.right--;
        rectFill.bottom--;
        CBrush br(PALETTERGB(GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color)));
        CBrush* pOldBrush = pDC->SelectObject(&br);
        CPen* pOldPen = pDC->SelectObject(&penShadow);
        pDC->Rectangle(rectFill);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }

    if (!IsTextButton())
    {
        // A disabled cell has had no colour filled in above. Two frames, one pixel apart and with
        // light and shadow exchanged, give it an etched look instead.
        if (bDisabled)
        {
            pDC->Draw3dRect(rectColor, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
            CRect rectInner = rectColor;
            rectInner.OffsetRect(1, 1);
            pDC->Draw3dRect(rectInner, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarHighlight);
        }
        else
            pDC->Draw3dRect(rectColor, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    }

    // Both the style and the palette must go back on this one way out. The bar's palette has to
    // leave the DC, because m_Palette may be deleted later, when the colours or the display depth
    // change.
    m_nStyle = nStyleSaved;
    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, FALSE);
}

// ---------------------------------------------------------------------------
// CRAZPColorBar: construction
// ---------------------------------------------------------------------------

IMPLEMENT_SERIAL(CRAZPColorBar, CRAZPPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CRAZPColorBar, CRAZPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

void CRAZPColorBar::InitBar()
{
    // The common starting state, which the constructors run before setting what differs. Cell and
    // row sizes stay 0 until OnCreate derives them from the menu image size, and a command id of 0
    // keeps OnUpdateCmdUI from asking for a state.
    m_nNumColumns = 0;
    m_nNumRowsHorz = 0;
    m_nNumColumnsVert = 0;
    m_BoxSize = CSize(0, 0);
    m_nRowHeight = 0;
    m_ColorSelected = (COLORREF)-1;
    m_ColorAutomatic = (COLORREF)-1;
    m_nCommandID = 0;
    m_bStdColorDlg = FALSE;
    m_bIsEnabled = TRUE;
    m_bIsTearOff = TRUE;
    m_bShowDocColorsWhenDocked = FALSE;
    m_pParentRibbonBtn = NULL;
    m_nHorzOffset = 0;
    m_nVertOffset = 0;
    m_bInternal = FALSE;
    m_nVertMargin = 4;
    m_nHorzMargin = 4;
    m_bControl = FALSE;
    m_sizeAutoText = m_sizeOtherText = m_sizeDocText = CSize(0, 0);
    m_bLocked = TRUE;
}

CRAZPColorBar::CRAZPColorBar()
{
    InitBar();
}

// Builds the bar of a popup: not in toolbar mode, and with document colours shown whether or not
// it floats. Colours and document colours are copied, so the caller's lists may change or go
// afterwards.
CRAZPColorBar::CRAZPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color,
                             LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                             CList<COLORREF, COLORREF>& lstDocColors, int nColumns,
                             int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic,
                             UINT nCommandID)
{
    InitBar();
    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsDockHorz;
    m_nNumColumnsVert = nColDockVert;
    m_ColorSelected = color;
    m_ColorAutomatic = colorAutomatic;
    m_strAutoColor = lpszAutoColor == NULL ? _T("") : lpszAutoColor;
    m_strOtherColor = lpszOtherColor == NULL ? _T("") : lpszOtherColor;
    m_strDocColors = lpszDocColors == NULL ? _T("") : lpszDocColors;
    m_nCommandID = nCommandID;
    m_bIsTearOff = FALSE;
    m_bShowDocColorsWhenDocked = TRUE;
    m_colors.Copy(colors);
    for (POSITION pos = lstDocColors.GetHeadPosition(); pos != NULL;)
        m_lstDocColors.AddTail(lstDocColors.GetNext(pos));
}

// Same popup bar with no docking rows or columns, tied to a ribbon button. The pointer is not
// owned; ParentRibbonButton checks that the popup still links to the button before it is used to
// deliver a colour.
CRAZPColorBar::CRAZPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color,
                             LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                             CList<COLORREF, COLORREF>& lstDocColors, int nColumns,
                             COLORREF colorAutomatic, UINT nCommandID,
                             CRAZPRibbonColorButton* pParentRibbonBtn)
    : CRAZPColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors,
                    nColumns, 0, 0, colorAutomatic, nCommandID)
{
    m_pParentRibbonBtn = pParentRibbonBtn;
}

// Makes a toolbar with the contents of another bar and a command id of its own. Margins keep their
// defaults and the ribbon button is not taken over. Document colours are copied too, but show only
// while the new bar floats.
CRAZPColorBar::CRAZPColorBar(CRAZPColorBar& src, UINT uiCommandID)
{
    InitBar();
    m_nNumColumns = src.m_nNumColumns;
    m_nNumRowsHorz = src.m_nNumRowsHorz;
    m_nNumColumnsVert = src.m_nNumColumnsVert;
    m_ColorSelected = src.m_ColorSelected;
    m_ColorAutomatic = src.m_ColorAutomatic;
    m_strAutoColor = src.m_strAutoColor;
    m_strOtherColor = src.m_strOtherColor;
    m_strDocColors = src.m_strDocColors;
    m_colors.Copy(src.m_colors);
    for (POSITION pos = src.m_lstDocColors.GetHeadPosition(); pos != NULL;)
        m_lstDocColors.AddTail(src.m_lstDocColors.GetNext(pos));
    m_bStdColorDlg = src.m_bStdColorDlg;
    m_nCommandID = uiCommandID;
    m_bIsTearOff = TRUE;
    m_bShowDocColorsWhenDocked = FALSE;
}

CRAZPColorBar::~CRAZPColorBar() {}

// Replaces arColors with the entries of the given palette. Without a usable palette it takes the
// 20 colours of the stock default palette.
int CRAZPColorBar::InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors)
{
    const int nCount = pPalette != NULL && pPalette->GetSafeHandle() != NULL
                           ? pPalette->GetEntryCount()
                           : 20;
    arColors.SetSize(nCount);
    HPALETTE hPal = pPalette != NULL && pPalette->GetSafeHandle() != NULL
                        ? (HPALETTE)pPalette->GetSafeHandle()
                        : (HPALETTE)::GetStockObject(DEFAULT_PALETTE);
    for (int i = 0; i < nCount; i++)
    {
        // Zeroed first, so an entry that cannot be read becomes black instead of a random value.
        PALETTEENTRY pe = {};
        ::GetPaletteEntries(hPal, (UINT)i, 1, &pe);
        arColors[i] = RGB(pe.peRed, pe.peGreen, pe.peBlue);
    }
    return nCount;
}

// Builds a logical palette from at most the first 100 colours. The old palette goes first, so
// every FALSE return leaves palette empty, and SelectPalette can tell this from the missing
// handle.
BOOL CRAZPColorBar::CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette)
{
    palette.DeleteObject();
    if (!IsPaletteDepth() || arColors.GetSize() == 0)
        return FALSE;
    const int nColors = (int)std::min((INT_PTR)100, arColors.GetSize());
    // LOGPALETTE already holds one entry, so the block has room for one more than needed: 100
    // colours take 8 + 400 bytes.
    const size_t cb = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (size_t)nColors;
    LOGPALETTE* pLP = (LOGPALETTE*)calloc(1, cb);
    if (pLP == NULL)
        return FALSE;
    pLP->palVersion = 0x300;
    pLP->palNumEntries = (WORD)nColors;
    for (int i = 0; i < nColors; i++)
    {
        pLP->palPalEntry[i].peRed = GetRValue(arColors[i]);
        pLP->palPalEntry[i].peGreen = GetGValue(arColors[i]);
        pLP->palPalEntry[i].peBlue = GetBValue(arColors[i]);
        pLP->palPalEntry[i].peFlags = 0;
    }
    const BOOL bOK = palette.CreatePalette(pLP);
    free(pLP);
    return bOK;
}

// Selects and realizes the bar's palette, built on first use from m_colors. Returns the palette to
// put back when painting is over, or NULL when nothing was selected; callers must test for NULL
// before restoring.
CPalette* CRAZPColorBar::SelectPalette(CDC* pDC)
{
    if (!IsPaletteDepth())
    {
        // The display may have left 8 bit mode since the palette was made.
        m_Palette.DeleteObject();
        return NULL;
    }
    if (m_Palette.GetSafeHandle() == NULL)
        CreatePalette(m_colors, m_Palette);
    if (m_Palette.GetSafeHandle() == NULL || pDC == NULL)
        return NULL;
    CPalette* pOld = pDC->SelectPalette(&m_Palette, FALSE);
    pDC->RealizePalette();
    return pOld;
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BOOL CRAZPColorBar::CreatePaletteBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette,
                                     int nColumns, int nRowsDockHorz, int nColDockVert)
{
    // A bar that already has colours, from a constructor or a loaded record, keeps them and its
    // column settings; the arguments then count for nothing. The colours must be in place before
    // Create, since OnCreate builds the buttons from them.
    if (m_colors.GetSize() == 0)
    {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        InitColors(pPalette, m_colors);
    }
    return CRAZPToolBar::Create(pParentWnd, dwStyle, nID);
}

// Makes the bar a child control of fixed size: the cells are fitted to the rectangle, not the
// window to the cells.
BOOL CRAZPColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns,
                                  CPalette* pPalette)
{
    EnableLargeIcons(FALSE);
    m_bControl = TRUE;
    if (nColumns <= 0)
    {
        // The same count that InitColors arrives at for this palette, so the columns are worked
        // out for the cells that will be there.
        const int n = pPalette != NULL && pPalette->GetSafeHandle() != NULL ? pPalette->GetEntryCount() : 20;
        nColumns = RAZPColorBarControlColumns(n, rect.Width(), rect.Height(), m_nHorzMargin,
                                              m_nVertMargin);
    }
    if (!CreatePaletteBar(pParentWnd, 0x50002000, nID, pPalette, nColumns, 0, 0))
        return FALSE;

    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    MoveWindow(rect);
    // Must follow MoveWindow, because the cells are fitted to the client area as it is now.
    ContextToSize(TRUE, TRUE);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // OnSendCommand sends WM_COMMAND to the owner with m_nCommandID, so together with the next
    // line the parent hears of a choice under the control's own id.
    SetOwner(pParentWnd);
    m_nCommandID = nID;
    m_bRouteCommandsViaFrame = FALSE;
    return TRUE;
}

int CRAZPColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CSize sizeImage = CRAZPToolBar::GetMenuImageSize();
    m_BoxSize = CSize(sizeImage.cx + 1, sizeImage.cy + 1);
    // A text row is one and a half cells high, rounded down: a 16 pixel image gives cells of 17
    // and rows of 25.
    m_nRowHeight = m_BoxSize.cy * 3 / 2;
    m_bKeyboardFocus = FALSE;
    // Needs the window, which exists only now; earlier calls to Rebuild returned without doing
    // anything.
    Rebuild();
    return 0;
}

void CRAZPColorBar::OnDestroy()
{
    m_Palette.DeleteObject();
    CRAZPPopupMenuBar::OnDestroy();
}

// ---------------------------------------------------------------------------
// Buttons and layout
// ---------------------------------------------------------------------------

void CRAZPColorBar::Rebuild()
{
    // Recreates the buttons in the order the layout expects: automatic entry, colours, document
    // caption and cells, other entry and its cell. The buttons get no rectangles here, which is
    // why EnableOtherButton and Serialize call AdjustLocations straight after.
    if (GetSafeHwnd() == NULL)
        return;
    RemoveAllButtons();
    MeasureTexts();

    // Tells whether the automatic entry or one of the bar's colours already stands for the
    // selected colour; if so, the document cells and the other cell stay unmarked.
    BOOL bFound = FALSE;
    if (!m_strAutoColor.IsEmpty())
    {
        InsertNewButton(new CColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor,
                                       m_ColorSelected == (COLORREF)-1));
        bFound = m_ColorSelected == (COLORREF)-1;
    }
    for (INT_PTR i = 0; i < m_colors.GetSize(); i++)
    {
        const BOOL bHighlight = m_colors[i] == m_ColorSelected;
        InsertNewButton(new CColorButton(m_colors[i], FALSE, FALSE, NULL, bHighlight));
        if (bHighlight)
            bFound = TRUE;
    }
    // Caption and cells come only together: without a caption text, or without document colours,
    // the whole section and its separator are left out.
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty())
    {
        InsertSeparator();
        InsertNewButton(new CColorButton(m_strDocColors, TRUE));
        for (POSITION pos = m_lstDocColors.GetHeadPosition(); pos != NULL;)
        {
            const COLORREF clr = m_lstDocColors.GetNext(pos);
            InsertNewButton(new CColorButton(clr, FALSE, FALSE, NULL, !bFound && clr == m_ColorSelected, TRUE));
        }
    }
    if (!m_strOtherColor.IsEmpty())
    {
        InsertSeparator();
        InsertNewButton(new CColorButton((COLORREF)-1, FALSE, TRUE, m_strOtherColor));
        // A spare cell for a selected colour that has no cell of its own. It is created along with
        // the other entry, and the layout decides whether it gets a rectangle.
        InsertNewButton(new CColorButton(m_ColorSelected, FALSE, FALSE, NULL, !bFound, FALSE, TRUE));
    }
}

void CRAZPColorBar::MeasureTexts()
{
    // The captions are drawn in the regular font; a control keeps the cells
    // its rectangle gives.
    m_sizeAutoText = m_sizeOtherText = m_sizeDocText = CSize(0, 0);
    // Leaves the widths at 0 for a control, so its captions do not widen the cells.
    if (m_bControl || GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);
    if (!m_strAutoColor.IsEmpty())
        m_sizeAutoText = dc.GetTextExtent(m_strAutoColor);
    if (!m_strOtherColor.IsEmpty())
        m_sizeOtherText = dc.GetTextExtent(m_strOtherColor);
    if (!m_strDocColors.IsEmpty())
        m_sizeDocText = dc.GetTextExtent(m_strDocColors);
    // The shared font must leave the DC before the DC is released at the end of the method.
    dc.SelectObject(pOldFont);
}

BOOL CRAZPColorBar::ShowsDocuments() const
{
    // A popup bar shows its document colours at all times, a toolbar only while it floats.
    return m_bShowDocColorsWhenDocked || IsFloating();
}

// Gathers the bar's settings into a plain value that does the size arithmetic. It is a snapshot:
// changes made to it reach the bar only when they are copied back, as ContextToSize does.
RAZPColorBarGeometry CRAZPColorBar::GetGeometry() const
{
    RAZPColorBarGeometry g;
    g.nColors = (int)m_colors.GetSize();
    g.nColumnsSetting = m_nNumColumns;
    g.nHorzDockRows = m_nNumRowsHorz;
    g.nVertDockColumns = m_nNumColumnsVert;
    g.bToolbarMode = m_bIsTearOff;
    g.bFloating = IsFloating();
    g.bPopupMode = m_bShowDocColorsWhenDocked;
    g.bAutomatic = !m_strAutoColor.IsEmpty();
    g.bOther = !m_strOtherColor.IsEmpty();
    g.bDocuments = !m_strDocColors.IsEmpty();
    g.nDocColors = (int)m_lstDocColors.GetCount();
    g.cxCell = m_BoxSize.cx;
    g.cyCell = m_BoxSize.cy;
    g.cyTextRow = m_nRowHeight;
    g.nVertMargin = m_nVertMargin;
    g.nHorzMargin = m_nHorzMargin;
    g.cxAutoText = m_sizeAutoText.cx;
    g.cxOtherText = m_sizeOtherText.cx;
    g.cxDocText = m_sizeDocText.cx;
    return g;
}

CSize CRAZPColorBar::CalcSize(BOOL bVertDock)
{
    return GetGeometry().CalcSize(bVertDock);
}

void CRAZPColorBar::ContextToSize(BOOL bSquareButtons, BOOL bCenterButtons)
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    RAZPColorBarGeometry g = GetGeometry();
    const CPoint ptOffset = g.ContextToSize(rectClient.Size(), bSquareButtons, bCenterButtons);
    // The fitted sizes are written back, so later layouts and a later call of this method start
    // from them and no longer from the sizes set in OnCreate.
    m_BoxSize = CSize(g.cxCell, g.cyCell);
    m_nRowHeight = g.cyTextRow;
    m_nHorzOffset = ptOffset.x;
    m_nVertOffset = ptOffset.y;
    AdjustLocations();
}

// Places the buttons: describes each as a layout item, lets RAZPColorBarLayout work out the
// rectangles and hands them out. Items and buttons are filled in step, so the same index means the
// same button in items, buttons and rects.
void CRAZPColorBar::AdjustLocations()
{
    if (GetSafeHwnd() == NULL)
        return;

    std::vector<RAZPColorLayoutItem> items;
    std::vector<CRAZPToolbarButton*> buttons;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        CColorButton* pColor = DYNAMIC_DOWNCAST(CColorButton, pButton);
        // Stays a separator unless the button is a CColorButton.
        RAZPColorLayoutItem item = { RAZP_COLOR_SEPARATOR, (COLORREF)-1 };
        if (pColor != NULL)
        {
            item.clr = pColor->m_Color;
            // The order of the tests matters: the caption above the document cells is marked as a
            // document button too and would be laid out as a cell if that flag were tested first.
            if (pColor->m_bIsLabel)
                item.kind = RAZP_COLOR_CAPTION;
            else if (pColor->m_bIsAutomatic)
                item.kind = RAZP_COLOR_AUTOMATIC;
            else if (pColor->m_bIsOther)
                item.kind = RAZP_COLOR_OTHER;
            else if (pColor->m_bIsOtherColor)
                item.kind = RAZP_COLOR_OTHER_CELL;
            else if (pColor->m_bIsDocument)
                item.kind = RAZP_COLOR_DOC_CELL;
            else
                item.kind = RAZP_COLOR_CELL;
        }
        items.push_back(item);
        buttons.push_back(pButton);
    }

    RAZPColorLayoutParams params;
    GetClientRect(params.rectClient);
    params.ptOffset = CPoint(m_nHorzOffset, m_nVertOffset);
    params.nHorzMargin = m_nHorzMargin;
    params.nVertMargin = m_nVertMargin;
    const RAZPColorBarGeometry g = GetGeometry();
    // The cell width depends on the number of columns, which differs between horizontal and
    // vertical docking, so it is worked out for the way the bar lies now.
    params.cxCell = g.GetCellWidth(g.GetColumnsAndRows(!IsHorizontal()).cx);
    params.cyCell = m_BoxSize.cy;
    params.cyTextRow = m_nRowHeight;
    params.bShowDocuments = ShowsDocuments();
    params.clrCurrent = m_ColorSelected;

    const std::vector<CRect> rects = RAZPColorBarLayout(items, params);
    for (size_t i = 0; i < buttons.size(); i++)
    {
        // A cell's hooks may take it, or the bar, away: the layout stops.
        CRAZPToolbarButton* pButton = buttons[i];
        // Guards both the bar and the button, because the loop goes on using both after SetRect
        // returns.
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        if (!RAZPNotify(guard, [&] { pButton->SetRect(rects[i]); }))
            return;
    }
    UpdateTooltips();
}

// Returns the ribbon button only while the popup around the bar still names it as its parent
// element, and NULL otherwise. Use this, not m_pParentRibbonBtn, before calling into the button.
CRAZPRibbonColorButton* CRAZPColorBar::ParentRibbonButton() const
{
    // The element's end clears its popup's link to it (the pointer is only
    // compared, never read, once that link is gone).
    const CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, GetParent());
    if (m_pParentRibbonBtn == NULL || pPopup == NULL ||
        pPopup->GetParentRibbonElement() != (const CRAZPBaseRibbonElement*)m_pParentRibbonBtn)
        return NULL;
    return m_pParentRibbonBtn;
}

// Tells whether the colour needs the extra cell, because no entry on view stands for it.
BOOL CRAZPColorBar::OtherColorNeeded(COLORREF clr) const
{
    // The automatic entry stands for (COLORREF)-1, so that value needs no cell while the entry
    // exists.
    if (!m_strAutoColor.IsEmpty() && clr == (COLORREF)-1)
        return FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, m_Buttons.GetNext(pos));
        if (p == NULL || p->IsTextButton() || p->m_bIsOtherColor)
            continue;
        // A document cell that is hidden on a docked bar cannot show the colour, so it does not
        // count as a match.
        if (p->m_bIsDocument && !ShowsDocuments())
            continue;
        if (p->m_Color == clr)
            return FALSE;
    }
    return TRUE;
}

void CRAZPColorBar::SetColor(COLORREF color)
{
    if (m_ColorSelected == color)
        return;
    // Stored before the window test, so a colour set on a bar without a window is marked when
    // OnCreate builds the buttons.
    m_ColorSelected = color;
    if (GetSafeHwnd() == NULL)
        return;

    m_iHighlighted = -1;
    BOOL bOtherVisible = FALSE;
    int iIndex = 0;
    // The index is raised in the loop header, so separators and skipped entries count as well and
    // m_iHighlighted matches the position in m_Buttons. If a colour occurs twice, both cells are
    // marked and the index names the later one.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; iIndex++)
    {
        CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, m_Buttons.GetNext(pos));
        if (p == NULL || p->m_bIsOther || p->m_bIsLabel)
            continue;
        if (p->m_bHighlight)
        {
            p->m_bHighlight = FALSE;
            InvalidateRect(p->Rect());
        }
        // The extra cell takes every new colour, even while hidden, so it is right once it gets a
        // rectangle. An empty rectangle means the last layout left it out.
        if (p->m_bIsOtherColor)
        {
            p->m_Color = color;
            p->m_bHighlight = TRUE;
            bOtherVisible = !p->Rect().IsRectEmpty();
            InvalidateRect(p->Rect());
        }
        else if ((p->m_bIsAutomatic && color == (COLORREF)-1) || (!p->m_bIsAutomatic && p->m_Color == color))
        {
            p->m_bHighlight = TRUE;
            m_iHighlighted = iIndex;
            InvalidateRect(p->Rect());
        }
    }

    BOOL bHasOtherCell = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, m_Buttons.GetNext(pos));
        if (p != NULL && p->m_bIsOtherColor)
            bHasOtherCell = TRUE;
    }
    // A new layout is needed only when the extra cell must appear or vanish. Going from a colour
    // with a cell to one without, it is hidden but needed, so the cells are placed again; between
    // two colours that both have cells, nothing moves.
    if (bHasOtherCell && bOtherVisible != OtherColorNeeded(color))
    {
        CRAZPSenderGuard guard(this);
        // Placing the buttons may end the bar; neither Invalidate nor UpdateWindow may follow
        // then.
        if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
            return;
        Invalidate();
    }
    UpdateWindow();
}

// An empty caption is what removes the other entry, so bEnable FALSE and a NULL text have the same
// effect. The dialog flag is kept inverted: bAltColorDlg TRUE selects the toolkit's own dialog.
void CRAZPColorBar::EnableOtherButton(LPCTSTR lpszText, BOOL bAltColorDlg, BOOL bEnable)
{
    m_strOtherColor = bEnable && lpszText != NULL ? lpszText : _T("");
    m_bStdColorDlg = !bAltColorDlg;
    Rebuild();
    AdjustLocations();
}

// Takes effect at once if the window exists; before that, AdjustLocations returns and the value
// waits for the first layout. The horizontal margin works the same way.
void CRAZPColorBar::SetVertMargin(int nVertMargin)
{
    m_nVertMargin = nVertMargin;
    AdjustLocations();
}

void CRAZPColorBar::SetHorzMargin(int nHorzMargin)
{
    m_nHorzMargin = nHorzMargin;
    AdjustLocations();
}

// ---------------------------------------------------------------------------
// Choosing a colour
// ---------------------------------------------------------------------------

BOOL CRAZPColorBar::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    // In a popup of a colour menu button the button runs the dialog, so its own choice of dialog
    // applies and not the bar's.
    CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, GetParent());
    if (pPopup != NULL)
    {
        CRAZPColorMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPColorMenuButton, pPopup->GetParentButton());
        // last act: the button's dialog answers for the bar
        if (pButton != NULL)
            return pButton->OpenColorDialog(colorDefault, colorRes);
    }

    return RAZPRunColorDialog(m_bStdColorDlg, colorDefault, colorRes);
}

// Runs one of the two dialogs modally. colorRes is written only after OK, so on FALSE the caller
// still has the value it passed in.
BOOL RAZPRunColorDialog(BOOL bStdColorDlg, COLORREF colorDefault, COLORREF& colorRes)
{
    if (bStdColorDlg)
    {
        CColorDialog dlg(colorDefault, CC_FULLOPEN | CC_ANYCOLOR);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        colorRes = dlg.GetColor();
        return TRUE;
    }
    CRAZPColorDialog dlg(colorDefault, 0, NULL, NULL);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

// Returns NULL when the top-level window is not a frame; callers then leave the focus where it is.
CFrameWnd* CRAZPColorBar::GetFocusFrame() const
{
    // Only a bar that lives in a frame gives the focus away; a dialog control
    // keeps it in its dialog.
    CWnd* pTop = GetTopLevelParent();
    return DYNAMIC_DOWNCAST(CFrameWnd, pTop);
}

// Turns a click or Enter on a button into a colour and delivers it. FALSE means the button is not
// a choice, a separator or caption; TRUE means the click is dealt with, also when the dialog was
// cancelled or the bar has gone.
BOOL CRAZPColorBar::OnSendCommand(const CRAZPToolbarButton* pButton)
{
    CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, GetParent());
    CRAZPColorMenuButton* pColorMenuButton =
        pPopup != NULL ? DYNAMIC_DOWNCAST(CRAZPColorMenuButton, pPopup->GetParentButton()) : NULL;

    const CColorButton* pColorButton =
        DYNAMIC_DOWNCAST(CColorButton, const_cast<CRAZPToolbarButton*>(pButton));
    if (pColorButton == NULL)
        return FALSE;
    if (pColorButton->m_bIsLabel)
        return FALSE;

    COLORREF color = (COLORREF)-1;
    if (pColorButton->m_bIsOther)
    {
        // The frame's say on the hidden popup may close it with this bar, and
        // the popup may go while the dialog runs.
        CRAZPSenderGuard guard(this);
        // While this is set, PreTranslateMessage does not close a ribbon popup on Esc or on
        // presses outside the bar, which would otherwise hit clicks made in the dialog.
        SetMenuCommandRunning(TRUE);
        if (pPopup != NULL)
        {
            pPopup->ShowWindow(SW_HIDE);
            CRAZPPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), NULL);
            if (!guard.Lived())
                return TRUE;
        }
        InvalidateRect(pColorButton->Rect());

        // Noted before the dialog, because the menu button may be gone when it returns and the
        // cancel branch needs to know only which kind of bar this was.
        const BOOL bRibbon = m_pParentRibbonBtn != NULL;
        const BOOL bMenuButton = pColorMenuButton != NULL;
        COLORREF colorRes = (COLORREF)-1;
        BOOL bOK = FALSE;
        if (!RAZPNotify(guard, [&] {
                // The automatic selection is no colour a dialog could start from, so the colour
                // behind the automatic entry is passed instead.
                bOK = OpenColorDialog(m_ColorSelected == (COLORREF)-1 ? m_ColorAutomatic : m_ColorSelected,
                                      colorRes);
            }))
            return TRUE;
        SetMenuCommandRunning(FALSE);
        if (!bOK)
        {
            // After a cancel, each kind of bar ends its own way: a ribbon popup is closed, a menu
            // popup ends with no command, and any other bar gives the focus back to its frame.
            if (bRibbon)
                GetParent()->SendMessage(WM_CLOSE);
            else if (bMenuButton)
                InvokeMenuCommand(0, NULL);
            else
            {
                CFrameWnd* pFrame = GetFocusFrame();
                if (pFrame != NULL)
                    pFrame->SetFocus();
            }
            return TRUE;
        }
        color = colorRes;
        // The parent button may have left meanwhile: look it up again.
        pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, GetParent());
        pColorMenuButton =
            pPopup != NULL ? DYNAMIC_DOWNCAST(CRAZPColorMenuButton, pPopup->GetParentButton()) : NULL;
    }
    else
        color = pColorButton->m_bIsAutomatic ? (COLORREF)-1 : pColorButton->m_Color;

    if (pColorMenuButton != NULL)
    {
        // The button gets its colour before its command runs, so a handler that asks the button
        // finds the new one. Nothing of the bar is touched after the command.
        pColorMenuButton->SetColor(color, TRUE);
        InvokeMenuCommand(pColorMenuButton->m_nID, pColorMenuButton);
        return TRUE;
    }
    if (m_pParentRibbonBtn != NULL)
    {
        // The button's command may delete the button, which closes this
        // popup: the popup is closed here only while it lives. A button
        // already gone takes no colour.
        CWnd* pPopupWnd = GetParent();
        // NULL here still closes the popup, only without passing on the colour.
        CRAZPRibbonColorButton* pRibbonButton = ParentRibbonButton();
        CRAZPSenderGuard guard(pPopupWnd);
        if ((pRibbonButton == NULL || RAZPNotify(guard, [&] { pRibbonButton->UpdateColor(color); })) &&
            pPopupWnd != NULL)
            pPopupWnd->SendMessage(WM_CLOSE);
        return TRUE;
    }

    // A bar of its own marks the new colour and passes it to the colour menu buttons that share
    // its command. Both happen before the command is sent, so the handler finds them all showing
    // the same colour.
    SetColor(color);
    CObList listButtons;
    if (CRAZPToolBar::GetCommandButtons(m_nCommandID, listButtons) > 0)
    {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
        {
            CRAZPColorMenuButton* pOther = DYNAMIC_DOWNCAST(CRAZPColorMenuButton, listButtons.GetNext(pos));
            if (pOther != NULL)
                pOther->SetColor(color, FALSE);
        }
    }
    // The command's handler may destroy the bar.
    CRAZPSenderGuard guard(this);
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    // The focus is moved only if the bar outlived the handler, as GetFocusFrame asks the bar for
    // its window.
    if (RAZPSendNotice(guard, pOwner, WM_COMMAND, m_nCommandID, 0))
    {
        CFrameWnd* pFrame = GetFocusFrame();
        if (pFrame != NULL)
            pFrame->SetFocus();
    }
    return TRUE;
}

BOOL CRAZPColorBar::OnKey(UINT nChar)
{
    if (nChar == VK_RETURN)
    {
        // Enter chooses the marked button. If there is none, the key goes on to the base class.
        CRAZPToolbarButton* pButton = GetButton(m_iHighlighted);
        if (pButton != NULL)
        {
            CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
            // The owner's handling of the message may remove the button or the bar; in that case
            // the key counts as handled and nothing is chosen.
            CRAZPSenderGuard guard(this, pButton->LiveMark());
            if (pOwner != NULL && !RAZPSendNotice(guard, pOwner, kSetMessageString, kIdleMessage, 0))
                return TRUE;
            OnSendCommand(pButton);
            return TRUE;
        }
    }
    return CRAZPPopupMenuBar::OnKey(nChar);
}

// The argument is ignored: all cells stand for the one command of the bar, so the message is that
// command's, or the idle one when the id is -1.
void CRAZPColorBar::ShowCommandMessageString(UINT)
{
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->SendMessage(kSetMessageString, m_nCommandID == (UINT)-1 ? kIdleMessage : m_nCommandID);
}

// ---------------------------------------------------------------------------
// Command update and painting
// ---------------------------------------------------------------------------

void CRAZPColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // All cells share one command, so a single query decides for the whole bar. Ids 0 and -1 name
    // no command and leave the cells as they are.
    if (m_nCommandID != 0 && m_nCommandID != (UINT)-1 && pTarget != NULL)
    {
        CRAZPColorCCmdUI state;
        state.m_pOther = this;
        state.m_nID = m_nCommandID;
        BOOL bEnabled = FALSE;
        // last act: an update handler only sets the state it is given
        if (pTarget->OnCmdMsg(m_nCommandID, CN_UPDATE_COMMAND_UI, &state, NULL))
            bEnabled = state.m_bEnabled;
        else if (bDisableIfNoHndler && !state.m_bEnableChanged)
        {
            AFX_CMDHANDLERINFO info = {};
            // last act: asked with handler information, no handler runs
            bEnabled = pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, NULL, &info);
        }
        else
            bEnabled = state.m_bEnableChanged ? state.m_bEnabled : FALSE;

        // Cells are changed and repainted only when the answer differs from the last one, which
        // spares a repaint on each update.
        if (bEnabled != m_bIsEnabled)
        {
            m_bIsEnabled = bEnabled;
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
            {
                CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, m_Buttons.GetNext(pos));
                // Separators are not colour buttons and keep their style.
                if (p == NULL)
                    continue;
                if (bEnabled)
                    p->m_nStyle &= ~TBBS_DISABLED;
                else
                    p->m_nStyle |= TBBS_DISABLED;
            }
            Invalidate();
            UpdateWindow();
        }
    }
    CRAZPPopupMenuBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void CRAZPColorBar::DoPaint(CDC* pDC)
{
    // Selected around the whole paint, so that what the base class draws uses the bar's palette
    // too; OnDraw selects it again for its own cell.
    CPalette* pOld = SelectPalette(pDC);
    CRAZPPopupMenuBar::DoPaint(pDC);
    if (pOld != NULL)
        pDC->SelectPalette(pOld, FALSE);
}

BOOL CRAZPColorBar::OnQueryNewPalette()
{
    // Repainting is what realizes the palette, through DoPaint and SelectPalette.
    Invalidate();
    UpdateWindow();
    return (BOOL)Default();
}

void CRAZPColorBar::OnPaletteChanged(CWnd* pFocusWnd)
{
    Default();
    // When the bar itself realized the palette, a repaint would realize it again and could bring
    // on the same message without end.
    if (pFocusWnd != this)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CRAZPColorBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Only a bar in toolbar mode has a non-client frame; in a popup the client area fills the
    // whole window. OnNcPaint tests the same flag, and the two must agree or a frame would be
    // drawn with no room kept for it.
    if (m_bIsTearOff)
        CRAZPToolBar::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CRAZPColorBar::OnNcPaint()
{
    if (m_bIsTearOff)
        CRAZPToolBar::OnNcPaint();
}

// ---------------------------------------------------------------------------
// Mouse and keys
// ---------------------------------------------------------------------------

void CRAZPColorBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // In customize mode the bar ignores the mouse unless it is marked internal; the button
    // handlers below keep to the same rule.
    if (IsCustomizeMode() && !m_bInternal)
        return;
    CRAZPPopupMenuBar::OnMouseMove(nFlags, point);
}

void CRAZPColorBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode() && !m_bInternal)
        return;
    // A press on a button does nothing yet; the choice is made on release. Only presses beside the
    // buttons reach the base class.
    if (HitTest(point) >= 0)
        return;
    CRAZPPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CRAZPColorBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode() && !m_bInternal)
        return;
    // The release of the press that opened the popup, off the bar, belongs to
    // the bar under it (the button that opened the popup, an item of the menu
    // it came from) and leaves the popup open.
    CRect rectClient;
    GetClientRect(rectClient);
    // EndMouseHold stands first so that it runs on every release, also on one over the bar, which
    // then goes on to choose a cell.
    if (EndMouseHold() && !rectClient.PtInRect(point))
    {
        ForwardMouseToBar(WM_LBUTTONUP, nFlags, point);
        return;
    }
    const int iHit = HitTest(point);
    // OnLButtonDown returned without noting a pressed button, so it is set here from the place of
    // the release. A press on one cell and a release on another therefore chooses the second.
    if (iHit >= 0)
        m_iPressed = iHit;
    CRAZPToolBar::OnLButtonUp(nFlags, point);
}

void CRAZPColorBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode() && !m_bInternal)
        return;
    CRAZPPopupMenuBar::OnLButtonDblClk(nFlags, point);
}

LRESULT CRAZPColorBar::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    return CRAZPToolBar::OnMouseLeave(wParam, lParam);
}

BOOL CRAZPColorBar::PreTranslateMessage(MSG* pMsg)
{
    // Makes a ribbon popup close like a menu on Esc, a press outside, a context menu request or a
    // system key. Other bars go straight to the base class.
    if (m_pParentRibbonBtn != NULL && !IsMenuCommandRunning())
    {
        BOOL bClose = FALSE;
        switch (pMsg->message)
        {
        case WM_KEYDOWN:
            bClose = pMsg->wParam == VK_ESCAPE;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        {
            // Where the press was made, not where the mouse went since.
            CRect rectClient;
            GetClientRect(rectClient);
            // pMsg->pt is in screen coordinates, so the rectangle must be as well.
            ClientToScreen(rectClient);
            bClose = !rectClient.PtInRect(pMsg->pt);
            break;
        }
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN:
            bClose = TRUE;
            break;
        }
        if (bClose)
        {
            if (GetParent() != NULL)
                GetParent()->SendMessage(WM_CLOSE);
            // The message is used up: the press that closes the popup does not also act on the
            // window beneath. The bar may be gone by now, so no member is used after the close.
            return TRUE;
        }
    }
    return CRAZPToolBar::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Archive
// ---------------------------------------------------------------------------

void CRAZPColorBar::Serialize(CArchive& ar)
{
    CRAZPToolBar::Serialize(ar);
    if (ar.IsStoring())
    {
        // The order and widths written here must match the reading part below. The selected
        // colour, the margins and the document colours are not stored.
        ar << (int)m_nNumColumns;
        ar << (int)m_nNumRowsHorz;
        ar << (int)m_nNumColumnsVert;
        ar << (DWORD)m_ColorAutomatic;
        ar << m_strAutoColor;
        ar << m_strOtherColor;
        ar << m_strDocColors;
        ar << (int)m_bIsTearOff;
        ar << (DWORD)m_nCommandID;
        ar << (int)m_bStdColorDlg;
        // The count followed by one 32-bit value for each colour is the form RAZPReadColorArray
        // reads.
        ar << (int)m_colors.GetSize();
        for (INT_PTR i = 0; i < m_colors.GetSize(); i++)
            ar << (DWORD)m_colors[i];
        return;
    }

    // Everything is read into temporaries first: a bad record changes nothing.
    int bTearOff = 0, bStd = 0;
    DWORD dwAuto = 0, dwCommand = 0;
    CString strAuto, strOther, strDoc;
    const int nColumns = RAZPReadColorBarExtent(ar);
    const int nRowsHorz = RAZPReadColorBarExtent(ar);
    const int nColumnsVert = RAZPReadColorBarExtent(ar);
    ar >> dwAuto;
    ar >> strAuto;
    ar >> strOther;
    ar >> strDoc;
    ar >> bTearOff;
    ar >> dwCommand;
    ar >> bStd;
    CArray<COLORREF, COLORREF> colors;
    RAZPReadColorArray(ar, colors);

    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsHorz;
    m_nNumColumnsVert = nColumnsVert;
    m_ColorAutomatic = dwAuto;
    m_strAutoColor = strAuto;
    m_strOtherColor = strOther;
    m_strDocColors = strDoc;
    m_bIsTearOff = bTearOff;
    m_nCommandID = dwCommand;
    m_bStdColorDlg = bStd;
    m_colors.Copy(colors);
    // The palette was made from the old colours; SelectPalette builds a new one when next needed.
    m_Palette.DeleteObject();

    // Without a window both calls return at once, and OnCreate builds the buttons from the loaded
    // values.
    Rebuild();
    AdjustLocations();
}

void RAZPReadColorArray(CArchive& ar, CArray<COLORREF, COLORREF>& colorsOut)
{
    const int nCount = RAZPReadCount(ar, RAZP_COLOR_BAR_MAX_CELLS);
    // Checked before anything is allocated: 10 colours need 40 more bytes in the archive, so a
    // false count is refused here and not after a large SetSize.
    RAZPCheckCountFits(ar, (ULONGLONG)nCount, sizeof(DWORD));
    CArray<COLORREF, COLORREF> colors;
    colors.SetSize(nCount);
    for (int i = 0; i < nCount; i++)
    {
        DWORD dw = 0;
        ar >> dw;
        colors[i] = dw;
    }
    // Copied only when every colour has been read, so an exception on the way leaves the caller's
    // array as it was.
    colorsOut.Copy(colors);
}

// Reads a row or column setting and refuses one above the largest number of cells a bar may have.
// The limit itself still passes; one more throws.
int RAZPReadColorBarExtent(CArchive& ar)
{
    int n = 0;
    ar >> n;
    if (n > RAZP_COLOR_BAR_MAX_CELLS)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return n;
}
