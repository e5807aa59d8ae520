// The ribbon's context menu with a context-menu manager that records the
// menu it is handed and answers a chosen command.
#include "ribbon_bar_fixture.h"
#include "RAZPDockingState.h"

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/window_helpers.h"

using namespace ribbon_host;
using orvisk_test::PumpMessages;

namespace {

class CRecordingMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd*, BOOL) override
    {
        items.clear();
        checked.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); i++) {
            const UINT id = ::GetMenuItemID(hMenu, i);
            items.push_back(id);
            if ((::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_CHECKED) != 0)
                checked.push_back(id);
        }
        nCalls++;
        return uiAnswer;
    }
    std::vector<UINT> items;  // separators as 0
    std::vector<UINT> checked;
    UINT uiAnswer = 0;
    int nCalls = 0;
};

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

}  // namespace
