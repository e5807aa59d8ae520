// The drag frame's tab previews with the real mouse: a placeholder tab in a
// tabbed bar under the cursor, a tab-shaped outline over a plain pane.
#include "tabbed_host.h"

#include "RAZPSmartDockingGroup.h"
#include "RAZPSmartDockingManager.h"
#include "screenshot.h"
#include "framework_pump.h"

namespace ORVISK_TEST_FILE {

using namespace tabbed_test;

class PreviewTest : public TabbedTest
{
};

TEST_F(PreviewTest, AnOutlineDragOverATabbedBarInsertsAPlaceholderTabUntilTheCursorLeaves)
{
    Host();
    CTestPane *pA = NULL, *pDragged = NULL;
    CRAZPBaseTabbedBar* pTabbed = TwoTabsAndAPane(901, pA, pDragged);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);

    const CPoint ptStart = PaneCaptionPoint(pDragged, 30);
    const CPoint ptOver = PaneCaptionPoint(pTabbed, 60);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptOver, 10);
    PumpMessages(40);
    ASSERT_EQ(pTabbed->GetTabsNum(), 3);
    CWnd* pPlaceholder = pTabbed->GetTabBar(2);
    ASSERT_NE(pPlaceholder, (CWnd*)NULL);
    EXPECT_EQ(pPlaceholder->GetDlgCtrlID(), -2);
    EXPECT_EQ(TabLabel(pTabbed, 2), _T("Pane 903"));

    // Off the bar, over the view: the placeholder goes.
    const CPoint ptAway = WindowRect(m_pFrame->m_pView).CenterPoint();
    MoveInSteps(ptOver, ptAway, 6);
    PumpMessages(40);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    // Back over it and released: the dragged pane becomes a real tab.
    MoveInSteps(ptAway, ptOver, 6);
    PumpMessages(40);
    EXPECT_EQ(pTabbed->GetTabsNum(), 3);
    ReleaseLeft();
    PumpMessages(80);
    ASSERT_EQ(pTabbed->GetTabsNum(), 3);
    EXPECT_EQ(pTabbed->GetTabBar(2), pDragged);
    EXPECT_EQ(TabbedBarOf(pDragged), pTabbed);
}

