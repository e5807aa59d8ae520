// Mini frames: hit codes, caption buttons and their tooltips, roll-up,
// closing, the empty-frame rule, the floating-bar map, work-area keeping,
// the archive record and the tear-off loop.
#include <gtest/gtest.h>
#include <afxole.h>
#include <commctrl.h>
#include "RAZPCaptionButton.h"
#include "RAZPMiniFrameList.h"
#include "RAZPPopupMenu.h"
#include "dock_test_host.h"

namespace ORVISK_TEST_FILE {

using namespace dock_test;

// Checks mini frames through bars that Floated docks at the top, floats at a screen rectangle and
// returns with their parent frame. Some tests send messages straight to the frame, while others
// move the real cursor and pump messages so that timers can run. The tear-off loop does not return
// until its drag ends, so its tests set a timer beforehand to supply input from inside the loop.
// The floating-bar map and s_pLoadParentFrame are static members shared between tests, and
// TearDown releases a captured mouse before it destroys the host.
class MiniFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateHost();
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
    }
    void TearDown() override
    {
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        DestroyHost(m_pFrame);
    }
    // A bar floated at a screen rectangle; returns its mini frame.
    CRAZPMiniFrameWnd* Floated(UINT nID, DWORD dwFlags, CTestBar** ppBar = NULL,
                               const CRect& rect = CRect(300, 260, 460, 300))
    {
        CTestBar* pBar = CreateBar(m_pFrame, nID, rect.Size(), RGB(90, 90, 220), dwFlags);
        EXPECT_TRUE(m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
        EXPECT_TRUE(pBar->FloatControlBar(rect, RAZP_DM_UNKNOWN));
        if (ppBar != NULL)
            *ppBar = pBar;
        PumpMessages(30);
        return pBar->GetParentMiniFrame();
    }
    CHostFrame* m_pFrame = NULL;
};

