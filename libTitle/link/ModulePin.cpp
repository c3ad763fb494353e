#include "libTitle/link/ModulePin.h"

#include <windows.h>

#include "libTitle/host/Utils.h"

namespace {
void PinModuleAt(const void* address)
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         static_cast<LPCWSTR>(address), &module);
}
} // namespace

// The title bar is never torn down, and its windows' procedures (the bar's and the strip's here, the
// tabs' and buttons' in the controls library) are called for as long as the windows live. A host that
// unloads the library under them would leave those procedures pointing into unmapped code.
void PinModuleAndControls()
{
    PinModuleAt(reinterpret_cast<const void*>(&PinModuleAndControls));
    // Through the import, so the library is found however the host named or placed it.
    PinModuleAt(reinterpret_cast<const void*>(&Utils::GetWindowRelativeRect));
}
