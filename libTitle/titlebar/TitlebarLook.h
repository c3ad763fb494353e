#pragma once
// What the title bar's own pixels depend on (RenderedLook): the client size, the colours, the part
// area, the title's place, text, font and colour. The title's text is known by its buffer, length
// and a version that the bar raises whenever it sets a new title.
#include <windows.h>

#include <gdiplus.h>

#include <cstddef>

struct TitlebarLook {
    LONG width = 0;
    LONG height = 0;
    COLORREF background = CLR_INVALID; // the brushes' colours
    COLORREF part = CLR_INVALID;
    RECT partRect = {};
    Gdiplus::RectF titleRect;
    const wchar_t* title = nullptr;
    std::size_t titleLength = 0;
    unsigned titleVersion = 0;
    Gdiplus::Font* font = nullptr;
    COLORREF textColor = 0;
    bool rightToLeft = false; // mirrored places, the title read right to left

    bool operator==(const TitlebarLook& other) const
    {
        return width == other.width && height == other.height && background == other.background &&
               part == other.part && ::EqualRect(&partRect, &other.partRect) &&
               titleRect.X == other.titleRect.X && titleRect.Y == other.titleRect.Y &&
               titleRect.Width == other.titleRect.Width && titleRect.Height == other.titleRect.Height &&
               title == other.title && titleLength == other.titleLength && titleVersion == other.titleVersion &&
               font == other.font && textColor == other.textColor && rightToLeft == other.rightToLeft;
    }
};
