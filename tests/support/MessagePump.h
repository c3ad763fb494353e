#pragma once
// Runs this thread's message queue from a test, which has no message loop of its own.
//
//   MessagePump::PumpPending();                          // dispatch what is queued now
//   bool ok = MessagePump::PumpUntil([&] { return done; }, 2000);
//   MessagePump::PumpFor(100);                            // keep dispatching for 100 ms
//
// Every function dispatches posted messages, timers and WM_PAINT of this thread's windows.
// A WM_QUIT taken from the queue is posted again and stops the pump.
#include <windows.h>

#include <functional>

namespace testsupport {

class MessagePump {
public:
    // Dispatches messages until the queue is empty; returns how many were dispatched. A window
    // that never validates its update region would keep the queue full: stops after `limit`.
    static int PumpPending(int limit = 100000);

    // Dispatches messages, waiting for new ones, until `done()` is true or `timeoutMs` passed.
    // Returns the last value of `done()`; the predicate is checked before the first wait and, however
    // late the thread runs, again after at least one wait.
    static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

    // Dispatches messages for `ms` milliseconds.
    static void PumpFor(DWORD ms);
};

} // namespace testsupport
