// Toolbar menu button: sub-buttons, conversion to and from a Windows menu,
// size, drawing on a bar and as a menu item, copy, compare and archive.
#include "RAZPToolbarMenuButton.h"
#include "RAZPMenuBar.h"
#include "RAZPTearOffManager.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolBar.h"
#include "RAZPCommandManager.h"
#include "RAZPKeyboardManager.h"
#include "RAZPMenuHash.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPRibbonComboBox.h"
#include "RAZPFrameHooks.h"
#include "RAZPTabWnd.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsLink.h"
#include "RAZPObjectReader.h"
#include <algorithm>

// Lets one button own a tree of sub-buttons and convert it between three forms: a Windows menu, an
// archive record and the live list used for drawing. CreateFromMenu, CopyFrom and Serialize each
// empty the list and fill it again, and CreateMenu walks it to build a new menu handle. An id of 0
// marks a separator and (UINT)-1 a pure submenu; other ids are real commands, and this split
// steers conversion, arrows and drawing alike. OnChangeParentWnd sets the arrow and menu-mode
// flags from the kind of bar, so it has to run before OnCalculateSize and OnDraw, which read them.
// In menu mode OnDraw hands over to DrawMenuItem.
IMPLEMENT_SERIAL(CRAZPToolbarMenuButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

CRAZPToolbarMenuButton::CRAZPToolbarMenuButton()
{
    InitMenuButton();
}

// The menu handle is only read, not stored, so it stays the caller's. Virtual calls made inside a
// constructor resolve to this class, so the sub-buttons built here are plain
// CRAZPToolbarMenuButton objects even when a derived class is being constructed. A handle that is
// no menu leaves the list empty.
CRAZPToolbarMenuButton::CRAZPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                               BOOL bUserImage)
{
    InitMenuButton();
    m_nID = uiID;
    m_bUserImage = bUserImage;
    SetImage(iImage);
    m_strText = lpszText == NULL ? _T("") : lpszText;
    CreateFromMenu(hMenu);
}

// Gives back the tear-off id, then clears the back pointers that the popup and the popup menu bar
// hold to this button, so neither reaches a deleted object. The sub-buttons go last.
CRAZPToolbarMenuButton::~CRAZPToolbarMenuButton()
{
    if (g_pTearOffManager != NULL)
        g_pTearOffManager->UseId(m_uiTearOffBarID, FALSE);
    // An open popup and the timers of the bar forget the button.
    if (m_pPopupMenu != NULL)
        m_pPopupMenu->m_pParentBtn = NULL;
    if (CRAZPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar))
        pMenuBar->ForgetDelayedButton(this);
    RemoveAllCommands();
}

// Sets the tear-off id directly instead of through SetTearOff, which would compare against and
// release a value that was not yet set.
void CRAZPToolbarMenuButton::InitMenuButton()
{
    m_bDrawDownArrow = FALSE;
    m_bMenuMode = FALSE;
    m_pPopupMenu = NULL;
    m_bDefault = FALSE;
    m_bClickedOnMenu = FALSE;
    m_bHorzMeasured = TRUE;
    m_bToBeClosed = FALSE;
    m_bMenuOnly = FALSE;
    m_uiTearOffBarID = 0;
    m_bIsRadio = FALSE;
    m_pWndMessage = NULL;
    m_bMenuPaletteMode = FALSE;
    m_nPaletteRows = 1;
    m_bArrowDownInMenu = FALSE;
    m_bPopupToRight = FALSE;
    m_rectArrow.SetRectEmpty();
    m_bWholeText = TRUE;
}

// Deleting a sub-button that is itself a menu button runs its destructor, which empties its own
// list, so the whole tree below goes. Pointers to sub-buttons taken from GetCommands are dead
// afterwards.
void CRAZPToolbarMenuButton::RemoveAllCommands()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}


namespace {

// The palette fields are in the record: forced, the menu hash's own copy, or
// a workspace version from 0x60520 on (when loading, 0x70000 has none).
BOOL HasPaletteFields(BOOL bStoring)
{
    if (g_bExtendedButtonRecords || g_menuHash.IsLocked())
        return TRUE;
    if (!RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_6_52))
        return FALSE;
    if (!bStoring && RAZPGetWorkspaceManager() != NULL &&
        RAZPGetWorkspaceManager()->GetDataVersion() == RAZP_DATA_VERSION_7_0)
        return FALSE;
    return TRUE;
}

