// Layout arithmetic at the ends of the int range, as a huge DPI answer produces it: every result
// saturates instead of overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "libTitle/module/DpiScale.h"
#include "libTitle/titlebar/TitlebarLayout.h"

TEST(SaturationTest, ClampToIntKeepsInRangeValuesAndSaturatesTheRest)
{
    EXPECT_EQ(ClampToInt(0), 0);
    EXPECT_EQ(ClampToInt(-17), -17);
    EXPECT_EQ(ClampToInt(INT_MAX), INT_MAX);
    EXPECT_EQ(ClampToInt(INT_MIN), INT_MIN);
    EXPECT_EQ(ClampToInt(static_cast<long long>(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(ClampToInt(static_cast<long long>(INT_MIN) - 1), INT_MIN);
}

TEST(SaturationTest, LayoutSaturatesAtTheEndsOfTheRange)
{
    const RECT tab = {0, 0, 87, 17};
    const RECT bar = {0, 0, 1000, 40};
    // drop = trunc(-2 x 1e30) saturates to INT_MIN: the tab goes as far below the bar as it can, with
    // its height kept.
    const RECT dropped = PlaceTabVertically(tab, bar, INT_MIN);
    EXPECT_EQ(dropped.top, INT_MAX - 17);
    EXPECT_EQ(dropped.bottom, INT_MAX);
    EXPECT_EQ(dropped.left, 0);
    EXPECT_EQ(dropped.right, 87);

    const RECT shifted = ShiftTabToX(tab, INT_MAX - 10);
    EXPECT_EQ(shifted.left, INT_MAX - 10);
    EXPECT_EQ(shifted.right, INT_MAX);

    EXPECT_EQ(StripLeftAfterResize(INT_MIN, 10, 200), INT_MIN);
    EXPECT_EQ(StripLeftAfterResize(-1000, INT_MAX, 200), INT_MIN);
    EXPECT_EQ(StripLeftAfterResize(INT_MAX, -10, 0), INT_MAX);
    // In range nothing changes.
    EXPECT_EQ(StripLeftAfterResize(1000, 10, 200), 790);
    const RECT placed = PlaceTabVertically(RECT{10, 0, 97, 30}, bar, -2);
    EXPECT_EQ(placed.top, 12);
    EXPECT_EQ(placed.bottom, 42);
}
