// Floating frames of several docking panes: panes with the multi-pane style
// float in such a frame, a pane dropped on a pane of the frame docks beside
// it, captions follow the number of visible panes, hiding and showing, the
// whole frame docked to a frame edge, frames merged as tabs, empty frames
// destroyed.
#include "pane_test_host.h"

#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPSmartDockingGroup.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPTabbedControlBar.h"
#include "poisoned_delete.h"
#include "screenshot.h"

#include <cstring>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace pane_test;

CRAZPMultiMiniFrameWnd* MultiFrameOf(CWnd* pPane)
{
    return CRAZPMultiMiniFrameWnd::OfPane(pPane);
}

class MultiMiniTest : public PaneHostTest
{
protected:
    void SetUp() override { Host(); }

    // A pane with the multi-pane style, docked to a side, dragged with an
    // outline.
    CTestPane* MultiPane(UINT nID, DWORD dwAlignment, COLORREF clr)
    {
        CTestPane* pPane = Docked(nID, CSize(160, 160), dwAlignment, RAZP_DOCK_MODE_STANDARD, clr);
        if (pPane != NULL)
            pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
        return pPane;
    }
    // Floats a pane at a screen rectangle; its multi frame.
    CRAZPMultiMiniFrameWnd* Float(CTestPane* pPane, const CRect& rect)
    {
        EXPECT_TRUE(pPane->FloatControlBar(rect, RAZP_DM_UNKNOWN, TRUE));
        PumpMessages(40);
        return MultiFrameOf(pPane);
    }
    // Drags a pane by its caption (docked) and releases at a point.
    void DragCaptionTo(CRAZPDockingControlBar* pPane, CPoint ptTo)
    {
        const CPoint ptFrom = PaneCaptionPoint(pPane, 30);
        PressLeft(ptFrom);
        MoveInSteps(ptFrom, ptTo, 10);
        ReleaseLeft();
        PumpMessages(60);
    }
    // Drags a floating frame by its caption and releases at a point.
    void DragFrameTo(CRAZPMiniFrameWnd* pFrame, CPoint ptTo)
    {
        orvisk_test::Activate(pFrame->GetSafeHwnd());
        PumpMessages(30);
        const CPoint ptFrom = CaptionPoint(pFrame, 30);
        PressLeft(ptFrom);
        MoveInSteps(ptFrom, ptTo, 10);
        ReleaseLeft();
        PumpMessages(60);
    }
    static CRect RectInFrame(CWnd* pWnd, CWnd* pFrame)
    {
        CRect rect = WindowRect(pWnd);
        rect.OffsetRect(-WindowRect(pFrame).TopLeft());
        return rect;
    }
    // Two panes in one frame, B dropped at A's right edge with the mouse.
    CRAZPMultiMiniFrameWnd* TwoInOneFrame(CTestPane*& pA, CTestPane*& pB)
    {
        pA = MultiPane(501, CBRS_ALIGN_LEFT, RGB(200, 80, 80));
        pB = MultiPane(502, CBRS_ALIGN_RIGHT, RGB(80, 160, 80));
        if (pA == NULL || pB == NULL)
            return NULL;
        CRAZPMultiMiniFrameWnd* pFrame = Float(pA, CRect(300, 220, 480, 400));
        if (pFrame == NULL)
            return NULL;
        const CRect rectA = WindowRect(pA);
        DragCaptionTo(pB, CPoint(rectA.right - 3, rectA.CenterPoint().y));
        EXPECT_EQ(MultiFrameOf(pB), pFrame);
        return MultiFrameOf(pB) == pFrame ? pFrame : NULL;
    }
    // A and B in one frame, C alone in another.
    struct Frames
    {
        CTestPane* pA = NULL;
        CTestPane* pB = NULL;
        CTestPane* pC = NULL;
        CRAZPMultiMiniFrameWnd* pTwo = NULL;
        CRAZPMultiMiniFrameWnd* pThird = NULL;
    };
    void TwoFrames(Frames& f)
    {
        f.pTwo = TwoInOneFrame(f.pA, f.pB);
        ASSERT_NE(f.pTwo, (CRAZPMultiMiniFrameWnd*)NULL);
        f.pThird = ThirdFrame(f.pC);
        ASSERT_NE(f.pThird, (CRAZPMultiMiniFrameWnd*)NULL);
    }
    // A third pane floating alone in a frame of its own, below and right.
    CRAZPMultiMiniFrameWnd* ThirdFrame(CTestPane*& pC)
    {
        pC = MultiPane(503, CBRS_ALIGN_BOTTOM, RGB(80, 80, 200));
        return pC != NULL ? Float(pC, CRect(560, 420, 720, 560)) : NULL;
    }
    // Drags a frame by its caption onto a pane's lower edge and holds it
    // there, nudging, well past the hover delay (or until the frame is gone
    // into another), then releases.
    void HoldOnLowerEdgeAndRelease(CRAZPMiniFrameWnd* pDragged, CWnd* pPane)
    {
        const HWND hwndDragged = pDragged->GetSafeHwnd();
        const CRect rectPane = WindowRect(pPane);
        const CPoint ptFrom = CaptionPoint(pDragged, 30), ptTo(rectPane.CenterPoint().x, rectPane.bottom - 3);
        PressLeft(ptFrom);
        MoveInSteps(ptFrom, ptTo, 10);
        for (int i = 0; i < 6 && ::IsWindow(hwndDragged); i++)
        {
            MoveInSteps(ptTo, CPoint(ptTo.x + (i % 2), ptTo.y), 1);
            PumpMessages(120);
        }
        ReleaseLeft();
        PumpMessages(60);
    }
};

