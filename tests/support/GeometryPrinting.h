#pragma once
// Equality and printing for the geometry values, so that a test compares a whole rectangle or layout
// in one assertion and a failure shows every field.
#include <windows.h>

#include <gdiplus.h>

#include <ostream>

#include "libTitle/geometry/TitlebarLayout.h"

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }
inline void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "RECT{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const POINT& a, const POINT& b) { return !(a == b); }
inline void PrintTo(const POINT& p, std::ostream* os) { *os << "POINT{" << p.x << ", " << p.y << "}"; }

inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
inline bool operator!=(const SIZE& a, const SIZE& b) { return !(a == b); }
inline void PrintTo(const SIZE& s, std::ostream* os) { *os << "SIZE{" << s.cx << ", " << s.cy << "}"; }

namespace Gdiplus {
// Exact comparison on purpose: the layout's single-precision sums are what is tested.
inline bool operator==(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}
inline bool operator!=(const RectF& a, const RectF& b) { return !(a == b); }
inline void PrintTo(const RectF& r, std::ostream* os)
{
    *os << "RectF{" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << "}";
}
} // namespace Gdiplus

inline void PrintTo(const SeparatorLines& s, std::ostream* os)
{
    *os << "SeparatorLines{x " << s.leftX << " and " << s.rightX << ", y " << s.top << " to " << s.bottom << "}";
}
