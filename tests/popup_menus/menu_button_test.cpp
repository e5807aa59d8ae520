// Menu buttons on a toolbar in the test frame: opening and closing their
// popups with the real mouse, split buttons, menu-only buttons, empty menus,
// and the lifetime rules of popups that cannot be made.
#include <gtest/gtest.h>

#include "RAZPActivePopupMenu.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPCustomizeMenuButton.h"
#include "RAZPShowAllButton.h"
#include "RAZPMenuBar.h"
#include "RAZPGlobalData.h"
#include "framework_pump.h"
#include "input_path_fixture.h"
#include "popup_test_host.h"
#include "screenshot.h"
#include "poisoned_delete.h"
#include "RAZPNotify.h"

namespace ORVISK_TEST_FILE {

using namespace popup_test;

// A menu button that may open an empty popup.
class CEmptyAllowedButton : public CRAZPToolbarMenuButton
{
public:
    CEmptyAllowedButton(UINT uiID) : CRAZPToolbarMenuButton(uiID, NULL, -1, _T("Empty")) {}
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
};

// A popup whose filling fails.
class CFailingPopup : public CRAZPPopupMenu
{
public:
    BOOL InitMenuBar() override { return FALSE; }
};

class MenuButtonTest : public ::testing::Test
{
protected:
    CPopupTestFrame* pFrame = NULL;
    CRAZPToolBar* pBar = NULL;

    void SetUp() override
    {
        pFrame = CreateFrame();
        ASSERT_NE(pFrame, (CPopupTestFrame*)NULL);
        pBar = &pFrame->m_wndToolBar;
        ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));

        HMENU hMenu = BuildSmallMenu();
        CRAZPToolbarMenuButton file(0, hMenu, -1, _T("&File"));
        CRAZPToolbarMenuButton split(ID_SPLIT, hMenu, -1, _T("Split"));
        CRAZPToolbarMenuButton menuOnly(ID_MENUONLY, hMenu, -1, _T("Only"));
        menuOnly.SetMenuOnly(TRUE);
        CRAZPToolbarMenuButton plain(ID_TOOL_CMD, NULL, -1, _T("Plain"));
        for (CRAZPToolbarMenuButton* p : { &file, &split, &menuOnly, &plain })
        {
            CRAZPToolbarMenuButton* pCopy = new CRAZPToolbarMenuButton;
            pCopy->CopyFrom(*p);
            pCopy->m_bShowText = TRUE;
            ASSERT_GE(pBar->InsertButton(*pCopy), 0);
        }
        ::DestroyMenu(hMenu);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
        pFrame->RecalcLayout();
        PumpMessages(50);
    }
    void TearDown() override
    {
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        PumpMessages(20);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(20);
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        g_pActivePopupMenu = NULL;
    }

    CRAZPToolbarMenuButton* Button(int i) { return DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(i)); }
};

