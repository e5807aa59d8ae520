// Gestures of the docking layer on both input paths (SendInput, and the X
// server, whose grab keeps a held button's moves on the pressed window):
// floating frames released where the button went up, panes floated by their
// captions and docked by the smart-docking markers, tabs pulled out.
#include "RAZPSmartDockingGroup.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPTabbedControlBar.h"
#include "painted_wait.h"
#include "tabbed_host.h"

#include <algorithm>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace tabbed_test;
using orvisk_test::InputPath;

const DWORD kSmart = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART;

class GesturePathTest : public TabbedTest, public ::testing::WithParamInterface<InputPath>
{
protected:
    void SetUp() override
    {
        if (GetParam() == InputPath::XServer && !orvisk_test::XInputAvailable())
            GTEST_SKIP() << "no X input agent";
        orvisk_test::ParkCursor();
        PumpInput(0);
    }
    // A gesture stopped by a failed assertion may leave the button held:
    // the next test starts with it up.
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        TabbedTest::TearDown();
    }
    // A pane floated at a screen rectangle (its size that of the pane),
    // docked on the right before.
    CTestPane* FloatedPane(UINT nID, DWORD dwMode, const CRect& rect)
    {
        CTestPane* pPane = CreatePane(m_pFrame, nID, rect.Size(), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwMode,
                                      new CTestPane(RGB(120, 60, 140)));
        if (pPane == NULL || !pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE))
            return NULL;
        pPane->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pPane->FloatControlBar(rect, RAZP_DM_UNKNOWN);
        PumpMessages(60);
        return pPane->GetParentMiniFrame(TRUE) != NULL ? pPane : NULL;
    }
    // Presses the caption of the pane's floating frame and moves on until
    // smart docking starts; returns the smart-docking manager (NULL when it
    // did not start) and where the cursor is.
    CRAZPSmartDockingManager* StartSmartDrag(CTestPane* pPane, CPoint& ptNow)
    {
        const CPoint ptGrab = CaptionPoint(pPane->GetParentMiniFrame(TRUE), 40);
        ptNow = ptGrab + CSize(-20, 30);
        PressLeft(ptGrab);
        MoveInSteps(ptGrab, ptNow, 4);
        CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
        return pSD != NULL && pSD->IsStarted() ? pSD : NULL;
    }
    // A host with two smart-docking panes, nFirstID docked on the left and
    // nFirstID + 1 made its tab, and pane nFirstID + 2 floating: the panes'
    // tabbed bar, which keeps the default docking mode (NULL on a failure).
    CRAZPBaseTabbedBar* TabsAndAFloatingPane(UINT nFirstID, CTestPane*& pFirst, CTestPane*& pSecond,
                                            CTestPane*& pPane)
    {
        Host(CRect(60, 40, 900, 700));
        pFirst = Docked(nFirstID, CSize(260, 320), CBRS_ALIGN_LEFT, kSmart);
        pSecond = pFirst != NULL ? Tab(pFirst, nFirstID + 1, kSmart) : NULL;
        CRAZPBaseTabbedBar* pTabbed = pSecond != NULL ? TabbedBarOf(pFirst) : NULL;
        if (pTabbed == NULL || TabbedBarOf(pSecond) != pTabbed || (pTabbed->GetDockingMode() & RAZP_DOCK_MODE_SMART))
            return NULL;
        pPane = FloatedPane(nFirstID + 2, kSmart, CRect(560, 160, 760, 310));
        if (pPane == NULL)
            return NULL;
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        return pTabbed;
    }
    // Presses the caption of the pane's floating frame and carries it through
    // the tabbed bar's body onto the centre marker of the central group over
    // the bar; the button stays down. Returns the smart-docking manager, NULL
    // when the centre marker is not highlighted there.
    CRAZPSmartDockingManager* OntoCentreMarker(CTestPane* pPane, CRAZPBaseTabbedBar* pTabbed, CPoint& ptNow)
    {
        CRAZPSmartDockingManager* pSD = StartSmartDrag(pPane, ptNow);
        if (pSD == NULL)
            return NULL;
        const CRect rectTarget = WindowRect(pTabbed);
        const CPoint ptBody(rectTarget.CenterPoint().x, rectTarget.CenterPoint().y + 30);
        MoveInSteps(ptNow, ptBody, 8);
        ptNow = ptBody;
        if (!pSD->IsCentralGroupShown() || pSD->GetCentralGroupTarget() != pTabbed ||
            !pSD->GetCentralGroup()->IsCentreTabOn())
            return NULL;
        const CPoint ptCentre = WindowRect(&pSD->GetCentralGroup()->m_Wnd).TopLeft() + CSize(44, 44);
        MoveInSteps(ptBody, ptCentre, 4);
        ptNow = ptCentre;
        return pSD->GetHighlightedMarkerNo() == RAZP_SDM_CENTRAL_TAB ? pSD : NULL;
    }
    // The tabs' windows, in a fixed order.
    static std::vector<CWnd*> TabWindows(CRAZPBaseTabWnd* pTabWnd)
    {
        std::vector<CWnd*> tabs;
        for (int i = 0; i < pTabWnd->GetTabsNum(); i++)
            tabs.push_back(pTabWnd->GetTabWnd(i));
        std::sort(tabs.begin(), tabs.end());
        return tabs;
    }
    static std::vector<CWnd*> Sorted(std::vector<CWnd*> wnds)
    {
        std::sort(wnds.begin(), wnds.end());
        return wnds;
    }
    // With the button down at the cursor: one move to ptRelease, the release
    // there and a move on to ptAfter, all queued before the program takes
    // the first; then waits until no window holds the mouse.
    void ReleaseAndMoveOn(CPoint ptRelease, CPoint ptAfter)
    {
        orvisk_test::DragOptions o = Pace(1, false, true);
        orvisk_test::Drag(ptRelease, ptRelease, o, [](DWORD) {});
        orvisk_test::MoveCursorTo(ptAfter);
        ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
        PumpInput(60);
    }
};

