// Ribbon label, palette icon and icon gallery.
#include "RAZPRibbonGallery.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCategory.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPNotify.h"
#include "../core/RAZPVisualManager.h"

// Draws a gallery of strip images in rows, lets the user scroll and pick one, and opens the same
// images as a palette popup; a plain text label serves as the popup's group caption. The gallery
// owns one icon element per image plus three control icons, and it holds the strip, the scroll row
// and the selection that the icons draw from. Icons handle the mouse and pass a click to their
// gallery, which scrolls, opens the popup or selects and sends the command. Image icons come first
// in the element array, so a position there equals the image index. Commands and popups can delete
// the elements involved, so such calls come last or run under a guard.
IMPLEMENT_DYNCREATE(CRAZPRibbonLabel, CRAZPRibbonButton)
IMPLEMENT_DYNCREATE(CRAZPRibbonPaletteIcon, CRAZPRibbonButton)
IMPLEMENT_DYNCREATE(CRAZPRibbonIconGallery, CRAZPRibbonButton)

// ---------------------------------------------------------------------------
// Label

CRAZPRibbonLabel::CRAZPRibbonLabel(LPCTSTR lpszText)
{
    SetText(lpszText);
}

void CRAZPRibbonLabel::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CRect rectText = m_rect;
    rectText.DeflateRect(m_szMargin.cx, 0);
    // In a menu the text rectangle loses 2 pixels at the bottom, which lifts the vertically
    // centred text by 1 pixel.
    if (IsMenuMode())
        rectText.bottom -= 2;
    CRAZPVisualManager::GetInstance()->DrawRibbonLabel(pDC, this, m_rect);
    CString strText = m_strText;
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER);
}

// ---------------------------------------------------------------------------
// Palette icon

CRAZPRibbonPaletteIcon::CRAZPRibbonPaletteIcon(CRAZPRibbonIconGallery* pOwner, int nIndex)
    : m_nIndex(nIndex), m_pOwner(pOwner)
{
    // The owner can be NULL because dynamic creation uses the default arguments; such an icon gets
    // its gallery later through CopyFrom. The methods that use the owner therefore test it first.
    if (pOwner != NULL) {
        m_pParentElement = pOwner;
        m_pParentCategory = pOwner->GetParentCategory();
    }
}

CRAZPRibbonIconGallery* CRAZPRibbonPaletteIcon::GetOwner() const
{
    return m_pOwner;
}

// An image cell is the strip's icon size plus 4 pixels on each side when the gallery has margins:
// a 16x16 icon takes 24x24. This has to agree with the cell size in RepositionIcons and the
// 4-pixel inset in DrawPaletteIcon.
CSize CRAZPRibbonPaletteIcon::GetRegularSize(CDC*)
{
    if (m_pOwner == NULL)
        return CSize(0, 0);
    CSize size = m_pOwner->GetIconSize();
    if (m_pOwner->GetCellMargin() != 0)
        size += CSize(8, 8);
    return size;
}

BOOL CRAZPRibbonPaletteIcon::OnRepeatClick()
{
    // RepositionIcons disables a scroll icon at the first or last row, so a held button stops
    // scrolling there.
    if (IsDisabled() || m_pOwner == NULL)
        return FALSE;
    // last act: the bar's repeat timer watches the icon and itself.
    m_pOwner->OnClickPaletteIcon(this);
    return TRUE;
}

void CRAZPRibbonPaletteIcon::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    CRAZPRibbonButton::CopyFrom(s);
    const CRAZPRibbonPaletteIcon* pSrc =
        DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    // The copy points at the same gallery as its source, not at a copy of it. That is how an icon
    // in the palette popup draws from the ribbon gallery's strip and sends its click there.
    m_nIndex = pSrc->m_nIndex;
    m_pOwner = pSrc->m_pOwner.Get();
    m_bChecked = pSrc->m_bChecked;
}

// A single image can't stand on the toolbar by itself, so the request is passed on for the whole
// gallery.
BOOL CRAZPRibbonPaletteIcon::AddToQuickAccessToolbar(CRAZPRibbonQuickAccessBar& qat)
{
    if (m_pOwner != NULL)
        m_pOwner->AddToQuickAccessToolbar(qat);
    return TRUE;
}

