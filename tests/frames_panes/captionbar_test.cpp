// Caption bar docked at the top of a host frame: height, element placement,
// the drop-down button and its command, the right click, and the colours
// that reach the manager's bar fill and caption-bar text colour.
#include <gtest/gtest.h>
#include "dock_test_host.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPCaptionBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "input_path_fixture.h"
#include "context_menu_counter.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPVisualManager.h"
#include "screenshot.h"
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace dock_test;

const UINT kBarID = 0xE830;
const UINT kCommand = 0x9100;

const UINT kFirstItem = 0x9101;
const UINT kSecondItem = 0x9102;

// The host frame records the commands and bars-menu requests it receives.
// The command m_uiMenuCommand opens a menu of two items under the caption
// bar's button, as an application's drop-down button does.
class CRecordingFrame : public CHostFrame
{
public:
    // Returns TRUE without calling the base class, so each command stops here. The id is recorded
    // before a menu is opened, which puts the button's command ahead of the chosen item's in
    // m_commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        (void)lParam;
        // Needs both members set by the test. With the default 0 the frame only records, so the
        // plain button tests get no menu.
        if (m_uiMenuCommand != 0 && LOWORD(wParam) == m_uiMenuCommand && m_pMenuBar != NULL)
        {
            CRect rect = m_pMenuBar->GetButtonRect();
            // GetButtonRect is in the bar's client coordinates, while the popup is placed in
            // screen coordinates, with its top left corner at the button's bottom left.
            m_pMenuBar->ClientToScreen(rect);
            HMENU hMenu = ::CreatePopupMenu();
            ::AppendMenu(hMenu, MF_STRING, kFirstItem, _T("&First item"));
            ::AppendMenu(hMenu, MF_STRING, kSecondItem, _T("&Second item"));
            // The frame keeps no pointer to the popup. The test finds it through
            // g_pActivePopupMenu.
            CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
            pPopup->Create(this, rect.left, rect.bottom, hMenu, FALSE, TRUE);
        }
        return TRUE;
    }
    // OnCommand takes the items' commands without a message map entry, so MFC's command routing
    // would find no handler and could grey the items. Answering the update request here keeps them
    // selectable. Other messages go to the base class.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The menu's items are enabled.
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL && (nID == kFirstItem || nID == kSecondItem))
        {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CHostFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Command that opens the menu; 0 means none does.
    UINT m_uiMenuCommand = 0;
    // Bar whose button the menu is placed under. It is not owned, and the menu is not opened while
    // it is NULL.
    CRAZPCaptionBar* m_pMenuBar = NULL;
    // Counts the request and ends it with 0, so the base class does not see it and no bars menu
    // can open and hold up the test.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR_POPUPMENU)
        {
            m_nMenuRequests++;
            return 0;
        }
        return CHostFrame::WindowProc(message, wParam, lParam);
    }
    // Command ids in the order received, so a test can check sequence and count in one comparison.
    std::vector<UINT> m_commands;
    int m_nMenuRequests = 0;
};

// Returns a bitmap of one solid colour. The caller owns the handle and has to delete it.
HBITMAP MakeBitmap(int cx, int cy, COLORREF clr)
{
    HDC hdcScreen = ::GetDC(NULL);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would lose the colour.
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // The old object is put back before the DC is deleted, because a bitmap can be selected into
    // only one DC at a time and the caller will use this one elsewhere.
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    RECT rc = {0, 0, cx, cy};
    HBRUSH hbr = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbmp;
}

// Measures the font at run time, so the expected heights follow the font and scaling of the
// machine instead of fixed numbers. tmHeight is ascent plus descent, without external leading.
int RegularFontHeight()
{
    HDC hdc = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, g_razpGlobalData.fontRegular.GetSafeHandle());
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(NULL, hdc);
    return tm.tmHeight;
}