TEST_F(MultiMiniTest, APaneWithTheMultiStyleFloatsInAMultiFrameAndOthersInThePlainOne)
{
    CTestPane* pMulti = MultiPane(510, CBRS_ALIGN_LEFT, RGB(200, 80, 80));
    CTestPane* pPlain = Docked(511, CSize(160, 160), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pMulti, (CTestPane*)NULL);
    ASSERT_NE(pPlain, (CTestPane*)NULL);
    // The caption dragged into the view, far from every edge and pane.
    const CRect rectView = ViewRect();
    DragCaptionTo(pMulti, rectView.CenterPoint());
    ASSERT_TRUE(pMulti->GetParentMiniFrame(TRUE) != NULL);
    EXPECT_NE(MultiFrameOf(pMulti), (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_TRUE(pMulti->IsFloating());
    ASSERT_TRUE(pPlain->FloatControlBar(CRect(300, 300, 460, 460), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(30);
    ASSERT_TRUE(pPlain->GetParentMiniFrame(TRUE) != NULL);
    EXPECT_EQ(MultiFrameOf(pPlain), (CRAZPMultiMiniFrameWnd*)NULL);
}

// Over the caption of another multi-pane frame that holds one pane, a
// dragged pane is to become a tab of that pane; over its own frame's caption
// or over the caption of a frame of two panes it is not.
TEST_F(MultiMiniTest, TheCaptionOfAnotherFrameOfOnePaneIsATabTarget)
{
    Frames f;
    ASSERT_NO_FATAL_FAILURE(TwoFrames(f));
    CTestPane* pC = f.pC;
    CRAZPMultiMiniFrameWnd* pThird = f.pThird;
    CTestPane* pD = MultiPane(504, CBRS_ALIGN_TOP, RGB(200, 200, 80));
    ASSERT_NE(pD, (CTestPane*)NULL);
    CRAZPMultiMiniFrameWnd* pOwn = Float(pD, CRect(120, 420, 280, 560));
    ASSERT_NE(pOwn, (CRAZPMultiMiniFrameWnd*)NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    struct Case
    {
        CRAZPMiniFrameWnd* pOver;
        int nDecision;  // 3 expected, or anything else
        CRAZPBaseControlBar* pTarget;
    };
    const Case cases[] = {{pThird, 3, pC}, {pOwn, -1, NULL}, {f.pTwo, -1, NULL}};
    for (const Case& c : cases)
    {
        const CPoint pt = CaptionPoint(c.pOver, 40);
        ASSERT_EQ(c.pOver->HitTestCaption(pt, TRUE), (UINT)HTCAPTION);
        CRAZPBaseControlBar* pTarget = NULL;
        const int nDecision = pManager->FindDockTargetFromPoint(pt, 4, CBRS_ALIGN_ANY, &pTarget, pD, pD);
        if (c.nDecision == 3)
        {
            EXPECT_EQ(nDecision, 3);
            EXPECT_EQ(pTarget, c.pTarget);
        }
        else
            EXPECT_NE(nDecision, 3) << (void*)c.pOver;
    }
}

// The dock manager asks a multi-pane frame under the point where a dragged
// frame would go: near the right edge of one of its panes, the place the
// frame's own tree gives, beside that pane.
TEST_F(MultiMiniTest, TheExpectedPlaceOverAMultiFrameIsTheOneItsTreeGives)
{
    Frames f;
    ASSERT_NO_FATAL_FAILURE(TwoFrames(f));
    CTestPane* pA = f.pA;
    CRAZPMultiMiniFrameWnd* pTwo = f.pTwo;
    const CRect rectA = WindowRect(pA);
    const CPoint pt(rectA.right - 4, rectA.CenterPoint().y);
    CRect rectTree;
    BOOL bTreeTab = TRUE;
    CRAZPBaseControlBar* pTreeTarget = NULL;
    g_razpGlobalUtils.CalcExpectedDockedRectInContainer(&pTwo->GetContainerManager(), f.pThird, pt, rectTree, bTreeTab,
                                                        pTreeTarget);
    ASSERT_FALSE(rectTree.IsRectEmpty());
    CRect rect;
    BOOL bDrawTab = TRUE;
    CRAZPDockingControlBar* pTarget = NULL;
    m_pFrame->GetDockManager()->CalcExpectedDockedRect(f.pThird, pt, rect, bDrawTab, &pTarget);
    EXPECT_EQ(rect, rectTree);
    EXPECT_EQ(bDrawTab, bTreeTab);
    EXPECT_EQ((CRAZPBaseControlBar*)pTarget, pTreeTarget);
}

// Which dragged windows may join a floating frame of several panes, and
// the place a dragged pane would take beside a pane of such a frame: only a
// pane that may share a floating frame gets one.
TEST_F(MultiMiniTest, OnlyAPaneThatMayShareAFloatingFrameGetsAPlaceInOne)
{
    CTestPane* pA = MultiPane(520, CBRS_ALIGN_LEFT, RGB(200, 80, 80));
    CTestPane* pB = MultiPane(521, CBRS_ALIGN_RIGHT, RGB(80, 160, 80));
    CTestPane* pPlain = Docked(522, CSize(160, 160), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_TRUE(pA != NULL && pB != NULL && pPlain != NULL);
    CRAZPMultiMiniFrameWnd* pFrame = Float(pA, CRect(300, 220, 480, 400));
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    struct FloatCase
    {
        const char* name;
        CWnd* pWnd;
        BOOL bMulti;
    };
    const FloatCase floats[] = {
        {"pane with the multi style", pB, TRUE},
        {"pane without it", pPlain, FALSE},
        {"the multi frame, for its pane", pFrame, TRUE},
        {"not a bar", m_pFrame, FALSE},
        {"nothing", NULL, FALSE},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(g_razpGlobalUtils.CanFloatMulti(c.pWnd), c.bMulti) << c.name;

    const CRect rectA = WindowRect(pA);
    const CPoint ptRight(rectA.right - 4, rectA.CenterPoint().y);
    struct DropCase
    {
        const char* name;
        CWnd* pDragged;
        bool bPlace;
    };
    const DropCase drops[] = {{"multi-style pane", pB, true}, {"plain pane", pPlain, false}};
    for (const DropCase& c : drops)
    {
        CRect rect;
        BOOL bDrawTab = TRUE;
        CRAZPBaseControlBar* pTarget = NULL;
        g_razpGlobalUtils.CalcExpectedDockedRectInContainer(&pFrame->GetContainerManager(), c.pDragged, ptRight, rect,
                                                            bDrawTab, pTarget);
        EXPECT_EQ(pTarget, (CRAZPBaseControlBar*)pA) << c.name;
        EXPECT_FALSE(bDrawTab) << c.name;
        EXPECT_EQ(!rect.IsRectEmpty(), c.bPlace) << c.name;
        if (c.bPlace)
        {
            // On the right half of A, within the frame.
            EXPECT_GE(rect.left, rectA.left + rectA.Width() / 3) << c.name;
            EXPECT_LE(rect.right, rectA.right + 1) << c.name;
        }
    }
    // FindPaneInContainer names the pane and the side the point is near.
    CRAZPBaseControlBar* pBar = NULL;
    DWORD dwSide = 0;
    BOOL bTabArea = FALSE, bCaption = FALSE;
    EXPECT_TRUE(g_razpGlobalUtils.FindPaneInContainer(&pFrame->GetContainerManager(), ptRight, pBar, dwSide,
                                                      bTabArea, bCaption));
    EXPECT_EQ(pBar, (CRAZPBaseControlBar*)pA);
    EXPECT_EQ(dwSide, (DWORD)CBRS_ALIGN_RIGHT);
}

TEST_F(MultiMiniTest, APaneDroppedOnAPaneOfTheFrameDocksBesideItWithASliderBetween)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_EQ(pFrame->GetControlBarCount(), 2);
    EXPECT_EQ(pFrame->GetVisibleBarCount(), 2);
    const CRect rectA = WindowRect(pA), rectB = WindowRect(pB);
    // B on the right of A, side by side over the client area.
    EXPECT_LE(rectA.right, rectB.left);
    EXPECT_EQ(rectA.top, rectB.top);
    EXPECT_EQ(rectA.bottom, rectB.bottom);
    const CRect rectClient = ClientAreaOnScreen(pFrame);
    EXPECT_EQ(rectA.left, rectClient.left);
    EXPECT_EQ(rectB.right, rectClient.right);
    // One slider fills the gap.
    const CObList& lstSliders = pFrame->GetContainerManager().GetSliders();
    ASSERT_EQ(lstSliders.GetCount(), 1);
    CWnd* pSlider = (CWnd*)lstSliders.GetHead();
    EXPECT_TRUE(pSlider->IsWindowVisible());
    const CRect rectSlider = WindowRect(pSlider);
    EXPECT_EQ(rectSlider.left, rectA.right);
    EXPECT_EQ(rectSlider.right, rectB.left);
    // The host frame keeps neither pane docked.
    EXPECT_EQ(pB->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_TRUE(::IsChild(pFrame->GetSafeHwnd(), pB->GetSafeHwnd()));

    const std::string strPath = orvisk_test::SaveScreenPng(WindowRect(m_pFrame) | WindowRect(pFrame),
                                                           "multimini_two_panes");
    EXPECT_FALSE(strPath.empty());
}

// A pane closed in the frame keeps its place in the tree and its old window
// rectangle, now covered by the pane that fills the frame: a point there
// finds the visible pane, never the closed one.
TEST_F(MultiMiniTest, APointOverAClosedPanesOldPlaceFindsTheVisiblePaneThere)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const CRect rectA = WindowRect(pA);
    pA->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(40);
    ASSERT_FALSE(pA->IsWindowVisible());
    ASSERT_TRUE(WindowRect(pB).PtInRect(rectA.CenterPoint()));
    const int nSensitivity = CRAZPDockManager::s_nDockSensitivity;
    const CPoint points[] = {CPoint(rectA.left + 3, rectA.CenterPoint().y), rectA.CenterPoint(),
                             CPoint(rectA.CenterPoint().x, rectA.bottom - 3)};
    for (const CPoint& pt : points)
    {
        SCOPED_TRACE(testing::Message() << "point " << pt.x << "," << pt.y);
        BOOL bAsTab = FALSE, bOnCaption = FALSE;
        CRAZPDockingControlBar* pFound =
            pFrame->GetContainerManager().BarFromPoint(pt, nSensitivity, FALSE, bAsTab, bOnCaption);
        EXPECT_EQ(pFound, (CRAZPDockingControlBar*)pB);
    }
}

TEST_F(MultiMiniTest, CaptionsFollowTheNumberOfVisiblePanes)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    // Two visible: the frame has no title, each pane its own caption.
    EXPECT_EQ(pFrame->GetCaptionText(), CString());
    EXPECT_GT(pA->GetCaptionHeight(), 0);
    EXPECT_GT(pB->GetCaptionHeight(), 0);
    // One visible: the frame shows its title, the pane hides its caption.
    pB->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetVisibleBarCount(), 1);
    EXPECT_EQ(pFrame->GetCaptionText(), CString(_T("Pane 501")));
    EXPECT_EQ(pA->GetCaptionHeight(), 0);
    // The remaining pane takes the whole client area.
    EXPECT_EQ(WindowRect(pA), ClientAreaOnScreen(pFrame));
    // Both again.
    pB->ShowControlBar(TRUE, FALSE, FALSE);
    PumpMessages(30);
    EXPECT_EQ(pFrame->GetCaptionText(), CString());
    EXPECT_GT(pA->GetCaptionHeight(), 0);
    EXPECT_GT(pB->GetCaptionHeight(), 0);
}

TEST_F(MultiMiniTest, HidingTheLastVisiblePaneHidesTheFrameAndShowingOneBringsItBackInactive)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    pA->ShowControlBar(FALSE, FALSE, FALSE);
    pB->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(60);
    ASSERT_TRUE(::IsWindow(hwndFrame));
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetControlBarCount(), 2);
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    PumpMessages(20);
    pB->ShowControlBar(TRUE, FALSE, FALSE);
    PumpMessages(40);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_NE(::GetActiveWindow(), hwndFrame);
    EXPECT_EQ(pFrame->GetCaptionText(), CString(_T("Pane 502")));
    EXPECT_EQ(WindowRect(pB), ClientAreaOnScreen(pFrame));
}

TEST_F(MultiMiniTest, TheWholeFrameDocksToAFrameEdgeKeepingItsArrangement)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    // The frame is dragged to the bottom edge of the host's client area.
    const CRect rectHost = ClientAreaOnScreen(m_pFrame);
    DragFrameTo(pFrame, CPoint(rectHost.CenterPoint().x, rectHost.bottom - 4));
    PumpMessages(60);
    // The panes remember their places in the frame, which waits hidden.
    ASSERT_TRUE(::IsWindow(hwndFrame));
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetControlBarCount(), 0);
    ASSERT_EQ(pA->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    ASSERT_EQ(pB->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    // One new default slider holds both, side by side as in the frame.
    CRAZPSlider* pSlider = pA->GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    EXPECT_EQ(pB->GetDefaultSlider(), pSlider);
    EXPECT_EQ(pSlider->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_BOTTOM);
    const CRect rectA = WindowRect(pA), rectB = WindowRect(pB);
    EXPECT_LT(rectA.right, rectB.left + 1);
    EXPECT_EQ(rectA.top, rectB.top);
    EXPECT_TRUE(pA->IsWindowVisible());
    EXPECT_TRUE(pB->IsWindowVisible());
    // Docked at the bottom of the host, the view above them.
    EXPECT_LE(ViewRect().bottom, rectA.top);
    EXPECT_GT(pA->GetCaptionHeight(), 0);
}

TEST_F(MultiMiniTest, AFrameDroppedOnAPaneCaptionOfAnotherMergesAsTabsAndDisappears)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    CTestPane* pC = NULL;
    CRAZPMultiMiniFrameWnd* pOther = ThirdFrame(pC);
    ASSERT_NE(pOther, (CRAZPMultiMiniFrameWnd*)NULL);
    ASSERT_NE(pOther, pFrame);
    const HWND hwndOther = pOther->GetSafeHwnd();
    // Dropped on A's caption.
    DragFrameTo(pOther, PaneCaptionPoint(pA, 40));
    PumpMessages(60);
    EXPECT_FALSE(::IsWindow(hwndOther));
    CRAZPMultiMiniFrameWnd* pNow = MultiFrameOf(pC);
    EXPECT_EQ(pNow, pFrame);
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pC->GetParent()->GetParent());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(pA->GetParent(), pC->GetParent());
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pFrame->GetControlBarCount(), 2);
}

