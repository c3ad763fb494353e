#include "libTitle/titlebar/TitleText.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "libTitle/host/Utils.h"
#include "libTitle/libTitle.h"
#include "winframe/GdiHandle.h"

namespace {

// Only a title wider than its box by this many bar widths is drawn in part: everything shorter is
// drawn whole, as it always was.
constexpr float kOverflowWidths = 1.0f;
// Characters kept beyond the cut.
constexpr size_t kCutMargin = 16;
// Characters that short are cheap to draw whole whatever their width.
constexpr size_t kShortestPartDrawn = 512;
// What a cut title ends with: one character, the horizontal ellipsis.
constexpr const wchar_t* kEllipsis = L"\u2026";

// The GDI font of a GDI+ font as `graphics` renders it; null when the font has none.
HFONT MakeGdiFont(Gdiplus::Graphics& graphics, Gdiplus::Font* font)
{
    LOGFONTW logFont = {};
    if (!font || font->GetLogFontW(&graphics, &logFont) != Gdiplus::Ok)
        return nullptr;
    logFont.lfQuality = ANTIALIASED_QUALITY;
    return ::CreateFontIndirectW(&logFont);
}

// GDI's width of `text` in `font` with right-to-left reading order.
float RightToLeftWidth(HDC dc, const wchar_t* text, size_t length, bool& whole)
{
    SIZE size = {};
    if (!::GetTextExtentPoint32W(dc, text, static_cast<int>(length), &size)) {
        whole = false;
        return 0.0f;
    }
    return static_cast<float>(size.cx);
}

// A line that reads right to left, drawn by GDI in right-to-left reading order into the graphics' device
// context. The rectangle is as the user sees it (the off-screen surface is not mirrored). False when a
// call failed.
bool DrawRightToLeft(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const wchar_t* text,
                     Gdiplus::Font* font, Gdiplus::Color* color, TitleText::Placement placement)
{
    if (!text || !*text || !font || !color)
        return true;
    WTL::CFont gdiFont(MakeGdiFont(graphics, font));
    if (!gdiFont)
        return false;
    graphics.Flush(Gdiplus::FlushIntentionSync);
    const HDC dc = graphics.GetHDC();
    if (!dc)
        return false;
    bool drawn = false;
    {
        WTL::SelectObjectGuard select(dc, gdiFont);
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColor = ::SetTextColor(dc, RGB(color->GetR(), color->GetG(), color->GetB()));
        RECT box = {static_cast<LONG>(std::floor(rect.X)), static_cast<LONG>(std::floor(rect.Y)),
                    static_cast<LONG>(std::ceil(rect.X + rect.Width)), static_cast<LONG>(std::ceil(rect.Y + rect.Height))};
        const UINT side = placement == TitleText::Placement::AtReadingStart ? DT_RIGHT : DT_CENTER;
        drawn = select.Selected() && oldMode != 0 && oldColor != CLR_INVALID &&
                ::DrawTextW(dc, text, -1, &box, side | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_RTLREADING) != 0;
        ::SetTextColor(dc, oldColor);
        ::SetBkMode(dc, oldMode);
    }
    graphics.ReleaseHDC(dc);
    return drawn;
}

// One line left to right at the rectangle's left edge, as Utils::DrawTextCenter draws it otherwise.
bool DrawAtLeft(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const wchar_t* text, Gdiplus::Font* font,
                Gdiplus::Color* color)
{
    if (!text || !*text || !font || !color)
        return true;
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    Gdiplus::SolidBrush brush(*color);
    // Without its whole format the line would be drawn elsewhere: not drawn at all.
    if (format.GetLastStatus() != Gdiplus::Ok || brush.GetLastStatus() != Gdiplus::Ok)
        return false;
    return graphics.DrawString(text, -1, font, rect, &format, &brush) == Gdiplus::Ok;
}

} // namespace

size_t TitleText::KeptLength(const wchar_t* text, size_t length)
{
    if (!text || length <= LIBTITLE_MAX_TITLE_LENGTH)
        return text ? length : 0;
    size_t kept = LIBTITLE_MAX_TITLE_LENGTH;
    if (IS_HIGH_SURROGATE(text[kept - 1]) && IS_LOW_SURROGATE(text[kept]))
        --kept;
    return kept;
}

size_t TitleText::KeptLength(const wchar_t* text)
{
    // One character past the cut tells whether a surrogate pair straddles it.
    return text ? KeptLength(text, ::wcsnlen(text, LIBTITLE_MAX_TITLE_LENGTH + 1)) : 0;
}

bool TitleText::DrawLine(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const wchar_t* text,
                         Gdiplus::Font* font, Gdiplus::Color* color, bool rightToLeft, Placement placement)
{
    if (rightToLeft)
        return DrawRightToLeft(graphics, rect, text, font, color, placement);
    if (placement == Placement::AtReadingStart)
        return DrawAtLeft(graphics, rect, text, font, color);
    Utils::DrawTextCenter(graphics, rect, text, font, color);
    return true;
}

bool TitleText::Holds(const std::wstring& title, Gdiplus::Font* font) const
{
    return m_valid && m_font == font && m_text == title;
}

