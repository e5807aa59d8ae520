// CRAZPEdit: the browse button's layout, hover and press states, the key
// and character filters, and the calculator, file and folder actions.
#include <gtest/gtest.h>

#include <afxdlgs.h>
#include <dlgs.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "RAZPEdit.h"
#include "RAZPPopupMenu.h"
#include "input_path_fixture.h"
#include "test_common2.h"

namespace ORVISK_TEST_FILE {

using namespace controls2_test;

// Control id of the edit under test. SetUp gives it to the window, and the file and folder tests
// count the owner's EN_CHANGE commands by it.
const UINT nEditId = 201;

// Declared ahead because CTestEdit calls it inline, while its body needs g_calc and g_fakePopup,
// which are defined further down beside the calculator tests.
CRAZPPopupMenu* FakeOpenCalculator(CRAZPEdit*, double dblValue, const CStringList& lstCommands, CPoint pt);

// Opens the edit to the tests: it writes mode, image size and file dialog settings straight into
// the inherited fields, counts the browse actions and swaps the calculator popup for a recording
// function. With the default flags OnBrowse still runs the real action, and no calculator popup is
// made.
class CTestEdit : public CRAZPEdit
{
public:
    int nBrowseCalls = 0;
    bool bCountOnly = false;  // OnBrowse only counts

    // Writes the field and nothing else. A test that needs the frame to follow must call
    // OnChangeLayout afterwards; the tests that only run OnBrowse do without it.
    void SetMode(int nMode) { m_nBrowseMode = nMode; }
    void SetImageSize(int cx) { m_sizeImage = CSize(cx, cx); }
    void SetFileDialog(LPCTSTR lpszExt, LPCTSTR lpszFilter)
    {
        m_strDefFileExt = lpszExt;
        m_strFileFilter = lpszFilter;
    }
    void OnBrowse() override
    {
        // Counted before the base call, which can block in a modal dialog. With bCountOnly set the
        // base is skipped, so the mouse and key tests never open anything.
        nBrowseCalls++;
        if (!bCountOnly)
            CRAZPEdit::OnBrowse();
    }
    // The calculator popup is the planner layer's: with bFakeCalculator a
    // stand-in records the call, else no popup comes, as without that layer.
    bool bFakeCalculator = false;
    CRAZPPopupMenu* OpenCalculatorPopup(double dblValue, CPoint ptScreen) override
    {
        return bFakeCalculator ? FakeOpenCalculator(this, dblValue, GetCalculatorCommands(), ptScreen) : NULL;
    }
};

// Each test gets a fresh edit inside host, with owner as a separate, hidden popup window. A
// standard edit control reports its changes to its parent, so keeping the two apart means that
// owner's list shows what the class itself sends and not what Windows sends to host.
class EditTest : public ::testing::Test
{
protected:
    CHostWnd host;
    CHostWnd owner;  // receives the edit's own notifications
    CTestEdit edit;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(40, 40, 360, 160));
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("Owner"), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
        // A 240 by 24 pixel window with a sunken border. The border matters for the screen
        // positions used later, as the button sits inside it at the right end.
        ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T(""),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                  CRect(20, 20, 260, 44), &host, nEditId));
        edit.SetOwner(&owner);
        Activate(host.m_hWnd);
    }

    void TearDown() override
    {
        // TearDown runs even when an ASSERT in SetUp has failed, so either window may not exist
        // yet. Destroying host also destroys the edit, its child.
        if (host.GetSafeHwnd() != NULL)
            host.DestroyWindow();
        if (owner.GetSafeHwnd() != NULL)
            owner.DestroyWindow();
    }

    // Centre of the button in client and in screen coordinates.
    CPoint ButtonCentre() const { return edit.GetButtonRect().CenterPoint(); }
    // The point is passed by value, so the in-place conversion changes only the local copy. For
    // the button, the client x goes in larger than the client width, because the button lies to
    // the right of the client area.
    CPoint ScreenPoint(CPoint pt) const
    {
        edit.ClientToScreen(&pt);
        return pt;
    }
    CPoint ScreenToEdit(CPoint pt) const
    {
        edit.ScreenToClient(&pt);
        return pt;
    }
    // A point in the text area, 10 pixels from the left edge and at mid height, in client
    // coordinates. It serves as "off the button" for drags and as a plain text click.
    CPoint Outside() const
    {
        CRect rect;
        edit.GetClientRect(rect);
        return CPoint(rect.left + 10, rect.CenterPoint().y);
    }
};

