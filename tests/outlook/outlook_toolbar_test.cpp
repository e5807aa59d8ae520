// Toolbar mode of the outlook bar: the layout of caption, page, splitter,
// page buttons and the page toolbar; icons for the pages without a button;
// the splitter dragged with the real mouse; the chevron's commands; the
// options dialog; no GDI objects left behind by rebuilding the toolbar.
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPOutlookOptionsDlg.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPNotify.h"
#include "toolbars_ids.h"

#include "pane_test_host.h"
#include "plain_page.h"
#include "gdi_probe.h"
#include "input_helpers.h"
#include "input_path_fixture.h"
#include "screenshot.h"
#include "window_helpers.h"
#include "poisoned_delete.h"

#include <functional>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace pane_test;
using outlook_test::CPlainPage;

// Indexed by page, like kLabels: page i gets colour i and label i. The colours differ from each
// other, so one pixel read from the screen tells which page an icon belongs to, and none is
// RGB(255, 0, 255), the mask colour that would be cut out as transparent.
const COLORREF kPageColors[] = {RGB(200, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 220),
                                RGB(220, 200, 0), RGB(160, 0, 160), RGB(0, 170, 170)};
const TCHAR* const kLabels[] = {_T("Mail"),  _T("Calendar"), _T("Contacts"),
                                _T("Tasks"), _T("Notes"),    _T("Journal")};
const int kPages = 6;

// The frame's RAZM_ONCHANGE_ACTIVE_TAB messages (wParam, lParam).
std::vector<std::pair<WPARAM, LPARAM>> g_activeTabMessages;
// The frame whose messages WatchFrame records. The fixture sets it once the pages are in place, so
// the page changes made while building them are not in the list.
HWND g_hwndWatchedFrame = NULL;

// A WH_CALLWNDPROC hook sees a sent message before the window procedure does. The record is
// therefore complete even when the frame's own handler goes on to destroy the bar that sent the
// message.
LRESULT CALLBACK WatchFrame(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = (const CWPSTRUCT*)lParam;
    if (nCode == HC_ACTION && p->hwnd == g_hwndWatchedFrame && p->message == RAZM_ONCHANGE_ACTIVE_TAB)
        g_activeTabMessages.push_back({p->wParam, p->lParam});
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// Runs a step on the options dialog once its modal loop is up.
std::function<void(CRAZPOutlookOptionsDlg*)> g_dialogStep;
// Set by the timer procedure once it has found the dialog, so that a run in which the dialog never
// appeared can be told from one whose step did nothing.
bool g_dialogSeen = false;

// Polls for the dialog from a thread timer. ShowOptionsDialog does not return before the dialog
// closes, but its modal loop dispatches timer messages, so this procedure runs inside that loop
// and can work on the live dialog.
void CALLBACK DriveOptionsDialog(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDlg = ::FindWindow(NULL, _T("Navigation Pane Options"));
    // Too early: the timer stays alive and tries again at its next tick. Once the dialog is
    // visible the timer is killed before the step runs, because a step that pumps messages could
    // otherwise be started a second time.
    if (hDlg == NULL || !::IsWindowVisible(hDlg))
        return;
    ::KillTimer(NULL, idEvent);
    g_dialogSeen = true;
    // FromHandlePermanent yields a C++ object already attached to the window, never a temporary
    // wrapper, which the cast needs. Without an object or a step the dialog is cancelled, so that
    // the modal loop ends and the test does not hang.
    CRAZPOutlookOptionsDlg* pDlg = (CRAZPOutlookOptionsDlg*)CWnd::FromHandlePermanent(hDlg);
    if (pDlg != NULL && g_dialogStep)
        g_dialogStep(pDlg);
    else
        ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
}

// Stands in for a menu item in a command update: it keeps the value a handler passes to Enable.
// The base version would act on a menu or a control, and this probe has neither.
class CEnableProbe : public CCmdUI
{
public:
    BOOL m_bEnabled = -1;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
};

// Builds a frame with a left-aligned outlook bar in toolbar mode, holding six pages with the first
// one active. The pages are members of the fixture, so their C++ objects outlive the windows,
// which TearDown destroys with the frame.
class OutlookToolbarMode : public ::testing::Test
{
protected:
    CPaneHost* frame = nullptr;
    CRAZPOutlookBar* bar = nullptr;
    CRAZPOutlookWnd* wnd = nullptr;
    CPlainPage pages[kPages];
    HIMAGELIST hImages = NULL;
    HHOOK hHook = NULL;

    void SetUp() override
    {
        frame = CreatePaneHost(CRect(100, 60, 740, 560));
        ASSERT_NE(nullptr, frame);
        bar = new CRAZPOutlookBar;
        ASSERT_TRUE(bar->Create(_T("Shortcuts"), frame, CRect(0, 0, 200, 400), 3002,
                                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        frame->RecalcLayout();
        bar->SetToolbarMode(TRUE);
        wnd = bar->GetOutlookWnd();
        ASSERT_NE(nullptr, wnd);

        // The mask makes RGB(255, 0, 255) transparent in the images added below. The fixture owns
        // the list; the outlook window is only handed the handle.
        hImages = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, kPages, 0);
        for (int i = 0; i < kPages; i++)
        {
            CClientDC dc(frame);
            CBitmap bmp;
            bmp.CreateCompatibleBitmap(&dc, 16, 16);
            CDC mem;
            mem.CreateCompatibleDC(&dc);
            CBitmap* pOld = mem.SelectObject(&bmp);
            mem.FillSolidRect(0, 0, 16, 16, kPageColors[i]);
            // The bitmap has to be out of the device context before the image list may read it.
            // ImageList_AddMasked copies the pixels, so the bitmap can go at the end of each pass.
            mem.SelectObject(pOld);
            ::ImageList_AddMasked(hImages, (HBITMAP)bmp.GetSafeHandle(), RGB(255, 0, 255));
        }
        wnd->SetImageList(hImages);
        for (int i = 0; i < kPages; i++)
        {
            ASSERT_TRUE(pages[i].CreatePage(wnd, 500 + i, kLabels[i]));
            // The third argument is the index in the image list, so page i shows colour i.
            wnd->AddTab(&pages[i], kLabels[i], (UINT)i, FALSE);
        }
        wnd->SetActiveTab(0);
        wnd->RecalcLayout();
        // The tests use the real cursor and read pixels from the screen, so the frame has to be in
        // front and painted before they start.
        orvisk_test::Activate(frame->m_hWnd);
        orvisk_test::PumpMessages(40);

        g_activeTabMessages.clear();
        g_hwndWatchedFrame = frame->m_hWnd;
        // The hook is limited to this thread, which also owns the windows. With a thread of the
        // own process and a procedure in its code, the module handle is NULL.
        hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, WatchFrame, NULL, ::GetCurrentThreadId());
    }
    // The order matters: the hook goes first, so the frame's destruction is not recorded, and the
    // image list goes last, when the windows that draw from it are gone.
    void TearDown() override
    {
        if (hHook != NULL)
            ::UnhookWindowsHookEx(hHook);
        g_dialogStep = nullptr;
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        orvisk_test::PumpMessages(20);
        if (hImages != NULL)
            ::ImageList_Destroy(hImages);
    }

    // Writes the wished number straight into the field and lets the layout correct it. Afterwards
    // the field holds the number really shown: with six visible pages -1 becomes 6, and with one
    // page hidden 99 becomes 5.
    void SetShownButtons(int n)
    {
        wnd->m_nVisiblePageButtons = n;
        wnd->RecalcLayout();
        orvisk_test::PumpMessages(20);
    }
    // An empty rectangle is how the layout marks a page without a button, whether its icon is on
    // the page toolbar or the page is hidden.
    std::vector<int> PagesWithButtons() const
    {
        std::vector<int> v;
        for (int i = 0; i < wnd->GetTabsNum(); i++)
            if (!wnd->GetButtonRect(i).IsRectEmpty())
                v.push_back(i);
        return v;
    }
    // GetPageOfButton answers false for a button that stands for no page, so the chevron is left
    // out. With two page buttons shown the toolbar has five buttons and this returns four pages.
    // An icon moved into the chevron still counts, since its button stays on the toolbar.
    std::vector<int> PagesOnToolbar()
    {
        std::vector<int> v;
        CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();
        for (int i = 0; i < tb.GetCount(); i++)
        {
            int iPage = -1;
            if (tb.GetPageOfButton(i, iPage))
                v.push_back(iPage);
        }
        return v;
    }
    // The labels in the current tab order, which is how the tests see a reordering: a page's index
    // changes with its place, its label does not.
    std::vector<CString> TabLabels() const
    {
        std::vector<CString> v;
        for (int i = 0; i < wnd->GetTabsNum(); i++)
        {
            CString s;
            wnd->GetTabLabel(i, s);
            v.push_back(s);
        }
        return v;
    }
    CPoint ScreenPointOf(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    // Two page buttons shown, the first page active; the cursor on page 3's
    // icon or on the second page button, for a click.
    void PointAtAnotherPage(bool bIcon)
    {
        // With pages 0 and 1 on buttons, the toolbar holds pages 2, 3, 4 and 5, so its button 1 is
        // page 3. Neither target is the active page 0, so the click is a real page change.
        SetShownButtons(2);
        CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();
        const CPoint pt = bIcon ? ScreenPointOf(&tb, tb.GetButton(1)->Rect().CenterPoint())
                                : ScreenPointOf(wnd, wnd->GetButtonRect(1).CenterPoint());
        orvisk_test::MoveCursorTo(pt);
        // Lets the window handle the mouse move before the click arrives.
        orvisk_test::PumpMessages(40);
    }
    // Clicks where the cursor is with a notice probe set until done() holds;
    // answers whether it does.
    bool ClickWithProbe(RAZP_NOTICE_PROBE pfnProbe, const std::function<bool()>& done)
    {
        // The previous probe is put back on the way out. The new one stays set while the messages
        // after the click are pumped, so a probe that must act once has to disarm itself.
        const RAZP_NOTICE_PROBE pfnOld = RAZPSetNoticeProbe(pfnProbe);
        orvisk_test::ClickHere();
        const bool bDone = orvisk_test::WaitFor(done);
        orvisk_test::PumpMessages(40);
        RAZPSetNoticeProbe(pfnOld);
        return bDone;
    }
    // Shows the dialog and runs the step on it, then returns what ShowOptionsDialog returned. The
    // step has to close the dialog with IDOK or IDCANCEL, or this call never comes back.
    BOOL RunOptionsDialog(std::function<void(CRAZPOutlookOptionsDlg*)> step)
    {
        g_dialogStep = step;
        // The flag is cleared and the timer started before the dialog is shown, as nothing after
        // ShowOptionsDialog runs until it is closed. The timer's id is not kept:
        // DriveOptionsDialog gets it as an argument and kills the timer itself.
        g_dialogSeen = false;
        ::SetTimer(NULL, 0, 50, DriveOptionsDialog);
        const BOOL bOK = wnd->ShowOptionsDialog();
        g_dialogStep = nullptr;
        EXPECT_TRUE(g_dialogSeen);
        return bOK;
    }
};

// Sends the notification a button sends to its parent. The call returns after the dialog's handler
// has run, so the next line can check the result at once. No mouse or focus is involved, and a
// disabled button would not stop it.
void Click(HWND hDlg, int nID)
{
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

// LB_SETCURSEL moves the selection without telling the parent, so LBN_SELCHANGE is sent by hand.
// Otherwise the dialog would not learn of the new line and the state of its up and down buttons
// would be stale.
void SelectLine(HWND hDlg, int iLine)
{
    HWND hList = ::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_LIST);
    ::SendMessage(hList, LB_SETCURSEL, (WPARAM)iLine, 0);
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDC_RAZP_OUTLOOK_OPTIONS_LIST, LBN_SELCHANGE), (LPARAM)hList);
}

