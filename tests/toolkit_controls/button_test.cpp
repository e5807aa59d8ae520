// CRAZPButton: mouse interaction, auto-repeat, keys, radio groups, sizing and
// the drawing of its states.
#include <gtest/gtest.h>

#include <algorithm>

#include "RAZPActivePopupMenu.h"
#include "RAZPGlobalData.h"
#include "input_path_fixture.h"
#include "memory_canvas.h"
#include "poisoned_delete.h"
#include "test_common.h"
#include "test_dialogs.h"

namespace ORVISK_TEST_FILE {

using namespace controls_test;

class ButtonTest : public ::testing::Test
{
protected:
    CTestButtonsDlg dlg;

    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_TEST_BUTTONS, NULL));
        dlg.SetWindowPos(NULL, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Activate(dlg.m_hWnd);
    }

    void TearDown() override
    {
        if (dlg.GetSafeHwnd() != NULL)
            dlg.DestroyWindow();
    }

    static LPARAM Inside(CWnd& wnd)
    {
        CRect rect;
        wnd.GetClientRect(rect);
        return PointParam(rect.Width() / 2, rect.Height() / 2);
    }

    static LRESULT Key(CRAZPButton& btn, WPARAM vk)
    {
        MSG msg;
        memset(&msg, 0, sizeof(msg));
        msg.hwnd = btn.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        msg.lParam = 1;
        return btn.PreTranslateMessage(&msg);
    }

    static BOOL Checked(CWnd& wnd) { return wnd.SendMessage(BM_GETCHECK) == BST_CHECKED; }
};

TEST_F(ButtonTest, PressLeaveReleaseSendsNothingPressReleaseSendsOne)
{
    struct Case
    {
        CRAZPButton* button;
        UINT id;
    };
    for (Case c : {Case{&dlg.m_btnPush, IDC_TEST_PUSH}, Case{&dlg.m_btnCheck, IDC_TEST_CHECK}})
    {
        HWND hwnd = c.button->m_hWnd;
        BOOL bCheckedBefore = Checked(*c.button);
        LPARAM outside = PointParam(-20, -20);

        ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Inside(*c.button));
        EXPECT_TRUE(c.button->IsPushed());
        ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, outside);
        EXPECT_FALSE(c.button->IsPushed());
        ::SendMessage(hwnd, WM_LBUTTONUP, 0, outside);
        PumpMessages(20);
        EXPECT_EQ(dlg.Count(c.id), 0) << c.id;
        EXPECT_EQ(Checked(*c.button), bCheckedBefore) << c.id;
        EXPECT_NE(::GetCapture(), hwnd);

        ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Inside(*c.button));
        ::SendMessage(hwnd, WM_LBUTTONUP, 0, Inside(*c.button));
        PumpMessages(20);
        EXPECT_EQ(dlg.Count(c.id), 1) << c.id;
        EXPECT_FALSE(c.button->IsPushed());
        EXPECT_NE(::GetCapture(), hwnd);
        if (c.button->IsCheckBox())
        {
            EXPECT_NE(Checked(*c.button), bCheckedBefore);
        }
    }
}

TEST_F(ButtonTest, AutoRepeatSendsCommandsWhileHeldOverTheButton)
{
    CRAZPButton& btn = dlg.m_btnRepeat;
    btn.SetAutorepeatMode(100);
    HWND hwnd = btn.m_hWnd;

    // Held: commands keep coming (the bound only catches a hang).
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Inside(btn));
    EXPECT_TRUE(PumpUntil([&] { return dlg.Count(IDC_TEST_REPEAT) >= 3; }, 20000));

    // Outside the button the repetition pauses.
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, PointParam(-20, -20));
    int nHeld = dlg.Count(IDC_TEST_REPEAT);
    PumpMessages(350);
    EXPECT_EQ(dlg.Count(IDC_TEST_REPEAT), nHeld);

    // Back over it, it goes on.
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, Inside(btn));
    EXPECT_TRUE(PumpUntil([&] { return dlg.Count(IDC_TEST_REPEAT) >= nHeld + 1; }, 20000));
    int nResumed = dlg.Count(IDC_TEST_REPEAT);

    // Release: the click itself, then nothing more.
    ::SendMessage(hwnd, WM_LBUTTONUP, 0, Inside(btn));
    int nReleased = dlg.Count(IDC_TEST_REPEAT);
    EXPECT_EQ(nReleased, nResumed + 1);
    PumpMessages(300);
    EXPECT_EQ(dlg.Count(IDC_TEST_REPEAT), nReleased);
}

