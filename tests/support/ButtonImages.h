#pragma once
// Test bitmaps for the caption button strip's image keys, owned here and entered in a host's image
// table. Keep the object alive as long as anything may paint with the table's bitmaps.
#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "libTitle/module/ModuleHost.h"

namespace testsupport {

class ButtonImages {
public:
    // The strip's fourteen image keys: normal then pressed, button by button in strip order
    // (home, help, setting, minimise, reset, maximise, close).
    static const std::vector<std::string>& Keys();

    // A transparent `width` x `height` bitmap in `table` under `key`.
    Gdiplus::Bitmap* Add(ModuleImageTable& table, const std::string& key, int width, int height);

    // A bitmap for every key; the two images of the n-th button are `width + n * widthStep` wide.
    void AddAll(ModuleImageTable& table, int width, int height, int widthStep = 0);

private:
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_bitmaps;
};

} // namespace testsupport
