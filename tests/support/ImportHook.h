#pragma once
// Redirects, for one scope, this executable's import of a system function to a function of the test,
// which sees the arguments and passes the call on to Original(). The module's objects linked into a
// white-box test call the system through the executable's import table, so a test can see what the
// real menu, window or GDI call was given while the call still takes place:
//
//   ImportHook hook("user32.dll", "TrackPopupMenu", reinterpret_cast<void*>(&RecordTrackPopupMenu));
//   ASSERT_TRUE(hook.Installed());
//   ... RecordTrackPopupMenu calls reinterpret_cast<Fn>(hook.Original())(...) ...
#include <windows.h>

namespace testsupport {

class ImportHook {
public:
    ImportHook(const char* dll, const char* function, void* replacement);
    // The same for the imports of `importer`, a DLL of the project (libBasic.dll's file reads, say).
    ImportHook(HMODULE importer, const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool Installed() const { return m_slot != nullptr; }
    void* Original() const { return m_original; }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

} // namespace testsupport
