/*
 * Runs the items of a popup that edits a toolbar in place, one object per item, all sharing the
 * toolbar held in the static m_pWndToolBar. That pointer has to be set before SetItemIndex, which
 * ties an item to a position on the toolbar or in its reset list and reads the check mark from the
 * button there. A click reaches OnClickMenuItem, which changes the toolbar and has RelayoutToolBar
 * lay it out again. Indexes are plain positions, so inserting a button can put the other items out
 * of step, which is why ShiftIndexes exists.
 */
#include "RAZPCustomizeMenuButton.h"

#include <algorithm>
using std::max;
using std::min;

#include "RAZPGlobalData.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPVisualManager.h"


IMPLEMENT_DYNCREATE(CRAZPCustomizeMenuButton, CRAZPToolbarMenuButton)

// kept: cleared by CRAZPToolBar::OnDestroy, checked on the toolbars list (LiveToolBar) before use
CRAZPToolBar* CRAZPCustomizeMenuButton::m_pWndToolBar = NULL;

// Index -1 belongs to no button: until SetItemIndex runs, a click passes the m_bExist branch,
// fails the range check on the reset list and changes nothing.
CRAZPCustomizeMenuButton::CRAZPCustomizeMenuButton()
    : m_iIndex(-1), m_bShow(FALSE), m_bIsSeparator(FALSE), m_bExist(FALSE), m_bAddSpr(FALSE),
      m_bIsEnabled(TRUE), m_bBrothersBtn(FALSE)
{
}

CRAZPCustomizeMenuButton::CRAZPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage,
                                                   LPCTSTR lpszText, BOOL bUserImage)
    : CRAZPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserImage), m_iIndex(-1),
      m_bShow(FALSE), m_bIsSeparator(FALSE), m_bExist(FALSE), m_bAddSpr(FALSE),
      m_bIsEnabled(TRUE), m_bBrothersBtn(FALSE)
{
}

CRAZPCustomizeMenuButton::~CRAZPCustomizeMenuButton()
{
}

void CRAZPCustomizeMenuButton::OnToolBarDestroyed(CRAZPToolBar* pToolBar)
{
    // The end of some other toolbar leaves the pointer alone.
    if (m_pWndToolBar == pToolBar)
        m_pWndToolBar = NULL;
}

// The customized toolbar while it lives; a toolbar that left the list of
// toolbars (destroyed) is forgotten.
static CRAZPToolBar* LiveToolBar()
{
    CRAZPToolBar* pToolBar = CRAZPCustomizeMenuButton::m_pWndToolBar;
    if (pToolBar == NULL)
        return NULL;
    const CObList& lst = CRAZPToolBar::GetAllToolbars();
    // The address is looked up in the list first, so a toolbar that has left it is not
    // dereferenced by GetSafeHwnd. Keep this order.
    if (lst.Find(pToolBar) == NULL || pToolBar->GetSafeHwnd() == NULL)
    {
        CRAZPCustomizeMenuButton::m_pWndToolBar = NULL;
        return NULL;
    }
    return pToolBar;
}

void CRAZPCustomizeMenuButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarButton::CopyFrom(s);
    const CRAZPCustomizeMenuButton* pSrc = DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, (CObject*)&s);
    // A source of another class has none of the fields below, so this item keeps its own values
    // for them.
    if (pSrc == NULL)
        return;
    m_iIndex = pSrc->m_iIndex;
    m_bShow = pSrc->m_bShow;
    m_bIsSeparator = pSrc->m_bIsSeparator;
    m_bExist = pSrc->m_bExist;
    m_bAddSpr = pSrc->m_bAddSpr;
    m_bIsEnabled = pSrc->m_bIsEnabled;
    m_bBrothersBtn = pSrc->m_bBrothersBtn;
}

