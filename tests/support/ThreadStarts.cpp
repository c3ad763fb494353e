#include "tests/support/ThreadStarts.h"

#include <tlhelp32.h>

#include <set>
#include <vector>

namespace testsupport {
namespace {

SRWLOCK g_lock = SRWLOCK_INIT;
// Never freed: threads attach and detach until the process is gone, after static destruction.
std::set<DWORD>* g_started = nullptr;

// The image's thread callback runs in each new thread once Wine has set it up, before its entry.
void NTAPI OnThreadNotice(PVOID, DWORD reason, PVOID)
{
    if (reason != DLL_THREAD_ATTACH && reason != DLL_THREAD_DETACH)
        return;
    AcquireSRWLockExclusive(&g_lock);
    if (!g_started)
        g_started = new std::set<DWORD>;
    if (reason == DLL_THREAD_ATTACH)
        g_started->insert(GetCurrentThreadId());
    else
        g_started->erase(GetCurrentThreadId());
    ReleaseSRWLockExclusive(&g_lock);
}

std::vector<DWORD> OtherThreadsOfThisProcess()
{
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId())
            ids.push_back(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return ids;
}

} // namespace

// In the image's list of thread callbacks (the .CRT$XL* sections the C runtime brackets).
extern "C" {
__attribute__((section(".CRT$XLF"), used)) PIMAGE_TLS_CALLBACK testsupport_threadStartsCallback = &OnThreadNotice;
}

bool ThreadStarts::HasStarted(DWORD threadId)
{
    AcquireSRWLockShared(&g_lock);
    const bool started = g_started && g_started->count(threadId) != 0;
    ReleaseSRWLockShared(&g_lock);
    return started;
}

bool ThreadStarts::WaitUntilOthersHaveStarted(DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        bool allStarted = true;
        for (DWORD id : OtherThreadsOfThisProcess())
            allStarted = allStarted && HasStarted(id);
        if (allStarted)
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(1);
    }
}

} // namespace testsupport
