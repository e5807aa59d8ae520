// The customize sheet over a toolkit frame: customize mode, the command
// catalogue, the commands page with a real drag onto a toolbar, the toolbars
// page and the options page.
#include "customize_host.h"

#include "RAZPCmdUsageCount.h"
#include "RAZPCommandManager.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPContextMenuManager.h"
#include "RAZPCustomizePage.h"
#include "RAZPKeyboardManager.h"
#include "RAZPMenuPage.h"
#include "RAZPMouseManager.h"
#include "RAZPMousePage.h"
#include "RAZPOptionsPage.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarsPage.h"
#include "RAZPVisualManager.h"
#include "RAZPToolbarMenuButton.h"
#include "dialog_catcher.h"
#include "poisoned_delete.h"
#include "screenshot.h"
#include "workspace_version.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using orvisk_test::DialogCatcher;

// Drives the customize sheet over a host frame and checks both what its pages show and what the
// toolkit's shared state holds. SetUp makes a new frame; a test then opens a sheet, works it with
// mouse and keyboard input, pumps messages until the effect arrives, and closes it before the
// frame goes. Catalogue tests build the sheet object without a window, since they read its
// category lists alone. Managers, switches and command lists are global or static, so a test that
// changes one has to restore it. A DialogCatcher must exist before the click that raises its
// dialog.
std::vector<CString> ListTexts(CListBox& list)
{
    std::vector<CString> v;
    for (int i = 0; i < list.GetCount(); i++)
    {
        CString str;
        list.GetText(i, str);
        v.push_back(str);
    }
    return v;
}

// Gives each test a frame of its own. The checks in TearDown run after that frame is gone and show
// that no sheet is left active and customize mode is off, so the next test starts from a known
// state.
class SheetTest : public ::testing::Test
{
protected:
    CCustHostFrame* pFrame = NULL;
    void SetUp() override
    {
        pFrame = CreateHostFrame();
        // gtest skips the test body after a fatal failure in SetUp, so the tests use pFrame
        // without checking it.
        ASSERT_NE(pFrame, (CCustHostFrame*)NULL);
    }
    void TearDown() override
    {
        DestroyHostFrame(pFrame);
        EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
        EXPECT_EQ(g_pToolbarCustomizeWnd, (UINT_PTR)0);
    }

    // Button rectangles are in the bar's client coordinates while the input helpers take screen
    // points, hence the conversion. The point holds until the bar moves or is laid out again, so
    // it has to be taken after the last layout change.
    POINT ToolbarButtonCenter(CRAZPToolBar* pBar, int iButton)
    {
        CPoint pt = pBar->GetButton(iButton)->m_rect.CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    }
};

// ---------------------------------------------------------------------------
// Customize mode
// ---------------------------------------------------------------------------

TEST_F(SheetTest, OpeningEntersCustomizeModeAndTheCloseButtonLeavesIt)
{
    // A child that is disabled before the sheet opens. Leaving customize mode must enable the
    // children the mode disabled but not this one, so the sheet has to tell them apart.
    CStatic wndDisabled;
    wndDisabled.Create(_T("off"), WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(300, 200, 340, 220), pFrame, 1234);

    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    EXPECT_EQ(g_pActiveCustomizeSheet, pSheet);
    EXPECT_NE(g_pToolbarCustomizeWnd, (UINT_PTR)0);
    // The frame hears of the mode through this message, once with 1 on entering and once with 0 on
    // leaving; the second is checked after the close below.
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_CUSTOMIZE, 1), 1);
    EXPECT_FALSE(pFrame->m_wndView.IsWindowEnabled()) << "frame children other than bars are disabled";
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowEnabled());
    EXPECT_TRUE(pFrame->m_wndMenuBar.IsWindowEnabled());

    // A toolbar click runs no command in customize mode.
    pFrame->m_commands.clear();
    ClickAt(ToolbarButtonCenter(&pFrame->m_wndToolBar, 0));
    // Button 0 carries ID_TEST_CMD_A, so this is the id that would turn up here if the click had
    // run its command.
    for (UINT c : pFrame->m_commands)
        EXPECT_NE(c, (UINT)ID_TEST_CMD_A);

    // Close: at the bottom right, default, named by the toolkit string.
    CWnd* pClose = pSheet->GetDlgItem(IDCANCEL);
    ASSERT_NE(pClose, (CWnd*)NULL);
    EXPECT_EQ(TextOf(pClose), CString(_T("Close")));
    EXPECT_TRUE(pClose->IsWindowVisible());
    EXPECT_NE(pClose->GetStyle() & BS_DEFPUSHBUTTON, 0u);
    CRect rectClose, rectClient;
    pClose->GetWindowRect(rectClose);
    // The button's screen rectangle is brought into the sheet's client coordinates before the two
    // are compared. Its right edge should then lie 8 pixels inside the client edge, give or take
    // 2.
    pSheet->ScreenToClient(rectClose);
    pSheet->GetClientRect(rectClient);
    EXPECT_NEAR(rectClose.right, rectClient.right - 8, 2);
    EXPECT_GT(rectClose.top, rectClient.Height() / 2);

    orvisk_test::Activate(pSheet->GetSafeHwnd());
    ClickAt(CenterOf(pClose));
    // The click is handled as messages are pumped, so the test waits for the global pointer to
    // clear, up to a limit, instead of reading it straight away.
    EXPECT_TRUE(PumpUntil([] { return g_pActiveCustomizeSheet == NULL; }, 3000));
    EXPECT_EQ(g_pToolbarCustomizeWnd, (UINT_PTR)0);
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_CUSTOMIZE, 0), 1);
    EXPECT_TRUE(pFrame->m_wndView.IsWindowEnabled());
    EXPECT_FALSE(wndDisabled.IsWindowEnabled()) << "a window disabled beforehand stays disabled";
    // The object is on the stack and the frame outlives it, so its window is destroyed here and
    // not left for the frame to destroy in TearDown.
    wndDisabled.DestroyWindow();
}

// In customize mode a press on a toolbar menu button opens its menu, which
// the frame answers by destroying the bar (and refusing or showing the
// menu): the press touches nothing of the bar afterwards (its freed memory
// faults when touched).
TEST_F(SheetTest, APressOnAMenuButtonWhoseMenuTheFrameAnswersByDestroyingTheBarTouchesItNoMore)
{
    // Two loops cross the input paths with both answers of the frame, menu refused and menu shown.
    // In either case the bar is already gone when control returns to the code that handled the
    // press.
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        orvisk_test::ScopedInputPath inputPath(path);
        for (const BOOL bShow : {FALSE, TRUE})
        {
            SCOPED_TRACE(testing::Message() << orvisk_test::InputPathName(path) << (bShow ? ", shown" : ", refused"));
            // Set up before the guarded bar and button exist, so it can count faults from the
            // first moment their memory may be freed. A late access then shows as a count above 0
            // instead of passing by luck.
            orvisk_test::FaultCounter faults;
            CRAZPToolBar* pBar = new orvisk_test::GuardedOnDelete<CSelfDeletingToolBar>;
            ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE830));
            ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
            pBar->SetWindowText(_T("Menus"));
            HMENU hMenu = ::CreatePopupMenu();
            ::AppendMenu(hMenu, MF_STRING, ID_TEST_CMD_A, _T("&First"));
            CRAZPToolbarMenuButton* pMenuButton =
                new orvisk_test::GuardedOnDelete<CRAZPToolbarMenuButton>(0, hMenu, -1, _T("&Menu"));
            ::DestroyMenu(hMenu);
            pMenuButton->m_bShowText = TRUE;
            const int iMenu = pBar->InsertButton(*pMenuButton);
            ASSERT_GE(iMenu, 0);
            pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
            pFrame->DockControlBar(pBar);
            pFrame->RecalcLayout();
            Pump(50);
            // The handle is kept because pBar dangles once the frame has destroyed the bar, while
            // IsWindow can still be asked about a handle.
            const HWND hwndBar = pBar->GetSafeHwnd();
            // Taken after docking and the layout pass, since both can move the bar and its
            // buttons.
            const POINT ptMenu = ToolbarButtonCenter(pBar, iMenu);

            CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
            ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
            // The press has to reach the toolbar, so the frame and not the newly opened sheet is
            // brought to the front.
            orvisk_test::Activate(pFrame->GetSafeHwnd());
            // Arms the frame: its answer to the menu request destroys this bar. The frame clears
            // the field when it does so, and that is how the check below knows the menu was asked
            // for.
            pFrame->m_pDestroyOnPopup = pBar;
            pFrame->m_bShowAfterDestroy = bShow;
            ClickAt(ptMenu);
            EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hwndBar); }, 3000));
            EXPECT_EQ(pFrame->m_pDestroyOnPopup, (CRAZPToolBar*)NULL) << "the menu was asked for";
            Pump(50);
            EXPECT_EQ(faults.Faults(), 0);

            CloseSheet();
            // In the shown case a popup outlives the bar. Popups are closed one by one until none
            // is active, so the next round starts without a menu.
            while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
                g_pActivePopupMenu->SendMessage(WM_CLOSE);
            // If the menu was not asked for, the field still points at the bar; clearing it keeps
            // a later popup from acting on it.
            pFrame->m_pDestroyOnPopup = NULL;
            Pump(::GetDoubleClickTime());  // the next press is no double click
        }
    }
}

