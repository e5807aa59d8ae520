// Commands page of the customize sheet and its command list.
#include "RAZPCustomizePage.h"

#include <afxole.h>

#include "RAZPCommandManager.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPNotify.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarDropSource.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPVisualManager.h"
#include "../../res/toolkit/customize_ids.h"

// ---------------------------------------------------------------------------
// CButtonsTextList
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonsTextList, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CButtonsTextList::CButtonsTextList() : m_iButtonWidth(0), m_iButtonHeight(0)
{
}

void CButtonsTextList::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    const CSize sizeMenuImage = CRAZPToolBar::GetMenuImageSize();
    m_iButtonWidth = sizeMenuImage.cx + 6;
    m_iButtonHeight = sizeMenuImage.cy + 6;
    // A list box created from a dialog template is measured before it is subclassed, when
    // MeasureItem cannot yet answer, so the height is set here too. Images 16 high give rows of
    // 22.
    if (GetSafeHwnd() != NULL)
        SetItemHeight(0, m_iButtonHeight);
}

void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    // Only ever raises the height. Before PreSubclassWindow has run, m_iButtonHeight is 0 and the
    // proposed height stands.
    if (lpMIS != NULL && (int)lpMIS->itemHeight < m_iButtonHeight)
        lpMIS->itemHeight = (UINT)m_iButtonHeight;
}

void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Windows passes the item ID -1 for an empty list that has the focus; the cast makes it
    // negative, so nothing is drawn.
    if (lpDIS == NULL || (int)lpDIS->itemID < 0 || (int)lpDIS->itemID >= GetCount())
        return;
    CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)GetItemDataPtr((int)lpDIS->itemID);
    // GetItemDataPtr answers -1 on failure, and an item whose data was not set holds NULL.
    if (pButton == NULL || pButton == (void*)-1)
        return;

    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;

    // The shown text (maybe the list text) is drawn, then the button's own
    // text comes back.
    const CString strOwnText = pButton->m_strText;
    GetText((int)lpDIS->itemID, pButton->m_strText);

    CRAZPVisualManager::GetInstance()->FillCommandsListItem(pDC, rect, FALSE);
    // A selected row is drawn as selected only while the list has the focus.
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) && (lpDIS->itemState & ODS_FOCUS);
    pButton->OnDrawOnCustomizeList(pDC, rect, bSelected);

    pButton->m_strText = strOwnText;
}

BOOL CButtonsTextList::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // Uses the same fill as DrawItem, so the area below the last item matches the rows.
    CRAZPVisualManager::GetInstance()->FillCommandsListItem(pDC, rectClient, FALSE);
    return TRUE;
}

// The second press of a double click is a press of its own: it selects
// and may start a drag.
void CButtonsTextList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CButtonsTextList::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The list's notices (the focus it takes, the selection) go to the page,
    // whose handler may close the sheet with this list. The focus is taken
    // first: the system's handling of the press then sends no focus notice.
    CRAZPSenderGuard guard(this);
    // When RAZPNotify answers FALSE the handler leaves at once without touching a member, because
    // the list may no longer exist.
    if (::GetFocus() != m_hWnd && !RAZPNotify(guard, [&] { SetFocus(); }))
        return;
    if (!RAZPNotify(guard, [&] { CListBox::OnLButtonDown(nFlags, point); }))
        return;

    const int iSel = GetCurSel();
    if (iSel < 0)
        return;
    CRect rectItem;
    // A press below the last item can leave an earlier selection in place; without this test it
    // would drag that item.
    if (GetItemRect(iSel, rectItem) == LB_ERR || !rectItem.PtInRect(point))
        return;
    CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)GetItemDataPtr(iSel);
    if (pButton == NULL || pButton == (void*)-1)
        return;

    // The list box ends its own tracking before the drag loop runs.
    if (!RAZPSendNotice(guard, this, WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y)))
        return;

    COleDataSource srcItem;
    // User data 1 marks a button dragged out of the commands list.
    pButton->m_dwData = 1;
    // The mark has to be set before the drag data is prepared and is taken back right after, since
    // the same button stays in the list for later drags.
    pButton->PrepareDrag(srcItem);
    pButton->m_dwData = 0;

    HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(0x3F05));
    if (hCursor != NULL)
        ::SetCursor(hCursor);

    // GetItemRect answers in client coordinates, while DoDragDrop expects its start rectangle in
    // screen coordinates.
    ClientToScreen(rectItem);
    // The drop source is shared by all drags, so the flag left by the previous one is cleared
    // first.
    CRAZPToolBar::m_DropSource.m_bDragStarted = FALSE;
    srcItem.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectItem, &CRAZPToolBar::m_DropSource);
}

// ---------------------------------------------------------------------------
// CRAZPCustomizePage
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPCustomizePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPCustomizePage, CPropertyPage)
    ON_LBN_SELCHANGE(IDC_RAZP_CATEGORIES, OnCategoryChanged)
    ON_LBN_SELCHANGE(IDC_RAZP_COMMANDS, OnCommandChanged)
END_MESSAGE_MAP()

CRAZPCustomizePage::CRAZPCustomizePage() : CPropertyPage(IDD_RAZP_CUSTOMIZE_COMMANDS), m_pSelButton(NULL)
{
}

CRAZPCustomizePage::~CRAZPCustomizePage()
{
}

void CRAZPCustomizePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_CATEGORIES, m_wndCategory);
    DDX_Control(pDX, IDC_RAZP_COMMANDS, m_wndCommandsList);
    DDX_Text(pDX, IDC_RAZP_COMMAND_DESCRIPTION, m_strButtonDescription);
}

BOOL CRAZPCustomizePage::OnInitDialog()
{
    // The base class runs the data exchange that attaches the two list controls, so it has to come
    // before they are filled.
    CPropertyPage::OnInitDialog();

    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    if (pSheet != NULL)
        pSheet->FillCategoriesListBox(m_wndCategory, TRUE);

    m_wndCategory.SetCurSel(0);
    // SetCurSel sends no selection notice, so the handler is called by hand. If the parent is not
    // the customize sheet, no category was added and the handler returns early.
    OnCategoryChanged();
    return TRUE;
}

// Refills the command list from the CObList kept as the category's item data. The rows store
// pointers to that list's buttons, not copies, so the buttons must outlive the rows.
void CRAZPCustomizePage::OnCategoryChanged()
{
    UpdateData(TRUE);
    const int iSel = m_wndCategory.GetCurSel();
    if (iSel < 0)
        return;

    CWaitCursor wait;
    // Painting stays off until the end of the method; a return added below would leave it off.
    // Turning it on again does not repaint the list, hence the Invalidate there.
    m_wndCommandsList.SetRedraw(FALSE);
    m_wndCommandsList.ResetContent();

    CString strCategory;
    m_wndCategory.GetText(iSel, strCategory);
    const BOOL bAllCommands = strCategory == m_strAllCommands;
    // Besides clearing the description this resets m_pSelButton, which would otherwise still point
    // to a button of the previous category.
    ShowCommandDescription(NULL);

    CObList* pCategoryButtonsList = (CObList*)m_wndCategory.GetItemDataPtr(iSel);
    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    if (pCategoryButtonsList != NULL && pCategoryButtonsList != (void*)-1)
    {
        for (POSITION pos = pCategoryButtonsList->GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pCategoryButtonsList->GetNext(pos);
            // Set when RAZPGetCmdImage finds no image (-1) for the command. The ID -1 is not
            // looked up and leaves the flag FALSE.
            pButton->m_bUserImage =
                pButton->m_nID != (UINT)-1 && RAZPGetCmdImage(pButton->m_nID, FALSE) == -1;

            CString strText = pButton->m_strText;
            if (!pButton->m_strListText.IsEmpty())
            {
                // The longer list text tells apart buttons that share a text: if two in the
                // category are named Options, the count is 2 and both rows show their list text.
                // Among all commands it is used without counting.
                if (bAllCommands ||
                    (pSheet != NULL && pSheet->GetCountInCategory(strText, *pCategoryButtonsList) > 1))
                    strText = pButton->m_strListText;
            }

            int iIndex = -1;
            if (bAllCommands)
            {
                // Sorted by a case-sensitive comparison.
                const int nCount = m_wndCommandsList.GetCount();
                int iInsertAt = nCount;
                for (int i = 0; i < nCount; i++)
                {
                    CString strItem;
                    m_wndCommandsList.GetText(i, strItem);
                    // Stops at the first greater text, so equal texts keep the order they came in.
                    // With Copy and Paste listed, Cut passes Copy, stops at Paste and goes in at
                    // 1.
                    if (strItem.Compare(strText) > 0)
                    {
                        iInsertAt = i;
                        break;
                    }
                }
                // InsertString puts the row exactly where told, and -1 appends it.
                iIndex = m_wndCommandsList.InsertString(iInsertAt == nCount ? -1 : iInsertAt, strText);
            }
            else
                iIndex = m_wndCommandsList.AddString(strText);
            // A negative index means the row was not added, so there is nothing to attach the
            // button to.
            if (iIndex >= 0)
                m_wndCommandsList.SetItemDataPtr(iIndex, pButton);
        }
    }

    m_wndCommandsList.SetRedraw(TRUE);
    m_wndCommandsList.Invalidate();
}

void CRAZPCustomizePage::OnCommandChanged()
{
    const int iSel = m_wndCommandsList.GetCurSel();
    CRAZPToolbarButton* pButton = NULL;
    if (iSel >= 0)
    {
        void* pData = m_wndCommandsList.GetItemDataPtr(iSel);
        // An item data of -1 is the list's error value, not a button; pButton then stays NULL and
        // the description is cleared.
        if (pData != (void*)-1)
            pButton = (CRAZPToolbarButton*)pData;
    }
    ShowCommandDescription(pButton);
}

void CRAZPCustomizePage::ShowCommandDescription(CRAZPToolbarButton* pButton)
{
    m_strButtonDescription.Empty();
    if (pButton != NULL)
    {
        // ID 0 has no prompt to look up, so the button's own text serves as the description.
        if (pButton->m_nID == 0)
            m_strButtonDescription = pButton->m_strText;
        else
        {
            CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
            CFrameWnd* pFrame = pSheet != NULL ? pSheet->GetParentFrame() : NULL;
            // The frame supplies the command's prompt. Without a sheet or a frame window the
            // description stays empty.
            if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
                pFrame->GetMessageString(pButton->m_nID, m_strButtonDescription);
        }
    }
    m_pSelButton = pButton;
    // The exchange needs the page's window; before it exists only the members are updated.
    if (GetSafeHwnd() != NULL)
        UpdateData(FALSE);
}
