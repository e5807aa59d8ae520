// Visual manager: drawing of ribbon panels, buttons and default images.
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"
#include "RAZPDrawManager.h"
#include "RAZPMenuGlyphs.h"
#include "../ribbon/RAZPRibbonPanel.h"

static void DrawGlyphPair(CDC* pDC, int nGlyph, const CRect& rect)
{
    CRect rectWhite = rect;
    rectWhite.OffsetRect(0, 1);
    CRAZPMenuGlyphs::Draw(pDC, nGlyph, rectWhite, CRAZPMenuGlyphs::ImageWhite);
    CRAZPMenuGlyphs::Draw(pDC, nGlyph, rect, CRAZPMenuGlyphs::ImageBlack);
}

COLORREF CRAZPVisualManager::FillRibbonPanel(CDC* pDC, CRAZPRibbonPanel* pPanel, CRect rectPanel, CRect)
{
    if (pPanel->IsHighlighted()) {
        CRAZPDrawManager dm(*pDC);
        dm.HighlightRect(rectPanel, -1, (COLORREF)-1, 0, (COLORREF)-1);
    }
    Frame(pDC, rectPanel, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarHighlight);
    CRect rectShadow = rectPanel;
    rectShadow.OffsetRect(-1, -1);
    Frame(pDC, rectShadow, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    return g_razpGlobalData.clrBarText;
}

void CRAZPVisualManager::DrawRibbonPanelCaption(CDC* pDC, CRAZPRibbonPanel* pPanel, CRect rectCaption)
{
    CRect rect = rectCaption;
    rect.DeflateRect(1, 1);
    const BOOL bHl = pPanel->IsHighlighted();
    pDC->FillSolidRect(rect, bHl ? g_razpGlobalData.clrActiveCaption : g_razpGlobalData.clrInactiveCaption);
    CRect rectText = rect;
    if (pPanel->HasLaunchButton())
        rectText.right = pPanel->GetLaunchButton().m_rect.left;
    rectText.DeflateRect(4, 0);
    const COLORREF clrOld =
        pDC->SetTextColor(bHl ? g_razpGlobalData.clrCaptionText : g_razpGlobalData.clrInactiveCaptionText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CString strName = pPanel->GetName();
    pDC->DrawText(strName, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CRAZPVisualManager::DrawRibbonLaunchButton(CDC* pDC, CRAZPRibbonButton* pButton, CRAZPRibbonPanel* pPanel)
{
    FillRibbonButton(pDC, pButton);
    int nVariant = 0;
    if (pButton->IsDisabled()) {
        nVariant = 1;
    } else if (!pButton->IsHighlighted()) {
        const COLORREF clr = pPanel != NULL && pPanel->IsHighlighted() ? g_razpGlobalData.clrCaptionText
                                                                       : g_razpGlobalData.clrInactiveCaptionText;
        if (GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192)
            nVariant = 3;
    }
    CRAZPMenuGlyphs::Draw(pDC, 35, pButton->m_rect, nVariant);
    DrawRibbonButtonBorder(pDC, pButton);
}

void CRAZPVisualManager::DrawRibbonDefaultPanelButton(CDC* pDC, CRAZPRibbonDefaultPanelButton* pButton)
{
    const CRect rect = pButton->m_rect;
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    CRect rectArrow;
    if (pButton->IsQuickAccessMode()) {
        FillRibbonButton(pDC, pButton);
        pButton->DrawImage(pDC, 1, CRect(rect.left, rect.top, rect.right, rect.top + g_razpGlobalData.cySmallIcon));
        DrawRibbonButtonBorder(pDC, pButton);
        rectArrow = rect;
        rectArrow.top = rect.bottom - 4;
    } else {
        const int nMiddle = (rect.top + rect.bottom) / 2;
        pButton->DrawImage(pDC, 1, CRect(rect.left, rect.top, rect.right, nMiddle));
        CRect rectText(rect.left, nMiddle, rect.right, rect.bottom);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(g_razpGlobalData.clrBarText);
        CString strText = pButton->GetText();
        const int nDrawn = pDC->DrawText(strText, rectText, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
        const int nLine = pButton->GetTextRightSize().cy;
        if (pButton->GetTextBottomSize().cy == nLine)
            rectArrow = CRect(rect.left, nMiddle + nDrawn, rect.right, rect.bottom);
        else
            rectArrow = CRect(rect.right - sizeGlyph.cx - 1, nMiddle + nLine, rect.right, nMiddle + nLine + sizeGlyph.cy);
    }
    CRect rectGlyph(rectArrow.CenterPoint().x - sizeGlyph.cx / 2, rectArrow.CenterPoint().y - sizeGlyph.cy / 2, 0, 0);
    rectGlyph.right = rectGlyph.left + sizeGlyph.cx;
    rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
    DrawGlyphPair(pDC, 0, rectGlyph);
}

void CRAZPVisualManager::DrawRibbonDefaultPanelButtonFrame(CDC* pDC, CRAZPRibbonDefaultPanelButton*, CRect rect, BOOL,
                                                           BOOL)
{
    rect.left = rect.right - rect.Height();
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    Frame(pDC, rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    DrawGlyphPair(pDC, 0, rect);
}

COLORREF CRAZPVisualManager::FillRibbonButton(CDC* pDC, CRAZPRibbonButton* pButton)
{
    // Combo boxes bring their own fill with their class.
    if (pButton->IsChecked() && !pButton->IsHighlighted())
        pDC->FillRect(pButton->m_rect, &g_razpGlobalData.brLight);
    return (COLORREF)-1;
}

void CRAZPVisualManager::DrawRibbonButtonBorder(CDC* pDC, CRAZPRibbonButton* pButton)
{
    if (!pButton->IsHighlighted() && !pButton->IsChecked() && !pButton->IsDroppedDown())
        return;
    if (pButton->IsPressed() || pButton->IsChecked() || pButton->IsDroppedDown())
        Sunken(pDC, pButton->m_rect);
    else
        Raised(pDC, pButton->m_rect);
    const CRect rectMenu = pButton->GetMenuRect();
    if (rectMenu.IsRectEmpty())
        return;
    if (pButton->IsMenuOnBottom())
        pDC->FillSolidRect(rectMenu.left, rectMenu.top, rectMenu.Width(), 1, g_razpGlobalData.clrBarShadow);
    else
        pDC->FillSolidRect(rectMenu.left, rectMenu.top, 1, rectMenu.Height(), g_razpGlobalData.clrBarShadow);
}

void CRAZPVisualManager::DrawRibbonDefaultImage(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL)
{
    const CPoint pt = rect.CenterPoint();
    CBrush br(bIsDisabled ? g_razpGlobalData.clrGrayText : RGB(255, 87, 42));
    CBrush* pOldBrush = pDC->SelectObject(&br);
    CPen* pOldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
    pDC->Ellipse(pt.x - 3, pt.y - 3, pt.x + 4, pt.y + 4);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

COLORREF CRAZPVisualManager::GetRibbonContextColor(int nContextColor)
{
    const BOOL bTrue = g_razpGlobalData.nBitsPerPixel > 8 && !g_razpGlobalData.IsHighContrastMode();
    static const COLORREF clrHigh[] = {RGB(255, 160, 160), RGB(239, 189, 55), RGB(253, 229, 27), RGB(113, 190, 89),
                                       RGB(128, 181, 196), RGB(114, 163, 224), RGB(214, 178, 209)};
    static const COLORREF clrLow[] = {RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                      RGB(0, 0, 255), RGB(0, 0, 128), RGB(255, 0, 255)};
    if (nContextColor < 1 || nContextColor > 7)
        return (COLORREF)-1;
    return bTrue ? clrHigh[nContextColor - 1] : clrLow[nContextColor - 1];
}
