// The visual manager's drawing of tab windows: strip background, frame
// colours, tab shapes by style, tab content and the strip's buttons.
#include "RAZPVisualManager.h"

#include <algorithm>
#include <vector>

// The tab windows this family draws.
#include "RAZPBaseTabWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPTabWnd.h"

namespace {

// Used as the right inset of the content in notebook and slanted tabs, and twice over as the least
// free width an image needs before any content is drawn.
const int nTabImageMargin = 4;

// Selects a clip region for its lifetime and removes clipping afterwards.
class CClipToPolygon
{
public:
    // The region is taken in device coordinates, so it lines up with the drawing only while the
    // DC's logical and device coordinates agree. Selecting it replaces any clipping already set
    // instead of intersecting with it.
    CClipToPolygon(CDC* pDC, const POINT* pts, int nCount) : m_pDC(pDC)
    {
        m_rgn.CreatePolygonRgn(const_cast<POINT*>(pts), nCount, WINDING);
        m_pDC->SelectClipRgn(&m_rgn);
    }
    // Passing NULL removes all clipping, including what was set before construction. That is why
    // DrawTab reads the clip box before any style is drawn.
    ~CClipToPolygon() { m_pDC->SelectClipRgn(NULL); }

private:
    CDC* m_pDC;  // kept: the caller's, which outlives this scoped object
    CRgn m_rgn;
};

// LineTo leaves out the end point, so the pixel at (x2, y2) stays unpainted. Callers choose
// direction and end coordinates with that in mind.
void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// One tab being drawn by DrawTab: what each style's steps read.
struct TabPaint
{
    // kept: DrawTab's arguments, for that call only
    CRAZPVisualManager* pManager;
    CDC* pDC;               // kept: as above
    CRAZPBaseTabWnd* pTabWnd;  // kept: as above
    CRect rectTab;
    CRect rectTabArea;  // the tab window's tab area
    int iTab;
    BOOL bActive;
    BOOL bTop;          // tabs at the top of the page
    COLORREF clrTab;    // the tab's own background, -1 none

