#pragma once
// The repaints of one bar against the system's captioned window and the floors, in turns, after a warm-up.
#include "bench/BenchScene.h"
#include "bench/ReferenceWindows.h"
#include "bench/ResultFile.h"

// `clipChildren`: the bar made with LIBTITLE_OPTION_CLIP_CHILDREN; then only its whole repaint against its floor.
void MeasureRepaints(const BenchScene& scene, const ReferenceWindows& reference, bool clipChildren, ResultWriter& out);
