// Menu page of the customize sheet.
#include "RAZPMenuPage.h"

#include "RAZPAllToolbars.h"
#include "RAZPContextMenuManager.h"
#include "RAZPDockingState.h"
#include "RAZPFrameHooks.h"
#include "RAZPFrameImpl.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuHash.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolbarCustomize.h"
#include "../../res/toolkit/customize_ids.h"

// Lets the user customize the frame's menus on the live menu bar and context menus in an open
// preview popup. Choosing another menu first stores the buttons being edited in g_menuHash under
// their menu handle, then rebuilds the bar or the preview from the new choice. m_hmenuSelected is
// the menu now being edited, while m_hmenuCurr is the one the bar returns to when the page is
// destroyed. Rebuilding the bar, closing a popup or notifying the frame can destroy the page or
// the bar, so such calls run under a CRAZPSenderGuard, and a failed call means members may no
// longer be touched.
IMPLEMENT_DYNCREATE(CRAZPMenuPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPMenuPage, CPropertyPage)
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_RAZP_MENU_FRAME_MENUS, OnSelChangeFrameMenu)
    ON_CBN_SELCHANGE(IDC_RAZP_MENU_CONTEXT_MENUS, OnSelChangeContextMenu)
    ON_BN_CLICKED(IDC_RAZP_MENU_RESET_CONTEXT, OnResetContextMenu)
    ON_BN_CLICKED(IDC_RAZP_MENU_RESET_FRAME, OnResetFrameMenu)
END_MESSAGE_MAP()

CPoint CRAZPMenuPage::m_ptMenuLastPos(100, 100);

namespace {
// A value of g_nAnimationType and not a combo index; it stands for the last item. With five items,
// OnInitDialog turns 999 into index 4, and OnDestroy turns index 4 back into 999.
const int kSystemAnimation = 999;

// Returns NULL for id 0 and for a resource that cannot be loaded. Otherwise each call makes a new
// menu handle, which somebody has to own: the reset methods hand it to the template or to the
// frame and the bar.
HMENU LoadMenuResource(UINT uiResId)
{
    if (uiResId == 0)
        return NULL;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiResId), RT_MENU);
    return ::LoadMenu(hInst, MAKEINTRESOURCE(uiResId));
}

CString LoadText(UINT uiId)
{
    CString str;
    // A missing string leaves the text empty; no error is reported.
    str.LoadString(uiId);
    return str;
}
}  // namespace

CRAZPMenuPage::CRAZPMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_RAZP_CUSTOMIZE_MENU),
      m_iMenuAnimationType(g_nAnimationType),
      m_bMenuShadows(g_bMenuShadows),
      m_pMenuBar(NULL),
      m_hmenuCurr(NULL),
      m_hmenuSelected(NULL),
      m_pContextMenu(NULL),
      m_uiContextMenuResId(0),
      m_bIsDefaultMenuChanged(FALSE),
      m_bAutoSet(bAutoSet),
      m_pParentFrame(pParentFrame)
{
}

CRAZPMenuPage::~CRAZPMenuPage()
{
}

void CRAZPMenuPage::DoDataExchange(CDataExchange* pDX)
{
    // The first pass attaches the control members, so none of them can be used before the base
    // class's OnInitDialog has run. Later UpdateData(TRUE) calls refresh the combo texts that the
    // prompts and the lookup by name depend on.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_MENU_ANIMATION_LABEL, m_wndMenuAnimationsLabel);
    DDX_Control(pDX, IDC_RAZP_MENU_ANIMATION, m_wndMenuAnimations);
    DDX_Control(pDX, IDC_RAZP_MENU_SHADOWS, m_wndMenuShadows);
    DDX_Control(pDX, IDC_RAZP_MENU_CONTEXT_GROUP, m_wndContextFrame);
    DDX_Control(pDX, IDC_RAZP_MENU_CONTEXT_HINT, m_wndContextHint);
    DDX_Control(pDX, IDC_RAZP_MENU_RESET_CONTEXT, m_wndResetMenuButton);
    DDX_Control(pDX, IDC_RAZP_MENU_CONTEXT_LABEL, m_wndContextMenuCaption);
    DDX_Control(pDX, IDC_RAZP_MENU_CONTEXT_MENUS, m_wndContextMenus);
    DDX_Control(pDX, IDC_RAZP_MENU_ICON, m_wndIcon);
    DDX_Control(pDX, IDC_RAZP_MENU_FRAME_MENUS, m_wndMenuesList);
    DDX_Text(pDX, IDC_RAZP_MENU_DESCRIPTION, m_strMenuDescr);
    DDX_CBString(pDX, IDC_RAZP_MENU_CONTEXT_MENUS, m_strContextMenuName);
    DDX_CBString(pDX, IDC_RAZP_MENU_FRAME_MENUS, m_strMenuName);
    DDX_CBIndex(pDX, IDC_RAZP_MENU_ANIMATION, m_iMenuAnimationType);
    DDX_Check(pDX, IDC_RAZP_MENU_SHADOWS, m_bMenuShadows);
}

