#pragma once
// Whether a block the host allocated has been freed, without touching it through a C++ object:
//
//   float* scale = new float(1.5f);
//   const uint32_t bits = testsupport::PeekBits(scale);          // while it is live
//   ... module deletes it ...
//   EXPECT_FALSE(testsupport::IsLiveHeapBlock(scale) && testsupport::PeekBits(scale) == bits);
//
// A freed block is either no longer live, or reused and overwritten; a block that was kept is both
// live and unchanged.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// Whether `block` is a live allocation of one of the process's heaps (where the shared C runtime's
// operator new gets its memory).
inline bool IsLiveHeapBlock(const void* block)
{
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!::HeapLock(heaps[i]))
            continue;
        bool found = false;
        PROCESS_HEAP_ENTRY entry = {};
        while (!found && ::HeapWalk(heaps[i], &entry))
            found = entry.lpData == block && (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
        ::HeapUnlock(heaps[i]);
        if (found)
            return true;
    }
    return false;
}

// Whether every heap of the process passes HeapValidate: no block header or free list overwritten.
inline bool AllHeapsValid()
{
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < count && i < 64; ++i)
        if (!::HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

// The bytes of a block, read without touching it through a C++ object (it may be freed), into a buffer
// made beforehand (its size is how much is read), so that the reading allocates nothing.
inline void PeekBytes(const void* block, std::vector<unsigned char>& into)
{
    SIZE_T read = 0;
    ::ReadProcessMemory(::GetCurrentProcess(), block, into.data(), into.size(), &read);
}

// The 4 bytes at `address`, read without touching them through a C++ object (the block may be freed).
inline uint32_t PeekBits(const void* address)
{
    uint32_t bits = 0;
    SIZE_T read = 0;
    ::ReadProcessMemory(::GetCurrentProcess(), address, &bits, sizeof(bits), &read);
    return bits;
}

} // namespace testsupport
