#include "titlehost/ImageTable.h"

#include <windows.h>

#include <gdiplus.h>

#include "libTitle/module/ButtonImageKeys.h"
#include "titlehost/imagegen/ButtonIconPainter.h"

namespace {

std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Decoded once into premultiplied pixels: the file is not kept open, and drawing needs no conversion.
Gdiplus::Bitmap* LoadPng(const std::wstring& path)
{
    Gdiplus::Bitmap file(path.c_str());
    if (file.GetLastStatus() != Gdiplus::Ok || file.GetWidth() == 0 || file.GetHeight() == 0)
        return nullptr;
    Gdiplus::Bitmap* copy = file.Clone(0, 0, static_cast<INT>(file.GetWidth()), static_cast<INT>(file.GetHeight()),
                                       PixelFormat32bppPARGB);
    if (copy && copy->GetLastStatus() != Gdiplus::Ok) {
        delete copy;
        return nullptr;
    }
    return copy;
}

} // namespace

ImageTable::~ImageTable() { Clear(); }

const std::vector<std::string>& ImageTable::ButtonKeys()
{
    static const std::vector<std::string> keys = AllButtonImageKeys();
    return keys;
}

size_t ImageTable::Load(const std::wstring& root)
{
    Clear();
    size_t loaded = 0;
    for (const std::string& key : ButtonKeys()) {
        Gdiplus::Bitmap* bitmap = LoadPng(root + L"\\" + Widen(key));
        if (!bitmap) {
            m_missing.push_back(key);
            continue;
        }
        m_map[key] = bitmap;
        ++loaded;
    }
    return loaded;
}

size_t ImageTable::Render(int pixels)
{
    Clear();
    size_t made = 0;
    for (const ButtonIconPainter::Icon& icon : ButtonIconPainter::Icons()) {
        Gdiplus::Bitmap* bitmap = pixels > 0 ? ButtonIconPainter::Render(icon, pixels) : nullptr;
        const std::string key = icon.key;
        if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) {
            delete bitmap;
            m_missing.push_back(key);
            continue;
        }
        m_map[key] = bitmap;
        ++made;
    }
    return made;
}

void ImageTable::Clear()
{
    for (auto& entry : m_map)
        delete entry.second;
    m_map.clear();
    m_missing.clear();
}
