// The ribbon demo's main frame (the one the demo program shows) driven with
// the real mouse as a user drives it.
#include <gtest/gtest.h>

#include "ribbon_demo_frame.h"
#include "RAZPActivePopupMenu.h"

#include "framework_pump.h"
#include "input_helpers.h"
#include "input_path_fixture.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;

class RibbonDemoTest : public ::testing::Test
{
protected:
    ribbon_demo::DemoFrame m_demo;

    void SetUp() override
    {
        orvisk_test::ParkCursor();
        m_demo = ribbon_demo::CreateDemoFrame(CRect(20, 20, 900, 420));
        ASSERT_NE(m_demo.pFrame, (CRibbonHostFrame*)NULL);
        orvisk_test::Activate(m_demo.pFrame->GetSafeHwnd());
        orvisk_test::PumpPreTranslated(50);
    }
    void TearDown() override
    {
        for (int i = 0; i < 5 && g_pActivePopupMenu != NULL; i++) {
            if (::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
                g_pActivePopupMenu->SendMessage(WM_CLOSE);
            orvisk_test::PumpMessages(20);
        }
        if (m_demo.pFrame != NULL && ::IsWindow(m_demo.pFrame->GetSafeHwnd()))
            m_demo.pFrame->DestroyWindow();
        orvisk_test::PumpMessages(30);
        orvisk_test::ParkCursor();
    }
    // Moves the real mouse to a point of a window, lets the demo take the
    // move, then clicks there.
    static void ClickAsTheDemo(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });
        orvisk_test::ClickHere();
    }
    template <class Done>
    static bool PumpAsTheDemoUntil(Done done)
    {
        return orvisk_test::WaitFor(done, [] { orvisk_test::DispatchPendingPreTranslated(); });
    }
};

class RibbonDemoInput : public orvisk_test::InputPathFixture<RibbonDemoTest>
{
};

// Exit, clicked on the menu of the application button, closes the frame.
TEST_P(RibbonDemoInput, ExitOnTheApplicationMenuClosesTheFrame)
{
    CRibbonHostFrame* pFrame = m_demo.pFrame;
    CRAZPRibbonBar& bar = pFrame->m_wndRibbon;
    CRAZPRibbonMainButton& main = bar.GetMainButton();
    const HWND hwndFrame = pFrame->GetSafeHwnd();

    ClickAsTheDemo(&bar, main.GetRect().CenterPoint());
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return main.GetPopupMenu() != NULL; }));
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, main.GetPopupMenu());
    ASSERT_NE(pMenu, (CRAZPRibbonPanelMenu*)NULL);
    CRAZPRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
    ASSERT_NE(pPanel, (CRAZPRibbonPanel*)NULL);
    CRAZPBaseRibbonElement* pExit = pPanel->FindByID(ID_RB_EXIT);
    ASSERT_NE(pExit, (CRAZPBaseRibbonElement*)NULL);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return !pExit->GetRect().IsRectEmpty(); }));

    ClickAsTheDemo(&pMenu->GetPanelMenuBar(), pExit->GetRect().CenterPoint());
    EXPECT_TRUE(PumpAsTheDemoUntil([&] { return !::IsWindow(hwndFrame); }))
        << "Exit reached the frame " << pFrame->Count(ID_RB_EXIT) << " times";
    if (!::IsWindow(hwndFrame))
        m_demo.pFrame = NULL;  // it deleted itself
}

// After the application menu was opened with a click and closed with Escape,
// the first click on the gallery's menu icon (which acts on the release)
// opens the gallery's palette, as on a ribbon that never showed the menu.
TEST_P(RibbonDemoInput, TheGallerysMenuIconOpensItsPaletteAtTheFirstClickAfterTheApplicationMenuClosedWithEscape)
{
    CRibbonHostFrame* pFrame = m_demo.pFrame;
    CRAZPRibbonBar& bar = pFrame->m_wndRibbon;
    CRAZPRibbonMainButton& main = bar.GetMainButton();
    CRAZPRibbonIconGallery* pGallery = pFrame->parts.pGallery;
    ASSERT_NE(pGallery, (CRAZPRibbonIconGallery*)NULL);
    CRAZPRibbonPaletteIcon* pMenuIcon = pGallery->GetControlIcon(CRAZPRibbonPaletteIcon::nMenu);
    ASSERT_NE(pMenuIcon, (CRAZPRibbonPaletteIcon*)NULL);
    ASSERT_FALSE(pMenuIcon->GetRect().IsRectEmpty());

    ClickAsTheDemo(&bar, main.GetRect().CenterPoint());
    ASSERT_TRUE(PumpAsTheDemoUntil([&] {
        return main.GetPopupMenu() != NULL && ::IsWindowVisible(main.GetPopupMenu()->GetSafeHwnd());
    }));
    const HWND hwndMenu = main.GetPopupMenu()->GetSafeHwnd();
    orvisk_test::PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return !::IsWindow(hwndMenu) && !main.IsDroppedDown(); }))
        << "Escape did not close the application menu";

    ClickAsTheDemo(&bar, pMenuIcon->GetRect().CenterPoint());
    EXPECT_TRUE(PumpAsTheDemoUntil([&] {
        return pGallery->GetPopupMenu() != NULL && ::IsWindowVisible(pGallery->GetPopupMenu()->GetSafeHwnd());
    })) << "the first click on the gallery's menu icon opened no palette";
}

INSTANTIATE_TEST_SUITE_P(Paths, RibbonDemoInput, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

}  // namespace ORVISK_TEST_FILE