// Takes the first live menu bar under the same top-level frame. NULL is a normal result, and
// OnInitDialog then disables the frame menu part.
CRAZPMenuBar* CRAZPMenuPage::FindMenuBar() const
{
    // Only a menu bar of the customized frame, never another frame's.
    CFrameWnd* pMyTopFrame = m_pParentFrame != NULL ? RAZPGetTopLevelFrame(m_pParentFrame) : NULL;
    if (pMyTopFrame == NULL)
        return NULL;
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPMenuBar, g_allToolbars.GetNext(pos));
        if (pMenuBar != NULL && RAZPIsLiveWindow(pMenuBar) && RAZPGetTopLevelFrame(pMenuBar) == pMyTopFrame)
            return pMenuBar;
    }
    return NULL;
}

BOOL CRAZPMenuPage::OnInitDialog()
{
    // The item names follow the popup animation values; the system setting
    // is the last item.
    m_iMenuAnimationType = g_nAnimationType;
    m_bMenuShadows = g_bMenuShadows;
    CPropertyPage::OnInitDialog();

    // The string ids must stay consecutive and in the order of the animation values, because the
    // item's index is used as the value. The base class's data exchange ran before these items
    // were added, so the selection is set again below.
    for (UINT uiId = IDS_RAZP_MENU_ANIMATION_FIRST; uiId <= IDS_RAZP_MENU_ANIMATION_SYSTEM; uiId++)
        m_wndMenuAnimations.AddString(LoadText(uiId));
    if (m_iMenuAnimationType == kSystemAnimation)
        m_iMenuAnimationType = m_wndMenuAnimations.GetCount() - 1;
    m_wndMenuAnimations.SetCurSel(m_iMenuAnimationType);

    if (m_pMenuBar == NULL)
        m_pMenuBar = FindMenuBar();

    if (m_pMenuBar != NULL)
    {
        // The bar holds a pointer to this page from here on; OnDestroy takes it back by passing
        // NULL.
        m_pMenuBar->SetMenuPage(this);
        m_hmenuCurr = m_pMenuBar->GetMenu();
        if (!CloseMenuBarMenu())
            return TRUE;
        // Stores the buttons as they are now, before OnSelChangeFrameMenu below builds the bar
        // anew.
        g_menuHash.SaveMenuBar(m_hmenuCurr, m_pMenuBar);

        int iCurrent = -1;
        CWinApp* pApp = AfxGetApp();
        // Without m_bAutoSet the templates are skipped and the list holds just the default menu.
        if (m_bAutoSet && pApp != NULL && pApp->m_pDocManager != NULL)
        {
            for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
            {
                CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
                // DYNAMIC_DOWNCAST gives NULL for a template that is not a multiple-document one;
                // such templates, and those without a shared menu, have nothing to edit here.
                if (pTemplate == NULL || pTemplate->m_hMenuShared == NULL)
                    continue;

                // One item per menu resource.
                BOOL bListed = FALSE;
                for (int i = 0; i < m_wndMenuesList.GetCount() && !bListed; i++)
                {
                    // The default item, the one with NULL data, is added after this loop, so each
                    // item met here carries a template. Two templates with resource id 200 give
                    // one item: the second finds the first and is skipped.
                    CMultiDocTemplate* pListed = (CMultiDocTemplate*)m_wndMenuesList.GetItemDataPtr(i);
                    bListed = pListed->GetResourceID() == pTemplate->GetResourceID();
                }
                if (bListed)
                    continue;

                CString strName;
                pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
                const int iItem = m_wndMenuesList.AddString(strName);
                if (iItem < 0)
                    continue;
                m_wndMenuesList.SetItemDataPtr(iItem, pTemplate);
                if (pTemplate->m_hMenuShared == m_hmenuCurr)
                    iCurrent = iItem;
            }
        }

        const int iDefault = m_wndMenuesList.AddString(LoadText(IDS_RAZP_MENU_DEFAULT));
        if (iDefault >= 0)
        {
            // NULL item data marks the default menu; SelectMenu and both frame menu handlers rely
            // on it.
            m_wndMenuesList.SetItemDataPtr(iDefault, NULL);
            if (iCurrent < 0)
            {
                iCurrent = iDefault;
                // No listed template owns the bar's menu, so it counts as the default one.
                // ResetDefaultMenu reads this flag to move m_hmenuCurr to the new handle even if
                // the old default handle differs from it.
                m_bIsDefaultMenuChanged = TRUE;
            }
        }

        // Must be set before the call below, which stores the bar's buttons under this handle.
        m_hmenuSelected = m_hmenuCurr;
        m_wndMenuesList.SetCurSel(iCurrent);
        OnSelChangeFrameMenu();
    }
    else
    {
        m_wndMenuesList.EnableWindow(FALSE);
        if (CWnd* pReset = GetDlgItem(IDC_RAZP_MENU_RESET_FRAME))
            pReset->EnableWindow(FALSE);
        m_strMenuDescr = LoadText(IDS_RAZP_MENU_NO_MENU_BAR);
        ShowDescription();
    }

    m_wndContextMenus.AddString(LoadText(IDS_RAZP_MENU_NO_CONTEXT));
    m_wndContextMenus.SetCurSel(0);
    if (g_pContextMenuManager != NULL)
    {
        CStringList lstNames;
        g_pContextMenuManager->GetMenuNames(lstNames);
        for (POSITION pos = lstNames.GetHeadPosition(); pos != NULL;)
            m_wndContextMenus.AddString(lstNames.GetNext(pos));
        // The item for no context menu is always there, so a count of 1 means that the manager has
        // no names to offer.
        const BOOL bAny = m_wndContextMenus.GetCount() > 1;
        m_wndContextMenuCaption.EnableWindow(bAny);
        m_wndContextMenus.EnableWindow(bAny);
    }
    else
    {
        CWnd* const apHidden[] = {&m_wndContextMenuCaption, &m_wndContextMenus, &m_wndContextHint,
                                  &m_wndContextFrame, &m_wndResetMenuButton};
        for (CWnd* pWnd : apHidden)
            pWnd->ShowWindow(SW_HIDE);
    }
    // Resetting needs an open preview; OnSelChangeContextMenu enables the button once one exists.
    m_wndResetMenuButton.EnableWindow(FALSE);

    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    // Under any other parent window the flags are 0, and both the shadow and the animation
    // controls are hidden.
    const UINT uiFlags = pSheet != NULL ? pSheet->GetFlags() : 0;
    if ((uiFlags & RAZP_CUSTOMIZE_MENU_SHADOWS) == 0)
        m_wndMenuShadows.ShowWindow(SW_HIDE);
    if ((uiFlags & RAZP_CUSTOMIZE_MENU_ANIMATIONS) == 0)
    {
        m_wndMenuAnimationsLabel.ShowWindow(SW_HIDE);
        m_wndMenuAnimations.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// Stores the edited buttons under the old handle, finds the new choice's icon, description and
// menu, and then rebuilds the bar. A NULL m_hmenuSelected skips the storing, which SelectMenu uses
// to drop edits.
void CRAZPMenuPage::OnSelChangeFrameMenu()
{
    UpdateData(TRUE);
    if (m_pMenuBar == NULL)
        return;

    // The edits made so far are kept.
    if (m_hmenuSelected != NULL)
    {
        if (!CloseMenuBarMenu())
            return;
        g_menuHash.SaveMenuBar(m_hmenuSelected, m_pMenuBar);
    }

    const int iSel = m_wndMenuesList.GetCurSel();
    if (iSel < 0)
    {
        m_strMenuDescr.Empty();
        m_wndIcon.SetIcon(NULL);
        ShowDescription();
        // With nothing selected, the next change must not store the bar's buttons under a menu the
        // user has left.
        m_hmenuSelected = NULL;
        return;
    }

    HICON hIcon = NULL;
    HMENU hMenu = NULL;
    CMultiDocTemplate* pTemplate = (CMultiDocTemplate*)m_wndMenuesList.GetItemDataPtr(iSel);
    if (pTemplate != NULL)
    {
        pTemplate->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
        CWinApp* pApp = AfxGetApp();
        hIcon = pApp != NULL ? pApp->LoadIcon(pTemplate->GetResourceID()) : NULL;
        if (hIcon == NULL)
            hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
        hMenu = pTemplate->m_hMenuShared;
    }
    else
    {
        m_strMenuDescr = LoadText(IDS_RAZP_MENU_DEFAULT_DESCRIPTION);
        CWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL)
            hIcon = (HICON)::GetClassLongPtr(pMainWnd->GetSafeHwnd(), GCLP_HICON);
        hMenu = m_pMenuBar->GetDefaultMenu();
    }

    // The bar's buttons made anew may close the sheet or take the bar away.
    CRAZPSenderGuard guard(this);
    guard.Watch(m_pMenuBar);
    if (!RAZPNotify(guard, [&] { m_pMenuBar->CreateFromMenu(hMenu, FALSE, FALSE); }))
        return;
    m_wndIcon.SetIcon(hIcon);
    // Changed only after the bar was rebuilt, so the handle and the buttons on the bar belong
    // together the next time they are stored.
    m_hmenuSelected = hMenu;
    ShowDescription();
}

void CRAZPMenuPage::ShowDescription()
{
    // Only the description: writing the combo names back would select by
    // prefix and could change the choice.
    SetDlgItemText(IDC_RAZP_MENU_DESCRIPTION, m_strMenuDescr);
}

// Selects the item of a template, or the default menu for NULL. FALSE means there is no bar, no
// list window or no such item, and then nothing has changed.
BOOL CRAZPMenuPage::SelectMenu(CDocTemplate* pTemplate, BOOL bSaveCurr)
{
    if (m_pMenuBar == NULL || m_wndMenuesList.GetSafeHwnd() == NULL)
        return FALSE;
    for (int i = 0; i < m_wndMenuesList.GetCount(); i++)
    {
        if ((CDocTemplate*)m_wndMenuesList.GetItemDataPtr(i) != pTemplate)
            continue;
        // Clearing the handle keeps OnSelChangeFrameMenu from storing the bar's present buttons,
        // so they are given up.
        if (!bSaveCurr)
            m_hmenuSelected = NULL;
        // The bar's menu at this moment becomes the one OnDestroy returns to.
        m_hmenuCurr = m_pMenuBar->GetMenu();
        m_wndMenuesList.SetCurSel(i);
        // Setting the selection from code sends no CBN_SELCHANGE, so the handler is called
        // directly.
        OnSelChangeFrameMenu();
        return TRUE;
    }
    return FALSE;
}

// Callers make sure that there is a bar before they call this. After FALSE the page or the bar is
// gone, and the buttons must not be stored.
BOOL CRAZPMenuPage::CloseMenuBarMenu()
{
    // Two guards are needed because the other one also fails when only the bar has gone. This one
    // tells whether the page still exists, and m_pMenuBar may be cleared only then.
    CRAZPSenderGuard guardPage(this);
    CRAZPSenderGuard guard(this);
    guard.Watch(m_pMenuBar);
    if (RAZPNotify(guard, [&] { m_pMenuBar->OnChangeHot(-1); }))
        return TRUE;
    if (guardPage.Lived())
        m_pMenuBar = NULL;
    return FALSE;
}

// TRUE means that the caller can go on, also when there is no frame to tell. FALSE means that the
// page or the bar did not survive the notice.
BOOL CRAZPMenuPage::NotifyFrameMenuReset(UINT uiResId)
{
    if (m_pParentFrame == NULL || m_pParentFrame->GetSafeHwnd() == NULL)
        return TRUE;
    // The frame's handling may close the sheet with this page, or destroy
    // the menu bar.
    CRAZPSenderGuard guard(this);
    guard.Watch(m_pMenuBar);
    LRESULT lResult = 0;
    if (!RAZPSendNotice(guard, m_pParentFrame, RAZTOOLBAR_RESETMENU, uiResId, 0, &lResult))
        return FALSE;
    // A nonzero answer from the frame makes the bar lay out its contents again.
    if (lResult != 0)
        m_pMenuBar->RepositionContents();
    return TRUE;
}

// FALSE means only that the menu could not be loaded. Once the handles are exchanged the result is
// TRUE, even if the page or the bar goes, and the caller's own guard finds that out. The replaced
// handle goes out through hOld and is not destroyed here, as the frame and the bar may still use
// it.
BOOL CRAZPMenuPage::ResetTemplateMenu(CMultiDocTemplate* pTemplate, HMENU& hOld)
{
    // A menu that cannot be loaded again leaves everything as it was.
    HMENU hNew = LoadMenuResource(pTemplate->GetResourceID());
    if (hNew == NULL)
        return FALSE;

    hOld = pTemplate->m_hMenuShared;
    pTemplate->m_hMenuShared = hNew;
    CRAZPSenderGuard guard(this);
    guard.Watch(m_pMenuBar);
    if (!RAZPNotify(guard, [&] { m_pMenuBar->CreateFromMenu(hNew, FALSE, FALSE); }))
        return TRUE;  // the caller finds the page or the bar gone
    m_pMenuBar->UpdateMDIChildrenMenus(pTemplate);
    if (!NotifyFrameMenuReset(pTemplate->GetResourceID()))
        return TRUE;  // the caller finds the page or the bar gone
    // The reset buttons are stored under the new handle; the set under the old one is removed by
    // OnResetFrameMenu.
    g_menuHash.SaveMenuBar(hNew, m_pMenuBar);
    // OnResetFrameMenu destroys the old menu at its end, so the handle OnDestroy would return to
    // has to follow.
    if (hOld == m_hmenuCurr)
        m_hmenuCurr = hNew;
    m_hmenuSelected = hNew;
    return TRUE;
}

// Does for the default menu what ResetTemplateMenu does for a template, with the same meaning of
// the result and of hOld. The new handle must also reach the frame and its hooks, which may hold
// the default menu themselves.
BOOL CRAZPMenuPage::ResetDefaultMenu(HMENU& hOld)
{
    HMENU hNew = LoadMenuResource(m_pMenuBar->GetDefaultMenuResId());
    if (hNew == NULL)
        return FALSE;

    // Read before the bar is rebuilt, to have the handle that was the default until now.
    hOld = m_pMenuBar->GetDefaultMenu();
    CRAZPSenderGuard guard(this);
    guard.Watch(m_pMenuBar);
    if (!RAZPNotify(guard, [&] { m_pMenuBar->CreateFromMenu(hNew, TRUE, FALSE); }))
        return TRUE;  // the caller finds the page or the bar gone
    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL)
    {
        if (!NotifyFrameMenuReset(m_pMenuBar->GetDefaultMenuResId()))
            return TRUE;  // the caller finds the page or the bar gone
        // The frame keeps the handle only where it kept the old one (a frame
        // whose bar owns the menu has none).
        if (m_pParentFrame->m_hMenuDefault == hOld)
            m_pParentFrame->m_hMenuDefault = hNew;
        if (CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(m_pParentFrame))
        {
            if (CRAZPFrameImpl* pImpl = pHooks->GetFrameImpl())
                pImpl->SetDefaultMenu(hNew);
        }
    }
    g_menuHash.SaveMenuBar(hNew, m_pMenuBar);
    if (m_bIsDefaultMenuChanged || hOld == m_hmenuCurr)
        m_hmenuCurr = hNew;
    m_hmenuSelected = hNew;
    return TRUE;
}

