#pragma once
// Keys as the keyboard delivers them: through the system's input queue to the focused window of the
// foreground window. Input is global, so the tests that use it hold the desktop lock.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MessagePump.h"

namespace testsupport {

// Presses and releases `key`, with Shift held around it when asked; false when the system took fewer
// events than were sent.
inline bool PressKey(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD vk, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift)
        add(VK_SHIFT, true);
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// A key pressed (PressKey), then what it brings handled: the focus and the painting that follow a key.
inline void PressKeyAndPump(WORD key, bool shift = false)
{
    ASSERT_TRUE(PressKey(key, shift));
    MessagePump::PumpFor(40);
}

} // namespace testsupport
