#pragma once
// Which threads of this process have finished starting, and a wait until all of them have.
//
// Wine 8 ends a process by signalling its other threads. A thread still in its start-up (before
// Wine has saved its segment registers) handles that signal with %gs = 0, faults twice and the
// whole process dies of SIGSEGV after its tests passed. GoogleTest makes such a thread, its
// thread-local watcher, on a thread's first SCOPED_TRACE: often a millisecond before a short test
// process ends. So the shared main waits for every thread to have started before it returns.
//
//   ThreadStarts::WaitUntilOthersHaveStarted(5000);
#include <windows.h>

namespace testsupport {

class ThreadStarts {
public:
    // True from the thread's attach (its start-up is over, its own code runs) until its detach.
    static bool HasStarted(DWORD threadId);

    // Waits until every other thread of this process has started or ended. False if one is still
    // starting after `timeoutMs`: a thread made suspended and never resumed never starts.
    static bool WaitUntilOthersHaveStarted(DWORD timeoutMs);
};

} // namespace testsupport
