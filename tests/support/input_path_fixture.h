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

}  // namespace orvisk_test
