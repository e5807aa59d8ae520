// The visual manager's drawing of bar backgrounds and borders, docking
// captions, caption buttons and mini-frame borders.
#include "RAZPVisualManager.h"
// The bars, captions, panes and frames this family draws.
#include "RAZPBaseControlBar.h"
// A floating toolbar's caption always looks active.
#include "RAZPBaseToolBar.h"
#include "RAZPCaptionBar.h"
#include "RAZPCaptionButton.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPOutlookBarPane.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPSlider.h"
#include <algorithm>
#include <afxext.h>


// Paints bar backgrounds, borders, captions, caption buttons and auto-hide parts, taking nearly
// all colours and brushes from the shared g_razpGlobalData, which must be filled in before any
// drawing. Each drawing method works directly on the caller's device context. The caption fillers
// draw no text but return the text colour that matches the fill. FillBarBackground and
// DrawBarBorder both ask BarUsesButtonColors for the palette, so a bar's face and edges agree, and
// DrawSlider reuses FillBarBackground before adding its edge line.
BOOL CRAZPVisualManager::BarUsesButtonColors(const CRAZPBaseControlBar* pBar)
{
    return pBar != NULL && pBar->m_bDialogHost;
}

// Tries the special cases first and returns from each one: a bar inside a rebar, an outlook pane,
// then a caption bar. Whatever remains gets a stock brush. A null bar fails each type test and
// ends up with the plain bar face brush.
void CRAZPVisualManager::FillBarBackground(CDC* pDC, CRAZPBaseControlBar* pBar, CRect rectClient,
                                           CRect rectClip, BOOL)
{
    // The window handle is tested first because GetParent needs an existing window.
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        CWnd* pParent = pBar->GetParent();
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CReBar)))
        {
            FillRebarPane(pDC, pBar, rectClient);
            return;
        }
    }
    // An outlook pane paints its own background (colour or tiled image).
    CRAZPOutlookBarPane* pPane = DYNAMIC_DOWNCAST(CRAZPOutlookBarPane, pBar);
    if (pPane != NULL)
    {
        pPane->FillWorkArea(pDC, rectClient);
        return;
    }
    // An empty clip rectangle means the whole client area is to be filled. The rebar and outlook
    // branches above ignore the clip and work from rectClient.
    const CRect rect = rectClip.IsRectEmpty() ? rectClient : rectClip;
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPCaptionBar)))
    {
        const COLORREF clrBack = static_cast<CRAZPCaptionBar*>(pBar)->m_clrBackground;
        // A background of -1 means the bar has no colour of its own, so the shared shadow colour
        // is used. The brush is created for this call alone and must be deleted after the fill, or
        // each repaint would leak a GDI object.
        HBRUSH hbr = ::CreateSolidBrush(clrBack == (COLORREF)-1 ? g_razpGlobalData.clrBarShadow : clrBack);
        ::FillRect(pDC->GetSafeHdc(), &rect, hbr);
        ::DeleteObject(hbr);
        return;
    }
    CRAZPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pBar);
    // The window background flag of a popup menu bar wins over the dialog host test. The brushes
    // chosen here are shared and must not be deleted.
    const BOOL bWindow = pMenuBar != NULL && pMenuBar->m_bWindowBackground;
    const CBrush& br = bWindow ? g_razpGlobalData.brWindow
                               : (BarUsesButtonColors(pBar) ? g_razpGlobalData.brBtnFace : g_razpGlobalData.brBarFace);
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)br.GetSafeHandle());
}

// Draws one-pixel edges chosen by the style bits and shrinks rect by one pixel for each of those
// bits, so the caller gets back the interior. With bits 0x0300, a rect of (0,0,100,20) comes back
// as (1,1,100,20). Floating bars and bars with none of the four bits leave rect untouched.
void CRAZPVisualManager::DrawBarBorder(CDC* pDC, CRAZPBaseControlBar* pBar, CRect& rect)
{
    if (pBar == NULL || pBar->IsFloating())
        return;
    const DWORD dwStyle = pBar->GetBarStyle();
    if ((dwStyle & 0x0F00) == 0)
        return;
    const BOOL bButtonColors = BarUsesButtonColors(pBar);
    const COLORREF clrLight = bButtonColors ? g_razpGlobalData.clrBtnHighlight : g_razpGlobalData.clrBarHighlight;
    const COLORREF clrDark = bButtonColors ? g_razpGlobalData.clrBtnShadow : g_razpGlobalData.clrBarShadow;
    const int w = rect.Width(), h = rect.Height();
    // FillSolidRect changes the background colour of the device context, so the old one is kept
    // and put back after the last edge.
    const COLORREF clrOldBk = pDC->GetBkColor();
    // The light lines stop one pixel short, which leaves the top right and bottom left corners to
    // the dark right and bottom lines.
    if (dwStyle & 0x0100)
        pDC->FillSolidRect(rect.left, rect.top, 1, h - 1, clrLight);
    if (dwStyle & 0x0200)
        pDC->FillSolidRect(rect.left, rect.top, w - 1, 1, clrLight);
    if (dwStyle & 0x0400)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, h, clrDark);
    if (dwStyle & 0x0800)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, w - 1, 1, clrDark);
    // A bar that cannot float gets a dark row with a light row under it across its full width.
    // This comes after the edges because it paints over their top pixels.
    if (!pBar->CanFloat())
    {
        pDC->FillSolidRect(rect.left, rect.top, w, 1, clrDark);
        pDC->FillSolidRect(rect.left, rect.top + 1, w, 1, clrLight);
    }
    pDC->SetBkColor(clrOldBk);
    if (dwStyle & 0x0100)
        rect.left++;
    if (dwStyle & 0x0200)
        rect.top++;
    if (dwStyle & 0x0400)
        rect.right--;
    if (dwStyle & 0x0800)
        rect.bottom--;
}

