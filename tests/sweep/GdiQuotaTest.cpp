// A process at its GDI object limit: the bar is made and repainted while only a few objects can still be
// made. Nothing crashes, and once objects can be made again the bar's next repaint shows its background
// and caption buttons as a bar made in a process with room.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/support/ButtonImages.h"
#include "tests/support/CoutCapture.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModuleCopy.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr int kWidth = 1000;
constexpr int kHeight = 40;
// The caption button strip at the bar's right end, at 100 %: seven buttons.
constexpr int kStripWidth = 300;
// Objects left to make once the process is at its limit.
constexpr size_t kLeft = 8;
// Wine's table ends at 64 Ki handles; Windows' quota is 10,000 by default.
constexpr size_t kMostHeld = 70000;

void Repaint(HWND bar)
{
    ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MessagePump::PumpPending();
}

} // namespace

TEST(GdiQuota, TheBarIsMadeAndRepaintedWithOnlyAFewObjectsLeft)
{
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    RecordingHost host;
    testsupport::ButtonImages images;
    images.AddAll(host.Images(), 24, 24);
    host.Register(module);
    testsupport::TestWindow parent(testsupport::TestWindow::Options{1200, 3 * kHeight});
    parent.Show();
    CoutCapture cout;
    // The host's fonts first, so that the answers need no object of their own later.
    host.SetShareGdiplusFont(true);

    std::vector<HBRUSH> held;
    held.reserve(kMostHeld);
    while (held.size() < kMostHeld) {
        const HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
        if (!brush)
            break;
        held.push_back(brush);
    }
    ASSERT_LT(held.size(), kMostHeld) << "no GDI object limit reached";
    for (size_t i = 0; i < kLeft && !held.empty(); ++i) {
        ::DeleteObject(held.back());
        held.pop_back();
    }
    const HWND bar = host.CreateTitlebar(parent, RECT{0, 0, kWidth, kHeight}, L"Gearloft Studio");
    host.ChangeSize(kWidth);
    if (::IsWindow(bar))
        Repaint(bar);
    std::printf("%zu objects held; the bar made with %zu left\n", held.size(), kLeft);

    for (HBRUSH brush : held)
        ::DeleteObject(brush);
    held.clear();
    ASSERT_TRUE(::IsWindow(bar));
    Repaint(bar);
    host.ChangeSize(kWidth);
    Repaint(bar);

    // A bar made in the same process with room, beside it.
    ModuleCopy fresh(host);
    ASSERT_TRUE(fresh.IsLoaded());
    const HWND reference = fresh.CreateTitlebar(parent, RECT{0, 2 * kHeight, kWidth, 3 * kHeight}, L"Gearloft Studio");
    fresh.ChangeSize(kWidth);
    Repaint(reference);
    const WindowCapture made = WindowCapture(bar);
    const WindowCapture expected = WindowCapture(reference);
    ASSERT_EQ(made.Width(), expected.Width());
    // The caption buttons are as in a bar made with room. The tabs, whose labels could not be measured
    // while no object could be made, keep the size they got then, and the title is centred beside them.
    int different = 0;
    for (int y = 0; y < made.Height(); ++y) {
        for (int x = kWidth - kStripWidth; x < made.Width(); ++x)
            different += made.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(0, different);
    EXPECT_EQ(expected.Pixel(kWidth / 2, 1), made.Pixel(kWidth / 2, 1)) << "the background";
    ::DestroyWindow(parent);
}
