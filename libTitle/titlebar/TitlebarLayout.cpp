#include "libTitle/titlebar/TitlebarLayout.h"

#include <algorithm>
#include <climits>

using namespace TitlebarDesign;
using WTL::ClampToInt;
using WTL::TruncateToInt;

RECT StripRectAtCreation(const RECT& bar, const WTL::DpiScale& scale)
{
    return RECT{scale.Scaled(kStripLeft), 0, bar.right - bar.left, scale.Scaled(kStripHeight)};
}

RECT PlaceTabVertically(RECT tab, const RECT& bar, const WTL::DpiScale& scale)
{
    const int drop = scale.Scaled(kTabDrop);
    const long long height = static_cast<long long>(tab.bottom) - tab.top;
    // Saturated so that the tab keeps its height even when a huge scale pushes it to the range's end.
    const long long highestTop = static_cast<long long>(INT_MAX) - (height > 0 ? height : 0);
    const long long top = std::min(static_cast<long long>(bar.bottom) - bar.top - height - drop, highestTop);
    tab.top = ClampToInt(top);
    tab.bottom = ClampToInt(top + height);
    return tab;
}

RECT ShiftTabToX(RECT tab, int x)
{
    const long long width = static_cast<long long>(tab.right) - tab.left;
    tab.left = x;
    tab.right = ClampToInt(x + width);
    return tab;
}

RECT StripRectAfterResize(int barWidth, int stripWidth, const WTL::DpiScale& scale)
{
    const int left = ClampToInt(static_cast<long long>(barWidth) - scale.Scaled(kStripRightGap) - stripWidth);
    return RECT{left, 0, ClampToInt(static_cast<long long>(left) + stripWidth), scale.Scaled(kStripHeight)};
}

TitleLayout ComputeTitleLayout(const Gdiplus::RectF& measured, int barWidth, const WTL::DpiScale& scale,
                               WTL::ReadingDirection direction)
{
    const int titleTop = scale.Scaled(kTitleTop);
    TitleLayout layout;
    layout.titleRect = measured;
    layout.titleRect.Y = static_cast<float>(titleTop);
    layout.titleRect.Width = static_cast<float>(barWidth);
    const float right = measured.Width + measured.X + static_cast<float>(scale.Scaled(kPartExtraWidth));
    const float bottom =
        measured.Height + static_cast<float>(titleTop) + static_cast<float>(scale.Scaled(kPartExtraHeight));
    layout.partRect = RECT{0, 0, TruncateToInt(right), TruncateToInt(bottom)};
    if (direction == WTL::ReadingDirection::RightToLeft) {
        layout.partRect = WTL::MirroredRect(layout.partRect, barWidth);
        layout.titleRect.X = static_cast<float>(barWidth) - (layout.titleRect.X + layout.titleRect.Width);
    }
    return layout;
}
