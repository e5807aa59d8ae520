/*
 * Implements a ribbon button that runs a command, drops down a menu, or does both through two
 * separate parts. Layout measures the texts first, then derives the size from the cached text
 * sizes, the images and the margins. Drawing places image, label and arrow and also records the
 * menu and command rectangles, which the mouse handlers use for hit-testing, so the parts match
 * what was drawn last. The button deletes its sub-items, but destroys a menu handle only if it was
 * given ownership. A button linked to an original takes its images from there.
 */
#include "RAZPRibbonButton.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "../commandbars/RAZPActivePopupMenu.h"
#include "../core/RAZPVisualManager.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPMenuGlyphs.h"

IMPLEMENT_DYNCREATE(CRAZPRibbonButton, CRAZPBaseRibbonElement)

CRAZPRibbonButton::CRAZPRibbonButton()
    : m_sizeTextRight(0, 0), m_sizeTextBottom(0, 0), m_nSmallImageIndex(-1), m_nLargeImageIndex(-1),
      m_hMenu(NULL), m_bRightAlignMenu(FALSE), m_bSplit(TRUE), m_nMenuArrowMargin(2), m_bOwnsMenu(FALSE),
      m_szMargin(3, 2), m_rectMenu(0, 0, 0, 0), m_rectCommand(0, 0, 0, 0), m_bMenuOnBottom(FALSE),
      m_bMenuAreaHighlighted(FALSE), m_bCommandAreaHighlighted(FALSE), m_hIcon(NULL), m_bComboLook(FALSE),
      m_bPopupClosePending(FALSE), m_bShowDescription(FALSE)
{
}

// An image index below 0 means there is no image of that size; GetImageSize then reports (0, 0),
// and sizing and drawing choose another form.
CRAZPRibbonButton::CRAZPRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex)
    : CRAZPRibbonButton()
{
    m_nID = nID;
    SetText(lpszText);
    m_nSmallImageIndex = nSmallImageIndex;
    m_nLargeImageIndex = nLargeImageIndex;
}

CRAZPRibbonButton::~CRAZPRibbonButton()
{
    RemoveAllSubItems();
    DestroyOwnedMenu();
}

// Ends with no menu and no ownership in every case, so a second call does nothing. A borrowed
// handle is forgotten but not destroyed.
void CRAZPRibbonButton::DestroyOwnedMenu()
{
    if (m_bOwnsMenu && m_hMenu != NULL)
        ::DestroyMenu(m_hMenu);
    m_hMenu = NULL;
    m_bOwnsMenu = FALSE;
}

void CRAZPRibbonButton::SetMenu(HMENU hMenu, BOOL bOwn)
{
    DestroyOwnedMenu();
    m_hMenu = hMenu;
    // Ownership is recorded only for a real handle, so passing NULL simply removes the menu.
    m_bOwnsMenu = bOwn && hMenu != NULL;
}

// Takes over the sub-item: RemoveAllSubItems deletes it later, so it must be on the heap and must
// not belong to another button.
void CRAZPRibbonButton::AddSubItem(CRAZPBaseRibbonElement* pSubItem)
{
    if (pSubItem == NULL)
        return;
    pSubItem->SetParentElement(this);
    pSubItem->SetParentCategory(m_pParentCategory);
    m_arSubItems.Add(pSubItem);
}

void CRAZPRibbonButton::RemoveAllSubItems()
{
    RAZPDeleteRibbonElements(m_arSubItems);
}

void CRAZPRibbonButton::SetText(LPCTSTR lpszText)
{
    CRAZPBaseRibbonElement::SetText(lpszText);
    // OnCalcTextSize keeps sizes it has already worked out, so a new text must drop them or the
    // button would keep the width of the old one.
    CleanUpSizes();
    // A button with text gets a side margin of 5 instead of 3. GetRegularSize counts it three
    // times for a side label: left, between image and text, and right.
    m_szMargin.cx = m_strText.IsEmpty() ? 3 : 5;
}

void CRAZPRibbonButton::SetDescription(LPCTSTR lpszText)
{
    CRAZPBaseRibbonElement::SetDescription(lpszText);
    // The description affects the measured size only while it is shown, so otherwise the cached
    // sizes stay valid.
    if (m_bShowDescription)
        CleanUpSizes();
}

CString CRAZPRibbonButton::GetToolTipText() const
{
    // The description is already readable on the button, so no tip is given. In quick access mode
    // the button draws no text, and the base class tip is used.
    if (!m_bQuickAccessMode && m_bShowDescription && !m_strDescription.IsEmpty())
        return CString();
    return CRAZPBaseRibbonElement::GetToolTipText();
}

void CRAZPRibbonButton::SetParentCategory(CRAZPRibbonCategory* pCategory)
{
    CRAZPBaseRibbonElement::SetParentCategory(pCategory);
    // Sub-items look up their images by index in their category, so they must follow the button to
    // its new one.
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); i++)
        m_arSubItems[i]->SetParentCategory(pCategory);
}

