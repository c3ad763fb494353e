#pragma once
#include "libTitle/module/ModuleHost.h"

// The module's only export (undecorated, cdecl). Keeps the host, installs the command handler and
// announces the module's nine command names.
extern "C" __declspec(dllexport) void __cdecl RegisterModule(ModuleHost* host);
