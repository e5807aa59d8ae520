// The toolbars page of the customize sheet: show, hide, reset, label, create,
// rename and delete the frame's toolbars; and the toolbar name dialog.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

#include "RAZPCheckListBox.h"

class CRAZPToolBar;

class CToolbarNameDlg : public CDialog
{
public:
    explicit CToolbarNameDlg(CWnd* pParent = NULL);

    CButton m_btnOk;
    CString m_strToolbarName;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;
    void OnUpdateToolbarName();
    DECLARE_MESSAGE_MAP()
};

class CRAZPToolbarsPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CRAZPToolbarsPage)

public:
    explicit CRAZPToolbarsPage(CFrameWnd* pParentFrame = NULL);
    virtual ~CRAZPToolbarsPage();

    // Sets the check mark of the toolbar's item.
    void ShowToolBar(CRAZPToolBar* pToolBar, BOOL bShow);
    // A toolbar is being destroyed: its item leaves the list at once.
    void OnToolBarDestroyed(CRAZPToolBar* pToolBar);
    // Shows the new, rename and delete buttons (before the page is shown).
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE) { m_bUserDefinedToolbars = bEnable; }
    CRAZPToolBar* GetSelectedToolBar() const { return m_pSelectedToolbar; }

    CButton m_wndTextLabels;
    CButton m_btnRenameToolbar;
    CButton m_btnNewToolbar;
    CButton m_btnDeleteToolbar;
    CButton m_btnResetToolbar;
    CRAZPExCheckList m_wndToolbarList;
    BOOL m_bTextLabels;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual BOOL OnInitDialog() override;

    void OnSelChangeToolbar();
    void OnDblClkToolbar();
    void OnTextLabels();
    void OnResetToolbar();
    void OnResetAllToolbars();
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    DECLARE_MESSAGE_MAP()

    // The item's toolbar when it is still alive, else NULL.
    CRAZPToolBar* ToolBarOfItem(int iItem) const;
    int FindToolBar(const CRAZPToolBar* pToolBar) const;
    void ShowOrHide(int iItem, BOOL bShow);

    CRAZPToolBar* m_pSelectedToolbar;  // kept: cleared by OnToolBarDestroyed (the sheet hears of every bar's end)
    BOOL m_bUserDefinedToolbars;
    CFrameWnd* m_pParentFrame;  // kept: the customized frame, whose end destroys the sheet first
};
