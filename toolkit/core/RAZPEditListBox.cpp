// Editable list box: caption strip and buttons, key dispatch, in-place
// editing over a one-column list view.
#include "RAZPEditListBox.h"

#include <algorithm>

#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPNotify.h"
// The buttons' tooltips name their shortcut keys as accelerators are named.
#include "RAZPKeyHelper.h"
#include "../../res/toolkit/controls2_ids.h"

namespace {

// The buttons added by AddButton take child IDs from 2 up, so this ID never matches a button and
// the ON_NOTIFY entries below hear the list view alone.
const int nListId = 1;

// Command numbers of the standard buttons.
const int nCmdNew = -11;
const int nCmdDelete = -12;
const int nCmdUp = -13;
const int nCmdDown = -14;

// Posted by the box to itself: the selection hook's turn has come.
const UINT g_nEditListSelectionChanged = ::RegisterWindowMessageA("RAZPEditListSelectionChanged");

}  // namespace

// ---------------------------------------------------------------------------
// CRAZPEditListEdit
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPEditListEdit, CRAZPEdit)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCCALCSIZE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

void CRAZPEditListEdit::OnBrowse()
{
    CRAZPEditListBox* pList = m_pParentList;
    if (pList == NULL)
        return;
    // The hook may destroy the list, and with it this editor (its member).
    // A hook that takes the focus (a file or folder dialog) ends the label
    // edit, which destroys this editor's window but leaves the list: only the
    // list is watched, and nothing of this editor is touched afterwards.
    CRAZPSenderGuard guard(pList);
    if (!RAZPNotify(guard, [&] { pList->OnBrowse(); }))
        return;
    // The box's OnSetFocus hands the focus on to the list view, so an edit still running ends here
    // and keeps its text.
    pList->SetFocus();
}

// The list view resizes its label editor as text is typed. While m_bAttached is set, SWP_NOSIZE
// keeps the width EditItem chose; moves still pass.
void CRAZPEditListEdit::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    if (m_bAttached && lpwndpos != NULL)
        lpwndpos->flags |= SWP_NOSIZE;
    CRAZPEdit::OnWindowPosChanging(lpwndpos);
}

// While m_bAttached is set the proposed rectangle is left as it came, so the base class takes no
// button strip out of it on this pass.
void CRAZPEditListEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (m_bAttached)
        return;
    CRAZPEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CRAZPEditListEdit::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CRAZPEdit::OnNcLButtonDown(nHitTest, point);
}

void CRAZPEditListEdit::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CRAZPEdit::OnWindowPosChanged(lpwndpos);
}

// ---------------------------------------------------------------------------
// CRAZPEditListBase
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPEditListBase, CStatic)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CRAZPEditListBase::CRAZPEditListBase()
    : m_lstButtons(10),
      m_lstKeyAccell(10),
      m_mapButtonIDs(10),
      m_sizeButton(0, 0),
      m_rectCaption(0, 0, 0, 0),
      m_uiStandardBtns(0),
      m_bNewItem(FALSE),
      m_bIsActualDelete(TRUE),
      m_bBrowseButton(FALSE),
      m_bGrayDisabledButtons(FALSE),
      m_bDefaultCaption(TRUE)
{
}

// Covers an object whose window never existed. After OnNcDestroy the lists are already empty, so a
// second run does no harm.
CRAZPEditListBase::~CRAZPEditListBase()
{
    ForgetWindowParts();
}

// Puts the object back as the constructor left it, so the same object can be given a new window.
// m_bBrowseButton and m_bGrayDisabledButtons are deliberately not in the list: they are settings
// of the object and outlive its window.
void CRAZPEditListBase::ForgetWindowParts()
{
    // The buttons' windows are children of the box's.
    while (!m_lstButtons.IsEmpty())
        delete m_lstButtons.RemoveHead();
    m_lstKeyAccell.RemoveAll();
    m_mapButtonIDs.RemoveAll();
    m_sizeButton = CSize(0, 0);
    m_rectCaption.SetRectEmpty();
    m_uiStandardBtns = 0;
    m_bNewItem = FALSE;
    m_bIsActualDelete = TRUE;
    m_font.DeleteObject();
    m_strCaption.Empty();
    m_bDefaultCaption = TRUE;
}

void CRAZPEditListBase::OnNcDestroy()
{
    ForgetWindowParts();
    CStatic::OnNcDestroy();  // last act: the object may be deleted after its window
}

// Indexes follow the order of the AddButton calls and are the ones m_lstKeyAccell and
// m_mapButtonIDs use. An index outside the list gives NULL.
CRAZPButton* CRAZPEditListBase::GetButton(int nIndex) const
{
    POSITION pos = m_lstButtons.FindIndex(nIndex);
    return pos != NULL ? m_lstButtons.GetAt(pos) : NULL;
}

// A window being created by MFC has m_pWndInit set here and gets its parts later, in OnCreate. A
// window that existed before it was subclassed, such as a dialog template's control, has had its
// WM_CREATE already, so its parts are made here. InitControl thus runs on one of the two paths,
// not both.
void CRAZPEditListBase::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    if (AfxGetThreadState()->m_pWndInit == NULL)
        InitControl();
}

int CRAZPEditListBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitControl();
    return 0;
}

void CRAZPEditListBase::InitControl()
{
    ModifyStyle(0, 0x0A);
    // A derived box makes its own list, whose making may notify.
    CRAZPSenderGuard guard(this);
    CWnd* pList = NULL;
    // Layout needs both a living box and a list; CreateList also answers NULL when the list could
    // not be made.
    if (RAZPNotify(guard, [&] { pList = CreateList(); }) && pList != NULL)
        AdjustLayout();
}

