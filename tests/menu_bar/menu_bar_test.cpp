// The menu bar in a docking frame: built from the frame's menu, its
// customized sets kept per menu, the exclusive row, real keys and mouse, the
// show-all expansion and the saved state under the test's registry key.
#include "menu_bar_host.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPRegistry.h"
#include "gdi_probe.h"
#include "RAZPTearOffManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPAllToolbars.h"
#include "RAZPDockManager.h"
#include "RAZPDockBar.h"
#include "RAZPMiniFrameWnd.h"
#include "toolbar_test_ids.h"
#include "RAZPGlobalData.h"
#include "input_path_fixture.h"
#include "poisoned_delete.h"
#include <cstdlib>

namespace ORVISK_TEST_FILE {

using namespace menu_bar_test;

const TCHAR kProfile[] = _T("Software\\OrviskTests\\MenuBar\\");

// Its storage faults when read after the bar deleted itself.
class CTestMenuBar : public orvisk_test::GuardedOnDelete<CRAZPMenuBar>
{
public:
    static int s_nLive;
    CTestMenuBar() { s_nLive++; }
    ~CTestMenuBar() override { s_nLive--; }
    void PostNcDestroy() override { delete this; }
};
int CTestMenuBar::s_nLive = 0;

// The File menu opened with a click on the bar: its button, bar, "Recent"
// submenu item and New item (NULL when the menu did not open).
struct FileMenu
{
    CRAZPToolbarMenuButton* pFile;
    CRAZPPopupMenuBar* pBar;
    CRAZPToolbarMenuButton* pRecent;
    CRAZPToolbarButton* pNew;
};

class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvisk_test::ParkCursor();
        m_nLive = CTestMenuBar::s_nLive;
        m_pFrame = new CMenuHostFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Menu bar host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                     CRect(100, 80, 740, 560), NULL, MAKEINTRESOURCE(IDR_MB_MAIN)));
        m_pFrame->m_pView = new dock_test::CColorView(dock_test::kViewColor);
        m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pBar = new CTestMenuBar;
        ASSERT_TRUE(m_pBar->Create(m_pFrame));
        m_pFrame->m_pMenuBar = m_pBar;
        GiveMenuToBar(m_pFrame, m_pBar, IDR_MB_MAIN);
        m_pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->RecalcLayout();
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        Pump(50);
    }
    void TearDown() override
    {
        CRAZPMenuBar::SetShowAllCommands(FALSE);
        dock_test::CHostFrame* pHost = m_pFrame;
        if (pHost != NULL)
            dock_test::DestroyHost(pHost);
        Pump(20);
        EXPECT_EQ(CTestMenuBar::s_nLive, m_nLive);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrviskTests\\MenuBar");
    }
    CRAZPToolbarMenuButton* MenuButton(int i) { return DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pBar->GetButton(i)); }
    FileMenu OpenFileMenu();
    void PressKeyOnBar(WORD vk)
    {
        orvisk_test::PressKey(vk);
        PumpUntil([] { return !orvisk_test::KeyMessagesQueued(); }, 5000);
        Pump(80);
    }
    void FocusBar()
    {
        m_pBar->SetFocus();
        Pump(30);
    }
    CMenuHostFrame* m_pFrame = NULL;
    CTestMenuBar* m_pBar = NULL;
    int m_nLive = 0;
};

// The gestures of a button held since the press that opened a menu, through
// SendInput and through the X server, whose grab keeps the events of a held
// button on the pressed window.
class MenuBarHeldButtonTest : public orvisk_test::InputPathFixture<MenuBarTest>
{
};

// Created in a toolkit frame, the bar registers with the frame and takes its
// window menu as the default menu.
TEST_F(MenuBarTest, TheBarRegistersWithItsFrameOnCreation)
{
    EXPECT_EQ((void*)m_pFrame->GetFrameImpl()->GetMenuBar(), (void*)m_pBar);
    EXPECT_EQ(::GetMenu(m_pFrame->GetSafeHwnd()), (HMENU)NULL);
    ASSERT_NE(m_pBar->GetDefaultMenu(), (HMENU)NULL);
    EXPECT_TRUE(::IsMenu(m_pBar->GetDefaultMenu()));
    EXPECT_EQ(m_pBar->GetDefaultMenuResId(), (UINT)IDR_MB_MAIN);
    EXPECT_EQ(m_pBar->GetCount(), 5);
}

TEST_F(MenuBarTest, OneMenuButtonPerPopupAPlainButtonPerCommandAndTheSeparators)
{
    const std::vector<CString> expected = {_T("&File"), _T("&Edit"), _T("|"), _T("&Go"), _T("&Help")};
    EXPECT_EQ(ButtonTexts(m_pBar), expected);
    const UINT ids[] = {(UINT)-1, (UINT)-1, 0, ID_MB_GO, (UINT)-1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(m_pBar->GetButton(i)->m_nID, ids[i]) << i;
    ASSERT_NE(MenuButton(0), nullptr);
    EXPECT_EQ(MenuButton(3), nullptr);  // a command is a plain button

    // The File popup keeps its commands, separators and the nested submenu.
    const CObList& lst = MenuButton(0)->GetCommands();
    ASSERT_EQ(lst.GetCount(), 6);
    std::vector<UINT> sub;
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        sub.push_back(((CRAZPToolbarButton*)lst.GetNext(pos))->m_nID);
    EXPECT_EQ(sub, (std::vector<UINT>{ID_MB_NEW, ID_MB_OPEN, 0, (UINT)-1, 0, ID_MB_EXIT}));
    CRAZPToolbarMenuButton* pRecent = (CRAZPToolbarMenuButton*)lst.GetAt(lst.FindIndex(3));
    EXPECT_EQ(pRecent->GetCommands().GetCount(), 2);

    // The window menu went to the bar, and the bar window has its name.
    EXPECT_EQ(::GetMenu(m_pFrame->GetSafeHwnd()), (HMENU)NULL);
    CString strName;
    m_pBar->GetWindowText(strName);
    EXPECT_EQ(strName, CString(_T("Menu Bar")));
    EXPECT_FALSE(m_pBar->CanBeClosed());
    EXPECT_EQ(m_pBar->GetAvailableExpandSize(), 0xFFFF);

    CString strText;
    EXPECT_TRUE(CRAZPMenuBar::FindMenuItemText(m_pBar->GetDefaultMenu(), ID_MB_RECENT2, strText));
    EXPECT_EQ(strText, CString(_T("Second")));
    EXPECT_FALSE(CRAZPMenuBar::FindMenuItemText(m_pBar->GetDefaultMenu(), 0, strText));
    EXPECT_FALSE(CRAZPMenuBar::FindMenuItemText(NULL, ID_MB_GO, strText));
    EXPECT_FALSE(CRAZPMenuBar::FindMenuItemText(m_pBar->GetDefaultMenu(), 4242, strText));
}

TEST_F(MenuBarTest, EachMenuKeepsItsCustomizedSetAcrossSwitches)
{
    HMENU hDefault = m_pBar->GetMenu();
    ASSERT_TRUE(m_pBar->RemoveButton(3));  // "&Go"
    HMENU hSecond = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MB_SECOND));
    m_pBar->CreateFromMenu(hSecond);
    EXPECT_EQ(ButtonTexts(m_pBar), (std::vector<CString>{_T("&Second"), _T("&Help")}));
    m_pBar->CreateFromMenu(hDefault);
    EXPECT_EQ(ButtonTexts(m_pBar), (std::vector<CString>{_T("&File"), _T("&Edit"), _T("|"), _T("&Help")}));
    m_pBar->CreateFromMenu(hSecond);
    EXPECT_EQ(m_pBar->GetCount(), 2);
    // A forced rebuild takes the menu as it is.
    m_pBar->CreateFromMenu(hDefault, TRUE, TRUE);
    EXPECT_EQ(m_pBar->GetCount(), 5);
    g_menuHash.RemoveMenu(hSecond);
    ::DestroyMenu(hSecond);
}

TEST_F(MenuBarTest, TheExclusiveRowTakesTheWholeWidthAndWrapsWhenTheFrameNarrows)
{
    CRect rectFrame, rectBar;
    m_pFrame->GetClientRect(rectFrame);
    m_pBar->GetWindowRect(rectBar);
    EXPECT_GE(rectBar.Width(), rectFrame.Width() - 4);
    const int nOneRow = rectBar.Height();

    m_pFrame->SetWindowPos(NULL, 0, 0, 90, 400, SWP_NOMOVE | SWP_NOZORDER);
    m_pFrame->RecalcLayout();
    Pump(50);
    m_pBar->GetWindowRect(rectBar);
    m_pFrame->GetClientRect(rectFrame);
    EXPECT_GT(rectBar.Height(), nOneRow + 5);
    EXPECT_LE(rectBar.Width(), rectFrame.Width() + 2);
    int nWraps = 0;
    for (int i = 0; i < m_pBar->GetCount(); i++)
        nWraps += m_pBar->GetButton(i)->m_bWrap ? 1 : 0;
    EXPECT_GE(nWraps, 1);
}

TEST_F(MenuBarTest, FloatingMultiRowPopupDirectionsFollowTheTable)
{
    // Not floating: the bar decides nothing.
    EXPECT_EQ(m_pBar->GetFloatPopupDirection(m_pBar->GetButton(0)), -1);
    m_pBar->FloatControlBar(CRect(300, 300, 500, 360));
    Pump(50);
    ASSERT_TRUE(m_pBar->IsFloating());
    for (int i = 0; i < m_pBar->GetCount(); i++)
        m_pBar->GetButton(i)->m_bWrap = FALSE;
    EXPECT_EQ(m_pBar->GetFloatPopupDirection(m_pBar->GetButton(1)), -1);  // one row
    // Rows: [File Edit] [| Go Help]
    m_pBar->GetButton(1)->m_bWrap = TRUE;
    const int expected[] = {4, 3, 4, 1, 1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(m_pBar->GetFloatPopupDirection(m_pBar->GetButton(i)), expected[i]) << i;
    m_pBar->GetButton(1)->m_bWrap = FALSE;
    m_pBar->GetButton(2)->m_bWrap = TRUE;  // [File Edit |] [Go Help]
    EXPECT_EQ(m_pBar->GetFloatPopupDirection(m_pBar->GetButton(1)), 2);
    CRAZPToolbarButton other(ID_MB_GO, -1);
    EXPECT_EQ(m_pBar->GetFloatPopupDirection(&other), -1);
}

TEST_F(MenuBarTest, AFloatingMultiRowBarOpensEachPopupOnTheSideItsRowGives)
{
    m_pBar->FloatControlBar(CRect(300, 300, 500, 360));
    Pump(50);
    ASSERT_TRUE(m_pBar->IsFloating());
    // Rows: [File Edit] [| Go Help]
    for (int i = 0; i < m_pBar->GetCount(); i++)
        m_pBar->GetButton(i)->m_bWrap = i == 1;

    struct Case
    {
        int iButton;
        int nDirection;
    } cases[] = {{0, CRAZPPopupMenu::DROP_DIRECTION_LEFT},
                 {1, CRAZPPopupMenu::DROP_DIRECTION_RIGHT},
                 {4, CRAZPPopupMenu::DROP_DIRECTION_BOTTOM}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iButton);
        CRAZPToolbarMenuButton* pButton = MenuButton(c.iButton);
        ASSERT_NE(nullptr, pButton);
        ASSERT_TRUE(pButton->OpenPopupMenu());
        Pump(30);
        CRAZPPopupMenu* pPopup = pButton->GetPopupMenu();
        ASSERT_NE(nullptr, pPopup);
        CRect rectPopup, rectButton = pButton->m_rect;
        m_pBar->ClientToScreen(rectButton);
        pPopup->GetWindowRect(rectPopup);
        const int nShadow = pPopup->GetShadowSize();
        EXPECT_EQ(c.nDirection, pPopup->GetDropDirection());
        switch (c.nDirection)
        {
        case CRAZPPopupMenu::DROP_DIRECTION_LEFT:
            EXPECT_EQ(rectButton.left, rectPopup.right - nShadow);
            break;
        case CRAZPPopupMenu::DROP_DIRECTION_RIGHT:
            EXPECT_EQ(rectButton.right, rectPopup.left);
            EXPECT_EQ(rectButton.top, rectPopup.top);
            break;
        default:
            EXPECT_GE(rectPopup.top, rectButton.bottom - 1);
            break;
        }
        pButton->OnCancelMode();
        Pump(30);
    }

    // The first row's middle button opens above it.
    for (int i = 0; i < m_pBar->GetCount(); i++)
        m_pBar->GetButton(i)->m_bWrap = i == 2;  // [File Edit |] [Go Help]
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_TRUE(pEdit->OpenPopupMenu());
    Pump(30);
    ASSERT_NE(nullptr, pEdit->GetPopupMenu());
    CRect rectPopup, rectButton = pEdit->m_rect;
    m_pBar->ClientToScreen(rectButton);
    pEdit->GetPopupMenu()->GetWindowRect(rectPopup);
    EXPECT_EQ((int)CRAZPPopupMenu::DROP_DIRECTION_TOP, pEdit->GetPopupMenu()->GetDropDirection());
    EXPECT_EQ(rectButton.top, rectPopup.bottom - pEdit->GetPopupMenu()->GetShadowSize());
    pEdit->OnCancelMode();
    Pump(30);
}

