/*
 * Keeps the elements of one ribbon panel, measures and paints them, and passes mouse, key and
 * update calls on to them. The panel owns its element array, while the launch and default buttons
 * are members; a default button with a non-empty rectangle is drawn in place of the elements and
 * opens them in a popup. Highlight finds the element under the pointer through HitTest and stores
 * it in m_pHighlighted, which OnMouseDown, OnMouseUp and OnKey then act on. Handlers called on the
 * way may delete an element, the panel or its popup, so calls run under a guard and the method
 * returns once something watched is gone.
 */
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonBar.h"
#include "../core/RAZPRecurringNotice.h"
#include "RAZPRibbonPanelMenu.h"
#include "RAZPRibbonGallery.h"
#include "../core/RAZPVisualManager.h"
#include "../core/RAZPGlobalData.h"

IMPLEMENT_DYNCREATE(CRAZPRibbonDefaultPanelButton, CRAZPRibbonButton)
IMPLEMENT_DYNCREATE(CRAZPRibbonPanel, CObject)

static const int kUnlimited = 32767;
static const int kLeadingColumn = 999;

// Ids of default panel buttons count down from -10 in creation order.
static UINT g_nNextDefaultButtonID = (UINT)-10;

// ---------------------------------------------------------------------------
// Default and launch buttons

CRAZPRibbonDefaultPanelButton::CRAZPRibbonDefaultPanelButton(CRAZPRibbonPanel* pPanel)
    : m_hIcon(NULL), m_pPanel(pPanel)
{
}

// A button built by a panel knows it directly. A copy made without a panel asks the button it was
// copied from, one step back only.
CRAZPRibbonPanel* CRAZPRibbonDefaultPanelButton::GetPanel() const
{
    if (m_pPanel != NULL)
        return m_pPanel;
    const CRAZPRibbonDefaultPanelButton* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonDefaultPanelButton, m_pOriginal.Get());
    return pSrc != NULL ? pSrc->m_pPanel : NULL;
}

void CRAZPRibbonDefaultPanelButton::OnLButtonDown(CPoint point)
{
    // The base element's handler is called, not the one of CRAZPRibbonButton, and the popup opens
    // on the press rather than on the release.
    CRAZPBaseRibbonElement::OnLButtonDown(point);
    OnShowPopupMenu();
}

void CRAZPRibbonDefaultPanelButton::OnShowPopupMenu()
{
    CWnd* pWnd = GetParentWnd();
    CRAZPRibbonPanel* pPanel = GetPanel();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || pPanel == NULL)
        return;
    // A panel that was never measured has no widths yet, so they are collected now, before the
    // popup menu is built on the panel.
    if (pPanel->GetWidths().GetSize() == 0) {
        CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL) {
            CClientDC dc(pBar);
            // Text is measured with the bar's own font; a fresh client DC would otherwise measure
            // with the system font.
            CFont* pFont = CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT));
            CFont* pOld = pFont != NULL && pFont->GetSafeHandle() != NULL ? dc.SelectObject(pFont) : NULL;
            const int nHeight = pPanel->GetParentCategory() != NULL
                                    ? pPanel->GetParentCategory()->GetMaxHeight(&dc)
                                    : pPanel->GetRect().Height();
            pPanel->CollectWidths(&dc, nHeight);
            // The bar's font has to leave the DC before the DC is released at the end of this
            // block.
            if (pOld != NULL)
                dc.SelectObject(pOld);
        }
    }
    // The popup's corner is the button's bottom left, converted from the window's client
    // coordinates to the screen.
    CRect rectScreen = m_rect;
    pWnd->ClientToScreen(rectScreen);
    OpenPopup(new CRAZPRibbonPanelMenu(pPanel), pWnd, CPoint(rectScreen.left, rectScreen.bottom));
}

CSize CRAZPRibbonDefaultPanelButton::GetImageSize(int) const
{
    return CSize(g_razpGlobalData.cxSmallIcon, g_razpGlobalData.cySmallIcon);
}

void CRAZPRibbonDefaultPanelButton::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    CRAZPRibbonButton::CopyFrom(s);
    // The cast drops const only because DYNAMIC_DOWNCAST takes a non-const pointer; the source is
    // just read.
    const CRAZPRibbonDefaultPanelButton* pSrc =
        DYNAMIC_DOWNCAST(CRAZPRibbonDefaultPanelButton, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    m_pParentCategory = pSrc->m_pParentCategory;
    // The copy's tooltip becomes the panel's name, replacing what the base copy set.
    if (pSrc->GetPanel() != NULL)
        m_strToolTip = pSrc->GetPanel()->GetName();
}

