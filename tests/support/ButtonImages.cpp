#include "tests/support/ButtonImages.h"

#include "libTitle/geometry/CaptionButtons.h"

namespace testsupport {

const std::vector<std::string>& ButtonImages::Keys()
{
    static const std::vector<std::string> keys = AllButtonImageKeys();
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
        // Halving the index gives a button's two images one width: from 24 with step 2, keys 0 and
        // 1 get 24, keys 2 and 3 get 26.
        Add(table, key, width + widthStep * (index / 2), height);
        ++index;
    }
}

} // namespace testsupport
