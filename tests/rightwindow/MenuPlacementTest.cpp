// Where the settings menu goes for an anchor point: on a monitor as given, off every monitor with x
// pulled into the nearest monitor's work area; y is never changed.
#include <gtest/gtest.h>

#include "winframe/CMenu.h"

namespace {

TEST(MenuPlacement, AnchorPointsOnAndOffTheMonitor)
{
    const POINT origin = {0, 0};
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info));
    const RECT m = info.rcMonitor;
    const RECT w = info.rcWork;
    const int midX = (w.left + w.right) / 2;
    const int midY = (w.top + w.bottom) / 2;

    struct Case {
        const char* name;
        POINT anchor;
        int x;
    };
    const Case cases[] = {
        {"centre", {midX, midY}, midX},
        {"work area's left edge", {w.left, midY}, w.left},
        {"last column of the monitor", {m.right - 1, midY}, m.right - 1},
        {"bottom-right pixel of the monitor", {m.right - 1, m.bottom - 1}, m.right - 1},
        {"left of the monitor", {m.left - 50, midY}, w.left},
        {"just left of the monitor", {m.left - 1, midY}, w.left},
        {"right of the monitor", {m.right + 50, midY}, w.right},
        {"first column right of the monitor", {m.right, midY}, w.right},
        {"below the monitor, x inside", {midX, m.bottom + 100}, midX},
        {"below and right of the monitor", {m.right + 50, m.bottom + 100}, w.right},
        {"above and left of the monitor", {m.left - 300, m.top - 20}, w.left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WTL::FixTrackMenuPopupX(c.anchor.x, c.anchor.y), c.x);
    }
}

} // namespace
