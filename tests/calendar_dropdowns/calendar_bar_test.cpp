// Calendar bar, calendar popup and calendar menu button in a host frame with
// a toolbar holding two calendar menu buttons of one command and a calendar
// bar of the same command; a calendar bar as a control of a test dialog.
#include "RAZPCalendarBar.h"
#include "RAZPFrameList.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "dock_test_host.h"
#include "dropdown_dialog.h"
#include <gtest/gtest.h>
#include "screenshot.h"
#include "test_clock.h"
#include "framework_pump.h"
#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace dock_test;

// Both toolbar buttons and the calendar bar of the fixture carry this one command. Sharing it is
// what lets the tests check that a day chosen in one control reaches the others and the date that
// RAZPGetCalendarDateByCommand returns.
const UINT kCmdDate = 0x7300;
const UINT kToolbarID = 0xE810;
const UINT kBarID = 0xE811;

// Host frame that records what the calendar controls send it, so a test can count commands,
// selection notices and popups about to show. Tests reset the counters just before the action they
// measure, because building the controls and opening popups may add to them.
class CDateHost : public CHostFrame
{
public:
    // Keeps the low word, which is the command ID, and reports the command as handled without
    // calling the base class. A command sent twice therefore shows up as two entries.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        (void)lParam;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZM_CALENDAR_ON_SELCHANGED)
        {
            m_nSelChanged++;
            // Runs once; the handler may destroy what sent the notice.
            std::function<void()> onSelChanged = std::move(m_onSelChanged);
            // A moved-from std::function is left in an unspecified state, so it is emptied
            // explicitly. Doing it before the call keeps a notice raised inside the handler from
            // running that handler again.
            m_onSelChanged = nullptr;
            if (onSelChanged)
                onSelChanged();
        }
        return CHostFrame::WindowProc(message, wParam, lParam);
    }
    BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        m_nPopupsShowing++;
        return CHostFrame::NotifyPopupMenuShowing(pPopup);
    }
    // Command IDs in order of arrival. Tests compare the whole vector, which catches a missing, a
    // repeated and a foreign command alike.
    std::vector<UINT> m_commands;
    int m_nSelChanged = 0;
    int m_nPopupsShowing = 0;
    std::function<void()> m_onSelChanged;  // the next selection notice's handler
};

// A menu bar that goes with its window.
class CDateMenuBar : public CRAZPMenuBar
{
public:
    // PostNcDestroy comes after the window's last message, so the object can delete itself here.
    // It has to be created with new, and no pointer to it may be used once the window is
    // destroyed.
    void PostNcDestroy() override { delete this; }
    // Index of the hot button, -1 when there is none.
    int GetHotIndex() const { return m_iHot; }
};

// The menu button's four kept integers, which only its copy and its record
// use, reached through a test subclass.
struct KeptIntegers : public CRAZPCalendarMenuButton
{
    // The member pointer is named through the derived class, which is what access to a protected
    // member requires, but its type belongs to the base. It can thus be applied to a plain button
    // without a cast. The index is not checked and must be 0 to 3.
    static int& Of(CRAZPCalendarMenuButton* pButton, int i) { return (pButton->*(&KeptIntegers::m_nKept))[i]; }
};

// Fixture with real windows and real mouse input: a toolbar with two buttons docked at the top, a
// calendar bar docked at the left, one command for all three. The date of a command is shared
// beyond a single control, so tests set the dates they depend on instead of counting on a fresh
// start.
class CalendarBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CDateHost;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Calendar host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                     CRect(60, 40, 700, 560)));
        m_pFrame->m_pView = new CColorView(kViewColor);
        // AFX_IDW_PANE_FIRST marks the view as the pane that takes the space the docked bars leave
        // over.
        m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pToolBar = new CRAZPToolBar;
        ASSERT_TRUE(m_pToolBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kToolbarID));
        m_pToolBar->SetWindowText(_T("Dates"));
        m_pButton1 = new CRAZPCalendarMenuButton(kCmdDate, _T("Date"));
        m_pButton2 = new CRAZPCalendarMenuButton(kCmdDate, _T("Due"));
        // The tests keep using m_pButton1 and m_pButton2 as the toolbar's live buttons after this,
        // so the toolbar has to work with these objects themselves.
        m_pToolBar->InsertButton(*m_pButton1);
        m_pToolBar->InsertButton(*m_pButton2);
        m_pToolBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pToolBar, AFX_IDW_DOCKBAR_TOP);
        m_pToolBar->AdjustLayout();
        // Constructed with a date, this bar sends the command but no selection notice to its
        // owner, unlike the default-constructed bars in later tests. Any count in m_nSelChanged
        // therefore comes from another bar.
        m_pBar = new CRAZPCalendarBar(CDateTime(2024, 3, 1, 0, 0, 0), kCmdDate);
        ASSERT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, kBarID, FALSE));
        m_pBar->SetOwner(m_pFrame);
        m_pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
        // Real mouse input needs the frame in front and its layout and first painting done, hence
        // the activation and the pumping before any test body runs.
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        orvisk_test::PumpPreTranslated(40);
    }
    void TearDown() override
    {
        // Undone here as well as in the customize test, since a failed assertion leaves a test
        // body early and would keep customize mode on for the tests that follow.
        g_pToolbarCustomizeWnd = 0;
        // A drag that was cut short can leave the mouse captured, which would divert the clicks of
        // the next test.
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);  // the bars go with their windows' frame
    }
    // Clicks a day of a calendar with the real mouse.
    static void ClickDay(CRAZPCalendar& calendar, int nYear, int nMonth, int nDay)
    {
        RECT rc;
        // An assertion that fails here returns from this helper alone. The calling test goes on,
        // and its own expectations then fail for want of the click.
        ASSERT_TRUE(calendar.GetDayRect(nYear, nMonth, nDay, rc));
        CPoint pt = CRect(rc).CenterPoint();
        calendar.ClientToScreen(&pt);
        MoveCursor(pt);
        // The click may close a popup and destroy the calendar with it, so the reference is not
        // touched from here on.
        orvisk_test::ClickHere();
        orvisk_test::PumpPreTranslated(120);
    }
    // Compares the calendar day and ignores the time, so 10 May 9:30 and 10 May 0:00 are the same
    // day.
    static BOOL SameDay(const CDateTime& a, int nYear, int nMonth, int nDay)
    {
        return a.GetYear() == nYear && a.GetMonth() == nMonth && a.GetDay() == nDay;
    }
    CDateHost* m_pFrame = NULL;
    CRAZPToolBar* m_pToolBar = NULL;
    CRAZPCalendarMenuButton* m_pButton1 = NULL;
    CRAZPCalendarMenuButton* m_pButton2 = NULL;
    CRAZPCalendarBar* m_pBar = NULL;
};

