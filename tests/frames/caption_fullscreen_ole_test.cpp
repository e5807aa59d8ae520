// The frame caption drawn by a visual manager, full-screen restore with and
// without a workspace, and the OLE in-place and container frames through
// their hooks.
#include "frames_test_host.h"
#include "RAZPFrameCaptionGeometry.h"
#include "RAZPRibbonBar.h"
#include "RAZPAllToolbars.h"
#include "RAZPGlobalData.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPDockManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPRegistry.h"
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarsPage.h"
#include "registry_tree.h"
#include "screenshot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace ORVISK_TEST_FILE {

using namespace frames_test;

// Installs a visual manager for the scope and gives the base one back.
struct VisualManagerScope
{
    explicit VisualManagerScope(CRuntimeClass* pClass)
    {
        // The old manager is deleted before the new one is created. The object CreateObject makes
        // is not kept here, so its construction has to register it in g_pVisualManager, which is
        // where the destructor and the frames look for it.
        delete g_pVisualManager;
        pClass->CreateObject();
    }
    ~VisualManagerScope()
    {
        // Tests declare the scope ahead of their frames and destroy those frames in the test body,
        // so the manager outlives the windows it draws. A test that has already swapped the
        // manager by hand can still leave the scope: whatever g_pVisualManager holds then is
        // deleted and the instance asked for afresh.
        delete g_pVisualManager;
        CRAZPVisualManager::GetInstance();
    }
};

// The frame's non-client area as pixels on the screen (caption rows).
orvisk_test::Image CaptionPixels(CWnd* pFrame)
{
    // The pixels are read from the screen DC, not from the window, so the frame has to be shown,
    // on top and already painted. That is why callers activate it first. The image is 30 rows high
    // whatever the caption height, which limits callers to rows 0 to 29.
    CRect rect;
    pFrame->GetWindowRect(rect);
    HDC hdc = ::GetDC(NULL);
    orvisk_test::Image image = orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.Width(), 30);
    ::ReleaseDC(NULL, hdc);
    return image;
}

// Under the base manager the toolkit must keep out of the non-client area: it keeps no caption
// buttons, answers 0 from its hit test and FALSE from its paint hook, and the standard window
// procedure does the rest. The pixel comparison with a plain MFC frame then confirms it on the
// screen.
TEST(FrameCaption, BaseVisualManagerLeavesTheStandardNonClientArea)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(50, 50, 450, 350));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    EXPECT_NE(pFrame->GetStyle() & WS_BORDER, 0u);
    EXPECT_TRUE(pFrame->Impl().GetCaptionButtons().IsEmpty());
    CPoint ptCaption;
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    // Halfway across the window and 4 pixels below the sizing border, so the point lies in the
    // caption, clear of the icon at the left and the buttons at the right.
    ptCaption = CPoint(rectWindow.CenterPoint().x, rectWindow.top + ::GetSystemMetrics(SM_CYFRAME) + 4);
    EXPECT_EQ(pFrame->Impl().OnNcHitTest(ptCaption), 0u);
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);
    EXPECT_FALSE(pFrame->Impl().OnNcPaint());

    // Its non-client pixels are those of a plain frame of the same size.
    CFrameWnd* pPlain = new CFrameWnd;
    // Same rectangle as the toolkit frame, so both captures have the same size and position and
    // can be compared pixel by pixel. The frame is created hidden and gets the other's title
    // before it is shown.
    ASSERT_TRUE(pPlain->Create(NULL, _T("Frames Tests"), WS_OVERLAPPEDWINDOW, CRect(50, 50, 450, 350)));
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    pPlain->SetWindowText(strTitle);
    pPlain->ShowWindow(SW_SHOW);
    orvisk_test::Activate(pPlain->GetSafeHwnd());
    const orvisk_test::Image plain = CaptionPixels(pPlain);
    // Both frames cover the same screen area, so the plain one has to go before the toolkit frame
    // is captured. The CFrameWnd object deletes itself along with its window.
    pPlain->DestroyWindow();
    // An inactive caption is painted in other colours, so the toolkit frame is activated and given
    // time to paint before its capture.
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    PumpMessages(50);
    const orvisk_test::Image toolkit = CaptionPixels(pFrame);
    // Right of the icon the two captions are the same pixels.
    const int xFrom = ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CYCAPTION) + 4;
    int nDiffering = 0;
    // The rows compared are the top border and the caption. With a border of 4 and a caption of
    // 19, for example, rows 0 to 22 are compared, from column 4 + 19 + 4 = 27 to the right edge.
    // Each differing pixel adds 1 to the count.
    const int nRows = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
    for (int y = 0; y < nRows; y++)
        for (int x = xFrom; x < plain.width; x++)
            nDiffering += plain.At(x, y) != toolkit.At(x, y);
    EXPECT_EQ(nDiffering, 0);
    orvisk_test::WritePng(plain, orvisk_test::OutputDir() + "/frames-caption-plain.png");
    orvisk_test::WritePng(toolkit, orvisk_test::OutputDir() + "/frames-caption-toolkit.png");
    DestroyFrame(pFrame);
}

// Walks the owner-drawn caption from its button list through hit testing to the commands. Button
// and caption rectangles are relative to the window's top left corner, while WM_NCHITTEST and the
// tracking call take screen points.
TEST(FrameCaption, OwnerDrawnCaptionButtonsHitTestsAndCommands)
{
    // The manager has to be in place before the frame is created, because the missing WS_BORDER
    // and the button list are checked straight after creation.
    VisualManagerScope vm(RUNTIME_CLASS(CCaptionVisualManager));
    // With its menu bar: the frame has no window menu.
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(60, 60, 560, 400));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    EXPECT_EQ(pFrame->GetStyle() & WS_BORDER, 0u);
    EXPECT_TRUE(pFrame->Impl().HasBorder());

    const CObList& buttons = pFrame->Impl().GetCaptionButtons();
    ASSERT_EQ(buttons.GetCount(), 3);
    const CRect rectCaption = pFrame->Impl().GetCaptionRect();
    // The list runs from the right end of the caption to the left, so its head is the close
    // button. With the caption ending at 496, the right edges would be 496, 476 and 456.
    const UINT hits[] = { HTCLOSE_RAZP, HTMAXBUTTON_RAZP, HTMINBUTTON_RAZP };
    int i = 0;
    for (POSITION pos = buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPFrameCaptionButton* pButton = (CRAZPFrameCaptionButton*)buttons.GetNext(pos);
        EXPECT_EQ(pButton->GetHit(), hits[i]);
        // Right to left from the caption's right end, 20 wide.
        EXPECT_EQ(pButton->GetRect().right, rectCaption.right - 20 * i);
        EXPECT_EQ(pButton->GetRect().Width(), 20);
    }

    // The icon strip answers HTSYSMENU up to its last column, then HTCAPTION.
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    const RAZPFrameMetrics m = RAZPFrameMetrics::FromSystem();
    // The icon strip is one caption height plus two border widths wide, and the 1 taken off gives
    // its last column. With a caption of 19 and a border of 4 that is rectCaption.left + 26;
    // column left + 27 already belongs to the caption.
    const int xLastIcon = rectCaption.left + m.cyCaption + 2 * m.cxFrame - 1;
    const int yCaption = rectCaption.CenterPoint().y;
    // Turns a point relative to the window's corner into a screen point by adding the window's
    // origin.
    auto ScreenOf = [&](int xWin, int yWin) { return CPoint(rectWindow.left + xWin, rectWindow.top + yWin); };
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ScreenOf(xLastIcon, yCaption).x,
                                                               ScreenOf(xLastIcon, yCaption).y)), HTSYSMENU);
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ScreenOf(xLastIcon + 1, yCaption).x,
                                                               ScreenOf(xLastIcon + 1, yCaption).y)), HTCAPTION);
    CRAZPFrameCaptionButton* pClose = pFrame->Impl().GetSysButton(HTCLOSE_RAZP);
    CRAZPFrameCaptionButton* pMax = pFrame->Impl().GetSysButton(HTMAXBUTTON_RAZP);
    ASSERT_NE(pClose, (CRAZPFrameCaptionButton*)NULL);
    const CPoint ptMax = ScreenOf(pMax->GetRect().CenterPoint().x, pMax->GetRect().CenterPoint().y);
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMax.x, ptMax.y)), HTMAXBUTTON_RAZP);

    orvisk_test::SaveScreenPng(rectWindow, "frames-owner-drawn-caption");

    // Press on maximize, release elsewhere: nothing is posted.
    pFrame->Impl().OnTrackCaptionButtons(ptMax);
    // The down and up calls get an empty point in both sequences below, yet the outcomes differ.
    // What decides is the button last found by OnTrackCaptionButtons, so tracking has to come
    // before each press and before a release elsewhere.
    pFrame->Impl().OnLButtonDown(CPoint());
    // Window point (50, 200) lies in the client area, off the caption buttons, so the pressed
    // button is no longer the tracked one at the release.
    pFrame->Impl().OnTrackCaptionButtons(ScreenOf(50, 200));
    pFrame->Impl().OnLButtonUp(CPoint());
    PumpMessages(30);
    EXPECT_FALSE(pFrame->IsZoomed());
    // Press and release on it: SC_MAXIMIZE is posted and runs.
    pFrame->Impl().OnTrackCaptionButtons(ptMax);
    pFrame->Impl().OnLButtonDown(CPoint());
    pFrame->Impl().OnLButtonUp(CPoint());
    // The command is posted, not sent, so the frame is zoomed only after the queue has been
    // pumped.
    PumpMessages(50);
    EXPECT_TRUE(pFrame->IsZoomed());
    DestroyFrame(pFrame);

    // Without WS_MINIMIZEBOX only close and maximize, close rightmost.
    CRAZPFrameWnd* pNoMin = new CRAZPFrameWnd;
    ASSERT_TRUE(pNoMin->Create(NULL, _T("No minimize"), WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX,
                               CRect(100, 100, 400, 300)));
    CRAZPFrameImpl* pImpl = pNoMin->GetFrameImpl();
    // Without a minimize box the list shrinks to two entries and the lookup by hit code returns
    // NULL, so callers of GetSysButton have to allow for a missing button.
    ASSERT_EQ(pImpl->GetCaptionButtons().GetCount(), 2);
    EXPECT_EQ(((CRAZPFrameCaptionButton*)pImpl->GetCaptionButtons().GetHead())->GetHit(), (UINT)HTCLOSE_RAZP);
    EXPECT_EQ(pImpl->GetSysButton(HTMINBUTTON_RAZP), (CRAZPFrameCaptionButton*)NULL);
    pNoMin->DestroyWindow();
}

