/*
 * Gives ribbon elements their shared behaviour: command state and texts, copying, popups that drop
 * down from them, redrawing and sending their command. A command update runs from the element's
 * OnUpdateCmdUI through DoUpdate to a handler, whose Enable, SetCheck or SetText calls land back
 * on that element. A click's command goes out through NotifyCommand, which works on the root
 * source when the element is a copy. Redraws, popup calls and sent commands can run hooks that
 * delete the element, so such calls go through RAZPNotify with a guard on the live mark, and
 * members are touched afterwards only if it returned TRUE. Element watches complement this: they
 * form one global list that the element's destructor walks to clear pointers to itself.
 */
#include "RAZPBaseRibbonElement.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "../commandbars/RAZPPopupMenu.h"
#include "../commandbars/RAZPActivePopupMenu.h"
#include "RAZPRibbonCategory.h"
#include "../core/RAZPVisualManager.h"
#include "../core/RAZPGlobalData.h"
#include "../commandbars/RAZPKeyboardManager.h"
#include "../core/RAZPUserToolsLink.h"

// The base is abstract, so it has run-time class information but cannot be created by class. A
// class needs DYNCREATE, as the separator has, for RAZPCreateRibbonCopy to be able to copy it.
IMPLEMENT_DYNAMIC(CRAZPBaseRibbonElement, CObject)
IMPLEMENT_DYNCREATE(CRAZPRibbonSeparator, CRAZPBaseRibbonElement)

// ---------------------------------------------------------------------------
// Command update

CRAZPRibbonCmdUI::CRAZPRibbonCmdUI() : m_pUpdated(NULL) {}