// Tells a command that can be executed from a separator (0) and from a pure submenu ((UINT)-1).
BOOL IsRealCommand(UINT uiID)
{
    return uiID != 0 && uiID != (UINT)-1;
}

}  // namespace

// The record is the base part, the tear-off id, the optional palette mode and row count, then the
// sub-buttons. Both branches must keep this order. When the record has no palette fields, loading
// leaves the two palette members as they were.
void CRAZPToolbarMenuButton::Serialize(CArchive& ar)
{
    CRAZPToolbarButton::Serialize(ar);
    const BOOL bPalette = HasPaletteFields(ar.IsStoring());
    if (ar.IsStoring()) {
        ar << (DWORD)m_uiTearOffBarID;
        if (bPalette) {
            ar << (int)m_bMenuPaletteMode;
            ar << (int)m_nPaletteRows;
        }
        m_listCommands.Serialize(ar);
    } else {
        // The old sub-buttons are deleted before the read, since the list owns them and loading
        // replaces them.
        RemoveAllCommands();
        DWORD dwTearOff = 0;
        ar >> dwTearOff;
        // Goes through SetTearOff rather than a plain assignment so that the tear-off manager sees
        // the old id released and the new one taken.
        SetTearOff(dwTearOff);
        if (bPalette) {
            int bPaletteMode = 0, nRows = 1;
            ar >> bPaletteMode;
            ar >> nRows;
            m_bMenuPaletteMode = bPaletteMode;
            m_nPaletteRows = nRows;
        }
        // Sub-buttons are buttons of their own: no other class, no reference
        // back to an object another owner already holds.
        RAZPReadOwnedObjectList(ar, m_listCommands, RUNTIME_CLASS(CRAZPToolbarButton));
    }
}

// Makes a deep copy: each sub-button is cloned, so the two buttons never share one. State of the
// moment, such as the open popup, the arrow rectangle and the pressed part, is not taken over. A
// source of another class gives only its base part, and this button's sub-buttons then stay.
void CRAZPToolbarMenuButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarButton::CopyFrom(s);
    const CRAZPToolbarMenuButton* pSrc = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, const_cast<CRAZPToolbarButton*>(&s));
    if (pSrc == NULL)
        return;
    m_bDefault = pSrc->m_bDefault;
    m_bMenuOnly = pSrc->m_bMenuOnly;
    m_bIsRadio = pSrc->m_bIsRadio;
    m_pWndMessage = pSrc->m_pWndMessage;
    m_bMenuPaletteMode = pSrc->m_bMenuPaletteMode;
    m_nPaletteRows = pSrc->m_nPaletteRows;
    m_bArrowDownInMenu = pSrc->m_bArrowDownInMenu;
    m_bPopupToRight = pSrc->m_bPopupToRight;
    SetTearOff(pSrc->m_uiTearOffBarID);
    RemoveAllCommands();
    for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pSub = (CRAZPToolbarButton*)pSrc->m_listCommands.GetNext(pos);
        CRAZPToolbarButton* pCopy = CRAZPToolbarButton::CreateCopy(*pSub);
        // A sub-button that cannot be cloned is left out, so the copy's list can be shorter than
        // the source's.
        if (pCopy == NULL)
            continue;
        m_listCommands.AddTail(pCopy);
    }
}

// Two buttons are equal when their ids match and their sub-buttons match pair by pair in order, so
// lists with ids 1, 2 and 2, 1 differ at the first pair. Text, image, tear-off id and palette
// settings play no part at this level.
BOOL CRAZPToolbarMenuButton::CompareWith(const CRAZPToolbarButton& other) const
{
    if (m_nID != other.m_nID)
        return FALSE;
    const CRAZPToolbarMenuButton* pOther =
        DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, const_cast<CRAZPToolbarButton*>(&other));
    // A button of another class has no sub-button list, so it can only equal a menu button whose
    // list is empty.
    if (pOther == NULL)
        return m_listCommands.IsEmpty();
    if (m_listCommands.GetCount() != pOther->m_listCommands.GetCount())
        return FALSE;
    POSITION pos1 = m_listCommands.GetHeadPosition();
    POSITION pos2 = pOther->m_listCommands.GetHeadPosition();
    while (pos1 != NULL && pos2 != NULL) {
        const CRAZPToolbarButton* p1 = (const CRAZPToolbarButton*)m_listCommands.GetNext(pos1);
        const CRAZPToolbarButton* p2 = (const CRAZPToolbarButton*)pOther->m_listCommands.GetNext(pos2);
        if (!p1->CompareWith(*p2))
            return FALSE;
    }
    return TRUE;
}

