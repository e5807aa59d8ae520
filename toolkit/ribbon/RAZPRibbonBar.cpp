// Ribbon bar window: set-up, searches, layout of the tab row and the
// category area, painting, mouse, wheel, tooltips and command update; the
// element group, the application button and the context captions.
#include "RAZPRibbonBar.h"

#include <algorithm>
#include <climits>
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPVisualManager.h"
#include "../core/RAZPMemDC.h"
#include "../core/RAZPSound.h"
#include "../core/RAZPToolTipCtrl.h"
#include "../core/RAZPRecurringNotice.h"
#include "../commandbars/RAZPActivePopupMenu.h"

// The same string gives the same number to every window that registers it in a session, so a
// parent recognises the notice by registering the same text. The number is known only at run time,
// so a handler compares against it and cannot use it as a case label.
const UINT RAZM_POSTRECALCLAYOUT = ::RegisterWindowMessage(_T("RAZM_POSTRECALCLAYOUT"));
const UINT RAZM_ON_CHANGE_RIBBON_CATEGORY = ::RegisterWindowMessage(_T("RAZM_ON_CHANGE_RIBBON_CATEGORY"));
const CString g_strRAZPRibbonsSection = _T("RAZPRibbons");
const CString g_strRAZPRibbonsSectionEntry = _T("RAZPRibbons");

IMPLEMENT_DYNAMIC(CRAZPRibbonBar, CRAZPBaseControlBar)
IMPLEMENT_DYNCREATE(CRAZPRibbonElementGroup, CRAZPBaseRibbonElement)
IMPLEMENT_DYNCREATE(CRAZPRibbonMainButton, CRAZPRibbonButton)
IMPLEMENT_DYNCREATE(CRAZPRibbonContextCaption, CRAZPRibbonButton)

static const UINT nRibbonToolTipType = 0x200;
// Both delays are in milliseconds. The first repeat waits longer so that a plain click does not
// act twice; a button held for one second acts at about 300, 400 and so on up to 1000 ms, eight
// times.
static const int nRepeatFirstDelay = 300;
static const int nRepeatDelay = 100;

// ---------------------------------------------------------------------------
// Element group

CRAZPRibbonElementGroup::CRAZPRibbonElementGroup() {}

// The group owns the elements given to AddButton, so they end with it.
CRAZPRibbonElementGroup::~CRAZPRibbonElementGroup()
{
    RemoveAll();
}

// A zero size is the answer for a group without images, so callers can measure without testing for
// an image list first.
CSize CRAZPRibbonElementGroup::GetImageSize() const
{
    return m_imagesGroup.GetCount() > 0 ? m_imagesGroup.GetImageSize() : CSize(0, 0);
}

void CRAZPRibbonElementGroup::DrawImage(CDC* pDC, CRect rectImage, CRAZPBaseRibbonElement* pElem, int nIndex)
{
    if (pDC == NULL || pElem == NULL || nIndex < 0 || nIndex >= m_imagesGroup.GetCount())
        return;
    CRAZPImageDrawContext ctx;
    // A successful PrepareDrawImage has to be paired with EndDrawImage. When it fails there is
    // nothing to end, so the early return is balanced.
    if (!m_imagesGroup.PrepareDrawImage(ctx))
        return;
    m_imagesGroup.Draw(pDC, rectImage.left, rectImage.top, nIndex, FALSE, pElem->IsDisabled());
    m_imagesGroup.EndDrawImage(ctx);
}

// Takes ownership: the element must be on the heap and must not be deleted by the caller. It
// receives the group's category and bar as they are at this moment, so the group needs its own bar
// set beforehand or passed on later through SetParentRibbonBar.
void CRAZPRibbonElementGroup::AddButton(CRAZPBaseRibbonElement* pElem)
{
    if (pElem == NULL)
        return;
    pElem->SetParentElement(this);
    pElem->SetParentCategory(m_pParentCategory);
    pElem->SetParentRibbonBar(m_pRibbonBar);
    m_arElements.Add(pElem);
}

BOOL CRAZPRibbonElementGroup::RemoveLast()
{
    const INT_PTR nLast = m_arElements.GetSize() - 1;
    if (nLast < 0)
        return FALSE;
    CRAZPBaseRibbonElement* pGone = m_arElements[nLast];
    // The element leaves the array before it is deleted, so nothing that runs in its destructor
    // can reach a dying element through the group.
    m_arElements.RemoveAt(nLast);
    delete pGone;
    return TRUE;
}

void CRAZPRibbonElementGroup::RemoveAll()
{
    RAZPDeleteRibbonElements(m_arElements);
}

// Sums the widths and takes the greatest height, without gaps: elements of 20x16 and 30x22 give
// 50x22, and an empty group gives 0x0. Each element measures its text before it is asked for its
// compact size. The bar uses the width to reserve room at the right of the tab row.
CSize CRAZPRibbonElementGroup::GetRegularSize(CDC* pDC)
{
    CSize size(0, 0);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        m_arElements[i]->OnCalcTextSize(pDC);
        const CSize s = m_arElements[i]->GetCompactSize(pDC);
        size.cx += s.cx;
        size.cy = std::max(size.cy, s.cy);
    }
    return size;
}

// Places the elements from left to right inside m_rect, so the group's rectangle must be set
// before this call. An element that does not fit gets an empty rectangle, which OnDraw and HitTest
// skip.
void CRAZPRibbonElementGroup::OnAfterChangeRect(CDC* pDC)
{
    int x = m_rect.left;
    // The elements' hooks may delete the group (with its bar).
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arElements[i];
        p->SetCompactMode(TRUE);
        const CSize s = p->GetCompactSize(pDC);
        // x does not move for an element that is left out, so a narrower one after it may still
        // fit. With room for 100 and widths 60, 50 and 30, the first takes 0 to 60, the second
        // would end at 110 and is hidden, the third takes 60 to 90.
        if (m_rect.IsRectEmpty() || x + s.cx > m_rect.right)
            p->SetRectEmpty();
        else
            x = PlaceInRow(p, s, x);
        if (!RAZPNotify(guard, [&] { p->OnAfterChangeRect(pDC); }))
            return;
    }
}

// Centres the element vertically and returns the x where the next one starts. A 16 high element in
// a 24 high group sits 4 below the top; one taller than the group starts at the top and runs over
// the bottom, because the offset never goes below zero.
int CRAZPRibbonElementGroup::PlaceInRow(CRAZPBaseRibbonElement* pElem, CSize size, int x) const
{
    const int y = m_rect.top + std::max(0, (m_rect.Height() - (int)size.cy) / 2);
    pElem->SetRect(CRect(x, y, x + size.cx, y + size.cy));
    return x + size.cx;
}

void CRAZPRibbonElementGroup::OnDraw(CDC* pDC)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (!m_arElements[i]->GetRect().IsRectEmpty())
            m_arElements[i]->OnDraw(pDC);
    }
}

CRAZPBaseRibbonElement* CRAZPRibbonElementGroup::HitTest(CPoint point)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arElements[i];
        // The first element under the point decides the answer, even when its own HitTest returns
        // NULL. Asking the element lets one with inner parts return the part that was hit.
        if (!p->GetRect().IsRectEmpty() && p->GetRect().PtInRect(point))
            return p->HitTest(point);
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonElementGroup::FindByID(UINT uiCmdID)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arElements[i]->FindByID(uiCmdID);
        if (p != NULL)
            return p;
    }
    return NULL;
}

// Appends to the array without clearing it, since the bar collects from several sources into one
// array. The caller empties it beforehand.
void CRAZPRibbonElementGroup::GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements)
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
        m_arElements[i]->GetElementsByID(uiCmdID, arElements);
}

