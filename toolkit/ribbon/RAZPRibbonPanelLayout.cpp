// Geometry of a ribbon panel: column and row layouts, collapsing, the widths
// a panel is worth showing at, the one-column menu and the palette.
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonGallery.h"

// A rectangle whose bottom equals this value leaves the height open: LayoutByRows then keeps
// elements at their own height and works out m_rect.bottom from the lowest one. CollectWidths also
// uses it as the first trial width for columns.
static const int kUnlimited = 32767;
// Layout index of the elements LayoutByRows puts to the left of its rows. It has to differ from -1
// (not placed yet) and from real row numbers, which count up from 0.
static const int kLeadingColumn = 999;

// x and y count from the corner inside the margins of rc, not from the window. LayoutByColumns
// reverses this sum when it steps back to an earlier element, so the two must stay in step.
static void PlaceAt(CRAZPBaseRibbonElement* pElem, const CRect& rc, int nXMargin, int nYMargin, int x, int y,
                    CSize size)
{
    const int left = rc.left + nXMargin + x, top = rc.top + nYMargin + y;
    pElem->SetRect(CRect(left, top, left + size.cx, top + size.cy));
}

static void SetHeight(CRAZPBaseRibbonElement* pElem, int nHeight)
{
    CRect rect = pElem->GetRect();
    rect.bottom = rect.top + nHeight;
    pElem->SetRect(rect);
}

// Giving the default button the panel's rectangle is what makes IsCollapsed true. The layout steps
// that call this must return at once, since placing anything afterwards would show elements beside
// the button. The height stays as it was; only the right edge moves in to the button's width.
void CRAZPRibbonPanel::Collapse(CDC* pDC)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
        m_arElements[i]->SetRectEmpty();
    m_btnDefault.OnCalcTextSize(pDC);
    m_rect.right = m_rect.left + m_btnDefault.GetRegularSize(pDC).cx;
    m_btnDefault.SetRect(m_rect);
    m_nRows = 0;
    m_bShowCaption = FALSE;
}

// Emptying the default button's rectangle as well means a hidden panel does not count as
// collapsed.
void CRAZPRibbonPanel::Hide()
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
        m_arElements[i]->SetRectEmpty();
    m_btnDefault.SetRectEmpty();
    m_btnLaunch.SetRectEmpty();
    m_rectCaption.SetRectEmpty();
    m_rect.SetRectEmpty();
    m_bShowCaption = FALSE;
}

// Measured from the panel's left edge, so the left margin is included: with a margin of 2 and a
// single element 50 wide the result is 52. Elements with an empty rectangle are skipped, and 0
// means that nothing is placed.
int CRAZPRibbonPanel::GetContentWidth() const
{
    int nRight = INT_MIN;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (!m_arElements[i]->GetRect().IsRectEmpty())
            nRight = std::max(nRight, (int)m_arElements[i]->GetRect().right);
    }
    if (nRight == INT_MIN)
        return 0;
    return std::max(0, nRight - (int)m_rect.left);
}

// Finds the column that ends at nLast by walking back while elements share the same left edge. If
// one of them is compact, all become compact and are stacked again, so a column never mixes the
// two forms. Returns the new column width, or -1 when nothing was restacked and the caller's own
// width still holds.
int CRAZPRibbonPanel::CompactColumn(CDC* pDC, int nLast, int nCaptionHeight)
{
    int nFirst = -1, nLeft = 0;
    int i = nLast;
    for (; i >= 0; i--) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        // Elements without a size hold no place in a column, so they neither start nor end one.
        if (pElem->GetSize(pDC) == CSize(0, 0))
            continue;
        if (nFirst < 0) {
            nLeft = pElem->GetRect().left;
            nFirst = i;
            nLast = i;
        } else if (pElem->GetRect().left == nLeft) {
            nFirst = i;
        } else {
            break;
        }
    }
    if (nFirst < 0)
        return -1;
    while (nLast > nFirst && m_arElements[nLast - 1]->GetRect().IsRectEmpty())
        nLast--;
    const int nAvailH = m_rect.Height() - 2 * m_nYMargin - nCaptionHeight;
    BOOL bAnyCompact = FALSE;
    for (int k = nFirst; k <= nLast; k++) {
        if (!m_arElements[k]->GetRect().IsRectEmpty() && m_arElements[k]->IsCompactMode())
            bAnyCompact = TRUE;
    }
    int nResult = -1;
    if (bAnyCompact) {
        // Restacking starts at the top of the first element and leaves no gaps: compact heights of
        // 22 from y = 3 give tops at 3, 25 and 47.
        int y = m_arElements[nFirst]->GetRect().top;
        nResult = 0;
        for (int k = nFirst; k <= nLast; k++) {
            CRAZPBaseRibbonElement* pElem = m_arElements[k];
            pElem->SetCompactMode(TRUE);
            const CSize size = pElem->GetSize(pDC);
            pElem->SetRect(CRect(pElem->GetRect().left, y, pElem->GetRect().left + size.cx, y + size.cy));
            y += size.cy;
            nResult = std::max(nResult, (int)size.cx);
        }
    }
    // A lone element gets the whole height to use, whether or not it was made compact.
    if (nFirst == nLast)
        m_arElements[nFirst]->StretchToHeight(pDC, nAvailH);
    return nResult;
}