// One month with the calendar's margins round it (2 pixels unless set), in
// either orientation.
TEST_F(CalendarBarTest, TheBarIsOneMonthWithTheCalendarsMarginsRoundIt)
{
    CRAZPCalendar& calendar = m_pBar->GetCalendar();
    // The sizes expected below leave no room for a Today button, so the test first makes sure
    // there is none.
    ASSERT_FALSE(calendar.IsTodayButton());
    CSize sizeMonth = calendar.GetMonthSize();
    ASSERT_GT(sizeMonth.cx, 0);
    // Two pixels on each side add 4 to the width and 4 to the height.
    EXPECT_EQ(CSize(sizeMonth.cx + 4, sizeMonth.cy + 4), m_pBar->CalcSize(FALSE));
    EXPECT_EQ(CSize(sizeMonth.cx + 4, sizeMonth.cy + 4), m_pBar->CalcSize(TRUE));
    // Margins of 9 and 6 count on both sides: 2 * 9 = 18 across and 2 * 6 = 12 down. The month
    // size is read again so that the comparison uses the current value.
    calendar.SetMargins(9, 6);
    sizeMonth = calendar.GetMonthSize();
    EXPECT_EQ(CSize(sizeMonth.cx + 18, sizeMonth.cy + 12), m_pBar->CalcSize(FALSE));
}

