// The visual manager's drawing of bars (gripper, separator), toolbar and menu
// buttons, popup menus and their items, combo and edit boxes on bars, the
// customize command list, the caption bar and the status-bar family.
#include "RAZPVisualManager.h"
// The bars and buttons this family draws.
#include "RAZPBaseControlBar.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
// Button kinds drawn apart: outlook buttons, the show-all item, popup menu items.
#include "RAZPOutlookBarPane.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPShowAllButton.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarMenuButton.h"
#include <afxpriv.h>

namespace {

BOOL IsDisabledStyle(UINT nStyle)
{
    return (nStyle & TBBS_DISABLED) != 0;
}

}  // namespace

// Two nested one-pixel bevels make the raised edge. rect is a copy, so shrinking it does not reach
// the caller.
void CRAZPVisualManager::DrawPopupMenuBorder(CDC* pDC, CRAZPPopupMenu*, CRect rect)
{
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
}

BOOL CRAZPVisualManager::DrawMenuShadow(CDC* pDC, const CRect* pRect, const CRect*, int nDepth,
                                        int iMinBrightness, int iMaxBrightness,
                                        CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
    if (pDC == NULL || pRect == NULL)
        return FALSE;
    CRAZPDrawManager dm(*pDC);
    // The last argument is the reverse of bRTL: it is TRUE for a left-to-right menu.
    return dm.DrawShadow(*pRect, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom,
                         pBmpSaveRight, (COLORREF)-1, !bRTL);
}

// Draws one raised ridge in the flat skin and two otherwise. f carries that choice: it sets the
// number of passes, the inset and the starting point, so a change to it moves all three.
void CRAZPVisualManager::DrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                                        CRAZPBaseControlBar* pBar)
{
    const BOOL bButtonColors = BarUsesButtonColors(pBar);
    const COLORREF clrLight = bButtonColors ? g_razpGlobalData.clrBtnHighlight : g_razpGlobalData.clrBarHighlight;
    const COLORREF clrDark = bButtonColors ? g_razpGlobalData.clrBtnShadow : g_razpGlobalData.clrBarShadow;
    const int f = m_bFlatSkin ? 0 : 1;

    CRect rect = rectGripper;
    if (bHorz) {
        rect.DeflateRect(0, 3 - f);
        // Each ridge is 3 pixels wide. For a gripper from 0 to 10 the flat skin gives one at 4 to
        // 7; otherwise the first lies at 3 to 6 and the second at 7 to 10.
        rect.left = (rectGripper.left + rectGripper.right) / 2 - f - 1;
        rect.right = rect.left + 3;
    } else {
        rect.top += f;
        rect.DeflateRect(3 - f, 0);
        // The same placement turned by a quarter. The top was moved by f before, so the middle is
        // taken of the shortened rectangle.
        rect.top = (rect.top + rect.bottom) / 2 - f - 1;
        rect.bottom = rect.top + 3;
    }

    for (int i = 0; i <= f; i++) {
        pDC->Draw3dRect(rect, clrLight, clrDark);
        // Draw3dRect gives this corner the dark colour; repainting it light makes the light edge
        // run the full length of the ridge.
        if (f != 0) {
            if (bHorz)
                pDC->SetPixel(rect.left, rect.bottom - 1, clrLight);
            else
                pDC->SetPixel(rect.right - 1, rect.top, clrLight);
        }
        // A step of 4 with ridges 3 wide leaves one pixel between them.
        if (bHorz)
            rect.OffsetRect(4, 0);
        else
            rect.OffsetRect(0, 4);
    }
}

// Reduces the given rectangle to a strip 2 pixels thick in its middle, where Draw3dRect leaves one
// dark and one light line, an etched groove. bIsHoriz describes the bar, so the groove itself then
// stands upright.
void CRAZPVisualManager::DrawSeparator(CDC* pDC, CRAZPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CRect rectSeparator = rect;
    if (bIsHoriz) {
        // The width is read before left changes. A rectangle from 10 to 18 gives left 10 + 4 - 1 =
        // 13 and right 15.
        rectSeparator.left += rectSeparator.Width() / 2 - 1;
        rectSeparator.right = rectSeparator.left + 2;
    } else {
        rectSeparator.top += rectSeparator.Height() / 2 - 1;
        rectSeparator.bottom = rectSeparator.top + 2;
    }
    if (BarUsesButtonColors(pBar))
        pDC->Draw3dRect(rectSeparator, g_razpGlobalData.clrBtnShadow, g_razpGlobalData.clrBtnHighlight);
    else
        pDC->Draw3dRect(rectSeparator, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarHighlight);
}