// Moves a column down by half of the height left below it. With a height of 90, margins of 3 and a
// caption of 16 there are 68 to fill; a column ending at 48 moves down by 10. The lower bound of 0
// keeps a column that is too tall from moving up. nLast must be the lowest element.
void CRAZPRibbonPanel::CenterColumn(int nFirst, int nLast, int nCaptionHeight)
{
    const int nBottom = m_arElements[nLast]->GetRect().bottom - m_rect.top - m_nYMargin;
    const int dy = std::max(0, (m_rect.Height() - 2 * m_nYMargin - nCaptionHeight - nBottom) / 2);
    for (int k = nFirst; k <= nLast; k++)
        m_arElements[k]->OffsetRect(0, dy);
}

void CRAZPRibbonPanel::CenterVertically(const CRect& rect)
{
    // The limits start out reversed so that the first placed element sets both.
    int T = rect.bottom, B = rect.top;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        const CRect& r = m_arElements[i]->GetRect();
        if (r.IsRectEmpty())
            continue;
        T = std::min(T, (int)r.top);
        B = std::max(B, (int)r.bottom);
    }
    // Difference between the two middles, less one pixel: an area of 3 to 71 with elements from 3
    // to 51 gives 10 - 1 = 9. All placed elements move by the same amount, which keeps the rows'
    // spacing.
    const int d = (rect.top + rect.bottom - T - B) / 2 - 1;
    if (d == 0)
        return;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (!m_arElements[i]->GetRect().IsRectEmpty())
            m_arElements[i]->OffsetRect(0, d);
    }
}