CString CRAZPRibbonPaletteIcon::GetToolTipText() const
{
    // Image icons show the gallery's tooltip, while the scroll and menu icons return an empty
    // string.
    return m_pOwner != NULL && m_nIndex >= 0 ? m_pOwner->GetToolTipText() : CString();
}

void CRAZPRibbonPaletteIcon::OnLButtonDown(CPoint point)
{
    // The button's press may tell a handler that takes the gallery away.
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { CRAZPRibbonButton::OnLButtonDown(point); }))
        return;
    // The menu icon of a gallery in the bar opens the popup under the press,
    // whose release on an image chooses it as a click there does.
    if (m_nIndex == nMenu && m_pOwner != NULL && m_pParentMenuBar == NULL && !IsDisabled())
        m_pOwner->OnShowPopupMenu();  // last act: the popup's opening may delete this icon
}

void CRAZPRibbonPaletteIcon::OnClick(CPoint pt)
{
    if (m_pOwner == NULL)
        return;
    // In the palette popup this icon is a copy, but the gallery searches its own array for the
    // clicked element. Passing the original lets it find the position; an icon without a palette
    // icon as its original passes itself.
    CRAZPRibbonPaletteIcon* pTarget = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_pOriginal);
    // The menu bar and the image test are read into locals before the command runs, because this
    // icon's members may be gone afterwards. The guard watches the menu bar, since that is the
    // object still used after the call.
    CRAZPRibbonPanelMenuBar* pMenuBar = m_pParentMenuBar;
    const BOOL bImage = m_nIndex >= 0;
    // The gallery's command may destroy this icon, the gallery and the
    // popup that shows them.
    CRAZPSenderGuard guard(pMenuBar);
    if (!RAZPNotify(guard, [&] { m_pOwner->OnClickPaletteIcon(pTarget != NULL ? pTarget : this); }))
        return;
    // A chosen image closes the popup (the gallery has sent its command: a
    // second notification would repeat it); scrolling keeps it open.
    if (bImage && pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL)
        pMenuBar->ClosePopupAfterClick(NULL);
    (void)pt;
}

void CRAZPRibbonPaletteIcon::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    // The image goes between background and border, so a highlight fill can't cover it and the
    // border stays on top. Only the gallery has the strip, so it does the drawing of the image.
    if (m_nIndex >= 0) {
        OnFillBackground(pDC);
        if (m_pOwner != NULL)
            m_pOwner->DrawPaletteIcon(pDC, this);
        OnDrawBorder(pDC);
        return;
    }
    CRAZPVisualManager::GetInstance()->DrawRibbonPaletteIcon(pDC, this);
    const int nGlyph = m_nIndex == nScrollUp ? 7 : m_nIndex == nScrollDown ? 0 : 29;
    RAZPDrawRibbonGlyph(pDC, nGlyph, m_rect, IsDisabled());
}

// ---------------------------------------------------------------------------
// Gallery

CRAZPRibbonIconGallery::CRAZPRibbonIconGallery()
    : m_clrIconsFace((COLORREF)-1), m_nIconsInRow(0), m_nVisibleRows(1), m_bNoIconMargins(FALSE), m_nFirstRow(0), m_nMaxFirstRow(0),
      m_nSelected(-1)
{
}

CRAZPRibbonIconGallery::CRAZPRibbonIconGallery(UINT nID, LPCTSTR lpszText, UINT uiImagesResID, int cxIcon,
                                               int nIconsInRow, int nVisibleRows, int nSmallImageIndex,
                                               int nLargeImageIndex)
    : CRAZPRibbonButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex), m_clrIconsFace((COLORREF)-1),
      m_nIconsInRow(nIconsInRow),
      m_nVisibleRows(std::max(1, nVisibleRows)), m_bNoIconMargins(FALSE), m_nFirstRow(0), m_nMaxFirstRow(0),
      m_nSelected(-1)
{
    // Loading comes after the initializers because it builds the icons, which take the command id
    // and row settings set above.
    LoadIcons(uiImagesResID, cxIcon);
}

CRAZPRibbonIconGallery::~CRAZPRibbonIconGallery()
{
    RemoveIcons();
}

// The gallery owns its icon elements, so any icon pointer obtained earlier is invalid after this
// call, which RebuildIcons and the destructor make.
void CRAZPRibbonIconGallery::RemoveIcons()
{
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++)
        delete m_arIcons[i];
    m_arIcons.RemoveAll();
}