void CRAZPRibbonButton::SetOriginal(CRAZPBaseRibbonElement* pOriginal)
{
    CRAZPBaseRibbonElement::SetOriginal(pOriginal);
    CRAZPRibbonButton* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pOriginal);
    // Sub-items are paired with those of the original by position. With different counts the pairs
    // could not be trusted to match, so none are linked.
    if (pSrc == NULL || pSrc->m_arSubItems.GetSize() == 0 ||
        pSrc->m_arSubItems.GetSize() != m_arSubItems.GetSize())
        return;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); i++)
        m_arSubItems[i]->SetOriginal(pSrc->m_arSubItems[i]);
}

// Returns the first match in array order. Each lookup passed in calls the sub-item's own search,
// so nested menus are searched depth first, and with duplicate IDs the earliest one wins.
template <typename Find>
CRAZPBaseRibbonElement* CRAZPRibbonButton::FindInSubItems(Find find) const
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = find(m_arSubItems[i]);
        if (p != NULL)
            return p;
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonButton::FindByID(UINT uiCmdID)
{
    if (m_nID == uiCmdID)
        return this;
    return FindInSubItems([uiCmdID](CRAZPBaseRibbonElement* p) { return p->FindByID(uiCmdID); });
}

CRAZPBaseRibbonElement* CRAZPRibbonButton::FindByData(DWORD dwData)
{
    if (m_dwData == dwData)
        return this;
    return FindInSubItems([dwData](CRAZPBaseRibbonElement* p) { return p->FindByData(dwData); });
}

int CRAZPRibbonButton::AddToListBox(CListBox* pWndListBox, BOOL bDeep)
{
    // The result is the index of this button's own entry; the entries of the sub-items are added
    // after it and their indices are dropped.
    const int nIndex = CRAZPBaseRibbonElement::AddToListBox(pWndListBox, bDeep);
    if (bDeep) {
        for (INT_PTR i = 0; i < m_arSubItems.GetSize(); i++)
            m_arSubItems[i]->AddToListBox(pWndListBox, TRUE);
    }
    return nIndex;
}

void CRAZPRibbonButton::ClosePopupMenu()
{
    // A sub-item's popup that closes reaches the frame's hooks, which may
    // delete this button.
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); i++) {
        CRAZPBaseRibbonElement* pSubItem = m_arSubItems[i];
        // Once the guard reports that the button is gone, m_arSubItems is gone too, so the method
        // leaves without calling the base class.
        if (!RAZPNotify(guard, [&] { pSubItem->ClosePopupMenu(); }))
            return;
    }
    CRAZPBaseRibbonElement::ClosePopupMenu();
}

// The old menu and sub-items are released first, since the assignments below would otherwise lose
// the only pointers to them. If the source is another kind of element, the button keeps just what
// the base class copied.
void CRAZPRibbonButton::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    DestroyOwnedMenu();
    RemoveAllSubItems();
    CRAZPBaseRibbonElement::CopyFrom(s);
    const CRAZPRibbonButton* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonButton, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    m_nSmallImageIndex = pSrc->m_nSmallImageIndex;
    m_nLargeImageIndex = pSrc->m_nLargeImageIndex;
    m_hMenu = pSrc->m_hMenu;
    // The handle is shared but stays with the source or its owner. Taking ownership here as well
    // would destroy the same menu twice; as it is, the handle works only as long as the owner
    // keeps it alive.
    m_bOwnsMenu = FALSE;
    m_bRightAlignMenu = pSrc->m_bRightAlignMenu;
    m_bSplit = pSrc->m_bSplit;
    m_szMargin = pSrc->m_szMargin;
    m_hIcon = pSrc->m_hIcon;
    m_bComboLook = pSrc->m_bComboLook;
    m_bShowDescription = pSrc->m_bShowDescription;
    for (INT_PTR i = 0; i < pSrc->m_arSubItems.GetSize(); i++) {
        CRAZPBaseRibbonElement* pSrcItem = pSrc->m_arSubItems[i];
        CRAZPBaseRibbonElement* pItem =
            DYNAMIC_DOWNCAST(CRAZPBaseRibbonElement, pSrcItem->GetRuntimeClass()->CreateObject());
        if (pItem == NULL)
            continue;
        pItem->CopyFrom(*pSrcItem);
        m_arSubItems.Add(pItem);
    }
}

// ---------------------------------------------------------------------------
// Images

CRAZPRibbonElementGroup* CRAZPRibbonButton::GetImagesGroup() const
{
    CRAZPRibbonElementGroup* pGroup = DYNAMIC_DOWNCAST(CRAZPRibbonElementGroup, m_pParentElement);
    // A group without images of its own counts as no group, and the button falls back to the
    // images of its category.
    return pGroup != NULL && pGroup->HasGroupImages() ? pGroup : NULL;
}

