// The plain C header's size rule against the module's own (WTL::DpiScale, single precision in SSE
// registers): the rule is compiled once as C++ here and once as C for the x87 (SizeRuleX87.c), and both
// must give the module's size for every design size and scale of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "libTitle/libTitle.h"
#include "winframe/DpiScale.h"

extern "C" {
int X87RuleScaled(int design, float scale);
int X87RuleScaledPercent(int design, int percent);
int X87NaiveScaled(int design, float scale);
}

namespace {

// The design sizes of the bar and its answers, the negative tab drop, and large values.
const int kDesigns[] = {-2, -1, 0, 1, 2, 8, 10, 15, 16, 20, 24, 30, 40, 710, 800, 1000, 4095, 123457, 16777217,
                        -16777217, 2147483647, -2147483647 - 1};

std::vector<float> Scales()
{
    std::vector<float> scales = {0.5f, 0.75f, 1.0f, 1.15f, 1.25f, 1.3f, 1.5f, 1.75f, 2.0f, 2.25f, 3.0f, 4.0f,
                                 1e-30f, 1e30f, -1.5f, 0.0f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    for (int percent = 50; percent <= 400; ++percent)
        scales.push_back(static_cast<float>(percent) / 100.0f);
    return scales;
}

int ModuleSize(int design, float scale) { return WTL::DpiScale(scale).Scaled(static_cast<float>(design)); }

} // namespace

TEST(SizeRule, GivesTheModulesSizeForEveryScaleInCxxAndOnTheX87)
{
    for (float scale : Scales()) {
        for (int design : kDesigns) {
            SCOPED_TRACE(testing::Message() << design << " x " << scale);
            const int expected = ModuleSize(design, scale);
            EXPECT_EQ(LibTitleScaled(design, scale), expected);
            EXPECT_EQ(X87RuleScaled(design, scale), expected);
        }
    }
}

TEST(SizeRule, GivesTheModulesSizeForEveryPercentAnswer)
{
    for (int percent = -5; percent <= 1000; ++percent) {
        // The module's handling of a percent answer: used when positive, else 100 % stays.
        const float scale = percent > 0 ? static_cast<float>(percent) / 100.0f : 1.0f;
        for (int design : kDesigns) {
            SCOPED_TRACE(testing::Message() << design << " at " << percent << " %");
            const int expected = ModuleSize(design, scale);
            EXPECT_EQ(LibTitleScaledPercent(design, percent), expected);
            EXPECT_EQ(X87RuleScaledPercent(design, percent), expected);
        }
    }
}

// Why the rule exists: the x87 keeps 40 x 1.15f in 80 bits, 45.99999..., and truncates to 45.
TEST(SizeRule, TheNaiveProductOnTheX87IsAPixelShortWhereTheRuleIsNot)
{
    EXPECT_EQ(ModuleSize(40, 1.15f), 46);
    EXPECT_EQ(X87NaiveScaled(40, 1.15f), 45);
    EXPECT_EQ(X87RuleScaled(40, 1.15f), 46);
    EXPECT_EQ(X87RuleScaledPercent(40, 115), 46);
}
