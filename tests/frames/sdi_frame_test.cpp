// The SDI frame on the screen: made by LoadFrame with a menu bar, toolbars
// and a docking pane; layout at every window size; the bar commands; the
// frame list; user toolbars; window placement with a test workspace.
#include "frames_test_host.h"
#include "RAZPFramePlacement.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPBaseControlBar.h"
#include "gdi_probe.h"
#include "input_helpers.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPToolbarButton.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frames_test;

// The search compares pointer values and does not touch the frame, so the address of a frame that
// is already destroyed can still be looked up, as the listing test does with pOld.
BOOL IsListed(CFrameWnd* pFrame)
{
    return g_allFrames.Find(pFrame) != NULL;
}

// Records what a command's update handler did.
class CRecordingCmdUI : public CCmdUI
{
public:
    // Kept apart from bEnabled so that a handler that called Enable(FALSE) can be told from one
    // that did not call Enable.
    BOOL bEnableCalled = FALSE;
    BOOL bEnabled = FALSE;
    // -1 means SetCheck was not called; a handler that does call it leaves the value it passed,
    // such as 0 or 1.
    int nCheck = -1;
    void Enable(BOOL bOn = TRUE) override
    {
        // The base class is not called: CCmdUI would go on to change a menu item or a control, and
        // these tests attach neither.
        bEnableCalled = TRUE;
        bEnabled = bOn;
    }
    void SetCheck(int nCheck_ = 1) override { nCheck = nCheck_; }
};

class SdiFrameTest : public ::testing::Test
{
protected:
    CSdiTestFrame* pFrame = NULL;
    void SetUp() override
    {
        // Each test of the fixture gets a fresh frame, so the bars a test hides or the toolbars it
        // creates do not reach the next one.
        pFrame = CreateSdiFrame();
        ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    }
    // Destroys whatever pFrame holds at the end. A test that destroys the frame itself must set
    // pFrame to NULL, or the same frame would be destroyed a second time here.
    void TearDown() override { DestroyFrame(pFrame); }

    // Compares the view's client area with the area the dock manager leaves after placing the
    // bars. The text in what names the window state in a failure message. A failed ASSERT leaves
    // this helper but not the calling test.
    void ExpectViewFillsClientArea(const char* what)
    {
        CWnd* pView = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
        ASSERT_NE(pView, (CWnd*)NULL);
        const CRect rectBounds = pFrame->GetDockManager()->GetClientAreaBounds();
        // The view's client area (its window has the client edge of views).
        CRect rectViewClient;
        pView->GetClientRect(rectViewClient);
        // The view's rectangle goes through screen coordinates into the frame's client
        // coordinates, the system the dock manager's bounds are compared in.
        pView->ClientToScreen(rectViewClient);
        pFrame->ScreenToClient(rectViewClient);
        EXPECT_EQ(rectViewClient, rectBounds) << what;
        // Two empty rectangles at the same place would also compare equal, so the area must have
        // some size as well.
        EXPECT_FALSE(rectBounds.IsRectEmpty()) << what;
    }
};