void CRAZPRibbonDefaultPanelButton::OnDraw(CDC* pDC)
{
    CRAZPVisualManager::GetInstance()->DrawRibbonDefaultPanelButton(pDC, this);
}

void CRAZPRibbonDefaultPanelButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect,
                                                 BOOL bIsSelected, BOOL bHighlighted)
{
    CRAZPRibbonButton::OnDrawOnList(pDC, strText, nTextOffset, rect, bIsSelected, bHighlighted);
    CRAZPVisualManager::GetInstance()->DrawRibbonDefaultPanelButtonFrame(pDC, this, rect, bIsSelected, bHighlighted);
}

void CRAZPRibbonDefaultPanelButton::DrawImage(CDC* pDC, int nType, CRect rectImage)
{
    // A copy lets its original draw, so the icon needs to be held by the source button alone.
    CRAZPRibbonDefaultPanelButton* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonDefaultPanelButton, m_pOriginal);
    if (pSrc != NULL) {
        pSrc->DrawImage(pDC, nType, rectImage);
        return;
    }
    if (m_hIcon != NULL) {
        // The icon is centred in the rectangle: with a 16 pixel icon and a centre at x 30, drawing
        // starts at x 22.
        const CPoint pt = rectImage.CenterPoint();
        ::DrawState(pDC->GetSafeHdc(), NULL, NULL, (LPARAM)m_hIcon, 0, pt.x - g_razpGlobalData.cxSmallIcon / 2,
                    pt.y - g_razpGlobalData.cySmallIcon / 2, g_razpGlobalData.cxSmallIcon,
                    g_razpGlobalData.cySmallIcon, DST_ICON);
        return;
    }
    CRAZPVisualManager::GetInstance()->DrawRibbonDefaultImage(pDC, rectImage, FALSE);
}

void CRAZPRibbonLaunchButton::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CRAZPVisualManager::GetInstance()->DrawRibbonLaunchButton(pDC, this, m_pPanel);
}

void CRAZPRibbonLaunchButton::OnClick(CPoint point)
{
    // Inside a popup the menu bar handles the click; on the ribbon itself the button sends its
    // command directly.
    if (m_pParentMenuBar != NULL)
        m_pParentMenuBar->OnClickElement(this, point);  // last act: the callers watch the button
    else
        NotifyCommand(FALSE);
}

// ---------------------------------------------------------------------------
// Panel: content

CRAZPRibbonPanel::CRAZPRibbonPanel(LPCTSTR lpszName, HICON hIcon)
    : m_strName(lpszName != NULL ? lpszName : _T("")), m_rect(0, 0, 0, 0), m_nTag(0), m_pParent(NULL),
      m_pParentMenuBar(NULL), m_nCurrWidthIndex(0), m_nFullWidth(0), m_nRows(0), m_nXMargin(2), m_nYMargin(2),
      m_btnDefault(this), m_bShowCaption(FALSE), m_bIsHighlighted(FALSE), m_bIsCalcWidth(FALSE),
      m_pHighlighted(NULL), m_bAlignByColumn(TRUE), m_bMenuMode(FALSE), m_bCompactAll(FALSE),
      m_bStretchLast(FALSE), m_bWrapFirst(TRUE), m_bWrapLast(TRUE), m_rectCaption(0, 0, 0, 0),
      m_pPaletteButton(NULL), m_rectMenuArea(0, 0, 0, 0), m_pScrollBar(NULL), m_nScrollOffset(0)
{
    // The default button shows the panel's name. It takes the current id before the counter moves,
    // so the first panel gets (UINT)-10 and the next one (UINT)-11.
    m_btnDefault.SetText(m_strName);
    m_btnDefault.SetIcon(hIcon);
    m_btnDefault.SetID(g_nNextDefaultButtonID--);
}

CRAZPRibbonPanel::~CRAZPRibbonPanel()
{
    // The mark is cleared before the popup closes and the elements are deleted, so guards that
    // watch it already count the panel as gone while those steps run handlers.
    m_liveMark.Clear();
    CRAZPBaseRibbonElement* pDropped = GetDroppedDown();
    if (pDropped != NULL)
        pDropped->ClosePopupMenu();
    RemoveAll();
}

