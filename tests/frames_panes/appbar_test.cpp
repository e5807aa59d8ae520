// Desktop app bar on the test display: sides and options, docking, floating
// and dragging with the real mouse against Wine's shell, sizing hit tests,
// auto-hide through a replaced shell call, sliding, and saved state.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "RAZPAppBarWnd.h"
#include "RAZPRegistry.h"
#include "input_helpers.h"
#include "input_path_fixture.h"
#include "painted_wait.h"
#include "screenshot.h"
#include "window_helpers.h"
#include <atomic>
#include <climits>
#include <map>
#include <thread>
#include <vector>

namespace ORVISK_TEST_FILE {

using orvisk_test::PumpMessages;

const CRect kFloatRect(300, 250, 520, 400);
const LPCTSTR kProfile = _T("Software\\Orvisk\\Tests\\AppBars\\");

// Writes one saved-state record with write(registry) into strKey, the test
// profile emptied first.
template <class Write>
void WriteRecord(const CString& strKey, Write write)
{
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Tests\\AppBars"));
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(pReg != NULL && pReg->CreateKey(strKey));
    write(*pReg);
}

int ScreenW()
{
    return ::GetSystemMetrics(SM_CXSCREEN);
}
int ScreenH()
{
    return ::GetSystemMetrics(SM_CYSCREEN);
}

// Wine's shell answers ABM_GETAUTOHIDEBAR with NULL and accepts every
// ABM_SETAUTOHIDEBAR; this stand-in keeps one auto-hide bar per edge like
// Windows does and passes every other call to the real shell.
struct FakeShell
{
    static std::map<UINT, HWND> autoHide;
    static std::vector<std::pair<DWORD, HWND>> calls;
    static UINT taskBarState;
    static UINT_PTR WINAPI Call(DWORD dwMessage, PAPPBARDATA pData)
    {
        calls.push_back({dwMessage, pData->hWnd});
        if (dwMessage == ABM_GETSTATE)
            return taskBarState;
        if (dwMessage == ABM_GETAUTOHIDEBAR)
        {
            auto it = autoHide.find(pData->uEdge);
            return (UINT_PTR)(it == autoHide.end() ? NULL : it->second);
        }
        if (dwMessage == ABM_SETAUTOHIDEBAR)
        {
            HWND& hwnd = autoHide[pData->uEdge];
            if (pData->lParam)
            {
                if (hwnd != NULL && hwnd != pData->hWnd)
                    return FALSE;
                hwnd = pData->hWnd;
                return TRUE;
            }
            if (hwnd != pData->hWnd)
                return FALSE;
            hwnd = NULL;
            return TRUE;
        }
        return ::SHAppBarMessage(dwMessage, pData);
    }
    static int Count(DWORD dwMessage, HWND hwnd)
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.first == dwMessage && c.second == hwnd;
        return n;
    }
};
std::map<UINT, HWND> FakeShell::autoHide;
std::vector<std::pair<DWORD, HWND>> FakeShell::calls;
UINT FakeShell::taskBarState = 0;

// A mouse move the bar handled: where the cursor was, whether Ctrl was
// down, and where the bar's window went.
struct HandledMove
{
    CPoint pt;
    bool bCtrl;
    CRect rectWindow;
};

// An app bar that records the window rectangles it passes through and the
// mouse moves it handles.
class CTestAppBar : public CRAZPAppBarWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGED && m_bRecord)
        {
            CRect rect;
            GetWindowRect(rect);
            m_positions.push_back(rect);
        }
        if (message == WM_MOUSEMOVE)
        {
            // Wine can drop a held Ctrl while the move is handled (reading the
            // key state takes in pending pointer events), but nothing presses
            // it again meanwhile: down before and after means the bar saw it.
            const bool bCtrlBefore = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
            const LRESULT lResult = CRAZPAppBarWnd::WindowProc(message, wParam, lParam);
            const bool bCtrlAfter = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
            CPoint pt;
            ::GetCursorPos(&pt);
            CRect rectWindow;
            GetWindowRect(rectWindow);
            m_moves.push_back({pt, bCtrlBefore && bCtrlAfter, rectWindow});
            return lResult;
        }
        if (message == WM_PAINT && m_bPaintItem)
        {
            PAINTSTRUCT ps;
            HDC hdc = ::BeginPaint(m_hWnd, &ps);
            CRect rect;
            GetClientRect(rect);
            ::SetBkColor(hdc, kBarBack);
            ::ExtTextOut(hdc, 0, 0, ETO_OPAQUE, rect, NULL, 0, NULL);
            const CRect rectItem = ItemRect(rect);
            ::SetBkColor(hdc, kItemColor);
            ::ExtTextOut(hdc, 0, 0, ETO_OPAQUE, rectItem, NULL, 0, NULL);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CRAZPAppBarWnd::WindowProc(message, wParam, lParam);
    }
    // Where the bar's first item lies in a client area: in a row, a fixed
    // width from the left; in a column, the client area's width less a margin.
    static CRect ItemRect(const CRect& rectClient)
    {
        return rectClient.Width() > rectClient.Height() ? CRect(8, 4, 118, rectClient.bottom - 4)
                                                        : CRect(4, 4, rectClient.right - 4, 30);
    }
    static constexpr COLORREF kBarBack = RGB(245, 248, 252);
    static constexpr COLORREF kItemColor = RGB(200, 40, 40);
    void PostNcDestroy() override {}
    BOOL m_bPaintItem = FALSE;  // paints its first item as ItemRect places it
    BOOL m_bRecord = FALSE;
    std::vector<CRect> m_positions;
    std::vector<HandledMove> m_moves;
};

class AppBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeShell::autoHide.clear();
        FakeShell::calls.clear();
        FakeShell::taskBarState = 0;
        CRAZPAppBarWnd::s_pfnShellCall = FakeShell::Call;
        ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &m_bFullDrag, 0);
        m_pBar = Create();
        ASSERT_NE(nullptr, m_pBar);
    }
    void TearDown() override
    {
        for (CTestAppBar* p : m_bars)
        {
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
            delete p;
        }
        ::SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, m_bFullDrag, NULL, 0);
        CRAZPAppBarWnd::s_pfnShellCall = ::SHAppBarMessage;
        orvisk_test::MoveCursorTo(POINT{ScreenW() / 2, ScreenH() / 2});
        PumpMessages(20);
    }
    CTestAppBar* Create(DWORD dwOptions = 0x37)
    {
        CTestAppBar* pBar = new CTestAppBar;
        pBar->m_rectFloat = kFloatRect;
        pBar->SetOptions(dwOptions);
        CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW),
                                               (HBRUSH)(COLOR_WINDOW + 1));
        if (!pBar->CreateEx(WS_EX_TOOLWINDOW, strClass, _T("App bar"),
                            WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kFloatRect, NULL, 0))
        {
            delete pBar;
            return NULL;
        }
        pBar->Float();
        m_bars.push_back(pBar);
        orvisk_test::Activate(pBar->GetSafeHwnd());
        PumpMessages(20);
        return pBar;
    }
    CRect Window(CWnd* pWnd) const
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }
    // A bar the program places in a window rectangle (which may be empty) and
    // docks at once: it never floated.
    CTestAppBar* CreateDocked(const CRect& rectWindow, int nSide)
    {
        CTestAppBar* pBar = new CTestAppBar;
        CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        if (!pBar->CreateEx(WS_EX_TOOLWINDOW, strClass, _T("Docked bar"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                            rectWindow, NULL, 0))
        {
            delete pBar;
            return NULL;
        }
        m_bars.push_back(pBar);
        EXPECT_TRUE(pBar->m_rectFloat.IsRectEmpty());
        EXPECT_TRUE(pBar->SetSide(nSide));
        orvisk_test::Activate(pBar->GetSafeHwnd());
        PumpMessages(20);
        return pBar;
    }
    // A point on a bar's caption, on the screen.
    CPoint CaptionPoint(CRAZPAppBarWnd* pBar = NULL) const
    {
        if (pBar == NULL)
            pBar = m_pBar;
        CRect rectCaption;
        pBar->GetCaptionRect(rectCaption);
        const CRect rectWnd = Window(pBar);
        return CPoint(rectWnd.left + rectCaption.left + 30, rectWnd.top + rectCaption.CenterPoint().y);
    }
    UINT NcHitTest(CPoint ptScreen)
    {
        return (UINT)m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    orvisk_test::DragOptions Pace(bool bRelease, WORD modifier = 0) const
    {
        orvisk_test::DragOptions o;
        o.nSteps = 6;
        o.bRelease = bRelease;
        o.modifier = modifier;
        o.dwSettleMs = 30;
        o.dwPressMs = 40;
        o.dwStepMs = 30;
        o.dwReleaseMs = 60;
        return o;
    }

    CTestAppBar* m_pBar = NULL;
    std::vector<CTestAppBar*> m_bars;
    BOOL m_bFullDrag = FALSE;
};

TEST_F(AppBarTest, SetSideFollowsTheOptions)
{
    struct Case
    {
        DWORD dwOptions;
        int nSide;
        BOOL bResult;
        BOOL bRegistered;
    };
    const Case cases[] = {
        {0x37, 0, TRUE, TRUE},   {0x37, 1, TRUE, TRUE},   {0x37, 2, TRUE, TRUE},
        {0x37, 3, TRUE, TRUE},   {0x37, -2, TRUE, FALSE}, {0x37, 4, FALSE, FALSE},
        {0x37, -1, FALSE, FALSE}, {0x02, 0, FALSE, FALSE}, {0x02, 2, FALSE, FALSE},
        {0x01, 1, FALSE, FALSE}, {0x01, 3, FALSE, FALSE}, {0x01, 0, TRUE, TRUE},
        {0x03, -2, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "options " << c.dwOptions << " side " << c.nSide);
        m_pBar->SetOptions(0x37);
        m_pBar->Float();
        m_pBar->SetOptions(c.dwOptions);
        EXPECT_EQ(c.bResult, m_pBar->SetSide(c.nSide));
        EXPECT_EQ(c.bRegistered, m_pBar->IsRegistered());
        if (c.bResult)
        {
            EXPECT_EQ(c.nSide, m_pBar->GetSide());
        }
    }
}

TEST_F(AppBarTest, DockedSizesAndFloating)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
    EXPECT_EQ(CRect(0, 0, ScreenW(), 60), Window(m_pBar));
    EXPECT_TRUE(m_pBar->IsRegistered());
    EXPECT_GE(FakeShell::Count(ABM_NEW, m_pBar->GetSafeHwnd()), 1);
    EXPECT_GE(FakeShell::Count(ABM_SETPOS, m_pBar->GetSafeHwnd()), 1);

    ASSERT_TRUE(m_pBar->SetSide(ABE_LEFT));
    EXPECT_EQ(CRect(0, 0, 80, ScreenH()), Window(m_pBar));
    ASSERT_TRUE(m_pBar->SetSide(ABE_BOTTOM));
    EXPECT_EQ(CRect(0, ScreenH() - 60, ScreenW(), ScreenH()), Window(m_pBar));

    ASSERT_TRUE(m_pBar->Float());
    EXPECT_FALSE(m_pBar->IsRegistered());
    EXPECT_EQ(kFloatRect, Window(m_pBar));
    EXPECT_GE(FakeShell::Count(ABM_REMOVE, m_pBar->GetSafeHwnd()), 1);

    // The border faces the screen's interior; floating, all four sides.
    CRect border;
    m_pBar->CalcBorderRect(border);
    EXPECT_TRUE(border.left > 0 && border.top > 0 && border.right > 0 && border.bottom > 0);
    m_pBar->SetSide(ABE_LEFT);
    m_pBar->CalcBorderRect(border);
    EXPECT_EQ(CRect(0, 0, ::GetSystemMetrics(SM_CXFRAME), 0), border);
}

