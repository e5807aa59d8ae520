// The smart-docking manager of a host frame driven directly: side markers,
// the central group, the place marker, their hit tests and their pixels on
// the screen, the fallback without layered windows, recolouring, colours
// from the visual manager and the re-creation after a colour change.
#include "smart_test_support.h"
#include "gdi_probe.h"

namespace ORVISK_TEST_FILE {

using namespace smart_test;

// Screen centre of a side marker's window.
CPoint MarkerCentre(CRAZPSmartDockingManager* pSD, int nIndex)
{
    // The rectangle is read from the live window, so the point is right only for where the marker
    // stands at the time of the call.
    return ScreenRect(pSD->GetMarker(nIndex)->m_wndBmp.GetSafeHwnd()).CenterPoint();
}

// A point of the central group at a position of its 88 x 88 box.
CPoint GroupPoint(CRAZPSmartDockingManager* pSD, int x, int y)
{
    // x and y count from the top left corner of the group's window. With the window at (356, 256),
    // GroupPoint(pSD, 10, 44) gives the screen point (366, 300). Call it again after
    // MoveCentralGroup, since an earlier result still refers to the old place.
    return ScreenRect(pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd()).TopLeft() + CSize(x, y);
}

// More than a query: it feeds the point to the manager as a mouse move, so the marker under it
// stays highlighted afterwards. Several tests call it just for that effect, for example before
// ShowPlaceMarker. It returns -1 when no marker is hit.
int HitAt(CRAZPSmartDockingManager* pSD, CPoint pt)
{
    pSD->OnMouseMove(pt);
    return pSD->GetHighlightedMarkerNo();
}

// Adds nothing to the base fixture. It groups these tests under their own name, while the frame,
// the dock manager and SD() are inherited from SmartDockingTest.
class MarkersTest : public SmartDockingTest
{
};

// Marker and group classes a manager is asked to make.
class CCountedMarker : public CRAZPSmartDockingMarker
{
    // The manager is handed only a CRuntimeClass, so the class needs dynamic creation and a
    // default constructor, and that constructor is where the making is counted.
    DECLARE_DYNCREATE(CCountedMarker)

public:
    CCountedMarker() { s_nMade++; }
    // Nothing sets the counter back, so it holds all the instances made since the process started.
    // Another test that makes a CCountedMarker would upset the exact count expected below.
    static int s_nMade;
};
IMPLEMENT_DYNCREATE(CCountedMarker, CRAZPSmartDockingMarker)
int CCountedMarker::s_nMade = 0;

class CCountedGroup : public CRAZPSDCentralGroup
{
    // Derives from the group class and not from the marker class, which also lets it serve below
    // as a runtime class of the wrong kind for a marker.
    DECLARE_DYNCREATE(CCountedGroup)

public:
    CCountedGroup() { s_nMade++; }
    static int s_nMade;
};
IMPLEMENT_DYNCREATE(CCountedGroup, CRAZPSDCentralGroup)
int CCountedGroup::s_nMade = 0;

TEST_F(MarkersTest, TheManagerMakesItsMarkersFromTheGivenClasses)
{
    // A manager of its own, separate from the one SD() returns for the frame, so that the runtime
    // classes can be chosen in Create.
    CRAZPSmartDockingManager sd;
    sd.Create(m_pFrame, RUNTIME_CLASS(CCountedMarker), RUNTIME_CLASS(CCountedGroup));
    EXPECT_TRUE(sd.IsCreated());
    // Four, for the side markers 0 to 3 alone. The five markers inside the central group are not
    // made from the marker class passed here, or the count would be higher.
    EXPECT_EQ(CCountedMarker::s_nMade, 4);
    EXPECT_EQ(CCountedGroup::s_nMade, 1);
    for (int i = 0; i < 4; i++)
    {
        ASSERT_TRUE(sd.GetMarker(i)->IsKindOf(RUNTIME_CLASS(CCountedMarker))) << i;
        EXPECT_EQ(sd.GetMarker(i)->GetIndex(), i);
        EXPECT_TRUE(::IsWindow(sd.GetMarker(i)->m_wndBmp.GetSafeHwnd())) << i;
    }
    EXPECT_TRUE(sd.GetCentralGroup()->IsKindOf(RUNTIME_CLASS(CCountedGroup)));
    // Indices 4 to 8 belong to the group. The manager's GetMarker must hand out the very object
    // the group holds, so the pointers are compared and not just the indices.
    for (int i = RAZP_SDM_CENTRAL_LEFT; i <= RAZP_SDM_CENTRAL_TAB; i++)
        EXPECT_EQ(sd.GetMarker(i), sd.GetCentralGroup()->GetMarker(i)) << i;
    // A class of another kind gives the default one.
    sd.Create(m_pFrame, RUNTIME_CLASS(CCountedGroup), NULL);
    // The count is still 1: the group class was refused as a marker class before any object was
    // made from it, and NULL for the group class chose the default group.
    EXPECT_EQ(CCountedGroup::s_nMade, 1);
    // Also shows that a second Create on a manager already created replaces the earlier markers,
    // which were of the counted class.
    EXPECT_FALSE(sd.GetMarker(0)->IsKindOf(RUNTIME_CLASS(CCountedMarker)));
    sd.Destroy();
    EXPECT_FALSE(sd.IsCreated());
    // After Destroy the getters return NULL and no stale pointers, so callers can test the result.
    EXPECT_EQ(sd.GetMarker(0), (CRAZPSmartDockingMarker*)NULL);
    EXPECT_EQ(sd.GetCentralGroup(), (CRAZPSDCentralGroup*)NULL);
}

TEST_F(MarkersTest, SideMarkersAppearSixteenPixelsInsideTheOuterRectangleForEnabledSidesOnly)
{
    // Only left and top are allowed for this bar. The right and bottom markers still get windows
    // at their proper places, but those stay hidden and are not hit.
    CTestBar* pBar = Floated(101, CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    m_pManager->StartSmartDocking(pMiniFrame);
    CRAZPSmartDockingManager* pSD = SD();
    ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
    ASSERT_TRUE(pSD->IsStarted());
    EXPECT_EQ(pSD->GetAllowedSides(), (DWORD)(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP));
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
    EXPECT_FALSE(pSD->IsCentralGroupShown());

    // The expected positions are worked out in screen coordinates because marker windows are
    // popups. An empty rectangle would make them all meaningless, hence the ASSERT that follows.
    const CRect outer = OuterOnScreen(m_pFrame);
    ASSERT_FALSE(outer.IsRectEmpty());
    EXPECT_EQ(pSD->GetOuterRect(), outer);
    // Centres the marker along the side: half of the space left over once the marker's own size is
    // taken off.
    const int yMid = outer.top + (outer.Height() - kMarker) / 2;
    const int xMid = outer.left + (outer.Width() - kMarker) / 2;
    struct Case
    {
        int nIndex;
        CPoint pt;
        BOOL bShown;
    } cases[] = {
        {RAZP_SDM_LEFT, CPoint(outer.left + 16, yMid), TRUE},
        {RAZP_SDM_RIGHT, CPoint(outer.right - kMarker - 16, yMid), FALSE},
        {RAZP_SDM_TOP, CPoint(xMid, outer.top + 16), TRUE},
        {RAZP_SDM_BOTTOM, CPoint(xMid, outer.bottom - kMarker - 16), FALSE},
    };
    // Hidden sides go through the same checks as shown ones. Only visibility and the hit results
    // depend on bShown.
    for (const Case& c : cases)
    {
        HWND hwnd = pSD->GetMarker(c.nIndex)->m_wndBmp.GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(hwnd)) << c.nIndex;
        EXPECT_EQ(ScreenRect(hwnd), CRect(c.pt, CSize(kMarker, kMarker))) << c.nIndex;
        // Both sides are compared with FALSE first, because a BOOL from Windows may be any
        // non-zero value and need not equal TRUE.
        EXPECT_EQ(::IsWindowVisible(hwnd) != FALSE, c.bShown != FALSE) << c.nIndex;
        // Masking with both bits proves that the window is a popup and at the same time that it is
        // not a child.
        EXPECT_EQ(::GetWindowLong(hwnd, GWL_STYLE) & (WS_POPUP | WS_CHILD), WS_POPUP) << c.nIndex;
        EXPECT_EQ(::GetWindowLong(hwnd, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_LAYERED),
                  WS_EX_TOPMOST | WS_EX_LAYERED)
            << c.nIndex;
        // Being owned by the frame keeps the marker above it, and Windows destroys owned windows
        // together with their owner.
        EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), m_pFrame->GetSafeHwnd()) << c.nIndex;
        // Shown markers are hit in their middle, never at their cut corner.
        EXPECT_EQ(HitAt(pSD, c.pt + CSize(14, 14)), c.bShown ? c.nIndex : -1) << c.nIndex;
        // The window's first pixel lies in the cut corner, so it misses even for a shown marker.
        // Two pixels further right on the same row is already inside the shape, which pins down
        // how small the cut is.
        EXPECT_EQ(HitAt(pSD, c.pt), -1) << c.nIndex;
        EXPECT_EQ(HitAt(pSD, c.pt + CSize(2, 0)), c.bShown ? c.nIndex : -1) << c.nIndex;
    }
    // One marker at a time is highlighted.
    HitAt(pSD, cases[0].pt + CSize(14, 14));
    // The loop ended on the hidden bottom marker, so the left one has to be hit again before its
    // highlight can be checked.
    EXPECT_TRUE(pSD->GetMarker(RAZP_SDM_LEFT)->IsHighlighted());
    HitAt(pSD, cases[2].pt + CSize(14, 14));
    EXPECT_FALSE(pSD->GetMarker(RAZP_SDM_LEFT)->IsHighlighted());
    EXPECT_TRUE(pSD->GetMarker(RAZP_SDM_TOP)->IsHighlighted());

    // Stop hides the markers and clears the highlight but does not destroy them: GetMarker still
    // returns usable objects in the checks that follow.
    pSD->Stop();
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
    for (int i = 0; i < 4; i++)
        EXPECT_FALSE(pSD->GetMarker(i)->m_wndBmp.IsWindowVisible()) << i;
    EXPECT_FALSE(pSD->GetMarker(RAZP_SDM_TOP)->IsHighlighted());
}

