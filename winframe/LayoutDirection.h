#pragma once
// Mirrored layout as the window system gives it: a window with WS_EX_LAYOUTRTL (its own, or taken from
// its parent at creation, as child windows inherit it) has its client x = 0 at the right edge and a
// mirrored DC. Its children are placed in those client coordinates, which the platform mirrors itself;
// what a window draws off-screen is drawn as the user sees it and copied unflipped.
#include <windows.h>

namespace WTL {

inline bool IsMirroredWindow(HWND window)
{
    return window && (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

inline bool IsMirroredDc(HDC dc)
{
    const DWORD layout = dc ? ::GetLayout(dc) : 0;
    return layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0;
}

// Copies an off-screen rendering (drawn as the user sees it) onto `target` as it is, at device
// coordinates: a mirrored DC would flip the copy and turn symbols and letters round. The target's layout
// is put aside for the copy rather than asking for NOMIRRORBITMAP, which Wine places one column off.
// The clipping region stays: it is kept in device coordinates.
inline BOOL CopyAsDrawn(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY)
{
    const bool mirrored = IsMirroredDc(target);
    const DWORD layout = mirrored ? ::GetLayout(target) : 0;
    if (mirrored)
        ::SetLayout(target, 0);
    const BOOL copied = ::BitBlt(target, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
    if (mirrored)
        ::SetLayout(target, layout);
    return copied;
}

} // namespace WTL
