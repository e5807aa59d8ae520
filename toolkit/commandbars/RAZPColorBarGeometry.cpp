// Size and layout rules of the colour bar as functions of plain data.
#include "RAZPColorBar.h"

#include <algorithm>

#include <math.h>

namespace {

// Works out the size of a colour bar and places its items, all without a window. CalcSize takes
// the grid from GetColumnsAndRows, the cell width that lets the captions fit from GetCellWidth and
// the height of the text rows from GetExtraHeight. ContextToSize goes the other way: it changes
// the geometry's own cell sizes and calls CalcSize after each step until the bar fits a client.
// RAZPColorBarLayout works from its own parameters and walks the items with a running x and y, so
// their order decides the result.
int CeilDiv(int a, int b)
{
    // An empty palette needs no rows, and a divisor of 0 never reaches the division.
    if (b <= 0 || a <= 0)
        return 0;
    return (a + b - 1) / b;
}

// Cell sizes are never below one pixel nor large enough to overflow.
const int kMaxCell = 0x4000;

}  // namespace

CSize RAZPColorBarGeometry::GetColumnsAndRows(BOOL bVertDock) const
{
    const int n = nColors;
    int nColumns = 0;
    int nRows = 0;
    if (bToolbarMode && !bFloating && !bVertDock && nHorzDockRows > 0)
    {
        // The row count is fixed here and the columns follow: 40 colours in 3 rows take 14
        // columns.
        nRows = nHorzDockRows;
        nColumns = CeilDiv(n, nRows);
    }
    else if (bToolbarMode && !bFloating && nVertDockColumns > 0)
    {
        nColumns = nVertDockColumns;
        nRows = CeilDiv(n, nColumns);
    }
    else
    {
        // The added 1 keeps the column count above 0 for an empty palette. 40 colours give 6 + 1 =
        // 7 columns and 6 rows.
        nColumns = nColumnsSetting > 0 ? nColumnsSetting : (int)sqrt((double)n) + 1;
        nRows = CeilDiv(n, nColumns);
    }
    return CSize(nColumns, nRows);
}

int RAZPColorBarGeometry::GetCellWidth(int nColumns) const
{
    int cx = cxCell;
    if (nColumns <= 0)
        return cx;
    // Text buttons lose 2 pixels of border on each side and keep 2 more
    // around their text; the automatic button's swatch is as wide as it is
    // high.
    const int cyButton = cyTextRow - nVertMargin / 2;
    int cxFull = 0;
    // With the default sizes the button is 24 - 2 = 22 high, so a 60 pixel caption needs 60 + 16 +
    // 9 = 85. Over 4 columns that widens the cell from 17 to 22; over 8 columns 11 would do, so 17
    // stays.
    if (bAutomatic && cxAutoText > 0)
        cxFull = std::max(cxFull, cxAutoText + std::max(0, cyButton - 6) + 9);
    if (bDocuments && nDocColors > 0 && (bPopupMode || bFloating) && cxDocText > 0)
        cxFull = std::max(cxFull, cxDocText + 8);
    cx = std::max(cx, CeilDiv(cxFull, nColumns));
    if (bOther && cxOtherText > 0)
    {
        // The other-colours button shares its row with one cell and loses
        // the horizontal margin.
        const int cxOther = cxOtherText + 8 + nHorzMargin;
        // One column belongs to the neighbouring cell, so 72 pixels over 4 columns are shared by 3
        // and ask for 24 each. A single column has to take the whole width.
        cx = std::max(cx, nColumns > 1 ? CeilDiv(cxOther, nColumns - 1) : cxOther);
    }
    return std::min(cx, kMaxCell);
}

int RAZPColorBarGeometry::GetExtraHeight(int nColumns) const
{
    int nExtra = 0;
    if (bAutomatic)
        nExtra = cyTextRow;
    else if (bOther)
        nExtra = nVertMargin;
    if (bOther)
        nExtra += cyTextRow;
    // Document colours wrap at the palette's column count: 10 of them in 8 columns take 2 rows, by
    // default 2 * 16 + 4 + 24 + 4 = 64 pixels.
    if (bDocuments && nDocColors > 0 && (bPopupMode || bFloating))
        nExtra += CeilDiv(nDocColors, nColumns) * cyCell + nVertMargin + cyTextRow + 4;
    return nExtra;
}