TEST_F(MarkersTest, CentralGroupHitsEnabledSidesAndTheTabMarkerOnlyWhileItIsOn)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pSD = SD();
    const DWORD dwSides = CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP;
    const CRect target(300, 200, 500, 400);
    // Returns TRUE when the group was really moved. The second argument is 0 here, which leaves
    // the centre tab marker off, and 1 further down, which turns it on.
    EXPECT_TRUE(pSD->MoveCentralGroup(target, 0, dwSides));
    pSD->ShowCentralGroup(TRUE, dwSides);
    EXPECT_TRUE(pSD->IsCentralGroupShown());
    HWND hwndGroup = pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hwndGroup));
    // The 88 pixel box is centred in the 200 x 200 target: 300 + (200 - 88) / 2 = 356 and 200 + 56
    // = 256.
    EXPECT_EQ(ScreenRect(hwndGroup), CRect(356, 256, 444, 344));
    EXPECT_EQ(::GetWindowLong(hwndGroup, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_LAYERED),
              WS_EX_TOPMOST | WS_EX_LAYERED);
    EXPECT_EQ(g_razpSmartDockingParams.m_nCentralGroupWidth, 88);  // default bitmaps

    struct Case
    {
        // Positions are relative to the group's box, so the same table serves for any place of the
        // group. Only the exact centre, (44, 44), has different results for the tab marker off and
        // on.
        CPoint ptInGroup;
        int nOff;  // centre tab marker off
        int nOn;   // on
    } cases[] = {
        {CPoint(10, 44), RAZP_SDM_CENTRAL_LEFT, RAZP_SDM_CENTRAL_LEFT},
        {CPoint(44, 10), RAZP_SDM_CENTRAL_TOP, RAZP_SDM_CENTRAL_TOP},
        {CPoint(78, 44), -1, -1},          // right: disabled by the sides
        {CPoint(44, 78), -1, -1},          // bottom: disabled
        {CPoint(44, 44), -1, RAZP_SDM_CENTRAL_TAB},
        {CPoint(60, 60), -1, -1},          // the diamond alone
        {CPoint(3, 3), -1, -1},            // the box outside the shapes
    };
    // First pass, with the tab marker off: the centre belongs to the diamond and gives -1.
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(pSD, GroupPoint(pSD, c.ptInGroup.x, c.ptInGroup.y)), c.nOff)
            << c.ptInGroup.x << "," << c.ptInGroup.y;
    // The same rectangle with the tab marker on: the group stays, marker 8 counts.
    EXPECT_FALSE(pSD->MoveCentralGroup(target, 1, dwSides));
    // The FALSE returned above speaks only of the position. The new tab state is taken over even
    // though the rectangle is unchanged.
    EXPECT_TRUE(pSD->GetCentralGroup()->IsCentreTabOn());
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(pSD, GroupPoint(pSD, c.ptInGroup.x, c.ptInGroup.y)), c.nOn)
            << c.ptInGroup.x << "," << c.ptInGroup.y;

    // Moving the group clears the highlighted index.
    ASSERT_EQ(HitAt(pSD, GroupPoint(pSD, 10, 44)), RAZP_SDM_CENTRAL_LEFT);
    // The highlight was set at the old place and the mouse has not moved since, so keeping the
    // index would name a marker that is no longer under the pointer.
    EXPECT_TRUE(pSD->MoveCentralGroup(CRect(200, 150, 400, 300), -1, dwSides));
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), -1);
    // The target is 200 wide and 150 high, so the margins differ: 200 + (200 - 88) / 2 = 256 and
    // 150 + (150 - 88) / 2 = 181.
    EXPECT_EQ(ScreenRect(hwndGroup).TopLeft(), CPoint(256, 181));

    // A hidden group is not hit.
    pSD->ShowCentralGroup(FALSE, dwSides);
    EXPECT_FALSE(::IsWindowVisible(hwndGroup));
    // A hidden window keeps its rectangle, so GroupPoint still gives the spot that was a hit while
    // the group was shown.
    EXPECT_EQ(HitAt(pSD, GroupPoint(pSD, 10, 44)), -1);
}