TEST_F(MenuBarTest, OnAVerticalBarAtTheScreensRightEdgeAMenuOpensLeftOfItsButton)
{
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    m_pFrame->SetWindowPos(NULL, rectWork.right - 400, 80, 400, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_RIGHT);
    m_pFrame->RecalcLayout();
    Pump(80);
    ASSERT_FALSE(m_pBar->IsHorizontal());
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_TRUE(pEdit->OpenPopupMenu());
    Pump(30);
    CRAZPPopupMenu* pPopup = pEdit->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    CRect rectPopup, rectButton = pEdit->m_rect;
    m_pBar->ClientToScreen(rectButton);
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ((int)CRAZPPopupMenu::DROP_DIRECTION_LEFT, pPopup->GetDropDirection());
    EXPECT_EQ(rectButton.left, rectPopup.right - pPopup->GetShadowSize());
    EXPECT_EQ(rectButton.top, rectPopup.top);
    pEdit->OnCancelMode();
    Pump(50);
}

TEST_F(MenuBarTest, AClickOutsideAnOpenMenuLeavesNoButtonOfTheBarHighlighted)
{
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    ClickAt(ButtonCenter(m_pBar, pFile));
    ASSERT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() != NULL; }, 5000));
    CRect rectView;
    m_pFrame->m_pView->GetWindowRect(rectView);
    ClickAt(rectView.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() == NULL && g_pActivePopupMenu == NULL; }, 5000));
    Pump(50);
    EXPECT_NE(m_pBar->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(-1, m_pBar->m_iHighlighted);
    EXPECT_EQ(-1, m_pBar->m_iHot);
    EXPECT_EQ(nullptr, m_pBar->GetHighlightedButton());
}

// Context help over a menu item of the bar opens its menu as a click does,
// and the item becomes the bar's hot button; a second time it closes again.
TEST_F(MenuBarTest, ContextHelpOnAMenuOpensItAndMakesItTheHotButton)
{
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_NE(pEdit, nullptr);
    ASSERT_EQ(-1, m_pBar->m_iHot);
    const CPoint pt = pEdit->m_rect.CenterPoint();
    EXPECT_EQ(-1, m_pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    Pump(50);
    ASSERT_NE(nullptr, pEdit->GetPopupMenu());
    EXPECT_EQ(1, m_pBar->m_iHot);
    EXPECT_TRUE(pEdit->OnClick(m_pBar, FALSE));
    Pump(50);
    EXPECT_EQ(nullptr, pEdit->GetPopupMenu());
    EXPECT_EQ(-1, m_pBar->m_iHot);
}

TEST_F(MenuBarTest, MenuAndPopupMenuBarsStayOutOfTheBarsMenu)
{
    EXPECT_FALSE(m_pBar->AllowShowOnControlMenu());
    EXPECT_FALSE(m_pBar->IsShownInBarsMenu());
    EXPECT_EQ(nullptr, m_pBar->GetParentTabbedBar());
}

TEST_F(MenuBarTest, ArrowsWrapOverTheMenuItemsAndDownOpensTheHighlightedMenu)
{
    FocusBar();
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(0));
    PressKeyOnBar(VK_LEFT);
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(4));
    PressKeyOnBar(VK_RIGHT);
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(0));
    PressKeyOnBar(VK_RIGHT);
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(1));

    PressKeyOnBar(VK_DOWN);
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    CRAZPPopupMenuBar* pPopupBar = pEdit->GetPopupMenu()->GetMenuBar();
    ASSERT_TRUE(PumpUntil([&] { return pPopupBar->GetHighlightedButton() != NULL; }, 2000));
    EXPECT_EQ(pPopupBar->GetHighlightedButton()->m_nID, (UINT)ID_MB_UNDO);

    // Right inside the open menu moves to the next menu (the plain command is skipped).
    PressKeyOnBar(VK_RIGHT);
    EXPECT_EQ(pEdit->GetPopupMenu(), nullptr);
    ASSERT_NE(MenuButton(4)->GetPopupMenu(), nullptr);
    PressKeyOnBar(VK_LEFT);
    ASSERT_NE(MenuButton(1)->GetPopupMenu(), nullptr);

    PressKeyOnBar(VK_ESCAPE);
    Pump(50);
    EXPECT_EQ(MenuButton(1)->GetPopupMenu(), nullptr);
    if (::GetFocus() == m_pBar->GetSafeHwnd())
        PressKeyOnBar(VK_ESCAPE);
    EXPECT_NE(::GetFocus(), m_pBar->GetSafeHwnd());
    EXPECT_EQ(m_pBar->GetHighlightedButton(), nullptr);
}

TEST_F(MenuBarTest, EnterPostsAPlainCommandAndAMnemonicOpensItsMenu)
{
    FocusBar();
    PressKeyOnBar(VK_RIGHT);
    PressKeyOnBar(VK_RIGHT);
    ASSERT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(3));
    PressKeyOnBar(VK_RETURN);
    Pump(50);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_GO), 1);

    FocusBar();
    PressKeyOnBar('H');
    ASSERT_NE(MenuButton(4)->GetPopupMenu(), nullptr);
    PressKeyOnBar(VK_ESCAPE);
    PressKeyOnBar(VK_ESCAPE);
    Pump(50);
}

TEST_F(MenuBarTest, TabMovesRightAndShiftTabLeftOverTheMenuItems)
{
    FocusBar();
    ASSERT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(0));
    struct Step
    {
        WORD modifier;
        int iExpected;
    } steps[] = {{0, 1}, {0, 3}, {VK_SHIFT, 1}, {VK_SHIFT, 0}, {VK_SHIFT, 4}, {0, 0}};  // 2 is a separator
    for (const Step& step : steps) {
        orvisk_test::PressKey(VK_TAB, step.modifier);
        PumpUntil([] { return !orvisk_test::KeyMessagesQueued(); }, 5000);
        Pump(80);
        EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(step.iExpected))
            << (step.modifier ? "Shift+Tab to " : "Tab to ") << step.iExpected;
        EXPECT_EQ(::GetFocus(), m_pBar->GetSafeHwnd());
    }
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_GO), 0);
    PressKeyOnBar(VK_ESCAPE);
}

// Keys typed on the focused bar without waits: the arrows, the Down that
// opens a menu and the keys after it, which reach the menu once it is open,
// run the item they walk to, and nothing else.
TEST_F(MenuBarTest, KeysTypedWithoutWaitsOnTheFocusedBarRunTheItemTheyWalkTo)
{
    struct Case
    {
        const char* name;
        std::initializer_list<WORD> keys;
        UINT uiExpected;
    } cases[] = {
        {"Right Down Down Enter", {VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, ID_MB_CUT},
        {"Right Right Enter", {VK_RIGHT, VK_RIGHT, VK_RETURN}, ID_MB_GO},
        {"Left Down Enter", {VK_LEFT, VK_DOWN, VK_RETURN}, ID_MB_ABOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pFrame->m_rec.commands.clear();
        FocusBar();
        ASSERT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(0));
        orvisk_test::TypeKeysAtOnce(c.keys);
        EXPECT_TRUE(PumpUntil([&] { return m_pFrame->m_rec.Count(c.uiExpected) == 1; }, 5000));
        PumpUntil([] { return !orvisk_test::KeyMessagesQueued(); }, 5000);
        Pump(80);
        EXPECT_EQ(m_pFrame->m_rec.commands, (std::vector<UINT>{c.uiExpected}));
        for (int i : {0, 1, 4})
            EXPECT_EQ(MenuButton(i)->GetPopupMenu(), nullptr) << "menu " << i;
        if (::GetFocus() == m_pBar->GetSafeHwnd())
            PressKeyOnBar(VK_ESCAPE);
    }
}

TEST_F(MenuBarTest, RightToLeftSwapsTheArrows)
{
    m_pBar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    FocusBar();
    PressKeyOnBar(VK_LEFT);
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(1));
    PressKeyOnBar(VK_RIGHT);
    PressKeyOnBar(VK_RIGHT);
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(4));
    PressKeyOnBar(VK_ESCAPE);
}

TEST_F(MenuBarTest, OnAVerticalMenuBarAMenuOpensToTheRightOfItsButton)
{
    m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    Pump(80);
    ASSERT_FALSE(m_pBar->IsHorizontal());
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ClickAt(ButtonCenter(m_pBar, pEdit));
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    CRect rectPopup, rectButton = pEdit->m_rect;
    m_pBar->ClientToScreen(rectButton);
    pEdit->GetPopupMenu()->GetWindowRect(rectPopup);
    EXPECT_GE(rectPopup.left, rectButton.right - 1);
    EXPECT_LE(std::abs(rectPopup.top - rectButton.top), 4);
    pEdit->OnCancelMode();
    Pump(50);
}

// A menu button clicked while another menu of the bar is open closes that
// menu first: one menu of the bar is open at a time.
TEST_F(MenuBarTest, AMenusClickClosesTheMenuTheBarHasOpen)
{
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ClickAt(ButtonCenter(m_pBar, pFile));
    ASSERT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() != NULL; }, 5000));
    const HWND hwndFile = pFile->GetPopupMenu()->GetSafeHwnd();

    ASSERT_TRUE(pEdit->OnClick(m_pBar, FALSE));
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hwndFile); }, 5000));
    EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    EXPECT_EQ(g_pActivePopupMenu, pEdit->GetPopupMenu());
    pEdit->OnCancelMode();
    EXPECT_TRUE(PumpUntil([] { return g_pActivePopupMenu == NULL; }, 5000));
}

