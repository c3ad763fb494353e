#include "libTitle/link/RegisterModule.h"

#include <cstring>

#include "libTitle/services/Globals.h"
#include "libTitle/link/HandleCommand.h"


// A host calls this once. A further call (a host that re-initialises its module link) is taken as a
// re-registration: the module adopts the new host structure and image table, installs its handler there
// and announces its names again; an existing title bar is kept, never made twice. A null host is ignored.
void __cdecl RegisterModule(ModuleHost* host)
{
    if (!host)
        return;
    g_host = host;
    // One record, zeroed once: the registrations differ only in `command`.
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.kind = 1;
    record.context = host->context;
    g_imageTable = host->imageTable;
    // Installed before the first registration goes out: the host may call the handler from then on.
    host->handler = &HandleCommand;
    // Every LIBTITLE_COMMAND_ name, the handled ones and the ones the module only sends, in the
    // table's order. Nothing unwinds into a host that may be written in C: an exception out of its own
    // send ends the announcements.
    try {
        for (const ModuleCommandInfo& info : kModuleCommands) {
            if (!info.registered)
                continue;
            record.command = info.name;
            // Through the host this call was given, not g_host: a host that registers another host from
            // inside an answer (or another thread registering at the same time) must not take the
            // remaining records. The send entry is read afresh each time: a host may swap it while answering.
            if (host->send)
                host->send(&record);
        }
    } catch (...) {
    }
}
