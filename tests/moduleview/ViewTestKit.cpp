#include "ViewTestKit.h"

#include <windowsx.h>

#include <cstdlib>

#include "winframe/GdiHandle.h"

namespace {

Gdiplus::Color Opaque(COLORREF colour)
{
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

std::unique_ptr<Gdiplus::Bitmap> ViewTestKit::SolidBitmap(int width, int height, COLORREF colour)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(bitmap.get());
    graphics.Clear(Opaque(colour));
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> ViewTestKit::HalfBitmap(int width, int height, COLORREF colour)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, x < width / 2 ? Opaque(colour) : Gdiplus::Color(0, 0, 0, 0));
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> ViewTestKit::CheckerBitmap(int width, int height, COLORREF first, COLORREF second)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, Opaque((x + y) % 2 == 0 ? first : second));
    return bitmap;
}

std::unique_ptr<Gdiplus::Font> ViewTestKit::TestFont(float pixels)
{
    auto font = std::make_unique<Gdiplus::Font>(L"Tahoma", pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    if (font->GetLastStatus() != Gdiplus::Ok)
        font = std::make_unique<Gdiplus::Font>(L"DejaVu Sans", pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    return font;
}

testsupport::WindowCapture ViewTestKit::Render(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    WTL::CClientDC screen(nullptr);
    WTL::UniqueMemoryDc memory(::CreateCompatibleDC(screen));
    WTL::CBitmap bitmap(::CreateCompatibleBitmap(screen, client.right > 0 ? client.right : 1,
                                                 client.bottom > 0 ? client.bottom : 1));
    WTL::SelectObjectGuard select(memory, bitmap);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(memory)), PRF_CLIENT);
    return testsupport::WindowCapture::FromDc(memory, client);
}

testsupport::WindowCapture ViewTestKit::Repaint(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return testsupport::WindowCapture(window);
}

int ViewTestKit::DifferentPixels(const testsupport::WindowCapture& a, const testsupport::WindowCapture& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return -1;
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                ++count;
    return count;
}

void ViewTestKit::Send(HWND window, UINT message, int x, int y, WPARAM keys)
{
    ::SendMessageW(window, message, keys, MAKELPARAM(x, y));
}

void ViewTestKit::Click(HWND window, int x, int y)
{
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
    inputs[0].mi.dx = point.x * 65535 / (width - 1);
    inputs[0].mi.dy = point.y * 65535 / (height - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, inputs, sizeof(INPUT));
}

bool ViewTestKit::Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