BOOL CRAZPRibbonIconGallery::LoadIcons(UINT uiImagesResID, int cxIcon)
{
    // The old strip is dropped before loading, so a zero id or a failed load returns FALSE and
    // doesn't keep the previous images. The icon elements are rebuilt in either case, to match the
    // strip's count.
    m_imagesIcons.Clear();
    // Resetting the face colour makes PrepareIcons create the light and shadow copies again for
    // the new strip.
    m_clrIconsFace = (COLORREF)-1;
    BOOL bOK = FALSE;
    if (uiImagesResID != 0) {
        CBitmap bmp;
        if (bmp.LoadBitmap(uiImagesResID)) {
            BITMAP bm = {};
            bmp.GetBitmap(&bm);
            // Without a positive width the icons are taken as square: a strip 16 pixels high is
            // cut into 16x16 images.
            m_imagesIcons.SetImageSize(CSize(cxIcon > 0 ? cxIcon : bm.bmHeight, bm.bmHeight));
            m_imagesIcons.SetTransparentColor(RGB(255, 0, 255));
            bOK = m_imagesIcons.AddImage((HBITMAP)bmp.Detach()) >= 0;
        }
    }
    RebuildIcons();
    return bOK;
}

// Changes only the row counts and the scroll limit. The icon rectangles stay as they are until the
// next layout or RepositionIcons call.
void CRAZPRibbonIconGallery::SetIcons(int nIconsInRow, int nVisibleRows)
{
    m_nIconsInRow = nIconsInRow;
    m_nVisibleRows = std::max(1, nVisibleRows);
    UpdateMaxFirstRow();
}

// The two arrays run in parallel: entry g of one belongs to entry g of the other, so they must
// grow together. Groups needn't be added in image order, as the popup looks up each image's index
// among them.
void CRAZPRibbonIconGallery::AddGroup(int nFirstIcon, LPCTSTR lpszCaption)
{
    m_arGroupFirst.Add(nFirstIcon);
    m_arGroupNames.Add(lpszCaption != NULL ? lpszCaption : _T(""));
}

void CRAZPRibbonIconGallery::RebuildIcons()
{
    // Image icons must be added first and in strip order. m_nSelected is a position in this array,
    // and the row arithmetic in OnClickPaletteIcon treats it as an image number, so a control icon
    // placed ahead of them would shift both.
    RemoveIcons();
    for (int i = 0; i < m_imagesIcons.GetCount(); i++)
        m_arIcons.Add(new CRAZPRibbonPaletteIcon(this, i));
    m_arIcons.Add(new CRAZPRibbonPaletteIcon(this, CRAZPRibbonPaletteIcon::nScrollUp));
    m_arIcons.Add(new CRAZPRibbonPaletteIcon(this, CRAZPRibbonPaletteIcon::nScrollDown));
    m_arIcons.Add(new CRAZPRibbonPaletteIcon(this, CRAZPRibbonPaletteIcon::nMenu));
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
        m_arIcons[i]->SetParentElement(this);
        m_arIcons[i]->SetParentCategory(m_pParentCategory);
        // Each icon carries the gallery's command id, as the icons have no commands of their own.
        m_arIcons[i]->SetID(m_nID);
    }
    // Rebuilding forgets selection and scroll position; a caller that wants to keep them must set
    // them afterwards, as CopyFrom does.
    m_nSelected = -1;
    m_nFirstRow = 0;
    UpdateMaxFirstRow();
}

void CRAZPRibbonIconGallery::UpdateMaxFirstRow()
{
    const int nCount = m_imagesIcons.GetCount();
    // Rounds up so that a partly filled last row counts. With 23 images, 5 to a row and 2 visible
    // rows, (23 + 4) / 5 gives 5 rows and the last allowed first row is 3. A row length of 0 skips
    // the division and leaves nothing to scroll.
    const int nRows = m_nIconsInRow > 0 ? (nCount + m_nIconsInRow - 1) / m_nIconsInRow : 0;
    m_nMaxFirstRow = std::max(0, nRows - m_nVisibleRows);
    m_nFirstRow = std::min(m_nFirstRow, m_nMaxFirstRow);
}

// The constructor builds the icons before the gallery has been given a category, so a category set
// later has to be handed on to them here.
void CRAZPRibbonIconGallery::SetParentCategory(CRAZPRibbonCategory* pCategory)
{
    CRAZPRibbonButton::SetParentCategory(pCategory);
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++)
        m_arIcons[i]->SetParentCategory(pCategory);
}

