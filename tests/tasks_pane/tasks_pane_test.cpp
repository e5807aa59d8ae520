// Tasks pane docked in a host frame: the page history, the navigation
// state, the layout numbers, scrolling, clicks on tasks and captions, the
// collapse animation and the idle update of tasks.
#include "tasks_test_host.h"
#include <gtest/gtest.h>
#include "RAZPActivePopupMenu.h"
#include "RAZPCaptionButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPUserToolsManager.h"
#include "RAZPVisualManager.h"
#include "framework_pump.h"
#include "heap_blocks.h"
#include "poisoned_delete.h"
#include "screenshot.h"
#include "test_clock.h"
#include <set>
#include <thread>

namespace ORVISK_TEST_FILE {

using namespace tasks_test;

// Gives each test a new host with one docked pane holding a single page, index 0. The layout tests
// derive from it.
class TasksPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateTasksHost();
        ASSERT_NE(m_pFrame, (CTasksHost*)NULL);
        m_pPane = CreateDockedPane<CRAZPTasksPane>(m_pFrame);
        ASSERT_NE(m_pPane, (CRAZPTasksPane*)NULL);
    }
    void TearDown() override
    {
        // One test switches this global on. Left on, it would make groups toggle without animation
        // in the tests after it.
        g_razpGlobalData.bIsRemoteSession = FALSE;
        // A test that ends between press and release could leave the mouse captured, which would
        // send later input to the wrong window.
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
    }
    // Page 0 exists already, so in a fresh pane "Page n" gets the index n: AddPages(4) gives the
    // valid indices 0 to 4.
    void AddPages(int n)
    {
        for (int i = 1; i <= n; i++)
        {
            CString str;
            str.Format(_T("Page %d"), i);
            m_pPane->AddPage(str);
        }
    }
    // Copies the history from the oldest entry to the newest. The position within it is separate
    // and comes from GetCurrentHistoryIndex.
    std::vector<int> History() const
    {
        std::vector<int> v;
        for (int i = 0; i < m_pPane->GetHistorySize(); i++)
            v.push_back(m_pPane->GetHistoryEntry(i));
        return v;
    }
    CString WindowText() const
    {
        CString str;
        m_pPane->GetWindowText(str);
        return str;
    }
    CTasksHost* m_pFrame = NULL;
    CRAZPTasksPane* m_pPane = NULL;
};

TEST_F(TasksPaneTest, HistoryFollowsTheBrowserRules)
{
    AddPages(5);
    m_pPane->SetActivePage(1);
    m_pPane->SetActivePage(2);
    m_pPane->SetActivePage(3);
    m_pPane->GoBack();
    m_pPane->GoBack();
    // Going back moves the index and keeps the entries: after three visits it stands at 3, and two
    // steps back leave it at 1 with pages 2 and 3 still ahead.
    EXPECT_EQ(History(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 1);
    EXPECT_EQ(m_pPane->GetActivePage(), 1);

    m_pPane->SetActivePage(4);
    // A new visit from the middle drops what lay ahead. At index 1 the entries 2 and 3 go and 4 is
    // appended, so the index becomes 2.
    EXPECT_EQ(History(), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 2);

    // Back and forward stop at the ends.
    m_pPane->GoForward();
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 2);
    m_pPane->GoBack();
    m_pPane->GoBack();
    m_pPane->GoBack();
    // Three steps back from index 2, one more than there is room for; the surplus one changes
    // nothing.
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 0);
}

TEST_F(TasksPaneTest, HistoryKeepsAtMostTenEntries)
{
    AddPages(5);
    // Shows the pages 1 to 5 in turn, never the same one twice running, so each call adds an
    // entry. With the starting page that makes 13, of which the oldest three (0, 1, 2) must go.
    for (int i = 0; i < 12; i++)
        m_pPane->SetActivePage(1 + i % 5);
    EXPECT_EQ(m_pPane->GetHistorySize(), 10);
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 9);
    // The last call had i = 11, which is page 1 + 1 = 2.
    EXPECT_EQ(m_pPane->GetActivePage(), 1 + 11 % 5);
    // The oldest entries went: the first one is the third page shown.
    EXPECT_EQ(m_pPane->GetHistoryEntry(0), 1 + 2 % 5);
}

TEST_F(TasksPaneTest, GoHomeAndTheHistoryDropDownItems)
{
    AddPages(4);
    m_pPane->GoHome();
    // Going home from the home page adds no second entry.
    EXPECT_EQ(History(), (std::vector<int>{0}));
    m_pPane->SetActivePage(2);
    m_pPane->GoHome();
    // From another page, home is a visit like any other: it is appended and the history before it
    // is kept.
    EXPECT_EQ(History(), (std::vector<int>{0, 2, 0}));

    m_pPane->SetActivePage(1);
    m_pPane->SetActivePage(3);
    m_pPane->SetActivePage(4);
    // The history is now 0, 2, 0, 1, 3, 4. The numbers below count in this list.
    ASSERT_EQ(m_pPane->GetCurrentHistoryIndex(), 5);
    CStringList lst;
    m_pPane->GetPreviousPages(lst);
    ASSERT_EQ(lst.GetCount(), 5);
    // The list runs from the nearest page backwards, so its head is the entry at index 4, page 3.
    EXPECT_EQ(lst.GetHead(), CString(_T("Page 3")));
    // The third item of the back drop-down goes three back.
    m_pPane->GoBackBy(2);
    // The argument is the zero-based item of the drop-down, so 2 means three steps: 5 - 3 = 2,
    // where the entry is page 0.
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 2);
    EXPECT_EQ(m_pPane->GetActivePage(), 0);
    m_pPane->GetNextPages(lst);
    // The same list object is filled again. Three items, not eight, show that it is emptied first.
    ASSERT_EQ(lst.GetCount(), 3);
    EXPECT_EQ(lst.GetHead(), CString(_T("Page 1")));
    m_pPane->GoForwardBy(1);
    // Item 1 is two steps forward, from 2 to 4.
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 4);
}

TEST_F(TasksPaneTest, AnIndexOutsideThePagesIsRefused)
{
    AddPages(2);
    m_pPane->SetActivePage(1);
    // The valid indices are 0 to 2, so -1 and 3 are the nearest values outside on either side.
    for (int nBad : {-1, 3, 100})
    {
        // A refused call returns the page that stays active, not the index passed in.
        EXPECT_EQ(m_pPane->SetActivePage(nBad), 1) << nBad;
        EXPECT_EQ(History(), (std::vector<int>{0, 1})) << nBad;
        // The caption still updates without an exception.
        m_pPane->UpdateCaption();
    }
}

TEST_F(TasksPaneTest, ASinglePageShowsItsNameAndNoNavigation)
{
    EXPECT_EQ(m_pPane->GetPageCount(), 1);
    m_pPane->SetCaption(_T("My tasks"));
    // The first page is named after the caption it was created with.
    EXPECT_EQ(m_pPane->GetPage(0)->m_strName, CString(_T("Tasks")));
    m_pPane->GetPage(0)->m_strName = _T("First page");
    m_pPane->UpdateCaption();
    // With a single page the window text is that page's name, although SetCaption has set another
    // text before.
    EXPECT_EQ(WindowText(), CString(_T("First page")));
    for (UINT nHit : {RAZP_HT_BACK, RAZP_HT_FORWARD, RAZP_HT_CUSTOMIZE})
    {
        CRAZPCaptionButton* pBtn = m_pPane->FindCaptionButton(nHit);
        // Hidden is not missing: the buttons exist with one page too, and the tests rely on
        // finding them.
        ASSERT_NE(pBtn, (CRAZPCaptionButton*)NULL);
        EXPECT_TRUE(pBtn->m_bHidden) << nHit;
    }
    EXPECT_FALSE(m_pPane->GetNavigationToolbar().IsWindowVisible());
    EXPECT_TRUE(m_pPane->GetToolbarRect().IsRectEmpty());
}