TEST_F(MenuButtonTest, MenuButtonOpensBelowAndASecondClickCloses)
{
    CRAZPToolbarMenuButton* pFile = Button(0);
    ClickAt(ButtonPoint(pBar, 0));
    ASSERT_NE(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenu* pPopup = pFile->m_pPopupMenu;
    EXPECT_EQ(pPopup->GetDropDirection(), (int)CRAZPPopupMenu::DROP_DIRECTION_BOTTOM);
    CRect rectButton = pFile->m_rect;
    pBar->ClientToScreen(rectButton);
    const CRect rectPopup = WindowRect(pPopup);
    EXPECT_EQ(rectPopup.left, rectButton.left);
    EXPECT_EQ(rectPopup.top, rectButton.bottom - 1);
    EXPECT_TRUE(pFile->IsDroppedDown());
    const HWND hwnd = pPopup->GetSafeHwnd();

    pFile->OnClick(pBar, FALSE);  // the button clicked again
    PumpMessages(30);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_TRUE(pFrame->commands.empty());
}

// A popup opening above a button of a floating bar: the part of the button
// its shadow covers is painted before the shadow takes it.
TEST_F(MenuButtonTest, AButtonUnderThePopupsShadowIsPaintedBeforeTheShadowTakesIt)
{
    g_bMenuShadows = TRUE;
    const CRect rectWork = WorkArea(CPoint(10, 10));
    ASSERT_TRUE(pBar->FloatControlBar(CRect(300, rectWork.bottom - 60, 500, rectWork.bottom - 10)));
    PumpMessages(80);
    ASSERT_TRUE(pBar->IsFloating());
    CRect rectButton = Button(0)->m_rect;
    pBar->ClientToScreen(rectButton);

    // The bar waits for its paint while the popup opens.
    pBar->InvalidateRect(NULL, FALSE);
    ASSERT_TRUE(Button(0)->OpenPopupMenu(NULL));
    CRAZPPopupMenu* pPopup = Button(0)->m_pPopupMenu;
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    ASSERT_GT(pPopup->GetShadowSize(), 0);
    const CRect rectPopup = WindowRect(pPopup);
    ASSERT_EQ(rectPopup.bottom - pPopup->GetShadowSize(), rectButton.top);  // opened above
    CRect rectStrip = rectPopup;
    rectStrip.top = rectStrip.bottom - pPopup->GetShadowSize();
    CRect rectCovered;
    ASSERT_TRUE(rectCovered.IntersectRect(rectStrip, rectButton));
    pBar->ScreenToClient(rectCovered);

    CRgn rgnUpdate;
    rgnUpdate.CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(pBar->GetSafeHwnd(), (HRGN)rgnUpdate.GetSafeHandle(), FALSE);
    for (const CPoint& pt : {rectCovered.TopLeft(), rectCovered.CenterPoint(),
                             CPoint(rectCovered.right - 1, rectCovered.bottom - 1)})
        EXPECT_FALSE(rgnUpdate.PtInRegion(pt)) << pt.x << "," << pt.y;
}

// The one-row-or-two-rows item of the add-or-remove-buttons menu: bars that
// share a row go to two rows, bars on two rows join one.
TEST_F(MenuButtonTest, TheRowsItemTogglesWhetherTheBarAndItsSiblingShareARow)
{
    class CSelfDeletingBar : public CRAZPToolBar
    {
    public:
        void PostNcDestroy() override { delete this; }
    };
    CRAZPToolBar* pSibling = new CSelfDeletingBar;
    ASSERT_TRUE(pSibling->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE802));
    CRAZPToolbarButton* pButton = new CRAZPToolbarButton(ID_TOOL_CMD, -1, _T("Sibling"));
    pButton->m_bShowText = TRUE;
    ASSERT_GE(pSibling->InsertButton(*pButton), 0);
    pSibling->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pSibling, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();
    PumpMessages(50);
    pBar->SetSiblingToolBar(pSibling);
    ASSERT_TRUE(pBar->IsSiblingOnSameDockBar());

    CRAZPCustomizeMenuButton item((UINT)-20, NULL, -1, _T("Rows"));
    item.SetBrothersButton();
    CRAZPCustomizeMenuButton::m_pWndToolBar = pBar;
    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        const BOOL bShared = pBar->IsInSiblingRow();
        EXPECT_FALSE(item.OnClickMenuItem());  // the menu closes
        pFrame->RecalcLayout();
        PumpMessages(30);
        EXPECT_EQ(pBar->IsInSiblingRow(), !bShared);
        EXPECT_TRUE(pBar->IsSiblingOnSameDockBar());
    }
    CRAZPCustomizeMenuButton::m_pWndToolBar = NULL;
    pBar->SetSiblingToolBar(NULL);
}

