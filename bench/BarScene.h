#pragma once
// One bar, all its measurements in one process: its repaints and resize steps against the system's
// and the floors', the title, the menu, the dispatch and the soak; run several times per size.
#include <string>
#include <vector>

#include "bench/BarSize.h"
#include "bench/ResultFile.h"

// Runs of each size, each its own process, for the spread of the figures.
constexpr int kSceneRuns = 3;

// Child: `soakScale` 0: no soak. `clipChildren`: the bar made with LIBTITLE_OPTION_CLIP_CHILDREN; then only
// what that way changes is measured (repaints and resize steps), not the menu, the dispatch or the soak.
int RunScene(const BarSize& size, const std::string& resultFile, double soakScale, bool clipChildren);
// Parent: the runs of a size, each with its creations; the soak only in the first. `ok` false when a
// child failed.
std::vector<Results> RunScenes(const BarSize& size, int creationRuns, double soakScale, bool& ok);
// Parent: the same bar made with LIBTITLE_OPTION_CLIP_CHILDREN: its repaints and resize steps.
std::vector<Results> RunClipChildrenScenes(const BarSize& size, bool& ok);