TEST_F(SdiFrameTest, LoadFrameGivesTheWindowMenuToTheMenuBarAndTheViewTheRemainingArea)
{
    // A window menu left on the frame would be drawn in addition to the menu bar.
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
    EXPECT_EQ(pFrame->Impl().GetMenuBar(), &pFrame->m_wndMenuBar);
    HMENU hDefault = pFrame->Impl().GetDefaultMenu();
    ASSERT_TRUE(::IsMenu(hDefault));
    EXPECT_EQ(::GetMenuItemCount(hDefault), 3);
    EXPECT_EQ(pFrame->m_wndMenuBar.GetMenu(), hDefault);
    // The frame forgets the menu it handed over: only the bar destroys it.
    EXPECT_EQ(pFrame->m_hMenuDefault, (HMENU)NULL);
    EXPECT_NE(pFrame->m_hAccelTable, (HACCEL)NULL);
    EXPECT_NE((HICON)::GetClassLongPtr(pFrame->GetSafeHwnd(), GCLP_HICON), (HICON)NULL);

    ExpectViewFillsClientArea("normal");
    pFrame->ShowWindow(SW_MAXIMIZE);
    PumpMessages(30);
    ExpectViewFillsClientArea("maximized");
    pFrame->ShowWindow(SW_MINIMIZE);
    PumpMessages(30);
    // Windows gives a minimized window an empty client area; neither the view nor the bounds may
    // shrink to it.
    ExpectViewFillsClientArea("minimized");
    // The frame was maximized before it was minimized, so this first restore brings it back
    // maximized. The second SW_RESTORE below returns it to its normal size.
    pFrame->ShowWindow(SW_RESTORE);
    PumpMessages(30);
    ExpectViewFillsClientArea("restored from minimized");
    pFrame->ShowWindow(SW_RESTORE);
    PumpMessages(30);
    ExpectViewFillsClientArea("restored");
    // The bars above the view: the view starts below the toolbars.
    CRect rectBar = ChildRectInParent(&pFrame->m_wndToolBar);
    EXPECT_GE(ChildRectInParent(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)).top, rectBar.bottom);
}

TEST_F(SdiFrameTest, TheFrameIsListedFromCreateToDestroy)
{
    EXPECT_TRUE(IsListed(pFrame));
    // Listed once however often it is added.
    CRAZPFrameImpl::AddFrame(pFrame);
    // Walks the whole list and adds 1 for each entry equal to pFrame, so a duplicate made by the
    // extra AddFrame would give 2.
    int nCount = 0;
    for (POSITION pos = g_allFrames.GetHeadPosition(); pos != NULL;)
        nCount += g_allFrames.GetNext(pos) == pFrame;
    EXPECT_EQ(nCount, 1);

    // A frame that is being created is listed in its WM_CREATE already.
    struct CProbeFrame : public CRAZPFrameWnd
    {
        // Both flags start at the value the test rejects, so a message that never arrives fails
        // the test too.
        BOOL bListedInCreate = FALSE;
        BOOL bListedInDestroy = TRUE;
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            // The base class handles the message first; the flags therefore show the list as the
            // frame's own WM_CREATE and WM_DESTROY handling left it.
            const LRESULT lResult = CRAZPFrameWnd::WindowProc(msg, wParam, lParam);
            if (msg == WM_CREATE)
                bListedInCreate = g_allFrames.Find(this) != NULL;
            if (msg == WM_DESTROY)
                bListedInDestroy = g_allFrames.Find(this) != NULL;
            return lResult;
        }
        // The probe lives on the stack, while CFrameWnd deletes the object in PostNcDestroy; the
        // empty override prevents that.
        void PostNcDestroy() override {}
    } probe;
    ASSERT_TRUE(probe.Create(NULL, _T("Probe"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    EXPECT_TRUE(probe.bListedInCreate);
    probe.DestroyWindow();
    EXPECT_FALSE(probe.bListedInDestroy);
    EXPECT_FALSE(IsListed(&probe));

    // Kept as an address for the lookup after the frame is gone; it must not be dereferenced then.
    CSdiTestFrame* pOld = pFrame;
    DestroyFrame(pFrame);
    // Keeps TearDown from destroying the same frame again.
    pFrame = NULL;
    EXPECT_FALSE(IsListed(pOld));
}

TEST_F(SdiFrameTest, ViewToolbarHidesAndShowsTheBarAndItsUpdateChecksIt)
{
    ASSERT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
    CRecordingCmdUI ui;
    ui.m_nID = ID_VIEW_TOOLBAR;
    // FALSE tells DoUpdate not to disable the item when no handler is found, so the recorder holds
    // just what the handler did.
    ui.DoUpdate(pFrame, FALSE);
    EXPECT_EQ(ui.nCheck, 1);

    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    PumpMessages(20);
    EXPECT_FALSE(pFrame->m_wndToolBar.IsWindowVisible());
    // A new recorder, because the first one still holds the check value 1.
    CRecordingCmdUI ui2;
    ui2.m_nID = ID_VIEW_TOOLBAR;
    ui2.DoUpdate(pFrame, FALSE);
    EXPECT_EQ(ui2.nCheck, 0);

    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    PumpMessages(20);
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
}

// Stands outside the fixture because it needs a frame made without its bars. OnCmdMsg is called
// directly since its return value tells whether a handler took the command.
TEST(SdiFrameWithoutBars, ViewToolbarGoesOnToOtherHandlers)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(FALSE);
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    // No bar 0xE800: neither the command nor its update is handled here.
    EXPECT_FALSE(pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_COMMAND, NULL, NULL));
    CRecordingCmdUI ui;
    ui.m_nID = ID_VIEW_TOOLBAR;
    ui.m_pOther = NULL;
    EXPECT_FALSE(pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &ui, NULL));
    // Still the start value: no handler set a check on the way.
    EXPECT_EQ(ui.nCheck, -1);
    DestroyFrame(pFrame);
}

