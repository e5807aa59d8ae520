// The docking state of one frame: its bars in layout order (the dock bars
// among them), its mini frames, the bars it hid. It lays the bars out around
// the client area, finds bars by ID or position, decides where a dragged bar
// or floating frame docks, hides and restores bars for print preview and
// builds the menu of bars. A plain member object of the frame.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include <ctime>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include "RAZPDockingStyles.h"
#include "RAZPAutoHideSaveInfo.h"
#include "RAZPKeptDivision.h"

class CRAZPBaseControlBar;
class CRAZPControlBar;
class CRAZPDockBar;
class CRAZPMiniFrameWnd;
class CRAZPSmartDockingManager;
class CRAZPAutoHideDockBar;
class CRAZPAutoHideToolBar;
class CRAZPSlider;
struct CPrintPreviewState;
struct CRAZPLoadedDockLayout;
class CRAZPDockLayoutPlan;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPDockingControlBar;
class CRAZPBaseTabbedBar;
class CRAZPDockManager : public CObject
{
public:
    CRAZPDockManager();
    virtual ~CRAZPDockManager();

    // Slots 5 to 24 (persistence and smart docking come with docking panes).
    virtual CRAZPBaseControlBar* ControlBarFromPointEx(CPoint point, int nSensitivity,
                                                       DWORD& dwAlignment,
                                                       CRuntimeClass* pRTCBarType,
                                                       const CRAZPBaseControlBar* pBarToIgnore = NULL);
    virtual CRAZPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity,
                                                     BOOL bExactBar, CRuntimeClass* pRTCBarType,
                                                     BOOL bCheckVisibility = FALSE,
                                                     const CRAZPBaseControlBar* pBarToIgnore = NULL) const;
    virtual CRAZPMiniFrameWnd* MiniFrameFromPoint(CPoint point, CRAZPMiniFrameWnd* pFrameToIgnore,
                                                  BOOL bMultiOnly) const;
    virtual int FindDockTargetFromPoint(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                                        CRAZPBaseControlBar** ppTarget,
                                        const CRAZPBaseControlBar* pBarToIgnore,
                                        CRAZPBaseControlBar* pDraggedBar);
    virtual BOOL AddMiniFrame(CRAZPMiniFrameWnd* pWnd);
    virtual BOOL RemoveMiniFrame(CRAZPMiniFrameWnd* pWnd);
    virtual CRAZPBaseControlBar* FindBarByID(UINT uCtrlID, BOOL bSearchMiniFrames = FALSE);
    // While one lives, FindBarByID(id, TRUE) of its manager answers from an
    // index of the bars by ID made once, in the order the search takes (the
    // trees of a layout being read look up each of their panes). Only for a
    // span in which no bar joins or leaves the manager, its dock bars, tabbed
    // bars or floating frames.
    class CBarIndex
    {
    public:
        explicit CBarIndex(CRAZPDockManager* pManager);
        ~CBarIndex();
        CBarIndex(const CBarIndex&) = delete;
        CBarIndex& operator=(const CBarIndex&) = delete;

    private:
        friend class CRAZPDockManager;
        void Add(CWnd* pWnd);
        CRAZPDockManager* m_pManager;  // kept: the index lives on the stack of a call of the manager
        CBarIndex* m_pOuter;
        std::map<UINT, CRAZPBaseControlBar*> m_bars;  // the first bar the search meets with each ID
        static CBarIndex* s_pCurrent;
    };
    // A docking pane by its control ID: a listed, floating or auto-hidden
    // pane, or a tab of a tabbed bar; NULL for -1.
    CRAZPDockingControlBar* FindPaneByID(int nID);
    // A bar kept hidden (AddHiddenBarWindow) by its control ID.
    CRAZPBaseControlBar* FindHiddenBarByID(UINT uCtrlID) const;
    // A tabbed bar read from a layout takes its panes back by the tab IDs its
    // node recorded, from wherever they are; FALSE when it got no tab.
    BOOL AttachLoadedTabs(CRAZPBaseTabbedBar* pTabbed, const CList<int, int>& lstTabIDs);
    virtual CRAZPDockBar* FindDockBarByAlignment(DWORD dwAlignment, BOOL bFromHead = TRUE) const;
    virtual CRAZPDockBar* FindDockBarByCtrlID(CWnd* pBar) const;
    virtual void NotifyDockBars();
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual void LayoutBars(HDWP hdwp = NULL);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual void RefreshBarFrames();
    virtual BOOL HideOrRestoreAllBars(BOOL bShow);
    virtual void ShowOrHideMiniFrames(BOOL bShow);
    virtual BOOL ClampDockedSize(CRect& rect, DWORD dwAlignment) const;

    BOOL Create(CFrameWnd* pFrame);
    // Creates a dock bar for each side in the alignment (top, bottom, left,
    // right, so that top and bottom take the full width) and sets the
    // enabled dock alignment.
    BOOL EnableDocking(DWORD dwDockStyle);

    BOOL AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                       BOOL bInsertForOuterEdge = FALSE);
    BOOL InsertControlBar(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget,
                          BOOL bAfter = TRUE);
    void RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE,
                          BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                          CRAZPBaseControlBar* pBarReplacement = NULL);
    BOOL DockControlBar(CRAZPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    BOOL HitTestDockSite(CPoint point, DWORD& dwAlignment, BOOL& bOuterEdge);
    // The screen rectangle a dragged window (a bar or its mini frame) would
    // take when dropped at the point: beside the docking pane under it, or
    // at the side of the frame it is near; empty when none or Ctrl is down.
    void CalcExpectedDockedRect(CWnd* pDraggedWnd, CPoint point, CRect& rectResult, BOOL& bDrawTab,
                                CRAZPDockingControlBar** ppTarget);
    BOOL IsOleInPlaceActive() const;
    void OnClosePopupMenu() { m_bBarsMenuOpen = FALSE; }
    void AddHiddenBarWindow(CWnd* pBar);
    void RemoveHiddenBarWindow(CWnd* pBar);
    void SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    // FALSE: a frame's handler closed the frame that holds this manager.
    BOOL SendMessageToMiniFrames(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    void GetControlBarsList(CObList& lstBars, BOOL bIncludeAutoHide = FALSE,
                            CRuntimeClass* pRTCFilter = NULL, BOOL bIncludeTabs = FALSE);
    void BuildBarsMenu(CMenu* pMenu, BOOL bToolbarsOnly);
    void ShowBarsContextMenu(CPoint point);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void LockUpdate(BOOL bLock);
    void SortMiniFramesByZOrder();
    // The frame's smart-docking manager, made on first use and made again
    // (in the current colours) after the colours or the visual manager
    // changed; NULL without a frame window.
    CRAZPSmartDockingManager* GetSmartDockingManager();
    // Shows the side markers on the outer edge rectangle for a dragged window.
    void StartSmartDocking(CWnd* pDraggedWnd);
    // The smart-docking manager exists, has made its markers and is started.
    BOOL IsSmartDockingStarted() const;

    // Auto-hide (RAZPDockManagerAutoHide.cpp). EnableAutoHideBars makes one
    // auto-hide dock bar per side in the alignment, placed after the last
    // dock bar so that the buttons lie inside the fixed bars, and enables
    // auto-hide on those sides.
    BOOL EnableAutoHideBars(DWORD dwAlignment);
    DWORD GetEnabledAutoHideAlignment() const { return m_dwEnabledSlideBars; }
    CRAZPAutoHideDockBar* FindAutoHideDockBar(DWORD dwAlignment) const;
    CRAZPAutoHideToolBar* CreateAutoHideToolBar(CRAZPDockingControlBar* pBar,
                                                CRAZPAutoHideToolBar* pCurrAutoHideToolBar);
    void AlignAutoHideBar(CRAZPSlider* pDefaultSlider, BOOL bIsVisible = TRUE);
    void HideAutoHidePanes(CRAZPDockingControlBar* pBarToExclude = NULL, BOOL bImmediately = FALSE);
    // Every hidden auto-hidden pane and its slider move to lie right behind
    // the outer edge, where its next slide starts and its saved place is.
    void AlignHiddenAutoHidePanes();
    void BringBarsToTop(DWORD dwAlignment = 0, BOOL bExcludeDockedBars = TRUE);
    // Clears and recomputes the corner offsets of the auto-hide dock bars.
    void CalcAutoHideCornerOffsets();
    const CObList& GetAutoHideBars() const { return m_lstAutoHideBars; }

    // Dock layout persistence (RAZPDockManagerState.cpp): the value
    // "DockingCBAndSliders" under the key "<section>RAZPDockManager-<id>".
    // A load that fails leaves the live layout as it was and nothing of what
    // it created behind.
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, UINT uiID = (UINT)-1);
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, UINT uiID = (UINT)-1);
    virtual void SetDockState();
    virtual void Serialize(CArchive& ar) override;
    static CString BuildStateKey(LPCTSTR lpszProfileName, UINT uiID);
    CObList m_lstLoadedBars;          // sliders read by a load and the panes bound to them
    CObList m_lstLoadedTabbedBars;
    CObList m_lstLoadedMiniFrames;
    CList<RAZP_AUTOHIDEBAR_SAVE_INFO, RAZP_AUTOHIDEBAR_SAVE_INFO&> m_lstLoadedAutoHideBarIDs;

    CFrameWnd* GetDockSiteFrameWnd() const { return m_pParentWnd; }
    CRect GetClientAreaBounds() const { return m_rectClientAreaBounds; }
    CRect GetOuterEdgeBounds() const { return m_rectOuterEdgeBounds; }
    const CObList& GetBars() const { return m_lstControlBars; }
    const CObList& GetMiniFrames() const { return m_lstMiniFrames; }
    BOOL IsPrintPreviewValid() const { return m_bIsPrintPreviewMode; }
    BOOL IsLocked() const { return m_bLockUpdate; }
    DWORD GetEnabledDockAlignment() const { return m_dwEnabledDockBars; }
    void SetDockingRect(const CRect& rect) { m_rectDockBarBounds = rect; }

    // Process-wide flags and numbers (UI thread only).
    static BOOL s_bLayoutRestoring;   // a loaded layout is being applied
    static BOOL s_bLayoutDisabled;    // the layout pass does nothing
    static BOOL s_bShowingAll;        // bars are being hidden or shown all at once
    static BOOL s_bHideAllInPreview;  // print preview hides every bar that may hide
    static int s_nDockSensitivity;    // 15 pixels
    static int s_nDockBarHoverDelay;  // 200 ms
    static int s_nPaneHoverDelay;     // 220 ms
    // Counts the colour changes of the process; a smart-docking manager made
    // before the last one is made again.
    static UINT s_nSmartDockingColors;

    // Fields.
    BOOL m_bEnableAdjustLayout;       // the layout pass runs only when TRUE
    BOOL m_bLockUpdate;
    BOOL m_bSizeFrame;                // AdjustDockingLayout does nothing while TRUE
    BOOL m_bApplyingLayout;           // in SetDockState, which paints the frame over at its end
    CSize m_sizeLaidOut;              // the dock area's size at the last layout
    CRect m_rectDockBarBounds;        // when not empty, used instead of the client area
    CObList m_lstControlBars;
    CObList m_lstAutoHideBars;
    CObList m_lstMiniFrames;
    CFrameWnd* m_pParentWnd;  // kept: the frame that holds this manager; they end together
    CRect m_rectClientAreaBounds;     // what the last layout left for the view
    CRect m_rectOuterEdgeBounds;      // area left after the last dock bar
    DWORD m_dwEnabledDockBars;        // frame sides that accept docking
    DWORD m_dwEnabledSlideBars;       // sides for auto-hide (set by nothing)
    // Drag-over state of a floating-frame move.
    CRAZPBaseControlBar* m_pLastTargetBar;  // kept: only compared, never followed; cleared when a drag ends
    CRAZPMiniFrameWnd* m_pLastMultiMiniFrame;  // kept: cleared by RemoveMiniFrame (the frame's OnDestroy) and when a drag ends
    clock_t m_clkLastTime;
    int m_nLastDecision;
    BOOL m_bIsPrintPreviewMode;
    CList<HWND, HWND> m_lstHiddenForPreview;  // windows hidden by print preview
    CList<HWND, HWND> m_lstPreviewBars;       // those of them that are bars
    BOOL m_bLayoutRunning;
    BOOL m_bAdjusting;
    BOOL m_bLoadFailed;
    // Divisions the trees' nodes kept when the loaded layout was saved, by
    // the tree's first pane ID and the node's slider ID.
    std::map<std::pair<int, int>, RAZPKeptDivision> m_loadedKeptDivisions;
    // The loaded record as plain data, checked again before it is applied.
    std::shared_ptr<CRAZPDockLayoutPlan> m_pLoadedPlan;
    CList<HWND, HWND> m_lstHiddenMiniFrames;
    CList<HWND, HWND> m_lstHiddenBars;
    CList<HWND, HWND> m_lstMDITabbedBars;
    CMap<UINT, UINT, CRAZPControlBar*, CRAZPControlBar*> m_mapBarsMenu;
    BOOL m_bBarsMenuOpen;
    BOOL m_bBarsMenuEnabled;           // set by nothing
    BOOL m_bBarsMenuToolbarsOnly;      // set by nothing
    UINT m_uiCustomizeCmd;
    CString m_strCustomizeText;
    BOOL m_bAllHidden;
    CRAZPSmartDockingManager* m_pSDManager;  // owned: deleted by the destructor and when smart docking turns off
    UINT m_nSDManagerColors;          // s_nSmartDockingColors when it was made

