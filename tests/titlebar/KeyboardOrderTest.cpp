// The bar's keyboard order as a value: where Tab and Shift+Tab go from each stop, round the ends, and
// from a place outside the order.
#include "libTitle/titlebar/KeyboardOrder.h"

#include <gtest/gtest.h>

namespace {

struct OrderCase {
    int count;
    int current;
    bool backwards;
    int next;
};

TEST(KeyboardOrder, TabAndShiftTabGoRoundTheStops)
{
    const OrderCase cases[] = {
        {7, 0, false, 1},  // the tab row on to the first caption button
        {7, 5, false, 6},
        {7, 6, false, 0},  // from close round to the tab row
        {7, 0, true, 6},   // from the tab row back to close
        {7, 3, true, 2},
        {1, 0, false, 0},  // a single stop keeps the focus
        {1, 0, true, 0},
        {7, -1, false, 0}, // from outside the order: the first stop, or backwards the last
        {7, -1, true, 6},
        {7, 7, false, 0},
        {0, 0, false, -1}, // nothing can take the focus
        {0, -1, true, -1},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " stops, from " << c.current << (c.backwards ? " back" : ""));
        EXPECT_EQ(c.next, NextKeyboardStop(c.count, c.current, c.backwards));
    }
}

} // namespace
