/*
 * Copies pixels from a window or DC into a PixelBuffer and answers questions about them. The three
 * ways of capturing all end in CopyFrom; after that the capture no longer depends on the window,
 * so counting, comparing and saving work on a fixed snapshot.
 */
#include "tests/support/WindowCapture.h"

#include "winframe/GdiHandle.h"

#include <gtest/gtest.h>

namespace testsupport {

WindowCapture::WindowCapture(HWND window)
{
    RECT client = {};
    // For a dead window handle the buffer stays as default-constructed.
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

WindowCapture WindowCapture::Printed(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    WTL::CClientDC screen(nullptr);
    WTL::UniqueMemoryDc memory(::CreateCompatibleDC(screen));
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // monochrome copy. Each side is at least 1 so that an empty client area still gets a bitmap.
    WTL::CBitmap bitmap(::CreateCompatibleBitmap(screen, client.right > 0 ? client.right : 1,
                                                 client.bottom > 0 ? client.bottom : 1));
    WTL::SelectObjectGuard select(memory, bitmap);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(memory)), PRF_CLIENT);
    return FromDc(memory, client);
}

void WindowCapture::CopyFrom(HDC source, int x, int y, int width, int height)
{
    m_pixels = PixelBuffer::CopyFromDc(source, x, y, width, height);
}

COLORREF WindowCapture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    // Rows lie top-down without padding, with red in bits 16 to 23, whereas COLORREF keeps red
    // lowest: 0x00FF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
    const uint32_t value = m_pixels.Rows()[static_cast<size_t>(y) * Width() + x];
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

int WindowCapture::CountPixels(COLORREF colour, const RECT* area) const
{
    const RECT all = {0, 0, Width(), Height()};
    // `area` may reach past the capture: Pixel gives CLR_INVALID there, which equals no RGB
    // colour.
    const RECT& r = area ? *area : all;
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (Pixel(x, y) == colour)
                ++count;
    return count;
}

int WindowCapture::DifferentPixels(const WindowCapture& a, const WindowCapture& b)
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

bool WindowCapture::SavePng(const std::wstring& path) const { return m_pixels.SavePng(path); }

std::wstring WindowCapture::DiagnosticPath(const wchar_t* tag)
{
    std::wstring path;
    // Null outside a running test. Parameterised names contain '/', which would be read as a
    // directory: "Suite/0.Test" with tag "bar" becomes "Suite_0.Test-bar.png".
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