// Fills columns from top to bottom. When the width runs out, elements turn compact from the right:
// first the current one, then the nearest earlier one that is not compact, from which the loop
// resumes. Nothing here switches compact mode off again, which is what bounds these retries. If
// that is not enough the panel collapses and bCollapsed tells the caller to stop.
void CRAZPRibbonPanel::LayoutByColumns(CDC* pDC, const CRect& rc, int nAvailW, int nAvailH, int nCaptionHeight,
                                       BOOL& bCollapsed)
{
    int x = 0, y = 0, nColumnWidth = 0, nColumnStart = -1;
    BOOL bAnyCompacted = FALSE;
    const int nCount = (int)m_arElements.GetSize();
    for (int i = 0; i < nCount;) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        CSize size = pElem->GetSize(pDC);
        if (size == CSize(0, 0)) {
            pElem->SetRectEmpty();
            i++;
            continue;
        }
        // A separator closes the column before it, takes the full height and makes the next
        // element start a new column. CompactColumn runs first because it can change how wide the
        // closed column is.
        if (pElem->IsSeparator()) {
            int w = CompactColumn(pDC, i - 1, nCaptionHeight);
            if (w < 0)
                w = nColumnWidth;
            x += w;
            PlaceAt(pElem, rc, m_nXMargin, m_nYMargin, x, 0, CSize(size.cx, nAvailH));
            x += size.cx;
            y = 0;
            nColumnWidth = 0;
            nColumnStart = -1;
            i++;
            continue;
        }
        if (pElem->IsFullHeight())
            size.cy = nAvailH;
        // The column is full. With 68 available, three elements of 22 fit (66) and a fourth (88)
        // opens a new column. An element that does not fit even at y = 0 can never fit, so the
        // panel collapses.
        if (y + size.cy > nAvailH) {
            if (y == 0) {
                Collapse(pDC);
                bCollapsed = TRUE;
                return;
            }
            CompactColumn(pDC, i - 1, nCaptionHeight);
            // The finished column's width is measured again from its elements, because
            // CompactColumn may just have changed their sizes.
            int nPrevWidth = 0, nLeft = INT_MIN;
            for (int k = i - 1; k >= 0; k--) {
                CRAZPBaseRibbonElement* pPrev = m_arElements[k];
                const CSize sizePrev = pPrev->GetSize(pDC);
                if (sizePrev == CSize(0, 0))
                    continue;
                if (nLeft == INT_MIN)
                    nLeft = pPrev->GetRect().left;
                else if (pPrev->GetRect().left != nLeft)
                    break;
                nPrevWidth = std::max(nPrevWidth, (int)sizePrev.cx);
            }
            x += nPrevWidth;
            y = 0;
            nColumnWidth = 0;
            nColumnStart = -1;
        }
        if (x + size.cx > nAvailW) {
            // Going round again with the same i measures the element anew in its compact size.
            if (!pElem->IsCompactMode()) {
                pElem->SetCompactMode(TRUE);
                bAnyCompacted = TRUE;
                continue;
            }
            if (i == 0) {
                Collapse(pDC);
                bCollapsed = TRUE;
                return;
            }
            // The current element is already compact, so room has to come from the closest earlier
            // element that is still at its regular size.
            int k = i - 1;
            while (k >= 0 && m_arElements[k]->IsCompactMode())
                k--;
            if (k <= 0) {
                // Every earlier element is compact, or only element 0 could make room.
                Collapse(pDC);
                bCollapsed = TRUE;
                return;
            }
            CRAZPBaseRibbonElement* pK = m_arElements[k];
            pK->SetCompactMode(TRUE);
            bAnyCompacted = TRUE;
            // The position is read before CompactColumn runs, since that call may move rectangles
            // in the column. The loop then lays out again from element k at this spot.
            x = pK->GetRect().left - m_rect.left - m_nXMargin;
            y = pK->GetRect().top - m_rect.top - m_nYMargin;
            CompactColumn(pDC, k, nCaptionHeight);
            i = k;
            continue;
        }
        if (y == 0 && nColumnStart == -1)
            nColumnStart = i;
        PlaceAt(pElem, rc, m_nXMargin, m_nYMargin, x, y, size);
        nColumnWidth = std::max(nColumnWidth, (int)size.cx);
        y += size.cy;
        i++;
    }
    // Taken before the last column is merged or made compact below, so this earlier width is the
    // one CollectWidths records.
    m_nFullWidth = GetContentWidth();
    // If compacting took place and a single regular element stands just before the last column, it
    // is made compact and the last column is stacked under it, saving a column. With 68 available,
    // a compact height of 22 above a column of 44 fits (66); above one of 48 it does not (70).
    if (nColumnStart > 0 && bAnyCompacted) {
        CRAZPBaseRibbonElement* p = m_arElements[nColumnStart - 1];
        const BOOL bAlone = nColumnStart - 1 == 0 || m_arElements[nColumnStart - 2]->GetRect().left < p->GetRect().left;
        if (!p->IsCompactMode() && bAlone) {
            const CSize sizeCompact = p->GetCompactSize(pDC);
            if (sizeCompact.cy + y <= nAvailH) {
                const int nLeft = p->GetRect().left;
                p->SetCompactMode(TRUE);
                p->SetRect(CRect(nLeft, rc.top, nLeft + sizeCompact.cx, rc.top + sizeCompact.cy));
                int nTop = p->GetRect().bottom;
                for (int k = nColumnStart; k < nCount; k++) {
                    CRAZPBaseRibbonElement* pElem = m_arElements[k];
                    const CSize sizeElem = pElem->GetRect().Size();
                    pElem->SetRect(CRect(nLeft, nTop, nLeft + sizeElem.cx, nTop + sizeElem.cy));
                    nTop += sizeElem.cy;
                }
            }
        }
    }
    // The loop closes a column only when the next one starts, so the last one is handled here.
    CompactColumn(pDC, nCount - 1, nCaptionHeight);
}

