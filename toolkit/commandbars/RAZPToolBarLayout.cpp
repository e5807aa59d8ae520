// Toolbar layout: row wrapping, sizing for the dock manager, button
// placement and the chevron's hidden buttons.
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPTabWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include <algorithm>

namespace {

// Doubles as a wrap length meaning "no limit, one row" and as the size CalcLayout reports for a
// stretched bar. AdjustSizeToButtons replaces that reported size with the parent's before it sizes
// the window.
const int RAZP_STRETCH = 32767;

BOOL IsHorzStyle(DWORD dwStyle)
{
    return (dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

// A DC of the screen with the bar's measuring font selected.
class CMeasureDC
{
public:
    explicit CMeasureDC(const CRAZPToolBar* pBar) : m_dc(), m_pOldFont(NULL)
    {
        m_dc.Attach(::GetDC(NULL));
        m_pOldFont = pBar->SelectDefaultFont(&m_dc);
    }
    ~CMeasureDC()
    {
        // The old font goes back while m_dc still holds the handle. After Detach there is no DC
        // left to select into, and a font still selected in a released DC could not be deleted
        // properly.
        if (m_pOldFont != NULL)
            m_dc.SelectObject(m_pOldFont);
        ::ReleaseDC(NULL, m_dc.Detach());
    }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
    CFont* m_pOldFont;  // kept: the DC's font before, put back by the destructor within the same call
};

}  // namespace

// Returns the font that was selected before, which the caller must select back. Orientation is
// tested first, so a vertical bar gets fontVert even when the system font is switched on.
CFont* CRAZPToolBar::SelectDefaultFont(CDC* pDC) const
{
    if (!IsHorizontal())
        return pDC->SelectObject(&g_razpGlobalData.fontVert);
    if (s_bUseSystemFont)
        return pDC->SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    return pDC->SelectObject(&g_razpGlobalData.fontRegular);
}

// The button height, raised to the text height when that is larger: 22-pixel buttons with 25-pixel
// text give rows of 25. With tall labels it reads m_nTextLabelsHeight, so CalcTextLabelsHeight
// must have run and its result been stored first.
int CRAZPToolBar::GetRowHeight() const
{
    int nHeight;
    if (m_bTextLabelsTaller)
        nHeight = m_nTextLabelsHeight;
    else if (m_bMenuMode)
        nHeight = GetMenuButtonSize().cy > 0 ? GetMenuButtonSize().cy : GetButtonSize().cy;
    else
        nHeight = GetButtonSize().cy;
    const int nTextHeight = IsHorizontal() ? g_razpGlobalData.nTextHeightHorz : g_razpGlobalData.nTextHeightVert;
    return std::max(nHeight, nTextHeight);
}

int CRAZPToolBar::GetColumnWidth() const
{
    if (m_bMenuMode && GetMenuButtonSize().cx > 0)
        return GetMenuButtonSize().cx;
    return GetButtonSize().cx;
}

// Measures the buttons with text below and returns the tallest height, or 0 for a vertical bar or
// one without labels. It sets m_bTextLabelsTaller itself but leaves storing the height to the
// caller. GetRowHeight reads the two together, so the result must go into m_nTextLabelsHeight at
// once.
int CRAZPToolBar::CalcTextLabelsHeight()
{
    m_bTextLabelsTaller = FALSE;
    if (!IsHorizontal() || !m_bTextLabels)
        return 0;
    CMeasureDC dc(this);
    int nMaxHeight = 0;
    const CSize sizeButton = GetButtonSize();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (!pButton->m_bTextBelow)
            continue;
        // The default text has to be in place before measuring, otherwise the height would be
        // taken from a button without its label.
        if (pButton->m_strText.IsEmpty())
            SetDefaultButtonText(pButton);
        nMaxHeight = std::max<int>(nMaxHeight, pButton->OnCalculateSize(dc.Get(), sizeButton, TRUE).cy);
    }
    // Equal heights do not count as taller, so the plain button height keeps deciding the row
    // height then.
    m_bTextLabelsTaller = nMaxHeight > sizeButton.cy;
    return nMaxHeight;
}

// Measures the bar with the row ends that WrapToolBar left in m_bWrap, so wrap first. Borders are
// not included. Three buttons of 23 by 22 in one row give 1 + 69 = 70 wide and 22 high, and the
// result does not drop below one column by one row. An empty bar counts as one button.
CSize CRAZPToolBar::CalcSize(BOOL bVertDock)
{
    if (m_Buttons.IsEmpty())
        return GetButtonSize();

    CMeasureDC dc(this);
    const int nColumnWidth = GetColumnWidth();
    const int nRowHeight = GetRowHeight();
    CSize sizeResult(nColumnWidth, nRowHeight);
    CPoint cur = bVertDock ? CPoint(0, 1) : CPoint(1, 0);
    // With tall labels the row height already includes the text. Buttons are therefore offered the
    // plain button height, and those with text below are raised to the label height after
    // measuring.
    const CSize sizeDefault(nColumnWidth, m_bTextLabelsTaller ? GetButtonSize().cy : nRowHeight);

    BOOL bRowStart = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        // A floating bar does not show its chevron, so the chevron at the tail adds nothing to the
        // size.
        if (pos == NULL && pButton == (CRAZPToolbarButton*)m_pCustomizeBtn && IsFloating())
            break;
        CSize sizeButton = pButton->OnCalculateSize(dc.Get(), sizeDefault, !bVertDock);
        if (m_bTextLabelsTaller && pButton->m_bTextBelow && !bVertDock)
            sizeButton.cy = m_nTextLabelsHeight;

        if (!bVertDock) {
            const BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
            // A separator that opens a row or carries the wrap adds no width. WrapToolBar lets a
            // separator run over the edge and end its row, and counting it here would make the bar
            // wider than its buttons need.
            if (!(bSeparator && (bRowStart || pButton->m_bWrap))) {
                cur.x += sizeButton.cx;
                sizeResult.cx = std::max<int>(sizeResult.cx, cur.x);
                sizeResult.cy = std::max<int>(sizeResult.cy, cur.y + sizeButton.cy);
            }
            bRowStart = FALSE;
            if (pButton->m_bWrap) {
                cur.x = 1;
                cur.y += nRowHeight + RAZP_ROW_GAP;
                bRowStart = TRUE;
            }
        } else {
            cur.y += sizeButton.cy;
            sizeResult.cx = std::max<int>(sizeResult.cx, sizeButton.cx);
            sizeResult.cy = std::max<int>(sizeResult.cy, cur.y);
        }
    }
    return sizeResult;
}

