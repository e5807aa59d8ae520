// The outlook window: page-button layout, activation (plain or animated),
// painting, the scroll buttons and the hand cursor.
#include "RAZPOutlookWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPMemDC.h"
#include "RAZPVisualManager.h"
#include "RAZPOutlookOptionsDlg.h"
#include "RAZPOutlookBarPane.h"
#include "RAZPDockManager.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPDockingState.h"
#include <afxole.h>
#include "../../res/toolkit/controls2_ids.h"

#include <algorithm>

// Lays out, paints and switches a window of stacked pages, each opened by a horizontal button.
// RecalcLayout picks one of two arrangements: buttons above and below the open page, or, in
// toolbar mode, a caption, a draggable splitter, some buttons and a small toolbar for the
// remaining pages. Either one writes the rectangles in m_tabs, m_rectPage, m_rectCaption and
// m_rectSplitter, and painting, hit testing, dragging and the slide animation all read them, so a
// change of pages or counts must be followed by a layout. Calls that may run outside hooks go
// through RAZPNotify with a sender guard; when it reports failure, the caller returns without
// touching the guarded windows again.
BOOL g_bOutlookPageAnimation = FALSE;
// Stays NULL until RAZPGetOutlookHandCursor first loads it, so other code should go through that
// function before using it.
HCURSOR g_hcurOutlookHand = NULL;

// Pixels the page buttons slide in one animation frame; SetActiveTab gives it a sign for the
// direction.
static const int kAnimationStep = 30;
static const int kImageMargin = 4;
// Width taken from the label and given to the gripper, so DrawTabButton must use the same value
// for both.
static const int kGripperWidth = 11;

// --- Scroll buttons --------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPOutlookSrcrollButton, CRAZPButton)

void CRAZPOutlookSrcrollButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    // The scroll buttons are drawn by the same two visual manager calls as the page buttons in
    // DrawTabButton, so they match the button row they sit in.
    COLORREF clrText = g_razpGlobalData.clrBarText;
    CRect rect = rectClient;
    CRAZPVisualManager::GetInstance()->FillOutlookBarButton(pDC, rect, IsPressed(), IsHighlighted(),
                                                           clrText);
}

void CRAZPOutlookSrcrollButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT)
{
    CRAZPVisualManager::GetInstance()->DrawOutlookBarButtonBorder(pDC, rectClient, IsPressed(),
                                                                 IsHighlighted());
}

// --- Geometry ------------------------------------------------------------------------

void CRAZPOutlookWnd::CalcLayout(const CRect& rectWork, int h, int nActive,
                                 const CArray<BOOL, BOOL>& arVisible, BOOL bButtons,
                                 BOOL bScrollButtons, CRAZPOutlookLayout& layout)
{
    // Works on its arguments alone and leaves the result in layout. Buttons up to the active one
    // stack from the top, the later ones are packed at the bottom, and the page gets the space
    // between. With work area 0,0,100,300, h = 20, four visible pages and page 1 active, buttons 0
    // and 1 take 0-20 and 20-40, the page 40-260, and buttons 2 and 3 take 261-281 and 281-301.
    const int nCount = (int)arVisible.GetSize();
    layout.m_arButtons.SetSize(nCount);
    layout.m_rectPage = rectWork;
    layout.m_rectScrollUp.SetRectEmpty();
    layout.m_rectScrollDown.SetRectEmpty();
    // Hidden pages keep this empty rectangle, which painting and GetTabArea take to mean that
    // there is no button.
    for (int i = 0; i < nCount; i++)
        layout.m_arButtons[i].SetRectEmpty();
    if (!bButtons)
        return;

    // This top and bottom last only when no visible page is active; otherwise the loop replaces
    // both.
    layout.m_rectPage.DeflateRect(0, 1);
    int nVisible = 0;
    for (int i = 0; i < nCount; i++)
        nVisible += arVisible[i] ? 1 : 0;

    int y = rectWork.top;
    for (int i = 0; i < nCount; i++)
    {
        if (!arVisible[i])
            continue;
        CRect rect(rectWork.left, y, rectWork.right + 1, y + h);
        // The scroll buttons are h by h squares cut from the right end of two rows: up beside the
        // active page's button, down beside the button that follows it.
        if (bScrollButtons && (i == nActive || i == nActive + 1))
        {
            rect.right -= h;
            CRect rectScroll(rect.right, rect.top, rect.right + h, rect.top + h);
            if (i == nActive)
                layout.m_rectScrollUp = rectScroll;
            else
                layout.m_rectScrollDown = rectScroll;
        }
        layout.m_arButtons[i] = rect;
        if (i != nActive)
        {
            y += h;
            continue;
        }
        // The visible buttons after the active one are counted first, because their total height
        // fixes where the page ends.
        int nAfter = 0;
        for (int j = i + 1; j < nCount; j++)
            nAfter += arVisible[j] ? 1 : 0;
        layout.m_rectPage.top = rect.bottom;
        y = rectWork.bottom - h * nAfter;
        layout.m_rectPage.bottom = y;
        // Leaves one pixel between the page and the lower buttons, where OnPaint draws its line at
        // m_rectPage.bottom.
        y++;
    }

    // With all pages visible this means that the last one is active, so no later row can hold the
    // down button. The page gives up h pixels at its bottom instead: with h = 20 and a work area
    // ending at 300, it ends at 280 and the button takes 281-301.
    if (bScrollButtons && nVisible == nActive + 1)
    {
        layout.m_rectPage.bottom -= h;
        layout.m_rectScrollDown = CRect(rectWork.right - h + 1, rectWork.bottom - h + 1,
                                        rectWork.right + 1, rectWork.bottom + 1);
    }
}

// --- Object -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPOutlookWnd, CRAZPBaseTabWnd)

