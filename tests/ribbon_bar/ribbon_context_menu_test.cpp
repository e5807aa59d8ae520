// The ribbon's context menu with a context-menu manager that records the
// menu it is handed and answers a chosen command.
#include "ribbon_bar_fixture.h"
#include "RAZPDockingState.h"
#include "RAZPRibbonCustomize.h"

#include <vector>

#include <gtest/gtest.h>

#include "../support/framework_pump.h"
#include "../support/input_helpers.h"
#include "../support/input_path_fixture.h"
#include "../support/window_helpers.h"
#include "customize_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

const UINT kCustomize = (UINT)-102, kBelow = (UINT)-103, kAbove = (UINT)-104, kAdd = (UINT)-105,
           kRemove = (UINT)-106, kMinimize = (UINT)-107, kRestore = (UINT)-108;

class RibbonContextMenu : public RibbonHostTest
{
protected:
    CRecordingMenuManager manager;

    void SetUp() override
    {
        RibbonHostTest::SetUp();
        g_pContextMenuManager = &manager;
    }
    void TearDown() override
    {
        g_pContextMenuManager = NULL;
        RibbonHostTest::TearDown();
    }
    BOOL Show(CRAZPBaseRibbonElement* pHit, UINT uiAnswer = 0)
    {
        manager.uiAnswer = uiAnswer;
        return bar->ShowContextMenu(bar, 100, 100, pHit);
    }
};

TEST_F(RibbonContextMenu, ItsItemsFollowTheElementTheToolbarAndTheRibbonState)
{
    struct Case {
        const char* name;
        CRAZPBaseRibbonElement* pHit;
        std::vector<UINT> items;
    };
    CRAZPRibbonQuickAccessBar& qat = bar->GetQuickAccessToolbar();
    CRAZPRibbonLabel* pLabel = DYNAMIC_DOWNCAST(CRAZPRibbonLabel, p.pFont->GetAt(3));
    ASSERT_NE(nullptr, pLabel);
    const Case cases[] = {
        {"not on the toolbar: add", p.pBold, {kAdd, 0, kCustomize, kBelow, 0, kMinimize}},
        {"its command is there: neither", p.pCut, {kCustomize, kBelow, 0, kMinimize}},
        {"a quick access copy: remove", qat.GetAt(0), {kRemove, 0, kCustomize, kBelow, 0, kMinimize}},
        {"a label: neither", pLabel, {kCustomize, kBelow, 0, kMinimize}},
        {"no element", nullptr, {kCustomize, kBelow, 0, kMinimize}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Show(c.pHit)) << c.name;
        EXPECT_EQ(c.items, manager.items) << c.name;
        EXPECT_FALSE(manager.bFromPopup) << c.name;
    }
    // Below the ribbon: "show above"; minimized: the item is checked.
    bar->SetQuickAccessToolbarOnTop(FALSE);
    bar->SetMinimized(TRUE);
    Show(nullptr);
    EXPECT_EQ((std::vector<UINT>{kCustomize, kAbove, 0, kRestore}), manager.items);
    EXPECT_EQ(std::vector<UINT>{kRestore}, manager.checked);
}

TEST_F(RibbonContextMenu, AddAndRemoveLayOutWithTheForceFlagMinimizeGoesThroughTheCategory)
{
    bar->m_bForceRedraw = FALSE;
    EXPECT_TRUE(Show(p.pBold, kAdd));
    CList<UINT, UINT> lst;
    bar->GetQuickAccessCommands(lst);
    EXPECT_EQ((UINT)ID_RB_BOLD, lst.GetTail());
    EXPECT_TRUE(bar->m_bForceRedraw);
    CRAZPRibbonQuickAccessBar& qat = bar->GetQuickAccessToolbar();
    CRAZPBaseRibbonElement* pCopy = qat.GetAt(qat.GetCount() - 2);
    ASSERT_EQ((UINT)ID_RB_BOLD, pCopy->GetID());
    EXPECT_FALSE(pCopy->GetRect().IsRectEmpty());
    bar->m_bForceRedraw = FALSE;
    EXPECT_TRUE(Show(pCopy, kRemove));
    bar->GetQuickAccessCommands(lst);
    EXPECT_EQ((UINT)ID_RB_COPY, lst.GetTail());
    EXPECT_TRUE(bar->m_bForceRedraw);

    bar->m_bForceRedraw = FALSE;
    CRect rectBar;
    bar->GetWindowRect(rectBar);
    const int nFull = rectBar.Height();
    EXPECT_TRUE(Show(nullptr, kMinimize));
    EXPECT_TRUE(bar->IsMinimized());
    EXPECT_FALSE(bar->m_bForceRedraw);
    bar->GetWindowRect(rectBar);
    EXPECT_EQ(bar->GetTabsHeight(), rectBar.Height());
    EXPECT_TRUE(Show(nullptr, kRestore));
    EXPECT_FALSE(bar->IsMinimized());
    bar->GetWindowRect(rectBar);
    EXPECT_EQ(nFull, rectBar.Height());

    // The toolbar below the ribbon: a row under the panels.
    EXPECT_TRUE(Show(nullptr, kBelow));
    EXPECT_FALSE(bar->IsQuickAccessToolbarOnTop());
    EXPECT_GE(qat.GetAt(0)->GetRect().top, bar->GetCategoryAreaRect().bottom);
}

