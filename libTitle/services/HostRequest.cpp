/*
 * Builds the zeroed records that carry requests to the host.
 */
#include "libTitle/services/HostRequest.h"

#include <cstring>

#include "libTitle/services/Globals.h"

HostRequest::HostRequest(const char* commandName) : ModuleCommand()
{
    std::memset(static_cast<ModuleCommand*>(this), 0, sizeof(ModuleCommand));
    command = commandName;
}

HostRequest& HostRequest::Send()
{
    // Without a host or its send entry the record stays unchanged, so a fresh request reads as
    // unanswered.
    if (g_host && g_host->send)
        g_host->send(this);
    return *this;
}

void SendHostCommand(const char* commandName)
{
    HostRequest(commandName).Send();
}
