// What the frames ask of the ribbon bar: print-preview mode, the caption
// buttons of a maximized MDI child and the window they act on, and menu
// images drawn from the ribbon.
#include "RAZPRibbonBar.h"
#include "../commandbars/RAZPToolbarMenuButton.h"
#include "../core/RAZPVisualManager.h"

// DYNAMIC_DOWNCAST needs this run-time class information; SetCaptionButtonsWnd relies on it to
// pick these buttons out of the other tab elements.
IMPLEMENT_DYNCREATE(CRAZPRibbonCaptionButton, CRAZPRibbonButton)

CRAZPRibbonCaptionButton::CRAZPRibbonCaptionButton(UINT uiCmdID, HWND hwndTarget) : m_hwndTarget(hwndTarget)
{
    // The element ID doubles as the system command: OnLButtonUp posts it as the wParam of
    // WM_SYSCOMMAND, so it has to be an SC_ value such as SC_CLOSE.
    m_nID = uiCmdID;
}

CSize CRAZPRibbonCaptionButton::GetRegularSize(CDC*)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CRAZPRibbonCaptionButton::OnDraw(CDC* pDC)
{
    if (!m_rect.IsRectEmpty())
        CRAZPVisualManager::GetInstance()->DrawRibbonCaptionButton(pDC, this);
}

void CRAZPRibbonCaptionButton::OnLButtonUp(CPoint)
{
    if (!IsPressed() || !IsHighlighted())
        return;
    HWND hwnd = m_hwndTarget;
    // With no target window set, the parent window of the ribbon takes the command; if the ribbon
    // has no window either, nothing is posted.
    if (hwnd == NULL && m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL)
        hwnd = ::GetParent(m_pRibbonBar->GetSafeHwnd());
    // Posted rather than sent, because the command may close or restore the child, and
    // SetMaximizeMode then removes this very button. The handler has finished before the command
    // runs, so the write to m_bHighlighted below still reaches a live object.
    if (hwnd != NULL)
        ::PostMessage(hwnd, WM_SYSCOMMAND, m_nID, 0);
    m_bHighlighted = FALSE;
}