// Goes down the whole tree, because the call is virtual and a nested menu button repeats it for
// its own list.
void CRAZPToolbarMenuButton::RestoreDefaultImage()
{
    CRAZPToolbarButton::RestoreDefaultImage();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
        ((CRAZPToolbarButton*)m_listCommands.GetNext(pos))->RestoreDefaultImage();
}

void CRAZPToolbarMenuButton::SetRadio()
{
    m_bIsRadio = TRUE;
    // Only the image area is redrawn, as that is where the radio mark appears. Without a bar
    // window the flag is just stored and shows at the next draw.
    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL) {
        CRect rectImage;
        GetImageRect(rectImage);
        m_pParentBar->InvalidateRect(rectImage);
    }
}

// Swaps the id this button holds in the tear-off manager: the old one is released and the new one
// marked as used. An unchanged id returns early, without touching the manager. With no manager the
// id is still stored.
void CRAZPToolbarMenuButton::SetTearOff(UINT uiBarID)
{
    if (m_uiTearOffBarID == uiBarID)
        return;
    if (g_pTearOffManager != NULL)
    {
        g_pTearOffManager->UseId(m_uiTearOffBarID, FALSE);
        g_pTearOffManager->UseId(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}

// Rebuilds the sub-buttons from a Windows menu, calling itself for each submenu. The old list is
// dropped even when the handle turns out not to be a menu, so a NULL handle serves to empty the
// button.
void CRAZPToolbarMenuButton::CreateFromMenu(HMENU hMenu)
{
    RemoveAllCommands();
    if (!::IsMenu(hMenu))
        return;
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        // The runtime class of this button is used, so a derived class with its own serial macro
        // gets sub-buttons of its own type. If no object can be made, the loop ends and the items
        // read so far stay.
        CRAZPToolbarMenuButton* pItem = (CRAZPToolbarMenuButton*)GetRuntimeClass()->CreateObject();
        if (pItem == NULL)
            break;
        TCHAR szText[1025] = {0};
        ::GetMenuString(hMenu, i, szText, 1024, MF_BYPOSITION);
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        // An item with a submenu has no command id, so it gets (UINT)-1, the value that CreateMenu
        // later takes as the sign to build a submenu. A separator reports 0.
        pItem->m_nID = hSubMenu != NULL ? (UINT)-1 : ::GetMenuItemID(hMenu, i);
        pItem->m_strText = szText;
        if (hSubMenu != NULL && g_pTearOffManager != NULL)
            pItem->SetTearOff(DecodeTearOffId(pItem->m_strText));
        if (hSubMenu != NULL)
            pItem->CreateFromMenu(hSubMenu);
        else if (pItem->m_nID == uiDefault && uiDefault != (UINT)-1)
            pItem->m_bDefault = TRUE;
        // For an item with a submenu, the low byte of the state holds the flags and the high byte
        // the number of items. The bits tested below all lie in the low byte, so the count cannot
        // be mistaken for a flag.
        const UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        if (uiState & MF_MENUBREAK)
            pItem->m_nStyle |= RAZP_TBBS_BREAK;
        if (uiState & (MF_GRAYED | MF_DISABLED))
            pItem->m_nStyle |= TBBS_DISABLED;
        if (pItem->m_nID == 0)
            pItem->m_nStyle |= TBBS_SEPARATOR;
        m_listCommands.AddTail(pItem);
    }
}

// Builds a new popup menu that the caller owns and must destroy. The result is complete or NULL:
// one item that fails discards everything built so far.
HMENU CRAZPToolbarMenuButton::CreateMenu() const
{
    // A plain command without sub-buttons has no menu to show. A pure submenu, a button with id 0
    // or a menu-only button still gets a menu, even an empty one.
    if (m_listCommands.IsEmpty() && IsRealCommand(m_nID) && !m_bMenuOnly)
        return NULL;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pSub = (CRAZPToolbarButton*)m_listCommands.GetNext(pos);
        BOOL bOK;
        if (pSub->m_nID == 0) {
            bOK = ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        } else {
            UINT uiFlags = 0;
            if (pSub->m_nStyle & RAZP_TBBS_BREAK)
                uiFlags |= MF_MENUBREAK;
            if (pSub->m_nStyle & TBBS_DISABLED)
                uiFlags |= MF_GRAYED;
            CRAZPToolbarMenuButton* pSubMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pSub);
            if (pSubMenu != NULL && pSubMenu->m_uiTearOffBarID != 0)
                uiFlags |= 0x20;
            // Only an id of (UINT)-1 leads to a nested menu. Such a sub-button has to be a menu
            // button; with any other class there is no submenu handle, and the whole build fails.
            if (pSub->m_nID == (UINT)-1) {
                HMENU hSub = pSubMenu != NULL ? pSubMenu->CreateMenu() : NULL;
                // The id is encoded into a copy of the text, so the caption of the sub-button
                // itself stays unchanged.
                CString strText = pSub->m_strText;
                if (g_pTearOffManager != NULL && pSubMenu != NULL && pSubMenu->m_uiTearOffBarID != 0)
                    EncodeTearOffId(pSubMenu->m_uiTearOffBarID, strText);
                bOK = hSub != NULL && ::AppendMenu(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSub, strText);
                // A submenu belongs to its parent only once AppendMenu has succeeded. Until then,
                // destroying the parent would not free it, so it is destroyed here.
                if (!bOK && hSub != NULL)
                    ::DestroyMenu(hSub);
            } else {
                bOK = ::AppendMenu(hMenu, uiFlags | MF_STRING, pSub->m_nID, pSub->m_strText);
                if (bOK && pSubMenu != NULL && pSubMenu->m_bDefault)
                    ::SetMenuDefaultItem(hMenu, pSub->m_nID, FALSE);
            }
        }
        // DestroyMenu also frees the submenus already attached, so this one call cleans up the
        // whole partial tree.
        if (!bOK) {
            ::DestroyMenu(hMenu);
            return NULL;
        }
    }
    return hMenu;
}

