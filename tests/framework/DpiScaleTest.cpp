// The one scaling rule: trunc(design x factor) with the product in single precision, saturated.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "winframe/DpiScale.h"

using WTL::DpiScale;

TEST(DpiScaleTest, TruncatesTheSinglePrecisionProductTowardZero)
{
    struct Case {
        float design;
        float factor;
        int pixels;
    };
    const Case cases[] = {
        {40.0f, 1.0f, 40},
        {15.0f, 1.25f, 18},   // 18.75
        {710.0f, 1.25f, 887}, // 887.5
        // The product rounded to single first: 20 x 1.15f is 22.99999952... exactly but 23.0f in single
        // precision; 15 x 1.4f and 40 x 1.3f likewise land on whole numbers only in single precision.
        {20.0f, 1.15f, 23},
        {15.0f, 1.4f, 21},
        {40.0f, 1.3f, 52},
        // Toward zero, also for negative design values.
        {-2.0f, 1.25f, -2},   // -2.5
        {-2.0f, 1.5f, -3},
        {10.0f, 0.05f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.design << " x " << c.factor);
        EXPECT_EQ(DpiScale(c.factor).Scaled(c.design), c.pixels);
    }
    EXPECT_EQ(DpiScale().Factor(), 1.0f);
    EXPECT_EQ(DpiScale().Scaled(710.0f), 710);
    EXPECT_EQ(DpiScale(1.75f).Factor(), 1.75f);
}

TEST(DpiScaleTest, SaturatesAtTheEndsOfTheIntRange)
{
    EXPECT_EQ(DpiScale(1.0e30f).Scaled(710.0f), INT_MAX);
    EXPECT_EQ(DpiScale(1.0e30f).Scaled(-2.0f), INT_MIN);
    EXPECT_EQ(DpiScale(std::numeric_limits<float>::quiet_NaN()).Scaled(40.0f), 0);
    EXPECT_EQ(DpiScale(std::numeric_limits<float>::infinity()).Scaled(40.0f), INT_MAX);
    // The largest float below 2^31 still converts.
    EXPECT_EQ(WTL::TruncateToInt(2147483520.0f), 2147483520);
    EXPECT_EQ(WTL::TruncateToInt(2147483648.0f), INT_MAX);
    EXPECT_EQ(WTL::TruncateToInt(-2.9f), -2);
    EXPECT_EQ(WTL::ClampToInt(static_cast<long long>(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(WTL::ClampToInt(static_cast<long long>(INT_MIN) - 1), INT_MIN);
    EXPECT_EQ(WTL::ClampToInt(-17), -17);
}

TEST(DpiScaleTest, OnlyFinitePositiveFactorsAreUsable)
{
    const float usable[] = {1.0f, 1.25f, 0.01f, 1.0e30f, std::numeric_limits<float>::denorm_min()};
    for (float factor : usable)
        EXPECT_TRUE(DpiScale::IsUsable(factor)) << factor;
    const float unusable[] = {0.0f, -0.0f, -1.5f, std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float factor : unusable)
        EXPECT_FALSE(DpiScale::IsUsable(factor)) << factor;
}