// Pure arithmetic on rectangles and a bit mask of edges, with no window involved. An edge in the
// mask costs 2 pixels of size, and the position moves only for edges at the left or top.
TEST(FrameCaption, MaximizedSizeKeepsAutoHiddenTaskBarsFree)
{
    const CRect rectWork(0, 0, 1280, 1000);
    POINT ptPos;
    POINT ptSize;
    // Bits 1 and 8 together shift x to 2 and leave y at 0. The size loses 2 in both directions:
    // 1280 - 2 = 1278 and 1000 - 2 = 998.
    RAZPFrameMaximizedSize(rectWork, NULL, 1 | 8, ptPos, ptSize);
    EXPECT_EQ(ptPos.x, 2);
    EXPECT_EQ(ptPos.y, 0);
    EXPECT_EQ(ptSize.x, 1278);
    EXPECT_EQ(ptSize.y, 998);
    RAZPFrameMaximizedSize(rectWork, NULL, 0, ptPos, ptSize);
    EXPECT_EQ(ptSize.x, 1280);
    EXPECT_EQ(ptSize.y, 1000);
    const CRect rectMonitor(0, 0, 800, 600);
    // When a monitor rectangle is passed, the size comes from it and not from the work area: 800 -
    // 2 = 798 and 600 - 2 = 598, although the work area is 1280 by 1000.
    RAZPFrameMaximizedSize(rectWork, &rectMonitor, 2 | 4, ptPos, ptSize);
    EXPECT_EQ(ptPos.y, 2);
    EXPECT_EQ(ptSize.x, 798);
    EXPECT_EQ(ptSize.y, 598);
}

// A ribbon bar standing in for the real one: replaces the caption.
class CStandInRibbon : public CRAZPRibbonBar
{
public:
    // Calls CWnd::Create directly and so skips the ribbon's own creation: the result is a bare
    // child window with the flag that makes the frame treat it as its caption. The flag is set
    // first, so it already holds while the window is being created.
    BOOL CreateBar(CWnd* pParent)
    {
        m_bReplaceFrameCaption = TRUE;
        return CWnd::Create(AfxRegisterWndClass(0), _T("Ribbon"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 40),
                            pParent, 0xE806);
    }
};

TEST(FrameCaption, WindowRegionOnlyWithAVisibleRibbonCaption)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(FALSE, CRect(60, 60, 460, 360));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    // Once SetWindowRgn succeeds the system owns the region, so hRgn is not deleted here. The 10
    // by 10 box is a marker: finding it unchanged below proves that the manager did not touch the
    // window region while there was no ribbon.
    HRGN hRgn = ::CreateRectRgn(0, 0, 10, 10);
    ::SetWindowRgn(pFrame->GetSafeHwnd(), hRgn, FALSE);
    EXPECT_FALSE(CRAZPVisualManager::GetInstance()->GetFrameWindowRegion(pFrame, 400, 300));
    // GetWindowRgn copies into a region that must already exist, so the probe starts out empty. It
    // returns ERROR when the window has no region.
    HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(pFrame->GetSafeHwnd(), hProbe), ERROR);
    CRect rectBox;
    ::GetRgnBox(hProbe, &rectBox);
    EXPECT_EQ(rectBox, CRect(0, 0, 10, 10));
    ::SetWindowRgn(pFrame->GetSafeHwnd(), NULL, FALSE);

    CStandInRibbon* pRibbon = new CStandInRibbon;
    ASSERT_TRUE(pRibbon->CreateBar(pFrame));
    pFrame->Impl().SetRibbonBar(pRibbon);
    // The same call now succeeds, because the frame has a visible ribbon that replaces its
    // caption.
    EXPECT_TRUE(CRAZPVisualManager::GetInstance()->GetFrameWindowRegion(pFrame, 400, 300));
    ASSERT_NE(::GetWindowRgn(pFrame->GetSafeHwnd(), hProbe), ERROR);
    // Corners rounded: the very corner pixel is out, the middle of the top edge in.
    EXPECT_FALSE(::PtInRegion(hProbe, 0, 0));
    EXPECT_FALSE(::PtInRegion(hProbe, 399, 0));
    EXPECT_TRUE(::PtInRegion(hProbe, 200, 0));
    // Row 299 is the last of the 300 rows. Its corner pixel is inside the region, so the bottom
    // left corner stays square while both top corners are cut.
    EXPECT_TRUE(::PtInRegion(hProbe, 0, 299));
    ::DeleteObject(hProbe);
    // The frame lets go of the ribbon before the window and the object are destroyed, so it holds
    // no pointer to a deleted bar.
    pFrame->Impl().SetRibbonBar(NULL);
    pRibbon->DestroyWindow();
    delete pRibbon;
    DestroyFrame(pFrame);
}

// A ribbon bar the program ends is no longer the frame's: its caption and
// window region are the frame's own again, and the frame reads nothing of
// the bar gone.
TEST(FrameCaption, ARibbonBarThatEndedIsNoLongerTheFrames)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(FALSE, CRect(60, 60, 460, 360));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    CStandInRibbon* pRibbon = new CStandInRibbon;
    ASSERT_TRUE(pRibbon->CreateBar(pFrame));
    pFrame->Impl().SetRibbonBar(pRibbon);
    EXPECT_EQ(pFrame->Impl().GetRibbonBar(), pRibbon);
    EXPECT_TRUE(pFrame->Impl().IsOwnerDrawCaption());

    // The bar is destroyed while the frame still has it registered, without a SetRibbonBar(NULL)
    // first. The frame has to drop its pointer by itself as the bar goes away.
    pRibbon->DestroyWindow();
    delete pRibbon;
    EXPECT_EQ(pFrame->Impl().GetRibbonBar(), (CRAZPRibbonBar*)NULL);
    EXPECT_FALSE(pFrame->Impl().IsOwnerDrawCaption());
    ::SetWindowRgn(pFrame->GetSafeHwnd(), NULL, FALSE);
    EXPECT_FALSE(CRAZPVisualManager::GetInstance()->GetFrameWindowRegion(pFrame, 400, 300));
    // Deactivating and reactivating the non-client area sends the frame through its caption
    // handling once more, which would go through a leftover ribbon pointer if the frame had kept
    // one.
    pFrame->SendMessage(WM_NCACTIVATE, FALSE);
    pFrame->SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    DestroyFrame(pFrame);
}

