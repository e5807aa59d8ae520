// The command bars demo's main frame (the one the demo program shows)
// driven with the real mouse as a user drives it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockManager.h"
#include "RAZPFrameWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPCaptionButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "commandbars_demo_frame.h"
#include "dock_test_host.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "input_path_fixture.h"
#include "menu_bar_test_ids.h"
#include "painted_wait.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace commandbars_demo;
using orvisk_test::PumpMessages;

class CommandBarsDemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvisk_test::ParkCursor();
        ASSERT_TRUE(CreateDemoFrame(m_bars));
        orvisk_test::Activate(m_bars.pFrame->GetSafeHwnd());
        PumpMessages(100);
        m_pTop = dock_test::DockBar(m_bars.pFrame, CBRS_ALIGN_TOP);
        ASSERT_NE(m_pTop, (CRAZPDockBar*)NULL);
    }
    void TearDown() override
    {
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(20);
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        if (m_bars.pFrame != NULL && ::IsWindow(m_bars.pFrame->GetSafeHwnd()))
            m_bars.pFrame->DestroyWindow();
        PumpMessages(50);
    }
    // The index of the top dock bar's row that holds the bar, -1 when none.
    int RowOf(CRAZPControlBar* pBar) const
    {
        CRAZPDockBarRow* pRow = m_pTop->FindRowOfBar(pBar);
        return pRow != NULL ? m_pTop->GetRowIndex(pRow) : -1;
    }
    // The number of bars in the top dock bar's row that holds the bar, -1
    // when none holds it.
    INT_PTR BarsInRowOf(CRAZPControlBar* pBar) const
    {
        CRAZPDockBarRow* pRow = m_pTop->FindRowOfBar(pBar);
        return pRow != NULL ? pRow->GetControlBarList().GetCount() : -1;
    }
    // Drags with the real mouse on a thread of its own while this thread
    // pumps.
    static void DragOnInputThread(CPoint ptFrom, CPoint ptTo, orvisk_test::DragOptions options)
    {
        options.dwCaptureThread = ::GetCurrentThreadId();
        orvisk_test::WhileInputThread([&] { orvisk_test::Drag(ptFrom, ptTo, options, ::Sleep); },
                                      [] { orvisk_test::DispatchPending(); });
        PumpMessages(30);
    }
    CDemoFrameBars m_bars;
    CRAZPDockBar* m_pTop = NULL;
};

// The frame narrowed until the Controls bar's edit box no longer fits: the
// box leaves the bar (its edit window hides) and the chevron's popup, opened
// with the mouse, offers it as an item named after its command ("Find").
TEST_F(CommandBarsDemoTest, AnEditBoxTheNarrowedFrameHidesIsAnItemOfTheChevronsPopup)
{
    CRAZPToolBar* pControls = m_bars.pControls;
    CRAZPToolbarEditBoxButton* pEdit = NULL;
    for (int i = 0; i < pControls->GetCount() && pEdit == NULL; i++)
        pEdit = DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, pControls->GetButton(i));
    ASSERT_NE(pEdit, (CRAZPToolbarEditBoxButton*)NULL);
    ASSERT_TRUE(::IsWindowVisible(pEdit->GetHwnd()));

    const CRect rectFrame = dock_test::WindowRect(m_bars.pFrame);
    m_bars.pFrame->SetWindowPos(NULL, 0, 0, 220, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_bars.pFrame->RecalcLayout();
    PumpMessages(50);
    ASSERT_TRUE(pEdit->IsHidden());
    EXPECT_FALSE(::IsWindowVisible(pEdit->GetHwnd()));
    CCustomizeButton* pChevron = pControls->GetCustomizeButton();
    ASSERT_NE(pChevron, (CCustomizeButton*)NULL);
    ASSERT_NE(pChevron->m_lstInvisibleButtons.Find(pEdit), (POSITION)NULL);

    CRect rectChevron = pChevron->m_rect;
    pControls->ClientToScreen(rectChevron);
    orvisk_test::MoveCursorTo(rectChevron.CenterPoint());
    orvisk_test::ClickHere();
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }, 5000));
    CRAZPPopupMenuBar* pPopupBar = pChevron->GetPopupMenu()->GetMenuBar();
    CRAZPToolbarButton* pItem = NULL;
    for (int i = 0; i < pPopupBar->GetCount() && pItem == NULL; i++)
        if (pPopupBar->GetButton(i)->m_nID == kCmdFind)
            pItem = pPopupBar->GetButton(i);
    ASSERT_NE(pItem, (CRAZPToolbarButton*)NULL);
    EXPECT_EQ(pItem->m_strText, CString(_T("Find")));
    EXPECT_FALSE(pItem->m_rect.IsRectEmpty());
    pChevron->OnCancelMode();
    PumpMessages(30);
}

