#include "tests/support/ButtonImages.h"

namespace testsupport {

const std::vector<std::string>& ButtonImages::Keys()
{
    static const std::vector<std::string> keys = {
        "common\\main-home-normal.png",     "common\\main-home-pressed.png",
        "common\\main-help-normal.png",     "common\\main-help-pressed.png",
        "common\\main-setting-normal.png",  "common\\main-setting-pressed.png",
        "common\\min-normal.png",           "common\\min-pressed.png",
        "common\\main-reset-normal.png",    "common\\main-reset-pressed.png",
        "common\\main-maximize-normal.png", "common\\main-maximize-pressed.png",
        "common\\close-normal.png",         "common\\close-pressed.png",
    };
    return keys;
}

Gdiplus::Bitmap* ButtonImages::Add(ModuleImageTable& table, const std::string& key, int width, int height)
{
    m_bitmaps.push_back(std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB));
    table[key] = m_bitmaps.back().get();
    return m_bitmaps.back().get();
}

void ButtonImages::AddAll(ModuleImageTable& table, int width, int height, int widthStep)
{
    int index = 0;
    for (const std::string& key : Keys()) {
        Add(table, key, width + widthStep * (index / 2), height);
        ++index;
    }
}

} // namespace testsupport
