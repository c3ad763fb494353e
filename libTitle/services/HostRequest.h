#pragma once
// The one way the module talks to the host: a zeroed record with the command (and the fields the
// command uses) set, sent synchronously through g_host->send, the answer read back from the record.
#include "libTitle/module/ModuleCommand.h"

class HostRequest : public ModuleCommand {
public:
    explicit HostRequest(const char* commandName);
    // Sends the record as it stands; the host writes its answer into it. The send entry is read afresh
    // each time. A record may be sent again: it still holds the earlier answer.
    HostRequest& Send();
};

// A notification without arguments whose answer is not read.
void SendHostCommand(const char* commandName);
static_assert(sizeof(HostRequest) == sizeof(ModuleCommand), "a HostRequest is exactly the record");