// A floating frame moved by its caption and let go: its grab point stands
// where the button went up, however far the mouse went on before the
// release was handled.
TEST_P(GesturePathTest, AFloatingFrameLetGoLandsWhereTheButtonWentUp)
{
    orvisk_test::ScopedInputPath path(GetParam());
    Host(CRect(60, 40, 900, 700));
    CTestPane* pPane = FloatedPane(405, RAZP_DOCK_MODE_IMMEDIATE, CRect(420, 200, 640, 350));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    const CPoint ptGrab = CaptionPoint(pMiniFrame, 40);
    const CSize offset = WindowRect(pMiniFrame).TopLeft() - ptGrab;
    PressLeft(ptGrab);
    MoveInSteps(ptGrab, ptGrab + CSize(20, 20), 3);
    const CPoint ptRelease = ptGrab + CSize(60, 90);
    ReleaseAndMoveOn(ptRelease, ptRelease + CSize(80, 0));
    ASSERT_EQ(pPane->GetParentMiniFrame(TRUE), pMiniFrame);
    EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), ptRelease + offset);
}

// Over the outer right marker the button goes up and the mouse goes on into
// the view, or the other way round: the drop is decided where the button
// went up.
TEST_P(GesturePathTest, ADropIsDecidedWhereTheButtonWentUp)
{
    orvisk_test::ScopedInputPath path(GetParam());
    for (bool bOnMarker : {true, false})
    {
        SCOPED_TRACE(bOnMarker ? "released on the marker" : "released in the view");
        Host(CRect(60, 40, 900, 700));
        CTestPane* pPane = FloatedPane(405, kSmart, CRect(420, 200, 640, 350));
        ASSERT_NE(pPane, (CTestPane*)NULL);
        CPoint ptNow;
        CRAZPSmartDockingManager* pSD = StartSmartDrag(pPane, ptNow);
        ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
        const CPoint ptMarker = WindowRect(&pSD->GetMarker(RAZP_SDM_RIGHT)->m_wndBmp).CenterPoint();
        const CPoint ptView = WindowRect(m_pFrame->m_pView).CenterPoint() + CSize(0, 60);
        MoveInSteps(ptNow, bOnMarker ? ptView : ptMarker, 4);
        ReleaseAndMoveOn(bOnMarker ? ptMarker : ptView, bOnMarker ? ptView : ptMarker);
        EXPECT_EQ(pPane->IsFloating() != FALSE, !bOnMarker);
        if (bOnMarker)
        {
            ASSERT_NE(pPane->GetDefaultSlider(), (CRAZPSlider*)NULL);
            EXPECT_EQ(pPane->GetDefaultSlider()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
        }
        EXPECT_FALSE(pSD->IsStarted());
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}

// A docked pane's caption flicked out (press, move, release, all queued
// before the press is handled): the new floating frame stands where it
// stands when the mouse stays there, also when the mouse goes on 80 pixels
// before the program takes the press.
TEST_P(GesturePathTest, APaneFlickedOutFloatsWhereTheButtonWentUp)
{
    orvisk_test::ScopedInputPath path(GetParam());
    CRect rectStill;
    for (int nOn : {0, 80})
    {
        SCOPED_TRACE(nOn);
        Host(CRect(60, 40, 900, 700));
        CTestPane* pPane = Docked(401, CSize(190, 240), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_IMMEDIATE);
        ASSERT_NE(pPane, (CTestPane*)NULL);
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        const CPoint ptGrab = PaneCaptionPoint(pPane, 40);
        const CPoint ptRelease = ptGrab + CSize(260, 120);
        orvisk_test::DragOptions o;
        o.nSteps = 1;
        orvisk_test::Drag(ptGrab, ptRelease, o, [](DWORD) {});
        if (nOn != 0)
            orvisk_test::MoveCursorTo(ptRelease + CSize(nOn, 0));
        ASSERT_TRUE(orvisk_test::PumpUntil(
            [&] { return pPane->IsFloating() && ::GetCapture() == NULL && !pPane->IsCaptionDragging(); }, 5000));
        PumpInput(60);
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        const CRect rectFrame = WindowRect(pMiniFrame);
        EXPECT_TRUE(rectFrame.PtInRect(ptRelease));
        if (nOn == 0)
            rectStill = rectFrame;
        else
            EXPECT_EQ(rectFrame, rectStill);
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}

// A tab pulled out of a tabbed bar and carried on, out of the host frame,
// before the button goes up: its pane floats in a frame that follows the
// mouse there.
TEST_P(GesturePathTest, ATabPulledOutFloatsAndFollowsTheMouseOutOfTheHost)
{
    orvisk_test::ScopedInputPath path(GetParam());
    Host(CRect(60, 40, 900, 700));
    CTestPane *pFirst = NULL, *pSecond = NULL;
    CRAZPBaseTabbedBar* pTabbed = TwoTabs(411, CSize(220, 300), pFirst, pSecond);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CPoint ptPress = TabOnScreen(pTabbed, 1).CenterPoint();
    const CPoint ptOut = ptPress + CSize(180, 60);
    const CPoint ptRelease(WindowRect(m_pFrame).right + 120, ptOut.y + 40);
    PressLeft(ptPress);
    MoveInSteps(ptPress, ptOut, 6);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pSecond->IsFloating() != FALSE; }, 3000));
    MoveInSteps(ptOut, ptRelease, 6);
    ReleaseLeft();
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
    PumpInput(60);
    CRAZPMiniFrameWnd* pMiniFrame = pSecond->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(WindowRect(pMiniFrame).PtInRect(ptRelease));
    EXPECT_FALSE(pFirst->IsFloating());
}