// Owner-drawn caption with a window region of the frame's size; records the
// sizes asked for and whether the docking layout was held off meanwhile.
class CRegionCaptionVisualManager : public CCaptionVisualManager
{
    DECLARE_DYNCREATE(CRegionCaptionVisualManager)
public:
    // Notes the request, then gives the window a rectangular region of exactly the size asked for;
    // the system takes over that region. Returning TRUE tells the frame that it now has a window
    // region, which the test reads back as m_bIsWindowRgn.
    BOOL GetFrameWindowRegion(CWnd* pFrame, int nWidth, int nHeight) override
    {
        s_sizeAsked = CSize(nWidth, nHeight);
        // Sampled inside the call, because the layout is held only while the size change is
        // running; the test finds the flag off again afterwards.
        s_bLayoutHeld = CRAZPDockManager::s_bLayoutDisabled;
        ::SetWindowRgn(pFrame->GetSafeHwnd(), ::CreateRectRgn(0, 0, nWidth, nHeight), FALSE);
        return TRUE;
    }
    // Static, since the manager is created through its runtime class and the tests have no typed
    // pointer to the instance.
    static CSize s_sizeAsked;
    static BOOL s_bLayoutHeld;
};
// VisualManagerScope creates the manager with CreateObject, which needs the dynamic creation
// support these macros provide.
IMPLEMENT_DYNCREATE(CRegionCaptionVisualManager, CCaptionVisualManager)
CSize CRegionCaptionVisualManager::s_sizeAsked;
BOOL CRegionCaptionVisualManager::s_bLayoutHeld = FALSE;

// Follows a window region through a frame's life: set on creation, renewed when the size changes,
// left alone on a move, and removed when the base manager takes over. The statics of the manager
// above are reset before each step, so that a value from an earlier call cannot pass for a new
// one.
TEST(FrameCaption, SizeChangesHoldTheLayoutAndTheBaseLookGivesTheBorderBack)
{
    VisualManagerScope vm(RUNTIME_CLASS(CRegionCaptionVisualManager));
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(60, 60, 460, 360));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    CRAZPFrameImpl& impl = pFrame->Impl();
    ASSERT_NE(impl.m_pDockManager, (CRAZPDockManager*)NULL);
    EXPECT_EQ(pFrame->GetStyle() & WS_BORDER, 0u);
    EXPECT_TRUE(impl.m_bIsWindowRgn);

    // A size change asks for the region of the new size with the layout held.
    CRegionCaptionVisualManager::s_bLayoutHeld = FALSE;
    // The layout must not be held beforehand, otherwise the TRUE recorded during the size change
    // would prove nothing.
    ASSERT_FALSE(CRAZPDockManager::s_bLayoutDisabled);
    pFrame->SetWindowPos(NULL, 0, 0, 430, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRegionCaptionVisualManager::s_sizeAsked, CSize(430, 350));
    EXPECT_TRUE(CRegionCaptionVisualManager::s_bLayoutHeld);
    EXPECT_FALSE(CRAZPDockManager::s_bLayoutDisabled);
    // A move without size asks nothing.
    CRegionCaptionVisualManager::s_sizeAsked = CSize(0, 0);
    // SWP_NOSIZE makes the zero width and height irrelevant. The recorded size, just reset to (0,
    // 0), has to stay that way.
    pFrame->SetWindowPos(NULL, 70, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRegionCaptionVisualManager::s_sizeAsked, CSize(0, 0));

    // Back to the base look while maximized: the border returns, the region
    // goes and the frame is maximized again.
    pFrame->ShowWindow(SW_MAXIMIZE);
    PumpMessages(30);
    ASSERT_TRUE(pFrame->IsZoomed());
    // Swaps the manager in the middle of the scope. The frame learns of it only through the
    // RAZM_CHANGEVISUALMANAGER message sent next, so the new manager has to exist before that
    // message goes out.
    delete g_pVisualManager;
    CRAZPVisualManager::GetInstance();
    pFrame->SendMessage(RAZM_CHANGEVISUALMANAGER);
    PumpMessages(30);
    EXPECT_NE(pFrame->GetStyle() & WS_BORDER, 0u);
    EXPECT_FALSE(impl.m_bIsWindowRgn);
    HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(pFrame->GetSafeHwnd(), hProbe), ERROR);
    ::DeleteObject(hProbe);
    EXPECT_TRUE(pFrame->IsZoomed());
    // With the base manager the toolkit's hit test answers 0 again and leaves the point to the
    // standard window procedure.
    EXPECT_EQ(impl.OnNcHitTest(CPoint(100, 70)), 0u);
    DestroyFrame(pFrame);
}

// ---------------------------------------------------------------------------
// Full screen
// ---------------------------------------------------------------------------

// Escape, and entering without a configured full-screen command, change
// nothing in a frame that never went full screen.
TEST(FullScreen, EscapeInAFrameThatNeverWentFullScreenChangesNothing)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 570, 420));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    CRect rectBefore;
    pFrame->GetWindowRect(rectBefore);
    // The key message is built by hand and passed straight to PreTranslateMessage, where the frame
    // looks for Escape, so the test depends on neither the keyboard focus nor the message queue.
    MSG msg = { pFrame->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, { 0, 0 } };
    pFrame->PreTranslateMessage(&msg);
    // No EnableFullScreenMode call came before this one, so the frame has no full-screen command
    // and the request has to be ignored.
    pFrame->ShowFullScreen();
    PumpMessages(20);
    EXPECT_FALSE(pFrame->IsFullScreen());
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
    CRect rectAfter;
    pFrame->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter, rectBefore);
    EXPECT_TRUE(pFrame->m_wndMenuBar.IsWindowVisible());
    MINMAXINFO mmi = {};
    // 11 is a marker value. Outside full-screen mode OnGetMinMaxInfo must leave the structure as
    // it found it.
    mmi.ptMaxSize.x = 11;
    pFrame->Impl().GetFullScreenImpl().OnGetMinMaxInfo(&mmi);
    EXPECT_EQ(mmi.ptMaxSize.x, 11);
    DestroyFrame(pFrame);
}

// Sets the full-screen state by hand instead of entering the mode, so that only the way out is
// tested. It runs once without a workspace and once with one, because the bars are restored
// differently in the two cases.
TEST(FullScreen, EscapeRestoresTheFrameShowsTheMenuBarAndDeletesTheToolbarOnce)
{
    for (int nWorkspace = 0; nWorkspace < 2; nWorkspace++)
    {
        // Held by a pointer so that the workspace exists in the second round only. It is released
        // at the end of the round, after the frame has been destroyed.
        std::unique_ptr<WorkspaceScope> scope;
        if (nWorkspace == 1)
            scope.reset(new WorkspaceScope);
        CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 570, 420));
        ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
        // Counted before the full-screen toolbar is made. Finding the same number after Escape
        // means that the toolbar was deleted and that no other bar went with it; the second Escape
        // checks that nothing more is deleted.
        const int nLiveBefore = CRAZPBaseControlBar::GetLiveBarCount();
        const CRect rectToolBar = ChildRectInParent(&pFrame->m_wndToolBar);

        // What entering full-screen mode would have done.
        CRAZPFullScreenImpl& fs = pFrame->Impl().GetFullScreenImpl();
        CRAZPToolBar* pFullScreenBar = new CRAZPToolBar;
        ASSERT_TRUE(pFullScreenBar->Create(pFrame, 0x50402808, 0xE830));
        pFullScreenBar->FloatControlBar(CRect(600, 100, 700, 130));
        fs.m_pFullScreenToolbar = pFullScreenBar;
        fs.m_uiFullScreenID = 1;
        fs.m_bFullScreen = TRUE;
        fs.m_bShowMenu = FALSE;
        fs.m_rectFullScreen = CRect(-4, -30, 1284, 1028);
        // The normal rectangle has to be stored before the frame is enlarged below, since it is
        // the one Escape restores.
        pFrame->GetWindowRect(fs.m_rectNormal);
        pFrame->ShowControlBar(&pFrame->m_wndMenuBar, FALSE, FALSE, FALSE);
        pFrame->SetWindowPos(NULL, 0, 0, 1280, 1024, SWP_NOZORDER);

        MINMAXINFO mmi = {};
        pFrame->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        // The limits are the extents of m_rectFullScreen: 1284 - (-4) = 1288 wide and 1028 - (-30)
        // = 1058 high. Without them the system would hold the frame to its usual maximum size.
        EXPECT_EQ(mmi.ptMaxSize.x, 1288);
        EXPECT_EQ(mmi.ptMaxTrackSize.y, 1058);

        MSG msg = { pFrame->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, { 0, 0 } };
        pFrame->PreTranslateMessage(&msg);
        PumpMessages(30);
        CRect rectAfter;
        pFrame->GetWindowRect(rectAfter);
        EXPECT_EQ(rectAfter, fs.m_rectNormal);
        EXPECT_FALSE(fs.IsFullScreen());
        EXPECT_EQ(fs.m_pFullScreenToolbar, (CRAZPToolBar*)NULL);
        EXPECT_EQ(CRAZPBaseControlBar::GetLiveBarCount(), nLiveBefore);
        EXPECT_TRUE(pFrame->m_wndMenuBar.IsWindowVisible());
        // With a workspace, the layout comes back through one LoadFrameState call on it. Without
        // one, the frame itself has to put the toolbar back in its old rectangle.
        if (scope)
            EXPECT_EQ(scope->ws.nLoadFrameState, 1);
        else
            EXPECT_EQ(ChildRectInParent(&pFrame->m_wndToolBar), rectToolBar);
        // A second Escape changes nothing more.
        pFrame->PreTranslateMessage(&msg);
        EXPECT_EQ(CRAZPBaseControlBar::GetLiveBarCount(), nLiveBefore);
        DestroyFrame(pFrame);
    }
}

