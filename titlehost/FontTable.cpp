#include "titlehost/FontTable.h"

#include <gdiplus.h>

#include <cstdlib>
#include <cstring>

#include "winframe/DpiScale.h"

namespace {

constexpr int kMaxFontSize = 200;
// Preferred first. FontFamily(...).GetLastStatus() tells whether GDI+ has it; GDI would silently
// substitute, and GenericSansSerif crashes in a Wine prefix without fonts, so neither is trusted.
const wchar_t* const kFamilies[] = {L"Tahoma", L"DejaVu Sans"};

bool ParseSize(const std::string& text, int& size)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    size = std::atoi(text.c_str());
    return size > 0 && size <= kMaxFontSize;
}

bool ParseStyle(const std::string& text, bool& bold, bool& italic)
{
    bold = text == "bold" || text == "bold-italic";
    italic = text == "italic" || text == "bold-italic";
    return bold || italic || text == "normal";
}

} // namespace

FontTable::FontTable(float scale) : m_scale(scale), m_family(PickFamily()) {}

FontTable::~FontTable() = default;

std::wstring FontTable::PickFamily()
{
    for (const wchar_t* name : kFamilies) {
        Gdiplus::FontFamily family(name);
        if (family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable())
            return name;
    }
    return std::wstring();
}

bool FontTable::ParseKey(const char* key, FontKey& parsed)
{
    if (!key || std::strncmp(key, "font:", 5) != 0)
        return false;
    std::string rest(key + 5);
    FontKey result;
    if (rest.rfind("gdiplus:", 0) == 0) {
        result.gdiplus = true;
        rest = rest.substr(8);
    }
    const size_t colon = rest.find(':');
    if (colon == std::string::npos)
        return false;
    if (!ParseSize(rest.substr(0, colon), result.size) ||
        !ParseStyle(rest.substr(colon + 1), result.bold, result.italic))
        return false;
    parsed = result;
    return true;
}

Gdiplus::Font* FontTable::GdiplusFont(const char* key)
{
    FontKey parsed;
    if (!ParseKey(key, parsed) || !parsed.gdiplus || m_family.empty())
        return nullptr;
    auto found = m_gdiplusFonts.find(key);
    if (found != m_gdiplusFonts.end())
        return found->second.get();
    INT style = Gdiplus::FontStyleRegular;
    if (parsed.bold)
        style |= Gdiplus::FontStyleBold;
    if (parsed.italic)
        style |= Gdiplus::FontStyleItalic;
    auto font = std::make_unique<Gdiplus::Font>(m_family.c_str(), static_cast<Gdiplus::REAL>(parsed.size * m_scale),
                                                style, Gdiplus::UnitPixel);
    if (font->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Font* answer = font.get();
    m_gdiplusFonts.emplace(key, std::move(font));
    return answer;
}

HFONT FontTable::GdiFont(const char* key)
{
    FontKey parsed;
    if (!ParseKey(key, parsed) || parsed.gdiplus)
        return nullptr;
    auto found = m_gdiFonts.find(key);
    if (found != m_gdiFonts.end())
        return found->second.get();
    LOGFONTW logFont = {};
    // Negative: the character height, as GDI+ sizes its pixel fonts.
    logFont.lfHeight = -WTL::DpiScale(m_scale).Scaled(static_cast<float>(parsed.size));
    logFont.lfWeight = parsed.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = parsed.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = m_family.empty() ? std::wstring(kFamilies[0]) : m_family;
    wcsncpy(logFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    WTL::CFont font(::CreateFontIndirectW(&logFont));
    if (!font)
        return nullptr;
    HFONT answer = font.get();
    m_gdiFonts.emplace(key, std::move(font));
    return answer;
}