// The panel takes over the element and deletes it in RemoveAll. A null element is ignored. One
// element that does not allow fitting turns column alignment off for the whole panel, until
// RemoveAll turns it on again.
void CRAZPRibbonPanel::Add(CRAZPBaseRibbonElement* pElem)
{
    if (pElem == NULL)
        return;
    pElem->SetParentCategory(m_pParent);
    if (!pElem->AllowsPanelFit())
        m_bAlignByColumn = FALSE;
    m_arElements.Add(pElem);
}

// The separator goes straight into the array, so unlike an element given to Add it has no
// influence on column alignment.
void CRAZPRibbonPanel::AddSeparator()
{
    CRAZPRibbonSeparator* pSeparator = new CRAZPRibbonSeparator(FALSE);
    pSeparator->SetParentCategory(m_pParent);
    m_arElements.Add(pSeparator);
}

void CRAZPRibbonPanel::RemoveAll()
{
    // The highlighted pointer refers to one of the elements, so it is dropped before they are
    // deleted.
    m_pHighlighted = NULL;
    RAZPDeleteRibbonElements(m_arElements);
    m_bAlignByColumn = TRUE;
}

// Widths and elements are appended to what this panel already holds, so the target is expected to
// be empty. Elements that cannot be copied are left out, so positions in the two panels may
// differ.
void CRAZPRibbonPanel::CopyFrom(const CRAZPRibbonPanel& src)
{
    m_strName = src.m_strName;
    m_nTag = src.m_nTag;
    m_pParent = src.m_pParent;
    m_nXMargin = src.m_nXMargin;
    m_nYMargin = src.m_nYMargin;
    m_bShowCaption = src.m_bShowCaption;
    m_bAlignByColumn = src.m_bAlignByColumn;
    m_arWidths.Append(src.m_arWidths);
    for (INT_PTR i = 0; i < src.m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = RAZPCreateRibbonCopy(src.m_arElements[i]);
        if (pElem != NULL)
            m_arElements.Add(pElem);
    }
    m_btnLaunch.CopyFrom(src.m_btnLaunch);
    // The launch button is a member, not part of the array, so its link to the source button is
    // set here by hand.
    m_btnLaunch.SetOriginal(const_cast<CRAZPRibbonLaunchButton*>(&src.m_btnLaunch));
}

// Compares pointers in the panel's own array only; items nested in an element and the launch and
// default buttons give FALSE.
BOOL CRAZPRibbonPanel::HasElement(const CRAZPBaseRibbonElement* pElem) const
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (m_arElements[i] == pElem)
            return TRUE;
    }
    return FALSE;
}

// Appends without clearing the array first. The last two entries may point to members of the
// panel, so the caller must not delete what it receives. A launch button with id 0 counts as
// absent.
void CRAZPRibbonPanel::GetElements(CRAZPRibbonElementArray& arElements)
{
    arElements.Append(m_arElements);
    if (m_btnLaunch.GetID() != 0)
        arElements.Add(&m_btnLaunch);
    if (!ExcludesDefaultButton())
        arElements.Add(&m_btnDefault);
}

void CRAZPRibbonPanel::GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
        m_arElements[i]->GetElementsByID(uiCmdID, arElements);
    m_btnDefault.GetElementsByID(uiCmdID, arElements);
}

