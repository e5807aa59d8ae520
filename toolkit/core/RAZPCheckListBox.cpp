// Check list box with lockable check boxes.
#include "RAZPCheckListBox.h"

#include "RAZPNotify.h"

#include <algorithm>

// Keeps one lock flag per list item in m_arCheckData, where TRUE means the check box may be
// changed. The string messages pass through the base class first when items are added or deleted,
// and then the array is moved in step, so that index n stays the flag of item n. The mouse and
// Space handlers look up that flag and stop before the base class can toggle a locked item.
BEGIN_MESSAGE_MAP(CRAZPExCheckList, CCheckListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_MESSAGE(LB_ADDSTRING, OnLBAddString)
    ON_MESSAGE(LB_INSERTSTRING, OnLBInsertString)
    ON_MESSAGE(LB_DELETESTRING, OnLBDeleteString)
    ON_MESSAGE(LB_RESETCONTENT, OnLBResetContent)
END_MESSAGE_MAP()

CRAZPExCheckList::CRAZPExCheckList()
{
}

CRAZPExCheckList::~CRAZPExCheckList()
{
}

void CRAZPExCheckList::EnableCheck(int nIndex, BOOL bEnable)
{
    if (nIndex < 0 || nIndex >= (int)m_arCheckData.GetSize())
        AfxThrowInvalidArgException();
    m_arCheckData[nIndex] = bEnable;
}

BOOL CRAZPExCheckList::IsCheckEnabled(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_arCheckData.GetSize())
        AfxThrowInvalidArgException();
    return m_arCheckData[nIndex];
}

BOOL CRAZPExCheckList::IsLockedCheckPoint(CPoint point)
{
    BOOL bInCheck = FALSE;
    int nIndex = CheckFromPoint(point, bInCheck);
    // The index is tested as well as bInCheck, so a point on no item, or on one without a flag,
    // counts as unlocked.
    return bInCheck && nIndex >= 0 && nIndex < (int)m_arCheckData.GetSize() &&
           !m_arCheckData[nIndex];
}

void CRAZPExCheckList::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The focus it takes tells the parent, whose handler may destroy the list.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { SetFocus(); }))
        return;
    if (IsLockedCheckPoint(point))
    {
        ::MessageBeep((UINT)-1);
        // The base class is skipped, so this press does not select the item either, though the
        // list already has the focus.
        return;
    }
    CCheckListBox::OnLButtonDown(nFlags, point);
}

void CRAZPExCheckList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsLockedCheckPoint(point))
    {
        ::MessageBeep((UINT)-1);
        return;
    }

    CCheckListBox::OnLButtonDblClk(nFlags, point);

    // Every unlocked double click tells the parent to look at the checks
    // again, wherever it landed.
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

void CRAZPExCheckList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE)
    {
        int nIndex = GetCaretIndex();
        if (nIndex >= 0 && nIndex < (int)m_arCheckData.GetSize() && !m_arCheckData[nIndex])
        {
            ::MessageBeep((UINT)-1);
            return;
        }
    }
    CCheckListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CRAZPExCheckList::OnNewItem(int nIndex)
{
    // A failed add or insert returns LB_ERR or LB_ERRSPACE, both negative, and leaves the flags
    // alone.
    if (nIndex < 0)
        return;

    int nCount = GetCount();
    m_arCheckData.SetSize(nCount);
    // Moves later flags up, from the end down so that none is overwritten before it is copied.
    // Inserting at 0 into TRUE, FALSE gives TRUE, TRUE, FALSE.
    for (int i = nCount - 1; i > nIndex; i--)
        m_arCheckData[i] = m_arCheckData[i - 1];
    if (nIndex < nCount)
        m_arCheckData[nIndex] = TRUE;
}

LRESULT CRAZPExCheckList::OnLBAddString(WPARAM wParam, LPARAM lParam)
{
    LRESULT lRes = CCheckListBox::OnLBAddString(wParam, lParam);
    // The result is the place the item really got, which in a sorted list need not be the end.
    OnNewItem((int)lRes);
    return lRes;
}

LRESULT CRAZPExCheckList::OnLBInsertString(WPARAM wParam, LPARAM lParam)
{
    LRESULT lRes = CCheckListBox::OnLBInsertString(wParam, lParam);
    OnNewItem((int)lRes);
    return lRes;
}

LRESULT CRAZPExCheckList::OnLBDeleteString(WPARAM wParam, LPARAM lParam)
{
    LRESULT lRes = CCheckListBox::OnLBDeleteString(wParam, lParam);
    // A refused deletion must keep its flag, or the flags after it would slip to the wrong items.
    if (lRes != LB_ERR && (int)wParam >= 0 && (int)wParam < (int)m_arCheckData.GetSize())
        m_arCheckData.RemoveAt((int)wParam);
    return lRes;
}

LRESULT CRAZPExCheckList::OnLBResetContent(WPARAM wParam, LPARAM lParam)
{
    m_arCheckData.RemoveAll();
    return CCheckListBox::OnLBResetContent(wParam, lParam);
}