// Entering records which categories are visible and which one is active, then leaves the preview
// category as the visible one; leaving plays the record back. The record holds positions in
// m_arCategories and a plain pointer, so it fits only while the categories keep their order during
// preview.
void CRAZPRibbonBar::SetPrintPreviewMode(BOOL bSet)
{
    // Without a print-preview category, or with the mode already in force,
    // only the flag is kept: nothing is hidden, saved or activated.
    if (m_pPrintPreviewCategory == NULL || bSet == m_bIsPrintPreview) {
        m_bIsPrintPreview = bSet;
        return;
    }
    m_bIsPrintPreview = bSet;
    ResetTracking();
    if (bSet) {
        m_arVisibleCategoriesSaved.RemoveAll();
        for (int i = 0; i < GetCategoryCount(); i++) {
            CRAZPRibbonCategory* pCategory = m_arCategories[i];
            if (pCategory->IsVisible() && pCategory != m_pPrintPreviewCategory) {
                m_arVisibleCategoriesSaved.Add(i);
                pCategory->SetVisible(FALSE);
            }
        }
        m_pPrintPreviewCategory->SetVisible(TRUE);
        if (m_pActiveCategory != NULL)
            m_pActiveCategory->SetActive(FALSE);
        // This may save NULL. Leaving preview then restores "no active category", which the NULL
        // check before SetActive(TRUE) covers.
        m_pActiveCategorySaved = m_pActiveCategory;
        m_pActiveCategory = m_pPrintPreviewCategory;
    } else {
        for (INT_PTR i = 0; i < m_arVisibleCategoriesSaved.GetSize(); i++)
            ShowCategory(m_arVisibleCategoriesSaved[i], TRUE);
        m_arVisibleCategoriesSaved.RemoveAll();
        m_pPrintPreviewCategory->SetVisible(FALSE);
        if (m_pActiveCategory != NULL)
            m_pActiveCategory->SetActive(FALSE);
        m_pActiveCategory = m_pActiveCategorySaved;
        m_pActiveCategorySaved = NULL;
    }
    if (m_pActiveCategory != NULL)
        m_pActiveCategory->SetActive(TRUE);
    if (GetSafeHwnd() != NULL) {
        // Entering preview, the frame hides every bar of the control-bar
        // range; the ribbon carries the preview's commands and shows again.
        if (bSet && !IsWindowVisible()) {
            ShowWindow(SW_SHOWNOACTIVATE);
            // The frame's layout reaches the program's hooks.
            CRAZPSenderGuard guard(this);
            CFrameWnd* pFrame = GetParentFrame();
            // A false result means the ribbon did not outlive the layout call, so no member may be
            // touched after it.
            if (pFrame != NULL && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
                return;
        }
        AdjustLayout();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// The buttons are rebuilt only when the mode changes. A call with the same bMax and another window
// returns at once; SetCaptionButtonsWnd is what points existing buttons at a new window.
void CRAZPRibbonBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd)
{
    if (bMax == m_bMaximizeMode)
        return;
    ResetTracking();
    // The caption buttons are the last m_nSystemButtonsNum tab elements: with a count of 3, the
    // last three are removed. An element appended after them would be taken in their place.
    for (; m_nSystemButtonsNum > 0; m_nSystemButtonsNum--) {
        if (!m_TabElements.RemoveLast())
            break;
    }
    m_nSystemButtonsNum = 0;
    if (bMax && pWnd != NULL && pWnd->GetSafeHwnd() != NULL) {
        CMenu* pSysMenu = pWnd->GetSystemMenu(FALSE);
        const DWORD dwStyle = pWnd->GetStyle();
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd);
        // Buttons need a live system menu and either the WS_SYSMENU style or a frame with a notify
        // hook. When this fails the mode is still switched, just without buttons.
        const BOOL bUsable = pSysMenu != NULL && ::IsMenu(pSysMenu->GetSafeHmenu()) &&
                             ((dwStyle & WS_SYSMENU) != 0 || (pFrame != NULL && pFrame->m_pNotifyHook != NULL));
        if (bUsable) {
            const HWND hwnd = pWnd->GetSafeHwnd();
            if ((dwStyle & WS_MINIMIZEBOX) != 0) {
                m_TabElements.AddButton(new CRAZPRibbonCaptionButton(SC_MINIMIZE, hwnd));
                m_nSystemButtonsNum++;
            }
            if ((dwStyle & WS_MAXIMIZEBOX) != 0) {
                m_TabElements.AddButton(new CRAZPRibbonCaptionButton(SC_RESTORE, hwnd));
                m_nSystemButtonsNum++;
            }
            CRAZPRibbonCaptionButton* pClose = new CRAZPRibbonCaptionButton(SC_CLOSE, hwnd);
            MENUITEMINFO mii = {};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_STATE;
            // A missing SC_CLOSE item counts like a grayed one: the close button is shown but
            // disabled.
            if (!::GetMenuItemInfo(pSysMenu->GetSafeHmenu(), SC_CLOSE, FALSE, &mii) ||
                (mii.fState & (MFS_GRAYED | MFS_DISABLED)) != 0)
                pClose->SetDisabled(TRUE);
            m_TabElements.AddButton(pClose);
            m_nSystemButtonsNum++;
        }
    }
    m_bMaximizeMode = bMax;
    if (GetSafeHwnd() != NULL) {
        AdjustLayout();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CRAZPRibbonBar::SetCaptionButtonsWnd(CWnd* pWnd)
{
    // A NULL window clears the target, and the buttons then fall back to the parent of the ribbon.
    const HWND hwnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    for (int i = 0; i < m_TabElements.GetCount(); i++) {
        CRAZPRibbonCaptionButton* pButton = DYNAMIC_DOWNCAST(CRAZPRibbonCaptionButton, m_TabElements.GetAt(i));
        if (pButton != NULL)
            pButton->SetTargetWnd(hwnd);
    }
}

BOOL CRAZPRibbonBar::DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuItem, const CRect& rectImage)
{
    if (pDC == NULL || pMenuItem == NULL)
        return FALSE;
    CRAZPBaseRibbonElement* pElem = FindByID(pMenuItem->m_nID, FALSE);
    if (pElem == NULL)
        return FALSE;
    // An image larger than rectImage is refused, not shrunk; the FALSE result tells the caller
    // that nothing was drawn.
    const CSize sizeImage = pElem->GetImageSize(1);
    if (sizeImage == CSize(0, 0) || rectImage.Width() < sizeImage.cx || rectImage.Height() < sizeImage.cy)
        return FALSE;
    CRect rect = rectImage;
    // Centres the image: a 16 by 16 image in a 22 by 22 area gives dx = dy = 3, which leaves
    // exactly 16 by 16.
    const int dx = (rect.Width() - sizeImage.cx) / 2, dy = (rect.Height() - sizeImage.cy) / 2;
    rect.DeflateRect(dx, dy, dx, dy);
    // The element found is the ribbon's own, so it borrows the menu item's disabled and checked
    // state for this one drawing and gets its own state back afterwards.
    const BOOL bWasDisabled = pElem->IsDisabled(), bWasChecked = pElem->IsChecked();
    pElem->SetDisabled((pMenuItem->m_nStyle & TBBS_DISABLED) != 0);
    pElem->SetChecked((pMenuItem->m_nStyle & TBBS_CHECKED) != 0);
    pElem->DrawImage(pDC, 1, rect);
    pElem->SetDisabled(bWasDisabled);
    pElem->SetChecked(bWasChecked);
    return TRUE;
}
