#pragma once
// What the caption button strip's own pixels depend on (RenderedLook): its client size, its brush's and
// pens' colours and widths, and where the separator lines go (as the user sees them: mirrored in a
// mirrored strip).
#include <windows.h>

#include "libTitle/geometry/TitlebarLayout.h"
#include "winframe/RenderedLook.h"

#define STRIP_LOOK_FIELDS(X)                                                                                \
    X(LONG, width, 0)                                                                                        \
    X(LONG, height, 0)                                                                                       \
    X(COLORREF, background, CLR_INVALID) /* the brush's and the pens' colours and widths */                 \
    X(COLORREF, left, CLR_INVALID)                                                                           \
    X(COLORREF, right, CLR_INVALID)                                                                          \
    X(LONG, leftWidth, 0)                                                                                    \
    X(LONG, rightWidth, 0)                                                                                   \
    X(SeparatorLines, separators, {})
RENDERED_LOOK(StripLook, STRIP_LOOK_FIELDS)