TEST_F(AppBarTest, DraggingDocksFloatsAndFollowsTheEdgeRule)
{
    const int W = ScreenW(), H = ScreenH();
    // Near the left edge, at the height of the (5, 500) example on 1024 x 768.
    const CPoint ptLeft(5, 500 * H / 768);
    ASSERT_TRUE((LONGLONG)H * ptLeft.x < (LONGLONG)W * (H - ptLeft.y));
    orvisk_test::Drag(CaptionPoint(), ptLeft, Pace(false), orvisk_test::PumpInput);
    EXPECT_TRUE(m_pBar->IsDragging());
    EXPECT_EQ(ABE_LEFT, m_pBar->GetSide());
    EXPECT_EQ(CRect(0, 0, 80, H), Window(m_pBar));

    // Back towards the middle of the work area: floating again, the cursor
    // inside the floating rectangle.
    const CPoint ptMiddle(W / 2, H / 2);
    orvisk_test::Drag(ptLeft, ptMiddle, [&] {
        orvisk_test::DragOptions o = Pace(true);
        o.bPress = false;
        return o;
    }(), orvisk_test::PumpInput);
    EXPECT_FALSE(m_pBar->IsDragging());
    EXPECT_FALSE(m_pBar->IsRegistered());
    EXPECT_EQ(-2, m_pBar->GetSide());
    EXPECT_TRUE(Window(m_pBar).PtInRect(ptMiddle));
    EXPECT_EQ(kFloatRect.Width(), Window(m_pBar).Width());

    // Dropped at the top edge it stays docked there.
    const CPoint ptTop(W / 2, 3);
    orvisk_test::Drag(CaptionPoint(), ptTop, Pace(true), orvisk_test::PumpInput);
    EXPECT_TRUE(m_pBar->IsRegistered());
    EXPECT_EQ(ABE_TOP, m_pBar->GetSide());
    EXPECT_EQ(CRect(0, 0, W, 60), Window(m_pBar));

    // With Ctrl held it floats even at the edge.
    m_pBar->Float();
    orvisk_test::Activate(m_pBar->GetSafeHwnd());
    PumpMessages(20);
    // Wine drops a Ctrl key held with SendInput when the display server's
    // pointer events catch up (the press, a window moved under the cursor):
    // Ctrl goes down again with each move, until the bar has handled a move
    // to the step's point with Ctrl down.
    const CPoint from = CaptionPoint(), to(4, H / 2);
    orvisk_test::MoveCursorTo(from);
    PumpMessages(30);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(orvisk_test::WaitFor([&] { return m_pBar->IsDragging() == TRUE; }));
    for (int i = 1; i <= 6; i++)
    {
        const CPoint pt(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
        const HandledMove* pMove = NULL;
        for (int nTry = 0; nTry < 20 && pMove == NULL; nTry++)
        {
            m_pBar->m_moves.clear();
            orvisk_test::SendKey(VK_CONTROL, true);
            orvisk_test::MoveCursorTo(pt);
            ASSERT_TRUE(orvisk_test::WaitFor([&] {
                return !m_pBar->m_moves.empty() && m_pBar->m_moves.back().pt == pt;
            })) << "step " << i;
            for (const HandledMove& move : m_pBar->m_moves)
                if (move.pt == pt && move.bCtrl)
                    pMove = &move;
        }
        ASSERT_NE(pMove, (const HandledMove*)NULL) << "step " << i << ": no move handled with Ctrl down";
        // Floating: the floating rectangle's size, under the cursor. (A move
        // that Wine delivered without Ctrl may have docked the bar first; the
        // side stays the docked one until the release floats it.)
        EXPECT_EQ(kFloatRect.Size(), pMove->rectWindow.Size()) << "step " << i;
        EXPECT_TRUE(pMove->rectWindow.PtInRect(pt)) << "step " << i;
    }
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return m_pBar->IsDragging() == FALSE; }));
    orvisk_test::SendKey(VK_CONTROL, false);
    PumpMessages(20);
    EXPECT_FALSE(m_pBar->IsRegistered());
    EXPECT_EQ(-2, m_pBar->GetSide());
    EXPECT_EQ(kFloatRect.Size(), Window(m_pBar).Size());
}

// Press on the caption, move to an edge and release, all before the bar reads
// the press: the drag is the bar's own and docks it where it ended.
TEST_F(AppBarTest, AQuickDragFromTheCaptionDocksAtTheEdgeWhereItEnds)
{
    const int H = ScreenH();
    const CPoint from = CaptionPoint(), to(5, H / 2);
    orvisk_test::SendMoveTo(from);
    ASSERT_TRUE(orvisk_test::PumpUntil(
        [&] {
            CPoint pt;
            ::GetCursorPos(&pt);
            return pt == from;
        },
        5000));
    PumpMessages(30);
    // A press taken for the system's move loop would hold the thread there
    // after the release: Escape ends such a loop once the bound has passed.
    std::atomic<bool> bDone(false);
    std::thread watchdog([&] {
        for (int i = 0; i < 200 && !bDone; i++)
            ::Sleep(50);
        if (!bDone)
            orvisk_test::PressKey(VK_ESCAPE);
    });
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    orvisk_test::SendMoveTo(to, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return m_pBar->IsRegistered() && !m_pBar->IsDragging(); }, 5000));
    bDone = true;
    watchdog.join();
    PumpMessages(60);
    EXPECT_FALSE(m_pBar->IsDragging());
    EXPECT_EQ(ABE_LEFT, m_pBar->GetSide());
    EXPECT_EQ(CRect(0, 0, 80, H), Window(m_pBar));
    EXPECT_EQ(HWND(NULL), ::GetCapture());
}

// A bar docked at the top lays its item out in a row; dragged with the mouse
// to the left edge it is a column, and its item shows where the column puts
// it, wholly inside the client area: no pixel of the row's item is left.
TEST_F(AppBarTest, ABarDraggedFromTheTopToTheLeftEdgeShowsItsItemLaidOutForTheColumn)
{
    const int H = ScreenH();
    m_pBar->m_bPaintItem = TRUE;
    ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
    orvisk_test::Activate(m_pBar->GetSafeHwnd());
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !orvisk_test::PaintPending(m_pBar->GetSafeHwnd()); }, 5000));
    PumpMessages(30);

    orvisk_test::Drag(CaptionPoint(), CPoint(5, H / 2), Pace(true), orvisk_test::PumpInput);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return m_pBar->IsRegistered() && !m_pBar->IsDragging(); }, 5000));
    ASSERT_EQ(ABE_LEFT, m_pBar->GetSide());
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !orvisk_test::PaintPending(m_pBar->GetSafeHwnd()); }, 5000));
    PumpMessages(30);

    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    ASSERT_LT(rectClient.Width(), rectClient.Height());
    const CRect rectItem = CTestAppBar::ItemRect(rectClient);
    CRect rectScreen = rectClient;
    m_pBar->ClientToScreen(rectScreen);
    const orvisk_test::Image image = orvisk_test::WindowPixels(m_pBar->GetSafeHwnd(), rectScreen);
    orvisk_test::SaveWindowPng(m_pBar->GetSafeHwnd(), "appbar_left_item");
    int nOutside = 0, nMissing = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
        {
            const bool bItem = image.ColorAt(x, y) == CTestAppBar::kItemColor;
            const bool bInside = rectItem.PtInRect(CPoint(x, y)) != FALSE;
            nOutside += bItem && !bInside;
            nMissing += !bItem && bInside;
        }
    EXPECT_EQ(0, nOutside) << "item pixels outside the column's item";
    EXPECT_EQ(0, nMissing) << "pixels of the column's item not shown";
}

