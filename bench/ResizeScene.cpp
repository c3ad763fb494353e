#include "bench/ResizeScene.h"

#include "bench/SceneTiming.h"

namespace {
constexpr int kResizeSweeps = 5;
constexpr int kResizeBatch = 25;
} // namespace

void MeasureResizeSteps(const BarSize& size, BenchScene& scene, const ReferenceWindows& reference,
                        const ResizeFloor& resizeFloor, ResultWriter& out)
{
    // Per step of a drag that shrinks the bar and grows it back, sweep after sweep: the host's window and
    // the bar, the system's captioned window, and the bar's window tree making only the calls of a step.
    const int steps = kResizeSweeps * kResizeSteps;
    const auto width = [&](int i) { return SweepWidth(size.width, 1 + i % kResizeSteps, kResizeSteps); };
    for (const auto& measured :
         Interleaved(steps, kResizeBatch,
                     {{"resizeStep.bar", [&](int i) { scene.ResizeStep(width(i)); }},
                      {"resizeStep.system", [&](int i) { reference.ResizeCaptioned(width(i)); }},
                      {"resizeStep.floor", [&](int i) { resizeFloor.Step(width(i)); }}}))
        out.Add(measured.first, measured.second);
    scene.ResizeStep(size.width);
    resizeFloor.Step(size.width);
    reference.ResizeCaptioned(size.width);
    scene.ForgetReceived();
}
