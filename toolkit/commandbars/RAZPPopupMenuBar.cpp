// The popup menu bar: layout of menu items, submenu timers, commands, keys and
// the conversion to and from Windows menus.
#include "RAZPPopupMenuBar.h"
#include "RAZPRegistry.h"
#include "RAZPContextMenuManager.h"
#include "RAZPMenuBar.h"
#include "RAZPCustomizeButton.h"

#include <algorithm>
using std::max;
using std::min;

#include "RAZPCustomizeMenuButton.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"
#include "RAZPKeyboardManager.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPCommandManager.h"

#include "RAZPPopupMenu.h"
#include "RAZPShowAllButton.h"
#include "RAZPSound.h"
#include "RAZPTearOffManager.h"
#include "RAZPVisualManager.h"
#include "RAZPBaseRibbonElement.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPUserToolsLink.h"

#ifndef AFX_IDS_IDLEMESSAGE
// The ids that follow come from MFC's private headers. Each is defined only when no included
// header has done so, so the header's own definition wins where there is one.
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif
#ifndef WM_SETMESSAGESTRING
#define WM_SETMESSAGESTRING 0x0362
#endif
#ifndef WM_IDLEUPDATECMDUI
#define WM_IDLEUPDATECMDUI 0x0363
#endif

// -1 means the delay has not been read yet. The first OnCreate replaces it with a value from 0 to
// 5000 milliseconds, which all popup menu bars then share for opening and closing submenus.
int g_nMenuShowDelay = -1;
// Position in m_Buttons of the item chosen last, counted over separators and hidden items too. It
// is -1 when the command came without an item of the bar, as with the mnemonic of a hidden item.
int g_nLastMenuItemIndex = -1;
BOOL g_bAllowHighlightDisabledMenuItems = FALSE;
// While TRUE, OnChangeHot sends WM_MENUSELECT for the item that becomes hot, as a Windows menu
// would.
BOOL g_bSendMenuSelectMsg = FALSE;

// CalcSize adds this height for a separator and AdjustLocations lays the separator out with it.
// Both must use the same value, or the items would not fit the window size that was calculated.
static const int nSeparatorHeight = 8;
// Extra width for an item whose text holds a tab, so that the command text and the accelerator
// after it do not touch.
static const int nAcceleratorGap = 10;

IMPLEMENT_SERIAL(CRAZPPopupMenuBar, CRAZPToolBar, 1)

BEGIN_MESSAGE_MAP(CRAZPPopupMenuBar, CRAZPToolBar)
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CREATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND(RAZP_ID_MENU_IMAGE_AND_TEXT, OnImageAndText)
    ON_COMMAND(RAZP_ID_MENU_TEXT_ONLY, OnTextOnly)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CRAZPPopupMenuBar::CRAZPPopupMenuBar()
    : m_bPaletteLayout(FALSE), m_pRelatedToolBar(NULL), m_uiDefaultMenuCmdId(0),
      m_pDelayedPopupMenuButton(NULL), m_pDelayedClosePopupMenuButton(NULL), m_bFirstClick(TRUE),
      m_bFirstMove(TRUE), m_iOffset(0), m_xSeparatorOffsetLeft(0), m_xSeparatorOffsetRight(0),
      m_bAreAllCommandsShown(TRUE), m_iMaxWidth(-1), m_bIsRunningCommand(FALSE),
      m_bTrackMode(FALSE), m_bIsClickOutsideItem(TRUE), m_bPaletteMode(FALSE), m_iPaletteRows(1),
      m_bListMode(FALSE), m_nPageRows(0), m_bPaging(FALSE), m_bWindowBackground(FALSE), m_bLayoutHeld(FALSE),
      m_ptCreated(-1, -1), m_bHoldsMouse(FALSE), m_hwndMouseFrom(NULL)
{
    // The table size must be set while the map is still empty. A small prime is enough, because
    // the keys are mnemonic characters of hidden items.
    m_HiddenItemsAccel.InitHashTable(17);
    m_bMenuMode = TRUE;
}

CRAZPPopupMenuBar::~CRAZPPopupMenuBar()
{
}

// Gives NULL when the parent window is not a popup menu, so callers test the result before they
// use it.
CRAZPPopupMenu* CRAZPPopupMenuBar::GetPopupMenu() const
{
    CWnd* pParent = GetParent();
    return DYNAMIC_DOWNCAST(CRAZPPopupMenu, pParent);
}

LRESULT CRAZPPopupMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar lives inside its popup object: the popup stays alive until
    // this handler has returned.
    CRAZPPopupMenu* pPopup = NULL;
    if (m_hWnd != NULL)
    {
        // The permanent map gives only objects already attached to a window, so no temporary CWnd
        // is made for a parent that has none.
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, pParent);
        // The popup is held only if this bar belongs to it, either as its embedded member or as
        // the bar it reports. For another bar that merely has the popup as its parent window, the
        // message goes straight to the base class.
        if (pPopup != NULL && &pPopup->m_wndMenuBar != this && pPopup->GetMenuBar() != this)
            pPopup = NULL;
    }
    if (pPopup == NULL)
        return CRAZPToolBar::WindowProc(message, wParam, lParam);

    pPopup->EnterHandler();
    LRESULT lResult = CRAZPToolBar::WindowProc(message, wParam, lParam);
    pPopup->LeaveHandler();  // may delete the popup and this bar
    // The result was put in a local before LeaveHandler. From that call on the bar may be gone, so
    // no member can be touched here.
    return lResult;
}

int CRAZPPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Screen position of the message that led to the creation. OnMouseMove compares its first move
    // with it to tell a still cursor from a real movement. The casts to short keep coordinates
    // negative on a monitor left of or above the primary one.
    const DWORD dwPos = ::GetMessagePos();
    m_ptCreated = CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos));

    if (g_nMenuShowDelay == -1)
    {
        // The default is stored before the registry is read, so a missing key or a value of
        // another type leaves 500 and the read is not tried again.
        g_nMenuShowDelay = 500;
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        CString strDelay;
        if (pReg != NULL && pReg->Open(_T("Control Panel\\Desktop")) &&
            pReg->ReadString(_T("MenuShowDelay"), strDelay) &&
            (pReg->m_dwLastType == REG_SZ || pReg->m_dwLastType == REG_EXPAND_SZ))
        {
            g_nMenuShowDelay = (int)atol(strDelay);
            // The cast to unsigned lets one test catch both ends. "400" stays 400, "9000" becomes
            // 5000, and "-1" turns into a huge unsigned number and becomes 5000 as well.
            if ((UINT)g_nMenuShowDelay > 5000)
                g_nMenuShowDelay = 5000;
        }
    }
    return 0;
}

void CRAZPPopupMenuBar::OnDestroy()
{
    // A submenu closed while the button is still held hands the mouse back
    // to the menu it took it from.
    if (HoldsMouse() && RAZPIsPrimaryButtonDown() && ::IsWindow(m_hwndMouseFrom))
        ::SetCapture(m_hwndMouseFrom);
    m_bHoldsMouse = FALSE;
    // The timers and the pointers they use go together, before the base class tears the window
    // down, so no late tick can reach a button through them.
    KillTimer(idTimerShowSubMenu);
    KillTimer(idTimerCloseSubMenu);
    m_pDelayedPopupMenuButton = NULL;
    m_pDelayedClosePopupMenuButton = NULL;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarMenuButton* pMenuButton =
            DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pMenuButton != NULL && pMenuButton->m_pPopupMenu != NULL &&
            pMenuButton->m_pPopupMenu->GetSafeHwnd() != NULL)
        {
            // Submenus still open save their state now but get WM_CLOSE by post, so they close
            // after this handler has finished and not in the middle of the walk over the buttons.
            pMenuButton->m_pPopupMenu->SaveState();
            pMenuButton->m_pPopupMenu->PostMessage(WM_CLOSE);
        }
    }
    CRAZPToolBar::OnDestroy();
}

// Must be called for a button that is about to go away. OnTimer would otherwise use the stored
// pointer after the delay. Each pointer is cleared with its own timer, and the timer is killed
// only while the bar still has a window.
void CRAZPPopupMenuBar::ForgetDelayedButton(const CRAZPToolbarButton* pButton)
{
    if (pButton == NULL)
        return;
    if (m_pDelayedPopupMenuButton == pButton)
    {
        m_pDelayedPopupMenuButton = NULL;
        if (m_hWnd != NULL)
            KillTimer(idTimerShowSubMenu);
    }
    if (m_pDelayedClosePopupMenuButton == pButton)
    {
        m_pDelayedClosePopupMenuButton = NULL;
        if (m_hWnd != NULL)
            KillTimer(idTimerCloseSubMenu);
    }
}

CFrameWnd* CRAZPPopupMenuBar::GetOwnerFrame() const
{
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    if (pPopup != NULL)
        return pPopup->GetOwnerFrame();
    return RAZPGetTopLevelFrame(this);
}

// ---------------------------------------------------------------------------
// Size and placement
// ---------------------------------------------------------------------------

CSize CRAZPPopupMenuBar::GetMenuImageSize() const
{
    // A locked toolbar related to this menu imposes its own image size, so that the menu's images
    // match those of the toolbar.
    if (m_pRelatedToolBar != NULL && m_pRelatedToolBar->IsLocked())
        return m_pRelatedToolBar->GetLockedImageSize();
    return CRAZPToolBar::GetMenuImageSize();
}

