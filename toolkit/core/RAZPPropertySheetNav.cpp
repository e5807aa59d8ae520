// The property sheet's navigators: an outlook pane or a tree of categories and pages at the
// left, or a tab window in place of the tab row. The sheet's own tab control
// stays, hidden or with its tab row moved out of sight, and keeps the pages.
#include "RAZPPropertySheet.h"
#include "RAZPNotify.h"
// The outlook navigator's page window.
#include "RAZPOutlookWnd.h"

#include <algorithm>

static const UINT kTreeID = 101;
static const UINT kTabID = 102;
// The message map in RAZPPropertySheet.cpp spells this value out as WM_USER + 1001; the two must
// stay equal or the posted message finds no handler.
static const UINT kShowMarkedButton = WM_USER + 1001;

// --- Settings ----------------------------------------------------------------------

void CRAZPPropertySheet::SetNavigatorMode(int nMode, int nNavigatorWidth)
{
    // OnInitDialog builds the navigator once from these settings, so a change after the window
    // exists is ignored.
    if (GetSafeHwnd() != NULL)
        return;
    // An unknown mode falls back to the plain tabs, and a negative width becomes 0.
    m_nNavigatorMode = (nMode == PropSheetLook_OutlookBar || nMode == PropSheetLook_Tree ||
                        nMode == PropSheetLook_OneNoteTabs)
                           ? nMode
                           : PropSheetLook_Tabs;
    m_nNavigatorWidth = std::max<int>(0, nNavigatorWidth);
}

BOOL CRAZPPropertySheet::SetPageImages(HIMAGELIST hImages, BOOL bAlpha)
{
    // The list held so far is freed first, since Attach needs an empty CImageList. A NULL hImages
    // therefore just removes the images and counts as success.
    if (m_imlPageImages.GetSafeHandle() != NULL)
        m_imlPageImages.DeleteImageList();
    m_bAlphaPageImages = bAlpha;
    if (hImages == NULL)
        return TRUE;
    // The sheet owns the duplicate and the caller keeps its own list.
    HIMAGELIST hCopy = ImageList_Duplicate(hImages);
    return hCopy != NULL && m_imlPageImages.Attach(hCopy);
}

CRAZPPropSheetCategory* CRAZPPropertySheet::AddCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon,
                                                        CRAZPPropSheetCategory* pParentCategory)
{
    CRAZPPropSheetCategory* pCategory =
        new CRAZPPropSheetCategory(lpszName, nIcon, nSelectedIcon, pParentCategory, *this);
    // A category with a parent has already entered the parent's list in its constructor. Adding it
    // here too would show it twice in the tree and delete it twice.
    if (pParentCategory == NULL)
        m_lstCategories.AddTail(pCategory);
    // The pointer is for use only; the sheet or the parent category deletes the object.
    return pCategory;
}

void CRAZPPropertySheet::AddPageToCategory(CRAZPPropSheetCategory* pCategory, CRAZPPropertyPage* pPage,
                                           int nImage, int nActiveImage)
{
    if (pPage == NULL)
        return;
    if (pCategory != NULL)
        pCategory->m_lstPages.AddTail(pPage);
    // The owner and images are set before AddPage, because on a sheet that already has its window
    // AddPage makes the tree item at once and reads the owner to find the parent item. A NULL
    // category puts the page at the root.
    pPage->m_pOwnerCategory = pCategory;
    pPage->m_nPageImage = nImage;
    pPage->m_nActivePageImage = nActiveImage;
    AddPage(pPage);
}

CWnd* CRAZPPropertySheet::GetNavigator()
{
    // The address of the member is returned whether or not its window has been created.
    if (m_nNavigatorMode == PropSheetLook_OutlookBar)
        return &m_wndNavOutlookBar;
    if (m_nNavigatorMode == PropSheetLook_Tree)
        return &m_wndNavTree;
    if (m_nNavigatorMode == PropSheetLook_OneNoteTabs)
        return &m_wndNavTab;
    return NULL;
}

// --- Creation ------------------------------------------------------------------------

