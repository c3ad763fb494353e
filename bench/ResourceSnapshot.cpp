/*
 * Counts the process's GDI objects and the calling thread's windows and reads its memory use, so
 * that two snapshots can be subtracted to show growth; Take must run on the thread that owns the
 * windows.
 */
#include "bench/ResourceSnapshot.h"

#include <windows.h>

#include <psapi.h>

#include "tests/support/GdiObjectCounter.h"

namespace {

// EnumChildWindows already visits grandchildren and deeper, so this must not descend itself or
// windows would be counted twice.
BOOL CALLBACK CountChild(HWND, LPARAM counter)
{
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM counter)
{
    ++*reinterpret_cast<int*>(counter);
    ::EnumChildWindows(window, CountChild, counter);
    return TRUE;
}

} // namespace

ResourceSnapshot ResourceSnapshot::Take()
{
    ResourceSnapshot snapshot;
    snapshot.gdiObjects = testsupport::GdiObjectCounter::Count();
    int windows = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    snapshot.userObjects = windows;
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    // If the query fails, privateBytes keeps its initial 0, which a reader cannot tell from a
    // measured value.
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                               sizeof(counters)))
        // Wine may leave PrivateUsage at 0; the commit charge, then the working set, stand in for it.
        snapshot.privateBytes = counters.PrivateUsage   ? counters.PrivateUsage
                                : counters.PagefileUsage ? counters.PagefileUsage
                                                         : counters.WorkingSetSize;
    return snapshot;
}
