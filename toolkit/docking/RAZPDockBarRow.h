// One row of a dock bar: a band at an offset from the dock bar's near edge
// in which fixed-size bars sit side by side. It keeps its bars in along-row
// order, places arriving bars, shrinks and grows them with the dock bar and
// moves a dragged bar. The interval arithmetic lives in RAZPRowGeometry.
#pragma once
#include <afxwin.h>
#include <afxcoll.h>
#include "RAZPDockingStyles.h"
#include "RAZPRowGeometry.h"
#include "RAZPNotify.h"

class CRAZPDockBar;
class CRAZPControlBar;
class CRAZPBaseControlBar;

class CRAZPDockBarRow : public CObject
{
    DECLARE_DYNAMIC(CRAZPDockBarRow)

public:
    CRAZPDockBarRow(CRAZPDockBar* pParent, int nOffset, int nHeight);
    virtual ~CRAZPDockBarRow();

    // Read as gone by a guard once the row is deleted (its dock bar deletes
    // a row whose last bar leaves it, even from a bar's hook).
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

    virtual BOOL Create() { return TRUE; }
    virtual void GetRemainingRect(RECT* pRect);
    virtual int GetVisibleBarCount();
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz);
    virtual void AddBarAtRect(CRAZPControlBar* pBar, int nMethod, LPCRECT lpRect, BOOL bAfterLast);
    virtual void AddBarFromPoint(CRAZPControlBar* pBar, int nMethod);
    virtual void RemoveControlBar(CRAZPControlBar* pBar);
    virtual void ArrangeBarsInGroups(int nStart, int nGap);
    virtual BOOL SpareQuery() { return FALSE; }
    virtual int Resize(int nOffset);
    virtual void Move(int nOffset);
    virtual void ResolveLayout(CRAZPControlBar* pBar);
    virtual void ArrangeBars(const RECT* pNewRect, int nType, BOOL bGrew, int nAmount);
    virtual BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
    virtual void UpdateVisibleState(BOOL bDelay);
    virtual void ShowRow(BOOL bShow, BOOL bDelay);
    virtual BOOL ReplaceControlBar(CRAZPControlBar* pBarOld, CRAZPControlBar* pBarNew);
    virtual BOOL ShowControlBar(CRAZPControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual void OnBarResized(CRAZPBaseControlBar*) {}
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual int GetAvailableLength(BOOL bFullSize);
    virtual BOOL IsExclusiveRow() const;
    virtual void AddControlBar(CRAZPControlBar* pBar);

    void GetRowScreenRect(RECT* pRect) const;
    void GetRowClientRect(RECT* pRect) const;
    CRAZPControlBar* GetFirstVisibleBar(BOOL bFromStart);
    int GetLastBarEnd();
    int GetMaxBarThickness(BOOL bIncludeHidden);
    // FALSE: a bar's hook took the row away (the row is deleted).
    BOOL ExpandStretchedBars();
    void SyncFullSizeRects(BOOL bApply, CRAZPControlBar* pBarToSkip);
    void RedrawAllBars();
    void MoveBarToOffset(CRAZPControlBar* pBar, int nOffset);
    void OffsetBar(CRAZPControlBar* pBar, int nDelta, BOOL bForward);
    void MoveBarAlong(CRAZPControlBar* pBar, const RECT& rect);
    BOOL ShiftBars(CRAZPControlBar* pBar, int nDelta, BOOL bForward);
    BOOL GetRoom(CRAZPControlBar* pBar, BOOL bForward, int& nRoom);
    BOOL MoveBarBy(CRAZPControlBar* pBar, int dx, int dy, BOOL bAllowSwap);
    BOOL RepositionBars();
    // The bar's group: from the nearest earlier bar that starts a group to
    // the first one after it that ends one.
    void GetBarGroup(CRAZPControlBar* pBar, CObList& lstGroup);

    BOOL IsHorizontal() const { return (m_dwRowAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetRowOffset() const { return m_nRowOffset; }
    const CObList& GetControlBarList() const { return m_lstControlBars; }
    CRAZPDockBar* GetDockBar() const { return m_pParentDockBar; }
    void SetIncludeHidden(BOOL bInclude) { m_bIncludeHidden = bInclude; }

    // The row's bars as intervals along the row (screen coordinates).
    RAZPRowModel LoadModel(BOOL bFullSizeOnly = FALSE);
    // Moves every bar whose interval changed; the model may hold the bars in
    // another order, given by the list of bars it was loaded from. FALSE: a
    // bar's hook took the row away.
    BOOL ApplyModel(const RAZPRowModel& model, CObList& lstBarsInModelOrder);

    BOOL m_bIncludeHidden;   // hidden bars count as visible while set
    BOOL m_bVisible;
    int m_nRowHeight;
    int m_nRowOffset;
    CObList m_lstControlBars;
    DWORD m_dwRowAlignment;
    CRAZPDockBar* m_pParentDockBar;  // kept: the dock bar owns its rows and deletes them (RemoveRow, ~CRAZPDockBar)
    int m_nExtraSpace;       // added to the thickest bar
    int m_nExtraAlignment;   // 1: bars placed without a rectangle sit further across

protected:
    BOOL IsBarVisible(const CRAZPControlBar* pBar) const;
    int BarStart(const CRect& rect) const { return IsHorizontal() ? rect.left : rect.top; }
    int BarEnd(const CRect& rect) const { return IsHorizontal() ? rect.right : rect.bottom; }
    // Runs a geometry step on the model of the row and applies the result.
    // FALSE: a bar's hook took the row away.
    template <class F> BOOL RunModel(F step);
    int IndexOf(const CRAZPControlBar* pBar) const;

    CRAZPLiveMark m_liveMark;
};