// ---------------------------------------------------------------------------
// User toolbars
// ---------------------------------------------------------------------------

struct FreeIdCase
{
    UINT uiFirst;
    UINT uiLast;
    std::vector<UINT> alive;
    UINT uiExpected;
};

TEST_F(SdiFrameTest, FreeUserToolbarIdsFollowTheRangeAndTheLiveBars)
{
    // Both ends of the range belong to it, and 0xFFFFFFFF at either end means no range. The lowest
    // ID not in use wins: in 100..105 with 100 and 102 alive the answer is 101. With 100, 101 and
    // 102 all taken in 100..102 no ID is left, and the answer is 0.
    const FreeIdCase cases[] = {
        { 0xFFFFFFFF, 105, {}, 0 },
        { 100, 0xFFFFFFFF, {}, 0 },
        { 100, 102, { 100, 101, 102 }, 0 },
        { 100, 105, { 100, 102 }, 101 },
        { 100, 105, {}, 100 },
        { 100, 102, { 101, 102 }, 100 },
    };
    for (const FreeIdCase& c : cases)
    {
        CObList bars;
        std::vector<CWnd*> windows;
        for (UINT uiID : c.alive)
        {
            // Plain static controls stand for toolbars here: the cases differ just in the range
            // and in the control IDs that are alive.
            CWnd* pWnd = new CWnd;
            ASSERT_TRUE(pWnd->Create(_T("STATIC"), NULL, WS_CHILD, CRect(0, 0, 1, 1), pFrame, uiID));
            windows.push_back(pWnd);
            bars.AddTail(pWnd);
        }
        EXPECT_EQ(CRAZPFrameImpl::GetFreeCtrlBarID(c.uiFirst, c.uiLast, bars), c.uiExpected)
            << c.uiFirst << ".." << c.uiLast;
        for (CWnd* pWnd : windows)
        {
            // CWnd does not delete itself with its window, and the list does not own its entries,
            // so each window is destroyed and its object deleted here.
            pWnd->DestroyWindow();
            delete pWnd;
        }
    }
}

TEST_F(SdiFrameTest, UserToolbarsBeyondTheRangeShowTheLimitOnce)
{
    App().prompts.clear();
    // No range: every request is refused with the message.
    EXPECT_EQ(pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("User")), 0);
    ASSERT_EQ(App().prompts.size(), 1u);

    App().prompts.clear();
    // 2000 to 2002 inclusive gives three IDs, so three requests succeed and the fourth is refused.
    pFrame->Impl().SetUserToolbarRange(2000, 2002);
    for (int i = 0; i < 3; i++)
        EXPECT_NE(pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("User")), 0);
    EXPECT_TRUE(App().prompts.empty());
    EXPECT_EQ(pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("User")), 0);
    ASSERT_EQ(App().prompts.size(), 1u);
    // The message must name the limit, 3. The ASSERT on the size above keeps the index 0 valid.
    EXPECT_NE(App().prompts[0].find('3'), std::string::npos) << App().prompts[0];
    EXPECT_EQ(pFrame->Impl().GetUserToolbars().GetCount(), 3);
}

