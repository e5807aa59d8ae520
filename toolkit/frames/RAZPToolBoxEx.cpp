// The toolbox, its pages and their tool items.
#include "RAZPToolBoxEx.h"
#include <afxcmn.h>
#include "RAZPActivePopupMenu.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPNotify.h"
#include "RAZPSound.h"
#include "RAZPOutlookWnd.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"
#include <algorithm>

namespace {

// Shows tools on pages, as a list with text or a grid of images, and reports clicks on them. The
// toolbox is a tasks pane that treats the first task window of a group as that group's page; a
// page can also work for a tab container. A press checks the item in its page, then tells the
// container and the toolbox, which posts a command to its owner and clears the other pages. Page
// heights follow from item count, image size and width, so they are measured before the pane's
// layout is recalculated. Items that do not fit wholly in view get an empty rectangle, which
// drawing, hit testing and tooltips all rely on.
const UINT kToolTipType = RAZP_TOOLTIP_TYPE_TOOLBOX;
// Window ID of the first page; the group count is added for later ones, so a page created when two
// groups exist gets 0xE102.
const UINT kFirstPageID = 0xE100;

int ToolkitTextHeight()
{
    return g_razpGlobalData.nTextHeightHorz;
}

}  // namespace

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPToolBoxButton, CObject)

CRAZPToolBoxButton::CRAZPToolBoxButton()
    : m_bIsHighlighted(FALSE), m_bIsChecked(FALSE), m_rect(0, 0, 0, 0), m_uiID(0), m_iImageIndex(-1),
      m_pPage(NULL)
{
}

void CRAZPToolBoxButton::OnDraw(CDC* pDC)
{
    // RepositionItems empties the rectangle of an item that is scrolled out or cut off, so such an
    // item is not drawn.
    if (m_rect.IsRectEmpty() || m_pPage == NULL)
        return;
    CRect rect = m_rect;
    if (m_bIsChecked)
    {
        pDC->FillSolidRect(rect, g_razpGlobalData.clrBarLight);
        pDC->Draw3dRect(rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarHighlight);
    }
    else if (m_bIsHighlighted)
        pDC->Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);

    const CSize sizeImage = m_pPage->GetImageSize();
    const BOOL bGrid = m_pPage->GetMode() == CRAZPToolBoxPage::ToolBoxPageMode_Images;
    int x = rect.left + 4;
    // Centres the image vertically: a 16 pixel image in a 20 pixel row starts 2 pixels down.
    int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
    if (bGrid)
        x = rect.left + (rect.Width() - sizeImage.cx) / 2;
    // An index outside the image list draws no image, but a list item still shows its text.
    if (m_iImageIndex >= 0 && m_iImageIndex < m_pPage->GetImages().GetCount())
        m_pPage->GetImages().Draw(pDC, x, y, m_iImageIndex, FALSE, FALSE, FALSE, FALSE, FALSE, 255);
    // Grid cells show no text; OnNeedTipText offers it as a tip instead.
    if (bGrid)
        return;
    CRect rectText = rect;
    rectText.left = x + sizeImage.cx + 6;
    rectText.right -= 2;
    const COLORREF clrOld = pDC->SetTextColor(g_razpGlobalData.clrBarText);
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The same device context goes on to the next item, so the old colour is put back.
    pDC->SetTextColor(clrOld);
}

// ---------------------------------------------------------------------------
// Pages
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPToolBoxPage, CRAZPControlBar)