CSize RAZPColorBarGeometry::CalcSize(BOOL bVertDock) const
{
    const CSize sizeGrid = GetColumnsAndRows(bVertDock);
    return CSize(sizeGrid.cx * GetCellWidth(sizeGrid.cx) + 2 * nHorzMargin,
                 GetExtraHeight(sizeGrid.cx) + sizeGrid.cy * cyCell + 2 * nVertMargin);
}

CPoint RAZPColorBarGeometry::ContextToSize(CSize sizeClient, BOOL bSquare, BOOL bCenter)
{
    // One dimension at a time: the cell grows or shrinks by a pixel until the
    // bar matches the client. A step that leaves the bar's size unchanged
    // (no cells and no text rows) ends the loop, and the cell never drops
    // below a pixel.
    for (int iDim = 0; iDim < 2; iDim++)
    {
        // Height goes first because cyTextRow follows from it, and GetCellWidth needs cyTextRow to
        // size the automatic button.
        const BOOL bHeight = iDim == 0;
        int& nCell = bHeight ? cyCell : cxCell;
        auto barSize = [&]() { return bHeight ? CalcSize(TRUE).cy : CalcSize(TRUE).cx; };
        const int nClient = bHeight ? sizeClient.cy : sizeClient.cx;
        nCell = std::max(1, std::min(nCell, kMaxCell));
        if (bHeight)
            cyTextRow = cyCell * 3 / 2;

        int nSize = barSize();
        // The direction is chosen once, so the loop cannot swing to and fro around the client
        // size.
        const int nStep = nSize < nClient ? 1 : -1;
        for (;;)
        {
            if (nSize == nClient)
                break;
            if (nStep > 0 && nSize > nClient)
            {
                // Growing went past the client, so the last step is taken back. For 40 colours in
                // 8 columns without text rows and a client height of 100, the cell goes from 16 to
                // 19 (103 pixels) and returns to 18.
                nCell -= nStep;
                if (bHeight)
                    cyTextRow = cyCell * 3 / 2;
                break;
            }
            if (nStep < 0 && nSize < nClient)
                break;
            const int nNext = nCell + nStep;
            if (nNext < 1 || nNext > kMaxCell)
                break;
            nCell = nNext;
            if (bHeight)
                cyTextRow = cyCell * 3 / 2;
            const int nNewSize = barSize();
            if (nNewSize == nSize)
                break;
            nSize = nNewSize;
        }
    }

    // Both cells give up a pixel after the fit. In the same example a client 150 wide yields 17 by
    // 18, which becomes 16 by 17 here and 16 by 16 when squared; the bar is then 136 by 88 and is
    // centred at 7, 6.
    cxCell = std::max(1, cxCell - 1);
    cyCell = std::max(1, cyCell - 1);
    cyTextRow = cyCell * 3 / 2;

    if (bSquare)
    {
        cxCell = cyCell = std::min(cxCell, cyCell);
        cyTextRow = cyCell * 3 / 2;
    }

    CPoint ptOffset(0, 0);
    if (bCenter)
    {
        const CSize size = CalcSize(TRUE);
        ptOffset.x = std::max(0, (int)(sizeClient.cx - size.cx) / 2);
        ptOffset.y = std::max(0, (int)(sizeClient.cy - size.cy) / 2);
    }
    return ptOffset;
}

int RAZPColorBarControlColumns(int nEntries, int cxRect, int cyRect, int nHorzMargin, int nVertMargin)
{
    // Tries square cells from one row downwards until the rows get too high, then returns the
    // count before. 20 entries in 100 by 50 usable pixels: 6 columns give 3 rows of 16 = 48, 5
    // columns give 4 rows of 20 = 80, so the result is 6.
    for (int nColumns = nEntries; nColumns >= 1; nColumns--)
    {
        const int cxCell = (cxRect - 2 * nHorzMargin) / nColumns;
        if (cxCell == 0)
            continue;
        if ((nEntries / nColumns) * cxCell > cyRect - 2 * nVertMargin)
            return nColumns + 1;
    }
    return -1;
}