// The marker windows of this thread still on the screen.
int VisibleMarkerWindows()
{
    struct Count
    {
        int n = 0;
        static BOOL CALLBACK Each(HWND hwnd, LPARAM lParam)
        {
            TCHAR szClass[128] = {};
            ::GetClassName(hwnd, szClass, 128);
            if (::IsWindowVisible(hwnd) && lstrcmp(szClass, RAZPSmartDockingMarkerClass()) == 0)
                ((Count*)lParam)->n++;
            return TRUE;
        }
    } count;
    ::EnumThreadWindows(::GetCurrentThreadId(), Count::Each, (LPARAM)&count);
    return count.n;
}

// A tab pulled out of a tabbed bar of two smart-docking panes that floats in
// its own frame beside the host, paced and at once: the torn-out pane floats
// where the button went up and stays there, nothing holds the mouse, the
// other pane stays shown in the bar's frame and no marker is left on the
// screen.
TEST_P(GesturePathTest, ATabPulledOutOfAFloatingTabbedBarFloatsWhereLetGoAndTheOtherPaneStays)
{
    orvisk_test::ScopedInputPath path(GetParam());
    const DWORD dwDefaultMode = CRAZPBaseControlBar::s_dwDefaultDockingMode;
    CRAZPBaseControlBar::s_dwDefaultDockingMode = kSmart;
    struct Restore
    {
        DWORD dw;
        ~Restore() { CRAZPBaseControlBar::s_dwDefaultDockingMode = dw; }
    } restore{dwDefaultMode};
    for (orvisk_test::Pace pace : {orvisk_test::Pace::Paced, orvisk_test::Pace::AtOnce})
    {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        Host(CRect(60, 40, 760, 600));
        CTestPane* pFirst = Docked(471, CSize(220, 300), CBRS_ALIGN_LEFT, kSmart);
        CTestPane* pSecond = pFirst != NULL ? Tab(pFirst, 472, kSmart) : NULL;
        ASSERT_NE(pSecond, (CTestPane*)NULL);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
        ASSERT_TRUE(pTabbed != NULL && TabbedBarOf(pSecond) == pTabbed);
        ASSERT_TRUE(pTabbed->GetDockingMode() & RAZP_DOCK_MODE_SMART);
        ASSERT_TRUE(pTabbed->FloatControlBar(CRect(800, 120, 1060, 420), RAZP_DM_UNKNOWN));
        PumpMessages(60);
        CRAZPMiniFrameWnd* pFrame = pTabbed->GetParentMiniFrame(TRUE);
        ASSERT_NE(pFrame, (CRAZPMiniFrameWnd*)NULL);
        ASSERT_TRUE(pFrame->IsWindowVisible());
        pTabbed->GetTabWnd()->SetActiveTab(pTabbed->GetTabWnd()->GetTabFromHwnd(pSecond->GetSafeHwnd()));
        pTabbed->GetTabWnd()->RecalcLayout();
        PumpMessages(30);
        orvisk_test::Activate(pFrame->GetSafeHwnd());

        const CPoint ptPress =
            TabOnScreen(pTabbed, pTabbed->GetTabWnd()->GetTabFromHwnd(pSecond->GetSafeHwnd())).CenterPoint();
        // In the bar's frame, above the strip: the X server reports the
        // moves and the release of a quick drag to the pressed window alone.
        const CPoint ptRelease(ptPress.x - 40, WindowRect(pFrame).top + 60);
        orvisk_test::DragWithPace(ptPress, ptRelease, pace, [](DWORD ms) { PumpInput(ms); });
        EXPECT_TRUE(orvisk_test::PumpUntil(
            [&] {
                CRAZPMiniFrameWnd* p = pSecond->GetParentMiniFrame(TRUE);
                return pSecond->IsFloating() && p != NULL && p != pFrame && !p->IsCaptured() &&
                       ::GetCapture() == NULL;
            },
            5000));
        PumpInput(60);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        ASSERT_TRUE(pSecond->IsFloating());
        CRAZPMiniFrameWnd* pPaneFrame = pSecond->GetParentMiniFrame(TRUE);
        ASSERT_NE(pPaneFrame, (CRAZPMiniFrameWnd*)NULL);
        EXPECT_FALSE(pPaneFrame->IsCaptured());
        EXPECT_TRUE(pPaneFrame->IsWindowVisible());
        EXPECT_TRUE(pSecond->IsWindowVisible());
        const CRect rectLetGo = WindowRect(pPaneFrame);
        EXPECT_TRUE(rectLetGo.PtInRect(ptRelease))
            << rectLetGo.left << "," << rectLetGo.top << "," << rectLetGo.right << "," << rectLetGo.bottom;

        // The other pane floats, shown, in a frame of its own that is shown.
        EXPECT_TRUE(pFirst->IsFloating());
        EXPECT_TRUE(pFirst->IsWindowVisible());
        CRAZPMiniFrameWnd* pFirstFrame = pFirst->GetParentMiniFrame(TRUE);
        ASSERT_NE(pFirstFrame, (CRAZPMiniFrameWnd*)NULL);
        EXPECT_NE(pFirstFrame, pPaneFrame);
        EXPECT_TRUE(pFirstFrame->IsWindowVisible());
        EXPECT_FALSE(WindowRect(pFirst).IsRectEmpty());
        EXPECT_EQ(VisibleMarkerWindows(), 0);

        // Nothing follows the mouse any more; a click leaves it all where it is.
        const CPoint ptOn(ptRelease.x + 90, ptRelease.y + 60);
        MoveCursor(ptOn);
        orvisk_test::ClickHere();
        PumpInput(60);
        EXPECT_EQ(WindowRect(pPaneFrame), rectLetGo);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        EXPECT_TRUE(pFirstFrame->IsWindowVisible());
        EXPECT_EQ(VisibleMarkerWindows(), 0);
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}

// The central group over a docked pane, with another floating frame lying
// under the group's left marker: on that marker the group stays on the
// pane, the place marker shows the pane's left part, and the drop docks
// the dragged pane there.
TEST_P(GesturePathTest, OnTheCentralGroupsMarkerOverAFloatingFrameThePaneUnderTheGroupStaysTheTarget)
{
    orvisk_test::ScopedInputPath path(GetParam());
    Host(CRect(60, 40, 900, 700));
    CTestPane* pTarget = Docked(431, CSize(240, 300), CBRS_ALIGN_LEFT, kSmart);
    CTestPane* pFloater = FloatedPane(432, kSmart, CRect(560, 450, 690, 560));
    CTestPane* pPane = FloatedPane(433, kSmart, CRect(560, 160, 760, 310));
    ASSERT_TRUE(pTarget != NULL && pFloater != NULL && pPane != NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CRect rectTarget = WindowRect(pTarget);
    const CPoint ptCentre = rectTarget.CenterPoint();
    // The floating frame covers the left marker's place, not the group's
    // centre.
    CRAZPMiniFrameWnd* pFloaterFrame = pFloater->GetParentMiniFrame(TRUE);
    pFloaterFrame->SetWindowPos(NULL, ptCentre.x - 150, ptCentre.y - 50, 130, 110, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(30);

    CPoint ptNow;
    CRAZPSmartDockingManager* pSD = StartSmartDrag(pPane, ptNow);
    ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
    const CPoint ptBody(ptCentre.x, rectTarget.bottom - 40);
    MoveInSteps(ptNow, ptBody, 8);
    MoveInSteps(ptBody, ptCentre, 4);
    ASSERT_TRUE(pSD->IsCentralGroupShown());
    CRAZPSDCentralGroup* pGroup = pSD->GetCentralGroup();
    const CRect rectGroup = WindowRect(&pGroup->m_Wnd);
    ASSERT_LE(std::abs(rectGroup.CenterPoint().x - ptCentre.x), 1);
    const CPoint ptLeft = rectGroup.TopLeft() + CSize(10, 44);
    ASSERT_TRUE(WindowRect(pFloaterFrame).PtInRect(ptLeft));

    MoveInSteps(ptCentre, ptLeft, 4);
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_CENTRAL_LEFT);
    EXPECT_TRUE(pSD->IsCentralGroupShown());
    EXPECT_EQ(WindowRect(&pGroup->m_Wnd), rectGroup);
    const CRect rectPlace = WindowRect(&pSD->GetPlaceMarker());
    EXPECT_TRUE(pSD->GetPlaceMarker().IsWindowVisible());
    EXPECT_EQ(rectPlace.left, rectTarget.left);
    EXPECT_EQ(rectPlace.top, rectTarget.top);
    EXPECT_LT(rectPlace.right, rectTarget.right);

    ReleaseLeft();
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
    PumpInput(60);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetDefaultSlider(), pTarget->GetDefaultSlider());
    EXPECT_LE(WindowRect(pPane).right, WindowRect(pTarget).left);
    EXPECT_TRUE(pFloater->IsFloating());
}

// A floating frame dragged over the docking area twice, each time carried
// over the central group standing in the same place: the group shows above
// the frame on the screen in both drags (the press raises the frame while
// the group is hidden).
TEST_P(GesturePathTest, TheCentralGroupShowsAboveTheDraggedFrameInEveryDrag)
{
    orvisk_test::ScopedInputPath path(GetParam());
    Host(CRect(60, 40, 900, 700));
    CTestPane* pPane = FloatedPane(434, kSmart, CRect(560, 160, 760, 310));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    CRect rectInner = m_pFrame->GetDockManager()->GetClientAreaBounds();
    m_pFrame->ClientToScreen(rectInner);
    const CPoint ptCentre = rectInner.CenterPoint();
    // The cursor above the group on the frame's caption, the frame's body
    // over the group's middle and right.
    const CPoint ptOver(ptCentre.x - 20, ptCentre.y - 60);
    for (int nDrag = 1; nDrag <= 2; nDrag++)
    {
        SCOPED_TRACE(nDrag);
        const CPoint ptGrab = CaptionPoint(pMiniFrame, 40);
        const CPoint ptAside = ptGrab + CSize(30, 20);
        PressLeft(ptGrab);
        MoveInSteps(ptGrab, ptAside, 3);
        MoveInSteps(ptAside, ptOver, 8);
        CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
        ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
        ASSERT_TRUE(pSD->IsCentralGroupShown());
        ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_NONE);
        CWnd* pGroup = &pSD->GetCentralGroup()->m_Wnd;
        const CRect rectGroup = WindowRect(pGroup);
        ASSERT_LE(std::abs(rectGroup.CenterPoint().x - ptCentre.x), 1);
        const CPoint ptMiddle = rectGroup.CenterPoint();
        const CPoint ptRight(rectGroup.right - 12, ptMiddle.y);
        ASSERT_TRUE(WindowRect(pMiniFrame).PtInRect(ptMiddle));
        ASSERT_TRUE(WindowRect(pMiniFrame).PtInRect(ptRight));
        for (const CPoint& pt : {ptMiddle, ptRight})
        {
            const COLORREF clrPainted = orvisk_test::PaintedPixel(pGroup->GetSafeHwnd(), pt);
            EXPECT_NE(clrPainted, pPane->m_clr);
            EXPECT_TRUE(orvisk_test::PumpUntil([&] { return orvisk_test::ShownPixel(pt) == clrPainted; }, 3000))
                << pt.x << "," << pt.y << ": " << std::hex << orvisk_test::ShownPixel(pt) << " not " << clrPainted;
        }
        ReleaseLeft();
        ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
        PumpInput(60);
        ASSERT_TRUE(pPane->IsFloating());
        ASSERT_EQ(pPane->GetParentMiniFrame(TRUE), pMiniFrame);
    }
}