// The sheet opens on the frame's monitor where it covers none of the frame's
// toolbars: over the frame below its bars when the frame fills the screen,
// beside a smaller frame otherwise.
TEST_F(SheetTest, TheSheetOpensWhereTheFramesToolbarsStayInSight)
{
    const CRect rectScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // The corner frames leave room beside them, while the one that fills the screen leaves just
    // the space below its own bars. On a 1920 by 1080 screen the third frame runs from (1360, 680)
    // to the bottom right corner.
    struct Case
    {
        const char* name;
        CRect rectFrame;
    } cases[] = {
        {"a small frame at the top left", CRect(20, 20, 560, 400)},
        {"a frame that fills the screen", rectScreen},
        {"a small frame at the bottom right", CRect(rectScreen.right - 560, rectScreen.bottom - 400,
                                                   rectScreen.right, rectScreen.bottom)},
    };
    for (const Case& c : cases)
    {
        pFrame->SetWindowPos(NULL, c.rectFrame.left, c.rectFrame.top, c.rectFrame.Width(), c.rectFrame.Height(),
                             SWP_NOZORDER);
        pFrame->RecalcLayout();
        Pump(50);
        CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(pFrame, TRUE, 0x0F);
        ASSERT_TRUE(pSheet->Create()) << c.name;
        Pump(80);
        CRect rectSheet;
        pSheet->GetWindowRect(rectSheet);
        CRect rectInScreen;
        // A rectangle that lies wholly on the screen comes out of the intersection unchanged, so
        // equality shows that no edge of the sheet sticks out.
        rectInScreen.IntersectRect(rectSheet, rectScreen);
        EXPECT_EQ(rectInScreen, rectSheet) << c.name;
        for (CWnd* pBar : std::initializer_list<CWnd*>{&pFrame->m_wndMenuBar, &pFrame->m_wndToolBar,
                                                       &pFrame->m_wndFixedBar})
        {
            CRect rectBar, rectOverlap;
            pBar->GetWindowRect(rectBar);
            // An empty rectangle overlaps nothing and would let the next check pass without
            // meaning, so the bar must have a size first.
            ASSERT_FALSE(rectBar.IsRectEmpty()) << c.name;
            EXPECT_FALSE(rectOverlap.IntersectRect(rectSheet, rectBar)) << c.name << ": " << (LPCTSTR)TextOf(pBar);
        }
        if (c.rectFrame == rectScreen)
        {
            CRect rectFrame;
            pFrame->GetWindowRect(rectFrame);
            EXPECT_TRUE(rectFrame.PtInRect(rectSheet.TopLeft())) << "over the frame";
        }
        // c refers to an element of cases, so the difference of the addresses is its index and the
        // pictures are numbered 0 to 2.
        orvisk_test::SaveScreenPng(rectScreen, (std::string("customize_sheet_place_") +
                                                std::to_string(&c - cases)).c_str());
        CloseSheet();
    }
}

TEST_F(SheetTest, EscapeClosesTheSheet)
{
    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    // A key press goes to the active window, so the sheet is activated first. Escape must then
    // have the same effect as the Close button: no active sheet and customize mode off.
    orvisk_test::Activate(pSheet->GetSafeHwnd());
    orvisk_test::PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return g_pActiveCustomizeSheet == NULL; }, 3000));
    EXPECT_EQ(g_pToolbarCustomizeWnd, (UINT_PTR)0);
}

TEST_F(SheetTest, ASecondSheetIsRefusedWhileOneIsOpen)
{
    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPToolbarCustomize* pSecond = new CRAZPToolbarCustomize(pFrame, TRUE);
    EXPECT_FALSE(pSecond->Create());
    // Create failed, so there is no window whose destruction could free this sheet, and the test
    // deletes it itself.
    delete pSecond;
    // Neither the refused attempt nor the deletion may disturb the first sheet: it stays the
    // active one, and the frame has been told of customize mode once, not twice.
    EXPECT_EQ(g_pActiveCustomizeSheet, pSheet);
    EXPECT_NE(g_pToolbarCustomizeWnd, (UINT_PTR)0);
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_CUSTOMIZE, 1), 1);
    CloseSheet();
}

// A page an application adds by its runtime class.
class CExtraPage : public CPropertyPage
{
    // The macro pair gives the class a create function, so the sheet can make the page from its
    // CRuntimeClass alone. That needs the default constructor, which names the page's dialog
    // template.
    DECLARE_DYNCREATE(CExtraPage)
public:
    CExtraPage() : CPropertyPage(16137) {}
};
IMPLEMENT_DYNCREATE(CExtraPage, CPropertyPage)

TEST_F(SheetTest, ThePagesFollowTheManagersTheFrameAndTheOptionsInTheirOrder)
{
    CRAZPKeyboardManager keyboardManager;
    CRAZPContextMenuManager contextManager;
    CRAZPFrameWnd* pPlain = new CRAZPFrameWnd;  // no menu bar, no accelerators
    ASSERT_TRUE(pPlain->Create(NULL, _T("Plain"), WS_OVERLAPPEDWINDOW, CRect(40, 440, 300, 560)));
    CList<CRuntimeClass*, CRuntimeClass*> lstExtra;
    lstExtra.AddTail(RUNTIME_CLASS(CExtraPage));

    enum Frame
    {
        MenuBar,     // the host: a menu bar and accelerators
        Plain,       // neither
        PlainAccel,  // accelerators only
    };
    // The rows vary one condition at a time. The keyboard page needs a keyboard manager and an
    // accelerator table, the menu page a menu bar or a context menu manager, the mouse page a
    // mouse manager. Extra pages come just before options. The fourth row adds the bits 0x80 and
    // 0x10, which must leave the page list as it is.
    struct Case
    {
        bool bKeyboard, bContext, bMouse, bExtra;
        Frame frame;
        UINT uiFlags;
        const char* pages;
    } cases[] = {
        {false, false, false, false, MenuBar, 0x0F, "commands toolbars menu options"},
        {true, false, false, false, MenuBar, 0x0F, "commands toolbars keyboard menu options"},
        {true, true, true, true, MenuBar, 0x0F, "commands toolbars keyboard menu mouse extra options"},
        {true, false, false, false, MenuBar, 0x0F | 0x80 | 0x10, "commands toolbars keyboard menu options"},
        {false, false, false, false, Plain, 0x0F, "commands toolbars options"},
        {false, true, false, false, Plain, 0x0F, "commands toolbars menu options"},
        {true, false, false, false, Plain, 0x0F, "commands toolbars options"},
        {true, false, false, false, PlainAccel, 0x0F, "commands toolbars keyboard options"},
        {false, false, true, true, Plain, 0x0F, "commands toolbars mouse extra options"},
    };
    for (const Case& c : cases)
    {
        g_pKeyboardManager = c.bKeyboard ? &keyboardManager : NULL;
        g_pContextMenuManager = c.bContext ? &contextManager : NULL;
        // A mouse manager sets its global pointer when made and clears it when deleted, so it is
        // made anew for a case that needs it. The other two managers live through the loop and are
        // switched through their pointers.
        CRAZPMouseManager* pMouseManager = c.bMouse ? new CRAZPMouseManager : NULL;
        pPlain->m_hAccelTable = c.frame == PlainAccel ? pFrame->m_hAccelTable : NULL;
        CFrameWnd* pHost = c.frame == MenuBar ? (CFrameWnd*)pFrame : pPlain;
        {
            // The constructor already adds the pages, so their order can be read without creating
            // a window. The inner block destroys the sheet before the mouse manager is deleted.
            CRAZPToolbarCustomize sheet(pHost, TRUE, c.uiFlags, c.bExtra ? &lstExtra : NULL);
            std::string strPages;
            for (int i = 0; i < sheet.GetPageCount(); i++)
            {
                CPropertyPage* pPage = sheet.GetPage(i);
                // The built-in pages are recognised by comparing addresses with the sheet's own
                // accessors. The extra page is made by the sheet from its class, so its runtime
                // class is all the test can go by; "?" would make an unknown page visible in the
                // failure text.
                const char* pszName = pPage == (CPropertyPage*)sheet.GetCommandsPage()   ? "commands"
                                      : pPage == (CPropertyPage*)sheet.GetToolbarsPage() ? "toolbars"
                                      : pPage == (CPropertyPage*)sheet.GetKeyboardPage() ? "keyboard"
                                      : pPage == (CPropertyPage*)sheet.GetMenuPage()     ? "menu"
                                      : pPage == (CPropertyPage*)sheet.GetMousePage()    ? "mouse"
                                      : pPage == (CPropertyPage*)sheet.GetOptionsPage()  ? "options"
                                      : pPage->IsKindOf(RUNTIME_CLASS(CExtraPage))       ? "extra"
                                                                                         : "?";
                strPages += (i > 0 ? " " : "") + std::string(pszName);
            }
            EXPECT_EQ(strPages, c.pages) << c.bKeyboard << c.bContext << c.bMouse << " frame " << c.frame;
        }
        delete pMouseManager;
    }
    // The globals may point at managers on this test's stack, so they are cleared before those go
    // out of scope.
    g_pKeyboardManager = NULL;
    g_pContextMenuManager = NULL;
    // The accelerator table was borrowed from pFrame, so the plain frame gives up the handle
    // before it is destroyed.
    pPlain->m_hAccelTable = NULL;
    pPlain->DestroyWindow();
}

