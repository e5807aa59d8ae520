// The tools page of the customize sheet and its list of tools.
#include "RAZPToolsPage.h"

#include <afxdlgs.h>

#include "RAZPNotify.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "../../res/toolkit/user_tools_ids.h"

// ---------------------------------------------------------------------------
// CToolsList
// ---------------------------------------------------------------------------

void CToolsList::OnSelectionChanged()
{
    // The page loads its edit fields from the tool of the newly selected item.
    m_pParent->OnSelectTool(GetTool(GetSelItem()));
}

// Removes the item's tool from the manager along with the item. The page's m_pSelTool is cleared
// as well, so that a later change in the edits is not written to a removed tool.
BOOL CToolsList::OnBeforeRemoveItem(int iItem)
{
    CRAZPUserTool* pTool = GetTool(iItem);
    // The item forgets its tool before the tool goes.
    SetItemData(iItem, 0);
    m_pParent->m_pSelTool = NULL;
    if (pTool != NULL && g_pUserToolsManager != NULL)
        g_pUserToolsManager->RemoveTool(pTool);
    return TRUE;
}

// The item exists before its tool does. When no tool can be created, because the limit is reached
// or there is no manager, the item is taken out again.
void CToolsList::OnAfterAddItem(int iItem)
{
    CRAZPUserTool* pTool = m_pParent->CreateNewTool();
    if (pTool == NULL)
    {
        RemoveItem(iItem);
        return;
    }
    pTool->m_strLabel = GetItemText(iItem);
    SetItemData(iItem, (DWORD_PTR)pTool);
    // The item had no tool until now, so the page is told directly which one to show.
    m_pParent->OnSelectTool(pTool);
}

// The item's text is the tool's label, so a rename is copied over at once.
void CToolsList::OnAfterRenameItem(int iItem)
{
    if (CRAZPUserTool* pTool = GetTool(iItem))
        pTool->m_strLabel = GetItemText(iItem);
}

// The manager's list has to keep the same order as this one, because OnInitDialog refills the page
// from it.
void CToolsList::OnAfterMoveItemUp(int iItem)
{
    if (g_pUserToolsManager != NULL)
        g_pUserToolsManager->MoveToolUp(GetTool(iItem));
}

void CToolsList::OnAfterMoveItemDown(int iItem)
{
    if (g_pUserToolsManager != NULL)
        g_pUserToolsManager->MoveToolDown(GetTool(iItem));
}

// ---------------------------------------------------------------------------
// CRAZPToolsPage
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPToolsPage, CRAZPPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPToolsPage, CRAZPPropertyPage)
    ON_BN_CLICKED(IDC_RAZP_TOOLS_BROWSE, OnBrowseCommand)
    ON_BN_CLICKED(IDC_RAZP_TOOLS_ARGUMENTS_MENU, OnArgumentsOptions)
    ON_BN_CLICKED(IDC_RAZP_TOOLS_INITIAL_DIR_MENU, OnInitialDirectoryOptions)
    ON_EN_UPDATE(IDC_RAZP_TOOLS_COMMAND, OnUpdateTool)
    ON_EN_UPDATE(IDC_RAZP_TOOLS_ARGUMENTS, OnUpdateTool)
    ON_EN_UPDATE(IDC_RAZP_TOOLS_INITIAL_DIR, OnUpdateTool)
END_MESSAGE_MAP()

CRAZPToolsPage::CRAZPToolsPage()
    : CRAZPPropertyPage(IDD_RAZP_CUSTOMIZE_TOOLS),
      m_wndToolsList(this),
      m_pSelTool(NULL),
      m_pParentSheet(NULL),
      m_bShowingData(FALSE)
{
}

// The page owns both loaded menus. The buttons hold just handles of their submenus, which are
// destroyed together with them.
CRAZPToolsPage::~CRAZPToolsPage()
{
    m_menuArguments.DestroyMenu();
    m_menuInitialDir.DestroyMenu();
}

// The three strings belong to the page and not to the tool: OnSelectTool fills them from a tool
// and OnUpdateTool writes them back. Every exchange moves all three at once.
void CRAZPToolsPage::DoDataExchange(CDataExchange* pDX)
{
    CRAZPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_TOOLS_LIST, m_wndToolsList);
    DDX_Control(pDX, IDC_RAZP_TOOLS_COMMAND, m_wndCommandEdit);
    DDX_Control(pDX, IDC_RAZP_TOOLS_BROWSE, m_wndBrowseBtn);
    DDX_Control(pDX, IDC_RAZP_TOOLS_ARGUMENTS, m_wndArgumentsEdit);
    DDX_Control(pDX, IDC_RAZP_TOOLS_INITIAL_DIR, m_wndInitialDirEdit);
    DDX_Control(pDX, IDC_RAZP_TOOLS_ARGUMENTS_MENU, m_wndArgumentsBtn);
    DDX_Control(pDX, IDC_RAZP_TOOLS_INITIAL_DIR_MENU, m_wndInitialDirBtn);
    DDX_Text(pDX, IDC_RAZP_TOOLS_COMMAND, m_strCommand);
    DDX_Text(pDX, IDC_RAZP_TOOLS_ARGUMENTS, m_strArguments);
    DDX_Text(pDX, IDC_RAZP_TOOLS_INITIAL_DIR, m_strInitialDirectory);
}

