// Operations every kind of docking code needs: the dock manager of a
// frame-like window, keeping rectangles on the work area, forcing a layout,
// a window's small icon, the side test of a point against a rectangle and
// rectangle rotation. One process-wide instance, g_razpGlobalUtils.
#pragma once
#include <afxwin.h>
#include "RAZPDockingStyles.h"

class CRAZPDockManager;
class CRAZPBaseControlBar;
class CRAZPBarContainerManager;

class CRAZPGlobalUtils
{
public:
    CRAZPGlobalUtils();
    virtual ~CRAZPGlobalUtils();

    // The frame's own dock manager, the one a mini frame serves, or NULL. A
    // dialog or property sheet sets the dialog-host flag.
    CRAZPDockManager* GetDockManager(CWnd* pWnd);
    // Moves the rectangle (size kept) so that at least the margins of it lie on
    // the work area of the monitor nearest to its corner (or to the cursor
    // while a mini frame is dragged).
    void AdjustRectToWorkArea(CRect& rect, const RECT* pMargins = NULL);
    // Makes the manager's frame lay out again by growing it one pixel and back.
    void ForceAdjustLayout(CRAZPDockManager* pDockManager, BOOL bForce = FALSE);
    static HICON GetWndIcon(CWnd* pWnd);
    // Which side of the bar's window (else of pBounds) the point belongs to,
    // in the outer-edge zones or the inner ones; TRUE with dwAlignment set.
    BOOL CheckAlignment(CPoint point, CRAZPBaseControlBar* pBar, int nSensitivity,
                        const CRAZPDockManager* pDockManager, BOOL bOuterEdge,
                        DWORD& dwAlignment, DWORD dwEnabledDockBars = CBRS_ALIGN_ANY,
                        LPCRECT pBounds = NULL) const;
    // Whether the dragged window (a mini frame or a control bar) may become a
    // tab.
    BOOL CanBeTabbed(CWnd* pDraggedWnd) const;
    // Whether the dragged window (a mini frame stands for its bar) may join
    // a floating frame of several panes.
    BOOL CanFloatMulti(CWnd* pDraggedWnd) const;
    // The pane of a tree under the point: on a caption or tab area, or with
    // the side of it the point is near (pBar NULL when none).
    BOOL FindPaneInContainer(CRAZPBarContainerManager* pManager, CPoint point, CRAZPBaseControlBar*& pBar,
                             DWORD& dwAlignment, BOOL& bTabArea, BOOL& bCaption) const;
    // The screen rectangle a dragged window would take docked beside the pane
    // of a container tree under the point (empty when none); drawTab tells a
    // drop as a tab, target the pane.
    void CalcExpectedDockedRectInContainer(CRAZPBarContainerManager* pManager, CWnd* pDraggedWnd, CPoint point,
                                           CRect& rectResult, BOOL& bDrawTab, CRAZPBaseControlBar*& pTarget) const;
    // Permutes the coordinates for drawing rotated by 90, 180, -90 or 270.
    void RotateRect(CRect& rect, int nAngle) const;
    // Moves the listed windows (only the visible ones with bVisibleOnly) to a
    // new parent: sliders as they are, bars hidden, moved off the new
    // parent's client area by their own size and shown again.
    void ReparentBars(CObList& lstBars, CWnd* pWndNewParent, BOOL bVisibleOnly);

    BOOL m_bDialogHost;          // bars under a dialog have no dock site
    BOOL m_bFitToCursorMonitor;  // set by a mini frame while it is dragged
};

extern CRAZPGlobalUtils g_razpGlobalUtils;
// Lets a pane dock into a floating frame of several panes on a side it does
// not enable.
extern BOOL g_bRAZPDockAnySideInMulti;

// The side test on a plain rectangle: c and t widen the inner top and bottom
// zones by a pane's caption and tab-area heights.
BOOL RAZPCheckAlignmentRect(CPoint point, const RECT& R, int s, BOOL bOuterEdge,
                            DWORD& dwAlignment, DWORD dwEnabled, int c = 0, int t = 0);
// The work-area rule on a given work area.
void RAZPFitRectToArea(CRect& rect, const RECT& rectWork, const RECT* pMargins);
// SetWindowPos to a rectangle in the parent's client coordinates, skipped
// when the window already has that rectangle; TRUE when it was moved.
BOOL RAZPMoveWindowIfChanged(HWND hwnd, const RECT& rect, UINT nFlags);
