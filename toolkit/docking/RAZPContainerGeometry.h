// Arithmetic of the container tree, free of windows: how a node splits its
// extent between its two sides by their shares, what share it stores, where
// a bar inserted beside another goes, the tracking range of a slider and
// the drag outline that stays inside it.
#pragma once
#include <afxwin.h>

// One side's share as used where a split is computed: 100 and 0 read as 50,
// and a side without a stored share (-1) counts as 50.
int RAZPSplitShare(int nShare);

// What ResizeContainer knows of a node with something on both sides, along
// the axis its slider divides.
struct RAZPSplitInput
{
    int nPresent;       // the node's present extent
    int nLeft;          // left (top) side's present extent
    int nRight;         // right (bottom) side's present extent
    BOOL bBothNonEmpty; // both side rectangles are non-empty
    BOOL bLeftFills;    // the left side's rectangle fills the node
    BOOL bRightFills;   // the right side's rectangle fills the node
    int nLeftShare;     // left bar's share or left sub-node's percent, -1 none
    int nRightShare;    // the same for the right side
    BOOL bHorizontal;   // the sides are top and bottom
    int nNew;           // the extent the node is laid out in
    int nWantedLeft = 0;    // the division the node keeps (the one the user
    int nWantedExtent = 0;  // made): left extent of node extent (0: none)
};

struct RAZPSplitResult
{
    int nLeft;        // the left side's new extent
    int nLeftShare;   // share to store for the left side, 100 - it for the right;
                      // -1: the node has no extent, the stored shares stay
};

// The split of ResizeContainer. A kept division in the input lays the node
// out from it (as if it had that division now) whatever its sides measure,
// so that an extent it comes back to gives the division back. Otherwise a
// node of no present extent keeps its shares and splits the new extent by
// the left share, and sides that overlap (one just shown at full size)
// start from the shares.
RAZPSplitResult RAZPSplitContainer(const RAZPSplitInput& in);

// The share StoreProportions gives the left side (the right one gets
// 100 - it); -1 when the node has no extent and keeps what it has. The
// shares here are the stored values as they are (-1: none).
int RAZPStoreLeftShare(const RAZPSplitInput& in);

// A bar inserted beside a target: the bar's rectangle (its window rectangle
// enlarged to its minimum size) is placed at the target's side given by the
// alignment, the slider after it, the target cut. Under right-to-left layout
// left and right exchange. FALSE for an alignment that is not one side.
struct RAZPInsertPlacement
{
    CRect rectTarget;
    CRect rectBar;
    CRect rectSlider;
    DWORD dwSliderStyle;  // 1 horizontal, 2 vertical
    BOOL bBarIsLeft;      // the bar is the new node's left (top) item
};
BOOL RAZPPlaceBeside(const CRect& rectTarget, const CRect& rectBar, DWORD dwAlignment, BOOL bRTL,
                     int nSliderWidth, RAZPInsertPlacement& out);

// Tracking range of an inner slider: N the node's rectangle, W the
// slider's window rectangle, the minimum sizes of the two sides.
void RAZPInnerSliderRange(const CRect& rectNode, const CRect& rectSlider, CSize sizeMinLeft,
                          CSize sizeMinRight, BOOL bHorizontal, int& nMin, int& nMax);

// Tracking range of a group's default slider: R the tree's rectangle less
// its minimum size, A the client area left for the view less the margin.
void RAZPDefaultSliderRange(const CRect& rectTree, CSize sizeMinTree, const CRect& rectClientArea,
                            int nMargin, const CRect& rectSlider, DWORD dwAlignment, int& nMin,
                            int& nMax);

// The drag outline of a slider of the given thickness centred on the cursor
// and kept inside the limit rectangle along the slider's moving axis.
CRect RAZPSliderOutline(CPoint ptCursor, const CRect& rectWnd, const CRect& rectLimit, int nThickness,
                        BOOL bVertical);

// The extent of a bar put back on a side of a node by its remembered share:
// on the first side it starts at the node's near edge, on the second it
// ends at the far edge (the slider lies before it).
int RAZPRecentSideExtent(int nNodeExtent, int nShare, BOOL bFirstSide, int nSliderThickness);

// Where a slider of the given thickness stored at nAt between nStart and nEnd
// goes so that the side before it keeps nMinBefore and the side after it
// nMinAfter; when the two do not fit, the side before keeps its minimum.
int RAZPKeepSidesMinimum(int nAt, int nThickness, int nStart, int nEnd, int nMinBefore, int nMinAfter);
