/*
 * Turns a bar size into its command line and label text, and picks its DPI-change partner.
 */
#include "bench/BarSize.h"

#include <cstdio>
#include <cwchar>

const BarSize& OtherSize(const BarSize& size)
{
    // Scale alone decides: 1.0 gives 3840x80, while 1.5 and 2.0 both give 1280x40.
    return size.scale == kBarSizes[0].scale ? kBarSizes[2] : kBarSizes[0];
}

std::wstring SizeArguments(const BarSize& size)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%d %d %.2f", size.width, size.height, static_cast<double>(size.scale));
    return text;
}

std::string Label(const BarSize& size)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%dx%d@%d%%", size.width, size.height, static_cast<int>(size.scale * 100));
    return text;
}