void CRAZPRibbonCmdUI::RedrawUpdated()
{
    // The host that runs the update shows the element.
    if (m_pUpdated == NULL || m_pUpdated->GetRect().IsRectEmpty())
        return;
    // Without another window in m_pOther the element finds its own window. Otherwise the element's
    // rectangle is taken as client coordinates of m_pOther.
    if (m_pOther == NULL) {
        m_pUpdated->Redraw();
        return;
    }
    if (::IsWindow(m_pOther->GetSafeHwnd()))
        m_pOther->RedrawWindow(m_pUpdated->GetRect(), NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Needs m_pUpdated to be set; Enable and SetCheck return before this when it is NULL.
void CRAZPRibbonCmdUI::WatchUpdate(CRAZPSenderGuard& guard) const
{
    // The element's hook may delete it or destroy the window that runs the
    // update.
    guard.Watch(m_pUpdated->LiveMark());
    if (m_pOther != NULL)
        guard.Watch(m_pOther);
}

void CRAZPRibbonCmdUI::Enable(BOOL bOn)
{
    // DoUpdate looks at this flag after the handler ran: if it is still FALSE, the automatic
    // disabling of commands without a handler may apply. It is therefore set even when no element
    // is being updated.
    m_bEnableChanged = TRUE;
    if (m_pUpdated == NULL)
        return;
    const BOOL bDisabled = !bOn;
    // Only a real change calls the hook and repaints, so repeated idle updates with the same state
    // cost no drawing.
    if (m_pUpdated->IsDisabled() != bDisabled) {
        m_pUpdated->SetDisabled(bDisabled);
        // The hook is called through a plain pointer because m_pUpdated is a watch, which turns
        // NULL if the element is deleted during the call.
        CRAZPBaseRibbonElement* pElem = m_pUpdated;
        CRAZPSenderGuard guard;
        WatchUpdate(guard);
        if (RAZPNotify(guard, [&] { pElem->OnEnable(bOn); }))
            RedrawUpdated();
    }
}

void CRAZPRibbonCmdUI::SetCheck(int nCheck)
{
    if (m_pUpdated == NULL)
        return;
    // There is no third state: a check value of 2 (indeterminate) shows as checked, just like 1.
    const BOOL bChecked = nCheck != 0;
    if (m_pUpdated->IsChecked() != bChecked) {
        m_pUpdated->SetChecked(bChecked);
        CRAZPBaseRibbonElement* pElem = m_pUpdated;
        CRAZPSenderGuard guard;
        WatchUpdate(guard);
        if (RAZPNotify(guard, [&] { pElem->OnCheck(bChecked); }))
            RedrawUpdated();
    }
}

void CRAZPRibbonCmdUI::SetText(LPCTSTR lpszText)
{
    // The element's own label buffer is its text already.
    if (m_pUpdated == NULL || lpszText == m_pUpdated->GetText())
        return;
    m_pUpdated->SetText(lpszText);
    RedrawUpdated();
}

// ---------------------------------------------------------------------------
// Element base

CRAZPBaseRibbonElement::CRAZPBaseRibbonElement()
    : m_nID(0), m_dwData(0), m_bTextOnRight(FALSE), m_rect(0, 0, 0, 0), m_pParentCategory(NULL),
      m_pParentElement(NULL), m_pParentMenuBar(NULL), m_pRibbonBar(NULL), m_bCompact(FALSE),
      m_bQuickAccessMode(FALSE), m_bHighlighted(FALSE), m_bFocused(FALSE), m_bPressed(FALSE),
      m_bDisabled(FALSE), m_bChecked(FALSE), m_bDroppedDown(FALSE), m_pOriginal(NULL), m_nLayoutIndex(-1),
      m_bSyncLock(FALSE), m_pPopupMenu(NULL), m_nMenuTextOffset(0)
{
}

CRAZPBaseRibbonElement::~CRAZPBaseRibbonElement()
{
    // The mark goes first, so that guards still waiting on this element see it as gone before the
    // popup is unlinked and closed below.
    m_liveMark.Clear();
    CRAZPRibbonElementWatch::ForgetElement(this);
    // An open popup must not call back into the element once it is gone.
    if (m_pPopupMenu != NULL && ::IsWindow(m_pPopupMenu->GetSafeHwnd()) &&
        m_pPopupMenu->GetParentRibbonElement() == this)
        m_pPopupMenu->SetParentRibbonElement(NULL);
    // The call is qualified because a destructor cannot reach a derived class's override; that
    // part of the object has already been destroyed.
    CRAZPBaseRibbonElement::ClosePopupMenu();
}

void RAZPDeleteRibbonElements(CRAZPRibbonElementArray& arElements)
{
    CRAZPRibbonElementArray arGone;
    arGone.Append(arElements);
    arElements.RemoveAll();
    // Marks are cleared for the whole list before the first delete. The destructor of one element
    // can run code that holds a guard on a later one, which must already count as gone. Entries
    // must not be NULL.
    for (INT_PTR i = 0; i < arGone.GetSize(); i++)
        arGone[i]->ClearLiveMark();
    for (INT_PTR i = 0; i < arGone.GetSize(); i++)
        delete arGone[i];
}

// ---------------------------------------------------------------------------
// Watches

CRAZPRibbonElementWatch* CRAZPRibbonElementWatch::s_pFirst = NULL;

// Enters the watch at the head of the global list even when it holds no element, so a later
// assignment only has to change m_pElem. The list has no lock, so watches must stay on one thread.
CRAZPRibbonElementWatch::CRAZPRibbonElementWatch(CRAZPBaseRibbonElement* pElem)
    : m_pElem(pElem), m_pPrev(NULL), m_pNext(s_pFirst)
{
    if (s_pFirst != NULL)
        s_pFirst->m_pPrev = this;
    s_pFirst = this;
}

CRAZPRibbonElementWatch::~CRAZPRibbonElementWatch()
{
    // A watch without a predecessor is the head, so the list start moves on instead.
    if (m_pPrev != NULL)
        m_pPrev->m_pNext = m_pNext;
    else
        s_pFirst = m_pNext;
    if (m_pNext != NULL)
        m_pNext->m_pPrev = m_pPrev;
}

void CRAZPRibbonElementWatch::ForgetElement(const CRAZPBaseRibbonElement* pElem)
{
    // The walk does not stop at the first match, since several watches may hold the same element.
    // Cleared watches stay in the list until their own destructors run.
    for (CRAZPRibbonElementWatch* p = s_pFirst; p != NULL; p = p->m_pNext) {
        if (p->m_pElem == pElem)
            p->m_pElem = NULL;
    }
}

static BOOL IsNoCommand(UINT nID)
{
    return nID == 0 || nID == (UINT)-1;
}

BOOL CRAZPBaseRibbonElement::HasCommand() const
{
    return !IsNoCommand(m_nID) && !IsSpecialCommandID(m_nID);
}

void CRAZPBaseRibbonElement::OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Both range ends of the first block are included: 0xF1EF is skipped while 0xF1F0 is updated.
    // The open upper block starts at 0xFF00 and also catches an id of (UINT)-1.
    if (pCmdUI == NULL || m_nID == 0 || (m_nID >= 0xF000 && m_nID <= 0xF1EF) || m_nID >= 0xFF00)
        return;
    // Must come before DoUpdate, since the handler's Enable, SetCheck and SetText do their work on
    // the element set here.
    pCmdUI->SetUpdated(this);
    pCmdUI->m_nID = m_nID;
    pCmdUI->DoUpdate(pTarget, bDisableIfNoHndler);
    // The handler may have deleted this element, so only pCmdUI is touched after DoUpdate.
    pCmdUI->SetUpdated(NULL);
}

// Returns the position in the list box, or a negative value when nothing was added.
int CRAZPBaseRibbonElement::AddToListBox(CListBox* pWndListBox, BOOL)
{
    if (pWndListBox == NULL || IsNoCommand(m_nID) || (m_nID >= 0xE110 && m_nID <= 0xE11F))
        return -1;
    CString strText = m_strText;
    // An element without a label is listed by its tooltip, reloaded from the string resource
    // first. The tooltip may carry the shortcut, as in "Save (Ctrl+S)".
    if (strText.IsEmpty()) {
        UpdateTooltipInfo();
        strText = GetToolTipText();
    }
    const int nIndex = pWndListBox->AddString(strText);
    if (nIndex >= 0)
        pWndListBox->SetItemDataPtr(nIndex, this);
    return nIndex;
}

// Splits the string resource with the command's id at its line breaks: "Saves the file\nSave"
// gives the description "Saves the file" and the tooltip "Save". A third part is dropped. Without
// a break the whole string is the description and the tooltip stays empty. Texts set earlier are
// lost, even when no string is found.
void CRAZPBaseRibbonElement::UpdateTooltipInfo()
{
    m_strToolTip.Empty();
    m_strDescription.Empty();
    if (IsNoCommand(m_nID))
        return;
    CString strRes;
    if (!strRes.LoadString(m_nID) || strRes.IsEmpty())
        return;
    const int nBreak = strRes.Find(_T('\n'));
    if (nBreak < 0) {
        m_strDescription = strRes;
        return;
    }
    m_strDescription = strRes.Left(nBreak);
    CString strRest = strRes.Mid(nBreak + 1);
    const int nNext = strRest.Find(_T('\n'));
    m_strToolTip = nNext < 0 ? strRest : strRest.Left(nNext);
}

CString CRAZPBaseRibbonElement::GetToolTipText() const
{
    // No tip is given while the element's popup is open.
    if (IsDroppedDown())
        return CString();
    CString strTip = m_strToolTip;
    CWnd* pWnd = GetParentWnd();
    CFrameWnd* pFrame = pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? RAZPGetTopLevelFrame(RAZPGetParentFrame(pWnd))
                                                                   : NULL;
    if (pFrame == NULL)
        return strTip;
    CString strKey;
    BOOL bFound = CRAZPKeyboardManager::GetCommandKeysText(m_nID, strKey, pFrame, TRUE);
    // The top-level frame's keys take precedence. The active child frame is asked only when it is
    // a different window, because GetActiveFrame returns the frame itself when it has no active
    // child.
    if (!bFound) {
        CFrameWnd* pActive = pFrame->GetActiveFrame();
        if (pActive != NULL && pActive != pFrame)
            bFound = CRAZPKeyboardManager::GetCommandKeysText(m_nID, strKey, pActive, FALSE);
    }
    if (bFound && !strKey.IsEmpty())
        strTip += _T(" (") + strKey + _T(")");
    return strTip;
}

void CRAZPBaseRibbonElement::OnAfterChangeRect(CDC*)
{
    // Loading only into an empty tooltip keeps one that was set with SetToolTipText across
    // layouts.
    if (m_strToolTip.IsEmpty())
        UpdateTooltipInfo();
}

BOOL CRAZPBaseRibbonElement::StretchToHeight(CDC*, int nHeight)
{
    if (!CanBeStretched() || m_bCompact)
        return FALSE;
    m_rect.bottom = m_rect.top + nHeight;
    return TRUE;
}

// Copies identity, texts and parents, but not the rectangle, the state flags, the hosting bar or
// popup, or the original. A copy thus starts unpressed, enabled and unplaced. Overrides must call
// this version first and then add their own fields.
void CRAZPBaseRibbonElement::CopyFrom(const CRAZPBaseRibbonElement& src)
{
    m_nID = src.m_nID;
    m_dwData = src.m_dwData;
    m_bTextOnRight = src.m_bTextOnRight;
    m_strText = src.m_strText;
    m_pParentCategory = src.m_pParentCategory;
    // Get() passes a plain pointer, since watches cannot be assigned to each other; the copy's own
    // watch then follows the same parent.
    m_pParentElement = src.m_pParentElement.Get();
    m_strToolTip = src.m_strToolTip;
    m_strDescription = src.m_strDescription;
    m_bQuickAccessMode = src.m_bQuickAccessMode;
}

CRAZPBaseRibbonElement* RAZPCreateRibbonCopy(CRAZPBaseRibbonElement* pSrc)
{
    if (pSrc == NULL)
        return NULL;
    CRAZPBaseRibbonElement* pCopy =
        DYNAMIC_DOWNCAST(CRAZPBaseRibbonElement, pSrc->GetRuntimeClass()->CreateObject());
    if (pCopy == NULL)
        return NULL;
    // CopyFrom is virtual, so the new object's own class copies its extra fields as well. The
    // caller owns the result.
    pCopy->CopyFrom(*pSrc);
    pCopy->SetOriginal(pSrc);
    return pCopy;
}

void CRAZPBaseRibbonElement::SetOriginal(CRAZPBaseRibbonElement* pOriginal)
{
    // Follows the chain to its root: a copy C of a copy B of A gets A as its original. Deleting B
    // then does not cut C off from A.
    while (pOriginal != NULL && pOriginal->m_pOriginal != NULL)
        pOriginal = pOriginal->m_pOriginal;
    m_pOriginal = pOriginal;
}

void CRAZPBaseRibbonElement::ClosePopupMenu()
{
    if (m_pPopupMenu != NULL && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
        // A popup in the middle of running a menu command is left open and linked.
        if (m_pPopupMenu->IsMenuCommandRunning())
            return;
        m_pPopupMenu->m_bCloseParentOnDestroy = FALSE;
        // The frame's hooks that the close reaches may delete this element.
        CRAZPSenderGuard guard(m_liveMark);
        // If the close deleted the element, even clearing m_pPopupMenu would write to freed
        // memory.
        if (!RAZPNotify(guard, [&] { m_pPopupMenu->CloseMenu(FALSE); }))
            return;
    }
    m_pPopupMenu = NULL;
}

// Finds the window that shows the element, so a popup's menu bar comes before the category.
// GetTopLevelRibbonBar tries them the other way round because it wants the ribbon bar even for an
// element shown in a popup.
CWnd* CRAZPBaseRibbonElement::GetParentWnd() const
{
    if (m_pRibbonBar != NULL)
        return m_pRibbonBar;
    if (m_pParentMenuBar != NULL)
        return m_pParentMenuBar;
    if (m_pParentCategory != NULL)
        return m_pParentCategory->GetParentRibbonBar();
    return NULL;
}

CRAZPRibbonBar* CRAZPBaseRibbonElement::GetTopLevelRibbonBar() const
{
    if (m_pRibbonBar != NULL)
        return m_pRibbonBar;
    if (m_pParentCategory != NULL && m_pParentCategory->GetParentRibbonBar() != NULL)
        return m_pParentCategory->GetParentRibbonBar();
    if (m_pParentMenuBar != NULL)
        return m_pParentMenuBar->GetRibbonBar();
    return NULL;
}

CRAZPRibbonPanel* CRAZPBaseRibbonElement::GetParentPanel() const
{
    // A sub-item is looked up through the element that owns it.
    const CRAZPBaseRibbonElement* pSearched = m_pParentElement != NULL ? m_pParentElement.Get() : this;
    // An element of a popup belongs to what the popup shows, never to the
    // panel its source lies in.
    if (m_pParentMenuBar != NULL) {
        if (m_pParentMenuBar->GetCategory() != NULL)
            return m_pParentMenuBar->GetCategory()->FindPanelWithElement(pSearched);
        return m_pParentMenuBar->GetPanel();
    }
    if (m_pParentCategory != NULL)
        return m_pParentCategory->FindPanelWithElement(pSearched);
    return NULL;
}

BOOL CRAZPBaseRibbonElement::IsMenuMode() const
{
    return m_pParentMenuBar != NULL && m_pParentMenuBar->GetPanel() != NULL &&
           m_pParentMenuBar->GetPanel()->IsMenuMode();
}

void CRAZPBaseRibbonElement::GetTwins(CRAZPRibbonElementArray& arTwins) const
{
    arTwins.RemoveAll();
    CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
    if (pBar == NULL)
        return;
    pBar->GetElementsByID(m_nID, arTwins);
    // Runs backwards so that removing an entry does not shift one that is still to be checked.
    for (INT_PTR i = arTwins.GetSize() - 1; i >= 0; i--) {
        if (arTwins[i] == this)
            arTwins.RemoveAt(i);
    }
}

// Takes over the popup on failure: after FALSE the caller must not use the pointer again.
BOOL CRAZPBaseRibbonElement::LinkPopup(CRAZPPopupMenu* pPopup)
{
    // Linked, the element shows dropped down: its redraw's hook may delete it.
    CRAZPSenderGuard guard(m_liveMark);
    if (RAZPNotify(guard, [&] { pPopup->SetParentRibbonElement(this); }))
        return TRUE;
    // The unlinking keeps the popup from reaching the deleted element while it is destroyed. Only
    // the local pPopup is used here, no member.
    pPopup->SetParentRibbonElement(NULL);
    delete pPopup;
    return FALSE;
}

BOOL CRAZPBaseRibbonElement::OpenPopup(CRAZPPopupMenu* pPopup, CWnd* pWnd, CPoint ptScreen, HMENU hMenu, BOOL bLocked)
{
    if (!LinkPopup(pPopup))
        return FALSE;
    // The frame's answer to the popup showing may delete this element.
    BOOL bCreated = FALSE;
    CRAZPSenderGuard guard(m_liveMark);
    // Create's result is kept in a local, which stays valid even if the element does not.
    if (!RAZPNotify(guard, [&] { bCreated = pPopup->Create(pWnd, ptScreen.x, ptScreen.y, hMenu, bLocked, FALSE); }) ||
        !bCreated)
        return FALSE;
    return SetDroppedDown(pPopup);
}

BOOL CRAZPBaseRibbonElement::SetDroppedDown(CRAZPPopupMenu* pPopup)
{
    m_pPopupMenu = pPopup;
    if (pPopup != NULL && pPopup->GetParentRibbonElement() != this)
        pPopup->SetParentRibbonElement(this);
    // The old state tells a real change from a repeated link. When OpenPopup links a second time,
    // the flag goes from TRUE to TRUE, so the redraw is skipped and only the mouse handling at the
    // end still matters.
    const BOOL bWas = m_bDroppedDown;
    m_bDroppedDown = pPopup != NULL;
    if (pPopup == NULL) {
        // Closing also ends the pressed and highlighted look, before the redraw below paints it.
        m_bPressed = FALSE;
        m_bHighlighted = FALSE;
    }
    if (bWas != m_bDroppedDown && !RedrawLived())
        return FALSE;
    // The bar that shows this element took no mouse moves while the popup
    // was open.
    if (pPopup == NULL && bWas && m_pParentMenuBar == NULL) {
        CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
        // The bar's highlight reaches the elements' hooks.
        CRAZPSenderGuard guard(m_liveMark);
        if (pBar != NULL && !RAZPNotify(guard, [&] { pBar->OnElementPopupClosed(); }))
            return FALSE;
    }
    // The popup that hosts this element keeps the keyboard after its inner
    // popup closed.
    if (pPopup == NULL && m_pParentMenuBar != NULL && ::IsWindow(m_pParentMenuBar->GetSafeHwnd())) {
        CRAZPPopupMenu* pHost = DYNAMIC_DOWNCAST(CRAZPPopupMenu, m_pParentMenuBar->GetParent());
        if (pHost != NULL)
            g_pActivePopupMenu = pHost;
    }
    // A popup opened by a press still held takes the mouse from the window
    // that shows this element, which would keep the moves and the release
    // wherever they go (the X server's grab of the pressed window). The
    // popup is linked once before its window is made and again after.
    if (pPopup != NULL && ::IsWindow(pPopup->GetSafeHwnd()) && pPopup->GetMenuBar() != NULL)
        pPopup->GetMenuBar()->HoldMouseWhileButtonDown(GetParentWnd());
    return TRUE;
}

// Sends the command of the root source to the ribbon bar's parent window. FALSE means that nothing
// was sent: no usable id, no bar window, no parent, or an element, source or bar lost in the
// redraw. TRUE says nothing about whether the element outlived the handler.
BOOL CRAZPBaseRibbonElement::NotifyCommand(BOOL bPost)
{
    CRAZPBaseRibbonElement* pRoot = this;
    while (pRoot->m_pOriginal != NULL)
        pRoot = pRoot->m_pOriginal;
    const UINT nID = pRoot->m_nID;
    if (IsNoCommand(nID))
        return FALSE;
    // The source's bar is preferred; the copy's own bar serves when the source is not attached to
    // one.
    CRAZPRibbonBar* pBar = pRoot->GetTopLevelRibbonBar();
    if (pBar == NULL)
        pBar = GetTopLevelRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    HWND hwndParent = ::GetParent(pBar->GetSafeHwnd());
    if (hwndParent == NULL)
        return FALSE;
    // The source is reset, not the copy, and before the command goes out, so the handler does not
    // run with the button still shown pressed.
    pRoot->m_bFocused = pRoot->m_bPressed = pRoot->m_bHighlighted = FALSE;
    // The redraw's hook may delete the element, its source or the bar.
    CRAZPSenderGuard guardRedraw(pBar, m_liveMark);
    guardRedraw.Watch(pRoot->m_liveMark);
    if (!RAZPNotify(guardRedraw, [&] { pRoot->Redraw(); }))
        return FALSE;
    // A posted command runs later from the message loop, so no guard is needed for it.
    if (bPost) {
        ::PostMessage(hwndParent, WM_COMMAND, nID, 0);
        return TRUE;
    }
    // Callers that go on afterwards watch the element themselves.
    CRAZPSenderGuard guard(pBar);
    guard.Watch(m_liveMark);
    RAZPSendNotice(guard, hwndParent, WM_COMMAND, nID, 0);
    return TRUE;
}

void CRAZPBaseRibbonElement::CloseParentPopup(UINT)
{
    m_bDroppedDown = FALSE;
    if (!RedrawLived())
        return;
    if (m_pParentMenuBar != NULL && ::IsWindow(m_pParentMenuBar->GetSafeHwnd())) {
        // The menu bar is a child of the popup window, so the close goes to its parent. It is
        // sent, not posted, and may destroy this element, so nothing may follow it.
        CWnd* pPopup = m_pParentMenuBar->GetParent();
        if (pPopup != NULL)
            pPopup->SendMessage(WM_CLOSE);
    }
}

void CRAZPBaseRibbonElement::Redraw()
{
    if (m_rect.IsRectEmpty())
        return;
    // The popup's menu bar is preferred even when m_pRibbonBar is set, which GetParentWnd would
    // return first.
    CWnd* pWnd = m_pParentMenuBar != NULL && ::IsWindow(m_pParentMenuBar->GetSafeHwnd()) ? m_pParentMenuBar
                                                                                          : GetParentWnd();
    if (pWnd == NULL || !::IsWindow(pWnd->GetSafeHwnd()))
        return;
    // RDW_UPDATENOW paints before the call returns. That is why drawing hooks can run, and delete
    // the element, inside a redraw.
    pWnd->RedrawWindow(m_rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CRAZPBaseRibbonElement::RedrawLived()
{
    CRAZPSenderGuard guard(m_liveMark);
    return RAZPNotify(guard, [&] { Redraw(); });
}

// Closes popups that are still open elsewhere before the press is handled: first in the element's
// own panel, then in the bar and the category.
void CRAZPBaseRibbonElement::OnLButtonDown(CPoint)
{
    CRAZPRibbonPanel* pPanel = GetParentPanel();
    if (pPanel != NULL) {
        CRAZPBaseRibbonElement* pDropped = pPanel->GetDroppedDown();
        if (pDropped != NULL)
            pDropped->ClosePopupMenu();
    }
    // An element inside a popup skips the bar and the category, since the element dropped down
    // there may be the one that owns this popup.
    if (m_pParentMenuBar == NULL) {
        CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
        if (pBar != NULL) {
            CRAZPBaseRibbonElement* pDropped = pBar->GetDroppedDown();
            if (pDropped != NULL)
                pDropped->ClosePopupMenu();
        }
        if (m_pParentCategory != NULL) {
            CRAZPBaseRibbonElement* pDropped = m_pParentCategory->GetDroppedDown();
            if (pDropped != NULL)
                pDropped->ClosePopupMenu();
        }
    }
}

// Appends to the list without emptying it, so one array can collect matches from many elements.
void CRAZPBaseRibbonElement::GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements)
{
    if (m_nID == uiCmdID)
        arElements.Add(this);
}

// ---------------------------------------------------------------------------
// Separator

CRAZPRibbonSeparator::CRAZPRibbonSeparator(BOOL bIsHorizontal) : m_bHorizontal(bIsHorizontal) {}

void CRAZPRibbonSeparator::CopyFrom(const CRAZPBaseRibbonElement& src)
{
    CRAZPBaseRibbonElement::CopyFrom(src);
    // The cast drops const only because DYNAMIC_DOWNCAST takes a non-const pointer; the source is
    // not changed. A source of another class leaves the orientation as it was.
    const CRAZPRibbonSeparator* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonSeparator, const_cast<CRAZPBaseRibbonElement*>(&src));
    if (pSrc != NULL)
        m_bHorizontal = pSrc->m_bHorizontal;
}

void CRAZPRibbonSeparator::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    // Reduces the rectangle to a line one pixel thick through its middle: a horizontal separator
    // from top 10 to bottom 14 is drawn from 12 to 13. A vertical one also loses 5 pixels at each
    // end, so a height of 66 leaves a line of 56.
    if (m_bHorizontal) {
        rect.top = (rect.top + rect.bottom) / 2;
        rect.bottom = rect.top + 1;
    } else {
        rect.left = (rect.left + rect.right) / 2;
        rect.right = rect.left + 1;
        rect.DeflateRect(0, 5);
    }
    // The window that shows the separator decides its colours.
    CRAZPBaseControlBar* pBar = m_pParentMenuBar;
    if (pBar == NULL)
        pBar = GetTopLevelRibbonBar();
    if (pBar == NULL)
        return;
    CRAZPVisualManager::GetInstance()->DrawSeparator(pDC, pBar, rect, !m_bHorizontal);
}