TEST_F(SheetTest, HelpSendsTheActivePageIndexAndOption0x10HidesTheButton)
{
    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CWnd* pHelp = pSheet->GetDlgItem(IDHELP);
    ASSERT_NE(pHelp, (CWnd*)NULL);
    EXPECT_TRUE(pHelp->IsWindowVisible());
    // Page 1 is chosen so that the message checked below carries an index that differs from the
    // default page 0.
    ActivatePage(pSheet, pSheet->GetPage(1));
    orvisk_test::Activate(pSheet->GetSafeHwnd());
    ClickAt(CenterOf(pHelp));
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_CUSTOMIZEHELP, 1), 1);
    CloseSheet();

    pSheet = OpenSheet(pFrame, TRUE, 0x0F | 0x10);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    pHelp = pSheet->GetDlgItem(IDHELP);
    // With 0x10 the button may be missing, or be there but hidden and disabled; the test accepts
    // both.
    if (pHelp != NULL)
    {
        EXPECT_FALSE(pHelp->IsWindowVisible());
        EXPECT_FALSE(pHelp->IsWindowEnabled());
    }
    CloseSheet();
}

TEST_F(SheetTest, WithContextHelpF1OnAControlAsksWinHelpForItsTopicElseTheFrameIsTold)
{
    CCustomizeTestApp& app = TestApp();
    // The same key press is tried with the context help bit 0x20 and without it. The records of
    // the application and the frame are cleared first, so the counts belong to the current round.
    for (UINT uiFlags : {0x0Fu | 0x20u, 0x0Fu})
    {
        app.m_helpCalls.clear();
        pFrame->m_messages.clear();
        CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame, TRUE, uiFlags);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        EXPECT_EQ((pSheet->GetExStyle() & WS_EX_CONTEXTHELP) != 0, (uiFlags & 0x20) != 0);
        CRAZPCustomizePage* pPage = pSheet->GetCommandsPage();
        orvisk_test::Activate(pSheet->GetSafeHwnd());
        pPage->m_wndCommandsList.SetFocus();
        Pump(30);
        orvisk_test::PressKey(VK_F1);
        Pump(150);
        if (uiFlags & 0x20)
        {
            ASSERT_EQ(app.m_helpCalls.size(), 1u);
            // The help topic is the control id plus 0x41000: for the commands list, 16602 is
            // 0x40DA, which gives 0x450DA.
            EXPECT_EQ(app.m_helpCalls[0].first, (DWORD_PTR)(16602 + 0x41000));
            EXPECT_EQ(app.m_helpCalls[0].second, (UINT)HELP_CONTEXTPOPUP);
            EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_CUSTOMIZEHELP, 0), 0);
        }
        else
        {
            EXPECT_TRUE(app.m_helpCalls.empty());
            EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_CUSTOMIZEHELP, 0), 1) << "the commands page is page 0";
        }
        CloseSheet();
    }
}

// A workspace object that records the context help asked of it.
class CHelpWorkspace : public orvisk_test::CVersionedWorkspace
{
public:
    CHelpWorkspace() : orvisk_test::CVersionedWorkspace(-1, -1) {}
    void OnContextHelp(CWnd* pWnd, const DWORD* adwHelpIds) override
    {
        // The table is recorded by address and not copied, so a test has to read it while the
        // sheet that handed it over is still open.
        m_calls.push_back({pWnd != NULL ? pWnd->GetSafeHwnd() : NULL, adwHelpIds});
    }
    std::vector<std::pair<HWND, const DWORD*>> m_calls;
};

TEST_F(SheetTest, WithContextHelpARightClickOnAControlHandsItAndTheHelpTableToTheWorkspace)
{
    CCustomizeTestApp& app = TestApp();
    // The workspace is asked when the 0x20 bit is set and a workspace exists. The second row takes
    // away the workspace and the third the bit, and neither may lead to a call.
    struct Case
    {
        UINT flags;
        bool workspace;
        bool asked;
    } cases[] = {{0x0F | 0x20, true, true}, {0x0F | 0x20, false, false}, {0x0F, true, false}};
    for (const Case& c : cases)
    {
        app.m_helpCalls.clear();
        // The object is not handed to anything: being alive is enough for the toolkit to find it.
        // It is freed at the end of the round, after the sheet has closed.
        std::unique_ptr<CHelpWorkspace> pWorkspace(c.workspace ? new CHelpWorkspace : NULL);
        CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame, TRUE, c.flags);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        CListBox& list = pSheet->GetCommandsPage()->m_wndCommandsList;
        orvisk_test::Activate(pSheet->GetSafeHwnd());
        CRect rectItem;
        list.GetItemRect(0, rectItem);
        CPoint pt = rectItem.CenterPoint();
        list.ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
        // An expected call is waited for and ends the wait as soon as it arrives. Where none
        // should come there is no event to wait for, so a fixed time of pumping gives a wrong call
        // the chance to show itself.
        if (c.asked)
            PumpUntil([&] { return !pWorkspace->m_calls.empty(); }, 10000);
        else
            Pump(150);
        EXPECT_TRUE(app.m_helpCalls.empty()) << "no help-file call of its own";
        if (pWorkspace)
        {
            ASSERT_EQ(pWorkspace->m_calls.size(), c.asked ? 1u : 0u) << c.flags;
            if (c.asked)
            {
                EXPECT_EQ(pWorkspace->m_calls[0].first, list.GetSafeHwnd());
                const DWORD* pIds = pWorkspace->m_calls[0].second;
                std::vector<DWORD> ids;
                // The table is a run of id and topic pairs. The loop moves two entries at a time
                // and stops at a zero id, which leaves pIds on the closing pair for the check
                // after it.
                for (; pIds[0] != 0; pIds += 2)
                {
                    EXPECT_EQ(pIds[1], pIds[0] + 0x41000);
                    ids.push_back(pIds[0]);
                }
                EXPECT_EQ(pIds[1], 0u) << "the table ends with a zero pair";
                // Seven inclusive ranges are written out in table order, 3 + 7 + 6 + 4 + 1 + 7 + 7
                // = 35 ids. 16601 occurs twice, in the first range and again by itself, so the
                // order and the repetition both count in the comparison.
                std::vector<DWORD> expected;
                for (std::pair<DWORD, DWORD> r : {std::pair<DWORD, DWORD>{16601, 16603}, {16611, 16617},
                                                  {16621, 16626}, {16631, 16634}, {16601, 16601},
                                                  {16641, 16647}, {16651, 16657}})
                    for (DWORD id = r.first; id <= r.second; id++)
                        expected.push_back(id);
                EXPECT_EQ(ids, expected);
            }
        }
        CloseSheet();
    }
}

// ---------------------------------------------------------------------------
// Catalogue
// ---------------------------------------------------------------------------

std::vector<CString> CategoryTexts(const CObList* pList)
{
    std::vector<CString> v;
    // A missing category reads as an empty list, so a comparison with expected texts fails
    // normally instead of following a null pointer.
    if (pList == NULL)
        return v;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        v.push_back(((CRAZPToolbarButton*)pList->GetNext(pos))->m_strText);
    return v;
}