// Measures the visible items in one pass and records the right edge of each column in m_arColumns,
// which AdjustLocations reads later; the size must therefore be calculated before the items are
// placed. Palette mode leaves all of this to the toolbar's layout.
CSize CRAZPPopupMenuBar::CalcSize(BOOL bVertDock)
{
    if (m_bPaletteMode)
        return CRAZPToolBar::CalcSize(bVertDock);

    CSize size(0, 0);
    CClientDC dc((CWnd*)this);
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);

    m_arColumns.RemoveAll();

    CSize sizeImage = GetMenuImageSize();
    sizeImage.cx += 2;
    sizeImage.cy += 2;
    // A row is never lower than a line of text, even with small images. With images 16 high and
    // text 19 high the row measure is max(18, 19) = 19.
    sizeImage.cy = max(sizeImage.cy, (LONG)g_razpGlobalData.nTextHeightHorz);

    const BOOL bCustomize = IsCustomizeMode();
    int nColumnX = 0;      // where the current column starts
    int nColumnHeight = 0;
    int nMaxHeight = 0;
    int nMaxWidth = 0;     // widest item of the current column
    int nColumnWidth = 0;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (!pButton->IsVisible())
            continue;

        CFont* pFontOld = NULL;
        // The default command is measured in the bold font, because bold text is wider and the
        // column would otherwise come out too narrow for it.
        if (m_uiDefaultMenuCmdId != 0 && pButton->m_nID == m_uiDefaultMenuCmdId)
            pFontOld = dc.SelectObject(&g_razpGlobalData.fontBold);
        CSize sizeButton = pButton->OnCalculateSize(&dc, sizeImage, TRUE);
        if (pFontOld != NULL)
            dc.SelectObject(pFontOld);

        // A break item closes the column before it. In customize mode breaks are ignored and the
        // items form a single column, which AdjustLocations and the drop position rely on as well.
        if ((pButton->m_nStyle & RAZP_TBBS_BREAK) && !bCustomize)
        {
            if (nColumnWidth > 0 && nColumnHeight > 0)
            {
                // The extra pixel separates the columns. If the first column's widest item is 100,
                // the entry is 101 and the next column is measured from there. A break before
                // anything has been measured adds no entry, so there are no empty columns.
                nColumnX += nColumnWidth + 1;
                m_arColumns.Add((UINT)nColumnX);
            }
            nMaxHeight = max(nMaxHeight, nColumnHeight);
            nColumnHeight = 0;
            nColumnWidth = 0;
        }

        if (pButton->m_nStyle & TBBS_SEPARATOR)
        {
            sizeButton.cy = nSeparatorHeight;
        }
        else
        {
            // Find must give more than 0, so text that begins with a tab gets no gap.
            if (pButton->m_bShowText && pButton->m_strText.Find(_T('\t')) > 0)
                sizeButton.cx += nAcceleratorGap;

            CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
            // Records whether the item fits the maximum width less the 2 pixels added around the
            // items. With a maximum of 200, an item 198 wide is whole and one 199 wide is not.
            // Without a maximum each menu item counts as whole.
            if (pMenuButton != NULL)
                pMenuButton->m_bWholeText =
                    !(m_iMaxWidth > 0 && sizeButton.cx > m_iMaxWidth - 2);
        }

        nColumnWidth = max(nColumnWidth, (int)sizeButton.cx);
        nMaxWidth = max(nMaxWidth, nColumnWidth);
        nColumnHeight += sizeButton.cy;
    }
    nMaxHeight = max(nMaxHeight, nColumnHeight);

    // nMaxWidth is the widest item of all columns, since a break does not reset it, so the last
    // column is at least as wide as the widest one. Columns of 100 and 80 give 101 + 100 = 201,
    // and 203 with the border.
    size.cx = nColumnX + nMaxWidth;
    size.cy = nMaxHeight;
    // A bar with nothing to show still gets a usable area, for instance as a drop target. The
    // result is 52 by 22 once the border pixels are added.
    if (nMaxWidth == 0 && nMaxHeight == 0)
        size = CSize(50, 20);

    size.cx += 2;
    if (m_iMaxWidth > 0 && size.cx > m_iMaxWidth)
        size.cx = m_iMaxWidth;
    // The last entry is the right edge of the last column. It is added after the width limit has
    // been applied, so the items of that column end inside the window.
    m_arColumns.Add((UINT)size.cx);
    RebuildMnemonicMap();

    dc.SelectObject(pOldFont);
    return CSize(size.cx, size.cy + 2);
}

// Gives each visible item its rectangle, using the columns CalcSize recorded, and each hidden item
// an empty one. It does nothing without a window or while m_bLayoutHeld is set.
void CRAZPPopupMenuBar::AdjustLocations()
{
    if (GetSafeHwnd() == NULL || m_bLayoutHeld)
        return;
    if (m_bPaletteMode)
    {
        CRAZPToolBar::AdjustLocations();
        return;
    }

    // Calculated once and then kept, since the left offset is at least 3 afterwards. With images
    // 16 wide the separators start 16 / 2 + 3 = 11 pixels from the left edge of the column.
    if (m_xSeparatorOffsetLeft == 0)
    {
        m_xSeparatorOffsetLeft = GetMenuImageSize().cx / 2 + 3;
        m_xSeparatorOffsetRight = CRAZPMenuGlyphs::Size().cx;
    }

    CRect rectClient;
    GetClientRect(rectClient);

    const BOOL bCustomize = IsCustomizeMode();
    const int nRowHeight = GetRowHeight();
    // Scrolling moves the items, not the window. With rows of 20 and m_iOffset 3 the first item
    // starts at -59, so three rows lie above the client area.
    int y = rectClient.top - nRowHeight * m_iOffset + 1;
    int x = rectClient.left;
    int nColumn = 0;
    int xColumnRight = (m_arColumns.GetSize() == 0 || bCustomize) ? rectClient.right
                                                                   : (int)m_arColumns[0];
    // A break on the first visible item starts no new column. This agrees with CalcSize, which
    // records a column only when items stand before the break.
    BOOL bColumnTop = TRUE;

    CClientDC dc((CWnd*)this);
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);
    CSize sizeImage = GetMenuImageSize();
    sizeImage.cx += 2;
    sizeImage.cy += 2;
    sizeImage.cy = max(sizeImage.cy, (LONG)g_razpGlobalData.nTextHeightHorz);

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);

        CRect rectButton(0, 0, 0, 0);
        if (pButton->IsVisible())
        {
            // The last test keeps nColumn inside m_arColumns when there are more breaks than
            // recorded columns. The items then stay in the current column.
            if ((pButton->m_nStyle & RAZP_TBBS_BREAK) && !bColumnTop && !bCustomize &&
                nColumn + 1 < m_arColumns.GetSize())
            {
                x = xColumnRight + 1;
                nColumn++;
                xColumnRight = (int)m_arColumns[nColumn];
                // A new column starts at the same scrolled top as the first, so all columns scroll
                // together.
                y = rectClient.top - nRowHeight * m_iOffset + 1;
            }

            if (pButton->m_nStyle & TBBS_SEPARATOR)
            {
                rectButton.SetRect(x + m_xSeparatorOffsetLeft, y,
                                   xColumnRight - m_xSeparatorOffsetRight, y + nSeparatorHeight);
            }
            else
            {
                CSize sizeButton = pButton->OnCalculateSize(&dc, sizeImage, TRUE);
                rectButton.SetRect(x, y, xColumnRight, y + sizeButton.cy);
            }
            y = rectButton.bottom;
            bColumnTop = FALSE;
        }

        // An item's hooks may take it, or the menu, away: the layout stops.
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        if (!RAZPNotify(guard, [&] { pButton->SetRect(rectButton); }))
            return;
    }
    dc.SelectObject(pOldFont);

    if (!UpdateTooltips())
        return;
    NoteItemUnderCursor();
}

// Run at the end of the layout. When the menu opened with an item already under the cursor, the
// cleared flag makes OnLButtonUp skip the toolbar's handling, so releasing the opening press does
// not run that item. The next press sets the flag again.
void CRAZPPopupMenuBar::NoteItemUnderCursor()
{
    // Where the cursor was for the input being handled (the press that
    // opens the menu), not where a fast hand has moved it since.
    CRect rectClient;
    GetClientRect(rectClient);
    const DWORD dwPos = ::GetMessagePos();
    CPoint ptCursor((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    ScreenToClient(&ptCursor);
    if (rectClient.PtInRect(ptCursor) && HitTest(ptCursor) >= 0)
        m_bIsClickOutsideItem = FALSE;
}

BOOL CRAZPPopupMenuBar::MakesToolTipOnFirstUse() const
{
    // The comparison is with the exact class, so a derived bar gets FALSE unless it overrides
    // this.
    return GetRuntimeClass() == RUNTIME_CLASS(CRAZPPopupMenuBar);
}

void CRAZPPopupMenuBar::RepositionContents()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRAZPSenderGuard guard(this);
    // RAZPNotify runs the step and answers FALSE when the guarded bar did not survive it. After
    // that no member may be used, so the function returns at once.
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    Invalidate();
    UpdateWindow();

    // In customize mode items can be added, removed or change their width, so the popup window
    // around the bar is laid out again too.
    if (IsCustomizeMode())
    {
        CRAZPPopupMenu* pPopup = GetPopupMenu();
        if (pPopup != NULL)
            pPopup->RecalcLayout();
    }
}

void CRAZPPopupMenuBar::RecalcLayout()
{
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { RepositionContents(); }))
        return;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Takes the index of the first row in view and moves the items by whole rows. It checks no range
// and does not itself invalidate the bar, so the caller supplies a valid row and the repaint.
void CRAZPPopupMenuBar::SetFirstVisibleRow(int iRow)
{
    if (iRow == m_iOffset)
        return;
    m_iOffset = iRow;
    AdjustLocations();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CRAZPPopupMenuBar::OnFillBackground(CDC* pDC)
{
    // The band behind rarely used items is drawn only when recently used menus are on, the bar is
    // neither a palette nor being customized, and the popup was opened by a button.
    if (!CRAZPMenuBar::m_bRecentlyUsedMenus || IsCustomizeMode() || m_bPaletteMode)
        return;
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    if (pPopup == NULL || pPopup->GetParentButton() == NULL)
        return;

    // Neighbouring rare items share one band, and a separator inside the run belongs to it. Rare
    // items at 20 to 40 and 48 to 68 with a separator between them, followed by a common item at
    // 68, give one band from 20 to 68.
    CRect rectRarely;
    rectRarely.SetRectEmpty();
    BOOL bInRun = FALSE;
    CRAZPToolbarButton* pLast = NULL;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (!pButton->IsVisible() || pButton->m_rect.IsRectEmpty())
            continue;
        pLast = pButton;

        const BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        // Ids 0 and -1 carry no command whose use could be counted, so such items are never rare
        // and end a run.
        const BOOL bRare = !bSeparator && pButton->m_nID != 0 && pButton->m_nID != (UINT)-1 &&
                           IsCommandRarelyUsed(pButton->m_nID);
        if (bRare)
        {
            if (!bInRun)
            {
                rectRarely = pButton->m_rect;
                bInRun = TRUE;
            }
            rectRarely.bottom = pButton->m_rect.bottom;
        }
        else if (bSeparator && bInRun)
        {
            rectRarely.bottom = pButton->m_rect.bottom;
        }
        else if (bInRun)
        {
            rectRarely.bottom = pButton->m_rect.top;
            CRAZPVisualManager::GetInstance()->DrawRarelyUsedMenuBand(pDC, rectRarely);
            bInRun = FALSE;
        }
    }
    // A run that reaches the end of the menu has no common item after it to close it, so its band
    // is drawn here down to the last visible item.
    if (bInRun && pLast != NULL)
    {
        rectRarely.bottom = pLast->m_rect.bottom;
        CRAZPVisualManager::GetInstance()->DrawRarelyUsedMenuBand(pDC, rectRarely);
    }
}

void CRAZPPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    // Items of a menu stand one under the other: its separators run across it.
    CRAZPVisualManager::GetInstance()->DrawSeparator(pDC, this, rect, m_bPaletteMode ? bHorz : FALSE);
}

void CRAZPPopupMenuBar::DrawDragMarker(CDC* pDC)
{
    if (m_bPaletteMode)
    {
        CRAZPToolBar::DrawDragMarker(pDC);
        return;
    }
    // The marker looks like a lying I: a horizontal line with a bar at each end, all two pixels
    // thick. The two passes draw neighbouring lines; for a rectangle from 100 to 106 the
    // horizontal ones are at 102 and 103.
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    const CRect& rect = m_rectDrag;
    for (int i = 0; i < 2; i++)
    {
        const int y = rect.CenterPoint().y + i - 1;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->MoveTo(rect.left + i, rect.top);
        pDC->LineTo(rect.left + i, rect.bottom);
        pDC->MoveTo(rect.right - i - 1, rect.top);
        pDC->LineTo(rect.right - i - 1, rect.bottom);
    }
    pDC->SelectObject(pOldPen);
}

// Returns the index at which a dropped button would be inserted, from 0 to GetCount(), and the
// marker rectangle to draw there. Palette mode has no such position here and gives -1 with an
// empty rectangle.
int CRAZPPopupMenuBar::FindDropIndex(const CPoint point, CRect& rectDrag) const
{
    rectDrag.SetRectEmpty();
    if (m_bPaletteMode)
        return -1;

    CRect rectClient;
    GetClientRect(rectClient);
    if (m_Buttons.IsEmpty())
    {
        rectDrag = rectClient;
        rectDrag.bottom = rectDrag.top + 6;
        return 0;
    }

    int iIndex = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; iIndex++)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        const CRect rect = pButton->m_rect;
        if (point.y < rect.top)
        {
            rectDrag.SetRect(rect.left, rect.top - 3, rect.right, rect.top + 3);
            return iIndex;
        }
        if (point.y < rect.bottom)
        {
            // The nearer edge of the item decides. For an item from 20 to 40, y = 30 inserts
            // before it, since 10 <= 10, while y = 31 inserts after it. The marker straddles the
            // chosen edge by 3 pixels on each side.
            if (point.y - rect.top <= rect.bottom - point.y)
            {
                rectDrag.SetRect(rect.left, rect.top - 3, rect.right, rect.top + 3);
                return iIndex;
            }
            rectDrag.SetRect(rect.left, rect.bottom - 3, rect.right, rect.bottom + 3);
            return iIndex + 1;
        }
    }
    // Below the last item the button goes to the end, and the marker is kept inside the client
    // area so that it stays visible.
    rectDrag.SetRect(rectClient.left, rectClient.bottom - 9, rectClient.right, rectClient.bottom - 3);
    return GetCount();
}

void CRAZPPopupMenuBar::GetMarkerRect(CRAZPToolbarButton* pButton, CRect& rectMarker, BOOL bHorz)
{
    // For the last button of a palette row the marker is a strip 5 pixels high under the button,
    // reaching to the right edge of the client area, because the next place is in the row below.
    if (m_bPaletteMode && pButton != NULL && pButton->m_bWrap)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        rectMarker.SetRect(pButton->m_rect.left, pButton->m_rect.bottom, rectClient.right,
                           pButton->m_rect.bottom + 5);
        return;
    }
    if (pButton != NULL)
        rectMarker = pButton->m_rect;
    else
        CRAZPToolBar::GetMarkerRect(pButton, rectMarker, bHorz);
}

// ---------------------------------------------------------------------------
// Highlight, submenus and timers
// ---------------------------------------------------------------------------

void CRAZPPopupMenuBar::OnChangeHot(int iHot)
{
    // A request to clear the hot item is refused while the cursor still lies on it. The highlight
    // is put back and neither timers nor submenus change.
    if (iHot == -1)
    {
        // Where the mouse was for the input being handled (a move off the
        // item, a key), not where a fast hand has moved it since.
        const DWORD dwPos = ::GetMessagePos();
        CPoint ptCursor((short)LOWORD(dwPos), (short)HIWORD(dwPos));
        ScreenToClient(&ptCursor);
        if (HitTest(ptCursor) == m_iHot && m_iHot >= 0)
        {
            m_iHighlighted = m_iHot;
            return;
        }
    }

    // The item whose submenu is open is found by asking the buttons, not from m_iHot, because the
    // highlight may have moved on while that submenu waits to be closed.
    CRAZPToolbarMenuButton* pCurrPopupMenuButton = NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarMenuButton* pMenuButton =
            DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pMenuButton != NULL && pMenuButton->IsDroppedDown())
        {
            pCurrPopupMenuButton = pMenuButton;
            break;
        }
    }

    CRAZPToolbarMenuButton* pMenuButton = NULL;
    if (iHot >= 0)
        pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, GetButton(iHot));

    // Three cases follow. Moving to another item closes the open submenu, at once or after the
    // delay, and may open a new one. Returning to the item whose submenu waits to close cancels
    // the closing. Otherwise only the hot index changes.
    if (pMenuButton != pCurrPopupMenuButton)
    {
        if (pCurrPopupMenuButton != NULL)
        {
            const MSG* pMsg = GetCurrentMessage();
            // A highlight moved by a key closes the submenu at once. With the mouse it waits, so
            // the hand may cut across other items on its way into the submenu.
            const BOOL bKey = pMsg != NULL && pMsg->message == WM_KEYDOWN;
            if (IsCustomizeMode() || bKey)
            {
                KillTimer(idTimerCloseSubMenu);
                m_pDelayedClosePopupMenuButton = NULL;
                // The submenu that closes and this menu's new turn tell the
                // frame, whose handler may close this menu.
                CRAZPSenderGuard guard(this);
                if (!RAZPNotify(guard, [&] { pCurrPopupMenuButton->OnCancelMode(); }))
                    return;
                CRAZPPopupMenu* pPopup = GetPopupMenu();
                if (pPopup != NULL)
                {
                    // The closed submenu was the active popup, so this menu is made the active one
                    // again and the next keys come here.
                    CRAZPPopupMenu::ActivatePopupMenu(pPopup->GetOwnerFrame(), pPopup);
                    if (!guard.Lived())
                        return;
                }
            }
            else
            {
                m_pDelayedClosePopupMenuButton = pCurrPopupMenuButton;
                m_pDelayedClosePopupMenuButton->m_bToBeClosed = TRUE;
                // One millisecond less than the opening delay StartPopupMenuTimer uses with a
                // factor of 1. A delay of 500 gives 499 here, and a delay of 0 stays 0 instead of
                // becoming negative.
                SetTimer(idTimerCloseSubMenu, max(0, g_nMenuShowDelay - 1), NULL);
                InvalidateRect(pCurrPopupMenuButton->m_rect);
            }
        }

        if (pMenuButton != NULL &&
            (pMenuButton->m_nID == (UINT)-1 || pMenuButton->m_bDrawDownArrow))
        {
            // A submenu opens after the delay, from the timer; in customize
            // mode it opens at once and tells the frame, whose handler may
            // close this menu.
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { pMenuButton->OnClick(this, TRUE); }))
                return;
        }

        // The mouse has reached an item of this submenu while the parent menu was counting down to
        // close it. The parent drops that countdown and highlights the item that opened this menu
        // again.
        CRAZPPopupMenu* pPopup = GetPopupMenu();
        if (pPopup != NULL && pPopup->GetParentButton() != NULL)
        {
            CRAZPPopupMenu* pParentPopup = pPopup->GetParentPopupMenu();
            if (pParentPopup != NULL)
            {
                CRAZPPopupMenuBar* pParentBar = pParentPopup->GetMenuBar();
                if (pParentBar != NULL &&
                    pParentBar->m_pDelayedClosePopupMenuButton == pPopup->GetParentButton())
                    pParentBar->RestoreDelayedSubMenu();
            }
        }
    }
    else if (pMenuButton != NULL && pMenuButton == m_pDelayedClosePopupMenuButton)
    {
        // The mark, the pointer and the timer are undone together. A mark left set would keep the
        // item shown as closing, and a timer left running would come back to it.
        m_pDelayedClosePopupMenuButton->m_bToBeClosed = FALSE;
        m_pDelayedClosePopupMenuButton = NULL;
        KillTimer(idTimerCloseSubMenu);
    }

    // Stored only now, because the test at the top compares the cursor with the previous hot item.
    m_iHot = iHot;

    if (g_bSendMenuSelectMsg)
    {
        CRAZPPopupMenu* pPopup = GetPopupMenu();
        CWnd* pOwner = pPopup != NULL ? pPopup->GetMessageWnd() : NULL;
        // The receiver is the popup's own message window if it has one, then the owner frame, then
        // the application's main window.
        if (pOwner == NULL)
            pOwner = GetOwnerFrame();
        if (pOwner == NULL)
            pOwner = AfxGetMainWnd();
        CRAZPToolbarButton* pButton = iHot >= 0 ? GetButton(iHot) : NULL;
        if (pOwner != NULL && pButton != NULL)
        {
            UINT nFlags = MF_HILITE;
            UINT nItem = pButton->m_nID;
            if (pButton->m_nStyle & TBBS_DISABLED)
                nFlags |= MF_DISABLED;
            if (pButton->m_nStyle & TBBS_CHECKED)
                nFlags |= MF_CHECKED;
            // WM_MENUSELECT identifies a submenu item by its position and a command by its id. A
            // submenu at position 3 is therefore sent as 3 with MF_POPUP, not as its id -1.
            if (pButton->m_nID == (UINT)-1)
            {
                nFlags |= MF_POPUP;
                nItem = (UINT)iHot;
            }
            pOwner->SendMessage(WM_MENUSELECT, MAKEWPARAM(nItem, nFlags),
                                (LPARAM)(pPopup != NULL ? pPopup->GetHMenu() : NULL));
        }
    }
}

// Starts the wait after which OnTimer opens the submenu of pMenuButton, or only cancels a running
// wait when it is NULL. The time is the factor times the delay, so 2 and 500 give 1000
// milliseconds, and at least 1 when the delay is 0.
void CRAZPPopupMenuBar::StartPopupMenuTimer(CRAZPToolbarMenuButton* pMenuButton, int nDelayFactor)
{
    if (m_pDelayedPopupMenuButton != NULL)
        KillTimer(idTimerShowSubMenu);

    m_pDelayedPopupMenuButton = pMenuButton;
    if (pMenuButton == NULL)
        return;

    // The item's submenu is still open and only waiting to be closed, so it is kept instead of
    // being opened a second time.
    if (pMenuButton == m_pDelayedClosePopupMenuButton)
    {
        m_pDelayedPopupMenuButton = NULL;
        RestoreDelayedSubMenu();
        return;
    }
    SetTimer(idTimerShowSubMenu, max(1, nDelayFactor * g_nMenuShowDelay), NULL);
}

