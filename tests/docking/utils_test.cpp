// Docking utilities: the side test, rotation, the work-area rule and the
// dock manager of a window.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "RAZPFrameWnd.h"
#include "RAZPDockingControlBar.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"

TEST(GlobalUtils, OuterEdgeSideTest)
{
    // The zones lie outside this rectangle and reach 15 pixels from its edges. The point at y = 90
    // is 10 above the top and counts, while y = 84 is 16 above and does not.
    const CRect R(100, 100, 500, 400);
    struct Case
    {
        CPoint pt;
        DWORD dwEnabled;
        BOOL bFound;
        DWORD dwSide;
    };
    const Case cases[] = {
        {CPoint(300, 90), CBRS_ALIGN_ANY, TRUE, CBRS_ALIGN_TOP},
        {CPoint(90, 300), CBRS_ALIGN_ANY, TRUE, CBRS_ALIGN_LEFT},
        {CPoint(300, 405), CBRS_ALIGN_ANY, TRUE, CBRS_ALIGN_BOTTOM},
        {CPoint(510, 300), CBRS_ALIGN_ANY, TRUE, CBRS_ALIGN_RIGHT},
        {CPoint(300, 300), CBRS_ALIGN_ANY, FALSE, 0},
        {CPoint(90, 300), CBRS_ALIGN_TOP, FALSE, 0},  // a side not enabled never counts
        {CPoint(90, 90), CBRS_ALIGN_ANY, TRUE, CBRS_ALIGN_TOP},  // corner: top is tried first
        {CPoint(90, 90), CBRS_ALIGN_LEFT, TRUE, CBRS_ALIGN_LEFT},
        {CPoint(300, 84), CBRS_ALIGN_ANY, FALSE, 0},
    };
    for (const Case& c : cases)
    {
        DWORD dwSide = 0;
        // No bar is given, so R supplies the rectangle to test against.
        EXPECT_EQ(g_razpGlobalUtils.CheckAlignment(c.pt, NULL, 15, NULL, TRUE, dwSide, c.dwEnabled, R),
                  c.bFound)
            << c.pt.x << "," << c.pt.y;
        // The side is compared just for hits; for a miss the test makes no demand on what dwSide
        // holds.
        if (c.bFound)
        {
            EXPECT_EQ(dwSide, c.dwSide) << c.pt.x << "," << c.pt.y;
        }
    }
}

TEST(GlobalUtils, InnerSideTestWidensTheTopZoneByTheCaption)
{
    const CRect R(100, 100, 500, 400);
    DWORD dwSide = 0;
    // The caption height of 20 adds to the sensitivity of 15, so the top zone reaches 35 pixels
    // down, to y = 135. The point at 130 is inside it and the one at 140 is not.
    EXPECT_TRUE(RAZPCheckAlignmentRect(CPoint(300, 130), R, 15, FALSE, dwSide, CBRS_ALIGN_ANY, 20));
    EXPECT_EQ(dwSide, (DWORD)CBRS_ALIGN_TOP);
    EXPECT_FALSE(RAZPCheckAlignmentRect(CPoint(300, 140), R, 15, FALSE, dwSide, CBRS_ALIGN_ANY, 20));
    EXPECT_TRUE(RAZPCheckAlignmentRect(CPoint(110, 300), R, 15, FALSE, dwSide, CBRS_ALIGN_ANY, 20));
    EXPECT_EQ(dwSide, (DWORD)CBRS_ALIGN_LEFT);
    // The extra last argument widens the bottom zone in the same way: it starts at 400 - 20 - 15 =
    // 365, so y = 370 is a hit.
    EXPECT_TRUE(RAZPCheckAlignmentRect(CPoint(300, 370), R, 15, FALSE, dwSide, CBRS_ALIGN_ANY, 20, 20));
    EXPECT_EQ(dwSide, (DWORD)CBRS_ALIGN_BOTTOM);
    // Without a bar or bounds nothing is tested.
    EXPECT_FALSE(g_razpGlobalUtils.CheckAlignment(CPoint(300, 130), NULL, 15, NULL, FALSE, dwSide));
}

