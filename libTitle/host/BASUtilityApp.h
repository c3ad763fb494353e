#pragma once
// Application functions of the host (libBasic.dll).
#include "libTitle/host/LibBasicApi.h"

class LIBBASIC_API BASUtilityApp {
public:
    // Opens a web address in the user's browser. Null opens nothing.
    static void OpenUrl(const char* url);
};
