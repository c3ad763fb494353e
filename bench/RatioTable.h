#pragma once
// The benchmark's ratios, line by line: each printed in the table with its runs' spread and its target,
// drawn in the chart, saved for another way of running (--save-ratios), and shown beside that other way's
// figures (--beside).
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BarSize.h"
#include "bench/BenchChart.h"
#include "bench/Spread.h"

class RatioTable {
public:
    // Either file may be empty: nothing saved, nothing beside.
    RatioTable(const std::string& saveRatiosFile, const std::string& besideFile);
    RatioTable(const RatioTable&) = delete;
    RatioTable& operator=(const RatioTable&) = delete;

    // Starts the lines of a size, in the order of kBarSizes: the chart's next size, and the JSON of the
    // other way's ratios and of the targets anew.
    void BeginSize(const BarSize& size);
    // One ratio over the runs' `values`; `target` 0: none. `keyWidth` is the column of the ratio's name.
    Spread Line(const char* key, int keyWidth, const std::vector<double>& values, double target);
    // This size's: the other way's ratios ("key": spread, ...) and the targets ("key": target, ...).
    std::string BesideJson() const { return m_besideJson.str(); }
    std::string TargetsJson() const { return m_targets.str(); }
    // Writes the chart as a PNG; false when it could not. GDI+ must be running.
    bool SaveChart(const std::string& path) const;

private:
    std::map<std::string, Spread> m_beside;
    std::ofstream m_saved;
    BenchChart m_chart;
    std::string m_label;
    size_t m_sizeIndex = 0;
    std::ostringstream m_besideJson;
    std::ostringstream m_targets; // for comparing runs, of the two architectures say, against the same targets
};