// Returns the page index of each line from top to bottom; the indices are those of the tab order
// while the dialog is open. The check states are appended to pChecks, so a vector used twice has
// to be cleared in between.
std::vector<int> ListPages(CRAZPOutlookOptionsDlg* pDlg, std::vector<BOOL>* pChecks = nullptr)
{
    CArray<int, int> arPages;
    CArray<BOOL, BOOL> arChecked;
    pDlg->GetListState(arPages, arChecked);
    std::vector<int> v;
    for (int i = 0; i < arPages.GetSize(); i++)
    {
        v.push_back(arPages[i]);
        if (pChecks != nullptr)
            pChecks->push_back(arChecked[i]);
    }
    return v;
}

TEST_F(OutlookToolbarMode, CaptionPageSplitterButtonsAndToolbarStackFromTopToBottom)
{
    SetShownButtons(2);
    CRect rectClient;
    wnd->GetClientRect(rectClient);
    // The layout keeps one pixel free on every side. As an example take a client area of 200 by
    // 400 and h = 30: work is (1, 1, 199, 399).
    const CRect work(1, 1, rectClient.right - 1, rectClient.bottom - 1);
    const int h = wnd->GetTabsHeight();
    // The toolbar's height: the 16 pixels of an image plus 12.
    const int cyToolbar = 16 + 12;
    ASSERT_GT(h, 0);

    EXPECT_EQ(CRect(work.left, work.top + 3, work.right, work.top + 8 + g_razpGlobalData.nTextHeightHorz),
              wnd->GetCaptionRect());
    // Buttons and toolbar are stacked up from the bottom. In the example y0 is 399 - 60 - 28 =
    // 311, so the splitter spans 303 to 311, the buttons 311 to 341 and 341 to 371, and the
    // toolbar 371 to 399. The page gets what is left between caption and splitter.
    const int y0 = work.bottom - 2 * h - cyToolbar;
    EXPECT_EQ(CRect(work.left, y0 - 8, work.right, y0), wnd->GetSplitterRect());
    EXPECT_EQ(CRect(work.left, wnd->GetCaptionRect().bottom, work.right, y0 - 8), wnd->GetPageRect());
    // A page button reaches one pixel past the work area on the right, unlike the caption, the
    // splitter and the toolbar.
    EXPECT_EQ(CRect(work.left, y0, work.right + 1, y0 + h), wnd->GetButtonRect(0));
    EXPECT_EQ(CRect(work.left, y0 + h, work.right + 1, y0 + 2 * h), wnd->GetButtonRect(1));
    EXPECT_EQ((std::vector<int>{0, 1}), PagesWithButtons());

    CRect rectToolbar;
    wnd->GetPageToolBar().GetWindowRect(rectToolbar);
    // The toolbar is a window of its own, so its screen rectangle is turned into the outlook
    // window's coordinates before it is compared.
    wnd->ScreenToClient(rectToolbar);
    EXPECT_TRUE(wnd->GetPageToolBar().IsWindowVisible());
    EXPECT_EQ(CRect(work.left, work.bottom - cyToolbar, work.right, work.bottom), rectToolbar);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), PagesOnToolbar());

    // Every button fits in this height: -1 means all visible pages.
    SetShownButtons(-1);
    EXPECT_EQ(kPages, wnd->m_nVisiblePageButtons);
    EXPECT_EQ(kPages, (int)PagesWithButtons().size());
    EXPECT_TRUE(PagesOnToolbar().empty());

    // A hidden page takes neither a button nor an icon.
    wnd->ShowTab(3, FALSE, FALSE, FALSE);
    SetShownButtons(2);
    EXPECT_EQ((std::vector<int>{2, 4, 5}), PagesOnToolbar());
    SetShownButtons(99);
    // The number is cut to the pages that are visible, not to all pages: page 3 is hidden, so 99
    // ends as 5.
    EXPECT_EQ(kPages - 1, wnd->m_nVisiblePageButtons);
}