void CRAZPRibbonIconGallery::SetParentMenu(CRAZPRibbonPanelMenuBar* pMenuBar)
{
    CRAZPRibbonButton::SetParentMenu(pMenuBar);
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++)
        m_arIcons[i]->SetParentMenu(pMenuBar);
}

int CRAZPRibbonIconGallery::GetRowHeight() const
{
    const int cy = m_imagesIcons.GetImageSize().cy;
    return m_bNoIconMargins ? cy : cy + 8;
}

// Searches by index value, which is 0 or more for images and negative for the scroll and menu
// icons, and returns NULL when none matches.
CRAZPRibbonPaletteIcon* CRAZPRibbonIconGallery::GetControlIcon(int nIndex) const
{
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
        CRAZPRibbonPaletteIcon* p = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_arIcons[i]);
        if (p != NULL && p->GetIndex() == nIndex)
            return p;
    }
    return NULL;
}

CRAZPRibbonPaletteIcon* CRAZPRibbonIconGallery::GetIconByImage(int nImage) const
{
    // Negative numbers are refused because -1 means "no image" in GetSelectedImage but is also the
    // index of the scroll-up icon.
    return nImage >= 0 ? GetControlIcon(nImage) : NULL;
}

int CRAZPRibbonIconGallery::GetSelectedImage() const
{
    // The selection is a position in the array, so it is checked against the array's size before
    // use.
    if (m_nSelected < 0 || m_nSelected >= m_arIcons.GetSize())
        return -1;
    CRAZPRibbonPaletteIcon* p = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_arIcons[m_nSelected]);
    return p != NULL ? p->GetIndex() : -1;
}

// Gives each image icon its rectangle for the current first row and updates the scroll icons'
// disabled state. It must run after each change of m_nFirstRow, or the icons shown and hit would
// be those of the old rows.
void CRAZPRibbonIconGallery::RepositionIcons()
{
    const int m = GetCellMargin();
    CRect rectArea = m_rect;
    rectArea.DeflateRect(0, m);
    const CSize sizeIcon = m_imagesIcons.GetImageSize();
    const int cxCell = sizeIcon.cx + 2 * m, cyCell = sizeIcon.cy + 2 * m;
    // Centres the visible rows when the gallery is taller than they need. With 24-pixel cells, 2
    // rows and a height of 56, the area without margins is 48 and the offset 0; at a height of 66
    // it is 58 and the offset 5.
    const int nOffset = std::max(0, (rectArea.Height() - m_nVisibleRows * cyCell) / 2);
    int nRow = 0, nCol = 0;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
        CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon == NULL)
            continue;
        if (pIcon->GetIndex() == CRAZPRibbonPaletteIcon::nScrollUp) {
            pIcon->SetDisabled(m_nFirstRow == 0);
            continue;
        }
        if (pIcon->GetIndex() == CRAZPRibbonPaletteIcon::nScrollDown) {
            pIcon->SetDisabled(m_nFirstRow >= m_nMaxFirstRow);
            continue;
        }
        if (pIcon->GetIndex() < 0)
            continue;
        if (nRow < m_nFirstRow || nRow - m_nFirstRow >= m_nVisibleRows) {
            // An empty rectangle is the mark of an icon scrolled out of view: it isn't drawn or
            // hit, and OnClickPaletteIcon tests it to decide whether to scroll.
            pIcon->SetRectEmpty();
        } else {
            // The 4 pixels on the left are half of the 8 that GetRegularSize adds to the width.
            const int x = rectArea.left + nCol * cxCell + 4;
            const int y = rectArea.top + (nRow - m_nFirstRow) * cyCell + nOffset;
            pIcon->SetRect(CRect(x, y, x + cxCell, y + cyCell));
        }
        // Hidden icons advance the row and column too, so an icon's place depends only on its
        // position and the row length.
        if (++nCol >= m_nIconsInRow) {
            nRow++;
            nCol = 0;
        }
    }
}