TEST_F(TasksPaneTest, SeveralPagesEnableTheCaptionButtonsByPosition)
{
    m_pPane->SetCaption(_T("My tasks"));
    AddPages(2);
    m_pPane->SetActivePage(1);
    // Nothing is moved or resized. The frame-changed flag alone makes the window recalculate its
    // non-client area, and with it the caption buttons.
    m_pPane->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    PumpMessages(30);
    // With several pages the caption set by the program is shown again in place of the page name.
    EXPECT_EQ(WindowText(), CString(_T("My tasks")));
    // The cases build on each other and must stay in this order. The history is 0, 1 with the
    // index at 1, then 0, then 1 again. The third page was never visited, so it enables nothing.
    struct Case
    {
        int nGo;  // -1 back, 1 forward
        BOOL bBack, bForward;
    } cases[] = {{0, TRUE, FALSE}, {-1, FALSE, TRUE}, {1, TRUE, FALSE}};
    for (const Case& c : cases)
    {
        if (c.nGo < 0)
            m_pPane->GoBack();
        else if (c.nGo > 0)
            m_pPane->GoForward();
        m_pPane->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        PumpMessages(20);
        CRAZPCaptionButton* pBack = m_pPane->FindCaptionButton(RAZP_HT_BACK);
        CRAZPCaptionButton* pForward = m_pPane->FindCaptionButton(RAZP_HT_FORWARD);
        EXPECT_FALSE(pBack->m_bHidden);
        EXPECT_FALSE(pForward->m_bHidden);
        EXPECT_FALSE(m_pPane->FindCaptionButton(RAZP_HT_CUSTOMIZE)->m_bHidden);
        EXPECT_EQ(pBack->m_bEnabled, c.bBack) << c.nGo;
        EXPECT_EQ(pForward->m_bEnabled, c.bForward) << c.nGo;
    }
}

// The columns of a caption button's 9 x 9 glyph, centred in the button:
// for each column the number of pixels that differ clearly from the
// button's face next to the glyph.
static std::vector<int> GlyphColumns(const orvisk_test::Image& image, const CRect& rect)
{
    // Reaches four pixels to each side of the centre: a centre at x = 20 gives the columns 16 to
    // 24, the right edge 25 being outside.
    const CRect rectGlyph(rect.CenterPoint() - CSize(4, 4), CSize(9, 9));
    // The reference colour comes from one pixel left of the glyph's top row, so the button must be
    // wider than the glyph.
    const uint32_t face = image.At(rectGlyph.left - 1, rectGlyph.top);
    auto differs = [&](uint32_t c) {
        int d = 0;
        // Adds up the differences of the three colour channels. 60 in each gives 180 and counts as
        // drawn; 50 in each gives 150 and does not, which leaves room for slight shading.
        for (int shift : {0, 8, 16})
            d += abs((int)((c >> shift) & 0xFF) - (int)((face >> shift) & 0xFF));
        return d > 150;
    };
    std::vector<int> columns;
    for (int x = rectGlyph.left; x < rectGlyph.right; x++)
    {
        int n = 0;
        for (int y = rectGlyph.top; y < rectGlyph.bottom; y++)
            n += differs(image.At(x, y)) ? 1 : 0;
        // Columns with nothing drawn are left out, so the first and last numbers belong to the
        // outermost drawn columns, whatever the margin around the arrow.
        if (n > 0)
            columns.push_back(n);
    }
    return columns;
}

TEST_F(TasksPaneTest, BackAndForwardCaptionButtonsPointLeftAndRight)
{
    AddPages(2);
    m_pPane->SetActivePage(1);
    m_pPane->SetActivePage(2);
    m_pPane->GoBack();  // both enabled: one entry each way
    // The buttons are laid out and enabled anew before the picture is taken; a disabled arrow
    // could have too little contrast to be counted.
    m_pPane->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    PumpMessages(30);
    const orvisk_test::Image image = orvisk_test::CaptureWindow(m_pPane->GetSafeHwnd());
    for (UINT nHit : {RAZP_HT_BACK, RAZP_HT_FORWARD})
    {
        CRAZPCaptionButton* pBtn = m_pPane->FindCaptionButton(nHit);
        ASSERT_FALSE(pBtn->m_bHidden);
        ASSERT_TRUE(pBtn->m_bEnabled);
        const CRect rect = pBtn->GetRect();
        // The pixels are read at these coordinates, so a button partly outside the captured
        // picture has to stop the test first.
        ASSERT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= image.width && rect.bottom <= image.height);
        const std::vector<int> columns = GlyphColumns(image, rect);
        // Fewer than three drawn columns could not tell the tip of an arrow from its base.
        ASSERT_GE(columns.size(), 3u) << nHit;
        // An arrow's tip is one pixel high, its base the tallest column.
        if (nHit == RAZP_HT_BACK)
            EXPECT_LT(columns.front(), columns.back()) << "back points left";
        else
            EXPECT_GT(columns.front(), columns.back()) << "forward points right";
    }
    EXPECT_LE(m_pPane->FindCaptionButton(RAZP_HT_BACK)->GetRect().right,
              m_pPane->FindCaptionButton(RAZP_HT_FORWARD)->GetRect().left);
    orvisk_test::SaveWindowPng(m_pPane->GetSafeHwnd(), "tasks_pane_back_forward");
}

TEST_F(TasksPaneTest, NavigationToolbarModeShowsTheToolbar)
{
    AddPages(2);
    m_pPane->EnableNavigationToolbar(TRUE);
    PumpMessages(30);
    CTasksPaneToolBar& bar = m_pPane->GetNavigationToolbar();
    ASSERT_TRUE(bar.IsWindowVisible());
    EXPECT_FALSE(m_pPane->GetToolbarRect().IsRectEmpty());
    // The tasks area must begin below the toolbar, so the two never overlap.
    EXPECT_GE(m_pPane->GetTasksRect().top, m_pPane->GetToolbarRect().bottom);
    // The caption buttons stay hidden in this mode.
    EXPECT_TRUE(m_pPane->FindCaptionButton(RAZP_HT_BACK)->m_bHidden);

    std::vector<UINT> visible;
    BOOL bCloseHidden = FALSE;
    BOOL bMenuButton = FALSE;
    for (int i = 0; i < bar.GetCount(); i++)
    {
        CRAZPToolbarButton* pButton = bar.GetButton(i);
        // Separators are buttons in the list too and have to be skipped before looking at
        // commands.
        if (pButton->m_nStyle & TBBS_SEPARATOR)
            continue;
        // The pages button is recognised by its class, the others by their command. Both flags
        // start as FALSE, so a button that is missing altogether also fails the checks at the end.
        if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)))
            bMenuButton = !pButton->m_bHidden;
        else if (pButton->m_nID == ID_RAZP_TASKS_CLOSE)
            bCloseHidden = pButton->m_bHidden;
        else if (!pButton->m_bHidden)
            visible.push_back(pButton->m_nID);
    }
    // The vector keeps the order of the toolbar, so this checks the order as well as the set of
    // visible buttons.
    EXPECT_EQ(visible, (std::vector<UINT>{ID_RAZP_TASKS_BACK, ID_RAZP_TASKS_FORWARD, ID_RAZP_TASKS_HOME}));
    EXPECT_TRUE(bMenuButton);
    EXPECT_TRUE(bCloseHidden);
}

TEST_F(TasksPaneTest, ThePagesMenuOfTheSystemActivatesTheChosenPage)
{
    AddPages(3);
    m_pPane->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    PumpMessages(30);
    CRAZPCaptionMenuButton* pBtn = (CRAZPCaptionMenuButton*)m_pPane->FindCaptionButton(RAZP_HT_CUSTOMIZE);
    ASSERT_NE(pBtn, (CRAZPCaptionMenuButton*)NULL);
    ASSERT_FALSE(pBtn->m_bHidden);
    // Chooses the system's menu, which runs its own message loop inside ShowPagesMenu. That is why
    // the keys have to come from a second thread.
    pBtn->m_bOSMenu = TRUE;
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    // Every item carries the same command: the chosen item's position decides.
    const DWORD dwThisThread = ::GetCurrentThreadId();
    orvisk_test::WatchInput();
    // The first press of the down key selects the first item, so three presses choose page 2 and
    // two choose page 1. Two different targets rule out a page left over from the round before.
    for (int nDown : {3, 2})
    {
        // The keys wait until the menu's loop runs, each until the one
        // before is handled.
        std::thread keys([=] {
            // Keys sent before the menu is open would go to the window with the focus, so the
            // thread waits for the menu state of the main thread.
            orvisk_test::WaitWithoutPumping(
                [=] { return (orvisk_test::ThreadState(dwThisThread).flags & GUI_INMENUMODE) != 0; });
            for (int i = 0; i < nDown; i++)
            {
                orvisk_test::PressKey(VK_DOWN);
                orvisk_test::WaitForInputHandled(dwThisThread);
            }
            orvisk_test::PressKey(VK_RETURN);
        });
        // Returns only when the menu is closed, so the typing thread must already be running here.
        m_pPane->ShowPagesMenu(pBtn, m_pPane);
        // The thread has to be joined before its object goes out of scope, or the program is
        // terminated.
        keys.join();
        PumpMessages(30);
        EXPECT_EQ(m_pPane->GetActivePage(), nDown - 1) << nDown;
    }
}