void CRAZPPopupMenuBar::CloseDelayedSubMenu()
{
    if (m_pDelayedClosePopupMenuButton == NULL)
        return;
    KillTimer(idTimerCloseSubMenu);
    CRAZPToolbarMenuButton* pButton = m_pDelayedClosePopupMenuButton;
    // Cleared before the call, because closing the submenu can run code that destroys this bar.
    // Nothing is touched after OnCancelMode, and callers that go on use a guard.
    m_pDelayedClosePopupMenuButton = NULL;
    pButton->OnCancelMode();
}

void CRAZPPopupMenuBar::RestoreDelayedSubMenu()
{
    if (m_pDelayedClosePopupMenuButton == NULL)
        return;

    m_pDelayedClosePopupMenuButton->m_bToBeClosed = FALSE;
    // The button's menu that opens again tells the frame, whose handler may close this menu.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { SetHot(m_pDelayedClosePopupMenuButton); }))
        return;

    // The highlight follows the hot item back to the button of the kept submenu. Both affected
    // items are repainted at once, so two items do not look highlighted together.
    const int iPrevHighlighted = m_iHighlighted;
    m_iHighlighted = m_iHot;
    m_pDelayedClosePopupMenuButton = NULL;

    if (iPrevHighlighted != m_iHighlighted)
    {
        if (iPrevHighlighted >= 0)
            InvalidateButton(iPrevHighlighted);
        if (m_iHighlighted >= 0)
            InvalidateButton(m_iHighlighted);
        UpdateWindow();
    }
    KillTimer(idTimerCloseSubMenu);
}

void CRAZPPopupMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    // present state: the timers ask whether the mouse rests on an item now.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);

    if (nIDEvent == idTimerShowSubMenu)
    {
        KillTimer(idTimerShowSubMenu);
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->ShowWindow(SW_HIDE);

        // The cursor has returned to the item whose submenu is still open, so no other submenu may
        // open now.
        if (m_pDelayedClosePopupMenuButton != NULL &&
            m_pDelayedClosePopupMenuButton->m_rect.PtInRect(ptCursor))
            return;

        // The submenu that closes tells the frame, whose handler may close this menu.
        CRAZPSenderGuard guard(this);
        // The old submenu closes before the new one opens, so this menu does not show two at the
        // same time.
        if (!RAZPNotify(guard, [&] { CloseDelayedSubMenu(); }))
            return;

        CRAZPToolbarMenuButton* pDelayedPopupMenuButton = m_pDelayedPopupMenuButton;
        // The pointer is moved to a local first, since opening a menu may run code that starts a
        // new wait or ends this bar.
        m_pDelayedPopupMenuButton = NULL;

        // The highlight may have moved during the delay, by mouse or by key. The submenu opens
        // only if its item is still the highlighted one.
        if (pDelayedPopupMenuButton != NULL && m_iHighlighted >= 0 &&
            m_iHighlighted < GetCount() && GetButton(m_iHighlighted) == pDelayedPopupMenuButton)
        {
            // The show-all item expands its popup instead of opening one.
            CRAZPShowAllButton* pShowAll = DYNAMIC_DOWNCAST(CRAZPShowAllButton, pDelayedPopupMenuButton);
            if (pShowAll != NULL)
            {
                CRAZPPopupMenu* pPopup = GetPopupMenu();
                if (pPopup != NULL)
                    pPopup->ExpandToAllItems();
                return;
            }
            pDelayedPopupMenuButton->OpenPopupMenu(this);
        }
    }
    else if (nIDEvent == idTimerCloseSubMenu)
    {
        KillTimer(idTimerCloseSubMenu);
        if (m_pDelayedClosePopupMenuButton != NULL &&
            !m_pDelayedClosePopupMenuButton->m_rect.PtInRect(ptCursor))
        {
            CRAZPToolbarMenuButton* pButton = m_pDelayedClosePopupMenuButton;
            m_pDelayedClosePopupMenuButton = NULL;
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { pButton->OnCancelMode(); }))
                return;

            // With the submenu gone this popup takes its place as the active one.
            CRAZPPopupMenu* pPopup = GetPopupMenu();
            if (pPopup != NULL)
                CRAZPPopupMenu::ActivatePopupMenu(pPopup->GetOwnerFrame(), pPopup);
        }
    }
    else if (nIDEvent == idTimerAccFocus)
    {
        KillTimer(idTimerAccFocus);
        CRect rectClient;
        GetClientRect(rectClient);
        // The event is sent only if the mouse still rests on the item that started the timer.
        // Accessibility child ids start at 1, since 0 means the object itself, so item index 4 is
        // reported as 5.
        if (rectClient.PtInRect(ptCursor) && m_iAccHotItem >= 0 && HitTest(ptCursor) == m_iAccHotItem)
            g_razpGlobalData.NotifyWinEvent(0x8005, GetParent()->GetSafeHwnd(), OBJID_CLIENT,
                                            m_iAccHotItem + 1);
    }
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

// The menu bars of a popup chain, from this one outwards, by their windows:
// what a command runs may destroy any of them.
static void GetChainBars(const CRAZPPopupMenuBar* pBar, CArray<HWND, HWND>& arBars)
{
    arBars.Add(pBar->GetSafeHwnd());
    CRAZPPopupMenu* pPopup = pBar->GetPopupMenu();
    // Popups without a menu bar add nothing, but the walk goes on through them to their parents.
    for (CRAZPPopupMenu* pParent = pPopup != NULL ? pPopup->GetParentPopupMenu() : NULL; pParent != NULL;
         pParent = pParent->GetParentPopupMenu())
    {
        if (pParent->GetMenuBar() != NULL)
            arBars.Add(pParent->GetMenuBar()->GetSafeHwnd());
    }
}

static void SetChainCommandRunning(const CArray<HWND, HWND>& arBars, BOOL bSet)
{
    for (INT_PTR i = 0; i < arBars.GetSize(); i++)
    {
        // The bar is looked up again from its window each time. One destroyed since the list was
        // made yields NULL and is skipped, which a stored pointer could not tell.
        CRAZPPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, CWnd::FromHandlePermanent(arBars[i]));
        if (pBar != NULL && ::IsWindow(arBars[i]))
            pBar->m_bIsRunningCommand = bSet;
    }
}

void CRAZPPopupMenuBar::SetMenuCommandRunning(BOOL bSet)
{
    // Set directly as well, so that the flag also holds when this bar has no window and the lookup
    // through the handles cannot find it.
    m_bIsRunningCommand = bSet;
    CArray<HWND, HWND> arChain;
    GetChainBars(this, arChain);
    SetChainCommandRunning(arChain, bSet);
}

// A hidden button of the chevron's bar runs its own command (TRUE); the
// command's code may destroy this menu.
static BOOL InvokeChevronCommand(CRAZPPopupMenuBar* pBar, CCustomizeButton* pChevron,
                                 const CRAZPToolbarButton* pMenuItem, const CRAZPSenderGuard& guard)
{
    BOOL bRan = FALSE;
    // When the bar did not survive, the answer is TRUE although bRan may not be set.
    // InvokeMenuCommand then does not go on to send the command a second time, and its own test
    // for a live bar ends the work.
    return RAZPNotify(guard, [&] { bRan = pChevron->InvokeCommand(pBar, pMenuItem); }) ? bRan : TRUE;
}

