// LIBTITLE_COMMAND_DPI_CHANGED through the DLL boundary: the changed bar against bars made fresh at the
// new scale by other copies of the module, what the module asks and answers, where the bar goes, and
// the tabs, tooltips and menu after the change.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "libTitle/libTitle.h"
#include "tests/dpichange/FreshBar.h"
#include "tests/dpichange/ScaledHost.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/CentreClick.h"
#include "tests/support/ChildWindows.h"
#include "tests/support/HeapProbe.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/ModuleCopy.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"
#include "tests/support/TooltipProbe.h"
#include "tests/support/WindowCapture.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::ChildWithId;
using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr int kDesignWidth = 560;
constexpr WORD kIdMyDevice = LIBTITLE_ID_TAB_MY_DEVICE;
constexpr WORD kIdGearloft = LIBTITLE_ID_TAB_GEARLOFT;
constexpr WORD kIdHome = LIBTITLE_ID_BUTTON_HOME;
constexpr WORD kIdSetting = LIBTITLE_ID_BUTTON_SETTING;

// The strip is the bar's child without a control ID.
HWND Strip(HWND bar) { return ChildWithId(bar, 0); }

RECT RectInParent(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

WindowCapture Painted(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessagePump::PumpPending();
    return WindowCapture(window);
}

// The changed bar and the fresh one, pixel for pixel (both saved for a look when they differ).
void ExpectSamePixels(HWND changed, HWND fresh, const std::wstring& tag)
{
    const WindowCapture a = Painted(changed);
    const WindowCapture b = Painted(fresh);
    ASSERT_TRUE(a.Valid() && b.Valid());
    ASSERT_EQ(a.Width(), b.Width()) << tag.c_str();
    ASSERT_EQ(a.Height(), b.Height()) << tag.c_str();
    const int different = WindowCapture::DifferentPixels(a, b);
    if (different != 0) {
        a.SavePng(WindowCapture::DiagnosticPath((tag + L"-changed").c_str()));
        b.SavePng(WindowCapture::DiagnosticPath((tag + L"-fresh").c_str()));
    }
    EXPECT_EQ(different, 0) << "pixels that differ from a bar made fresh, " << std::string(tag.begin(), tag.end());
}

class DpiChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No real cursor over the bars: a hover look would differ from bar to bar.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        ASSERT_TRUE(module.IsLoaded());
        scaled.SetScale(1.0f);
        host.Register(module);
        host.ClearReceived();
    }
    void TearDown() override { ::DestroyWindow(parent); }

    HWND CreateBar(float scale, int width)
    {
        scaled.SetScale(scale);
        bar = host.CreateTitlebar(parent, RECT{0, 0, width, scaled.BarHeight()}, L"Gearloft Studio");
        host.ChangeSize(width);
        MessagePump::PumpPending();
        return bar;
    }

    // The host's side of a DPI change to `scale` with the bar `width` wide: new answers, the command with
    // the bar's new place, the old fonts and images freed, then the resize that follows.
    int64_t ChangeTo(float scale, int width)
    {
        scaled.SetScale(scale);
        const RECT place = {0, 0, width, scaled.BarHeight()};
        const int64_t value = scaled.SendDpiChanged(&place);
        scaled.FreeRetired();
        host.ChangeSize(width);
        MessagePump::PumpPending();
        return value;
    }

    LoadedModule module;
    RecordingHost host;
    ScaledHost scaled{host};
    testsupport::TestWindow parent{FreshBar::ParentAt(0, 0)};
    HWND bar = nullptr;
};

TEST_F(DpiChangeTest, TheChangedBarIsTheBarMadeFreshAtEachScale)
{
    const float kSteps[] = {2.0f, 1.5f, 1.25f, 1.0f, 1.75f};
    ASSERT_NE(CreateBar(1.0f, kDesignWidth), nullptr);
    float from = 1.0f;
    for (const float to : kSteps) {
        const int width = WTL::DpiScale(to).Scaled(static_cast<float>(kDesignWidth));
        ASSERT_EQ(ChangeTo(to, width), 1);
        FreshBar fresh(host, scaled, width, 130);
        ASSERT_NE(fresh.bar, nullptr);
        ExpectSamePixels(bar, fresh.bar,
                         L"from-" + std::to_wstring(static_cast<int>(from * 100)) + L"-to-" +
                             std::to_wstring(static_cast<int>(to * 100)));
        from = to;
    }
}

