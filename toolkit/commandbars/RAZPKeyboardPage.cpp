// Keyboard page of the customize sheet and the key capture edit.
#include "RAZPKeyboardPage.h"

#include "RAZPAccelWorkingCopy.h"
#include "RAZPKeyboardManager.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarCustomize.h"
#include "../../res/toolkit/customize_ids.h"

// ---------------------------------------------------------------------------
// CKeyAssign
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKeyAssign, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CKeyAssign::CKeyAssign() : m_bIsDefined(FALSE), m_bIsFocused(FALSE), m_uiSwallowedKey(0)
{
    memset(&m_Accel, 0, sizeof(m_Accel));
    // The helper keeps pointing at m_Accel, so each Format call shows the key in its current state
    // without being told of changes.
    m_Helper.SetAccelerator(&m_Accel);
}

CKeyAssign::~CKeyAssign()
{
}

// The state is cleared before the text, because emptying the text notifies the page, whose
// OnUpdateNewKey asks at once whether a key is defined. The focus state is left as it is.
void CKeyAssign::ResetKey()
{
    memset(&m_Accel, 0, sizeof(m_Accel));
    m_bIsDefined = FALSE;
    if (GetSafeHwnd() != NULL)
        SetWindowText(_T(""));
}

// Records a key combination instead of letting the edit take text. Pressing Ctrl sets FCONTROL and
// shows the modifier with a "+"; pressing S then stores 0x53, adds FVIRTKEY and marks the key
// defined. From then on releases change nothing, so the combination stays visible after the user
// lets go, until a new key press starts over.
BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // After a click the focus did not come from a key, so the very next key press is recorded.
        m_bIsFocused = TRUE;
        SetFocus();
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        break;
    default:
        return CEdit::PreTranslateMessage(pMsg);
    }

    const BOOL bKeyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    // Bit 30 is set when the key was already down. Without this test, auto-repeat of a held key
    // would wipe the combination and start again many times a second.
    if (bKeyDown && m_bIsDefined && (pMsg->lParam & (1 << 30)) == 0)
    {
        // The emptied text's notices may close the page with this edit.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { ResetKey(); }))
            return TRUE;
    }

    const UINT uiKey = (UINT)pMsg->wParam;
    if (m_uiSwallowedKey != 0 && uiKey == m_uiSwallowedKey)
    {
        if (!bKeyDown)
            m_uiSwallowedKey = 0;
        return TRUE;
    }
    if (!m_bIsDefined)
    {
        // Modifiers follow presses and releases only while no key is defined: Ctrl pressed and
        // released again before a letter leaves no trace.
        BYTE fFlag = 0;
        switch (uiKey)
        {
        case VK_SHIFT:
            fFlag = FSHIFT;
            break;
        case VK_CONTROL:
            fFlag = FCONTROL;
            break;
        case VK_MENU:
            fFlag = FALT;
            break;
        }
        if (fFlag != 0)
        {
            if (bKeyDown)
                m_Accel.fVirt |= fFlag;
            else
                m_Accel.fVirt &= (BYTE)~fFlag;
        }
        else
        {
            if (!m_bIsFocused)
            {
                // The key that brought the focus here is not taken, nor
                // its release.
                m_bIsFocused = TRUE;
                // Arriving by Tab from another control, the edit sees only the release; it stores
                // 0 here, and the next press is recorded. If a press comes first, its code is kept
                // so that its repeats and its release are dropped above.
                m_uiSwallowedKey = bKeyDown ? uiKey : 0;
                return TRUE;
            }
            m_Accel.key = (WORD)uiKey;
            if (bKeyDown)
            {
                m_bIsDefined = TRUE;
                m_Accel.fVirt |= FVIRTKEY;
            }
        }
    }

    // Tab and Escape on their own keep their dialog roles, while combinations such as Ctrl+Tab can
    // be recorded.
    const BOOL bNoModifier = (m_Accel.fVirt & (FSHIFT | FCONTROL | FALT)) == 0;
    if (bNoModifier && (m_Accel.fVirt & FVIRTKEY))
    {
        if (m_Accel.key == VK_TAB)
        {
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { ResetKey(); }))
                return TRUE;
            // With the recorded Tab wiped, the message goes on to normal handling, so the user can
            // leave the field by keyboard.
            return CEdit::PreTranslateMessage(pMsg);
        }
        if (m_Accel.key == VK_ESCAPE)
        {
            ResetKey();  // last act: the key is taken whatever the notices did
            return TRUE;
        }
    }

    CString strKey;
    m_Helper.Format(strKey);
    // The text change is what tells the page about the key, so m_Accel and m_bIsDefined have to be
    // final by now. Nothing of this object is used after the call.
    SetWindowText(strKey);
    return TRUE;
}