BEGIN_MESSAGE_MAP(CRAZPOutlookWnd, CRAZPBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_COMMAND_RANGE(RAZP_OUTLOOK_CMD_SHOW_MORE, RAZP_OUTLOOK_CMD_LAST, OnToolbarCommand)
    ON_UPDATE_COMMAND_UI_RANGE(RAZP_OUTLOOK_CMD_SHOW_MORE, RAZP_OUTLOOK_CMD_LAST, OnUpdateToolbarCommand)
END_MESSAGE_MAP()

CRAZPOutlookWnd::CRAZPOutlookWnd()
    : m_nBorderWidth(0),
      m_nVisiblePageButtons(-1),
      m_nLabelAlignment(TA_CENTER),
      m_rectPage(0, 0, 0, 0),
      m_rectCaption(0, 0, 0, 0),
      m_rectSplitter(0, 0, 0, 0),
      m_bScrollButtons(FALSE),
      m_bButtonsOnly(FALSE),
      m_bTabAreaOption(FALSE),
      m_nLastAnimationSteps(0),
      m_nPageButtonsFit(0),
      m_bUserLayout(FALSE),
      m_bSplitterTracking(FALSE)
{
    // The toolbar is a member of this window, so the back pointer stays valid as long as the
    // toolbar exists.
    m_wndToolBar.m_pOutlookWnd = this;
    m_bAllowReorder = FALSE;
    m_btnUp.m_nFlatStyle = CRAZPButton::BUTTONSTYLE_SEMIFLAT;
    m_btnDown.m_nFlatStyle = CRAZPButton::BUTTONSTYLE_SEMIFLAT;
    m_btnUp.m_bDrawFocus = FALSE;
    m_btnDown.m_bDrawFocus = FALSE;
}

CRAZPOutlookWnd::~CRAZPOutlookWnd()
{
}

// The tab height is computed after the window exists. Until it is nonzero RecalcLayout returns at
// once, so a WM_SIZE sent during creation cannot lay out with a zero height. A later size change
// or an explicit layout call places the pages.
BOOL CRAZPOutlookWnd::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CString strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPOutlookWnd"));
    if (!CWnd::Create(strClass, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      rect, pParentWnd, nID))
        return FALSE;
    CalcTabHeight();
    m_bHotTrackTabs = TRUE;
    return TRUE;
}

int CRAZPOutlookWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes the window's creation fail, here when the base class or the toolbar
    // cannot be created.
    if (CRAZPBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect rectEmpty(0, 0, 0, 0);
    // Both scroll buttons start hidden and empty; ShowScrollButtons and RecalcLayout show and
    // place them. They share the id -1, so OnCommand has to tell them apart by window handle.
    m_btnUp.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, rectEmpty, this, (UINT)-1);
    m_btnUp.SetStdImage(24, 0);
    m_btnUp.SetAutorepeatMode(100);
    m_btnDown.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, rectEmpty, this, (UINT)-1);
    m_btnDown.SetStdImage(13, 0);
    m_btnDown.SetAutorepeatMode(100);

    m_wndToolBar.EnableLargeIcons(FALSE);
    if (!m_wndToolBar.CreateEx(this, RAZP_TBSTYLE_FLAT, 0x50402808, CRect(0, 0, 0, 0), 0xE800))
        return -1;
    // Makes this window the toolbar's owner, so that its commands can reach the command range in
    // the message map above.
    m_wndToolBar.SetOwner(this);
    m_wndToolBar.m_bRouteCommandsViaFrame = FALSE;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & 0xFFBFF0FF);
    m_wndToolBar.ShowWindow(SW_HIDE);
    return 0;
}

// Gives NULL when the parent is some other kind of window, so callers must test the result before
// using it.
CRAZPOutlookBar* CRAZPOutlookWnd::GetOutlookBar() const
{
    CWnd* pParent = GetParent();
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBar)) ? (CRAZPOutlookBar*)pParent
                                                                              : NULL;
}

// Without an outlook bar as parent the answer is FALSE, and the plain layout is used.
BOOL CRAZPOutlookWnd::IsToolbarMode() const
{
    CRAZPOutlookBar* pBar = GetOutlookBar();
    return pBar != NULL && pBar->IsToolbarMode();
}

int CRAZPOutlookWnd::CountVisiblePages() const
{
    int n = 0;
    for (int i = 0; i < m_nTabCount; i++)
        n += m_tabs[i]->m_bVisible ? 1 : 0;
    return n;
}

CRect CRAZPOutlookWnd::GetButtonRect(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL ? pTab->m_rect : CRect(0, 0, 0, 0);
}

// Turns -1 into the page the user is working with: the highlighted one, else the pressed one, else
// the one where a running drag began. Any other index comes back unchanged and unchecked, so it
// may still be out of range.
int CRAZPOutlookWnd::NormalizeTabIndex(int iTab) const
{
    if (iTab != -1)
        return iTab;
    // Once the cursor has left the page buttons nothing is highlighted.
    for (int i : {m_nHighlightedTab, m_nPressedTab, m_bTrackingTab ? m_nDragStartTab : -1})
        if (i >= 0 && i < m_nTabCount)
            return i;
    return -1;
}

// Refuses to detach the only page of an outlook bar, and a mouse drag that is still over the
// parent window. An outlook pane is told before the base class detaches it; if that call costs
// this window its life, the method returns without reaching the base.
BOOL CRAZPOutlookWnd::DetachTab(int nMethod, int nTabNum, BOOL bHide)
{
    // The bar keeps its only page (its FloatTab refuses); the page is not
    // prepared for floating either.
    if (GetOutlookBar() != NULL && m_nTabCount < 2)
        return FALSE;
    // Other methods carry no drag point, so they skip the position test and the pane's notice.
    if (nMethod == RAZP_DM_MOUSE)
    {
        // The gesture's point: the mouse may have gone on since.
        CPoint pt;
        if (!GetDetachPoint(pt))
            RAZPGetDragCursorPos(&pt);
        CWnd* pParent = GetParent();
        CRect rectParent;
        if (pParent != NULL)
        {
            pParent->GetWindowRect(rectParent);
            if (rectParent.PtInRect(pt))
                return FALSE;
        }
        // An outlook pane remembers the bar it leaves, to come back by the
        // recent method. A derived pane's answer may destroy this window.
        CRAZPOutlookBarPane* pPane = DYNAMIC_DOWNCAST(CRAZPOutlookBarPane, GetTabWndUnwrapped(NormalizeTabIndex(nTabNum)));
        if (pPane != NULL)
        {
            const CRAZPDragPoint dragPoint(pt);
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { pPane->CanDockNow(NULL, RAZP_DM_MOUSE); }))
                return FALSE;
        }
    }
    return CRAZPBaseTabWnd::DetachTab(nMethod, nTabNum, bHide);
}

// Toolbar mode turns detaching off altogether, which also removes the gripper that DrawTabButton
// would paint.
BOOL CRAZPOutlookWnd::IsTabDetachable(int iTab) const
{
    return IsToolbarMode() ? FALSE : CRAZPBaseTabWnd::IsTabDetachable(iTab);
}

void CRAZPOutlookWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// Computes all rectangles first and then moves the windows to them. Does nothing without a window,
// without a tab height (the toolbar layout divides by it) or while pages are loading; EndPagesLoad
// makes up for the layouts skipped then.
void CRAZPOutlookWnd::RecalcLayout()
{
    if (GetSafeHwnd() == NULL || m_nTabHeight == 0 || m_bPagesLoading)
        return;
    // Ends a press still held on a scroll button before the button is moved or hidden.
    m_btnUp.SendMessage(WM_CANCELMODE);
    m_btnDown.SendMessage(WM_CANCELMODE);

    CRect rectWork;
    GetClientRect(rectWork);
    // The extra pixel keeps the work area inside the frame line that OnPaint draws: with no
    // border, a 200 by 400 client area gives 1,1,199,399.
    rectWork.DeflateRect(m_nBorderWidth + 1, m_nBorderWidth + 1);
    // Both are filled in toolbar mode alone. Painting, the mouse handlers and OnSetCursor take an
    // empty rectangle to mean that the part does not exist.
    m_rectCaption.SetRectEmpty();
    m_rectSplitter.SetRectEmpty();

    const BOOL bToolbarMode = IsToolbarMode();
    const int nVisible = CountVisiblePages();
    if (bToolbarMode)
    {
        CalcToolbarModeLayout(rectWork, nVisible);
        return;
    }

    CArray<BOOL, BOOL> arVisible;
    for (int i = 0; i < m_nTabCount; i++)
        arVisible.Add(m_tabs[i]->m_bVisible);
    CRAZPOutlookLayout layout;
    // A single visible page gets no button when m_bTabAreaOption is set. OnPaint repeats this
    // test, so the two must change together.
    CalcLayout(rectWork, m_nTabHeight, m_nActiveTab, arVisible, nVisible > 1 || !m_bTabAreaOption,
               m_bScrollButtons, layout);
    m_rectPage = layout.m_rectPage;
    for (int i = 0; i < m_nTabCount; i++)
        m_tabs[i]->m_rect = layout.m_arButtons[i];
    if (m_bScrollButtons)
    {
        m_btnUp.SetWindowPos(NULL, layout.m_rectScrollUp.left, layout.m_rectScrollUp.top,
                             layout.m_rectScrollUp.Width(), layout.m_rectScrollUp.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
        m_btnDown.SetWindowPos(NULL, layout.m_rectScrollDown.left, layout.m_rectScrollDown.top,
                               layout.m_rectScrollDown.Width(), layout.m_rectScrollDown.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }

    PlacePages(nVisible);
    if (m_wndToolBar.GetSafeHwnd() != NULL)
        m_wndToolBar.ShowWindow(SW_HIDE);
    m_btnUp.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_btnDown.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Gives every visible page the same rectangle; which of them is seen is decided by SetActiveTab
// through showing and hiding. m_rectPage must be final before this runs.
void CRAZPOutlookWnd::PlacePages(int nVisible)
{
    for (int i = 0; i < m_nTabCount; i++)
    {
        CWnd* pWnd = m_tabs[i]->m_pWnd;
        if (!m_tabs[i]->m_bVisible || pWnd->GetSafeHwnd() == NULL)
            continue;
        // An outlook pane in its docking wrapper learns the page's size first
        // and, while the user changes the layout, lays its buttons out at once.
        CRAZPDockingCBWrapper* pWrapper = DYNAMIC_DOWNCAST(CRAZPDockingCBWrapper, pWnd);
        CRAZPOutlookBarPane* pPane =
            pWrapper != NULL ? DYNAMIC_DOWNCAST(CRAZPOutlookBarPane, pWrapper->GetWrappedWnd()) : NULL;
        if (pPane != NULL)
        {
            pPane->m_nPageWidth = m_rectPage.Width();
            pPane->SetMaxStretchLength(m_rectPage.Height());
            pPane->m_bOutlookLayout = m_bUserLayout;
        }
        // In a low window the buttons can need more than the full height and turn m_rectPage
        // upside down, so the height is held at zero or above.
        pWnd->SetWindowPos(NULL, m_rectPage.left, m_rectPage.top, m_rectPage.Width(),
                           std::max<int>(0, m_rectPage.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
        if (pPane != NULL)
            pPane->m_bOutlookLayout = FALSE;
    }
    // A window with no visible page hides itself, and nothing in this method shows it again.
    if (nVisible > 0)
        RedrawWindow(NULL, NULL,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    else
        ShowWindow(SW_HIDE);
}

// Loads the cursor once and keeps it in the global. A failed load leaves NULL, so the next call
// tries again and callers must be ready for NULL. The resource object has to be alive when
// AfxGetResourceHandle is read.
HCURSOR RAZPGetOutlookHandCursor()
{
    if (g_hcurOutlookHand == NULL)
    {
        CRAZPLocalResource res;
        g_hcurOutlookHand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_RAZP_HAND));
    }
    return g_hcurOutlookHand;
}

// --- Toolbar mode --------------------------------------------------------------------

void CRAZPOutlookWnd::CalcToolbarModeLayout(const CRect& rectWork, int nVisible)
{
    // Builds upward from the bottom: toolbar, page buttons, splitter, page, with the caption on
    // top. For a work area of 1 to 399, h = 20, 16 pixel images and three shown buttons, the
    // toolbar is 28 high, the buttons start at 399 - 60 - 28 = 311, the splitter takes 303-311 and
    // the page ends at 303.
    const int h = m_nTabHeight;
    const CSize sizeImage = GetImageSize();
    const int cyToolbar = sizeImage.cy > 0 ? sizeImage.cy + 12 : 28;
    // -1 stands for all visible pages. The result is stored, so a count that was cut because pages
    // were hidden does not grow back when they return.
    if (m_nVisiblePageButtons == -1 || m_nVisiblePageButtons > nVisible)
        m_nVisiblePageButtons = nVisible;
    // Dividing by twice the button height lets the buttons fill about half of the free space. In
    // the example above, (399 - 20 - 1 - 28) / 40 gives 8, which is then limited by the number of
    // visible pages. A very low window gives 0.
    m_nPageButtonsFit = std::max<int>(0, std::min<int>(
        (rectWork.bottom - h - rectWork.top - cyToolbar) / (2 * h), nVisible));
    const int nShown = std::min<int>(m_nPageButtonsFit, m_nVisiblePageButtons);

    m_rectCaption = CRect(rectWork.left, rectWork.top + 3, rectWork.right,
                          rectWork.top + 2 * 4 + g_razpGlobalData.nTextHeightHorz);
    const int y0 = rectWork.bottom - h * nShown - cyToolbar;
    m_rectSplitter = CRect(rectWork.left, y0 - 8, rectWork.right, y0);
    m_rectPage = CRect(rectWork.left, m_rectCaption.bottom, rectWork.right, y0 - 8);

    int y = y0;
    for (int i = 0; i < m_nTabCount; i++)
    {
        // The rows end where the toolbar starts. A visible page that finds no room gets an empty
        // rectangle, and RebuildToolbar picks its pages by that mark, so this loop must run before
        // it.
        if (!m_tabs[i]->m_bVisible || y >= rectWork.bottom - cyToolbar)
        {
            m_tabs[i]->m_rect.SetRectEmpty();
            continue;
        }
        m_tabs[i]->m_rect = CRect(rectWork.left, y, rectWork.right + 1, y + h);
        y += h;
    }
    m_btnUp.ShowWindow(SW_HIDE);
    m_btnDown.ShowWindow(SW_HIDE);

    PlacePages(nVisible);

    if (m_wndToolBar.GetSafeHwnd() != NULL)
    {
        m_wndToolBar.SetWindowPos(NULL, rectWork.left, rectWork.bottom - cyToolbar, rectWork.Width(),
                                  cyToolbar, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        RebuildToolbar();
    }
}

// Empties the toolbar and fills it with one button for each visible page that has no page button,
// keeping the customize button last. FALSE means that there was nothing to build or that a hook
// ended this build; the second case leaves the toolbar to whoever took over.
BOOL CRAZPOutlookWnd::RebuildToolbar()
{
    if (!IsToolbarMode() || m_wndToolBar.GetSafeHwnd() == NULL)
        return FALSE;
    CRAZPOutlookBarToolBar& bar = m_wndToolBar;
    // The buttons' hooks may rebuild the bar's pages, this window with them.
    {
        CRAZPSenderGuard guardWnd(this);
        if (!RAZPNotify(guardWnd, [&] { bar.RemoveAllButtons(); }))
            return FALSE;
    }
    // From here on the toolbar is this build's. A hook that rebuilds only the
    // pages, whose layout builds the toolbar anew, ends it: that build leaves
    // the toolbar whole, and this one touches nothing more of it.
    m_markToolbarBuild.Clear();
    CRAZPSenderGuard guard(this, m_markToolbarBuild);
    // Maps a toolbar index to a page index. The old entries refer to buttons that have just been
    // removed.
    bar.m_PageMap.RemoveAll();
    // The new customize button's hooks too.
    if (!RAZPNotify(guard, [&] { bar.EnableCustomizeButton(TRUE, -1, CString()); }))
        return FALSE;

    // Pages without images still need a button size, so 16 by 16 is assumed.
    CSize sizeImage = GetImageSize();
    if (sizeImage.cx == 0 || sizeImage.cy == 0)
        sizeImage = CSize(16, 16);
    bar.SetLockedSizes(CSize(sizeImage.cx + 6, sizeImage.cy + 14), sizeImage);
    bar.m_OwnImages.Clear();
    bar.m_OwnImages.SetImageSize(sizeImage);

    // Swaps the standard customize button for the outlook kind, which takes over its state through
    // CopyFrom. The old one leaves the list and the member pointer is cleared before the delete,
    // so hooks run by the insertion cannot reach a deleted button.
    CCustomizeButton* pOld = bar.m_pCustomizeBtn;
    if (pOld != NULL)
    {
        COutlookCustomizeButton* pNew = new COutlookCustomizeButton;
        pNew->CopyFrom(*pOld);
        pNew->m_bIsExtraSize = FALSE;
        pNew->m_bMenuRightAlign = FALSE;
        pNew->m_bPopupToRight = TRUE;
        pNew->m_pWndMessage = this;
        POSITION pos = bar.m_Buttons.Find(pOld);
        if (pos != NULL)
            bar.m_Buttons.RemoveAt(pos);
        bar.m_pCustomizeBtn = NULL;
        delete pOld;
        if (!RAZPNotify(guard, [&] { bar.InsertButton(*pNew); }))
            return FALSE;
        bar.m_pCustomizeBtn = pNew;
    }

    CImageList* pImages = GetImageList();
    // Counts the buttons made, not the pages, and serves as both command offset and image number.
    // If pages 0 to 2 have page buttons, page 3 gets i = 0 and page 4 gets i = 1.
    int i = 0;
    for (int iPage = 0; iPage < m_nTabCount; iPage++)
    {
        if (!m_tabs[iPage]->m_bVisible || !m_tabs[iPage]->m_rect.IsRectEmpty())
            continue;
        CString strLabel;
        GetTabLabel(iPage, strLabel);
        CRAZPToolbarButton* pButton = new CRAZPToolbarButton(RAZP_OUTLOOK_CMD_FIRST_PAGE + i, i, strLabel, FALSE, TRUE);
        // Set inside the call below. If a hook ends the build, the value still tells whether the
        // toolbar took the button or whether it must be deleted here.
        int iIndex = -1;
        if (!RAZPNotify(guard, [&] {
                iIndex = bar.InsertButton(*pButton, bar.GetCount() - (bar.m_pCustomizeBtn != NULL ? 1 : 0));
            }))
        {
            if (iIndex < 0)
                delete pButton;  // not taken: still this code's
            return FALSE;
        }
        if (iIndex < 0)
        {
            delete pButton;
            continue;
        }
        // New buttons go in just before the customize button, so the indexes stored earlier do not
        // shift.
        bar.m_PageMap.SetAt(iIndex, iPage);

        HICON hIcon = GetTabHicon(iPage);
        if (hIcon != NULL)
        {
            bar.m_OwnImages.AddIcon(hIcon, FALSE);
        }
        else
        {
            const int iImage = (int)GetTabIcon(iPage);
            // ExtractIcon creates a new icon that belongs to the caller, hence the DestroyIcon
            // below. The icon from GetTabHicon is not created here and is left alone.
            HICON hExtracted = pImages != NULL && iImage >= 0 ? pImages->ExtractIcon(iImage) : NULL;
            // The strip keeps its own copy of the pixels.
            bar.m_OwnImages.AddIcon(hExtracted, FALSE);
            if (hExtracted != NULL)
                ::DestroyIcon(hExtracted);
        }
        i++;
    }
    if (!RAZPNotify(guard, [&] { bar.AdjustLocations(); }))
        return FALSE;
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// The flag has to be cleared first, because RecalcLayout returns at once while it is set. Pages
// added during loading are thus laid out together.
void CRAZPOutlookWnd::EndPagesLoad()
{
    m_bPagesLoading = FALSE;
    RecalcUserLayout();
}

// For the length of this layout PlacePages passes the flag on to outlook panes, which then arrange
// their own buttons at once.
void CRAZPOutlookWnd::RecalcUserLayout()
{
    m_bUserLayout = TRUE;
    RecalcLayout();
    m_bUserLayout = FALSE;
}

// No upper check is needed here: the layout cuts the count back. With five visible pages, 5
// becomes 6 and the layout makes it 5 again.
void CRAZPOutlookWnd::ShowMoreButtons()
{
    m_nVisiblePageButtons++;
    RecalcUserLayout();
}

// The count must be above 0 when this is called. From 0 it would become -1, which the layout reads
// as a wish to show all pages.
void CRAZPOutlookWnd::ShowFewerButtons()
{
    m_nVisiblePageButtons--;
    RecalcUserLayout();
}

// The dialog works on this window through the reference it is given, so OK needs a new layout and
// any other result leaves things as they are.
BOOL CRAZPOutlookWnd::ShowOptionsDialog()
{
    CRAZPLocalResource res;
    CRAZPOutlookOptionsDlg dlg(*this, this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    RecalcUserLayout();
    return TRUE;
}

void CRAZPOutlookWnd::OnToolbarCommand(UINT nID)
{
    switch (nID)
    {
    case RAZP_OUTLOOK_CMD_SHOW_MORE:
        ShowMoreButtons();
        break;
    case RAZP_OUTLOOK_CMD_SHOW_FEWER:
        ShowFewerButtons();
        break;
    case RAZP_OUTLOOK_CMD_OPTIONS:
        ShowOptionsDialog();
        break;
    // Other ids in the mapped range end here without effect.
    default:
        break;
    }
}

void CRAZPOutlookWnd::OnUpdateToolbarCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == RAZP_OUTLOOK_CMD_SHOW_MORE)
        pCmdUI->Enable(CanShowMoreButtons());
    else if (pCmdUI->m_nID == RAZP_OUTLOOK_CMD_SHOW_FEWER)
        pCmdUI->Enable(CanShowFewerButtons());
}

// A press on the splitter starts a drag and captures the mouse, so that moves outside the window
// still arrive. The base class does not see this press; OnMouseMove, OnLButtonUp and OnCancelMode
// keep the rest of the drag from it through the same flag.
void CRAZPOutlookWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point))
    {
        m_bSplitterTracking = TRUE;
        SetCapture();
        return;
    }
    CRAZPBaseTabWnd::OnLButtonDown(nFlags, point);
}

// A press on the splitter that follows a click on it comes as a double click:
// it starts the drag as any press there does.
void CRAZPOutlookWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point))
    {
        OnLButtonDown(nFlags, point);
        return;
    }
    CRAZPBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

void CRAZPOutlookWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bSplitterTracking)
    {
        CRAZPBaseTabWnd::OnMouseMove(nFlags, point);
        return;
    }
    if (m_nTabHeight <= 0 || m_nVisiblePageButtons == -1)
        return;
    // Whole button heights the mouse has moved from the splitter's top, positive upward. With top
    // 303 and height 20, y = 262 gives 41 / 20 = 2 more buttons; less than a full height gives 0
    // in either direction.
    const int nDelta = (m_rectSplitter.top - point.y) / m_nTabHeight;
    if (nDelta == 0)
        return;
    const int nCount = std::max<int>(0, std::min<int>(m_nVisiblePageButtons + nDelta, CountVisiblePages()));
    if (nCount == m_nVisiblePageButtons)
        return;
    m_nVisiblePageButtons = nCount;
    RecalcUserLayout();
    // Puts the cursor back on the middle of the splitter as just laid out. If there is no room for
    // more buttons the splitter stays where it is, and without this step the same distance would
    // be counted again at the next move.
    CPoint pt(point.x, m_rectSplitter.CenterPoint().y);
    ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
}

void CRAZPOutlookWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bSplitterTracking)
    {
        m_bSplitterTracking = FALSE;
        ReleaseCapture();
        return;
    }
    CRAZPBaseTabWnd::OnLButtonUp(nFlags, point);
}

