// Geometry of one dock-bar row along its length, apart from any window: the
// bars as intervals, the moves that place, push, shrink and grow them. The
// row class loads its bars into a RAZPRowModel, runs these functions and
// moves the windows whose interval changed.
#pragma once
#include <afxwin.h>
#include <vector>
#include "RAZPDockingStyles.h"

// One bar of a row, along the row (screen coordinates).
struct RAZPRowBar
{
    int start = 0;       // window start
    int end = 0;         // window end
    int fullStart = 0;   // full-size rectangle start
    int fullEnd = 0;     // full-size rectangle end
    int minLength = 1;   // minimum length along the row
    bool visible = true;
    int tag = 0;         // caller's identification of the bar

    int Length() const { return end - start; }
    int FullLength() const { return fullEnd - fullStart; }
    bool DiffersFromFull() const { return start != fullStart || end != fullEnd; }
    void Offset(int d) { start += d; end += d; }
};

// The bars of a row in list order and the row's extent along the dock bar.
struct RAZPRowModel
{
    std::vector<RAZPRowBar> bars;
    int rowStart = 0;
    int rowEnd = 0;

    int Count() const { return (int)bars.size(); }
    int VisibleCount() const;
    // First visible bar from the start (or the end); -1 for none.
    int FirstVisible(bool fromStart) const;
    // Next visible bar after (forward) or before index i; -1 for none.
    int NextVisible(int i, bool forward) const;
};

// Length left in the row: its length minus the visible bars' window lengths
// (full-size lengths when bFullSize); negative when they overflow.
int RAZPRowAvailableLength(const RAZPRowModel& row, bool bFullSize);
// How far a bar sticks out of the row at its start (row start - bar start) or
// end (bar end - row end). -1 stands for the first (atStart) or last bar.
int GetBarOverhang(const RAZPRowModel& row, int i, bool bAtStart);
// Grows (delta > 0, up to the full length) or shrinks (down to the minimum
// length) a bar at its end; returns the applied delta.
int RAZPRowStretchBar(RAZPRowBar& bar, int delta);
// Pushes a bar and, as far as needed, the bars behind it in the direction;
// -1 starts at the first (forward) or last bar.
void RAZPRowShiftBars(RAZPRowModel& row, int i, int delta, bool bForward);
// From bar i in the direction, moves each next bar off the one before it.
void ResolveOverlaps(RAZPRowModel& row, int i, bool bForward);
// Room for bar i in the direction; TRUE when there is any.
bool RAZPRowGetRoom(const RAZPRowModel& row, int i, bool bForward, int& nRoom);
// Settles the row after a bar was added, shown or resized (-1: none given).
void RAZPRowResolveLayout(RAZPRowModel& row, int i);
// One drag step of bar i along the row; may reorder the bars (a swap). The
// index of the dragged bar after the step is returned.
int RAZPRowMoveBarBy(RAZPRowModel& row, int i, int d, bool bAllowSwap);

// Kinds of dock-bar size change given to RAZPRowArrangeBars.
enum
{
    RAZP_ROW_NO_SIZE_CHANGE = -1,
    RAZP_ROW_WIDTH_CHANGES = 2,
    RAZP_ROW_HEIGHT_CHANGES = 6
};

// Re-lays a row for the dock bar's coming length [newStart, newEnd). bExclusive:
// the row holds a bar that wants the row to itself. bHorizontal: the row lies
// along x. Afterwards row.rowStart/rowEnd are the new extent.
void RAZPRowArrangeBars(RAZPRowModel& row, int newStart, int newEnd, int nType, bool bGrew,
                        int nAmount, bool bExclusive, bool bHorizontal);

// Where AddBarAtRect puts a bar appended without a rectangle: the row's
// client start plus the last bar's end and the spacing (when it ends past 0).
int RAZPRowAppendPosition(int nClientStart, int nLastBarEnd, int nSpacing);

// Size of a row from the fixed sizes of its visible bars: a horizontal row
// sums the widths and takes the largest height, a vertical one the reverse;
// extra thickness is added to a positive thickness. A hidden row answers
// (0x7FFF, 0) or (0, 0x7FFF).
CSize RAZPRowCalcFixedSize(const std::vector<CSize>& visibleBarSizes, bool bRowVisible,
                           bool bHorizontal, int nExtraThickness);

// One drag step of a docked bar across its row. rectRow and rectFull are
// screen rectangles (the row, the bar's moved full-size rectangle). nAcross
// receives the displacement across the row (positive up or left) and
// nThickness the bar's thickness; TRUE when |nAcross| is more than two thirds
// of the thickness, so the bar leaves its row.
BOOL RAZPDragLeavesRow(const RECT& rectRow, const RECT& rectFull, BOOL bHorizontal, int& nAcross,
                       int& nThickness);

// A docked bar's full-size rectangle against its dock bar: TRUE (float it)
// when they do not meet at all, or when along the dock bar it sticks out by
// more than twice the sensitivity on one side while the cursor is outside.
BOOL RAZPLeavesDockBar(const RECT& rectFull, const RECT& rectDockBar, POINT ptCursor,
                       int nSensitivity, BOOL bHorizontal);
// A floating bar near a dock bar: TRUE when the cursor is inside the dock bar
// or within a threshold of its nearest side that grows with the share of the
// bar's own rectangle (rectBar) on the dock bar's side of the cursor.
BOOL RAZPNearDockBar(const RECT& rectDockBar, const RECT& rectBar, POINT ptCursor,
                     int nSensitivity);

// The bar's window rectangle given its thickness from size across its side:
// a top bar keeps its top edge, a bottom bar its bottom edge, a left bar its
// left edge, a right bar its right edge.
CRect RAZPWithThickness(const RECT& rectBar, CSize size, DWORD dwAlignment);

// Places a bar rectangle (its size taken from rectBar) against its side of
// the remaining area; a resizable bar is cut to the area across.
CRect RAZPPlaceAgainstSide(const RECT& rectRemaining, const RECT& rectBar, DWORD dwAlignment,
                           BOOL bResizable);