// The box's own font, once OnSetFont has stored one, otherwise the parent's. The result may be
// NULL, which AdjustLayout and OnPaint both check.
HFONT CRAZPEditListBase::GetCaptionFont()
{
    if (m_font.GetSafeHandle() != NULL)
        return (HFONT)m_font.GetSafeHandle();
    CWnd* pParent = GetParent();
    return pParent != NULL ? (HFONT)pParent->SendMessage(WM_GETFONT) : NULL;
}

// Places the caption strip, the buttons and the list from the client size, and gives the list the
// caption's font. FALSE means a notification did not leave the box standing, so the caller must
// not touch members afterwards. With no window or no list yet there is nothing to place and the
// answer is TRUE.
BOOL CRAZPEditListBase::AdjustLayout()
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return TRUE;

    CRect rectClient;
    GetClientRect(rectClient);
    m_rectCaption = rectClient;

    int nTextHeight = 0;
    HFONT hFont = GetCaptionFont();
    if (hFont != NULL)
    {
        CClientDC dc(this);
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), hFont);
        TEXTMETRIC tm;
        memset(&tm, 0, sizeof(tm));
        ::GetTextMetrics(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
        nTextHeight = tm.tmHeight;
        // Changing the font makes the list view lay itself out again, which may send notices to
        // the box.
        CRAZPSenderGuard guard(this);
        if (!RAZPSendNotice(guard, hwndList, WM_SETFONT, (WPARAM)hFont, FALSE))
            return FALSE;
    }

    // The strip is as high as the buttons or four thirds of the text, whichever is more. Buttons
    // 20 high and text 16 high give max(20, 16 * 4 / 3 = 21) = 21; the buttons are then set 19
    // high, one pixel below the top, and the list starts at 21.
    int nCaptionHeight = std::max((int)m_sizeButton.cy, nTextHeight * 4 / 3);
    m_rectCaption.bottom = m_rectCaption.top + nCaptionHeight;

    // Buttons run from right to left in the order they were added, all as wide as the first. In a
    // client 300 wide with buttons of 22, the first is at 277 and the second at 255.
    int x = rectClient.right - m_sizeButton.cx - 1;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPButton* pButton = m_lstButtons.GetNext(pos);
        pButton->MoveWindow(x, rectClient.top + 1, m_sizeButton.cx, nCaptionHeight - 2, TRUE);
        x -= m_sizeButton.cx;
    }

    ::MoveWindow(hwndList, rectClient.left, m_rectCaption.bottom, rectClient.Width(),
                 rectClient.bottom - m_rectCaption.bottom, TRUE);
    // The column width comes last, and its change is guarded too since the list view may notify
    // about it.
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { AdjustColumnWidth(); });
}

// Adds one button and its shortcut. The button list and the key list grow together, so one index
// finds a button, its key and, through m_mapButtonIDs, its command. The box needs its window
// first, because the button is created as its child.
BOOL CRAZPEditListBase::AddButton(UINT uiImageId, LPCTSTR lpszTooltip, WORD wKeyAccelerator,
                                  BYTE fVirt, UINT uiButtonID)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;

    CRAZPButton* pButton = new CRAZPButton;
    // Counted from 2, as 1 is the list's ID: the first button gets 2, the next 3.
    UINT nID = (UINT)m_lstButtons.GetCount() + 2;
    if (!pButton->Create(_T(""), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, nID))
    {
        delete pButton;
        return FALSE;
    }

    pButton->m_nFlatStyle = CRAZPButton::BUTTONSTYLE_FLAT;
    pButton->m_bGrayDisabled = m_bGrayDisabledButtons;
    pButton->m_bDrawFocus = FALSE;
    pButton->SetImage(uiImageId);

    if (lpszTooltip != NULL)
    {
        CString strTooltip = lpszTooltip;
        if (wKeyAccelerator != 0)
        {
            strTooltip += _T(" (");
            // FVIRTKEY is added for the tooltip's text only; the stored shortcut below goes
            // without it.
            ACCEL accel = { (BYTE)(fVirt | FVIRTKEY), wKeyAccelerator, 0 };
            CString strKeys;
            CRAZPKeyHelper(&accel).Format(strKeys);
            strTooltip += strKeys;
            strTooltip += _T(")");
        }
        pButton->SetTooltip(strTooltip);
    }

    pButton->SizeToContent();
    // The first button's size becomes the size of every button, and AdjustLayout reads it for the
    // strip's height as well.
    if (m_lstButtons.IsEmpty())
    {
        CRect rectBtn;
        pButton->GetWindowRect(rectBtn);
        m_sizeButton = rectBtn.Size();
    }

    m_lstButtons.AddTail(pButton);
    // Flags go in the high word and the virtual key in the low word: Alt+Up is FALT 0x10 and VK_UP
    // 0x26, stored as 0x100026. A button without a shortcut still adds a 0, or the indexes of
    // later keys would slip. ClickButtonOfKey compares the flags for equality, so fVirt should
    // hold only FCONTROL, FALT and FSHIFT.
    m_lstKeyAccell.AddTail(wKeyAccelerator == 0 ? 0 : ((DWORD)fVirt << 16) | wKeyAccelerator);
    if (uiButtonID != 0)
        m_mapButtonIDs.SetAt((int)m_lstButtons.GetCount() - 1, (int)uiButtonID);

    // Runs after the lists are complete, so that the new button gets its place; no member is
    // touched after it.
    AdjustLayout();
    return TRUE;
}

