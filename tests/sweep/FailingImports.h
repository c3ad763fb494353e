#pragma once
// Makes the calls that chosen DLLs make to chosen system DLLs fail, one imported function at a time,
// through the importers' import tables: each slot is pointed at a small stub that, while armed, returns
// the function's failure value (0; CLR_INVALID or GDI_ERROR for the colour and layout calls; an
// out-of-memory status for the GDI+ flat API) and pops the
// arguments as the stdcall function would, and otherwise jumps to the real function.
//
//   FailingImports imports({::GetModuleHandleW(L"libTitle.dll")}, {"user32.dll", "gdi32.dll"});
//   for (size_t i = 0; i < imports.Size(); ++i) {
//       imports.Arm(i);   ... code under test ...   imports.Disarm();
//       imports.Failures(i);   // calls that failed while armed
//   }
//
// The stub is i686 or x86-64 code, as the process is; the slots are put back when the object goes. The
// shipped DLLs carry nothing for it: the test rewrites their import tables in its own process.
#include <windows.h>

#include <string>
#include <vector>

class FailingImports {
public:
    struct Import {
        std::string importer; // the DLL whose calls fail
        std::string dll;      // the system DLL it imports from
        std::string function;
        int argumentBytes;    // what the stdcall function pops (0 for x64, whose callers do)
        DWORD failure;        // what the failed call returns
    };

    FailingImports(const std::vector<HMODULE>& importers, const std::vector<std::string>& dlls);
    ~FailingImports();
    FailingImports(const FailingImports&) = delete;
    FailingImports& operator=(const FailingImports&) = delete;

    size_t Size() const { return m_imports.size(); }
    const Import& At(size_t index) const { return m_imports[index]; }
    // Imports by name that could not be stubbed (no known argument size).
    const std::vector<std::string>& Unknown() const { return m_unknown; }

    // Every call through import `index` fails until Disarm.
    void Arm(size_t index);
    void Disarm();
    long Failures(size_t index) const;
    // Calls through import `index` since the stubs were put in, failed or not.
    long Calls(size_t index) const;

private:
    struct Slot {
        void** slot;
        void* original;
    };
    // The stub's data, read by its code: the calls it had, whether it is armed, the calls it failed, the
    // real function.
    struct StubData {
        volatile LONG calls;
        volatile unsigned char armed;
        volatile LONG failures;
        void* original;
    };

    void AddImportsOf(HMODULE importer, const std::vector<std::string>& dlls);
    static void WriteSlot(void** slot, void* value);

    std::vector<Import> m_imports;
    std::vector<Slot> m_slots;
    std::vector<std::string> m_unknown;
    unsigned char* m_code = nullptr; // the stubs, one after another
    StubData* m_data = nullptr;
    size_t m_capacity = 0;
    long m_armed = -1;
};