TEST_F(MarkersTest, PlaceMarkerFollowsTheHighlightedMarkerAndTakesTheTabbedShape)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pSD = SD();
    CRAZPSDPlaceMarkerWnd& place = pSD->GetPlaceMarker();
    ASSERT_TRUE(::IsWindow(place.GetSafeHwnd()));
    EXPECT_EQ(::GetWindow(place.GetSafeHwnd(), GW_OWNER), m_pFrame->GetSafeHwnd());
    COLORREF clrKey = 0;
    BYTE nAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(::GetWindowLong(place.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    // Succeeds only for a window set up through SetLayeredWindowAttributes, so a failure here
    // would mean that the attributes were never applied.
    ASSERT_TRUE(::GetLayeredWindowAttributes(place.GetSafeHwnd(), &clrKey, &nAlpha, &dwFlags));
    EXPECT_EQ(nAlpha, 100);
    // LWA_ALPHA without LWA_COLORKEY: the whole window is translucent at 100 of 255, and clrKey
    // has no effect.
    EXPECT_EQ(dwFlags, (DWORD)LWA_ALPHA);

    // Nothing while no marker is highlighted.
    const CRect rect(200, 150, 320, 400);
    pSD->ShowPlaceMarker(rect);
    EXPECT_FALSE(place.IsWindowVisible());
    // ShowPlaceMarker takes effect only while a marker is highlighted, which this hit provides.
    // The same rectangle was ignored just above.
    ASSERT_EQ(HitAt(pSD, MarkerCentre(pSD, RAZP_SDM_LEFT)), RAZP_SDM_LEFT);
    pSD->ShowPlaceMarker(rect);
    EXPECT_TRUE(place.IsWindowVisible());
    EXPECT_EQ(ScreenRect(place.GetSafeHwnd()), rect);

    // The tabbed shape: the body and a tab below it, nothing beside the tab.
    const CRect body(200, 150, 400, 300);
    pSD->ShowTabbedPlaceMarker(body, 10, 40, 18);
    EXPECT_TRUE(place.IsTabbed());
    // The window is taller than the body by the tab height: 300 + 18 = 318. Its width stays that
    // of the body.
    EXPECT_EQ(ScreenRect(place.GetSafeHwnd()), CRect(200, 150, 400, 318));
    CRgn rgn;
    // GetWindowRgn copies into a region that must exist already, so an empty one is made first.
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(place.GetWindowRgn(rgn), ERROR);
    // Region points count from the window's corner. The body is 150 high, so y = 100 lies in it,
    // while y = 160 falls in the 18 pixel strip below, where x = 20 is on the tab and x = 100 is
    // past it.
    EXPECT_TRUE(rgn.PtInRegion(100, 100));   // body
    EXPECT_TRUE(rgn.PtInRegion(20, 160));    // tab
    EXPECT_FALSE(rgn.PtInRegion(100, 160));  // beside the tab
    {
        const orvisk_test::Image image = CaptureScreen(CRect(200, 150, 400, 318));
        orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "smart_docking_tabbed_place_marker");
        const COLORREF clrBody = image.ColorAt(100, 100), clrTab = image.ColorAt(20, 160);
        // The marker is blended with what lies behind it, so its exact colour is not fixed. The
        // test asks only that blue outweighs red clearly.
        EXPECT_GT(GetBValue(clrBody), GetRValue(clrBody) + 60);
        // Body and tab are one fill over the same background, so after blending they must still
        // match exactly.
        EXPECT_EQ(clrTab, clrBody);
        EXPECT_EQ(image.ColorAt(100, 160), kViewColor);
    }
    // Hiding the markers keeps a tabbed place marker...
    pSD->ShowMarkers(FALSE);
    EXPECT_FALSE(pSD->AreMarkersShown());
    EXPECT_FALSE(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.IsWindowVisible());
    EXPECT_TRUE(place.IsWindowVisible());
    // ...but not a plain one; a plain one drops the tabbed region.
    pSD->ShowMarkers(TRUE);
    EXPECT_TRUE(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.IsWindowVisible());
    // A plain place marker needs a highlighted marker, so one is hit again now that the markers
    // are back.
    ASSERT_EQ(HitAt(pSD, MarkerCentre(pSD, RAZP_SDM_LEFT)), RAZP_SDM_LEFT);
    pSD->ShowPlaceMarker(rect);
    EXPECT_FALSE(place.IsTabbed());
    // ERROR is what GetWindowRgn returns for a window without a region. If the old one were left
    // in place, the plain rectangle would be clipped to the tabbed shape.
    EXPECT_EQ(place.GetWindowRgn(rgn), ERROR);
    pSD->ShowMarkers(FALSE);
    EXPECT_FALSE(place.IsWindowVisible());

    pSD->ShowMarkers(TRUE);
    pSD->ShowPlaceMarker(rect);
    pSD->HidePlaceMarker();
    EXPECT_FALSE(place.IsWindowVisible());
    // Hiding also forgets the last rectangle, not just the window.
    EXPECT_TRUE(place.GetLastRect().IsRectEmpty());
}