// The drag ends without undoing the count reached so far. The capture is released just when this
// window still holds it, as another window may have taken it.
void CRAZPOutlookWnd::OnCancelMode()
{
    if (m_bSplitterTracking)
    {
        m_bSplitterTracking = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    CRAZPBaseTabWnd::OnCancelMode();
}

// Joins the page buttons into at most two screen rectangles. Buttons that touch the first run
// extend rectTop, and the first one after a gap starts rectBottom. Buttons at 0-20, 20-40, 261-281
// and 281-301 give 0-40 and 261-301. In toolbar mode the buttons are adjacent, so rectBottom stays
// empty.
void CRAZPOutlookWnd::GetTabArea(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    BOOL bFirst = TRUE;
    for (int i = 0; i < m_nTabCount; i++)
    {
        CRect rect = m_tabs[i]->m_rect;
        if (rect.IsRectEmpty())
            continue;
        if (bFirst)
        {
            rectTop = rect;
            bFirst = FALSE;
        }
        else if (rectBottom.IsRectEmpty() && rect.top == rectTop.bottom)
        {
            rectTop.bottom += rect.Height();
        }
        else if (rectBottom.IsRectEmpty())
        {
            rectBottom = rect;
        }
        else
        {
            rectBottom.bottom += rect.Height();
        }
    }
    if (!rectTop.IsRectEmpty())
        ClientToScreen(rectTop);
    if (!rectBottom.IsRectEmpty())
        ClientToScreen(rectBottom);
}

// Takes a client point and converts it, because GetTabArea answers in screen coordinates. An empty
// area contains no point.
BOOL CRAZPOutlookWnd::IsPtInTabArea(CPoint point) const
{
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    ClientToScreen(&point);
    return rectTop.PtInRect(point) || rectBottom.PtInRect(point);
}

// NULL over a page button tells the caller that no window is the target there. The point must be
// in client coordinates, like the button rectangles.
CWnd* CRAZPOutlookWnd::FindTargetWnd(const CPoint& pt)
{
    for (int i = 0; i < m_nTabCount; i++)
        if (m_tabs[i]->m_bVisible && m_tabs[i]->m_rect.PtInRect(pt))
            return NULL;
    return GetParent();
}

// The button is rebuilt from the drag data just to learn its class and is deleted straight away.
// For an outlook button held over a page button, that page is opened, and the Ctrl key decides
// between copy and move; anything else is refused.
DWORD CRAZPOutlookWnd::OnDropButton(void* pDataObject, DWORD dwKeyState, CPoint point)
{
    CRAZPToolbarButton* pButton = CRAZPToolbarButton::CreateFromOleData((COleDataObject*)pDataObject);
    const BOOL bOutlook = pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CRAZPOutlookButton));
    delete pButton;
    if (!bOutlook)
        return DROPEFFECT_NONE;
    for (int i = 0; i < m_nTabCount; i++)
    {
        if (!m_tabs[i]->m_bVisible || !m_tabs[i]->m_rect.PtInRect(point))
            continue;
        // last act: the page's activation, then only the answer
        SetActiveTab(i);
        return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    return DROPEFFECT_NONE;
}