// The rows fit a width of image plus 8 with a minimum of 20: 11 would give 19 and stays at 20, 12
// gives exactly 20, 16 gives 24 and 24 gives 32. The client area must shrink by the same amount,
// since the button is cut out of it.
TEST_F(EditTest, ButtonWidthFollowsTheImage)
{
    struct Case { int cxImage; int cxButton; };
    const Case cases[] = { { 0, 20 }, { 10, 20 }, { 11, 20 }, { 12, 20 }, { 16, 24 }, { 24, 32 } };
    CRect rectPlain;
    // Measured before a mode is switched on, so it is the full client width that all later widths
    // are compared with.
    edit.GetClientRect(rectPlain);
    for (const Case& c : cases)
    {
        edit.SetMode(CRAZPEdit::BrowseMode_Default);
        edit.SetImageSize(c.cxImage);
        // The two setters above only store values; this call makes the window recalculate its
        // frame, without which GetClientRect would still return the previous case's size.
        edit.OnChangeLayout();
        CRect rectClient;
        edit.GetClientRect(rectClient);
        EXPECT_EQ(c.cxButton, edit.GetButtonWidth()) << c.cxImage;
        EXPECT_EQ(rectPlain.Width() - c.cxButton, rectClient.Width()) << c.cxImage;
        EXPECT_EQ(c.cxButton, edit.GetButtonRect().Width()) << c.cxImage;
    }

    edit.EnableBrowseButton(FALSE);
    CRect rectClient;
    edit.GetClientRect(rectClient);
    EXPECT_EQ(rectPlain.Width(), rectClient.Width());
    EXPECT_TRUE(edit.GetButtonRect().IsRectEmpty());

    edit.EnableCalculatorButton();
    EXPECT_EQ(CRAZPEdit::BrowseMode_Calculator, edit.GetMode());
    EXPECT_EQ(CSize(16, 16), edit.GetImageSize());
    EXPECT_EQ(24, edit.GetButtonWidth());

    // Going back to the default mode must also drop the calculator's 16 by 16 image. If it stayed,
    // the width would remain 24 instead of falling to 20.
    edit.EnableBrowseButton(TRUE, _T("..."));
    EXPECT_EQ(CRAZPEdit::BrowseMode_Default, edit.GetMode());
    EXPECT_EQ(CSize(0, 0), edit.GetImageSize());
    EXPECT_EQ(20, edit.GetButtonWidth());
}

