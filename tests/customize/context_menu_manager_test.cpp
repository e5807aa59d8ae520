// The context-menu manager: menus by id and by name, and tracking a menu as a
// toolkit popup that answers the chosen command (0 when closed without one).
#include "customize_host.h"

#include "RAZPContextMenuManager.h"
#include "RAZPPopupMenuBar.h"

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace customize_test;

// Drives the context-menu manager with real popups and real input over a live host frame. The
// fixture publishes its own manager through g_pContextMenuManager, then builds a frame for each
// test. TrackPopupMenu returns only when the popup has closed, so TrackWith starts a timer before
// the call and OnTrackTimer acts from inside the tracking loop. The two share a TrackScript
// through g_pScript, which is set just for the length of one TrackWith call.
class ContextMenuManagerTest : public ::testing::Test
{
protected:
    CRAZPContextMenuManager manager;
    CCustHostFrame* pFrame = NULL;

    void SetUp() override
    {
        g_pContextMenuManager = &manager;
        pFrame = CreateHostFrame();
        // A failure here skips the test body but still runs TearDown, and DestroyHostFrame accepts
        // NULL.
        ASSERT_NE(pFrame, (CCustHostFrame*)NULL);
    }
    void TearDown() override
    {
        DestroyHostFrame(pFrame);
        // Cleared while the manager member still exists, so the global never outlives what it
        // points to.
        g_pContextMenuManager = NULL;
    }
};

// What a timer does while the popup is tracked.
enum class Action
{
    ChooseThird,
    Escape,
    ClickOutside
};

struct TrackScript
{
    Action action;
    int nTicks = 0;
    // The tick at which the popup was first seen visible; it means nothing until bSawPopup is set.
    int nShownTick = 0;
    bool bSawPopup = false;
};
// A timer callback gets no argument of its own, so the script reaches it through this global.
TrackScript* g_pScript = NULL;

void CALLBACK OnTrackTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    TrackScript* pScript = g_pScript;
    // NULL means TrackWith has already returned, so a leftover timer stops itself. Otherwise the
    // 201st tick gives up, about six seconds at 30 ms a tick.
    if (pScript == NULL || ++pScript->nTicks > 200)
    {
        ::KillTimer(NULL, idEvent);
        // A hang guard: close whatever is open.
        if (g_pActivePopupMenu != NULL)
            g_pActivePopupMenu->PostMessage(WM_CLOSE);
        return;
    }
    CRAZPPopupMenu* pPopup = g_pActivePopupMenu;
    if (pPopup == NULL || !::IsWindow(pPopup->GetSafeHwnd()) || !pPopup->IsWindowVisible())
        return;
    // Give the popup a few ticks to finish showing.
    if (!pScript->bSawPopup)
    {
        pScript->bSawPopup = true;
        pScript->nShownTick = pScript->nTicks;
    }
    // A popup first seen at tick 4 gets its input at tick 10 at the earliest, and later if it is
    // still animating.
    if (pScript->nTicks - pScript->nShownTick < 6 || !pPopup->IsShownWithoutAnimation())
        return;
    ::KillTimer(NULL, idEvent);
    // The timer is already stopped here, so the input goes out once even if more messages are
    // handled meanwhile.
    switch (pScript->action)
    {
    // Nothing is selected at first: the first Down lands on item one, so three presses reach item
    // three.
    case Action::ChooseThird:
        // Down to the third item, then Enter.
        for (int i = 0; i < 3; i++)
            orvisk_test::PressKey(VK_DOWN);
        orvisk_test::PressKey(VK_RETURN);
        break;
    case Action::Escape:
        orvisk_test::PressKey(VK_ESCAPE);
        break;
    case Action::ClickOutside:
        // Well away from the popup, which opens at 100, 100.
        orvisk_test::MoveCursorTo({1000, 700});
        orvisk_test::ClickHere();
        break;
    }
    // A hang guard for the input above.
    ::SetTimer(NULL, 0, 3000, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(NULL, id);
        if (g_pActivePopupMenu != NULL)
            g_pActivePopupMenu->PostMessage(WM_CLOSE);
    });
}

// Tracks the first submenu of the test resource, performs the action on it and returns the command
// the manager reports. The caller's flag tells whether a popup was seen, which separates a closed
// popup from one that never opened, as both can give 0.
UINT TrackWith(CRAZPContextMenuManager& manager, CWnd* pOwner, Action action, bool* pbSawPopup)
{
    HMENU hMenu = manager.GetMenuById(IDR_CUST_CONTEXT);
    TrackScript script{action};
    g_pScript = &script;
    ::SetTimer(NULL, 0, 30, OnTrackTimer);
    const UINT uiCmd = manager.TrackPopupMenu(::GetSubMenu(hMenu, 0), 100, 100, pOwner, FALSE);
    // The script is a local, so the pointer must go before this function returns.
    g_pScript = NULL;
    *pbSawPopup = script.bSawPopup;
    return uiCmd;
}