// Where a bar is: its dock bar (or frame) and its rectangle in it.
struct BarPlace
{
    // The parent's handle tells one dock bar from another, so a bar that moved to a different side
    // is noticed even if its rectangle happens to be the same.
    HWND hwndParent;
    CRect rect;
    BOOL bVisible;
    bool operator==(const BarPlace& o) const
    {
        return hwndParent == o.hwndParent && rect == o.rect && bVisible == o.bVisible;
    }
};

BarPlace PlaceOf(CWnd* pBar)
{
    // The rectangle is relative to the parent, so it stays comparable when the frame itself has
    // been moved or resized in between.
    return {pBar->GetParent()->GetSafeHwnd(), ChildRectInParent(pBar), pBar->IsWindowVisible()};
}

CRect MonitorOf(CWnd* pWnd)
{
    MONITORINFO mi = {};
    // GetMonitorInfo requires cbSize to be set before the call. The whole monitor is returned, not
    // the work area, since full-screen mode covers the task bar too.
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(pWnd->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    return CRect(mi.rcMonitor);
}

// Passed to EnableFullScreenMode, and expected again as the ID of the one button on the
// full-screen toolbar.
const UINT kFullScreenCmd = 0x8F10;

// Entering full-screen mode fills the monitor with the client area, hides
// every bar (the menu bar stays unless told otherwise) and floats the
// full-screen toolbar; entering again changes nothing; its restore button,
// clicked with the mouse, puts the frame and every bar back.
TEST(FullScreen, EnteringFillsTheMonitorAndTheRestoreButtonPutsEverythingBack)
{
    for (BOOL bKeepMenu : {TRUE, FALSE})
    {
        CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 570, 420));
        ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
        orvisk_test::Activate(pFrame->GetSafeHwnd());
        pFrame->EnableFullScreenMode(kFullScreenCmd);
        pFrame->EnableFullScreenMainMenu(bKeepMenu);
        CRect rectBefore;
        pFrame->GetWindowRect(rectBefore);
        CWnd* bars[] = {&pFrame->m_wndMenuBar, &pFrame->m_wndToolBar, &pFrame->m_wndToolBar2, &pFrame->m_wndPane};
        std::vector<BarPlace> placesBefore;
        // Stored in the order of bars, because the comparison at the end pairs both by index.
        for (CWnd* pBar : bars)
            placesBefore.push_back(PlaceOf(pBar));
        const int nBarsBefore = CRAZPBaseControlBar::GetLiveBarCount();
        // The view's border lies outside the area it is given.
        const int nViewExtra = 2;

        pFrame->ShowFullScreen();
        PumpMessages(40);
        ASSERT_TRUE(pFrame->IsFullScreen()) << bKeepMenu;
        const CRect rectMonitor = MonitorOf(pFrame);
        CRect rectClient;
        // The client area is converted to screen coordinates and must equal the monitor exactly.
        // The window is therefore larger than the screen, with its border and caption lying
        // outside.
        pFrame->GetClientRect(rectClient);
        pFrame->ClientToScreen(rectClient);
        EXPECT_EQ(rectMonitor, rectClient) << bKeepMenu;
        CRect rectFull;
        pFrame->GetWindowRect(rectFull);
        EXPECT_LT(rectFull.top, rectMonitor.top);   // the caption is above the screen
        EXPECT_EQ(bKeepMenu, pFrame->m_wndMenuBar.IsWindowVisible());
        EXPECT_FALSE(pFrame->m_wndToolBar.IsWindowVisible());
        EXPECT_FALSE(pFrame->m_wndToolBar2.IsWindowVisible());
        EXPECT_FALSE(pFrame->m_wndPane.IsWindowVisible());
        CRAZPToolBar* pFullScreenBar = pFrame->Impl().GetFullScreenImpl().m_pFullScreenToolbar;
        ASSERT_NE(pFullScreenBar, (CRAZPToolBar*)NULL);
        EXPECT_TRUE(pFullScreenBar->IsFloating());
        EXPECT_TRUE(pFullScreenBar->IsWindowVisible());
        ASSERT_EQ(1, pFullScreenBar->GetCount());
        EXPECT_EQ(kFullScreenCmd, pFullScreenBar->GetButton(0)->m_nID);
        CRect rectButton;
        pFullScreenBar->GetItemRect(0, rectButton);
        pFullScreenBar->ClientToScreen(rectButton);
        EXPECT_TRUE(rectMonitor.PtInRect(rectButton.TopLeft()));
        // PtInRect leaves out the right and bottom edges, so the last pixel of the button is at
        // right - 1, bottom - 1.
        EXPECT_TRUE(rectMonitor.PtInRect(CPoint(rectButton.right - 1, rectButton.bottom - 1)));
        // The view fills what the bars left: the whole client area but the menu bar.
        CRect rectView = ChildRectInParent(pFrame->GetActiveView());
        EXPECT_EQ(rectClient.Width() + nViewExtra, rectView.Width());
        if (bKeepMenu)
            orvisk_test::SaveScreenPng(rectMonitor, "frames_full_screen");
        else
            EXPECT_EQ(rectClient.Height() + nViewExtra, rectView.Height());

        // Entering again: nothing more.
        EXPECT_FALSE(pFrame->Impl().GetFullScreenImpl().ShowFullScreen(pFrame));
        // The call above goes to the full-screen object, which refuses to enter twice. The frame's
        // own ShowFullScreen is a toggle and would have left the mode instead.
        EXPECT_EQ(pFullScreenBar, pFrame->Impl().GetFullScreenImpl().m_pFullScreenToolbar);
        // One bar more than before: the full-screen toolbar. A second one from the repeated call
        // would make it two.
        EXPECT_EQ(nBarsBefore + 1, CRAZPBaseControlBar::GetLiveBarCount());
        CRect rectAgain;
        pFrame->GetWindowRect(rectAgain);
        EXPECT_EQ(rectFull, rectAgain);

        // The restore button, clicked.
        ::SetCursorPos(rectButton.CenterPoint().x, rectButton.CenterPoint().y);
        PumpMessages(20);
        orvisk_test::ClickHere();
        // The click travels through the message queue, so the test pumps until the frame has left
        // the mode, for 5 seconds at most.
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->IsFullScreen(); }, 5000)) << bKeepMenu;
        PumpMessages(40);
        CRect rectAfter;
        pFrame->GetWindowRect(rectAfter);
        EXPECT_EQ(rectBefore, rectAfter) << bKeepMenu;
        for (size_t i = 0; i < placesBefore.size(); i++)
        {
            const BarPlace place = PlaceOf(bars[i]);
            EXPECT_EQ(placesBefore[i].hwndParent, place.hwndParent) << i;
            EXPECT_EQ(placesBefore[i].rect, place.rect) << i;
            // The menu bar is among the bars checked, so it must be visible again even in the
            // round that hid it.
            EXPECT_TRUE(place.bVisible) << i;
        }
        EXPECT_EQ(nBarsBefore, CRAZPBaseControlBar::GetLiveBarCount());
        EXPECT_EQ(pFrame->Impl().GetFullScreenImpl().m_pFullScreenToolbar, (CRAZPToolBar*)NULL);
        DestroyFrame(pFrame);
    }
}

// A page of the outlook bar below.
class CPlainPage : public CWnd
{
public:
    // The page is created hidden and with a token size of 10 by 10; placing and showing it is left
    // to the outlook window it is added to.
    BOOL CreatePage(CWnd* pParent, UINT nID)
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        return CreateEx(0, cls, _T("Page"), WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }
};

