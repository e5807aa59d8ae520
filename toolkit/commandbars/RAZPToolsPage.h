// The tools page of the customize sheet: the user tools in an editable list
// (new, delete, rename, move up and down) and the selected tool's command,
// arguments and initial directory, with a browse button and macro menus.
#pragma once
#include <afxwin.h>

#include "RAZPEditListBox.h"
#include "RAZPMenuButton.h"
#include "RAZPPropertyPage.h"

class CRAZPToolbarCustomize;
class CRAZPToolsPage;
class CRAZPUserTool;

// The list of tools; each item's data is its tool.
class CToolsList : public CRAZPEditListBox
{
public:
    explicit CToolsList(CRAZPToolsPage* pParent) : m_pParent(pParent) {}

    CRAZPUserTool* GetTool(int iItem) const
    {
        return iItem >= 0 ? (CRAZPUserTool*)GetItemData(iItem) : NULL;
    }

protected:
    virtual void OnSelectionChanged() override;
    virtual BOOL OnBeforeRemoveItem(int iItem) override;
    virtual void OnAfterAddItem(int iItem) override;
    virtual void OnAfterRenameItem(int iItem) override;
    virtual void OnAfterMoveItemUp(int iItem) override;
    virtual void OnAfterMoveItemDown(int iItem) override;

    CRAZPToolsPage* m_pParent;  // kept: the page that holds this list as a member
};

class CRAZPToolsPage : public CRAZPPropertyPage
{
    DECLARE_DYNCREATE(CRAZPToolsPage)

    friend class CToolsList;

public:
    CRAZPToolsPage();
    virtual ~CRAZPToolsPage();

    CRAZPUserTool* GetSelectedTool() const { return m_pSelTool; }

    CToolsList m_wndToolsList;
    CEdit m_wndCommandEdit;
    CButton m_wndBrowseBtn;
    CEdit m_wndArgumentsEdit;
    CEdit m_wndInitialDirEdit;
    CRAZPMenuButton m_wndArgumentsBtn;
    CRAZPMenuButton m_wndInitialDirBtn;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;
    virtual void OnOK() override;
    virtual BOOL OnKillActive() override;

    void OnBrowseCommand();
    void OnArgumentsOptions();
    void OnInitialDirectoryOptions();
    void OnUpdateTool();
    DECLARE_MESSAGE_MAP()

    // A new tool for a new list item; NULL, after the limit message, when
    // the tools fill the range.
    CRAZPUserTool* CreateNewTool();
    void OnSelectTool(CRAZPUserTool* pSelTool);
    void EnableControls();
    // Shows the strings in the edits without taking their notifications for edits.
    void ShowData();
    // Types a macro's text into an edit, character by character.
    static void TypeMacro(CEdit& wndEdit, UINT uiMacroId);

    // kept: cleared by CToolsList::OnBeforeRemoveItem before a tool goes
    CRAZPUserTool* m_pSelTool;
    CRAZPToolbarCustomize* m_pParentSheet;  // kept: the sheet that owns this page (deletes it)
    CMenu m_menuArguments;
    CMenu m_menuInitialDir;
    BOOL m_bShowingData;  // the edits are being filled: their updates are no edits
};
