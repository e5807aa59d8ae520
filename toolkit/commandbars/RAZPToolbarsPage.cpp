// Toolbars page of the customize sheet and the toolbar name dialog.
#include "RAZPToolbarsPage.h"

#include "RAZPAllToolbars.h"
#include "RAZPCommandManager.h"
#include "RAZPDockingState.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomize.h"
#include "../../res/toolkit/customize_ids.h"
#include "../../res/toolkit/toolbars_ids.h"

// ---------------------------------------------------------------------------
// CToolbarNameDlg
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolbarNameDlg, CDialog)
    ON_EN_UPDATE(IDC_RAZP_TOOLBAR_NAME, OnUpdateToolbarName)
END_MESSAGE_MAP()

CToolbarNameDlg::CToolbarNameDlg(CWnd* pParent) : CDialog(IDD_RAZP_TOOLBAR_NAME, pParent)
{
}

// The first exchange attaches m_btnOk to the OK button, so that OnInitDialog and
// OnUpdateToolbarName can enable and disable it. The name travels both ways: a caller may set
// m_strToolbarName before DoModal to preset the edit, and reads it back after IDOK.
void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Text(pDX, IDC_RAZP_TOOLBAR_NAME, m_strToolbarName);
}

// The base call runs the first data exchange, so from then on m_btnOk has a window and the edit
// holds the preset name. A new toolbar starts with an empty name and OK disabled; a rename starts
// with the current title, and OK is enabled unless that title is empty.
BOOL CToolbarNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* pMainWnd = AfxGetMainWnd();
    // The dialog is mirrored when the main window is, so both read in the same direction.
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL && (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
    return TRUE;
}

// Runs at each change of the edit's text. The text has to be pulled into m_strToolbarName first,
// because the emptiness test reads the member and not the control.
void CToolbarNameDlg::OnUpdateToolbarName()
{
    UpdateData(TRUE);
    m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
}

// ---------------------------------------------------------------------------
// CRAZPToolbarsPage
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPToolbarsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPToolbarsPage, CPropertyPage)
    ON_LBN_SELCHANGE(IDC_RAZP_TOOLBARS_LIST, OnSelChangeToolbar)
    ON_LBN_DBLCLK(IDC_RAZP_TOOLBARS_LIST, OnDblClkToolbar)
    ON_BN_CLICKED(IDC_RAZP_TOOLBARS_TEXT_LABELS, OnTextLabels)
    ON_BN_CLICKED(IDC_RAZP_TOOLBARS_RESET, OnResetToolbar)
    ON_BN_CLICKED(IDC_RAZP_TOOLBARS_RESET_ALL, OnResetAllToolbars)
    ON_BN_CLICKED(IDC_RAZP_TOOLBARS_NEW, OnNewToolbar)
    ON_BN_CLICKED(IDC_RAZP_TOOLBARS_RENAME, OnRenameToolbar)
    ON_BN_CLICKED(IDC_RAZP_TOOLBARS_DELETE, OnDeleteToolbar)
END_MESSAGE_MAP()

CRAZPToolbarsPage::CRAZPToolbarsPage(CFrameWnd* pParentFrame)
    : CPropertyPage(IDD_RAZP_CUSTOMIZE_TOOLBARS),
      m_bTextLabels(FALSE),
      m_pSelectedToolbar(NULL),
      m_bUserDefinedToolbars(FALSE),
      m_pParentFrame(pParentFrame)
{
}

CRAZPToolbarsPage::~CRAZPToolbarsPage()
{
}

// The list and buttons have no window until the first exchange, which the base OnInitDialog runs.
// m_bTextLabels is the one value exchanged here: OnSelChangeToolbar pushes it to the check box and
// OnTextLabels reads it back.
void CRAZPToolbarsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_TOOLBARS_TEXT_LABELS, m_wndTextLabels);
    DDX_Control(pDX, IDC_RAZP_TOOLBARS_RENAME, m_btnRenameToolbar);
    DDX_Control(pDX, IDC_RAZP_TOOLBARS_NEW, m_btnNewToolbar);
    DDX_Control(pDX, IDC_RAZP_TOOLBARS_DELETE, m_btnDeleteToolbar);
    DDX_Control(pDX, IDC_RAZP_TOOLBARS_RESET, m_btnResetToolbar);
    DDX_Control(pDX, IDC_RAZP_TOOLBARS_LIST, m_wndToolbarList);
    DDX_Check(pDX, IDC_RAZP_TOOLBARS_TEXT_LABELS, m_bTextLabels);
}

