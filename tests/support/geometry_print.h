// Lets test failures show rectangles, points and sizes by value. Every test
// program sees it (through the shared precompiled headers, or as a forced
// include), so all of them print these types alike.
#pragma once
#include <afxwin.h>
#include <ostream>

inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ") "
        << rect.Width() << "x" << rect.Height();
}

inline void PrintTo(const CPoint& point, std::ostream* os)
{
    *os << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const CSize& size, std::ostream* os)
{
    *os << size.cx << "x" << size.cy;
}