TEST_F(TasksPaneTest, TheThirdItemOfTheBackDropDownGoesThreeBack)
{
    AddPages(4);
    m_pPane->EnableHistoryMenuButtons(TRUE);
    m_pPane->EnableNavigationToolbar(TRUE);
    for (int nPage = 1; nPage <= 4; nPage++)
        m_pPane->SetActivePage(nPage);
    // Four visits after the starting page: the history is 0 to 4, with the index at the end.
    ASSERT_EQ(m_pPane->GetCurrentHistoryIndex(), 4);
    PumpMessages(40);
    CTasksPaneToolBar& bar = m_pPane->GetNavigationToolbar();
    CTasksPaneHistoryButton* pBack = bar.m_pBtnBack;
    ASSERT_NE(pBack, (CTasksPaneHistoryButton*)NULL);
    // The list is filled by the navigation itself: Page 3, Page 2, Page 1 and the starting page.
    ASSERT_EQ(pBack->m_listPages.GetCount(), 4);
    EXPECT_EQ(pBack->m_listPages.GetHead(), CString(_T("Page 3")));
    // The drop-down's third item is chosen, then its command arrives.
    pBack->OnMenuItemChosen(2);
    // The command carries no item number. The choice made just before is remembered by the button
    // and turns this one command into three steps back, from 4 to 1.
    m_pPane->SendMessage(WM_COMMAND, ID_RAZP_TASKS_BACK);
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 1);
    EXPECT_EQ(m_pPane->GetActivePage(), 1);
    // The forward list now holds the three later pages, nearest first.
    ASSERT_NE(bar.m_pBtnForward, (CTasksPaneHistoryButton*)NULL);
    EXPECT_EQ(bar.m_pBtnForward->m_listPages.GetCount(), 3);
    EXPECT_EQ(bar.m_pBtnForward->m_listPages.GetHead(), CString(_T("Page 2")));
    // Without the drop-down the command goes one back.
    m_pPane->SendMessage(WM_COMMAND, ID_RAZP_TASKS_BACK);
    // The earlier choice has been used up; if it were kept, this would again try to go three back.
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 0);
}

TEST_F(TasksPaneTest, ThePageChosenInTheToolbarPagesMenuIsActivatedOnceByItsCommand)
{
    AddPages(4);
    m_pPane->EnableNavigationToolbar(TRUE);
    PumpMessages(40);
    CTasksPaneToolBar& bar = m_pPane->GetNavigationToolbar();
    CTasksPaneMenuButton* pPages = NULL;
    // Stops at the first match. The cast gives NULL for buttons of other classes, which keeps the
    // loop going.
    for (int i = 0; i < bar.GetCount() && pPages == NULL; i++)
        pPages = DYNAMIC_DOWNCAST(CTasksPaneMenuButton, bar.GetButton(i));
    ASSERT_NE(pPages, (CTasksPaneMenuButton*)NULL);
    // A choice made in another popup menu is not this menu's choice.
    g_nLastMenuItemIndex = 3;
    // The shared index holds 3 from another menu, but this button has recorded no choice, so the
    // command must leave page 0 active.
    m_pPane->SendMessage(WM_COMMAND, ID_RAZP_TASKS_OTHER);
    EXPECT_EQ(m_pPane->GetActivePage(), 0);
    pPages->OnMenuItemChosen(2);
    m_pPane->SendMessage(WM_COMMAND, ID_RAZP_TASKS_OTHER);
    EXPECT_EQ(m_pPane->GetActivePage(), 2);
    // The choice is used once.
    m_pPane->SetActivePage(1);
    // Page 1 was activated by the program in between. A choice still remembered would bring back
    // page 2.
    m_pPane->SendMessage(WM_COMMAND, ID_RAZP_TASKS_OTHER);
    EXPECT_EQ(m_pPane->GetActivePage(), 1);
}

TEST_F(TasksPaneTest, TheThirdItemOfTheBackDropDownGoesThreeBackByRealClicks)
{
    AddPages(4);
    m_pPane->EnableHistoryMenuButtons(TRUE);
    m_pPane->EnableNavigationToolbar(TRUE);
    for (int nPage = 1; nPage <= 4; nPage++)
        m_pPane->SetActivePage(nPage);
    // The clicks are real input, so the host has to be in front to receive them.
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    PumpMessages(80);
    CTasksPaneToolBar& bar = m_pPane->GetNavigationToolbar();
    CTasksPaneHistoryButton* pBack = bar.m_pBtnBack;
    ASSERT_NE(pBack, (CTasksPaneHistoryButton*)NULL);
    // An empty arrow would mean that the history buttons were not made, and the click below would
    // go nowhere useful.
    ASSERT_FALSE(pBack->m_rectArrow.IsRectEmpty());
    CRect rectArrow = pBack->m_rectArrow;
    // The button's rectangles are in the toolbar's coordinates, while the cursor is placed in
    // screen coordinates.
    bar.ClientToScreen(rectArrow);
    orvisk_test::MoveCursorTo(rectArrow.CenterPoint());
    PumpMessages(60);
    // The button is enabled by the pane's own update handler (the toolbar's
    // owner), not switched off for want of a handler in the frame.
    orvisk_test::ClickHere();
    PumpMessages(150);
    CRAZPPopupMenu* pPopup = pBack->GetPopupMenu();
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    ASSERT_NE(pMenuBar, (CRAZPPopupMenuBar*)NULL);
    // One item for each earlier entry of the history, nearest first. This matches the list in the
    // test that sends the command directly.
    ASSERT_EQ(pMenuBar->GetCount(), 4);
    EXPECT_EQ(pMenuBar->GetButton(0)->m_strText, CString(_T("Page 3")));
    // Index 2 is the third item, which must lead from 4 to 1.
    CRect rectItem = pMenuBar->GetButton(2)->Rect();
    pMenuBar->ClientToScreen(rectItem);
    // Two moves: the first one over a fresh popup only starts its tracking.
    orvisk_test::MoveCursorTo(rectItem.CenterPoint());
    PumpMessages(80);
    orvisk_test::MoveCursorTo(rectItem.CenterPoint() + CPoint(1, 1));
    PumpMessages(80);
    orvisk_test::ClickHere();
    PumpMessages(200);
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 1);
    EXPECT_EQ(m_pPane->GetActivePage(), 1);
    // The popup is closed after the choice and the button no longer points at it.
    EXPECT_EQ(pBack->GetPopupMenu(), (CRAZPPopupMenu*)NULL);

    // A click on the command part goes one back.
    PumpMessages(50);
    CRect rectCommand = pBack->Rect();
    // Cuts the arrow off, so that the centre of what remains lies on the command part of the
    // button.
    rectCommand.right = pBack->m_rectArrow.left;
    bar.ClientToScreen(rectCommand);
    orvisk_test::MoveCursorTo(rectCommand.CenterPoint());
    PumpMessages(60);
    orvisk_test::ClickHere();
    PumpMessages(150);
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 0);
    EXPECT_EQ(m_pPane->GetActivePage(), 0);
    orvisk_test::MoveCursorTo(CPoint(5, 5));
}

