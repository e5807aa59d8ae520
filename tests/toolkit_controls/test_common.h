// Helpers shared by the toolkit controls tests.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <functional>
#include "input_helpers.h"
#include "screenshot.h"
#include "window_helpers.h"

namespace controls_test {

using orvisk_test::Activate;
using orvisk_test::PumpMessages;
using orvisk_test::PumpUntil;

// Pixels of a rectangle (in image coordinates) that satisfy the predicate.
inline int CountPixels(const orvisk_test::Image& image, const RECT& rect,
                       const std::function<bool(COLORREF)>& pred)
{
    int n = 0;
    // Right and bottom are exclusive, as in any RECT. The bounds tests come before pred, so parts
    // of the rectangle outside the image are skipped, not read.
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && pred(image.ColorAt(x, y)))
                n++;
    return n;
}

// Compares each channel separately, limit included: with the default 8, red 100 matches 108 but
// not 109.
inline bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

inline LPARAM PointParam(int x, int y)
{
    // Negative coordinates survive as 16-bit values: -2 is packed as 0xFFFE, which GET_X_LPARAM
    // reads back as -2.
    return MAKELPARAM((WORD)(short)x, (WORD)(short)y);
}

}  // namespace controls_test
