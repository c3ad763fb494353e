#pragma once
// What the window manager is told a point of the bar is, as a system caption tells it: the caption
// buttons' hit-test codes over minimise, maximise/restore and close, HTCAPTION over the free bar, and
// HTCLIENT over the bar's other controls (tabs, home, help, settings) and outside the bar. A value in, a
// code out: the windows only gather the rectangles.
#include <windows.h>

#include "libTitle/geometry/TitlebarLayout.h"

struct CaptionHitInput {
    POINT point = {};    // screen coordinates, as WM_NCHITTEST gives it
    RECT bar = {};       // the bar's window rectangle on screen
    RECT minimize = {};  // the visible caption buttons on screen; empty: not shown
    RECT maximize = {};  // the maximise or the restore button, whichever shows
    RECT close = {};
    bool overControl = false; // the point is over another of the bar's controls
    bool maximized = false;   // the top-level window is maximised
    ReadingDirection direction = ReadingDirection::LeftToRight; // close outermost at the right, or the left
};

// On a maximised window Close reaches the bar's outer edge and its top, so that the screen's corner
// pixel closes the window, as a system caption's Close does.
LRESULT CaptionHit(const CaptionHitInput& input);