// Type 0 is the large image and type 1 the small one. The sources are tried in a fixed order:
// original, icon, group, category. DrawImage follows the same order, and the two must stay in
// step, or the space reserved would not fit the image drawn.
CSize CRAZPRibbonButton::GetImageSize(int nType) const
{
    CRAZPRibbonButton* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonButton, m_pOriginal);
    if (pSrc != NULL)
        return pSrc->GetImageSize(nType);
    if (m_hIcon != NULL)
        return CSize(g_razpGlobalData.cxSmallIcon, g_razpGlobalData.cySmallIcon);
    const int nIndex = nType == 0 ? m_nLargeImageIndex : m_nSmallImageIndex;
    if (nIndex < 0)
        return CSize(0, 0);
    if (CRAZPRibbonElementGroup* pGroup = GetImagesGroup())
        return pGroup->GetImageSize();
    const BOOL bLarge = nType == 0;
    // An index past the end of the category's list counts as no image, so layout does not reserve
    // space for something DrawImage would skip.
    if (m_pParentCategory == NULL || nIndex >= m_pParentCategory->GetImageCount(bLarge))
        return CSize(0, 0);
    return m_pParentCategory->GetImageSize(bLarge);
}

void CRAZPRibbonButton::DrawImage(CDC* pDC, int nType, CRect rectImage)
{
    CRAZPRibbonButton* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonButton, m_pOriginal);
    if (pSrc != NULL) {
        // The original draws with its own icon and indices but with this button's rectangle and
        // disabled state. Both are put back afterwards, because the original is still an element
        // with its own place.
        const CRect rectSave = pSrc->m_rect;
        const BOOL bSaveDisabled = pSrc->m_bDisabled;
        pSrc->m_rect = m_rect;
        pSrc->m_bDisabled = m_bDisabled;
        pSrc->DrawImage(pDC, nType, rectImage);
        pSrc->m_rect = rectSave;
        pSrc->m_bDisabled = bSaveDisabled;
        return;
    }
    if (m_hIcon != NULL) {
        CPoint pt = rectImage.TopLeft();
        // With neither text nor menu the icon is centred in the whole button: a 16-pixel icon in a
        // button 22 wide starts 3 pixels in. max keeps it from starting left of or above a button
        // that is smaller than the icon.
        if (m_strText.IsEmpty() && m_hMenu == NULL) {
            pt.x = m_rect.left + std::max(0, (m_rect.Width() - g_razpGlobalData.cxSmallIcon) / 2);
            pt.y = m_rect.top + std::max(0, (m_rect.Height() - g_razpGlobalData.cySmallIcon) / 2);
        }
        ::DrawState(pDC->GetSafeHdc(), NULL, NULL, (LPARAM)m_hIcon, 0, pt.x, pt.y, 0, 0,
                    DST_ICON | (IsDisabled() ? DSS_DISABLED : 0));
        return;
    }
    const int nIndex = nType == 0 ? m_nLargeImageIndex : m_nSmallImageIndex;
    if (nIndex < 0)
        return;
    if (CRAZPRibbonElementGroup* pGroup = GetImagesGroup()) {
        // The group gets the small index for both types, since it has a single image size. The
        // large index only decides above whether there is an image at all.
        pGroup->DrawImage(pDC, rectImage, this, m_nSmallImageIndex);
        return;
    }
    const BOOL bLarge = nType == 0;
    if (m_pParentCategory == NULL || nIndex >= m_pParentCategory->GetImageCount(bLarge))
        return;
    if (rectImage.Width() == 0 || rectImage.Height() == 0)
        return;
    m_pParentCategory->DrawImage(pDC, bLarge, nIndex, rectImage, IsDisabled());
}

// ---------------------------------------------------------------------------
// Sizes

void CRAZPRibbonButton::OnCalcTextSize(CDC* pDC)
{
    if (m_strText.IsEmpty() || IsImageOnly()) {
        m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
        return;
    }
    // Both sizes must be set for the cache to count. A button without a large image keeps
    // m_sizeTextBottom at (0, 0) and is measured again on each call.
    if (m_sizeTextRight != CSize(0, 0) && m_sizeTextBottom != CSize(0, 0))
        return;
    m_sizeTextRight = pDC->GetTextExtent(m_strText);
    // Kept apart because the description branch below replaces m_sizeTextRight.cy, while the
    // wrapping of the large label needs the height of one plain line.
    const int nLabelHeight = m_sizeTextRight.cy;
    if (m_bShowDescription && !m_strDescription.IsEmpty()) {
        CFont* pOld = pDC->SelectObject(&g_razpGlobalData.fontBold);
        const CSize sizeBold = pDC->GetTextExtent(m_strText);
        pDC->SelectObject(pOld);
        int nWidth = sizeBold.cx;
        int nDescHeight = 0;
        // Widens the description by 10 pixels at a time until it fits in two lines of label height
        // or is ten times as wide as the bold label. For a bold label of 40 by 13, it tries 40,
        // 50, 60 and so on, until the height is at most 26 or the width reaches 400.
        for (;;) {
            CRect rectDesc(0, 0, nWidth, 10000);
            nDescHeight = pDC->DrawText(m_strDescription, rectDesc, DT_CALCRECT | DT_WORDBREAK);
            if (nDescHeight <= 2 * sizeBold.cy || nWidth >= 10 * sizeBold.cx)
                break;
            nWidth += 10;
        }
        m_sizeTextRight.cx = std::max((int)sizeBold.cx, nWidth);
        m_sizeTextRight.cy = sizeBold.cy + 2 * m_szMargin.cy + std::min(nDescHeight, 2 * (int)sizeBold.cy);
    }
    const CSize sizeImage = GetImageSize(0);
    if (sizeImage == CSize(0, 0)) {
        m_sizeTextBottom = CSize(0, 0);
        return;
    }
    CString strText = m_strText;
    // The extra characters reserve room for the menu arrow, which DrawLargeLabel puts at the end
    // of a label of two lines. They are measured but not drawn.
    if (HasMenu())
        strText += _T("1W");
    // The width grows by at least one pixel per trial, whatever the image width.
    const int nStep = std::max(1, (int)sizeImage.cx / 2);
    // For an image 32 wide the trials are 48, 64, 80 and so on. They stop when the label fits in
    // two lines or its measured width reaches 128, four times the image.
    int nTrial = sizeImage.cx * 3 / 2;
    int w = 0, h = 0;
    for (;;) {
        CRect rectText(0, 0, nTrial, nLabelHeight * 3 / 2);
        h = pDC->DrawText(strText, rectText, DT_CALCRECT | DT_WORDBREAK);
        w = rectText.Width();
        if (h <= 2 * nLabelHeight) {
            // A one-line label with a menu is given a second line for the arrow. The width is
            // measured again without the extra characters, as the arrow no longer shares the line
            // with the text.
            if (h == nLabelHeight && HasMenu()) {
                h = 2 * nLabelHeight;
                w = pDC->GetTextExtent(m_strText).cx;
            }
            break;
        }
        nTrial += nStep;
        if (w >= 4 * sizeImage.cx)
            break;
    }
    m_sizeTextBottom = CSize(w, std::min(h, 2 * nLabelHeight));
}

