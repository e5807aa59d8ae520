// Test helper: capture pixels of our windows and DCs and write them as PNG
// files, so a developer can look at what a window draws.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

namespace orvisk_test {

// 32-bit top-down image, pixels as 0x00RRGGBB.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    COLORREF ColorAt(int x, int y) const;  // as a GDI colour value
};

// Copies a rectangle of a DC into an image.
Image CaptureDC(HDC hdc, int x, int y, int width, int height);
// Copies a window (non-client area and child controls included) from the
// screen of the test display, as a user sees it: pending painting of the
// window and its children is done and reaches the screen first. The window
// must be visible and not covered; for a child window, its part of the
// screen.
Image CaptureWindow(HWND hwnd);
// The colour of one pixel of the screen of the test display.
inline COLORREF ScreenPixel(POINT pt)
{
    HDC hdc = ::GetDC(NULL);
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

// The colour of one pixel of a bitmap (not selected into any DC).
inline COLORREF BitmapPixel(HBITMAP hbmp, int x, int y)
{
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    const COLORREF clr = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return clr;
}

// Writes an image as an RGB PNG file.
bool WritePng(const Image& image, const std::string& path);

// Writes the whole screen to a PNG file; false when it could not.
bool WriteScreenPng(const std::string& path);
// Directory for test artefacts (ORVISK_TEST_OUTPUT, else the current one).
std::string OutputDir();
// Captures a window from the screen (CaptureWindow) to
// <OutputDir>/<name>.png; returns the path or "".
std::string SaveWindowPng(HWND hwnd, const std::string& name);
// Captures a rectangle of the screen (whatever windows show there) to
// <OutputDir>/<name>.png; returns the path or "".
std::string SaveScreenPng(const RECT& rect, const std::string& name);

}  // namespace orvisk_test