void CRAZPVisualManager::DrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand,
                                              UINT nStyle, BOOL)
{
    UINT uiState = 0;
    switch (uiSystemCommand) {
    case SC_MINIMIZE:
        uiState = DFCS_CAPTIONMIN;
        break;
    case SC_CLOSE:
        uiState = DFCS_CAPTIONCLOSE;
        break;
    case SC_RESTORE:
        uiState = DFCS_CAPTIONRESTORE;
        break;
    // Other commands have no caption button here, and nothing is painted for them.
    default:
        return;
    }
    // The two style bits are tested independently, so a button can be inactive and pushed at once.
    if (nStyle & TBBS_DISABLED)
        uiState |= DFCS_INACTIVE;
    if (nStyle & TBBS_PRESSED)
        uiState |= DFCS_PUSHED;
    ::DrawFrameControl(pDC->GetSafeHdc(), &rect, DFC_CAPTION, uiState);
}

void CRAZPVisualManager::DrawStatusBarPaneBorder(CDC* pDC, CRAZPStatusBar*, CRect rectPane, UINT,
                                                 UINT nStyle)
{
    // The no-borders bit is tested first and therefore wins when both bits are set.
    if (nStyle & 0x100)  // SBPS_NOBORDERS
        return;
    // Exchanging the two colours makes the pane look raised instead of sunken.
    if (nStyle & 0x200)  // SBPS_POPOUT
        pDC->Draw3dRect(rectPane, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
    else
        pDC->Draw3dRect(rectPane, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarHighlight);
}

// The pane record a status bar passes: its style and text colour are read.
struct CRAZPStatusBarPaneInfo
{
    UINT nID;
    UINT nStyle;
    // The value -1 stands for no colour of the pane's own; GetStatusBarPaneTextColor then takes
    // the button text colour.
    COLORREF clrText;
};

COLORREF CRAZPVisualManager::GetStatusBarPaneTextColor(CRAZPStatusBar*, CRAZPStatusBarPaneInfo* pPane)
{
    if (pPane == NULL)
        return g_razpGlobalData.clrBtnText;
    // The style bit is checked before the pane's own colour, so a pane carrying it is grey even
    // when clrText is set.
    if (pPane->nStyle & 0x04000000)
        return g_razpGlobalData.clrGrayText;
    return pPane->clrText == (COLORREF)-1 ? g_razpGlobalData.clrBtnText : pPane->clrText;
}

void CRAZPVisualManager::DrawStatusBarProgress(CDC* pDC, CRAZPStatusBar*, CRect rectProgress,
                                               int nProgressTotal, int nProgressCurr,
                                               COLORREF clrBar, COLORREF clrProgressBarDest,
                                               COLORREF clrProgressText, BOOL bProgressText)
{
    // A total of zero would be a divisor below, so nothing is drawn, not even the text.
    if (nProgressTotal == 0)
        return;

    // The filled part stays inside the rectangle whatever the position.
    const LONGLONG total = nProgressTotal;
    LONGLONG curr = nProgressCurr;
    // Limits the position to lie between zero and the total for either sign, which keeps curr /
    // total between 0 and 1. A total of -50 with position -20 fills 40 percent, just as 20 of 50
    // does.
    if (total > 0) {
        if (curr < 0)
            curr = 0;
        if (curr > total)
            curr = total;
    } else {
        if (curr > 0)
            curr = 0;
        if (curr < total)
            curr = total;
    }
    CRect rectComplete = rectProgress;
    // The product is formed in 64 bits so that large positions cannot overflow. With a width of
    // 200 and position 30 of 40, the filled part is 150 pixels wide.
    rectComplete.right = rectComplete.left + (int)((LONGLONG)rectProgress.Width() * curr / total);

    // Without a second colour the filled part is plain; otherwise it runs from clrBar to the
    // destination colour.
    if (clrProgressBarDest == (COLORREF)-1) {
        FillWithColor(pDC, rectComplete, clrBar);
    } else {
        CRAZPDrawManager dm(*pDC);
        dm.FillGradient(rectComplete, clrBar, clrProgressBarDest, 0, 0, 0);
    }

    if (bProgressText) {
        CString strText;
        // The division drops the fraction, so 1 of 3 reads 33%. The multiplication is widened here
        // for the same reason as above.
        strText.Format(_T("%d%%"), (int)((LONGLONG)nProgressCurr * 100 / nProgressTotal));
        // The text is drawn twice at the same place: first whole in the bar text colour, then
        // again in the progress colour but clipped to the filled part. A letter crossing the end
        // of the fill thus changes colour exactly there.
        const COLORREF clrOld = pDC->SetTextColor(g_razpGlobalData.clrBarText);
        const UINT uFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        pDC->DrawText(strText, rectProgress, uFormat);
        pDC->SetTextColor(clrProgressText == (COLORREF)-1 ? g_razpGlobalData.clrHighlightText
                                                          : clrProgressText);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectComplete);
        pDC->SelectClipRgn(&rgn);
        pDC->DrawText(strText, rectProgress, uFormat);
        // Without this, later drawing on the same device context would stay confined to the filled
        // part.
        pDC->SelectClipRgn(NULL);
        pDC->SetTextColor(clrOld);
    }
}

