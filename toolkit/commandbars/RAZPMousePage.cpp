// Mouse page of the customize sheet.
#include "RAZPMousePage.h"

#include <algorithm>

#include "RAZPMouseManager.h"
#include "RAZPToolbarCustomize.h"
#include "../../res/toolkit/customize_ids.h"

// Lets the user bind a command to a double-click in a view. OnInitDialog fills the view list from
// g_pMouseManager and the command list from the sheet, then selects the first view, whose change
// notification loads that view's binding into the controls. From then on m_iCurrViewId names the
// view being edited, -1 for none, and the handlers write each choice to the manager at once, so
// there is nothing to apply or cancel later. Without a manager the view list stays empty.
IMPLEMENT_DYNCREATE(CRAZPMousePage, CRAZPPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPMousePage, CRAZPPropertyPage)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_RAZP_MOUSE_VIEWS, OnItemChangedListViews)
    ON_LBN_SELCHANGE(IDC_RAZP_MOUSE_COMMANDS, OnSelChangeListOfCommands)
    ON_BN_CLICKED(IDC_RAZP_MOUSE_NO_COMMAND, OnNoDblClick)
    ON_BN_CLICKED(IDC_RAZP_MOUSE_USE_COMMAND, OnUseDblClick)
END_MESSAGE_MAP()

CRAZPMousePage::CRAZPMousePage() : CRAZPPropertyPage(IDD_RAZP_CUSTOMIZE_MOUSE), m_iCurrViewId(-1)
{
}

CRAZPMousePage::~CRAZPMousePage()
{
}

void CRAZPMousePage::DoDataExchange(CDataExchange* pDX)
{
    CRAZPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_MOUSE_VIEWS, m_wndListOfViews);
    DDX_Control(pDX, IDC_RAZP_MOUSE_COMMANDS, m_wndListOfCommands);
    DDX_Control(pDX, IDC_RAZP_MOUSE_DESCRIPTION, m_wndCommandDescription);
    DDX_Text(pDX, IDC_RAZP_MOUSE_DESCRIPTION, m_strCommandDescription);
}

BOOL CRAZPMousePage::OnInitDialog()
{
    CRAZPPropertyPage::OnInitDialog();

    CStringList lstNames;
    if (g_pMouseManager != NULL)
        g_pMouseManager->GetViewNames(lstNames);

    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    // Sized for one icon per view; views without a loadable icon add none, so an image index need
    // not match the view's place in the list.
    m_ViewsImages.Create(cxIcon, cyIcon, ILC_COLOR32 | ILC_MASK, (int)lstNames.GetCount(), 1);
    m_wndListOfViews.SetImageList(&m_ViewsImages, LVSIL_SMALL);

    CRect rectList;
    m_wndListOfViews.GetClientRect(rectList);
    m_wndListOfViews.InsertColumn(0, _T(""), LVCFMT_LEFT, rectList.Width() - 1);

    int cxMax = 0;
    for (POSITION pos = lstNames.GetHeadPosition(); pos != NULL;)
    {
        const CString strName = lstNames.GetNext(pos);
        // No null test is needed in the loop: without a manager the name list is empty and the
        // body does not run.
        const int iViewId = g_pMouseManager->GetViewIdByName(strName);
        const UINT uiIconId = g_pMouseManager->GetViewIconId(iViewId);

        // Stays -1, no image, when the view has no icon id or the icon cannot be loaded.
        int iImage = -1;
        if (uiIconId != 0)
        {
            HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiIconId), RT_GROUP_ICON);
            HICON hIcon = (HICON)::LoadImage(hInst, MAKEINTRESOURCE(uiIconId), IMAGE_ICON, cxIcon, cyIcon, 0);
            if (hIcon != NULL)
            {
                iImage = m_ViewsImages.Add(hIcon);
                ::DestroyIcon(hIcon);
            }
        }

        // Sorted by name: before the first item that compares greater.
        int iInsert = 0;
        // Compare is case-sensitive, so "Zoom" goes before "apple". With "Chart" and "Table"
        // listed, "Grid" passes "Chart", stops at "Table" and is inserted at index 1.
        while (iInsert < m_wndListOfViews.GetItemCount() &&
               m_wndListOfViews.GetItemText(iInsert, 0).Compare(strName) <= 0)
            iInsert++;
        // The view id travels as item data, because the item's index depends on the sorting;
        // OnItemChangedListViews reads it back from there.
        const int iItem = m_wndListOfViews.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, iInsert, strName, 0, 0,
                                                      iImage, (LPARAM)iViewId);
        if (iItem < 0)
            continue;
        cxMax = std::max(cxMax, m_wndListOfViews.GetStringWidth(strName));
    }

    IMAGEINFO info = {};
    const int cxImage = m_ViewsImages.GetImageCount() > 0 && m_ViewsImages.GetImageInfo(0, &info)
                            ? CRect(info.rcImage).Width()
                            : cxIcon;
    // Replaces the provisional width set at insertion: a widest name of 80 pixels with a 16-pixel
    // image gives 80 + 16 + 10 = 106.
    m_wndListOfViews.SetColumnWidth(0, cxMax + cxImage + 10);

    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    // The commands must be listed before the first view is selected below, since that selection
    // makes OnItemChangedListViews look for the bound command in this list.
    if (pSheet != NULL)
        pSheet->ListAllCommands(m_wndListOfCommands);

    // The no-command state is the starting point, and it is what remains when there are no views
    // to select.
    EnableDblClickControls(FALSE);
    CheckDlgButton(IDC_RAZP_MOUSE_NO_COMMAND, BST_CHECKED);
    if (m_wndListOfViews.GetItemCount() > 0)
    {
        m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_wndListOfViews.EnsureVisible(0, FALSE);
    }
    return TRUE;
}