TEST_F(SheetTest, CatalogueFromTheFrameMenuCleansTextsAndNamesNestedCommands)
{
    CRAZPToolbarCustomize sheet(pFrame, TRUE);
    // Top-level menus become categories, and a command in a submenu goes into the category of its
    // top-level menu, which is how "Mail Recipient" comes under "File". The rows hold 4 + 2 + 2 +
    // 1 = 9 texts, the total expected for all commands below.
    struct Case
    {
        const TCHAR* category;
        std::vector<CString> texts;
    } cases[] = {
        {_T("File"), {_T("New"), _T("Open..."), _T("Mail Recipient"), _T("Named Command")}},
        {_T("Edit"), {_T("Command A"), _T("Command B")}},
        {_T("Tools"), {_T("Command C"), _T("Command D")}},
        {_T("New Menu"), {_T("New Menu")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryTexts(sheet.GetCategoryList(c.category)), c.texts) << (const char*)CString(c.category);

    // The names come in menu order with the new-menu entry after them. "All Commands" is not among
    // them, although it can be looked up like a category.
    std::vector<CString> names;
    for (POSITION pos = sheet.GetCategoryNames().GetHeadPosition(); pos != NULL;)
        names.push_back(sheet.GetCategoryNames().GetNext(pos));
    EXPECT_EQ(names, (std::vector<CString>{_T("File"), _T("Edit"), _T("Tools"), _T("New Menu")}));

    // Every command once under all commands, the new-menu entry included.
    EXPECT_EQ(CategoryTexts(sheet.GetCategoryList(_T("All Commands"))).size(), 9u);
    EXPECT_STREQ(sheet.GetCommandName(ID_CUST_MAIL), _T("Mail Recipient"));
    EXPECT_EQ(sheet.GetCommandName(ID_CUST_NONAME), (LPCTSTR)NULL) << "neither text nor string: not listed";
    EXPECT_EQ(sheet.GetCommandName(4321), (LPCTSTR)NULL);

    const CObList* pFile = sheet.GetCategoryList(_T("File"));
    ASSERT_NE(pFile, (const CObList*)NULL);
    ASSERT_GE(pFile->GetCount(), 3);
    // Index 2 is "Mail Recipient". Its list text joins the whole menu path and differs from the
    // plain m_strText compared above.
    const CRAZPToolbarButton* pMail = (const CRAZPToolbarButton*)pFile->GetAt(pFile->FindIndex(2));
    EXPECT_EQ(pMail->m_strListText, CString(_T("FileSendToMailRecipient")));
}

TEST_F(SheetTest, CatalogueKeepsAmpersandsWithOption0x100AndRefusesDuplicatesAndLockedCommands)
{
    CRAZPToolbarCustomize sheet(pFrame, TRUE, 0x0F | 0x100);
    EXPECT_EQ(CategoryTexts(sheet.GetCategoryList(_T("Edit"))),
              (std::vector<CString>{_T("Command &A"), _T("Command &B")}));

    CRAZPToolbarCustomize plain(pFrame, FALSE);
    EXPECT_EQ(plain.GetCategoryList(_T("File")), (CObList*)NULL) << "without auto-set no menu categories";
    EXPECT_NE(plain.GetCategoryList(_T("New Menu")), (CObList*)NULL) << "the new-menu entry is always there";

    // The ampersand and the part after the tab are dropped, so this text is catalogued as "Alpha".
    // The button is added twice to the same category and must be held once.
    CRAZPToolbarButton btnA(ID_TEST_CMD_A, -1, _T("&Alpha\tCtrl+A"));
    plain.AddButton(_T("Mine"), btnA);
    plain.AddButton(_T("Mine"), btnA);
    EXPECT_EQ(CategoryTexts(plain.GetCategoryList(_T("Mine"))), (std::vector<CString>{_T("Alpha")}));

    // This button and the locked one after it must both be turned away, the first for its id and
    // the second because its command is on the unpermitted list. The category therefore stays at
    // one entry, "Alpha".
    CRAZPToolbarButton btnStandard(0xE110, -1, _T("Recent"));
    plain.AddButton(_T("Mine"), btnStandard);
    CRAZPToolBar::m_lstUnpermittedCommands.AddTail(ID_TEST_CMD_B);
    CRAZPToolbarButton btnB(ID_TEST_CMD_B, -1, _T("Beta"));
    plain.AddButton(_T("Mine"), btnB);
    // The list is static and shared by the toolbars of the process, so it is emptied right after
    // the call it is meant to affect.
    CRAZPToolBar::m_lstUnpermittedCommands.RemoveAll();
    EXPECT_EQ(CategoryTexts(plain.GetCategoryList(_T("Mine"))).size(), 1u);

    // Empty categories are skipped when asked; all commands comes last.
    CListBox list;
    list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), pFrame, 999);
    plain.FillCategoriesListBox(list, FALSE);
    EXPECT_EQ(ListTexts(list), (std::vector<CString>{_T("Mine"), _T("All Commands")}));
    list.ResetContent();
    plain.FillCategoriesListBox(list, TRUE);
    EXPECT_EQ(ListTexts(list), (std::vector<CString>{_T("New Menu"), _T("Mine"), _T("All Commands")}));
    list.DestroyWindow();
}

TEST_F(SheetTest, ACommandsPathTextUpperCasesWhatFollowsEverySpaceThenDropsSpacesAndTheShortcut)
{
    CRAZPToolbarCustomize sheet(pFrame, FALSE);
    // In the first row path and text join to "My  path do  it" once the tab and the shortcut are
    // cut off. Letters after a space are raised and the spaces go, which gives "MyPathDoIt". The
    // last row shows that a first letter with no space before it stays small: "a b" and " c" give
    // "aBC".
    struct Case
    {
        UINT id;
        const TCHAR* path;
        const TCHAR* text;
        const TCHAR* listText;
    } cases[] = {
        {ID_TEST_CMD_A, _T("My  path "), _T("do  it\tCtrl+D"), _T("MyPathDoIt")},
        {ID_TEST_CMD_B, _T("Edit"), _T("Paste special \tShift+Ins"), _T("EditPasteSpecial")},
        {ID_TEST_CMD_C, _T("a b"), _T(" c"), _T("aBC")},
    };
    for (const Case& c : cases)
    {
        // A popup of its own for each row, since each row has its own path. The menu is destroyed
        // before the results are read, so the catalogue must have copied what it needs by then.
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, c.id, c.text);
        sheet.AddMenuCommands(&menu, FALSE, _T("Paths"), c.path);
        menu.DestroyMenu();
    }
    const CObList* pList = sheet.GetCategoryList(_T("Paths"));
    ASSERT_NE(pList, (const CObList*)NULL);
    ASSERT_EQ(pList->GetCount(), 3);
    // The entries come back in the order they were added, so a running index pairs each one with
    // its row.
    int i = 0;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL; i++)
        EXPECT_EQ(((const CRAZPToolbarButton*)pList->GetNext(pos))->m_strListText, CString(cases[i].listText))
            << (const char*)CString(cases[i].text);
}

// A button kind that cannot be made by dynamic creation.
class CFixedKindButton : public CRAZPToolbarButton
{
    // DECLARE_DYNAMIC gives the class run-time type information but no create function, unlike
    // DECLARE_DYNCREATE, so an object cannot be made from its CRuntimeClass.
    DECLARE_DYNAMIC(CFixedKindButton)
public:
    CFixedKindButton() : CRAZPToolbarButton(ID_TEST_CMD_C, -1, _T("Fixed kind")) {}
};
IMPLEMENT_DYNAMIC(CFixedKindButton, CRAZPToolbarButton)

TEST_F(SheetTest, AButtonWhoseClassCannotBeCreatedIsNotCatalogued)
{
    // Auto-set is off, so the frame's menu adds nothing. Otherwise ID_TEST_CMD_C would already
    // have a name from the "Tools" category and the checks below would prove nothing about this
    // button.
    CRAZPToolbarCustomize sheet(pFrame, FALSE);
    CFixedKindButton button;
    sheet.AddButton(_T("Mine"), button);
    EXPECT_EQ(sheet.GetCategoryList(_T("Mine")), (CObList*)NULL) << "no empty category either";
    EXPECT_EQ(sheet.GetCommandName(ID_TEST_CMD_C), (LPCTSTR)NULL);

    // The same command in a creatable button is taken.
    CRAZPToolbarButton plain(ID_TEST_CMD_C, -1, _T("Plain kind"));
    sheet.AddButton(_T("Mine"), plain);
    EXPECT_STREQ(sheet.GetCommandName(ID_TEST_CMD_C), _T("Plain kind"));
}

// ---------------------------------------------------------------------------
// Commands page
// ---------------------------------------------------------------------------

