// The focus ring's colour as a value: the control's own ink where it stands out 3:1 from both the fill
// and the bar, else black or white, whichever stands out more from the nearer of the two.
#include "hostlibs/ModuleView/FocusRing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(0x30, 0x96, 0xFA);
constexpr COLORREF kDarkBar = RGB(0x2B, 0x2F, 0x36);
constexpr COLORREF kTabText = RGB(0xA0, 0xA6, 0xB0);

TEST(FocusRingColour, InkThatStandsOutElseTheBetterOfBlackAndWhite)
{
    struct Case {
        const char* what;
        COLORREF ink;
        COLORREF fill;
        COLORREF bar;
        COLORREF ring;
    };
    const Case cases[] = {
        {"the label's colour on a dark tab", kTabText, kDarkBar, kDarkBar, kTabText},
        {"no ink on a dark bar", CLR_INVALID, kDarkBar, kDarkBar, kWhite},
        {"no ink on a light bar", CLR_INVALID, kWhite, kWhite, kBlack},
        {"highlight text on the highlight, on a white bar", kWhite, kHighlight, kWhite, kBlack},
        {"ink too close to the fill", RGB(0x40, 0x44, 0x4A), kDarkBar, kDarkBar, kWhite},
        {"ink too close to the bar", kWhite, RGB(0x60, 0x60, 0x60), RGB(0xF0, 0xF0, 0xF0), kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const COLORREF ring = FocusRing::ColourAgainst(c.ink, c.fill, c.bar);
        EXPECT_EQ(c.ring, ring);
        EXPECT_GE(WTL::ContrastRatio(ring, c.fill), FocusRing::kLeastContrast);
        EXPECT_GE(WTL::ContrastRatio(ring, c.bar), FocusRing::kLeastContrast);
    }
}

// No colour reaches 3:1 against a light fill on a very dark bar: the ring takes the one whose weaker
// contrast is the larger.
TEST(FocusRingColour, WhereNothingReachesThreeToOneTheWeakerContrastIsTheLargest)
{
    const COLORREF fill = RGB(0xA0, 0xA0, 0xA0);
    const COLORREF bar = RGB(0x10, 0x10, 0x10);
    const COLORREF ring = FocusRing::ColourAgainst(CLR_INVALID, fill, bar);
    const auto weaker = [&](COLORREF c) { return std::min(WTL::ContrastRatio(c, fill), WTL::ContrastRatio(c, bar)); };
    EXPECT_GE(weaker(ring), weaker(ring == kBlack ? kWhite : kBlack));
}

TEST(FocusRingThickness, TwoPixelsAtLeastAndTwoDesignPixelsAtTheScale)
{
    struct Case {
        float scale;
        int pixels;
    };
    for (const Case c : {Case{1.0f, 2}, Case{1.25f, 2}, Case{1.5f, 3}, Case{1.75f, 3}, Case{2.0f, 4}, Case{0.5f, 2}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(c.pixels, FocusRing::Thickness(WTL::DpiScale(c.scale)));
    }
}

} // namespace