// Uses the text sizes cached by OnCalcTextSize, so that has to run first. A large image puts the
// label below it; otherwise, or with m_bTextOnRight, the label stands beside the image.
CSize CRAZPRibbonButton::GetRegularSize(CDC* pDC)
{
    if (m_bQuickAccessMode)
        m_szMargin = CSize(3, 3);
    // CopyFrom adds its sub-items straight to the array, so the category is handed down again
    // before anything is measured.
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); i++)
        m_arSubItems[i]->SetParentCategory(m_pParentCategory);
    if (m_bQuickAccessMode)
        return GetCompactSize(pDC);
    const CSize sizeLarge = GetImageSize(0);
    if (IsImageOnly())
        return sizeLarge;
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    if (sizeLarge != CSize(0, 0) && !m_bTextOnRight) {
        int cx = std::max((int)sizeLarge.cx, (int)m_sizeTextBottom.cx) + 2 * m_szMargin.cx;
        if (IsDefaultPanelButton())
            cx += 2 * m_szMargin.cx;
        int cy = sizeLarge.cy + 2 * m_szMargin.cy;
        if (m_sizeTextBottom.cy != 0) {
            cy += m_sizeTextBottom.cy + 2 * m_szMargin.cy;
            // A one-line label still takes the height of two, so that neighbouring large buttons
            // match. With an image 32 high, a margin of 2 and lines of 13, one line gives 36 + 17
            // + 13 = 66 and two lines give 36 + 30 = 66.
            if (m_sizeTextBottom.cy == m_sizeTextRight.cy)
                cy += m_sizeTextBottom.cy;
        } else if (HasMenu()) {
            cy += sizeGlyph.cy + 2 * m_nMenuArrowMargin;
        }
        return CSize(cx, cy);
    }
    const CSize sizeImage = (m_bTextOnRight && sizeLarge != CSize(0, 0)) ? sizeLarge : GetImageSize(1);
    int cx = sizeImage.cx + 2 * m_szMargin.cx;
    if (m_sizeTextRight.cx > 0)
        cx += m_sizeTextRight.cx + m_szMargin.cx;
    int cy = std::max((int)sizeImage.cy, (int)m_sizeTextRight.cy) + 2 * m_szMargin.cy;
    if (sizeImage.cy == 0)
        cy += 2 * m_szMargin.cy;
    if (HasMenu()) {
        cx += sizeGlyph.cx;
        // The extra margin is for a split button that has a command of its own; the IDs 0 and -1
        // stand for no command.
        if (m_bSplit && m_nID != 0 && m_nID != (UINT)-1)
            cx += m_nMenuArrowMargin;
    }
    return CSize(cx, cy);
}

