// The chevron of a toolbar: fields, size, drawing, copy and parent change.
#include "RAZPCustomizeButton.h"
#include "RAZPToolBar.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPCustomizeMenuButton.h"
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPCommandManager.h"
#include "RAZPDockBarRow.h"
#include "../../res/toolkit/toolbars_ids.h"
#include "RAZPUserToolsLink.h"
#include "RAZPFrameImpl.h"
#include "RAZPGlobalData.h"

#ifndef WS_EX_LAYOUTRTL
#define WS_EX_LAYOUTRTL 0x00400000L
#endif

// Gathers a toolbar's hidden buttons, and a customize command if one is set, into a popup menu.
// CreatePopupMenu turns m_lstInvisibleButtons into popup items and notes in m_arItemSources which
// button stands behind each item index; InvokeCommand goes back from a clicked item to that button
// and runs its command. Both collections hold plain pointers, so ForgetButton has to be called
// before a hidden button goes away. OnChangeParentWnd supplies the toolbar on which sizing, menu
// and command depend.
IMPLEMENT_SERIAL(CCustomizeButton, CRAZPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton()
{
    Initialize();
}

CCustomizeButton::CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
{
    Initialize();
    m_iCustomizeCmdId = uiCustomizeCmdId;
    m_strCustomizeText = strCustomizeText;
}

CCustomizeButton::~CCustomizeButton() {}

void CCustomizeButton::Initialize()
{
    // Both constructors start from these values. An id of 0 means there is no customize command:
    // its glyph is not drawn and its menu entry is not made.
    m_iCustomizeCmdId = 0;
    m_strCustomizeText.Empty();
    m_pWndParentToolbar = NULL;
    m_bIsPipeStyle = FALSE;
    m_bDefaultDraw = TRUE;
    m_sizeExtra = CSize(0, 0);
    m_bIsExtraSize = TRUE;
    m_bOnRebar = FALSE;
    m_bMenuRightAlign = TRUE;
}


void CCustomizeButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarMenuButton::CopyFrom(s);
    // Only settings are copied below. The parent toolbar, the hidden buttons and the item sources
    // are left out, since they belong to the place where the source button sits. A source of
    // another class gives just its base part.
    const CCustomizeButton* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CRAZPToolbarButton*>(&s));
    if (pSrc == NULL)
        return;
    m_iCustomizeCmdId = pSrc->m_iCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bIsPipeStyle = pSrc->m_bIsPipeStyle;
    m_bIsExtraSize = pSrc->m_bIsExtraSize;
    m_bMenuRightAlign = pSrc->m_bMenuRightAlign;
}