BOOL CRAZPPropertySheet::OnInitDialog()
{
    // The base class comes first: the tab control and its items, from which the navigator is
    // filled, exist only afterwards.
    const BOOL bResult = CPropertySheet::OnInitDialog();
    CWnd* pNavigator = CreateNavigator();
    // NULL stands for the plain tabs, for a failed creation and for a sheet destroyed by a notice,
    // so only the local result is used from here.
    if (pNavigator == NULL)
        return bResult;

    CTabCtrl* pTab = GetTabControl();
    if (pTab == NULL)
        return bResult;
    if (pNavigator == &m_wndNavTab)
    {
        // The tab window takes the place of the tab control, 2 pixels wider on each side: a
        // control 300 wide gives a navigator 304 wide.
        CRect rectTab;
        pTab->GetWindowRect(rectTab);
        ScreenToClient(rectTab);
        rectTab.InflateRect(2, 0);
        m_wndNavTab.SetWindowPos(NULL, rectTab.left, rectTab.top, rectTab.Width(), rectTab.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        // The hidden control still keeps the pages, but must no longer be a stop for the Tab key.
        pTab->ModifyStyle(WS_TABSTOP, 0);
        pTab->ShowWindow(SW_HIDE);
        const int iTab = NavTabOfPage(GetActivePage());
        // CreateNavigator chose this tab while the tab window had an empty rectangle. Choosing it
        // again with the final size lets SetActiveTab lay the page into the real area.
        if (pTab->GetItemCount() > 0 && iTab >= 0)
            m_wndNavTab.SetActiveTab(iTab);
        return bResult;
    }

    pTab->ModifyStyle(WS_TABSTOP, 0);
    // With no tabs GetItemRect fails and the rectangle stays empty, so h is 0.
    CRect rectItem(0, 0, 0, 0);
    pTab->GetItemRect(0, rectItem);
    const int h = rectItem.Height();
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // SetWindowPos takes the outer size, so the frame is measured as window less client size and
    // added back below.
    const int cxFrame = rectWindow.Width() - rectClient.Width();
    const int cyFrame = rectWindow.Height() - rectClient.Height();
    // The sheet grows by the navigator's width and loses the height of the tab row, less 10
    // pixels. A client area of 400 x 300 with a navigator of 100 and h = 20 becomes 500 x 290.
    SetWindowPos(NULL, 0, 0, rectClient.Width() + m_nNavigatorWidth + cxFrame,
                 rectClient.Height() - h + 10 + cyFrame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(rectClient);
    // A top of -h - 5 puts the tab row above the client area. In the same example the control runs
    // from -25 to 255, which leaves 35 pixels below it for the buttons.
    pTab->SetWindowPos(NULL, m_nNavigatorWidth, -h - 5, rectClient.Width() - m_nNavigatorWidth,
                       rectClient.Height() - 10, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    ScreenToClient(rectTab);
    // The navigator ends level with the tab control. With a width of 100 and a bottom of 255 the
    // deflated rectangle is (1, 1) to (99, 254).
    CRect rectNav(rectClient.left, rectClient.top, rectClient.left + m_nNavigatorWidth, rectTab.bottom);
    rectNav.DeflateRect(1, 1);
    pNavigator->SetWindowPos(&CWnd::wndTop, rectNav.left, rectNav.top, rectNav.Width(), rectNav.Height(),
                             SWP_NOACTIVATE);
    SetActivePage(GetActivePage());

    // The buttons go to the bottom, the last one ending at the right.
    CArray<CWnd*, CWnd*> arButtons;
    const UINT ids[] = {IDOK, IDCANCEL, 0x3021, IDHELP};
    // A button collected here takes part in finding the right edge, so one that the sheet's flags
    // switch off is left out; it would otherwise shift the others by the wrong amount.
    for (UINT id : ids)
    {
        if (id == IDHELP && (m_psh.dwFlags & PSH_HASHELP) == 0)
            continue;
        if (id == 0x3021 && (m_psh.dwFlags & PSH_NOAPPLYNOW) != 0)
            continue;
        CWnd* pButton = GetDlgItem(id);
        if (pButton != NULL)
            arButtons.Add(pButton);
    }
    // The first pass moves each button to 5 pixels above the bottom, keeps its left edge and finds
    // the rightmost edge of all.
    int nRight = 0;
    for (int i = 0; i < arButtons.GetSize(); i++)
    {
        CRect r;
        arButtons[i]->GetWindowRect(r);
        ScreenToClient(r);
        arButtons[i]->SetWindowPos(NULL, r.left, rectClient.bottom - 5 - r.Height(), 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        nRight = std::max<int>(nRight, r.right);
    }
    // One shift for all keeps the gaps between the buttons: with a client right of 500 and a
    // rightmost edge of 380 each moves by 500 - 5 - 380 = 115.
    const int nShift = rectClient.right - 5 - nRight;
    for (int i = 0; i < arButtons.GetSize(); i++)
    {
        CRect r;
        arButtons[i]->GetWindowRect(r);
        ScreenToClient(r);
        arButtons[i]->SetWindowPos(NULL, r.left + nShift, r.top, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return bResult;
}

// Creates the navigator window of the chosen mode and fills it with one AddNavigatorEntry call per
// tab. When an entry reports FALSE the sheet is gone, so NULL is returned at once without touching
// a member.
CWnd* CRAZPPropertySheet::CreateNavigator()
{
    CTabCtrl* pTab = GetTabControl();
    const int nTabs = pTab != NULL ? pTab->GetItemCount() : 0;
    if (m_nNavigatorMode == PropSheetLook_OutlookBar)
    {
        if (!m_wndNavOutlookBar.Create(_T(""), this, CRect(0, 0, 100, 100), 0xE800,
                                       WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return NULL;
        CRAZPOutlookWnd* pOutlook = m_wndNavOutlookBar.GetOutlookWnd();
        if (pOutlook == NULL)
            return NULL;
        pOutlook->HideSingleTab(TRUE);
        pOutlook->SetTabAreaOption(TRUE);
        if (!m_wndNavPane.Create(&m_wndNavOutlookBar, 0x50402808, 1, 0))
            return NULL;
        // Without this pointer OnSendCommand refuses every click.
        m_wndNavPane.m_pParent = this;
        pOutlook->AddTab(&m_wndNavPane, _T(""), (UINT)-1, FALSE);
        m_wndNavPane.EnableTextLabels(TRUE);
        m_wndNavPane.SetOwner(this);
        // The buttons are added in page order and none is left out, because a button's index is
        // used as the page's index in OnSendCommand and OnPageActivated.
        for (int i = 0; i < nTabs; i++)
            if (!AddNavigatorEntry(i))
                return NULL;
        return &m_wndNavOutlookBar;
    }
    if (m_nNavigatorMode == PropSheetLook_Tree)
    {
        if (!m_wndNavTree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT |
                                     TVS_SHOWSELALWAYS,
                                 CRect(0, 0, 0, 0), this, kTreeID))
            return NULL;
        m_wndNavTree.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        if (m_imlPageImages.GetSafeHandle() != NULL)
        {
            m_wndNavTree.SetImageList(&m_imlPageImages, TVSIL_NORMAL);
            m_wndNavTree.SetImageList(&m_imlPageImages, TVSIL_STATE);
        }
        // Categories go in before the pages, since a page's item needs the handle of its
        // category's item as parent.
        for (POSITION pos = m_lstCategories.GetHeadPosition(); pos != NULL;)
            InsertCategory(m_lstCategories.GetNext(pos), TVI_ROOT);
        for (int i = 0; i < nTabs; i++)
            if (!AddNavigatorEntry(i))
                return NULL;
        return &m_wndNavTree;
    }
    if (m_nNavigatorMode == PropSheetLook_OneNoteTabs)
    {
        if (!m_wndNavTab.Create(CRAZPTabWnd::TABSTYLE_NOTEBOOK, CRect(0, 0, 0, 0), this, kTabID,
                                CRAZPBaseTabWnd::LOCATION_TOP, FALSE))
            return NULL;
        // From here on SetActiveTab also turns the sheet's page instead of only changing the tab.
        m_wndNavTab.m_pParent = this;
        m_wndNavTab.m_bAllowReorder = FALSE;
        // The sheet shows, hides and places its pages itself.
        m_wndNavTab.m_bHideInactiveWindows = FALSE;
        m_wndNavTab.m_bResizeTabWindows = FALSE;
        m_wndNavTab.m_bDestroyWindowsOnRemove = FALSE;
        if (m_imlPageImages.GetSafeHandle() != NULL)
            m_wndNavTab.SetImageList(m_imlPageImages.GetSafeHandle());
        for (int i = 0; i < nTabs; i++)
            if (!AddNavigatorEntry(i))
                return NULL;
        // This is -1 when the active page has no tab; then no tab is chosen here.
        const int iActive = NavTabOfPage(GetActivePage());
        // The tab turns the sheet's page, whose notices may destroy the sheet.
        CRAZPSenderGuard guard(this);
        if (iActive >= 0 && !RAZPNotify(guard, [&] { m_wndNavTab.SetActiveTab(iActive); }))
            return NULL;
        return &m_wndNavTab;
    }
    return NULL;
}

void CRAZPPropertySheet::InsertCategory(CRAZPPropSheetCategory* pCategory, HTREEITEM hParent)
{
    TVINSERTSTRUCT tvis = {};
    // Inserts the category and then, by recursion, everything below it.
    tvis.hParent = hParent;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    tvis.item.pszText = const_cast<LPTSTR>((LPCTSTR)pCategory->m_strName);
    // The tree asks for the image whenever it draws the item, and OnTreeGetDispInfo answers. So
    // the picture follows the expanded state without the item being updated.
    tvis.item.iImage = I_IMAGECALLBACK;
    tvis.item.iSelectedImage = I_IMAGECALLBACK;
    // Categories and pages share this field; readers take it as a CObject pointer and tell the two
    // apart with IsKindOf.
    tvis.item.lParam = (LPARAM)pCategory;
    // The handle must be stored before the recursion, which passes it on as the parent of the
    // sub-categories.
    pCategory->m_hTreeItem = (HTREEITEM)m_wndNavTree.SendMessage(TVM_INSERTITEM, 0, (LPARAM)&tvis);
    for (POSITION pos = pCategory->m_lstSubCategories.GetHeadPosition(); pos != NULL;)
        InsertCategory(pCategory->m_lstSubCategories.GetNext(pos), pCategory->m_hTreeItem);
}

BOOL CRAZPPropertySheet::AddNavigatorEntry(int nTab)
{
    CTabCtrl* pTab = GetTabControl();
    // An index without a page is not a failure: FALSE is kept for a sheet that was destroyed,
    // after which the callers stop.
    if (pTab == NULL || nTab < 0 || nTab >= GetPageCount())
        return TRUE;
    TCHAR szLabel[256] = {};
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szLabel;
    // Only 255 of the 256 characters are offered, so the last one stays zero and a long label is
    // cut.
    item.cchTextMax = 255;
    pTab->GetItem(nTab, &item);
    // NULL for a page of another class. The outlook pane still gives such a page a button; the
    // tree and the tab window skip it.
    CRAZPPropertyPage* pPage = DYNAMIC_DOWNCAST(CRAZPPropertyPage, GetPage(nTab));

    if (m_nNavigatorMode == PropSheetLook_OutlookBar && m_wndNavPane.GetSafeHwnd() != NULL)
    {
        // Every page gets a button, whatever its class.
        HICON hIcon = m_imlPageImages.GetSafeHandle() != NULL ? m_imlPageImages.ExtractIcon(nTab) : NULL;
        // The icon is a new one that has to be destroyed after use. Without an image for this
        // index the button gets its text alone.
        if (hIcon != NULL)
        {
            m_wndNavPane.AddButtonFromIcon(hIcon, szLabel, 0, -1, m_bAlphaPageImages);
            ::DestroyIcon(hIcon);
        }
        else
        {
            m_wndNavPane.AddButton(-1, szLabel, 0, -1);
        }
    }
    else if (m_nNavigatorMode == PropSheetLook_Tree && m_wndNavTree.GetSafeHwnd() != NULL)
    {
        if (pPage == NULL)
            return TRUE;
        TVINSERTSTRUCT tvis = {};
        // A page without a category goes to the root of the tree.
        tvis.hParent = pPage->m_pOwnerCategory != NULL ? pPage->m_pOwnerCategory->m_hTreeItem : TVI_ROOT;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        tvis.item.pszText = szLabel;
        tvis.item.iImage = I_IMAGECALLBACK;
        tvis.item.iSelectedImage = I_IMAGECALLBACK;
        tvis.item.lParam = (LPARAM)pPage;
        // OnPageActivated uses this handle to select the item, and RemovePageFromTree to delete
        // it.
        pPage->m_hPageTreeItem = (HTREEITEM)m_wndNavTree.SendMessage(TVM_INSERTITEM, 0, (LPARAM)&tvis);
    }
    else if (m_nNavigatorMode == PropSheetLook_OneNoteTabs && m_wndNavTab.GetSafeHwnd() != NULL)
    {
        if (pPage == NULL)
            return TRUE;
        // The image goes by page index, not by tab index, as the two differ once a page has been
        // skipped.
        const UINT uiImage = m_imlPageImages.GetSafeHandle() != NULL ? (UINT)nTab : (UINT)-1;
        // A tab names a window: the page's is made by activating the page once.
        if (pPage->GetSafeHwnd() == NULL)
        {
            // The pages' activation notices may destroy the sheet.
            const int nActive = GetActiveIndex();
            CRAZPSenderGuard guard(this);
            // The sheet turns to the page and back: with page 0 active and page 2 without a window
            // it goes 0, 2, 0. If the first turn destroys the sheet, the || keeps the second from
            // running.
            if (!RAZPNotify(guard, [&] { SetActivePage(nTab); }) ||
                !RAZPNotify(guard, [&] { SetActivePage(nActive); }))
                return FALSE;
        }
        m_wndNavTab.AddTab(pPage, szLabel, uiImage, FALSE);
    }
    return TRUE;
}

// --- Activation ----------------------------------------------------------------------

void CRAZPPropertySheet::OnPageActivated(CPropertyPage* pPage)
{
    if (m_nNavigatorMode == PropSheetLook_OutlookBar && m_wndNavPane.GetSafeHwnd() != NULL)
    {
        // The range test covers both -1, when nothing is marked yet, and an index past the buttons
        // there are. The old mark has to go before the new index replaces it.
        if (m_nMarkedButton >= 0 && m_nMarkedButton < m_wndNavPane.GetCount())
            m_wndNavPane.SetButtonStyle(m_nMarkedButton,
                                        m_wndNavPane.GetButtonStyle(m_nMarkedButton) & ~TBBS_CHECKED);
        m_nMarkedButton = GetPageIndex(pPage);
        // The message is posted, so marking and scrolling wait until the current message is done.
        // The handler reads m_nMarkedButton at that time: after two quick activations both
        // messages mark the later page.
        PostMessage(kShowMarkedButton);
        return;
    }
    if (m_nNavigatorMode == PropSheetLook_Tree && m_wndNavTree.GetSafeHwnd() != NULL)
    {
        CRAZPPropertyPage* pOurs = DYNAMIC_DOWNCAST(CRAZPPropertyPage, pPage);
        // A page without an item in the tree has nothing to select.
        if (pOurs == NULL || pOurs->m_hPageTreeItem == NULL)
            return;
        // While the tree's own selection is being handled it must stay put: a click on a category
        // activates a page below it, and selecting that page's item here would take the selection
        // off the category.
        if (!m_bInTreeSelection)
            m_wndNavTree.SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)pOurs->m_hPageTreeItem);
        m_wndNavTree.SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)pOurs->m_hPageTreeItem);
    }
    else if (m_nNavigatorMode == PropSheetLook_OneNoteTabs && m_wndNavTab.GetSafeHwnd() != NULL)
    {
        const int iTab = NavTabOfPage(pPage);
        // The comparison ends the circle of tab and page telling each other of the change.
        if (iTab >= 0 && iTab != m_wndNavTab.GetActiveTab())
        {
            // The tab window tells the sheet of the change; a derived
            // sheet's handler may destroy the sheet.
            CRAZPSenderGuard guard(this);
            // The qualified name bypasses CRAZPPropSheetTab::SetActiveTab, which would turn the
            // sheet's page once more; the page is already being activated here.
            if (!RAZPNotify(guard, [&] { m_wndNavTab.CRAZPTabWnd::SetActiveTab(iTab); }))
                return;
            m_wndNavTab.EnsureTabVisible(iTab);
        }
    }
}

// Pages that are not CRAZPPropertyPage objects have no tab, so tab and page
// indexes part after the first of them: a tab stands for the page it holds.
int CRAZPPropertySheet::NavTabOfPage(CPropertyPage* pPage) const
{
    if (pPage == NULL || m_wndNavTab.GetSafeHwnd() == NULL)
        return -1;
    // The search goes by window, not by position: if page 1 of three has no tab, page 2 is held by
    // tab 1.
    for (int i = 0; i < m_wndNavTab.GetTabsNum(); i++)
    {
        if (m_wndNavTab.GetTabWnd(i) == pPage)
            return i;
    }
    return -1;
}

LRESULT CRAZPPropertySheet::OnShowMarkedButton(WPARAM, LPARAM)
{
    // The message arrives later than it was posted, so the index and the pane are checked again.
    if (m_nMarkedButton < 0 || m_wndNavPane.GetSafeHwnd() == NULL || m_nMarkedButton >= m_wndNavPane.GetCount())
        return 0;
    m_wndNavPane.SetButtonStyle(m_nMarkedButton, m_wndNavPane.GetButtonStyle(m_nMarkedButton) | TBBS_CHECKED);
    CRect rectClient;
    m_wndNavPane.GetClientRect(rectClient);
    // Scrolls step by step until the marked button is wholly in view. A button taller than the
    // pane could never fit, so the loop gives up on it before scrolling.
    for (;;)
    {
        CRAZPToolbarButton* pButton = m_wndNavPane.GetButton(m_nMarkedButton);
        if (pButton == NULL || pButton->Rect().Height() > rectClient.Height())
            break;
        const int nOffset = m_wndNavPane.GetScrollOffset();
        if (pButton->Rect().top < rectClient.top)
            m_wndNavPane.ScrollUp();
        else if (pButton->Rect().bottom > rectClient.bottom)
            m_wndNavPane.ScrollDown();
        else
            break;
        // An unchanged offset means the pane can scroll no further; without this test the loop
        // would not end.
        if (m_wndNavPane.GetScrollOffset() == nOffset)
            break;
    }
    return 0;
}

BOOL CRAZPPropSheetPane::OnSendCommand(const CRAZPToolbarButton* pButton)
{
    if (m_pParent == NULL)
        return FALSE;
    CWaitCursor wait;
    // The button's index is the page's index, as CreateNavigator added one button for each page in
    // order. A button not found gives a negative index and turns no page.
    const int nIndex = ButtonToIndex(pButton);
    if (nIndex >= 0)
        m_pParent->SetActivePage(nIndex);  // last act: the pages' notices may destroy the sheet
    return TRUE;
}

BOOL CRAZPPropSheetTab::SetActiveTab(int iTab)
{
    // Without a sheet window there is no page to turn, so only the tab changes.
    if (m_pParent == NULL || m_pParent->GetSafeHwnd() == NULL)
        return CRAZPTabWnd::SetActiveTab(iTab);
    CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, GetTabWnd(iTab));
    // The page is found through the window the tab holds, because tab and page indexes can differ.
    const int nPage = pPage != NULL ? m_pParent->GetPageIndex(pPage) : -1;
    if (nPage < 0)
        return FALSE;
    CWaitCursor wait;
    // The pages' activation notices, and the tab window's change notice,
    // may destroy the sheet and this tab window with it.
    CRAZPSenderGuard guard(this);
    guard.Watch(m_pParent);
    BOOL bDone = TRUE;
    // The page is turned before the tab, so a page that refuses to be left also keeps its tab. If
    // the page is already active this step is skipped and only the tab and the page's place are
    // set, which is what OnInitDialog needs after resizing.
    if (nPage != m_pParent->GetActiveIndex() &&
        (!RAZPNotify(guard, [&] { bDone = m_pParent->SetActivePage(nPage); }) || !bDone))
        return FALSE;
    if (!RAZPNotify(guard, [&] { bDone = CRAZPTabWnd::SetActiveTab(iTab); }) || !bDone)
        return FALSE;
    if (pPage->GetSafeHwnd() != NULL)
    {
        // The area is given in the tab window's coordinates, while the page is placed in the
        // sheet's, hence the mapping.
        CRect rectArea;
        GetWndArea(rectArea);
        MapWindowPoints(m_pParent, rectArea);
        pPage->SetWindowPos(NULL, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

// --- The tree ----------------------------------------------------------------------------

BOOL CRAZPPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    // Both the identifier and the window handle must match, so a notice from another control with
    // the same identifier goes to the base class.
    if (pHdr != NULL && pHdr->idFrom == kTreeID && m_wndNavTree.GetSafeHwnd() != NULL &&
        pHdr->hwndFrom == m_wndNavTree.GetSafeHwnd())
    {
        // The tree may send either the ANSI or the Unicode form of a notice, so both codes are
        // accepted.
        if (pHdr->code == TVN_SELCHANGEDA || pHdr->code == TVN_SELCHANGEDW)
        {
            OnTreeSelectionChanged();
            *pResult = 0;
            return TRUE;
        }
        if (pHdr->code == TVN_GETDISPINFOA || pHdr->code == TVN_GETDISPINFOW)
        {
            // Only the image fields get filled in; the text was given to the tree when the item
            // was inserted.
            OnTreeGetDispInfo((NMTVDISPINFO*)lParam);
            *pResult = 0;
            return TRUE;
        }
    }
    return CPropertySheet::OnNotify(wParam, lParam, pResult);
}

void CRAZPPropertySheet::OnTreeGetDispInfo(NMTVDISPINFO* pInfo)
{
    CObject* pObject = (CObject*)pInfo->item.lParam;
    if (pObject == NULL)
        return;
    if (pObject->IsKindOf(RUNTIME_CLASS(CRAZPPropertyPage)))
    {
        CRAZPPropertyPage* pPage = (CRAZPPropertyPage*)pObject;
        // The picture depends on the sheet's active page, not on the tree's selection, so a change
        // of page needs the old and new items redrawn.
        const int nImage = pPage == GetActivePage() ? pPage->m_nActivePageImage : pPage->m_nPageImage;
        pInfo->item.iImage = nImage;
        pInfo->item.iSelectedImage = nImage;
    }
    else if (pObject->IsKindOf(RUNTIME_CLASS(CRAZPPropSheetCategory)))
    {
        CRAZPPropSheetCategory* pCategory = (CRAZPPropSheetCategory*)pObject;
        // An expanded category shows m_nSelectedIcon, a collapsed one m_nIcon.
        const int nImage = (pInfo->item.state & TVIS_EXPANDED) ? pCategory->m_nSelectedIcon
                                                                : pCategory->m_nIcon;
        pInfo->item.iImage = nImage;
        pInfo->item.iSelectedImage = nImage;
    }
}

void CRAZPPropertySheet::OnTreeSelectionChanged()
{
    HTREEITEM hItem = m_wndNavTree.GetSelectedItem();
    if (hItem == NULL)
        return;
    // The old page and its category are read before any page is turned; afterwards GetActivePage
    // would answer the new one.
    CRAZPPropertyPage* pActive = DYNAMIC_DOWNCAST(CRAZPPropertyPage, GetActivePage());
    CRAZPPropSheetCategory* pOldCategory = pActive != NULL ? pActive->m_pOwnerCategory : NULL;
    CRAZPPropSheetCategory* pNewCategory = NULL;
    // While this is set, OnPageActivated leaves the tree's selection alone.
    m_bInTreeSelection = TRUE;
    // The pages' activation notices may destroy the sheet.
    CRAZPSenderGuard guard(this);
    BOOL bActivated = FALSE;

    CObject* pObject = (CObject*)m_wndNavTree.GetItemData(hItem);
    if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CRAZPPropertyPage)))
    {
        CRAZPPropertyPage* pPage = (CRAZPPropertyPage*)pObject;
        pNewCategory = pPage->m_pOwnerCategory;
        if (pPage != pActive)
        {
            // On this return the sheet may be gone, so not even m_bInTreeSelection is reset.
            if (!RAZPNotify(guard, [&] { bActivated = SetActivePage(pPage); }))
                return;
            if (!bActivated)
            {
                // The page was not turned, so the selection goes back to the item of the page that
                // is still active. The notice this causes enters this method again, finds that
                // page already active and turns nothing.
                if (pActive != NULL && pActive->m_hPageTreeItem != NULL)
                    m_wndNavTree.SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)pActive->m_hPageTreeItem);
                m_bInTreeSelection = FALSE;
                return;
            }
            // Each category on the way up remembers the item just below it. For a page P in S,
            // itself inside C, S remembers P's item and C remembers S's item; a later click on C
            // follows them back to P.
            HTREEITEM hBelow = pPage->m_hPageTreeItem;
            for (CRAZPPropSheetCategory* p = pPage->m_pOwnerCategory; p != NULL; p = p->m_pParentCategory)
            {
                p->m_hLastSelectedItem = hBelow;
                hBelow = p->m_hTreeItem;
            }
            if (pActive != NULL && pActive->m_hPageTreeItem != NULL)
            {
                // The page just left still shows its active image until its item is drawn again.
                CRect rect;
                if (m_wndNavTree.GetItemRect(pActive->m_hPageTreeItem, rect, FALSE))
                    m_wndNavTree.InvalidateRect(rect);
            }
        }
    }
    else if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CRAZPPropSheetCategory)))
    {
        CRAZPPropSheetCategory* pCategory = (CRAZPPropSheetCategory*)pObject;
        pNewCategory = pCategory;
        CRAZPPropertyPage* pTarget = NULL;
        if (pCategory->m_hLastSelectedItem != NULL)
        {
            // Follow the remembered chain down to a page.
            HTREEITEM hNext = pCategory->m_hLastSelectedItem;
            // Each step goes one level down, so the walk ends at a page or, where a category
            // remembers nothing, with no target. Then the category is selected but no page is
            // turned.
            while (hNext != NULL && pTarget == NULL)
            {
                CObject* pNext = (CObject*)m_wndNavTree.GetItemData(hNext);
                if (pNext != NULL && pNext->IsKindOf(RUNTIME_CLASS(CRAZPPropertyPage)))
                    pTarget = (CRAZPPropertyPage*)pNext;
                else if (pNext != NULL && pNext->IsKindOf(RUNTIME_CLASS(CRAZPPropSheetCategory)))
                    hNext = ((CRAZPPropSheetCategory*)pNext)->m_hLastSelectedItem;
                else
                    hNext = NULL;
            }
        }
        else
        {
            // A category not visited before leads to the first page of its first sub-category,
            // taken as deep as it goes. Sub-categories come before the category's own pages; if
            // the last one reached has no pages, there is no target.
            CRAZPPropSheetCategory* p = pCategory;
            while (!p->m_lstSubCategories.IsEmpty())
                p = p->m_lstSubCategories.GetHead();
            if (!p->m_lstPages.IsEmpty())
                pTarget = p->m_lstPages.GetHead();
        }
        if (pTarget != NULL && pTarget != pActive &&
            !RAZPNotify(guard, [&] { bActivated = SetActivePage(pTarget); }))
            return;
        // bActivated can be TRUE only after a turn to pTarget, so pTarget is not NULL here.
        if (bActivated && pTarget->m_hPageTreeItem != NULL)
        {
            CRect rect;
            if (m_wndNavTree.GetItemRect(pTarget->m_hPageTreeItem, rect, FALSE))
                m_wndNavTree.InvalidateRect(rect);
        }
    }

    // Moving between pages of one category leaves the tree as it is. Otherwise the old category
    // closes and the new one opens; after a click on a category the new one is the one clicked,
    // even if the page lies deeper.
    if (pNewCategory != pOldCategory)
    {
        if (pOldCategory != NULL && pOldCategory->m_hTreeItem != NULL)
            m_wndNavTree.Expand(pOldCategory->m_hTreeItem, TVE_COLLAPSE);
        if (pNewCategory != NULL && pNewCategory->m_hTreeItem != NULL)
            m_wndNavTree.Expand(pNewCategory->m_hTreeItem, TVE_EXPAND);
    }
    m_bInTreeSelection = FALSE;
}