// Adds the buttons whose flags are set, in the table's order and not in that of the bits. As
// AdjustLayout fills from the right, New ends up rightmost and Move down leftmost of the four.
BOOL CRAZPEditListBase::SetStandardButtons(UINT uiBtns)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;

    CRAZPLocalResource locaRes;
    BOOL bAlpha = g_razpGlobalData.CanDrawAlphaGlyphs();

    struct Standard { UINT flag; UINT idString; UINT idAlpha; UINT idImage; WORD key; BYTE fVirt; int cmd; };
    static const Standard standard[] = {
        { RAZP_EDITLIST_NEW, IDS_RAZP_EDITLIST_NEW, IDB_RAZP_EDITLIST_NEW_ALPHA,
          IDB_RAZP_EDITLIST_NEW, VK_INSERT, 0, nCmdNew },
        { RAZP_EDITLIST_DELETE, IDS_RAZP_EDITLIST_DELETE, IDB_RAZP_EDITLIST_DELETE_ALPHA,
          IDB_RAZP_EDITLIST_DELETE, VK_DELETE, 0, nCmdDelete },
        { RAZP_EDITLIST_MOVEUP, IDS_RAZP_EDITLIST_MOVEUP, IDB_RAZP_EDITLIST_MOVEUP_ALPHA,
          IDB_RAZP_EDITLIST_MOVEUP, VK_UP, FALT, nCmdUp },
        { RAZP_EDITLIST_MOVEDOWN, IDS_RAZP_EDITLIST_MOVEDOWN, IDB_RAZP_EDITLIST_MOVEDOWN_ALPHA,
          IDB_RAZP_EDITLIST_MOVEDOWN, VK_DOWN, FALT, nCmdDown },
    };

    for (const Standard& s : standard)
    {
        if ((uiBtns & s.flag) == 0)
            continue;
        CString strTooltip;
        strTooltip.LoadString(s.idString);
        // The negative command number goes through UINT and AddButton turns it back into the same
        // int, so OnClickButton can compare it with nCmdNew and the others.
        AddButton(bAlpha ? s.idAlpha : s.idImage, strTooltip, s.key, s.fVirt, (UINT)s.cmd);
    }

    // While this stays 0, the base OnClickButton ignores every click.
    m_uiStandardBtns |= uiBtns;
    return TRUE;
}

// Finds the button by its window handle, counting the index along. Commands without a control
// handle, such as those of menus, and controls that are no button of the box go to the base class.
BOOL CRAZPEditListBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = (HWND)lParam;
    if (hwnd != NULL)
    {
        int iButton = 0;
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL; iButton++)
        {
            CRAZPButton* pButton = m_lstButtons.GetNext(pos);
            if (pButton->GetSafeHwnd() == hwnd)
            {
                // Only a click acts: a double click notifies its second
                // click apart, and the double-click notice is none.
                if (HIWORD(wParam) != BN_CLICKED)
                    return TRUE;
                // The focus going to the list ends an edit still running
                // (keeping its text), whose hooks may destroy the box.
                HWND hwndList = GetListHwnd();
                CRAZPSenderGuard guard(this);
                if (hwndList != NULL && !RAZPNotify(guard, [&] { ::SetFocus(hwndList); }))
                    return TRUE;
                OnClickButton(iButton);  // last act: the command is handled, nothing more is done
                return TRUE;
            }
        }
    }
    return CStatic::OnCommand(wParam, lParam);
}

// Carries out the command of one button, reached by a click or by its shortcut. A button added
// without an ID, or with one not known here, does nothing in this class.
void CRAZPEditListBase::OnClickButton(int iButton)
{
    if (m_uiStandardBtns == 0)
        return;

    // Read before any hook runs; -1 when no item is selected, which makes Delete and the moves do
    // nothing.
    int iSelItem = GetSelItem();
    int nCmd = 0;
    if (!m_mapButtonIDs.Lookup(iButton, nCmd))
        nCmd = 0;

    // The hooks, and the list operations a derived class may replace (or
    // whose selection change reaches its hook), may destroy the box.
    CRAZPSenderGuard guard(this);
    switch (nCmd)
    {
    case nCmdNew:
        CreateNewItem();  // last act
        break;

    case nCmdDelete:
    {
        BOOL bRemove = FALSE;
        // The item goes only if the hook came back with the box alive and agreed to the removal.
        if (iSelItem >= 0 && RAZPNotify(guard, [&] { bRemove = OnBeforeRemoveItem(iSelItem); }) && bRemove)
            RemoveItem(iSelItem);  // last act
        break;
    }

    case nCmdUp:
    case nCmdDown:
    {
        // A move takes the item out and inserts it one place on. With A, B, C and B selected,
        // removal leaves A, C; up inserts at 0 for B, A, C, and down inserts at 2 for A, C, B. The
        // first item cannot go up nor the last one down.
        BOOL bUp = nCmd == nCmdUp;
        if (iSelItem < 0)
            break;
        if (bUp && iSelItem == 0)
            break;
        if (!bUp && iSelItem == GetCount() - 1)
            break;

        // Redrawing is off so that the steps in between are not seen. The returns before it is
        // turned on again are those where the box did not survive.
        if (!RAZPSendNotice(guard, this, WM_SETREDRAW, FALSE, 0))
            return;

        // Text and data must be read before the removal, which discards them with the item.
        CString strLabel = GetItemText(iSelItem);
        DWORD_PTR dwData = GetItemData(iSelItem);

        // Lowered while a move takes the item out, so that code run by the removal can tell a move
        // from a real deletion.
        m_bIsActualDelete = FALSE;
        if (!RAZPNotify(guard, [&] { RemoveItem(iSelItem); }))
            return;
        m_bIsActualDelete = TRUE;

        int iNewIndex = bUp ? iSelItem - 1 : iSelItem + 1;
        if (!RAZPNotify(guard, [&] { iNewIndex = AddItem(strLabel, dwData, iNewIndex); }))
            return;
        // RemoveItem has passed the selection to a neighbour, so it is brought back to the moved
        // item.
        if (!RAZPNotify(guard, [&] { SelectItem(iNewIndex); }))
            return;

        if (!RAZPSendNotice(guard, this, WM_SETREDRAW, TRUE, 0))
            return;
        // Turning redraw on again does not repaint by itself, hence the list is invalidated as a
        // whole.
        HWND hwndList = GetListHwnd();
        if (hwndList != NULL)
            ::InvalidateRect(hwndList, NULL, TRUE);

        // last act: the move hook ends the command
        if (bUp)
            OnAfterMoveItemUp(iNewIndex);
        else
            OnAfterMoveItemDown(iNewIndex);
        break;
    }

    default:
        break;
    }
}