TEST_F(MarkersTest, TheHighlightedMarkerAloneDecidesTheDockingSide)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pSD = SD();
    CRect inner = m_pManager->GetClientAreaBounds();
    m_pFrame->ClientToScreen(inner);
    // The group must be in place before the table below is filled, since GroupPoint reads its
    // window's position at that moment.
    pSD->MoveCentralGroup(inner, 1, CBRS_ALIGN_ANY);
    pSD->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    // nIndex is the marker the mouse hits; the other fields are what HitTestDockSite should make
    // of it. Side markers 0 to 3 dock at the outer edge, group markers 4 to 7 at the inner one.
    // The tab marker 8 is highlighted but names no side, so it counts as no hit.
    struct Case
    {
        CPoint pt;
        int nIndex;
        BOOL bHit;
        DWORD dwSide;
        BOOL bOuter;
    } cases[] = {
        {MarkerCentre(pSD, 0), 0, TRUE, CBRS_ALIGN_LEFT, TRUE},
        {MarkerCentre(pSD, 1), 1, TRUE, CBRS_ALIGN_RIGHT, TRUE},
        {MarkerCentre(pSD, 2), 2, TRUE, CBRS_ALIGN_TOP, TRUE},
        {MarkerCentre(pSD, 3), 3, TRUE, CBRS_ALIGN_BOTTOM, TRUE},
        {GroupPoint(pSD, 10, 44), 4, TRUE, CBRS_ALIGN_LEFT, FALSE},
        {GroupPoint(pSD, 78, 44), 5, TRUE, CBRS_ALIGN_RIGHT, FALSE},
        {GroupPoint(pSD, 44, 10), 6, TRUE, CBRS_ALIGN_TOP, FALSE},
        {GroupPoint(pSD, 44, 78), 7, TRUE, CBRS_ALIGN_BOTTOM, FALSE},
        {GroupPoint(pSD, 44, 44), 8, FALSE, 0, FALSE},
        {GroupPoint(pSD, 3, 3), -1, FALSE, 0, FALSE},
    };
    // The side test ignores where it is asked: the frame's middle, far from
    // every edge zone.
    const CPoint ptAsked = inner.CenterPoint() + CSize(0, 100);
    for (const Case& c : cases)
    {
        ASSERT_EQ(HitAt(pSD, c.pt), c.nIndex);
        DWORD dwSide = 0;
        // Neither TRUE nor FALSE, so a hit that leaves the output unset fails the comparison
        // below. The 0 in dwSide does the same, as it matches no side.
        BOOL bOuter = -1;
        EXPECT_EQ(m_pManager->HitTestDockSite(ptAsked, dwSide, bOuter) != FALSE, c.bHit != FALSE) << c.nIndex;
        // Without a hit the outputs are not checked, so the test makes no promise about their
        // values then.
        if (c.bHit)
        {
            EXPECT_EQ(dwSide, c.dwSide) << c.nIndex;
            EXPECT_EQ(bOuter, c.bOuter) << c.nIndex;
        }
    }
    // A highlighted marker never docks the frame by the hover timer.
    ASSERT_EQ(HitAt(pSD, MarkerCentre(pSD, 0)), 0);
    EXPECT_TRUE(m_pManager->OnMoveMiniFrame(pBar->GetParentMiniFrame()));
    // A timer only fires while messages are handled, so the queue is pumped for a while before the
    // bar is found still floating.
    PumpMessages(400);
    EXPECT_TRUE(pBar->IsFloating());
}

