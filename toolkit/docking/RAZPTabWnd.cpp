// The concrete tab window: creation and styles, buttons, activation,
// keyboard switching, the shared scroll bar, the resize grip and splitter,
// the layout of the strip and its painting.
#include "RAZPTabWnd.h"
#include "RAZPNotify.h"
#include "RAZPDockingState.h"

#include <algorithm>

#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPLocalResource.h"
#include "RAZPContextMenuManager.h"
#include "RAZPMainClientAreaWnd.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPTabbedToolbar.h"
#include "RAZPToolbarButton.h"
#include "RAZPMemDC.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"
#include "../../res/toolkit/tabwnd_ids.h"

// Lays out, paints and operates a strip of tabs and the page windows it switches between.
// ApplyStyle sets the look flags, CalcTabHeight derives the strip height, RecalcLayout divides the
// client area, and RecalcTabRects places the tabs from m_nScrollOffset. Painting and hit testing
// read those rectangles, so a change of tabs, style or size has to pass through the layout first.
// Keyboard, menu and toolbar-drag activation all end in SetActiveTab. Many calls can run handlers
// that destroy the window. They go through a CRAZPSenderGuard, and members aren't touched once it
// reports the window gone.
UINT RAZM_ON_HSCROLL = ::RegisterWindowMessageA("RAZM_ON_HSCROLL");
// Sent to the parent when the resize grip is pressed. LPARAM points to a RECT to fill in screen
// coordinates; a zero answer or an empty rectangle refuses the drag.
UINT RAZM_GETDRAGBOUNDS = ::RegisterWindowMessageA("RAZM_GETDRAGBOUNDS");
// Sent to the parent when a grip drag ends. LPARAM points to the wanted window rectangle on the
// screen, which lives on the sender's stack and is valid only during the call.
UINT RAZM_ON_DRAGCOMPLETE = ::RegisterWindowMessageA("RAZM_ON_DRAGCOMPLETE");
// Sent to the parent for an MDI tab drag past the threshold, with client coordinates in LPARAM. A
// nonzero answer keeps the move from the base class.
UINT RAZM_ON_TABGROUPMOUSEMOVE = ::RegisterWindowMessageA("RAZM_ON_TABGROUPMOUSEMOVE");
UINT RAZM_ON_CANCELTABMOVE = ::RegisterWindowMessageA("RAZM_ON_CANCELTABMOVE");
// Sent to the parent when a dragged MDI tab is released outside the strip, with this window in
// WPARAM and the client point in LPARAM.
UINT RAZM_ON_MOVETABCOMPLETE = ::RegisterWindowMessageA("RAZM_ON_MOVETABCOMPLETE");

namespace {

const int nScrollRepeatDelay = 50;
const int nScrollStep = 20;  // pixels per scroll click in styles 0 to 3

// Glyphs of the strip's buttons (menu glyph numbers).
enum
{
    GlyphTabList = 13,
    GlyphTabListHidden = 33
};

CRAZPVisualManager* VisualManager()
{
    return CRAZPVisualManager::GetInstance();
}

}  // namespace

// ---------------------------------------------------------------------------
// CRAZTabButton

IMPLEMENT_DYNCREATE(CRAZTabButton, CRAZPButton)

CRAZPTabWnd* CRAZTabButton::GetTabWnd() const
{
    CWnd* pParent = GetParent();
    // The type check makes the cast valid. Under another kind of parent the result is NULL, and
    // the drawing overrides pass that NULL on to the visual manager.
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd)) ? (CRAZPTabWnd*)pParent : NULL;
}

void CRAZTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    VisualManager()->FillTabButton(pDC, rectClient, this, GetTabWnd());
}

void CRAZTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    VisualManager()->DrawTabButtonBorder(pDC, rectClient, this, uiState, GetTabWnd());
}

// ---------------------------------------------------------------------------
// CRAZPTabWnd

IMPLEMENT_DYNCREATE(CRAZPTabWnd, CRAZPBaseTabWnd)

CMap<UINT, UINT, HICON, HICON> CRAZPTabWnd::s_mapCommandIcons(10);
// One flag for the whole class: while one tab window forwards a shared scroll, scroll messages
// that come back to this or another tab window take the default path and don't recurse.
BOOL CRAZPTabWnd::s_bInSharedScroll = FALSE;
// When FALSE, switching to another tab shows its page but leaves the focus where it was.
BOOL CRAZPTabWnd::s_bActivateTakesFocus = TRUE;

BEGIN_MESSAGE_MAP(CRAZPTabWnd, CRAZPBaseTabWnd)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_HSCROLL()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_SETFOCUS()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_WINDOWPOSCHANGING()
    ON_REGISTERED_MESSAGE(RAZPUpdateToolTipsMessage(), OnUpdateToolTips)
END_MESSAGE_MAP()

CRAZPTabWnd::CRAZPTabWnd()
    : m_bDrawFrame(TRUE),
      m_bResizeTabWindows(TRUE),
      m_bNoEraseBackground(FALSE),
      m_bTopLine(FALSE),
      m_bFillBorder(TRUE),
      m_bBoldActiveInMDI(FALSE),
      m_nMaxTabWidth(0),
      m_bFlat(FALSE),
      m_bNotebook(FALSE),
      m_bSlanted(FALSE),
      m_bRounded(FALSE),
      m_bSharedScroll(FALSE),
      m_bScrolled(FALSE),
      m_bShowClose(FALSE),
      m_nScrollBarRight(0),
      m_rectTabArea(0, 0, 0, 0),
      m_rectWindowArea(0, 0, 0, 0),
      m_nScrollOffset(0),
      m_nMaxScrollOffset(0),
      m_nTotalTabsWidth(0),
      m_nFirstShownTab(0),
      m_nSharedScrollWidth(0),
      m_rectSplitter(0, 0, 0, 0),
      m_bTrackingSplitter(FALSE),
      m_bHideWhenNoTab(FALSE),
      m_bBoldActiveTab(FALSE),
      m_rectClip(0, 0, 0, 0),
      m_bTabListMode(FALSE),
      m_bSomeTabsHidden(FALSE),
      m_nResizeMode(RESIZE_NONE),
      m_rectResizeGrip(0, 0, 0, 0),
      m_rectDrag(0, 0, 0, 0),
      m_rectDragBounds(0, 0, 0, 0),
      m_bTrackingResize(FALSE)
{
    m_bDestroyWindowsOnRemove = TRUE;
    m_bActiveGroup = FALSE;
    m_bFlatFrame = TRUE;
    m_bTabAreaFlagA = FALSE;
    m_bTabAreaFlagB = FALSE;
    m_bPageFrame = TRUE;
    m_bMDITabLook = FALSE;
}

CRAZPTabWnd::~CRAZPTabWnd()
{
}

// --- Creation and styles -------------------------------------------------------

void CRAZPTabWnd::ApplyStyle(int nStyle, BOOL bAtCreation)
{
    // The shared-scroll style counts as flat only at creation. Later only TABSTYLE_FLAT itself
    // sets the flag.
    m_bFlat = bAtCreation ? (nStyle == TABSTYLE_FLAT || nStyle == TABSTYLE_FLAT_SHARED_SCROLL)
                          : nStyle == TABSTYLE_FLAT;
    m_bNotebook = nStyle == TABSTYLE_NOTEBOOK;
    m_bHotTrackTabs = m_bNotebook;
    m_bSlanted = nStyle == TABSTYLE_SLANTED;
    m_bRounded = nStyle == TABSTYLE_ROUNDED || nStyle == TABSTYLE_ROUNDED_SCROLLED;
    // These two flags decide which child windows OnCreate makes. A later style change creates and
    // destroys no children, so it leaves both as they were.
    if (bAtCreation) {
        m_bSharedScroll = nStyle == TABSTYLE_FLAT_SHARED_SCROLL;
        m_bScrolled = nStyle == TABSTYLE_FLAT || nStyle == TABSTYLE_FLAT_SHARED_SCROLL ||
                      nStyle == TABSTYLE_3D_SCROLLED || nStyle == TABSTYLE_NOTEBOOK ||
                      nStyle == TABSTYLE_SLANTED || nStyle == TABSTYLE_ROUNDED_SCROLLED;
    }
}

BOOL CRAZPTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nLocation,
                         BOOL bShowCloseButton)
{
    // OnCreate runs inside CWnd::Create and reads the style flags, so they have to be set before
    // that call.
    ApplyStyle(nStyle, TRUE);
    // A location other than LOCATION_TOP puts the strip at the bottom.
    m_nLocation = nLocation == LOCATION_TOP ? LOCATION_TOP : LOCATION_BOTTOM;
    m_bShowClose = bShowCloseButton;
    CString strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPTabWnd"));
    return CWnd::Create(strClass, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        rect, pParentWnd, nID);
}

int CRAZPTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    // The order of creation is also the order of layout, because m_buttons is later walked by
    // position. A flat strip gets five buttons (first, left, right, last, close), the other
    // scrolled styles three (left, right, close). Position 0 has its own rules: it is left out in
    // tab-list mode, and with overlapping tabs it stands left of the strip. The close button is
    // made even if it isn't wanted now, since SetCloseButtonMode can show it later.
    if (m_bScrolled) {
        CRAZTabButton* order[5];
        int n = 0;
        if (m_bFlat)
            order[n++] = &m_btnScrollFirst;
        order[n++] = &m_btnScrollLeft;
        order[n++] = &m_btnScrollRight;
        if (m_bFlat)
            order[n++] = &m_btnScrollLast;
        order[n++] = &m_btnClose;
        for (int i = 0; i < n; i++) {
            CRAZTabButton* pButton = order[i];
            // Returning -1 from here makes the creation of the whole tab window fail.
            if (!pButton->Create(_T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, (UINT)-1))
                return -1;
            pButton->m_nFlatStyle = CRAZPButton::BUTTONSTYLE_FLAT;
            pButton->m_bDrawFocus = FALSE;
            m_buttons.AddTail(pButton->GetSafeHwnd());
        }
        SetTabButtonsImages(TRUE);
        if (!m_bFlat) {
            CRAZPLocalResource localRes;
            CString strClose, strLeft, strRight;
            strClose.LoadString(IDS_RAZP_TAB_CLOSE);
            strLeft.LoadString(IDS_RAZP_TAB_SCROLL_LEFT);
            strRight.LoadString(IDS_RAZP_TAB_SCROLL_RIGHT);
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { m_btnClose.SetTooltip(strClose); }) ||
                !RAZPNotify(guard, [&] { m_btnScrollLeft.SetTooltip(strLeft); }) ||
                !RAZPNotify(guard, [&] { m_btnScrollRight.SetTooltip(strRight); }))
                return -1;
        }
    }

    if (m_bSharedScroll)
        m_wndSharedScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, (UINT)-1);

    // A flat strip applies its stored active colour and asks for no tooltip. For the other styles
    // the tooltip goes to the top of the Z order without taking the activation.
    if (m_bFlat) {
        SetActiveTabColor(m_clrActiveTab);
    } else if (CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, RAZP_TOOLTIP_TYPE_TAB)) {
        m_pToolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }

    {
        CRAZPLocalResource localRes;
        // The cursors are kept in the global data and loaded by the first tab window that needs
        // them. A process without an application object loads them straight from the resource
        // module.
        if (g_razpGlobalData.hcurStretch == NULL)
            g_razpGlobalData.hcurStretch = AfxGetApp() != NULL
                ? AfxGetApp()->LoadCursor(IDC_RAZP_STRETCH)
                : ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_RAZP_STRETCH));
        if (g_razpGlobalData.hcurStretchVert == NULL)
            g_razpGlobalData.hcurStretchVert = AfxGetApp() != NULL
                ? AfxGetApp()->LoadCursor(IDC_RAZP_STRETCH_VERT)
                : ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_RAZP_STRETCH_VERT));
    }

    // RecalcLayout takes the strip's height from m_nTabHeight, so this has to run before the first
    // layout.
    CalcTabHeight();
    return 0;
}

// At creation a flat strip gets its own arrows; a later refresh (a style or
// tab-list change) gives every strip the 3-D tab arrows, and colours and
// repeats the buttons by the new style.
void CRAZPTabWnd::SetTabButtonsImages(BOOL bAtCreation)
{
    // OnCreate makes buttons only in scrolled mode, so otherwise there is nothing to give images
    // to.
    if (!m_bScrolled)
        return;
    const BOOL bOverlapStyle = m_bNotebook || m_bSlanted || m_bRounded;
    int nColor, nRepeat;
    if (bAtCreation) {
        nColor = (m_bFlat || m_bNotebook || m_bSlanted) ? CRAZPMenuGlyphs::ImageBlack : CRAZPMenuGlyphs::ImageDkGray;
        nRepeat = (m_bNotebook || m_bSlanted) ? 0 : nScrollRepeatDelay;
    } else {
        nColor = bOverlapStyle ? CRAZPMenuGlyphs::ImageBlack : CRAZPMenuGlyphs::ImageDkGray;
        nRepeat = (m_bNotebook || m_bTabListMode) ? 0 : nScrollRepeatDelay;
    }

    if (bAtCreation && m_bFlat) {
        m_btnScrollFirst.SetStdImage(CRAZPMenuGlyphs::IdArowFirst, nColor);
        m_btnScrollLeft.SetStdImage(CRAZPMenuGlyphs::IdArowLeftLarge, nColor);
        m_btnScrollRight.SetStdImage(CRAZPMenuGlyphs::IdArowRightLarge, nColor);
        m_btnScrollLast.SetStdImage(CRAZPMenuGlyphs::IdArowLast, nColor);
    } else {
        m_btnScrollLeft.SetStdImage(CRAZPMenuGlyphs::IdArowLeftTab3d, nColor,
                                    CRAZPMenuGlyphs::IdArowLeftDsbldTab3d);
        // In tab-list mode the right button opens the menu of tabs. It shows the list glyph, also
        // as its disabled image, and the glyph chosen tells whether the last layout left tabs out.
        if (m_bTabListMode)
            m_btnScrollRight.SetStdImage(m_bSomeTabsHidden ? GlyphTabListHidden : GlyphTabList, nColor,
                                         m_bSomeTabsHidden ? GlyphTabListHidden : GlyphTabList);
        else
            m_btnScrollRight.SetStdImage(CRAZPMenuGlyphs::IdArowRightTab3d, nColor,
                                         CRAZPMenuGlyphs::IdArowRightDsbldTab3d);
    }
    m_btnClose.SetStdImage(CRAZPMenuGlyphs::IdClose, nColor);
    m_btnScrollLeft.SetAutorepeatMode(nRepeat);
    m_btnScrollRight.SetAutorepeatMode(nRepeat);
    // First and last jump straight to an end of the strip, so a repeated click would add nothing.
    if (bAtCreation && m_bFlat) {
        m_btnScrollFirst.SetAutorepeatMode(0);
        m_btnScrollLast.SetAutorepeatMode(0);
    }
}