TEST_F(MenuBarTest, AClickOpensAMenuAndItsCommandReachesTheFrameOnce)
{
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(1)));
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    CRAZPPopupMenuBar* pPopupBar = pEdit->GetPopupMenu()->GetMenuBar();
    ASSERT_TRUE(ChooseWithKeys(pPopupBar, ID_MB_CUT));
    Pump(100);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_CUT), 1);
    EXPECT_EQ(pEdit->GetPopupMenu(), nullptr);
}

// The whole road of a command chosen with the mouse: a click opens the menu,
// a click on an item posts its command once to the frame and closes the menu.
TEST_F(MenuBarTest, AMouseClickOnAPopupItemReachesTheFrameOnce)
{
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(1)));
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    ASSERT_TRUE(ChooseWithMouse(pEdit->GetPopupMenu()->GetMenuBar(), ID_MB_CUT));
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_CUT), 1);
    EXPECT_EQ(pEdit->GetPopupMenu(), nullptr);
    EXPECT_EQ(g_pActivePopupMenu, nullptr);

    // A third-level road: resting on a submenu item opens it, a click runs its item.
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(0)));
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);
    CRAZPPopupMenuBar* pFileBar = pFile->GetPopupMenu()->GetMenuBar();
    CRAZPToolbarMenuButton* pRecent = NULL;
    for (int i = 0; i < pFileBar->GetCount() && pRecent == NULL; i++) {
        CRAZPToolbarMenuButton* p = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pFileBar->GetButton(i));
        if (p != NULL && p->m_strText == _T("&Recent"))
            pRecent = p;
    }
    ASSERT_NE(pRecent, nullptr);
    // The popup ignores the first move after it opened (the cursor may rest on it).
    const POINT ptRecent = ButtonCenter(pFileBar, pRecent);
    orvisk_test::MoveCursorTo(CPoint(ptRecent.x - 2, ptRecent.y));
    Pump(30);
    orvisk_test::MoveCursorTo(ptRecent);
    ASSERT_TRUE(PumpUntil([&] { return pRecent->GetPopupMenu() != NULL; }, 5000));
    Pump(100);
    ASSERT_TRUE(ChooseWithMouse(pRecent->GetPopupMenu()->GetMenuBar(), ID_MB_RECENT2));
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_RECENT2), 1);
    EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
}

TEST_F(MenuBarTest, TearOffIdsAreReadFromTheMenuItemTexts)
{
    CRAZPTearOffManager manager;
    ASSERT_TRUE(manager.Build(700, 703));
    g_pTearOffManager = &manager;

    // A menu whose second popup carries a tear-off id in its text, its first none.
    HMENU hSub1 = ::CreatePopupMenu();
    ::AppendMenu(hSub1, MF_STRING, ID_MB_NEW, _T("&New"));
    HMENU hSub2 = ::CreatePopupMenu();
    ::AppendMenu(hSub2, MF_STRING, ID_MB_CUT, _T("Cu&t"));
    CString strTools = _T("&Tools");
    EncodeTearOffId(702, strTools);
    manager.UseId(702);
    HMENU hMenu = ::CreateMenu();
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub1, _T("&File"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub2, strTools);

    m_pBar->CreateFromMenu(hMenu, FALSE, TRUE);
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    CRAZPToolbarMenuButton* pTools = MenuButton(1);
    ASSERT_NE(pFile, nullptr);
    ASSERT_NE(pTools, nullptr);
    EXPECT_EQ(pTools->GetTearOffBarID(), 702u);
    EXPECT_EQ(pTools->m_strText, CString(_T("&Tools")));
    EXPECT_EQ(pFile->GetTearOffBarID(), 0u);
    EXPECT_EQ(pFile->m_strText, CString(_T("&File")));
    EXPECT_GE(manager.GetUseCount(702), 1);

    // Back to the frame's menu before the menu and the manager go.
    m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu(), TRUE);
    g_pTearOffManager = NULL;
    g_menuHash.RemoveMenu(hMenu);
    ::DestroyMenu(hMenu);
}

struct AccRecord
{
    CRAZPMenuBar* pBar;
    WPARAM wParam;
    LPARAM lObjId;
};
AccRecord g_lastAcc;
int g_nAccCalls = 0;
LRESULT WINAPI StubAccessibleResult(void* pRequest, void*)
{
    g_lastAcc = *(AccRecord*)pRequest;
    g_nAccCalls++;
    return 0x1234;
}

TEST_F(MenuBarTest, GetObjectIsAnsweredForTheClientThroughTheAccessibilitySupport)
{
    // Without the accessibility support nothing is served.
    CRAZPGlobalData::ACCESSIBLERESULT pfnOld = g_razpGlobalData.pfnAccessibleResult;
    g_razpGlobalData.pfnAccessibleResult = NULL;
    EXPECT_EQ(m_pBar->SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT), 0);

    g_razpGlobalData.pfnAccessibleResult = StubAccessibleResult;
    g_nAccCalls = 0;
    EXPECT_EQ(m_pBar->SendMessage(WM_GETOBJECT, 7, (LPARAM)OBJID_CLIENT), 0x1234);
    EXPECT_EQ(g_nAccCalls, 1);
    EXPECT_EQ(g_lastAcc.pBar, m_pBar);
    EXPECT_EQ(g_lastAcc.wParam, 7u);
    EXPECT_EQ(g_lastAcc.lObjId, (LPARAM)OBJID_CLIENT);
    // Other objects are not served.
    EXPECT_EQ(m_pBar->SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_WINDOW), 0);
    EXPECT_EQ(g_nAccCalls, 1);
    g_razpGlobalData.pfnAccessibleResult = pfnOld;

    // The accessibility hit test answers the item under a screen point.
    const POINT pt = ButtonCenter(m_pBar, m_pBar->GetButton(1));
    EXPECT_EQ(m_pBar->SendMessage(RAZM_ACCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), 1);
}

// The "Recent" item of the open File menu.
CRAZPToolbarMenuButton* RecentItem(CRAZPPopupMenuBar* pFileBar)
{
    for (int i = 0; i < pFileBar->GetCount(); i++) {
        CRAZPToolbarMenuButton* p = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pFileBar->GetButton(i));
        if (p != NULL && p->m_strText == _T("&Recent"))
            return p;
    }
    return NULL;
}

// Rests the cursor on a popup item (the popup skips the first move after it opened).
void RestOn(CWnd* pBar, const CRAZPToolbarButton* pItem)
{
    const POINT pt = ButtonCenter(pBar, pItem);
    orvisk_test::MoveCursorTo(CPoint(pt.x - 2, pt.y));
    Pump(20);
    orvisk_test::MoveCursorTo(pt);
}

FileMenu MenuBarTest::OpenFileMenu()
{
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(0)));
    FileMenu m = {MenuButton(0), NULL, NULL, NULL};
    CRAZPPopupMenu* pPopup = m.pFile->GetPopupMenu();
    if (pPopup != NULL) {
        m.pBar = pPopup->GetMenuBar();
        m.pRecent = RecentItem(m.pBar);
        m.pNew = PopupItem(m.pBar, ID_MB_NEW);
    }
    return m;
}

TEST_F(MenuBarTest, SubmenusOpenAndCloseAfterTheShowDelay)
{
    const int nOldDelay = g_nMenuShowDelay;
    g_nMenuShowDelay = 1500;
    const auto [pFile, pFileBar, pRecent, pNew] = OpenFileMenu();
    ASSERT_TRUE(pRecent != nullptr && pNew != nullptr);

    // Resting on the submenu item opens it after the delay, not at once.
    RestOn(pFileBar, pRecent);
    Pump(50);
    EXPECT_EQ(pRecent->GetPopupMenu(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return pRecent->GetPopupMenu() != NULL; }, 8000));

    // Moving to another item closes it only after the delay.
    orvisk_test::MoveCursorTo(ButtonCenter(pFileBar, pNew));
    Pump(50);
    EXPECT_NE(pRecent->GetPopupMenu(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return pRecent->GetPopupMenu() == NULL; }, 8000));
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);

    // Coming back in time keeps the same submenu open.
    RestOn(pFileBar, pRecent);
    ASSERT_TRUE(PumpUntil([&] { return pRecent->GetPopupMenu() != NULL; }, 8000));
    CRAZPPopupMenu* pSub = pRecent->GetPopupMenu();
    orvisk_test::MoveCursorTo(ButtonCenter(pFileBar, pNew));
    Pump(50);
    orvisk_test::MoveCursorTo(ButtonCenter(pFileBar, pRecent));
    Pump(2500);
    EXPECT_EQ(pRecent->GetPopupMenu(), pSub);

    // A key that moves the highlight away closes it at once.
    pFile->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_UP, 0);
    Pump(100);
    EXPECT_EQ(pRecent->GetPopupMenu(), nullptr);

    g_nMenuShowDelay = nOldDelay;
    PressKeyOnBar(VK_ESCAPE);
    PressKeyOnBar(VK_ESCAPE);
}

TEST_F(MenuBarTest, InCustomizeModeAnotherItemClosesTheOpenSubmenuAtOnce)
{
    const int nOldDelay = g_nMenuShowDelay;
    g_nMenuShowDelay = 1500;
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    // A click selects a menu and opens it; a click on a submenu item opens
    // the submenu at once.
    const auto [pFile, pFileBar, pRecent, pNew] = OpenFileMenu();
    ASSERT_TRUE(pRecent != nullptr && pNew != nullptr);
    ClickAt(ButtonCenter(pFileBar, pRecent));
    Pump(50);
    ASSERT_NE(pRecent->GetPopupMenu(), nullptr);

    // Selecting another item closes it without waiting for the delay.
    ClickAt(ButtonCenter(pFileBar, pNew));
    Pump(50);
    EXPECT_EQ(pRecent->GetPopupMenu(), nullptr);
    EXPECT_EQ(pFileBar->m_pDelayedClosePopupMenuButton, nullptr);
    EXPECT_NE(pFile->GetPopupMenu(), nullptr);

    CRAZPToolBar::SetCustomizeMode(FALSE);
    g_nMenuShowDelay = nOldDelay;
}

// In customize mode a menu of the bar flung before another at a user's
// speed (press, one move, release, all queued at once) moves there, and no
// menu stays open.
TEST_F(MenuBarTest, InCustomizeModeAMenuFlungBeforeAnotherAtAUsersSpeedMovesThere)
{
    // Buttons travel by OLE drag and drop; customize mode registers the bars.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    ASSERT_EQ(ButtonTexts(m_pBar), (std::vector<CString>{_T("&File"), _T("&Edit"), _T("|"), _T("&Go"), _T("&Help")}));
    const CRect rectFile = m_pBar->GetButton(0)->m_rect;
    CPoint ptFile(rectFile.left + 2, rectFile.CenterPoint().y);  // the left half of File: before it
    m_pBar->ClientToScreen(&ptFile);
    dock_test::Fling(ButtonCenter(m_pBar, m_pBar->GetButton(4)), ptFile);
    EXPECT_TRUE(PumpUntil([&] { return m_pBar->GetCount() == 5 && m_pBar->GetButton(0)->m_strText == _T("&Help"); },
                          5000));
    Pump(80);
    EXPECT_EQ(ButtonTexts(m_pBar), (std::vector<CString>{_T("&Help"), _T("&File"), _T("&Edit"), _T("|"), _T("&Go")}));
    EXPECT_EQ(m_pBar->GetDroppedDownMenu(), nullptr);
    EXPECT_EQ(g_pActivePopupMenu, nullptr);
    CRAZPToolBar::SetCustomizeMode(FALSE);
    Pump(30);
    ::OleUninitialize();
}