// The next arrival of the focus is treated as new, but m_Accel is kept: pressing the Assign button
// takes the focus away and still needs the recorded key.
void CKeyAssign::OnKillFocus(CWnd* pNewWnd)
{
    m_bIsFocused = FALSE;
    m_uiSwallowedKey = 0;
    CEdit::OnKillFocus(pNewWnd);
}

// ---------------------------------------------------------------------------
// CRAZPKeyboardPage
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPKeyboardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPKeyboardPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_RAZP_CATEGORIES, OnSelChangeCategory)
    ON_LBN_SELCHANGE(IDC_RAZP_KEYS_COMMANDS, OnSelChangeCommand)
    ON_CBN_SELCHANGE(IDC_RAZP_KEYS_DOC_TYPES, OnSelChangeDocType)
    ON_LBN_SELCHANGE(IDC_RAZP_KEYS_CURRENT, OnSelChangeCurrentKey)
    ON_EN_UPDATE(IDC_RAZP_KEYS_NEW_KEY, OnUpdateNewKey)
    ON_BN_CLICKED(IDC_RAZP_KEYS_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_RAZP_KEYS_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_RAZP_KEYS_RESET_ALL, OnResetAll)
END_MESSAGE_MAP()

CRAZPKeyboardPage::CRAZPKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_RAZP_CUSTOMIZE_KEYBOARD),
      m_hAccelTable(NULL),
      m_pSelTemplate(NULL),
      m_pSelButton(NULL),
      m_pSelEntry(NULL),
      m_pParentFrame(pParentFrame),
      m_bAutoSet(bAutoSet),
      m_hViewIcon(NULL)
{
}

CRAZPKeyboardPage::~CRAZPKeyboardPage()
{
    // The icon is the private copy made by ShowViewIcon, not the template's or the window class's,
    // so the page has to destroy it.
    if (m_hViewIcon != NULL)
        ::DestroyIcon(m_hViewIcon);
}

void CRAZPKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_KEYS_ASSIGNED_TITLE, m_wndAssignedToTitle);
    DDX_Control(pDX, IDC_RAZP_KEYS_NEW_KEY, m_wndNewKey);
    DDX_Control(pDX, IDC_RAZP_KEYS_DOC_TYPES, m_wndViewTypeList);
    DDX_Control(pDX, IDC_RAZP_KEYS_DOC_ICON, m_wndViewIcon);
    DDX_Control(pDX, IDC_RAZP_KEYS_REMOVE, m_wndRemoveButton);
    DDX_Control(pDX, IDC_RAZP_KEYS_CURRENT, m_wndCurrentKeysList);
    DDX_Control(pDX, IDC_RAZP_KEYS_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, IDC_RAZP_CATEGORIES, m_wndCategoryList);
    DDX_Control(pDX, IDC_RAZP_KEYS_ASSIGN, m_wndAssignButton);
    DDX_Text(pDX, IDC_RAZP_KEYS_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_RAZP_KEYS_ASSIGNED_TO, m_strAssignedTo);
}

