#pragma once
// The steps of a live resize of one bar against the system's captioned window and the resize floor.
#include "bench/BarSize.h"
#include "bench/BenchScene.h"
#include "bench/ReferenceWindows.h"
#include "bench/ResizeFloor.h"
#include "bench/ResultFile.h"

// Sweep after sweep of a drag that shrinks the bar and grows it back; all three left at the full width after.
void MeasureResizeSteps(const BarSize& size, BenchScene& scene, const ReferenceWindows& reference,
                        const ResizeFloor& resizeFloor, ResultWriter& out);