void CRAZPRibbonElementGroup::OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The update handlers may delete the group.
    CRAZPSenderGuard guard(m_liveMark);
    // The size is read again on each pass, so a handler that shortens the list while the group
    // lives ends the loop early instead of indexing past the end.
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (!RAZPNotify(guard, [&] { m_arElements[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler); }))
            return;
    }
}

// Passes the bar on to the elements as well, so those added before the group knew its bar get it
// too.
void CRAZPRibbonElementGroup::SetParentRibbonBar(CRAZPRibbonBar* pBar)
{
    CRAZPBaseRibbonElement::SetParentRibbonBar(pBar);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
        m_arElements[i]->SetParentRibbonBar(pBar);
}

void CRAZPRibbonElementGroup::OnShow(BOOL bShow)
{
    CRAZPSenderGuard guard(m_liveMark);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++) {
        if (!RAZPNotify(guard, [&] { m_arElements[i]->OnShow(bShow); }))
            return;
    }
}

BOOL CRAZPBaseRibbonElement::AddToQuickAccessToolbar(CRAZPRibbonQuickAccessBar& qat)
{
    qat.Add(this);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Application button and context captions

void CRAZPRibbonMainButton::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CRAZPVisualManager::GetInstance()->DrawRibbonMainButton(pDC, this);
    // A size of (0, 0) means there is no image and only the frame is drawn. Otherwise the image is
    // centred: 32 wide in a button 40 wide, it starts 4 in from the left.
    const CSize sizeImage = GetImageSize(1);
    if (sizeImage != CSize(0, 0)) {
        CRect rectImage(CPoint(m_rect.CenterPoint().x - sizeImage.cx / 2, m_rect.CenterPoint().y - sizeImage.cy / 2),
                        sizeImage);
        DrawImage(pDC, 1, rectImage);
    }
}

// A press while the menu is open is ignored, so that a second menu is not built over the first.
void CRAZPRibbonMainButton::OnLButtonDown(CPoint)
{
    if (IsDroppedDown())
        return;
    OnShowPopupMenu();
}

// Builds the menu anew on each opening from the elements the main category has at that time, so
// later changes to the category show up the next time. Needs a bar with a window and a main
// category; otherwise it does nothing.
void CRAZPRibbonMainButton::OnShowPopupMenu()
{
    CRAZPRibbonBar* pBar = m_pRibbonBar;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->GetMainCategory() == NULL)
        return;
    CRAZPRibbonElementArray arElements;
    pBar->GetMainCategory()->GetElements(arElements);
    // The main category's panels give their elements; their default and
    // launch buttons stay behind.
    for (INT_PTR i = arElements.GetSize() - 1; i >= 0; i--) {
        CRAZPRibbonButton* pButton = DYNAMIC_DOWNCAST(CRAZPRibbonButton, arElements[i]);
        BOOL bOwn = pButton != NULL && pButton->IsDefaultPanelButton();
        for (int p = 0; !bOwn && p < pBar->GetMainCategory()->GetPanelCount(); p++)
            bOwn = arElements[i] == &pBar->GetMainCategory()->GetPanel(p)->GetLaunchButton();
        // The loop runs from the end, so removing an entry does not shift those still to be looked
        // at.
        if (bOwn)
            arElements.RemoveAt(i);
    }
    CRAZPRibbonPanelMenu* pMenu = new CRAZPRibbonPanelMenu(pBar, arElements);
    pMenu->SetMenuMode(TRUE);
    // m_rect is in the bar's client coordinates while the popup is placed on the screen, so the
    // rectangle is converted first. The menu opens at the lower left corner of the button.
    CRect rectScreen = m_rect;
    pBar->ClientToScreen(rectScreen);
    OpenPopup(pMenu, pBar, CPoint(rectScreen.left, rectScreen.bottom));
}

CRAZPRibbonContextCaption::CRAZPRibbonContextCaption(LPCTSTR lpszName, UINT uiContextID, int nColor)
    : m_uiContextID(uiContextID), m_nColor(nColor)
{
    SetText(lpszName);
}

void CRAZPRibbonContextCaption::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    // The visual manager paints the caption's background and returns the text colour that goes
    // with it, so this call has to come before the text is drawn.
    const COLORREF clrText = CRAZPVisualManager::GetInstance()->DrawRibbonContextCaption(pDC, this);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CString strText = m_strText;
    CRect rectText = m_rect;
    // DT_NOPREFIX shows an ampersand in a context name as it is, and the ellipsis marks a name the
    // layout could not give enough room.
    pDC->DrawText(strText, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The device context is shared with the tabs and groups drawn after the caption, so the mode
    // and the colour are put back.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// ---------------------------------------------------------------------------
// Bar: construction and set-up

CRAZPRibbonBar::CRAZPRibbonBar()
    : m_dwState(0), m_nSeparatorWidth(0), m_bFrameCaption(FALSE), m_bReplaceFrameCaption(FALSE),
      m_pMainCategory(NULL), m_pPrintPreviewCategory(NULL), m_pActiveCategory(NULL), m_pActiveCategorySaved(NULL),
      m_nSystemButtonsNum(0), m_bMaximizeMode(FALSE), m_bIsPrintPreview(FALSE), m_bQuickAccessToolbarOnTop(FALSE),
      m_bQuickAccessOnTopAllowed(FALSE), m_bForceRedraw(FALSE), m_bTimer1(FALSE), m_pHighlighted(NULL),
      m_pPressed(NULL), m_pToolTip(NULL), m_rectCategoryArea(0, 0, 0, 0), m_nTabsHeight(0), m_nCaptionHeight(0),
      m_nCategoryHeight(0), m_bTracked(FALSE), m_bRepeated(FALSE)
{
    m_nQuickAccessHeight = 0;
    m_bPressedInRow = FALSE;
    m_bQuickAccessToolbarOnTop = TRUE;
    m_bQuickAccessOnTopAllowed = TRUE;
    // The three built-in parts need the bar before anything is added to them: AddButton hands the
    // group's bar on to each new element, which would otherwise receive NULL.
    m_TabElements.SetParentRibbonBar(this);
    m_QAToolbar.SetParentRibbonBar(this);
    m_MainButton.SetParentRibbonBar(this);
}

CRAZPRibbonBar::~CRAZPRibbonBar()
{
    // Has to run while the elements still exist, because it clears the flags of the highlighted
    // and the pressed element through their pointers.
    ResetTracking();
    // Out of the lists first: a category's panels close their popups, which
    // repaint the bar.
    CArray<CRAZPRibbonCategory*, CRAZPRibbonCategory*> arCategories;
    arCategories.Append(m_arCategories);
    m_arCategories.RemoveAll();
    m_pActiveCategory = NULL;
    CRAZPRibbonCategory* pMainCategory = m_pMainCategory;
    m_pMainCategory = NULL;
    for (INT_PTR i = 0; i < arCategories.GetSize(); i++)
        delete arCategories[i];
    delete pMainCategory;
    // The captions go into an array of the base element type, the type the shared delete routine
    // takes. Their own list is emptied before they are deleted, so a repaint in between finds none
    // of them.
    CRAZPRibbonElementArray arCaptions;
    for (INT_PTR i = 0; i < m_arContextCaptions.GetSize(); i++)
        arCaptions.Add(m_arContextCaptions[i]);
    m_arContextCaptions.RemoveAll();
    RAZPDeleteRibbonElements(arCaptions);
}

// Splits dwStyle in two: the CBRS bits describe the bar and go to the bar style, the rest goes to
// the window. Passed on to the window, the CBRS bits would be read as window styles with other
// meanings. The window starts with an empty rectangle and gets its size from the frame's layout.
BOOL CRAZPRibbonBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // CS_DBLCLKS makes the second of two quick presses arrive as a double click, which OnWndMsg
    // treats as one more press.
    const CString strClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    // Stored before the window exists, so that messages sent during creation already find the bar
    // style.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    if (!CRAZPBaseControlBar::CreateEx(0, strClass, _T("Ribbon"), dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0),
                                       pParentWnd, nID, 0))
        return FALSE;
    SetBarStyle(dwStyle & CBRS_ALL);
    return TRUE;
}

