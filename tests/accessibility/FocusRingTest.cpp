// The keyboard focus ring on every stop of the bar, walked with real key presses at 100, 150 and 200 % in
// the theme's colours and in high contrast: where the ring lies, how thick it is, that it is one solid
// colour that stands out at least 3:1 from the control's fill and from the bar behind it, and that it
// leaves a control the focus leaves. Nothing forces a repaint between a key and its capture: what is
// read is what the controls themselves repainted.
#include <windows.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "libTitle/module/ModuleCommand.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/KeyInput.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/WindowCapture.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiColor.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

struct RingCase {
    const char* name;
    float scale;
    bool highContrast;
};

const RingCase kRingCases[] = {
    {"Theme100", 1.0f, false}, {"Theme150", 1.5f, false}, {"Theme200", 2.0f, false},
    {"HighContrast100", 1.0f, true}, {"HighContrast150", 1.5f, true}, {"HighContrast200", 2.0f, true},
};

// The walk: into the bar, along the tabs with the arrows, round every caption button with Tab and back
// to the selected tab.
struct Stop {
    WORD key; // 0: LIBTITLE_COMMAND_FOCUS
    int id;
};
std::vector<Stop> Walk()
{
    std::vector<Stop> walk = {{0, 5000}, {VK_RIGHT, 5001}};
    for (const int id : testsupport::ShownCaptionButtonIds())
        walk.push_back({VK_TAB, id});
    walk.push_back({VK_TAB, 5000});
    return walk;
}

std::string Hex(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

int UserFocusBorder(UINT which)
{
    UINT pixels = 0;
    return ::SystemParametersInfoW(which, 0, &pixels, 0) ? static_cast<int>(pixels) : 0;
}

class FocusRingTest : public testsupport::TitlebarControlsFixture,
                      public ::testing::WithParamInterface<RingCase> {
protected:
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        if (HasFatalFailure())
            return;
        const RingCase& c = GetParam();
        ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", c.highContrast ? L"1" : L"0");
        host.SetDpiScale(c.scale);
        // Icons with an opaque square in the middle, clear of the ring.
        for (const std::string& key : testsupport::ButtonImages::Keys()) {
            Gdiplus::Bitmap* image = images.Add(host.Images(), key, 24, 24);
            Gdiplus::Graphics graphics(image);
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0xE0, 0x20, 0x20));
            graphics.FillRectangle(&brush, 8, 8, 8, 8);
        }
        parent.Record(WM_CLOSE, true);
        ShowParent();
        bar = CreateBar(kBarWidth, WTL::DpiScale(c.scale).Scaled(static_cast<float>(kBarHeight)));
        ASSERT_NE(bar, nullptr);
        host.ChangeSize(kBarWidth);
        for (HWND child : Children(bar))
            if (ChildWithId(child, 5051))
                strip = child;
        ASSERT_NE(strip, nullptr);
        ::SetForegroundWindow(parent);
        ::SetFocus(parent);
        ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MessagePump::PumpPending();
        host.ClearReceived();
    }

    void Go(const Stop& stop)
    {
        if (stop.key) {
            ASSERT_TRUE(testsupport::PressKey(stop.key));
        } else {
            ASSERT_EQ(1, host.SendToModule(LIBTITLE_COMMAND_FOCUS).value);
        }
        MessagePump::PumpUntil([this, &stop] { return ::GetFocus() == Control(stop.id); }, 2000);
        MessagePump::PumpPending();
        ASSERT_EQ(Control(stop.id), ::GetFocus());
    }

    // The bar around a control: what a tab paints outside its rounded body, and the strip's own background
    // beside the help button, where no button and no separator line is.
    COLORREF BarAround(int id, const WindowCapture& before) const
    {
        if (id == 5000 || id == 5001)
            return before.Pixel(0, 0);
        const RECT help = RectInParent(Control(5055));
        return WindowCapture(strip).Pixel(help.right + 1, help.top + 1);
    }

    // The ring in `focused` against the same control unfocused: inside the edge by `inset`, the
    // thickness the scale and the user's setting ask for, one colour with enough contrast; every other
    // pixel as it was.
    void ExpectRing(int id, const WindowCapture& before, const WindowCapture& focused)
    {
        const WTL::DpiScale scale(GetParam().scale);
        const bool tab = id == 5000 || id == 5001;
        const int inset = scale.Scaled(tab ? 3.0f : 1.0f);
        const int thickness = std::max(2, scale.Scaled(2.0f));
        const int side = std::max(thickness, UserFocusBorder(SPI_GETFOCUSBORDERWIDTH));
        const int edge = std::max(thickness, UserFocusBorder(SPI_GETFOCUSBORDERHEIGHT));
        ASSERT_EQ(before.Width(), focused.Width());
        ASSERT_EQ(before.Height(), focused.Height());
        const RECT outer = {inset, inset, focused.Width() - inset, focused.Height() - inset};
        const RECT inner = {outer.left + side, outer.top + edge, outer.right - side, outer.bottom - edge};
        ASSERT_LT(inner.left, inner.right);
        ASSERT_LT(inner.top, inner.bottom);
        const COLORREF ring = focused.Pixel(outer.left, outer.top);
        int offRing = 0;
        int changedElsewhere = 0;
        for (int y = 0; y < focused.Height(); ++y) {
            for (int x = 0; x < focused.Width(); ++x) {
                const POINT at = {x, y};
                const bool onRing = ::PtInRect(&outer, at) && !::PtInRect(&inner, at);
                if (onRing && focused.Pixel(x, y) != ring)
                    ++offRing;
                if (!onRing && focused.Pixel(x, y) != before.Pixel(x, y))
                    ++changedElsewhere;
            }
        }
        EXPECT_EQ(0, offRing) << "the ring is not one solid band " << side << " x " << edge << " at " << inset;
        EXPECT_EQ(0, changedElsewhere) << "the focus changed pixels off the ring";
        // What the ring covers, the middle of its left side, and the bar the control stands on.
        const COLORREF fill = before.Pixel(outer.left + side / 2, focused.Height() / 2);
        const COLORREF behind = BarAround(id, before);
        const double onFill = WTL::ContrastRatio(ring, fill);
        const double onBar = WTL::ContrastRatio(ring, behind);
        std::printf("%-16s %4d  ring %s  fill %s %5.2f:1  bar %s %5.2f:1  %dx%d px\n", GetParam().name, id,
                    Hex(ring).c_str(), Hex(fill).c_str(), onFill, Hex(behind).c_str(), onBar, side, edge);
        std::fflush(stdout);
        EXPECT_GE(onFill, 3.0) << "against the control's fill";
        EXPECT_GE(onBar, 3.0) << "against the bar";
    }

    testsupport::ButtonImages images;
};