// The central group over a pane docked along the frame's bottom edge, as
// high as the group with the side markers' margins: the group stands clear
// of the bottom side marker, which takes the mouse and docks the dragged
// pane along the edge below that pane.
TEST_P(GesturePathTest, OverAPaneAtTheBottomEdgeTheCentralGroupLeavesTheBottomMarkerFree)
{
    orvisk_test::ScopedInputPath path(GetParam());
    Host(CRect(60, 40, 900, 700));
    CTestPane* pBottom = Docked(441, CSize(300, 120), CBRS_ALIGN_BOTTOM, kSmart);
    CTestPane* pPane = FloatedPane(442, kSmart, CRect(560, 160, 760, 310));
    ASSERT_TRUE(pBottom != NULL && pPane != NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CRect rectBottom = WindowRect(pBottom);
    ASSERT_EQ(rectBottom.Height(), 120);

    CPoint ptNow;
    CRAZPSmartDockingManager* pSD = StartSmartDrag(pPane, ptNow);
    ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
    // Into the pane's body at its left end, away from the group.
    const CPoint ptBody(rectBottom.left + 30, rectBottom.bottom - 30);
    MoveInSteps(ptNow, ptBody, 8);
    ASSERT_TRUE(pSD->IsCentralGroupShown());
    ASSERT_EQ(pSD->GetCentralGroupTarget(), pBottom);
    CWnd* pMarker = &pSD->GetMarker(RAZP_SDM_BOTTOM)->m_wndBmp;
    ASSERT_TRUE(pMarker->IsWindowVisible());
    const CRect rectMarker = WindowRect(pMarker);
    const CRect rectGroup = WindowRect(&pSD->GetCentralGroup()->m_Wnd);
    CRect rectBoth;
    EXPECT_FALSE(rectBoth.IntersectRect(rectGroup, rectMarker))
        << "group " << rectGroup.left << "," << rectGroup.top << "," << rectGroup.right << "," << rectGroup.bottom
        << " marker " << rectMarker.left << "," << rectMarker.top << "," << rectMarker.right << ","
        << rectMarker.bottom;

    MoveInSteps(ptBody, rectMarker.CenterPoint(), 6);
    EXPECT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_BOTTOM);
    ReleaseLeft();
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
    PumpInput(60);
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_GE(WindowRect(pPane).top, WindowRect(pBottom).bottom);
}

