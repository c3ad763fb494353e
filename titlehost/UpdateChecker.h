#pragma once
// A simulated update check: Start() arms a timer on the owner window; when it fires, OnTimer()
// reports the check finished. The host then re-enables the module's menu item by sending
// LIBTITLE_COMMAND_CHECK_FOR_UPDATE; the timer guarantees that this never happens from inside the
// module's own send of that command.
#include <windows.h>

class UpdateChecker {
public:
    static constexpr UINT kDefaultDelayMs = 1000;

    UpdateChecker(UINT_PTR timerId, UINT delayMs = kDefaultDelayMs) : m_timerId(timerId), m_delayMs(delayMs) {}
    ~UpdateChecker();
    UpdateChecker(const UpdateChecker&) = delete;
    UpdateChecker& operator=(const UpdateChecker&) = delete;

    // False (nothing started) while a check runs or without a window.
    bool Start(HWND owner);
    // True when `timerId` was this check's timer: the check is over.
    bool OnTimer(UINT_PTR timerId);

    bool Busy() const { return m_owner != nullptr; }
    int Completed() const { return m_completed; }

private:
    UINT_PTR m_timerId;
    UINT m_delayMs;
    HWND m_owner = nullptr;
    int m_completed = 0;
};
