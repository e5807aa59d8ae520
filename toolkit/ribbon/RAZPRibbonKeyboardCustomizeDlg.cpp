// The ribbon's keyboard customization dialog.
#include "RAZPRibbonKeyboardCustomizeDlg.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCategory.h"
#include "../core/RAZPLocalResource.h"
#include "../commandbars/RAZPKeyboardManager.h"
#include "../commandbars/RAZPToolBar.h"
#include "../../res/toolkit/customize_ids.h"

// Lets the user choose an accelerator table, a category and a command, then add or remove that
// command's keys, with each change installed at once. Choosing a table reloads m_entries and
// choosing a category refills the commands; both end in OnSelChangeCommand, which rebuilds the key
// list and finishes in OnUpdateNewKey, where the texts reach the controls. The key items and
// m_pSelEntry are raw pointers into the block of m_entries. Code that changes the block must
// therefore save positions first and restore the pointers afterwards, as OnAssign and OnRemove do,
// or empty the list, as FreeWorkingCopy does.
BEGIN_MESSAGE_MAP(CRAZPRibbonKeyboardCustomizeDlg, CRAZPDialog)
    ON_LBN_SELCHANGE(RAZP_IDC_RIBBON_KEYS_CATEGORIES, OnSelChangeCategory)
    ON_LBN_SELCHANGE(RAZP_IDC_RIBBON_KEYS_COMMANDS, OnSelChangeCommand)
    ON_CBN_SELCHANGE(RAZP_IDC_RIBBON_KEYS_TABLES, OnSelChangeTable)
    ON_LBN_SELCHANGE(RAZP_IDC_RIBBON_KEYS_CURRENT, OnSelChangeCurrentKey)
    ON_EN_UPDATE(RAZP_IDC_RIBBON_KEYS_NEW_KEY, OnUpdateNewKey)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_KEYS_ASSIGN, OnAssign)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_KEYS_REMOVE, OnRemove)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_KEYS_RESET_ALL, OnResetAll)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRAZPRibbonKeyboardCustomizeDlg::CRAZPRibbonKeyboardCustomizeDlg(CRAZPRibbonBar* pRibbonBar, CWnd* pParent)
    : CRAZPDialog(RAZP_IDD_RIBBON_KEYBOARD, pParent), m_wndCommandsList(pRibbonBar), m_hAccelTable(NULL),
      m_pSelTemplate(NULL), m_pSelButton(NULL), m_pSelEntry(NULL), m_pParentFrame(NULL), m_bAutoSet(FALSE),
      m_pRibbonBar(pRibbonBar)
{
    // The template is the toolkit's: the base keeps the resource guard from
    // DoModal to the dialog's initialisation, and frees it when the dialog
    // never opened.
    m_bIsLocal = TRUE;
    // The frame is taken only from a bar that already has a window. Otherwise it stays NULL and
    // OnInitDialog adds no entry for the default table.
    if (pRibbonBar != NULL && pRibbonBar->GetSafeHwnd() != NULL)
        m_pParentFrame = pRibbonBar->GetTopLevelFrame();
}

CRAZPRibbonKeyboardCustomizeDlg::~CRAZPRibbonKeyboardCustomizeDlg() {}

void CRAZPRibbonKeyboardCustomizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CRAZPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_ASSIGNED_TITLE, m_wndAssignedToTitle);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_NEW_KEY, m_wndNewKey);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_TABLES, m_wndViewTypeList);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_TABLE_ICON, m_wndViewIcon);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_REMOVE, m_wndRemoveButton);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_CURRENT, m_wndCurrentKeysList);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_CATEGORIES, m_wndCategoryList);
    DDX_Control(pDX, RAZP_IDC_RIBBON_KEYS_ASSIGN, m_wndAssignButton);
    // These two strings travel both ways: UpdateData(TRUE) overwrites them from the controls, so
    // new text must be set after it and shown with UpdateData(FALSE).
    DDX_Text(pDX, RAZP_IDC_RIBBON_KEYS_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, RAZP_IDC_RIBBON_KEYS_ASSIGNED_TO, m_strAssignedTo);
}

