// A frame with docked container groups resized, maximized and restored:
// what its border, its panes and its sliders paint for one size change.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "message_counter.h"
#include "painted_wait.h"
#include "pane_tree_host.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace tree_test;

class RepaintTest : public CHostTest
{
protected:
    CTestPane* Pane(UINT nID) { return CHostTest::Pane(nID, CSize(160, 200)); }
    // Dispatches until nothing of the frame is left to paint.
    void WaitPainted()
    {
        orvisk_test::PumpUntil([&] { return !orvisk_test::PaintPending(m_pFrame->GetSafeHwnd()); }, 5000);
        PumpMessages(30);
    }
};

// A point of a pane's caption band, a few pixels in from its left end
// (screen).
CPoint CaptionPoint(CTestPane* pPane)
{
    const CRect rect = WindowRect(pPane);
    CRect rectClient;
    pPane->GetClientRect(rectClient);
    pPane->ClientToScreen(rectClient);
    return CPoint(rect.left + 4, (rect.top + rectClient.top) / 2);
}

// A pixel (screen coordinates) as the frame holds it: what it and its
// children painted.
COLORREF PixelAt(CWnd* pFrame, CPoint pt)
{
    const orvisk_test::Image image = orvisk_test::WindowPixels(pFrame->GetSafeHwnd(), CRect(pt, CSize(1, 1)));
    if (image.pixels.empty())
        return CLR_INVALID;
    const uint32_t px = image.pixels[0];
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

// One size change of the frame: its border is painted once (the size change
// paints it; the layout's repaint of the panes and sliders leaves it alone),
// its background erased by the size change and once after the batch of pane
// and slider moves, not for each move, also while it is maximized; every
// pane and slider paints once, caption and all.
TEST_F(RepaintTest, ASizeChangePaintsTheBorderOnceAndEachPaneAndSliderOnce)
{
    CTestPane* panes[] = {Pane(101), Pane(102), Pane(103), Pane(104)};
    ASSERT_NE(DockToSide(m_pFrame, panes[0], CBRS_ALIGN_LEFT), (CRAZPSlider*)NULL);
    ASSERT_TRUE(DockBeside(panes[1], panes[0], CBRS_ALIGN_BOTTOM));
    ASSERT_NE(DockToSide(m_pFrame, panes[2], CBRS_ALIGN_RIGHT), (CRAZPSlider*)NULL);
    ASSERT_TRUE(DockBeside(panes[3], panes[2], CBRS_ALIGN_BOTTOM));
    Relayout(m_pFrame);
    WaitPainted();
    const HWND hwndFrame = m_pFrame->GetSafeHwnd();
    std::vector<HWND> sliders;
    for (HWND hwnd = ::GetWindow(hwndFrame, GW_CHILD); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (::IsWindowVisible(hwnd) && DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(hwnd)) != NULL)
            sliders.push_back(hwnd);
    ASSERT_GE(sliders.size(), 4u);
    const COLORREF clrCaption = PixelAt(m_pFrame, CaptionPoint(panes[0]));

    enum Change { Resize, Maximize, Restore };
    const struct
    {
        Change change;
        const char* pszName;
        BOOL bZoomed;
    } cases[] = {
        {Resize, "resized", FALSE},
        {Maximize, "maximized", TRUE},
        {Restore, "restored", FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const CRect rectBefore = WindowRect(panes[3]);
        orvisk_test::MessageCounter counter;
        ASSERT_TRUE(counter.Installed());
        if (c.change == Resize)
            m_pFrame->SetWindowPos(NULL, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        else
            m_pFrame->ShowWindow(c.change == Maximize ? SW_MAXIMIZE : SW_RESTORE);
        WaitPainted();
        EXPECT_EQ(m_pFrame->IsZoomed(), c.bZoomed);
        EXPECT_NE(WindowRect(panes[3]), rectBefore);
        EXPECT_EQ(counter.Count(hwndFrame, WM_NCPAINT), 1);
        EXPECT_LE(counter.Count(hwndFrame, WM_ERASEBKGND), 2);
        for (CTestPane* pPane : panes)
        {
            EXPECT_EQ(counter.Count(pPane->GetSafeHwnd(), WM_PAINT), 1) << pPane->GetDlgCtrlID();
            EXPECT_EQ(counter.Count(pPane->GetSafeHwnd(), WM_NCPAINT), 1) << pPane->GetDlgCtrlID();
            EXPECT_TRUE(pPane->IsWindowVisible());
            const CRect rectClient = dock_test::ClientAreaOnScreen(pPane);
            EXPECT_EQ(PixelAt(m_pFrame, rectClient.CenterPoint()), pPane->m_clr) << pPane->GetDlgCtrlID();
            EXPECT_EQ(PixelAt(m_pFrame, CaptionPoint(pPane)), clrCaption) << pPane->GetDlgCtrlID();
        }
        for (HWND hwnd : sliders)
        {
            EXPECT_EQ(counter.Count(hwnd, WM_PAINT), 1);
            EXPECT_TRUE(::IsWindowVisible(hwnd));
        }
        // What the frame holds (without a window manager the screen does not
        // show a maximized frame).
        orvisk_test::WritePng(orvisk_test::WindowPixels(hwndFrame, tree_test::WindowRect(m_pFrame)),
                              orvisk_test::OutputDir() + "\\docked_frame_" + c.pszName + ".png");
    }
}

}  // namespace ORVISK_TEST_FILE
