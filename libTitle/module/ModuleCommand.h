#pragma once
// The command record that carries every request between the host and libTitle, in both directions, and
// every command name: defined once, in plain C, in libTitle/libTitle.h, which both ways share.
// Self-contained: a host includes this header (with ModuleHost.h and TitlebarParams.h) and nothing else.
//
// Fixed layout for 32-bit Windows (little-endian, 32-bit pointers), 104 bytes. Every sender zeroes all
// 104 bytes, sets `command` and the fields its command uses, calls the peer synchronously and reads the
// answer back from the same record. Strings are NUL-terminated narrow strings owned by the sender and
// valid for the call only.
#include <string.h>

#include "libTitle/libTitle.h"

// Whether `command` names the command `name`: compared byte for byte over the whole string,
// case-sensitive. A record without a name is no command at all.
inline bool IsCommand(const char* command, const char* name)
{
    return command && name && strcmp(command, name) == 0;
}