// The elements are asked first, in order, then the launch button, then the default button, so the
// first match wins when an id occurs twice.
CRAZPBaseRibbonElement* CRAZPRibbonPanel::FindByID(UINT uiCmdID)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arElements[i]->FindByID(uiCmdID);
        if (p != NULL)
            return p;
    }
    CRAZPBaseRibbonElement* p = m_btnLaunch.FindByID(uiCmdID);
    if (p != NULL)
        return p;
    return m_btnDefault.GetID() == uiCmdID ? &m_btnDefault : NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonPanel::GetPressed() const
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arElements[i]->GetPressed();
        if (p != NULL)
            return p;
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonPanel::GetDroppedDown()
{
    // The default button is asked only while it has a rectangle, that is, while it is laid out.
    if (!m_btnDefault.GetRect().IsRectEmpty()) {
        CRAZPBaseRibbonElement* p = m_btnDefault.GetDroppedDown();
        if (p != NULL)
            return p;
    }
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arElements[i]->GetDroppedDown();
        if (p != NULL)
            return p;
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonPanel::GetFirstTabStop() const
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (m_arElements[i]->IsTabStop())
            return m_arElements[i];
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonPanel::GetLastTabStop() const
{
    for (INT_PTR i = m_arElements.GetSize() - 1; i >= 0; i--) {
        if (m_arElements[i]->IsTabStop())
            return m_arElements[i];
    }
    return NULL;
}

CWnd* CRAZPRibbonPanel::GetParentWnd() const
{
    // The menu bar comes first because a panel shown in a popup may also have a parent category,
    // whose ribbon bar is not the window that displays it.
    if (m_pParentMenuBar != NULL)
        return m_pParentMenuBar;
    if (m_pParent != NULL)
        return m_pParent->GetParentRibbonBar();
    return NULL;
}

CSize CRAZPRibbonPanel::GetCaptionSize(CDC* pDC) const
{
    if (m_bCompactAll)
        return CSize(0, 0);
    const CSize sizeText = pDC->GetTextExtent(m_strName);
    // A text of 60 by 14 with margins of 2 gives 64 by 16. A launch button adds a margin and a
    // square as high as the caption, 2 + 16, for a width of 82.
    CSize size(sizeText.cx + 2 * m_nXMargin, sizeText.cy + m_nYMargin);
    if (m_btnLaunch.GetID() != 0)
        size.cx += m_nXMargin + size.cy;
    return size;
}

int CRAZPRibbonPanel::CalcHeight(CDC* pDC)
{
    // Text sizes are calculated before the regular size is asked for, here and for each element
    // below, as the size may depend on them.
    m_btnDefault.OnCalcTextSize(pDC);
    int nHeight = m_btnDefault.GetRegularSize(pDC).cy;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        m_arElements[i]->OnCalcTextSize(pDC);
        nHeight = std::max(nHeight, (int)m_arElements[i]->GetRegularSize(pDC).cy);
    }
    // The tallest button decides: a height of 66 with a vertical margin of 2 gives 66 + 1 + 4 =
    // 71.
    return nHeight + 1 + 2 * m_nYMargin;
}

CRAZPBaseRibbonElement* CRAZPRibbonPanel::HitTest(CPoint point, BOOL bCheckCaption)
{
    // An empty rectangle means not shown, so such items are skipped. The default button goes
    // first, ahead of elements that may still hold rectangles at the same place.
    if (!m_btnDefault.GetRect().IsRectEmpty() && m_btnDefault.GetRect().PtInRect(point))
        return &m_btnDefault;
    if (!m_btnLaunch.GetRect().IsRectEmpty() && m_btnLaunch.GetRect().PtInRect(point))
        return &m_btnLaunch;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        if (!pElem->GetRect().IsRectEmpty() && pElem->GetRect().PtInRect(point))
            return pElem->HitTest(point);
    }
    // The caption counts as the default button only when the caller asks for it; mouse movement
    // and key probing do not.
    if (bCheckCaption && m_rectCaption.PtInRect(point))
        return &m_btnDefault;
    return NULL;
}

// Each element's hook below may delete the panel (a handler that rebuilds
// its category or closes the popup that holds it): the walks stop then.

BOOL CRAZPRibbonPanel::AnyElementAccepts(WPARAM w, LPARAM l, UINT_PTR a, UINT_PTR b)
{
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        BOOL bAccepted = FALSE;
        // The answer is kept in a local variable, so it can still be returned when the handler has
        // deleted the panel.
        if (!RAZPNotify(guard, [&] { bAccepted = m_arElements[i]->OnNotifyFromPanel(w, l, a, b); }))
            return bAccepted;
        if (bAccepted)
            return TRUE;
    }
    return FALSE;
}

void CRAZPRibbonPanel::OnAfterChangeRect(CDC* pDC)
{
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        // The element has a guard of its own: OnShow may delete just the element while the panel
        // lives on, and then only its second call is skipped.
        CRAZPSenderGuard guardElem(pElem->LiveMark());
        if (!RAZPNotify(guard, [&] { pElem->OnShow(!pElem->GetRect().IsRectEmpty()); }))
            return;
        if (guardElem.Lived() && !RAZPNotify(guard, [&] { pElem->OnAfterChangeRect(pDC); }))
            return;
    }
    // Like the elements, the default button learns whether it is visible from its rectangle,
    // before it is told that the rectangle changed.
    if (!RAZPNotify(guard, [&] { m_btnDefault.OnShow(!m_btnDefault.GetRect().IsRectEmpty()); }) ||
        !RAZPNotify(guard, [&] { m_btnDefault.OnAfterChangeRect(pDC); }))
        return;
    m_btnLaunch.OnAfterChangeRect(pDC);  // last act: the panel is placed
}

void CRAZPRibbonPanel::OnShow(BOOL bShow)
{
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (!RAZPNotify(guard, [&] { m_arElements[i]->OnShow(bShow); }))
            return;
    }
}

