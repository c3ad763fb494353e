#include "tests/support/MessagePump.h"

#include <algorithm>

namespace testsupport {

namespace {

// One pass over the queue; false when WM_QUIT came out (it is put back for the real loop).
bool DispatchQueued(int limit, int& dispatched)
{
    MSG msg;
    while (dispatched < limit && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        ++dispatched;
    }
    return true;
}

} // namespace

int MessagePump::PumpPending(int limit)
{
    int dispatched = 0;
    DispatchQueued(limit, dispatched);
    return dispatched;
}

bool MessagePump::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    bool waited = false;
    for (;;) {
        int dispatched = 0;
        const bool running = DispatchQueued(100000, dispatched);
        if (done())
            return true;
        const DWORD elapsed = ::GetTickCount() - start;
        // Never given up before one wait: on a loaded machine the thread can lose the whole timeout
        // before its first check, and what it waits for has had no time to come.
        if (!running || (elapsed >= timeoutMs && waited))
            return false;
        // Wake on any new input, and at least every 10 ms so a predicate on other state is seen.
        const DWORD left = elapsed < timeoutMs ? timeoutMs - elapsed : 0;
        const DWORD wait = std::max<DWORD>(1, std::min<DWORD>(left, 10));
        ::MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        waited = true;
    }
}

void MessagePump::PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

} // namespace testsupport
