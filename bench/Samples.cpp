/*
 * Turns collected timings into percentiles and reads the clock they are taken with.
 */
#include "bench/Samples.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

double Samples::Percentile(double percent) const
{
    if (m_values.empty())
        return 0.0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    // Four values at 50 % give rank 2, index 1: the lower of the middle two, never an average.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double NowMicroseconds()
{
    // Read once, since the counter's frequency is fixed while the system runs.
    static const double ticksPerMicrosecond = [] {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1e6;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerMicrosecond;
}