TEST(GlobalUtils, RotateRectPermutesTheCoordinates)
{
    struct Case
    {
        int angle;
        CRect expected;
    };
    // The result is not normalized: after 90 degrees left is 4 and right is 2, and after 180 top
    // is below bottom. Code that needs width or height must allow for that. -90 and 270 give the
    // same result, and 45, not a quarter turn, leaves the rectangle alone.
    const Case cases[] = {{90, CRect(4, 1, 2, 3)},  {180, CRect(1, 4, 3, 2)},
                          {-90, CRect(2, 3, 4, 1)}, {270, CRect(2, 3, 4, 1)},
                          {45, CRect(1, 2, 3, 4)},  {0, CRect(1, 2, 3, 4)}};
    for (const Case& c : cases)
    {
        // RotateRect works in place, so a fresh rectangle is needed for each case.
        CRect rect(1, 2, 3, 4);
        g_razpGlobalUtils.RotateRect(rect, c.angle);
        EXPECT_EQ(rect, c.expected) << c.angle;
    }
}

TEST(GlobalUtils, WorkAreaRuleOnAGivenArea)
{
    const RECT work = {0, 0, 1920, 1040};
    const RECT margins = {16, 16, 16, 16};
    CRect rect(2000, 100, 2200, 300);
    // The rectangle is moved, not resized. Its left edge goes to 1920 - 16 = 1904, so a 16-pixel
    // strip stays within the area and the rest may hang over the edge.
    RAZPFitRectToArea(rect, work, &margins);
    EXPECT_EQ(rect, CRect(1904, 100, 2104, 300));
    rect.SetRect(2000, 100, 2200, 300);
    // Without margins the left edge lands on the area's right edge, 1920, and no strip is kept
    // inside.
    RAZPFitRectToArea(rect, work, NULL);
    EXPECT_EQ(rect, CRect(1920, 100, 2120, 300));
    // Off the left and the top.
    rect.SetRect(-300, -200, -100, -50);
    // Here the far edges are held: right goes from -100 to 16 and bottom from -50 to 16. That is a
    // move of 116 and 66, which puts the corner at -184, -134.
    RAZPFitRectToArea(rect, work, &margins);
    EXPECT_EQ(rect, CRect(-184, -134, 16, 16));
    // Inside: unchanged.
    rect.SetRect(100, 100, 300, 300);
    RAZPFitRectToArea(rect, work, &margins);
    EXPECT_EQ(rect, CRect(100, 100, 300, 300));
}

TEST(GlobalUtils, WorkAreaRuleOnTheDisplay)
{
    RECT work;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const RECT margins = {16, 16, 16, 16};
    // Starts 50 pixels beyond the right edge but within the area vertically, so a correction is
    // due in x alone.
    CRect rect(work.right + 50, work.top + 100, work.right + 250, work.top + 300);
    // The monitor nearest to the rectangle's corner is the primary one.
    g_razpGlobalUtils.AdjustRectToWorkArea(rect, &margins);
    EXPECT_EQ(rect.left, work.right - 16);
    EXPECT_EQ(rect.Size(), CSize(200, 200));
    // The first call changed the rectangle, so it is set up again before the call without margins.
    rect.SetRect(work.right + 50, work.top + 100, work.right + 250, work.top + 300);
    g_razpGlobalUtils.AdjustRectToWorkArea(rect, NULL);
    EXPECT_EQ(rect.left, work.right);
    EXPECT_EQ(rect.top, work.top + 100);
}