// Works in two passes. Large elements first go side by side at the left over the full height; the
// rest then fill rows to their right. The layout index records what is placed: -1 for not yet,
// kLeadingColumn for the first pass, otherwise the row number. LayoutElements must have reset it
// to -1. With an open height nAvailH is changed too, for the caller's centering.
void CRAZPRibbonPanel::LayoutByRows(CDC* pDC, const CRect& rc, int nAvailW, int& nAvailH, int nCaptionHeight,
                                    BOOL& bCollapsed)
{
    const BOOL bUnlimited = rc.bottom == kUnlimited;
    const int nCount = (int)m_arElements.GetSize();
    int x = 0;
    CSize sizeLastLarge(0, 0);
    BOOL bPrevLarge = FALSE, bPrevSeparator = FALSE;
    for (int i = 0; i < nCount; i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        const CSize size = pElem->GetSize(pDC);
        BOOL bLarge = FALSE;
        if (pElem->IsSeparator()) {
            // A separator joins the large elements only directly after one of them; a second
            // separator in a row, or one after a small element, does not.
            bLarge = bPrevLarge && !bPrevSeparator;
        } else {
            // An element with an image whose compact size equals its regular size cannot be made
            // smaller, so it is treated as large. In compact-all mode there are no large elements.
            bLarge = pElem->GetRegularSize(pDC) == pElem->GetCompactSize(pDC) &&
                     pElem->GetImageSize(0) != CSize(0, 0) && !m_bCompactAll;
        }
        if (!bLarge) {
            bPrevLarge = bPrevSeparator = FALSE;
            continue;
        }
        CSize sizePlaced = size;
        if (pElem->IsSeparator()) {
            // This height counts only when the panel's height is open; otherwise the full height
            // replaces it below.
            if (sizeLastLarge != CSize(0, 0))
                sizePlaced.cy = sizeLastLarge.cy;
            bPrevSeparator = TRUE;
        } else {
            sizeLastLarge = size;
            bPrevLarge = TRUE;
            bPrevSeparator = FALSE;
        }
        if (!bUnlimited)
            sizePlaced.cy = nAvailH;
        PlaceAt(pElem, rc, m_nXMargin, m_nYMargin, x, 0, sizePlaced);
        pElem->SetLayoutIndex(kLeadingColumn);
        x += sizePlaced.cx;
    }
    const int nRowStart = x;
    int nRow = 0, y = 0, nRowHeight = 0, nRowFirst = 0, nLowest = 0;
    m_nRows = 0;
    for (int i = 0; i < nCount;) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        const CSize size = pElem->GetSize(pDC);
        if (size == CSize(0, 0)) {
            pElem->SetRectEmpty();
            i++;
            continue;
        }
        // Already placed, either by the first pass or ahead of its turn as the widest of a row.
        if (pElem->GetLayoutIndex() != -1) {
            i++;
            continue;
        }
        // Separators that did not join the large elements have no use inside rows and are hidden.
        if (pElem->IsSeparator()) {
            pElem->SetRectEmpty();
            i++;
            continue;
        }
        if (x + size.cx > nAvailW) {
            // Nothing is in this row yet, so a new row would offer no more room.
            if (x == nRowStart) {
                Collapse(pDC);
                bCollapsed = TRUE;
                return;
            }
            // Finishes the row that is full: stretchable elements take the row's height, the
            // others are centered in it. The row's members are found by layout index because the
            // widest one may stand further on in the array.
            for (int k = nRowFirst; k < nCount; k++) {
                CRAZPBaseRibbonElement* pRowElem = m_arElements[k];
                if (pRowElem->GetLayoutIndex() != nRow)
                    continue;
                if (pRowElem->CanBeStretched())
                    SetHeight(pRowElem, nRowHeight);
                else
                    pRowElem->OffsetRect(0, std::max(0, (nRowHeight - pRowElem->GetRect().Height()) / 2));
            }
            y += nRowHeight;
            if (m_bCompactAll)
                y += m_nYMargin;
            nRow++;
            m_nRows++;
            x = nRowStart;
            nRowHeight = 0;
            nRowFirst = i;
        }
        // No height is left for this row. With 68 available and rows of 24, the third row would
        // end at 72, so the panel collapses.
        if (y + size.cy > nAvailH) {
            Collapse(pDC);
            bCollapsed = TRUE;
            return;
        }
        CRAZPBaseRibbonElement* pPlaced = pElem;
        CSize sizePlaced = size;
        // Each row begins with the widest element not placed yet. Widths of 30, 80 and 50 are
        // therefore placed as 80, 30, 50. On equal widths the earlier element wins.
        if (x == nRowStart) {
            int nWidest = -1;
            for (int k = nRowFirst; k < nCount; k++) {
                CRAZPBaseRibbonElement* pCand = m_arElements[k];
                if (pCand->GetLayoutIndex() != -1 || pCand->IsSeparator())
                    continue;
                const CSize sizeCand = pCand->GetSize(pDC);
                if (sizeCand == CSize(0, 0))
                    continue;
                if (sizeCand.cx > nWidest) {
                    nWidest = sizeCand.cx;
                    pPlaced = pCand;
                    sizePlaced = sizeCand;
                }
            }
        }
        PlaceAt(pPlaced, rc, m_nXMargin, m_nYMargin, x, y, sizePlaced);
        pPlaced->SetLayoutIndex(nRow);
        nRowHeight = std::max(nRowHeight, (int)sizePlaced.cy);
        x += sizePlaced.cx;
        m_nFullWidth = std::max(m_nFullWidth, x);
        nLowest = std::max(nLowest, (int)pPlaced->GetRect().bottom);
        // When a wider element was taken first, pElem is still waiting, so i stays and it is tried
        // again next to that element.
        if (pPlaced == pElem)
            i++;
    }
    // Only wraps were counted so far, so the last row is added here. The left margin added next
    // makes m_nFullWidth comparable with GetContentWidth, which also counts from the panel's edge.
    m_nRows++;
    m_nFullWidth += m_nXMargin;
    if (bUnlimited) {
        m_rect.bottom = nLowest + m_nYMargin + nCaptionHeight;
        nAvailH = m_rect.Height() - (m_nYMargin + nCaptionHeight);
    } else if (m_nRows > 1 && !m_bCompactAll) {
        // Spreads spare height between the rows, row r moving down by r times the gap. With the
        // top at 0, 68 available, the lowest edge at 51 and two rows, the gap is 17 / 4 = 4. Row 0
        // stays, and the large elements are left out because their index is no row number.
        const int nGap = (m_rect.top + nAvailH - nLowest) / (2 * m_nRows);
        if (nGap > 0) {
            for (int k = 0; k < nCount; k++) {
                CRAZPBaseRibbonElement* pElem = m_arElements[k];
                const int r = pElem->GetLayoutIndex();
                if (!pElem->GetRect().IsRectEmpty() && r != 0 && r != kLeadingColumn && r > 0)
                    pElem->OffsetRect(0, r * nGap);
            }
        }
    }
    if (m_bStretchLast && nRowHeight > 0 && nCount > 0) {
        SetHeight(m_arElements[nCount - 1], nRowHeight);
    }
}