SIZE CCustomizeButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bIsPipeStyle)
        return CSize(0, 0);
    // Loaded only when no text is set, so a text given earlier stays.
    if (m_strText.IsEmpty())
        m_strText.LoadString(17017);
    // A zero size makes the button take no room on a bar that is not docked.
    if (m_pWndParentToolbar != NULL && !m_pWndParentToolbar->IsDocked())
        return CSize(0, 0);
    const int nMargin = CRAZPVisualManager::GetInstance()->GetCustomizeButtonMargin();
    CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    if (CRAZPToolBar::m_bLargeIcons)
        sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
    // Only the size along the bar is computed here. With a 9 by 9 glyph and a margin of 2, a
    // horizontal bar gets a width of 13 and the default height; large icons make that width 22.
    if (bHorz)
        return CSize(sizeGlyph.cx + 2 * nMargin, sizeDefault.cy);
    return CSize(sizeDefault.cx, sizeGlyph.cy + 2 * nMargin);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL)
{
    if (m_bMenuMode)
        return;
    // Set before the fill and tested after it, so code that runs during FillInterior can clear the
    // flag and leave out the glyphs for this draw alone.
    m_bDefaultDraw = TRUE;
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());
    if (m_bDefaultDraw) {
        CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
        const int nMargin = pVM->GetCustomizeButtonMargin();
        CSize sizeGlyph = CRAZPMenuGlyphs::Size();
        if (CRAZPToolBar::m_bLargeIcons)
            sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
        // Pressed glyphs move unless the visual manager keeps them in place.
        const BOOL bShift = ((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) || IsDroppedDown()) &&
                            pVM->IsPressedButtonContentOffset();
        // This glyph takes the bottom end of the button on a horizontal bar and the left end on a
        // vertical one. For a button from 0 to 30, a margin of 2 and a glyph height of 9, the band
        // runs from 17 to 30.
        if (m_iCustomizeCmdId > 0) {
            CRect rectBand = rect;
            if (bHorz)
                rectBand.top = rectBand.bottom - (2 * nMargin + sizeGlyph.cy);
            else
                rectBand.right = rectBand.left + 2 * nMargin + sizeGlyph.cx;
            if (bShift)
                rectBand.OffsetRect(1, 1);
            CRAZPMenuGlyphs::Draw(pDC, bHorz ? 0 : 9, rectBand, 0, sizeGlyph);
        }
        // The glyph for hidden buttons takes the opposite end, 0 to 13 in the same case, and
        // appears only while something is hidden.
        if (!m_lstInvisibleButtons.IsEmpty()) {
            CRect rectBand = rect;
            if (bHorz)
                rectBand.bottom = rectBand.top + 2 * nMargin + sizeGlyph.cy;
            else
                rectBand.left = rectBand.right - (2 * nMargin + sizeGlyph.cx);
            if (bShift)
                rectBand.OffsetRect(1, 1);
            CRAZPMenuGlyphs::Draw(pDC, bHorz ? 11 : 8, rectBand, 0, sizeGlyph);
        }
    }
    if (!bCustomizeMode) {
        // Being pressed, checked or dropped down takes precedence over the highlight, so only one
        // border is drawn.
        if ((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) || IsDroppedDown())
            CRAZPVisualManager::GetInstance()->DrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && !(m_nStyle & 0x150000))
            CRAZPVisualManager::GetInstance()->DrawButtonBorder(pDC, this, rect, 2);
    }
}

void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent)
{
    // This goes past the direct base class, CRAZPToolbarMenuButton, so that class's own handling
    // of a parent change does not run here.
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    // NULL when the new parent is not a toolbar, which is why the other methods test this pointer
    // before they use it.
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CRAZPToolBar, pWndParent);
    m_pParentBar = pWndParent;
    m_bShowText = FALSE;
    m_bIsPipeStyle = FALSE;
    m_bOnRebar = pWndParent != NULL && pWndParent->GetParent() != NULL &&
                 pWndParent->GetParent()->IsKindOf(RUNTIME_CLASS(CRAZPReBar));
}

void CCustomizeButton::OnCancelMode()
{
    CRAZPToolbarMenuButton::OnCancelMode();
    if (GetExtraSize() != CSize(0, 0) && m_pWndParentToolbar != NULL)
        m_pWndParentToolbar->InvalidateButton(m_pWndParentToolbar->ButtonToIndex(this));
}

void CCustomizeButton::ForgetButton(const CRAZPToolbarButton* pButton)
{
    // The pointer is only compared, never followed, so the call also works for a button that is
    // being destroyed.
    POSITION pos = m_lstInvisibleButtons.Find((CObject*)pButton);
    if (pos != NULL)
        m_lstInvisibleButtons.RemoveAt(pos);
    for (INT_PTR i = 0; i < m_arItemSources.GetSize(); i++) {
        // The entry is blanked, not removed, because its index must keep matching the open popup.
        // With sources A, NULL, B, forgetting A leaves B at index 2, and InvokeCommand treats the
        // blank as nothing to run.
        if (m_arItemSources[i] == pButton)
            m_arItemSources[i] = NULL;
    }
}