// Changes the look of an existing strip without creating or destroying buttons. A style that
// matches none of the tests in ApplyStyle clears all four look flags and gives plain tabs. The
// height is computed before the layout that uses it, and without a window only the flags and the
// height change. The result is TRUE for each style.
BOOL CRAZPTabWnd::SetTabStyle(int nStyle)
{
    ApplyStyle(nStyle, FALSE);
    SetTabButtonsImages(FALSE);
    CalcTabHeight();
    if (GetSafeHwnd() != NULL) {
        RecalcLayout();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return TRUE;
}

// Switches the right button between scrolling and opening the menu of tabs. The two modes use the
// strip differently: one scrolls, the other leaves out tabs that don't fit. The scroll position
// therefore starts again from zero, and EnsureTabVisible brings the active tab into view, in list
// mode by moving it to the front.
void CRAZPTabWnd::EnableTabDocumentsMenu(BOOL bEnable)
{
    // A flat strip without buttons has nothing that could open the menu.
    if (m_bFlat && !m_bScrolled)
        return;
    m_bTabListMode = bEnable;
    if (m_btnScrollRight.GetSafeHwnd() != NULL) {
        CRAZPLocalResource localRes;
        CString strTip;
        strTip.LoadString(m_bTabListMode ? IDS_RAZP_TAB_LIST : IDS_RAZP_TAB_SCROLL_RIGHT);
        CRAZPSenderGuard guard(this);
        // A FALSE result means a handler ended this window, so none of its members may be used
        // below.
        if (!RAZPNotify(guard, [&] { m_btnScrollRight.SetTooltip(strTip); }))
            return;
    }
    SetTabButtonsImages(FALSE);
    RecalcLayout();
    m_nScrollOffset = 0;
    m_nFirstShownTab = 0;
    EnsureTabVisible(m_nActiveTab);
}

void CRAZPTabWnd::SetResizeMode(int nMode)
{
    // An unknown mode turns the grip off, so the code that tests RESIZE_RIGHT and otherwise
    // assumes the bottom can't meet a third value.
    m_nResizeMode = (nMode == RESIZE_RIGHT || nMode == RESIZE_BOTTOM) ? nMode : RESIZE_NONE;
    RecalcLayout();
}

void CRAZPTabWnd::HideNoTabs(BOOL bHide)
{
    m_bHideWhenNoTab = bHide;
    if (GetSafeHwnd() != NULL) {
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

void CRAZPTabWnd::SetActiveTabBoldFont(BOOL bBold)
{
    // A flat strip refuses the option, as it draws its active tab in its own bold font anyway.
    m_bBoldActiveTab = bBold && !m_bFlat;
    if (GetSafeHwnd() != NULL) {
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

void CRAZPTabWnd::HideSingleTab(BOOL bHide)
{
    if (m_bHideSingle == bHide)
        return;
    m_bHideSingle = bHide;
    if (GetSafeHwnd() != NULL) {
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

BOOL CRAZPTabWnd::SetImageList(HIMAGELIST hImageList)
{
    // Flat tabs take no images. The call fails without reaching the base class, so a list set
    // earlier isn't replaced.
    return m_bFlat ? FALSE : CRAZPBaseTabWnd::SetImageList(hImageList);
}

BOOL CRAZPTabWnd::SetImageListFromResource(UINT uiID, int cx, COLORREF clrTransp)
{
    return m_bFlat ? FALSE : CRAZPBaseTabWnd::SetImageListFromResource(uiID, cx, clrTransp);
}

void CRAZPTabWnd::EnableInPlaceEdit(BOOL bEnable)
{
    // For styles other than flat the call is ignored, whether it asks to enable or to disable.
    if (m_bFlat)
        m_bRenameEnabled = bEnable;
}

void CRAZPTabWnd::CalcRenameEditRect(CRect& rectEdit)
{
    // The edit box stands in from the sloping ends of the tab: with a tab height of 20 it loses 10
    // pixels on each side and 1 at the top and bottom.
    rectEdit.DeflateRect(m_nTabHeight / 2, 1);
}

BOOL CRAZPTabWnd::IsMDITab() const
{
    // Either the flag or the kind of parent is enough. The answer changes the Z order, the
    // activation of child windows and the notices of a tab drag.
    return m_bMDITabLook || DYNAMIC_DOWNCAST(CRAZPMainClientAreaWnd, GetParent()) != NULL;
}

// The MDI client that activates the children of MDI tabs: the parent itself
// for a tab group, the frame's client for the tab window of MDI-tabs mode.
CWnd* CRAZPTabWnd::GetMDIClientTarget() const
{
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
    {
        // If the frame has no client window, the frame itself is the target.
        HWND hwndClient = ((CMDIFrameWnd*)pParent)->m_hWndMDIClient;
        if (hwndClient != NULL)
            return CWnd::FromHandle(hwndClient);
    }
    return pParent;
}

void CRAZPTabWnd::SetCloseButtonMode(int nMode)
{
    // The button isn't destroyed in the other modes. The layout reserves no room for it and gives
    // it an empty rectangle.
    m_bShowClose = nMode == CLOSE_BUTTON_STRIP;
    RecalcLayout();
}

void CRAZPTabWnd::SetPageFrame(BOOL bFrame)
{
    if (m_bPageFrame == bFrame)
        return;
    m_bPageFrame = bFrame;
    if (GetSafeHwnd() != NULL)
    {
        RecalcLayout();
        InvalidateRect(NULL);
        UpdateWindow();
    }
}

// The map is filled by ShowTabsMenu and emptied when its menu closes, so a lookup at another time
// gives NULL.
HICON CRAZPTabWnd::LookupCommandIcon(UINT uiCmd)
{
    HICON hIcon = NULL;
    return s_mapCommandIcons.Lookup(uiCmd, hIcon) ? hIcon : NULL;
}

namespace {

// A label as a menu item text: "&&" stays, a single "&" is doubled.
CString TabMenuItemText(const CString& strLabel)
{
    // The placeholder protects pairs that are already escaped. "A&&B&C" becomes "A\x01\x01B&C",
    // then "A\x01\x01B&&C" and at last "A&&B&&C". Without it the first pair would be doubled to
    // four characters.
    const CString strPlaceholder(_T("\x01\x01"));
    CString strText = strLabel;
    strText.Replace(_T("&&"), strPlaceholder);
    strText.Replace(_T("&"), _T("&&"));
    strText.Replace(strPlaceholder, _T("&&"));
    return strText;
}

HICON TabSmallIcon(CWnd* pWnd)
{
    if (pWnd->GetSafeHwnd() == NULL)
        return NULL;
    // A window with no small icon of its own answers NULL, and the icon of its window class is
    // used then. Neither handle belongs to the caller, so the icon must not be destroyed.
    HICON hIcon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_SMALL);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICONSM);
    return hIcon;
}

// The command of tab i in the tab menu.
UINT TabMenuCommand(int iTab)
{
    // Tab 0 gives -100 and tab 3 gives -103. ShowTabsMenu converts the value back to a signed
    // number, and its test for -100 or less keeps these commands apart from 0, its own start value
    // for "nothing chosen".
    return (UINT)(-(100 + iTab));
}

}  // namespace

// Offers the visible tabs in a sorted menu at a screen position and activates the chosen one. The
// command holds the tab's index, not its place in the menu, so sorting doesn't affect which tab is
// meant. The icons go into the class-wide map for the time the menu is open, where
// LookupCommandIcon finds them by command.
void CRAZPTabWnd::ShowTabsMenu(int x, int y)
{
    if (g_pContextMenuManager == NULL)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;

    // Sorted by label without case: each goes before the first greater one.
    CStringArray labels;
    for (int i = 0; i < m_nTabCount; i++) {
        CRAZPTabInfo* pTab = m_tabs[i];
        if (!pTab->m_bVisible)
            continue;
        int nPos = 0;
        // The array mirrors the menu, so one position serves both. With "b" and "D" listed, "C"
        // stops at 1 and goes between them. Because equal labels are passed over, tabs of the same
        // name keep their order in the strip.
        while (nPos < labels.GetSize() && labels[nPos].CompareNoCase(pTab->m_strLabel) <= 0)
            nPos++;
        labels.InsertAt(nPos, pTab->m_strLabel);
        const UINT nCmd = TabMenuCommand(i);
        menu.InsertMenu(nPos, MF_BYPOSITION | MF_STRING, nCmd, TabMenuItemText(pTab->m_strLabel));
        HICON hIcon = TabSmallIcon(pTab->m_pWnd);
        if (hIcon != NULL)
            s_mapCommandIcons.SetAt(nCmd, hIcon);
    }

    CRAZPSenderGuard guard(this);
    int nCmd = 0;
    // The menu runs its own message loop, during which this window may be destroyed. The index is
    // used only if the window is still there.
    if (RAZPNotify(guard, [&] { nCmd = (int)g_pContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), x, y, this); })
        && nCmd <= -100) {
        const int iTab = -nCmd - 100;
        // Tabs may have been removed while the menu was open, so the index is checked against the
        // present count.
        if (iTab < m_nTabCount)
            SetActiveTabAsUser(iTab);
    }
    // The map is static and the menu is local, so both can be released even if this window has
    // gone.
    s_mapCommandIcons.RemoveAll();
    menu.DestroyMenu();
}

DWORD CRAZPTabWnd::OnDragEnter(void* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Entering is treated as a first move, so the tab under the pointer is switched to at once.
    return OnDragOver(pDataObject, dwKeyState, point);
}

// Runs SetActiveTab with m_bUserActivation set, so code called during the switch can tell it from
// one made by the program. Two results are kept apart: the return value says whether this window
// survived, and pbActivated whether the tab was activated. After FALSE the caller must not touch
// the window, which is also why the flag isn't reset on that path.
BOOL CRAZPTabWnd::SetActiveTabAsUser(int iTab, BOOL* pbActivated)
{
    CRAZPSenderGuard guard(this);
    m_bUserActivation = TRUE;
    BOOL bActivated = FALSE;
    if (!RAZPNotify(guard, [&] { bActivated = SetActiveTab(iTab); }))
        return FALSE;
    m_bUserActivation = FALSE;
    if (pbActivated != NULL)
        *pbActivated = bActivated;
    return TRUE;
}

DWORD CRAZPTabWnd::OnDragOver(void* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Dragged toolbar buttons switch tabs only inside a tabbed toolbar.
    if (DYNAMIC_DOWNCAST(CRAZPTabbedToolbar, GetParent()) == NULL)
        return DROPEFFECT_NONE;
    // The button is built only to see whether the data really holds one. It is deleted at once, as
    // the drop builds its own.
    CRAZPToolbarButton* pButton = CRAZPToolbarButton::CreateFromOleData((COleDataObject*)pDataObject);
    if (pButton == NULL)
        return DROPEFFECT_NONE;
    delete pButton;

    SetActiveTabAsUser(GetTabFromPoint(point));
    // Ctrl asks for a copy, as is usual in OLE dragging. Only the argument is read here, so the
    // answer holds even if the activation destroyed the window.
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// --- Activation ----------------------------------------------------------------

BOOL CRAZPTabWnd::SetActiveTab(int iTab)
{
    // Switches the page in a fixed order: ask for permission, hide the old page, record the new
    // index, show and size the new page, bring its tab into view, move the focus, set the close
    // button and announce the change. Several steps run foreign code, so the window and the page
    // are checked after them. TRUE is returned even if one of them has gone, because the switch
    // itself was made.
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;

    // Choosing the active tab again normally does nothing. With MDI tabs another child may have
    // become active meanwhile, so the page's child is activated and focused again.
    if (iTab == m_nActiveTab) {
        if (IsMDITab() && pTab->m_pWnd->GetSafeHwnd() != NULL) {
            GetMDIClientTarget()->SendMessage(WM_MDIACTIVATE, (WPARAM)pTab->m_pWnd->GetSafeHwnd());
            pTab->m_pWnd->SetFocus();
        }
        return TRUE;
    }

    // A handler of the changing notice may remove the tab (its record goes).
    CRAZPSenderGuard guard(this, pTab->LiveMark());
    BOOL bVetoed = FALSE;
    // Nothing has changed yet at this point, so a veto leaves the old tab active and its page
    // shown.
    if (!RAZPNotify(guard, [&] { bVetoed = FireChangingActiveTab(iTab); }) || bVetoed)
        return FALSE;
    // The handler may have moved the tabs: the record's index is found again.
    if (TabAt(iTab) != pTab)
    {
        // If the tab was at 3 and the handler removed tab 1, the search finds its record at 2.
        // Reaching the end means the handler removed this tab, and there is nothing left to
        // activate.
        iTab = 0;
        while (TabAt(iTab) != NULL && TabAt(iTab) != pTab)
            iTab++;
        if (TabAt(iTab) == NULL)
            return FALSE;
    }
    // The record stays watched no longer: the tab may go as this activation ends.
    CRAZPSenderGuard guardWnd(this);

    // Read before m_nActiveTab changes. The first activation happens while the window is being
    // filled, and it must not pull the focus away from elsewhere.
    const BOOL bFirstActivation = m_nActiveTab == -1;
    CRAZPTabInfo* pOld = TabAt(m_nActiveTab);
    // Pages are either hidden when inactive or left shown in a stack. In the second case the new
    // page is raised to the top further down.
    if (pOld != NULL && m_bHideInactiveWindows && pOld->m_pWnd->GetSafeHwnd() != NULL)
        pOld->m_pWnd->ShowWindow(SW_HIDE);
    m_nActiveTab = iTab;

    CWnd* pWnd = pTab->m_pWnd;
    // The strip's shared bar stands in for the page's own horizontal bar, which is hidden and
    // loses its style. SWP_FRAMECHANGED makes the system work out the page's frame again.
    if (m_bSharedScroll && pWnd->GetSafeHwnd() != NULL) {
        pWnd->ShowScrollBar(SB_HORZ, FALSE);
        pWnd->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    }

    if (pWnd->GetSafeHwnd() == NULL) {
        if (GetParent() != NULL)
            GetParent()->SendMessage(WM_SETREDRAW, TRUE);
        return FALSE;
    }
    // From here the page is watched along with this window, since showing, sizing or focusing it
    // can run code that destroys either.
    guardWnd.Watch(pWnd);
    pWnd->ShowWindow(SW_SHOW);
    if (!guardWnd.Lived())
        return TRUE;
    if (!m_bHideInactiveWindows) {
        pWnd->BringWindowToTop();
        if (!guardWnd.Lived())
            return TRUE;
    }

    if (m_bResizeTabWindows && !m_rectWindowArea.IsRectEmpty()) {
        const CSize sizeArea = m_rectWindowArea.Size();
        // The page is sized twice, first one pixel too wide. A page that already has the right
        // size would get no WM_SIZE otherwise; one of 400 goes to 401 and back to 400, and so lays
        // itself out.
        pWnd->SetWindowPos(NULL, 0, 0, sizeArea.cx + 1, sizeArea.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pWnd->SetWindowPos(NULL, 0, 0, sizeArea.cx, sizeArea.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!guardWnd.Lived())
            return TRUE;
    }

    // In tab-list mode a hidden tab moves to the front, which activates and
    // announces it again: a handler of that notice may destroy this window.
    if (!RAZPNotify(guardWnd, [&] { EnsureTabVisible(m_nActiveTab); }))
        return TRUE;
    if (m_bFlat)
        UpdateSharedScrollBar();

    if (DYNAMIC_DOWNCAST(CRAZPTabbedControlBar, GetParent()) != NULL)
        UpdateTabbedBarCaption(TRUE);

    // Bold text is wider, so the old and the new active tab both change width and the strip has to
    // be laid out again.
    if (m_bBoldActiveTab)
        RecalcLayout();
    Invalidate();
    UpdateWindow();

    if (!bFirstActivation && s_bActivateTakesFocus) {
        // A view is activated through its frame, so that the frame records it as the active view.
        // Other pages just take the focus.
        if (!RAZPNotify(guardWnd, [&] {
                if (pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
                    CFrameWnd* pFrame = RAZPGetParentFrame(this);
                    if (pFrame != NULL)
                        pFrame->SetActiveView((CView*)pWnd, TRUE);
                } else {
                    pWnd->SetFocus();
                }
            }))
            return TRUE;
    }

    // The close button follows the page's system menu: it is disabled if the Close item is missing
    // or greyed. A page without a system menu keeps the button enabled.
    if (m_btnClose.GetSafeHwnd() != NULL) {
        BOOL bEnable = TRUE;
        HMENU hSysMenu = ::GetSystemMenu(pWnd->GetSafeHwnd(), FALSE);
        if (hSysMenu != NULL) {
            MENUITEMINFO mii;
            memset(&mii, 0, sizeof(mii));
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_STATE;
            if (!::GetMenuItemInfo(hSysMenu, SC_CLOSE, FALSE, &mii) ||
                (mii.fState & (MFS_GRAYED | MFS_DISABLED)) != 0)
                bEnable = FALSE;
        }
        m_btnClose.EnableWindow(bEnable);
    }

    // The member is passed, not iTab, because EnsureTabVisible may have moved the tab to the front
    // in the meantime.
    if (!RAZPNotify(guardWnd, [&] { FireChangeActiveTab(m_nActiveTab); }))
        return TRUE;  // activated; a handler of the notice destroyed the window

    // A tabbed bar rolls up by itself, floating, as its active pane does.
    CRAZPTabbedControlBar* pTabbedBar = DYNAMIC_DOWNCAST(CRAZPTabbedControlBar, GetParent());
    CRAZPBaseControlBar* pActiveBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetActiveWnd());
    if (pTabbedBar != NULL && pActiveBar != NULL) {
        const DWORD dwRollUp = pActiveBar->GetDockingFlags() & RAZP_DOCK_FLAG_ROLLUP;
        // Only the roll-up bit is taken from the active pane. The tabbed bar's other docking flags
        // stay as they are.
        pTabbedBar->SetDockingFlags((pTabbedBar->GetDockingFlags() & ~(DWORD)RAZP_DOCK_FLAG_ROLLUP) | dwRollUp);
        CRAZPMiniFrameWnd* pMiniFrame = pTabbedBar->GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL) {
            if (dwRollUp != 0)
                pMiniFrame->StartRollUpTimer();
            else
                pMiniFrame->StopRollUpTimer();
        }
    }
    return TRUE;
}

// Walks from the active tab in one direction, round the ends, to the nearest visible one. With 4
// tabs and tab 3 active, next gives (3 + 1) % 4 = 0; with tab 0 active, previous gives (0 - 1 + 4)
// % 4 = 3. The count is added before the remainder to keep it from going negative. At most count -
// 1 steps are made, so the active tab isn't found again.
void CRAZPTabWnd::ActivateFromKeyboard(BOOL bNext)
{
    int iFound = -1;
    for (int n = 1; n < m_nTabCount && iFound == -1; n++) {
        int i = bNext ? (m_nActiveTab + n) % m_nTabCount
                      : (m_nActiveTab - n + m_nTabCount) % m_nTabCount;
        if (m_tabs[i]->m_bVisible)
            iFound = i;
    }
    if (iFound == -1)
        return;
    // Cleared before the switch and tested after it, so the change is announced here only if the
    // flag is still clear.
    m_bChangeNotified = FALSE;
    CRAZPSenderGuard guard(this);
    BOOL bOk = FALSE;
    if (!SetActiveTabAsUser(iFound, &bOk) || !bOk)
        return;
    CWnd* pWnd = GetActiveWnd();
    if (pWnd->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pWnd->SetFocus(); }))
        return;
    if (!m_bChangeNotified)
        FireChangeActiveTab(m_nActiveTab);  // last act: nothing of this window is read after it
}

BOOL CRAZPTabWnd::IsTabSwitchKey(const MSG* pMsg) const
{
    // The high bit of GetKeyState is set while the key is down. Without an active tab the keys go
    // on to the normal handling.
    return pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
           (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && m_nActiveTab >= 0;
}

BOOL CRAZPTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (IsTabSwitchKey(pMsg)) {
        ActivateFromKeyboard(pMsg->wParam == VK_NEXT);
        // The key counts as used even if there was no other visible tab. No member is read after
        // the activation, which may have destroyed the window.
        return TRUE;
    }

    // A tooltip control has to be shown its tool window's mouse messages to time its tips, so each
    // message is relayed before normal handling.
    RAZPRelayToolTipEvent(m_pToolTip, pMsg);
    return CRAZPBaseTabWnd::PreTranslateMessage(pMsg);
}

// --- Buttons ---------------------------------------------------------------------

BOOL CRAZPTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Messages from controls carry the control's handle here, while menu commands carry NULL.
    // Whatever doesn't come from one of the five buttons goes to the base class.
    HWND hwnd = (HWND)lParam;
    if (hwnd == NULL || (hwnd != m_btnScrollLeft.GetSafeHwnd() && hwnd != m_btnScrollRight.GetSafeHwnd() &&
                         hwnd != m_btnScrollFirst.GetSafeHwnd() && hwnd != m_btnScrollLast.GetSafeHwnd() &&
                         hwnd != m_btnClose.GetSafeHwnd()))
        return CRAZPBaseTabWnd::OnCommand(wParam, lParam);
    // A double click on a button is two clicks, each a BN_CLICKED; the
    // double-click notice between them does nothing more.
    if (HIWORD(wParam) != BN_CLICKED)
        return TRUE;

    if (hwnd == m_btnClose.GetSafeHwnd()) {
        CWnd* pActive = GetActiveWnd();
        if (pActive->GetSafeHwnd() != NULL)
            pActive->SendMessage(WM_CLOSE);  // last act: the close may destroy this window
        return TRUE;
    }

    const BOOL bOverlapStyle = m_bNotebook || m_bSlanted || m_bRounded;
    const int nOffsetOld = m_nScrollOffset;
    // Overlapping tabs scroll by whole tabs less the part under their
    // neighbour (notebook and slanted tabs one pixel less rightwards);
    // rounded tabs, which overlap by half the strip's height, by their
    // exact advance both ways.
    const int nOverlap = GetTabOverlap();
    const int nRightExtra = m_bRounded ? 1 : 0;

    if (hwnd == m_btnScrollLeft.GetSafeHwnd()) {
        if (bOverlapStyle) {
            if (m_nFirstShownTab > 0) {
                m_nFirstShownTab--;
                const int nWidth = m_tabs[m_nFirstShownTab]->m_rect.Width();
                // This is the step at which RecalcTabRects places neighbouring tabs. A rounded tab
                // 80 wide in a strip 20 high moves the tabs by 80 + 1 - 10 = 71, which undoes
                // exactly one click on the right button.
                m_nScrollOffset -= nWidth + 1 - nOverlap;
            }
        } else {
            m_nScrollOffset -= nScrollStep;
        }
    } else if (hwnd == m_btnScrollRight.GetSafeHwnd()) {
        if (m_bTabListMode) {
            CRect rectButton;
            m_btnScrollRight.GetWindowRect(rectButton);
            // The button is drawn pressed while its menu is open. WM_CANCELMODE ends the button's
            // own mouse tracking first, so it doesn't hold the capture while the menu runs.
            m_btnScrollRight.SendMessage(BM_SETSTATE, TRUE);
            m_btnScrollRight.SendMessage(WM_CANCELMODE);
            CRAZPSenderGuard guard(this);
            // In a mirrored window the button's leading edge is on the right of the screen
            // rectangle, and the menu starts from there.
            const int x = (GetExStyle() & WS_EX_LAYOUTRTL) ? rectButton.right : rectButton.left;
            if (RAZPNotify(guard, [&] { ShowTabsMenu(x, rectButton.bottom); }) &&
                m_btnScrollRight.GetSafeHwnd() != NULL)
                m_btnScrollRight.SendMessage(BM_SETSTATE, FALSE);
            return TRUE;
        }
        if (bOverlapStyle) {
            if (m_nFirstShownTab < m_nTabCount) {
                m_nScrollOffset += m_tabs[m_nFirstShownTab]->m_rect.Width() + nRightExtra - nOverlap;
                m_nFirstShownTab++;
            }
        } else {
            m_nScrollOffset += nScrollStep;
        }
    } else if (hwnd == m_btnScrollFirst.GetSafeHwnd()) {
        m_nScrollOffset = 0;
    } else if (hwnd == m_btnScrollLast.GetSafeHwnd()) {
        m_nScrollOffset = m_nMaxScrollOffset;
    }

    // Overlapping styles move by whole tabs, and m_nFirstShownTab has already counted the step.
    // Cutting the offset to a maximum would leave it between two tabs and out of step with that
    // count, so only the lower end is limited.
    if (bOverlapStyle)
        m_nScrollOffset = std::max<int>(0, m_nScrollOffset);
    else
        m_nScrollOffset = std::max<int>(0, std::min<int>(m_nScrollOffset, m_nMaxScrollOffset));
    AfterScrollChange(nOffsetOld);
    return TRUE;
}

