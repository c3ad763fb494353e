// The system's look changing while the bar runs (high contrast switched, the system colours or the theme
// changed): the top-level window alone is told, the frame helper passes it on, and afterwards the bar is
// pixel for pixel a bar made fresh in the new setting, by a copy of the module in a window of its own.
// High contrast is switched for the process (the platform here cannot turn the system setting on; see
// hostlibs/HighContrastSetting.h), and put back afterwards.
#include "libTitle/frame/TitleFrame.h"

#include <windows.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/ButtonImages.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModuleCopy.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::TestWindow;
using testsupport::WindowCapture;

constexpr int kWidth = 640;
constexpr COLORREF kIconColour = RGB(0xE0, 0x20, 0x20); // the test icons' own colour

// What changes, how the system says so, and the bar's state meanwhile.
struct LookChange {
    const char* name;
    bool highContrastBefore;
    UINT message;
    WPARAM wParam;
    const wchar_t* area; // WM_SETTINGCHANGE's lParam, or null
    float scale;
    bool active;
    bool toTheBar; // sent to the bar itself, as a host without the frame helper passes it on
};

TestWindow::Options FrameOptions()
{
    TestWindow::Options options;
    options.clientWidth = kWidth;
    options.clientHeight = 120;
    options.style = LIBTITLE_FRAME_STYLE;
    options.show = true;
    return options;
}

TestWindow::Options FreshParentOptions()
{
    TestWindow::Options options;
    options.clientWidth = kWidth;
    options.clientHeight = 120;
    options.show = true;
    options.y = 300;
    return options;
}

void SwitchHighContrast(bool on) { ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", on ? L"1" : L"0"); }

WindowCapture Painted(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessagePump::PumpPending();
    return WindowCapture(window);
}

ModuleCommand ActiveRecord(bool active)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_ACTIVE;
    record.arg = active ? 1 : 0;
    return record;
}

class SystemLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No real cursor over the bars: a hover look would differ from bar to bar.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        ASSERT_TRUE(module.IsLoaded());
        // Every button an icon of its own colour in a transparent frame, which high contrast draws in the
        // scheme's text colour.
        for (const std::string& key : testsupport::ButtonImages::Keys()) {
            Gdiplus::Bitmap* image = images.Add(host.Images(), key, 24, 24);
            Gdiplus::Graphics graphics(image);
            Gdiplus::SolidBrush brush(
                Gdiplus::Color(255, GetRValue(kIconColour), GetGValue(kIconColour), GetBValue(kIconColour)));
            graphics.FillRectangle(&brush, 6, 6, 12, 12);
        }
        ASSERT_TRUE(LibTitleFrame_Attach(frame, 1.0f));
    }
    void TearDown() override { ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", nullptr); }

    // Makes the bar in the frame, changes the setting while it runs, tells the frame as the system tells a
    // top-level window, and compares the bar with one made fresh in the new setting.
    void Check(const LookChange& change)
    {
        SCOPED_TRACE(change.name);
        SwitchHighContrast(change.highContrastBefore);
        host.SetDpiScale(change.scale);
        host.Register(module);
        const int height = LibTitleFrame_BarHeight(change.scale);
        const HWND bar = host.CreateTitlebar(frame, RECT{0, 0, kWidth, height}, L"Gearloft Studio");
        ASSERT_NE(bar, nullptr);
        host.ChangeSize(kWidth);
        ASSERT_TRUE(LibTitleFrame_AttachBar(bar));
        ModuleCommand active = ActiveRecord(change.active);
        host.SendToModule(active);
        MessagePump::PumpPending();
        const WindowCapture before = Painted(bar);

        SwitchHighContrast(!change.highContrastBefore);
        ModuleCopy copy(host);
        ASSERT_TRUE(copy.IsLoaded());
        const HWND fresh = copy.CreateTitlebar(freshParent, RECT{0, 0, kWidth, height}, L"Gearloft Studio");
        ASSERT_NE(fresh, nullptr);
        copy.ChangeSize(kWidth);
        ModuleCommand freshActive = ActiveRecord(change.active);
        copy.Send(freshActive);
        MessagePump::PumpPending();
        const WindowCapture made = Painted(fresh);
        ASSERT_TRUE(before.Valid() && made.Valid());
        ASSERT_EQ(before.Width(), made.Width());
        ASSERT_EQ(before.Height(), made.Height());
        ASSERT_GT(WindowCapture::DifferentPixels(before, made), 0) << "the setting changes how a bar looks";

        ::SendMessageW(change.toTheBar ? bar : frame.Handle(), change.message, change.wParam,
                       reinterpret_cast<LPARAM>(change.area));
        MessagePump::PumpPending();
        const WindowCapture after = Painted(bar);
        ASSERT_TRUE(after.Valid());
        const int different = WindowCapture::DifferentPixels(after, made);
        if (different != 0) {
            const std::wstring tag(change.name, change.name + std::strlen(change.name));
            after.SavePng(WindowCapture::DiagnosticPath((tag + L"-followed").c_str()));
            made.SavePng(WindowCapture::DiagnosticPath((tag + L"-fresh").c_str()));
        }
        EXPECT_EQ(different, 0) << "pixels that differ from a bar made fresh in the new setting";
    }

    LoadedModule module;
    RecordingHost host;
    testsupport::ButtonImages images;
    TestWindow frame{FrameOptions()};
    TestWindow freshParent{FreshParentOptions()};
};

TEST_F(SystemLook, HighContrastSwitchedOnWithItsSettingChange)
{
    Check({"on-setting-100", false, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, nullptr, 1.0f, true, false});
}

TEST_F(SystemLook, HighContrastSwitchedOffWithItsSettingChangeInactive)
{
    Check({"off-setting-150-inactive", true, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, nullptr, 1.5f, false, false});
}

TEST_F(SystemLook, TheSystemColoursChangedInactive)
{
    Check({"on-syscolor-200-inactive", false, WM_SYSCOLORCHANGE, 0, nullptr, 2.0f, false, false});
}

TEST_F(SystemLook, TheThemeChanged)
{
    Check({"off-theme-100", true, WM_THEMECHANGED, 0, nullptr, 1.0f, true, false});
}

TEST_F(SystemLook, TheAppsColourModeChanged)
{
    Check({"on-immersive-150", false, WM_SETTINGCHANGE, 0, L"ImmersiveColorSet", 1.5f, true, false});
}

// A host without the frame helper passes the message on to the bar itself.
TEST_F(SystemLook, PassedOnToTheBarByTheHost)
{
    Check({"on-to-bar-200", false, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, nullptr, 2.0f, true, true});
}

} // namespace