BEGIN_MESSAGE_MAP(CRAZPToolBoxPage, CRAZPControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_NCDESTROY()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
    ON_REGISTERED_MESSAGE(RAZPUpdateToolTipsMessage(), OnUpdateToolTips)
END_MESSAGE_MAP()

CRAZPToolBoxPage::CRAZPToolBoxPage()
    : m_sizeImage(0, 0), m_nCheckedButton(-1), m_nHighlightedButton(-1), m_pControlBar(NULL), m_pToolBox(NULL),
      m_nScrollValue(0), m_nVertScrollBottom(0), m_nMode(ToolBoxPageMode_Default), m_pToolTip(NULL),
      m_clrImagesFace((COLORREF)-1)
{
}

CRAZPToolBoxPage::~CRAZPToolBoxPage()
{
    // The page owns its items, whatever class AddButton created them from.
    for (int i = 0; i < (int)m_arButtons.GetSize(); i++)
        delete m_arButtons[i];
    m_arButtons.RemoveAll();
    m_Images.Clear();
}

// Replaces the images. The old ones are dropped first, so a failed copy leaves the page without
// images but with the new size. A NULL bitmap counts as success: the page has no images, yet
// sizeImage still shapes its rows and cells.
BOOL CRAZPToolBoxPage::SetImages(HBITMAP hbmpImages, CSize sizeImage, COLORREF clrTransparent)
{
    m_Images.Clear();
    m_sizeImage = sizeImage;
    m_Images.SetImageSize(sizeImage);
    m_Images.SetTransparentColor(clrTransparent);
    if (hbmpImages == NULL)
        return TRUE;
    // Works on a copy, so the caller's bitmap remains the caller's to delete.
    HBITMAP hCopy = (HBITMAP)::CopyImage(hbmpImages, IMAGE_BITMAP, 0, 0, 0);
    if (hCopy == NULL)
        return FALSE;
    const BOOL bOK = m_Images.AddImage(hCopy) >= 0;
    ::DeleteObject(hCopy);
    // No real face colour equals this mark, so the next paint makes the light and shadow images
    // anew.
    m_clrImagesFace = (COLORREF)-1;
    return bOK;
}

BOOL CRAZPToolBoxPage::SetImages(UINT uiBmpResID, int nImageWidth, COLORREF clrTransparent)
{
    HBITMAP hbmp = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiBmpResID), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    if (hbmp == NULL)
        return FALSE;
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    // The image height is the bitmap's height, so the images must lie side by side: a 160 by 16
    // bitmap with width 16 holds ten.
    const BOOL bOK = SetImages(hbmp, CSize(nImageWidth, bm.bmHeight), clrTransparent);
    ::DeleteObject(hbmp);
    return bOK;
}

int CRAZPToolBoxPage::AddButton(LPCTSTR lpszText, int iImage, CRuntimeClass* pButtonClass)
{
    CRAZPToolBoxButton* pButton = NULL;
    // A class that is missing, unrelated or cannot be created falls back to the plain item below.
    if (pButtonClass != NULL && pButtonClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPToolBoxButton)))
        pButton = (CRAZPToolBoxButton*)pButtonClass->CreateObject();
    if (pButton == NULL)
        pButton = new CRAZPToolBoxButton;
    const int nIndex = (int)m_arButtons.GetSize();
    pButton->m_strText = lpszText;
    // A negative image number means the item's own position: the fifth item takes image 4.
    pButton->m_iImageIndex = iImage < 0 ? nIndex : iImage;
    // IDs are the index plus one, because CToolTipCtrl::AddTool expects a nonzero ID together with
    // a rectangle.
    pButton->m_uiID = (UINT)nIndex + 1;
    pButton->m_pPage = this;
    m_arButtons.Add(pButton);
    // Items added before the tooltip control exists are registered later, by OnUpdateToolTips. The
    // empty rectangle stands until RepositionItems supplies the real one.
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), pButton->m_uiID);
    return nIndex;
}

CRAZPToolBoxButton* CRAZPToolBoxPage::GetButton(int i) const
{
    return i >= 0 && i < (int)m_arButtons.GetSize() ? m_arButtons[i] : NULL;
}

CRAZPToolBoxButton* CRAZPToolBoxPage::FindItem(UINT uiID) const
{
    for (int i = 0; i < (int)m_arButtons.GetSize(); i++)
        if (m_arButtons[i]->m_uiID == uiID)
            return m_arButtons[i];
    return NULL;
}

void CRAZPToolBoxPage::SetMode(int nMode)
{
    // The mode is kept even without a window; with one, the new layout starts again from the top.
    m_nMode = nMode;
    if (GetSafeHwnd() != NULL)
        RepositionContents();
}

int CRAZPToolBoxPage::RowHeight() const
{
    // With 16 pixel images and 13 pixel text, a grid row is 16 + 12 = 28 high and a list row
    // max(16, 13) + 4 = 20. GetNeededHeight repeats these sums, so the two must change together.
    return m_nMode == ToolBoxPageMode_Images ? m_sizeImage.cy + 12
                                             : std::max((int)m_sizeImage.cy, ToolkitTextHeight()) + 4;
}