// Asked as the create asks, without the tab question; the DPI float deleted; answered 1.
TEST_F(DpiChangeTest, AsksForTheScaleAndTheFontsAgainAndAnswersOne)
{
    ASSERT_NE(CreateBar(1.0f, kDesignWidth), nullptr);
    host.ClearReceived();
    scaled.SetScale(1.5f);
    float* answered = nullptr;
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, [&answered](ModuleCommand& record) {
        answered = new float(1.5f);
        record.data = answered;
    });
    const uint32_t bits = testsupport::PeekBits(answered);
    EXPECT_EQ(scaled.SendDpiChanged(nullptr), 1);
    const std::vector<std::string> expected = {LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT,
                                               LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT,
                                               LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, LIBPLATFORM_COMMAND_GET_FONT};
    EXPECT_EQ(host.Names(), expected);
    for (const ReceivedRecord& record : host.RecordsOf(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT))
        EXPECT_EQ(record.key, "font:gdiplus:16:bold");
    EXPECT_EQ(host.RecordsOf(LIBPLATFORM_COMMAND_GET_FONT).at(0).key, "font:15:normal");
    ASSERT_NE(answered, nullptr);
    EXPECT_FALSE(testsupport::IsLiveHeapBlock(answered) && testsupport::PeekBits(answered) == bits);
    // The strip follows the new scale at once: its buttons start trunc(8 x 1.5) below its top.
    EXPECT_EQ(RectInParent(ChildWithId(Strip(bar), kIdHome)).top, 12);
}

// Where the bar goes for each kind of place, and that the layout follows what the window system applied.
TEST_F(DpiChangeTest, TheBarGoesWhereThePlaceSaysOrStays)
{
    struct Case {
        const char* what;
        bool hasPlace;
        RECT place;
        RECT expected; // the bar's rectangle in the parent afterwards
    };
    const Case cases[] = {
        {"no place: the bar stays", false, {}, {0, 0, kDesignWidth, 60}},
        {"a place: moved and sized", true, {10, 4, 710, 64}, {10, 4, 710, 64}},
        {"an inverted place is no size", true, {300, 50, 100, 20}, {300, 50, 300, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a bar of its own: a further copy of the module.
        scaled.SetScale(1.0f);
        FreshBar fresh(host, scaled, kDesignWidth, 130);
        const HWND made = fresh.bar;
        ASSERT_NE(made, nullptr);
        scaled.SetScale(1.5f);
        ModuleCommand record;
        std::memset(&record, 0, sizeof(record));
        record.command = LIBTITLE_COMMAND_DPI_CHANGED;
        record.data = c.hasPlace ? const_cast<RECT*>(&c.place) : nullptr;
        fresh.copy.Send(record);
        EXPECT_EQ(record.value, 1);
        const RECT now = RectInParent(made);
        RECT expected = c.expected;
        if (!c.hasPlace)
            expected.bottom = 40; // the height stays with the place
        EXPECT_TRUE(::EqualRect(&now, &expected))
            << now.left << "," << now.top << "," << now.right << "," << now.bottom;
        // Laid out for the width the bar has: the strip ends trunc(10 x 1.5) short of its right edge.
        RECT client = {};
        ::GetClientRect(made, &client);
        const RECT strip = RectInParent(Strip(made));
        if (client.right > 0) {
            EXPECT_EQ(strip.right, client.right - 15);
        }
    }
}

// Not carried out (value 0, nothing asked): before the create, and from inside the module's own requests
// of a create or of another DPI change, when the bar is still being made or changed; refused (-1) from a
// thread other than the bar's.
TEST_F(DpiChangeTest, NotCarriedOutBeforeTheCreateNorInsideACreateOrAChangeNorFromAnotherThread)
{
    EXPECT_EQ(scaled.SendDpiChanged(nullptr), 0);
    EXPECT_TRUE(host.Received().empty());

    int64_t insideCreate = -1;
    host.SetAnswer(LIBTITLE_COMMAND_MODULE_LOADED, [&](ModuleCommand& record) {
        insideCreate = scaled.SendDpiChanged(nullptr);
        record.value = 1;
    });
    ASSERT_NE(CreateBar(1.0f, kDesignWidth), nullptr);
    EXPECT_EQ(insideCreate, 0);

    int64_t insideChange = -1;
    const RecordingHost::Answer fontAnswer = [&](ModuleCommand& record) {
        record.data = nullptr;
        if (insideChange == -1)
            insideChange = scaled.SendDpiChanged(nullptr);
    };
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, fontAnswer);
    EXPECT_EQ(scaled.SendDpiChanged(nullptr), 1);
    EXPECT_EQ(insideChange, 0);

    // From another thread: refused, nothing asked (the answer would let the host free what is in use).
    host.ClearReceived();
    int64_t fromWorker = 0;
    std::thread worker([&] { fromWorker = scaled.SendDpiChanged(nullptr); });
    worker.join();
    MessagePump::PumpPending();
    EXPECT_EQ(fromWorker, LIBTITLE_VALUE_OTHER_THREAD);
    EXPECT_TRUE(host.Received().empty());
}

// The tabs are made anew for their new font: the selection stays where it was, clicks go on working,
// also when the change comes from inside the host's answer to a tab's own click.
TEST_F(DpiChangeTest, TheTabsKeepTheirSelectionAndGoOnWorking)
{
    ASSERT_NE(CreateBar(1.0f, kDesignWidth), nullptr);
    testsupport::CentreClick(ChildWithId(bar, kIdGearloft));
    ASSERT_EQ(host.Count(LIBTITLE_COMMAND_CHANGE_TYPE), 1);
    const int width = WTL::DpiScale(2.0f).Scaled(static_cast<float>(kDesignWidth));
    ASSERT_EQ(ChangeTo(2.0f, width), 1);
    {
        FreshBar fresh(host, scaled, width, 130);
        testsupport::CentreClick(ChildWithId(fresh.bar, kIdGearloft));
        ExpectSamePixels(bar, fresh.bar, L"gearloft-selected");
    }
    // A click on the remade "My Device" is a change of category, and the host changes the scale back
    // while it answers: the tab's window goes during its own click.
    host.ClearReceived();
    int64_t inside = -1;
    host.SetAnswer(LIBTITLE_COMMAND_CHANGE_TYPE, [&](ModuleCommand& record) {
        if (record.value != 0 || inside != -1)
            return;
        scaled.SetScale(1.0f);
        const RECT place = {0, 0, kDesignWidth, 40};
        inside = scaled.SendDpiChanged(&place);
    });
    testsupport::CentreClick(ChildWithId(bar, kIdMyDevice));
    EXPECT_EQ(inside, 1);
    scaled.FreeRetired();
    host.ChangeSize(kDesignWidth);
    ASSERT_EQ(host.Count(LIBTITLE_COMMAND_CHANGE_TYPE), 1);
    EXPECT_EQ(host.RecordsOf(LIBTITLE_COMMAND_CHANGE_TYPE).at(0).Record().value, 0);
    {
        FreshBar fresh(host, scaled, kDesignWidth, 130);
        ExpectSamePixels(bar, fresh.bar, L"mydevice-again");
    }
    host.ClearReceived();
    // And the remade tab still switches: one more change of category.
    testsupport::CentreClick(ChildWithId(bar, kIdGearloft));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_CHANGE_TYPE), 1);
}