TEST_F(AppBarTest, ACancelledDragPutsTheBarBackAsItWas)
{
    const int W = ScreenW(), H = ScreenH();
    struct Case
    {
        bool bDockedFirst;  // docked to the top before the drag
        CPoint ptTo;        // where the cancelled drag got to
    } cases[] = {
        {false, CPoint(5, H / 2)},        // a floating bar that docked on the way
        {true, CPoint(W / 2, H / 2)},     // a docked bar that floated on the way
        {false, CPoint(W / 2 + 40, H / 2)},  // a floating bar moved elsewhere
    };
    for (const Case& c : cases)
    {
        m_pBar->m_rectFloat = kFloatRect;
        m_pBar->Float();
        if (c.bDockedFirst)
        {
            ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
        }
        orvisk_test::Activate(m_pBar->GetSafeHwnd());
        PumpMessages(20);
        const CRect rectBefore = Window(m_pBar);
        FakeShell::calls.clear();
        orvisk_test::Drag(CaptionPoint(), c.ptTo, Pace(false), orvisk_test::PumpInput);
        ASSERT_TRUE(m_pBar->IsDragging()) << c.ptTo.x;
        m_pBar->SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(m_pBar->IsDragging());
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(60);

        EXPECT_EQ(rectBefore, Window(m_pBar)) << c.ptTo.x;
        EXPECT_EQ(kFloatRect, m_pBar->m_rectFloat) << c.ptTo.x;
        if (c.bDockedFirst)
        {
            EXPECT_TRUE(m_pBar->IsRegistered());
            EXPECT_EQ(ABE_TOP, m_pBar->GetSide());
        }
        else
        {
            EXPECT_FALSE(m_pBar->IsRegistered()) << c.ptTo.x;
            EXPECT_EQ(-2, m_pBar->GetSide()) << c.ptTo.x;
            // A bar that registered during the drag gave its strip back.
            const HWND hwnd = m_pBar->GetSafeHwnd();
            EXPECT_EQ(FakeShell::Count(ABM_NEW, hwnd), FakeShell::Count(ABM_REMOVE, hwnd)) << c.ptTo.x;
        }
    }
}

class AppBarPathTest : public orvisk_test::InputPathFixture<AppBarTest>
{
};

// An always-on-top bar docked at the top, then a window made over it (the
// program's frame): dragged to the left edge or into the middle over that
// window, the bar shows above it.
TEST_P(AppBarPathTest, AnAlwaysOnTopBarDraggedOverAWindowMadeAfterItShowsAboveIt)
{
    const int W = ScreenW(), H = ScreenH();
    const COLORREF clrWindow = RGB(30, 90, 160);
    CBrush brWindow(clrWindow);
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)brWindow.GetSafeHandle());
    struct Case
    {
        const char* pszName;
        CPoint ptTo;
    } cases[] = {{"docked at the left edge", CPoint(5, H / 2)}, {"floating", CPoint(W / 2, H / 2)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pBar->Float();
        ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
        m_pBar->SetAlwaysOnTop(TRUE);
        ASSERT_TRUE((m_pBar->GetExStyle() & WS_EX_TOPMOST) != 0);
        CWnd wndOver;
        ASSERT_TRUE(wndOver.CreateEx(0, strClass, _T("Frame"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(40, 30, W - 200, H - 100), NULL, 0));
        orvisk_test::Activate(wndOver.GetSafeHwnd());
        PumpMessages(30);

        orvisk_test::Drag(CaptionPoint(), c.ptTo, Pace(true), orvisk_test::PumpInput);
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !m_pBar->IsDragging() && ::GetCapture() == NULL; }, 5000));
        PumpMessages(30);
        // A point of the bar's client area over the window.
        CRect rectClient;
        m_pBar->GetClientRect(rectClient);
        m_pBar->ClientToScreen(rectClient);
        const CPoint pt(rectClient.right - 8, rectClient.CenterPoint().y);
        ASSERT_TRUE(Window(&wndOver).PtInRect(pt));
        const COLORREF clrPainted = orvisk_test::PaintedPixel(m_pBar->GetSafeHwnd(), pt);
        EXPECT_NE(clrPainted, clrWindow);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return orvisk_test::ShownPixel(pt) == clrPainted; }, 3000))
            << pt.x << "," << pt.y << ": " << std::hex << orvisk_test::ShownPixel(pt) << " not " << clrPainted;
        wndOver.DestroyWindow();
        PumpMessages(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, AppBarPathTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(AppBarTest, SizingEdgesByHitTest)
{
    // Floating: every edge and corner sizes.
    const CRect r = Window(m_pBar);
    const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2, cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
    ASSERT_GT(r.Width(), 2 * cx + 10);
    struct Case
    {
        CPoint pt;
        UINT nHit;
    };
    const Case floating[] = {
        {{r.left + 1, r.top + 1}, HTTOPLEFT},
        {{r.right - 2, r.top + 1}, HTTOPRIGHT},
        {{r.right - 2, r.bottom - 2}, HTBOTTOMRIGHT},
        {{r.left + 1, r.bottom - 2}, HTBOTTOMLEFT},
        {{r.CenterPoint().x, r.top + 1}, HTTOP},
        {{r.right - 1, r.CenterPoint().y}, HTRIGHT},
        {{r.CenterPoint().x, r.bottom - 1}, HTBOTTOM},
        {{r.left, r.CenterPoint().y}, HTLEFT},
        {{r.CenterPoint().x, r.bottom - 20}, HTCLIENT},
        {{r.right + 5, r.top + 5}, HTNOWHERE},
    };
    for (const Case& c : floating)
        EXPECT_EQ(c.nHit, NcHitTest(c.pt)) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ((UINT)HTCAPTION, NcHitTest(CaptionPoint()));
    (void)cy;

    // Docked left: only the right edge sizes; everything else is client.
    ASSERT_TRUE(m_pBar->SetSide(ABE_LEFT));
    const CRect d = Window(m_pBar);
    const Case docked[] = {
        {{d.right - 1, d.CenterPoint().y}, HTRIGHT},
        {{d.right - 1, d.top + 1}, HTRIGHT},
        {{d.left, d.CenterPoint().y}, HTCLIENT},
        {{d.CenterPoint().x, d.top}, HTCLIENT},
        {{d.CenterPoint().x, d.bottom - 1}, HTCLIENT},
    };
    for (const Case& c : docked)
        EXPECT_EQ(c.nHit, NcHitTest(c.pt)) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ((UINT)HTCLIENT, NcHitTest(CPoint(d.left + 10, CaptionPoint().y)));
    m_pBar->SetSide(ABE_TOP);
    EXPECT_EQ((UINT)HTBOTTOM, NcHitTest(CPoint(ScreenW() / 2, 59)));
}

TEST_F(AppBarTest, SizingTheInnerEdgeWithTheMouse)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_LEFT));
    PumpMessages(30);
    const CPoint from(79, ScreenH() / 2);
    ASSERT_EQ((UINT)HTRIGHT, NcHitTest(from));
    // The press starts the system's sizing loop; each event waits until the
    // loop has taken the one before.
    orvisk_test::WhileInputThread(
        [&] {
            orvisk_test::MoveCursorTo(from);
            orvisk_test::WaitForInputHandled();
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
            orvisk_test::WaitForInputHandled();
            for (int i = 1; i <= 5; i++)
            {
                orvisk_test::MoveCursorTo(POINT{from.x + 8 * i, from.y});
                orvisk_test::WaitForInputHandled();
            }
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            orvisk_test::WaitForInputHandled();
        },
        [] { orvisk_test::DispatchPending(); });
    orvisk_test::WaitFor([&] { return Window(m_pBar) == CRect(0, 0, 120, ScreenH()); });
    EXPECT_EQ(CRect(0, 0, 120, ScreenH()), Window(m_pBar));
    EXPECT_EQ(120, m_pBar->m_anDockedSize[ABE_LEFT]);
    EXPECT_EQ(CRect(0, 0, 120, ScreenH()), m_pBar->GetDockedRect());
}

