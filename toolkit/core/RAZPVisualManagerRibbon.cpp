// Visual manager: drawing of the ribbon bar, its tabs and captions, panels,
// buttons, palettes, sliders, progress bars and default images.
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"
#include "RAZPDrawManager.h"
#include "RAZPMenuGlyphs.h"
// The ribbon elements this family draws.
#include "../ribbon/RAZPRibbonPanel.h"
#include "../ribbon/RAZPRibbonBar.h"
#include "../ribbon/RAZPRibbonComboBox.h"
#include "../ribbon/RAZPRibbonPanelMenu.h"
// The main window's icon in the ribbon's application button.
#include "../docking/RAZPGlobalUtils.h"

// Paints the ribbon: its caption and tabs, panels, buttons, palettes, sliders and progress bars.
// Button drawing runs in two steps around the content, FillRibbonButton first for the background
// and DrawRibbonButtonBorder last for the edge, so that the image or glyph lies between them.
// Methods that return a colour name the text colour to use, or (COLORREF)-1 when they leave that
// choice open. State such as highlighted, pressed or dropped down is read from the element at each
// call and not stored here. Objects selected into the DC are swapped out again before they are
// destroyed.
static void DrawGlyphPair(CDC* pDC, int nGlyph, const CRect& rect)
{
    CRect rectWhite = rect;
    rectWhite.OffsetRect(0, 1);
    // The white copy, one pixel lower, goes first so that the black glyph covers it and leaves a
    // light rim underneath. In the other order the white would overwrite the black.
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
    // The shadow frame is drawn second and shifted up and left by one, which gives an etched
    // double line. For a panel at 10,10 to 60,60 it runs from 9,9 to 59,59, so it reaches one
    // pixel outside the panel.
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
    // The text area ends where the launch button begins, so a long panel name is cut with an
    // ellipsis instead of running under the button.
    if (pPanel->HasLaunchButton())
        rectText.right = pPanel->GetLaunchButton().GetRect().left;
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
    // Variant 0 is the normal glyph and is also used for a highlighted button, whose background
    // FillRibbonButton may have changed. For the other enabled states the variant follows the
    // caption text colour.
    int nVariant = 0;
    if (pButton->IsDisabled()) {
        nVariant = 1;
    } else if (!pButton->IsHighlighted()) {
        const COLORREF clr = pPanel != NULL && pPanel->IsHighlighted() ? g_razpGlobalData.clrCaptionText
                                                                       : g_razpGlobalData.clrInactiveCaptionText;
        // The comparison is strict and needs the three channels together: white selects variant 3,
        // while 192,192,192 and pure yellow stay with variant 0.
        if (GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192)
            nVariant = 3;
    }
    CRAZPMenuGlyphs::Draw(pDC, 35, pButton->GetRect(), nVariant);
    DrawRibbonButtonBorder(pDC, pButton);
}

void CRAZPVisualManager::DrawRibbonDefaultPanelButton(CDC* pDC, CRAZPRibbonDefaultPanelButton* pButton)
{
    const CRect rect = pButton->GetRect();
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    CRect rectArrow;
    // In quick access mode the button is a small icon at the top with the arrow centred on its
    // bottom 4 pixels. Otherwise the image takes the upper half and the text the lower, and no
    // fill or border is drawn here.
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
        // DrawText returns the height of the wrapped text, which places the arrow below it in the
        // one-line case.
        const int nDrawn = pDC->DrawText(strText, rectText, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
        const int nLine = pButton->GetTextRightSize().cy;
        // Equal heights mean that the text under the image fits on one line, so the arrow is
        // centred in the room below it. Otherwise the arrow goes at the right end of the second
        // line: with nMiddle 53 and a line of 13 its rectangle starts at 66.
        if (pButton->GetTextBottomSize().cy == nLine)
            rectArrow = CRect(rect.left, nMiddle + nDrawn, rect.right, rect.bottom);
        else
            rectArrow = CRect(rect.right - sizeGlyph.cx - 1, nMiddle + nLine, rect.right, nMiddle + nLine + sizeGlyph.cy);
    }
    // The glyph is centred on rectArrow at its own size, whatever the size of that rectangle, so
    // the 4 pixel strip of quick access mode serves as a position and not as a limit.
    CRect rectGlyph(rectArrow.CenterPoint().x - sizeGlyph.cx / 2, rectArrow.CenterPoint().y - sizeGlyph.cy / 2, 0, 0);
    rectGlyph.right = rectGlyph.left + sizeGlyph.cx;
    rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
    DrawGlyphPair(pDC, 0, rectGlyph);
}

