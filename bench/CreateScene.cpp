/*
 * Measures what creating a bar costs, with a fresh process for each creation. RunCreate and
 * RunCreateFloor are the child side: they build one object, write its times to the result file and
 * report through the exit code. AddCreations is the parent side: it starts the children in turns,
 * reads their files back and turns the times into medians and ratios. Both sides must agree on the
 * result names, above all "create", which the parent reads for each kind.
 */
#include "bench/CreateScene.h"

#include "bench/ChildProcess.h"
#include "bench/CreateFloor.h"
#include "bench/Samples.h"

// Exit code 2 means the bar was not ready and 3 that the file was not saved. RunChild turns either
// into false, so the parent never reads a figure from such a child.
int RunCreate(const BarSize& size, BenchScene::ImageSet images, const std::string& resultFile)
{
    BenchScene scene(size.width, size.height, size.scale, L"libTitle benchmark", images);
    if (!scene.Ready())
        return 2;
    ResultWriter out;
    out.Add("create", scene.CreationMicroseconds());
    out.Add("create.command", scene.CreationPhases()[0]);
    out.Add("create.resize", scene.CreationPhases()[1]);
    out.Add("create.paint", scene.CreationPhases()[2]);
    return out.Save(resultFile) ? 0 : 3;
}

int RunCreateFloor(const BarSize& size, const std::string& resultFile)
{
    CreateFloor floor(size.width, size.height, size.scale);
    ResultWriter out;
    out.Add("create", floor.CreationMicroseconds());
    return out.Save(resultFile) ? 0 : 3;
}

void AddCreations(const BarSize& size, int creationRuns, Results& results, bool& ok)
{
    // The creations of this run, one per process, the three kinds in turns. A ratio is the median
    // of the ratios of neighbours (a bar and the floor made next to it), which a burst of load
    // elsewhere on the machine meets alike.
    Samples perScale, designSize, floor, dpiChange, perScaleToFloor, designSizeToFloor, dpiChangeToCreate;
    // Where the per-scale creation goes: the create command, the host's first resize, the first paint.
    Samples phases[3];
    const char* const phaseNames[3] = {"create.command", "create.resize", "create.paint"};
    const std::wstring kinds[] = {
        L"--create " + SizeArguments(size) + L" --images per-scale",
        L"--create " + SizeArguments(size),
        L"--create-floor " + SizeArguments(size),
        L"--dpi-change " + SizeArguments(size),
    };
    for (int i = 0; i < creationRuns; ++i) {
        // Zero marks a creation that failed; such an entry is kept out of the samples and of the
        // ratios below.
        double took[4] = {};
        for (int k = 0; k < 4; ++k) {
            std::string one;
            if (RunChild(kinds[k], TempResultFile(), one)) {
                Results created = ParseResults(one);
                took[k] = created["create"].median;
                // Phases are taken from kind 0, the per-scale creation, alone.
                for (int p = 0; k == 0 && p < 3; ++p)
                    phases[p].Add(created[phaseNames[p]].median);
            } else {
                ok = false;
            }
        }
        // Must stay in the order of `kinds`, since both are indexed by k.
        Samples* const own[4] = {&perScale, &designSize, &floor, &dpiChange};
        for (int k = 0; k < 4; ++k) {
            if (took[k] > 0)
                own[k]->Add(took[k]);
        }
        // Both neighbours must have succeeded. For example, 12000 us against a floor of 4000 us
        // adds the ratio 3.
        if (took[0] > 0 && took[2] > 0)
            perScaleToFloor.Add(took[0] / took[2]);
        if (took[1] > 0 && took[2] > 0)
            designSizeToFloor.Add(took[1] / took[2]);
        if (took[3] > 0 && took[0] > 0)
            dpiChangeToCreate.Add(took[3] / took[0]);
    }
    // The third value is the number of samples, which falls below creationRuns when children
    // failed.
    const auto measure = [](const Samples& samples) {
        return Measure{samples.Median(), samples.P95(), static_cast<double>(samples.Size())};
    };
    results["create.perScale"] = measure(perScale);
    results["create.designSize"] = measure(designSize);
    results["create.floor"] = measure(floor);
    results["create.perScale.command"] = measure(phases[0]);
    results["create.perScale.resize"] = measure(phases[1]);
    results["create.perScale.paint"] = measure(phases[2]);
    results["createToFloor"] = measure(perScaleToFloor);
    results["createDesignSizeToFloor"] = measure(designSizeToFloor);
    results["dpiChange"] = measure(dpiChange);
    results["dpiChangeToCreate"] = measure(dpiChangeToCreate);
}