// Shared by the three functions that add a category. A resource ID of 0 means there are no images
// of that size. The category is not in any list yet; the caller stores it and becomes responsible
// for it.
static CRAZPRibbonCategory* NewCategory(CRAZPRibbonBar* pBar, LPCTSTR lpszName, UINT uiSmall, UINT uiLarge,
                                        CSize sizeSmall, CSize sizeLarge)
{
    CRAZPRibbonCategory* pCategory = new CRAZPRibbonCategory(pBar, lpszName);
    if (uiSmall != 0)
        pCategory->LoadImages(FALSE, uiSmall, sizeSmall);
    if (uiLarge != 0)
        pCategory->LoadImages(TRUE, uiLarge, sizeLarge);
    return pCategory;
}

CRAZPRibbonCategory* CRAZPRibbonBar::AddCategory(LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                                 CSize sizeSmall, CSize sizeLarge)
{
    CRAZPRibbonCategory* pCategory =
        NewCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmall, sizeLarge);
    // Added to the list before it is activated, because SetActiveCategory refuses a category it
    // cannot find there. Only the first category becomes active by itself.
    m_arCategories.Add(pCategory);
    if (m_pActiveCategory == NULL)
        SetActiveCategory(pCategory);
    return pCategory;
}

CRAZPRibbonCategory* CRAZPRibbonBar::AddContextCategory(LPCTSTR lpszName, LPCTSTR lpszContextName,
                                                        UINT uiContextID, int nContextColor,
                                                        UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                                        CSize sizeSmall, CSize sizeLarge)
{
    CRAZPRibbonCategory* pCategory =
        NewCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmall, sizeLarge);
    pCategory->SetContext(uiContextID, nContextColor);
    m_arCategories.Add(pCategory);
    // Categories with the same context ID share one caption. The first call creates it and fixes
    // its name and colour; the context name passed by later calls with that ID is not used.
    if (FindContextCaption(uiContextID) == NULL) {
        CRAZPRibbonContextCaption* pCaption = new CRAZPRibbonContextCaption(lpszContextName, uiContextID, nContextColor);
        pCaption->SetParentRibbonBar(this);
        // The visual manager reads the context colour through the category.
        pCaption->SetParentCategory(pCategory);
        m_arContextCaptions.Add(pCaption);
    }
    return pCategory;
}

// The main category is kept apart from m_arCategories, so it gets no tab, and its elements appear
// only in the application button's menu. The returned pointer stays the bar's property. Calling
// this again replaces the category and deletes the former one.
CRAZPRibbonCategory* CRAZPRibbonBar::AddMainCategory(LPCTSTR lpszName, UINT uiSmallImagesResID,
                                                     UINT uiLargeImagesResID, CSize sizeSmall, CSize sizeLarge)
{
    CRAZPRibbonCategory* pOld = m_pMainCategory;
    // The new category is created before the old one is deleted, so the quick access copies have
    // something to move to.
    m_pMainCategory = NewCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmall, sizeLarge);
    if (pOld != NULL) {
        // Nothing may draw from the old category once it is gone: its popup
        // closes, and quick access copies of its elements take the new one.
        m_MainButton.ClosePopupMenu();
        m_QAToolbar.ReplaceCategory(pOld, m_pMainCategory);
        delete pOld;
    }
    m_MainButton.SetParentCategory(m_pMainCategory);
    m_MainButton.SetText(lpszName);
    return m_pMainCategory;
}

void CRAZPRibbonBar::AddToTabs(CRAZPBaseRibbonElement* pElem)
{
    m_TabElements.AddButton(pElem);
}

CRAZPRibbonCategory* CRAZPRibbonBar::GetCategory(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arCategories.GetSize() ? m_arCategories[nIndex] : NULL;
}

// Returns -1 for a category that is not in the list, which includes the main category.
// SetActiveCategory relies on this to refuse such a category.
int CRAZPRibbonBar::GetCategoryIndex(const CRAZPRibbonCategory* pCategory) const
{
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
        if (m_arCategories[i] == pCategory)
            return (int)i;
    }
    return -1;
}

void CRAZPRibbonBar::ShowCategory(int nIndex, BOOL bShow)
{
    CRAZPRibbonCategory* pCategory = GetCategory(nIndex);
    if (pCategory != NULL)
        pCategory->SetVisible(bShow);
}

// Ties the category's visibility to the preview state: it shows at once when a preview is running
// and hides otherwise. The pointer is only kept; NULL detaches it without touching the former
// category.
void CRAZPRibbonBar::SetPrintPreviewCategory(CRAZPRibbonCategory* pCategory)
{
    m_pPrintPreviewCategory = pCategory;
    if (pCategory != NULL)
        pCategory->SetVisible(m_bIsPrintPreview);
}

void CRAZPRibbonBar::ShowContextCategories(UINT uiContextID, BOOL bShow)
{
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
        if (m_arCategories[i]->GetContextID() == uiContextID)
            m_arCategories[i]->SetVisible(bShow);
    }
    // Hiding a context may take away the active category. The first visible one in tab order then
    // takes over; if there is none, the active category stays as it was.
    if (!bShow && m_pActiveCategory != NULL && !m_pActiveCategory->IsVisible()) {
        for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
            if (m_arCategories[i]->IsVisible()) {
                CRAZPSenderGuard guard(this);
                if (!RAZPNotify(guard, [&] { SetActiveCategory(m_arCategories[i]); }))
                    return;
                break;
            }
        }
    }
    // SetActiveCategory lays out only when the active category really changes, so this call covers
    // tabs that came or went beside an unchanged one.
    AdjustLayout();
}

// Refuses NULL, a category of another bar and a hidden one. For the category already active it
// returns TRUE without a layout or a notice to the parent. FALSE may also mean that the bar or a
// category went away during the change, so a caller has to watch the bar before it goes on using
// it.
BOOL CRAZPRibbonBar::SetActiveCategory(CRAZPRibbonCategory* pCategory)
{
    if (pCategory == NULL || GetCategoryIndex(pCategory) < 0 || !pCategory->IsVisible())
        return FALSE;
    if (pCategory == m_pActiveCategory)
        return TRUE;
    ResetTracking();
    // The elements' hooks (highlight, shown, hidden, laid out) may rebuild
    // the categories or destroy the bar.
    CRAZPSenderGuard guard(this, pCategory->LiveMark());
    if (m_pActiveCategory != NULL) {
        CRAZPRibbonCategory* pWas = m_pActiveCategory;
        guard.Watch(pWas->LiveMark());
        if (!RAZPNotify(guard, [&] { pWas->HighlightPanel(NULL, CPoint(-1, -1)); }) ||
            !RAZPNotify(guard, [&] { pWas->SetActive(FALSE); }))
            return FALSE;
    }
    // Switched between the two SetActive calls, so the hooks of the elements being shown already
    // see the new category as the active one.
    m_pActiveCategory = pCategory;
    if (!RAZPNotify(guard, [&] { pCategory->SetActive(TRUE); }))
        return FALSE;
    if (GetSafeHwnd() != NULL) {
        // From here only the bar is used, so a new guard watches the bar alone. A hook that
        // deletes one of the two categories no longer stops the redraw and the notice.
        CRAZPSenderGuard guardBar(this);
        if (!RAZPNotify(guardBar, [&] { AdjustLayout(); }))
            return FALSE;
        // RDW_UPDATENOW paints before the parent is told, so a slow handler does not leave the
        // former category on the screen.
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // Callers that go on afterwards watch the bar themselves.
        RAZPSendNotice(guardBar, GetParent(), RAZM_ON_CHANGE_RIBBON_CATEGORY, 0, (LPARAM)this);
    }
    return TRUE;
}