int CRAZPToolBoxPage::CellWidth() const
{
    CRect rectClient(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(rectClient);
    // A list has one column as wide as the page; a grid cell is the image width plus 12, whatever
    // the page's width.
    return m_nMode == ToolBoxPageMode_Images ? m_sizeImage.cx + 12 : rectClient.Width();
}

// Height that shows the items without scrolling, with 8 pixels of margin. In grid mode it depends
// on the current client width, so it has to be asked again after a resize.
int CRAZPToolBoxPage::GetNeededHeight() const
{
    const int n = (int)m_arButtons.GetSize();
    if (m_nMode == ToolBoxPageMode_Images)
    {
        CRect rectClient(0, 0, 0, 0);
        if (GetSafeHwnd() != NULL)
            GetClientRect(rectClient);
        // Ten 16 by 16 images in a width of 100 give 100 / 28 = 3 columns and 10 / 3 = 3 full
        // rows. Those hold 9, so a fourth row is added: 28 * 4 + 8 = 120. A page narrower than one
        // cell counts no columns and ends up with a single row.
        const int nColumns = rectClient.Width() / (m_sizeImage.cx + 12);
        int nRows = nColumns > 0 ? n / nColumns : 0;
        if (nColumns * nRows < n)
            nRows++;
        return (m_sizeImage.cy + 12) * nRows + 8;
    }
    return n * (std::max((int)m_sizeImage.cy, ToolkitTextHeight()) + 4) + 8;
}

void CRAZPToolBoxPage::SetScrollOffset(int nScrollOffset)
{
    // Rows of the page's own height: grid cells are taller than list lines.
    const int h = RowHeight();
    // Pixels are rounded up to whole rows: an offset of 30 with 20 pixel rows gives (30 + 19) / 20
    // = 2. Zero and negative offsets return to the top.
    m_nScrollValue = h > 0 && nScrollOffset > 0 ? (nScrollOffset + h - 1) / h : 0;
    RepositionItems();
}

// Gives the items their rectangles for the current scroll value, moves the tooltip areas along
// with them and repaints at once. It leaves the scroll value alone; RepositionContents is the one
// that resets it.
void CRAZPToolBoxPage::RepositionItems()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int cxCell = CellWidth();
    const int cyCell = RowHeight();
    m_nVertScrollBottom = 0;
    int x = rectClient.left;
    // Scrolled rows start above the client area. With 20 pixel rows and a scroll value of 2, y
    // begins at -36, so rows at -36 and -16 are hidden and the third starts at 4.
    int y = rectClient.top - cyCell * m_nScrollValue + 4;
    for (int i = 0; i < (int)m_arButtons.GetSize(); i++)
    {
        CRAZPToolBoxButton* pButton = m_arButtons[i];
        CRect rectCell(x, y, x + cxCell, y + cyCell);
        // A partly visible cell counts as hidden, so nothing is drawn or hit in half a row.
        if (rectCell.top >= rectClient.top && rectCell.bottom <= rectClient.bottom)
            pButton->m_rect = rectCell;
        else
            pButton->m_rect.SetRectEmpty();
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->SetToolRect(this, pButton->m_uiID, pButton->m_rect);
        x = rectCell.right;
        // Wraps when another cell would cross the right edge. In a list the cell fills the width,
        // so each item gets its own line.
        if (x + cxCell > rectClient.right)
        {
            x = rectClient.left;
            y = rectCell.bottom;
            // Counts finished rows whose lower edge reaches or passes the client bottom; a nonzero
            // count marks the page as scrollable downwards.
            if (y >= rectClient.bottom)
                m_nVertScrollBottom++;
        }
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRAZPToolBoxPage::RepositionContents()
{
    // Scrolling starts over from the top on each full layout, so a resize or a mode change loses
    // the scroll position.
    m_nScrollValue = 0;
    m_nVertScrollBottom = 0;
    RepositionItems();
    // The active page of an outlook bar's tab window shows there whether it
    // scrolls.
    CRAZPOutlookWnd* pOutlookWnd =
        m_pControlBar != NULL ? DYNAMIC_DOWNCAST(CRAZPOutlookWnd, m_pControlBar->GetToolBoxTabWnd()) : NULL;
    const int nTab = GetContainerTab();
    // The scroll value was reset above, so the flag taken from it is FALSE here, and the one for
    // more rows below depends on the layout just done.
    if (pOutlookWnd != NULL && nTab >= 0 && nTab == pOutlookWnd->GetActiveTab())
        pOutlookWnd->ShowScrollButtons(TRUE, m_nScrollValue > 0, m_nVertScrollBottom > 0);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CRAZPToolBoxPage::GetContainerTab() const
{
    CRAZPBaseTabWnd* pTabWnd = m_pControlBar != NULL ? m_pControlBar->GetToolBoxTabWnd() : NULL;
    if (pTabWnd == NULL)
        return -1;
    // The page may sit in a tab directly or inside a wrapper window, so both are compared. The
    // result is -1 when no tab holds it.
    for (int i = 0; i < pTabWnd->GetTabsNum(); i++)
        if (pTabWnd->GetTabWnd(i) == this || pTabWnd->GetTabWndUnwrapped(i) == this)
            return i;
    return -1;
}

void CRAZPToolBoxPage::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = pDCPaint;
    CBitmap* pOldBmp = NULL;
    // If the memory context or bitmap cannot be made, pDC stays the paint context and the page is
    // drawn directly. The size is kept at 1 or more for a page with an empty client area.
    if (dcMem.CreateCompatibleDC(pDCPaint) &&
        bmp.CreateCompatibleBitmap(pDCPaint, std::max(1, (int)rectClient.Width()), std::max(1, (int)rectClient.Height())))
    {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }
    CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, this, rectClient, rectClient, FALSE);
    // The light and shadow images depend on the button face colour, so they are rebuilt when it
    // has changed or when SetImages has reset the mark.
    if (m_clrImagesFace != g_razpGlobalData.clrBtnFace && m_Images.GetCount() > 0)
    {
        m_Images.CreateLightOrShadowImage(FALSE);
        m_Images.CreateLightOrShadowImage(TRUE);
        m_clrImagesFace = g_razpGlobalData.clrBtnFace;
    }
    CRAZPImageDrawContext ctx;
    // EndDrawImage below is called only if this succeeded.
    const BOOL bPrepared = m_Images.GetCount() > 0 && m_Images.PrepareDrawImage(ctx);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&g_razpGlobalData.fontRegular);
    for (int i = 0; i < (int)m_arButtons.GetSize(); i++)
        m_arButtons[i]->OnDraw(pDC);
    if (bPrepared)
        m_Images.EndDrawImage(ctx);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    if (pDC == &dcMem)
    {
        pDCPaint->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap must leave the context before it is destroyed, as GDI does not delete a
        // bitmap that is still selected.
        dcMem.SelectObject(pOldBmp);
    }
}

