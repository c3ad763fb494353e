#pragma once
// What a control tells its accessible object (ControlAccessible) beyond what its window shows:
// its role, the states only it knows, and the name of its default action.
#include <windows.h>

// Posted by the accessible object to run the control's default action once the assistive technology's
// call has returned: a click that opens a modal loop (a menu) must not hold the caller until it closes.
constexpr UINT kAccessibleDefaultAction = WM_USER + 0x0A11;

class AccessibleControl {
public:
    virtual long AccessibleRole() const = 0;
    // The states that come from the control rather than from its window (pressed, selected, ...);
    // visibility, availability and focus are the window's and added by the accessible object.
    virtual long AccessibleState() const = 0;
    // What the default action is called; it runs on kAccessibleDefaultAction.
    virtual const wchar_t* AccessibleDefaultAction() const = 0;
    // What the control does or opens, beyond its name; null when nothing is said.
    virtual const wchar_t* AccessibleDescription() const = 0;
    // The key a screen reader reads with the control; null when it has none.
    virtual const wchar_t* AccessibleKeyboardShortcut() const = 0;

protected:
    ~AccessibleControl() = default;
};