// After the user agrees, the menu is loaded again, the frame is updated, the bar returns to the
// edited menu, and only then is the old menu destroyed. That order keeps the old handle valid for
// as long as the frame or the bar could still refer to it.
void CRAZPMenuPage::OnResetFrameMenu()
{
    UpdateData(TRUE);
    const int iSel = m_wndMenuesList.GetCurSel();
    if (m_pMenuBar == NULL || iSel < 0)
        return;

    CString strPrompt;
    strPrompt.Format(LoadText(IDS_RAZP_MENU_RESET_PROMPT), (LPCTSTR)m_strMenuName);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    CMultiDocTemplate* pTemplate = (CMultiDocTemplate*)m_wndMenuesList.GetItemDataPtr(iSel);
    HMENU hOld = NULL;
    // The frame's handler of the reset notice may close the sheet with this
    // page, or destroy the menu bar.
    CRAZPSenderGuard guard(this);
    guard.Watch(m_pMenuBar);
    BOOL bReset = FALSE;
    // The reset methods return TRUE even when the page or the bar was destroyed on the way, so
    // this guard has to be asked before bReset. Both bReset and hOld are locals and outlive the
    // page.
    if (!RAZPNotify(guard, [&] {
            bReset = pTemplate != NULL ? ResetTemplateMenu(pTemplate, hOld) : ResetDefaultMenu(hOld);
        }))
        return;
    if (!bReset)
    {
        ::MessageBeep((UINT)-1);
        return;
    }

    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL &&
        !RAZPNotify(guard, [&] { m_pParentFrame->OnUpdateFrameMenu(m_hmenuCurr); }))
        return;
    // The frame shows its current menu: the bar goes back to the one edited.
    if (m_hmenuSelected != NULL && m_pMenuBar->GetMenu() != m_hmenuSelected &&
        !RAZPNotify(guard, [&] { m_pMenuBar->CreateFromMenu(m_hmenuSelected, FALSE, FALSE); }))
        return;

    if (hOld != NULL)
    {
        // Windows can give a destroyed menu's handle value to a new menu, so an entry left here
        // could be found later under the wrong menu.
        g_menuHash.RemoveMenu(hOld);
        if (::IsMenu(hOld))
            ::DestroyMenu(hOld);
    }
    m_pMenuBar->Invalidate(TRUE);
    m_pMenuBar->UpdateWindow();
}

