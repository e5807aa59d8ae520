// Ribbon panels in a host window on the screen: layout with the bar's DC,
// painting, highlight by pixels and clicks with the real mouse.
#include "ribbon_test_common.h"

#include <functional>

#include "../support/input_helpers.h"
#include "../support/poisoned_delete.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_test;
using orvisk_test::PumpMessages;

// Puts a host window with a ribbon bar and two panels on the screen and tests them with the real
// cursor. A test moves or clicks the mouse, pumps messages so that the bar can handle the input,
// and then reads the elements' state, the host's list of commands or the pixels of a captured
// window. Without the pumping the checks would run before the input had arrived.
class RibbonHost : public ::testing::Test
{
protected:
    CHostWnd host;
    CTestRibbonBar bar;
    CRAZPRibbonCategory* category = nullptr;
    CRAZPRibbonButton* paste = nullptr;
    CRAZPRibbonButton* cut = nullptr;
    CRAZPRibbonButton* copy = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(CRect(20, 20, 620, 220)));
        ASSERT_TRUE(bar.CreateBar(&host, CRect(0, 0, 600, 110)));
        category = new CRAZPRibbonCategory(&bar, _T("Home"));
        // Large images are blue and small ones red, so the colour of one pixel tells which list a
        // button was drawn from.
        FillImages(category->GetImages(TRUE), CSize(32, 32), 2, RGB(0, 0, 255));
        FillImages(category->GetImages(FALSE), CSize(16, 16), 2, RGB(255, 0, 0));
        bar.m_pCategory = category;
        CRAZPRibbonPanel* pClipboard = category->AddPanel(new CRAZPRibbonPanel(_T("Clipboard")));
        paste = new CRAZPRibbonButton(501, _T("Paste"), 0, 0);
        // With -1 for the large image the button has just its small one, so Cut shows red where
        // Paste shows blue.
        cut = new CRAZPRibbonButton(502, _T("Cut"), 1, -1);
        copy = new CRAZPRibbonButton(503, _T("Copy"), 1, -1);
        pClipboard->Add(paste);
        pClipboard->AddSeparator();
        pClipboard->Add(cut);
        pClipboard->Add(copy);
        pClipboard->GetLaunchButton().SetID(504);
        CRAZPRibbonPanel* pOther = category->AddPanel(new CRAZPRibbonPanel(_T("Other")));
        pOther->Add(new CRAZPRibbonButton(505, _T("Find"), 1, 1));
        // The host has to be in front, since real mouse input goes to whatever window lies under
        // the cursor.
        orvisk_test::Activate(host.GetSafeHwnd());
        // The layout comes before the pumping, so the elements have their rectangles when the bar
        // paints.
        bar.LayoutPanels();
        PumpMessages(50);
    }
    void TearDown() override
    {
        // The bar's window goes first, so no late paint or mouse message can reach the category
        // once it is deleted.
        bar.DestroyWindow();
        delete category;
        host.DestroyWindow();
    }
    POINT OnScreen(CPoint pt)
    {
        // The point is converted in place; it was passed by value, so the caller's copy keeps its
        // bar coordinates.
        bar.ClientToScreen(&pt);
        return pt;
    }
    COLORREF ScreenPixel(CPoint pt)
    {
        // Each call captures the bar anew, so the pixel shows the state at that moment. The point
        // is in the same coordinates as the elements' rectangles.
        orvisk_test::Image img = orvisk_test::CaptureWindow(bar.GetSafeHwnd());
        return img.ColorAt(pt.x, pt.y);
    }
};