TEST_F(MarkersTest, MarkersShowTheirShapesOnTheScreen)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY, RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART,
                             CRect(560, 420, 680, 448));
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pSD = SD();
    CRect inner = m_pManager->GetClientAreaBounds();
    m_pFrame->ClientToScreen(inner);
    // A 200 x 200 target puts the group's corner at inner.left + 206, inner.top + 156, well below
    // the 60 pixel strip used for the place marker.
    const CRect target(inner.left + 150, inner.top + 100, inner.left + 350, inner.top + 300);
    pSD->MoveCentralGroup(target, 1, CBRS_ALIGN_ANY);
    pSD->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    ASSERT_EQ(HitAt(pSD, MarkerCentre(pSD, RAZP_SDM_TOP)), RAZP_SDM_TOP);
    const CRect rectPlace(inner.left, inner.top, inner.right, inner.top + 60);
    pSD->ShowPlaceMarker(rectPlace);
    // Lets the windows paint before their pixels are read from the screen.
    PumpMessages(100);
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "smart_docking_markers");

    const CRect rectFrame = ScreenRect(m_pFrame->GetSafeHwnd());
    const orvisk_test::Image image = CaptureScreen(rectFrame);
    // Turns a screen point into a position in the image. It reads the one capture made above, so
    // anything highlighted later does not show through it.
    auto At = [&](CPoint pt) { return image.ColorAt(pt.x - rectFrame.left, pt.y - rectFrame.top); };

    // No key colour reaches the screen.
    int nMagenta = 0;
    // Scans the whole frame and not just the markers, as a layered window that loses its key
    // colour would show it wherever its shape is cut.
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            nMagenta += image.ColorAt(x, y) == kMagenta;
    EXPECT_EQ(nMagenta, 0);

    // Left side marker: the view shows through the cut corner; the frame is
    // drawn in the visual manager's frame colour, the highlighted top marker's
    // in the highlight colour; the arrow is there.
    const CRect rectLeft = ScreenRect(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.GetSafeHwnd());
    EXPECT_EQ(At(rectLeft.TopLeft()), kViewColor);
    EXPECT_EQ(At(CPoint(rectLeft.left, rectLeft.top + 14)), g_razpGlobalData.clrBarShadow);
    const CRect rectTop = ScreenRect(pSD->GetMarker(RAZP_SDM_TOP)->m_wndBmp.GetSafeHwnd());
    // A rectangle's bottom is exclusive, so the marker's last row of pixels is bottom - 1.
    EXPECT_EQ(At(CPoint(rectTop.left + 14, rectTop.bottom - 1)), RAZP_SD_HIGHLIGHT_FRAME);
    const COLORREF clrArrow = At(CPoint(rectLeft.left + 5, rectLeft.top + 14));
    EXPECT_GT(GetBValue(clrArrow), GetRValue(clrArrow) + 60);

    // Central group: the diamond in the fill colour, the view around it.
    const CPoint ptGroup = ScreenRect(pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd()).TopLeft();
    // (60, 60) is in the diamond but on none of the markers, as the hit tests also expect, so the
    // plain fill is visible there.
    EXPECT_EQ(At(ptGroup + CSize(60, 60)), g_razpGlobalData.clrBarFace);
    EXPECT_EQ(At(ptGroup + CSize(3, 3)), kViewColor);
    EXPECT_EQ(At(ptGroup + CSize(0, 44)), g_razpGlobalData.clrBarShadow);  // left marker's frame

    // The diamond's edge (between the top and right markers) is framed in the
    // frame colour, and in the highlight colour while the centre marker is
    // highlighted.
    auto CountNear = [&](CPoint pt, COLORREF clr) {
        // Searches the 7 x 7 pixels around the point, since the exact pixels of a slanted edge
        // depend on how the line is drawn.
        int n = 0;
        for (int dy = -3; dy <= 3; dy++)
            for (int dx = -3; dx <= 3; dx++)
                n += At(pt + CSize(dx, dy)) == clr;
        return n;
    };
    // 17 pixels right of the group's centre (44, 44) and 17 above it, on the slope between the top
    // and right markers.
    const CPoint ptEdge = ptGroup + CSize(61, 27);
    EXPECT_GT(CountNear(ptEdge, g_razpGlobalData.clrBarShadow), 0);
    EXPECT_EQ(CountNear(ptEdge, RAZP_SD_HIGHLIGHT_FRAME), 0);
    ASSERT_EQ(HitAt(pSD, ptGroup + CSize(44, 44)), RAZP_SDM_CENTRAL_TAB);
    {
        const CRect rectFrame2 = ScreenRect(m_pFrame->GetSafeHwnd());
        // A second capture is needed because the centre marker was highlighted after the first
        // one.
        const orvisk_test::Image image2 = CaptureScreen(rectFrame2);
        int nHighlight = 0;
        for (int dy = -3; dy <= 3; dy++)
            for (int dx = -3; dx <= 3; dx++)
                nHighlight += image2.ColorAt(ptEdge.x + dx - rectFrame2.left, ptEdge.y + dy - rectFrame2.top) ==
                              RAZP_SD_HIGHLIGHT_FRAME;
        EXPECT_GT(nHighlight, 0);
    }
    // Puts the highlight back on the marker that was highlighted when the first capture was made.
    ASSERT_EQ(HitAt(pSD, MarkerCentre(pSD, RAZP_SDM_TOP)), RAZP_SDM_TOP);

    // The place marker covers its rectangle in its blue (its translucency
    // is the display's business).
    const COLORREF clrPlace = At(rectPlace.TopLeft() + CSize(60, 30));
    // Read from the first capture, with the same tolerance for blending as the arrow. Five pixels
    // below the strip the untouched view must appear again.
    EXPECT_GT(GetBValue(clrPlace), GetRValue(clrPlace) + 60);
    EXPECT_EQ(At(CPoint(rectPlace.left + 100, rectPlace.bottom + 5)), kViewColor);
}

