#pragma once
// The bar sizes the benchmark measures, each at its monitor's scale, and how a size is named on a child's
// command line and in the table.
#include <string>

struct BarSize {
    int width;
    int height;
    float scale;
};
inline constexpr BarSize kBarSizes[] = {{1280, 40, 1.0f}, {1920, 60, 1.5f}, {3840, 80, 2.0f}};

// Where a DPI change to `size` comes from: another of the sizes.
const BarSize& OtherSize(const BarSize& size);
// "W H SCALE", as a child takes its size.
std::wstring SizeArguments(const BarSize& size);
// "WxH@S%", as the table and the JSON name it.
std::string Label(const BarSize& size);