TEST_P(FocusRingTest, EveryStopShowsASolidScaledRingThatStandsOutAndLeavesWithTheFocus)
{
    const std::vector<Stop> walk = Walk();
    std::map<int, WindowCapture> unfocused;
    for (const Stop& stop : walk) {
        const HWND control = Control(stop.id);
        ASSERT_NE(control, nullptr);
        if (unfocused.count(stop.id) == 0)
            unfocused.emplace(stop.id, WindowCapture(control));
    }
    int left = 0; // the stop the focus was on
    for (const Stop& stop : walk) {
        SCOPED_TRACE(stop.id);
        Go(stop);
        if (HasFatalFailure())
            return;
        const WindowCapture focused(Control(stop.id));
        ExpectRing(stop.id, unfocused.at(stop.id), focused);
        if (left != 0) {
            SCOPED_TRACE(left);
            const WindowCapture after(Control(left));
            EXPECT_EQ(0, WindowCapture::DifferentPixels(unfocused.at(left), after))
                << "the ring stayed on the control the focus left";
            if (HasFailure())
                after.SavePng(WindowCapture::DiagnosticPath((std::to_wstring(left) + L"-left").c_str()));
        }
        if (HasFailure()) {
            focused.SavePng(WindowCapture::DiagnosticPath(std::to_wstring(stop.id).c_str()));
            return;
        }
        left = stop.id;
    }
    EXPECT_TRUE(host.Received().empty()) << "moving the focus sends the host nothing";
}

INSTANTIATE_TEST_SUITE_P(Looks, FocusRingTest, ::testing::ValuesIn(kRingCases),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

// A mouse click neither takes the focus nor brings up a ring.
TEST_P(FocusRingTest, AClickShowsNoRing)
{
    const HWND close = Control(5051);
    const WindowCapture before(close);
    ::SendMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ::SendMessageW(close, WM_MOUSELEAVE, 0, 0);
    MessagePump::PumpPending();
    EXPECT_NE(close, ::GetFocus());
    EXPECT_EQ(0, WindowCapture::DifferentPixels(before, WindowCapture(close)));
}

} // namespace
