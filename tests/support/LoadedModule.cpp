#include "tests/support/LoadedModule.h"

LoadedModule::LoadedModule(const wchar_t* path)
{
    m_module = ::LoadLibraryW(path);
    if (m_module)
        // Through void*: FARPROC's stdcall signature is only the generic type of an export.
        m_register = reinterpret_cast<RegisterModuleFunction>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "RegisterModule")));
}

void LoadedModule::Register(ModuleHost* host) const
{
    if (m_register)
        m_register(host);
}
