// Ribbon category: searches, activation, side-by-side panel layout, painting
// and mouse routing for the window that shows it.
#include "RAZPRibbonCategory.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPVisualManager.h"

// Runs one ribbon page: measures its panels, fits them side by side into m_rect, paints them and
// routes mouse and command updates to them, whether the bar or a popup hosts the page. A rectangle
// must be set before RecalcLayout, which lists each panel's possible widths, lets
// RAZPFitRibbonPanels pick among them and then places the panels. Hit tests and the packing of the
// next panel rely on the rectangles left by that pass. Several methods call into element hooks
// under a guard on m_liveMark; when RAZPNotify answers FALSE they return at once, since the
// category or panel may be gone.
IMPLEMENT_DYNCREATE(CRAZPRibbonTab, CRAZPRibbonButton)
IMPLEMENT_DYNAMIC(CRAZPRibbonCategory, CObject)

static const int nPanelGap = 2;

// The name is measured with the font selected in pDC, so the caller selects the tab font first. A
// text of 40 by 13 gives a tab of 56 by 21; without a category the text is empty and the width is
// 16.
CSize CRAZPRibbonTab::GetRegularSize(CDC* pDC)
{
    CRAZPRibbonCategory* pCategory = m_pParentCategory;
    const CSize sizeText = pDC->GetTextExtent(pCategory != NULL ? pCategory->GetName() : _T(""));
    return CSize(sizeText.cx + 16, sizeText.cy + 8);
}

void CRAZPRibbonTab::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty() || m_pParentCategory == NULL)
        return;
    // The visual manager paints the tab first and answers the text colour, so the name is drawn on
    // top of its background.
    const COLORREF clrText = CRAZPVisualManager::GetInstance()->DrawRibbonCategoryTab(
        pDC, this, m_pParentCategory->IsActive());
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = m_rect;
    rectText.top += 3;
    // Takes 4 pixels off each side. At the regular width, text plus 16, this leaves 8 to spare, so
    // the ellipsis appears only on tabs squeezed below that.
    rectText.DeflateRect(4, 0);
    CString strName = m_pParentCategory->GetName();
    pDC->DrawText(strName, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// Example: lists {100, 60, 30} and {80, 40}, gap 2. For 150 pixels the total 182 is too wide, both
// indexes are 0, so the right one steps to 40; 142 fits and the answer is {0, 1}. For 100 pixels
// the left one then steps to 60 (102) and to 30 (72), giving {2, 1}.
std::vector<int> RAZPFitRibbonPanels(const std::vector<std::vector<int>>& widths, int nAvailable, int nGap)
{
    std::vector<int> indexes(widths.size(), 0);
    auto total = [&]() {
        long long sum = 0;
        for (size_t i = 0; i < widths.size(); i++) {
            // An empty list adds no width, but its gap is still counted.
            if (!widths[i].empty())
                sum += widths[i][(size_t)indexes[i]];
            if (i > 0)
                sum += nGap;
        }
        return sum;
    };
    while (total() > nAvailable) {
        int nChosen = -1;
        // Going from right to left with a strict comparison below makes the right-most panel win a
        // tie.
        for (int i = (int)widths.size() - 1; i >= 0; i--) {
            // Skips panels already at their last width, and empty lists, so the increment below
            // never leaves a list.
            if (indexes[(size_t)i] + 1 >= (int)widths[(size_t)i].size())
                continue;
            if (nChosen < 0 || indexes[(size_t)i] < indexes[(size_t)nChosen])
                nChosen = i;
        }
        // Nothing can shrink any more; without this exit the loop would not end when the narrowest
        // widths still do not fit.
        if (nChosen < 0)
            break;
        indexes[(size_t)nChosen]++;
    }
    return indexes;
}

CRAZPRibbonCategory::CRAZPRibbonCategory(CRAZPRibbonBar* pBar, LPCTSTR lpszName)
    : m_strName(lpszName != NULL ? lpszName : _T("")), m_bActive(FALSE), m_pParentRibbonBar(pBar),
      m_pPopupWnd(NULL), m_uiContextID(0), m_nContextColor(0), m_bVisible(TRUE), m_rect(0, 0, 0, 0),
      m_pHighlightedPanel(NULL)
{
    // The tab takes its name and active state through this pointer and draws nothing without it.
    m_Tab.SetParentCategory(this);
    m_Tab.SetParentRibbonBar(pBar);
}

CRAZPRibbonCategory::~CRAZPRibbonCategory()
{
    // Cleared before anything is deleted, so that a guard further up the call stack finds the
    // category gone even if the deletions below call back.
    m_liveMark.Clear();
    // SetPopupWnd accepts any window, so only a real panel menu bar is told; the cast also answers
    // NULL for a NULL pointer.
    if (CRAZPRibbonPanelMenuBar* pHost = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenuBar, m_pPopupWnd))
        pHost->ForgetCategory(this);
    RemovePanels();
    RAZPDeleteRibbonElements(m_arElements);
}