// Turns an item's data back into a usable toolbar. The data is a raw pointer that does not keep
// its toolbar alive, so the handlers come through here again after a modal question instead of
// relying on the pointer they had before it.
CRAZPToolBar* CRAZPToolbarsPage::ToolBarOfItem(int iItem) const
{
    // A list without a selection gives -1 (LB_ERR), which ends here, so callers can pass the
    // result of GetCurSel unchecked.
    if (m_wndToolbarList.GetSafeHwnd() == NULL || iItem < 0 || iItem >= m_wndToolbarList.GetCount())
        return NULL;
    CRAZPToolBar* pToolBar = (CRAZPToolBar*)m_wndToolbarList.GetItemDataPtr(iItem);
    // A list box reports a failed item data request as -1. The order of the tests matters: the
    // pointer must still be found in g_allToolbars before RAZPIsLiveWindow is handed it.
    if (pToolBar == NULL || pToolBar == (void*)-1 || g_allToolbars.Find(pToolBar) == NULL ||
        !RAZPIsLiveWindow(pToolBar))
        return NULL;
    return pToolBar;
}

// Compares pointer values and does not look into the toolbar, so it also works for one that is
// being destroyed. Returns -1 when the toolbar is not listed or the list has no window yet.
int CRAZPToolbarsPage::FindToolBar(const CRAZPToolBar* pToolBar) const
{
    if (m_wndToolbarList.GetSafeHwnd() == NULL || pToolBar == NULL)
        return -1;
    for (int i = 0; i < m_wndToolbarList.GetCount(); i++)
    {
        if (m_wndToolbarList.GetItemDataPtr(i) == (void*)pToolBar)
            return i;
    }
    return -1;
}

// Fills the list with the toolbars that belong to the customized frame, then selects the first
// one. The base call has to come first, since it attaches the controls used below.
BOOL CRAZPToolbarsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    // m_bUserDefinedToolbars is read just here, so it must be set before the page is created.
    // OnSelChangeToolbar later enables or disables Rename and Delete but does not show them, so
    // hidden buttons stay hidden.
    if (!m_bUserDefinedToolbars)
    {
        m_btnNewToolbar.EnableWindow(FALSE);
        m_btnNewToolbar.ShowWindow(SW_HIDE);
        m_btnDeleteToolbar.ShowWindow(SW_HIDE);
        m_btnRenameToolbar.ShowWindow(SW_HIDE);
    }

    // g_allToolbars can hold toolbars of several top-level frames; comparing top-level frames
    // keeps those of the others out of this list.
    CFrameWnd* pMyTopFrame = m_pParentFrame != NULL ? RAZPGetTopLevelFrame(m_pParentFrame) : NULL;
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolBar* pToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, g_allToolbars.GetNext(pos));
        if (pToolBar == NULL || !RAZPIsLiveWindow(pToolBar) || pToolBar->IsKindOf(RUNTIME_CLASS(CRAZPDropDownToolBar)))
            continue;
        if (RAZPGetTopLevelFrame(pToolBar) != pMyTopFrame || !pToolBar->AllowShowOnList() ||
            pToolBar->m_bExcludeFromToolbarsList)
            continue;

        CString strName;
        pToolBar->GetWindowText(strName);
        if (strName.IsEmpty())
            strName.LoadString(IDS_RAZP_UNTITLED_TOOLBAR);
        // The returned index is the one to use for the calls below, because a sorted list box may
        // insert the item anywhere. A negative index is a list box error, and that toolbar is left
        // out.
        const int iIndex = m_wndToolbarList.AddString(strName);
        if (iIndex < 0)
            continue;
        m_wndToolbarList.SetItemDataPtr(iIndex, pToolBar);
        // The mark follows the toolbar's own WS_VISIBLE style, so a toolbar counts as shown even
        // while a parent window of it is hidden.
        m_wndToolbarList.SetCheck(iIndex, (pToolBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        // A toolbar that cannot be closed gets a disabled check mark; ShowOrHide also refuses to
        // hide it.
        m_wndToolbarList.EnableCheck(iIndex, pToolBar->CanBeClosed());
    }

    // The text labels box is offered when the sheet was created with that flag; in a sheet of
    // another class it stays hidden.
    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    if (pSheet == NULL || (pSheet->GetFlags() & RAZP_CUSTOMIZE_TEXT_LABELS) == 0)
        m_wndTextLabels.ShowWindow(SW_HIDE);

    // Selecting by code sends no LBN_SELCHANGE, hence the direct call of OnSelChangeToolbar. The
    // call is also needed for an empty list, where it disables the buttons.
    if (m_wndToolbarList.GetCount() > 0)
        m_wndToolbarList.SetCurSel(0);
    OnSelChangeToolbar();
    return TRUE;
}