// Does nothing without a live preview window. Besides the buttons it keeps the window's top left
// corner, where the next preview opens.
void CRAZPMenuPage::SaveContextMenu()
{
    if (m_pContextMenu == NULL || m_pContextMenu->GetSafeHwnd() == NULL)
        return;
    CRect rectWindow;
    m_pContextMenu->GetWindowRect(rectWindow);
    m_ptMenuLastPos = rectWindow.TopLeft();
    g_menuHash.SaveMenuBar(m_pContextMenu->GetHMenu(), m_pContextMenu->GetMenuBar());
}

void CRAZPMenuPage::CloseContextPreview()
{
    if (m_pContextMenu == NULL)
        return;
    SaveContextMenu();
    CRAZPPopupMenu* pPreview = m_pContextMenu;
    // Cleared before WM_CLOSE is sent, so a CloseContextMenu call made while the popup closes
    // finds no preview and leaves the combo's new choice alone.
    m_pContextMenu = NULL;
    if (pPreview->GetSafeHwnd() != NULL)
        pPreview->SendMessage(WM_CLOSE);
}

// Handles a preview that closes by itself: its edits are stored and the page returns to the item
// for no context menu.
void CRAZPMenuPage::CloseContextMenu(CRAZPPopupMenu* pMenu)
{
    // Only the open preview: one that the page closed itself is forgotten.
    if (m_pContextMenu == NULL || pMenu != m_pContextMenu)
        return;
    SaveContextMenu();
    m_pContextMenu = NULL;
    if (m_wndContextMenus.GetSafeHwnd() != NULL)
        m_wndContextMenus.SetCurSel(0);
    if (m_wndResetMenuButton.GetSafeHwnd() != NULL)
        m_wndResetMenuButton.EnableWindow(FALSE);
    m_uiContextMenuResId = 0;
}