// On a menu bar the button cancels another open menu, becomes the bar's hot
// button while its popup is open and leaves it none when a second click closes
// the popup, repainting itself each time.
TEST_F(CalendarBarTest, OnAMenuBarTheButtonCancelsTheOtherMenuAndIsHotWhileOpen)
{
    CDateMenuBar* pMenuBar = new CDateMenuBar;
    ASSERT_TRUE(pMenuBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE813));
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenu(hFile, MF_STRING, 0x7310, _T("Open"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hFile, _T("File"));
    pMenuBar->CreateFromMenu(hMenu, TRUE, FALSE);
    CRAZPCalendarMenuButton* pNewDate = new CRAZPCalendarMenuButton(kCmdDate, _T("Date"));
    // Whether the command has an image depends on what earlier tests gave it.
    const BOOL bShowImageBefore = pNewDate->m_bShowImage;
    const int iDate = pMenuBar->InsertButton(*pNewDate);
    // The File menu built above holds index 0, so the date button has to come after it.
    ASSERT_GE(iDate, 1);
    m_pFrame->DockControlBar(pMenuBar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    pMenuBar->AdjustLayout();
    orvisk_test::PumpPreTranslated(40);
    // The buttons are taken from the bar by index once the layout is done. DYNAMIC_DOWNCAST gives
    // NULL for a button of another class, which the assertion below turns into a failure.
    CRAZPToolbarMenuButton* pFile = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pMenuBar->GetButton(0));
    CRAZPCalendarMenuButton* pDate = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, pMenuBar->GetButton(iDate));
    ASSERT_TRUE(pFile != NULL && pDate != NULL);
    // On the menu bar it shows its text and keeps its image, with the arrow.
    EXPECT_TRUE(pDate->m_bShowText);
    EXPECT_EQ(bShowImageBefore, pDate->m_bShowImage);
    EXPECT_TRUE(pDate->m_bDrawDownArrow);

    // Opens the other menu first, so that the click on the date button has something to cancel.
    ASSERT_TRUE(pFile->OpenPopupMenu(pMenuBar));
    orvisk_test::PumpPreTranslated(60);
    ASSERT_EQ(pMenuBar->GetDroppedDownMenu(), pFile);

    EXPECT_TRUE(pDate->OnClick(pMenuBar, FALSE));
    orvisk_test::PumpPreTranslated(60);
    EXPECT_EQ(pFile->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    ASSERT_NE(pDate->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    // Keeps the window handle because the popup object may be gone after the second click;
    // IsWindow can still be asked about a handle.
    HWND hwndPopup = pDate->GetPopupMenu()->GetSafeHwnd();
    EXPECT_EQ(pMenuBar->GetDroppedDownMenu(), pDate);
    EXPECT_EQ(pMenuBar->GetHotIndex(), iDate);

    // Paints whatever is pending, so the update region read after the second click holds just what
    // that click invalidated. No messages are pumped in between, as a paint would empty the
    // region.
    pMenuBar->UpdateWindow();
    EXPECT_TRUE(pDate->OnClick(pMenuBar, FALSE));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(pDate->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pMenuBar->GetHotIndex(), -1);
    CRect rectUpdate;
    ::GetUpdateRect(pMenuBar->GetSafeHwnd(), rectUpdate, FALSE);
    CRect rectButton = pDate->Rect();
    rectButton.InflateRect(4, 4);
    CRect rectClient;
    pMenuBar->GetClientRect(rectClient);
    // Clipped to the client area, since an update rectangle does not reach beyond it.
    rectButton &= rectClient;
    // The union equals rectUpdate exactly when the button lies inside it. With an update of 0 to
    // 100 across, a button from 40 to 80 changes nothing, while one reaching 110 would widen the
    // union and fail.
    EXPECT_EQ(rectUpdate | rectButton, rectUpdate);
    orvisk_test::PumpPreTranslated(30);
}

// The popup is activated with the frame that overrides the top-level frame
// while one is set.
TEST_F(CalendarBarTest, ThePopupGoesToTheFrameThatOverridesTheTopLevelOne)
{
    CDateHost* pOther = new CDateHost;
    ASSERT_TRUE(pOther->Create(NULL, _T("Other frame"), WS_POPUP | WS_BORDER, CRect(0, 0, 200, 100)));
    // Both frames count the popups about to show, so the two counters tell which one was asked.
    g_pActiveInPlaceFrame = pOther;
    m_pFrame->m_nPopupsShowing = 0;
    const BOOL bOpened = m_pButton1->OpenPopupMenu(m_pToolBar);
    // Cleared before any pumping or checking, so that nothing later finds the global still
    // pointing at this short-lived frame.
    g_pActiveInPlaceFrame = NULL;
    orvisk_test::PumpPreTranslated(60);
    EXPECT_TRUE(bOpened);
    EXPECT_GE(pOther->m_nPopupsShowing, 1);
    EXPECT_EQ(m_pFrame->m_nPopupsShowing, 0);
    // The popup may have closed during the pumping, so it is closed here just if it is still open.
    if (m_pButton1->GetPopupMenu() != NULL)
        m_pButton1->GetPopupMenu()->SendMessage(WM_CLOSE);
    orvisk_test::PumpPreTranslated(30);
    pOther->DestroyWindow();
}

// Follows one click through the whole chain: the popup's calendar, its button, the other button,
// the stand-alone bar, the date kept for the command, one command to the frame, and the end of the
// popup.
TEST_F(CalendarBarTest, ADayInAPopupUpdatesEveryButtonTheBarAndTheMapAndClosesItself)
{
    m_pButton1->SetDate(CDateTime(2024, 5, 10, 9, 30, 0), FALSE);
    ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar));
    orvisk_test::PumpPreTranslated(100);
    CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
    ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
    // Read before the click, which destroys the popup; pPopup and calendar are not used after it.
    HWND hwndPopup = pPopup->GetSafeHwnd();
    CRAZPCalendar& calendar = static_cast<CRAZPCalendarBar*>(pPopup->GetMenuBar())->GetCalendar();
    // The popup opens at the button's month with no day selected.
    EXPECT_EQ(calendar.GetFirstMonth(), 5);
    EXPECT_EQ(calendar.GetFirstYear(), 2024);
    EXPECT_TRUE(calendar.GetDate() == CDateTime());
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    const std::string path = orvisk_test::SaveScreenPng(rectPopup, "calendar_popup");
    EXPECT_FALSE(path.empty());

    m_pFrame->m_commands.clear();
    ClickDay(calendar, 2024, 5, 21);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_TRUE(SameDay(m_pButton1->GetDate(), 2024, 5, 21));
    EXPECT_TRUE(SameDay(m_pButton2->GetDate(), 2024, 5, 21));
    EXPECT_TRUE(SameDay(m_pBar->GetCalendar().GetDate(), 2024, 5, 21));
    CDateTime mapped;
    ASSERT_TRUE(RAZPGetCalendarDateByCommand(kCmdDate, mapped));
    EXPECT_TRUE(SameDay(mapped, 2024, 5, 21));
    // One entry, although two buttons and a bar took the new date: passing the date on must not
    // send the command again.
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdDate}));
    // Parks the cursor away from the controls so that hovering does not affect what runs next.
    MoveCursor(CPoint(5, 5));
}

