#include "titlehost/FontTable.h"

#include <gdiplus.h>

#include <cstdint>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "winframe/DpiScale.h"

namespace {

constexpr int kMaxFontSize = 200;
// Preferred first. FontFamily(...).GetLastStatus() tells whether GDI+ has it; GDI would silently
// substitute, and GenericSansSerif crashes in a Wine prefix without fonts, so neither is trusted.
const wchar_t* const kFamilies[] = {L"Tahoma", L"DejaVu Sans"};
// Where the first family draws a style falsely, these are tried in turn.
const wchar_t* const kTrueStyleFamilies[] = {L"DejaVu Sans", L"Liberation Sans"};
// A drawn sample narrower than this share of its measured width was drawn in another style.
constexpr float kDrawnShare = 0.93f;
// A bold sample lays down at least this many times the ink of the regular one; one drawn as regular
// (the same strokes) does not.
constexpr float kBoldInkShare = 1.15f;
const wchar_t kSample[] = L"libTitle Reference Host";

// At most three digits are let through, so atoi cannot overflow. "15" gives 15; "0", "201", "-5"
// and an empty text are refused.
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

// "bold-italic" sets both flags. An unknown word leaves both false and fails, which is what tells
// it from "normal".
bool ParseStyle(const std::string& text, bool& bold, bool& italic)
{
    bold = text == "bold" || text == "bold-italic";
    italic = text == "italic" || text == "bold-italic";
    return bold || italic || text == "normal";
}

} // namespace

FontTable::FontTable(float scale, bool trueStyles, const std::wstring& coverage)
    : m_scale(scale), m_trueStyles(trueStyles), m_family(PickFamily(coverage))
{
}

FontTable::~FontTable() = default;

bool FontTable::HasGlyphs(const wchar_t* family, const std::wstring& text)
{
    if (text.empty())
        return true;
    LOGFONTW logFont = {};
    logFont.lfHeight = -16;
    // The structure is zeroed and one place is left over, so the name stays terminated even when
    // it is cut.
    std::wcsncpy(logFont.lfFaceName, family, LF_FACESIZE - 1);
    WTL::CFont font(::CreateFontIndirectW(&logFont));
    WTL::CClientDC screen(nullptr);
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    if (!font || !dc)
        return false;
    // Declared last and so destroyed first, before the device context and the font it refers to.
    WTL::SelectObjectGuard select(dc, font);
    std::vector<WORD> glyphs(text.size());
    if (::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                           GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return false;
    // The flag above makes GDI mark a character the font lacks with 0xFFFF; one such mark rules
    // the family out.
    for (WORD glyph : glyphs)
        if (glyph == 0xFFFF)
            return false;
    return true;
}

std::wstring FontTable::PickFamily(const std::wstring& coverage)
{
    for (const wchar_t* name : kFamilies) {
        Gdiplus::FontFamily family(name);
        // The order counts: GDI would quietly use another face for a missing family, so its glyphs
        // are asked for only after GDI+ has confirmed the family.
        if (family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable() && HasGlyphs(name, coverage))
            return name;
    }
    // None has every glyph: the first there is, as without a coverage.
    for (const wchar_t* name : kFamilies) {
        Gdiplus::FontFamily family(name);
        if (family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable())
            return name;
    }
    // An empty name means that neither family is there; GdiplusFont then returns null, while
    // GdiFont still asks GDI for the first name.
    return std::wstring();
}

bool FontTable::DrawsAsMeasured(const wchar_t* family, int style, float pixels)
{
    Ink drawn;
    if (!DrawSample(family, style, pixels, drawn))
        return false;
    if (static_cast<float>(drawn.width) < kDrawnShare * drawn.measuredWidth)
        return false;
    // A bold that this platform draws as regular may still fill its measured width (the glyphs spaced
    // out): bold must lay down clearly more ink than regular at the same size.
    Ink regular;
    if ((style & Gdiplus::FontStyleBold) && DrawSample(family, style & ~Gdiplus::FontStyleBold, pixels, regular))
        return static_cast<float>(drawn.pixels) >= kBoldInkShare * static_cast<float>(regular.pixels);
    return true;
}

bool FontTable::DrawSample(const wchar_t* family, int style, float pixels, Ink& ink)
{
    Gdiplus::Font font(family, pixels, style, Gdiplus::UnitPixel);
    if (font.GetLastStatus() != Gdiplus::Ok)
        return false;
    Gdiplus::StringFormat format;
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const int length = static_cast<int>(sizeof(kSample) / sizeof(kSample[0]) - 1);
    Gdiplus::RectF measured;
    {
        Gdiplus::Bitmap probe(1, 1, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&probe);
        graphics.MeasureString(kSample, length, &font, Gdiplus::PointF(0, 0), &format, &measured);
    }
    const int width = static_cast<int>(measured.Width) + 16;
    const int height = static_cast<int>(measured.Height) + 4;
    if (width <= 16 || height <= 4)
        return false;
    // Drawn as the title is: a Graphics on a memory device context with a bitmap compatible with
    // the screen (Wine's GDI+ draws some bold sizes regular there, not on a DIB section), high-quality
    // pixel offsets; read back as 32-bit rows.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    WTL::CClientDC screen(nullptr);
    WTL::CBitmap surface(::CreateCompatibleBitmap(screen, width, height));
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    if (!surface || !dc)
        return false;
    {
        WTL::SelectObjectGuard select(dc, surface);
        Gdiplus::Graphics graphics(static_cast<HDC>(dc));
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
        Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
        graphics.DrawString(kSample, length, &font, Gdiplus::PointF(0, 0), &format, &ink);
    }
    std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (::GetDIBits(dc, surface, 0, static_cast<UINT>(height), rows.data(), &info, DIB_RGB_COLORS) == 0)
        return false;
    const uint32_t* drawn = rows.data();
    int left = width;
    int right = -1;
    int pixelsInked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (((drawn[y * width + x] >> 8) & 0xFF) < 128) {
                left = x < left ? x : left;
                right = x > right ? x : right;
                ++pixelsInked;
            }
        }
    ink.width = right >= left ? right - left + 1 : 0;
    ink.pixels = pixelsInked;
    ink.measuredWidth = measured.Width;
    return right >= left;
}

