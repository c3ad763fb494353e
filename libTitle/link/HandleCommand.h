#pragma once
#include "libTitle/module/ModuleCommand.h"

class DhTitlebarDelegate;

// The one title bar, made by the first create; it lives until the process ends.
extern DhTitlebarDelegate* g_titlebar;

// The module's command handler, installed in ModuleHost::handler (cdecl). Dispatches on the whole
// command name, byte for byte; anything it does not handle leaves the record unchanged.
void __cdecl HandleCommand(ModuleCommand* record);
