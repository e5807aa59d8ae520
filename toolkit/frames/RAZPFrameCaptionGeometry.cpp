// Geometry of an owner-drawn frame caption.
#include "RAZPFrameCaptionGeometry.h"

// Computes where an owner-drawn caption, its buttons and a maximized frame lie, using no state
// beyond the arguments once FromSystem has read the metrics. The caption rectangle comes first;
// the button placement and the hit test then take it as input, and both must get the same one to
// agree. The maximized size is independent of them.
RAZPFrameMetrics RAZPFrameMetrics::FromSystem()
{
    RAZPFrameMetrics metrics;
    metrics.cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    metrics.cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    metrics.cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    return metrics;
}

CRect RAZPFrameCaptionRect(CRect rectWindow, BOOL bMinimized, BOOL bMaximized,
                           const RAZPFrameMetrics& metrics)
{
    // With frame sizes of 8 and a caption of 23, a window at (-8,-31,492,369) moves to
    // (0,0,500,400), and the caption becomes (8,8,492,31). Minimized and maximized frames drop the
    // frame from these sums.
    const int cx = (bMinimized || bMaximized) ? 0 : metrics.cxFrame;
    const int cy = (bMinimized || bMaximized) ? 0 : metrics.cyFrame;
    rectWindow.OffsetRect(cx, cy + metrics.cyCaption);
    CRect rectCaption(rectWindow.left + cx, rectWindow.top + cy, rectWindow.right - cx,
                      rectWindow.top + cy + metrics.cyCaption);
    if (bMinimized)
    {
        rectCaption.top += metrics.cyFrame;
        rectCaption.right -= metrics.cxFrame;
    }
    return rectCaption;
}

// Keeps the button at least 2 pixels lower than the caption. In the caption (8,8,492,31), a button
// of 20 by 30 is cut to a height of 21, and index 1 gives (452,9,472,30).
CRect RAZPFrameCaptionButtonRect(const CRect& rectCaption, CSize sizeButton, int nIndex)
{
    const int w = sizeButton.cx;
    int h = sizeButton.cy;
    if (h > rectCaption.Height() - 2)
        h = rectCaption.Height() - 2;
    const int nHalf = (rectCaption.Height() - h) / 2;
    const int y = nHalf < 0 ? rectCaption.top : rectCaption.top + nHalf;
    const int x = rectCaption.right - w * (nIndex + 1);
    return CRect(x, y, x + w, y + h);
}

UINT RAZPFrameCaptionHitTest(const CRect& rectCaption, CPoint ptCaption, const RAZPFrameMetrics& metrics)
{
    if (!rectCaption.PtInRect(ptCaption))
        return 0;
    // The icon strip is wider than a square: 23 + 2 * 8 = 39 from the left edge. Buttons are not
    // tested here, so a point on one counts as caption.
    const int nIconRight = rectCaption.left + metrics.cyCaption + 2 * metrics.cxFrame;
    return ptCaption.x < nIconRight ? HTSYSMENU : HTCAPTION;
}

void RAZPFrameMaximizedSize(const CRect& rectSpiWork, const CRect* pRectMonitorWork, int nAutoHideEdges,
                            POINT& ptMaxPosition, POINT& ptMaxSize)
{
    const int left = rectSpiWork.left;
    const int top = rectSpiWork.top;
    int right = rectSpiWork.right;
    int bottom = rectSpiWork.bottom;
    // The monitor rectangle replaces just the size; the position still comes from rectSpiWork.
    if (pRectMonitorWork != NULL)
    {
        right = left + pRectMonitorWork->Width();
        bottom = top + pRectMonitorWork->Height();
    }
    ptMaxPosition.x = left + ((nAutoHideEdges & 1) != 0 ? 2 : 0);
    ptMaxPosition.y = top + ((nAutoHideEdges & 4) != 0 ? 2 : 0);
    // The position must be set first, as it is subtracted here. With a bottom of 1040 and edges 4
    // and 8 set, y is 2 and the height 1038 - 2 = 1036.
    ptMaxSize.x = ((nAutoHideEdges & 2) != 0 ? right - 2 : right) - ptMaxPosition.x;
    ptMaxSize.y = ((nAutoHideEdges & 8) != 0 ? bottom - 2 : bottom) - ptMaxPosition.y;
}
