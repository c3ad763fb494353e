// The title bar's geometry rules as values (white-box: the module's objects linked in).
#include <gtest/gtest.h>

#include <climits>

#include "libTitle/module/DpiScale.h"
#include "libTitle/module/Globals.h"
#include "libTitle/titlebar/TitlebarLayout.h"

using namespace TitlebarDesign;

TEST(TitlebarLayoutTest, SetUpSizesAtEachScale)
{
    struct Case {
        float scale;
        int stripLeft, stripHeight, hMargin, vMargin, firstTabX, drop;
    };
    const Case cases[] = {
        {1.0f, 710, 40, 30, 8, 10, -2},
        {1.25f, 887, 50, 37, 10, 12, -2},
        {1.5f, 1065, 60, 45, 12, 15, -3},
        {2.0f, 1420, 80, 60, 16, 20, -4},
        // 1.3f lies just below 1.3: 40 x 1.3f rounds to 52.0f in single precision, while the exact
        // product, 51.999998..., would truncate to 51.
        {1.3f, 922, 52, 39, 10, 13, -2},
        {0.7f, 497, 28, 21, 5, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        g_dpiScale = c.scale;
        EXPECT_EQ(DpiScale(kStripLeft), c.stripLeft);
        EXPECT_EQ(DpiScale(kStripHeight), c.stripHeight);
        EXPECT_EQ(DpiScale(kTabHMargin), c.hMargin);
        EXPECT_EQ(DpiScale(kTabVMargin), c.vMargin);
        EXPECT_EQ(DpiScale(kFirstTabX), c.firstTabX);
        EXPECT_EQ(DpiScale(kTabDrop), c.drop);
    }
    g_dpiScale = 1.0f;
}

TEST(TitlebarLayoutTest, TabHangsBelowTheBarByTheDrop)
{
    // Bar 40 high, tab 30 high at 100 %: top 12, bottom 42, two rows clipped.
    const RECT placed = PlaceTabVertically(RECT{10, 0, 90, 30}, RECT{0, 0, 1000, 40}, -2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.right, 90);
    EXPECT_EQ(placed.top, 12);
    EXPECT_EQ(placed.bottom, 42);
    // Only the bar's height counts, not where its rectangle starts.
    const RECT moved = PlaceTabVertically(RECT{0, 5, 50, 25}, RECT{3, 100, 500, 160}, -3);
    EXPECT_EQ(moved.top, 43);
    EXPECT_EQ(moved.bottom, 63);
}

TEST(TitlebarLayoutTest, SecondTabStartsAtTheGivenX)
{
    const RECT shifted = ShiftTabToX(RECT{0, 0, 75, 30}, 120);
    EXPECT_EQ(shifted.left, 120);
    EXPECT_EQ(shifted.right, 195);
    EXPECT_EQ(shifted.top, 0);
    EXPECT_EQ(shifted.bottom, 30);
}

TEST(TitlebarLayoutTest, ChangeSizeRectanglesFromTheMeasuredBox)
{
    struct Case {
        float scale;
        Gdiplus::RectF measured;
        int stripWidth;
        int stripLeft, stripHeight, titleTop, partRight, partBottom;
    };
    const Case cases[] = {
        {1.0f, Gdiplus::RectF(2.5f, 0.0f, 100.25f, 19.5f), 200, 790, 40, 6, 112, 27},
        {1.25f, Gdiplus::RectF(2.5f, 0.0f, 100.25f, 19.5f), 200, 788, 50, 7, 114, 28},
        {1.5f, Gdiplus::RectF(2.5f, 0.0f, 100.25f, 19.5f), 200, 785, 60, 9, 117, 31},
        {2.0f, Gdiplus::RectF(2.5f, 0.0f, 100.25f, 19.5f), 200, 780, 80, 12, 122, 35},
        // Without a font the box stays zero: the part area is the margins alone.
        {1.0f, Gdiplus::RectF(0.0f, 0.0f, 0.0f, 0.0f), 200, 790, 40, 6, 10, 8},
        // Single precision: 2^24 + 1 is not representable, so the sum stays at 2^24.
        {1.0f, Gdiplus::RectF(1.0f, 0.0f, 16777216.0f - 10.0f, 1.0f), 200, 790, 40, 6, 16777216, 9},
        // The order of the sum: W + X = 16777214.5 rounds to 16777214 (ties to even), plus 1 gives
        // 16777215; W + (X + 1), or the exact sum rounded once, would give 16777216.
        {0.1f, Gdiplus::RectF(0.5f, 0.0f, 16777214.0f, 1.0f), 200, 799, 4, 0, 16777215, 1},
        // And of the height's: H + 3 = 8388610.5 rounds to 8388610, plus 1 gives 8388611; H + (3 + 1) would
        // give 8388612.
        {0.5f, Gdiplus::RectF(0.0f, 0.0f, 100.0f, 8388607.5f), 200, 795, 20, 3, 105, 8388611},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        g_dpiScale = c.scale;
        EXPECT_EQ(StripLeftAfterResize(1000, DpiScale(kStripRightGap), c.stripWidth), c.stripLeft);
        EXPECT_EQ(DpiScale(kStripHeight), c.stripHeight);
        const TitleLayout layout = ComputeTitleLayout(c.measured, 1000, DpiScale(kTitleTop), DpiScale(kPartExtraWidth),
                                                      DpiScale(kPartExtraHeight));
        EXPECT_EQ(layout.titleRect.X, c.measured.X);
        EXPECT_EQ(layout.titleRect.Y, static_cast<float>(c.titleTop));
        EXPECT_EQ(layout.titleRect.Width, 1000.0f);
        EXPECT_EQ(layout.titleRect.Height, c.measured.Height);
        EXPECT_EQ(layout.partRect.left, 0);
        EXPECT_EQ(layout.partRect.top, 0);
        EXPECT_EQ(layout.partRect.right, c.partRight);
        EXPECT_EQ(layout.partRect.bottom, c.partBottom);
    }
    g_dpiScale = 1.0f;
}

TEST(TitlebarLayoutTest, ScalingSaturatesInsteadOfOverflowing)
{
    g_dpiScale = 1.0e30f;
    EXPECT_EQ(DpiScale(710.0f), INT_MAX);
    EXPECT_EQ(DpiScale(-2.0f), INT_MIN);
    g_dpiScale = 1.0f;
    EXPECT_EQ(TruncateToInt(-2.9f), -2);
    EXPECT_FALSE(IsUsableDpiScale(0.0f));
    EXPECT_TRUE(IsUsableDpiScale(1.25f));
}