TEST_F(EditTest, HoverAndPressStates)
{
    edit.bCountOnly = true;
    edit.EnableBrowseButton(TRUE, _T("..."));
    // RDW_FRAME is needed because the button is painted in the non-client area, and RDW_UPDATENOW
    // paints it before the first picture is taken.
    edit.RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);

    CPoint ptIn = ButtonCentre();
    CPoint ptScreenIn = ScreenPoint(ptIn);
    CPoint ptOut = Outside();

    // The button is in the non-client area and answers as a caption.
    EXPECT_EQ(HTCAPTION, edit.SendMessage(WM_NCHITTEST, 0, PointParam(ptScreenIn.x, ptScreenIn.y)));

    // Hover: the mouse enters the button.
    edit.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, PointParam(ptScreenIn.x, ptScreenIn.y));
    EXPECT_TRUE(edit.IsButtonHighlighted());
    EXPECT_EQ(NULL, ::GetCapture()) << "the hover holds nothing";
    // ... and leaves it.
    edit.SendMessage(WM_MOUSEMOVE, 0, PointParam(ptOut.x, ptOut.y));
    EXPECT_FALSE(edit.IsButtonHighlighted());
    EXPECT_EQ(NULL, ::GetCapture());

    // Press, drag out and back, release outside: only the look changes.
    orvisk_test::Image idle = orvisk_test::CaptureWindow(edit.m_hWnd);
    edit.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, PointParam(ptScreenIn.x, ptScreenIn.y));
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptIn.x, ptIn.y));
    EXPECT_TRUE(edit.IsButtonPressed());
    orvisk_test::Image pressed = orvisk_test::CaptureWindow(edit.m_hWnd);
    ASSERT_GT(idle.width, 0);
    // The idle picture was taken after the hover had ended, so this compares the plain button with
    // one that is both hovered and pressed.
    EXPECT_NE(idle.pixels, pressed.pixels);
    EXPECT_FALSE(orvisk_test::SaveWindowPng(edit.m_hWnd, "edit_browse_pressed").empty());
    EXPECT_TRUE(edit.IsButtonCaptured());
    // While the edit holds the capture it keeps getting mouse moves and the release outside its
    // window, which the drag below depends on.
    EXPECT_EQ(edit.m_hWnd, ::GetCapture());
    EXPECT_EQ(edit.m_hWnd, ::GetFocus());
    edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(ptOut.x, ptOut.y));
    // Leaving the button drops the pressed look but not the press itself: moving back in below
    // restores it without a new button-down message.
    EXPECT_FALSE(edit.IsButtonPressed());
    edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(ptIn.x, ptIn.y));
    EXPECT_TRUE(edit.IsButtonPressed());
    edit.SendMessage(WM_LBUTTONUP, 0, PointParam(ptOut.x, ptOut.y));
    EXPECT_FALSE(edit.IsButtonPressed());
    EXPECT_FALSE(edit.IsButtonCaptured());
    EXPECT_FALSE(edit.IsButtonHighlighted());
    EXPECT_EQ(NULL, ::GetCapture());
    EXPECT_EQ(0, edit.nBrowseCalls);

    // Press and release on the button runs the action once.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptIn.x, ptIn.y));
    edit.SendMessage(WM_LBUTTONUP, 0, PointParam(ptIn.x, ptIn.y));
    EXPECT_EQ(1, edit.nBrowseCalls);

    // WM_CANCELMODE returns to idle from the pressed state.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptIn.x, ptIn.y));
    edit.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(edit.IsButtonPressed());
    EXPECT_FALSE(edit.IsButtonCaptured());
    EXPECT_EQ(NULL, ::GetCapture());
    // Still 1 from the click before, so the cancelled press ran no action.
    EXPECT_EQ(1, edit.nBrowseCalls);

    // Clicks in the text area are the edit's own.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptOut.x, ptOut.y));
    edit.SendMessage(WM_LBUTTONUP, 0, PointParam(ptOut.x, ptOut.y));
    EXPECT_FALSE(edit.IsButtonPressed());
    EXPECT_EQ(1, edit.nBrowseCalls);
}

// A click on the button, paced or in one burst, through either input path,
// runs the action once and leaves the mouse free, though the mouse rests on
// the button: the hover shows, it holds nothing.
TEST_F(EditTest, AClickOnTheButtonLeavesTheMouseFree)
{
    edit.bCountOnly = true;
    edit.EnableBrowseButton(TRUE, _T("..."));
    edit.RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    // Shifts each click by 5 pixels from the button's centre: -7, -2, 3, 8. The button is 20 wide,
    // so these four stay within its 10 pixels either side, while a fifth at 13 would miss it.
    int nCase = 0;
    orvisk_test::ForEachPathAndPace([&](orvisk_test::Pace pace) {
        edit.nBrowseCalls = 0;
        // Each click elsewhere on the button: no two make a double click.
        orvisk_test::ClickAtPace(ScreenPoint(ButtonCentre() + CSize(-7 + 5 * nCase++, 0)), pace);
        // This wait ends at the first action. The further pumping below gives a second, unwanted
        // one time to arrive before the count is compared with 1.
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return edit.nBrowseCalls > 0; }, orvisk_test::kEffectLimitMs));
        // What the click set off (the moves after it) is handled too.
        orvisk_test::PumpInput(100);
        EXPECT_EQ(1, edit.nBrowseCalls);
        EXPECT_FALSE(edit.IsButtonPressed());
        EXPECT_EQ(NULL, ::GetCapture());
    });
}