// Takes an element of this gallery's own array, since the selection is found by comparing
// pointers. Menu and scroll icons return early and send no command; an image is checked, scrolled
// into view if needed and then reported.
void CRAZPRibbonIconGallery::OnClickPaletteIcon(CRAZPRibbonPaletteIcon* pIcon)
{
    if (pIcon == NULL)
        return;
    switch (pIcon->GetIndex()) {
    case CRAZPRibbonPaletteIcon::nMenu:
        OnShowPopupMenu();
        return;
    case CRAZPRibbonPaletteIcon::nScrollDown:
        m_nFirstRow = std::min(m_nFirstRow + 1, m_nMaxFirstRow);
        RepositionIcons();
        Redraw();
        return;
    case CRAZPRibbonPaletteIcon::nScrollUp:
        m_nFirstRow = std::max(m_nFirstRow - 1, 0);
        RepositionIcons();
        Redraw();
        return;
    default:
        break;
    }
    if (pIcon->GetIndex() < 0)
        return;
    int nPos = 0, nFound = -1;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
        CRAZPRibbonPaletteIcon* p = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_arIcons[i]);
        if (p == NULL)
            continue;
        // All icons are unchecked in the pass that looks for the clicked one, so a single icon
        // stays checked.
        p->SetChecked(FALSE);
        if (p == pIcon)
            nFound = nPos;
        nPos++;
    }
    pIcon->SetChecked(TRUE);
    m_nSelected = nFound;
    // An icon chosen in the popup may be scrolled out here, so its row is brought into view. With
    // 23 images, 5 to a row and 2 visible rows, image 22 lies in row 4, and the limit of 3 shows
    // rows 3 and 4.
    if (pIcon->GetRect().IsRectEmpty() && m_nIconsInRow > 0 && nFound >= 0) {
        m_nFirstRow = std::min(nFound / m_nIconsInRow, m_nMaxFirstRow);
        RepositionIcons();
    }
    if (!RedrawLived())
        return;
    // A copy (in a collapsed panel's popup) chooses for its source as well.
    CRAZPRibbonIconGallery* pSource = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, m_pOriginal);
    if (pSource != NULL && pSource != this && nFound >= 0)
        pSource->MarkSelectedImage(pIcon->GetIndex());
    // Sent last, so the handler finds the new selection in both the copy and its source, and
    // because the handler may destroy this gallery.
    NotifyCommand(FALSE);
}

// Sets the selection without sending a command or scrolling. An index that no icon has clears the
// selection.
void CRAZPRibbonIconGallery::MarkSelectedImage(int nImage)
{
    int nPos = 0;
    m_nSelected = -1;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
        CRAZPRibbonPaletteIcon* p = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_arIcons[i]);
        if (p == NULL)
            continue;
        p->SetChecked(p->GetIndex() == nImage);
        if (p->GetIndex() == nImage)
            m_nSelected = nPos;
        nPos++;
    }
    Redraw();
}

void CRAZPRibbonIconGallery::DrawPaletteIcon(CDC* pDC, CRAZPRibbonPaletteIcon* pIcon)
{
    if (pIcon == NULL || pIcon->GetIndex() < 0)
        return;
    // The inset undoes the margin that the cell includes, so a cell at x = 100 draws its image at
    // x = 104.
    CRect rect = pIcon->GetRect();
    if (!m_bNoIconMargins)
        rect.DeflateRect(4, 4);
    m_imagesIcons.Draw(pDC, rect.left, rect.top, pIcon->GetIndex(), FALSE, IsDisabled(), FALSE, FALSE, FALSE, 255);
}

BOOL CRAZPRibbonIconGallery::PrepareIcons(CRAZPImageDrawContext& ctx)
{
    // The light and shadow copies depend on the button-face colour, so they are remade only after
    // that colour changes or the strip is replaced. This must happen before the strip is prepared
    // for drawing.
    if (m_clrIconsFace != g_razpGlobalData.clrBtnFace) {
        m_imagesIcons.CreateLightOrShadowImage(FALSE);
        m_imagesIcons.CreateLightOrShadowImage(TRUE);
        m_clrIconsFace = g_razpGlobalData.clrBtnFace;
    }
    return m_imagesIcons.PrepareDrawImage(ctx);
}

CSize CRAZPRibbonIconGallery::GetRegularSize(CDC* pDC)
{
    if (m_bQuickAccessMode)
        return CRAZPRibbonButton::GetCompactSize(pDC);
    const int m = GetCellMargin();
    const CSize sizeIcon = m_imagesIcons.GetImageSize();
    // The width is the cells, 4 pixels at each side and the control column. With 16x16 icons,
    // margins of 4, 5 to a row and 2 rows, this gives 5 * 24 + 8 + 15 = 143 by 2 * 24 + 8 = 56.
    return CSize(m_nIconsInRow * (sizeIcon.cx + 2 * m) + 8 + ControlColumnWidth(),
                 m_nVisibleRows * (sizeIcon.cy + 2 * m) + 2 * m);
}

