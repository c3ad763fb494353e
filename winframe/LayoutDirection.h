#pragma once
// Reading direction as the window system gives it: a window with WS_EX_LAYOUTRTL (its own, or taken
// from its parent at creation, as child windows inherit it) has its client x = 0 at the right edge and
// a mirrored DC. Geometry is computed in what the user sees (device coordinates, x = 0 at the left)
// for either direction; the mirror helpers turn a left-to-right place into its right-to-left one.
#include <windows.h>

namespace WTL {

enum class ReadingDirection { LeftToRight, RightToLeft };

inline ReadingDirection DirectionOf(HWND window)
{
    return window && (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) ? ReadingDirection::RightToLeft
                                                                               : ReadingDirection::LeftToRight;
}

inline bool IsMirroredDc(HDC dc)
{
    return dc && (::GetLayout(dc) & LAYOUT_RTL) != 0;
}

// The rectangle [left, right) of an area `width` wide seen from its other edge: [width - right, width - left).
inline RECT MirroredRect(const RECT& rect, LONG width)
{
    return RECT{width - rect.right, rect.top, width - rect.left, rect.bottom};
}

// The pixel column x of an area `width` wide seen from its other edge.
inline int MirroredColumn(int x, LONG width)
{
    return width - 1 - x;
}

// Copies an off-screen rendering (drawn as the user sees it) onto `target` as it is, at device
// coordinates: a mirrored DC would flip the copy and turn symbols and letters round. The target's layout
// is put aside for the copy rather than asking for NOMIRRORBITMAP, which Wine places one column off.
// The clipping region stays: it is kept in device coordinates.
inline BOOL CopyAsDrawn(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY)
{
    const DWORD layout = target ? ::GetLayout(target) : 0;
    const bool mirrored = layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0;
    if (mirrored)
        ::SetLayout(target, 0);
    const BOOL copied = ::BitBlt(target, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
    if (mirrored)
        ::SetLayout(target, layout);
    return copied;
}

} // namespace WTL
