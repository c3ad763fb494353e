#pragma once
// What the event listener and the test that starts it agree on.
#include <windows.h>

namespace listenerprotocol {

// The test's own event, from the range the platform leaves to applications: raised after the keys of a
// step, it comes out of the listener after every event the step raised.
constexpr DWORD kMarkEvent = 0xA7E5;

} // namespace listenerprotocol