// Marks the last button of each row with m_bWrap and returns the number of rows, at least 1. Four
// buttons of 30 in a width of 100 fill 90 with three; the fourth would reach 120, so the third
// gets the wrap and the result is 2. Negative column or row sizes are replaced by the bar's own.
// Each call overwrites the wraps of the one before.
int CRAZPToolBar::WrapToolBar(int nWidth, int nHeight, CDC* pDC, int nColumnWidth, int nRowHeight)
{
    if (nColumnWidth < 0 || nRowHeight < 0) {
        nColumnWidth = GetColumnWidth();
        nRowHeight = GetRowHeight();
    }
    // A floating window can grow downwards, so the height does not stop the wrapping.
    if (IsFloating())
        nHeight = RAZP_STRETCH;

    CMeasureDC dcScreen(this);
    if (pDC == NULL)
        pDC = dcScreen.Get();
    const CSize sizeDefault(nColumnWidth, nRowHeight);

    // A docked horizontal bar keeps the chevron's width free at its end, so its rows break that
    // much earlier than nWidth.
    if (m_pCustomizeBtn != NULL && !IsFloating() && IsHorizontal())
        nWidth -= m_pCustomizeBtn->OnCalculateSize(pDC, sizeDefault, TRUE).cx;

    int nResult = 0;
    int x = 0, y = 0;
    int nPrevHeight = 0;
    CRAZPToolbarButton* pPrev = NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        // Cleared before the visibility test, so that a button hidden since the last pass does not
        // keep an old row end.
        pButton->m_bWrap = FALSE;
        if (!pButton->m_bVisible)
            continue;
        if (pos == NULL && pButton == (CRAZPToolbarButton*)m_pCustomizeBtn)
            break;
        const BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        const CSize sizeButton = pButton->OnCalculateSize(pDC, sizeDefault, TRUE);
        if (bSeparator && x == 0)
            continue;
        // Three things hold a break back: a separator does not start a new row, the first placed
        // button has no predecessor to carry the wrap, and the next row must still fit into
        // nHeight. When there is no room below, the row simply runs on past nWidth.
        if (x + sizeButton.cx > nWidth && !bSeparator && pPrev != NULL &&
            y + nPrevHeight + RAZP_ROW_GAP + sizeButton.cy <= nHeight) {
            pPrev->m_bWrap = TRUE;
            y += nPrevHeight + RAZP_ROW_GAP;
            x = 0;
            nResult++;
        }
        x += sizeButton.cx;
        nPrevHeight = std::max<int>(nRowHeight, sizeButton.cy);
        pPrev = pButton;
    }
    return nResult + 1;
}

