#pragma once
// A press and release at the centre of a window's client area, sent as the window system delivers a
// click, then what they queued dispatched.
#include <windows.h>

#include "tests/support/MessagePump.h"

namespace testsupport {

inline void CentreClick(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessageW(window, WM_LBUTTONUP, 0, centre);
    MessagePump::PumpPending();
}

} // namespace testsupport