BOOL CRAZPRibbonKeyboardCustomizeDlg::OnInitDialog()
{
    // The base runs the first data exchange, which attaches the member controls; the lists below
    // cannot be filled before that.
    CRAZPDialog::OnInitDialog();

    if (m_pRibbonBar != NULL) {
        // A main category takes the first place and shifts the others by one, so GetCategory(0) is
        // then added second. The list index is later handed to CategoryFromIndex, so this order
        // matters.
        if (m_pRibbonBar->GetMainCategory() != NULL)
            m_wndCategoryList.AddString(m_pRibbonBar->GetMainCategory()->GetName());
        for (int i = 0; i < m_pRibbonBar->GetCategoryCount(); i++)
            m_wndCategoryList.AddString(m_pRibbonBar->GetCategory(i)->GetName());
    }
    if (m_wndCategoryList.GetCount() > 0) {
        m_wndCategoryList.SetCurSel(0);
        // SetCurSel sends no selection notice, so the handler is called by hand. No table is
        // loaded yet; the keys appear once OnSelChangeTable runs below.
        OnSelChangeCategory();
    }

    if (m_bAutoSet)
        CRAZPAccelWorkingCopy::AddDocTemplates(m_wndViewTypeList);

    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL && m_pParentFrame->m_hAccelTable != NULL) {
        CString strDefault;
        {
            // The inner block limits the resource guard to this one string load.
            CRAZPLocalResource locaRes;
            strDefault.LoadString(IDS_RAZP_KEYS_DEFAULT_TABLE);
        }
        const int nItem = m_wndViewTypeList.AddString(strDefault);
        if (nItem >= 0) {
            // Null item data stands for the frame's own table; OnSelChangeTable reads any other
            // value as a document template.
            m_wndViewTypeList.SetItemDataPtr(nItem, NULL);
            m_wndViewTypeList.SetCurSel(nItem);
            OnSelChangeTable();
        }
    }
    // Without a default entry the first template is tried. If the combo is empty, SetCurSel(0)
    // fails and the handler takes its no-selection path, which clears the icon.
    if (m_wndViewTypeList.GetCurSel() < 0) {
        m_wndViewTypeList.SetCurSel(0);
        OnSelChangeTable();
    }
    return TRUE;
}

void CRAZPRibbonKeyboardCustomizeDlg::OnDestroy()
{
    // The child windows still exist here, so the key list can be emptied before the entries it
    // points to are freed.
    FreeWorkingCopy();
    CRAZPDialog::OnDestroy();
}

void CRAZPRibbonKeyboardCustomizeDlg::FreeWorkingCopy()
{
    if (m_wndCurrentKeysList.GetSafeHwnd() != NULL)
        m_wndCurrentKeysList.ResetContent();
    m_pSelEntry = NULL;
    m_entries.Free();
}

void CRAZPRibbonKeyboardCustomizeDlg::OnSelChangeTable()
{
    // Everything from the previous choice is dropped first, so the early return below leaves no
    // old table, template or entries behind.
    m_hAccelTable = NULL;
    m_pSelTemplate = NULL;
    FreeWorkingCopy();

    const int nSel = m_wndViewTypeList.GetCurSel();
    if (nSel < 0) {
        m_wndViewIcon.SetIcon(NULL);
        return;
    }
    CMultiDocTemplate* pTemplate = (CMultiDocTemplate*)m_wndViewTypeList.GetItemDataPtr(nSel);
    // GetItemDataPtr reports failure as -1 cast to a pointer; it is treated like null, meaning the
    // frame's table.
    if (pTemplate == (void*)-1)
        pTemplate = NULL;
    HICON hIcon = NULL;
    if (pTemplate != NULL) {
        m_hAccelTable = pTemplate->m_hAccelTable;
        LPCTSTR lpszIcon = MAKEINTRESOURCE(pTemplate->GetResourceID());
        // The icon may sit in an extension DLL, so the module that holds the resource is looked up
        // first.
        hIcon = ::LoadIcon(AfxFindResourceHandle(lpszIcon, RT_GROUP_ICON), lpszIcon);
    }
    else if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL) {
        m_hAccelTable = m_pParentFrame->m_hAccelTable;
        hIcon = (HICON)::GetClassLongPtr(m_pParentFrame->GetSafeHwnd(), GCLP_HICON);
    }
    // This is a shared system icon, so nobody has to destroy it.
    if (hIcon == NULL)
        hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    m_wndViewIcon.SetIcon(hIcon);

    // The entries must be loaded before OnSelChangeCommand, which lists the chosen command's keys
    // from them.
    m_entries.Load(m_hAccelTable);
    m_pSelTemplate = pTemplate;
    OnSelChangeCommand();
}