void CRAZPRibbonPanel::OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (!RAZPNotify(guard, [&] { m_arElements[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler); }))
            return;
    }
    // No guard is needed here because nothing of the panel is used after this call.
    m_btnLaunch.OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

void CRAZPRibbonPanel::RedrawElement(CRAZPBaseRibbonElement* pElem)
{
    CWnd* pWnd = GetParentWnd();
    if (pElem == NULL || pElem->GetRect().IsRectEmpty() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    pWnd->InvalidateRect(pElem->GetRect(), TRUE);
    // UpdateWindow paints at once instead of waiting for the message loop. Painting can run
    // foreign code, which is why callers wrap this method in a guard when they go on afterwards.
    pWnd->UpdateWindow();
}

void CRAZPRibbonPanel::SetPaletteScroll(int nScrollOffset)
{
    // Elements move by the difference between the old and the new offset: from 0 to 20 they move
    // up by 20, from 20 to 5 down by 15. The offset is not limited here and nothing is redrawn;
    // both are left to the caller.
    if (nScrollOffset == m_nScrollOffset)
        return;
    // Labels and palette icons scroll; other elements are menu items.
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        if (!pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonButton)) || pElem->GetMenuTextOffset() == 0)
            pElem->OffsetRect(0, m_nScrollOffset - nScrollOffset);
    }
    m_nScrollOffset = nScrollOffset;
}

// ---------------------------------------------------------------------------
// Panel: painting

void CRAZPRibbonPanel::OnDraw(CDC* pDC)
{
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectInter;
    // An empty panel, or one wholly outside the area to be painted, costs nothing more than this
    // test.
    if (m_rect.IsRectEmpty() || !rectInter.IntersectRect(m_rect, rectClip))
        return;
    const COLORREF clrSaved = pDC->GetTextColor();
    COLORREF clrText = g_razpGlobalData.clrBarText;
    // A compact or palette panel paints no background of its own and uses the bar's text colour;
    // otherwise the visual manager fills it and chooses the colour.
    if (!m_bCompactAll && m_pPaletteButton == NULL)
        clrText = CRAZPVisualManager::GetInstance()->FillRibbonPanel(pDC, this, m_rect, m_rectCaption);
    if (!m_rectCaption.IsRectEmpty() && rectInter.IntersectRect(m_rectCaption, rectClip))
        CRAZPVisualManager::GetInstance()->DrawRibbonPanelCaption(pDC, this, m_rectCaption);
    if (rectInter.IntersectRect(m_btnLaunch.GetRect(), rectClip))
        m_btnLaunch.OnDraw(pDC);
    pDC->SetTextColor(clrText);
    // Exactly one kind of content is drawn: the default button if it has a rectangle, else the
    // palette, else the elements.
    if (!m_btnDefault.GetRect().IsRectEmpty()) {
        if (rectInter.IntersectRect(m_btnDefault.GetRect(), rectClip))
            m_btnDefault.OnDraw(pDC);
    } else if (m_pPaletteButton != NULL) {
        DrawPalette(pDC);
    } else {
        for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
            CRAZPBaseRibbonElement* pElem = m_arElements[i];
            if (rectInter.IntersectRect(pElem->GetRect(), rectClip)) {
                // The colour is set again for each element, since the one drawn before may have
                // changed it.
                pDC->SetTextColor(clrText);
                pElem->OnDraw(pDC);
            }
        }
    }
    // The caller gets its DC back with the text colour it had.
    pDC->SetTextColor(clrSaved);
}

void CRAZPRibbonPanel::DrawPalette(CDC* pDC)
{
    // The palette button may be of another class; pGallery is then NULL and the icon preparation
    // is skipped.
    CRAZPRibbonIconGallery* pGallery = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, m_pPaletteButton);
    CRect rectClip = m_rect;
    CRect rectSeparator(0, 0, 0, 0);
    if (!m_rectMenuArea.IsRectEmpty()) {
        if (m_pParentMenuBar != NULL)
            CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, m_pParentMenuBar, m_rectMenuArea,
                                                                 m_rectMenuArea, FALSE);
        // With a menu area starting at y 200, the separator covers y 199 to 200 and the scrolling
        // part is clipped at 199.
        rectSeparator = CRect(m_rectMenuArea.left, m_rectMenuArea.top - 1, m_rectMenuArea.right, m_rectMenuArea.top);
        rectClip.bottom = m_rectMenuArea.top - 1;
    }
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectClip);
    // The clip keeps labels and icons that are scrolled partly out of view from painting over the
    // menu items or past the panel.
    pDC->SelectClipRgn(&rgn);
    CRAZPImageDrawContext ctx;
    // The context filled here is handed to EndDrawIcons at the end, so the two calls must stay
    // paired around the drawing.
    if (pGallery != NULL)
        pGallery->PrepareIcons(ctx);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        if (pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonLabel)) || pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonPaletteIcon)))
            pElem->OnDraw(pDC);
    }
    // The menu items do not scroll, so they are drawn in a second pass with the clip region
    // removed.
    pDC->SelectClipRgn(NULL);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = m_arElements[i];
        if (!pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonLabel)) &&
            !pElem->IsKindOf(RUNTIME_CLASS(CRAZPRibbonPaletteIcon)))
            pElem->OnDraw(pDC);
    }
    if (!rectSeparator.IsRectEmpty())
        // A line across the popup: the separator of a vertical bar.
        CRAZPVisualManager::GetInstance()->DrawSeparator(pDC, m_pParentMenuBar, rectSeparator, FALSE);
    if (pGallery != NULL)
        pGallery->EndDrawIcons(ctx);
}

