#pragma once
#include "libTitle/module/ModuleCommand.h"

// The module's command handler, installed in ModuleHost::handler (cdecl). Dispatches on the whole
// command name, byte for byte; anything it does not handle leaves the record unchanged.
void __cdecl HandleCommand(ModuleCommand* record);

// Carries out, on the bar's thread, the commands kept for it (from other threads, or from inside the
// create); does nothing on any other thread or while the bar is being made.
void RunQueuedCommands();