// "MenuShowDelay" of the desktop key, read when the first popup bar of the
// process is made: capped at 5000 ms, 500 ms without a value.
TEST_F(MenuBarTest, MenuShowDelayComesFromTheDesktopKey)
{
    HKEY hKey = NULL;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                &hKey, NULL),
              ERROR_SUCCESS);
    char szOld[64] = {};
    DWORD cbOld = sizeof(szOld) - 1;
    DWORD dwType = 0;
    const BOOL bHadValue =
        ::RegQueryValueExA(hKey, "MenuShowDelay", NULL, &dwType, (LPBYTE)szOld, &cbOld) == ERROR_SUCCESS;
    const int nOldDelay = g_nMenuShowDelay;

    struct Case
    {
        const char* pszValue;  // NULL: no value
        int nExpected;
    };
    const Case cases[] = {{"9000", 5000}, {NULL, 500}, {"250", 250}, {"0", 0}};
    for (const Case& c : cases) {
        if (c.pszValue != NULL)
            ::RegSetValueExA(hKey, "MenuShowDelay", 0, REG_SZ, (const BYTE*)c.pszValue,
                             (DWORD)strlen(c.pszValue) + 1);
        else
            ::RegDeleteValueA(hKey, "MenuShowDelay");
        g_nMenuShowDelay = -1;
        ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(0)));
        ASSERT_NE(MenuButton(0)->GetPopupMenu(), nullptr);
        EXPECT_EQ(g_nMenuShowDelay, c.nExpected) << (c.pszValue != NULL ? c.pszValue : "(none)");
        PressKeyOnBar(VK_ESCAPE);
        PressKeyOnBar(VK_ESCAPE);

        // Read once: a changed value does not count for later popups.
        ::RegSetValueExA(hKey, "MenuShowDelay", 0, REG_SZ, (const BYTE*)"1234", 5);
        ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(1)));
        ASSERT_NE(MenuButton(1)->GetPopupMenu(), nullptr);
        EXPECT_EQ(g_nMenuShowDelay, c.nExpected);
        PressKeyOnBar(VK_ESCAPE);
        PressKeyOnBar(VK_ESCAPE);
    }

    if (bHadValue)
        ::RegSetValueExA(hKey, "MenuShowDelay", 0, dwType, (const BYTE*)szOld, cbOld);
    else
        ::RegDeleteValueA(hKey, "MenuShowDelay");
    ::RegCloseKey(hKey);
    g_nMenuShowDelay = nOldDelay;
}

// Reads a popup's tear-off caption rectangle (its own coordinates).
struct CPopupPeek : public CRAZPPopupMenu
{
    static CRect TearOffCaption(CRAZPPopupMenu* p) { return static_cast<CPopupPeek*>(p)->m_rectTearOffCaption; }
};

// Where the hand holds a torn-off bar's frame: the middle of its top edge, 5
// pixels down (the drag loop puts the cursor there).
CPoint TornOffHotPoint(CRAZPToolBar* pBar)
{
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if (pMiniFrame == NULL)
        return CPoint(-1, -1);
    CRect rect;
    pMiniFrame->GetWindowRect(rect);
    return CPoint(rect.left + rect.Width() / 2, rect.top + 5);
}

// A menu bar whose Tools menu is a tear-off submenu (MF_MENUBARBREAK) of
// three tools, with tear-off ids of a manager's range, on both input paths.
class MenuBarTearOffTest : public MenuBarHeldButtonTest
{
protected:
    void SetUp() override
    {
        MenuBarHeldButtonTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_manager.Build(800, 803));
        g_pTearOffManager = &m_manager;
        HMENU hTools = ::CreatePopupMenu();
        ::AppendMenu(hTools, MF_STRING, ID_MB_TOOL1, _T("&First tool"));
        ::AppendMenu(hTools, MF_STRING, ID_MB_TOOL2, _T("&Second tool"));
        ::AppendMenu(hTools, MF_STRING, ID_MB_TOOL3, _T("&Third tool"));
        HMENU hFile = ::CreatePopupMenu();
        ::AppendMenu(hFile, MF_STRING, ID_MB_NEW, _T("&New"));
        m_hMenu = ::CreateMenu();
        ::AppendMenu(m_hMenu, MF_POPUP, (UINT_PTR)hFile, _T("&File"));
        ::AppendMenu(m_hMenu, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hTools, _T("&Tools"));
        m_pBar->CreateFromMenu(m_hMenu, FALSE, TRUE);
        m_pFrame->RecalcLayout();
        Pump(50);
        m_pTools = MenuButton(1);
        ASSERT_NE(m_pTools, nullptr);
        m_uiBarId = m_pTools->GetTearOffBarID();
        ASSERT_GE(m_uiBarId, 800u);
        ASSERT_LE(m_uiBarId, 803u);
    }
    void TearDown() override
    {
        if (m_hMenu != NULL) {
            m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu(), TRUE);
            g_menuHash.RemoveMenu(m_hMenu);
            ::DestroyMenu(m_hMenu);
            dock_test::CHostFrame* pHost = m_pFrame;
            dock_test::DestroyHost(pHost);
            m_pFrame = NULL;
            Pump(20);
        }
        g_pTearOffManager = NULL;
        MenuBarHeldButtonTest::TearDown();
    }
    // Opens the Tools menu with a click, and drags its tear-off caption to
    // ptDrop, where the button goes up: by firstMove in nFirstSteps moves
    // first (down out of the caption onto the menu's items unless given),
    // which starts the tear-off, then on. Unless ptAfter
    // is (-1, -1), the mouse moves on there with the button up; a drag loop
    // that the release did not end is ended with Escape once the move is
    // handled. Answers the popup torn from, NULL when the menu did not open.
    CRAZPPopupMenu* TearOff(CPoint ptDrop, CPoint ptAfter = CPoint(-1, -1), CSize firstMove = CSize(0, 16),
                            int nFirstSteps = 2)
    {
        ClickAt(ButtonCenter(m_pBar, m_pTools));
        CRAZPPopupMenu* pPopup = m_pTools->GetPopupMenu();
        if (pPopup == NULL)
            return NULL;
        pPopup->GetWindowRect(m_rectPopup);
        CRect rectCaption = CPopupPeek::TearOffCaption(pPopup);
        EXPECT_FALSE(rectCaption.IsRectEmpty());
        CPoint ptFrom = rectCaption.CenterPoint();
        pPopup->ClientToScreen(&ptFrom);
        m_ptPressed = ptFrom;
        const DWORD dwThisThread = ::GetCurrentThreadId();
        const UINT uiBarId = m_uiBarId;
        orvisk_test::WhileInputThread(
            [&] {
                orvisk_test::DragTearOffCaption(ptFrom, ptFrom + firstMove, ptDrop, uiBarId, dwThisThread,
                                                nFirstSteps);
                if (ptAfter == CPoint(-1, -1))
                    return;
                orvisk_test::WaitForNoCapture(dwThisThread);
                orvisk_test::MoveCursorTo(ptAfter);
                orvisk_test::WaitForInputHandled();
                GUITHREADINFO info = {};
                info.cbSize = sizeof(info);
                if (::GetGUIThreadInfo(dwThisThread, &info) && info.hwndCapture != NULL)
                    orvisk_test::PressKey(VK_ESCAPE);
            },
            [] { Pump(1); });
        Pump(200);
        return pPopup;
    }
    CRAZPToolBar* TornOffBar()
    {
        return DYNAMIC_DOWNCAST(CRAZPToolBar, m_pFrame->GetDockManager()->FindBarByID(m_uiBarId, TRUE));
    }
    enum class Cancel
    {
        Escape,
        RightButton,
    };
    // Opens the Tools menu with a click, drags its tear-off caption out to
    // ptHold and, the left button still down, cancels the drag there: Escape,
    // or a press of the right button. The left button goes up afterwards.
    // Answers the popup torn from, NULL when the menu did not open.
    CRAZPPopupMenu* TearOffAndCancel(CPoint ptHold, Cancel how)
    {
        ClickAt(ButtonCenter(m_pBar, m_pTools));
        CRAZPPopupMenu* pPopup = m_pTools->GetPopupMenu();
        if (pPopup == NULL)
            return NULL;
        CPoint ptFrom = CPopupPeek::TearOffCaption(pPopup).CenterPoint();
        pPopup->ClientToScreen(&ptFrom);
        const CPoint ptStart = ptFrom + CSize(0, 16);
        const DWORD dwThisThread = ::GetCurrentThreadId();
        const UINT uiBarId = m_uiBarId;
        orvisk_test::WhileInputThread(
            [&] {
                auto sleep = [](DWORD ms) { ::Sleep(ms); };
                orvisk_test::DragOptions first;
                first.nSteps = 2;
                first.bRelease = false;
                orvisk_test::Drag(ptFrom, ptStart, first, sleep);
                if (orvisk_test::WaitForCapture(dwThisThread, [uiBarId](HWND h) {
                        return (UINT)::GetDlgCtrlID(h) == uiBarId;
                    }) != NULL)
                {
                    orvisk_test::DragOptions rest;
                    rest.nSteps = 4;
                    rest.bPress = false;
                    rest.bRelease = false;
                    orvisk_test::Drag(ptStart, ptHold, rest, sleep);
                    orvisk_test::WaitForInputHandled();
                    if (how == Cancel::Escape)
                        orvisk_test::PressKey(VK_ESCAPE);
                    else
                    {
                        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
                        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
                    }
                    orvisk_test::WaitForNoCapture(dwThisThread);
                }
                orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
                orvisk_test::WaitForInputHandled();
            },
            [] { Pump(1); });
        Pump(200);
        return pPopup;
    }
    // The commands of a bar's buttons, in order.
    static std::vector<UINT> ButtonIds(CRAZPToolBar* pBar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < pBar->GetCount(); i++)
            ids.push_back(pBar->GetButton(i)->m_nID);
        return ids;
    }
    // The bar's state after a cancelled tear-off: the same bar, still the
    // frame's torn-off bar, with the buttons it had; no drag left, no
    // menu open.
    void ExpectKeptAfterCancel(CRAZPToolBar* pTorn, const std::vector<UINT>& ids, const char* pszCase)
    {
        EXPECT_EQ(TornOffBar(), pTorn) << pszCase;
        ASSERT_TRUE(::IsWindow(pTorn->GetSafeHwnd())) << pszCase << ": the bar was destroyed";
        EXPECT_TRUE(m_pFrame->GetFrameImpl()->GetTearOffBars().Find(pTorn) != NULL) << pszCase;
        EXPECT_EQ(ButtonIds(pTorn), ids) << pszCase;
        EXPECT_TRUE(pTorn->IsWindowVisible()) << pszCase;
        EXPECT_EQ(::GetCapture(), (HWND)NULL) << pszCase;
        // The menu torn from shows again: it closes.
        for (int i = 0; i < 3 && g_pActivePopupMenu != NULL; i++)
            PressKeyOnBar(VK_ESCAPE);
        Pump(50);
    }
    CRAZPTearOffManager m_manager;
    CRect m_rectPopup;     // the menu torn from, and the press on its caption (screen)
    CPoint m_ptPressed;
    HMENU m_hMenu = NULL;
    CRAZPToolbarMenuButton* m_pTools = NULL;
    UINT m_uiBarId = 0;
};

