// The quick access toolbar: copies of ribbon elements kept in a row with a
// customize button that shows the copies without a place.
#include "RAZPRibbonBar.h"
#include "RAZPRibbonPanelMenu.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPLocalResource.h"
#include "../core/RAZPMenuGlyphs.h"
#include "../core/RAZPVisualManager.h"

// Keeps a row of element copies whose last entry is the customize button. ReplaceCommands builds
// the row from command IDs, and OnAfterChangeRect then places the copies from left to right and
// empties the rectangle of each one that finds no room. UpdateHiddenList gathers those into the
// button's hidden list, which decides whether a press opens a popup of them or the bar's context
// menu. That list points at the row's own elements, so it has to be cleared or rebuilt whenever
// copies are deleted.
IMPLEMENT_DYNCREATE(CRAZPRibbonQuickAccessBar, CRAZPRibbonElementGroup)
IMPLEMENT_DYNCREATE(CRAZPRibbonQuickAccessCustomizeButton, CRAZPRibbonButton)

// ---------------------------------------------------------------------------
// Customize button

CRAZPRibbonQuickAccessCustomizeButton::CRAZPRibbonQuickAccessCustomizeButton()
{
    CRAZPLocalResource locaRes;
    m_strHiddenItemsTip.LoadString(IDS_RAZP_RIBBON_HIDDEN_ITEMS);
}

CString CRAZPRibbonQuickAccessCustomizeButton::GetToolTipText() const
{
    // An open popup or menu suppresses the tip; otherwise hidden copies take precedence over the
    // button's ordinary text.
    if (IsDroppedDown())
        return CString();
    if (m_arHidden.GetSize() > 0)
        return m_strHiddenItemsTip;
    return CRAZPRibbonButton::GetToolTipText();
}

CSize CRAZPRibbonQuickAccessCustomizeButton::GetImageSize(int) const
{
    return CRAZPMenuGlyphs::Size();
}

CSize CRAZPRibbonQuickAccessCustomizeButton::GetCompactSize(CDC*)
{
    // Four pixels wider than the glyph and twice its height: a 9 x 9 glyph would give 13 x 18.
    const CSize size = CRAZPMenuGlyphs::Size();
    return CSize(size.cx + 4, 2 * size.cy);
}

// The hidden list is not copied. The copy of this button inside the hidden-items popup therefore
// starts with an empty one, and pressing it leads to the context menu instead of a further popup.
void CRAZPRibbonQuickAccessCustomizeButton::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    CRAZPRibbonButton::CopyFrom(s);
    const CRAZPRibbonQuickAccessCustomizeButton* pSrc =
        DYNAMIC_DOWNCAST(CRAZPRibbonQuickAccessCustomizeButton, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    m_pRibbonBar = pSrc->m_pRibbonBar;
    m_strHiddenItemsTip = pSrc->m_strHiddenItemsTip;
}

void CRAZPRibbonQuickAccessCustomizeButton::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CRAZPVisualManager::GetInstance()->FillRibbonButton(pDC, this);
    const int nGlyph = m_arHidden.GetSize() > 0 ? 31 : 29;
    const CSize size = CRAZPMenuGlyphs::Size();
    CRect rectGlyph(CPoint(m_rect.CenterPoint().x - size.cx / 2, m_rect.CenterPoint().y - size.cy / 2), size);
    RAZPDrawRibbonGlyph(pDC, nGlyph, rectGlyph, FALSE);
    CRAZPVisualManager::GetInstance()->DrawRibbonButtonBorder(pDC, this);
}

void CRAZPRibbonQuickAccessCustomizeButton::OnLButtonDown(CPoint)
{
    // A press while already dropped down only restores the highlight, so no second popup is
    // opened.
    if (IsDroppedDown()) {
        m_bHighlighted = TRUE;
        Redraw();
        return;
    }
    // m_rect is in the client coordinates of the window showing the button: the popup's bar for a
    // copy in a popup, otherwise the ribbon bar.
    CWnd* pHost = m_pParentMenuBar != NULL ? (CWnd*)m_pParentMenuBar : (CWnd*)m_pRibbonBar;
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || m_pRibbonBar == NULL)
        return;
    // A copy of the rectangle goes to the screen; the button keeps its own.
    CRect rectScreen = m_rect;
    pHost->ClientToScreen(rectScreen);
    if (m_arHidden.GetSize() > 0) {
        CRAZPRibbonPanelMenu* pMenu = new CRAZPRibbonPanelMenu(m_pRibbonBar, m_arHidden);
        // The hidden list ends with this button, so its copy is the element that stretches down to
        // the bottom of the popup's row.
        pMenu->GetPanelMenuBar().SetStretchLast(TRUE);
        OpenPopup(pMenu, m_pRibbonBar, CPoint(rectScreen.left, rectScreen.bottom));
        return;
    }
    m_bDroppedDown = TRUE;
    if (!RedrawLived())
        return;
    // The menu's commands may rebuild the toolbar or destroy its host.
    BOOL bChosen = FALSE;
    // The guard watches both the host window and this button. When either has ended during the
    // menu, the method returns without touching a member; bChosen is a local for the same reason.
    CRAZPSenderGuard guard(pHost, m_liveMark);
    if (!RAZPNotify(guard, [&] {
            bChosen = m_pRibbonBar->ShowContextMenu(pHost, rectScreen.left, rectScreen.bottom, this);
        }))
        return;
    if (!bChosen) {
        m_bDroppedDown = FALSE;
        Redraw();
    }
}

