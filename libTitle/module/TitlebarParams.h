#pragma once
// What `data` points to in LIBTITLE_COMMAND_CREATE_TITLEBAR. Owned by the host, read during the call.
#include <stddef.h>

#include <string>

#include <windows.h>

#include "libTitle/module/SharedRuntimeLayout.h"

struct TitlebarParams {
    RECT rect;                  // 0x00 the bar's place in the parent's client coordinates
    unsigned char reserved10[4];
    // 0x14, 24 bytes: the C++ runtime's own wide string, shared by host and module because both are
    // built with the same toolchain and runtime (mingw-w64 g++ 12, libstdc++). Its inner layout is that
    // runtime's: a pointer to the characters at 0x14, the length at 0x18, and at 0x1C either the
    // characters themselves (while they fit in 8 wide characters with the NUL) or the capacity.
    std::wstring title;
};

static_assert(offsetof(TitlebarParams, rect) == 0x00, "rect");
static_assert(offsetof(TitlebarParams, title) == 0x14, "title");
static_assert(sizeof(TitlebarParams) == 0x2C, "TitlebarParams with libstdc++'s 24-byte wide string");