TEST_F(MenuButtonTest, SplitButtonSendsOnItsCommandPartAndOpensOnItsArrow)
{
    CRAZPToolbarMenuButton* pSplit = Button(1);
    ASSERT_TRUE(pSplit->m_bDrawDownArrow);
    // Draw once so that the arrow part is known.
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(pSplit->m_rectArrow.IsRectEmpty());

    CRect rect = pSplit->m_rect;
    pBar->ClientToScreen(rect);
    ClickAt(CPoint(rect.left + 4, rect.CenterPoint().y));
    PumpMessages(30);
    EXPECT_EQ(pFrame->Count(ID_SPLIT), 1);
    EXPECT_EQ(pSplit->m_pPopupMenu, (CRAZPPopupMenu*)NULL);

    CRect rectArrow = pSplit->m_rectArrow;
    pBar->ClientToScreen(rectArrow);
    ClickAt(rectArrow.CenterPoint());
    ASSERT_NE(pSplit->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pFrame->Count(ID_SPLIT), 1);
    EXPECT_EQ(pSplit->m_pPopupMenu->GetDropDirection(), (int)CRAZPPopupMenu::DROP_DIRECTION_BOTTOM);
}

TEST_F(MenuButtonTest, MenuOnlyOpensAndPopupToRightOpensAtTheTopRight)
{
    CRAZPToolbarMenuButton* pOnly = Button(2);
    ClickAt(ButtonPoint(pBar, 2));
    ASSERT_NE(pOnly->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pFrame->Count(ID_MENUONLY), 0);
    pOnly->m_pPopupMenu->SendMessage(WM_CLOSE);
    PumpMessages(20);

    pOnly->m_bPopupToRight = TRUE;
    ASSERT_TRUE(pOnly->OpenPopupMenu(NULL));
    CRect rectButton = pOnly->m_rect;
    pBar->ClientToScreen(rectButton);
    const CRect rectPopup = WindowRect(pOnly->m_pPopupMenu);
    EXPECT_EQ(rectPopup.left, rectButton.right - 1);
    EXPECT_EQ(rectPopup.top, rectButton.top);
}

