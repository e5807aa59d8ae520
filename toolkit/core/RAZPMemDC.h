// Flicker-free painting: a memory DC over a window's paint area whose content
// is copied to the paint DC when the object goes out of scope.
#pragma once
#include <afxwin.h>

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
    CBitmap* m_pOldBmp;
    CRect m_rect;

private:
    CRAZPMemDC(const CRAZPMemDC&) = delete;
    CRAZPMemDC& operator=(const CRAZPMemDC&) = delete;
};