void CRAZPRibbonIconGallery::OnLButtonDown(CPoint point)
{
    // On the ribbon the icons handle the mouse themselves. As a toolbar button the gallery has no
    // visible icons, so the press on it opens the popup.
    if (!m_bQuickAccessMode)
        return;
    CRAZPBaseRibbonElement::OnLButtonDown(point);
    OnShowPopupMenu();
}

void CRAZPRibbonIconGallery::OnAfterChangeRect(CDC* pDC)
{
    // The tooltip's hook may delete this gallery.
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { CRAZPRibbonButton::OnAfterChangeRect(pDC); }))
        return;
    if (m_bQuickAccessMode) {
        // Rectangles left from an earlier layout are cleared, as the toolbar button shows no
        // icons.
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++)
            m_arIcons[i]->SetRectEmpty();
        return;
    }
    // The control icons stack in a column at the right end.
    const int nCol = ControlColumnWidth();
    CRect rectColumn(m_rect.right - nCol, m_rect.top, m_rect.right, m_rect.bottom);
    const int h = rectColumn.Height() / 3;
    const int nOrder[3] = {CRAZPRibbonPaletteIcon::nScrollUp, CRAZPRibbonPaletteIcon::nScrollDown,
                           CRAZPRibbonPaletteIcon::nMenu};
    for (int i = 0; i < 3; i++) {
        CRAZPRibbonPaletteIcon* p = GetControlIcon(nOrder[i]);
        if (p == NULL)
            continue;
        // The last icon runs to the bottom edge and takes the remainder of the division: a height
        // of 56 gives 18, 18 and 20 pixels.
        if (m_rect.IsRectEmpty())
            p->SetRectEmpty();
        else
            p->SetRect(CRect(rectColumn.left, rectColumn.top + i * h, rectColumn.right,
                             i == 2 ? rectColumn.bottom : rectColumn.top + (i + 1) * h));
    }
    if (m_rect.IsRectEmpty()) {
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++)
            m_arIcons[i]->SetRectEmpty();
        return;
    }
    // Runs last because it places the image icons inside the new m_rect and sets the disabled
    // state of the scroll icons.
    RepositionIcons();
}

void CRAZPRibbonIconGallery::OnShow(BOOL bShow)
{
    if (!bShow) {
        // Highlight and press are cleared on hiding, so no icon still looks hot or held when the
        // gallery is shown again.
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
            m_arIcons[i]->SetHighlighted(FALSE);
            m_arIcons[i]->SetPressed(FALSE);
        }
    }
}

void CRAZPRibbonIconGallery::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    if (m_bQuickAccessMode) {
        CRAZPRibbonButton::OnDraw(pDC);
        return;
    }
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CRect rectIcons = m_rect;
    rectIcons.right -= ControlColumnWidth();
    pDC->FillSolidRect(rectIcons, g_razpGlobalData.clrWindow);
    pVM->DrawRibbonPaletteBorder(pDC, this, rectIcons);
    // The strip is prepared once for the whole loop, and the icons' DrawPaletteIcon calls draw
    // from it. They must therefore stay between PrepareIcons and EndDrawImage.
    CRAZPImageDrawContext ctx;
    PrepareIcons(ctx);
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++)
        m_arIcons[i]->OnDraw(pDC);
    m_imagesIcons.EndDrawImage(ctx);
}

// On the ribbon the result is one of the icons or NULL, not the gallery itself, so a point in the
// space around the cells hits nothing.
CRAZPBaseRibbonElement* CRAZPRibbonIconGallery::HitTest(CPoint point)
{
    if (m_bQuickAccessMode)
        return CRAZPRibbonButton::HitTest(point);
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
        if (!m_arIcons[i]->GetRect().IsRectEmpty() && m_arIcons[i]->GetRect().PtInRect(point))
            return m_arIcons[i];
    }
    return NULL;
}