// Searches for a good wrap and leaves it in the buttons' m_bWrap; nothing is returned, so callers
// measure afterwards with CalcSize. nLength is the height to fit when bVert is set, otherwise the
// width to fit.
void CRAZPToolBar::SizeToolBar(int nLength, BOOL bVert)
{
    const int nColumnWidth = GetColumnWidth();
    if (bVert) {
        WrapToolBar(RAZP_STRETCH, RAZP_STRETCH);
        CSize size = CalcSize(FALSE);
        // One row is the lowest layout there is. If it already fills the height, no wrapping can
        // help and the single row stays.
        if (size.cy >= nLength)
            return;
        // Widen one button width at a time; the width of one row ends it.
        int nOneRowWidth = size.cx;
        int nWidth = nColumnWidth;
        // The first width whose height fits wins, so the bar comes out as narrow as whole column
        // steps allow. A column width of zero would never advance nWidth, hence the test in the
        // loop condition.
        while (nColumnWidth > 0 && nWidth < nOneRowWidth) {
            WrapToolBar(nWidth, RAZP_STRETCH);
            size = CalcSize(FALSE);
            if (size.cy <= nLength)
                break;
            nWidth += nColumnWidth;
        }
        // No narrower width fitted, or there was no step to try, so everything goes back into one
        // row.
        if (nColumnWidth <= 0 || nWidth >= nOneRowWidth)
            nWidth = RAZP_STRETCH;
        WrapToolBar(nWidth, RAZP_STRETCH);
        return;
    }

    int nTarget = nLength;
    // Width 0 gives the most rows. If nLength gives just as many, there is nothing to narrow and
    // nLength is used as it is.
    const int nRowsZero = WrapToolBar(0, RAZP_STRETCH);
    const int nRowsLength = WrapToolBar(nLength, RAZP_STRETCH);
    if (nRowsZero != nRowsLength) {
        int nMin = 0, nMax = nLength;
        nTarget = nLength;
        // Halves the range to find the narrowest width that still needs no more rows than nLength.
        // On a floating bar with four buttons of 30 and nLength 100 there are 2 rows. The probes
        // 50, 75, 62, 56, 59 and 60 close in on 59 and 60; 59 needs 4 rows, so the target is 60.
        while (nMin < nMax) {
            const int nMid = (nMin + nMax) / 2;
            // With neighbouring bounds the midpoint rounds down to nMin, and the range would stop
            // shrinking. Testing nMin itself settles the answer and ends the loop.
            if (nMid == nMin && nMin + 1 == nMax) {
                if (WrapToolBar(nMin, RAZP_STRETCH) == nRowsLength)
                    nTarget = nMin;
                else
                    nTarget = nMax;
                break;
            }
            if (WrapToolBar(nMid, RAZP_STRETCH) > nRowsLength)
                nMin = nMid;
            else
                nMax = nMid;
            nTarget = nMax;
        }
    }
    // The probes above left their own row ends in the buttons, so the chosen width has to be
    // wrapped once more.
    WrapToolBar(nTarget, RAZP_STRETCH);
}

// Works in a fixed order: label height, wrapping, measuring, then borders and stretching. The row
// height used for wrapping and measuring depends on the label height, so that comes first. Besides
// returning the size, it changes the buttons' wraps, the chevron's look and the mnemonic map.
CSize CRAZPToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    if (m_pCustomizeBtn != NULL)
        m_pCustomizeBtn->m_bIsPipeStyle = FALSE;
    m_nTextLabelsHeight = CalcTextLabelsHeight();

    const DWORD dwStyle = GetBarStyle();
    const BOOL bHorzBar = IsHorzStyle(dwStyle);
    const BOOL bHorzMode = (dwMode & LM_HORZ) != 0;
    CRect rectNc(0, 0, 0, 0);
    AdjustRectForBorders(rectNc, bHorzMode);
    // An empty rectangle taken through the border adjustment holds the insets in its edges, right
    // and bottom with a negative sign. Edges of (2, 2, -2, -2) become a border of 2 on each side.
    const CRect rectBorders(rectNc.left, rectNc.top, -rectNc.right, -rectNc.bottom);
    // A bar of fixed size skips the wrapping and is measured with the row ends its buttons already
    // have.
    if (!(dwStyle & CBRS_SIZE_FIXED)) {
        int nWrapLength;
        BOOL bVertLength = FALSE;
        // The wrap length depends on the case: RAZP_STRETCH puts the buttons in one row, 0 breaks
        // after nearly every button as a vertical bar needs, and m_nMRUWidth brings back the last
        // undocked width.
        if (!(dwStyle & CBRS_SIZE_DYNAMIC))
            nWrapLength = bHorzBar ? RAZP_STRETCH : 0;
        else if (dwMode & LM_MRUWIDTH)
            nWrapLength = m_nMRUWidth;
        else if (dwMode & LM_HORZDOCK)
            nWrapLength = RAZP_STRETCH;
        else if (dwMode & LM_VERTDOCK)
            nWrapLength = 0;
        else if (nLength != -1) {
            bVertLength = (dwMode & LM_LENGTHY) != 0;
            nWrapLength = nLength + (bVertLength ? rectBorders.top + rectBorders.bottom
                                                 : rectBorders.left + rectBorders.right);
        } else if (dwStyle & CBRS_FLOATING)
            nWrapLength = m_nMRUWidth;
        else
            nWrapLength = bHorzBar ? RAZP_STRETCH : 0;
        SizeToolBar(nWrapLength, bVertLength);
    }

    CSize size = CalcSize(!bHorzMode);
    // A chevron with no command and nothing hidden turns to its pipe look. That look may measure
    // differently, so the size is taken again.
    if (m_pCustomizeBtn != NULL && m_pCustomizeBtn->m_iCustomizeCmdId <= 0 &&
        m_pCustomizeBtn->m_lstInvisibleButtons.IsEmpty()) {
        m_pCustomizeBtn->m_bIsPipeStyle = TRUE;
        size = CalcSize(!bHorzMode);
    }

    // A committed floating bar keeps the remembered width, even where the rows measured narrower.
    if ((dwMode & LM_COMMIT) && (dwStyle & CBRS_FLOATING) && (dwStyle & CBRS_SIZE_DYNAMIC) && bHorzMode)
        size.cx = m_nMRUWidth;

    size.cx += rectBorders.left + rectBorders.right;
    size.cy += rectBorders.top + rectBorders.bottom;
    if (dwMode & LM_STRETCH) {
        if (bHorzMode)
            size.cx = std::max<int>(size.cx, RAZP_STRETCH);
        else
            size.cy = std::max<int>(size.cy, RAZP_STRETCH);
    }

    RebuildMnemonicMap();
    return size;
}