std::wstring FontTable::FamilyFor(int style, float pixels) const
{
    // Regular text is not probed. If no other family passes either, the table's own is used, so a
    // style may look wrong but the text still gets a font.
    if (!m_trueStyles || style == Gdiplus::FontStyleRegular || DrawsAsMeasured(m_family.c_str(), style, pixels))
        return m_family;
    for (const wchar_t* name : kTrueStyleFamilies) {
        Gdiplus::FontFamily family(name);
        if (family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable() && DrawsAsMeasured(name, style, pixels))
            return name;
    }
    return m_family;
}

// Takes "font:", an optional "gdiplus:", a size, a colon and a style. What follows the first colon
// after the size is the style as a whole, so "font:15:bold:x" is refused. The result is copied out
// only at the end, so a bad key leaves the caller's value alone.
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

// The table owns the font, and the pointer is good as long as the table lives. Null means a bad
// key, a key without "gdiplus:", no family, or a font that GDI+ could not make; such a failure is
// not kept, so the next call tries again.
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
    // Not rounded: size 15 at scale 1.5 is 22.5 pixels.
    const auto pixels = static_cast<Gdiplus::REAL>(parsed.size * m_scale);
    const std::wstring family = FamilyFor(style, pixels);
    auto font = std::make_unique<Gdiplus::Font>(family.c_str(), pixels, style, Gdiplus::UnitPixel);
    if (font->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Font* answer = font.get();
    m_gdiplusFonts.emplace(key, std::move(font));
    return answer;
}

// The GDI counterpart, which refuses "gdiplus:" keys. The table keeps the handle's owner, so
// callers must not delete the font.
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
    // Read before the move, after which the local font no longer holds the handle.
    HFONT answer = font.get();
    m_gdiFonts.emplace(key, std::move(font));
    return answer;
}