// Leaving full-screen mode reloads the layout saved on entry: an outlook bar
// that was shown comes back shown, where it was, with its pages; one that
// was hidden stays hidden.
TEST(FullScreen, LeavingGivesAnOutlookBarBackTheVisibilityItHadOnEntry)
{
    const LPCTSTR kProfileKey = _T("Software\\Orvisk\\Tests\\FullScreenOutlook");
    for (BOOL bShown : {TRUE, FALSE})
    {
        ::RegDeleteTree(HKEY_CURRENT_USER, kProfileKey);
        CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 670, 520));
        ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
        pFrame->EnableFullScreenMode(kFullScreenCmd);
        // Points the full-screen layout at a registry key of the test's own. The key is deleted
        // before each round, so the second round cannot read what the first one saved.
        pFrame->Impl().GetFullScreenImpl().m_strRegSection = CString(kProfileKey) + _T("\\");
        CRAZPOutlookBar* pBar = new CRAZPOutlookBar;
        ASSERT_TRUE(pBar->Create(_T("Shortcuts"), pFrame, CRect(0, 0, 150, 300), 0xE830 + 5,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT));
        // The pages live on the stack of one round. DestroyFrame runs before they go out of scope,
        // so their windows are gone before the objects are.
        CPlainPage pages[2];
        for (int i = 0; i < 2; i++)
        {
            ASSERT_TRUE(pages[i].CreatePage(pBar->GetOutlookWnd(), 400 + i));
            pBar->GetOutlookWnd()->AddTab(&pages[i], i == 0 ? _T("Mail") : _T("Camera"), (UINT)-1, FALSE);
        }
        if (!bShown)
            pBar->ShowControlBar(FALSE, FALSE, FALSE);
        pFrame->RecalcLayout();
        PumpMessages(30);
        const BarPlace before = PlaceOf(pBar);
        // Confirms the starting state. If hiding the bar had not worked, the round for the hidden
        // bar would test nothing.
        ASSERT_EQ(bShown, before.bVisible);

        pFrame->ShowFullScreen();
        PumpMessages(30);
        ASSERT_TRUE(pFrame->IsFullScreen());
        EXPECT_FALSE(pBar->IsWindowVisible());
        // A second call toggles the mode off and reloads the saved layout.
        pFrame->ShowFullScreen();
        PumpMessages(30);
        ASSERT_FALSE(pFrame->IsFullScreen());

        const BarPlace after = PlaceOf(pBar);
        EXPECT_EQ(bShown, after.bVisible);
        // The bar's own idea of its visibility is compared as well as the window's, as the two are
        // separate answers and both must survive the reload.
        EXPECT_EQ(bShown, pBar->IsVisible());
        // The rectangle is compared only for a shown bar; for a hidden one the parent and the
        // visibility are what count.
        if (bShown) {
            EXPECT_EQ(before.rect, after.rect);
        }
        EXPECT_EQ(before.hwndParent, after.hwndParent);
        EXPECT_EQ(2, pBar->GetOutlookWnd()->GetTabsNum());
        DestroyFrame(pFrame);
    }
    ::RegDeleteTree(HKEY_CURRENT_USER, kProfileKey);
}

// The full-screen toolbar belongs to the mode: its caption comes from the
// toolkit's strings, and neither the customize sheet's toolbars page nor the
// bars menu offers it to be hidden.
TEST(FullScreen, TheRestoreBarIsNamedFromTheResourcesAndListedNeitherOnTheToolbarsPageNorInTheBarsMenu)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 570, 420));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    // Gives the ordinary toolbar a text that can be looked for in the bars menu below.
    pFrame->m_wndToolBar.SetWindowText(_T("Standard"));
    pFrame->EnableFullScreenMode(kFullScreenCmd);
    pFrame->ShowFullScreen();
    PumpMessages(40);
    CRAZPToolBar* pFullScreenBar = pFrame->Impl().GetFullScreenImpl().m_pFullScreenToolbar;
    ASSERT_NE(pFullScreenBar, (CRAZPToolBar*)NULL);

    CString strClose;
    strClose.LoadString(16247);
    // An empty string would make the comparisons below pass for a toolbar with no caption at all,
    // so the resource has to be found first.
    ASSERT_FALSE(strClose.IsEmpty());
    CString strBar;
    pFullScreenBar->GetWindowText(strBar);
    EXPECT_EQ(strBar, strClose);
    ASSERT_EQ(pFullScreenBar->GetCount(), 1);
    EXPECT_EQ(pFullScreenBar->GetButton(0)->m_strText, strClose);

    // The bars menu lists the frame's bars but not this one.
    CMenu menu;
    menu.CreatePopupMenu();
    pFrame->GetDockManager()->BuildBarsMenu(&menu, FALSE);
    std::vector<CString> menuTexts;
    for (int i = 0; i < (int)menu.GetMenuItemCount(); i++)
    {
        CString str;
        menu.GetMenuString(i, str, MF_BYPOSITION);
        menuTexts.push_back(str);
    }
    // Finding the ordinary toolbar shows that the menu was really filled. Without this, the
    // absence of the restore bar in the next check could come from an empty menu.
    EXPECT_NE(std::find(menuTexts.begin(), menuTexts.end(), CString(_T("Standard"))), menuTexts.end());
    EXPECT_EQ(std::find(menuTexts.begin(), menuTexts.end(), strClose), menuTexts.end());

    // The toolbars page lists the hidden Standard bar, not the restore bar.
    CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(pFrame, FALSE, 0);
    ASSERT_TRUE(pSheet->Create());
    // The list on the toolbars page is read only after that page has been activated and its
    // messages pumped; the handle check below confirms that it exists.
    pSheet->SetActivePage(pSheet->GetToolbarsPage());
    PumpMessages(40);
    CRAZPExCheckList& list = pSheet->GetToolbarsPage()->m_wndToolbarList;
    ASSERT_NE(list.GetSafeHwnd(), (HWND)NULL);
    // The list's item data are the toolbars themselves, so entries are compared by address and the
    // result does not depend on the captions.
    std::vector<void*> listed;
    for (int i = 0; i < list.GetCount(); i++)
        listed.push_back(list.GetItemDataPtr(i));
    EXPECT_NE(std::find(listed.begin(), listed.end(), (void*)&pFrame->m_wndToolBar), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), (void*)pFullScreenBar), listed.end());
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    // Waits until the sheet has unregistered itself before the frame it works on leaves the mode
    // and is destroyed.
    EXPECT_TRUE(orvisk_test::PumpUntil([] { return g_pActiveCustomizeSheet == NULL; }, 5000));

    // Leaves the mode through the full-screen object itself, so that the frame is back to normal
    // before it is destroyed.
    pFrame->Impl().GetFullScreenImpl().RestoreState(pFrame);
    PumpMessages(20);
    DestroyFrame(pFrame);
}

// Two frames of one application in full-screen mode at once (they share the
// profile and the resource ID): each one leaves with its own layout.
TEST(FullScreen, TwoFramesInFullScreenModeAtOnceEachLeaveWithTheirOwnLayout)
{
    CSdiTestFrame* frames[] = {CreateSdiFrame(TRUE, CRect(70, 70, 570, 420)),
                               CreateSdiFrame(TRUE, CRect(120, 100, 620, 450))};
    ASSERT_NE(frames[0], (CSdiTestFrame*)NULL);
    ASSERT_NE(frames[1], (CSdiTestFrame*)NULL);
    // The second frame's pane on the other side.
    ASSERT_TRUE(frames[1]->m_wndPane.DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    std::vector<BarPlace> before;
    for (CSdiTestFrame* pFrame : frames)
    {
        pFrame->RecalcLayout();
        PumpMessages(30);
        pFrame->EnableFullScreenMode(kFullScreenCmd);
        before.push_back(PlaceOf(&pFrame->m_wndPane));
    }
    // If both panes had the same place, a mix-up of the two layouts would go unnoticed.
    ASSERT_NE(before[0].rect, before[1].rect);

    // Both frames enter before either leaves. The second one saves its layout while the first is
    // still in the mode, which would overwrite the first one's if they shared a store.
    for (CSdiTestFrame* pFrame : frames)
    {
        pFrame->ShowFullScreen();
        PumpMessages(30);
        ASSERT_TRUE(pFrame->IsFullScreen());
    }
    // The frame that entered first also leaves first, after the other has saved. With one shared
    // store it would come back with its pane on the second frame's side.
    for (int i = 0; i < 2; i++)
    {
        frames[i]->ShowFullScreen();
        PumpMessages(30);
        ASSERT_FALSE(frames[i]->IsFullScreen());
        const BarPlace after = PlaceOf(&frames[i]->m_wndPane);
        EXPECT_EQ(before[i].hwndParent, after.hwndParent) << i;
        EXPECT_EQ(before[i].rect, after.rect) << i;
        EXPECT_TRUE(after.bVisible) << i;
    }
    for (CSdiTestFrame* pFrame : frames)
        DestroyFrame(pFrame);
}

// Without a workspace, full-screen mode writes nothing into the registry.
TEST(FullScreen, EnteringAndLeavingWriteNothingIntoTheRegistry)
{
    // The application's own key (the section part of a section's path taken off).
    CString strRoot = RAZPBuildRegistryPath(_T("x"), NULL);
    // The three characters cut off are the one-letter section x and the separators around it,
    // which leaves the application's own key.
    strRoot = strRoot.Left(strRoot.GetLength() - 3);
    // Existing entries are read and set aside, then the key is deleted. An empty tree can then
    // stand for "nothing written"; the entries are put back at the end of the test.
    const orvisk_test::RegistryTree kept = orvisk_test::ReadRegistryTree(strRoot);
    ::RegDeleteTree(HKEY_CURRENT_USER, strRoot);

    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 570, 420));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    pFrame->EnableFullScreenMode(kFullScreenCmd);
    pFrame->ShowFullScreen();
    PumpMessages(30);
    ASSERT_TRUE(pFrame->IsFullScreen());
    // Checked while the mode is on and again after leaving it, so that an entry written on the way
    // in and removed on the way out is noticed too.
    EXPECT_TRUE(orvisk_test::ReadRegistryTree(strRoot).empty()) << (LPCTSTR)strRoot;
    pFrame->ShowFullScreen();
    PumpMessages(30);
    ASSERT_FALSE(pFrame->IsFullScreen());
    EXPECT_TRUE(orvisk_test::ReadRegistryTree(strRoot).empty()) << (LPCTSTR)strRoot;
    DestroyFrame(pFrame);
    if (!kept.empty())
        orvisk_test::WriteRegistryTree(strRoot, kept);
}