    // Fills through the manager's FillTab with the tab's colour, button
    // face when it has none.
    void Fill(const CRect& rectFill) const
    {
        // The brush is only a proposal: FillTab can ignore it and use the window brush for an
        // active tab without a colour of its own.
        CBrush brFill(clrTab == (COLORREF)-1 ? g_razpGlobalData.clrBtnFace : clrTab);
        pManager->FillTab(pDC, rectFill, &brFill, iTab, bActive, pTabWnd);
    }
};

// Flat style: a trapezoid outlined with the DC's pen and filled with the
// caller's brush, or with the tab's colour when it is inactive.
void DrawFlatTab(const TabPaint& t, CRect& rectContent)
{
    const CRect& r = t.rectTab;
    // Half the strip height is the horizontal run of each slanted side. With a height of 20, a tab
    // from 0 to 100 at the top narrows to 10 to 90 at its outer edge.
    const int h = t.pTabWnd->GetTabsHeight() / 2;
    POINT pts[4];
    if (t.bTop) {
        pts[0] = CPoint(r.left + h, r.top + 1);
        pts[1] = CPoint(r.left, r.bottom);
        pts[2] = CPoint(r.right, r.bottom);
        pts[3] = CPoint(r.right - h, r.top + 1);
        rectContent.top++;
        rectContent.left += 2;
    } else {
        pts[0] = CPoint(r.left, r.top);
        pts[1] = CPoint(r.left + h, r.bottom - 1);
        pts[2] = CPoint(r.right - h, r.bottom - 1);
        pts[3] = CPoint(r.right, r.top);
        rectContent.bottom--;
    }
    CBrush brTab;
    CBrush* pOldBrush = NULL;
    // An active tab skips this and keeps the brush the caller selected, even when it has its own
    // colour.
    if (!t.bActive && t.clrTab != (COLORREF)-1) {
        brTab.CreateSolidBrush(t.clrTab);
        pOldBrush = t.pDC->SelectObject(&brTab);
    }
    t.pDC->Polygon(pts, 4);
    // The brush must leave the DC before brTab is destroyed at the end of the function, as GDI
    // objects must not be deleted while selected.
    if (pOldBrush != NULL)
        t.pDC->SelectObject(pOldBrush);
}

// The rounded tab's outline, built as if the tabs were at the bottom of the
// page (then mirrored for tabs at the top).
struct RoundedTabOutline
{
    std::vector<CPoint> segs;  // pairs of points, one outline segment per pair
    std::vector<CPoint> poly;  // the closed outline for the fill's clip region
    int xContentLeft;
    int xContentRight;
};

RoundedTabOutline BuildRoundedTabOutline(const CRect& rectTab, BOOL bTop)
{
    // Example for a tab at the bottom, 100 wide and 20 high from (0, 0): the side drops straight
    // to y 2, then moves in one pixel per two rows to x 7 at y 16. The corner takes it to x 11 at
    // y 19, and the last step reaches x 13 at y 20, leaving an outer edge from 13 to 87.
    RoundedTabOutline outline;
    std::vector<CPoint>& segs = outline.segs;
    std::vector<CPoint> leftSide, rightSide;
    // Adds one segment for the left side and its counterpart for the right, so segs always grows
    // by whole pairs of points, as DrawRoundedTab's loop expects.
    auto addStep = [&](int xl1, int xl2, int xr1, int xr2, int y1, int y2) {
        segs.push_back(CPoint(xl1, y1));
        segs.push_back(CPoint(xl2, y2));
        segs.push_back(CPoint(xr1, y1));
        segs.push_back(CPoint(xr2, y2));
    };
    // Each side steps inward as it goes away from the page.
    int y = rectTab.top;
    int xl = rectTab.left, xr = rectTab.right;
    leftSide.push_back(CPoint(xl, y));
    rightSide.push_back(CPoint(xr, y));
    addStep(xl, xl, xr, xr, y, y + 2);
    y += 2;
    leftSide.push_back(CPoint(xl, y));
    rightSide.push_back(CPoint(xr, y));
    while (y < rectTab.bottom - 4) {
        addStep(xl, xl + 1, xr, xr - 1, y, y + 2);
        xl++;
        xr--;
        y += 2;
        leftSide.push_back(CPoint(xl, y));
        rightSide.push_back(CPoint(xr, y));
    }
    // For tabs at the top both sides move back out by one pixel before the corner begins. This
    // also widens the content limits taken just below, and the points already stored in leftSide
    // and rightSide stay as they are.
    if (bTop) {
        xl--;
        xr++;
    }
    outline.xContentLeft = xl - 1;
    outline.xContentRight = xr + 1;
    while (y < rectTab.bottom - 1) {
        // The last row before the closing step moves in by two pixels instead of one, which
        // flattens the curve towards the outer edge. With a bottom of 20, y 16 and 17 step by one
        // and y 18 steps by two.
        const int nStep = y + 1 >= rectTab.bottom - 1 ? 2 : 1;
        addStep(xl, xl + nStep, xr, xr - nStep, y, y + 1);
        xl += nStep;
        xr -= nStep;
        y++;
        leftSide.push_back(CPoint(xl, y));
        rightSide.push_back(CPoint(xr, y));
    }
    addStep(xl, xl + 2, xr, xr - 2, y, rectTab.bottom);
    // The edge away from the page.
    segs.push_back(CPoint(xl + 2, rectTab.bottom));
    segs.push_back(CPoint(xr - 2, rectTab.bottom));
    leftSide.push_back(CPoint(xl + 2, rectTab.bottom));
    rightSide.push_back(CPoint(xr - 2, rectTab.bottom));

    outline.poly = leftSide;
    // The right side is appended in reverse, so the points run out along the left side and back
    // along the right. In the original order the polygon would cross itself.
    outline.poly.insert(outline.poly.end(), rightSide.rbegin(), rightSide.rend());
    if (bTop) {
        // Mirrors each point about the middle of the tab: with top 0 and bottom 20, y 2 becomes
        // 18. Segments and polygon need the same mirroring, or the fill and the outline would
        // part.
        for (CPoint& pt : segs)
            pt.y = rectTab.top + rectTab.bottom - pt.y;
        for (CPoint& pt : outline.poly)
            pt.y = rectTab.top + rectTab.bottom - pt.y;
    }
    return outline;
}

// Rounded style: the fill clipped to the outline, then the outline in bar
// shadow, each segment drawn from its lower to its upper point.
void DrawRoundedTab(const TabPaint& t, CRect& rectContent)
{
    const RoundedTabOutline outline = BuildRoundedTabOutline(t.rectTab, t.bTop);
    rectContent.left = outline.xContentLeft;
    rectContent.right = outline.xContentRight;
    {
        // The inner scope ends the clipping before the outline is drawn. A region leaves out its
        // right and bottom boundary pixels, so outline pixels there would be lost if it were still
        // selected.
        CClipToPolygon clip(t.pDC, outline.poly.data(), (int)outline.poly.size());
        t.Fill(t.rectTab);
    }
    CPen pen(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
    CPen* pOldPen = t.pDC->SelectObject(&pen);
    // Points right of the middle are drawn one pixel further left, because the rectangle's right
    // edge is exclusive: for a right of 100 the last column is 99.
    const int xMid = t.rectTab.CenterPoint().x;
    for (size_t i = 0; i + 1 < outline.segs.size(); i += 2) {
        CPoint p1 = outline.segs[i];
        CPoint p2 = outline.segs[i + 1];
        if (p1.x > xMid)
            p1.x--;
        if (p2.x > xMid)
            p2.x--;
        // LineTo omits its end point, so each segment leaves out its upper point, which the next
        // segment up then paints as its own start. A fixed direction keeps the joints alike for
        // mirrored and unmirrored outlines.
        if (p1.y < p2.y)
            std::swap(p1, p2);
        Line(t.pDC, p1.x, p1.y, p2.x, p2.y);
    }
    t.pDC->SelectObject(pOldPen);
}

// The eight outline points of a notebook or slanted tab; points beyond the
// tab area's right edge are clamped to it (the tab is then cut).
BOOL SlantedTabPoints(const CRect& r, const CRect& rectTabArea, BOOL bSlanted, BOOL bTop,
                      CPoint pts[8])
{
    const int nHeight = r.Height();
    pts[0] = CPoint(r.left, r.bottom);
    // The slanted style folds the first two points into one and starts at the page edge, while the
    // notebook style has a small rounded foot there.
    if (bSlanted) {
        pts[1] = CPoint(r.left, r.bottom);
        pts[2] = CPoint(r.left + 2, r.bottom);
    } else {
        pts[1] = CPoint(r.left + 2, r.bottom - 1);
        pts[2] = CPoint(r.left + 4, r.bottom - 2);
    }
    // The slope runs as far sideways as the tab is high. For a notebook tab 20 high at (0, 0) it
    // goes from (4, 18) to (20, 2), which is 45 degrees.
    pts[3] = CPoint(r.left + nHeight, r.top + 2);
    pts[4] = CPoint(r.left + nHeight + 4, r.top);
    pts[5] = CPoint(r.right - 2, r.top);
    pts[6] = CPoint(r.right, r.top + 2);
    pts[7] = CPoint(r.right, r.bottom);
    BOOL bCut = FALSE;
    for (int i = 0; i < 8; i++) {
        // Only x is clamped, so the points past the edge collapse onto a vertical line at the tab
        // area's right side. The returned flag tells the drawing code that the real right edge is
        // not visible.
        if (pts[i].x > rectTabArea.right) {
            pts[i].x = rectTabArea.right;
            bCut = TRUE;
        }
        // Flips the shape for tabs at the bottom. The extra 1 puts the outer edge on the last row
        // inside the rectangle: with top 0 and bottom 20, y 0 becomes 19 and y 20 becomes -1, just
        // past the page side.
        if (!bTop)
            pts[i].y = r.top + r.bottom - pts[i].y - 1;
    }
    return bCut;
}

// The highlight edges one pixel inside a notebook or slanted tab's outline.
void DrawSlantedTabInnerEdges(const TabPaint& t, const CPoint pts[8], BOOL bCut, BOOL bBevelEdges)
{
    CDC* pDC = t.pDC;
    CPen penHighlight(PS_SOLID, 1, g_razpGlobalData.clrBarHighlight);
    CPen penShadow(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&penHighlight);
    if (t.bTop) {
        pDC->MoveTo(pts[2].x + 1, pts[2].y);
        pDC->LineTo(pts[3].x + 1, pts[3].y);
        pDC->LineTo(pts[4].x, pts[4].y + 1);
        pDC->LineTo(pts[5].x, pts[5].y + 1);
        // Only an inactive, uncut tab with bevelled edges gets its right inner edge in shadow;
        // otherwise that edge stays in the highlight pen. A cut tab has no right edge to draw.
        if (!t.bActive && !bCut && bBevelEdges) {
            pDC->SelectObject(&penShadow);
            pDC->SetPixel(t.rectTab.right - 2, t.rectTab.top + 1, g_razpGlobalData.clrBarShadow);
        }
        if (!bCut)
            Line(pDC, pts[6].x - 1, pts[6].y, pts[7].x - 1, pts[7].y);
    } else if (!bCut) {
        // At the bottom only the right inner edge is drawn. The line runs up towards the page, and
        // its end coordinate differs by one between active and inactive tabs.
        Line(pDC, pts[6].x - 1, pts[6].y, pts[7].x - 1, pts[7].y + (t.bActive ? 1 : 0));
    }
    // Both pens are locals, so the old pen has to be back in the DC before they are destroyed.
    pDC->SelectObject(pOldPen);
}

// Notebook and slanted styles: a 3-D outline with a slanted left edge that
// an inactive tab hides under its left neighbour.
void DrawSlantedTab(const TabPaint& t, BOOL bNotebook, BOOL bSlanted, BOOL bBevelEdges)
{
    CDC* pDC = t.pDC;
    const CRect& r = t.rectTab;
    const CRect& rectTabArea = t.rectTabArea;
    CPoint pts[8];
    const BOOL bCut = SlantedTabPoints(r, rectTabArea, bSlanted, t.bTop, pts);
    {
        // The fill needs its own scope: the destructor clears all clipping, so the exclusions
        // below must be made after it or they would be lost.
        CClipToPolygon clip(pDC, pts, 8);
        t.Fill(r);
    }

    CRect rectClient;
    t.pTabWnd->GetClientRect(rectClient);
    // Keeps the outline of a partly scrolled tab off the space left of the tab area, where the
    // client area may hold something else.
    pDC->ExcludeClipRect(rectClient.left, rectTabArea.top, rectTabArea.left, rectTabArea.bottom);
    if (!t.bActive && t.iTab != t.pTabWnd->GetFirstVisibleTabNum()) {
        // Hides the lower part of the slope, which lies over the left neighbour. With r.left at
        // 100 and a height of 20, everything left of 110 is excluded, so the first 10 pixels of
        // the slope are not drawn. The first visible tab has no visible neighbour and keeps its
        // whole edge.
        CRect rectEx(rectTabArea.left, rectTabArea.top, r.left + r.Height() - 10, rectTabArea.bottom);
        const int nExtra = bNotebook ? 1 : 2;
        if (t.bTop)
            rectEx.bottom += nExtra;
        else
            rectEx.top -= nExtra;
        if (!rectEx.IsRectEmpty())
            pDC->ExcludeClipRect(rectEx);
    }
    // Uses whatever pen the caller has selected, and leaves the side towards the page open because
    // Polyline does not close the figure.
    pDC->Polyline(pts, 8);
    if (bCut)
        Line(pDC, rectTabArea.right, r.top, rectTabArea.right, r.bottom);
    // Done after the outline so that its right edge is still painted. The inner edges drawn next
    // are then kept from reaching beyond the tab.
    pDC->ExcludeClipRect(std::max<int>(r.right, rectTabArea.left), rectTabArea.top,
                         rectTabArea.right + 1, rectTabArea.bottom);
    DrawSlantedTabInnerEdges(t, pts, bCut, bBevelEdges);
    pDC->SelectClipRgn(NULL);
}

// Plain 3-D style: filled when it has a colour (or uncoloured tabs are
// filled), outlined with bevelled corners inside the tab area.
void DrawPlainTab(const TabPaint& t, BOOL bBevelEdges, BOOL bFillUncolored)
{
    CDC* pDC = t.pDC;
    if (t.clrTab != (COLORREF)-1 || bFillUncolored) {
        CRect rectFill = t.rectTab;
        // The fill stays inside the side columns and the outer row, where the outline goes, and
        // stops at the tab area because the clip region is not selected yet.
        rectFill.DeflateRect(1, 0);
        if (t.bTop)
            rectFill.top++;
        else
            rectFill.bottom--;
        rectFill.right = std::min<int>(rectFill.right, t.rectTabArea.right);
        t.Fill(rectFill);
    }

    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(t.rectTabArea);
    // Cuts off the parts of a scrolled tab that lie outside the tab area, so the outline below can
    // use the full tab rectangle without clamping.
    pDC->SelectClipRgn(&rgnClip);
    CPen penShadow(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
    CPen penDkShadow(PS_SOLID, 1, g_razpGlobalData.clrBarDkShadow);
    CPen penHighlight(PS_SOLID, 1, g_razpGlobalData.clrBarHighlight);
    CPen* pOldPen = pDC->SelectObject(&penShadow);
    // Without bevelled edges both pointers name the shadow pen, so the same path gives a flat
    // outline in one colour.
    CPen* pPenLight = bBevelEdges ? &penHighlight : &penShadow;
    CPen* pPenDark = bBevelEdges ? &penDkShadow : &penShadow;
    const int l = t.rectTab.left, r = t.rectTab.right, tp = t.rectTab.top, b = t.rectTab.bottom;
    if (t.bTop) {
        pDC->SelectObject(pPenDark);
        // The right edge of an inactive tab starts one pixel nearer the outer edge than that of an
        // active tab, which reaches the page side.
        pDC->MoveTo(r, t.bActive ? b : b - 1);
        pDC->LineTo(r, tp + 2);
        pDC->LineTo(r - 2, tp);
        // Changing pens does not move the current position, so the outline continues from the
        // corner where the dark part ended. The order of these calls is the order of the path.
        pDC->SelectObject(pPenLight);
        pDC->LineTo(l + 2, tp);
        pDC->LineTo(l, tp + 2);
        pDC->LineTo(l, b);
        if (bBevelEdges) {
            pDC->SelectObject(&penShadow);
            Line(pDC, r - 1, t.bActive ? b : b - 1, r - 1, tp + 1);
        }
    } else {
        pDC->SelectObject(pPenLight);
        pDC->MoveTo(l, tp);
        pDC->LineTo(l, b - 2);
        pDC->LineTo(l + 2, b);
        pDC->LineTo(r - 2, b);
        pDC->LineTo(r, b - 2);
        pDC->SelectObject(pPenDark);
        // Ends at tp - 1 because LineTo omits its last pixel; the edge thus covers row tp as well.
        pDC->LineTo(r, tp - 1);
        if (bBevelEdges) {
            pDC->SelectObject(&penShadow);
            pDC->MoveTo(l + 3, b - 1);
            pDC->LineTo(r - 2, b - 1);
            pDC->LineTo(r - 1, b - 2);
            pDC->LineTo(r - 1, tp - 1);
        }
    }
    pDC->SelectObject(pOldPen);
    pDC->SelectClipRgn(NULL);
}

// The strip that merges an active 3-D, notebook or slanted tab with the page.
void FillActiveTabJoint(const TabPaint& t, BOOL bNotebook, BOOL bSlanted)
{
    // The strip is two pixels high and lies just outside the tab on the page side: for a top tab
    // with bottom 20 it covers rows 20 and 21.
    CRect rectJoint = t.rectTab;
    if (t.bTop) {
        rectJoint.top = t.rectTab.bottom;
        rectJoint.bottom = t.rectTab.bottom + 2;
    } else {
        rectJoint.bottom = t.rectTab.top;
        rectJoint.top = t.rectTab.top - 2;
    }
    CBrush brJoint;
    CBrush* pbrJoint;
    if (t.clrTab != (COLORREF)-1) {
        brJoint.CreateSolidBrush(t.clrTab);
        pbrJoint = &brJoint;
    } else {
        // For notebook and slanted tabs this matches the window brush that FillTab uses for an
        // active tab without a colour, outside high contrast mode. Plain tabs use the bar face of
        // the strip background.
        pbrJoint = (bNotebook || bSlanted) ? &g_razpGlobalData.brWindow : &g_razpGlobalData.brBarFace;
    }
    // The left inset leaves the outline's left edge standing. A notebook strip is first shifted,
    // so its left moves by 3 in all and its right by 1, while a slanted one moves only its left by
    // 3.
    if (bSlanted) {
        rectJoint.left += 3;
    } else if (bNotebook) {
        rectJoint.OffsetRect(1, 0);
        rectJoint.left += 2;
    } else {
        rectJoint.left++;
    }
    // The joint is painted after the style has removed its clipping, so it has to be cut at the
    // tab area by hand.
    rectJoint.right = std::min<int>(rectJoint.right, t.rectTabArea.right);
    t.pDC->FillRect(rectJoint, pbrJoint);
}

// Notebook, slanted and plain 3-D styles; FALSE when the tab lies outside
// the tab area and nothing is drawn.
BOOL Draw3dTab(const TabPaint& t, BOOL bBevelEdges, BOOL bFillUncolored, CRect& rectContent)
{
    const BOOL bNotebook = t.pTabWnd->IsNotebookStyle();
    const BOOL bSlanted = t.pTabWnd->IsSlantedStyle();
    const int nHeight = t.rectTab.Height();
    // A notebook tab other than the first and the active one overlaps its
    // left neighbour by the tab height.
    const int o = bNotebook && !bSlanted && t.iTab != 0 && !t.bActive ? nHeight : 0;
    // A tab is skipped unless enough of it shows at either end. With the area ending at 200, an
    // inactive notebook tab 20 high starting at 175 is skipped because 175 + 20 + 10 is more than
    // 200. DrawTab then draws no content either.
    if (t.rectTabArea.right < t.rectTab.left + o + 10 || t.rectTabArea.left > t.rectTab.right - 10)
        return FALSE;

    if (bNotebook || bSlanted)
        DrawSlantedTab(t, bNotebook, bSlanted, bBevelEdges);
    else
        DrawPlainTab(t, bBevelEdges, bFillUncolored);
    // Comes after the shape because it paints over the border between the tab and the page.
    if (t.bActive)
        FillActiveTabJoint(t, bNotebook, bSlanted);

    if (bNotebook || bSlanted) {
        const BOOL bActiveSlanted = bSlanted && t.bActive;
        // The text must clear the slanted edge. For a height of 20 the content moves in by 20, but
        // only by 15 on an active slanted tab, whose right margin also shrinks from 4 to 3.
        rectContent.left += bActiveSlanted ? nHeight * 3 / 4 : nHeight;
        rectContent.right -= bActiveSlanted ? nTabImageMargin * 3 / 4 : nTabImageMargin;
        if (bActiveSlanted && t.pTabWnd->HasImage(t.iTab))
            rectContent.OffsetRect(nTabImageMargin, 0);
        // Keeps the label of a cut tab inside the visible part, two pixels short of the area's
        // right edge, so that its ellipsis can show.
        rectContent.right = std::min<int>(rectContent.right, t.rectTabArea.right - 2);
    }
    return TRUE;
}

}  // namespace

void CRAZPVisualManager::FillTabWndBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
}

void CRAZPVisualManager::GetTabFrameColors(CRAZPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                           COLORREF& clrBlack, COLORREF& clrHighlight,
                                           COLORREF& clrFace, COLORREF& clrDarkShadow,
                                           COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    // Without a tab window both flags are false, and the results fall back to the bar colours.
    BOOL bButtonColors = pTabWnd != NULL && pTabWnd->m_bUseButtonColors;
    BOOL bSlanted = pTabWnd != NULL && pTabWnd->IsSlantedStyle();

    clrFace = (COLORREF)-1;
    // Only the notebook style lets the active tab's colour become the face colour. pbrFace does
    // not follow it, so clrFace and the brush can differ.
    if (pTabWnd != NULL && pTabWnd->IsNotebookStyle())
        clrFace = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clrFace == (COLORREF)-1)
        clrFace = bButtonColors ? g_razpGlobalData.clrBtnFace : g_razpGlobalData.clrBarFace;