BOOL CRAZPToolBoxPage::OnEraseBkgnd(CDC*)
{
    // DoPaint fills the whole background itself; erasing here as well would only add flicker.
    return TRUE;
}

void CRAZPToolBoxPage::OnSize(UINT nType, int cx, int cy)
{
    // The base handler may lead to the page's destruction; in that case no layout follows.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPControlBar::OnSize(nType, cx, cy); }))
        return;
    RepositionContents();
}

void CRAZPToolBoxPage::OnNcDestroy()
{
    CRAZPControlBar::OnNcDestroy();
    // The page frees itself with its window, so it must be created with new, and nothing may touch
    // it after this call.
    delete this;
}

void CRAZPToolBoxPage::OnDestroy()
{
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    CRAZPControlBar::OnDestroy();
}

int CRAZPToolBoxPage::HitTestItem(CPoint point) const
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // A point covered by another window hits nothing, even if it lies within an item's rectangle.
    if (::WindowFromPoint(ptScreen) != m_hWnd)
        return -1;
    for (int i = 0; i < (int)m_arButtons.GetSize(); i++)
        if (m_arButtons[i]->m_rect.PtInRect(point))
            return i;
    return -1;
}

// Moves the check mark to one item, or removes it when nItem is negative. An index past the end is
// refused and leaves the old choice in place; choosing the checked item again succeeds without a
// repaint.
BOOL CRAZPToolBoxPage::SelectItem(int nItem)
{
    if (nItem >= (int)m_arButtons.GetSize())
        return FALSE;
    if (nItem == m_nCheckedButton)
        return TRUE;
    if (m_nCheckedButton >= 0 && m_nCheckedButton < (int)m_arButtons.GetSize())
    {
        m_arButtons[m_nCheckedButton]->m_bIsChecked = FALSE;
        RedrawItem(m_nCheckedButton);
    }
    if (nItem >= 0)
    {
        m_arButtons[nItem]->m_bIsChecked = TRUE;
        RedrawItem(nItem);
    }
    // Negative values are stored as -1, so GetLastClickedTool can test for a selection with >= 0.
    m_nCheckedButton = nItem < 0 ? -1 : nItem;
    return TRUE;
}

