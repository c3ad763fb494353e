#pragma once
// Answers the module's font keys with fonts the host owns:
//   "font:gdiplus:16:bold"  -> Gdiplus::Font, 16 * scale pixels, bold
//   "font:15:normal"        -> HFONT, character height trunc(15 * scale) pixels
// Styles: normal, bold, italic, bold-italic. One font per key, made on first request and kept until
// the table dies (the module uses them for the life of its title bar). GDI+ must still be running
// when the table is destroyed.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "winframe/GdiHandle.h"

namespace Gdiplus {
class Font;
}

class FontTable {
public:
    struct FontKey {
        bool gdiplus = false;
        int size = 0;          // design pixels at 100 %
        bool bold = false;
        bool italic = false;
    };

    // `trueStyles`: a GDI+ font whose style the family draws falsely (Wine draws Tahoma bold as
    // regular at some sizes) takes the next family that draws it true.
    // `coverage`: texts the fonts must have glyphs for (the translated labels); a family without them
    // (Wine's Tahoma has no Hebrew letters, and GDI+ substitutes none) is passed over.
    explicit FontTable(float scale, bool trueStyles = false, const std::wstring& coverage = std::wstring());
    ~FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // False for anything that is not one of the two key forms above.
    static bool ParseKey(const char* key, FontKey& parsed);

    // Null for an unknown key, a GDI key, or when no usable family exists.
    Gdiplus::Font* GdiplusFont(const char* key);
    // Null for an unknown key or a GDI+ key.
    HFONT GdiFont(const char* key);

    // The family the fonts use: Tahoma where it exists and has the glyphs asked for, else DejaVu Sans.
    const std::wstring& Family() const { return m_family; }

    // Whether GDI+ draws `family` in `style` at `pixels` as wide as it measures it.
    static bool DrawsAsMeasured(const wchar_t* family, int style, float pixels);
    // The sample drawn as the title is: how wide its ink is, how many pixels it inks, how wide it measured.
    struct Ink {
        int width = 0;
        int pixels = 0;
        float measuredWidth = 0.0f;
    };
    static bool DrawSample(const wchar_t* family, int style, float pixels, Ink& ink);

private:
    static std::wstring PickFamily(const std::wstring& coverage);
    static bool HasGlyphs(const wchar_t* family, const std::wstring& text);
    std::wstring FamilyFor(int style, float pixels) const;

    float m_scale;
    bool m_trueStyles;
    std::wstring m_family;
    std::map<std::string, std::unique_ptr<Gdiplus::Font>> m_gdiplusFonts;
    std::map<std::string, WTL::CFont> m_gdiFonts;
};
