#pragma once
// The smallest, middle and largest of several runs' values of one figure.
#include <map>
#include <string>
#include <vector>

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread SpreadOf(std::vector<double> values);
// How far the runs stray from their median, in per cent of it.
double StrayPercent(const Spread& spread);
std::string SpreadJson(const Spread& spread);
// a / b; 0 where b is not a figure yet.
inline double Ratio(double a, double b) { return b > 0 ? a / b : 0; }
// The ratios' spreads of another way of running (a file of --save-ratios): "size ratio min median max".
std::map<std::string, Spread> LoadRatios(const std::string& path);
