// Check list box whose items' check boxes can be locked: a locked check
// cannot be changed with the mouse or the Space key, and each try beeps.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CRAZPExCheckList : public CCheckListBox
{
public:
    CRAZPExCheckList();
    virtual ~CRAZPExCheckList();

    // Index from 0 to GetCount() - 1; any other index throws the framework's
    // invalid-argument exception.
    void EnableCheck(int nIndex, BOOL bEnable = TRUE);
    BOOL IsCheckEnabled(int nIndex) const;

    // Number of lock entries (one per item).
    int GetLockCount() const { return (int)m_arCheckData.GetSize(); }

protected:
    void OnNewItem(int nIndex);
    BOOL IsLockedCheckPoint(CPoint point);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnLBAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBResetContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    CArray<BOOL, BOOL> m_arCheckData;
};