// Entry point of the layout. A palette button takes precedence over menu mode, and both have
// layouts of their own. Otherwise the panel collapses if it is too narrow, or its elements are
// placed in columns or rows, centered, and m_rect is fitted to them. The width of m_rect can thus
// differ from that of rc, so callers must read it back.
void CRAZPRibbonPanel::LayoutElements(CDC* pDC, const CRect& rc)
{
    m_rectCaption.SetRectEmpty();
    m_rectMenuArea.SetRectEmpty();
    if (m_pPaletteButton != NULL) {
        LayoutAsPalette(pDC, rc);
        return;
    }
    if (m_bMenuMode) {
        LayoutAsMenu(pDC, rc);
        return;
    }
    m_btnDefault.SetParentCategory(m_pParent);
    m_btnLaunch.SetParentCategory(m_pParent);
    m_btnLaunch.SetPanel(this);
    m_btnDefault.OnCalcTextSize(pDC);
    const int nDefW = m_btnDefault.GetRegularSize(pDC).cx;
    m_rect = rc;
    m_btnLaunch.SetRectEmpty();
    // While CollectWidths is measuring, this shortcut is off: its trials start one pixel above the
    // button's width and would otherwise end here without a measurement.
    if (rc.Width() <= m_nXMargin + nDefW && !m_bIsCalcWidth) {
        Collapse(pDC);
        return;
    }
    m_btnDefault.SetRectEmpty();
    m_nFullWidth = 0;
    m_nRows = 0;
    m_bShowCaption = TRUE;
    const CSize sizeCaption = GetCaptionSize(pDC);
    m_rect.right = rc.left + std::max((int)rc.Width(), (int)sizeCaption.cx);
    // An empty panel keeps its rectangle but gets no caption or launch button rectangle.
    if (m_arElements.GetSize() == 0)
        return;
    const int nAvailW = rc.Width() - m_nXMargin;
    int nAvailH = rc.Height() - (m_nYMargin + sizeCaption.cy);
    // Clears what an earlier layout left behind. The column and row steps only ever switch compact
    // mode on, and the row step takes any index other than -1 as already placed.
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        m_arElements[i]->OnCalcTextSize(pDC);
        m_arElements[i]->SetCompactMode(m_bCompactAll);
        m_arElements[i]->SetLayoutIndex(-1);
    }
    BOOL bCollapsed = FALSE;
    const BOOL bColumns = m_bAlignByColumn && !m_bCompactAll;
    if (bColumns)
        LayoutByColumns(pDC, rc, nAvailW, nAvailH, sizeCaption.cy, bCollapsed);
    else
        LayoutByRows(pDC, rc, nAvailW, nAvailH, sizeCaption.cy, bCollapsed);
    // A collapsed panel already has its final rectangle, and a compact-all panel keeps its
    // elements uncentered and shows neither caption nor launch button.
    if (bCollapsed || m_bCompactAll)
        return;

    const int nCount = (int)m_arElements.GetSize();
    // Rows are moved as one block so that they keep their distances, while columns are centered
    // one by one because their heights differ.
    if (!bColumns) {
        CenterVertically(CRect(m_rect.left, m_rect.top + m_nYMargin, m_rect.right, m_rect.top + m_nYMargin + nAvailH));
    } else {
        int nFirst = -1;
        // Runs one step past the last element to close the last column. bPlaced is FALSE there, so
        // the test below never reads beyond the array.
        for (int i = 0; i <= nCount; i++) {
            const BOOL bPlaced = i < nCount && !m_arElements[i]->GetRect().IsRectEmpty();
            if (nFirst >= 0 && (!bPlaced || m_arElements[i]->GetRect().left != m_arElements[nFirst]->GetRect().left)) {
                int nLast = i - 1;
                CenterColumn(nFirst, nLast, sizeCaption.cy);
                nFirst = -1;
            }
            if (bPlaced && nFirst < 0)
                nFirst = i;
        }
    }
    int nContentWidth = bColumns ? GetContentWidth() : m_nFullWidth;
    // Content narrower than the caption is centered over it: a caption of 80 and content of 50
    // move the elements right by 15.
    if (nContentWidth < sizeCaption.cx) {
        const int dx = (sizeCaption.cx - nContentWidth) / 2;
        for (int i = 0; i < nCount; i++) {
            if (!m_arElements[i]->GetRect().IsRectEmpty())
                m_arElements[i]->OffsetRect(dx, 0);
        }
        nContentWidth = sizeCaption.cx;
    }
    if (nContentWidth < nDefW)
        m_rect.right = m_rect.left + m_nXMargin + nDefW;
    else
        m_rect.right = m_rect.left + 2 * m_nXMargin + nContentWidth;
    // An ID of 0 means there is no launch button. Otherwise it is a square in the lower right
    // corner, one pixel inside the border and one pixel smaller than the caption's height.
    if (m_btnLaunch.GetID() != 0) {
        CRect r = m_rect;
        r.DeflateRect(1, 1);
        m_btnLaunch.SetRect(CRect(r.right - sizeCaption.cy + 1, r.bottom - sizeCaption.cy + 1, r.right, r.bottom));
    }
    if (m_bShowCaption)
        m_rectCaption = CRect(m_rect.left, m_rect.bottom - sizeCaption.cy - 1, m_rect.right, m_rect.bottom);
}

