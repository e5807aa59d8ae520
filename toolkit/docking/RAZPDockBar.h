// The strip along one edge of a frame's client area into which fixed-size
// bars dock. It holds an ordered list of rows and grows and shrinks across
// its edge as rows come, go, show, hide or change thickness; it decides which
// row a docking or dragged bar goes to. Rows place the bars inside them.
#pragma once
#include "RAZPBaseControlBar.h"
#include <afxcoll.h>

class CRAZPControlBar;
class CRAZPDockBarRow;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPDockBar : public CRAZPBaseControlBar
{
    DECLARE_DYNCREATE(CRAZPDockBar)

public:
    CRAZPDockBar();
    virtual ~CRAZPDockBar();

    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;
    virtual BOOL CanAcceptBar(const CRAZPBaseControlBar* pBar) const override;
    virtual void RepositionContents() override;
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;
    virtual BOOL IsResizable() const override { return FALSE; }
    virtual BOOL AllowInsertBefore() const override { return FALSE; }
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    virtual void PostNcDestroy() override;

    // Slots 142 to 161.
    virtual BOOL IsAnyBarMoving() const;
    virtual CRAZPDockBarRow* CreateRow(CRAZPDockBar* pParentDockBar, int nOffset, int nRowHeight);
    virtual BOOL DockControlBar(CRAZPControlBar* pBar, int nMethod, LPCRECT lpRect = NULL);
    virtual BOOL DockControlBarBefore(CRAZPControlBar* pBar, CRAZPControlBar* pTarget);
    virtual void RemoveControlBar(CRAZPControlBar* pBar, int nIgnored = 0);
    // One drag step (dx, dy) of a docked bar whose full-size rectangle the
    // drag has already moved by the step; TRUE when the bar floated.
    virtual BOOL MoveControlBar(CRAZPControlBar* pBar, UINT nIgnored, int dx, int dy);
    virtual void OnInsertRow(POSITION pos);
    virtual void OnRemoveRow(POSITION pos, BOOL bByShow = FALSE);
    virtual int OnResizeRow(CRAZPDockBarRow* pRow, int nOffset);
    virtual void OnShowRow(POSITION pos, BOOL bShow);
    virtual void SpareHook(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) {}
    virtual void AdjustRowsToRect(const RECT* pNewRect);
    virtual void RecordFullSizeRects();
    virtual BOOL ShowControlBarInRow(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay,
                                     BOOL bActivate);
    virtual CRAZPBaseControlBar* BarFromPoint(CPoint pt);
    virtual void AdjustFrameLayout();
    virtual UINT GetDockBarID() const { return m_nDockBarID; }
    virtual BOOL SetDockBarRect(const CWnd* pWndInsertAfter, const RECT* pRect, UINT nFlags);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwDockingFlags,
                        CCreateContext* pContext = NULL);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          DWORD dwDockingFlags, CCreateContext* pContext = NULL);

    CRAZPDockBarRow* InsertRow(POSITION posBefore, int nHeight);
    // Lists the bar (before posBefore, or last) and places it in the row.
    // Listed first: a bar its handlers close while it is placed leaves the
    // list and the row. FALSE when the bar or this dock bar is gone.
    BOOL PlaceBarInRow(CRAZPDockBarRow* pRow, CRAZPControlBar* pBar, int nMethod, LPCRECT lpRect, BOOL bAfterLast,
                       POSITION posBefore = NULL);
    void RemoveRow(CRAZPDockBarRow* pRow);
    int ResizeRow(CRAZPDockBarRow* pRow, int nNewHeight, BOOL bAdjustFrame = TRUE);
    void ShowRow(CRAZPDockBarRow* pRow, BOOL bShow, BOOL bAdjustFrame);
    void ResizeDockBar(int nOffset, BOOL bAdjustFrame);
    void SwapRows(CRAZPDockBarRow* pFirst, CRAZPDockBarRow* pSecond);
    CRAZPDockBarRow* GetNextVisibleRow(POSITION& pos, BOOL bForward);
    CRAZPDockBarRow* RowFromPoint(CPoint pt, BOOL& bBefore);
    CRAZPDockBarRow* RowFromClientPoint(CPoint pt);
    CRAZPDockBarRow* FindRowOfBar(const CRAZPBaseControlBar* pBar) const;
    int GetRowIndex(const CRAZPDockBarRow* pRow) const;
    CRAZPControlBar* BarFromID(UINT nID);
    // The row at an index for a layout being restored: rows of nHeight are
    // added up to the index; an index no saved layout can hold gives one new
    // row at the end, a negative index counts as 0.
    CRAZPDockBarRow* RestoredRow(int nIndex, int nHeight);

    const CObList& GetControlBars() const { return m_lstControlBars; }
    const CObList& GetRows() const { return m_lstDockBarRows; }
    // Thickness checks of the dock bar against its rows; TRUE when the rows'
    // offsets follow the visible rows and the thickness equals their sum.
    BOOL IsSane() const;

protected:
    CObList m_lstControlBars;   // docked bars, in docking order
    CObList m_lstDockBarRows;   // owned rows, by offset
    UINT m_nDockBarID;

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
