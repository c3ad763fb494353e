#include "tests/support/GdiObjectCounter.h"

namespace testsupport {

namespace {

bool RunningUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// Wine keeps a per-process GDI handle table at PEB->GdiSharedHandleTable in its 64-bit layout
// even for 32-bit processes: 0x10000 entries of 24 bytes whose Type byte (offset 14) is zeroed
// when the object is freed.
constexpr size_t kPebGdiSharedHandleTable = 0x94; // x86 PEB
constexpr size_t kHandleEntries = 0x10000;
constexpr size_t kHandleEntrySize = 24;
constexpr size_t kHandleEntryTypeOffset = 14;

int CountWineHandleTable()
{
#if defined(_M_IX86) || defined(__i386__)
    // fs:[0x30] is the PEB (what __readfsdword(0x30) reads; that intrinsic trips -Warray-bounds).
    const unsigned char* peb = nullptr;
    __asm__("movl %%fs:0x30, %0" : "=r"(peb));
    const auto* table = *reinterpret_cast<const unsigned char* const*>(peb + kPebGdiSharedHandleTable);
    if (!table)
        return -1;
    int live = 0;
    for (size_t i = 0; i < kHandleEntries; ++i) {
        if (table[i * kHandleEntrySize + kHandleEntryTypeOffset] != 0)
            ++live;
    }
    return live;
#else
    return -1;
#endif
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
