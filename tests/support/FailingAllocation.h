#pragma once
// Makes every C++ allocation of the calling thread fail while armed, in every module of the process:
// the shared C++ runtime's import of malloc, calloc and realloc is pointed at functions that answer null
// while armed, so operator new throws std::bad_alloc wherever it is called from.
//
//   FailingAllocation failing;          // installed, not armed
//   failing.Arm();                      // from here on this thread's allocations fail...
//   failing.Disarm();                   // ...until here
//   EXPECT_GT(failing.Failures(), 0);
//
// Allocations of other threads and direct calls of the C runtime (not through libstdc++) go on as usual.
// One object at a time per process; the imports are put back when it is destroyed.
#include <windows.h>

class FailingAllocation {
public:
    FailingAllocation();
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the runtime's imports were found and replaced.
    bool IsInstalled() const { return m_installed; }
    void Arm();
    void Disarm();
    // Allocations refused since construction.
    long Failures() const;

private:
    bool m_installed = false;
};
