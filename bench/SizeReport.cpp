/*
 * Condenses the results of several runs of one size into spreads, printed as table lines and
 * appended to a JSON object. ReportMeasures opens that object and ReportRatios continues it with
 * leading commas, so they must be called in this order on the same stream, and the closing brace
 * is left to the caller. Both look results up by name in each run, where a name that was not
 * measured counts as 0. Both also read the first run directly, so `runs` must not be empty;
 * `clipRuns` may be.
 */
#include "bench/SizeReport.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "bench/Spread.h"

namespace {

// How far (in per cent of the median) one benchmark's runs of a ratio may stray and it still holds still.
constexpr double kRatioSpreadPercent = 10.0;

// One ratio to report: `key` names it in the output, while `a` and `b` are the result names whose
// medians are set against each other.
struct RatioLine {
    const char* key;
    const char* a;
    const char* b;
    double target; // 0: no target
};

} // namespace

void ReportMeasures(const BarSize& size, std::vector<Results>& runs, int creationRuns, std::ostream& json)
{
    // Takes one measure's median from every run. The lookup inserts a zero entry for a missing
    // name, which is why the runs are not const and why a measure that was skipped shows as 0
    // instead of stopping the report.
    const auto across = [&](const std::string& name) {
        std::vector<double> values;
        for (Results& r : runs)
            values.push_back(r[name].median);
        return SpreadOf(values);
    };
    const char* names[] = {"repaint.bar",       "repaint.barOnly", "repaint.system",
                           "repaint.floor",     "repaint.childFloor", "resizeStep.bar",
                           "resizeStep.system", "resizeStep.floor", "menu",            "dispatch",
                           "create.perScale",   "create.perScale.command", "create.perScale.resize",
                           "create.perScale.paint", "create.designSize", "create.floor",
                           "setTitle",          "repaint.forTitle",  "dpiChange"};
    // The window count comes from the first run alone, without a spread. The brace opened here
    // stays open.
    json << "    {\"size\": \"" << Label(size) << "\", \"width\": " << size.width << ", \"height\": " << size.height
         << ", \"scale\": " << size.scale << ", \"windows\": " << runs.front()["windows"].median;
    for (const char* name : names) {
        const Spread spread = across(name);
        std::printf("%-18s %-20s %12.2f %12.2f %12.2f\n", Label(size).c_str(), name, spread.min, spread.median,
                    spread.max);
        json << ",\n      \"" << name << "\": " << SpreadJson(spread);
    }
    std::printf("%-18s (creations: %d processes of each kind per run; the ratio createToFloor uses the "
                "per-scale image set, as the reference host ships)\n",
                Label(size).c_str(), creationRuns);
    json << ",\n      \"creationsPerRun\": " << creationRuns;
}

