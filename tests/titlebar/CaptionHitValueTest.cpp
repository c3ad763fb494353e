// The caption's hit-test codes as a value: rectangles and a point in, the code out, in both reading
// directions, with the maximised window's Close reaching the bar's corner.
#include <windows.h>

#include <gtest/gtest.h>

#include "libTitle/geometry/CaptionHit.h"

namespace {

// A bar of 1000 x 40 at (100, 50) on screen; its buttons 24 x 24 at y = 58, 15 apart, Close 10 pixels
// short of the outer edge.
constexpr RECT kBar = {100, 50, 1100, 90};
// Screen coordinates, with right and bottom exclusive as usual for a RECT: the last column of this
// button is 923, and the 15 columns from 924 to 938 belong to no button.
constexpr RECT kMinLtr = {900, 58, 924, 82};
constexpr RECT kMaxLtr = {939, 58, 963, 82};
constexpr RECT kCloseLtr = {978, 58, 1002, 82};
// The mirror: Close outermost at the left.
constexpr RECT kCloseRtl = {198, 58, 222, 82};
// Each mirrored edge is 1200 (the bar's left plus its right) minus the opposite edge: 1200 - 963 =
// 237 and 1200 - 939 = 261.
constexpr RECT kMaxRtl = {237, 58, 261, 82};
constexpr RECT kMinRtl = {276, 58, 300, 82};

struct Case {
    const char* name;
    POINT point;
    bool rightToLeft;
    bool maximized;
    // Set when a control of the bar, such as a tab, lies under the point; a point inside the bar
    // then answers HTCLIENT instead of HTCAPTION.
    bool overControl;
    LRESULT expected;
};

// The rows pin the edges on both sides. Close ends at x = 1002, so 1001 hits and 1002 is caption.
// Maximised, Close grows up to the bar's top and out to its outer end but not downwards: at x =
// 1060, y = 81 still closes and y = 82 is caption. The other buttons do not grow.
const Case kCases[] = {
    {"minimise", {912, 70}, false, false, false, HTMINBUTTON},
    {"maximise", {950, 70}, false, false, false, HTMAXBUTTON},
    {"close", {990, 70}, false, false, false, HTCLOSE},
    {"close's last column", {1001, 81}, false, false, false, HTCLOSE},
    {"just right of close", {1002, 70}, false, false, false, HTCAPTION},
    {"between the buttons", {930, 70}, false, false, false, HTCAPTION},
    {"free bar", {500, 60}, false, false, false, HTCAPTION},
    {"over a tab", {150, 70}, false, false, true, HTCLIENT},
    {"outside the bar", {500, 95}, false, false, false, HTCLIENT},
    {"corner, not maximised", {1099, 50}, false, false, false, HTCAPTION},
    {"corner, maximised", {1099, 50}, false, true, false, HTCLOSE},
    {"above close, maximised", {980, 50}, false, true, false, HTCLOSE},
    {"right of close, maximised", {1060, 81}, false, true, false, HTCLOSE},
    {"below close's bottom, maximised", {1060, 82}, false, true, false, HTCAPTION},
    {"above maximise, maximised", {950, 50}, false, true, false, HTCAPTION},
    {"maximise, maximised", {950, 70}, false, true, false, HTMAXBUTTON},
    {"right to left: close", {210, 70}, true, false, false, HTCLOSE},
    {"right to left: maximise", {250, 70}, true, false, false, HTMAXBUTTON},
    {"right to left: minimise", {288, 70}, true, false, false, HTMINBUTTON},
    {"right to left: corner, not maximised", {100, 50}, true, false, false, HTCAPTION},
    {"right to left: corner, maximised", {100, 50}, true, true, false, HTCLOSE},
    {"right to left: the other corner, maximised", {1099, 50}, true, true, false, HTCAPTION},
    {"right to left: left of close, maximised", {150, 81}, true, true, false, HTCLOSE},
};

} // namespace

TEST(CaptionHit, EachPartOfTheBarAnswersItsCode)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CaptionHitInput input;
        input.point = c.point;
        input.bar = kBar;
        // The rectangles and the direction must switch together, because the direction decides
        // towards which end a maximised Close grows.
        input.minimize = c.rightToLeft ? kMinRtl : kMinLtr;
        input.maximize = c.rightToLeft ? kMaxRtl : kMaxLtr;
        input.close = c.rightToLeft ? kCloseRtl : kCloseLtr;
        input.maximized = c.maximized;
        input.overControl = c.overControl;
        input.direction = c.rightToLeft ? ReadingDirection::RightToLeft : ReadingDirection::LeftToRight;
        EXPECT_EQ(CaptionHit(input), c.expected);
    }
}

TEST(CaptionHit, AButtonThatIsNotShownIsCaption)
{
    CaptionHitInput input;
    input.bar = kBar;
    input.close = kCloseLtr;
    // The point lies inside kMaxLtr, but input.maximize was never filled in, so no button claims
    // it.
    input.point = {950, 70}; // where maximise would be
    EXPECT_EQ(CaptionHit(input), HTCAPTION);
    input.maximized = true;
    // The table expects HTCLOSE for this same corner when Close has a rectangle; an empty one must
    // not be stretched to the corner.
    input.close = RECT{};
    input.point = {1099, 50}; // no Close, no corner
    EXPECT_EQ(CaptionHit(input), HTCAPTION);
}
