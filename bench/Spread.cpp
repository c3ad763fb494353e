/*
 * Reduces repeated measurements to a minimum, median and maximum, and turns that summary into a
 * stray percentage, JSON text or a map read from a file.
 */
#include "bench/Spread.h"

#include <algorithm>
#include <fstream>
#include <sstream>

Spread SpreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.min = values.front();
    spread.max = values.back();
    // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
    spread.median = values[values.size() / 2];
    return spread;
}

double StrayPercent(const Spread& spread)
{
    // The farther end counts: 8, 10, 13 gives 30.
    return spread.median > 0
               ? 100.0 * std::max(spread.max - spread.median, spread.median - spread.min) / spread.median
               : 0;
}

std::string SpreadJson(const Spread& spread)
{
    std::ostringstream text;
    text << "{\"min\": " << spread.min << ", \"median\": " << spread.median << ", \"max\": " << spread.max << "}";
    return text.str();
}

std::map<std::string, Spread> LoadRatios(const std::string& path)
{
    std::map<std::string, Spread> ratios;
    std::ifstream in(path.c_str());
    std::string size, key;
    Spread spread;
    while (in >> size >> key >> spread.min >> spread.median >> spread.max)
        ratios[size + " " + key] = spread;
    return ratios;
}
