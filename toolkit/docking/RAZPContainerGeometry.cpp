// Arithmetic of the container tree (see RAZPContainerGeometry.h).
#include "RAZPContainerGeometry.h"
#include <afxext.h>
#include <algorithm>
#include <cmath>

// Computes how a container node divides its extent between its two sides, where a bar inserted
// beside another one goes, and how far a slider may travel. The functions keep no state: the
// caller passes rectangles and shares in and applies the results itself. RAZPSplitContainer picks
// the division to start from and SplitByProportion carries it over to the new extent, while
// RAZPStoreLeftShare turns a present division into the percentage worth keeping. The integer
// divisions truncate toward zero.
int RAZPSplitShare(int nShare)
{
    return (nShare <= 0 || nShare >= 100) ? 50 : nShare;
}

namespace {

// The proportional rule: J, the left side's percentage of the present
// extent (100 or 0 read as 50), gives the left side (100 - J) % of a growth
// and takes J % of a shrink; at the same extent the starting share, when
// one is set, is stored instead of J.
RAZPSplitResult SplitByProportion(int nLeft, int nPresent, int nNew, int nStart)
{
    // nPresent must not be 0. RAZPSplitContainer ensures it: one call passes a kept extent above
    // 0, the other is reached only with a positive present extent.
    double dJ = (double)nLeft / (double)nPresent * 100.0;
    if (dJ == 100.0 || dJ == 0.0)
        dJ = 50.0;

    // With 25 of 100 pixels, J is 25: growing to 200 gives the left side 75 % of 100 and makes it
    // 100, while shrinking to 60 takes 25 % of 40 and leaves 15. The share returned is 25 both
    // times.
    const int nDelta = nNew - nPresent;
    if (nDelta > 0)
        nLeft += (int)((100.0 - dJ) * nDelta / 100.0);
    else if (nDelta < 0)
        nLeft -= (int)(dJ * (-nDelta) / 100.0);
    else if (nStart != -1)
        dJ = nStart;

    RAZPSplitResult res;
    res.nLeft = nLeft;
    res.nLeftShare = (int)dJ;
    return res;
}

}  // namespace

RAZPSplitResult RAZPSplitContainer(const RAZPSplitInput& in)
{
    // A node that keeps a division is laid out from it at every extent: the
    // same extent always gives the same division, however the node came to
    // it (grown and shrunk back, a side hidden and shown meanwhile).
    if (in.nWantedExtent > 0)
        return SplitByProportion(in.nWantedLeft, in.nWantedExtent, in.nNew, -1);

    RAZPSplitResult res;
    if (in.nPresent <= 0)
    {
        // Nothing to take proportions from: the new extent is split by the
        // left share and the stored shares stay.
        const int nShare = RAZPSplitShare(in.nLeftShare);
        // The product is formed in 64 bits so that a large extent cannot overflow. An extent of
        // 400 with a share of 30 gives 120.
        res.nLeft = (int)((long long)in.nNew * nShare / 100);
        res.nLeftShare = -1;
        return res;
    }

    int nLeft = in.nLeft;
    int nStart = -1;
    // The left side's measured extent is trusted only when both sides are non-empty and fit in the
    // node together. Otherwise a side that fills the node is first cut back by the shares.
    if (!(in.nPresent >= in.nLeft + in.nRight && in.bBothNonEmpty))
    {
        nStart = 50;
        if (in.bLeftFills)
        {
            // For a node of 200 and a right share of 30 the left side starts at 200 - 60 = 140 and
            // nStart becomes 70. nStart counts only if the extent does not change.
            const int nRightShare = RAZPSplitShare(in.nRightShare);
            nLeft = in.nPresent - in.nPresent * nRightShare / 100;
            nStart = 100 - nRightShare;
        }
        else if (in.bRightFills)
        {
            nStart = RAZPSplitShare(in.nLeftShare);
            nLeft = in.nPresent * nStart / 100;
        }
        else if (!in.bHorizontal)
            nStart = -1;
    }
    return SplitByProportion(nLeft, in.nPresent, in.nNew, nStart);
}

// Unlike RAZPSplitShare, this takes stored shares of 0 and 100 as they are; only a negative one
// reads as 50. The shares matter just when the sides overlap, otherwise the measured left side
// gives the percentage.
int RAZPStoreLeftShare(const RAZPSplitInput& in)
{
    int nStart = -1;
    if (in.nPresent < in.nLeft + in.nRight)
    {
        if (in.bLeftFills)
            nStart = 100 - (in.nRightShare >= 0 ? in.nRightShare : 50);
        else if (in.bRightFills)
            nStart = in.nLeftShare >= 0 ? in.nLeftShare : 50;
        else if (in.bHorizontal)
            nStart = 50;
    }
    if (nStart != -1)
        return nStart;
    if (in.nPresent <= 0)
        return -1;
    return (int)((long long)in.nLeft * 100 / in.nPresent);
}