void CRAZPToolBoxPage::HighlightItem(int nItem)
{
    // The stored index is checked against the item count before use, here and for the new item, so
    // -1 simply means no highlight.
    if (m_nHighlightedButton >= 0 && m_nHighlightedButton < (int)m_arButtons.GetSize())
    {
        m_arButtons[m_nHighlightedButton]->m_bIsHighlighted = FALSE;
        if (GetSafeHwnd() != NULL)
            InvalidateRect(m_arButtons[m_nHighlightedButton]->m_rect);
    }
    m_nHighlightedButton = nItem;
    if (nItem >= 0 && nItem < (int)m_arButtons.GetSize())
    {
        m_arButtons[nItem]->m_bIsHighlighted = TRUE;
        if (GetSafeHwnd() != NULL)
            InvalidateRect(m_arButtons[nItem]->m_rect);
    }
    // Both invalidated rectangles are painted now, so the highlight keeps up with the mouse.
    if (GetSafeHwnd() != NULL)
        UpdateWindow();
}

void CRAZPToolBoxPage::RedrawItem(int nItem)
{
    CRAZPToolBoxButton* pButton = GetButton(nItem);
    if (pButton != NULL && GetSafeHwnd() != NULL)
        RedrawWindow(pButton->m_rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The second press of a double click is a second click: the item is clicked
// again (its command goes out once per click).
void CRAZPToolBoxPage::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CRAZPToolBoxPage::OnLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    HighlightItem(-1);
    const int nHit = HitTestItem(point);
    // A press between items stops here: it removes the highlight but keeps the checked item.
    if (nHit < 0)
        return;
    // The item is checked before anyone is told, so a handler that asks for the clicked tool finds
    // it.
    SelectItem(nHit);
    // The container's and the toolbox's handling may take the page away.
    CRAZPSenderGuard guard(this);
    if (m_pControlBar != NULL)
    {
        CRAZPToolBoxTabContainer* pContainer = m_pControlBar;
        // The container receives -1 as the tab when none of its tabs holds this page.
        const int nTab = GetContainerTab();
        if (!RAZPNotify(guard, [&] { pContainer->OnClickTool(nTab, nHit); }))
            return;
    }
    // last act: the toolbox's click ends the press
    if (m_pToolBox != NULL)
        m_pToolBox->OnClickTool(m_pToolBox->GetPageNumber(this), nHit);
}

void CRAZPToolBoxPage::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRAZPControlBar::OnLButtonUp(nFlags, point);
}

void CRAZPToolBoxPage::OnMouseMove(UINT nFlags, CPoint point)
{
    CRAZPControlBar::OnMouseMove(nFlags, point);
    const int nHot = HitTestItem(point);
    // Moves within the same item end here, so tracking is requested again only when the hot item
    // changes.
    if (nHot == m_nHighlightedButton)
        return;
    HighlightItem(nHot);
    // The hot item's end, as the mouse leaves the page, is watched: the
    // mouse is not held, and a click leaves nothing captured however its
    // moves came.
    if (nHot >= 0)
    {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        RAZPTrackMouseLeave(&tme);
    }
}

LRESULT CRAZPToolBoxPage::OnMouseLeave(WPARAM, LPARAM)
{
    // Windows ends the tracking once it has sent this message; the next move onto an item asks for
    // it anew.
    HighlightItem(-1);
    return 0;
}