TEST_F(AppBarTest, AutoHideThroughTheShell)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
    // Another bar already auto-hides on the top edge: refused, docked normally.
    FakeShell::autoHide[ABE_TOP] = (HWND)(UINT_PTR)0x4242;
    EXPECT_FALSE(m_pBar->SetAutoHideOption(TRUE));
    EXPECT_FALSE(m_pBar->IsAutoHideActive());
    EXPECT_EQ(CRect(0, 0, ScreenW(), 60), Window(m_pBar));
    m_pBar->SetAutoHideOption(FALSE);

    // A free edge: the bar auto-hides and keeps its docked rectangle.
    FakeShell::autoHide.clear();
    EXPECT_TRUE(m_pBar->SetAutoHideOption(TRUE));
    EXPECT_TRUE(m_pBar->IsAutoHideActive());
    EXPECT_EQ(m_pBar->GetSafeHwnd(), FakeShell::autoHide[ABE_TOP]);
    EXPECT_EQ(CRect(0, 0, ScreenW(), 60), m_pBar->GetDockedRect());
    EXPECT_EQ(60, m_pBar->m_anDockedSize[ABE_TOP]);

    // Turning it off docks the bar again.
    EXPECT_TRUE(m_pBar->SetAutoHideOption(FALSE));
    EXPECT_FALSE(m_pBar->IsAutoHideActive());
    EXPECT_EQ(NULL, FakeShell::autoHide[ABE_TOP]);
    EXPECT_EQ(CRect(0, 0, ScreenW(), 60), Window(m_pBar));

    // A second bar asking for the same edge while the first auto-hides.
    EXPECT_TRUE(m_pBar->SetAutoHideOption(TRUE));
    CTestAppBar* pSecond = Create();
    ASSERT_NE(nullptr, pSecond);
    pSecond->m_bAutoHide = TRUE;
    EXPECT_TRUE(pSecond->SetSide(ABE_TOP));
    EXPECT_FALSE(pSecond->IsAutoHideActive());
    EXPECT_EQ(60, Window(pSecond).Height());
    EXPECT_EQ(ScreenW(), Window(pSecond).Width());
}

TEST_F(AppBarTest, AutoHideSlidesWithFullWindowDragAndJumpsWithout)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_LEFT));
    ASSERT_TRUE(m_pBar->SetAutoHideOption(TRUE));
    const CPoint ptAway(ScreenW() / 2, ScreenH() / 2);
    for (BOOL bFull : {TRUE, FALSE})
    {
        SCOPED_TRACE(bFull ? "full-window dragging" : "outline dragging");
        ::SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, bFull, NULL, 0);
        orvisk_test::MoveCursorTo(ptAway);
        m_pBar->m_positions.clear();
        m_pBar->m_bRecord = TRUE;
        // Timer 1 hides the bar once the cursor is away from it.
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return m_pBar->IsHidden() == TRUE; }, 5000));
        PumpMessages(30);
        EXPECT_EQ(CRect(0, 0, 2, ScreenH()), Window(m_pBar));
        std::vector<CRect> hiding = m_pBar->m_positions;

        // Touching the strip brings it back.
        m_pBar->m_positions.clear();
        orvisk_test::MoveCursorTo(POINT{1, ScreenH() / 2});
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return m_pBar->IsHidden() == FALSE; }, 5000));
        PumpMessages(30);
        m_pBar->m_bRecord = FALSE;
        EXPECT_EQ(CRect(0, 0, 80, ScreenH()), Window(m_pBar));
        std::vector<CRect> showing = m_pBar->m_positions;

        auto intermediate = [](const std::vector<CRect>& v, const CRect& a, const CRect& b) {
            int n = 0;
            for (const CRect& r : v)
                n += r != a && r != b;
            return n;
        };
        const CRect full(0, 0, 80, ScreenH()), strip(0, 0, 2, ScreenH());
        if (bFull)
        {
            EXPECT_GE(intermediate(hiding, full, strip), 2);
            EXPECT_GE(intermediate(showing, full, strip), 2);
        }
        else
        {
            EXPECT_EQ(0, intermediate(hiding, full, strip));
            EXPECT_EQ(0, intermediate(showing, full, strip));
        }
        orvisk_test::MoveCursorTo(ptAway);
        PumpMessages(20);
    }
}

