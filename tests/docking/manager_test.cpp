// The dock manager: the layout pass, docking by ID, the bar lists, finding
// bars, the bars menu, command routing and print preview.
#include <gtest/gtest.h>
#include "RAZPSmartDockingManager.h"
#include "dock_test_host.h"

namespace ORVISK_TEST_FILE {

using namespace dock_test;

// Runs the dock manager inside a real host frame: the tests dock, float, hide or destroy bars and
// then read window rectangles, parents and the manager's lists. SetUp creates the host and takes
// its manager, Docked creates a bar and docks it by dock-bar ID, and TearDown destroys the host.
// The tests that check the view's position call RecalcLayout between docking and measuring.
// Rectangles are compared in screen coordinates, except for the clamp test, which works on plain
// numbers.
class DockManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateHost();
        // A failure here leaves SetUp before the manager is read through a null frame, and gtest
        // then skips the test body. TearDown still runs.
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
        m_pManager = m_pFrame->GetDockManager();
    }
    void TearDown() override { DestroyHost(m_pFrame); }
    // The default flags let the bar float. A bar that can neither float nor be resized would be
    // listed by the manager instead of entering the dock bar.
    CTestBar* Docked(UINT nID, CSize size, UINT nDockBarID, DWORD dwFlags = RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE)
    {
        CTestBar* pBar = CreateBar(m_pFrame, nID, size, RGB(200, 60, 60), dwFlags);
        // EXPECT, because a gtest ASSERT may only stand in a function that returns void. A refused
        // dock is reported and the bar is still returned.
        EXPECT_TRUE(m_pFrame->DockControlBar(pBar, nDockBarID));
        return pBar;
    }
    CHostFrame* m_pFrame = NULL;
    CRAZPDockManager* m_pManager = NULL;
};

TEST_F(DockManagerTest, LayoutGivesEachBarItsStripAndTheViewTheRest)
{
    // The second number of the size is the thickness on whichever side the bar docks, so the
    // heights given here become widths on the left and right.
    Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    Docked(102, CSize(120, 20), AFX_IDW_DOCKBAR_BOTTOM);
    Docked(103, CSize(80, 40), AFX_IDW_DOCKBAR_LEFT);   // 40 wide on the left
    Docked(104, CSize(80, 30), AFX_IDW_DOCKBAR_RIGHT);  // 30 wide on the right
    m_pFrame->RecalcLayout();
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    const CRect rectView = WindowRect(m_pFrame->m_pView);
    // With a client area of (0, 0, 800, 600) the view would be (40, 26, 770, 580), and the left
    // strip checked below (0, 26, 40, 580).
    EXPECT_EQ(rectView, CRect(rectClient.left + 40, rectClient.top + 26, rectClient.right - 30,
                              rectClient.bottom - 20));
    // Top and bottom take the full width, left and right what is between.
    EXPECT_EQ(WindowRect(DockBar(m_pFrame, CBRS_ALIGN_TOP)),
              CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 26));
    EXPECT_EQ(WindowRect(DockBar(m_pFrame, CBRS_ALIGN_LEFT)),
              CRect(rectClient.left, rectClient.top + 26, rectClient.left + 40, rectClient.bottom - 20));
    // The manager keeps its bounds in the frame's client coordinates, so they are converted before
    // the comparison with the view's screen rectangle.
    CRect rectArea = m_pManager->GetClientAreaBounds();
    m_pFrame->ClientToScreen(rectArea);
    EXPECT_EQ(rectArea, rectView);
}

TEST_F(DockManagerTest, HiddenFixedBarTakesNoSpaceButAHiddenDockBarDoes)
{
    // A bar that can neither float nor be resized is only listed and laid
    // out as a strip of its own.
    CTestBar* pFixed = CreateBar(m_pFrame, 110, CSize(200, 18), RGB(1, 200, 1), 0);
    ASSERT_TRUE(m_pFrame->DockControlBar(pFixed, AFX_IDW_DOCKBAR_TOP));
    // The frame is still the parent, which shows that the top dock bar did not take this bar.
    EXPECT_EQ(pFixed->GetParent(), m_pFrame);
    Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    // The dock bar's strip of 26 and the fixed bar's own strip of 18 add up, so the view starts 44
    // pixels down.
    EXPECT_EQ(WindowRect(m_pFrame->m_pView).top, rectClient.top + 26 + 18);

    pFixed->ShowWindow(SW_HIDE);
    m_pFrame->RecalcLayout();
    // Hiding the fixed bar gives back its 18 pixels. The frame itself has not moved, so rectClient
    // can be used again.
    EXPECT_EQ(WindowRect(m_pFrame->m_pView).top, rectClient.top + 26);

    DockBar(m_pFrame, CBRS_ALIGN_TOP)->ShowWindow(SW_HIDE);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(WindowRect(m_pFrame->m_pView).top, rectClient.top + 26);
}