void CRAZPRibbonBar::SetMinimized(BOOL bMinimize)
{
    if (bMinimize == IsMinimized() || m_pActiveCategory == NULL)
        return;
    // Tracking ends before the elements are hidden, so that none of them comes back later still
    // looking hot or pressed.
    ResetTracking();
    m_pActiveCategory->ShowElements(!bMinimize);
    AdjustLayout();
}

// ---------------------------------------------------------------------------
// Searches

CRAZPBaseRibbonElement* CRAZPRibbonBar::FindByID(UINT uiCmdID, BOOL bVisibleOnly)
{
    // Searches the main category, then the categories in tab order, then the group in the tab row,
    // and returns the first match. The quick access toolbar is not searched, so a command that
    // also has a copy there gives the element of its category; GetElementsByID reaches the copies
    // too.
    if (m_pMainCategory != NULL) {
        CRAZPBaseRibbonElement* p = m_pMainCategory->FindByID(uiCmdID, bVisibleOnly);
        if (p != NULL)
            return p;
    }
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
        if (bVisibleOnly && !m_arCategories[i]->IsVisible())
            continue;
        CRAZPBaseRibbonElement* p = m_arCategories[i]->FindByID(uiCmdID, bVisibleOnly);
        if (p != NULL)
            return p;
    }
    return m_TabElements.FindByID(uiCmdID);
}

void CRAZPRibbonBar::GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements)
{
    // Cleared once here because the sources below only add. The result includes elements of hidden
    // categories and the quick access toolbar, so a change can be applied to each place that shows
    // the command.
    arElements.RemoveAll();
    if (m_pMainCategory != NULL)
        m_pMainCategory->GetElementsByID(uiCmdID, arElements);
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++)
        m_arCategories[i]->GetElementsByID(uiCmdID, arElements);
    m_QAToolbar.GetElementsByID(uiCmdID, arElements);
    m_TabElements.GetElementsByID(uiCmdID, arElements);
}

CRAZPRibbonContextCaption* CRAZPRibbonBar::FindContextCaption(UINT uiContextID) const
{
    for (INT_PTR i = 0; i < m_arContextCaptions.GetSize(); i++) {
        if (m_arContextCaptions[i]->GetContextID() == uiContextID)
            return m_arContextCaptions[i];
    }
    return NULL;
}

BOOL CRAZPRibbonBar::GetContextName(UINT uiContextID, CString& strName) const
{
    // Context 0 marks an ordinary category, which has no caption. On FALSE strName is left as it
    // was.
    if (uiContextID == 0)
        return FALSE;
    CRAZPRibbonContextCaption* pCaption = FindContextCaption(uiContextID);
    if (pCaption == NULL)
        return FALSE;
    strName = pCaption->GetText();
    return TRUE;
}

void CRAZPRibbonBar::PopTooltip()
{
    // The window test allows the call before the tooltip is created and after it is destroyed.
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->SendMessage(TTM_POP);
}

// Returns the first element found with an open popup, or NULL when there is none. The mouse
// handlers use it to hold the highlight still while a popup is open, and to close that popup when
// something else is pressed.
CRAZPBaseRibbonElement* CRAZPRibbonBar::GetDroppedDown()
{
    if (m_MainButton.IsDroppedDown())
        return &m_MainButton;
    for (int i = 0; i < m_TabElements.GetCount(); i++) {
        CRAZPBaseRibbonElement* p = m_TabElements.GetAt(i)->GetDroppedDown();
        if (p != NULL)
            return p;
    }
    for (int i = 0; i < m_QAToolbar.GetCount(); i++) {
        CRAZPBaseRibbonElement* p = m_QAToolbar.GetAt(i)->GetDroppedDown();
        if (p != NULL)
            return p;
    }
    if (m_pActiveCategory != NULL)
        return m_pActiveCategory->GetDroppedDown();
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonBar::HitTest(CPoint point, BOOL bCheckActiveCategory)
{
    // The button is tested before the tabs and the two toolbars, and the category area comes last.
    // Callers pass FALSE for bCheckActiveCategory when they want only the rows, because the panels
    // handle the mouse in the category area themselves.
    if (!m_MainButton.GetRect().IsRectEmpty() && m_MainButton.GetRect().PtInRect(point))
        return &m_MainButton;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
        CRAZPRibbonCategory* pCategory = m_arCategories[i];
        if (pCategory->IsVisible() && pCategory->GetTabRect().PtInRect(point))
            return &pCategory->GetTab();
    }
    CRAZPBaseRibbonElement* pHit = m_TabElements.HitTest(point);
    if (pHit == NULL)
        pHit = m_QAToolbar.HitTest(point);
    if (pHit != NULL)
        return pHit;
    if (bCheckActiveCategory && m_pActiveCategory != NULL && !IsMinimized() &&
        m_rectCategoryArea.PtInRect(point))
        return m_pActiveCategory->HitTest(point, FALSE);
    return NULL;
}

void CRAZPRibbonBar::ResetTracking()
{
    // Without a window there is no timer to kill, but the flags are still cleared. Nothing is
    // redrawn here: the callers lay out, repaint or destroy the bar afterwards. It has to be
    // called before the tracked elements are deleted.
    if (m_bTimer1 && GetSafeHwnd() != NULL)
        KillTimer(idTimerRepeat);
    m_bTimer1 = FALSE;
    // The elements keep no hot or pressed look that nothing tracks any more.
    if (m_pHighlighted != NULL)
        m_pHighlighted->SetHighlighted(FALSE);
    if (m_pPressed != NULL)
        m_pPressed->SetPressed(FALSE);
    m_pHighlighted = NULL;
    m_pPressed = NULL;
    m_bPressedInRow = FALSE;
}

// ---------------------------------------------------------------------------
// Layout

int RAZPRibbonTabWidthCap(const std::vector<int>& widths, int nAvailable)
{
    // The narrowest tabs keep their width; the others share what is left.
    std::vector<int> sorted(widths);
    // In ascending order each tab is compared with an equal share of the room still left. Widths
    // 40, 60, 100 and 200 in 300 give shares of 75, 86, 100 and 100; the last tab exceeds its
    // share, so the cap is 100 and the tabs fill 40 + 60 + 100 + 100 = 300, provided the minimum
    // width is not larger.
    std::sort(sorted.begin(), sorted.end());
    long long nLeft = std::max(0, nAvailable);
    for (size_t i = 0; i < sorted.size(); i++) {
        const long long nShare = nLeft / (long long)(sorted.size() - i);
        // The first tab wider than its share sets the cap for itself and the wider ones after it.
        // The minimum may raise the cap above the share, and then the tabs together need more than
        // the available room; the layout cuts them at the group's left edge.
        if (sorted[i] > nShare)
            return (int)std::max((long long)nMinRibbonTabWidth, nShare);
        nLeft -= sorted[i];
    }
    // All the tabs fit, or there are none. INT_MAX leaves each width unchanged when the caller
    // takes the smaller of the two.
    return INT_MAX;
}

// Returns the font that was selected before. The caller selects it back before the device context
// goes away.
CFont* CRAZPRibbonBar::SelectBarFont(CDC& dc)
{
    return dc.SelectObject(&g_razpGlobalData.fontRegular);
}

// 32767 as the width asks the frame for its full width. The height is 0 without a window, and also
// when the layout reports that the bar is gone, in which case no member may be read.
CSize CRAZPRibbonBar::CalcFixedSize(BOOL, BOOL)
{
    if (GetSafeHwnd() == NULL)
        return CSize(32767, 0);
    if (!RecalcRibbonLayout())
        return CSize(32767, 0);
    // m_nTabsHeight already contains the quick access row when it lies on top, so that row is
    // added only when it lies below the panels. AdjustLayout computes the same sum and has to be
    // kept in step.
    return CSize(32767, m_nTabsHeight + (IsMinimized() ? 0 : m_nCategoryHeight) +
                            (IsQuickAccessToolbarOnTop() ? 0 : m_nQuickAccessHeight));
}

