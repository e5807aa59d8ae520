// The outlook options dialog: one check-box line per page, moved up and down,
// reset to the bar's stored order, applied on OK.
#include "RAZPOutlookOptionsDlg.h"
#include "RAZPOutlookWnd.h"
#include "RAZPOutlookBar.h"
#include "../../res/toolkit/toolbars_ids.h"

#ifndef WS_EX_LAYOUTRTL
#define WS_EX_LAYOUTRTL 0x00400000L
#endif

// Edits a copy of the page order and visibility in a check list and applies it to the outlook
// window on OK, so Cancel leaves the pages as they were. Each line carries its page index as item
// data, which is what identifies the page once lines have moved. Filling, moving and resetting
// rearrange only the list, and each ends in UpdateButtons to match the arrow buttons to the
// selection. OnOK reads the list back through GetListState.
BEGIN_MESSAGE_MAP(CRAZPOutlookOptionsDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_RAZP_OUTLOOK_OPTIONS_LIST, OnSelChange)
    ON_LBN_DBLCLK(IDC_RAZP_OUTLOOK_OPTIONS_LIST, OnDblClk)
    ON_BN_CLICKED(IDC_RAZP_OUTLOOK_OPTIONS_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_RAZP_OUTLOOK_OPTIONS_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_RAZP_OUTLOOK_OPTIONS_RESET, OnReset)
END_MESSAGE_MAP()

CRAZPOutlookOptionsDlg::CRAZPOutlookOptionsDlg(CRAZPOutlookWnd& wndOutlook, CWnd* pParent)
    : CDialog(IDD_RAZP_OUTLOOK_OPTIONS, pParent), m_wndOutlook(wndOutlook)
{
}

void CRAZPOutlookOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_OUTLOOK_OPTIONS_UP, m_wndMoveUp);
    DDX_Control(pDX, IDC_RAZP_OUTLOOK_OPTIONS_DOWN, m_wndMoveDown);
    DDX_Control(pDX, IDC_RAZP_OUTLOOK_OPTIONS_LIST, m_wndList);
    DDX_Control(pDX, IDC_RAZP_OUTLOOK_OPTIONS_RESET, m_wndReset);
}

BOOL CRAZPOutlookOptionsDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members; the list cannot be
    // used before it.
    CDialog::OnInitDialog();
    CWnd* pMain = AfxGetMainWnd();
    // The dialog follows the main window's right-to-left layout.
    if (pMain != NULL && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    for (int i = 0; i < m_wndOutlook.GetTabsNum(); i++)
    {
        CString strLabel;
        m_wndOutlook.GetTabLabel(i, strLabel);
        const int iLine = m_wndList.AddString(strLabel);
        // Data and check go to the line AddString returned, so they stay with their label wherever
        // the list put it.
        m_wndList.SetItemData(iLine, (DWORD_PTR)i);
        m_wndList.SetCheck(iLine, m_wndOutlook.IsTabVisible(i) ? 1 : 0);
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();

    // Reset needs the stored order of a CRAZPOutlookBar parent; under another parent the button is
    // disabled and hidden.
    if (DYNAMIC_DOWNCAST(CRAZPOutlookBar, m_wndOutlook.GetParent()) == NULL)
    {
        m_wndReset.EnableWindow(FALSE);
        m_wndReset.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CRAZPOutlookOptionsDlg::UpdateButtons()
{
    const int iSel = m_wndList.GetCurSel();
    m_wndMoveUp.EnableWindow(iSel > 0);
    m_wndMoveDown.EnableWindow(iSel >= 0 && iSel < m_wndList.GetCount() - 1);
}

void CRAZPOutlookOptionsDlg::OnSelChange()
{
    UpdateButtons();
}

void CRAZPOutlookOptionsDlg::OnDblClk()
{
    const int iSel = m_wndList.GetCurSel();
    if (iSel >= 0)
        m_wndList.SetCheck(iSel, m_wndList.GetCheck(iSel) ? 0 : 1);
}

void CRAZPOutlookOptionsDlg::MoveSelection(BOOL bUp)
{
    const int iSel = m_wndList.GetCurSel();
    const int iNew = bUp ? iSel - 1 : iSel + 1;
    if (iSel < 0 || iNew < 0 || iNew >= m_wndList.GetCount())
        return;
    // A line is moved by deleting and reinserting it, so its text, page index and check must be
    // read first.
    CString strText;
    m_wndList.GetText(iSel, strText);
    const DWORD_PTR dwData = m_wndList.GetItemData(iSel);
    const int nCheck = m_wndList.GetCheck(iSel);
    m_wndList.DeleteString(iSel);
    // The index suits both directions although the list is one shorter now: moving B down in A, B,
    // C leaves A, C, and inserting at 2 gives A, C, B.
    const int iLine = m_wndList.InsertString(iNew, strText);
    m_wndList.SetItemData(iLine, dwData);
    m_wndList.SetCheck(iLine, nCheck);
    m_wndList.SetCurSel(iLine);
    // SetCurSel sends no selection message, so the arrow buttons are updated by hand.
    UpdateButtons();
}

void CRAZPOutlookOptionsDlg::OnMoveUp()
{
    MoveSelection(TRUE);
}

void CRAZPOutlookOptionsDlg::OnMoveDown()
{
    MoveSelection(FALSE);
}

void CRAZPOutlookOptionsDlg::FillList(const CArray<int, int>& arPages, BOOL bAllChecked)
{
    m_wndList.ResetContent();
    for (int i = 0; i < arPages.GetSize(); i++)
    {
        CString strLabel;
        m_wndOutlook.GetTabLabel(arPages[i], strLabel);
        const int iLine = m_wndList.AddString(strLabel);
        m_wndList.SetItemData(iLine, (DWORD_PTR)arPages[i]);
        m_wndList.SetCheck(iLine, bAllChecked || m_wndOutlook.IsTabVisible(arPages[i]) ? 1 : 0);
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();
}

void CRAZPOutlookOptionsDlg::OnReset()
{
    CRAZPOutlookBar* pBar = DYNAMIC_DOWNCAST(CRAZPOutlookBar, m_wndOutlook.GetParent());
    if (pBar == NULL)
        return;
    // An empty order is stored now, from the bar's present state.
    if (pBar->m_arTabsOrder.GetSize() == 0)
        pBar->StoreTabsOrder();

    CArray<int, int> arPages;
    for (int i = 0; i < pBar->m_arTabsOrder.GetSize(); i++)
    {
        int iPage = -1;
        for (int j = 0; j < m_wndOutlook.GetTabsNum() && iPage < 0; j++)
        {
            CWnd* pWnd = m_wndOutlook.GetTabWnd(j);
            // The stored order holds control ids, not page indexes. Stored ids 12, 10, 11 against
            // pages with ids 10, 11, 12 give the page order 2, 0, 1.
            if (pWnd->GetSafeHwnd() != NULL && pWnd->GetDlgCtrlID() == pBar->m_arTabsOrder[i])
                iPage = j;
        }
        // One id without a page abandons the reset before the list is touched.
        if (iPage < 0)
            return;
        arPages.Add(iPage);
    }
    FillList(arPages, TRUE);
}

void CRAZPOutlookOptionsDlg::GetListState(CArray<int, int>& arPages, CArray<BOOL, BOOL>& arChecked) const
{
    arPages.RemoveAll();
    arChecked.RemoveAll();
    // The cast is only for reading; the list is not changed. Both arrays end up parallel, one
    // entry per line.
    CRAZPExCheckList& list = const_cast<CRAZPExCheckList&>(m_wndList);
    for (int i = 0; i < list.GetCount(); i++)
    {
        arPages.Add((int)list.GetItemData(i));
        arChecked.Add(list.GetCheck(i) != 0);
    }
}

void CRAZPOutlookOptionsDlg::OnOK()
{
    CArray<int, int> arPages;
    CArray<BOOL, BOOL> arChecked;
    GetListState(arPages, arChecked);
    // Visibility is set before the order, because arPages holds indexes in the window's order as
    // it was when the list was filled. Pages already in the wanted state are skipped.
    for (int i = 0; i < arPages.GetSize(); i++)
        if (arPages[i] >= 0 && arPages[i] < m_wndOutlook.GetTabsNum() &&
            m_wndOutlook.IsTabVisible(arPages[i]) != arChecked[i])
            m_wndOutlook.ShowTab(arPages[i], arChecked[i], FALSE, FALSE);
    m_wndOutlook.SetTabsOrder(arPages);
    CDialog::OnOK();
}
