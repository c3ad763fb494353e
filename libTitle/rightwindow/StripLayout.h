#pragma once
// The caption button strip's geometry as values: the scale, the process's button gap, the buttons'
// sizes and the strip's height in, the rectangles out. The strip's window code applies the results.
#include <windows.h>

#include <array>

#include "libTitle/module/CaptionButtons.h"
#include "winframe/DpiScale.h"
#include "winframe/LayoutDirection.h"

// Design sizes at 100 %, scaled only through WTL::DpiScale.
namespace StripDesign {
constexpr float kButtonTop = 8.0f;
constexpr float kButtonGap = 15.0f;      // fixed once per process by the first strip
constexpr float kSepLeftOffset = 4.0f;   // from the help button's right edge
constexpr float kSepRightOffset = 5.0f;
constexpr float kSepTop = 10.0f;
constexpr float kSepBottom = 28.0f;      // first row not drawn
} // namespace StripDesign

// The size that the view controls library gave each button of the row (its image at the scale).
using StripButtonSizes = std::array<SIZE, kStripSlotCount>;

// The two separator lines between the help and the settings button; `bottom` is not drawn.
struct SeparatorLines {
    int leftX;
    int rightX;
    int top;
    int bottom;
};

struct StripLayout {
    std::array<RECT, kStripSlotCount> buttons; // in the strip's client coordinates
    POINT resetOrigin;                         // where the hidden restore button goes: the maximise slot
    SIZE size;                                 // the strip's client size: up to the close button's right edge
    SeparatorLines separators;
};

// The row: buttons at trunc(8 x scale), the first at x 0, each next one `buttonGap` right of its left
// neighbour. A button's place depends only on the sizes of the buttons left of it, so the strip can
// place each button as soon as the library has sized the ones before it.
StripLayout ComputeStripLayout(const WTL::DpiScale& scale, int buttonGap, const StripButtonSizes& sizes,
                               int stripHeight);

// The separator lines for a help button whose right edge is at `helpRight`.
SeparatorLines ComputeSeparatorLines(const WTL::DpiScale& scale, int helpRight);

// The separator lines as drawn in a strip `stripWidth` wide: right to left, each line's column mirrored
// (the left pen's line then lies right of the other, as the mirror of the left-to-right pair).
SeparatorLines SeparatorLinesInDirection(const SeparatorLines& lines, int stripWidth,
                                         WTL::ReadingDirection direction);

// Where the settings menu opens, from the button's client origin on the screen and its client rectangle:
// its bottom-right corner on the screen. Right to left, the client origin is the button's right edge and
// the anchor is its bottom-left corner, the menu's top-right corner (the menu opens mirrored).
POINT SettingsMenuAnchor(const POINT& buttonOriginOnScreen, const RECT& buttonClient,
                         WTL::ReadingDirection direction = WTL::ReadingDirection::LeftToRight);
