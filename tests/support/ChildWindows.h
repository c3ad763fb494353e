#pragma once
// A window's direct children, by control ID or all of them, as the tests find the bar's tabs, its strip and
// the strip's buttons.
#include <windows.h>

#include <vector>

namespace testsupport {

// The direct child of `window` with control ID `id`, or null.
inline HWND ChildWithId(HWND window, int id)
{
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetWindowLongW(child, GWL_ID) == id)
            return child;
    return nullptr;
}

// Every direct child of `window`, in the window system's order.
inline std::vector<HWND> Children(HWND window)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

} // namespace testsupport
