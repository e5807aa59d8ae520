// Ribbon colour button: colour strip under the image, colour popup, colour
// choice shared by every button of the command.
#include "RAZPRibbonColorButton.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonPanelMenu.h"
#include "../commandbars/RAZPColorBar.h"
#include "../commandbars/RAZPColorMenuButton.h"
#include "../core/RAZPGlobalData.h"

// Paints the current colour as a strip under the button image, opens a popup to pick another, and
// spreads the pick to the other buttons of the command. The Enable methods only store settings,
// which OnShowPopupMenu reads each time it builds a popup; the pick then comes in through
// UpdateColor. Opening and picking both call handlers that may destroy the button, so after such a
// call a guard on m_liveMark decides whether members may still be touched.
IMPLEMENT_DYNCREATE(CRAZPRibbonColorButton, CRAZPRibbonButton)

CRAZPRibbonColorButton::CRAZPRibbonColorButton()
    : m_Color(RGB(0, 0, 0)), m_ColorAutomatic(RGB(0, 0, 0)), m_nColumns(-1), m_bAutomaticButton(FALSE),
      m_bOtherButton(FALSE), m_bDocumentColors(FALSE)
{
    CRAZPColorBar::InitColors(NULL, m_Colors);
    // An inherited member, so it has to be set in the body rather than in the initialiser list.
    m_bSplit = TRUE;
}

CRAZPRibbonColorButton::CRAZPRibbonColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, COLORREF color)
    : CRAZPRibbonButton(nID, lpszText, nSmallImageIndex), m_Color(color), m_ColorAutomatic(RGB(0, 0, 0)),
      m_nColumns(-1), m_bAutomaticButton(FALSE), m_bOtherButton(FALSE), m_bDocumentColors(FALSE)
{
    CRAZPColorBar::InitColors(NULL, m_Colors);
    m_bSplit = TRUE;
}

void CRAZPRibbonColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_bAutomaticButton = bEnable;
    // NULL becomes an empty string. The flag alone decides whether the popup gets a label, so an
    // enabled button with no text passes "" and a disabled one passes NULL.
    m_strAutomaticLabel = lpszLabel != NULL ? lpszLabel : _T("");
    m_ColorAutomatic = colorAutomatic;
}

void CRAZPRibbonColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_bOtherButton = bEnable;
    m_strOtherLabel = lpszLabel != NULL ? lpszLabel : _T("");
}

void CRAZPRibbonColorButton::EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_bDocumentColors = bEnable;
    m_strDocumentColorsLabel = lpszLabel != NULL ? lpszLabel : _T("");
}