TEST_F(MultiMiniTest, AFrameDroppedBesideAPaneOfAnotherMergesItsTreeThere)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    CTestPane* pC = NULL;
    CRAZPMultiMiniFrameWnd* pOther = ThirdFrame(pC);
    ASSERT_NE(pOther, (CRAZPMultiMiniFrameWnd*)NULL);
    const HWND hwndOther = pOther->GetSafeHwnd();
    const CRect rectB = WindowRect(pB);
    DragFrameTo(pOther, CPoint(rectB.CenterPoint().x, rectB.bottom - 3));
    PumpMessages(60);
    EXPECT_FALSE(::IsWindow(hwndOther));
    ASSERT_EQ(MultiFrameOf(pC), pFrame);
    EXPECT_EQ(pFrame->GetControlBarCount(), 3);
    const CRect rectC = WindowRect(pC), rectB2 = WindowRect(pB);
    EXPECT_LE(rectB2.bottom, rectC.top);
    EXPECT_EQ(rectB2.left, rectC.left);
    EXPECT_EQ(pFrame->GetContainerManager().GetSliders().GetCount(), 2);
}

TEST_F(MultiMiniTest, InImmediateModeAFrameHeldOverAnotherMergesAfterTheHoverDelay)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    CTestPane* pC = NULL;
    CRAZPMultiMiniFrameWnd* pOther = ThirdFrame(pC);
    ASSERT_NE(pOther, (CRAZPMultiMiniFrameWnd*)NULL);
    pC->m_dwDockingMode = RAZP_DOCK_MODE_IMMEDIATE;
    const HWND hwndOther = pOther->GetSafeHwnd();
    orvisk_test::Activate(hwndOther);
    PumpMessages(30);
    // Held on B's lower edge past the hover delay, then released.
    HoldOnLowerEdgeAndRelease(pOther, pB);
    EXPECT_FALSE(::IsWindow(hwndOther));
    EXPECT_EQ(MultiFrameOf(pC), pFrame);
    EXPECT_EQ(pFrame->GetControlBarCount(), 3);
}