TEST_F(ContextMenuManagerTest, MenusAreFoundByNameWithTheirResourceIdOrZeroWhenRegisteredByNameOnly)
{
    ASSERT_TRUE(manager.AddMenu(_T("Document"), IDR_CUST_CONTEXT));
    HMENU hByName = ::CreatePopupMenu();
    ::AppendMenu(hByName, MF_STRING, 300, _T("Only"));
    ASSERT_TRUE(manager.AddMenu(_T("Handmade"), hByName));

    // A nonzero start value tells an id left alone from one set to 0.
    UINT uiId = 12345;
    EXPECT_EQ(manager.GetMenuByName(_T("Nobody"), &uiId), (HMENU)NULL);
    EXPECT_EQ(uiId, 12345u) << "an unknown name leaves the id untouched";

    EXPECT_EQ(manager.GetMenuByName(_T("Handmade"), &uiId), hByName);
    EXPECT_EQ(uiId, 0u);

    HMENU hDocument = manager.GetMenuByName(_T("Document"), &uiId);
    EXPECT_EQ(uiId, (UINT)IDR_CUST_CONTEXT);
    EXPECT_EQ(hDocument, manager.GetMenuById(IDR_CUST_CONTEXT));
    EXPECT_TRUE(::IsMenu(hDocument));

    CStringList names;
    // A count of 2 rather than 3 below shows that GetMenuNames replaces the list's contents.
    names.AddTail(_T("stale"));
    manager.GetMenuNames(names);
    EXPECT_EQ(names.GetCount(), 2);
    EXPECT_NE(names.Find(_T("Document")), (POSITION)NULL);
    EXPECT_NE(names.Find(_T("Handmade")), (POSITION)NULL);
    EXPECT_EQ(names.Find(_T("stale")), (POSITION)NULL);
}

TEST_F(ContextMenuManagerTest, RegistrationRefusesTakenNamesAndMissingResources)
{
    EXPECT_TRUE(manager.AddMenu(_T("Document"), IDR_CUST_CONTEXT));
    EXPECT_FALSE(manager.AddMenu(_T("Document"), IDR_CUST_CONTEXT)) << "name taken";
    EXPECT_FALSE(manager.AddMenu(_T("Missing"), 9999u)) << "no such menu resource";
    EXPECT_FALSE(manager.AddMenu(_T(""), IDR_CUST_CONTEXT));
    EXPECT_EQ(manager.GetMenuByName(_T("Missing")), (HMENU)NULL);
    // A second name for the same resource shares the loaded menu.
    EXPECT_TRUE(manager.AddMenu(_T("Alias"), IDR_CUST_CONTEXT));
    EXPECT_EQ(manager.GetMenuByName(_T("Alias")), manager.GetMenuByName(_T("Document")));
}

TEST_F(ContextMenuManagerTest, TrackPopupMenuReturnsTheCommandChosenAndSendsNoCommand)
{
    ASSERT_TRUE(manager.AddMenu(_T("Document"), IDR_CUST_CONTEXT));
    bool bSawPopup = false;
    // Drops whatever the frame recorded while it was being set up.
    pFrame->m_commands.clear();
    const UINT uiCmd = TrackWith(manager, pFrame, Action::ChooseThird, &bSawPopup);
    EXPECT_TRUE(bSawPopup);
    EXPECT_EQ(uiCmd, (UINT)ID_CUST_CTX_THIRD);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    // A posted command would reach the frame only when messages are pumped, so give it time to
    // show up.
    Pump(100);
    for (UINT c : pFrame->m_commands)
        EXPECT_NE(c, (UINT)ID_CUST_CTX_THIRD) << "a tracked menu hands its choice back, not to the owner";
    // The registered menu stays usable for the next time.
    EXPECT_TRUE(::IsMenu(manager.GetMenuById(IDR_CUST_CONTEXT)));
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(manager.GetMenuById(IDR_CUST_CONTEXT), 0)), 3);
}

TEST_F(ContextMenuManagerTest, TrackPopupMenuClosedWithoutAChoiceReturnsZero)
{
    ASSERT_TRUE(manager.AddMenu(_T("Document"), IDR_CUST_CONTEXT));
    for (Action action : {Action::Escape, Action::ClickOutside})
    {
        // A choice of an earlier track must not leak into this one.
        manager.SetLastCommand(ID_CUST_CTX_FIRST);
        bool bSawPopup = false;
        const UINT uiCmd = TrackWith(manager, pFrame, action, &bSawPopup);
        EXPECT_TRUE(bSawPopup);
        EXPECT_EQ(uiCmd, 0u) << (action == Action::Escape ? "escape" : "click outside");
        EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    }
}

TEST_F(ContextMenuManagerTest, TrackPopupMenuOfNoMenuShowsNothing)
{
    // No timer runs here, so the call has to return by itself.
    EXPECT_EQ(manager.TrackPopupMenu(NULL, 100, 100, pFrame, FALSE), 0u);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
}

}  // namespace