TEST_F(AppBarTest, StateIsSavedAndLoaded)
{
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Tests\\AppBars"));
    // No key: FALSE, nothing moves.
    const CRect rectBefore = Window(m_pBar);
    EXPECT_FALSE(m_pBar->LoadState(kProfile, 7));
    EXPECT_EQ(rectBefore, Window(m_pBar));
    EXPECT_EQ(-2, m_pBar->GetSide());

    m_pBar->m_anDockedSize[ABE_LEFT] = 111;
    m_pBar->m_anDockedSize[ABE_BOTTOM] = 44;
    m_pBar->m_bAlwaysOnTop = TRUE;
    ASSERT_TRUE(m_pBar->SetSide(ABE_BOTTOM));
    ASSERT_TRUE(m_pBar->SaveState(kProfile, 7));
    // Wine's shell keeps a second bottom bar clear of this one.
    m_pBar->Float();

    CTestAppBar* pOther = Create();
    ASSERT_NE(nullptr, pOther);
    ASSERT_TRUE(pOther->LoadState(kProfile, 7));
    EXPECT_EQ(ABE_BOTTOM, pOther->GetSide());
    EXPECT_TRUE(pOther->IsRegistered());
    EXPECT_EQ(111, pOther->m_anDockedSize[ABE_LEFT]);
    EXPECT_EQ(44, pOther->m_anDockedSize[ABE_BOTTOM]);
    EXPECT_TRUE(pOther->m_bAlwaysOnTop);
    EXPECT_EQ(kFloatRect, pOther->m_rectFloat);
    const CRect rect = Window(pOther);
    EXPECT_EQ(CRect(0, ScreenH() - 44, ScreenW(), ScreenH()), rect)
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
}

TEST_F(AppBarTest, DamagedStateLeavesTheFieldsValue)
{
    const CString strKey = CString(kProfile) + _T("RAZPAppBar-9");
    struct Case
    {
        const char* name;
        LPCTSTR lpszValue;
        int nValue;          // for integers
        CRect rect;          // for "RectFloat"
        bool bApplied;       // the loaded value replaces the field's
    };
    const int H = ScreenH(), W = ScreenW();
    const Case cases[] = {
        {"side floating", _T("Side"), -2, CRect(), true},
        {"side right", _T("Side"), 2, CRect(), true},
        {"side -1", _T("Side"), -1, CRect(), false},
        {"side 4", _T("Side"), 4, CRect(), false},
        {"side huge", _T("Side"), 0x7FFFFFFF, CRect(), false},
        {"top size 0", _T("DimsDock1"), 0, CRect(), false},
        {"top size negative", _T("DimsDock1"), -60, CRect(), false},
        {"top size taller than the screen", _T("DimsDock1"), H + 1, CRect(), false},
        {"top size as tall as the screen", _T("DimsDock1"), H, CRect(), true},
        {"left size wider than the screen", _T("DimsDock0"), W + 1, CRect(), false},
        {"left size 33", _T("DimsDock0"), 33, CRect(), true},
        {"floating rectangle", _T("RectFloat"), 0, CRect(10, 20, 210, 220), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteRecord(strKey, [&](CRAZPRegistry& reg) {
            if (CString(c.lpszValue) == _T("RectFloat"))
                ASSERT_TRUE(reg.WriteRect(c.lpszValue, c.rect));
            else
                ASSERT_TRUE(reg.WriteInt(c.lpszValue, c.nValue));
        });
        ASSERT_FALSE(HasFatalFailure());
        CTestAppBar bar;  // no window: loading only fills the fields
        bar.m_rectFloat = kFloatRect;
        ASSERT_TRUE(bar.LoadState(kProfile, 9));
        const CString strName = c.lpszValue;
        if (strName == _T("Side"))
            EXPECT_EQ(c.bApplied ? c.nValue : 1, bar.GetSide());
        else if (strName == _T("DimsDock1"))
            EXPECT_EQ(c.bApplied ? c.nValue : 60, bar.m_anDockedSize[1]);
        else if (strName == _T("DimsDock0"))
            EXPECT_EQ(c.bApplied ? c.nValue : 80, bar.m_anDockedSize[0]);
        else
            EXPECT_EQ(c.bApplied ? c.rect : kFloatRect, bar.m_rectFloat);
    }
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Tests\\AppBars"));
}

// Stored floating rectangles of any size and place: each loaded one lies on
// the screen, no larger than it (the bar floats there, and Float puts it
// there again); an empty one names none (the bar keeps its own); an
// inverted one refuses the whole record, and the bar, its fields and its
// window stay as they were.
TEST_F(AppBarTest, StoredFloatingRectanglesAreKeptOnTheScreenOrRefused)
{
    const CString strKey = CString(kProfile) + _T("RAZPAppBar-11");
    const int W = ScreenW(), H = ScreenH();
    const LONG kFar = 1000000000;
    struct Case
    {
        const char* name;
        CRect stored;
        bool bLoaded;
        CRect placed;  // when loaded
    };
    const Case cases[] = {
        {"on the screen", CRect(10, 20, 210, 220), true, CRect(10, 20, 210, 220)},
        {"a million wide", CRect(100, 100, 1000100, 300), true, CRect(0, 100, W, 300)},
        {"a million high", CRect(100, 100, 300, 1000100), true, CRect(100, 0, 300, H)},
        {"far right and down", CRect(kFar, kFar, kFar + 200, kFar + 150), true, CRect(W - 200, H - 150, W, H)},
        {"far left and up", CRect(-kFar, -kFar, -kFar + 200, -kFar + 150), true, CRect(0, 0, 200, 150)},
        {"across the whole range", CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), true, CRect(0, 0, W, H)},
        {"half off the right edge", CRect(W - 50, 100, W + 150, 300), true, CRect(W - 200, 100, W, 300)},
        {"above the top edge", CRect(300, -140, 500, 10), true, CRect(300, 0, 500, 150)},
        // The record of a bar that never floated: none stored, the bar's own kept.
        {"none", CRect(0, 0, 0, 0), true, kFloatRect},
        {"no width", CRect(10, 10, 10, 200), true, kFloatRect},
        {"no height", CRect(10, 10, 200, 10), true, kFloatRect},
        {"inverted", CRect(200, 10, 100, 200), false, CRect()},
        {"inverted across the range", CRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), false, CRect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteRecord(strKey, [&](CRAZPRegistry& reg) {
            ASSERT_TRUE(reg.WriteInt(_T("Side"), -2));
            ASSERT_TRUE(reg.WriteInt(_T("IsAlwaysOnTop"), 1));
            ASSERT_TRUE(reg.WriteInt(_T("DimsDock1"), 77));
            ASSERT_TRUE(reg.WriteRect(_T("RectFloat"), c.stored));
        });
        ASSERT_FALSE(HasFatalFailure());
        m_pBar->m_anDockedSize[ABE_TOP] = 60;
        ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
        m_pBar->m_rectFloat = kFloatRect;
        m_pBar->m_bAlwaysOnTop = FALSE;
        const CRect rectBefore = Window(m_pBar);

        EXPECT_EQ(c.bLoaded, m_pBar->LoadState(kProfile, 11));
        if (c.bLoaded)
        {
            EXPECT_EQ(c.placed, m_pBar->m_rectFloat);
            EXPECT_EQ(-2, m_pBar->GetSide());
            EXPECT_FALSE(m_pBar->IsRegistered());
            EXPECT_EQ(c.placed, Window(m_pBar));
            EXPECT_TRUE(m_pBar->m_bAlwaysOnTop);
            EXPECT_EQ(77, m_pBar->m_anDockedSize[ABE_TOP]);
        }
        else
        {
            EXPECT_EQ(kFloatRect, m_pBar->m_rectFloat);
            EXPECT_EQ(ABE_TOP, m_pBar->GetSide());
            EXPECT_TRUE(m_pBar->IsRegistered());
            EXPECT_EQ(rectBefore, Window(m_pBar));
            EXPECT_FALSE(m_pBar->m_bAlwaysOnTop);
            EXPECT_EQ(60, m_pBar->m_anDockedSize[ABE_TOP]);
        }

        // Float takes a floating rectangle set by the program the same way.
        if (c.bLoaded && !RAZPIsNoFloatingRect(c.stored))
        {
            ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
            m_pBar->m_rectFloat = c.stored;
            ASSERT_TRUE(m_pBar->Float());
            EXPECT_EQ(c.placed, Window(m_pBar));
            EXPECT_EQ(c.placed, m_pBar->m_rectFloat);
        }
    }
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Tests\\AppBars"));
}

