#pragma once
// Puts a function of the test's own in place of one that a module imports, for as long as the object
// lives: what the code under test calls on the system becomes observable, and the replacement passes
// each call on to the original.
//
//   static ImportSpy* spy;   // the replacement reaches the original through it
//   BOOL WINAPI SpyBitBlt(HDC d, ...) { record(...); return spy->Original<decltype(&::BitBlt)>()(d, ...); }
//   ImportSpy bitBlt(::GetModuleHandleW(nullptr), "gdi32.dll", "BitBlt", &SpyBitBlt);
//
// Only calls made through `module`'s import table are seen: another DLL's calls of the same function
// go on unseen.
#include <windows.h>

namespace testsupport {

class ImportSpy {
public:
    ImportSpy(HMODULE module, const char* dll, const char* function, void* replacement);
    ~ImportSpy();
    ImportSpy(const ImportSpy&) = delete;
    ImportSpy& operator=(const ImportSpy&) = delete;

    // False when `module` does not import the function by name.
    bool Installed() const { return m_slot != nullptr; }
    template <typename Function>
    Function Original() const
    {
        return reinterpret_cast<Function>(m_original);
    }

private:
    static void Write(void** slot, void* value);

    void** m_slot = nullptr;
    void* m_original = nullptr;
};

} // namespace testsupport
