// Sliders dragged with the real mouse: the XOR outline and its limits, the
// release, Escape and WM_CANCELMODE, right-to-left layout, the default
// slider's visibility and its removal, and the visual manager's slider.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "RAZPGlobalData.h"
#include "RAZPSlider.h"
#include "RAZPVisualManager.h"
#include "input_path_fixture.h"
#include "pane_tree_host.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace tree_test;

// The minimum heights differ, 50 and 80, so a limit taken from the wrong pane shows up as a wrong
// position. The widths are equal, so the group's minimum width is 60 whichever pane supplies it.
const CSize kMinTop(60, 50);
const CSize kMinBottom(60, 80);

CPoint Center(const CRect& rect)
{
    return rect.CenterPoint();
}

// Reads the screen's own device context, not a window's, because the drag outline is checked as it
// appears over the panes. The rectangle is in screen coordinates.
orvisk_test::Image CaptureScreen(const CRect& rect)
{
    HDC hdc = ::GetDC(NULL);
    orvisk_test::Image image = orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.Width(), rect.Height());
    ::ReleaseDC(NULL, hdc);
    return image;
}

// Counts differing pixels over the length both images share. The count means something only for
// two captures of the same rectangle, and an empty image gives 0.
int DiffCount(const orvisk_test::Image& a, const orvisk_test::Image& b)
{
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); i++)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

// Holds one group with two sliders: the default one at the group's edge and the inner one between
// the panes. A test calls MakeTopBottomGroup first, as the pointers are NULL until then.
class SliderTest : public CHostTest
{
protected:
    void TearDown() override
    {
        // A test that ends early in the middle of a drag leaves the button down. It goes up first
        // and the messages are dispatched while the slider still exists; only then is a leftover
        // capture dropped and the frame destroyed.
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(20);
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        CHostTest::TearDown();
    }

    // A group on the left: a top pane and a bottom pane with an inner
    // horizontal slider between them.
    void MakeTopBottomGroup()
    {
        m_pTop = CreatePane(m_pFrame, 101, CSize(200, 300), kMinTop, RGB(200, 80, 80));
        m_pBottom = CreatePane(m_pFrame, 102, CSize(200, 300), kMinBottom, RGB(80, 80, 200));
        ASSERT_NE(m_pTop, (CTestPane*)NULL);
        ASSERT_NE(m_pBottom, (CTestPane*)NULL);
        m_pDefault = DockToSide(m_pFrame, m_pTop, CBRS_ALIGN_LEFT);
        ASSERT_NE(m_pDefault, (CRAZPSlider*)NULL);
        ASSERT_TRUE(DockBeside(m_pBottom, m_pTop, CBRS_ALIGN_BOTTOM));
        // The layout has to settle before a test reads window rectangles, since the limits and the
        // expected positions are computed from them.
        Relayout(m_pFrame);
        // The group's node hangs at the left of the root container, and the node's slider is the
        // one that divides the two panes.
        CRAZPBarContainer* pNode = m_pDefault->GetContainerManager()->GetRootContainer()->GetLeftContainer();
        ASSERT_NE(pNode, (CRAZPBarContainer*)NULL);
        m_pInner = pNode->GetSlider();
        ASSERT_NE(m_pInner, (CRAZPSlider*)NULL);
        ASSERT_TRUE(m_pInner->IsWindowVisible());
    }

    CTestPane* m_pTop = NULL;
    CTestPane* m_pBottom = NULL;
    // Vertical, at the group's right edge; dragged along x.
    CRAZPSlider* m_pDefault = NULL;
    // Horizontal, between the panes; dragged along y, and hidden while either pane is hidden.
    CRAZPSlider* m_pInner = NULL;
};

