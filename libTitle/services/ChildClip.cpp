#include "libTitle/services/ChildClip.h"

void ExcludeVisibleChildren(HWND parent, HDC dc, const HWND* children, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const HWND child = children[i];
        if (!child || (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        RECT place = {};
        ::GetWindowRect(child, &place);
        // Two points map as a rectangle: into a mirrored parent its edges come back swapped into place,
        // in the client coordinates that the parent's (mirrored) DC takes.
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
        ::ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
    }
}
