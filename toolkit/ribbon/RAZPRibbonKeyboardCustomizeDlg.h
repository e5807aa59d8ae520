// Shortcut keys of the ribbon's commands: the accelerator table of the main
// frame or of a document type, a category and its commands, the keys of the
// chosen command; keys are assigned and removed in the table at once.
#pragma once
#include "../core/RAZPDialog.h"
#include "../commandbars/RAZPAccelWorkingCopy.h"
#include "../commandbars/RAZPKeyboardPage.h"
#include "RAZPRibbonCustomize.h"

class CMultiDocTemplate;

// Template and control ids of the dialog.
enum
{
    RAZP_IDD_RIBBON_KEYBOARD = 17076,
    RAZP_IDC_RIBBON_KEYS_ASSIGNED_TITLE = 16528,
    RAZP_IDC_RIBBON_KEYS_NEW_KEY = 16644,
    RAZP_IDC_RIBBON_KEYS_TABLES = 16642,
    RAZP_IDC_RIBBON_KEYS_TABLE_ICON = 16526,
    RAZP_IDC_RIBBON_KEYS_REMOVE = 16646,
    RAZP_IDC_RIBBON_KEYS_CURRENT = 16643,
    RAZP_IDC_RIBBON_KEYS_COMMANDS = 16641,
    RAZP_IDC_RIBBON_KEYS_CATEGORIES = 16601,
    RAZP_IDC_RIBBON_KEYS_ASSIGN = 16645,
    RAZP_IDC_RIBBON_KEYS_RESET_ALL = 16647,
    RAZP_IDC_RIBBON_KEYS_DESCRIPTION = 16514,
    RAZP_IDC_RIBBON_KEYS_ASSIGNED_TO = 16527,
};

class CRAZPRibbonKeyboardCustomizeDlg : public CRAZPDialog
{
public:
    CRAZPRibbonKeyboardCustomizeDlg(CRAZPRibbonBar* pRibbonBar, CWnd* pParent = NULL);
    virtual ~CRAZPRibbonKeyboardCustomizeDlg();

    // Whether the tables combo lists the application's document types.
    void EnableDocTemplates(BOOL bEnable = TRUE) { m_bAutoSet = bEnable; }

    // The working copy of the chosen table (what the key items point into).
    const CRAZPAccelWorkingCopy& GetEntries() const { return m_entries; }
    const ACCEL* GetSelectedKey() const { return m_pSelEntry; }

protected:
    CStatic m_wndAssignedToTitle;
    CKeyAssign m_wndNewKey;
    CComboBox m_wndViewTypeList;
    CStatic m_wndViewIcon;
    CButton m_wndRemoveButton;
    CListBox m_wndCurrentKeysList;
    CRAZPRibbonCommandsListBox m_wndCommandsList;
    CListBox m_wndCategoryList;
    CButton m_wndAssignButton;
    CString m_strDescription;
    CString m_strAssignedTo;

    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    void OnSelChangeCategory();
    void OnSelChangeCommand();
    void OnSelChangeTable();
    void OnSelChangeCurrentKey();
    void OnUpdateNewKey();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Empties the key list, then the working copy it points into.
    void FreeWorkingCopy();
    // The entry positions of the key items and of the selected key, and, once
    // the entries moved to a new block, the same entries again there (the
    // removed one, if any, none).
    void SaveKeyPositions(CArray<int, int>& arItems, int& nSelected) const;
    void FollowEntries(const CArray<int, int>& arItems, int nSelected, int nRemoved);
    // Installs the copy for the table's owner and takes the table in force;
    // FALSE when it could not be installed: the table in force is shown again.
    BOOL InstallEntries();

    HACCEL m_hAccelTable;
    CRAZPAccelWorkingCopy m_entries;
    CMultiDocTemplate* m_pSelTemplate;  // kept: a template of the application, which ends with it
    CRAZPRibbonElementWatch m_pSelButton;  // forgets an element the program deletes meanwhile
    LPACCEL m_pSelEntry;
    // kept: the bar's frame; the dialog runs modally over it.
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    CRAZPRibbonBar* m_pRibbonBar;  // kept: the bar ends only with that frame
};
