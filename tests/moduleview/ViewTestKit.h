#pragma once
// Small tools shared by the controls' tests: solid test images, a test font, rendering a control with
// WM_PRINTCLIENT (works for hidden windows, so those tests need no desktop), and mouse input.
//
//   auto image = ViewTestKit::SolidBitmap(30, 24, RGB(255, 0, 0));   // half transparent: HalfBitmap
//   testsupport::WindowCapture shot = ViewTestKit::Render(button);   // its client area, painted now
//   ViewTestKit::Click(button, 5, 5);                                // WM_LBUTTONDOWN + WM_LBUTTONUP
#include <windows.h>

#include <gdiplus.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/support/WindowCapture.h"

class ViewTestKit {
public:
    // An opaque image of one colour.
    static std::unique_ptr<Gdiplus::Bitmap> SolidBitmap(int width, int height, COLORREF colour);
    // Left half opaque `colour`, right half fully transparent (the background shows there).
    static std::unique_ptr<Gdiplus::Bitmap> HalfBitmap(int width, int height, COLORREF colour);
    // Opaque one-pixel checkerboard of two colours: only a 1:1 copy keeps both colours exact everywhere.
    static std::unique_ptr<Gdiplus::Bitmap> CheckerBitmap(int width, int height, COLORREF first, COLORREF second);
    // Tahoma (DejaVu Sans when Tahoma is missing), `pixels` high, regular.
    static std::unique_ptr<Gdiplus::Font> TestFont(float pixels = 16.0f);

    // The window's client area as its WM_PRINTCLIENT paints it.
    static testsupport::WindowCapture Render(HWND window);
    // The window's client area on screen after a WM_PAINT of all of it (shown windows only).
    static testsupport::WindowCapture Repaint(HWND window);
    // Pixels that differ between two captures of one size; -1 when the sizes differ.
    static int DifferentPixels(const testsupport::WindowCapture& a, const testsupport::WindowCapture& b);

    struct LookChange {
        const char* name;
        std::function<void()> apply;
    };
    // Applies the changes in turn to a shown control: after each, the screen (a repaint of all of it)
    // is exactly a fresh rendering (WM_PRINTCLIENT) and differs from the screen before the change, so
    // no repaint shows a stale kept look.
    static void ExpectEachRepaintIsAFreshRendering(HWND window, const std::vector<LookChange>& changes);

    static void Send(HWND window, UINT message, int x, int y, WPARAM keys = 0);
    static void Click(HWND window, int x, int y);

    // Real input (global: OnScreen tests only): moves the cursor to the window's client point.
    static void MoveCursorTo(HWND window, int x, int y);
    static void InjectClick(HWND window, int x, int y);

    // True when every channel of a and b differs by at most `tolerance`.
    static bool Near(COLORREF a, COLORREF b, int tolerance = 2);
};