void CRAZPRibbonCategory::RemovePanels()
{
    // Out of the list before any is deleted: a panel closes the popup of its
    // element, which repaints the host that walks the panels.
    CArray<CRAZPRibbonPanel*, CRAZPRibbonPanel*> arGone;
    arGone.Append(m_arPanels);
    m_arPanels.RemoveAll();
    // OnLButtonUp falls back on this pointer, so it must not outlast the panels.
    m_pHighlightedPanel = NULL;
    for (INT_PTR i = 0; i < arGone.GetSize(); i++)
        delete arGone[i];
}

CRAZPRibbonPanel* CRAZPRibbonCategory::AddPanel(LPCTSTR lpszName, HICON hIcon)
{
    return AddPanel(new CRAZPRibbonPanel(lpszName, hIcon));
}

// The category owns the panel and deletes it in RemovePanels, so it must come from new and be
// added only once. A NULL panel is ignored and handed back. Adding does not lay out; RecalcLayout
// has to follow.
CRAZPRibbonPanel* CRAZPRibbonCategory::AddPanel(CRAZPRibbonPanel* pPanel)
{
    if (pPanel != NULL) {
        pPanel->SetCategory(this);
        m_arPanels.Add(pPanel);
    }
    return pPanel;
}

// These elements stay until the category's destructor; RemovePanels leaves them alone.
void CRAZPRibbonCategory::AddHidden(CRAZPBaseRibbonElement* pElem)
{
    if (pElem == NULL)
        return;
    pElem->SetParentCategory(this);
    m_arElements.Add(pElem);
}

CRAZPRibbonPanel* CRAZPRibbonCategory::GetPanel(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arPanels.GetSize() ? m_arPanels[nIndex] : NULL;
}

// RecalcLayout measures a panel only while its width list is empty, so changed content keeps its
// old widths until this is called.
void CRAZPRibbonCategory::ResetWidths()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++)
        m_arPanels[i]->ResetWidths();
}

// The tallest panel sets the height. With panels of 60 and 66 and a text height of 13 the answer
// is 66 + 8 + 13 = 87; with no panels it is 21.
int CRAZPRibbonCategory::GetMaxHeight(CDC* pDC)
{
    int nMax = 0;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++)
        nMax = std::max(nMax, m_arPanels[i]->CalcHeight(pDC));
    return nMax + 8 + g_razpGlobalData.nTextHeightHorz;
}

CRAZPRibbonPanel* CRAZPRibbonCategory::HitTestPanel(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        if (m_arPanels[i]->GetRect().PtInRect(point))
            return m_arPanels[i];
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonCategory::HitTest(CPoint point, BOOL bCheckCaption) const
{
    CRAZPRibbonPanel* pPanel = HitTestPanel(point);
    return pPanel != NULL ? pPanel->HitTest(point, bCheckCaption) : NULL;
}

// A popup takes precedence over the bar. The answer is NULL for a category built without a bar and
// shown in no popup.
CWnd* CRAZPRibbonCategory::GetHostWnd() const
{
    if (m_pPopupWnd != NULL)
        return m_pPopupWnd;
    return m_pParentRibbonBar;
}

// Answers the panel that was highlighted before, which may be pPanel itself. NULL means either
// that there was none or that a hook ended the call early, so callers cannot tell the two apart.
CRAZPRibbonPanel* CRAZPRibbonCategory::HighlightPanel(CRAZPRibbonPanel* pPanel, CPoint point)
{
    // The highlight reaches the elements' hooks, which may rebuild this
    // category's panels or delete the category.
    CRAZPSenderGuard guard(m_liveMark);
    if (pPanel != NULL)
        guard.Watch(pPanel->LiveMark());
    CRAZPRibbonPanel* pWas = NULL;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        CRAZPRibbonPanel* p = m_arPanels[i];
        if (p->IsHighlighted()) {
            pWas = p;
            // Old highlights go off before the new one goes on. A panel that stays highlighted is
            // skipped here but still gets the new point below, so it can follow the mouse among
            // its elements.
            if (p != pPanel && !RAZPNotify(guard, [&] { p->Highlight(FALSE, point); }))
                return NULL;
        }
    }
    if (pPanel != NULL && !RAZPNotify(guard, [&] { pPanel->Highlight(TRUE, point); }))
        return NULL;
    m_pHighlightedPanel = pPanel;
    CWnd* pWnd = GetHostWnd();
    // The host may not have a window yet. UpdateWindow paints what is already invalid at once
    // instead of waiting for the message queue.
    if (pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd()))
        pWnd->UpdateWindow();
    return pWas;
}