// The sheet's hook runs before the list is filled from the manager. The controls are enabled last,
// when the list's selection is settled. If a hook ends the page, the method returns without
// touching it again.
BOOL CRAZPToolsPage::OnInitDialog()
{
    CRAZPPropertyPage::OnInitDialog();

    // NULL when the page sits in a sheet of another class; the hooks are then skipped.
    m_pParentSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    m_wndToolsList.SetStandardButtons();
    // The sheet's hooks may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    if (m_pParentSheet != NULL && !RAZPNotify(guard, [&] { m_pParentSheet->OnToolsPageInit(); }))
        return TRUE;

    if (g_pUserToolsManager != NULL)
    {
        const CObList& lstTools = g_pUserToolsManager->GetUserTools();
        for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL;)
        {
            CRAZPUserTool* pTool = (CRAZPUserTool*)lstTools.GetNext(pos);
            // The tool's pointer becomes the item's data, through which the list finds the tool
            // again. Adding runs under the guard because a selection change leads through
            // OnSelectTool to the sheet's hooks.
            if (!RAZPNotify(guard, [&] { m_wndToolsList.AddItem(pTool->m_strLabel, (DWORD_PTR)pTool); }))
                return TRUE;
        }

        struct MacroButton
        {
            UINT uiMenuId;
            CMenu* pMenu;               // kept: a member of this page, for this loop
            CRAZPMenuButton* pButton;  // kept: a member of this page, for this loop
        } buttons[] = {
            {g_pUserToolsManager->GetInitialDirMenuID(), &m_menuInitialDir, &m_wndInitialDirBtn},
            {g_pUserToolsManager->GetArgumentsMenuID(), &m_menuArguments, &m_wndArgumentsBtn},
        };
        for (const MacroButton& b : buttons)
        {
            // A menu ID of 0 means that there is no macro menu; that button is left as it is, as
            // it is when the menu fails to load.
            if (b.uiMenuId == 0 || !b.pMenu->LoadMenu(b.uiMenuId))
                continue;
            // The button drops down the first submenu of the loaded menu. The CMenu member keeps
            // ownership and must outlive the button's use of this handle.
            b.pButton->m_hMenu = ::GetSubMenu(b.pMenu->GetSafeHmenu(), 0);
            b.pButton->m_bRightArrow = TRUE;
            b.pButton->ShowWindow(SW_SHOW);
        }
    }

    EnableControls();
    return TRUE;
}

// The fields can be used while an item is selected. The handle test lets this run before the
// controls are attached.
void CRAZPToolsPage::EnableControls()
{
    const BOOL bEnable = m_wndToolsList.GetSelItem() >= 0;
    CWnd* const controls[] = {&m_wndCommandEdit, &m_wndArgumentsEdit, &m_wndInitialDirEdit, &m_wndBrowseBtn,
                              &m_wndArgumentsBtn, &m_wndInitialDirBtn};
    for (CWnd* pWnd : controls)
    {
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->EnableWindow(bEnable);
    }
}

// Copies the strings to the edits with m_bShowingData set, so that OnUpdateTool ignores change
// notices caused by the page itself. The former value is put back instead of FALSE, so a nested
// call does not clear the flag of an outer one.
void CRAZPToolsPage::ShowData()
{
    const BOOL bWasShowing = m_bShowingData;
    m_bShowingData = TRUE;
    UpdateData(FALSE);
    m_bShowingData = bWasShowing;
}

// Switches the page to another tool, or to none with NULL, which empties the fields. The order is
// fixed: the sheet first hears of the change with the old tool still in m_pSelTool, then the new
// tool and its strings are taken over, then the sheet hears of the new one, and last the edits are
// filled.
void CRAZPToolsPage::OnSelectTool(CRAZPUserTool* pSelTool)
{
    // The sheet's hooks may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    if (m_pParentSheet != NULL && !RAZPNotify(guard, [&] { m_pParentSheet->OnToolSelectionChanging(m_pSelTool); }))
        return;

    m_pSelTool = pSelTool;
    m_strCommand = pSelTool != NULL ? pSelTool->GetCommand() : CString();
    m_strArguments = pSelTool != NULL ? pSelTool->m_strArguments : CString();
    m_strInitialDirectory = pSelTool != NULL ? pSelTool->m_strInitialDirectory : CString();

    if (m_pParentSheet != NULL && !RAZPNotify(guard, [&] { m_pParentSheet->OnToolSelectionChanged(m_pSelTool); }))
        return;

    ShowData();
    EnableControls();
}