void CRAZPToolBoxPage::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    // Hit testing needs client coordinates, while the menu hooks below get the original screen
    // point.
    const int nHit = HitTestItem(ptClient);
    // The item under the pointer is checked first, so the menu applies to it; a miss leaves the
    // selection as it was.
    if (nHit >= 0)
        SelectItem(nHit);
    HighlightItem(-1);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    // The container's menu, else the toolbox's; either may take the page away.
    CRAZPSenderGuard guard(this);
    BOOL bShown = FALSE;
    if (m_pControlBar != NULL)
    {
        CRAZPToolBoxTabContainer* pContainer = m_pControlBar;
        if (!RAZPNotify(guard, [&] { bShown = pContainer->OnShowToolBoxMenu(point, this, nHit); }))
            return;
    }
    else if (m_pToolBox != NULL)
    {
        CRAZPToolBoxEx* pToolBox = m_pToolBox;
        if (!RAZPNotify(guard, [&] { bShown = pToolBox->OnShowToolBoxMenu(point, this, nHit); }))
            return;
    }
    // Reached when the one asked showed no menu. A page with a container does not turn to the
    // toolbox even then.
    if (!bShown)
        CRAZPControlBar::OnContextMenu(pWnd, point);
}

BOOL CRAZPToolBoxPage::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control must see mouse messages before they are dispatched, or it cannot time
    // its tips.
    RAZPRelayToolTipEvent(m_pToolTip, pMsg);
    return CRAZPControlBar::PreTranslateMessage(pMsg);
}

LRESULT CRAZPToolBoxPage::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a mask of tooltip types; a change that concerns other types leaves this page
    // alone.
    if ((wParam & kToolTipType) == 0)
        return 0;
    CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, kToolTipType);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        // The items are registered with the control here, with empty areas; RepositionItems then
        // gives them their places.
        for (int i = 0; i < (int)m_arButtons.GetSize(); i++)
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), m_arButtons[i]->m_uiID);
        RepositionItems();
    }
    return 0;
}

BOOL CRAZPToolBoxPage::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT*)
{
    // Tips are given in grid mode, where items have no visible text, and held back while a popup
    // menu is open. Requests from other tooltip controls are left unhandled.
    if (m_nMode != ToolBoxPageMode_Images || m_pToolTip == NULL ||
        pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() || g_pActivePopupMenu != NULL)
        return FALSE;
    // The tool's ID is the item's m_uiID, as it was given to AddTool.
    CRAZPToolBoxButton* pButton = FindItem((UINT)pNMH->idFrom);
    if (pButton == NULL)
        return FALSE;
    // Static, because the tooltip reads the text through the pointer after this method has
    // returned; the next request overwrites it.
    static CString s_strTip;
    s_strTip = pButton->m_strText;
    ((NMTTDISPINFOA*)pNMH)->lpszText = (LPSTR)(LPCSTR)s_strTip;
    return TRUE;
}

// ---------------------------------------------------------------------------
// The toolbox
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPToolBoxEx, CRAZPTasksPane)

BEGIN_MESSAGE_MAP(CRAZPToolBoxEx, CRAZPTasksPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CRAZPToolBoxEx::CRAZPToolBoxEx()
{
    m_nVertMargin = 0;
    m_nHorzMargin = 0;
    m_nGroupVertOffset = 0;
    m_nGroupCaptionHorzOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_bOffsetCustomControls = FALSE;
    m_bAnimationEnabled = TRUE;
}

CRAZPToolBoxEx::~CRAZPToolBoxEx()
{
}

int CRAZPToolBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPTasksPane::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bUseScrollButtons = FALSE;
    return 0;
}

void CRAZPToolBoxEx::OnSize(UINT nType, int cx, int cy)
{
    CRAZPTasksPane::OnSize(nType, cx, cy);
    // A new width can change the number of grid columns, so the page heights are measured again
    // after the base class has handled the size.
    RepositionContents();
}