// The alignment is compared as a whole, so a combination of sides is refused, and out is not
// written then.
BOOL RAZPPlaceBeside(const CRect& rectTarget, const CRect& rectBar, DWORD dwAlignment, BOOL bRTL,
                     int nSliderWidth, RAZPInsertPlacement& out)
{
    if (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT &&
        dwAlignment != CBRS_ALIGN_TOP && dwAlignment != CBRS_ALIGN_BOTTOM)
        return FALSE;
    // The exchange comes before any rectangle is computed, so bBarIsLeft describes the side really
    // used.
    if (bRTL && dwAlignment == CBRS_ALIGN_LEFT)
        dwAlignment = CBRS_ALIGN_RIGHT;
    else if (bRTL && dwAlignment == CBRS_ALIGN_RIGHT)
        dwAlignment = CBRS_ALIGN_LEFT;

    CRect T = rectTarget, B, S;
    if (dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM)
    {
        // The bar gets at most half of the target. In a target from 0 to 200 a bar 150 high with a
        // slider of 4 takes 0 to 100, the slider 100 to 104, and the target keeps 104 to 200.
        const int d = std::min((int)T.Height() / 2, (int)rectBar.Height());
        out.dwSliderStyle = 1;
        if (dwAlignment == CBRS_ALIGN_TOP)
        {
            B.SetRect(T.left, T.top, T.right, T.top + d);
            S.SetRect(T.left, T.top + d, T.right, T.top + d + nSliderWidth);
            T.top = T.top + d + nSliderWidth;
        }
        else
        {
            B.SetRect(T.left, T.bottom - d, T.right, T.bottom);
            S.SetRect(T.left, T.bottom - d - nSliderWidth, T.right, T.bottom - d);
            T.bottom = T.bottom - d - nSliderWidth;
        }
    }
    else
    {
        const int d = std::min((int)T.Width() / 2, (int)rectBar.Width());
        out.dwSliderStyle = 2;
        if (dwAlignment == CBRS_ALIGN_LEFT)
        {
            B.SetRect(T.left, T.top, T.left + d, T.bottom);
            S.SetRect(T.left + d, T.top, T.left + d + nSliderWidth, T.bottom);
            T.left = T.left + d + nSliderWidth;
        }
        else
        {
            B.SetRect(T.right - d, T.top, T.right, T.bottom);
            S.SetRect(T.right - d - nSliderWidth, T.top, T.right - d, T.bottom);
            T.right = T.right - d - nSliderWidth;
        }
    }
    out.rectTarget = T;
    out.rectBar = B;
    out.rectSlider = S;
    out.bBarIsLeft = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;
    return TRUE;
}

// Both limits are offsets from the slider's present position, not coordinates. With the node's
// left at 0, a left minimum of 50 and the slider at 100, nMin is -50.
void RAZPInnerSliderRange(const CRect& N, const CRect& W, CSize sizeMinLeft, CSize sizeMinRight,
                          BOOL bHorizontal, int& nMin, int& nMax)
{
    if (bHorizontal)
    {
        nMin = N.top + sizeMinLeft.cy - W.top + 1;
        nMax = N.bottom - sizeMinRight.cy - W.bottom - 1;
    }
    else
    {
        nMin = N.left + sizeMinLeft.cx - W.left;
        nMax = N.right - sizeMinRight.cx - W.right - 1;
    }
}

void RAZPDefaultSliderRange(const CRect& rectTree, CSize sizeMinTree, const CRect& rectClientArea,
                            int nMargin, const CRect& W, DWORD dwAlignment, int& nMin, int& nMax)
{
    CRect R = rectTree;
    if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
        R.DeflateRect(sizeMinTree.cx, 0);
    else
        R.DeflateRect(0, sizeMinTree.cy);
    CRect A = rectClientArea;
    A.DeflateRect(nMargin, nMargin);
    nMin = nMax = 0;
    // An alignment that is not exactly one side matches no case and leaves the range at 0 to 0.
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT:
        nMin = R.left - W.left + 1;
        nMax = A.right - W.right - 1;
        break;
    case CBRS_ALIGN_TOP:
        nMin = R.top - W.top + 1;
        nMax = A.bottom - W.bottom - 1;
        break;
    case CBRS_ALIGN_RIGHT:
        nMin = A.left - W.left + 1;
        nMax = R.right - W.right - 1;
        break;
    case CBRS_ALIGN_BOTTOM:
        nMin = A.top - W.top + 1;
        nMax = R.bottom - W.bottom - 1;
        break;
    default:
        break;
    }
}

// Only the moving axis follows the cursor; the other keeps the extent of rectWnd. A thickness of 5
// at x = 100 gives 98 to 103. The near limit is tested first and wins when the limit rectangle is
// too narrow.
CRect RAZPSliderOutline(CPoint pt, const CRect& rectWnd, const CRect& rectLimit, int nThickness,
                        BOOL bVertical)
{
    CRect rect = rectWnd;
    const int h = nThickness / 2;
    if (bVertical)
    {
        rect.left = pt.x - h;
        rect.right = rect.left + nThickness;
        if (rect.left < rectLimit.left)
            rect.OffsetRect(rectLimit.left - rect.left, 0);
        else if (rect.right > rectLimit.right)
            rect.OffsetRect(rectLimit.right - rect.right, 0);
    }
    else
    {
        rect.top = pt.y - h;
        rect.bottom = rect.top + nThickness;
        if (rect.top < rectLimit.top)
            rect.OffsetRect(0, rectLimit.top - rect.top);
        else if (rect.bottom > rectLimit.bottom)
            rect.OffsetRect(0, rectLimit.bottom - rect.bottom);
    }
    return rect;
}

int RAZPRecentSideExtent(int nNodeExtent, int nShare, BOOL bFirstSide, int nSliderThickness)
{
    nShare = RAZPSplitShare(nShare);
    if (bFirstSide)
        return nShare * nNodeExtent / 100;
    // A node of 200 with a share of 30 and a slider of 4 gives 60 on the first side, but 200 - 140
    // - 4 = 56 on the second, which pays for the slider.
    return nNodeExtent - nNodeExtent * (100 - nShare) / 100 - nSliderThickness;
}

int RAZPKeepSidesMinimum(int nAt, int nThickness, int nStart, int nEnd, int nMinBefore, int nMinAfter)
{
    // The order decides who wins. Between 0 and 100 with thickness 4 and minimums 40 and 70, the
    // first step gives at most 26 and the second raises it to 40.
    nAt = std::min(nAt, nEnd - nThickness - nMinAfter);
    return std::max(nAt, nStart + nMinBefore);
}
