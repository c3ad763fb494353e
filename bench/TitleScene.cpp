/*
 * Times title changes and long titles in child processes and reports on them in the parent.
 * MeasureTitleChanges and RunTitleSweep write named figures to a ResultWriter, and the two
 * reporting functions look the same names up in the parsed Results, so a name has to change on
 * both sides together. The long title's cost is judged as a ratio between two sweeps that differ
 * only in their character count.
 */
#include "bench/TitleScene.h"

#include <cstdio>

#include "bench/ChildProcess.h"
#include "bench/SceneTiming.h"
#include "bench/Spread.h"
#include "tests/support/MessagePump.h"

namespace {
constexpr int kRepaintBatch = 10;
// The long title of the title sweep: a megabyte of characters and more.
constexpr int kLongTitleCharacters = 1 << 20;
} // namespace

const wchar_t* const kDocumentTitles[2] = {L"Report.txt - libTitle benchmark",
                                           L"Report.txt (edited) - libTitle benchmark"};

void MeasureTitleChanges(BenchScene& scene, ResultWriter& out)
{
    bool titleOk = true;
    // SetTitle stands before && titleOk so that it still runs after a failure; the other way
    // round, one refused title would skip the remaining calls and their timings would be of
    // nothing. One failure keeps titleOk false to the end.
    for (const auto& measured :
         Interleaved(kRepaintRuns, kRepaintBatch,
                     {{"setTitle", [&](int i) { titleOk = scene.SetTitle(kDocumentTitles[i % 2]) && titleOk; }},
                      {"repaint.forTitle", [&](int) { scene.Repaint(); }}}))
        out.Add(measured.first, measured.second);
    out.Add("setTitle.carriedOut", titleOk ? 1 : 0);
    scene.SetTitle(L"libTitle benchmark");
}

int RunTitleSweep(const BarSize& size, int characters, const std::string& resultFile)
{
    std::wstring title;
    const wchar_t pattern[] = L"libTitle benchmark, a long title ";
    // Less one for the terminating null, which would otherwise land inside the title at each
    // repeat of the pattern.
    const size_t patternLength = sizeof(pattern) / sizeof(pattern[0]) - 1;
    for (int i = 0; i < characters; ++i)
        title += pattern[static_cast<size_t>(i) % patternLength];
    BenchScene scene(size.width, size.height, size.scale, title);
    if (!scene.Ready())
        return 2;
    // Messages left from the creation are handled here, before any timing starts.
    testsupport::MessagePump::PumpPending();
    for (int step = 1; step <= 5; ++step)
        scene.ChangeSize(SweepWidth(size.width, step, kResizeSteps));
    ResultWriter out;
    // These steps take their widths from the same SweepWidth sequence as the untimed ones above.
    out.Add("resizeStep.title",
            Time(kResizeSteps, [&](int i) { scene.ChangeSize(SweepWidth(size.width, 1 + i, kResizeSteps)); }));
    out.Add("repaint.title", Time(kRepaintRuns / 3, [&](int) { scene.Repaint(); }));
    return out.Save(resultFile) ? 0 : 3;
}

void ReportLongTitle(const BarSize& size, std::ostream& json)
{
    // A long title against a short one, resize step by step.
    Results shortTitle, longTitle;
    // Both children's output passes through this one string, so the first is parsed before the
    // second child runs.
    std::string text;
    if (RunChild(L"--title-sweep " + SizeArguments(size) + L" 20", TempResultFile(), text))
        shortTitle = ParseResults(text);
    if (RunChild(L"--title-sweep " + SizeArguments(size) + L" " + std::to_wstring(kLongTitleCharacters),
                 TempResultFile(), text))
        longTitle = ParseResults(text);
    // For example, 30 us against 20 us gives 1.5, which meets the target of 2.
    const double stepRatio = Ratio(longTitle["resizeStep.title"].median, shortTitle["resizeStep.title"].median);
    std::printf("%-18s title resize step: 20 characters %.2f us, %d characters %.2f us, ratio %.2f "
                "(target <= 2: %s); repaint %.2f vs %.2f us\n",
                Label(size).c_str(), shortTitle["resizeStep.title"].median, kLongTitleCharacters,
                longTitle["resizeStep.title"].median, stepRatio, stepRatio <= 2.0 ? "met" : "NOT met",
                shortTitle["repaint.title"].median, longTitle["repaint.title"].median);
    // Starts with a comma because it continues the size's JSON object, which RunAll closes.
    json << ",\n      \"longTitle\": {\"characters\": " << kLongTitleCharacters
         << ", \"resizeStepShort\": " << shortTitle["resizeStep.title"].median
         << ", \"resizeStepLong\": " << longTitle["resizeStep.title"].median
         << ", \"resizeStepLongToShort\": " << stepRatio
         << ", \"repaintShort\": " << shortTitle["repaint.title"].median
         << ", \"repaintLong\": " << longTitle["repaint.title"].median << "}";
}

bool TitleChangesCarriedOut(const BarSize& size, Results& results)
{
    // The child wrote 1 only if every SetTitle call succeeded, else 0.
    if (results["setTitle.carriedOut"].median > 0)
        return true;
    std::fprintf(stderr, "TitleBench: LIBTITLE_COMMAND_SET_TITLE was not carried out at %s\n", Label(size).c_str());
    return false;
}