// A floating pane released on the centre marker of the central group over a
// tabbed bar made of smart-docking panes (the bar itself keeps the default
// docking mode): the pane becomes the bar's next tab, where the preview tab
// stood, and neither its floating frame nor the preview tab remains.
TEST_P(GesturePathTest, OnTheCentreMarkerOverATabbedBarThePaneBecomesItsNextTab)
{
    orvisk_test::ScopedInputPath path(GetParam());
    CTestPane *pFirst = NULL, *pSecond = NULL, *pPane = NULL;
    CRAZPBaseTabbedBar* pTabbed = TabsAndAFloatingPane(451, pFirst, pSecond, pPane);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_EQ(pTabWnd->GetTabsNum(), 2);
    const HWND hwndFrame = pPane->GetParentMiniFrame(TRUE)->GetSafeHwnd();

    CPoint ptNow;
    CRAZPSmartDockingManager* pSD = OntoCentreMarker(pPane, pTabbed, ptNow);
    ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
    // The preview: a third tab in the strip.
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pTabWnd->GetTabsNum() == 3; }, 3000));

    ReleaseLeft();
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
    PumpInput(60);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetParent(), (CWnd*)pTabWnd);
    EXPECT_EQ(TabbedBarOf(pPane), pTabbed);
    EXPECT_FALSE(::IsWindow(hwndFrame) && ::IsWindowVisible(hwndFrame));
    // Three tabs, each a pane's: the preview's went.
    EXPECT_EQ(TabWindows(pTabWnd), Sorted({pFirst, pSecond, pPane}));
}

