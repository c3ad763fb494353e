/*
 * Checks TestWindow's geometry, lifetime, message log, ownership and painting through plain Win32
 * queries, so the results don't rest on the class's own state alone. The case that shows a window
 * sits in a suite of its own, TestWindowOnScreen.
 */
#include "tests/support/MessagePump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

#include <gtest/gtest.h>

using testsupport::MessagePump;
using testsupport::TestWindow;
using testsupport::WindowCapture;

TEST(TestWindow, HasTheRequestedClientSizeAndPosition)
{
    TestWindow::Options options;
    options.clientWidth = 321;
    options.clientHeight = 123;
    options.x = 70;
    options.y = 80;
    TestWindow window(options);
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_FALSE(::IsWindowVisible(window));
    RECT client;
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 321);
    EXPECT_EQ(client.bottom, 123);
    RECT frame;
    ::GetWindowRect(window, &frame);
    // The position is that of the outer frame, while the size above is that of the client area.
    EXPECT_EQ(frame.left, 70);
    EXPECT_EQ(frame.top, 80);
}

TEST(TestWindow, DestroysItsWindow)
{
    HWND handle;
    {
        TestWindow window;
        // Copied out because the object is gone when the handle is checked.
        handle = window;
        ASSERT_TRUE(::IsWindow(handle));
    }
    EXPECT_FALSE(::IsWindow(handle));
}

TEST(TestWindow, RecordsSentAndPostedMessages)
{
    TestWindow window;
    window.Record(WM_CLOSE, true);
    window.Record(WM_SYSCOMMAND, true);
    ::SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    // The sent WM_SYSCOMMAND is logged before SendMessageW returns; the posted WM_CLOSE needs this
    // pump.
    MessagePump::PumpPending();
    ASSERT_EQ(window.Recorded(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(window.Recorded(WM_SYSCOMMAND)[0].wParam, static_cast<WPARAM>(SC_MINIMIZE));
    EXPECT_EQ(window.Recorded(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(::IsWindow(window)); // swallowed: DefWindowProc did not destroy it
    EXPECT_FALSE(::IsIconic(window));
}

TEST(TestWindow, RecordedMessagesStillReachDefWindowProcUnlessSwallowed)
{
    TestWindow window;
    window.Record(WM_CLOSE);
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(window.Recorded(WM_CLOSE).size(), 1u);
    // DefWindowProc destroyed the window inside the send, so the TestWindow destructor later finds
    // no window left to destroy.
    EXPECT_FALSE(::IsWindow(window));
}

TEST(TestWindow, CanBeOwned)
{
    // Declared first, so it outlives the owned window; destroying an owner destroys the windows it
    // owns.
    TestWindow owner;
    TestWindow::Options options;
    options.owner = owner;
    TestWindow owned(options);
    EXPECT_EQ(::GetWindow(owned, GW_OWNER), owner.Handle());
    // An owner is not a parent: without WS_CHILD the window's parent is still the desktop.
    EXPECT_EQ(::GetAncestor(owned, GA_PARENT), ::GetDesktopWindow());
}

TEST(TestWindowOnScreen, ShownWindowIsPaintedWithItsBackground)
{
    TestWindow::Options options;
    options.clientWidth = 200;
    options.clientHeight = 100;
    options.background = RGB(10, 200, 30);
    options.show = true;
    TestWindow window(options);
    EXPECT_TRUE(::IsWindowVisible(window));
    // Can be taken at once, as `show` makes the constructor paint and pump before it returns.
    WindowCapture shot(window);
    ASSERT_EQ(shot.Width(), 200);
    // All 20,000 client pixels must match, so one unpainted pixel fails the test.
    EXPECT_EQ(shot.CountPixels(RGB(10, 200, 30)), 200 * 100);
}
