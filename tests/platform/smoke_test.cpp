// The test display itself: a window drawn on it is read back from the screen
// with its own pixels, and written as a PNG of its size.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "screenshot.h"

namespace ORVISK_TEST_FILE {

const COLORREF kFill = RGB(20, 160, 90);

LRESULT CALLBACK FillProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_ERASEBKGND)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH brush = CreateSolidBrush(kFill);
        FillRect((HDC)wp, &rc, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

uint32_t BigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

TEST(Smoke, WindowDrawsAndIsCaptured)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FillProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OrviskSmokeFill";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, "OrviskSmokeFill", "smoke", WS_POPUP | WS_VISIBLE, 10, 10, 40, 30,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    UpdateWindow(hwnd);

    // Every pixel of the capture is the window's own colour.
    orvisk_test::Image image = orvisk_test::CaptureWindow(hwnd);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    int nOther = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (image.ColorAt(x, y) != kFill)
                nOther++;
    EXPECT_EQ(nOther, 0);

    // The PNG has the window's size.
    std::string path = orvisk_test::SaveWindowPng(hwnd, "smoke");
    ASSERT_FALSE(path.empty());
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[24] = {};
    size_t n = std::fread(head, 1, sizeof(head), f);
    std::fclose(f);
    ASSERT_EQ(n, sizeof(head));
    EXPECT_EQ(0, memcmp(head, "\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(0, memcmp(head + 12, "IHDR", 4));
    EXPECT_EQ(BigEndian32(head + 16), 40u);
    EXPECT_EQ(BigEndian32(head + 20), 30u);

    // The pixels come from the screen: once the window is gone, the same
    // place shows something else.
    DestroyWindow(hwnd);
    MSG msg;
    for (int i = 0; i < 20; i++)
    {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    }
    HDC screen = GetDC(nullptr);
    orvisk_test::Image after = orvisk_test::CaptureDC(screen, 10, 10, 40, 30);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(after.width, 40);
    int nStill = 0;
    for (int y = 0; y < after.height; y++)
        for (int x = 0; x < after.width; x++)
            if (after.ColorAt(x, y) == kFill)
                nStill++;
    EXPECT_LT(nStill, 40 * 30);
}

}  // namespace