void CRAZPTabWnd::AfterScrollChange(int nOffsetOld)
{
    // At either end of the strip the limited offset equals the old one, and the repaint is saved.
    if (m_nScrollOffset == nOffsetOld)
        return;
    // The tabs are placed first, because the state of the buttons is worked out from their total
    // width and last rectangle.
    RecalcTabRects();
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { UpdateScrollButtonsState(); }))
        return;
    Invalidate();
    UpdateWindow();
}

BOOL CRAZPTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMH = (NMHDR*)lParam;
    if (pNMH != NULL) {
        // The tip is raised again each time it is about to appear, since other topmost windows may
        // have come above it since.
        if (pNMH->code == TTN_SHOW && m_pToolTip->GetSafeHwnd() == pNMH->hwndFrom)
            m_pToolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        // A header reports a changed column this way. In a list view that changes the width to
        // scroll over, so the shared bar takes the range again.
        if (pNMH->code == HDN_ITEMCHANGED) {
            CRAZPTabInfo* pActive = TabAt(m_nActiveTab);
            if (pActive != NULL && pActive->m_bListView)
                UpdateSharedScrollBar();
        }
    }
    return CRAZPBaseTabWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CRAZPTabWnd::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // WPARAM is a set of tooltip types, and a change that doesn't concern tab tips is ignored.
    if ((wParam & RAZP_TOOLTIP_TYPE_TAB) == 0)
        return 0;
    CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, RAZP_TOOLTIP_TYPE_TAB);
    if (m_pToolTip->GetSafeHwnd() != NULL) {
        CRect rectEmpty(0, 0, 0, 0);
        // The new tooltip control knows no tools, so each tab is added again with an empty
        // rectangle. The layout below fills the rectangles in. With LPSTR_TEXTCALLBACK the control
        // asks for the text when it is about to show it.
        for (int i = 0; i < m_nTabCount; i++)
            m_pToolTip->AddTool(this, m_bCustomTooltips ? LPSTR_TEXTCALLBACK : (LPCTSTR)m_tabs[i]->m_strLabel,
                                &rectEmpty, m_tabs[i]->m_nTabID);
    }
    RecalcLayout();
    return 0;
}

// --- Messages ----------------------------------------------------------------