TEST_F(PreviewTest, OverAPlainPaneATabShapedOutlineIsDrawnAndTheScreenRestored)
{
    Host();
    CTestPane* pTarget = Docked(911, CSize(220, 300), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    CTestPane* pDragged = Docked(912, CSize(160, 300), CBRS_ALIGN_RIGHT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pDragged, (CTestPane*)NULL);
    PumpMessages(60);
    const CRect rectTarget = WindowRect(pTarget);
    HDC hdcScreen = ::GetDC(NULL);
    const orvisk_test::Image before =
        orvisk_test::CaptureDC(hdcScreen, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height());

    const CPoint ptStart = PaneCaptionPoint(pDragged, 30);
    const CPoint ptOver = PaneCaptionPoint(pTarget, 90);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptOver, 10);
    PumpMessages(60);
    const orvisk_test::Image during =
        orvisk_test::CaptureDC(hdcScreen, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height());
    orvisk_test::SaveScreenPng(CRect(rectTarget.left - 20, rectTarget.top - 20, rectTarget.right + 20,
                                     rectTarget.bottom + 20),
                               "docking_tabbed_tab_outline");

    // The outline: the body's frame from the top left corner, and the tab
    // (10 to 50 pixels from the left) below the body at the bottom edge.
    const int h = g_razpGlobalData.nTextHeightHorz;
    // The outline is drawn with a halftone pattern: a 2 x 2 block shows it.
    auto changed = [&](int x, int y) {
        for (int dy = 0; dy < 2; dy++)
            for (int dx = 0; dx < 2; dx++)
                if (before.At(x + dx, y + dy) != during.At(x + dx, y + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(changed(1, 1));
    EXPECT_TRUE(changed(rectTarget.Width() - 3, 1));
    EXPECT_TRUE(changed(30, rectTarget.Height() - 3));     // the tab's bottom edge
    EXPECT_FALSE(changed(70, rectTarget.Height() - 3));    // right of the tab: outside
    EXPECT_TRUE(changed(11, rectTarget.Height() - h + 1));  // the tab's left edge

    // Cancelled, the outline is erased: the screen is as before.
    pDragged->SendMessage(WM_CANCELMODE);
    ReleaseLeft();
    PumpMessages(80);
    const orvisk_test::Image after =
        orvisk_test::CaptureDC(hdcScreen, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height());
    ::ReleaseDC(NULL, hdcScreen);
    int nDiffer = 0;
    for (size_t i = 0; i < before.pixels.size(); i++)
        nDiffer += before.pixels[i] != after.pixels[i];
    EXPECT_EQ(nDiffer, 0);
    EXPECT_FALSE(pTarget->IsTabbed());
}

TEST_F(PreviewTest, WithSmartDockingTheCentreMarkerOverAPaneMakesATab)
{
    Host();
    const DWORD dwSmart = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART;
    CTestPane* pTarget = Docked(921, CSize(260, 300), CBRS_ALIGN_LEFT, dwSmart);
    ASSERT_NE(pTarget, (CTestPane*)NULL);
    CTestPane* pPane = CreatePane(m_pFrame, 922, CSize(200, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT, dwSmart);
    ASSERT_NE(pPane, (CTestPane*)NULL);
    pPane->SetWindowPos(NULL, 380, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(30);
    const CPoint ptStart = PaneCaptionPoint(pPane, 40);
    const CPoint ptFloat = ptStart + CSize(60, 60);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptFloat, 8);
    ASSERT_TRUE(pPane->IsFloating());
    CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
    ASSERT_TRUE(pSD != NULL && pSD->IsStarted());

    // Over the pane's body the central group stands centred on it, its
    // centre (tab) marker under the cursor at the pane's centre.
    const CPoint ptCentre = WindowRect(pTarget).CenterPoint();
    MoveInSteps(ptFloat, ptCentre, 10);
    MoveInSteps(ptCentre, ptCentre + CSize(1, 0), 1);
    EXPECT_TRUE(pSD->IsCentralGroupShown());
    EXPECT_TRUE(pSD->GetCentralGroup()->GetMarker(RAZP_SDM_CENTRAL_TAB)->IsVisible());
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_CENTRAL_TAB);
    orvisk_test::SaveScreenPng(WindowRect(m_pFrame), "docking_tabbed_smart_centre");
    ReleaseLeft();
    PumpMessages(80);
    EXPECT_FALSE(pSD->IsStarted());
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pPane);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(TabbedBarOf(pTarget), pTabbed);
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
}

// Pumps with the windows' pre-translation, as a framework's message loop does.
void PumpTranslated(DWORD dwMilliseconds)
{
    orvisk_test::PumpPreTranslated(dwMilliseconds);
}

TEST_F(PreviewTest, EscapeDuringATabbedBarsOutlineDragErasesTheOutlineAndChangesNothing)
{
    Host();
    CTestPane* pFirst = Docked(931, CSize(220, 300), CBRS_ALIGN_LEFT, RAZP_DOCK_MODE_STANDARD);
    ASSERT_NE(pFirst, (CTestPane*)NULL);
    CTestPane* pSecond = Tab(pFirst, 932, RAZP_DOCK_MODE_STANDARD);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pFirst);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    pTabbed->m_dwDockingMode = RAZP_DOCK_MODE_STANDARD;
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    pSecond->SetFocus();
    PumpTranslated(60);
    const CRect rectTabbed = WindowRect(pTabbed);
    const CRect rectFrame = WindowRect(m_pFrame);
    HDC hdcScreen = ::GetDC(NULL);
    const orvisk_test::Image before =
        orvisk_test::CaptureDC(hdcScreen, rectFrame.left, rectFrame.top, rectFrame.Width(), rectFrame.Height());

    const CPoint ptStart = PaneCaptionPoint(pTabbed, 40);
    const CPoint ptFar = WindowRect(m_pFrame->m_pView).CenterPoint();
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptFar, 8);
    PumpTranslated(40);
    ASSERT_TRUE(pTabbed->IsCaptionDragging());
    orvisk_test::PressKey(VK_ESCAPE);
    PumpTranslated(80);
    EXPECT_FALSE(pTabbed->IsCaptionDragging());
    ReleaseLeft();
    PumpTranslated(80);
    const orvisk_test::Image after =
        orvisk_test::CaptureDC(hdcScreen, rectFrame.left, rectFrame.top, rectFrame.Width(), rectFrame.Height());
    ::ReleaseDC(NULL, hdcScreen);
    EXPECT_FALSE(pTabbed->IsFloating());
    EXPECT_EQ(WindowRect(pTabbed), rectTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    int nDiffer = 0;
    for (size_t i = 0; i < before.pixels.size(); i++)
        nDiffer += before.pixels[i] != after.pixels[i];
    EXPECT_EQ(nDiffer, 0);
}

// Escape during a tabbed bar's outline drag into the view puts the bar back
// in its place, wherever the focus was before the press (the view, a tab),
// whether or not the message loop pre-translates the key, at the tests' pace
// and as a user makes it: press, moves, Escape and release with no pause.
TEST_F(PreviewTest, EscapeDuringATabbedBarsOutlineDragLeavesItDockedInItsPlace)
{
    struct Case
    {
        const char* pszName;
        bool bFocusInView;
        bool bPreTranslated;  // the loop pre-translates the keys
        bool bUserSpeed;
    };
    const Case cases[] = {
        {"focus in a tab", false, true, false},
        {"focus in the view", true, true, false},
        {"focus in a tab, keys not pre-translated", false, false, false},
        {"focus in the view, at a user's speed", true, true, true},
        {"focus in a tab, keys not pre-translated, at a user's speed", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Host();
        CTestPane* pOutput = Docked(941, CSize(300, 150), CBRS_ALIGN_BOTTOM, RAZP_DOCK_MODE_STANDARD);
        ASSERT_NE(pOutput, (CTestPane*)NULL);
        CTestPane* pCalls = Tab(pOutput, 942, RAZP_DOCK_MODE_STANDARD);
        ASSERT_NE(pCalls, (CTestPane*)NULL);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pOutput);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        pTabbed->m_dwDockingMode = RAZP_DOCK_MODE_STANDARD;
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        if (c.bFocusInView)
            m_pFrame->m_pView->SetFocus();
        else
            pCalls->SetFocus();
        PumpTranslated(60);
        const CRect rectTabbed = WindowRect(pTabbed);

        const CPoint ptStart = PaneCaptionPoint(pTabbed, 40);
        const CPoint ptFar = WindowRect(m_pFrame->m_pView).CenterPoint();
        orvisk_test::DragOptions options = Pace(8, true, true);
        options.keyBeforeRelease = VK_ESCAPE;
        if (c.bUserSpeed)
        {
            options.nSteps = 2;
            orvisk_test::Drag(ptStart, ptFar, options, [](DWORD) {});
        }
        else if (c.bPreTranslated)
        {
            orvisk_test::Drag(ptStart, ptFar, options, [](DWORD ms) { PumpTranslated(ms); });
        }
        else
        {
            orvisk_test::Drag(ptStart, ptFar, options, PumpMessages);
        }
        auto pump = [&] {
            if (c.bPreTranslated)
                orvisk_test::DispatchPendingPreTranslated();
            else
                orvisk_test::DispatchPending();
        };
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pTabbed->IsCaptionDragging() && ::GetCapture() == NULL; },
                                           5000, pump));
        orvisk_test::PumpFor(80, pump);
        EXPECT_FALSE(pTabbed->IsFloating());
        EXPECT_EQ(WindowRect(pTabbed), rectTabbed);
        EXPECT_EQ(pTabbed->GetTabsNum(), 2);
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

}  // namespace