LONG FontHeight(HFONT font)
{
    LOGFONTW logFont = {};
    return font && ::GetObjectW(font, sizeof(logFont), &logFont) ? logFont.lfHeight : 0;
}

// The settings menu's window, and the size of the window it opens in.
SIZE MenuSize(HWND bar)
{
    const HWND strip = Strip(bar);
    MenuDriver driver(strip, MenuDriver::Dismiss());
    ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(kIdSetting, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ChildWithId(strip, kIdSetting)));
    const RECT rect = driver.MenuWindowRect();
    return driver.Idled() ? SIZE{rect.right - rect.left, rect.bottom - rect.top} : SIZE{0, 0};
}

// The tooltips and the owner-drawn menu take the new font: as in a bar made at that scale.
TEST_F(DpiChangeTest, TooltipsAndMenuTakeTheNewFont)
{
    ASSERT_NE(CreateBar(1.0f, kDesignWidth), nullptr);
    const SIZE before = MenuSize(bar);
    const int width = WTL::DpiScale(2.0f).Scaled(static_cast<float>(kDesignWidth));
    ASSERT_EQ(ChangeTo(2.0f, width), 1);
    FreshBar fresh(host, scaled, width, 130);
    const HWND tooltip = testsupport::TooltipProbe::Find(ChildWithId(Strip(bar), kIdHome));
    const HWND freshTooltip = testsupport::TooltipProbe::Find(ChildWithId(Strip(fresh.bar), kIdHome));
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(freshTooltip, nullptr);
    const LONG height = FontHeight(reinterpret_cast<HFONT>(::SendMessageW(tooltip, WM_GETFONT, 0, 0)));
    EXPECT_EQ(height, -30);
    EXPECT_EQ(height, FontHeight(reinterpret_cast<HFONT>(::SendMessageW(freshTooltip, WM_GETFONT, 0, 0))));
    const SIZE after = MenuSize(bar);
    const SIZE made = MenuSize(fresh.bar);
    EXPECT_GT(after.cy, before.cy);
    EXPECT_EQ(after.cx, made.cx);
    EXPECT_EQ(after.cy, made.cy);
}

} // namespace