COLORREF CRAZPVisualManager::DrawDockingBarCaption(CDC* pDC, CRAZPDockingControlBar*, BOOL bActive,
                                                   CRect rectCaption, CRect)
{
    FillWithColor(pDC, rectCaption,
                       bActive ? g_razpGlobalData.clrActiveCaption : g_razpGlobalData.clrInactiveCaption);
    return bActive ? g_razpGlobalData.clrCaptionText : g_razpGlobalData.clrInactiveCaptionText;
}

void CRAZPVisualManager::DrawCaptionButton(CDC* pDC, CRAZPCaptionButton* pButton, BOOL bActive,
                                           BOOL bHorz, BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (pButton == NULL)
        return;
    CRect rect = pButton->GetRect();
    // An image ID of -1 asks the button for its own icon. If the result is still negative, no
    // glyph is drawn but the border logic below runs as usual.
    if (nImageID == -1)
        nImageID = pButton->GetIconID(bHorz, bMaximized);

    // Being pressed is not enough: the button must also be focused or dropped down to look sunken.
    // Only the glyph moves by one pixel, while the border stays on the original rectangle.
    const BOOL bPushedLook = pButton->m_bPushed && (pButton->m_bFocused || pButton->m_bDroppedDown);
    CRect rectGlyph = rect;
    if (bPushedLook)
        rectGlyph.OffsetRect(1, 1);

    int nVariant;
    if (bDisabled)
        nVariant = CRAZPMenuGlyphs::ImageGray;
    else if (pButton->m_clrText == (COLORREF)-1)
        nVariant = bActive ? CRAZPMenuGlyphs::ImageWhite : CRAZPMenuGlyphs::ImageBlack;
    else
    {
        // A custom text colour picks the white glyph only if all three channels exceed 192.
        // RGB(255,255,0) gives black because its blue is 0, and a channel of exactly 192 also
        // gives black.
        const COLORREF clr = pButton->m_clrText;
        nVariant = (GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192)
                       ? CRAZPMenuGlyphs::ImageWhite
                       : CRAZPMenuGlyphs::ImageBlack;
    }
    if (nImageID >= 0)
    {
        CRAZPMenuGlyphs::Initialize();
        CRAZPMenuGlyphs::Draw(pDC, nImageID, rectGlyph, nVariant);
    }

    // A disabled button shows its gray glyph and never gets a border, whatever its other flags
    // say.
    if (bDisabled)
        return;
    if (bPushedLook)
    {
        Frame(pDC, rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarLight);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarHighlight);
    }
    else if (!m_bFlatSkin)
    {
        // Without the flat skin, a button that isn't sunken has a raised border at all times. With
        // it, the border appears only while the button is focused, pushed or dropped down.
        Frame(pDC, rect, g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow);
        rect.DeflateRect(1, 1);
        Raised(pDC, rect);
    }
    else if (pButton->m_bFocused || pButton->m_bPushed || pButton->m_bDroppedDown)
        Raised(pDC, rect);
}

COLORREF CRAZPVisualManager::FillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                                  CRAZPMiniFrameWnd* pFrame, BOOL bActive)
{
    // The override comes before both the fill and the return value, so the text colour always
    // matches the painted caption.
    if (pFrame != NULL && DYNAMIC_DOWNCAST(CRAZPBaseToolBar, pFrame->GetControlBar()) != NULL)
        bActive = TRUE;
    FillWithColor(pDC, rectCaption,
                       bActive ? g_razpGlobalData.clrActiveCaption : g_razpGlobalData.clrInactiveCaption);
    return bActive ? g_razpGlobalData.clrCaptionText : g_razpGlobalData.clrInactiveCaptionText;
}