// The commands (menu and accelerator commands: no control notices) that
// the frame gets while a CommandLog lives.
class CommandLog
{
public:
    explicit CommandLog(CWnd* pFrame) : m_hwnd(pFrame->GetSafeHwnd())
    {
        Current() = this;
        m_pfnOld = (WNDPROC)::SetWindowLongPtr(m_hwnd, GWLP_WNDPROC, (LONG_PTR)Proc);
    }
    ~CommandLog()
    {
        if (::IsWindow(m_hwnd))
            ::SetWindowLongPtr(m_hwnd, GWLP_WNDPROC, (LONG_PTR)m_pfnOld);
        Current() = NULL;
    }
    CommandLog(const CommandLog&) = delete;
    CommandLog& operator=(const CommandLog&) = delete;
    std::vector<UINT> commands;

private:
    static CommandLog*& Current()
    {
        static CommandLog* s_pCurrent = NULL;
        return s_pCurrent;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        CommandLog* pLog = Current();
        if (message == WM_COMMAND && HIWORD(wParam) <= 1 && lParam == 0)
            pLog->commands.push_back(LOWORD(wParam));
        return ::CallWindowProc(pLog->m_pfnOld, hwnd, message, wParam, lParam);
    }
    HWND m_hwnd;
    WNDPROC m_pfnOld = NULL;
};

// Pumps as the demo's loop does: each message goes through the windows'
// pre-translation first.
template <class Done>
bool PumpAsTheDemoUntil(Done done)
{
    return orvisk_test::PumpUntil(done, 10000, [] { orvisk_test::DispatchPendingPreTranslated(); });
}

// Moves the real mouse to a point, waits (at most dwTakeMs) for the demo to
// take the move, then clicks there nClicks times.
void ClickAsTheDemo(CPoint pt, int nClicks = 1, DWORD dwTakeMs = 30)
{
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::PumpUntilInputTaken(dwTakeMs, [] { orvisk_test::DispatchPendingPreTranslated(); });
    orvisk_test::ClickHere(nClicks);
}

// The item of an open popup with a text, NULL when none.
CRAZPToolbarButton* ItemOf(CRAZPPopupMenu* pPopup, LPCTSTR lpszText)
{
    CRAZPPopupMenuBar* pBar = pPopup != NULL ? pPopup->GetMenuBar() : NULL;
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++)
        if (pBar->GetButton(i)->m_strText.SpanExcluding(_T("\t")) == lpszText)
            return pBar->GetButton(i);
    return NULL;
}

CPoint CenterOf(CWnd* pBar, const CRAZPToolbarButton* pButton)
{
    CPoint pt = pButton->m_rect.CenterPoint();
    pBar->ClientToScreen(&pt);
    return pt;
}

// A press on a menu button of a bar of the demo, held while the hand goes
// down the menus to an item (resting on each submenu item until its submenu
// shows) and released there.
struct HeldMenuCase
{
    const char* pszName;
    int iBar;                          // 0 the menu bar, 1 the Menus toolbar
    LPCTSTR lpszButton;                // the menu button's text
    std::vector<LPCTSTR> path;         // the items down to the one released on
    UINT uiCmd;                        // the command of that item
};

