// Creation of the 32-bit pixel buffers the drawing code works on.
#pragma once

#include <windows.h>

// A bottom-up 32-bit BI_RGB DIB section of cx by cy pixels. *ppBits (when
// ppBits is not NULL) receives its pixels, or NULL; NULL when it failed.
inline HBITMAP RAZPCreateDIB32(int cx, int cy, COLORREF** ppBits)
{
    BITMAPINFOHEADER bih;
    ZeroMemory(&bih, sizeof(bih));
    bih.biSize = sizeof(bih);
    bih.biWidth = cx;
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 32;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = cx * cy;
    void* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(NULL, (BITMAPINFO*)&bih, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (ppBits != NULL)
        *ppBits = (COLORREF*)pBits;
    return hbmp;
}
