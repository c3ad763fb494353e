// The title bar's geometry rules as values (white-box: the module's objects linked in).
#include <gtest/gtest.h>

#include <climits>

#include "libTitle/titlebar/TitlebarLayout.h"
#include "tests/support/GeometryPrinting.h"
#include "winframe/DpiScale.h"

using namespace TitlebarDesign;
using WTL::DpiScale;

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
    const RECT bar = {0, 0, 1000, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const DpiScale scale(c.scale);
        EXPECT_EQ(StripRectAtCreation(bar, scale), (RECT{c.stripLeft, 0, 1000, c.stripHeight}));
        EXPECT_EQ(scale.Scaled(kTabHMargin), c.hMargin);
        EXPECT_EQ(scale.Scaled(kTabVMargin), c.vMargin);
        EXPECT_EQ(scale.Scaled(kFirstTabX), c.firstTabX);
        // A tab 30 high ends `-drop` rows below the bar's bottom edge.
        EXPECT_EQ(PlaceTabVertically(RECT{10, 0, 90, 30}, bar, scale), (RECT{10, 10 - c.drop, 90, 40 - c.drop}));
    }
}

TEST(TitlebarLayoutTest, TabHangsBelowTheBarByTheDrop)
{
    // Bar 40 high, tab 30 high at 100 %: top 12, bottom 42, two rows clipped.
    EXPECT_EQ(PlaceTabVertically(RECT{10, 0, 90, 30}, RECT{0, 0, 1000, 40}, DpiScale(1.0f)), (RECT{10, 12, 90, 42}));
    // Only the bar's height counts, not where its rectangle starts.
    EXPECT_EQ(PlaceTabVertically(RECT{0, 5, 50, 25}, RECT{3, 100, 500, 160}, DpiScale(1.5f)), (RECT{0, 43, 50, 63}));
}

TEST(TitlebarLayoutTest, SecondTabStartsAtTheGivenX)
{
    EXPECT_EQ(ShiftTabToX(RECT{0, 0, 75, 30}, 120), (RECT{120, 0, 195, 30}));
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
        const DpiScale scale(c.scale);
        EXPECT_EQ(StripRectAfterResize(1000, c.stripWidth, scale),
                  (RECT{c.stripLeft, 0, c.stripLeft + c.stripWidth, c.stripHeight}));
        const Gdiplus::RectF title(c.measured.X, static_cast<float>(c.titleTop), 1000.0f, c.measured.Height);
        EXPECT_EQ(ComputeTitleLayout(c.measured, 1000, scale),
                  (TitleLayout{title, RECT{0, 0, c.partRight, c.partBottom}}));
    }
}

// Right to left the part area and the title band are the mirror within the bar: the part area at the
// top right, the band starting as far left of the bar as the measured box starts right of its edge.
TEST(TitlebarLayoutTest, RightToLeftTitleLayoutIsTheMirror)
{
    struct Case {
        float scale;
        Gdiplus::RectF measured;
        int barWidth;
    };
    const Case cases[] = {
        {1.0f, Gdiplus::RectF(2.5f, 0.0f, 100.25f, 19.5f), 1000},
        {1.25f, Gdiplus::RectF(2.5f, 0.0f, 100.25f, 19.5f), 1000},
        {1.5f, Gdiplus::RectF(0.0f, 0.0f, 230.0f, 28.0f), 1500},
        {1.75f, Gdiplus::RectF(1.0f, 0.0f, 99.0f, 30.0f), 777},
        {2.0f, Gdiplus::RectF(2.5f, 0.0f, 100.25f, 19.5f), 2000},
        {1.0f, Gdiplus::RectF(0.0f, 0.0f, 0.0f, 0.0f), 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const DpiScale scale(c.scale);
        const TitleLayout ltr = ComputeTitleLayout(c.measured, c.barWidth, scale);
        const TitleLayout rtl = ComputeTitleLayout(c.measured, c.barWidth, scale, WTL::ReadingDirection::RightToLeft);
        EXPECT_EQ(rtl.partRect, (RECT{c.barWidth - ltr.partRect.right, 0, c.barWidth, ltr.partRect.bottom}));
        EXPECT_EQ(rtl.titleRect.X + rtl.titleRect.Width, static_cast<float>(c.barWidth) - ltr.titleRect.X);
        EXPECT_EQ(rtl.titleRect.Y, ltr.titleRect.Y);
        EXPECT_EQ(rtl.titleRect.Width, ltr.titleRect.Width);
        EXPECT_EQ(rtl.titleRect.Height, ltr.titleRect.Height);
        // The band's centre is the mirror of the left-to-right centre.
        EXPECT_FLOAT_EQ(rtl.titleRect.X + rtl.titleRect.Width / 2.0f,
                        static_cast<float>(c.barWidth) - (ltr.titleRect.X + ltr.titleRect.Width / 2.0f));
    }
}

TEST(TitlebarLayoutTest, ScalingSaturatesInsteadOfOverflowing)
{
    const DpiScale huge(1.0e30f);
    EXPECT_EQ(huge.Scaled(710.0f), INT_MAX);
    EXPECT_EQ(huge.Scaled(-2.0f), INT_MIN);
    EXPECT_EQ(WTL::TruncateToInt(-2.9f), -2);
}