// Handles keys that matched no button's shortcut: Space or F2 without modifiers edits the selected
// item. MapVirtualKey with 2 turns the virtual key into its character, which for the space bar is
// ' '.
void CRAZPEditListBase::OnKey(WORD wKey, BYTE fFlags)
{
    int iSelItem = GetSelItem();
    if (fFlags != 0 || iSelItem < 0)
        return;
    TCHAR cKey = (TCHAR)::MapVirtualKey(wKey, 2);
    if (cKey == _T(' ') || wKey == VK_F2)
        EditItem(iSelItem);
}

// Finishes an edit, working on the selected item. Text is stored and the add or rename hook
// called. Empty text, or the NULL of a cancelled edit, removes an item that CreateNewItem had just
// made and leaves an older item with the text it had.
void CRAZPEditListBase::OnEndEditLabel(LPCTSTR lpszLabel)
{
    int iSelItem = GetSelItem();
    if (iSelItem < 0)
        return;

    // The hooks, and the removal's selection change, may destroy the box.
    CRAZPSenderGuard guard(this);
    // Taken once at the start, so that the hooks run below cannot change which branch this edit
    // follows.
    const BOOL bNewItem = m_bNewItem;
    CString strLabel = lpszLabel != NULL ? lpszLabel : _T("");
    if (strLabel.IsEmpty())
    {
        if (bNewItem && !RAZPNotify(guard, [&] { RemoveItem(iSelItem); }))
            return;
    }
    else
    {
        if (!RAZPNotify(guard, [&] { SetItemText(iSelItem, strLabel); }))
            return;
        if (!RAZPNotify(guard, [&] { bNewItem ? OnAfterAddItem(iSelItem) : OnAfterRenameItem(iSelItem); }))
            return;
    }
    m_bNewItem = FALSE;
}

// Appends an empty item and opens the editor on it. The item is real from the start;
// OnEndEditLabel removes it again if nothing was typed.
BOOL CRAZPEditListBase::CreateNewItem()
{
    // The first item is selected as it comes: the selection hook may
    // destroy the box.
    CRAZPSenderGuard guard(this);
    int iLastItem = -1;
    if (!RAZPNotify(guard, [&] { iLastItem = AddItem(_T(""), 0, -1); }))
        return FALSE;
    // Must be set before EditItem, because the end of the edit reads it. LVM_EDITLABEL selects the
    // item it edits, which is how OnEndEditLabel finds the new item through the selection.
    m_bNewItem = TRUE;
    return EditItem(iLastItem);
}

// Paints the caption strip alone; the list and the buttons are windows that paint themselves. The
// strip's rectangle is the one AdjustLayout computed last.
void CRAZPEditListBase::OnPaint()
{
    CPaintDC dc(this);

    dc.FillRect(m_rectCaption, &g_razpGlobalData.brBtnFace);
    dc.Draw3dRect(m_rectCaption, g_razpGlobalData.clrBtnShadow, g_razpGlobalData.clrBtnHighlight);

    CRect rectText = m_rectCaption;
    rectText.DeflateRect(5, 0);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? g_razpGlobalData.clrBtnText : g_razpGlobalData.clrGrayText);

    HFONT hFont = GetCaptionFont();
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;

    CString strCaption;
    // The window text is drawn until a WM_SETTEXT gives the box a caption of its own.
    if (m_bDefaultCaption)
        GetWindowText(strCaption);
    else
        strCaption = m_strCaption;
    dc.DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER);

    // The font must be out of the device context before the context is released, as OnSetFont may
    // later delete it.
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

void CRAZPEditListBase::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    AdjustLayout();
}

// OnPaint fills the whole strip and the list covers the rest, so erasing first would only flicker.
BOOL CRAZPEditListBase::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The box keeps no focus for itself: keys have to reach the list view, whose LVN_KEYDOWN drives
// the shortcuts.
void CRAZPEditListBase::OnSetFocus(CWnd*)
{
    HWND hwndList = GetListHwnd();
    if (hwndList != NULL)
        ::SetFocus(hwndList);
}