CSize CRAZPRibbonButton::GetCompactSize(CDC* pDC)
{
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    const CSize sizeSmall = GetImageSize(1);
    if (m_bQuickAccessMode) {
        m_szMargin = CSize(3, 3);
        // Without a small image, 16 by 16 is reserved for the placeholder that ChooseImageForm
        // selects in the same case.
        CSize size = sizeSmall == CSize(0, 0) ? CSize(16, 16) : sizeSmall;
        size.cx += 2 * m_szMargin.cx;
        size.cy += 2 * m_szMargin.cy;
        if (HasMenu())
            size.cx += m_nMenuArrowMargin + sizeGlyph.cx;
        return size;
    }
    if (IsImageOnly())
        return sizeSmall;
    if (GetImageSize(0) != CSize(0, 0)) {
        // There is no endless recursion here: GetRegularSize calls back only in quick access mode,
        // which has already returned above.
        if (sizeSmall == CSize(0, 0))
            return GetRegularSize(pDC);
        int cx = GetImageTextGap() + 2 * m_szMargin.cx + m_sizeTextRight.cx + sizeSmall.cx;
        const int cy = std::max((int)m_sizeTextRight.cy, (int)sizeSmall.cy) + 2 * m_szMargin.cy;
        if (HasMenu())
            cx += sizeGlyph.cx + 2 * m_nMenuArrowMargin;
        return CSize(cx, cy);
    }
    const int nArrow = HasMenu() ? m_nMenuArrowMargin + sizeGlyph.cx : 0;
    if (sizeSmall == CSize(0, 0))
        return CSize(m_sizeTextRight.cx + 2 * m_szMargin.cx + nArrow, m_sizeTextRight.cy + 2 * m_szMargin.cy);
    // With a small image but no large one, the compact form drops its label, so no text width is
    // counted. ChooseImageForm turns the text off in the same case.
    return CSize(sizeSmall.cx + 2 * m_szMargin.cx + nArrow, sizeSmall.cy + 2 * m_szMargin.cy);
}

// ---------------------------------------------------------------------------
// Drawing

int CRAZPRibbonButton::DrawLabelText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags)
{
    return pDC->DrawText(strText, rectText, uiDTFlags);
}

// The visual manager sees a button with a menu as enabled. The flag is put back straight away, so
// that the text and arrow drawn later still use the real state.
COLORREF CRAZPRibbonButton::OnFillBackground(CDC* pDC)
{
    const BOOL bSave = m_bDisabled;
    if (HasMenu())
        m_bDisabled = FALSE;
    const COLORREF clr = CRAZPVisualManager::GetInstance()->FillRibbonButton(pDC, this);
    m_bDisabled = bSave;
    return clr;
}

void CRAZPRibbonButton::OnDrawBorder(CDC* pDC)
{
    const BOOL bSave = m_bDisabled;
    if (HasMenu())
        m_bDisabled = FALSE;
    CRAZPVisualManager::GetInstance()->DrawRibbonButtonBorder(pDC, this);
    m_bDisabled = bSave;
}

void RAZPDrawRibbonGlyph(CDC* pDC, int nGlyph, const CRect& rect, BOOL bDisabled)
{
    // A white copy one pixel lower, drawn first, gives the glyph its light lower edge.
    CRect rectWhite = rect;
    rectWhite.OffsetRect(0, 1);
    CRAZPMenuGlyphs::Draw(pDC, nGlyph, rectWhite, CRAZPMenuGlyphs::ImageWhite);
    CRAZPMenuGlyphs::Draw(pDC, nGlyph, rect, bDisabled ? CRAZPMenuGlyphs::ImageGray : CRAZPMenuGlyphs::ImageBlack);
}

// Adjusts the state flags for one drawing and returns the real ones. EndDrawState must get them
// back on every path, or the mouse handlers would work with the drawing's values.
CRAZPRibbonButton::SavedFlags CRAZPRibbonButton::BeginDrawState()
{
    const SavedFlags saved = {m_bDisabled, m_bHighlighted, m_bDroppedDown, m_bMenuAreaHighlighted,
                             m_bCommandAreaHighlighted};
    // A disabled split button loses its highlight, while one that is not split is drawn enabled,
    // because OnLButtonDown still opens its menu.
    if (m_bDisabled && HasMenu()) {
        if (m_bSplit)
            m_bHighlighted = FALSE;
        else
            m_bDisabled = FALSE;
    }
    if (m_bPopupClosePending)
        m_bDroppedDown = FALSE;
    // This comes last on purpose: keyboard focus highlights both parts, even where the step above
    // has cleared the highlight.
    if (m_bFocused)
        m_bHighlighted = m_bMenuAreaHighlighted = m_bCommandAreaHighlighted = TRUE;
    return saved;
}

void CRAZPRibbonButton::EndDrawState(const SavedFlags& saved)
{
    m_bDisabled = saved.bDisabled;
    m_bHighlighted = saved.bHighlighted;
    m_bDroppedDown = saved.bDroppedDown;
    m_bMenuAreaHighlighted = saved.bMenuAreaHighlighted;
    m_bCommandAreaHighlighted = saved.bCommandAreaHighlighted;
}

// Resets both hit-test rectangles and, for a split button, divides the button into a command part
// on the left and a menu part on the right. Without a split they stay empty, which the mouse
// handlers take to mean the whole button. The arrow rectangle returned is empty when there is no
// menu.
CRect CRAZPRibbonButton::LayoutMenuParts()
{
    CRect rectArrow(0, 0, 0, 0);
    m_rectMenu.SetRectEmpty();
    m_rectCommand.SetRectEmpty();
    m_bMenuOnBottom = FALSE;
    if (HasMenu()) {
        rectArrow = m_rect;
        rectArrow.left = m_rect.right - m_nMenuArrowMargin - CRAZPMenuGlyphs::Size().cx;
        rectArrow.bottom -= 2 * m_nMenuArrowMargin;
        if (m_bSplit) {
            m_rectMenu = m_rect;
            m_rectMenu.left = rectArrow.left;
            m_rectCommand = m_rect;
            m_rectCommand.right = m_rectMenu.left;
        }
    }
    return rectArrow;
}

