/*
 * Alternates between operations in batches and collects each one's timings under its name.
 */
#include "bench/SceneTiming.h"

std::map<std::string, Samples> Interleaved(int runs, int batch, const std::vector<Timed>& operations)
{
    std::map<std::string, Samples> samples;
    for (int first = 0; first < runs; first += batch) {
        // The last turn may be shorter: 25 runs in batches of 10 go 0-9, 10-19, 20-24.
        const int last = std::min(runs, first + batch);
        for (const Timed& timed : operations) {
            Samples& own = samples[timed.name];
            for (int i = first; i < last; ++i) {
                const double start = NowMicroseconds();
                timed.operation(i);
                own.Add(NowMicroseconds() - start);
            }
        }
    }
    return samples;
}
