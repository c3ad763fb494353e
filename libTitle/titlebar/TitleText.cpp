#include "libTitle/titlebar/TitleText.h"

#include <algorithm>
#include <cwchar>

#include "libTitle/host/Utils.h"
#include "winframe/GdiHandle.h"

namespace {

// Only a title that overflows the bar by this many bar widths on each side is drawn in part:
// everything shorter is drawn whole, as it always was.
constexpr float kOverflowWidths = 1.0f;
// Characters that short are cheap to draw whole whatever their width.
constexpr size_t kShortestPartDrawn = 512;

} // namespace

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
    graphics.MeasureString(title.c_str(), static_cast<INT>(title.length()), font, noBounds, &measured);
    m_text = title;
    m_font = font;
    m_box = measured;
    m_drawnLength = std::wcslen(m_text.c_str());
    m_advances.clear();
    m_valid = true;
    if (m_drawnLength >= kShortestPartDrawn && font)
        MeasureAdvances(graphics);
    return m_box;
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

void TitleText::Draw(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const std::wstring& title,
                     Gdiplus::Font* font, Gdiplus::Color* color, int visibleWidth)
{
    const bool known = Holds(title, font) && !m_advances.empty();
    const float lineWidth = known ? static_cast<float>(m_advances.back()) : 0.0f;
    const float overflow = kOverflowWidths * static_cast<float>(visibleWidth);
    if (!known || lineWidth <= rect.Width + 2.0f * overflow || visibleWidth <= 0) {
        Utils::DrawTextCenter(graphics, rect, title.c_str(), font, color);
        return;
    }
    // Where the whole line starts when centred in `rect`, and the run that covers the surface with
    // a margin of one line height for overhanging glyphs.
    const float lineStart = rect.X + (rect.Width - lineWidth) / 2.0f;
    const float margin = font->GetHeight(&graphics) + 1.0f;
    const float from = -margin - lineStart;
    const float to = static_cast<float>(visibleWidth) + margin - lineStart;
    const auto begin = std::upper_bound(m_advances.begin(), m_advances.end(), static_cast<int>(from));
    const auto end = std::upper_bound(m_advances.begin(), m_advances.end(), static_cast<int>(to) + 1);
    const size_t first = static_cast<size_t>(begin - m_advances.begin());
    const size_t last = std::min(m_advances.size(), static_cast<size_t>(end - m_advances.begin()) + 1);
    if (first >= last) {
        return;
    }
    const float before = first == 0 ? 0.0f : static_cast<float>(m_advances[first - 1]);
    const float partWidth = static_cast<float>(m_advances[last - 1]) - before;
    const float partStart = lineStart + before;
    // Centred in a box of its own width that starts where the run starts, widened equally on both
    // sides so that the box's own clipping takes nothing; the whole line's box clips instead.
    const float pad = static_cast<float>(visibleWidth) + 2.0f * margin;
    const Gdiplus::RectF partRect(partStart - pad, rect.Y, partWidth + 2.0f * pad, rect.Height);
    const std::wstring part = m_text.substr(first, last - first);
    Gdiplus::Region oldClip;
    graphics.GetClip(&oldClip);
    graphics.SetClip(rect, Gdiplus::CombineModeIntersect);
    Utils::DrawTextCenter(graphics, partRect, part.c_str(), font, color);
    graphics.SetClip(&oldClip);
}
