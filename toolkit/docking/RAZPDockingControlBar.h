// The resizable docking pane: a bar with an optional caption strip in its
// non-client area and three caption buttons (close, auto-hide pin, menu). It
// docks into the frame's container tree beside a slider, floats in a mini
// frame, becomes a tab of a tabbed bar and returns to its remembered place.
#pragma once
#include "RAZPControlBar.h"

class CRAZPCaptionButton;
class CRAZPSlider;
class CRAZPBarContainerManager;
class CRAZPBaseTabbedBar;
class CRAZPTabbedControlBar;
class CRAZPAutoHideButton;
class CRAZPAutoHideToolBar;
class CToolTipCtrl;

// Sent to the frame when a pane's close button is released over itself;
// wParam 0, lParam the pane. A nonzero answer keeps the pane.
extern UINT RAZM_ON_PRESS_CLOSE_BUTTON;

// Results of the docking hit tests of a pane.
#define RAZP_CS_NOTHING 0
#define RAZP_CS_DOCK_IMMEDIATELY 2
#define RAZP_CS_DELAY_DOCK_TO_TAB 3

// Pane style bit: floats in a multi mini frame. Tabbed style bits.
#define RAZP_CBRS_FLOAT_MULTI 0x40
#define RAZP_CBRS_OUTLOOK_TABS 0x40
#define RAZP_CBRS_REGULAR_TABS 0x20

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPDockingControlBar : public CRAZPControlBar
{
    DECLARE_SERIAL(CRAZPDockingControlBar)

public:
    CRAZPDockingControlBar();
    virtual ~CRAZPDockingControlBar();

    virtual void Serialize(CArchive& ar) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

    // Base-bar slots.
    virtual BOOL IsResizable() const override { return TRUE; }
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;
    virtual BOOL IsVisible() const override;
    virtual BOOL CanAcceptBar(const CRAZPBaseControlBar* pBar) const override;
    virtual BOOL CanBeTabbed() const override { return TRUE; }
    virtual int GetCaptionHeight() const override;
    virtual BOOL IsInMultiMiniFrame() const override;
    virtual BOOL CanAutoHide() const override;
    virtual BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    virtual void UpdateCaptionHeight(UINT_PTR bAddCaption) override;
    virtual BOOL DockPaneTo(DWORD dwAlignment, LPCRECT lpRect, DWORD dwDockFlags,
                            CRAZPBaseControlBar* pRelativeBar, int nRelativeIndex,
                            BOOL bOuterEdge) override;
    virtual void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    virtual void OnAfterChangeParent(CWnd* pWndOldParent) override;
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual void UndockControlBar(BOOL bDelay = FALSE) override;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Control-bar slots.
    virtual CRAZPControlBar* DockOnStandardDrag(BOOL& bDocked) override;
    virtual int FindDockTargetUnderCursor(int nSensitivity, CRAZPBaseControlBar** ppTarget) override;
    virtual BOOL OnBeforeFloat(CRect& rectFloat, int nMethod) override;
    virtual void ToggleAutoHide() override;
    virtual void OnPressCloseButton() override;
    virtual void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;
    virtual void EnterDragModeAtOrigin() override {}
    virtual void DrawDragRect(UINT_PTR lpRect, UINT_PTR lpRectLast) override;
    virtual void OnAfterDock(CRAZPBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override;
    virtual BOOL DockToFrame(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    virtual void EnterDragMode(BOOL bChangeHotPoint) override;
    virtual void SaveRecentDockPosition() override;
    virtual CRAZPMiniFrameWnd* CreateDefaultMiniFrame(CRect rectInitial) override;

    // Slots 187 to 217.
    virtual BOOL CreateWithSize(LPCTSTR lpszCaption, CWnd* pParentWnd, const CSize& size,
                                BOOL bHasGripper, UINT nID, DWORD dwStyle,
                                DWORD dwTabbedStyle = RAZP_CBRS_REGULAR_TABS,
                                DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT);
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                        UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = RAZP_CBRS_REGULAR_TABS,
                        DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT,
                        CCreateContext* pContext = NULL);
    virtual BOOL CreatePane(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd,
                            const RECT& rect, BOOL bHasGripper, UINT nID, DWORD dwStyle,
                            DWORD dwTabbedStyle = RAZP_CBRS_REGULAR_TABS,
                            DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT,
                            CCreateContext* pContext = NULL);
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    virtual BOOL IsTabLocationBottom() const { return TRUE; }
    virtual int HitTest(CPoint point, BOOL bDetectCaption = FALSE);
    virtual BOOL CanAcceptMiniFrame(CRAZPMiniFrameWnd* pMiniFrame) const;
    virtual BOOL IsAcceptingTabs() const { return TRUE; }
    virtual BOOL GetAutoHideValue() const { return m_bEnableAutoHideAll; }
    virtual int HitTestForDocking(CPoint ptScreen, int nSensitivity);
    virtual CRAZPDockingControlBar* AttachToTabbedBar(CRAZPDockingControlBar* pTabControlBarAttachTo,
                                                      int nMethod, BOOL bSetActive = TRUE,
                                                      CRAZPDockingControlBar** ppTabbedControlBar = NULL);
    virtual CRAZPTabbedControlBar* CreateTabbedControlBar();
    virtual BOOL DockNextTo(CRAZPDockingControlBar* pTargetBar, DWORD dwAlignment, int nIndex = -1);
    virtual BOOL DockToRecentSlider(CRAZPBarContainerManager* pManager, DWORD dwAlignment);
    virtual void NotifyDocked() { OnAfterDock(NULL, NULL, RAZP_DM_UNKNOWN); }  // last act: nothing follows
    virtual BOOL DockToRecent() { return DockToFrame(NULL, NULL, RAZP_DM_SHOW); }
    virtual CRAZPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CRAZPAutoHideToolBar* pCurrAutoHideBar = NULL,
                                                  BOOL bUseTimer = TRUE);
    virtual BOOL IsHideAllInProgress() const { return s_bHideAllInProgress; }
    virtual BOOL IsCaptionButtonsEnabled() const { return !(m_bIsSliding && m_bIsHiding); }
    virtual int GetSlideMode() const { return m_nSlideMode; }
    virtual void CopyPaneState(CRAZPDockingControlBar* pOrgBar);
    virtual void PrepareTabDetach();
    virtual void OnPressCaptionButton(UINT) {}
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    virtual void AdjustToDockArea(CRAZPSlider* pSlider);
    virtual void OnTrackCaptionButtons(CPoint point);
    virtual void StopCaptionButtonsTracking();
    virtual void SetCaptionButtons();
    virtual BOOL ShouldAutoHideNow();
    virtual BOOL CheckStopSlide(BOOL bIsShowing);
    virtual void OnSlide(BOOL bShow);

    // Caption buttons.
    CRAZPCaptionButton* FindCaptionButton(UINT nHit) const;
    CRAZPCaptionButton* EnableCaptionButton(UINT nHit, BOOL bEnable);
    CRAZPCaptionButton* FindCaptionButtonAt(CPoint ptScreen) const;
    // FALSE: the redraw's handlers destroyed this pane.
    BOOL RedrawCaptionButton(CRAZPCaptionButton* pBtn);
    void RemoveCaptionButtons();
    void UpdateTooltips();
    // Makes the caption buttons' tooltip of a pane that makes it on first use.
    void EnsureToolTip();
    int GetCaptionButtonCount() const { return (int)m_arrButtons.GetSize(); }
    CRAZPCaptionButton* GetCaptionButton(int i) const;

    // The default slider: the edge slider of the group the pane is docked in.
    CRAZPSlider* GetDefaultSlider() const;
    void SetDefaultSlider(HWND hSliderWnd);
    void ClearDefaultSlider();

    // Replaces this pane by another bar in its container tree (or mini frame).
    BOOL ReplaceControlBar(CRAZPDockingControlBar* pBarToReplaceWith, int nMethod = RAZP_DM_UNKNOWN,
                           BOOL bRegisterWithFrame = FALSE);
    static CRAZPSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent,
                                            CRuntimeClass* pSliderRTC = NULL);

    // Auto-hide switch back and the slide (completed with auto-hide bars).
    void UnSetAutoHideMode(CRAZPDockingControlBar* pFirstBarInGroup);
    // A pane that leaves its place for good (undocked or destroyed) while
    // auto-hidden: its timers stop and its button leaves the auto-hide
    // toolbar (and the toolbar, when it held only that).
    void LeaveAutoHide();
    // FALSE when the slide hook of a derived pane closed it.
    BOOL Slide(BOOL bShow, BOOL bUseTimer = TRUE);
    // The pin with Ctrl: every pane of the group auto-hides, or every pane
    // of this pane's auto-hide dock bar comes back.
    void AutoHideWholeGroup();

    BOOL IsActiveCaption() const { return m_bActive; }
    BOOL HasCaption() const { return m_bHasGripper; }
    int GetShare() const { return m_nShare; }
    void SetShare(int nShare) { m_nShare = nShare; }
    void SetKeepShown(BOOL bKeep) { m_bKeepShown = bKeep; }
    CRect GetRestoredRect() const { return m_rectRestored; }
    void SetRestoredRect(const CRect& rect) { m_rectRestored = rect; }
    CRuntimeClass* GetTabbedControlBarRTC() const { return m_pTabbedControlBarRTC; }
    void SetTabbedControlBarRTC(CRuntimeClass* pRTC) { m_pTabbedControlBarRTC = pRTC; }
    HWND GetLoadedSlider() const { return m_hLoadedSlider; }
    void SetLoadedSlider(HWND hSlider) { m_hLoadedSlider = hSlider; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    int GetHighlightedButton() const { return m_nHot; }
    int GetPressedButton() const { return m_nHit; }
    BOOL IsCaptionDragging() const { return m_bPrepareToFloat; }

    // Class-wide settings.
    static int s_nCaptionTextMargin;     // 2
    static int s_nCaptionButtonMargin;   // 2
    static BOOL s_bHideUnavailableButtons;  // TRUE
    static int s_nDefaultSlideMode;      // 1
    static UINT s_nMouseCheckDelay;      // 700 ms
    static UINT s_nSlideTimerPeriod;     // 1 ms
    static int s_nSlideSteps;            // 12
    static BOOL s_bDisableAnimation;     // FALSE
    static BOOL s_bHideAllInProgress;    // set while the dock manager shows or hides all bars
    static int s_nDockingSensitivity;    // 15
    // The caption menu button shows only while this is set; nothing sets it.
    static BOOL s_bCaptionMenuButton;

    // Fields.
    BYTE m_bPrepareToFloat;     // a caption drag runs
    BYTE m_bReadyToFloat;       // the cursor has entered the pane during the drag
    int m_nCaptionHeight;       // 0 without a caption
    BOOL m_bHasGripper;         // created with a caption
    int m_nBtnVertOffset;       // subtracted from the caption buttons' top
    BOOL m_bActive;             // the focus is in the pane
    int m_nSpare;
    CRect m_rectRedraw;         // caption button being repainted (window coordinates)
    int m_nShare;               // share of the container layout
    BOOL m_bEnableAutoHideAll;
    BOOL m_bAutoHideMode;
    UINT_PTR m_nAutoHideConditionTimerID;
    UINT_PTR m_nSlideTimer;
    int m_nSlideStep;
    int m_nSlideDelta;
    CRect m_rectRestored;
    BOOL m_bIsSliding;
    BOOL m_bKeepShown;
    BOOL m_bIsHiding;
    int m_nSlideMode;
    // kept: cleared by the toolbar as it deletes the button (RemoveAutoHideWindow, RemoveAllButtons
    // from its destructor) and when the pane leaves auto-hide
    CRAZPAutoHideButton* m_pAutoHideButton;
    CRAZPAutoHideToolBar* m_pAutoHideBar;  // kept: as m_pAutoHideButton
    CArray<CRAZPCaptionButton*, CRAZPCaptionButton*> m_arrButtons;
    CRuntimeClass* m_pTabbedControlBarRTC;
    HWND m_hDefaultSlider;
    HWND m_hLoadedSlider;
    int m_nHot;                 // hit code under the cursor, 0 none
    int m_nHit;                 // hit code pressed, 0 none
    BOOL m_bCaptionButtonsCaptured;
    CToolTipCtrl* m_pToolTip;  // owned: made by CRAZPToolTipFactory, deleted by it in OnDestroy
    // The tooltip is made when the mouse first comes to the pane, not with
    // its window (panes made by the hundred, such as outlook pages).
    BOOL m_bToolTipOnFirstUse = FALSE;

protected:
    // The pane's top-level frame for the close question.
    CWnd* FindCloseOwnerFrame() const;
    // The docked rectangle of the pane's remembered position; while its
    // group is squeezed, its place from before the squeeze.
    void StoreDockedRectForLayout();
    void PaintNonClient();
    void PaintNonClientBand(CDC& dcWnd, const CRect& band, const CRect& rectWnd, const CRect& rectClient);

    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnClose();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    // The second click of a double click on a caption button is a click of
    // its own (a tabbed bar's close then hides the next tab): a press of the
    // button under the point. FALSE when no enabled button is there.
    BOOL PressCaptionButtonAgain(UINT nFlags, CPoint ptScreen);
    void OnDestroy();
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnCancelMode();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnTimer(UINT_PTR nIDEvent);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void MakeToolTip();
};

#pragma GCC diagnostic pop
