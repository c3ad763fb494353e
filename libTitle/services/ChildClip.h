#pragma once
// Neither of the module's windows clips its children (both are WS_CHILD | WS_VISIBLE and nothing
// more), so a parent's erase or paint would cover its children until their own paints came. The
// parent leaves them out of its DC's clipping region instead: what it draws is the same, and a
// child shows its last pixels until it paints itself.
#include <windows.h>

#include <cstddef>

// Excludes the rectangles of those of `children` (child windows of `parent`; null entries are
// skipped) that are visible from `dc`'s clipping region. The parent names its children: walking the
// window list would ask the window system once per child on every paint.
void ExcludeVisibleChildren(HWND parent, HDC dc, const HWND* children, std::size_t count);