// Decides which image is drawn and whether text goes with it, following the same cases as
// GetRegularSize and GetCompactSize. The type is 0 for large, 1 for small and -1 for none. A
// change to one of the three has to be made in the others, or the content will not fit the size.
CRAZPRibbonButton::ImageForm CRAZPRibbonButton::ChooseImageForm() const
{
    const CSize sizeLarge = GetImageSize(0), sizeSmall = GetImageSize(1);
    ImageForm form = {-1, FALSE, !IsImageOnly(), FALSE, CSize(0, 0)};
    if (m_bQuickAccessMode) {
        form.bDrawText = FALSE;
        if (sizeSmall != CSize(0, 0))
            form.nType = 1;
        else
            form.bPlaceholder = TRUE;
    } else if (m_bCompact) {
        if (sizeSmall == CSize(0, 0)) {
            form.nType = sizeLarge != CSize(0, 0) ? 0 : -1;
        } else {
            form.nType = 1;
            if (sizeLarge == CSize(0, 0))
                form.bDrawText = FALSE;
        }
    } else {
        form.nType = sizeLarge != CSize(0, 0) ? 0 : (sizeSmall != CSize(0, 0) ? 1 : -1);
    }
    form.size = form.bPlaceholder ? CSize(16, 16) : (form.nType == 0 ? sizeLarge : (form.nType == 1 ? sizeSmall : CSize(0, 0)));
    // A large image alone does not make the large form: with m_bTextOnRight it is drawn at full
    // size but with the label beside it.
    form.bLarge = form.nType == 0 && !m_bTextOnRight && !m_bQuickAccessMode;
    return form;
}

CRect CRAZPRibbonButton::PlaceImage(const ImageForm& form)
{
    CRect rectImage = m_rect;
    rectImage.DeflateRect(m_szMargin);
    if (form.bLarge) {
        // Centres the image with one pixel of shift to the right: in a button from 0 to 50 with a
        // margin of 5, a 32-pixel image runs from 10 to 42.
        rectImage.left = (rectImage.left + rectImage.right) / 2 - form.size.cx / 2 + 1;
        if (m_strText.IsEmpty() || !form.bDrawText)
            rectImage.top += std::max(0, (rectImage.Height() - (int)form.size.cy) / 2);
        else
            rectImage.top += m_szMargin.cy;
        // The large form splits top and bottom, replacing the left and right parts set by
        // LayoutMenuParts, which must therefore run first. With the button top at 0, a margin of 2
        // and an image 32 high, the image ends at 36 and the menu part starts at 39.
        if (m_bSplit && HasMenu()) {
            m_rectMenu = m_rect;
            m_rectMenu.top = rectImage.top + form.size.cy + m_szMargin.cy + 1;
            m_rectCommand = m_rect;
            m_rectCommand.bottom = m_rectMenu.top;
            m_bMenuOnBottom = TRUE;
        }
    } else {
        rectImage.top += std::max(0, (rectImage.Height() - (int)form.size.cy) / 2);
    }
    rectImage.right = rectImage.left + form.size.cx;
    rectImage.bottom = rectImage.top + form.size.cy;
    return rectImage;
}

void CRAZPRibbonButton::DrawLargeLabel(CDC* pDC, const CRect& rectImage, CRect& rectArrow)
{
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    const int nLine = m_sizeTextRight.cy;
    CRect rectText = m_rect;
    rectText.top = rectImage.bottom + m_szMargin.cy;
    const int nDrawn = DrawLabelText(pDC, m_strText, rectText, DT_CENTER | DT_WORDBREAK);
    if (!HasMenu())
        return;
    // After a single line, the arrow gets the free strip along the bottom of the button. After two
    // lines it moves to the right end of the last line, into the room reserved by OnCalcTextSize.
    if (nDrawn <= nLine) {
        rectArrow = m_rect;
        rectArrow.DeflateRect(m_nMenuArrowMargin, m_nMenuArrowMargin);
        rectArrow.top = rectArrow.bottom - sizeGlyph.cy;
    } else {
        rectArrow.top = m_rect.bottom - nLine;
        rectArrow.bottom = rectArrow.top + sizeGlyph.cy;
        rectArrow.right = m_rect.right - m_nMenuArrowMargin;
        rectArrow.left = rectArrow.right - sizeGlyph.cx;
    }
}

