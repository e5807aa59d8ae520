// The visual manager's drawing of control faces and frames.
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"
#include "RAZPDrawManager.h"

// Paints control faces and frames and the parts of the report control, and supplies their colours.
// Where an owner object is consulted, its m_bBarColors flag picks the bar colours over the button
// colours, and a NULL owner counts as one with no flags set. The fills for report items paint the
// background and return the text colour that goes with it, with (COLORREF)-1 standing for no
// choice made here. Colour depth decides whether some shades are computed or taken as they are.
COLORREF CRAZPVisualManager::GetControlFaceColor(const CRAZPControlColorOwner* pOwner)
{
    return pOwner != NULL && pOwner->m_bBarColors ? g_razpGlobalData.clrBarFace
                                                  : g_razpGlobalData.clrBtnFace;
}

COLORREF CRAZPVisualManager::GetControlDarkShadowColor(const CRAZPControlColorOwner* pOwner)
{
    return pOwner != NULL && pOwner->m_bBarColors ? g_razpGlobalData.clrBarDkShadow
                                                  : g_razpGlobalData.clrBtnDkShadow;
}

void CRAZPVisualManager::DrawControlSunkenFrame(CDC* pDC, const CRAZPControlColorOwner*, CRect rect)
{
    Sunken(pDC, rect);
    // The inner frame has bar face on both of its colours, so it reads as a 1 pixel gap between
    // the sunken edge and the content.
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarFace);
}

void CRAZPVisualManager::DrawControlFlatFrame(CDC* pDC, const CRAZPControlColorOwner*, CRect& rect)
{
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarShadow);
}

void CRAZPVisualManager::FillControlFace(CDC* pDC, const CRAZPControlColorOwner*, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());
}

void CRAZPVisualManager::DrawReportExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    DrawExpandBox(pDC, rect, bIsOpened, colorBox);
}

// ---------------------------------------------------------------------------
// Report control
// ---------------------------------------------------------------------------

namespace {

COLORREF OwnerFace(const CRAZPReportColorOwner* pOwner)
{
    return pOwner != NULL && pOwner->m_bBarColors ? g_razpGlobalData.clrBarFace : g_razpGlobalData.clrBtnFace;
}

COLORREF OwnerShadow(const CRAZPReportColorOwner* pOwner)
{
    return pOwner != NULL && pOwner->m_bBarColors ? g_razpGlobalData.clrBarShadow : g_razpGlobalData.clrBtnShadow;
}

}  // namespace

void CRAZPVisualManager::FillReportBackground(CDC* pDC, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, g_razpGlobalData.hbrWindow);
}

void CRAZPVisualManager::FillReportHeaderArea(const CRAZPReportColorOwner*, CDC* pDC, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBtnFace.GetSafeHandle());
}

BOOL CRAZPVisualManager::DrawReportHeaderBorder(const CRAZPReportColorOwner*, CDC* pDC, CRect rect, UINT)
{
    Frame(pDC, rect, g_razpGlobalData.clrBtnHighlight, g_razpGlobalData.clrBtnDkShadow);
    return TRUE;
}

void CRAZPVisualManager::DrawReportSortArrow(const CRAZPReportColorOwner*, CDC* pDC, CRect rect, BOOL bIsUp)
{
    DrawSortTriangle(pDC, rect, bIsUp, g_razpGlobalData.clrBtnHighlight, g_razpGlobalData.clrBtnDkShadow);
}

COLORREF CRAZPVisualManager::FillReportGroupArea(CDC* pDC, CRect rect)
{
    FillWithColor(pDC, rect, g_razpGlobalData.clrBtnShadow);
    return g_razpGlobalData.clrBarText;
}

COLORREF CRAZPVisualManager::GetReportGroupTextColor()
{
    return g_razpGlobalData.clrBarText;
}

void CRAZPVisualManager::DrawReportRowHeader(const CRAZPReportColorOwner*, CDC* pDC, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBtnFace.GetSafeHandle());
    Frame(pDC, rect, g_razpGlobalData.clrBarWindow, g_razpGlobalData.clrBtnText);
    // Moving just the right and bottom edges in by one keeps both frames on the same left and top
    // lines, while the shadow colour lands inside the darker outer edge. A rect of 0,0,20,20 gives
    // a second frame of 0,0,19,19.
    rect.right--;
    rect.bottom--;
    Frame(pDC, rect, g_razpGlobalData.clrBarWindow, g_razpGlobalData.clrBtnShadow);
}