void CRAZPVisualManager::DrawStatusBarSizeGrip(CDC* pDC, CRAZPStatusBar*, CRect rectSizeGrip)
{
    CFont* pOldFont = pDC->SelectObject(&g_razpGlobalData.fontMarlett);
    // With right and bottom alignment the reference point is the lower right corner of the
    // character, so the grip sits in the corner of its rectangle whatever its size.
    const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const COLORREF clrOld = pDC->SetTextColor(g_razpGlobalData.clrBarShadow);
    // In the Marlett symbol font this letter is the size grip picture, so the font selected above
    // is essential.
    pDC->ExtTextOut(rectSizeGrip.right, rectSizeGrip.bottom, ETO_CLIPPED, rectSizeGrip, _T("o"),
                    NULL);
    pDC->SetTextColor(clrOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SelectObject(pOldFont);
}

COLORREF CRAZPVisualManager::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled,
                                                 BOOL bIsDropped, BOOL bIsHighlighted,
                                                 CRAZPToolbarComboBoxButton*)
{
    // The text colour is saved because it is put back at the end. The return value is the colour
    // that was set just before that.
    const COLORREF clrText = pDC->GetTextColor();
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarHighlight);
    if (bIsDropped) {
        // A dropped button is shifted by one pixel, and the arrow below moves with it since it
        // uses the same rectangle. Dropped wins over highlighted.
        rect.OffsetRect(1, 1);
        Sunken(pDC, rect);
    } else if (bIsHighlighted) {
        Raised(pDC, rect);
    }
    CRAZPMenuGlyphs::Draw(pDC, CRAZPMenuGlyphs::IdArowDown, rect, bDisabled ? 1 : 0);
    return pDC->SetTextColor(clrText);
}

void CRAZPVisualManager::DrawComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped,
                                         BOOL bIsHighlighted, CRAZPToolbarComboBoxButton*)
{
    // A combo box at rest has no border at all.
    if (!bIsDropped && !bIsHighlighted)
        return;
    if (m_bAltButtonStyle) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarDkShadow);
    } else {
        Sunken(pDC, rect);
    }
}

void CRAZPVisualManager::DrawEditBorder(CDC* pDC, CRect rect, UINT_PTR, BOOL bIsHighlighted,
                                        CRAZPToolbarEditBoxButton*)
{
    if (bIsHighlighted)
        pDC->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);
}

void CRAZPVisualManager::DrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());
    // The margin left by the inset, 2 pixels at the sides and 1 at top and bottom, keeps the face
    // colour filled just before.
    rect.DeflateRect(2, 1);
    FillWithColor(pDC, rect, bIsActive ? g_razpGlobalData.clrActiveCaption
                                       : g_razpGlobalData.clrInactiveCaption);
}