void CRAZPToolBoxEx::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Points outside the client area skip the hook and go straight to the base class.
    if (rectClient.PtInRect(point))
    {
        // The hook may close the toolbox.
        CRAZPSenderGuard guard(this);
        BOOL bShown = FALSE;
        // Ends both when the toolbox is gone and when the hook has shown a menu. NULL and -1 tell
        // the hook that no page or item was hit.
        if (!RAZPNotify(guard, [&] { bShown = OnShowToolBoxMenu(point, NULL, -1); }) || bShown)
            return;
    }
    CRAZPTasksPane::OnContextMenu(pWnd, point);
}

// Measures the pages again and then lays out the pane. The heights have to be stored in the tasks
// first, because RecalcLayout works from them.
void CRAZPToolBoxEx::RepositionContents()
{
    if (GetSafeHwnd() == NULL)
        return;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_lstTasks.IsEmpty())
            continue;
        // Just the first task of a group is looked at as its page; other windows keep their
        // heights.
        CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetHead();
        // The permanent map yields only a window that already has its C++ object, so a foreign
        // window gives NULL and is passed over.
        CRAZPToolBoxPage* pPage = DYNAMIC_DOWNCAST(CRAZPToolBoxPage, CWnd::FromHandlePermanent(pTask->m_hwndTask));
        if (pPage != NULL)
            pTask->m_nWindowHeight = pPage->GetNeededHeight();
    }
    RecalcLayout(TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRAZPToolBoxEx::OnFillBackground(CDC* pDC, CRect rectFill)
{
    CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, this, rectFill, rectFill, FALSE);
}

void CRAZPToolBoxEx::SetTaskWindowScrollOffset(HWND hwnd, int nOffset)
{
    CRAZPToolBoxPage* pPage = DYNAMIC_DOWNCAST(CRAZPToolBoxPage, CWnd::FromHandlePermanent(hwnd));
    // The pane scrolls in pixels; the page turns the offset into whole rows.
    if (pPage != NULL)
        pPage->SetScrollOffset(nOffset);
}

int CRAZPToolBoxEx::OnClickTool(int nPage, int)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // Posted, not sent, so the owner reacts after this click has been handled. The command carries
    // the toolbox's own ID, not the tool's; the owner finds the tool through GetLastClickedTool.
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, (WPARAM)(WORD)GetDlgCtrlID(), (LPARAM)m_hWnd);
    const int nCount = GetPageCount();
    for (int i = 0; i < nCount; i++)
    {
        // The clicked page keeps its check mark while the others lose theirs, so the search in
        // GetLastClickedTool finds this click. An nPage of -1 matches no page and clears them all.
        if (i == nPage)
            continue;
        CRAZPToolBoxPage* pPage = GetPage(i);
        if (pPage == NULL)
            continue;
        pPage->SelectItem(-1);
        pPage->HighlightItem(-1);
    }
    return nCount;
}

BOOL CRAZPToolBoxEx::OnShowToolBoxMenu(CPoint, CRAZPToolBoxPage*, int)
{
    // FALSE means no menu was shown, so the caller goes on to its base class handling.
    return FALSE;
}

int CRAZPToolBoxEx::GetPageCount() const
{
    // A page number is a group number, so a group without a page is counted too and GetPage
    // returns NULL for it.
    return GetGroupCount();
}

CRAZPToolBoxPage* CRAZPToolBoxEx::GetPage(int nPage) const
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nPage);
    if (pGroup == NULL || pGroup->m_lstTasks.IsEmpty())
        return NULL;
    CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetHead();
    if (pTask->m_hwndTask == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPToolBoxPage, CWnd::FromHandlePermanent(pTask->m_hwndTask));
}

int CRAZPToolBoxEx::GetPageNumber(CRAZPToolBoxPage* pPage) const
{
    if (pPage == NULL)
        return -1;
    int i = 0;
    // The index advances for empty groups as well, which keeps the result in step with GetPage.
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
        if (!pGroup->m_lstTasks.IsEmpty() &&
            ((CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetHead())->m_hwndTask == pPage->GetSafeHwnd())
            return i;
    }
    return -1;
}

// Returns the checked item's index and its page, or -1 for both. Pages are searched from the
// first, so if code has checked items on several pages, the lowest page wins.
int CRAZPToolBoxEx::GetLastClickedTool(int& nClickedPage) const
{
    nClickedPage = -1;
    for (int i = 0; i < GetPageCount(); i++)
    {
        CRAZPToolBoxPage* pPage = GetPage(i);
        if (pPage != NULL && pPage->GetSelected() >= 0)
        {
            nClickedPage = i;
            return pPage->GetSelected();
        }
    }
    return -1;
}