// A day chosen in a popup reaches a calendar bar of the command that notifies
// its owner, and the owner's handler destroys the toolbar holding the popup's
// button (the object, or only its window) or the popup itself: the popup
// closes, the date is kept everywhere still alive, and no command comes from
// a button that has gone.
TEST_F(CalendarBarTest, ADayInAPopupClosesItselfWithoutACommandWhenAnOwnersNoticeDestroysItsToolbarOrIt)
{
    // ToolbarObject destroys the window and deletes the object within the notice, ToolbarWindow
    // leaves the object alive without a window, and Popup removes the popup while its button
    // stays.
    enum Destroyed { ToolbarObject, ToolbarWindow, Popup };
    const struct
    {
        const char* pszName;
        Destroyed destroyed;
    } cases[] = {
        {"toolbar deleted", ToolbarObject},
        {"toolbar window destroyed", ToolbarWindow},
        {"popup destroyed", Popup},
    };
    // Default-constructed, so it notifies its owner. It stays alive through all the cases and is
    // the source of the notice in which the handler does its destroying.
    CRAZPCalendarBar* pNotifying = new CRAZPCalendarBar;
    pNotifying->SetCommandID(kCmdDate);
    ASSERT_TRUE(pNotifying->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT, 0xE814, FALSE));
    pNotifying->SetOwner(m_pFrame);
    ASSERT_TRUE(pNotifying->IsNotifyOwner());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRAZPToolBar* pToolBar = new CRAZPToolBar;
        ASSERT_TRUE(pToolBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE815));
        CRAZPCalendarMenuButton* pButton = new CRAZPCalendarMenuButton(kCmdDate, _T("When"));
        ASSERT_EQ(pToolBar->InsertButton(*pButton), 0);
        // This toolbar is never docked, so it gets its position and size by hand; the button needs
        // a real place for the popup to open from.
        pToolBar->SetWindowPos(NULL, 300, 200, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        pToolBar->AdjustLayout();
        pButton->SetDate(CDateTime(2024, 5, 10, 0, 0, 0), FALSE);
        const HWND hwndToolBar = pToolBar->GetSafeHwnd();
        ASSERT_TRUE(pButton->OpenPopupMenu(pToolBar));
        CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pButton->GetPopupMenu());
        ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        CRAZPCalendar& calendar = static_cast<CRAZPCalendarBar*>(pPopup->GetMenuBar())->GetCalendar();
        const HWND hwndCalendar = calendar.GetSafeHwnd();
        // The popup's calendar may appear after a delay, and a click before that would miss it.
        // The wait gives up after 5 seconds.
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return ::IsWindowVisible(hwndCalendar) != FALSE; }, 5000));
        orvisk_test::PumpPreTranslated(30);

        // Cleared after the popup has opened, so that opening it does not count.
        m_pFrame->m_commands.clear();
        m_pFrame->m_nSelChanged = 0;
        BOOL bHandled = FALSE;
        // The handler refers to locals of this pass of the loop, so it must run before the pass
        // ends; bHandled confirms below that it did. It runs while the click is still being
        // processed in the popup's calendar.
        m_pFrame->m_onSelChanged = [&] {
            bHandled = TRUE;
            if (c.destroyed == Popup)
                ::DestroyWindow(hwndPopup);
            else
                ::DestroyWindow(hwndToolBar);
            if (c.destroyed == ToolbarObject)
                delete pToolBar;
        };
        ClickDay(calendar, 2024, 5, 21);
        // Closing may take longer than the pumping in ClickDay, so the test waits for the window
        // itself to go.
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndPopup); }, 5000));
        orvisk_test::PumpPreTranslated(30);
        EXPECT_TRUE(bHandled);
        EXPECT_EQ(m_pFrame->m_nSelChanged, 1);
        // Holds for all three cases, including the one where the button is still there and just
        // its popup was destroyed.
        EXPECT_TRUE(m_pFrame->m_commands.empty());
        EXPECT_TRUE(SameDay(pNotifying->GetCalendar().GetDate(), 2024, 5, 21));
        EXPECT_TRUE(SameDay(m_pButton1->GetDate(), 2024, 5, 21));
        EXPECT_TRUE(SameDay(m_pBar->GetCalendar().GetDate(), 2024, 5, 21));
        CDateTime mapped;
        EXPECT_TRUE(RAZPGetCalendarDateByCommand(kCmdDate, mapped) && SameDay(mapped, 2024, 5, 21));
        // The button is read in the popup case alone. Once the toolbar has been deleted, pButton
        // may no longer be used.
        if (c.destroyed == Popup)
        {
            EXPECT_TRUE(SameDay(pButton->GetDate(), 2024, 5, 21));
        }
        // Cleans up what the handler left: nothing after ToolbarObject, the object after
        // ToolbarWindow, window and object after Popup.
        if (c.destroyed != ToolbarObject)
        {
            if (::IsWindow(hwndToolBar))
                pToolBar->DestroyWindow();
            delete pToolBar;
        }
        // The next case starts from another day.
        m_pButton1->SetDate(CDateTime(2024, 5, 10, 0, 0, 0), TRUE);
        orvisk_test::PumpPreTranslated(30);
    }
    // The bar does not delete itself with its window, so the test that created it deletes it.
    pNotifying->DestroyWindow();
    delete pNotifying;
    MoveCursor(CPoint(5, 5));
}

// The popup's calendar takes double clicks as the calendar does: two quick
// clicks on a month button move two months.
TEST_F(CalendarBarTest, ADoubleClickOnAMonthButtonOfThePopupMovesTwoMonths)
{
    // From May, two steps forward give 7 and two steps back give 3. A calendar that dropped the
    // second click of a double click would stop at 6 or 4.
    for (bool bNext : {true, false})
    {
        SCOPED_TRACE(bNext ? "next" : "previous");
        m_pButton1->SetDate(CDateTime(2024, 5, 10, 9, 30, 0), FALSE);
        ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar));
        orvisk_test::PumpPreTranslated(100);
        CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
        ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
        CRAZPCalendar& calendar = static_cast<CRAZPCalendarBar*>(pPopup->GetMenuBar())->GetCalendar();
        ASSERT_EQ(calendar.GetFirstMonth(), 5);
        CPoint pt = (bNext ? calendar.GetNextButtonRect() : calendar.GetPrevButtonRect()).CenterPoint();
        calendar.ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere(2);
        orvisk_test::PumpPreTranslated(100);
        // A month button must leave the same popup open, unlike a click on a day.
        ASSERT_EQ(m_pButton1->GetPopupMenu(), pPopup);
        EXPECT_EQ(calendar.GetFirstMonth(), bNext ? 7 : 3);
        pPopup->SendMessage(WM_CLOSE);
        // Waits out the system's double-click time, so that the first click of the next pass is
        // not paired with the last one of this pass.
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    }
    MoveCursor(CPoint(5, 5));
}

// The same spreading of a date as from a popup, but starting at the docked bar.
TEST_F(CalendarBarTest, ADayInTheStandAloneBarSendsOneCommand)
{
    m_pFrame->m_commands.clear();
    CRAZPCalendar& calendar = m_pBar->GetCalendar();
    // Day 12 exists in any month and differs from the 1st, the date the bar was built with.
    ClickDay(calendar, calendar.GetFirstYear(), calendar.GetFirstMonth(), 12);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdDate}));
    EXPECT_TRUE(SameDay(m_pButton1->GetDate(), calendar.GetFirstYear(), calendar.GetFirstMonth(), 12));
    EXPECT_TRUE(SameDay(m_pButton2->GetDate(), calendar.GetFirstYear(), calendar.GetFirstMonth(), 12));
    CDateTime mapped;
    ASSERT_TRUE(RAZPGetCalendarDateByCommand(kCmdDate, mapped));
    EXPECT_TRUE(SameDay(mapped, calendar.GetFirstYear(), calendar.GetFirstMonth(), 12));
    // Built with a date: no registered notifications to the owner.
    EXPECT_EQ(m_pFrame->m_nSelChanged, 0);
    const std::string path = orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "calendar_bar_host");
    EXPECT_FALSE(path.empty());
    EXPECT_FALSE(orvisk_test::SaveWindowPng(m_pToolBar->GetSafeHwnd(), "calendar_menu_buttons").empty());
    MoveCursor(CPoint(5, 5));
}

