/*
 * Builds GDI+ test images and a font in memory, captures how a window looks, and feeds it mouse
 * input. A capture comes either from printing the window or from a forced repaint, and the look
 * check plays the two against each other. Input also has two routes: messages sent straight to a
 * window, and system-wide events that move the real cursor. Nothing is stored between calls, but
 * GDI+ must already be started before an image or font is made.
 */
#include "ViewTestKit.h"

#include <windowsx.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "winframe/GdiColor.h"
#include "winframe/GdiHandle.h"

std::unique_ptr<Gdiplus::Bitmap> ViewTestKit::SolidBitmap(int width, int height, COLORREF colour)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(bitmap.get());
    graphics.Clear(WTL::ToGdiplusColor(colour));
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> ViewTestKit::HalfBitmap(int width, int height, COLORREF colour)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    // Integer division leaves the odd column clear: at width 5, columns 0 and 1 are coloured and 2
    // to 4 are transparent.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, x < width / 2 ? WTL::ToGdiplusColor(colour) : Gdiplus::Color(0, 0, 0, 0));
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> ViewTestKit::CheckerBitmap(int width, int height, COLORREF first, COLORREF second)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, WTL::ToGdiplusColor((x + y) % 2 == 0 ? first : second));
    return bitmap;
}

std::unique_ptr<Gdiplus::Font> ViewTestKit::TestFont(float pixels)
{
    auto font = std::make_unique<Gdiplus::Font>(L"Tahoma", pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    // GDI+ constructors don't throw, so a font that could not be made shows only in its status.
    if (font->GetLastStatus() != Gdiplus::Ok)
        font = std::make_unique<Gdiplus::Font>(L"DejaVu Sans", pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    return font;
}

testsupport::WindowCapture ViewTestKit::Render(HWND window)
{
    return testsupport::WindowCapture::Printed(window);
}

testsupport::WindowCapture ViewTestKit::Repaint(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // RDW_UPDATENOW has the window painted before RedrawWindow returns, so the capture sees the
    // finished repaint.
    return testsupport::WindowCapture(window);
}

int ViewTestKit::DifferentPixels(const testsupport::WindowCapture& a, const testsupport::WindowCapture& b)
{
    return testsupport::WindowCapture::DifferentPixels(a, b);
}

void ViewTestKit::ExpectEachRepaintIsAFreshRendering(HWND window, const std::vector<LookChange>& changes)
{
    testsupport::WindowCapture before = Repaint(window);
    for (const LookChange& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const testsupport::WindowCapture shown = Repaint(window);
        EXPECT_EQ(DifferentPixels(shown, Render(window)), 0);
        // A change that resizes the control yields -1 here, which also counts as different, while
        // the check above fails on it.
        EXPECT_NE(DifferentPixels(shown, before), 0);
        // Each change is measured against the one before it, so a change may restore an earlier
        // look but must not be invisible.
        before = shown;
    }
}

void ViewTestKit::Send(HWND window, UINT message, int x, int y, WPARAM keys)
{
    ::SendMessageW(window, message, keys, MAKELPARAM(x, y));
}

void ViewTestKit::Click(HWND window, int x, int y)
{
    // The key state says the button is held during the press; the release passes 0 because it is
    // up by then.
    Send(window, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Send(window, WM_LBUTTONUP, x, y);
}

void ViewTestKit::MoveCursorTo(HWND window, int x, int y)
{
    POINT point = {x, y};
    ::ClientToScreen(window, &point);
    ::SetCursorPos(point.x, point.y);
}

void ViewTestKit::InjectClick(HWND window, int x, int y)
{
    POINT point = {x, y};
    ::ClientToScreen(window, &point);
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    // Absolute moves run from 0 to 65535 across the primary screen: at width 1920, x 1919 becomes
    // 65535 and x 960 becomes 32784.
    inputs[0].mi.dx = point.x * 65535 / (width - 1);
    inputs[0].mi.dy = point.y * 65535 / (height - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // The button events carry no position and land where the move left the cursor, so the order of
    // the three matters.
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, inputs, sizeof(INPUT));
}

bool ViewTestKit::Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channels are bytes promoted to int, so a difference can go negative before abs: 10
    // against 12 passes at tolerance 2, 13 does not.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
