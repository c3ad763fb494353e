#pragma once
// Where a full repaint spends its time: each visible window of the bar repainted alone (its own
// WM_PAINT only), yardstick windows, the messages of a repaint and of a resize step, and the whole.
#include <string>

#include "bench/BarSize.h"
#include "bench/BenchScene.h"

// Printed, not written to a result file; `shotFile` not empty: a PNG of the bar as created.
int RunBreakdown(const BarSize& size, BenchScene::ImageSet images, const std::string& shotFile);
