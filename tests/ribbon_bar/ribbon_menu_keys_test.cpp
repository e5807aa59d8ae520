// Keys typed in a ribbon button's sub-items popup whose first item opens a
// sub-menu of its own: at a user's pace and without waits, whether the
// sub-menu opens with Right or with Enter; the keys' highlight in the application
// menu drawn as the mouse's.
#include "ribbon_bar_fixture.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "../support/framework_pump.h"
#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;

class RibbonMenuKeys : public RibbonHostTest
{
protected:
    CRAZPRibbonButton* pArrange = nullptr;
    int nSavedDelay = 0;
    CWnd* pSavedMainWnd = nullptr;

    void SetUp() override
    {
        // The system's default sub-menu delay.
        nSavedDelay = g_nMenuShowDelay;
        g_nMenuShowDelay = 400;
        RibbonHostTest::SetUp();
        // The frame is the application's main window, which owns the
        // popups and routes the keys to them.
        pSavedMainWnd = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = frame;
        // Arrange: Brightness (a sub-menu of Contrast and 100%), Gridlines.
        pArrange = Button(ID_RB_ZOOM, _T("Arrange"), 8);
        pArrange->SetSplit(FALSE);
        CRAZPRibbonButton* pBrightness = Button(ID_RB_BRIGHTNESS, _T("Brightness"), 10);
        pBrightness->SetSplit(FALSE);
        pBrightness->AddSubItem(Button(ID_RB_CONTRAST, _T("Contrast"), 11));
        pBrightness->AddSubItem(Button(ID_RB_ZOOM100, _T("100%"), 9));
        pArrange->AddSubItem(pBrightness);
        pArrange->AddSubItem(Button(ID_RB_GRID, _T("Gridlines"), 7));
        p.pEditing->Add(pArrange);
        bar->ForceRecalcLayout();
        orvisk_test::PumpMessages(30);
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = pSavedMainWnd;
        RibbonHostTest::TearDown();
        g_nMenuShowDelay = nSavedDelay;
    }
    static void Pump(DWORD dwMs) { orvisk_test::PumpPreTranslated(dwMs); }
    void ClickAtScreen(CPoint ptBar)
    {
        bar->ClientToScreen(&ptBar);
        orvisk_test::MoveCursorTo(ptBar);
        Pump(30);
        orvisk_test::ClickHere();
    }
    static bool WaitFor(std::function<bool()> done)
    {
        return orvisk_test::PumpUntil(done, 5000, [] { orvisk_test::DispatchPendingPreTranslated(); });
    }
};

// Click the button, then Down, Right (or Enter), Down, Enter, 150 ms apart
// and with no waits: Contrast's command is sent once and both popups close.
TEST_F(RibbonMenuKeys, KeysTypedInASubMenuReachItAtAUsersPaceAndWithoutWaits)
{
    struct Case {
        const char* pszName;
        WORD vkOpen;
        DWORD dwGap;
    };
    const Case cases[] = {
        {"Right, 150 ms apart", VK_RIGHT, 150},
        {"Enter, 150 ms apart", VK_RETURN, 150},
        {"Right, no waits", VK_RIGHT, 0},
        {"Enter, no waits", VK_RETURN, 0},
    };
    int nSent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_FALSE(pArrange->GetRect().IsRectEmpty());
        CPoint pt = pArrange->GetRect().CenterPoint();
        bar->ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt);
        Pump(30);
        orvisk_test::ClickHere();
        ASSERT_TRUE(WaitFor([&] {
            CRAZPPopupMenu* pMenu = pArrange->GetPopupMenu();
            return pMenu != NULL && pMenu->IsWindowVisible() && g_pActivePopupMenu == pMenu;
        }));
        const HWND hwndMenu = pArrange->GetPopupMenu()->GetSafeHwnd();
        // The mouse away from the popups: only the keys act.
        orvisk_test::MoveCursorTo(POINT{1200, 900});
        Pump(30);
        for (WORD vk : std::vector<WORD>{VK_DOWN, c.vkOpen, VK_DOWN, VK_RETURN}) {
            orvisk_test::PressKey(vk);
            if (c.dwGap != 0)
                Pump(c.dwGap);
        }
        EXPECT_TRUE(WaitFor([&] { return frame->Count(ID_RB_CONTRAST) == nSent + 1; }));
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwndMenu) && g_pActivePopupMenu == NULL; }));
        // Longer than the sub-menu delay: nothing opens again.
        Pump(2 * g_nMenuShowDelay);
        EXPECT_EQ(nullptr, g_pActivePopupMenu);
        EXPECT_EQ(nullptr, pArrange->GetPopupMenu());
        nSent = frame->Count(ID_RB_CONTRAST);
        EXPECT_EQ(0, frame->Count(ID_RB_BRIGHTNESS));
        CloseAllPopups();
        orvisk_test::PumpMessages(::GetDoubleClickTime() + 50);
    }
    EXPECT_EQ(4, frame->Count(ID_RB_CONTRAST));
}

