#include "libTitle/services/TopLevelWindow.h"

HWND FindTopLevelWindow(HWND start)
{
    HWND current = start;
    while (current) {
        // GetAncestor(GA_PARENT) rather than GetParent: GetParent of an owned window is its owner,
        // which must only be taken once the window is no child.
        const bool isChild = (::GetWindowLongW(current, GWL_STYLE) & WS_CHILD) != 0;
        HWND next = isChild ? ::GetAncestor(current, GA_PARENT) : ::GetWindow(current, GW_OWNER);
        if (!next || next == ::GetDesktopWindow())
            break;
        current = next;
    }
    return current;
}
