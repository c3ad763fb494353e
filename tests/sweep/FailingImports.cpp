#include "tests/sweep/FailingImports.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

#if defined(_WIN64)
// The x64 calling convention has the caller take its arguments off the stack.
int ArgumentBytesOf(const char*)
{
    return 0;
}
#else
struct ArgumentBytes {
    const char* function;
    int bytes;
};
// From the toolchain's import libraries, whose symbols carry each stdcall function's argument size.
const ArgumentBytes kArgumentBytes[] = {
#include "StdcallArgBytes.inc"
};

int ArgumentBytesOf(const char* function)
{
    for (const ArgumentBytes& row : kArgumentBytes) {
        if (std::strcmp(row.function, function) == 0)
            return row.bytes;
    }
    return -1;
}
#endif

// Functions whose failure is not 0: the colour calls answer CLR_INVALID, the layout calls GDI_ERROR.
struct FailureValue {
    const char* function;
    DWORD failure;
};
const FailureValue kFailureValues[] = {
    {"SetBkColor", CLR_INVALID}, {"GetBkColor", CLR_INVALID}, {"SetTextColor", CLR_INVALID},
    {"GetTextColor", CLR_INVALID}, {"GetPixel", CLR_INVALID}, {"SetLayout", GDI_ERROR}, {"GetLayout", GDI_ERROR},
};

// The flat API's OutOfMemory status.
constexpr DWORD kGdiplusOutOfMemory = 3;

DWORD FailureOf(const char* function)
{
    for (const FailureValue& row : kFailureValues) {
        if (std::strcmp(row.function, function) == 0)
            return row.failure;
    }
    const bool status = std::strncmp(function, "Gdip", 4) == 0 && std::strcmp(function, "GdipAlloc") != 0;
    return status ? kGdiplusOutOfMemory : 0;
}

constexpr size_t kStubBytes = 64;
constexpr size_t kMostStubs = 2048;

// Emits the stubs' machine code, byte by byte.
class Emitter {
public:
    explicit Emitter(unsigned char* code) : m_at(code) {}
    Emitter& Bytes(std::initializer_list<unsigned char> bytes)
    {
        for (unsigned char byte : bytes)
            *m_at++ = byte;
        return *this;
    }
    template <typename T>
    Emitter& Value(T value)
    {
        std::memcpy(m_at, &value, sizeof(value));
        m_at += sizeof(value);
        return *this;
    }

private:
    unsigned char* m_at;
};

// The stub at `code`: it counts each call in `*calls`; while `*armed` is set it counts the call in
// `*failures` too and returns `failure`, taking `bytes` of arguments off the stack (x86 stdcall);
// otherwise it jumps to `*original`.
void WriteStub(unsigned char* code, volatile LONG* calls, const volatile unsigned char* armed, volatile LONG* failures,
               void* const* original, DWORD failure, int bytes)
{
    const auto address = [](const volatile void* at) { return reinterpret_cast<uintptr_t>(at); };
    Emitter out(code);
#if defined(_WIN64)
    (void)bytes;
    // mov rax, calls / lock inc dword [rax] / mov rax, armed / cmp byte [rax], 0 / je forward /
    // mov rax, failures / lock inc dword [rax] / mov eax, failure / ret / forward: mov rax, original / jmp [rax]
    out.Bytes({0x48, 0xB8}).Value(address(calls)).Bytes({0xF0, 0xFF, 0x00});
    out.Bytes({0x48, 0xB8}).Value(address(armed)).Bytes({0x80, 0x38, 0x00});
    out.Bytes({0x74, 10 + 3 + 5 + 1});
    out.Bytes({0x48, 0xB8}).Value(address(failures)).Bytes({0xF0, 0xFF, 0x00});
    out.Bytes({0xB8}).Value(failure).Bytes({0xC3});
    out.Bytes({0x48, 0xB8}).Value(address(original)).Bytes({0xFF, 0x20});
#else
    // lock inc dword [calls] / cmp byte [armed], 0 / je forward / lock inc dword [failures] /
    // mov eax, failure / ret bytes / forward: jmp [original]
    out.Bytes({0xF0, 0xFF, 0x05}).Value(static_cast<uint32_t>(address(calls)));
    out.Bytes({0x80, 0x3D}).Value(static_cast<uint32_t>(address(armed))).Bytes({0x00});
    out.Bytes({0x74, 7 + 5 + 3});
    out.Bytes({0xF0, 0xFF, 0x05}).Value(static_cast<uint32_t>(address(failures)));
    out.Bytes({0xB8}).Value(failure);
    out.Bytes({0xC2}).Value(static_cast<uint16_t>(bytes));
    out.Bytes({0xFF, 0x25}).Value(static_cast<uint32_t>(address(original)));
#endif
}

} // namespace