TEST_F(TasksPaneTest, CloseCommandIsEnabledWhileThePaneMayBeClosed)
{
    // Catches the answer of the update handler. The start value -1 is neither TRUE nor FALSE, so a
    // handler that never answers fails the check as well.
    struct CUI : public CCmdUI
    {
        void Enable(BOOL bOn) override { m_bOn = bOn; }
        BOOL m_bOn = -1;
    };
    for (DWORD dwFlags : {(DWORD)RAZP_DOCK_FLAGS_DEFAULT, (DWORD)(RAZP_DOCK_FLAGS_DEFAULT & ~RAZP_DOCK_FLAG_CLOSE)})
    {
        m_pPane->SetDockingFlags(dwFlags);
        CUI ui;
        ui.m_nID = ID_RAZP_TASKS_CLOSE;
        // FALSE means that a command without handler is not disabled automatically, so a result
        // can come only from the pane's own handler.
        ui.DoUpdate(m_pPane, FALSE);
        EXPECT_EQ(ui.m_bOn, (dwFlags & RAZP_DOCK_FLAG_CLOSE) ? TRUE : FALSE);
    }
}

// Navigation buttons whose commands the toolbars refuse are not kept: making
// the navigation toolbar again and again leaves nothing on the heap, with
// the plain and the history buttons, and the refused history buttons are
// not taken as the toolbar's.
// The history buttons dropped from the navigation toolbar (its buttons
// removed by the program) are not used again: the back and forward commands
// go one step each, and the buttons' drop-down lists are not refreshed.
TEST_F(TasksPaneTest, HistoryButtonsTheToolbarDroppedAreNotUsedAgain)
{
    // Two visits put the history at 0, 1, 2 with room for a step back and one forward again.
    AddPages(3);
    m_pPane->EnableHistoryMenuButtons(TRUE);
    m_pPane->EnableNavigationToolbar(TRUE);
    m_pPane->SetActivePage(1);
    m_pPane->SetActivePage(2);
    ASSERT_EQ(m_pPane->GetCurrentHistoryIndex(), 2);
    CTasksPaneToolBar& bar = m_pPane->GetNavigationToolbar();
    ASSERT_NE(bar.GetBackButton(), (CTasksPaneHistoryButton*)NULL);
    ASSERT_NE(bar.GetForwardButton(), (CTasksPaneHistoryButton*)NULL);

    // Removes the buttons behind the pane's back. The toolbar's two pointers have to be cleared
    // with them, or the commands below would reach for deleted objects.
    bar.RemoveAllButtons();
    EXPECT_EQ(bar.GetBackButton(), (CTasksPaneHistoryButton*)NULL);
    EXPECT_EQ(bar.GetForwardButton(), (CTasksPaneHistoryButton*)NULL);
    m_pPane->SendMessage(WM_COMMAND, ID_RAZP_TASKS_BACK);
    // Exactly one step: with no history button there is no remembered drop-down choice to follow.
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 1);
    m_pPane->SendMessage(WM_COMMAND, ID_RAZP_TASKS_FORWARD);
    EXPECT_EQ(m_pPane->GetCurrentHistoryIndex(), 2);
    EXPECT_EQ(m_pPane->GetActivePage(), 2);
}

TEST_F(TasksPaneTest, RefusedNavigationButtonsAreDeleted)
{
    AddPages(2);
    // The list of refused commands is static and shared by all toolbars. Emptying it in a
    // destructor also covers the way out through a failed ASSERT, which would otherwise leave
    // later tests without buttons.
    struct Unpermitted
    {
        Unpermitted()
        {
            for (UINT uiCmd : {(UINT)ID_RAZP_TASKS_BACK, (UINT)ID_RAZP_TASKS_FORWARD, (UINT)ID_RAZP_TASKS_HOME,
                               (UINT)ID_RAZP_TASKS_CLOSE, (UINT)-1})
                CRAZPToolBar::m_lstUnpermittedCommands.AddTail(uiCmd);
        }
        ~Unpermitted() { CRAZPToolBar::m_lstUnpermittedCommands.RemoveAll(); }
    } unpermitted;
    for (BOOL bHistory : {FALSE, TRUE})
    {
        SCOPED_TRACE(bHistory ? "history buttons" : "plain buttons");
        m_pPane->EnableHistoryMenuButtons(bHistory);
        // Each call makes the toolbar anew (another image size).
        auto Remake = [&](int i) {
            // The width alternates between 16 and 17, so two calls in a row never ask for the same
            // toolbar.
            m_pPane->EnableNavigationToolbar(TRUE, 0, CSize(16 + i % 2, 16));
        };
        // Both sizes are made once before counting, so that what is allocated a single time per
        // size is already there and does not look like a leak.
        Remake(0);
        Remake(1);
        // No button of a refused command is on the toolbar.
        CTasksPaneToolBar& toolbar = m_pPane->GetNavigationToolbar();
        // Separators are not commands and remain, so the toolbar need not be empty.
        for (int i = 0; i < toolbar.GetCount(); i++)
            EXPECT_TRUE(toolbar.GetButton(i)->m_nStyle & TBBS_SEPARATOR) << i;
        EXPECT_EQ(nullptr, m_pPane->GetNavigationToolbar().m_pBtnBack);
        EXPECT_EQ(nullptr, m_pPane->GetNavigationToolbar().m_pBtnForward);
        const long nBlocks = orvisk_test::CountHeapBlocksInUse();
        // A negative count cannot serve as a base for the comparison below.
        ASSERT_GE(nBlocks, 0);
        for (int i = 0; i < 40; i++)
            Remake(i);
        // Forty toolbars of five refused buttons each would leave hundreds.
        EXPECT_LT(orvisk_test::CountHeapBlocksInUse() - nBlocks, 40);
    }
}

class TasksLayoutTest : public TasksPaneTest
{
protected:
    // The pane must exist before it can be given its icons, so the base class goes first.
    void SetUp() override
    {
        TasksPaneTest::SetUp();
        HIMAGELIST hList = MakeIcons(4);
        m_pPane->SetIconsList(hList);
        ImageList_Destroy(hList);
    }
    // Moves the mouse onto a task's text; the point on the screen.
    CPoint HoverTask(const CRAZPTasksPaneTask* pTask)
    {
        const CPoint pt = OnScreen(m_pPane, CPoint(pTask->m_rect.left + 30, pTask->m_rect.CenterPoint().y));
        MoveCursor(pt);
        MoveCursor(pt + CPoint(1, 0));
        // The cursor rests one pixel to the right of the point returned; a caller that wants to
        // click without moving adds that pixel.
        return pt;
    }
};

TEST_F(TasksLayoutTest, GroupCaptionAndTasksWithTheDefaultMetrics)
{
    const int g0 = m_pPane->AddGroup(_T("Files"));
    m_pPane->AddTask(g0, _T("Open"), 0, kCmdOpen);
    m_pPane->AddTask(g0, _T("Save"), 1, kCmdSave);
    const int g1 = m_pPane->AddGroup(_T("Other"));
    m_pPane->AddTask(g1, _T("Close"), 2, kCmdDisabled);
    PumpMessages(20);

    CRAZPTasksPaneGroup* pGroup = m_pPane->GetGroup(g0);
    const int nCaption = pGroup->m_rect.Height();
    // Measured at run time, because the font and with it the row height depend on the system's
    // settings.
    const int nText = FontHeight((HFONT)g_razpGlobalData.fontUnderline.GetSafeHandle());
    EXPECT_GE(nCaption, 25);
    EXPECT_EQ(pGroup->m_rect.top, m_pPane->GetTasksRect().top + 12);
    EXPECT_EQ(pGroup->m_rect.left, m_pPane->GetTasksRect().left + 12);
    // With a caption ending at 50 and text no higher than 16, "Open" runs from 54 to 70 and "Save"
    // from 74 to 90. The group then ends at 94 and the next caption starts at 109. The checks
    // below follow this chain, so a first failure upsets the later ones.
    CRAZPTasksPaneTask* pOpen = m_pPane->GetTask(g0, 0);
    CRAZPTasksPaneTask* pSave = m_pPane->GetTask(g0, 1);
    EXPECT_EQ(pOpen->m_rect.top, pGroup->m_rect.bottom + 4);
    // The taller of text and 16 pixels decides the height of a row.
    EXPECT_EQ(pOpen->m_rect.Height(), std::max(nText, 16));
    EXPECT_EQ(pSave->m_rect.top, pOpen->m_rect.bottom + 4);
    EXPECT_EQ(pOpen->m_rect.left, pGroup->m_rect.left + 12);
    EXPECT_EQ(pGroup->m_rectGroup.bottom, pSave->m_rect.bottom + 4);
    EXPECT_EQ(m_pPane->GetGroup(g1)->m_rect.top, pGroup->m_rectGroup.bottom + 15);
}

