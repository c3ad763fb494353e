#include "bench/RepaintScene.h"

#include <vector>

#include "bench/SceneTiming.h"

namespace {
constexpr int kRepaintBatch = 10;
} // namespace

void MeasureRepaints(const BenchScene& scene, const ReferenceWindows& reference, bool clipChildren, ResultWriter& out)
{
    // Warm-up: lazily created GDI and GDI+ state is not part of a repaint.
    for (int i = 0; i < 20; ++i) {
        scene.Repaint();
        scene.RepaintBarOnly();
        reference.RepaintCaptioned();
        reference.RepaintFloor();
        reference.RepaintChildFloor();
    }
    // With the option only what it changes: the whole bar's repaint against its floor.
    std::vector<Timed> repaintsTimed = {{"repaint.bar", [&](int) { scene.Repaint(); }},
                                        {"repaint.childFloor", [&](int) { reference.RepaintChildFloor(); }}};
    if (!clipChildren) {
        repaintsTimed.push_back({"repaint.barOnly", [&](int) { scene.RepaintBarOnly(); }});
        repaintsTimed.push_back({"repaint.system", [&](int) { reference.RepaintCaptioned(); }});
        repaintsTimed.push_back({"repaint.floor", [&](int) { reference.RepaintFloor(); }});
    }
    for (const auto& measured : Interleaved(kRepaintRuns, kRepaintBatch, repaintsTimed))
        out.Add(measured.first, measured.second);
}
