/*
 * Makes malloc, calloc and realloc return null to libstdc++ on one chosen thread, by redirecting
 * that DLL's import slots to replacements that consult Refuses. Construction installs the
 * redirection, Arm and Disarm switch the refusals on and off, and destruction puts the slots back.
 * The state is shared by the whole process, so only one object may live at a time.
 */
#include "tests/support/FailingAllocation.h"

#include <cstring>

namespace {
using MallocFunction = void*(__cdecl*)(size_t);
using CallocFunction = void*(__cdecl*)(size_t, size_t);
using ReallocFunction = void*(__cdecl*)(void*, size_t);

MallocFunction s_malloc = nullptr;
CallocFunction s_calloc = nullptr;
ReallocFunction s_realloc = nullptr;
DWORD s_armedThread = 0; // 0: not armed
volatile LONG s_failures = 0;

bool Refuses()
{
    // Other threads keep allocating normally, and their calls are not counted.
    if (s_armedThread == 0 || ::GetCurrentThreadId() != s_armedThread)
        return false;
    ::InterlockedIncrement(&s_failures);
    return true;
}

void* __cdecl FailingMalloc(size_t size) { return Refuses() ? nullptr : s_malloc(size); }
void* __cdecl FailingCalloc(size_t count, size_t size) { return Refuses() ? nullptr : s_calloc(count, size); }
// A refused realloc leaves the old block untouched and still owned by the caller, as a real
// failure does.
void* __cdecl FailingRealloc(void* block, size_t size) { return Refuses() ? nullptr : s_realloc(block, size); }

// The import slot of `module` that holds `target`, or null.
void** FindImportSlot(HMODULE module, void* target)
{
    auto* base = reinterpret_cast<unsigned char*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        // The loader has filled FirstThunk with resolved addresses, so a slot can be matched by
        // the function's address instead of its name.
        for (auto* slot = reinterpret_cast<void**>(base + d->FirstThunk); *slot; ++slot) {
            if (*slot == target)
                return slot;
        }
    }
    return nullptr;
}

void WriteSlot(void** slot, void* value)
{
    // Import slots may lie in read-only pages, so the page is made writable for the store and then
    // given its old protection back.
    DWORD old = 0;
    ::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = value;
    ::VirtualProtect(slot, sizeof(void*), old, &old);
}

struct Patch {
    const char* name;
    void* replacement;
    void** slot;
    void* original;
};

Patch s_patches[] = {
    {"malloc", reinterpret_cast<void*>(&FailingMalloc), nullptr, nullptr},
    {"calloc", reinterpret_cast<void*>(&FailingCalloc), nullptr, nullptr},
    {"realloc", reinterpret_cast<void*>(&FailingRealloc), nullptr, nullptr},
};
} // namespace

FailingAllocation::FailingAllocation()
{
    HMODULE runtime = ::GetModuleHandleW(L"libstdc++-6.dll");
    HMODULE crt = ::GetModuleHandleW(L"msvcrt.dll");
    if (!runtime || !crt)
        return;
    // The real functions must be known before any slot changes, because the replacements forward
    // to them as soon as they are reachable.
    s_malloc = reinterpret_cast<MallocFunction>(reinterpret_cast<void*>(::GetProcAddress(crt, "malloc")));
    s_calloc = reinterpret_cast<CallocFunction>(reinterpret_cast<void*>(::GetProcAddress(crt, "calloc")));
    s_realloc = reinterpret_cast<ReallocFunction>(reinterpret_cast<void*>(::GetProcAddress(crt, "realloc")));
    s_failures = 0;
    bool all = true;
    for (Patch& patch : s_patches) {
        patch.original = reinterpret_cast<void*>(::GetProcAddress(crt, patch.name));
        patch.slot = patch.original ? FindImportSlot(runtime, patch.original) : nullptr;
        // One missing slot blocks the whole installation, so the runtime is never left partly
        // redirected.
        all = all && patch.slot;
    }
    if (!all || !s_malloc || !s_calloc || !s_realloc)
        return;
    for (Patch& patch : s_patches)
        WriteSlot(patch.slot, patch.replacement);
    m_installed = true;
}

FailingAllocation::~FailingAllocation()
{
    // Disarmed first, so calls arriving while the slots are being restored still get memory.
    Disarm();
    if (!m_installed)
        return;
    for (Patch& patch : s_patches)
        WriteSlot(patch.slot, patch.original);
}

void FailingAllocation::Arm() { s_armedThread = ::GetCurrentThreadId(); }

void FailingAllocation::Disarm() { s_armedThread = 0; }

// Counts refusals since construction; arming again does not reset it.
long FailingAllocation::Failures() const { return s_failures; }
