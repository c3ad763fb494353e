/*
 * Loads and saves images through PixelBuffer and compares two of them pixel by pixel. Compare
 * counts the pixels beyond the tolerance and Highlight paints those same pixels, because both put
 * the result of ChannelDifference through the same strict test.
 */
#include "tests/golden/ImageDiff.h"

#include "imaging/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Takes the largest of the three colour differences and ignores the top byte: 0x00102030 against
// 0x00152028 gives max(8, 0, 5) = 8. The channels become int first, as an unsigned subtraction
// would wrap below zero.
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

} // namespace

Image Image::Load(const std::wstring& path)
{
    PixelBuffer file = PixelBuffer::LoadPng(path);
    Image image;
    if (!file.Valid())
        return image;
    image.width = file.Width();
    image.height = file.Height();
    image.pixels = std::move(file.Rows());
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
    return PixelBuffer(width, height, pixels).SavePng(path);
}

ImageDiff ImageDiff::Compare(const Image& actual, const Image& expected, int tolerance)
{
    ImageDiff diff;
    diff.sameSize = actual.width == expected.width && actual.height == expected.height;
    // Both counts stay 0 for images of different size, so a caller must look at sameSize before
    // them.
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
