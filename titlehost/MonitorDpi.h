#pragma once
// The DPI scale of a monitor (1.0 = 96 DPI), for a host run without --scale.
#include <windows.h>

class MonitorDpi {
public:
    // The scale of the monitor nearest to `point`: GetDpiForMonitor where shcore has it, else the
    // screen DC's LOGPIXELSX.
    static float ScaleAt(POINT point);
};