TEST_P(MenuBarTearOffTest, DraggingTheTearOffCaptionOutGivesAFloatingToolbarOnceThatFollowsTheHand)
{
    ASSERT_NE(TearOff(CPoint(420, 400)), nullptr);
    EXPECT_EQ(m_pTools->GetPopupMenu(), nullptr);
    CRAZPToolBar* pTorn = TornOffBar();
    ASSERT_NE(pTorn, nullptr);
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_TRUE(pTorn->IsWindowVisible());
    CString strName;
    pTorn->GetWindowText(strName);
    EXPECT_EQ(strName, CString(_T("Tools")));
    ASSERT_EQ(pTorn->GetCount(), 3);
    EXPECT_EQ(pTorn->GetButton(0)->m_nID, (UINT)ID_MB_TOOL1);
    EXPECT_EQ(pTorn->GetButton(2)->m_nID, (UINT)ID_MB_TOOL3);
    EXPECT_EQ(TornOffHotPoint(pTorn), CPoint(420, 400)) << "the bar ends where the button went up";

    // Tearing the same submenu off again takes that bar along with the hand
    // until the release: no second one.
    const INT_PTR nBarsBefore = g_allToolbars.GetCount();
    ASSERT_NE(TearOff(CPoint(300, 250)), nullptr);
    EXPECT_EQ(m_pTools->GetPopupMenu(), nullptr);
    EXPECT_EQ(g_allToolbars.GetCount(), nBarsBefore);
    EXPECT_EQ(TornOffBar(), pTorn);
    EXPECT_EQ(TornOffHotPoint(pTorn), CPoint(300, 250)) << "the bar ends where the button went up";
    EXPECT_TRUE(pTorn->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // Its buttons run their commands.
    ClickAt(ButtonCenter(pTorn, pTorn->GetButton(1)));
    Pump(100);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL2), 1);
}

// Released far outside the frame (the frame spans (100, 80) to (740, 560)),
// the torn-off bar floats where the button went up, and a move of the
// mouse afterwards, back over the frame's view, leaves it there.
TEST_P(MenuBarTearOffTest, ATornOffMenuReleasedFarOutsideTheFrameStaysWhereTheButtonWentUp)
{
    const CPoint ptDrop(1040, 820);
    ASSERT_NE(TearOff(ptDrop, CPoint(420, 360)), nullptr);
    CRAZPToolBar* pTorn = TornOffBar();
    ASSERT_NE(pTorn, nullptr) << "the tear-off was cancelled";
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_TRUE(pTorn->IsWindowVisible());
    EXPECT_EQ(TornOffHotPoint(pTorn), ptDrop) << "the bar ends where the button went up";
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(m_pTools->GetPopupMenu(), nullptr);
}

// A quick fling of the caption out of the menu: the first move after the
// press already lies far outside the popup. It starts the tear-off there,
// and the bar ends where the button went up.
TEST_P(MenuBarTearOffTest, AFlingWhoseFirstMoveLeavesTheMenuTearsItOff)
{
    const CPoint ptDrop(560, 440);
    const CSize firstMove(300, 220);
    ASSERT_NE(TearOff(ptDrop, CPoint(-1, -1), firstMove, 1), nullptr);
    EXPECT_FALSE(m_rectPopup.PtInRect(m_ptPressed + firstMove)) << "the first move lies outside the menu";
    CRAZPToolBar* pTorn = TornOffBar();
    ASSERT_NE(pTorn, nullptr) << "no tear-off";
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_TRUE(pTorn->IsWindowVisible());
    EXPECT_EQ(TornOffHotPoint(pTorn), ptDrop) << "the bar ends where the button went up";
    EXPECT_EQ(m_pTools->GetPopupMenu(), nullptr);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// The bar of a menu torn off before, with buttons the user took away,
// floating where the user left it and then docked by the user: tearing the
// menu off again takes it along, and Escape or a press of the right button
// during that drag puts it back where it was (floating in its frame at its
// place, or docked in its dock bar at its place), with its buttons, still
// the frame's torn-off bar.
TEST_P(MenuBarTearOffTest, CancellingTheDragOfAnExistingBarPutsItBackWhereItWas)
{
    ASSERT_NE(TearOff(CPoint(420, 400)), nullptr);
    CRAZPToolBar* pTorn = TornOffBar();
    ASSERT_NE(pTorn, nullptr);
    ASSERT_TRUE(pTorn->RemoveButton(1));
    pTorn->AdjustLayout();
    const std::vector<UINT> ids = {(UINT)ID_MB_TOOL1, (UINT)ID_MB_TOOL3};
    ASSERT_EQ(ButtonIds(pTorn), ids);
    const Cancel cancels[] = {Cancel::Escape, Cancel::RightButton};
    for (const bool bDocked : {false, true})
    {
        CRAZPMiniFrameWnd* pMiniFrame = pTorn->GetParentMiniFrame(TRUE);
        if (bDocked)
        {
            ASSERT_TRUE(m_pFrame->GetDockManager()->DockControlBar(pTorn, AFX_IDW_DOCKBAR_BOTTOM));
            m_pFrame->RecalcLayout();
        }
        else
        {
            ASSERT_NE(pMiniFrame, nullptr);
            pMiniFrame->SizeToBar();
            pMiniFrame->SetWindowPos(NULL, 520, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        Pump(50);
        ASSERT_EQ(pTorn->IsDocked() != FALSE, bDocked);
        CWnd* pPlace = bDocked ? (CWnd*)pTorn->GetParentDockBar() : (CWnd*)pMiniFrame;
        ASSERT_NE(pPlace, nullptr);
        const CRect rectBefore = dock_test::WindowRect(bDocked ? (CWnd*)pTorn : pPlace);
        for (const Cancel how : cancels)
        {
            const char* pszCase = how == Cancel::Escape ? "Escape" : "right button";
            ASSERT_NE(TearOffAndCancel(bDocked ? CPoint(300, 250) : CPoint(300, 420), how), nullptr) << pszCase;
            ExpectKeptAfterCancel(pTorn, ids, pszCase);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(pTorn->IsDocked() != FALSE, bDocked) << pszCase;
            EXPECT_EQ(pTorn->IsFloating() != FALSE, !bDocked) << pszCase;
            CWnd* pPlaceNow = bDocked ? (CWnd*)pTorn->GetParentDockBar() : (CWnd*)pTorn->GetParentMiniFrame(TRUE);
            EXPECT_EQ(pPlaceNow, pPlace) << pszCase;
            EXPECT_EQ(dock_test::WindowRect(bDocked ? (CWnd*)pTorn : pPlace), rectBefore) << pszCase;
        }
    }
    // Its buttons run their commands.
    ClickAt(ButtonCenter(pTorn, pTorn->GetButton(1)));
    Pump(100);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL3), 1);
}

// A first tear-off cancelled the same way leaves no bar behind: the bar it
// made goes with the drag.
TEST_P(MenuBarTearOffTest, CancellingAFirstTearOffLeavesNoBar)
{
    const INT_PTR nBarsBefore = g_allToolbars.GetCount();
    ASSERT_NE(TearOffAndCancel(CPoint(300, 420), Cancel::Escape), nullptr);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    // The menu torn from shows again: it closes.
    for (int i = 0; i < 3 && g_pActivePopupMenu != NULL; i++)
        PressKeyOnBar(VK_ESCAPE);
    Pump(50);
    EXPECT_EQ(TornOffBar(), nullptr);
    EXPECT_EQ(g_allToolbars.GetCount(), nBarsBefore);
    EXPECT_TRUE(m_pFrame->GetFrameImpl()->GetTearOffBars().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, MenuBarTearOffTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// Pixels of a window's client area on the screen with a colour.
int CountScreenPixels(CWnd* pWnd, COLORREF clr)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    pWnd->ClientToScreen(rect);
    HDC hdc = ::GetDC(NULL);
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += ::GetPixel(hdc, x, y) == clr;
    ::ReleaseDC(NULL, hdc);
    return n;
}

TEST_F(MenuBarTest, TheHelpCombosPromptIsGreyInAnEmptyUnfocusedEdit)
{
    const UINT uiHelp = 0xE8F0;
    m_pBar->EnableHelpCombobox(uiHelp, _T("Type a question"), 160);
    m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu(), TRUE, TRUE);
    m_pFrame->RecalcLayout();
    Pump(100);
    const int iHelp = m_pBar->CommandToIndex(uiHelp);
    ASSERT_GE(iHelp, 0);
    CHelpComboBoxButton* pHelp = DYNAMIC_DOWNCAST(CHelpComboBoxButton, m_pBar->GetButton(iHelp));
    ASSERT_NE(pHelp, nullptr);
    CEdit* pEdit = pHelp->GetEditCtrl();
    ASSERT_NE(pEdit, nullptr);
    ASSERT_TRUE(pEdit->IsWindowVisible());
    const COLORREF clrGrey = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    ASSERT_NE(clrGrey, clrText);
    const auto repaint = [&] {
        pEdit->Invalidate();
        pEdit->UpdateWindow();
        Pump(80);
    };

    m_pFrame->SetFocus();
    pEdit->SetWindowText(_T(""));
    repaint();
    EXPECT_GT(CountScreenPixels(pEdit, clrGrey), 10);
    EXPECT_EQ(CountScreenPixels(pEdit, clrText), 0);

    // Typed text is drawn as text, without the prompt.
    pEdit->SetWindowText(_T("How"));
    repaint();
    EXPECT_EQ(CountScreenPixels(pEdit, clrGrey), 0);
    EXPECT_GT(CountScreenPixels(pEdit, clrText), 10);

    // Empty but focused: no prompt.
    pEdit->SetWindowText(_T(""));
    pEdit->SetFocus();
    repaint();
    EXPECT_EQ(CountScreenPixels(pEdit, clrGrey), 0);
    m_pFrame->SetFocus();
    Pump(30);
}

// In a right-to-left popup Left acts as Right: on an item without submenu it
// moves to the bar's next menu; Right moves to the previous one.
TEST_F(MenuBarTest, InARightToLeftPopupLeftAndRightSwap)
{
    m_pBar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(0)));
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);
    EXPECT_TRUE(pFile->GetPopupMenu()->GetExStyle() & WS_EX_LAYOUTRTL);
    pFile->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    Pump(30);
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);
    pFile->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    Pump(100);
    EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    pEdit->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    Pump(100);
    EXPECT_EQ(pEdit->GetPopupMenu(), nullptr);
    EXPECT_NE(pFile->GetPopupMenu(), nullptr);
    PressKeyOnBar(VK_ESCAPE);
    PressKeyOnBar(VK_ESCAPE);
}