void PrintTo(const HeldMenuCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class DemoHeldMenuTest : public CommandBarsDemoTest,
                         public ::testing::WithParamInterface<std::tuple<HeldMenuCase, orvisk_test::InputPath>>
{
protected:
    void SetUp() override
    {
        if (std::get<1>(GetParam()) == orvisk_test::InputPath::XServer && !orvisk_test::XInputAvailable())
            GTEST_SKIP() << "no X input agent";
        CommandBarsDemoTest::SetUp();
    }
    orvisk_test::ScopedInputPath m_path{std::get<1>(GetParam())};
};

TEST_P(DemoHeldMenuTest, APressHeldDownTheMenusRunsTheItemItIsReleasedOn)
{
    const HeldMenuCase& c = std::get<0>(GetParam());
    CRAZPToolBar* pBar = c.iBar == 0 ? (CRAZPToolBar*)m_bars.pMenuBar : m_bars.pMenus;
    CRAZPToolbarMenuButton* pButton = NULL;
    for (int i = 0; i < pBar->GetCount() && pButton == NULL; i++)
        if (pBar->GetButton(i)->m_strText == c.lpszButton)
            pButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(i));
    ASSERT_NE(pButton, (CRAZPToolbarMenuButton*)NULL);
    CommandLog log(m_bars.pFrame);

    orvisk_test::DragOptions press;
    press.nSteps = 0;
    press.bRelease = false;
    orvisk_test::Drag(CenterOf(pBar, pButton), CenterOf(pBar, pButton), press,
                      [](DWORD ms) { orvisk_test::PumpPreTranslated(ms); });
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pButton->GetPopupMenu() != NULL; }));
    CRAZPPopupMenu* pPopup = pButton->GetPopupMenu();
    CPoint ptPrev = CenterOf(pBar, pButton);
    for (size_t i = 0; i < c.path.size(); i++)
    {
        CRAZPToolbarButton* pItem = ItemOf(pPopup, c.path[i]);
        ASSERT_NE(pItem, (CRAZPToolbarButton*)NULL) << i;
        CRAZPToolbarMenuButton* pSubmenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pItem);
        const CPoint pt = CenterOf(pPopup->GetMenuBar(), pItem);
        const bool bLast = i + 1 == c.path.size();
        const auto pump = [](DWORD ms) { orvisk_test::PumpPreTranslated(ms); };
        // Into a submenu the hand goes across first, along the row of the
        // item that opened it: down across the other items of its menu, it
        // would close the submenu on a slow machine.
        if (i > 0)
            orvisk_test::MovePressed({CPoint(pt.x, ptPrev.y)}, orvisk_test::Pace::Paced, pump, false);
        orvisk_test::MovePressed({pt}, orvisk_test::Pace::Paced, pump, bLast);
        if (bLast)
            break;
        ptPrev = pt;
        // The hand rests on the submenu item until its submenu shows.
        ASSERT_NE(pSubmenu, (CRAZPToolbarMenuButton*)NULL);
        ASSERT_TRUE(PumpAsTheDemoUntil([&] {
            orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
            return pSubmenu->GetPopupMenu() != NULL;
        })) << i;
        pPopup = pSubmenu->GetPopupMenu();
    }
    EXPECT_TRUE(PumpAsTheDemoUntil([&] { return !log.commands.empty() && g_pActivePopupMenu == NULL; }));
    orvisk_test::PumpPreTranslated(50);
    EXPECT_EQ(log.commands, std::vector<UINT>{c.uiCmd});
    EXPECT_EQ(pButton->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, DemoHeldMenuTest,
    ::testing::Combine(::testing::Values(HeldMenuCase{"MenuBarEditToCut", 0, _T("&Edit"), {_T("Cu&t")}, ID_MB_CUT},
                                         HeldMenuCase{"MenuButtonToOpen", 1, _T("&Menu"), {_T("&Open...")},
                                                      kCmdMenuFirst + 1},
                                         HeldMenuCase{"MenuButtonThroughTwoSubmenus", 1, _T("&Menu"),
                                                      {_T("&Nested"), _T("&Third level"), _T("&Another one")},
                                                      kCmdMenuFirst + 11}),
                       ::testing::ValuesIn(orvisk_test::kInputPaths)),
    [](const ::testing::TestParamInfo<std::tuple<HeldMenuCase, orvisk_test::InputPath>>& info) {
        return std::string(std::get<0>(info.param).pszName) + "_" +
               orvisk_test::InputPathName(std::get<1>(info.param));
    });

class DemoHeldButtonTest : public orvisk_test::InputPathFixture<CommandBarsDemoTest>
{
};

