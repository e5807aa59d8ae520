// Mini frames: a real popup with a small caption, owned by its frame, moved
// by a real drag of its caption and deleted exactly once.
#include "frames_test_util.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;

// Counts destructor runs. The tests create mini frames with new and do not delete them, so
// destroying the window has to do it: 0 would be a leak and 2 a double delete. SetUp sets it back,
// because the tests compare with exactly 1.
int g_miniDeletes = 0;

class CCountedMiniFrame : public CMiniFrameWnd
{
public:
    ~CCountedMiniFrame() override { ++g_miniDeletes; }
};

class MiniFrameTest : public ::testing::Test
{
protected:
    CWinApp app{"Frame Tests"};
    CFrameWnd* owner = nullptr;
    long liveBefore = 0;
    void SetUp() override
    {
        // Taken before the owner is created, so the owner must be gone again at the end as well.
        liveBefore = OrvGetLiveWindowObjectCount();
        g_miniDeletes = 0;
        owner = new CFrameWnd;
        ASSERT_TRUE(owner->Create(NULL, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        orvisk_test::Activate(owner->m_hWnd);
    }
    void TearDown() override
    {
        if (::IsWindow(owner->m_hWnd))
            owner->DestroyWindow();
        // Messages still waiting are handled first, so that the count is taken when the cleanup is
        // complete.
        PumpPending();
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), liveBefore);
    }
};

TEST_F(MiniFrameTest, CreatesAnOwnedPopupWithASmallCaption)
{
    CCountedMiniFrame* mini = new CCountedMiniFrame;
    // WS_CHILD is passed on purpose: Create has to drop it and make a popup, as the style checks
    // below show.
    ASSERT_TRUE(mini->Create(NULL, "Floating", WS_CHILD | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_THICKFRAME,
        CRect(100, 100, 300, 220), owner));
    DWORD style = mini->GetStyle();
    EXPECT_NE(style & WS_POPUP, 0u);
    EXPECT_EQ(style & WS_CHILD, 0u);
    EXPECT_NE(style & WS_THICKFRAME, 0u);
    EXPECT_NE(mini->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(::GetWindow(mini->m_hWnd, GW_OWNER), owner->m_hWnd);
    EXPECT_EQ(::GetParent(mini->m_hWnd), owner->m_hWnd);  // the owner, for a popup
    char cls[256] = "";
    ::GetClassName(mini->m_hWnd, cls, sizeof(cls));
    EXPECT_STREQ(cls, CMiniFrameWnd::GetMiniFrameClass());
    EXPECT_EQ(WindowText(mini->m_hWnd), "Floating");
    // The tool-window caption is the small one.
    CRect window, client;
    mini->GetWindowRect(&window);
    mini->GetClientRect(&client);
    mini->ClientToScreen(&client);
    // The distance from the top of the window to the top of its client area covers the caption and
    // the upper border. The upper bound of the next checks leaves room for the sizing frame on top
    // of the small caption.
    int caption = client.top - window.top;
    EXPECT_GE(caption, ::GetSystemMetrics(SM_CYSMCAPTION));
    EXPECT_LT(caption, ::GetSystemMetrics(SM_CYSMCAPTION) + 2 * ::GetSystemMetrics(SM_CYFRAME) + 4);

    mini->DestroyWindow();
    // DestroyWindow has deleted the object by now, so mini may not be used from here on.
    EXPECT_EQ(g_miniDeletes, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetWindow(owner->m_hWnd, GW_ENABLEDPOPUP)), nullptr);
}

TEST_F(MiniFrameTest, ACaptionDragMovesItAndDestroyingTheOwnerDeletesItOnce)
{
    CCountedMiniFrame* mini = new CCountedMiniFrame;
    ASSERT_TRUE(mini->Create(NULL, "Drag me", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, CRect(100, 100, 300, 220), owner));
    orvisk_test::Activate(mini->m_hWnd);
    CRect before;
    mini->GetWindowRect(&before);
    // Press on the caption, move in steps, release.
    POINT start = { before.left + 40, before.top + ::GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2 };
    // Checks the press point first, so that a wrong point is not mistaken for a drag that does not
    // work.
    ASSERT_EQ(mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(start.x, start.y)), HTCAPTION);
    RealDrag(start, { start.x + 60, start.y + 30 });
    CRect after;
    // The move is polled until the window stands exactly 60 right and 30 down from where it was.
    // The last rectangle read stays in after for the size check.
    EXPECT_TRUE(PumpUntil([&] {
        mini->GetWindowRect(&after);
        return after.TopLeft() == before.TopLeft() + CSize(60, 30);
    }));
    // The same size shows that the caption was dragged and not a sizing border.
    EXPECT_EQ(after.Size(), before.Size());

    // Owned popups go with their owner; the object is deleted once.
    owner->DestroyWindow();
    EXPECT_EQ(g_miniDeletes, 1);
}

TEST_F(MiniFrameTest, BlockedSystemMenuIgnoresTheMenuKey)
{
    CCountedMiniFrame* mini = new CCountedMiniFrame;
    ASSERT_TRUE(mini->Create(NULL, "Blocked", WS_CAPTION | WS_SYSMENU | MFS_BLOCKSYSMENU | WS_VISIBLE,
        CRect(50, 50, 200, 150), owner));
    // SC_KEYMENU would enter the system menu's modal loop; blocked, it returns.
    mini->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
    // Getting here at all is part of the test, since a modal menu loop would have held up
    // SendMessage.
    EXPECT_TRUE(::IsWindow(mini->m_hWnd));
    mini->DestroyWindow();
    EXPECT_EQ(g_miniDeletes, 1);
}

}  // namespace
