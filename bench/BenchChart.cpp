/*
 * Collects benchmark values in memory and draws them as one PNG bar chart. AddSize and Add only
 * fill two lists; Save lays out the whole picture from them and leaves them unchanged. The index
 * given to Add is a position in the list of size labels, and it picks the colour in both the
 * legend and the bars, so the two agree only when labels are added in the order the indexes count.
 */
#include "bench/BenchChart.h"

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>

#include "imaging/PngEncoder.h"

namespace {

constexpr int kWidth = 1100;
constexpr int kLabelWidth = 260;
constexpr int kMargin = 16;
constexpr int kLegendHeight = 30;
constexpr int kBarHeight = 14;
constexpr int kBarGap = 3;
constexpr int kRowGap = 14;
constexpr int kAxisHeight = 24;

// Indexed modulo 4 in the legend and the bars alike, so a fifth size gets the first colour again.
const Gdiplus::Color kSizeColours[] = {Gdiplus::Color(255, 66, 133, 200), Gdiplus::Color(255, 80, 170, 110),
                                       Gdiplus::Color(255, 220, 150, 50), Gdiplus::Color(255, 150, 100, 190)};

// Widens each char on its own with no code page conversion, so only ASCII text comes through
// unchanged.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

} // namespace

// Looks the row up by name, so the sizes of one ratio may come in any order. The target of the
// first call stays; later calls for the same name do not change it.
void BenchChart::Add(const std::string& ratio, double target, size_t size, const Value& value)
{
    auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.ratio == ratio; });
    if (row == m_rows.end()) {
        m_rows.push_back(Row{ratio, target, {}, {}});
        row = m_rows.end() - 1;
    }
    // Both lists grow together and the gap is marked absent: a first value at index 2 gives three
    // entries, of which 0 and 1 are not drawn.
    if (row->values.size() <= size) {
        row->values.resize(size + 1, Value{0, 0, 0});
        row->present.resize(size + 1, false);
    }
    row->values[size] = value;
    row->present[size] = true;
}

bool BenchChart::Save(const std::wstring& path) const
{
    const int sizes = static_cast<int>(std::max<size_t>(m_sizes.size(), 1));
    // With three sizes a row takes 3 * (14 + 3) + 14 = 65 pixels. The height counts the labels, so
    // an index passed to Add has to stay below their number.
    const int rowHeight = sizes * (kBarHeight + kBarGap) + kRowGap;
    const int height = kMargin * 2 + kLegendHeight + static_cast<int>(m_rows.size()) * rowHeight + kAxisHeight;
    // Starting at 1.0 keeps the ratio 1 on the axis and the divisor in xOf above zero, even with
    // no rows.
    double top = 1.0;
    for (const Row& row : m_rows) {
        top = std::max(top, row.target);
        for (const Value& value : row.values)
            top = std::max(top, value.max);
    }
    // A tenth of headroom: a largest value of 2.0 gives an axis up to 2.2, on which 1.0 lands at
    // 260 + 824 / 2.2, about pixel 634.
    top *= 1.1;
    const float plotLeft = static_cast<float>(kLabelWidth);
    const float plotWidth = static_cast<float>(kWidth - kLabelWidth - kMargin);
    const auto xOf = [&](double value) { return plotLeft + static_cast<float>(value / top) * plotWidth; };

    Gdiplus::Bitmap picture(kWidth, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&picture);
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::FontFamily family(L"Tahoma");
    Gdiplus::Font font(&family, 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::Font bold(&family, 12.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 30, 30, 30));
    Gdiplus::Pen grid(Gdiplus::Color(255, 225, 225, 225), 1.0f);
    Gdiplus::Pen whisker(Gdiplus::Color(255, 40, 40, 40), 1.0f);
    Gdiplus::Pen target(Gdiplus::Color(255, 210, 30, 30), 2.0f);

    // The legend: one colour per size, and the target's mark.
    float x = static_cast<float>(kMargin);
    for (int s = 0; s < static_cast<int>(m_sizes.size()); ++s) {
        Gdiplus::SolidBrush fill(kSizeColours[s % 4]);
        graphics.FillRectangle(&fill, x, static_cast<float>(kMargin), 14.0f, 14.0f);
        const std::wstring label = Wide(m_sizes[s]);
        graphics.DrawString(label.c_str(), -1, &font, Gdiplus::PointF(x + 18.0f, static_cast<float>(kMargin)), &ink);
        x += 150.0f;
    }
    graphics.DrawLine(&target, x, static_cast<float>(kMargin), x, static_cast<float>(kMargin + 14));
    graphics.DrawString(L"target", -1, &font, Gdiplus::PointF(x + 6.0f, static_cast<float>(kMargin)), &ink);
    x += 70.0f;
    graphics.DrawString(L"bar: median of the runs, line: min to max", -1, &font,
                        Gdiplus::PointF(x, static_cast<float>(kMargin)), &ink);

    const float plotTop = static_cast<float>(kMargin + kLegendHeight);
    const float plotBottom = plotTop + static_cast<float>(m_rows.size() * rowHeight);
    // The step depends on the axis with its headroom: a largest value of 3.7 becomes 4.07 and gets
    // whole steps. Both steps are exact in binary, so the sum does not drift.
    for (double tick = 0.0; tick <= top; tick += top > 4.0 ? 1.0 : 0.25) {
        graphics.DrawLine(&grid, xOf(tick), plotTop, xOf(tick), plotBottom);
        wchar_t text[16];
        std::swprintf(text, 16, L"%.2f", tick);
        graphics.DrawString(text, -1, &font, Gdiplus::PointF(xOf(tick) - 12.0f, plotBottom + 4.0f), &ink);
    }
    float y = plotTop;
    for (const Row& row : m_rows) {
        const std::wstring name = Wide(row.ratio);
        graphics.DrawString(name.c_str(), -1, &bold, Gdiplus::PointF(static_cast<float>(kMargin), y), &ink);
        for (size_t s = 0; s < row.values.size(); ++s) {
            // The slot follows from the index, so an absent size leaves a blank and the bars after
            // it keep their places.
            const float barTop = y + static_cast<float>(s * (kBarHeight + kBarGap));
            if (!row.present[s])
                continue;
            const Value& value = row.values[s];
            Gdiplus::SolidBrush fill(kSizeColours[s % 4]);
            graphics.FillRectangle(&fill, plotLeft, barTop, xOf(value.median) - plotLeft, static_cast<float>(kBarHeight));
            const float middle = barTop + kBarHeight / 2.0f;
            graphics.DrawLine(&whisker, xOf(value.min), middle, xOf(value.max), middle);
            graphics.DrawLine(&whisker, xOf(value.min), barTop + 2.0f, xOf(value.min), barTop + kBarHeight - 2.0f);
            graphics.DrawLine(&whisker, xOf(value.max), barTop + 2.0f, xOf(value.max), barTop + kBarHeight - 2.0f);
            wchar_t text[32];
            std::swprintf(text, 32, L"%.2f", value.median);
            // Placed after the whisker's end, not the bar's, so the line does not run through the
            // number.
            graphics.DrawString(text, -1, &font, Gdiplus::PointF(xOf(value.max) + 4.0f, barTop), &ink);
        }
        if (row.target > 0) {
            const float rowBottom = y + static_cast<float>(row.values.size() * (kBarHeight + kBarGap));
            graphics.DrawLine(&target, xOf(row.target), y - 2.0f, xOf(row.target), rowBottom);
        }
        y += static_cast<float>(rowHeight);
    }
    CLSID png;
    // Save runs only once Find has succeeded, so an unset encoder id is not used.
    return PngEncoder::Find(png) && picture.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}