void CRAZPRibbonColorButton::DrawImage(CDC* pDC, int nType, CRect rectImage)
{
    // The strip takes the lowest 4 pixels: an image from 10 to 26 gives a strip from 22 to 26.
    const CRect rectStrip(rectImage.left, rectImage.bottom - 4, rectImage.right, rectImage.bottom);
    CRect rectUp = rectImage;
    rectUp.OffsetRect(0, -1);
    CRAZPRibbonButton::DrawImage(pDC, nType, rectUp);
    COLORREF color = g_razpGlobalData.clrBtnShadow;
    // The value -1 stands for automatic and is not a paintable colour, so it is replaced by
    // m_ColorAutomatic here.
    if (!IsDisabled())
        color = m_Color == (COLORREF)-1 ? m_ColorAutomatic : m_Color;
    CBrush br(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    CBrush* pOldBrush = pDC->SelectObject(&br);
    // With the null pen GDI fills one pixel less in width and height, so the strip from 22 to 26
    // covers rows 22 to 24.
    CPen* pOldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
    pDC->Rectangle(rectStrip);
    // Both old objects go back before br leaves scope, since GDI cannot delete a brush that is
    // still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CRAZPRibbonColorButton::OnShowPopupMenu()
{
    if (IsDisabled())
        return;
    CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CList<COLORREF, COLORREF> lstDocColors;
    // The frame's handler of the document colours may delete this button
    // (it rebuilds the panel) or the bar: then no popup opens.
    if (m_bDocumentColors) {
        // The guard covers bar and button together. The list of colours is a local, so the handler
        // can fill it even while the button goes away.
        CRAZPSenderGuard guard(pBar, m_liveMark);
        if (!RAZPSendNotice(guard, RAZPGetTopLevelFrame(pBar), RAZTOOLBAR__GETDOCUMENTCOLORS, (WPARAM)m_nID,
                            (LPARAM)&lstDocColors))
            return;
    }
    // m_rect is in the coordinates of the hosting window, so a button on a popup panel converts
    // through that panel's menu bar and others through the ribbon bar.
    CPoint pt(m_rect.left, m_rect.bottom);
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
        m_pParentMenuBar->ClientToScreen(&pt);
    else
        pBar->ClientToScreen(&pt);
    CColorPopup* pPopup = new CColorPopup(this, m_Colors, m_Color, m_bAutomaticButton ? (LPCTSTR)m_strAutomaticLabel : NULL,
                                          m_bOtherButton ? (LPCTSTR)m_strOtherLabel : NULL,
                                          m_bDocumentColors ? (LPCTSTR)m_strDocumentColorsLabel : NULL, lstDocColors,
                                          m_nColumns, m_ColorAutomatic, m_nID);
    if (!OpenPopup(pPopup, pBar, pt, NULL, TRUE))
        return;
    if (m_pParentCategory != NULL)
        m_pParentCategory->HighlightPanel(NULL, CPoint(-1, -1));  // last act: the popup is open
}

void CRAZPRibbonColorButton::UpdateColor(COLORREF color)
{
    // Picking the colour already shown sends no command.
    if (color == m_Color)
        return;
    m_Color = color;
    // Twins get the value directly instead of through UpdateColor, so one pick sends one command.
    ForEachTwin<CRAZPRibbonColorButton>([color](CRAZPRibbonColorButton* pTwin) {
        pTwin->m_Color = color;
        pTwin->Redraw();
    });
    // The command may delete this button (a handler that rebuilds its panel
    // or the quick access toolbar) or the popup that shows it: the popup is
    // closed and the button redrawn only while each lives.
    const BOOL bInPopup = m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL;
    // Looked up before the command runs, because m_pParentMenuBar cannot be read once the button
    // is gone.
    CFrameWnd* pHost = bInPopup ? RAZPGetParentFrame(m_pParentMenuBar) : NULL;
    CRAZPSenderGuard guardHost(pHost);
    CRAZPSenderGuard guardThis(m_liveMark);
    RAZPNotify(guardThis, [&] { NotifyCommand(FALSE); });
    if (bInPopup) {
        if (pHost != NULL && guardHost.Lived())
            pHost->PostMessage(WM_CLOSE);
    } else if (guardThis.Lived()) {
        Redraw();
    }
}

void CRAZPRibbonColorButton::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    CRAZPRibbonButton::CopyFrom(s);
    const CRAZPRibbonColorButton* pSrc =
        DYNAMIC_DOWNCAST(CRAZPRibbonColorButton, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    m_Color = pSrc->m_Color;
    m_ColorAutomatic = pSrc->m_ColorAutomatic;
    // CArray has no assignment, so the table is emptied and refilled item by item.
    m_Colors.RemoveAll();
    for (INT_PTR i = 0; i < pSrc->m_Colors.GetSize(); i++)
        m_Colors.Add(pSrc->m_Colors[i]);
    m_nColumns = pSrc->m_nColumns;
    m_bAutomaticButton = pSrc->m_bAutomaticButton;
    m_bOtherButton = pSrc->m_bOtherButton;
    m_bDocumentColors = pSrc->m_bDocumentColors;
    m_strAutomaticLabel = pSrc->m_strAutomaticLabel;
    m_strOtherLabel = pSrc->m_strOtherLabel;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
}