TEST_F(SliderTest, TheOutlineStaysWithinTheMinimumSizesAndTheReleaseStopsAtTheLimit)
{
    MakeTopBottomGroup();
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "containers_group");
    // The panes and the slider between them fill the node, so the union of the two pane rectangles
    // is the node's rectangle on the screen.
    const CRect rectNode = WindowRect(m_pTop) | WindowRect(m_pBottom);
    const CRect rectSlider = WindowRect(m_pInner);
    ASSERT_EQ(rectSlider.Height(), 4);
    // Taken before the press, so that a later difference inside the node comes from the drag.
    const orvisk_test::Image before = CaptureScreen(rectNode);

    // Down, far past the bottom pane's minimum height.
    const CPoint ptStart = Center(rectSlider);
    dock_test::PressLeft(ptStart);
    // The press alone starts the tracking, before the mouse has moved.
    ASSERT_TRUE(m_pInner->IsTracking());
    dock_test::MoveInSteps(ptStart, CPoint(ptStart.x, rectNode.bottom + 120), 8);
    // The lowest bottom edge the slider may have: the bottom pane's minimum of 80 above the node's
    // bottom, less one pixel. With the node ending at 500 that is 419, which leaves the pane 81
    // high.
    const int nLowest = rectNode.bottom - kMinBottom.cy - 1;
    EXPECT_EQ(m_pInner->GetDragRect().bottom, nLowest);
    // At the limit the outline is stopped as a whole and keeps the slider's thickness; it is not
    // cut off.
    EXPECT_EQ(m_pInner->GetDragRect().Height(), 4);
    // The outline is on the screen.
    EXPECT_GT(DiffCount(before, CaptureScreen(rectNode)), 0);
    dock_test::ReleaseLeft();
    EXPECT_FALSE(m_pInner->IsTracking());
    PumpMessages(30);

    // The release applies the clamped outline, not the cursor's position, which is 120 pixels
    // below the node. The node's outer edges stay where they were.
    EXPECT_EQ(WindowRect(m_pInner).bottom, nLowest);
    EXPECT_EQ(WindowRect(m_pBottom).top, nLowest);
    EXPECT_EQ(WindowRect(m_pBottom).bottom, rectNode.bottom);
    EXPECT_EQ(WindowRect(m_pTop).top, rectNode.top);
    EXPECT_EQ(WindowRect(m_pTop).bottom, nLowest - 4);

    // Up, far past the top pane's minimum height.
    const CPoint ptUp = Center(WindowRect(m_pInner));
    dock_test::PressLeft(ptUp);
    dock_test::MoveInSteps(ptUp, CPoint(ptUp.x, rectNode.top - 80), 8);
    // The mirror of the lower limit: the slider's top stays the top pane's minimum of 50 plus one
    // pixel below the node's top. With the node starting at 100 that is 151, and the top pane is
    // 51 high.
    const int nHighest = rectNode.top + kMinTop.cy + 1;
    EXPECT_EQ(m_pInner->GetDragRect().top, nHighest);
    dock_test::ReleaseLeft();
    PumpMessages(30);
    EXPECT_EQ(WindowRect(m_pInner).top, nHighest);
    EXPECT_EQ(WindowRect(m_pTop).Height(), kMinTop.cy + 1);
    EXPECT_EQ(WindowRect(m_pBottom).bottom, rectNode.bottom);
}

// Sliders dragged at a user's speed (the press, one move and the release,
// queued together): the division moves by the whole way, within the limits.
TEST_F(SliderTest, ASliderDraggedAtAUsersSpeedMovesByTheWholeWay)
{
    MakeTopBottomGroup();
    const struct
    {
        const char* pszName;
        bool bDefault;
        int nMove;
        int nExpected;
    } cases[] = {{"inner down", false, 70, 70}, {"inner up", false, -40, -40},
                 {"default right", true, 90, 90}, {"default left", true, -30, -30}};
    // The cases run one after another on the same group, each from where the last one left the
    // slider: the inner one goes 70 down and then 40 up, ending 30 below its start. The start is
    // therefore measured anew each time.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRAZPSlider* pSlider = c.bDefault ? m_pDefault : m_pInner;
        const CRect rectBefore = WindowRect(pSlider);
        const CPoint ptStart = Center(rectBefore);
        // The default slider is vertical and moves along x, the inner one is horizontal and moves
        // along y. The other coordinate stays at the slider's centre.
        const CPoint ptEnd = c.bDefault ? CPoint(ptStart.x + c.nMove, ptStart.y) : CPoint(ptStart.x, ptStart.y + c.nMove);
        orvisk_test::QuickDrag(ptStart, ptEnd);
        const CPoint ptExpected = c.bDefault ? CPoint(rectBefore.left + c.nExpected, rectBefore.top)
                                             : CPoint(rectBefore.left, rectBefore.top + c.nExpected);
        // The input is only queued by the drag, so the position is polled while messages are
        // dispatched, for at most five seconds.
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return WindowRect(pSlider).TopLeft() == ptExpected; }, 5000,
                                           [] { PumpMessages(5); }));
        PumpMessages(30);
        EXPECT_FALSE(pSlider->IsTracking());
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        // Checked again after more messages have been dispatched: a slider that reached the place
        // and then moved on fails here.
        EXPECT_EQ(WindowRect(pSlider).TopLeft(), ptExpected);
        // The pane beside the slider has to follow it, without a gap or an overlap.
        if (c.bDefault)
            EXPECT_EQ(WindowRect(m_pTop).right, WindowRect(pSlider).left);
        else
            EXPECT_EQ(WindowRect(m_pTop).bottom, WindowRect(pSlider).top);
    }
}

