// Windows: handle maps, creation hook, subclassing, destruction, layout.
#include "win_test_util.h"
#include "win_test_resources.h"
#include <afxpriv.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

// Records whether PreSubclassWindow ran while a window was being created.
class CProbeWnd : public CWnd
{
public:
    int preSubclassCount = 0;
    // Holds the reading of the latest PreSubclassWindow call only, so each test uses a fresh probe
    // and checks that the count is 1.
    bool sawWindowInCreation = false;
    bool createSeen = false;
    // The thread state's m_pWndInit is set only while a CWnd is creating its window, so sampling
    // it here tells creation from subclassing a window that already exists.
    void PreSubclassWindow() override
    {
        ++preSubclassCount;
        sawWindowInCreation = AfxGetThreadState()->m_pWndInit != NULL;
        CWnd::PreSubclassWindow();
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        createSeen = true;
        return CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

// OnCreate is not virtual: without this map entry WM_CREATE would go to the base handling and
// createSeen would stay false.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Deletes itself when its window goes away.
class CSelfDeletingWnd : public CWnd
{
public:
    // Static, because the count is read after the objects themselves are gone.
    static int s_deleted;
    ~CSelfDeletingWnd() override { ++s_deleted; }
    // This is the last call the window makes on its object, so deleting here is possible.
    // Instances must come from new, and no one else may delete them.
    void PostNcDestroy() override { delete this; }
};
int CSelfDeletingWnd::s_deleted = 0;

// Makes a window through the Win32 API alone, so no CWnd is tied to it. The caller destroys it.
HWND MakePopup()
{
    return ::CreateWindowEx(0, "STATIC", "raw", WS_POPUP, 0, 0, 50, 50, NULL, NULL, ::GetModuleHandle(NULL), NULL);
}

TEST(WindowTest, PreSubclassWindowKnowsWhetherAWindowIsBeingCreated)
{
    CProbeWnd created;
    ASSERT_TRUE(created.CreateEx(0, NULL, "probe", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    EXPECT_EQ(created.preSubclassCount, 1);
    EXPECT_TRUE(created.sawWindowInCreation);
    EXPECT_TRUE(created.createSeen);  // the hook subclassed before WM_CREATE
    EXPECT_EQ(AfxGetThreadState()->m_pWndInit, nullptr);

    CProbeWnd subclassed;
    HWND hWnd = MakePopup();
    ASSERT_TRUE(subclassed.SubclassWindow(hWnd));
    EXPECT_EQ(subclassed.preSubclassCount, 1);
    EXPECT_FALSE(subclassed.sawWindowInCreation);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &subclassed);
    // The MFC window procedure answers this message with 1; the plain STATIC procedure does not
    // know it and gives 0. The answer thus shows which procedure is installed, here and after
    // UnsubclassWindow.
    EXPECT_EQ(::SendMessage(hWnd, WM_QUERYAFXWNDPROC, 0, 0), 1);
    // A second object cannot take the same window.
    CWnd other;
    EXPECT_FALSE(other.Attach(hWnd));
    EXPECT_EQ(subclassed.UnsubclassWindow(), hWnd);
    EXPECT_EQ(::SendMessage(hWnd, WM_QUERYAFXWNDPROC, 0, 0), 0);
    ::DestroyWindow(hWnd);
}

TEST(WindowTest, PermanentLookupsFailAfterDestroy)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "p", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    // Copied now because destruction clears m_hWnd, and the lookups below still need the old
    // value.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_FALSE(wnd.DestroyWindow());

    // Attach/Detach move a window in and out of the permanent map.
    HWND hRaw = MakePopup();
    CWnd attached;
    ASSERT_TRUE(attached.Attach(hRaw));
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), &attached);
    // Detach gives the handle back without destroying the window, so the test has to destroy it
    // itself.
    EXPECT_EQ(attached.Detach(), hRaw);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    ::DestroyWindow(hRaw);
}

TEST(WindowTest, TemporaryWrappersAreFreedAtIdle)
{
    // Wrappers left by earlier code would distort the counts, so they are dropped before the
    // baseline is taken.
    OrvFreeTempMapsIfIdle();
    HWND hRaw = MakePopup();
    long before = OrvGetLiveWindowObjectCount();
    CWnd* pTemp = CWnd::FromHandle(hRaw);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hRaw), pTemp);  // same wrapper while it lives
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    CDC::FromHandle(::GetDC(NULL));
    // The window wrapper and the DC wrapper make two. The DC wrapper is no window object, so the
    // live window count below rises by one only.
    EXPECT_GE(OrvGetTempMapCount(), 2);
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), before + 1);
    // From here on pTemp points to a freed object and must not be used.
    EXPECT_TRUE(OrvFreeTempMapsIfIdle());
    EXPECT_EQ(OrvGetTempMapCount(), 0);
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), before);
    EXPECT_TRUE(::IsWindow(hRaw));  // freeing a wrapper leaves the window
    ::DestroyWindow(hRaw);
}