TEST_F(MenuButtonTest, OnARightToLeftBarThePopupEndsAtTheButtonsRightEdge)
{
    pBar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages(30);
    CRAZPToolbarMenuButton* pFile = Button(0);
    ClickAt(ButtonPoint(pBar, 0));
    ASSERT_NE(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenu* pPopup = pFile->m_pPopupMenu;
    EXPECT_TRUE(pPopup->GetExStyle() & WS_EX_LAYOUTRTL);
    CRect rectButton = pFile->m_rect;
    pBar->ClientToScreen(rectButton);
    const CRect rectPopup = WindowRect(pPopup);
    // The anchor is the button's start, its right edge in a mirrored bar
    // (the shadow lies on the popup's left there).
    EXPECT_EQ(rectPopup.right, rectButton.right);
    EXPECT_LT(rectPopup.left, rectButton.left);
    EXPECT_EQ(rectPopup.top, rectButton.bottom - 1);
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);
    pBar->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(MenuButtonTest, EmptyMenuOpensOnlyWhenAllowed)
{
    CRAZPToolbarMenuButton* pPlain = Button(3);
    EXPECT_FALSE(pPlain->OpenPopupMenu(NULL));
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    ClickAt(ButtonPoint(pBar, 3));
    PumpMessages(30);
    EXPECT_EQ(pFrame->Count(ID_TOOL_CMD), 1);  // a plain command button
    EXPECT_EQ(pPlain->m_pPopupMenu, (CRAZPPopupMenu*)NULL);

    CEmptyAllowedButton* pEmpty = new CEmptyAllowedButton(ID_TOOL_CMD);
    ASSERT_GE(pBar->InsertButton(*pEmpty), 0);
    EXPECT_TRUE(pEmpty->OpenPopupMenu(NULL));
    ASSERT_NE(pEmpty->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pEmpty->m_pPopupMenu->GetMenuItemCount(), 0);
}

TEST_F(MenuButtonTest, EscapeInTheOuterPopupGivesTheFocusBackToTheToolbar)
{
    CRAZPToolbarMenuButton* pFile = Button(0);
    ClickAt(ButtonPoint(pBar, 0));
    ASSERT_NE(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    const HWND hwnd = pFile->m_pPopupMenu->GetSafeHwnd();
    Key(VK_ESCAPE);
    PumpMessages(20);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(::GetFocus(), pBar->GetSafeHwnd());
    EXPECT_EQ(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
}

TEST_F(MenuButtonTest, MouseChoosesAnItemOnceAndTheFirstReleaseDoesNothing)
{
    CRAZPToolbarMenuButton* pFile = Button(0);
    ClickAt(ButtonPoint(pBar, 0));
    ASSERT_NE(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenu* pPopup = pFile->m_pPopupMenu;
    const HWND hwnd = pPopup->GetSafeHwnd();
    const CPoint ptOpen = ItemPoint(pPopup, 2);  // "Open"
    MoveTo(ptOpen, 60);
    ClickAt(ptOpen);
    PumpMessages(60);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ ID_OPEN });
}

// The gestures of a button held since the press that opened a menu, through
// SendInput and through the X server, whose grab keeps the events of a held
// button on the pressed window.
class MenuButtonHeldTest : public orvisk_test::InputPathFixture<MenuButtonTest>
{
};

// A press on a menu button dragged onto an item of its popup and released
// there runs that item and closes the popup, at a user's speed and paced.
TEST_P(MenuButtonHeldTest, APressOnAMenuButtonDraggedOntoAnItemRunsItOnTheRelease)
{
    CRAZPToolbarMenuButton* pFile = Button(0);
    ClickAt(ButtonPoint(pBar, 0));
    ASSERT_NE(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    const CPoint ptOpen = ItemPoint(pFile->m_pPopupMenu, 2);  // "Open"
    CloseActivePopups();
    ASSERT_EQ(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        MoveTo(CPoint(1270, 1010), ::GetDoubleClickTime() + 50);  // the press is no double click
        pFrame->commands.clear();
        orvisk_test::DragWithPace(ButtonPoint(pBar, 0), ptOpen, pace, [](DWORD ms) { PumpMessages(ms); });
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->commands.empty() && pFile->m_pPopupMenu == NULL; },
                                           5000));
        PumpMessages(30);
        EXPECT_EQ(pFrame->commands, std::vector<UINT>{ ID_OPEN });
        EXPECT_EQ(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
        CloseActivePopups();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MenuButtonHeldTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// Keys typed without waits into the popup of a menu button: Down Down to
// the submenu item, Right into the submenu, Down, Enter runs its item.
TEST_F(MenuButtonTest, KeysTypedWithoutWaitsRunAnItemOfTheSubmenuOfAMenuButton)
{
    CRAZPToolbarMenuButton* pFile = Button(0);
    ClickAt(ButtonPoint(pBar, 0));
    ASSERT_NE(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    // New, Colors: its submenu, Red, Dark.
    orvisk_test::TypeKeysAtOnce({ VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN });
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->commands.empty() && g_pActivePopupMenu == NULL; }, 5000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
    orvisk_test::PumpPreTranslated(30);
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ ID_DARK });
    EXPECT_EQ(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
}

// A menu button that ends its popup when an item of it is chosen.
class CChoiceClosingButton : public CRAZPToolbarMenuButton
{
public:
    CChoiceClosingButton(HMENU hMenu) : CRAZPToolbarMenuButton(0, hMenu, -1, _T("Ends")) {}
    void OnMenuItemChosen(int) override
    {
        if (m_pPopupMenu != NULL)
            m_pPopupMenu->SendMessage(WM_CLOSE);
    }
};

// A list popup that goes when an item of it is chosen.
class CChoiceClosingPopup : public CRAZPPopupMenu
{
public:
    void OnChooseItem(UINT uiCmd) override
    {
        m_uiChosen = uiCmd;
        DestroyWindow();
    }
    static UINT m_uiChosen;
};
UINT CChoiceClosingPopup::m_uiChosen = 0;

// An item chosen with the mouse whose choice ends its popup at once (the
// parent button's choice hook, a list popup's choice): nothing of the
// popup is touched afterwards (the heap is checked in the heap variant).
TEST_F(MenuButtonTest, AChoiceThatEndsItsPopupAtOnceLeavesNothingTouched)
{
    HMENU hMenu = BuildSmallMenu();
    ASSERT_GE(pBar->InsertButton(*new CChoiceClosingButton(hMenu)), 0);
    ::DestroyMenu(hMenu);
    pBar->AdjustLayout();
    pFrame->RecalcLayout();
    PumpMessages(50);
    const int iEnds = pBar->GetCount() - 1;
    CRAZPToolbarMenuButton* pEnds = Button(iEnds);
    ClickAt(ButtonPoint(pBar, iEnds));
    ASSERT_NE(pEnds->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    HWND hwndPopup = pEnds->m_pPopupMenu->GetSafeHwnd();
    const CPoint ptNew = ItemPoint(pEnds->m_pPopupMenu, 0);
    MoveTo(CPoint(ptNew.x - 3, ptNew.y));
    ClickAt(ptNew);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->commands.empty(); }, 5000));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ ID_NEW });
    EXPECT_EQ(pEnds->m_pPopupMenu, (CRAZPPopupMenu*)NULL);

    CChoiceClosingPopup::m_uiChosen = 0;
    CChoiceClosingPopup* pList = new CChoiceClosingPopup;
    pList->m_bShowScrollBar = TRUE;
    ASSERT_TRUE(pList->Create(pFrame, 200, 200, BuildSmallMenu(), FALSE, TRUE));
    PumpMessages(30);
    hwndPopup = pList->GetSafeHwnd();
    const CPoint ptOpen = ItemPoint(pList, 2);
    MoveTo(CPoint(ptOpen.x - 3, ptOpen.y));
    ClickAt(ptOpen);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndPopup); }, 5000));
    EXPECT_EQ(CChoiceClosingPopup::m_uiChosen, (UINT)ID_OPEN);
}

