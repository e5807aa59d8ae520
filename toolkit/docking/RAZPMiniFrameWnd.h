// The floating frame of one bar: a popup owned by the main frame that draws
// its own caption, border and caption buttons, runs its own move loop on the
// mouse capture, rolls up to its caption when its bar asks for it, keeps the
// process-wide map of floating bars and saves itself in the dock layout.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include "RAZPDockingStyles.h"
#include "RAZPDragFrameImpl.h"

class CRAZPBaseControlBar;
class CRAZPControlBar;
class CRAZPCaptionButton;
class CRAZPDockManager;
class CRAZPPopupMenu;
class CRAZPSmartDockingManager;
class CToolTipCtrl;

// Caption-button flags of SetCaptionButtons.
#define RAZP_CAPTION_BTN_PIN 0x01
#define RAZP_CAPTION_BTN_CLOSE 0x02
#define RAZP_CAPTION_BTN_MENU 0x04
#define RAZP_CAPTION_BTN_CUSTOMIZE 0x10

// Where a bar stands, to put it back there after a drag that took it away
// was cancelled: docked (at the recent dock place that the float saves as it
// takes the bar out) or floating (its frame's window rectangle), shown or
// hidden.
class CRAZPBarPlace
{
public:
    explicit CRAZPBarPlace(CRAZPBaseControlBar* pBar);
    // FALSE when a hook of the bar destroyed it on the way.
    BOOL PutBack(CRAZPBaseControlBar* pBar) const;

private:
    BOOL m_bDocked;
    BOOL m_bFloating;
    BOOL m_bVisible;
    CRect m_rectFrame;        // the floating frame's window rectangle
    CRect m_rectRecentFloat;  // the bar's remembered floating rectangle
    BOOL m_bFloatRectKnown;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPMiniFrameWnd : public CWnd
{
    DECLARE_SERIAL(CRAZPMiniFrameWnd)

public:
    CRAZPMiniFrameWnd();
    virtual ~CRAZPMiniFrameWnd();

    virtual void Serialize(CArchive& ar) override;
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void PostNcDestroy() override;

    virtual BOOL CanBeAttached(CRAZPBaseControlBar* pBar) const;
    virtual BOOL IsCursorOverFrame() const;
    virtual BOOL HasCursorLeft() const;
    virtual int GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual BOOL CanBeTabbed() const;
    virtual void AddControlBar(CRAZPBaseControlBar* pBar);
    virtual int RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE,
                                 BOOL bHideWhenEmpty = FALSE);
    virtual void ReplaceControlBar(CRAZPBaseControlBar* pBarOrg, CRAZPBaseControlBar* pBarReplaceWith);
    virtual CRAZPBaseControlBar* DockHostedBar(BOOL& bDocked);
    virtual void UpdateCaptionVisibility() {}
    virtual void SetCaptionButtons(DWORD dwButtons);
    virtual BOOL DockFloatingBars(int nMethod, CRAZPBaseControlBar* pTargetPane, UINT_PTR = 0);
    // A hosted docking pane docks itself at the cursor (the release of an
    // outline drag); the bar that took its place when it is a docking pane.
    virtual CRAZPControlBar* DockHostedPaneAtCursor(BOOL& bDocked);
    virtual void MoveByOffset(UINT_PTR, int dx, int dy);
    virtual BOOL DockToRecentSide();
    virtual BOOL CanDockOnMove() const;
    virtual int GetControlBarCount() const;
    virtual int GetVisibleBarCount() const;
    virtual CWnd* GetControlBar() const;
    virtual CWnd* GetSingleVisibleBar() const;
    virtual DWORD GetDockingMode() const;
    virtual void SizeToBar();
    virtual CString GetCaptionText();
    virtual void CalcBorderSize(CRect& rectBorderSize) const;
    virtual BOOL CalcExpectedDockedRect(CWnd*, CPoint, CRect& rectResult, BOOL& bDrawTab,
                                        CRAZPBaseControlBar** ppTarget);
    virtual CRAZPBaseControlBar* BarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility);
    virtual void GetCaptionRect(CRect& rectCaption) const;
    virtual void RecalcLayout();
    virtual void AdjustLayout();
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, UINT uiID = (UINT)-1);
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, UINT uiID = (UINT)-1);
    virtual UINT HitTestCaption(CPoint point, BOOL bDetectCaption);
    // TRUE in customize mode while the frame holds a window that is not a toolbar.
    BOOL IsCustomizeHitTestOff() const;
    virtual void ForgetBarIfUnidentified();
    // After a layout load: takes back the bar of the saved bar ID, or
    // destroys the frame when there is none that can float.
    virtual void RestoreBarsAfterLoad(CRAZPDockManager* pDockManager);
    virtual void StartRollUpTimer();
    virtual void StopRollUpTimer();
    virtual void RedrawPaneFrames() {}
    virtual BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, CCreateContext* pContext = NULL);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, CCreateContext* pContext = NULL);
    virtual void SetMovingState(BOOL bMoving);
    virtual void EnterDragMode(HWND hWndToDestroyOnRelease = NULL);
    virtual void DrawBorder(CDC* pDC);
    virtual void DrawCaptionButtons(CDC* pDC);
    virtual void StoreRecentFloatRect();
    virtual BOOL CanBeClosed() const;
    virtual void HideFrame();
    // A released caption button other than close and roll-up: the
    // customize-menu button opens the toolbar's add-or-remove-buttons menu.
    virtual void OnMenuCaptionButton(UINT nHit);
    virtual void AddCaptionButton(UINT nHit);
    virtual void OnTrackCaptionButtons(CPoint point);
    virtual void StopCaptionButtonsTracking();
    virtual void CalcMinMaxTrackSize(const CSize& sizeMinBar, MINMAXINFO* pMMI) const;
    virtual void OnCheckRollState();
    virtual void RecalcCaptionHeight();
    // The single visible docking pane becomes an MDI tabbed document.
    virtual void ConvertToTabbedDocument();
    // Release over the centre marker of an MDI area: the frame's panes
    // become tabbed documents. TRUE when that happened.
    BOOL DropAsTabbedDocument();

    void StartMoveCheckTimer(UINT nPeriod);
    void KillMoveCheckTimer();
    // Moves the drag outline to the cursor at once (a bar floated mid-drag).
    void BindDragFrame();
    BOOL AskFrameOnMove();
    CRAZPCaptionButton* FindCaptionButton(UINT nHit) const;
    CRAZPCaptionButton* ButtonFromPoint(CPoint ptScreen) const;
    // FALSE: the redraw's handlers destroyed this frame.
    BOOL RedrawCaptionButton(CRAZPCaptionButton* pBtn);
    void ArrangeCaptionButtons();
    void RemoveAllCaptionButtons();
    void UpdateTooltips();
    void UpdateTooltipRects();
    int GetCaptionButtonsWidth() const;
    BOOL IsChildOf(const CWnd* pWnd) const;
    // Runs a torn-off bar's move loop until release (TRUE) or cancel (FALSE).
    // A cancel puts a bar that existed before the tear-off back at its place
    // before the drag; a bar the tear-off made (no place) goes.
    BOOL TearOffDragLoop(CRAZPPopupMenu* pMenu, const CRAZPBarPlace* pPlaceBefore = NULL);

    BOOL IsCaptured() const { return m_bCaptured; }
    BOOL IsRolledUp() const { return m_bRolledUp; }
    BOOL IsPinned() const { return m_bPinned; }
    const CObList& GetCaptionButtonList() const { return m_lstCaptionButtons; }
    const CRect& GetRecentFloatRect() const { return m_rectLastFloating; }
    void SetRecentFloatRect(const CRect& rect) { m_rectLastFloating = rect; }
    int GetDockMethod() const { return m_nDockMethod; }

    // Process-wide state.
    static CMap<UINT, UINT, HWND, HWND> s_mapFloatingBars;
    static BOOL AddRemoveBarFromGlobalList(CRAZPBaseControlBar* pBar, BOOL bAdd);
    static CRAZPBaseControlBar* FindFloatingBarByID(UINT nID);
    // Appends every floating bar of the map; a tabbed bar gives its panes
    // instead when bExpandTabbedBars is set.
    static void GetFloatingBars(CObList& list, CRuntimeClass* pRTC = NULL, BOOL bExpandTabbedBars = FALSE);
    static void RedrawAllMiniFrames();
    static CRAZPMiniFrameWnd* ReadFromArchive(CArchive& ar);
    static CSize GetCaptionButtonSize();
    // The frame that designates the parent of mini frames read from archives.
    static CFrameWnd* s_pLoadParentFrame;  // kept: set for one layout load and restored after it

    // Members.
    BOOL m_bSkipNextMove;       // the next WM_MOUSEMOVE only clears this
    BOOL m_bActive;             // caption drawn active
    int m_nCaptionHeight;
    CObList m_lstCaptionButtons;  // owned CRAZPCaptionButton*
    DWORD m_dwCaptionButtons;
    CToolTipCtrl* m_pToolTip;  // owned: made by CRAZPToolTipFactory, deleted by it in OnDestroy
    HWND m_hDockTargetPane;     // the pane a drop docks to (DockFloatingBars)
    HWND m_hEmbeddedBar;        // the hosted bar
    BOOL m_bCaptured;           // holds the capture for a move
    BOOL m_bMoveStarted;        // the cursor left the capture point
    BOOL m_bActivateOnRelease;  // a caption press left the frame inactive for its move
    CPoint m_ptCapture;         // cursor when the capture began
    BOOL m_bPressedFloating;    // the move began with a press on this frame (the bar floated before it)
    CRect m_rectBeforePress;    // the frame's rectangle then
    int m_nDockMethod;          // stored by DockFloatingBars
    int m_nMinTrackX;
    int m_nMinTrackY;
    UINT m_nPressedButton;
    UINT m_nHighlightedButton;
    CRect m_rectRedraw;         // non-client paint clip while one button redraws
    UINT_PTR m_nMoveCheckTimer;
    UINT_PTR m_nRollTimer;
    BOOL m_bRolledUp;
    int m_nHeightBeforeRollUp;
    BOOL m_bPinned;
    CRAZPDragFrameImpl m_dragFrameImpl;
    BOOL m_bHideWhenEmpty;
    HWND m_hParentFrame;
    HWND m_hWndToDestroyOnRelease;
    HWND m_hPrevFocus;
    BOOL m_bHostsToolbar;
    CRAZPDockManager* m_pDockManager;  // kept: the site frame's member; the site destroys the frames it owns before it ends
    UINT m_nRestoredEmbeddedBarID;
    CRect m_rectLastFloating;

protected:
    CRAZPDockManager* GetDockManager();
    CRAZPControlBar* GetHostedControlBar() const;
    // Ends a captured move: capture released, captured and moving cleared.
    void EndCapture();
    // The cancel of a move (WM_CANCELMODE, Esc in outline mode, destruction).
    void CancelMove();
    // The smart branch of an immediate-mode move: markers shown or hidden,
    // the central group placed, the preview of a marker or a tab target
    // shown or removed; TRUE when the frame stays where it is.
    BOOL SmartDockingMove(CRAZPSmartDockingManager* pSDManager, CPoint ptCursor);
    // Hides the markers of a smart-docking drag.
    void StopSmartDocking();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    LRESULT OnNcHitTest(CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    // The second click of a double click on a caption button is a click of
    // its own (the pin switches back): a press of the button under the
    // point. FALSE when no enabled button is there.
    BOOL PressCaptionButtonAgain(UINT nFlags, CPoint ptScreen);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCancelMode();
    LRESULT OnMoving(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnClose();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnCheckEmptyState(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    static void EnterOrRemoveFloatingBar(UINT nID, HWND hwnd, BOOL bAdd);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
