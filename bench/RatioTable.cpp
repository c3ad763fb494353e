/*
 * Turns the values of a ratio's runs into one summary and sends it to the console, the chart, an
 * optional file and two JSON fragments. BeginSize must come before the Line calls of a size,
 * because it sets the label and chart index they use and empties the fragments. Figures of another
 * run are loaded once by the constructor and looked up by label and key.
 */
#include "bench/RatioTable.h"

#include <cstdio>

RatioTable::RatioTable(const std::string& saveRatiosFile, const std::string& besideFile)
{
    if (!besideFile.empty()) {
        m_beside = LoadRatios(besideFile);
        if (m_beside.empty())
            std::fprintf(stderr, "TitleBench: no ratios in %s\n", besideFile.c_str());
    }
    if (!saveRatiosFile.empty())
        m_saved.open(saveRatiosFile.c_str());
}

void RatioTable::BeginSize(const BarSize& size)
{
    m_label = Label(size);
    // The index is the distance from the array's start, so `size` must be an element of kBarSizes
    // itself; a copy would give a meaningless index.
    m_sizeIndex = static_cast<size_t>(&size - kBarSizes);
    m_chart.AddSize(m_label);
    m_besideJson = std::ostringstream();
    m_targets = std::ostringstream();
}

Spread RatioTable::Line(const char* key, int keyWidth, const std::vector<double>& values, double target)
{
    const Spread spread = SpreadOf(values);
    char targetText[48] = "";
    // A median equal to the target counts as met; a target of 0 leaves the text empty.
    if (target > 0)
        std::snprintf(targetText, sizeof(targetText), "  target <= %.2f: %s", target,
                      spread.median <= target ? "met" : "NOT met");
    char other[64] = "";
    const auto found = m_beside.find(m_label + " " + key);
    if (found != m_beside.end()) {
        std::snprintf(other, sizeof(other), "  all CPUs %.2f (%.2f-%.2f)", found->second.median, found->second.min,
                      found->second.max);
        // A write position above 0 means an entry is already there, so a comma goes first.
        m_besideJson << (m_besideJson.tellp() > 0 ? ", " : "") << "\"" << key << "\": " << SpreadJson(found->second);
    }
    std::printf("%-18s ratio %-*s %6.2f %6.2f %6.2f  +-%4.1f%%%s%s\n", m_label.c_str(), keyWidth, key, spread.min,
                spread.median, spread.max, StrayPercent(spread), targetText, other);
    m_chart.Add(key, target, m_sizeIndex, BenchChart::Value{spread.min, spread.median, spread.max});
    if (found != m_beside.end())
        m_chart.Add(std::string(key) + " (all CPUs)", 0, m_sizeIndex,
                    BenchChart::Value{found->second.min, found->second.median, found->second.max});
    if (m_saved.is_open())
        m_saved << m_label << ' ' << key << ' ' << spread.min << ' ' << spread.median << ' ' << spread.max << '\n';
    if (target > 0)
        m_targets << (m_targets.tellp() > 0 ? ", " : "") << "\"" << key << "\": " << target;
    return spread;
}

bool RatioTable::SaveChart(const std::string& path) const
{
    return m_chart.Save(std::wstring(path.begin(), path.end()));
}
