// The strip along one frame edge that holds the auto-hide toolbars of the
// panes auto-hidden on that edge, all in one row, grouped by the tabbed bar
// they came from; it restores panes (a whole group as one tabbed bar).
#pragma once
#include "RAZPDockBar.h"

class CRAZPAutoHideToolBar;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPAutoHideDockBar : public CRAZPDockBar
{
    DECLARE_DYNCREATE(CRAZPAutoHideDockBar)

public:
    CRAZPAutoHideDockBar();
    virtual ~CRAZPAutoHideDockBar();

    virtual BOOL CanAcceptBar(const CRAZPBaseControlBar* pBar) const override;
    virtual BOOL DockControlBar(CRAZPControlBar* pBar, int nMethod, LPCRECT lpRect = NULL) override;
    virtual void AdjustRowsToRect(const RECT* pNewRect) override;
    virtual BOOL SpareAutoHideQuery() { return FALSE; }

    // Restores the panes of the toolbar's group (NULL: of every group).
    void UnSetAutoHideMode(CRAZPAutoHideToolBar* pAutoHideToolbar);
    void SetOffsetLeft(int nOffset) { m_nOffsetLeft = nOffset; }
    void SetOffsetRight(int nOffset) { m_nOffsetRight = nOffset; }
    int GetOffsetLeft() const { return m_nOffsetLeft; }
    int GetOffsetRight() const { return m_nOffsetRight; }

    static int s_nExtraSpace;   // 2, added to the row's thickest bar

    int m_nOffsetLeft;    // before the first toolbar of the row
    int m_nOffsetRight;   // at the far corner (not read here)

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
