// Test helper: toolbar image strips made of plain coloured squares, for
// tests that look for an image's colour on the screen.
#pragma once
#include <afxwin.h>

#include <initializer_list>

#include "RAZPToolBarImages.h"

namespace orvisk_test {

// Appends one image of the strip's image size per colour: a square of the
// colour at rectSquare on clrBack.
inline void AddSquareImages(CRAZPToolBarImages& images, std::initializer_list<COLORREF> colors,
                            const CRect& rectSquare, COLORREF clrBack)
{
    const CSize size = images.GetImageSize();
    CClientDC dcScreen(NULL);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, size.cx * (int)colors.size(), size.cy);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    int x = 0;
    for (COLORREF clr : colors) {
        dc.FillSolidRect(x, 0, size.cx, size.cy, clrBack);
        CRect rect = rectSquare;
        rect.OffsetRect(x, 0);
        dc.FillSolidRect(rect, clr);
        x += size.cx;
    }
    dc.SelectObject(pOld);
    images.AddImage((HBITMAP)bmp.GetSafeHandle());
}

}  // namespace orvisk_test
