#pragma once
// A bar made at another scale, moved to a size's scale and back again and again; the changes to the size
// timed, as a creation at it is.
#include <string>

#include "bench/BarSize.h"

// Child: the median change, written as a creation's figure.
int RunDpiChange(const BarSize& size, const std::string& resultFile);