void CRAZPTabWnd::OnDestroy()
{
    // The paint code makes this brush again when it is missing, so a window created later on the
    // same object gets a new one.
    if (m_brushActiveTab.GetSafeHandle() != NULL)
        m_brushActiveTab.DeleteObject();
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    // The buttons go with this window; a window created again on this
    // object lays out only the buttons it creates.
    m_buttons.RemoveAll();
    CRAZPBaseTabWnd::OnDestroy();
}

void CRAZPTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);

    // Chooses the shared bar's width: half the usable width if two arrow buttons fit in it, else
    // all of it, else 0, which leaves the bar out. With metrics of 17 and no border, a width of
    // 500 gives 432 usable and a bar of 216; 120 gives 52 usable and a bar of 52; 100 gives 32 and
    // no bar. A width dragged with the splitter is replaced at each resize.
    const int nTwoHScroll = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    int nWhole = cx - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * GetTabBorderSize();
    int nHalf = nWhole / 2;
    if (nTwoHScroll < nHalf)
        m_nSharedScrollWidth = nHalf;
    else if (nTwoHScroll < nWhole)
        m_nSharedScrollWidth = nWhole;
    else
        m_nSharedScrollWidth = 0;

    // The layout's hooks and notices may destroy this window.
    CRAZPSenderGuard guard(this);
    // Overlapping tabs scroll by whole tabs, so after a resize they start again from the first and
    // are scrolled just far enough to show the active one. Drawing is off during the layout to
    // keep that first position from being seen.
    if (m_bNotebook || m_bSlanted || m_bRounded) {
        m_nScrollOffset = 0;
        m_nFirstShownTab = 0;
        SetRedraw(FALSE);
        if (!RAZPNotify(guard, [&] { RecalcLayout(); }))
            return;
        SetRedraw(TRUE);
        if (!RAZPNotify(guard, [&] { EnsureTabVisible(m_nActiveTab); }))
            return;
        // Turning redraw on again paints nothing by itself, so the window, its frame and its
        // children are all painted here.
        if (!RAZPNotify(guard, [&] {
                RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            }))
            return;
    } else if (!RAZPNotify(guard, [&] { RecalcLayout(); })) {
        return;
    }
    UpdateSharedScrollBar();
}

BOOL CRAZPTabWnd::OnEraseBkgnd(CDC* pDC)
{
    // With tabs to show, OnPaint covers everything outside the page, and erasing first would only
    // flicker. An empty strip is filled with the button face colour.
    if (m_bNoEraseBackground || GetVisibleTabsNum() > 0)
        return TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillRect(rectClient, &g_razpGlobalData.brBtnFace);
    return TRUE;
}

void CRAZPTabWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // The tab window doesn't keep the focus: the keyboard belongs to the active page.
    CWnd* pActive = GetActiveWnd();
    if (pActive->GetSafeHwnd() != NULL)
        pActive->SetFocus();
}

void CRAZPTabWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanging(lpwndpos);
    // Whatever Z order was asked for, an MDI tab window stays below its siblings, so it can't
    // cover the child windows that it activates.
    if (IsMDITab())
        lpwndpos->hwndInsertAfter = HWND_BOTTOM;
}

void CRAZPTabWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // This message only reports a finished move. The change affects what the base class reads from
    // the structure, not the actual Z order.
    if (IsMDITab())
        lpwndpos->hwndInsertAfter = HWND_BOTTOM;
    CRAZPBaseTabWnd::OnWindowPosChanged(lpwndpos);
}

void CRAZPTabWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    // A flat strip takes its height from the system's scroll bar height, which a settings change
    // can alter.
    if (m_bFlat) {
        CalcTabHeight();
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

void CRAZPTabWnd::OnSysColorChange()
{
    CRAZPBaseTabWnd::OnSysColorChange();
    if (m_bFlat && m_clrActiveTabText == (COLORREF)-1) {
        SetActiveTabColor(m_clrActiveTab);
        Invalidate();
        UpdateWindow();
    }
}

// --- Mouse ---------------------------------------------------------------------------

void CRAZPTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press is offered in turn to the splitter, the resize grip, the tabs and at last the
    // parent. The first that wants it ends the handling.
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point)) {
        m_bTrackingSplitter = TRUE;
        SetCapture();
        return;
    }

    CRAZPSenderGuard guard(this);
    if (m_nResizeMode != RESIZE_NONE && m_rectResizeGrip.PtInRect(point)) {
        CRect rectBounds(0, 0, 0, 0);
        LRESULT lAnswered = 0;
        // The drag starts only after the parent has given its limits. If it refuses, the press is
        // still used up and no capture is taken.
        if (RAZPSendNotice(guard, GetParent(), RAZM_GETDRAGBOUNDS, (WPARAM)this, (LPARAM)(LPRECT)&rectBounds,
                           &lAnswered) &&
            lAnswered != 0 && !rectBounds.IsRectEmpty()) {
            m_bTrackingResize = TRUE;
            SetCapture();
            m_rectDragBounds = rectBounds;
            m_rectDrag = m_rectResizeGrip;
            // The bar is drawn on the desktop and limited by screen bounds, so it is kept in
            // screen coordinates for the whole drag.
            ClientToScreen(m_rectDrag);
            DrawDragTabRect(m_rectDrag, CRect(0, 0, 0, 0));
        }
        return;
    }

    if (IsMDITab()) {
        int iTab = GetTabFromPoint(point);
        // A press on the active tab changes no tab, but its MDI child may not be the active one,
        // so it is activated here.
        if (iTab >= 0 && iTab == m_nActiveTab && GetActiveWnd()->GetSafeHwnd() != NULL &&
            !RAZPSendNotice(guard, GetMDIClientTarget(), WM_MDIACTIVATE, (WPARAM)GetActiveWnd()->GetSafeHwnd(), 0))
            return;
    }

    // While the base class tracks a pressed tab, the press isn't passed on to the parent as well.
    if (!RAZPNotify(guard, [&] { CRAZPBaseTabWnd::OnLButtonDown(nFlags, point); }) || m_bTrackingTab)
        return;
    CWnd* pTarget = FindTargetWnd(point);
    if (pTarget != NULL) {
        // Coordinates are relative to the receiving window, so the point is converted to the
        // parent's client area before it is sent on.
        CPoint pt = point;
        MapWindowPoints(pTarget, &pt, 1);
        pTarget->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));  // last act: forwarded press
    }
}

void CRAZPTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTrackingResize) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CRect rectOld = m_rectDrag;
        if (m_nResizeMode == RESIZE_RIGHT) {
            int w = m_rectDrag.Width();
            // The bar is centred on the pointer and then pushed back inside the bounds. With a
            // width of 5 and the pointer at 200 it spans 198 to 203; a right limit of 201 moves it
            // to 196 to 201. The right limit is applied last, so it wins if the bounds are
            // narrower than the bar.
            m_rectDrag.left = ptScreen.x - w / 2;
            m_rectDrag.right = m_rectDrag.left + w;
            if (m_rectDrag.left < m_rectDragBounds.left)
                m_rectDrag.OffsetRect(m_rectDragBounds.left - m_rectDrag.left, 0);
            if (m_rectDrag.right > m_rectDragBounds.right)
                m_rectDrag.OffsetRect(m_rectDragBounds.right - m_rectDrag.right, 0);
        } else {
            int hgt = m_rectDrag.Height();
            m_rectDrag.top = ptScreen.y - hgt / 2;
            m_rectDrag.bottom = m_rectDrag.top + hgt;
            if (m_rectDrag.top < m_rectDragBounds.top)
                m_rectDrag.OffsetRect(0, m_rectDragBounds.top - m_rectDrag.top);
            if (m_rectDrag.bottom > m_rectDragBounds.bottom)
                m_rectDrag.OffsetRect(0, m_rectDragBounds.bottom - m_rectDrag.bottom);
        }
        // A pointer that moves beyond the limits leaves the bar in place, and it isn't drawn
        // again.
        if (rectOld != m_rectDrag)
            DrawDragTabRect(m_rectDrag, rectOld);
        return;
    }

    if (m_bTrackingSplitter) {
        const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        // The shared bar ends at a fixed right edge, so the pointer sets its width: an edge at 400
        // and the pointer at 250 give 150. The first limit keeps the 5-pixel splitter inside the
        // strip. The minimum of two arrow buttons comes second and wins when both can't be met.
        int nWidth = m_nScrollBarRight - point.x;
        nWidth = std::min<int>(nWidth, m_nScrollBarRight - m_rectTabArea.left - 5);
        nWidth = std::max<int>(nWidth, nMin);
        CRect rectOldSplitter = m_rectSplitter;
        m_nSharedScrollWidth = nWidth;
        RepositionSharedScrollBar();
        const int b = GetTabBorderSize();
        // A splitter moved to the right uncovers part of the strip. The area from 20 pixels left
        // of its old place up to its new place is repainted with the tabs.
        if (m_rectSplitter.left > rectOldSplitter.left) {
            CRect rectStrip(rectOldSplitter.left - 20, rectOldSplitter.top, m_rectSplitter.left,
                            rectOldSplitter.bottom);
            rectStrip.InflateRect(0, b + 1);
            InvalidateRect(rectStrip);
        }
        CRect rectNew = m_rectSplitter;
        rectNew.InflateRect(0, b);
        InvalidateRect(rectNew);
        // RepositionSharedScrollBar has changed the right edge of the tab area, so the tabs and
        // then the scroll limits are worked out anew.
        RecalcTabRects();
        UpdateWindow();
        UpdateScrollButtonsState();
        return;
    }

    if (IsMDITab() && m_bTrackingTab && GetCapture() == this) {
        const int nDrag = RAZPGetDragThreshold().cx;
        // Until the pointer has gone the threshold's distance in one direction, the press may
        // still be a click, and nothing is moved.
        if (abs(point.x - m_ptPress.x) < nDrag && abs(point.y - m_ptPress.y) < nDrag)
            return;
        CRAZPSenderGuard guard(this);
        // The parent sees the drag first, and a nonzero answer means that it handles the move
        // itself.
        LRESULT lTaken = 0;
        if (!RAZPSendNotice(guard, GetParent(), RAZM_ON_TABGROUPMOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y),
                            &lTaken) ||
            lTaken != 0)
            return;
    }

    // Asked at each move, because the visual manager can be exchanged while the program runs.
    // ApplyStyle only set a starting value.
    if (!m_bFlat) {
        if (VisualManager()->AlwaysHotTrackTabs())
            m_bHotTrackTabs = TRUE;
        else if (m_bNotebook)
            m_bHotTrackTabs = VisualManager()->HotTrackNotebookTabs();
    }
    CRAZPBaseTabWnd::OnMouseMove(nFlags, point);
}

// Ends a grip drag, reporting the new size only if bNotify is set. The tracking flag is cleared
// before anything else, so that messages caused by releasing the capture or by the notice find no
// drag in progress.
void CRAZPTabWnd::EndResizeTracking(BOOL bNotify)
{
    if (!m_bTrackingResize)
        return;
    m_bTrackingResize = FALSE;
    // An empty new rectangle only takes the old bar off the screen.
    DrawDragTabRect(CRect(0, 0, 0, 0), m_rectDrag);
    if (GetCapture() == this)
        ReleaseCapture();
    CRect rectNew;
    // The dragged edge moves to the bar and the other three stay. For a right grip, a window from
    // 100 to 300 with the bar ending at 350 is reported as 100 to 350.
    GetWindowRect(rectNew);
    if (m_nResizeMode == RESIZE_RIGHT)
        rectNew.right = m_rectDrag.right;
    else
        rectNew.bottom = m_rectDrag.bottom;
    m_rectDrag.SetRectEmpty();
    m_rectDragBounds.SetRectEmpty();
    // The drag has ended before it is reported: the handler may destroy this window.
    CWnd* pParent = GetParent();
    if (bNotify && pParent != NULL)
        // last act: the callers read nothing of this window after it
        pParent->SendMessage(RAZM_ON_DRAGCOMPLETE, (WPARAM)this, (LPARAM)(LPRECT)&rectNew);
}

void CRAZPTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTrackingResize) {
        EndResizeTracking(TRUE);
        return;
    }
    if (m_bTrackingSplitter) {
        m_bTrackingSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        return;
    }

    if (IsMDITab()) {
        CRAZPSenderGuard guard(this);
        const int nDrag = RAZPGetDragThreshold().cx;
        // A release far enough from the press ends a drag; a nearer one counts as a click and
        // activates the page's MDI child. A drag that ends inside the strip sends nothing here,
        // and the base class finishes it.
        if (m_bTrackingTab && GetCapture() == this &&
            (abs(point.x - m_ptPress.x) > nDrag || abs(point.y - m_ptPress.y) > nDrag)) {
            // The capture goes before the parent is told, because the parent may move the document
            // away and destroy this window.
            ReleaseCapture();
            if (!IsPtInTabArea(point) &&
                !RAZPSendNotice(guard, GetParent(), RAZM_ON_MOVETABCOMPLETE, (WPARAM)this,
                                MAKELPARAM(point.x, point.y)))
                return;  // the drag's end moved the tab's document elsewhere and this window went
        } else if (GetActiveWnd()->GetSafeHwnd() != NULL &&
                   !RAZPSendNotice(guard, GetMDIClientTarget(), WM_MDIACTIVATE,
                                   (WPARAM)GetActiveWnd()->GetSafeHwnd(), 0)) {
            return;
        }
    }
    CRAZPBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CRAZPTabWnd::OnCancelMode()
{
    CRAZPSenderGuard guard(this);
    // The parent is told while the capture is still held, since the base class may release it and
    // the test would then fail.
    if (IsMDITab() && GetCapture() == this && GetParent() != NULL &&
        !RAZPSendNotice(guard, GetParent(), RAZM_ON_CANCELTABMOVE, 0, 0))
        return;
    CRAZPBaseTabWnd::OnCancelMode();
    // A cancelled drag removes the bar and reports nothing, so the window keeps its size.
    if (!RAZPNotify(guard, [&] { EndResizeTracking(FALSE); }))
        return;
    if (m_bTrackingSplitter) {
        m_bTrackingSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
}

void CRAZPTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;) {
        HWND hwnd = m_buttons.GetNext(pos);
        CRect rect;
        ::GetWindowRect(hwnd, rect);
        ScreenToClient(rect);
        // A disabled child gets no mouse input, so a double click on a greyed button arrives here.
        // It is dropped and doesn't reach the parent.
        if (rect.PtInRect(point))
            return;
    }
    CWnd* pTarget = FindTargetWnd(point);
    if (pTarget != NULL) {
        CPoint pt = point;
        MapWindowPoints(pTarget, &pt, 1);
        pTarget->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CRAZPBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CRAZPTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    // present state: the cursor's shape is for where it is now
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The cursor has to match what a press would do, so the splitter is tested before the grip, as
    // in OnLButtonDown.
    if (m_bFlat && !m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(pt) &&
        g_razpGlobalData.hcurStretch != NULL) {
        ::SetCursor(g_razpGlobalData.hcurStretch);
        return TRUE;
    }
    if (!m_rectResizeGrip.IsRectEmpty() && m_rectResizeGrip.PtInRect(pt)) {
        // A grip on the right is dragged sideways, the other one up and down.
        HCURSOR hCursor = m_nResizeMode == RESIZE_RIGHT ? g_razpGlobalData.hcurStretch
                                                        : g_razpGlobalData.hcurStretchVert;
        if (hCursor != NULL) {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

CWnd* CRAZPTabWnd::FindTargetWnd(const CPoint& pt)
{
    // Decides whether a click belongs to the parent. Points in the top m_nTabHeight pixels and
    // points on a visible tab stay with this window and give NULL.
    if (pt.y < m_nTabHeight)
        return NULL;
    CPoint ptTest = pt;
    for (int i = 0; i < m_nTabCount; i++)
        if (m_tabs[i]->m_bVisible && m_tabs[i]->m_rect.PtInRect(ptTest))
            return NULL;
    return GetParent();
}

// --- Shared scroll bar -------------------------------------------------------

void CRAZPTabWnd::UpdateSharedScrollBar(const SCROLLINFO* pInfo)
{
    if (!m_bSharedScroll || m_wndSharedScroll.GetSafeHwnd() == NULL)
        return;
    CWnd* pActive = GetActiveWnd();
    // Without a page the bar gets a range, page and position of zero, so nothing is left over from
    // the last page.
    if (pActive->GetSafeHwnd() == NULL) {
        SCROLLINFO si;
        memset(&si, 0, sizeof(si));
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        m_wndSharedScroll.EnableScrollBar(ESB_ENABLE_BOTH);
        m_wndSharedScroll.SetScrollInfo(&si);
        return;
    }
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    BOOL bHaveInfo;
    // A caller that already has the new values hands them in, and the page isn't asked.
    if (pInfo != NULL) {
        si = *pInfo;
        bHaveInfo = TRUE;
    } else {
        bHaveInfo = ::GetScrollInfo(pActive->GetSafeHwnd(), SB_HORZ, &si);
    }
    // The bar is disabled when the page size covers the range. For a range of 0 to 99, a page of
    // 100 leaves nothing to scroll, while a page of 40 enables the bar and passes the values on.
    if (!bHaveInfo || si.nMin + (int)si.nPage >= si.nMax) {
        m_wndSharedScroll.EnableScrollBar(ESB_DISABLE_BOTH);
    } else {
        m_wndSharedScroll.EnableScrollBar(ESB_ENABLE_BOTH);
        m_wndSharedScroll.SetScrollInfo(&si);
    }
    // The page may have brought its own bar back when its range changed, so it is hidden again
    // after each update.
    pActive->ShowScrollBar(SB_HORZ, FALSE);
}

void CRAZPTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Only the shared bar is forwarded, and only outside a forward that is already running.
    // Everything else, or a strip without an active tab, gets the default handling.
    if (pScrollBar == NULL || pScrollBar->GetSafeHwnd() != m_wndSharedScroll.GetSafeHwnd() ||
        s_bInSharedScroll || m_nActiveTab < 0) {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CRAZPTabInfo* pTab = m_tabs[m_nActiveTab];
    CWnd* pWnd = pTab->m_pWnd;
    if (pWnd->GetSafeHwnd() == NULL)
        return;
    s_bInSharedScroll = TRUE;
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ::GetScrollInfo(pWnd->GetSafeHwnd(), SB_HORZ, &si);
    // The tab's window may close this window or itself.
    CRAZPSenderGuard guard(this);
    guard.Watch(pWnd);
    // A list view needs LVM_SCROLL for thumb moves, which takes a distance and not a position:
    // from 120 to a thumb at 150 it is sent 30. After that the list view, like other pages, gets
    // the WM_HSCROLL itself.
    if ((pTab->m_bListView && (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) &&
         !RAZPSendNotice(guard, pWnd, LVM_SCROLL, (WPARAM)((int)nPos - si.nPos), 0)) ||
        !RAZPSendNotice(guard, pWnd, WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0))
    {
        // The flag belongs to the class, so it is cleared even if the window has gone. Left set,
        // it would stop shared scrolling in all tab windows.
        s_bInSharedScroll = FALSE;
        return;
    }
    ::GetScrollInfo(pWnd->GetSafeHwnd(), SB_HORZ, &si);
    // The position is read back from the page and not taken from nPos, because the page decides
    // how far it really moved.
    m_wndSharedScroll.SetScrollPos(si.nPos);
    pWnd->ShowScrollBar(SB_HORZ, FALSE);
    // last act: only the class-wide re-entry flag is cleared after it
    if (GetParent() != NULL)
        GetParent()->SendMessage(RAZM_ON_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    s_bInSharedScroll = FALSE;
}

void CRAZPTabWnd::RepositionSharedScrollBar()
{
    if (!m_bSharedScroll || m_wndSharedScroll.GetSafeHwnd() == NULL)
        return;
    CRect rectBar(0, 0, 0, 0);
    m_rectSplitter.SetRectEmpty();
    // With the tabs hidden the bar takes the whole strip and needs no splitter.
    if (IsTabAreaHidden()) {
        rectBar = m_rectTabArea;
        rectBar.bottom -= 2;
    } else if (m_nSharedScrollWidth >= 2 * ::GetSystemMetrics(SM_CXHSCROLL)) {
        rectBar = CRect(m_nScrollBarRight - m_nSharedScrollWidth, m_rectTabArea.top + 1,
                        m_nScrollBarRight, m_rectTabArea.bottom - 2);
        m_rectSplitter = CRect(rectBar.left - 5, m_rectTabArea.top + 2, rectBar.left, m_rectTabArea.bottom);
        // The tabs end where the splitter starts. The edge is set to a value, not reduced by one,
        // so repeated calls during a splitter drag don't add up.
        m_rectTabArea.right = m_rectSplitter.left;
    }
    // If neither case applied, the rectangle is still empty and the bar disappears by having no
    // size.
    m_wndSharedScroll.SetWindowPos(NULL, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                   SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER);
}

// --- Layout --------------------------------------------------------------------

void CRAZPTabWnd::CalcTabHeight()
{
    // A flat strip is as high as a horizontal scroll bar and a little more, because it may share
    // its row with one. The font is then fitted to that height. The other styles work the opposite
    // way and take the height from their content.
    if (m_bFlat) {
        m_nTabHeight = ::GetSystemMetrics(SM_CYHSCROLL) + TEXT_MARGIN / 2;

        LOGFONT lf;
        memset(&lf, 0, sizeof(lf));
        g_razpGlobalData.fontRegular.GetLogFont(&lf);
        LOGFONT lfFlat;
        memset(&lfFlat, 0, sizeof(lfFlat));
        lfFlat.lfHeight = lf.lfHeight;
        lfFlat.lfCharSet = lf.lfCharSet;
        lstrcpy(lfFlat.lfFaceName, _T("Arial"));

        // The height can be asked for before the window exists, and the desktop's device context
        // serves for measuring then.
        CClientDC dc(GetSafeHwnd() != NULL ? this : CWnd::GetDesktopWindow());
        // Tries ever smaller fonts until the text and 2 pixels fit. The height moves one unit
        // towards zero each time (-12 to -11, or 12 to 11), and the loop stops at 0 at the latest.
        for (;;) {
            if (m_fontFlat.GetSafeHandle() != NULL)
                m_fontFlat.DeleteObject();
            m_fontFlat.CreateFontIndirect(&lfFlat);
            CFont* pOld = dc.SelectObject(&m_fontFlat);
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            dc.SelectObject(pOld);
            if (m_nTabHeight >= 2 + tm.tmHeight || lfFlat.lfHeight == 0)
                break;
            lfFlat.lfHeight += lfFlat.lfHeight < 0 ? 1 : -1;
        }
        // The bold font copies the fitted size, so the active tab fits the same strip.
        lfFlat.lfWeight = FW_BOLD;
        if (m_fontFlatBold.GetSafeHandle() != NULL)
            m_fontFlatBold.DeleteObject();
        m_fontFlatBold.CreateFontIndirect(&lfFlat);
    } else if (m_bSlanted) {
        // The strip holds the taller of image and text: an image of 16 and text of 13 give 20 and
        // 15, so 20 is used. Without images the first value is 0 and the text decides.
        m_nTabHeight = std::max<int>(m_sizeImage.cy > 0 ? m_sizeImage.cy + 4 : 0,
                           g_razpGlobalData.nTextHeightHorz + 2);
    } else {
        CRAZPBaseTabWnd::CalcTabHeight();
    }
}

BOOL CRAZPTabWnd::IsTabAreaHidden() const
{
    // Hiding a single tab also hides an empty strip, as both have fewer than two visible tabs.
    int nVisible = GetVisibleTabsNum();
    return (m_bHideSingle && nVisible < 2) || (m_bHideWhenNoTab && nVisible == 0);
}

int CRAZPTabWnd::GetTabsHeight() const
{
    // The shared scroll bar lives in the strip's row, so the row keeps its height even when the
    // tabs are hidden.
    if (!m_bSharedScroll && IsTabAreaHidden())
        return 0;
    return m_nTabHeight;
}

BOOL CRAZPTabWnd::IsPtInTabArea(CPoint point) const
{
    return m_rectTabArea.PtInRect(point);
}

void CRAZPTabWnd::GetTabAreaRects(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_nLocation == LOCATION_TOP)
        rectTabAreaTop = m_rectTabArea;
    else
        rectTabAreaBottom = m_rectTabArea;
}

void CRAZPTabWnd::RecalcLayout()
{
    // Before the window exists there is no client area to divide. Setters that only change flags
    // can call this safely in that state, and OnSize does the layout later.
    if (GetSafeHwnd() == NULL)
        return;

    // A copy, because LayFlatTabArea sets it to 0 when the window is too low for a strip.
    int h = GetTabsHeight();
    const int b = GetTabBorderSize();
    const BOOL bHidden = IsTabAreaHidden();

    CRect rectClient;
    GetClientRect(rectClient);
    // The grip comes off first, so the strip and the page share what is left.
    const CRect r = PlaceResizeGrip(rectClient);
    m_rectTabArea = r;
    m_rectTabArea.DeflateRect(2, 0);

    int s = 0, e = 0;
    CalcScrollButtonSize(h, bHidden, s, e);
    CArray<CRect, CRect> buttonRects;
    buttonRects.SetSize(m_buttons.GetCount());
    if (m_bFlat)
        LayFlatTabArea(r, rectClient, b, s, e, h, buttonRects);
    else
        LayTabArea(s, e, h, buttonRects);
    PlaceScrollButtons(buttonRects, bHidden);

    // Needs the finished strip, since the page starts at its edge, but runs before the shared bar
    // takes its part of the strip's width.
    CalcWindowArea(r, b);
    if (m_bResizeTabWindows)
    {
        for (int iTab = 0; iTab < m_nTabCount; iTab++)
        {
            CRAZPTabInfo* pTab = m_tabs[iTab];
            if (pTab->m_bVisible && pTab->m_pWnd->GetSafeHwnd() != NULL)
                RAZPMoveWindowIfChanged(pTab->m_pWnd->GetSafeHwnd(), m_rectWindowArea, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    CRAZPSenderGuard guard(this);
    // The order matters: the shared bar narrows the tab area, the tabs are then placed in it, and
    // the buttons are enabled by how far the tabs reach.
    if (!RAZPNotify(guard, [&] { RepositionSharedScrollBar(); }) || !RAZPNotify(guard, [&] { RecalcTabRects(); }) ||
        !RAZPNotify(guard, [&] { UpdateScrollButtonsState(); }))
        return;

    // Repaint what the paint handler draws: everything but the window area.
    CRgn rgnPaint, rgnWindow;
    rgnPaint.CreateRectRgnIndirect(rectClient);
    rgnWindow.CreateRectRgnIndirect(m_rectWindowArea);
    // Leaving the page area out keeps the page from flickering at each layout.
    rgnPaint.CombineRgn(&rgnPaint, &rgnWindow, RGN_DIFF);
    InvalidateRgn(&rgnPaint, TRUE);
    // While tabs are being inserted the area is only marked, so adding many tabs doesn't paint the
    // strip for each.
    if (!m_bInsertingTab)
        UpdateWindow();
}

CRect CRAZPTabWnd::PlaceResizeGrip(const CRect& rectClient)
{
    CRect r = rectClient;
    // The grip takes 5 pixels and a gap takes one more. In a client area 300 wide the right grip
    // spans 295 to 300, and the rest ends at 294.
    if (m_nResizeMode == RESIZE_RIGHT)
    {
        m_rectResizeGrip = CRect(r.right - 5, r.top, r.right, r.bottom);
        r.right -= 6;
    }
    else if (m_nResizeMode == RESIZE_BOTTOM)
    {
        m_rectResizeGrip = CRect(r.left, r.bottom - 5, r.right, r.bottom);
        r.bottom -= 6;
    }
    else
        m_rectResizeGrip.SetRectEmpty();
    return r;
}

// Gives the side s of a square button and the width e that the strip gives up for all of them.
// Both are 0 without buttons, and e is 0 while the strip is hidden.
void CRAZPTabWnd::CalcScrollButtonSize(int h, BOOL bHidden, int& s, int& e) const
{
    s = e = 0;
    if (!m_bScrolled)
        return;
    s = CRAZPMenuGlyphs::Size().cx + VisualManager()->GetButtonExtraBorder().cx + 4;
    // These buttons are made a little larger but stay 4 pixels lower than the strip. For a strip
    // of height 0 that limit is negative, which the next step turns into 0.
    if (!m_bFlat)
        s = std::min<int>(s + 2, h - 4);
    s = std::max<int>(s, 0);
    // Only buttons that will be seen are counted. With left, right and close in tab-list mode the
    // left one drops out: two remain, and at a side of 18 they take 2 * (18 + 3) = 42 pixels.
    int n = (int)m_buttons.GetCount();
    if (!m_bShowClose)
        n--;
    if (m_bTabListMode)
        n--;
    e = bHidden ? 0 : std::max<int>(n, 0) * (s + 3);
}

void CRAZPTabWnd::LayFlatTabArea(const CRect& r, const CRect& rectClient, int b, int s, int e, int& h,
                                 CArray<CRect, CRect>& buttonRects)
{
    if (m_nLocation == LOCATION_TOP)
    {
        // The strip moves in from the window's edge by all but one pixel of the border.
        if (b > 1)
            m_rectTabArea.top += b - 1;
        m_rectTabArea.bottom = m_rectTabArea.top + h;
    }
    else
    {
        if (b > 1)
            m_rectTabArea.bottom -= b - 1;
        m_rectTabArea.top = m_rectTabArea.bottom - h;
    }
    m_rectTabArea.right -= 1;
    m_rectTabArea.left += e + 1;
    // The buttons need more than the whole width. The strip then takes the full width again, so
    // its rectangle never turns inside out.
    if (m_rectTabArea.right < m_rectTabArea.left)
    {
        if (b < 1)
        {
            m_rectTabArea.left = r.left;
            m_rectTabArea.right = r.right;
        }
        else
        {
            m_rectTabArea.left = r.left + b + 1;
            m_rectTabArea.right = r.right - b - 1;
        }
    }
    // The window is too low for strip and border, so the tabs get no width and the buttons,
    // through h = 0, no height.
    if (r.Height() < h + b)
    {
        m_rectTabArea.left = m_rectTabArea.right = 0;
        h = 0;
    }
    // The buttons stand left of the tabs.
    int x = rectClient.left + b + 1;
    const int y = m_rectTabArea.top + (h == 0 ? 0 : std::max<int>(0, (h - s) / 2));
    for (int i = 0; i < (int)buttonRects.GetSize(); i++)
    {
        if (i == 0 && m_bTabListMode)
            continue;  // not shown: it takes no place
        buttonRects[i] = CRect(x, y, x + s, y + (h == 0 ? 0 : s));
        x += s + 3;
    }
}

void CRAZPTabWnd::LayTabArea(int s, int e, int h, CArray<CRect, CRect>& buttonRects)
{
    const BOOL bOverlapStyle = m_bNotebook || m_bSlanted || m_bRounded;
    if (m_nLocation == LOCATION_TOP)
        m_rectTabArea.bottom = m_rectTabArea.top + h;
    else
        m_rectTabArea.top = m_rectTabArea.bottom - h;
    // The room for the buttons comes off the right end. Overlapping tabs outside list mode also
    // give up one button's width at the left for the first button.
    if (m_bScrolled)
    {
        m_rectTabArea.right -= e;
        if (bOverlapStyle && !m_bTabListMode)
            m_rectTabArea.left += s;
    }
    // The buttons stand right of the tabs; with overlapping tabs the first
    // one stands left of them.
    int x = m_rectTabArea.right + 1;
    const int y = m_rectTabArea.top + std::max<int>(0, (h - s) / 2);
    for (int i = 0; i < (int)buttonRects.GetSize(); i++)
    {
        if (i == 0 && m_bTabListMode)
            continue;  // not shown: it takes no place
        if (i == 0 && bOverlapStyle)
        {
            // The button ends one pixel before the tabs: with a side of 18 and the tabs starting
            // at 20 it spans 1 to 19.
            buttonRects[i] = CRect(m_rectTabArea.left - s - 1, y, m_rectTabArea.left - 1, y + s);
            continue;
        }
        buttonRects[i] = CRect(x, y, x + s, y + s);
        x += s + 3;
    }
}

// Moves the buttons to rectangles worked out earlier. The array and m_buttons are matched by
// position, so both have to keep the same order.
void CRAZPTabWnd::PlaceScrollButtons(const CArray<CRect, CRect>& buttonRects, BOOL bHidden)
{
    // Hidden buttons get no size.
    int i = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL; i++)
    {
        HWND hwnd = m_buttons.GetNext(pos);
        CRect rect = buttonRects[i];
        // A button that shouldn't be seen gets an empty rectangle and isn't hidden as a window, so
        // the layout alone decides what appears.
        if (bHidden || (hwnd == m_btnClose.GetSafeHwnd() && !m_bShowClose) || (i == 0 && m_bTabListMode))
            rect.SetRectEmpty();
        // One that stays is painted with the rest, not at once.
        const BOOL bMoved = RAZPMoveWindowIfChanged(hwnd, rect, SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(hwnd, NULL, TRUE);
        if (bMoved)
            ::UpdateWindow(hwnd);
    }
}

void CRAZPTabWnd::CalcWindowArea(const CRect& r, int b)
{
    const BOOL bTop = m_nLocation == LOCATION_TOP;
    m_rectWindowArea = r;
    // Leaves the width of a vertical scroll bar free at the right end. The shared bar and its
    // splitter are measured from this edge.
    m_nScrollBarRight = m_rectTabArea.right - ::GetSystemMetrics(SM_CXVSCROLL);
    if (b > 0)
    {
        m_rectWindowArea.DeflateRect(b + 1, b + 1);
        // At the grip the page takes its margin back and one pixel more, so that it touches the
        // grip. With a client width of 300 and b = 3, the edge goes from 294 to 290 and then to
        // 295, where the grip begins.
        if (m_nResizeMode == RESIZE_RIGHT)
            m_rectWindowArea.right += b + 2;
        else if (m_nResizeMode == RESIZE_BOTTOM)
            m_rectWindowArea.bottom += b + 2;
    }
    // The page keeps the border's distance from a strip at the top. Under a flat strip at the
    // bottom it ends right at the strip, and without a border it moves by a pixel to leave room
    // for the frame line.
    if (m_bFlat)
    {
        if (bTop)
        {
            m_rectWindowArea.top = m_rectTabArea.bottom + b;
            if (b == 0)
            {
                m_rectWindowArea.bottom--;
                m_rectWindowArea.left++;
            }
        }
        else
        {
            m_rectWindowArea.bottom = m_rectTabArea.top;
            if (b == 0)
            {
                m_rectWindowArea.top++;
                m_rectWindowArea.left++;
            }
        }
    }
    else if (bTop)
        m_rectWindowArea.top = m_rectTabArea.bottom + b;
    else
        m_rectWindowArea.bottom = m_rectTabArea.top - b;

    if (!m_bPageFrame)
        m_rectWindowArea.DeflateRect(1, 1);
}

int CRAZPTabWnd::GetTabOverlap() const
{
    // Says how far a tab reaches over the next one. The placing of tabs, the scroll steps and
    // EnsureTabVisible all use it, so they must agree. In a strip 20 high, rounded tabs overlap by
    // 10.
    const int H = m_rectTabArea.Height();
    if (m_bRounded)
        return H / 2;
    if (m_bNotebook || m_bSlanted)
        return H - IMAGE_MARGIN - 1;
    return 0;
}

void CRAZPTabWnd::SetTabTooltipRect(CRAZPTabInfo* pTab, BOOL bShowTip)
{
    if (m_pToolTip->GetSafeHwnd() == NULL)
        return;
    // An empty rectangle can't be hit, so it switches the tip off without removing the tool.
    CRect rect(0, 0, 0, 0);
    if (bShowTip && pTab->m_bVisible)
        rect = pTab->m_rect;
    // Each layout of n tabs comes here n times: an unchanged rectangle is
    // not sent again (the tooltip searches its tools for each).
    if (pTab->m_hwndTip == m_pToolTip->GetSafeHwnd() && pTab->m_rectTip == rect)
        return;
    m_pToolTip->SetToolRect(this, pTab->m_nTabID, rect);
    pTab->m_rectTip = rect;
    pTab->m_hwndTip = m_pToolTip->GetSafeHwnd();
}

void CRAZPTabWnd::RecalcTabRects()
{
    m_bSomeTabsHidden = FALSE;
    // With nothing to show, each tab gets an empty rectangle, so neither hit tests nor tips find
    // tabs from an earlier layout.
    if (GetVisibleTabsNum() == 0 || GetTabsHeight() == 0 || m_rectTabArea.Height() <= 0 ||
        m_rectTabArea.Width() <= 0 ||
        (m_bHideSingle && GetVisibleTabsNum() <= 1)) {
        for (int i = 0; i < m_nTabCount; i++) {
            m_tabs[i]->m_rect.SetRectEmpty();
            SetTabTooltipRect(m_tabs[i], FALSE);
        }
        return;
    }

    CClientDC dc(this);
    // Flat tabs are all measured in bold, though only the active one is drawn so. The widths then
    // don't change when another tab becomes active.
    CFont* pOldFont = dc.SelectObject(m_bFlat ? &m_fontFlatBold : &g_razpGlobalData.fontRegular);

    const CRect& area = m_rectTabArea;
    const int H = area.Height();
    const int nOverlap = GetTabOverlap();
    const BOOL bTop = m_nLocation == LOCATION_TOP;
    // A scrolled strip starts left of its area: with the area at 20 and an offset of 50, the first
    // tab begins at -30.
    int x = area.left - m_nScrollOffset;
    m_nTotalTabsWidth = 0;
    BOOL bFirstPlaced = TRUE;
    int nImageWidthMax = 0;

    int iFirstVisible = -1;
    GetFirstVisibleTab(iFirstVisible);

    for (int i = 0; i < m_nTabCount; i++) {
        CRAZPTabInfo* pTab = m_tabs[i];
        const int nImageWidth = (pTab->m_hIcon != NULL || pTab->m_nImage != -1) ? m_sizeImage.cx : 0;
        nImageWidthMax = std::max<int>(nImageWidthMax, nImageWidth);

        if (!pTab->m_bVisible) {
            pTab->m_nFullWidth = 0;
            pTab->m_rect.SetRectEmpty();
            SetTabTooltipRect(pTab, FALSE);
            continue;
        }

        // Notebook and slanted strips measure all their tabs in bold when the option is on, so
        // their widths stay the same on a switch. In the other styles only the active tab grows.
        BOOL bBold = m_bBoldActiveTab && (i == m_nActiveTab || m_bNotebook || m_bSlanted);
        CFont* pTabFont = NULL;
        if (bBold)
            pTabFont = dc.SelectObject(&g_razpGlobalData.fontBold);
        int nTextWidth = pTab->m_bIconOnly ? 0 : dc.GetTextExtent(pTab->m_strLabel).cx;
        if (pTabFont != NULL)
            dc.SelectObject(pTabFont);

        // The full width has room for the margins, the image and the text, and the style adds room
        // for its sloping or rounded ends. It is stored uncut, because ShrinkTabs later compares
        // it with each tab's share.
        int nFull = nTextWidth + 2 * TEXT_MARGIN + IMAGE_MARGIN + nImageWidth;
        if (m_bRounded)
            nFull += H / 2;
        else if (m_bNotebook)
            nFull += H + 2 * IMAGE_MARGIN;
        else if (m_bSlanted)
            nFull += H - IMAGE_MARGIN;
        pTab->m_nFullWidth = nFull;

        int nWidth = nFull;
        // The limit on the width applies only where the strip can scroll. Other strips shrink
        // their tabs as a group.
        if (m_bScrolled && m_nMaxTabWidth > 0)
            nWidth = std::min<int>(nWidth, m_nMaxTabWidth);

        // A tab is 2 pixels lower than the strip: in a strip from 0 to 20 it spans 0 to 18, and
        // with the strip at the top it is moved to 2 to 20.
        pTab->m_rect = CRect(x, area.top, x + nWidth, area.bottom - 2);
        if (bTop)
            pTab->m_rect.OffsetRect(0, 2);

        if (m_bTabListMode && pTab->m_rect.right > area.right) {
            // In list mode a tab that crosses the right edge is left out as a whole. The exception
            // is an active first tab with enough room for its text to begin, which is cut, so that
            // the strip doesn't end up empty.
            BOOL bKeepCut = i == iFirstVisible && i == m_nActiveTab &&
                            area.right - pTab->m_rect.left >= nOverlap + 2 * TEXT_MARGIN;
            if (bKeepCut) {
                pTab->m_rect.right = area.right;
            } else {
                pTab->m_rect.SetRectEmpty();
                pTab->m_nFullWidth = 0;
                m_bSomeTabsHidden = TRUE;
                SetTabTooltipRect(pTab, FALSE);
                // The position isn't advanced for a tab left out, so a narrower tab after it can
                // still take the room.
                continue;
            }
        }

        BOOL bCut = m_bScrolled && m_nMaxTabWidth > 0 && nWidth < nFull;
        BOOL bOutside = pTab->m_rect.left < area.left || pTab->m_rect.right > area.right;
        // A tip is wanted when the label can't be read in full, because the tab is cut or partly
        // outside, or when the tab or the window asks for tips anyway.
        SetTabTooltipRect(pTab, bCut || bOutside || pTab->m_bAlwaysTooltip || m_bCustomTooltips);

        // The next tab starts one pixel on, less the overlap: after a right edge of 100 with an
        // overlap of 9 it starts at 92.
        x = pTab->m_rect.right + 1 - nOverlap;
        // The first tab counts in full and the later ones without the part they share. Two tabs of
        // 60 with an overlap of 10 make 61 + 51 = 112.
        m_nTotalTabsWidth += nWidth + 1 - (bFirstPlaced ? 0 : nOverlap);
        bFirstPlaced = FALSE;
        // Widened only after the next position is known, so a flat tab's slope reaches over its
        // neighbour and the spacing stays the same.
        if (m_bFlat)
            pTab->m_rect.right += m_nTabHeight / 2;
    }

    // A strip that scrolls, or one whose tabs fit, keeps these widths and adds room for the last
    // tab's end. Otherwise the tabs are placed again, narrower.
    if (m_bScrolled || x < area.right) {
        m_nTotalTabsWidth += m_nTabHeight / 2;
    } else {
        ShrinkTabs(GetVisibleTabsNum(), nImageWidthMax);
    }
    dc.SelectObject(pOldFont);
}

// Fits all visible tabs into the strip by giving each an equal share and passing on what short
// tabs don't need. With 300 pixels and full widths of 40, 150 and 200, the share is 300 / 3 - 1 =
// 99. The first tab leaves 59 over, which adds 29 to each of the other two, so the widths are 40,
// 128 and 128.
void CRAZPTabWnd::ShrinkTabs(int nVisible, int nImageWidth)
{
    const CRect& area = m_rectTabArea;
    const int W = area.Width();
    const int H = area.Height();
    const BOOL bTop = m_nLocation == LOCATION_TOP;
    if (nVisible <= 0)
        return;

    int d = W / nVisible - 1;
    if (m_bRounded)
        d = std::max<int>((W - H / 3) / nVisible, nImageWidth + H / 2);

    int nSpare = 0, nWide = 0;
    for (int i = 0; i < m_nTabCount; i++) {
        CRAZPTabInfo* pTab = m_tabs[i];
        if (!pTab->m_bVisible)
            continue;
        if (pTab->m_nFullWidth < d)
            nSpare += d - pTab->m_nFullWidth;
        else
            nWide++;
    }
    // If each tab is narrower than its share, the rectangles from RecalcTabRects are kept. This
    // also avoids a division by zero.
    if (nWide == 0)
        return;
    d += nSpare / nWide;

    const int nOverlap = m_bRounded ? H / 2 : 0;
    int x = area.left;
    for (int i = 0; i < m_nTabCount; i++) {
        CRAZPTabInfo* pTab = m_tabs[i];
        if (!pTab->m_bVisible)
            continue;
        const int nTabImage = (pTab->m_hIcon != NULL || pTab->m_nImage != -1) ? m_sizeImage.cx : 0;
        int nWidth;
        // The share is too small even for an image and its margin, so the strip is simply divided
        // evenly.
        if (d < IMAGE_MARGIN + nTabImage)
            nWidth = (W + 2 * m_nBorderSize) / nVisible;
        else if (pTab->m_bIconOnly || pTab->m_strLabel.IsEmpty())
            nWidth = nTabImage + 2 * TEXT_MARGIN;
        else
            nWidth = std::min<int>(d, pTab->m_nFullWidth);
        if (m_bRounded)
            nWidth += H / 2 - 1;

        pTab->m_rect = CRect(x, area.top, x + nWidth, area.bottom - 2);
        if (bTop && !m_bFlat)
            pTab->m_rect.OffsetRect(0, 2);

        // A rounded tab's width already includes its curved end, so the same amount is added to
        // the full width before the two are compared.
        BOOL bCut = nWidth < pTab->m_nFullWidth + (m_bRounded ? H / 2 - 1 : 0);
        BOOL bOutside = pTab->m_rect.left < area.left || pTab->m_rect.right > area.right;
        SetTabTooltipRect(pTab, bCut || bOutside || pTab->m_bAlwaysTooltip || m_bCustomTooltips);

        x = pTab->m_rect.right - nOverlap + (nSpare > 0 ? 1 : 0);
    }
}

void CRAZPTabWnd::UpdateScrollButtonsState()
{
    const BOOL bOverlapStyle = m_bNotebook || m_bSlanted || m_bRounded;
    // Without tabs, or in a strip that doesn't scroll, the position goes back to the start. The
    // right button stays enabled in list mode, where it opens the menu.
    if (!m_bScrolled || m_nTabCount == 0) {
        m_nScrollOffset = 0;
        m_nMaxScrollOffset = 0;
        m_nFirstShownTab = 0;
        if (m_bScrolled && !m_bFlat) {
            m_btnScrollLeft.EnableWindow(FALSE);
            m_btnScrollRight.EnableWindow(m_bTabListMode);
        }
        return;
    }

    // The offset can grow until the last tab's end meets the right edge. With the area from 2 to
    // 402 and tabs of 500 in all, the maximum is 100; tabs that fit give 0.
    m_nMaxScrollOffset = std::max<int>(0, m_rectTabArea.left + m_nTotalTabsWidth - m_rectTabArea.right);
    const int nOld = m_nScrollOffset;
    m_nScrollOffset = std::max<int>(0, m_nScrollOffset);
    if (!bOverlapStyle)
        m_nScrollOffset = std::min<int>(m_nScrollOffset, m_nMaxScrollOffset);
    // The strip became wider or lost tabs, so the old offset was too large. The tabs were placed
    // with it and have to be placed again.
    if (nOld != m_nScrollOffset) {
        RecalcTabRects();
        InvalidateRect(m_rectTabArea);
    }

    if (m_bFlat)
        return;

    BOOL bLeft, bRight;
    if (bOverlapStyle) {
        // Overlapping styles scroll by whole tabs, so the count of tabs passed on the left
        // decides, not the pixel offset.
        bLeft = m_nFirstShownTab > 0;
        int iLast = -1;
        GetLastVisibleTab(iLast);
        // Scrolling right makes sense while the last visible tab passes the edge and there is a
        // tab to step to.
        bRight = m_bTabListMode ||
                 (iLast >= 0 && m_tabs[iLast]->m_rect.right > m_rectTabArea.right &&
                  m_nFirstShownTab < m_nTabCount - 1);
    } else {
        bLeft = m_nScrollOffset > 0;
        bRight = m_bTabListMode || m_nScrollOffset < m_nMaxScrollOffset;
    }
    if (m_bTabListMode) {
        int nGlyph = m_bSomeTabsHidden ? GlyphTabListHidden : GlyphTabList;
        m_btnScrollRight.SetStdImage(nGlyph, (m_bNotebook || m_bSlanted || m_bRounded) ? 0 : 4, nGlyph);
    }
    CRAZTabButton* buttons[2] = {&m_btnScrollLeft, &m_btnScrollRight};
    BOOL enable[2] = {bLeft, bRight};
    for (int i = 0; i < 2; i++) {
        if (buttons[i]->GetSafeHwnd() == NULL)
            continue;
        // A button that is held down must give up its tracking before it is disabled, or it could
        // keep the mouse capture.
        if (!enable[i])
            buttons[i]->SendMessage(WM_CANCELMODE);
        buttons[i]->EnableWindow(enable[i]);
    }
}

BOOL CRAZPTabWnd::EnsureTabVisible(int iTab)
{
    // Scrolls the strip, or in list mode reorders it, until the tab can be seen. FALSE means that
    // there is no such tab or that this window was destroyed on the way.
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    if (!m_bScrolled || m_rectTabArea.IsRectEmpty())
        return TRUE;

    const BOOL bOverlapStyle = m_bNotebook || m_bSlanted || m_bRounded;
    if (m_bTabListMode) {
        // A tab left out of the strip has an empty rectangle. List mode doesn't scroll, so the tab
        // is moved to the front, where there is room.
        if (pTab->m_rect.IsRectEmpty() || pTab->m_rect.left >= m_rectTabArea.right) {
            MoveTab(iTab, 0);
            return TRUE;
        }
    } else if (bOverlapStyle) {
        if (pTab->m_rect.left >= m_rectTabArea.left && pTab->m_rect.right <= m_rectTabArea.right)
            return TRUE;
        // Rounded tabs count their exact advance, and the tab to show its
        // part under the next tab too: the sum is then the strip it needs.
        const int w = m_bRounded ? GetTabOverlap() - 1 : GetTabOverlap();
        int nSum = m_bRounded ? w : 0;
        for (int i = 0; i <= iTab; i++)
            if (m_tabs[i]->m_bVisible)
                nSum += m_tabs[i]->m_rect.Width() - w;
        m_nScrollOffset = 0;
        m_nFirstShownTab = 0;
        // Leading tabs are dropped until the rest fits. Three notebook tabs of 100 with an overlap
        // of 10 need 270; in an area of 200 the first one goes, leaving 180 with an offset of 90.
        // The loop stops at the wanted tab, so that one is never scrolled away, even if it is
        // wider than the area.
        while (m_nFirstShownTab < iTab && nSum > m_rectTabArea.Width()) {
            int nWidth = m_tabs[m_nFirstShownTab]->m_rect.Width() - w;
            if (m_tabs[m_nFirstShownTab]->m_bVisible) {
                m_nScrollOffset += nWidth;
                nSum -= nWidth;
            }
            m_nFirstShownTab++;
        }
    } else {
        // Tabs without overlap move by just the missing part. With the area starting at 20, a tab
        // at -30 takes 50 off the offset. A tab wider than the area isn't scrolled to its right
        // end, so its beginning stays readable.
        if (pTab->m_rect.left < m_rectTabArea.left)
            m_nScrollOffset += pTab->m_rect.left - m_rectTabArea.left;
        else if (pTab->m_rect.right > m_rectTabArea.right && pTab->m_rect.Width() <= m_rectTabArea.Width())
            m_nScrollOffset += pTab->m_rect.right - m_rectTabArea.right;
    }

    // The hook of a derived tab window may close it.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { RecalcTabRects(); }) || !RAZPNotify(guard, [&] { UpdateScrollButtonsState(); }))
        return FALSE;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

int CRAZPTabWnd::GetTabFromPoint(CPoint& pt) const
{
    // The strip is tested first, because the rectangles of scrolled tabs go on beyond it, under
    // the buttons.
    if (!m_rectTabArea.PtInRect(pt))
        return -1;
    if (!(m_bNotebook || m_bSlanted || m_bRounded))
        return CRAZPBaseTabWnd::GetTabFromPoint(pt);

    // The active tab is painted over its neighbours, so where rectangles overlap it is asked
    // before the others.
    CRAZPTabInfo* pActive = TabAt(m_nActiveTab);
    if (pActive != NULL && pActive->m_bVisible && pActive->m_rect.PtInRect(pt)) {
        if (m_nActiveTab > 0) {
            const CRect& r = pActive->m_rect;
            const int h = r.Height();
            const int dx = pt.x - r.left;
            const int dy = pt.y - r.top;
            // The corner cut off by the slope belongs to the tab before. The test is a circle
            // round the top left corner: at a height of 20 the limit is 200, so a point 5 across
            // and 5 down (50) selects the previous visible tab, and one at 12 and 12 (288) the
            // active one.
            if (pt.x < r.left + h && dy * dy + dx * dx < h * h / 2) {
                for (int i = m_nActiveTab - 1; i >= 0; i--)
                    if (m_tabs[i]->m_bVisible)
                        return i;
            }
        }
        return m_nActiveTab;
    }
    // Of two overlapping tabs the lower index wins. PaintTabs draws from the last tab to the
    // first, so that is also the one on top.
    for (int i = 0; i < m_nTabCount; i++)
        if (m_tabs[i]->m_bVisible && m_tabs[i]->m_rect.PtInRect(pt))
            return i;
    return -1;
}

void CRAZPTabWnd::SwapTabs(int nFirst, int nSecond)
{
    CRAZPBaseTabWnd::SwapTabs(nFirst, nSecond);
    // The offset was a sum of tab widths in the old order and may not match a tab's edge any more,
    // so scrolling starts over.
    if (m_bNotebook || m_bSlanted || m_bRounded) {
        m_nScrollOffset = 0;
        m_nFirstShownTab = 0;
    }
}

void CRAZPTabWnd::MoveTab(int nSource, int nDest)
{
    // A tab that stays in place moves nothing: making the active tab visible
    // again would move a listed tab to the front, where it is already, for
    // ever (its rectangle is laid out only after the move).
    if (nSource == nDest)
        return;
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPBaseTabWnd::MoveTab(nSource, nDest); }))
        return;
    if (m_bNotebook || m_bSlanted || m_bRounded) {
        m_nScrollOffset = 0;
        m_nFirstShownTab = 0;
        // The tabs have a new order, and the active one may now lie outside the part shown after
        // the reset.
        EnsureTabVisible(m_nActiveTab);
    }
}

void CRAZPTabWnd::DrawDragTabRect(const CRect& rectNew, const CRect& rectOld)
{
    // The bar can leave this window during the drag, so it is drawn on the desktop.
    // DCX_LOCKWINDOWUPDATE allows drawing even while window updates are locked.
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    CDC* pDC = pDesktop->GetDCEx(NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (pDC == NULL)
        return;
    auto sizeOf = [this](const CRect& rect) {
        // DrawDragRect draws a hollow frame. Sides of half the width plus one meet in the middle
        // and make a solid bar: a width of 5 gives 3.
        int n = (m_nResizeMode == RESIZE_RIGHT ? rect.Width() : rect.Height()) / 2 + 1;
        return CSize(n, n);
    };
    // NULL for the old rectangle starts a drag, and an empty new one ends it. In that case the
    // thickness comes from the old bar, as the new one has no size.
    pDC->DrawDragRect(rectNew, sizeOf(rectNew.IsRectEmpty() ? rectOld : rectNew),
                      rectOld.IsRectEmpty() ? NULL : &rectOld, sizeOf(rectOld));
    pDesktop->ReleaseDC(pDC);
}

// --- Painting ----------------------------------------------------------------------

void CRAZPTabWnd::DrawTab(CDC* pDC, CRAZPTabInfo* pTab, BOOL bActive)
{
    if (!pTab->m_bVisible)
        return;
    // An overlapping tab that is partly scrolled out isn't drawn at all, which keeps the room at
    // the left free for the first button.
    if ((m_bNotebook || m_bSlanted || m_bRounded) && pTab->m_rect.left < m_rectTabArea.left)
        return;
    CRect rectInter;
    // Tabs outside the area to repaint are skipped. OnPaint stores that area before the tabs are
    // drawn.
    if (!m_rectClip.IsRectEmpty() && !rectInter.IntersectRect(pTab->m_rect, m_rectClip))
        return;
    // The visual manager is given the index from m_nDrawnTab, so the caller has to set it before
    // each tab.
    VisualManager()->DrawTab(pDC, pTab->m_rect, m_nDrawnTab, bActive, this);
}

void CRAZPTabWnd::DrawFlatTab(CDC* pDC, CRAZPTabInfo* pTab, BOOL bActive)
{
    if (!pTab->m_bVisible)
        return;
    // Unlike DrawTab this has no test for the left edge. A flat tab scrolled halfway out is drawn,
    // and the clip region set by PaintTabs cuts it.
    VisualManager()->DrawTab(pDC, pTab->m_rect, m_nDrawnTab, bActive, this);
}

void CRAZPTabWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CRAZPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    dcPaint.GetClipBox(m_rectClip);

    PaintTools tools;
    // The visual manager supplies the colours and the two brushes, and the pens are made from
    // them. The three paint steps share one set.
    VisualManager()->GetTabFrameColors(this, tools.clrDark, tools.clrBlack, tools.clrHighlight, tools.clrFace,
                                       tools.clrDarkShadow, tools.clrLight, tools.pbrFace, tools.pbrBlack);
    tools.penDark.CreatePen(PS_SOLID, 1, tools.clrDark);
    tools.penBlack.CreatePen(PS_SOLID, 1, tools.clrBlack);
    tools.penHighlight.CreatePen(PS_SOLID, 1, tools.clrHighlight);
    CBrush* pOldBrush = pDC->SelectObject(tools.pbrFace);
    CPen* pOldPen = pDC->SelectObject(&tools.penDark);
    CFont* pOldFont = pDC->GetCurrentFont();

    // The order gives the layers: the frame lies below, the tabs cover its edge line, and the
    // splitter, the scroll mark and the grip come last.
    PaintFrame(pDC, tools);
    PaintTabs(pDC, tools);
    PaintStripExtras(pDC, tools);

    // The old objects go back before the pens in tools are destroyed at the end of the function,
    // since a selected pen must not be deleted.
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    // The page area is taken out of the screen's clip, so nothing copied afterwards can cover the
    // page.
    if (memDC.IsMemDC())
        dcPaint.ExcludeClipRect(m_rectWindowArea);
}

void CRAZPTabWnd::PaintFrame(CDC* pDC, PaintTools& tools)
{
    CRAZPVisualManager* pVM = VisualManager();
    const COLORREF clrDark = tools.clrDark, clrHighlight = tools.clrHighlight, clrFace = tools.clrFace,
                   clrDarkShadow = tools.clrDarkShadow, clrLight = tools.clrLight;
    CBrush* pbrFace = tools.pbrFace;
    CBrush* pbrBlack = tools.pbrBlack;
    CPen& penDark = tools.penDark;
    CPen& penBlack = tools.penBlack;
    CPen& penHighlight = tools.penHighlight;

    const int b = GetTabBorderSize();
    const BOOL bTop = m_nLocation == LOCATION_TOP;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectStrip = rectClient;
    if (bTop)
        rectStrip.bottom = m_rectTabArea.bottom;
    else
        rectStrip.top = m_rectTabArea.top;

    // The page paints itself, so nothing from here on may draw into its area.
    pDC->ExcludeClipRect(m_rectWindowArea);

    // The visual manager may colour the whole frame itself. The fills in the face brush below are
    // skipped then, as they would cover that colour.
    BOOL bFilled = pVM->FillTabFrameWithTabColor(pDC, rectClient, this);
    if (!bFilled && !m_bFillBorder)
        pDC->FillRect(rectClient, pbrFace);
    pVM->FillTabWndBackground(pDC, rectStrip);

    // The border strips of width b inside a rectangle, in the face brush
    // (the right one nExtra pixels wider), and the flat strip's edge line.
    auto fillBorderStrips = [&](const CRect& rect, int nExtra) {
        // PatBlt uses the brush that is selected at the time, which is the face brush chosen in
        // OnPaint.
        pDC->PatBlt(rect.left, rect.top, b, rect.Height(), PATCOPY);
        pDC->PatBlt(rect.left, rect.top, rect.Width(), b, PATCOPY);
        pDC->PatBlt(rect.right - b - nExtra, rect.top, b + nExtra, rect.Height(), PATCOPY);
        pDC->PatBlt(rect.left, rect.bottom - b, rect.Width(), b, PATCOPY);
    };
    auto drawFlatEdge = [&](const CRect& rect) {
        pDC->SelectObject(&penBlack);
        int y = bTop ? m_rectTabArea.bottom : m_rectTabArea.top;
        pDC->MoveTo(rect.left + b, y);
        pDC->LineTo(rect.right - b, y);
        // The dark pen is put back, because the drawing that follows relies on it being selected.
        pDC->SelectObject(&penDark);
    };

    CRect r = rectClient;
    if (b > 0) {
        if (!m_bFlat) {
            if (bTop)
                r.top = m_rectTabArea.bottom;
            else
                r.bottom = m_rectTabArea.top;
        }
        if (m_bDrawFrame) {
            CRect r3 = r;
            if (m_bFlat) {
                if (bTop)
                    r3.top--;
                else
                    r3.bottom++;
            }
            r.DeflateRect(1, 1);
            if (m_bFillBorder && !bFilled && !r.IsRectEmpty())
                fillBorderStrips(r, 1);
            if (m_bFlat)
                drawFlatEdge(r);
            pDC->Draw3dRect(r3, clrFace, clrFace);
            if (GetTabsHeight() > 0) {
                if (m_bFillBorder)
                    pDC->Draw3dRect(r3, clrDark, clrDark);
                if (!m_bNotebook) {
                    int xEnd = m_bFillBorder ? r3.right - 1 : r3.right - b - 1;
                    if (bTop) {
                        pDC->SelectObject(&penHighlight);
                        pDC->MoveTo(r3.left, r3.top);
                        pDC->LineTo(xEnd, r3.top);
                    } else {
                        pDC->SelectObject(&penBlack);
                        pDC->MoveTo(r3.left, r3.bottom - 1);
                        pDC->LineTo(xEnd, r3.bottom - 1);
                    }
                    pDC->SelectObject(&penDark);
                }
            } else {
                pDC->Draw3dRect(r3, clrFace, clrFace);
            }
        } else if (m_bFillBorder) {
            // Without the flat frame a raised edge is drawn from two nested rectangles, which take
            // 2 of the b border pixels. What remains of the border is skipped before the sunken
            // edge round the page; at b = 4 that is another 2 pixels.
            pDC->Draw3dRect(r, clrHighlight, clrDarkShadow);
            r.DeflateRect(1, 1);
            pDC->Draw3dRect(r, clrLight, clrDark);
            r.DeflateRect(1, 1);
            if (!bFilled && !r.IsRectEmpty()) {
                fillBorderStrips(r, 0);
                if (m_bFlat)
                    drawFlatEdge(r);
                if (b > 2)
                    r.DeflateRect(b - 2, b - 2);
                if (!r.IsRectEmpty())
                    pDC->Draw3dRect(r, clrDarkShadow, clrHighlight);
            } else {
                r.DeflateRect(2, 2);
            }
        }
    } else {
        // Without a border a single frame line is left. It overlaps the strip by one pixel, so
        // strip and page share the line.
        if (bTop)
            r.top = m_rectTabArea.bottom - 1;
        else
            r.bottom = m_rectTabArea.top + 1;
        pDC->FrameRect(r, m_bFlat ? pbrBlack : pbrFace);
    }

    if (m_bTopLine && bTop) {
        pDC->MoveTo(rectClient.left, m_rectTabArea.bottom);
        pDC->LineTo(rectClient.left, rectClient.top);
        pDC->LineTo(rectClient.right - 1, rectClient.top);
        pDC->LineTo(rectClient.right - 1, m_rectTabArea.bottom);
    }

}

void CRAZPTabWnd::PaintTabs(CDC* pDC, PaintTools& tools)
{
    const int b = GetTabBorderSize();
    const BOOL bTop = m_nLocation == LOCATION_TOP;
    CBrush* pbrFace = tools.pbrFace;
    CPen& penBlack = tools.penBlack;
    pDC->SelectObject(m_bFlat ? &m_fontFlat : &g_razpGlobalData.fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_razpGlobalData.clrBtnText);

    // A strip this small has no room for a readable tab, and nothing is drawn.
    if (m_rectTabArea.Width() > 5 && m_rectTabArea.Height() > 5) {
        CRect rectTabClip = m_rectTabArea;
        rectTabClip.InflateRect(1, b);
        CRgn rgnClip;
        rgnClip.CreateRectRgnIndirect(rectTabClip);

        // Drawn from right to left, so each tab lies over the start of the next one. The active
        // tab is left out here and comes last, on top of both neighbours.
        for (int i = m_nTabCount - 1; i >= 0; i--) {
            if (i == m_nActiveTab)
                continue;
            CRAZPTabInfo* pTab = m_tabs[i];
            if (!pTab->m_bVisible)
                continue;
            m_nDrawnTab = i;
            // Selected again for each tab, so a clip changed while one is drawn doesn't affect the
            // next.
            pDC->SelectClipRgn(&rgnClip);
            if (m_bFlat) {
                pDC->SelectObject(&penBlack);
                DrawFlatTab(pDC, pTab, FALSE);
            } else {
                DrawTab(pDC, pTab, FALSE);
            }
        }

        CRAZPTabInfo* pActive = TabAt(m_nActiveTab);
        if (pActive != NULL && pActive->m_bVisible) {
            pDC->SetTextColor(g_razpGlobalData.clrWindowText);
            m_nDrawnTab = m_nActiveTab;
            pDC->SelectClipRgn(&rgnClip);
            if (m_bFlat) {
                // The brush is made at the first paint that needs it and kept until the window is
                // destroyed.
                if (m_brushActiveTab.GetSafeHandle() == NULL)
                    m_brushActiveTab.CreateSolidBrush(GetActiveTabColor());
                pDC->SelectObject(&m_brushActiveTab);
                pDC->SelectObject(&m_fontFlatBold);
                pDC->SetTextColor(GetActiveTabTextColor());
                pDC->SelectObject(&penBlack);
                DrawFlatTab(pDC, pActive, TRUE);
                const CRect& rt = pActive->m_rect;
                // A line in the tab's own colour covers the strip's edge below the active tab, so
                // tab and page look joined. It starts no further left than the strip, or it would
                // run under the buttons for a tab that is scrolled out.
                if (m_rectTabArea.left + 1 < rt.right) {
                    CPen penActive(PS_SOLID, 1, GetActiveTabColor());
                    CPen* pPrev = pDC->SelectObject(&penActive);
                    int y = bTop ? rt.bottom : rt.top;
                    pDC->MoveTo(std::max<int>(rt.left + 1, m_rectTabArea.left + 1), y);
                    pDC->LineTo(rt.right, y);
                    pDC->SelectObject(pPrev);
                }
                pDC->SelectObject(pbrFace);
            } else {
                // With MDI tabs the bold option alone isn't enough, and m_bBoldActiveInMDI has to
                // be set as well.
                if (m_bBoldActiveTab && (!IsMDITab() || m_bBoldActiveInMDI))
                    pDC->SelectObject(&g_razpGlobalData.fontBold);
                DrawTab(pDC, pActive, TRUE);
            }
        }
        pDC->SelectClipRgn(NULL);
        // Removing the clip region also removed the page's exclusion made in PaintFrame, so it is
        // set again for what is still to be drawn.
        pDC->ExcludeClipRect(m_rectWindowArea);
        // The index is valid only while a tab is being drawn, and -1 marks the end.
        m_nDrawnTab = -1;
    }

}

void CRAZPTabWnd::PaintStripExtras(CDC* pDC, PaintTools& tools)
{
    const BOOL bTop = m_nLocation == LOCATION_TOP;
    CBrush* pbrFace = tools.pbrFace;
    const COLORREF clrDark = tools.clrDark, clrHighlight = tools.clrHighlight, clrDarkShadow = tools.clrDarkShadow;
    CPen& penDark = tools.penDark;
    if (!m_rectSplitter.IsRectEmpty()) {
        pDC->FillRect(m_rectSplitter, pbrFace);
        CRect rectSplit = m_rectSplitter;
        pDC->Draw3dRect(rectSplit, clrDarkShadow, clrDark);
        rectSplit.DeflateRect(1, 1);
        pDC->Draw3dRect(rectSplit, clrHighlight, clrDark);
    }

    // A line at the left end shows that the strip is scrolled and that tabs lie before the first
    // one seen.
    if (m_bFlat && m_nScrollOffset > 0) {
        pDC->SelectObject(&penDark);
        int x = m_rectTabArea.left - 1;
        if (bTop) {
            pDC->MoveTo(x, m_rectTabArea.bottom);
            pDC->LineTo(x, m_rectTabArea.top + 2);
        } else {
            pDC->MoveTo(x, m_rectTabArea.top + 1);
            pDC->LineTo(x, m_rectTabArea.bottom - 2);
        }
    }

    if (!m_rectResizeGrip.IsRectEmpty()) {
        pDC->FillRect(m_rectResizeGrip, pbrFace);
        pDC->SelectObject(&penDark);
        // Only the edge towards the page gets a line: the left one for a grip at the right, the
        // top one for a grip at the bottom.
        if (m_nResizeMode == RESIZE_RIGHT) {
            pDC->MoveTo(m_rectResizeGrip.left, m_rectResizeGrip.top);
            pDC->LineTo(m_rectResizeGrip.left, m_rectResizeGrip.bottom);
        } else {
            pDC->MoveTo(m_rectResizeGrip.left, m_rectResizeGrip.top);
            pDC->LineTo(m_rectResizeGrip.right, m_rectResizeGrip.top);
        }
    }

}
