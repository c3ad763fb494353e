#pragma once
// The image table the host hands the module: relative keys ("common\\close-normal.png") to GDI+
// bitmaps loaded from PNG files under the host's images folder (the 100 % set), or drawn for the
// answered scale. The table owns every bitmap in the map (the module's subscript may add null entries
// of its own). GDI+ must still be running when the table is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "libTitle/module/ModuleHost.h"

class ImageTable {
public:
    ImageTable() = default;
    ~ImageTable();
    ImageTable(const ImageTable&) = delete;
    ImageTable& operator=(const ImageTable&) = delete;

    // The fourteen keys of the caption buttons, normal and pressed.
    static const std::vector<std::string>& ButtonKeys();

    // Loads every button key from `root`\key. Keys whose file is missing or unreadable are left out
    // of the map and listed in Missing(). Returns the number of bitmaps loaded.
    size_t Load(const std::wstring& root);
    // Draws every button key's icon at `pixels` x `pixels` instead, tagged with the resolution that
    // makes it a 24-pixel design (ButtonIconPainter): sharp, drawn 1:1 by the image button at the
    // scale that gives `pixels`. Below 24 pixels the icons are drawn at 24 and 96 DPI, for the button
    // to scale down: a resolution under 96 counts as 96, which would scale them twice. Returns the
    // number of bitmaps made.
    size_t Render(int pixels);
    // For a new scale: draws every icon anew at `pixels` in place of the ones in the map, which are kept
    // (no longer in the map) until FreeRetired: the module may draw with them until its DPI change returns.
    size_t RenderAnew(int pixels);
    void FreeRetired();
    const std::vector<std::string>& Missing() const { return m_missing; }

    ModuleImageTable* Map() { return &m_map; }

private:
    void Clear();
    void Add(const std::string& key, std::unique_ptr<Gdiplus::Bitmap> bitmap);

    ModuleImageTable m_map;                              // what the module reads; borrows from m_bitmaps
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_bitmaps; // the owners
    std::vector<std::string> m_missing;
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_retired; // replaced, not yet freed
};