// ---------------------------------------------------------------------------
// Toolbar

CRAZPRibbonQuickAccessCustomizeButton* CRAZPRibbonQuickAccessBar::GetCustomizeButton() const
{
    // The button is recognised by being last in the row. The result is NULL for an empty row or
    // when the last element is of another class, so callers test it.
    if (m_arElements.GetSize() == 0)
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPRibbonQuickAccessCustomizeButton, m_arElements[m_arElements.GetSize() - 1]);
}

// The caller takes over the copy and must expect NULL when the element can't be copied.
CRAZPBaseRibbonElement* CRAZPRibbonQuickAccessBar::MakeCopy(CRAZPBaseRibbonElement* pSrc, CRAZPRibbonBar* pBar)
{
    CRAZPBaseRibbonElement* pCopy = RAZPCreateRibbonCopy(pSrc);
    if (pCopy == NULL)
        return NULL;
    pCopy->SetQuickAccessHost(pBar);
    return pCopy;
}

void CRAZPRibbonQuickAccessBar::Add(CRAZPBaseRibbonElement* pElem)
{
    if (pElem == NULL)
        return;
    CRAZPBaseRibbonElement* pCopy = MakeCopy(pElem, m_pRibbonBar);
    if (pCopy == NULL)
        return;
    // Inserts before the last element, which keeps the customize button at the end: with four
    // elements the copy goes to index 3 and the button moves to 4.
    const INT_PTR nAt = m_arElements.GetSize() > 0 ? m_arElements.GetSize() - 1 : 0;
    m_arElements.InsertAt(nAt, pCopy);
}

void CRAZPRibbonQuickAccessBar::ReplaceCategory(const CRAZPRibbonCategory* pOld, CRAZPRibbonCategory* pNew)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (m_arElements[i]->GetParentCategory() == pOld)
            m_arElements[i]->SetParentCategory(pNew);
    }
}

// Matches by command ID, so either the original element or its copy can be passed. Only the first
// match goes, and the customize button is outside the loop's range.
void CRAZPRibbonQuickAccessBar::Remove(CRAZPBaseRibbonElement* pElem)
{
    if (pElem == NULL)
        return;
    for (INT_PTR i = 0; i + 1 < m_arElements.GetSize(); i++) {
        if (m_arElements[i]->GetID() == pElem->GetID()) {
            CRAZPBaseRibbonElement* pGone = m_arElements[i];
            // The bar must drop its tracked elements before the copy is deleted, or it could be
            // left pointing at it.
            if (m_pRibbonBar != NULL)
                m_pRibbonBar->ResetTracking();
            m_arElements.RemoveAt(i);
            delete pGone;
            UpdateHiddenList();
            return;
        }
    }
}

// An empty rectangle marks a copy without a place, so this is only meaningful after the row has
// been laid out.
void CRAZPRibbonQuickAccessBar::UpdateHiddenList()
{
    CRAZPRibbonQuickAccessCustomizeButton* pButton = GetCustomizeButton();
    if (pButton == NULL)
        return;
    pButton->m_arHidden.RemoveAll();
    for (INT_PTR i = 0; i + 1 < m_arElements.GetSize(); i++) {
        if (m_arElements[i]->GetRect().IsRectEmpty())
            pButton->m_arHidden.Add(m_arElements[i]);
    }
    // The button joins the list only when something is hidden: two unplaced copies give three
    // entries.
    if (pButton->m_arHidden.GetSize() > 0)
        pButton->m_arHidden.Add(pButton);
}

void CRAZPRibbonQuickAccessBar::GetCommands(CList<UINT, UINT>& lstCommands) const
{
    lstCommands.RemoveAll();
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (m_arElements[i]->GetID() != 0)
            lstCommands.AddTail(m_arElements[i]->GetID());
    }
}

