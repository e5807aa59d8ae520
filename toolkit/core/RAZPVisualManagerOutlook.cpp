// Visual manager: the outlook bar's page buttons and the outlook window.
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"

// Paints the outlook bar's buttons and the outlook window in bar colours. No text is drawn here;
// the fill methods hand the matching text colour back through a reference for the caller to use.
// The border method also changes the caller's rectangle, shrinking it past the edges it has drawn.
void CRAZPVisualManager::FillOutlookBarButton(CDC* pDC, CRect& rect, BOOL, BOOL, COLORREF& clrText)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    clrText = g_razpGlobalData.clrBarText;
}

void CRAZPVisualManager::DrawOutlookBarButtonBorder(CDC* pDC, CRect& rect, BOOL bFirst, BOOL bSecond)
{
    // With both flags set, or just one, two nested edges are drawn and rect loses 2 pixels on each
    // side; with neither, one raised edge takes 1 pixel. A 100 by 20 button leaves 96 by 16 or 98
    // by 18.
    if (bFirst && bSecond)
    {
        Frame(pDC, rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarFace);
        rect.DeflateRect(1, 1);
        Sunken(pDC, rect);
        rect.DeflateRect(1, 1);
    }
    else if (!bFirst && !bSecond)
    {
        Raised(pDC, rect);
        rect.DeflateRect(1, 1);
    }
    else
    {
        Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarDkShadow);
        rect.DeflateRect(1, 1);
        Raised(pDC, rect);
        rect.DeflateRect(1, 1);
    }
}

void CRAZPVisualManager::FillOutlookWndBar(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    Raised(pDC, rect);
}

void CRAZPVisualManager::FillOutlookWndCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    pDC->FillSolidRect(rect, g_razpGlobalData.clrBarShadow);
    clrText = g_razpGlobalData.clrBarHighlight;
}