// Brings the buttons and the text labels box in line with the selected toolbar, and refreshes
// m_pSelectedToolbar. The other methods call it after they change the selection themselves.
// Without a live toolbar, everything that acts on one is disabled.
void CRAZPToolbarsPage::OnSelChangeToolbar()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    m_pSelectedToolbar = ToolBarOfItem(iSel);
    if (m_pSelectedToolbar == NULL)
    {
        m_btnResetToolbar.EnableWindow(FALSE);
        m_btnDeleteToolbar.EnableWindow(FALSE);
        m_btnRenameToolbar.EnableWindow(FALSE);
        m_wndTextLabels.EnableWindow(FALSE);
        return;
    }
    m_btnResetToolbar.EnableWindow(m_pSelectedToolbar->CanBeRestored());
    m_btnDeleteToolbar.EnableWindow(m_pSelectedToolbar->IsUserDefined());
    m_btnRenameToolbar.EnableWindow(m_pSelectedToolbar->IsUserDefined());
    m_wndTextLabels.EnableWindow(m_pSelectedToolbar->AllowChangeTextLabels());
    // The member is set before UpdateData(FALSE), which copies it to the check box.
    m_bTextLabels = m_pSelectedToolbar->AreTextLabels();
    UpdateData(FALSE);
}

// Applies a check mark to its toolbar. A toolbar that cannot be closed is not touched: an attempt
// to hide it puts the mark back and beeps, and a request to show it does nothing.
void CRAZPToolbarsPage::ShowOrHide(int iItem, BOOL bShow)
{
    CRAZPToolBar* pToolBar = ToolBarOfItem(iItem);
    if (pToolBar == NULL)
        return;
    if (pToolBar->CanBeClosed())
        pToolBar->ShowControlBar(bShow, FALSE, TRUE);
    else if (!bShow)
    {
        m_wndToolbarList.SetCheck(iItem, 1);
        ::MessageBeep((UINT)-1);
    }
}

// The check list's own notice is picked out here, and the message still goes on to the base class
// so that the message map gets its notices. The item is taken from the current selection, whose
// mark already has its new state when it is read.
BOOL CRAZPToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_RAZP_TOOLBARS_LIST && HIWORD(wParam) == CLBN_CHKCHANGE)
    {
        const int iSel = m_wndToolbarList.GetCurSel();
        if (iSel >= 0)
            ShowOrHide(iSel, m_wndToolbarList.GetCheck(iSel) != 0);
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// A double click toggles the toolbar: with the mark at 0, bShow is TRUE, the mark becomes 1 and
// the toolbar is shown. A toolbar that cannot be closed gives a beep and keeps its mark.
void CRAZPToolbarsPage::OnDblClkToolbar()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    CRAZPToolBar* pToolBar = ToolBarOfItem(iSel);
    if (pToolBar == NULL)
        return;
    if (pToolBar->CanBeClosed())
    {
        // The mark and the toolbar change together.
        const BOOL bShow = m_wndToolbarList.GetCheck(iSel) == 0;
        m_wndToolbarList.SetCheck(iSel, bShow ? 1 : 0);
        ShowOrHide(iSel, bShow);
    }
    else
        ::MessageBeep((UINT)-1);
    OnSelChangeToolbar();
}

// UpdateData(TRUE) must come first, as it brings the new state of the box into m_bTextLabels,
// which is then given to the toolbar.
void CRAZPToolbarsPage::OnTextLabels()
{
    UpdateData(TRUE);
    m_pSelectedToolbar = ToolBarOfItem(m_wndToolbarList.GetCurSel());
    if (m_pSelectedToolbar != NULL)
        m_pSelectedToolbar->EnableTextLabels(m_bTextLabels);
}

