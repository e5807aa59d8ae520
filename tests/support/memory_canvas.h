// Test helper: a bitmap selected into a memory DC, filled with a colour, to
// draw into and read pixels back (screen-compatible, made without keeping a
// screen DC open).
#pragma once
#include <windows.h>

namespace orvisk_test {

class MemoryCanvas
{
public:
    MemoryCanvas(int cx, int cy, COLORREF clrFill)
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_hdc = ::CreateCompatibleDC(hdcScreen);
        m_hbmp = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
        ::ReleaseDC(NULL, hdcScreen);
        m_hbmpOld = ::SelectObject(m_hdc, m_hbmp);
        const RECT rect = {0, 0, cx, cy};
        ::SetBkColor(m_hdc, clrFill);
        ::ExtTextOut(m_hdc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    }
    ~MemoryCanvas()
    {
        ::SelectObject(m_hdc, m_hbmpOld);
        ::DeleteObject(m_hbmp);
        ::DeleteDC(m_hdc);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC Dc() const { return m_hdc; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_hdc, x, y); }

private:
    HDC m_hdc;
    HBITMAP m_hbmp;
    HGDIOBJ m_hbmpOld;
};

}  // namespace orvisk_test