protected:
    void ShowBarHidden(HWND hwnd, BOOL bShow);

    // The layout record: written, and taken once read whole.
    void StoreLayout(CArchive& ar);
    void TakeLoadedLayout(CRAZPLoadedDockLayout& loaded);
    void DropLoadedLayout();
    void MakeMDITabbed(CRAZPDockingControlBar* pBar);
    // SetDockState's steps, in order.
    void LeaveAutoHideGroups();
    void TakeLoadedSliders();
    void RestoreLoadedMiniFrames();
    void RestoreFixedBars();
    void RestoreLoadedPanes();
    void LayLoadedTreesAlongSliders();
    void SaveKeptDivisions(const CString& strKey, const std::vector<BYTE>& record);
    void LoadKeptDivisions(const CString& strKey, const std::vector<BYTE>& record);
    void ListLoadedBars();
    void RestoreAutoHiddenPanes();
    std::vector<HWND> LoadedSliderWnds() const;
    void DropUnusedLoadedTabbedBars(const std::vector<HWND>& loadedSliders);
    void RememberLoadedPlaces(const std::vector<HWND>& loadedSliders);
    void DropEmptyBars();
    void ForgetPlacedHiddenBars();
    // Ends a batch of moves of the frame's bars; bAreaResized: the dock
    // area's size changed since the last layout.
    void EndBarsBatch(HDWP hdwp, BOOL bAreaResized);
    // Turns the frame's redraw off while a loaded layout moves its windows
    // (a shown frame that is neither maximized nor minimized); TRUE if it
    // did, and RestoreSiteRedraw turns it on again.
    BOOL TurnSiteRedrawOff();
    // FALSE: the frame's handler closed it.
    BOOL RestoreSiteRedraw(BOOL bTurnedOff);
    // An item of the bars menu for a bar; the bar enters the command map.
    void AddBarsMenuItem(CMenu* pMenu, CRAZPControlBar* pBar);
    BOOL IsInBarsMenu(CRAZPControlBar* pBar) const;
};

#pragma GCC diagnostic pop