// Over the centre marker of a tabbed bar, with its preview tab in the strip,
// the drag ends without a drop: by Escape (the pane docks back where it came
// from) or by a cancel (it stays floating, its frame shown). The preview tab
// goes either way, and a later drag of the floating frame over the marker
// and off it leaves none behind either.
TEST_P(GesturePathTest, EscapeOrACancelOnTheCentreMarkerLeavesNoPreviewTab)
{
    orvisk_test::ScopedInputPath path(GetParam());
    for (bool bEscape : {true, false})
    {
        SCOPED_TRACE(bEscape ? "Escape" : "cancel");
        CTestPane *pFirst = NULL, *pSecond = NULL, *pPane = NULL;
        CRAZPBaseTabbedBar* pTabbed = TabsAndAFloatingPane(461, pFirst, pSecond, pPane);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
        const std::vector<CWnd*> tabsBefore = Sorted({pFirst, pSecond});
        ASSERT_EQ(TabWindows(pTabWnd), tabsBefore);
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);

        CPoint ptNow;
        CRAZPSmartDockingManager* pSD = OntoCentreMarker(pPane, pTabbed, ptNow);
        ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pTabWnd->GetTabsNum() == 3; }, 3000));
        if (bEscape)
        {
            orvisk_test::PressKey(VK_ESCAPE);
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pSD->IsStarted(); }, 3000));
        }
        else
            pMiniFrame->SendMessage(WM_CANCELMODE);
        ReleaseLeft();
        ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
        PumpInput(60);
        EXPECT_FALSE(pSD->IsStarted());
        EXPECT_EQ(TabWindows(pTabWnd), tabsBefore);
        if (bEscape)
        {
            EXPECT_FALSE(pPane->IsFloating());
            ASSERT_NE(pPane->GetDefaultSlider(), (CRAZPSlider*)NULL);
            EXPECT_EQ(pPane->GetDefaultSlider()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
        }
        else
        {
            ASSERT_EQ(pPane->GetParentMiniFrame(TRUE), pMiniFrame);
            EXPECT_TRUE(pMiniFrame->IsWindowVisible());
            // Again onto the marker, then off it into the view and let go.
            pSD = OntoCentreMarker(pPane, pTabbed, ptNow);
            ASSERT_NE(pSD, (CRAZPSmartDockingManager*)NULL);
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pTabWnd->GetTabsNum() == 3; }, 3000));
            const CPoint ptView = WindowRect(m_pFrame->m_pView).CenterPoint() + CSize(0, 60);
            MoveInSteps(ptNow, ptView, 6);
            EXPECT_EQ(TabWindows(pTabWnd), tabsBefore);
            ReleaseLeft();
            ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
            PumpInput(60);
            EXPECT_TRUE(pPane->IsFloating());
            EXPECT_EQ(TabWindows(pTabWnd), tabsBefore);
        }
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}

