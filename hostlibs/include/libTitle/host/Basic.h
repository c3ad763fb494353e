#pragma once
/* libBasic.dll's host-side functions in C: the same calls as BASUserDefaults and BASUtilityApp
 * (BASUserDefaults.h, BASUtilityApp.h), exported undecorated with the cdecl convention, so that a host
 * in C, or built by another compiler, calls them without the C++ classes. Compiles as C99 and as C++;
 * each function is the class function of the same name after the underscore, and behaves as it does. */
#include <stddef.h>
#include <wchar.h>

#include "libTitle/host/LibBasicApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One line of the host's log, without a line end. */
typedef void(__cdecl* BASLogSink)(const char* line);
/* Receives an address that OpenUrl accepted, instead of the shell. */
typedef void(__cdecl* BASOpenUrlSink)(const char* url);

/* The colours: reads the settings file at `path` now (again when called again); null drops it and
 * leaves the defaults. The file's form is in BASUserDefaults.h. */
LIBBASIC_API void __cdecl BASUserDefaults_SetSettingsFile(const wchar_t* path);
/* Which sections of the settings file were read, which not, which were asked for but missing, as UTF-8:
 * written into `buffer` (at most `size` bytes with the NUL, cut short if need be; nothing when `size` is
 * 0), and its whole length in bytes returned without the NUL, as snprintf does. */
LIBBASIC_API size_t __cdecl BASUserDefaults_SettingsReport(char* buffer, size_t size);
/* The colour under `key` in the store `store` ("url" is the module's), as a COLORREF. */
LIBBASIC_API unsigned long __cdecl BASUserDefaults_GetRGB(const char* store, const char* key);
/* The colour a key answers when the settings do not give one. */
LIBBASIC_API unsigned long __cdecl BASUserDefaults_DefaultRGB(const char* key);

/* Where the library's log lines go; null restores the default (OutputDebugStringA and standard error). */
LIBBASIC_API void __cdecl BASUtilityApp_SetLogSink(BASLogSink sink);
/* Writes one line to the log sink. */
LIBBASIC_API void __cdecl BASUtilityApp_Log(const char* line);
/* The web-address handler: accepted addresses go to `sink` instead of the shell (a browser of the host's
 * own, tests); refused ones never reach it. Null restores the shell. */
LIBBASIC_API void __cdecl BASUtilityApp_SetOpenUrlSink(BASOpenUrlSink sink);
/* Opens a web address as the module does, by the rules of BASUtilityApp.h; null opens nothing. */
LIBBASIC_API void __cdecl BASUtilityApp_OpenUrl(const char* url);

#ifdef __cplusplus
}
#endif
