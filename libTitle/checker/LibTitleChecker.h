#pragma once
/* The protocol checker from C, or from a host built by any compiler: libTitleChecker.dll (import library
 * libTitleChecker.dll.a, CMake target libTitle::CChecker) holds the checker of ProtocolChecker.h behind
 * these cdecl functions, exported undecorated. It is the same checker a C++ host links: it passes every
 * record through unchanged, writes each one in the trace form of TraceFormat.h and warns, on a line
 * "# warning: ...", about the mistakes that show in the records; the names of the mistakes are those of
 * ProtocolChecker.h ("DpiOutOfRange", "FontUnanswered", ...). The host is checked as a plain C way host
 * from the start.
 *
 *   LibTitleHost host = {&MySend, NULL, context, NULL};
 *   LibTitleChecker_Attach(&host, NULL, NULL);   (before RegisterModule; lines to standard output)
 *   registerModule(&host);
 *   LibTitleChecker_Send(&record, NULL);         (instead of host.handler(&record))
 *   ... LibTitleChecker_WarningCount(), LibTitleChecker_WarningName(i), LibTitleChecker_Count("WrongWay")
 *   LibTitleChecker_Detach();                    (before the host structure goes)
 *
 * One checker per process, on the host's message-loop thread; a development aid: the DLL uses the
 * package's C++ runtime (libstdc++-6.dll beside it) and is not shipped with a host. Compiles as C99 and
 * as C++. */
#include <stddef.h>

#include "libTitle/libTitle.h"

#ifdef LIBTITLE_CHECKER_BUILD
#define LIBTITLE_CHECKER_API __declspec(dllexport)
#else
#define LIBTITLE_CHECKER_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Receives each line of the trace, without a line end; `context` is the one given to Attach. */
typedef void(__cdecl* LibTitleCheckerLineSink)(const char* line, void* context);

/* Before RegisterModule: keeps host->send and puts the checker's entry in its place. The calling thread
 * is taken as the host's message-loop thread. Lines go to `sink`, or to standard output when it is null.
 * 1 when attached; 0 (nothing changed) when a checker is attached already, host or host->send is null,
 * or there is no memory. */
LIBTITLE_CHECKER_API int __cdecl LibTitleChecker_Attach(LibTitleHost* host, LibTitleCheckerLineSink sink, void* context);
/* Hands `record` to the module's handler, read afresh from the host structure, both ways traced and
 * checked; `note` (or null) goes on its first line. 1 when the call returned; 0 when nothing was sent
 * (not attached, a null record) or the call ended for want of memory, in the module or the checker,
 * which the C++ way sees as std::bad_alloc: the record is then as far as the module got. */
LIBTITLE_CHECKER_API int __cdecl LibTitleChecker_Send(ModuleCommand* record, const char* note);
/* From the host's send entry while it answers: a note for the answer's trace line. */
LIBTITLE_CHECKER_API void __cdecl LibTitleChecker_NoteAnswer(const char* note);
/* 1 when the records are checked as the plain C way's (always, once attached); 0 before. */
LIBTITLE_CHECKER_API int __cdecl LibTitleChecker_PlainC(void);
/* The warnings so far, in order. */
LIBTITLE_CHECKER_API int __cdecl LibTitleChecker_WarningCount(void);
/* The index-th warning's mistake name, a static string; null outside 0 .. count - 1. */
LIBTITLE_CHECKER_API const char* __cdecl LibTitleChecker_WarningName(int index);
/* The index-th warning's text into `buffer` (at most `size` bytes with the NUL, cut short if need be);
 * its whole length returned without the NUL, as snprintf does; 0 outside the warnings. */
LIBTITLE_CHECKER_API size_t __cdecl LibTitleChecker_WarningText(int index, char* buffer, size_t size);
/* How many warnings name the mistake `name` ("DpiOutOfRange", ...); 0 for a name that is none. */
LIBTITLE_CHECKER_API int __cdecl LibTitleChecker_Count(const char* name);
/* Gives the host its own send entry back and forgets the warnings; nothing when not attached. */
LIBTITLE_CHECKER_API void __cdecl LibTitleChecker_Detach(void);

#ifdef __cplusplus
}
#endif
