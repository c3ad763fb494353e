#pragma once
// Looks up the tooltip of a control that registers itself as its own tool (TTF_IDISHWND, the control's
// window as hwnd and uId), as the tests of the image button and the caption strip do.
#include <windows.h>

#include <string>

namespace testsupport {

class TooltipProbe {
public:
    // The tooltip window of this thread that holds a tool for `control`, or null.
    static HWND Find(HWND control);
    // The text of `control`'s tool in `tooltip` (up to 127 characters).
    static std::wstring Text(HWND tooltip, HWND control);
};

} // namespace testsupport
