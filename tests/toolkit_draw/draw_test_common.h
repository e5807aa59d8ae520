// Helpers of the drawing tests: 32-bit top-down DIB memory DCs with pixel
// access.
#pragma once
#include <afxwin.h>
#include <cstdint>
#include <string>
#include <vector>

namespace draw_test {

// A memory DC holding a 32-bit top-down DIB section.
class DibDC
{
public:
    // The section is selected into the memory DC before dc_ is attached, so GDI calls on hdc_ and
    // MFC calls on dc_ paint the same pixels that bits_ points at.
    DibDC(int cx, int cy, COLORREF fill = RGB(255, 255, 255)) : cx_(cx), cy_(cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        // A negative height puts the top row first in memory, which the index in At depends on.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bmp_ = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
        bits_ = static_cast<uint32_t*>(bits);
        hdc_ = ::CreateCompatibleDC(NULL);
        old_ = ::SelectObject(hdc_, bmp_);
        dc_.Attach(hdc_);
        Fill(CRect(0, 0, cx, cy), fill);
    }
    ~DibDC()
    {
        // CDC would delete an attached handle itself, so it lets go first. The old bitmap goes
        // back before the deletes because a bitmap still selected into a DC cannot be deleted.
        dc_.Detach();
        ::SelectObject(hdc_, old_);
        ::DeleteDC(hdc_);
        ::DeleteObject(bmp_);
    }
    CDC& dc() { return dc_; }
    CDC* pdc() { return &dc_; }
    HDC hdc() const { return hdc_; }
    HBITMAP bitmap() const { return bmp_; }
    int width() const { return cx_; }
    int height() const { return cy_; }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        // 32-bit rows have no padding, so the stride is cx_ pixels. Nothing checks the range: x
        // must stay below cx_ and y below cy_.
        uint32_t p = bits_[size_t(y) * cx_ + x];
        // The word is 0x00RRGGBB, the reverse of COLORREF: 0x00FF0000 gives RGB(255, 0, 0). The
        // top byte is dropped.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Fill(const CRect& rc, COLORREF clr)
    {
        HBRUSH hbr = ::CreateSolidBrush(clr);
        ::FillRect(hdc_, &rc, hbr);
        ::DeleteObject(hbr);
    }
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < cy_; y++)
            for (int x = 0; x < cx_; x++)
                v.push_back(At(x, y));
        // Pixel (x, y) is at index y * width + x, so two pictures of equal size can be compared as
        // whole vectors.
        return v;
    }

private:
    int cx_, cy_;
    HBITMAP bmp_ = NULL;
    uint32_t* bits_ = nullptr;
    HDC hdc_ = NULL;
    HGDIOBJ old_ = NULL;
    CDC dc_;
};

// A bitmap of cx by cy pixels painted by a function of (x, y).
template <class F>
HBITMAP MakeBitmap(int cx, int cy, F colorAt, int bpp = 24)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = (WORD)bpp;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(hdc, bmp);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            ::SetPixel(hdc, x, y, colorAt(x, y));
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    // The bitmap is no longer selected anywhere, so the caller can select it into another DC; the
    // caller must delete it.
    return bmp;
}

// A bitmap can be selected into one DC at a time, so bmp must not be selected elsewhere during the
// call.
inline COLORREF PixelOf(HBITMAP bmp, int x, int y)
{
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(hdc, bmp);
    COLORREF c = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    return c;
}

}  // namespace draw_test