// A real double click on a check box is two clicks: it toggles twice, and
// the dialog hears of both and of the double click between them.
TEST_F(ButtonTest, ADoubleClickOnACheckBoxTogglesItTwice)
{
    const BOOL bCheckedBefore = Checked(dlg.m_btnCheck);
    orvisk_test::ClickWindow(dlg.m_btnCheck.m_hWnd, 2);
    orvisk_test::PumpInput(30);
    EXPECT_EQ(bCheckedBefore, Checked(dlg.m_btnCheck));
    EXPECT_EQ(2, dlg.Count(IDC_TEST_CHECK));
    EXPECT_EQ(1, dlg.Count(IDC_TEST_CHECK, BN_DOUBLECLICKED));
}

TEST_F(ButtonTest, SpaceTogglesCheckBoxAndEnterSendsCommand)
{
    EXPECT_FALSE(Checked(dlg.m_btnCheck));
    EXPECT_TRUE(Key(dlg.m_btnCheck, VK_SPACE));
    EXPECT_TRUE(Checked(dlg.m_btnCheck));
    EXPECT_EQ(dlg.Count(IDC_TEST_CHECK), 1);
    EXPECT_TRUE(Key(dlg.m_btnCheck, VK_SPACE));
    EXPECT_FALSE(Checked(dlg.m_btnCheck));
    EXPECT_EQ(dlg.Count(IDC_TEST_CHECK), 2);

    // Space is not the push button's business.
    EXPECT_FALSE(Key(dlg.m_btnPush, VK_SPACE));
    EXPECT_EQ(dlg.Count(IDC_TEST_PUSH), 0);

    EXPECT_TRUE(Key(dlg.m_btnPush, VK_RETURN));
    EXPECT_EQ(dlg.Count(IDC_TEST_PUSH), 1);

    // While a popup menu is open Enter is left alone.
    CStandInPopup popup;
    g_pActivePopupMenu = &popup;
    EXPECT_FALSE(Key(dlg.m_btnPush, VK_RETURN));
    g_pActivePopupMenu = NULL;
    EXPECT_EQ(dlg.Count(IDC_TEST_PUSH), 1);
}

TEST_F(ButtonTest, RadioGroupWrapsAndSkipsDisabledButton)
{
    CRAZPButton* radio = dlg.m_btnRadio;
    ASSERT_TRUE(radio[0].IsRadioButton() && radio[0].IsAutoCheck());
    radio[1].SendMessage(BM_SETCHECK, BST_CHECKED);
    radio[1].SetFocus();

    // Right from the second: the third is disabled, so it wraps to the first.
    EXPECT_TRUE(Key(radio[1], VK_RIGHT));
    EXPECT_TRUE(Checked(radio[0]));
    EXPECT_FALSE(Checked(radio[1]));
    EXPECT_FALSE(Checked(radio[2]));
    EXPECT_EQ(::GetFocus(), radio[0].m_hWnd);
    EXPECT_EQ(dlg.Count(IDC_TEST_RADIO1), 1);

    // Left from the first: wraps backwards past the disabled third.
    EXPECT_TRUE(Key(radio[0], VK_LEFT));
    EXPECT_TRUE(Checked(radio[1]));
    EXPECT_FALSE(Checked(radio[0]));
    EXPECT_EQ(dlg.Count(IDC_TEST_RADIO2), 1);

    // A click on a radio button checks it and unchecks the others.
    ::SendMessage(radio[0].m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Inside(radio[0]));
    ::SendMessage(radio[0].m_hWnd, WM_LBUTTONUP, 0, Inside(radio[0]));
    EXPECT_TRUE(Checked(radio[0]));
    EXPECT_FALSE(Checked(radio[1]));

    // Arrow keys on a push button do nothing of the button's own.
    EXPECT_FALSE(Key(dlg.m_btnPush, VK_RIGHT));
}