// Held over another multi-pane frame, a floating frame merges into it when
// its pane has the multi-pane style; a pane that lost the style, though it
// still floats in a multi-pane frame, stays in its own frame.
TEST_F(MultiMiniTest, AFrameHeldOverAnotherMergesOnlyWhenItsPaneHasTheMultiStyle)
{
    for (bool bMultiStyle : {true, false})
    {
        SCOPED_TRACE(bMultiStyle ? "multi-pane style" : "style removed");
        if (m_pFrame == NULL)
            Host();
        CTestPane* pA = MultiPane(505, CBRS_ALIGN_LEFT, RGB(200, 80, 80));
        ASSERT_NE(pA, (CTestPane*)NULL);
        CRAZPMultiMiniFrameWnd* pFrame = Float(pA, CRect(300, 220, 480, 400));
        ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
        CTestPane* pC = NULL;
        CRAZPMultiMiniFrameWnd* pOther = ThirdFrame(pC);
        ASSERT_NE(pOther, (CRAZPMultiMiniFrameWnd*)NULL);
        pC->m_dwDockingMode = RAZP_DOCK_MODE_IMMEDIATE;
        if (!bMultiStyle)
            pC->SetBarStyle(pC->GetBarStyle() & ~CBRS_FLOAT_MULTI);
        const HWND hwndOther = pOther->GetSafeHwnd();
        orvisk_test::Activate(hwndOther);
        PumpMessages(30);
        // Held on A's lower edge well past the hover delay, then released.
        HoldOnLowerEdgeAndRelease(pOther, pA);
        if (bMultiStyle)
        {
            EXPECT_FALSE(::IsWindow(hwndOther));
            EXPECT_EQ(MultiFrameOf(pC), pFrame);
            EXPECT_EQ(pFrame->GetControlBarCount(), 2);
        }
        else
        {
            EXPECT_TRUE(::IsWindow(hwndOther));
            EXPECT_EQ(MultiFrameOf(pC), pOther);
            EXPECT_EQ(pFrame->GetControlBarCount(), 1);
        }
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
        PumpMessages(30);
    }
}

// Sized below what its panes need, the frame lays them out as they fit; while
// window regions are in use it grows back to their minimum first.
TEST_F(MultiMiniTest, ATooSmallFrameGrowsToItsPanesMinimumOnlyWhileWindowRegionsAreInUse)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    CSize sizeMin;
    pFrame->GetContainerManager().GetMinSize(sizeMin);
    ASSERT_GT(sizeMin.cx, 20);
    ASSERT_GT(sizeMin.cy, 20);
    const BOOL bOld = g_razpGlobalData.bWindowRegions;
    for (BOOL bRegions : {FALSE, TRUE})
    {
        SCOPED_TRACE(bRegions ? "window regions" : "no window regions");
        g_razpGlobalData.bWindowRegions = bRegions;
        const CRect rectBefore = WindowRect(pFrame);
        CRect rectClient;
        pFrame->GetClientRect(rectClient);
        const CSize sizeBorders = rectBefore.Size() - rectClient.Size();
        // Ten pixels short of the minimum each way.
        pFrame->SetWindowPos(NULL, 0, 0, sizeBorders.cx + sizeMin.cx - 10, sizeBorders.cy + sizeMin.cy - 10,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(30);
        const CRect rectAfter = WindowRect(pFrame);
        pFrame->GetClientRect(rectClient);
        EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft());
        if (bRegions)
            EXPECT_EQ(rectClient.Size(), sizeMin);
        else
            EXPECT_EQ(rectClient.Size(), sizeMin - CSize(10, 10));
        pFrame->SetWindowPos(NULL, 0, 0, rectBefore.Width(), rectBefore.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(30);
    }
    g_razpGlobalData.bWindowRegions = bOld;
}

