#include "tests/support/GdiObjectCounter.h"

namespace testsupport {

namespace {

bool RunningUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// Wine keeps a per-process GDI handle table at PEB->GdiSharedHandleTable in its 64-bit layout
// for 32-bit and 64-bit processes alike: 0x10000 entries of 24 bytes whose Type byte (offset 14) is
// zeroed when the object is freed.
#if defined(_WIN64)
constexpr size_t kPebGdiSharedHandleTable = 0xF8; // x86-64 PEB
#else
constexpr size_t kPebGdiSharedHandleTable = 0x94; // x86 PEB
#endif
constexpr size_t kHandleEntries = 0x10000;
constexpr size_t kHandleEntrySize = 24;
constexpr size_t kHandleEntryTypeOffset = 14;

// The PEB, read from the thread's segment (what __readfsdword(0x30) and __readgsqword(0x60) read;
// those intrinsics trip -Warray-bounds).
const unsigned char* ProcessEnvironmentBlock()
{
    const unsigned char* peb = nullptr;
#if defined(__x86_64__)
    __asm__("movq %%gs:0x60, %0" : "=r"(peb));
#elif defined(__i386__)
    __asm__("movl %%fs:0x30, %0" : "=r"(peb));
#endif
    return peb;
}

int CountWineHandleTable()
{
    const unsigned char* peb = ProcessEnvironmentBlock();
    if (!peb)
        return -1;
    const auto* table = *reinterpret_cast<const unsigned char* const*>(peb + kPebGdiSharedHandleTable);
    if (!table)
        return -1;
    int live = 0;
    for (size_t i = 0; i < kHandleEntries; ++i) {
        if (table[i * kHandleEntrySize + kHandleEntryTypeOffset] != 0)
            ++live;
    }
    return live;
}

} // namespace

int GdiObjectCounter::Count()
{
    static const bool wine = RunningUnderWine();
    if (wine)
        return CountWineHandleTable();
    const DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    return count == 0 ? -1 : static_cast<int>(count);
}

} // namespace testsupport