// Finds the useful widths by running LayoutElements on trial rectangles and reading m_nFullWidth
// and m_nRows. The measured widths never grow along the list, and the default button's width
// closes it. The elements and m_rect are left as the last trial set them, so a real layout has to
// follow.
void CRAZPRibbonPanel::CollectWidths(CDC* pDC, int nHeight)
{
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    m_btnDefault.SetParentCategory(m_pParent);
    m_btnDefault.OnCalcTextSize(pDC);
    const int nDefW = m_btnDefault.GetRegularSize(pDC).cx;
    const CSize sizeCaption = GetCaptionSize(pDC);
    m_arWidths.RemoveAll();
    m_nCurrWidthIndex = 0;
    m_bIsCalcWidth = TRUE;
    int nPrevious = -1;
    if (m_bAlignByColumn && !m_bCompactAll) {
        CRect rectTrial(0, 0, kUnlimited, nHeight);
        do {
            LayoutElements(pDC, rectTrial);
            // A trial that is no narrower than the last recorded width brings nothing new, so 16
            // pixels come off and it is tried again. After recording 200 the next trial is 184
            // wide. A collapsed trial leaves m_nFullWidth at 0, below the button's width, which
            // ends the search.
            if (nPrevious != -1 && m_nFullWidth >= nPrevious) {
                rectTrial.right -= 16;
            } else {
                nPrevious = m_nFullWidth;
                if (nPrevious < nDefW)
                    break;
                m_arWidths.Add(nPrevious);
                // The panel cannot become narrower than its caption, so smaller widths are of no
                // use.
                if (nPrevious <= sizeCaption.cx)
                    break;
                rectTrial.right = nPrevious - 16;
            }
        } while (rectTrial.Width() > 2 * m_nXMargin);
    } else if (nDefW + 1 < rectWork.Width()) {
        // For each row count n, widens the trial in steps of 16 until the layout has exactly n
        // rows. A collapsed trial has 0 rows and so never matches.
        for (int n = 1; n <= 19; n++) {
            CRect rectTrial(0, 0, nDefW + 1, nHeight);
            while (rectTrial.Width() < rectWork.Width()) {
                LayoutElements(pDC, rectTrial);
                if (nPrevious != -1 && m_nFullWidth > nPrevious)
                    break;
                if (m_nRows == n && m_nFullWidth > 0) {
                    // Once a two-row layout is found, the one-row width is dropped, except in
                    // compact-all mode.
                    if (n == 2 && !m_bCompactAll)
                        m_arWidths.RemoveAll();
                    m_arWidths.Add(m_nFullWidth);
                    nPrevious = m_nFullWidth;
                    break;
                }
                rectTrial.right += 16;
            }
        }
    }
    m_arWidths.Add(nDefW);
    m_bIsCalcWidth = FALSE;
}