TEST(GlobalUtils, DockManagerOfWindows)
{
    // m_bDialogHost lives in the global object and GetDockManager can set it, so it is cleared
    // first to keep an earlier test from influencing the checks.
    g_razpGlobalUtils.m_bDialogHost = FALSE;
    CWnd wnd;
    EXPECT_EQ(g_razpGlobalUtils.GetDockManager(&wnd), (CRAZPDockManager*)NULL);
    EXPECT_FALSE(g_razpGlobalUtils.m_bDialogHost);
    EXPECT_EQ(g_razpGlobalUtils.GetDockManager(NULL), (CRAZPDockManager*)NULL);

    CDialog dlg;
    EXPECT_EQ(g_razpGlobalUtils.GetDockManager(&dlg), (CRAZPDockManager*)NULL);
    // Looking up a dialog returns no manager but leaves this flag set as a side effect. The plain
    // CWnd above did not touch it.
    EXPECT_TRUE(g_razpGlobalUtils.m_bDialogHost);
    // Cleared again so that the TRUE left by the dialog does not carry over into later code.
    g_razpGlobalUtils.m_bDialogHost = FALSE;

    // The frame object is never given a window here, so no window destruction would free it and
    // the test deletes it itself.
    CRAZPFrameWnd* pFrame = new CRAZPFrameWnd;
    EXPECT_EQ(g_razpGlobalUtils.GetDockManager(pFrame), pFrame->GetDockManager());
    delete pFrame;
}

namespace ORVISK_TEST_FILE {

// A pane with a lower tab area of 20 pixels and no window.
class CPaneWithLowerTabs : public CRAZPDockingControlBar
{
public:
    // The lower area spans the bottom edge of the 100..500 by 100..400 rectangle used in the test
    // below; its height, 400 - 380 = 20, is what widens the bottom zone.
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override
    {
        rectTabAreaTop.SetRectEmpty();
        rectTabAreaBottom.SetRect(100, 380, 500, 400);
    }
};

TEST(GlobalUtils, InnerSideTestOfAPaneWidensTheBottomZoneByItsLowerTabArea)
{
    const CRect R(100, 100, 500, 400);
    CPaneWithLowerTabs pane;
    CRAZPDockingControlBar plainPane;
    struct Case
    {
        CRAZPDockingControlBar* pBar;
        CPoint pt;
        BOOL bFound;
    };
    // The points at 366 and 364 lie on either side of the widened limit, 365. For the plain pane
    // the zone starts at 400 - 15 = 385, so 370 misses and 386 hits.
    const Case cases[] = {
        {&pane, CPoint(300, 370), TRUE},  // 400 - 20 - 15 = 365
        {&pane, CPoint(300, 366), TRUE},
        {&pane, CPoint(300, 364), FALSE},
        {&plainPane, CPoint(300, 370), FALSE},
        {&plainPane, CPoint(300, 386), TRUE},
    };
    for (const Case& c : cases)
    {
        DWORD dwSide = 0;
        // Neither pane has a window, so R is passed as the bounds; the bar still matters because
        // its tab area is asked for.
        EXPECT_EQ(g_razpGlobalUtils.CheckAlignment(c.pt, c.pBar, 15, NULL, FALSE, dwSide, CBRS_ALIGN_ANY, R),
                  c.bFound)
            << c.pt.y;
        if (c.bFound)
        {
            EXPECT_EQ(dwSide, (DWORD)CBRS_ALIGN_BOTTOM) << c.pt.y;
        }
    }
}

TEST(GlobalUtils, CanBeTabbedAsksTheMiniFrameOrTheBar)
{
    CWnd wnd;
    CRAZPDockingControlBar pane;
    CRAZPMiniFrameWnd emptyFrame;
    EXPECT_FALSE(g_razpGlobalUtils.CanBeTabbed(NULL));
    EXPECT_FALSE(g_razpGlobalUtils.CanBeTabbed(&wnd));
    // A bar can answer without having a window, while the plain CWnd above is refused for its
    // type.
    EXPECT_TRUE(g_razpGlobalUtils.CanBeTabbed(&pane));
    // A mini frame answers for the bar it holds; without one it cannot be a tab.
    EXPECT_FALSE(g_razpGlobalUtils.CanBeTabbed(&emptyFrame));
}

}  // namespace ORVISK_TEST_FILE