TEST_F(CalendarBarTest, NoPopupInCustomizeModeAndTearingOffGivesABar)
{
    g_pToolbarCustomizeWnd = 1;
    // Passes when the call fails, when no popup exists or when the popup has no live window. The
    // return value of OpenPopupMenu alone is not decisive.
    EXPECT_FALSE(m_pButton1->OpenPopupMenu(m_pToolBar) && m_pButton1->GetPopupMenu() != NULL &&
                 ::IsWindow(m_pButton1->GetPopupMenu()->GetSafeHwnd()));
    g_pToolbarCustomizeWnd = 0;
    orvisk_test::PumpPreTranslated(30);

    m_pButton1->SetDate(CDateTime(2023, 11, 3, 0, 0, 0), FALSE);
    ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar));
    orvisk_test::PumpPreTranslated(60);
    CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
    ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
    // A popup opens with no day selected, so one is set here to see whether the torn-off bar takes
    // it over.
    static_cast<CRAZPCalendarBar*>(pPopup->GetMenuBar())->GetCalendar().SetDate(CDateTime(2023, 11, 3, 0, 0, 0));
    // Makes the bar directly, without a mouse. The way there by dragging the caption has a test of
    // its own further down.
    CRAZPCalendarBar* pTorn = pPopup->CreateTearOffBar(m_pFrame, 0xE812, _T("Torn"));
    ASSERT_NE(pTorn, (CRAZPCalendarBar*)NULL);
    EXPECT_EQ(pTorn->GetCommandID(), kCmdDate);
    // Unlike the fixture's docked bar, a torn-off bar does notify its owner.
    EXPECT_TRUE(pTorn->IsNotifyOwner());
    EXPECT_TRUE(SameDay(pTorn->GetCalendar().GetDate(), 2023, 11, 3));
    CString strName;
    pTorn->GetWindowText(strName);
    EXPECT_EQ(strName, CString(_T("Torn")));
    pPopup->SendMessage(WM_CLOSE);
    orvisk_test::PumpPreTranslated(30);
    pTorn->DestroyWindow();
}

TEST_F(CalendarBarTest, ALoadedButtonTakesTheDateOfTheExistingOne)
{
    // With TRUE the date goes on to the other controls of the command, as the next line checks.
    m_pButton1->SetDate(CDateTime(2022, 7, 4, 0, 0, 0), TRUE);
    EXPECT_TRUE(SameDay(m_pButton2->GetDate(), 2022, 7, 4));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // A value other than 0 shows that the integer really travels through the record.
        KeptIntegers::Of(m_pButton1, 3) = 7;
        m_pButton1->Serialize(ar);
    }
    // The storing archive has gone out of scope by now and has flushed its buffer into the file;
    // rewinding earlier would leave data out.
    file.SeekToBegin();
    CRAZPCalendarMenuButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.m_nID, kCmdDate);
    EXPECT_EQ(KeptIntegers::Of(&loaded, 3), 7);
    // The date is the same at storing and at loading here. The stored-toolbar test below changes
    // it in between and so shows which of the two a loaded button takes.
    EXPECT_TRUE(SameDay(loaded.GetDate(), 2022, 7, 4));
}