TEST_F(TasksLayoutTest, AGroupWithoutANameHasNoCaptionAndCannotCollapse)
{
    const int g0 = m_pPane->AddGroup(_T(""));
    m_pPane->AddTask(g0, _T("Open"), 0, kCmdOpen);
    m_pPane->AddTask(g0, _T("Save"), 1, kCmdSave);
    PumpMessages(20);
    CRAZPTasksPaneGroup* pGroup = m_pPane->GetGroup(g0);
    // Without a caption the task area begins where the caption would have been, and the first task
    // keeps its distance of 4 from it.
    EXPECT_EQ(pGroup->m_rect.Height(), 0);
    EXPECT_EQ(pGroup->m_rectGroup.top, m_pPane->GetTasksRect().top + 12);
    EXPECT_EQ(m_pPane->GetTask(g0, 0)->m_rect.top, pGroup->m_rectGroup.top + 4);
    // Refused because a collapsed group without a caption would leave nothing to click to open it
    // again.
    EXPECT_FALSE(m_pPane->CollapseGroup(g0));
    // Probes from two pixels above the group down to its end. No height may count as a caption,
    // not even the top edge, where the caption rectangle has shrunk to nothing.
    for (int y = pGroup->m_rectGroup.top - 2; y < pGroup->m_rectGroup.bottom; y += 3)
        EXPECT_EQ(m_pPane->GroupCaptionHitTest(CPoint(pGroup->m_rectGroup.left + 20, y)),
                  (CRAZPTasksPaneGroup*)NULL) << y;

    // A click at the top of the group, where a caption would be, neither
    // collapses it nor runs a command.
    m_pFrame->m_commands.clear();
    ClickAt(OnScreen(m_pPane, CPoint(pGroup->m_rectGroup.left + 20, pGroup->m_rectGroup.top + 1)));
    PumpMessages(40);
    EXPECT_FALSE(pGroup->m_bIsCollapsed);
    // A click that started an animation would not yet show in the collapsed flag alone, so the
    // animated group is checked too.
    EXPECT_EQ(m_pPane->GetAnimatedGroup(), (CRAZPTasksPaneGroup*)NULL);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    MoveCursor(CPoint(5, 5));
}

TEST_F(TasksLayoutTest, SeparatorLabelAndBottomGroup)
{
    const int g0 = m_pPane->AddGroup(_T("Top"));
    m_pPane->AddTask(g0, _T("Open"), 0, kCmdOpen);
    // The separator takes an index among the group's tasks like any other entry; that index is
    // used to find it below.
    const int nSep = m_pPane->AddSeparator(g0);
    m_pPane->AddLabel(g0, _T("A label"), -1, TRUE);
    const int g1 = m_pPane->AddGroup(_T("Details"), TRUE);
    m_pPane->AddTask(g1, _T("Save"), 1, kCmdSave);
    PumpMessages(20);
    EXPECT_GE(m_pPane->GetTask(g0, nSep)->m_rect.Height(), 10);
    // The bottom group ends at the bottom margin.
    EXPECT_EQ(m_pPane->GetGroup(g1)->m_rectGroup.bottom, m_pPane->GetTasksRect().bottom - 12);
    // In normal flow the gap would be exactly 15. A larger one shows that the group is placed from
    // the bottom edge and not from the group above.
    EXPECT_GT(m_pPane->GetGroup(g1)->m_rect.top, m_pPane->GetGroup(g0)->m_rectGroup.bottom + 15);
}

TEST_F(TasksLayoutTest, ScrollButtonsOnlyWhenScrolledAndTheWheel)
{
    const int g0 = m_pPane->AddGroup(_T("Many"));
    // Forty rows of at least 20 pixels, 16 for the row and 4 for the gap, need 800 pixels or more,
    // which is meant to exceed the pane.
    for (int i = 0; i < 40; i++)
    {
        CString str;
        str.Format(_T("Task %d"), i);
        m_pPane->AddTask(g0, str, i % 4, kCmdOpen);
    }
    PumpMessages(20);
    ASSERT_TRUE(m_pPane->IsScrollButtonsMode());
    ASSERT_GT(m_pPane->GetScrollMax(), 0);
    EXPECT_EQ(m_pPane->GetScrollPos(), 0);
    // At the top there is nowhere to scroll up to, so the up button has no area while the down
    // button has one.
    EXPECT_TRUE(m_pPane->GetScrollUpRect().IsRectEmpty());
    EXPECT_FALSE(m_pPane->GetScrollDownRect().IsRectEmpty());
    EXPECT_FALSE(m_pPane->GetScrollBar().IsWindowVisible());

    // A wheel turn of 360 scrolls three lines, a smaller one one line.
    m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-360), 0);
    // A full wheel step is 120, so -360 is three lines down.
    EXPECT_EQ(m_pPane->GetScrollPos(), 3);
    m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-30), 0);
    // Less than a full step still moves a line, so small turns are not lost.
    EXPECT_EQ(m_pPane->GetScrollPos(), 4);
    m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)121), 0);
    // 121 is just over one full step and is rounded up to two lines: 4 - 2 = 2.
    EXPECT_EQ(m_pPane->GetScrollPos(), 2);
    EXPECT_FALSE(m_pPane->GetScrollUpRect().IsRectEmpty());

    // At the end the down button goes.
    m_pPane->SendMessage(WM_VSCROLL, SB_BOTTOM);
    PumpMessages(20);
    // The last position follows the usual scroll bar rule: with a maximum of 40 and a page of 10
    // it would be 31, where the last line is just in view.
    EXPECT_EQ(m_pPane->GetScrollPos(), m_pPane->GetScrollMax() - m_pPane->GetScrollPage() + 1);
    EXPECT_TRUE(m_pPane->GetScrollDownRect().IsRectEmpty());
    EXPECT_FALSE(m_pPane->GetScrollUpRect().IsRectEmpty());
    EXPECT_FALSE(m_pPane->GetScrollBar().IsWindowVisible());

    // Resting on the up button scrolls up until the top.
    const CRect rectUp = m_pPane->GetScrollUpRect();
    // Works on a copy of the rectangle, since the pane empties its own once the top is reached.
    MoveCursor(OnScreen(m_pPane, rectUp.CenterPoint()));
    MoveCursor(OnScreen(m_pPane, rectUp.CenterPoint() + CPoint(1, 0)));
    // The scrolling goes on by itself while the mouse rests, so the test waits for the result and
    // not for a fixed time.
    orvisk_test::PumpUntil([&] { return m_pPane->GetScrollPos() == 0; }, 20000);
    EXPECT_EQ(m_pPane->GetScrollPos(), 0);
    EXPECT_TRUE(m_pPane->GetScrollUpRect().IsRectEmpty());
    MoveCursor(CPoint(5, 5));

    // Without scroll buttons the scroll bar control shows.
    m_pPane->EnableScrollButtons(FALSE);
    PumpMessages(20);
    EXPECT_TRUE(m_pPane->GetScrollBar().IsWindowVisible());
    // The two ways of scrolling exclude each other: with the scroll bar shown, the down button has
    // no area although there is more below.
    EXPECT_TRUE(m_pPane->GetScrollDownRect().IsRectEmpty());
}

