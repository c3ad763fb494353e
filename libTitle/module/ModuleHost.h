#pragma once
// The structure a host hands to RegisterModule. Owned by the host and kept valid while the module is
// loaded. Both function pointers use the cdecl convention (on 64-bit Windows, its one convention).
#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>

#include "libTitle/module/ModuleCommand.h"
#include "libTitle/module/SharedRuntimeLayout.h"

namespace Gdiplus {
class Bitmap;
}

// The host's image table: relative image paths with a backslash ("common\\close-normal.png") to the
// host's GDI+ bitmaps. The module reads it with operator[], so host and module must share one C++
// runtime and one heap: a missing key is added to the host's map with a null bitmap.
using ModuleImageTable = std::map<std::string, Gdiplus::Bitmap*>;

struct ModuleHost {
    ModuleSendFunction send;        // word 0: the host's send entry, read afresh for every send
    ModuleSendFunction handler;     // word 1: written by RegisterModule with the module's command handler
#if defined(_WIN64)
    uintptr_t context;              // word 2: opaque; copied into each registration record
#else
    uint32_t context;               // word 2: opaque; copied into each registration record
#endif
    ModuleImageTable* imageTable;   // word 3: read once by RegisterModule
};

static_assert(sizeof(ModuleHost) == 4 * sizeof(void*), "ModuleHost is four pointer-sized words");
static_assert(offsetof(ModuleHost, handler) == 1 * sizeof(void*), "handler");
static_assert(offsetof(ModuleHost, context) == 2 * sizeof(void*), "context");
static_assert(offsetof(ModuleHost, imageTable) == 3 * sizeof(void*), "imageTable");
// The same four words as the plain C way's LibTitleHost (libTitle/libTitle.h).
static_assert(sizeof(ModuleHost) == sizeof(LibTitleHost) && offsetof(ModuleHost, imageTable) ==
                  offsetof(LibTitleHost, imageTable), "ModuleHost and LibTitleHost");

// The module's only export. The host calls it once, before anything else.
typedef void(__cdecl* RegisterModuleFunction)(ModuleHost* host);
