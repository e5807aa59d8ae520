// The bar that docks into a dock bar's rows, is dragged with the mouse,
// floats in a mini frame and returns where it was. It remembers its recent
// docked and floating places and saves them in the registry.
#pragma once
#include "RAZPBaseControlBar.h"
#include "RAZPDragFrameImpl.h"
#include "RAZPRecentDockInfo.h"

// Docking methods passed through the docking operations.
#define RAZP_DM_UNKNOWN 0    // programmatic
#define RAZP_DM_MOUSE 1      // the bar follows the cursor
#define RAZP_DM_DBL_CLICK 2  // to the recent position
#define RAZP_DM_SHOW 3       // restoring without the mouse
#define RAZP_DM_RECT 4       // into a given rectangle
#define RAZP_DM_STANDARD 5   // at the end of an outline drag

// Commands of the docking-state menu.
#define RAZP_ID_DOCKMENU_TABBED 0xFF96
#define RAZP_ID_DOCKMENU_HIDE 0xFF97
#define RAZP_ID_DOCKMENU_AUTOHIDE 0xFF98
#define RAZP_ID_DOCKMENU_DOCK 0xFF99
#define RAZP_ID_DOCKMENU_FLOAT 0xFF9A

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPControlBar : public CRAZPBaseControlBar
{
    DECLARE_DYNCREATE(CRAZPControlBar)

public:
    CRAZPControlBar();
    virtual ~CRAZPControlBar();

    // Base-bar slots.
    virtual BOOL IsTabbed() const override;
    virtual BOOL IsResizable() const override { return FALSE; }
    virtual BOOL CanBeDockedTo(const CRAZPDockBar* pDockBar) const override;
    // Not auto-hidden, in an MDI frame that shows tabs and takes bars as documents.
    virtual BOOL CanBeTabbedDocument() const override;
    virtual BOOL DockTo(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    virtual BOOL FloatControlBar(CRect rectFloat, int nMethod = RAZP_DM_UNKNOWN,
                                 BOOL bShow = TRUE) override;
    virtual void AdjustLayout() override;
    virtual CRAZPMiniFrameWnd* CreateDefaultMiniFrame(CRect rectInitial) override;
    virtual void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    virtual void OnAfterChangeParent(CWnd* pWndOldParent) override;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual void UndockControlBar(BOOL bDelay = FALSE) override;

    // Slots 142 to 186.
    virtual BOOL IsMoving() const { return m_bMoving; }
    virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
    virtual int GetDefaultExtent() const { return 10; }
    virtual int GetResizeStep() const { return -1; }
    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableStretchSize() const;
    virtual BOOL CanShareRow() const { return !m_bExclusiveRow; }
    virtual void CopyControlBarState(CRAZPControlBar* pOrgBar);
    virtual BOOL IsShownInBarsMenu() const { return AllowShowOnControlMenu(); }
    virtual void GetBarName(CString& strName) const;
    virtual void SetActiveInGroup(BOOL bActive) { m_bActiveInGroup = bActive; }
    virtual void SetExclusiveRow(BOOL bExclusive) { m_bExclusiveRow = bExclusive; }
    virtual BOOL IsExclusiveRow() const { return m_bExclusiveRow; }
    virtual BOOL SetDockBar(CRAZPDockBar* pDockBar, int nMethod);
    virtual BOOL DockByMouse(CRAZPBaseControlBar* pDockBar);
    virtual CSize CalcSize(BOOL) { return CSize(0, 0); }
    virtual CSize ResizeToRect(CRect rectNew, BOOL bNoMinimum = FALSE);
    virtual int StretchBar(int nLength, HDWP hdwp = NULL);
    virtual CRAZPControlBar* DockOnStandardDrag(BOOL& bDocked);
    virtual int FindDockTargetUnderCursor(int nSensitivity, CRAZPBaseControlBar** ppTarget);
    virtual BOOL RestoreRecentPosition(CRAZPDockManager* pDockManager);
    virtual void EndDrag();
    virtual BOOL OnBeforeFloat(CRect&, int) { return TRUE; }
    virtual void OnFloated();
    virtual BOOL Create(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT,
                        CCreateContext* pContext = NULL);
    virtual BOOL CreateExWithClass(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle,
                                   const RECT& rect, CWnd* pParentWnd, UINT nID,
                                   DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT,
                                   CCreateContext* pContext = NULL);
    virtual CSize CalcSizeChange(CRect rectNew) const;
    virtual void ResizeToFixedSize(BOOL bNotifyRow = TRUE);
    virtual void ToggleAutoHide() {}
    virtual void OnPressCloseButton();
    virtual void ConvertToTabbedDocument(BOOL = TRUE) {}
    virtual BOOL ShowDockingStateMenu(int x, int y);
    virtual BOOL OnBeforeShowDockingMenu(CMenu*) { return TRUE; }
    virtual BOOL OnDockingMenuCommand(UINT) { return TRUE; }
    virtual void EnterDragModeAtOrigin() { EnterDragMode(FALSE); }
    virtual void DrawDragRect(UINT_PTR, UINT_PTR) {}
    virtual BOOL OnBeforeDock(CRAZPBaseControlBar** ppDockBar, LPCRECT lpRect, int nMethod);
    virtual void OnAfterDock(CRAZPBaseControlBar*, LPCRECT, int) {}
    virtual void OnBeforeStretch(int&) {}
    virtual void OnAfterStretch(int) {}
    virtual BOOL RemoveFromMiniFrame(CWnd* pNewParent, int nMethod);
    // RemoveFromMiniFrame through the guard: FALSE when the bar did not
    // leave or a handler destroyed it.
    BOOL LeaveMiniFrame(CWnd* pNewParent, int nMethod);
    virtual void SetMoving(BOOL bMoving) { m_bMoving = bMoving; }
    virtual BOOL DockToFrame(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod);
    virtual void EnterDragMode(BOOL bChangeHotPoint);
    virtual void SaveRecentDockPosition();

    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect);
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
    void AdjustRectForBorders(CRect& rect, BOOL bHorz) const;
    // A tab being destroyed leaves its tabbed bar first; FALSE when that
    // destroyed the window already.
    BOOL LeaveTabbedBarOnDestroy();
    void UpdateFullSizeRect();
    void SetFullSizeRect(int cx, int cy);
    void GetFullSizeRect(CRect& rect) const;
    void OffsetFullSizeRect(int dx, int dy);
    void MoveByAlignment(DWORD dwAlignment, int nOffset);
    BOOL IsLeftOf(CRect rect, BOOL bScreen = TRUE) const;
    void StoreRecentDockedRect();
    CRAZPRecentDockInfo& GetRecentDockInfo() { return m_recentDockInfo; }
    // Where a double click floats the bar: its recent floating place, or
    // where it is now when it never floated.
    CRect GetRecentFloatRectOrHere() const;
    BOOL IsDragging() const { return m_bDragging; }
    HWND GetDragWindow() const { return m_hwndDragWindow; }
    // The mini frame that now runs this bar's drag.
    void SetDragRunByMiniFrame() { m_bClickForwarded = TRUE; }

    // Fields.
    BOOL m_bRowChanged;           // set when a drag moved the bar to another row
    BOOL m_bFirstInGroup;
    BOOL m_bLastInGroup;
    BOOL m_bActiveInGroup;
    int m_nCount;                 // not used by docking
    void* m_pData;                // freed with free() when set
    int m_cxLeftBorder;
    int m_cxRightBorder;
    int m_cyTopBorder;
    int m_cyBottomBorder;
    int m_cxDefaultGap;
    int m_nMRUWidth;
    CRect m_rectFullSize;         // full-size rectangle, parent client coordinates
    CRect m_rectDrag;             // window rectangle at the drag start, moved with the mouse
    BOOL m_bDragging;             // the mouse is captured for a drag
    UINT m_nID;
    CPoint m_ptDragOffset;        // cursor in the bar's client area at the drag start
    BOOL m_bDragEnded;            // a following button-up is not forwarded
    BOOL m_bMoving;
    CRuntimeClass* m_pMiniFrameRTC;
    CRAZPDragFrameImpl m_dragFrameImpl;
    HWND m_hwndDragWindow;        // the emptied mini frame of a bar dragged out of it
    BOOL m_bExclusiveRow;
    int m_nPinState;
    CSize m_sizeMin;
    CRAZPRecentDockInfo m_recentDockInfo;
    CRect m_rectLoadedDocked;     // "RectRecentDocked" as loaded
    BOOL m_bRecentFloatingState;  // "IsFloating" as loaded
    BOOL m_bClickForwarded;       // the last button-down went to the mini frame
    CPoint m_ptPressed;           // cursor (screen) at the press that began an outline drag
    BOOL m_bHeldInPlace;          // that drag has not left the press by the drag threshold

    // Horizontal bars measure and paint their text with the stock
    // DEFAULT_GUI_FONT instead of the toolkit's regular font; nothing sets it.
    static BOOL s_bUseSystemFont;

protected:
    // Ends a drag on cancel (WM_CANCELMODE, Esc).
    void CancelDrag();
    // Creates and shows the floating frame of the given class for this bar; NULL on failure.
    CRAZPMiniFrameWnd* CreateMiniFrameOfClass(CRuntimeClass* pRTC, CRect rectInitial);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnNcDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnCancelMode();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDestroy();
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    DECLARE_MESSAGE_MAP()
};

// A bar whose window is a rebar control whose bands hold other bars.
class CRAZPReBar : public CRAZPControlBar
{
    DECLARE_DYNAMIC(CRAZPReBar)

public:
    CRAZPReBar() {}
    virtual ~CRAZPReBar() {}
    CWnd& GetReBarCtrl() { return *this; }
};

#pragma GCC diagnostic pop
