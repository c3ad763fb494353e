// The scoped menu and the anchor correction of its TrackPopupMenu.
#include "winframe/CMenu.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ScopedMenu, DestroysItsMenuOnScopeExit)
{
    HMENU handle = nullptr;
    {
        WTL::CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        // A plain copy of the handle without ownership, used to query the menu after its owner is
        // gone.
        handle = menu;
        EXPECT_TRUE(menu.AppendMenu(MF_STRING, 1, L"one"));
        EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
        EXPECT_TRUE(::IsMenu(handle));
        // A separator counts as an item, so the two calls give 2.
        EXPECT_EQ(::GetMenuItemCount(handle), 2);
    }
    EXPECT_FALSE(::IsMenu(handle));
}

TEST(ScopedMenu, DestroysItsMenuWhenAnExceptionLeavesTheScope)
{
    HMENU handle = nullptr;
    try {
        WTL::CMenu menu;
        menu.CreatePopupMenu();
        handle = menu;
        // Stack unwinding destroys the menu object before the handler is entered, so the check
        // after the try block sees the result.
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    // IsMenu is also false for null; without this line a failed creation would pass the next
    // check.
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(::IsMenu(handle));
}

TEST(ScopedMenu, AdoptsAMenuAndDestroysItOnce)
{
    const HMENU handle = ::CreatePopupMenu();
    WTL::CMenu menu(handle);
    // Destroying also clears the stored handle. That makes the second call return false and leaves
    // the destructor nothing to free.
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(::IsMenu(handle));
    EXPECT_FALSE(menu.DestroyMenu());
    EXPECT_EQ(static_cast<HMENU>(menu), nullptr);

    WTL::CMenu empty; // nothing to destroy
    EXPECT_FALSE(empty.DestroyMenu());
}

TEST(ScopedMenu, RecreatingDestroysThePreviousMenu)
{
    WTL::CMenu menu;
    menu.CreatePopupMenu();
    // Taken before the second creation, which replaces the handle inside the object.
    const HMENU first = menu;
    menu.CreatePopupMenu();
    EXPECT_FALSE(::IsMenu(first));
    EXPECT_TRUE(::IsMenu(menu));
}

namespace {

// The anchor is in screen coordinates. There is no expected y, since the correction yields x
// alone.
struct AnchorCase {
    const char* name;
    int x;
    int y;
    int expectedX;
};

} // namespace

// The monitor answers as TrackPopupMenu reads them from the real desktop, and the x they give.
TEST(MenuAnchorMonitorOnScreen, PointsOnAMonitorStayAndPointsOffItArePulledIntoTheWorkArea)
{
    const POINT origin = {0, 0};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &monitor));
    // The two rectangles play different parts: the full monitor decides whether a point is on
    // screen, the work area gives the edge it is pulled to. They differ where a taskbar takes
    // space.
    const RECT screen = monitor.rcMonitor;
    const RECT work = monitor.rcWork;
    // One monitor (Xvfb): every point outside it is on no monitor.
    ASSERT_EQ(::GetSystemMetrics(SM_CMONITORS), 1);
    const int midX = (screen.left + screen.right) / 2;
    const int midY = (screen.top + screen.bottom) / 2;

    // With a monitor and work area from 0 to 1024, x = 1064 gives 1024 and x = -40 gives 0. The
    // right edge is exclusive: 1023 stays as it is, while 1024 is already off the monitor and is
    // pulled to the work area's right, here the same number. Points above or below with an x
    // inside the work area keep that x.
    const AnchorCase cases[] = {
        {"centre", midX, midY, midX},
        {"top-left corner", screen.left, screen.top, screen.left},
        {"near the right work-area edge", work.right - 1, midY, work.right - 1},
        {"bottom-right pixel", screen.right - 1, screen.bottom - 1, screen.right - 1},
        {"near the left work-area edge", work.left + 1, work.bottom - 1, work.left + 1},
        {"left of the monitor", screen.left - 40, midY, work.left},
        {"far left", screen.left - 5000, midY, work.left},
        {"right of the monitor", screen.right + 40, midY, work.right},
        {"just past the right edge", screen.right, midY, work.right},
        {"below, x on the monitor: unchanged", midX, screen.bottom + 30, midX},
        {"above, x on the monitor: unchanged", midX, screen.top - 30, midX},
        {"below and left", screen.left - 10, screen.bottom + 30, work.left},
        {"above and right", screen.right + 10, screen.top - 30, work.right},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT anchor = {c.x, c.y};
        const WTL::MenuAnchorMonitor answer = WTL::QueryMenuAnchorMonitor(anchor);
        // Left and top belong to the monitor, right and bottom do not, as MonitorFromPoint sees
        // it.
        const bool onScreen = c.x >= screen.left && c.x < screen.right && c.y >= screen.top && c.y < screen.bottom;
        EXPECT_EQ(answer.onMonitor, onScreen);
        // The nearest monitor is looked up just for points that are on none, so nearestWork is
        // compared in that case alone.
        EXPECT_EQ(answer.nearestKnown, !onScreen);
        if (!onScreen) {
            EXPECT_EQ(answer.nearestWork.left, work.left);
            EXPECT_EQ(answer.nearestWork.right, work.right);
        }
        EXPECT_EQ(WTL::CorrectedMenuX(anchor, answer), c.expectedX);
    }
}