// Adapts the button to the bar it now lies on. On a menu bar a pure menu title shows its text
// without an arrow, and only a real command with sub-buttons gets one. On other bars, separators,
// pure submenus and buttons with sub-buttons get the arrow.
void CRAZPToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    const BOOL bHasSub = !m_listCommands.IsEmpty();
    if (DYNAMIC_DOWNCAST(CRAZPMenuBar, pWndParent) != NULL) {
        m_bDrawDownArrow = IsRealCommand(m_nID) && bHasSub;
        m_bShowText = TRUE;
        m_bShowImage = FALSE;
    } else {
        m_bDrawDownArrow = m_nID == 0 || m_nID == (UINT)-1 || bHasSub;
    }
    // This test comes second so that the popup menu bar's settings win over those made above. It
    // also switches menu mode, which sends OnDraw to DrawMenuItem, on or off.
    if (DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pWndParent) != NULL) {
        m_bMenuMode = TRUE;
        m_bShowText = TRUE;
        m_bShowImage = FALSE;
        m_bDrawDownArrow = m_nID == 0 || m_nID == (UINT)-1 || bHasSub;
    } else {
        m_bMenuMode = FALSE;
    }
}

// Takes the base size and adds the arrow along the bar's direction, then the margins. Menu items
// are the exception: their margin always goes to the width, as image column width plus 6. A hidden
// button takes no space.
SIZE CRAZPToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (!m_bVisible)
        return CSize(0, 0);
    m_bHorzMeasured = bHorz;
    int nArrowSize = 0;
    if (m_bDrawDownArrow || m_bMenuMode) {
        if (m_bMenuMode)
            nArrowSize = bHorz ? g_razpGlobalData.nTextHeightHorz : g_razpGlobalData.nTextHeightVert;
        else {
            const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
            nArrowSize = (bHorz ? sizeGlyph.cx : sizeGlyph.cy) * (CRAZPToolBar::IsLargeIcons() ? 2 : 1);
        }
        // With a glyph 9 wide on a horizontal bar, the arrow adds 9 - 2 = 7 pixels, or 18 - 2 = 16
        // with large icons.
        nArrowSize -= 2;
    }

    // Must come before the base class measures, so that the width covers the shortcut. The stored
    // caption itself is changed, but since the old part after the tab is cut first, measuring
    // again does not pile up shortcuts.
    if (m_bMenuMode)
        AppendShortcutText(m_strText);

    CSize size = CRAZPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, m_pParentBar);
    // Items of a popup menu bar take the bar's row height instead of their own, which keeps the
    // rows even. A drop-down list may replace this size again just below.
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenuBar)))
        size.cy = pBar->GetRowHeight();
    if (CRAZPDropDownList* pList = GetListPopup())
        size = pList->OnGetListItemSize(pDC, this, size);

    if (bHorz)
        size.cx += nArrowSize;
    else
        size.cy += nArrowSize;
    if (m_bMenuMode)
        size.cx += sizeDefault.cx + 6;
    else if (bHorz)
        size.cx += 2 * CRAZPVisualManager::GetInstance()->GetMenuImageMargin();
    else
        size.cy += 2 * CRAZPVisualManager::GetInstance()->GetMenuImageMargin();
    return size;
}