// Restores the selected toolbar after a question that names it. The format text of the question
// comes from the string resource.
void CRAZPToolbarsPage::OnResetToolbar()
{
    m_pSelectedToolbar = ToolBarOfItem(m_wndToolbarList.GetCurSel());
    if (m_pSelectedToolbar == NULL)
        return;
    CString strName;
    m_pSelectedToolbar->GetWindowText(strName);
    CString strPrompt;
    strPrompt.Format(IDS_RAZP_TOOLBAR_RESET_PROMPT, (LPCTSTR)strName);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The question's modal loop may have let the toolbar go.
    m_pSelectedToolbar = ToolBarOfItem(m_wndToolbarList.GetCurSel());
    if (m_pSelectedToolbar != NULL)
        m_pSelectedToolbar->RestoreOriginalState();
}

// Resets the command images first and then each toolbar that can be restored. Nothing is changed
// unless the question is answered with Yes.
void CRAZPToolbarsPage::OnResetAllToolbars()
{
    CString strPrompt;
    strPrompt.LoadString(IDS_RAZP_RESET_ALL_PROMPT);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    CRAZPCommandManager* pCmdManager = CRAZPCommandManager::GetCommandManager();
    pCmdManager->ClearAllCmdImages();
    // After all images were cleared, the default ones are put back from the map, which gives an
    // image index for each command ID.
    POSITION pos = CRAZPToolBar::m_DefaultImages.GetStartPosition();
    while (pos != NULL)
    {
        UINT uiCmdId = 0;
        int iImage = -1;
        CRAZPToolBar::m_DefaultImages.GetNextAssoc(pos, uiCmdId, iImage);
        pCmdManager->SetCmdImage(uiCmdId, iImage, FALSE);
    }

    // Each reset notice's handler may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    for (int i = 0; i < m_wndToolbarList.GetCount(); i++)
    {
        // The item is resolved just before its reset, because the handler of an earlier reset may
        // have destroyed its toolbar.
        CRAZPToolBar* pToolBar = ToolBarOfItem(i);
        if (pToolBar != NULL && pToolBar->CanBeRestored() &&
            !RAZPNotify(guard, [&] { pToolBar->RestoreOriginalState(); }))
            return;
    }
}

// The page does not create the toolbar itself: it sends the chosen name to the frame, which
// answers with the new toolbar, or with 0 when there is none. The list gets its item after that
// answer.
void CRAZPToolbarsPage::OnNewToolbar()
{
    CToolbarNameDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (m_pParentFrame == NULL || m_pParentFrame->GetSafeHwnd() == NULL)
    {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // The frame's handling may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    // The name sent points into dlg, which lives until this method returns. The result starts at
    // 0, so a notice that sets none counts as no toolbar.
    LRESULT lNewToolbar = 0;
    if (!RAZPSendNotice(guard, m_pParentFrame, RAZTOOLBAR_CREATE, 0, (LPARAM)(LPCTSTR)dlg.m_strToolbarName,
                        &lNewToolbar))
        return;
    CRAZPToolBar* pNewToolbar = (CRAZPToolBar*)lNewToolbar;
    if (pNewToolbar == NULL)
        return;

    const int iIndex = m_wndToolbarList.AddString(dlg.m_strToolbarName);
    if (iIndex < 0)
        return;
    m_wndToolbarList.SetItemDataPtr(iIndex, pNewToolbar);
    m_wndToolbarList.SetCheck(iIndex, 1);
    // The new item is selected and scrolled into view; the buttons are then updated by hand, since
    // this selection sends no notice.
    m_wndToolbarList.SetCurSel(iIndex);
    m_wndToolbarList.SetTopIndex(iIndex);
    OnSelChangeToolbar();
}

// Gives the toolbar a new title and replaces its item in the list. The dialog opens with the
// current title as its preset name.
void CRAZPToolbarsPage::OnRenameToolbar()
{
    m_pSelectedToolbar = ToolBarOfItem(m_wndToolbarList.GetCurSel());
    if (m_pSelectedToolbar == NULL)
        return;

    CToolbarNameDlg dlg(this);
    m_pSelectedToolbar->GetWindowText(dlg.m_strToolbarName);
    if (dlg.DoModal() != IDOK)
        return;
    // The selection is read and resolved again, as the toolbar may have been destroyed while the
    // dialog was open.
    const int iSel = m_wndToolbarList.GetCurSel();
    m_pSelectedToolbar = ToolBarOfItem(iSel);
    if (m_pSelectedToolbar == NULL)
        return;

    m_pSelectedToolbar->SetWindowText(dlg.m_strToolbarName);
    if (m_pSelectedToolbar->IsFloating())
    {
        // A floating toolbar sits in a mini frame with a caption of its own, which needs the new
        // title and a repaint of its frame.
        CRAZPMiniFrameWnd* pMiniFrame = m_pSelectedToolbar->GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL && pMiniFrame->GetSafeHwnd() != NULL)
        {
            pMiniFrame->SetWindowText(dlg.m_strToolbarName);
            pMiniFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
        }
    }

    // A list box cannot change the text of an item, so the item is deleted and added under the new
    // name. Its data and mark go with the old item and are set again on the new one, which may
    // land at another index.
    m_wndToolbarList.DeleteString(iSel);
    const int iIndex = m_wndToolbarList.AddString(dlg.m_strToolbarName);
    if (iIndex < 0)
        return;
    m_wndToolbarList.SetItemDataPtr(iIndex, m_pSelectedToolbar);
    m_wndToolbarList.SetCheck(iIndex, (m_pSelectedToolbar->GetStyle() & WS_VISIBLE) ? 1 : 0);
    m_wndToolbarList.SetCurSel(iIndex);
    m_wndToolbarList.SetTopIndex(iIndex);
    OnSelChangeToolbar();
}

