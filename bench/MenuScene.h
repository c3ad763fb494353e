#pragma once
// The settings menu opened and dismissed, and its yardstick: a system-drawn popup menu of its shape.
#include <windows.h>

#include "bench/BenchScene.h"
#include "bench/ResultFile.h"

void MeasureMenu(BenchScene& scene, ResultWriter& out);
// The yardstick of the menu measure: a system-drawn popup menu of as many string items and
// separators, opened and dismissed the same way.
double PlainMenuMicroseconds(HWND owner);