namespace {

// The text after the first "\n" of the command's string, cut at the next one.
CString CommandMenuText(UINT uiCmd)
{
    CString strText;
    CString strRes;
    if (!strRes.LoadString(uiCmd))
        return strText;
    // For example, "Saves the document\nSave\nCtrl+S" gives "Save".
    if (!RAZPGetTextAfterNewline(strRes, strText))
        return strText;
    const int iNext = strText.Find(_T('\n'));
    if (iNext >= 0)
        strText = strText.Left(iNext);
    return strText;
}

// The toolbars whose buttons the add-or-remove-buttons item offers.
void ChevronToolbarsOfRow(CRAZPToolBar* pBar, CObList& lstBars)
{
    CRAZPDockBarRow* pRow = pBar->GetDockBarRow();
    // A bar outside a dock row offers only itself. In a row, the downcast drops members that are
    // not toolbars, and hidden bars or bars without a customize button are passed over.
    if (pRow == NULL) {
        lstBars.AddTail(pBar);
        return;
    }
    const CObList& lstRowBars = pRow->GetControlBarList();
    for (POSITION pos = lstRowBars.GetHeadPosition(); pos != NULL;) {
        CRAZPToolBar* pRowBar = DYNAMIC_DOWNCAST(CRAZPToolBar, lstRowBars.GetNext(pos));
        if (pRowBar != NULL && pRowBar->IsVisible() && pRowBar->IsExistCustomizeButton())
            lstBars.AddTail(pRowBar);
    }
}

}  // namespace

CRAZPPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    // Emptied before the early returns, so that no index of an earlier popup can be matched
    // against a stale source.
    m_arItemSources.RemoveAll();
    if (g_bAltCustomizing || CRAZPToolBar::IsCustomizeMode())
        return NULL;
    CRAZPPopupMenu* pPopup = CRAZPToolbarMenuButton::CreatePopupMenu();
    if (pPopup == NULL)
        return NULL;
    CRAZPToolBar* pBar = m_pWndParentToolbar;
    if (pBar != NULL && pBar->IsLocked())
        pPopup->GetMenuBar()->m_pRelatedToolBar = pBar;
    pPopup->m_bRightAlign = m_bMenuRightAlign && !(pBar != NULL && (pBar->GetExStyle() & WS_EX_LAYOUTRTL));

    // The hidden buttons, without leading separators and up to a trailing one.
    BOOL bFirst = TRUE;
    BOOL bAnyHidden = FALSE;
    // Each item inserted in this loop adds one entry to m_arItemSources. InvokeCommand relies on
    // the two staying in step. A hidden list of separator, Cut, separator, Paste, separator
    // becomes Cut, separator, Paste.
    for (POSITION pos = m_lstInvisibleButtons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pHidden = (CRAZPToolbarButton*)m_lstInvisibleButtons.GetNext(pos);
        // A menu button opens its menu whatever its command: only a button
        // without either is a separator.
        CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pHidden);
        const BOOL bHasMenu = pMenu != NULL && !pMenu->GetCommands().IsEmpty();
        const BOOL bSeparator = (pHidden->m_nStyle & TBBS_SEPARATOR) || (pHidden->m_nID == 0 && !bHasMenu);
        if (bSeparator) {
            if (bFirst)
                continue;
            // GetNext has already advanced pos, so NULL means that this separator is the last
            // hidden button.
            if (pos == NULL)
                break;
            pPopup->InsertSeparator();
            m_arItemSources.Add(NULL);
            continue;
        }
        bFirst = FALSE;
        bAnyHidden = TRUE;

        CRAZPToolbarMenuButton* pItem = NULL;
        if (pMenu != NULL) {
            // Creating the copy through the runtime class keeps its type: a CRAZPColorMenuButton
            // stays one in the menu and can still drop down its colour popup. Such a class must
            // support dynamic creation.
            pItem = (CRAZPToolbarMenuButton*)pMenu->GetRuntimeClass()->CreateObject();
            pItem->CopyFrom(*pMenu);
            // In a menu an item of command 0 is a separator: the copy of a
            // menu without a command is a submenu item.
            if (pItem->m_nID == 0)
                pItem->m_nID = (UINT)-1;
        } else {
            // On a locked bar, or without a bar, the index stays -1. A locked bar was handed to
            // the menu bar above as its related toolbar.
            int iImage = -1;
            if (pBar != NULL && !pBar->IsLocked())
                iImage = pHidden->m_bUserImage ? pHidden->m_iUserImage : pHidden->m_iImage;
            pItem = new CRAZPToolbarMenuButton(pHidden->m_nID, NULL, iImage, pHidden->m_strText,
                                               pHidden->m_bUserImage);
        }
        // Combo box buttons take the command's text even when they have one of their own. Ids 0
        // and -1 name no command, so there is no string to look up.
        if (pItem->m_nID != 0 && pItem->m_nID != (UINT)-1 &&
            (pItem->m_strText.IsEmpty() || pHidden->IsKindOf(RUNTIME_CLASS(CRAZPToolbarComboBoxButton))))
            pItem->m_strText = CommandMenuText(pItem->m_nID);
        pItem->m_bShowText = TRUE;
        // A refused item must not get a source entry, or every later index would point to the
        // wrong button.
        if (pPopup->InsertItem(*pItem) < 0) {
            delete pItem;
            continue;
        }
        m_arItemSources.Add(pHidden);
    }
    // A trailing separator that ended the list as a popup item goes too.
    while (m_arItemSources.GetSize() > 0 && m_arItemSources[m_arItemSources.GetSize() - 1] == NULL) {
        // This happens when the items after a separator were refused, as with Cut, separator and a
        // Paste that could not be inserted. Item and entry are removed together to keep the
        // indexes equal.
        CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
        // last act: a separator made here, on a popup not created yet: no override runs
        pMenuBar->RemoveButton(pMenuBar->GetCount() - 1);
        m_arItemSources.RemoveAt(m_arItemSources.GetSize() - 1);
    }

    // Entries added from here on get no source. With three entries recorded, their indexes start
    // at 3, so InvokeCommand returns FALSE for them and leaves them to the caller.
    if (m_iCustomizeCmdId > 0) {
        if (bAnyHidden)
            pPopup->InsertSeparator();
        if (pBar == NULL || !pBar->IsAddRemoveQuickCustomize()) {
            RAZPInsertPopupItem(pPopup, new CRAZPToolbarMenuButton(m_iCustomizeCmdId, NULL, -1, m_strCustomizeText));
        } else {
            HMENU hAddRemove = ::CreatePopupMenu();
            CObList lstBars;
            ChevronToolbarsOfRow(pBar, lstBars);
            for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;) {
                CRAZPToolBar* pRowBar = (CRAZPToolBar*)lstBars.GetNext(pos);
                // The submenu has a single item whose text is the bar's control id in decimal, so
                // a bar with id 1001 gives "1001". The bar's title, or a stand-by text when it is
                // blank, labels the submenu.
                HMENU hSub = ::CreatePopupMenu();
                CString strId;
                strId.Format(_T("%d"), pRowBar->GetDlgCtrlID());
                ::AppendMenu(hSub, MF_STRING, 1, strId);
                CString strName;
                pRowBar->GetWindowText(strName);
                strName.TrimLeft();
                strName.TrimRight();
                if (strName.IsEmpty())
                    strName.LoadString(IDS_RAZP_UNTITLED_TOOLBAR);
                ::AppendMenu(hAddRemove, MF_POPUP | MF_STRING, (UINT_PTR)hSub, strName);
            }
            ::AppendMenu(hAddRemove, MF_STRING, (UINT_PTR)m_iCustomizeCmdId, m_strCustomizeText);

            CString strAddRemove;
            strAddRemove.LoadString(IDS_RAZP_ADD_REMOVE_BUTTONS);
            // The button has to take what it needs from the menu in its constructor, because the
            // handle and its submenus are destroyed right below.
            CRAZPToolbarMenuButton* pAddRemove = new CRAZPToolbarMenuButton((UINT)-1, hAddRemove, -1, strAddRemove);
            pAddRemove->m_bArrowDownInMenu = TRUE;
            ::DestroyMenu(hAddRemove);

            // The add-or-remove item is already built but goes in after this one, so the row entry
            // stands above it.
            if (pBar->m_bSiblingEnabled && pBar->IsSiblingOnSameDockBar()) {
                CString strSibling;
                strSibling.LoadString(pBar->IsInSiblingRow() ? IDS_RAZP_TOOLBARS_ONE_ROW : IDS_RAZP_TOOLBARS_TWO_ROWS);
                CRAZPCustomizeMenuButton* pSibling =
                    new CRAZPCustomizeMenuButton((UINT)-20, NULL, -1, strSibling);
                pSibling->SetBrothersButton();
                RAZPInsertPopupItem(pPopup, pSibling);
                // A static member, shared by the buttons of that class: the popup built last
                // decides which bar it names.
                CRAZPCustomizeMenuButton::m_pWndToolBar = pBar;
            }
            RAZPInsertPopupItem(pPopup, pAddRemove);
            pPopup->ShowAllCommands();
            pPopup->m_nQuickCustomizeType = 1;
        }
    }

    if (pBar != NULL) {
        // InvokeCommand picks its target by the same rule, owner first and parent second, so both
        // ways of running a command reach the same window.
        CWnd* pMsg = pBar->GetOwner() != NULL ? pBar->GetOwner() : pBar->GetParent();
        pPopup->SetMessageWnd(pMsg);
    }
    return pPopup;
}