TEST_F(SdiFrameTest, DeletingUserToolbarsRemovesWindowObjectAndSavedState)
{
    pFrame->Impl().SetUserToolbarRange(2000, 2005);
    // The result of the message is the pointer to the new toolbar, or 0 when it was refused.
    CRAZPToolBar* pFloating = (CRAZPToolBar*)pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("Floating"));
    CRAZPToolBar* pDocked = (CRAZPToolBar*)pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("Docked"));
    ASSERT_NE(pFloating, (CRAZPToolBar*)NULL);
    ASSERT_NE(pDocked, (CRAZPToolBar*)NULL);
    // IDs are handed out from the low end of the range in order of creation.
    EXPECT_EQ(pFloating->GetDlgCtrlID(), 2000);
    EXPECT_EQ(pDocked->GetDlgCtrlID(), 2001);
    EXPECT_TRUE(pFloating->IsFloating());
    // One bar is docked and the other left floating, so that deletion is tried from both states.
    pFrame->DockControlBar(pDocked);
    PumpMessages(20);
    EXPECT_FALSE(pDocked->IsFloating());

    const CString strProfile = _T("Software\\Orvisk\\FramesTests\\UserBars");
    ASSERT_TRUE(pDocked->SaveState(strProfile));
    // The frame has to know the section the state was saved under; the deletion below is expected
    // to clear the bar's state from there.
    pFrame->Impl().m_strControlBarRegEntry = strProfile;

    // Not a user toolbar: refused, nothing changes.
    EXPECT_EQ(pFrame->SendMessage(RAZTOOLBAR_DELETE, 0, (LPARAM)&pFrame->m_wndToolBar), FALSE);
    EXPECT_TRUE(::IsWindow(pFrame->m_wndToolBar.GetSafeHwnd()));

    const int nLiveBefore = CRAZPBaseControlBar::GetLiveBarCount();
    // The handles are copied now because the toolbar objects are gone after the deletion and their
    // pointers cannot be used to ask.
    HWND hwndDocked = pDocked->GetSafeHwnd();
    HWND hwndFloating = pFloating->GetSafeHwnd();
    EXPECT_EQ(pFrame->SendMessage(RAZTOOLBAR_DELETE, 0, (LPARAM)pDocked), TRUE);
    EXPECT_EQ(pFrame->SendMessage(RAZTOOLBAR_DELETE, 0, (LPARAM)pFloating), TRUE);
    PumpMessages(30);
    EXPECT_FALSE(::IsWindow(hwndDocked));
    EXPECT_FALSE(::IsWindow(hwndFloating));
    EXPECT_EQ(CRAZPBaseControlBar::GetLiveBarCount(), nLiveBefore - 2);
    EXPECT_EQ(pFrame->Impl().GetUserToolbars().GetCount(), 0);
    // The saved state went with the bar.
    CRAZPToolBar probe;
    // FALSE means there was nothing left to remove for control ID 2001, the ID pDocked had when
    // its state was saved.
    EXPECT_FALSE(probe.RemoveStateFromRegistry(strProfile, -1, 2001));
}

TEST(SdiFrameOwnedBars, ClosingTheFrameDeletesEachOwnedBarOnce)
{
    // Counted before the frame exists, so that the bars the frame owns must all be gone for the
    // final count to match. One bar left behind would make it too high, one destroyed twice too
    // low.
    const int nLiveBefore = CRAZPBaseControlBar::GetLiveBarCount();
    CSdiTestFrame* pFrame = CreateSdiFrame(FALSE);
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->Impl().SetUserToolbarRange(2000, 2005);
    CRAZPToolBar* pFloating = (CRAZPToolBar*)pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("Floating"));
    CRAZPToolBar* pDocked = (CRAZPToolBar*)pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("Docked"));
    ASSERT_NE(pDocked, (CRAZPToolBar*)NULL);
    ASSERT_NE(pFloating, (CRAZPToolBar*)NULL);
    pFrame->DockControlBar(pDocked);
    // A bar torn off a popup menu, owned by the frame.
    CRAZPToolBar* pTornOff = new CRAZPToolBar;
    ASSERT_TRUE(pTornOff->Create(pFrame, 0x50402808, 2100));
    pTornOff->FloatControlBar(CRect(300, 300, 400, 330));
    pFrame->Impl().AddTearOffBar(pTornOff);
    // The torn-off bar's window dies first on its own.
    CRAZPMiniFrameWnd* pMini = pTornOff->GetParentMiniFrame(TRUE);
    if (pMini != NULL)
        pMini->DestroyWindow();
    PumpMessages(20);
    DestroyFrame(pFrame);
    EXPECT_EQ(CRAZPBaseControlBar::GetLiveBarCount(), nLiveBefore);
}

