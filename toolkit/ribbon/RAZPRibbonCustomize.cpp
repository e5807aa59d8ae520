// Quick access toolbar customization: command lists drawn by their elements,
// the customize page and its sheet.
#include "RAZPRibbonCustomize.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCategory.h"
#include "RAZPRibbonKeyboardCustomizeDlg.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPLocalResource.h"
#include "../../res/toolkit/ribbon_ids.h"

// Lets the user edit the quick access toolbar on a property page with two lists: the commands of a
// chosen category, and the commands of the toolbar. List items carry pointers to ribbon elements
// that the lists do not own, so the elements must outlive the dialog. Add, remove, move and reset
// change only the second list; OnOK reads its ids in order, hands them to the bar and lays out the
// bar and its frame. The sheet creates the page and deletes it.
IMPLEMENT_DYNAMIC(CRAZPRibbonCommandsListBox, CListBox)
IMPLEMENT_DYNCREATE(CRAZPRibbonCustomizePage, CRAZPPropertyPage)
IMPLEMENT_DYNAMIC(CRAZPRibbonCustomize, CRAZPPropertySheet)

// ---------------------------------------------------------------------------
// Commands list

CRAZPRibbonCommandsListBox::CRAZPRibbonCommandsListBox(CRAZPRibbonBar* pRibbonBar)
    : m_pRibbonBar(pRibbonBar), m_nTextOffset(0)
{
}

CRAZPRibbonCommandsListBox::~CRAZPRibbonCommandsListBox() {}

// Replaces the content and works out one text offset for the whole list: the widest image plus 2,
// so images of 16 and 20 pixels give 22. Each element adds its own items. NULL entries are
// skipped.
void CRAZPRibbonCommandsListBox::FillFromArray(const CRAZPRibbonElementArray& arElements, BOOL bDeep)
{
    ResetContent();
    m_nTextOffset = 0;
    for (INT_PTR i = 0; i < arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pElem = arElements[i];
        if (pElem == NULL)
            continue;
        pElem->AddToListBox(this, bDeep);
        m_nTextOffset = std::max(m_nTextOffset, (int)pElem->GetImageSize(1).cx);
    }
    m_nTextOffset += 2;
    // Selects the first item, so GetSelected has an element to return right after filling.
    if (GetCount() > 0)
        SetCurSel(0);
}

// Keeps the order of the ids. An id of 0 or one the bar does not find gets no item, and OnOK
// therefore does not write it back.
void CRAZPRibbonCommandsListBox::FillFromIDs(const CList<UINT, UINT>& lstCommands, BOOL bDeep)
{
    CRAZPRibbonElementArray arElements;
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;) {
        const UINT uiCmd = lstCommands.GetNext(pos);
        if (uiCmd == 0 || m_pRibbonBar == NULL)
            continue;
        CRAZPBaseRibbonElement* pElem = m_pRibbonBar->FindByID(uiCmd, FALSE);
        if (pElem != NULL)
            arElements.Add(pElem);
    }
    FillFromArray(arElements, bDeep);
}

void CRAZPRibbonCommandsListBox::FillFromCategory(CRAZPRibbonCategory* pCategory)
{
    ResetContent();
    m_nTextOffset = 0;
    // Without a category the list stays empty.
    if (pCategory == NULL)
        return;
    CRAZPRibbonElementArray arElements;
    pCategory->GetElements(arElements);
    FillFromArray(arElements, TRUE);
}

CRAZPBaseRibbonElement* CRAZPRibbonCommandsListBox::GetElement(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return NULL;
    return reinterpret_cast<CRAZPBaseRibbonElement*>(GetItemDataPtr(nIndex));
}

CRAZPBaseRibbonElement* CRAZPRibbonCommandsListBox::GetSelected() const
{
    // Without a selection GetCurSel gives -1, which GetElement turns into NULL.
    return GetElement(GetCurSel());
}

// Compares ids, not pointers, because two different elements may stand for one command. Returns -1
// if the command is not listed.
int CRAZPRibbonCommandsListBox::FindCommand(UINT uiCmd) const
{
    for (int i = 0; i < GetCount(); i++) {
        CRAZPBaseRibbonElement* pElem = GetElement(i);
        if (pElem != NULL && pElem->GetID() == uiCmd)
            return i;
    }
    return -1;
}

// Refuses NULL and a command that is already listed, so a command is not added twice; the caller
// learns this from FALSE.
BOOL CRAZPRibbonCommandsListBox::AddCommand(CRAZPBaseRibbonElement* pElem, BOOL bSelect, BOOL bDeep)
{
    if (pElem == NULL || FindCommand(pElem->GetID()) >= 0)
        return FALSE;
    const int nIndex = pElem->AddToListBox(this, bDeep);
    if (bSelect && nIndex >= 0)
        SetCurSel(nIndex);
    return TRUE;
}

void CRAZPRibbonCommandsListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    // Leaves 6 pixels beside the text height: a height of 15 gives rows of 21.
    lpMIS->itemHeight = g_razpGlobalData.nTextHeightHorz + 6;
}

void CRAZPRibbonCommandsListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Windows passes -1 when an empty list has to show its focus; there is no item to read then.
    if (lpDIS->itemID == (UINT)-1)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    pDC->SetBkMode(TRANSPARENT);
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // A selected row gets the highlight colour only while the list has the focus. Otherwise it is
    // drawn on the button face colour, so the two lists do not both look active.
    const BOOL bHighlighted = bSelected && (lpDIS->itemState & ODS_FOCUS) != 0;
    CRect rect = lpDIS->rcItem;
    pDC->FillRect(rect, bHighlighted ? &g_razpGlobalData.brHighlight
                                     : (bSelected ? &g_razpGlobalData.brBtnFace : &g_razpGlobalData.brWindow));
    CRAZPBaseRibbonElement* pElem = reinterpret_cast<CRAZPBaseRibbonElement*>(lpDIS->itemData);
    if (pElem == NULL)
        return;
    CString strText;
    GetText((int)lpDIS->itemID, strText);
    pElem->OnDrawOnList(pDC, strText, m_nTextOffset, rect, bSelected, bHighlighted);
}

// ---------------------------------------------------------------------------
// Customize page

BEGIN_MESSAGE_MAP(CRAZPRibbonCustomizePage, CRAZPPropertyPage)
    ON_CBN_SELENDOK(RAZP_IDC_RIBBON_CATEGORIES, OnSelEndOkCategory)
    ON_LBN_SELCHANGE(RAZP_IDC_RIBBON_COMMANDS, OnSelChangeCommands)
    ON_LBN_DBLCLK(RAZP_IDC_RIBBON_COMMANDS, OnAdd)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_ADD, OnAdd)
    ON_LBN_SELCHANGE(RAZP_IDC_RIBBON_QAT, OnSelChangeQAT)
    ON_LBN_DBLCLK(RAZP_IDC_RIBBON_QAT, OnRemove)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_REMOVE, OnRemove)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_UP, OnUp)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_DOWN, OnDown)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_RESET, OnResetCommands)
    ON_BN_CLICKED(RAZP_IDC_RIBBON_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CRAZPRibbonCustomizePage::CRAZPRibbonCustomizePage(CRAZPRibbonBar* pRibbonBar)
    : CRAZPPropertyPage(RAZP_IDD_RIBBON_CUSTOMIZE), m_wndCommandsList(pRibbonBar), m_wndQATList(pRibbonBar),
      m_nCategory(-1), m_bQAToolbarOnBottom(TRUE), m_pRibbonBar(pRibbonBar)
{
    // The check box asks for the toolbar below the ribbon while the bar answers for on top, hence
    // the negation here and again in OnOK.
    if (pRibbonBar != NULL)
        m_bQAToolbarOnBottom = !pRibbonBar->IsQuickAccessToolbarOnTop();
}

CRAZPRibbonCustomizePage::~CRAZPRibbonCustomizePage() {}

// Maps a combo box index to a category. With a main category, index 0 is that one and index 2 is
// GetCategory(1); without it, index 2 is GetCategory(2). An index out of range gives NULL.
CRAZPRibbonCategory* CRAZPRibbonCustomizePage::CategoryFromIndex(CRAZPRibbonBar* pBar, int nIndex)
{
    if (pBar == NULL || nIndex < 0)
        return NULL;
    if (pBar->GetMainCategory() != NULL) {
        if (nIndex == 0)
            return pBar->GetMainCategory();
        nIndex--;
    }
    return nIndex < pBar->GetCategoryCount() ? pBar->GetCategory(nIndex) : NULL;
}

void CRAZPRibbonCustomizePage::DoDataExchange(CDataExchange* pDX)
{
    CRAZPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, RAZP_IDC_RIBBON_ADD, m_wndAdd);
    DDX_Control(pDX, RAZP_IDC_RIBBON_REMOVE, m_wndRemove);
    DDX_Control(pDX, RAZP_IDC_RIBBON_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, RAZP_IDC_RIBBON_CATEGORIES, m_wndCategoryCombo);
    DDX_Control(pDX, RAZP_IDC_RIBBON_QAT, m_wndQATList);
    DDX_Control(pDX, RAZP_IDC_RIBBON_UP, m_wndUp);
    DDX_Control(pDX, RAZP_IDC_RIBBON_DOWN, m_wndDown);
    DDX_CBIndex(pDX, RAZP_IDC_RIBBON_CATEGORIES, m_nCategory);
    DDX_Check(pDX, RAZP_IDC_RIBBON_SHOW_BELOW, m_bQAToolbarOnBottom);
}