    const CRAZPGlobalData& g = g_razpGlobalData;
    clrDark = bButtonColors ? g.clrBtnShadow : g.clrBarShadow;
    clrBlack = bButtonColors ? g.clrBtnText : g.clrBarText;
    // The slanted style has no separate highlight: it gets the same value as clrDark, so clrDark
    // must be set first.
    clrHighlight = bSlanted ? clrDark : bButtonColors ? g.clrBtnHighlight : g.clrBarHighlight;
    clrDarkShadow = bButtonColors ? g.clrBtnDkShadow : g.clrBarDkShadow;
    clrLight = bButtonColors ? g.clrBtnLight : g.clrBarLight;
    // Both brushes point at shared global objects. The caller may select or fill with them but
    // must not delete them.
    pbrFace = bButtonColors ? &g_razpGlobalData.brBtnFace : &g_razpGlobalData.brBarFace;
    pbrBlack = &g_razpGlobalData.brBtnDkShadow;
}

BOOL CRAZPVisualManager::FillTabFrameWithTabColor(CDC* pDC, CRect rect, CRAZPBaseTabWnd* pTabWnd)
{
    COLORREF clr = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    // FALSE means nothing was painted, which leaves the frame's fill to the caller.
    if (clr == (COLORREF)-1)
        return FALSE;
    CBrush br(clr);
    pDC->FillRect(rect, &br);
    return TRUE;
}

