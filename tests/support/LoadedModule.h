#pragma once
// libTitle.dll loaded the way a host loads it: LoadLibrary by name, RegisterModule looked up by its
// undecorated export name.
//
//   LoadedModule module;                  // loads libTitle.dll from the exe's folder
//   ASSERT_TRUE(module.IsLoaded());
//   module.Register(&someModuleHost);     // calls the export
//
// The library stays loaded until the process ends: the module never tears its title bar down, and its
// windows' procedures live in the library, so unloading it under a live window would crash.
#include <windows.h>

#include "libTitle/module/ModuleHost.h"

class LoadedModule {
public:
    explicit LoadedModule(const wchar_t* path = L"libTitle.dll");
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool IsLoaded() const { return m_module != nullptr && m_register != nullptr; }
    HMODULE Handle() const { return m_module; }
    RegisterModuleFunction RegisterFunction() const { return m_register; }
    // Calls RegisterModule(host); does nothing when the library or the export is missing.
    void Register(ModuleHost* host) const;

private:
    HMODULE m_module = nullptr;
    RegisterModuleFunction m_register = nullptr;
};