TEST_F(CalendarBarTest, ABarAsADialogControlShowsOneBorderedMonthAndNotifiesTheDialog)
{
    // Today, whatever day the test runs on.
    const orvisk_test::FixedLocalTime today(2025, 7, 23);
    // The test is worth running only while the clock is held, because the day clicked later must
    // not be today.
    ASSERT_TRUE(today.Holding());
    CDropDownTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DROPDOWN_TEST, NULL));
    dlg.SetWindowPos(&CWnd::wndTop, 120, 90, 0, 0, SWP_NOSIZE);
    // Measured before the placeholder is hidden; the bar is created in exactly this rectangle.
    const CRect rectPlace = dlg.PlaceholderRect();
    dlg.GetDlgItem(IDC_TEST_CALENDAR_FRAME)->ShowWindow(SW_HIDE);
    CRAZPCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(&dlg, rectPlace, IDC_TEST_CALENDAR_BAR));
    orvisk_test::Activate(dlg.GetSafeHwnd());
    orvisk_test::PumpPreTranslated(60);
    CRAZPCalendar& calendar = bar.GetCalendar();
    EXPECT_TRUE(calendar.IsSingleMonthMode());
    EXPECT_NE(calendar.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(bar.GetCommandID(), (UINT)IDC_TEST_CALENDAR_BAR);
    EXPECT_EQ(bar.GetOwner(), &dlg);
    // The bar takes the placeholder's place; its calendar fills it.
    CRect rectBar, rectBarClient, rectCal;
    bar.GetWindowRect(rectBar);
    // Brings the bar's screen rectangle into the dialog's coordinates, in which the placeholder
    // was measured.
    dlg.ScreenToClient(rectBar);
    EXPECT_EQ(rectBar, rectPlace);
    bar.GetClientRect(rectBarClient);
    calendar.GetWindowRect(rectCal);
    EXPECT_EQ(rectCal.Size(), rectBarClient.Size());
    // One month, its cells grown beyond those of a plain calendar to fill the bar.
    EXPECT_EQ(calendar.GetMonthCount(), 1);
    // A second calendar of 10 by 10 pixels gives the cell size without stretching, as a yardstick
    // for the cells in the bar.
    CRAZPCalendar plain;
    ASSERT_TRUE(plain.Create(WS_CHILD, CRect(0, 0, 10, 10), &dlg, 1));
    plain.RecalcLayout(FALSE);
    EXPECT_GT(calendar.GetCellSize().cx, plain.GetCellSize().cx);
    EXPECT_GT(calendar.GetCellSize().cy, plain.GetCellSize().cy);
    plain.DestroyWindow();
    CRect rectMonth, rectCalClient;
    ASSERT_TRUE(calendar.GetMonthRect(0, rectMonth));
    calendar.GetClientRect(rectCalClient);
    // Allows the 2-pixel margin on either side and 7 pixels of slack: in a client area 200 wide,
    // the month must be at least 189 wide.
    EXPECT_GE(rectMonth.Width(), rectCalClient.Width() - 2 * 2 - 7) << "the month spans the width";
    const std::string path = orvisk_test::SaveWindowPng(dlg.GetSafeHwnd(), "calendar_bar_control");
    EXPECT_FALSE(path.empty());

    // A day clicked in it is a command to the dialog; built without a date,
    // the bar tells the dialog of selection and month changes with its own
    // window handle.
    // Not today, which the bar selects when it is made.
    const int nDay = 15;
    dlg.m_commands.clear();
    ClickDay(calendar, calendar.GetFirstYear(), calendar.GetFirstMonth(), nDay);
    EXPECT_EQ(dlg.Count(IDC_TEST_CALENDAR_BAR, 0), 1);
    ASSERT_EQ(dlg.m_selChanged.size(), 1u);
    EXPECT_EQ(dlg.m_selChanged[0], std::make_pair((WPARAM)0, (LPARAM)bar.GetSafeHwnd()));
    // Works out the expected month before the click, with December turning into January of the
    // next year. From July 2025 it is month 8 of 2025.
    int nYear = calendar.GetFirstYear(), nMonth = calendar.GetFirstMonth() + 1;
    if (nMonth == 13)
    {
        nYear++;
        nMonth = 1;
    }
    CPoint ptNext = calendar.GetNextButtonRect().CenterPoint();
    calendar.ClientToScreen(&ptNext);
    MoveCursor(ptNext);
    orvisk_test::ClickHere();
    orvisk_test::PumpPreTranslated(60);
    // The list is not cleared beforehand, so a size of one also shows that the click on the day
    // reported no month change.
    ASSERT_EQ(dlg.m_monthChanged.size(), 1u);
    // The year is in the high word and the month in the low word: August 2025 is (2025 << 16) | 8,
    // or 0x07E90008.
    EXPECT_EQ(dlg.m_monthChanged[0], std::make_pair((WPARAM)((nYear << 16) | nMonth), (LPARAM)bar.GetSafeHwnd()));
    MoveCursor(CPoint(5, 5));
    // The bar lives on the stack, so its window is destroyed while both the object and the parent
    // dialog still exist.
    bar.DestroyWindow();
    dlg.DestroyWindow();
}

// Stores the toolbar under one date, changes the date, then loads it, so that a date from the
// record and the date of the existing buttons can be told apart.
TEST_F(CalendarBarTest, AStoredToolbarLoadsItsCalendarButtonsWithTheExistingDate)
{
    m_pButton2->SetDate(CDateTime(2022, 7, 4, 0, 0, 0), TRUE);
    // Set on the first button alone, to check that each button's integers come back to the right
    // one.
    KeptIntegers::Of(m_pButton1, 3) = 7;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_pToolBar->Serialize(ar);
    }
    // The existing buttons move on; the loaded ones follow them.
    m_pButton1->SetDate(CDateTime(2023, 1, 9, 0, 0, 0), TRUE);
    file.SeekToBegin();
    CRAZPToolBar* pLoaded = new CRAZPToolBar;
    ASSERT_TRUE(pLoaded->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kToolbarID + 2));
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    std::vector<CRAZPCalendarMenuButton*> loaded;
    for (int i = 0; i < pLoaded->GetCount(); i++)
        if (CRAZPCalendarMenuButton* p = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, pLoaded->GetButton(i)))
            loaded.push_back(p);
    // Stops here unless there are two buttons, as the indexing below relies on it.
    ASSERT_EQ(loaded.size(), 2u);
    for (CRAZPCalendarMenuButton* p : loaded)
    {
        EXPECT_EQ(p->m_nID, kCmdDate);
        EXPECT_TRUE(SameDay(p->GetDate(), 2023, 1, 9));
    }
    // The loaded buttons keep their stored order, so the 7 belongs to the first and the second
    // still has 0.
    EXPECT_EQ(KeptIntegers::Of(loaded[0], 3), 7);
    EXPECT_EQ(KeptIntegers::Of(loaded[1], 3), 0);
    pLoaded->DestroyWindow();
    delete pLoaded;
}

