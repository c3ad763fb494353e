#pragma once
// The caption button strip's geometry as values: the scale, the process's button gap, the buttons'
// sizes and the strip's height in, the rectangles out. The strip's window code applies the results.
#include <windows.h>

#include <array>

#include "libTitle/module/CaptionButtons.h"
#include "winframe/DpiScale.h"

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

// Where the settings menu opens: the settings button's bottom-right corner on the screen, from its
// client origin on the screen and its client rectangle.
POINT SettingsMenuAnchor(const POINT& buttonOriginOnScreen, const RECT& buttonClient);