TEST_F(RibbonHost, PanelsLayOutSideBySideAndPaint)
{
    CRAZPRibbonPanel* p0 = category->GetPanel(0);
    CRAZPRibbonPanel* p1 = category->GetPanel(1);
    EXPECT_FALSE(p0->IsCollapsed());
    // The right edge of a rectangle is exclusive, so equal values mean that the panels touch
    // without gap or overlap.
    EXPECT_EQ(p0->GetRect().right, p1->GetRect().left);
    EXPECT_TRUE(p0->GetRect().PtInRect(paste->GetRect().CenterPoint()));
    // The large image is drawn in blue, the small ones in red.
    EXPECT_EQ(RGB(0, 0, 255), ScreenPixel(CPoint(paste->GetRect().CenterPoint().x, paste->GetRect().top + 2 + 2 + 10)));
    const CRect rc = cut->GetRect();
    // 5 pixels in from the left edge plus 8, half the width of a small image, comes to the middle
    // of the icon.
    EXPECT_EQ(RGB(255, 0, 0), ScreenPixel(CPoint(rc.left + 5 + 8, rc.top + rc.Height() / 2)));
    orvisk_test::SaveWindowPng(host.GetSafeHwnd(), "ribbon_host_panels");
}

TEST_F(RibbonHost, ClickSendsOneCommandAndPressMoveOffReleaseSendsNone)
{
    const CPoint ptCut = cut->GetRect().CenterPoint();
    orvisk_test::MoveCursorTo(OnScreen(ptCut));
    PumpMessages(50);
    EXPECT_TRUE(cut->IsHighlighted());
    // Hovering raises the button's frame.
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, ScreenPixel(CPoint(cut->GetRect().left, ptCut.y)));
    orvisk_test::ClickHere();
    PumpMessages(80);
    ASSERT_EQ(1u, host.m_commands.size());
    EXPECT_EQ(502u, host.m_commands[0]);

    host.m_commands.clear();
    // Press and release are sent apart, so that the cursor can leave the button in between.
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(50);
    EXPECT_TRUE(cut->IsPressed());
    // The bar is 110 pixels high, so 200 below the button's centre is outside the bar altogether.
    orvisk_test::MoveCursorTo(OnScreen(CPoint(ptCut.x, ptCut.y + 200)));
    PumpMessages(50);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(80);
    EXPECT_TRUE(host.m_commands.empty());
    EXPECT_FALSE(cut->IsPressed());
}

TEST_F(RibbonHost, NarrowPanelsCollapseToTheirDefaultButtons)
{
    CRAZPRibbonPanel* p0 = category->GetPanel(0);
    {
        CClientDC dc(&bar);
        CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
        CRect rc;
        bar.GetClientRect(rc);
        // The widths are measured in the regular font at the bar's real height. The old font goes
        // back before the DC is released.
        p0->CollectWidths(&dc, rc.Height());
        dc.SelectObject(pOld);
    }
    const CArray<int, int>& w = p0->GetWidths();
    // The widths run strictly from widest to narrowest, and the last one is that of the collapsed
    // panel. At least two are needed for a step between them.
    ASSERT_GE(w.GetSize(), 2);
    for (INT_PTR i = 0; i + 1 < w.GetSize(); i++)
        EXPECT_GT(w[i], w[i + 1]);
    // This forces the first panel to its smallest width: if the last entry is 50, it gets 52.
    // Emptying the list later lets the panel open out again.
    bar.m_widths = {w[w.GetSize() - 1] + 2};  // horizontal margin + default width
    bar.LayoutPanels();
    PumpMessages(50);
    EXPECT_TRUE(p0->IsCollapsed());
    EXPECT_TRUE(paste->GetRect().IsRectEmpty());
    EXPECT_EQ(0, paste->GetLayoutIndex() == 999 ? 1 : 0);
    orvisk_test::SaveWindowPng(host.GetSafeHwnd(), "ribbon_host_collapsed");
    // The default image sits in the upper half of the button.
    const CRect rd = p0->GetDefaultButton().GetRect();
    // The point is halfway down the upper half of the button: from top 0 to bottom 80 that is (0 +
    // 40) / 2 = 20.
    EXPECT_EQ(RGB(255, 87, 42), ScreenPixel(CPoint(rd.CenterPoint().x, (rd.top + (rd.top + rd.bottom) / 2) / 2)));
    bar.m_widths.clear();
    bar.LayoutPanels();
    EXPECT_FALSE(p0->IsCollapsed());
}