// The hand held on the scroll-down button of the long submenu, opened from a
// press on the Menus toolbar's menu button, scrolls it; the release on an
// item shown then runs that item.
TEST_P(DemoHeldButtonTest, AHeldPressScrollsALongSubmenuOnItsScrollButtonAndRunsTheItemReleasedOn)
{
    CRAZPToolBar* pBar = m_bars.pMenus;
    CRAZPToolbarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(0));
    ASSERT_NE(pButton, (CRAZPToolbarMenuButton*)NULL);
    CommandLog log(m_bars.pFrame);
    const auto pump = [](DWORD ms) { orvisk_test::PumpPreTranslated(ms); };

    orvisk_test::DragOptions press;
    press.nSteps = 0;
    press.bRelease = false;
    orvisk_test::Drag(CenterOf(pBar, pButton), CenterOf(pBar, pButton), press, pump);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pButton->GetPopupMenu() != NULL; }));
    CRAZPPopupMenu* pMenu = pButton->GetPopupMenu();
    CRAZPToolbarMenuButton* pLongItem = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, ItemOf(pMenu, _T("&Long list")));
    ASSERT_NE(pLongItem, (CRAZPToolbarMenuButton*)NULL);
    orvisk_test::MovePressed({CenterOf(pMenu->GetMenuBar(), pLongItem)}, orvisk_test::Pace::Paced, pump, false);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] {
        orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
        return pLongItem->GetPopupMenu() != NULL;
    }));
    CRAZPPopupMenu* pLong = pLongItem->GetPopupMenu();
    ASSERT_TRUE(pLong->IsScrollable());
    CRAZPPopupMenuBar* pLongBar = pLong->GetMenuBar();
    ASSERT_EQ(pLongBar->GetFirstVisibleRow(), 0);

    // Across into the submenu, then down onto its scroll button, held there.
    CRect rectLong;
    pLongBar->GetWindowRect(rectLong);
    const CPoint ptIn(rectLong.CenterPoint().x, CenterOf(pMenu->GetMenuBar(), pLongItem).y);
    orvisk_test::MovePressed({ptIn}, orvisk_test::Pace::Paced, pump, false);
    CPoint ptScroll = pLong->m_rectScrollDn.CenterPoint();
    pLong->ClientToScreen(&ptScroll);
    orvisk_test::MovePressed({ptScroll}, orvisk_test::Pace::Paced, pump, false);
    EXPECT_TRUE(PumpAsTheDemoUntil([&] {
        orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
        return pLongBar->GetFirstVisibleRow() >= 3;
    }));

    // Up onto the middle of the items; the release there runs the item.
    CRect rectItems;
    pLongBar->GetClientRect(rectItems);
    pLongBar->ClientToScreen(rectItems);
    const CPoint ptItem = rectItems.CenterPoint();
    orvisk_test::MovePressed({ptItem}, orvisk_test::Pace::Paced, pump, false);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pLong->m_iScrollMode == 0; }));
    CPoint ptInBar = ptItem;
    pLongBar->ScreenToClient(&ptInBar);
    const int iItem = pLongBar->HitTest(ptInBar);
    ASSERT_GE(iItem, 3);
    const UINT uiCmd = pLongBar->GetButton(iItem)->m_nID;
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpAsTheDemoUntil([&] { return !log.commands.empty() && g_pActivePopupMenu == NULL; }));
    orvisk_test::PumpPreTranslated(50);
    EXPECT_EQ(log.commands, std::vector<UINT>{uiCmd});
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// A popup shown and painted, the one of a submenu item or NULL.
CRAZPPopupMenu* PaintedPopupOf(CRAZPToolbarMenuButton* pItem)
{
    CRAZPPopupMenu* pPopup = pItem->GetPopupMenu();
    return pPopup != NULL && pPopup->IsWindowVisible() && pPopup->m_bShown &&
                   !orvisk_test::PaintPending(pPopup->GetSafeHwnd())
               ? pPopup
               : NULL;
}

// Paints a band of a colour onto the screen over a window, leaving the
// window's own pixels as they are: the screen lags behind the window there,
// as it does under X behind a busy program (and where a window that just
// closed still shows).
void PaintOntoTheScreen(const CRect& rectBand, COLORREF clr)
{
    HDC hdc = ::GetDC(NULL);
    HBRUSH hbr = ::CreateSolidBrush(clr);
    ::FillRect(hdc, rectBand, hbr);
    ::DeleteObject(hbr);
    ::ReleaseDC(NULL, hdc);
    ::GdiFlush();
}