// Closes the open preview, which stores its buttons, before it opens one for the new choice.
// OnResetContextMenu also calls this, with the choice unchanged, to store and reopen the same
// menu.
void CRAZPMenuPage::OnSelChangeContextMenu()
{
    m_wndResetMenuButton.EnableWindow(FALSE);
    if (g_pContextMenuManager == NULL)
        return;

    m_uiContextMenuResId = 0;
    // The preview's end may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CloseContextPreview(); }))
        return;

    // Index 0 is the item for no context menu and -1 is no selection; both leave the page without
    // a preview.
    if (m_wndContextMenus.GetCurSel() <= 0)
        return;

    UpdateData(TRUE);
    UINT uiResId = 0;
    HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName, &uiResId);
    if (hMenu == NULL)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    // The preview shows the first popup inside the named menu, not the menu itself; without such a
    // popup nothing opens.
    HMENU hPopupMenu = ::GetSubMenu(hMenu, 0);
    if (hPopupMenu == NULL)
        return;
    m_uiContextMenuResId = uiResId;

    CRAZPPopupMenu* pPreview = new CRAZPPopupMenu(this, m_strContextMenuName);
    if (!g_razpGlobalData.bIsWindowsNT4)
        pPreview->SetAutoDestroy(FALSE);  // the manager keeps its menu

    CFrameWnd* pParent = m_pParentFrame != NULL ? RAZPGetTopLevelFrame(m_pParentFrame) : GetTopLevelFrame();
    // A failed Create has already destroyed the popup object.
    if (!pPreview->Create(pParent, m_ptMenuLastPos.x, m_ptMenuLastPos.y, hPopupMenu, FALSE, TRUE))
    {
        AfxMessageBox(_T("Can't create context menu!"));
        return;
    }
    // Set only after Create succeeded, so m_pContextMenu does not point to a popup that was
    // destroyed on failure.
    m_pContextMenu = pPreview;
    m_wndResetMenuButton.EnableWindow(TRUE);
}