std::vector<CRect> RAZPColorBarLayout(const std::vector<RAZPColorLayoutItem>& items,
                                      const RAZPColorLayoutParams& p)
{
    std::vector<CRect> rects(items.size(), CRect(0, 0, 0, 0));

    CRect rectArea = p.rectClient;
    rectArea.DeflateRect(p.ptOffset.x + p.nHorzMargin, p.ptOffset.y + p.nVertMargin);
    int x = rectArea.left;
    int y = rectArea.top;

    BOOL bHasAutomatic = FALSE;
    for (const RAZPColorLayoutItem& item : items)
        if (item.kind == RAZP_COLOR_AUTOMATIC)
            bHasAutomatic = TRUE;
    // Stays TRUE until the current colour is found on a visible item, so the colour cells must
    // come before the other-colours button in the list.
    BOOL bOtherNeeded = !(bHasAutomatic && p.clrCurrent == (COLORREF)-1);

    BOOL bPrevSeparator = FALSE;
    BOOL bRowHasCells = FALSE;
    auto closeRow = [&]() {
        if (bRowHasCells)
        {
            y += p.cyCell + p.nVertMargin;
            x = rectArea.left;
            bRowHasCells = FALSE;
        }
    };

    for (size_t i = 0; i < items.size(); i++)
    {
        const RAZPColorLayoutItem& item = items[i];
        CRect rect(0, 0, 0, 0);
        const BOOL bSeparator = item.kind == RAZP_COLOR_SEPARATOR;

        if (bSeparator)
        {
            // Neighbouring separators collapse into one; the later ones keep an empty rectangle
            // and take no height.
            if (!bPrevSeparator)
            {
                closeRow();
                rect = CRect(rectArea.left, y, rectArea.right, y + 2);
                y += 4;
            }
        }
        else if ((item.kind == RAZP_COLOR_DOC_CELL || item.kind == RAZP_COLOR_CAPTION) &&
                 !p.bShowDocuments)
        {
            // hidden
        }
        else if (item.kind == RAZP_COLOR_AUTOMATIC || item.kind == RAZP_COLOR_OTHER ||
                 item.kind == RAZP_COLOR_CAPTION)
        {
            closeRow();
            const int cyButton = p.cyTextRow - p.nVertMargin / 2;
            if (item.kind == RAZP_COLOR_OTHER && bOtherNeeded)
            {
                rect = CRect(rectArea.left, y, rectArea.right - p.cxCell, y + cyButton);
                // Lowers y so that the cell beside the button is centred on it: (22 - 16) / 2 = 3
                // by default. x is taken before the button is deflated, so the cell ends exactly
                // at the right edge and does not wrap.
                y += (cyButton - p.cyCell) / 2;
                x = rect.right;
                bRowHasCells = FALSE;
            }
            else
            {
                rect = CRect(rectArea.left, y, rectArea.right, y + cyButton);
                y += cyButton;
                x = rectArea.left;
            }
            if (item.kind == RAZP_COLOR_OTHER)
                rect.DeflateRect(p.nHorzMargin / 2, p.nVertMargin / 2);
        }
        else
        {
            // A colour cell.
            if (x + p.cxCell > rectArea.right && x > rectArea.left)
            {
                // The test on x lets a cell wider than the whole area stay on its row instead of
                // moving down first.
                x = rectArea.left;
                y += p.cyCell;
            }
            if (item.kind == RAZP_COLOR_OTHER_CELL)
            {
                if (bOtherNeeded)
                {
                    rect = CRect(CPoint(x, y), CSize(p.cxCell, p.cyCell));
                    x += p.cxCell;
                    bRowHasCells = TRUE;
                }
            }
            else
            {
                rect = CRect(CPoint(x, y), CSize(p.cxCell, p.cyCell));
                x += p.cxCell;
                bRowHasCells = TRUE;
                if (item.clr == p.clrCurrent)
                    bOtherNeeded = FALSE;
            }
        }

        bPrevSeparator = bSeparator;
        rects[i] = rect;
    }
    return rects;
}