TEST_F(SheetTest, CommandsPageListsCategoriesSortsAllCommandsAndDescribesTheSelection)
{
    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPCustomizePage* pPage = pSheet->GetCommandsPage();
    ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(ListTexts(pPage->m_wndCategory),
              (std::vector<CString>{_T("File"), _T("Edit"), _T("Tools"), _T("New Menu"), _T("All Commands")}));

    ClickAt(ListItemCenter(pPage->m_wndCategory, 4));
    std::vector<CString> all = ListTexts(pPage->m_wndCommandsList);
    ASSERT_EQ(all.size(), 9u);
    // Each text must be strictly smaller than the next, which rules out equal neighbours too.
    // Compare goes by character code, so capitals come before small letters.
    for (size_t i = 1; i < all.size(); i++)
        EXPECT_LT(all[i - 1].Compare(all[i]), 0) << "sorted case-sensitively";
    EXPECT_NE(std::find(all.begin(), all.end(), CString(_T("FileSendToMailRecipient"))), all.end())
        << "all commands shows the list texts of nested commands";
    EXPECT_NE(std::find(all.begin(), all.end(), CString(_T("FileNamedCommand"))), all.end())
        << "a command without menu text has its resource name in its path";
    // A command with neither menu text nor resource name would be left with its bare path, "File",
    // as its list text, so that text must not appear.
    EXPECT_EQ(std::find(all.begin(), all.end(), CString(_T("File"))), all.end());

    ClickAt(ListItemCenter(pPage->m_wndCategory, 0));
    const int iNew = FindItem(pPage->m_wndCommandsList, _T("New"));
    ASSERT_GE(iNew, 0);
    ClickAt(ListItemCenter(pPage->m_wndCommandsList, iNew));
    EXPECT_EQ(pPage->m_strButtonDescription, CString(_T("Creates a document")));

    // Category 3 is "New Menu"; for its entry the description shown is the entry's own caption.
    ClickAt(ListItemCenter(pPage->m_wndCategory, 3));
    ClickAt(ListItemCenter(pPage->m_wndCommandsList, 0));
    EXPECT_EQ(pPage->m_strButtonDescription, CString(_T("New Menu")));

    orvisk_test::SaveWindowPng(pSheet->GetSafeHwnd(), "customize_commands_page");
    CloseSheet();
}

// A command row of the list draws the caption it is given: a nested command
// with a unique text shows that text, not its list text.
TEST_F(SheetTest, ACommandRowDrawsItsCaptionNotItsListText)
{
    // The row is drawn into a memory bitmap, so two results can be compared pixel by pixel. The
    // bitmap is made from the screen DC, because a new memory DC holds a monochrome bitmap and one
    // made to match it would be monochrome too.
    auto DrawRow = [](CRAZPToolbarButton& button) {
        CClientDC dcScreen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 240, 24);
        CBitmap* pOld = dc.SelectObject(&bmp);
        button.OnDrawOnCustomizeList(&dc, CRect(0, 0, 240, 24), FALSE);
        orvisk_test::Image image = orvisk_test::CaptureDC(dc.GetSafeHdc(), 0, 0, 240, 24);
        // The first bitmap is put back before bmp is destroyed, since GDI does not delete a bitmap
        // that is still selected into a DC.
        dc.SelectObject(pOld);
        return image;
    };
    CRAZPToolbarButton plain(ID_CUST_MAIL, -1, _T("Mail Recipient"));
    CRAZPToolbarButton nested(ID_CUST_MAIL, -1, _T("Mail Recipient"));
    // The two buttons differ in this member alone, so equal pixels show that it plays no part in
    // the drawing.
    nested.m_strListText = _T("FileSendToMailRecipient");
    EXPECT_EQ(DrawRow(nested).pixels, DrawRow(plain).pixels);
}

// The drag starts with a press, or with the second press of a double click
// (sent with the click's time stamp), which drags as a press does.
TEST_F(SheetTest, DraggingACommandOntoAToolbarInsertsAButtonAtTheDropMark)
{
    for (bool bSecondPress : {false, true})
    {
        SCOPED_TRACE(bSecondPress ? "the second press of a double click" : "a press");
        CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        CRAZPCustomizePage* pPage = pSheet->GetCommandsPage();
        ClickAt(ListItemCenter(pPage->m_wndCategory, 2));  // Tools
        const int iItem = FindItem(pPage->m_wndCommandsList, _T("Command D"));
        ASSERT_GE(iItem, 0);
        const int nItems = pPage->m_wndCommandsList.GetCount();

        CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
        const int nBefore = pBar->GetCount();
        // The drop point lies 3 pixels inside the left edge of the first button. That puts the
        // drop mark in front of it, so the new button is expected at index 0.
        CRect rectFirst = pBar->GetButton(0)->m_rect;
        CPoint ptDrop(rectFirst.left + 3, rectFirst.CenterPoint().y);
        pBar->ClientToScreen(&ptDrop);
        const POINT ptFrom = ListItemCenter(pPage->m_wndCommandsList, iItem);

        DragWithMouse(ptFrom, ptDrop, bSecondPress);

        ASSERT_EQ(pBar->GetCount(), nBefore + 1);
        EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_D);
        EXPECT_TRUE(pBar->GetButton(0)->m_bShowImage) << "a command with an image drops as an image";
        EXPECT_FALSE(pBar->GetButton(0)->m_bShowText);
        EXPECT_EQ(pPage->m_wndCommandsList.GetCount(), nItems) << "the list keeps its entry";
        // The drop must not end customize mode; the sheet stays open and another command could
        // follow.
        EXPECT_NE(g_pToolbarCustomizeWnd, (UINT_PTR)0);
        CloseSheet();
        Pump(::GetDoubleClickTime());  // the next press is no double click
    }
}

TEST_F(SheetTest, APressBelowTheLastCommandStartsNoDrag)
{
    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPCustomizePage* pPage = pSheet->GetCommandsPage();
    ClickAt(ListItemCenter(pPage->m_wndCategory, 1));  // Edit: two commands
    CRect rectList;
    pPage->m_wndCommandsList.GetWindowRect(rectList);
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    const int nBefore = pBar->GetCount();
    CPoint ptDrop = pBar->GetButton(0)->m_rect.CenterPoint();
    pBar->ClientToScreen(&ptDrop);

    // The start point is 6 pixels above the lower edge of the list, well below its two rows. The
    // drop point is on a toolbar that takes commands, so an unchanged count means that no drag
    // began.
    DragWithMouse({rectList.CenterPoint().x, rectList.bottom - 6}, ptDrop);
    EXPECT_EQ(pBar->GetCount(), nBefore);
    CloseSheet();
}

// ---------------------------------------------------------------------------
// Toolbars page
// ---------------------------------------------------------------------------

class ToolbarsPageTest : public SheetTest
{
protected:
    CRAZPToolbarCustomize* pSheet = NULL;
    CRAZPToolbarsPage* pPage = NULL;

    void Open(BOOL bUserToolbars = FALSE)
    {
        pSheet = OpenSheet(pFrame);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        pPage = pSheet->GetToolbarsPage();
        // Called before the page is activated, so the option is in place by the time the page is
        // shown and its buttons are looked at.
        pPage->EnableUserDefinedToolbars(bUserToolbars);
        ActivatePage(pSheet, pPage);
        ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
    }
    // Gives a negative index when the name is not listed, which the tests use to check that a
    // toolbar is absent.
    int Item(LPCTSTR lpszName) { return FindItem(pPage->m_wndToolbarList, lpszName); }
    // Clicks New (16615) or Rename (16616) and answers the name dialog with
    // the name; the number of name dialogs seen.
    int NameToolbar(UINT nButtonId, LPCTSTR lpszName, bool* pbOkWasDisabled = NULL)
    {
        DialogCatcher names("Toolbar Name");
        // Set before the click, as the dialog is answered while it is open. The callback reads the
        // OK button first, while the name field is untouched, then fills in the name. IDOK is
        // posted and not sent, so the dialog closes from its own message loop and not inside the
        // callback.
        names.answer = [&](HWND hDlg) {
            if (pbOkWasDisabled != NULL)
                *pbOkWasDisabled = !::IsWindowEnabled(::GetDlgItem(hDlg, IDOK));
            ::SetDlgItemText(hDlg, 16516, lpszName);
            ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);
        };
        ClickAt(CenterOf(pPage->GetDlgItem(nButtonId)));
        Pump(300);
        return names.Seen();
    }
    // A point 7 pixels from the left edge of the row falls on the check mark, so a click there
    // toggles it. NameOf aims at 60 pixels instead, to hit the text.
    POINT CheckOf(int iItem)
    {
        CRect rect;
        pPage->m_wndToolbarList.GetItemRect(iItem, rect);
        CPoint pt(rect.left + 7, rect.CenterPoint().y);
        pPage->m_wndToolbarList.ClientToScreen(&pt);
        return pt;
    }
    // A single click here selects the toolbar and a double click toggles its mark, so tests use
    // this point when they mean the name and not the box.
    POINT NameOf(int iItem)
    {
        CRect rect;
        pPage->m_wndToolbarList.GetItemRect(iItem, rect);
        CPoint pt(rect.left + 60, rect.CenterPoint().y);
        pPage->m_wndToolbarList.ClientToScreen(&pt);
        return pt;
    }
};

