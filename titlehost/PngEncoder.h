#pragma once
// GDI+'s PNG encoder, for the host's screenshots and the build-time button images. GDI+ must be running.
#include <windows.h>

class PngEncoder {
public:
    // The encoder's class ID in `clsid`; false when GDI+ has none.
    static bool Find(CLSID& clsid);
};
