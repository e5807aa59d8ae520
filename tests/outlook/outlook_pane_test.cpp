// The outlook pane: icon buttons in the shared strip, the scroll buttons as
// the column outgrows the pane, scrolling back to offset 0, a growing pane,
// the repeat of a held scroll button, clipping of wide buttons.
#include "RAZPOutlookBarPane.h"
#include "RAZPOutlookBar.h"

#include "tab_test_common.h"

using namespace tabs_test;

namespace {

class OutlookPane : public ::testing::Test
{
protected:
    CRecordingHost host;
    CRAZPOutlookBarPane pane;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(60, 60, 200, 400, _T("Pane")));
        ASSERT_TRUE(pane.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1, 0));
        pane.EnableTextLabels(TRUE);
        pane.SetWindowPos(NULL, 0, 0, 120, 300, SWP_NOZORDER);
        orvisk_test::Activate(host.m_hWnd);
        Pump(30);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        Pump(20);
    }
    void AddButtons(int n, LPCTSTR lpszLabel = _T("Camera"))
    {
        HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
        for (int i = 0; i < n; i++)
            ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, lpszLabel, 5000 + i));
        pane.AdjustLocations();
        Pump(20);
    }
    int ButtonHeight() { return pane.GetButton(0)->Rect().Height(); }
};

TEST_F(OutlookPane, IconsJoinTheSharedStripWithoutLeakingTheirBitmaps)
{
    HICON hIcon = ::LoadIcon(NULL, IDI_WARNING);
    ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Warm up"), 4000, -1, TRUE));
    ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Warm up"), 4001, -1, FALSE));
    const int nBefore = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 10; i++)
    {
        ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Alpha"), 4100 + i, -1, TRUE));
        ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Plain"), 4200 + i, -1, FALSE));
    }
    EXPECT_LT(orvisk_test::CountProcessGdiObjects() - nBefore, 10);
    EXPECT_GE(g_outlookImages.GetCount(), 22);
    EXPECT_EQ(CSize(32, 32), g_outlookImages.GetImageSize());
}

TEST_F(OutlookPane, ScrollButtonsAppearAsTheColumnOutgrowsThePane)
{
    AddButtons(2);
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible());
    EXPECT_FALSE(pane.GetScrollDownButton().IsWindowVisible());
    AddButtons(6);
    ASSERT_TRUE(pane.CanScrollDown());
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible());
    EXPECT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    pane.ScrollDown();
    EXPECT_TRUE(pane.GetScrollUpButton().IsWindowVisible());
    EXPECT_EQ(1, pane.GetFirstVisibleIndex());
    orvisk_test::SaveWindowPng(host.m_hWnd, "outlook_pane");

    // Too small for the scroll buttons: none shows even though it could scroll.
    pane.SetWindowPos(NULL, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER);
    pane.AdjustLocations();
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible());
    EXPECT_FALSE(pane.GetScrollDownButton().IsWindowVisible());
}

TEST_F(OutlookPane, ScrollingUpEndsWithTheOffsetExactlyZero)
{
    AddButtons(3, _T("A label long enough to wrap onto lines"));
    AddButtons(5, _T("Short"));
    for (int i = 0; i < 4; i++)
        pane.ScrollDown();
    ASSERT_GT(pane.GetScrollOffset(), 0);
    for (int i = 0; i < 10; i++)
        pane.ScrollUp();
    EXPECT_EQ(0, pane.GetScrollOffset());
    EXPECT_EQ(0, pane.GetFirstVisibleIndex());
    EXPECT_EQ(0, pane.GetButton(0)->Rect().top);
}

TEST_F(OutlookPane, AGrownPaneScrollsBack)
{
    AddButtons(8);
    pane.ScrollDown();
    pane.ScrollDown();
    ASSERT_EQ(2, pane.GetFirstVisibleIndex());
    pane.SetWindowPos(NULL, 0, 0, 120, 8 * ButtonHeight() + 40, SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    EXPECT_EQ(0, pane.GetScrollOffset());
    EXPECT_EQ(0, pane.GetFirstVisibleIndex());
}

TEST_F(OutlookPane, AButtonWiderThanThePaneIsClipped)
{
    AddButtons(1, _T("Averyveryverylongunbreakablelabel"));
    pane.SetWindowPos(NULL, 0, 0, 30, 300, SWP_NOMOVE | SWP_NOZORDER);
    pane.AdjustLocations();
    CRect rect = pane.GetButton(0)->Rect();
    EXPECT_LE(rect.Width(), 29);
    EXPECT_GE(rect.left, 0);
}

TEST_F(OutlookPane, HoldingTheDownButtonRepeatsUntilTheEnd)
{
    AddButtons(8);
    ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    CRect rect;
    pane.GetScrollDownButton().GetWindowRect(rect);
    MoveCursor(rect.CenterPoint());
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(250);
    const int nAfterPress = pane.GetFirstVisibleIndex();
    EXPECT_GE(nAfterPress, 1);
    Pump(3000);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(40);
    EXPECT_GT(pane.GetFirstVisibleIndex(), nAfterPress);
    EXPECT_FALSE(pane.CanScrollDown());
    const int nEnd = pane.GetFirstVisibleIndex();
    Pump(500);
    EXPECT_EQ(nEnd, pane.GetFirstVisibleIndex());
}

}  // namespace