// The button appears under the resting mouse (its mode is switched on), and
// the user presses without moving first: the press lands on the non-client
// button, which answers as a caption.
TEST_F(EditTest, APressOnAButtonThatAppearedUnderTheMouseMovesNothing)
{
    edit.bCountOnly = true;
    struct Case
    {
        const char* name;
        CSize drag;  // where the press goes before the release
        int nBrowse;
    };
    const Case cases[] = {
        {"a click in place", CSize(0, 0), 1},
        {"a press dragged away", CSize(-60, 40), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The button must be off while the cursor is placed, so that it later appears under a
        // mouse that has already come to rest.
        edit.EnableBrowseButton(FALSE, NULL);
        PumpMessages(30);
        edit.nBrowseCalls = 0;
        CRect rectBefore;
        edit.GetWindowRect(rectBefore);
        // Where the button will be: the right end of the window, inside its border.
        const CPoint ptButton(rectBefore.right - 8, rectBefore.CenterPoint().y);
        orvisk_test::MoveCursorTo(ptButton);
        PumpMessages(50);
        edit.EnableBrowseButton(TRUE, _T("..."));
        edit.RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(50);
        // The button is 20 pixels wide just inside the border, so a point 8 pixels from the
        // window's right edge falls on it. If it did not, the press below would prove nothing.
        ASSERT_TRUE(edit.GetButtonRect().PtInRect(ScreenToEdit(ptButton)));

        orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
        if (c.drag != CSize(0, 0))
        {
            ::SetCursorPos(ptButton.x + c.drag.cx, ptButton.y + c.drag.cy);
            orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
        }
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(300);

        CRect rectAfter;
        edit.GetWindowRect(rectAfter);
        // By default Windows starts moving a window when its caption is pressed. An unchanged
        // rectangle after a drag of -60, 40 shows that the edit kept the press from getting that
        // far.
        EXPECT_EQ(rectBefore, rectAfter);
        EXPECT_EQ(c.nBrowse, edit.nBrowseCalls);
        EXPECT_NE(edit.m_hWnd, ::GetCapture());
        EXPECT_FALSE(edit.IsButtonPressed());
        // Takes the cursor off the edit, so the next case starts without a mouse left over the
        // button.
        orvisk_test::ParkCursor();
        PumpMessages(50);
    }
}

TEST_F(EditTest, ButtonLooksDifferentWhenPressed)
{
    edit.EnableBrowseButton(TRUE, _T("..."));
    // Paints the button into a memory bitmap, so two pictures can differ only through the flags
    // passed in, not through the mouse or the window's state.
    auto draw = [&](BOOL bPressed, BOOL bHot) {
        CRect rect(0, 0, edit.GetButtonWidth(), 20);
        CClientDC dcScreen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        // Made compatible with the screen DC and not with the memory DC, because a new memory DC
        // holds a monochrome bitmap and would yield another one.
        bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        edit.OnDrawBrowseButton(&dc, rect, bPressed, bHot);
        orvisk_test::Image image = orvisk_test::CaptureDC(dc.GetSafeHdc(), 0, 0, rect.Width(), rect.Height());
        // The bitmap must be out of the DC before both are destroyed, as GDI does not delete a
        // bitmap that is still selected. The picture has been copied by then.
        dc.SelectObject(pOld);
        return image;
    };
    orvisk_test::Image normal = draw(FALSE, FALSE);
    orvisk_test::Image pressed = draw(TRUE, FALSE);
    ASSERT_GT(normal.width, 0);
    EXPECT_NE(normal.pixels, pressed.pixels);

    // The label is drawn: some pixels of the face are dark.
    int nDark = 0;
    // A pixel counts as dark when red, green and blue are all below 64: 0x202020 counts, 0x808080
    // does not.
    for (uint32_t px : normal.pixels)
        if (((px >> 16) & 0xFF) < 64 && ((px >> 8) & 0xFF) < 64 && (px & 0xFF) < 64)
            nDark++;
    EXPECT_GT(nDark, 0);
}

TEST_F(EditTest, AltDownRunsTheActionOnlyWithAButton)
{
    edit.bCountOnly = true;
    MSG msg;
    memset(&msg, 0, sizeof(msg));
    msg.hwnd = edit.m_hWnd;
    // The message kind alone stands for Alt being held; lParam stays 0. PreTranslateMessage is
    // called directly, and TRUE means that the edit has used up the key.
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = VK_DOWN;

    EXPECT_FALSE(edit.PreTranslateMessage(&msg));
    EXPECT_EQ(0, edit.nBrowseCalls);

    edit.EnableBrowseButton(TRUE, _T("..."));
    EXPECT_TRUE(edit.PreTranslateMessage(&msg));
    msg.wParam = VK_RIGHT;
    EXPECT_TRUE(edit.PreTranslateMessage(&msg));
    msg.wParam = VK_UP;
    EXPECT_FALSE(edit.PreTranslateMessage(&msg));
    // Down and Right ran the action once each; Up and the first call without a button added
    // nothing.
    EXPECT_EQ(2, edit.nBrowseCalls);
}

TEST_F(EditTest, CalculatorCharacterFilter)
{
    edit.EnableCalculatorButton();
    struct Case { const char* text; int nSelStart; UINT ch; bool accepted; };
    // The rows give the rules. One decimal separator is allowed in all, so a dot is refused in
    // "12,5" as well. A minus is taken only at position 0 and only when there is none yet.
    // Letters, blanks and plus are refused, while control characters such as backspace pass, so
    // that editing keeps working.
    const Case cases[] = {
        { "12", 2, '5', true },
        { "12.5", 4, ',', false },
        { "12.5", 4, '.', false },
        { "12,5", 4, '.', false },
        { "125", 3, ',', true },
        { "125", 3, '.', true },
        { "125", 0, '-', true },
        { "125", 1, '-', false },
        { "-125", 0, '-', false },
        { "", 0, '-', true },
        { "1", 1, 'a', false },
        { "1", 1, ' ', false },
        { "1", 1, '+', false },
        { "1", 1, '\b', true },
        { "1", 1, 0x03, true },  // Ctrl+C
    };
    for (const Case& c : cases)
    {
        edit.SetWindowText(c.text);
        edit.SetSel(c.nSelStart, c.nSelStart);
        EXPECT_EQ(c.accepted, !!edit.IsCalculatorChar(c.ch)) << c.text << " '" << (char)c.ch << "'";

        MSG msg;
        memset(&msg, 0, sizeof(msg));
        msg.hwnd = edit.m_hWnd;
        msg.message = WM_CHAR;
        msg.wParam = c.ch;
        // The expectation is inverted because PreTranslateMessage returns TRUE when it swallows
        // the message, that is, for a refused character. The double negation turns BOOL into bool
        // for the comparison.
        EXPECT_EQ(!c.accepted, !!edit.PreTranslateMessage(&msg)) << c.text << " '" << (char)c.ch << "'";
    }

    // Typed through the message loop: refused characters never reach the text.
    edit.SetWindowText(_T("7"));
    edit.SetFocus();
    edit.SetSel(1, 1);
    // Starting from "7" with the caret behind it: x is refused, 1 gives "71", the dot "71.", 2
    // "71.2", the comma is refused after the dot, 3 gives "71.23", and the minus is refused
    // because the caret is not at 0.
    const char* typed = "x1.2,3-";
    for (const char* p = typed; *p; p++)
    {
        MSG msg;
        memset(&msg, 0, sizeof(msg));
        msg.hwnd = edit.m_hWnd;
        msg.message = WM_CHAR;
        msg.wParam = (BYTE)*p;
        msg.lParam = 1;
        // Does what a message loop does: the edit sees the message first, and the character
        // reaches the window only if it was not swallowed.
        if (!edit.PreTranslateMessage(&msg))
            edit.SendMessage(WM_CHAR, msg.wParam, msg.lParam);
    }
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_STREQ("71.23", (LPCTSTR)strText);
}

// The stand-in for the calculator popup records the call.
struct CalcCall
{
    int nCalls = 0;
    // Starts at -1, a value that no case expects, so a call that never came cannot pass for the 0
    // of an empty text.
    double dblValue = -1;
    std::vector<std::string> commands;
    CPoint pt;
    bool bCreate = false;
};
// Global because the recording function is a free function without access to the fixture. Tests
// reset it by assigning a fresh CalcCall, which also turns bCreate off.
CalcCall g_calc;
CRAZPPopupMenu g_fakePopup;

CRAZPPopupMenu* FakeOpenCalculator(CRAZPEdit*, double dblValue, const CStringList& lstCommands, CPoint pt)
{
    g_calc.nCalls++;
    g_calc.dblValue = dblValue;
    g_calc.commands.clear();
    // GetNext returns the current string and moves pos on. The strings are copied, so the record
    // does not depend on the list after the call.
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;)
        g_calc.commands.push_back((LPCTSTR)lstCommands.GetNext(pos));
    g_calc.pt = pt;
    return g_calc.bCreate ? &g_fakePopup : NULL;
}