TEST_F(OutlookToolbarMode, IconsAreRightAlignedAgainstTheChevronAndTheLastGoIntoIt)
{
    SetShownButtons(2);
    CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();
    // Four icons, for pages 2 to 5, and the chevron as the last button.
    ASSERT_EQ(5, tb.GetCount());
    CCustomizeButton* pChevron = tb.GetCustomizeButton();
    ASSERT_NE(nullptr, pChevron);
    EXPECT_TRUE(pChevron->IsKindOf(RUNTIME_CLASS(COutlookCustomizeButton)));
    EXPECT_EQ(pChevron, tb.GetButton(4));
    // Icon i belongs to page i + 2, but its command and image count from the first icon: i = 3 is
    // page 5 with command 0xF206 and image 3. The images are the toolbar's own copies, one for
    // each icon, and not those of the page image list.
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ((UINT)(0xF203 + i), tb.GetButton(i)->m_nID);
        EXPECT_EQ(i, tb.GetButton(i)->m_iImage);
        EXPECT_EQ(CString(kLabels[2 + i]), tb.GetButton(i)->m_strText);
    }
    EXPECT_EQ(4, wnd->GetPageToolBar().m_OwnImages.GetCount());

    CRect rectClient;
    tb.GetClientRect(rectClient);
    // The chevron is as wide as its glyph plus 10, but at least 26 pixels.
    const int cxChevron = std::max<int>(26, CRAZPMenuGlyphs::Size().cx + 10);
    // The chevron ends two pixels beyond the client area. With a client width of 198 and a chevron
    // of 26, x is 198 - 26 + 2 = 174 and its right edge 200.
    int x = rectClient.right - cxChevron + 2;
    EXPECT_EQ(CRect(x, -1, x + cxChevron, 30), pChevron->Rect());
    // Icons are placed from right to left, 26 wide at a distance of 24, so neighbours overlap by
    // two pixels. Continuing the example they start at 150, 126, 102 and 78.
    for (int i = 3; i >= 0; i--)
    {
        x -= 24;
        EXPECT_EQ(CRect(x, -1, x + 26, 30), tb.GetButton(i)->Rect()) << i;
    }
    EXPECT_TRUE(pChevron->GetInvisibleButtons().IsEmpty());

    // Each icon shows its page's image (once the bar has painted).
    HDC hdc = ::GetDC(NULL);
    // Reads the screen and not the window, so this sees what was really painted at the centre of
    // the icon.
    auto iconPixel = [&](int i) {
        CPoint pt = ScreenPointOf(&tb, tb.GetButton(i)->Rect().CenterPoint());
        return ::GetPixel(hdc, pt.x, pt.y);
    };
    // Waits up to five seconds for the paint. The outcome is not checked here, because the loop
    // below compares each pixel and names the icon that differs.
    orvisk_test::PumpUntil(
        [&] {
            for (int i = 0; i < 4; i++)
                if (iconPixel(i) != kPageColors[2 + i])
                    return false;
            return true;
        },
        5000);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(kPageColors[2 + i], iconPixel(i)) << i;
    ::ReleaseDC(NULL, hdc);
    orvisk_test::SaveWindowPng(frame->m_hWnd, "outlook_toolbar_mode");

    // A narrow bar: room for three icons; the last page moves into the chevron.
    const int cxNarrow = cxChevron + 2 + 3 * 24 + 10;
    CRect rectWnd;
    wnd->GetWindowRect(rectWnd);
    // Two pixels more than the toolbar needs, for the one-pixel margin on either side.
    wnd->SetWindowPos(NULL, 0, 0, cxNarrow + 2, rectWnd.Height(), SWP_NOMOVE | SWP_NOZORDER);
    orvisk_test::PumpMessages(30);
    // Every re-layout builds the toolbar's buttons, the chevron too, anew.
    pChevron = tb.GetCustomizeButton();
    ASSERT_NE(nullptr, pChevron);
    ASSERT_EQ(1, (int)pChevron->GetInvisibleButtons().GetCount());
    // An icon without room is not removed: it stays on the toolbar with an empty rectangle and is
    // listed by the chevron as well.
    EXPECT_EQ(tb.GetButton(3), pChevron->GetInvisibleButtons().GetHead());
    EXPECT_TRUE(tb.GetButton(3)->Rect().IsRectEmpty());
    EXPECT_FALSE(tb.GetButton(0)->Rect().IsRectEmpty());
}