TEST_F(MiniFrameTest, HitCodesOverBordersAndCornersAndTheCaption)
{
    CRAZPMiniFrameWnd* pMiniFrame = Floated(101, RAZP_DOCK_FLAG_FLOAT);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const CRect r = WindowRect(pMiniFrame);
    // The corner zones reach half a cursor along each edge. With a cursor 32 pixels wide, a is 16:
    // left + 15 on the top edge is still the corner, and left + 16 is the top border.
    const int a = ::GetSystemMetrics(SM_CXCURSOR) / 2;
    const int b = ::GetSystemMetrics(SM_CYCURSOR) / 2;
    struct Case
    {
        CPoint pt;
        LRESULT nHit;
    };
    const Case cases[] = {
        {CPoint(r.left + 1, r.top + 1), HTTOPLEFT},
        {CPoint(r.left + a - 1, r.top), HTTOPLEFT},
        {CPoint(r.left + a, r.top), HTTOP},
        {CPoint(r.CenterPoint().x, r.top + 1), HTTOP},
        {CPoint(r.right - 1, r.top + 1), HTTOPRIGHT},
        {CPoint(r.right - 1, r.CenterPoint().y), HTRIGHT},
        {CPoint(r.right - 1, r.bottom - b), HTBOTTOMRIGHT},
        {CPoint(r.CenterPoint().x, r.bottom - 1), HTBOTTOM},
        {CPoint(r.left, r.bottom - 1), HTBOTTOMLEFT},
        {CPoint(r.left, r.CenterPoint().y), HTLEFT},
        {CPoint(r.left - 5, r.top), HTNOWHERE},
        {CaptionPoint(pMiniFrame), HTCLIENT},
        {ClientAreaOnScreen(pMiniFrame).CenterPoint(), HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pMiniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.nHit)
            << c.pt.x - r.left << "," << c.pt.y - r.top;
    // Over the caption WM_NCHITTEST answers HTCLIENT, so Windows does not start its own move loop.
    // The frame's own test still tells the caption apart.
    EXPECT_EQ(pMiniFrame->HitTestCaption(CaptionPoint(pMiniFrame), TRUE), (UINT)HTCAPTION);
}

TEST_F(MiniFrameTest, CaptionButtonsStandFromTheRightWithTheirTooltips)
{
    CRAZPMiniFrameWnd* pPlain = Floated(101, RAZP_DOCK_FLAG_FLOAT);
    // A bar that can float but neither close nor roll up gives the frame no buttons, so the list
    // is empty rather than holding disabled ones.
    EXPECT_EQ(pPlain->GetCaptionButtonList().GetCount(), 0);

    CRAZPMiniFrameWnd* pMiniFrame =
        Floated(102, RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE | RAZP_DOCK_FLAG_ROLLUP, NULL,
                CRect(300, 380, 460, 420));
    ASSERT_EQ(pMiniFrame->GetCaptionButtonList().GetCount(), 2);
    CRAZPCaptionButton* pPin = pMiniFrame->FindCaptionButton(RAZP_HT_PIN);
    CRAZPCaptionButton* pClose = pMiniFrame->FindCaptionButton(RAZP_HT_FRAME_CLOSE);
    ASSERT_TRUE(pPin != NULL && pClose != NULL);
    CRect rectCaption;
    pMiniFrame->GetCaptionRect(rectCaption);
    EXPECT_EQ(pPin->GetRect().right, rectCaption.right);
    // The buttons are laid out leftwards with a gap of 4. A pin button 14 wide ending at 157
    // starts at 143, so the close button ends at 139.
    EXPECT_EQ(pClose->GetRect().right, pPin->GetRect().left - 4);
    EXPECT_EQ(pMiniFrame->GetCaptionButtonList().GetHead(), pPin);

    // The close button reports its hit code over it.
    CRect rectClose = pClose->GetRect();
    // From window-relative to screen coordinates, which WM_NCHITTEST expects.
    rectClose.OffsetRect(WindowRect(pMiniFrame).TopLeft());
    const CPoint ptClose = rectClose.CenterPoint();
    EXPECT_EQ(pMiniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClose.x, ptClose.y)),
              (LRESULT)RAZP_HT_FRAME_CLOSE);

    // Tooltip texts by tool number; numbers outside the buttons get none.
    CToolTipCtrl* pTip = pMiniFrame->m_pToolTip;
    ASSERT_NE(pTip, (CToolTipCtrl*)NULL);
    EXPECT_EQ(pTip->GetToolCount(), 2);
    struct Case
    {
        UINT_PTR nTool;
        const char* pszText;
    };
    // Tool numbers start at 1 and follow the button list, so with two buttons 0 and 3 are the
    // nearest numbers outside it.
    const Case cases[] = {{1, "Auto Hide"}, {2, "Close"}, {0, NULL}, {3, NULL}, {0xFFFF, NULL}};
    for (const Case& c : cases)
    {
        // Zero-filled, so a text pointer that is still NULL afterwards means that the frame
        // supplied nothing.
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = pTip->GetSafeHwnd();
        info.hdr.idFrom = c.nTool;
        info.hdr.code = TTN_NEEDTEXTA;
        // Sends the request the tooltip would send on hovering, so no cursor movement or tooltip
        // delay is involved.
        pMiniFrame->SendMessage(WM_NOTIFY, c.nTool, (LPARAM)&info);
        if (c.pszText == NULL)
            EXPECT_EQ(info.lpszText, (LPSTR)NULL) << c.nTool;
        else
        {
            ASSERT_NE(info.lpszText, (LPSTR)NULL) << c.nTool;
            EXPECT_STREQ(info.lpszText, c.pszText);
        }
    }
}

