// CRAZPColorDialog run modally: clipboard copy, the eye-dropper's ways out,
// the custom page's value fields, double clicks that accept, and the system
// dialog on displays with few colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RAZPColorDialog.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "controls2_ids.h"
#include "painted_wait.h"
#include "solid_window.h"
#include "test_common2.h"

namespace ORVISK_TEST_FILE {

using namespace controls2_test;

// Waits for the dialog window, activates it, then runs the steps in turn;
// each returns true when it is done (false to run again on the next tick).
INT_PTR RunDialog(CRAZPColorDialog& dlg, std::vector<std::function<bool()>> steps, bool* pTimedOut = NULL,
                  DWORD dwLimitMs = 60000)
{
    size_t nStep = 0;
    bool bActivated = false;
    CModalDriver driver(
        [&]() {
        HWND hwnd = dlg.GetSafeHwnd();
        if (hwnd == NULL || !::IsWindowVisible(hwnd))
            return false;
        if (!bActivated)
        {
            Activate(hwnd);
            bActivated = true;
            return false;
        }
        if (nStep < steps.size() && steps[nStep]())
            nStep++;
        return nStep >= steps.size();
        },
        100, dwLimitMs);
    INT_PTR nResult = dlg.DoModal();
    if (pTimedOut != NULL)
        *pTimedOut = driver.TimedOut();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(steps.size(), nStep);
    return nResult;
}

std::string ClipboardText()
{
    std::string text;
    if (!::OpenClipboard(NULL))
        return text;
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    if (hData != NULL)
    {
        const char* p = (const char*)::GlobalLock(hData);
        if (p != NULL)
            text = p;
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return text;
}

CString ItemText(CWnd* pWnd, int nID)
{
    CString s;
    pWnd->GetDlgItemText(nID, s);
    return s;
}

TEST(ColorDialogTest, ShowsPagesAndCopiesTheColourWithCtrlC)
{
    CRAZPColorDialog dlg(RGB(255, 128, 0));
    INT_PTR nResult = RunDialog(dlg, {
        [&]() {
            // Both pages start from the initial colour.
            EXPECT_EQ(RGB(255, 128, 0), dlg.GetPage1()->m_hexpicker.GetColor());
            EXPECT_EQ(255, dlg.GetPage2()->m_r);
            EXPECT_EQ(128, dlg.GetPage2()->m_g);
            EXPECT_EQ(0, dlg.GetPage2()->m_b);
            EXPECT_EQ(CRAZPColorPickerCtrl::CURRENT, dlg.GetPreview().GetMode());
            EXPECT_EQ(RGB(255, 128, 0), dlg.GetPreview().GetInitialColor());
            EXPECT_NE((HCURSOR)NULL, dlg.GetPickerCursor());
            if (::OpenClipboard(NULL))
            {
                ::EmptyClipboard();
                ::CloseClipboard();
            }
            PressKey(VK_CONTROL, TRUE);
            ::PostMessage(dlg.m_hWnd, WM_KEYDOWN, 'C', 1);
            return true;
        },
        [&]() {
            PressKey(VK_CONTROL, FALSE);
            orvisk_test::SaveWindowPng(dlg.m_hWnd, "color_dialog_standard");
            dlg.GetSheet()->SetActivePage(1);
            return true;
        },
        [&]() {
            PumpMessages(50);
            orvisk_test::SaveWindowPng(dlg.m_hWnd, "color_dialog_custom");
            EXPECT_EQ("255", std::string((LPCTSTR)ItemText(dlg.GetPage2(), IDC_RAZP_COLOR_RED)));
            dlg.EndDialog(IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ("RGB (255, 128, 0)", ClipboardText());
}

TEST(ColorDialogTest, TheEyeDropperButtonShowsItsGlyphOnTheButtonFace)
{
    CRAZPColorDialog dlg(RGB(255, 128, 0));
    int nGlyphPixels = 0, nKeyPixels = 0, nPixels = 0;
    RunDialog(dlg, {
        [&]() {
            HWND hwndButton = ::GetDlgItem(dlg.m_hWnd, IDC_RAZP_COLOR_EYEDROPPER);
            if (hwndButton == NULL)
                return false;
            ::RedrawWindow(hwndButton, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            const orvisk_test::Image img = orvisk_test::CaptureWindow(hwndButton);
            // Inside the border: the glyph on the face, no square of a key colour.
            for (int y = 3; y < img.height - 3; y++)
                for (int x = 3; x < img.width - 3; x++)
                {
                    const COLORREF clr = img.ColorAt(x, y);
                    nPixels++;
                    nKeyPixels += clr == RGB(255, 0, 255);
                    nGlyphPixels += clr != g_razpGlobalData.clrBtnFace;
                }
            orvisk_test::SaveWindowPng(hwndButton, "color_dialog_eyedropper_button");
            dlg.EndDialog(IDCANCEL);
            return true;
        },
    });
    ASSERT_GT(nPixels, 0);
    EXPECT_EQ(0, nKeyPixels);
    EXPECT_GT(nGlyphPixels, 20);
    EXPECT_LT(nGlyphPixels, nPixels / 2);
}

std::string RGBText(COLORREF color)
{
    char sz[64];
    snprintf(sz, sizeof(sz), "RGB (%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return sz;
}

void EmptyTheClipboard()
{
    if (::OpenClipboard(NULL))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

// Ctrl+C and Ctrl+Insert typed with the real keyboard copy the colour while
// the focus is on a control of a page: the hexagon or the grey strip after a
// click on a colour, a number field of the custom page after a click in it.
TEST(ColorDialogTest, CopyKeysCopyTheColourWhileAPageControlHasTheFocus)
{
    struct Case { const char* name; int nPage; int nID; WORD vk; bool bColourChanges; };
    const Case cases[] = {
        { "hexagon, Ctrl+C", 0, IDC_RAZP_COLOR_HEXAGON, 'C', true },
        { "hexagon, Ctrl+Insert", 0, IDC_RAZP_COLOR_HEXAGON, VK_INSERT, true },
        { "grey strip, Ctrl+C", 0, IDC_RAZP_COLOR_GREYS, 'C', true },
        { "red field, Ctrl+C", 1, IDC_RAZP_COLOR_RED, 'C', false },
        { "hue field, Ctrl+Insert", 1, IDC_RAZP_COLOR_HUE, VK_INSERT, false },
    };
    const COLORREF clrStart = RGB(255, 128, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRAZPColorDialog dlg(clrStart);
        HWND hwndControl = NULL;
        std::string copied;
        COLORREF clrCopied = CLR_INVALID;
        DWORD dwSince = 0;
        INT_PTR nResult = RunDialog(dlg, {
            [&]() {
                dlg.GetSheet()->SetActivePage(c.nPage);
                return true;
            },
            [&]() {
                CPropertyPage* pPage = c.nPage == 0 ? (CPropertyPage*)dlg.GetPage1() : (CPropertyPage*)dlg.GetPage2();
                hwndControl = pPage->GetSafeHwnd() != NULL ? ::GetDlgItem(pPage->m_hWnd, c.nID) : NULL;
                if (hwndControl == NULL || !::IsWindowVisible(hwndControl))
                    return false;
                EmptyTheClipboard();
                orvisk_test::ClickWindow(hwndControl);
                return true;
            },
            [&]() {
                // The click has put the focus on the control.
                if (::GetFocus() != hwndControl)
                    return false;
                orvisk_test::SendKey(VK_CONTROL, true);
                return true;
            },
            [&]() {
                if (::GetAsyncKeyState(VK_CONTROL) >= 0)
                    return false;
                clrCopied = dlg.GetColor();
                orvisk_test::SendKey(c.vk, true);
                orvisk_test::SendKey(c.vk, false);
                dwSince = ::GetTickCount();
                return true;
            },
            [&]() {
                copied = ClipboardText();
                if (copied.empty() && ::GetTickCount() - dwSince < 5000)
                    return false;
                orvisk_test::SendKey(VK_CONTROL, false);
                dlg.EndDialog(IDCANCEL);
                return true;
            },
        }, NULL, 20000);
        orvisk_test::SendKey(VK_CONTROL, false);
        EXPECT_EQ(IDCANCEL, nResult);
        EXPECT_EQ(c.bColourChanges, clrCopied != clrStart);
        EXPECT_EQ(RGBText(clrCopied), copied);
    }
}

// A rectangle of cx by cy beside the dialog (right of it when there is
// room, else left of it), on the screen.
RECT BesideDialog(HWND hdlg, int cx, int cy)
{
    RECT rect;
    ::GetWindowRect(hdlg, &rect);
    int x = rect.right + 20;
    if (x + cx > ::GetSystemMetrics(SM_CXSCREEN))
        x = rect.left - 20 - cx;
    return RECT{x, rect.top, x + cx, rect.top + cy};
}

// Whether the screen shows the colour at pt.
bool ScreenShows(POINT pt, COLORREF color)
{
    const orvisk_test::Image image = orvisk_test::ScreenPixels(RECT{pt.x, pt.y, pt.x + 1, pt.y + 1});
    return image.width == 1 && image.height == 1 && image.ColorAt(0, 0) == color;
}

TEST(ColorDialogTest, EyeDropperWaysOut)
{
    struct Case { const char* name; UINT message; WPARAM wParam; bool bRestored; bool bPagesUpdated; };
    const Case cases[] = {
        { "escape", WM_KEYDOWN, VK_ESCAPE, true, false },
        { "enter", WM_KEYDOWN, VK_RETURN, false, false },
        { "right button", WM_RBUTTONDOWN, MK_RBUTTON, false, false },
        { "left button", WM_LBUTTONDOWN, MK_LBUTTON, false, true },
    };
    const COLORREF clrStart = RGB(1, 2, 3);
    const COLORREF clrWindow = RGB(40, 160, 220);
    CWinApp app("EyeDropperTest");  // the picking loop runs the thread's idle work
    for (const Case& c : cases)
    {
        CRAZPColorDialog dlg(clrStart);
        std::unique_ptr<orvisk_test::SolidWindow> pWindow;
        INT_PTR nResult = RunDialog(dlg, {
            [&]() {
                pWindow.reset(new orvisk_test::SolidWindow(BesideDialog(dlg.m_hWnd, 120, 90), clrWindow));
                return true;
            },
            [&]() {
                // The window is on the screen before picking starts.
                if (!ScreenShows(pWindow->Point(), clrWindow))
                    return false;
                // The mouse rests off the button: a press on the button right
                // after a click on it would be the second press of a double click.
                orvisk_test::MoveCursorTo(pWindow->Point());
                HWND hBtn = ::GetDlgItem(dlg.m_hWnd, IDC_RAZP_COLOR_EYEDROPPER);
                ::PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RAZP_COLOR_EYEDROPPER, BN_CLICKED), (LPARAM)hBtn);
                return true;
            },
            [&]() {
                if (!dlg.IsPicking())
                    return false;
                // Over the window the test made: its colour becomes the new colour.
                CPoint pt = pWindow->Point();
                dlg.ScreenToClient(&pt);
                dlg.SendMessage(WM_MOUSEMOVE, 0, PointParam(pt.x, pt.y));
                EXPECT_EQ(clrWindow, dlg.GetColor()) << c.name;
                EXPECT_EQ(clrWindow, dlg.GetPreview().GetColor()) << c.name;
                ::PostMessage(dlg.m_hWnd, c.message, c.wParam, PointParam(pt.x, pt.y));
                return true;
            },
            [&]() {
                if (dlg.IsPicking())
                    return false;
                COLORREF clrExpected = c.bRestored ? clrStart : clrWindow;
                EXPECT_EQ(clrExpected, dlg.GetColor()) << c.name;
                EXPECT_EQ(clrExpected, dlg.GetPreview().GetColor()) << c.name;
                COLORREF clrPage = RGB(dlg.GetPage2()->m_r, dlg.GetPage2()->m_g, dlg.GetPage2()->m_b);
                EXPECT_EQ(c.bPagesUpdated ? clrWindow : clrStart, clrPage) << c.name;
                EXPECT_EQ((HWND)NULL, ::GetCapture()) << c.name;
                dlg.EndDialog(IDOK);
                return true;
            },
        });
        EXPECT_EQ(IDOK, nResult) << c.name;
        EXPECT_EQ(c.bRestored ? clrStart : clrWindow, dlg.GetColor()) << c.name;
    }
}

// The eye-dropper used with the real mouse beside the dialog, as steps of
// RunDialog: a window of another colour is made there; once the screen
// shows it, the eye-dropper's button is clicked; once picking, the mouse
// moves over the window.
struct RealEyeDropper
{
    RealEyeDropper(CRAZPColorDialog& dlgPicking, COLORREF clr) : dlg(dlgPicking), clrWindow(clr) {}
    CRAZPColorDialog& dlg;
    COLORREF clrWindow;
    std::unique_ptr<orvisk_test::SolidWindow> pWindow;
    DWORD dwMoved = 0;

    bool MakeWindow()
    {
        pWindow.reset(new orvisk_test::SolidWindow(BesideDialog(dlg.m_hWnd, 160, 120), clrWindow));
        return true;
    }
    bool ClickTheButtonOnceTheWindowShows()
    {
        if (!ScreenShows(pWindow->Point(), clrWindow))
            return false;
        RECT rect;
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDC_RAZP_COLOR_EYEDROPPER), &rect);
        ClickAtItsPoint({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        return true;
    }
    // A press carries its point: under load a cursor warp's late echo can put
    // the cursor back on the button, where a press soon after the click that
    // started picking is the second press of a double click and picks nothing.
    static void ClickAtItsPoint(POINT pt)
    {
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::SendMoveTo(pt, MOUSEEVENTF_LEFTDOWN);
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    void ClickOverTheWindow() { ClickAtItsPoint(pWindow->Point()); }
    bool MoveOverTheWindowOncePicking()
    {
        if (!dlg.IsPicking())
            return false;
        orvisk_test::MoveCursorTo(pWindow->Point(-40, -30));
        orvisk_test::MoveCursorTo(pWindow->Point());
        dwMoved = ::GetTickCount();
        return true;
    }
    bool EndTheDialogOncePickingEnded()
    {
        if (dlg.IsPicking())
            return false;
        dlg.EndDialog(IDOK);
        return true;
    }
    // The dialog and its custom page took the window's colour.
    void ExpectTheWindowsColourTaken() const
    {
        EXPECT_EQ(clrWindow, dlg.GetColor());
        EXPECT_EQ(clrWindow, RGB(dlg.GetPage2()->m_r, dlg.GetPage2()->m_g, dlg.GetPage2()->m_b));
    }
    // Whether the wait for what the moves do is over (5 s at most, which
    // only catches a move that never arrives); moves in place meanwhile.
    bool DoneWaiting(bool bDone)
    {
        if (bDone || ::GetTickCount() - dwMoved >= 5000)
            return true;
        orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
        return false;
    }
};

// The eye-dropper started and used with the real mouse over a window of
// another colour: while picking the screen still shows that window, and its
// colour is sampled; the click takes it to both pages.
TEST(ColorDialogTest, TheEyeDropperKeepsTheScreenVisibleAndSamplesAWindowUnderTheMouse)
{
    const COLORREF clrStart = RGB(1, 2, 3);
    const COLORREF clrWindow = RGB(220, 40, 60);
    CWinApp app("EyeDropperTest");
    CRAZPColorDialog dlg(clrStart);
    RealEyeDropper dropper(dlg, clrWindow);
    bool bScreenShown = false;
    INT_PTR nResult = RunDialog(dlg, {
        [&]() { return dropper.MakeWindow(); },
        [&]() { return dropper.ClickTheButtonOnceTheWindowShows(); },
        [&]() { return dropper.MoveOverTheWindowOncePicking(); },
        [&]() {
            // The overlay shows the screen as it was: the window's pixels,
            // where the mouse is and around it.
            const orvisk_test::SolidWindow& window = *dropper.pWindow;
            const POINT points[] = {window.Point(), window.Point(-60, -45), window.Point(60, 45)};
            bScreenShown = true;
            for (const POINT& pt : points)
                bScreenShown = bScreenShown && ScreenShows(pt, clrWindow);
            if (!dropper.DoneWaiting(bScreenShown && dlg.GetColor() == clrWindow))
                return false;
            orvisk_test::SaveScreenPng(BesideDialog(dlg.m_hWnd, 160, 120), "color_dialog_picking");
            EXPECT_TRUE(dlg.IsPicking());
            EXPECT_TRUE(bScreenShown);
            EXPECT_EQ(clrWindow, dlg.GetColor());
            EXPECT_EQ(clrWindow, dlg.GetPreview().GetColor());
            dropper.ClickOverTheWindow();
            return true;
        },
        [&]() {
            if (dlg.IsPicking())
                return false;
            EXPECT_EQ(clrWindow, dlg.GetColor());
            EXPECT_EQ(clrWindow, RGB(dlg.GetPage2()->m_r, dlg.GetPage2()->m_g, dlg.GetPage2()->m_b));
            EXPECT_EQ(clrWindow, dlg.GetPage1()->m_hexpicker.GetColor());
            EXPECT_EQ((HWND)NULL, ::GetCapture());
            dlg.EndDialog(IDOK);
            return true;
        },
    }, NULL, 30000);
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(clrWindow, dlg.GetColor());
}

// A colour dialog that counts the times it loses the activation.
class CDeactivationCountingDialog : public CRAZPColorDialog
{
public:
    using CRAZPColorDialog::CRAZPColorDialog;
    int nDeactivations = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
            nDeactivations++;
        return CRAZPColorDialog::WindowProc(message, wParam, lParam);
    }
};

// The eye-dropper used with the real mouse (its button clicked, the mouse
// moved over a window of another colour and clicked there), then Ctrl+C
// typed at once (the keys in one burst), without a click into the dialog
// first: the dialog never lost the activation (the display server's
// keyboard focus stays with it wherever the pick left the mouse), and the
// clipboard gets the picked colour. On both input paths.
TEST(ColorDialogTest, AnEyeDropperPickKeepsTheDialogActiveAndCtrlCRightAfterCopiesThePickedColour)
{
    const COLORREF clrStart = RGB(1, 2, 3);
    const COLORREF clrWindow = RGB(30, 140, 90);
    CWinApp app("EyeDropperTest");
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        orvisk_test::ScopedInputPath scopedPath(path);
        CDeactivationCountingDialog dlg(clrStart);
        RealEyeDropper dropper(dlg, clrWindow);
        std::string copied;
        DWORD dwTyped = 0;
        int nDeactivationsBefore = 0;
        int nDeactivations = 0;
        INT_PTR nResult = RunDialog(dlg, {
            [&]() { return dropper.MakeWindow(); },
            [&]() {
                EmptyTheClipboard();
                nDeactivationsBefore = dlg.nDeactivations;
                return dropper.ClickTheButtonOnceTheWindowShows();
            },
            [&]() { return dropper.MoveOverTheWindowOncePicking(); },
            [&]() {
                if (!dropper.DoneWaiting(dlg.GetColor() == clrWindow))
                    return false;
                EXPECT_EQ(clrWindow, dlg.GetColor());
                dropper.ClickOverTheWindow();
                return true;
            },
            [&]() {
                if (dlg.IsPicking())
                    return false;
                nDeactivations = dlg.nDeactivations - nDeactivationsBefore;
                EXPECT_EQ(dlg.m_hWnd, ::GetActiveWindow());
                orvisk_test::PressKey('C', VK_CONTROL);
                dwTyped = ::GetTickCount();
                return true;
            },
            [&]() {
                copied = ClipboardText();
                if (copied.empty() && ::GetTickCount() - dwTyped < 5000)
                    return false;
                dlg.EndDialog(IDOK);
                return true;
            },
        }, NULL, 30000);
        EXPECT_EQ(IDOK, nResult);
        EXPECT_EQ(0, nDeactivations);
        EXPECT_EQ(RGBText(clrWindow), copied);
    }
}

// A real double click on the eye-dropper's button starts picking, as a
// click does: its second press (on the button, where picking would take the
// button's own colour, or the colour as it was without a move) is no pick.
// The next click, over a window of another colour, picks that colour.
TEST(ColorDialogTest, ADoubleClickOnTheEyeDropperStartsPickingAsAClickDoes)
{
    const COLORREF clrStart = RGB(1, 2, 3);
    const COLORREF clrWindow = RGB(200, 150, 20);
    CWinApp app("EyeDropperTest");
    CRAZPColorDialog dlg(clrStart);
    RealEyeDropper dropper(dlg, clrWindow);
    bool bPickingAfterTheDoubleClick = false;
    INT_PTR nResult = RunDialog(dlg, {
        [&]() { return dropper.MakeWindow(); },
        [&]() {
            if (!ScreenShows(dropper.pWindow->Point(), clrWindow))
                return false;
            orvisk_test::WatchInput();
            RECT rect;
            ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDC_RAZP_COLOR_EYEDROPPER), &rect);
            orvisk_test::MoveCursorTo({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
            orvisk_test::ClickHere(2);
            return true;
        },
        [&]() {
            // Both clicks taken and handled (the second by the picking).
            if (!orvisk_test::InputArrived())
                return false;
            bPickingAfterTheDoubleClick = dlg.IsPicking();
            if (!bPickingAfterTheDoubleClick)
                dlg.EndDialog(IDCANCEL);
            return true;
        },
        [&]() { return dropper.MoveOverTheWindowOncePicking(); },
        [&]() {
            if (!dropper.DoneWaiting(dlg.GetColor() == clrWindow))
                return false;
            dropper.ClickOverTheWindow();
            return true;
        },
        [&]() { return dropper.EndTheDialogOncePickingEnded(); },
    }, NULL, 30000);
    EXPECT_TRUE(bPickingAfterTheDoubleClick);
    EXPECT_EQ(IDOK, nResult);
    dropper.ExpectTheWindowsColourTaken();
}

// Picking started from the keyboard (Space on the eye-dropper's button) with
// the mouse resting over a window of another colour: a click there at once,
// well within the double-click time, picks that colour (only a press on the
// button can be the second press of a double click on it).
TEST(ColorDialogTest, AClickRightAfterPickingStartedFromTheKeyboardPicks)
{
    const COLORREF clrStart = RGB(1, 2, 3);
    const COLORREF clrWindow = RGB(60, 200, 120);
    CWinApp app("EyeDropperTest");
    // Long enough that the click surely comes within it.
    struct LongDoubleClickTime
    {
        const UINT nSaved = ::GetDoubleClickTime();
        LongDoubleClickTime() { ::SetDoubleClickTime(10000); }
        ~LongDoubleClickTime() { ::SetDoubleClickTime(nSaved); }
    } longDoubleClickTime;
    CRAZPColorDialog dlg(clrStart);
    RealEyeDropper dropper(dlg, clrWindow);
    DWORD dwClicked = 0;
    bool bPicked = false;
    INT_PTR nResult = RunDialog(dlg, {
        [&]() { return dropper.MakeWindow(); },
        [&]() {
            if (!ScreenShows(dropper.pWindow->Point(), clrWindow))
                return false;
            orvisk_test::MoveCursorTo(dropper.pWindow->Point());
            ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_RAZP_COLOR_EYEDROPPER));
            orvisk_test::PressKey(VK_SPACE);
            return true;
        },
        [&]() {
            if (!dlg.IsPicking())
                return false;
            dropper.dwMoved = ::GetTickCount();
            return true;
        },
        [&]() {
            // Moves in place until the colour under the mouse is sampled.
            if (!dropper.DoneWaiting(dlg.GetColor() == clrWindow))
                return false;
            orvisk_test::ClickHere();
            dwClicked = ::GetTickCount();
            return true;
        },
        [&]() {
            // 3 s at most, which only catches a click that picks nothing.
            if (dlg.IsPicking() && ::GetTickCount() - dwClicked < 3000)
                return false;
            bPicked = !dlg.IsPicking();
            if (dlg.IsPicking())
                ::PostMessage(dlg.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
            return true;
        },
        [&]() { return dropper.EndTheDialogOncePickingEnded(); },
    }, NULL, 30000);
    EXPECT_TRUE(bPicked);
    EXPECT_EQ(IDOK, nResult);
    dropper.ExpectTheWindowsColourTaken();
}

TEST(ColorDialogTest, EyeDropperNeedsAThreadObject)
{
    ASSERT_EQ(NULL, AfxGetThread());
    CRAZPColorDialog dlg(RGB(1, 2, 3));
    INT_PTR nResult = RunDialog(dlg, {
        [&]() {
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RAZP_COLOR_EYEDROPPER, BN_CLICKED),
                            (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_RAZP_COLOR_EYEDROPPER));
            EXPECT_FALSE(dlg.IsPicking());
            EXPECT_EQ((HWND)NULL, ::GetCapture());
            dlg.EndDialog(IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ(RGB(1, 2, 3), dlg.GetColor());
}

TEST(ColorDialogTest, CustomPageValueFields)
{
    CRAZPColorDialog dlg(RGB(10, 20, 30));
    INT_PTR nResult = RunDialog(dlg, {
        [&]() {
            dlg.GetSheet()->SetActivePage(1);
            return true;
        },
        [&]() {
            CColorPage2* pPage = dlg.GetPage2();
            if (pPage->GetSafeHwnd() == NULL || !pPage->m_bIsReady)
                return false;
            // Red above 255 is limited and shown as 255.
            pPage->SetDlgItemText(IDC_RAZP_COLOR_RED, _T("300"));
            EXPECT_EQ("255", std::string((LPCTSTR)ItemText(pPage, IDC_RAZP_COLOR_RED)));
            EXPECT_EQ(RGB(255, 20, 30), dlg.GetColor());
            EXPECT_EQ(RGB(255, 20, 30), dlg.GetPage1()->m_hexpicker.GetColor());
            // RGB(255, 20, 30) is hue 0.99291, lightness 0.53922, saturation 1.
            EXPECT_EQ(253, pPage->m_h);
            EXPECT_EQ("138", std::string((LPCTSTR)ItemText(pPage, IDC_RAZP_COLOR_LUM)));
            EXPECT_EQ(255, pPage->m_s);

            // Hue above 255 shows 255 and means hue 1.
            pPage->SetDlgItemText(IDC_RAZP_COLOR_HUE, _T("256"));
            EXPECT_EQ("255", std::string((LPCTSTR)ItemText(pPage, IDC_RAZP_COLOR_HUE)));
            EXPECT_DOUBLE_EQ(1.0, pPage->m_wndColorPicker.GetHue());
            // Hue 1, lightness 138.5/255, saturation 1.
            EXPECT_EQ(RGB(254, 22, 22), dlg.GetColor());
            EXPECT_EQ("254", std::string((LPCTSTR)ItemText(pPage, IDC_RAZP_COLOR_RED)));

            // An empty field is ignored.
            COLORREF clrBefore = dlg.GetColor();
            pPage->SetDlgItemText(IDC_RAZP_COLOR_GREEN, _T(""));
            EXPECT_EQ(clrBefore, dlg.GetColor());
            pPage->SetDlgItemText(IDC_RAZP_COLOR_GREEN, _T("7"));
            EXPECT_EQ(7, GetGValue(dlg.GetColor()));

            // A click in the field sets hue and saturation, pushed to the values.
            CRect rect;
            pPage->m_wndColorPicker.GetClientRect(rect);
            pPage->m_wndColorPicker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(rect.Width() / 2, rect.Height() / 4));
            pPage->m_wndColorPicker.SendMessage(WM_LBUTTONUP, 0, PointParam(rect.Width() / 2, rect.Height() / 4));
            EXPECT_EQ(pPage->m_wndColorPicker.GetColor(), dlg.GetColor());
            EXPECT_EQ(RAZPColorFractionToByte(pPage->m_wndColorPicker.GetHue()), pPage->m_h);
            EXPECT_DOUBLE_EQ(pPage->m_wndColorPicker.GetHue(), pPage->m_wndLum.GetHue());
            EXPECT_EQ(GetRValue(dlg.GetColor()), pPage->m_r);

            // A double click in the field accepts.
            pPage->m_wndColorPicker.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(rect.Width() / 2, rect.Height() / 4));
            return true;
        },
    });
    EXPECT_EQ(IDOK, nResult);
}

// Negative values pasted into the number fields: a colour channel takes the
// value's low byte and the field keeps it; a hue, lightness or saturation
// below 0 becomes 255.
TEST(ColorDialogTest, CustomPageNegativeValues)
{
    CRAZPColorDialog dlg(RGB(10, 20, 30));
    INT_PTR nResult = RunDialog(dlg, {
        [&]() {
            dlg.GetSheet()->SetActivePage(1);
            return true;
        },
        [&]() {
            CColorPage2* pPage = dlg.GetPage2();
            if (pPage->GetSafeHwnd() == NULL || !pPage->m_bIsReady)
                return false;
            pPage->SetDlgItemText(IDC_RAZP_COLOR_RED, _T("-5"));
            EXPECT_EQ("-5", std::string((LPCTSTR)ItemText(pPage, IDC_RAZP_COLOR_RED)));
            EXPECT_EQ(RGB(251, 20, 30), dlg.GetColor());
            EXPECT_EQ(RGB(251, 20, 30), dlg.GetPage1()->m_hexpicker.GetColor());

            const struct { int nID; const char* pszShown; } hls[] = {
                {IDC_RAZP_COLOR_HUE, "255"}, {IDC_RAZP_COLOR_SAT, "255"}, {IDC_RAZP_COLOR_LUM, "255"}};
            for (const auto& c : hls) {
                pPage->SetDlgItemText(c.nID, _T("-1"));
                EXPECT_EQ(c.pszShown, std::string((LPCTSTR)ItemText(pPage, c.nID))) << c.nID;
            }
            // Hue 1, saturation 1, lightness 1: white.
            EXPECT_DOUBLE_EQ(1.0, pPage->m_wndColorPicker.GetHue());
            EXPECT_EQ(RGB(255, 255, 255), dlg.GetColor());
            dlg.EndDialog(IDOK);
            return true;
        },
    });
    EXPECT_EQ(IDOK, nResult);
}

TEST(ColorDialogTest, ItsTemplateIsAToolkitTemplate)
{
    CRAZPColorDialog dlg(RGB(1, 2, 3));
    EXPECT_TRUE(dlg.IsToolkitTemplate());
    EXPECT_EQ(RGB(1, 2, 3), dlg.GetColor());
}

TEST(ColorDialogTest, DoubleClickOnTheHexagonAccepts)
{
    CRAZPColorDialog dlg(RGB(10, 20, 30));
    INT_PTR nResult = RunDialog(dlg, {
        [&]() {
            CRAZPColorPickerCtrl& hex = dlg.GetPage1()->m_hexpicker;
            CRect rect;
            hex.GetClientRect(rect);
            CPoint pt = rect.CenterPoint();
            hex.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt.x, pt.y));
            hex.SendMessage(WM_LBUTTONUP, 0, PointParam(pt.x, pt.y));
            EXPECT_EQ(RGB(255, 255, 255), dlg.GetColor());
            EXPECT_EQ(255, dlg.GetPage2()->m_r);
            hex.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(pt.x, pt.y));
            return true;
        },
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(RGB(255, 255, 255), dlg.GetColor());
}

TEST(ColorDialogTest, DoubleClickOnTheGreyStripOrTheColourFieldAccepts)
{
    for (int nPage : {0, 1}) {
        SCOPED_TRACE(nPage);
        CRAZPColorDialog dlg(RGB(10, 20, 30));
        COLORREF clrClicked = (COLORREF)-1;
        INT_PTR nResult = RunDialog(dlg, {
            [&]() {
                if (nPage == 1)
                    dlg.GetSheet()->SetActivePage(1);
                return true;
            },
            [&]() {
                CRAZPColorPickerCtrl& picker =
                    nPage == 0 ? dlg.GetPage1()->m_hexpicker_greyscale : dlg.GetPage2()->m_wndColorPicker;
                if (picker.GetSafeHwnd() == NULL || !picker.IsWindowVisible())
                    return false;
                CRect rect;
                picker.GetClientRect(rect);
                CPoint pt = rect.CenterPoint();
                picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt.x, pt.y));
                picker.SendMessage(WM_LBUTTONUP, 0, PointParam(pt.x, pt.y));
                clrClicked = dlg.GetColor();
                picker.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(pt.x, pt.y));
                return true;
            },
        });
        EXPECT_EQ(IDOK, nResult);
        EXPECT_NE(RGB(10, 20, 30), clrClicked);
        EXPECT_EQ(clrClicked, dlg.GetColor());
        if (nPage == 0) {
            // A grey of the strip's luminance.
            EXPECT_EQ(GetRValue(clrClicked), GetGValue(clrClicked));
            EXPECT_EQ(GetRValue(clrClicked), GetBValue(clrClicked));
        }
    }
}

TEST(ColorDialogTest, FewColoursHandOverToTheSystemDialog)
{
    int nBits = g_razpGlobalData.nBitsPerPixel;
    g_razpGlobalData.nBitsPerPixel = 4;
    CRAZPColorDialog dlg(RGB(0, 128, 0));
    bool bSeen = false;
    INT_PTR nResult;
    {
        CModalDriver driver([&]() {
            HWND hdlg = FindThreadDialog(NULL, dlg.GetSafeHwnd());
            if (hdlg == NULL)
                return false;
            bSeen = true;
            ::PostMessage(hdlg, WM_COMMAND, IDOK, 0);
            return true;
        });
        nResult = dlg.DoModal();
        EXPECT_FALSE(driver.TimedOut());
    }
    g_razpGlobalData.nBitsPerPixel = nBits;
    EXPECT_TRUE(bSeen);
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(RGB(0, 128, 0), dlg.GetColor());
}

TEST(ColorDialogTest, ValueConversions)
{
    EXPECT_EQ(0, RAZPColorFractionToByte(0.0));
    EXPECT_EQ(255, RAZPColorFractionToByte(1.0));
    EXPECT_EQ(128, RAZPColorFractionToByte(0.5));
    EXPECT_EQ(255, RAZPColorFractionToByte(1.5));
    EXPECT_EQ(0, RAZPColorFractionToByte(-0.2));  // below the range: 0, not 255
    EXPECT_DOUBLE_EQ(0.5 / 255, RAZPColorByteToFraction(0));
    EXPECT_DOUBLE_EQ(1.0, RAZPColorByteToFraction(255));
    EXPECT_DOUBLE_EQ(1.0, RAZPColorByteToFraction(300));
}

}  // namespace
