/*
 * Works out the caption strip's geometry from plain values, with no window calls.
 * ComputeStripLayout walks the slots from left to right and then derives the strip's width and the
 * separators from the finished rectangles. The results are left-to-right coordinates;
 * SeparatorLinesInDirection and SettingsMenuAnchor convert for a mirrored strip.
 */
#include "libTitle/rightwindow/StripLayout.h"

using namespace StripDesign;
using WTL::ClampToInt;

StripLayout ComputeStripLayout(const WTL::DpiScale& scale, int buttonGap, const StripButtonSizes& sizes,
                               int stripHeight)
{
    StripLayout layout = {};
    const int top = scale.Scaled(kButtonTop);
    int x = 0;
    for (int slot = 0; slot < kStripSlotCount; ++slot) {
        const SIZE size = sizes[slot];
        // Recorded before x moves on, so the restore button shares the maximise button's left edge
        // and top.
        if (slot == kSlotMax)
            layout.resetOrigin = POINT{x, top};
        RECT& button = layout.buttons[slot];
        // The sums are made in 64 bits and then clamped, so extreme sizes cannot overflow an int.
        // With a gap of 15, a first button 20 wide spans 0 to 20 and the next starts at 35.
        button = RECT{x, top, ClampToInt(static_cast<long long>(x) + size.cx),
                      ClampToInt(static_cast<long long>(top) + size.cy)};
        x = ClampToInt(static_cast<long long>(button.right) + buttonGap);
    }
    layout.size = SIZE{layout.buttons[kSlotClose].right, stripHeight};
    layout.separators = ComputeSeparatorLines(scale, layout.buttons[kSlotHelp].right);
    return layout;
}

SeparatorLines ComputeSeparatorLines(const WTL::DpiScale& scale, int helpRight)
{
    return SeparatorLines{ClampToInt(static_cast<long long>(helpRight) + scale.Scaled(kSepLeftOffset)),
                          ClampToInt(static_cast<long long>(helpRight) + scale.Scaled(kSepRightOffset)),
                          scale.Scaled(kSepTop), scale.Scaled(kSepBottom)};
}

SeparatorLines SeparatorLinesInDirection(const SeparatorLines& lines, int stripWidth, WTL::ReadingDirection direction)
{
    if (direction == WTL::ReadingDirection::LeftToRight)
        return lines;
    return SeparatorLines{WTL::MirroredColumn(lines.leftX, stripWidth), WTL::MirroredColumn(lines.rightX, stripWidth),
                          lines.top, lines.bottom};
}

POINT SettingsMenuAnchor(const POINT& buttonOriginOnScreen, const RECT& buttonClient, WTL::ReadingDirection direction)
{
    // A 30 x 20 button with its origin at (500, 40) gives (530, 60) left to right and (470, 60)
    // right to left.
    const LONG width = buttonClient.right - buttonClient.left;
    const LONG height = buttonClient.bottom - buttonClient.top;
    if (direction == WTL::ReadingDirection::RightToLeft)
        return POINT{buttonOriginOnScreen.x - width, buttonOriginOnScreen.y + height};
    return POINT{buttonOriginOnScreen.x + width, buttonOriginOnScreen.y + height};
}