FailingImports::FailingImports(const std::vector<HMODULE>& importers, const std::vector<std::string>& dlls)
{
    m_code = static_cast<unsigned char*>(
        ::VirtualAlloc(nullptr, kStubBytes * kMostStubs, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE));
    m_data = new StubData[kMostStubs]();
    m_capacity = m_code ? kMostStubs : 0;
    for (HMODULE importer : importers)
        AddImportsOf(importer, dlls);
    ::FlushInstructionCache(::GetCurrentProcess(), m_code, kStubBytes * kMostStubs);
    for (size_t i = 0; i < m_slots.size(); ++i)
        WriteSlot(m_slots[i].slot, m_code + i * kStubBytes);
}

FailingImports::~FailingImports()
{
    Disarm();
    for (const Slot& slot : m_slots)
        WriteSlot(slot.slot, slot.original);
    if (m_code)
        ::VirtualFree(m_code, 0, MEM_RELEASE);
    delete[] m_data;
}

void FailingImports::AddImportsOf(HMODULE importer, const std::vector<std::string>& dlls)
{
    auto* base = reinterpret_cast<unsigned char*>(importer);
    if (!base)
        return;
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(importer, path, MAX_PATH);
    const char* name = std::strrchr(path, '\\');
    const std::string importerName = name ? name + 1 : path;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress)
        return;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name; ++entry) {
        const char* dll = reinterpret_cast<const char*>(base + entry->Name);
        bool wanted = false;
        for (const std::string& candidate : dlls)
            wanted = wanted || ::lstrcmpiA(candidate.c_str(), dll) == 0;
        if (!wanted || !entry->OriginalFirstThunk)
            continue;
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const char* function = reinterpret_cast<const char*>(byName->Name);
            const int bytes = ArgumentBytesOf(function);
            if (bytes < 0 || m_slots.size() >= m_capacity) {
                m_unknown.push_back(importerName + "!" + function);
                continue;
            }
            const size_t index = m_slots.size();
            StubData& data = m_data[index];
            data.original = reinterpret_cast<void*>(slots->u1.Function);
            const DWORD failure = FailureOf(function);
            WriteStub(m_code + index * kStubBytes, &data.calls, &data.armed, &data.failures, &data.original, failure,
                      bytes);
            m_slots.push_back(Slot{reinterpret_cast<void**>(&slots->u1.Function), data.original});
            m_imports.push_back(Import{importerName, dll, function, bytes, failure});
        }
    }
}

void FailingImports::Arm(size_t index)
{
    Disarm();
    if (index >= m_imports.size())
        return;
    m_data[index].failures = 0;
    m_data[index].armed = 1;
    m_armed = static_cast<long>(index);
}

void FailingImports::Disarm()
{
    if (m_armed >= 0)
        m_data[m_armed].armed = 0;
    m_armed = -1;
}

long FailingImports::Failures(size_t index) const
{
    return index < m_imports.size() ? m_data[index].failures : 0;
}

long FailingImports::Calls(size_t index) const
{
    return index < m_imports.size() ? m_data[index].calls : 0;
}

void FailingImports::WriteSlot(void** slot, void* value)
{
    DWORD old = 0;
    if (!::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old))
        return;
    *slot = value;
    ::VirtualProtect(slot, sizeof(void*), old, &old);
}