// Stacks the elements in one column. An empty rc asks for the natural size: each element is
// measured and then all are widened to the widest. Otherwise each takes the width of rc. The
// margins are set to 0 for good, not only for this layout.
void CRAZPRibbonPanel::LayoutAsMenu(CDC* pDC, const CRect& rc)
{
    m_nXMargin = m_nYMargin = 0;
    const int nIndent = m_pParent != NULL ? m_pParent->GetImageSize(TRUE).cx : 0;
    int y = 0, nWidest = 0;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        pElem->OnCalcTextSize(pDC);
        pElem->SetCompactMode(FALSE);
        pElem->SetTextOnRight(TRUE);
        // A separator between menu items runs across the column.
        CRAZPRibbonSeparator* pSeparator = DYNAMIC_DOWNCAST(CRAZPRibbonSeparator, pElem);
        if (pSeparator != NULL)
            pSeparator->SetHorizontal(TRUE);
        const CSize size = pElem->GetSize(pDC);
        if (size == CSize(0, 0)) {
            pElem->SetRectEmpty();
            continue;
        }
        const int nWidth = rc.IsRectEmpty() ? size.cx : rc.Width();
        pElem->SetRect(CRect(rc.left, rc.top + y, rc.left + nWidth, rc.top + y + size.cy));
        nWidest = std::max(nWidest, nWidth);
        y += size.cy;
    }
    m_nFullWidth = nWidest;
    if (rc.IsRectEmpty()) {
        for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
            CRAZPBaseRibbonElement* pElem = m_arElements[i];
            CRect rect = pElem->GetRect();
            if (rect.IsRectEmpty())
                continue;
            rect.right = rect.left + nWidest;
            // The separator line starts to the right of the image column.
            if (pElem->IsSeparator() && nIndent > 0)
                rect.left += nIndent;
            pElem->SetRect(rect);
        }
        // The elements' hooks may delete this panel.
        CRAZPSenderGuard guard(m_liveMark);
        for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
            CRAZPBaseRibbonElement* pElem = m_arElements[i];
            // Returning at once keeps the rest of the loop, and m_rect below, from touching a
            // deleted panel.
            if (!RAZPNotify(guard, [&] { pElem->OnAfterChangeRect(pDC); }))
                return;
        }
    }
    m_rect = CRect(rc.left, rc.top, rc.left + nWidest, rc.top + y);
}