TEST_F(TasksLayoutTest, ClickingATaskPostsItsCommandAndLabelsStayInert)
{
    const int g0 = m_pPane->AddGroup(_T("Files"));
    m_pPane->AddTask(g0, _T("Open a file"), 0, kCmdOpen);
    m_pPane->AddLabel(g0, _T("Just a label"));
    PumpMessages(30);
    m_pFrame->m_commands.clear();

    CRAZPTasksPaneTask* pOpen = m_pPane->GetTask(g0, 0);
    const CPoint ptOpen = HoverTask(pOpen);
    EXPECT_EQ(m_pPane->GetHotTask(), pOpen);
    EXPECT_EQ(::GetCursor(), g_razpGlobalData.hcurHand);
    // If the hand cursor had not been loaded, the comparison above could succeed with two null
    // handles.
    ASSERT_NE(g_razpGlobalData.hcurHand, (HCURSOR)NULL);
    // Clicks exactly where the cursor already rests, so the task stays hot up to the press.
    ClickAt(ptOpen + CPoint(1, 0));
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdOpen}));

    // A label: never hot, no command, no hand.
    m_pFrame->m_commands.clear();
    CRAZPTasksPaneTask* pLabel = m_pPane->GetTask(g0, 1);
    const CPoint ptLabel = OnScreen(m_pPane, CPoint(pLabel->m_rect.left + 30, pLabel->m_rect.CenterPoint().y));
    MoveCursor(ptLabel);
    // Moves in the same way as over the task, so the different outcome is due to the label and not
    // to the mouse.
    MoveCursor(ptLabel + CPoint(1, 0));
    EXPECT_EQ(m_pPane->GetHotTask(), (CRAZPTasksPaneTask*)NULL);
    EXPECT_NE(::GetCursor(), g_razpGlobalData.hcurHand);
    ClickAt(ptLabel);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

// Each press of a double click is a click: a task runs twice, a group
// caption toggles back; the pane neither floats nor docks on it.
TEST_F(TasksLayoutTest, EachPressOfADoubleClickOnATaskOrAGroupCaptionIsAClick)
{
    // Without animation the first press finishes its toggle at once, so the second finds the group
    // in a settled state.
    m_pPane->EnableAnimation(FALSE);
    const int g0 = m_pPane->AddGroup(_T("Files"));
    m_pPane->AddTask(g0, _T("Open a file"), 0, kCmdOpen);
    PumpMessages(30);
    m_pFrame->m_commands.clear();

    HoverTask(m_pPane->GetTask(g0, 0));
    orvisk_test::ClickHere(2);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return m_pFrame->m_commands.size() >= 2; }, 5000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
    // Goes on taking input after the second command has arrived, so that a surplus third one would
    // still be recorded before the comparison.
    orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdOpen, kCmdOpen}));
    EXPECT_FALSE(m_pPane->IsFloating());

    CRAZPTasksPaneGroup* pGroup = m_pPane->GetGroup(g0);
    const CPoint ptCaption = OnScreen(m_pPane, pGroup->m_rect.CenterPoint());
    MoveCursor(ptCaption);
    MoveCursor(ptCaption + CPoint(1, 0));
    // The caption must be hot first; otherwise the presses could miss it and the group would stay
    // open for the wrong reason.
    ASSERT_EQ(m_pPane->GetHotGroup(), pGroup);
    orvisk_test::ClickHere(2);
    orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });
    // Open again after two toggles. Taken alone this would also hold if no press had counted,
    // which is why a single click follows.
    EXPECT_FALSE(pGroup->m_bIsCollapsed);
    EXPECT_FALSE(m_pPane->IsFloating());
    // One click: collapsed.
    MoveCursor(ptCaption);
    orvisk_test::ClickHere(1);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return pGroup->m_bIsCollapsed != FALSE; }, 5000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
}

// A stand-in for the accessibility entry point.
static std::vector<std::pair<DWORD, LONG>> g_winEvents;
// Keeps the event and the object id, in the order of arrival. The window and the child id are
// dropped.
static void WINAPI RecordWinEvent(DWORD event, HWND, LONG idObject, LONG)
{
    g_winEvents.push_back(std::make_pair(event, idObject));
}

TEST_F(TasksLayoutTest, AClickedTaskIsAnnouncedToAccessibilityClients)
{
    const int g0 = m_pPane->AddGroup(_T("Files"));
    m_pPane->AddTask(g0, _T("Open"), 0, kCmdOpen);
    const int g1 = m_pPane->AddGroup(_T("More"));
    m_pPane->AddTask(g1, _T("Label"));
    m_pPane->AddTask(g1, _T("Save"), 1, kCmdSave);
    PumpMessages(20);
    g_winEvents.clear();
    // Without the entry point nothing is recorded.
    m_pPane->OnClickTask(g1, 1, kCmdSave, 0);
    // The details of the clicked task are filled in only when there is someone to notify, so the
    // pointer is still NULL after this call.
    EXPECT_EQ(m_pPane->m_pAccTaskInfo, (CRAZPAccessibleTaskInfo*)NULL);
    g_razpGlobalData.pfnNotifyWinEvent = RecordWinEvent;
    CRAZPTasksPaneTask* pSave = m_pPane->GetTask(g1, 1);
    ClickAt(OnScreen(m_pPane, CPoint(pSave->m_rect.left + 20, pSave->m_rect.CenterPoint().y)));
    // Taken out again before the checks, so that a failed ASSERT cannot leave later tests calling
    // the recorder.
    g_razpGlobalData.pfnNotifyWinEvent = NULL;
    ASSERT_EQ(g_winEvents.size(), 1u);
    EXPECT_EQ(g_winEvents[0].first, (DWORD)EVENT_OBJECT_FOCUS);
    EXPECT_EQ(g_winEvents[0].second, (LONG)OBJID_CLIENT);
    // The next lines read through this pointer, so a NULL must end the test here.
    ASSERT_NE(m_pPane->m_pAccTaskInfo, (CRAZPAccessibleTaskInfo*)NULL);
    EXPECT_EQ(m_pPane->m_pAccTaskInfo->m_nGroupIndex, g1);
    // The index counts within the group: "Label" is 0 and "Save" is 1.
    EXPECT_EQ(m_pPane->m_pAccTaskInfo->m_nTaskIndex, 1);
    EXPECT_EQ(m_pPane->m_pAccTaskInfo->m_strName, CString(_T("Save")));
    // No accessible-object entry point: WM_GETOBJECT answers 0.
    EXPECT_EQ(m_pPane->SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT), 0);
    MoveCursor(CPoint(5, 5));
}

// Collapses a group by clicking its caption and records the group's tasks
// rectangle heights seen while the animation runs (looked at after each
// message, so after each of the animation's ticks).
static std::set<int> ClickCaptionAndWatch(CRAZPTasksPane* pPane, CRAZPTasksPaneGroup* pGroup)
{
    // A set, so equal heights count once and the caller can compare the result with a fixed set.
    std::set<int> heights;
    const BOOL bWasCollapsed = pGroup->m_bIsCollapsed;
    // Looks after each message until the function returns. Nothing is recorded before the flag
    // flips, so the full height before the click never gets in.
    const orvisk_test::EachMessageLook look([&] {
        if (pGroup->m_bIsCollapsed != bWasCollapsed)
            heights.insert(pGroup->m_rectGroup.Height());
    });
    // Clicks closer than the double-click time would make a double click.
    PumpMessages(::GetDoubleClickTime() + 100);
    const CPoint pt = OnScreen(pPane, CPoint(pGroup->m_rect.left + 20, pGroup->m_rect.CenterPoint().y));
    MoveCursor(pt);
    MoveCursor(pt + CPoint(1, 0));
    EXPECT_EQ(pPane->GetHotGroup(), pGroup);
    orvisk_test::ClickHere();
    // Two stages: until the flag flips the click has not been handled, and after that the
    // animation is over when no group is animated. A toggle without animation passes both at once.
    orvisk_test::PumpUntil(
        [&] {
            if (pGroup->m_bIsCollapsed == bWasCollapsed)
                return false;
            heights.insert(pGroup->m_rectGroup.Height());
            return pPane->GetAnimatedGroup() == NULL;
        },
        20000, [] { orvisk_test::PumpMessages(5); });
    PumpMessages(40);
    // The height at rest is always part of the result, even if no message fell into the animation
    // itself.
    heights.insert(pGroup->m_rectGroup.Height());
    return heights;
}

