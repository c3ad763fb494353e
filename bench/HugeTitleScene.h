#pragma once
// A huge title's cost: LIBTITLE_COMMAND_SET_TITLE with a title of 64 Mi characters against one of 1 Mi
// characters. The module keeps at most LIBTITLE_MAX_TITLE_LENGTH characters, so the two cost alike.
#include <ostream>

#include "bench/BarSize.h"
#include "bench/BenchScene.h"
#include "bench/ResultFile.h"

// Child: both titles set in turns, each timed; the bar's own title set back after.
void MeasureHugeTitles(BenchScene& scene, ResultWriter& out);
// Parent: the two medians and their ratio, in the table and the JSON.
void ReportHugeTitles(const BarSize& size, Results& results, std::ostream& json);