// Panels are searched first, so an element in a panel wins over a hidden one with the same ID.
// Hidden elements are compared by their own ID only, not through their sub-items.
CRAZPBaseRibbonElement* CRAZPRibbonCategory::FindByID(UINT uiCmdID, BOOL bPanelsOnly) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arPanels[i]->FindByID(uiCmdID);
        if (p != NULL)
            return p;
    }
    if (bPanelsOnly)
        return NULL;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (m_arElements[i]->GetID() == uiCmdID)
            return m_arElements[i];
    }
    return NULL;
}

// Adds to arElements without emptying it, unlike GetElements, so the caller passes an empty array
// or collects over several calls.
void CRAZPRibbonCategory::GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++)
        m_arPanels[i]->GetElementsByID(uiCmdID, arElements);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (m_arElements[i]->GetID() == uiCmdID)
            arElements.Add(m_arElements[i]);
    }
}

void CRAZPRibbonCategory::GetElements(CRAZPRibbonElementArray& arElements) const
{
    arElements.RemoveAll();
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++)
        m_arPanels[i]->GetElements(arElements);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
        arElements.Add(m_arElements[i]);
}

// Elements added with AddHidden belong to no panel and give NULL.
CRAZPRibbonPanel* CRAZPRibbonCategory::FindPanelWithElement(const CRAZPBaseRibbonElement* pElement) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        if (m_arPanels[i]->HasElement(pElement))
            return m_arPanels[i];
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonCategory::GetDroppedDown() const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arPanels[i]->GetDroppedDown();
        if (p != NULL)
            return p;
    }
    return NULL;
}

void CRAZPRibbonCategory::ShowElements(BOOL bShow)
{
    if (m_pParentRibbonBar != NULL) {
        m_pParentRibbonBar->SetMinimizedFlag(!bShow);
    }
    // FALSE means the category was deleted during the calls, so even m_pParentRibbonBar may not be
    // read any more.
    if (!ShowPanels(bShow))
        return;
    if (m_pParentRibbonBar != NULL && m_pParentRibbonBar->GetSafeHwnd() != NULL) {
        CFrameWnd* pFrame = m_pParentRibbonBar->GetParentFrame();
        if (pFrame != NULL)
            pFrame->RecalcLayout(TRUE);
    }
}

BOOL CRAZPRibbonCategory::ShowPanels(BOOL bShow)
{
    // The elements' hooks may delete the category (or the bar with it).
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        if (!RAZPNotify(guard, [&] { m_arPanels[i]->OnShow(bShow); }))
            return FALSE;
    }
    return TRUE;
}

void CRAZPRibbonCategory::SetActive(BOOL bActive)
{
    if (m_bActive == bActive)
        return;
    // On a minimized bar only the flag changes; no panel is shown and the bar stays minimized.
    if (m_pParentRibbonBar != NULL && m_pParentRibbonBar->IsMinimized()) {
        m_bActive = bActive;
        return;
    }
    CRAZPSenderGuard guard(m_liveMark);
    // ShowElements can delete the category through the hooks or the frame's layout; the write to
    // m_bActive below would then hit freed memory.
    if (!RAZPNotify(guard, [&] { ShowElements(TRUE); }))
        return;
    m_bActive = bActive;
    ShowPanels(bActive);
}

CRAZPBaseRibbonElement* CRAZPRibbonCategory::OnLButtonDown(CPoint point)
{
    CRAZPRibbonPanel* pPanel = HitTestPanel(point);
    if (pPanel == NULL)
        return NULL;
    // The panel answers with its highlighted element, which the panel's
    // hook may delete (its highlight forgets it then) with the panel.
    CRAZPBaseRibbonElement* pPressed = NULL;
    CRAZPSenderGuard guard(pPanel->LiveMark());
    // The panel is compared only after the guard has found it alive. If the pressed element is no
    // longer the highlighted one it may have been deleted, so the pointer is not passed on.
    if (!RAZPNotify(guard, [&] { pPressed = pPanel->OnMouseDown(point); }) || pPressed != pPanel->GetHighlighted())
        return NULL;
    return pPressed;
}