void CRAZPRibbonBar::AdjustLayout()
{
    if (GetSafeHwnd() == NULL || !RecalcRibbonLayout())
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL) {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        const int nHeight = m_nTabsHeight + (IsMinimized() ? 0 : m_nCategoryHeight) +
                            (IsQuickAccessToolbarOnTop() ? 0 : m_nQuickAccessHeight);
        // The frame's layout reaches the program's hooks.
        CRAZPSenderGuard guard(this);
        // The frame is asked to lay out only when the height differs, since its layout comes back
        // to this bar through CalcFixedSize. At an unchanged height a repaint is enough.
        if (rectWnd.Height() != nHeight && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
            return;
    }
    Invalidate();
}

void CRAZPRibbonBar::ForceRecalcLayout()
{
    // The widths are reset before the layout so that it measures the categories again. The main
    // category is not in the list and needs its own call.
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++)
        m_arCategories[i]->ResetWidths();
    if (m_pMainCategory != NULL)
        m_pMainCategory->ResetWidths();
    AdjustLayout();
}

// Computes the row heights first, then places the application button, the tabs, the captions, the
// right-hand group, the quick access toolbar and the active category. Each step uses the positions
// of the one before, so the order matters. FALSE means a hook ended the bar: the caller must
// return without touching a member.
BOOL CRAZPRibbonBar::RecalcRibbonLayout()
{
    CClientDC dc(this);
    CFont* pOldFont = SelectBarFont(dc);
    CRect rectClient;
    GetClientRect(rectClient);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    const int nTextHeight = tm.tmHeight;

    BOOL bContexts = FALSE;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++)
        bContexts = bContexts || (m_arCategories[i]->IsVisible() && m_arCategories[i]->GetContextID() != 0);
    // The rows stack as quick access, captions, tabs. With a text height of 16, a filled quick
    // access toolbar on top and a visible context category, the heights are 24 + 20 + 24 = 68:
    // captions from 24 to 44, tabs from 44 to 68. A row without content takes no height.
    m_nQuickAccessHeight = m_QAToolbar.GetCount() > 0 ? 24 : 0;
    const int nQATop = IsQuickAccessToolbarOnTop() ? m_nQuickAccessHeight : 0;
    m_nCaptionHeight = bContexts ? nTextHeight + 4 : 0;
    const int nTabHeight = nTextHeight + 8;
    m_nTabsHeight = nQATop + m_nCaptionHeight + nTabHeight;
    const int nCaptionTop = nQATop;
    const int nTabTop = nQATop + m_nCaptionHeight;

    m_nCategoryHeight = 0;
    // Hidden categories count too, so the bar keeps its height when the user changes tabs or a
    // context category appears.
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++)
        m_nCategoryHeight = std::max(m_nCategoryHeight, m_arCategories[i]->GetMaxHeight(&dc));

    // Tab row: application button, tabs, bar-level group at the right.
    int x = 2;
    if (m_pMainCategory != NULL) {
        // Spans the height of all the rows above the panels and is as wide as it is high.
        m_MainButton.SetRect(CRect(x, 1, x + m_nTabsHeight - 2, m_nTabsHeight - 1));
        x = m_MainButton.GetRect().right + 4;
    } else {
        m_MainButton.SetRectEmpty();
    }
    const CSize sizeGroup = m_TabElements.GetRegularSize(&dc);
    // The group has precedence over the tabs: it sits 2 from the right edge and the tabs share
    // what is left of it. In a very narrow bar it stops at x, and the room for tabs is zero.
    const int nGroupLeft = std::max(x, (int)rectClient.right - 2 - (int)sizeGroup.cx);
    std::vector<int> tabWidths;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
        if (m_arCategories[i]->IsVisible())
            tabWidths.push_back(m_arCategories[i]->GetTab().GetRegularSize(&dc).cx);
    }
    const int nTabCap = RAZPRibbonTabWidthCap(tabWidths, nGroupLeft - x);
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
        CRAZPRibbonCategory* pCategory = m_arCategories[i];
        CRAZPRibbonTab& tab = pCategory->GetTab();
        if (!pCategory->IsVisible()) {
            tab.SetRectEmpty();
            continue;
        }
        const int cx = std::min((int)tab.GetRegularSize(&dc).cx, nTabCap);
        // x moves on by the full width even when the tab is cut. With the group at 300, a tab 40
        // wide at 290 is cut to 10; the next would start at 330 and end at 300, a negative width,
        // and is emptied below.
        tab.SetRect(CRect(x, nTabTop, std::min(x + cx, nGroupLeft), m_nTabsHeight));
        if (tab.GetRect().Width() <= 0)
            tab.SetRectEmpty();
        x += cx;
    }
    // Each caption spans from the left of its first shown tab to the right of its last. A context
    // without a shown tab keeps the empty rectangle, and its caption is then not drawn. The tabs
    // have to be placed before this.
    for (INT_PTR c = 0; c < m_arContextCaptions.GetSize(); c++) {
        CRAZPRibbonContextCaption* pCaption = m_arContextCaptions[c];
        CRect rect(0, 0, 0, 0);
        for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++) {
            CRAZPRibbonCategory* pCategory = m_arCategories[i];
            if (pCategory->GetContextID() != pCaption->GetContextID() || pCategory->GetTabRect().IsRectEmpty())
                continue;
            const CRect r = pCategory->GetTabRect();
            if (rect.IsRectEmpty())
                rect = CRect(r.left, nCaptionTop, r.right, nTabTop);
            else
                rect.right = std::max(rect.right, r.right);
        }
        pCaption->SetRect(rect);
    }
    // A caption wider than its tabs takes the free room of its row to the
    // right, up to the next caption: it is cut only where there is none.
    const int nCaptionPad = 4;
    for (INT_PTR c = 0; c < m_arContextCaptions.GetSize(); c++) {
        CRAZPRibbonContextCaption* pCaption = m_arContextCaptions[c];
        CRect rect = pCaption->GetRect();
        if (rect.IsRectEmpty())
            continue;
        int nLimit = std::max((int)rect.right, (int)rectClient.right - 2);
        for (INT_PTR d = 0; d < m_arContextCaptions.GetSize(); d++) {
            const CRect rectOther = m_arContextCaptions[d]->GetRect();
            if (d != c && !rectOther.IsRectEmpty() && rectOther.left >= rect.right)
                nLimit = std::min(nLimit, (int)rectOther.left);
        }
        // The padding is added on both sides. For tabs from 200 to 260 and a text 90 wide the
        // caption would like to end at 298; if the next caption starts at 280 it ends there, and
        // it is never made narrower than its tabs.
        const int cxText = dc.GetTextExtent(CString(pCaption->GetText())).cx + 2 * nCaptionPad;
        rect.right = std::max((int)rect.right, std::min(nLimit, (int)rect.left + cxText));
        pCaption->SetRect(rect);
    }
    m_TabElements.SetRect(CRect(nGroupLeft, nTabTop, nGroupLeft + sizeGroup.cx, m_nTabsHeight));
    // The elements placed reach their hooks, which may destroy the bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { m_TabElements.OnAfterChangeRect(&dc); }))
        return FALSE;

    // The quick access toolbar: its own row above the tabs or below the
    // panels.
    if (m_nQuickAccessHeight == 0) {
        m_QAToolbar.SetRectEmpty();
    } else if (IsQuickAccessToolbarOnTop()) {
        // The application button reaches up into the quick access row, so the toolbar starts to
        // its right.
        const int nLeft = m_MainButton.GetRect().IsRectEmpty() ? 2 : m_MainButton.GetRect().right + 4;
        m_QAToolbar.SetRect(CRect(nLeft, 0, std::max(nLeft, (int)rectClient.right - 2), m_nQuickAccessHeight));
    } else {
        const int nTop = m_nTabsHeight + (IsMinimized() ? 0 : m_nCategoryHeight);
        m_QAToolbar.SetRect(CRect(2, nTop, std::max(2, (int)rectClient.right - 2), nTop + m_nQuickAccessHeight));
    }
    if (!RAZPNotify(guard, [&] { m_QAToolbar.OnAfterChangeRect(&dc); }))
        return FALSE;

    // Category area: the active category's panels.
    if (IsMinimized() || m_pActiveCategory == NULL) {
        m_rectCategoryArea.SetRectEmpty();
        // While the minimized ribbon shows the category in a popup, its rectangle is left alone,
        // since the elements are in use there. Without a popup the rectangle is emptied.
        if (m_pActiveCategory != NULL && m_pActiveCategory->GetPopupWnd() == NULL) {
            m_pActiveCategory->SetRect(CRect(0, 0, 0, 0));
        }
    } else {
        m_rectCategoryArea = CRect(rectClient.left, m_nTabsHeight, rectClient.right, m_nTabsHeight + m_nCategoryHeight);
        m_pActiveCategory->SetRect(m_rectCategoryArea);
        if (!RAZPNotify(guard, [&] { m_pActiveCategory->RecalcLayout(&dc); }))
            return FALSE;
    }
    dc.SelectObject(pOldFont);
    // The client area may have changed, and the tooltip reacts only inside the rectangle it was
    // last given.
    UpdateToolTipRect();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Painting

