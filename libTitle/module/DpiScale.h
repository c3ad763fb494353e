#pragma once
// Every pixel size of the module is a design value at 100 % scaled by g_dpiScale in single precision
// and truncated toward zero; this is the one place that does it.

// trunc(designValue * g_dpiScale), saturated to the int range so that no conversion is undefined.
int DpiScale(float designValue);

// trunc(value) in single precision, saturated the same way.
int TruncateToInt(float value);

// `value` saturated to the int range. Sums and differences of scaled sizes are formed in 64 bits and
// brought back through this, so that a huge scale saturates instead of overflowing.
int ClampToInt(long long value);

// Whether a scale answered by the host can be used: finite and greater than zero.
bool IsUsableDpiScale(float scale);