void CRAZPRibbonCategory::OnMouseMove(CPoint point)
{
    // The point (-1, -1) stands for no position: no panel is hit and the current highlight is
    // taken off.
    HighlightPanel(point.x == -1 && point.y == -1 ? NULL : HitTestPanel(point), point);
}

void CRAZPRibbonCategory::OnLButtonUp(CPoint point)
{
    CRAZPRibbonPanel* pPanel = HitTestPanel(point);
    // A button released outside every panel still reaches the panel highlighted last, so that
    // panel learns of the release.
    if (pPanel == NULL)
        pPanel = m_pHighlightedPanel;
    if (pPanel != NULL)
        pPanel->OnMouseUp(point);
}

void CRAZPRibbonCategory::OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The update handlers may delete the category.
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        // The panel count is read anew on each pass, as a handler may change the list while the
        // category lives on.
        if (!RAZPNotify(guard, [&] { m_arPanels[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler); }))
            return;
    }
}

void CRAZPRibbonCategory::OnDrawMenuBorder(CDC*, CRAZPRibbonPanelMenuBar*) {}

// The default and launch buttons are set apart because the loop over GetAt covers just the panel's
// listed elements. Only panels present now are told, so one added later needs another call.
void CRAZPRibbonCategory::SetPopupHost(CRAZPRibbonPanelMenuBar* pMenuBar)
{
    m_pPopupWnd = pMenuBar;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        CRAZPRibbonPanel* pPanel = m_arPanels[i];
        pPanel->SetParentMenuBar(pMenuBar);
        for (int e = 0; e < pPanel->GetCount(); e++)
            pPanel->GetAt(e)->SetParentMenu(pMenuBar);
        pPanel->GetDefaultButton().SetParentMenu(pMenuBar);
        pPanel->GetLaunchButton().SetParentMenu(pMenuBar);
    }
}

// The widths a panel really takes on the bar, widest first, each with the
// rectangle width that lays it out so: every listed width, and the content
// laid out in one pixel more than the default button when the list holds
// only that button (content narrower than the collapsed button).
static std::vector<std::pair<int, int>> PanelChoices(CDC* pDC, CRAZPRibbonPanel* pPanel, int nTop, int nBottom)
{
    const CArray<int, int>& list = pPanel->GetWidths();
    // The last width in the list is that of the collapsed panel, shown as its default button.
    const int nDefW = list.GetSize() > 0 ? list[list.GetSize() - 1] : 0;
    std::vector<int> rects;
    // Keeps the rectangle wider than the default button, or the trial could collapse the panel.
    // With a margin of 6 and a button of 40, a listed 44 is raised to 47, while 70 stays.
    for (INT_PTR j = 0; j + 1 < list.GetSize(); j++)
        rects.push_back(std::max(list[j], pPanel->GetXMargin() + nDefW + 1));
    if (rects.empty() && pPanel->GetCount() > 0)
        rects.push_back(pPanel->GetXMargin() + nDefW + 1);
    std::vector<std::pair<int, int>> choices;
    for (int nRect : rects) {
        // A trial at x = 0 that really moves the panel; RecalcLayout must place it again
        // afterwards.
        pPanel->LayoutElements(pDC, CRect(0, nTop, nRect, nBottom));
        const int nTaken = pPanel->GetRect().Width();
        // Drops trials that collapsed or saved no room. If rectangles 120, 90 and 70 take 118, 118
        // and 68, only the first and third stay, so each step down between them gains space.
        if (pPanel->IsCollapsed() || (!choices.empty() && nTaken >= choices.back().second))
            continue;
        choices.emplace_back(nRect, nTaken);
    }
    // The collapsed form is added unconditionally, so there is at least one choice for
    // RecalcLayout to index.
    choices.emplace_back(nDefW, nDefW);
    return choices;
}