// With bExist, iIndex is a position on the toolbar; without it, a position in the toolbar's reset
// list. So 3 with bExist TRUE means the fourth button on the bar, and 3 with FALSE the fourth
// button of the reset list.
void CRAZPCustomizeMenuButton::SetItemIndex(int iIndex, BOOL bExist, BOOL bAddSpr)
{
    m_iIndex = iIndex;
    m_bExist = bExist;
    m_bAddSpr = bAddSpr;

    // Called for its side effect: it sets m_pWndToolBar to NULL when the toolbar is gone, so the
    // NULL tests below are enough.
    LiveToolBar();
    if (iIndex == RAZP_CUSTOMIZE_RESET_INDEX || m_bIsSeparator || !bExist)
    {
        m_bShow = FALSE;
        // The reset item of a user-defined toolbar is disabled: OnDraw then draws it with
        // TBBS_DISABLED and OnClickMenuItem ignores it.
        if (iIndex == RAZP_CUSTOMIZE_RESET_INDEX && m_pWndToolBar != NULL &&
            m_pWndToolBar->IsUserDefined())
            m_bIsEnabled = FALSE;
        return;
    }

    // An index that is not a button of the toolbar leaves the item unchecked.
    CRAZPToolbarButton* pButton = NULL;
    if (m_pWndToolBar != NULL && iIndex >= 0 && iIndex < m_pWndToolBar->GetCount())
        pButton = m_pWndToolBar->GetButton(iIndex);
    m_bShow = pButton != NULL && pButton->IsVisible();
}

SIZE CRAZPCustomizeMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bIsSeparator)
        return CSize(0, 4);
    if (m_bBrothersBtn)
        return CRAZPToolbarMenuButton::OnCalculateSize(pDC, sizeDefault, bHorz);

    CString strText = m_strText;
    if (strText.IsEmpty())
    {
        CString strRes;
        if (strRes.LoadString(m_nID) && !RAZPGetTextAfterNewline(strRes, strText))
            strText = strRes;
    }
    else
    {
        // An earlier measuring may have left the shortcut keys in m_strText. Cutting at the tab
        // first keeps them from being added twice.
        const int nTab = strText.Find(_T('\t'));
        if (nTab >= 0)
            strText = strText.Left(nTab);
    }
    if (m_bMenuMode)
    {
        AppendShortcutText(strText);
        // A text loaded from the resources is not stored: m_strText stays empty and the string is
        // loaded again at the next measuring.
        if (!m_strText.IsEmpty())
            m_strText = strText;  // the item draws its keys after a tab
    }

    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int nMargin = CRAZPVisualManager::GetInstance()->GetMenuImageMargin();
    const CSize sizeMenuButton = CRAZPToolBar::GetMenuButtonSize();
    // An estimate from the average character width, not a measurement of the text. Ten characters
    // of 6 pixels, a menu button 22 wide and a margin of 2 give 60 + 44 + 6 + 50 = 160.
    const int cx = strText.GetLength() * tm.tmAveCharWidth + 2 * sizeMenuButton.cx + 3 * nMargin + 50;
    int cy = sizeMenuButton.cy + 2;
    if (!m_bMenuMode)
        cy += nMargin;
    return CSize(cx, cy);
}

void CRAZPCustomizeMenuButton::DrawCheckBox(CDC* pDC, const CRect& rect, BOOL bHighlight)
{
    // Only a checked item gets a box and a mark; for the others the area is left as the caller
    // painted it.
    if (!m_bShow)
        return;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CRect rectCheck = rect;
    rectCheck.top++;
    rectCheck.right--;
    rectCheck.bottom--;
    if (!pVM->QueryCheckedMenuImageMode())
    {
        // Pressed, or highlighted-checked where whole items are highlighted.
        pVM->FillButtonInterior(pDC, this, rectCheck,
                                bHighlight && pVM->QueryMenuHighlightMode() ? 2 : 1);
        pVM->DrawButtonBorder(pDC, this, rectCheck, 1);
    }
    pVM->DrawMenuCheckMark(pDC, this, rectCheck, bHighlight, FALSE);
}

void CRAZPCustomizeMenuButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages,
                                      BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight,
                                      BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    const int nMargin = pVM->GetMenuImageMargin();
    const CSize sizeImage = CRAZPToolBar::GetMenuImageSize();

    if (m_bIsSeparator)
    {
        CRect rectSep = rect;
        // The line starts to the right of the check and image columns: with a margin of 2 and
        // images 16 wide, 34 pixels in.
        rectSep.left += nMargin + 2 * sizeImage.cx;
        pVM->DrawSeparator(pDC, DYNAMIC_DOWNCAST(CRAZPBaseControlBar, m_pParentBar), rectSep, FALSE);
        return;
    }
    if (m_bBrothersBtn)
    {
        CRAZPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight,
                                       bDrawBorder, bGrayDisabledButtons);
        return;
    }

    // Both members are changed for this one drawing and put back at the end. A return added in
    // between would leave the item disabled, checked or without its image.
    const UINT nSavedStyle = m_nStyle;
    const BOOL bSavedShowImage = m_bShowImage;
    if (!m_bIsEnabled)
    {
        m_nStyle |= TBBS_DISABLED;
        bHighlight = FALSE;
    }
    else if (m_bShow && bHighlight)
        m_nStyle |= TBBS_CHECKED;
    if (m_iIndex == RAZP_CUSTOMIZE_RESET_INDEX)
        m_bShowImage = FALSE;

    if (bHighlight && m_bIsEnabled)
    {
        CRect rectFill = rect;
        rectFill.left += 2;
        // Unless whole items are highlighted, the fill leaves out the check and image columns.
        // With a margin of 2 and images 16 wide it starts 2 + 10 + 32 = 44 pixels from the left
        // edge.
        if (!pVM->QueryMenuHighlightMode() && m_iIndex != RAZP_CUSTOMIZE_RESET_INDEX)
            rectFill.left += 5 * nMargin + 2 * sizeImage.cx;
        rectFill.right--;
        rectFill.bottom--;
        pVM->FillHighlightedMenuItem(pDC, this, rectFill, NULL);
    }

    CRect rectCheck(rect.left + nMargin + 1, rect.top, 0, rect.bottom - 2);
    // With a margin of 2 and images 16 wide the box runs from 3 to 23 pixels, and the rest of the
    // item is drawn from its right edge on.
    rectCheck.right = rectCheck.left + sizeImage.cx + nMargin + 2;
    DrawCheckBox(pDC, rectCheck, bHighlight);

    CRect rectRest = rect;
    rectRest.left = rectCheck.right;
    DrawMenuItem(pDC, rectRest, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons, TRUE);

    m_nStyle = nSavedStyle;
    m_bShowImage = bSavedShowImage;
}

void CRAZPCustomizeMenuButton::ShiftIndexes(int iIndex)
{
    CRAZPPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    if (pBar == NULL)
        return;
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CRAZPCustomizeMenuButton* pItem =
            DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, pBar->GetButton(i));
        // Items not on the toolbar hold reset list positions, which an insertion does not move.
        // The reset item's index is a marker, and raising it would stop the item from being
        // recognized. The caller sets its own index itself.
        if (pItem == NULL || pItem == this || !pItem->m_bExist ||
            pItem->m_iIndex == RAZP_CUSTOMIZE_RESET_INDEX)
            continue;
        // After an insertion at 3, an item at 3 goes to 4 and one at 5 to 6, while one at 2 stays.
        if (pItem->m_iIndex >= iIndex)
            pItem->m_iIndex++;
    }
}

// Uses m_pWndToolBar unchecked, so the caller must have had a toolbar from LiveToolBar. With
// bHidePopup the outermost popup of the chain is hidden during the layout and shown again
// afterwards.
void CRAZPCustomizeMenuButton::RelayoutToolBar(BOOL bHidePopup)
{
    CRAZPPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    CRAZPPopupMenu* pPopup = pBar != NULL ? pBar->GetPopupMenu() : NULL;
    CRAZPPopupMenu* pOuter = pPopup;
    while (pOuter != NULL && pOuter->GetParentPopupMenu() != NULL)
        pOuter = pOuter->GetParentPopupMenu();

    if (bHidePopup && pOuter != NULL)
        pOuter->ShowWindow(SW_HIDE);

    m_pWndToolBar->RepositionContents();
    m_pWndToolBar->ResizeToFixedSize();
    CWnd* pParent = m_pWndToolBar->GetParent();
    if (pParent != NULL)
        pParent->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    m_pWndToolBar->RecalcLayout();

    if (pBar != NULL)
        pBar->Invalidate();
    if (bHidePopup && pOuter != NULL && pOuter->GetSafeHwnd() != NULL)
    {
        // Shown without activation, so the popup's return does not take the activation from
        // another window.
        pOuter->ShowWindow(SW_SHOWNOACTIVATE);
        if (pPopup != NULL)
        {
            CRect rectWindow;
            pPopup->GetWindowRect(rectWindow);
            CRAZPPopupMenu::UpdateAllShadows(rectWindow);
        }
    }
}