// A disabled direction gets image state 1 instead of 0. The layout is redone just when visibility
// changes, because the page buttons and the page then have to give or regain space; a change of
// the enabled states needs a repaint alone.
void CRAZPOutlookWnd::ShowScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown)
{
    if (IsToolbarMode())
        bShow = FALSE;
    const BOOL bChanged = m_bScrollButtons != bShow;
    m_bScrollButtons = bShow;
    if (m_btnUp.GetSafeHwnd() != NULL)
    {
        m_btnUp.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        m_btnUp.EnableWindow(bEnableUp);
        m_btnUp.SetStdImage(24, bEnableUp ? 0 : 1);
        m_btnDown.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        m_btnDown.EnableWindow(bEnableDown);
        m_btnDown.SetStdImage(13, bEnableDown ? 0 : 1);
    }
    if (GetSafeHwnd() == NULL)
        return;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_btnDown.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (bChanged)
        RecalcLayout();
}

BOOL CRAZPOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CRAZPOutlookBar* pBar = GetOutlookBar();
    HWND hwndFrom = (HWND)lParam;
    if (pBar != NULL && (hwndFrom == m_btnUp.GetSafeHwnd() || hwndFrom == m_btnDown.GetSafeHwnd()))
    {
        // Each click scrolls once: a double click comes as a click and a
        // double-click notice followed by a click, and scrolls twice.
        if (HIWORD(wParam) == BN_DOUBLECLICKED)
            return TRUE;
        // Read before the notice, since afterwards the button's window may be gone.
        const BOOL bDown = hwndFrom == m_btnDown.GetSafeHwnd();
        // The bar's scrolling may take the page, or the bar, away.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { pBar->ScrollPageContent(bDown); }))
            return TRUE;
        // Scrolling to an end can disable the button that was clicked. A disabled window gets no
        // keyboard input, so the focus moves to this window.
        if (!::IsWindowEnabled(hwndFrom))
            SetFocus();
        return TRUE;
    }
    return CRAZPBaseTabWnd::OnCommand(wParam, lParam);
}

// --- Activation ----------------------------------------------------------------------