void CRAZPRibbonCategory::RecalcLayout(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    // Widths are measured at the category's own height, whatever the host.
    const int nHeight = GetMaxHeight(pDC);
    std::vector<std::vector<std::pair<int, int>>> choices;
    std::vector<std::vector<int>> widths;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        CRAZPRibbonPanel* pPanel = m_arPanels[i];
        if (pPanel->GetWidths().GetSize() == 0)
            pPanel->CollectWidths(pDC, nHeight);
        choices.push_back(PanelChoices(pDC, pPanel, m_rect.top, m_rect.bottom));
        std::vector<int> list;
        for (const auto& choice : choices.back())
            list.push_back(choice.second);
        widths.push_back(list);
    }
    // The gap is kept free at both ends as well: a category 300 wide offers 296 pixels to the
    // panels.
    const std::vector<int> indexes = RAZPFitRibbonPanels(widths, m_rect.Width() - 2 * nPanelGap, nPanelGap);
    int x = m_rect.left + nPanelGap;
    BOOL bPastEdge = FALSE;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        CRAZPRibbonPanel* pPanel = m_arPanels[i];
        const int nIndex = indexes[(size_t)i];
        // The index counts choices, not listed widths, and the two can differ: a panel with one
        // listed width can have two choices, and index 1 is then cut to 0.
        pPanel->SetCurrWidthIndex(std::min(nIndex, (int)pPanel->GetWidths().GetSize() - 1));
        // Uses the rectangle width of the trial, not the width taken, so that the panel comes out
        // as it was measured.
        const int nRect = choices[(size_t)i][(size_t)nIndex].first;
        // The elements placed, shown or hidden reach their hooks, which may
        // rebuild the panels or delete this category.
        CRAZPSenderGuard guard(m_liveMark);
        guard.Watch(pPanel->LiveMark());
        if (!RAZPNotify(guard, [&] { pPanel->LayoutElements(pDC, CRect(x, m_rect.top, x + nRect, m_rect.bottom)); }))
            return;
        // A panel that would end past the category's edge is not shown, nor
        // any after it.
        bPastEdge = bPastEdge || pPanel->GetRect().right > m_rect.right - nPanelGap;
        // Once set, the flag stays set, so a narrow later panel does not slip in after a hidden
        // one. With the category's right edge at 300, a panel ending at 298 is shown and one
        // ending at 299 is hidden.
        if (bPastEdge)
            pPanel->Hide();
        // Called after Hide and for hidden panels too, so it works from the final rectangle.
        if (!RAZPNotify(guard, [&] { pPanel->OnAfterChangeRect(pDC); }))
            return;
        // A panel with an empty rectangle takes neither room nor gap; otherwise one ending at 102
        // puts the next at 104.
        if (!pPanel->GetRect().IsRectEmpty())
            x = pPanel->GetRect().right + nPanelGap;
    }
}

void CRAZPRibbonCategory::OnDraw(CDC* pDC)
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++)
        m_arPanels[i]->OnDraw(pDC);
}

BOOL CRAZPRibbonCategory::LoadImages(BOOL bLarge, UINT uiBmpResID, CSize sizeImage)
{
    CRAZPToolBarImages& images = GetImages(bLarge);
    // Emptied before loading, so a failed load leaves no old images and GetImageSize answers (0,
    // 0).
    images.Clear();
    CBitmap bmp;
    if (!bmp.LoadBitmap(uiBmpResID))
        return FALSE;
    images.SetImageSize(sizeImage);
    images.SetTransparentColor(RGB(255, 0, 255));
    return images.AddImage((HBITMAP)bmp.GetSafeHandle()) >= 0;
}

int CRAZPRibbonCategory::GetImageCount(BOOL bLarge) const
{
    return (bLarge ? m_LargeImages : m_SmallImages).GetCount();
}

CSize CRAZPRibbonCategory::GetImageSize(BOOL bLarge) const
{
    const CRAZPToolBarImages& images = bLarge ? m_LargeImages : m_SmallImages;
    return images.GetCount() > 0 ? images.GetImageSize() : CSize(0, 0);
}

void CRAZPRibbonCategory::DrawImage(CDC* pDC, BOOL bLarge, int nIndex, CRect rect, BOOL bDisabled)
{
    CRAZPToolBarImages& images = GetImages(bLarge);
    if (pDC == NULL || nIndex < 0 || nIndex >= images.GetCount())
        return;
    CRAZPImageDrawContext ctx;
    // EndDrawImage is called only after a successful PrepareDrawImage, and the two must stay
    // paired.
    if (!images.PrepareDrawImage(ctx))
        return;
    // Only the top left corner of rect is used; its size neither scales nor centres the image.
    images.Draw(pDC, rect.left, rect.top, nIndex, FALSE, bDisabled);
    images.EndDrawImage(ctx);
}
