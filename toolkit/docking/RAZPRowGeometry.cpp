// Dock-bar row geometry as functions over intervals (see RAZPRowGeometry.h).
#include <algorithm>
#include "RAZPRowGeometry.h"
#include "RAZPDockingStyles.h"
#include <cstdlib>

// Computes where the bars of one dock bar row lie, as plain intervals along the row's axis,
// without touching a window. Small steps shift, stretch and separate bars; RAZPRowMoveBarBy and
// RAZPRowArrangeBars combine them for a moved bar and for a resized row. A bar has a present
// interval and a full one, and bars that were squeezed or pushed are drawn back toward the full
// one when space allows. Hidden bars keep their index but count for no length. The last functions
// size a row and judge when a dragged bar leaves or nears a dock bar.
int RAZPRowModel::VisibleCount() const
{
    int n = 0;
    for (const RAZPRowBar& bar : bars)
        if (bar.visible)
            n++;
    return n;
}

int RAZPRowModel::FirstVisible(bool fromStart) const
{
    // The search starts one step outside the row, at -1 or Count(), because NextVisible does not
    // test the index it is given. An empty row gives -1.
    return NextVisible(fromStart ? -1 : Count(), fromStart);
}

int RAZPRowModel::NextVisible(int i, bool forward) const
{
    for (int j = forward ? i + 1 : i - 1; j >= 0 && j < Count(); j += forward ? 1 : -1)
        if (bars[j].visible)
            return j;
    return -1;
}

// The result is negative when the bars need more than the row has: bars of 60 and 50 in a row of
// 100 leave -10. With bFullSize the unsqueezed lengths count, which tells whether all bars could
// be shown in full.
int RAZPRowAvailableLength(const RAZPRowModel& row, bool bFullSize)
{
    int nFree = row.rowEnd - row.rowStart;
    for (const RAZPRowBar& bar : row.bars)
        if (bar.visible)
            nFree -= bFullSize ? bar.FullLength() : bar.Length();
    return nFree;
}

// Positive means the bar sticks out of the row, negative is the gap left inside: an end at 90 in a
// row ending at 100 gives -10. A negative i picks the outermost bar, hidden or not; an empty row
// gives 0.
int GetBarOverhang(const RAZPRowModel& row, int i, bool bAtStart)
{
    if (i < 0)
        i = bAtStart ? 0 : row.Count() - 1;
    if (i < 0 || i >= row.Count())
        return 0;
    const RAZPRowBar& bar = row.bars[i];
    return bAtStart ? row.rowStart - bar.start : bar.end - row.rowEnd;
}

// Moves only the end of the bar, within minLength and the full length, and returns the signed part
// of delta that was used. A bar of 80 with a minimum of 50 answers -40 with -30, and the caller
// passes the other -10 to the next bar.
int RAZPRowStretchBar(RAZPRowBar& bar, int delta)
{
    if (delta > 0)
    {
        int nExpand = bar.FullLength() - bar.Length();
        if (nExpand < 0)
            nExpand = 0;
        if (delta > nExpand)
            delta = nExpand;
    }
    else if (delta < 0)
    {
        int nStretch = bar.Length() - bar.minLength;
        if (nStretch < 0)
            nStretch = 0;
        if (delta < -nStretch)
            delta = -nStretch;
    }
    bar.end += delta;
    return delta;
}

// Moves bar i and pushes the bars beyond it only as far as the gaps do not absorb. Bars at 0-20
// and 30-50 shifted forward by 15 end at 15-35 and 35-55, since the gap of 10 leaves 5 for the
// second. The sign of delta must match bForward, otherwise the loop stops at the first bar.
void RAZPRowShiftBars(RAZPRowModel& row, int i, int delta, bool bForward)
{
    if (delta == 0 || row.Count() == 0)
        return;
    if (i < 0)
        i = bForward ? 0 : row.Count() - 1;
    if (!row.bars[i].visible)
        i = row.NextVisible(i, bForward);

    int nPrevStart = 0, nPrevEnd = 0;
    bool bFirst = true;
    for (; i >= 0; i = row.NextVisible(i, bForward))
    {
        RAZPRowBar& bar = row.bars[i];
        const int nStart = bar.start, nEnd = bar.end;
        // The gap to the previous bar, as it was before the move, is
        // taken up before this bar has to move.
        if (!bFirst)
            delta += bForward ? -(nStart - nPrevEnd) : nPrevStart - nEnd;
        bFirst = false;
        if (bForward ? delta <= 0 : delta >= 0)
            break;
        bar.Offset(delta);
        nPrevStart = nStart;
        nPrevEnd = nEnd;
    }
}