void CRAZPEditListBase::OnEnable(BOOL bEnable)
{
    CStatic::OnEnable(bEnable);

    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPButton* pButton = m_lstButtons.GetNext(pos);
        // A disabled box grays its buttons whatever the setting says; once enabled,
        // m_bGrayDisabledButtons decides again.
        pButton->m_bGrayDisabled = !bEnable || m_bGrayDisabledButtons;
        pButton->EnableWindow(bEnable);
    }
    HWND hwndList = GetListHwnd();
    if (hwndList != NULL)
        ::EnableWindow(hwndList, bEnable);

    // The caption's text colour depends on the enabled state, so the strip is repainted at once.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

UINT CRAZPEditListBase::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

// Keeps a font of its own, built from the LOGFONT, so the sender may delete the font it passed. A
// NULL font leaves the present one in use.
LRESULT CRAZPEditListBase::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    LRESULT lRes = Default();

    HFONT hFont = (HFONT)wParam;
    if (hFont != NULL)
    {
        LOGFONT lf;
        memset(&lf, 0, sizeof(lf));
        ::GetObject(hFont, sizeof(lf), &lf);
        // The list was given the handle deleted here, so AdjustLayout below has to follow and send
        // it the new one. It also recomputes the strip's height for the new text size.
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);

        if (GetSafeHwnd() != NULL)
        {
            // The box may be gone after FALSE: only the local result is used.
            if (!AdjustLayout())
                return lRes;
            if (lParam != 0)
            {
                Invalidate();
                UpdateWindow();
            }
        }
    }
    return lRes;
}

// NULL until a font has been set, even though the caption is then drawn in the parent's font.
LRESULT CRAZPEditListBase::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)m_font.GetSafeHandle();
}

// The text is kept in m_strCaption, from which OnPaint draws, and also goes on to the default
// handling as the window's text. A NULL text returns to drawing the window text.
LRESULT CRAZPEditListBase::OnSetText(WPARAM, LPARAM lParam)
{
    LPCTSTR lpszText = (LPCTSTR)lParam;
    if (lpszText != NULL)
    {
        m_strCaption = lpszText;
        m_bDefaultCaption = FALSE;
    }
    else
    {
        m_bDefaultCaption = TRUE;
        m_strCaption.Empty();
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Default();
}

// ---------------------------------------------------------------------------
// CRAZPEditListBox
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPEditListBox, CRAZPEditListBase)
    ON_NOTIFY(LVN_KEYDOWN, nListId, OnKeyDown)
    ON_NOTIFY(NM_DBLCLK, nListId, OnDblclkList)
    ON_NOTIFY(LVN_GETDISPINFO, nListId, OnGetdispinfo)
    ON_NOTIFY(LVN_ENDLABELEDIT, nListId, OnEndLabelEdit)
    ON_NOTIFY(LVN_ITEMCHANGED, nListId, OnItemChanged)
    ON_REGISTERED_MESSAGE(g_nEditListSelectionChanged, OnSelectionChangedPosted)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CRAZPEditListBox::CRAZPEditListBox() : m_pWndList(NULL), m_ptClick(-1, -1), m_bSelectionChangePosted(FALSE)
{
}

// The base destructor deletes the buttons after this one has dealt with the list and the editor.
CRAZPEditListBox::~CRAZPEditListBox()
{
    ForgetListParts();
}

// Ends the list and lets go of the editor, leaving both ready for a new window. It may run twice,
// from OnNcDestroy and then from the destructor; the second time finds m_pWndList NULL.
void CRAZPEditListBox::ForgetListParts()
{
    if (m_pWndList != NULL)
    {
        // Reached from ~CRAZPEditListBox (no override of a program's runs) and from OnNcDestroy (the list's
        // window ended before the box's).
        // last act: see above
        if (m_pWndList->GetSafeHwnd() != NULL)
            m_pWndList->DestroyWindow();
        delete m_pWndList;
        m_pWndList = NULL;
    }
    // Done after the list has ended, since the edit window is the list view's child and goes with
    // it.
    ReleaseEditor();
    m_wndEdit.SetOwnerList(NULL, FALSE);
    m_ptClick = CPoint(-1, -1);
    // A posted selection notice never reaches a destroyed window: the next
    // window's selection changes post their own.
    m_bSelectionChangePosted = FALSE;
}

// Frees m_wndEdit for the next SubclassWindow, which needs an object without a window. A living
// edit window gets its former window procedure back and remains the list view's; for one already
// destroyed only the stale handle is dropped.
void CRAZPEditListBox::ReleaseEditor()
{
    if (m_wndEdit.GetSafeHwnd() == NULL)
        return;
    if (::IsWindow(m_wndEdit.GetSafeHwnd()))
        m_wndEdit.UnsubclassWindow();
    else
        m_wndEdit.Detach();
}

void CRAZPEditListBox::OnNcDestroy()
{
    ForgetListParts();
    CRAZPEditListBase::OnNcDestroy();  // last act: the object may be deleted after its window
}

