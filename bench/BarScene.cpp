/*
 * Measures one bar size in a child process, and starts such children from the parent. The child
 * builds a single bar, places the reference windows and resize floor, then hands the scene to one
 * measurement after another, with all figures going into one ResultWriter that is saved at the
 * end. The parent runs kSceneRuns children in turn and parses the text each one leaves. A failed
 * child clears `ok` and its run is left out, so the returned vector can be shorter than
 * kSceneRuns.
 */
#include "bench/BarScene.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "bench/BenchScene.h"
#include "bench/ChildProcess.h"
#include "bench/CreateScene.h"
#include "bench/DispatchScene.h"
#include "bench/HugeTitleScene.h"
#include "bench/MenuScene.h"
#include "bench/ReferenceWindows.h"
#include "bench/RepaintScene.h"
#include "bench/ResizeFloor.h"
#include "bench/ResizeScene.h"
#include "bench/SoakScene.h"
#include "bench/TitleScene.h"
#include "libTitle/libTitle.h"
#include "tests/support/MessagePump.h"

int RunScene(const BarSize& size, const std::string& resultFile, double soakScale, bool clipChildren)
{
    // The system caption at this scale's metrics, as a window on a monitor of this scale has it.
    const CaptionMetricsAtScale captionMetrics(size.scale);
    BenchScene scene(size.width, size.height, size.scale, L"libTitle benchmark", BenchScene::ImageSet::DesignSize,
                     clipChildren ? LIBTITLE_OPTION_CLIP_CHILDREN : 0);
    // Exit code 2 means there was no bar to measure, and 3 further down that the results could not
    // be saved.
    if (!scene.Ready()) {
        std::fprintf(stderr, "TitleBench: the title bar was not created (is libTitle.dll complete?)\n");
        return 2;
    }
    // The construction order matters: the reference windows are placed from the host's bottom
    // edge, and the resize floor from the bottom of the reference windows.
    ReferenceWindows reference(size.width, size.height, scene.Bottom(), scene.Bottom() + 20, scene.Windows());
    ResizeFloor resizeFloor(scene.Host(), scene.Bar(), reference.Bottom() + 20);
    // Messages left queued by the window creations are handled here, so that they do not fall into
    // the first measurement.
    testsupport::MessagePump::PumpPending();
    ResultWriter out;
    out.Add("create", scene.CreationMicroseconds());
    out.Add("windows", scene.Windows());
    out.Add("resizeFloor.windows", resizeFloor.Windows());
    out.Add("system.captionScaled", captionMetrics.Applied() ? 1 : 0);
    out.Add("system.captionHeight", ::GetSystemMetrics(SM_CYCAPTION));
    out.Add("system.height", reference.CaptionedHeight());

    MeasureRepaints(scene, reference, clipChildren, out);
    MeasureResizeSteps(size, scene, reference, resizeFloor, out);
    if (clipChildren)
        return out.Save(resultFile) ? 0 : 3;
    MeasureTitleChanges(scene, out);
    MeasureHugeTitles(scene, out);
    MeasureMenu(scene, out);
    MeasureDispatch(scene, out);
    testsupport::MessagePump::PumpPending();
    if (soakScale > 0.0)
        MeasureSoak(size, scene, soakScale, out);
    return out.Save(resultFile) ? 0 : 3;
}

std::vector<Results> RunScenes(const BarSize& size, int creationRuns, double soakScale, bool& ok)
{
    std::vector<Results> runs;
    for (int run = 0; run < kSceneRuns; ++run) {
        std::string text;
        wchar_t soak[32];
        // With `soakScale` 0.5 the first child gets " --soak-scale 0.500" and the later ones "
        // --soak-scale 0.000", which RunScene takes as no soak.
        std::swprintf(soak, 32, L" --soak-scale %.3f", run == 0 ? soakScale : 0.0);
        if (!RunChild(L"--scene " + SizeArguments(size) + soak, TempResultFile(), text)) {
            std::fprintf(stderr, "TitleBench: run %d at %s failed\n", run + 1, Label(size).c_str());
            ok = false;
            continue;
        }
        Results results = ParseResults(text);
        AddCreations(size, creationRuns, results, ok);
        runs.push_back(results);
    }
    return runs;
}

std::vector<Results> RunClipChildrenScenes(const BarSize& size, bool& ok)
{
    std::vector<Results> clipRuns;
    for (int run = 0; run < kSceneRuns; ++run) {
        std::string text;
        if (RunChild(L"--scene " + SizeArguments(size) + L" --soak-scale 0 --clip-children", TempResultFile(),
                     text))
            clipRuns.push_back(ParseResults(text));
        else
            ok = false;
    }
    return clipRuns;
}