TEST_F(RibbonContextMenu, NoManagerOrBothButtonsDownShowsNothing)
{
    g_pContextMenuManager = NULL;
    EXPECT_FALSE(Show(p.pBold, kAdd));
    g_pContextMenuManager = &manager;
    EXPECT_EQ(0, manager.nCalls);
    // Both buttons held (over the view): nothing either.
    orvisk_test::MoveCursorTo(POINT{500, 380});
    PumpMessages(30);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    PumpMessages(30);
    EXPECT_FALSE(Show(p.pBold, kAdd));
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(60);
    EXPECT_EQ(0, manager.nCalls);
    CList<UINT, UINT> lst;
    bar->GetQuickAccessCommands(lst);
    EXPECT_EQ((UINT)ID_RB_COPY, lst.GetTail());
    // A right click on the bar shows the menu for the element under it.
    CPoint pt = p.pBold->GetRect().CenterPoint();
    bar->ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(40);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpMessages(60);
    EXPECT_EQ(1, manager.nCalls);
    EXPECT_EQ(kAdd, manager.items.front());
}

// The context menu of an element inside a collapsed panel's popup, by a
// right click there: nothing chosen leaves that popup the active one; a
// choice closes it, and the customize command runs its sheet after the
// popup closed, touching none of it afterwards.
TEST_F(RibbonContextMenu, FromAPanelPopupNothingChosenKeepsItActiveAndAChoiceClosesIt)
{
    frame->SetWindowPos(NULL, 0, 0, 200, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(50);
    ASSERT_TRUE(p.pClipboard->IsCollapsed());
    CRAZPRibbonDefaultPanelButton& btn = p.pClipboard->GetDefaultButton();
    auto openPopup = [&]() -> CRAZPRibbonPanelMenu* {
        btn.OnShowPopupMenu();
        PumpMessages(100);
        return DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, btn.GetPopupMenu());
    };
    auto rightClick = [&](CRAZPRibbonPanelMenu* pMenu, int nElement, UINT uiAnswer) {
        CRAZPBaseRibbonElement* pElem = pMenu->GetPanelMenuBar().GetPanel()->GetAt(nElement);
        CPoint pt = pElem->GetRect().CenterPoint();
        pMenu->GetPanelMenuBar().ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt);
        PumpMessages(60);
        manager.uiAnswer = uiAnswer;
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
        PumpMessages(150);
    };

    CRAZPRibbonPanelMenu* pMenu = openPopup();
    ASSERT_NE(nullptr, pMenu);
    HWND hwndPopup = pMenu->GetSafeHwnd();
    g_pActivePopupMenu = NULL;
    rightClick(pMenu, 0, 0);
    ASSERT_EQ(1, manager.nCalls);
    EXPECT_EQ(kAdd, manager.items.front()) << "Paste is not on the toolbar";
    // Tracked from inside the popup, flagged so while tracked only.
    EXPECT_TRUE(manager.bFromPopup);
    EXPECT_FALSE(manager.m_bTrackedFromPopup);
    EXPECT_TRUE(::IsWindow(hwndPopup));
    EXPECT_EQ(pMenu, g_pActivePopupMenu);

    // Add: the source goes on the toolbar, the popup closes.
    rightClick(pMenu, 0, kAdd);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(nullptr, btn.GetPopupMenu());
    CList<UINT, UINT> lst;
    bar->GetQuickAccessCommands(lst);
    EXPECT_EQ((UINT)ID_RB_PASTE, lst.GetTail());
    EXPECT_EQ(p.pPaste, bar->GetQuickAccessToolbar().GetAt(bar->GetQuickAccessToolbar().GetCount() - 2)->GetOriginal());

    // Customize: the popup closes before the sheet runs.
    pMenu = openPopup();
    ASSERT_NE(nullptr, pMenu);
    hwndPopup = pMenu->GetSafeHwnd();
    bool bPopupGoneInSheet = false;
    const bool bSheet = ModalScript::Run([&] { rightClick(pMenu, 1, kCustomize); },
                                         ModalScript::WithControl(RAZP_IDC_RIBBON_QAT), [&](HWND hwndSheet) {
                                             bPopupGoneInSheet = !::IsWindow(hwndPopup);
                                             EndModalBox(hwndSheet, IDCANCEL);
                                         });
    EXPECT_TRUE(bSheet);
    EXPECT_TRUE(bPopupGoneInSheet);
    EXPECT_EQ(nullptr, btn.GetPopupMenu());
    EXPECT_EQ(nullptr, g_pActivePopupMenu);
}