// Bar i, or the next visible one if i is hidden, stays in place and the others are pushed away
// from it in one direction: 0-40 and 30-60 become 0-40 and 40-70. The row's ends are not looked
// at, so a caller has to bring the bars back inside.
void ResolveOverlaps(RAZPRowModel& row, int i, bool bForward)
{
    if (i < 0 || i >= row.Count())
        return;
    int x = row.bars[i].visible ? i : row.NextVisible(i, bForward);
    if (x < 0)
        return;
    for (int y = row.NextVisible(x, bForward); y >= 0; x = y, y = row.NextVisible(y, bForward))
    {
        RAZPRowBar& X = row.bars[x];
        RAZPRowBar& Y = row.bars[y];
        if (bForward)
        {
            if (Y.start < X.end)
                Y.Offset(X.end - Y.start);
        }
        else
        {
            if (Y.end > X.start)
                Y.Offset(-(Y.end - X.start));
        }
    }
}

// Room is what would be left if all visible bars on that side were packed against the row's end.
// In a row 0-200, a bar at 0-50 with another of length 40 beyond it has 150 - 40 = 110 forward.
// Backward room is negative, so it can replace a negative distance directly. Sides are told by
// start position, not by index.
bool RAZPRowGetRoom(const RAZPRowModel& row, int i, bool bForward, int& nRoom)
{
    const RAZPRowBar& bar = row.bars[i];
    int nSum = 0;
    for (int j = 0; j < row.Count(); j++)
    {
        const RAZPRowBar& other = row.bars[j];
        if (j == i || !other.visible)
            continue;
        const bool bBefore = other.start < bar.start;
        if (bBefore != bForward)
            nSum += other.Length();
    }
    if (bForward)
    {
        nRoom = (row.rowEnd - bar.end) - nSum;
        return nRoom > 0;
    }
    nRoom = (row.rowStart - bar.start) + nSum;
    return nRoom < 0;
}

void RAZPRowResolveLayout(RAZPRowModel& row, int i)
{
    if (row.Count() == 0 || row.rowEnd <= row.rowStart)
        return;
    int nFree = RAZPRowAvailableLength(row, false);

    if (row.Count() == 1)
    {
        // A lone bar is changed only when it is longer than the row; it then shrinks as far as its
        // minimum allows and starts at the row's start.
        if (nFree < 0)
        {
            RAZPRowBar& bar = row.bars[0];
            RAZPRowStretchBar(bar, nFree);
            bar.Offset(row.rowStart - bar.start);
        }
        return;
    }

    if (i >= 0)
    {
        // Bar i is the anchor: its neighbours give way on both sides, so a bar just dropped keeps
        // its place until the row's ends are enforced below.
        ResolveOverlaps(row, i, false);
        ResolveOverlaps(row, i, true);
    }
    else
        ResolveOverlaps(row, 0, true);

    int first = row.FirstVisible(true);
    if (first < 0)
        return;
    int o = GetBarOverhang(row, first, true);
    // The start is settled before the end is measured, because this shift can push the last bar
    // over the row's end.
    if (o > 0)
        RAZPRowShiftBars(row, first, o, true);

    int last = row.FirstVisible(false);
    o = GetBarOverhang(row, last, false);
    if (o <= 0)
        return;
    if (nFree > 0)
    {
        RAZPRowShiftBars(row, last, -o, false);
        return;
    }
    // Only the part of the overhang that gaps can absorb is taken here. The remaining abs(nFree)
    // is a true lack of length that the loop below gets by shrinking bars.
    RAZPRowShiftBars(row, last, std::abs(nFree) - o, false);
    if (nFree < 0)
    {
        for (int j = row.Count() - 1; j >= 0; j--)
        {
            RAZPRowBar& bar = row.bars[j];
            if (!bar.visible)
                continue;
            int e = RAZPRowStretchBar(bar, nFree);
            // What this bar could not give up is still missing, so it moves back by that much and
            // the bars before it must shrink. In a row 0-100 with bars 0-60 and 60-130, the second
            // with minimum 50, the second becomes 50-100 and the first gives the last 10 to end at
            // 50.
            bar.Offset(-(std::abs(nFree) - std::abs(e)));
            if (e == nFree)
                break;
            nFree -= e;
        }
    }
}