void CRAZPVisualManager::DrawRibbonDefaultPanelButtonFrame(CDC* pDC, CRAZPRibbonDefaultPanelButton*, CRect rect, BOOL,
                                                           BOOL)
{
    // The arrow box is a square at the right end of the given area. An area from 0 to 100 that is
    // 20 high gives 80 to 100, then 81 to 99 after the inset.
    rect.left = rect.right - rect.Height();
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    Frame(pDC, rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    DrawGlyphPair(pDC, 0, rect);
}

COLORREF CRAZPVisualManager::FillRibbonButton(CDC* pDC, CRAZPRibbonButton* pButton)
{
    if (pButton->IsKindOf(RUNTIME_CLASS(CRAZPRibbonComboBox))) {
        // The edit area white while the combo box is in use, lightened
        // otherwise; one frame around the whole box.
        const CRect rectEdit = pButton->GetCommandRect();
        if (pButton->IsDroppedDown() || pButton->IsHighlighted())
            pDC->FillRect(rectEdit, &g_razpGlobalData.brWindow);
        else {
            CRAZPDrawManager dm(*pDC);
            dm.HighlightRect(rectEdit, -1, (COLORREF)-1, 0, (COLORREF)-1);
        }
        pDC->Draw3dRect(pButton->GetRect(), g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
        return (COLORREF)-1;
    }
    // An item of a menu that the mouse or the keys highlight is filled as a
    // highlighted menu item is.
    if (pButton->IsMenuMode() && pButton->IsHighlighted() && !pButton->IsDisabled()) {
        pDC->FillRect(pButton->GetRect(), &g_razpGlobalData.brHighlight);
        return g_razpGlobalData.clrHighlightText;
    }
    // A checked button loses its light fill while highlighted and then relies on the border to
    // show its state. A button that is neither checked nor a highlighted menu item is not painted,
    // so the background beneath it stays visible.
    if (pButton->IsChecked() && !pButton->IsHighlighted())
        pDC->FillRect(pButton->GetRect(), &g_razpGlobalData.brLight);
    return (COLORREF)-1;
}

void CRAZPVisualManager::DrawRibbonButtonBorder(CDC* pDC, CRAZPRibbonButton* pButton)
{
    // FillRibbonButton has already framed the whole combo box, and a second edge would draw over
    // that frame.
    if (pButton->IsKindOf(RUNTIME_CLASS(CRAZPRibbonComboBox)))
        return;
    if (!pButton->IsHighlighted() && !pButton->IsChecked() && !pButton->IsDroppedDown())
        return;
    // Pressed, checked and dropped down share the sunken look; a button that is just highlighted
    // is raised. A pressed button that has none of the other states has already returned above.
    if (pButton->IsPressed() || pButton->IsChecked() || pButton->IsDroppedDown())
        Sunken(pDC, pButton->GetRect());
    else
        Raised(pDC, pButton->GetRect());
    // A button with a separate menu part gets a one pixel divider on the side facing the command
    // part: along the top when the menu is at the bottom, along the left otherwise. An empty
    // rectangle means there is nothing to divide.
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
    // The stock null pen leaves out the outline, so the dot consists of the brush colour alone.
    CPen* pOldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
    pDC->Ellipse(pt.x - 3, pt.y - 3, pt.x + 4, pt.y + 4);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

COLORREF CRAZPVisualManager::GetRibbonContextColor(int nContextColor)
{
    // The softer table needs more than 8 bits per pixel and high contrast off; otherwise the
    // strong basic colours are used, which small palettes and high contrast can still tell apart.
    const BOOL bTrue = g_razpGlobalData.nBitsPerPixel > 8 && !g_razpGlobalData.IsHighContrastMode();
    static const COLORREF clrHigh[] = {RGB(255, 160, 160), RGB(239, 189, 55), RGB(253, 229, 27), RGB(113, 190, 89),
                                       RGB(128, 181, 196), RGB(114, 163, 224), RGB(214, 178, 209)};
    static const COLORREF clrLow[] = {RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                      RGB(0, 0, 255), RGB(0, 0, 128), RGB(255, 0, 255)};
    // Context colours count from 1 to 7, hence the minus one in the index. Values such as 0 or 8
    // give (COLORREF)-1, which the tab and context caption code reads as no context colour.
    if (nContextColor < 1 || nContextColor > 7)
        return (COLORREF)-1;
    return bTrue ? clrHigh[nContextColor - 1] : clrLow[nContextColor - 1];
}

// ---------------------------------------------------------------------------
// Bar, tabs and captions

static void FillPolygonClipped(CDC* pDC, const POINT* pts, int nCount, CBrush* pBrush, const CRect& rectBound)
{
    CRgn rgn;
    rgn.CreatePolygonRgn(const_cast<POINT*>(pts), nCount, WINDING);
    // RGN_AND intersects the polygon with the clip already in force, so the fill cannot spill
    // beyond it. The whole bounding rectangle is then filled and the clip cuts out the shape.
    pDC->SelectClipRgn(&rgn, RGN_AND);
    pDC->FillRect(rectBound, pBrush);
    pDC->SelectClipRgn(NULL);
}

COLORREF CRAZPVisualManager::DrawRibbonHorizontalLine(CDC* pDC, CRAZPBaseRibbonElement*, CRect rect)
{
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, g_razpGlobalData.clrBarShadow);
    return (COLORREF)-1;
}

void CRAZPVisualManager::DrawRibbonMainButton(CDC* pDC, CRAZPBaseRibbonElement* pButton)
{
    CRect rect = pButton->GetRect();
    rect.DeflateRect(2, 2);
    CPen pen(PS_SOLID, 1,
             pButton->IsHighlighted() ? g_razpGlobalData.clrBarDkShadow : g_razpGlobalData.clrBarShadow);
    // A button that is held down or has its menu open is filled with the light brush. Highlighting
    // affects just the outline, through the pen chosen above.
    CBrush* pBrush = pButton->IsPressed() || pButton->IsDroppedDown() ? &g_razpGlobalData.brLight
                                                                      : &g_razpGlobalData.brBarFace;
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    pDC->Ellipse(rect);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CRAZPVisualManager::DrawRibbonPanelInMenu(CDC* pDC, CRAZPRibbonCategory* pCategory, CRect rect)
{
    // Two pixels are kept free at the right and bottom for the shadow of depth 2 that is drawn at
    // the end.
    rect.right -= 2;
    rect.bottom -= 2;
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    // The outline leaves a gap over the caption text of the panel shown.
    CRect rectGap(0, 0, 0, 0);
    // DYNAMIC_DOWNCAST yields NULL when the category's popup is not a panel menu bar. The gap then
    // stays empty and the top line is drawn unbroken.
    CRAZPRibbonPanelMenuBar* pMenuBar =
        pCategory != NULL ? DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenuBar, pCategory->GetPopupWnd()) : NULL;
    if (pMenuBar != NULL && pMenuBar->GetPanel() != NULL)
        rectGap = pMenuBar->GetPanel()->GetCaptionRect();
    const COLORREF clr = g_razpGlobalData.clrBarShadow;
    // The gap applies when the caption reaches the outline's top row or the row just below it; a
    // caption lower down does not touch the line.
    if (!rectGap.IsRectEmpty() && rectGap.top <= rect.top + 1) {
        // With an outline from 0 to 100 and a caption from 20 to 60, the left piece covers 0 to 20
        // and the right one 58 to 99, so the line meets the caption's edges. The lower limit of 0
        // handles a caption that extends past the outline.
        pDC->FillSolidRect(rect.left, rect.top, std::max(0, (int)(rectGap.left + 1 - rect.left)), 1, clr);
        pDC->FillSolidRect(rectGap.right - 2, rect.top, std::max(0, (int)(rect.right - rectGap.right + 2)), 1, clr);
    } else {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clr);
    }
    pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
    CRAZPDrawManager dm(*pDC);
    dm.DrawShadow(rect, 2, 100, 75, NULL, NULL, m_clrPanelMenuShadow, TRUE);
}

COLORREF CRAZPVisualManager::DrawRibbonCategoryTab(CDC* pDC, CRAZPBaseRibbonElement* pTab, BOOL bIsActive)
{
    CRAZPRibbonCategory* pCategory = pTab->GetParentCategory();
    CRAZPRibbonBar* pBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
    BOOL bFilled = bIsActive;
    // While the ribbon is minimized no category is open, so the active tab looks like the others
    // until its popup is dropped down.
    if (bFilled && pBar != NULL && pBar->IsMinimized() && !pTab->IsDroppedDown())
        bFilled = FALSE;
    const BOOL bHot = pTab->IsHighlighted() && !pTab->IsDroppedDown();
    const CRect rectTab = pTab->GetRect();
    CPen pen(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int w = pBar != NULL ? pBar->GetSeparatorWidth() : 0;
    if (w > 0) {
        // A wider separator setting gives a lower percentage and so a stronger line, down to a
        // floor of 10. A width of 20 gives 90, 180 gives 10, and 200 is held at 10.
        const int nPercent = w / 2 > 90 ? 10 : 100 - w / 2;
        CPen penSep(PS_SOLID, 1, CRAZPDrawManager::ScaleColor(g_razpGlobalData.clrBarFace, nPercent));
        pDC->SelectObject(&penSep);
        pDC->MoveTo(rectTab.right - 1, rectTab.top);
        pDC->LineTo(rectTab.right - 1, rectTab.bottom);
        // The outline pen goes back in both for the tab shape below and because penSep is
        // destroyed at the end of this block.
        pDC->SelectObject(&pen);
    }
    if (bFilled || bHot) {
        const int top = rectTab.top + 3;
        // The outline runs from bottom left to bottom right: one pixel flares at the foot, upright
        // sides, and corners cut by 2 pixels at the top, which lies 3 below the tab's own top. It
        // ends at right - 2, clear of the separator line at right - 1.
        const POINT pts[8] = {{rectTab.left, rectTab.bottom},      {rectTab.left + 1, rectTab.bottom - 1},
                              {rectTab.left + 1, top + 2},         {rectTab.left + 3, top},
                              {rectTab.right - 5, top},            {rectTab.right - 3, top + 2},
                              {rectTab.right - 3, rectTab.bottom - 1}, {rectTab.right - 2, rectTab.bottom}};
        if (bFilled) {
            const COLORREF clrContext =
                pCategory != NULL ? GetRibbonContextColor(pCategory->GetContextColor()) : (COLORREF)-1;
            // A context colour takes precedence over the hot state. Without one, a hot active tab
            // is filled with the window brush and a normal one with the bar face.
            if (clrContext != (COLORREF)-1) {
                CBrush br(clrContext);
                FillPolygonClipped(pDC, pts, 8, &br, rectTab);
            } else {
                FillPolygonClipped(pDC, pts, 8, bHot ? &g_razpGlobalData.brWindow : &g_razpGlobalData.brBarFace,
                                   rectTab);
            }
        }
        // Polyline does not close the figure, so the tab stays open towards the panel area below.
        // A hot tab that is not filled gets this outline alone.
        pDC->Polyline(pts, 8);
    }
    pDC->SelectObject(pOldPen);
    return g_razpGlobalData.clrBarText;
}

void CRAZPVisualManager::FillRibbonMenuItem(CDC* pDC, CRAZPBaseRibbonElement* pElem, CRect rect)
{
    // A disabled item is painted as a normal one even when highlighted. This overload reads the
    // state from the element, the next takes it as flags; the fills are the same.
    if (pElem->IsHighlighted() && !pElem->IsDisabled()) {
        pDC->FillRect(rect, &g_razpGlobalData.brWindow);
        return;
    }
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    CRAZPDrawManager dm(*pDC);
    dm.HighlightRect(rect, -1, (COLORREF)-1, 0, (COLORREF)-1);
}

void CRAZPVisualManager::FillRibbonMenuItem(CDC* pDC, CWnd*, CRect rect, BOOL bHighlighted, BOOL,
                                            BOOL bDisabled, COLORREF& clrText, COLORREF&, COLORREF&)
{
    if (bHighlighted && !bDisabled) {
        pDC->FillRect(rect, &g_razpGlobalData.brWindow);
        return;
    }
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
    CRAZPDrawManager dm(*pDC);
    dm.HighlightRect(rect, -1, (COLORREF)-1, 0, (COLORREF)-1);
    // clrText is written just for disabled items. For the rest the caller's value stands, as do
    // the two unnamed colour references in each case.
    if (bDisabled)
        clrText = ::GetSysColor(COLOR_GRAYTEXT);
}

void CRAZPVisualManager::DrawRibbonBarCaption(CDC* pDC, CRAZPRibbonBar* pBar, CRect rectCaption, CRect rectText)
{
    CWnd* pWnd = pBar != NULL ? pBar->GetParent() : NULL;
    // The caption shows the title and icon of the ribbon's parent window, so without a parent
    // there is nothing to draw.
    if (pWnd == NULL)
        return;
    HICON hIcon = pBar->HasCaptionIcon() ? CRAZPGlobalUtils::GetWndIcon(pWnd) : NULL;
    if (hIcon != NULL) {
        const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
        // The icon sits in a square slot whose side is the smaller of the system caption height
        // and the height given. With 23, 30 and a 16 pixel icon, s is 23, the icon starts 3 from
        // the left and 7 from the top, and the text begins no earlier than 23.
        const int s = cyCaption < rectCaption.Height() ? cyCaption : rectCaption.Height();
        const int cxIcon = ::GetSystemMetrics(SM_CXSMICON), cyIcon = ::GetSystemMetrics(SM_CYSMICON);
        const int x = rectCaption.left + std::max(0, (s - cxIcon) / 2);
        const int y = rectCaption.top + std::max(0, (rectCaption.Height() - cyIcon) / 2);
        ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, cxIcon, cyIcon, 0, NULL, DI_NORMAL);
        rectText.left = std::max((int)rectText.left, (int)rectCaption.left + s);
    }
    CString strText;
    pWnd->GetWindowText(strText);
    CFont* pOldFont = pDC->SelectObject(&g_razpGlobalData.fontBold);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(RGB(0, 0, 0));
    const int cxText = pDC->GetTextExtent(strText).cx;
    // Text that fits is centred by shrinking its rectangle: 80 pixels of text in 200 moves the
    // left edge by 60. Longer text keeps the full rectangle, where DT_END_ELLIPSIS shortens it.
    if (cxText < rectText.Width()) {
        rectText.left += (rectText.Width() - cxText) / 2;
        rectText.right = rectText.left + cxText;
    }
    // The icon slot may have pushed the left edge past the right one in a narrow caption; no text
    // is drawn then.
    if (!rectText.IsRectEmpty()) {
        UINT uiFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        // The window's layout style, not its text, selects right alignment and right-to-left
        // reading order.
        if ((pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            uiFlags |= DT_RIGHT | DT_RTLREADING;
        pDC->DrawText(strText, rectText, uiFlags);
    }
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CRAZPVisualManager::DrawRibbonCaptionButton(CDC* pDC, CRAZPRibbonButton* pButton)
{
    FillRibbonButton(pDC, pButton);
    int nGlyph = -1;
    // The button's ID is a system command, and that selects the glyph. Another ID leaves after the
    // background fill, with neither glyph nor border.
    switch (pButton->GetID()) {
    case SC_MINIMIZE: nGlyph = 3; break;
    case SC_MAXIMIZE: nGlyph = 6; break;
    case SC_CLOSE: nGlyph = 5; break;
    case SC_RESTORE: nGlyph = 4; break;
    default: return;
    }
    CRAZPMenuGlyphs::Draw(pDC, nGlyph, pButton->GetRect(), pButton->IsDisabled() ? 1 : 0);
    DrawRibbonButtonBorder(pDC, pButton);
}

// ---------------------------------------------------------------------------
// Frames, labels, palettes

void CRAZPVisualManager::DrawRibbonDoubleFrame(CDC* pDC, CRect rect)
{
    Frame(pDC, rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    // The highlight frame lies one pixel outside the rectangle passed in, so the caller must leave
    // room for it around that area.
    rect.InflateRect(1, 1);
    Frame(pDC, rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarHighlight);
}

void CRAZPVisualManager::FillRibbonWindowArea(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brWindow);
}

// A two-pixel etched line: a frame dark on its top and left, light on its bottom and right.
static void DrawTwoPixelLine(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBtnShadow, g_razpGlobalData.clrBtnHighlight);
}

void CRAZPVisualManager::DrawRibbonSeparatorBar(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
    DrawTwoPixelLine(pDC, CRect(rect.left, rect.top, rect.left + 2, rect.bottom));
}

void CRAZPVisualManager::DrawRibbonLabel(CDC* pDC, CRAZPBaseRibbonElement* pLabel, CRect rect)
{
    // Outside menus the label gets no background from here. In a menu it becomes a heading: a
    // button face band with an etched line along its bottom.
    if (!pLabel->IsMenuMode())
        return;
    pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
    DrawTwoPixelLine(pDC, CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom));
}

void CRAZPVisualManager::DrawRibbonPaletteIcon(CDC* pDC, CRAZPRibbonButton* pIcon)
{
    FillRibbonButton(pDC, pIcon);
    DrawRibbonButtonBorder(pDC, pIcon);
}

void CRAZPVisualManager::DrawRibbonPaletteBorder(CDC* pDC, CRAZPBaseRibbonElement*, CRect rect)
{
    Frame(pDC, rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
}

COLORREF CRAZPVisualManager::DrawRibbonContextCaption(CDC* pDC, CRAZPBaseRibbonElement* pCaption)
{
    CRAZPRibbonCategory* pCategory = pCaption->GetParentCategory();
    const COLORREF clr = pCategory != NULL ? GetRibbonContextColor(pCategory->GetContextColor()) : (COLORREF)-1;
    // A caption without a context colour is not filled, but the bar text colour is returned in
    // both cases.
    if (clr != (COLORREF)-1)
        pDC->FillSolidRect(pCaption->GetRect(), clr);
    return g_razpGlobalData.clrBarText;
}

COLORREF CRAZPVisualManager::DrawRibbonPressedFrame(CDC* pDC, CRect rect, CRAZPBaseRibbonElement* pElem)
{
    // An element that is not highlighted gets no frame, even if it is pressed. The return value
    // leaves the text colour open on both paths.
    if (!pElem->IsHighlighted())
        return (COLORREF)-1;
    rect.DeflateRect(1, 1);
    if (pElem->IsPressed())
        Sunken(pDC, rect);
    else
        Raised(pDC, rect);
    return (COLORREF)-1;
}

// ---------------------------------------------------------------------------
// Sliders and progress bars

void CRAZPVisualManager::GetRibbonSliderColors(CRAZPBaseRibbonElement*, BOOL bIsHighlighted, BOOL bIsPressed,
                                               BOOL bIsDisabled, COLORREF& clrPen, COLORREF& clrBrush)
{
    clrPen = bIsDisabled ? g_razpGlobalData.clrBarShadow : g_razpGlobalData.clrBarDkShadow;
    // Pressing changes the fill just while the element is highlighted: pressed gives shadow,
    // otherwise highlight. Without highlighting the fill is bar face either way. Disabling affects
    // the pen and not the brush.
    if (bIsPressed)
        clrBrush = bIsHighlighted ? g_razpGlobalData.clrBarShadow : g_razpGlobalData.clrBarFace;
    else
        clrBrush = bIsHighlighted ? g_razpGlobalData.clrBarHighlight : g_razpGlobalData.clrBarFace;
}

void CRAZPVisualManager::DrawRibbonSliderZoomButton(CDC* pDC, CRAZPBaseRibbonElement* pSlider, CRect rect,
                                                    BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                    BOOL bIsDisabled)
{
    COLORREF clrPen, clrBrush;
    // The thumb uses the same colour method, so the two parts of the slider stay in step. It must
    // run before the pen and brush are built from its results.
    GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrPen, clrBrush);
    const CPoint c = rect.CenterPoint();
    CPen pen(PS_SOLID, 1, clrPen);
    CBrush br(clrBrush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    // GDI leaves out the right and bottom bounds, so -7 and +8 give a circle of 15 pixels centred
    // on c. The strokes follow the same rule: -3 to +4 draws 7 pixels.
    pDC->Ellipse(c.x - 7, c.y - 7, c.x + 8, c.y + 8);
    pDC->MoveTo(c.x - 3, c.y);
    pDC->LineTo(c.x + 4, c.y);
    // The horizontal stroke alone is the minus sign; the vertical one turns it into a plus for
    // zooming in.
    if (!bIsZoomOut) {
        pDC->MoveTo(c.x, c.y - 3);
        pDC->LineTo(c.x, c.y + 4);
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CRAZPVisualManager::DrawRibbonSliderChannel(CDC* pDC, CRAZPBaseRibbonElement*, CRect rect)
{
    // Growing the rectangle by one above and below leaves room for the sunken edge, so a channel 1
    // pixel high is drawn 3 high.
    rect.InflateRect(0, 1);
    Sunken(pDC, rect);
}

void CRAZPVisualManager::DrawRibbonSliderThumb(CDC* pDC, CRAZPBaseRibbonElement* pSlider, CRect rect,
                                               BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    rect.DeflateRect(1, 2);
    const int w = rect.Width(), h = w / 2, m = rect.CenterPoint().y;
    // The thumb is a flat-topped shape with its point downwards, and its height comes from the
    // width, not from the rectangle's height. A rect of 0,0 to 12,20 shrinks to 1,2 to 11,18, so w
    // is 10, h is 5 and m is 10: the sides run from 0 to 15 and the tip is at 6,20.
    const POINT pts[5] = {{rect.left, m - w}, {rect.left, m + w - h}, {rect.left + h, m + w},
                          {rect.right, m + w - h}, {rect.right, m - w}};
    COLORREF clrPen, clrBrush;
    GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrPen, clrBrush);
    CPen pen(PS_SOLID, 1, clrPen);
    CBrush br(clrBrush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    pDC->Polygon(pts, 5);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CRAZPVisualManager::DrawRibbonProgressBar(CDC* pDC, CRAZPBaseRibbonElement*, CRect rectProgress,
                                               CRect rectChunk, BOOL)
{
    // The chunk is filled before the edge so that the sunken border stays on top where they meet.
    // At zero progress the chunk is empty and just the border is drawn.
    if (!rectChunk.IsRectEmpty())
        pDC->FillRect(rectChunk, &g_razpGlobalData.brHighlight);
    Sunken(pDC, rectProgress);
}

void CRAZPVisualManager::FillRibbonPanelMenuBar(CDC* pDC, CRAZPRibbonPanelMenuBar*, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
}