TEST_F(MultiMiniTest, AFrameWhosePanesAllLeaveDestroysItselfAtTheNextCheck)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    ASSERT_TRUE(pB->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    PumpMessages(40);
    // One pane left: the frame stays, titled after it.
    ASSERT_TRUE(::IsWindow(hwndFrame));
    EXPECT_EQ(pFrame->GetControlBarCount(), 1);
    EXPECT_TRUE(pA->IsFloating());
    EXPECT_EQ(pFrame->GetCaptionText(), CString(_T("Pane 501")));
    ASSERT_TRUE(pA->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    PumpMessages(40);
    EXPECT_FALSE(::IsWindow(hwndFrame));
    EXPECT_TRUE(pA->IsWindowVisible());
    EXPECT_FALSE(pA->IsFloating());
}

TEST_F(MultiMiniTest, ADoubleClickOnTheCaptionDocksEveryPaneBack)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    orvisk_test::Activate(hwndFrame);
    DoubleClick(CaptionPoint(pFrame, 30));
    PumpMessages(60);
    // The panes remember their places in the frame, which waits hidden.
    ASSERT_TRUE(::IsWindow(hwndFrame));
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetControlBarCount(), 0);
    EXPECT_EQ(pA->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_EQ(pB->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    ASSERT_NE(pA->GetDefaultSlider(), (CRAZPSlider*)NULL);
    ASSERT_NE(pB->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(pA->GetDefaultSlider()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_EQ(pB->GetDefaultSlider()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
}

// A frame docked back whole waits hidden while its panes remember their
// places in it: a double-click on a docked pane's caption brings the pane
// back into that frame at its place, and the frame shows again.
TEST_F(MultiMiniTest, PanesDockedBackFromTheirFrameReturnIntoItAtTheirPlaces)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    const CRect rectA = RectInFrame(pA, pFrame), rectB = RectInFrame(pB, pFrame);
    auto pumpUntil = [](auto done) { orvisk_test::PumpUntil(done, 10000, [] { PumpMessages(5); }); };
    orvisk_test::Activate(hwndFrame);
    DoubleClick(CaptionPoint(pFrame, 30));
    pumpUntil([&] { return pA->GetParentMiniFrame(TRUE) == NULL && pB->GetParentMiniFrame(TRUE) == NULL; });
    PumpMessages(::GetDoubleClickTime() + 60);
    ASSERT_TRUE(::IsWindow(hwndFrame));
    EXPECT_FALSE(pFrame->IsWindowVisible());
    ASSERT_NE(pA->GetDefaultSlider(), (CRAZPSlider*)NULL);
    ASSERT_NE(pB->GetDefaultSlider(), (CRAZPSlider*)NULL);

    DoubleClick(PaneCaptionPoint(pA, 30));
    pumpUntil([&] { return MultiFrameOf(pA) == pFrame; });
    PumpMessages(::GetDoubleClickTime() + 60);
    ASSERT_EQ(MultiFrameOf(pA), pFrame);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetVisibleBarCount(), 1);
    EXPECT_EQ(pA->GetDefaultSlider(), (CRAZPSlider*)NULL);

    DoubleClick(PaneCaptionPoint(pB, 30));
    pumpUntil([&] { return MultiFrameOf(pB) == pFrame; });
    ASSERT_EQ(MultiFrameOf(pB), pFrame);
    EXPECT_EQ(pFrame->GetVisibleBarCount(), 2);
    EXPECT_EQ(RectInFrame(pA, pFrame).left, rectA.left);
    EXPECT_EQ(RectInFrame(pB, pFrame).right, rectB.right);
    EXPECT_LE(RectInFrame(pA, pFrame).right, RectInFrame(pB, pFrame).left);
}

TEST_F(MultiMiniTest, TheFrameGivesTheFocusBackToThePaneThatHadItLast)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    for (CTestPane* pPane : {pB, pA, pB})
    {
        pPane->SetFocus();
        PumpMessages(20);
        EXPECT_EQ(pFrame->GetLastFocusedBar(), pPane->GetSafeHwnd());
        m_pFrame->SetFocus();
        PumpMessages(20);
        pFrame->SetFocus();
        PumpMessages(20);
        EXPECT_EQ(::GetFocus(), pPane->GetSafeHwnd());
    }
}

// A pane that left its frame for a dock site goes back into that frame, at
// its place beside the other pane, on a double-click of its caption.
TEST_F(MultiMiniTest, ADockedPaneDoubleClickedGoesBackToItsPlaceInItsFrame)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    const CRect rectA = RectInFrame(pA, pFrame), rectB = RectInFrame(pB, pFrame);
    // A stalled thread may take a while to see the clicks.
    auto pumpUntil = [](auto done) { orvisk_test::PumpUntil(done, 10000, [] { PumpMessages(5); }); };
    // The window clicked is active first and the display's focus events of
    // the setup are through: a late one would take the activation back to the
    // main frame between the two clicks and raise it over the pane.
    auto settleActive = [&](HWND hwnd) {
        ::SetForegroundWindow(hwnd);
        pumpUntil([&] { return ::GetActiveWindow() == hwnd; });
        PumpMessages(200);
    };
    // B docks back to its side by a double-click of its caption in the frame.
    settleActive(hwndFrame);
    DoubleClick(PaneCaptionPoint(pB, 30));
    pumpUntil([&] { return pB->GetParentMiniFrame(TRUE) == NULL; });
    PumpMessages(::GetDoubleClickTime() + 60);
    ASSERT_TRUE(::IsWindow(hwndFrame));
    ASSERT_EQ(pB->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    ASSERT_NE(pB->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(pFrame->GetVisibleBarCount(), 1);
    // And back into the frame beside A.
    settleActive(m_pFrame->GetSafeHwnd());
    DoubleClick(PaneCaptionPoint(pB, 30));
    pumpUntil([&] { return MultiFrameOf(pB) == pFrame; });
    ASSERT_EQ(MultiFrameOf(pB), pFrame);
    EXPECT_EQ(pB->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(pFrame->GetVisibleBarCount(), 2);
    EXPECT_TRUE(pB->IsWindowVisible());
    EXPECT_EQ(RectInFrame(pA, pFrame).left, rectA.left);
    EXPECT_EQ(RectInFrame(pB, pFrame).right, rectB.right);
    EXPECT_LE(RectInFrame(pA, pFrame).right, RectInFrame(pB, pFrame).left);
}

// A multi-style pane dragged in smart mode over a pane of a multi-pane frame:
// the central group stands over that pane, and its bottom marker docks the
// dragged pane into the frame below it.
TEST_F(MultiMiniTest, SmartMarkersStandOverAPaneOfAMultiFrameAndDockIntoIt)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    CTestPane* pC = Docked(520, CSize(160, 120), CBRS_ALIGN_BOTTOM, RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART,
                           RGB(200, 200, 60));
    ASSERT_NE(pC, (CTestPane*)NULL);
    pC->SetBarStyle(pC->GetBarStyle() | CBRS_FLOAT_MULTI);
    const CRect rectB = WindowRect(pB);
    const CPoint ptStart = PaneCaptionPoint(pC, 30);
    const CPoint ptFloat = ptStart + CSize(0, -60);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptFloat, 6);
    MoveInSteps(ptFloat, rectB.CenterPoint(), 10);
    CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
    ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
    ASSERT_TRUE(pSD->IsCentralGroupShown());
    CRAZPSDCentralGroup* pGroup = pSD->GetCentralGroup();
    const CRect rectGroup = WindowRect(&pGroup->m_Wnd);
    EXPECT_LE(std::abs(rectGroup.CenterPoint().x - rectB.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rectGroup.CenterPoint().y - rectB.CenterPoint().y), 1);
    orvisk_test::SaveScreenPng(WindowRect(m_pFrame) | WindowRect(pFrame), "multimini_smart_markers");

    const CPoint ptBottom =
        rectGroup.TopLeft() + pGroup->GetMarker(RAZP_SDM_CENTRAL_BOTTOM)->GetOffset() + CSize(14, 14);
    MoveInSteps(rectB.CenterPoint(), ptBottom, 6);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_CENTRAL_BOTTOM);
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_FALSE(pSD->IsStarted());
    ASSERT_EQ(MultiFrameOf(pC), pFrame);
    EXPECT_EQ(pFrame->GetControlBarCount(), 3);
    const CRect rectC = WindowRect(pC), rectB2 = WindowRect(pB);
    EXPECT_LE(rectB2.bottom, rectC.top);
    EXPECT_EQ(rectB2.left, rectC.left);
}

// ---------------------------------------------------------------------------
// The frame in the saved dock layout
// ---------------------------------------------------------------------------

size_t Find(const std::vector<BYTE>& bytes, const void* pPattern, size_t nLen, size_t nFrom = 0)
{
    for (size_t i = nFrom; i + nLen <= bytes.size(); i++)
        if (memcmp(bytes.data() + i, pPattern, nLen) == 0)
            return i;
    return (size_t)-1;
}

// Multi-pane frames alive in this thread.
int LiveMultiFrames()
{
    int n = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
            if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CRAZPMultiMiniFrameWnd)))
                (*(int*)lParam)++;
            return TRUE;
        },
        (LPARAM)&n);
    return n;
}