TEST_F(MenuBarTest, AnOpenMenuExpandsAfterFiveSecondsWithTheCursorOnItsButton)
{
    CRAZPToolBar::m_UsageCount.Reset();
    CRAZPToolBar::AddBasicCommand(ID_MB_EXIT);
    for (int i = 0; i < 50; i++)
        CRAZPToolBar::m_UsageCount.AddCmd(ID_MB_NEW);
    CRAZPMenuBar::SetRecentlyUsedMenus(TRUE);
    CRAZPMenuBar::SetShowAllCommands(FALSE);
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(0)));
    CRAZPToolbarMenuButton* pEdit = MenuButton(0);
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    CRAZPPopupMenu* pPopup = pEdit->GetPopupMenu();
    EXPECT_FALSE(pPopup->GetMenuBar()->AreAllCommandsShown());
    EXPECT_TRUE(PumpUntil([&] { return pEdit->GetPopupMenu() != NULL &&
                                       pEdit->GetPopupMenu()->GetMenuBar()->AreAllCommandsShown(); },
                          15000));
    PressKeyOnBar(VK_ESCAPE);
    PressKeyOnBar(VK_ESCAPE);
    CRAZPToolBar::m_UsageCount.Reset();
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
}

TEST_F(MenuBarTest, ADoubleClickOnAMenuWithStatisticsOpensItShowingAllItems)
{
    CRAZPToolBar::m_UsageCount.Reset();
    CRAZPToolBar::AddBasicCommand(ID_MB_EXIT);
    for (int i = 0; i < 50; i++)
        CRAZPToolBar::m_UsageCount.AddCmd(ID_MB_UNDO);
    CRAZPMenuBar::SetRecentlyUsedMenus(TRUE);
    CRAZPMenuBar::SetShowAllCommands(FALSE);
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(1)), 2);
    Pump(100);
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ASSERT_NE(pEdit->GetPopupMenu(), nullptr);
    EXPECT_TRUE(pEdit->GetPopupMenu()->GetMenuBar()->AreAllCommandsShown());
    PressKeyOnBar(VK_ESCAPE);
    PressKeyOnBar(VK_ESCAPE);
    CRAZPToolBar::m_UsageCount.Reset();
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
}

// --- Saved state ----------------------------------------------------------

BOOL KeyExists(const CString& strKey)
{
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

TEST_F(MenuBarTest, TheDefaultMenuIsStoredUnderTheIndexFollowedByZeroAndLoadsBack)
{
    ASSERT_TRUE(m_pBar->RemoveButton(3));
    EXPECT_TRUE(m_pBar->SaveState(kProfile, 7));
    EXPECT_TRUE(KeyExists(CString(kProfile) + _T("RAZToolBar-70")));
    m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu(), TRUE, TRUE);
    ASSERT_EQ(m_pBar->GetCount(), 5);
    EXPECT_TRUE(m_pBar->LoadState(kProfile, 7));
    EXPECT_EQ(ButtonTexts(m_pBar), (std::vector<CString>{_T("&File"), _T("&Edit"), _T("|"), _T("&Help")}));
    EXPECT_TRUE(m_pFrame->m_rec.resetMenus.empty());
}

TEST_F(MenuBarTest, AStoredSetThatCannotBeReadIsRebuiltFromTheMenuAndAnnounced)
{
    ASSERT_TRUE(m_pBar->RemoveButton(3));
    EXPECT_TRUE(m_pBar->SaveState(kProfile, 7));
    // Damage the stored record.
    HKEY hKey = NULL;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, CString(kProfile) + _T("RAZToolBar-70"), 0, KEY_WRITE, &hKey),
              ERROR_SUCCESS);
    const BYTE garbage[] = {0x05, 0x00, 0xFF, 0xFF, 0x7F, 0x01, 0x02};
    ::RegSetValueExA(hKey, "Buttons", 0, REG_BINARY, garbage, sizeof(garbage));
    ::RegCloseKey(hKey);

    EXPECT_TRUE(m_pBar->LoadState(kProfile, 7));
    EXPECT_EQ(m_pFrame->m_rec.resetMenus, (std::vector<UINT>{IDR_MB_MAIN}));
    EXPECT_EQ(m_pBar->GetCount(), 5);  // rebuilt from the menu
}

// The owner's handler of the reset-menu notice may destroy the bar: the load
// stops there and touches the bar no more.
TEST_F(MenuBarTest, ALoadWhoseResetMenuNoticeDestroysTheBarTouchesItNoMore)
{
    const HWND hwndBar = m_pBar->GetSafeHwnd();
    const int nLive = CTestMenuBar::s_nLive;
    m_pFrame->m_bDestroyMenuBarOnReset = TRUE;
    // Nothing is stored under this index: the menu is rebuilt and announced.
    EXPECT_FALSE(m_pBar->LoadState(kProfile, 9));
    EXPECT_EQ(m_pFrame->m_rec.resetMenus, (std::vector<UINT>{IDR_MB_MAIN}));
    EXPECT_FALSE(::IsWindow(hwndBar));
    EXPECT_EQ(CTestMenuBar::s_nLive, nLive - 1);
    EXPECT_FALSE(m_pFrame->IsMenuBarAvailable());  // the frame forgot the bar
    m_pBar = NULL;
}

// A key on the focused bar shows a prompt (a mnemonic opens its menu and
// its first item's prompt; Escape leaves the bar with the idle prompt): the
// frame's handler may destroy the bar, which is touched no more.
void ExpectThePromptOfAKeyToDestroyTheBar(CMenuHostFrame* pFrame, CTestMenuBar* pBar, WORD vk, UINT nPrompt)
{
    const HWND hwndBar = pBar->GetSafeHwnd();
    const int nLive = CTestMenuBar::s_nLive;
    orvisk_test::FaultCounter faults;
    pBar->SetFocus();
    Pump(30);
    pFrame->m_nDestroyMenuBarOnPrompt = nPrompt;
    orvisk_test::PressKey(vk);
    PumpUntil([] { return !orvisk_test::KeyMessagesQueued(); }, 5000);
    Pump(80);
    EXPECT_EQ(pFrame->m_nDestroyMenuBarOnPrompt, 0u) << "the prompt was not shown";
    EXPECT_FALSE(::IsWindow(hwndBar));
    EXPECT_EQ(CTestMenuBar::s_nLive, nLive - 1);
    EXPECT_EQ(faults.Faults(), 0);
}

TEST_F(MenuBarTest, AMnemonicWhoseFirstItemsPromptDestroysTheBarTouchesItNoMore)
{
    ExpectThePromptOfAKeyToDestroyTheBar(m_pFrame, m_pBar, 'H', ID_MB_ABOUT);
    m_pBar = NULL;
    PressKeyOnBar(VK_ESCAPE);
}

TEST_F(MenuBarTest, AnEscapeWhoseIdlePromptDestroysTheBarTouchesItNoMore)
{
    ExpectThePromptOfAKeyToDestroyTheBar(m_pFrame, m_pBar, VK_ESCAPE, AFX_IDS_IDLEMESSAGE);
    m_pBar = NULL;
}

TEST_F(MenuBarTest, OriginalItemsNeedAWorkspaceThatKeepsOriginalStates)
{
    EXPECT_FALSE(m_pBar->LoadOriginalItems(IDR_MB_MAIN));
    EXPECT_TRUE(m_pBar->GetOrigButtons().IsEmpty());

    CRAZPWorkspaceManager* pSaved = g_pWorkspaceManager;
    CRAZPWorkspaceManager workspace;
    workspace.m_bKeepOriginalState = TRUE;
    g_pWorkspaceManager = &workspace;
    EXPECT_TRUE(m_pBar->LoadOriginalItems(IDR_MB_MAIN));
    EXPECT_EQ(m_pBar->GetOrigButtons().GetCount(), 5);
    EXPECT_FALSE(m_pBar->LoadOriginalItems(4711));  // no such menu
    EXPECT_TRUE(m_pBar->GetOrigButtons().IsEmpty());

    // A state saved for a menu whose resource has since gained an item.
    EXPECT_TRUE(m_pBar->SaveState(kProfile, 7));
    m_pBar->SetDefaultMenuResId(IDR_MB_GROWN);
    EXPECT_TRUE(m_pBar->LoadState(kProfile, 7));
    EXPECT_EQ(m_pFrame->m_rec.resetMenus, (std::vector<UINT>{IDR_MB_GROWN}));
    g_pWorkspaceManager = pSaved;
}

TEST_F(MenuBarTest, ResetReloadsTheDefaultMenuAndKeepsTheChevronLast)
{
    m_pBar->EnableCustomizeButton(TRUE, ID_MB_CUSTOMIZE, _T("Customize..."));
    ASSERT_TRUE(m_pBar->RemoveButton(3));
    HMENU hOld = m_pBar->GetDefaultMenu();
    EXPECT_TRUE(m_pBar->RestoreOriginalState());
    EXPECT_NE(m_pBar->GetDefaultMenu(), hOld);
    EXPECT_FALSE(::IsMenu(hOld));  // destroyed
    EXPECT_EQ(m_pBar->GetMenu(), m_pBar->GetDefaultMenu());
    ASSERT_EQ(m_pBar->GetCount(), 6);
    EXPECT_EQ(m_pBar->GetButton(3)->m_nID, (UINT)ID_MB_GO);
    EXPECT_EQ((CObject*)m_pBar->GetButton(5), (CObject*)m_pBar->GetCustomizeButton());
    EXPECT_EQ(m_pFrame->m_hMenuDefault, m_pBar->GetDefaultMenu());
}

// Popups slide open with a step so long that an animated one is still
// animating when the test reads it; the settings are given back at the end.
struct SlowSlideAnimation
{
    const int nType = g_nAnimationType;
    const int nSpeed = g_nAnimationSpeed;
    SlowSlideAnimation()
    {
        g_nAnimationType = 2;
        g_nAnimationSpeed = 600000;
    }
    ~SlowSlideAnimation()
    {
        g_nAnimationType = nType;
        g_nAnimationSpeed = nSpeed;
    }
};

// A menu opened from a closed bar slides; moving from an open menu to another
// one (the mouse onto another button, Left and Right in the open menu) and a
// mnemonic drop-down open the menu at once, and the animation setting stays.
TEST_F(MenuBarTest, MovingBetweenOpenMenusAndMnemonicsOpenTheMenuWithoutAnimation)
{
    const auto OpenMenu = [&](int i) {
        CRAZPToolbarMenuButton* pMenu = MenuButton(i);
        return PumpUntil([&] { return pMenu->GetPopupMenu() != NULL; }, 5000) ? pMenu->GetPopupMenu() : NULL;
    };
    const auto CloseMenus = [&] {
        for (int i = 0; i < m_pBar->GetCount(); i++)
            if (MenuButton(i) != NULL && MenuButton(i)->GetPopupMenu() != NULL)
                MenuButton(i)->OnCancelMode();
        PumpUntil([] { return g_pActivePopupMenu == NULL; }, 5000);
        Pump(30);
    };
    {
        SlowSlideAnimation slide;
        ClickAt(ButtonCenter(m_pBar, MenuButton(4)));
        CRAZPPopupMenu* pHelp = OpenMenu(4);
        ASSERT_NE(pHelp, nullptr);
        EXPECT_FALSE(pHelp->IsShownWithoutAnimation());
        CloseMenus();
    }

    ClickAt(ButtonCenter(m_pBar, MenuButton(0)));
    ASSERT_NE(OpenMenu(0), nullptr);
    // Each step from the open menu: a key (0: the mouse onto the menu's
    // button) and the menu it opens.
    struct Step
    {
        const char* pszHow;
        WORD vk;
        int iMenu;
    };
    const Step steps[] = {{"mouse onto Edit", 0, 1}, {"Left", VK_LEFT, 0}, {"Right", VK_RIGHT, 1}};
    for (const Step& step : steps) {
        SlowSlideAnimation slide;
        if (step.vk == 0)
            orvisk_test::MoveCursorTo(ButtonCenter(m_pBar, MenuButton(step.iMenu)));
        else
            orvisk_test::PressKey(step.vk);
        CRAZPPopupMenu* pOpen = OpenMenu(step.iMenu);
        ASSERT_NE(pOpen, nullptr) << step.pszHow;
        EXPECT_TRUE(pOpen->IsShownWithoutAnimation()) << step.pszHow;
        EXPECT_EQ(g_nAnimationType, 2) << step.pszHow;
        Pump(50);
        EXPECT_EQ(m_pBar->m_iHot, step.iMenu) << step.pszHow;
        EXPECT_EQ(m_pBar->m_iHighlighted, step.iMenu) << step.pszHow;
    }
    CloseMenus();

    SlowSlideAnimation slide;
    FocusBar();
    PressKeyOnBar('H');
    CRAZPPopupMenu* pHelp = OpenMenu(4);
    ASSERT_NE(pHelp, nullptr);
    EXPECT_TRUE(pHelp->IsShownWithoutAnimation());
    EXPECT_EQ(g_nAnimationType, 2);
    CloseMenus();
}