// A panel whose element redraw is a program's hook, with a handler that may
// rebuild the panel.
class CRedrawHookPanel : public CRAZPRibbonPanel
{
public:
    using CRAZPRibbonPanel::CRAZPRibbonPanel;
    std::function<void(CRAZPBaseRibbonElement*)> onRedraw;
    void RedrawElement(CRAZPBaseRibbonElement* pElem) override
    {
        CRAZPRibbonPanel::RedrawElement(pElem);
        // The hook runs after the base class has finished. It may delete elements, so pElem must
        // not be used once it returns.
        if (onRedraw)
            onRedraw(pElem);
    }
};

// The real mouse goes from one button of a panel to the next, and the redraw
// of the button it left rebuilds the panel, deleting the button under the
// mouse (its pages fault when touched): the highlight touches it no more,
// and the new button there takes the highlight on the next move.
TEST_F(RibbonHost, AButtonDeletedByTheRedrawOfTheButtonTheMouseLeftIsNotTouched)
{
    orvisk_test::FaultCounter faults;
    CRAZPRibbonCategory* pCategory = new CRAZPRibbonCategory(&bar, _T("Edit"));
    CRedrawHookPanel* pPanel = new CRedrawHookPanel(_T("Edit"));
    pCategory->AddPanel(pPanel);
    auto fill = [&] {
        pPanel->Add(new orvisk_test::GuardedOnDelete<CRAZPRibbonButton>(601, _T("Bold"), 1, -1));
        pPanel->Add(new orvisk_test::GuardedOnDelete<CRAZPRibbonButton>(602, _T("Italic"), 1, -1));
        bar.LayoutPanels();
    };
    fill();
    CRAZPRibbonCategory* pSaved = bar.m_pCategory;
    // The first fill laid out the panels while the bar still showed the old category, so the
    // layout is repeated after the switch.
    bar.m_pCategory = pCategory;
    bar.LayoutPanels();
    PumpMessages(30);
    CRAZPBaseRibbonElement* pLeft = pPanel->GetAt(0);
    // The rectangle is copied by value, because the button it belongs to will be deleted before
    // the position is used for the last time.
    const CRect rectNext = pPanel->GetAt(1)->GetRect();
    ASSERT_FALSE(rectNext.IsRectEmpty());
    orvisk_test::MoveCursorTo(OnScreen(pLeft->GetRect().CenterPoint()));
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pLeft->IsHighlighted() != FALSE; }, 5000));
    int nRebuilt = 0;
    pPanel->onRedraw = [&](CRAZPBaseRibbonElement* pElem) {
        // The counter limits this to one rebuild. After it pLeft points to a deleted button, so
        // here it is compared by address and not followed.
        if (pElem != pLeft || nRebuilt != 0)
            return;
        nRebuilt++;
        pPanel->RemoveAll();
        fill();
    };
    orvisk_test::MoveCursorTo(OnScreen(rectNext.CenterPoint()));
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return nRebuilt == 1; }, 5000));
    PumpMessages(30);
    // The hook refers to local variables of this test and would rebuild the panel, so it is
    // removed before the panel is used further.
    pPanel->onRedraw = nullptr;
    EXPECT_EQ(0, faults.Faults());
    CRAZPBaseRibbonElement* pNew = pPanel->GetAt(1);
    ASSERT_NE(nullptr, pNew);
    // The new button takes the old one's place, where the cursor already is. One pixel more makes
    // this a real move that the bar gets to see.
    orvisk_test::MoveCursorTo(OnScreen(pNew->GetRect().CenterPoint() + CPoint(1, 1)));
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return pNew->IsHighlighted() != FALSE; }, 5000));
    EXPECT_EQ(0, faults.Faults());
    // The bar must let go of this category before it is deleted. The hot element is one of its
    // buttons, so that pointer is cleared too.
    bar.m_pCategory = pSaved;
    bar.m_pHot = NULL;
    delete pCategory;
}

}  // namespace
