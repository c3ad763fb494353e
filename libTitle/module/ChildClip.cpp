#include "libTitle/module/ChildClip.h"

void ExcludeVisibleChildren(HWND parent, HDC dc, const HWND* children, std::size_t count)
{
    // The parent's client origin on screen once, rather than a mapping per child.
    POINT origin = {0, 0};
    ::ClientToScreen(parent, &origin);
    for (std::size_t i = 0; i < count; ++i) {
        const HWND child = children[i];
        if (!child || (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        RECT place = {};
        ::GetWindowRect(child, &place);
        ::ExcludeClipRect(dc, place.left - origin.x, place.top - origin.y, place.right - origin.x,
                          place.bottom - origin.y);
    }
}
