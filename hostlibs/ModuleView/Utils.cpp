#include "libTitle/host/Utils.h"

#include <gdiplus.h>

#include "TextFormat.h"

void Utils::DrawTextCenter(Gdiplus::Graphics& graphics, Gdiplus::RectF rect, const wchar_t* text, Gdiplus::Font* font,
                           Gdiplus::Color* color)
{
    if (!color)
        return;
    textformat::DrawCentredLine(graphics, rect, text, font, *color, false);
}

RECT Utils::GetWindowRelativeRect(HWND window)
{
    RECT rect = {};
    if (!window || !::GetWindowRect(window, &rect))
        return RECT{};
    // Only a child has a client area to be relative to; GetParent of a top-level window is its owner.
    const bool child = (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0;
    const HWND parent = child ? ::GetParent(window) : nullptr;
    if (parent)
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
