// The visual manager's drawing of popup menu windows: border, drop shadow,
// tear-off caption, the band behind rarely used items and the show-all item.
#include "RAZPVisualManager.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"

// Paints the pieces of a popup menu window in the shared colours and brushes of g_razpGlobalData.
// Shading for the shadow and the rarely used band goes through a CRAZPDrawManager wrapped around
// the target DC for that one call, while the show-all item takes its height and picture from
// CRAZPMenuGlyphs. Rectangles that shrink on the way are local copies, so the caller's stay as
// they were.
void CRAZPVisualManager::DrawPopupMenuBorder(CDC* pDC, CRAZPPopupMenu*, CRect rect)
{
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
}

BOOL CRAZPVisualManager::DrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect&, int nDepth,
                                        int iMinBrightness, int iMaxBrightness,
                                        CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
    CRAZPDrawManager dm(*pDC);
    return dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom,
                         pBmpSaveRight, (COLORREF)-1, !bRTL);
}

void CRAZPVisualManager::DrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    // The inset leaves a margin of bar face around the caption colour, 2 pixels at the sides and 1
    // at the top and bottom.
    rect.DeflateRect(2, 1);
    pDC->FillSolidRect(rect, bIsActive ? g_razpGlobalData.clrActiveCaption
                                       : g_razpGlobalData.clrInactiveCaption);
}

void CRAZPVisualManager::DrawRarelyUsedMenuBand(CDC* pDC, CRect rect)
{
    CRAZPDrawManager dm(*pDC);
    dm.HighlightRect(rect, -1, (COLORREF)-1, 0, (COLORREF)-1);
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarHighlight);
}

int CRAZPVisualManager::GetShowAllItemHeight()
{
    // Initialize comes before Size because the height is derived from the glyph: one 9 pixels high
    // gives an item of 15.
    CRAZPMenuGlyphs::Initialize();
    return CRAZPMenuGlyphs::Size().cy + 6;
}

BOOL CRAZPVisualManager::DrawShowAllItem(CDC* pDC, CRect rect)
{
    return CRAZPMenuGlyphs::Draw(pDC, CRAZPMenuGlyphs::IdArowShowAll, rect, 0);
}
