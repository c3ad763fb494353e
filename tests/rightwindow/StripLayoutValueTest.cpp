// Where the settings menu opens when its anchor is off the screen, as a value: no window.
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/GeometryPrinting.h"
#include "winframe/CMenu.h"
#include "winframe/DpiScale.h"

using WTL::DpiScale;

namespace {

// The off-screen correction from the monitor answers: on a monitor the anchor stays; on none its x is
// pulled into the nearest monitor's work area, and y is never changed.
TEST(StripLayoutValueTest, MenuCorrectionPullsAnOffScreenAnchorIntoTheWorkArea)
{
    // A work area narrower than its monitor (a task bar at the right), on a second monitor left of the
    // primary one.
    const RECT work = {-1920, 0, -200, 1040};
    struct Case {
        const char* name;
        POINT anchor;
        WTL::MenuAnchorMonitor monitor;
        int x;
    };
    const Case cases[] = {
        {"on a monitor, even outside the work area", {-100, 500}, {true, false, {}}, -100},
        {"right of the work area", {50, 500}, {false, true, work}, -200},
        {"on the work area's right edge", {-200, 500}, {false, true, work}, -200},
        {"left of the work area", {-5000, 500}, {false, true, work}, -1920},
        {"below, x inside", {-1000, 3000}, {false, true, work}, -1000},
        {"no nearest monitor", {5000, 500}, {false, false, {}}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WTL::CorrectedMenuX(c.anchor, c.monitor), c.x);
    }
}

} // namespace
