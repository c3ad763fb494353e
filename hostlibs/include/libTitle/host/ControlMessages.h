#pragma once
// Messages between the controls of the host's controls library (Module.View.dll) and the window that
// holds them. They are registered by name, so a window that does not know them never mistakes them for
// one of its own private messages, and they cost the module no function import of the library: a
// host's own Module.View.dll that lacks them still loads, and its controls simply never send them.
//
//   FocusKey         control -> parent, sent by a focused control for a key that may take the focus
//                    out of it: wParam = VK_TAB, VK_ESCAPE or VK_F6, lParam = the control's window (Shift
//                    is read with GetKeyState). Nonzero: the parent moved the focus and the control does
//                    nothing more; zero: the control does what it does alone (Tab among its siblings).
//   AccessibleParent control -> parent, sent by a control's accessible object asked for its parent:
//                    wParam = the control's window. Nonzero: an IDispatch* holding one reference for the
//                    caller, the object that lists the control among its children; zero: the platform's
//                    window object is the parent.
//   AccessibleText   holder -> control: lParam = a NUL-terminated wide string, copied (null removes it);
//                    wParam = which text (the enum below). Nonzero when the control keeps it.
#include <windows.h>

namespace controlmessages {

enum AccessibleTextKind : WPARAM {
    kDescription = 1,   // what the control does or opens, read after its name
    kDefaultAction = 2, // the name of its default action, in the user's language
    kKeyboardShortcut = 3, // the key that a screen reader reads with it, in the user's language
};

// 0 when the name could not be registered; then the message is neither sent nor recognised.
inline UINT FocusKey()
{
    static const UINT message = ::RegisterWindowMessageW(L"ModuleView.FocusKey");
    return message;
}

inline UINT AccessibleParent()
{
    static const UINT message = ::RegisterWindowMessageW(L"ModuleView.AccessibleParent");
    return message;
}

inline UINT AccessibleText()
{
    static const UINT message = ::RegisterWindowMessageW(L"ModuleView.AccessibleText");
    return message;
}

// Whether `message` is the registered message `registered` (never WM_NULL for a failed registration).
inline bool Is(UINT message, UINT registered) { return registered != 0 && message == registered; }

} // namespace controlmessages