// Makes the list view once for each window of the box; a second call answers NULL, as does a
// failed creation or a notice that ended the box. LVS_EDITLABELS is needed for the in-place
// editing, and LVS_SINGLESEL lets GetSelItem stand for the whole selection.
CWnd* CRAZPEditListBox::CreateList()
{
    if (GetSafeHwnd() == NULL || m_pWndList != NULL)
        return NULL;

    m_pWndList = new CListCtrl;
    if (!m_pWndList->CreateEx(WS_EX_CLIENTEDGE, _T("SysListView32"), _T(""),
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                  LVS_EDITLABELS | LVS_NOCOLUMNHEADER,
                              CRect(0, 0, 0, 0), this, nListId))
    {
        delete m_pWndList;
        m_pWndList = NULL;
        return NULL;
    }

    // The handle is held in a local, so the guarded calls need not go through m_pWndList.
    HWND hwndList = m_pWndList->GetSafeHwnd();
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { ListView_SetExtendedListViewStyle(hwndList, LVS_EX_FULLROWSELECT); }))
        return NULL;

    LVCOLUMN col;
    memset(&col, 0, sizeof(col));
    col.mask = LVCF_FMT | LVCF_TEXT;
    col.fmt = LVCFMT_LEFT;
    col.pszText = const_cast<LPTSTR>(_T(""));
    // Report view shows no items without a column. Its width is set later, by AdjustColumnWidth.
    if (!RAZPNotify(guard, [&] { ListView_InsertColumn(hwndList, 0, &col); }))
        return NULL;
    return m_pWndList;
}

// Leaves room for the list's edges and for a vertical scroll bar even when none is shown, so that
// its appearing does not call up a horizontal one. A client 200 wide, edges of 2 and a bar of 17
// give 200 - 4 - 17 = 179.
void CRAZPEditListBox::AdjustColumnWidth()
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    int cx = rectClient.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL);
    ::SendMessage(hwndList, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM((WORD)(short)cx, 0));
}

// Inserts an item and returns its index, or -1 if it failed or the box did not survive. A negative
// iIndex appends: with three items the new one gets index 3.
int CRAZPEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex)
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return -1;

    if (iIndex < 0)
        iIndex = (int)::SendMessage(hwndList, LVM_GETITEMCOUNT, 0, 0);

    LVITEM item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = iIndex;
    item.pszText = const_cast<LPTSTR>((LPCTSTR)strText);
    // No image is stored: the list view asks through LVN_GETDISPINFO when it needs one, and
    // OnGetdispinfo answers with OnGetImage.
    item.iImage = I_IMAGECALLBACK;
    // The list's notices, and a derived box's item hooks, may destroy the box.
    CRAZPSenderGuard guard(this);
    int iItem = -1;
    if (!RAZPNotify(guard, [&] { iItem = ListView_InsertItem(hwndList, &item); }) || iItem < 0)
        return -1;
    if (!RAZPNotify(guard, [&] { SetItemData(iItem, dwData); }))
        return -1;
    // An item landing at index 0 is selected, whether the list was empty or it was put ahead of
    // others.
    if (iItem == 0 && !RAZPNotify(guard, [&] { SelectItem(0); }))
        return -1;
    return iItem;
}

BOOL CRAZPEditListBox::RemoveItem(int iIndex)
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return FALSE;

    // Has to be read before the deletion, after which the list view no longer reports the deleted
    // item as selected.
    int iSelItem = GetSelItem();
    CRAZPSenderGuard guard(this);
    BOOL bDeleted = FALSE;
    if (!RAZPNotify(guard, [&] { bDeleted = ListView_DeleteItem(hwndList, iIndex); }) || !bDeleted)
        return FALSE;

    // TRUE only when the selected item went and the selection moved to the
    // item now at its place, or to the last one.
    int nCount = (int)::SendMessage(hwndList, LVM_GETITEMCOUNT, 0, 0);
    // FALSE is therefore no sign of failure: deleting an unselected item, or the last one left,
    // also gives it.
    if (iIndex != iSelItem || nCount <= 0)
        return FALSE;
    // Of A, B, C, D, deleting the selected B selects C, now at index 1; deleting the selected D
    // leaves three items and selects index 2.
    SelectItem(iIndex < nCount ? iIndex : nCount - 1);
    return TRUE;
}

int CRAZPEditListBox::GetCount() const
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return -1;
    return ListView_GetItemCount(hwndList);
}

// The search starts before the first item; -1 means that nothing is selected or there is no list.
int CRAZPEditListBox::GetSelItem() const
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return -1;
    return ListView_GetNextItem(hwndList, -1, LVNI_SELECTED);
}

// Sets selection and focus together, as the click-to-edit test in PreTranslateMessage asks for
// both. The state change comes back as LVN_ITEMCHANGED, so the selection hook is called later,
// from the posted message.
BOOL CRAZPEditListBox::SelectItem(int iItem)
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return FALSE;

    LVITEM item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_STATE;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (!::SendMessage(hwndList, LVM_SETITEMSTATE, (WPARAM)iItem, (LPARAM)&item))
        return FALSE;
    return (BOOL)::SendMessage(hwndList, LVM_ENSUREVISIBLE, (WPARAM)iItem, FALSE);
}

// Returns at most 1023 characters; longer text is cut. Without a list the result is empty.
CString CRAZPEditListBox::GetItemText(int iIndex) const
{
    HWND hwndList = GetListHwnd();
    CString str;
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return str;

    TCHAR szText[1024];
    // Keeps the result empty if the list view writes nothing, as for an index it does not have.
    szText[0] = 0;
    LVITEM item;
    memset(&item, 0, sizeof(item));
    item.iSubItem = 0;
    item.pszText = szText;
    item.cchTextMax = 1024;
    ::SendMessage(hwndList, LVM_GETITEMTEXT, (WPARAM)iIndex, (LPARAM)&item);
    szText[1023] = 0;
    str = szText;
    return str;
}

void CRAZPEditListBox::SetItemText(int iIndex, const CString& strText)
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return;
    ListView_SetItemText(hwndList, iIndex, 0, const_cast<LPTSTR>((LPCTSTR)strText));
}

