/*
 * Fills a map from key to GDI+ bitmap, either from PNG files in a folder or from icons painted at
 * a pixel size. The map holds plain pointers while a parallel list owns the bitmaps, so the two
 * must change together. Load and Render free everything and start empty; RenderAnew swaps the
 * pointers in place and parks the old bitmaps until FreeRetired.
 */
#include "titlehost/ImageTable.h"

#include <windows.h>

#include <gdiplus.h>

#include "libTitle/geometry/CaptionButtons.h"
#include "titlehost/imagegen/ButtonIconPainter.h"

namespace {

std::wstring Widen(const std::string& text)
{
    // Each char becomes one wchar_t with no code page involved, which is right for ASCII keys
    // only.
    return std::wstring(text.begin(), text.end());
}

// Decoded once into premultiplied pixels: the file is not kept open, and drawing needs no conversion.
std::unique_ptr<Gdiplus::Bitmap> LoadPng(const std::wstring& path)
{
    Gdiplus::Bitmap file(path.c_str());
    if (file.GetLastStatus() != Gdiplus::Ok || file.GetWidth() == 0 || file.GetHeight() == 0)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> copy(file.Clone(0, 0, static_cast<INT>(file.GetWidth()),
                                                     static_cast<INT>(file.GetHeight()), PixelFormat32bppPARGB));
    if (copy && copy->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return copy;
}

} // namespace

// Without Clear the members would go in reverse order of declaration, the bitmaps before the map
// that points to them.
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
        std::unique_ptr<Gdiplus::Bitmap> bitmap = LoadPng(root + L"\\" + Widen(key));
        if (!bitmap) {
            m_missing.push_back(key);
            continue;
        }
        Add(key, std::move(bitmap));
        ++loaded;
    }
    return loaded;
}

size_t ImageTable::Render(int pixels)
{
    Clear();
    // With kSize at 24, a request for 18 draws at 24 and one for 36 at 36; zero stays zero, so no
    // icon is drawn and each key lands in m_missing.
    const int drawn = pixels > 0 && pixels < ButtonIconPainter::kSize ? ButtonIconPainter::kSize : pixels;
    size_t made = 0;
    for (const ButtonIconPainter::Icon& icon : ButtonIconPainter::Icons()) {
        std::unique_ptr<Gdiplus::Bitmap> bitmap = drawn > 0 ? ButtonIconPainter::Render(icon, drawn) : nullptr;
        if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) {
            m_missing.push_back(icon.key);
            continue;
        }
        Add(icon.key, std::move(bitmap));
        ++made;
    }
    return made;
}

size_t ImageTable::RenderAnew(int pixels)
{
    // The map itself is not cleared, so entries under other keys survive the change of scale.
    for (auto& bitmap : m_bitmaps)
        m_retired.push_back(std::move(bitmap));
    m_bitmaps.clear();
    m_missing.clear();
    const int drawn = pixels > 0 && pixels < ButtonIconPainter::kSize ? ButtonIconPainter::kSize : pixels;
    size_t made = 0;
    for (const ButtonIconPainter::Icon& icon : ButtonIconPainter::Icons()) {
        std::unique_ptr<Gdiplus::Bitmap> bitmap = drawn > 0 ? ButtonIconPainter::Render(icon, drawn) : nullptr;
        if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) {
            m_missing.push_back(icon.key);
            // The entry still points to the retired bitmap, which FreeRetired deletes; null keeps
            // it from dangling.
            m_map[icon.key] = nullptr;
            continue;
        }
        Add(icon.key, std::move(bitmap));
        ++made;
    }
    return made;
}

void ImageTable::FreeRetired() { m_retired.clear(); }

void ImageTable::Add(const std::string& key, std::unique_ptr<Gdiplus::Bitmap> bitmap)
{
    m_map[key] = bitmap.get();
    m_bitmaps.push_back(std::move(bitmap));
}

void ImageTable::Clear()
{
    m_retired.clear();
    m_map.clear(); // before its bitmaps go
    m_bitmaps.clear();
    m_missing.clear();
}