// Rebuilt from scratch after each layout. Keys are upper case, and when two buttons share a
// mnemonic the later one in the list replaces the earlier.
void CRAZPToolBar::RebuildMnemonicMap()
{
    m_MnemonicMap.RemoveAll();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) || !pButton->m_bShowText)
            continue;
        // The BYTE cast keeps the value between 0 and 255, the range toupper accepts; a negative
        // char would be outside it.
        const UINT uiChar = (UINT)(BYTE)CRAZPToolbarButton::GetMnemonic(pButton->m_strText);
        if (uiChar != 0)
            m_MnemonicMap.SetAt((UINT)toupper(uiChar), pButton);
    }
}

// With bStretch the returned length is at least RAZP_STRETCH, which is a marker and not a real
// size. AdjustSizeToButtons shows how it is turned into one.
CSize CRAZPToolBar::CalcFixedSize(BOOL bStretch, BOOL bHorz)
{
    DWORD dwMode = bStretch ? LM_STRETCH : 0;
    dwMode |= bHorz ? LM_HORZ : 0;
    return CalcLayout(dwMode);
}

CSize CRAZPToolBar::CalcBarSize(int nLength, BOOL bVertDock)
{
    if (m_pCustomizeBtn != NULL)
        m_pCustomizeBtn->m_bIsPipeStyle = FALSE;
    m_nTextLabelsHeight = CalcTextLabelsHeight();
    SizeToolBar(nLength, bVertDock);
    const CSize size = CalcSize(!IsHorizontal());
    // Only an undocked bar updates the remembered width, so docking does not overwrite the size
    // CalcLayout uses when the bar floats again.
    if (!IsDocked())
        m_nMRUWidth = IsHorizontal() ? size.cx : size.cy;
    return size;
}

// The chevron measured at the bar's default size (client width and row
// height, or column width and client height), its collapsed look cleared.
CSize CRAZPToolBar::MeasureChevron(CDC* pDC, const CRect& rectClient, BOOL bHorz, int nColumnWidth,
                                   int nRowHeight)
{
    m_pCustomizeBtn->m_bIsPipeStyle = FALSE;
    return m_pCustomizeBtn->OnCalculateSize(
        pDC, bHorz ? CSize(rectClient.Width(), nRowHeight) : CSize(nColumnWidth, rectClient.Height()), bHorz);
}

// The room the chevron keeps at the far end of a docked bar; its hidden list
// starts empty.
int CRAZPToolBar::ReserveChevronRoom(CDC* pDC, const CRect& rectClient, BOOL bHorz, int nColumnWidth,
                                     int nRowHeight)
{
    // The list must be empty before placement begins: EndsPastChevron drops the reserve only while
    // nothing is hidden, and entries from the last layout would spoil that test.
    m_pCustomizeBtn->m_lstInvisibleButtons.RemoveAll();
    // MeasureChevron clears the collapsed look. Here only the size is wanted, so the look is saved
    // and put back.
    const BOOL bPipe = m_pCustomizeBtn->m_bIsPipeStyle;
    const CSize sizeChevron = MeasureChevron(pDC, rectClient, bHorz, nColumnWidth, nRowHeight);
    m_pCustomizeBtn->m_bIsPipeStyle = bPipe;
    return bHorz ? sizeChevron.cx : sizeChevron.cy;
}

// TRUE when a button at rectButton ends beyond the room left before the
// chevron; posNext is the position after the button. The last button before
// a chevron without command and without hidden buttons needs no reserve.
BOOL CRAZPToolBar::EndsPastChevron(POSITION posNext, const CRect& rectButton, BOOL bHorz, int nLimit,
                                   int nChevronReserve) const
{
    const BOOL bLastBeforeChevron = posNext != NULL && m_Buttons.GetTailPosition() == posNext &&
                                    m_Buttons.GetAt(posNext) == (CObject*)m_pCustomizeBtn;
    int nReserve = nChevronReserve;
    if (bLastBeforeChevron && m_pCustomizeBtn->m_iCustomizeCmdId <= 0 &&
        m_pCustomizeBtn->m_lstInvisibleButtons.IsEmpty())
        nReserve = 0;
    const int nEnd = bHorz ? rectButton.right : rectButton.bottom;
    return nEnd > nLimit - nReserve;
}