TEST_F(MenuButtonTest, PopupsThatCannotBeMadeAreDeletedOnce)
{
    // Filling fails: Create answers FALSE and the object is gone.
    for (int i = 0; i < 50; i++)
    {
        CFailingPopup* pPopup = new CFailingPopup;
        EXPECT_FALSE(pPopup->Create(pFrame, 100, 100, BuildSmallMenu(), FALSE, TRUE));
    }
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);

    // The frame refuses: the button's state stays clean.
    pFrame->bVeto = TRUE;
    CRAZPToolbarMenuButton* pFile = Button(0);
    EXPECT_FALSE(pFile->OpenPopupMenu(NULL));
    EXPECT_EQ(pFile->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_FALSE(pFile->IsDroppedDown());
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    pFrame->bVeto = FALSE;
}

TEST_F(MenuButtonTest, RemovedButtonsAreNoLongerWaitedFor)
{
    // The delayed-open item of a submenu leaves the bar before its timer.
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(150, 150), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    CRAZPToolbarMenuButton* pColors = pPopup->GetMenuItem(1);
    pMenuBar->StartPopupMenuTimer(pColors);
    ASSERT_EQ(pMenuBar->m_pDelayedPopupMenuButton, pColors);
    pMenuBar->RemoveAllButtons();
    EXPECT_EQ(pMenuBar->m_pDelayedPopupMenuButton, (CRAZPToolbarMenuButton*)NULL);
    PumpMessages(g_nMenuShowDelay + 200);  // no timer calls into the deleted button
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
}