// ---------------------------------------------------------------------------
// Panel: mouse and keys

void CRAZPRibbonPanel::Highlight(BOOL bHighlight, CPoint point)
{
    // The old state is compared before it is overwritten; the panel redraw and the menu bar's
    // notice further down happen only on a change.
    const BOOL bChanged = m_bIsHighlighted != bHighlight;
    m_bIsHighlighted = bHighlight;
    // The element's hook and the tooltips may delete the element, rebuild
    // this panel or close the popup that holds it. The highlight follows
    // the pointer as it moves.
    CRAZPSenderGuard guard(m_liveMark);
    if (m_pParentMenuBar != NULL)
        guard.Watch(m_pParentMenuBar);
    CRAZPRecurringNotice recurring(guard);
    // The element under the mouse is forgotten when a handler deletes it.
    CRAZPRibbonElementWatch pHit;
    // Without bHighlight pHit stays empty, so the code below takes the highlight away from the
    // current element.
    if (bHighlight) {
        pHit = HitTest(point, FALSE);
        if (pHit != NULL && !RAZPNotify(guard, [&] { pHit->OnMouseMove(point); }))
            return;
    }
    // This pointer is only compared at the end, never followed, because the element may be deleted
    // in between.
    CRAZPBaseRibbonElement* pWasHighlighted = m_pHighlighted;
    if (pHit != m_pHighlighted) {
        // Tooltips of the old element are closed first, both the ribbon bar's and the popup's,
        // before the highlight moves.
        CRAZPRibbonBar* pBar = m_pParent != NULL ? m_pParent->GetParentRibbonBar() : NULL;
        if (pBar != NULL && !RAZPNotify(guard, [&] { pBar->PopTooltip(); }))
            return;
        if (m_pParentMenuBar != NULL && m_pParentMenuBar->m_pToolTip != NULL &&
            !RAZPSendNotice(guard, m_pParentMenuBar->m_pToolTip->GetSafeHwnd(), TTM_POP, 0, 0))
            return;
        if (m_pHighlighted != NULL) {
            m_pHighlighted->SetHighlightedAndFocused(FALSE);
            if (!RAZPNotify(guard, [&] { RedrawElement(m_pHighlighted); }))
                return;
        }
        // Cleared before the new element is stored, so leaving all elements ends with no
        // highlight.
        m_pHighlighted = NULL;
    }
    if (pHit != NULL) {
        // Also the same element again: a command or a closed drop-down
        // cleared its flag while the mouse stayed on it.
        m_pHighlighted = pHit.Get();
        // An element that already shows its highlight is not painted again, which spares a redraw
        // on each mouse move.
        if (!pHit->IsHighlighted()) {
            pHit->SetHighlighted(TRUE);
            if (!RAZPNotify(guard, [&] { RedrawElement(pHit); }))
                return;
        }
    }
    // The panel's own look depends on its highlight, so the whole rectangle is repainted when the
    // pointer enters or leaves it.
    if (bChanged && m_pParent != NULL) {
        CWnd* pWnd = GetParentWnd();
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            pWnd->RedrawWindow(m_rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (m_bCompactAll && bChanged && m_pParentMenuBar != NULL &&
        !RAZPNotify(guard, [&] { m_pParentMenuBar->OnPanelHighlight(bHighlight); }))
        return;
    // The menu bar is told only when the element really differs, and as the last step, since it
    // may close the popup.
    if (m_pHighlighted != pWasHighlighted && m_pParentMenuBar != NULL)
        m_pParentMenuBar->OnChangeHighlighted(m_pHighlighted);
}

CRAZPBaseRibbonElement* CRAZPRibbonPanel::OnMouseDown(CPoint point)
{
    // The press goes to the element that Highlight found, so the pointer must have been reported
    // before the button went down.
    if (m_pHighlighted == NULL)
        return NULL;
    CRAZPBaseRibbonElement* pElem = m_pHighlighted;
    // The flag is set before the redraw so that the element is painted as pressed before its
    // handler runs.
    pElem->SetPressed(TRUE);
    // A destroyed element took its panel's state with it (the panel may be
    // gone too); a closed popup took its panel copy.
    CRAZPSenderGuard guard(m_pParentMenuBar, pElem->LiveMark());
    guard.Watch(m_liveMark);
    if (!RAZPNotify(guard, [&] { RedrawElement(pElem); }) || !RAZPNotify(guard, [&] { pElem->OnLButtonDown(point); }))
        return NULL;
    // The handler may have moved the highlight, so the current element is returned, not the one
    // pressed. NULL also means that something watched is gone.
    return m_pHighlighted;
}

void CRAZPRibbonPanel::OnMouseUp(CPoint point)
{
    if (m_pHighlighted == NULL)
        return;
    // The element is kept in a local variable because its command may change m_pHighlighted while
    // the release is still being handled.
    CRAZPBaseRibbonElement* pElem = m_pHighlighted;
    CWnd* pWnd = GetParentWnd();
    // Its command may have destroyed the element (and this panel with it),
    // or the window that shows it.
    CRAZPSenderGuard guard(pWnd, pElem->LiveMark());
    if (!RAZPNotify(guard.Watch(m_liveMark), [&] { pElem->OnLButtonUp(point); }))
        return;
    // The command may have hidden the window or cleared the flag already; only an element still
    // shown as pressed is released and repainted.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->IsWindowVisible() && pElem->IsPressed()) {
        pElem->SetPressed(FALSE);
        RedrawElement(pElem);  // last act: the release ends here
    }
}

BOOL CRAZPRibbonPanel::FindByProbe(BOOL bVertical, int nStart, int nCross, int nStep,
                                   CRAZPBaseRibbonElement*& pFound)
{
    // bVertical: walk y from nStart in nStep, probe columns spread from nCross.
    const int nCrossMin = bVertical ? m_rect.left : m_rect.top;
    // Cross limits bound the spread of the probe lines and walk limits bound each line; bVertical
    // decides which sides of the panel they come from.
    const int nCrossMax = bVertical ? m_rect.right : m_rect.bottom;
    const int nWalkMin = bVertical ? m_rect.top : m_rect.left;
    const int nWalkMax = bVertical ? m_rect.bottom : m_rect.right;
    // With nCross 50 the lines at 50 are walked first, then 45 and 55 together, then 40 and 60,
    // until both sides have left the panel. An element straight ahead is therefore found before a
    // nearer one off to the side.
    for (int a = nCross, b = nCross; a >= nCrossMin || b <= nCrossMax; a -= 5, b += 5) {
        // Both limits are inclusive, so a walk may start exactly on the bottom or right edge when
        // OnKey wraps around.
        for (int w = nStart; w >= nWalkMin && w <= nWalkMax; w += nStep) {
            const int probes[2] = {a, b};
            for (int p : probes) {
                CPoint pt = bVertical ? CPoint(p, w) : CPoint(w, p);
                CRAZPBaseRibbonElement* pHit = HitTest(pt, FALSE);
                // Separators and other elements that are no tab stop are passed over and the walk
                // goes on behind them.
                if (pHit != NULL && pHit->IsTabStop()) {
                    pFound = pHit;
                    return TRUE;
                }
            }
        }
    }
    return FALSE;
}

// TRUE means the key was used up; FALSE leaves it to the caller. A panel without elements uses no
// key.
BOOL CRAZPRibbonPanel::OnKey(UINT nChar)
{
    if (m_arElements.GetSize() == 0)
        return FALSE;
    // Tab moves like Down and Shift+Tab like Up, so both share the arrow code, including its
    // wrapping.
    if (nChar == VK_TAB)
        nChar = (::GetKeyState(VK_SHIFT) & 0x8000) ? VK_UP : VK_DOWN;
    // A menu panel wraps around at its ends; a ribbon panel does so only if it is both the first
    // and the last in its row. Otherwise FALSE lets the caller go on to a neighbour.
    const BOOL bWrap = m_bMenuMode || (m_bWrapFirst && m_bWrapLast);
    CRAZPBaseRibbonElement* pChosen = NULL;
    switch (nChar) {
    case VK_RETURN:
    case VK_SPACE: {
        // The cast also gives NULL when nothing is highlighted, so both cases return FALSE.
        CRAZPRibbonButton* pButton = DYNAMIC_DOWNCAST(CRAZPRibbonButton, m_pHighlighted);
        if (pButton == NULL)
            return FALSE;
        // The caller watches its own window before it goes on.
        if (pButton->HasMenu())
            pButton->OnShowPopupMenu();  // last act: only the key's answer follows
        else if (!pButton->IsDisabled())
            pButton->OnClick(pButton->GetRect().TopLeft());
        // A disabled button without a menu uses the key up as well, though nothing happens.
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
        const BOOL bVertical = nChar == VK_UP || nChar == VK_DOWN;
        const BOOL bForward = nChar == VK_DOWN || nChar == VK_RIGHT;
        // Right opens the highlighted item's sub-menu unless it is open already; in that case the
        // key moves the highlight like any other arrow.
        if (nChar == VK_RIGHT && m_bMenuMode && m_pHighlighted != NULL && m_pHighlighted->HasMenu() &&
            !m_pHighlighted->IsDroppedDown()) {
            // last act: the caller watches its own window before it goes on.
            m_pHighlighted->OnShowPopupMenu();
            return FALSE;
        }
        // Left in a sub-menu closes it, back to its menu.
        if (nChar == VK_LEFT && m_bMenuMode && m_pParentMenuBar != NULL &&
            ::IsWindow(m_pParentMenuBar->GetSafeHwnd())) {
            CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, m_pParentMenuBar->GetParent());
            // Only a popup that has a parent popup is closed; in a top menu Left searches for an
            // element to the left.
            if (pPopup != NULL && pPopup->GetParentPopupMenu() != NULL) {
                pPopup->CloseMenu();
                return TRUE;
            }
        }
        // Without a highlight there is no starting point, so forward keys take the first tab stop
        // and backward keys the last.
        if (m_pHighlighted == NULL) {
            pChosen = bForward ? GetFirstTabStop() : GetLastTabStop();
            break;
        }
        const CRect r = m_pHighlighted->GetRect();
        const int nStep = bForward ? 5 : -5;
        int nStart, nCross;
        if (bVertical) {
            // The search starts one pixel outside the current element: with a bottom of 40, Down
            // probes y 41, 46, 51 and so on, along the element's centre line first.
            nStart = bForward ? r.bottom + 1 : r.top - 1;
            nCross = r.CenterPoint().x;
        } else {
            nStart = bForward ? r.right + 1 : r.left - 1;
            nCross = r.CenterPoint().y;
        }
        if (!FindByProbe(bVertical, nStart, nCross, nStep, pChosen)) {
            if (!bWrap)
                return FALSE;
            // Wrapping repeats the search from the opposite edge in the same direction. It may
            // find the highlighted element again, in which case nothing changes and the key still
            // counts as used.
            const int nEdge = bVertical ? (bForward ? m_rect.top : m_rect.bottom)
                                        : (bForward ? m_rect.left : m_rect.right);
            if (!FindByProbe(bVertical, nEdge, nCross, nStep, pChosen))
                return FALSE;
        }
        break;
    }
    default:
        return FALSE;
    }
    if (pChosen == NULL)
        return FALSE;
    if (pChosen != m_pHighlighted) {
        // The redraws' hooks may delete the elements, this panel or the
        // popup that shows it.
        CRAZPSenderGuard guard(m_pParentMenuBar, m_liveMark);
        guard.Watch(pChosen->LiveMark());
        CRAZPBaseRibbonElement* pWas = m_pHighlighted;
        if (pWas != NULL) {
            pWas->SetHighlightedAndFocused(FALSE);
            // The key has already had its effect when a watched object is gone, so the answer is
            // TRUE and no member is touched.
            if (!RAZPNotify(guard, [&] { pWas->Redraw(); }))
                return TRUE;
        }
        // The new element is stored before its redraw, so code that runs during painting already
        // sees it as the highlighted one.
        m_pHighlighted = pChosen;
        pChosen->SetHighlightedAndFocused(TRUE);
        if (!RAZPNotify(guard, [&] { pChosen->Redraw(); }))
            return TRUE;
        if (m_pParentMenuBar != NULL)
            m_pParentMenuBar->OnChangeHighlighted(pChosen);
    }
    return TRUE;
}