TEST_F(EditTest, CalculatorOpensWithTheTextValue)
{
    edit.bFakeCalculator = true;
    CStringList commands;
    commands.AddTail(_T("Tax"));
    commands.AddTail(_T("Rate"));
    edit.EnableCalculatorButton(&commands);

    struct Case { const char* text; double value; };
    // Comma and dot both work as the decimal sign, and text that is empty or not a number opens
    // the calculator with 0.
    const Case cases[] = { { "3,75", 3.75 }, { "12.5", 12.5 }, { "", 0. }, { "abc", 0. }, { "-2", -2. } };
    for (const Case& c : cases)
    {
        g_calc = CalcCall();
        edit.SetWindowText(c.text);
        // Moves the focus away first, so that finding it on the edit afterwards is the work of
        // OnBrowse.
        host.SetFocus();
        edit.OnBrowse();
        EXPECT_EQ(1, g_calc.nCalls) << c.text;
        EXPECT_DOUBLE_EQ(c.value, g_calc.dblValue) << c.text;
        // Not created: the edit takes the focus and keeps no popup.
        EXPECT_EQ(NULL, edit.m_pCalcPopup);
        EXPECT_EQ(edit.m_hWnd, ::GetFocus());
    }
    EXPECT_EQ((std::vector<std::string>{ "Tax", "Rate" }), g_calc.commands);
    CRect rectWindow;
    edit.GetWindowRect(rectWindow);
    // The popup is asked for at the lower left corner of the edit's window, in screen coordinates.
    EXPECT_EQ(CPoint(rectWindow.left, rectWindow.bottom), g_calc.pt);

    // Created: the pointer is kept; the next click closes it instead.
    g_calc = CalcCall();
    // Has to come after the reset above, which would clear it again.
    g_calc.bCreate = true;
    edit.OnBrowse();
    EXPECT_EQ(&g_fakePopup, edit.m_pCalcPopup);
    edit.m_pCalcPopup = NULL;  // the stand-in has no window to close
    edit.bFakeCalculator = false;

    // Without a calculator layer the button only focuses the edit.
    host.SetFocus();
    edit.OnBrowse();
    EXPECT_EQ(edit.m_hWnd, ::GetFocus());
}

