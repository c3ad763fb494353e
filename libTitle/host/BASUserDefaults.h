#pragma once
// The host's user-defaults store (libBasic.dll).
#include "libTitle/host/LibBasicApi.h"

class LIBBASIC_API BASUserDefaults {
public:
    // The store of that name; never null.
    static BASUserDefaults* GetUserDefaults(const char* name);
    // The colour under `key` as a COLORREF (0x00BBGGRR).
    unsigned long GetRGB(const char* key);
};