BOOL CCustomizeButton::InvokeCommand(CRAZPPopupMenuBar* pMenuBar, const CRAZPToolbarButton* pItem)
{
    CRAZPToolBar* pBar = m_pWndParentToolbar;
    if (pBar == NULL || pMenuBar == NULL)
        return FALSE;
    // FALSE tells the caller that the item has no usable hidden button behind it. TRUE means it
    // was dealt with here, even when no command was posted.
    const int iIndex = pMenuBar->ButtonToIndex(pItem);
    if (iIndex < 0 || iIndex >= m_arItemSources.GetSize())
        return FALSE;
    CRAZPToolbarButton* pHidden = m_arItemSources[iIndex];
    // The list is checked as well as the array, since a button may have left the hidden ones while
    // the menu was open.
    if (pHidden == NULL || m_lstInvisibleButtons.Find(pHidden) == NULL)
        return FALSE;
    // The bar's and the button's own handling may destroy both, the bar with
    // this chevron: what the command needs is taken first, and neither is
    // touched once gone.
    const UINT uiCmd = pHidden->m_nID;
    CWnd* pOwner = pBar->GetOwner() != NULL ? pBar->GetOwner() : pBar->GetParent();
    // The window handle is kept instead of the CWnd pointer because IsWindow can test it later
    // without touching an object that may be gone.
    const HWND hwndOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : NULL;
    CRAZPSenderGuard guard(pBar, pHidden->LiveMark());
    BOOL bSentByBar = FALSE;
    // The notification has to come first in this condition, as it sets bSentByBar. If it fails, or
    // the bar has sent the command itself, nothing more may run, and ids 0 and -1 leave nothing to
    // post.
    if (!RAZPNotify(guard, [&] { bSentByBar = pBar->OnSendCommand(pHidden); }) || bSentByBar || uiCmd == 0 ||
        uiCmd == (UINT)-1)
        return TRUE;
    CRAZPToolBar::AddCommandUsage(uiCmd);
    // Only the saved owner is used after the button's own handling.
    const BOOL bClickUp = pHidden->OnClickUp();
    // A click the button handled, or a command that ran as a user tool, is not posted as well, so
    // it runs once.
    if (bClickUp || RAZPInvokeUserTool(uiCmd))
        return TRUE;
    // Posting instead of sending lets the menu's click handling return before the owner runs the
    // command.
    if (::IsWindow(hwndOwner))
        ::PostMessage(hwndOwner, WM_COMMAND, uiCmd, 0);
    return TRUE;
}