// 0 stands for failure as well as for a stored 0, so a caller cannot tell the two apart.
DWORD_PTR CRAZPEditListBox::GetItemData(int iIndex) const
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return 0;
    LVITEM item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_PARAM;
    item.iItem = iIndex;
    if (!ListView_GetItem(hwndList, &item))
        return 0;
    return (DWORD_PTR)item.lParam;
}

void CRAZPEditListBox::SetItemData(int iIndex, DWORD_PTR dwData)
{
    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return;
    LVITEM item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_PARAM;
    item.iItem = iIndex;
    item.lParam = (LPARAM)dwData;
    ListView_SetItem(hwndList, &item);
}

// Opens the list view's label editor on an item and subclasses it with m_wndEdit for the browse
// button and the fixed width. The edit ends in OnEndLabelEdit. FALSE means no editor was opened or
// the box did not survive; if only the subclassing fails, the list view's plain editor stays and
// the answer is TRUE.
BOOL CRAZPEditListBox::EditItem(int iIndex)
{
    // The editor is parted from the box first, so its attached behaviour is off while a new edit
    // window is set up.
    m_wndEdit.SetOwnerList(NULL, FALSE);

    HWND hwndList = GetListHwnd();
    if (GetSafeHwnd() == NULL || hwndList == NULL)
        return FALSE;

    // An editor left from an edit whose window is gone lets go of it.
    ReleaseEditor();

    // An edit still running ends here, and its hooks may destroy the box.
    CRAZPSenderGuard guard(this);
    HWND hwndEdit = NULL;
    if (!RAZPNotify(guard, [&] {
            ::SetFocus(hwndList);
            // The list view must have the focus before it accepts LVM_EDITLABEL. It answers NULL
            // when it opens no editor.
            hwndEdit = (HWND)::SendMessage(hwndList, LVM_EDITLABEL, (WPARAM)iIndex, 0);
        }))
        return FALSE;
    if (hwndEdit == NULL)
        return FALSE;

    if (m_wndEdit.SubclassWindow(hwndEdit))
    {
        if (!RAZPNotify(guard, [&] { m_wndEdit.EnableBrowseButton(m_bBrowseButton, _T("...")); }))
            return FALSE;

        CRect rectClient;
        GetClientRect(rectClient);
        CRect rectEditClient;
        ::GetClientRect(hwndEdit, rectEditClient);
        // With borders of 1 and a scroll bar of 17, a client 200 wide gives 200 - 2 * 2 - 17 =
        // 179, the column width found by AdjustColumnWidth where edges are 2.
        int cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
        ::SetWindowPos(hwndEdit, NULL, 0, 0,
                       rectClient.Width() - 2 * cxBorder2 - ::GetSystemMetrics(SM_CXVSCROLL),
                       rectEditClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

        // Last on purpose: once attached, the editor refuses size changes, and the one just above
        // would be lost.
        m_wndEdit.SetOwnerList(this, TRUE);
    }
    // The caption buttons stay enabled: a press on one takes the focus,
    // which ends the edit with its text, and then the button acts.
    return TRUE;
}

namespace {

// The accelerator flags of the modifier keys held when the key being
// handled was typed: the thread's key state follows the input messages it
// takes, where the keyboard may have moved on since (keys typed in one burst).
BYTE ModifierKeysOfMessage()
{
    BYTE fVirt = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        fVirt |= FCONTROL;
    if (::GetKeyState(VK_MENU) < 0)
        fVirt |= FALT;
    if (::GetKeyState(VK_SHIFT) < 0)
        fVirt |= FSHIFT;
    return fVirt;
}

// A system key's message tells itself whether Alt was down (its context bit).
const LPARAM kAltDownBit = (LPARAM)1 << 29;

}  // namespace

// Starts an edit when the label of the already selected item is clicked, and dispatches shortcuts
// with Alt. It sees the messages of the list view before the list view does, and TRUE keeps them
// from it.
BOOL CRAZPEditListBox::PreTranslateMessage(MSG* pMsg)
{
    HWND hwndList = GetListHwnd();
    switch (pMsg->message)
    {
    case WM_LBUTTONDOWN:
        if (hwndList != NULL && ::SendMessage(hwndList, LVM_GETEDITCONTROL, 0, 0) == 0 &&
            ::GetFocus() == hwndList)
        {
            m_ptClick = CPoint(-1, -1);

            LVHITTESTINFO hit;
            memset(&hit, 0, sizeof(hit));
            hit.pt = pMsg->pt;
            ::ScreenToClient(hwndList, &hit.pt);
            int iItem = (int)::SendMessage(hwndList, LVM_HITTEST, 0, (LPARAM)&hit);
            if (iItem >= 0 && (hit.flags & LVHT_ONITEMLABEL) != 0)
            {
                UINT nState = (UINT)::SendMessage(hwndList, LVM_GETITEMSTATE, (WPARAM)iItem, LVIS_SELECTED | LVIS_FOCUSED);
                // The first click on an item goes to the list view and selects it; only a later
                // click on its label gets here.
                if ((nState & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED))
                {
                    m_ptClick = hit.pt;
                    // With the capture, the release is received even if the mouse has left the
                    // list by then.
                    SetCapture();
                    return TRUE;
                }
            }
        }
        break;

    case WM_LBUTTONUP:
        // (-1, -1) means that no press is waiting, so other releases pass through untouched.
        if (m_ptClick != CPoint(-1, -1))
        {
            ReleaseCapture();

            if (hwndList != NULL)
            {
                LVHITTESTINFO hit;
                memset(&hit, 0, sizeof(hit));
                hit.pt = pMsg->pt;
                ::ScreenToClient(hwndList, &hit.pt);
                int iItem = (int)::SendMessage(hwndList, LVM_HITTEST, 0, (LPARAM)&hit);
                // A release too far from the press is no click. With a threshold of 4, a shift of
                // 3 pixels still edits and one of 4 does not.
                if (iItem >= 0 && abs(hit.pt.x - m_ptClick.x) < RAZPGetDragThreshold().cx &&
                    abs(hit.pt.y - m_ptClick.y) < RAZPGetDragThreshold().cy)
                {
                    // Cleared before EditItem, whose hooks may destroy the box.
                    m_ptClick = CPoint(-1, -1);
                    EditItem(iItem);
                    return TRUE;
                }
            }
            m_ptClick = CPoint(-1, -1);
            // The press was kept from the list view, so its release is kept from it too.
            return TRUE;
        }
        break;

    case WM_SYSKEYDOWN:
        // Alt+key reaches the list as a system key, for which the list view
        // sends no key notification: shortcuts with Alt are dispatched here.
        if (hwndList != NULL && pMsg->hwnd == hwndList)
        {
            // Alt is taken from the message and not from the key state. F10 alone also comes as a
            // system key, with the context bit clear, and so counts as a key without Alt.
            BYTE fVirt = (BYTE)(ModifierKeysOfMessage() & ~FALT);
            if ((pMsg->lParam & kAltDownBit) != 0)
                fVirt |= FALT;
            if (ClickButtonOfKey((WORD)pMsg->wParam, fVirt))
                return TRUE;  // last act: the button's action may have destroyed the box
        }
        break;
    }
    return CRAZPEditListBase::PreTranslateMessage(pMsg);
}

void CRAZPEditListBox::OnKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    LV_KEYDOWN* pKeyDown = (LV_KEYDOWN*)pNMHDR;
    *pResult = 0;

    // Buttons' shortcuts go first; OnKey gets only the keys that none of them claims.
    const BYTE fVirt = ModifierKeysOfMessage();
    // last act: it notifies only when it answers TRUE, and then nothing follows
    if (!ClickButtonOfKey(pKeyDown->wVKey, fVirt))
        OnKey(pKeyDown->wVKey, fVirt);  // last act
}

