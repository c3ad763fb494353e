#include "tests/support/WindowCapture.h"

#include "winframe/GdiHandle.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstring>

namespace testsupport {

WindowCapture::WindowCapture(HWND window)
{
    RECT client = {};
    if (!::GetClientRect(window, &client))
        return;
    WTL::CClientDC dc(window);
    if (dc)
        CopyFrom(dc, 0, 0, client.right, client.bottom);
}

WindowCapture WindowCapture::FromDc(HDC dc, const RECT& area)
{
    WindowCapture capture;
    capture.CopyFrom(dc, area.left, area.top, area.right - area.left, area.bottom - area.top);
    return capture;
}

void WindowCapture::CopyFrom(HDC source, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    WTL::CBitmap dib(::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    WTL::UniqueMemoryDc memory(::CreateCompatibleDC(source));
    if (!dib || !memory || !bits)
        return;
    {
        WTL::SelectObjectGuard select(memory, dib);
        if (!::BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY))
            return;
    }
    ::GdiFlush();
    m_pixels.resize(static_cast<size_t>(width) * height);
    std::memcpy(m_pixels.data(), bits, m_pixels.size() * sizeof(uint32_t));
    m_width = width;
    m_height = height;
}

COLORREF WindowCapture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const uint32_t value = m_pixels[static_cast<size_t>(y) * m_width + x];
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

int WindowCapture::CountPixels(COLORREF colour, const RECT* area) const
{
    const RECT all = {0, 0, m_width, m_height};
    const RECT& r = area ? *area : all;
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (Pixel(x, y) == colour)
                ++count;
    return count;
}

namespace {

bool PngEncoder(CLSID& clsid)
{
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        return false;
    std::vector<unsigned char> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(encoders[i].MimeType, L"image/png") == 0) {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

} // namespace

bool WindowCapture::SavePng(const std::wstring& path) const
{
    CLSID clsid;
    if (!Valid() || !PngEncoder(clsid))
        return false;
    // The bitmap only borrows the pixels; GDI+ reads them while saving.
    std::vector<uint32_t> pixels = m_pixels;
    Gdiplus::Bitmap bitmap(m_width, m_height, m_width * 4, PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(pixels.data()));
    return bitmap.Save(path.c_str(), &clsid, nullptr) == Gdiplus::Ok;
}

std::wstring WindowCapture::DiagnosticPath(const wchar_t* tag)
{
    std::wstring path;
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        const std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char c : name)
            path += (c == '/' ? L'_' : static_cast<wchar_t>(static_cast<unsigned char>(c)));
    } else {
        path = L"capture";
    }
    if (tag && *tag) {
        path += L'-';
        path += tag;
    }
    return path + L".png";
}

} // namespace testsupport