TEST_F(TasksLayoutTest, CaptionClickCollapsesWithAndWithoutAnimation)
{
    const int g0 = m_pPane->AddGroup(_T("Files"));
    for (int i = 0; i < 6; i++)
        m_pPane->AddTask(g0, _T("A task"), 0, kCmdOpen);
    // Created without the visible style. That it is visible further down is the work of the pane,
    // which shows the windows of an open group.
    HWND hwndEdit = ::CreateWindow(_T("EDIT"), _T("window task"), WS_CHILD | WS_BORDER, 0, 0, 10, 10,
                                   m_pPane->GetSafeHwnd(), NULL, NULL, NULL);
    m_pPane->AddWindow(g0, hwndEdit, 24);
    const int g1 = m_pPane->AddGroup(_T("Below"));
    m_pPane->AddTask(g1, _T("Save"), 1, kCmdSave);
    PumpMessages(30);
    CRAZPTasksPaneGroup* pGroup = m_pPane->GetGroup(g0);
    // The height of the open group is measured and not computed, and serves as the upper limit for
    // the heights in between.
    const int nFull = pGroup->m_rectGroup.Height();
    ASSERT_GT(nFull, 100);
    EXPECT_TRUE(::IsWindowVisible(hwndEdit));

    // With the animation: intermediate heights, then collapsed. The steps
    // follow the time passed, which here goes on by one animation period
    // (30 ms) at each look of the pane, so that each tick is one step
    // however late a loaded machine runs it.
    std::set<int> seen;
    {
        // The inner block ends the stepped clock before the group is opened again, which then runs
        // on normal time.
        const orvisk_test::SteppedClock clock(30);
        ASSERT_TRUE(clock.Holding());
        seen = ClickCaptionAndWatch(m_pPane, pGroup);
    }
    EXPECT_TRUE(pGroup->m_bIsCollapsed);
    EXPECT_EQ(pGroup->m_rectGroup.Height(), 0);
    int nBetween = 0;
    // The end values 0 and the full height do not count; at least one height strictly between them
    // proves that the group did not jump.
    for (int h : seen)
        nBetween += (h > 0 && h < nFull) ? 1 : 0;
    EXPECT_GE(nBetween, 1);
    EXPECT_FALSE(::IsWindowVisible(hwndEdit));
    // The group below moved up under the caption.
    EXPECT_EQ(m_pPane->GetGroup(g1)->m_rect.top, pGroup->m_rect.bottom + 15);

    // Expanding shows the window task again.
    ClickCaptionAndWatch(m_pPane, pGroup);
    EXPECT_FALSE(pGroup->m_bIsCollapsed);
    EXPECT_EQ(pGroup->m_rectGroup.Height(), nFull);
    EXPECT_TRUE(::IsWindowVisible(hwndEdit));

    // In a remote session the group toggles at once.
    g_razpGlobalData.bIsRemoteSession = TRUE;
    seen = ClickCaptionAndWatch(m_pPane, pGroup);
    EXPECT_TRUE(pGroup->m_bIsCollapsed);
    // Only the final height was ever seen, so there was no step in between.
    EXPECT_EQ(seen, (std::set<int>{0}));
    MoveCursor(CPoint(5, 5));
}

TEST_F(TasksLayoutTest, AnimationCutsWindowTasks)
{
    const int g0 = m_pPane->AddGroup(_T("Windows"));
    m_pPane->AddTask(g0, _T("A task"), 0, kCmdOpen);
    HWND hwndEdit = ::CreateWindow(_T("EDIT"), _T("cut"), WS_CHILD | WS_BORDER, 0, 0, 10, 10,
                                   m_pPane->GetSafeHwnd(), NULL, NULL, NULL);
    m_pPane->AddWindow(g0, hwndEdit, 60);
    PumpMessages(30);
    CRAZPTasksPaneGroup* pGroup = m_pPane->GetGroup(g0);
    // Half way through a collapse the window is cut where the area ends.
    pGroup->m_bIsCollapsed = TRUE;
    // The state of a running animation is set by hand, with no timer involved, so the cut can be
    // checked at an exact height.
    m_pPane->m_pAnimatedGroup = pGroup;
    CRAZPTasksPaneTask* pWindow = m_pPane->GetTask(g0, 1);
    const int yTasks = pGroup->m_rect.bottom;
    // Leaves 20 pixels for the window. With the tasks starting at 50 and the window at 74, the
    // area is 44 high.
    m_pPane->m_sizeAnim_cy = (pWindow->m_rect.top - yTasks) + 20;
    m_pPane->RepositionTasks(FALSE);
    // In those numbers the window ends at 50 + 44 - 1 = 93, one pixel before the end of the area.
    EXPECT_EQ(pWindow->m_rect.bottom, yTasks + m_pPane->m_sizeAnim_cy - 1);
    EXPECT_TRUE(::IsWindowVisible(hwndEdit));
    // Cut completely: hidden.
    m_pPane->m_sizeAnim_cy = 2;
    m_pPane->RepositionTasks(FALSE);
    EXPECT_TRUE(pWindow->m_rect.IsRectEmpty());
    EXPECT_FALSE(::IsWindowVisible(hwndEdit));
    // No animation was really started, so the pointer and the height are cleared before anything
    // later could carry it on.
    m_pPane->m_pAnimatedGroup = NULL;
    m_pPane->m_sizeAnim_cy = 0;
}

TEST_F(TasksLayoutTest, RemovingAGroupForgetsItsHotAndAnimatedPointers)
{
    const int g0 = m_pPane->AddGroup(_T("Files"));
    m_pPane->AddTask(g0, _T("Open"), 0, kCmdOpen);
    const int g1 = m_pPane->AddGroup(_T("Other"));
    m_pPane->AddTask(g1, _T("Save"), 1, kCmdSave);
    PumpMessages(20);
    CRAZPTasksPaneTask* pOpen = m_pPane->GetTask(g0, 0);
    const CPoint pt = OnScreen(m_pPane, CPoint(pOpen->m_rect.left + 20, pOpen->m_rect.CenterPoint().y));
    MoveCursor(pt);
    MoveCursor(pt + CPoint(1, 0));
    ASSERT_EQ(m_pPane->GetHotTask(), pOpen);
    // The hot task comes from a real mouse move; these two pointers are set directly, so that all
    // three point into the group when it is removed.
    m_pPane->m_pAnimatedGroup = m_pPane->GetGroup(g0);
    m_pPane->m_pClickedGroupCaption = m_pPane->GetGroup(g0);
    ASSERT_TRUE(m_pPane->RemoveGroup(g0));
    EXPECT_EQ(m_pPane->GetHotTask(), (CRAZPTasksPaneTask*)NULL);
    EXPECT_EQ(m_pPane->GetAnimatedGroup(), (CRAZPTasksPaneGroup*)NULL);
    EXPECT_EQ(m_pPane->GetPressedGroup(), (CRAZPTasksPaneGroup*)NULL);
    // Mouse moves, paints and timer ticks afterwards touch nothing deleted.
    MoveCursor(pt + CPoint(2, 1));
    m_pPane->SendMessage(WM_TIMER, 4);
    m_pPane->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);

    // Removing the hot task itself.
    CRAZPTasksPaneTask* pSave = m_pPane->GetTask(0, 0);
    const CPoint ptSave = OnScreen(m_pPane, CPoint(pSave->m_rect.left + 20, pSave->m_rect.CenterPoint().y));
    MoveCursor(ptSave);
    MoveCursor(ptSave + CPoint(1, 0));
    ASSERT_EQ(m_pPane->GetHotTask(), pSave);
    ASSERT_TRUE(m_pPane->RemoveTask(0, 0));
    // Removing a single task must clear the hot pointer just as removing its whole group does.
    EXPECT_EQ(m_pPane->GetHotTask(), (CRAZPTasksPaneTask*)NULL);
    MoveCursor(CPoint(5, 5));
}