// Runs the first button whose key and modifiers match exactly, and answers whether there was one.
// Alt+Up arrives as 0x26 with 0x10 and fits the stored 0x100026; Ctrl+Delete does not fit a plain
// Delete. Entries of 0 belong to buttons without a shortcut.
BOOL CRAZPEditListBox::ClickButtonOfKey(WORD wKey, BYTE fVirt)
{
    int iButton = 0;
    for (POSITION pos = m_lstKeyAccell.GetHeadPosition(); pos != NULL; iButton++)
    {
        DWORD dwKey = m_lstKeyAccell.GetNext(pos);
        if (dwKey != 0 && (WORD)(dwKey & 0xFFFF) == wKey && (BYTE)((dwKey >> 16) & 0xFF) == fVirt)
        {
            OnClickButton(iButton);  // last act: the caller stops at TRUE
            return TRUE;
        }
    }
    return FALSE;
}

void CRAZPEditListBox::OnDblclkList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    int iSelItem = GetSelItem();
    // Goes by the selection: with nothing selected a double click creates an item, provided the
    // New button is in use; otherwise it edits the selected one.
    if ((m_uiStandardBtns & RAZP_EDITLIST_NEW) != 0 && iSelItem < 0)
        CreateNewItem();
    else if (iSelItem >= 0)
        EditItem(iSelItem);
}

void CRAZPEditListBox::OnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVDISPINFO* pDispInfo = (NMLVDISPINFO*)pNMHDR;
    *pResult = 0;
    // Only images are supplied on demand; AddItem stored the text in the list view.
    if (pDispInfo->item.mask & LVIF_IMAGE)
        pDispInfo->item.iImage = OnGetImage(&pDispInfo->item);
}

void CRAZPEditListBox::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVDISPINFO* pDispInfo = (NMLVDISPINFO*)pNMHDR;
    *pResult = 0;

    // The result of 0 makes the list view drop the typed text, so it is OnEndEditLabel that writes
    // it to the item. pszText is NULL when the edit was cancelled.
    OnEndEditLabel(pDispInfo->item.pszText);  // last act
}

// Turns selection changes into one posted message. Moving from one item to another brings two
// notices, a deselection and a selection, but the second finds the flag set and posts nothing. The
// exclusive-or drops changes of focus alone, and the flag is raised only if the posting succeeded.
void CRAZPEditListBox::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLISTVIEW* pNMListView = (NMLISTVIEW*)pNMHDR;
    *pResult = 0;
    // The hook runs once the list view's change is done: the list view goes
    // on after this notice (deselecting an item it deletes, then deleting
    // it), and the hook may destroy the box with the list view.
    if ((pNMListView->uChanged & LVIF_STATE) != 0 &&
        ((pNMListView->uOldState ^ pNMListView->uNewState) & LVIS_SELECTED) != 0 && !m_bSelectionChangePosted &&
        PostMessage(g_nEditListSelectionChanged))
        m_bSelectionChangePosted = TRUE;
}

LRESULT CRAZPEditListBox::OnSelectionChangedPosted(WPARAM, LPARAM)
{
    // Cleared before the hook runs, so that a selection change made by the hook is posted again.
    m_bSelectionChangePosted = FALSE;
    OnSelectionChanged();  // last act
    return 0;
}
