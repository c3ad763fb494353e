#pragma once
// Application functions of the host (libBasic.dll).
// BASLogSink and BASOpenUrlSink, and the same calls for hosts in C.
#include "libTitle/host/Basic.h"
#include "libTitle/host/LibBasicApi.h"

class LIBBASIC_API BASUtilityApp {
public:
    // Opens a web address in the user's browser. Null opens nothing.
    // Only absolute http:// and https:// addresses are opened (scheme in any case; a host name of
    // dot-separated labels of 1 to 63 letters, digits and '-' that neither start nor end with '-', at
    // most 253 characters, whose last label is not all digits; or a dotted-decimal IPv4 address; or a
    // bracketed IPv6 address without zone; an optional port 1 to 65535; no user part; printable
    // ASCII only, no blank, no quote and none of \ ` ^ | < > { }; every '%' starts a two-digit
    // escape; at most 2048 characters). Anything else (a path, a command line, javascript:, file:,
    // other schemes) is refused and logged: the address comes from configuration and goes to the
    // shell, which would run a program or open a file as readily as a web page.
    static void OpenUrl(const char* url);

    // Host side. Where the library's log lines go; null restores the default (OutputDebugStringA and
    // standard error).
    static void SetLogSink(BASLogSink sink);
    // Writes one line to the log sink.
    static void Log(const char* line);
    // When set, accepted addresses go to `sink` instead of ShellExecuteW (tests, hosts with a browser
    // of their own); refused ones never reach it. Null restores the shell.
    static void SetOpenUrlSink(BASOpenUrlSink sink);
};
