#pragma once
// The controls' hover tint. The colour helpers that the module uses too are in winframe/GdiColor.h.
#include <windows.h>

namespace colormath {

// Moves each channel `percent` of the way towards white (rounded down).
inline COLORREF Lighten(COLORREF colour, int percent)
{
    const auto towardWhite = [percent](int channel) { return channel + (255 - channel) * percent / 100; };
    return RGB(towardWhite(GetRValue(colour)), towardWhite(GetGValue(colour)), towardWhite(GetBValue(colour)));
}

} // namespace colormath