// A tabbed bar the program made (and holds a pointer to) is the same window
// after a round trip through full-screen mode, with its tabs.
TEST(FullScreen, ATabbedBarTheProgramMadeIsTheSameWindowAfterFullScreenMode)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(70, 70, 670, 520));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    pFrame->EnableFullScreenMode(kFullScreenCmd);
    CRAZPDockingControlBar* pSecond = new CRAZPDockingControlBar;
    ASSERT_TRUE(pSecond->CreateWithSize(_T("Second"), pFrame, CSize(120, 200), TRUE, 0xE821,
                                        WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pSecond->SetEnabledAlignment(CBRS_ALIGN_ANY);
    CRAZPDockingControlBar* pTabbed = NULL;
    // Attaching one pane to another creates the tabbed bar around both and hands it back through
    // the last argument; this is the pointer a program would keep.
    ASSERT_NE(pSecond->AttachToTabbedBar(&pFrame->m_wndPane, RAZP_DM_SHOW, TRUE, &pTabbed),
              (CRAZPDockingControlBar*)NULL);
    ASSERT_NE(pTabbed, (CRAZPDockingControlBar*)NULL);
    pFrame->RecalcLayout();
    PumpMessages(30);
    // The handle is kept apart from the object so that IsWindow can be asked first. pTabbed is
    // used only after the window has proved to exist.
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();
    const BarPlace before = PlaceOf(pTabbed);

    // The second round starts from the state the first one left behind, so a bar that survives
    // once but is not put back properly shows up here.
    for (int nRound = 0; nRound < 2; nRound++)
    {
        pFrame->ShowFullScreen();
        PumpMessages(30);
        ASSERT_TRUE(pFrame->IsFullScreen());
        ASSERT_TRUE(::IsWindow(hwndTabbed)) << "in full-screen mode, round " << nRound;
        pFrame->ShowFullScreen();
        PumpMessages(30);
        ASSERT_FALSE(pFrame->IsFullScreen());
        ASSERT_TRUE(::IsWindow(hwndTabbed)) << nRound;
        // The permanent handle map leads from the window to its C++ object. Comparing it with
        // pTabbed rules out a new object that took over the same handle.
        ASSERT_EQ(CWnd::FromHandlePermanent(hwndTabbed), pTabbed) << nRound;
        CRAZPBaseTabbedBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabbed);
        ASSERT_NE(pBar, (CRAZPBaseTabbedBar*)NULL);
        EXPECT_EQ(2, pBar->GetTabsNum()) << nRound;
        EXPECT_EQ(before, PlaceOf(pTabbed)) << nRound;
    }
    DestroyFrame(pFrame);
}

// ---------------------------------------------------------------------------
// OLE frames
// ---------------------------------------------------------------------------

// A server document that records border renegotiations.
class CStandInServerDoc : public COleServerDoc
{
public:
    int nResizeBorder = 0;
    void OnResizeBorder(LPCRECT, LPOLEINPLACEUIWINDOW, BOOL bFrame) override
    {
        // Counts only the requests made for the frame window, not those for the document window.
        // The base class is not called, so no real border negotiation takes place and no container
        // is needed.
        if (bFrame)
            ++nResizeBorder;
    }
};

class CTestIPFrame : public CRAZPOleIPFrameWnd
{
public:
    // Not owned. It stands in for the active document, and the tests set it back to NULL before
    // the frame is destroyed because the document lives on their stack.
    CDocument* pDoc = NULL;
    CDocument* GetActiveDocument() override { return pDoc; }
    CRAZPFrameImpl& Impl() { return m_Impl; }
    BOOL bVeto = FALSE;
    int nAsked = 0;
    BOOL OnPopupMenuShowing(CRAZPPopupMenu*) override
    {
        // Counts the question even when it is vetoed, so a test can tell a popup that was refused
        // by this frame from one that never asked it.
        ++nAsked;
        return !bVeto;
    }
};

// The ribbon's rounded window region belongs to the plain and MDI main frame
// classes only, wherever the frame sits; an in-place frame keeps its shape.
TEST(FrameCaption, WindowRegionIsForTheMainFrameClassesOnly)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(40, 40, 560, 440), NULL, 0));
    // The flag is read by the frame class, not passed to it, so it has to be cleared before the
    // frame is made.
    CSdiTestFrame::s_bWithBars = FALSE;
    CSdiTestFrame* pChildFrame = new CSdiTestFrame;  // deletes itself when destroyed
    ASSERT_TRUE(pChildFrame->Create(NULL, _T("child"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310), &host));
    CTestIPFrame* pIP = new CTestIPFrame;
    ASSERT_TRUE(pIP->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400)));

    // The same steps run for both frames with one difference in outcome: the plain frame gets a
    // region although it is a child of another window, the in-place frame gets none although it is
    // a top-level window.
    struct Case {
        CFrameWnd* pFrame;
        CRAZPFrameImpl* pImpl;
        BOOL bRegion;
    } cases[] = {{pChildFrame, &pChildFrame->Impl(), TRUE}, {pIP, &pIP->Impl(), FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pFrame->GetRuntimeClass()->m_lpszClassName);
        CStandInRibbon* pRibbon = new CStandInRibbon;
        ASSERT_TRUE(pRibbon->CreateBar(c.pFrame));
        c.pImpl->SetRibbonBar(pRibbon);
        ::SetWindowRgn(c.pFrame->GetSafeHwnd(), NULL, FALSE);
        EXPECT_EQ(c.bRegion, CRAZPVisualManager::GetInstance()->GetFrameWindowRegion(c.pFrame, 400, 300));
        HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
        // Checks the window itself and not just the return value: GetWindowRgn gives ERROR as long
        // as no region is set.
        EXPECT_EQ(c.bRegion, ::GetWindowRgn(c.pFrame->GetSafeHwnd(), hProbe) != ERROR);
        ::DeleteObject(hProbe);
        ::SetWindowRgn(c.pFrame->GetSafeHwnd(), NULL, FALSE);
        c.pImpl->SetRibbonBar(NULL);
        pRibbon->DestroyWindow();
        delete pRibbon;
    }
    pIP->DestroyWindow();
    pChildFrame->DestroyWindow();
    // The host goes last, because it is the parent of the child frame and would take that window
    // with it.
    host.DestroyWindow();
}

// While an in-place frame is active it replaces the frame in g_pActiveInPlaceFrame, and it puts
// the earlier one back on deactivation. The test sends WM_ACTIVATE directly, so both changes have
// happened when SendMessage returns.
TEST(OleFrames, ActivationMakesTheInPlaceFrameTopLevelAndGivesItBack)
{
    g_pActiveInPlaceFrame = NULL;
    CSdiTestFrame* pSdi = CreateSdiFrame(FALSE, CRect(60, 60, 460, 360));
    ASSERT_NE(pSdi, (CSdiTestFrame*)NULL);
    // Set by hand so that there is an earlier frame for the in-place frame to remember and give
    // back.
    g_pActiveInPlaceFrame = pSdi;

    CTestIPFrame* pIP = new CTestIPFrame;
    ASSERT_TRUE(pIP->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 300, 250)));
    pIP->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(g_pActiveInPlaceFrame, pIP);
    // The menu bar belongs to the SDI frame, yet the active in-place frame is reported as its
    // top-level frame.
    EXPECT_EQ(RAZPGetTopLevelFrame(&pSdi->m_wndMenuBar), pIP);
    pIP->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_pActiveInPlaceFrame, pSdi);

    // The SDI frame dies while the in-place frame is active: NULL afterwards.
    pIP->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    // Destroys the remembered frame while the in-place frame is still active. On deactivation the
    // global must become NULL and not point to the destroyed frame.
    DestroyFrame(pSdi);
    pIP->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_pActiveInPlaceFrame, (CFrameWnd*)NULL);
    pIP->DestroyWindow();
    g_pActiveInPlaceFrame = NULL;
}