void CRAZPRibbonIconGallery::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    CRAZPRibbonButton::CopyFrom(s);
    const CRAZPRibbonIconGallery* pSrc =
        DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    // The row settings are copied before RebuildIcons, which computes the scroll limit from them.
    m_nIconsInRow = pSrc->m_nIconsInRow;
    m_nVisibleRows = pSrc->m_nVisibleRows;
    m_bNoIconMargins = pSrc->m_bNoIconMargins;
    m_arGroupFirst.Copy(pSrc->m_arGroupFirst);
    m_arGroupNames.Copy(pSrc->m_arGroupNames);
    // The copy draws its own icons: images, icon elements and selection.
    const_cast<CRAZPRibbonIconGallery*>(pSrc)->m_imagesIcons.CopyTo(m_imagesIcons);
    m_clrIconsFace = (COLORREF)-1;
    RebuildIcons();
    // Selection and first row are restored only now because RebuildIcons resets both. The new
    // icons start unchecked, so the selected one is checked again below.
    m_nSelected = pSrc->m_nSelected;
    m_nFirstRow = std::min(pSrc->m_nFirstRow, m_nMaxFirstRow);
    CRAZPRibbonPaletteIcon* pSelected =
        m_nSelected >= 0 && m_nSelected < m_arIcons.GetSize() ? DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_arIcons[m_nSelected]) : NULL;
    if (pSelected != NULL)
        pSelected->SetChecked(TRUE);
}

// Collects the icons, captions and sub-items in a temporary panel, lets the popup menu copy that
// panel, and then takes the borrowed elements out again. The popup thus works on copies, while the
// gallery keeps its own elements.
void CRAZPRibbonIconGallery::OnShowPopupMenu()
{
    CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
    CWnd* pWnd = GetParentWnd();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // The palette: every image icon (label rows before each group), then
    // the gallery's sub-items as menu items.
    CRAZPRibbonPanel panel;
    panel.SetCategory(m_pParentCategory);
    // Not bound to the category's height: the popup shows every row it can.
    panel.SetAlignByColumn(FALSE);
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); i++) {
        CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon == NULL || pIcon->GetIndex() < 0)
            continue;
        // A caption is added just before the image its group starts with. Several groups with the
        // same first image each add theirs, and a group whose index matches no image shows none.
        for (INT_PTR g = 0; g < m_arGroupFirst.GetSize(); g++) {
            if (m_arGroupFirst[g] == pIcon->GetIndex())
                panel.AddUnowned(new CRAZPRibbonLabel(m_arGroupNames[g]));
        }
        panel.AddUnowned(pIcon);
    }
    for (int i = 0; i < GetSubItemCount(); i++)
        panel.AddUnowned(GetSubItem(i));
    const CSize sizeIcon = m_imagesIcons.GetImageSize();
    const int nCell = sizeIcon.cx + 2 * GetCellMargin();
    // Passes the width of one ribbon row, for example 5 * 24 = 120, and at least one cell when the
    // row length is 0.
    panel.AddWidth(std::max(1, m_nIconsInRow) * nCell);
    CRAZPRibbonPanelMenu* pMenu = new CRAZPRibbonPanelMenu(&panel);
    // The copies are the popup's; the icons and sub-items stay the gallery's.
    for (int i = 0; i < panel.GetCount(); i++) {
        CRAZPBaseRibbonElement* pElem = panel.GetAt(i);
        // Only the caption labels made above are deleted: they have neither parent nor original.
        // Their pointers stay in the panel until ReleaseUnowned, so nothing may use those entries
        // in between.
        if (pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonLabel)) && pElem->GetParentElement() == NULL &&
            pElem->GetOriginal() == NULL)
            delete pElem;
    }
    // Must come before the local panel goes out of scope, as the icons and sub-items in it belong
    // to the gallery.
    panel.ReleaseUnowned();
    CRAZPRibbonPanel* pCopy = pMenu->GetPanelMenuBar().GetPanel();
    if (pCopy != NULL) {
        pCopy->SetPaletteButton(this);
        for (int i = 0; i < pCopy->GetCount(); i++) {
            CRAZPBaseRibbonElement* pElem = pCopy->GetAt(i);
            pElem->SetCompactMode(FALSE);
            // Labels are captions, not copies to act on.
            if (pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonLabel)))
                pElem->SetOriginal(NULL);
        }
    }
    // The popup is placed at the gallery's own top-left corner, converted from the parent window's
    // client coordinates to screen coordinates.
    CRect rectScreen = m_rect;
    pWnd->ClientToScreen(rectScreen);
    OpenPopup(pMenu, pWnd, rectScreen.TopLeft());
}