// Width in pixels of one line in the regular font. The font has to be selected first, otherwise
// the DC's default font would be measured and the expected positions would be off.
int RegularTextWidth(const CString& str)
{
    HDC hdc = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, g_razpGlobalData.fontRegular.GetSafeHandle());
    SIZE size = {};
    ::GetTextExtentPoint32(hdc, str, str.GetLength(), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(NULL, hdc);
    return size.cx;
}

// Gives each test a new frame with one caption bar docked at its top, so colours, texts and
// recorded commands do not carry over between tests.
class CaptionBarTest : public ::testing::Test
{
protected:
    // The order matters: the frame must exist before its children, docking is enabled before the
    // bar is docked, and the layout is recalculated before a test reads rectangles. Activation and
    // pumping come last so that mouse input and screen captures meet a settled window.
    void SetUp() override
    {
        m_pFrame = new CRecordingFrame;
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Caption bar host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                     CRect(100, 80, 740, 480)));
        m_pFrame->m_pView = new CColorView(kViewColor);
        m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pBar = new CRAZPCaptionBar;
        ASSERT_TRUE(m_pBar->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 30),
                                   m_pFrame, kBarID, 0));
        m_pFrame->DockControlBar(m_pBar);
        m_pFrame->RecalcLayout();
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        PumpMessages(30);
    }
    void TearDown() override
    {
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        // Deleted after the host is destroyed, because the bar was given these handles and may
        // still use them until then.
        for (HBITMAP h : m_bitmaps)
            ::DeleteObject(h);
    }
    // The fixture keeps the handle until TearDown, so a test must not delete it, even after it has
    // given the bar another image.
    HBITMAP Bitmap(int cx, int cy, COLORREF clr = RGB(0, 128, 0))
    {
        m_bitmaps.push_back(MakeBitmap(cx, cy, clr));
        return m_bitmaps.back();
    }
    // The origin is (0, 0), so right and bottom can be read as width and height. The border of 4
    // pixels at the top and bottom is not included.
    CRect Client() const
    {
        CRect rect;
        m_pBar->GetClientRect(rect);
        return rect;
    }
    // A point of the bar's client area on the screen.
    CPoint OnScreen(CPoint pt) const
    {
        m_pBar->ClientToScreen(&pt);
        return pt;
    }
    // Removes the elements and goes back to the computed height, which -1 selects. Colours and the
    // border style are left as they are.
    void Reset()
    {
        m_pBar->RemoveImage();
        m_pBar->RemoveText();
        m_pBar->RemoveButton();
        m_pBar->SetFixedHeight(-1);
        PumpMessages(20);
    }

    CRecordingFrame* m_pFrame = NULL;
    CRAZPCaptionBar* m_pBar = NULL;
    std::vector<HBITMAP> m_bitmaps;
};

