#pragma once
// The title bar's geometry as values: the scale and measured sizes in, rectangles out. The window code
// applies the results; tests can check the arithmetic without a window.
#include <windows.h>

#include <gdiplus.h>

#include "winframe/DpiScale.h"
#include "winframe/LayoutDirection.h"

// Design sizes at 100 %, scaled only through WTL::DpiScale.
namespace TitlebarDesign {
constexpr float kStripLeft = 710.0f;      // x at which the strip is created
constexpr float kStripHeight = 40.0f;     // strip height, at creation and after each resize
constexpr float kStripRightGap = 10.0f;   // gap between the strip and the bar's right edge
constexpr float kTabHMargin = 30.0f;
constexpr float kTabVMargin = 8.0f;
constexpr float kFirstTabX = 10.0f;
constexpr float kTabDrop = -2.0f;         // tabs hang below the bar so that their lowest rows are clipped
constexpr float kTitleTop = 6.0f;
constexpr float kPartExtraWidth = 10.0f;
constexpr float kPartExtraHeight = 2.0f;
} // namespace TitlebarDesign

// Where the set-up creates the strip: at trunc(710 x scale), as wide as the bar, trunc(40 x scale) high.
RECT StripRectAtCreation(const RECT& bar, const WTL::DpiScale& scale);

// Moves `tab` vertically so that its bottom lies trunc(2 x scale) pixels below the bar's bottom edge; its
// height, left and right stay.
RECT PlaceTabVertically(RECT tab, const RECT& bar, const WTL::DpiScale& scale);

// `tab` shifted horizontally so that its left edge is at x, width kept.
RECT ShiftTabToX(RECT tab, int x);

// Where ChangeSize moves the strip of `stripWidth` in a bar `barWidth` wide: at the bar's right end, short
// of it by the scaled gap, with the scaled strip height.
RECT StripRectAfterResize(int barWidth, int stripWidth, const WTL::DpiScale& scale);

struct TitleLayout {
    Gdiplus::RectF titleRect;
    RECT partRect;
};

// From the title's measured box: the title band (measured X and height, y = trunc(6 x scale), the bar's
// full width) and the part area at the top left. Sums in single precision in this order, then truncated.
// Right to left, both are the mirror within the bar: the part area at the top right, the band's start
// as far from the bar's right edge as the measured X is from its left.
TitleLayout ComputeTitleLayout(const Gdiplus::RectF& measured, int barWidth, const WTL::DpiScale& scale,
                               WTL::ReadingDirection direction = WTL::ReadingDirection::LeftToRight);