// Returns TRUE where the menu stays open, ignored clicks included, and FALSE for the row switch
// and the reset.
BOOL CRAZPCustomizeMenuButton::OnClickMenuItem()
{
    if (m_bIsSeparator || !m_bIsEnabled)
        return TRUE;

    CRAZPPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    if (pBar != NULL)
    {
        const int iOld = pBar->m_iHighlighted;
        pBar->m_iHighlighted = pBar->ButtonToIndex(this);
        if (iOld >= 0)
            pBar->InvalidateButton(iOld);
        if (pBar->m_iHighlighted >= 0)
            pBar->InvalidateButton(pBar->m_iHighlighted);
    }

    // Past this check m_pWndToolBar is a live toolbar, and the branches below use it without
    // testing it again.
    if (LiveToolBar() == NULL)
        return TRUE;

    if (m_bBrothersBtn)
    {
        if (m_pWndToolBar->IsInSiblingRow())
            m_pWndToolBar->SplitSiblingRow();
        else
            m_pWndToolBar->JoinSiblingRow();
        return FALSE;
    }

    if (m_iIndex == RAZP_CUSTOMIZE_RESET_INDEX)
    {
        // Posted, not sent, so this click handler returns before the toolbar acts on the message.
        m_pWndToolBar->PostMessage(RAZTOOLBAR_RESETRPROMPT, 0, 0);
        return FALSE;
    }

    if (m_bExist)
    {
        CRAZPToolbarButton* pButton = (m_iIndex >= 0 && m_iIndex < m_pWndToolBar->GetCount())
                                          ? m_pWndToolBar->GetButton(m_iIndex)
                                          : NULL;
        if (pButton == NULL)
            return TRUE;

        // The new state comes from the button itself, not from m_bShow, which may be out of date
        // if the button was changed elsewhere.
        const BOOL bShow = !pButton->IsVisible();
        pButton->SetVisible(bShow);
        m_bShow = bShow;
        CRAZPToolbarButton* pNext = m_iIndex + 1 < m_pWndToolBar->GetCount()
                                        ? m_pWndToolBar->GetButton(m_iIndex + 1)
                                        : NULL;
        // A separator right after the button follows it: in Cut, separator, Paste, hiding Cut
        // hides the separator too.
        if (pNext != NULL && (pNext->m_nStyle & TBBS_SEPARATOR))
            pNext->SetVisible(bShow);

        RelayoutToolBar(TRUE);
        return TRUE;
    }

    // A button of the toolbar's reset state that is not on it: add a copy.
    // The frame made the item from that list, so the index is one of it; an
    // index outside the list inserts nothing.
    const CObList& lstOrig = m_pWndToolBar->GetOrigResetButtons();
    if (m_iIndex < 0 || m_iIndex >= lstOrig.GetCount())
        return TRUE;
    POSITION pos = lstOrig.FindIndex(m_iIndex);
    CRAZPToolbarButton* pOrig = pos != NULL ? (CRAZPToolbarButton*)lstOrig.GetAt(pos) : NULL;
    if (pOrig == NULL)
        return TRUE;

    // The item's place in the reset list is tried first. If the toolbar refuses it with a negative
    // index, -1 is passed instead, and the index returned is the one that counts.
    int iInserted = m_pWndToolBar->InsertButtonCopy(*pOrig, m_iIndex);
    if (iInserted < 0)
        iInserted = m_pWndToolBar->InsertButtonCopy(*pOrig, -1);
    if (iInserted < 0)
        return TRUE;
    // A copy that landed at the wanted position pushed the buttons from there on up by one, so the
    // items pointing at them have to follow.
    if (iInserted == m_iIndex)
        ShiftIndexes(iInserted);
    m_iIndex = iInserted;

    if (m_bAddSpr)
    {
        CRAZPToolbarButton* pAfter = iInserted + 1 < m_pWndToolBar->GetCount()
                                         ? m_pWndToolBar->GetButton(iInserted + 1)
                                         : NULL;
        // No separator is added where one already follows the new button.
        if (pAfter == NULL || !(pAfter->m_nStyle & TBBS_SEPARATOR))
            m_pWndToolBar->InsertSeparator(pAfter == NULL ? -1 : iInserted + 1);
    }

    RelayoutToolBar(FALSE);
    // m_iIndex is now a toolbar position, and this flag says so: the next click hides the button
    // instead of inserting a second copy.
    m_bExist = TRUE;
    m_bShow = TRUE;
    if (pBar != NULL)
        pBar->Invalidate();
    return TRUE;
}
