// The tasks pane's navigation toolbar and its buttons: back and forward
// (plain or with history drop-downs), home, the pages button and close.
#include "RAZPTasksPane.h"
#include <afxpriv.h>
#include "RAZPLocalResource.h"
#include "RAZPPopupMenu.h"
#include "RAZPNotify.h"
#include <algorithm>

// Lays out the toolbar, ties its buttons to the tasks pane they serve, and holds drop-down choices
// until they are collected. A button looks up its pane when its parent window changes; after that
// its menu items are sent to the pane, and its history or page list is asked from it. A choice
// waits in the button as an index, which the Take methods read and clear. When the bar lays out
// its contents, the pane is laid out again as well.
IMPLEMENT_SERIAL(CTasksPaneToolBar, CRAZPToolBar, 1)
IMPLEMENT_SERIAL(CTasksPaneNavigateButton, CRAZPToolbarButton, 1)
IMPLEMENT_SERIAL(CTasksPaneHistoryButton, CRAZPToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CTasksPaneMenuButton, CRAZPToolbarMenuButton, 1)

BEGIN_MESSAGE_MAP(CTasksPaneToolBar, CRAZPToolBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CTasksPaneToolBar::RepositionContents()
{
    CRAZPToolBar::RepositionContents();
    CRAZPTasksPane* pPane = DYNAMIC_DOWNCAST(CRAZPTasksPane, GetParent());
    if (pPane != NULL)
        pPane->RecalcLayout(TRUE);
}

LRESULT CTasksPaneToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Tests the bar's own style bit, so a bar inside a hidden parent is still updated.
    if ((GetStyle() & WS_VISIBLE) != 0)
    {
        CWnd* pTarget = GetOwner();
        if (pTarget == NULL)
            pTarget = GetParent();
        OnUpdateCmdUI((CFrameWnd*)pTarget, (BOOL)wParam);
    }
    return 0;
}

BOOL CTasksPaneToolBar::OnUserToolTip(CRAZPToolbarButton* pButton, CString& strTTText) const
{
    if (pButton == NULL)
        return FALSE;
    if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)))
    {
        CRAZPLocalResource localRes;
        strTTText.LoadString(ID_RAZP_TASKS_OTHER);
        return TRUE;
    }
    if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneNavigateButton)) ||
        pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneHistoryButton)))
    {
        // The button's label serves as its tip, so changing m_strText changes the tip too.
        strTTText = pButton->m_strText;
        return TRUE;
    }
    return CRAZPToolBar::OnUserToolTip(pButton, strTTText);
}

void CTasksPaneToolBar::AdjustLocations()
{
    if (GetSafeHwnd() == NULL)
        return;
    // The base class places the buttons first; the loop below then corrects two kinds of them.
    CRAZPToolBar::AdjustLocations();
    CRect rectClient;
    GetClientRect(rectClient);
    for (int i = 0; i < GetCount(); i++)
    {
        CRAZPToolbarButton* pButton = GetButton(i);
        // A derived button's hook may destroy the bar, or the button.
        CRAZPSenderGuard guard(this);
        guard.Watch(pButton->LiveMark());
        if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)))
        {
            CRect rect = pButton->Rect();
            // The pages button stretches to one pixel before the client edge, but stays at least
            // three heights wide. With left 60 and height 20, a client right of 200 gives 199,
            // while one of 100 gives 120, past the edge.
            rect.right = std::max((int)rectClient.right - 1, (int)rect.left + 3 * rect.Height());
            pButton->m_rect = rect;
            if (!RAZPNotify(guard, [&] { pButton->OnMove(); }))
                return;
        }
        else if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneNavigateButton)) && pButton->m_iImage == 3)
        {
            // Close goes to the overflow.
            pButton->m_bHidden = TRUE;
            if (!RAZPNotify(guard, [&] { pButton->OnMove(); }))
                return;
        }
    }
    UpdateTooltips();
}

CTasksPaneHistoryButton* CTasksPaneToolBar::Listed(CTasksPaneHistoryButton* pButton) const
{
    // The pointer is only compared with the list, not followed, so one to a button that has left
    // the bar gives NULL.
    return pButton != NULL && m_Buttons.Find(pButton) != NULL ? pButton : NULL;
}

void CTasksPaneToolBar::UpdateHistoryButtons()
{
    if (CTasksPaneHistoryButton* pBack = GetBackButton())
        pBack->UpdateMenu();
    if (CTasksPaneHistoryButton* pForward = GetForwardButton())
        pForward->UpdateMenu();
}

// Asks the first pages button found; -1 means no such button or no pending choice.
int CTasksPaneToolBar::TakeChosenPage()
{
    for (int i = 0; i < GetCount(); i++)
    {
        if (CTasksPaneMenuButton* pButton = DYNAMIC_DOWNCAST(CTasksPaneMenuButton, GetButton(i)))
            return pButton->TakeChosenPage();
    }
    return -1;
}