namespace {

bool Intersects(int aStart, int aEnd, int bStart, int bEnd)
{
    // Ends are exclusive, so bars that merely touch, such as 0-40 and 40-80, do not intersect; an
    // empty interval never does.
    return aStart < bEnd && bStart < aEnd && aStart < aEnd && bStart < bEnd;
}

}  // namespace

// Moves bar i by at most the room it has and returns its index afterwards, which changes when
// another bar swaps sides with it. Without room nothing moves. A d of 0 counts as forward.
int RAZPRowMoveBarBy(RAZPRowModel& row, int i, int d, bool bAllowSwap)
{
    const bool bForward = d >= 0;
    int nRoom = 0;
    if (!RAZPRowGetRoom(row, i, bForward, nRoom))
        return i;
    if (std::abs(nRoom) < std::abs(d))
        d = nRoom;

    // The target is fixed first, but the bar itself moves only at the end, after the others have
    // made way for it.
    const int tStart = row.bars[i].start + d, tEnd = row.bars[i].end + d;
    bool bPullBack = true;

    if (row.Count() >= 2 && row.VisibleCount() >= 2)
    {
        int o = -1;
        for (int j = 0; j < row.Count(); j++)
        {
            const RAZPRowBar& other = row.bars[j];
            if (j != i && other.visible && Intersects(other.start, other.end, tStart, tEnd))
            {
                o = j;
                break;
            }
        }
        if (o >= 0)
        {
            RAZPRowBar& O = row.bars[o];
            const bool bFullBefore = O.fullStart < row.bars[i].start;
            // A swap needs the other bar's full place to lie on the side the dragged bar comes
            // from, so the jump brings it nearer to where it belongs. Otherwise it is pushed
            // ahead.
            if (Intersects(O.fullStart, O.fullEnd, tStart, tEnd) && bAllowSwap &&
                bFullBefore == bForward)
            {
                // O jumps to the other side of the dragged bar.
                const int nLen = O.Length();
                if (bForward)
                    O.Offset(tStart - O.end);
                else
                    O.Offset(tEnd - O.start);
                // Copied before the erase, which ends the validity of the reference O.
                RAZPRowBar moved = O;
                row.bars.erase(row.bars.begin() + o);
                if (o < i)
                    i--;
                const int nInsert = bForward ? i : i + 1;
                row.bars.insert(row.bars.begin() + nInsert, moved);
                // The insertion before the dragged bar moves it up by one; i must follow, as the
                // loops below and the caller use it.
                if (nInsert <= i)
                    i++;
                ResolveOverlaps(row, nInsert, !bForward);
                for (int j = row.NextVisible(i, bForward); j >= 0; j = row.NextVisible(j, bForward))
                {
                    RAZPRowBar& bar = row.bars[j];
                    if (bar.DiffersFromFull())
                    {
                        // The bars ahead gain the length of the bar that left but lose the
                        // distance moved: with nLen 50 and d 20 they close up by 30.
                        const int nBack = nLen - std::abs(d);
                        bar.Offset(bForward ? -nBack : nBack);
                    }
                }
                bPullBack = false;
            }
            else
            {
                // Just the overlap with the target is cleared: a target of 40-90 pushes a bar at
                // 70-120 by 20 to 90-140, and the next line hands the push on to the bars beyond.
                const int nOverlap = (O.end < tEnd ? O.end : tEnd) - (O.start > tStart ? O.start : tStart);
                O.Offset(bForward ? nOverlap : -nOverlap);
                ResolveOverlaps(row, o, bForward);
            }
        }
    }

    if (bPullBack)
    {
        // Bars behind the moved one follow it into the space it frees. One whose full place lies
        // ahead stops there: with d 30 and 12 left to go it moves 12.
        for (int j = row.NextVisible(i, !bForward); j >= 0; j = row.NextVisible(j, !bForward))
        {
            RAZPRowBar& bar = row.bars[j];
            if (!bar.DiffersFromFull())
                continue;
            const int nToFull = bar.fullStart - bar.start;
            const bool bAhead = bForward ? nToFull > 0 : nToFull < 0;
            int nStep = std::abs(d);
            if (bAhead && std::abs(nToFull) < nStep)
                nStep = std::abs(nToFull);
            bar.Offset(bForward ? nStep : -nStep);
            ResolveOverlaps(row, j, !bForward);
        }
    }

    // The bar is looked up again, since the swap may have changed its index and moved the
    // elements.
    RAZPRowBar& bar = row.bars[i];
    // Measured from the present start instead of using d, so the target is met even if an overlap
    // pass has shifted this bar.
    bar.Offset(tStart - bar.start);
    RAZPRowResolveLayout(row, i);
    return i;
}

