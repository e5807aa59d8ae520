// Smart-docking geometry, marker bitmaps and the visual manager's marker
// colours: tables, no windows.
#include <gtest/gtest.h>
#include "RAZPDockingRes.h"
#include "RAZPGlobalData.h"
#include "RAZPSmartDockingMarker.h"
#include "RAZPVisualManager.h"
#include "RAZPDockingStyles.h"

// The halves of odd differences are dropped. For a 29-pixel marker in the 400x300 rectangle, the
// left one stands at x = 100 + 16 = 116 and y = 50 + (300 - 29) / 2 = 185, and the right one at x
// = 500 - 16 - 29 = 455.
TEST(SmartDockingGeometry, SideMarkersStandSixteenPixelsInsideAndCentredAlongTheirSide)
{
    // The rectangle starts away from the origin, so a position computed from width and height
    // alone, without left and top, fails.
    const CRect outer(100, 50, 500, 350);
    struct Case
    {
        int nIndex;
        CPoint pt;
    } cases[] = {
        {RAZP_SDM_LEFT, CPoint(116, 185)},
        {RAZP_SDM_RIGHT, CPoint(455, 185)},
        {RAZP_SDM_TOP, CPoint(285, 66)},
        {RAZP_SDM_BOTTOM, CPoint(285, 305)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RAZPSideMarkerPosition(c.nIndex, outer, CSize(29, 29)), c.pt) << c.nIndex;
    // A wider right marker keeps its right edge 16 pixels inside.
    EXPECT_EQ(RAZPSideMarkerPosition(RAZP_SDM_RIGHT, outer, CSize(40, 20)), CPoint(444, 190));
}

// Positions are relative to the group's own top left corner. With an 88-pixel box and a 29-pixel
// marker the far edge is 88 - 29 = 59 and the middle (88 - 29) / 2 = 29, rounded down.
TEST(SmartDockingGeometry, CentralMarkersSitOnTheEdgesAndInTheMiddleOfTheGroupBox)
{
    struct Case
    {
        int nIndex;
        CPoint pt;
    } cases[] = {
        {RAZP_SDM_CENTRAL_LEFT, CPoint(0, 29)},  {RAZP_SDM_CENTRAL_RIGHT, CPoint(59, 29)},
        {RAZP_SDM_CENTRAL_TOP, CPoint(29, 0)},   {RAZP_SDM_CENTRAL_BOTTOM, CPoint(29, 59)},
        {RAZP_SDM_CENTRAL_TAB, CPoint(29, 29)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RAZPCentralMarkerPosition(c.nIndex, CSize(88, 88), CSize(29, 29)), c.pt) << c.nIndex;
    // A marker that is not square shows that each axis uses its own size: x = 93 - 30 = 63, y =
    // (93 - 20) / 2 = 36.
    EXPECT_EQ(RAZPCentralMarkerPosition(RAZP_SDM_CENTRAL_RIGHT, CSize(93, 93), CSize(30, 20)),
              CPoint(63, 36));
}

TEST(SmartDockingGeometry, DiamondRunsThroughTheEdgeMidpointsAndGroupsCentreOnTargets)
{
    POINT pts[4];
    RAZPDiamondPoints(CRect(9, 9, 79, 79), pts);
    // The order is top, right, bottom, left; the midpoint on both axes is (9 + 79) / 2 = 44.
    const POINT expected[4] = {{44, 9}, {79, 44}, {44, 79}, {9, 44}};
    // POINT has no comparison operator of its own, so the coordinates are compared one by one.
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(pts[i].x, expected[i].x) << i;
        EXPECT_EQ(pts[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(RAZPCentredPosition(CRect(300, 200, 500, 400), CSize(88, 88)), CPoint(356, 256));
    // A target smaller than the group gives a negative offset, (40 - 88) / 2 = -24: the group
    // overhangs evenly and is not clamped to the target.
    EXPECT_EQ(RAZPCentredPosition(CRect(0, 0, 40, 40), CSize(88, 88)), CPoint(-24, -24));
}

TEST(SmartDockingGeometry, TabbedPlaceMarkerPutsTheTabBelowOrAboveTheBody)
{
    const CRect body(200, 100, 400, 260);
    struct Case
    {
        BOOL bTop;
        // wnd is in the coordinates of body, the other two are relative to wnd. With the tab on
        // top the window starts 18 pixels higher, at 82, and bodyIn starts at 18, so the body
        // still appears at 100.
        CRect wnd, bodyIn, tabIn;
    } cases[] = {
        {FALSE, CRect(200, 100, 400, 278), CRect(0, 0, 200, 160), CRect(10, 160, 50, 178)},
        {TRUE, CRect(200, 82, 400, 260), CRect(0, 18, 200, 178), CRect(10, 0, 50, 18)},
    };
    for (const Case& c : cases)
    {
        CRect wnd, bodyIn, tabIn;
        RAZPTabbedPlaceMarkerRects(body, 10, 40, 18, c.bTop, wnd, bodyIn, tabIn);
        EXPECT_EQ(wnd, c.wnd) << c.bTop;
        EXPECT_EQ(bodyIn, c.bodyIn) << c.bTop;
        EXPECT_EQ(tabIn, c.tabIn) << c.bTop;
    }
}

// Indexes 4 to 7 share the bitmaps and sides of 0 to 3. Index 8, the centre, has a bitmap but no
// side. The values just outside the range, -1 and 9, give slot -1 and side 0.
TEST(SmartDockingGeometry, MarkerIndexesMapToBitmapsAndSides)
{
    struct Case
    {
        int nIndex;
        int nSlot;
        DWORD dwSide;
        UINT uiDefault;
    } cases[] = {
        {0, RAZP_SDB_LEFT, CBRS_ALIGN_LEFT, 17035},    {1, RAZP_SDB_RIGHT, CBRS_ALIGN_RIGHT, 17037},
        {2, RAZP_SDB_TOP, CBRS_ALIGN_TOP, 17033},      {3, RAZP_SDB_BOTTOM, CBRS_ALIGN_BOTTOM, 17034},
        {4, RAZP_SDB_LEFT, CBRS_ALIGN_LEFT, 17035},    {5, RAZP_SDB_RIGHT, CBRS_ALIGN_RIGHT, 17037},
        {6, RAZP_SDB_TOP, CBRS_ALIGN_TOP, 17033},      {7, RAZP_SDB_BOTTOM, CBRS_ALIGN_BOTTOM, 17034},
        {8, RAZP_SDB_CENTER, 0, 17036},                {-1, -1, 0, 0},
        {9, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RAZPSmartDockingBitmapSlot(c.nIndex), c.nSlot) << c.nIndex;
        EXPECT_EQ(RAZPSmartDockingMarkerSide(c.nIndex), c.dwSide) << c.nIndex;
        // The expected slot is passed in, not the computed one, so this lookup is checked
        // independently, including slot -1, which must give 0.
        EXPECT_EQ(RAZPSmartDockingDefaultBitmap(c.nSlot), c.uiDefault) << c.nIndex;
    }
}

TEST(SmartDockingBitmaps, EachIsAShapeOnTheMagentaKey)
{
    for (UINT uiID = 17033; uiID <= 17037; uiID++)
    {
        // The bitmaps come from the test executable's own resources. Zero sizes load them at their
        // stored size, and a DIB section keeps their colours from being mapped to the display's,
        // which the exact key colour below relies on.
        HBITMAP hbmp = (HBITMAP)::LoadImage(::GetModuleHandle(NULL), MAKEINTRESOURCE(uiID), IMAGE_BITMAP,
                                            0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(hbmp, (HBITMAP)NULL) << uiID;
        BITMAP bm = {};
        ::GetObject(hbmp, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 29) << uiID;
        EXPECT_EQ(bm.bmHeight, 29) << uiID;
        // The shape is the picture less the key colour: cut corners, solid
        // edges and middle.
        HRGN hrgn = CRAZPToolBarImages::CreateRegionFromImage(hbmp, RGB(255, 0, 255));
        // PtInRegion returns FALSE for a null region, so without this stop the outside points
        // would pass for nothing.
        ASSERT_NE(hrgn, (HRGN)NULL);
        const POINT outside[] = {{0, 0}, {1, 0}, {0, 1}, {28, 28}, {27, 28}, {28, 0}, {0, 28}};
        for (const POINT& pt : outside)
            EXPECT_FALSE(::PtInRegion(hrgn, pt.x, pt.y)) << uiID << " " << pt.x << "," << pt.y;
        // (2, 0) is the first solid pixel of the top row, next to (1, 0) in the cut corner; 28 is
        // the last row and column of a 29-pixel picture.
        const POINT inside[] = {{2, 0}, {14, 14}, {0, 14}, {28, 14}, {14, 28}};
        for (const POINT& pt : inside)
            EXPECT_TRUE(::PtInRegion(hrgn, pt.x, pt.y)) << uiID << " " << pt.x << "," << pt.y;
        ::DeleteObject(hrgn);
        ::DeleteObject(hbmp);
    }
}

// The expected colours are read from the global data at run time, so the test does not depend on
// particular system colours.
TEST(SmartDockingColors, VisualManagerGivesBarFaceShadowAndActiveCaption)
{
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    COLORREF clrBase = 0, clrFrame = 0;
    pVM->GetSmartDockingFrameColors(clrBase, clrFrame);
    EXPECT_EQ(clrBase, g_razpGlobalData.clrBarFace);
    EXPECT_EQ(clrFrame, g_razpGlobalData.clrBarShadow);
    EXPECT_EQ(pVM->GetSmartDockingHighlightColor(), g_razpGlobalData.clrActiveCaption);
}
