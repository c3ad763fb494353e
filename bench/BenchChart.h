#pragma once
// A picture of the benchmark's ratios: per ratio one row, per bar size one horizontal bar (median) with
// its spread over the runs (min to max) and the ratio's target as a red mark, for a reviewer who would
// rather look than read the table.
#include <string>
#include <vector>

class BenchChart {
public:
    struct Value {
        double min;
        double median;
        double max;
    };
    // A ratio: its name, its target (0: none) and one value per size, in the order of AddSize.
    void AddSize(const std::string& label) { m_sizes.push_back(label); }
    void Add(const std::string& ratio, double target, size_t size, const Value& value);
    // Writes a PNG; false when it could not. GDI+ must be running.
    bool Save(const std::wstring& path) const;

private:
    struct Row {
        std::string ratio;
        double target;
        std::vector<Value> values;
        std::vector<bool> present;
    };
    std::vector<std::string> m_sizes;
    std::vector<Row> m_rows;
};