class RibbonContextMenuBurst : public orvisk_test::InputPathFixture<RibbonContextMenu>
{
protected:
    static INPUT MouseButton(DWORD dwFlags)
    {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = dwFlags;
        in.mi.dwExtraInfo = orvisk_test::NextInputMark();
        return in;
    }
    // The events in one call, as a fast hand gives them, handled as the
    // application's loop handles them.
    static void SendBurst(std::vector<INPUT> in)
    {
        orvisk_test::SendInputs((UINT)in.size(), in.data());
        orvisk_test::PumpUntilInputTaken(100, [] { orvisk_test::DispatchPendingPreTranslated(); });
    }
};

// A right click, and in the same burst the left button and the right one
// again going down: the click asks for its menu with the buttons as they
// were when it was made. On the bar both buttons held refuse the menu, in a
// collapsed panel's popup the left button held does; neither was at the
// click.
TEST_P(RibbonContextMenuBurst, ARightClickShowsItsMenuWhateverTheButtonsDoNextInTheSameBurst)
{
    for (bool bPopup : {false, true}) {
        SCOPED_TRACE(bPopup ? "in a collapsed panel's popup" : "on the bar");
        CRAZPRibbonPanelMenu* pMenu = nullptr;
        CPoint pt = p.pBold->GetRect().CenterPoint();
        bar->ClientToScreen(&pt);
        if (bPopup) {
            frame->SetWindowPos(NULL, 0, 0, 200, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            PumpMessages(50);
            ASSERT_TRUE(p.pClipboard->IsCollapsed());
            CRAZPRibbonDefaultPanelButton& btn = p.pClipboard->GetDefaultButton();
            btn.OnShowPopupMenu();
            PumpMessages(100);
            pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, btn.GetPopupMenu());
            ASSERT_NE(nullptr, pMenu);
            pt = pMenu->GetPanelMenuBar().GetPanel()->GetAt(0)->GetRect().CenterPoint();
            pMenu->GetPanelMenuBar().ClientToScreen(&pt);
        }
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpPreTranslated(60);
        manager.nCalls = 0;
        SendBurst({MouseButton(MOUSEEVENTF_RIGHTDOWN), MouseButton(MOUSEEVENTF_RIGHTUP),
                   MouseButton(MOUSEEVENTF_LEFTDOWN), MouseButton(MOUSEEVENTF_RIGHTDOWN)});
        EXPECT_EQ(1, manager.nCalls);
        EXPECT_EQ(kAdd, manager.items.empty() ? 0u : manager.items.front()) << "for the element under the click";
        EXPECT_EQ(bPopup, manager.bFromPopup);
        SendBurst({MouseButton(MOUSEEVENTF_LEFTUP), MouseButton(MOUSEEVENTF_RIGHTUP)});
        CloseAllPopups();
        orvisk_test::MoveCursorTo(POINT{1200, 700});
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, RibbonContextMenuBurst, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

}  // namespace