TEST(SdiFrameLeaks, FiftyFramesWithBarsLeaveNoWindowObjectOrGdiObjectBehind)
{
    // One round first: what is made once per process is made then.
    DestroyFrame(CreateSdiFrame(TRUE, CRect(40, 30, 500, 400), FALSE));
    // The baseline is taken after the warm-up round, so objects cached for the whole process do
    // not count as leaks.
    const LiveObjects before = LiveObjects::Now();
    for (int i = 0; i < 50; i++)
    {
        CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40 + i, 30 + i, 500 + i, 400 + i), FALSE);
        ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
        ASSERT_TRUE(::IsWindow(pFrame->m_wndPane.GetSafeHwnd()));
        // Makes sure each round really builds its bars; frames without bars could pass the leak
        // check without showing anything.
        ASSERT_GE(pFrame->GetDockManager()->GetBars().GetCount(), 4);
        // Closes the frame the way a user does. The frame may not be used after this.
        pFrame->SendMessage(WM_CLOSE);
        PumpMessages(5);
    }
    PumpMessages(30);
    ExpectNothingLeftSince(before);
}

// ---------------------------------------------------------------------------
// Window placement
// ---------------------------------------------------------------------------

TEST(FramePlacement, StartupShowCommandKeepsMinimizedAndMaximizedOnly)
{
    // Values 2, 3, 6 and 7, the minimized and maximized show commands, pass through. For the
    // others the second argument is returned, here SW_SHOWNORMAL, which is 1; so 5 gives 1.
    const struct { int nApp; int nExpected; } cases[] = {
        { 2, 2 }, { 3, 3 }, { 6, 6 }, { 7, 7 }, { 4, 1 }, { 5, 1 }, { 1, 1 }, { 0, 1 }, { 8, 1 }, { 10, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RAZPStartupShowCommand(c.nApp, SW_SHOWNORMAL), c.nExpected) << c.nApp;
    // Shows that the 1 in the table comes from the second argument: the same nApp of 1 now gives
    // SW_SHOWMAXIMIZED.
    EXPECT_EQ(RAZPStartupShowCommand(1, SW_SHOWMAXIMIZED), SW_SHOWMAXIMIZED);
}

TEST(FramePlacement, RestoredRectangleLandsInTheWorkArea)
{
    const CRect rectWork(0, 0, 1000, 700);
    // A rectangle past the left or top edge is moved in with its size kept: (-50, -20, 350, 280)
    // is 400 by 300 and becomes (0, 0, 400, 300). One that runs over the right or bottom edge
    // stays where it is. One wholly outside is refused, and a maximized window gets the whole work
    // area.
    const struct { CRect rect; int nShow; BOOL bResult; CRect expected; } cases[] = {
        { CRect(100, 100, 500, 400), SW_SHOWNORMAL, TRUE, CRect(100, 100, 500, 400) },
        { CRect(-50, -20, 350, 280), SW_SHOWNORMAL, TRUE, CRect(0, 0, 400, 300) },
        { CRect(900, 600, 1300, 900), SW_SHOWNORMAL, TRUE, CRect(900, 600, 1300, 900) },
        { CRect(2000, 2000, 2400, 2300), SW_SHOWNORMAL, FALSE, CRect() },
        { CRect(100, 100, 500, 400), SW_SHOWMAXIMIZED, TRUE, rectWork },
    };
    for (const auto& c : cases)
    {
        // Odd start values show that a refused placement leaves the output rectangle untouched.
        CRect rectResult(1, 2, 3, 4);
        EXPECT_EQ(RAZPPlaceRestoredWindow(c.rect, c.nShow, rectWork, rectResult), c.bResult);
        if (c.bResult)
            EXPECT_EQ(rectResult, c.expected);
        else
            EXPECT_EQ(rectResult, CRect(1, 2, 3, 4));
    }
}

// A workspace that records the state load after LoadFrame and whether the
// frame was still in full-screen mode when it was told of the close.
class CStateRecordingWorkspace : public CTestWorkspace
{
public:
    int nLoadState = 0;
    BOOL bProfileNull = FALSE;
    CRAZPFrameImpl* pLoadedImpl = NULL;
    // -1 until the workspace hears of the close, so 0 below proves both that it was told and that
    // full-screen mode was already off.
    int nFullScreenAtClosing = -1;
    BOOL LoadState(LPCTSTR lpszProfileSection, CRAZPFrameImpl* pImpl) override
    {
        ++nLoadState;
        bProfileNull = lpszProfileSection == NULL;
        pLoadedImpl = pImpl;
        return TRUE;
    }
    void OnClosingMainFrame(CRAZPFrameImpl* pImpl) override
    {
        // Read before the base class runs, so that its handling cannot change the answer.
        nFullScreenAtClosing = pImpl->GetFullScreenImpl().IsFullScreen();
        CTestWorkspace::OnClosingMainFrame(pImpl);
    }
};

TEST(FramePlacement, WithAWorkspaceTheStateLoadsAfterLoadFrameAndClosingLeavesFullScreenFirst)
{
    CStateRecordingWorkspace ws;
    // Has to be set before the frame is created, because the state load is expected during
    // creation.
    g_pWorkspaceManager = &ws;
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 570, 420));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    EXPECT_EQ(ws.nLoadState, 1);
    EXPECT_TRUE(ws.bProfileNull);
    EXPECT_EQ(ws.pLoadedImpl, &pFrame->Impl());

    pFrame->EnableFullScreenMode(0x8F10);
    pFrame->ShowFullScreen();
    PumpMessages(40);
    // Without this check a frame that never entered full-screen mode would also report 0 at
    // closing.
    ASSERT_TRUE(pFrame->IsFullScreen());
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(30);
    EXPECT_EQ(ws.nClosing, 1);
    EXPECT_EQ(ws.nFullScreenAtClosing, 0) << "the frame left full-screen mode before the workspace heard of the close";
    EXPECT_TRUE(ws.bStored);
    // ws is a local object, so the global pointer must not outlive it.
    g_pWorkspaceManager = NULL;
}