// A slider let go lands where the button went up, whatever the mouse does
// next: the press, the move and the release, then the hand going on, queued
// together before the slider handles the first (at once) or one by one
// (paced); through SendInput and through the X server.
class SliderPathTest : public orvisk_test::InputPathFixture<SliderTest>
{
};

TEST_P(SliderPathTest, ASliderLandsWhereTheButtonWentUpWhereverTheMouseGoesOn)
{
    MakeTopBottomGroup();
    const struct
    {
        const char* pszName;
        bool bDefault;
        int nMove;   // to the release
        int nOnward;  // after it
    } cases[] = {{"default right", true, 100, 80}, {"inner down", false, 60, 50}, {"inner up", false, -50, -40}};
    // Both loops share one group, so the moves add up: each pace pushes the default slider 100 to
    // the right and the inner one 60 down and 50 up. The distances must leave room within the
    // limits for all paces together.
    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(orvisk_test::PaceName(pace)) + ", " + c.pszName);
            CRAZPSlider* pSlider = c.bDefault ? m_pDefault : m_pInner;
            const CRect rectBefore = WindowRect(pSlider);
            const CSize sizeTop = WindowRect(m_pTop).Size();
            const CSize sizeStep = c.bDefault ? CSize(c.nMove, 0) : CSize(0, c.nMove);
            const CSize sizeOnward = c.bDefault ? CSize(c.nOnward, 0) : CSize(0, c.nOnward);
            const CPoint ptStart = Center(rectBefore);
            const CPoint ptRelease = ptStart + sizeStep;
            const CPoint ptOnward = ptRelease + sizeOnward;
            // The cursor is put on the slider first, so that the press that follows hits it.
            dock_test::MoveCursor(ptStart);
            // No message is dispatched between these four inputs. When the slider handles the
            // press, the cursor is already at the onward point, so a slider that asks for the
            // current cursor position lands wrong.
            if (pace == orvisk_test::Pace::AtOnce)
            {
                orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
                orvisk_test::MoveCursorTo(ptRelease);
                orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
                orvisk_test::MoveCursorTo(ptOnward);
            }
            else
            {
                // Here the callback dispatches input between the steps, so the slider can follow
                // the drag as it happens. The onward move still comes straight after the release.
                orvisk_test::DragWithPace(ptStart, ptRelease, pace, [](DWORD ms) { orvisk_test::PumpInput(ms); });
                orvisk_test::MoveCursorTo(ptOnward);
            }
            orvisk_test::PumpInput(30);
            // Waits for the drag to end, not for a position, so that a slider in the wrong place
            // is reported by the comparison below with both values.
            EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pSlider->IsTracking() && ::GetCapture() == NULL; },
                                               5000, [] { PumpMessages(5); }));
            // Only the way to the release counts: the default slider moves by 100, not by the 180
            // the hand covers in all.
            EXPECT_EQ(WindowRect(pSlider).TopLeft(), rectBefore.TopLeft() + sizeStep);
            if (c.bDefault)
                EXPECT_EQ(WindowRect(m_pTop).Width(), sizeTop.cx + c.nMove);
            else
                EXPECT_EQ(WindowRect(m_pTop).Height(), sizeTop.cy + c.nMove);
            // The next press must not count as a double click.
            PumpMessages(::GetDoubleClickTime() + 50);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SliderPathTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(SliderTest, EscapeOrCancelModeEraseTheOutlineAndChangeNothing)
{
    MakeTopBottomGroup();
    enum Way { ESCAPE, CANCELMODE };
    // Both ways use the same group, which works because a cancelled drag has to leave it as it
    // was.
    for (Way way : {ESCAPE, CANCELMODE})
    {
        const CRect rectTop = WindowRect(m_pTop), rectBottom = WindowRect(m_pBottom);
        const CRect rectSlider = WindowRect(m_pInner);
        const CRect rectNode = rectTop | rectBottom;
        // This picture serves twice: it must differ while the outline is drawn and match exactly
        // once the drag is cancelled.
        const orvisk_test::Image before = CaptureScreen(rectNode);

        const CPoint ptStart = Center(rectSlider);
        dock_test::PressLeft(ptStart);
        dock_test::MoveInSteps(ptStart, CPoint(ptStart.x, ptStart.y + 60), 4);
        ASSERT_TRUE(m_pInner->IsTracking()) << way;
        EXPECT_GT(DiffCount(before, CaptureScreen(rectNode)), 0) << way;
        // Escape goes in as a key press, while WM_CANCELMODE is sent straight to the slider and
        // has been handled when the call returns.
        if (way == ESCAPE)
            orvisk_test::PressKey(VK_ESCAPE);
        else
            m_pInner->SendMessage(WM_CANCELMODE);
        PumpMessages(30);
        EXPECT_FALSE(m_pInner->IsTracking()) << way;
        // The button is still down after the cancel. Its release comes before the rectangles are
        // compared, so a release that still moved the division would be caught.
        dock_test::ReleaseLeft();
        // The next press must not count as a double click.
        PumpMessages(::GetDoubleClickTime() + 100);

        EXPECT_EQ(WindowRect(m_pTop), rectTop) << way;
        EXPECT_EQ(WindowRect(m_pBottom), rectBottom) << way;
        EXPECT_EQ(WindowRect(m_pInner), rectSlider) << way;
        // An XOR outline disappears when it is drawn a second time at the same place. One stroke
        // too many or too few leaves differing pixels, so the count must be exactly 0.
        EXPECT_EQ(DiffCount(before, CaptureScreen(rectNode)), 0) << way;
    }
}