// Runs a chosen command and closes the menu. The order is: idle prompt, toolbar deactivated,
// command handed on, parent button told, popup destroyed. With uiCmdId 0 no command runs and the
// menu just closes. pMenuItem may be NULL, for the mnemonic of a hidden item, and the chosen index
// is then -1.
void CRAZPPopupMenuBar::InvokeMenuCommand(UINT uiCmdId, const CRAZPToolbarButton* pMenuItem)
{
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    // The handle is kept apart from the pointer, so the end of the function can ask whether the
    // window still exists.
    const HWND hwndPopup = pPopup != NULL ? pPopup->GetSafeHwnd() : NULL;
    // The prompt's owner, the toolbar, the command and the parent button
    // run code of their own that may destroy this menu (and this bar with
    // it): the bar is asked again after each of them.
    CRAZPSenderGuard guard(this);
    const auto IsLive = [&] { return guard.Lived(); };
    CArray<HWND, HWND> arChain;
    // Collected before any other code runs, while the links from popup to parent popup are all
    // intact.
    GetChainBars(this, arChain);
    int iChosen = -1;
    int iIndex = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; iIndex++)
    {
        if (m_Buttons.GetNext(pos) == pMenuItem)
        {
            iChosen = iIndex;
            break;
        }
    }

    // The prompt goes to the popup's message window, then to the command target unless the menu is
    // tracked, then to the bar's owner, and last to its parent.
    CWnd* pWndPrompt = pPopup != NULL ? pPopup->GetMessageWnd() : NULL;
    if (pWndPrompt == NULL && !m_bTrackMode)
        pWndPrompt = GetCommandTarget();
    if (pWndPrompt == NULL)
        pWndPrompt = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pWndPrompt != NULL && pWndPrompt->GetSafeHwnd() != NULL &&
        !RAZPSendNotice(guard, pWndPrompt, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0))
        return;

    // The toolbar that opened the outermost popup of the chain.
    CRAZPPopupMenu* pOuter = pPopup;
    while (pOuter != NULL && pOuter->GetParentPopupMenu() != NULL)
        pOuter = pOuter->GetParentPopupMenu();
    if (pOuter != NULL)
    {
        CRAZPToolBar* pToolBar = pOuter->GetParentToolBar();
        if (pToolBar != NULL && pToolBar->GetSafeHwnd() != NULL)
            pToolBar->Deactivate();
        if (!IsLive())
            return;
    }

    if (uiCmdId != 0)
    {
        // From here each way out must clear the flag again, for the bars further out may live on
        // after this one and would otherwise stay marked as running a command.
        SetChainCommandRunning(arChain, TRUE);
        RAZPPlayMenuSound(1);

        BOOL bLived = TRUE;
        if (m_bListMode && pPopup != NULL)
        {
            bLived = RAZPNotify(guard, [&] { pPopup->OnChooseItem(uiCmdId); });
        }
        else if (m_bTrackMode)
        {
            // The context-menu manager takes the tracking result; without it
            // the id goes nowhere.
            if (g_pContextMenuManager != NULL)
                g_pContextMenuManager->SetLastCommand(uiCmdId);
        }
        else if (pPopup != NULL && DYNAMIC_DOWNCAST(CCustomizeButton, pPopup->GetParentButton()) != NULL &&
                 InvokeChevronCommand(this, (CCustomizeButton*)pPopup->GetParentButton(), pMenuItem, guard))
        {
            // A hidden button of the chevron's bar ran its own command.
        }
        else
        {
            // Only commands that take this ordinary path are counted as used. Choices in list
            // mode, tracked menus and commands run through the chevron do not get here.
            AddCommandUsage(uiCmdId);
            // Ids from 0xF000 to 0xF1EF are system commands and need another message. SC_CLOSE,
            // 0xF060, goes out as WM_SYSCOMMAND, while 0xE100 goes out as WM_COMMAND.
            const UINT nMsg = (uiCmdId >= 0xF000 && uiCmdId < 0xF1F0) ? WM_SYSCOMMAND : WM_COMMAND;

            if (pPopup != NULL && pPopup->GetMessageWnd() != NULL)
            {
                pPopup->PostCommand(uiCmdId);
            }
            else if (!RAZPInvokeUserTool(uiCmdId) && IsLive())
            {
                // A command that is not a user tool is posted, not sent, so its handler runs when
                // the message loop gets to it and not inside this click.
                CWnd* pOwner = GetCommandTarget();
                if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
                    pOwner->PostMessage(nMsg, uiCmdId, 0);
            }

            if (IsLive() && pPopup != NULL && pPopup->m_pParentRibbonElement != NULL)
            {
                CRAZPBaseRibbonElement* pElement = pPopup->m_pParentRibbonElement;
                // The ribbon element lets go of the popup, and the popup of the element, before
                // CloseParentPopup runs, so neither reaches the other while the outer popup
                // closes.
                pElement->SetDroppedDown(NULL);
                pPopup->m_pParentRibbonElement = NULL;
                bLived = RAZPNotify(guard, [&] { pElement->CloseParentPopup(uiCmdId); });
            }
        }
        if (!bLived || !IsLive())
        {
            // The bar is gone, so only locals and globals are used: the handle list to clear the
            // flag on the bars that are left, and the index of the chosen item.
            SetChainCommandRunning(arChain, FALSE);
            g_nLastMenuItemIndex = iChosen;
            return;
        }
    }

    g_nLastMenuItemIndex = iChosen;
    // The choice goes with the command to the button that opened the popup.
    if (uiCmdId != 0 && pPopup != NULL && pPopup->GetParentButton() != NULL)
    {
        CRAZPToolbarMenuButton* pParentButton = pPopup->GetParentButton();
        CRAZPSenderGuard guardButton(pParentButton->LiveMark());
        if (!RAZPNotify(guard, [&] { pParentButton->OnMenuItemChosen(g_nLastMenuItemIndex); }))
        {
            SetChainCommandRunning(arChain, FALSE);
            return;
        }
        // The choice may have taken the button away with its bar: the popup
        // that goes now forgets it.
        if (!guardButton.Lived() && pPopup->m_pParentBtn == pParentButton)
            pPopup->m_pParentBtn = NULL;
    }

    // Choosing from a palette changes the button that opened it: it takes over the command and its
    // image and is repainted. The parent button is read again because the step above may have
    // cleared it.
    if (m_bPaletteMode && pPopup != NULL && pPopup->GetParentButton() != NULL && uiCmdId != 0)
    {
        CRAZPToolbarMenuButton* pParentBtn = pPopup->GetParentButton();
        pParentBtn->m_nID = uiCmdId;
        pParentBtn->SetImage(RAZPGetCmdImage(uiCmdId, FALSE));
        CWnd* pParentBar = pParentBtn->GetParentWnd();
        if (pParentBar != NULL && pParentBar->GetSafeHwnd() != NULL)
            pParentBar->InvalidateRect(pParentBtn->m_rect);
    }

    SetChainCommandRunning(arChain, FALSE);

    // The popup (with this bar) goes; it is deleted once the handler that
    // brought us here has returned.
    if (hwndPopup != NULL && ::IsWindow(hwndPopup))
        ::DestroyWindow(hwndPopup);
}

// Returns FALSE when nothing was done: no button, a disabled item or a submenu item. TRUE means
// the click is used up, and the menu may already be gone by then.
BOOL CRAZPPopupMenuBar::OnSendCommand(const CRAZPToolbarButton* pButton)
{
    if (pButton == NULL)
        return FALSE;

    // Tested before the disabled state, because a disabled item of this class still handles its
    // own click.
    CRAZPCustomizeMenuButton* pCustomize =
        DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, (CObject*)pButton);
    // last act: the item's answer is the bar's
    if (pCustomize != NULL && (pButton->m_nStyle & TBBS_DISABLED))
        return pCustomize->OnClickMenuItem();

    if ((pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == (UINT)-1)
        return FALSE;

    CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, (CObject*)pButton);
    if (pMenuButton != NULL)
    {
        // An item whose popup is open runs nothing, also when it has a
        // command of its own (a colour item): the release only ends the
        // click that opened the popup.
        if (pMenuButton->IsDroppedDown())
            return TRUE;
        // The item's own click may close the menu with this bar.
        CRAZPSenderGuard guard(this, pMenuButton->LiveMark());
        BOOL bHandled = FALSE;
        // Both outcomes mean that the click is finished: either the bar or the item did not
        // survive it, or the item handled it itself. Only an unhandled click goes on to the
        // ordinary command.
        if (!RAZPNotify(guard, [&] { bHandled = pMenuButton->OnClickMenuItem(); }) || bHandled)
            return TRUE;
        CRAZPShowAllButton* pShowAll = DYNAMIC_DOWNCAST(CRAZPShowAllButton, pMenuButton);
        if (pShowAll != NULL)
        {
            // last act: the item's click ends the bar's work
            pShowAll->OnClick(this, FALSE);
            return TRUE;
        }
    }

    InvokeMenuCommand(pButton->m_nID, pButton);
    return TRUE;
}

CWnd* CRAZPPopupMenuBar::GetCommandTarget() const
{
    // A tracked menu has no target, because its result goes to the context menu manager in
    // InvokeMenuCommand.
    if (m_bTrackMode)
        return NULL;
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    // With a message window set, commands go through the popup itself, which passes them on to
    // that window.
    if (pPopup != NULL && pPopup->GetMessageWnd() != NULL)
        return pPopup;
    CWnd* pTarget = CRAZPToolBar::GetCommandTarget();

    // A submenu is owned by its parent popup, which handles no command of
    // its own: the chain's commands go where its outermost bar sends them.
    CRAZPPopupMenu* pOwnerPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, pTarget);
    if (pOwnerPopup != NULL && pOwnerPopup != pPopup)
    {
        CRAZPPopupMenuBar* pOwnerBar = pOwnerPopup->GetMenuBar();
        // Asks the bar of the owning popup, which may ask its own owner in turn, until a target
        // that is not another popup is found. The test against this bar keeps it from calling
        // itself without end.
        if (pOwnerBar != NULL && pOwnerBar != this && pOwnerBar->GetSafeHwnd() != NULL)
            return pOwnerBar->GetCommandTarget();
    }
    return pTarget;
}

// ---------------------------------------------------------------------------
// Keyboard
// ---------------------------------------------------------------------------

BOOL CRAZPPopupMenuBar::IsNavigableItem(int iIndex) const
{
    CRAZPToolbarButton* pButton = GetButton(iIndex);
    // Disabled items pass, so the highlight can rest on them as in a Windows menu. Separators,
    // hidden items and items without a rectangle do not.
    return pButton != NULL && !(pButton->m_nStyle & TBBS_SEPARATOR) && pButton->IsVisible() &&
           !pButton->m_rect.IsRectEmpty();
}

// Searches from the item after or before iStart; iStart itself is reached only at the end of a
// full round. It may lie just outside the range, as -1 or GetCount(). In a menu of 5 navigable
// items, going forward from 4 gives 0 with wrapping and -1 without.
int CRAZPPopupMenuBar::FindNextItem(int iStart, BOOL bForward, BOOL bWrap) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;

    // At most one full round; a menu without items that can take the
    // highlight gives -1.
    int i = iStart;
    for (int nStep = 0; nStep < nCount; nStep++)
    {
        if (bForward)
        {
            i++;
            if (i >= nCount)
            {
                if (!bWrap)
                    return -1;
                i = 0;
            }
        }
        else
        {
            i--;
            if (i < 0)
            {
                if (!bWrap)
                    return -1;
                i = nCount - 1;
            }
        }
        if (IsNavigableItem(i))
            return i;
    }
    return -1;
}