// Selecting an item from code sends no notification, so each SetCurSel here is followed by a
// direct call of its handler. The command list is filled before a table is loaded; the document
// type handler then refreshes the keys shown for the selected command.
BOOL CRAZPKeyboardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    if (pSheet != NULL)
        pSheet->FillCategoriesComboBox(m_wndCategoryList, FALSE);
    m_wndCategoryList.SetCurSel(0);
    OnSelChangeCategory();

    if (m_bAutoSet)
        CRAZPAccelWorkingCopy::AddDocTemplates(m_wndViewTypeList);

    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL && m_pParentFrame->m_hAccelTable != NULL)
    {
        CString strDefault;
        strDefault.LoadString(IDS_RAZP_KEYS_DEFAULT_TABLE);
        const int iItem = m_wndViewTypeList.AddString(strDefault);
        if (iItem >= 0)
        {
            // NULL item data marks the entry for the main frame's own table, as opposed to a
            // document template. OnSelChangeDocType relies on this.
            m_wndViewTypeList.SetItemDataPtr(iItem, NULL);
            m_wndViewTypeList.SetCurSel(iItem);
            OnSelChangeDocType();
        }
    }
    // Without a main frame table the first template is chosen. If the list is empty, no selection
    // results and the handler takes its path for an empty page.
    if (m_wndViewTypeList.GetCurSel() < 0)
    {
        m_wndViewTypeList.SetCurSel(0);
        OnSelChangeDocType();
    }
    return TRUE;
}

void CRAZPKeyboardPage::FreeWorkingCopy()
{
    // Nothing may point into the copy once it is gone.
    if (m_wndCurrentKeysList.GetSafeHwnd() != NULL)
        m_wndCurrentKeysList.ResetContent();
    m_pSelEntry = NULL;
    m_entries.Free();
}

// Reads from m_hAccelTable, so callers have to set that first. Unsaved changes in the old copy are
// lost.
void CRAZPKeyboardPage::LoadWorkingCopy()
{
    FreeWorkingCopy();
    m_entries.Load(m_hAccelTable);
}

void CRAZPKeyboardPage::ShowViewIcon(HICON hIcon)
{
    // A copy at the small icon size: the control takes the size of its icon.
    HICON hSmall = hIcon != NULL ? (HICON)::CopyImage(hIcon, IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                      ::GetSystemMetrics(SM_CYSMICON), LR_COPYFROMRESOURCE)
                                 : NULL;
    // The control gets the new icon before the old one is destroyed, so it is never left holding a
    // dead handle.
    m_wndViewIcon.SetIcon(hSmall);
    if (m_hViewIcon != NULL)
        ::DestroyIcon(m_hViewIcon);
    m_hViewIcon = hSmall;
}

void CRAZPKeyboardPage::OnSelChangeDocType()
{
    // Cleared up front, so that the early return below leaves no table or template from the
    // previous selection.
    m_hAccelTable = NULL;
    m_pSelTemplate = NULL;
    FreeWorkingCopy();

    const int iSel = m_wndViewTypeList.GetCurSel();
    if (iSel < 0)
    {
        ShowViewIcon(NULL);
        OnSelChangeCommand();
        return;
    }

    CMultiDocTemplate* pTemplate = (CMultiDocTemplate*)m_wndViewTypeList.GetItemDataPtr(iSel);
    // -1 is the combo box's error answer and is treated like the entry for the main frame.
    if (pTemplate == (void*)-1)
        pTemplate = NULL;
    HICON hIcon = NULL;
    if (pTemplate != NULL)
    {
        hIcon = AfxGetApp()->LoadIcon(pTemplate->GetResourceID());
        m_hAccelTable = pTemplate->m_hAccelTable;
    }
    else if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL)
    {
        // The class's small icon is preferred, then its large one; the stock application icon
        // covers windows and templates that have neither.
        hIcon = (HICON)::GetClassLongPtr(m_pParentFrame->GetSafeHwnd(), GCLP_HICONSM);
        if (hIcon == NULL)
            hIcon = (HICON)::GetClassLongPtr(m_pParentFrame->GetSafeHwnd(), GCLP_HICON);
        m_hAccelTable = m_pParentFrame->m_hAccelTable;
    }
    if (hIcon == NULL)
        hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    ShowViewIcon(hIcon);

    // The copy and the template have to be in place before OnSelChangeCommand, which lists the
    // keys from the copy.
    LoadWorkingCopy();
    m_pSelTemplate = pTemplate;
    OnSelChangeCommand();
}