TEST_F(SliderTest, TheDefaultSliderMovesTheGroupsEdge)
{
    MakeTopBottomGroup();
    const CRect rectSlider = WindowRect(m_pDefault);
    const int nWidth = WindowRect(m_pTop).Width();
    ASSERT_EQ(rectSlider.left, WindowRect(m_pTop).right);

    const CPoint ptStart = Center(rectSlider);
    dock_test::PressLeft(ptStart);
    dock_test::MoveInSteps(ptStart, CPoint(ptStart.x + 60, ptStart.y), 6);
    dock_test::ReleaseLeft();
    PumpMessages(30);
    // The slider moves the edge of the whole group, so both panes widen by the same 60 pixels.
    EXPECT_EQ(WindowRect(m_pTop).Width(), nWidth + 60);
    EXPECT_EQ(WindowRect(m_pBottom).Width(), nWidth + 60);
    EXPECT_EQ(WindowRect(m_pDefault).left, rectSlider.left + 60);

    // Leftwards the group keeps its minimum width.
    const CPoint ptBack = Center(WindowRect(m_pDefault));
    dock_test::PressLeft(ptBack);
    // 400 pixels is further than the group is wide, so the limit has to stop the slider.
    dock_test::MoveInSteps(ptBack, CPoint(ptBack.x - 400, ptBack.y), 8);
    dock_test::ReleaseLeft();
    PumpMessages(30);
    // The range ends one pixel short of the minimum. For a group starting at 0 with its slider at
    // 260, the lowest offset is 60 - 260 + 1 = -199, which puts the slider at 61.
    EXPECT_EQ(WindowRect(m_pTop).Width(), kMinTop.cx + 1);
}