void CRAZPVisualManager::FillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab,
                                 BOOL bIsActive, CRAZPBaseTabWnd* pTabWnd)
{
    // The window brush wins over pbrFill only for an active notebook, slanted or rounded tab
    // without a colour, and not in high contrast mode. In other cases a null brush leaves the area
    // untouched.
    if (bIsActive && !g_razpGlobalData.IsHighContrastMode() &&
        (pTabWnd->IsNotebookStyle() || pTabWnd->IsSlantedStyle() || pTabWnd->IsRoundedStyle()) &&
        pTabWnd->GetTabBkColor(iTab) == (COLORREF)-1) {
        pDC->FillRect(rectFill, &g_razpGlobalData.brWindow);
        return;
    }
    if (pbrFill != NULL)
        pDC->FillRect(rectFill, pbrFill);
}

void CRAZPVisualManager::FillTabButton(CDC* pDC, CRect rect, CRAZTabButton*, CRAZPBaseTabWnd*)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
}

void CRAZPVisualManager::DrawTabButtonBorder(CDC* pDC, CRect& rect, CRAZTabButton* pButton,
                                             UINT uiState, CRAZPBaseTabWnd*)
{
    // A pushed button looks sunken only while it is also highlighted, but the lowest bit of
    // uiState forces the look, even with a null button.
    if ((pButton != NULL && pButton->IsPushed() && pButton->IsHighlighted()) || (uiState & 1)) {
        Frame(pDC, rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarHighlight);
        rect.left += 2;
        rect.top += 2;
    } else {
        Frame(pDC, rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarDkShadow);
    }
    // The reduced rectangle goes back to the caller as the room for the button's content. From (0,
    // 0, 20, 20) a raised button leaves (2, 2, 18, 18) and a sunken one (4, 4, 18, 18), which
    // shifts the content down and to the right.
    rect.DeflateRect(2, 2);
}

