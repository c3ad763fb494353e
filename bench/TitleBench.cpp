// libTitle benchmark. Without arguments it runs one child process per bar size (the module makes one
// title bar per process), collects their measurements, prints a table and writes JSON.
//
//   TitleBench.exe [--json FILE] [--chart FILE] [--creation-runs N] [--soak-scale F]
//                  [--save-ratios FILE] [--beside FILE]   the ratios' spreads saved to FILE, or those of
//                                                         another way of running shown beside this run's
//   TitleBench.exe --catalogue                                         the catalogue load line alone
//   TitleBench.exe --scene W H SCALE --result FILE [--soak-scale F] [--clip-children]
//                                                         (child: one bar, all measurements; with the
//                                                         option, the repaints and resize steps only)
//   TitleBench.exe --create W H SCALE [--images per-scale] --result FILE   (child: creation only)
//   TitleBench.exe --create-floor W H SCALE --result FILE              (child: the creation's floor)
//   TitleBench.exe --dpi-change W H SCALE --result FILE   (child: DPI changes to this size from another)
//   TitleBench.exe --title-sweep W H SCALE CHARACTERS --result FILE    (child: resize steps with a long title)
//   TitleBench.exe --breakdown W H SCALE [--images per-scale] [--shot FILE]   where a repaint's time goes, window by window, with
//                                                         yardsticks; --shot saves a PNG of the bar as created
#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BarScene.h"
#include "bench/BarSize.h"
#include "bench/BenchScene.h"
#include "bench/BreakdownScene.h"
#include "bench/CatalogueLoad.h"
#include "bench/CreateScene.h"
#include "bench/DpiChangeScene.h"
#include "bench/HugeTitleScene.h"
#include "bench/RatioTable.h"
#include "bench/ResultFile.h"
#include "bench/SizeReport.h"
#include "bench/SoakScene.h"
#include "bench/TitleScene.h"

namespace {

// Every size's runs as children, the table printed as they come, then the JSON and the chart written.
int RunAll(const std::string& jsonFile, const std::string& chartFile, int creationRuns, double soakScale,
           const std::string& saveRatiosFile, const std::string& besideFile)
{
    RatioTable ratios(saveRatiosFile, besideFile);
    std::ostringstream json;
    json << "{\n  \"unit\": \"microseconds\",\n  \"runsPerSize\": " << kSceneRuns << ",\n  \"sizes\": [\n";
    std::printf("%-18s %-20s %12s %12s %12s  (median of each run's median: min / median / max over %d runs)\n",
                "size", "measure", "min(us)", "median(us)", "max(us)", kSceneRuns);
    bool ok = true;
    bool first = true;
    for (const BarSize& size : kBarSizes) {
        ratios.BeginSize(size);
        std::vector<Results> runs = RunScenes(size, creationRuns, soakScale, ok);
        if (runs.empty())
            continue;
        std::vector<Results> clipRuns = RunClipChildrenScenes(size, ok);
        json << (first ? "" : ",\n");
        first = false;
        ReportMeasures(size, runs, creationRuns, json);
        ReportRatios(size, runs, clipRuns, ratios, json);
        if (&size == &kBarSizes[0])
            ReportLongTitle(size, json);
        ReportHugeTitles(size, runs.front(), json);
        ok = ReportSoak(size, runs.front(), json) && ok;
        ok = TitleChangesCarriedOut(size, runs.front()) && ok;
        json << "}";
    }
    json << "\n  ]";
    ok = ReportCatalogueLoad(json) && ok;
    json << "\n}\n";
    std::ofstream out(jsonFile.c_str());
    out << json.str();
    std::printf("JSON written to %s\n", jsonFile.c_str());
    if (ratios.SaveChart(chartFile)) {
        std::printf("chart written to %s\n", chartFile.c_str());
    } else {
        std::fprintf(stderr, "TitleBench: the chart %s could not be written\n", chartFile.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}

std::string Narrow(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    return result;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t** wargv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Narrow(wargv[i]));
    ::LocalFree(wargv);

    std::string mode, resultFile, shotFile, jsonFile = "bench.json", chartFile = "bench.png";
    BenchScene::ImageSet images = BenchScene::ImageSet::DesignSize;
    BarSize size = kBarSizes[0];
    int creationRuns = kDefaultCreationRuns;
    double soakScale = 1.0;
    int titleCharacters = 20;
    bool clipChildren = false;
    std::string saveRatiosFile, besideFile;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--title-sweep" && i + 4 < args.size()) {
            mode = args[i];
            size = BarSize{std::atoi(args[i + 1].c_str()), std::atoi(args[i + 2].c_str()),
                           static_cast<float>(std::atof(args[i + 3].c_str()))};
            titleCharacters = std::atoi(args[i + 4].c_str());
            i += 4;
        } else if ((args[i] == "--scene" || args[i] == "--create" || args[i] == "--create-floor" ||
                    args[i] == "--dpi-change" ||
                    args[i] == "--breakdown") &&
                   i + 3 < args.size()) {
            mode = args[i];
            size = BarSize{std::atoi(args[i + 1].c_str()), std::atoi(args[i + 2].c_str()),
                           static_cast<float>(std::atof(args[i + 3].c_str()))};
            i += 3;
        } else if (args[i] == "--catalogue") {
            mode = args[i];
        } else if (args[i] == "--result" && i + 1 < args.size()) {
            resultFile = args[++i];
        } else if (args[i] == "--shot" && i + 1 < args.size()) {
            shotFile = args[++i];
        } else if (args[i] == "--images" && i + 1 < args.size()) {
            images = args[++i] == "per-scale" ? BenchScene::ImageSet::PerScale : BenchScene::ImageSet::DesignSize;
        } else if (args[i] == "--chart" && i + 1 < args.size()) {
            chartFile = args[++i];
        } else if (args[i] == "--json" && i + 1 < args.size()) {
            jsonFile = args[++i];
        } else if (args[i] == "--creation-runs" && i + 1 < args.size()) {
            creationRuns = std::atoi(args[++i].c_str());
        } else if (args[i] == "--clip-children") {
            clipChildren = true;
        } else if (args[i] == "--save-ratios" && i + 1 < args.size()) {
            saveRatiosFile = args[++i];
        } else if (args[i] == "--beside" && i + 1 < args.size()) {
            besideFile = args[++i];
        } else if (args[i] == "--soak-scale" && i + 1 < args.size()) {
            soakScale = std::atof(args[++i].c_str());
        } else {
            std::fprintf(stderr, "TitleBench: unknown argument %s\n", args[i].c_str());
            return 64;
        }
    }

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    int status;
    if (mode == "--catalogue") {
        const CatalogueLoadFigures catalogue = MeasureCatalogueLoad();
        PrintCatalogueLoad(catalogue);
        std::fflush(stdout);
        return catalogue.measured ? 0 : 1;
    }
    if (mode == "--scene")
        status = RunScene(size, resultFile, soakScale, clipChildren);
    else if (mode == "--title-sweep")
        status = RunTitleSweep(size, titleCharacters, resultFile);
    else if (mode == "--create")
        status = RunCreate(size, images, resultFile);
    else if (mode == "--create-floor")
        status = RunCreateFloor(size, resultFile);
    else if (mode == "--dpi-change")
        status = RunDpiChange(size, resultFile);
    else if (mode == "--breakdown")
        status = RunBreakdown(size, images, shotFile);
    else
        status = RunAll(jsonFile, chartFile, creationRuns, soakScale, saveRatiosFile, besideFile);
    // The module's bar is never torn down; leave GDI+ running for its last paints rather than shut down under it.
    std::fflush(stdout);
    return status;
}
