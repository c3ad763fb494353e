#pragma once
// The one DPI rule of the tree: a design size at 100 % times the scale factor, the product rounded to
// single precision and truncated toward zero, saturated to the int range.
#include <cfloat>
#include <climits>
#include <cmath>

// On the x87 a product such as 20 x 1.15f stays in 80 bits and truncates to 22 instead of 23; the build
// computes floats in SSE registers (-msse2 -mfpmath=sse), and this keeps a build without it from compiling.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be single precision (build with -msse2 -mfpmath=sse)");

namespace WTL {

// trunc(value), saturated to the int range; NaN gives 0, so that no conversion is undefined.
inline int TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // INT_MAX is not representable as a float; 2^31 is the first value out of range.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

// `value` saturated to the int range. Sums and differences of scaled sizes are formed in 64 bits and
// brought back through this, so that a huge scale saturates instead of overflowing.
inline int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

class DpiScale {
public:
    constexpr DpiScale() = default; // 100 %
    constexpr explicit DpiScale(float factor) : m_factor(factor) {}

    constexpr float Factor() const { return m_factor; }

    // trunc(design x factor) in single precision.
    int Scaled(float design) const
    {
        const float product = design * m_factor;
        return TruncateToInt(product);
    }

    // Whether a factor answered by a host or a caller can be used: finite and greater than zero.
    static bool IsUsable(float factor) { return std::isfinite(factor) && factor > 0.0f; }

private:
    float m_factor = 1.0f;
};

} // namespace WTL