// The Menus toolbar's menu opened with a click; the hand rests on Tear off
// until its submenu shows, then on Long list until its submenu shows.
// Long list's right border and shadow lie over the document, where the
// tear-off submenu was and above it, where the screen lags behind the
// document (a band painted onto the screen only): they show what the
// document holds, the same in each row.
TEST_P(DemoHeldButtonTest, ASubmenusShadowShadesWhatTheWindowsUnderItHoldWhereTheScreenLagsBehind)
{
    CRAZPToolBar* pBar = m_bars.pMenus;
    CRAZPToolbarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(0));
    ASSERT_NE(pButton, (CRAZPToolbarMenuButton*)NULL);
    const auto pumpOnce = [] { orvisk_test::DispatchPendingPreTranslated(); };
    orvisk_test::MoveCursorTo(CenterOf(pBar, pButton));
    orvisk_test::PumpUntilInputTaken(30, pumpOnce);
    orvisk_test::ClickHere();
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pButton->GetPopupMenu() != NULL; }));
    CRAZPPopupMenu* pMenu = pButton->GetPopupMenu();
    CRAZPPopupMenuBar* pMenuBar = pMenu->GetMenuBar();
    CRAZPToolbarMenuButton* pTearOffItem = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, ItemOf(pMenu, _T("&Tear off")));
    CRAZPToolbarMenuButton* pLongItem = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, ItemOf(pMenu, _T("&Long list")));
    ASSERT_NE(pTearOffItem, (CRAZPToolbarMenuButton*)NULL);
    ASSERT_NE(pLongItem, (CRAZPToolbarMenuButton*)NULL);

    orvisk_test::MoveCursorTo(CenterOf(pMenuBar, pTearOffItem));
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return PaintedPopupOf(pTearOffItem) != NULL; }));
    const CRect rectTearOff = dock_test::WindowRect(pTearOffItem->GetPopupMenu());
    CRect rectView;
    m_bars.pView->GetClientRect(rectView);
    m_bars.pView->ClientToScreen(rectView);
    const CRect rectBand(rectView.left, rectView.top + 40, rectView.right, rectView.top + 50);
    const COLORREF clrBand = RGB(255, 0, 0);
    ASSERT_LT(rectBand.bottom + 10, rectTearOff.top);
    PaintOntoTheScreen(rectBand, clrBand);
    const CPoint ptBandEnd(rectBand.right - 2, rectBand.top + 2);
    ASSERT_EQ(orvisk_test::ScreenPixel(ptBandEnd), clrBand);

    orvisk_test::MoveCursorTo(CenterOf(pMenuBar, pLongItem));
    ASSERT_TRUE(PumpAsTheDemoUntil(
        [&] { return pTearOffItem->GetPopupMenu() == NULL && PaintedPopupOf(pLongItem) != NULL; }));
    CRAZPPopupMenu* pLong = pLongItem->GetPopupMenu();
    const CRect rectLong = dock_test::WindowRect(pLong);
    // The screen still lagged when Long list took what lies under it.
    ASSERT_EQ(orvisk_test::ScreenPixel(ptBandEnd), clrBand);

    // The columns of Long list's right border and shadow, in rows through
    // the band, where the tear-off submenu was, and between the two.
    const CRect rectEdge(rectLong.right - 12, 0, rectLong.right, 1);
    const int ys[] = {rectBand.CenterPoint().y, rectTearOff.CenterPoint().y, (rectBand.bottom + rectTearOff.top) / 2};
    ASSERT_GT(rectTearOff.right, rectLong.right);
    ASSERT_LT(rectTearOff.left, rectEdge.left);
    std::vector<orvisk_test::Image> rows;
    for (const int y : ys) {
        ASSERT_TRUE(rectView.PtInRect(CPoint(rectEdge.left, y)) && rectView.PtInRect(CPoint(rectEdge.right, y)) &&
                    rectLong.PtInRect(CPoint(rectEdge.left, y)))
            << y;
        rows.push_back(orvisk_test::WindowPixels(pLong->GetSafeHwnd(), rectEdge + CPoint(0, y)));
        ASSERT_EQ(rows.back().width, rectEdge.Width());
    }
    for (size_t i = 0; i < 2; i++)
        for (int x = 0; x < rectEdge.Width(); x++)
            EXPECT_EQ(rows[i].ColorAt(x, 0), rows[2].ColorAt(x, 0)) << "row " << ys[i] << ", column " << rectEdge.left + x;
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpAsTheDemoUntil([] { return g_pActivePopupMenu == NULL; }));
}

INSTANTIATE_TEST_SUITE_P(Paths, DemoHeldButtonTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// The pixels of a colour that a window shows on the screen.
int ScreenPixelsOf(CWnd* pWnd, COLORREF clr)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    pWnd->ClientToScreen(rect);
    const orvisk_test::Image image = orvisk_test::ScreenPixels(rect);
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            n += image.ColorAt(x, y) == clr;
    return n;
}

// The Find box hidden behind the narrowed Controls bar's chevron, chosen
// from the chevron's popup with the mouse, runs the Find command: the
// document shows the box's text selected.
TEST_P(DemoHeldButtonTest, TheFindBoxChosenFromTheChevronsPopupSelectsItsTextInTheDocument)
{
    CRAZPToolBar* pControls = m_bars.pControls;
    const CRect rectFrame = dock_test::WindowRect(m_bars.pFrame);
    m_bars.pFrame->SetWindowPos(NULL, 0, 0, 220, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_bars.pFrame->RecalcLayout();
    orvisk_test::PumpPreTranslated(50);
    CCustomizeButton* pChevron = pControls->GetCustomizeButton();
    ASSERT_NE(pChevron, (CCustomizeButton*)NULL);
    const COLORREF clrSelected = ::GetSysColor(COLOR_HIGHLIGHT);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return !orvisk_test::PaintPending(m_bars.pFrame->GetSafeHwnd()); }));
    EXPECT_EQ(ScreenPixelsOf(m_bars.pView, clrSelected), 0);

    orvisk_test::MoveCursorTo(CenterOf(pControls, pChevron));
    orvisk_test::ClickHere();
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pChevron->GetPopupMenu() != NULL; }));
    CRAZPPopupMenuBar* pPopupBar = pChevron->GetPopupMenu()->GetMenuBar();
    CRAZPToolbarButton* pFind = ItemOf(pChevron->GetPopupMenu(), _T("Find"));
    ASSERT_NE(pFind, (CRAZPToolbarButton*)NULL);
    ClickAsTheDemo(CenterOf(pPopupBar, pFind), 1, 50);
    EXPECT_TRUE(PumpAsTheDemoUntil([&] {
        return pChevron->GetPopupMenu() == NULL && !orvisk_test::PaintPending(m_bars.pFrame->GetSafeHwnd()) &&
               ScreenPixelsOf(m_bars.pView, clrSelected) > 20;
    }));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// The Customize... item of a bar's chevron popup, chosen with the mouse,
