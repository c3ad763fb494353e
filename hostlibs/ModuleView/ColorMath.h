#pragma once
// Colour helpers of the controls: COLORREF (0x00BBGGRR) to opaque GDI+ colours, and the hover tint.
#include <windows.h>

#include <gdiplus.h>

namespace colormath {

inline Gdiplus::Color ToGdiplus(COLORREF colour)
{
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Moves each channel `percent` of the way towards white (rounded down).
inline COLORREF Lighten(COLORREF colour, int percent)
{
    const auto towardWhite = [percent](int channel) { return channel + (255 - channel) * percent / 100; };
    return RGB(towardWhite(GetRValue(colour)), towardWhite(GetGValue(colour)), towardWhite(GetBValue(colour)));
}

// Fills `rect` with a solid colour without creating a brush: ExtTextOut's opaque background.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

} // namespace colormath
