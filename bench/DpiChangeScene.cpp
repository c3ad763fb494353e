/*
 * Times moving an existing bar to a given size and scale, in a child process. The bar starts at
 * another size, and each timed change is followed by an untimed one back, so that every sample
 * begins from the same state. The exit code is 2 when the bar was not ready, 4 when a change
 * failed and 3 when saving failed.
 */
#include "bench/DpiChangeScene.h"

#include "bench/BenchScene.h"
#include "bench/ResultFile.h"
#include "bench/Samples.h"
#include "tests/support/MessagePump.h"

namespace {
// DPI changes to the size measured per process, each after a change away from it.
constexpr int kDpiChangeRuns = 5;
} // namespace

int RunDpiChange(const BarSize& size, const std::string& resultFile)
{
    const BarSize& from = OtherSize(size);
    BenchScene scene(from.width, from.height, from.scale, L"libTitle benchmark", BenchScene::ImageSet::PerScale);
    if (!scene.Ready())
        return 2;
    testsupport::MessagePump::PumpPending();
    Samples changes;
    bool carriedOut = true;
    for (int i = 0; i < kDpiChangeRuns; ++i) {
        double took = 0;
        // The call stands before the && so that an earlier failure does not skip this change.
        carriedOut = scene.ChangeDpi(size.scale, size.width, size.height, took) && carriedOut;
        changes.Add(took);
        double back = 0;
        carriedOut = scene.ChangeDpi(from.scale, from.width, from.height, back) && carriedOut;
        testsupport::MessagePump::PumpPending();
    }
    if (!carriedOut)
        return 4;
    ResultWriter out;
    out.Add("create", changes.Median()); // read as the creations are
    return out.Save(resultFile) ? 0 : 3;
}