// opens the toolkit's customize sheet over the frame.
TEST_F(CommandBarsDemoTest, TheCustomizeItemOfAChevronsPopupOpensTheCustomizeSheet)
{
    for (CRAZPToolBar* pBar : {m_bars.pStandard, m_bars.pMenus}) {
        CString strName;
        pBar->GetWindowText(strName);
        SCOPED_TRACE((LPCTSTR)strName);
        CCustomizeButton* pChevron = pBar->GetCustomizeButton();
        ASSERT_NE(pChevron, (CCustomizeButton*)NULL);
        ClickAsTheDemo(CenterOf(pBar, pChevron));
        ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pChevron->GetPopupMenu() != NULL; }));
        CRAZPPopupMenu* pPopup = pChevron->GetPopupMenu();
        CRAZPToolbarButton* pItem = ItemOf(pPopup, _T("Customize..."));
        ASSERT_NE(pItem, (CRAZPToolbarButton*)NULL);
        ClickAsTheDemo(CenterOf(pPopup->GetMenuBar(), pItem), 1, 50);
        EXPECT_TRUE(PumpAsTheDemoUntil([] { return g_pActiveCustomizeSheet != NULL; }));
        EXPECT_EQ(pChevron->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
        if (g_pActiveCustomizeSheet == NULL)
            continue;
        EXPECT_TRUE(g_pActiveCustomizeSheet->IsWindowVisible());
        EXPECT_EQ(g_pActiveCustomizeSheet->GetParent(), (CWnd*)m_bars.pFrame);
        g_pActiveCustomizeSheet->SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_TRUE(PumpAsTheDemoUntil([] { return g_pActiveCustomizeSheet == NULL; }));
    }
}

// File > Exit, chosen on the menu bar with the mouse, closes the frame.
TEST_F(CommandBarsDemoTest, FileExitChosenOnTheMenuBarClosesTheFrame)
{
    CRAZPMenuBar* pBar = m_bars.pMenuBar;
    CRAZPToolbarMenuButton* pFile = NULL;
    for (int i = 0; i < pBar->GetCount() && pFile == NULL; i++)
        if (pBar->GetButton(i)->m_strText == _T("&File"))
            pFile = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(i));
    ASSERT_NE(pFile, (CRAZPToolbarMenuButton*)NULL);
    const HWND hwndFrame = m_bars.pFrame->GetSafeHwnd();

    ClickAsTheDemo(CenterOf(pBar, pFile));
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pFile->GetPopupMenu() != NULL; }));
    CRAZPPopupMenu* pPopup = pFile->GetPopupMenu();
    CRAZPToolbarButton* pExit = ItemOf(pPopup, _T("E&xit"));
    ASSERT_NE(pExit, (CRAZPToolbarButton*)NULL);
    ClickAsTheDemo(CenterOf(pPopup->GetMenuBar(), pExit), 1, 50);
    EXPECT_TRUE(PumpAsTheDemoUntil([&] { return !::IsWindow(hwndFrame); }));
    if (!::IsWindow(hwndFrame))
        m_bars.pFrame = NULL;  // it deleted itself
}