void CRAZPRibbonBar::DoPaint(CDC* pDCPaint)
{
    // Painting goes to a memory bitmap that reaches the screen when memDC is destroyed. The font
    // and modes are therefore put back before the function ends.
    CRAZPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    // Fills the whole client area, because WM_ERASEBKGND is answered without erasing anything.
    pVM->FillBarBackground(pDC, this, rectClient, rectClient, FALSE);
    CFont* pOldFont = SelectBarFont(*pDC);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(g_razpGlobalData.clrBarText);

    for (INT_PTR i = 0; i < m_arContextCaptions.GetSize(); i++)
        m_arContextCaptions[i]->OnDraw(pDC);
    m_MainButton.OnDraw(pDC);
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); i++)
        m_arCategories[i]->GetTab().OnDraw(pDC);
    // Set again so that the group and the toolbar start from the bar's text colour, whatever the
    // tabs and captions left selected.
    pDC->SetTextColor(g_razpGlobalData.clrBarText);
    m_TabElements.OnDraw(pDC);
    m_QAToolbar.OnDraw(pDC);
    if (!m_rectCategoryArea.IsRectEmpty() && m_pActiveCategory != NULL) {
        CRect rectLine(m_rectCategoryArea.left, m_rectCategoryArea.top, m_rectCategoryArea.right,
                       m_rectCategoryArea.top + 1);
        pDC->FillSolidRect(rectLine, g_razpGlobalData.clrBarShadow);
        pDC->SetTextColor(g_razpGlobalData.clrBarText);
        m_pActiveCategory->OnDraw(pDC);
    }
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// ---------------------------------------------------------------------------
// Command update

void CRAZPRibbonBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The window buttons of a maximized child go once that child is gone
    // (closed while maximized: its frame may not have moved since).
    if (m_bMaximizeMode && m_nSystemButtonsNum > 0) {
        // Only the last element of the group is looked at. The type test guards against an
        // ordinary element in that place, and a NULL target is not taken for a closed child.
        CRAZPRibbonCaptionButton* pLast =
            DYNAMIC_DOWNCAST(CRAZPRibbonCaptionButton, m_TabElements.GetAt(m_TabElements.GetCount() - 1));
        if (pLast != NULL && pLast->GetTargetWnd() != NULL && !::IsWindow(pLast->GetTargetWnd()))
            SetMaximizeMode(FALSE, NULL);
    }
    // One state object serves all the updates of this pass. Of the categories only the active one
    // is updated; the others get their state once they are active and the next update comes.
    CRAZPRibbonCmdUI state;
    state.m_pOther = this;
    // The program's update handlers may destroy the bar.
    CRAZPSenderGuard guard(this);
    if (m_pActiveCategory != NULL &&
        !RAZPNotify(guard, [&] { m_pActiveCategory->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler); }))
        return;
    if (!RAZPNotify(guard, [&] { m_TabElements.OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler); }))
        return;
    m_QAToolbar.OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);  // last act: the update is done
}

// ---------------------------------------------------------------------------
// Mouse

void CRAZPRibbonBar::SetHighlighted(CRAZPBaseRibbonElement* pElem, CPoint point)
{
    // Elements of the category area are highlighted through their panels.
    // The tooltip's end and the redraws reach hooks that may delete the
    // elements or the bar.
    CRAZPSenderGuard guard(this);
    // The new element is used after several hooks have run, so it is watched. The former one is
    // not touched after its own redraw and needs no watch.
    if (pElem != NULL)
        guard.Watch(pElem->LiveMark());
    if (pElem != m_pHighlighted) {
        if (!RAZPNotify(guard, [&] { PopTooltip(); }))
            return;
        CRAZPBaseRibbonElement* pWas = m_pHighlighted;
        if (pWas != NULL) {
            pWas->SetHighlighted(FALSE);
            if (!RAZPNotify(guard, [&] { pWas->Redraw(); }))
                return;
        }
        // Stored only after the former element has been cleared and redrawn without ending the
        // bar. For NULL the work stops below with nothing highlighted.
        m_pHighlighted = pElem;
    }
    if (pElem == NULL)
        return;
    // Also under the mouse again after a command or a closed drop-down
    // cleared the flag.
    if (!pElem->IsHighlighted()) {
        pElem->SetHighlighted(TRUE);
        if (!RAZPNotify(guard, [&] { pElem->Redraw(); }))
            return;
    }
    pElem->OnMouseMove(point);  // last act: the callers watch what they touch afterwards
}

void CRAZPRibbonBar::OnMouseMoveBar(UINT nFlags, CPoint point)
{
    // Windows reports the mouse leaving once for each request. m_bTracked avoids asking on each
    // move, and OnMouseLeaveBar clears it so that the next entry asks again.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        RAZPTrackRibbonMouseLeave(this);
    }
    // While a popup is open the highlight in the bar stays as it is, so the element that opened it
    // keeps its look.
    if (GetDroppedDown() != NULL)
        return;
    const BOOL bInArea = !IsMinimized() && m_rectCategoryArea.PtInRect(point);
    // The panels' highlight reaches their elements' hooks.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);  // each move the bar tracks
    // Outside the category area the panels get (-1, -1), a point that hits none of them, so their
    // last highlight goes out when the mouse moves up to the tabs.
    if (m_pActiveCategory != NULL && !IsMinimized() &&
        !RAZPNotify(guard, [&] { m_pActiveCategory->OnMouseMove(bInArea ? point : CPoint(-1, -1)); }))
        return;
    CRAZPBaseRibbonElement* pHit = bInArea ? NULL : HitTest(point, FALSE);
    // While a row element is held down, the others do not light up under the mouse. Moving back
    // over the pressed one highlights it again.
    if (m_pPressed != NULL && pHit != m_pPressed && (nFlags & MK_LBUTTON) != 0 && !bInArea)
        pHit = NULL;
    SetHighlighted(pHit, point);
}