// Asks first, then leaves the deletion to the frame. A nonzero answer means that the frame deleted
// the toolbar; on 0 the page beeps and leaves the list as it is.
void CRAZPToolbarsPage::OnDeleteToolbar()
{
    m_pSelectedToolbar = ToolBarOfItem(m_wndToolbarList.GetCurSel());
    if (m_pSelectedToolbar == NULL)
        return;
    if (m_pParentFrame == NULL || m_pParentFrame->GetSafeHwnd() == NULL)
    {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    CString strName;
    m_pSelectedToolbar->GetWindowText(strName);
    CString strPrompt;
    strPrompt.Format(IDS_RAZP_TOOLBAR_DELETE_PROMPT, (LPCTSTR)strName);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Resolved again, because the toolbar may have gone while the question was open.
    m_pSelectedToolbar = ToolBarOfItem(m_wndToolbarList.GetCurSel());
    if (m_pSelectedToolbar == NULL)
        return;

    const int iSel = m_wndToolbarList.GetCurSel();
    // The frame's handling may close the sheet with this page.
    CRAZPSenderGuard guard(this);
    LRESULT lDeleted = 0;
    if (!RAZPSendNotice(guard, m_pParentFrame, RAZTOOLBAR_DELETE, 0, (LPARAM)m_pSelectedToolbar, &lDeleted))
        return;
    if (lDeleted != 0)
    {
        // The item may already have left the list with its window.
        const int iItem = FindToolBar(m_pSelectedToolbar);
        if (iItem >= 0)
            m_wndToolbarList.DeleteString(iItem);
        else if (iSel >= 0 && iSel < m_wndToolbarList.GetCount() && ToolBarOfItem(iSel) == NULL)
            m_wndToolbarList.DeleteString(iSel);
        m_pSelectedToolbar = NULL;
        // On an empty list this selects nothing, and OnSelChangeToolbar then disables the buttons.
        m_wndToolbarList.SetCurSel(0);
        OnSelChangeToolbar();
    }
    else
        ::MessageBeep(MB_ICONASTERISK);
}

// Changes just the mark and not the toolbar, so that the list can follow a toolbar shown or hidden
// elsewhere. A toolbar that is not listed is ignored.
void CRAZPToolbarsPage::ShowToolBar(CRAZPToolBar* pToolBar, BOOL bShow)
{
    const int iItem = FindToolBar(pToolBar);
    if (iItem >= 0)
        m_wndToolbarList.SetCheck(iItem, bShow ? 1 : 0);
}

// Must run while the pointer still identifies the item; the toolbar itself is not used, just
// compared.
void CRAZPToolbarsPage::OnToolBarDestroyed(CRAZPToolBar* pToolBar)
{
    const int iItem = FindToolBar(pToolBar);
    if (iItem < 0)
        return;
    // Noted before the deletion, because a list box has no selection left once its selected item
    // is deleted.
    const BOOL bWasSelected = m_wndToolbarList.GetCurSel() == iItem;
    m_wndToolbarList.DeleteString(iItem);
    if (m_pSelectedToolbar == pToolBar)
        m_pSelectedToolbar = NULL;
    if (bWasSelected && m_wndToolbarList.GetCount() > 0)
        m_wndToolbarList.SetCurSel(0);
    // Resolves the selection again, which also sets m_pSelectedToolbar and the buttons for the
    // item now selected.
    OnSelChangeToolbar();
}