// Draws the button on a bar in layers: interior, caption and image through the base class, arrow,
// divider, then border. The style bits are changed only while the base class draws and are put
// back before the arrow and border tests, which need the real state.
void CRAZPToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                    BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode) {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    m_rectArrow.SetRectEmpty();
    // This comes before the style is saved, so unlike the changes further down it lasts beyond the
    // drawing.
    if (m_bMenuPaletteMode)
        m_nStyle &= ~TBBS_CHECKED;
    const BOOL bOpen = m_pPopupMenu != NULL;
    FillInterior(pDC, rect, bHighlight || bOpen);

    CRect rectParent = rect;
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    const int nMenuExtra = 0;
    if (m_bDrawDownArrow) {
        if (bHorz) {
            // The arrow is cut off the right end, or off the bottom on a vertical bar. With a
            // button from 0 to 40 and a glyph 9 wide, the arrow gets 31 to 40 and the base class
            // draws in 0 to 31.
            m_rectArrow = rect;
            m_rectArrow.left = rect.right - sizeGlyph.cx - nMenuExtra;
            rectParent.right = m_rectArrow.left;
        } else {
            m_rectArrow = rect;
            m_rectArrow.top = rect.bottom - sizeGlyph.cy;
            rectParent.bottom = m_rectArrow.top;
        }
    }

    const UINT nSavedStyle = m_nStyle;
    // A split button runs its command on one part and opens its menu on the other. It needs an
    // arrow and a real command, and must not be menu-only.
    const BOOL bSplit = m_bDrawDownArrow && IsRealCommand(m_nID) && !m_bMenuOnly;
    if (pVM->m_bAltButtonStyle)
        m_nStyle &= ~(TBBS_PRESSED | TBBS_CHECKED);
    else if (bSplit && m_bClickedOnMenu)
        m_nStyle &= ~TBBS_PRESSED;
    else if (bOpen)
        m_nStyle |= TBBS_PRESSED;
    const BOOL bSavedNoFill = m_bNoFill;
    // The interior was filled above for the whole button, arrow included, so the base class is
    // told not to fill. Its border is turned off too, as the border is chosen at the end.
    m_bNoFill = TRUE;
    CRAZPToolbarButton::OnDraw(pDC, rectParent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                               bGrayDisabledButtons);
    m_bNoFill = bSavedNoFill;
    m_nStyle = nSavedStyle;

    if (m_bDrawDownArrow) {
        const int nGlyph = bHorz && !m_bMenuOnly ? CRAZPMenuGlyphs::IdArowDown : CRAZPMenuGlyphs::IdArowRight;
        CRAZPMenuGlyphs::Draw(pDC, nGlyph, m_rectArrow, (m_nStyle & TBBS_DISABLED) ? 1 : 0);
        // The divider between the two parts shows only on a split button that is hot, pressed or
        // open. It is 2 pixels thick and lies on the edge of the arrow next to the command part.
        if (bSplit && !m_bClickedOnMenu && (bHighlight || (m_nStyle & TBBS_PRESSED) || bOpen)) {
            CRect rectStrip = m_rectArrow;
            if (bHorz)
                rectStrip.right = rectStrip.left + 2;
            else
                rectStrip.bottom = rectStrip.top + 2;
            pVM->DrawMenuButtonBorder(pDC, this, rectStrip,
                                      (bHighlight || (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))) ? 1 : 0);
        }
    }

    if (!bCustomizeMode && bDrawBorder) {
        const BOOL bDown = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) || bOpen;
        // A split button opened through its arrow gets a separate border around each part. In the
        // other cases one border encloses the whole button, and a checked, disabled or
        // indeterminate button gets none for mere highlighting.
        if (bSplit && m_bClickedOnMenu && bDown) {
            pVM->DrawButtonBorder(pDC, this, rectParent, 2);
            if (!pVM->m_bAltButtonStyle)
                pVM->DrawButtonBorder(pDC, this, m_rectArrow, 1);
        } else if (bDown) {
            pVM->DrawButtonBorder(pDC, this, rect, 1);
        } else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE))) {
            pVM->DrawButtonBorder(pDC, this, rect, 2);
        }
    }
}