TEST_F(ToolbarsPageTest, ListsTheFramesToolbarsWithTheirVisibility)
{
    // A visible, titled bar on a second frame: its parent is what should keep it off the list, not
    // a missing title or its being hidden.
    CRAZPToolBar* pOther = new CSelfDeletingToolBar;
    CFrameWnd other;
    other.Create(NULL, _T("Other"), WS_OVERLAPPEDWINDOW, CRect(600, 500, 800, 650));
    ASSERT_TRUE(pOther->Create(&other, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE811));
    pOther->SetWindowText(_T("Elsewhere"));

    Open();
    EXPECT_GE(Item(_T("Standard")), 0);
    EXPECT_GE(Item(_T("Fixed")), 0);
    EXPECT_LT(Item(_T("Elsewhere")), 0) << "another frame's toolbar is not listed";
    const int iStd = Item(_T("Standard"));
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(iStd), 1);
    // The bar is listed like the others, but its mark is locked because it cannot be closed.
    EXPECT_FALSE(pPage->m_wndToolbarList.IsCheckEnabled(Item(_T("Fixed"))));
    CloseSheet();
    other.DestroyWindow();
}

// A toolbar that asks not to be listed.
class CUnlistedToolBar : public CSelfDeletingToolBar
{
public:
    BOOL AllowShowOnList() const override { return FALSE; }
};

class CSelfDeletingDropDownBar : public CRAZPDropDownToolBar
{
public:
    // PostNcDestroy is the last call a window object receives, so it may delete itself here. It
    // follows that such bars must be made with new and that their pointers are dead once the
    // window is destroyed.
    void PostNcDestroy() override { delete this; }
};

TEST_F(ToolbarsPageTest, UntitledBarsAreNamedAndDropDownOrUnlistedBarsLeftOutAndTextLabelsChangeTheBar)
{
    // The first bar has no title and must be listed under a substitute name. The second is kept
    // out by its AllowShowOnList and the third by its class, while pExcluded below is kept out by
    // a member flag.
    struct Extra
    {
        CRAZPToolBar* pBar;
        UINT nID;
        LPCTSTR lpszName;
    } extras[] = {{new CSelfDeletingToolBar, 0xE813, _T("")},
                  {new CUnlistedToolBar, 0xE814, _T("Unlisted")},
                  {new CSelfDeletingDropDownBar, 0xE815, _T("DropDown")}};
    for (const Extra& e : extras)
    {
        ASSERT_TRUE(e.pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, e.nID));
        e.pBar->SetWindowText(e.lpszName);
    }
    CRAZPToolBar* pExcluded = new CSelfDeletingToolBar;
    ASSERT_TRUE(pExcluded->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE816));
    pExcluded->SetWindowText(_T("Excluded"));
    pExcluded->m_bExcludeFromToolbarsList = TRUE;
    Open();
    EXPECT_LT(Item(_T("Excluded")), 0) << "a bar excluded from the toolbars list";
    // The substitute name is loaded from the string resource and not written out, so the test does
    // not depend on its wording. An empty string would make the lookup meaningless, hence the
    // assertion.
    CString strUntitled;
    strUntitled.LoadString(16104);
    ASSERT_FALSE(strUntitled.IsEmpty());
    EXPECT_GE(Item(strUntitled), 0) << "a bar without text";
    EXPECT_LT(Item(_T("Unlisted")), 0);
    EXPECT_LT(Item(_T("DropDown")), 0);

    // Text labels: the check follows the selected bar and changes it.
    const int iStd = Item(_T("Standard"));
    pPage->m_wndToolbarList.SetCurSel(iStd);
    // SetCurSel sends no notification to the parent, so the test sends LBN_SELCHANGE itself.
    // Without it the page would not learn of the new selection, and the label check would not
    // follow the bar.
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16611, LBN_SELCHANGE), (LPARAM)pPage->m_wndToolbarList.GetSafeHwnd());
    ASSERT_TRUE(pPage->m_wndTextLabels.IsWindowVisible());
    ASSERT_TRUE(pPage->m_wndTextLabels.IsWindowEnabled());
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    const int cyBefore = pBar->GetButton(0)->m_rect.Height();
    ClickAt(CheckBoxOf(&pPage->m_wndTextLabels));
    EXPECT_TRUE(pBar->AreTextLabels());
    EXPECT_GT(pBar->GetButton(0)->m_rect.Height(), cyBefore) << "labels under the images";
    ClickAt(CheckBoxOf(&pPage->m_wndTextLabels));
    EXPECT_FALSE(pBar->AreTextLabels());
    CloseSheet();
    // Destroying the window also deletes the object, so the pointers in extras must not be used
    // after this loop.
    for (const Extra& e : extras)
        e.pBar->DestroyWindow();
    pExcluded->DestroyWindow();
}

TEST_F(ToolbarsPageTest, CheckMarksShowAndHideTheToolbarByClickSpaceAndDoubleClick)
{
    Open();
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    const int iStd = Item(_T("Standard"));
    ASSERT_GE(iStd, 0);

    ClickAt(CheckOf(iStd));
    EXPECT_FALSE(pBar->IsWindowVisible()) << "unchecked by click";
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(iStd), 0);

    pPage->m_wndToolbarList.SetFocus();
    pPage->m_wndToolbarList.SetCurSel(iStd);
    // The key goes to the focused control and acts on its selected row, which is why focus and
    // selection are both set first.
    orvisk_test::PressKey(VK_SPACE);
    Pump(100);
    EXPECT_TRUE(pBar->IsWindowVisible()) << "checked by Space";
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(iStd), 1);

    // A double click must toggle the mark once, not once per press: 1 to 0 here and 0 to 1 with
    // the next one, the bar following each time.
    ClickAt(NameOf(iStd), 2);
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(iStd), 0);
    EXPECT_FALSE(pBar->IsWindowVisible()) << "a double-click on the name hides it as the mark says";
    ClickAt(NameOf(iStd), 2);
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(iStd), 1);
    EXPECT_TRUE(pBar->IsWindowVisible());

    // The bar that cannot be closed keeps its mark.
    const int iFixed = Item(_T("Fixed"));
    ClickAt(CheckOf(iFixed));
    ClickAt(NameOf(iFixed), 2);
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(iFixed), 1);
    EXPECT_TRUE(pFrame->m_wndFixedBar.IsWindowVisible());

    // Hidden from elsewhere: the mark follows.
    pFrame->ShowControlBar(pBar, FALSE, FALSE, FALSE);
    Pump(50);
    // The item is looked up again, as the page may have rebuilt its list since iStd was found.
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(Item(_T("Standard"))), 0);
    CloseSheet();
}

TEST_F(ToolbarsPageTest, ResetAsksAndRestoresARemovedButtonOnlyOnYes)
{
    Open();
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    const int nOriginal = pBar->GetCount();
    // Gives Reset something to restore. With an unchanged bar the answers No and Yes would leave
    // the same count and could not be told apart.
    pBar->RemoveButton(0);
    pPage->m_wndToolbarList.SetCurSel(Item(_T("Standard")));
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16611, LBN_SELCHANGE),
                       (LPARAM)pPage->m_wndToolbarList.GetSafeHwnd());
    CWnd* pReset = pPage->GetDlgItem(16613);
    ASSERT_TRUE(pReset->IsWindowEnabled());
    {
        // Each catcher lives in a block of its own, so it is gone before the next is made and its
        // count covers one question.
        DialogCatcher no(NULL, IDNO);
        ClickAt(CenterOf(pReset));
        Pump(200);
        EXPECT_EQ(no.Seen(), 1);
        EXPECT_NE(no.LastText().find("Standard"), std::string::npos);
    }
    EXPECT_EQ(pBar->GetCount(), nOriginal - 1);
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(pReset));
        Pump(200);
        EXPECT_EQ(yes.Seen(), 1);
    }
    EXPECT_EQ(pBar->GetCount(), nOriginal);
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
    CloseSheet();
}

TEST_F(ToolbarsPageTest, AButtonDraggedOffItsBarComesBackByResetOnlyOnYes)
{
    Open();
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    const int nOriginal = pBar->GetCount();
    ASSERT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
    CPoint ptButton = pBar->GetButton(0)->m_rect.CenterPoint();
    pBar->ClientToScreen(&ptButton);
    DragWithMouse(ptButton, CenterOf(&pFrame->m_wndView));
    ASSERT_EQ(pBar->GetCount(), nOriginal - 1) << "dropped off every bar: removed";
    EXPECT_NE(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);

    // The drag worked in the frame, so the sheet is brought back to the front before its list is
    // clicked.
    orvisk_test::Activate(pSheet->GetSafeHwnd());
    ClickAt(NameOf(Item(_T("Standard"))));
    CWnd* pReset = pPage->GetDlgItem(16613);
    ASSERT_TRUE(pReset->IsWindowEnabled());
    // No comes first and must leave the bar one button short, so the Yes round still has a button
    // to bring back.
    for (const int nAnswer : {IDNO, IDYES})
    {
        DialogCatcher answer(NULL, nAnswer);
        ClickAt(CenterOf(pReset));
        Pump(200);
        EXPECT_EQ(answer.Seen(), 1);
        EXPECT_EQ(pBar->GetCount(), nAnswer == IDYES ? nOriginal : nOriginal - 1) << nAnswer;
    }
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
    CloseSheet();
}

