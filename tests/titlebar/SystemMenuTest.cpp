// The system menu from the bar (LIBTITLE_OPTION_WINDOW_MENU): a right-click (button up) on the free caption
// area opens the top-level window's own system menu with its items enabled and greyed for the window's state, and the chosen item
// goes to that window as WM_SYSCOMMAND. Tabs and caption buttons keep their own right-clicks.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/TitlebarFixture.h"

namespace {

using testsupport::MessagePump;

constexpr POINT kFreeCaption = {500, 20}; // between the tabs and the strip, in the bar

class SystemMenuTest : public TitlebarFixture {
protected:
    void SetUp() override
    {
        TitlebarFixture::SetUp();
        host.SendOptions(LIBTITLE_OPTION_WINDOW_MENU);
        ASSERT_NO_FATAL_FAILURE(MakeShownBar(bar, strip));
        MessagePump::PumpPending();
    }

    // The right button released at `point` of `window`, as the window system delivers it.
    static void RightButtonUp(HWND window, POINT point)
    {
        ::SendMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    static bool Enabled(const MenuDriver& driver, UINT command)
    {
        for (const MenuDriver::Item& item : driver.Items())
            if (item.id == command)
                return (item.state & (MFS_GRAYED | MFS_DISABLED)) == 0;
        ADD_FAILURE() << "no item " << command;
        return false;
    }

    std::vector<WPARAM> SysCommands() const
    {
        std::vector<WPARAM> commands;
        for (const testsupport::TestWindow::Message& message : parent.Recorded(WM_SYSCOMMAND))
            commands.push_back(message.wParam & 0xFFF0);
        return commands;
    }

    HWND bar = nullptr;
    HWND strip = nullptr;
};

} // namespace

TEST_F(SystemMenuTest, ItemsAreEnabledAndGreyedForTheWindowsState)
{
    struct Case {
        const char* state;
        int show;          // ShowWindow command, 0: none
        LONG removeStyle;  // styles taken away first
        bool restore, move, size, minimize, maximize;
    };
    const Case cases[] = {
        {"normal", 0, 0, false, true, true, true, true},
        {"minimised", SW_MINIMIZE, 0, true, true, false, false, true},
        {"normal again", SW_RESTORE, 0, false, true, true, true, true},
        {"maximised", SW_MAXIMIZE, 0, true, false, false, true, false},
        {"restored", SW_RESTORE, 0, false, true, true, true, true},
        {"no maximise box", 0, WS_MAXIMIZEBOX, false, true, true, true, false},
        {"no minimise box, fixed size", 0, WS_MINIMIZEBOX | WS_THICKFRAME, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.removeStyle)
            ::SetWindowLongW(parent, GWL_STYLE, ::GetWindowLongW(parent, GWL_STYLE) & ~c.removeStyle);
        if (c.show)
            ::ShowWindow(parent, c.show);
        MessagePump::PumpPending();
        MenuDriver driver(parent, MenuDriver::Dismiss());
        RightButtonUp(bar, kFreeCaption); // returns when the menu has closed
        ASSERT_TRUE(driver.Idled()) << "no menu opened";
        EXPECT_EQ(Enabled(driver, SC_RESTORE), c.restore);
        EXPECT_EQ(Enabled(driver, SC_MOVE), c.move);
        EXPECT_EQ(Enabled(driver, SC_SIZE), c.size);
        EXPECT_EQ(Enabled(driver, SC_MINIMIZE), c.minimize);
        EXPECT_EQ(Enabled(driver, SC_MAXIMIZE), c.maximize);
        EXPECT_TRUE(Enabled(driver, SC_CLOSE));
        // It is the window's own system menu.
        EXPECT_EQ(driver.Menu(), ::GetSystemMenu(parent, FALSE));
    }
}

TEST_F(SystemMenuTest, ARealRightClickOpensItAndTheChosenItemGoesToTheWindow)
{
    parent.Record(WM_SYSCOMMAND); // logged, then handled as usual: the window really maximises
    POINT point = kFreeCaption;
    ::ClientToScreen(bar, &point);
    MenuDriver driver(parent, MenuDriver::ChooseCommand(SC_MAXIMIZE));
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dx = point.x * 65535 / (screenWidth - 1);
    inputs[0].mi.dy = point.y * 65535 / (screenHeight - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    ASSERT_EQ(::SendInput(3, inputs, sizeof(INPUT)), 3u);
    MessagePump::PumpUntil([&] { return !SysCommands().empty(); }, 5000);
    MessagePump::PumpPending();
    EXPECT_TRUE(driver.Idled());
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(SysCommands(), std::vector<WPARAM>({SC_MAXIMIZE}));
    EXPECT_TRUE(::IsZoomed(parent));
    // The host's resize then shows the restore button.
    RECT client = {};
    ::GetClientRect(parent, &client);
    host.ChangeSize(client.right);
    EXPECT_TRUE(::IsWindowVisible(ChildWithId(strip, 5059)));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 0) << "the system command is the window's";
}

TEST_F(SystemMenuTest, EachChosenItemIsSentAsThatSystemCommand)
{
    parent.Record(WM_SYSCOMMAND, true); // logged and kept from the window
    for (UINT command : {static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_CLOSE)}) {
        SCOPED_TRACE(command);
        parent.ClearRecorded();
        MenuDriver driver(parent, MenuDriver::ChooseCommand(command));
        RightButtonUp(bar, kFreeCaption);
        MessagePump::PumpPending();
        EXPECT_TRUE(driver.Idled());
        EXPECT_EQ(SysCommands(), std::vector<WPARAM>({command}));
    }
    EXPECT_TRUE(::IsWindow(bar));
}

TEST_F(SystemMenuTest, TheStripBetweenItsButtonsIsCaptionButTabsAndButtonsAreNot)
{
    parent.Record(WM_SYSCOMMAND, true);
    HWND home = ChildWithId(strip, 5054);
    ASSERT_NE(home, nullptr);
    const RECT homeRect = RectInParent(home);
    {
        MenuDriver driver(parent, MenuDriver::Dismiss());
        RightButtonUp(strip, POINT{homeRect.right + 3, 20}); // in the gap after the home button
        EXPECT_TRUE(driver.Idled()) << "the strip's gap opens the menu";
    }
    for (HWND control : {ChildWithId(bar, 5000), ChildWithId(bar, 5001), home, ChildWithId(strip, 5051)}) {
        ASSERT_NE(control, nullptr);
        MenuDriver driver(parent, MenuDriver::Dismiss());
        RightButtonUp(control, POINT{4, 4});
        MessagePump::PumpPending();
        EXPECT_FALSE(driver.Idled()) << "control " << ::GetWindowLongW(control, GWL_ID) << " opened a menu";
    }
    EXPECT_TRUE(SysCommands().empty());
}

TEST_F(SystemMenuTest, AWindowWithoutASystemMenuGetsNone)
{
    ::SetWindowLongW(parent, GWL_STYLE, ::GetWindowLongW(parent, GWL_STYLE) & ~WS_SYSMENU);
    MenuDriver driver(parent, MenuDriver::Dismiss());
    RightButtonUp(bar, kFreeCaption);
    MessagePump::PumpPending();
    EXPECT_FALSE(driver.Idled());
}