void CRAZPRibbonButton::DrawSideLabel(CDC* pDC, const CRect& rectImage, CSize sizeImage)
{
    CRect rectText = m_rect;
    // In a menu the text starts at a common offset instead of behind the image, so labels line up
    // even when their images differ in width or are absent.
    if (m_nMenuTextOffset > 0)
        rectText.left = m_rect.left + m_nMenuTextOffset + 3 * m_szMargin.cx;
    else
        rectText.left = sizeImage.cx > 0 ? rectImage.right + GetImageTextGap() : m_rect.left + m_szMargin.cx;
    if (!m_bShowDescription || m_strDescription.IsEmpty()) {
        DrawLabelText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER);
        return;
    }
    CFont* pOld = pDC->SelectObject(&g_razpGlobalData.fontBold);
    // Centres label and description as one block. In a button 60 high with a block of 43 (label
    // 13, margins 4, description 26), the block starts at 8 and the description at 8 + 13 + 2 =
    // 23.
    const int nBlockTop = m_rect.top + std::max(0, (m_rect.Height() - (int)m_sizeTextRight.cy) / 2);
    CRect rectLabel = rectText;
    rectLabel.top = nBlockTop;
    const int nLabel = DrawLabelText(pDC, m_strText, rectLabel, DT_SINGLELINE);
    pDC->SelectObject(pOld);
    CRect rectDesc = rectText;
    rectDesc.top = nBlockTop + nLabel + m_szMargin.cy;
    rectDesc.right = m_rect.right - m_szMargin.cx;
    pDC->DrawText(m_strDescription, rectDesc, DT_WORDBREAK | DT_END_ELLIPSIS);
}

void CRAZPRibbonButton::DrawMenuArrow(CDC* pDC, const CRect& rectArrow)
{
    if (rectArrow.IsRectEmpty())
        return;
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    CRect rectGlyph = rectArrow;
    // A rectangle taller than the glyph, as for an arrow beside the text, is cut to glyph height
    // around its middle.
    if (rectGlyph.Height() > sizeGlyph.cy) {
        rectGlyph.top += (rectGlyph.Height() - sizeGlyph.cy) / 2;
        rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
    }
    RAZPDrawRibbonGlyph(pDC, IsMenuMode() ? 14 : 0, rectGlyph, IsDisabled());
}

// The order matters: the background covers what was there, so it goes before image and text, and
// its result supplies the text colour. The border is drawn last, on top of the content.
void CRAZPRibbonButton::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    const BOOL bWasDisabled = m_bDisabled;
    const SavedFlags saved = BeginDrawState();
    CRect rectArrow = LayoutMenuParts();
    const ImageForm form = ChooseImageForm();
    // Must follow LayoutMenuParts, which clears the part rectangles that this call may set for the
    // large form.
    const CRect rectImage = PlaceImage(form);

    COLORREF clrText = (COLORREF)-1;
    if (!IsImageOnly())
        clrText = OnFillBackground(pDC);

    if (form.bPlaceholder)
        CRAZPVisualManager::GetInstance()->DrawRibbonDefaultImage(pDC, rectImage, IsDisabled());
    else if (form.nType >= 0)
        DrawImage(pDC, form.nType, rectImage);

    if (form.bDrawText && !m_strText.IsEmpty()) {
        COLORREF clr = clrText;
        // A value of -1 means that the visual manager leaves the text colour to the button.
        if (clr == (COLORREF)-1 && bWasDisabled && m_bSplit)
            clr = g_razpGlobalData.clrGrayText;
        if (clr == (COLORREF)-1)
            clr = IsDisabled() ? g_razpGlobalData.clrGrayText : g_razpGlobalData.clrBarText;
        const COLORREF clrOld = pDC->SetTextColor(clr);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        if (form.bLarge)
            DrawLargeLabel(pDC, rectImage, rectArrow);
        else
            DrawSideLabel(pDC, rectImage, form.size);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }

    if (!IsImageOnly()) {
        DrawMenuArrow(pDC, rectArrow);
        OnDrawBorder(pDC);
    }
    EndDrawState(saved);
}