TEST_F(MiniFrameTest, RollsUpWhenTheCursorLeavesAndUnrollsWhenItReturns)
{
    // The frame appears under the cursor: a stalled thread can reach the
    // roll-up timer before the first rectangle is read, and the frame must
    // be unrolled then.
    const CRect rectFloat(300, 300, 460, 360);
    MoveCursor(rectFloat.CenterPoint());
    CRAZPMiniFrameWnd* pMiniFrame = Floated(101, RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_ROLLUP, NULL, rectFloat);
    ASSERT_FALSE(pMiniFrame->IsRolledUp());
    const CRect rectFull = WindowRect(pMiniFrame);
    CRect rectClient;
    pMiniFrame->GetClientRect(rectClient);
    MoveCursor(CPoint(rectFull.left - 60, rectFull.top - 40));
    // Pumps in slices of 50 milliseconds for up to 2 seconds, ending as soon as the frame has
    // rolled up.
    for (int i = 0; i < 40 && !pMiniFrame->IsRolledUp(); i++)
        PumpMessages(50);
    ASSERT_TRUE(pMiniFrame->IsRolledUp());
    // Rolling up removes exactly the client area. A frame 60 high with a client area 37 high
    // shrinks to 23, its caption and borders.
    EXPECT_EQ(WindowRect(pMiniFrame).Height(), rectFull.Height() - rectClient.Height());

    // The archive stores the unrolled rectangle.
    CMemFile file;
    {
        // The inner scope ends before the file is rewound, because the archive writes its buffered
        // data out when it is destroyed.
        CArchive ar(&file, CArchive::store);
        pMiniFrame->Serialize(ar);
    }
    file.SeekToBegin();
    CArchive arLoad(&file, CArchive::load);
    DWORD dwStyle = 0;
    RECT rc;
    // The record begins with the style, followed by the rectangle. The rest is left unread, as the
    // rectangle is what this test is about.
    arLoad >> dwStyle;
    arLoad.Read(&rc, sizeof(rc));
    EXPECT_EQ(CRect(rc), rectFull);

    // Rolled up, the frame has no client area left to hover over, so the cursor goes to the
    // caption.
    MoveCursor(CaptionPoint(pMiniFrame));
    for (int i = 0; i < 40 && pMiniFrame->IsRolledUp(); i++)
        PumpMessages(50);
    EXPECT_FALSE(pMiniFrame->IsRolledUp());
    EXPECT_EQ(WindowRect(pMiniFrame), rectFull);

    // Pinned, it stays unrolled.
    pMiniFrame->m_bPinned = TRUE;
    MoveCursor(CPoint(rectFull.left - 60, rectFull.top - 40));
    // A frame that should do nothing cannot be waited for with a condition, so the test lets a
    // fixed time pass.
    PumpMessages(700);
    EXPECT_FALSE(pMiniFrame->IsRolledUp());
}

TEST_F(MiniFrameTest, CloseHidesTheFrameAndItsBarWithoutDestroyingThem)
{
    CTestBar* pBar = NULL;
    CRAZPMiniFrameWnd* pMiniFrame = Floated(101, RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE, &pBar);
    HWND hwnd = pMiniFrame->GetSafeHwnd();
    // The default handling of WM_CLOSE would destroy the window. The frame hides itself instead,
    // so the bar can be shown again.
    pMiniFrame->SendMessage(WM_CLOSE);
    PumpMessages(30);
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    EXPECT_FALSE(pBar->IsWindowVisible());
}

