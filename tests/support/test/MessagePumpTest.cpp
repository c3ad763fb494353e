/*
 * Exercises the message pump with real posted messages, timers and a quit request, using a
 * TestWindow's log as the witness of what was dispatched. The conditions count their own calls
 * where the number of checks matters.
 */
#include "tests/support/MessagePump.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

using testsupport::MessagePump;
using testsupport::TestWindow;

TEST(MessagePump, PumpPendingDispatchesEveryPostedMessage)
{
    TestWindow window;
    window.Record(WM_APP);
    for (int i = 0; i < 5; ++i)
        ::PostMessageW(window, WM_APP, i, 0);
    // At least five, since the pump may also dispatch messages the system queued for the window.
    EXPECT_GE(MessagePump::PumpPending(), 5);
    const auto recorded = window.Recorded(WM_APP);
    ASSERT_EQ(recorded.size(), 5u);
    // wParam carries the posting index, so this proves the order too.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(recorded[i].wParam, static_cast<WPARAM>(i));
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(MessagePump, PumpUntilWaitsForTheCondition)
{
    TestWindow window;
    window.Record(WM_TIMER);
    ::SetTimer(window, 7, 20, nullptr);
    // Two ticks at 20 ms need about 40 ms; the long timeout leaves room for a loaded machine.
    EXPECT_TRUE(MessagePump::PumpUntil([&] { return window.Recorded(WM_TIMER).size() >= 2; }, 5000));
    ::KillTimer(window, 7);
}

TEST(MessagePump, PumpUntilGivesUpWhenTheConditionStaysFalse)
{
    int checks = 0;
    // Never true, as `checks` counts up from 1.
    EXPECT_FALSE(MessagePump::PumpUntil([&] { return ++checks < 0; }, 30));
    EXPECT_GE(checks, 2); // checked again after waiting
}

// A thread that runs late (here: its first check outlasts the whole timeout, as on a loaded machine)
// still waits once and checks again before it gives up.
TEST(MessagePump, PumpUntilChecksAgainAfterWaitingEvenWhenTheFirstCheckOutlastedTheTimeout)
{
    int checks = 0;
    EXPECT_TRUE(MessagePump::PumpUntil(
        [&] {
            if (++checks > 1)
                return true;
            ::Sleep(60);
            return false;
        },
        30));
    // The first check sleeps 60 ms against a timeout of 30, so success needs the second one.
    EXPECT_EQ(2, checks);
}

TEST(MessagePump, QuitIsLeftForTheRealLoop)
{
    TestWindow window;
    window.Record(WM_APP);
    ::PostQuitMessage(3);
    ::PostMessageW(window, WM_APP, 0, 0);
    MessagePump::PumpPending();
    MSG msg;
    // The filter takes just WM_QUIT; its exit code must have survived the pump.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    MessagePump::PumpPending();
    // Whether the first pump dispatched the WM_APP or stopped at the quit, the two together
    // deliver it once.
    EXPECT_EQ(window.Recorded(WM_APP).size(), 1u);
}