BOOL CRAZPRibbonCustomizePage::OnInitDialog()
{
    CRAZPPropertyPage::OnInitDialog();
    // The sheet shows the page's own dialog caption as its title.
    if (CRAZPRibbonCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPRibbonCustomize, GetParent())) {
        CString strCaption;
        GetWindowText(strCaption);
        pSheet->SetWindowText(strCaption);
    }
    m_wndUp.SetStdImage(24, 0);
    m_wndDown.SetStdImage(13, 0);
    if (m_pRibbonBar == NULL)
        return TRUE;

    // The main category is added first and the others in bar order, because CategoryFromIndex
    // counts on this. The combo box must not sort its strings.
    if (m_pRibbonBar->GetMainCategory() != NULL)
        m_wndCategoryCombo.AddString(m_pRibbonBar->GetMainCategory()->GetName());
    for (int i = 0; i < m_pRibbonBar->GetCategoryCount(); i++) {
        CRAZPRibbonCategory* pCategory = m_pRibbonBar->GetCategory(i);
        CString strName = pCategory->GetName();
        CString strContext;
        // A category of a named context shows that name in front, as in "Tables | Layout".
        if (pCategory->GetContextID() != 0 && m_pRibbonBar->GetContextName(pCategory->GetContextID(), strContext))
            strName = strContext + _T(" | ") + strName;
        m_wndCategoryCombo.AddString(strName);
    }
    if (m_wndCategoryCombo.GetCount() > 0) {
        m_nCategory = 0;
        // The index must reach the combo box first, because the handler called next reads it back
        // from there. Selecting by code sends no notification, so the handler is called directly.
        UpdateData(FALSE);
        OnSelEndOkCategory();
    }
    CList<UINT, UINT> lstCommands;
    m_pRibbonBar->GetQuickAccessCommands(lstCommands);
    m_wndQATList.FillFromIDs(lstCommands, FALSE);
    UpdateMoveButtons();
    return TRUE;
}

void CRAZPRibbonCustomizePage::OnSelEndOkCategory()
{
    UpdateData(TRUE);
    m_wndCommandsList.FillFromCategory(CategoryFromIndex(m_pRibbonBar, m_nCategory));
    UpdateAddButton();
}

void CRAZPRibbonCustomizePage::OnSelChangeCommands()
{
    UpdateAddButton();
}

void CRAZPRibbonCustomizePage::OnSelChangeQAT()
{
    UpdateMoveButtons();
}

void CRAZPRibbonCustomizePage::UpdateAddButton()
{
    CRAZPBaseRibbonElement* pElem = m_wndCommandsList.GetSelected();
    // Add is offered only for a command that the toolbar list does not hold yet.
    m_wndAdd.EnableWindow(pElem != NULL && m_wndQATList.FindCommand(pElem->GetID()) < 0);
}

void CRAZPRibbonCustomizePage::UpdateMoveButtons()
{
    // Of 3 items with index 2 selected, Up is enabled and Down is not, since 2 is not below 2.
    // Without a selection the index is -1 and the three buttons are disabled.
    const int nSel = m_wndQATList.GetCurSel();
    m_wndUp.EnableWindow(nSel > 0);
    m_wndDown.EnableWindow(nSel >= 0 && nSel < m_wndQATList.GetCount() - 1);
    m_wndRemove.EnableWindow(nSel >= 0);
}

void CRAZPRibbonCustomizePage::OnAdd()
{
    // A double click arrives here too, even with the Add button disabled, so the selection and
    // duplicates are checked again.
    CRAZPBaseRibbonElement* pElem = m_wndCommandsList.GetSelected();
    if (pElem == NULL || !m_wndQATList.AddCommand(pElem, TRUE, FALSE))
        return;
    const int nSel = m_wndCommandsList.GetCurSel();
    // Steps to the next command, so repeated adding walks down the list; the last one stays
    // selected.
    if (nSel < m_wndCommandsList.GetCount() - 1)
        m_wndCommandsList.SetCurSel(nSel + 1);
    UpdateAddButton();
    UpdateMoveButtons();
}