void CRAZPRibbonKeyboardCustomizeDlg::OnSelChangeCategory()
{
    UpdateData(TRUE);
    m_wndCommandsList.FillFromCategory(
        CRAZPRibbonCustomizePage::CategoryFromIndex(m_pRibbonBar, m_wndCategoryList.GetCurSel()));
    // The key box stays disabled unless OnSelChangeCommand finds a chosen command and enables it
    // again.
    m_wndNewKey.EnableWindow(FALSE);
    if (m_wndCommandsList.GetCount() > 0)
        m_wndCommandsList.SetCurSel(0);
    // Also for an empty list: no command of another category stays chosen.
    OnSelChangeCommand();
}

void CRAZPRibbonKeyboardCustomizeDlg::OnSelChangeCommand()
{
    m_strDescription.Empty();
    // With the list emptied, the next call finds no selected key, so m_pSelEntry is dropped and
    // Remove is disabled before new items arrive.
    m_wndCurrentKeysList.ResetContent();
    OnSelChangeCurrentKey();

    m_pSelButton = m_wndCommandsList.GetSelected();
    if (m_pSelButton == NULL) {
        m_wndNewKey.EnableWindow(FALSE);
    }
    else {
        // The dialog's parent frame is asked first, then the bar's frame; with neither, the
        // description stays empty.
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame == NULL)
            pFrame = m_pParentFrame;
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
            pFrame->GetMessageString(m_pSelButton->GetID(), m_strDescription);
        CRAZPAccelWorkingCopy::AddKeys(m_wndCurrentKeysList, m_entries.GetData(), m_entries.GetCount(),
                                       m_pSelButton->GetID());
        m_wndNewKey.EnableWindow(TRUE);
    }
    // The assign button follows the chosen command; the controls are written.
    OnUpdateNewKey();
}

void CRAZPRibbonKeyboardCustomizeDlg::OnSelChangeCurrentKey()
{
    m_pSelEntry = CRAZPAccelWorkingCopy::GetSelectedKey(m_wndCurrentKeysList);
    m_wndRemoveButton.EnableWindow(m_pSelEntry != NULL);
}

void CRAZPRibbonKeyboardCustomizeDlg::OnUpdateNewKey()
{
    // This is the state for no typed key: no owner text, no title, Assign disabled. Assign is
    // enabled only for a key that no entry uses, so a key taken by one command must be removed
    // there before another can have it.
    m_strAssignedTo.Empty();
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    m_wndAssignButton.EnableWindow(FALSE);

    if (m_wndNewKey.IsKeyDefined()) {
        const int nFound = m_entries.FindKey(*m_wndNewKey.GetAccel());
        if (nFound >= 0) {
            const UINT uiCmd = m_entries.GetData()[nFound].cmd;
            CRAZPBaseRibbonElement* pOwner = m_pRibbonBar != NULL ? m_pRibbonBar->FindByID(uiCmd, FALSE) : NULL;
            if (pOwner != NULL) {
                m_strAssignedTo = pOwner->GetText();
                // An element without text, such as one showing only an image, is named by its
                // tooltip, which is refreshed before it is read.
                if (m_strAssignedTo.IsEmpty()) {
                    pOwner->UpdateTooltipInfo();
                    m_strAssignedTo = pOwner->GetToolTipText();
                }
            }
            else {
                // The marks stay unless the command has a string resource with a second part:
                // "Open a file\nOpen" gives "Open".
                m_strAssignedTo = _T("????");
                CString strPrompt;
                if (strPrompt.LoadString(uiCmd)) {
                    CString strName;
                    if (AfxExtractSubString(strName, strPrompt, 1, _T('\n')))
                        m_strAssignedTo = strName;
                }
            }
        }
        else {
            CRAZPLocalResource locaRes;
            m_strAssignedTo.LoadString(IDS_RAZP_KEYS_UNASSIGNED);
            // Only a chosen command can take the key.
            m_wndAssignButton.EnableWindow(m_pSelButton != NULL);
        }
        m_wndAssignedToTitle.ShowWindow(SW_SHOW);
    }
    // This also writes the description that OnSelChangeCommand left in m_strDescription, so that
    // method needs no update of its own.
    UpdateData(FALSE);
}

void CRAZPRibbonKeyboardCustomizeDlg::SaveKeyPositions(CArray<int, int>& arItems, int& nSelected) const
{
    arItems.SetSize(m_wndCurrentKeysList.GetCount());
    for (int i = 0; i < m_wndCurrentKeysList.GetCount(); i++) {
        void* pData = m_wndCurrentKeysList.GetItemDataPtr(i);
        // An item without a usable pointer is stored as -1, which FollowEntries turns back into
        // NULL.
        arItems[i] = pData != (void*)-1 ? m_entries.IndexOf((const ACCEL*)pData) : -1;
    }
    nSelected = m_entries.IndexOf(m_pSelEntry);
}