// The application menu opened with the mouse: the item the keys highlight
// (Down to Save) is drawn as the item under the mouse is, filled with the
// menu highlight; then Down to Export, Right to its sub-menu and Down to
// Picture: the sub-menu's keyed item is filled too.
TEST_F(RibbonMenuKeys, TheKeyboardHighlightInTheApplicationMenuAndItsSubMenuIsTheMouseHighlight)
{
    // The pixels of an element of a popup's bar inside its outermost ring.
    auto inside = [](CRAZPRibbonPanelMenuBar& menuBar, CRAZPBaseRibbonElement* pElem) {
        menuBar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        CRect rect = pElem->GetRect();
        rect.DeflateRect(1, 1);
        CClientDC dc(&menuBar);
        return orvisk_test::CaptureDC(dc.GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height());
    };
    auto filled = [](const orvisk_test::Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++)
                n += image.ColorAt(x, y) == ::GetSysColor(COLOR_HIGHLIGHT);
        return n;
    };
    auto away = [] {
        orvisk_test::MoveCursorTo(POINT{1200, 900});
        Pump(50);
    };
    CRAZPRibbonMainButton& main = bar->GetMainButton();
    ClickAtScreen(main.GetRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return main.GetPopupMenu() != NULL && main.GetPopupMenu()->IsWindowVisible(); }));
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, main.GetPopupMenu());
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
    CRAZPBaseRibbonElement* pSave = menuBar.GetPanel()->FindByID(ID_RB_SAVE);
    CRAZPBaseRibbonElement* pExport = menuBar.GetPanel()->FindByID(ID_RB_EXPORT);
    ASSERT_NE(nullptr, pSave);
    ASSERT_NE(nullptr, pExport);
    const int nArea = (pSave->GetRect().Width() - 2) * (pSave->GetRect().Height() - 2);
    away();
    const orvisk_test::Image plain = inside(menuBar, pSave);
    EXPECT_EQ(0, filled(plain));

    CPoint ptSave = pSave->GetRect().CenterPoint();
    menuBar.ClientToScreen(&ptSave);
    orvisk_test::MoveCursorTo(ptSave);
    ASSERT_TRUE(WaitFor([&] { return pSave->IsHighlighted() != FALSE; }));
    const orvisk_test::Image hot = inside(menuBar, pSave);
    away();
    ASSERT_TRUE(WaitFor([&] { return !pSave->IsHighlighted(); }));

    // Down from the menu's start (or from where the mouse left) to Save.
    for (int i = 0; i < 6 && !pSave->IsFocused(); i++) {
        orvisk_test::PressKey(VK_DOWN);
        Pump(60);
    }
    ASSERT_TRUE(WaitFor([&] { return pSave->IsFocused() != FALSE; }));
    const orvisk_test::Image keyed = inside(menuBar, pSave);
    orvisk_test::SaveScreenPng(CRect(0, 0, 700, 500), "ribbon_app_menu_keys");
    EXPECT_GE(filled(keyed), nArea / 2);
    EXPECT_TRUE(keyed.pixels == hot.pixels);

    orvisk_test::PressKey(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return pExport->IsFocused() != FALSE; }));
    orvisk_test::PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return pExport->GetPopupMenu() != NULL && pExport->GetPopupMenu()->IsWindowVisible(); }));
    CRAZPRibbonPanelMenu* pSub = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pExport->GetPopupMenu());
    ASSERT_NE(nullptr, pSub);
    CRAZPRibbonPanelMenuBar& subBar = pSub->GetPanelMenuBar();
    CRAZPBaseRibbonElement* pPicture = subBar.GetPanel()->FindByID(ID_RB_EXPORT_PNG);
    ASSERT_NE(nullptr, pPicture);
    EXPECT_EQ(0, filled(inside(subBar, pPicture)));
    orvisk_test::PressKey(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return pPicture->IsFocused() != FALSE; }));
    EXPECT_GE(filled(inside(subBar, pPicture)), (pPicture->GetRect().Width() - 2) * (pPicture->GetRect().Height() - 2) / 2);
    orvisk_test::SaveScreenPng(CRect(0, 0, 700, 500), "ribbon_app_menu_sub_keys");
    CloseAllPopups();
}

}  // namespace
