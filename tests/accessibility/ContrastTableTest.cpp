// Every text and icon of the bar against the pixels actually behind it, read from real pixels through the
// DLL: title, tab labels (selected and not) and caption icons, active and inactive, the close button under
// the mouse and pressed, another button under the mouse, in the default theme and in high contrast, at
// 100, 150 and 200 %. Text needs 4.5:1, icons 3:1 (WCAG 2 contrast ratios).
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr double kText = 4.5;
constexpr double kIcon = 3.0;
constexpr COLORREF kIconInk = RGB(0xE8, 0xEA, 0xED); // the reference host's icons' ink
constexpr int kWidth = 1240;

double Luminance(COLORREF colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

double Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// In `area` of `shot`: the commonest colour (what lies behind) and the highest contrast of any pixel
// with it (the ink's own colour, where a glyph is solid).
struct Measured {
    COLORREF behind = 0;
    double contrast = 1.0;
};

Measured Measure(const WindowCapture& shot, RECT area)
{
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, shot.Width());
    area.bottom = std::min<LONG>(area.bottom, shot.Height());
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            ++counts[shot.Pixel(x, y)];
    Measured measured;
    int most = 0;
    for (const auto& count : counts)
        if (count.second > most) {
            most = count.second;
            measured.behind = count.first;
        }
    for (const auto& count : counts)
        measured.contrast = std::max(measured.contrast, Contrast(count.first, measured.behind));
    return measured;
}

struct ThemeAndScale {
    bool highContrast;
    float scale;
};

class ContrastTableTest : public TitlebarFixture, public ::testing::WithParamInterface<ThemeAndScale> {
protected:
    void SetUp() override
    {
        // Before the bar is made: its colours and its buttons take the setting of then.
        ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", GetParam().highContrast ? L"1" : L"0");
        TitlebarFixture::SetUp();
        ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }

    void MakeBar()
    {
        const WTL::DpiScale dpi(GetParam().scale);
        const int size = dpi.Scaled(24.0f);
        for (const std::string& key : testsupport::ButtonImages::Keys()) {
            Gdiplus::Bitmap* image = images.Add(host.Images(), key, size, size);
            Gdiplus::Graphics graphics(image);
            Gdiplus::SolidBrush ink(Gdiplus::Color(255, GetRValue(kIconInk), GetGValue(kIconInk), GetBValue(kIconInk)));
            graphics.FillRectangle(&ink, size / 4, size / 4, size / 2, size / 2);
        }
        host.SetAnswer(LIBTITLE_COMMAND_MODULE_LOADED, [](ModuleCommand& record) { record.value = 1; });
        host.SetDpiScale(GetParam().scale);
        ShowParent();
        // Wide enough for both tabs, the title and the strip at 200 %, and on the screen.
        ::SetWindowPos(parent, nullptr, 0, 0, kWidth + 20, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar = CreateBar(kWidth, dpi.Scaled(40.0f), L"Gearloft Studio");
        ASSERT_NE(bar, nullptr);
        host.ChangeSize(kWidth);
        strip = ChildWithId(bar, 0);
        ASSERT_NE(strip, nullptr);
    }

    WindowCapture Capture(HWND window)
    {
        MessagePump::PumpPending();
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MessagePump::PumpPending();
        return WindowCapture(window);
    }

    // In high contrast the user's scheme decides: on its highlight the bar can stand out no more than the
    // scheme's own highlight pair does (this platform's default scheme pairs them at 3.1:1).
    void Expect(const char* what, const Measured& measured, double least)
    {
        if (GetParam().highContrast && measured.behind == ::GetSysColor(COLOR_HIGHLIGHT))
            least = std::min(least, Contrast(::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT)) - 0.01);
        EXPECT_GE(measured.contrast, least) << what << " on #" << std::hex << measured.behind;
    }

    void ExpectTheBar(const char* state)
    {
        SCOPED_TRACE(state);
        const WindowCapture shot = Capture(bar);
        const RECT stripRect = RectInParent(strip);
        const RECT second = RectInParent(ChildWithId(bar, 5001));
        Expect("title", Measure(shot, RECT{second.right, 0, stripRect.left, shot.Height()}), kText);
        for (int id : {5000, 5001}) {
            SCOPED_TRACE(testing::Message() << "tab " << id);
            const WindowCapture tab = Capture(ChildWithId(bar, id));
            Expect("tab label", Measure(tab, RECT{0, 0, tab.Width(), tab.Height()}), kText);
        }
        for (HWND button = ::GetWindow(strip, GW_CHILD); button; button = ::GetWindow(button, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(button))
                continue;
            SCOPED_TRACE(testing::Message() << "button " << ::GetDlgCtrlID(button));
            const WindowCapture icon = Capture(button);
            Expect("icon", Measure(icon, RECT{0, 0, icon.Width(), icon.Height()}), kIcon);
        }
    }

    void ExpectUnderTheMouse(int id)
    {
        SCOPED_TRACE(testing::Message() << "button " << id << " under the mouse");
        HWND button = ChildWithId(strip, id);
        ::SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        const WindowCapture hover = Capture(button);
        Expect("hovered glyph", Measure(hover, RECT{0, 0, hover.Width(), hover.Height()}),
               id == 5051 ? kText : kIcon);
        ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        const WindowCapture pressed = Capture(button);
        Expect("pressed glyph", Measure(pressed, RECT{0, 0, pressed.Width(), pressed.Height()}),
               id == 5051 ? kText : kIcon);
        // Released outside: no click.
        ::SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
        ::SendMessageW(button, WM_MOUSELEAVE, 0, 0);
    }

    testsupport::ButtonImages images;
    HWND bar = nullptr;
    HWND strip = nullptr;
};

void PrintTo(const ThemeAndScale& c, std::ostream* out)
{
    *out << (c.highContrast ? "high contrast" : "default theme") << " at " << c.scale;
}

} // namespace

TEST_P(ContrastTableTest, EveryTextAndIconStandsOutInEveryState)
{
    MakeBar();
    ExpectTheBar("active");
    ExpectUnderTheMouse(5051);
    ExpectUnderTheMouse(5050);
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_ACTIVE;
    record.arg = 0;
    host.SendToModule(record);
    ExpectTheBar("inactive");
    ExpectUnderTheMouse(5051);
    if (HasFailure())
        Capture(bar).SavePng(WindowCapture::DiagnosticPath());
}

INSTANTIATE_TEST_SUITE_P(ThemesAndScales, ContrastTableTest,
                         ::testing::Values(ThemeAndScale{false, 1.0f}, ThemeAndScale{false, 1.5f},
                                           ThemeAndScale{false, 2.0f}, ThemeAndScale{true, 1.0f},
                                           ThemeAndScale{true, 1.5f}, ThemeAndScale{true, 2.0f}),
                         [](const ::testing::TestParamInfo<ThemeAndScale>& info) {
                             return std::string(info.param.highContrast ? "HighContrast" : "Default") + "At" +
                                    std::to_string(static_cast<int>(info.param.scale * 100.0f));
                         });