// A 16 x 16 bitmap and a caption measured 40 wide (and 13, or any height up
// to the image's, high) with the button font give 10 + 16 + 40 + 10 by
// 16 + 2 x 5.
TEST_F(ButtonTest, SizeToContentOfImageAndOneLineCaption)
{
    CRAZPButton& btn = dlg.m_btnPush;
    HDC hdc = ::GetDC(btn.m_hWnd);

    HFONT hFont = NULL;
    std::string caption;
    int cyCaption = 0;
    for (const char* face : {"Arial", "Tahoma", "MS Sans Serif", "Courier New", "Times New Roman"})
    {
        for (int h = 6; h <= 30 && caption.empty(); h++)
        {
            for (int sign : {1, -1})
            {
                HFONT hTry = ::CreateFontA(sign * h, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
                HGDIOBJ hOld = ::SelectObject(hdc, hTry);
                SIZE size;
                ::GetTextExtentPoint32A(hdc, "x", 1, &size);
                if (size.cy >= 12 && size.cy <= 14)
                {
                    cyCaption = size.cy;
                    // A text 40 pixels wide from wide, middle and narrow letters.
                    for (int a = 0; a < 6 && caption.empty(); a++)
                        for (int b = 0; b < 8 && caption.empty(); b++)
                            for (int c = 0; c < 16 && caption.empty(); c++)
                            {
                                std::string t = std::string(a, 'm') + std::string(b, 'n') + std::string(c, 'i');
                                ::GetTextExtentPoint32A(hdc, t.c_str(), (int)t.size(), &size);
                                if (size.cx == 40)
                                    caption = t;
                            }
                }
                ::SelectObject(hdc, hOld);
                if (!caption.empty())
                {
                    hFont = hTry;
                    break;
                }
                ::DeleteObject(hTry);
            }
        }
        if (!caption.empty())
            break;
    }
    ::ReleaseDC(btn.m_hWnd, hdc);
    ASSERT_FALSE(caption.empty()) << "no font gives a caption 40 pixels wide";

    btn.SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    btn.SetWindowText(caption.c_str());

    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(NULL, hdcScreen);
    btn.SetImage(hbmp, TRUE);
    EXPECT_EQ(btn.GetImageSize(), CSize(16, 16));

    EXPECT_EQ(btn.SizeToContent(TRUE), CSize(76, 26));
    CRect rect;
    btn.GetWindowRect(rect);
    EXPECT_NE(rect.Size(), CSize(76, 26));  // calculate only

    EXPECT_EQ(btn.SizeToContent(), CSize(76, 26));
    btn.GetWindowRect(rect);
    EXPECT_EQ(rect.Size(), CSize(76, 26));

    // Image on top: max(40, 16) + 10 + 10 by 16 + 10 + text height + 5.
    btn.m_bTopImage = TRUE;
    EXPECT_EQ(btn.SizeToContent(TRUE), CSize(60, 31 + cyCaption));
    btn.SendMessage(WM_SETFONT, 0, FALSE);
    ::DeleteObject(hFont);
}

// Where the image lands inside a 3-D bordered button of 120 x 40 (content
// 2 pixels in): left of the caption half the horizontal margin in, right of
// it as far from the right, above it half the vertical margin down, or
// centred without a caption; vertically centred beside a caption.
TEST_F(ButtonTest, TheImageSitsLeftRightAboveOrAloneAsLaidOut)
{
    orvisk_test::ParkCursor();
    CRAZPButton& btn = dlg.m_btnPush;
    btn.SetWindowPos(NULL, 0, 0, 120, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    btn.m_bDrawFocus = FALSE;  // the focus rectangle runs along the top image's first row
    const COLORREF kInk = RGB(0, 0, 255);
    // 24 bits: a 32-bit image would be drawn by its (here empty) alpha.
    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 10;
    bmi.bmiHeader.biHeight = 8;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hdcMem = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
    const RECT rectImage = {0, 0, 10, 8};
    HBRUSH hbr = ::CreateSolidBrush(kInk);
    ::FillRect(hdcMem, &rectImage, hbr);
    ::DeleteObject(hbr);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
    btn.SetImage(hbmp, TRUE);
    ASSERT_EQ(btn.GetImageSize(), CSize(10, 8));

    const struct
    {
        const char* name;
        const char* pszCaption;
        BOOL bTop, bRight;
        CPoint ptImage;
    } cases[] = {
        {"left of the caption", "Ab", FALSE, FALSE, CPoint(2 + 5, 2 + (36 - 8) / 2)},
        {"right of the caption", "Ab", FALSE, TRUE, CPoint(118 - 10 - 5, 2 + (36 - 8) / 2)},
        {"above the caption", "Ab", TRUE, FALSE, CPoint(2 + (116 - 10) / 2, 2 + (5 + 8 - 8) / 2)},
        {"without a caption", "", FALSE, FALSE, CPoint(2 + (116 - 10) / 2, 2 + (36 - 8) / 2)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        btn.SetWindowText(c.pszCaption);
        btn.m_bTopImage = c.bTop;
        btn.m_bRightImage = c.bRight;
        btn.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessages(20);
        orvisk_test::Image image = orvisk_test::CaptureWindow(btn.m_hWnd);
        ASSERT_EQ(image.width, 120);
        CRect rectInk;
        rectInk.SetRectEmpty();
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++)
                if (image.ColorAt(x, y) == kInk)
                    rectInk = rectInk.IsRectEmpty() ? CRect(x, y, x + 1, y + 1)
                                                    : CRect(std::min<int>(rectInk.left, x), std::min<int>(rectInk.top, y),
                                                            std::max<int>(rectInk.right, x + 1),
                                                            std::max<int>(rectInk.bottom, y + 1));
        EXPECT_EQ(rectInk, CRect(c.ptImage, CSize(10, 8)));
    }
    btn.m_bTopImage = btn.m_bRightImage = FALSE;
    btn.m_bDrawFocus = TRUE;
}

TEST_F(ButtonTest, DisabledAndCheckedStatesAreDrawn)
{
    dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(30);
    orvisk_test::SaveWindowPng(dlg.m_hWnd, "toolkit_buttons");

    auto grey = [](COLORREF c) { return Near(c, g_razpGlobalData.clrGrayText, 30); };
    orvisk_test::Image disabled = orvisk_test::CaptureWindow(dlg.m_btnDisabled.m_hWnd);
    orvisk_test::Image enabled = orvisk_test::CaptureWindow(dlg.m_btnPush.m_hWnd);
    RECT inner = {3, 3, disabled.width - 3, disabled.height - 3};
    // Disabled text is grey with a highlight copy one pixel right and down.
    EXPECT_GT(CountPixels(disabled, inner, grey), 5);
    EXPECT_GT(CountPixels(disabled, inner, [](COLORREF c) { return Near(c, g_razpGlobalData.clrBtnHighlight, 4); }), 5);
    RECT innerEnabled = {3, 3, enabled.width - 3, enabled.height - 3};
    EXPECT_EQ(CountPixels(enabled, innerEnabled, grey), 0);

    // A checked check box is drawn pushed in with a lightened face.
    orvisk_test::Image unchecked = orvisk_test::CaptureWindow(dlg.m_btnCheck.m_hWnd);
    dlg.m_btnCheck.SendMessage(BM_SETCHECK, BST_CHECKED);
    PumpMessages(30);
    orvisk_test::Image checked = orvisk_test::CaptureWindow(dlg.m_btnCheck.m_hWnd);
    orvisk_test::SaveWindowPng(dlg.m_hWnd, "toolkit_buttons_checked");
    EXPECT_TRUE(Near(unchecked.ColorAt(0, 0), g_razpGlobalData.clrBtnHighlight, 2));
    EXPECT_TRUE(Near(checked.ColorAt(0, 0), g_razpGlobalData.clrBtnDkShadow, 2));
    COLORREF faceUnchecked = unchecked.ColorAt(4, 4);
    COLORREF faceChecked = checked.ColorAt(4, 4);
    EXPECT_TRUE(Near(faceUnchecked, g_razpGlobalData.clrBtnFace, 2));
    EXPECT_GT(GetRValue(faceChecked) + GetGValue(faceChecked) + GetBValue(faceChecked),
              GetRValue(faceUnchecked) + GetGValue(faceUnchecked) + GetBValue(faceUnchecked) + 6);
}

// Moves the cursor over the button and relays the move to its tooltip, as
// the message loop does; true when the tip shows (the limit only catches a
// tip that never comes). The tip is hidden again before and after.
bool TipShowsOverButton(CDialog& dlg, CRAZPButton& btn, DWORD dwWaitMs)
{
    CToolTipCtrl* pTip = btn.GetToolTipCtrl();
    pTip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    CRect rect;
    btn.GetWindowRect(rect);
    auto relay = [&](HWND hwnd, CPoint ptScreen) {
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        CPoint ptClient = ptScreen;
        ::ScreenToClient(hwnd, &ptClient);
        MSG msg;
        memset(&msg, 0, sizeof(msg));
        msg.hwnd = hwnd;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = PointParam(ptClient.x, ptClient.y);
        msg.pt = ptScreen;
        msg.time = ::GetTickCount();
        btn.PreTranslateMessage(&msg);
    };
    CRect rectDlg;
    dlg.GetWindowRect(rectDlg);
    relay(dlg.m_hWnd, CPoint(rectDlg.right - 3, rectDlg.bottom - 3));  // off every tool
    PumpMessages(20);
    relay(btn.m_hWnd, rect.CenterPoint());
    bool bShown = PumpUntil([&] { return pTip->IsWindowVisible() != FALSE; }, dwWaitMs);
    relay(dlg.m_hWnd, CPoint(rectDlg.right - 3, rectDlg.bottom - 3));
    pTip->SendMessage(TTM_POP);
    PumpMessages(20);
    return bShown;
}

TEST_F(ButtonTest, AutoTooltipFollowsTruncation)
{
    CRAZPButton& btn = dlg.m_btnPush;
    btn.m_bAutoToolTip = TRUE;
    btn.SetWindowText("A caption much too long for this small button");
    btn.SetWindowPos(NULL, 0, 0, 60, 24, SWP_NOMOVE | SWP_NOZORDER);
    btn.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(btn.GetToolTipCtrl(), (CToolTipCtrl*)NULL);
    char text[128] = "";
    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    ti.hwnd = dlg.m_hWnd;
    ti.uId = (UINT_PTR)btn.m_hWnd;
    ti.lpszText = text;
    btn.GetToolTipCtrl()->SendMessage(TTM_GETTEXT, sizeof(text), (LPARAM)&ti);
    EXPECT_STREQ(text, "A caption much too long for this small button");
    EXPECT_TRUE(TipShowsOverButton(dlg, btn, 20000));

    // A caption that fits switches it off again: the tool stays, but the tip
    // no longer shows.
    btn.SetWindowText("Ok");
    btn.SetWindowPos(NULL, 0, 0, 61, 24, SWP_NOMOVE | SWP_NOZORDER);
    btn.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(btn.GetToolTipCtrl(), (CToolTipCtrl*)NULL);
    EXPECT_EQ(1, (int)btn.GetToolTipCtrl()->SendMessage(TTM_GETTOOLCOUNT));
    EXPECT_FALSE(TipShowsOverButton(dlg, btn, 500));

    // Too long again: it shows again.
    btn.SetWindowText("Another caption much too long for the button");
    btn.SetWindowPos(NULL, 0, 0, 60, 24, SWP_NOMOVE | SWP_NOZORDER);
    btn.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(TipShowsOverButton(dlg, btn, 20000));
}

TEST_F(ButtonTest, CancelModeAndDisablingEndAPressAndItsRepetition)
{
    CRAZPButton& btn = dlg.m_btnRepeat;
    btn.SetAutorepeatMode(100);
    HWND hwnd = btn.m_hWnd;
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {{"cancel mode", WM_CANCELMODE, 0}, {"disabled", WM_ENABLE, FALSE}};
    for (const Case& c : cases)
    {
        btn.EnableWindow(TRUE);
        ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Inside(btn));
        ASSERT_TRUE(btn.IsPressed()) << c.name;
        EXPECT_EQ(::GetCapture(), hwnd) << c.name;
        ::SendMessage(hwnd, c.message, c.wParam, 0);
        EXPECT_FALSE(btn.IsPushed()) << c.name;
        EXPECT_FALSE(btn.IsHighlighted()) << c.name;
        EXPECT_NE(::GetCapture(), hwnd) << c.name;
        // No repetition after it: the timer is gone.
        const int nCount = dlg.Count(IDC_TEST_REPEAT);
        PumpMessages(350);
        EXPECT_EQ(dlg.Count(IDC_TEST_REPEAT), nCount) << c.name;
    }
    btn.EnableWindow(TRUE);
}

TEST_F(ButtonTest, ImageMessagesSetAndGetTheNormalImage)
{
    CRAZPButton& btn = dlg.m_btnPush;
    // A bitmap the caller keeps.
    orvisk_test::MemoryCanvas canvas(1, 1, RGB(0, 0, 0));
    HBITMAP hbmp = ::CreateCompatibleBitmap(canvas.Dc(), 16, 14);
    EXPECT_EQ(btn.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hbmp), 0);
    EXPECT_EQ(::GetObjectType(hbmp), (DWORD)OBJ_BITMAP);
    HBITMAP hbmpGot = (HBITMAP)btn.SendMessage(BM_GETIMAGE, IMAGE_BITMAP);
    ASSERT_NE(hbmpGot, (HBITMAP)NULL);
    BITMAP bm;
    ASSERT_NE(::GetObject(hbmpGot, sizeof(bm), &bm), 0);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 14);
    HICON hIcon = (HICON)btn.SendMessage(BM_GETIMAGE, IMAGE_ICON);
    EXPECT_NE(hIcon, (HICON)NULL);
    EXPECT_EQ(btn.SendMessage(BM_GETIMAGE, IMAGE_CURSOR), 0);

    // An icon the caller keeps.
    EXPECT_EQ(btn.SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon), 0);
    ICONINFO info;
    EXPECT_TRUE(::GetIconInfo(hIcon, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    EXPECT_NE(btn.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
    ::DestroyIcon(hIcon);
    ::DeleteObject(hbmp);
}

// A host that deletes its button when told of a press (or of the notice
// it is set to delete on).
class CDeletingHost : public CWnd
{
public:
    CRAZPButton* m_pButton = NULL;
    WORD m_wDeleteOn = BN_CLICKED;
    int m_nCommands = 0;
    int m_nClicks = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            m_nClicks++;
        if (m_pButton != NULL && (HWND)lParam == m_pButton->GetSafeHwnd() && HIWORD(wParam) == m_wDeleteOn)
        {
            m_nCommands++;
            CRAZPButton* pButton = m_pButton;
            m_pButton = NULL;
            pButton->DestroyWindow();
            delete pButton;
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

TEST(ButtonNotifyOnPress, APressWhoseCommandDeletesTheButtonLeavesItAlone)
{
    CDeletingHost host;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    ASSERT_TRUE(host.CreateEx(0, cls, _T("Host"), WS_POPUP | WS_VISIBLE, CRect(80, 80, 280, 180), NULL, 0));
    auto* pButton = new orvisk_test::PoisonedOnDelete<CRAZPButton>;
    pButton->m_bResponseOnButtonDown = TRUE;
    ASSERT_TRUE(pButton->Create(_T("Go"), WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 60), &host, 100));
    host.m_pButton = pButton;
    Activate(host.m_hWnd);
    const HWND hwndButton = pButton->m_hWnd;

    orvisk_test::ClickWindow(hwndButton);
    EXPECT_TRUE(PumpUntil([&] { return host.m_nCommands > 0; }, 20000));
    PumpMessages(50);
    EXPECT_EQ(1, host.m_nCommands);
    EXPECT_FALSE(::IsWindow(hwndButton));
    EXPECT_NE(hwndButton, ::GetCapture());
    host.DestroyWindow();
}

// Real double clicks on a push button: each click is a click (two
// BN_CLICKED), with one BN_DOUBLECLICKED between them; and a handler of any
// of the three that deletes the button leaves the button's code touching
// nothing of it (its pages are taken away at once, a touch faults).
TEST(ButtonDoubleClick, IsTwoClicksAndADoubleClickNoticeAnyOfWhichMayDeleteTheButton)
{
    struct Case
    {
        const char* name;
        WORD wDeleteOn;
        int nDeleteAt;  // the notice of that code that deletes (1 or 2); 0: none does
        int nClicks;    // BN_CLICKED the host hears in all
    };
    const Case cases[] = {
        {"no handler deletes", BN_CLICKED, 0, 2},
        {"the first click deletes", BN_CLICKED, 1, 1},
        {"the double-click notice deletes", BN_DOUBLECLICKED, 1, 1},
        {"the second click deletes", BN_CLICKED, 2, 2},
    };
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        class CCountingHost : public CDeletingHost
        {
        public:
            int nDeleteAt = 0;
            int nSeen = 0;
            BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
            {
                if (HIWORD(wParam) == m_wDeleteOn && ++nSeen != nDeleteAt)
                {
                    m_nClicks += HIWORD(wParam) == BN_CLICKED;
                    return TRUE;
                }
                return CDeletingHost::OnCommand(wParam, lParam);
            }
        } host;
        host.m_wDeleteOn = c.wDeleteOn;
        host.nDeleteAt = c.nDeleteAt;
        ASSERT_TRUE(host.CreateEx(0, cls, _T("Host"), WS_POPUP | WS_VISIBLE, CRect(80, 80, 280, 180), NULL, 0));
        auto* pButton = new orvisk_test::GuardedOnDelete<CRAZPButton>;
        ASSERT_TRUE(pButton->Create(_T("Go"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 120, 60), &host,
                                    100));
        host.m_pButton = pButton;
        Activate(host.m_hWnd);
        const HWND hwndButton = pButton->m_hWnd;
        orvisk_test::FaultCounter faults;

        orvisk_test::ClickWindow(hwndButton, 2);
        orvisk_test::PumpInput(50);
        EXPECT_EQ(0, faults.Faults());
        EXPECT_EQ(c.nClicks, host.m_nClicks);
        EXPECT_EQ(c.nDeleteAt != 0, !::IsWindow(hwndButton));
        EXPECT_NE(hwndButton, ::GetCapture());
        if (host.m_pButton != NULL)
        {
            host.m_pButton->DestroyWindow();
            delete host.m_pButton;
        }
        host.DestroyWindow();
    }
}

// A button whose border drawing the test calls directly, in a chosen state.
class CBorderButton : public CRAZPButton
{
public:
    CRect DrawBorder(CDC* pDC, CRect rect, UINT uiState)
    {
        OnDrawBorder(pDC, rect, uiState);
        return rect;
    }
    void SetState(BOOL bPushed, BOOL bHighlighted, BOOL bChecked)
    {
        m_bPushed = bPushed;
        m_bHighlighted = bHighlighted;
        m_bChecked = bChecked;
    }
};

// A click on a flat button, paced or in one burst, through either input
// path, sends one command and leaves the mouse free though it rests on the
// button: the hover shows, it holds nothing.
TEST(ButtonHover, AClickLeavesTheMouseFree)
{
    CDeletingHost host;  // with no button to delete: it counts the clicks
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    ASSERT_TRUE(host.CreateEx(0, cls, _T("Host"), WS_POPUP | WS_VISIBLE, CRect(80, 80, 280, 180), NULL, 0));
    CRAZPButton button;
    button.m_nFlatStyle = CRAZPButton::BUTTONSTYLE_FLAT;
    ASSERT_TRUE(button.Create(_T("Go"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 120, 60), &host, 100));
    Activate(host.m_hWnd);
    CRect rect;
    button.GetWindowRect(rect);
    int nCase = 0;
    orvisk_test::ForEachPathAndPace([&](orvisk_test::Pace pace) {
        host.m_nClicks = 0;
        // Each click elsewhere on the button: no two make a double click.
        orvisk_test::ClickAtPace({rect.left + 20 + 20 * nCase++, rect.CenterPoint().y}, pace);
        EXPECT_TRUE(PumpUntil([&] { return host.m_nClicks > 0; }, orvisk_test::kEffectLimitMs));
        // What the click set off (the moves after it) is handled too.
        orvisk_test::PumpInput(100);
        EXPECT_EQ(1, host.m_nClicks);
        EXPECT_FALSE(button.IsPushed());
        EXPECT_NE(button.m_hWnd, ::GetCapture());
    });
    button.DestroyWindow();
    host.DestroyWindow();
}

TEST(ButtonBorder, FourStylesInTheirStates)
{
    // The classic look: the visual manager of this system draws no face.
    const BOOL bLook = CRAZPButton::m_bWinXPTheme;
    CRAZPButton::m_bWinXPTheme = FALSE;
    const COLORREF back = RGB(1, 2, 3);
    const COLORREF hi = g_razpGlobalData.clrBtnHighlight, dk = g_razpGlobalData.clrBtnDkShadow;
    const COLORREF lt = g_razpGlobalData.clrBtnLight, sh = g_razpGlobalData.clrBtnShadow;
    enum { k3D = CRAZPButton::BUTTONSTYLE_3D, kFlat = CRAZPButton::BUTTONSTYLE_FLAT,
           kSemi = CRAZPButton::BUTTONSTYLE_SEMIFLAT, kNone = CRAZPButton::BUTTONSTYLE_NOBORDERS };
    struct Case
    {
        const char* name;
        int style;
        BOOL pushed, hot, checked;
        UINT state;
        COLORREF outerTL, outerBR, innerTL, innerBR;
        CRect result;  // of (0, 0, 20, 16)
    };
    const CRect in2(2, 2, 18, 14), pushedIn(4, 4, 18, 14);
    const Case cases[] = {
        {"3-D", k3D, FALSE, FALSE, FALSE, 0, hi, dk, lt, sh, in2},
        {"3-D hot", k3D, FALSE, TRUE, FALSE, 0, hi, dk, lt, sh, in2},
        {"flat", kFlat, FALSE, FALSE, FALSE, 0, back, back, back, back, in2},
        {"flat hot", kFlat, FALSE, TRUE, FALSE, 0, hi, dk, back, back, in2},
        {"semi-flat", kSemi, FALSE, FALSE, FALSE, 0, hi, dk, back, back, in2},
        {"semi-flat hot", kSemi, FALSE, TRUE, FALSE, 0, hi, dk, lt, sh, in2},
        {"no border", kNone, TRUE, TRUE, TRUE, ODS_SELECTED, back, back, back, back, in2},
        {"3-D pushed", k3D, TRUE, TRUE, FALSE, 0, dk, hi, sh, lt, pushedIn},
        {"3-D pushed, mouse away", k3D, TRUE, FALSE, FALSE, 0, hi, dk, lt, sh, in2},
        {"3-D selected", k3D, FALSE, FALSE, FALSE, ODS_SELECTED, dk, hi, sh, lt, pushedIn},
        {"flat checked", kFlat, FALSE, FALSE, TRUE, 0, dk, hi, back, back, pushedIn},
        {"semi-flat checked", kSemi, FALSE, FALSE, TRUE, 0, dk, hi, sh, lt, pushedIn},
    };
    for (const Case& c : cases)
    {
        CBorderButton button;
        button.m_nFlatStyle = c.style;
        button.SetState(c.pushed, c.hot, c.checked);
        orvisk_test::MemoryCanvas canvas(20, 16, back);
        CDC dc;
        dc.Attach(canvas.Dc());
        const CRect rect = button.DrawBorder(&dc, CRect(0, 0, 20, 16), c.state);
        dc.Detach();
        EXPECT_EQ(canvas.Pixel(0, 0), c.outerTL) << c.name;
        EXPECT_EQ(canvas.Pixel(19, 15), c.outerBR) << c.name;
        EXPECT_EQ(canvas.Pixel(1, 1), c.innerTL) << c.name;
        EXPECT_EQ(canvas.Pixel(18, 14), c.innerBR) << c.name;
        EXPECT_EQ(canvas.Pixel(10, 8), back) << c.name;
        EXPECT_EQ(rect, c.result) << c.name;
    }
    CRAZPButton::m_bWinXPTheme = bLook;
}

}  // namespace