void CTasksPaneToolBar::SetMenuButtonText(const CString& strText)
{
    for (int i = 0; i < GetCount(); i++)
    {
        CRAZPToolbarButton* pButton = GetButton(i);
        if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)))
        {
            // The text is stored even before the bar has a window; the redraw covers just this
            // button's rectangle.
            pButton->m_strText = strText;
            if (GetSafeHwnd() != NULL)
                InvalidateRect(pButton->Rect());
        }
    }
}

// ---------------------------------------------------------------------------

CTasksPaneHistoryButton::CTasksPaneHistoryButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserImage)
    : CRAZPToolbarMenuButton(uiID, NULL, iImage, lpszText, bUserImage)
{
    m_bLocked = TRUE;
    // Starts with an empty menu; the page names arrive with UpdateMenu, once the pane is known.
    HMENU hMenu = ::CreatePopupMenu();
    CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
}

// The pane a button works for: the window itself when it is a tasks pane,
// else the pane holding the button's toolbar.
static CRAZPTasksPane* OwningPane(CWnd* pWnd)
{
    CRAZPTasksPane* pPane = DYNAMIC_DOWNCAST(CRAZPTasksPane, pWnd);
    if (pPane == NULL && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pPane = DYNAMIC_DOWNCAST(CRAZPTasksPane, pWnd->GetParent());
    return pPane;
}

void CTasksPaneHistoryButton::OnChangeParentWnd(CWnd* pWndParent)
{
    // The pane itself is no bar of the button: it is only remembered.
    if (DYNAMIC_DOWNCAST(CRAZPTasksPane, pWndParent) == NULL)
        CRAZPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    // Becomes NULL when neither the new parent nor its parent is a tasks pane; UpdateMenu then
    // does nothing.
    m_pParentTaskPane = OwningPane(pWndParent);
    // The drop-down's items go to the pane, as the toolbar's commands do.
    if (m_pParentTaskPane != NULL)
        SetMessageWnd(m_pParentTaskPane);
    m_bDrawDownArrow = TRUE;
}

BOOL CTasksPaneHistoryButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    // A new press starts over: an earlier choice no longer counts.
    m_iChosenItem = -1;
    return CRAZPToolbarMenuButton::OnClick(pWnd, bDelay);
}

int CTasksPaneHistoryButton::TakeDropDownChoice()
{
    // Reading clears the choice, so one pick is not acted on twice.
    const int iChosen = m_iChosenItem;
    m_iChosenItem = -1;
    return iChosen;
}

void CTasksPaneHistoryButton::UpdateMenu()
{
    if (m_pParentTaskPane == NULL)
        return;
    // The button's command ID decides which side of the history fills the list.
    if (m_nID == ID_RAZP_TASKS_BACK)
        m_pParentTaskPane->GetPreviousPages(m_listPages);
    else if (m_nID == ID_RAZP_TASKS_FORWARD)
        m_pParentTaskPane->GetNextPages(m_listPages);
    HMENU hMenu = ::CreatePopupMenu();
    // Each item carries the button's own command ID, so the command cannot tell which page was
    // picked; the index from TakeDropDownChoice does.
    for (POSITION pos = m_listPages.GetHeadPosition(); pos != NULL;)
        ::AppendMenu(hMenu, MF_STRING, m_nID, m_listPages.GetNext(pos));
    CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
    m_bDrawDownArrow = TRUE;
}

// ---------------------------------------------------------------------------

void CTasksPaneMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    if (DYNAMIC_DOWNCAST(CRAZPTasksPane, pWndParent) == NULL)
        CRAZPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    // Unlike the history button, this one keeps its earlier pane when the new parent leads to
    // none.
    if (OwningPane(pWndParent) != NULL)
    {
        m_pParentTaskPane = OwningPane(pWndParent);
        SetMessageWnd(m_pParentTaskPane);
    }
    m_bDrawDownArrow = TRUE;
}

HMENU CTasksPaneMenuButton::CreateMenu() const
{
    // The pane builds the menu at each call, so it reflects the pages of that moment; without a
    // pane there is no menu.
    return m_pParentTaskPane != NULL ? m_pParentTaskPane->CreatePagesMenu() : NULL;
}

int CTasksPaneMenuButton::TakeChosenPage()
{
    const int iChosen = m_iChosenItem;
    m_iChosenItem = -1;
    return iChosen;
}

CRAZPPopupMenu* CTasksPaneMenuButton::CreatePopupMenu()
{
    CRAZPPopupMenu* pPopup = CRAZPToolbarMenuButton::CreatePopupMenu();
    if (pPopup != NULL)
        pPopup->SetRightAlign(TRUE);
    return pPopup;
}
