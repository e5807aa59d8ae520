// The outlook window's options: the order and visibility of its pages.
#pragma once
#include <afxwin.h>
#include "RAZPCheckListBox.h"

class CRAZPOutlookWnd;

class CRAZPOutlookOptionsDlg : public CDialog
{
public:
    explicit CRAZPOutlookOptionsDlg(CRAZPOutlookWnd& wndOutlook, CWnd* pParent = NULL);

    // The page indexes in list order and their checks (for owners and tests).
    void GetListState(CArray<int, int>& arPages, CArray<BOOL, BOOL>& arChecked) const;

    CButton m_wndMoveUp;
    CButton m_wndMoveDown;
    CButton m_wndReset;
    CRAZPExCheckList m_wndList;
    CRAZPOutlookWnd& m_wndOutlook;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;
    virtual void OnOK() override;

    void OnSelChange();
    void OnDblClk();
    void OnMoveUp();
    void OnMoveDown();
    void OnReset();
    DECLARE_MESSAGE_MAP()

    void MoveSelection(BOOL bUp);
    void UpdateButtons();
    void FillList(const CArray<int, int>& arPages, BOOL bAllChecked);
};
