#pragma once
// What the process holds now, for leak checks over many operations: its GDI objects, its thread's
// windows (top-level and child; USER's objects that the bar makes), and the bytes of the busy blocks of
// every heap (where the shared C runtime's operator new gets its memory).
//
//   const ProcessHoldings before = ProcessHoldings::Now();
//   ... code under test ...
//   EXPECT_EQ(ProcessHoldings::Now().windows, before.windows);
#include <windows.h>

#include "tests/support/GdiObjectCounter.h"

namespace testsupport {

struct ProcessHoldings {
    int gdiObjects = 0;
    int windows = 0;
    long long heapBytes = 0;

    static ProcessHoldings Now() { return ProcessHoldings{GdiObjectCounter::Count(), CountWindows(), HeapBytesInUse()}; }

    // Every window of this thread, top-level and child.
    static int CountWindows()
    {
        int count = 0;
        ::EnumThreadWindows(::GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&count));
        return count;
    }

    // Bytes in the busy blocks of every heap of the process.
    static long long HeapBytesInUse()
    {
        HANDLE heaps[64];
        const DWORD count = ::GetProcessHeaps(64, heaps);
        long long bytes = 0;
        for (DWORD i = 0; i < count && i < 64; ++i) {
            if (!::HeapLock(heaps[i]))
                continue;
            PROCESS_HEAP_ENTRY entry = {};
            while (::HeapWalk(heaps[i], &entry))
                if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                    bytes += entry.cbData;
            ::HeapUnlock(heaps[i]);
        }
        return bytes;
    }

private:
    static BOOL CALLBACK CountChild(HWND, LPARAM count)
    {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
    }
    static BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
    {
        ++*reinterpret_cast<int*>(count);
        ::EnumChildWindows(window, &CountChild, count);
        return TRUE;
    }
};

} // namespace testsupport
