/*
 * Moves 32-bit pixels between device contexts, image files and a vector held in memory. Captures
 * and loads both clear the top byte of each pixel, so their results can be compared as plain
 * integers. A failure on either path gives a default 0 x 0 buffer, which Valid() rejects and
 * SavePng therefore refuses to write.
 */
#include "imaging/PixelBuffer.h"

#include <gdiplus.h>

#include <cstring>
#include <utility>

#include "imaging/PngEncoder.h"
#include "winframe/GdiHandle.h"

PixelBuffer::PixelBuffer(int width, int height, std::vector<uint32_t> rows)
{
    // A mismatch leaves the buffer empty: 2 x 3 needs exactly 6 entries. The cast makes the
    // product a size_t instead of an int.
    if (width <= 0 || height <= 0 || rows.size() != static_cast<size_t>(width) * height)
        return;
    m_width = width;
    m_height = height;
    m_pixels = std::move(rows);
}

PixelBuffer PixelBuffer::CopyFromDc(HDC source, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return PixelBuffer();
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
        return PixelBuffer();
    {
        WTL::SelectObjectGuard select(memory, dib);
        // A mirrored DC (a right-to-left window's) would hand its pixels over flipped: for the copy it
        // takes device coordinates, and the pixels come as the user sees them.
        const DWORD layout = ::GetLayout(source);
        const bool mirrored = layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0;
        if (mirrored)
            ::SetLayout(source, 0);
        const BOOL copied = ::BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
        // The layout goes back before the result is tested, so a failed copy leaves the caller's
        // DC as it was too.
        if (mirrored)
            ::SetLayout(source, layout);
        if (!copied)
            return PixelBuffer();
    }
    ::GdiFlush();
    // GDI may batch its drawing, so the section's memory is read only after the flush. At 32 bits
    // a row has no padding, and one block copy takes the whole image.
    PixelBuffer copy(width, height);
    std::memcpy(copy.m_pixels.data(), bits, copy.m_pixels.size() * sizeof(uint32_t));
    for (uint32_t& pixel : copy.m_pixels)
        pixel &= 0x00FFFFFF;
    return copy;
}

PixelBuffer PixelBuffer::LoadPng(const std::wstring& path)
{
    Gdiplus::Bitmap bitmap(path.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return PixelBuffer();
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data;
    if (width <= 0 || height <= 0 ||
        bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) != Gdiplus::Ok)
        return PixelBuffer();
    PixelBuffer image(width, height);
    for (int y = 0; y < height; ++y) {
        // Each row is found through Stride, which may exceed width x 4 or be negative for
        // bottom-up data.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x)
            image.m_pixels[static_cast<size_t>(y) * width + x] = row[x] & 0x00FFFFFF;
    }
    bitmap.UnlockBits(&data);
    return image;
}

bool PixelBuffer::SavePng(const std::wstring& path) const
{
    CLSID png;
    if (!Valid() || !PngEncoder::Find(png))
        return false;
    // The bitmap only borrows the pixels; GDI+ reads them while saving.
    std::vector<uint32_t> pixels = m_pixels;
    // The constructor wants a non-const pointer, hence the copy; declared before the bitmap, it
    // outlives it.
    Gdiplus::Bitmap bitmap(m_width, m_height, m_width * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(pixels.data()));
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}