void CRAZPRibbonBar::OnLButtonDownBar(CPoint point)
{
    // Three cases follow: a tab acts on the press itself and leaves nothing for the release;
    // another row element is pressed, captured and clicked on release; a point in the category
    // area goes to the panels.
    CRAZPBaseRibbonElement* pHit = HitTest(point, FALSE);
    CRAZPRibbonTab* pTab = DYNAMIC_DOWNCAST(CRAZPRibbonTab, pHit);
    if (pTab != NULL && pTab->GetParentCategory() != NULL) {
        CRAZPRibbonCategory* pCategory = pTab->GetParentCategory();
        // Read before the change, since the handlers may alter it. In the minimized ribbon a press
        // on the tab already active also opens its popup, because SetActiveCategory simply returns
        // for it.
        const BOOL bMinimized = IsMinimized();
        // The parent's answer to the change may rebuild the bar or destroy it.
        CRAZPSenderGuard guard(this, pTab->LiveMark());
        if (!RAZPNotify(guard, [&] { SetActiveCategory(pCategory); }))
            return;
        if (bMinimized)
            OpenCategoryPopup(pCategory);
        return;
    }
    // The popup's end and the element's hooks may rebuild what holds the
    // element, or destroy the bar.
    CRAZPSenderGuard guardHit(this);
    if (pHit != NULL)
        guardHit.Watch(pHit->LiveMark());
    // A popup of another element closes before the press goes on. One that belongs to the pressed
    // element is left to that element's own OnLButtonDown.
    CRAZPBaseRibbonElement* pDropped = GetDroppedDown();
    if (pDropped != NULL && pDropped != pHit && !RAZPNotify(guardHit, [&] { pDropped->ClosePopupMenu(); }))
        return;
    m_bRepeated = FALSE;
    // Each press decides where its release goes: a press in the row that
    // opened a popup lost the capture to it and saw no release here.
    m_bPressedInRow = FALSE;
    if (pHit != NULL) {
        // A press without a move first (the same place as the last click).
        if ((pHit != m_pHighlighted || !pHit->IsHighlighted()) &&
            !RAZPNotify(guardHit, [&] { SetHighlighted(pHit, point); }))
            return;
        m_pPressed = pHit;
        m_bPressedInRow = TRUE;
        pHit->SetPressed(TRUE);
        if (!RAZPNotify(guardHit, [&] { pHit->Redraw(); }))
            return;
        // Taking the capture closes a popup that held it, whose handlers
        // may delete the element or the bar.
        if (!RAZPNotify(guardHit, [&] { SetCapture(); }))
            return;
        pHit->OnLButtonDown(point);  // last act: the press ends here
        return;
    }
    if (m_pActiveCategory == NULL || IsMinimized() || !m_rectCategoryArea.PtInRect(point))
        return;
    // The panel watches the pressed element across its handlers; this bar
    // is watched here.
    CRAZPSenderGuard guard(this);
    // Highlights first, as a press may come without a move. The hooks may also leave the bar
    // without an active category, hence the second test.
    if (!RAZPNotify(guard, [&] { m_pActiveCategory->OnMouseMove(point); }) || m_pActiveCategory == NULL)
        return;
    // The element pressed is watched from the moment it is known.
    CRAZPRibbonElementWatch pPressed;
    // No press is tracked when nothing was hit or when the press opened a popup, which takes the
    // mouse itself.
    if (!RAZPNotify(guard, [&] { pPressed = m_pActiveCategory->OnLButtonDown(point); }) || pPressed == NULL ||
        GetDroppedDown() != NULL)
        return;
    m_pPressed = pPressed.Get();
    if (!RAZPNotify(guard.Watch(pPressed->LiveMark()), [&] { SetCapture(); }))
        return;
    // Only elements that ask for it repeat. The timer then runs in OnWndMsg until the release, a
    // lost capture or an element that no longer repeats.
    if (pPressed->RepeatsWhileHeld(0)) {
        SetTimer(idTimerRepeat, nRepeatFirstDelay, NULL);
        m_bTimer1 = TRUE;
    }
}

void CRAZPRibbonBar::OnLButtonUpBar(CPoint point)
{
    if (m_bTimer1) {
        KillTimer(idTimerRepeat);
        m_bTimer1 = FALSE;
    }
    // The element's command may destroy it (a handler that rebuilds the
    // quick access toolbar, the bar-level group or a panel): after its
    // handlers run it is touched only while the watch still holds it.
    CRAZPBaseRibbonElement* pPressed = m_pPressed;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once. That handler would
    // otherwise find a pressed element and end the press without a click.
    m_pPressed = NULL;
    if (GetCapture() == this)
        ReleaseCapture();
    if (pPressed == NULL)
        return;
    if (m_bRepeated) {
        // The held element has already acted; the release only ends it.
        m_bRepeated = FALSE;
        pPressed->SetPressed(FALSE);
        pPressed->Redraw();  // last act: the release ends here
        return;
    }
    CRAZPSenderGuard guard(this, pPressed->LiveMark());
    if (m_bPressedInRow) {
        m_bPressedInRow = FALSE;
        // It is a click only when the button is released over the element where it was pressed.
        // Otherwise the look is merely reset.
        if (HitTest(point, FALSE) == pPressed && !RAZPNotify(guard, [&] { pPressed->OnLButtonUp(point); }))
            return;
        pPressed->SetPressed(FALSE);
        pPressed->Redraw();  // last act: the release ends here
        return;
    }
    // The panels get the release wherever it happens, so they can end their own press. The guard
    // decides whether the element may still be touched below.
    if (m_pActiveCategory != NULL && !IsMinimized() &&
        !RAZPNotify(guard, [&] { m_pActiveCategory->OnLButtonUp(point); }))
        return;
    // Released off the element: no click, and it is not pressed any more.
    if (pPressed->IsPressed()) {
        pPressed->SetPressed(FALSE);
        pPressed->Redraw();  // last act: the release ends here
    }
}

void CRAZPRibbonBar::OnMouseLeaveBar()
{
    // The request for the leave message is used up, so the next move has to make a new one. With a
    // popup open or a button held, the highlight stays until that ends.
    m_bTracked = FALSE;
    if (GetDroppedDown() != NULL || m_pPressed != NULL)
        return;
    // A category shown in a popup (the minimized ribbon's) follows the
    // mouse of the popup, where the cursor went.
    if (m_pActiveCategory != NULL && m_pActiveCategory->GetPopupWnd() == NULL)
        m_pActiveCategory->HighlightPanel(NULL, CPoint(-1, -1));
    SetHighlighted(NULL, CPoint(-1, -1));
}

void CRAZPRibbonBar::OnElementPopupClosed()
{
    // A popup may close while the bar itself is being destroyed, so the window is tested first.
    // During a press the release takes care of the highlight.
    if (!::IsWindow(GetSafeHwnd()) || m_pPressed != NULL)
        return;
    // Over the bar the next mouse move takes it from here. Where the cursor
    // was when the input that closed the popup was made.
    const DWORD dwPos = ::GetMessagePos();
    // The casts to short keep the sign: on a monitor left of or above the primary one the screen
    // coordinates are negative.
    const HWND hwndAt = ::WindowFromPoint(CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos)));
    if (hwndAt != m_hWnd && !::IsChild(m_hWnd, hwndAt))
        OnMouseLeaveBar();
}

