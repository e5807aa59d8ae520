// Frame layout: the view made by OnCreateClient, control bars on the four
// sides, the in-layout flag, the OLE frame hook, border space and preview mode.
#include "frames_test_util.h"
#include "frames_test_resources.h"
#include <afxole.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;

// Checks how a frame window shares its client area between control bars, OLE border space and a
// view pane, and how it creates, previews and scrolls that pane. The fixture gives each of its
// tests a new visible frame with a CTestView on a document; the test adds bars, a hook or border
// widths, has the frame lay itself out, and compares ClientIn and ChildRect with worked-out
// numbers. TearDown destroys the frame before the document, then compares the live window-object
// count with the one taken in SetUp. Tests outside the fixture make their own application object
// and frame.
class LayoutTest : public ::testing::Test
{
protected:
    CWinApp app{"Frame Tests"};
    CFrameWnd* frame = nullptr;
    CTestDoc* doc = nullptr;
    long liveBefore = 0;

    void SetUp() override
    {
        liveBefore = OrvGetLiveWindowObjectCount();
        doc = new CTestDoc;
        // With auto-delete left on, the document would go with its last view and the delete in
        // TearDown would free it a second time.
        doc->m_bAutoDelete = FALSE;  // the test deletes it
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        context.m_pCurrentDoc = doc;
        // A CFrameWnd deletes itself once its window is gone, so it lives on the heap and TearDown
        // only destroys the window.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(NULL, "Layout", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410), NULL, NULL, 0,
            &context));
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        // The view detaches itself from its document as it dies, so the document must outlive the
        // frame and its pane.
        delete doc;
        PumpPending();
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), liveBefore);
    }
    // Finds the pane by its control id, so the result is null while preview mode has the pane
    // under another id.
    CWnd* Pane() { return frame->GetDlgItem(AFX_IDW_PANE_FIRST); }
    CRect Client()
    {
        CRect rect;
        frame->GetClientRect(&rect);
        return rect;
    }
};

TEST_F(LayoutTest, OnCreateClientMakesTheContextViewAsPaneOfTheDocument)
{
    CWnd* pane = Pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsKindOf(RUNTIME_CLASS(CTestView)));
    EXPECT_EQ(CWnd::FromHandlePermanent(pane->m_hWnd), pane);
    CView* view = (CView*)pane;
    EXPECT_EQ(view->GetDocument(), doc);
    POSITION pos = doc->GetFirstViewPosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(doc->GetNextView(pos), view);
    // GetNextView has moved pos on, so null here proves that the document has exactly one view.
    EXPECT_EQ(pos, nullptr);
    // The pane's client area fills the frame's (its border lies outside).
    EXPECT_EQ(ClientIn(pane), Client());
    EXPECT_EQ(frame->m_pNotifyHook, nullptr);
}