// Refills the command list from the category's button list. The current keys are emptied and
// m_pSelEntry dropped as well, since they belonged to the command selected before.
void CRAZPKeyboardPage::OnSelChangeCategory()
{
    UpdateData(TRUE);
    const int iSel = m_wndCategoryList.GetCurSel();
    if (iSel < 0)
        return;

    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();
    m_pSelEntry = NULL;

    CString strCategory;
    m_wndCategoryList.GetLBText(iSel, strCategory);
    const BOOL bAllCommands = strCategory == m_strAllCommands;
    CObList* pList = (CObList*)m_wndCategoryList.GetItemDataPtr(iSel);
    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    if (pList != NULL && pList != (void*)-1)
    {
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pList->GetNext(pos);
            // Ids 0 and -1 name no command that a key could trigger.
            if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
                continue;
            CString strText = pButton->m_strText;
            // The longer list text replaces the plain one where that would be ambiguous: in the
            // list of all commands, or when the category has the same text twice. Two buttons
            // "New" would otherwise be indistinguishable.
            if (!pButton->m_strListText.IsEmpty() &&
                (bAllCommands || (pSheet != NULL && pSheet->GetCountInCategory(strText, *pList) > 1)))
                strText = pButton->m_strListText;
            // The index returned by AddString is used for the item data, because a sorted list may
            // insert the text anywhere.
            const int iItem = m_wndCommandsList.AddString(strText);
            if (iItem >= 0)
                m_wndCommandsList.SetItemDataPtr(iItem, pButton);
        }
    }

    // Disabled first; OnSelChangeCommand enables it again only if the category has a command to
    // select.
    m_wndNewKey.EnableWindow(FALSE);
    m_wndCommandsList.SetCurSel(0);
    OnSelChangeCommand();
}

void CRAZPKeyboardPage::OnSelChangeCommand()
{
    m_strDescription.Empty();
    m_wndCurrentKeysList.ResetContent();
    // Run on the emptied list, so that the selected entry and the Remove button no longer refer to
    // the previous command.
    OnSelChangeCurrentKey();

    const int iSel = m_wndCommandsList.GetCurSel();
    void* pData = iSel >= 0 ? m_wndCommandsList.GetItemDataPtr(iSel) : NULL;
    if (pData == NULL || pData == (void*)-1)
    {
        m_pSelButton = NULL;
        m_wndNewKey.EnableWindow(FALSE);
        OnUpdateNewKey();
        return;
    }

    m_pSelButton = (CRAZPToolbarButton*)pData;
    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL)
        m_pParentFrame->GetMessageString(m_pSelButton->m_nID, m_strDescription);

    CRAZPAccelWorkingCopy::AddKeys(m_wndCurrentKeysList, m_entries.GetData(), m_entries.GetCount(), m_pSelButton->m_nID);

    m_wndNewKey.EnableWindow(TRUE);
    // Has to come last: besides judging the new key, it calls UpdateData(FALSE), which is what
    // puts m_strDescription on screen.
    OnUpdateNewKey();
}

// Keeps m_pSelEntry and the Remove button in step; the pointer leads into the working copy and
// must be dropped whenever that copy moves or is freed.
void CRAZPKeyboardPage::OnSelChangeCurrentKey()
{
    m_pSelEntry = CRAZPAccelWorkingCopy::GetSelectedKey(m_wndCurrentKeysList);
    m_wndRemoveButton.EnableWindow(m_pSelEntry != NULL);
}

// Starts from the state without a key: no title, no text, Assign disabled. A key already in the
// working copy shows its command and leaves Assign disabled, so it has to be removed there before
// it can be given to another command.
void CRAZPKeyboardPage::OnUpdateNewKey()
{
    m_strAssignedTo.Empty();
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    m_wndAssignButton.EnableWindow(FALSE);

    if (m_wndNewKey.IsKeyDefined())
    {
        const int iFound = m_entries.FindKey(*m_wndNewKey.GetAccel());
        const ACCEL* pFound = iFound >= 0 ? &m_entries.GetData()[iFound] : NULL;
        if (pFound != NULL)
        {
            CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
            LPCTSTR lpszName = pSheet != NULL ? pSheet->GetCommandName(pFound->cmd) : NULL;
            // The marks stand in for a command whose name the sheet cannot supply, so the user
            // still sees that the key is taken.
            m_strAssignedTo = lpszName != NULL ? lpszName : _T("????");
        }
        else
        {
            m_strAssignedTo.LoadString(IDS_RAZP_KEYS_UNASSIGNED);
            // Only a selected command can take the key.
            m_wndAssignButton.EnableWindow(m_pSelButton != NULL);
        }
        m_wndAssignedToTitle.ShowWindow(SW_SHOW);
    }
    UpdateData(FALSE);
}