// Places icons and labels first, cuts the visible height to that of rc, sets up the scroll bar and
// then puts the remaining elements as menu items underneath. An empty rc changes nothing.
void CRAZPRibbonPanel::LayoutAsPalette(CDC* pDC, const CRect& rc)
{
    if (rc.IsRectEmpty())
        return;
    m_nXMargin = m_nYMargin = 0;
    const int sbw = ::GetSystemMetrics(SM_CXVSCROLL);
    m_rect = rc;
    // The scroll bar's strip is added outside rc. Icons wrap at rc.right, so they never lie under
    // it. m_rect.bottom then follows the content down as elements are placed.
    m_rect.right += sbw;
    m_rect.bottom = rc.top;

    // Icons in wrapped rows; a label starts a new row as a group caption.
    BOOL bMenuItems = FALSE;
    int x = rc.left, y = rc.top;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        if (pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonLabel))) {
            if (x > rc.left)
                y = m_rect.bottom;
            if (i > 0)
                y += 1;
            pElem->OnCalcTextSize(pDC);
            const CSize size = pElem->GetSize(pDC);
            pElem->SetRect(CRect(rc.left, y, rc.right, y + size.cy));
            m_rect.bottom = pElem->GetRect().bottom;
            x = rc.left;
            y = pElem->GetRect().bottom + 1;
        } else if (pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonPaletteIcon))) {
            pElem->SetCompactMode(FALSE);
            const CSize size = pElem->GetSize(pDC);
            // With 100 available and icons of 24, four fit (96) and the fifth starts a new row.
            if (x + size.cx > rc.right) {
                x = rc.left;
                y += size.cy;
            }
            pElem->SetRect(CRect(x, y, x + size.cx, y + size.cy));
            m_rect.bottom = pElem->GetRect().bottom;
            x += size.cx;
        } else {
            bMenuItems = TRUE;
        }
    }
    // The full height is kept for the scroll range before the panel is cut to the visible part.
    const int nContentBottom = m_rect.bottom;
    m_rect.bottom = std::min(nContentBottom, (int)rc.bottom);

    // The scroll bar exists only inside a popup that made it.
    CScrollBar* pScroll = DYNAMIC_DOWNCAST(CScrollBar, m_pScrollBar);
    if (pScroll != NULL && pScroll->GetSafeHwnd() != NULL) {
        pScroll->SetWindowPos(NULL, m_rect.right - sbw, m_rect.top, sbw, m_rect.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
        // The range holds one position per pixel row of the content (its
        // last is the content's height - 1): a page as high as the content
        // leaves nothing to scroll, and the bar shows no thumb.
        const int nContent = nContentBottom - rc.top;
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // Content of 240 in a page of 100 gives a maximum of 239, and the thumb stops at 140,
        // which is exactly the hidden height.
        si.nMax = std::max(0, nContent - 1);
        si.nPage = (UINT)rc.Height();
        si.nPos = 0;
        pScroll->SetScrollInfo(&si, TRUE);
        // The window first: disabling both arrows of a scroll bar control
        // disables its window too, and enabling the window afterwards would
        // enable both arrows again; a palette that fits keeps both disabled.
        pScroll->EnableWindow(TRUE);
        pScroll->EnableScrollBar(nContent > rc.Height() ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    }
    // The icons were just placed unscrolled, so the offset must agree with the position 0 given to
    // the bar.
    m_nScrollOffset = 0;
    m_nFullWidth = m_rect.Width();

    m_rectMenuArea.SetRectEmpty();
    if (!bMenuItems)
        return;
    // The bottom is provisional and is set once the items are placed.
    m_rectMenuArea = CRect(m_rect.left, m_rect.bottom + 4, m_rect.right, m_rect.bottom);
    y = m_rect.bottom + 4;
    int nItemHeight = 0, nImageColumn = 0;
    // Measured before any item is placed, because all share the tallest item's height and the
    // widest image column, which lines up their texts.
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        if (pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonLabel)) || pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonPaletteIcon)))
            continue;
        pElem->OnCalcTextSize(pDC);
        pElem->SetCompactMode(pElem->GetImageSize(0) != CSize(0, 0));
        pElem->SetTextOnRight(TRUE);
        nItemHeight = std::max(nItemHeight, (int)pElem->GetSize(pDC).cy);
        nImageColumn = std::max(nImageColumn, (int)pElem->GetImageSize(1).cx);
    }
    if (nImageColumn == 0)
        nImageColumn = 16;
    const int nPanelWidth = m_rect.Width();
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        if (pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonLabel)) || pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonPaletteIcon)))
            continue;
        if (pElem->GetSize(pDC) == CSize(0, 0)) {
            pElem->SetRectEmpty();
            continue;
        }
        pElem->SetMenuTextOffset(nImageColumn);
        pElem->SetRect(CRect(rc.left, y, rc.left + nPanelWidth, y + nItemHeight));
        y += nItemHeight;
        // The panel grows to hold the items. The scroll bar was sized before this, so it runs
        // beside the icons only.
        m_rect.bottom = pElem->GetRect().bottom;
    }
    m_rectMenuArea.bottom = y;
}
