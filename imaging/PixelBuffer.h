#pragma once
// Pixels in memory, 0x00RRGGBB in top-down rows: copied from a device context (a window's, the
// screen's, a memory DC under test), read from or written to a PNG file. The one capture and PNG code
// of the reference host's screenshots, the tests' pixel checks and the benchmark. GDI+ must be running
// for the PNG files.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class PixelBuffer {
public:
    PixelBuffer() = default;
    // `rows` holds width x height pixels.
    PixelBuffer(int width, int height, std::vector<uint32_t> rows);

    // The pixels of `width` x `height` at (x, y) of `source`, copied with BitBlt (so child windows
    // are included for a window's DC; PrintWindow under Wine leaves them out). Empty on failure.
    // The area is taken in device coordinates (x from the left edge, also of a mirrored DC).
    static PixelBuffer CopyFromDc(HDC source, int x, int y, int width, int height);
    // The PNG (or any file GDI+ reads) at `path`; empty when it cannot be read.
    static PixelBuffer LoadPng(const std::wstring& path);
    bool SavePng(const std::wstring& path) const;

    bool Valid() const { return m_width > 0 && m_height > 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint32_t>& Rows() const { return m_pixels; }
    std::vector<uint32_t>& Rows() { return m_pixels; }

private:
    PixelBuffer(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height) {}

    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};