TEST_F(SliderTest, ARightToLeftParentMovesAVerticalSliderByTheNegatedOffset)
{
    // A tree in a right-to-left window of the host.
    CWnd* pOwner = new CWnd;
    // WS_EX_LAYOUTRTL mirrors the window's client coordinates: x grows to the left. A move of 30
    // to the right on the screen is therefore -30 for the slider's parent.
    ASSERT_TRUE(pOwner->CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE,
                                 CRect(20, 20, 520, 420), m_pFrame, 0x5001));
    // Raised above its siblings in the frame, so that the mouse press reaches the slider inside
    // it.
    pOwner->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CTestPane* pFirst = new CTestPane(RGB(200, 80, 80), CSize(40, 40));
    CTestPane* pSecond = new CTestPane(RGB(80, 80, 200), CSize(40, 40));
    ASSERT_TRUE(pFirst->Create(_T("First"), pOwner, CRect(0, 0, 400, 300), FALSE, 201,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, RAZP_DOCK_FLAGS_DEFAULT));
    ASSERT_TRUE(pSecond->Create(_T("Second"), pOwner, CRect(0, 0, 160, 300), FALSE, 202,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, RAZP_DOCK_FLAGS_DEFAULT));
    CRAZPBarContainerManager manager;
    manager.Create(pOwner, NULL);
    manager.AppendBar(pFirst);
    ASSERT_TRUE(manager.InsertBarNextTo(pSecond, pFirst, CBRS_ALIGN_RIGHT));
    PumpMessages(30);

    // Asked for its right, the pane lies on the target's right on the
    // screen too.
    EXPECT_GT(WindowRect(pSecond).left, WindowRect(pFirst).left);
    CRAZPBarContainer* pNode = manager.GetRootContainer()->GetLeftContainer();
    ASSERT_NE(pNode, (CRAZPBarContainer*)NULL);
    CRAZPSlider* pSlider = pNode->GetSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    // The rectangles here are in screen coordinates, which are not mirrored, so left and right
    // mean what the user sees.
    const CRect rectSlider = WindowRect(pSlider);
    const CRect rectFirst = WindowRect(pFirst);
    ASSERT_EQ(rectSlider.left, rectFirst.right);

    const CPoint ptStart = Center(rectSlider);
    dock_test::PressLeft(ptStart);
    dock_test::MoveInSteps(ptStart, CPoint(ptStart.x + 30, ptStart.y), 5);
    dock_test::ReleaseLeft();
    PumpMessages(30);
    // An offset used without the change of sign would move the slider 30 to the left instead. The
    // panes on both sides have to follow by the same distance.
    EXPECT_EQ(WindowRect(pSlider).left, rectSlider.left + 30);
    EXPECT_EQ(WindowRect(pFirst).right, rectFirst.right + 30);
    EXPECT_EQ(WindowRect(pSecond).left, rectSlider.right + 30);

    // The panes go while the local manager still exists. The owner is a plain CWnd, which does not
    // delete itself when its window is destroyed, so it is deleted by hand.
    pFirst->DestroyWindow();
    pSecond->DestroyWindow();
    pOwner->DestroyWindow();
    delete pOwner;
}

