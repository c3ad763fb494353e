#pragma once
// Pixel comparison of two images within a per-channel tolerance.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, top-down rows

    bool Valid() const { return width > 0 && height > 0; }
    // The PNG (or any GDI+ readable file) at `path`; invalid when it cannot be read.
    static Image Load(const std::wstring& path);
    // Rows [0, rows) of this image.
    Image TopRows(int rows) const;
    bool SavePng(const std::wstring& path) const;
};

struct ImageDiff {
    bool sameSize = false;
    int differing = 0; // pixels with a channel off by more than the tolerance
    int largest = 0;   // largest channel difference seen

    static ImageDiff Compare(const Image& actual, const Image& expected, int tolerance);
    // actual with the differing pixels in magenta, for looking at a failure.
    static Image Highlight(const Image& actual, const Image& expected, int tolerance);
};