// A bar the program docked and that never floated: its record loads whole
// (side, size, always on top), whether written now or, with no floating
// rectangle in it, before bars kept one.
TEST_F(AppBarTest, TheRecordOfABarThatNeverFloatedLoads)
{
    const CRect rectPlaced(200, 220, 440, 380);
    struct Case
    {
        const char* name;
        bool bWrittenByTheBar;
    };
    for (const Case& c : {Case{"saved by the bar", true}, Case{"an empty floating rectangle", false}})
    {
        SCOPED_TRACE(c.name);
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Tests\\AppBars"));
        if (c.bWrittenByTheBar)
        {
            CTestAppBar* pDocked = CreateDocked(rectPlaced, ABE_LEFT);
            ASSERT_NE(nullptr, pDocked);
            pDocked->m_anDockedSize[ABE_LEFT] = 123;
            ASSERT_TRUE(pDocked->SetSide(ABE_LEFT));
            pDocked->SetAlwaysOnTop(TRUE);
            ASSERT_TRUE(pDocked->SaveState(kProfile, 12));
            // The other bar docks where this one was.
            pDocked->DestroyWindow();
        }
        else
        {
            WriteRecord(CString(kProfile) + _T("RAZPAppBar-12"), [&](CRAZPRegistry& reg) {
                ASSERT_TRUE(reg.WriteInt(_T("IsAutoHide"), 0));
                ASSERT_TRUE(reg.WriteInt(_T("IsAlwaysOnTop"), 1));
                ASSERT_TRUE(reg.WriteInt(_T("Side"), ABE_LEFT));
                ASSERT_TRUE(reg.WriteRect(_T("RectFloat"), CRect(0, 0, 0, 0)));
                for (int i = 0; i < 4; i++)
                {
                    CString strName;
                    strName.Format(_T("DimsDock%d"), i);
                    ASSERT_TRUE(reg.WriteInt(strName, i == ABE_LEFT ? 123 : (i % 2 ? 60 : 80)));
                }
            });
            ASSERT_FALSE(HasFatalFailure());
        }
        CTestAppBar* pLoaded = Create();
        ASSERT_NE(nullptr, pLoaded);
        ASSERT_TRUE(pLoaded->LoadState(kProfile, 12));
        EXPECT_EQ(ABE_LEFT, pLoaded->GetSide());
        EXPECT_TRUE(pLoaded->IsRegistered());
        EXPECT_EQ(123, pLoaded->m_anDockedSize[ABE_LEFT]);
        EXPECT_EQ(CRect(0, 0, 123, ScreenH()), Window(pLoaded));
        EXPECT_TRUE(pLoaded->m_bAlwaysOnTop);
        // The bar's own floating rectangle, or the one the first bar kept.
        EXPECT_EQ(c.bWrittenByTheBar ? rectPlaced : kFloatRect, pLoaded->m_rectFloat);
        pLoaded->DestroyWindow();
    }
    ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Tests\\AppBars"));
}