// Writes the edits to the selected tool at each change, so there is no separate step to apply
// them.
void CRAZPToolsPage::OnUpdateTool()
{
    if (m_bShowingData)
        return;
    UpdateData(TRUE);
    if (m_pSelTool != NULL)
    {
        m_pSelTool->SetCommand(m_strCommand);
        m_pSelTool->m_strArguments = m_strArguments;
        m_pSelTool->m_strInitialDirectory = m_strInitialDirectory;
    }
    else
    {
        // Without a selected tool there is nothing to store the text in, so the fields are emptied
        // again.
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
        ShowData();
    }
    EnableControls();
}

// Returns NULL without a manager or at the limit, on which OnAfterAddItem takes its item back.
// With a limit of 10, a tenth tool is still created when 9 exist, and an eleventh is refused with
// a message.
CRAZPUserTool* CRAZPToolsPage::CreateNewTool()
{
    if (g_pUserToolsManager == NULL)
        return NULL;
    const int nMaxTools = g_pUserToolsManager->GetMaxTools();
    if (g_pUserToolsManager->GetUserTools().GetCount() >= nMaxTools)
    {
        CString strFormat, strMessage;
        strFormat.LoadString(IDS_RAZP_TOOLS_LIMIT);
        strMessage.Format(strFormat, nMaxTools);
        MessageBox(strMessage, NULL, MB_OK | MB_ICONINFORMATION);
        return NULL;
    }
    return g_pUserToolsManager->CreateNewTool();
}

void CRAZPToolsPage::OnBrowseCommand()
{
    if (g_pUserToolsManager == NULL)
        return;
    CFileDialog dlg(TRUE, g_pUserToolsManager->GetDefExt(), NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    g_pUserToolsManager->GetFilter(), this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strCommand = dlg.GetPathName();
    // The path must be in the edit before OnUpdateTool runs, since that begins by reading the
    // edits and would replace m_strCommand with the old text. ShowData suppresses the change
    // notice, so the tool gets the path from the direct call.
    ShowData();
    OnUpdateTool();
}

// Types the macro's text into the edit as if from the keyboard: it goes in at the caret, replaces
// a selection, and reaches the tool through the usual change notice. An ID of 0 or one without a
// string types nothing.
void CRAZPToolsPage::TypeMacro(CEdit& wndEdit, UINT uiMacroId)
{
    CString strMacro;
    if (uiMacroId == 0 || !strMacro.LoadString(uiMacroId))
        return;
    // The edit's change notice goes to the page, whose handling may end it.
    CRAZPSenderGuard guard(&wndEdit);
    for (int i = 0; i < strMacro.GetLength(); i++)
        if (!RAZPSendNotice(guard, &wndEdit, WM_CHAR, (WPARAM)(TBYTE)strMacro[i], 0))
            return;
}

void CRAZPToolsPage::OnArgumentsOptions()
{
    // The ID of the chosen menu item is also the ID of the string resource that holds its macro.
    TypeMacro(m_wndArgumentsEdit, (UINT)m_wndArgumentsBtn.m_nMenuResult);
}

void CRAZPToolsPage::OnInitialDirectoryOptions()
{
    TypeMacro(m_wndInitialDirEdit, (UINT)m_wndInitialDirBtn.m_nMenuResult);
}

// Returning FALSE keeps the page active. The sheet checks the tools before the base class has its
// turn; without a sheet or a manager, bValid stays TRUE and there is nothing to check.
BOOL CRAZPToolsPage::OnKillActive()
{
    // The sheet's hook may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    BOOL bValid = TRUE;
    if (m_pParentSheet != NULL && g_pUserToolsManager != NULL &&
        !RAZPNotify(guard, [&] { bValid = m_pParentSheet->ValidateTools(g_pUserToolsManager->GetUserTools()); }))
        return FALSE;
    if (!bValid)
        return FALSE;
    return CRAZPPropertyPage::OnKillActive();
}

// Stores the current text of the edits in the selected tool before the base class handles OK.
void CRAZPToolsPage::OnOK()
{
    OnUpdateTool();
    CRAZPPropertyPage::OnOK();
}
