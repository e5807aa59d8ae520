// The XOR outline drawn on the desktop while a bar or a floating frame is
// dragged in outline mode: it follows the cursor and snaps to the rectangle
// the bar would take when it docks (3 pixels wide there, 4 when free).
#pragma once
#include <afxwin.h>

class CRAZPDockManager;
class CRAZPBaseTabbedBar;
class CRAZPDockingControlBar;
class CRAZPDummyDockingControlBar;

class CRAZPDragFrameImpl
{
public:
    CRAZPDragFrameImpl();
    virtual ~CRAZPDragFrameImpl();

    // Binds the dragged window (mini frame or control bar) and finds its
    // dock manager.
    void Init(CWnd* pDraggedWnd);
    // Moves the outline to the cursor; moves below the drag thresholds are
    // ignored unless forced.
    void MoveDragFrame(BOOL bForce = FALSE);
    // Erases the outline; with bClearInternalRects also forgets it.
    void EndDrawDragFrame(BOOL bClearInternalRects = TRUE);
    void Reset();
    // Shows that the dragged window would become a tab of the pane: a real
    // placeholder tab in a tabbed bar with tabs, else a tab-shaped outline.
    void ShowTabPreview(CRAZPDockingControlBar* pBar);
    // Removes the preview (NULL: from the pane that holds it).
    void RemoveTabPreview(CRAZPDockingControlBar* pBar = NULL);

    CPoint m_ptOrigin;         // cursor where the outline was last placed
    CRect m_rectDrag;          // the free outline (screen)
    CRect m_rectExpectedDocked;  // where the bar would dock; empty when none
    BOOL m_bDragStarted;       // an outline is on the screen
    int m_nCurrentWidth;       // border width of the outline on the screen
    // The panes below, found again by their handles: a pane may end while
    // the drag runs (NULL then).
    CRAZPDockingControlBar* FinalTargetBar() const;
    CRAZPDockingControlBar* OldTargetBar() const;
    CRAZPDockingControlBar* TargetBar() const;

    // kept: the dock site's manager, a member of the frame that outlives the
    // dragged window (its descendant or a frame it owns)
    CRAZPDockManager* m_pDockManager;
    // kept: the window that holds this object as its member
    CWnd* m_pDraggedWnd;
    HWND m_hFinalTargetBar;   // the target when the last drag ended
    HWND m_hOldTargetBar;     // the pane holding the tab preview
    BOOL m_bDockToTab;        // a drag ended over a tab preview
    BOOL m_bDropping;         // the drag ends in a drop that docks: the tab preview
                              // goes without a repaint, the dragged window stays hidden
    int m_nInsertedTabID;     // the placeholder's tab, 1 for the tab-shaped outline, -1 none
    HWND m_hTargetBar;        // the pane that would take the bar as a tab
    // owned: created on first need, destroyed and deleted by the destructor
    CRAZPDummyDockingControlBar* m_pDummyBar;   // placeholder pane

protected:
    void DrawFrame(const CRect& rectNew, const CRect& rectOld, BOOL bFirstTime, int nNewWidth,
                   int nOldWidth);
    void PlaceTabPreview(CRAZPBaseTabbedBar* pTabbedBar, BOOL bFirstTime);
    void DrawFrameTab(CRAZPDockingControlBar* pBar, BOOL bErase);
    void CreateDummyBar();
    BOOL TakesRealPreview(CRAZPDockingControlBar* pBar) const;
};
