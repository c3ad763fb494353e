#pragma once
// The bar's creation, each in a process of its own: with the per-scale and the design-size image sets,
// against the creation's floor, and against a DPI change to the same size.
#include <string>

#include "bench/BarSize.h"
#include "bench/BenchScene.h"
#include "bench/ResultFile.h"

// Creations of each kind per run, each its own process, taken in turns: bar, bar, floor, bar, ...
constexpr int kDefaultCreationRuns = 7;

// Child: one bar created.
int RunCreate(const BarSize& size, BenchScene::ImageSet images, const std::string& resultFile);
// Child: the creation's floor.
int RunCreateFloor(const BarSize& size, const std::string& resultFile);
// Parent: `creationRuns` creations of each kind, their figures and ratios added to a run's `results`;
// `ok` false when a child failed.
void AddCreations(const BarSize& size, int creationRuns, Results& results, bool& ok);
