#include "tests/golden/ImageDiff.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>

namespace {

int ChannelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = (a >> shift) & 0xFF;
        const int cb = (b >> shift) & 0xFF;
        largest = std::max(largest, std::abs(ca - cb));
    }
    return largest;
}

bool PngEncoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (size == 0)
        return false;
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, encoders);
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(encoders[i].MimeType) == L"image/png") {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

} // namespace

Image Image::Load(const std::wstring& path)
{
    Image image;
    Gdiplus::Bitmap bitmap(path.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return image;
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data;
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) != Gdiplus::Ok)
        return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<size_t>(y) * width + x] = row[x] & 0x00FFFFFF;
    }
    bitmap.UnlockBits(&data);
    return image;
}

Image Image::TopRows(int rows) const
{
    Image top;
    top.width = width;
    top.height = std::min(rows, height);
    top.pixels.assign(pixels.begin(), pixels.begin() + static_cast<size_t>(top.width) * top.height);
    return top;
}

bool Image::SavePng(const std::wstring& path) const
{
    CLSID png;
    if (!Valid() || !PngEncoder(png))
        return false;
    std::vector<uint32_t> copy = pixels;
    Gdiplus::Bitmap bitmap(width, height, width * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(copy.data()));
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

ImageDiff ImageDiff::Compare(const Image& actual, const Image& expected, int tolerance)
{
    ImageDiff diff;
    diff.sameSize = actual.width == expected.width && actual.height == expected.height;
    if (!diff.sameSize)
        return diff;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        const int difference = ChannelDifference(actual.pixels[i], expected.pixels[i]);
        diff.largest = std::max(diff.largest, difference);
        if (difference > tolerance)
            ++diff.differing;
    }
    return diff;
}

Image ImageDiff::Highlight(const Image& actual, const Image& expected, int tolerance)
{
    Image marked = actual;
    if (actual.width != expected.width || actual.height != expected.height)
        return marked;
    for (size_t i = 0; i < marked.pixels.size(); ++i) {
        if (ChannelDifference(actual.pixels[i], expected.pixels[i]) > tolerance)
            marked.pixels[i] = 0x00FF00FF;
    }
    return marked;
}