// Moves the buttons of a row, from posRowStart to pLast, right by nFree.
// FALSE when a moved button's hook took it or the bar away.
BOOL CRAZPToolBar::ShiftRow(POSITION posRowStart, const CRAZPToolbarButton* pLast, int nFree)
{
    for (POSITION posRow = posRowStart; posRow != NULL;) {
        CRAZPToolbarButton* pRowButton = (CRAZPToolbarButton*)m_Buttons.GetNext(posRow);
        CRect rectMoved = pRowButton->m_rect;
        rectMoved.OffsetRect(nFree, 0);
        const BOOL bLast = pRowButton == pLast;
        CRAZPSenderGuard guard(this, pRowButton->LiveMark());
        if (!RAZPNotify(guard, [&] { pRowButton->SetRect(rectMoved); }))
            return FALSE;
        if (bLast)
            break;
    }
    return TRUE;
}

// The chevron at the far end of the bar, or hidden when it has nothing to
// offer, the bar floats or customize mode is on.
BOOL CRAZPToolBar::PlaceChevron(CDC* pDC, const CRect& rectClient, BOOL bHorz, int nColumnWidth, int nRowHeight)
{
    CRect rectChevron;
    const BOOL bHideChevron =
        (m_pCustomizeBtn->m_iCustomizeCmdId <= 0 && m_pCustomizeBtn->m_lstInvisibleButtons.IsEmpty()) ||
        IsFloating() || IsCustomizeMode();
    if (bHideChevron) {
        rectChevron.SetRectEmpty();
    } else {
        const CSize sizeChevron = MeasureChevron(pDC, rectClient, bHorz, nColumnWidth, nRowHeight);
        // One pixel stays free at the far end: a 12-pixel chevron in a client area ending at 200
        // spans 188 to 199.
        if (bHorz)
            rectChevron.SetRect(rectClient.right - sizeChevron.cx, rectClient.top, rectClient.right - 1,
                                rectClient.bottom);
        else
            rectChevron.SetRect(rectClient.left, rectClient.bottom - 1 - sizeChevron.cy, rectClient.right,
                                rectClient.bottom - 1);
    }
    CCustomizeButton* pChevron = m_pCustomizeBtn;
    CRAZPSenderGuard guard(this, pChevron->LiveMark());
    // Show is called only on a real change, with the flag already updated, so the button's hook
    // finds the new state.
    if (pChevron->m_bHidden != bHideChevron) {
        pChevron->m_bHidden = bHideChevron;
        if (!RAZPNotify(guard, [&] { pChevron->Show(!bHideChevron); }))
            return FALSE;
    }
    return RAZPNotify(guard, [&] { pChevron->SetRect(rectChevron); });
}

