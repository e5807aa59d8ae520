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
    CRAZPDockManager* m_pDockManager;
    CWnd* m_pDraggedWnd;
    CRAZPDockingControlBar* m_pFinalTargetBar;  // the target when the last drag ended
    CRAZPDockingControlBar* m_pOldTargetBar;    // the pane holding the tab preview
    BOOL m_bDockToTab;        // a drag ended over a tab preview
    BOOL m_bDropping;         // the drag ends in a drop that docks: the tab preview
                              // goes without a repaint, the dragged window stays hidden
    int m_nInsertedTabID;     // the placeholder's tab, 1 for the tab-shaped outline, -1 none
    CRAZPDockingControlBar* m_pTargetBar;       // the pane that would take the bar as a tab
    CRAZPDummyDockingControlBar* m_pDummyBar;   // placeholder pane, created on first need

protected:
    void DrawFrame(const CRect& rectNew, const CRect& rectOld, BOOL bFirstTime, int nNewWidth,
                   int nOldWidth);
    void PlaceTabPreview(CRAZPBaseTabbedBar* pTabbedBar, BOOL bFirstTime);
    void DrawFrameTab(CRAZPDockingControlBar* pBar, BOOL bErase);
    void CreateDummyBar();
    BOOL TakesRealPreview(CRAZPDockingControlBar* pBar) const;
};
