// No look sticks or covers: a caption button shows no hover or pressed look once its menu has closed or the
// mouse has left it, by whatever path (Esc, a click outside, the keyboard, the system ending the menu, a
// window shown over the button), and its tooltip neither stays nor shows over its open menu. Through the
// real DLL with real input: the buttons' looks are read back as they render now (WM_PRINTCLIENT), each
// against the look of the same button untouched.
#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/KeyInput.h"
#include "tests/support/RealMouse.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::RealMouse;
using testsupport::WindowCapture;

constexpr WORD kSettings = 5052;
constexpr WORD kHelp = 5055;
constexpr WORD kClose = 5051;
// The test icons: one colour for the normal image, another for the pressed one, so that a pressed look
// shows in the pixels whatever the fill.
constexpr COLORREF kNormalIcon = RGB(0xE0, 0x20, 0x20);
constexpr COLORREF kPressedIcon = RGB(0x20, 0xE0, 0x20);
// How long the system may take to tell a button that the mouse has left it (Wine polls the cursor for
// TrackMouseEvent), and to show a tooltip: bounds of a wait, not expectations.
constexpr DWORD kPatience = 3000;

BOOL CALLBACK FindShownTooltip(HWND window, LPARAM found)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == TOOLTIPS_CLASSW && ::IsWindowVisible(window))
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

// Whether a tooltip window of this thread shows.
bool ATooltipShows()
{
    bool found = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindShownTooltip, reinterpret_cast<LPARAM>(&found));
    return found;
}

POINT CentreOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Far from the bar and from any menu it opens.
POINT Away() { return POINT{::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2}; }

// The timers of the thread (the tooltip's, the mouse tracking's) run while this waits, also inside a menu's
// loop, whose mouse messages stay queued for it.
void RunTimersFor(DWORD milliseconds, const std::function<bool()>& until = {})
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds && !(until && until())) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
            ::DispatchMessageW(&message);
        ::Sleep(10);
    }
}

class NoLookLeft : public testsupport::TitlebarControlsFixture {
protected:
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        if (HasFatalFailure())
            return;
        ::SetCursorPos(Away().x, Away().y);
        const auto& keys = testsupport::ButtonImages::Keys();
        for (size_t i = 0; i < keys.size(); ++i) {
            const COLORREF colour = i % 2 == 0 ? kNormalIcon : kPressedIcon;
            Gdiplus::Bitmap* image = images.Add(host.Images(), keys[i], 24, 24);
            Gdiplus::Graphics graphics(image);
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
            graphics.FillRectangle(&brush, 6, 6, 12, 12);
        }
        CreateShownBar();
        if (HasFatalFailure())
            return;
        host.ChangeSize(kBarWidth);
        ::SetForegroundWindow(parent);
        MessagePump::PumpPending();
    }
    void TearDown() override { ::SetCursorPos(Away().x, Away().y); }

    static WindowCapture LookOf(HWND button) { return WindowCapture::Printed(button); }

    // The button looks as it did untouched (`untouched`); the pictures are saved when it does not.
    static void ExpectUntouched(HWND button, const WindowCapture& untouched, const char* path)
    {
        const WindowCapture now = LookOf(button);
        const int different = WindowCapture::DifferentPixels(now, untouched);
        if (different != 0) {
            const std::wstring tag(path, path + std::strlen(path));
            now.SavePng(WindowCapture::DiagnosticPath((tag + L"-left").c_str()));
            untouched.SavePng(WindowCapture::DiagnosticPath((tag + L"-untouched").c_str()));
        }
        EXPECT_EQ(different, 0) << "a hover or pressed look left on the button, " << path;
    }

    // Clicks the settings button with the real mouse; `action` ends the menu it opens.
    void ClickSettings(MenuDriver::Action action, std::function<void(HWND)> inMenu = {})
    {
        MenuDriver driver(strip, std::move(action), std::move(inMenu));
        ASSERT_TRUE(RealMouse::LeftClick(CentreOf(Control(kSettings))));
        MessagePump::PumpUntil([&] { return driver.Idled(); }, 5000);
        MessagePump::PumpPending();
        EXPECT_TRUE(driver.Idled()) << "the menu opened";
        EXPECT_FALSE(driver.TimedOut()) << "the menu was ended by its path, not by the watchdog";
    }

    testsupport::ButtonImages images;
};

// Closed with Esc while the mouse stays where it clicked: no look of the press or the hover is left, and
// none comes back when the mouse goes away.
TEST_F(NoLookLeft, AfterEscapeClosedTheMenu)
{
    const HWND settings = Control(kSettings);
    const WindowCapture untouched = LookOf(settings);
    ClickSettings(MenuDriver::Type({VK_ESCAPE}));
    ExpectUntouched(settings, untouched, "escape");
    RealMouse::MoveTo(Away());
    MessagePump::PumpUntil([&] { return WindowCapture::DifferentPixels(LookOf(settings), untouched) == 0; }, kPatience);
    ExpectUntouched(settings, untouched, "escape-then-away");
}