// Gives each button its rectangle in list order, following the row ends of the last WrapToolBar.
// On a docked bar, buttons that do not fit go into the chevron's hidden list. SetRect and Show may
// run code that destroys the button or the bar, so after each failed notification it returns
// without touching a member.
void CRAZPToolBar::AdjustLocations()
{
    if (m_Buttons.IsEmpty() || GetSafeHwnd() == NULL)
        return;

    const BOOL bHorz = IsHorizontal();
    CRect rectClient;
    GetClientRect(rectClient);
    CMeasureDC dc(this);

    const int nColumnWidth = GetColumnWidth();
    const int nRowHeight = GetRowHeight();
    // Starts one pixel in, matching the offset CalcSize includes in its width; the two have to
    // agree or the last button would not fit.
    int x = rectClient.left + 1;
    int y = rectClient.top + 1;
    int nRowTop = rectClient.top;

    const BOOL bCustomize = IsCustomizeMode() && !m_bLocked;
    const BOOL bDocked = !IsFloating();
    // Hiding applies only to a docked bar outside unlocked customize mode. In that mode the
    // buttons keep their places even beyond the edge.
    const BOOL bMayHide = m_pCustomizeBtn != NULL && bDocked && !bCustomize;
    const int nChevronReserve =
        bMayHide ? ReserveChevronRoom(dc.Get(), rectClient, bHorz, nColumnWidth, nRowHeight) : 0;

    const int nLimit = bHorz ? rectClient.right : rectClient.bottom;
    POSITION posRowStart = m_Buttons.GetHeadPosition();
    BOOL bRowStart = TRUE;
    BOOL bPrevShownSeparator = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (pButton == (CRAZPToolbarButton*)m_pCustomizeBtn && pos == NULL)
            break;

        CSize sizeButton = pButton->OnCalculateSize(dc.Get(), CSize(nColumnWidth, nRowHeight), bHorz);
        if (pButton->m_bTextBelow && bHorz)
            sizeButton.cy = nRowHeight;

        // A separator takes no room at a row's start or after a shown one.
        const BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        BOOL bHide = FALSE;
        if (bSeparator && (bRowStart || bPrevShownSeparator)) {
            sizeButton = CSize(0, 0);
            bHide = TRUE;
        }

        CRect rectButton;
        if (bHorz)
            rectButton.SetRect(x, nRowTop, x + sizeButton.cx, nRowTop + sizeButton.cy);
        else
            rectButton.SetRect(rectClient.left, y, rectClient.left + sizeButton.cx, y + sizeButton.cy);

        // A hidden button does not advance x or y, so a smaller one after it may still be placed
        // in the space it left. From the first hidden button on, the chevron's reserve applies to
        // the remaining buttons too.
        if (!bHide && bMayHide && pButton->m_bVisible &&
            EndsPastChevron(pos, rectButton, bHorz, nLimit, nChevronReserve)) {
            bHide = TRUE;
            m_pCustomizeBtn->m_lstInvisibleButtons.AddTail(pButton);
        }

        if (!bHide) {
            if (bHorz)
                x += sizeButton.cx;
            else
                y += sizeButton.cy;
        }
        // Buttons moved to the chevron get an empty rectangle. A suppressed separator is not in
        // that list and keeps a zero-size one at its position.
        if (bHide && m_pCustomizeBtn != NULL && m_pCustomizeBtn->m_lstInvisibleButtons.Find(pButton) != NULL)
            rectButton.SetRectEmpty();

        // A button's hooks may take it, or the bar, away: the layout stops.
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        if (pButton->m_bHidden != bHide) {
            pButton->m_bHidden = bHide;
            if (!RAZPNotify(guard, [&] { pButton->Show(!bHide); }))
                return;
        }
        if (!RAZPNotify(guard, [&] { pButton->SetRect(rectButton); }))
            return;

        // Only a button that is shown ends the row start, so a separator behind nothing but hidden
        // buttons is still suppressed.
        if (!bHide && pButton->m_bVisible) {
            bRowStart = FALSE;
            bPrevShownSeparator = bSeparator;
        }

        // At a row's end a floating bar with text labels centres the row; a
        // wrap starts the next row.
        const BOOL bRowEnd = pButton->m_bWrap || pos == NULL ||
                             (m_pCustomizeBtn != NULL && m_Buttons.GetTailPosition() == pos);
        if (bHorz && bRowEnd) {
            // Half the leftover width goes to the left: with the client edge at 200 and x at 140,
            // the row moves right by 30.
            const int nFree = (rectClient.right - x) / 2;
            if (IsFloating() && m_bTextLabels && nFree > 0 && !ShiftRow(posRowStart, pButton, nFree))
                return;
            if (pButton->m_bWrap) {
                nRowTop += nRowHeight + RAZP_ROW_GAP;
                x = rectClient.left + 1;
                bRowStart = TRUE;
                bPrevShownSeparator = FALSE;
                posRowStart = pos;
            }
        }
    }

    if (m_pCustomizeBtn != NULL && !PlaceChevron(dc.Get(), rectClient, bHorz, nColumnWidth, nRowHeight))
        return;

    if (!UpdateTooltips())
        return;
    if (m_pCustomizeBtn != NULL)
        InvalidateButton(GetCount() - 1);
}

// Sets where the labels go, sizes the bar, places the buttons and repaints, in that order, since
// each step uses the result of the one before. Inside a rebar the size goes to the bar's band;
// elsewhere AdjustSizeToButtons sizes the window.
void CRAZPToolBar::RepositionContents()
{
    const BOOL bHorz = IsHorizontal();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        pButton->m_bTextBelow = !(pButton->m_nStyle & TBBS_SEPARATOR) && m_bTextLabels && bHorz;
    }

    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPReBar))) {
        m_nTextLabelsHeight = CalcTextLabelsHeight();
        CRect rectBorders = GetBorders();
        CSize size = CalcSize(FALSE);
        size.cx = std::max<int>(0, size.cx - rectBorders.left - rectBorders.right);
        size.cy = std::max<int>(0, size.cy - rectBorders.top - rectBorders.bottom);
        const UINT nBands = (UINT)pParent->SendMessage(RB_GETBANDCOUNT);
        CRAZPSenderGuard guard(this);
        for (UINT i = 0; i < nBands; i++) {
            REBARBANDINFO rbbi;
            memset(&rbbi, 0, sizeof(rbbi));
            rbbi.cbSize = sizeof(rbbi);
            rbbi.fMask = RBBIM_CHILD;
            pParent->SendMessage(RB_GETBANDINFO, i, (LPARAM)&rbbi);
            // The band is found by its child window, as band indexes change when the user reorders
            // them.
            if (rbbi.hwndChild != GetSafeHwnd())
                continue;
            // The mask now names only the sizes, so writing the structure back leaves the band's
            // child as it is. A minimum of one button width lets the user narrow the band, while
            // the ideal width is that of the full bar.
            rbbi.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
            rbbi.cxMinChild = m_sizeButton.cx;
            rbbi.cyMinChild = size.cy;
            rbbi.cxIdeal = size.cx;
            // The rebar lays its bands out again, which may destroy the bar.
            if (!RAZPSendNotice(guard, pParent, RB_SETBANDINFO, i, (LPARAM)&rbbi))
                return;
        }
    } else {
        AdjustSizeToButtons();
    }

    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

