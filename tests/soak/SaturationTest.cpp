// Layout arithmetic at the ends of the int range, as a huge DPI answer produces it: every result
// saturates instead of overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "libTitle/geometry/TitlebarLayout.h"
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
    const DpiScale huge(1.0e30f);
    TitlebarLayoutInput input;
    input.scale = huge;
    input.bar = SIZE{1000, 40};
    TabReport first;
    first.reported = RECT{0, 0, 87, 17};
    first.isPlaced = true;
    first.placed = RECT{0, 0, INT_MAX - 10, 17};
    TabReport second;
    second.reported = RECT{0, 0, 87, 17};
    input.tabs = {first, second};
    // drop = trunc(-2 x 1e30) saturates to INT_MIN: the tab goes as far below the bar as it can, with
    // its height kept; the second tab runs into the end of the range with its left where the first ends.
    TitlebarLayout layout = ComputeTitlebarLayout(input);
    EXPECT_EQ(layout.tabs[0], (RECT{0, INT_MAX - 17, 87, INT_MAX}));
    EXPECT_EQ(layout.tabs[1].left, INT_MAX - 10);
    EXPECT_EQ(layout.tabs[1].right, INT_MAX);

    // The strip's row runs into the end of the range without wrapping round.
    input.buttonGap = INT_MAX;
    input.buttonsPlaced = 1;
    input.buttons[kSlotHome] = RECT{0, 0, INT_MAX / 4, 20};
    layout = ComputeTitlebarLayout(input);
    EXPECT_EQ(layout.buttons[kSlotHelp].left, INT_MAX);
    EXPECT_EQ(layout.buttons[kSlotClose].top, INT_MAX);
    EXPECT_EQ(layout.separators.leftX, INT_MAX);

    // The strip's place at the ends of the range.
    struct Case {
        const char* name;
        LONG barWidth;
        int stripWidth;
        float scale;
        int left;
    };
    const Case cases[] = {
        // However narrow the bar, the strip stays whole at its start.
        {"narrowest bar", INT_MIN, 200, 1.0f, 0},
        {"huge gap", -1000, 200, 1.0e30f, 0},
        // A negative scale gives a negative gap: the strip would start right of the bar's end.
        {"negative gap", INT_MAX, 0, -1.0f, INT_MAX},
        {"in range", 1000, 200, 1.0f, 790},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitlebarLayoutInput strip;
        strip.scale = DpiScale(c.scale);
        strip.bar = SIZE{c.barWidth, 40};
        strip.buttonsPlaced = kStripSlotCount;
        strip.buttons[kSlotClose] = RECT{0, 0, c.stripWidth, 0};
        EXPECT_EQ(ComputeTitlebarLayout(strip).strip.left, c.left);
    }
}
