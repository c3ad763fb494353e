#pragma once
// How the scenes time what they measure: runs of one operation, or several operations' runs in turns.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/Samples.h"

constexpr int kRepaintRuns = 300;
constexpr int kResizeSteps = 200;
constexpr int kMenuRuns = 20;

// Width of step `i` of a drag that shrinks the bar to 60 % and grows it back.
inline int SweepWidth(int width, int step, int steps)
{
    const int half = steps / 2;
    const int offset = step < half ? step : steps - step;
    return width - (width * 2 / 5) * offset / half;
}

template <typename Operation>
Samples Time(int runs, Operation operation)
{
    Samples samples;
    for (int i = 0; i < runs; ++i) {
        const double start = NowMicroseconds();
        operation(i);
        samples.Add(NowMicroseconds() - start);
    }
    return samples;
}

// Runs every operation `runs` times, in turns of `batch` runs each, one operation's turn after the
// other's: whatever else the machine does meanwhile falls on both sides of a ratio alike.
struct Timed {
    const char* name;
    std::function<void(int)> operation; // given its own run index
};

std::map<std::string, Samples> Interleaved(int runs, int batch, const std::vector<Timed>& operations);
