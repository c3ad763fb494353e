#pragma once
// The title bar made through the DLL in a shown parent, with its caption buttons and tabs found by
// control ID, for the accessibility, keyboard and high-contrast tests.
#include <windows.h>

#include <string>

#include "tests/support/KeyInput.h"
#include "tests/support/TitlebarFixture.h"

namespace testsupport {

struct NamedControl {
    int id;
    bool inStrip; // a caption button (else a tab of the bar)
    const wchar_t* english;
    const wchar_t* german;
};

// Every caption button and tab, strip buttons in their order from left to right, then the tabs.
extern const NamedControl kNamedControls[9];

class TitlebarControlsFixture : public TitlebarFixture {
protected:
    void CreateShownBar();

    HWND Control(const NamedControl& c) const { return ChildWithId(c.inStrip ? strip : bar, c.id); }
    HWND Control(int id) const;

    // A key pressed for real and what it brings handled; the keyboard focus put on the control of `id`,
    // and checked there; the control ID of the focus.
    static void Press(WORD key, bool shift = false) { PressKeyAndPump(key, shift); }
    void Focus(int id);
    static int FocusedId() { return ::GetDlgCtrlID(::GetFocus()); }

    HWND bar = nullptr;
    HWND strip = nullptr;
};

std::string Narrow(const std::wstring& text);

} // namespace testsupport
