// Panes docked in the host frame's container tree: a group on a side with
// its default slider, a pane beside another, the
// docked-size limit, showing and hiding, floating and docking back by the
// remembered position, the caption double-click and the outline drag.
#include "pane_test_host.h"

#include <functional>

#include "RAZPAutoHideToolBar.h"
#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPDockingState.h"
#include "RAZPSlider.h"

namespace ORVISK_TEST_FILE {

using namespace pane_test;

class PaneDockTest : public PaneHostTest
{
protected:
    // A pane docked on the left, then floated beside the frame: its mini
    // frame, or NULL where either step failed.
    CRAZPMiniFrameWnd* FloatedLeftPane(UINT nID)
    {
        CTestPane* pPane = Docked(nID, CSize(160, 200), CBRS_ALIGN_LEFT);
        if (pPane == NULL || !pPane->FloatControlBar(CRect(780, 100, 940, 300), RAZP_DM_SHOW, TRUE))
            return NULL;
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        return pPane->GetParentMiniFrame(TRUE);
    }
};

TEST_F(PaneDockTest, DockingToASideCreatesTheDefaultSliderAndShrinksTheView)
{
    Host();
    const CRect rectViewBefore = ViewRect();
    CTestPane* pPane = Docked(501, CSize(180, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPSlider* pSlider = pPane->GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    EXPECT_TRUE(pSlider->IsDefault());
    EXPECT_TRUE(pSlider->IsWindowVisible());
    EXPECT_EQ(pSlider->GetSliderStyle() & 3, (DWORD)RAZP_SLIDER_VERT);
    EXPECT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_TRUE(pPane->IsDocked());
    EXPECT_GT(pPane->GetCaptionHeight(), 0);

    // The group's strip: the pane at the left edge over the full height, the
    // slider after it, the view in the rest.
    const CRect rectPane = WindowRect(pPane), rectSlider = WindowRect(pSlider);
    EXPECT_EQ(rectPane.left, rectViewBefore.left);
    EXPECT_EQ(rectPane.Width(), 180);
    EXPECT_EQ(rectPane.Height(), rectViewBefore.Height());
    EXPECT_EQ(rectSlider.left, rectPane.right);
    EXPECT_EQ(rectSlider.Width(), 4);
    EXPECT_EQ(ViewRect().left, rectSlider.right);
    EXPECT_EQ(ViewRect().right, rectViewBefore.right);

    // Undocked again, the slider of the empty group goes and the view takes
    // the whole area back.
    pPane->UndockControlBar(FALSE);
    PumpMessages(30);
    EXPECT_FALSE(::IsWindow(pSlider->GetSafeHwnd()) && pSlider->IsWindowVisible());
    EXPECT_EQ(ViewRect(), rectViewBefore);
}

TEST_F(PaneDockTest, ASecondPaneBesideA300PixelTargetTakesHalfLessTheSlider)
{
    Host();
    CTestPane* pTarget = Docked(511, CSize(300, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    ASSERT_EQ(WindowRect(pTarget).Width(), 300);
    const CRect rectGroup = WindowRect(pTarget);
    CTestPane* pPane = CreatePane(m_pFrame, 512, CSize(200, 200));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    ASSERT_TRUE(pPane->DockNextTo(pTarget, CBRS_ALIGN_RIGHT));
    PumpMessages(30);
    EXPECT_EQ(pPane->GetDefaultSlider(), pTarget->GetDefaultSlider());
    const CRect rectPane = WindowRect(pPane), rectTarget = WindowRect(pTarget);
    EXPECT_EQ(rectPane.Width(), 150);
    EXPECT_EQ(rectTarget.Width(), 146);
    EXPECT_EQ(rectTarget.left, rectGroup.left);
    EXPECT_EQ(rectPane.left - rectTarget.right, 4);  // the inner slider
    EXPECT_EQ(rectPane.right, rectGroup.right);
    EXPECT_EQ(rectPane.Height(), rectTarget.Height());
}

TEST_F(PaneDockTest, InARightToLeftHostAPaneDockedOnTheLeftOfItsTargetLandsOnItsRight)
{
    Host(CRect(100, 80, 740, 560), TRUE);
    CTestPane* pTarget = Docked(521, CSize(300, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    const CRect rectGroup = WindowRect(pTarget);
    CTestPane* pPane = CreatePane(m_pFrame, 522, CSize(200, 200));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    ASSERT_TRUE(pPane->DockNextTo(pTarget, CBRS_ALIGN_LEFT));
    PumpMessages(30);

    // In the mirrored frame's own coordinates the pane lies on the target's
    // right, beyond the 4-pixel inner slider, and the group keeps its place.
    CRect rectPane = WindowRect(pPane), rectTarget = WindowRect(pTarget);
    m_pFrame->ScreenToClient(rectPane);
    m_pFrame->ScreenToClient(rectTarget);
    ASSERT_LE(rectPane.left, rectPane.right);
    EXPECT_EQ(rectPane.left - rectTarget.right, 4);
    EXPECT_EQ(rectPane.Width(), 150);
    EXPECT_EQ(rectTarget.Width(), 146);
    CRect rectGroupClient = rectGroup;
    m_pFrame->ScreenToClient(rectGroupClient);
    EXPECT_EQ(rectTarget.left, rectGroupClient.left);
    EXPECT_EQ(rectPane.right, rectGroupClient.right);
    // On the screen the mirrored order puts the pane on the target's left.
    EXPECT_LT(WindowRect(pPane).right, WindowRect(pTarget).left);
}

TEST_F(PaneDockTest, RectanglesMappedThroughAMirroredWindowKeepLeftBeforeRight)
{
    Host(CRect(100, 80, 740, 560), TRUE);
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    CRect rect(10, 20, 110, 70);
    m_pFrame->ClientToScreen(rect);
    EXPECT_EQ(rect.Width(), 100);
    EXPECT_EQ(rect.Height(), 50);
    // Client x grows leftwards: the rectangle's right edge on the screen is
    // 10 pixels left of the client area's right edge.
    EXPECT_EQ(rect.right, ClientAreaOnScreen(m_pFrame).right - 10);
    m_pFrame->ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(10, 20, 110, 70));
}

TEST_F(PaneDockTest, APaneWiderThanHalfTheClientAreaIsCutToTheLimit)
{
    // A client area 1000 pixels wide (the frame has a one-pixel border).
    Host(CRect(5, 5, 1007, 505));
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    ASSERT_EQ(rectClient.Width(), 1000);
    CTestPane* pWide = Docked(531, CSize(600, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pWide, (CTestPane*)NULL);
    EXPECT_EQ(WindowRect(pWide).Width(), 500);
    CTestPane* pNarrow = Docked(532, CSize(300, 100), CBRS_ALIGN_TOP);
    ASSERT_NE(pNarrow, (CTestPane*)NULL);
    EXPECT_EQ(WindowRect(pNarrow).Height(), 100);  // below the limit: unchanged
}

TEST_F(PaneDockTest, HidingTheLastPaneHidesTheSliderAndTheFirstShowSetsTheShareTo50)
{
    Host();
    CTestPane* pPane = Docked(541, CSize(180, 200), CBRS_ALIGN_RIGHT);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPSlider* pSlider = pPane->GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    EXPECT_EQ(pPane->GetShare(), 100);
    const CRect rectView = ViewRect();
    pPane->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_FALSE(pSlider->IsWindowVisible());
    EXPECT_GT(ViewRect().Width(), rectView.Width());
    pPane->ShowControlBar(TRUE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_TRUE(pSlider->IsWindowVisible());
    EXPECT_EQ(pPane->GetShare(), 50);
    EXPECT_EQ(ViewRect(), rectView);
}

TEST_F(PaneDockTest, AFloatedPaneDockedBackReturnsToItsSideAndShare)
{
    Host();
    CTestPane* pTop = Docked(551, CSize(200, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pTop, (CTestPane*)NULL);
    CTestPane* pBottom = CreatePane(m_pFrame, 552, CSize(200, 120));
    ASSERT_NE(pBottom, (CTestPane*)NULL);
    ASSERT_TRUE(pBottom->DockNextTo(pTop, CBRS_ALIGN_BOTTOM));
    PumpMessages(30);
    const CRect rectTop = WindowRect(pTop), rectBottom = WindowRect(pBottom);
    ASSERT_GT(rectBottom.top, rectTop.bottom);

    ASSERT_TRUE(pBottom->FloatControlBar(CRect(400, 300, 600, 420), RAZP_DM_DBL_CLICK, TRUE));
    PumpMessages(40);
    ASSERT_TRUE(pBottom->IsFloating());
    EXPECT_EQ(pBottom->GetDefaultSlider(), (CRAZPSlider*)NULL);
    // The top pane fills the group alone.
    EXPECT_EQ(WindowRect(pTop).top, rectTop.top);
    EXPECT_EQ(WindowRect(pTop).bottom, rectBottom.bottom);

    ASSERT_TRUE(pBottom->DockTo(pBottom, NULL, RAZP_DM_DBL_CLICK));
    PumpMessages(40);
    EXPECT_FALSE(pBottom->IsFloating());
    EXPECT_EQ(pBottom->GetDefaultSlider(), pTop->GetDefaultSlider());
    const CRect rectBottomAfter = WindowRect(pBottom), rectTopAfter = WindowRect(pTop);
    EXPECT_NEAR(rectBottomAfter.top, rectBottom.top, 1);
    EXPECT_NEAR(rectBottomAfter.Height(), rectBottom.Height(), 1);
    EXPECT_NEAR(rectTopAfter.Height(), rectTop.Height(), 1);
    EXPECT_EQ(rectBottomAfter.left, rectBottom.left);
    EXPECT_EQ(rectBottomAfter.right, rectBottom.right);
}

TEST_F(PaneDockTest, ADoubleClickOnTheCaptionFloatsADockedPaneButNotOnAButton)
{
    Host();
    CTestPane* pPane = Docked(561, CSize(200, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    m_pFrame->m_lCloseAnswer = 1;  // the first click's close is refused
    DoubleClick(ButtonOnScreen(pPane, RAZP_HT_PANE_CLOSE).CenterPoint());
    PumpMessages(40);
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_NE(pPane->GetDefaultSlider(), (CRAZPSlider*)NULL);
    PumpMessages(::GetDoubleClickTime() + 100);
    DoubleClick(PaneCaptionPoint(pPane, 30));
    PumpMessages(60);
    EXPECT_TRUE(pPane->IsFloating());
}

// Presses on the pane's caption and drags it, the button held, to the
// frame's right edge.
void DragCaptionToTheRightEdge(CTestPane* pPane, CWnd* pFrame)
{
    const CPoint ptStart = PaneCaptionPoint(pPane, 30);
    const CRect rectFrame = ClientAreaOnScreen(pFrame);
    PressLeft(ptStart);
    MoveInSteps(ptStart, CPoint(rectFrame.right - 6, rectFrame.CenterPoint().y), 10);
}

TEST_F(PaneDockTest, AnOutlineDragDocksAtTheFrameEdgeOnReleaseUnlessCtrlIsHeld)
{
    Host();
    g_pRAZPCtrlDownState = &g_bCtrlDown;
    for (BOOL bCtrl : {TRUE, FALSE})
    {
        g_bCtrlDown = bCtrl;
        CTestPane* pPane = Docked(bCtrl ? 571 : 572, CSize(160, 200), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
        ASSERT_NE(pPane, (CTestPane*)NULL);
        const CRect rectFrame = ClientAreaOnScreen(m_pFrame);
        DragCaptionToTheRightEdge(pPane, m_pFrame);
        ReleaseLeft();
        PumpMessages(60);
        if (bCtrl)
        {
            EXPECT_TRUE(pPane->IsFloating());
            pPane->GetParentMiniFrame(TRUE)->DestroyWindow();
            PumpMessages(60);
        }
        else
        {
            EXPECT_FALSE(pPane->IsFloating());
            EXPECT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
            EXPECT_EQ(WindowRect(pPane).right, rectFrame.right);
            EXPECT_EQ(WindowRect(pPane->GetDefaultSlider()).right, WindowRect(pPane).left);
        }
        PumpMessages(::GetDoubleClickTime() + 100);
    }
}

// The release of an outline drag and the Ctrl key typed in one burst: Ctrl
// held for the release and up again before the pane reads it keeps the pane
// from docking (it floats at the outline); Ctrl pressed right after the
// release, and held while the pane reads it, does not.
TEST_F(PaneDockTest, AnOutlineDragTakesTheCtrlOfItsReleaseNotOfTheKeyboardLater)
{
    Host();
    for (const bool bCtrlWithRelease : {true, false})
    {
        SCOPED_TRACE(bCtrlWithRelease ? "Ctrl held for the release" : "Ctrl pressed after the release");
        CTestPane* pPane = Docked(bCtrlWithRelease ? 573 : 574, CSize(160, 200), CBRS_ALIGN_LEFT,
                                  RAZP_DOCK_MODE_STANDARD);
        ASSERT_NE(pPane, (CTestPane*)NULL);
        DragCaptionToTheRightEdge(pPane, m_pFrame);
        INPUT in[3] = {};
        int n = 0;
        if (bCtrlWithRelease)
        {
            in[n].type = INPUT_KEYBOARD;
            in[n].ki.wVk = VK_CONTROL;
            in[n++].ki.dwExtraInfo = orvisk_test::NextInputMark(true);
        }
        in[n].type = INPUT_MOUSE;
        in[n].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        in[n++].mi.dwExtraInfo = orvisk_test::NextInputMark();
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = VK_CONTROL;
        in[n].ki.dwFlags = bCtrlWithRelease ? KEYEVENTF_KEYUP : 0;
        in[n++].ki.dwExtraInfo = orvisk_test::NextInputMark(true);
        orvisk_test::SendInputs(n, in);
        PumpInput(60);
        PumpMessages(60);
        if (!bCtrlWithRelease)
            orvisk_test::SendKey(VK_CONTROL, false);
        PumpMessages(30);
        EXPECT_EQ(bCtrlWithRelease, pPane->IsFloating() != FALSE);
        if (pPane->IsFloating())
        {
            pPane->GetParentMiniFrame(TRUE)->DestroyWindow();
            PumpMessages(60);
        }
        else
            pPane->DestroyWindow();
        PumpMessages(::GetDoubleClickTime() + 100);
    }
}

TEST_F(PaneDockTest, AnOutlineDragReleasedNearAnotherPanesEdgeDocksBesideIt)
{
    Host();
    CTestPane* pTarget = Docked(581, CSize(300, 150), CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    CTestPane* pPane = Docked(582, CSize(160, 200), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    const CRect rectTarget = WindowRect(pTarget);
    // Inside the target, within the docking sensitivity of its left edge.
    const CPoint ptDrop(rectTarget.left + 6, rectTarget.CenterPoint().y + 10);
    const CPoint ptStart = PaneCaptionPoint(pPane, 30);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptDrop, 10);
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetDefaultSlider(), pTarget->GetDefaultSlider());
    EXPECT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_BOTTOM);
    // Left of the target in the bottom group.
    EXPECT_LT(WindowRect(pPane).left, WindowRect(pTarget).left);
    EXPECT_EQ(WindowRect(pPane).top, WindowRect(pTarget).top);
}

TEST_F(PaneDockTest, TheExpectedRectangleLiesBesideThePaneUnderThePointOrAtAFrameSide)
{
    Host();
    CTestPane* pTarget = Docked(591, CSize(300, 150), CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    CTestPane* pDragged = Docked(592, CSize(160, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pDragged, (CTestPane*)NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const CRect rectTarget = WindowRect(pTarget);
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    const CRect rectDragged = WindowRect(pDragged);
    g_pRAZPCtrlDownState = &g_bCtrlDown;
    const int nBody = rectTarget.top + pTarget->GetCaptionHeight();
    const struct
    {
        CPoint pt;
        BOOL bCtrl;
        CRect rectExpected;
    } cases[] = {
        // Near the target's left edge: the left part of the target, as wide as
        // the dragged pane but at most half the target.
        {CPoint(rectTarget.left + 5, (nBody + rectTarget.bottom) / 2), FALSE,
         CRect(rectTarget.left, rectTarget.top, rectTarget.left + std::min(160, rectTarget.Width() / 2),
               rectTarget.bottom)},
        // In the target's core: nothing.
        {CPoint(rectTarget.CenterPoint().x, (nBody + rectTarget.bottom) / 2), FALSE, CRect(0, 0, 0, 0)},
        // Near the frame's right edge over the view: a strip as wide as the pane.
        {CPoint(rectClient.right - 5, rectClient.top + 60), FALSE, CRect(0, 0, 0, 0)},
        // Ctrl held: nothing.
        {CPoint(rectTarget.left + 5, (nBody + rectTarget.bottom) / 2), TRUE, CRect(0, 0, 0, 0)},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++)
    {
        g_bCtrlDown = cases[i].bCtrl;
        CRect rect;
        BOOL bDrawTab = TRUE;
        pManager->CalcExpectedDockedRect(pDragged, cases[i].pt, rect, bDrawTab, NULL);
        EXPECT_FALSE(bDrawTab) << i;
        if (i == 2)
        {
            EXPECT_EQ(rect.right, rectClient.right) << i;
            EXPECT_EQ(rect.Width(), rectDragged.Width()) << i;
            EXPECT_GT(rect.Height(), 0) << i;
        }
        else
            EXPECT_EQ(rect, cases[i].rectExpected) << i;
    }
}

// A frame side found under the point takes a strip as wide as the dragged
// frame on that side of the screen, whether the frame lays out left to
// right or right to left.
TEST_F(PaneDockTest, TheExpectedStripLiesOnTheScreenSideUnderThePointInBothLayouts)
{
    for (BOOL bRTL : {FALSE, TRUE})
    {
        SCOPED_TRACE(bRTL ? "right to left" : "left to right");
        Host(CRect(100, 80, 740, 560), bRTL);
        CRAZPMiniFrameWnd* pMiniFrame = FloatedLeftPane(593);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        const int cxDragged = WindowRect(pMiniFrame).Width();
        const CRect rectClient = ClientAreaOnScreen(m_pFrame);
        ASSERT_EQ(rectClient, ViewRect());
        const int y = rectClient.CenterPoint().y;
        const struct
        {
            const char* pszSide;
            CPoint pt;
            CRect rectExpected;
        } cases[] = {
            {"left", CPoint(rectClient.left + 5, y),
             CRect(rectClient.left, rectClient.top, rectClient.left + cxDragged, rectClient.bottom)},
            {"right", CPoint(rectClient.right - 5, y),
             CRect(rectClient.right - cxDragged, rectClient.top, rectClient.right, rectClient.bottom)},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.pszSide);
            CRect rect;
            BOOL bDrawTab = TRUE;
            CRAZPDockingControlBar* pTarget = NULL;
            m_pFrame->GetDockManager()->CalcExpectedDockedRect(pMiniFrame, c.pt, rect, bDrawTab, &pTarget);
            EXPECT_FALSE(bDrawTab);
            EXPECT_EQ(pTarget, (CRAZPDockingControlBar*)NULL);
            EXPECT_EQ(rect, c.rectExpected);
        }
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
    }
}

// The docked-size limit cuts a left or right strip from its inner edge, the
// one towards the middle of the screen: in a frame laid out right to left
// the screen's left side is the client area's right side.
TEST_F(PaneDockTest, TheDockedSizeLimitCutsASideStripFromItsEdgeTowardsTheScreensMiddle)
{
    for (BOOL bRTL : {FALSE, TRUE})
    {
        SCOPED_TRACE(bRTL ? "right to left" : "left to right");
        Host(CRect(100, 80, 740, 560), bRTL);
        CRAZPDockManager* pManager = m_pFrame->GetDockManager();
        const CRect rectSaved = pManager->m_rectClientAreaBounds;
        pManager->m_rectClientAreaBounds.SetRect(0, 0, 1000, 600);
        // Client coordinates; the screen's left side is the client left
        // edge, or its right edge when mirrored.
        const CRect rectAtClientLeft(0, 0, 600, 300), rectAtClientRight(400, 0, 1000, 300);
        const struct
        {
            const char* pszSide;
            DWORD dwSide;
            CRect rect;
            CRect rectExpected;
        } cases[] = {
            {"left", CBRS_ALIGN_LEFT, bRTL ? rectAtClientRight : rectAtClientLeft,
             bRTL ? CRect(500, 0, 1000, 300) : CRect(0, 0, 500, 300)},
            {"right", CBRS_ALIGN_RIGHT, bRTL ? rectAtClientLeft : rectAtClientRight,
             bRTL ? CRect(0, 0, 500, 300) : CRect(500, 0, 1000, 300)},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.pszSide);
            CRect rect = c.rect;
            EXPECT_TRUE(pManager->ClampDockedSize(rect, c.dwSide));
            EXPECT_EQ(rect, c.rectExpected);
        }
        pManager->m_rectClientAreaBounds = rectSaved;

        // A dragged frame wider than the limit: the expected strip keeps to
        // the screen side under the point, cut to half the client width.
        CRAZPMiniFrameWnd* pMiniFrame = FloatedLeftPane(594);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        pMiniFrame->SetWindowPos(NULL, 0, 0, 460, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(30);
        const CRect rectClient = ClientAreaOnScreen(m_pFrame);
        ASSERT_EQ(rectClient, ViewRect());
        const int cxLimit = rectClient.Width() * g_razpGlobalData.nDockedBarMaxSizePercent / 100;
        ASSERT_GT(WindowRect(pMiniFrame).Width(), cxLimit);
        const int y = rectClient.CenterPoint().y;
        const struct
        {
            const char* pszSide;
            CPoint pt;
            CRect rectExpected;
        } strips[] = {
            {"left strip", CPoint(rectClient.left + 5, y),
             CRect(rectClient.left, rectClient.top, rectClient.left + cxLimit, rectClient.bottom)},
            {"right strip", CPoint(rectClient.right - 5, y),
             CRect(rectClient.right - cxLimit, rectClient.top, rectClient.right, rectClient.bottom)},
        };
        for (const auto& c : strips)
        {
            SCOPED_TRACE(c.pszSide);
            CRect rect;
            BOOL bDrawTab = TRUE;
            CRAZPDockingControlBar* pTarget = NULL;
            pManager->CalcExpectedDockedRect(pMiniFrame, c.pt, rect, bDrawTab, &pTarget);
            EXPECT_EQ(rect, c.rectExpected);
        }
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
    }
}

// A docked pane dragged by itself with the outline finds itself under the
// cursor: no place is expected there, not even the side of the view that it
// borders, while a frame edge away from it is one.
TEST_F(PaneDockTest, ADockedPaneDraggedOverItselfExpectsNoPlaceThere)
{
    Host();
    CTestPane* pDragged = Docked(595, CSize(160, 200), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pDragged, (CTestPane*)NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    ASSERT_FALSE(pManager->IsSmartDockingStarted());
    const CRect rectDragged = WindowRect(pDragged);
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    // The view's left edge lies within the sensitivity of the pane's right
    // edge (only the slider between them).
    const CRect rectView = ViewRect();
    ASSERT_LT(rectView.left - rectDragged.right, 10);
    const int y = rectDragged.CenterPoint().y;
    const struct
    {
        const char* pszWhere;
        CPoint pt;
        bool bPlace;
    } cases[] = {
        {"over itself beside the view", CPoint(rectDragged.right - 3, y), false},
        {"over itself in the middle", CPoint(rectDragged.CenterPoint().x, y), false},
        {"at the frame's right edge", CPoint(rectClient.right - 5, y), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhere);
        CRect rect;
        BOOL bDrawTab = TRUE;
        CRAZPDockingControlBar* pTarget = NULL;
        pManager->CalcExpectedDockedRect(pDragged, c.pt, rect, bDrawTab, &pTarget);
        EXPECT_FALSE(bDrawTab);
        EXPECT_EQ(!rect.IsRectEmpty(), c.bPlace);
    }
}

// A group docked on the left of a right-to-left frame stands on the screen's
// left like in any frame; its edge slider stands between it and the view,
// and dragged (paced or at a user's speed) it moves the group's edge by the
// way the mouse went.
TEST_F(PaneDockTest, InARightToLeftHostTheGroupsEdgeSliderStandsTowardsTheViewAndMovesBothWays)
{
    Host(CRect(100, 80, 740, 560), TRUE);
    CTestPane* pPane = Docked(523, CSize(200, 200), CBRS_ALIGN_LEFT);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPSlider* pSlider = pPane->GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    const struct
    {
        const char* pszName;
        int dx;
        bool bQuick;
    } cases[] = {{"towards the view", 40, false}, {"towards the frame edge", -30, false},
                 {"towards the view at a user's speed", 50, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const CRect rectSlider = WindowRect(pSlider), rectPane = WindowRect(pPane);
        ASSERT_LT(rectPane.left, ViewRect().left);
        ASSERT_EQ(rectSlider.left, rectPane.right);
        ASSERT_EQ(rectSlider.right, ViewRect().left);
        const CPoint ptStart = rectSlider.CenterPoint(), ptEnd(ptStart.x + c.dx, ptStart.y);
        if (c.bQuick)
            orvisk_test::QuickDrag(ptStart, ptEnd);
        else
        {
            PressLeft(ptStart);
            MoveInSteps(ptStart, ptEnd, 5);
            ReleaseLeft();
        }
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return WindowRect(pSlider).left == rectSlider.left + c.dx; },
                                           3000, [] { PumpMessages(5); }));
        PumpMessages(20);
        EXPECT_EQ(WindowRect(pPane).left, rectPane.left);
        EXPECT_EQ(WindowRect(pPane).right, rectPane.right + c.dx);
        EXPECT_EQ(ViewRect().left, WindowRect(pSlider).right);
    }
}


// The sides of a pane's group, top to bottom: each pane's height.
std::string Heights(std::initializer_list<CWnd*> panes)
{
    std::string str;
    for (CWnd* pPane : panes)
        str += std::to_string(WindowRect(pPane).Height()) + " ";
    return str;
}

// Round trips of the top pane of a group of two: floated by a double-click
// on its caption and docked back by one on its floating frame's caption, or
// auto-hidden and pinned back. Trip after trip, also after the user moved
// the slider between the two panes, each pane has the height it had before.
TEST_F(PaneDockTest, RoundTripsGiveThePanesOfAGroupTheirHeightsBack)
{
    const struct
    {
        const char* pszName;
        std::function<void(CTestPane*)> trip;
    } kinds[] = {
        {"double-clicks",
         [](CTestPane* pPane) {
             DoubleClick(PaneCaptionPoint(pPane, 40));
             ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsFloating() != FALSE; }, 3000));
             PumpMessages(::GetDoubleClickTime() + 100);
             DoubleClick(CaptionPoint(pPane->GetParentMiniFrame(TRUE), 40));
             ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating(); }, 3000));
             PumpMessages(::GetDoubleClickTime() + 100);
         }},
        {"auto-hide and pin",
         [](CTestPane* pPane) {
             ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
             PumpMessages(30);
             ASSERT_TRUE(pPane->IsAutoHideMode());
             pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, NULL, FALSE);
             PumpMessages(30);
             ASSERT_FALSE(pPane->IsAutoHideMode());
         }},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.pszName);
        Host(CRect(40, 30, 860, 640));
        m_pFrame->EnableAutoHideBars(CBRS_ALIGN_ANY);
        CTestPane* pTop = CreatePane(m_pFrame, 601, CSize(190, 240), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                     RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART,
                                     new CTestPane(RGB(50, 110, 170), CSize(60, 60)));
        ASSERT_NE(pTop, (CTestPane*)NULL);
        ASSERT_TRUE(pTop->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
        CTestPane* pBottom = CreatePane(m_pFrame, 602, CSize(190, 180), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                        RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART,
                                        new CTestPane(RGB(150, 80, 40), CSize(60, 60)));
        ASSERT_NE(pBottom, (CTestPane*)NULL);
        ASSERT_TRUE(pBottom->DockNextTo(pTop, CBRS_ALIGN_BOTTOM));
        m_pFrame->RecalcLayout();
        PumpMessages(60);
        BOOL bLeft = FALSE;
        CRAZPBarContainer* pNode = pTop->GetDefaultSlider()->GetContainerManager()->FindContainer(pTop, bLeft);
        ASSERT_NE(pNode, (CRAZPBarContainer*)NULL);
        CRAZPSlider* pInner = pNode->GetSlider();
        ASSERT_NE(pInner, (CRAZPSlider*)NULL);
        for (int nSliderMove : {0, 63})
        {
            SCOPED_TRACE(nSliderMove);
            if (nSliderMove != 0)
            {
                const CPoint ptStart = WindowRect(pInner).CenterPoint();
                PressLeft(ptStart);
                MoveInSteps(ptStart, ptStart + CSize(0, nSliderMove), 5);
                ReleaseLeft();
                PumpMessages(::GetDoubleClickTime() + 100);
            }
            const std::string before = Heights({pTop, pBottom});
            for (int nTrip = 0; nTrip < 3; nTrip++)
            {
                SCOPED_TRACE(nTrip);
                ASSERT_NO_FATAL_FAILURE(kind.trip(pTop));
                EXPECT_EQ(Heights({pTop, pBottom}), before);
            }
        }
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}

// A pane floated by a drag and given a size of its own, then dragged by its
// floating frame to the frame's right edge, where it docks: a double-click
// on its caption floats it with the size its floating frame had, not with
// its docked size (outline and immediate docking).
TEST_F(PaneDockTest, ADoubleClickFloatsAPaneDockedByADragAtItsLastFloatingSize)
{
    for (DWORD dwMode : {(DWORD)RAZP_DOCK_MODE_STANDARD, (DWORD)RAZP_DOCK_MODE_IMMEDIATE})
    {
        SCOPED_TRACE(dwMode);
        Host(CRect(40, 30, 860, 640));
        CTestPane* pPane = Docked(611, CSize(160, 200), CBRS_ALIGN_LEFT, dwMode);
        ASSERT_NE(pPane, (CTestPane*)NULL);
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        // Out by its caption into the view.
        const CPoint ptStart = PaneCaptionPoint(pPane, 30);
        const CPoint ptOut = ptStart + CSize(300, 100);
        PressLeft(ptStart);
        MoveInSteps(ptStart, ptOut, 10);
        ReleaseLeft();
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsFloating() && ::GetCapture() == NULL; }, 5000));
        PumpMessages(::GetDoubleClickTime() + 100);
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        // A size of its own, far from the docked one.
        pMiniFrame->SetWindowPos(NULL, 0, 0, 250, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(30);
        const CSize sizeFloating = WindowRect(pMiniFrame).Size();
        // On by the frame's caption to the right edge, where it docks.
        const CPoint ptGrab = CaptionPoint(pMiniFrame, 30);
        const CRect rectClient = ClientAreaOnScreen(m_pFrame);
        const CPoint ptEdge(rectClient.right - 4, rectClient.CenterPoint().y);
        PressLeft(ptGrab);
        MoveInSteps(ptGrab, ptEdge, 12);
        // Immediate docking docks it there once the cursor rests, before the
        // release.
        if (dwMode == RAZP_DOCK_MODE_IMMEDIATE)
        {
            EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating(); }, 3000));
        }
        ReleaseLeft();
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating() && ::GetCapture() == NULL; }, 5000));
        PumpMessages(::GetDoubleClickTime() + 100);
        ASSERT_EQ(pPane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
        ASSERT_NE(WindowRect(pPane).Size(), sizeFloating);

        DoubleClick(PaneCaptionPoint(pPane, 30));
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPane->IsFloating() != FALSE; }, 3000));
        PumpMessages(30);
        EXPECT_EQ(WindowRect(pPane->GetParentMiniFrame(TRUE)).Size(), sizeFloating);
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}

}  // namespace
