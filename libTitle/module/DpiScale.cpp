/*
 * Converts scaled design sizes to whole pixels, saturating where a plain cast would be undefined.
 */
#include "libTitle/module/DpiScale.h"

#include <climits>
#include <cmath>

#include "libTitle/module/Globals.h"

int TruncateToInt(float value)
{
    // NaN fails both range comparisons below, so without this test it would reach the cast.
    if (std::isnan(value))
        return 0;
    // INT_MAX is not representable as a float; 2^31 is the first value out of range.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int DpiScale(float designValue)
{
    // At a scale of 1.25, a design value of 15 gives 18.75, which truncates to 18.
    const float scaled = designValue * g_dpiScale;
    return TruncateToInt(scaled);
}

bool IsUsableDpiScale(float scale)
{
    return std::isfinite(scale) && scale > 0.0f;
}