// Returns TRUE when the key is used up, also when the menu was closed by it, and FALSE to leave
// the key to the caller.
BOOL CRAZPPopupMenuBar::OnKey(UINT nChar)
{
    const BOOL bCustomize = IsCustomizeMode();
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const int iOldHighlighted = m_iHighlighted;
    // A submenu that opens, a command that runs and the frame's say on them
    // may close this menu.
    CRAZPSenderGuard guard(this);

    if (nChar == VK_TAB)
        nChar = bShift ? VK_UP : VK_DOWN;

    switch (nChar)
    {
    case VK_RETURN:
    {
        CRAZPToolbarButton* pButton = m_iHighlighted >= 0 ? GetButton(m_iHighlighted) : NULL;
        if (pButton == NULL)
            return TRUE;
        // A submenu, or an item whose popup opens without a menu (a colour
        // item), opens; a command item runs.
        CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
        if (pMenuButton != NULL && (pMenuButton->m_nID == (UINT)-1 || pMenuButton->IsEmptyMenuAllowed()) &&
            DYNAMIC_DOWNCAST(CRAZPShowAllButton, pMenuButton) == NULL)
        {
            CRAZPSenderGuard guardItem(this, pMenuButton->LiveMark());
            BOOL bOpened = FALSE;
            // The Home key sent to the new menu puts the highlight on its first item, so the
            // keyboard can continue there without another key.
            if (RAZPNotify(guardItem, [&] { bOpened = pMenuButton->OpenPopupMenu(this); }) && bOpened &&
                pMenuButton->m_pPopupMenu != NULL)
                pMenuButton->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
            return TRUE;
        }
        // The frame's prompt handler may destroy the menu or take the item.
        CWnd* pOwner = GetOwnerFrame();
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        if (pOwner != NULL && !RAZPSendNotice(guard, pOwner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0))
            return TRUE;
        OnSendCommand(pButton);
        return TRUE;
    }

    case VK_PRIOR:
    case VK_NEXT:
        if (m_bListMode && m_nPageRows >= 1)
        {
            // Each step shows its item's prompt, whose handler may destroy
            // the menu.
            CRAZPSenderGuard guard(this);
            // While the flag is set the single steps send no accessibility event. A page of 10
            // rows takes ten Up or Down steps but reports just the item it ends on. In list mode
            // the steps stop at the ends, so a page never wraps.
            m_bPaging = TRUE;
            for (int i = 0; i < m_nPageRows; i++)
                if (!RAZPNotify(guard, [&] { OnKey(nChar == VK_PRIOR ? VK_UP : VK_DOWN); }))
                    return TRUE;
            m_bPaging = FALSE;
            if (m_iHighlighted != iOldHighlighted && m_iHighlighted >= 0)
                g_razpGlobalData.NotifyWinEvent(0x8005, GetSafeHwnd(), OBJID_CLIENT,
                                                m_iHighlighted + 1);
            return TRUE;
        }
        return FALSE;

    case VK_UP:
    case VK_END:
    case VK_DOWN:
    case VK_HOME:
    {
        // Home is a search forward from before the first item, and End a search backward from
        // behind the last. With 5 items Home starts at -1 and tries 0 first, while End starts at 5
        // and tries 4 first.
        const BOOL bForward = nChar == VK_DOWN || nChar == VK_HOME;
        int iStart = m_iHighlighted;
        if (nChar == VK_HOME || nChar == VK_END || iStart < 0 || iStart >= GetCount())
            iStart = bForward ? -1 : GetCount();

        int iNew;
        if (m_bListMode)
        {
            iNew = FindNextItem(iStart, bForward, FALSE);
            if (iNew < 0)
                return TRUE;  // list mode: the key is consumed at the ends
        }
        else
        {
            // Ordinary menus wrap around. A start of GetCount(), from End or from Up without a
            // highlight, is decided by the second search, which replaces the first result with the
            // last item that can take the highlight.
            iNew = FindNextItem(iStart == GetCount() ? -1 : iStart, bForward, TRUE);
            if (iStart == GetCount())
                iNew = FindNextItem(GetCount(), FALSE, TRUE);
        }
        if (iNew < 0)
            return TRUE;  // no item can take the highlight

        m_iHighlighted = iNew;
        if (!RAZPNotify(guard, [&] { OnChangeHot(m_iHighlighted); }))
            return TRUE;
        break;
    }

    default:
        // Character keys are not mnemonics while customizing or with Ctrl down. The caller gets
        // them back.
        if (bCustomize || bCtrl)
            return FALSE;
        {
            if (!CRAZPKeyboardManager::IsKeyPrintable(nChar))
                return FALSE;
            const UINT nUpperChar = CRAZPKeyboardManager::TranslateCharToUpper(nChar);

            CRAZPToolbarButton* pButton = NULL;
            if (!m_MnemonicMap.Lookup(nUpperChar, pButton) || pButton == NULL)
            {
                // An item hidden as rarely used still answers to its mnemonic. HideRarelyUsedItem
                // stored the letter with the command id, and since no button exists for it, NULL
                // is passed as the item.
                UINT uiCmd = 0;
                if (CRAZPMenuBar::m_bRecentlyUsedMenus && !m_bAreAllCommandsShown &&
                    m_HiddenItemsAccel.Lookup(nUpperChar, uiCmd))
                {
                    InvokeMenuCommand(uiCmd, NULL);
                    return TRUE;
                }
                return FALSE;
            }

            CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
            // A submenu's mnemonic highlights the item, opens the submenu and moves on to its
            // first item through the Home key.
            if (pMenuButton != NULL && pMenuButton->m_nID == (UINT)-1 &&
                !(pButton->m_nStyle & TBBS_DISABLED))
            {
                m_iHighlighted = ButtonToIndex(pButton);
                CRAZPSenderGuard guardItem(this, pMenuButton->LiveMark());
                BOOL bOpened = FALSE;
                if (!RAZPNotify(guardItem, [&] { bOpened = pMenuButton->OpenPopupMenu(this); }))
                    return TRUE;
                if (bOpened && pMenuButton->m_pPopupMenu != NULL &&
                    !RAZPSendNotice(guardItem, pMenuButton->m_pPopupMenu, WM_KEYDOWN, VK_HOME, 0))
                    return TRUE;
                InvalidateRect(pButton->m_rect);
                return TRUE;
            }
            if (pButton->m_nStyle & TBBS_DISABLED)
            {
                // The mnemonic of a disabled item closes the menu without running anything, since
                // command 0 skips the whole command part.
                InvokeMenuCommand(0, pButton);
                return TRUE;
            }
            OnSendCommand(pButton);
            return TRUE;
        }
    }

    if (m_iHighlighted != iOldHighlighted)
    {
        if (!m_bPaging && m_iHighlighted >= 0 && !RAZPNotify(guard, [&] {
                g_razpGlobalData.NotifyWinEvent(0x8005, GetSafeHwnd(), OBJID_CLIENT, m_iHighlighted + 1);
            }))
            return TRUE;
        // While customizing, the selected button, on which the appearance commands act, follows
        // the highlight.
        if (bCustomize)
            m_iSelected = m_iHighlighted;

        CRect rectClient;
        GetClientRect(rectClient);
        CRAZPToolbarButton* pNew = GetButton(m_iHighlighted);
        if (pNew != NULL)
        {
            if (iOldHighlighted >= 0)
                InvalidateButton(iOldHighlighted);
            InvalidateButton(m_iHighlighted);
            // An item wholly in view is painted at once, so the highlight keeps up with a held
            // key. One that is partly or fully out of view is left to a later paint.
            if (pNew->m_rect.top >= rectClient.top && pNew->m_rect.bottom <= rectClient.bottom)
                UpdateWindow();
            if (pNew->m_nID != (UINT)-1)
                ShowPrompt(pNew->m_nID);
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

void CRAZPPopupMenuBar::HoldMouseWhileButtonDown(CWnd* pOpener)
{
    // Captures the mouse when the menu opens under a button that is still down, so one press, drag
    // and release can choose an item. Customizing needs the mouse for dragging buttons, so nothing
    // is captured then.
    if (GetSafeHwnd() == NULL || !TakesMouseHold() || IsCustomizeMode() || g_bAltCustomizing ||
        !RAZPIsPrimaryButtonDown())
        return;
    const HWND hwndOpener = pOpener != NULL ? pOpener->GetSafeHwnd() : NULL;
    const HWND hwndCapture = ::GetCapture();
    if (hwndCapture != NULL && hwndCapture != hwndOpener && hwndCapture != m_hWnd)
        return;  // another window's drag has the mouse
    // Remembered only when the opener is itself a popup menu bar. OnDestroy then gives the capture
    // back to it if the button is still down, and the drag goes on in the parent menu.
    m_hwndMouseFrom = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pOpener) != NULL ? hwndOpener : NULL;
    SetCapture();
    m_bHoldsMouse = TRUE;
}

BOOL CRAZPPopupMenuBar::TakesMouseHold() const
{
    return GetRuntimeClass() == RUNTIME_CLASS(CRAZPPopupMenuBar);
}

BOOL CRAZPPopupMenuBar::HoldsMouse() const
{
    // The flag alone is not enough, because another window may have taken the capture in the
    // meantime. The hold counts only while the capture really is with this window.
    return m_bHoldsMouse && m_hWnd != NULL && ::GetCapture() == m_hWnd;
}

BOOL CRAZPPopupMenuBar::EndMouseHold()
{
    const BOOL bHeld = HoldsMouse();
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED, so code that runs on that
    // message finds the hold already ended. The state read above is what the caller gets.
    m_bHoldsMouse = FALSE;
    if (bHeld)
        ::ReleaseCapture();
    return bHeld;
}

// Passes a mouse event outside this bar to the window it belongs to, with the point converted
// through screen to that window's own coordinates. The message is sent, so its handler may close
// this menu; callers return right after it or use a guard.
void CRAZPPopupMenuBar::ForwardMouseToBar(UINT message, UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // While the bar holds the mouse, its popup's parts around the items
    // (scroll buttons, tear-off caption, border) get their events as they
    // would without the hold.
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    CRect rectPopup;
    if (HoldsMouse() && pPopup != NULL && ::GetWindowRect(pPopup->GetSafeHwnd(), rectPopup) &&
        rectPopup.PtInRect(ptScreen))
    {
        CPoint ptPopup = ptScreen;
        pPopup->ScreenToClient(&ptPopup);
        pPopup->SendMessage(message, nFlags, MAKELPARAM(ptPopup.x, ptPopup.y));
        return;
    }
    // No test is made here for a hold, so a captured event outside the whole popup and an ordinary
    // one are treated alike. Without a bar under the point the event is dropped.
    CRAZPToolBar* pBar = FindBarUnderPoint(ptScreen);
    if (pBar != NULL && pBar != this && pBar->GetSafeHwnd() != NULL)
    {
        CPoint ptBar = ptScreen;
        pBar->ScreenToClient(&ptBar);
        pBar->SendMessage(message, nFlags, MAKELPARAM(ptBar.x, ptBar.y));
    }
}

void CRAZPPopupMenuBar::HighlightItemAt(CPoint point)
{
    // No mouse move reaches the highlight when the menu opened or scrolled
    // under a still cursor, nor when a fast drag brought only the first move
    // after the menu appeared, which is ignored.
    const int iHit = IsCustomizeMode() ? -1 : HitTest(point);
    if (iHit < 0 || iHit == m_iHighlighted)
        return;
    const int iOld = m_iHighlighted;
    m_iHighlighted = iHit;
    // The old index is checked against the count, since the number of items may have changed since
    // the highlight was set.
    if (iOld >= 0 && iOld < GetCount())
        InvalidateButton(iOld);
    InvalidateButton(iHit);
}

void CRAZPPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A new press means the one that opened the menu is over. The flags set here let the coming
    // release act on an item, or close the menu if it falls outside.
    m_bHoldsMouse = FALSE;
    m_bFirstClick = FALSE;
    m_bIsClickOutsideItem = TRUE;

    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(point) && !IsCustomizeMode())
    {
        ForwardMouseToBar(WM_LBUTTONDOWN, nFlags, point);
        return;
    }
    HighlightItemAt(point);
    CRAZPToolBar::OnLButtonDown(nFlags, point);
}

void CRAZPPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bCustomize = IsCustomizeMode();

    // The release of the button held since the menu opened, outside the
    // items, belongs to the window under it (an item of the menu it came
    // from, the bar that opened it) and leaves this menu open.
    if (EndMouseHold() && !rectClient.PtInRect(point))
    {
        // EndMouseHold is called as the first part of the condition, so the capture is released
        // even when the point is inside and this branch is not taken.
        ForwardMouseToBar(WM_LBUTTONUP, nFlags, point);
        return;
    }
    if (!m_bFirstClick && !rectClient.PtInRect(point) && !bCustomize)
    {
        // The bar under the release may run a command that closes this menu.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { ForwardMouseToBar(WM_LBUTTONUP, nFlags, point); }))
            return;
        // After a press made in this menu, a release outside it closes the menu once the bar under
        // the cursor has had the event.
        CRAZPPopupMenu* pPopup = GetPopupMenu();
        if (pPopup != NULL)
            pPopup->DestroyWindow();
        return;
    }
    // The release of the press that opened the menu (dragged onto an item)
    // runs the item as any release does, unless the menu opened with the
    // cursor already over an item.
    if (!bCustomize)
    {
        if (rectClient.PtInRect(point))
            HighlightItemAt(point);
        // The press may have happened in another window, before this menu was there. Setting the
        // pressed item to the highlighted one makes the release look like the end of a click on
        // that item.
        m_iPressed = m_iHighlighted;
    }
    m_bFirstClick = FALSE;
    // Skipped when the menu opened with the cursor on an item, so the opening click does not
    // choose what happens to appear under it.
    if (m_bIsClickOutsideItem)
        CRAZPToolBar::OnLButtonUp(nFlags, point);
}

void CRAZPPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bFirstMove)
    {
        // The move the system sends when the window appears under a still
        // cursor is ignored; one that comes from elsewhere is the hand's.
        m_bFirstMove = FALSE;
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (ptScreen == m_ptCreated)
            return;
    }

    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(point) && !IsCustomizeMode())
    {
        // Moves outside arrive here while the mouse is captured. The parent menu or toolbar gets
        // them, so its own highlight follows the hand.
        ForwardMouseToBar(WM_MOUSEMOVE, nFlags, point);
        return;
    }
    CRAZPToolBar::OnMouseMove(nFlags, point);
}

void CRAZPPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int iIndex = HitTest(point);
    CRAZPToolbarButton* pButton = iIndex >= 0 ? GetButton(iIndex) : NULL;
    if (pButton != NULL && pButton->m_nID == (UINT)-1)
    {
        // A double click on a submenu item is left to default processing, without the toolbar's
        // double-click handling.
        Default();
        return;
    }
    CRAZPToolBar::OnLButtonDblClk(nFlags, point);
}

// Takes a screen point and looks from the nearest parent menu outwards, then at the toolbar that
// opened the outermost popup. This bar itself is not examined. The nearest menu wins where two
// overlap.
CRAZPToolBar* CRAZPPopupMenuBar::FindBarUnderPoint(CPoint point)
{
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    CRAZPPopupMenu* pOuter = pPopup;
    for (CRAZPPopupMenu* pParent = pPopup != NULL ? pPopup->GetParentPopupMenu() : NULL;
         pParent != NULL; pParent = pParent->GetParentPopupMenu())
    {
        pOuter = pParent;
        CRAZPPopupMenuBar* pBar = pParent->GetMenuBar();
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        CRect rect;
        pBar->GetClientRect(rect);
        pBar->ClientToScreen(rect);
        if (rect.PtInRect(point))
            return pBar;
    }
    if (pOuter != NULL && pOuter->GetParentButton() != NULL)
    {
        CRAZPToolBar* pToolBar = pOuter->GetParentToolBar();
        if (pToolBar != NULL && pToolBar->GetSafeHwnd() != NULL)
        {
            CRect rect;
            pToolBar->GetClientRect(rect);
            pToolBar->ClientToScreen(rect);
            if (rect.PtInRect(point))
                return pToolBar;
        }
    }
    return NULL;
}

// ---------------------------------------------------------------------------
// Windows menus
// ---------------------------------------------------------------------------

BOOL CRAZPPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands)
{
    // The old items go before the handle is tested, so a failed import leaves an empty bar and not
    // the previous menu.
    RemoveAllButtons();
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.RemoveAll();

    if (hMenu == NULL || !::IsMenu(hMenu))
        return FALSE;

    CRAZPPopupMenu* pPopup = GetPopupMenu();
    if (m_hookMouse != NULL && pPopup != NULL && pPopup->GetParentPopupMenu() != NULL)
        bShowAllCommands = TRUE;

    // The owner's handler may change the menu or close this one.
    if (!SendInitMenuPopup(hMenu) || !::IsMenu(hMenu))
        return FALSE;

    MenuImport import;
    import.nCount = ::GetMenuItemCount(hMenu);
    if (m_bPaletteMode)
    {
        // A row count from an archive may be 0 or negative: it counts as 1.
        const int nRows = max(1, m_iPaletteRows);
        import.nPaletteItemsPerRow = max(1, (import.nCount + nRows / 2) / nRows);
    }
    import.bMayHide = !m_bTrackMode && !bShowAllCommands && !CRAZPMenuBar::m_bShowAllCommands &&
                      CRAZPMenuBar::m_bRecentlyUsedMenus && m_UsageCount.HasEnoughStatistics();

    // i is a position in the Windows menu, not in the bar, because separators and hidden or
    // refused items may be left out.
    for (int i = 0; i < import.nCount; i++)
        ImportMenuItem(hMenu, i, import);
    RemoveTrailingSeparators();

    // The search is by id and also finds a default item that is disabled. No default comes back as
    // -1 and is stored as 0, the value CalcSize and ExportToMenu take to mean none.
    m_uiDefaultMenuCmdId = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    if (m_uiDefaultMenuCmdId == (UINT)-1)
        m_uiDefaultMenuCmdId = 0;
    RebuildMnemonicMap();
    return TRUE;
}

// Lets the owner update the menu before its items are read. The answer is FALSE when the bar did
// not survive the owner's handler, and the import must then stop.
BOOL CRAZPPopupMenuBar::SendInitMenuPopup(HMENU hMenu)
{
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    CWnd* pWndOwner = pPopup != NULL ? pPopup->GetMessageWnd() : NULL;
    if (pWndOwner == NULL)
        pWndOwner = GetOwnerFrame();
    if (pWndOwner == NULL)
        pWndOwner = AfxGetMainWnd();
    CRAZPSenderGuard guard(this);
    return RAZPSendNotice(guard, pWndOwner, WM_INITMENUPOPUP, (WPARAM)hMenu, LOWORD(m_iOffset));
}

void CRAZPPopupMenuBar::ImportMenuItem(HMENU hMenu, int iItem, MenuImport& import)
{
    TCHAR szText[1025];
    // If the text cannot be read, the buffer stays an empty string. The extra element beyond the
    // 1024 passed on leaves room for the terminator.
    szText[0] = 0;
    ::GetMenuString(hMenu, iItem, szText, 1024, MF_BYPOSITION);
    CString strText = szText;

    MENUITEMINFO mii;
    memset(&mii, 0, sizeof(mii));
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU | MIIM_DATA | MIIM_STATE;
    if (!::GetMenuItemInfo(hMenu, iItem, TRUE, &mii))
        return;
    const UINT uiState = ::GetMenuState(hMenu, iItem, MF_BYPOSITION);

    if (mii.fType & MFT_SEPARATOR)
    {
        // No leading, doubled or trailing separator.
        if (m_bPaletteMode || !import.bAnyKept || import.bPrevWasSeparator || iItem == import.nCount - 1)
            return;
        InsertSeparator();
        import.bPrevWasSeparator = TRUE;
        return;
    }

    UINT uiCmd = mii.wID;
    HMENU hSubMenu = mii.hSubMenu;
    UINT uiTearOffId = 0;
    if (hSubMenu != NULL)
    {
        // An item with a submenu gets the id -1, whatever id Windows has for it. The rest of the
        // bar recognizes submenus by this value.
        uiCmd = (UINT)-1;
        // The text may carry the id of a tear-off bar, put there by EncodeTearOffId when a menu
        // was exported.
        if (g_pTearOffManager != NULL)
            uiTearOffId = DecodeTearOffId(strText);
    }

    // Submenus and items without an id are never hidden, nor is anything in a palette.
    if (!m_bPaletteMode && import.bMayHide && hSubMenu == NULL && uiCmd != 0 && IsCommandRarelyUsed(uiCmd))
    {
        HideRarelyUsedItem(uiCmd, strText);
        return;
    }

    CRAZPToolbarButton* pNew = m_bPaletteMode ? CreatePaletteItem(uiCmd, strText, import)
                                              : CreateMenuItem(uiCmd, hSubMenu, strText, uiTearOffId);
    pNew->m_dwdItemData = mii.dwItemData;
    pNew->m_bShowImage = pNew->GetImage() >= 0;
    // A user tool stays enabled even when the Windows menu shows it grayed.
    if ((uiState & (MF_GRAYED | MF_DISABLED)) && !RAZPIsUserToolCmd(uiCmd))
        pNew->m_nStyle |= TBBS_DISABLED;
    if (uiState & MF_CHECKED)
        pNew->m_nStyle |= TBBS_CHECKED;
    // The break becomes the start of a new column in CalcSize and AdjustLocations.
    if (uiState & MF_MENUBREAK)
        pNew->m_nStyle |= RAZP_TBBS_BREAK;
    if (mii.fType & MFT_RADIOCHECK)
        pNew->SetRadio();

    if (InsertButton(*pNew) < 0)
    {
        // A refused button still belongs to this function and is deleted here. The import state
        // stays as it was, so a separator that follows is judged as if the item had never been
        // there.
        delete pNew;
        return;
    }
    import.bAnyKept = TRUE;
    import.bPrevWasSeparator = FALSE;
}

void CRAZPPopupMenuBar::HideRarelyUsedItem(UINT uiCmd, const CString& strText)
{
    // A command that is not permitted is dropped without a trace: it does not count as hidden and
    // its mnemonic does nothing.
    if (!IsCommandPermitted(uiCmd))
        return;
    m_bAreAllCommandsShown = FALSE;
    // The cast to BYTE keeps a character above 127 from turning into a huge number through its
    // sign. When two hidden items share a letter, the later one replaces the earlier in the map.
    const UINT uiChar = (UINT)(BYTE)CRAZPToolbarButton::GetMnemonic(strText);
    if (uiChar != 0)
        m_HiddenItemsAccel.SetAt(CRAZPKeyboardManager::TranslateCharToUpper(uiChar), uiCmd);
}

CRAZPToolbarButton* CRAZPPopupMenuBar::CreatePaletteItem(UINT uiCmd, const CString& strText, MenuImport& import)
{
    CRAZPToolbarButton* pButton = new CRAZPToolbarButton(uiCmd, RAZPGetCmdImage(uiCmd, FALSE), strText);
    pButton->m_bShowText = FALSE;
    // The counter lives in the import state, so it runs on from item to item. With 4 per row, the
    // fourth and eighth buttons get the wrap mark and the count starts again.
    if (++import.nPaletteColumn >= import.nPaletteItemsPerRow)
    {
        pButton->m_bWrap = TRUE;
        import.nPaletteColumn = 0;
    }
    return pButton;
}