class MultiMiniLayoutTest : public MultiMiniTest
{
protected:
    // The record of a host with A and B in one frame and C docked on the left.
    std::vector<BYTE> SavedLayout(CRect& rectFrame, CRect& rectA, CRect& rectB)
    {
        CTestPane *pA = NULL, *pB = NULL;
        CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
        EXPECT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
        if (pFrame == NULL || MultiFrameOf(pB) != pFrame)
            return std::vector<BYTE>();
        EXPECT_NE(Docked(503, CSize(150, 150), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD), (CTestPane*)NULL);
        rectFrame = WindowRect(pFrame);
        rectA = RectInFrame(pA, pFrame);
        rectB = RectInFrame(pB, pFrame);
        return Record(m_pFrame->GetDockManager());
    }
    // A fresh host with the same panes docked.
    void FreshHost(CTestPane*& pA, CTestPane*& pB, CTestPane*& pC)
    {
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
        Host();
        pA = MultiPane(501, CBRS_ALIGN_LEFT, RGB(200, 80, 80));
        pB = MultiPane(502, CBRS_ALIGN_RIGHT, RGB(80, 160, 80));
        pC = Docked(503, CSize(150, 150), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
    }
};

TEST_F(MultiMiniLayoutTest, AMultiPaneFrameComesBackWithItsTreeAndPlace)
{
    CRect rectFrame, rectA, rectB;
    const std::vector<BYTE> bytes = SavedLayout(rectFrame, rectA, rectB);
    ASSERT_FALSE(bytes.empty());
    CTestPane *pA = NULL, *pB = NULL, *pC = NULL;
    FreshHost(pA, pB, pC);
    ASSERT_TRUE(pA != NULL && pB != NULL && pC != NULL);
    ASSERT_EQ(LiveMultiFrames(), 0);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    ASSERT_TRUE(LoadRecord(pManager, bytes));
    pManager->SetDockState();
    m_pFrame->RecalcLayout();
    PumpMessages(60);

    CRAZPMultiMiniFrameWnd* pFrame = MultiFrameOf(pA);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_EQ(MultiFrameOf(pB), pFrame);
    EXPECT_EQ(LiveMultiFrames(), 1);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetControlBarCount(), 2);
    EXPECT_EQ(WindowRect(pFrame), rectFrame);
    const CRect rectA2 = RectInFrame(pA, pFrame), rectB2 = RectInFrame(pB, pFrame);
    EXPECT_NEAR(rectA2.left, rectA.left, 1);
    EXPECT_NEAR(rectA2.right, rectA.right, 1);
    EXPECT_NEAR(rectB2.left, rectB.left, 1);
    EXPECT_NEAR(rectB2.right, rectB.right, 1);
    EXPECT_EQ(rectA2.top, rectA.top);
    EXPECT_EQ(rectB2.bottom, rectB.bottom);
    EXPECT_EQ(pFrame->GetContainerManager().GetSliders().GetCount(), 1);
    EXPECT_EQ(pFrame->GetCaptionText(), CString());
    // The docked pane stays docked; the floating ones left the frame's trees.
    EXPECT_EQ(pC->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_NE(pC->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(pA->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(pB->GetDefaultSlider(), (CRAZPSlider*)NULL);
    // Saved again, the frame writes a record of the same size, the same
    // up to the sliders' style words.
    const std::vector<BYTE> again = Record(pManager);
    const char szTag[] = "CRAZPMultiMiniFrameWnd";
    const size_t nTag = Find(bytes, szTag, sizeof(szTag) - 1), nTagAgain = Find(again, szTag, sizeof(szTag) - 1);
    ASSERT_NE(nTag, (size_t)-1);
    ASSERT_NE(nTagAgain, (size_t)-1);
    EXPECT_EQ(again.size() - nTagAgain, bytes.size() - nTag);
    EXPECT_EQ(0, memcmp(again.data() + nTagAgain, bytes.data() + nTag, 64));
}

TEST_F(MultiMiniLayoutTest, DamagedFrameRecordsFailAndLeaveNoFrameBehind)
{
    CRect rectFrame, rectA, rectB;
    const std::vector<BYTE> good = SavedLayout(rectFrame, rectA, rectB);
    ASSERT_FALSE(good.empty());
    const char szTag[] = "CRAZPMultiMiniFrameWnd";
    const size_t nTag = Find(good, szTag, sizeof(szTag) - 1);
    ASSERT_NE(nTag, (size_t)-1);
    // The bar list of the frame's tree: a count of 2 and the two IDs.
    const int listPattern[] = {2, 501, 502};
    const size_t nList = Find(good, listPattern, sizeof(listPattern), nTag);
    ASSERT_NE(nList, (size_t)-1);

    struct Case
    {
        const char* pszName;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    for (size_t nCut : {nTag + 8, nTag + 40, nTag + 60, nList - 4, nList, nList + 6, nList + 10})
        if (nCut < good.size())
            cases.push_back({"truncated", std::vector<BYTE>(good.begin(), good.begin() + nCut)});
    for (int nCount : {-1, -1000, 0x7FFFFFFF, 100000})
    {
        std::vector<BYTE> bytes = good;
        memcpy(bytes.data() + nList, &nCount, 4);
        cases.push_back({"bar count", bytes});
    }
    {
        std::vector<BYTE> bytes = good;
        bytes[nTag + sizeof(szTag) - 2] = 'X';
        cases.push_back({"class tag", bytes});
    }

    CTestPane *pA = NULL, *pB = NULL, *pC = NULL;
    FreshHost(pA, pB, pC);
    ASSERT_TRUE(pA != NULL && pB != NULL && pC != NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const CRect rectLiveA = WindowRect(pA), rectLiveB = WindowRect(pB);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        SCOPED_TRACE(c.bytes.size());
        EXPECT_FALSE(LoadRecord(pManager, c.bytes));
        PumpMessages(20);
        EXPECT_EQ(LiveMultiFrames(), 0);
        pManager->SetDockState();
        PumpMessages(20);
        EXPECT_EQ(pA->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
        EXPECT_EQ(pB->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
        EXPECT_EQ(WindowRect(pA), rectLiveA);
        EXPECT_EQ(WindowRect(pB), rectLiveB);
    }
    // The good record still loads after all the failures.
    ASSERT_TRUE(LoadRecord(pManager, good));
    pManager->SetDockState();
    PumpMessages(40);
    EXPECT_NE(MultiFrameOf(pA), (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_EQ(MultiFrameOf(pB), MultiFrameOf(pA));
}

TEST_F(MultiMiniLayoutTest, PanesThatNoLongerExistAreLeftOutAndAFrameWithoutAnyGoes)
{
    CRect rectFrame, rectA, rectB;
    const std::vector<BYTE> bytes = SavedLayout(rectFrame, rectA, rectB);
    ASSERT_FALSE(bytes.empty());
    CTestPane *pA = NULL, *pB = NULL, *pC = NULL;
    FreshHost(pA, pB, pC);
    ASSERT_TRUE(pA != NULL && pB != NULL && pC != NULL);
    // B is gone: A comes back alone in the frame, which takes its title.
    pB->DestroyWindow();
    PumpMessages(20);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    ASSERT_TRUE(LoadRecord(pManager, bytes));
    pManager->SetDockState();
    PumpMessages(60);
    CRAZPMultiMiniFrameWnd* pFrame = MultiFrameOf(pA);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_EQ(pFrame->GetControlBarCount(), 1);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetCaptionText(), CString(_T("Pane 501")));
    EXPECT_EQ(WindowRect(pA), ClientAreaOnScreen(pFrame));
    EXPECT_EQ(LiveMultiFrames(), 1);

    // Neither pane exists: no frame stays.
    FreshHost(pA, pB, pC);
    ASSERT_TRUE(pA != NULL && pB != NULL);
    pA->DestroyWindow();
    pB->DestroyWindow();
    PumpMessages(20);
    pManager = m_pFrame->GetDockManager();
    ASSERT_TRUE(LoadRecord(pManager, bytes));
    pManager->SetDockState();
    PumpMessages(60);
    EXPECT_EQ(LiveMultiFrames(), 0);
    EXPECT_NE(pC->GetDefaultSlider(), (CRAZPSlider*)NULL);
}

// A floating tabbed bar has no ID of its own: its tabs with IDs stand in the
// map of floating bars for it, entered and removed together.
TEST_F(MultiMiniTest, AFloatingTabbedBarEntersItsTabsInTheFloatingBarMap)
{
    CTestPane* pA = MultiPane(520, CBRS_ALIGN_LEFT, RGB(200, 80, 80));
    CTestPane* pB = MultiPane(521, CBRS_ALIGN_RIGHT, RGB(80, 160, 80));
    ASSERT_TRUE(pA != NULL && pB != NULL);
    ASSERT_NE(Float(pA, CRect(300, 220, 480, 400)), (CRAZPMultiMiniFrameWnd*)NULL);
    pB->UndockControlBar(FALSE);
    ASSERT_NE(pB->AttachToTabbedBar(pA, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    PumpMessages(30);
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pA->GetParent()->GetParent());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_EQ(pTabbed->GetDlgCtrlID(), -1);

    EXPECT_TRUE(CRAZPMiniFrameWnd::AddRemoveBarFromGlobalList(pTabbed, FALSE));
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(520), (CRAZPBaseControlBar*)NULL);
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(521), (CRAZPBaseControlBar*)NULL);
    EXPECT_TRUE(CRAZPMiniFrameWnd::AddRemoveBarFromGlobalList(pTabbed, TRUE));
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(520), pA);
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(521), pB);
    // Listed with tabbed bars expanded, the panes of the map appear.
    CObList lstBars;
    CRAZPMiniFrameWnd::GetFloatingBars(lstBars, NULL, TRUE);
    EXPECT_NE(lstBars.Find(pA), (POSITION)NULL);
    EXPECT_NE(lstBars.Find(pB), (POSITION)NULL);
    EXPECT_EQ(lstBars.Find(pTabbed), (POSITION)NULL);
    // Another bar without an ID is refused.
    CTestPane* pNoID = CreatePane(m_pFrame, (UINT)-1, CSize(100, 100));
    ASSERT_NE(pNoID, (CTestPane*)NULL);
    EXPECT_FALSE(CRAZPMiniFrameWnd::AddRemoveBarFromGlobalList(pNoID, TRUE));
}

// A floating pane in immediate mode told to dock as a tab onto a docked pane
// becomes its tab.
TEST_F(MultiMiniTest, AnImmediateFrameDockedAsATabJoinsTheTargetsTabs)
{
    CTestPane* pTarget = Docked(530, CSize(160, 160), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_IMMEDIATE);
    CTestPane* pPane = Docked(531, CSize(160, 160), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_IMMEDIATE);
    ASSERT_TRUE(pTarget != NULL && pPane != NULL);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(320, 240, 480, 400), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(30);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const HWND hwndFrame = pMiniFrame->GetSafeHwnd();
    EXPECT_FALSE(pMiniFrame->DockFloatingBars(2, pTarget, 0));
    PumpMessages(60);
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pPane->GetParent()->GetParent());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(pTarget->GetParent(), pPane->GetParent());
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pPane->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_FALSE(::IsWindow(hwndFrame) && ::IsWindowVisible(hwndFrame));
    // Without a target nothing docks.
    CTestPane* pOther = Docked(532, CSize(160, 160), CBRS_ALIGN_BOTTOM, RAZP_DOCK_MODE_IMMEDIATE);
    ASSERT_NE(pOther, (CTestPane*)NULL);
    ASSERT_TRUE(pOther->FloatControlBar(CRect(520, 240, 680, 400), RAZP_DM_UNKNOWN, TRUE));
    PumpMessages(30);
    CRAZPMiniFrameWnd* pOtherFrame = pOther->GetParentMiniFrame(TRUE);
    ASSERT_NE(pOtherFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(pOtherFrame->DockFloatingBars(2, NULL, 0));
    EXPECT_EQ(pOther->GetParentMiniFrame(TRUE), pOtherFrame);
}

// A pane whose docking hook destroys the window it was told of (once, by
// handle, whichever pane docks first).
HWND g_hwndDestroyedOnDock = NULL;

class CDestroyingOnDockPane : public CTestPane
{
public:
    using CTestPane::CTestPane;
    void OnAfterDock(CRAZPBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override
    {
        CTestPane::OnAfterDock(pBar, lpRect, nMethod);
        const HWND hwnd = g_hwndDestroyedOnDock;
        g_hwndDestroyedOnDock = NULL;
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }
};

// Two panes of one frame docked as tabs onto a pane that the first one's
// docking hook destroys: the second is not docked onto the gone target (a
// read of it faults at once) and stays in its frame, which stays shown.
TEST_F(MultiMiniTest, AFrameDockingAsTabsStopsWhenAPanesHookDestroysTheTarget)
{
    orvisk_test::FaultCounter faults;
    CTestPane* pTarget = CreatePane(m_pFrame, 540, CSize(160, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                    RAZP_DOCK_MODE_STANDARD, new orvisk_test::GuardedOnDelete<CTestPane>);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    ASSERT_TRUE(pTarget->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    CTestPane* pPanes[2] = {};
    const DWORD dwAlign[2] = {CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
    for (int i = 0; i < 2; i++)
    {
        pPanes[i] = CreatePane(m_pFrame, 541 + i, CSize(160, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                               RAZP_DOCK_MODE_STANDARD, new CDestroyingOnDockPane(RGB(80, 160, 80)));
        ASSERT_NE(pPanes[i], (CTestPane*)NULL);
        ASSERT_TRUE(pPanes[i]->DockPaneTo(dwAlign[i], NULL, 1, NULL, -1, FALSE));
        pPanes[i]->SetBarStyle(pPanes[i]->GetBarStyle() | CBRS_FLOAT_MULTI);
    }
    PumpMessages(30);
    CRAZPMultiMiniFrameWnd* pFrame = Float(pPanes[0], CRect(300, 220, 480, 400));
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const CRect rectFirst = WindowRect(pPanes[0]);
    DragCaptionTo(pPanes[1], CPoint(rectFirst.right - 3, rectFirst.CenterPoint().y));
    ASSERT_EQ(MultiFrameOf(pPanes[1]), pFrame);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    const HWND hwndPanes[2] = {pPanes[0]->GetSafeHwnd(), pPanes[1]->GetSafeHwnd()};

    g_hwndDestroyedOnDock = pTarget->GetSafeHwnd();
    pFrame->DockFloatingBars(2, pTarget, 0);
    PumpMessages(60);

    EXPECT_EQ(faults.Faults(), 0);
    EXPECT_EQ(g_hwndDestroyedOnDock, (HWND)NULL) << "no pane docked";
    ASSERT_TRUE(::IsWindow(hwndPanes[0]) && ::IsWindow(hwndPanes[1]));
    // One pane joined the target's tabs; the other is still in the frame.
    int nInFrame = 0;
    for (HWND hwnd : hwndPanes)
        nInFrame += MultiFrameOf(CWnd::FromHandlePermanent(hwnd)) == pFrame;
    EXPECT_EQ(nInFrame, 1);
    EXPECT_TRUE(::IsWindow(hwndFrame) && ::IsWindowVisible(hwndFrame));
}

// Saves and loads the whole layout (the layout value and the panes' own
// records) under a profile of its own.
const LPCTSTR kWholeProfile = _T("Software\\OrviskTests\\MultiMiniClosed\\");
const LPCTSTR kWholeKey = _T("Software\\OrviskTests\\MultiMiniClosed");

BOOL SaveWholeLayout(CRAZPDockManager* pManager)
{
    ::RegDeleteTree(HKEY_CURRENT_USER, kWholeKey);
    return pManager->SaveState(kWholeProfile, 0);
}

BOOL LoadWholeLayout(CFrameWnd* pFrame, CRAZPDockManager* pManager)
{
    const BOOL bLoaded = pManager->LoadState(kWholeProfile, 0);
    pManager->SetDockState();
    pFrame->RecalcLayout();
    PumpMessages(60);
    ::RegDeleteTree(HKEY_CURRENT_USER, kWholeKey);
    return bLoaded;
}

void ClickAt(CPoint pt)
{
    MoveCursor(pt);
    orvisk_test::ClickHere();
    PumpMessages(60);
}

// A pane closed in a floating frame stays closed when the whole layout is
// saved and loaded.
TEST_F(MultiMiniLayoutTest, APaneClosedInAFloatingFrameStaysClosedAfterALoad)
{
    CTestPane *pA = NULL, *pB = NULL;
    CRAZPMultiMiniFrameWnd* pFrame = TwoInOneFrame(pA, pB);
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    ASSERT_NE(Docked(503, CSize(150, 150), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD), (CTestPane*)NULL);
    // B closed with its caption's close button.
    const CRect rectClose = ButtonOnScreen(pB, RAZP_HT_PANE_CLOSE);
    ASSERT_FALSE(rectClose.IsRectEmpty());
    ClickAt(rectClose.CenterPoint());
    ASSERT_FALSE(pB->IsWindowVisible());
    ASSERT_TRUE(pA->IsWindowVisible());
    ASSERT_TRUE(SaveWholeLayout(m_pFrame->GetDockManager()));

    CTestPane* pC = NULL;
    FreshHost(pA, pB, pC);
    ASSERT_TRUE(pA != NULL && pB != NULL && pC != NULL);
    ASSERT_TRUE(LoadWholeLayout(m_pFrame, m_pFrame->GetDockManager()));
    ASSERT_NE(MultiFrameOf(pA), (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_TRUE(pA->IsWindowVisible());
    EXPECT_FALSE(pB->IsWindowVisible());
    EXPECT_FALSE((pB->GetStyle() & WS_VISIBLE) != 0);
}

// The same for a pane floating alone in a plain frame closed with the
// frame's close button.
TEST_F(MultiMiniLayoutTest, APaneClosedInItsOwnFloatingFrameStaysClosedAfterALoad)
{
    for (int nRound = 0; nRound < 2; nRound++)
    {
        CTestPane* pD = Docked(504, CSize(150, 150), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
        CTestPane* pKept = Docked(505, CSize(150, 150), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_STANDARD);
        ASSERT_TRUE(pD != NULL && pKept != NULL);
        if (nRound == 1)
        {
            ASSERT_TRUE(LoadWholeLayout(m_pFrame, m_pFrame->GetDockManager()));
            EXPECT_TRUE(pKept->IsWindowVisible());
            EXPECT_FALSE(pD->IsWindowVisible());
            break;
        }
        ASSERT_TRUE(pD->FloatControlBar(CRect(320, 240, 480, 400), RAZP_DM_UNKNOWN, TRUE));
        PumpMessages(40);
        CRAZPMiniFrameWnd* pMiniFrame = pD->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        CRAZPCaptionButton* pClose = pMiniFrame->FindCaptionButton(RAZP_HT_FRAME_CLOSE);
        ASSERT_NE(pClose, (CRAZPCaptionButton*)NULL);
        ClickAt(pClose->GetRect().CenterPoint() + WindowRect(pMiniFrame).TopLeft());
        ASSERT_FALSE(pMiniFrame->IsWindowVisible());
        ASSERT_FALSE(pD->IsWindowVisible());
        ASSERT_TRUE(SaveWholeLayout(m_pFrame->GetDockManager()));
        CHostFrame* pOld = m_pFrame;
        DestroyHost(pOld);
        m_pFrame = NULL;
        Host();
    }
}

// An outline drag released at a pane's edge in a floating frame of several
// panes: a pane with the multi style joins the frame; one without it floats
// where the outline was and leaves the frame as it was.
TEST_F(MultiMiniTest, AnOutlineDropBesideAPaneInAMultiFrameTakesOnlyAPaneWithTheMultiStyle)
{
    CTestPane* pA = MultiPane(530, CBRS_ALIGN_LEFT, RGB(200, 80, 80));
    CTestPane* pPlain = Docked(531, CSize(160, 160), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_STANDARD);
    CTestPane* pB = MultiPane(532, CBRS_ALIGN_BOTTOM, RGB(80, 160, 80));
    ASSERT_TRUE(pA != NULL && pPlain != NULL && pB != NULL);
    CRAZPMultiMiniFrameWnd* pFrame = Float(pA, CRect(300, 220, 480, 400));
    ASSERT_NE(pFrame, (CRAZPMultiMiniFrameWnd*)NULL);
    const CRect rectA = WindowRect(pA);
    const CPoint ptRight(rectA.right - 3, rectA.CenterPoint().y);

    DragCaptionTo(pPlain, ptRight);
    EXPECT_TRUE(pPlain->IsFloating());
    EXPECT_NE(pPlain->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)pFrame);
    EXPECT_EQ(MultiFrameOf(pPlain), (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_EQ(pFrame->GetControlBarCount(), 1);
    EXPECT_EQ(MultiFrameOf(pA), pFrame);

    DragCaptionTo(pB, ptRight);
    EXPECT_EQ(MultiFrameOf(pB), pFrame);
    EXPECT_EQ(pFrame->GetControlBarCount(), 2);
}

// A double click on the pin of a floating frame (of one pane, or of several)
// is two clicks: the pin switches on and back off, and the frame stays
// where it floats; also when the hand slips a pixel between the clicks.
TEST_F(MultiMiniTest, ADoubleClickOnAFloatingFramesPinSwitchesItTwiceAndTheFrameStaysFloating)
{
    const struct
    {
        bool bMulti;
        bool bSlipped;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    UINT nID = 520;
    for (const auto& c : cases)
    {
        const bool bMulti = c.bMulti;
        SCOPED_TRACE(std::string(bMulti ? "multi frame" : "plain frame") + (c.bSlipped ? ", slipped" : ""));
        CTestPane* pPane =
            CreatePane(m_pFrame, nID++, CSize(160, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT | RAZP_DOCK_FLAG_ROLLUP);
        ASSERT_NE(pPane, (CTestPane*)NULL);
        ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
        if (bMulti)
            pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
        ASSERT_TRUE(pPane->FloatControlBar(CRect(320, 220, 500, 400), RAZP_DM_UNKNOWN, TRUE));
        PumpMessages(40);
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        ASSERT_EQ(pMiniFrame->IsKindOf(RUNTIME_CLASS(CRAZPMultiMiniFrameWnd)) != FALSE, bMulti);
        CRAZPCaptionButton* pPin = pMiniFrame->FindCaptionButton(RAZP_HT_PIN);
        ASSERT_NE(pPin, (CRAZPCaptionButton*)NULL);
        ASSERT_FALSE(pMiniFrame->IsPinned());
        CRect rectPin = pPin->GetRect();
        rectPin.OffsetRect(WindowRect(pMiniFrame).TopLeft());
        orvisk_test::Activate(pMiniFrame->GetSafeHwnd());
        MoveCursor(rectPin.CenterPoint() + CPoint(-1, 0));
        MoveCursor(rectPin.CenterPoint());
        // Until the cursor came, the roll-up timer may have rolled the frame
        // up; a later tick unrolls it under the cursor.
        ASSERT_TRUE(orvisk_test::PumpUntil(
            [&] { return pMiniFrame->m_nHighlightedButton == RAZP_HT_PIN && !pMiniFrame->IsRolledUp(); }, 5000));
        const CRect rectFrame = WindowRect(pMiniFrame);
        if (c.bSlipped)
            SlippedDoubleClick();
        else
            orvisk_test::ClickHere(2);
        PumpInput(60);
        EXPECT_EQ(pPane->GetParentMiniFrame(TRUE), pMiniFrame);
        EXPECT_TRUE(pPane->IsFloating());
        EXPECT_EQ(WindowRect(pMiniFrame), rectFrame);
        EXPECT_FALSE(pMiniFrame->IsRolledUp());
        EXPECT_FALSE(pMiniFrame->IsPinned());
        // A single click (the cursor come anew) switches it on.
        PumpMessages(::GetDoubleClickTime() + 50);
        MoveCursor(rectPin.CenterPoint() + CPoint(-1, 0));
        MoveCursor(rectPin.CenterPoint());
        orvisk_test::ClickHere(1);
        PumpInput(60);
        EXPECT_TRUE(pMiniFrame->IsPinned());
        pPane->DestroyWindow();
        MoveCursor(CPoint(rectFrame.right + 60, rectFrame.bottom + 40));
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

}  // namespace
