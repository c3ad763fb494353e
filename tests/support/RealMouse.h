#pragma once
// Real mouse input through the window system (SendInput): the cursor moves to a screen point and the
// buttons go down and up there, so hit tests, capture and the messages that follow are the system's own.
// SendInput is global: tests that use it take the desktop lock.
//
//   testsupport::RealMouse::RightClick(POINT{600, 60});    // screen coordinates
//   MessagePump::PumpUntil([&] { return ...; }, 5000);
#include <windows.h>

namespace testsupport {

class RealMouse {
public:
    // Moves the cursor to `screen` (one absolute move).
    static bool MoveTo(POINT screen) { return Send(screen, 0, 0); }
    static bool LeftClick(POINT screen) { return Send(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }
    static bool RightClick(POINT screen) { return Send(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }
    static bool LeftDown(POINT screen) { return Send(screen, MOUSEEVENTF_LEFTDOWN, 0); }
    static bool LeftUp(POINT screen) { return Send(screen, MOUSEEVENTF_LEFTUP, 0); }

private:
    // A move to `screen`, then `down` and `up` where not 0.
    static bool Send(POINT screen, DWORD down, DWORD up)
    {
        INPUT inputs[3] = {};
        UINT count = 0;
        inputs[count].type = INPUT_MOUSE;
        inputs[count].mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        inputs[count].mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        inputs[count++].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        for (DWORD flag : {down, up}) {
            if (!flag)
                continue;
            inputs[count].type = INPUT_MOUSE;
            inputs[count++].mi.dwFlags = flag;
        }
        return ::SendInput(count, inputs, sizeof(INPUT)) == count;
    }
};

} // namespace testsupport
