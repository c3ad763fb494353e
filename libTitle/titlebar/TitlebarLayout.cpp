#include "libTitle/titlebar/TitlebarLayout.h"

#include <algorithm>
#include <climits>

#include "libTitle/module/DpiScale.h"

RECT PlaceTabVertically(RECT tab, const RECT& bar, int drop)
{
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

int StripLeftAfterResize(int barWidth, int rightGap, int stripWidth)
{
    return ClampToInt(static_cast<long long>(barWidth) - rightGap - stripWidth);
}

TitleLayout ComputeTitleLayout(const Gdiplus::RectF& measured, int barWidth, int titleTop, int partExtraWidth,
                               int partExtraHeight)
{
    TitleLayout layout;
    layout.titleRect = measured;
    layout.titleRect.Y = static_cast<float>(titleTop);
    layout.titleRect.Width = static_cast<float>(barWidth);
    const float right = measured.Width + measured.X + static_cast<float>(partExtraWidth);
    const float bottom = measured.Height + static_cast<float>(titleTop) + static_cast<float>(partExtraHeight);
    layout.partRect = RECT{0, 0, TruncateToInt(right), TruncateToInt(bottom)};
    return layout;
}