// Makes the page's window and its group but adds no items yet; FinishPage does that. On failure it
// returns NULL with nGroup at -1. The toolbox needs its own window first, as the page is created
// as its child.
CRAZPToolBoxPage* CRAZPToolBoxEx::CreatePage(LPCTSTR lpszPageName, int nMode, CRuntimeClass* pPageClass,
                                             int& nGroup)
{
    nGroup = -1;
    if (GetSafeHwnd() == NULL)
        return NULL;
    CRAZPToolBoxPage* pPage = NULL;
    if (pPageClass != NULL && pPageClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPToolBoxPage)))
        pPage = (CRAZPToolBoxPage*)pPageClass->CreateObject();
    if (pPage == NULL)
        pPage = new CRAZPToolBoxPage;
    // Set directly, since there is no window to lay out yet.
    pPage->m_nMode = nMode;
    if (!pPage->Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                       kFirstPageID + (UINT)GetGroupCount(), 0))
    {
        delete pPage;
        return NULL;
    }
    pPage->m_pToolBox = this;
    // The group is added after the window exists, so a failed creation leaves no empty group
    // behind.
    nGroup = AddGroup(lpszPageName);
    return pPage;
}

int CRAZPToolBoxEx::FinishPage(CRAZPToolBoxPage* pPage, int nGroup, LPCTSTR lpszItemsNames,
                               CRuntimeClass* pButtonClass)
{
    CString strNames = lpszItemsNames != NULL ? lpszItemsNames : _T("");
    int nStart = 0;
    // One item per line. For "Pen\nBrush" the first pass finds the break at 3 and adds "Pen", then
    // starts at 4; no further break is found, so "Brush" runs to the end at 9. An empty line in
    // the middle adds an item without text, while a final line break adds nothing.
    while (nStart < strNames.GetLength())
    {
        int nEnd = strNames.Find(_T('\n'), nStart);
        if (nEnd < 0)
            nEnd = strNames.GetLength();
        pPage->AddButton(strNames.Mid(nStart, nEnd - nStart), -1, pButtonClass);
        nStart = nEnd + 1;
    }
    // last act: not a notice: the page (the toolbox's own child, no program's
    // handler) makes its tooltips
    pPage->SendMessage(RAZPUpdateToolTipsMessage(), kToolTipType);
    // Measured after the items are in, as the height depends on their number.
    AddWindow(nGroup, pPage->GetSafeHwnd(), pPage->GetNeededHeight());
    // The page was created with no width, so a grid's first measurement counts just one row; this
    // pass measures it again after the window has joined the pane.
    RepositionContents();
    return nGroup;
}

int CRAZPToolBoxEx::AddToolsPage(LPCTSTR lpszPageName, HBITMAP hbmpImages, CSize sizeImage,
                                 LPCTSTR lpszItemsNames, int nMode, CRuntimeClass* pPageClass,
                                 CRuntimeClass* pButtonClass)
{
    int nGroup = -1;
    CRAZPToolBoxPage* pPage = CreatePage(lpszPageName, nMode, pPageClass, nGroup);
    if (pPage == NULL)
        return -1;
    // Images come before the items are measured, because their size sets the row height.
    pPage->SetImages(hbmpImages, sizeImage);
    return FinishPage(pPage, nGroup, lpszItemsNames, pButtonClass);
}

int CRAZPToolBoxEx::AddToolsPage(LPCTSTR lpszPageName, UINT uiBmpResID, int nImageWidth, LPCTSTR lpszItemsNames,
                                 int nMode, CRuntimeClass* pPageClass, CRuntimeClass* pButtonClass)
{
    int nGroup = -1;
    CRAZPToolBoxPage* pPage = CreatePage(lpszPageName, nMode, pPageClass, nGroup);
    if (pPage == NULL)
        return -1;
    // Here the image height is read from the bitmap resource; otherwise the steps match the other
    // overload.
    pPage->SetImages(uiBmpResID, nImageWidth);
    return FinishPage(pPage, nGroup, lpszItemsNames, pButtonClass);
}
