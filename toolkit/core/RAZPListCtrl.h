// Report-view list whose header is a CRAZPHeaderCtrl: sorting by a click on
// a column header, per-cell colours and fonts through virtual operations and
// an optional tint of the sorted column.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include "RAZPHeaderCtrl.h"

#ifndef afx_msg
#define afx_msg
#endif

class CRAZPListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CRAZPListCtrl)

public:
    CRAZPListCtrl();
    virtual ~CRAZPListCtrl();

    virtual CRAZPHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // Forgets the last sort: no column is sorted and the header shows no
    // arrow (for rows listed anew in an order of their own).
    void ResetSort();
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);
    virtual COLORREF GetCellTextColor(int nRow, int nColumn);
    virtual COLORREF GetCellBkColor(int nRow, int nColumn);
    virtual HFONT GetCellFont(int nRow, int nColumn, DWORD_PTR dwData = 0);
    // Attaches the embedded header to the list's header window. Only a list
    // in report view has a header to attach; other views get theirs when they
    // switch to report view (WM_STYLECHANGED).
    virtual BOOL InitHeader();

    BOOL IsMultipleSort() const { return m_wndHeader.IsMultipleSort(); }
    int GetSortColumn() const { return m_iSortedColumn; }
    BOOL IsSortAscending() const { return m_bAscending; }
    BOOL IsMarkSortedColumn() const { return m_bMarkSortedColumn; }
    COLORREF GetSortColumnColor() const { return m_clrSortedColumn; }

    BOOL InitList();
    void InitColors();

protected:
    virtual void PreSubclassWindow();

    static int CALLBACK CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnStyleChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRAZPHeaderCtrl m_wndHeader;
    int m_iSortedColumn;
    BOOL m_bAscending;
    BOOL m_bMarkSortedColumn;
    COLORREF m_clrSortedColumn;
    HFONT m_hOldFont;
};