void CRAZPRibbonBar::OpenCategoryPopup(CRAZPRibbonCategory* pCategory)
{
    if (pCategory == NULL || pCategory->GetPopupWnd() != NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The popup has the bar's width and the height the category area would have, and it opens
    // directly below the tab row, where the panels would be without minimizing.
    const CSize size(rectClient.Width(), m_nCategoryHeight);
    CRAZPRibbonPanelMenu* pMenu = new CRAZPRibbonPanelMenu(pCategory, size);
    // Set before Create so that the tab already counts as open while the popup's creation runs
    // handlers. It is taken back when the creation fails.
    pCategory->GetTab().SetDroppedDownFlag(TRUE);
    CPoint pt(rectClient.left, m_nTabsHeight);
    ClientToScreen(&pt);
    pMenu->SetParentRibbonElement(&pCategory->GetTab());
    // The frame's answer to the popup showing may rebuild the categories or
    // destroy the bar.
    BOOL bCreated = FALSE;
    CRAZPSenderGuard guard(this, pCategory->GetTab().LiveMark());
    if (!RAZPNotify(guard, [&] { bCreated = pMenu->Create(this, pt.x, pt.y, NULL, FALSE, FALSE); }))
        return;
    if (!bCreated) {
        pCategory->GetTab().SetDroppedDownFlag(FALSE);
        return;
    }
    if (pCategory->GetTab().SetDroppedDown(pMenu))
        pCategory->GetTab().Redraw();  // last act: the popup is open
}

BOOL CRAZPRibbonBar::OnWheel(int nDelta)
{
    if (GetSafeHwnd() == NULL || !IsWindowVisible() || IsMinimized() || m_pActiveCategory == NULL || nDelta == 0)
        return FALSE;
    // Rolling towards the user gives a negative delta and moves to the right. Each message moves
    // by one visible category, whatever the size of the delta: with category 1 hidden, a delta of
    // -120 goes from 0 to 2. There is no wrap at the ends; the result is then FALSE.
    const int nStep = nDelta < 0 ? 1 : -1;
    for (int i = GetCategoryIndex(m_pActiveCategory) + nStep; i >= 0 && i < GetCategoryCount(); i += nStep) {
        if (m_arCategories[i]->IsVisible())
            return SetActiveCategory(m_arCategories[i]);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Tooltips

void CRAZPRibbonBar::CreateBarToolTip()
{
    // Deletes an earlier tooltip first, so calling this again does not leave two.
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    if (!CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, nRibbonToolTipType) || m_pToolTip == NULL)
        return;
    // A maximum width also makes the tooltip break long text into lines, which it does not do
    // without one.
    m_pToolTip->SetMaxTipWidth(640);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // With TTF_SUBCLASS the tooltip sees the bar's mouse messages by itself. The whole client area
    // is a single tool with callback text, so the text is requested on each showing and depends on
    // the element under the cursor. That is why SetHighlighted ends the tip when the element
    // changes.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = GetSafeHwnd();
    ti.uId = 1;
    ti.lpszText = LPSTR_TEXTCALLBACK;
    GetClientRect(&ti.rect);
    m_pToolTip->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);
}

void CRAZPRibbonBar::UpdateToolTipRect()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return;
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // The window and the ID have to match those used in CreateBarToolTip, as together they
    // identify the tool.
    ti.hwnd = GetSafeHwnd();
    ti.uId = 1;
    GetClientRect(&ti.rect);
    m_pToolTip->SendMessage(TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

BOOL CRAZPRibbonBar::OnNeedToolTipText(NMHDR* pNMH, LRESULT* pResult)
{
    *pResult = 0;
    return RAZPAnswerRibbonToolTip(pNMH, m_pToolTip, HitTest(RAZPCursorClientPos(this)));
}

// ---------------------------------------------------------------------------
// Messages

BOOL CRAZPRibbonBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only meaningful for the mouse messages with client coordinates. The casts to short matter
    // because a captured mouse may lie left of or above the bar, which gives negative values.
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    *pResult = 0;
    switch (message) {
    case WM_CREATE:
        // The base class goes first. A result of -1 refuses the window, and then no tooltip is
        // created for it.
        CRAZPBaseControlBar::OnWndMsg(message, wParam, lParam, pResult);
        if (*pResult == -1)
            return TRUE;
        CreateBarToolTip();
        return TRUE;
    case WM_DESTROY:
        // Done while the window still exists, so that the repeat timer can be killed. The message
        // then goes on to the base class.
        ResetTracking();
        CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
        break;
    case WM_SIZE:
        // The base class handles the new size before the layout reads the client area. If the
        // layout reports the bar gone, nothing more is done with it.
        CRAZPBaseControlBar::OnWndMsg(message, wParam, lParam, pResult);
        if (RecalcRibbonLayout())
            Invalidate();
        return TRUE;
    case WM_GETFONT:
        *pResult = (LRESULT)g_razpGlobalData.fontRegular.GetSafeHandle();
        return TRUE;
    // A nonzero answer says the background is done. DoPaint fills it together with the rest, which
    // avoids a flash between erasing and drawing.
    case WM_ERASEBKGND:
        *pResult = 1;
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMoveBar((UINT)wParam, point);
        return TRUE;
    case WM_MOUSELEAVE:
        OnMouseLeaveBar();
        return TRUE;
    case WM_LBUTTONDOWN:
    // The second press of a double click has to count as a press of its own, or quick clicking on
    // a button would lose every other click.
    case WM_LBUTTONDBLCLK:
        OnLButtonDownBar(point);
        return TRUE;
    case WM_LBUTTONUP:
        OnLButtonUpBar(point);
        return TRUE;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        // Taking the capture again while holding it names this window as the new owner, and the
        // press goes on.
        if (message == WM_CAPTURECHANGED && (HWND)lParam == m_hWnd)
            break;
        if (m_pPressed != NULL && GetCapture() != this) {
            if (m_bTimer1) {
                KillTimer(idTimerRepeat);
                m_bTimer1 = FALSE;
            }
            // The press ends without a click; the redraw's hook may delete
            // the element or the bar.
            CRAZPBaseRibbonElement* pEnded = m_pPressed;
            m_pPressed = NULL;
            m_bPressedInRow = FALSE;
            // An element whose popup took the capture stays pressed as long as the popup is open.
            if (pEnded->IsPressed() && !pEnded->IsDroppedDown()) {
                pEnded->SetPressed(FALSE);
                CRAZPSenderGuard guard(this);
                if (!RAZPNotify(guard, [&] { pEnded->Redraw(); }))
                    return TRUE;
            }
        }
        break;
    case WM_TIMER:
        if (wParam == idTimerRepeat) {
            // The repeated click may destroy the element or the bar.
            CRAZPBaseRibbonElement* pHeld = m_pPressed;
            BOOL bRepeated = FALSE;
            CRAZPSenderGuard guardBar(this);
            CRAZPSenderGuard guardHeld;
            // Repeats only while the cursor is on the held element. Once it has moved off when the
            // timer fires, the timer is killed below, and coming back does not start it again
            // during this press.
            if (pHeld != NULL && pHeld->IsPressed() && pHeld->IsHighlighted()) {
                guardHeld.Watch(pHeld->LiveMark());
                if (!RAZPNotify(guardBar, [&] { bRepeated = pHeld->OnRepeatClick(); }))
                    return TRUE;
            }
            // Stops when the element did not repeat, when the click destroyed it, or when the
            // press ended meanwhile.
            if (!bRepeated || !guardHeld.Lived() || m_pPressed == NULL) {
                KillTimer(idTimerRepeat);
                m_bTimer1 = FALSE;
                return TRUE;
            }
            // Tells OnLButtonUpBar that the element has already acted, so the release does not add
            // another click.
            m_bRepeated = TRUE;
            // Setting a timer with the same ID replaces it, which changes the first delay of 300
            // ms to the shorter one of 100 ms.
            SetTimer(idTimerRepeat, nRepeatDelay, NULL);
            return TRUE;
        }
        break;
    case WM_MOUSEWHEEL:
        *pResult = OnWheel((short)HIWORD(wParam));
        return TRUE;
    case WM_RBUTTONUP: {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        ShowContextMenu(this, ptScreen.x, ptScreen.y, HitTest(point));
        return TRUE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMH = (NMHDR*)lParam;
        // Only requests from the bar's own tooltip are answered, in either the ANSI or the Unicode
        // form. Other notifications go on to the base class.
        if (pNMH != NULL && m_pToolTip != NULL && pNMH->hwndFrom == m_pToolTip->GetSafeHwnd() &&
            (pNMH->code == TTN_NEEDTEXTA || pNMH->code == TTN_NEEDTEXTW)) {
            OnNeedToolTipText(pNMH, pResult);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CRAZPBaseControlBar::OnWndMsg(message, wParam, lParam, pResult);
}
