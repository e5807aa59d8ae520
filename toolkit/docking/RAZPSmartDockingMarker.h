// The windows of smart docking: a side marker (an arrow bitmap in a topmost
// popup near an edge of the frame's docking area), the central group (five
// markers around a diamond in one popup centred over a pane or the docking
// area) and the place marker (a translucent rectangle where the pane would
// land). Layered windows with a colour key are used where the system has
// them; otherwise window regions cut the shapes. The geometry is kept in free
// functions below.
#pragma once
#include <afxwin.h>
#include "RAZPSmartDockingParams.h"
#include "RAZPToolBarImages.h"

class CRAZPSDCentralGroup;

// Colours drawn directly: the frame of a highlighted marker, the place
// marker and the two bevel lines of default markers.
#define RAZP_SD_HIGHLIGHT_FRAME RGB(65, 112, 202)
#define RAZP_SD_PLACE_MARKER RGB(47, 103, 190)
#define RAZP_SD_BEVEL_OUTER RGB(198, 198, 198)
#define RAZP_SD_BEVEL_INNER RGB(206, 206, 206)

// Distance of the side markers from the outer rectangle's edges.
const int kRAZPSideMarkerInset = 16;

// Geometry.
// Top-left corner of side marker nIndex (0 to 3) of the given size on the
// outer rectangle (screen).
CPoint RAZPSideMarkerPosition(int nIndex, const CRect& rectOuter, CSize sizeMarker);
// Position of central marker nIndex (4 to 8) of image size sizeImage in a
// group box of sizeGroup.
CPoint RAZPCentralMarkerPosition(int nIndex, CSize sizeGroup, CSize sizeImage);
// The diamond through the midpoints of the box's edges (top, right, bottom,
// left).
void RAZPDiamondPoints(const CRect& rectBox, POINT pts[4]);
// Top-left corner of a window of the given size centred on a rectangle.
CPoint RAZPCentredPosition(const CRect& rectTarget, CSize size);
// The tabbed place marker: the window rectangle (screen) covering the body
// and a tab of the given offset, width and height above the body (tabs on
// top) or below it, and the body and tab rectangles in window coordinates.
void RAZPTabbedPlaceMarkerRects(const CRect& rectBody, int nTabOffset, int nTabWidth,
                                int nTabHeight, BOOL bTabsOnTop, CRect& rectWnd,
                                CRect& rectBodyInWnd, CRect& rectTabInWnd);

// Shows (without activation, painted at once) or hides a marker window.
void RAZPShowSmartDockingWnd(CWnd& wnd, BOOL bShow);

// The window class of the marker windows: CS_OWNDC | CS_SAVEBITS, no
// cursor, icon or brush; registered once.
LPCTSTR RAZPSmartDockingMarkerClass();

// The popup of a side marker.
class CRAZPMarkerBmpWnd : public CWnd
{
public:
    CRAZPMarkerBmpWnd();

    BOOL Create(const CRect& rect, HBITMAP hbmpFace, CWnd* pOwner, BOOL bDefaultLook, BOOL bVert,
                HRGN hrgnShape);
    void Assign(HBITMAP hbmpFace, BOOL bRedraw);
    void Highlight(BOOL bOn);

    HBITMAP m_hbmpFace;      // the bitmap to draw (owned by the marker's image)
    BOOL m_bDefaultLook;
    BOOL m_bHighlighted;
    COLORREF m_clrFrame;     // the visual manager's frame colour
    BOOL m_bVert;            // top and bottom markers
    HRGN m_hrgnShape;        // the marker's shape, kept by the marker

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// One marker: its image, its shape and, for the side markers, its window.
class CRAZPSmartDockingMarker : public CObject
{
    DECLARE_DYNCREATE(CRAZPSmartDockingMarker)

public:
    CRAZPSmartDockingMarker();
    virtual ~CRAZPSmartDockingMarker();

    virtual void Create(int nIndex, CWnd* pwndOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow = TRUE);
    virtual void Place(const CRect& rectOuter);
    virtual void Highlight(BOOL bOn = TRUE);
    virtual BOOL IsPtIn(CPoint point) const;
    virtual void LoadImages(const CRAZPSmartDockingParams& params);

    int GetIndex() const { return m_nIndex; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsDefaultLook() const { return m_bDefaultLook; }
    CSize GetSize() const { return CSize(m_cx, m_cy); }
    // The bitmap shown: the light copy when there is one, else the image.
    HBITMAP GetFaceBitmap() const;

    int m_nIndex;
    CRAZPMarkerBmpWnd m_wndBmp;
    CRAZPToolBarImages m_Image;
    CRgn m_Rgn;              // the image less its transparent pixels
    int m_cx;
    int m_cy;
    BOOL m_bHighlighted;
    BOOL m_bLayered;         // hit tests by the own region (else the window region)
    BOOL m_bDefaultLook;     // a default bitmap is used

protected:
    // Rebuilds m_Rgn from the image and the width and height from its box.
    void CreateRegionFromImage(COLORREF clrTransparent);
};