TEST_F(DockManagerTest, RefusedDockLeavesTheBarWhereItWas)
{
    CTestBar* pBar = Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    CRAZPDockBar* pTop = DockBar(m_pFrame, CBRS_ALIGN_TOP);
    // The row pointer is kept because an unchanged rectangle alone would not show a bar that was
    // taken out and put back in a new row.
    CRAZPDockBarRow* pRow = pBar->GetDockBarRow();
    const CRect rectBefore = WindowRect(pBar);
    // With the top as its one permitted side, the bar itself is the reason why the left dock bar
    // must refuse it.
    pBar->SetEnabledAlignment(CBRS_ALIGN_TOP);
    EXPECT_FALSE(m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(pBar->GetParentDockBar(), pTop);
    EXPECT_EQ(pBar->GetDockBarRow(), pRow);
    EXPECT_NE(pTop->GetControlBars().Find(pBar), (POSITION)NULL);
    EXPECT_EQ(WindowRect(pBar), rectBefore);
    EXPECT_TRUE(pTop->IsSane());
    // An unknown dock-bar ID docks nowhere either.
    EXPECT_FALSE(m_pFrame->DockControlBar(pBar, 0xE8AA));
    EXPECT_EQ(pBar->GetParentDockBar(), pTop);
}

TEST_F(DockManagerTest, ListOperationsRefuseDuplicatesAndUnknownTargets)
{
    CTestBar* pA = CreateBar(m_pFrame, 101, CSize(50, 20), 0, 0);
    CTestBar* pB = CreateBar(m_pFrame, 102, CSize(50, 20), 0, 0);
    CTestBar* pC = CreateBar(m_pFrame, 103, CSize(50, 20), 0, 0);
    // Counted after the three bars are created, so the later difference of 2 stands for pA and pB
    // alone. The refused calls must add nothing.
    const int nBefore = (int)m_pManager->GetBars().GetCount();
    EXPECT_TRUE(m_pManager->AddControlBar(pA));
    EXPECT_FALSE(m_pManager->AddControlBar(pA));
    EXPECT_FALSE(m_pManager->InsertControlBar(pA, pA, TRUE));
    // The bar to insert is new, but its target pC is not in the list, so there is no position to
    // insert at.
    EXPECT_FALSE(m_pManager->InsertControlBar(pB, pC, TRUE));
    EXPECT_TRUE(m_pManager->InsertControlBar(pB, pA, FALSE));
    EXPECT_EQ((int)m_pManager->GetBars().GetCount(), nBefore + 2);
    // Removing an unlisted bar with a replacement appends the replacement.
    m_pManager->RemoveControlBar(pC, FALSE, FALSE, FALSE, pC);
    // pC was unlisted until now, having served only as a refused target, and is passed both as the
    // bar to remove and as its own replacement.
    EXPECT_EQ(m_pManager->GetBars().GetTail(), pC);
    m_pManager->RemoveControlBar(pA);
    EXPECT_EQ(m_pManager->GetBars().Find(pA), (POSITION)NULL);
    // With only dock bars listed before, an outer-edge insertion appends.
    CTestBar* pD = CreateBar(m_pFrame, 104, CSize(50, 20), 0, 0);
    EXPECT_TRUE(m_pManager->AddControlBar(pD, FALSE, FALSE, TRUE));
    EXPECT_EQ(m_pManager->GetBars().GetTail(), pD);
}

TEST_F(DockManagerTest, FindBarByIDFindsDockedAndFloatingBars)
{
    CTestBar* pDocked = Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pFloating = Docked(102, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pFloating->FloatControlBar(CRect(400, 400, 520, 426), RAZP_DM_UNKNOWN));
    EXPECT_EQ(m_pManager->FindBarByID(101, FALSE), pDocked);
    // The second argument decides whether floating bars are searched: 102 is missed with FALSE and
    // found with TRUE, while the frame's lookup below finds it without a flag.
    EXPECT_EQ(m_pManager->FindBarByID(102, FALSE), (CRAZPBaseControlBar*)NULL);
    EXPECT_EQ(m_pManager->FindBarByID(102, TRUE), pFloating);
    EXPECT_EQ(m_pFrame->GetControlBar(102), pFloating);
    EXPECT_EQ(m_pManager->FindBarByID(0xE81B, FALSE), DockBar(m_pFrame, CBRS_ALIGN_TOP));
    EXPECT_EQ(m_pManager->FindBarByID(999, TRUE), (CRAZPBaseControlBar*)NULL);
}

TEST_F(DockManagerTest, BarsMenuListsTheClosableBarsByName)
{
    Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    Docked(102, CSize(120, 26), AFX_IDW_DOCKBAR_LEFT, RAZP_DOCK_FLAG_FLOAT);  // cannot be closed
    CTestBar* pFloating = Docked(103, CSize(120, 26), AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(pFloating->FloatControlBar(CRect(400, 400, 520, 426), RAZP_DM_UNKNOWN));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_pManager->BuildBarsMenu(&menu, FALSE);
    // Three bars exist, but 102 was created without the close flag. The floating bar 103 counts
    // although it has left its dock bar.
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    CString str0, str1;
    menu.GetMenuString(0, str0, MF_BYPOSITION);
    menu.GetMenuString(1, str1, MF_BYPOSITION);
    EXPECT_EQ(str0, CString("Bar 101"));
    EXPECT_EQ(str1, CString("Bar 103"));
    // A menu item carries the ID of its bar as its command, which is why 101 is the command routed
    // below.
    EXPECT_EQ(menu.GetMenuItemID(0), 101u);
    // The bars menu is not enabled: commands are not routed to it.
    EXPECT_FALSE(m_pManager->OnCmdMsg(101, 0, NULL, NULL));
    EXPECT_FALSE(m_pFrame->OnCmdMsg(101, 0, NULL, NULL));
}

TEST_F(DockManagerTest, PrintPreviewHidesAndRestoresBarsAndSkipsDestroyedOnes)
{
    CTestBar* pA = Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pB = Docked(102, CSize(120, 26), AFX_IDW_DOCKBAR_BOTTOM);
    CTestBar* pFloating = Docked(103, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pFloating->FloatControlBar(CRect(400, 400, 520, 426), RAZP_DM_UNKNOWN));
    CRAZPMiniFrameWnd* pMiniFrame = pFloating->GetParentMiniFrame();

    m_pManager->SetPrintPreviewMode(TRUE, NULL);
    EXPECT_TRUE(m_pManager->IsPrintPreviewValid());
    EXPECT_FALSE(pA->IsWindowVisible());
    EXPECT_FALSE(pB->IsWindowVisible());
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());

    // A bar destroyed during the preview is skipped when the others return.
    pB->DestroyWindow();
    // Lets messages left over from the destruction run before the preview ends. pB is not used
    // after this point.
    PumpMessages(20);
    m_pManager->SetPrintPreviewMode(FALSE, NULL);
    EXPECT_FALSE(m_pManager->IsPrintPreviewValid());
    EXPECT_TRUE(pA->IsWindowVisible());
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
}

TEST_F(DockManagerTest, HideAllSkipsBarsDestroyedMeanwhile)
{
    CTestBar* pA = Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pB = Docked(102, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    CTestBar* pKeep = Docked(103, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    // Only bars with this style are hidden in place: pKeep goes without it and has to stay
    // visible.
    pA->SetBarStyle(pA->GetBarStyle() | CBRS_HIDE_INPLACE);
    pB->SetBarStyle(pB->GetBarStyle() | CBRS_HIDE_INPLACE);
    EXPECT_FALSE(m_pFrame->ShowAllControlBars(FALSE));
    EXPECT_FALSE(pA->IsWindowVisible());
    EXPECT_FALSE(pB->IsWindowVisible());
    EXPECT_TRUE(pKeep->IsWindowVisible());
    // Destroyed between hiding and showing, so that the second call meets a bar which was hidden
    // by the first and no longer has a window.
    pB->DestroyWindow();
    PumpMessages(20);
    m_pFrame->ShowAllControlBars(TRUE);
    EXPECT_TRUE(pA->IsWindowVisible());
    // Both flags are static, so one left set would outlast this frame and carry over into later
    // tests.
    EXPECT_FALSE(CRAZPDockManager::s_bLayoutDisabled);
    EXPECT_FALSE(CRAZPDockManager::s_bShowingAll);
}

TEST_F(DockManagerTest, HitTestOfTheDockSiteFindsOuterAndInnerSides)
{
    Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    DWORD dwAlignment = 0;
    BOOL bOuter = FALSE;
    // Just below the top dock bar: the inner top side.
    EXPECT_TRUE(m_pManager->HitTestDockSite(CPoint(rectClient.CenterPoint().x, rectClient.top + 30),
                                            dwAlignment, bOuter));
    // The bar is 26 high, so a point at top + 30 lies 4 pixels below it.
    EXPECT_EQ(dwAlignment, (DWORD)CBRS_ALIGN_TOP);
    EXPECT_FALSE(bOuter);
    // Just left of the outer edge.
    EXPECT_TRUE(m_pManager->HitTestDockSite(CPoint(rectClient.left - 5, rectClient.CenterPoint().y),
                                            dwAlignment, bOuter));
    EXPECT_EQ(dwAlignment, (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_TRUE(bOuter);
    EXPECT_FALSE(m_pManager->HitTestDockSite(rectClient.CenterPoint(), dwAlignment, bOuter));
}

TEST_F(DockManagerTest, ClampDockedSizeLimitsToHalfTheClientArea)
{
    // Set by hand to make the numbers independent of the host's size. A layout pass before the
    // checks could replace them.
    m_pManager->m_rectClientAreaBounds.SetRect(0, 0, 1000, 600);
    CRect rect(0, 0, 600, 300);
    EXPECT_TRUE(m_pManager->ClampDockedSize(rect, CBRS_ALIGN_LEFT));
    // Half of 1000 is 500, so the width of 600 is cut at the right. The height of 300 is not
    // limited on this side.
    EXPECT_EQ(rect, CRect(0, 0, 500, 300));
    rect.SetRect(0, 0, 400, 300);
    // The result tells whether the rectangle was changed: 400 is below the limit of 500.
    EXPECT_FALSE(m_pManager->ClampDockedSize(rect, CBRS_ALIGN_LEFT));
    EXPECT_EQ(rect, CRect(0, 0, 400, 300));
    rect.SetRect(0, 100, 1000, 500);
    EXPECT_TRUE(m_pManager->ClampDockedSize(rect, CBRS_ALIGN_BOTTOM));
    // The height of 400 exceeds half of 600, so the top moves from 100 to 200 while the bottom,
    // where the bar is docked, stays at 500.
    EXPECT_EQ(rect, CRect(0, 200, 1000, 500));
}

TEST_F(DockManagerTest, ABarThatNeitherFloatsNorResizesLeavesItsDockBarToBeListed)
{
    CTestBar* pBar = Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    CRAZPDockBar* pTop = DockBar(m_pFrame, CBRS_ALIGN_TOP);
    ASSERT_EQ(pBar->GetParentDockBar(), pTop);
    // Dropping the float flag after docking produces a bar that sits in a dock bar but now belongs
    // in the manager's list.
    pBar->SetDockingFlags(RAZP_DOCK_FLAG_CLOSE);
    ASSERT_FALSE(pBar->CanFloat());
    ASSERT_FALSE(pBar->CanBeResized());
    EXPECT_TRUE(m_pManager->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT, NULL));
    EXPECT_EQ(pTop->GetControlBars().Find(pBar), (POSITION)NULL);
    EXPECT_TRUE(pTop->IsSane());
    // Although the left dock bar was asked for, the bar ends in the manager's own list, appended
    // last.
    EXPECT_EQ(m_pManager->GetBars().GetTail(), pBar);
}

TEST_F(DockManagerTest, LockUpdateValidatesEveryBarAndWaitsForSmartDockingToEnd)
{
    CTestBar* pBar = Docked(101, CSize(120, 26), AFX_IDW_DOCKBAR_TOP);
    // Listed bars (the dock bars here) with pending paint are validated as
    // they are locked.
    CRAZPDockBar* pA = DockBar(m_pFrame, CBRS_ALIGN_TOP);
    CRAZPDockBar* pB = DockBar(m_pFrame, CBRS_ALIGN_BOTTOM);
    // No messages are pumped between here and the lock, so an ordinary WM_PAINT cannot be what
    // empties the update regions.
    pA->Invalidate();
    pB->Invalidate();
    m_pManager->LockUpdate(TRUE);
    EXPECT_TRUE(m_pManager->IsLocked());
    // GetUpdateRect returns zero when the window has no pending paint.
    EXPECT_FALSE(::GetUpdateRect(pA->GetSafeHwnd(), NULL, FALSE));
    EXPECT_FALSE(::GetUpdateRect(pB->GetSafeHwnd(), NULL, FALSE));
    m_pManager->LockUpdate(FALSE);
    EXPECT_FALSE(m_pManager->IsLocked());
    // While smart docking shows its markers a lock is refused; a release is not.
    m_pManager->StartSmartDocking(pBar);
    ASSERT_TRUE(m_pManager->IsSmartDockingStarted());
    m_pManager->LockUpdate(TRUE);
    EXPECT_FALSE(m_pManager->IsLocked());
    m_pManager->GetSmartDockingManager()->Stop();
    ASSERT_FALSE(m_pManager->IsSmartDockingStarted());
    m_pManager->LockUpdate(TRUE);
    EXPECT_TRUE(m_pManager->IsLocked());
    m_pManager->LockUpdate(FALSE);
}

}  // namespace
