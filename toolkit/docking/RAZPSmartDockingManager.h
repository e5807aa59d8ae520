// The smart-docking manager of one frame: its four side markers, the
// central group and the place marker, shown while a pane is dragged in a
// docking mode with smart docking. The dock manager owns one and asks it
// which marker lies under the cursor.
#pragma once
#include <afxwin.h>
#include "RAZPSmartDockingGroup.h"
#include "RAZPSmartDockingMarker.h"
#include "RAZPSmartDockingPlaceMarker.h"

class CRAZPBaseControlBar;

class CRAZPSmartDockingManager : public CObject
{
public:
    CRAZPSmartDockingManager();
    virtual ~CRAZPSmartDockingManager();

    // Makes the markers through the runtime classes (defaults:
    // CRAZPSmartDockingMarker and CRAZPSDCentralGroup) and the place marker
    // for the owner frame.
    void Create(CWnd* pwndOwner, CRuntimeClass* prtMarker = NULL, CRuntimeClass* prtCentralGroup = NULL);
    void Destroy();
    // The outer rectangle in the owner's client coordinates.
    void SetOuterRect(const CRect& rectOuter);
    void Start(CWnd* pDraggedWnd);
    void Stop();
    BOOL IsStarted() const { return m_bCreated && m_bStarted; }
    BOOL IsCreated() const { return m_bCreated; }

    // Highlights the marker under the screen point.
    void OnMouseMove(CPoint point);
    void ShowMarkers(BOOL bShow);
    void ShowCentralGroup(BOOL bShow, DWORD dwEnabledAlignment);
    // Centres the group on a rectangle (screen), moved clear of the side
    // markers it would cover; nCentreTab 0, 1 or -1 (kept). TRUE when it
    // moved.
    BOOL MoveCentralGroup(const CRect& rect, int nCentreTab, DWORD dwEnabledAlignment);
    void ShowPlaceMarker(const CRect& rect);
    void ShowTabbedPlaceMarker(const CRect& rectBody, int nTabOffset, int nTabWidth, int nTabHeight);
    // The place marker keeps out of the dragged window, which has moved.
    void OnDraggedWindowMoved();
    void HidePlaceMarker(BOOL bUpdate = TRUE);
    // A drop about to lay out anew: the markers and the place marker leave
    // the screen first, so that nothing of them stays over the new layout;
    // the state the drop reads (started, the highlighted marker) stays
    // until Stop.
    void HideMarkerWindows();
    void SendCancelMode();
    // The pane the central group stands over (NULL: the docking area).
    void SetCentralGroupTarget(CWnd* pTarget);
    // That pane, while it still exists; NULL over the docking area.
    CRAZPBaseControlBar* GetCentralGroupTarget() const;
    // The cursor is on a marker of the shown central group: the group's
    // target is the target, whatever window lies under the marker.
    BOOL IsOnCentralGroup() const;

    int GetHighlightedMarkerNo() const { return m_nHighlighted; }
    BOOL AreMarkersShown() const { return m_bShown; }
    BOOL IsCentralGroupShown() const { return m_bCentralGroupShown; }
    DWORD GetAllowedSides() const { return m_dwEnabledAlignment; }
    const CRect& GetOuterRect() const { return m_rectOuter; }
    CRAZPSmartDockingMarker* GetMarker(int nIndex) const;
    CRAZPSDCentralGroup* GetCentralGroup() const { return m_pCentralGroup; }
    CRAZPSDPlaceMarkerWnd& GetPlaceMarker() { return m_wndPlaceMarker; }

protected:
    // Enables the central group's markers 4 to 7 by the sides.
    void EnableCentralMarkers(DWORD dwEnabledAlignment, BOOL bRedraw);

    BOOL m_bStarted;
    BOOL m_bCreated;
    BOOL m_bShown;               // the markers are shown
    BOOL m_bCentralGroupShown;
    int m_nHighlighted;          // marker index under the cursor, -1 none
    CWnd* m_pwndOwner;  // kept: the site frame, whose dock manager owns this manager
    HWND m_hwndDragged;
    CRAZPSDPlaceMarkerWnd m_wndPlaceMarker;
    CRect m_rectOuter;           // screen
    DWORD m_dwEnabledAlignment;  // sides allowed for the dragged pane
    CRAZPSmartDockingMarker* m_arMarkers[4];  // side markers, owned
    CRAZPSmartDockingMarker* m_arCentralMarkers[5];  // markers 4 to 8 of the group
    CRAZPSDCentralGroup* m_pCentralGroup;  // owned: made by Create, deleted by Destroy
    HWND m_hwndGroupTarget;      // the pane under the central group, NULL the docking area
};