class DemoFloatTest : public orvisk_test::InputPathFixture<CommandBarsDemoTest>
{
protected:
    static CPoint GripperOf(CRAZPToolBar* pBar)
    {
        CRect rectWnd, rectClient;
        pBar->GetWindowRect(rectWnd);
        pBar->GetClientRect(rectClient);
        pBar->ClientToScreen(rectClient);
        return CPoint((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y);
    }
};

// The Controls bar floated by a double click on its gripper, docked back by
// a double click on its frame's caption and floated again the same way: the
// new frame, with the cursor resting on its close button, shows its title
// on its caption (a caption button's redraw leaves the rest of the caption
// as it was painted, not black).
TEST_P(DemoFloatTest, ABarFloatedAgainShowsItsTitleWhileTheCursorRestsOnItsCloseButton)
{
    CRAZPToolBar* pControls = m_bars.pControls;
    ClickAsTheDemo(GripperOf(pControls), 2);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pControls->IsFloating(); }));
    CRAZPMiniFrameWnd* pFirst = pControls->GetParentMiniFrame();
    ASSERT_NE(pFirst, (CRAZPMiniFrameWnd*)NULL);
    ClickAsTheDemo(dock_test::CaptionPoint(pFirst), 2);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return !pControls->IsFloating(); }));
    ClickAsTheDemo(GripperOf(pControls), 2);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return pControls->IsFloating(); }));
    CRAZPMiniFrameWnd* pMiniFrame = pControls->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    CRAZPCaptionButton* pClose = pMiniFrame->FindCaptionButton(RAZP_HT_FRAME_CLOSE);
    ASSERT_NE(pClose, (CRAZPCaptionButton*)NULL);

    const CRect rectWnd = dock_test::WindowRect(pMiniFrame);
    CRect rectClose = pClose->GetRect();
    rectClose.OffsetRect(rectWnd.TopLeft());
    // The hand rests on the button, moving a pixel now and then: through
    // the X server a move in place is no event.
    int nRest = 0;
    ASSERT_TRUE(PumpAsTheDemoUntil([&] {
        orvisk_test::MoveCursorTo(rectClose.CenterPoint() + CSize(nRest++ % 2, 0));
        return pMiniFrame->m_nHighlightedButton == RAZP_HT_FRAME_CLOSE;
    }));

    // The caption left of its buttons: the title's text on a fill that is
    // not black.
    CRect rectCaption;
    pMiniFrame->GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rectWnd.TopLeft());
    CRect rectTitle(rectCaption.left, rectCaption.top, rectClose.left, rectCaption.bottom);
    if (CRAZPCaptionButton* pCustomize = pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE))
        rectTitle.right = std::min(rectTitle.right, rectWnd.left + pCustomize->GetRect().left);
    ASSERT_GT(rectTitle.Width(), 20);
    int nBlack = 0, nColors = 0;
    EXPECT_TRUE(PumpAsTheDemoUntil([&] {
        if (orvisk_test::PaintPending(pMiniFrame->GetSafeHwnd()))
            return false;
        const orvisk_test::Image image = orvisk_test::WindowPixels(pMiniFrame->GetSafeHwnd(), rectTitle);
        std::set<COLORREF> colors;
        nBlack = 0;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++) {
                colors.insert(image.ColorAt(x, y));
                nBlack += image.ColorAt(x, y) == RGB(0, 0, 0);
            }
        nColors = (int)colors.size();
        return nColors >= 2 && nBlack * 2 < image.width * image.height;
    })) << "black pixels " << nBlack << ", colours " << nColors;
}

INSTANTIATE_TEST_SUITE_P(Paths, DemoFloatTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// How the cursor goes on once the bar docked back into the row: a move and
// a number of steps to make it in.
struct GoOnCase
{
    const char* pszName;
    int nApproachSteps;  // from the floating frame's caption to the row
    CSize sizeOn;        // from the point where it docked
    int nOnSteps;
    bool bInRow;         // the cursor ends on the row it docked into
};

class DemoRedockTest : public CommandBarsDemoTest, public ::testing::WithParamInterface<GoOnCase>
{
};

// Standard, in the row under the menu bar's, dragged out of the frame by its
// gripper floats; its frame's caption dragged back onto the Controls row
// (now the row under the menu bar's) and held there past the hover delay
// docks it into that row, near its lower edge. The drag goes on until the
// release: a cursor that stays on the row leaves the bar in the row beside
// Controls; one that goes on a whole row up, into the menu bar's row, takes
// it out of that row. Either way the menu bar's row stays first.
TEST_P(DemoRedockTest, AToolbarDockedBackOntoTheControlsRowKeepsTheMenuBarsRowFirst)
{
    const GoOnCase& c = GetParam();
    CRAZPToolBar* pStandard = m_bars.pStandard;
    CRAZPToolBar* pControls = m_bars.pControls;
    ASSERT_EQ(RowOf(m_bars.pMenuBar), 0);
    ASSERT_EQ(RowOf(pStandard), 1);
    ASSERT_EQ(RowOf(pControls), 2);

    // Out by the gripper to the right of the frame, at the Controls row's
    // height.
    const CRect rectFrame = dock_test::WindowRect(m_bars.pFrame);
    CRect rectWnd, rectClient;
    pStandard->GetWindowRect(rectWnd);
    pStandard->GetClientRect(rectClient);
    pStandard->ClientToScreen(rectClient);
    const CPoint ptGripper((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y);
    orvisk_test::DragOptions out;
    out.nSteps = 12;
    DragOnInputThread(ptGripper, CPoint(rectFrame.right + 80, dock_test::WindowRect(pControls).CenterPoint().y),
                      out);
    CRAZPMiniFrameWnd* pMiniFrame = pStandard->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_EQ(RowOf(pControls), 1);

    // Back by the caption onto the lower part of the Controls row, resting
    // there past the hover delay; the button stays down.
    const CRect rectControls = dock_test::WindowRect(pControls);
    const CPoint ptOnRow(rectControls.left + 40, rectControls.bottom - 5);
    orvisk_test::DragOptions back;
    back.nSteps = c.nApproachSteps;
    back.dwHoldMs = 800;
    back.bRelease = false;
    DragOnInputThread(dock_test::CaptionPoint(pMiniFrame), ptOnRow, back);
    // The hover timer docks it (on a busy machine, after the hold).
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pStandard->IsFloating(); }, 10000));
    ASSERT_EQ(RowOf(pStandard), RowOf(pControls));

    // On, then the release.
    orvisk_test::DragOptions on;
    on.bPress = false;
    on.nSteps = c.nOnSteps;
    on.dwStepMs = 20;
    DragOnInputThread(ptOnRow, ptOnRow + c.sizeOn, on);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_FALSE(pStandard->IsFloating());
    EXPECT_EQ(RowOf(m_bars.pMenuBar), 0);
    EXPECT_GE(RowOf(pControls), 1);
    EXPECT_GE(RowOf(pStandard), 1);
    if (c.bInRow) {
        EXPECT_EQ(RowOf(pControls), 1);
        EXPECT_EQ(RowOf(pStandard), 1);
    }
    EXPECT_TRUE(m_pTop->IsSane());
}

