// The floating frame of several docking panes: the panes are laid out by the
// frame's own container tree with sliders between them. Panes are dropped
// beside a pane of the frame, whole frames are merged into it (beside a pane
// or as tabs), and the whole tree docks back to a frame edge at once. A
// frame without visible panes hides; one whose tree is empty destroys itself.
#pragma once
#include "RAZPBarContainerManager.h"
#include "RAZPMiniFrameWnd.h"

class CRAZPBarContainer;
class CRAZPDockingControlBar;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPMultiMiniFrameWnd : public CRAZPMiniFrameWnd
{
    DECLARE_SERIAL(CRAZPMultiMiniFrameWnd)

public:
    CRAZPMultiMiniFrameWnd();
    virtual ~CRAZPMultiMiniFrameWnd();

    // Merges another multi frame into this one at the cursor; TRUE when
    // nothing was done.
    virtual BOOL DockFrame(CRAZPMiniFrameWnd* pOtherFrame, int nMethod);
    // Docks a pane beside the pane under the cursor; TRUE when nothing was done.
    virtual BOOL DockPaneIntoFrame(CRAZPDockingControlBar* pBar);
    // Puts a pane back at its recent place in the tree.
    virtual BOOL AddRecentPane(CRAZPDockingControlBar* pBar);
    virtual void DockPaneBack(CRAZPDockingControlBar* pBar);
    virtual BOOL RegisterPane(CRAZPBaseControlBar* pBar, BOOL = FALSE, BOOL = FALSE);

    // Overrides of the single-bar frame.
    virtual void Serialize(CArchive& ar) override;
    virtual void PostNcDestroy() override;
    virtual BOOL CanBeAttached(CRAZPBaseControlBar* pBar) const override;
    virtual BOOL CanBeTabbed() const override;
    virtual void AddControlBar(CRAZPBaseControlBar* pBar) override;
    virtual int RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE,
                                 BOOL bHideWhenEmpty = FALSE) override;
    virtual void ReplaceControlBar(CRAZPBaseControlBar* pBarOrg, CRAZPBaseControlBar* pBarReplaceWith) override;
    virtual void UpdateCaptionVisibility() override;
    virtual BOOL DockFloatingBars(int nMethod, CRAZPBaseControlBar* pTargetPane, UINT_PTR nContinue = 0) override;
    virtual CRAZPControlBar* DockHostedPaneAtCursor(BOOL& bDocked) override;
    virtual BOOL DockToRecentSide() override;
    virtual int GetControlBarCount() const override;
    virtual int GetVisibleBarCount() const override;
    virtual CWnd* GetControlBar() const override;
    virtual CWnd* GetSingleVisibleBar() const override;
    virtual void SizeToBar() override;
    virtual CString GetCaptionText() override;
    virtual BOOL CalcExpectedDockedRect(CWnd* pWnd, CPoint point, CRect& rectResult, BOOL& bDrawTab,
                                        CRAZPBaseControlBar** ppTarget) override;
    virtual CRAZPBaseControlBar* BarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility) override;
    virtual void RecalcLayout() override;
    virtual void AdjustLayout() override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, UINT uiID = (UINT)-1) override;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, UINT uiID = (UINT)-1) override;
    virtual void ForgetBarIfUnidentified() override;
    virtual void StartRollUpTimer() override;
    virtual void StopRollUpTimer() override;
    virtual void RedrawPaneFrames() override;
    virtual void StoreRecentFloatRect() override;
    virtual void HideFrame() override;

    // Called by the panes of the frame.
    virtual void RestoreBarsAfterLoad(CRAZPDockManager* pDockManager) override;
    virtual void SaveRecentFloatingState(CRAZPDockingControlBar* pBar);
    virtual void SaveRecentTabbedState(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTabbedBar);
    virtual void OnShowControlBar(CRAZPDockingControlBar* pBar, BOOL bShow);
    virtual void ConvertToTabbedDocument() override;

    // The frame that holds a pane, when it is a multi frame.
    static CRAZPMultiMiniFrameWnd* OfPane(const CWnd* pBar);

    CRAZPBarContainerManager& GetContainerManager() { return m_barContainerManager; }
    void SetLastFocusedBar(HWND hwnd) { m_hLastFocusedBar = hwnd; }
    HWND GetLastFocusedBar() const { return m_hLastFocusedBar; }

protected:
    BOOL AnyPaneRollsUp() const;
    void PlaceBySliders(CRAZPBarContainer* pNode, CRect rect);
    void GetPanes(CObList& lstPanes) const;
    static void NotifyPanesDocked(const CList<HWND, HWND>& lstPanes);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnCheckEmptyFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRAZPBarContainerManager m_barContainerManager;
    HWND m_hLastFocusedBar;
    BOOL m_bDeleteOnDestroy;  // cleared while a failed read unwinds
};

#pragma GCC diagnostic pop