TEST_F(MarkersTest, WithoutLayeredWindowsRegionsCutTheShapes)
{
    auto pfnOld = g_razpGlobalData.pfnSetLayeredWindowAttributes;
    // With this pointer at NULL the manager has to take the path without layered windows. It must
    // be cleared before the manager makes its windows, as these keep the mode they were made in.
    g_razpGlobalData.pfnSetLayeredWindowAttributes = NULL;
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pSD = SD();
    // Restored as soon as the windows exist and before the first assertion of this body, so a
    // failing ASSERT there cannot leave the pointer at NULL for later tests.
    g_razpGlobalData.pfnSetLayeredWindowAttributes = pfnOld;
    ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);

    HWND hwndLeft = pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.GetSafeHwnd();
    HWND hwndGroup = pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd();
    for (HWND hwnd : {hwndLeft, hwndGroup, pSD->GetPlaceMarker().GetSafeHwnd()})
        EXPECT_EQ(::GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    // Here the region does the work of the key colour: the cut corner is outside the window
    // itself, so neither drawing nor hits can occur there.
    ASSERT_NE(::GetWindowRgn(hwndLeft, (HRGN)rgn.GetSafeHandle()), ERROR);
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    EXPECT_TRUE(rgn.PtInRegion(14, 14));
    ASSERT_NE(::GetWindowRgn(hwndGroup, (HRGN)rgn.GetSafeHandle()), ERROR);
    EXPECT_FALSE(rgn.PtInRegion(3, 3));
    EXPECT_TRUE(rgn.PtInRegion(60, 60));

    const CRect rectLeft = ScreenRect(hwndLeft);
    EXPECT_EQ(HitAt(pSD, rectLeft.TopLeft()), -1);
    EXPECT_EQ(HitAt(pSD, rectLeft.CenterPoint()), RAZP_SDM_LEFT);
    pSD->MoveCentralGroup(CRect(300, 200, 500, 400), 0, CBRS_ALIGN_ANY);
    pSD->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    EXPECT_EQ(HitAt(pSD, GroupPoint(pSD, 10, 44)), RAZP_SDM_CENTRAL_LEFT);
    EXPECT_EQ(HitAt(pSD, GroupPoint(pSD, 3, 3)), -1);

    // On the screen the view shows through where the region cuts.
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "smart_docking_markers_regions");
    const orvisk_test::Image image = CaptureScreen(rectLeft);
    EXPECT_EQ(image.ColorAt(0, 0), kViewColor);
    // The middle must differ from the view, or a marker that was not drawn at all would pass the
    // corner check.
    EXPECT_NE(image.ColorAt(14, 14), kViewColor);
    ASSERT_EQ(HitAt(pSD, rectLeft.CenterPoint()), RAZP_SDM_LEFT);
    pSD->ShowPlaceMarker(CRect(200, 150, 320, 400));
    EXPECT_TRUE(pSD->GetPlaceMarker().IsWindowVisible());
}

TEST_F(MarkersTest, CustomBitmapsWithBothColoursAreRecolouredAndDefaultOnesNever)
{
    CParamsGuard guard;
    // Recolouring needs a colour to replace and one to put in its place. The arrow's own colour is
    // the one replaced, so a single arrow pixel tells whether it happened.
    g_razpSmartDockingParams.m_clrBaseBackground = kArrow;
    g_razpSmartDockingParams.m_clrHighlight = RGB(200, 40, 40);
    const CPoint ptArrow(5, 14);

    CRAZPSmartDockingMarker marker;
    // The index is set by hand because LoadImages is called without Create and needs to know which
    // side's bitmap to load.
    marker.m_nIndex = RAZP_SDM_LEFT;
    marker.LoadImages(g_razpSmartDockingParams);
    EXPECT_TRUE(marker.IsDefaultLook());
    // Both colours are set, yet the default bitmap keeps its arrow colour.
    EXPECT_EQ(BitmapPixel(marker.m_Image.GetImageWell(), ptArrow.x, ptArrow.y), kArrow);
    EXPECT_NE(marker.m_Image.GetImageWellLight(), (HBITMAP)NULL);

    g_razpSmartDockingParams.m_uiMarkerBmpResID[RAZP_SDB_LEFT] = kCustomMarkerID;
    marker.LoadImages(g_razpSmartDockingParams);
    EXPECT_FALSE(marker.IsDefaultLook());
    const COLORREF clr = BitmapPixel(marker.m_Image.GetImageWell(), ptArrow.x, ptArrow.y);
    // The new colour is RGB(200, 40, 40), where red leads blue by 160, so a lead of 60 leaves room
    // for shading but cannot be met by the old blue arrow.
    EXPECT_GT(GetRValue(clr), GetBValue(clr) + 60);
    // The key colour marks the transparent parts. If recolouring touched it, those parts would
    // show up on the screen.
    EXPECT_EQ(BitmapPixel(marker.m_Image.GetImageWell(), 0, 0), kMagenta);  // the key stays
    EXPECT_NE(marker.m_Image.GetImageWellLight(), (HBITMAP)NULL);

    // A custom side marker shows its image while highlighted, else the
    // light copy; a default one keeps its face and changes its frame.
    CRAZPSmartDockingMarker custom;
    custom.Create(RAZP_SDM_LEFT, m_pFrame);
    ASSERT_TRUE(::IsWindow(custom.m_wndBmp.GetSafeHwnd()));
    // The handles themselves are compared: the window shows one of the marker's own two bitmaps,
    // and highlighting only switches between them.
    EXPECT_EQ(custom.m_wndBmp.m_hbmpFace, custom.m_Image.GetImageWellLight());
    custom.Highlight(TRUE);
    EXPECT_EQ(custom.m_wndBmp.m_hbmpFace, custom.m_Image.GetImageWell());
    EXPECT_TRUE(custom.m_wndBmp.m_bHighlighted);
    custom.Highlight(FALSE);
    EXPECT_EQ(custom.m_wndBmp.m_hbmpFace, custom.m_Image.GetImageWellLight());

    // Only one of the colours: no recolouring.
    g_razpSmartDockingParams.m_clrHighlight = (COLORREF)-1;
    // (COLORREF)-1 stands for no colour. The base colour is still set, but without a replacement
    // the bitmap is loaded as it is.
    marker.LoadImages(g_razpSmartDockingParams);
    EXPECT_EQ(BitmapPixel(marker.m_Image.GetImageWell(), ptArrow.x, ptArrow.y), kArrow);

    // A central marker with a custom bitmap: the group keeps its own size.
    g_razpSmartDockingParams.m_nCentralGroupWidth = g_razpSmartDockingParams.m_nCentralGroupHeight = 93;
    CRAZPSDCentralGroupMarker central;
    central.CreateInGroup(RAZP_SDM_CENTRAL_LEFT, NULL);
    // Unlike default bitmaps, with which the group measures 88, a custom bitmap leaves the size in
    // the params alone. The offset follows from it: 93 - 2 * 32 = 29 pixels for a marker centred
    // in the height.
    EXPECT_EQ(g_razpSmartDockingParams.m_nCentralGroupWidth, 93);
    EXPECT_EQ(central.GetOffset(), CPoint(0, 32));
}