// The steps build on each other, each starting from the number the one before left: 2, then 3, 0,
// 1 and 6. The two long drags go far past both ends, so the result has to stop at no buttons and
// at all pages.
TEST_F(OutlookToolbarMode, DraggingTheSplitterShowsMoreOrFewerButtonsWithinBounds)
{
    SetShownButtons(2);
    const int h = wnd->GetTabsHeight();
    struct Step
    {
        int dy;
        int expected;
    } steps[] = {{-(h + 5), 3}, {10 * h, 0}, {-(h + 5), 1}, {-20 * h, kPages}};
    for (const Step& s : steps)
    {
        // Asked for anew in every step, as the splitter moves with the number of buttons.
        CPoint from = ScreenPointOf(wnd, wnd->GetSplitterRect().CenterPoint());
        CPoint to(from.x, from.y + s.dy);
        orvisk_test::DragOptions o;
        o.nSteps = 6;
        o.dwInputThread = ::GetCurrentThreadId();
        // The drag pauses with Sleep, so it runs apart from this thread, whose part is to dispatch
        // the messages meanwhile. The splitter can then follow the mouse during the drag and not
        // just after it.
        orvisk_test::WhileInputThread([&] { orvisk_test::Drag(from, to, o, [](DWORD ms) { ::Sleep(ms); }); },
                                      [] { orvisk_test::DispatchPending(); });
        orvisk_test::PumpMessages(30);
        EXPECT_EQ(s.expected, wnd->m_nVisiblePageButtons) << s.dy;
        EXPECT_EQ(s.expected, (int)PagesWithButtons().size()) << s.dy;
        EXPECT_FALSE(wnd->IsSplitterTracking());
        // A capture left behind would keep sending the mouse to the outlook window after the drag.
        EXPECT_EQ(NULL, ::GetCapture());
    }
}

TEST_F(OutlookToolbarMode, ASplitterDragWithoutPausesEndsWithTheButtonsWhereTheMouseWasReleased)
{
    const int h = wnd->GetTabsHeight();
    // The first press is 20 pixels right of the splitter's centre and each later one 40 further:
    // 20, 60, 100.
    int dx = -20;
    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        SetShownButtons(1);
        // Each press away from the last, so that none is taken for a double click.
        dx += 40;
        CPoint from = ScreenPointOf(wnd, wnd->GetSplitterRect().CenterPoint() + CPoint(dx, 0));
        // Up by two button heights and a little more, which takes the one button shown to three.
        CPoint to(from.x, from.y - (2 * h + 5));
        orvisk_test::DragWithPace(from, to, pace, [](DWORD ms) { orvisk_test::PumpMessages(ms); });
        // The input is handled after it was sent, so the end of the tracking is waited for before
        // the number of buttons is read.
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetCapture() == NULL && !wnd->IsSplitterTracking(); },
                                           5000));
        orvisk_test::PumpMessages(30);
        EXPECT_EQ(3, wnd->m_nVisiblePageButtons) << orvisk_test::PaceName(pace);
        EXPECT_EQ(3, (int)PagesWithButtons().size()) << orvisk_test::PaceName(pace);
    }
}

// Makes sure a press that arrives as a double click starts a drag like any other. The drag goes up
// one button height and five pixels, from one button to two.
TEST_F(OutlookToolbarMode, ASplitterDraggedRightAfterAClickOnItStillMoves)
{
    SetShownButtons(1);
    const int h = wnd->GetTabsHeight();
    CPoint from = ScreenPointOf(wnd, wnd->GetSplitterRect().CenterPoint());
    // A click, then at once a press at the same place dragged up: the system
    // makes the second press a double click.
    orvisk_test::MoveCursorTo(from);
    orvisk_test::ClickHere();
    orvisk_test::QuickDrag(from, CPoint(from.x, from.y - (h + 5)));
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return wnd->m_nVisiblePageButtons == 2; }, 5000));
    orvisk_test::PumpMessages(30);
    EXPECT_EQ(2, wnd->m_nVisiblePageButtons);
    EXPECT_FALSE(wnd->IsSplitterTracking());
    EXPECT_EQ(NULL, ::GetCapture());
}

TEST_F(OutlookToolbarMode, ShowMoreAndFewerAreEnabledWithinTheButtonsThatFit)
{
    // Sends the same update request a menu or toolbar would and returns what the handler passed to
    // Enable. 0xF200 is the command for more buttons, 0xF201 the one for fewer.
    auto enabled = [&](UINT nID) {
        CEnableProbe probe;
        probe.m_nID = nID;
        probe.m_pOther = NULL;
        wnd->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, NULL);
        return probe.m_bEnabled;
    };
    // At zero there is nothing left to take away, so only the command for more is enabled. Each
    // command then moves the number by one.
    SetShownButtons(0);
    EXPECT_TRUE(enabled(0xF200));
    EXPECT_FALSE(enabled(0xF201));
    wnd->SendMessage(WM_COMMAND, 0xF200);
    EXPECT_EQ(1, wnd->m_nVisiblePageButtons);
    EXPECT_EQ(1, (int)PagesWithButtons().size());
    EXPECT_TRUE(enabled(0xF201));
    wnd->SendMessage(WM_COMMAND, 0xF201);
    EXPECT_EQ(0, wnd->m_nVisiblePageButtons);

    // A short bar: fewer buttons fit than there are pages.
    CRect rectWnd;
    wnd->GetWindowRect(rectWnd);
    const int h = wnd->GetTabsHeight();
    // With h = 30 this is 2 + 40 + 30 + 28 + 120 = 220 pixels. The check of GetPageButtonsFit
    // below makes sure that the height really leaves room for two buttons before the commands are
    // tested.
    const int cy = 2 + 40 + h + 28 + 2 * h * 2;  // room for two buttons
    wnd->SetWindowPos(NULL, 0, 0, rectWnd.Width(), cy, SWP_NOMOVE | SWP_NOZORDER);
    orvisk_test::PumpMessages(20);
    ASSERT_EQ(2, wnd->GetPageButtonsFit());
    SetShownButtons(2);
    // Four pages still have no button, yet the command is disabled: the limit is the room, not the
    // number of pages.
    EXPECT_FALSE(enabled(0xF200));
    EXPECT_TRUE(enabled(0xF201));
}

TEST_F(OutlookToolbarMode, ClickingAnIconActivatesChecksAndNotifiesTheFrame)
{
    SetShownButtons(2);
    CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();
    // The second round clicks the icon of the page that is already active. The frame has to be
    // told again, and the icon has to stay checked and not toggle.
    for (int nRound = 0; nRound < 2; nRound++)
    {
        g_activeTabMessages.clear();
        CPoint pt = ScreenPointOf(&tb, tb.GetButton(1)->Rect().CenterPoint());  // page 3
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpMessages(40);
        orvisk_test::ClickHere();
        orvisk_test::PumpMessages(60);
        EXPECT_EQ(3, wnd->GetActiveTab());
        EXPECT_TRUE(pages[3].IsWindowVisible());
        bool bNotified = false;
        // Looks for one message among possibly several. The outlook window puts its own address in
        // lParam when it reports a page change; the message wanted here has 0 there.
        for (const auto& m : g_activeTabMessages)
            bNotified = bNotified || (m.first == 3 && m.second == 0);
        EXPECT_TRUE(bNotified) << nRound;
        // The frame's idle handling normally sends this. The test pumps messages itself, so it
        // sends the update by hand to bring the check marks up to date.
        tb.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_TRUE(tb.GetButtonStyle(1) & TBBS_CHECKED);
        EXPECT_FALSE(tb.GetButtonStyle(0) & TBBS_CHECKED);
        EXPECT_TRUE(tb.GetButtonStyle(1) & TBBS_CHECKBOX);
    }
    // The caption shows the active page's label.
    orvisk_test::PumpMessages(30);
    orvisk_test::SaveWindowPng(frame->m_hWnd, "outlook_toolbar_mode_tasks");
}