TEST(OleFrames, DocumentFlavourBindsItsDockManager)
{
    // No window is created: the dock manager is bound to its frame by construction alone. For the
    // same reason the object is deleted directly, as there is no window whose destruction would do
    // it.
    CRAZPOleDocIPFrameWnd* pFrame = new CRAZPOleDocIPFrameWnd;
    EXPECT_EQ(pFrame->GetDockManager()->m_pParentWnd, (CWnd*)pFrame);
    delete pFrame;
}

// OnCreateControlBars swaps the C++ object behind the container's window and keeps the window.
// Afterwards pPlain is no longer valid, so the test goes on through the handle and the in-place
// frame's pointers.
TEST(OleFrames, WrapReplacesThePlainContainerFrameOnceAndToolbarsDockThere)
{
    CTestIPFrame* pIP = new CTestIPFrame;
    CStandInServerDoc doc;
    pIP->pDoc = &doc;
    ASSERT_TRUE(pIP->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW, CRect(100, 100, 300, 250)));

    CFrameWnd* pPlain = new COleCntrFrameWnd(pIP);
    ASSERT_TRUE(pPlain->Create(NULL, _T("Container"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 550, 450)));
    // The handle outlasts the swap of the object and is the one sure way back to the container.
    HWND hwndContainer = pPlain->GetSafeHwnd();
    pIP->m_pMainFrame = (COleCntrFrameWnd*)pPlain;
    pIP->m_pDocFrame = (COleCntrFrameWnd*)pPlain;

    ASSERT_TRUE(pIP->OnCreateControlBars(pPlain, NULL));
    CWnd* pNow = CWnd::FromHandlePermanent(hwndContainer);
    ASSERT_NE(pNow, (CWnd*)NULL);
    ASSERT_TRUE(pNow->IsKindOf(RUNTIME_CLASS(CRAZPOleCntrFrameWnd)));
    CRAZPOleCntrFrameWnd* pCntr = (CRAZPOleCntrFrameWnd*)pNow;
    // No pointer to the deleted object survives.
    EXPECT_EQ((CWnd*)pIP->m_pMainFrame, pNow);
    EXPECT_EQ((CWnd*)pIP->m_pDocFrame, pNow);
    // A second call changes nothing, through the hook or the wrapper itself.
    ASSERT_TRUE(pIP->OnCreateControlBars(pCntr, NULL));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwndContainer), pNow);
    ASSERT_TRUE(pIP->WrapContainerFrame(pCntr, NULL));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwndContainer), pNow);
    EXPECT_EQ((CWnd*)pIP->m_pMainFrame, pNow);

    // A toolbar docks and lays out in the container frame; the server
    // document renegotiates the border.
    pCntr->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pCntr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE840));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    // Taken after the toolbar has been created but before it is docked, so an increase can be put
    // down to the docking and the layout that follow.
    const int nBefore = doc.nResizeBorder;
    pCntr->DockControlBar(pBar);
    pCntr->RecalcLayout();
    PumpMessages(20);
    EXPECT_GT(doc.nResizeBorder, nBefore);
    EXPECT_GT(ChildRectInParent(pBar).Height(), 0);
    EXPECT_TRUE(pCntr->GetDockManager()->GetBars().GetCount() > 0);

    // Destroying the container frame leaves no stale toolbar listed.
    pCntr->DestroyWindow();
    PumpMessages(20);
    // pBar is deleted after this loop, not before, so its address cannot belong to another toolbar
    // while the list is searched.
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
        EXPECT_NE(g_allToolbars.GetNext(pos), (CObject*)pBar);
    delete pBar;
    delete pCntr;
    // Takes the document away from the frame before the frame's window is destroyed; doc itself
    // stays on the stack until the end of the test.
    pIP->pDoc = NULL;
    pIP->DestroyWindow();
}

// A server document that notes whether a bar's floating frame was shown
// when the border space was last negotiated.
class CFloatWatchingServerDoc : public CStandInServerDoc
{
public:
    CWnd* pWatchedBar = NULL;
    bool bLastSawShownFrame = false;
    void OnResizeBorder(LPCRECT lpRect, LPOLEINPLACEUIWINDOW pUIWindow, BOOL bFrame) override
    {
        CStandInServerDoc::OnResizeBorder(lpRect, pUIWindow, bFrame);
        CWnd* pParent = pWatchedBar != NULL ? pWatchedBar->GetParent() : NULL;
        // Overwritten on each negotiation, so the value left is that of the last one. For a docked
        // bar the parent is a dock bar and not a mini frame, which gives false.
        bLastSawShownFrame = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)) &&
                             pParent->IsWindowVisible();
    }
};

// A bar floated out of an OLE container frame has the server document
// renegotiate the container's border space once the floating frame shows.
TEST(OleFrames, FloatingABarOutOfTheContainerFrameRenegotiatesItsBorder)
{
    CTestIPFrame* pIP = new CTestIPFrame;
    CFloatWatchingServerDoc doc;
    pIP->pDoc = &doc;
    ASSERT_TRUE(pIP->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW, CRect(100, 100, 300, 250)));
    CFrameWnd* pPlain = new COleCntrFrameWnd(pIP);
    ASSERT_TRUE(pPlain->Create(NULL, _T("Container"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 550, 450)));
    pIP->m_pMainFrame = (COleCntrFrameWnd*)pPlain;
    pIP->m_pDocFrame = (COleCntrFrameWnd*)pPlain;
    ASSERT_TRUE(pIP->OnCreateControlBars(pPlain, NULL));
    CRAZPOleCntrFrameWnd* pCntr = DYNAMIC_DOWNCAST(CRAZPOleCntrFrameWnd, (CWnd*)pIP->m_pMainFrame);
    ASSERT_NE(pCntr, (CRAZPOleCntrFrameWnd*)NULL);
    pCntr->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pCntr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE843));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pCntr->DockControlBar(pBar);
    pCntr->RecalcLayout();
    PumpMessages(20);
    // The bar has to be docked first, otherwise floating it would take no border space away from
    // the container.
    ASSERT_NE(pBar->GetParentDockBar(), (CRAZPDockBar*)NULL);

    const int nBefore = doc.nResizeBorder;
    // Watching starts only now, so the flag cannot come from the docking above.
    doc.pWatchedBar = pBar;
    ASSERT_TRUE(pBar->FloatControlBar(CRect(600, 300, 700, 340), RAZP_DM_UNKNOWN, TRUE));
    ASSERT_NE(pBar->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_GT(doc.nResizeBorder, nBefore);
    // The last negotiation must have found the floating frame already visible. One made before it
    // was shown would leave this flag false.
    EXPECT_TRUE(doc.bLastSawShownFrame);
    // Stops the watching before the windows go, so that a late negotiation does not look at a bar
    // being destroyed.
    doc.pWatchedBar = NULL;

    pCntr->DestroyWindow();
    PumpMessages(20);
    delete pBar;
    delete pCntr;
    pIP->pDoc = NULL;
    pIP->DestroyWindow();
}

// The width of the dock bar a toolbar docks in after the frame grew while
// its dock manager held the adjustment (as during a frame resize).
template <class TFrame>
int DockRowWidthAfterAHeldResize(int& nClientWidth)
{
    TFrame* pFrame = new TFrame;
    if (!pFrame->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300)))
        return -1;
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    int nWidth = -1;
    if (pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE841) && pBar->LoadToolBar(IDR_TEST_TOOLBAR))
    {
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar);
        pFrame->RecalcLayout();
        PumpMessages(20);
        // Holds the dock manager's adjustment while the frame grows from 300 to 600 wide. A dock
        // bar that still gets the new width must have been laid out by the frame before that
        // adjustment.
        pFrame->GetDockManager()->m_bSizeFrame = TRUE;
        pFrame->SetWindowPos(NULL, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
        pFrame->GetDockManager()->m_bSizeFrame = FALSE;
        CRect rectClient;
        pFrame->GetClientRect(rectClient);
        nClientWidth = rectClient.Width();
        CWnd* pDockBar = (CWnd*)pBar->GetParentDockBar();
        // nWidth stays -1 if the toolbar could not be made or is not docked, which no caller can
        // take for a real width. The measurement has to come before the frame is destroyed.
        if (pDockBar != NULL)
            nWidth = ChildRectInParent(pDockBar).Width();
    }
    pFrame->DestroyWindow();
    PumpMessages(10);
    delete pBar;
    return nWidth;
}

