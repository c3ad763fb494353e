// A module that registers but makes nothing: what a host meets with a placeholder libTitle.dll.
#include "libTitle/module/ModuleHost.h"

namespace {
void __cdecl IgnoreCommand(ModuleCommand*) {}
} // namespace

extern "C" __declspec(dllexport) void __cdecl RegisterModule(ModuleHost* host)
{
    if (host)
        host->handler = &IgnoreCommand;
}
