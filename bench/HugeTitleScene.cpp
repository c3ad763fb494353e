/*
 * Compares setting a title of 1 Mi characters with setting one of 64 Mi, to show whether the cost
 * grows with the length. MeasureHugeTitles runs in the child and writes both timings and a success
 * flag under "setTitle" names; ReportHugeTitles reads those same names in the parent and puts out
 * the ratio. A ratio near 1 means the length does not matter, one near 64 that the whole title is
 * gone through.
 */
#include "bench/HugeTitleScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/SceneTiming.h"
#include "bench/Spread.h"
#include "tests/support/MessagePump.h"

namespace {
constexpr size_t kMiCharacters = size_t{1} << 20;
constexpr size_t kLargeTitleCharacters = kMiCharacters;
// As UTF-16 this is 128 MiB of text, held by the child for the whole measurement.
constexpr size_t kHugeTitleCharacters = 64 * kMiCharacters;
constexpr int kHugeTitleRuns = 9;

// A title of `characters` characters of a document application's kind, built once by the host.
std::wstring TitleOf(size_t characters)
{
    // The pattern has 46 characters. For 1 Mi = 1048576 characters it fits 22795 times, and
    // std::min cuts the last append to the 6 left over.
    const std::wstring pattern = L"Report.txt - libTitle benchmark, a huge title ";
    std::wstring title;
    title.reserve(characters);
    while (title.size() < characters)
        title.append(pattern, 0, std::min(pattern.size(), characters - title.size()));
    return title;
}
} // namespace

void MeasureHugeTitles(BenchScene& scene, ResultWriter& out)
{
    const std::wstring large = TitleOf(kLargeTitleCharacters);
    const std::wstring huge = TitleOf(kHugeTitleCharacters);
    bool titleOk = true;
    // Each set of a title is followed by the paint it asks for, outside the clock, as a host's would be.
    const auto set = [&](const std::wstring& title) {
        const double start = NowMicroseconds();
        // SetTitle comes first in the expression so that it still runs, and is timed, after an
        // earlier failure.
        titleOk = scene.SetTitle(title.c_str()) && titleOk;
        const double taken = NowMicroseconds() - start;
        scene.Repaint();
        return taken;
    };
    Samples largeTimes, hugeTimes;
    // The two lengths alternate, so a passing load on the machine falls on both.
    for (int run = 0; run < kHugeTitleRuns; ++run) {
        largeTimes.Add(set(large));
        hugeTimes.Add(set(huge));
    }
    out.Add("setTitle.1Mi", largeTimes);
    out.Add("setTitle.64Mi", hugeTimes);
    out.Add("setTitle.huge.carriedOut", titleOk ? 1 : 0);
    scene.SetTitle(L"libTitle benchmark");
    testsupport::MessagePump::PumpPending();
}

void ReportHugeTitles(const BarSize& size, Results& results, std::ostream& json)
{
    const double large = results["setTitle.1Mi"].median;
    const double huge = results["setTitle.64Mi"].median;
    const double ratio = Ratio(huge, large);
    std::printf("%-18s SET_TITLE: 1 Mi characters %.1f us, 64 Mi characters %.1f us, ratio %.2f%s\n",
                Label(size).c_str(), large, huge, ratio,
                results["setTitle.huge.carriedOut"].median > 0 ? "" : " (NOT carried out)");
    // Starts with a comma, so another member must already stand before it in the JSON object.
    json << ",\n      \"hugeTitle\": {\"setTitle1Mi\": " << large << ", \"setTitle64Mi\": " << huge
         << ", \"ratio64MiTo1Mi\": " << ratio << "}";
}