// Passing a button means first set-up, and the list also becomes the default one. Passing NULL
// keeps the present button and the defaults, and does nothing if the row has no button.
void CRAZPRibbonQuickAccessBar::ReplaceCommands(CRAZPRibbonBar* pBar, const CList<UINT, UINT>& lstCommands,
                                                CRAZPRibbonQuickAccessCustomizeButton* pCustButton)
{
    const BOOL bFirstSetUp = pCustButton != NULL;
    if (pCustButton == NULL) {
        pCustButton = GetCustomizeButton();
        if (pCustButton == NULL)
            return;
        // Taken out of the row so that RemoveAll doesn't take it along with the copies; it is
        // added back at the end.
        m_arElements.RemoveAt(m_arElements.GetSize() - 1);
    }
    // Nothing may point into the copies about to go, the customize button's
    // hidden list included.
    pCustButton->m_arHidden.RemoveAll();
    if (m_pRibbonBar != NULL)
        m_pRibbonBar->ResetTracking();
    RemoveAll();
    m_pRibbonBar = pBar;
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;) {
        const UINT uiCmd = lstCommands.GetNext(pos);
        // ID 0 stands for a separator, and IDs the bar doesn't know are skipped. With 7 unknown,
        // the list 5, 0, 7 gives a copy of 5, a separator and the button.
        if (uiCmd == 0) {
            m_arElements.Add(new CRAZPRibbonSeparator(FALSE));
            continue;
        }
        CRAZPBaseRibbonElement* pFound = pBar != NULL ? pBar->FindByID(uiCmd, FALSE) : NULL;
        if (pFound == NULL)
            continue;
        CRAZPBaseRibbonElement* pCopy = MakeCopy(pFound, pBar);
        if (pCopy != NULL)
            m_arElements.Add(pCopy);
    }
    pCustButton->m_pRibbonBar = pBar;
    m_arElements.Add(pCustButton);
    if (bFirstSetUp) {
        m_lstDefaultCommands.RemoveAll();
        m_lstDefaultCommands.AddTail(const_cast<CList<UINT, UINT>*>(&lstCommands));
    }
}

void CRAZPRibbonQuickAccessBar::OnAfterChangeRect(CDC* pDC)
{
    CRAZPRibbonQuickAccessCustomizeButton* pButton = GetCustomizeButton();
    const int cxButton = pButton != NULL ? pButton->GetCompactSize(pDC).cx : 0;
    int x = m_rect.left;
    // An empty row counts as full from the start, so every copy gets an empty rectangle.
    BOOL bFull = m_rect.IsRectEmpty();
    // The copies' hooks may rebuild the toolbar or delete its bar.
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i + 1 < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arElements[i];
        p->SetCompactMode(TRUE);
        p->OnCalcTextSize(pDC);
        // Each copy at its own compact size, never taller than the row.
        CSize s = p->IsSeparator() ? CSize(4, m_rect.Height() - 4) : p->GetCompactSize(pDC);
        if (!m_rect.IsRectEmpty())
            s.cy = std::min((int)s.cy, (int)m_rect.Height());
        // Room for the button is always held back. In a row from 0 to 100 with a 13 wide button
        // the limit is 87, so a 30 wide copy at x = 60 would end at 90 and is hidden. All later
        // copies are hidden too, even narrower ones, so the visible ones stay an unbroken start of
        // the list.
        if (bFull || x + s.cx > m_rect.right - cxButton) {
            bFull = TRUE;
            p->SetRectEmpty();
        } else {
            x = PlaceInRow(p, s, x);
        }
        if (!RAZPNotify(guard, [&] { p->OnAfterChangeRect(pDC); }))
            return;
    }
    // The button follows the last placed copy instead of sitting at the right edge.
    if (pButton != NULL) {
        if (m_rect.IsRectEmpty())
            pButton->m_rect.SetRectEmpty();
        else
            PlaceInRow(pButton, pButton->GetCompactSize(pDC), x);
    }
    UpdateHiddenList();
}

// ---------------------------------------------------------------------------
// The bar's services

void CRAZPRibbonBar::SetQuickAccessDefaultState(const CList<UINT, UINT>& lstCommands)
{
    // The toolbar takes over the new button, and this list is remembered as the default.
    m_QAToolbar.ReplaceCommands(this, lstCommands, new CRAZPRibbonQuickAccessCustomizeButton);
    if (GetSafeHwnd() != NULL)
        AdjustLayout();
}

void CRAZPRibbonBar::SetQuickAccessCommands(const CList<UINT, UINT>& lstCommands)
{
    // NULL keeps the existing customize button and leaves the default list alone.
    m_QAToolbar.ReplaceCommands(this, lstCommands, NULL);
    // The new copies have no place until a layout runs, which needs the bar's window.
    if (GetSafeHwnd() != NULL)
        AdjustLayout();
}