TEST_F(MenuButtonTest, CustomizeItemsKeepToTheToolbarsButtons)
{
    CRAZPCustomizeMenuButton::m_pWndToolBar = pBar;
    CRAZPCustomizeMenuButton item(ID_TOOL_CMD, NULL, -1, _T("Plain"));
    // An index that is not a button of the toolbar leaves the item unchecked.
    for (int iIndex : { -1, pBar->GetCount(), 1000 })
    {
        item.SetItemIndex(iIndex, TRUE);
        EXPECT_FALSE(item.m_bShow) << iIndex;
    }
    item.SetItemIndex(3, TRUE);
    EXPECT_TRUE(item.m_bShow);

    // An index outside the reset-state list inserts nothing.
    const int nCount = pBar->GetCount();
    CRAZPCustomizeMenuButton missing(ID_TOOL_CMD, NULL, -1, _T("Missing"));
    missing.SetItemIndex((int)pBar->GetOrigResetButtons().GetCount() + 5, FALSE);
    EXPECT_TRUE(missing.OnClickMenuItem());
    EXPECT_EQ(pBar->GetCount(), nCount);

    // The toolbar goes: the class value is not used any more.
    pBar->DestroyWindow();
    item.SetItemIndex(0, TRUE);
    EXPECT_EQ(CRAZPCustomizeMenuButton::m_pWndToolBar, (CRAZPToolBar*)NULL);
    EXPECT_FALSE(item.m_bShow);
}

TEST_F(MenuButtonTest, ShortenedMenuHidesRareCommandsUntilExpanded)
{
    // New is basic, Open frequent, Grayed rare.
    CRAZPToolBar::AddBasicCommand(ID_NEW);
    for (UINT n = 0; n < CCmdUsageCount::m_nStartCount + 10; n++)
        CRAZPToolBar::m_UsageCount.AddCmd(ID_OPEN);
    ASSERT_TRUE(CRAZPToolBar::m_UsageCount.HasEnoughStatistics());
    ASSERT_TRUE(CRAZPToolBar::IsCommandRarelyUsed(ID_GRAYED));
    CRAZPMenuBar::m_bRecentlyUsedMenus = TRUE;

    CRAZPToolbarMenuButton* pFile = Button(0);
    ASSERT_TRUE(pFile->OpenPopupMenu(NULL));
    CRAZPPopupMenu* pPopup = pFile->m_pPopupMenu;
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(ItemIndex(pPopup, ID_GRAYED), -1);
    EXPECT_NE(ItemIndex(pPopup, ID_OPEN), -1);

    // Exactly one show-all item, however often the popup is activated.
    for (int i = 0; i < 3; i++)
        CRAZPPopupMenu::ActivatePopupMenu(pFrame, pPopup);
    int nShowAll = 0;
    for (int i = 0; i < pPopup->GetMenuItemCount(); i++)
        nShowAll += pPopup->GetMenuBar()->GetButton(i)->IsKindOf(RUNTIME_CLASS(CRAZPShowAllButton)) ? 1 : 0;
    EXPECT_EQ(nShowAll, 1);
    EXPECT_TRUE(pPopup->GetMenuBar()->GetButton(pPopup->GetMenuItemCount() - 1)->IsKindOf(
        RUNTIME_CLASS(CRAZPShowAllButton)));

    // Clicking the show-all item shows every item.
    CRAZPToolbarButton* pShowAll = pPopup->GetMenuBar()->GetButton(pPopup->GetMenuItemCount() - 1);
    pPopup->GetMenuBar()->OnSendCommand(pShowAll);
    PumpMessages(30);
    ASSERT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    EXPECT_NE(ItemIndex(pPopup, ID_GRAYED), -1);
    EXPECT_TRUE(pPopup->GetMenuBar()->AreAllCommandsShown());
    EXPECT_TRUE(pPopup->IsWindowVisible());
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);

    // The mnemonic of a hidden item runs its command without showing it.
    CRAZPMenuBar::m_bShowAllCommands = FALSE;
    ASSERT_TRUE(pFile->OpenPopupMenu(NULL));
    pPopup = pFile->m_pPopupMenu;
    const HWND hwnd = pPopup->GetSafeHwnd();
    EXPECT_EQ(ItemIndex(pPopup, ID_GRAYED), -1);
    Key('G');
    PumpMessages(30);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{ ID_GRAYED });

    CRAZPMenuBar::m_bRecentlyUsedMenus = FALSE;
    CRAZPMenuBar::m_bShowAllCommands = FALSE;
    CRAZPToolBar::m_UsageCount.Reset();
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
}

