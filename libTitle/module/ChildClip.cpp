#include "libTitle/module/ChildClip.h"

void ExcludeVisibleChildren(HWND parent, HDC dc)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        RECT place = {};
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
        ::ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
    }
}
