// The mouse page of the customize sheet: the views the mouse manager knows,
// with their icons, and for the selected view either no double-click command
// or one command of the sheet's catalogue.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>

#include "RAZPPropertyPage.h"

class CRAZPMousePage : public CRAZPPropertyPage
{
    DECLARE_DYNCREATE(CRAZPMousePage)

public:
    CRAZPMousePage();
    virtual ~CRAZPMousePage();

    int GetSelectedViewId() const { return m_iCurrViewId; }

    CImageList m_ViewsImages;
    CListCtrl m_wndListOfViews;
    CListBox m_wndListOfCommands;
    CStatic m_wndCommandDescription;
    CString m_strCommandDescription;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    void OnItemChangedListViews(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChangeListOfCommands();
    void OnNoDblClick();
    void OnUseDblClick();
    DECLARE_MESSAGE_MAP()

    void EnableDblClickControls(BOOL bEnable = TRUE);
    // Shows the command's description and selects it; FALSE when the list
    // does not hold it.
    BOOL SelectCommand(UINT uiCmd);
    void ShowDescription(UINT uiCmd);

    int m_iCurrViewId;
};
