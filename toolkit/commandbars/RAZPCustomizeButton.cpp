// The chevron of a toolbar: fields, size, drawing, copy and parent change.
#include "RAZPCustomizeButton.h"
#include "RAZPToolBar.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"

IMPLEMENT_SERIAL(CCustomizeButton, CRAZPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton()
{
    Initialize();
}

CCustomizeButton::CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
{
    Initialize();
    m_iCustomizeCmdId = uiCustomizeCmdId;
    m_strCustomizeText = strCustomizeText;
}

CCustomizeButton::~CCustomizeButton() {}

void CCustomizeButton::Initialize()
{
    m_iCustomizeCmdId = 0;
    m_strCustomizeText.Empty();
    m_pWndParentToolbar = NULL;
    m_bIsPipeStyle = FALSE;
    m_bDefaultDraw = TRUE;
    m_sizeExtra = CSize(0, 0);
    m_bIsExtraSize = TRUE;
    m_bOnRebar = FALSE;
    m_bMenuRightAlign = TRUE;
}


void CCustomizeButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarMenuButton::CopyFrom(s);
    const CCustomizeButton* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CRAZPToolbarButton*>(&s));
    if (pSrc == NULL)
        return;
    m_iCustomizeCmdId = pSrc->m_iCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bIsPipeStyle = pSrc->m_bIsPipeStyle;
    m_bIsExtraSize = pSrc->m_bIsExtraSize;
    m_bMenuRightAlign = pSrc->m_bMenuRightAlign;
}

SIZE CCustomizeButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bIsPipeStyle)
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        m_strText.LoadString(17017);
    if (m_pWndParentToolbar != NULL && !m_pWndParentToolbar->IsDocked())
        return CSize(0, 0);
    const int nMargin = CRAZPVisualManager::GetInstance()->GetCustomizeButtonMargin();
    CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    if (CRAZPToolBar::m_bLargeIcons)
        sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
    if (bHorz)
        return CSize(sizeGlyph.cx + 2 * nMargin, sizeDefault.cy);
    return CSize(sizeDefault.cx, sizeGlyph.cy + 2 * nMargin);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL)
{
    if (m_bMenuMode)
        return;
    m_bDefaultDraw = TRUE;
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());
    if (m_bDefaultDraw) {
        const int nMargin = CRAZPVisualManager::GetInstance()->GetCustomizeButtonMargin();
        CSize sizeGlyph = CRAZPMenuGlyphs::Size();
        if (CRAZPToolBar::m_bLargeIcons)
            sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
        const BOOL bShift = ((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) || IsDroppedDown());
        if (m_iCustomizeCmdId > 0) {
            CRect rectBand = rect;
            if (bHorz)
                rectBand.top = rectBand.bottom - (2 * nMargin + sizeGlyph.cy);
            else
                rectBand.right = rectBand.left + 2 * nMargin + sizeGlyph.cx;
            if (bShift)
                rectBand.OffsetRect(1, 1);
            CRAZPMenuGlyphs::Draw(pDC, bHorz ? 0 : 9, rectBand, 0, sizeGlyph);
        }
        if (!m_lstInvisibleButtons.IsEmpty()) {
            CRect rectBand = rect;
            if (bHorz)
                rectBand.bottom = rectBand.top + 2 * nMargin + sizeGlyph.cy;
            else
                rectBand.left = rectBand.right - (2 * nMargin + sizeGlyph.cx);
            if (bShift)
                rectBand.OffsetRect(1, 1);
            CRAZPMenuGlyphs::Draw(pDC, bHorz ? 11 : 8, rectBand, 0, sizeGlyph);
        }
    }
    if (!bCustomizeMode) {
        if ((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) || IsDroppedDown())
            CRAZPVisualManager::GetInstance()->DrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && !(m_nStyle & 0x150000))
            CRAZPVisualManager::GetInstance()->DrawButtonBorder(pDC, this, rect, 2);
    }
}

void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CRAZPToolBar, pWndParent);
    m_pParentBar = pWndParent;
    m_bShowText = FALSE;
    m_bIsPipeStyle = FALSE;
    m_bOnRebar = pWndParent != NULL && pWndParent->GetParent() != NULL &&
                 pWndParent->GetParent()->IsKindOf(RUNTIME_CLASS(CRAZPReBar));
}

void CCustomizeButton::OnCancelMode()
{
    CRAZPToolbarMenuButton::OnCancelMode();
    if (GetExtraSize() != CSize(0, 0) && m_pWndParentToolbar != NULL)
        m_pWndParentToolbar->InvalidateButton(m_pWndParentToolbar->ButtonToIndex(this));
}

// The popup and the running of its items come with the menu bar.
CRAZPPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    return NULL;
}

BOOL CCustomizeButton::InvokeCommand(CRAZPPopupMenuBar*, const CRAZPToolbarButton*)
{
    return FALSE;
}
