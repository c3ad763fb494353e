#pragma once
// What the title bar's own pixels depend on (RenderedLook): the client size, the colours, the part
// area, the title's place, text, font and colour. The title's text is known by its buffer, length
// and a version that the bar raises whenever it sets a new title.
#include <windows.h>

#include <gdiplus.h>

#include <cstddef>

#include "winframe/RenderedLook.h"

#define TITLEBAR_LOOK_FIELDS(X)                                                                             \
    X(LONG, width, 0)                                                                                        \
    X(LONG, height, 0)                                                                                       \
    X(COLORREF, background, CLR_INVALID) /* the brushes' colours */                                         \
    X(COLORREF, part, CLR_INVALID)                                                                           \
    X(RECT, partRect, {})                                                                                    \
    X(Gdiplus::RectF, titleRect, {})                                                                         \
    X(const wchar_t*, title, nullptr)                                                                        \
    X(std::size_t, titleLength, 0)                                                                           \
    X(unsigned, titleVersion, 0)                                                                             \
    X(Gdiplus::Font*, font, nullptr)                                                                         \
    X(COLORREF, textColor, 0)                                                                                \
    X(bool, rightToLeft, false) /* mirrored places, the title read right to left */
RENDERED_LOOK(TitlebarLook, TITLEBAR_LOOK_FIELDS)