BOOL CRAZPOutlookWnd::SetActiveTab(int iTab)
{
    if (iTab < 0 || iTab >= m_nTabCount)
        return FALSE;
    if (iTab == m_nActiveTab)
        return TRUE;
    const BOOL bFirst = m_nActiveTab == -1;
    CRAZPOutlookBar* pBar = GetOutlookBar();
    // The slide needs a user action on the button under the mouse, the global switch, the plain
    // layout, a local session and an earlier page to slide from.
    BOOL bAnimate = m_bUserActivation && m_nHighlightedTab == iTab && g_bOutlookPageAnimation &&
                    !IsToolbarMode() && !g_razpGlobalData.bIsRemoteSession && !bFirst;
    if (bAnimate && pBar != NULL)
    {
        // The bar's hook may take the pages away.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { bAnimate = pBar->CanAnimatePageChange(iTab); }))
            return FALSE;
        // The hook may have removed pages or switched them itself, so the index is checked again:
        // out of range is a failure, already active is a success.
        if (iTab >= m_nTabCount || iTab == m_nActiveTab)
            return iTab < m_nTabCount;
    }
    m_nLastAnimationSteps = 0;

    // The old page must be fetched before m_nActiveTab changes and the new one after it.
    const int iOld = m_nActiveTab;
    CWnd* pOld = GetActiveWnd();
    m_nActiveTab = iTab;
    CWnd* pNew = GetActiveWnd();
    if (pNew->GetSafeHwnd() == NULL)
        return FALSE;
    // What the notices below may destroy: this window, and the new page (a
    // handler that rebuilds the pages).
    CRAZPSenderGuard guard(this);
    guard.Watch(pNew);

    if (bAnimate && pOld->GetSafeHwnd() != NULL)
    {
        // Going to an earlier page slides buttons down, going to a later one slides them up. From
        // page 3 to page 1, buttons 2 and 3 move down; from 1 to 3, the same two move up.
        const int nStep = iTab < iOld ? kAnimationStep : -kAnimationStep;
        CRect rectOld;
        pOld->GetWindowRect(rectOld);
        ScreenToClient(rectOld);
        // Whole steps only: a page 250 high gives 8 steps and 240 pixels. The layout after the
        // slide puts everything in its exact place.
        const int nSteps = abs(rectOld.Height() / nStep);
        const BOOL bScroll = m_bScrollButtons;
        const BOOL bUpEnabled = m_btnUp.IsWindowEnabled(), bDownEnabled = m_btnDown.IsWindowEnabled();
        if (bScroll)
        {
            m_btnUp.ShowWindow(SW_HIDE);
            m_btnDown.ShowWindow(SW_HIDE);
            // The buttons beside the scroll buttons slide at their full width.
            int nFullRight = 0;
            for (int i = 0; i < m_nTabCount; i++)
                nFullRight = std::max<int>(nFullRight, m_tabs[i]->m_rect.right);
            for (int i : {iTab, iTab + 1, iOld, iOld + 1})
                if (i >= 0 && i < m_nTabCount && !m_tabs[i]->m_rect.IsRectEmpty())
                    m_tabs[i]->m_rect.right = nFullRight;
        }
        const int iFirst = std::min<int>(iTab, iOld) + 1;
        const int iLast = std::max<int>(iTab, iOld);
        // The strip a moving button has just left, one step high, which must be filled to remove
        // the old picture. Sliding down, it starts at the top of the first moving button; sliding
        // up, it is the lowest 30 pixels of the new page's button.
        CRect rectBand;
        if (nStep > 0)
        {
            CRect r = iTab + 1 < m_nTabCount ? m_tabs[iTab + 1]->m_rect : m_tabs[iTab]->m_rect;
            rectBand = CRect(r.left, r.top, r.right, r.top + nStep);
        }
        else
        {
            CRect r = m_tabs[iTab]->m_rect;
            rectBand = CRect(r.left, r.bottom + nStep, r.right, r.bottom);
        }
        // Without this style the buttons can be drawn over the child pages during the slide. It is
        // set again once the slide is over.
        ModifyStyle(WS_CLIPCHILDREN, 0);
        // The former value is kept and put back, so an outer caller that had set the flag does not
        // lose it.
        const BOOL bLayoutDisabled = CRAZPDockManager::s_bLayoutDisabled;
        CRAZPDockManager::s_bLayoutDisabled = TRUE;
        {
            CClientDC dc(this);
            CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)g_razpGlobalData.fontRegular.GetSafeHandle()));
            dc.SetBkMode(TRANSPARENT);
            for (int s = 0; s < nSteps; s++)
            {
                if (nStep > 0)
                    rectOld.top += nStep;
                else
                    rectOld.bottom += nStep;
                // The old page shrinks from the side the buttons come from, so they move into
                // space it has just given up.
                pOld->SetWindowPos(NULL, rectOld.left, rectOld.top, rectOld.Width(),
                                   std::max<int>(0, rectOld.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
                for (int i = iFirst; i <= iLast; i++)
                {
                    m_tabs[i]->m_rect.OffsetRect(0, nStep);
                    DrawTabButton(dc, i, FALSE);
                }
                dc.FillRect(rectBand, &g_razpGlobalData.brBarFace);
                rectBand.OffsetRect(0, nStep);
                m_nLastAnimationSteps++;
                ::Sleep(10);
            }
            dc.SelectObject(pOldFont);
        }
        // m_bScrollButtons did not change during the slide, so this restores the buttons and their
        // enabled states without starting a layout.
        if (bScroll)
            ShowScrollButtons(TRUE, bUpEnabled, bDownEnabled);
        CRAZPDockManager::s_bLayoutDisabled = bLayoutDisabled;
        ModifyStyle(0, WS_CLIPCHILDREN);
        pOld->ShowWindow(SW_HIDE);
        // The toolbar made anew tells its buttons' hooks.
        if (!RAZPNotify(guard, [&] { RecalcLayout(); }))
            return guard.GetSenderWnd() != NULL;
        if (pBar != NULL && !RAZPNotify(guard, [&] { pBar->PageChangeAnimated(iTab); }))
            return guard.GetSenderWnd() != NULL;
        // Shown without redrawing, then painted once as a whole below after it has come to the
        // top.
        pNew->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW |
                               SWP_NOACTIVATE);
        pNew->BringWindowToTop();
        pNew->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    else
    {
        if (pOld->GetSafeHwnd() != NULL)
            pOld->ShowWindow(SW_HIDE);
        // The toolbar made anew tells its buttons' hooks, and a page sized
        // lays its items out: either may take this window or the page away.
        if (!RAZPNotify(guard, [&] { RecalcLayout(); }))
            return guard.GetSenderWnd() != NULL;
        pNew->ShowWindow(SW_SHOW);
        pNew->BringWindowToTop();
        const BOOL bLayoutDisabled = CRAZPDockManager::s_bLayoutDisabled;
        CRAZPDockManager::s_bLayoutDisabled = TRUE;
        // SetWindowPos sends no WM_SIZE when the size stays the same, so the page is made one
        // pixel wider and then set right, for example 198 to 199 to 198. This makes it lay out its
        // contents. The size is copied first, as this window may be gone before the second call.
        const CSize sizePage = m_rectPage.Size();
        const BOOL bLived =
            RAZPNotify(guard, [&] {
                pNew->SetWindowPos(NULL, 0, 0, sizePage.cx + 1, sizePage.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }) &&
            RAZPNotify(guard, [&] {
                pNew->SetWindowPos(NULL, 0, 0, sizePage.cx, sizePage.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            });
        // Restored before the result is looked at: the flag is static and would otherwise stay set
        // after an early return.
        CRAZPDockManager::s_bLayoutDisabled = bLayoutDisabled;
        if (!bLived)
            return guard.GetSenderWnd() != NULL;
    }

    if (pBar != NULL && pBar->GetModeFlag())
    {
        CString strLabel;
        GetTabLabel(iTab, strLabel);
        pBar->SetWindowText(strLabel);
        // A floating bar's caption is its mini frame's.
        CWnd* pFramed = pBar;
        CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
        if (!pBar->IsDocked() && pMiniFrame != NULL)
            pFramed = pMiniFrame;
        // SWP_FRAMECHANGED makes the frame be recalculated and redrawn, so the new title appears
        // without a move or resize.
        pFramed->SetWindowPos(NULL, 0, 0, 0, 0,
                              SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // A click's activation is announced by the base's mouse handling. A
    // handler that takes the page away (a rebuilt navigation pane) has
    // answered the activation: the page is not touched again.
    if (!m_bMouseActivation && !RAZPNotify(guard, [&] { FireChangeActiveTab(m_nActiveTab); }))
        return guard.GetSenderWnd() != NULL;
    // The very first activation leaves the focus where it is, so setting up the window does not
    // pull it away from the user.
    if (!bFirst)
    {
        // last act: the focus or the view's activation, nothing after it
        if (pNew->IsKindOf(RUNTIME_CLASS(CView)) && pNew->GetParentFrame() != NULL)
            pNew->GetParentFrame()->SetActiveView((CView*)pNew);
        else
            pNew->SetFocus();
    }
    return TRUE;
}

// --- Painting ------------------------------------------------------------------------

BOOL CRAZPOutlookWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself, so erasing first would just add flicker.
    return TRUE;
}

// Draws one button from its current rectangle, which the animation moves between calls.
// bAllowHighlight is FALSE during the slide, so a moving button does not look hovered. Pages with
// an empty rectangle are skipped.
void CRAZPOutlookWnd::DrawTabButton(CDC& dc, int iTab, BOOL bAllowHighlight)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL || pTab->m_rect.IsRectEmpty())
        return;
    CRect rect = pTab->m_rect;
    BOOL bPressed = iTab == m_nPressedTab;
    BOOL bHighlighted = iTab == m_nHighlightedTab && bAllowHighlight;
    const BOOL bToolbarMode = IsToolbarMode();
    if (bToolbarMode && iTab == m_nActiveTab)
    {
        // In toolbar mode the active page's button looks pressed all the time, so a real press on
        // it is shown as the highlight.
        bHighlighted = bPressed;
        bPressed = TRUE;
    }

    COLORREF clrText = g_razpGlobalData.clrBarText;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    pVM->FillOutlookBarButton(&dc, rect, bPressed, bHighlighted, clrText);
    pVM->DrawOutlookBarButtonBorder(&dc, rect, bPressed, bHighlighted);

    // A page's own icon wins over its image list entry, and the two have different sizes.
    HICON hIcon = GetTabHicon(iTab);
    const int iImage = (int)GetTabIcon(iTab);
    CImageList* pImages = GetImageList();
    int cxImage = 0;
    if (hIcon != NULL)
        cxImage = g_razpGlobalData.cxSmallIcon;
    else if (iImage >= 0 && pImages != NULL)
        cxImage = m_sizeImage.cx;
    // The picture is left out when the button is too narrow, though the label keeps its indent.
    // Vertically it is centred: a 16 pixel image in a 24 pixel button starts 4 pixels down.
    if (cxImage > 0 && rect.Width() >= kImageMargin + cxImage)
    {
        const int cyImage = hIcon != NULL ? g_razpGlobalData.cySmallIcon : m_sizeImage.cy;
        CPoint pt(rect.left + kImageMargin, rect.top + (rect.Height() - cyImage) / 2);
        if (hIcon != NULL)
            dc.DrawState(pt, CSize(cxImage, cyImage), hIcon, DSS_NORMAL, (CBrush*)NULL);
        else
            pImages->Draw(&dc, iImage, pt, ILD_TRANSPARENT);
    }

    const BOOL bGripper = !bToolbarMode && IsTabDetachable(iTab);
    CRect rectText = rect;
    // Four pixels before the image and four after it: a 16 pixel image puts the label 24 pixels
    // in, no image puts it 8 pixels in.
    rectText.left += cxImage + 8;
    if (bGripper)
        rectText.right -= kGripperWidth;
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    // The chosen alignment counts in the plain layout alone; toolbar mode falls back to left, the
    // DrawText default. Any value other than left or right is centred.
    if (!bToolbarMode)
    {
        if (m_nLabelAlignment == TA_RIGHT)
            nFormat |= DT_RIGHT;
        else if (m_nLabelAlignment != TA_LEFT)
            nFormat |= DT_CENTER;
    }
    dc.SetTextColor(clrText);
    dc.DrawText(pTab->m_strLabel, rectText, nFormat);

    // A page that may leave the bar shows a gripper at the right.
    if (bGripper)
    {
        // With a right edge of 200 the strip is 189-200 and the gripper itself 193-196, clear of
        // the label that was shortened by the same width.
        CRect rectGripper(rect.right - kGripperWidth, rect.top, rect.right, rect.bottom);
        rectGripper.DeflateRect(4, 2);
        CRAZPBaseControlBar bar;
        pVM->DrawBarGripper(&dc, rectGripper, TRUE, &bar);
    }
}

void CRAZPOutlookWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CRAZPMemDC memDC(dcPaint, this);
    CDC& dc = memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    dc.FillRect(rectClient, &g_razpGlobalData.brBarFace);
    if (m_nBorderWidth > 0)
        rectClient.DeflateRect(m_nBorderWidth, m_nBorderWidth);
    // This frame lies one pixel outside the work area computed in RecalcLayout, so the page does
    // not cover it.
    dc.Draw3dRect(rectClient, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    CPen pen(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.MoveTo(m_rectPage.left - 1, m_rectPage.bottom);
    dc.LineTo(m_rectPage.right + 1, m_rectPage.bottom);
    dc.SelectObject(pOldPen);

    CRAZPOutlookBar* pBar = GetOutlookBar();
    // The bar's own font has priority. The slide in SetActiveTab uses the regular font instead.
    CFont* pFont = pBar != NULL && pBar->GetButtonsFont() != NULL
                       ? pBar->GetButtonsFont()
                       : CFont::FromHandle((HFONT)g_razpGlobalData.fontRegular.GetSafeHandle());
    CFont* pOldFont = dc.SelectObject(pFont);
    dc.SetBkMode(TRANSPARENT);
    if (CountVisiblePages() > 1 || !m_bTabAreaOption)
        for (int i = 0; i < m_nTabCount; i++)
            DrawTabButton(dc, i, TRUE);

    if (!m_rectCaption.IsRectEmpty())
    {
        // Caption top minus 5 reaches past the frame's upper line, which is painted over here
        // because the caption layout begins 3 pixels below the work area's top.
        CRect rectAbove(m_rectCaption.left, m_rectCaption.top - 5, m_rectCaption.right, m_rectCaption.top);
        dc.FillRect(rectAbove, &g_razpGlobalData.brBarFace);
        COLORREF clrCaption = g_razpGlobalData.clrBarText;
        CRAZPVisualManager::GetInstance()->FillOutlookWndCaption(&dc, m_rectCaption, clrCaption);
        CString strLabel;
        if (m_nActiveTab >= 0)
            GetTabLabel(m_nActiveTab, strLabel);
        CRect rectText = m_rectCaption;
        rectText.DeflateRect(4, 0);
        dc.SetTextColor(clrCaption);
        dc.DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (!m_rectSplitter.IsRectEmpty())
        CRAZPVisualManager::GetInstance()->FillOutlookWndBar(&dc, m_rectSplitter);
    dc.SelectObject(pOldFont);

    // With the last page active, CalcLayout takes one row from the page for the down button. That
    // row has no page button, so it is filled with the bar colour here.
    if (m_bScrollButtons && !IsToolbarMode() && m_nTabCount == m_nActiveTab + 1)
    {
        CRect rectBand;
        GetClientRect(rectBand);
        rectBand.top = rectBand.bottom - m_nTabHeight;
        dc.FillRect(rectBand, &g_razpGlobalData.brBarFace);
    }
}

BOOL CRAZPOutlookWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // present state: the cursor's shape is for where it is now
    CPoint pt;
    ::GetCursorPos(&pt);
    // The rectangles are in client coordinates, while GetCursorPos answers in screen coordinates.
    ScreenToClient(&pt);
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(pt))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
        return TRUE;
    }
    // The call also fills the global used below. If the cursor cannot be loaded, the base class
    // decides the shape.
    if (GetTabFromPoint(pt) >= 0 && RAZPGetOutlookHandCursor() != NULL)
    {
        ::SetCursor(g_hcurOutlookHand);
        return TRUE;
    }
    return CRAZPBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
}