// A click on a page button, paced or in one burst, through either input
// path, activates its page and leaves the mouse free though it rests on the
// buttons: the hot button shows, it holds nothing.
TEST_F(OutlookToolbarMode, AClickOnAPageButtonLeavesTheMouseFree)
{
    SetShownButtons(3);
    // Counts the clicks to shift each by five pixels: -7, -2, 3 and so on from the button's
    // centre.
    int nCase = 0;
    orvisk_test::ForEachPathAndPace([&](orvisk_test::Pace pace) {
        // Back to the first page, so that every click has a page change to bring about.
        wnd->SetActiveTab(0);
        orvisk_test::PumpInput(30);
        const std::vector<int> withButtons = PagesWithButtons();
        ASSERT_FALSE(withButtons.empty());
        // With three buttons shown this is page 2, the lowest button.
        const int iPage = withButtons.back();
        ASSERT_NE(0, iPage);
        // Each click elsewhere on the button: no two make a double click.
        orvisk_test::ClickAtPace(
            ScreenPointOf(wnd, wnd->GetButtonRect(iPage).CenterPoint() + CSize(-7 + 5 * nCase++, 0)), pace);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return wnd->GetActiveTab() == iPage; }, orvisk_test::kEffectLimitMs));
        // What the click set off (the moves after it) is handled too.
        orvisk_test::PumpInput(100);
        EXPECT_EQ(NULL, ::GetCapture());
    });
}

TEST_F(OutlookToolbarMode, TheChevronMenuEndsWithTheOutlookCommands)
{
    SetShownButtons(1);
    CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();
    CCustomizeButton* pChevron = tb.GetCustomizeButton();
    ASSERT_NE(nullptr, pChevron);
    CPoint pt = ScreenPointOf(&tb, pChevron->Rect().CenterPoint());
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::PumpMessages(40);
    orvisk_test::ClickHere();
    // The menu opens while messages are pumped, and g_pActivePopupMenu is what tells that it is
    // up. The buttons can be read only after that.
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return g_pActivePopupMenu != NULL; }, 3000));
    CRAZPPopupMenuBar* pMenuBar = g_pActivePopupMenu->GetMenuBar();
    const int n = pMenuBar->GetCount();
    ASSERT_GE(n, 3);
    // Counted from the end, because the commands come last whatever stands before them.
    EXPECT_EQ(0xF200u, pMenuBar->GetButton(n - 3)->m_nID);
    EXPECT_EQ(0xF201u, pMenuBar->GetButton(n - 2)->m_nID);
    EXPECT_EQ(0xF202u, pMenuBar->GetButton(n - 1)->m_nID);
    CString strMore;
    strMore.LoadString(IDS_RAZP_OUTLOOK_SHOW_MORE);
    EXPECT_EQ(strMore, pMenuBar->GetButton(n - 3)->m_strText);
    // Every icon fits: only the three commands, without a separator.
    EXPECT_EQ(3, n);
    orvisk_test::PumpMessages(40);
    CRect rectPopup;
    g_pActivePopupMenu->GetWindowRect(rectPopup);
    // The menu may reach outside the frame, so the picture covers both; the second rectangle is
    // the frame's place on the screen.
    rectPopup.UnionRect(rectPopup, CRect(100, 60, 740, 560));
    orvisk_test::SaveScreenPng(rectPopup, "outlook_toolbar_chevron_menu");

    // Choosing "show more" reaches the outlook window: one more page button.
    CWnd* pPopup = pMenuBar->GetParent();
    bool bChosen = false;
    // Goes down line by line until the wanted command is highlighted, then presses Enter. The n +
    // 1 rounds allow for a menu that opens without a highlighted line, and they end the search if
    // the command is never reached.
    for (int i = 0; i < n + 1 && !bChosen; i++)
    {
        CRAZPToolbarButton* pHot = pMenuBar->GetHighlightedButton();
        if (pHot != NULL && pHot->m_nID == 0xF200)
        {
            pPopup->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
            bChosen = true;
        }
        else
        {
            pPopup->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
            orvisk_test::PumpMessages(20);
        }
    }
    ASSERT_TRUE(bChosen);
    // The command is carried out as the menu closes, so the menu's end is awaited and some
    // messages are pumped before the count is read.
    orvisk_test::PumpUntil([] { return g_pActivePopupMenu == NULL; }, 3000);
    orvisk_test::PumpMessages(60);
    EXPECT_EQ(2, wnd->m_nVisiblePageButtons);
}

TEST_F(OutlookToolbarMode, TheOptionsDialogMovesLinesAndAppliesOrderAndVisibilityOnOK)
{
    const BOOL bOK = RunOptionsDialog([](CRAZPOutlookOptionsDlg* pDlg) {
        HWND hDlg = pDlg->GetSafeHwnd();
        std::vector<BOOL> checks;
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), ListPages(pDlg, &checks));
        EXPECT_EQ(std::vector<BOOL>(kPages, TRUE), checks);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_UP)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_DOWN)));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_RESET)));

        Click(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_DOWN);  // Mail below Calendar
        EXPECT_EQ((std::vector<int>{1, 0, 2, 3, 4, 5}), ListPages(pDlg));
        // The selection moves along with the line, so pressing the button again would move the
        // same page further.
        EXPECT_EQ(1, pDlg->m_wndList.GetCurSel());
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_UP)));
        SelectLine(hDlg, 5);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_DOWN)));
        Click(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_UP);  // Journal above Notes
        EXPECT_EQ((std::vector<int>{1, 0, 2, 3, 5, 4}), ListPages(pDlg));
        // A double click toggles the check of the selected line (Contacts).
        SelectLine(hDlg, 2);
        HWND hList = ::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_LIST);
        ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDC_RAZP_OUTLOOK_OPTIONS_LIST, LBN_DBLCLK), (LPARAM)hList);
        // A fresh vector, since ListPages appends to what is there.
        std::vector<BOOL> after;
        ListPages(pDlg, &after);
        EXPECT_FALSE(after[2]);
        orvisk_test::SaveWindowPng(hDlg, "outlook_options_dialog");
        Click(hDlg, IDOK);
    });
    EXPECT_TRUE(bOK);
    EXPECT_EQ((std::vector<CString>{_T("Calendar"), _T("Mail"), _T("Contacts"), _T("Tasks"), _T("Journal"),
                                    _T("Notes")}),
              TabLabels());
    EXPECT_FALSE(wnd->IsTabVisible(2));
    EXPECT_TRUE(wnd->IsTabVisible(0));
    EXPECT_TRUE(wnd->GetButtonRect(2).IsRectEmpty());
}

// The moves change only the dialog's list; the outlook window takes them over on OK. A cancelled
// dialog therefore leaves the tabs in their old order.
TEST_F(OutlookToolbarMode, CancelChangesNothing)
{
    EXPECT_FALSE(RunOptionsDialog([](CRAZPOutlookOptionsDlg* pDlg) {
        Click(pDlg->GetSafeHwnd(), IDC_RAZP_OUTLOOK_OPTIONS_DOWN);
        Click(pDlg->GetSafeHwnd(), IDCANCEL);
    }));
    EXPECT_EQ(CString(_T("Mail")), TabLabels()[0]);
}