// The arrow is painted over the base drawing and does not change the returned width.
int CRAZPToolbarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nWidth = CRAZPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    if (m_nID == 0 || !m_listCommands.IsEmpty())
        CRAZPVisualManager::GetInstance()->DrawCommandsListMenuArrow(pDC, rect, bSelected);
    return nWidth;
}

// Only the horizontal edges are narrowed; top and bottom stay those of the button. With a margin
// of 3 and images 16 wide, the area starts 3 pixels in and is 19 wide.
void CRAZPToolbarMenuButton::GetImageRect(CRect& rectImage)
{
    const int nMargin = CRAZPVisualManager::GetInstance()->GetMenuImageMargin();
    rectImage = m_rect;
    rectImage.left += nMargin;
    rectImage.right = rectImage.left + CRAZPToolBar::GetMenuImageSize().cx + nMargin;
}

// The icon shrinks to fit a smaller area but is never enlarged. A 16 pixel icon in an area 22 by
// 20 is drawn 3 pixels in and 2 down.
void CRAZPToolbarMenuButton::DrawIconCentered(CDC* pDC, const CRect& rect, HICON hIcon)
{
    int cx = std::min<int>(g_razpGlobalData.cxSmallIcon, rect.Width());
    int cy = std::min<int>(g_razpGlobalData.cySmallIcon, rect.Height());
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left + (rect.Width() - cx) / 2, rect.top + (rect.Height() - cy) / 2,
                 hIcon, cx, cy, 0, NULL, DI_NORMAL);
}

// A non-NULL result means that the list, not this button, decides the item's size and drawing;
// OnCalculateSize and DrawMenuItem both ask here first.
CRAZPDropDownList* CRAZPToolbarMenuButton::GetListPopup() const
{
    CRAZPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    if (pMenuBar == NULL || !pMenuBar->m_bListMode)
        return NULL;
    return dynamic_cast<CRAZPDropDownList*>(pMenuBar->GetPopupMenu());
}

