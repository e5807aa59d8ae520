// Flicker-free painting: a memory DC over a window's paint area whose content
// is copied to the paint DC when the object goes out of scope.
#pragma once
#include <afxwin.h>

// Memory DCs holding a screen-compatible bitmap of one size, kept between
// paints: making the bitmap anew costs a display round trip under some
// systems. An acquired DC is in its default state over a black bitmap, as
// a new one would be; NULL when the reference DC is not a display DC or
// no buffer is free (the caller then makes its own).
class CRAZPPaintBuffer
{
public:
    static HDC Acquire(HDC hdcRef, int cx, int cy);
    static void Release(HDC hdc);
    // Frees every kept buffer not in use (the next paints make them again).
    static void FreeUnused();
};

class CRAZPMemDC
{
public:
    static BOOL s_bEnabled;

    CRAZPMemDC(CDC& dc, CWnd* pWnd);
    virtual ~CRAZPMemDC();

    // The DC to draw into: the memory DC when buffered, else the paint DC.
    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }
    const CRect& GetPaintRect() const { return m_rect; }

protected:
    CDC& m_dc;
    BOOL m_bMemDC;
    CDC m_dcMem;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp;  // kept: the DC's own bitmap, selected back in ~CRAZPMemDC
    CRect m_rect;
    HDC m_hdcShared;  // a CRAZPPaintBuffer DC, or NULL

private:
    CRAZPMemDC(const CRAZPMemDC&) = delete;
    CRAZPMemDC& operator=(const CRAZPMemDC&) = delete;
};