TEST_F(MenuBarTest, HundredMenuSwitchesLeaveNoWindowNoGdiHandleAndNoMenuBehind)
{
    HMENU hSecond = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MB_SECOND));
    HMENU hDefault = m_pBar->GetMenu();
    m_pBar->CreateFromMenu(hSecond);
    m_pBar->CreateFromMenu(hDefault);
    Pump(20);
    const int nWindows = orvisk_test::CountThreadWindows();
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 100; i++) {
        m_pBar->CreateFromMenu(hSecond);
        m_pBar->CreateFromMenu(hDefault);
    }
    Pump(20);
    EXPECT_EQ(orvisk_test::CountThreadWindows(), nWindows);
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nGdi + 2);
    EXPECT_TRUE(::IsMenu(hDefault));
    g_menuHash.RemoveMenu(hSecond);
    ::DestroyMenu(hSecond);
}

// ---------------------------------------------------------------------------
// Press, drag and release, and keys, at a user's speed
// ---------------------------------------------------------------------------

using orvisk_test::Pace;

// A press at one screen point dragged to another at the pace.
void DragWithPace(POINT from, POINT to, Pace pace, bool bRelease = true)
{
    orvisk_test::DragWithPace(from, to, pace, [](DWORD ms) { Pump(ms); }, bRelease);
}

// Where an item of a menu of the bar lies when the menu is open (opened
// with a click and closed again).
POINT ItemPointOfMenu(CRAZPMenuBar* pBar, CRAZPToolbarMenuButton* pMenu, UINT uiCmd)
{
    ClickAt(ButtonCenter(pBar, pMenu));
    POINT pt = {-1, -1};
    if (PumpUntil([&] { return pMenu->GetPopupMenu() != NULL; }, 5000)) {
        CRAZPPopupMenuBar* pPopupBar = pMenu->GetPopupMenu()->GetMenuBar();
        CRAZPToolbarButton* pItem = PopupItem(pPopupBar, uiCmd);
        if (pItem != NULL)
            pt = ButtonCenter(pPopupBar, pItem);
        pMenu->OnCancelMode();
    }
    PumpUntil([] { return g_pActivePopupMenu == NULL; }, 5000);
    // A press there now would make a double click of the click.
    Pump(::GetDoubleClickTime() + 50);
    return pt;
}

TEST_P(MenuBarHeldButtonTest, APressOnAMenuDraggedOntoAnItemRunsItOnTheReleaseAndClosesTheMenu)
{
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    const POINT ptCut = ItemPointOfMenu(m_pBar, pEdit, ID_MB_CUT);
    ASSERT_GE(ptCut.x, 0);
    for (Pace pace : orvisk_test::kPaces) {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        orvisk_test::ParkCursor();
        Pump(::GetDoubleClickTime() + 50);  // the press is no double click
        m_pFrame->m_rec.commands.clear();
        DragWithPace(ButtonCenter(m_pBar, pEdit), ptCut, pace);
        EXPECT_TRUE(PumpUntil([&] { return m_pFrame->m_rec.Count(ID_MB_CUT) > 0 && g_pActivePopupMenu == NULL; },
                              5000));
        Pump(50);
        EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_CUT), 1);
        EXPECT_EQ(pEdit->GetPopupMenu(), nullptr);
        EXPECT_EQ(g_pActivePopupMenu, nullptr);
        if (g_pActivePopupMenu != NULL)
            pEdit->OnCancelMode();
    }
}

// A view whose press opens a menu under the cursor, the pressed point on
// its first item, as a list dropped down over the pressed entry does.
class CPressMenuView : public dock_test::CColorView
{
public:
    CPressMenuView() : dock_test::CColorView(dock_test::kViewColor) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN) {
            CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
            ClientToScreen(&pt);
            HMENU hMenu = ::CreatePopupMenu();
            ::AppendMenu(hMenu, MF_STRING, ID_MB_UNDO, _T("&Undo"));
            ::AppendMenu(hMenu, MF_STRING, ID_MB_CUT, _T("Cu&t"));
            CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
            pPopup->Create(GetParentFrame(), pt.x - 20, pt.y - 8, hMenu, FALSE, TRUE);
            return 0;
        }
        return dock_test::CColorView::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MenuBarTest, TheReleaseOfThePressThatOpenedAMenuUnderTheCursorRunsNothing)
{
    m_pFrame->m_pView->DestroyWindow();
    m_pFrame->m_pView = new CPressMenuView;
    m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
    m_pFrame->RecalcLayout();
    Pump(50);
    CRect rectView;
    m_pFrame->m_pView->GetWindowRect(rectView);

    ClickAt(rectView.CenterPoint());
    ASSERT_TRUE(PumpUntil([] { return g_pActivePopupMenu != NULL; }, 5000));
    CRAZPPopupMenu* pPopup = g_pActivePopupMenu;
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    ASSERT_EQ(pPopupBar->HitTest(CPoint(pPopupBar->GetButton(0)->m_rect.CenterPoint())), 0);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    pPopupBar->ScreenToClient(&ptCursor);
    ASSERT_EQ(pPopupBar->HitTest(ptCursor), 0);  // the release came on Undo
    Pump(200);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_UNDO), 0);
    EXPECT_EQ(g_pActivePopupMenu, pPopup);

    // A click of its own runs the item.
    ClickAt(ButtonCenter(pPopupBar, pPopupBar->GetButton(1)));
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->m_rec.Count(ID_MB_CUT) > 0 && g_pActivePopupMenu == NULL; }, 5000));
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_UNDO), 0);
}

// A press on one menu of the bar dragged over another menu, down to its
// submenu item, rested there until the submenu opened, then onto an item
// of the submenu and released: that item runs and every menu closes.
TEST_P(MenuBarHeldButtonTest, APressDraggedThroughTheMenuBarAndACascadingSubmenuRunsTheSubmenusItem)
{
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    const POINT ptRecent = ItemPointOfMenu(m_pBar, pFile, (UINT)-1);
    ASSERT_GE(ptRecent.x, 0);
    for (Pace pace : orvisk_test::kPaces) {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        orvisk_test::ParkCursor();
        Pump(::GetDoubleClickTime() + 50);  // the press is no double click
        m_pFrame->m_rec.commands.clear();
        DragWithPace(ButtonCenter(m_pBar, pEdit), ButtonCenter(m_pBar, pFile), pace, false);
        ASSERT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() != NULL; }, 5000));
        EXPECT_EQ(pEdit->GetPopupMenu(), nullptr);
        CRAZPPopupMenuBar* pFileBar = pFile->GetPopupMenu()->GetMenuBar();
        CRAZPToolbarMenuButton* pRecent = RecentItem(pFileBar);
        ASSERT_NE(pRecent, nullptr);

        // Down to the submenu item; the hand rests there until the submenu
        // shows, moving a pixel now and then as a resting hand does (through
        // the X server a move in place is no event at all).
        orvisk_test::MovePressed({ptRecent}, pace, [](DWORD ms) { Pump(ms); }, false);
        int nRest = 0;
        ASSERT_TRUE(PumpUntil(
            [&] {
                orvisk_test::MoveCursorTo({ptRecent.x + (++nRest / 8) % 2, ptRecent.y});
                return pRecent->GetPopupMenu() != NULL;
            },
            5000));
        Pump(30);
        CRAZPPopupMenuBar* pRecentBar = pRecent->GetPopupMenu()->GetMenuBar();
        const POINT ptFirst = ButtonCenter(pRecentBar, PopupItem(pRecentBar, ID_MB_RECENT1));
        const POINT ptSecond = ButtonCenter(pRecentBar, PopupItem(pRecentBar, ID_MB_RECENT2));
        orvisk_test::MovePressed({{ptFirst.x, ptRecent.y}, ptSecond}, pace, [](DWORD ms) { Pump(ms); }, true);
        EXPECT_TRUE(PumpUntil([&] { return m_pFrame->m_rec.Count(ID_MB_RECENT2) > 0 && g_pActivePopupMenu == NULL; },
                              5000));
        Pump(50);
        EXPECT_EQ(m_pFrame->m_rec.commands, std::vector<UINT>{ID_MB_RECENT2});
        EXPECT_EQ(g_pActivePopupMenu, nullptr);
        EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
        if (g_pActivePopupMenu != NULL)
            pFile->OnCancelMode();
        Pump(30);
    }
}

// A press dragged down the File menu onto its submenu item, rested there
// until the submenu opened, then back onto an item of the File menu and
// released there runs that item: released at once, while the submenu is
// still open, or once the submenu has closed.
TEST_P(MenuBarHeldButtonTest, APressDraggedBackFromAnOpenSubmenuOntoAnItemOfItsMenuRunsThatItem)
{
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    const POINT ptRecent = ItemPointOfMenu(m_pBar, pFile, (UINT)-1);
    const POINT ptOpen = ItemPointOfMenu(m_pBar, pFile, ID_MB_OPEN);
    ASSERT_GE(ptRecent.x, 0);
    ASSERT_GE(ptOpen.x, 0);
    for (bool bAfterClose : {false, true}) {
        SCOPED_TRACE(bAfterClose ? "released once the submenu closed" : "released at once");
        orvisk_test::ParkCursor();
        Pump(::GetDoubleClickTime() + 50);  // the press is no double click
        m_pFrame->m_rec.commands.clear();
        DragWithPace(ButtonCenter(m_pBar, pFile), ptRecent, Pace::Paced, false);
        ASSERT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() != NULL; }, 5000));
        CRAZPToolbarMenuButton* pRecent = RecentItem(pFile->GetPopupMenu()->GetMenuBar());
        ASSERT_NE(pRecent, nullptr);
        ASSERT_TRUE(PumpUntil(
            [&] {
                orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
                return pRecent->GetPopupMenu() != NULL;
            },
            5000));
        orvisk_test::MovePressed({ptOpen}, bAfterClose ? Pace::Paced : Pace::AtOnce, [](DWORD ms) { Pump(ms); },
                                 !bAfterClose);
        if (bAfterClose) {
            ASSERT_TRUE(PumpUntil([&] { return pRecent->GetPopupMenu() == NULL; }, 5000));
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        }
        EXPECT_TRUE(
            PumpUntil([&] { return m_pFrame->m_rec.Count(ID_MB_OPEN) > 0 && g_pActivePopupMenu == NULL; }, 5000));
        Pump(50);
        EXPECT_EQ(m_pFrame->m_rec.commands, std::vector<UINT>{ID_MB_OPEN});
        EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        if (g_pActivePopupMenu != NULL)
            pFile->OnCancelMode();
        Pump(30);
    }
}