TEST(FramePlacement, WorkspacePlacementIsRestoredAndStored)
{
    WorkspaceScope scope;
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);

    // Maximized: the frame fills the work area of the nearest monitor.
    scope.ws.bHasPlacement = TRUE;
    // A stored size of 300 by 200, plainly different from the work area, shows that the maximized
    // command decides the result.
    scope.ws.rectStored = CRect(rectWork.left + 30, rectWork.top + 40, rectWork.left + 330, rectWork.top + 240);
    scope.ws.nStoredShowCmd = SW_SHOWMAXIMIZED;
    // This frame never gets a window; RestorePosition is tried on the structure alone.
    CSdiTestFrame frame;
    CREATESTRUCT cs = {};
    cs.hInstance = AfxGetInstanceHandle();
    // Marker values: left alone, they give the rectangle (5, 6, 12, 14), since 5 + 7 = 12 and 6 +
    // 8 = 14.
    cs.x = 5;
    cs.y = 6;
    cs.cx = 7;
    cs.cy = 8;
    frame.Impl().RestorePosition(cs);
    EXPECT_EQ(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), rectWork);

    // Off every work area: ignored.
    scope.ws.nStoredShowCmd = SW_SHOWNORMAL;
    scope.ws.rectStored = CRect(-5000, -5000, -4700, -4800);
    cs.x = 5;
    cs.y = 6;
    cs.cx = 7;
    cs.cy = 8;
    frame.Impl().RestorePosition(cs);
    EXPECT_EQ(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), CRect(5, 6, 12, 14));

    // Store: work-area coordinates become screen coordinates.
    scope.ws.bHasPlacement = FALSE;
    // With no stored placement the new frame keeps the rectangle given here.
    CSdiTestFrame* pFrame = CreateSdiFrame(FALSE, CRect(60, 50, 460, 350));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    WINDOWPLACEMENT wp;
    memset(&wp, 0, sizeof(wp));
    // GetWindowPlacement requires the length to be filled in before the call.
    wp.length = sizeof(wp);
    ::GetWindowPlacement(pFrame->GetSafeHwnd(), &wp);
    ASSERT_TRUE(pFrame->Impl().StoreWindowPlacement());
    CRect rectExpected = wp.rcNormalPosition;
    // Windows reports the normal position relative to the work area's origin. With a work area
    // starting at (0, 40), a top of 50 is 90 on the screen.
    rectExpected.OffsetRect(rectWork.left, rectWork.top);
    EXPECT_EQ(scope.ws.rectStore, rectExpected);
    EXPECT_EQ(scope.ws.nStoreShowCmd, SW_SHOWNORMAL);
    // Closing the frame tells the workspace and stores the placement.
    scope.ws.bStored = FALSE;
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    EXPECT_EQ(scope.ws.nClosing, 1);
    EXPECT_TRUE(scope.ws.bStored);
}

