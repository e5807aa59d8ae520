// Column header that paints itself through the visual manager: item frames
// with pressed and hot states, images, bitmaps, text and sort arrows. Keeps a
// sort state per column.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

#ifndef afx_msg
#define afx_msg
#endif

class CRAZPHeaderCtrl : public CHeaderCtrl
{
    DECLARE_DYNAMIC(CRAZPHeaderCtrl)

public:
    CRAZPHeaderCtrl();
    virtual ~CRAZPHeaderCtrl();

    // A negative column clears every state. Otherwise the column gets 1
    // (ascending) or -1 (descending); other columns are cleared unless bAdd
    // is set and multiple sort is on.
    void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // 1 ascending, -1 descending, 0 not sorted.
    int GetColumnState(int nColumn) const;
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    int GetHighlightedItem() const { return m_nHighlightedItem; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }

protected:
    virtual void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnFillBackground(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect rectArrow);

    virtual void PreSubclassWindow();

    void CheckDialogParent();
    HFONT SelectFont(CDC* pDC);
    void RedrawNow();

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CMap<int, int, int, int> m_mapColumnsStatus;
    BOOL m_bIsMousePressed;
    BOOL m_bMultipleSort;
    BOOL m_bAscending;
    int m_nHighlightedItem;
    BOOL m_bTracked;
    BOOL m_bIsDlgControl;
    HFONT m_hFont;
};