BOOL CRAZPKeyboardPage::Install()
{
    return m_entries.Install(m_pSelTemplate, m_pParentFrame);
}

void CRAZPKeyboardPage::ReloadAfterFailure()
{
    // The page shows the table in force again.
    ::MessageBeep((UINT)-1);
    // m_hAccelTable is updated only after a successful install, so it still names the table from
    // before the change; rereading it discards the failed edit.
    LoadWorkingCopy();
    OnSelChangeCommand();
}

void CRAZPKeyboardPage::OnAssign()
{
    if (m_pSelButton == NULL || !m_wndNewKey.IsKeyDefined())
        return;

    m_wndNewKey.m_Accel.cmd = (WORD)m_pSelButton->m_nID;
    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    // A local copy is needed because ResetKey zeroes m_Accel below. The sheet's hook gets this
    // copy too, and whatever it leaves there is what is appended.
    ACCEL accelNew = m_wndNewKey.m_Accel;
    // The sheet's hook may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    BOOL bAllowed = TRUE;
    // Two ways out: the hook refused the key, or the page did not survive the call, in which case
    // no member may be touched any more.
    if (pSheet != NULL && (!RAZPNotify(guard, [&] { bAllowed = pSheet->AllowKeyAssignment(&accelNew); }) || !bAllowed))
        return;

    // The list points into the copy, which moves.
    m_wndCurrentKeysList.ResetContent();
    m_pSelEntry = NULL;
    m_entries.Append(accelNew);

    // Clearing the edit notifies the page, and those handlers may end it, so the guard is asked
    // before the members are used again.
    if (!RAZPNotify(guard, [&] { m_wndNewKey.ResetKey(); }))
        return;
    if (!Install())
    {
        ReloadAfterFailure();
        return;
    }
    // Installing can put a new handle in force and destroy the old one, so the handle is read
    // again from its owner.
    m_hAccelTable = m_pSelTemplate != NULL ? m_pSelTemplate->m_hAccelTable
                                           : (m_pParentFrame != NULL ? m_pParentFrame->m_hAccelTable : NULL);
    OnSelChangeCommand();
    // OnSelChangeCommand has just disabled the Assign button that was pressed; the focus moves to
    // a control that still accepts keys.
    m_wndCommandsList.SetFocus();
}

void CRAZPKeyboardPage::OnRemove()
{
    // The position is taken while the pointer is still valid. After the list and m_pSelEntry are
    // cleared, only the index is left to identify the entry.
    const int iRemoved = m_entries.IndexOf(m_pSelEntry);
    if (iRemoved < 0)
        return;

    // The list points into the copy, which moves.
    m_wndCurrentKeysList.ResetContent();
    m_pSelEntry = NULL;
    m_entries.RemoveAt(iRemoved);

    if (!Install())
    {
        ReloadAfterFailure();
        return;
    }
    m_hAccelTable = m_pSelTemplate != NULL ? m_pSelTemplate->m_hAccelTable
                                           : (m_pParentFrame != NULL ? m_pParentFrame->m_hAccelTable : NULL);
    // Rebuilds the key list from the shortened copy, and the new key's status too: a key just
    // removed now counts as unassigned.
    OnSelChangeCommand();
    m_wndCommandsList.SetFocus();
}

// Tables are reloaded first and the frame is told afterwards. If the page survives the notice, the
// selected document type is read anew, since its old handle may have been replaced along with the
// working copy's source.
void CRAZPKeyboardPage::OnResetAll()
{
    CString strPrompt;
    strPrompt.LoadString(IDS_RAZP_KEYS_RESET_PROMPT);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CRAZPKeyboardManager::ResetAll();
    // The frame's handling may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    if (RAZPSendNotice(guard, m_pParentFrame, RAZTOOLBAR_RESETKEYBAORD, 0, 0))
        OnSelChangeDocType();
}