TEST_F(CalendarBarTest, DraggingThePopupsCaptionTearsOffAFloatingCalendarBar)
{
    const UINT kTornID = 0xE813;
    // Set before the popup opens, since the popup then has a caption to drag and the bar torn off
    // gets this ID. Passing 0 at the end of the test switches it off again.
    m_pButton1->SetTearOff(kTornID);
    m_pButton1->SetDate(CDateTime(2023, 11, 3, 0, 0, 0), FALSE);
    ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar));
    orvisk_test::PumpPreTranslated(100);
    CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
    ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
    ASSERT_FALSE(pPopup->m_rectTearOffCaption.IsRectEmpty());
    // A copy in client coordinates, converted for the mouse. It outlives the popup, which the drag
    // closes.
    CRect rectCaption = pPopup->m_rectTearOffCaption;
    pPopup->ClientToScreen(rectCaption);
    const CPoint ptFrom = rectCaption.CenterPoint();
    const CPoint ptTo(ptFrom.x + 260, ptFrom.y + 160);
    // The drag loop is modal: the input comes from a thread of its own.
    const DWORD dwThisThread = ::GetCurrentThreadId();
    // This thread keeps dispatching messages while the other one supplies the mouse input. Sending
    // the input from here would not work, as the modal loop would not return to send the next
    // move.
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::DragTearOffCaption(ptFrom, ptTo, kTornID, dwThisThread); }, [] { orvisk_test::PumpPreTranslated(0); });
    orvisk_test::PumpPreTranslated(100);

    EXPECT_EQ(m_pButton1->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    // Looked up through the frame's dock manager by ID, because the drag hands no pointer back to
    // the test.
    CRAZPCalendarBar* pTorn =
        DYNAMIC_DOWNCAST(CRAZPCalendarBar, m_pFrame->GetDockManager()->FindBarByID(kTornID, TRUE));
    ASSERT_NE(pTorn, (CRAZPCalendarBar*)NULL);
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_EQ(pTorn->GetCommandID(), kCmdDate);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    // It shows the month the popup showed, with no day selected as in the popup.
    EXPECT_EQ(pTorn->GetCalendar().GetFirstMonth(), 11);
    EXPECT_EQ(pTorn->GetCalendar().GetFirstYear(), 2023);
    CList<CDateTime, const CDateTime&> lstSelected;
    pTorn->GetCalendar().GetSelectedDates(lstSelected);
    EXPECT_EQ(lstSelected.GetCount(), 0);
    CRect rectTorn;
    pTorn->GetParentMiniFrame(TRUE)->GetWindowRect(rectTorn);
    // The floating frame must lie under the point where the mouse was released.
    EXPECT_TRUE(rectTorn.PtInRect(ptTo));
    orvisk_test::SaveScreenPng(CRect(0, 0, 900, 700), "calendar_bar_torn_off");

    // A day clicked in the torn-off bar sets the buttons' date and runs the command once.
    m_pFrame->m_commands.clear();
    ClickDay(pTorn->GetCalendar(), 2023, 11, 20);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdDate}));
    EXPECT_TRUE(SameDay(m_pButton1->GetDate(), 2023, 11, 20));
    EXPECT_TRUE(SameDay(m_pButton2->GetDate(), 2023, 11, 20));
    MoveCursor(CPoint(5, 5));
    m_pButton1->SetTearOff(0);
}

// The bounding box of the near-black pixels of a screen rectangle.
CRect DarkBox(const CRect& rectScreen)
{
    // Starts inside out, so the first dark pixel sets all four sides. Without any dark pixel, left
    // stays greater than right, which callers must check before using the size.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    HDC hdc = ::GetDC(NULL);
    for (int y = rectScreen.top; y < rectScreen.bottom; y++)
        for (int x = rectScreen.left; x < rectScreen.right; x++)
        {
            // Outside the screen GetPixel returns CLR_INVALID, whose three channels are 255, so
            // such points do not count as dark.
            const COLORREF c = ::GetPixel(hdc, x, y);
            if (GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60)
            {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive as usual for a CRect: a single dark pixel at (10,
                // 20) gives (10, 20, 11, 21), which is 1 by 1.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    ::ReleaseDC(NULL, hdc);
    return box;
}

// Measures the arrow from the pixels on the screen, once with the popup closed and once with it
// open, inside the same rectangle.
TEST_F(CalendarBarTest, TheButtonDrawsOneArrowAtItsRightEndShiftedWhileItsPopupIsOpen)
{
    m_pToolBar->RedrawWindow();
    orvisk_test::PumpPreTranslated(40);
    CRect rectButton = m_pButton1->Rect();
    m_pToolBar->ClientToScreen(rectButton);
    CRect rectArrow = m_pButton1->m_rectArrow;
    ASSERT_FALSE(rectArrow.IsRectEmpty());
    // No split part: the arrow sits in the last glyph width (and a margin) of the button.
    EXPECT_EQ(rectArrow.right, m_pButton1->Rect().right);
    EXPECT_LE(rectArrow.Width(), CRAZPMenuGlyphs::Size().cx + 4);
    m_pToolBar->ClientToScreen(rectArrow);
    const CRect closed = DarkBox(rectArrow);
    // Rules out the inside-out box of an empty search before its width and height are compared.
    ASSERT_LT(closed.left, closed.right) << "no arrow drawn";
    EXPECT_LE(closed.Width(), CRAZPMenuGlyphs::Size().cx);
    EXPECT_LE(closed.Height(), CRAZPMenuGlyphs::Size().cy);

    ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar));
    orvisk_test::PumpPreTranslated(100);
    m_pToolBar->RedrawWindow();
    orvisk_test::PumpPreTranslated(40);
    const CRect open = DarkBox(rectArrow);
    // Same size, moved by one pixel right and down: the arrow is shifted as a whole, neither
    // stretched nor drawn twice.
    EXPECT_EQ(open.TopLeft(), closed.TopLeft() + CPoint(1, 1));
    EXPECT_EQ(open.Size(), closed.Size());
    if (m_pButton1->GetPopupMenu() != NULL)
        m_pButton1->GetPopupMenu()->SendMessage(WM_CLOSE);
    orvisk_test::PumpPreTranslated(40);
}

// Type 0 must show the calendar bar as soon as the popup opens. With type 2 it must be hidden at
// first and appear later.
TEST_F(CalendarBarTest, AnAnimatedPopupShowsItsCalendarOnceTheAnimationEnds)
{
    const int nSaved = g_nAnimationType;
    for (int nType : { 0, 2 })
    {
        g_nAnimationType = nType;
        ASSERT_TRUE(m_pButton1->OpenPopupMenu(m_pToolBar)) << nType;
        CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
        ASSERT_NE(pPopup, (CCalendarPopup*)NULL) << nType;
        const BOOL bVisibleAtOnce = static_cast<CRAZPCalendarBar*>(pPopup->GetMenuBar())->IsWindowVisible();
        EXPECT_EQ(bVisibleAtOnce, nType == 0) << nType;
        // The popup is looked up afresh on each check, as it may close during the wait. Its
        // absence ends the wait too, and the assertion after it then reports the failure.
        orvisk_test::WaitFor(
            [&] {
                CCalendarPopup* pOpen = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
                return pOpen == NULL || static_cast<CRAZPCalendarBar*>(pOpen->GetMenuBar())->IsWindowVisible();
            },
            [] { orvisk_test::DispatchPendingPreTranslated(); });
        pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, m_pButton1->GetPopupMenu());
        ASSERT_NE(pPopup, (CCalendarPopup*)NULL) << nType;
        EXPECT_TRUE(static_cast<CRAZPCalendarBar*>(pPopup->GetMenuBar())->IsWindowVisible()) << nType;
        pPopup->SendMessage(WM_CLOSE);
        orvisk_test::PumpPreTranslated(40);
    }
    g_nAnimationType = nSaved;
}

}  // namespace