// Counts the activations (WM_ACTIVATE with WA_ACTIVE or WA_CLICKACTIVE)
// that reach one window of this thread.
class CActivationCounter
{
public:
    explicit CActivationCounter(HWND hwnd) : m_hwnd(hwnd)
    {
        s_pCurrent = this;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, Hook, NULL, ::GetCurrentThreadId());
    }
    ~CActivationCounter()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pCurrent = NULL;
    }
    int m_nActivations = 0;

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
        if (nCode == HC_ACTION && s_pCurrent != NULL && pMsg->hwnd == s_pCurrent->m_hwnd &&
            pMsg->message == WM_ACTIVATE && LOWORD(pMsg->wParam) != WA_INACTIVE)
            s_pCurrent->m_nActivations++;
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static inline CActivationCounter* s_pCurrent = NULL;
    HWND m_hwnd;
    HHOOK m_hHook = NULL;
};

// A click on the caption of an inactive floating frame activates it, also
// when its pane takes no focus when it floats; a drag of the caption moves
// the frame from the first press and activates it as well. (Wine makes a
// popup window a managed X window the first time it is activated; on a
// display without a window manager the X focus then leaves the application:
// the activation is read as it reaches the frame.)
TEST_P(GesturePathTest, AClickOnAnInactiveFloatingFramesCaptionActivatesIt)
{
    orvisk_test::ScopedInputPath path(GetParam());
    Host(CRect(60, 40, 900, 700));
    CTestPane* pPane = FloatedPane(405, RAZP_DOCK_MODE_IMMEDIATE, CRect(420, 200, 640, 350));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    ASSERT_FALSE(pPane->TakesFocusOnFloat());
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    for (bool bDrag : {false, true})
    {
        SCOPED_TRACE(bDrag ? "drag" : "click");
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        PumpMessages(30);
        ASSERT_EQ(::GetActiveWindow(), m_pFrame->GetSafeHwnd());
        const CRect rectBefore = WindowRect(pMiniFrame);
        // Apart from the click, whose press would make a double click with it.
        const CPoint ptGrab = CaptionPoint(pMiniFrame, bDrag ? 100 : 40);
        CActivationCounter activations(pMiniFrame->GetSafeHwnd());
        PressLeft(ptGrab);
        if (bDrag)
            MoveInSteps(ptGrab, ptGrab + CSize(50, 40), 5);
        // Not before the release: the move keeps the mouse.
        EXPECT_EQ(activations.m_nActivations, 0);
        ReleaseLeft();
        ASSERT_TRUE(orvisk_test::PumpUntil([] { return ::GetCapture() == NULL; }, 5000));
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return activations.m_nActivations > 0; }, 2000));
        EXPECT_EQ(WindowRect(pMiniFrame), rectBefore + (bDrag ? CPoint(50, 40) : CPoint(0, 0)));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, GesturePathTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         [](const ::testing::TestParamInfo<InputPath>& info) {
                             return orvisk_test::InputPathName(info.param);
                         });

}  // namespace ORVISK_TEST_FILE
