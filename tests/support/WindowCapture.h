#pragma once
// A copy of a window's client area (child windows included) taken with BitBlt from the
// window's DC, for pixel checks:
//
//   WindowCapture shot(hwnd);                  // capture now (paint first: UpdateWindow/pump)
//   EXPECT_EQ(shot.Pixel(10, 5), RGB(255, 0, 0));
//   if (HasFailure()) shot.SavePng(WindowCapture::DiagnosticPath(L"bar"));
//
// The window must be shown: hidden windows have nothing to copy. PrintWindow is not used
// because Wine's skips child windows. FromDc copies from any DC (a memory DC under test).
#include <windows.h>

#include <string>

#include "imaging/PixelBuffer.h"

namespace testsupport {

class WindowCapture {
public:
    // Captures the whole client area of `window`.
    explicit WindowCapture(HWND window);
    // Captures `area` (logical coordinates of `dc`); Pixel(0, 0) is area's top-left.
    static WindowCapture FromDc(HDC dc, const RECT& area);
    // The window's client area as its WM_PRINTCLIENT paints it into a memory DC (hidden windows too).
    static WindowCapture Printed(HWND window);

    bool Valid() const { return m_pixels.Valid(); }
    int Width() const { return m_pixels.Width(); }
    int Height() const { return m_pixels.Height(); }
    // Colour at (x, y) of the captured area; CLR_INVALID outside it.
    COLORREF Pixel(int x, int y) const;
    // Number of pixels of `colour` in `area` (the whole capture when null).
    int CountPixels(COLORREF colour, const RECT* area = nullptr) const;
    // Pixels that differ between two captures of one size; -1 when the sizes differ.
    static int DifferentPixels(const WindowCapture& a, const WindowCapture& b);

    // Saves as PNG with GDI+ (started by the test main); false on failure.
    bool SavePng(const std::wstring& path) const;
    // "<Suite>.<Test>[-tag].png" in the working directory, for the running test.
    static std::wstring DiagnosticPath(const wchar_t* tag = nullptr);

private:
    WindowCapture() = default;
    void CopyFrom(HDC dc, int x, int y, int width, int height);

    PixelBuffer m_pixels;
};

} // namespace testsupport