// The toolkit tip remembers the toolbar button the mouse rested on when its
// text was set; a bar that drops its buttons while the tip lives leaves the
// tip with no button, and no image of one gone.
class CHotButtonTip : public CRAZPToolTipCtrl
{
public:
    using CRAZPToolTipCtrl::GetHotButton;
};

TEST(SdiFrameToolTip, ATipForgetsTheButtonItsBarDropped)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 640, 440));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    CRAZPToolBar& bar = pFrame->m_wndToolBar;
    CRAZPToolbarButton* pButton = NULL;
    // Takes the first button that has an image and a visible place on the bar; the icon size check
    // needs the one and the mouse position the other.
    for (int i = 0; i < bar.GetCount() && pButton == NULL; i++)
        if (bar.GetButton(i)->GetImage() >= 0 && !bar.GetButton(i)->Rect().IsRectEmpty())
            pButton = bar.GetButton(i);
    ASSERT_NE(pButton, (CRAZPToolbarButton*)NULL);
    // Allocated on the heap because the tooltip factory deletes it at the end.
    CHotButtonTip* pTip = new CHotButtonTip;
    ASSERT_TRUE(pTip->Create(&bar, TTS_ALWAYSTIP | TTS_NOPREFIX));

    CPoint pt = pButton->Rect().CenterPoint();
    bar.ClientToScreen(&pt);
    // The real cursor must rest on the button before SetDescription, since the tip looks up the
    // button under the mouse when its text is set.
    orvisk_test::MoveCursorTo(pt);
    pTip->SetDescription(_T("details"));
    ASSERT_EQ(pTip->GetHotButton(), pButton);
    EXPECT_NE(pTip->GetIconSize(), CSize(0, 0));

    // pButton points to a removed button from here on and is not used again; the tip must have
    // dropped its own pointer as well.
    bar.RemoveAllButtons();
    EXPECT_EQ(pTip->GetHotButton(), (CRAZPToolbarButton*)NULL);
    EXPECT_EQ(pTip->GetIconSize(), CSize(0, 0));
    CToolTipCtrl* pToolTip = pTip;
    // The tip goes before the frame, while the toolbar it was created on still exists.
    CRAZPToolTipFactory::DeleteToolTip(pToolTip);
    DestroyFrame(pFrame);
}

}  // namespace