TEST_F(LayoutTest, BarsTakeTheirSidesAndThePaneTheRest)
{
    struct Case { DWORD style; UINT id; int thickness; };
    const Case cases[] = {
        { CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 1, 30 },
        { CBRS_BOTTOM, AFX_IDW_CONTROLBAR_FIRST + 2, 20 },
        { CBRS_LEFT, AFX_IDW_CONTROLBAR_FIRST + 3, 40 },
        { CBRS_RIGHT, AFX_IDW_CONTROLBAR_FIRST + 4, 50 },
    };
    CTestBar bars[4];
    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(bars[i].Create(frame, cases[i].style, cases[i].id, cases[i].thickness));
    frame->RecalcLayout();

    CRect client = Client();
    CRect top = ChildRect(&bars[0]), bottom = ChildRect(&bars[1]);
    CRect left = ChildRect(&bars[2]), right = ChildRect(&bars[3]);
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.Height(), 30);
    EXPECT_EQ(bottom.bottom, client.bottom);
    EXPECT_EQ(bottom.Height(), 20);
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.Width(), 40);
    EXPECT_EQ(right.right, client.right);
    EXPECT_EQ(right.Width(), 50);
    // No two bars overlap.
    CRect all[4] = { top, bottom, left, right };
    // Starting j at i + 1 tests the six pairs once each. IntersectRect fails on an empty
    // intersection, so bars that merely touch still pass.
    for (int i = 0; i < 4; i++)
        for (int j = i + 1; j < 4; j++)
        {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(all[i], all[j])) << i << " and " << j;
        }
    // The pane has exactly what the bars leave.
    EXPECT_EQ(ClientIn(Pane()), CRect(40, 30, client.right - 50, client.bottom - 20));

    // The frame tells the same free rectangle when asked for its border space.
    CRect free;
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderGet, &free));
    // For a client area of 580 by 360 this is (40, 30, 530, 340).
    EXPECT_EQ(free, CRect(40, 30, client.right - 50, client.bottom - 20));

    // A hidden bar gives its side back; a resized frame is laid out again.
    bars[2].ShowWindow(SW_HIDE);
    frame->SetWindowPos(NULL, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    // The 500 by 300 is the outer window size, so the client area has to be read again.
    client = Client();
    EXPECT_EQ(ClientIn(Pane()), CRect(0, 30, client.right - 50, client.bottom - 20));
    EXPECT_EQ(ChildRect(&bars[3]).right, client.right);
    EXPECT_EQ(ChildRect(&bars[1]).bottom, client.bottom);
    // The bars are locals that end before TearDown runs, so their windows are destroyed here while
    // the objects still exist.
    for (auto& bar : bars)
        bar.DestroyWindow();
}

TEST_F(LayoutTest, BarsRegisterWithTheirFrameWhileTheyLive)
{
    {
        CTestBar bar;
        // AFX_IDW_TOOLBAR has the same value as ID_VIEW_TOOLBAR; the frame uses the command id to
        // find the bar to toggle.
        ASSERT_TRUE(bar.Create(frame, CBRS_TOP, AFX_IDW_TOOLBAR, 25));
        EXPECT_EQ(frame->GetControlBar(AFX_IDW_TOOLBAR), &bar);
        EXPECT_EQ(bar.GetDockingFrame(), frame);
        // The View menu's toolbar command shows and hides the bar.
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        EXPECT_FALSE(bar.IsWindowVisible());
        EXPECT_EQ(ClientIn(Pane()).top, 0);
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        EXPECT_TRUE(bar.IsWindowVisible());
        EXPECT_EQ(ClientIn(Pane()).top, 25);
        bar.DestroyWindow();
        EXPECT_EQ(frame->GetControlBar(AFX_IDW_TOOLBAR), nullptr);
    }
    // Read after the inner scope, when the bar's destructor has run as well.
    EXPECT_TRUE(frame->m_listControlBars.IsEmpty());
}

// A bar that asks its frame for a layout while it is being laid out.
class CReentrantBar : public CTestBar
{
public:
    int m_nCalcs = 0;
    BOOL m_bSawFlag = FALSE;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        ++m_nCalcs;
        CFrameWnd* pFrame = GetParentFrame();
        m_bSawFlag = pFrame->m_bInRecalcLayout;
        // The nested call must return at once because the in-layout flag is set; otherwise it
        // would come back into this method without end.
        pFrame->RecalcLayout();
        return CTestBar::CalcFixedLayout(bStretch, bHorz);
    }
};

TEST_F(LayoutTest, RecalcLayoutIsNotReenteredWhileItRuns)
{
    CReentrantBar bar;
    ASSERT_TRUE(bar.Create(frame, CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 5, 24));
    // Drops any calls made during creation, so the count covers a single RecalcLayout.
    bar.m_nCalcs = 0;
    frame->RecalcLayout();
    EXPECT_EQ(bar.m_nCalcs, 1);
    EXPECT_TRUE(bar.m_bSawFlag);
    // A flag left set would turn every later layout into a no-op.
    EXPECT_FALSE(frame->m_bInRecalcLayout);
    EXPECT_EQ(ClientIn(Pane()).top, 24);
    bar.DestroyWindow();
}