TEST_F(SliderTest, TheDefaultSliderHidesWithTheLastVisiblePaneAndShowsWithOne)
{
    MakeTopBottomGroup();
    ASSERT_TRUE(m_pDefault->IsWindowVisible());
    const CRect rectGroup = WindowRect(m_pTop) | WindowRect(m_pBottom);
    m_pTop->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(30);
    // One visible pane is enough to keep the group's edge, but the inner slider has nothing left
    // to divide.
    EXPECT_TRUE(m_pDefault->IsWindowVisible());
    EXPECT_FALSE(m_pInner->IsWindowVisible());
    // The remaining pane fills the group.
    EXPECT_EQ(WindowRect(m_pBottom), rectGroup);
    m_pBottom->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_FALSE(m_pDefault->IsWindowVisible());

    // The bottom pane comes back first and alone: the default slider returns with it, the inner
    // one only when both panes are visible.
    m_pBottom->ShowControlBar(TRUE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_TRUE(m_pDefault->IsWindowVisible());
    EXPECT_FALSE(m_pInner->IsWindowVisible());
    m_pTop->ShowControlBar(TRUE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_TRUE(m_pInner->IsWindowVisible());
    EXPECT_EQ(WindowRect(m_pTop) | WindowRect(m_pBottom), rectGroup);
}

TEST_F(SliderTest, ADefaultSliderWithoutPanesOrReferencesRemovesItself)
{
    MakeTopBottomGroup();
    CRAZPDockManager* pDockManager = m_pFrame->GetDockManager();
    // The window handle is kept because the slider is destroyed below; after that only the handle
    // may be tested, not m_pDefault or the manager reached through it.
    const HWND hwndDefault = m_pDefault->GetSafeHwnd();
    CRAZPBarContainerManager* pManager = m_pDefault->GetContainerManager();

    // A remembered position keeps it while its panes are away.
    pManager->GetRootContainer()->AddRef();
    m_pDefault->RemoveControlBar(m_pTop);
    m_pDefault->RemoveControlBar(m_pBottom);
    // The slider stays as a hidden window and stays in the dock manager's list, so a pane could
    // still come back to it.
    EXPECT_TRUE(::IsWindow(hwndDefault));
    EXPECT_FALSE(m_pDefault->IsWindowVisible());
    EXPECT_NE(pDockManager->GetBars().Find(m_pDefault), (POSITION)NULL);

    // The last reference goes: the slider checks itself and the dock site
    // destroys it.
    pManager->GetRootContainer()->Release();
    // No messages are dispatched in between: the slider is gone when Release returns.
    EXPECT_FALSE(::IsWindow(hwndDefault));
    int nSliders = 0;
    // The list is searched by class, not for the old pointer, which no longer points to an object.
    for (POSITION pos = pDockManager->GetBars().GetHeadPosition(); pos != NULL;)
        nSliders += pDockManager->GetBars().GetNext(pos)->IsKindOf(RUNTIME_CLASS(CRAZPSlider));
    EXPECT_EQ(nSliders, 0);
    m_pTop->DestroyWindow();
    m_pBottom->DestroyWindow();
}

TEST(SliderDrawing, AutoHideModeDrawsOneEdgeByAlignment)
{
    struct Case
    {
        DWORD dwAlignment;
        // A pixel on the one edge that is drawn, in a slider 10 wide and 40 high: x = 9 is its
        // last column and y = 39 its last row. A slider at the left or top has its far edge dark,
        // one at the right or bottom its near edge light.
        CPoint ptEdge;
        COLORREF clr;
    } cases[] = {
        {CBRS_ALIGN_LEFT, CPoint(9, 20), g_razpGlobalData.clrBarDkShadow},
        {CBRS_ALIGN_RIGHT, CPoint(0, 20), g_razpGlobalData.clrBarHighlight},
        {CBRS_ALIGN_TOP, CPoint(5, 39), g_razpGlobalData.clrBarDkShadow},
        {CBRS_ALIGN_BOTTOM, CPoint(5, 0), g_razpGlobalData.clrBarHighlight},
    };
    CDC dcScreen;
    dcScreen.Attach(::GetDC(NULL));
    for (const Case& c : cases)
    {
        for (BOOL bAutoHide : {FALSE, TRUE})
        {
            CDC dc;
            dc.CreateCompatibleDC(&dcScreen);
            CBitmap bmp;
            // Compatible with the screen and not with the memory context, which starts with a
            // monochrome bitmap and would give a bitmap without colours.
            bmp.CreateCompatibleBitmap(&dcScreen, 10, 40);
            CBitmap* pOld = dc.SelectObject(&bmp);
            // A colour the drawing does not use, so that a pixel the visual manager leaves out is
            // not taken for a painted one.
            dc.FillSolidRect(0, 0, 10, 40, RGB(1, 2, 3));
            // The slider has no window; the drawing needs only its alignment and direction.
            CRAZPSlider slider(TRUE, NULL);
            slider.SetCurrentAlignment(c.dwAlignment);
            CRAZPVisualManager::GetInstance()->DrawSlider(&dc, &slider, CRect(0, 0, 10, 40), bAutoHide);
            const COLORREF clrFace = g_razpGlobalData.clrBarFace;
            EXPECT_EQ(dc.GetPixel(5, 20), clrFace) << c.dwAlignment;
            // Outside auto-hide mode the same pixel has the face colour, which shows that the edge
            // comes from the flag alone.
            EXPECT_EQ(dc.GetPixel(c.ptEdge), bAutoHide ? c.clr : clrFace) << c.dwAlignment << " " << bAutoHide;
            // The bitmap is destroyed before the context, as it was declared later, and GDI does
            // not delete a bitmap that is still selected.
            dc.SelectObject(pOld);
        }
    }
    ::ReleaseDC(NULL, dcScreen.Detach());
}

TEST_F(SliderTest, SlidersShowTheStretchCursorOfTheirDirection)
{
    MakeTopBottomGroup();
    ASSERT_NE(g_razpGlobalData.hcurStretch, (HCURSOR)NULL);
    ASSERT_NE(g_razpGlobalData.hcurStretchVert, (HCURSOR)NULL);
    // If the two cursors were the same, the checks below could not tell the directions apart.
    EXPECT_NE(g_razpGlobalData.hcurStretch, g_razpGlobalData.hcurStretchVert);
    dock_test::MoveCursor(Center(WindowRect(m_pInner)));
    // The inner slider lies horizontally and moves up and down, so it shows the vertical stretch
    // cursor; the default slider shows the other one.
    EXPECT_EQ(::GetCursor(), g_razpGlobalData.hcurStretchVert);
    dock_test::MoveCursor(Center(WindowRect(m_pDefault)));
    EXPECT_EQ(::GetCursor(), g_razpGlobalData.hcurStretch);
}

// Whether the window has a region, and its box.
BOOL RegionBox(const CWnd* pWnd, CRect& rectBox)
{
    // GetWindowRgn copies into a region that already exists, so an empty one is made first and
    // deleted after use.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nKind = ::GetWindowRgn(pWnd->GetSafeHwnd(), hRgn);
    // ERROR is the answer for a window without a region; the caller's rectangle is then left as it
    // was. Otherwise the box is relative to the window's top left corner.
    if (nKind != ERROR)
        ::GetRgnBox(hRgn, rectBox);
    ::DeleteObject(hRgn);
    return nKind != ERROR;
}

TEST_F(SliderTest, WithWindowRegionsASqueezedGroupClipsItsPanesToTheTree)
{
    MakeTopBottomGroup();
    const CRect rectStrip = RectInParent(m_pDefault) | RectInParent(m_pTop) | RectInParent(m_pBottom);
    // A strip lower than the two minimum heights and the inner slider.
    CRect rectSqueezed = rectStrip;
    // 100 is less than the 50 + 4 + 80 = 134 that the panes' minimums and the slider need, so the
    // tree reaches past the strip.
    rectSqueezed.bottom = rectSqueezed.top + 100;
    CRect rectBox;

    // With the switch off the same squeeze sets no region, which makes the second call below a
    // real comparison.
    m_pDefault->MoveSlider(rectSqueezed, NULL);
    EXPECT_FALSE(RegionBox(m_pBottom, rectBox));

    // The destructor turns the global switch off again even when an ASSERT leaves the test early,
    // so later tests do not run with it on.
    struct SwitchOn
    {
        SwitchOn() { g_bRAZPSliderWindowRegions = TRUE; }
        ~SwitchOn() { g_bRAZPSliderWindowRegions = FALSE; }
    } switchOn;
    m_pDefault->MoveSlider(rectSqueezed, NULL);
    ASSERT_TRUE(RegionBox(m_pBottom, rectBox));
    const CRect rectBottom = RectInParent(m_pBottom);
    // The region keeps the part of the pane inside the strip: with the strip from 0 to 100 and the
    // pane starting at 54, that is 46. A pane that starts below the strip gets 0, not a negative
    // height.
    EXPECT_EQ(rectBox.Height(), std::max(0L, rectSqueezed.bottom - rectBottom.top));
    EXPECT_TRUE(RegionBox(m_pTop, rectBox));
    // No next sibling means the inner slider is at the bottom of the Z order, beneath the panes.
    EXPECT_EQ(::GetWindow(m_pInner->GetSafeHwnd(), GW_HWNDNEXT), (HWND)NULL);

    // Room again: the regions go.
    m_pDefault->MoveSlider(rectStrip, NULL);
    EXPECT_FALSE(RegionBox(m_pTop, rectBox));
    EXPECT_FALSE(RegionBox(m_pBottom, rectBox));
}

// The second press of a double click starts a drag as the first did: held
// and moved, it moves the slider.
TEST_F(SliderTest, ADoubleClickHeldAndDraggedMovesTheSlider)
{
    MakeTopBottomGroup();
    const CRect rectBefore = WindowRect(m_pInner);
    const CPoint pt = Center(rectBefore);
    dock_test::MoveCursor(pt);
    // There is no wait after this click, unlike in the tests that keep two presses apart, so the
    // press that follows at the same point counts as the second of a double click.
    orvisk_test::ClickHere(1);
    dock_test::PressLeft(pt);
    dock_test::MoveInSteps(pt, CPoint(pt.x, pt.y + 50), 5);
    dock_test::ReleaseLeft();
    const CPoint ptExpected(rectBefore.left, rectBefore.top + 50);
    // Polled, as the slider may need more messages after the release; the checks after it make
    // sure that the drag has ended and the top pane has followed.
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return WindowRect(m_pInner).TopLeft() == ptExpected; }, 5000,
                                       [] { PumpMessages(5); }));
    EXPECT_FALSE(m_pInner->IsTracking());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(WindowRect(m_pTop).bottom, WindowRect(m_pInner).top);
}

}  // namespace
