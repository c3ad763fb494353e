#pragma once
#include "libTitle/module/ModuleCommand.h"

// The module's command handler, installed in ModuleHost::handler (cdecl). Dispatches on the whole
// command name, byte for byte; anything it does not handle leaves the record unchanged.
void __cdecl HandleCommand(ModuleCommand* record);