// A deleted tree item must not stay remembered by any category.
void CRAZPPropertySheet::ForgetTreeItem(CRAZPPropSheetCategory* pCategory, HTREEITEM hItem)
{
    if (pCategory->m_hLastSelectedItem == hItem)
        pCategory->m_hLastSelectedItem = NULL;
    // The caller passes only top-level categories, so the search has to go down through all
    // levels.
    for (POSITION pos = pCategory->m_lstSubCategories.GetHeadPosition(); pos != NULL;)
        ForgetTreeItem(pCategory->m_lstSubCategories.GetNext(pos), hItem);
}

BOOL CRAZPPropertySheet::RemovePageFromTree(CRAZPPropertyPage* pPage)
{
    if (pPage == NULL || !pPage->IsKindOf(RUNTIME_CLASS(CRAZPPropertyPage)))
        return FALSE;

    BOOL bResult = FALSE;
    // Kept in a local variable, because the page's own handle is cleared before the categories are
    // searched for it.
    HTREEITEM hItem = pPage->m_hPageTreeItem;
    // Before the tree exists this part is skipped and only the category's list changes.
    if (m_wndNavTree.GetSafeHwnd() != NULL && hItem != NULL)
    {
        bResult = (BOOL)m_wndNavTree.SendMessage(TVM_DELETEITEM, 0, (LPARAM)hItem);
        pPage->m_hPageTreeItem = NULL;
        for (POSITION pos = m_lstCategories.GetHeadPosition(); pos != NULL;)
            ForgetTreeItem(m_lstCategories.GetNext(pos), hItem);
    }

    CRAZPPropSheetCategory* pCategory = pPage->m_pOwnerCategory;
    if (pCategory != NULL)
    {
        POSITION pos = pCategory->m_lstPages.Find(pPage);
        // Cleared even if the list does not hold the page, so its destructor will not look into
        // the category again.
        pPage->m_pOwnerCategory = NULL;
        if (pos != NULL)
        {
            pCategory->m_lstPages.RemoveAt(pos);
            return TRUE;
        }
    }
    // Without a list entry to remove, the answer tells whether the tree item was deleted. The page
    // itself stays in the sheet and is not deleted.
    return bResult;
}