void CRAZPVisualManager::DrawMiniFrameBorder(CDC* pDC, CRAZPMiniFrameWnd* pFrame, CRect rectBorder,
                                             CRect rectBorderSize)
{
    // Dock methods 1 and 2 tint the outline dark red or dark blue; a null frame counts as 0 and
    // gets the normal colours.
    const int nMethod = pFrame != NULL ? pFrame->GetDockMethod() : 0;
    COLORREF clrDark;
    switch (nMethod)
    {
    case 1:
        clrDark = RGB(127, 0, 0);
        break;
    case 2:
        clrDark = RGB(0, 0, 127);
        break;
    default:
        clrDark = g_razpGlobalData.clrBarShadow;
        break;
    }
    const COLORREF clrOuter = (nMethod == 1 || nMethod == 2) ? clrDark : g_razpGlobalData.clrBarFace;
    CRect rect = rectBorder;
    Frame(pDC, rect, clrOuter, g_razpGlobalData.clrBarDkShadow);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g_razpGlobalData.clrBarHighlight, clrDark);
    // One pixel is already taken off, so this puts the rectangle at border size minus one. With
    // sizes of 4 the frames land at insets 0, 1, 3 and then 2, covering the whole border. The
    // right size serves both sides, and the top size serves top and bottom.
    rect.DeflateRect(rectBorderSize.right - 2, rectBorderSize.top - 2);
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarFace);
    rect.InflateRect(1, 1);
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarFace);
}

// Works inward from the outer edge at insets 0, 1 and 2, without consulting the frame or the
// border sizes.
void CRAZPVisualManager::DrawFloatingToolbarBorder(CDC* pDC, CRAZPMiniFrameWnd*, CRect rectBorder,
                                                   CRect)
{
    CRect rect = rectBorder;
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarDkShadow);
    rect.DeflateRect(1, 1);
    Raised(pDC, rect);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarFace);
}

void CRAZPVisualManager::GetSmartDockingFrameColors(COLORREF& clrBase, COLORREF& clrFrame)
{
    clrBase = g_razpGlobalData.clrBarFace;
    clrFrame = g_razpGlobalData.clrBarShadow;
}

COLORREF CRAZPVisualManager::GetSmartDockingHighlightColor()
{
    return g_razpGlobalData.clrActiveCaption;
}

void CRAZPVisualManager::DrawSlider(CDC* pDC, CRAZPSlider* pSlider, CRect rect, BOOL bAutoHideMode)
{
    CRect rectFill = rect;
    CRect rectWork = g_razpGlobalData.rectDesktopWorkArea;
    if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL)
    {
        // The work area is in screen coordinates and must become client coordinates before it is
        // compared with rect. Normalizing makes sure left is the smaller x.
        pSlider->ScreenToClient(rectWork);
        rectWork.NormalizeRect();
    }
    // For a slider whose client origin is 300 pixels right of the work area's edge, left becomes
    // -300. The original rect still goes along as the clip, so an ordinary fill stays within it;
    // the wider rectangle matters where FillBarBackground uses rectClient.
    rectFill.left = std::min(rectFill.left, rectWork.left);
    FillBarBackground(pDC, pSlider, rectFill, rect, FALSE);

    if (!bAutoHideMode || pSlider == NULL)
        return;
    // One pixel along the edge that faces the auto-hidden pane's area.
    switch (pSlider->GetCurrentAlignment())
    {
    // Lines on a right or bottom edge are dark and those on a left or top edge are light, the same
    // lighting as in DrawBarBorder.
    case CBRS_ALIGN_LEFT:
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), g_razpGlobalData.clrBarDkShadow);
        break;
    case CBRS_ALIGN_RIGHT:
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), g_razpGlobalData.clrBarHighlight);
        break;
    case CBRS_ALIGN_TOP:
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, g_razpGlobalData.clrBarDkShadow);
        break;
    case CBRS_ALIGN_BOTTOM:
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, g_razpGlobalData.clrBarHighlight);
        break;
    default:
        break;
    }
}

void CRAZPVisualManager::FillAutoHideButton(CDC* pDC, CRect rect, CRAZPAutoHideButton*)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
}

// Each thickness is in pixels, and zero or less skips that edge. Right and bottom are measured
// back from the far side, so nRight of 2 with rect.right at 80 fills columns 78 and 79. The edges
// share one colour, so overlapping corners don't depend on the drawing order.
void CRAZPVisualManager::DrawAutoHideButtonBorder(CDC* pDC, CRect rect, int nLeft, int nTop, int nRight,
                                                  int nBottom, CRAZPAutoHideButton*)
{
    const COLORREF clrOldText = pDC->GetTextColor();
    const COLORREF clrOldBk = pDC->GetBkColor();
    const COLORREF clr = g_razpGlobalData.clrBarShadow;
    if (nLeft > 0)
        pDC->FillSolidRect(rect.left, rect.top, nLeft, rect.Height(), clr);
    if (nTop > 0)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), nTop, clr);
    if (nRight > 0)
        pDC->FillSolidRect(rect.right - nRight, rect.top, nRight, rect.Height(), clr);
    if (nBottom > 0)
        pDC->FillSolidRect(rect.left, rect.bottom - nBottom, rect.Width(), nBottom, clr);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

COLORREF CRAZPVisualManager::GetAutoHideButtonTextColor(CRAZPAutoHideButton*)
{
    return g_razpGlobalData.clrBarText;
}
