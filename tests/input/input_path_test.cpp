// The two paths of the tests' input: SendInput, straight to Wine's window
// server, and the X server (XTEST), whose pointer grab keeps the moves of a
// held button on the pressed window until the release.
#include <gtest/gtest.h>

#include <vector>

#include "input_helpers.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace orvisk_test;

// A top-level window that records the mouse and key messages it gets.
struct Recorder
{
    HWND hwnd = NULL;
    std::vector<MSG> got;
    bool bCaptureOnPress = false;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT m, WPARAM w, LPARAM l)
    {
        auto* self = (Recorder*)::GetWindowLongPtr(hwnd, GWLP_USERDATA);
        if (self != nullptr && ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_KEYFIRST && m <= WM_KEYLAST)))
        {
            MSG msg = {hwnd, m, w, l, 0, {}};
            self->got.push_back(msg);
            if (m == WM_LBUTTONDOWN && self->bCaptureOnPress)
                ::SetCapture(hwnd);
            if (m == WM_LBUTTONUP && ::GetCapture() == hwnd)
                ::ReleaseCapture();
        }
        return ::DefWindowProc(hwnd, m, w, l);
    }

    void Make(int x, int y)
    {
        static ATOM atom = 0;
        if (atom == 0)
        {
            WNDCLASSA wc = {};
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = Proc;
            wc.hInstance = ::GetModuleHandle(NULL);
            wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
            wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
            wc.lpszClassName = "OrviskInputPathRecorder";
            atom = ::RegisterClassA(&wc);
        }
        hwnd = ::CreateWindowExA(0, "OrviskInputPathRecorder", "", WS_POPUP | WS_VISIBLE, x, y, 160, 120, NULL, NULL,
                                 ::GetModuleHandle(NULL), NULL);
        ::SetWindowLongPtr(hwnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    ~Recorder()
    {
        if (hwnd != NULL)
            ::DestroyWindow(hwnd);
    }
    int Count(UINT m) const
    {
        int n = 0;
        for (const MSG& msg : got)
            n += msg.message == m;
        return n;
    }
};

class InputPathTest : public ::testing::TestWithParam<InputPath>
{
protected:
    void SetUp() override
    {
        if (GetParam() == InputPath::XServer && !XInputAvailable())
            GTEST_SKIP() << "no X input agent";
        ParkCursor();
        PumpInput(0);
    }
};

// Under Wine the X server's grab sends the pointer events of a held button
// to the pressed window, and Wine drops those whose point lies outside it:
// a gesture that goes on over another window without taking the capture
// loses its moves and its release there, as a user's would.
TEST_P(InputPathTest, AHeldButtonsMovesOverAnotherWindowArriveThereOnlyThroughSendInput)
{
    ScopedInputPath path(GetParam());
    Recorder pressed, other;
    pressed.Make(100, 100);
    other.Make(400, 100);
    Activate(pressed.hwnd);
    DragOptions o;
    o.nSteps = 4;
    Drag({180, 160}, {480, 160}, o, [](DWORD) { PumpInput(0); });
    PumpInput(0);
    EXPECT_EQ(1, pressed.Count(WM_LBUTTONDOWN));
    if (GetParam() == InputPath::XServer)
    {
        EXPECT_EQ(0, other.Count(WM_LBUTTONUP));
        EXPECT_EQ(0, pressed.Count(WM_LBUTTONUP)) << "dropped: outside the pressed window";
    }
    else
    {
        EXPECT_GT(other.Count(WM_MOUSEMOVE), 0);
        EXPECT_EQ(1, other.Count(WM_LBUTTONUP));
    }
}

// A window that takes the capture on the press gets every move and the
// release, on both paths.
TEST_P(InputPathTest, ThePressedWindowThatTakesTheCaptureGetsTheWholeGestureOnBothPaths)
{
    ScopedInputPath path(GetParam());
    Recorder pressed, other;
    pressed.Make(100, 100);
    other.Make(400, 100);
    pressed.bCaptureOnPress = true;
    Activate(pressed.hwnd);
    DragOptions o;
    o.nSteps = 4;
    Drag({180, 160}, {480, 160}, o, [](DWORD) { PumpInput(0); });
    ASSERT_TRUE(WaitFor([&] { return pressed.Count(WM_LBUTTONUP) == 1; }));
    EXPECT_EQ(0, other.Count(WM_LBUTTONUP));
    const MSG& last = pressed.got.back();
    EXPECT_EQ(480 - 100, (short)LOWORD(last.lParam)) << "the release's point, outside the pressed window";
    int nMovesOutside = 0;
    for (const MSG& msg : pressed.got)
        nMovesOutside += msg.message == WM_MOUSEMOVE && (short)LOWORD(msg.lParam) >= 160;
    EXPECT_GE(nMovesOutside, 2);
}

TEST_P(InputPathTest, TwoQuickClicksAreADoubleClickAndKeysOfOneBurstArriveInOrder)
{
    ScopedInputPath path(GetParam());
    Recorder target;
    target.Make(100, 100);
    Activate(target.hwnd);
    MoveCursorTo({150, 150});
    PumpInput(0);
    ClickHere(2);
    ASSERT_TRUE(PumpUntilInputTaken(0, [] { DispatchPending(); }));
    EXPECT_EQ(1, target.Count(WM_LBUTTONDOWN));
    EXPECT_EQ(1, target.Count(WM_LBUTTONDBLCLK));
    EXPECT_EQ(2, target.Count(WM_LBUTTONUP));

    target.got.clear();
    TypeKeysAtOnce({'A', VK_DOWN, VK_RETURN});
    ASSERT_TRUE(PumpUntilInputTaken(0, [] { DispatchPending(); }));
    std::vector<WPARAM> downs;
    for (const MSG& msg : target.got)
        if (msg.message == WM_KEYDOWN)
            downs.push_back(msg.wParam);
    EXPECT_EQ((std::vector<WPARAM>{'A', VK_DOWN, VK_RETURN}), downs);
}

INSTANTIATE_TEST_SUITE_P(Paths, InputPathTest, ::testing::ValuesIn(kInputPaths),
                         [](const ::testing::TestParamInfo<InputPath>& info) { return InputPathName(info.param); });

}  // namespace ORVISK_TEST_FILE
