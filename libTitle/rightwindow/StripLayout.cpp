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
        if (slot == kSlotMax)
            layout.resetOrigin = POINT{x, top};
        RECT& button = layout.buttons[slot];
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

POINT SettingsMenuAnchor(const POINT& buttonOriginOnScreen, const RECT& buttonClient)
{
    return POINT{buttonOriginOnScreen.x + (buttonClient.right - buttonClient.left),
                 buttonOriginOnScreen.y + (buttonClient.bottom - buttonClient.top)};
}
