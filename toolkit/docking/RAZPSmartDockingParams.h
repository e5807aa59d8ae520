// Process-wide settings of smart docking: the central group's size, the
// colours and the bitmaps of the markers. One global instance.
#pragma once
#include <afxwin.h>

// Marker indexes: 0 to 3 the side markers (left, right, top, bottom), 4 to 7
// the central group's markers in the same order, 8 the centre (tab) marker.
enum
{
    RAZP_SDM_NONE = -1,
    RAZP_SDM_LEFT = 0,
    RAZP_SDM_RIGHT = 1,
    RAZP_SDM_TOP = 2,
    RAZP_SDM_BOTTOM = 3,
    RAZP_SDM_CENTRAL_LEFT = 4,
    RAZP_SDM_CENTRAL_RIGHT = 5,
    RAZP_SDM_CENTRAL_TOP = 6,
    RAZP_SDM_CENTRAL_BOTTOM = 7,
    RAZP_SDM_CENTRAL_TAB = 8,
    RAZP_SDM_COUNT = 9
};

// Bitmap slots of the params: one per side and the centre.
enum
{
    RAZP_SDB_LEFT = 0,
    RAZP_SDB_RIGHT = 1,
    RAZP_SDB_TOP = 2,
    RAZP_SDB_BOTTOM = 3,
    RAZP_SDB_CENTER = 4,
    RAZP_SDB_COUNT = 5
};

class CRAZPSmartDockingParams : public CObject
{
public:
    CRAZPSmartDockingParams();

    int m_nCentralGroupWidth;      // 93; 88 once default central markers are made
    int m_nCentralGroupHeight;     // 93; 88 likewise
    int m_nCentralMargin;          // the diamond lies inside the markers' box less this; 9 likewise
    COLORREF m_clrTransparent;     // key colour of the bitmaps and of layered marker windows
    COLORREF m_clrBaseBackground;  // custom bitmaps: recolouring source (-1 none)
    COLORREF m_clrHighlight;       // recolouring target (-1: custom none, default the visual manager's)
    UINT m_uiMarkerBmpResID[RAZP_SDB_COUNT];      // custom bitmaps, 0 = default
    UINT m_uiMarkerLightBmpResID[RAZP_SDB_COUNT];  // not read
    COLORREF m_clrCentralFill;     // diamond fill, -1 = the visual manager's base colour
    COLORREF m_clrCentralFrame;    // diamond and default-marker frame, -1 = its frame colour
    BOOL m_bPlaceMarkerCaptionColor;  // place marker in the active caption colour
};

extern CRAZPSmartDockingParams g_razpSmartDockingParams;

// The bitmap slot of a marker index (left for 0 and 4, ..., centre for 8),
// -1 for other indexes.
int RAZPSmartDockingBitmapSlot(int nIndex);
// The default bitmap of a slot.
UINT RAZPSmartDockingDefaultBitmap(int nSlot);
// The side (CBRS_ALIGN_* bit) of a marker index, 0 for the centre and others.
DWORD RAZPSmartDockingMarkerSide(int nIndex);