TEST_F(MarkersTest, FrameColoursComeFromTheVisualManagerOrTheParams)
{
    CParamsGuard guard;
    // Must be in force before docking starts, because the brushes and frame colours checked below
    // are already set when the windows are made.
    CVisualManagerScope<CMarkerColorsVisualManager> scope;
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pSD = SD();
    CRAZPSDCentralGroup* pGroup = pSD->GetCentralGroup();
    EXPECT_EQ(BrushColor(pGroup->m_Wnd.m_brBaseBackground), CMarkerColorsVisualManager::kBase);
    EXPECT_EQ(BrushColor(pGroup->m_Wnd.m_brBaseBorder), CMarkerColorsVisualManager::kFrame);
    EXPECT_EQ(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.m_clrFrame, CMarkerColorsVisualManager::kFrame);
    // Each marker in the group holds its own copy of the frame colour, so it is checked apart from
    // the group window's border brush.
    EXPECT_EQ(pGroup->GetMarker(RAZP_SDM_CENTRAL_TOP)->m_clrFrame, CMarkerColorsVisualManager::kFrame);

    // On the screen: the diamond's fill and the side marker's frame.
    pSD->MoveCentralGroup(CRect(300, 200, 500, 400), 0, CBRS_ALIGN_ANY);
    pSD->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    const CPoint ptGroup = ScreenRect(pGroup->m_Wnd.GetSafeHwnd()).TopLeft();
    const CRect rectLeft = ScreenRect(pSD->GetMarker(RAZP_SDM_LEFT)->m_wndBmp.GetSafeHwnd());
    // A 1 x 1 capture at the sampled point, so the pixel is at (0, 0) of the image.
    EXPECT_EQ(CaptureScreen(CRect(ptGroup + CSize(60, 60), CSize(1, 1))).ColorAt(0, 0),
              CMarkerColorsVisualManager::kBase);
    EXPECT_EQ(CaptureScreen(CRect(CPoint(rectLeft.left, rectLeft.top + 14), CSize(1, 1))).ColorAt(0, 0),
              CMarkerColorsVisualManager::kFrame);
    pSD->Stop();

    // The params' central colours win over the visual manager's.
    g_razpSmartDockingParams.m_clrCentralFill = RGB(1, 2, 3);
    g_razpSmartDockingParams.m_clrCentralFrame = RGB(4, 5, 6);
    // A separate group made after the params were changed, since colours are picked up at
    // creation. The visual manager's scope is still active, so both sources offer a colour and the
    // params have to win.
    CRAZPSDCentralGroup group;
    ASSERT_TRUE(group.Create(m_pFrame));
    EXPECT_EQ(BrushColor(group.m_Wnd.m_brBaseBackground), RGB(1, 2, 3));
    EXPECT_EQ(BrushColor(group.m_Wnd.m_brBaseBorder), RGB(4, 5, 6));
    EXPECT_EQ(group.GetMarker(RAZP_SDM_CENTRAL_LEFT)->m_clrFrame, RGB(4, 5, 6));
}