TEST_F(MenuButtonTest, TheShowAllItemExpandsAfterTwiceTheDelayAndCtrlDownAtOnce)
{
    CRAZPToolBar::AddBasicCommand(ID_NEW);
    for (UINT n = 0; n < CCmdUsageCount::m_nStartCount + 10; n++)
        CRAZPToolBar::m_UsageCount.AddCmd(ID_OPEN);
    CRAZPMenuBar::m_bRecentlyUsedMenus = TRUE;
    const int nOldDelay = g_nMenuShowDelay;
    g_nMenuShowDelay = 1000;
    CRAZPToolbarMenuButton* pFile = Button(0);

    // Opens the shortened menu and rests the mouse on its show-all item.
    auto openAndRest = [&]() -> CRAZPPopupMenu* {
        if (!pFile->OpenPopupMenu(NULL))
            return NULL;
        CRAZPPopupMenu* pPopup = pFile->m_pPopupMenu;
        const int iLast = pPopup->GetMenuItemCount() - 1;
        if (!pPopup->GetMenuBar()->GetButton(iLast)->IsKindOf(RUNTIME_CLASS(CRAZPShowAllButton)))
            return NULL;
        const CPoint pt = ItemPoint(pPopup, iLast);
        MoveTo(pt - CPoint(3, 0), 30);
        MoveTo(pt, 30);
        return pPopup;
    };
    // Timed from before the rest begins, so a late look cannot make it early.
    const DWORD dwBeforeRest = ::GetTickCount();
    CRAZPPopupMenu* pPopup = openAndRest();
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return pPopup->GetMenuBar()->AreAllCommandsShown(); }));
    EXPECT_GE(::GetTickCount() - dwBeforeRest, 1500u) << "not after the delay once: after twice the delay";
    ASSERT_NE(ItemIndex(pPopup, ID_GRAYED), -1);
    // The rarely used item lies on a band of its own shade.
    PumpMessages(100);
    const CPoint ptRare = ItemPoint(pPopup, ItemIndex(pPopup, ID_GRAYED));
    const CPoint ptFrequent = ItemPoint(pPopup, ItemIndex(pPopup, ID_OPEN));
    const CRect rectRare = pPopup->GetMenuBar()->GetButton(ItemIndex(pPopup, ID_GRAYED))->m_rect;
    const int xBand = ptRare.x - rectRare.Width() / 2 + 4;
    EXPECT_NE(orvisk_test::ScreenPixel(CPoint(xBand, ptRare.y)), orvisk_test::ScreenPixel(CPoint(xBand, ptFrequent.y)));
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(30);

    // Without the delayed expansion resting does nothing; Ctrl+Down expands.
    g_bShowAllMenusAfterDelay = FALSE;
    CRAZPMenuBar::SetShowAllCommands(FALSE);
    pPopup = openAndRest();
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    PumpMessages(2500);
    EXPECT_FALSE(pPopup->GetMenuBar()->AreAllCommandsShown());
    orvisk_test::SendKey(VK_CONTROL, true);
    PumpMessages(30);
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    orvisk_test::SendKey(VK_CONTROL, false);
    PumpMessages(30);
    EXPECT_TRUE(pPopup->GetMenuBar()->AreAllCommandsShown());
    EXPECT_NE(ItemIndex(pPopup, ID_GRAYED), -1);
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);

    g_bShowAllMenusAfterDelay = TRUE;
    g_nMenuShowDelay = nOldDelay;
    CRAZPMenuBar::m_bRecentlyUsedMenus = FALSE;
    CRAZPMenuBar::m_bShowAllCommands = FALSE;
    CRAZPToolBar::m_UsageCount.Reset();
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
}

