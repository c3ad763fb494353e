#pragma once
// What `data` points to in LIBTITLE_COMMAND_CREATE_TITLEBAR. Owned by the host, read during the call.
#include <stddef.h>

#include <string>

#include <windows.h>

#include "libTitle/module/SharedRuntimeLayout.h"

struct TitlebarParams {
    RECT rect;                  // 0x00 the bar's place in the parent's client coordinates
    unsigned char reserved10[4];
    // The C++ runtime's own wide string, shared by host and module because both are built with the same
    // toolchain and runtime (mingw-w64 g++ 12, libstdc++). Its inner layout is that runtime's: a pointer
    // to the characters, the length, then either the characters themselves (while they fit in 8 wide
    // characters with the NUL) or the capacity. 32-bit: 24 bytes at 0x14 (pointer at 0x14, length at
    // 0x18, characters or capacity at 0x1C). 64-bit: 32 bytes at 0x18, after 4 bytes of alignment
    // (pointer at 0x18, length at 0x20, characters or capacity at 0x28).
    std::wstring title;
};

static_assert(offsetof(TitlebarParams, rect) == 0x00, "rect");
#if defined(_WIN64)
static_assert(offsetof(TitlebarParams, title) == 0x18, "title");
static_assert(sizeof(TitlebarParams) == 0x38, "TitlebarParams with libstdc++'s 32-byte wide string");
#else
static_assert(offsetof(TitlebarParams, title) == 0x14, "title");
static_assert(sizeof(TitlebarParams) == 0x2C, "TitlebarParams with libstdc++'s 24-byte wide string");
#endif