// A bar the program docked and that never floated, dragged off its edge with
// the mouse, floats as a window of the size the program had placed it in,
// or, placed nowhere, of the shape it docked in.
TEST_F(AppBarTest, ABarThatNeverFloatedFloatsWithAnAreaWhenDraggedOffItsEdge)
{
    m_pBar->DestroyWindow();
    const int W = ScreenW(), H = ScreenH();
    const CRect rectPlaced(200, 220, 440, 380);
    for (const CRect& rectWindow : {rectPlaced, CRect(0, 0, 0, 0)})
    {
        SCOPED_TRACE(rectWindow.IsRectEmpty() ? "placed nowhere" : "placed by the program");
        CTestAppBar* pBar = CreateDocked(rectWindow, ABE_LEFT);
        ASSERT_NE(nullptr, pBar);
        ASSERT_EQ(CRect(0, 0, 80, H), Window(pBar));
        const CPoint ptMiddle(W / 2, H / 2);
        orvisk_test::Drag(CaptionPoint(pBar), ptMiddle, Pace(true), orvisk_test::PumpInput);
        EXPECT_FALSE(pBar->IsDragging());
        EXPECT_FALSE(pBar->IsRegistered());
        EXPECT_EQ(-2, pBar->GetSide());
        const CRect rectFloating = Window(pBar);
        EXPECT_FALSE(rectFloating.IsRectEmpty());
        EXPECT_TRUE(rectFloating.PtInRect(ptMiddle));
        if (!rectWindow.IsRectEmpty())
        {
            EXPECT_EQ(rectPlaced.Size(), rectFloating.Size());
        }
        else
        {
            EXPECT_EQ(80, rectFloating.Width());
        }
        EXPECT_EQ(rectFloating, pBar->m_rectFloat);
        pBar->DestroyWindow();
    }
}

TEST_F(AppBarTest, ShellNotificationsFollowTheTaskBar)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
    auto topmost = [&] { return (m_pBar->GetExStyle() & WS_EX_TOPMOST) != 0; };
    // The task bar turns always-on-top and auto-hide on.
    FakeShell::taskBarState = ABS_ALWAYSONTOP | ABS_AUTOHIDE;
    EXPECT_EQ(0, m_pBar->SendMessage(RAZM_APPBAR_CALLBACK, ABN_STATECHANGE, 0));
    EXPECT_TRUE(topmost());
    EXPECT_TRUE(m_pBar->m_bAlwaysOnTop);
    EXPECT_TRUE(m_pBar->m_bAutoHide);
    EXPECT_TRUE(m_pBar->IsAutoHideActive());
    // ... and off again.
    FakeShell::taskBarState = 0;
    m_pBar->SendMessage(RAZM_APPBAR_CALLBACK, ABN_STATECHANGE, 0);
    // (A docked bar is topmost under Wine whatever the flag; the flag is read.)
    EXPECT_FALSE(m_pBar->m_bAlwaysOnTop);
    EXPECT_FALSE(m_pBar->IsAutoHideActive());
    EXPECT_EQ(CRect(0, 0, ScreenW(), 60), Window(m_pBar));

    // A window resized behind the bar's back is taken as its docked size on
    // ABN_POSCHANGED.
    ::SetWindowPos(m_pBar->GetSafeHwnd(), NULL, 0, 0, ScreenW(), 70, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->SendMessage(RAZM_APPBAR_CALLBACK, ABN_POSCHANGED, 0);
    EXPECT_EQ(70, m_pBar->m_anDockedSize[ABE_TOP]);
    EXPECT_EQ(CRect(0, 0, ScreenW(), 70), m_pBar->GetDockedRect());
}

// While a full-screen program runs, an always-on-top bar stays at the bottom
// of the stacking when the shell has it dock again (ABN_POSCHANGED), and goes
// back on top of every window when the program ends.
TEST_F(AppBarTest, AnAlwaysOnTopBarStaysAtTheBottomWhileAFullScreenProgramRuns)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
    m_pBar->SetAlwaysOnTop(TRUE);
    const HWND hwnd = m_pBar->GetSafeHwnd();
    m_pBar->SendMessage(RAZM_APPBAR_CALLBACK, ABN_FULLSCREENAPP, TRUE);
    ASSERT_EQ((HWND)NULL, ::GetWindow(hwnd, GW_HWNDNEXT)) << "at the bottom";
    // Resized behind the bar's back: the notice docks it again at that size.
    ::SetWindowPos(hwnd, NULL, 0, 0, ScreenW(), 70, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->SendMessage(RAZM_APPBAR_CALLBACK, ABN_POSCHANGED, 0);
    EXPECT_EQ(CRect(0, 0, ScreenW(), 70), m_pBar->GetDockedRect());
    EXPECT_EQ((HWND)NULL, ::GetWindow(hwnd, GW_HWNDNEXT)) << "still at the bottom";
    EXPECT_EQ(0, m_pBar->GetExStyle() & WS_EX_TOPMOST);
    m_pBar->SendMessage(RAZM_APPBAR_CALLBACK, ABN_FULLSCREENAPP, FALSE);
    EXPECT_NE(0, m_pBar->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ((HWND)NULL, ::GetWindow(hwnd, GW_HWNDPREV)) << "on top again";
}

TEST_F(AppBarTest, UnregistersWhenDestroyed)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_RIGHT));
    const HWND hwnd = m_pBar->GetSafeHwnd();
    const int nBefore = FakeShell::Count(ABM_REMOVE, hwnd);
    m_pBar->DestroyWindow();
    EXPECT_EQ(nBefore + 1, FakeShell::Count(ABM_REMOVE, hwnd));
    EXPECT_FALSE(m_pBar->IsRegistered());
}

TEST_F(AppBarTest, Screenshots)
{
    ASSERT_TRUE(m_pBar->SetSide(ABE_TOP));
    m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages(40);
    EXPECT_FALSE(orvisk_test::SaveWindowPng(m_pBar->GetSafeHwnd(), "appbar_docked").empty());
    // Caption strip in the bar-face colour, the inner border at the bottom.
    orvisk_test::Image image = orvisk_test::CaptureWindow(m_pBar->GetSafeHwnd());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), image.ColorAt(image.width / 2, image.height - 1));

    m_pBar->Float();
    m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages(40);
    EXPECT_FALSE(orvisk_test::SaveWindowPng(m_pBar->GetSafeHwnd(), "appbar_floating").empty());
    image = orvisk_test::CaptureWindow(m_pBar->GetSafeHwnd());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), image.ColorAt(0, image.height / 2));
}

}  // namespace
