// Layout arithmetic at the ends of the int range, as a huge DPI answer produces it: every result
// saturates instead of overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "libTitle/rightwindow/StripLayout.h"
#include "libTitle/titlebar/TitlebarLayout.h"
#include "tests/support/GeometryPrinting.h"
#include "winframe/DpiScale.h"

using WTL::ClampToInt;
using WTL::DpiScale;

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
    const DpiScale huge(1.0e30f);
    // drop = trunc(-2 x 1e30) saturates to INT_MIN: the tab goes as far below the bar as it can, with
    // its height kept.
    EXPECT_EQ(PlaceTabVertically(tab, bar, huge), (RECT{0, INT_MAX - 17, 87, INT_MAX}));
    EXPECT_EQ(ShiftTabToX(tab, INT_MAX - 10), (RECT{INT_MAX - 10, 0, INT_MAX, 17}));

    EXPECT_EQ(StripRectAfterResize(INT_MIN, 200, DpiScale(1.0f)).left, INT_MIN);
    EXPECT_EQ(StripRectAfterResize(-1000, 200, huge).left, INT_MIN);
    // A negative scale gives a negative gap: the strip would start right of the bar's end.
    EXPECT_EQ(StripRectAfterResize(INT_MAX, 0, DpiScale(-1.0f)).left, INT_MAX);
    // In range nothing changes.
    EXPECT_EQ(StripRectAfterResize(1000, 200, DpiScale(1.0f)), (RECT{790, 0, 990, 40}));
    EXPECT_EQ(PlaceTabVertically(RECT{10, 0, 97, 30}, bar, DpiScale(1.0f)), (RECT{10, 12, 97, 42}));

    // The strip's row runs into the end of the range without wrapping round.
    StripButtonSizes sizes = {};
    sizes.fill(SIZE{INT_MAX / 4, 20});
    const StripLayout row = ComputeStripLayout(huge, INT_MAX, sizes, 40);
    EXPECT_EQ(row.buttons[kSlotHome].top, INT_MAX);
    EXPECT_EQ(row.size.cx, INT_MAX);
    EXPECT_EQ(row.separators.leftX, INT_MAX);
}