// Controls, alone in its row, dragged by its gripper into the document
// floats, and its row goes; a double click on its floating frame's caption
// docks it back: in a row of its own again where its row was, at the place
// it left, the rows below it as they were.
TEST_P(DemoFloatTest, AToolbarFloatedOffItsOwnRowGoesBackThereOnADoubleClickOnItsCaption)
{
    CRAZPToolBar* pControls = m_bars.pControls;
    ASSERT_EQ(RowOf(pControls), 2);
    ASSERT_EQ(RowOf(m_bars.pFormat), 3);
    ASSERT_EQ(BarsInRowOf(pControls), 1);
    const INT_PTR nRows = m_pTop->GetRows().GetCount();
    const CRect rectDocked = dock_test::WindowRect(pControls);

    CRect rectWnd, rectClient, rectView;
    pControls->GetWindowRect(rectWnd);
    pControls->GetClientRect(rectClient);
    pControls->ClientToScreen(rectClient);
    m_bars.pView->GetWindowRect(rectView);
    const CPoint ptGripper((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y);
    orvisk_test::DragOptions out;
    out.nSteps = 12;
    DragOnInputThread(ptGripper, rectView.CenterPoint(), out);
    CRAZPMiniFrameWnd* pMiniFrame = pControls->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_EQ(RowOf(m_bars.pFormat), 2);
    ASSERT_EQ(m_pTop->GetRows().GetCount(), nRows - 1);

    ClickAsTheDemo(dock_test::CaptionPoint(pMiniFrame), 2);
    ASSERT_TRUE(PumpAsTheDemoUntil([&] { return !pControls->IsFloating(); }));
    orvisk_test::PumpPreTranslated(30);
    EXPECT_EQ(RowOf(pControls), 2);
    EXPECT_EQ(BarsInRowOf(pControls), 1);
    EXPECT_EQ(RowOf(m_bars.pFormat), 3);
    EXPECT_EQ(m_pTop->GetRows().GetCount(), nRows);
    EXPECT_EQ(dock_test::WindowRect(pControls).TopLeft(), rectDocked.TopLeft());
    EXPECT_TRUE(m_pTop->IsSane());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// The row is 25 pixels high; the bar docked 5 pixels above its lower edge.
INSTANTIATE_TEST_SUITE_P(
    Gestures, DemoRedockTest,
    ::testing::Values(GoOnCase{"OnAlongTheRowInSteps", 12, CSize(10, 0), 4, true},
                      GoOnCase{"UpInTheRowInOneQuickMove", 12, CSize(5, -13), 1, true},
                      GoOnCase{"UpInTheRowAfterAQuickApproach", 1, CSize(5, -13), 1, true},
                      GoOnCase{"UpInTheRowInSteps", 12, CSize(0, -13), 4, true},
                      GoOnCase{"IntoTheMenuBarsRowInOneQuickMove", 12, CSize(5, -26), 1, false}),
    [](const ::testing::TestParamInfo<GoOnCase>& info) { return std::string(info.param.pszName); });

}  // namespace