TEST_F(MarkersTest, EveryFramesMarkersAreRebuiltAfterAColourChange)
{
    // A second host frame with its own dock manager, to show that a colour change reaches all
    // frames and not only the one that asks first.
    CHostFrame* pOther = CreateHost(CRect(760, 80, 1000, 400));
    ASSERT_NE(pOther, (CHostFrame*)NULL);
    CRAZPDockManager* pOtherManager = pOther->GetDockManager();
    ASSERT_NE(SD(), (CRAZPSmartDockingManager*)NULL);
    ASSERT_NE(pOtherManager->GetSmartDockingManager(), (CRAZPSmartDockingManager*)NULL);
    const COLORREF clrDefault = g_razpGlobalData.clrBarFace;
    EXPECT_EQ(BrushColor(SD()->GetCentralGroup()->m_Wnd.m_brBaseBackground), clrDefault);
    EXPECT_EQ(BrushColor(pOtherManager->GetSmartDockingManager()->GetCentralGroup()->m_Wnd.m_brBaseBackground),
              clrDefault);
    {
        // A new visual manager: both frames draw their markers in its colours.
        CVisualManagerScope<CMarkerColorsVisualManager> scope;
        // The managers are asked for again at each check and no pointer is kept, because a colour
        // change may replace the group behind an earlier one.
        EXPECT_EQ(BrushColor(SD()->GetCentralGroup()->m_Wnd.m_brBaseBackground),
                  CMarkerColorsVisualManager::kBase);
        EXPECT_EQ(BrushColor(pOtherManager->GetSmartDockingManager()->GetCentralGroup()->m_Wnd.m_brBaseBackground),
                  CMarkerColorsVisualManager::kBase);
    }
    // The default visual manager again (made on first use).
    EXPECT_EQ(BrushColor(pOtherManager->GetSmartDockingManager()->GetCentralGroup()->m_Wnd.m_brBaseBackground),
              clrDefault);

    // A colour change during a drag keeps the running markers until it ends.
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pRunning = SD();
    ASSERT_TRUE(pRunning->IsStarted());
    g_razpGlobalData.UpdateSysColors();
    // The same object must come back while it is started: replacing it would pull the markers away
    // in the middle of a drag.
    EXPECT_EQ(SD(), pRunning);
    EXPECT_TRUE(SD()->IsStarted());
    pRunning->Stop();
    CRAZPSmartDockingManager* pNew = SD();
    // The manager obtained after Stop is created but idle, ready for the next drag. Its address is
    // not compared with the old one.
    EXPECT_FALSE(pNew->IsStarted());
    EXPECT_TRUE(pNew->IsCreated());
    // The other frame rebuilds as well (its manager was made before).
    HWND hwndOldGroup = pOtherManager->GetSmartDockingManager()->GetCentralGroup()->m_Wnd.GetSafeHwnd();
    g_razpGlobalData.UpdateSysColors();
    // The first frame is served first on purpose: its rebuild must not use up the notice of the
    // colour change, or the second frame would keep its old windows.
    SD();
    EXPECT_NE(pOtherManager->GetSmartDockingManager()->GetCentralGroup()->m_Wnd.GetSafeHwnd(), hwndOldGroup);
    // The old window is really gone, not just replaced and left behind.
    EXPECT_FALSE(::IsWindow(hwndOldGroup));
    DestroyHost(pOther);
}

TEST_F(MarkersTest, ManagersMadeAndDestroyedLeaveNoGdiObjectsOrWindows)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    // One full life of a manager, from creation through a drag with all marker kinds to its end.
    // There is no Destroy call, so the cleanup after Stop is left to the destructor as sd goes out
    // of scope.
    auto cycle = [&]() {
        CRAZPSmartDockingManager sd;
        sd.Create(m_pFrame);
        sd.SetOuterRect(m_pManager->GetOuterEdgeBounds());
        sd.Start(pMiniFrame);
        sd.MoveCentralGroup(CRect(300, 200, 500, 400), 1, CBRS_ALIGN_ANY);
        sd.ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
        // Highlights the left marker, without which ShowPlaceMarker would show nothing and the
        // cycle would skip part of the work.
        sd.OnMouseMove(MarkerCentre(&sd, RAZP_SDM_LEFT));
        sd.ShowPlaceMarker(CRect(200, 150, 320, 400));
        sd.ShowTabbedPlaceMarker(CRect(200, 150, 400, 300), 10, 40, 18);
        PumpMessages(30);
        sd.Stop();
    };
    // A first cycle outside the count: whatever is made once and then kept for the process is
    // already there when the baseline is taken.
    cycle();
    PumpMessages(30);
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    const int nWindows = orvisk_test::CountThreadWindows();
    // Repeating the cycle multiplies a loss: one object left behind each time would raise the
    // count by three.
    for (int i = 0; i < 3; i++)
        cycle();
    PumpMessages(30);
    EXPECT_EQ(orvisk_test::CountProcessGdiObjects(), nGdi);
    EXPECT_EQ(orvisk_test::CountThreadWindows(), nWindows);
}

TEST_F(MarkersTest, DestroyingTheFrameDuringADragTakesTheMarkersAlong)
{
    CTestBar* pBar = Floated(101, CBRS_ALIGN_ANY);
    m_pManager->StartSmartDocking(pBar->GetParentMiniFrame());
    CRAZPSmartDockingManager* pSD = SD();
    pSD->MoveCentralGroup(CRect(300, 200, 500, 400), 1, CBRS_ALIGN_ANY);
    pSD->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    ASSERT_EQ(HitAt(pSD, MarkerCentre(pSD, RAZP_SDM_LEFT)), RAZP_SDM_LEFT);
    pSD->ShowPlaceMarker(CRect(200, 150, 320, 400));
    // The handles are saved before the frame goes, so that the check afterwards needs neither the
    // manager nor its markers.
    HWND hwnds[] = {pSD->GetMarker(0)->m_wndBmp.GetSafeHwnd(), pSD->GetMarker(3)->m_wndBmp.GetSafeHwnd(),
                    pSD->GetCentralGroup()->m_Wnd.GetSafeHwnd(), pSD->GetPlaceMarker().GetSafeHwnd()};
    DestroyHost(m_pFrame);
    // Covers a highlighted and a plain side marker, the group and the visible place marker, with
    // no Stop called before the frame was destroyed.
    for (HWND hwnd : hwnds)
        EXPECT_FALSE(::IsWindow(hwnd));
}

}  // namespace
