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
    if (!child)
        return rect;
    // A child always has a parent, and MapWindowPoints answers the offset it applied (its high word the
    // vertical one, never mirrored), 0 also for none: a parent that cannot be found, or a 0 from a parent
    // whose client area does not start at the screen's top, is a rectangle that could not be read, and
    // an empty one is answered, as for a dead window.
    const HWND parent = ::GetParent(window);
    POINT origin = {0, 0};
    if (!parent || !::ClientToScreen(parent, &origin))
        return RECT{};
    const int offset = ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    if (offset == 0 && origin.y != 0)
        return RECT{};
    return rect;
}