// A click on a menu leaves it open and the mouse free: the release over the
// bar runs nothing, and a click outside the menu closes it.
TEST_P(MenuBarHeldButtonTest, AClickOnAMenuLeavesItOpenWithTheMouseFreeAndAClickOutsideClosesIt)
{
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    ClickAt(ButtonCenter(m_pBar, pEdit));
    ASSERT_TRUE(PumpUntil([&] { return pEdit->GetPopupMenu() != NULL && ::GetCapture() == NULL; }, 5000));
    Pump(100);
    EXPECT_NE(pEdit->GetPopupMenu(), nullptr);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    CRect rectView;
    m_pFrame->m_pView->GetWindowRect(rectView);
    ClickAt(CPoint(rectView.right - 20, rectView.bottom - 20));
    EXPECT_TRUE(PumpUntil([&] { return pEdit->GetPopupMenu() == NULL && g_pActivePopupMenu == NULL; }, 5000));
    EXPECT_TRUE(m_pFrame->m_rec.commands.empty());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// Escape while the button is still held on an item closes the menu; the
// release then runs nothing and leaves the mouse free.
TEST_P(MenuBarHeldButtonTest, EscapeWhileTheButtonIsHeldOnAnItemClosesTheMenuAndTheReleaseRunsNothing)
{
    CRAZPToolbarMenuButton* pEdit = MenuButton(1);
    const POINT ptCut = ItemPointOfMenu(m_pBar, pEdit, ID_MB_CUT);
    ASSERT_GE(ptCut.x, 0);
    m_pFrame->m_rec.commands.clear();
    DragWithPace(ButtonCenter(m_pBar, pEdit), ptCut, Pace::Paced, false);
    ASSERT_TRUE(PumpUntil([&] { return pEdit->GetPopupMenu() != NULL; }, 5000));
    CRAZPPopupMenuBar* pPopupBar = pEdit->GetPopupMenu()->GetMenuBar();
    EXPECT_TRUE(PumpUntil(
        [&] { return pPopupBar->GetHighlightedButton() != NULL && pPopupBar->GetHighlightedButton()->m_nID == ID_MB_CUT; },
        5000));
    PressKeyOnBar(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return pEdit->GetPopupMenu() == NULL; }, 5000));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    orvisk_test::PumpUntilInputTaken(100, [] { orvisk_test::DispatchPendingPreTranslated(); });
    EXPECT_TRUE(m_pFrame->m_rec.commands.empty());
    EXPECT_EQ(g_pActivePopupMenu, nullptr);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

INSTANTIATE_TEST_SUITE_P(Paths, MenuBarHeldButtonTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// Keys typed without waits walk the open menu into its submenu and run the
// submenu's item.
TEST_F(MenuBarTest, KeysTypedWithoutWaitsWalkIntoASubmenuAndRunItsItem)
{
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    ClickAt(ButtonCenter(m_pBar, pFile));
    ASSERT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() != NULL; }, 5000));
    // New, Open, (separator), Recent: its submenu, First, Second.
    orvisk_test::TypeKeysAtOnce({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(
        PumpUntil([&] { return m_pFrame->m_rec.Count(ID_MB_RECENT2) > 0 && g_pActivePopupMenu == NULL; }, 5000));
    Pump(50);
    EXPECT_EQ(m_pFrame->m_rec.commands, std::vector<UINT>{ID_MB_RECENT2});
    EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
}

// Keys typed without waits open a submenu and close it again (Left, or
// Escape) before the show delay has passed: the delayed opening the highlight
// started on the way does not open it once more.
TEST_F(MenuBarTest, ASubmenuOpenedAndClosedWithKeysTypedWithoutWaitsStaysClosed)
{
    for (WORD vkClose : {VK_LEFT, VK_ESCAPE}) {
        SCOPED_TRACE(vkClose == VK_LEFT ? "Left" : "Escape");
        const FileMenu m = OpenFileMenu();
        ASSERT_NE(m.pRecent, nullptr);
        CRAZPPopupMenu* pFilePopup = m.pFile->GetPopupMenu();

        // New, Open, (separator), Recent: its submenu, and closed again.
        orvisk_test::TypeKeysAtOnce({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, vkClose});
        EXPECT_TRUE(PumpUntil(
            [&] { return !orvisk_test::KeyMessagesQueued() && m.pBar->m_pDelayedPopupMenuButton == NULL; }, 5000));
        EXPECT_EQ(m.pRecent->GetPopupMenu(), nullptr);
        EXPECT_EQ(m.pBar->GetHighlightedButton(), m.pRecent);
        EXPECT_EQ(g_pActivePopupMenu, pFilePopup);

        m.pFile->OnCancelMode();
        ASSERT_TRUE(PumpUntil([] { return g_pActivePopupMenu == NULL; }, 5000));
        Pump(::GetDoubleClickTime() + 50);  // the next click is no double click
    }
}

// Left in a submenu closes only that submenu and leaves its parent item
// highlighted (as Escape does); Left in the outermost menu moves the bar to
// its previous menu.
TEST_F(MenuBarTest, LeftInASubmenuReturnsToItsParentItemAndInTheMenuMovesToThePreviousMenu)
{
    CRAZPToolbarMenuButton* pFile = MenuButton(0);
    ClickAt(ButtonCenter(m_pBar, pFile));
    ASSERT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() != NULL; }, 5000));
    CRAZPPopupMenu* pFilePopup = pFile->GetPopupMenu();
    CRAZPPopupMenuBar* pFileBar = pFilePopup->GetMenuBar();
    CRAZPToolbarMenuButton* pRecent = RecentItem(pFileBar);
    ASSERT_NE(pRecent, nullptr);
    for (WORD vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT})
        PressKeyOnBar(vk);
    ASSERT_NE(pRecent->GetPopupMenu(), nullptr);
    const HWND hwndRecent = pRecent->GetPopupMenu()->GetSafeHwnd();

    PressKeyOnBar(VK_LEFT);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hwndRecent); }, 5000));
    EXPECT_EQ(pRecent->GetPopupMenu(), nullptr);
    ASSERT_EQ(pFile->GetPopupMenu(), pFilePopup);
    EXPECT_EQ(pFileBar->GetHighlightedButton(), pRecent);
    EXPECT_EQ(g_pActivePopupMenu, pFilePopup);

    // Down from the parent item goes on below it.
    PressKeyOnBar(VK_DOWN);
    ASSERT_NE(pFileBar->GetHighlightedButton(), nullptr);
    EXPECT_EQ(pFileBar->GetHighlightedButton()->m_nID, (UINT)ID_MB_EXIT);

    PressKeyOnBar(VK_LEFT);
    EXPECT_TRUE(PumpUntil([&] { return pFile->GetPopupMenu() == nullptr && MenuButton(4)->GetPopupMenu() != nullptr; }, 5000));
    EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
    EXPECT_NE(MenuButton(4)->GetPopupMenu(), nullptr);
    EXPECT_TRUE(m_pFrame->m_rec.commands.empty());
    PressKeyOnBar(VK_ESCAPE);
    PressKeyOnBar(VK_ESCAPE);
}

// The command bars demo's top rows: the menu bar's own row, a Standard
// toolbar in the next and a Controls toolbar in the row after. Standard
// floated by its gripper and its frame dragged back by the caption onto the
// Controls row joins that row where the cursor is; the rows keep their order.
class CRowBar : public CRAZPToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

TEST_F(MenuBarTest, AToolbarDockedBackOntoAnotherToolbarsRowJoinsItBelowTheMenuBar)
{
    auto addBar = [&](UINT nID, LPCRECT lpRect) {
        CRowBar* pBar = new CRowBar;
        EXPECT_TRUE(pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP, nID));
        EXPECT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pBar->EnableCustomizeButton(TRUE, ID_MB_CUSTOMIZE, _T("Customize..."), FALSE);
        m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, lpRect);
        pBar->RecalcLayout();
        return pBar;
    };
    CRowBar* pStandard = addBar(AFX_IDW_TOOLBAR, NULL);
    m_pFrame->RecalcLayout();
    CRect rectControls;
    pStandard->GetWindowRect(rectControls);
    rectControls.OffsetRect(rectControls.Width() + 10, 0);
    CRowBar* pControls = addBar(0xE832, &rectControls);
    m_pFrame->RecalcLayout();
    Pump(50);
    CRAZPDockBar* pTop = dock_test::DockBar(m_pFrame, CBRS_ALIGN_TOP);
    auto rowOf = [&](CRAZPControlBar* pBar) { return pTop->GetRowIndex(pTop->FindRowOfBar(pBar)); };
    ASSERT_EQ(rowOf(pStandard), 1);
    ASSERT_EQ(rowOf(pControls), 2);

    auto drag = [&](CPoint ptFrom, CPoint ptTo, DWORD dwHoldMs, bool bRelease) {
        orvisk_test::DragOptions options;
        options.nSteps = 12;
        options.dwHoldMs = dwHoldMs;
        options.bRelease = bRelease;
        options.dwCaptureThread = ::GetCurrentThreadId();
        orvisk_test::WhileInputThread([&] { orvisk_test::Drag(ptFrom, ptTo, options, ::Sleep); },
                                      [] { orvisk_test::DispatchPending(); });
        Pump(30);
    };
    CRect rectWnd, rectClient, rectFrame;
    pStandard->GetWindowRect(rectWnd);
    pStandard->GetClientRect(rectClient);
    pStandard->ClientToScreen(rectClient);
    m_pFrame->GetWindowRect(rectFrame);
    drag(CPoint((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y), CPoint(rectFrame.right + 80, rectFrame.top + 120), 0, true);
    CRAZPMiniFrameWnd* pMiniFrame = pStandard->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const CRect rectCtl = dock_test::WindowRect(pControls);
    // The caption onto the row's lower left, resting past the hover delay;
    // the drag goes on in the row before the release.
    const CPoint ptTarget(rectCtl.left + 6, rectCtl.bottom - 3);
    drag(dock_test::CaptionPoint(pMiniFrame), ptTarget, 800, false);
    orvisk_test::DragOptions rest;
    rest.nSteps = 4;
    rest.bPress = false;
    rest.dwCaptureThread = ::GetCurrentThreadId();
    orvisk_test::WhileInputThread([&] { orvisk_test::Drag(ptTarget, ptTarget + CSize(10, 0), rest, ::Sleep); },
                                  [] { orvisk_test::DispatchPending(); });
    Pump(30);
    EXPECT_FALSE(pStandard->IsFloating());
    EXPECT_EQ(rowOf(m_pBar), 0);
    EXPECT_EQ(rowOf(pStandard), 1);
    EXPECT_EQ(rowOf(pControls), 1);
}

}  // namespace
