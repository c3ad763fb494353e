#pragma once
// Timings of repeated runs of one operation, in microseconds.
#include <string>
#include <vector>

class Samples {
public:
    void Add(double microseconds) { m_values.push_back(microseconds); }
    bool Empty() const { return m_values.empty(); }
    size_t Size() const { return m_values.size(); }
    double Median() const { return Percentile(50.0); }
    double P95() const { return Percentile(95.0); }
    // Nearest-rank percentile; 0 when empty.
    double Percentile(double percent) const;
    const std::vector<double>& Values() const { return m_values; }

private:
    std::vector<double> m_values;
};

// Microseconds since an arbitrary start, from the performance counter.
double NowMicroseconds();