// Fits the window to its buttons, then passes the change on to whatever holds it: the dock row,
// the mini frame or the main frame. It needs a window, a parent and a parent frame, and does
// nothing without them.
void CRAZPToolBar::AdjustSizeToButtons()
{
    CWnd* pParent = GetParent();
    if (GetSafeHwnd() == NULL || GetParentFrame() == NULL || pParent == NULL)
        return;

    const BOOL bHorz = IsHorizontal();
    CSize size = CalcFixedSize(m_pParentDockBar == NULL, bHorz);
    CRect rectParent;
    pParent->GetClientRect(rectParent);
    // Replaces the stretch marker by the parent's width, limited by m_nMaxStretchLength when that
    // is positive: a parent of 800 with a limit of 600 gives 600.
    if (bHorz && size.cx >= RAZP_STRETCH)
        size.cx = m_nMaxStretchLength > 0 ? std::min<int>(rectParent.Width(), m_nMaxStretchLength) : rectParent.Width();
    if (!bHorz && size.cy >= RAZP_STRETCH)
        size.cy = m_nMaxStretchLength > 0 ? std::min<int>(rectParent.Height(), m_nMaxStretchLength) : rectParent.Height();

    CRect rectWnd;
    GetWindowRect(rectWnd);
    // On a tab window the bar fills the whole client area, whatever its buttons need.
    if (pParent->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd))) {
        SetWindowPos(NULL, 0, 0, rectParent.Width(), rectParent.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if ((bHorz && rectWnd.Height() != size.cy && size.cy != RAZP_STRETCH) ||
               (!bHorz && rectWnd.Width() != size.cx && size.cx != RAZP_STRETCH) ||
               rectWnd.Size() != size) {
        // In customize mode the minimum size is not applied, so the bar can shrink with the
        // buttons taken off it.
        if (!IsCustomizeMode()) {
            CSize sizeMin;
            GetMinSize(sizeMin);
            size.cx = std::max<int>(size.cx, sizeMin.cx);
            size.cy = std::max<int>(size.cy, sizeMin.cy);
        }
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateFullSizeRect();
    }

    if (IsDocked() && IsWindowVisible() && m_pParentDockBar != NULL && m_pDockBarRow != NULL) {
        // A row's thickness is measured across the dock bar, so it is the height of a horizontal
        // bar and the width of a vertical one. The row is resized only when that differs.
        const int nThickness = bHorz ? size.cy : size.cx;
        if (m_pDockBarRow->GetRowHeight() != nThickness)
            m_pParentDockBar->ResizeRow(m_pDockBarRow, nThickness);
        if (IsCustomizeMode()) {
            UpdateFullSizeRect();
            m_pDockBarRow->ResolveLayout(this);
        }
    } else {
        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        // A floating bar affects only its mini frame, so the main frame's layout is left alone.
        if (pMiniFrame != NULL && IsFloating()) {
            pMiniFrame->SizeToBar();
            pMiniFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            return;
        }
        if (IsKindOf(RUNTIME_CLASS(CRAZPDropDownToolBar)))
            return;
    }

    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && !pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)))
        pFrame->RecalcLayout();
}

void CRAZPToolBar::RecalcLayout()
{
    if (IsFloating()) {
        RepositionContents();
        return;
    }
    ResizeToFixedSize(TRUE);
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    Invalidate();
}

void CRAZPToolBar::AdjustLayout()
{
    CRAZPBaseToolBar::AdjustLayout();
}

// Each step can lead to foreign code that destroys the bar, so each runs under the guard and a
// failure ends the handler. The base class goes first, because the buttons are placed by the new
// client size.
void CRAZPToolBar::OnSize(UINT nType, int cx, int cy)
{
    UpdateWindowRegion();
    // The dock row that learns the new size lays its bars out again.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPBaseToolBar::OnSize(nType, cx, cy); }))
        return;
    if (IsCustomizeMode() && !m_bLocked && !RAZPNotify(guard, [&] { OnCancelMode(); }))
        return;
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (IsFloating() && pMiniFrame != NULL) {
        // The menu entries are deleted by command, so a repeat on the next size change finds
        // nothing and has no effect.
        CMenu* pSysMenu = pMiniFrame->GetSystemMenu(FALSE);
        if (pSysMenu != NULL) {
            pSysMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
        }
    }
}

void CRAZPToolBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CRAZPBaseToolBar::OnWindowPosChanging(lpwndpos);
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPReBar)))
        RepositionContents();
}

void CRAZPToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CRAZPBaseToolBar::OnWindowPosChanged(lpwndpos);
    CRect rect;
    GetWindowRect(rect);
    CWnd* pParent = GetParent();
    const BOOL bRebar = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPReBar));
    // A bar that only shrank exposes no new area and is not fully redrawn; one in a rebar is
    // redrawn each time. The comparison needs the previous size, so m_sizeLast is updated
    // afterwards.
    if (rect.Width() > m_sizeLast.cx || rect.Height() > m_sizeLast.cy || bRebar)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_sizeLast = rect.Size();
    if (m_pCustomizeBtn != NULL)
        InvalidateButton(GetCount() - 1);
}

void CRAZPToolBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CRAZPBaseToolBar::OnSettingChange(uFlags, lpszSection);
    if (uFlags == SPI_SETNONCLIENTMETRICS) {
        // The fonts must be renewed before the layout, which measures the buttons with them.
        g_razpGlobalData.UpdateFonts();
        RepositionContents();
    }
}