TEST_F(OutlookToolbarMode, ResetRestoresTheStoredOrderWithEveryPageChecked)
{
    // The order to come back to, taken while Mail is still first.
    bar->StoreTabsOrder();
    CArray<int, int> arOrder;
    for (int i : {5, 4, 3, 2, 1, 0})
        arOrder.Add(i);
    // After the reversal index 0 is Journal, 1 is Notes and 5 is Mail.
    ASSERT_TRUE(wnd->SetTabsOrder(arOrder));
    wnd->ShowTab(1, FALSE, TRUE, FALSE);  // Notes hidden

    EXPECT_TRUE(RunOptionsDialog([](CRAZPOutlookOptionsDlg* pDlg) {
        HWND hDlg = pDlg->GetSafeHwnd();
        std::vector<BOOL> checks;
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), ListPages(pDlg, &checks));
        EXPECT_FALSE(checks[1]);
        Click(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_RESET);
        checks.clear();
        // The stored order expressed in current indices: Mail came first and is now at index 5,
        // Calendar at 4, and so on down to Journal at 0.
        EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 1, 0}), ListPages(pDlg, &checks));
        EXPECT_EQ(std::vector<BOOL>(kPages, TRUE), checks);
        EXPECT_EQ(0, pDlg->m_wndList.GetCurSel());
        Click(hDlg, IDOK);
    }));
    EXPECT_EQ((std::vector<CString>{kLabels[0], kLabels[1], kLabels[2], kLabels[3], kLabels[4], kLabels[5]}),
              TabLabels());
    for (int i = 0; i < kPages; i++)
        EXPECT_TRUE(wnd->IsTabVisible(i)) << i;
}

// A reset is all or nothing: with one stored page not found, the list stays as it was.
TEST_F(OutlookToolbarMode, ResetDoesNothingWhenAStoredPageIsGone)
{
    bar->StoreTabsOrder();
    pages[2].SetDlgCtrlID(777);  // no longer the page the order remembers
    EXPECT_FALSE(RunOptionsDialog([](CRAZPOutlookOptionsDlg* pDlg) {
        HWND hDlg = pDlg->GetSafeHwnd();
        // One line is moved first, so that a reset which did restore something would show in the
        // list.
        Click(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_DOWN);
        Click(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_RESET);
        EXPECT_EQ((std::vector<int>{1, 0, 2, 3, 4, 5}), ListPages(pDlg));
        Click(hDlg, IDCANCEL);
    }));
}

// Counts the GDI objects of the whole process. The first count is taken after the toolbar was
// built once, so objects created a single time are in both numbers, and the margin of ten leaves
// room for small changes that have nothing to do with the rebuilds.
TEST_F(OutlookToolbarMode, RebuildingTheToolbarLeavesNoGdiObjectBehind)
{
    SetShownButtons(1);
    ASSERT_EQ(5, (int)PagesOnToolbar().size());
    const int nBefore = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 40; i++)
        wnd->RecalcLayout();
    const int nAfter = orvisk_test::CountProcessGdiObjects();
    // Forty rebuilds of five extracted icons each would leave hundreds.
    EXPECT_LT(nAfter - nBefore, 10);
}

// Outside toolbar mode the wished number of two is ignored: every page has its button, caption and
// splitter have no area, and RebuildToolbar does nothing and answers false.
TEST_F(OutlookToolbarMode, LeavingToolbarModeHidesTheToolbarAndCaption)
{
    SetShownButtons(2);
    bar->SetToolbarMode(FALSE);
    wnd->RecalcLayout();
    orvisk_test::PumpMessages(20);
    EXPECT_FALSE(wnd->GetPageToolBar().IsWindowVisible());
    EXPECT_TRUE(wnd->GetCaptionRect().IsRectEmpty());
    EXPECT_TRUE(wnd->GetSplitterRect().IsRectEmpty());
    EXPECT_EQ(kPages, (int)PagesWithButtons().size());
    EXPECT_FALSE(wnd->RebuildToolbar());
}

// Closes the outlook bar from inside the page toolbar's rebuild: at the
// point where the toolbar has just taken its new customize button (its
// only button, not yet its customize button), as a hook of that button
// might.
CRAZPOutlookBar** g_ppBarToClose = nullptr;
// Compared by address only, to recognise the toolbar whose rebuild is awaited.
CRAZPOutlookBarToolBar* g_pRebuiltToolbar = nullptr;
int g_nBarsClosed = 0;

// A notice probe that waits for one exact moment: the sender is the watched toolbar, it has a
// single button of exactly the class CCustomizeButton, and that button is not yet registered as
// its customize button. Any other notice passes without effect.
void CloseBarInRebuild(const char*, int, const CRAZPSenderGuard& guard)
{
    CRAZPOutlookBarToolBar* pToolbar = g_pRebuiltToolbar;
    if (g_ppBarToClose == nullptr || *g_ppBarToClose == nullptr || pToolbar == nullptr ||
        guard.GetSenderWnd() != pToolbar || pToolbar->GetCount() != 1 || pToolbar->GetCustomizeButton() != NULL ||
        pToolbar->GetButton(0)->GetRuntimeClass() != RUNTIME_CLASS(CCustomizeButton))
        return;
    // Disarmed before anything is destroyed, because the destruction may raise notices that come
    // back here. Clearing *g_ppBarToClose also clears the fixture's own pointer, so the test
    // cannot use the deleted bar.
    CRAZPOutlookBar* pBar = *g_ppBarToClose;
    *g_ppBarToClose = nullptr;
    g_pRebuiltToolbar = nullptr;
    g_nBarsClosed++;
    pBar->DestroyWindow();
    delete pBar;
}