TEST_F(CaptionBarTest, HeightFollowsFontImageAndFixedHeight)
{
    // SetUp sets no title, so this is the bar's default window text. The lambda's CString lives
    // until the comparison has finished, which keeps the pointer valid.
    EXPECT_STREQ(_T("Caption Bar"), (LPCTSTR)[&] { CString s; m_pBar->GetWindowText(s); return s; }());
    const int tm = RegularFontHeight();
    struct Case
    {
        const char* name;
        int nImageHeight;  // 0: no image
        // -1 leaves the height to the bar; another value is the height of the whole window.
        int nFixed;
        int nExpected;
    };
    // The computed height is 4 + 2 * 4 plus the larger of font height + 2 and image height. With a
    // font height of 16 the empty bar is 30 high, an image of 4 changes nothing, and an image of
    // 36 gives 48.
    const Case cases[] = {
        {"empty", 0, -1, 4 + 2 * 4 + tm + 2},
        {"fixed wins over nothing", 0, 50, 50},
        {"fixed wins over a tall image", 60, 30, 30},
        {"short image", 4, -1, 4 + 2 * 4 + tm + 2},
        {"tall image", tm + 20, -1, 4 + 2 * 4 + tm + 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one bar, so the image of the case before would otherwise still count.
        Reset();
        if (c.nImageHeight > 0)
        {
            ASSERT_TRUE(m_pBar->SetBitmap(Bitmap(16, c.nImageHeight), (COLORREF)-1));
        }
        m_pBar->SetFixedHeight(c.nFixed);
        PumpMessages(20);
        EXPECT_EQ(c.nExpected, m_pBar->GetCurrentHeight());
        CRect rectWindow;
        m_pBar->GetWindowRect(rectWindow);
        EXPECT_EQ(c.nExpected, rectWindow.Height());
        // The window is 4 pixels larger than the client area at the top and at the bottom: a fixed
        // height of 50 leaves 42.
        EXPECT_EQ(c.nExpected - 2 * 4, Client().Height());
    }
}

TEST_F(CaptionBarTest, ImageIsCentredOrAtTheTopMargin)
{
    // Fixed height 40: the client area is 32 high.
    m_pBar->SetFixedHeight(40);
    ASSERT_EQ(32, Client().Height());
    m_pBar->SetBitmap(Bitmap(16, 10), (COLORREF)-1);
    // Half the client height less half the image height: 16 - 5 = 11.
    EXPECT_EQ(16 - 5, m_pBar->GetImageRect().top);
    m_pBar->SetBitmap(Bitmap(16, 32), (COLORREF)-1);
    // Centring an image of 32 in a client area of 32 would put it at 0, but the top margin of 4 is
    // the minimum. The image then runs to 36, past the client area's bottom.
    EXPECT_EQ(4, m_pBar->GetImageRect().top);
    EXPECT_EQ(36, m_pBar->GetImageRect().bottom);
}

TEST_F(CaptionBarTest, PlacementByAlignment)
{
    const CString strText = _T("Message text of the caption bar");
    const int wText = RegularTextWidth(strText);
    // Label width, a margin of 4 on both sides, and 10 for the arrow that a button with a nonzero
    // command gets.
    const int wButton = RegularTextWidth(_T("Options")) + 2 * 4 + 10;
    const int W = Client().Width();
    // The placements below need room: the text must fit after image and button, and the image
    // widths derived from W must stay positive.
    ASSERT_GT(W, 400);

    // An outermost button touches the client edge.
    m_pBar->SetButton(_T("Options"), kCommand, CRAZPCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(CRect(0, 0, wButton, Client().Height()), m_pBar->GetButtonRect());
    m_pBar->SetButton(_T("Options"), kCommand, CRAZPCaptionBar::ALIGN_RIGHT);
    EXPECT_EQ(W - wButton, m_pBar->GetButtonRect().left);
    EXPECT_EQ(W, m_pBar->GetButtonRect().right);

    // After an image the button starts at the image's right edge + spacing.
    m_pBar->SetBitmap(Bitmap(20, 12), (COLORREF)-1);
    m_pBar->SetButton(_T("Options"), kCommand, CRAZPCaptionBar::ALIGN_LEFT);
    // The top is taken from the rectangle itself, so this checks only left 4, right 24 and the
    // height of 12.
    EXPECT_EQ(CRect(4, m_pBar->GetImageRect().top, 24, m_pBar->GetImageRect().top + 12),
              m_pBar->GetImageRect());
    EXPECT_EQ(24 + 4, m_pBar->GetButtonRect().left);
    // ... and a left text after the button.
    m_pBar->SetText(strText, CRAZPCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(28 + wButton + 4, m_pBar->GetTextRect().left);
    // Nothing stands in the text's way here, so the drawn part equals the full text rectangle.
    EXPECT_EQ(m_pBar->GetTextRect(), m_pBar->GetTextDrawRect());

    // A text running into a right-aligned image is cut before it.
    Reset();
    // With W = 636 and wText = 200 the image is 528 wide and starts at 104. The text is drawn from
    // 4 to 100, which is 96 of its 200 pixels.
    const int wImage = W - 4 - 4 - wText / 2;  // leaves half the text's width
    m_pBar->SetBitmap(Bitmap(wImage, 12), (COLORREF)-1, FALSE, CRAZPCaptionBar::ALIGN_RIGHT);
    m_pBar->SetText(strText, CRAZPCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(CRect(W - 4 - wImage, 0, W - 4, 0).left, m_pBar->GetImageRect().left);
    EXPECT_EQ(4, m_pBar->GetTextDrawRect().left);
    EXPECT_EQ(m_pBar->GetImageRect().left - 4, m_pBar->GetTextDrawRect().right);
    EXPECT_LT(m_pBar->GetTextDrawRect().Width(), m_pBar->GetTextRect().Width());

    // A text entirely covered by a centred image is not drawn.
    Reset();
    // Centring leaves 4 pixels on each side. The text would start at 4 but has to end at 4 - 4 =
    // 0, so no width remains.
    m_pBar->SetBitmap(Bitmap(W - 8, 12), (COLORREF)-1, FALSE, CRAZPCaptionBar::ALIGN_CENTER);
    m_pBar->SetText(_T("Hidden"), CRAZPCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(4, m_pBar->GetImageRect().left);
    EXPECT_TRUE(m_pBar->GetTextDrawRect().IsRectEmpty());

    // Centred image, button and text follow one another from the middle.
    Reset();
    m_pBar->SetBitmap(Bitmap(20, 12), (COLORREF)-1, FALSE, CRAZPCaptionBar::ALIGN_CENTER);
    m_pBar->SetButton(_T("Options"), kCommand, CRAZPCaptionBar::ALIGN_CENTER);
    m_pBar->SetText(strText, CRAZPCaptionBar::ALIGN_CENTER);
    // Half of each element's width is taken off the middle, but not the two gaps of 4. With W =
    // 636, wButton = 70 and wText = 200, the image starts at 173, the button at 197 and the text
    // at 271. The row ends at 471, so its middle is 322, not 318.
    const int x0 = W / 2 - 10 - wButton / 2 - wText / 2;
    EXPECT_EQ(x0, m_pBar->GetImageRect().left);
    EXPECT_EQ(x0 + 20 + 4, m_pBar->GetButtonRect().left);
    EXPECT_EQ(x0 + 24 + wButton + 4, m_pBar->GetTextRect().left);
}

TEST_F(CaptionBarTest, DropDownButtonIsWiderAndShowsItsTriangle)
{
    m_pBar->SetBackgroundColor(RGB(255, 255, 255));
    m_pBar->SetTextColor(RGB(255, 0, 0));
    // Command 0 gives the same label without an arrow, as the width to compare with.
    m_pBar->SetButton(_T("Go"), 0, CRAZPCaptionBar::ALIGN_LEFT);
    const int wPlain = m_pBar->GetButtonRect().Width();
    m_pBar->SetButton(_T("Go"), kCommand, CRAZPCaptionBar::ALIGN_LEFT);
    const CRect rect = m_pBar->GetButtonRect();
    EXPECT_EQ(wPlain + 10, rect.Width());
    m_pBar->RedrawWindow();
    PumpMessages(30);

    const CRect rectClient = Client();
    CRect rectScreen = rectClient;
    m_pBar->ClientToScreen(rectScreen);
    HDC hdc = ::GetDC(NULL);
    // Read from the screen, so the bar must be painted and uncovered. The capture starts at the
    // client origin, so client coordinates index the image directly.
    const orvisk_test::Image image =
        orvisk_test::CaptureDC(hdc, rectScreen.left, rectScreen.top, rectClient.Width(), rectClient.Height());
    ::ReleaseDC(NULL, hdc);

    // The arrow zone: right of the label, 10 high above the bottom margin;
    // the triangle is 2 * 2 + 3 wide at its top row and ends in one pixel.
    const int left = rect.right - 4 - 10, right = rect.right;
    // For a button with right 100 and bottom 26, cx is 93, the top row is 16 and the tip is at 18.
    // The triangle has the text colour, so the label, which is also red, must stay left of this
    // zone.
    const int cx = (left + right) / 2;
    const int top = rect.bottom - 4 - 10 + 3 + 1;
    const int bottom = rect.bottom - 4 - 3 - 1;
    auto red = [&](int x, int y) { return image.ColorAt(x, y) == RGB(255, 0, 0); };
    EXPECT_TRUE(red(cx, top));
    EXPECT_TRUE(red(cx - 2, top));
    EXPECT_TRUE(red(cx + 2, top));
    EXPECT_TRUE(red(cx, bottom));
    EXPECT_FALSE(red(cx - 2, bottom));
    EXPECT_FALSE(red(cx, top - 2));
    EXPECT_FALSE(red(cx, bottom + 2));
    // No frame while the button is neither hot nor pressed.
    EXPECT_EQ(RGB(255, 255, 255), image.ColorAt(rect.right - 1, rect.top + 1));
}

TEST_F(CaptionBarTest, PressSendsTheCommandOnThePress)
{
    m_pBar->SetButton(_T("Command"), kCommand, CRAZPCaptionBar::ALIGN_LEFT);
    const CPoint pt = OnScreen(m_pBar->GetButtonRect().CenterPoint());
    // Lands beside the target first, still on the button, so that the second move is a real
    // movement even if the cursor was already at pt.
    MoveCursor(CPoint(pt.x + 3, pt.y));
    MoveCursor(pt);
    EXPECT_TRUE(m_pBar->IsButtonHighlighted());
    PressLeft(pt);
    // Checked before the release, which proves that the press itself sends the command. The same
    // count after the release shows that it sends no second one.
    ASSERT_EQ(1u, m_pFrame->m_commands.size());
    EXPECT_EQ(kCommand, m_pFrame->m_commands[0]);
    EXPECT_TRUE(m_pBar->IsButtonPressed());
    ReleaseLeft();
    EXPECT_EQ(1u, m_pFrame->m_commands.size());
    EXPECT_FALSE(m_pBar->IsButtonPressed());

    // The mouse leaving clears the hot look.
    MoveCursor(OnScreen(CPoint(Client().right - 5, 5)));
    // First across the bar off the button, then out of the bar. Outside, the bar gets no more
    // mouse moves, so the longer pumping gives it time to notice that the mouse has left.
    MoveCursor(CPoint(pt.x, pt.y + 200));
    PumpMessages(150);
    EXPECT_FALSE(m_pBar->IsButtonHighlighted());
}

// Each press of a double click on the button is a press: two commands; the
// bar stays docked.
TEST_F(CaptionBarTest, ADoubleClickOnTheButtonSendsTheCommandTwice)
{
    m_pBar->SetButton(_T("Command"), kCommand, CRAZPCaptionBar::ALIGN_LEFT);
    const CPoint pt = OnScreen(m_pBar->GetButtonRect().CenterPoint());
    MoveCursor(CPoint(pt.x + 3, pt.y));
    MoveCursor(pt);
    ASSERT_TRUE(m_pBar->IsButtonHighlighted());
    // Clicks where the cursor stands; the highlight check above makes sure that this is the
    // button.
    orvisk_test::ClickHere(2);
    PumpInput(30);
    EXPECT_EQ((std::vector<UINT>{kCommand, kCommand}), m_pFrame->m_commands);
    EXPECT_FALSE(m_pBar->IsButtonPressed());
    EXPECT_FALSE(m_pBar->IsFloating());
}

// Adds the input path as a test parameter to the caption bar fixture, so the same held press runs
// once for each path.
class CaptionBarHeldTest : public orvisk_test::InputPathFixture<CaptionBarTest>
{
};

// A press on the drop-down button whose command opens a menu below it, held
// down onto the menu's second item and released there, runs that item and
// closes the menu; the mouse is free afterwards.
TEST_P(CaptionBarHeldTest, APressOnTheButtonHeldOntoAnItemOfTheMenuItOpensRunsTheItem)
{
    m_pBar->SetButton(_T("Details"), kCommand, CRAZPCaptionBar::ALIGN_RIGHT);
    m_pFrame->m_uiMenuCommand = kCommand;
    m_pFrame->m_pMenuBar = m_pBar;
    PumpMessages(20);
    const CPoint pt = OnScreen(m_pBar->GetButtonRect().CenterPoint());
    MoveCursor(CPoint(pt.x - 3, pt.y));
    MoveCursor(pt);
    ASSERT_TRUE(m_pBar->IsButtonHighlighted());
    PressLeft(pt);
    // The left button stays down while the menu opens. Without a menu the lines below would use a
    // NULL pointer, so the test stops here if none appears in time.
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return g_pActivePopupMenu != NULL; }, 5000));
    CRAZPPopupMenuBar* pItems = g_pActivePopupMenu->GetMenuBar();
    ASSERT_NE(pItems, (CRAZPPopupMenuBar*)NULL);
    // Looked up by command, not by position, and checked before it is used as an index.
    const int iSecond = pItems->CommandToIndex(kSecondItem);
    ASSERT_GE(iSecond, 0);
    CPoint ptItem = pItems->GetButton(iSecond)->m_rect.CenterPoint();
    pItems->ClientToScreen(&ptItem);

    // Goes straight down at the button's x to the height of the second item, then across to its
    // centre. The callback pumps input between the steps, so the menu can follow the mouse.
    orvisk_test::MovePressed({CPoint(pt.x, ptItem.y), ptItem}, orvisk_test::Pace::Paced,
                             [](DWORD ms) { PumpInput(ms); }, true);
    // Waits for both the command and the closing, so their order does not matter. The pumping
    // afterwards lets a surplus command arrive before the exact comparison.
    EXPECT_TRUE(orvisk_test::PumpUntil(
        [&] { return m_pFrame->m_commands.size() >= 2 && g_pActivePopupMenu == NULL; }, 5000));
    PumpMessages(50);
    EXPECT_EQ((std::vector<UINT>{kCommand, kSecondItem}), m_pFrame->m_commands);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    // GetCapture reports only the calling thread's capture, which fits because the test created
    // the windows on this thread.
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    // EXPECT does not end the test, so after a failure a menu may still be open. Closing it keeps
    // it out of the tests that follow.
    if (g_pActivePopupMenu != NULL)
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
}

INSTANTIATE_TEST_SUITE_P(Paths, CaptionBarHeldTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(CaptionBarTest, ButtonWithCommandZeroIsPlainText)
{
    // Command 0 makes the button a label: the same mouse steps that highlight and press a real
    // button must leave no trace here.
    m_pBar->SetButton(_T("Label only"), 0, CRAZPCaptionBar::ALIGN_LEFT);
    const CPoint pt = OnScreen(m_pBar->GetButtonRect().CenterPoint());
    MoveCursor(CPoint(pt.x + 3, pt.y));
    MoveCursor(pt);
    EXPECT_FALSE(m_pBar->IsButtonHighlighted());
    PressLeft(pt);
    ReleaseLeft();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_FALSE(m_pBar->IsButtonPressed());
}

TEST_F(CaptionBarTest, RightClickAsksTheOwnerForTheBarsMenuOutsideCustomizeMode)
{
    const CPoint pt = OnScreen(CPoint(Client().Width() / 2, Client().Height() / 2));
    MoveCursor(pt);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    // Default processing turns the right button's release into WM_CONTEXTMENU, so a full click is
    // needed and not just the press.
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpMessages(60);
    EXPECT_EQ(1, m_pFrame->m_nMenuRequests);

    // In customize mode the click only gets the default processing. The
    // customize flag is only compared with 0 on this path.
    UINT_PTR pOld = g_pToolbarCustomizeWnd;
    // Put back before the check below, so that later tests do not run in customize mode.
    g_pToolbarCustomizeWnd = 1;
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpMessages(60);
    g_pToolbarCustomizeWnd = pOld;
    // The count is cumulative: still 1 means that the second click added no request.
    EXPECT_EQ(1, m_pFrame->m_nMenuRequests);
}

// Even with a context-menu manager and a bar that may dock, the caption bar
// offers no docking-state menu: the context menu is the frame's bars menu.
TEST_F(CaptionBarTest, TheContextMenuIsTheBarsMenuNeverTheDockingStateMenu)
{
    orvisk_test::CCountingContextMenuManager manager;
    m_pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    const CPoint pt = OnScreen(CPoint(Client().Width() / 2, Client().Height() / 2));
    // Sent directly, without a mouse click. The position in lParam is in screen coordinates, as
    // the message requires.
    m_pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pBar->GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    PumpMessages(20);
    EXPECT_EQ(0, manager.m_nTracked);
    EXPECT_EQ(1, m_pFrame->m_nMenuRequests);
}

TEST_F(CaptionBarTest, ColoursReachTheManagerAndTheScreen)
{
    // Defaults: the manager's bar shadow fill and bar window text colour.
    EXPECT_EQ(g_razpGlobalData.clrBarWindow, CRAZPVisualManager::GetInstance()->GetCaptionBarTextColor(m_pBar));
    // RDW_FRAME is needed because the border lies outside the client area; a plain redraw would
    // leave the old border on the screen.
    m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages(30);
    // Captures the whole window, so row 0 is the outer edge of the border, row 2 lies inside it,
    // and the middle is client area, empty as no element was set.
    orvisk_test::Image image = orvisk_test::CaptureWindow(m_pBar->GetSafeHwnd());
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, image.ColorAt(image.width / 2, image.height / 2));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, image.ColorAt(image.width / 2, 2));

    // Own colours: background, and a flat border of its own colour.
    m_pBar->SetBackgroundColor(RGB(10, 20, 200));
    m_pBar->SetBorderColor(RGB(200, 30, 30));
    m_pBar->SetFlatBorder(TRUE);
    m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages(30);
    image = orvisk_test::CaptureWindow(m_pBar->GetSafeHwnd());
    EXPECT_EQ(RGB(10, 20, 200), image.ColorAt(image.width / 2, image.height / 2));
    EXPECT_EQ(RGB(200, 30, 30), image.ColorAt(image.width / 2, 0));
    EXPECT_EQ(RGB(200, 30, 30), image.ColorAt(image.width / 2, image.height - 1));
    // Raised, not flat: the top row is bar highlight.
    m_pBar->SetFlatBorder(FALSE);
    m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages(30);
    image = orvisk_test::CaptureWindow(m_pBar->GetSafeHwnd());
    // The raised look replaces only the outer edge: two rows further in, the border still has its
    // own colour.
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, image.ColorAt(image.width / 2, 0));
    EXPECT_EQ(RGB(200, 30, 30), image.ColorAt(image.width / 2, 2));
}

TEST_F(CaptionBarTest, Screenshot)
{
    // A system icon loaded with a NULL instance is shared and must not be destroyed, so it is not
    // handed to the fixture for cleanup.
    HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
    m_pBar->SetIcon(hIcon, CRAZPCaptionBar::ALIGN_LEFT);
    m_pBar->SetText(_T("The document was opened read-only; a long message is cut with an ellipsis before "
                       "the button when it would run into it, as this one does on this bar"),
                    CRAZPCaptionBar::ALIGN_LEFT);
    m_pBar->SetButton(_T("Options"), kCommand, CRAZPCaptionBar::ALIGN_RIGHT);
    const CPoint pt = OnScreen(m_pBar->GetButtonRect().CenterPoint());
    // Leaves the mouse on the button, so the picture shows it highlighted.
    MoveCursor(CPoint(pt.x + 2, pt.y));
    MoveCursor(pt);
    // RDW_ALLCHILDREN is needed because the bar and the view are child windows of the frame that
    // is redrawn.
    m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    PumpMessages(50);
    // Checks only that a picture was saved; its content is not compared.
    EXPECT_FALSE(orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "captionbar").empty());
    MoveCursor(CPoint(pt.x, pt.y + 300));
}

}  // namespace
