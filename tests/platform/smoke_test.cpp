#include <gtest/gtest.h>
#include <windows.h>
#include "screenshot.h"

TEST(Smoke, WindowDrawsAndIsCaptured)
{
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "smoke", WS_POPUP | WS_VISIBLE | SS_BLACKRECT,
                                10, 10, 40, 30, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    UpdateWindow(hwnd);
    orvisk_test::Image image = orvisk_test::CaptureWindow(hwnd);
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 30);
    EXPECT_FALSE(orvisk_test::SaveWindowPng(hwnd, "smoke").empty());
    DestroyWindow(hwnd);
}
