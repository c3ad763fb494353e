// A long session of what a user does to the title bar: tab clicks, maximise and restore by button and by
// double-click, the settings menu opened and dismissed, resizes. After a warm-up round, the process
// must hold as many GDI objects and windows at the end as at the start, and no menu may be left.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CoutCapture.h"
#include "tests/support/GdiObjectCounter.h"

namespace {

using testsupport::GdiObjectCounter;
using testsupport::MessagePump;

constexpr int kRounds = 300;
constexpr int kMenuEvery = 15; // a menu cycle is by far the slowest step under Wine

class ControlSoakTest : public SoakFixture {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        AddStripImages();
        ShowParent();
        parent.Record(WM_NCLBUTTONDOWN, true); // no move loop if a press ever reaches the bar
        bar = CreateBar();
        ASSERT_NE(bar, nullptr);
        strip = Strip(bar);
        myDevice = ChildWithId(bar, 5000);
        gearloft = ChildWithId(bar, 5001);
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(myDevice, nullptr);
        ASSERT_NE(gearloft, nullptr);
        setting = ChildWithId(strip, ID_BTN_SETTING);
        max = ChildWithId(strip, ID_BTN_MAX);
        reset = ChildWithId(strip, ID_BTN_RESET);
        ASSERT_NE(setting, nullptr);
        ASSERT_NE(max, nullptr);
        ASSERT_NE(reset, nullptr);
        host.ChangeSize(kBarWidth);
        MessagePump::PumpPending();
    }

    void Round(int i)
    {
        Click(i % 2 == 0 ? gearloft : myDevice);
        ++tabChanges;
        // The toggle by whichever of maximise and restore is showing, then back by a double-click.
        Click(::IsWindowVisible(max) ? max : reset);
        ::SendMessageW(bar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(400, 5));
        toggles += 2;
        if (i % kMenuEvery == 0) {
            MenuDriver driver(strip, MenuDriver::Dismiss());
            Click(setting); // returns when the menu has closed
            EXPECT_TRUE(driver.Idled());
            EXPECT_FALSE(driver.TimedOut());
            menus.insert(driver.Menu());
        }
        host.ChangeSize(600 + (i * 137) % 800);
        MessagePump::PumpPending();
    }

    HWND bar = nullptr;
    HWND strip = nullptr;
    HWND myDevice = nullptr;
    HWND gearloft = nullptr;
    HWND setting = nullptr;
    HWND max = nullptr;
    HWND reset = nullptr;
    int tabChanges = 0;
    int toggles = 0;
    std::set<HMENU> menus;
};

} // namespace

TEST_F(ControlSoakTest, ObjectCountsHoldAndNoMenuIsLeft)
{
    CoutCapture out;
    // Warm-up: GDI+, the menu and the fonts create objects once that stay for the process.
    Round(0);
    Round(1);
    host.ChangeSize(kBarWidth);
    MessagePump::PumpPending();
    GdiObjectCounter counter;
    ASSERT_GE(counter.Baseline(), 0) << "GDI objects cannot be counted here";
    const int windows = CountThreadWindows();
    host.ClearReceived();
    tabChanges = 0;
    toggles = 0;

    for (int i = 0; i < kRounds && !HasFailure(); ++i)
        Round(i);
    host.ChangeSize(kBarWidth);
    MessagePump::PumpPending();

    EXPECT_EQ(counter.Delta(), 0);
    EXPECT_EQ(CountThreadWindows(), windows);
    EXPECT_FALSE(menus.empty());
    for (HMENU menu : menus) {
        EXPECT_NE(menu, nullptr);
        EXPECT_FALSE(::IsMenu(menu));
    }
    // Every step still did what it does once: each tab click changed the category, each toggle told the host.
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_CHANGE_TYPE), tabChanges);
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), toggles);
    EXPECT_EQ(ClientSize(bar).cx, kBarWidth);
    EXPECT_EQ(RectInParent(strip).right, kBarWidth - 10);
}