// A page icon or a page button clicked in toolbar mode rebuilds the page
// toolbar; a hook that closes the bar there ends the activation, and
// nothing of the bar is touched after it.
TEST_F(OutlookToolbarMode, ABarClosedWhileAClickRebuildsItsToolbarIsNotTouchedAgain)
{
    for (bool bIcon : {true, false})
    {
        SCOPED_TRACE(bIcon ? "page icon" : "page button");
        // The first round destroyed the bar, so the second needs a new one with the same pages.
        // The page objects are used again: their windows went with the bar, and CreatePage gives
        // them new ones.
        if (bar == nullptr)
        {
            bar = new CRAZPOutlookBar;
            ASSERT_TRUE(bar->Create(_T("Shortcuts"), frame, CRect(0, 0, 200, 400), 3002,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
            bar->SetToolbarMode(TRUE);
            frame->RecalcLayout();
            wnd = bar->GetOutlookWnd();
            wnd->SetImageList(hImages);
            for (int i = 0; i < kPages; i++)
            {
                ASSERT_TRUE(pages[i].CreatePage(wnd, 500 + i, kLabels[i]));
                wnd->AddTab(&pages[i], kLabels[i], (UINT)i, FALSE);
            }
            wnd->SetActiveTab(0);
        }
        PointAtAnotherPage(bIcon);
        CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();

        orvisk_test::FaultCounter faults;
        // Kept apart, because the probe sets bar to null and the handle is still needed to check
        // that the window is gone.
        const HWND hwndBar = bar->GetSafeHwnd();
        g_nBarsClosed = 0;
        g_ppBarToClose = &bar;
        g_pRebuiltToolbar = &tb;
        const bool bClosed = ClickWithProbe(CloseBarInRebuild, [&] { return g_nBarsClosed > 0; });
        // Disarmed here as well, for the case that the awaited moment never came.
        g_ppBarToClose = nullptr;
        g_pRebuiltToolbar = nullptr;
        ASSERT_TRUE(bClosed);
        // The outlook window belonged to the bar that is gone. The reference tb is equally dead
        // from here on.
        wnd = nullptr;
        EXPECT_EQ(nullptr, bar);
        EXPECT_FALSE(::IsWindow(hwndBar));
        EXPECT_EQ(0, faults.Faults());
    }
}

// A frame that builds its navigation pane anew when it hears of a page
// change (RAZM_ONCHANGE_ACTIVE_TAB): the pages, or the whole outlook bar,
// are gone when the activation goes on.
class OutlookRebuiltOnPageChange : public OutlookToolbarMode
{
protected:
    enum class Rebuild
    {
        Pages,
        Bar,
    };
    // Sets up the base fixture, puts heap pages in place of its own and installs the frame's
    // reaction. On the first page change that reaction rebuilds the pages or destroys the bar
    // while the activation that reported it is still on the call stack.
    void SetUp() override
    {
        OutlookToolbarMode::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so it is checked here
        // before wnd is used.
        ASSERT_FALSE(HasFatalFailure());
        // Pages that fault when read after they were deleted.
        wnd->RemoveAllTabs();
        AddPages();
        wnd->SetActiveTab(0);
        SetShownButtons(2);
        frame->m_onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
            // The rebuild can change the active page itself, and those messages are neither
            // recorded nor answered.
            if (message != RAZM_ONCHANGE_ACTIVE_TAB || m_bRebuilding)
                return;
            m_heard.push_back({wParam, lParam});
            // One rebuild for each test round. Further page changes are still recorded, so a
            // message too many is noticed in m_heard.
            if (m_nRebuilds > 0)
                return;
            m_bRebuilding = true;
            m_nRebuilds++;
            if (m_rebuild == Rebuild::Pages)
            {
                // The tabs have to be taken off before the pages are deleted, or the window would
                // hold pointers to dead objects.
                wnd->RemoveAllTabs();
                DeletePages();
                AddPages();
            }
            else
            {
                bar->DestroyWindow();
                delete bar;
                bar = nullptr;
                wnd = nullptr;
            }
            m_bRebuilding = false;
        };
    }
    // The reaction is removed first, so that taking down the pane does not start a rebuild. The
    // tabs go before their pages, and wnd is touched only while the bar exists, since both
    // pointers are cleared together.
    void TearDown() override
    {
        frame->m_onMessage = nullptr;
        if (bar != nullptr)
            wnd->RemoveAllTabs();
        DeletePages();
        OutlookToolbarMode::TearDown();
    }
    // Creates a new set of heap pages as tabs. m_heapPages owns them; deleting them is the task of
    // DeletePages and not of the outlook window.
    void AddPages()
    {
        for (int i = 0; i < kPages; i++)
        {
            CPlainPage* pPage = new orvisk_test::GuardedOnDelete<CPlainPage>;
            ASSERT_TRUE(pPage->CreatePage(wnd, 700 + i, kLabels[i]));
            wnd->AddTab(pPage, kLabels[i], (UINT)i, FALSE);
            m_heapPages.push_back(pPage);
        }
    }
    void DeletePages()
    {
        for (CPlainPage* pPage : m_heapPages)
        {
            // When the bar was destroyed, the windows of its pages went with it and just the C++
            // objects are left to delete.
            if (::IsWindow(pPage->GetSafeHwnd()))
                pPage->DestroyWindow();
            delete pPage;
        }
        m_heapPages.clear();
    }
    Rebuild m_rebuild = Rebuild::Pages;
    // Also the switch of the reaction: tests set it to 1 to change pages without a rebuild and
    // back to 0 to arm it.
    int m_nRebuilds = 0;
    bool m_bRebuilding = false;
    // The page changes the frame heard, but for those its rebuild made.
    std::vector<std::pair<WPARAM, LPARAM>> m_heard;
    std::vector<CPlainPage*> m_heapPages;
};

TEST_F(OutlookRebuiltOnPageChange, APageIconClickedInToolbarModeTouchesNothingTheFrameRebuilt)
{
    // The bar has to come last, because after that round neither bar nor wnd is left to work with.
    for (Rebuild rebuild : {Rebuild::Pages, Rebuild::Bar})
    {
        SCOPED_TRACE(rebuild == Rebuild::Pages ? "pages rebuilt" : "bar destroyed");
        // The first page active, two page buttons: page 3 is the second icon.
        m_nRebuilds = 1;
        wnd->SetActiveTab(0);
        SetShownButtons(2);
        m_rebuild = rebuild;
        m_nRebuilds = 0;
        g_activeTabMessages.clear();
        m_heard.clear();
        orvisk_test::FaultCounter faults;
        // Saved as a number before the click, because wnd is null once the bar has been destroyed.
        // It is only compared, never followed.
        const LPARAM lOutlookWnd = (LPARAM)wnd;
        CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();
        const CPoint pt = ScreenPointOf(&tb, tb.GetButton(1)->Rect().CenterPoint());  // page 3
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpMessages(40);
        orvisk_test::ClickHere();
        orvisk_test::PumpMessages(60);
        EXPECT_EQ(1, m_nRebuilds);
        EXPECT_EQ(0, faults.Faults());
        ASSERT_FALSE(g_activeTabMessages.empty());
        EXPECT_EQ(3u, g_activeTabMessages.front().first);
        // The frame hears of the change once, from the outlook window; the
        // page toolbar says nothing more of a page the frame has replaced.
        const std::vector<std::pair<WPARAM, LPARAM>> heard = {{3, lOutlookWnd}};
        EXPECT_EQ(heard, m_heard);
        if (rebuild == Rebuild::Pages)
        {
            // The rebuilt pane works as before.
            EXPECT_EQ(kPages, wnd->GetTabsNum());
            // This page change does not start another rebuild, as m_nRebuilds is already 1.
            EXPECT_TRUE(wnd->SetActiveTab(2));
            EXPECT_EQ(2, wnd->GetActiveTab());
        }
    }
}

// Runs once, at the point of the page toolbar's rebuild where the outlook
// window has just put its customize button on the toolbar.
std::function<void()> g_atCustomizeButtonInserted;
// The outlook window whose notices are awaited; null keeps the probe quiet.
CRAZPOutlookWnd* g_pRebuildingWnd = nullptr;

// Unlike CloseBarInRebuild this waits for a notice sent by the outlook window and not by the
// toolbar, and for a COutlookCustomizeButton as the single button, not yet registered as the
// customize button.
void RunAtCustomizeButtonInserted(const char*, int, const CRAZPSenderGuard& guard)
{
    CRAZPOutlookWnd* pWnd = g_pRebuildingWnd;
    if (!g_atCustomizeButtonInserted || pWnd == nullptr || guard.GetSenderWnd() != pWnd)
        return;
    CRAZPOutlookBarToolBar& tb = pWnd->GetPageToolBar();
    if (tb.GetCount() != 1 || tb.GetCustomizeButton() != NULL ||
        DYNAMIC_DOWNCAST(COutlookCustomizeButton, tb.GetButton(0)) == NULL)
        return;
    // The function is moved out before it runs. It rebuilds the toolbar, which passes this same
    // point again, and with the global still set it would call itself without end.
    std::function<void()> fn;
    fn.swap(g_atCustomizeButtonInserted);
    fn();
}

// A hook that rebuilds the pages while a click rebuilds the page toolbar
// rebuilds the toolbar in turn: the toolbar the click ends with is that
// one, whole (an icon for each page without a button, the customize button
// last), and the click's own rebuild touches none of the buttons it lost.
TEST_F(OutlookRebuiltOnPageChange, PagesRebuiltWhileAClickRebuildsThePageToolbarLeaveOneWholeToolbar)
{
    for (bool bIcon : {true, false})
    {
        SCOPED_TRACE(bIcon ? "page icon" : "page button");
        m_nRebuilds = 1;  // the frame rebuilds nothing
        wnd->SetActiveTab(0);
        PointAtAnotherPage(bIcon);
        CRAZPOutlookBarToolBar& tb = wnd->GetPageToolBar();

        orvisk_test::FaultCounter faults;
        int nPagesRebuilt = 0;
        g_pRebuildingWnd = wnd;
        // Captures locals by reference, so the global is emptied again before they go out of
        // scope.
        g_atCustomizeButtonInserted = [&] {
            nPagesRebuilt++;
            wnd->RemoveAllTabs();
            DeletePages();
            AddPages();
        };
        const bool bRebuilt = ClickWithProbe(RunAtCustomizeButtonInserted, [&] { return nPagesRebuilt > 0; });
        g_atCustomizeButtonInserted = nullptr;
        g_pRebuildingWnd = nullptr;
        ASSERT_TRUE(bRebuilt);
        EXPECT_EQ(0, faults.Faults());
        EXPECT_EQ(kPages, wnd->GetTabsNum());

        // Worked out from the layout the click ended with, so the toolbar is compared with the
        // pages that have no button now.
        std::vector<int> withoutButtons;
        for (int i = 0; i < kPages; i++)
            if (wnd->GetButtonRect(i).IsRectEmpty())
                withoutButtons.push_back(i);
        EXPECT_EQ(withoutButtons, PagesOnToolbar());
        ASSERT_GT(tb.GetCount(), 0);
        EXPECT_EQ(tb.GetButton(tb.GetCount() - 1), (CRAZPToolbarButton*)tb.GetCustomizeButton());
        // One icon for each of these pages and the customize button: 4 + 1 = 5 when two pages have
        // buttons. Buttons left over from the interrupted rebuild would make the count larger.
        EXPECT_EQ((int)withoutButtons.size() + 1, tb.GetCount());
    }
}

// The same rebuilds, but started by a call to SetActiveTab and not by the mouse. The frame reacts
// before that call returns, so the call itself has to get by without the pages or the window it
// started with.
TEST_F(OutlookRebuiltOnPageChange, AProgramsPageChangeTouchesNothingTheFrameRebuilt)
{
    for (Rebuild rebuild : {Rebuild::Pages, Rebuild::Bar})
    {
        SCOPED_TRACE(rebuild == Rebuild::Pages ? "pages rebuilt" : "bar destroyed");
        m_nRebuilds = 1;
        wnd->SetActiveTab(0);
        m_rebuild = rebuild;
        m_nRebuilds = 0;
        orvisk_test::FaultCounter faults;
        wnd->SetActiveTab(4);
        orvisk_test::PumpMessages(20);
        EXPECT_EQ(1, m_nRebuilds);
        EXPECT_EQ(0, faults.Faults());
        // After the other kind of rebuild wnd is null, so there is no window to ask.
        if (rebuild == Rebuild::Pages)
        {
            EXPECT_EQ(kPages, wnd->GetTabsNum());
        }
    }
}

// The outlook window sits directly in a plain frame here. With no outlook bar there is no stored
// tab order, so the reset button has to be hidden and disabled.
TEST(OutlookOptionsDialog, WithoutAnOutlookBarThereIsNoReset)
{
    // Not deleted at the end: a CFrameWnd deletes itself when its window is destroyed.
    CFrameWnd* pHost = new CFrameWnd;
    ASSERT_TRUE(pHost->Create(NULL, _T("Options host"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 300, 400)));
    CRAZPOutlookWnd wnd;
    ASSERT_TRUE(wnd.Create(CRect(0, 0, 200, 300), pHost, 101));
    // Declared after wnd and therefore destroyed before it; the DestroyWindow call at the end
    // takes down the page windows while these objects still exist.
    CPlainPage pages[2];
    for (int i = 0; i < 2; i++)
    {
        ASSERT_TRUE(pages[i].CreatePage(&wnd, 600 + i, kLabels[i]));
        wnd.AddTab(&pages[i], kLabels[i], (UINT)-1, FALSE);
    }
    // A page hidden beforehand has to appear unchecked in the dialog and stay hidden after an OK
    // without changes.
    wnd.ShowTab(1, FALSE, TRUE, FALSE);
    // The same preparation as in RunOptionsDialog, which belongs to the fixture and is not
    // available to this test.
    g_dialogSeen = false;
    g_dialogStep = [](CRAZPOutlookOptionsDlg* pDlg) {
        HWND hDlg = pDlg->GetSafeHwnd();
        HWND hReset = ::GetDlgItem(hDlg, IDC_RAZP_OUTLOOK_OPTIONS_RESET);
        EXPECT_FALSE(::IsWindowVisible(hReset));
        EXPECT_FALSE(::IsWindowEnabled(hReset));
        std::vector<BOOL> checks;
        EXPECT_EQ((std::vector<int>{0, 1}), ListPages(pDlg, &checks));
        EXPECT_EQ((std::vector<BOOL>{TRUE, FALSE}), checks);
        Click(hDlg, IDOK);
    };
    ::SetTimer(NULL, 0, 50, DriveOptionsDialog);
    EXPECT_TRUE(wnd.ShowOptionsDialog());
    g_dialogStep = nullptr;
    EXPECT_TRUE(g_dialogSeen);
    EXPECT_FALSE(wnd.IsTabVisible(1));
    wnd.DestroyWindow();
    pHost->DestroyWindow();
    orvisk_test::PumpMessages(20);
}

}  // namespace
