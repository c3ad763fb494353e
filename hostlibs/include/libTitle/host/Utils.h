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
    // Draws `text` on one line (no wrapping), centred horizontally and vertically in `rect` with
    // StringAlignmentCenter both ways, in a solid brush of `color`, using the graphics' current text
    // rendering hint. A null or empty text, a null font or a null colour draws nothing.
    static void DrawTextCenter(Gdiplus::Graphics& graphics, Gdiplus::RectF rect, const wchar_t* text,
                               Gdiplus::Font* font, Gdiplus::Color* color);
    // The window's rectangle in its parent's client coordinates; for a top-level window (no WS_CHILD)
    // screen coordinates. An empty rectangle for a null or dead window, and for one whose place could not
    // be read.
    static RECT GetWindowRelativeRect(HWND window);
};