Gdiplus::RectF TitleText::Measure(HWND window, const std::wstring& title, Gdiplus::Font* font, bool& changed)
{
    changed = !Holds(title, font);
    if (!changed)
        return m_box;
    Gdiplus::Graphics graphics(window);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    // No bounds and no wrapping: the whole title is measured; a failed measurement leaves zeros.
    Gdiplus::RectF measured(0.0f, 0.0f, 0.0f, 0.0f);
    const Gdiplus::RectF noBounds(0.0f, 0.0f, 0.0f, 0.0f);
    const Gdiplus::Status status =
        graphics.MeasureString(title.c_str(), static_cast<INT>(title.length()), font, noBounds, &measured);
    if (status != Gdiplus::Ok) {
        // Not kept: a failure that passes (a device or memory shortage) must not hide the title for
        // good, so the next call measures again.
        m_valid = false;
        return Gdiplus::RectF(0.0f, 0.0f, 0.0f, 0.0f);
    }
    m_text = title;
    m_font = font;
    m_box = measured;
    m_shortenedWidth = -1.0f; // another text or font: shortened anew
    m_drawnLength = std::wcslen(m_text.c_str());
    m_advances.clear();
    m_valid = true;
    if (m_drawnLength >= kShortestPartDrawn && font)
        MeasureAdvances(graphics);
    return m_box;
}

std::wstring TitleText::Shortened(HWND window, float width, bool rightToLeft) const
{
    bool whole = true;
    return Shortened(window, width, rightToLeft, whole);
}

std::wstring TitleText::Shortened(HWND window, float width, bool rightToLeft, bool& whole) const
{
    if (!m_valid || !m_font || !(width > 0.0f))
        return std::wstring();
    if (width == m_shortenedWidth && rightToLeft == m_shortenedRightToLeft)
        return m_shortened;
    bool measured = true;
    std::wstring shortened = ShortenedAnew(window, width, rightToLeft, measured);
    if (!measured) {
        whole = false;
        return shortened;
    }
    m_shortenedWidth = width;
    m_shortenedRightToLeft = rightToLeft;
    m_shortened = std::move(shortened);
    return m_shortened;
}

std::wstring TitleText::ShortenedAnew(HWND window, float width, bool rightToLeft, bool& whole) const
{
    Gdiplus::Graphics graphics(window);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    const Gdiplus::RectF noBounds(0.0f, 0.0f, 0.0f, 0.0f);
    // Right to left the line is GDI's, and so is its measure.
    WTL::CFont gdiFont(rightToLeft ? MakeGdiFont(graphics, m_font) : nullptr);
    WTL::CClientDC screen(nullptr);
    WTL::UniqueMemoryDc dc(rightToLeft ? ::CreateCompatibleDC(screen) : nullptr);
    if (rightToLeft && (!gdiFont || !dc)) {
        whole = false;
        return std::wstring();
    }
    WTL::SelectObjectGuard select(dc, rightToLeft ? gdiFont.get() : nullptr);
    const auto shortened = [&](size_t length) {
        std::wstring start = m_text.substr(0, length);
        while (!start.empty() && std::iswspace(start.back()))
            start.pop_back();
        return start + kEllipsis;
    };
    const auto fits = [&](size_t length) {
        const std::wstring text = shortened(length);
        if (rightToLeft)
            return RightToLeftWidth(dc, text.c_str(), text.length(), whole) <= width;
        Gdiplus::RectF box(0.0f, 0.0f, 0.0f, 0.0f);
        if (graphics.MeasureString(text.c_str(), static_cast<INT>(text.length()), m_font, noBounds, &box) !=
            Gdiplus::Ok)
            whole = false;
        return box.Width <= width;
    };
    if (!fits(0))
        return std::wstring();
    // A visible character is at least a pixel wide, so no more characters than pixels fit: the search
    // never measures more than that, however long the title.
    size_t fitting = 0;
    size_t tooMany = std::min(m_drawnLength, static_cast<size_t>(width) + 1) + 1;
    while (tooMany - fitting > 1) {
        const size_t middle = fitting + (tooMany - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooMany = middle;
    }
    // Never half a surrogate pair.
    if (fitting > 0 && fitting < m_drawnLength && IS_HIGH_SURROGATE(m_text[fitting - 1]))
        --fitting;
    return shortened(fitting);
}

void TitleText::MeasureAdvances(Gdiplus::Graphics& graphics)
{
    LOGFONTW logFont = {};
    if (m_font->GetLogFontW(&graphics, &logFont) != Gdiplus::Ok)
        return;
    WTL::CFont gdiFont(::CreateFontIndirectW(&logFont));
    WTL::CClientDC screen(nullptr);
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    if (!gdiFont || !dc)
        return;
    WTL::SelectObjectGuard select(dc, gdiFont);
    std::vector<int> advances(m_drawnLength);
    SIZE extent = {};
    int fit = 0;
    if (!::GetTextExtentExPointW(dc, m_text.c_str(), static_cast<int>(m_drawnLength), 0, &fit, advances.data(),
                                 &extent))
        return;
    m_advances = std::move(advances);
}

bool TitleText::Draw(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const std::wstring& title,
                     Gdiplus::Font* font, Gdiplus::Color* color, int visibleWidth, bool rightToLeft)
{
    const bool known = Holds(title, font) && !m_advances.empty();
    const float lineWidth = known ? static_cast<float>(m_advances.back()) : 0.0f;
    const float overflow = kOverflowWidths * static_cast<float>(visibleWidth);
    if (!known || lineWidth <= rect.Width + overflow)
        return DrawLine(graphics, rect, title.c_str(), font, color, rightToLeft);
    // A line wider than its box shows its start, the characters that fit the box; what follows them
    // never shows. So the line is cut where it is wider than the box by a margin of a bar width and
    // some characters, and what the cut line shows is what the whole line shows.
    const float cut = rect.Width + overflow;
    const auto end = std::upper_bound(m_advances.begin(), m_advances.end(), static_cast<int>(cut));
    const size_t length = std::min(m_advances.size(), static_cast<size_t>(end - m_advances.begin()) + kCutMargin);
    const std::wstring part = m_text.substr(0, length);
    return DrawLine(graphics, rect, part.c_str(), font, color, rightToLeft);
}
