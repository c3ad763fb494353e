/*
 * Diverts an import by address, not by name: GetProcAddress gives the function's current address,
 * the importer's import address table is searched for a slot holding it, and that slot is
 * overwritten until the destructor puts the address back. If the DLL is not loaded, the export is
 * missing or no slot matches, nothing is written and Installed() stays false.
 */
#include "tests/support/ImportHook.h"

namespace testsupport {

namespace {

bool WriteSlot(void** slot, void* value)
{
    // Import slots usually lie in read-only pages once an image is loaded, so the page is made
    // writable just for the store. VirtualProtect fails without somewhere to put the old
    // protection, hence oldProtection as output of the second call too.
    DWORD oldProtection = 0;
    if (!::VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &oldProtection))
        return false;
    *slot = value;
    ::VirtualProtect(slot, sizeof(*slot), oldProtection, &oldProtection);
    return true;
}

// The import address slot of `importer` that holds `target`, or null.
void** FindSlot(HMODULE importer, const char* dll, void* target)
{
    auto* base = reinterpret_cast<BYTE*>(importer);
    if (!base)
        return nullptr;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        // Case is ignored but the extension counts: "user32" would find the library in the
        // constructor, yet match no "USER32.dll" entry here.
        if (::lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0)
            continue;
        for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk); thunk->u1.Function != 0;
             ++thunk) {
            void** slot = reinterpret_cast<void**>(&thunk->u1.Function);
            if (*slot == target)
                return slot;
        }
    }
    return nullptr;
}

} // namespace

ImportHook::ImportHook(const char* dll, const char* function, void* replacement)
    : ImportHook(::GetModuleHandleW(nullptr), dll, function, replacement)
{
}

ImportHook::ImportHook(HMODULE importer, const char* dll, const char* function, void* replacement)
{
    HMODULE library = ::GetModuleHandleA(dll);
    void* target = library ? reinterpret_cast<void*>(::GetProcAddress(library, function)) : nullptr;
    if (!target)
        return;
    // While one hook is in place the slot holds its replacement, so a second hook on the same
    // import finds nothing and stays uninstalled.
    void** slot = FindSlot(importer, dll, target);
    if (slot && WriteSlot(slot, replacement)) {
        m_slot = slot;
        m_original = target;
    }
}

ImportHook::~ImportHook()
{
    if (m_slot)
        WriteSlot(m_slot, m_original);
}

} // namespace testsupport