void CRAZPToolBar::OnGlobalFontsChanged()
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        if (!RAZPNotify(guard, [&] { pButton->OnGlobalFontsChanged(); }))
            return;
    }
}

void CRAZPToolBar::UpdateWindowRegion()
{
    if (GetSafeHwnd() == NULL)
        return;
    if (m_bRoundShape && IsDocked()) {
        CRect rect;
        GetWindowRect(rect);
        // The right and bottom edges of a region are exclusive, so one pixel is added to cover the
        // whole window.
        HRGN hrgn = ::CreateRoundRectRgn(0, 0, rect.Width() + 1, rect.Height() + 1, 4, 4);
        // From a successful call on, the system owns the region, so it must not be deleted or used
        // here.
        SetWindowRgn(hrgn, FALSE);
    } else if (HasWindowRegion()) {
        // Without a region to take away the window stays as it is: the call
        // would only make the system lay out its frame again.
        SetWindowRgn(NULL, FALSE);
    }
}

// GetWindowRgn returns ERROR for a window without a region. If the probe region cannot be created
// the answer is TRUE, so that UpdateWindowRegion makes the removing call anyway.
BOOL CRAZPToolBar::HasWindowRegion() const
{
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    if (hrgn == NULL)
        return TRUE;
    const BOOL bRegion = ::GetWindowRgn(m_hWnd, hrgn) != ERROR;
    ::DeleteObject(hrgn);
    return bRegion;
}

void CRAZPToolBar::SetSiblingToolBar(CRAZPToolBar* pBrotherToolbar)
{
    m_pSiblingBar = pBrotherToolbar;
}

BOOL CRAZPToolBar::IsSiblingOnSameDockBar() const
{
    return m_pSiblingBar != NULL && m_pParentDockBar != NULL &&
           m_pParentDockBar == m_pSiblingBar->m_pParentDockBar;
}

// The row is tested for NULL because two undocked bars would otherwise compare equal and seem to
// share one.
BOOL CRAZPToolBar::IsInSiblingRow() const
{
    return m_pSiblingBar != NULL && m_pDockBarRow != NULL && m_pDockBarRow == m_pSiblingBar->m_pDockBarRow;
}

// m_bSiblingMoves decides which bar changes rows. Both must be in a row already, and the moving
// bar leaves its old row before it joins the other.
void CRAZPToolBar::JoinSiblingRow()
{
    if (m_pSiblingBar == NULL)
        return;
    CRAZPToolBar* pMoving = m_bSiblingMoves ? m_pSiblingBar : this;
    CRAZPToolBar* pStaying = m_bSiblingMoves ? this : m_pSiblingBar;
    if (pMoving->m_pDockBarRow == NULL || pStaying->m_pDockBarRow == NULL)
        return;
    pMoving->m_pDockBarRow->RemoveControlBar(pMoving);
    pStaying->m_pDockBarRow->AddControlBar(pMoving);
}

// Takes one bar of the pair out of the shared row and gives it a new row directly behind. It does
// nothing unless that bar has a dock bar and its row is found there.
void CRAZPToolBar::SplitSiblingRow()
{
    if (m_pSiblingBar == NULL)
        return;
    CRAZPToolBar* pMoving = m_bSiblingMoves ? m_pSiblingBar : this;
    CRAZPDockBar* pDockBar = pMoving->m_pParentDockBar;
    CRAZPDockBarRow* pRow = pMoving->m_pDockBarRow;
    if (pDockBar == NULL || pRow == NULL)
        return;
    // The new row comes right after the shared one, before any further row.
    POSITION posBefore = pDockBar->GetRows().Find(pRow);
    if (posBefore == NULL)
        return;
    // Steps on to the row after the shared one; the position becomes NULL when the shared row is
    // the last.
    pDockBar->GetRows().GetNext(posBefore);

    CRect rectBar;
    // Taken before the bar leaves its row, as its size gives the new row's thickness: the height
    // on a horizontal dock bar, the width on a vertical one.
    pMoving->GetWindowRect(rectBar);
    const BOOL bHorz = pDockBar->IsHorizontal();
    // The 10 is only the initial room for window moves; the system enlarges the structure when
    // needed.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    pRow->RemoveControlBar(pMoving);
    CRAZPDockBarRow* pNewRow = pDockBar->InsertRow(posBefore, bHorz ? rectBar.Height() : rectBar.Width());
    if (pNewRow != NULL) {
        pNewRow->AddControlBar(pMoving);
        CRect rectNow;
        pMoving->GetWindowRect(rectNow);
        pDockBar->ScreenToClient(rectNow);
        const int nAcross = pNewRow->GetRowOffset();
        // The bar keeps its position along the dock bar and takes the new row's offset across it.
        // The returned handle replaces the old one, since it may differ or be NULL, and only a
        // valid one may be passed to EndDeferWindowPos.
        hdwp = pMoving->SetWindowPosDeferred(NULL, bHorz ? rectNow.left : nAcross, bHorz ? nAcross : rectNow.top, 0, 0,
                                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    }
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
}