// Works in three passes: the plain ratios, the clip option's ratios, then facts about the first
// run. The table is asked for its own JSON after both loops have handed it their lines.
void ReportRatios(const BarSize& size, std::vector<Results>& runs, std::vector<Results>& clipRuns,
                  RatioTable& table, std::ostream& json)
{
    Results& results = runs.front();
    // b null: `a` is a ratio already.
    const auto ratioAcross = [](std::vector<Results>& of, const char* a, const char* b) {
        // The ratio is formed inside each run before the spread is taken, so a run on a slower
        // machine state shifts both sides together instead of mixing one run's numerator with
        // another's denominator.
        std::vector<double> values;
        for (Results& r : of)
            values.push_back(b ? Ratio(r[a].median, r[b].median) : r[a].median);
        return values;
    };
    // A row such as setTitleToRepaint sets the median of setTitle against that of
    // repaint.forTitle, with a target of 1.5; createToFloor has no second name, so the stored
    // value is used as it is.
    const RatioLine ratios[] = {
        {"createToFloor", "createToFloor", nullptr, 1.2},
        {"createDesignSizeToFloor", "createDesignSizeToFloor", nullptr, 0},
        {"dpiChangeToCreate", "dpiChangeToCreate", nullptr, 1.0},
        {"setTitleToRepaint", "setTitle", "repaint.forTitle", 1.5},
        {"repaintBarOnlyToSystem", "repaint.barOnly", "repaint.system", 0.5},
        {"repaintBarToChildFloor", "repaint.bar", "repaint.childFloor", 1.2},
        {"resizeStepBarToSystem", "resizeStep.bar", "resizeStep.system", 1.5},
        {"resizeStepToFloor", "resizeStep.bar", "resizeStep.floor", 1.05},
        {"repaintBarToSystem", "repaint.bar", "repaint.system", 0},
        {"repaintBarToFloor", "repaint.bar", "repaint.floor", 0},
        {"repaintChildFloorToSystem", "repaint.childFloor", "repaint.system", 0},
    };
    std::ostringstream medians;
    std::ostringstream spreads;
    // Tells whether the ratios are steady, not whether they meet their targets: a ratio that
    // misses its target in every run alike leaves it true. The clip option's ratios below do not
    // enter it.
    bool allHold = true;
    bool firstRatio = true;
    for (const RatioLine& line : ratios) {
        const Spread spread = table.Line(line.key, 26, ratioAcross(runs, line.a, line.b), line.target);
        // A ratio holds when its runs stray within 10 % of their median.
        allHold = allHold && StrayPercent(spread) <= kRatioSpreadPercent;
        medians << (firstRatio ? "" : ", ") << "\"" << line.key << "\": " << spread.median;
        spreads << (firstRatio ? "" : ", ") << "\"" << line.key << "\": " << SpreadJson(spread);
        firstRatio = false;
    }
    json << ",\n      \"ratios\": {" << medians.str() << "}";
    json << ",\n      \"ratioSpread\": {" << spreads.str() << "}";

    // LIBTITLE_OPTION_CLIP_CHILDREN: the resize step against the system caption's, which it should not
    // exceed, and against its own floor (the same tree, clipping its children too).
    const RatioLine clipRatios[] = {
        {"clipChildren.resizeStepBarToSystem", "resizeStep.bar", "resizeStep.system", 1.0},
        {"clipChildren.resizeStepToFloor", "resizeStep.bar", "resizeStep.floor", 1.05},
        {"clipChildren.repaintBarToChildFloor", "repaint.bar", "repaint.childFloor", 1.2},
    };
    std::ostringstream clipJson;
    // The prefix tells these lines apart in the table but is cut in the JSON, where they sit in an
    // object of that name: clipChildren.resizeStepToFloor is written as resizeStepToFloor. The
    // stream's position, 0 before the first entry, decides on the comma. The loop also runs with
    // no clip runs, handing the table empty value lists.
    for (const RatioLine& line : clipRatios) {
        const Spread spread = table.Line(line.key, 37, ratioAcross(clipRuns, line.a, line.b), line.target);
        clipJson << (clipJson.tellp() > 0 ? ", " : "") << "\""
                 << std::string(line.key).substr(std::strlen("clipChildren.")) << "\": " << SpreadJson(spread);
    }
    json << ",\n      \"clipChildren\": {" << clipJson.str() << "}";
    const std::string besideJson = table.BesideJson();
    if (!besideJson.empty())
        json << ",\n      \"ratiosAllCpus\": {" << besideJson << "}";

    if (!clipRuns.empty())
        json << ",\n      \"clipChildrenResizeStep\": {\"bar\": " << clipRuns.front()["resizeStep.bar"].median
             << ", \"system\": " << clipRuns.front()["resizeStep.system"].median
             << ", \"floor\": " << clipRuns.front()["resizeStep.floor"].median << "}";
    // Flags travel as numbers in the result lines, so above 0 is true, and an absent one reads as
    // false.
    json << ",\n      \"systemCaptionAtScale\": " << (results["system.captionScaled"].median > 0 ? "true" : "false")
         << ", \"systemWindowHeight\": " << results["system.height"].median
         << ", \"systemCaptionHeight\": " << results["system.captionHeight"].median
         << ", \"resizeFloorWindows\": " << results["resizeFloor.windows"].median;
    json << ",\n      \"ratioTargets\": {" << table.TargetsJson() << "}";
    json << ",\n      \"ratioSpreadLimitPercent\": " << kRatioSpreadPercent
         << ", \"ratiosHold\": " << (allHold ? "true" : "false");
    std::printf("%-18s every ratio's runs within +-%.0f%% of its median: %s\n", Label(size).c_str(),
                kRatioSpreadPercent, allHold ? "yes" : "NO");
}