void CRAZPRibbonKeyboardCustomizeDlg::FollowEntries(const CArray<int, int>& arItems, int nSelected, int nRemoved)
{
    // Maps an old position to the new block. With entry 2 removed, 1 stays 1, 2 gives NULL and 4
    // becomes 3; after an append nRemoved is -1 and nothing shifts.
    auto follow = [&](int nIndex) -> LPACCEL {
        if (nIndex < 0 || nIndex == nRemoved)
            return NULL;
        if (nRemoved >= 0 && nIndex > nRemoved)
            nIndex--;
        return nIndex < m_entries.GetCount() ? m_entries.GetData() + nIndex : NULL;
    };
    for (int i = 0; i < m_wndCurrentKeysList.GetCount() && i < arItems.GetSize(); i++)
        m_wndCurrentKeysList.SetItemDataPtr(i, follow(arItems[i]));
    m_pSelEntry = follow(nSelected);
}

BOOL CRAZPRibbonKeyboardCustomizeDlg::InstallEntries()
{
    if (!m_entries.Install(m_pSelTemplate, m_pParentFrame)) {
        // The dialog shows the table in force again.
        ::MessageBeep((UINT)-1);
        // The list is emptied before the reload, since its items point into the block being
        // replaced.
        FreeWorkingCopy();
        m_entries.Load(m_hAccelTable);
        OnSelChangeCommand();
        return FALSE;
    }
    // The handle is read back from the owner because installing may have given it a new table; a
    // later failed install reloads from this handle.
    m_hAccelTable = m_pSelTemplate != NULL
                        ? m_pSelTemplate->m_hAccelTable
                        : (m_pParentFrame != NULL ? m_pParentFrame->m_hAccelTable : NULL);
    return TRUE;
}

void CRAZPRibbonKeyboardCustomizeDlg::OnAssign()
{
    if (m_pSelButton == NULL || !m_wndNewKey.IsKeyDefined())
        return;
    m_wndNewKey.m_Accel.cmd = (WORD)m_pSelButton->GetID();

    // The key items and the selected key follow their entries into the new
    // block.
    CArray<int, int> arItems;
    int nSelected = -1;
    SaveKeyPositions(arItems, nSelected);
    m_entries.Append(m_wndNewKey.m_Accel);
    FollowEntries(arItems, nSelected, -1);
    if (InstallEntries()) {
        // The appended entry is the last one: with six entries after the append it is at position
        // 5. After a failed install the list has already been rebuilt, so no item is added.
        const int nNew = m_entries.GetCount() - 1;
        CString strKey;
        CRAZPKeyHelper(m_entries.GetData() + nNew).Format(strKey);
        const int nItem = m_wndCurrentKeysList.AddString(strKey);
        if (nItem >= 0)
            m_wndCurrentKeysList.SetItemDataPtr(nItem, m_entries.GetData() + nNew);
    }
    // Clearing the key and updating afterwards disables Assign until another key is typed.
    m_wndNewKey.ResetKey();
    OnUpdateNewKey();
    m_wndCommandsList.SetFocus();
}

void CRAZPRibbonKeyboardCustomizeDlg::OnRemove()
{
    // Only a key of the working copy can be taken out.
    const int nRemoved = m_entries.IndexOf(m_pSelEntry);
    if (nRemoved < 0)
        return;
    CArray<int, int> arItems;
    int nSelected = -1;
    SaveKeyPositions(arItems, nSelected);
    m_entries.RemoveAt(nRemoved);
    FollowEntries(arItems, nSelected, nRemoved);
    // Rebuilding the list drops the item whose pointer FollowEntries set to NULL. On failure
    // InstallEntries has already rebuilt it.
    if (InstallEntries())
        OnSelChangeCommand();
    m_wndCommandsList.SetFocus();
}

void CRAZPRibbonKeyboardCustomizeDlg::OnResetAll()
{
    CString strPrompt;
    {
        CRAZPLocalResource locaRes;
        strPrompt.LoadString(IDS_RAZP_KEYS_RESET_PROMPT);
    }
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CRAZPKeyboardManager::ResetAll();
    // The frame's answer may close this dialog.
    CRAZPSenderGuard guard(this);
    // A FALSE result means the dialog did not outlive the notice, so no member may be touched
    // after it.
    if (!RAZPSendNotice(guard, m_pParentFrame, RAZTOOLBAR_RESETKEYBAORD, 0, 0))
        return;
    // The reset may have replaced the owner's table, so the handle and the working copy are taken
    // from the owner again.
    OnSelChangeTable();
}
