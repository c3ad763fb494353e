// The host's DPI answer, one process per case (the scale is taken once per process). The strip is
// created at x = trunc(710 x scale) with height trunc(40 x scale): where the scale shows first.
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/TitlebarFixture.h"

namespace {

struct DpiCase {
    const char* name;
    bool answer;
    float scale;
    int stripLeft;
    int stripHeight;
};

const DpiCase kCases[] = {
    {"Scale100", true, 1.0f, 710, 40},
    {"Scale125", true, 1.25f, 887, 50},
    {"Scale150", true, 1.5f, 1065, 60},
    {"Scale200", true, 2.0f, 1420, 80},
    // Unusable answers leave every size at 100 %.
    {"NaN", true, std::numeric_limits<float>::quiet_NaN(), 710, 40},
    {"PlusInfinity", true, std::numeric_limits<float>::infinity(), 710, 40},
    {"MinusInfinity", true, -std::numeric_limits<float>::infinity(), 710, 40},
    {"Zero", true, 0.0f, 710, 40},
    {"MinusOne", true, -1.0f, 710, 40},
    {"NoAnswer", false, 0.0f, 710, 40},
};

class DpiAnswerTest : public TitlebarFixture, public ::testing::WithParamInterface<DpiCase> {};

} // namespace

TEST_P(DpiAnswerTest, ScalesTheTitlebarOrKeeps100Percent)
{
    const DpiCase& c = GetParam();
    if (c.answer)
        host.SetDpiScale(c.scale);
    else
        host.SetNoDpiAnswer();
    HWND bar = CreateBar(1600, 80);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(host.Count("LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT"), 1);
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    const RECT rect = RectInParent(strip);
    EXPECT_EQ(rect.left, c.stripLeft);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom - rect.top, c.stripHeight);
}

INSTANTIATE_TEST_SUITE_P(Answers, DpiAnswerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DpiCase>& info) { return std::string(info.param.name); });