TEST_F(MiniFrameTest, EmptyFrameGoesWithThePostedCheckUnlessItHostsABarAgain)
{
    CTestBar* pBar = NULL;
    CRAZPMiniFrameWnd* pMiniFrame = Floated(101, RAZP_DOCK_FLAG_FLOAT, &pBar);
    // The handle is kept because the frame object may be gone when the last check is made.
    HWND hwnd = pMiniFrame->GetSafeHwnd();
    pMiniFrame->RemoveControlBar(pBar, FALSE, FALSE);
    EXPECT_TRUE(::IsWindow(hwnd));
    // The bar returns before messages are pumped, so the check posted by the removal runs when the
    // frame is no longer empty.
    pMiniFrame->AddControlBar(pBar);
    PumpMessages(50);
    EXPECT_TRUE(::IsWindow(hwnd));

    pMiniFrame->RemoveControlBar(pBar, FALSE, FALSE);
    EXPECT_TRUE(::IsWindow(hwnd));
    // Windows destroys child windows with their parent, so the bar must leave the frame before the
    // posted check destroys it.
    pBar->SetParent(m_pFrame);  // the bar itself stays alive
    PumpMessages(50);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(MiniFrameTest, DockingAtTheMouseDocksNoBarThatIsNotAPane)
{
    CTestBar* pBar = NULL;
    CRAZPMiniFrameWnd* pMiniFrame = Floated(101, RAZP_DOCK_FLAG_FLOAT, &pBar);
    const CRect rect = WindowRect(pMiniFrame);
    // The call fails because the test bar is not a pane. The checks below make sure that the
    // refusal left the bar, its frame and the frame's position untouched.
    EXPECT_FALSE(pMiniFrame->DockFloatingBars(1, NULL, TRUE));
    PumpMessages(30);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_EQ(pBar->GetParentMiniFrame(), pMiniFrame);
    EXPECT_EQ(WindowRect(pMiniFrame), rect);
    EXPECT_EQ(pMiniFrame->GetDockMethod(), 0);
}

TEST_F(MiniFrameTest, FloatingBarMapHoldsExactlyTheFloatingBarsWithIDs)
{
    CTestBar* pA = NULL;
    CTestBar* pB = NULL;
    Floated(101, RAZP_DOCK_FLAG_FLOAT, &pA);
    Floated(102, RAZP_DOCK_FLAG_FLOAT, &pB, CRect(300, 380, 460, 420));
    CTestBar* pDocked = CreateBar(m_pFrame, 103, CSize(60, 20), 0);
    ASSERT_TRUE(m_pFrame->DockControlBar(pDocked, AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(101), pA);
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(102), pB);
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(103), (CRAZPBaseControlBar*)NULL);
    // The map is static, so a count of 2 also shows that earlier tests left nothing behind.
    EXPECT_EQ(CRAZPMiniFrameWnd::s_mapFloatingBars.GetCount(), 2);
    // Docking a bar takes it out of the map and the count falls to 1. Destroying the floating bar
    // pB below brings it to 0.
    ASSERT_TRUE(pA->DockTo(pA, NULL, RAZP_DM_DBL_CLICK));
    PumpMessages(30);
    EXPECT_EQ(CRAZPMiniFrameWnd::FindFloatingBarByID(101), (CRAZPBaseControlBar*)NULL);
    EXPECT_EQ(CRAZPMiniFrameWnd::s_mapFloatingBars.GetCount(), 1);
    pB->DestroyWindow();
    PumpMessages(30);
    EXPECT_EQ(CRAZPMiniFrameWnd::s_mapFloatingBars.GetCount(), 0);
}

