#pragma once
// The plain C way answers fonts and bitmaps as the GDI+ flat API's handles (GpFont*, GpBitmap*), which
// stay the host's. The module and the controls library draw with GDI+'s C++ classes, so each handle gets
// one wrapper object that borrows it: made the first time the handle is answered, kept for the life of
// the process (the bar's windows use it for as long as they live) and never disposing of the handle.
#include <windows.h>

#include <gdiplus.h>

class GdiplusHandleViews {
public:
    // The wrapper of `font`; null for null.
    static Gdiplus::Font* Font(Gdiplus::GpFont* font);
    // The wrapper of `bitmap`; null for null.
    static Gdiplus::Bitmap* Bitmap(Gdiplus::GpBitmap* bitmap);
};
