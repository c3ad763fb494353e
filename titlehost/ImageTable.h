#pragma once
// The image table the host hands the module: relative keys ("common\\close-normal.png") to GDI+
// bitmaps loaded from PNG files under the host's images folder (the 100 % set), or drawn for the
// answered scale. The table owns every bitmap in the
// map, also entries the module added itself (its subscript inserts null for a missing key). GDI+
// must still be running when the table is destroyed.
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
    // scale that gives `pixels`. Returns the number of bitmaps made.
    size_t Render(int pixels);
    const std::vector<std::string>& Missing() const { return m_missing; }

    ModuleImageTable* Map() { return &m_map; }

private:
    void Clear();

    ModuleImageTable m_map;
    std::vector<std::string> m_missing;
};
