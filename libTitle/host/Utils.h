#pragma once
#include <windows.h>

#include "libTitle/host/ModuleViewApi.h"

namespace Gdiplus {
class Graphics;
class RectF;
class Font;
class Color;
}

class MODULE_VIEW_API Utils {
public:
    // Draws `text` centred horizontally and vertically in `rect`; a null font or text draws nothing.
    static void DrawTextCenter(Gdiplus::Graphics& graphics, Gdiplus::RectF rect, const wchar_t* text,
                               Gdiplus::Font* font, Gdiplus::Color* color);
    // The window's rectangle in its parent's client coordinates.
    static RECT GetWindowRelativeRect(HWND window);
};
