#pragma once
// The resource soak: rounds of repaints, resize steps, menus, tab switches, title changes and DPI round
// trips, and how much the process's GDI objects, windows and private bytes grow over a round.
#include <ostream>

#include "bench/BarSize.h"
#include "bench/BenchScene.h"
#include "bench/ResultFile.h"

// Child: a warm-up round, then two measured rounds, each `soakScale` of a full one.
void MeasureSoak(const BarSize& size, BenchScene& scene, double soakScale, ResultWriter& out);
// Parent: the growth's line in the table and its JSON; false, and says so, when the DPI changes were not
// carried out.
bool ReportSoak(const BarSize& size, Results& results, std::ostream& json);
