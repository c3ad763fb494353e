#pragma once
// The module's dispatch of a command it does not know, per call, in batches.
#include "bench/BenchScene.h"
#include "bench/ResultFile.h"

// The records of the calls forgotten after.
void MeasureDispatch(BenchScene& scene, ResultWriter& out);