CFrameWnd* CRAZPToolbarMenuButton::GetOwnerFrame() const
{
    // A popup's items ask the frame that owns the popup; items of other bars
    // their bar's top-level frame.
    CRAZPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    CRAZPPopupMenu* pPopup = pMenuBar != NULL ? pMenuBar->GetPopupMenu() : NULL;
    CFrameWnd* pFrame = pPopup != NULL ? pPopup->GetOwnerFrame() : NULL;
    // This fallback also serves a popup that has no owner frame. The result is NULL when there is
    // no bar window to start from.
    if (pFrame == NULL && m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
        pFrame = RAZPGetTopLevelFrame(m_pParentBar);
    return pFrame;
}

void CRAZPToolbarMenuButton::AppendShortcutText(CString& strText) const
{
    // System commands such as SC_CLOSE (0xF060) and SC_RESTORE (0xF120) fall in this range and
    // keep their text as it is, including any shortcut already in it.
    if (g_pKeyboardManager == NULL || (m_nID >= 0xF000 && m_nID <= 0xF1EF))
        return;
    // The old shortcut goes even when no key is found, so a command that lost its key no longer
    // shows one. "Open\tCtrl+O" becomes "Open" and then gets the current key, if there is one.
    const int iTab = strText.Find(_T('\t'));
    if (iTab >= 0)
        strText = strText.Left(iTab);
    CString strKey;
    if (CRAZPKeyboardManager::GetFrameCommandKeysText(m_nID, strKey, GetOwnerFrame()))
        strText += _T('\t') + strKey;
}

BOOL CRAZPToolbarMenuButton::DrawOwnerFrameImage(CDC* pDC, const CRect& rectImage) const
{
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(GetOwnerFrame());
    // last act: the frame's answer is returned; its hook only draws
    return pHooks != NULL && pHooks->DrawMenuImage(pDC, this, rectImage);
}

// Draws one row of a popup menu from back to front: highlight, image or mark, caption with
// shortcut, submenu arrow. With bContentOnly the highlight fill and the raised image box are left
// out. The device context's text colour, background mode and font are restored on the way out.
void CRAZPToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons,
                                          BOOL bContentOnly)
{
    (void)bCustomizeMode;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL bChecked = (m_nStyle & TBBS_CHECKED) != 0;
    // The row whose submenu is open stays highlighted when the mouse is elsewhere, until the
    // submenu is waiting to be closed.
    if (m_pPopupMenu != NULL && !m_bToBeClosed)
        bHighlight = TRUE;
    if (CRAZPDropDownList* pList = GetListPopup()) {
        // A drop-down list draws its own items over the highlight.
        if (bHighlight && !bContentOnly)
            pVM->FillHighlightedMenuItem(pDC, this, rect);
        const COLORREF clrOld = pDC->SetTextColor(pVM->GetMenuItemTextColor(this, bHighlight, bDisabled));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pList->OnDrawListItem(pDC, this, bHighlight);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
        return;
    }
    CRAZPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);

    // The related toolbar's locked images take the place of the strip.
    CRAZPToolBarImages* pLockedImages = NULL;
    if (pMenuBar != NULL && pMenuBar->m_pRelatedToolBar != NULL &&
        ::IsWindow(pMenuBar->m_pRelatedToolBar->GetSafeHwnd()))
        pLockedImages = pMenuBar->m_pRelatedToolBar->GetLockedMenuImages();

    const int nMargin = pVM->GetMenuImageMargin();
    const CSize sizeMenuImage =
        pMenuBar != NULL ? pMenuBar->GetMenuImageSize() : CRAZPToolBar::GetMenuImageSize();
    // With a row starting at 0, a margin of 2 and images 16 wide, the image area runs from 2 to
    // 20. Its background then runs from 1 to 21 in the plain mode, so the text highlight starts at
    // 22 and leaves the image box free.
    CRect rectImage = rect;
    rectImage.left += nMargin;
    rectImage.right = rectImage.left + sizeMenuImage.cx + nMargin;
    const BOOL bHighlightMode = pVM->QueryMenuHighlightMode();
    CRect rectImageBack = rectImage;
    if (bHighlightMode)
        rectImageBack.SetRect(rect.left + 2, rect.top + 1, rectImage.right, rect.bottom - 2);
    else
        rectImageBack.InflateRect(1, -1);

    if (bHighlight && !bContentOnly) {
        if (bHighlightMode)
            pVM->FillHighlightedMenuItem(pDC, this, rect);
        else {
            CRect rectText = rect;
            rectText.left = rectImageBack.right + 1;
            pVM->FillHighlightedMenuItem(pDC, this, rectText);
        }
    }

    // This holds back only the image from the strip. The icon of a user tool or of the command
    // still shows for such an id.
    const BOOL bNoImage = CRAZPCommandManager::GetCommandManager()->IsMenuItemWithoutImage(m_nID) ||
                          m_nID == 17020 || m_nID == 17021;
    // A user tool's icon, then the command's icon, take the strip image's place.
    CRAZPUserTool* pTool = RAZPFindUserToolWithIcon(m_nID);
    const HICON hCommandIcon = IsRealCommand(m_nID) ? CRAZPTabWnd::LookupCommandIcon(m_nID) : NULL;
    const int iImage = m_bUserImage ? m_iUserImage : m_iImage;
    // User images have their own strip and index, so locked images replace only the strip that was
    // passed in.
    CRAZPToolBarImages* pStrip = m_bUserImage ? CRAZPToolBar::m_pUserImages : (pLockedImages != NULL ? pLockedImages : pImages);
    // The index is checked against the chosen strip here, so the drawing code below can use it
    // without a further test.
    const BOOL bShowImage = pTool != NULL || hCommandIcon != NULL ||
                            (!bNoImage && pStrip != NULL && iImage >= 0 && iImage < pStrip->GetCount());
    if (bShowImage) {
        // A checked image sits in a sunken box, a highlighted one in a raised box.
        if (bChecked) {
            pVM->FillButtonInterior(pDC, this, rectImageBack, 1);
            pVM->DrawButtonBorder(pDC, this, rectImageBack, 1);
        } else if (bHighlight && !bDisabled && !bHighlightMode && !bContentOnly) {
            pVM->DrawButtonBorder(pDC, this, rectImageBack, 2);
        }
        if (pTool != NULL) {
            pTool->DrawToolIcon(pDC, rectImage);
        } else if (hCommandIcon != NULL) {
            DrawIconCentered(pDC, rectImage, hCommandIcon);
        } else {
            const CSize sizeImage = pStrip->GetImageSize();
            int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
            int y = rectImage.top + (rectImage.Height() - sizeImage.cy) / 2;
            // A hot image is lifted: a first copy goes one pixel right and down, and the image
            // itself one pixel left and up. For x = 5 they land at 6 and 4.
            if (bHighlight && !bDisabled && !bChecked && pVM->m_bShadowHotImages &&
                !g_razpGlobalData.IsHighContrastMode()) {
                pStrip->Draw(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
                x--;
                y--;
            }
            pStrip->Draw(pDC, x, y, iImage, FALSE, bDisabled && bGrayDisabledButtons);
        }
    } else {
        const BOOL bSystemCommand =
            m_nID == SC_MINIMIZE || m_nID == SC_MAXIMIZE || m_nID == SC_CLOSE || m_nID == SC_RESTORE;
        // A check mark takes precedence over the other marks. Next the owner frame may draw an
        // image, and only if it draws none does a system command get its glyph, so the order of
        // the two tests below matters.
        if (bChecked) {
            pVM->DrawMenuCheckMark(pDC, this, rectImage, bHighlight, m_bIsRadio);
        } else if (!DrawOwnerFrameImage(pDC, rectImage) && bSystemCommand) {
            const int nGlyph = m_nID == SC_MINIMIZE ? 3 : m_nID == SC_MAXIMIZE ? 6 : m_nID == SC_CLOSE ? 5 : 4;
            CRAZPMenuGlyphs::Draw(pDC, nGlyph, rectImage, bDisabled ? 1 : 0);
        }
    }

    const COLORREF clrText = pVM->GetMenuItemTextColor(this, bHighlight, bDisabled);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    rectText.left = rectImage.right + nMargin + 2 + 3;
    rectText.right -= CRAZPMenuGlyphs::Size().cx + 3;
    // The caption and the shortcut share one string, split at the first tab: the part before it is
    // drawn on the left, the part after it on the right.
    CString strLabel = m_strText, strKeys;
    const int iTab = m_strText.Find(_T('\t'));
    if (iTab >= 0) {
        strLabel = m_strText.Left(iTab);
        strKeys = m_strText.Mid(iTab + 1);
    }
    CFont* pOldFont = NULL;
    // The default item is drawn in bold. The font has to be selected before the shortening below,
    // since bold text is wider and the measuring uses the current font.
    if (pMenuBar != NULL && IsRealCommand(m_nID) && !m_bMenuOnly && m_nID == pMenuBar->GetDefaultMenuId())
        pOldFont = pDC->SelectObject(&g_razpGlobalData.fontBold);
    // Drops characters from the end until the rest plus the dots fits. The dots are added even
    // when nothing was cut or nothing is left.
    if (!m_bWholeText) {
        CString strShort = strLabel;
        while (!strShort.IsEmpty() &&
               pDC->GetTextExtent(GetDisplayText(strShort) + _T("...")).cx > rectText.Width())
            strShort = strShort.Left(strShort.GetLength() - 1);
        strLabel = strShort + _T("...");
    }
    if (bDisabled && !bHighlight && pVM->m_bRaisedDisabledImages) {
        // The embossed copy under the grey text.
        CRect rectEmboss = rectText;
        rectEmboss.OffsetRect(1, 1);
        pDC->SetTextColor(g_razpGlobalData.clrBtnHighlight);
        pDC->DrawText(strLabel, rectEmboss, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!strKeys.IsEmpty())
            pDC->DrawText(strKeys, rectEmboss, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        // The embossed copy lies one pixel right and down and is drawn first, so the real text
        // must get its colour back and go on top.
        pDC->SetTextColor(clrText);
    }
    pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!strKeys.IsEmpty())
        pDC->DrawText(strKeys, rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    // The font must go back before the arrow code selects Marlett, so that each selection is
    // undone by its own partner.
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);

    if (m_nID == (UINT)-1 || m_bDrawDownArrow || m_bMenuOnly) {
        // In a right-to-left bar the submenu arrow uses the opposite Marlett character, unless the
        // item asks for the downward arrow.
        const BOOL bRTL = m_pParentBar != NULL && (m_pParentBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CFont* pOld = pDC->SelectObject(&g_razpGlobalData.fontMarlett);
        CRect rectArrow = rect;
        rectArrow.left = rect.right - CRAZPMenuGlyphs::Size().cx - 3;
        pDC->DrawText(m_bArrowDownInMenu ? _T("6") : (bRTL ? _T("3") : _T("4")), rectArrow,
                      DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        pDC->SelectObject(pOld);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}
