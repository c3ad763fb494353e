#pragma once
// GDI+'s PNG encoder, for the screenshots of the reference host, the tests and the benchmark, and for
// the build-time button images. GDI+ must be running.
#include <windows.h>

class PngEncoder {
public:
    // The encoder's class ID in `clsid`; false when GDI+ has none.
    static bool Find(CLSID& clsid);
};