// On entry the row still has its old ends and the new ones come as arguments; the lengths are
// compared before the row takes them over. A shrinking row uses up gaps first and squeezes bars
// from the last one, a growing row gives length back from the first one.
void RAZPRowArrangeBars(RAZPRowModel& row, int newStart, int newEnd, int nType, bool bGrew,
                        int nAmount, bool bExclusive, bool bHorizontal)
{
    if (row.Count() == 0 || row.VisibleCount() == 0 || row.rowEnd <= row.rowStart)
        return;
    const int delta = (newEnd - newStart) - (row.rowEnd - row.rowStart);

    if (bExclusive)
    {
        RAZPRowBar& bar = row.bars[0];
        bar.end = bar.start + (newEnd - newStart);
        row.rowStart = newStart;
        row.rowEnd = newEnd;
        return;
    }

    int nFree = RAZPRowAvailableLength(row, true);
    const bool bStartSide = false;

    // Taken when the row shrinks by more than the space free at full lengths, or when the bars
    // were already short of space before.
    if ((nFree >= 0 && !bGrew && nFree < std::abs(delta)) || (nFree < 0 && !bGrew))
    {
        int nNeed;
        if (nFree >= 0)
        {
            const int s = delta >= 0 ? 1 : -1;
            // Closes the gaps between the bars; the gap after the last bar needs no move, so it is
            // deducted. Bars 0-30 and 40-80 in a row of 100 have 30 free, 20 of it at the end, so
            // the last moves back by 10. If the row shrinks by 40, the missing 10 comes from the
            // bars' lengths.
            RAZPRowShiftBars(row, -1,
                             (nFree - std::abs(GetBarOverhang(row, -1, bStartSide))) * s,
                             bStartSide);
            nNeed = (std::abs(delta) - nFree) * s;
        }
        else
            nNeed = delta;
        for (int j = row.Count() - 1; j >= 0; j--)
        {
            RAZPRowBar& bar = row.bars[j];
            if (!bar.visible)
                continue;
            int e = RAZPRowStretchBar(bar, nNeed);
            bar.Offset(-(std::abs(nNeed) - std::abs(e)));
            if (e == nNeed)
                break;
            nNeed -= e;
        }
        row.rowStart = newStart;
        row.rowEnd = newEnd;
        return;
    }

    // Squeezed bars regain length in row order and push the later ones along by what they took. Of
    // 30 gained, a bar 10 short of its full length takes 10 and leaves 20 for the next.
    if (nFree < 0 && bGrew)
    {
        int nRemaining = delta;
        for (int j = 0; j < row.Count() && nRemaining > 0; j++)
        {
            RAZPRowBar& bar = row.bars[j];
            if (!bar.visible)
                continue;
            int e = RAZPRowStretchBar(bar, nRemaining);
            if (e != 0)
                for (int k = row.NextVisible(j, true); k >= 0; k = row.NextVisible(k, true))
                    row.bars[k].Offset(e);
            nRemaining -= e;
        }
    }

    const int nFreeBefore = RAZPRowAvailableLength(row, true);
    row.rowStart = newStart;
    row.rowEnd = newEnd;

    // The first and the last visible bar stay inside the row.
    const int first = row.FirstVisible(true);
    const int last = row.FirstVisible(false);
    // Copies, so that both distances below are measured before either bar moves.
    const RAZPRowBar firstBar = row.bars[first];
    const RAZPRowBar lastBar = row.bars[last];
    int nFirstMove = 0, nLastMove = 0;
    if (firstBar.start < row.rowStart)
        nFirstMove = row.rowStart - firstBar.start;
    else if (firstBar.end > row.rowEnd)
        nFirstMove = row.rowEnd - firstBar.end;
    if (last != first)
    {
        if (lastBar.start < row.rowStart)
            nLastMove = row.rowStart - lastBar.start;
        else if (lastBar.end > row.rowEnd)
            nLastMove = row.rowEnd - lastBar.end;
    }
    int nFirstIndex = first, nLastIndex = last;
    // Swapping is off, so the order stays and the index of the last bar is still valid for the
    // second move.
    if (nFirstMove != 0)
        nFirstIndex = RAZPRowMoveBarBy(row, first, nFirstMove, false);
    if (last != first && nLastMove != 0)
        nLastIndex = RAZPRowMoveBarBy(row, nLastIndex, nLastMove, false);
    (void)nFirstIndex;

    // Going back to full places needs a row that grew and has space left with every visible bar at
    // full length.
    if (nType == RAZP_ROW_NO_SIZE_CHANGE || !bGrew || nFreeBefore + delta <= 0)
        return;

    const bool bAlongAxis = bHorizontal ? (nType == 1 || nType == RAZP_ROW_WIDTH_CHANGES)
                                        : (nType == 3 || nType == RAZP_ROW_HEIGHT_CHANGES);
    for (int j = 0; j < row.Count(); j++)
    {
        RAZPRowBar& bar = row.bars[j];
        if (!bar.visible || !bar.DiffersFromFull())
            continue;
        const bool bBack = bar.start > bar.fullStart;
        int nStep = 0;
        // For a change across the row the step stays 0 and the bars keep their places. Along it a
        // bar goes at most abs(nAmount) toward its full start without passing it: from 50 toward
        // 70 with an amount of 15 it reaches 65.
        if (bAlongAxis)
        {
            nStep = std::abs(nAmount);
            if (std::abs(bar.fullStart - bar.start) < nStep)
                nStep = std::abs(bar.fullStart - bar.start);
        }
        int nRoom = 0;
        if (RAZPRowGetRoom(row, j, !bBack, nRoom))
            bar.Offset(bBack ? -nStep : nStep);
    }
}

