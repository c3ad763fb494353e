#pragma once
// One size's figures over its runs: the table's lines and the size's JSON, the measures first, then the
// ratios of the bar to its yardsticks, the clip option's and the system caption's.
#include <ostream>
#include <vector>

#include "bench/BarSize.h"
#include "bench/RatioTable.h"
#include "bench/ResultFile.h"

// The size's JSON object opened: its size, its windows and each measure's spread.
void ReportMeasures(const BarSize& size, std::vector<Results>& runs, int creationRuns, std::ostream& json);
// Each ratio's spread against its target, and whether all hold still; `clipRuns` those of the clip option.
// `table` begun for the size.
void ReportRatios(const BarSize& size, std::vector<Results>& runs, std::vector<Results>& clipRuns,
                  RatioTable& table, std::ostream& json);