TEST(WindowTest, SelfDeletingWindowsAreFreed)
{
    OrvFreeTempMapsIfIdle();
    long before = OrvGetLiveWindowObjectCount();
    CSelfDeletingWnd::s_deleted = 0;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    for (int i = 0; i < 3; i++)
    {
        CSelfDeletingWnd* p = new CSelfDeletingWnd;
        // The children get the ids 100, 101 and 102; the first is looked up by its id below.
        ASSERT_TRUE(p->Create(NULL, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 100 + i));
    }
    // Three children and the parent make four.
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), before + 4);
    // One destroyed directly, the rest with their parent.
    CWnd::FromHandlePermanent(::GetDlgItem(parent.m_hWnd, 100))->DestroyWindow();
    EXPECT_EQ(CSelfDeletingWnd::s_deleted, 1);
    // Destroying the parent also destroys its two remaining children, and each deletes itself: 1 +
    // 2 = 3.
    parent.DestroyWindow();
    EXPECT_EQ(CSelfDeletingWnd::s_deleted, 3);
    OrvFreeTempMapsIfIdle();
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), before + 1);  // only `parent` remains
}

class CRefuse : public CWnd
{
public:
    // Answering WM_CREATE with -1 makes Windows destroy the new window and CreateWindowEx return
    // NULL.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefuse, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WindowTest, FailedCreationLeavesNoMappedWindow)
{
    CRefuse wnd;
    EXPECT_FALSE(wnd.CreateEx(0, NULL, "no", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
    CWnd bad;
    // An unregistered class fails before any window exists, so no message reaches the object. The
    // creation state must be cleared on this path too, which the last check covers.
    EXPECT_FALSE(bad.CreateEx(0, "NoSuchClassAnywhere", "x", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(AfxGetThreadState()->m_pWndInit, nullptr);
}

struct SizeParentRecorder : public CWnd
{
    int height;
    explicit SizeParentRecorder(int h) : height(h) {}
    // Takes a strip of the given height off the top of the free rectangle and leaves the rest to
    // the next bar. The strip must be computed before rect.top moves. In a parent of 200 by 150, a
    // bar of 20 gets 0 to 20, the next of 30 gets 20 to 50, and 50 to 150 is left.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        AFX_SIZEPARENTPARAMS* p = (AFX_SIZEPARENTPARAMS*)lParam;
        CRect rect(p->rect.left, p->rect.top, p->rect.right, p->rect.top + height);
        p->rect.top += height;
        p->sizeTotal.cy += height;
        AfxRepositionWindow(p, m_hWnd, rect);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SizeParentRecorder, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

TEST(WindowTest, RepositionBarsStacksBarsAndFillsTheLeftOver)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, "frame", WS_POPUP, 0, 0, 200, 150, NULL, NULL));
    SizeParentRecorder bar1(20), bar2(30);
    ASSERT_TRUE(bar1.Create(NULL, "b1", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &parent, 0xE801));
    ASSERT_TRUE(bar2.Create(NULL, "b2", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &parent, 0xE802));
    CWnd pane;
    ASSERT_TRUE(pane.Create(NULL, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &parent, AFX_IDW_PANE_FIRST));

    CRect rectQuery;
    // With reposQuery the left-over rectangle is only calculated; the call below, without it,
    // moves the windows.
    parent.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rectQuery);
    EXPECT_EQ(rectQuery, CRect(0, 50, 200, 150));

    parent.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    // Converts from screen to parent coordinates, so the expected values do not depend on where
    // the parent lies.
    auto rectIn = [&](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(rectIn(bar1), CRect(0, 0, 200, 20));
    EXPECT_EQ(rectIn(bar2), CRect(0, 20, 200, 50));
    EXPECT_EQ(rectIn(pane), CRect(0, 50, 200, 150));
}

TEST(WindowTest, DescendantsParentsAndOwners)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, NULL, "top", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    CWnd mid, leaf;
    ASSERT_TRUE(mid.Create(NULL, "mid", WS_CHILD, CRect(0, 0, 50, 50), &top, 10));
    ASSERT_TRUE(leaf.Create(NULL, "leaf", WS_CHILD, CRect(0, 0, 20, 20), &mid, 11));
    EXPECT_EQ(leaf.GetTopLevelParent(), &top);
    EXPECT_EQ(leaf.GetParentOwner(), &top);
    // The leaf is a child of mid, not of top, so the search has to go below the direct children.
    EXPECT_EQ(top.GetDescendantWindow(11), &leaf);
    EXPECT_EQ(top.GetDescendantWindow(12), nullptr);
    // No window in the chain is a frame window, so the climb ends with NULL.
    EXPECT_EQ(leaf.GetParentFrame(), nullptr);

    HWND hRaw = ::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, mid.m_hWnd, NULL, NULL, NULL);
    // The last two arguments ask for all levels and for windows in the permanent map only, so the
    // raw STATIC child is passed over.
    top.SendMessageToDescendants(WM_NULL, 0, 0, TRUE, TRUE);
    EXPECT_TRUE(::IsWindow(hRaw));

    // A popup owned by a child is owned by the child's top-level window.
    HWND hTop = NULL;
    EXPECT_EQ(CWnd::GetSafeOwner_(leaf.m_hWnd, &hTop), top.m_hWnd);
}

}  // namespace