TEST(OleFrames, OnlyThePlainInPlaceFrameLaysItsBarsOutBeforeTheAdjustment)
{
    g_pActiveInPlaceFrame = NULL;
    int nClientWidth = 0;
    EXPECT_EQ(DockRowWidthAfterAHeldResize<CRAZPOleIPFrameWnd>(nClientWidth), nClientWidth);
    // Shows that the frame really grew. It started 300 wide, so a client width above 500 can only
    // come from the resize.
    EXPECT_GT(nClientWidth, 500);
    const int nDocRow = DockRowWidthAfterAHeldResize<CRAZPOleDocIPFrameWnd>(nClientWidth);
    // Rules out the -1 of a failed setup, which would otherwise pass the check for less than 400
    // that follows.
    EXPECT_GT(nDocRow, 0);
    EXPECT_LT(nDocRow, 400) << "the document-object flavour only adjusts, and the adjustment was held";
    g_pActiveInPlaceFrame = NULL;
}

// A window that records the idle update it receives.
class CIdleRecorder : public CWnd
{
public:
    int nIdle = 0;
    WPARAM wLast = 0;
    // Keeps the count and the last wParam, so a test can see both how often the update arrived and
    // whether it was a forced one.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
    {
        ++nIdle;
        wLast = wParam;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleRecorder, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

TEST(OleFrames, TheInPlaceFramesIdleUpdateReachesTheControlsOfTheContainersBars)
{
    CTestIPFrame* pIP = new CTestIPFrame;
    ASSERT_TRUE(pIP->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW, CRect(100, 100, 300, 250)));
    CFrameWnd* pPlain = new COleCntrFrameWnd(pIP);
    ASSERT_TRUE(pPlain->Create(NULL, _T("Container"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 550, 450)));
    pIP->m_pMainFrame = (COleCntrFrameWnd*)pPlain;
    ASSERT_TRUE(pIP->OnCreateControlBars(pPlain, NULL));
    CRAZPOleCntrFrameWnd* pCntr = DYNAMIC_DOWNCAST(CRAZPOleCntrFrameWnd, (CWnd*)pIP->m_pMainFrame);
    ASSERT_NE(pCntr, (CRAZPOleCntrFrameWnd*)NULL);
    pCntr->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pCntr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE842));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pCntr->DockControlBar(pBar);
    CIdleRecorder control;
    // A child of the toolbar and not of the frame, so the update has to pass from the in-place
    // frame to the container's bars and on to their controls.
    ASSERT_TRUE(control.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), pBar, 0x77));

    // Sent with FALSE to the in-place frame, although the toolbar sits in the container frame. The
    // recorder must get it once, with TRUE.
    pIP->SendMessage(WM_IDLEUPDATECMDUI, FALSE, 0);
    EXPECT_EQ(control.nIdle, 1);
    EXPECT_EQ(control.wLast, (WPARAM)TRUE) << "the container's bars pass the update on as a forced one";

    // The recorder lives on the stack, so its window is destroyed first, while its parent toolbar
    // still exists.
    control.DestroyWindow();
    pCntr->DestroyWindow();
    PumpMessages(20);
    delete pBar;
    delete pCntr;
    pIP->DestroyWindow();
}

// An in-place frame with a floating docking pane and a floating toolbar
// opens the customize sheet: the pane's mini frame is disabled while the
// sheet is open, the toolbar's stays enabled; both are enabled after.
template <class TFrame>
void ExpectCustomizeModeDisablesTheFloatingPane(const char* pszFlavour)
{
    TFrame* pFrame = new TFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 460, 360)))
        << pszFlavour;
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPDockingControlBar* pPane = new CRAZPDockingControlBar;
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pPane->CreateWithSize(_T("Pane"), pFrame, CSize(120, 160), TRUE, 0xE843,
                                      WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE844));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pPane);
    pFrame->DockControlBar(pBar);
    // Both bars are docked first and then floated, which gives each a mini frame of its own. The
    // two frames can then be enabled and disabled separately.
    pPane->FloatControlBar(CRect(520, 100, 660, 260));
    pBar->FloatControlBar(CRect(520, 320, 660, 360));
    PumpMessages(30);
    CRAZPMiniFrameWnd* pPaneFrame = pPane->GetParentMiniFrame();
    CRAZPMiniFrameWnd* pBarFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pPaneFrame, (CRAZPMiniFrameWnd*)NULL) << pszFlavour;
    ASSERT_NE(pBarFrame, (CRAZPMiniFrameWnd*)NULL) << pszFlavour;

    CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(pFrame, FALSE, 0);
    ASSERT_TRUE(pSheet->Create()) << pszFlavour;
    PumpMessages(30);
    EXPECT_TRUE(CRAZPToolBar::IsCustomizeMode()) << pszFlavour;
    EXPECT_FALSE(pPaneFrame->IsWindowEnabled()) << pszFlavour;
    EXPECT_TRUE(pBarFrame->IsWindowEnabled()) << pszFlavour;

    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    // Closing is waited for, up to 5 seconds, because the mini frames are expected to be enabled
    // again only when the sheet is gone.
    EXPECT_TRUE(orvisk_test::PumpUntil([] { return g_pActiveCustomizeSheet == NULL; }, 5000)) << pszFlavour;
    EXPECT_FALSE(CRAZPToolBar::IsCustomizeMode()) << pszFlavour;
    EXPECT_TRUE(pPaneFrame->IsWindowEnabled()) << pszFlavour;
    EXPECT_TRUE(pBarFrame->IsWindowEnabled()) << pszFlavour;

    pFrame->DestroyWindow();
    PumpMessages(20);
    delete pPane;
    delete pBar;
    g_pActiveInPlaceFrame = NULL;
}

TEST(OleFrames, CustomizeModeDisablesTheFloatingPanesOfEitherInPlaceFrame)
{
    g_pActiveInPlaceFrame = NULL;
    ExpectCustomizeModeDisablesTheFloatingPane<CRAZPOleIPFrameWnd>("in-place frame");
    ExpectCustomizeModeDisablesTheFloatingPane<CRAZPOleDocIPFrameWnd>("document in-place frame");
}

// A toolbar whose control ID lies in its top-level frame's user-toolbar range
// is user-defined in the OLE in-place frame, not in its document-object
// flavour.
template <class TFrame>
BOOL IsUserDefinedInFrame()
{
    TFrame* pFrame = new TFrame;
    if (!pFrame->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 460, 360)))
        return -1;
    // The range is set before the toolbar is asked. Its ID 0xE851 lies between 0xE850 and 0xE852,
    // so the ID alone would make it user-defined in both flavours and the frame class makes the
    // difference.
    pFrame->GetFrameImpl()->SetUserToolbarRange(0xE850, 0xE852);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    // -1 is neither TRUE nor FALSE, so a toolbar that could not be created fails the comparison
    // for either flavour.
    BOOL bUserDefined = -1;
    if (pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE851))
        bUserDefined = pBar->IsUserDefined();
    pFrame->DestroyWindow();
    PumpMessages(10);
    delete pBar;
    return bUserDefined;
}

TEST(OleFrames, OnlyThePlainInPlaceFrameOwnsUserToolbars)
{
    g_pActiveInPlaceFrame = NULL;
    EXPECT_EQ(IsUserDefinedInFrame<CRAZPOleIPFrameWnd>(), TRUE);
    EXPECT_EQ(IsUserDefinedInFrame<CRAZPOleDocIPFrameWnd>(), FALSE);
    g_pActiveInPlaceFrame = NULL;
}

TEST(OleFrames, PopupInTheInPlaceFrameAsksThatFrameAndItsVetoKeepsItClosed)
{
    CTestIPFrame* pIP = new CTestIPFrame;
    ASSERT_TRUE(pIP->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300)));
    orvisk_test::Activate(pIP->GetSafeHwnd());
    // The popup is expected to ask the active in-place frame, so activation must already have
    // registered it here.
    ASSERT_EQ(g_pActiveInPlaceFrame, pIP);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_TEST_CMD_A, _T("A"));
    pIP->bVeto = TRUE;
    // The popup may delete itself once it is vetoed. The test therefore compares the number of
    // live menus and does not use pPopup after Create.
    const int nLive = CRAZPPopupMenu::GetLiveCount();
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    pPopup->Create(pIP, 150, 150, hMenu, FALSE, TRUE);
    PumpMessages(20);
    EXPECT_GE(pIP->nAsked, 1);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), nLive);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    ::DestroyMenu(hMenu);
    // Deactivates the frame before it is destroyed, so that it gives up its place as the active
    // in-place frame in the ordinary way; the globals are then cleared for the tests that follow.
    pIP->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    pIP->DestroyWindow();
    g_pActiveInPlaceFrame = NULL;
    g_pActivePopupMenu = NULL;
}

}  // namespace