// Passes a chain of exclusions and fills only what is left: a checked or indeterminate button that
// is not highlighted. State 2 is the highlighted one, as in DrawButtonBorder and
// GetToolbarButtonTextColor.
void CRAZPVisualManager::FillButtonInterior(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect,
                                            int state)
{
    if (pButton == NULL)
        return;
    // The show-all button returns here in each case, so the checked fill further down does not
    // reach it.
    if (DYNAMIC_DOWNCAST(CRAZPShowAllButton, pButton) != NULL) {
        if (state == 2) {
            CRAZPDrawManager dm(*pDC);
            dm.HighlightRect(rect, -1, (COLORREF)-1, 0, (COLORREF)-1);
        }
        return;
    }

    BOOL bFill = m_bDitherCheckedButtons;
    // Menu buttons inside a popup menu get the checked fill even when the dither setting is off.
    if (!bFill && pButton->IsKindOf(RUNTIME_CLASS(CRAZPToolbarMenuButton)) &&
        DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pButton->m_pParentBar) != NULL)
        bFill = TRUE;
    // Outlook buttons, highlighted buttons and all buttons during customizing keep their
    // background.
    if (!bFill || DYNAMIC_DOWNCAST(CRAZPOutlookButton, pButton) != NULL ||
        g_pToolbarCustomizeWnd != 0 || state == 2)
        return;
    if ((pButton->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) == 0)
        return;
    // The inset keeps the fill off the button's edge, where the border is drawn.
    rect.DeflateRect(afxData.cxBorder2, afxData.cyBorder2);
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brLight.GetSafeHandle());
}

void CRAZPVisualManager::DrawButtonBorder(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect,
                                          int state)
{
    // DYNAMIC_DOWNCAST yields NULL for a null button, so a missing button simply gets the ordinary
    // shadow colour.
    const COLORREF clrDark = DYNAMIC_DOWNCAST(CRAZPOutlookButton, pButton) != NULL
                                 ? g_razpGlobalData.clrBarDkShadow
                                 : g_razpGlobalData.clrBarShadow;
    // State 1 has the dark colour at the top left and looks sunken, state 2 has it at the bottom
    // right and looks raised. Other states get no border.
    switch (state) {
    case 1:
        pDC->Draw3dRect(rect, clrDark, g_razpGlobalData.clrBarHighlight);
        break;
    case 2:
        pDC->Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, clrDark);
        break;
    default:
        break;
    }
}

void CRAZPVisualManager::DrawMenuButtonBorder(CDC* pDC, CRAZPToolbarMenuButton* pButton, CRect rect,
                                              int state, UINT_PTR)
{
    // In the alternative style a button whose menu is open has no border of its own. A null button
    // skips this test and goes on to DrawButtonBorder.
    if (m_bAltButtonStyle && pButton != NULL && pButton->IsDroppedDown())
        return;
    DrawButtonBorder(pDC, pButton, rect, state);
}

void CRAZPVisualManager::FillHighlightedMenuItem(CDC* pDC, CRAZPToolbarMenuButton*, CRect rect,
                                                 CRect*)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brHighlight.GetSafeHandle());
}

COLORREF CRAZPVisualManager::GetHighlightedMenuItemTextColor(CRAZPToolbarMenuButton* pButton)
{
    if (pButton != NULL && IsDisabledStyle(pButton->m_nStyle))
        return g_razpGlobalData.clrGrayText;
    return g_razpGlobalData.clrHighlightText;
}

COLORREF CRAZPVisualManager::GetMenuItemTextColor(CRAZPToolbarMenuButton*, BOOL bHighlighted,
                                                  BOOL bDisabled)
{
    // Disabled text on the highlight takes the face colour instead of the grey used on the normal
    // background.
    if (bHighlighted)
        return bDisabled ? g_razpGlobalData.clrBtnFace : g_razpGlobalData.clrHighlightText;
    return bDisabled ? g_razpGlobalData.clrGrayText : g_razpGlobalData.clrWindowText;
}

void CRAZPVisualManager::DrawRarelyUsedMenuBand(CDC* pDC, CRect rect)
{
    CRAZPDrawManager dm(*pDC);
    dm.HighlightRect(rect, -1, (COLORREF)-1, 0, (COLORREF)-1);
    Sunken(pDC, rect);
}

void CRAZPVisualManager::DrawMenuCheckMark(CDC* pDC, CRAZPToolbarMenuButton* pButton, CRect rect,
                                           BOOL, BOOL bIsRadio)
{
    // Variant 1 is the glyph's disabled form; the choice follows the button's style.
    const int nVariant = (pButton != NULL && IsDisabledStyle(pButton->m_nStyle)) ? 1 : 0;
    CRAZPMenuGlyphs::Draw(pDC, bIsRadio ? CRAZPMenuGlyphs::IdRadio : CRAZPMenuGlyphs::IdCheck, rect,
                          nVariant);
}

