// A hundred DPI changes there and back: the process holds no more GDI objects, windows or heap memory
// than after the first round trip.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/dpichange/ScaledHost.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ProcessHoldings.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::MessagePump;
using Holdings = testsupport::ProcessHoldings;

constexpr int kRoundTrips = 100;
constexpr int kDesignWidth = 560;
// Heap bytes that may come and go between two counts without anything being kept (allocator and runtime
// bookkeeping; none was seen here). A round trip that kept as little as 100 bytes would exceed it ten
// times over within a hundred trips.
constexpr long long kHeapSlack = 1024;

TEST(DpiRoundTripTest, AHundredRoundTripsBetween100And200PercentHoldNoMoreThanTheFirst)
{
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    RecordingHost host;
    ScaledHost scaled(host);
    testsupport::TestWindow::Options options;
    options.clientWidth = 1240;
    options.clientHeight = 100;
    options.show = true;
    testsupport::TestWindow parent(options);
    scaled.SetScale(1.0f);
    host.Register(module);
    const HWND bar = host.CreateTitlebar(parent, RECT{0, 0, kDesignWidth, 40}, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    host.ChangeSize(kDesignWidth);

    // The host's side of one change: new answers, the command, the old ones freed, the resize, a paint.
    const auto change = [&](float scale) {
        scaled.SetScale(scale);
        const int width = WTL::DpiScale(scale).Scaled(static_cast<float>(kDesignWidth));
        const RECT place = {0, 0, width, scaled.BarHeight()};
        const int64_t value = scaled.SendDpiChanged(&place);
        scaled.FreeRetired();
        host.ChangeSize(width);
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MessagePump::PumpPending();
        host.ClearReceived();
        return value;
    };
    ASSERT_EQ(change(2.0f), 1);
    ASSERT_EQ(change(1.0f), 1);
    const Holdings first = Holdings::Now();
    ASSERT_GE(first.gdiObjects, 0) << "GDI objects cannot be counted here";
    for (int trip = 1; trip < kRoundTrips; ++trip) {
        ASSERT_EQ(change(2.0f), 1);
        ASSERT_EQ(change(1.0f), 1);
    }
    const Holdings last = Holdings::Now();
    EXPECT_LE(last.gdiObjects, first.gdiObjects);
    EXPECT_LE(last.windows, first.windows);
    EXPECT_LE(last.heapBytes, first.heapBytes + kHeapSlack)
        << "heap bytes after the first round trip " << first.heapBytes << ", after " << kRoundTrips << " "
        << last.heapBytes;
    ::DestroyWindow(parent);
}

} // namespace