TEST_F(MiniFrameTest, PositionChangesKeepACaptionStripOnTheWorkAreaAndNeverActivate)
{
    CRAZPMiniFrameWnd* pMiniFrame = Floated(101, RAZP_DOCK_FLAG_FLOAT);
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int nCaption = pMiniFrame->GetCaptionHeight();
    // The host is made active first, so the last check can tell whether the mini frame took the
    // activation away.
    m_pFrame->SetActiveWindow();
    pMiniFrame->SetWindowPos(NULL, work.right + 300, work.bottom + 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect rect = WindowRect(pMiniFrame);
    // A strip one caption high stays reachable in both directions. On a work area of 1920 by 1040
    // with a caption of 20, the requested corner (2220, 1340) becomes (1900, 1020).
    EXPECT_EQ(rect.left, work.right - nCaption);
    EXPECT_EQ(rect.top, work.bottom - nCaption);
    // SWP_NOACTIVATE is left out on purpose: without it SetWindowPos would normally activate the
    // window, and the frame has to prevent that by itself.
    pMiniFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    EXPECT_NE(::GetActiveWindow(), pMiniFrame->GetSafeHwnd());
}

TEST_F(MiniFrameTest, ArchiveRecordRoundTripsAndSanitisesStyleAndRectangle)
{
    CTestBar* pBar = NULL;
    CRAZPMiniFrameWnd* pMiniFrame = Floated(0x77, RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE, &pBar);
    pMiniFrame->m_bPinned = TRUE;
    const CRect rect = WindowRect(pMiniFrame);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pMiniFrame->Serialize(ar);
    }
    // Loading creates the window and takes its parent from this static, so it must be set before
    // Serialize runs. It is cleared again once the loads that need it are done.
    CRAZPMiniFrameWnd::s_pLoadParentFrame = m_pFrame;
    {
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CRAZPMiniFrameWnd* pLoaded = new CRAZPMiniFrameWnd;
        pLoaded->Serialize(ar);
        ASSERT_NE(pLoaded->GetSafeHwnd(), (HWND)NULL);
        EXPECT_EQ(WindowRect(pLoaded), rect);
        // The stored ID is restored as a number. No bar is placed in the loaded frame here.
        EXPECT_EQ(pLoaded->m_nRestoredEmbeddedBarID, 0x77u);
        EXPECT_EQ(pLoaded->m_dwCaptionButtons, (DWORD)RAZP_CAPTION_BTN_CLOSE);
        EXPECT_TRUE(pLoaded->IsPinned());
        EXPECT_EQ(pLoaded->m_hParentFrame, m_pFrame->GetSafeHwnd());
        EXPECT_NE(m_pFrame->GetDockManager()->GetMiniFrames().Find(pLoaded), (POSITION)NULL);
        pLoaded->DestroyWindow();
    }
    // A stored child, disabled style and an inverted rectangle.
    CMemFile bad;
    {
        CArchive ar(&bad, CArchive::store);
        // Written by hand in the order Serialize reads it, starting with the style and the
        // rectangle, to feed it values that a real frame would not store.
        ar << (DWORD)(WS_CHILD | WS_DISABLED | WS_VISIBLE);
        const RECT rc = {500, 500, 200, 200};
        ar.Write(&rc, sizeof(rc));
        ar << (int)1 << (int)0x77 << (DWORD)0 << (int)0;
    }
    bad.SeekToBegin();
    CArchive ar(&bad, CArchive::load);
    CRAZPMiniFrameWnd* pLoaded = new CRAZPMiniFrameWnd;
    pLoaded->Serialize(ar);
    ASSERT_NE(pLoaded->GetSafeHwnd(), (HWND)NULL);
    EXPECT_FALSE(pLoaded->GetStyle() & WS_CHILD);
    EXPECT_FALSE(pLoaded->GetStyle() & WS_DISABLED);
    EXPECT_TRUE(pLoaded->GetStyle() & WS_POPUP);
    // The inverted rectangle is replaced by a size of 100 by 100. Merely swapping its corners
    // would have given 300 by 300.
    EXPECT_EQ(WindowRect(pLoaded).Size(), CSize(100, 100));
    pLoaded->DestroyWindow();
    CRAZPMiniFrameWnd::s_pLoadParentFrame = NULL;

    // A short rectangle throws the end-of-file archive exception.
    CMemFile shortFile;
    {
        CArchive arShort(&shortFile, CArchive::store);
        // After the style only 4 of the rectangle's 16 bytes follow, so the read runs into the end
        // of the file.
        arShort << (DWORD)WS_POPUP << (int)5;
    }
    shortFile.SeekToBegin();
    CArchive arShort(&shortFile, CArchive::load);
    CRAZPMiniFrameWnd* pShort = new CRAZPMiniFrameWnd;
    bool bThrown = false;
    try
    {
        pShort->Serialize(arShort);
    }
    catch (CArchiveException* e)
    {
        bThrown = e->m_cause == CArchiveException::endOfFile;
        // MFC throws its exceptions as pointers, so the handler must free the object, after it has
        // read the cause.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    // Deleted by hand, because the load failed and the test cannot rely on a window's destruction
    // to free the object.
    delete pShort;
}

// Drives the tear-off loop from a timer: first moves the cursor, then
// releases the button (or presses Escape).
struct TearOffScript
{
    // Static because the timer callback gets no user data. The test sets these values before each
    // loop, as they keep what the last run left.
    static int s_nStep;
    static bool s_bCancel;
    static CPoint s_ptTarget;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        // Called every 60 milliseconds. The first tick moves the cursor, the second does nothing,
        // so the loop has time to follow, and the third ends the drag. Later ticks are ignored
        // until the timer is killed.
        switch (s_nStep++)
        {
        case 0:
            ::SetCursorPos(s_ptTarget.x, s_ptTarget.y);
            break;
        case 2:
            if (s_bCancel)
            {
                // Both the press and the release are sent, so the key does not stay down for what
                // follows.
                orvisk_test::SendKey(VK_ESCAPE, true);
                orvisk_test::SendKey(VK_ESCAPE, false);
            }
            else
                orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            break;
        default:
            break;
        }
    }
};
int TearOffScript::s_nStep = 0;
bool TearOffScript::s_bCancel = false;
CPoint TearOffScript::s_ptTarget;

// A tear-off whose release was read before its drag loop began: the loop
// ends by itself where the mouse is (Escape, sent only if it did not, would
// cancel it).
void CALLBACK EscapeIfStillDragging(HWND, UINT, UINT_PTR, DWORD)
{
    orvisk_test::SendKey(VK_ESCAPE, true);
    orvisk_test::SendKey(VK_ESCAPE, false);
}

