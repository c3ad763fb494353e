#pragma once
// Colour helpers shared by the module and the controls: a COLORREF (0x00BBGGRR) as an opaque GDI+
// colour, and a solid fill without a brush.
#include <windows.h>

#include <gdiplus.h>

namespace WTL {

// Alpha 255 with the same red, green and blue. CLR_INVALID's channels are all 0xFF: opaque white.
inline Gdiplus::Color ToGdiplusColor(COLORREF colour)
{
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Fills `rect` with `colour` through ExtTextOut's opaque background and puts the DC's background colour
// back. When SetBkColor answers CLR_INVALID (a DC that failed, or one whose background colour was
// CLR_INVALID) nothing is filled and nothing put back.
inline void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF previous = ::SetBkColor(dc, colour);
    if (previous != CLR_INVALID) {
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        ::SetBkColor(dc, previous);
    }
}

} // namespace WTL