// Draws the button as a list row: the first nTextOffset pixels hold the image, the text follows,
// and a button with a menu gets a square for the arrow at the right end.
void CRAZPRibbonButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL, BOOL bHighlighted)
{
    const BOOL bSave = m_bDisabled;
    // The list shows each command as available, so the disabled state is lifted for the drawing
    // and put back at the end.
    m_bDisabled = FALSE;
    CRect rectCell = rect;
    rectCell.right = rectCell.left + nTextOffset;
    const CSize sizeSmall = GetImageSize(1);
    if (sizeSmall != CSize(0, 0)) {
        CRect rectImage = rectCell;
        rectImage.DeflateRect(1, 0);
        rectImage.top += std::max(0, (rectImage.Height() - (int)sizeSmall.cy) / 2);
        rectImage.bottom = rectImage.top + sizeSmall.cy;
        DrawImage(pDC, 1, rectImage);
    } else {
        CRAZPVisualManager::GetInstance()->DrawRibbonDefaultImage(pDC, rectCell, FALSE);
    }
    CRect rectText = rect;
    if (HasMenu()) {
        CRect rectGlyph = rect;
        rectGlyph.left = rect.right - rect.Height();
        RAZPDrawRibbonGlyph(pDC, 1, rectGlyph, FALSE);
        rectText.right = rectGlyph.left;
    }
    rectText.left += nTextOffset;
    rectText.DeflateRect(m_szMargin.cx, 0);
    const COLORREF clrOld =
        pDC->SetTextColor(bHighlighted ? g_razpGlobalData.clrHighlightText : g_razpGlobalData.clrWindowText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    m_bDisabled = bSave;
}

// ---------------------------------------------------------------------------
// Mouse

void CRAZPRibbonButton::OnLButtonDown(CPoint point)
{
    CRAZPBaseRibbonElement::OnLButtonDown(point);
    // The menu opens on the press, the command runs on the release. An empty menu rectangle lets
    // the whole button open the menu. While disabled, a split button stays closed, but one that is
    // not split still opens, so its items can be reached. In a menu, a press does not open the
    // submenu here.
    if (HasMenu() && !IsMenuMode() && (m_rectMenu.IsRectEmpty() || m_rectMenu.PtInRect(point)) &&
        (!m_bSplit || !IsDisabled()))
        OnShowPopupMenu();
}

void CRAZPRibbonButton::OnLButtonUp(CPoint point)
{
    // The command needs a press and a release on the button. An open drop-down rules it out, so
    // the press that opened the menu does not also run the command when the mouse is let go.
    if (!IsDisabled() && IsPressed() && IsHighlighted() && !IsDroppedDown() &&
        (m_rectCommand.IsRectEmpty() || m_rectCommand.PtInRect(point)))
        OnClick(point);
}

void CRAZPRibbonButton::OnMouseMove(CPoint point)
{
    // Without a menu or without a command of its own, there are no two parts to tell apart.
    if (!HasMenu() || m_nID == 0 || m_nID == (UINT)-1)
        return;
    const BOOL bMenu = m_rectMenu.PtInRect(point), bCommand = m_rectCommand.PtInRect(point);
    if (bMenu != m_bMenuAreaHighlighted || bCommand != m_bCommandAreaHighlighted) {
        m_bMenuAreaHighlighted = bMenu;
        m_bCommandAreaHighlighted = bCommand;
        // Redrawing can cost the button its life; on a false result no member may be read, not
        // even m_pParentMenuBar.
        if (!RedrawLived())
            return;
        if (m_pParentMenuBar != NULL)
            m_pParentMenuBar->OnChangeHighlighted(this);
    }
}

void CRAZPRibbonButton::OnClick(CPoint point)
{
    // In a menu, an item that only leads to a submenu has no command part, and a click on it runs
    // nothing.
    if (IsMenuMode() && HasMenu() && m_rectCommand.IsRectEmpty())
        return;
    if (m_pParentMenuBar != NULL)
        m_pParentMenuBar->OnClickElement(this, point);  // last act: the callers watch the button
    else
        NotifyCommand(FALSE);
}

void CRAZPRibbonButton::OnShowPopupMenu()
{
    CWnd* pWnd = GetParentWnd();
    CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CRect rectScreen = m_rect;
    // Popups are placed in screen coordinates, while m_rect is relative to the host window.
    pWnd->ClientToScreen(rectScreen);
    CPoint pt(m_bRightAlignMenu ? rectScreen.right : rectScreen.left, rectScreen.bottom);
    CRAZPPopupMenu* pPopup = NULL;
    // Sub-items take precedence: when the button has both, m_hMenu is not used.
    if (m_arSubItems.GetSize() > 0) {
        CRAZPRibbonPanelMenu* pMenu = new CRAZPRibbonPanelMenu(pBar, m_arSubItems);
        pMenu->SetMenuMode(TRUE);
        // From inside a menu, the submenu opens to the right at the height of the item instead of
        // below it.
        if (IsMenuMode())
            pt = CPoint(rectScreen.right, rectScreen.top);
        CRAZPRibbonPanel* pPanel = GetParentPanel();
        CRect rectArea;
        // An area offered by the panel overrides both positions and also sets the preferred size
        // of the popup.
        if (pPanel != NULL && pPanel->GetSubMenuArea(&rectArea)) {
            pWnd->ClientToScreen(rectArea);
            pt = rectArea.TopLeft();
            pMenu->SetPreferedSize(rectArea.Size());
        }
        pPopup = pMenu;
    } else if (m_hMenu != NULL) {
        // The popup that closes first may take this element or its host
        // with it.
        CRAZPSenderGuard guard(pWnd, m_liveMark);
        // One popup is closed before the next opens, except the one that is the parent of the host
        // window: the button sits inside it and would be closed along with it.
        if (g_pActivePopupMenu != NULL && g_pActivePopupMenu->GetSafeHwnd() != NULL &&
            g_pActivePopupMenu != pWnd->GetParent() &&
            !RAZPSendNotice(guard, g_pActivePopupMenu->GetSafeHwnd(), WM_CLOSE, 0, 0))
            return;
        pPopup = new CRAZPPopupMenu;
        pPopup->SetAutoDestroy(FALSE);
        pPopup->SetRightAlign(m_bRightAlignMenu);
    } else {
        return;
    }
    // The popup belongs to the application's main window; the element it
    // drops down from links it to its host.
    OpenPopup(pPopup, CWnd::GetSafeOwner(NULL), pt, m_arSubItems.GetSize() > 0 ? NULL : m_hMenu);
}