TEST_F(ToolbarsPageTest, NewRenameAndDeleteAUserToolbar)
{
    Open(TRUE);
    CWnd* pNew = pPage->GetDlgItem(16615);
    ASSERT_TRUE(pNew->IsWindowVisible());
    bool bOkWasDisabled = false;
    EXPECT_EQ(NameToolbar(16615, _T("Mine"), &bOkWasDisabled), 1);
    EXPECT_TRUE(bOkWasDisabled) << "OK stays disabled while the name is empty";
    const int iMine = Item(_T("Mine"));
    ASSERT_GE(iMine, 0);
    EXPECT_EQ(pPage->m_wndToolbarList.GetCurSel(), iMine);
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(iMine), 1);
    // Creating a toolbar leaves it selected, so the rename and the delete below act on it without
    // another click in the list.
    CRAZPToolBar* pUser = pPage->GetSelectedToolBar();
    ASSERT_NE(pUser, (CRAZPToolBar*)NULL);
    EXPECT_TRUE(pUser->IsUserDefined());
    // The frame does the work: the page asks it once through this message, as it does through
    // RAZTOOLBAR_DELETE further down.
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_CREATE, 0), 1);

    EXPECT_EQ(NameToolbar(16616, _T("Renamed")), 1);
    EXPECT_EQ(TextOf(pUser), CString(_T("Renamed")));
    EXPECT_GE(Item(_T("Renamed")), 0);
    EXPECT_LT(Item(_T("Mine")), 0);

    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(pPage->GetDlgItem(16617)));
        Pump(300);
        EXPECT_EQ(yes.Seen(), 1);
    }
    // The bar is gone by now, so the result is judged by its name in the list and by the message
    // count, not through pUser.
    EXPECT_LT(Item(_T("Renamed")), 0);
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_DELETE, 0), 1);
    CloseSheet();
}

TEST_F(ToolbarsPageTest, ADeleteTheFrameRefusesKeepsTheToolbarAndItsItem)
{
    // A bar in the user-toolbar range that the frame did not make: the frame
    // refuses to delete it.
    CRAZPToolBar* pStray = new CSelfDeletingToolBar;
    ASSERT_TRUE(pStray->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, ID_CUST_USER_TOOLBAR_LAST));
    pStray->SetWindowText(_T("Stray"));
    pStray->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pStray);
    // Lets the test ask afterwards whether the window still exists without touching an object that
    // might have been deleted.
    const HWND hwndStray = pStray->GetSafeHwnd();
    Open(TRUE);
    const int iStray = Item(_T("Stray"));
    ASSERT_GE(iStray, 0);
    ClickAt(NameOf(iStray));
    CWnd* pDelete = pPage->GetDlgItem(16617);
    ASSERT_TRUE(pDelete->IsWindowEnabled()) << "a bar of the user range";
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(pDelete));
        Pump(300);
        EXPECT_EQ(yes.Seen(), 1);
    }
    // The request did reach the frame, so the bar is still there because the frame refused and not
    // because the page never asked.
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_DELETE, 0), 1);
    EXPECT_TRUE(::IsWindow(hwndStray));
    EXPECT_GE(Item(_T("Stray")), 0);
    CloseSheet();
    pStray->DestroyWindow();
}

TEST_F(ToolbarsPageTest, RenamingAFloatingUserToolbarRenamesItsMiniFrameAndResetAllRestoresImages)
{
    Open(TRUE);
    ASSERT_EQ(NameToolbar(16615, _T("Floating")), 1);
    CRAZPToolBar* pUser = pPage->GetSelectedToolBar();
    ASSERT_NE(pUser, (CRAZPToolBar*)NULL);
    pUser->InsertButtonCopy(CRAZPToolbarButton(ID_TEST_CMD_A, 0, _T("A")));
    ASSERT_TRUE(pUser->FloatControlBar(CRect(300, 300, 400, 360)));
    Pump(100);
    ASSERT_TRUE(pUser->IsFloating());
    // A floating bar sits in a mini frame with a caption of its own. Renaming therefore has two
    // window texts to change, and both are checked.
    CWnd* pMiniFrame = (CWnd*)pUser->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CWnd*)NULL);
    EXPECT_EQ(NameToolbar(16616, _T("Renamed")), 1);
    EXPECT_EQ(TextOf(pUser), CString(_T("Renamed")));
    EXPECT_EQ(TextOf(pMiniFrame), CString(_T("Renamed")));

    // Reset all restores the commands' images too.
    CRAZPCommandManager* pCommands = CRAZPCommandManager::GetCommandManager();
    const int iDefault = pCommands->GetCmdImage(ID_TEST_CMD_A, FALSE);
    ASSERT_GE(iDefault, 0);
    // The image index is moved one past the default noted above, so Reset All has a visible change
    // to undo and must come back to iDefault.
    pCommands->SetCmdImage(ID_TEST_CMD_A, iDefault + 1, FALSE);
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(pPage->GetDlgItem(16614)));
        Pump(200);
        EXPECT_EQ(yes.Seen(), 1);
    }
    EXPECT_EQ(pCommands->GetCmdImage(ID_TEST_CMD_A, FALSE), iDefault);
    CloseSheet();
}

TEST_F(ToolbarsPageTest, AToolbarDestroyedWhileThePageIsOpenLeavesTheList)
{
    CRAZPToolBar* pExtra = new CSelfDeletingToolBar;
    ASSERT_TRUE(pExtra->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE812));
    pExtra->SetWindowText(_T("Doomed"));
    pExtra->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pExtra);
    Open();
    const int iDoomed = Item(_T("Doomed"));
    ASSERT_GE(iDoomed, 0);
    // The bar about to be destroyed is the selected one, the case in which a page that remembered
    // its selection would be left with a dead pointer.
    pPage->m_wndToolbarList.SetCurSel(iDoomed);

    pExtra->DestroyWindow();
    Pump(50);
    EXPECT_LT(Item(_T("Doomed")), 0);
    // pExtra deleted itself with its window; it is compared here as an address and not followed.
    EXPECT_NE(pPage->GetSelectedToolBar(), pExtra);
    // Every action afterwards stays on live toolbars.
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(pPage->GetDlgItem(16614)));
        Pump(200);
        EXPECT_EQ(yes.Seen(), 1);
    }
    CloseSheet();
}

TEST_F(ToolbarsPageTest, OnlyUnlockedBarsShownOrHiddenInCustomizeModeMoveTheirCheckMarks)
{
    CRAZPToolBar* pLocked = new CSelfDeletingToolBar;
    ASSERT_TRUE(pLocked->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE817));
    ASSERT_TRUE(pLocked->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, TRUE));
    pLocked->SetWindowText(_T("Locked"));
    pLocked->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pLocked);
    Open();
    CRAZPToolBar* pStandard = &pFrame->m_wndToolBar;
    ASSERT_GE(Item(_T("Locked")), 0);
    ASSERT_EQ(pPage->m_wndToolbarList.GetCheck(Item(_T("Locked"))), 1);

    // nMarkWhenHidden is 0 where the page must take up the change and 1 where the mark stays
    // although the bar is hidden. The second and third rows each change one of the two conditions,
    // the lock and the mode.
    struct Case
    {
        const char* name;
        CRAZPToolBar* pBar;
        LPCTSTR lpszItem;
        BOOL bCustomizeMode;
        int nMarkWhenHidden;
    } cases[] = {
        {"an unlocked bar in customize mode", pStandard, _T("Standard"), TRUE, 0},
        {"a locked bar", pLocked, _T("Locked"), TRUE, 1},
        {"an unlocked bar outside customize mode", pStandard, _T("Standard"), FALSE, 1},
    };
    for (const Case& c : cases)
    {
        CRAZPToolBar::SetCustomizeMode(c.bCustomizeMode);
        pFrame->ShowControlBar(c.pBar, FALSE, FALSE, FALSE);
        Pump(50);
        ASSERT_FALSE(c.pBar->IsWindowVisible()) << c.name;
        EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(Item(c.lpszItem)), c.nMarkWhenHidden) << c.name;
        // Showing the bar again brings mark and bar back into step, so the next row also starts
        // from a checked item.
        pFrame->ShowControlBar(c.pBar, TRUE, FALSE, FALSE);
        Pump(50);
        EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(Item(c.lpszItem)), 1) << c.name;
    }
    // The last row switched the mode off while the sheet was still open, so it is turned on again
    // before the sheet closes.
    CRAZPToolBar::SetCustomizeMode(TRUE);
    CloseSheet();
    pLocked->DestroyWindow();
}

