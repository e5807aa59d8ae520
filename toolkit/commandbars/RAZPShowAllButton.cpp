/*
 * Draws and runs the menu item that expands a shortened popup to all its commands.
 * ActivatePopupMenu appends it when the bar does not end with one already. A direct click, or
 * OpenPopupMenu, expands the popup at once through ExpandToAllItems; a delayed click only starts
 * the bar's timer, and only while g_bShowAllMenusAfterDelay is set.
 */
#include "RAZPShowAllButton.h"

#include "RAZPGlobalData.h"
#include "RAZPKeyHelper.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPVisualManager.h"

BOOL g_bShowAllMenusAfterDelay = TRUE;

IMPLEMENT_DYNCREATE(CRAZPShowAllButton, CRAZPToolbarMenuButton)

CRAZPShowAllButton::CRAZPShowAllButton()
{
}

CRAZPShowAllButton::~CRAZPShowAllButton()
{
}

SIZE CRAZPShowAllButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL)
{
    return CSize(50, CRAZPVisualManager::GetInstance()->GetShowAllItemHeight(pDC, sizeDefault));
}

void CRAZPShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL, BOOL,
                                BOOL bHighlight, BOOL, BOOL)
{
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CRect rectItem = rect;
    rectItem.DeflateRect(1, 1);
    FillInterior(pDC, rectItem, bHighlight);
    const BOOL bPressed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    // Highlight wins here: an item both highlighted and pressed gets state 2, while the border
    // test below puts pressed first and passes 1.
    pVM->DrawShowAllItem(pDC, rectItem, bHighlight ? 2 : bPressed ? 1 : 0);

    if (bPressed)
        pVM->DrawButtonBorder(pDC, this, rectItem, 1);
    else if (bHighlight)
        pVM->DrawButtonBorder(pDC, this, rectItem, 2);
}

BOOL CRAZPShowAllButton::OnClick(CWnd*, BOOL bDelay)
{
    CRAZPPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
    if (pBar == NULL)
        return FALSE;

    if (!bDelay)
    {
        CRAZPPopupMenu* pPopup = pBar->GetPopupMenu();
        if (pPopup != NULL)
            pPopup->ExpandToAllItems();
        // The expansion makes the bar's items again, so no member is touched after it.
        return TRUE;
    }
    if (g_bShowAllMenusAfterDelay)
        pBar->StartPopupMenuTimer(this, 2);
    return TRUE;
}

BOOL CRAZPShowAllButton::OpenPopupMenu(CWnd* pWnd)
{
    return OnClick(pWnd, FALSE);
}

INT_PTR CRAZPShowAllButton::OnToolHitTest(const CWnd*, TOOLINFO* pTI)
{
    if (pTI == NULL)
        return FALSE;

    CString strFormat;
    if (!strFormat.LoadString(16025))
        strFormat = _T("Expand (%s)");

    ACCEL accel;
    // Ctrl+Down must match the key on which the popup's OnKeyDown calls ExpandToAllItems.
    accel.fVirt = FVIRTKEY | FCONTROL;
    accel.key = VK_DOWN;
    accel.cmd = 0;
    CRAZPKeyHelper helper(&accel);
    CString strKey;
    helper.Format(strKey);

    CString strText;
    strText.Format(strFormat, (LPCTSTR)strKey);

    // The tooltip owns the text.
    const size_t nLen = (size_t)strText.GetLength() + 1;
    // The size includes the terminating null: 10 characters take 11 TCHARs, 22 bytes in a Unicode
    // build.
    LPTSTR lpszText = (LPTSTR)malloc(nLen * sizeof(TCHAR));
    if (lpszText == NULL)
        return FALSE;
    memcpy(lpszText, (LPCTSTR)strText, nLen * sizeof(TCHAR));
    pTI->lpszText = lpszText;
    pTI->uId = 0;
    return TRUE;
}