// nLastBarEnd is relative to the client start, and 0 means there is no bar yet, so no spacing is
// added. Start 2, end 100 and spacing 4 give 106; end 0 gives 2.
int RAZPRowAppendPosition(int nClientStart, int nLastBarEnd, int nSpacing)
{
    int e = nLastBarEnd;
    if (e > 0)
        e += nSpacing;
    return nClientStart + e;
}

// Lengths add up along the row and the thickest bar sets its thickness: horizontal bars of 100x20
// and 60x24 with 2 extra give 160x26. A row without thickness gets no extra, so an empty one stays
// at 0.
CSize RAZPRowCalcFixedSize(const std::vector<CSize>& visibleBarSizes, bool bRowVisible,
                           bool bHorizontal, int nExtraThickness)
{
    if (!bRowVisible)
        return bHorizontal ? CSize(0x7FFF, 0) : CSize(0, 0x7FFF);
    CSize size(0, 0);
    for (const CSize& s : visibleBarSizes)
    {
        if (bHorizontal)
        {
            size.cx += s.cx;
            if (s.cy > size.cy)
                size.cy = s.cy;
        }
        else
        {
            size.cy += s.cy;
            if (s.cx > size.cx)
                size.cx = s.cx;
        }
    }
    LONG& nThickness = bHorizontal ? size.cy : size.cx;
    if (nThickness > 0)
        nThickness += nExtraThickness;
    return size;
}

// The row is left once the shift across it exceeds two thirds of F's thickness, in whole pixels:
// for 24 the limit is 16, so 17 leaves and 16 does not. nAcross keeps its sign, which tells the
// caller the direction.
BOOL RAZPDragLeavesRow(const RECT& R, const RECT& F, BOOL bHorizontal, int& nAcross,
                       int& nThickness)
{
    if (bHorizontal)
    {
        nAcross = std::min(R.bottom - F.bottom, R.top - F.top);
        nThickness = F.bottom - F.top;
    }
    else
    {
        nAcross = std::min(R.right - F.right, R.left - F.left);
        nThickness = F.right - F.left;
    }
    return std::abs(nAcross) > (2 * nThickness) / 3;
}

