#pragma once
// Colour helpers shared by the module and the controls: a COLORREF (0x00BBGGRR) as an opaque GDI+
// colour, a solid fill without a brush, and how far two colours stand apart for the eye.
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

namespace WTL {

// Alpha 255 with the same red, green and blue. CLR_INVALID's channels are all 0xFF: opaque white.
inline Gdiplus::Color ToGdiplusColor(COLORREF colour)
{
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Fills `rect` with `colour` through ExtTextOut's opaque background and puts the DC's background colour
// back. When SetBkColor answers CLR_INVALID (a DC that failed, or one whose background colour was
// CLR_INVALID) nothing is filled and nothing put back. False when nothing was filled.
inline bool FillSolidRect(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF previous = ::SetBkColor(dc, colour);
    if (previous == CLR_INVALID)
        return false;
    const bool filled = ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr) != FALSE;
    ::SetBkColor(dc, previous);
    return filled;
}

// The relative luminance of an sRGB colour, 0 (black) to 1 (white), as the accessibility guidelines
// define it: each channel linearised, then weighted by how bright the eye sees it.
inline double RelativeLuminance(COLORREF colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
           0.0722 * linear(GetBValue(colour));
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white), whichever order.
inline double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace WTL
