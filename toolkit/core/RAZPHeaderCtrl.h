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
    // The item whose rectangle holds the point (zero-wide items hold none), -1 none.
    int ItemFromPoint(CPoint point) const;
    // Whether the point lies on a divider's zone (of the system's hit test).
    BOOL IsOnDivider(CPoint point) const;
    // Whether the point lies within a few pixels of a divider's line (the
    // right edge of an item). The system's divider zone reaches 10 pixels
    // into the items on either side, over the first letters of a label: a
    // point of it beyond this reach is the item's.
    BOOL IsWithinDividerReach(CPoint point) const;
    // The system's hit test (HDM_HITTEST), but a point of a divider's zone
    // beyond the reach of its line is on the item holding it (HHT_ONHEADER)
    // or, outside every item, nowhere (HHT_NOWHERE, -1).
    int HitTestPoint(CPoint point, UINT& nFlags) const;
    // Makes the press the item's, given at its middle, if that middle is the
    // item's own (a narrow item's divider zones may cover it).
    BOOL TakePressForItem(int iItem);
    // The mouse message passed on as given, or, while a press is the
    // item's instead of a divider's, at the item's middle when over it.
    LRESULT PassMouse(UINT nMsg, UINT nFlags, CPoint point);

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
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
    // A press on the divider of a column that may not be resized (its
    // HDN_BEGINTRACK was refused, as a hidden column's is) lands inside the
    // next item (the system's divider zone reaches 10 pixels into it): it
    // is that item's press, given at the item's middle; so is a press on a
    // divider's zone beyond the reach of its line. The item (-1 none) and
    // that point, kept for the press's moves, its release and the double
    // click that may follow.
    int m_iItemInsteadOfDivider;
    CPoint m_ptItemMiddle;
    BOOL m_bItemPressHeld;  // the press has not been released yet
};