// ---------------------------------------------------------------------------
// Options page
// ---------------------------------------------------------------------------

TEST_F(SheetTest, OptionsChecksWriteTheirSwitchesAtOnce)
{
    // Both switches are static and shared by the toolbars. Their values are noted here, set to a
    // known TRUE for the test, and put back at the end.
    const BOOL bTooltips = CRAZPToolBar::m_bShowTooltips;
    const BOOL bShortcuts = CRAZPToolBar::m_bShowShortcutKeys;
    CRAZPToolBar::m_bShowTooltips = TRUE;
    CRAZPToolBar::m_bShowShortcutKeys = TRUE;

    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPOptionsPage* pPage = pSheet->GetOptionsPage();
    ActivatePage(pSheet, pPage);

    ClickAt(CheckBoxOf(pPage->GetDlgItem(16651)));
    EXPECT_FALSE(CRAZPToolBar::m_bShowTooltips);
    EXPECT_FALSE(pPage->GetDlgItem(16652)->IsWindowEnabled()) << "tooltips off greys the shortcut check";
    EXPECT_EQ(((CButton*)pPage->GetDlgItem(16652))->GetCheck(), BST_CHECKED) << "and keeps its value";
    EXPECT_TRUE(CRAZPToolBar::m_bShowShortcutKeys);
    ClickAt(CheckBoxOf(pPage->GetDlgItem(16651)));
    EXPECT_TRUE(CRAZPToolBar::m_bShowTooltips);
    ClickAt(CheckBoxOf(pPage->GetDlgItem(16652)));
    EXPECT_FALSE(CRAZPToolBar::m_bShowShortcutKeys);

    // Large icons re-lay every toolbar.
    const CSize sizeSmall = pFrame->m_wndToolBar.GetButton(0)->m_rect.Size();
    const CSize sizeSmallFixed = pFrame->m_wndFixedBar.GetButton(0)->m_rect.Size();
    ClickAt(CheckBoxOf(pPage->GetDlgItem(16653)));
    Pump(100);
    EXPECT_TRUE(CRAZPToolBar::m_bLargeIcons);
    const CSize sizeLarge = pFrame->m_wndToolBar.GetButton(0)->m_rect.Size();
    EXPECT_GT(sizeLarge.cx, sizeSmall.cx);
    EXPECT_GT(sizeLarge.cy, sizeSmall.cy);
    // Both bars, at the large-image ratio.
    const double dblRatio = CRAZPToolBar::m_dblLargeImageRatio;
    // The product is cut to a whole number, so the expected size has to be cut in the same way. At
    // a ratio of 1.5, for instance, a 23 by 22 button would become 34 by 33.
    EXPECT_EQ(sizeLarge, CSize((int)(sizeSmall.cx * dblRatio), (int)(sizeSmall.cy * dblRatio)));
    EXPECT_EQ(pFrame->m_wndFixedBar.GetButton(0)->m_rect.Size(),
              CSize((int)(sizeSmallFixed.cx * dblRatio), (int)(sizeSmallFixed.cy * dblRatio)));
    orvisk_test::SaveScreenPng(CRect(0, 0, 1000, 460), "customize_large_icons");
    ClickAt(CheckBoxOf(pPage->GetDlgItem(16653)));
    EXPECT_FALSE(CRAZPToolBar::m_bLargeIcons);

    // Without basic commands the personalised-menu controls are hidden.
    EXPECT_FALSE(pPage->GetDlgItem(16655)->IsWindowVisible());
    EXPECT_FALSE(pPage->GetDlgItem(16657)->IsWindowVisible());
    EXPECT_FALSE(pPage->GetDlgItem(17001)->IsWindowVisible());
    orvisk_test::SaveWindowPng(pSheet->GetSafeHwnd(), "customize_options_page");
    CloseSheet();

    CRAZPToolBar::m_bShowTooltips = bTooltips;
    CRAZPToolBar::m_bShowShortcutKeys = bShortcuts;
}

TEST_F(SheetTest, TheLookCheckSwitchesTheFlatLookAlsoWithoutAMainWindow)
{
    // This is the condition under test: with no main window, code that refreshed the look through
    // AfxGetMainWnd would have nothing to work with.
    ASSERT_EQ(AfxGetMainWnd(), (CWnd*)NULL);
    // Both clicks are judged against the look found here, so the test holds for either starting
    // value and leaves the visual manager as it was.
    const BOOL bFlat = CRAZPVisualManager::GetInstance()->IsFlatLook();
    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPOptionsPage* pPage = pSheet->GetOptionsPage();
    ActivatePage(pSheet, pPage);
    CWnd* pLook = pPage->GetDlgItem(16654);
    ASSERT_NE(pLook, (CWnd*)NULL);
    ASSERT_TRUE(pLook->IsWindowVisible());
    ClickAt(CheckBoxOf(pLook));
    EXPECT_EQ(CRAZPVisualManager::GetInstance()->IsFlatLook(), !bFlat);
    ClickAt(CheckBoxOf(pLook));
    EXPECT_EQ(CRAZPVisualManager::GetInstance()->IsFlatLook(), bFlat);
    CloseSheet();
}

TEST_F(SheetTest, Option0x200HidesLargeIconsAndShowsFalseWithoutWritingTheSwitch)
{
    CRAZPToolBar::SetLargeIcons(TRUE);
    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame, TRUE, 0x0F | 0x200);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPOptionsPage* pPage = pSheet->GetOptionsPage();
    ActivatePage(pSheet, pPage);
    EXPECT_FALSE(pPage->GetDlgItem(16653)->IsWindowVisible());
    EXPECT_EQ(((CButton*)pPage->GetDlgItem(16653))->GetCheck(), BST_UNCHECKED);
    // The hidden box shows unchecked while the switch is TRUE. A page that wrote its controls back
    // when opened would have cleared the switch by now.
    EXPECT_TRUE(CRAZPToolBar::m_bLargeIcons);
    CloseSheet();
    // The switch is static and was set by this test, not by the page, so it is put back for the
    // tests that follow.
    CRAZPToolBar::SetLargeIcons(FALSE);
}

TEST_F(SheetTest, ResetUsageDataAfterYesLeavesNoCommandFrequent)
{
    // With a basic command in the list and a menu bar on the frame, the personalised-menu controls
    // are shown, the reset button among them; the options test above finds them hidden without
    // one.
    CRAZPToolBar::m_lstBasicCommands.AddTail(ID_TEST_CMD_A);
    for (int i = 0; i < 30; i++)
        CRAZPToolBar::m_UsageCount.AddCmd(ID_TEST_CMD_B);
    ASSERT_EQ(CRAZPToolBar::m_UsageCount.GetCount(ID_TEST_CMD_B), 30u);

    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPOptionsPage* pPage = pSheet->GetOptionsPage();
    ActivatePage(pSheet, pPage);
    CWnd* pReset = pPage->GetDlgItem(16657);
    ASSERT_TRUE(pReset->IsWindowVisible());
    {
        DialogCatcher no(NULL, IDNO);
        ClickAt(CenterOf(pReset));
        Pump(200);
        EXPECT_EQ(no.Seen(), 1);
    }
    EXPECT_EQ(CRAZPToolBar::m_UsageCount.GetCount(ID_TEST_CMD_B), 30u);
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(pReset));
        Pump(200);
        EXPECT_EQ(yes.Seen(), 1);
    }
    EXPECT_EQ(CRAZPToolBar::m_UsageCount.GetCount(ID_TEST_CMD_B), 0u);
    EXPECT_EQ(CRAZPToolBar::m_UsageCount.GetTotalUsage(), 0u);
    CloseSheet();
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
}

TEST_F(SheetTest, WithoutAMenuBarThePersonalisedMenuControlsAreHiddenEvenWithBasicCommands)
{
    // A basic command alone would show these controls, as in the reset test above. What hides them
    // here must therefore be the plain frame's lack of a menu bar.
    CRAZPToolBar::m_lstBasicCommands.AddTail(ID_TEST_CMD_A);
    CRAZPFrameWnd* pPlain = new CRAZPFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pPlain->Create(NULL, _T("Plain"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 440, 300, 560)));
    CRAZPToolbarCustomize* pSheet = OpenSheet(pPlain);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPOptionsPage* pPage = pSheet->GetOptionsPage();
    ActivatePage(pSheet, pPage);
    for (UINT nID : {16655u, 16657u, 17001u})
        EXPECT_FALSE(pPage->GetDlgItem(nID)->IsWindowVisible()) << nID;
    CloseSheet();
    // The basic commands are static, and an entry left behind would make these controls visible in
    // a later test that expects them hidden.
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
    pPlain->DestroyWindow();
}

}  // namespace