// Closed by a click beside the menu, away from the bar.
TEST_F(NoLookLeft, AfterAClickOutsideClosedTheMenu)
{
    const HWND settings = Control(kSettings);
    const WindowCapture untouched = LookOf(settings);
    ClickSettings(MenuDriver::LeaveOpen(), [](HWND) { RealMouse::LeftClick(Away()); });
    MessagePump::PumpUntil([&] { return WindowCapture::DifferentPixels(LookOf(settings), untouched) == 0; }, kPatience);
    ExpectUntouched(settings, untouched, "click-outside");
}

// Ended by the system (another window activated, EndMenu) with the mouse still on the button, which may
// show it hovered again; then the mouse leaves, and no look stays.
TEST_F(NoLookLeft, AfterTheSystemEndedTheMenuAndTheMouseLeft)
{
    const HWND settings = Control(kSettings);
    const WindowCapture untouched = LookOf(settings);
    ClickSettings(MenuDriver::Dismiss());
    RealMouse::MoveTo(Away());
    MessagePump::PumpUntil([&] { return WindowCapture::DifferentPixels(LookOf(settings), untouched) == 0; }, kPatience);
    ExpectUntouched(settings, untouched, "ended-then-away");
}

// Opened from the keyboard, with Enter and with Space, and closed with Esc: the focused button looks as it
// did focused before.
TEST_F(NoLookLeft, AfterTheKeyboardOpenedAndClosedTheMenu)
{
    const HWND settings = Control(kSettings);
    ::SetFocus(settings);
    MessagePump::PumpPending();
    const WindowCapture focused = LookOf(settings);
    for (const WORD key : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Space");
        MenuDriver driver(strip, MenuDriver::Type({VK_ESCAPE}));
        testsupport::PressKey(key);
        MessagePump::PumpUntil([&] { return driver.Idled(); }, 5000);
        MessagePump::PumpPending();
        EXPECT_TRUE(driver.Idled()) << "the menu opened";
        ASSERT_EQ(::GetFocus(), settings);
        ExpectUntouched(settings, focused, key == VK_RETURN ? "enter" : "space");
    }
}

// A window shown over the button under the mouse (a dialog, another application's window): the hover look
// ends, as when the mouse leaves.
TEST_F(NoLookLeft, WhenAWindowIsShownOverTheButton)
{
    for (const WORD id : {kHelp, kClose}) {
        SCOPED_TRACE(id);
        const HWND button = Control(id);
        const WindowCapture untouched = LookOf(button);
        RealMouse::MoveTo(CentreOf(button));
        MessagePump::PumpUntil([&] { return WindowCapture::DifferentPixels(LookOf(button), untouched) != 0; }, kPatience);
        ASSERT_NE(WindowCapture::DifferentPixels(LookOf(button), untouched), 0) << "the mouse gives the hover look";
        testsupport::TestWindow::Options options;
        const POINT at = CentreOf(button);
        options.x = at.x - 60;
        options.y = at.y - 40;
        options.clientWidth = 120;
        options.clientHeight = 80;
        options.style = WS_POPUP | WS_BORDER;
        options.show = true;
        testsupport::TestWindow over(options);
        ::SetWindowPos(over, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        MessagePump::PumpUntil([&] { return WindowCapture::DifferentPixels(LookOf(button), untouched) == 0; }, kPatience);
        ExpectUntouched(button, untouched, id == kHelp ? "help-covered" : "close-covered");
        RealMouse::MoveTo(Away());
        MessagePump::PumpPending();
    }
}

// A tooltip that shows before the menu opens hides as it opens, by the mouse's press and by the keyboard's,
// and none shows while it is open.
TEST_F(NoLookLeft, TheTooltipHidesAsTheMenuOpensAndStaysHidden)
{
    const HWND settings = Control(kSettings);
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "opened with Enter" : "opened with a click");
        if (byKey)
            ::SetFocus(settings);
        RealMouse::MoveTo(CentreOf(settings));
        MessagePump::PumpUntil([] { return ATooltipShows(); }, kPatience);
        ASSERT_TRUE(ATooltipShows()) << "the settings button's tooltip shows before the menu opens";
        bool shownAtOpen = true;
        bool shownLater = false;
        MenuDriver driver(strip, MenuDriver::Type({VK_ESCAPE}), [&](HWND) {
            shownAtOpen = ATooltipShows();
            // Long enough for the tooltip's delay: its timers run inside the menu's loop.
            RunTimersFor(1000, [&] { return shownLater = ATooltipShows(); });
        });
        if (byKey)
            testsupport::PressKey(VK_RETURN);
        else
            RealMouse::LeftClick(CentreOf(settings));
        MessagePump::PumpUntil([&] { return driver.Idled(); }, 5000);
        MessagePump::PumpPending();
        EXPECT_TRUE(driver.Idled()) << "the menu opened";
        EXPECT_FALSE(shownAtOpen) << "the tooltip stayed over the opened menu";
        EXPECT_FALSE(shownLater) << "the tooltip showed over the open menu";
        RealMouse::MoveTo(Away());
        MessagePump::PumpUntil([] { return !ATooltipShows(); }, kPatience);
    }
}

} // namespace