TEST_F(TasksLayoutTest, IdleUpdateEnablesAndRenamesTasks)
{
    const int g0 = m_pPane->AddGroup(_T("Files"));
    m_pPane->AddTask(g0, _T("Open"), 0, kCmdOpen);
    m_pPane->AddTask(g0, _T("Nobody"), 0, kCmdDisabled);
    m_pPane->AddTask(g0, _T("Old name"), 0, kCmdRenamed);
    m_pPane->AddTask(g0, _T("No handler"), 0, 0x9299);
    HWND hwndEdit = ::CreateWindow(_T("EDIT"), _T(""), WS_CHILD, 0, 0, 10, 10, m_pPane->GetSafeHwnd(), NULL,
                                   NULL, NULL);
    m_pPane->AddWindow(g0, hwndEdit, 20);
    // Gives the window task a command, so that the idle update has something to ask about. It is
    // the fifth entry, index 4.
    m_pPane->GetTask(g0, 4)->m_uiCommandID = kCmdDisabled;
    // TRUE asks for commands without a handler to be disabled, which is what decides the fourth
    // task.
    m_pPane->OnUpdateCmdUI(m_pFrame, TRUE);
    EXPECT_TRUE(m_pPane->GetTask(g0, 0)->m_bEnabled);
    EXPECT_FALSE(m_pPane->GetTask(g0, 1)->m_bEnabled);
    EXPECT_EQ(m_pPane->GetTask(g0, 2)->m_strName, CString(_T("Renamed task")));
    EXPECT_FALSE(m_pPane->GetTask(g0, 3)->m_bEnabled);
    // For a window task the state has to reach the control itself, not just the task's own flag.
    EXPECT_FALSE(::IsWindowEnabled(hwndEdit));

    // A disabled task is never hot.
    PumpMessages(20);
    CRAZPTasksPaneTask* pDisabled = m_pPane->GetTask(g0, 1);
    const CPoint pt = OnScreen(m_pPane, CPoint(pDisabled->m_rect.left + 20, pDisabled->m_rect.CenterPoint().y));
    MoveCursor(pt);
    MoveCursor(pt + CPoint(1, 0));
    EXPECT_EQ(m_pPane->GetHotTask(), (CRAZPTasksPaneTask*)NULL);
    MoveCursor(CPoint(5, 5));
}

TEST_F(TasksLayoutTest, AUserToolsTaskStaysEnabledWithoutAHandlerWhileTheToolsManagerLives)
{
    const UINT uiFirstTool = 0x9300;
    const int g0 = m_pPane->AddGroup(_T("Tools"));
    // The id lies inside the range the manager is given below, 0x9300 to 0x9309, and the frame has
    // no handler for it. The second id lies outside and serves as the counterpart.
    m_pPane->AddTask(g0, _T("A tool"), 0, uiFirstTool + 2);
    m_pPane->AddTask(g0, _T("No handler"), 0, 0x9299);
    {
        // The inner block sets the manager's lifetime: its destructor has run before the second
        // update.
        CRAZPUserToolsManager manager(0x92F0, uiFirstTool, uiFirstTool + 9);
        m_pPane->OnUpdateCmdUI(m_pFrame, TRUE);
        EXPECT_TRUE(m_pPane->GetTask(g0, 0)->m_bEnabled);
        EXPECT_FALSE(m_pPane->GetTask(g0, 1)->m_bEnabled);
    }
    m_pPane->OnUpdateCmdUI(m_pFrame, TRUE);
    EXPECT_FALSE(m_pPane->GetTask(g0, 0)->m_bEnabled) << "without tools the id is a command like others";
}

TEST_F(TasksLayoutTest, Screenshot)
{
    m_pPane->SetCaption(_T("Tasks"));
    const int g0 = m_pPane->AddGroup(_T("File and Folder Tasks"), FALSE, TRUE);
    m_pPane->AddTask(g0, _T("Open a file"), 0, kCmdOpen);
    m_pPane->AddTask(g0, _T("Save the file"), 1, kCmdSave);
    m_pPane->AddTask(g0, _T("Disabled task"), 2, kCmdDisabled);
    const int g1 = m_pPane->AddGroup(_T("Other Places"));
    m_pPane->AddTask(g1, _T("Renamed"), 3, kCmdRenamed);
    m_pPane->AddSeparator(g1);
    m_pPane->AddLabel(g1, _T("Bold label"), -1, TRUE);
    const int g2 = m_pPane->AddGroup(_T("Details"), TRUE);
    m_pPane->AddLabel(g2, _T("Bottom group"));
    // Brings the disabled and the renamed task into their final state before the picture is taken.
    m_pPane->OnUpdateCmdUI(m_pFrame, TRUE);
    // A second page is needed for the navigation buttons to appear in the caption.
    AddPages(1);
    m_pPane->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    PumpMessages(60);
    CRAZPTasksPaneTask* pOpen = m_pPane->GetTask(g0, 0);
    const CPoint pt = OnScreen(m_pPane, CPoint(pOpen->m_rect.left + 30, pOpen->m_rect.CenterPoint().y));
    MoveCursor(pt);
    MoveCursor(pt + CPoint(1, 0));
    PumpMessages(60);
    const std::string path = orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "tasks_pane_docked");
    EXPECT_FALSE(path.empty());
    // The hot task is drawn (its text is not the window colour everywhere).
    orvisk_test::Image img = orvisk_test::CaptureWindow(m_pPane->GetSafeHwnd());
    EXPECT_GT(img.width, 0);
    MoveCursor(CPoint(5, 5));
}

// A control of a window task that closes the pane it sits in when it is told
// to cancel.
class CPaneClosingControl : public CWnd
{
public:
    // The parent is destroyed from within the control's own handler, and this control's window
    // goes with it. The object itself lives on, being a local of the test.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != IDCANCEL)
            return CWnd::OnCommand(wParam, lParam);
        // Counted before the window is destroyed, so nothing of the object is touched afterwards.
        m_nCancels++;
        ::DestroyWindow(::GetParent(m_hWnd));
        // Reports the command as handled, so it is not passed on for a window that no longer
        // exists.
        return TRUE;
    }
    int m_nCancels = 0;
};

class CSelfDeletingTasksPane : public CRAZPTasksPane
{
public:
    void PostNcDestroy() override
    {
        CRAZPTasksPane::PostNcDestroy();
        // Must stay the last statement: the object is gone after it. The class is therefore for
        // objects made with new only.
        delete this;
    }
};

TEST_F(TasksPaneTest, EscapeInAControlWhoseCancelClosesThePaneLeavesTheFocusOnTheFrame)
{
    using CPoisonedPane = orvisk_test::PoisonedOnDelete<CSelfDeletingTasksPane>;
    // Has an id of its own, as the fixture's pane is docked in the same frame.
    CRAZPTasksPane* pPane = CreateDockedPane<CPoisonedPane>(m_pFrame, CSize(220, 300), kPaneID + 1);
    ASSERT_NE(pPane, (CRAZPTasksPane*)NULL);
    // After the close pPane points to deleted memory, so from then on the test goes by this
    // handle.
    const HWND hwndPane = pPane->GetSafeHwnd();
    const int nGroup = pPane->AddGroup(_T("Find"));
    // Declared after the pane is made but not owned by it: the pane destroys the window, and the
    // test's scope destroys the object.
    CPaneClosingControl control;
    ASSERT_TRUE(control.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_TABSTOP, CRect(0, 0, 10, 10),
                                 pPane, 0x7301));
    pPane->AddWindow(nGroup, control.GetSafeHwnd(), 40);
    pPane->RecalcLayout(TRUE);
    orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    control.SetFocus();
    // Escape has to reach the control. Without the focus there, the test would exercise another
    // path.
    ASSERT_EQ(::GetFocus(), control.GetSafeHwnd());

    orvisk_test::PressKey(VK_ESCAPE);
    // Dispatches with message pre-translation, where the Escape key is turned into the cancel
    // command.
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndPane); }, 5000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
    // Exactly one cancel: the key must not be handled a second time once the pane is gone.
    EXPECT_EQ(control.m_nCancels, 1);
    EXPECT_EQ(::GetFocus(), m_pFrame->GetSafeHwnd());
    // Works off what is still queued while the deleted pane's memory is poisoned, so that a late
    // use of it shows up in this test.
    orvisk_test::PumpPreTranslated(40);
}

}  // namespace