CString TempFolder()
{
    char szPath[MAX_PATH];
    ::GetTempPath(MAX_PATH, szPath);
    CString str = szPath;
    // GetTempPath ends its result with a backslash, which is removed here so that callers can
    // append their own: "C:\Temp\" becomes "C:\Temp". A drive root of three characters such as
    // "C:\" keeps it, because "C:" alone means something else.
    while (str.GetLength() > 3 && str[str.GetLength() - 1] == '\\')
        str = str.Left(str.GetLength() - 1);
    return str;
}

TEST_F(EditTest, FileActionThroughTheOpenDialog)
{
    CString strFile = TempFolder() + _T("\\orvisk_edit_pick.txt");
    // Gives the dialog a real file to pick. It is opened without sharing, so the handle is closed
    // before the dialog comes up.
    HANDLE hFile = ::CreateFile(strFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    ::CloseHandle(hFile);

    edit.SetMode(CRAZPEdit::BrowseMode_File);
    // MFC filter format: pairs of description and pattern separated by bars, with two bars at the
    // end.
    edit.SetFileDialog(_T("txt"), _T("Text files (*.txt)|*.txt|All files (*.*)|*.*||"));
    edit.SetWindowText(_T("start"));
    owner.commands.clear();

    // Accepted: the chosen path becomes the text and the owner hears EN_CHANGE.
    {
        // OnBrowse does not return while the dialog is open, so the driver has to exist before the
        // call. Its lambda returns false until a dialog is found, then fills in the name and posts
        // OK. Both cmb13 and edt1 are set because the dialog's style decides which of them holds
        // the file name.
        CModalDriver driver([&]() {
            HWND hdlg = FindThreadDialog(NULL);
            if (hdlg == NULL)
                return false;
            ::SetDlgItemText(hdlg, cmb13, strFile);
            ::SetDlgItemText(hdlg, edt1, strFile);
            ::PostMessage(hdlg, WM_COMMAND, IDOK, 0);
            return true;
        });
        edit.OnBrowse();
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(driver.TimedOut());
    }
    CString strText;
    edit.GetWindowText(strText);
    // Compared without case, since Windows paths ignore it and the dialog may return another
    // spelling.
    EXPECT_EQ(0, strText.CompareNoCase(strFile)) << (LPCTSTR)strText;
    EXPECT_EQ(1, owner.CountCommands(nEditId, EN_CHANGE));
    ASSERT_FALSE(owner.commands.empty());
    EXPECT_EQ(edit.m_hWnd, owner.commands.back().hwnd);
    EXPECT_EQ(0, owner.CountOther(WM_CUT));
    EXPECT_EQ(edit.m_hWnd, ::GetFocus());

    // Cancelled: the text stays and nothing is sent.
    owner.commands.clear();
    {
        CModalDriver driver([&]() {
            HWND hdlg = FindThreadDialog(NULL);
            if (hdlg == NULL)
                return false;
            ::PostMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        edit.OnBrowse();
        EXPECT_TRUE(driver.Done());
    }
    CString strAfter;
    edit.GetWindowText(strAfter);
    EXPECT_EQ(strText, strAfter);
    EXPECT_EQ(0, owner.CountCommands(nEditId, EN_CHANGE));
    ::DeleteFile(strFile);
}

TEST_F(EditTest, FolderActionThroughTheFolderBrowser)
{
    edit.SetMode(CRAZPEdit::BrowseMode_Folder);
    CString strFolder = TempFolder();
    edit.SetWindowText(strFolder);

    // Without a folder browser object the button only focuses the edit.
    ASSERT_EQ(NULL, g_pFolderBrowser);
    host.SetFocus();
    edit.OnBrowse();
    EXPECT_EQ(edit.m_hWnd, ::GetFocus());

    CRAZPFolderBrowser browser;
    // Points to a local object, so the pointer must go back to NULL before the test ends; the next
    // user would otherwise reach a destroyed browser.
    g_pFolderBrowser = &browser;
    owner.commands.clear();
    {
        // The browser opens on the edit's folder; OK takes it.
        CModalDriver driver([&]() {
            HWND hdlg = FindThreadDialog(NULL);
            if (hdlg == NULL)
                return false;
            // Lets the browser finish its own start-up messages, so that OK is not posted before
            // it has settled on the starting folder.
            PumpMessages(100);
            ::PostMessage(hdlg, WM_COMMAND, IDOK, 0);
            return true;
        });
        edit.SetWindowText(_T(""));
        edit.SetWindowText(strFolder);
        // Cleared after the text has been set, so the single EN_CHANGE counted below can only come
        // from OnBrowse.
        owner.commands.clear();
        edit.OnBrowse();
        EXPECT_TRUE(driver.Done());
    }
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(0, strText.CompareNoCase(strFolder)) << (LPCTSTR)strText << " vs " << (LPCTSTR)strFolder;
    EXPECT_EQ(1, owner.CountCommands(nEditId, EN_CHANGE));
    // The starting folder must not stay behind in the shared browser object once the call is over.
    EXPECT_TRUE(browser.m_strInitialFolder.IsEmpty());

    // Cancelled: nothing changes.
    owner.commands.clear();
    edit.SetWindowText(_T("C:\\"));
    {
        CModalDriver driver([&]() {
            HWND hdlg = FindThreadDialog(NULL);
            if (hdlg == NULL)
                return false;
            ::PostMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        edit.OnBrowse();
        EXPECT_TRUE(driver.Done());
    }
    edit.GetWindowText(strText);
    EXPECT_STREQ("C:\\", (LPCTSTR)strText);
    // The list was cleared before the text was set to "C:\", so the 0 covers that call as well as
    // the cancelled dialog.
    EXPECT_EQ(0, owner.CountCommands(nEditId, EN_CHANGE));
    g_pFolderBrowser = NULL;
}

}  // namespace
