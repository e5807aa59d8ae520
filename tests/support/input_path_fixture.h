// A fixture whose tests run once per input path (x_input.h): through
// SendInput and through the X server, for gestures that keep a button held
// across windows.
//
//     class HeldTest : public orvisk_test::InputPathFixture<MyFixture> {};
//     TEST_P(HeldTest, ...) { ... }
//     INSTANTIATE_TEST_SUITE_P(Paths, HeldTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
//                              orvisk_test::InputPathTestName);
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "input_helpers.h"
#include "x_input.h"

namespace orvisk_test {

template <class Base>
class InputPathFixture : public Base, public ::testing::WithParamInterface<InputPath>
{
protected:
    // The X path is skipped without the X input agent.
    void SetUp() override
    {
        if (GetParam() == InputPath::XServer && !XInputAvailable())
            GTEST_SKIP() << "no X input agent";
        Base::SetUp();
    }
    // A gesture stopped by a failed assertion may leave a button held: the
    // next test starts with the buttons up.
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            SendMouse(MOUSEEVENTF_LEFTUP);
        if (::GetAsyncKeyState(VK_RBUTTON) & 0x8000)
            SendMouse(MOUSEEVENTF_RIGHTUP);
        Base::TearDown();
    }

private:
    ScopedInputPath m_path{GetParam()};
};

inline std::string InputPathTestName(const ::testing::TestParamInfo<InputPath>& info)
{
    return InputPathName(info.param);
}

// Runs fn(pace) once per input path (the X path only with the X input agent)
// and pace, the path in force, the mouse parked first, and a trace naming
// both.
template <class Fn>
inline void ForEachPathAndPace(Fn fn)
{
    for (InputPath path : kInputPaths)
    {
        if (path == InputPath::XServer && !XInputAvailable())
            continue;
        ScopedInputPath usePath(path);
        for (Pace pace : kPaces)
        {
            SCOPED_TRACE(std::string(InputPathName(path)) + ", " + PaceName(pace));
            ParkCursor();
            PumpInput(30);
            fn(pace);
        }
    }
    ParkCursor();
    PumpInput(30);
}

// A click on a screen point: paced, the move is handled before the click
// (the hover shows first); at once, the move and the click come together.
// Does not pump after.
inline void ClickAtPace(POINT pt, Pace pace)
{
    MoveCursorTo(pt);
    if (pace == Pace::Paced)
        PumpInput(30);
    ClickHere();
}

}  // namespace orvisk_test