TEST_F(MiniFrameTest, ATearOffLoopEnteredAfterTheReleaseEndsWhereTheMouseIs)
{
    CTestBar* pBar = NULL;
    CRAZPMiniFrameWnd* pMiniFrame = Floated(103, RAZP_DOCK_FLAG_FLOAT, &pBar);
    pBar->m_bAutoDelete = true;
    CRAZPPopupMenu* pMenu = new CRAZPPopupMenu;
    ASSERT_TRUE(pMenu->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("popup"), WS_POPUP | WS_VISIBLE,
                                CRect(600, 100, 700, 200), NULL, 0));
    const HWND hwndMenu = pMenu->GetSafeHwnd();
    // The case under test needs the button to be up already when the loop is entered.
    ASSERT_FALSE(::GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    // Keeps the test from hanging: if the loop has not ended by itself after 20 seconds, Escape
    // cancels it, and the expected TRUE then fails.
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 20000, EscapeIfStillDragging);
    const BOOL bResult = pMiniFrame->TearOffDragLoop(pMenu);
    ::KillTimer(NULL, nTimer);
    EXPECT_TRUE(bResult);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    if (::IsWindow(hwndMenu))
        ::DestroyWindow(hwndMenu);
}

TEST_F(MiniFrameTest, TearOffLoopFollowsTheMouseAndEndsOnReleaseOrEscape)
{
    // The first run ends with the mouse release, the second with Escape. Each uses a bar with its
    // own ID.
    for (int nRun = 0; nRun < 2; nRun++)
    {
        const bool bCancel = nRun == 1;
        CTestBar* pBar = NULL;
        CRAZPMiniFrameWnd* pMiniFrame = Floated(101 + nRun, RAZP_DOCK_FLAG_FLOAT, &pBar);
        pBar->m_bAutoDelete = bCancel;  // a bar that deletes itself is deleted once
        CRAZPPopupMenu* pMenu = new CRAZPPopupMenu;
        ASSERT_TRUE(pMenu->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("popup"),
                                    WS_POPUP | WS_VISIBLE, CRect(600, 100, 700, 200), NULL, 0));
        // The popup deletes itself with its window: it is followed by its handle.
        const HWND hwndMenu = pMenu->GetSafeHwnd();
        const CRect rectStart = WindowRect(pMiniFrame);
        TearOffScript::s_nStep = 0;
        TearOffScript::s_bCancel = bCancel;
        // The frame is expected to be held at the middle of its width, 5 pixels below its top, so
        // this target lies 40 right of and 30 below that point.
        TearOffScript::s_ptTarget = CPoint(rectStart.CenterPoint().x + 40, rectStart.top + 5 + 30);
        // Must be running before the loop starts, since nothing after the call is executed until
        // the drag ends.
        UINT_PTR nTimer = ::SetTimer(NULL, 0, 60, TearOffScript::Tick);
        HWND hwndBar = pBar->GetSafeHwnd();
        const BOOL bResult = pMiniFrame->TearOffDragLoop(pMenu);
        ::KillTimer(NULL, nTimer);
        EXPECT_EQ(bResult, bCancel ? FALSE : TRUE);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        if (!bCancel)
        {
            // The frame moves by the same (40, 30) that separates the target from the point where
            // it is held.
            EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), rectStart.TopLeft() + CSize(40, 30));
            EXPECT_FALSE(::IsWindow(hwndMenu) && ::IsWindowVisible(hwndMenu));
            // The bar survived this run. Setting the flag now lets the object go with its window
            // when the host is destroyed.
            pBar->m_bAutoDelete = true;
        }
        else
        {
            EXPECT_FALSE(::IsWindow(hwndBar));
            // Escape has destroyed the bar, so its pointer is passed just as a value to look up
            // and is not dereferenced here.
            EXPECT_FALSE(CRAZPBaseControlBar::IsLiveBarObject(pBar));
            // A cancelled tear-off leaves the popup open, whereas the completed one above must
            // have closed or hidden it.
            EXPECT_TRUE(::IsWindowVisible(hwndMenu));
        }
        if (::IsWindow(hwndMenu))
            ::DestroyWindow(hwndMenu);
    }
}

}  // namespace
