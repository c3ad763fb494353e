#pragma once
// Neither of the module's windows clips its children (both are WS_CHILD | WS_VISIBLE and nothing
// more), so a parent's erase or paint would cover its children until their own paints came. The
// parent leaves them out of its DC's clipping region instead: what it draws is the same, and a
// child shows its last pixels until it paints itself.
#include <windows.h>

// Excludes the rectangles of `parent`'s visible child windows from `dc`'s clipping region.
void ExcludeVisibleChildren(HWND parent, HDC dc);