#include "planner_goto_date.h"

namespace ORVISK_TEST_FILE {

// A frame as the planner demo's: a planner, and a toolbar whose "Go to date"
// button holds today's date; the frame marks the planner's day in the
// button's popup when it is about to show.
class CGoToDateFrame : public CHostFrame
{
public:
    CRAZPPlannerManagerCtrl m_planner;
    BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        // Marks the day before the base class handles the notice and before the popup appears, so
        // the popup opens on the planner's day already.
        planner_demo::MarkPlannerDay(pPopup, m_planner);
        return CHostFrame::NotifyPopupMenuShowing(pPopup);
    }
};

// The button holds today and the planner another day, so a popup that just followed its button
// would fail. The result is checked in the calendar's selection and again in the pixels on the
// screen.
TEST(GoToDate, ThePopupMarksTheDayThePlannerShows)
{
    // Today, whatever day the test runs on.
    const orvisk_test::FixedLocalTime clock(2025, 7, 23);
    ASSERT_TRUE(clock.Holding());
    CGoToDateFrame* pFrame = new CGoToDateFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Go to date host"), WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(60, 40, 700, 560)));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pToolBar = new CRAZPToolBar;
    ASSERT_TRUE(pToolBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kToolbarID));
    pToolBar->SetWindowText(_T("Planner"));
    CRAZPCalendarMenuButton* pDate = new CRAZPCalendarMenuButton(kCmdDate, _T("Go to date"));
    pDate->SetDate(CDateTime::GetCurrentTime(), FALSE);
    pToolBar->InsertButton(*pDate);
    pToolBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pToolBar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();
    ASSERT_TRUE(pFrame->m_planner.Create(WS_CHILD | WS_VISIBLE, CRect(10, 60, 600, 480), pFrame, 0x7310));
    // Another day than today, in another week and month.
    const CDateTime today = CDateTime::GetCurrentTime();
    const CDateTime shown = today + CDateTimeSpan(40, 0, 0, 0);
    // 40 days is more than the longest month, so the month always differs: 23 July 2025 becomes 1
    // September 2025.
    pFrame->m_planner.SetDate(shown);
    // Read back from the planner, so the checks below use the day it really shows.
    const CDateTime day = pFrame->m_planner.GetDate();
    ASSERT_EQ(day.GetDay(), shown.GetDay());
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    orvisk_test::PumpPreTranslated(40);

    CRAZPCalendarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, pToolBar->GetButton(0));
    ASSERT_NE(pButton, (CRAZPCalendarMenuButton*)NULL);
    ASSERT_TRUE(pButton->OpenPopupMenu(pToolBar));
    orvisk_test::PumpPreTranslated(100);
    CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pButton->GetPopupMenu());
    ASSERT_NE(pPopup, (CCalendarPopup*)NULL);
    CRAZPCalendarBar* pBar = DYNAMIC_DOWNCAST(CRAZPCalendarBar, pPopup->GetMenuBar());
    ASSERT_NE(pBar, (CRAZPCalendarBar*)NULL);
    CRAZPCalendar& calendar = pBar->GetCalendar();
    EXPECT_TRUE(calendar.IsDateSelected(day));
    const CDateTime selected = calendar.GetDate();
    EXPECT_TRUE(selected.GetYear() == day.GetYear() && selected.GetMonth() == day.GetMonth() &&
                selected.GetDay() == day.GetDay());

    // Drawn marked: the day's cell is filled with the selection colour.
    MoveCursor(CPoint(5, 5));
    // Time for the cell to lose any hover look after the cursor has left and to be painted in its
    // resting state.
    orvisk_test::PumpPreTranslated(100);
    RECT rc;
    ASSERT_TRUE(calendar.GetDayRect(day.GetYear(), day.GetMonth(), day.GetDay(), rc));
    // A point just inside the cell's corner, away from the digits in it, so that the fill colour
    // is sampled.
    CPoint ptCell(rc.left + 2, rc.top + 2);
    calendar.ClientToScreen(&ptCell);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    orvisk_test::SaveScreenPng(rectPopup, "go_to_date_popup");
    EXPECT_EQ(orvisk_test::ScreenPixel(ptCell), calendar.GetColors().clrSelected);

    pPopup->SendMessage(WM_CLOSE);
    orvisk_test::PumpPreTranslated(50);
    CHostFrame* pHost = pFrame;
    DestroyHost(pHost);
}

}  // namespace