class CCountingHook : public COleFrameHook
{
public:
    using COleFrameHook::COleFrameHook;
    int m_nLayouts = 0;
    void OnRecalcLayout() override { ++m_nLayouts; }
};

TEST_F(LayoutTest, TheOleHookIsAskedOnlyOnNotifyingLayouts)
{
    CCountingHook hook(frame, NULL);
    frame->m_pNotifyHook = &hook;
    frame->RecalcLayout(TRUE);
    EXPECT_EQ(hook.m_nLayouts, 1);
    frame->RecalcLayout(FALSE);
    EXPECT_EQ(hook.m_nLayouts, 1);
    // The hook is a local, so the frame must let go of it before the test ends. The layout that
    // follows also shows that a null hook is simply skipped.
    frame->m_pNotifyHook = nullptr;
    frame->RecalcLayout(TRUE);
    EXPECT_EQ(hook.m_nLayouts, 1);
}

TEST_F(LayoutTest, BorderSpaceSetByAServerInsetsThePane)
{
    CRect border(5, 6, 7, 8);
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border));
    // The result tells whether the widths changed and a new layout is due, so the same values give
    // FALSE.
    EXPECT_FALSE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border));  // unchanged
    frame->RecalcLayout();
    CRect client = Client();
    // The four numbers are widths per side, not corners: a 600 by 400 client area leaves the pane
    // (5, 6, 593, 392).
    EXPECT_EQ(ClientIn(Pane()), CRect(5, 6, client.right - 7, client.bottom - 8));
    // NULL clears the widths; they were not zero, so this counts as a change.
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, NULL));
    frame->RecalcLayout();
    EXPECT_EQ(ClientIn(Pane()), client);
}

TEST_F(LayoutTest, PreviewModeHidesBarsMenuAndPaneAndGivesThemBack)
{
    HMENU hMenu = ::LoadMenu(::GetModuleHandle(NULL), MAKEINTRESOURCE(IDR_TESTFRAME));
    ::SetMenu(frame->m_hWnd, hMenu);
    // Create was given no menu or accelerators, so both are set by hand for preview mode to take
    // away and restore.
    frame->m_hMenuDefault = hMenu;
    HACCEL hAccel = ::LoadAccelerators(::GetModuleHandle(NULL), MAKEINTRESOURCE(IDR_TESTFRAME));
    frame->m_hAccelTable = hAccel;
    CTestBar shown, hidden;
    ASSERT_TRUE(shown.Create(frame, CBRS_TOP, AFX_IDW_TOOLBAR, 30));
    // Hidden from the start, to show that leaving preview does not reveal a bar the user had
    // turned off.
    ASSERT_TRUE(hidden.Create(frame, CBRS_BOTTOM, AFX_IDW_STATUS_BAR, 20, FALSE));
    frame->RecalcLayout();
    // Kept because Pane() finds nothing during preview.
    CWnd* pane = Pane();

    CPrintPreviewState state;
    // Entering fills the state and leaving reads it back, so both calls need the same object.
    frame->OnSetPreviewMode(TRUE, &state);
    EXPECT_FALSE(shown.IsWindowVisible());
    // The toolbar's id gives bit 0, so the value is 1; the status bar was already hidden and adds
    // no bit.
    EXPECT_EQ(state.dwStates, (DWORD)AFX_CONTROLBAR_MASK(AFX_IDW_TOOLBAR));
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    EXPECT_EQ(state.hMenu, hMenu);
    EXPECT_EQ(frame->m_hAccelTable, nullptr);
    EXPECT_FALSE(pane->IsWindowVisible());
    // The pane gives up its usual id so that a preview view can take that place in the layout.
    EXPECT_EQ(pane->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_EQ(Pane(), nullptr);

    frame->OnSetPreviewMode(FALSE, &state);
    EXPECT_TRUE(shown.IsWindowVisible());
    EXPECT_FALSE(hidden.IsWindowVisible());
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hMenu);
    EXPECT_EQ(frame->m_hAccelTable, hAccel);
    EXPECT_EQ(Pane(), pane);
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(ClientIn(pane).top, 30);
    shown.DestroyWindow();
    hidden.DestroyWindow();
}

