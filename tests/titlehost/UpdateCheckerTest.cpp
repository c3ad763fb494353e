#include "titlehost/UpdateChecker.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT_PTR kCheckTimer = 0x55;
constexpr UINT_PTR kGuardTimer = 0x56;
constexpr UINT kGuardMs = 20000; // only ends a hung wait; no timing is asserted

// A message-only window: timers without anything on screen.
class MessageWindow {
public:
    MessageWindow()
        : m_window(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
    ~MessageWindow() { ::DestroyWindow(m_window); }
    HWND get() const { return m_window; }

private:
    HWND m_window;
};

// Waits for the first WM_TIMER of `window` and returns its id.
UINT_PTR NextTimer(HWND window)
{
    ::SetTimer(window, kGuardTimer, kGuardMs, nullptr);
    MSG message;
    while (::GetMessageW(&message, window, 0, 0) > 0) {
        if (message.message == WM_TIMER) {
            ::KillTimer(window, kGuardTimer);
            return message.wParam;
        }
        ::DispatchMessageW(&message);
    }
    return 0;
}

TEST(UpdateChecker, ACheckRunsOnceAtATimeAndEndsWithItsTimer)
{
    MessageWindow window;
    ASSERT_NE(window.get(), nullptr);
    UpdateChecker checker(kCheckTimer, 10);
    EXPECT_FALSE(checker.Start(nullptr));
    ASSERT_TRUE(checker.Start(window.get()));
    EXPECT_TRUE(checker.Busy());
    EXPECT_FALSE(checker.Start(window.get())); // the module asked again while it runs
    EXPECT_FALSE(checker.OnTimer(kGuardTimer));
    ASSERT_EQ(NextTimer(window.get()), kCheckTimer);
    EXPECT_TRUE(checker.OnTimer(kCheckTimer));
    EXPECT_FALSE(checker.Busy());
    EXPECT_EQ(checker.Completed(), 1);
    EXPECT_FALSE(checker.OnTimer(kCheckTimer)); // a late tick of a finished check is not a second end
    EXPECT_TRUE(checker.Start(window.get()));
}

} // namespace
