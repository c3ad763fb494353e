#pragma once
// Design sizes (100 %) to pixels: trunc(design * scale) with the product rounded to single precision
// first. On i686 the x87 keeps products in 80 bits, and 20 * 1.15f would then truncate to 22 where the
// single-precision product (23.0f) gives 23, unlike the module's own sizes.
#include <climits>
#include <cmath>

namespace designscale {

inline int Truncated(float design, float scale)
{
    volatile float product = design * scale; // the store rounds to float
    const float value = product;
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

// A scale the controls accept: a positive finite number (anything else would give nonsense sizes).
inline bool IsUsableScale(float scale) { return scale > 0.0f && std::isfinite(scale); }

} // namespace designscale