CRAZPToolbarButton* CRAZPPopupMenuBar::CreateMenuItem(UINT uiCmd, HMENU hSubMenu, const CString& strText,
                                                      UINT uiTearOffId)
{
    CRAZPToolbarMenuButton* pMenuButton = new CRAZPToolbarMenuButton(uiCmd, hSubMenu, -1, strText);
    pMenuButton->m_bShowText = TRUE;
    const int iUserImage = CRAZPCommandManager::GetCommandManager()->GetMenuUserImage(uiCmd);
    // The button starts with image -1. An image the user assigned to the command, if there is one,
    // takes its place.
    if (iUserImage >= 0)
    {
        pMenuButton->m_bUserImage = TRUE;
        pMenuButton->SetImage(iUserImage);
    }
    if (uiTearOffId != 0)
        pMenuButton->SetTearOff(uiTearOffId);
    return pMenuButton;
}

void CRAZPPopupMenuBar::RemoveTrailingSeparators()
{
    // A separator left at the end by hidden or refused items goes.
    while (GetCount() > 0)
    {
        CRAZPToolbarButton* pLast = GetButton(GetCount() - 1);
        if (pLast == NULL || !(pLast->m_nStyle & TBBS_SEPARATOR))
            break;
        // A separator that cannot be removed ends the loop, which would otherwise try the same one
        // without end.
        if (!RemoveButton(GetCount() - 1))
            break;
    }
}

// Builds a new Windows menu from the bar, which the caller has to destroy. Buttons that are not
// menu buttons and the show-all item are left out, so positions in the result can differ from
// those in the bar. NULL means the menu could not be created.
HMENU CRAZPPopupMenuBar::ExportToMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (pButton->m_nStyle & TBBS_SEPARATOR)
        {
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
        if (pMenuButton == NULL || DYNAMIC_DOWNCAST(CRAZPShowAllButton, pMenuButton) != NULL)
            continue;

        UINT uiFlags = MF_STRING;
        if (pButton->m_nStyle & RAZP_TBBS_BREAK)
            uiFlags |= MF_MENUBREAK;
        if (pButton->m_nStyle & TBBS_DISABLED)
            uiFlags |= MF_GRAYED;
        if (pButton->m_nStyle & TBBS_CHECKED)
            uiFlags |= MF_CHECKED;

        HMENU hSubMenu = pMenuButton->m_nID == (UINT)-1 ? pMenuButton->CreateMenu() : NULL;
        if (hSubMenu != NULL)
        {
            CString strText = pMenuButton->m_strText;
            if (g_pTearOffManager != NULL && pMenuButton->m_uiTearOffBarID != 0)
            {
                EncodeTearOffId(pMenuButton->m_uiTearOffBarID, strText);
                // The text takes the bar id along, which ImportMenuItem reads back with
                // DecodeTearOffId.
                uiFlags |= MF_MENUBARBREAK;
            }
            ::AppendMenu(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSubMenu, strText);
            if (g_razpGlobalData.bIsWindowsNT4)
                ::DestroyMenu(hSubMenu);
        }
        else
        {
            ::AppendMenu(hMenu, uiFlags, pMenuButton->m_nID, pMenuButton->m_strText);
        }
    }

    if (m_uiDefaultMenuCmdId != 0)
        ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
    return hMenu;
}

// ---------------------------------------------------------------------------
// Other overrides
// ---------------------------------------------------------------------------

void CRAZPPopupMenuBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return;

    const UINT nOldStyle = pButton->m_nStyle;
    // The style is stored even without a window; the rest only decides how much to repaint.
    pButton->m_nStyle = nStyle;
    if (GetSafeHwnd() == NULL)
        return;

    // A button that stays pressed looks the same, so other changes are not painted until it is
    // released.
    if ((nOldStyle & TBBS_PRESSED) && (nStyle & TBBS_PRESSED))
        return;

    CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
    // A changed check mark repaints only the image area with a small margin, not the whole row,
    // which avoids flicker of the text.
    if (pMenuButton != NULL && ((nOldStyle ^ nStyle) & TBBS_CHECKED))
    {
        CRect rectImage;
        pMenuButton->GetImageRect(rectImage);
        rectImage.InflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
        InvalidateRect(rectImage);
        UpdateWindow();
        return;
    }
    // The exclusive or leaves just the bits that differ. If TBBS_CHECKBOX is the sole difference,
    // nothing visible has changed and no repaint is needed.
    if ((nOldStyle ^ nStyle) != TBBS_CHECKBOX)
        InvalidateButton(nIndex);
}

BOOL CRAZPPopupMenuBar::SetDefaultButtonText(CRAZPToolbarButton* pButton)
{
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    CRAZPPopupMenu* pOuter = pPopup;
    while (pOuter != NULL && pOuter->GetParentPopupMenu() != NULL)
        pOuter = pOuter->GetParentPopupMenu();
    if (pOuter != NULL)
    {
        // The toolbar that opened the whole chain is asked first, since it may know the button's
        // default text. Only if it has none does this bar's own search run.
        CRAZPToolBar* pToolBar = pOuter->GetParentToolBar();
        if (pToolBar != NULL && pToolBar != this && pToolBar->SetDefaultButtonText(pButton))
            return TRUE;
    }
    return CRAZPToolBar::SetDefaultButtonText(pButton);
}

DROPEFFECT CRAZPPopupMenuBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    // The button that opened this menu cannot be moved into its own menu, as it would then contain
    // itself. With Ctrl held it is a copy, and that is allowed.
    if (pPopup != NULL && pPopup->GetParentButton() != NULL && !(dwKeyState & MK_CONTROL) &&
        m_pDragButton == pPopup->GetParentButton())
        return DROPEFFECT_NONE;
    return CRAZPToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

CRAZPToolbarButton* CRAZPPopupMenuBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CRAZPToolbarButton* pButton = CRAZPToolBar::CreateDroppedButton(pDataObject);
    if (pButton == NULL)
        return NULL;
    if (pButton->IsKindOf(RUNTIME_CLASS(CRAZPToolbarMenuButton)))
        return pButton;

    // A menu holds menu buttons, so a plain toolbar button is converted. The original is deleted
    // in either case, and the caller gets the new button or NULL.
    CRAZPToolbarMenuButton* pMenuButton =
        new CRAZPToolbarMenuButton(pButton->m_nID, NULL, pButton->GetImage(), pButton->m_strText,
                                   pButton->m_bUserImage);
    pMenuButton->m_bShowText = TRUE;
    pMenuButton->m_bShowImage = !pMenuButton->IsLocked();
    const BOOL bExported = pButton->ExportToMenuButton(*pMenuButton);
    delete pButton;
    // An item without text could not be recognized in a menu, so the drop is refused and the new
    // button is deleted.
    if (!bExported || pMenuButton->m_strText.IsEmpty())
    {
        delete pMenuButton;
        return NULL;
    }
    return pMenuButton;
}

BOOL CRAZPPopupMenuBar::OnCustomizeMenu(CRAZPToolbarButton* pButton, CMenu* pPopup)
{
    if (!IsCustomizeMode() || pButton == NULL || pPopup == NULL)
        return FALSE;
    pButton->m_bShowText = TRUE;
    if (!CRAZPToolBar::OnCustomizeMenu(pButton, pPopup))
        return FALSE;
    pPopup->EnableMenuItem(16914, MF_BYCOMMAND | MF_GRAYED);
    pPopup->EnableMenuItem(RAZP_ID_MENU_TEXT_ONLY, MF_BYCOMMAND | MF_ENABLED);
    pPopup->EnableMenuItem(RAZP_ID_MENU_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_ENABLED);
    // The check mark moves to the text-only entry when the command is listed as having no image in
    // menus.
    if (CRAZPCommandManager::GetCommandManager()->IsMenuItemWithoutImage(pButton->m_nID))
    {
        pPopup->CheckMenuItem(RAZP_ID_MENU_TEXT_ONLY, MF_BYCOMMAND | MF_CHECKED);
        pPopup->CheckMenuItem(RAZP_ID_MENU_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_UNCHECKED);
    }
    return TRUE;
}

void CRAZPPopupMenuBar::OnTextOnly()
{
    CRAZPToolbarButton* pButton = m_iSelected >= 0 ? GetButton(m_iSelected) : NULL;
    if (pButton == NULL)
        return;
    // The setting is kept by command id in the command manager, not in this button, so it is not
    // tied to this one item. The layout is redone because the item may change its look.
    CRAZPCommandManager::GetCommandManager()->EnableMenuItemImage(pButton->m_nID, FALSE);
    RepositionContents();
}

void CRAZPPopupMenuBar::OnImageAndText()
{
    CRAZPToolbarButton* pButton = m_iSelected >= 0 ? GetButton(m_iSelected) : NULL;
    if (pButton == NULL)
        return;
    if (pButton->GetImage() < 0)
    {
        // last act: the bar's own appearance command, sent to itself
        SendMessage(WM_COMMAND, 16913);
        return;
    }
    CRAZPCommandManager::GetCommandManager()->EnableMenuItemImage(pButton->m_nID, TRUE);
    RepositionContents();
}

void CRAZPPopupMenuBar::ShowCommandMessageString(UINT uiCmdId)
{
    // In list mode the frame gets the idle message in place of the prompt of a command.
    if (m_bListMode)
    {
        CWnd* pOwner = GetOwnerFrame();
        if (pOwner != NULL)
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);  // last act: the callers watch the bar
        return;
    }
    CRAZPToolBar::ShowCommandMessageString(uiCmdId);
}

INT_PTR CRAZPPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_bPaletteMode)
        return CRAZPToolBar::OnToolHitTest(point, pTI);

    // The cast is needed because this method is const and HitTest is not.
    const int iIndex = ((CRAZPPopupMenuBar*)this)->HitTest(point);
    CRAZPToolbarButton* pButton = iIndex >= 0 ? GetButton(iIndex) : NULL;
    if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR))
        return -1;
    // The general fields are filled first, then the button completes the data and gives the
    // result. Callers that only want the hit may pass NULL. Separators and empty places give -1,
    // which means no tool.
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = pButton->m_nID;
        pTI->rect = pButton->m_rect;
    }
    return pButton->OnToolHitTest(this, pTI);
}

LRESULT CRAZPPopupMenuBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_bTrackMode || !IsWindowVisible())
        return 0;
    // The target may be a popup and not a frame. Update handlers need a frame, so the owner frame
    // steps in.
    CWnd* pTarget = GetCommandTarget();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    if (pFrame == NULL)
        pFrame = GetOwnerFrame();
    if (pFrame != NULL)
        OnUpdateCmdUI(pFrame, (BOOL)pFrame->m_bAutoMenuEnable);
    return 0;
}
