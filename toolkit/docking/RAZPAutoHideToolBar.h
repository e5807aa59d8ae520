// One auto-hidden pane (or a group of them that were tabs of one tabbed bar)
// at the frame edge: a thin bar holding the pane's button, docked in a row of
// the edge's auto-hide dock bar. Hovering a button slides its pane in.
#pragma once
#include "RAZPControlBar.h"

class CRAZPAutoHideButton;
class CRAZPDockingControlBar;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPAutoHideToolBar : public CRAZPControlBar
{
    DECLARE_DYNCREATE(CRAZPAutoHideToolBar)

public:
    CRAZPAutoHideToolBar();
    virtual ~CRAZPAutoHideToolBar();

    virtual CSize CalcBarSize(int nLength, BOOL bVertDock) override;
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;
    virtual void DoPaint(CDC* pDC) override;
    virtual BOOL IsShownInBarsMenu() const override { return FALSE; }
    virtual void SetActiveInGroup(BOOL bActive) override;
    virtual BOOL ShowDockingStateMenu(int, int) override { return FALSE; }

    CRAZPAutoHideButton* AddAutoHideWindow(CRAZPDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    BOOL RemoveAutoHideWindow(CRAZPDockingControlBar* pAutoHideWnd);
    void UnSetAutoHideMode(CRAZPDockingControlBar* pFirstBarInGroup);
    int GetVisibleButtonsCount() const;
    CRAZPAutoHideButton* FindButton(CRAZPDockingControlBar* pAutoHideWnd) const;
    CRAZPAutoHideButton* ButtonFromPoint(CPoint pt) const;
    CRAZPDockingControlBar* GetFirstPane() const;
    BOOL SetButtonVisible(CRAZPDockingControlBar* pAutoHideWnd, BOOL bShow);
    // Before it leaves its row for good: the neighbours in its group take
    // over the first, last and active roles it holds.
    void HandOnGroupRoles();
    void UpdateVisibility();
    void RemoveAllButtons();
    int GetButtonCount() const { return (int)m_lstAutoHideButtons.GetCount(); }
    const CObList& GetButtons() const { return m_lstAutoHideButtons; }
    BOOL IsHoverPending() const { return m_bReadyToDisplayAHWnd; }
    UINT_PTR GetHoverTimer() const { return m_nDisplayAHWndTimerID; }

    // The classes the dock manager creates toolbars and buttons from.
    static CRuntimeClass* s_pAutoHideToolBarRTC;
    static CRuntimeClass* s_pAutoHideButtonRTC;
    static UINT s_nHoverDelay;   // 400 ms

    CObList m_lstAutoHideButtons;              // owned
    CRAZPAutoHideButton* m_pHighlightedButton; // kept: set by nothing; cleared where a button is deleted (RemoveAutoHideWindow, RemoveAllButtons)
    BOOL m_bReadyToDisplayAHWnd;               // a hover is pending
    UINT_PTR m_nDisplayAHWndTimerID;           // timer 1 while it runs

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnNcDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