// A handler that destroys the bar (and deletes it) at the nth point its
// handling reaches (0: none); the points are counted.
struct DestroyingBarAtPoint
{
    static int s_nAt;
    static int s_nPoints;
    static CRAZPToolBar* s_pBar;  // NULL once destroyed
    static void Probe(const char*, int, const CRAZPSenderGuard&)
    {
        if (++s_nPoints != s_nAt || s_pBar == NULL)
            return;
        CRAZPToolBar* pDoomed = s_pBar;
        s_pBar = NULL;
        pDoomed->DestroyWindow();
        delete pDoomed;
    }
};
int DestroyingBarAtPoint::s_nAt = 0;
int DestroyingBarAtPoint::s_nPoints = 0;
CRAZPToolBar* DestroyingBarAtPoint::s_pBar = NULL;

// Asked for help at a point, a bar first cancels its modes: its open menu
// closes, and a handler told of that may destroy the bar: the bar is not
// touched afterwards (a deleted bar's pages fault when read).
TEST_F(MenuButtonTest, AHelpHitTestWhoseCancelledMenuTakesTheBarAwayTouchesItNoMore)
{
    const RAZP_NOTICE_PROBE pfnOld = RAZPSetNoticeProbe(DestroyingBarAtPoint::Probe);
    int nPoints = 0;
    for (int nAt = 0; nAt == 0 || nAt <= nPoints; nAt++)
    {
        SCOPED_TRACE(nAt);
        DestroyingBarAtPoint::s_nAt = 0;
        DestroyingBarAtPoint::s_pBar = NULL;
        CRAZPToolBar* pOwnBar = new orvisk_test::GuardedOnDelete<CRAZPToolBar>;
        ASSERT_TRUE(pOwnBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE802));
        CRAZPToolbarMenuButton* pCopy = new CRAZPToolbarMenuButton;
        pCopy->CopyFrom(*Button(0));
        pCopy->m_bShowText = TRUE;
        ASSERT_GE(pOwnBar->InsertButton(*pCopy), 0);
        pOwnBar->SetWindowPos(NULL, 10, 60, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        pOwnBar->AdjustLayout();
        CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pOwnBar->GetButton(0));
        ASSERT_NE(pMenuButton, (CRAZPToolbarMenuButton*)NULL);
        ASSERT_TRUE(pMenuButton->OnClick(pOwnBar, FALSE));
        PumpMessages(20);
        ASSERT_NE(pMenuButton->m_pPopupMenu, (CRAZPPopupMenu*)NULL);
        const CPoint pt = pMenuButton->m_rect.CenterPoint();

        orvisk_test::FaultCounter faults;
        DestroyingBarAtPoint::s_nAt = nAt;
        DestroyingBarAtPoint::s_nPoints = 0;
        DestroyingBarAtPoint::s_pBar = pOwnBar;
        pOwnBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        const BOOL bDestroyed = nAt != 0 && DestroyingBarAtPoint::s_pBar == NULL;
        DestroyingBarAtPoint::s_pBar = NULL;
        if (nAt == 0)
        {
            nPoints = DestroyingBarAtPoint::s_nPoints;
            ASSERT_GT(nPoints, 0);
        }
        if (!bDestroyed)
        {
            pOwnBar->DestroyWindow();
            delete pOwnBar;
        }
        PumpMessages(20);
        EXPECT_EQ(faults.Faults(), 0);
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    }
    RAZPSetNoticeProbe(pfnOld);
}

}  // namespace