COLORREF CRAZPVisualManager::GetToolbarButtonTextColor(CRAZPToolbarButton* pButton, int state)
{
    BOOL bDisabled = FALSE;
    if (pButton != NULL) {
        // While the customize window is open, the look tells whether a button can be edited, and
        // its disabled style is not consulted.
        if (g_pToolbarCustomizeWnd != 0)
            bDisabled = !pButton->IsEditable();
        else
            bDisabled = IsDisabledStyle(pButton->m_nStyle);
    }
    if (DYNAMIC_DOWNCAST(CRAZPOutlookButton, pButton) != NULL) {
        // Outlook buttons use window colours in high contrast mode and lighter text on their
        // darker background otherwise. They return before the hot colour is considered.
        if (g_razpGlobalData.IsHighContrastMode())
            return bDisabled ? g_razpGlobalData.clrGrayText : g_razpGlobalData.clrWindowText;
        return bDisabled ? g_razpGlobalData.clrBtnFace : g_razpGlobalData.clrWindow;
    }
    // Disabled is tested before hot, so a disabled button under the mouse stays grey.
    if (bDisabled)
        return g_razpGlobalData.clrGrayText;
    if (state == 2)
        return CRAZPToolBar::GetHotTextColor();
    return g_razpGlobalData.clrBarText;
}

COLORREF CRAZPVisualManager::GetCaptionBarTextColor(CRAZPCaptionBar*)
{
    return g_razpGlobalData.clrWindow;
}

void CRAZPVisualManager::DrawCaptionBarBorder(CDC* pDC, CRAZPCaptionBar*, CRect rect,
                                              COLORREF clrBarBorder, BOOL bFlatBorder)
{
    // The whole rectangle is filled, not just its edge, so the bar's content has to be painted
    // after this call.
    if (clrBarBorder == (COLORREF)-1)
        ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());
    else
        FillWithColor(pDC, rect, clrBarBorder);
    if (!bFlatBorder)
        Raised(pDC, rect);
}

// Fills the item and returns the text colour that goes with the fill, for the caller to draw the
// name in.
COLORREF CRAZPVisualManager::FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (!bIsSelected) {
        ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());
        return g_razpGlobalData.clrBarText;
    }
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brHighlight.GetSafeHandle());
    rect.DeflateRect(1, 1);
    // The lines below are drawn at rect.right and rect.bottom themselves, so both are pulled in by
    // one. An item of 20 by 10 ends with left 1, top 1, right 18 and bottom 8.
    rect.right--;
    rect.bottom--;
    CBrush* pOldBrush = pDC->SelectObject(&g_razpGlobalData.brHighlight);
    // PATINVERT combines brush and pixels by exclusive or. Over a fill made with the same brush
    // that gives black, which forms the frame. The four strips are offset so that each corner is
    // hit once; a second hit would bring the fill colour back.
    pDC->PatBlt(rect.left, rect.top + 1, 1, rect.Height(), PATINVERT);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), 1, PATINVERT);
    pDC->PatBlt(rect.right, rect.top, 1, rect.Height(), PATINVERT);
    pDC->PatBlt(rect.left + 1, rect.bottom, rect.Width(), 1, PATINVERT);
    pDC->SelectObject(pOldBrush);
    return g_razpGlobalData.clrHighlightText;
}

void CRAZPVisualManager::DrawCommandsListMenuArrow(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    CRect rectArrow = rect;
    rectArrow.left = rectArrow.right - CRAZPMenuGlyphs::Size().cx;
    CRAZPMenuGlyphs::Draw(pDC, 14, rectArrow, bIsSelected ? 3 : 0);
    CRect rectSeparator = rectArrow;
    // The groove is 2 pixels wide with one pixel between it and the arrow: with the arrow starting
    // at 100 it covers 97 to 99.
    rectSeparator.right = rectSeparator.left - 1;
    rectSeparator.left = rectArrow.left - 3;
    rectSeparator.DeflateRect(0, 2);
    pDC->Draw3dRect(rectSeparator, g_razpGlobalData.clrBtnShadow, g_razpGlobalData.clrBtnHighlight);
}

int CRAZPVisualManager::GetShowAllItemHeight(CDC*, const CSize&)
{
    // Initialize comes before Size so that the glyphs are set up when their size is asked for. The
    // item is 6 pixels higher than a glyph.
    CRAZPMenuGlyphs::Initialize();
    return CRAZPMenuGlyphs::Size().cy + 6;
}

BOOL CRAZPVisualManager::DrawShowAllItem(CDC* pDC, CRect rect, UINT_PTR)
{
    // The result of the glyph drawing is passed on, so the caller learns whether something was
    // drawn.
    return CRAZPMenuGlyphs::Draw(pDC, 8, rect, 0);
}
