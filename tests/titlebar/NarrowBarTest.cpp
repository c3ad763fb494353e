// However narrow the bar, the caption buttons stay whole and take the clicks, through the real DLL: the
// strip at the bar's end down to its own width and gap, at the bar's start below that; the tabs give
// way, each once it would come within trunc(8 x scale) of the strip; and LIBTITLE_COMMAND_GET_MIN_WIDTH
// answers the narrowest bar that still shows every tab.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/ButtonImages.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/TitlebarFixture.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::MessagePump;

class NarrowBarTest : public TitlebarFixture, public ::testing::WithParamInterface<float> {
protected:
    static HWND Strip(HWND bar) { return ChildWithId(bar, 0); }
};

// The window that a click at `point` (in `window`'s client coordinates) reaches among its visible children.
HWND ChildAt(HWND window, POINT point) { return ::ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE); }

} // namespace

TEST_P(NarrowBarTest, TheButtonsStayWholeAndTheTabsGiveWay)
{
    const float scale = GetParam();
    const WTL::DpiScale dpi(scale);
    testsupport::ButtonImages images;
    images.AddAll(host.Images(), 24, 24);
    host.SetAnswer(LIBTITLE_COMMAND_MODULE_LOADED, [](ModuleCommand& record) { record.value = 1; });
    host.SetDpiScale(scale);
    ShowParent();
    HWND bar = CreateBar(1000, dpi.Scaled(40.0f), L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    host.ChangeSize(1000);
    HWND strip = Strip(bar);
    HWND first = ChildWithId(bar, 5000);
    HWND second = ChildWithId(bar, 5001);
    ASSERT_TRUE(strip && first && second);
    const LONG stripWidth = ClientSize(strip).cx;
    const int gap = dpi.Scaled(10.0f);
    const int clearance = dpi.Scaled(8.0f);
    const LONG firstRight = RectInParent(first).right;
    const LONG secondRight = RectInParent(second).right;

    const int minWidth = static_cast<int>(host.SendToModule(LIBTITLE_COMMAND_GET_MIN_WIDTH).value);
    EXPECT_EQ(minWidth, secondRight + clearance + stripWidth + gap);

    const int widths[] = {1000, minWidth, minWidth - 1, firstRight + clearance + stripWidth + gap,
                          firstRight + clearance + stripWidth + gap - 1, stripWidth + gap, stripWidth + gap - 1,
                          stripWidth / 2, 0};
    for (int width : widths) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << ", width " << width);
        host.ChangeSize(width);
        MessagePump::PumpPending();
        const RECT placed = RectInParent(strip);
        EXPECT_EQ(placed.left, std::max(0, width - gap - static_cast<int>(stripWidth)));
        EXPECT_EQ(placed.right - placed.left, stripWidth) << "the strip stays whole";
        EXPECT_EQ(::IsWindowVisible(first) != FALSE, firstRight + clearance <= placed.left);
        EXPECT_EQ(::IsWindowVisible(second) != FALSE, secondRight + clearance <= placed.left);
        // Every button shown is what a click at its centre reaches, in the strip and in the bar.
        int buttons = 0;
        for (HWND button = ::GetWindow(strip, GW_CHILD); button; button = ::GetWindow(button, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(button))
                continue;
            const RECT rect = RectInParent(button);
            const POINT inStrip = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            EXPECT_EQ(ChildAt(strip, inStrip), button);
            const POINT inBar = {placed.left + inStrip.x, placed.top + inStrip.y};
            if (inBar.x < width)
                EXPECT_EQ(ChildAt(bar, inBar), strip) << "nothing of the bar lies over the button";
            ++buttons;
        }
        EXPECT_EQ(buttons, static_cast<int>(testsupport::ShownCaptionButtonIds().size()));
    }
    // Wide again, everything is back.
    host.ChangeSize(1000);
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_TRUE(::IsWindowVisible(second));
}

INSTANTIATE_TEST_SUITE_P(Scales, NarrowBarTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param * 100.0f + 0.5f));
                         });

// Before the bar exists there is no width to answer.
TEST_F(TitlebarFixture, TheNarrowestWidthIsZeroBeforeTheBarExists)
{
    EXPECT_EQ(host.SendToModule(LIBTITLE_COMMAND_GET_MIN_WIDTH).value, 0);
}