TEST(FrameCreateTest, AViewClassThatIsNoWindowFailsTheFrameWithoutLeaks)
{
    CWinApp app("Frame Tests");
    long liveBefore = OrvGetLiveWindowObjectCount();
    int docsBefore = Counters::Docs();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestDoc);  // creatable, but no view
    CFrameWnd* frame = new CFrameWnd;  // deleted by the failed creation
    // The view is made while the frame's own window is being created, so its failure fails Create
    // too. The frame pointer is dead afterwards.
    EXPECT_FALSE(frame->Create(NULL, "Broken", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, NULL, NULL, 0,
        &context));
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), liveBefore);
    // An object made from the wrong class must have been freed again for the count to match.
    EXPECT_EQ(Counters::Docs(), docsBefore);
}

TEST(FrameCreateTest, LoadFrameTakesMenuAcceleratorsAndTitleFromOneResource)
{
    CWinApp app("Frame Tests");
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test");
    EXPECT_EQ(frame->GetTitle(), "Frame Test");
    ASSERT_NE(::GetMenu(frame->m_hWnd), nullptr);
    // The frame remembers the loaded menu as its default besides attaching it to the window.
    EXPECT_EQ(::GetMenu(frame->m_hWnd), frame->m_hMenuDefault);
    EXPECT_EQ(::GetMenuItemCount(frame->m_hMenuDefault), 3);
    EXPECT_NE(frame->m_hAccelTable, nullptr);
    EXPECT_EQ(frame->GetDefaultAccelerator(), frame->m_hAccelTable);
    EXPECT_EQ(frame->m_nIDHelp, (UINT)IDR_TESTFRAME);
    frame->DestroyWindow();

    // Without a menu resource the frame is made without a menu.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_NOMENUFRAME, WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    EXPECT_EQ(frame->m_hAccelTable, nullptr);
    frame->DestroyWindow();
}

// Paints nothing; it records the viewport origin, which the scroll view has already shifted for
// the device context when OnDraw is called.
class CBigView : public CScrollView
{
    DECLARE_DYNCREATE(CBigView)
public:
    CPoint m_lastOrigin;
    void OnDraw(CDC* pDC) override { m_lastOrigin = pDC->GetViewportOrg(); }
};
IMPLEMENT_DYNCREATE(CBigView, CScrollView)

TEST(ScrollViewTest, ScrollBarsFollowTheTotalSizeAndMoveTheDrawingOrigin)
{
    CWinApp app("Frame Tests");
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CBigView);
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 250), NULL, NULL, 0,
        &context));
    CBigView* view = (CBigView*)frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    // SWP_FRAMECHANGED has Windows work out the non-client area again after the style change.
    view->ModifyStyle(0, WS_VSCROLL | WS_HSCROLL, SWP_FRAMECHANGED);
    view->SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(100, 200), CSize(10, 20));
    EXPECT_EQ(view->GetTotalSize(), CSize(1000, 2000));
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    view->SendMessage(WM_HSCROLL, SB_PAGEDOWN);
    // One page to the right is 100, and two lines down are 2 * 20 = 40.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(100, 40));
    view->SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(100, 20));
    // UpdateWindow paints only if some area is invalid, so without this line m_lastOrigin could be
    // stale.
    view->Invalidate();
    view->UpdateWindow();
    EXPECT_EQ(view->m_lastOrigin, CPoint(-100, -20));
    // Never past the end.
    view->SendMessage(WM_VSCROLL, SB_BOTTOM);
    CRect client;
    view->GetClientRect(&client);
    // The furthest position still shows a full window: with 200 visible units it is 2000 - 200 =
    // 1800.
    EXPECT_EQ(view->GetScrollPosition().y, 2000 - client.Height());
    view->ScrollToPosition(CPoint(0, 0));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    frame->DestroyWindow();
}

}  // namespace
