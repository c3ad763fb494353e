#include "libTitle/titlebar/TitlebarLayout.h"

#include "libTitle/module/DpiScale.h"

RECT PlaceTabVertically(RECT tab, const RECT& bar, int drop)
{
    const int height = tab.bottom - tab.top;
    const int top = (bar.bottom - bar.top) - height - drop;
    tab.top = top;
    tab.bottom = top + height;
    return tab;
}

RECT ShiftTabToX(RECT tab, int x)
{
    const int width = tab.right - tab.left;
    tab.left = x;
    tab.right = x + width;
    return tab;
}

int StripLeftAfterResize(int barWidth, int rightGap, int stripWidth) { return barWidth - rightGap - stripWidth; }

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