void CRAZPMousePage::OnItemChangedListViews(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLISTVIEW* pNMListView = (const NMLISTVIEW*)pNMHDR;
    if (pNMListView == NULL || (pNMListView->uChanged & LVIF_STATE) == 0)
        return;

    // Moving the selection notifies for the item that loses it as well as for the one that gains
    // it, so the current selection is asked from the list instead of being taken from the
    // notification.
    const int iSel = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
    if (iSel < 0)
    {
        // The controls keep their state here; the other handlers test for -1 before they touch a
        // binding.
        m_iCurrViewId = -1;
        return;
    }
    m_iCurrViewId = (int)m_wndListOfViews.GetItemData(iSel);

    const UINT uiCmd = g_pMouseManager != NULL ? g_pMouseManager->GetViewDblClickCommand(m_iCurrViewId) : 0;
    if (uiCmd != 0)
    {
        // Checking the buttons from code sends no click, so showing a binding does not run
        // OnNoDblClick or OnUseDblClick, which would erase it.
        CheckDlgButton(IDC_RAZP_MOUSE_USE_COMMAND, BST_CHECKED);
        CheckDlgButton(IDC_RAZP_MOUSE_NO_COMMAND, BST_UNCHECKED);
        EnableDblClickControls(TRUE);
        SelectCommand(uiCmd);
    }
    else
    {
        CheckDlgButton(IDC_RAZP_MOUSE_NO_COMMAND, BST_CHECKED);
        CheckDlgButton(IDC_RAZP_MOUSE_USE_COMMAND, BST_UNCHECKED);
        EnableDblClickControls(FALSE);
    }
}

void CRAZPMousePage::EnableDblClickControls(BOOL bEnable)
{
    m_wndListOfCommands.EnableWindow(bEnable);
    m_wndCommandDescription.EnableWindow(bEnable);
    // Disabling also clears the selected command and its description, so no command of an earlier
    // view stays visible. SetCurSel sends no selection notification, so the stored binding is not
    // affected.
    if (!bEnable)
    {
        m_wndListOfCommands.SetCurSel(-1);
        m_strCommandDescription.Empty();
        UpdateData(FALSE);
    }
}

void CRAZPMousePage::ShowDescription(UINT uiCmd)
{
    m_strCommandDescription.Empty();
    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    // The frame that supplies the message text comes from the sheet when there is one, otherwise
    // from this page's own parents. Without a live frame the description is shown empty.
    CFrameWnd* pFrame = pSheet != NULL ? pSheet->GetParentFrame() : GetParentFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->GetMessageString(uiCmd, m_strCommandDescription);
    UpdateData(FALSE);
}

BOOL CRAZPMousePage::SelectCommand(UINT uiCmd)
{
    // Done before the search, so the description appears even for a command the list does not
    // hold.
    ShowDescription(uiCmd);
    for (int i = 0; i < m_wndListOfCommands.GetCount(); i++)
    {
        if ((UINT)m_wndListOfCommands.GetItemData(i) == uiCmd)
        {
            m_wndListOfCommands.SetCurSel(i);
            m_wndListOfCommands.SetTopIndex(i);
            return TRUE;
        }
    }
    return FALSE;
}

void CRAZPMousePage::OnSelChangeListOfCommands()
{
    // With no view selected there is nothing to bind the command to, hence only a beep.
    if (m_iCurrViewId < 0)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    const int iSel = m_wndListOfCommands.GetCurSel();
    if (iSel < 0)
        return;
    const UINT uiCmd = (UINT)m_wndListOfCommands.GetItemData(iSel);
    ShowDescription(uiCmd);
    if (g_pMouseManager != NULL)
        g_pMouseManager->SetCommandForDblClick(m_iCurrViewId, uiCmd);
}

void CRAZPMousePage::OnNoDblClick()
{
    // Command 0 removes the view's entry from the manager's map.
    if (m_iCurrViewId >= 0 && g_pMouseManager != NULL)
        g_pMouseManager->SetCommandForDblClick(m_iCurrViewId, 0);
    EnableDblClickControls(FALSE);
}

void CRAZPMousePage::OnUseDblClick()
{
    EnableDblClickControls(TRUE);
    if (m_iCurrViewId < 0)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    // The binding is emptied here and stays so until a command is picked in the list, which
    // OnSelChangeListOfCommands then stores.
    if (g_pMouseManager != NULL)
        g_pMouseManager->SetCommandForDblClick(m_iCurrViewId, 0);
}