// A bar that no longer meets the dock bar has left, wherever the cursor is. Otherwise it must
// stick out lengthwise by more than twice the sensitivity, over 20 for a sensitivity of 10, and
// the cursor must be outside too.
BOOL RAZPLeavesDockBar(const RECT& rectFull, const RECT& rectDockBar, POINT ptCursor,
                       int nSensitivity, BOOL bHorizontal)
{
    CRect rectMeet;
    if (!rectMeet.IntersectRect(&rectFull, &rectDockBar))
        return TRUE;
    const int nBefore = bHorizontal ? rectDockBar.left - rectFull.left : rectDockBar.top - rectFull.top;
    const int nAfter =
        bHorizontal ? rectFull.right - rectDockBar.right : rectFull.bottom - rectDockBar.bottom;
    const BOOL bSticksOut = nBefore > 2 * nSensitivity || nAfter > 2 * nSensitivity;
    return bSticksOut && !::PtInRect(&rectDockBar, ptCursor);
}

// The permitted distance shrinks with the share of the bar between the cursor and its edge facing
// the dock bar. With sensitivity 20 and a bar 100 wide, a cursor 25 from that edge may be 5 away.
// A cursor off to the side is judged by x alone, even if it is also above or below. A bar without
// extent has threshold 0 and is not near.
BOOL RAZPNearDockBar(const RECT& rectDockBar, const RECT& rectBar, POINT pt, int nSensitivity)
{
    if (::PtInRect(&rectDockBar, pt))
        return TRUE;
    const double w = rectBar.right - rectBar.left;
    const double h = rectBar.bottom - rectBar.top;
    double dDistance = 0, dThreshold = 0;
    if (pt.x < rectDockBar.left)
    {
        dDistance = rectDockBar.left - pt.x;
        dThreshold = w > 0 ? nSensitivity * (rectBar.right - pt.x) / w : 0;
    }
    else if (pt.x > rectDockBar.right)
    {
        dDistance = pt.x - rectDockBar.right;
        dThreshold = w > 0 ? nSensitivity * (pt.x - rectBar.left) / w : 0;
    }
    else if (pt.y < rectDockBar.top)
    {
        dDistance = rectDockBar.top - pt.y;
        dThreshold = h > 0 ? nSensitivity * (rectBar.bottom - pt.y) / h : 0;
    }
    else if (pt.y > rectDockBar.bottom)
    {
        dDistance = pt.y - rectDockBar.bottom;
        dThreshold = h > 0 ? nSensitivity * (pt.y - rectBar.top) / h : 0;
    }
    else
        return TRUE;  // on the right or bottom edge line
    return dThreshold >= dDistance;
}

// The bar spans the whole side and keeps its own thickness. Only a resizable bar is cut to fit:
// 250 high at the top of an area 200 high, it becomes 200, while a fixed one extends beyond. Style
// bits outside the alignment mask are ignored, and the default case serves the right side.
CRect RAZPPlaceAgainstSide(const RECT& R, const RECT& rectBar, DWORD dwAlignment, BOOL bResizable)
{
    const int w = rectBar.right - rectBar.left;
    const int h = rectBar.bottom - rectBar.top;
    CRect B;
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_TOP:
        B.SetRect(R.left, R.top, R.right, R.top + h);
        if (bResizable && B.Height() > R.bottom - R.top)
            B.bottom = R.bottom;
        break;
    case CBRS_ALIGN_BOTTOM:
        B.SetRect(R.left, R.bottom - h, R.right, R.bottom);
        if (bResizable && B.Height() > R.bottom - R.top)
            B.top = R.top;
        break;
    case CBRS_ALIGN_LEFT:
        B.SetRect(R.left, R.top, R.left + w, R.bottom);
        if (bResizable && B.Width() > R.right - R.left)
            B.right = R.right;
        break;
    default:
        B.SetRect(R.right - w, R.top, R.right, R.bottom);
        if (bResizable && B.Width() > R.right - R.left)
            B.left = R.left;
        break;
    }
    return B;
}

// The edge on the docked side stays and the opposite one moves; the other extent of size is
// ignored. The alignment is not masked here, so a value with further style bits would be treated
// as right.
CRect RAZPWithThickness(const RECT& rectBar, CSize size, DWORD dwAlignment)
{
    CRect rect(rectBar);
    switch (dwAlignment)
    {
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + size.cy;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom - size.cy;
        break;
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left + size.cx;
        break;
    default:
        rect.left = rect.right - size.cx;
        break;
    }
    return rect;
}
