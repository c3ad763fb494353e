#pragma once
// What the caption button strip's own pixels depend on (RenderedLook): its client size, its brush's and
// pens' colours, where the help button ends, the scale that places the separator lines and the
// direction that may mirror them.
#include <windows.h>

struct StripLook {
    LONG width = 0;
    LONG height = 0;
    COLORREF background = CLR_INVALID; // the brush's and the pens' colours and widths
    COLORREF left = CLR_INVALID;
    COLORREF right = CLR_INVALID;
    LONG leftWidth = 0;
    LONG rightWidth = 0;
    int helpRight = 0;
    float scale = 0.0f;
    bool rightToLeft = false; // the separators mirrored

    bool operator==(const StripLook& other) const
    {
        return width == other.width && height == other.height && background == other.background &&
               left == other.left && right == other.right && leftWidth == other.leftWidth &&
               rightWidth == other.rightWidth && helpRight == other.helpRight && scale == other.scale &&
               rightToLeft == other.rightToLeft;
    }
};