void CRAZPRibbonCustomizePage::OnRemove()
{
    int nSel = m_wndQATList.GetCurSel();
    if (nSel < 0)
        return;
    m_wndQATList.DeleteString(nSel);
    // After the delete the same index names the following item. If the last of 3 was removed,
    // index 2 becomes 1; if the list is now empty it becomes -1 and nothing is selected.
    if (nSel >= m_wndQATList.GetCount() - 1)
        nSel = m_wndQATList.GetCount() - 1;
    if (nSel >= 0)
        m_wndQATList.SetCurSel(nSel);
    UpdateAddButton();
    UpdateMoveButtons();
}

void CRAZPRibbonCustomizePage::Move(BOOL bUp)
{
    const int nSel = m_wndQATList.GetCurSel();
    // The new index holds in both directions although the item is deleted first: moving A down in
    // A B C leaves B C, and inserting at 1 gives B A C.
    const int nNew = bUp ? nSel - 1 : nSel + 1;
    if (nSel < 0 || nNew < 0 || nNew >= m_wndQATList.GetCount())
        return;
    CString strText;
    m_wndQATList.GetText(nSel, strText);
    // Read before the delete, which drops the item's pointer along with its text.
    void* pData = m_wndQATList.GetItemDataPtr(nSel);
    m_wndQATList.DeleteString(nSel);
    const int nIndex = m_wndQATList.InsertString(nNew, strText);
    m_wndQATList.SetItemDataPtr(nIndex, pData);
    m_wndQATList.SetCurSel(nIndex);
    UpdateMoveButtons();
}

void CRAZPRibbonCustomizePage::OnUp()
{
    Move(TRUE);
}

void CRAZPRibbonCustomizePage::OnDown()
{
    Move(FALSE);
}

void CRAZPRibbonCustomizePage::OnResetCommands()
{
    // The ribbon's own question: the toolbar reset question names a toolbar.
    CString strPrompt;
    {
        CRAZPLocalResource locaRes;
        strPrompt.LoadString(IDS_RAZP_RIBBON_QAT_RESET_PROMPT);
    }
    // Asked after the local resource object has gone out of scope. Cancel leaves the list as it
    // is.
    if (AfxMessageBox(strPrompt, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK || m_pRibbonBar == NULL)
        return;
    // Refills only the list; the bar itself keeps its commands until OnOK.
    m_wndQATList.FillFromIDs(m_pRibbonBar->GetQuickAccessToolbar().GetDefaultCommands(), FALSE);
    UpdateAddButton();
    UpdateMoveButtons();
}

void CRAZPRibbonCustomizePage::OnKeyboard()
{
    CRAZPRibbonKeyboardCustomizeDlg dlg(m_pRibbonBar, this);
    dlg.EnableDocTemplates(TRUE);
    dlg.DoModal();
}

void CRAZPRibbonCustomizePage::OnOK()
{
    // Brings the check box state into m_bQAToolbarOnBottom before it is used below.
    UpdateData(TRUE);
    if (m_pRibbonBar != NULL) {
        CList<UINT, UINT> lstCommands;
        for (int i = 0; i < m_wndQATList.GetCount(); i++) {
            CRAZPBaseRibbonElement* pElem = m_wndQATList.GetElement(i);
            if (pElem != NULL)
                lstCommands.AddTail(pElem->GetID());
        }
        // Commands and position are both set before the layout, so one pass covers both changes.
        m_pRibbonBar->SetQuickAccessCommands(lstCommands);
        m_pRibbonBar->SetQuickAccessToolbarOnTop(!m_bQAToolbarOnBottom);
        m_pRibbonBar->AdjustLayout();
        CFrameWnd* pFrame = m_pRibbonBar->GetParentFrame();
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL) {
            // The frame's layout reaches the program's hooks, which may end
            // the dialog or the frame.
            CRAZPSenderGuard guard(this);
            guard.Watch(pFrame);
            // If the page or the frame did not survive the layout, the base class is not called,
            // as this object may no longer exist.
            if (!RAZPNotify(guard, [&] { pFrame->RecalcLayout(TRUE); }))
                return;
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    CRAZPPropertyPage::OnOK();
}

// ---------------------------------------------------------------------------
// Sheet

CRAZPRibbonCustomize::CRAZPRibbonCustomize(CWnd* pWndParent, CRAZPRibbonBar* pRibbonBar)
    : CRAZPPropertySheet(_T(""), pWndParent), m_pPage(NULL)
{
    // Leaves out the Apply button: changes go to the bar through OnOK. The flag has to be set
    // before the sheet's window is created.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // In scope while the page is constructed, which is when its dialog template is named.
    CRAZPLocalResource locaRes;
    m_pPage = new CRAZPRibbonCustomizePage(pRibbonBar);
    AddPage(m_pPage);
}

CRAZPRibbonCustomize::~CRAZPRibbonCustomize()
{
    // MFC does not delete pages given to AddPage, so the sheet frees the page it made.
    delete m_pPage;
}
