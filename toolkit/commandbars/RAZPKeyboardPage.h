// The keyboard page of the customize sheet: the keys of a command in the
// frame's or a document type's accelerator table, assigned and removed at
// once; and CKeyAssign, the edit that captures a key combination.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

#include "RAZPAccelWorkingCopy.h"
#include "RAZPKeyHelper.h"

class CRAZPToolbarButton;
class CMultiDocTemplate;

class CKeyAssign : public CEdit
{
public:
    CKeyAssign();
    virtual ~CKeyAssign();

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

    // Clears the captured combination and the text.
    void ResetKey();
    BOOL IsKeyDefined() const { return m_bIsDefined; }
    ACCEL const* GetAccel() const { return &m_Accel; }

    BOOL m_bIsDefined;       // a non-modifier key has been taken
    ACCEL m_Accel;           // the captured combination
    CRAZPKeyHelper m_Helper; // formats m_Accel
    BOOL m_bIsFocused;       // ready: the first key after a keyboard focus is swallowed until set
    UINT m_uiSwallowedKey;   // the swallowed key, whose release is swallowed too; 0 when none

protected:
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

class CRAZPKeyboardPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CRAZPKeyboardPage)

public:
    explicit CRAZPKeyboardPage(CFrameWnd* pParentFrame = NULL, BOOL bAutoSet = FALSE);
    virtual ~CRAZPKeyboardPage();

    void SetAllCommandsName(LPCTSTR lpszName) { m_strAllCommands = lpszName; }

    CStatic m_wndAssignedToTitle;
    CKeyAssign m_wndNewKey;
    CComboBox m_wndViewTypeList;
    CStatic m_wndViewIcon;
    CButton m_wndRemoveButton;
    CListBox m_wndCurrentKeysList;
    CListBox m_wndCommandsList;
    CComboBox m_wndCategoryList;
    CButton m_wndAssignButton;
    CString m_strDescription;
    CString m_strAssignedTo;

    // The working copy (for tests: what the lists point into).
    int GetEntryCount() const { return m_entries.GetCount(); }
    const ACCEL* GetEntries() const { return m_entries.GetData(); }

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    void OnSelChangeCategory();
    void OnSelChangeCommand();
    void OnSelChangeDocType();
    void OnSelChangeCurrentKey();
    void OnUpdateNewKey();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    DECLARE_MESSAGE_MAP()

    // Frees the working copy after emptying the list that points into it.
    void FreeWorkingCopy();
    // Copies the table in force into a new working copy.
    void LoadWorkingCopy();
    // Installs the copy for the table's owner; FALSE when it could not be.
    BOOL Install();
    void ReloadAfterFailure();
    // Shows the icon of the selected frame kind at the small icon size.
    void ShowViewIcon(HICON hIcon);

    HACCEL m_hAccelTable;
    CRAZPAccelWorkingCopy m_entries;
    CMultiDocTemplate* m_pSelTemplate;  // kept: a template of the application, which lives as long
    CRAZPToolbarButton* m_pSelButton;   // kept: one of the sheet's command copies (they outlive the page)
    LPACCEL m_pSelEntry;
    CFrameWnd* m_pParentFrame;  // kept: the customized frame, whose end destroys the sheet first
    BOOL m_bAutoSet;
    CString m_strAllCommands;
    HICON m_hViewIcon;  // the small copy the icon control shows
};