void CRAZPVisualManager::DrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                        CRAZPBaseTabWnd* pTabWnd, COLORREF clrText)
{
    (void)bIsActive;
    CString strLabel;
    pTabWnd->GetTabLabel(iTab, strLabel);
    UINT uiNoPrefix = pTabWnd->GetDrawFrameOption() ? DT_NOPREFIX : 0;

    // Flat tabs show a centred label only, with no image and no ellipsis, in the text colour
    // already set in the DC; clrText is not used here.
    if (pTabWnd->IsFlatTab()) {
        pDC->DrawText(strLabel, rectTab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | uiNoPrefix);
        return;
    }

    CSize sizeImage = pTabWnd->GetImageSize();
    UINT uiIcon = pTabWnd->GetTabIcon(iTab);
    HICON hIcon = pTabWnd->GetTabHicon(iTab);
    // Without an icon of either kind the image takes no room, so the text moves left and the width
    // test below asks only for the two margins.
    if (uiIcon == (UINT)-1 && hIcon == NULL)
        sizeImage.cx = 0;
    if (rectTab.Width() < sizeImage.cx + 2 * nTabImageMargin)
        return;

    if (sizeImage.cx > 0) {
        // Centres the image vertically: a 16 pixel image in a 20 pixel tab starts 2 below the top.
        // An image taller than the tab starts at the top instead of above it.
        CPoint ptImage(rectTab.left + nTabImageMargin,
                       rectTab.top + std::max<int>(0, (rectTab.Height() - sizeImage.cy) / 2));
        // An icon handle takes precedence over the image list index. When there is only an index
        // and no image list, nothing is drawn but the room stays reserved.
        if (hIcon != NULL) {
            pDC->DrawState(ptImage, sizeImage, hIcon, DSS_NORMAL, (CBrush*)NULL);
        } else {
            CImageList* pImages = pTabWnd->GetImageList();
            if (pImages != NULL)
                pImages->Draw(pDC, (int)uiIcon, ptImage, ILD_TRANSPARENT);
        }
    }

    CRect rectText = rectTab;
    rectText.left += sizeImage.cx + 6;
    if (rectText.Width() < 2 * sizeImage.cx && !pTabWnd->IsRoundedStyle())
        rectText.right -= 3;

    COLORREF clrOld = (COLORREF)-1;
    // The manager is asked for a colour only when the caller gave none. If it also answers -1, the
    // DC's current colour stays, which is how the tab's own colour set by DrawTab can show
    // through.
    if (clrText == (COLORREF)-1)
        clrText = GetTabTextColor(pTabWnd, iTab, bIsActive);
    if (clrText != (COLORREF)-1)
        clrOld = pDC->SetTextColor(clrText);

    UINT uiFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | uiNoPrefix;
    if (pTabWnd->IsNotebookStyle() || pTabWnd->IsSlantedStyle())
        uiFormat |= DT_CENTER;
    pDC->DrawText(strLabel, rectText, uiFormat);

    // clrOld stays -1 unless a colour was set above, so the DC is restored only when it was
    // changed.
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

void CRAZPVisualManager::DrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                 CRAZPBaseTabWnd* pTabWnd)
{
    TabPaint t;
    t.pManager = this;
    t.pDC = pDC;
    t.pTabWnd = pTabWnd;
    t.rectTab = rectTab;
    pTabWnd->GetTabsRect(t.rectTabArea);
    t.iTab = iTab;
    t.bActive = bIsActive;
    t.bTop = pTabWnd->GetLocation() == CRAZPBaseTabWnd::LOCATION_TOP;
    t.clrTab = pTabWnd->GetTabBkColor(iTab);

    CRect rectClip;
    // Must be read before the style is drawn, since the rounded and 3-D styles end by removing all
    // clipping. Only the bounding box is kept, so a clip region of another shape becomes a
    // rectangle for the content.
    pDC->GetClipBox(rectClip);
    CRect rectContent = rectTab;
    // Flat is tested first, then rounded; the remaining styles share Draw3dTab. Each one narrows
    // rectContent to the room left for image and label.
    if (pTabWnd->IsFlatTab())
        DrawFlatTab(t, rectContent);
    else if (pTabWnd->IsRoundedStyle())
        DrawRoundedTab(t, rectContent);
    else if (!Draw3dTab(t, m_bTabBevelEdges, m_bFillUncoloredTabs, rectContent))
        return;

    // The content inside the clip box the caller set, in the tab's own text
    // colour when it is inactive and has one.
    COLORREF clrTextOld = (COLORREF)-1;
    COLORREF clrOwnText = pTabWnd->GetTabTextColor(iTab);
    if (!bIsActive && clrOwnText != (COLORREF)-1)
        clrTextOld = pDC->SetTextColor(clrOwnText);
    CRgn rgnSaved;
    rgnSaved.CreateRectRgnIndirect(rectClip);
    // Brings back the caller's limits for the content, so a label or image cannot spill outside
    // the area being painted.
    pDC->SelectClipRgn(&rgnSaved);
    DrawTabContent(pDC, rectContent, iTab, bIsActive, pTabWnd, (COLORREF)-1);
    if (clrTextOld != (COLORREF)-1)
        pDC->SetTextColor(clrTextOld);
    // The DC is left without clipping, so a caller that depends on a clip region has to select it
    // again before it draws the next tab.
    pDC->SelectClipRgn(NULL);
}