void CRAZPMenuPage::OnResetContextMenu()
{
    if (g_pContextMenuManager == NULL || m_pContextMenu == NULL)
        return;
    UpdateData(TRUE);

    CString strPrompt;
    strPrompt.Format(LoadText(IDS_RAZP_MENU_RESET_PROMPT), (LPCTSTR)m_strContextMenuName);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName);
    // The preview is tested again because messages were handled while the question was on the
    // screen, and it may have closed meanwhile.
    if (hMenu == NULL || m_pContextMenu == NULL)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    // The items come from the manager's menu and replace the edited ones in the preview before the
    // frame is told.
    m_pContextMenu->GetMenuBar()->ImportFromMenu(::GetSubMenu(hMenu, 0), FALSE);

    // The frame's handling may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    if (!RAZPSendNotice(guard, m_pParentFrame, RAZTOOLBAR_RESETCONTEXTMENU, m_uiContextMenuResId,
                        (LPARAM)m_pContextMenu))
        return;

    // The reset items are stored, and the preview opens again with them.
    OnSelChangeContextMenu();
    if (m_pContextMenu != NULL)
    {
        m_pContextMenu->RecalcLayout();
        m_pContextMenu->GetMenuBar()->Invalidate();
    }
}

void CRAZPMenuPage::OnDestroy()
{
    // The child controls still exist at this point of the destruction, so the last choices can be
    // read.
    UpdateData(TRUE);
    // No selection keeps the animation as it was.
    const int iAnimation = m_wndMenuAnimations.GetCurSel();
    if (iAnimation >= 0)
        g_nAnimationType = iAnimation == m_wndMenuAnimations.GetCount() - 1 ? kSystemAnimation : iAnimation;

    // The bar's buttons made anew and the preview's end may take the sheet
    // with this page away.
    CRAZPSenderGuard guard(this);
    if (m_pMenuBar != NULL && RAZPIsLiveWindow(m_pMenuBar))
    {
        // The bar lets go of the page first, then the edited buttons are stored, and last the bar
        // returns to m_hmenuCurr. Rebuilding before storing would lose the edits.
        m_pMenuBar->SetMenuPage(NULL);
        if (m_hmenuSelected != NULL && CloseMenuBarMenu())
            g_menuHash.SaveMenuBar(m_hmenuSelected, m_pMenuBar);
        if (m_pMenuBar != NULL && m_hmenuCurr != NULL &&
            !RAZPNotify(guard, [&] { m_pMenuBar->CreateFromMenu(m_hmenuCurr, FALSE, FALSE); }))
            return;
    }

    if (!RAZPNotify(guard, [&] { CloseContextPreview(); }))
        return;
    // Reached only if the page is still there, as both the shadow choice and the base class call
    // need it.
    g_bMenuShadows = m_bMenuShadows;
    CPropertyPage::OnDestroy();
}