COLORREF CRAZPVisualManager::GetReportGroupBackColor(const CRAZPReportColorOwner* pOwner)
{
    // With 256 colours or fewer, a slightly changed shade may have no palette entry of its own, so
    // the plain shadow colour stands in for the computed one.
    if (g_razpGlobalData.nBitsPerPixel <= 8)
        return OwnerShadow(pOwner);
    return CRAZPDrawManager::ScaleColor(OwnerFace(pOwner), 94);
}

COLORREF CRAZPVisualManager::GetReportSortColumnColor(const CRAZPReportColorOwner* pOwner)
{
    // A missing owner and an owner whose m_clrSortColumn is (COLORREF)-1 are treated alike: both
    // fall back to the window colour before any scaling.
    COLORREF clr = pOwner != NULL ? pOwner->m_clrSortColumn : (COLORREF)-1;
    if (clr == (COLORREF)-1)
        clr = g_razpGlobalData.clrWindow;
    // The same factor on the three channels shifts the column slightly from its base colour; at 8
    // bits per pixel or less the base colour is returned unchanged.
    if (g_razpGlobalData.nBitsPerPixel > 8)
        clr = CRAZPDrawManager::ScaleColorByFactor(clr, 0.97, 0.97, 0.97);
    return clr;
}

void CRAZPVisualManager::FillReportEmptyArea(const CRAZPReportColorOwner*, CDC* pDC, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, g_razpGlobalData.hbrWindow);
}

COLORREF CRAZPVisualManager::FillReportLeftColumn(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect)
{
    const COLORREF clrShadow = OwnerShadow(pOwner);
    // FillSolidRect works by setting the DC's background colour, so the old value is saved here
    // and put back for the caller's later text output.
    const COLORREF clrOldBk = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clrShadow);
    pDC->SetBkColor(clrOldBk);
    return clrShadow;
}

COLORREF CRAZPVisualManager::FillReportItem(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect, BOOL bItem)
{
    const BOOL bHighlight = pOwner != NULL && pOwner->m_bHighlight;
    FillWithColor(pDC, rect, bHighlight ? g_razpGlobalData.clrHighlight : OwnerFace(pOwner));
    // Dimming is tested first and so wins over the other text colours, though not over the fill: a
    // highlighted and dimmed item has the highlight background with shadow text.
    if (pOwner != NULL && pOwner->m_bDimmed)
        return OwnerShadow(pOwner);
    if (!bItem)
        return g_razpGlobalData.clrWindowText;
    return bHighlight ? g_razpGlobalData.clrHighlightText : g_razpGlobalData.clrHotLinkText;
}

COLORREF CRAZPVisualManager::FillReportSelectedItem(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect,
                                                    BOOL bSelected, BOOL bSecond, BOOL bItemColor)
{
    // The flags are ranked: bSecond wins over bSelected, and bSelected over the item's own colour.
    // When none of the three applies, nothing is painted and the existing background shows
    // through.
    if (bSecond)
    {
        ::FillRect(pDC->GetSafeHdc(), &rect, g_razpGlobalData.hbrWindow);
        return (COLORREF)-1;
    }
    if (bSelected)
    {
        // A selected item takes the highlight pair when the owner has m_bHighlight set; otherwise
        // it is shown with the owner's face colour and button text.
        if (pOwner != NULL && pOwner->m_bHighlight)
        {
            FillWithColor(pDC, rect, g_razpGlobalData.clrHighlight);
            return g_razpGlobalData.clrHighlightText;
        }
        FillWithColor(pDC, rect, OwnerFace(pOwner));
        return g_razpGlobalData.clrBtnText;
    }
    // An m_clrItem of (COLORREF)-1 means that the item has no colour of its own. The text colour
    // is left open even when the fill is done.
    if (bItemColor && pOwner != NULL && pOwner->m_clrItem != (COLORREF)-1)
        FillWithColor(pDC, rect, pOwner->m_clrItem);
    return (COLORREF)-1;
}

COLORREF CRAZPVisualManager::GetReportGridLineColor()
{
    return g_razpGlobalData.clrBtnLight;
}

COLORREF CRAZPVisualManager::FillReportFocusedItem(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect,
                                                   BOOL bFocused, BOOL bSecond)
{
    // Without focus nothing is filled, and bSecond alone decides whether a text colour is named.
    // With focus bSecond plays no part.
    if (!bFocused)
        return bSecond ? g_razpGlobalData.clrHighlight : (COLORREF)-1;
    if (pOwner != NULL && pOwner->m_bHighlight)
    {
        FillWithColor(pDC, rect, g_razpGlobalData.clrHighlight);
        return g_razpGlobalData.clrHighlightText;
    }
    FillWithColor(pDC, rect, OwnerFace(pOwner));
    return g_razpGlobalData.clrHighlight;
}
